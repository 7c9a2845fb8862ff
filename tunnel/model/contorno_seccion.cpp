/*
 * Converts section outlines between axes with stations and vertex chains with bulges, and cuts,
 * projects, trims and joins them. Cuts at a level work on chains: the outline becomes a chain, is
 * split, and is built into an axis again with new stations. Trimming to a measured profile works
 * on stations: the ends of the profile are projected onto the outline, the stretch between them is
 * extracted, and two stretches are joined when it passes the seam. The seam handling relies on a
 * closed outline starting at station 0. The functions keep no state between calls.
 */
#include "tunnel/model/contorno_seccion.h"

#include "models/transversal.h"
#include "roadlib/angulos.h"
#include "tunnel/model/arcos_tunel.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/comun/fallo.h"

#include <algorithm>

#include <cmath>

namespace galerix {

namespace {

// Two stations or points of an outline closer than this are one: the
// millimetre the outlines and profiles are written with, halved.
constexpr double TOLERANCIA_COSTURA = 0.0005;

// Meets the level h on the straight chord from a to b: from (0, 0) to (4, 2) with h = 1 it gives x
// = 2. The two heights must differ, or the division is by zero; the callers ensure it by calling
// only for a segment that crosses the level.
VerticeTraza corte(const VerticeTraza& a, const VerticeTraza& b, double h) {
    VerticeTraza c;
    c.x = a.x + (b.x - a.x) * (h - a.y) / (b.y - a.y);
    c.y = h;
    c.bulge = a.bulge != 0.0 ? a.bulge : 0.0;
    return c;
}

}  // namespace

Traza convierteEjeAPolilinea(const Eje& contorno, bool conExtremos) {
    Traza traza;
    const int n = contorno.getNumElementos();
    const int desde = conExtremos ? 0 : 1;
    const int hasta = conExtremos ? n : n - 1;
    for (int i = desde; i < hasta; ++i) {
        const VerticeEje& v = contorno[i];
        VerticeTraza t;
        t.x = v.X;
        t.y = v.Y;
        if (v.tipo == 1) {
            Punto3D fin;
            double azimut = 0.0;
            // The arc's end is asked of the axis at the element's last station; where that gives
            // no point, the next vertex stands in for it.
            if (!contorno.getPuntoEnPK(v.PK + v.longitud, 0.0, fin, azimut) && i + 1 < n)
                fin = contorno[i + 1].getPunto();
            t.bulge = calculaCurvaturaRadio(Punto3D(v.X, v.Y), Punto3D(fin.x, fin.y), v.radio);
        }
        traza.push_back(t);
    }
    return traza;
}

Eje conviertePolilineaAEje(const Traza& traza, bool cerrada) {
    std::vector<PuntoPolilinea> puntos;
    for (const VerticeTraza& v : traza) {
        PuntoPolilinea p;
        // Only the plan coordinates are enlarged. The bulge is a ratio and does not depend on
        // size, so it passes unchanged; stations, coordinates, radii and lengths are brought back
        // below, while angles need no correction. Points 0.00008 apart are 0.008 apart during the
        // building and still merge.
        p.x = v.x * 100.0;
        p.y = v.y * 100.0;
        p.z = v.z;
        p.bulge = v.bulge;
        puntos.push_back(p);
    }
    Eje eje;
    ejeDesdePolilinea(eje, puntos, cerrada);
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        VerticeEje& v = eje[i];
        v.PK /= 100.0;
        v.X /= 100.0;
        v.Y /= 100.0;
        v.radio /= 100.0;
        v.longitud /= 100.0;
    }
    return eje;
}

Eje recortaContornoPorCota(const Eje& contorno, double h) {
    bool cortada = false;
    return conviertePolilineaAEje(recortaPorCota(convierteEjeAPolilinea(contorno, true), h, cortada));
}

