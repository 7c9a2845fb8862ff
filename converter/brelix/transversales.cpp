/*
 * Reads, completes, groups, sorts and exports road cross-section points, each with a station (pk),
 * an offset, an elevation and a code. Lines come in through leePuntoSuite, which leeTransversales
 * repeats over a file, and go out through escribePuntoSuite or anadePuntoSuite, which refuse
 * values that are not numbers and lines that are too long. PasadaDeEje adds the missing axis point
 * as points stream through it, so it needs each section in offset order. The two exporters share
 * abreExportacion and then walk the stations through PuntosPorPK, which keeps indices into the
 * Vector, so that Vector must not be reordered meanwhile. Stations are compared exactly, except in
 * comparaPuntosTransversal.
 */
#include "converter/brelix/transversales.h"

#include "converter/brelix/utilidades.h"
#include "platform/lectura.h"
#include "platform/texto.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brelix {

namespace {

// Applies to stations and offsets alike; a difference of exactly this much already counts as
// different.
constexpr double MISMO_PUNTO = 0.0001;

// The elevation at offset 0 on the line through two points of a section.
double cotaEnEje(const ptransver_t& izquierdo, const ptransver_t& derecho) {
    // The offsets must differ or this divides by zero; both callers pass one negative and one
    // positive offset. With (-4, 100) and (6, 105) it gives 100 + 5 * 4 / 10 = 102.
    return izquierdo.cota + (derecho.cota - izquierdo.cota) * (0.0 - izquierdo.desplazamiento) /
                                (derecho.desplazamiento - izquierdo.desplazamiento);
}

std::string noEsNumero(int numero) {
    return plataforma::formatea("El punto %d de las secciones tiene un valor que no es un número", numero);
}

std::string lineaLarga(int numero, double pk) {
    return plataforma::formatea("La línea del punto %d de las secciones (P.K. %.3lf) pasa de %d caracteres", numero, pk,
                                static_cast<int>(LARGO_LINEA));
}

}  // namespace

bool escribePuntoSuite(Escritura& salida, const char* formato, int numero, double pk, double desplazamiento,
                       double cota, const std::string& codigo) {
    // Both checks come before the write, so a refused point leaves no partial line in the output.
    if (!finitos({pk, desplazamiento, cota})) {
        rechazaSalida(salida, noEsNumero(numero));
        return false;
    }
    // The caller's format must take three doubles and then a string, in this order.
    const std::string linea = plataforma::formatea(formato, pk, desplazamiento, cota, codigo.c_str());
    if (!cabeEnLinea(linea)) {
        rechazaSalida(salida, lineaLarga(numero, pk));
        return false;
    }
    salida.escribe(linea);
    return true;
}

namespace {

// The value a reader takes from a number written with three decimals (its
// blanks before it aside): the decimal rounded to the nearest double. With
// at most 15 digits they make an exact integer, and its division by 1000 is
// that rounding.
double leidoConTresDecimales(std::string_view texto) {
    size_t i = texto.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return 0.0;
    const bool negativo = texto[i] == '-';
    // Sixteen characters hold at most the point and 15 digits; anything longer goes to from_chars
    // below.
    if (texto.size() - i <= 16) {
        uint64_t entero = 0;
        // Skipping the point multiplies the number by 1000: "1500.250" becomes 1500250, and the
        // division gives back 1500.25.
        for (size_t k = negativo ? i + 1 : i; k < texto.size(); ++k)
            if (texto[k] != '.')
                entero = entero * 10 + static_cast<uint64_t>(texto[k] - '0');
        const double v = static_cast<double>(entero) / 1000.0;
        return negativo ? -v : v;
    }
    double v = 0.0;
    std::from_chars(texto.data() + i, texto.data() + texto.size(), v);
    return v;
}

}  // namespace

