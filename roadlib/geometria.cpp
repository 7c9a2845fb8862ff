/*
 * Does plane geometry on points, with azimuths in gon and other angles in radians, plus rounding,
 * file, text and message helpers. The line routines stack up: cociente gives the slope,
 * ecuacionRecta turns a non-finite slope into a false answer for vertical lines, and
 * interseccionRectas branches on it. The side and offset routines go through calculaAzimut, so its
 * 0.001 dead bands reach them. Two things outlive a call: the message hook, set and read through
 * one accessor, and the buffer behind getNombreBase.
 */
#include "roadlib/geometria.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace geo;

namespace {

double distancia2D(const Punto3D& a, const Punto3D& b) { return std::hypot(b.x - a.x, b.y - a.y); }

FuncionMensaje& funcionMensaje() {
    static FuncionMensaje f = nullptr;
    return f;
}

}  // namespace

double calculaAzimut(const Punto3D& a, const Punto3D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (std::fabs(dx) < TOLERANCIA && std::fabs(dy) < TOLERANCIA)
        return 0.0;
    // Within the dead band the direction is exactly east or west, which also keeps a dy near 0 out
    // of the divisor below.
    if (std::fabs(dy) < TOLERANCIA)
        return dx > 0.0 ? 100.0 : 300.0;
    double r = std::atan(dx / dy);
    // atan covers only half a turn, so the quadrant is restored here: dx 1, dy -1 gives -50 gon,
    // and the added half turn makes 150.
    if (dx > TOLERANCIA && dy < TOLERANCIA)
        r += angulos::PI_REDONDEADO;
    // West side, and due north or south: (-1, 1) goes from -50 to 350 and (-1, -1) from 50 to 250.
    // Due north comes to about 400, which normalizaAzimut takes to 0.
    if (dx < TOLERANCIA) {
        if (dy > TOLERANCIA)
            r += angulos::DOS_PI_REDONDEADO;
        if (dy < TOLERANCIA)
            r += angulos::PI_REDONDEADO;
    }
    return normalizaAzimut(r * angulos::RAD_A_GON_REDONDEADO);
}

// Callers must pass an angle at most one turn out of range: -3pi comes back as -pi. Exactly 2pi is
// left as it is.
double normalizaRadianes(double r) {
    if (r > angulos::DOS_PI_REDONDEADO)
        return r - angulos::DOS_PI_REDONDEADO;
    if (r < 0.0)
        return r + angulos::DOS_PI_REDONDEADO;
    return r;
}

double azimutRadianes(const Punto3D& a, const Punto3D& b) {
    return normalizaRadianes(std::atan2(b.x - a.x, b.y - a.y));
}

double diferenciaAngulos(double a, double b) {
    a = normalizaRadianes(a);
    b = normalizaRadianes(b);
    // The pair straddles north: a = 6.2 and b = 0.1 give about -0.18 instead of 6.1.
    if (a > angulos::TRES_PI_MEDIOS_REDONDEADO && b < angulos::PI_REDONDEADO)
        return a - (b + angulos::DOS_PI_REDONDEADO);
    if (b <= angulos::TRES_PI_MEDIOS_REDONDEADO)
        return a - b;
    return (a < angulos::PI_REDONDEADO ? a + angulos::DOS_PI_REDONDEADO : a) - b;
}

double anguloMatematico(const Punto3D& a, const Punto3D& b) {
    // 100 - azimuth moves the zero from north to east and reverses the sense of turning. Azimuth
    // 300 gives -200 gon, or -pi, which one added turn brings to pi.
    return normalizaRadianes((100.0 - calculaAzimut(a, b)) * angulos::GON_A_RAD_REDONDEADO);
}

double anguloEntrePuntos(const Punto3D& a, const Punto3D& b) {
    if (a.x == b.x)
        return a.y >= b.y ? angulos::TRES_PI_MEDIOS_EXACTO : angulos::PI_MEDIOS_EXACTO;
    double r = std::atan2(b.y - a.y, b.x - a.x);
    // Zero is lifted too, so due east answers 2pi and not 0.
    if (r <= 0.0)
        r += angulos::DOS_PI_REDONDEADO;
    return r;
}

