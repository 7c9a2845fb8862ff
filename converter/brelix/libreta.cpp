/*
 * Projects surveyed points onto an axis and writes them as cross sections of offsets and
 * elevations. Each element of the axis is tried with the routine for its kind, and the projection
 * with the smallest offset wins. The station of a point comes from its description; the projection
 * supplies only the offset. Sorting then brings the points of one station together, as the writer
 * needs them. Azimuths are in gon clockwise from +Y, and offsets are negative to the left of the
 * axis.
 */
#include "converter/brelix/libreta.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/transversales.h"
#include "converter/brelix/utilidades.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"
#include "roadlib/clotoide.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

// The same number serves as a distance for feet and stations, as gon for sweeps and as a plain
// ratio for the chord test.
constexpr double TOLERANCIA = 0.001;
// pi/200 rounded, as the field-book conversion has always taken it.
constexpr double GON_A_RAD = angulos::GON_A_RAD_REDONDEADO;

Punto3D punto(const eje_t& v) { return {v.X, v.Y, 0.0}; }

double distanciaPlana(const Punto3D& a, const Punto3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

Punto3D enDireccion(const Punto3D& p, double distancia, double azimut) {
    return {p.x + distancia * std::sin(azimut * GON_A_RAD), p.y + distancia * std::cos(azimut * GON_A_RAD), 0.0};
}

// The offset's sign by the side: negative when the point is nearer to the
// foot moved by the offset to the left of the azimuth than to the right.
double conSigno(const Punto3D& p, const Punto3D& pie, double distancia, double azimut) {
    // With azimuth 0 and the foot at the origin, a point at (-3, 0) coincides with the left
    // candidate and is 6 away from the right one, so the offset is -3.
    const Punto3D izquierda = enDireccion(pie, distancia, azimut - 100.0);
    const Punto3D derecha = enDireccion(pie, distancia, azimut + 100.0);
    return distanciaPlana(p, izquierda) < distanciaPlana(p, derecha) ? -distancia : distancia;
}

RegistroGeometria registro(const eje_t& v) {
    RegistroGeometria r;
    r.tipo = v.tipo;
    r.PK = v.PK;
    r.X = v.X;
    r.Y = v.Y;
    r.Z = v.Z;
    r.azimut = v.azimut;
    r.radio = v.radio;
    r.parametro = v.parametro;
    r.longitud = v.longitud;
    return r;
}

// The station a description carries: the second of its parts split at '_'
// (empty parts do not count). False when it has fewer than two parts.
bool pkDeDescripcion(const std::string& descripcion, double& pk) {
    // "12_1250.5_B" gives station 1250.5. A second part that holds no number gives 0 and still
    // counts as a station.
    size_t pos = 0;
    std::string_view parte;
    for (int k = 0; k < 2; ++k) {
        if (!lectura::siguienteToken(descripcion, pos, "_", parte))
            return false;
    }
    pk = lectura::numeroOCero(std::string(parte).c_str());
    return true;
}

}  // namespace

double arcoCoseno(double x) {
    // Rounding can push a cosine slightly past 1. The two limits absorb that and keep the divisor
    // below from being zero or the root of a negative number.
    if (x >= 1.0)
        return 0.0;
    if (x <= -1.0)
        return angulos::PI_EXACTO;
    return angulos::PI_EXACTO / 2.0 - std::atan(x / std::sqrt(1.0 - x * x));
}

int proyectaRecta(const Punto3D& p, const eje_t* vertices, int i, eje_t& resultado, double& desplazamiento,
                  double tolerancia) {
    const eje_t& va = vertices[i];
    const eje_t& vb = vertices[i + 1];
    const Punto3D a = punto(va), b = punto(vb);
    resultado = va;
    resultado.radio = 0.0;
    const Punto3D pie = piePerpendicular(a, b, p);
    const double af = distanciaPlana(a, pie);
    // The foot lies between the ends when its two distances add up to the element's length; past
    // either end the sum is larger. The caller must make sure that vertex i + 1 exists, as it is
    // not tested here.
    if (af + distanciaPlana(pie, b) > distanciaPlana(a, b) + tolerancia)
        return 0;
    desplazamiento = conSigno(p, pie, distanciaPlana(p, pie), va.azimut);
    resultado.PK = va.PK + af;
    resultado.X = pie.x;
    resultado.Y = pie.y;
    return resultado.PK >= va.PK - tolerancia && resultado.PK <= vb.PK + tolerancia ? 1 : 0;
}

