#include "platform/lectura.h"

#include "platform/codificacion.h"
#include "platform/texto.h"

#include <charconv>
#include <cstdint>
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

std::string Diagnostico::avisoAlAbrir(const std::string& ruta, bool seOrdena) const {
    std::string r;
    if (motivo == LINEA_MAL)
        r = plataforma::formatea(
            "La l\u00ednea %ld del fichero %s no se puede leer: el fichero se ha abierto sin ella.", linea,
            ruta.c_str());
    if (lineaDesorden != 0) {
        r += r.empty() ? "" : "\n";
        r += plataforma::formatea(
            "En el fichero %s, el P.K. %0.3lf de la l\u00ednea %ld es menor que el P.K. de la fila anterior: %s",
            ruta.c_str(), pkDesorden, lineaDesorden,
            seOrdena ? "las filas se han ordenado por P.K." : "corrija los P.K. en la tabla.");
    }
    const std::string juntas = avisoFilasUnidas(ruta);
    if (!juntas.empty())
        r += (r.empty() ? "" : "\n") + juntas;
    return r;
}

FicheroLectura::~FicheroLectura() {
    if (fichero_ != nullptr)
        std::fclose(fichero_);
}

double numeroOCero(const char* texto) {
    const double v = plataforma::prefijoReal(texto);
    return std::isfinite(v) ? v : 0.0;
}

namespace {

// A number as the files write it, read without the locale: a token that
// starts with a digit, or a point or minus sign before one. False, nothing
// read, for any other start, and for a value from_chars does not give (out
// of range): those are left to the C library.
bool numeroDirecto(std::string_view token, double& valor) {
    const char* p = token.data();
    const char* fin = p + token.size();
    const char* q = p;
    if (q < fin && *q == '-')
        ++q;
    if (q == fin || !((*q >= '0' && *q <= '9') || *q == '.'))
        return false;
    double v;
    const auto r = std::from_chars(p, fin, v);
    if (r.ec != std::errc() || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

// A fixed-point format of one double that printf and to_chars write alike:
// "%lf", "%.Nlf" or "%W.Nlf" (W without a leading zero, which would pad with
// zeros; "%0.Nlf" has no width). False for any other format.
bool formatoFijo(const char* formato, int& ancho, int& decimales) {
    if (formato == nullptr || formato[0] != '%')
        return false;
    const char* p = formato + 1;
    ancho = 0;
    decimales = 6;
    if (p[0] == '0' && p[1] == '.')
        ++p;
    if (*p >= '1' && *p <= '9') {
        while (*p >= '0' && *p <= '9' && ancho < 1000)
            ancho = ancho * 10 + (*p++ - '0');
    }
    if (*p == '.') {
        ++p;
        if (!(*p >= '0' && *p <= '9'))
            return false;
        decimales = 0;
        while (*p >= '0' && *p <= '9' && decimales < 100)
            decimales = decimales * 10 + (*p++ - '0');
    }
    if (*p == 'l')
        ++p;
    return p[0] == 'f' && p[1] == '\0' && decimales <= 60;
}

}  // namespace

bool textoReleible(const char* formato, double valor, std::string& texto) {
    if (!std::isfinite(valor))
        return false;
    int ancho, decimales;
    if (formatoFijo(formato, ancho, decimales)) {
        // A finite value printed with a fixed number of decimals always reads
        // back as a value that prints the same: the decimal printed lies
        // within half a unit of its last digit from the value, and the
        // double nearest to it lies closer than that (or is the value itself,
        // where doubles are further apart than the unit). So the text is made
        // once, without printf.
        char cifras[400];
        const int n = plataforma::formateaFijo(cifras, sizeof cifras, valor, ancho, decimales);
        if (n >= 0) {
            texto.assign(cifras, static_cast<size_t>(n));
            return true;
        }
    }
    texto = plataforma::formatea(formato, valor);
    size_t usados = 0;
    const double leido = plataforma::prefijoReal(texto.c_str(), &usados);
    return usados > 0 && std::isfinite(leido) && plataforma::formatea(formato, leido) == texto;
}

bool anadeFijo(std::string& texto, double valor, int ancho, int decimales) {
    if (!std::isfinite(valor))
        return false;
    char cifras[400];
    const int n = plataforma::formateaFijo(cifras, sizeof cifras, valor, ancho, decimales);
    if (n >= 0) {
        texto.append(cifras, static_cast<size_t>(n));
        return true;
    }
    // Decimals beyond what the fast path takes: printf's text, checked.
    std::string t;
    if (!textoReleible(plataforma::formatea("%%%d.%dlf", ancho, decimales).c_str(), valor, t))
        return false;
    texto += t;
    return true;
}

double comoSeGuarda(const char* formato, double valor) {
    if (!std::isfinite(valor))
        return valor;
    int ancho, decimales;
    if (formatoFijo(formato, ancho, decimales)) {
        // The same text as printf's, read back as strtod reads it.
        char cifras[400];
        const auto r = std::to_chars(cifras, cifras + sizeof cifras, valor, std::chars_format::fixed, decimales);
        double v;
        if (r.ec == std::errc() && std::from_chars(cifras, r.ptr, v).ec == std::errc())
            return v;
    }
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

double numeroOCero(std::string_view token) {
    double v;
    return numeroDirecto(token, v) ? v : numeroOCero(token.data());
}

bool leeNumeroInicial(std::string_view token, double& valor) {
    if (numeroDirecto(token, valor))
        return true;
    return leeNumeroInicial(token.data(), valor);
}

bool esDecimalCorto(std::string_view token, int decimales) {
    size_t i = 0;
    if (i < token.size() && token[i] == '-')
        ++i;
    const size_t inicioCifras = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    if (i == inicioCifras)
        return false;
    if (i == token.size())
        return true;
    if (token[i] != '.')
        return false;
    const size_t punto = i++;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    return i == token.size() && i - punto - 1 <= static_cast<size_t>(decimales);
}

std::string aUtf8(std::string_view texto) {
    // Valid UTF-8 is kept; otherwise every byte is a windows-1252 character.
    bool ascii = true;
    for (char c : texto)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(texto);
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
