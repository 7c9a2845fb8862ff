#include "platform/lectura.h"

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
    case LINEA_MAL: return plataforma::formatea("La l\u00ednea %ld del fichero %s no se puede leer", linea, ruta.c_str());
    }
    return std::string();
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

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t secuenciaUtf8(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned minimo;
    unsigned cp;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        minimo = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        minimo = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

bool esUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = secuenciaUtf8(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

// windows-1252 code points of the bytes 0x80 to 0x9F (0 where the code page
// has no character: those bytes are taken as the Latin-1 control of that number).
const unsigned short CP1252_80_9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void anadeUtf8(std::string& salida, unsigned cp) {
    if (cp < 0x80) {
        salida += static_cast<char>(cp);
    } else if (cp < 0x800) {
        salida += static_cast<char>(0xC0 | (cp >> 6));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        salida += static_cast<char>(0xE0 | (cp >> 12));
        salida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        salida += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string aUtf8(std::string_view texto) {
    bool todoAscii = true;
    for (char c : texto) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            todoAscii = false;
            break;
        }
    }
    if (todoAscii || esUtf8(texto))
        return std::string(texto);
    std::string salida;
    salida.reserve(texto.size() * 2);
    for (char c : texto) {
        const unsigned char b = static_cast<unsigned char>(c);
        unsigned cp = b;
        if (b >= 0x80 && b <= 0x9F && CP1252_80_9F[b - 0x80] != 0)
            cp = CP1252_80_9F[b - 0x80];
        anadeUtf8(salida, cp);
    }
    return salida;
}

}  // namespace lectura
