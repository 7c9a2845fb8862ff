/*
 * Builds the transforms of a view, carries points through them both ways, and does the window and
 * scroll-bar arithmetic; nothing is kept between calls. Each mode's modelview and projection come
 * from the small matrix makers. proyecta applies the two in turn to a point, while desproyecta
 * multiplies them into one matrix and inverts that. The functions that can fail return false and
 * leave their output argument untouched. calculaBarras and centroDesdeBarra are two directions of
 * one formula, so a change to either has to be made in both.
 */
#include "canvas/gl/vista.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <cmath>

namespace {

// An invalid rectangle has size 0, which tamanoPixel turns into 0 units per pixel and the bar
// functions reject when it is the extents.
double anchoRect(const Rectangulo& r) { return r.esValido() ? r.xmax - r.xmin : 0.0; }
double altoRect(const Rectangulo& r) { return r.esValido() ? r.ymax - r.ymin : 0.0; }

// Inverse by cofactors: r collects the signed 3 x 3 minors already transposed, and each is divided
// by the determinant. Only an exactly zero or non-finite determinant is refused, so a nearly
// singular matrix still gives an inverse, with very large entries. inv is written after the last
// read of a, so both may be the same matrix.
bool invierte(const Matriz4& a, Matriz4& inv) {
    const double* m = a.m;
    double r[16];
    r[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    r[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    r[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    r[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    r[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    r[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    r[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    r[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    r[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
    r[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    r[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    r[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    r[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
    r[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
    r[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
    r[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
    // Expands along m[0] to m[3] with the four cofactors already computed for them.
    const double det = m[0] * r[0] + m[1] * r[4] + m[2] * r[8] + m[3] * r[12];
    if (det == 0.0 || !std::isfinite(det))
        return false;
    for (int i = 0; i < 16; ++i)
        inv.m[i] = r[i] / det;
    return true;
}

// Multiplies a by the column vector v. v and r must be different arrays, because v is read again
// after r[0] has been written.
void transforma(const Matriz4& a, const double v[4], double r[4]) {
    for (int fila = 0; fila < 4; ++fila)
        r[fila] = a.m[fila] * v[0] + a.m[4 + fila] * v[1] + a.m[8 + fila] * v[2] + a.m[12 + fila] * v[3];
}

}  // namespace

// The product a·b acts on a point as b first and then a, which fixes the argument order in
// matrizVistaModo and desproyecta.
Matriz4 multiplica(const Matriz4& a, const Matriz4& b) {
    Matriz4 r;
    for (int c = 0; c < 4; ++c)
        for (int f = 0; f < 4; ++f) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a.m[k * 4 + f] * b.m[c * 4 + k];
            r.m[c * 4 + f] = s;
        }
    return r;
}

// Maps the box to -1..1 on each axis: with l = 0 and r = 10, m[0] is 0.2 and m[12] is -1, so x =
// 10 gives 2 - 1 = 1. Opposite sides must differ, since every entry divides by a difference.
Matriz4 matrizOrtogonal(double l, double r, double b, double t, double n, double f) {
    Matriz4 m;
    m.m[0] = 2.0 / (r - l);
    m.m[5] = 2.0 / (t - b);
    m.m[10] = -2.0 / (f - n);
    m.m[12] = -(r + l) / (r - l);
    m.m[13] = -(t + b) / (t - b);
    m.m[14] = -(f + n) / (f - n);
    return m;
}

// grados is the full vertical angle, halved before the cotangent: 90 degrees gives 45 and a
// cotangent of 1.
Matriz4 matrizPerspectiva(double grados, double aspecto, double n, double f) {
    const double radianes = grados / 2.0 * angulos::PI_EXACTO / 180.0;
    const double cotangente = std::cos(radianes) / std::sin(radianes);
    Matriz4 m;
    m.m[0] = cotangente / aspecto;
    m.m[5] = cotangente;
    m.m[10] = -(f + n) / (f - n);
    // Makes w equal to minus the eye z, so the later division by w shrinks distant points; m[15]
    // must then lose the 1 that Matriz4 starts with.
    m.m[11] = -1.0;
    m.m[14] = -2.0 * n * f / (f - n);
    m.m[15] = 0.0;
    return m;
}

Matriz4 matrizTraslacion(double x, double y, double z) {
    Matriz4 m;
    m.m[12] = x;
    m.m[13] = y;
    m.m[14] = z;
    return m;
}

// The 16 floats are copied index by index, so construyeMatrizRotacion has to fill them in the
// column order of Matriz4.
Matriz4 matrizRotacion(const Cuaternio& q) {
    float f[16];
    construyeMatrizRotacion(f, q);
    Matriz4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = f[i];
    return m;
}

bool proyecta(const Punto3D& p, const Matriz4& vista, const Matriz4& proyeccion, const int vp[4], Punto3D& ventana) {
    const double entrada[4] = {p.x, p.y, p.z, 1.0};
    double ojo[4], clip[4];
    transforma(vista, entrada, ojo);
    transforma(proyeccion, ojo, clip);
    if (clip[3] == 0.0)
        return false;
    const double x = clip[0] / clip[3], y = clip[1] / clip[3], z = clip[2] / clip[3];
    // vp holds x, y, width and height. A normalized x of 0 in a viewport starting at 0 and 800
    // wide lands at 400.
    ventana.x = vp[0] + (x * 0.5 + 0.5) * vp[2];
    ventana.y = vp[1] + (y * 0.5 + 0.5) * vp[3];
    ventana.z = z * 0.5 + 0.5;
    return true;
}

// Undoes proyecta with a single inverse of projection times modelview. An empty viewport side is
// refused before it can be a divisor.
bool desproyecta(double x, double y, double z, const Matriz4& vista, const Matriz4& proyeccion, const int vp[4],
                 Punto3D& mundo) {
    Matriz4 inversa;
    if (vp[2] == 0 || vp[3] == 0 || !invierte(multiplica(proyeccion, vista), inversa))
        return false;
    // Window pixels and depth go back to -1..1, the reverse of the last step of proyecta: x = 400
    // of 800 gives 0.
    const double entrada[4] = {(x - vp[0]) / vp[2] * 2.0 - 1.0, (y - vp[1]) / vp[3] * 2.0 - 1.0, z * 2.0 - 1.0, 1.0};
    double salida[4];
    transforma(inversa, entrada, salida);
    if (salida[3] == 0.0)
        return false;
    mundo = Punto3D(salida[0] / salida[3], salida[1] / salida[3], salida[2] / salida[3]);
    return true;
}

void ajustaAspecto(Rectangulo& ventana, int ancho, int alto) {
    if (ancho <= 0 || alto <= 0)
        return;
    // For 800 x 400, a is 2 and an x range of -10..10 becomes -20..20 while y stays, so a unit has
    // the same pixel size on both axes if the window was square.
    const double a = static_cast<double>(ancho) / alto;
    if (a < 1.0) {
        ventana.ymin /= a;
        ventana.ymax /= a;
    } else if (a > 1.0) {
        ventana.xmin *= a;
        ventana.xmax *= a;
    }
}

// Zero would collapse the window to a point and a negative factor would swap its sides.
// escalaVentana does not test its factor itself.
bool factorZoomValido(double f) { return std::isfinite(f) && f > 0.0; }

void escalaVentana(Rectangulo& v, double f) {
    const double cx = (v.xmin + v.xmax) / 2.0, cy = (v.ymin + v.ymax) / 2.0;
    v = Rectangulo(cx + (v.xmin - cx) * f, cy + (v.ymin - cy) * f, cx + (v.xmax - cx) * f, cy + (v.ymax - cy) * f);
}

double tamanoPixel(const Rectangulo& ventana, int ancho, int alto) {
    const double px = ancho > 0 ? anchoRect(ventana) / ancho : 0.0;
    const double py = alto > 0 ? altoRect(ventana) / alto : 0.0;
    return std::max(px, py);
}

// Perspective ignores the window e; the other modes ignore fov, cerca and lejos. A viewport
// without height takes aspect 1 to avoid dividing by zero.
Matriz4 matrizProyeccionModo(int modo, const Rectangulo& e, int ancho, int alto, double fov, double cerca,
                             double lejos) {
    if (modo == MODO_PERSPECTIVA)
        return matrizPerspectiva(fov, alto > 0 ? static_cast<double>(ancho) / alto : 1.0, cerca, lejos);
    return matrizOrtogonal(e.xmin, e.xmax, e.ymin, e.ymax, -5000.0, 5000.0);
}

Matriz4 matrizVistaModo(int modo, const Cuaternio& q, const Punto3D& centro, bool centroEnOjo) {
    const Matriz4 t = matrizTraslacion(-centro.x, -centro.y, -centro.z);
    if (modo == MODO_PLANTA)
        return t;
    // Translation on the left acts after the rotation; in the general case below it acts before,
    // so the scene turns about the view centre.
    if (centroEnOjo && modo == MODO_ORTOGONAL)
        return multiplica(t, matrizRotacion(q));
    return multiplica(matrizRotacion(q), t);
}

void calculaBarras(const Rectangulo& e, const Rectangulo& w, const Punto3D& c, BarraDesplazamiento& h,
                   BarraDesplazamiento& v) {
    h = BarraDesplazamiento();
    v = BarraDesplazamiento();
    const double ew = anchoRect(e), eh = altoRect(e);
    // The negated comparisons also reject NaN, which a plain test for <= 0 would let through.
    if (!(ew > 0.0) || !(eh > 0.0) || !std::isfinite(ew) || !std::isfinite(eh))
        return;
    const double ww = anchoRect(w), wh = altoRect(w);
    // Clamping comes before the cast because converting a double outside the range of int is
    // undefined behaviour; non-finite values become 0.
    const auto entero = [](double x) {
        if (!std::isfinite(x))
            return 0;
        return static_cast<int>(std::trunc(std::clamp(x, -1e9, 1e9)));
    };
    // The position is that of the window's left edge, not its centre. For extents 0..200, a window
    // 50 wide and centre 100, it is (100 - 25) / 200 · 10000 = 3750, with a thumb of 2500.
    h.posicion = entero((c.x - e.xmin - ww / 2.0) / ew * RANGO_BARRAS);
    h.pulgar = entero(ww / ew * RANGO_BARRAS);
    h.rango = RANGO_BARRAS;
    // Measured down from ymax, since a scroll bar grows downward while y grows upward.
    v.posicion = entero((e.ymax - c.y - wh / 2.0) / eh * RANGO_BARRAS);
    v.pulgar = entero(wh / eh * RANGO_BARRAS);
    v.rango = RANGO_BARRAS;
}

bool centroDesdeBarra(bool horizontal, int posicion, const Rectangulo& e, const Rectangulo& w, double& coordenada) {
    // Extents that give empty bars (see calculaBarras) give no inverse either.
    const double ew = anchoRect(e), eh = altoRect(e);
    if (!(ew > 0.0) || !(eh > 0.0) || !std::isfinite(ew) || !std::isfinite(eh))
        return false;
    const double extension = horizontal ? ew : eh;
    const double ventana = horizontal ? anchoRect(w) : altoRect(w);
    if (!(ventana < extension))
        return false;
    // With the numbers used in calculaBarras, 3750 gives an offset of 75, and 0 + 25 + 75 restores
    // the centre 100. Positions were truncated to whole steps, so a round trip can be off by up to
    // one step of the range.
    const double desplazamiento = static_cast<double>(posicion) / RANGO_BARRAS * extension;
    coordenada = horizontal ? e.xmin + ventana / 2.0 + desplazamiento : e.ymax - ventana / 2.0 - desplazamiento;
    return true;
}

double pasoAjusteValido(double paso) { return std::isfinite(paso) && paso > 0.0 ? paso : 1.0; }

// Halves round upward, not away from zero: with step 1, 2.5 gives 3 and -2.5 gives -2.
double ajustaAPaso(double v, double paso) {
    const double p = pasoAjusteValido(paso);
    return std::floor(v / p + 0.5) * p;
}
