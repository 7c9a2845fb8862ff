#pragma once
// The geometry core written once over any indexable chain of records: a plain
// array of RegistroGeometria (the functions of clotoide.h) or the vertices of
// an axis read in place (Eje), so that both give bit-identical results.
//
// A record type needs the fields tipo, PK, X, Y, Z, azimut, radio, parametro
// and longitud; the chain needs operator[](int) giving such a record.
//
// The searches take a flag `ordenado`: when the caller knows that the stations
// never decrease, they bisect; otherwise they scan. Both answer the first
// record that the scan would find (see buscaVerticeEnPK and buscaElementoEn).

#include "roadlib/clotoide.h"
#include "roadlib/geometria.h"

#include <cmath>

namespace nucleo_eje {

// Mean of two azimuths the short way round: the bisector at a corner.
inline double azimutMedio(double a, double b) {
    double m = (a + b) * 0.5;
    if (std::fabs(a - b) > 200.0)
        m += 200.0;
    return normalizaAzimut(m);
}

template <class Registro>
PuntoEje enRecta(const Registro& r, double pk) {
    const double a = r.azimut * angulos::GON_A_RAD_REDONDEADO;
    const double s = pk - r.PK;
    PuntoEje p;
    p.punto = Punto3D(r.X + s * std::sin(a), r.Y + s * std::cos(a), r.Z);
    p.azimut = r.azimut;
    p.radio = 0.0;
    return p;
}

template <class Registro>
PuntoEje enCurva(const Registro& r, double pk) {
    if (r.radio == 0.0)
        return enRecta(r, pk);  // a curve record without a radius cannot turn
    const double delta = (pk - r.PK) / r.radio * angulos::RAD_A_GON_REDONDEADO;  // gon, signed
    const double cuerda = 2.0 * r.radio * std::sin(delta * angulos::MEDIO_GON_A_RAD_REDONDEADO);
    const double a = (r.azimut + delta / 2.0) * angulos::GON_A_RAD_REDONDEADO;
    PuntoEje p;
    p.punto = Punto3D(r.X + cuerda * std::sin(a), r.Y + cuerda * std::cos(a), r.Z);
    p.azimut = normalizaAzimut(r.azimut + delta);
    p.radio = r.radio;
    return p;
}

template <class Registros>
PuntoEje enClotoide(const Registros& regs, int k, double pk, double d) {
    const auto& r = regs[k];
    const double Re = r.radio;
    const double A = r.parametro;
    const double L = r.longitud;
    const double A2 = A * A;
    double Rs = k > 0 ? regs[k - 1].radio : 0.0;
    if (Rs * Re < 0.0)
        Rs = 0.0;
    double Rt, Rw;
    ordenaRadios(Rs, Re, Rt, Rw);

    // Reference length D (from the clothoid's origin) and the distance t that
    // is measured from it, from the start or back from the end.
    double D, t;
    if (Rs != 0.0 && Re != 0.0) {
        const double e1 = std::fabs(std::fabs(A2 / Re) - L);
        const double e2 = std::fabs(std::fabs(std::fabs(A2 / Re) - std::fabs(A2 / Rs)) - L);
        if (e2 > e1) {
            // The stored length fits a clothoid from infinite radius better.
            Rs = 0.0;
            D = A2 / geo::RADIO_INFINITO;
            t = pk - r.PK;
        } else if (Rs < Re) {
            D = A2 / Rs;
            t = pk - r.PK;
        } else {
            D = A2 / Re;
            t = regs[k + 1].PK - pk;
        }
    } else if (Rs == Rw) {
        D = A2 / geo::RADIO_INFINITO;
        t = pk - r.PK;
    } else {
        D = A2 / geo::RADIO_INFINITO;
        t = regs[k + 1].PK - pk;
    }
    const int sigma = Rs == 0.0 ? calculaSigno(Re) : calculaSigno(Rs);
    const double distanciaOrigen = std::fabs(D - t);
    // At the origin itself the radius is infinite: its stand-in, not a division by 0.
    const double Rp = distanciaOrigen > 0.0 ? sigma * A2 / distanciaOrigen : sigma * geo::RADIO_INFINITO;

    PuntoEje p;
    puntoClotoideEntreRadios(Rs, Rp, Re, A, r.azimut, r.X, r.Y, p.azimut, p.punto.x, p.punto.y);
    p.punto.z = r.Z;
    p.radio = radioDesplazado(Rp, d);
    return p;
}

// The first k in [0, n) with -(PK_k - pk) < 0.002, for stations in order.
template <class Registros>
int primeroDesde(int n, const Registros& regs, double pk) {
    // Halving without a branch on the comparison, which random stations
    // would mispredict half of the time.
    int lo = 0, cuenta = n;
    while (cuenta > 0) {
        const int paso = cuenta / 2;
        const int m = lo + paso;
        const bool antes = !(-(regs[m].PK - pk) < geo::DISTANCIA_VERTICE);
        lo = antes ? m + 1 : lo;
        cuenta = antes ? cuenta - paso - 1 : paso;
    }
    return lo;
}

// The first k in [0, n) with |PK_k - pk| < 0.002, or -1.
template <class Registros>
int buscaVerticeEnPK(int n, const Registros& regs, double pk, bool ordenado) {
    if (!ordenado) {
        for (int k = 0; k < n; ++k)
            if (std::fabs(regs[k].PK - pk) < geo::DISTANCIA_VERTICE)
                return k;
        return -1;
    }
    // x_k = PK_k - pk never decreases with k, so "-x_k < 0.002" holds from some
    // k on; the first match of the scan is that k when it also has x_k < 0.002.
    const int k = primeroDesde(n, regs, pk);
    if (k < n && std::fabs(regs[k].PK - pk) < geo::DISTANCIA_VERTICE)
        return k;
    return -1;
}

// The first k in [0, n - 2] with PK_k <= pk <= PK_(k+1), or -1.
template <class Registros>
int buscaElementoEn(int n, const Registros& regs, double pk, bool ordenado) {
    if (n < 2)
        return -1;
    if (!ordenado) {
        for (int k = 0; k + 1 < n; ++k)
            if (regs[k].PK <= pk && pk <= regs[k + 1].PK)
                return k;
        return -1;
    }
    // The first k with pk <= PK_(k+1); no earlier k can hold pk, and when
    // PK_k > pk no later one can either.
    int lo = 0, hi = n - 1;
    while (lo < hi) {
        const int m = lo + (hi - lo) / 2;
        if (pk <= regs[m + 1].PK)
            hi = m;
        else
            lo = m + 1;
    }
    if (lo < n - 1 && regs[lo].PK <= pk && pk <= regs[lo + 1].PK)
        return lo;
    return -1;
}

// With the stations in order, the element follows from the vertex search
// without a second one: when no vertex is within 0.002, the first record v
// with PK_v - pk > -0.002 has PK_v > pk and every record before it
// PK < pk, so the first k with pk <= PK_(k+1) is max(v, 1) - 1.
template <class Registros>
int elementoTrasVertice(int n, const Registros& regs, double pk, int primero) {
    if (primero >= n)
        return -1;
    const int k = primero > 0 ? primero - 1 : 0;
    if (k + 1 < n && regs[k].PK <= pk && pk <= regs[k + 1].PK)
        return k;
    return -1;
}

template <class Registros>
bool puntoEnPK(int n, const Registros& regs, double pk, double d, bool ordenado, PuntoEje& resultado) {
    PuntoEje p;
    int v, k = -1;
    if (ordenado) {
        const int primero = primeroDesde(n, regs, pk);
        v = primero < n && std::fabs(regs[primero].PK - pk) < geo::DISTANCIA_VERTICE ? primero : -1;
        if (v < 0)
            k = elementoTrasVertice(n, regs, pk, primero);
    } else {
        v = buscaVerticeEnPK(n, regs, pk, false);
        if (v < 0)
            k = buscaElementoEn(n, regs, pk, false);
    }
    if (v >= 0) {
        const auto& r = regs[v];
        p.punto = Punto3D(r.X, r.Y, r.Z);
        p.radio = r.radio;
        p.azimut = r.azimut;
        const auto& primero = regs[0];
        const auto& ultimo = regs[n - 1];
        if ((v == 0 || v == n - 1) && primero.tipo == 0 && ultimo.tipo == 0 &&
            std::fabs(primero.X - ultimo.X) < geo::TOLERANCIA && std::fabs(primero.Y - ultimo.Y) < geo::TOLERANCIA) {
            p.azimut = azimutMedio(primero.azimut, ultimo.azimut);  // the joint of a closed axis
        } else if (v > 0 && v < n - 1 && regs[v - 1].tipo == 0 && r.tipo == 0) {
            p.azimut = azimutMedio(regs[v - 1].azimut, r.azimut);  // the corner of two straights
        }
    } else {
        if (k < 0)
            return false;
        const auto& r = regs[k];
        switch (r.tipo) {
        case 1: p = enCurva(r, pk); break;
        case 2: p = enClotoide(regs, k, pk, d); break;
        default: p = enRecta(r, pk); break;
        }
        const auto& s = regs[k + 1];
        const double tramo = s.PK - r.PK;
        p.punto.z = tramo != 0.0 ? r.Z + (s.Z - r.Z) * (pk - r.PK) / tramo : r.Z;
    }
    const double azimut = normalizaAzimut(p.azimut - 100.0 * calculaSigno(d));
    if (d != 0.0) {  // without an offset the point stays: no need for the trigonometry
        const double a = azimut * angulos::GON_A_RAD_REDONDEADO;
        p.punto.x -= std::fabs(d) * std::sin(a);
        p.punto.y -= std::fabs(d) * std::cos(a);
    }
    p.azimut = azimut;
    resultado = p;
    return true;
}

template <class Registros>
bool proyectaClotoide(const Punto3D& p, const Registros& regs, int k, double tol, double& pk, double& azimut,
                      double& radio, double& desplazamiento) {
    const auto& r = regs[k];
    const double inicio = r.PK;
    const double fin = regs[k + 1].PK;
    double lo = 0.0, hi = fin - inicio;
    double m = (lo + hi) / 2.0;
    double anterior = 0.0;
    bool evaluado = false;
    double q = inicio, s = 0.0;
    PuntoEje en;
    // Each comparison is written so that a NaN ends the loop. With a positive
    // tolerance the halving ends long before the cap, which only stops a
    // tolerance of 0 from looping once the interval can shrink no more.
    for (int vuelta = 0;
         vuelta < 400 && std::fabs(m - lo) >= tol && std::fabs(m - hi) >= tol && std::fabs(m - anterior) >= tol;
         ++vuelta) {
        q = inicio + m;
        s = m;
        en = enClotoide(regs, k, q, 0.0);
        evaluado = true;
        const Punto3D derecha = puntoPolar(en.punto, 100.0, en.azimut + 100.0);
        const Punto3D izquierda = puntoPolar(en.punto, 100.0, en.azimut - 100.0);
        // Right of the normal drawn from right to left means ahead of q.
        if (ladoPunto(derecha, izquierda, p) > 0)
            lo = m;
        else
            hi = m;
        anterior = m;
        m = (lo + hi) / 2.0;
    }
    if (!evaluado || !(inicio + 0.01 < q && q < fin - 0.01))
        return false;

    int sigma = calculaSigno(r.radio);
    if (r.radio == 0.0)
        sigma = k > 0 ? calculaSigno(regs[k - 1].radio) : 0;
    const double radioEn = s < geo::TOLERANCIA ? 0.0 : sigma * r.parametro * r.parametro / s;

    const double dx = p.x - en.punto.x, dy = p.y - en.punto.y;
    double dist = std::sqrt(dx * dx + dy * dy);
    const Punto3D aDerecha = puntoPolar(en.punto, dist, en.azimut + 100.0);
    if (std::hypot(p.x - aDerecha.x, p.y - aDerecha.y) > dist)
        dist = -dist;

    pk = q;
    azimut = en.azimut;
    desplazamiento = dist;
    radio = radioDesplazado(radioEn, dist);
    return true;
}

}  // namespace nucleo_eje
