#include "tunnel/model/gsi.h"

#include "tunnel/model/rutas_proyecto.h"

#include "platform/ficheros.h"
#include "platform/texto.h"
#include "tunnel/comun/entorno.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace galerix {

namespace {

// Lines of more pieces than this, or with a piece this long, set no field.
constexpr int MAX_PALABRAS_LINEA = 20;
constexpr size_t MAX_CARACTERES_PALABRA = 50;

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esSigno(char c) { return c == '+' || c == '-'; }

// A word starts at q: two digits of index, four information characters and
// the sign.
bool empiezaPalabra(std::string_view s, size_t q) {
    return q + 6 < s.size() && esDigito(s[q]) && esDigito(s[q + 1]) && esSigno(s[q + 6]);
}

// The data of a word ends at a blank when the line goes on with another word
// (or only blanks), or at any blank once it has its nominal width.
size_t finDatos(std::string_view s, size_t d, size_t ancho) {
    size_t e = d;
    while (e < s.size()) {
        if (s[e] == ' ') {
            if (e - d >= ancho)
                break;
            size_t q = e;
            while (q < s.size() && s[q] == ' ')
                ++q;
            if (q == s.size() || empiezaPalabra(s, q))
                break;
        }
        ++e;
    }
    return e;
}

std::string_view recorta(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

// The leading decimal number of the data (digits with an optional fraction);
// 0 when it has none.
double numeroDatos(std::string_view t) {
    double v = 0.0;
    size_t i = 0;
    for (; i < t.size() && esDigito(t[i]); ++i)
        v = v * 10.0 + (t[i] - '0');
    if (i < t.size() && t[i] == '.') {
        double f = 0.1;
        for (++i; i < t.size() && esDigito(t[i]); ++i, f /= 10.0)
            v += (t[i] - '0') * f;
    }
    return v;
}

// The word at w, its sign at `signo` and its data up to `fin`: the sign
// right after the index and the four information characters, and then
// exactly `ancho` digits.
bool esPalabraEntera(std::string_view s, size_t w, size_t signo, size_t fin, size_t ancho) {
    if (signo != w + 6 || fin < signo + 1 || fin - signo - 1 != ancho)
        return false;
    for (size_t k = signo + 1; k < fin; ++k)
        if (!esDigito(s[k]))
            return false;
    return true;
}

// What one line of the file gave.
enum class Linea { BIEN, DEMASIADAS_PALABRAS, PALABRA_LARGA, PIES };

// Metres per unit of a length word by its unit character: millimetres (and
// whatever an instrument leaves unset), tenths or hundredths of a millimetre;
// 0 for feet, which the suite does not use.
double divisorLongitud(char unidad) {
    switch (unidad) {
    case '6': return 10000.0;
    case '8': return 100000.0;
    case '1':
    case '7': return 0.0;
    default: return 1000.0;
    }
}

Linea parseaLinea(std::string_view s, CGSI_t& r) {
    size_t ancho = 8;
    if (!s.empty() && s.front() == '*') {
        s.remove_prefix(1);
        ancho = 16;
    }
    // Pieces between blanks, empty ones included.
    int piezas = 1;
    size_t pieza = 0;
    bool larga = false;
    for (char c : s) {
        if (c == ' ') {
            ++piezas;
            pieza = 0;
        } else if (++pieza >= MAX_CARACTERES_PALABRA) {
            larga = true;
        }
    }
    if (piezas > MAX_PALABRAS_LINEA)
        return Linea::DEMASIADAS_PALABRAS;
    if (larga)
        return Linea::PALABRA_LARGA;

    CGSI_t v;  // the fields are set only when the whole line is good
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == ' ') {
            ++i;
            continue;
        }
        const size_t w = i;
        if (w + 1 >= s.size() || !esDigito(s[w]) || !esDigito(s[w + 1])) {
            while (i < s.size() && s[i] != ' ')
                ++i;
            continue;
        }
        const int indice = (s[w] - '0') * 10 + (s[w + 1] - '0');
        size_t signo = std::string_view::npos;
        if (w + 6 < s.size() && esSigno(s[w + 6])) {
            signo = w + 6;
        } else {
            for (size_t q = w + 2; q < s.size() && s[q] != ' '; ++q)
                if (esSigno(s[q])) {
                    signo = q;
                    break;
                }
        }
        std::string_view datos;
        if (signo == std::string_view::npos) {
            while (i < s.size() && s[i] != ' ')
                ++i;
        } else {
            i = finDatos(s, signo + 1, ancho);
            datos = recorta(s.substr(signo + 1, i - signo - 1));
        }
        // A coordinate word must be whole: the sign in its place and then
        // nothing but digits, as many as the line's words carry. Anything
        // else (a value the instrument had not got, a line cut inside the
        // word) would read as a number it never measured.
        if (indice >= 81 && indice <= 83 && !esPalabraEntera(s, w, signo, i, ancho)) {
            v.coordenadaDanada = true;
            continue;
        }
        const bool negativo = signo != std::string_view::npos && s[signo] == '-';
        const char unidad = w + 5 < s.size() ? s[w + 5] : '0';
        switch (indice) {
        case 11: {
            size_t k = 0;
            while (k < datos.size() && datos[k] == '0')
                ++k;
            v.nombre = k == datos.size() && !datos.empty() ? "0" : std::string(datos.substr(k));
            break;
        }
        case 21: v.anguloH = numeroDatos(datos) / 100000.0; break;
        case 22: v.anguloV = numeroDatos(datos) / 100000.0; break;
        case 31:
        case 76:
        case 77:
        case 78:
        case 81:
        case 82:
        case 83:
        case 87:
        case 88: {
            const double divisor = divisorLongitud(unidad);
            if (divisor == 0.0)
                return Linea::PIES;
            const double m = numeroDatos(datos) / divisor;
            const double con = negativo ? -m : m;
            switch (indice) {
            case 31: v.distancia = m; break;
            case 76: v.dato76 = con; break;
            case 77: v.dato77 = con; break;
            case 78: v.dato78 = con; break;
            case 81: v.este = con; break;
            case 82: v.norte = con; break;
            case 83: v.cota = con; break;
            case 87: v.alturaPrisma = m; break;
            default: v.alturaAparato = m; break;
            }
            break;
        }
        default: break;
        }
    }
    r = v;
    return Linea::BIEN;
}