int proyectaCurva(const Punto3D& p, const eje_t* vertices, int n, int i, eje_t& resultado, double& desplazamiento,
                  double tolerancia) {
    if (i < 0 || i + 1 >= n)
        return 0;
    const eje_t& va = vertices[i];
    const eje_t& vb = vertices[i + 1];
    const double R = va.radio;
    const double c = std::hypot(vb.X - va.X, vb.Y - va.Y);
    if (c == 0.0 || R == 0.0 || std::fabs(R) < 0.001)
        return 0;
    // The chord's angle counter-clockwise from +X, and the centre on the
    // side the curve turns to.
    double alfa = arcoCoseno((vb.X - va.X) / c);
    if (vb.Y < va.Y)
        alfa = -alfa;
    double k = (c / 2.0) / std::fabs(R);
    // The chord of a half circle equals the diameter, and rounding may leave it slightly longer; a
    // ratio this close to 1 is taken as 1 so that the arc is not lost. A clearly longer chord fits
    // no circle of this radius.
    if (std::fabs(k - 1.0) < tolerancia)
        k = 1.0;
    else if (std::fabs(k + 1.0) < tolerancia)
        k = -1.0;
    if (std::fabs(k) > 1.0)
        return 0;
    const int s = calculaSigno(R);
    // From (0, 0) to (100, 100) with radius 100, the chord's angle and the arccosine are both 45
    // degrees, so theta is 0 and the centre is (100, 0), on the right. Radius -100 puts it at (0,
    // 100), on the left.
    const double theta = alfa - s * arcoCoseno(k);
    const Punto3D centro{va.X + std::fabs(R) * std::cos(theta), va.Y + std::fabs(R) * std::sin(theta), 0.0};
    const double rho = distanciaPlana(p, centro);
    // Being inside the circle means right of the axis on a right-hand curve and left on a
    // left-hand one, hence the change of sign. A point 95 from the centre gets 5 with radius 100
    // and -5 with radius -100.
    desplazamiento = std::fabs(R) - rho;
    if (R < 0.0)
        desplazamiento = -desplazamiento;
    const double aP = calculaAzimut(centro, p);
    resultado = va;
    resultado.radio = s * rho;
    resultado.azimut = normalizaAzimut(aP + s * 100.0);
    // Folding the angle to 200 gon at most loses its direction: points equally far before and
    // after the start get the same station. The sweep test at the end tells them apart.
    double delta = normalizaAzimut(calculaAzimut(centro, punto(va)) - aP);
    if (delta > 200.0)
        delta = 400.0 - delta;
    resultado.PK = va.PK + std::fabs(R) * delta * GON_A_RAD;
    resultado.X = centro.x + rho * std::sin(aP * GON_A_RAD);
    resultado.Y = centro.y + rho * std::cos(aP * GON_A_RAD);
    if (resultado.PK < va.PK - tolerancia || resultado.PK > vb.PK + tolerancia)
        return 0;
    // The arc runs from a1 to a2 one way or the other: the way whose length
    // is nearer to the element's.
    const double a1 = calculaAzimut(centro, punto(va));
    const double a2 = calculaAzimut(centro, punto(vb));
    const double horario = normalizaAzimut(a2 - a1);
    const double antihorario = 400.0 - horario;
    const double largo = vb.PK - va.PK;
    const bool porHorario = std::fabs(std::fabs(R) * horario * GON_A_RAD - largo) <=
                            std::fabs(std::fabs(R) * antihorario * GON_A_RAD - largo);
    const double barrido = porHorario ? horario : antihorario;
    // With radius 100, a1 = 300, a2 = 0 and length 157.08, the clockwise sweep of 100 gon fits. A
    // point at azimuth 350 is 50 from the start and is accepted; one at 250 is 350 from it and is
    // refused. A value just under 400 is the start itself, missed by rounding.
    const double desdeInicio = porHorario ? normalizaAzimut(aP - a1) : normalizaAzimut(a1 - aP);
    return desdeInicio <= barrido + tolerancia || desdeInicio >= 400.0 - tolerancia ? 1 : 0;
}

