/*
 * Keeps the trace of the running command in the settings store, tells the date and time, and
 * trims, pads and compares text. The record's index, key and file counter live in the shared base
 * state: iniciaRegistroUso sets them, the anota functions add files under that key, and
 * terminaRegistroUso marks the end and drops the index. A negative index turns noting and ending
 * into no-ops, so callers needn't check whether a record was opened. The clock and the buffers
 * that getFecha and getHora return are in the same state.
 */
#include "tunnel/base/textos.h"

#include "platform/codificacion.h"
#include "platform/lectura.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace galerix {

namespace {

// The usage records live in the user's settings only.
constexpr plataforma::RaizRegistro kRaiz = plataforma::RaizRegistro::Usuario;

EstadoBase::Uso& uso() { return estadoBase().uso; }

std::string texto(const plataforma::ValorRegistro& v) { return v.tipo == plataforma::REG_SZ ? v.comoTexto() : ""; }

// The index of a free record under K (or -1 without a settings store).
int buscaRegistroLibre(const std::string& clave, std::string& claveRegistro) {
    auto& reg = plataforma::registro();
    if (!reg.puedeEscribir(kRaiz, clave))
        return -1;
    const std::string ultimo = clave + "\\Ultimo comando";
    int i = 0;
    // Leaving the loop without a break gives i = 11, which is taken as it is, so the number of
    // records stays bounded.
    for (; i <= 10; ++i) {
        std::string k = ultimo + "\\Subcomando" + std::to_string(i);
        if (!reg.existeClave(kRaiz, k))
            break;
        plataforma::ValorRegistro fc;
        if (reg.lee(kRaiz, k, "FC", fc)) {
            // "FC" marks a finished record. Its whole key goes, so that old file entries don't mix
            // with those of the new command.
            reg.borraClave(kRaiz, k);
            break;
        }
    }
    claveRegistro = ultimo + "\\Subcomando" + std::to_string(i);
    return i;
}

// With major version 4, "GALERIX_VERSION" becomes "KVR4_GALERIX_VERSION".
std::string textoOrden(const std::string& orden) {
    return plataforma::formatea("KVR%d_%s", VERSION_MAYOR, orden.c_str());
}

void anota(const std::string& ruta, char tipo) {
    if (uso().indice < 0)
        return;
    auto& reg = plataforma::registro();
    // Walks the numbers until one has no entry under any of the three letters. A gap in the
    // numbering would end the search early and hide later duplicates.
    for (int n = 0;; ++n) {
        plataforma::ValorRegistro v;
        std::string numero = std::to_string(n);
        char hallado = 0;
        for (char t : {'L', 'E', 'S'})
            if (reg.lee(kRaiz, uso().claveRegistro, std::string(1, t) + numero, v)) {
                hallado = t;
                break;
            }
        if (!hallado)
            break;
        // Only an entry of the same letter is a duplicate: a file read and then written gets both
        // an "L" and an "E" entry.
        if (hallado == tipo && plataforma::igualesSinMayusculas(texto(v), ruta))
            return;
    }
    // The counter moves only after a successful write, so a failed one leaves no gap.
    if (reg.escribe(kRaiz, uso().claveRegistro, std::string(1, tipo) + std::to_string(uso().contador),
                    plataforma::ValorRegistro::texto(ruta)))
        ++uso().contador;
}

std::tm ahora() {
    std::time_t t = uso().reloj ? uso().reloj() : std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace

void iniciaRegistroUso(const std::string& clave, const std::string& orden) {
    uso().indice = buscaRegistroLibre(clave, uso().claveRegistro);
    uso().contador = 0;
    if (uso().indice < 0)
        return;
    auto& reg = plataforma::registro();
    // Both values must be written; after a failure the index goes back to -1 and the files of this
    // command are not noted.
    bool bien = reg.escribe(kRaiz, uso().claveRegistro, "EC", plataforma::ValorRegistro::texto(textoOrden(orden))) &&
                reg.escribe(kRaiz, uso().claveRegistro, "VC",
                            plataforma::ValorRegistro::texto(
                                plataforma::formatea("%d.%02d.%02d", VERSION_MAYOR, VERSION_MENOR, VERSION_REVISION)));
    if (!bien)
        uso().indice = -1;
}

void terminaRegistroUso(const std::string&, const std::string& orden) {
    if (uso().indice < 0)
        return;
    plataforma::registro().escribe(kRaiz, uso().claveRegistro, "FC",
                                   plataforma::ValorRegistro::texto(textoOrden(orden)));
    // The record is closed for this process even if "FC" could not be written; in the store it
    // then still counts as unfinished.
    uso().indice = -1;
}

void anotaFicheroLeido(const std::string& ruta) {
    if (plataforma::igualesSinMayusculas(getExtension(ruta), ".msg"))
        return;
    anota(ruta, 'L');
}

void anotaFicheroEscrito(const std::string& ruta) { anota(ruta, 'E'); }

int registroUsoActual() { return uso().indice; }

const char* getFecha() {
    // A reference to the array, so that sizeof gives its full size. The next call overwrites the
    // text: copy it to keep it.
    auto& b = estadoBase().devueltos.fecha;
    std::tm t = ahora();
    plataforma::formateaEn(b, sizeof b, "%02d/%02d/%02d", t.tm_mday, t.tm_mon + 1, (t.tm_year + 1900) % 100);
    return b;
}

const char* getHora() {
    auto& b = estadoBase().devueltos.hora;
    std::tm t = ahora();
    plataforma::formateaEn(b, sizeof b, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
    return b;
}

void fijaReloj(std::function<std::time_t()> reloj) { uso().reloj = std::move(reloj); }

namespace {
// isspace is undefined for negative values, which the bytes of accented letters can be where char
// is signed.
bool blanco(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
// The byte where character n starts (the size when the text is shorter).
size_t byteDeCaracter(const std::string& t, size_t n) {
    size_t pos = 0;
    // siguienteCaracter moves pos past one whole character, so a cut at the result never splits
    // one.
    for (size_t i = 0; i < n && pos < t.size(); ++i) {
        bool suelto;
        codificacion::siguienteCaracter(t, pos, suelto);
    }
    return pos;
}
}  // namespace

void recortaDerecha(std::string& t) {
    while (!t.empty() && blanco(t.back()))
        t.pop_back();
}

void recortaIzquierda(std::string& t) {
    size_t i = 0;
    while (i < t.size() && blanco(t[i]))
        ++i;
    t.erase(0, i);
}

void ajustaAncho(std::string& t, int n) {
    if (n < 0)
        return;
    size_t largo = codificacion::longitud(t);
    if (largo > static_cast<size_t>(n))
        t.resize(byteDeCaracter(t, static_cast<size_t>(n)));
    else
        t.append(static_cast<size_t>(n) - largo, ' ');
}

void rellenaCaracter(std::string& t, int n, char caracter) {
    if (t.empty())
        return;
    // A count of zero or less leaves the text empty.
    t.assign(n > 0 ? static_cast<size_t>(n) : 0, caracter);
}

void escribeCentrado(FILE* f, const std::string& t, int ancho) {
    size_t largo = codificacion::longitud(t);
    if (!f || ancho < 0 || largo > static_cast<size_t>(ancho))
        return;
    // "%*s" with an empty text prints just the blanks: for 5 characters in a width of 10, (10 - 5)
    // / 2 = 2.
    std::fprintf(f, "%*s%s\n", static_cast<int>((static_cast<size_t>(ancho) - largo) / 2), "", t.c_str());
}

int comparaTextos(const char* a, const char* b) {
    // Null compares as an empty text. strcmp promises only the sign of its result, hence the
    // reduction to -1, 0 or 1.
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

}  // namespace galerix