// Appends one whole line or nothing: on failure texto is cut back to its length on entry and
// motivo says why. leidos may be null; otherwise it needs room for three values and receives what
// a reader would get back from the written text, not the values passed in. After a failure it may
// be partly filled.
bool anadePuntoSuite(std::string& texto, int numero, double pk, double desplazamiento, double cota,
                     std::string_view codigo, std::string& motivo, double* leidos) {
    const size_t inicio = texto.size();
    const double valores[3] = {pk, desplazamiento, cota};
    const int anchos[3] = {9, 8, 8};
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            texto += ' ';
        const size_t campo = texto.size();
        if (!lectura::anadeFijo(texto, valores[k], anchos[k], 3)) {
            texto.resize(inicio);
            motivo = noEsNumero(numero);
            return false;
        }
        if (leidos != nullptr)
            leidos[k] = leidoConTresDecimales(std::string_view(texto).substr(campo));
    }
    texto += ' ';
    texto += codigo.substr(0, codigo.find('\0'));  // as %s writes it
    // Measures this line alone, since texto may already hold earlier ones, and does so before the
    // line end is added.
    if (texto.size() - inicio > LARGO_LINEA) {
        texto.resize(inicio);
        motivo = lineaLarga(numero, pk);
        return false;
    }
    texto += '\n';
    return true;
}

bool leePuntoSuite(std::string_view linea, ptransver_t& punto) {
    std::string_view campos[3];
    size_t pos = 0;
    int n = 0;
    // n is tested first, so a fourth field is never stored past the end of campos and pos stays in
    // front of the code.
    while (n < 3 && lectura::siguienteToken(linea, pos, " \t", campos[n]))
        ++n;
    // Returns before punto is touched, so a short line leaves the caller's point as it was.
    if (n < 3)
        return false;
    // Stations as the file keeps them, three decimals (as the editor reads
    // them); a plain decimal of three decimals or fewer is kept so already.
    const double pk = numeroCampo(campos[0]);
    // A station of 1500.12345 becomes 1500.123. Grouping relies on this, because it compares
    // stations with exact equality.
    punto.pk = lectura::esDecimalCorto(campos[0], 3) ? pk : lectura::comoSeGuarda("%0.3lf", pk);
    punto.desplazamiento = numeroCampo(campos[1]);
    punto.cota = numeroCampo(campos[2]);
    // The code is one word, the first after the elevation, its bytes as
    // they stand in the file.
    std::string_view codigo;
    // The code has to be cleared when there is none: leeTransversales reuses one point for every
    // line, and the previous code would otherwise carry over.
    if (lectura::siguienteToken(linea, pos, " \t", codigo))
        punto.codigo.assign(codigo.data(), codigo.size());
    else
        punto.codigo.clear();
    return true;
}

// Appends to puntos and returns its total size, earlier elements included; a file that cannot be
// opened gives 0.
int leeTransversales(Vector<ptransver_t>& puntos, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    std::string linea;
    ptransver_t p;
    while (fuente->siguiente(linea)) {
        // Lines with fewer than three fields are skipped. A negative result from anade ends the
        // reading, and the points stored so far are kept.
        if (leePuntoSuite(linea, p) && puntos.anade(p) < 0)
            break;
    }
    return puntos.getNumElementos();
}

bool PasadaDeEje::anade(const ptransver_t& p, std::string_view linea) {
    // An axis point goes in only when the offset jumps from negative to positive within one
    // station, so a section with its own point at 0 gets none. The increment sits behind the last
    // && so that escritos_ grows only when an axis point is attempted.
    if (leidos_ > 0 && p.desplazamiento > 0.0 && anterior_.pk == p.pk && anterior_.desplazamiento < 0.0 &&
        !anadePuntoSuite(texto_, ++escritos_, p.pk, 0.0, cotaEnEje(anterior_, p), "0", motivo_))
        return false;
    ++escritos_;
    // A given line is copied as it stands, without checks, so it must bring its own line end.
    if (!linea.empty())
        texto_ += linea;
    else if (!anadePuntoSuite(texto_, escritos_, p.pk, p.desplazamiento, p.cota, p.codigo, motivo_))
        return false;
    ++leidos_;
    // Only the three numbers are kept for the next call. They do not depend on texto_, so the
    // caller may empty the text between calls.
    anterior_.pk = p.pk;
    anterior_.desplazamiento = p.desplazamiento;
    anterior_.cota = p.cota;
    return true;
}