void parteContornoPorCota(const Eje& contorno, double h, Eje& superior, Eje& inferior) {
    Traza sup, inf;
    partePolilineaPorCota(convierteEjeAPolilinea(contorno, true), h, sup, inf);
    size_t m = 0;
    if (!inf.empty()) {
        double xmin = inf[0].x, xmax = inf[0].x;
        for (const VerticeTraza& v : inf) {
            xmin = std::min(xmin, v.x);
            xmax = std::max(xmax, v.x);
        }
        // Looks for the highest vertex strictly right of the middle, the first one among equals.
        // For (-5, 0), (-4, -1), (4, -1), (5, 0) the middle is 0 and m becomes 3. When all
        // vertices share one x none qualifies, and m stays 0, which leaves the order as it was.
        const double medio = (xmin + xmax) / 2.0;
        bool hay = false;
        for (size_t i = 0; i < inf.size(); ++i)
            if (inf[i].x > medio && (!hay || inf[i].y > inf[m].y)) {
                m = i;
                hay = true;
            }
    }
    // Rotates the chain to start at m without changing its cyclic order: in the example it becomes
    // (5, 0), (-5, 0), (-4, -1), (4, -1).
    Traza girada(inf.begin() + static_cast<std::ptrdiff_t>(m), inf.end());
    girada.insert(girada.end(), inf.begin(), inf.begin() + static_cast<std::ptrdiff_t>(m));
    superior = conviertePolilineaAEje(sup);
    inferior = conviertePolilineaAEje(girada);
}

bool esPolilineaCerrada(const Traza& traza, double tolerancia) {
    if (traza.size() < 2)
        return false;
    const VerticeTraza& a = traza.front();
    const VerticeTraza& b = traza.back();
    // Z counts as well, so a chain that ends above its start is open.
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z)) < tolerancia;
}

Traza recortaPorCota(const Traza& traza, double h, bool& cortada) {
    Traza r;
    if (traza.empty())
        return r;
    cortada = false;
    for (size_t i = 0; i + 1 < traza.size(); ++i) {
        const VerticeTraza& a = traza[i];
        const VerticeTraza& b = traza[i + 1];
        // A vertex exactly on the level belongs to the upper side: with h = 2, a segment from 1 to
        // 2 crosses and one from 3 to 2 does not. This also keeps corte away from level segments.
        const bool cruza = (a.y < h && h <= b.y) || (b.y < h && h <= a.y);
        // The vertex goes in before the cut point of its segment, which keeps the result in the
        // order of the run.
        if (a.y >= h)
            r.push_back(a);
        if (cruza) {
            r.push_back(corte(a, b, h));
            cortada = true;
        }
    }
    if (traza.back().y > h)
        r.push_back(traza.back());
    return r;
}

void partePolilineaPorCota(const Traza& traza, double h, Traza& superior, Traza& inferior) {
    // The outputs are emptied before the chain is read, so neither of them may be the chain
    // itself.
    superior.clear();
    inferior.clear();
    const size_t n = traza.size();
    for (size_t i = 0; i < n; ++i) {
        const VerticeTraza& a = traza[i];
        // The index wraps round, so the segment from the last vertex to the first is cut too. A
        // square (0, 0), (4, 0), (4, 4), (0, 4) at h = 2 gives (4, 2), (4, 4), (0, 4), (0, 2)
        // above and (0, 0), (4, 0), (4, 2), (0, 2) below.
        const VerticeTraza& b = traza[(i + 1) % n];
        const bool cruza = (a.y < h && h <= b.y) || (a.y >= h && h > b.y);
        if (a.y >= h) {
            superior.push_back(a);
            if (cruza) {
                const VerticeTraza c = corte(a, b, h);
                superior.push_back(c);
                inferior.push_back(c);
            }
        } else {
            inferior.push_back(a);
            if (cruza) {
                VerticeTraza c = corte(a, b, h);
                superior.push_back(c);
                // On the way up the arc continues in the upper part only. What follows this point
                // in the lower part is the line along the level, which is straight.
                c.bulge = 0.0;
                inferior.push_back(c);
            }
        }
    }
}

