/*
 * Opens, reads, writes and closes the files of a conversion, and turns pieces of their lines into
 * fields and numbers. A converter gets its files from abreConversion or the single openers, cuts
 * each line with separaCampos, palabrasLinea or subcadena, and sends its output through
 * escribeLinea. A write error is kept in the output object rather than returned, so the result is
 * known only from the final cierraFichero.
 */
#include "converter/brelix/utilidades.h"

#include "platform/texto.h"
#include "roadlib/geometria.h"

#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace brelix {

// fichero_ must stay declared before lector_, because members are built in that order and lector_
// takes its handle.
Lectura::Lectura(const char* ruta) : fichero_(ruta), lector_(fichero_.get(), LARGO_LINEA, lectura::Exceso::PARTE) {}

std::unique_ptr<Lectura> abreLectura(const char* ruta) {
    auto fichero = std::make_unique<Lectura>(ruta);
    if (!fichero->abierta())
        return nullptr;
    return fichero;
}

std::unique_ptr<Escritura> abreEscritura(const char* ruta) {
    if (ruta == nullptr || *ruta == '\0')
        return nullptr;
    auto fichero = std::make_unique<Escritura>(ruta);
    if (!fichero->abierto())
        return nullptr;
    return fichero;
}

bool abreConversion(const char* entrada, const char* salida, std::unique_ptr<Lectura>& fuente,
                    std::unique_ptr<Escritura>& destino) {
    // The source goes first so that a missing one leaves the output path untouched.
    fuente = abreLectura(entrada);
    if (fuente)
        destino = abreEscritura(salida);
    return fuente && destino;
}

void cierraFichero(std::unique_ptr<Lectura>& fichero) { fichero.reset(); }

bool cierraFichero(std::unique_ptr<Escritura>& fichero) {
    if (!fichero)
        return false;
    // The commit has to come before the reset, which destroys the object. The pointer is null
    // afterwards, so a second close answers false.
    const bool hecho = fichero->confirma();
    fichero.reset();
    return hecho;
}

void escribeLinea(Escritura& salida, const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    const std::string linea = plataforma::formateaV(formato, args);
    va_end(args);
    if (!salida.escribe(linea))
        salida.falla();
}

int separaCampos(std::string_view linea, const char* separadores, std::string_view* campos, int maximo) {
    size_t pos = 0;
    int n = 0;
    // The count is tested before campos[n] is touched, so the array needs just `maximo` entries;
    // text beyond them is ignored.
    while (n < maximo && lectura::siguienteToken(linea, pos, separadores, campos[n]))
        ++n;
    return n;
}

std::vector<std::string> palabrasLinea(std::string_view linea, const char* separadores) {
    std::vector<std::string> r;
    size_t pos = 0;
    std::string_view p;
    while (lectura::siguienteToken(linea, pos, separadores, p))
        r.emplace_back(p);
    return r;
}

double numeroCampo(std::string_view campo) {
    // A plain decimal, as the files' numbers are, after blanks and before
    // anything that cannot go on a number (an exponent could), reads the
    // same without the C library: both round to the nearest double. "0x..."
    // reads as its "0" either way.
    const auto cifra = [&campo](size_t i) { return i < campo.size() && campo[i] >= '0' && campo[i] <= '9'; };
    size_t i = 0;
    while (i < campo.size() && (campo[i] == ' ' || (campo[i] >= '\t' && campo[i] <= '\r')))
        ++i;
    const size_t inicio = i;
    if (i < campo.size() && campo[i] == '-')
        ++i;
    const size_t enteros = i;
    while (cifra(i))
        ++i;
    // With no digit before the point, as in ".5" or "+5", the C library reads the field. "-12.5 m"
    // stays here and gives -12.5, since `inicio` still includes the sign.
    if (i > enteros) {
        if (i < campo.size() && campo[i] == '.') {
            ++i;
            while (cifra(i))
                ++i;
        }
        double v;
        if ((i == campo.size() || (campo[i] != 'e' && campo[i] != 'E')) &&
            std::from_chars(campo.data() + inicio, campo.data() + i, v).ec == std::errc() && std::isfinite(v))
            return v;
    }
    // The copy supplies the NUL terminator that a view may lack.
    return lectura::numeroOCero(std::string(campo).c_str());
}

bool finitos(std::initializer_list<double> valores) {
    for (double v : valores) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

void rechazaSalida(Escritura& salida, const std::string& motivo) {
    avisa(motivo);
    salida.falla(motivo);
}

std::string subcadena(const std::string& texto, int columna, int largo) {
    constexpr int MAXIMO = 315;  // what the readers' fixed-column fields can hold
    if (columna < 1)
        columna = 1;
    const size_t inicio = static_cast<size_t>(columna - 1);
    // substr throws when the start lies past the end, hence the test first. Column 3 and length 4
    // of "ABCDEFGH" give "CDEF".
    if (inicio >= texto.size() || largo <= 0)
        return std::string();
    return texto.substr(inicio, static_cast<size_t>(largo < MAXIMO ? largo : MAXIMO));
}

void quitaBlancosFinales(std::string& texto) {
    while (!texto.empty() && texto.back() == ' ')
        texto.pop_back();
}

bool esNumero(const std::string& texto) {
    // Unreadable text also gives 0, so the last character decides; "0.0 " with its trailing blank
    // is refused.
    return !texto.empty() && (lectura::numeroOCero(texto.c_str()) != 0.0 || texto.back() == '0');
}

void avisa(const std::string& texto) {
    if (getFuncionMensaje() != nullptr)
        notificaMensaje(texto.c_str());
    else
        std::fprintf(stderr, "%s\n", texto.c_str());
}

int intersectaSegmentosLocal(const Punto3D& a, const Punto3D& b, const Punto3D& c, const Punto3D& d, bool enAB,
                             bool enCD, Punto3D& corte) {
    // With a at (500000, 4000000), a local crossing at (5, 5) becomes (500005, 4000005).
    // Elevations are ignored and `corte` gets z 0; it keeps its old value when there is no
    // crossing.
    const Punto3D origen{0.0, 0.0, 0.0};
    const Punto3D bl{b.x - a.x, b.y - a.y, 0.0};
    const Punto3D cl{c.x - a.x, c.y - a.y, 0.0};
    const Punto3D dl{d.x - a.x, d.y - a.y, 0.0};
    Punto3D p;
    if (!interseccionSegmentos(origen, bl, cl, dl, p, enAB, enCD))
        return 0;
    corte = {p.x + a.x, p.y + a.y, 0.0};
    return 1;
}

}  // namespace brelix