int proyectaClotoideEje(const Punto3D& p, const eje_t* vertices, int n, int i, eje_t& resultado, double& desplazamiento,
                        double tolerancia) {
    if (i < 0 || i + 1 >= n)
        return 0;
    // The clothoid reads its own record, the next one and the previous one.
    RegistroGeometria registros[3];
    // k is the element's place in this small table: 1 behind a previous record, 0 for the first
    // element, which has none.
    int k = 0, cuantos = 0;
    if (i > 0) {
        registros[cuantos++] = registro(vertices[i - 1]);
        k = 1;
    }
    registros[cuantos++] = registro(vertices[i]);
    registros[cuantos++] = registro(vertices[i + 1]);
    double pk, azimut, radio, d;
    if (!proyectaEnClotoide(p, registros, k, tolerancia, pk, azimut, radio, d))
        return 0;
    resultado = vertices[i];
    resultado.PK = pk;
    resultado.azimut = azimut;
    resultado.radio = radio;
    desplazamiento = d;
    return 1;
}

int proyectaPuntoEje(const Punto3D& p, int n, const eje_t* vertices, eje_t& resultado, double& desplazamiento) {
    if (vertices == nullptr || n < 2)
        return 0;
    double mejor = SIN_DESPLAZAMIENTO;
    bool hay = false;
    for (int i = 0; i + 1 < n; ++i) {
        eje_t r;
        double d = SIN_DESPLAZAMIENTO;
        int proyectado = 0;
        switch (vertices[i].tipo) {
        case 0: proyectado = proyectaRecta(p, vertices, i, r, d, TOLERANCIA); break;
        case 1: proyectado = proyectaCurva(p, vertices, n, i, r, d, TOLERANCIA); break;
        case 2: proyectado = proyectaClotoideEje(p, vertices, n, i, r, d, TOLERANCIA); break;
        default: avisa("Tipo de tramo inválido"); continue;
        }
        // The strict comparison keeps the earlier element on a tie, as for a point over a vertex
        // shared by two elements.
        if (proyectado && std::fabs(d) < std::fabs(mejor)) {
            mejor = d;
            resultado = r;
            hay = true;
        }
    }
    // A point beyond the corner of two straights lies on neither: it takes
    // the corner when it is nearer to it than to the vertices either side.
    for (int j = 0; j + 2 < n; ++j) {
        if (vertices[j].tipo != 0 || vertices[j + 1].tipo != 0)
            continue;
        // With vertices (0, 0), (0, 100) and (100, 100), the point (-3, 104) has its foot past the
        // end of the first straight and before the start of the second. It is 5 from the corner,
        // and the second straight's azimuth of 100 puts it on the left: -5.
        const Punto3D esquina = punto(vertices[j + 1]);
        const double d = distanciaPlana(p, esquina);
        if (d < distanciaPlana(p, punto(vertices[j])) && d < distanciaPlana(p, punto(vertices[j + 2])) &&
            d < std::fabs(mejor)) {
            mejor = conSigno(p, esquina, d, vertices[j + 1].azimut);
            resultado = vertices[j + 1];
            hay = true;
        }
    }
    if (!hay)
        return 0;
    desplazamiento = mejor;
    const double fin = vertices[n - 1].PK + vertices[n - 1].longitud + TOLERANCIA;
    return resultado.PK >= vertices[0].PK && resultado.PK <= fin ? 1 : 0;
}

