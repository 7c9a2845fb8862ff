// Station queries, the point at a station, insertion, reversal, parallel
// axis and the tangency check of an axis.

#include "roadlib/clotoide_nucleo.h"
#include "roadlib/configuracion.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace geo;

// Station queries look for the element that holds a station and leave the geometry to the core in
// nucleo_eje, which reads the vertices in place through VistaEje. Whether halving may be used
// comes from estaOrdenado, which remembers its answer until the vector's change count moves or
// marcaCambio clears it. The editing operations rewrite points, radii and lengths first, and
// invierte and calculaParalela then finish with setPKInicial, which derives the stations from
// those lengths. The tangency check changes no vertex: it follows each element to its end and
// compares the azimuth there with the one stored at the next vertex.
const char* const TITULO_ERRORES_TANGENCIA = "Errores en Tangencias";
const char* const CABECERA_ERRORES_TANGENCIA = "P.K.\tAz Real\tAz Eje\tDiferencia";
const char* const SIN_ERRORES_TANGENCIA = "No hay errores de Tangencias";

std::string formateaErrorTangencia(const errTan_t& e) {
    return plataforma::formatea("%0.3lf\t%0.6lf\t%0.6lf\t%0.6lf", e.PK, e.azimutReal, e.azimutEje, e.diferencia);
}

namespace {

// The vertices of an axis as the geometry core reads them, in place, through
// the block table (the core reads only indices in [0, count)).
class VistaEje {
public:
    // Holds the axis's own block table, not a copy, so a view must not be kept across an operation
    // that changes the number of vertices.
    explicit VistaEje(const Eje& eje)
        : bloques_(eje.getBloques()), desplazamiento_(eje.getDesplazamiento()), mascara_(eje.getTamBloque() - 1) {}
    const VerticeEje& operator[](int i) const {
        // Shift and mask stand for division and remainder, which needs a block size that is a
        // power of two. With blocks of 8, say, index 13 is record 5 of block 1.
        const auto u = static_cast<uint32_t>(i);
        return bloques_[u >> desplazamiento_][u & mascara_];
    }
    int tamBloque() const { return static_cast<int>(mascara_ + 1); }
    const VerticeEje* bloque(int b) const { return bloques_[b]; }

private:
    const VerticeEje* const* bloques_;
    uint32_t desplazamiento_;
    uint32_t mascara_;
};

// The first records of the blocks of an axis.
struct PrimerosDeBloque {
    // A reference, so the view must outlive this object; it is only built for the length of one
    // search.
    const VistaEje& eje;
    const VerticeEje& operator[](int b) const { return eje.bloque(b)[0]; }
};

// The geometry core's search of ordered stations (found by argument-
// dependent lookup), the same halving done first over the blocks' first
// records and then inside one block through a plain pointer: the block
// table is not read at every step.
int primeroDesde(int n, const VistaEje& regs, double pk) {
    const int tam = regs.tamBloque();
    // The block count is rounded up so that a partly filled last block is searched too: 20
    // vertices in blocks of 8 give 27 / 8 = 3.
    const int b = nucleo_eje::primeroDesde((n + tam - 1) / tam, PrimerosDeBloque{regs}, pk);
    if (b == 0)
        return 0;
    // Block b is the first whose opening record already meets the search, so the answer lies
    // inside block b - 1 or is that opening record itself.
    const int inicio = (b - 1) * tam;
    // The last block may be partly filled: with 20 vertices in blocks of 8 and b = 3, the search
    // starts at 16 and covers min(8, 4) = 4 records.
    return inicio + nucleo_eje::primeroDesde(std::min(tam, n - inicio), regs.bloque(b - 1), pk);
}

// A parallel axis larger than this is refused rather than left to exhaust memory.
constexpr double MAX_VERTICES_PARALELA = 16777216.0;

}  // namespace