Punto3D puntoPolar(const Punto3D& p, double distancia, double azimut) {
    const double r = azimut * angulos::GON_A_RAD_REDONDEADO;
    return {p.x + distancia * std::sin(r), p.y + distancia * std::cos(r), p.z};
}

bool azimutsIguales(double a, double b, double tol) {
    // The wrapped difference of near-equal azimuths lies at either end of the turn: 399.9 and 0.1
    // give 399.8, accepted by the first test when tol is 0.5.
    const double d = normalizaAzimut(a - b);
    return d >= 400.0 - tol || d <= tol;
}

bool azimutsOpuestos(double a, double b, double tol) {
    const double d = normalizaAzimut(a - b);
    return d >= 200.0 - tol && d <= 200.0 + tol;
}

void anulaPunto(Punto3D& p) { p = Punto3D(); }
void sumaPunto(Punto3D& p, const Punto3D& q) { p += q; }
void restaPunto(Punto3D& p, const Punto3D& q) { p -= q; }

bool puntosIguales(const Punto3D& p, const Punto3D& q) {
    return std::fabs(p.x - q.x) < TOLERANCIA && std::fabs(p.y - q.y) < TOLERANCIA;
}

Punto3D puntoMedio(const Punto3D& p, const Punto3D& q) { return (p + q) * 0.5; }

Punto3D interpolaPunto(const Punto3D& p, const Punto3D& q, double t) { return p + (q - p) * t; }

double cociente(double a, double b) {
    if (std::fabs(b) < TOLERANCIA)
        b = calculaSigno(b) * TOLERANCIA;  // always 0: the quotient is not finite
    return a / b;
}

double pendiente(const Punto3D& a, const Punto3D& b) { return cociente(b.y - a.y, b.x - a.x); }

// m and n are written even when the answer is false, and are then unusable.
bool ecuacionRecta(const Punto3D& a, const Punto3D& b, double& m, double& n) {
    m = pendiente(a, b);
    n = a.y - m * a.x;
    return std::isfinite(m);
}

double distanciaARecta(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    // Same limit as in cociente, so the slope does not blow up in this branch. For (0, 0)-(4, 3)
    // and p (0, 5), m is 0.75 and the distance 5 / 1.25 = 4.
    if (std::fabs(a.x - b.x) >= TOLERANCIA) {
        const double m = pendiente(a, b);
        return std::fabs(a.y - m * a.x + m * p.x - p.y) / std::sqrt(m * m + 1.0);
    }
    return std::fabs(p.x - a.x);
}

bool estaEnRectaTol(const Punto3D& a, const Punto3D& b, const Punto3D& p, double tol) {
    if (std::fabs(a.x - b.x) >= tol) {
        double m, n;
        ecuacionRecta(a, b, m, n);
        return std::fabs(m * p.x + n - p.y) < tol;
    }
    return std::fabs(a.x - p.x) < tol;
}

bool estaEnRecta(const Punto3D& a, const Punto3D& b, const Punto3D& p) { return estaEnRectaTol(a, b, p, TOLERANCIA); }

bool estaEntre(double a, double x, double b, double tol) {
    const double menor = a < b ? a : b;
    const double mayor = a < b ? b : a;
    return menor - tol <= x && x <= mayor + tol;
}

void ordenaValores(double& a, double& b) {
    if (b < a)
        intercambiaReales(a, b);
}

bool estaEnSegmentoTol(const Punto3D& a, const Punto3D& b, const Punto3D& p, double tol) {
    return estaEnRectaTol(a, b, p, tol) && estaEntre(a.x, p.x, b.x, tol) && estaEntre(a.y, p.y, b.y, tol);
}

bool estaEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    return estaEnSegmentoTol(a, b, p, TOLERANCIA);
}

double parametroEnSegmento(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const double ab = distancia2D(a, b);
    if (ab == 0.0)
        return 0.0;
    const double ap = distancia2D(a, p);
    if (estaEnSegmento(a, b, p))
        return ap / ab;
    // Outside the segment the nearer end sets the sign, on the premise that p is on the line: for
    // (0, 0)-(10, 0), x = -2 gives -0.2 and x = 12 gives 1.2.
    return ap < distancia2D(b, p) ? -ap / ab : ap / ab;
}