// At least three vertices are required: two that coincide enclose nothing and make no closed
// outline.
bool tieneCostura(const Eje& contorno) {
    const int n = contorno.getNumElementos();
    return n > 2 &&
           std::hypot(contorno[n - 1].X - contorno[0].X, contorno[n - 1].Y - contorno[0].Y) < TOLERANCIA_COSTURA;
}

bool proyectaEnContorno(const EjeTransformado& contorno, double x, double y, double& pk, double& desplazamiento) {
    const bool hay = contorno.proyecta(x, y, pk, desplazamiento);
    const Eje* eje = contorno.getEje();
    if (!eje || !tieneCostura(*eje))
        return hay;
    // The seam lies between the last element's end and the first's start,
    // where neither element's projection may apply.
    const VerticeEje& costura = (*eje)[0];
    const double aCostura = std::hypot(x - costura.X, y - costura.Y);
    // The foot found is kept only when it is strictly nearer than the seam; at equal distance the
    // seam wins and the station becomes 0.
    if (hay && std::fabs(desplazamiento) < aCostura)
        return true;
    double azimut = 0.0;
    if (!contorno.getAzimut(0.0, azimut))
        return hay;
    // Offsets are positive on the right of the run.
    const double a = azimut * angulos::PI_EXACTO / 200.0;
    // The azimuth, in 400ths of a turn, runs clockwise from +Y, so (cos a, -sin a) points to the
    // right of the run and this product is positive on that side. With azimuth 100 the run heads
    // along +X, and a point 1 below the seam gives +1.
    const double lado = (x - costura.X) * std::cos(a) - (y - costura.Y) * std::sin(a);
    pk = 0.0;
    desplazamiento = lado < 0.0 ? -aCostura : aCostura;
    return true;
}

Traza filtraPorDistancia(const Traza& traza, const EjeTransformado& contorno, double d) {
    Traza r;
    for (const VerticeTraza& v : traza) {
        double pk = 0.0, desplazamiento = 0.0;
        // A vertex at exactly the distance d stays.
        if (proyectaEnContorno(contorno, v.x, v.y, pk, desplazamiento) && std::fabs(desplazamiento) > d)
            continue;
        r.push_back(v);
    }
    return r;
}

Traza proyectaExtremos(const Traza& traza, const Eje& contorno) {
    Traza r = traza;
    if (traza.empty())
        return r;
    const EjeTransformado t(contorno);
    // Projects onto the outline and reads the point back at the station found. The coordinates are
    // preset to the vertex's own, which is what remains when there is no projection.
    const auto pie = [&t](const VerticeTraza& v) {
        VerticeTraza q;
        q.x = v.x;
        q.y = v.y;
        double pk = 0.0, desplazamiento = 0.0;
        if (proyectaEnContorno(t, v.x, v.y, pk, desplazamiento))
            t.getPunto(pk, q.x, q.y);
        return q;
    };
    // Both feet are computed from the input chain, not from r, whose ends shift with the
    // insertion. A chain of one vertex therefore becomes foot, vertex, foot.
    r.insert(r.begin(), pie(traza.front()));
    r.push_back(pie(traza.back()));
    return r;
}