bool interpolaCotaEje(const char* fuente, const char* salida) {
    Vector<ptransver_t> puntos;
    // Everything is in memory before the output is opened, and a source without points returns
    // before the output is touched.
    if (leeTransversales(puntos, fuente) == 0)
        return false;
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return false;
    constexpr size_t BLOQUE = 1 << 20;
    std::string texto;
    PasadaDeEje pasada(texto);
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        if (!pasada.anade(puntos.getElemento(i))) {
            rechazaSalida(*destino, pasada.motivo());
            break;
        }
        // Written out in blocks of about 1 MiB to keep the buffer small; the remainder goes out
        // after the loop.
        if (texto.size() >= BLOQUE) {
            destino->escribe(texto);
            texto.clear();
        }
    }
    destino->escribe(texto);
    return cierraFichero(destino);
}

namespace {

// Exact comparison of stations: 0.0 and -0.0 are one station (and hash alike).
double clavePK(double pk) { return pk == 0.0 ? 0.0 : pk; }

// Appends to pks the stations it does not hold yet, in order of first appearance. The ones already
// there are loaded first, so repeated calls on the same list add no duplicates.
template <class PK>
void anadePKsNuevos(int n, PK&& pkDe, Vector<double>& pks) {
    std::unordered_set<double> vistos;
    for (int k = 0; k < pks.getNumElementos(); ++k)
        vistos.insert(clavePK(pks.getElemento(k)));
    for (int i = 0; i < n; ++i) {
        const double pk = pkDe(i);
        if (vistos.insert(clavePK(pk)).second)
            pks.anade(pk);
    }
}

std::vector<double> pksDe(const Vector<ptransver_t>& puntos) {
    std::vector<double> pks;
    pks.reserve(static_cast<size_t>(puntos.getNumElementos()));
    for (int i = 0; i < puntos.getNumElementos(); ++i)
        pks.push_back(puntos.getElemento(i).pk);
    return pks;
}

}  // namespace

void listaPKs(const Vector<ptransver_t>& puntos, Vector<double>& pks) {
    anadePKsNuevos(
        puntos.getNumElementos(), [&puntos](int i) { return puntos.getElemento(i).pk; }, pks);
}

void listaPKsTabla(const ptransver_t* puntos, int n, Vector<double>& pks) {
    if (puntos == nullptr)
        return;
    anadePKsNuevos(
        n, [puntos](int i) { return puntos[i].pk; }, pks);
}

PuntosPorPK::PuntosPorPK(const Vector<ptransver_t>& puntos) : PuntosPorPK(pksDe(puntos)) {}