bool interseccionRectas(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte) {
    // Slope-intercept form; a vertical line (no finite slope) is crossed at its X.
    double m1, n1, m2, n2;
    const bool finitaA = ecuacionRecta(a1, a2, m1, n1);
    const bool finitaB = ecuacionRecta(b1, b2, m2, n2);
    if (!finitaA && !finitaB)
        return false;
    if (!finitaA) {
        corte = {a1.x, m2 * a1.x + n2, 0.0};
        return true;
    }
    if (!finitaB) {
        corte = {b1.x, m1 * b1.x + n1, 0.0};
        return true;
    }
    if (std::fabs(m1 - m2) < TOLERANCIA)
        return false;
    const double x = (n2 - n1) / (m1 - m2);
    corte = {x, m2 * x + n2, 0.0};
    return true;
}

bool interseccionSegmentos(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2, Punto3D& corte,
                           bool compruebaA, bool compruebaB) {
    Punto3D p;
    // Shared ends come first, because interseccionRectas refuses parallel lines and two collinear
    // segments joined end to end would otherwise have no crossing.
    if (puntosIguales(a1, b1) || puntosIguales(a1, b2)) {
        p = a1;
    } else if (puntosIguales(a2, b1) || puntosIguales(a2, b2)) {
        p = a2;
    } else if (!interseccionRectas(a1, a2, b1, b2, p)) {
        return false;
    }
    p.z = 0.0;
    if (compruebaA && !estaEnSegmento(a1, a2, p))
        return false;
    if (compruebaB && !estaEnSegmento(b1, b2, p))
        return false;
    corte = p;
    return true;
}

void desplazaSegmento(Punto3D& a, Punto3D& b, double d) {
    // Taken once before a moves, so both ends shift in the same direction.
    const double az = calculaAzimut(a, b) + 100.0 * calculaSigno(d);
    a = puntoPolar(a, std::fabs(d), az);
    b = puntoPolar(b, std::fabs(d), az);
}

void puntosPerpendiculares(const Punto3D& p, double azimut, double d1, double d2, Punto3D& izquierda,
                           Punto3D& derecha) {
    izquierda = puntoPolar(p, d1, azimut - 100.0);
    derecha = puntoPolar(p, d2, azimut + 100.0);
}

int ladoPunto(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    double a1 = calculaAzimut(a, b);
    double a2 = calculaAzimut(a, p);
    // North lies between the two azimuths: 390 and 10 become 190 and 210 after half a turn, and
    // the difference +20 says right.
    if (std::fabs(a2 - a1) > 200.0) {
        a1 = normalizaAzimut(a1 + 200.0);
        a2 = normalizaAzimut(a2 + 200.0);
    }
    return calculaSigno(a2 - a1);
}

Punto3D piePerpendicular(const Punto3D& a, const Punto3D& b, const Punto3D& p) {
    const bool aLejos = distancia2D(p, a) >= distancia2D(p, b);
    // Measured from the farther end, the foot lies towards the nearer one, so the leg below needs
    // no sign. For (0, 0)-(10, 0) and p (8, 3) it is sqrt(73 - 9) = 8, foot (8, 0).
    const Punto3D& f = aLejos ? a : b;
    const Punto3D& n = aLejos ? b : a;
    const double fn = distancia2D(f, n);
    if (fn == 0.0)
        return p;
    const double d = distanciaARecta(a, b, p);
    const double pf = distancia2D(p, f);
    return f + (n - f) * (std::sqrt(std::fabs(pf * pf - d * d)) / fn);
}

int intersecaSegmentosPlano(const Punto3D& a1, const Punto3D& a2, const Punto3D& b1, const Punto3D& b2,
                            Punto3D& resultado) {
    const double ux = a2.x - a1.x, uy = a2.y - a1.y;
    const double vx = b2.x - b1.x, vy = b2.y - b1.y;
    const double denominador = ux * vy - uy * vx;
    // Cross product of the two directions; it is also near 0 for a segment of no length. resultado
    // is left alone here.
    if (std::fabs(denominador) < 1e-7)
        return 2;
    auto lado = [](double ox, double oy, double dx, double dy, const Punto3D& p) {
        return dx * (p.y - oy) - dy * (p.x - ox);
    };
    // A product above 0 puts both ends strictly on one side; a touching end gives 0 and still
    // counts as meeting.
    if (lado(b1.x, b1.y, vx, vy, a1) * lado(b1.x, b1.y, vx, vy, a2) > 0.0)
        return 0;
    if (lado(a1.x, a1.y, ux, uy, b1) * lado(a1.x, a1.y, ux, uy, b2) > 0.0)
        return 0;
    const double t = ((b1.x - a1.x) * vy - (b1.y - a1.y) * vx) / denominador;
    resultado = {a1.x + t * ux, a1.y + t * uy, a1.z + t * (a2.z - a1.z)};
    return 1;
}