// Answers from the remembered word when its count is the current one, otherwise scans the stations
// and stores the result. At change count 5 an ordered axis gives 5 << 2 | 2 = 22, read back as 22
// >> 2 = 5 and 22 & 3 = 2. Relaxed access is enough because the word carries its own count and
// announces no other data.
bool Eje::estaOrdenado() const {
    const uint64_t cambios = getCambios();
    const uint64_t sabido = orden_.valor.load(std::memory_order_relaxed);
    // The test for 0 is needed because at change count 0 the "not known" word would otherwise
    // match and be read as "not ordered".
    if (sabido != 0 && sabido >> 2 == cambios)
        return (sabido & 3) == 2;
    const int n = getNumElementos();
    bool ordenado = true;
    // Equal neighbouring stations count as ordered; the scan stops at the first decrease.
    for (int i = 0; ordenado && i + 1 < n; ++i)
        ordenado = getElemento(i).PK <= getElemento(i + 1).PK;
    orden_.valor.store(cambios << 2 | (ordenado ? 2u : 1u), std::memory_order_relaxed);
    return ordenado;
}

// ---------------------------------------------------------------- queries

double Eje::getPKInicial() const { return getElemento(0).PK; }

double Eje::getPKFinal() const {
    const VerticeEje& v = getElemento(getNumElementos() - 1);
    return v.PK + v.longitud;
}

bool Eje::existeVertice(double pk) const {
    const int n = getNumElementos();
    if (!estaOrdenado()) {
        for (int i = 0; i < n; ++i)
            if (std::fabs(getElemento(i).PK - pk) < TOLERANCIA)
                return true;
        return false;
    }
    // Stations in order: halve to the first one that could be near, then
    // test the few near ones with the same comparison as the scan.
    int bajo = 0, alto = n;
    // The margin is twice the tolerance so that rounding in the subtraction cannot leave out a
    // vertex that the exact comparison below would accept. For pk = 100 and a tolerance of 0.001,
    // the walk covers stations from 99.998 to 100.002.
    while (bajo < alto) {
        const int medio = bajo + (alto - bajo) / 2;
        if (getElemento(medio).PK < pk - 2.0 * TOLERANCIA)
            bajo = medio + 1;
        else
            alto = medio;
    }
    for (int i = bajo; i < n && getElemento(i).PK <= pk + 2.0 * TOLERANCIA; ++i)
        if (std::fabs(getElemento(i).PK - pk) < TOLERANCIA)
            return true;
    return false;
}

// Scans from the start, so it needs no order in the stations. The interval is open at its end:
// with elements 0 to 100 and 100 to 250, station 100 belongs to the second, and 250 to none when
// the last record has length 0. Zero-length elements are never found.
int Eje::buscaTramo(double pk) const {
    const int n = getNumElementos();
    for (int i = 0; i < n; ++i) {
        const VerticeEje& v = getElemento(i);
        if (v.PK <= pk && pk < v.PK + v.longitud)
            return i;
    }
    return -1;
}

double Eje::getRadioEntrada(int i) const {
    if (i < 1)
        return 0.0;
    const double r = getElemento(i - 1).radio;
    // The product is negative only for two opposite non-zero radii: after a radius of 300, a
    // clothoid ending at -200 starts from 0, that is, from zero curvature.
    if (getElemento(i).tipo == 2 && r * getElemento(i).radio < 0.0)
        return 0.0;
    return r;
}

bool Eje::calculaPunto(double pk, double desplazamiento, PuntoEje& resultado) const {
    return nucleo_eje::puntoEnPK(getNumElementos(), VistaEje(*this), pk, desplazamiento, estaOrdenado(), resultado);
}

bool Eje::calculaPunto(double pk, double desplazamiento, Punto3D& punto, double& azimut, double& radio) const {
    // Worked out in a local first, so the caller's variables keep their values when the station is
    // on no element.
    PuntoEje p;
    if (!calculaPunto(pk, desplazamiento, p))
        return false;
    punto = p.punto;
    azimut = p.azimut;
    radio = p.radio;
    return true;
}

