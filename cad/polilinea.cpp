/*
 * Turns bulges into radii, centres, sweeps, lengths and points, and builds on that a polyline that
 * can be edited, measured, tessellated and stored. The base class holds points and labels; the
 * bulges live here in a parallel array, where entry i shapes the segment leaving vertex i. An edit
 * therefore has to change both arrays at the same index before it ends. Bounds and reference point
 * go through the tessellation, which in turn uses the free functions. Both readers parse into
 * local variables first and replace the figure's contents at the end.
 */
#include "cad/polilinea.h"

#include "cad/geometria_figuras.h"
#include "cad/manejadores.h"
#include "cad/registro.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <ostream>

namespace {

// Step of the tessellation behind the bounds and the reference point.
constexpr double PASO_LIMITES = 15.0;
// At 8 bytes a bulge, one read asks for at most 65536 bytes, whatever count the stream announces.
constexpr size_t CURVATURAS_POR_LECTURA = 8192;

// The product of two points is their dot product, so a difference in z counts as well.
double distancia(const Punto3D& a, const Punto3D& b) { return std::sqrt((b - a) * (b - a)); }

// Angle a stands for the point centre + r (sin a, cos a); the code that turns angles back into
// points relies on this sine-for-x order.
double acimut(const Punto3D& p, const Punto3D& centro) { return calculaAcimut(p.x - centro.x, p.y - centro.y); }

}  // namespace

double calculaRadioCurvatura(const Punto3D& p1, const Punto3D& p2, double b) {
    if (b == 0.0)
        return 0.0;
    // Half the chord over the sine of half the subtended angle, which is 2 atan|b|. For a chord of
    // 2 and b = 0.5 the sine is 0.8 and the radius 1.25, returned as -1.25 because b is positive.
    const double r = (distancia(p1, p2) / 2.0) / std::sin(2.0 * std::atan(std::fabs(b)));
    return b < 0.0 ? r : -r;
}

Punto3D calculaCentroCurvatura(const Punto3D& p1, const Punto3D& p2, double b) {
    // Of the two points where the circles of radius |r| about the ends meet,
    // the centre lies left of p1 -> p2 for a short counter-clockwise arc or a
    // long clockwise one, and right otherwise. Its distance from the chord's
    // midpoint is (c/2)(1 - b^2)/(2b), signed so that positive is left; this
    // form also gives the midpoint itself for a half circle, where the two
    // circles only touch and rounding could make them miss.
    const Punto3D medio = (p1 + p2) * 0.5;
    const double dx = p2.x - p1.x, dy = p2.y - p1.y;
    const double planta = std::sqrt(dx * dx + dy * dy);
    // Ends one above the other have no left side in plan, and the unit vector below would divide
    // by zero.
    if (b == 0.0 || planta == 0.0)
        return medio;
    const double cuerda = distancia(p1, p2);
    // From (0,0) to (2,0) with b = 0.5 this is 1 * 0.75 / 1 = 0.75, so the centre is (1, 0.75).
    // With b = 2, a long arc, it is 1 * (-3) / 4 = -0.75 and the centre moves to the right of the
    // chord.
    const double desplazamiento = (cuerda / 2.0) * (1.0 - b * b) / (2.0 * b);
    const Punto3D izquierda(-dy / planta, dx / planta, 0.0);
    return medio + izquierda * desplazamiento;
}

double calculaAnguloBarrido(const Punto3D& p1, const Punto3D& p2, const Punto3D& centro) {
    double a = acimut(p2, centro) - acimut(p1, centro);
    // Going from 270 to 90 degrees gives -180, which becomes 180. Equal azimuths give 0, not a
    // full turn.
    if (a < 0.0)
        a += angulos::DOS_PI_EXACTO;
    return a;
}

// Radius times sweep for an arc. From (0,0) to (2,0) with b = 1 the centre is (1,0), the clockwise
// sweep from p2 at 90 degrees to p1 at 270 is pi, and so is the length.
double calculaLongitudTramo(const Punto3D& p1, const Punto3D& p2, double b) {
    if (b == 0.0)
        return distancia(p1, p2);
    const Punto3D c = calculaCentroCurvatura(p1, p2, b);
    // A counter-clockwise arc (b > 0) is the clockwise sweep from p2 to p1.
    const double barrido = b > 0.0 ? calculaAnguloBarrido(p2, p1, c) : calculaAnguloBarrido(p1, p2, c);
    return distancia(p1, c) * barrido;
}