// First offending line and how many there were.
struct Recuento {
    int primera = 0;
    int veces = 0;
    void anota(int linea) {
        if (veces++ == 0)
            primera = linea;
    }
};

}  // namespace

int CGSI::lee(const char* ruta, Avisos& avisos) {
    vacia();
    const std::string camino = ruta ? ruta : "";
    std::string texto;
    if (camino.empty() || !esFicheroLegible(camino) || !plataforma::leeFichero(camino, texto)) {
        avisos.emplace_back(AVISO_TUNEL, 1, 16);
        return 0;
    }
    entorno().anotaLeido(camino);
    const std::string_view t(texto);

    Recuento largas, demasiadas;
    int numLinea = 0;
    size_t i = 0;
    while (i < t.size()) {
        size_t fin = i;
        while (fin < t.size() && t[fin] != '\n' && t[fin] != '\r')
            ++fin;
        std::string_view linea = t.substr(i, fin - i);
        // A file joined from two holds the second's byte-order mark.
        if (linea.substr(0, 3) == "\xEF\xBB\xBF")
            linea.remove_prefix(3);
        i = fin;
        if (i < t.size() && t[i] == '\r') {
            ++i;
            if (i < t.size() && t[i] == '\n')
                ++i;
        } else if (i < t.size()) {
            ++i;
        }
        ++numLinea;
        CGSI_t r;
        const Linea leida = parseaLinea(linea, r);
        r.linea = numLinea;
        switch (leida) {
        case Linea::PIES:
            vacia();
            avisos.push_back(Aviso(AVISO_TUNEL, 1, 19, {camino, static_cast<long long>(numLinea)}));
            return 0;
        case Linea::PALABRA_LARGA: largas.anota(numLinea); break;
        case Linea::DEMASIADAS_PALABRAS: demasiadas.anota(numLinea); break;
        case Linea::BIEN: break;
        }
        anade(r);
    }
    if (largas.veces > 0)
        avisos.push_back(Aviso(AVISO_TUNEL, 1, 14, {largas.primera, largas.veces}));
    if (demasiadas.veces > 0)
        avisos.push_back(Aviso(AVISO_TUNEL, 1, 15, {demasiadas.primera, demasiadas.veces}));
    if (getNumElementos() == 0) {
        avisos.emplace_back(AVISO_TUNEL, 1, 17);
        return 0;
    }
    return 1;
}

