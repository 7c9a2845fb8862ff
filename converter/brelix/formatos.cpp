/*
 * Holds the reading, writing and profile arithmetic that the converters share. Axis files pass
 * through one line layout both ways, and a line is checked with the axis reader before it is
 * written, so a value that could not be read back rejects the output. Elevations are asked of a
 * profile for one station or for many, and both ways must give the same answers. The readers
 * append to the vector they receive.
 */
#include "converter/brelix/formatos.h"

#include "platform/texto.h"

#include <algorithm>
#include <string_view>

namespace brelix {

namespace {

// Marks a station with no elevation, so an interpolated elevation of exactly this value also
// counts as not found.
constexpr double SIN_COTA = 100000000.0;
// The parameter goes before the radius, as leeEje reads them. The widths only pad: a larger number
// makes the line longer, hence the check on its length.
constexpr const char* FORMATO_EJE = "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n";

// Writes the vertices given by `vertice(i)`, i in [0, n).
template <class F>
int escribeVertices(int n, F&& vertice, const char* ruta) {
    std::unique_ptr<Escritura> salida = abreEscritura(ruta);
    if (!salida)
        return 0;
    for (int i = 0; i < n; ++i) {
        const eje_t& v = vertice(i);
        const std::string linea = plataforma::formatea(FORMATO_EJE, v.PK, v.X, v.Y, v.azimut, v.parametro, v.radio);
        // The first vertex that cannot be stored rejects the output and stops the loop, and
        // closing then answers 0.
        if (!finitos({v.PK, v.X, v.Y, v.azimut, v.parametro, v.radio}) || !lineaEjeLegible(linea)) {
            rechazaSalida(*salida, mensajeVerticeEje(i));
            break;
        }
        salida->escribe(linea);
    }
    return cierraFichero(salida) ? 1 : 0;
}

}  // namespace

// Tries the line on VerticeEje's own reader, after checking that it fits the line length.
bool lineaEjeLegible(const std::string& linea) {
    VerticeEje leido;
    return cabeEnLinea(linea) && leido.lee(linea.c_str());
}

// Takes an index from 0 and shows it from 1, so index 0 is reported as vertex 1.
std::string mensajeVerticeEje(int i) {
    return plataforma::formatea("El vértice %d del eje tiene un valor que no se puede guardar", i + 1);
}

// Answers 0 for a straight, 1 for an arc and 2 for a clothoid. The parameter is looked at first,
// so a clothoid with a radius is still 2.
int tipoElemento(double radio, double parametro) {
    if (parametro != 0.0)
        return 2;
    return radio != 0.0 ? 1 : 0;
}

// Answers one more than the lines read, so an empty file gives 1 and 0 means that it could not be
// opened.
int cuentaLineas(const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    int n = 0;
    std::string linea;
    while (fuente->siguiente(linea))
        ++n;
    return n + 1;
}

bool leeEje(const char* ruta, Vector<eje_t>& eje) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return false;
    std::string linea;
    while (fuente->siguiente(linea)) {
        // The line end counts among the ten characters.
        if (linea.size() + 1 < 10 || linea[0] == '*')
            continue;
        std::string_view campos[6];
        if (separaCampos(linea, "\t ,", campos, 6) < 6)
            continue;
        eje_t v;
        v.PK = numeroCampo(campos[0]);
        v.X = numeroCampo(campos[1]);
        v.Y = numeroCampo(campos[2]);
        v.azimut = numeroCampo(campos[3]);
        v.parametro = numeroCampo(campos[4]);
        v.radio = numeroCampo(campos[5]);
        v.tipo = tipoElemento(v.radio, v.parametro);
        if (eje.anade(v) < 0)
            return false;
    }
    calculaLongitudesEje(eje);
    return eje.getNumElementos() > 0;
}

// Covers the whole vector, not just vertices added last. The last vertex gets 0, and a station
// that goes back gives a negative length.
void calculaLongitudesEje(Vector<eje_t>& eje) {
    const int n = eje.getNumElementos();
    for (int i = 0; i < n; ++i)
        eje[i].longitud = i + 1 < n ? eje[i + 1].PK - eje[i].PK : 0.0;
}

int escribeEje(const Vector<eje_t>& eje, const char* ruta) {
    return escribeVertices(
        eje.getNumElementos(), [&eje](int i) -> const eje_t& { return eje.getElemento(i); }, ruta);
}

int escribeEjeTabla(const eje_t* vertices, int n, const char* ruta) {
    if (vertices == nullptr && n > 0)
        return 0;
    return escribeVertices(
        n, [vertices](int i) -> const eje_t& { return vertices[i]; }, ruta);
}

double cambioPendiente(const ::Rasante& rasante, int i) {
    const int n = rasante.getNumElementos();
    const double despues = i + 1 < n ? pendienteEntre(rasante.getElemento(i + 1), rasante.getElemento(i)) : 0.0;
    const double antes = i > 0 ? pendienteEntre(rasante.getElemento(i - 1), rasante.getElemento(i)) : 0.0;
    return despues - antes;
}