Punto3D calculaPuntoMedioTramo(const Punto3D& p1, const Punto3D& p2, double b) {
    const Punto3D c = calculaCentroCurvatura(p1, p2, b);
    const double r = std::fabs(calculaRadioCurvatura(p1, p2, b));
    const double a1 = acimut(p1, c);
    double a2 = acimut(p2, c);
    // The mean of the two azimuths lies on the arc only if they run in the direction of travel
    // without a jump at north. With b = -1 from (0,0) to (2,0) they are 270 and 90; the second
    // becomes 450, the mean 360, and the point (1, 1). Without the turn added, the mean of 180
    // would give (1, -1), on the opposite side.
    if (b > 0.0 && a2 > a1)
        a2 -= angulos::DOS_PI_EXACTO;
    else if (b < 0.0 && a1 > a2)
        a2 += angulos::DOS_PI_EXACTO;
    const double medio = (a1 + a2) / 2.0;
    return {c.x + r * std::sin(medio), c.y + r * std::cos(medio), 0.0};
}

void discretizaArco(const Punto3D& inicio, const Punto3D& fin, const Punto3D& centro, int sentido, double paso,
                    std::vector<Punto3D>& puntos) {
    double a0 = acimut(inicio, centro);
    double a1 = acimut(fin, centro);
    double s = angulos::PI_EXACTO * paso / 180.0;
    // Counter-clockwise travel means falling azimuth, so the step is negative and the end must not
    // lie above the start. The other branch does the reverse and lowers the start by a turn, so
    // that azimuths rise to the end.
    if (sentido >= 0) {
        s = -s;
        if (a1 > a0)
            a1 -= angulos::DOS_PI_EXACTO;
    } else if (a0 > a1) {
        a0 -= angulos::DOS_PI_EXACTO;
    }
    // The two ends are stored as given, with their own z and without rounding; the points computed
    // in between have z = 0.
    puntos.push_back(inicio);
    // A step that is not positive, or a centre that is not a number, gives
    // no count of points to trust.
    const double cuenta = std::fabs(a1 - a0) / std::fabs(s);
    // The count is tested before the cast because converting an infinite or NaN value to an
    // integer is undefined. It is cut down, not rounded: 100 degrees at a step of 15 gives 6.67
    // and so k = 6.
    const long k = paso > 0.0 && std::isfinite(cuenta) ? static_cast<long>(cuenta) : 0;
    const double r = distancia(inicio, centro);
    // Starts at j = 0, so the first computed point is the start again, at z = 0. With k = 6 the
    // call appends eight points, both ends included.
    for (long j = 0; j < k; ++j) {
        const double a = a0 + static_cast<double>(j) * s;
        puntos.push_back({centro.x + r * std::sin(a), centro.y + r * std::cos(a), 0.0});
    }
    puntos.push_back(fin);
}

void discretizaTramo(const Punto3D& p1, const Punto3D& p2, double b, double paso, std::vector<Punto3D>& puntos) {
    if (b == 0.0) {
        puntos.push_back(p1);
        puntos.push_back(p2);
        return;
    }
    discretizaArco(p1, p2, calculaCentroCurvatura(p1, p2, b), b > 0.0 ? 1 : -1, paso, puntos);
}