double redondea(double v, int decimales) {
    const double escala = std::pow(10.0, decimales);
    return std::floor(v * escala + 0.5) / escala;
}

double calculaSiguienteMultiplo(double origen, double valor, double paso) {
    if (paso == 0.0)
        return valor;
    // Mirrored to positive values with the step reversed: with origin 0, -25 and step 10 give -20.
    if (valor < 0.0)
        return -calculaSiguienteMultiplo(origen, -valor, -paso);
    // With origin 0 and step 10, 25 gives 30 and 30 moves on to 40, while step -10 leaves 30 where
    // it is.
    if (paso > 0.0)
        return valor + paso - std::fmod(valor - origen, paso);
    return valor - std::fmod(valor - origen, -paso);
}

void intercambiaReales(double& a, double& b) {
    const double t = a;
    a = b;
    b = t;
}

void intercambiaEnteros(int& a, int& b) {
    const int t = a;
    a = b;
    b = t;
}

// Rows of a counter-clockwise turn by theta; transforma subtracts origen first, so that point maps
// to (0, 0, 0).
SistemaLocal::SistemaLocal(double theta)
    : fila1{std::cos(theta), -std::sin(theta), 0.0}, fila2{std::sin(theta), std::cos(theta), 0.0} {}

Punto3D SistemaLocal::transforma(const Punto3D& p) const {
    const Punto3D d = p - origen;
    return {fila1[0] * d.x + fila1[1] * d.y + fila1[2] * d.z, fila2[0] * d.x + fila2[1] * d.y + fila2[2] * d.z, d.z};
}

FILE* abreFicheroLectura(const char* ruta) { return ruta != nullptr ? std::fopen(ruta, "r") : nullptr; }
FILE* abreFicheroEscritura(const char* ruta) { return ruta != nullptr ? std::fopen(ruta, "w") : nullptr; }

void cierraFichero(FILE* f) {
    if (f != nullptr)
        std::fclose(f);
}

void* reservaTemporal(size_t n, size_t tamano) { return std::malloc(n * tamano); }
void liberaTemporal(void* p) { std::free(p); }

const char* getNombreBase(const char* ruta) {
    static std::string nombre;
    std::string r = ruta != nullptr ? ruta : "";
    if (r.size() >= 2 && r[1] == ':' && ((r[0] >= 'A' && r[0] <= 'Z') || (r[0] >= 'a' && r[0] <= 'z')))
        r = r.substr(2);
    const auto barra = r.find_last_of("/\\");
    if (barra != std::string::npos)
        r = r.substr(barra + 1);
    const auto punto = r.find_last_of('.');
    // A leading dot is kept as part of the name, and only the last extension goes: "a.b.c" gives
    // "a.b".
    if (punto != std::string::npos && punto > 0)
        r = r.substr(0, punto);
    nombre = r;
    return nombre.c_str();
}

const char* getTexto(int modulo, int grupo, int indice) {
    if (modulo == 1 && grupo == 71) {
        switch (indice) {
        case 2: return "Recta";
        case 3: return "R=%0.0lf";
        case 4: return "R=%0.3lf";
        case 5: return "A=%0.0lf";
        case 6: return "A=%0.3lf";
        default: break;
        }
    }
    return "AAA";
}

void setFuncionMensaje(FuncionMensaje f) { funcionMensaje() = f; }
FuncionMensaje getFuncionMensaje() { return funcionMensaje(); }

void notificaMensaje(const char* texto) {
    // The hook does not receive a null text from here.
    if (funcionMensaje() != nullptr)
        funcionMensaje()(texto != nullptr ? texto : "");
}

bool notificaError(const char* texto) {
    notificaMensaje(texto);
    return false;
}