// Groups the points with a counting sort. For stations 10, 10, 20, 30, 20 the station numbers are
// 0, 0, 1, 2, 1, inicio_ ends as 0, 2, 4, 5 and indices_ as 0, 1, 2, 4, 3: the points of station k
// are at inicio_[k] up to, not including, inicio_[k + 1].
PuntosPorPK::PuntosPorPK(const std::vector<double>& pks) {
    const size_t n = pks.size();
    // The station of every point, numbered in order of first appearance.
    std::unordered_map<double, int> numero;
    std::vector<int> estacion(n);
    for (size_t i = 0; i < n; ++i) {
        const auto r = numero.emplace(clavePK(pks[i]), static_cast<int>(distintos_.size()));
        if (r.second)
            distintos_.push_back(pks[i]);
        estacion[i] = r.first->second;
    }
    // The points grouped by station, each group in file order.
    const size_t m = distintos_.size();
    inicio_.assign(m + 1, 0);
    // Counts are stored one place to the right, so the running sum below turns them directly into
    // group starts.
    for (int e : estacion)
        ++inicio_[static_cast<size_t>(e) + 1];
    for (size_t k = 0; k < m; ++k)
        inicio_[k + 1] += inicio_[k];
    indices_.resize(n);
    // A separate write position for each group, so that inicio_ itself stays intact; the final end
    // mark is left out.
    std::vector<int> siguiente(inicio_.begin(), inicio_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        indices_[static_cast<size_t>(siguiente[static_cast<size_t>(estacion[i])]++)] = static_cast<int>(i);
    // The first point of a greater P.K. than a station's is the first where
    // the running maximum of the stations exceeds it.
    std::vector<double> maximo(n);
    for (size_t i = 0; i < n; ++i)
        maximo[i] = i == 0 || pks[i] > maximo[i - 1] ? pks[i] : maximo[i - 1];
    // How many points of each station come before the first greater station, the same cut that
    // puntosDePK makes. In the example above, maximo is 10, 10, 20, 30, 30 and corte for 20 is 3,
    // so of its indices 2 and 4 only one counts. The result is 0 for a station first met after a
    // greater one, such as 20 in 10, 30, 20.
    antesDeMayor_.resize(m);
    for (size_t k = 0; k < m; ++k) {
        const int corte = static_cast<int>(std::upper_bound(maximo.begin(), maximo.end(), distintos_[k]) -
                                           maximo.begin());
        const int* desde = indices_.data() + inicio_[k];
        const int* hasta = indices_.data() + inicio_[k + 1];
        // A binary search works here because each group lists its indices in ascending order.
        antesDeMayor_[k] = static_cast<int>(std::lower_bound(desde, hasta, corte) - desde);
    }
}

// Appends without clearing seccion and returns its total size, so pass it empty to get the count
// for this station.
int puntosDePK(const Vector<ptransver_t>& puntos, double pk, Vector<ptransver_t>& seccion) {
    for (int i = 0; i < puntos.getNumElementos(); ++i) {
        const ptransver_t& p = puntos.getElemento(i);
        if (p.pk > pk)
            break;
        if (p.pk == pk)
            seccion.anade(p);
    }
    return seccion.getNumElementos();
}

// Returns the length of the span from the first match to the last, including other stations in
// between: for 20 in 10, 10, 20, 30, 20 it is 3. It equals the number of points only when they
// stand together.
int rangoPK(double pk, const ptransver_t* puntos, int n, int& primero, int& ultimo) {
    primero = ultimo = -1;
    for (int i = 0; puntos != nullptr && i < n; ++i) {
        if (puntos[i].pk == pk) {
            if (primero < 0)
                primero = i;
            ultimo = i;
        }
    }
    return primero < 0 ? 0 : ultimo - primero + 1;
}

// Expects the section in offset order. Each point left of the axis is a provisional answer,
// replaced by a later one, by a point at 0 or by interpolation when the next point lies to the
// right; points to the right alone leave 0.
double cotaEjeSeccion(const Vector<ptransver_t>& seccion) {
    double z = 0.0;
    const int n = seccion.getNumElementos();
    for (int i = 0; i < n; ++i) {
        const ptransver_t& p = seccion.getElemento(i);
        if (p.desplazamiento == 0.0) {
            z = p.cota;
        } else if (p.desplazamiento < 0.0) {
            if (i + 1 < n && seccion.getElemento(i + 1).desplazamiento > 0.0)
                return cotaEnEje(p, seccion.getElemento(i + 1));
            z = p.cota;
        }
    }
    return z;
}

// Closeness is not transitive: a can match b and b match c while a and c differ. That makes this
// unfit as a sort predicate, which is why ordenaPuntosTransversal compares the exact keys.
int comparaPuntosTransversal(const ptransver_t& a, const ptransver_t& b) {
    const double dpk = std::fabs(a.pk - b.pk);
    if (dpk < MISMO_PUNTO && std::fabs(a.desplazamiento - b.desplazamiento) < MISMO_PUNTO)
        return 0;
    if (a.pk < b.pk && dpk >= MISMO_PUNTO)
        return -1;
    if (dpk >= MISMO_PUNTO)
        return 1;
    // Reached only with stations within the tolerance, so the offsets decide even if the stations
    // differ slightly.
    return a.desplazamiento >= b.desplazamiento ? 1 : -1;
}

void ordenaPuntosTransversal(Vector<ptransver_t>& puntos) {
    const int n = puntos.getNumElementos();
    std::vector<ptransver_t> copia;
    copia.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        copia.push_back(puntos.getElemento(i));
    // The stable sort keeps points with the same station and offset in the order they had.
    std::stable_sort(copia.begin(), copia.end(), [](const ptransver_t& a, const ptransver_t& b) {
        if (a.pk != b.pk)
            return a.pk < b.pk;
        return a.desplazamiento < b.desplazamiento;
    });
    for (int i = 0; i < n; ++i)
        puntos[i] = std::move(copia[static_cast<size_t>(i)]);
}

namespace {

// What both exports start from: the points of the source, its stations and
// the output opened. False when the source holds no point or the output
// cannot be created.
bool abreExportacion(const char* entrada, const char* salida, Vector<ptransver_t>& puntos, Vector<double>& pks,
                     std::unique_ptr<Escritura>& destino) {
    // The source is checked first, so one without points never opens the output.
    if (leeTransversales(puntos, entrada) == 0)
        return false;
    listaPKs(puntos, pks);
    destino = abreEscritura(salida);
    return destino != nullptr;
}

}  // namespace

int exportaClipTrv(const char* entrada, const char* salida) {
    Vector<ptransver_t> puntos;
    Vector<double> pks;
    std::unique_ptr<Escritura> destino;
    if (!abreExportacion(entrada, salida, puntos, pks, destino))
        return 0;
    const PuntosPorPK secciones(puntos);
    // The first and last stations by order of appearance in the file, not the smallest and
    // largest.
    const double primera = pks.getElemento(0);
    const double ultima = pks.getElemento(pks.getNumElementos() - 1);
    escribeLinea(*destino, "*TRV\n");
    escribeLinea(*destino, "%s,%12.3lf,%12.3lf, 0\n", salida, primera, ultima);
    for (int k = 0; k < secciones.numPKs(); ++k) {
        const double pk = secciones.pk(k);
        const int n = secciones.cuantos(k);
        if (n == 0) {
            escribeLinea(*destino, "%12.3lf E,0\n", pk);
            continue;
        }
        escribeLinea(*destino, "%12.3lf  ,%d\n", pk, n);
        for (int i = 0; i < n; ++i) {
            const ptransver_t& p = puntos.getElemento(secciones.puntos(k)[i]);
            // A point refused here is not written; the output is told through falla and the loop
            // goes on.
            if (!finitos({p.desplazamiento, p.cota}))
                destino->falla();
            else if (p.codigo.empty())
                escribeLinea(*destino, "%9.3lf,%9.3lf\n", p.desplazamiento, p.cota);
            else
                escribeLinea(*destino, "%9.3lf,%9.3lf,%s\n", p.desplazamiento, p.cota, p.codigo.c_str());
        }
    }
    return cierraFichero(destino) ? 1 : 0;
}

// Writes each point as side, code, distance from the axis and elevation relative to it. At station
// 1500, the points (-5, 100) and (5, 102) have an axis elevation of 101 and give
// "1500.000-I,0,5.000,-1.000" and "1500.000-D,0,5.000,1.000".
int exportaTopsurv(const char* entrada, const char* salida) {
    Vector<ptransver_t> puntos;
    Vector<double> pks;
    std::unique_ptr<Escritura> destino;
    if (!abreExportacion(entrada, salida, puntos, pks, destino))
        return 0;
    const PuntosPorPK secciones(puntos);
    for (int k = 0; k < secciones.numPKs(); ++k) {
        const double pk = secciones.pk(k);
        Vector<ptransver_t> seccion;
        for (int i = 0; i < secciones.cuantos(k); ++i)
            seccion.anade(puntos.getElemento(secciones.puntos(k)[i]));
        const double z = cotaEjeSeccion(seccion);
        for (int i = 0; i < seccion.getNumElementos(); ++i) {
            const ptransver_t& p = seccion.getElemento(i);
            // Axis points have no side and are left out; they have already served to give z.
            if (p.desplazamiento == 0.0)
                continue;
            const double distancia = std::fabs(p.desplazamiento);
            const double relativa = p.cota - z;
            // The break leaves only this station; the loop over the stations continues.
            if (!finitos({pk, distancia, relativa})) {
                destino->falla();
                break;
            }
            escribeLinea(*destino,
                         p.desplazamiento < 0.0 ? "%0.3lf-I,%s,%0.3lf,%0.3lf\n" : "%0.3lf-D,%s,%0.3lf,%0.3lf\n", pk,
                         p.codigo.empty() ? "0" : p.codigo.c_str(), distancia, relativa);
        }
    }
    return cierraFichero(destino) ? 1 : 0;
}

}  // namespace brelix