// The first pair that brackets pk answers, both ends included, so at a station shared by two pairs
// the earlier one wins. When none does, cota is left at SIN_COTA. Between 0 at elevation 10 and
// 100 at elevation 20, station 50 gives 15.
bool cotaEnPK(const ::Rasante& rasante, double pk, double& cota) {
    cota = SIN_COTA;
    for (int j = 0; j < rasante.getNumElementos(); ++j) {
        // Past the last vertex the pair ends on a zeroed vertex.
        const vrasante_t& a = rasante.getElemento(j);
        const vrasante_t& b = rasante.getElemento(j + 1);
        if (a.pk <= pk && pk <= b.pk) {
            cota = interpolaLineal(a.pk, a.cota, b.pk, b.cota, pk);
            return cota != SIN_COTA;
        }
    }
    return false;
}

// Gives for each station what cotaEnPK would, without walking the profile once per station.
// Results go back in the order of pks through orden.
void cotasEnPKs(const ::Rasante& rasante, const std::vector<double>& pks, std::vector<double>& cotas,
                std::vector<bool>& encontradas) {
    const size_t q = pks.size();
    cotas.assign(q, SIN_COTA);
    encontradas.assign(q, false);
    // The stations asked for in increasing order; each pair of vertices, in
    // order, answers the stations it brackets that no earlier pair answered.
    std::vector<size_t> orden(q);
    for (size_t m = 0; m < q; ++m)
        orden[m] = m;
    std::sort(orden.begin(), orden.end(), [&pks](size_t a, size_t b) { return pks[a] < pks[b]; });
    std::vector<double> ordenados(q);
    for (size_t m = 0; m < q; ++m)
        ordenados[m] = pks[orden[m]];
    // libre[p]: the first position from p on that is still unanswered
    // (with paths halved as they are followed).
    std::vector<size_t> libre(q + 1);
    for (size_t p = 0; p <= q; ++p)
        libre[p] = p;
    const auto primeroLibre = [&libre](size_t p) {
        while (libre[p] != p) {
            libre[p] = libre[libre[p]];
            p = libre[p];
        }
        return p;
    };
    for (int j = 0; j < rasante.getNumElementos(); ++j) {
        // Past the last vertex the pair ends on a zeroed vertex.
        const vrasante_t& a = rasante.getElemento(j);
        const vrasante_t& b = rasante.getElemento(j + 1);
        // A pair that goes back brackets nothing; written as a negation, the test also drops a
        // station that is not a number.
        if (!(a.pk <= b.pk))
            continue;
        // Both ends count, as in cotaEnPK: for sorted stations 5, 10, 20 and a pair from 10 to 20,
        // desde is 1 and hasta 3.
        const size_t desde = static_cast<size_t>(std::lower_bound(ordenados.begin(), ordenados.end(), a.pk) -
                                                 ordenados.begin());
        const size_t hasta = static_cast<size_t>(std::upper_bound(ordenados.begin(), ordenados.end(), b.pk) -
                                                 ordenados.begin());
        for (size_t p = primeroLibre(desde); p < hasta; p = primeroLibre(p)) {
            const size_t m = orden[p];
            cotas[m] = interpolaLineal(a.pk, a.cota, b.pk, b.cota, pks[m]);
            encontradas[m] = cotas[m] != SIN_COTA;
            // The station is closed even if its elevation equals SIN_COTA, because cotaEnPK also
            // stops at the first bracketing pair.
            libre[p] = p + 1;
        }
    }
}

// A point that cannot be stored rejects the whole output, and the false answer lets the caller
// stop.
bool escribePuntoTopsurv(Escritura& salida, int numero, double x, double y, double z, const std::string& nombre) {
    const std::string linea = plataforma::formatea("%5d %11.3lf %11.3lf %8.3lf %s\n", numero, x, y, z, nombre.c_str());
    if (!finitos({x, y, z}) || !cabeEnLinea(linea)) {
        rechazaSalida(salida, plataforma::formatea("El punto %d tiene un valor que no se puede guardar", numero));
        return false;
    }
    return salida.escribe(linea);
}

// Needs four fields, name and coordinates; the description is optional. Texts are cut at 255
// bytes. If a point cannot be added, the answer is false but the earlier ones stay in puntos.
bool leePuntosLibreta(const char* ruta, Vector<plibreta_t>& puntos) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return false;
    constexpr size_t LARGO_TEXTO = 255;
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view campos[5];
        const int leidos = separaCampos(linea, " \t", campos, 5);
        if (leidos < 4)
            continue;
        plibreta_t p;
        p.nombre = std::string(campos[0].substr(0, LARGO_TEXTO));
        p.x = numeroCampo(campos[1]);
        p.y = numeroCampo(campos[2]);
        p.z = numeroCampo(campos[3]);
        if (leidos == 5)
            p.descripcion = std::string(campos[4].substr(0, LARGO_TEXTO));
        if (puntos.anade(p) < 0)
            return false;
    }
    return puntos.getNumElementos() > 0;
}

}  // namespace brelix