// Trims in two passes, first the start and then the end, and closes the stretch with a vertex at
// b. With elements 0 to 4 and 4 to 10, a = 1 and b = 6, the first pass leaves 1 to 4 and 4 to 10,
// the second shortens the latter to 4 to 6, and the closing vertex stands at 6.
Eje extraeTramoEje(const Eje& contorno, double a, double b) {
    const EjeTransformado t(contorno);
    Eje paso1;
    for (int i = 0; i < contorno.getNumElementos(); ++i) {
        const VerticeEje& s = contorno[i];
        // The range is half open, so a station on a joint belongs to the element that starts there
        // and no piece of length zero is left from the one before. An a before the first station
        // keeps every element whole.
        if (s.PK <= a && a < s.PK + s.longitud) {
            VerticeEje c = s;
            double x = s.X, y = s.Y, azimut = s.azimut;
            if (t.getPunto(a, x, y)) {
                c.X = x;
                c.Y = y;
            }
            if (t.getAzimut(a, azimut))
                c.azimut = azimut;
            c.longitud -= a - s.PK;
            c.PK = a;
            paso1.anade(c);
        } else if (a < s.PK) {
            paso1.anade(s);
        }
    }
    Eje tramo;
    for (int i = 0; i < paso1.getNumElementos(); ++i) {
        VerticeEje s = paso1[i];
        if (s.PK <= b && b < s.PK + s.longitud) {
            s.longitud = b - s.PK;
            tramo.anade(s);
            break;
        }
        tramo.anade(s);
    }
    // An element stores only its start, so the end of the stretch needs a vertex of its own, with
    // length and radius 0. It is left out when the axis gives no point at b.
    double x = 0.0, y = 0.0;
    if (tramo.getNumElementos() > 0 && t.getPunto(b, x, y)) {
        VerticeEje f = tramo[tramo.getNumElementos() - 1];
        f.PK = b;
        f.tipo = 0;
        f.longitud = 0.0;
        f.radio = 0.0;
        f.parametro = 0.0;
        f.X = x;
        f.Y = y;
        tramo.anade(f);
    }
    return tramo;
}

bool uneContornos(const Eje& x, const Eje& y, Eje& z) {
    const int nx = x.getNumElementos();
    const int ny = y.getNumElementos();
    if (nx == 0 || ny == 0)
        return false;
    const auto cerca = [](const VerticeEje& a, const VerticeEje& b) {
        return std::hypot(b.X - a.X, b.Y - a.Y) < 0.001;
    };
    const Eje* primero = nullptr;
    const Eje* segundo = nullptr;
    // This order is tried first, so when the outlines meet at both ends x leads.
    if (cerca(x[nx - 1], y[0])) {
        primero = &x;
        segundo = &y;
    } else if (cerca(y[ny - 1], x[0])) {
        primero = &y;
        segundo = &x;
    } else {
        return false;
    }
    // Built apart and assigned at the end, so z may be the same object as x or y.
    Eje r;
    r = *primero;
    for (int i = 0; i < segundo->getNumElementos(); ++i)
        r.anade((*segundo)[i]);
    r.setPKInicial(0.0);
    z = r;
    return true;
}

Eje recortaContorno(const Eje& contorno, const Traza& medido) {
    if (medido.empty()) {
        Eje copia;
        copia = contorno;
        return copia;
    }
    const EjeTransformado t(contorno);
    const double inicio = contorno.getPKInicial();
    const double fin = contorno.getPKFinal();
    double k1 = 0.0, k2 = 0.0, desplazamiento = 0.0;
    if (!proyectaEnContorno(t, medido.front().x, medido.front().y, k1, desplazamiento))
        k1 = inicio - 1.0;
    if (!proyectaEnContorno(t, medido.back().x, medido.back().y, k2, desplazamiento))
        k2 = fin + 1.0;
    // On a closed outline the seam is both its first and its last station,
    // and an end standing there may fall on either: the stretch starts at
    // the seam's first station and ends at its last, never the reverse
    // (which would ask for the stretch from the end of the outline round to
    // its start, nothing at all, and the whole outline would be taken).
    if (tieneCostura(contorno)) {
        // On an outline of length 20, a first point projected at 20 is moved to 0; with the last
        // one at 8 the stretch is then 0 to 8.
        if (k1 > fin - TOLERANCIA_COSTURA)
            k1 = inicio;
        if (k2 < inicio + TOLERANCIA_COSTURA)
            k2 = fin;
    }
    if (k2 > k1)
        return extraeTramoEje(contorno, k1, k2);
    Eje unido;
    // The stretch passes the seam. With k1 = 18 and k2 = 3 on a length of 20 the pieces are 0 to 3
    // and 18 to 20; the second ends where the first starts, so uneContornos puts it in front and
    // the result is 5 long. On an open outline the pieces normally do not meet and the result
    // stays empty.
    uneContornos(extraeTramoEje(contorno, inicio, k2), extraeTramoEje(contorno, k1, fin), unido);
    return unido;
}

