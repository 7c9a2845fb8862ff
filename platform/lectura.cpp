#include "platform/lectura.h"

#include "platform/codificacion.h"
#include "platform/texto.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace lectura {

namespace {
constexpr size_t TAM_BLOQUE = 1 << 16;
}

LectorLineas::LectorLineas(FILE* fichero, size_t maximo, Exceso exceso)
    : fichero_(fichero), maximo_(maximo > 0 ? maximo : 1), exceso_(exceso) {
    bloque_.resize(TAM_BLOQUE);
}

bool LectorLineas::rellena() {
    if (agotado_ || fichero_ == nullptr)
        return false;
    const size_t n = std::fread(bloque_.data(), 1, bloque_.size(), fichero_);
    pos_ = 0;
    fin_ = n;
    if (n == 0) {
        agotado_ = true;
        error_ = std::ferror(fichero_) != 0;
        return false;
    }
    return true;
}

namespace {

// How many bytes at the end of a cut line are an unfinished UTF-8 character
// (a lead byte and fewer continuation bytes than it announces); 0 when the
// cut falls between characters, or when the line would be left empty.
size_t caracterCortado(const std::string& linea) {
    const size_t n = linea.size();
    for (size_t atras = 1; atras <= 3 && atras <= n; ++atras) {
        const unsigned char c = static_cast<unsigned char>(linea[n - atras]);
        if ((c & 0xC0) == 0x80)
            continue;  // a continuation byte: the lead is further back
        size_t largo = 0;
        if (c >= 0xC2 && c <= 0xDF)
            largo = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            largo = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            largo = 4;
        return largo > atras && atras < n ? atras : 0;
    }
    return 0;
}

}  // namespace

bool LectorLineas::siguiente(std::string& linea) {
    linea.swap(arrastre_);  // the start of a character moved from the last piece
    arrastre_.clear();
    bool hayAlgo = !linea.empty();
    bool finDeLinea = true;
    for (;;) {
        if (pos_ == fin_ && !rellena()) {
            if (error_)
                return false;
            break;  // the end of the file ends the last line
        }
        const char* inicio = bloque_.data() + pos_;
        const size_t disponibles = fin_ - pos_;
        const void* salto = std::memchr(inicio, '\n', disponibles);
        const size_t largo = salto ? static_cast<size_t>(static_cast<const char*>(salto) - inicio) : disponibles;
        hayAlgo = true;
        if (descartando_) {
            pos_ += largo;
        } else {
            const size_t cabe = maximo_ - linea.size();
            if (largo > cabe) {
                linea.append(inicio, cabe);
                pos_ += cabe;
                const size_t atras = caracterCortado(linea);
                if (exceso_ == Exceso::PARTE) {
                    // The rest of the line is the next line.
                    arrastre_.assign(linea, linea.size() - atras, atras);
                    linea.resize(linea.size() - atras);
                    finDeLinea = false;
                    break;
                }
                linea.resize(linea.size() - atras);
                descartando_ = true;
                continue;
            }
            linea.append(inicio, largo);
            pos_ += largo;
        }
        if (salto != nullptr) {
            ++pos_;  // the line end is consumed
            descartando_ = false;
            break;
        }
    }
    if (!hayAlgo)
        return false;
    if (enLineaNueva_)
        ++numero_;
    enLineaNueva_ = finDeLinea;
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return true;
}

FicheroLectura::FicheroLectura(const char* ruta) {
    struct stat datos;
    if (ruta == nullptr || *ruta == '\0' || stat(ruta, &datos) != 0) {
        motivo_ = Diagnostico::NO_EXISTE;
        return;
    }
    // A pipe ends when its writer closes it; a folder cannot be read as
    // lines and a device such as /dev/zero might never end.
    if (!S_ISREG(datos.st_mode) && !S_ISFIFO(datos.st_mode)) {
        motivo_ = Diagnostico::NO_ES_FICHERO;
        return;
    }
    fichero_ = std::fopen(ruta, "rb");
    if (fichero_ == nullptr)
        motivo_ = Diagnostico::NO_SE_PUEDE_LEER;
}