bool Eje::getPuntoEnPK(double pk, double desplazamiento, Punto3D& punto, double& azimut) const {
    PuntoEje p;
    if (!calculaPunto(pk, desplazamiento, p))
        return false;
    punto = p.punto;
    azimut = p.azimut;
    return true;
}

// An element's end station already belongs to the next one: from 90 on an element running from 0
// to 100, a delta of 10 answers -1 and a delta of 9 answers the type. A negative delta works as
// well.
int Eje::getTipoElemento(double pk, double delta) const {
    const int i = buscaTramo(pk);
    if (i < 0 || buscaTramo(pk + delta) != i)
        return -1;
    return getElemento(i).tipo;
}

// Walks back from i, passing over clothoids with end radius 0, until it meets a curve or a
// clothoid that ends at a radius. A straight ends the search with false, as does an index outside
// the axis, and the outputs are then untouched.
bool Eje::buscaInicioCurva(int i, Punto3D& punto, double& azimut, int& indice) const {
    const int n = getNumElementos();
    if (i >= n)
        return false;
    for (int j = i; j >= 0; --j) {
        const VerticeEje& v = getElemento(j);
        int respuesta = -1;
        if (v.tipo == 1) {
            respuesta = j;
            if (j > 0) {
                const VerticeEje& a = getElemento(j - 1);
                // The clothoid before a curve joins its group only if it ends at the curve's
                // radius; otherwise the group starts at the curve itself.
                if (a.tipo == 2 && std::fabs(a.radio - v.radio) < TOLERANCIA)
                    respuesta = j - 1;
            }
        } else if (v.tipo == 2 && v.radio != 0.0) {
            respuesta = j;  // a clothoid that ends at a curve starts the group
        } else if (v.tipo == 2) {
            continue;  // a clothoid leaving a curve: the group began before it
        } else {
            return false;
        }
        const VerticeEje& r = getElemento(respuesta);
        punto = r.getPunto();
        azimut = r.azimut;
        indice = respuesta;
        return true;
    }
    return false;
}