namespace cad {

Polilinea::Polilinea(int capacidad) : Puntos(TIPO_POLILINEA, capacidad) {
    // A negative capacity cast to size_t would become a huge request, hence the floor of 0.
    curvaturas_.escritura().reserve(static_cast<size_t>(std::max(capacidad, 0)));
    creaManejadores();
}

Polilinea::Polilinea(const Polilinea& otra)
    : Puntos(otra), curvaturas_(otra.curvaturas_), cerrada_(otra.cerrada_), grosor_(otra.grosor_) {
    // Handlers are built with a pointer to their own figure, so a copy makes new ones.
    creaManejadores();
}

Polilinea& Polilinea::operator=(const Polilinea& otra) {
    if (this == &otra)
        return *this;
    Puntos::operator=(otra);
    curvaturas_ = otra.curvaturas_;
    cerrada_ = otra.cerrada_;
    grosor_ = otra.grosor_;
    return *this;
}

void Polilinea::creaManejadores() {
    cambiaManejadores(new ReferenciaPolilinea(this), new ModificaPolilinea(this), new SeleccionaPolilinea(this));
}

Figura* Polilinea::clona() const { return new Polilinea(*this); }

void Polilinea::setCerrada(bool cerrada) {
    cerrada_ = cerrada;
    notifica();
}

void Polilinea::setGrosor(float grosor) {
    grosor_ = grosor;
    notifica();
}

// A closed polyline with a single vertex has one segment, from that vertex to itself; getTramo
// gives the same result through its modulo.
int Polilinea::getNumTramos() const {
    const int n = getNumPuntos();
    if (n == 0)
        return 0;
    return cerrada_ ? n : n - 1;
}

// Looks at the bulges themselves and not at FIGURA_CURVADA, which setVertice and setTramo raise
// but do not lower when a bulge returns to 0.
bool Polilinea::tieneCurvas() const {
    const std::vector<double>& b = curvaturas_.lectura();
    return std::any_of(b.begin(), b.end(), [](double c) { return c != 0.0; });
}

void Polilinea::getVertice(int i, Punto3D& punto, double& curvatura) const {
    punto = getPunto(i);
    curvatura = getCurvatura(i);
}

void Polilinea::getTramo(int i, Punto3D& inicio, Punto3D& fin, double& curvatura) const {
    inicio = getPunto(i);
    // The modulo makes the last segment of a closed polyline end at vertex 0. It needs at least
    // one vertex, since with none it would divide by zero.
    fin = getPunto((i + 1) % getNumPuntos());
    curvatura = getCurvatura(i);
}

void Polilinea::setVertice(int i, const Punto3D& punto, double curvatura) {
    puntosEscribibles()[static_cast<size_t>(i)] = punto;
    curvaturas_.escritura()[static_cast<size_t>(i)] = curvatura;
    if (curvatura != 0.0)
        setFlags(getFlags() | FIGURA_CURVADA);
    notifica();
}

void Polilinea::setTramo(int i, const Punto3D& inicio, const Punto3D& fin, double curvatura) {
    std::vector<Punto3D>& v = puntosEscribibles();
    v[static_cast<size_t>(i)] = inicio;
    // Moving the end also moves the start of the following segment. The bulge stored at that
    // vertex is left alone, because it belongs to the following segment.
    v[static_cast<size_t>((i + 1) % static_cast<int>(v.size()))] = fin;
    curvaturas_.escritura()[static_cast<size_t>(i)] = curvatura;
    if (curvatura != 0.0)
        setFlags(getFlags() | FIGURA_CURVADA);
    notifica();
}

void Polilinea::anadeVertice(const Punto3D& punto, double curvatura, const char* etiqueta) {
    insertaVertice(getNumPuntos(), punto, curvatura, etiqueta);
}

// An index equal to the number of points appends, which is how anadeVertice uses it. Larger or
// negative indices are not allowed.
void Polilinea::insertaVertice(int i, const Punto3D& punto, double curvatura, const char* etiqueta) {
    std::vector<double>& b = curvaturas_.escritura();
    b.insert(b.begin() + i, curvatura);
    // A null label is stored as empty text and leaves the labels-present flag as it was, while an
    // empty string that is passed in still sets it.
    insertaPuntoEn(i, punto, etiqueta != nullptr ? std::string(etiqueta) : std::string());
    if (etiqueta != nullptr)
        setEtiquetas(true);
    notifica();
}

void Polilinea::insertaPunto(const Punto3D& p) { anadeVertice(p, 0.0, nullptr); }

// An empty list returns before any change, so it causes no notification.
void Polilinea::anadeVertices(const std::vector<Punto3D>& puntos) {
    if (puntos.empty())
        return;
    std::vector<double>& b = curvaturas_.escritura();
    b.insert(b.end(), puntos.size(), 0.0);
    anadePuntosSinEtiqueta(puntos.data(), puntos.size());
    notifica();
}

void Polilinea::anadeVertices(std::vector<Punto3D>&& puntos) {
    if (puntos.empty())
        return;
    std::vector<double>& b = curvaturas_.escritura();
    // The size is read before the points are moved away; after the move it could no longer be
    // relied on.
    b.insert(b.end(), puntos.size(), 0.0);
    anadePuntosSinEtiqueta(std::move(puntos));
    notifica();
}

void Polilinea::insertaPolilinea(int i, const Polilinea& otra) {
    if (&otra == this) {
        // Copied first, so that a polyline can be inserted into itself.
        const Polilinea copia(otra);
        insertaPolilinea(i, copia);
        return;
    }
    const std::vector<double>& curvaturas = otra.curvaturas_.lectura();
    std::vector<double>& b = curvaturas_.escritura();
    b.insert(b.begin() + i, curvaturas.begin(), curvaturas.end());
    insertaPuntosEn(i, otra.puntos(), otra.etiquetas());
    if (otra.hayEtiquetas())
        setEtiquetas(true);
    notifica();
}

void Polilinea::quitaRango(int i, int n) {
    std::vector<double>& b = curvaturas_.escritura();
    // The range i to i + n must lie inside the array. The bulges go first, so both arrays agree
    // again by the time the base call ends.
    b.erase(b.begin() + i, b.begin() + i + n);
    Puntos::quitaRango(i, n);
}

void Polilinea::quitaIndices(const std::vector<int>& indices) {
    quitaEnIndices(curvaturas_.escritura(), indices);
    Puntos::quitaIndices(indices);
}

void Polilinea::reponeVertices(const std::vector<int>& indices, const std::vector<Punto3D>& puntos,
                               const std::vector<double>& curvaturas, const std::vector<std::string>& etiquetas) {
    if (indices.empty())
        return;
    reponeEnIndices(curvaturas_.escritura(), indices, curvaturas);
    reponeEnIndices(puntosEscribibles(), indices, puntos);
    const bool conTexto = std::any_of(etiquetas.begin(), etiquetas.end(),
                                      [](const std::string& e) { return !e.empty(); });
    // Empty labels put back into a set without labels leave it without any.
    if (!sinEtiquetas() || conTexto) {
        // Needs this-> because the parameter hides the method. If 2 vertices go back into 5, the
        // points already number 7 here, so the labels are first sized to 7 - 2 = 5 and then grow
        // to 7 like the other arrays.
        std::vector<std::string>& e = this->etiquetas();
        // Made for the points as they were before this call grew them.
        e.resize(static_cast<size_t>(getNumPuntos()) - indices.size());
        reponeEnIndices(e, indices, etiquetas);
    }
    if (conTexto)
        setEtiquetas(true);
    notifica();
}

size_t Polilinea::getMemoriaPropia(const Puntos& otra) const {
    size_t total = Puntos::getMemoriaPropia(otra);
    const auto* o = dynamic_cast<const Polilinea*>(&otra);
    // Counts the bulges as this figure's own unless the other one is a polyline sharing the same
    // array, so shared storage is not added twice.
    if (o == nullptr || !curvaturas_.comparteCon(o->curvaturas_))
        total += memoriaDe(curvaturas_.lectura());
    return total;
}

void Polilinea::quitaVertice(int i) {
    std::vector<double>& b = curvaturas_.escritura();
    b.erase(b.begin() + i);
    Puntos::quitaVertice(i);
}

void Polilinea::borraVertice(int i) { borraPunto(i); }

void Polilinea::borraPuntos() {
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<double>().swap(curvaturas_.escritura());
    Puntos::borraPuntos();
}

void Polilinea::insertaVerticeCercano(const Punto3D& p) {
    const int n = getNumPuntos();
    if (n == 0) {
        anadeVertice(p);
        return;
    }
    auto cuadrado = [](const Punto3D& a, const Punto3D& b) { return (b - a) * (b - a); };
    const int tramos = getNumTramos();
    double total = 0.0;
    for (int i = 0; i < tramos; ++i)
        total += cuadrado(getPunto(i), getPunto((i + 1) % n));
    double mejorCoste = DBL_MAX;
    int mejor = 0;
    for (int i = 0; i < tramos; ++i) {
        const Punto3D& a = getPunto(i);
        const Punto3D& b = getPunto((i + 1) % n);
        // Replaces the squared chord a-b in the total by the two through p. For an open line from
        // (0,0) to (10,0) and p = (12,0) this is 100 - 100 + 144 + 4 = 148, against 4 + 100 = 104
        // for adding p after the last vertex, so p is appended.
        const double coste = total - cuadrado(a, b) + cuadrado(a, p) + cuadrado(p, b);
        if (coste < mejorCoste) {
            mejorCoste = coste;
            mejor = i;
        }
    }
    if (!cerrada_) {
        // An end of an open line gains a chord and loses none. With a single vertex there are no
        // segments, mejorCoste is still DBL_MAX, and the point goes in here at 0.
        if (cuadrado(getPunto(0), p) + total < mejorCoste) {
            insertaVertice(0, p);
            return;
        }
        if (cuadrado(getPunto(n - 1), p) + total < mejorCoste) {
            anadeVertice(p);
            return;
        }
    }
    // For the closing segment of a closed polyline, mejor is n - 1 and the index wraps to 0, which
    // still places p between the last vertex and the first.
    insertaVertice((mejor + 1) % n, p);
}

void Polilinea::invierteSentido() {
    const int n = getNumPuntos();
    if (n == 0)
        return;
    std::vector<Punto3D>& v = puntosEscribibles();
    std::reverse(v.begin(), v.end());
    if (!sinEtiquetas())
        std::reverse(etiquetas().begin(), etiquetas().end());
    // The new segment j runs the old segment (n - 2 - j) mod n backwards.
    std::vector<double>& curvaturas = curvaturas_.escritura();
    std::reverse(curvaturas.begin(), curvaturas.end());
    // Four bulges b0 b1 b2 b3 become b3 b2 b1 b0 after the reversal and b2 b1 b0 b3 after this
    // step, so the closing segment stays last. Reversing alone would attach each bulge to the
    // wrong segment.
    std::rotate(curvaturas.begin(), curvaturas.begin() + 1, curvaturas.end());
    // The same arc travelled backwards turns the other way, so its bulge changes sign.
    for (double& b : curvaturas)
        b = -b;
    // The 100 is an initial number of buckets, not of elements.
    std::unordered_set<int> vertices(100);
    for (int i : getSeleccion())
        vertices.insert(n - 1 - i);
    getSeleccion().swap(vertices);
    std::unordered_set<int> tramos(100);
    // For the closing segment k = n - 1 the difference is -1, and in C++ its remainder is not
    // positive; adding n and reducing again gives n - 1.
    for (int k : tramosSeleccionados_)
        tramos.insert(((n - 2 - k) % n + n) % n);
    tramosSeleccionados_.swap(tramos);
    notifica();
}

double Polilinea::calculaLongitud() const {
    double total = 0.0;
    for (int i = 0; i < getNumTramos(); ++i) {
        Punto3D a, b;
        double curvatura;
        getTramo(i, a, b, curvatura);
        total += calculaLongitudTramo(a, b, curvatura);
    }
    return total;
}

void Polilinea::discretiza(double paso, std::vector<Punto3D>& puntos, std::vector<Punto3D>& medios) const {
    const int n = getNumPuntos();
    for (int i = 0; i < n; ++i) {
        // No segment leaves the last vertex of an open polyline, so it adds its point but no
        // midpoint. This keeps one midpoint per segment, in segment order.
        if (!cerrada_ && i == n - 1) {
            puntos.push_back(getPunto(i));
            break;
        }
        Punto3D a, b;
        double curvatura;
        getTramo(i, a, b, curvatura);
        if (curvatura != 0.0) {
            // An arc appends its end too, and the next vertex appends that point again, so callers
            // must expect repeated points.
            discretizaTramo(a, b, curvatura, paso, puntos);
            medios.push_back(calculaPuntoMedioTramo(a, b, curvatura));
        } else {
            puntos.push_back(a);
            medios.push_back((a + b) * 0.5);
        }
    }
}

void Polilinea::calculaLimites(Punto3D& min, Punto3D& max) const {
    // Without arcs the vertices alone fix the box. An arc can reach beyond its ends: from (0,0) to
    // (2,0) with b = 1 it goes down to y = -1, so its tessellated points are needed.
    if (!tieneCurvas()) {
        Puntos::calculaLimites(min, max);
        return;
    }
    std::vector<Punto3D> puntos, medios;
    discretiza(PASO_LIMITES, puntos, medios);
    if (puntos.empty())
        return;
    cajaDePuntos(puntos.data(), puntos.size(), min, max);
}

Punto3D Polilinea::getPuntoReferencia() const {
    std::vector<Punto3D> puntos, medios;
    discretiza(PASO_LIMITES, puntos, medios);
    if (puntos.empty())
        return Punto3D();
    Punto3D suma;
    // The average runs over tessellated points, so an arc weighs more than a straight segment,
    // which adds only its start.
    for (const Punto3D& p : puntos)
        suma += p;
    return suma / static_cast<double>(puntos.size());
}

bool Polilinea::calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const {
    if (getNumPuntos() == 0 || getNumTramos() == 0)
        return false;
    // An inside-out box, so that the first point added sets both corners.
    min = Punto3D(DBL_MAX, DBL_MAX, DBL_MAX);
    max = Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    auto dentro = [&](const Punto3D& p) {
        return p.x >= wmin.x && p.x <= wmax.x && p.y >= wmin.y && p.y <= wmax.y && p.z >= wmin.z && p.z <= wmax.z;
    };
    auto amplia = [&](const Punto3D& p) {
        min = minimo(min, p);
        max = maximo(max, p);
    };
    for (int i = 0; i < getNumTramos(); ++i) {
        Punto3D a, b;
        double curvatura;
        getTramo(i, a, b, curvatura);
        const bool aDentro = dentro(a), bDentro = dentro(b);
        if (aDentro)
            amplia(a);
        if (bDentro)
            amplia(b);
        // The window is convex: with both ends inside, the straight line between them crosses no
        // side.
        if (aDentro && bDentro)
            continue;
        Punto3D corte;
        if (cortaSegmentoX(wmin.x, a, b, corte))
            amplia(corte);
        if (cortaSegmentoX(wmax.x, a, b, corte))
            amplia(corte);
        if (cortaSegmentoY(wmin.y, a, b, corte))
            amplia(corte);
        if (cortaSegmentoY(wmax.y, a, b, corte))
            amplia(corte);
    }
    return true;
}

void Polilinea::desmarca(uint32_t bits) {
    // Selected segments are part of the figure's selection, so unselecting the figure drops them
    // too.
    if (bits & FIGURA_SELECCIONADA)
        tramosSeleccionados_.clear();
    Puntos::desmarca(bits);
}

void Polilinea::intercambia(Figura& otra) {
    // Must come before the cast, since static_cast does not check the class itself.
    compruebaMismaClase(otra);
    Polilinea& o = static_cast<Polilinea&>(otra);
    // Both figures stay inside an update lock until every member has been exchanged, so neither
    // notifies with half of its data swapped.
    iniciaCambios();
    o.iniciaCambios();
    curvaturas_.intercambia(o.curvaturas_);
    std::swap(cerrada_, o.cerrada_);
    std::swap(grosor_, o.grosor_);
    tramosSeleccionados_.swap(o.tramosSeleccionados_);
    Puntos::intercambia(o);
    terminaCambios();
    o.terminaCambios();
}

// --- Records ---

size_t Polilinea::getTamanoDatos() const { return Puntos::getTamanoDatos() + 8 * curvaturas_.lectura().size() + 5; }

// The order must match leeDatos and the sizes getTamanoDatos: 4 bytes of width, 8 per bulge and 1
// for the closed flag, so ten vertices add 85 bytes to the base part. The bulge count is not
// written; the reader takes it from the points.
void Polilinea::guardaDatos(EscritorBytes& escritor) const {
    Puntos::guardaDatos(escritor);
    escritor.f32(grosor_);
    for (double b : curvaturas_.lectura())
        escritor.f64(b);
    escritor.u8(cerrada_ ? 1 : 0);
}

bool Polilinea::leeDatos(LectorBytes& lector) {
    DatosBase base;
    CuerpoPuntos cuerpo;
    float grosor = 0.0f;
    uint8_t cerrada = 0;
    if (!leeDatosBase(lector, base) || !leeCuerpo(lector, cuerpo) || !lector.f32(grosor))
        return false;
    // The point count was checked against the data, so this stays bounded.
    std::vector<double> curvaturas(cuerpo.puntos.size());
    for (double& b : curvaturas) {
        if (!lector.f64(b))
            return false;
    }
    if (!lector.u8(cerrada))
        return false;
    // Nothing in the figure changes before this point, so data that ends too early returns false
    // and leaves the polyline as it was.
    aplicaDatosBase(base);
    aplicaCuerpo(cuerpo);
    grosor_ = grosor;
    curvaturas_ = VectorCompartido<double>(std::move(curvaturas));
    cerrada_ = cerrada != 0;
    notifica();
    return true;
}

// Differs from guardaDatos in writing a bulge count before the bulges, which lee needs to know how
// many to read.
void Polilinea::guarda(std::ostream& flujo) const {
    guardaCuerpoFlujo(flujo);
    std::vector<uint8_t> cuenta;
    EscritorBytes(cuenta).u32(static_cast<uint32_t>(curvaturas_.lectura().size()));
    escribeBytesFlujo(flujo, cuenta);
    std::vector<uint8_t> curvaturas;
    EscritorBytes escritor(curvaturas);
    for (double b : curvaturas_.lectura())
        escritor.f64(b);
    // The exception is a string literal, so it is caught as const char* and not as std::exception.
    if (!escribeBytesFlujo(flujo, curvaturas))
        throw "Error al guardar la polilinea";
    std::vector<uint8_t> cerrada(1, cerrada_ ? 1 : 0);
    escribeBytesFlujo(flujo, cerrada);
}

void Polilinea::lee(std::istream& flujo) {
    CuerpoPuntos cuerpo;
    leeCuerpoFlujo(flujo, cuerpo);
    std::vector<uint8_t> bytes;
    leeCuerpoRegistro(flujo, bytes, 4);
    uint32_t m = 0;
    LectorBytes(bytes.data(), bytes.size()).u32(m);
    std::vector<double> curvaturas;
    // The array grows with the pieces read instead of being sized from the announced count: 10000
    // bulges take one read of 8192 and one of 1808.
    for (size_t hechos = 0; hechos < m;) {
        const size_t trozo = std::min<size_t>(m - hechos, CURVATURAS_POR_LECTURA);
        leeCuerpoRegistro(flujo, bytes, 8 * trozo);
        LectorBytes lector(bytes.data(), bytes.size());
        for (size_t i = 0; i < trozo; ++i) {
            double b = 0.0;
            lector.f64(b);
            curvaturas.push_back(b);
        }
        hechos += trozo;
    }
    // The closed flag waits in this buffer until it is applied below, so the buffer must not be
    // reused in between.
    leeCuerpoRegistro(flujo, bytes, 1);
    // Every other operation expects one bulge per point.
    curvaturas.resize(cuerpo.puntos.size(), 0.0);
    // From here on the figure changes; an exception from an earlier read leaves its old contents
    // in place.
    setEtiquetas(cuerpo.hayEtiquetas);
    aplicaCuerpo(cuerpo);
    curvaturas_ = VectorCompartido<double>(std::move(curvaturas));
    cerrada_ = bytes[0] != 0;
    notifica();
}

// The base is built from a plain polyline, so the type is set once that is done.
Poligono::Poligono(const Polilinea& polilinea) : Polilinea(polilinea) { setTipo(TIPO_POLIGONO); }

// Without this override a cloned polygon would come back as a plain Polilinea.
Figura* Poligono::clona() const { return new Poligono(*this); }

}  // namespace cad