std::string Diagnostico::mensaje(const std::string& ruta) const {
    switch (motivo) {
    case BIEN: return std::string();
    case NO_EXISTE: return "El fichero " + ruta + " no existe";
    case NO_ES_FICHERO: return ruta + " no es un fichero normal";
    case NO_SE_PUEDE_LEER: return "No se puede leer el fichero " + ruta;
    case SIN_DATOS: return "El fichero " + ruta + " no tiene ning\u00fan v\u00e9rtice";
    case LINEA_MAL:
        return plataforma::formatea("La l\u00ednea %ld del fichero %s no se puede leer", linea, ruta.c_str());
    }
    return std::string();
}

std::string Diagnostico::avisoFilasUnidas(const std::string& ruta) const {
    if (unidas.empty())
        return std::string();
    std::string r = "Al leer el fichero " + ruta + ", estas filas se juntan con otras del mismo P.K. " +
                    "(iguales a tres decimales):";
    for (const FilaUnida& f : unidas) {
        r += plataforma::formatea("\nl\u00ednea %ld, P.K. %0.3lf: ", f.linea, f.pk);
        switch (f.como) {
        case VALORES_SUSTITUIDOS:
            r += plataforma::formatea("sus valores se sustituyen por los de la l\u00ednea %ld", f.conLinea);
            break;
        case SECCION_CONTINUADA:
            r += plataforma::formatea("sus puntos pasan a la secci\u00f3n de la l\u00ednea %ld", f.conLinea);
            break;
        case SECCION_REPETIDA:
            r += plataforma::formatea(
                "hay otra secci\u00f3n del mismo P.K. en la l\u00ednea %ld; "
                "al guardar ser\u00e1n una sola",
                f.conLinea);
            break;
        }
    }
    return r;
}

FicheroLectura::~FicheroLectura() {
    if (fichero_ != nullptr)
        std::fclose(fichero_);
}

bool siguienteToken(std::string_view linea, size_t& pos, std::string_view separadores, std::string_view& token) {
    // A plain loop: the separator sets are a few characters, and the
    // library's find_first_of makes a call per character of the line.
    const auto esSeparador = [&separadores](char c) {
        for (char s : separadores) {
            if (c == s)
                return true;
        }
        return false;
    };
    size_t inicio = pos;
    while (inicio < linea.size() && esSeparador(linea[inicio]))
        ++inicio;
    if (inicio >= linea.size()) {
        pos = linea.size();
        return false;
    }
    size_t fin = inicio;
    while (fin < linea.size() && !esSeparador(linea[fin]))
        ++fin;
    token = linea.substr(inicio, fin - inicio);
    pos = fin;
    return true;
}

double numeroOCero(const char* texto) {
    const double v = plataforma::prefijoReal(texto);
    return std::isfinite(v) ? v : 0.0;
}

bool textoReleible(const char* formato, double valor, std::string& texto) {
    if (!std::isfinite(valor))
        return false;
    texto = plataforma::formatea(formato, valor);
    size_t usados = 0;
    const double leido = plataforma::prefijoReal(texto.c_str(), &usados);
    return usados > 0 && std::isfinite(leido) && plataforma::formatea(formato, leido) == texto;
}

double comoSeGuarda(const char* formato, double valor) {
    if (!std::isfinite(valor))
        return valor;
    char texto[64];
    const int n = plataforma::formateaEn(texto, sizeof texto, formato, valor);
    if (n < 0 || static_cast<size_t>(n) >= sizeof texto)
        return plataforma::prefijoReal(plataforma::formatea(formato, valor).c_str());
    return plataforma::prefijoReal(texto);
}

bool leeNumeroInicial(const char* texto, double& valor) {
    size_t usados = 0;
    const double v = plataforma::prefijoReal(texto, &usados);
    if (usados == 0 || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

std::string aUtf8(std::string_view texto) {
    // Valid UTF-8 is kept; otherwise every byte is a windows-1252 character.
    const std::string t(texto);
    bool suelto = false;
    for (size_t pos = 0; pos < t.size() && !suelto;)
        codificacion::siguienteCaracter(t, pos, suelto);
    if (!suelto)
        return t;
    std::string salida;
    salida.reserve(t.size() * 2);
    for (char c : t)
        codificacion::anadeUtf8(salida, codificacion::caracterWindows1252(static_cast<unsigned char>(c)));
    return salida;
}

}  // namespace lectura