void ordenaPuntosTer(Vector<ptransver_t>& puntos) {
    const int n = puntos.getNumElementos();
    std::vector<std::pair<int, ptransver_t>> copia;
    copia.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        copia.emplace_back(plataforma::prefijoEntero(puntos[i].codigo.c_str()), puntos[i]);
    // The code's leading integer is compared as a number, so point 9 comes before point 10.
    // Stations must be exactly equal to count as one, and points equal in all three keys keep
    // their order.
    std::stable_sort(copia.begin(), copia.end(), [](const auto& a, const auto& b) {
        if (a.second.pk != b.second.pk)
            return a.second.pk < b.second.pk;
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.desplazamiento < b.second.desplazamiento;
    });
    for (int i = 0; i < n; ++i)
        puntos[i] = std::move(copia[static_cast<size_t>(i)].second);
}

bool leeLibreta(const char* eje, const char* libreta, Vector<ptransver_t>& puntos) {
    Vector<eje_t> vertices;
    Vector<plibreta_t> libro;
    if (!leeEje(eje, vertices) || !leePuntosLibreta(libreta, libro))
        return false;
    const eje_t* tabla = vertices.contiguo();
    if (tabla == nullptr)
        return false;
    const int n = vertices.getNumElementos();
    for (int i = 0; i < libro.getNumElementos(); ++i) {
        const plibreta_t& punto = libro.getElemento(i);
        ptransver_t t;
        if (!pkDeDescripcion(punto.descripcion, t.pk))
            continue;
        eje_t pie;
        double desplazamiento = SIN_DESPLAZAMIENTO;
        if (!proyectaPuntoEje({punto.x, punto.y, 0.0}, n, tabla, pie, desplazamiento) ||
            desplazamiento == SIN_DESPLAZAMIENTO)
            continue;
        t.desplazamiento = desplazamiento;
        t.cota = punto.z;
        t.codigo = punto.descripcion;
        if (puntos.anade(t) < 0)
            return false;
    }
    ordenaPuntosTer(puntos);
    return puntos.getNumElementos() > 0;
}

int escribeTerClip(const ptransver_t* puntos, int n, const char* salida) {
    if (puntos == nullptr || n <= 0)
        return 0;
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return 0;
    escribeLinea(*destino, "*TER\n");
    std::vector<double> pksPuntos;
    pksPuntos.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        pksPuntos.push_back(puntos[i].pk);
    const PuntosPorPK secciones(pksPuntos);
    for (int k = 0; k < secciones.numPKs(); ++k) {
        const double pk = secciones.pk(k);
        // The run from primero to ultimo becomes one section with its count in the heading, so the
        // points of a station must be adjacent in the table, as ordenaPuntosTer leaves them.
        const int primero = secciones.primero(k), ultimo = secciones.ultimo(k);
        const int m = ultimo - primero + 1;
        if (!finitos({pk})) {
            destino->falla();
            break;
        }
        escribeLinea(*destino, "%0.3lf , %d , 0 , 0\n", pk, m);
        for (int i = primero; i <= ultimo && i >= 0; ++i) {
            if (!finitos({puntos[i].desplazamiento, puntos[i].cota})) {
                destino->falla();
                break;
            }
            escribeLinea(*destino, "%8.3lf , %8.3lf\n", puntos[i].desplazamiento, puntos[i].cota);
        }
    }
    return cierraFichero(destino) ? 1 : 0;
}

int libreta2ClipTer(const char* libreta, const char* eje, const char* salida) {
    Vector<ptransver_t> puntos;
    // The paths change places here, as leeLibreta takes the axis first. Both have the same type,
    // so the compiler would not notice a mix-up.
    if (!leeLibreta(eje, libreta, puntos))
        return 0;
    const ptransver_t* tabla = puntos.contiguo();
    return escribeTerClip(tabla, puntos.getNumElementos(), salida);
}

}  // namespace brelix