Traza convierteTransversalAPolilinea(const Transversal& transversal, double z0) {
    Traza t;
    for (int i = 0; i < transversal.getNumPuntos(); ++i) {
        VerticeTraza v;
        v.x = transversal.getPunto(i).desplazamiento;
        v.y = transversal.getPunto(i).cota - z0;
        t.push_back(v);
    }
    return t;
}

Transversal filtraTransversal(const Transversal& transversal, double z0, const Traza& traza) {
    Transversal r;
    for (const VerticeTraza& v : traza)
        for (int i = 0; i < transversal.getNumPuntos(); ++i) {
            const PuntoTransversal& p = transversal.getPunto(i);
            // z0 must be the value the chain was made with. The tolerance absorbs the rounding of
            // subtracting and adding it; a vertex without a matching point, such as a cut made at
            // a level, adds nothing.
            if (std::fabs(p.desplazamiento - v.x) < 0.0005 && std::fabs(p.cota - (v.y + z0)) < 0.0005) {
                r.anadePunto(p);
                break;
            }
        }
    return r;
}

Traza discretizaArcos(const Traza& traza, double paso) {
    // A step that is zero, negative or not a number returns the chain with its arcs still in it.
    if (!(paso > 0.0))
        return traza;
    Traza r;
    for (size_t i = 0; i < traza.size(); ++i) {
        VerticeTraza p = traza[i];
        const double b = p.bulge;
        // The last vertex starts no segment, so its bulge describes no arc and the vertex is
        // copied as it is.
        if (b == 0.0 || i + 1 >= traza.size() || !std::isfinite(b)) {
            r.push_back(p);
            continue;
        }
        const VerticeTraza& q = traza[i + 1];
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double cuerda = std::hypot(dx, dy);
        if (cuerda == 0.0) {
            p.bulge = 0.0;
            r.push_back(p);
            continue;
        }
        // Centre on the left of p->q for a counter-clockwise arc.
        const double d = (cuerda / 2.0) * (1.0 - b * b) / (2.0 * b);
        const double cx = (p.x + q.x) / 2.0 - dy / cuerda * d;
        const double cy = (p.y + q.y) / 2.0 + dx / cuerda * d;
        const double radio = std::hypot(p.x - cx, p.y - cy);
        const double angulo = 4.0 * std::atan(b);
        const double inicio = std::atan2(p.y - cy, p.x - cx);
        // Number of equal parts, arc length over step rounded up: a quarter circle of radius 1
        // with step 0.25 gives 1.571 / 0.25 = 6.28, so 7 parts. The cap keeps the value within an
        // int; beyond it the points lie farther apart than the step.
        const double n = std::min(1e6, std::ceil(std::fabs(angulo) * radio / paso));
        p.bulge = 0.0;
        r.push_back(p);
        // Only the inner points are made here. The start is already in, and the end comes with the
        // next vertex, so both keep their exact coordinates.
        for (int k = 1; k < static_cast<int>(n); ++k) {
            const double a = inicio + angulo * k / n;
            VerticeTraza m;
            m.x = cx + radio * std::cos(a);
            m.y = cy + radio * std::sin(a);
            m.z = p.z + (q.z - p.z) * k / n;
            r.push_back(m);
        }
    }
    return r;
}

void calculaLimitesPolilinea(const Traza& traza, Punto3D& minimo, Punto3D& maximo) {
    minimo = maximo = Punto3D();
    // An arc can reach beyond its end vertices: a half circle from (5, 0) to (-5, 0) rises to 5,
    // though both ends lie at 0. The sampled points may miss the very top, here by less than
    // 0.002.
    const Traza t = discretizaArcos(traza, 0.25);
    if (t.empty())
        return;
    // Starting from the first point rather than from zero keeps the origin out of the box.
    minimo = maximo = Punto3D(t[0].x, t[0].y, t[0].z);
    for (const VerticeTraza& v : t) {
        minimo = minimoComponentes(minimo, Punto3D(v.x, v.y, v.z));
        maximo = maximoComponentes(maximo, Punto3D(v.x, v.y, v.z));
    }
}

