#include "roadlib/clotoide.h"

#include "roadlib/clotoide_nucleo.h"
#include "roadlib/geometria.h"

#include <cmath>

using namespace geo;

void serieClotoide(double R, double A, double& tau, double& x, double& y) {
    if (R == 0.0) {
        // The origin, as the series gives it with tau = 0 (the sign of A's zero included).
        tau = 0.0;
        x = 0.0 * A;
        y = x * 0.0;
        return;
    }
    tau = A * A / (2.0 * R * R);
    const double m = std::sqrt(2.0 * std::fabs(tau)) * A;  // arc length from the origin, A^2/|R|
    // The first six and five terms of the Fresnel series, each power made
    // by products (pow of a whole exponent costs more than the whole series).
    const double t2 = tau * tau;
    const double t3 = t2 * tau;
    const double t4 = t2 * t2;
    const double t5 = t4 * tau;
    const double t6 = t4 * t2;
    const double t7 = t6 * tau;
    const double t8 = t4 * t4;
    const double t9 = t8 * tau;
    const double t10 = t8 * t2;
    x = m * (1.0 - t2 / 10.0 + t4 / 216.0 - t6 / 9360.0 + t8 / 685440.0 - t10 / 76204800.0);
    y = m * (tau / 3.0 - t3 / 42.0 + t5 / 1320.0 - t7 / 75600.0 + t9 / 6894720.0);
}

double radioDesplazado(double R, double d) {
    if (std::fabs(R) <= TOLERANCIA)
        return 0.0;
    return R - d;
}

void ordenaRadios(double R1, double R2, double& estrecho, double& amplio) {
    if (R1 == 0.0) {
        estrecho = R2;
        amplio = 0.0;
    } else if (R2 == 0.0) {
        estrecho = R1;
        amplio = 0.0;
    } else if (std::fabs(R2) >= std::fabs(R1)) {
        estrecho = R1;
        amplio = R2;
    } else {
        estrecho = R2;
        amplio = R1;
    }
}

void puntoClotoideEntreRadios(double Rs, double Rp, double Re, double A, double az0, double X0, double Y0,
                              double& azimut, double& X, double& Y) {
    double Rt, Rw;
    ordenaRadios(Rs, Rp, Rt, Rw);
    double tt, xt, yt, tw, xw, yw;
    serieClotoide(Rt, A, tt, xt, yt);
    serieClotoide(Rw, A, tw, xw, yw);
    const double ts = Rt == Rs ? tt : tw;  // tangent angle at the start radius

    // The chord between the two series points, and its angle in the clothoid's frame.
    const double dx = xw - xt;
    const double dy = yw - yt;
    const double cuerda = std::sqrt(dx * dx + dy * dy);
    // |atan(dy / dx)| from the one atan2: the angle itself when dx > 0, its
    // supplement when dx < 0.
    const double psiRad = std::atan2(dy, dx);
    double delta = dx == 0.0  ? 100.0
                   : dx > 0.0 ? std::fabs(psiRad) * angulos::RAD_A_GON_REDONDEADO
                              : (angulos::PI_EXACTO - std::fabs(psiRad)) * angulos::RAD_A_GON_REDONDEADO;
    const double psi = psiRad * angulos::RAD_A_GON_REDONDEADO;
    if (psi * delta < 0.0 && std::fabs(psi) - delta < TOLERANCIA)
        delta = psi + 200.0;

    int s = calculaSigno(Re);
    if (s == 0)
        s = calculaSigno(Rs);
    if (s == 0)
        s = calculaSigno(Rp);

    const double theta = Rs == Rw ? az0 + s * delta - s * ts * angulos::RAD_A_GON_REDONDEADO
                                  : az0 - s * delta + s * ts * angulos::RAD_A_GON_REDONDEADO;
    X = X0 + cuerda * std::sin(theta * angulos::GON_A_RAD_REDONDEADO);
    Y = Y0 + cuerda * std::cos(theta * angulos::GON_A_RAD_REDONDEADO);
    azimut = normalizaAzimut(az0 + s * (tt - tw) * angulos::RAD_A_GON_REDONDEADO);
}

PuntoEje puntoEnRecta(const RegistroGeometria& r, double pk) { return nucleo_eje::enRecta(r, pk); }

PuntoEje puntoEnCurva(const RegistroGeometria& r, double pk) { return nucleo_eje::enCurva(r, pk); }

double longitudClotoideEntreRadios(double A, double Rs, double Re) {
    if (Rs * Re < 0.0)
        Rs = 0.0;
    const double cs = Rs == 0.0 ? 0.0 : 1.0 / Rs;
    const double ce = Re == 0.0 ? 0.0 : 1.0 / Re;
    return A * A * std::fabs(ce - cs);
}

PuntoEje puntoEnClotoide(const RegistroGeometria* registros, int k, double pk, double d) {
    return nucleo_eje::enClotoide(registros, k, pk, d);
}

int buscaElementoEnPK(int n, const RegistroGeometria* registros, double pk) {
    return nucleo_eje::buscaElementoEn(n, registros, pk, false);
}

bool calculaPuntoEnPK(int n, const RegistroGeometria* registros, double pk, double d, PuntoEje& resultado) {
    if (n < 1 || registros == nullptr)
        return false;
    return nucleo_eje::puntoEnPK(n, registros, pk, d, false, resultado);
}

bool proyectaEnClotoide(const Punto3D& p, const RegistroGeometria* registros, int k, double tol, double& pk,
                        double& azimut, double& radio, double& desplazamiento) {
    return nucleo_eje::proyectaClotoide(p, registros, k, tol, pk, azimut, radio, desplazamiento);
}