// Walks forward from i. The point and azimuth come from the vertex where the group ends, but
// indice is the last element inside it: with a curve at 4, its exit clothoid at 5 and a straight
// at 6, the point is that of 6 and indice is 5. A group with no vertex after it gives false.
bool Eje::buscaFinCurva(int i, Punto3D& punto, double& azimut, int& indice) const {
    const int n = getNumElementos();
    // A negative index starts the loop at n, so it falls through to false.
    for (int j = i < 0 ? n : i; j < n; ++j) {
        const VerticeEje& v = getElemento(j);
        int vertice, respuesta;
        if (v.tipo == 1) {
            if (j == n - 1)
                return false;
            const VerticeEje& s = getElemento(j + 1);
            if (s.tipo == 2 && s.radio == 0.0 && j + 2 < n) {
                vertice = j + 2;
                respuesta = j + 1;
            } else {
                vertice = j + 1;
                respuesta = j;
            }
        } else if (v.tipo == 2 && j < n - 1) {
            // A clothoid that ends at a radius leads into a curve, so the group goes on.
            if (v.radio != 0.0)
                continue;
            vertice = j + 1;
            respuesta = j;
        } else {
            return false;
        }
        const VerticeEje& r = getElemento(vertice);
        punto = r.getPunto();
        azimut = r.azimut;
        indice = respuesta;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- recomputation and editing

int Eje::setPKInicial(double pk) {
    const int n = getNumElementos();
    if (n == 0)
        return 0;
    // The stations are about to change, so the remembered order must be forgotten.
    marcaCambio();
    vertice(0).PK = pk;
    // Must run upwards, since each station builds on the one just written: lengths 100, 50, 0 from
    // pk = 1000 give 1000, 1100, 1150.
    for (int i = 0; i + 1 < n; ++i)
        vertice(i + 1).PK = getElemento(i).PK + getElemento(i).longitud;
    return n;
}

bool Eje::insertaVertice(double pk) {
    if (existeVertice(pk))
        return false;
    const int i = buscaTramo(pk);
    if (i < 0)
        return false;
    PuntoEje p;
    if (!calculaPunto(pk, 0.0, p))
        return false;
    // A copy, because the record itself is shortened below while its old values are still needed.
    const VerticeEje v = getElemento(i);
    VerticeEje nuevo = v;
    nuevo.PK = pk;
    nuevo.X = p.punto.x;
    nuevo.Y = p.punto.y;
    nuevo.Z = p.punto.z;
    nuevo.azimut = p.azimut;
    // The two lengths add up to the old one, so later stations stay valid: splitting an element at
    // 100 of length 50 at 120 leaves 20 and 30.
    nuevo.longitud = v.PK + v.longitud - pk;
    VerticeEje& viejo = vertice(i);
    viejo.longitud = pk - v.PK;
    // A clothoid record holds its end radius and starts from the radius of the record before. The
    // first half must therefore end at the radius found at pk, which the second half then starts
    // from, while the second keeps the original end radius.
    if (v.tipo == 2)
        viejo.radio = p.radio;  // the radius at its new end
    inserta(i + 1, nuevo);
    return true;
}

// A record describes the element that leaves its vertex, so in reverse each vertex takes type,
// radius and parameter from the element before it. The new records are built in t, in the old
// order, because every step still reads unchanged neighbours.
void Eje::invierte() {
    const int n = getNumElementos();
    if (n == 0)
        return;
    const double pkInicial = getElemento(0).PK;
    const double pkFinal = getElemento(n - 1).PK;
    std::vector<VerticeEje> t(static_cast<size_t>(n));
    {
        // The old first vertex becomes the last, with no element after it, so it is made a
        // straight pointing the opposite way.
        VerticeEje& t0 = t[0];
        t0 = getElemento(0);
        t0.PK = pkFinal - t0.PK;
        t0.tipo = 0;
        t0.azimut = normalizaAzimut(t0.azimut + 200.0);
        t0.radio = 0.0;
        t0.parametro = 0.0;
    }
    for (int i = 1; i < n; ++i) {
        // Vertex i's point, describing element i - 1 run backwards.
        const VerticeEje& v = getElemento(i);
        const VerticeEje& e = getElemento(i - 1);
        VerticeEje& r = t[static_cast<size_t>(i)];
        r = v;
        // Stations are mirrored here and shifted at the end: 100, 150, 300 become 200, 150, 0,
        // which in reverse order are 0, 150, 200, and from 100 finally 100, 250, 300.
        r.PK = pkFinal - v.PK;
        r.tipo = e.tipo;
        r.parametro = e.parametro;
        if (e.tipo == 1) {
            // The arriving azimuth, turned around.
            r.azimut = e.radio != 0.0 ? e.azimut + e.longitud / e.radio * angulos::RAD_A_GON_REDONDEADO + 200.0
                                      : e.azimut + 200.0;
            r.radio = -e.radio;
        } else if (e.tipo == 2) {
            // The arriving azimuth is not computed for a clothoid; the one stored at its end
            // vertex is turned round instead.
            r.azimut = v.azimut + 200.0;
            // Run backwards, the clothoid ends where it used to start, so its end radius is that
            // of the record before it, i - 2, with the sign turned.
            r.radio = i >= 2 ? -getElemento(i - 2).radio : 0.0;
        } else {
            r.azimut = e.azimut + 200.0;
            r.radio = e.radio;
        }
        r.azimut = normalizaAzimut(r.azimut);
    }
    for (int j = 0; j < n; ++j)
        vertice(j) = t[static_cast<size_t>(n - 1 - j)];
    marcaCambio();
    // The lengths copied with the records belong to the old direction, so they are derived again
    // from the mirrored stations before setPKInicial rebuilds the stations from them.
    recalculaLongitudes();
    setPKInicial(pkInicial);
    vertice(n - 1).longitud = 0.0;
}

int Eje::calculaParalela(double d) {
    if (d == 0.0 || !std::isfinite(d))
        return 0;
    const double paso = RealConf("Eje", "DistClotoide", 1.0, 0.001, 100000.0).getValor();
    const int n = getNumElementos();

    // Refuse before touching anything: a curve whose radius the offset would
    // bring to zero or turn to the other hand, or a result too large to hold.
    double total = 0.0;
    for (int i = 0; i < n; ++i) {
        const VerticeEje& v = getElemento(i);
        // With an offset of 60, a right curve of radius 50 would become -10 and is refused, while
        // a left curve of -50 becomes -110 and is accepted.
        if (v.radio != 0.0 && v.parametro == 0.0 && calculaSigno(v.radio - d) != calculaSigno(v.radio))
            return 0;
        total += 1.0;
        if (v.parametro != 0.0 && paso < v.longitud)
            total += std::ceil(v.longitud / paso);
    }
    // Written as a negation so that a total that is not a number is refused too.
    if (!(total <= MAX_VERTICES_PARALELA))
        return 0;

    // The axis is emptied and refilled below, so points are computed on this copy of the original.
    const Eje copia(*this);
    setNumElementos(0);
    std::vector<char> deClotoide;
    deClotoide.reserve(static_cast<size_t>(total));
    for (int i = 0; i < n; ++i) {
        const VerticeEje& v = copia.getElemento(i);
        VerticeEje r = v;
        if (v.radio != 0.0 && v.parametro == 0.0)
            r.radio = v.radio - d;
        PuntoEje p;
        if (copia.calculaPunto(v.PK, d, p)) {
            r.X = p.punto.x;
            r.Y = p.punto.y;
            r.Z = p.punto.z;
        }
        anade(r);
        // Kept in step with the new vertices, one mark per record, so that the later pass knows
        // which ones to turn into chords.
        deClotoide.push_back(v.parametro != 0.0);
        if (v.parametro != 0.0 && paso < v.longitud) {
            // Multiples of the step, so that no sliver is left by sums that fall short.
            for (int k = 1; k * paso < v.longitud; ++k) {
                // Only the point is right at this stage; azimuth, length and station are still
                // those of the clothoid's start and are replaced by the passes below.
                VerticeEje m = r;
                if (copia.calculaPunto(v.PK + k * paso, d, p)) {
                    m.X = p.punto.x;
                    m.Y = p.punto.y;
                    m.Z = p.punto.z;
                }
                anade(m);
                deClotoide.push_back(1);
            }
        }
    }

    const int m = getNumElementos();
    for (int i = 0; i + 1 < m; ++i) {
        if (!deClotoide[static_cast<size_t>(i)])
            continue;
        // Needs every point in place, because a chord's azimuth runs to the next vertex.
        VerticeEje& v = vertice(i);
        v.tipo = 0;
        v.radio = 0.0;
        v.parametro = 0.0;
        v.azimut = calculaAzimut(v.getPunto(), getElemento(i + 1).getPunto());
    }
    // Lengths are measured on the new points: an arc of 0.5 rad whose radius goes from 200 to 150
    // shrinks from 100 to 75. Anything that is not a curve gets the straight distance.
    for (int i = 0; i + 1 < m; ++i) {
        VerticeEje& v = vertice(i);
        const Punto3D siguiente = getElemento(i + 1).getPunto();
        Punto3D centro;
        if (v.tipo == 1 && v.getCentro(centro)) {
            const double delta = diferenciaAngulos(azimutRadianes(centro, v.getPunto()),
                                                   azimutRadianes(centro, siguiente));
            v.longitud = std::fabs(delta * v.radio);
        } else {
            v.longitud = std::hypot(siguiente.x - v.X, siguiente.y - v.Y);
        }
    }
    setPKInicial(copia.getPKInicial());
    return m;
}

void Eje::compruebaTangencias(Vector<errTan_t>& errores) const {
    const double tolerancia = RealConf("Eje", "ToleranciaTangencias", 0.0001, 0.000001, 1000000.0).getValor();
    const int n = getNumElementos();
    for (int i = 0; i + 1 < n; ++i) {
        const VerticeEje& v = getElemento(i);
        const VerticeEje& s = getElemento(i + 1);
        // A change of direction between two straights is not reported.
        if (v.tipo == 0 && s.tipo == 0)
            continue;
        double llegada = v.azimut;
        // A clothoid whose stored length is not the one its parameter and end
        // radii give puts every later station off its geometry: it is
        // reported with the azimuth it reaches at its stored length.
        bool longitudErronea = false;
        if (v.tipo == 2 && v.parametro > 0.0) {
            // The same start radius as getRadioEntrada gives: that of the previous record, or 0
            // when the signs differ.
            double rs = i > 0 ? getElemento(i - 1).radio : 0.0;
            if (rs * v.radio < 0.0)
                rs = 0.0;
            // With A = 100, from a straight to radius 200, the length should be 10000 / 200 = 50.
            const double geometrica = longitudClotoideEntreRadios(v.parametro, rs, v.radio);
            if (std::fabs(geometrica - v.longitud) > 0.001) {
                longitudErronea = true;
                const double cs = rs == 0.0 ? 0.0 : 1.0 / rs;
                const double ce = v.radio == 0.0 ? 0.0 : 1.0 / v.radio;
                const double variacion = ce > cs ? 1.0 : -1.0;
                const double l = v.longitud;
                // Integrates a curvature that changes by 1 / A^2 per metre, rising or falling
                // towards the end radius. With A = 100, starting from a straight towards the
                // right, a stored length of 52 gives 2704 / 20000 = 0.1352 rad, about 8.607 gon.
                const double giro = cs * l + variacion * l * l / (2.0 * v.parametro * v.parametro);
                llegada = normalizaAzimut(v.azimut + giro * angulos::RAD_A_GON_REDONDEADO);
            }
        }
        if (longitudErronea) {
            // the azimuth at the stored length, above
        } else if (v.tipo == 1 && v.radio != 0.0) {
            llegada = normalizaAzimut(v.azimut + v.longitud / v.radio * angulos::RAD_A_GON_REDONDEADO);
        } else if (v.tipo == 2) {
            // The clothoid is handed over as the middle of three records, since its start radius
            // is held by the one before it.
            RegistroGeometria r[3];
            if (i > 0) {
                r[0] = getElemento(i - 1).getRegistro();
            } else {
                r[0] = v.getRegistro();  // a straight of length 0 before the first element
                r[0].tipo = 0;
                r[0].radio = 0.0;
                r[0].parametro = 0.0;
                r[0].longitud = 0.0;
            }
            r[1] = v.getRegistro();
            r[2] = s.getRegistro();
            llegada = puntoEnClotoide(r, 1, v.PK + v.longitud, 0.0).azimut;
        } else {
            llegada = v.azimut;
        }
        // A wrong length is reported even when the azimuths happen to agree.
        if (!longitudErronea && azimutsIguales(llegada, s.azimut, tolerancia))
            continue;
        errTan_t e;
        e.PK = s.PK;
        e.azimutReal = s.azimut;
        e.azimutEje = llegada;
        // diferenciaAngulos works in radians, hence the conversion both ways. Arriving at 399.9
        // where 0.1 is stored gives -0.2, not 399.8.
        e.diferencia = diferenciaAngulos(llegada * angulos::GON_A_RAD_REDONDEADO,
                                         s.azimut * angulos::GON_A_RAD_REDONDEADO) *
                       angulos::RAD_A_GON_REDONDEADO;
        e.X = s.X;
        e.Y = s.Y;
        e.Z = s.Z;
        errores.anade(e);
    }
}