std::string idPuntos(const std::string& id) {
    std::string r = id.compare(0, 3, "\xEF\xBB\xBF") == 0 ? id.substr(3) : id;
    for (char& c : r)
        if (c == ' ' || c == ',' || static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = '_';
    return r.empty() ? "_" : r;
}

std::string lineaPuntos(const Pun_t& p) {
    return plataforma::formatea("%s %0.3f %0.3f %0.3f %s %s\n", idPuntos(p.nombre).c_str(), p.x, p.y, p.z,
                                p.codigo.c_str(), p.descripcion.c_str());
}

int convierteGSIAPuntos(const char* rutaPuntos, const char* rutaGsi, Avisos& avisos) {
    CGSI gsi;
    if (gsi.lee(rutaGsi, avisos) == 0)
        return 0;
    std::vector<Pun_t> puntos;
    Recuento dejados;
    for (int k = 0; k < gsi.getNumElementos(); ++k) {
        const CGSI_t& r = gsi[k];
        const int coordenadas = (r.este != GSI_SIN_VALOR) + (r.norte != GSI_SIN_VALOR) + (r.cota != GSI_SIN_VALOR) +
                                r.coordenadaDanada;
        if (coordenadas == 0)
            continue;  // no point was measured on this line
        if (r.nombre.empty() || r.coordenadaDanada || r.este == GSI_SIN_VALOR || r.norte == GSI_SIN_VALOR ||
            r.cota == GSI_SIN_VALOR) {
            dejados.anota(r.linea);
            continue;
        }
        Pun_t p;
        p.nombre = r.nombre;
        p.x = r.este;
        p.y = r.norte;
        p.z = r.cota;
        puntos.push_back(p);
    }
    if (dejados.veces > 0)
        avisos.push_back(Aviso(AVISO_TUNEL, 1, 121, {std::string(rutaGsi), dejados.veces, dejados.primera}));
    if (puntos.empty()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 55);
        return 0;
    }
    const std::string destino = rutaPuntos ? rutaPuntos : "";
    plataforma::FicheroSeguro f(destino);
    if (!f.abierto()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 56);
        return 0;
    }
    for (const Pun_t& p : puntos)
        if (!f.escribe(lineaPuntos(p)))
            break;
    if (!f.confirma()) {
        avisos.emplace_back(AVISO_TUNEL, 1, 56);
        return 0;
    }
    entorno().anotaEscrito(destino);
    return 1;
}

namespace {
bool esSeparador(char c) { return c == '\\' || c == '/'; }
}  // namespace

void extraeNombre(std::string& destino, const std::string& ruta) {
    size_t k = ruta.size();
    while (k > 0 && !esSeparador(ruta[k - 1]) && ruta[k - 1] != '=')
        --k;
    destino = ruta.substr(k);
}

int extraeCarpeta(std::string& destino, const std::string& ruta) {
    size_t k = ruta.size();
    while (k > 0 && !esSeparador(ruta[k - 1]))
        --k;
    destino = ruta.substr(0, k);
    return static_cast<int>(k);
}

void cortaExtension(std::string& texto) {
    const size_t p = texto.rfind('.');
    if (p != std::string::npos)
        texto.erase(p);
}

void sustituyeFinal(std::string& ruta, const std::string& final) {
    if (ruta.size() < final.size()) {
        ruta = final;
        return;
    }
    ruta.replace(ruta.size() - final.size(), final.size(), final);
}

}  // namespace galerix