Extension calculaExtension(const Traza& traza) {
    Punto3D mn, mx;
    // For an empty chain this yields a box of size zero at the origin.
    calculaLimitesPolilinea(traza, mn, mx);
    Extension e;
    e.xmin = mn.x;
    e.ymin = mn.y;
    e.xmax = mx.x;
    e.ymax = mx.y;
    return e;
}

void trasladaPolilineaXYZ(Traza& traza, double dx, double dy, double dz) {
    trasladaPolilinea(Punto3D(dx, dy, dz), traza);
}

void trasladaPolilinea2D(const Punto3D& d, Traza& traza) { trasladaPolilinea(Punto3D(d.x, d.y, 0.0), traza); }

// The bulges stay as they are, and a second call restores the chain.
void intercambiaYZ(Traza& traza) {
    for (VerticeTraza& v : traza)
        std::swap(v.y, v.z);
}

void emparejaPuntosCercanos(const Traza& p, const Traza& q, std::vector<Punto3D>& lista) {
    if (q.empty())
        return;
    for (const VerticeTraza& a : p) {
        size_t mejor = 0;
        // Negative means that no distance has been taken yet. Squared distances are enough for the
        // comparison, and the strict test keeps the first of equal ones.
        double dmin = -1.0;
        for (size_t j = 0; j < q.size(); ++j) {
            const double d = std::pow(q[j].x - a.x, 2) + std::pow(q[j].y - a.y, 2) + std::pow(q[j].z - a.z, 2);
            if (dmin < 0.0 || d < dmin) {
                dmin = d;
                mejor = j;
            }
        }
        // The list is not cleared, so pairs from several calls follow one another, two entries for
        // each vertex of p.
        lista.emplace_back(a.x, a.y, a.z);
        lista.emplace_back(q[mejor].x, q[mejor].y, q[mejor].z);
    }
}

// The product of a point with itself is the sum of its squared coordinates: (3, 4, 0) gives 5.
double moduloVector(const Punto3D& v) { return std::sqrt(v * v); }

void trasladaPolilinea(const Punto3D& d, Traza& traza) {
    for (VerticeTraza& v : traza) {
        v.x += d.x;
        v.y += d.y;
        v.z += d.z;
    }
}

void insertaVerticeEn(Eje& contorno, int i, const VerticeEje& vertice) {
    // An index equal to the count is accepted and appends the vertex. The check comes before any
    // change to the outline.
    if (i < 0 || i > contorno.getNumElementos())
        fallaModelo(Aviso(AVISO_KVR, 105, 10));
    contorno.inserta(i, vertice);
}

const VerticeEje& getUltimo(const Eje& contorno) {
    // fallaModelo must not return, or the index below would be -1.
    if (contorno.getNumElementos() == 0)
        fallaModelo(Aviso(AVISO_BASICO, 0, 123));
    return contorno[contorno.getNumElementos() - 1];
}

// The reference points into the vector: adding or inserting vertices can invalidate it, so copy
// the vertex if the chain is going to grow.
const VerticeTraza& getPrimero(const Traza& traza) {
    if (traza.empty())
        fallaModelo(Aviso(AVISO_BASICO, 0, 123));
    return traza.front();
}

// The result can be a corner that is neither of the inputs: (1, 5) and (3, 2) give (1, 2). Applied
// point after point, it gathers the lower corner of a box.
Punto3D minimoComponentes(const Punto3D& a, const Punto3D& b) {
    return Punto3D(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

Punto3D maximoComponentes(const Punto3D& a, const Punto3D& b) {
    return Punto3D(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

Punto3D restaPuntos(const Punto3D& a, const Punto3D& b) { return Punto3D(a.x - b.x, a.y - b.y, a.z - b.z); }

void intercambiaPuntos(Punto3D& a, Punto3D& b) {
    if (&a != &b)
        std::swap(a, b);
}

}  // namespace galerix
