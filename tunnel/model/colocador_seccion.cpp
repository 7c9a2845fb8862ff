/*
 * Places a section outline on the road for given cross-falls, and scales a value by the curvature
 * of an axis at a station. coloca works on contorno_: it copies the outline in, lengthens an open
 * one downwards, shifts or tilts it as the mode asks, and last builds rodadura_, which needs the X
 * of the placed ends. Cross-falls are in percent; azimuths are in gon, 0 up and growing clockwise.
 */
#include "tunnel/model/colocador_seccion.h"
#include "roadlib/angulos.h"

#include <cmath>

#include "tunnel/model/biblioteca_secciones.h"
#include "tunnel/comun/geometria.h"

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;

}  // namespace

Eje ColocadorSeccion::coloca(int modo, const Eje& contorno, bool abierto, double cL, double cR, double desplazamiento,
                             const Punto3D& vP, const Punto3D& /*vE*/, const Punto3D& vD) {
    vD_ = vD;
    contorno_ = contorno;
    const int n = contorno.getNumElementos();
    if (abierto && n >= 2) {
        const VerticeEje primero = contorno[0];
        // Each end gets a vertical leg twice as long as the gap between the ends: ends at X -5 and
        // 5 at one height give legs of 20.
        const double e = 2 * std::hypot(contorno[n - 1].X - primero.X, contorno[n - 1].Y - primero.Y);
        Eje extendido;
        VerticeEje inicio = primero;
        inicio.PK -= e;
        inicio.Y -= e;
        inicio.azimut = 0;
        inicio.radio = inicio.parametro = 0;
        inicio.tipo = 0;
        inicio.longitud = e;
        extendido.anade(inicio);
        for (int i = 0; i < n; ++i)
            extendido.anade(contorno[i]);
        // Index n is the outline's last vertex, since the added start sits at 0; it now heads
        // straight down the leg.
        VerticeEje& ultimo = extendido[n];
        ultimo.azimut = 200;
        ultimo.radio = ultimo.parametro = 0;
        ultimo.tipo = 0;
        ultimo.longitud = e;
        VerticeEje fin = ultimo;
        fin.PK += e;
        fin.Y -= e;
        fin.longitud = 0;
        extendido.anade(fin);
        contorno_ = extendido;
        if (modo == SeccionTunel::D_RECTA_CURVA)
            cL = cR = 0;
    }
    switch (modo) {
    case SeccionTunel::D_FIJA_CLAVE_RODADURA: desplazaPorPeralte(cL, cR, vP); break;
    case SeccionTunel::D_RECTA_CURVA: desplazaVertical(desplazamiento); break;
    case SeccionTunel::BASCULAR_SECCION: bascula(cL, cR, vP); break;
    default: break;
    }
    calculaLineaRodadura(cL, cR, vP);
    return contorno_;
}

void ColocadorSeccion::desplazaPorPeralte(double cL, double cR, const Punto3D& vP) {
    desplazaVertical(vP.x < 0 ? cR * vP.x / 100 : -cL * vP.x / 100);
}

void ColocadorSeccion::desplazaVertical(double d) {
    for (int i = 0; i < contorno_.getNumElementos(); ++i)
        contorno_[i].Y += d;
    contorno_.marcaCambio();
}

void ColocadorSeccion::bascula(double cL, double cR, const Punto3D& vP) {
    // Half the difference of the falls, clockwise when positive: 4 and -4 give a slope of 4 %,
    // about 2.5 gon, which the azimuths must take as well.
    const double alfa = std::atan2((cL - cR) / 2, 100.0);
    const double c = std::cos(alfa), s = std::sin(alfa);
    const double cx = vP.x + vD_.x, cy = vP.y + vD_.y;
    for (int i = 0; i < contorno_.getNumElementos(); ++i) {
        VerticeEje& v = contorno_[i];
        const double dx = v.X - cx, dy = v.Y - cy;
        v.X = cx + dx * c + dy * s;
        v.Y = cy - dx * s + dy * c;
        v.azimut += alfa * 200 / PI;
    }
    contorno_.marcaCambio();
}

void ColocadorSeccion::calculaLineaRodadura(double cL, double cR, const Punto3D& vP) {
    rodadura_ = Eje();
    const int n = contorno_.getNumElementos();
    if (n == 0)
        return;
    const double bL = std::atan2(cL, 100.0), bR = std::atan2(cR, 100.0);
    const double xa = contorno_[0].X, xb = contorno_[n - 1].X;
    const double a = std::fabs(xa - vP.x), b = std::fabs(xb - vP.x);
    // A positive cL lowers end A and a positive cR raises end B: with cL 2 and A 5 away from P, A
    // lies about 0.1 below P.
    Coordenadas pA = {xa, vP.y - std::sin(bL) * a, 0}, pB = {xb, vP.y + std::sin(bR) * b, 0}, p = {vP.x, vP.y, 0};
    const double dBP = std::hypot(p[0] - pB[0], p[1] - pB[1]), dPA = std::hypot(pA[0] - p[0], pA[1] - p[1]);
    const double azPA = calculaAzimut(p, pA);
    VerticeEje v;
    v.X = pB[0];
    v.Y = pB[1];
    v.azimut = calculaAzimut(pB, p);
    v.longitud = dBP;
    rodadura_.anade(v);
    v.PK = dBP;
    v.X = p[0];
    v.Y = p[1];
    v.azimut = azPA;
    v.longitud = dPA;
    rodadura_.anade(v);
    v.PK = dBP + dPA;
    v.X = pA[0];
    v.Y = pA[1];
    v.longitud = 0;
    rodadura_.anade(v);
}

double calculaFactorCurva(double v, double k, const Eje& eje) {
    const int n = eje.getNumElementos();
    if (n == 0 || k < eje.getPKInicial() || k > eje.getPKFinal())
        return 0;
    int q = 0;
    // Afterwards element q - 1 holds k; at a vertex, the element that ends there counts.
    while (q < n && eje[q].PK < k)
        ++q;
    if (q == 0) {
        const VerticeEje& p = eje[0];
        if (p.tipo == 1)
            return v;
        if (p.tipo == 2)
            return p.radio != 0 ? std::fabs(v) : 0;
        return 0;
    }
    const VerticeEje& r = eje[q - 1];
    if (r.tipo == 0)
        return 0;
    if (r.tipo == 1)
        return std::fabs(v);
    if (r.tipo != 2)
        return 0;
    const int e = q >= 2 ? eje[q - 2].tipo : r.tipo;
    // The element after r: a straight when the axis ends with r.
    const int s = q < n ? eje[q].tipo : 0;
    const double fin = q < n ? eje[q].PK : r.PK + r.longitud;
    // Between two curves a clothoid keeps the full value, from a curve to a straight it falls to
    // 0, and from a straight to a curve it rises: from 100 to 150 with v 3, k 120 gives 1.2. One
    // that opens the axis counts as coming after a curve.
    if (e == 1 || e == 2)
        return s != 0 ? std::fabs(v) : std::fabs(interpolaLineal(r.PK, fin, std::fabs(v), 0, k));
    return s == 0 ? 0 : std::fabs(interpolaLineal(r.PK, fin, 0, std::fabs(v), k));
}

}  // namespace galerix
