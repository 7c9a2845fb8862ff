/*
 * Draws markers, pixel rectangles and vertex runs through fixed-function OpenGL, and converts
 * points and limits between world and window. Nothing about the view is kept here: the conversions
 * read the matrices and the viewport from the GL when called, so the context must be current and
 * the view already loaded. The arithmetic itself is left to proyecta and desproyecta, which take
 * those matrices as arguments. The marker bitmaps are the one thing held between calls.
 */
#include "canvas/gl/utilidades_gl.h"

#include "canvas/gl/vista.h"
#include "roadlib/angulos.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// Rows bottom first, as 16-bit words.
constexpr uint16_t FILAS_MARCADORES[NUM_MARCADORES][LADO_MARCADOR] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0xFF80, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0xFF80},
    {0x8080, 0x4100, 0x4100, 0x2200, 0x2200, 0x2200, 0x4100, 0x4100, 0x8080},
    {0x8080, 0x4100, 0x2200, 0x1400, 0x0800, 0x1400, 0x2200, 0x4100, 0x8080},
    {0x0800, 0x0800, 0x0800, 0x0800, 0xFF80, 0x0800, 0x0800, 0x0800, 0x0800},
    {0x1C00, 0x2200, 0x4100, 0x8080, 0x8080, 0x8080, 0x4100, 0x2200, 0x1C00},
    {0xFF80, 0x4100, 0x2200, 0x1400, 0x0800, 0x1400, 0x2200, 0x4100, 0xFF80},
    {0xFF80, 0x8800, 0xA800, 0x8800, 0xF800, 0x8000, 0x8000, 0x8000, 0x8000},
    {0x0800, 0x1400, 0x2200, 0x4100, 0x8080, 0x4100, 0x2200, 0x1400, 0x0800},
    {0xFF80, 0x8080, 0x4100, 0x4100, 0x2200, 0x2200, 0x1400, 0x1400, 0x0800},
    {0x1C00, 0x2200, 0x4100, 0x8080, 0x8080, 0x8080, 0x4100, 0x2200, 0x1FF8},
    {0x0800, 0x1C00, 0x0800, 0x4900, 0xFF80, 0x4900, 0x0800, 0x1C00, 0x0800},
    {0x1C00, 0x2A00, 0x4900, 0x8880, 0xFF80, 0x8880, 0x4900, 0x2A00, 0x1C00},
};

// The marker rows split into the byte stream glBitmap reads, high byte first whatever the
// machine's byte order: 0x0800 becomes 0x08, 0x00, which sets the fifth pixel from the left.
struct TablaMarcadores {
    uint8_t bytes[NUM_MARCADORES][2 * LADO_MARCADOR];
    TablaMarcadores() {
        for (int i = 0; i < NUM_MARCADORES; ++i)
            for (int f = 0; f < LADO_MARCADOR; ++f) {
                bytes[i][2 * f] = static_cast<uint8_t>(FILAS_MARCADORES[i][f] >> 8);
                bytes[i][2 * f + 1] = static_cast<uint8_t>(FILAS_MARCADORES[i][f] & 0xFF);
            }
    }
};

// Built on the first call and kept until the program ends, so pointers into it stay valid.
const TablaMarcadores& tabla() {
    static const TablaMarcadores t;
    return t;
}

// A snapshot of the GL's matrices and viewport, taken on construction. It must not be made between
// glBegin and glEnd, where glGet is an error.
struct MatricesGL {
    Matriz4 vista, proyeccion;
    int vp[4] = {0, 0, 0, 0};
    MatricesGL() {
        glGetDoublev(GL_MODELVIEW_MATRIX, vista.m);
        glGetDoublev(GL_PROJECTION_MATRIX, proyeccion.m);
        glGetIntegerv(GL_VIEWPORT, vp);
    }
};

}  // namespace

const uint8_t* bitmapMarcador(int indice) {
    // An index out of range gets marker 0, whose rows are blank.
    if (indice < 0 || indice >= NUM_MARCADORES)
        indice = 0;
    return tabla().bytes[indice];
}

void dibujaMarcador(const Punto3D& p, int indice) {
    if (indice <= 0 || indice >= NUM_MARCADORES)
        return;
    glRasterPos3d(p.x, p.y, p.z);
    // The origin (4, 4) puts the middle pixel of the 9 x 9 pattern on the point. Rows lie two
    // bytes apart, so GL_UNPACK_ALIGNMENT must be 1 or 2 here. If the point itself is clipped, the
    // raster position is invalid and the whole marker is dropped.
    glBitmap(LADO_MARCADOR, LADO_MARCADOR, 4.0f, 4.0f, 0.0f, 0.0f, bitmapMarcador(indice));
}

void dibujaRectangulo(int x0, int y0, int x1, int y1, bool relleno) {
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(vp[0], vp[2], vp[1], vp[3], -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Saves the colour, polygon mode and enables changed below. The matrix mode is not among them:
    // the function leaves GL_MODELVIEW selected.
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
    // The dash pattern is the caller's, as only the enable is set here.
    glEnable(GL_LINE_STIPPLE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    // The fill uses the caller's current colour and starts one unit inside the lower left edges:
    // corners 10 and 20 fill from 11 to 20. It must come before the switch to GL_LINE.
    if (relleno)
        glRectf(static_cast<float>(std::min(x0, x1) + 1), static_cast<float>(std::min(y0, y1) + 1),
                static_cast<float>(std::max(x0, x1)), static_cast<float>(std::max(y0, y1)));
    glFinish();
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
    glRectf(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Counts by running the same single-precision loop as verticesCirculo, because rounding in the
// running sum can let in a vertex beyond n. Change both loops together, or the count will no
// longer match what is emitted.
int cuentaVerticesCirculo(int n) {
    if (n <= 0)
        return 0;
    const float paso = static_cast<float>(angulos::DOS_PI_EXACTO / n);
    int cuenta = 0;
    for (float a = 0.0f; a < static_cast<float>(angulos::DOS_PI_EXACTO); a += paso)
        ++cuenta;
    return cuenta;
}

// Goes counterclockwise from the lowest point, (cx, cy - r), at z = 0 whatever c.z is. The caller
// supplies the glBegin and glEnd.
void verticesCirculo(const Punto3D& c, float r, int n) {
    if (n <= 0)
        return;
    const float paso = static_cast<float>(angulos::DOS_PI_EXACTO / n);
    const float cx = static_cast<float>(c.x), cy = static_cast<float>(c.y);
    for (float a = 0.0f; a < static_cast<float>(angulos::DOS_PI_EXACTO); a += paso)
        glVertex3f(cx + r * std::sin(a), cy - r * std::cos(a), 0.0f);
}

void proyectaPunto(Punto3D& ventana, const Punto3D& p) {
    const MatricesGL m;
    proyecta(p, m.vista, m.proyeccion, m.vp, ventana);
}

void desproyectaPunto(Punto3D& mundo, double x, double y, double z, bool leeProfundidad) {
    if (leeProfundidad) {
        // Starting from z keeps the caller's depth if the read fails. The pixel is found by
        // truncating x and y, while the conversion below uses them whole.
        GLfloat profundidad = static_cast<GLfloat>(z);
        glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &profundidad);
        z = profundidad;
    }
    const MatricesGL m;
    desproyecta(x, y, z, m.vista, m.proyeccion, m.vp, mundo);
}

void centroVista(Punto3D& centro) {
    const MatricesGL m;
    const double cx = (m.vp[0] + m.vp[2]) / 2.0, cy = (m.vp[1] + m.vp[3]) / 2.0;
    Punto3D a, b;
    desproyecta(cx, cy, 0.0, m.vista, m.proyeccion, m.vp, a);
    desproyecta(cx, cy, 1.0, m.vista, m.proyeccion, m.vp, b);
    // Halfway between the points on the near and far planes under the same window position.
    centro = (a + b) / 2.0;
}

void limitesVentana(Rectangulo& ventana, int margen) {
    const MatricesGL m;
    Punto3D p0, p1;
    if (!desproyecta(m.vp[0] + margen, m.vp[1] + margen, 0.0, m.vista, m.proyeccion, m.vp, p0) ||
        !desproyecta(m.vp[2] - margen, m.vp[3] - margen, 0.0, m.vista, m.proyeccion, m.vp, p1)) {
        // An inverted rectangle, xmax below xmin, tells the caller that the view could not be
        // inverted.
        ventana = Rectangulo(0.0, 0.0, -1.0, -1.0);
        return;
    }
    ventana = Rectangulo(p0.x, p0.y, p1.x, p1.y);
}

void rotaVector(Punto3D& r, const Punto3D& v) {
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    // Only the upper 3 x 3 of the column-major matrix is applied, so directions turn without the
    // view's translation. The result is built before it is assigned, so r and v may be the same
    // object.
    r = Punto3D(v.x * m[0] + v.y * m[4] + v.z * m[8], v.x * m[1] + v.y * m[5] + v.z * m[9],
                v.x * m[2] + v.y * m[6] + v.z * m[10]);
}

void limitesEnVista(const Punto3D& min, const Punto3D& max, Punto3D& minVista, Punto3D& maxVista) {
    minVista = Punto3D(DBL_MAX, DBL_MAX, DBL_MAX);
    maxVista = Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: i = 5 gives max.x, min.y, max.z. All eight are needed,
        // since after a turn any of them may be an extreme.
        const Punto3D esquina((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        Punto3D r;
        rotaVector(r, esquina);
        minVista = minimo(minVista, r);
        maxVista = maximo(maxVista, r);
    }
}

// Copies p and zeroes the coordinate in which p and q differ least: for (1, 2, 3) and (5, 2.5, 9)
// the differences are 4, 0.5 and 6, giving (1, 0, 3). Ties go to z first, then to y.
void anulaEjeMenor(Punto3D& r, const Punto3D& p, const Punto3D& q) {
    const double dx = std::fabs(p.x - q.x), dy = std::fabs(p.y - q.y), dz = std::fabs(p.z - q.z);
    r = p;
    if (dx < dy) {
        if (dz <= dx)
            r.z = 0.0;
        else
            r.x = 0.0;
    } else {
        if (dz <= dy)
            r.z = 0.0;
        else
            r.y = 0.0;
    }
}

void emiteVertices(unsigned modo, const Punto3D* puntos, size_t n) {
    if (n == 0)
        return;
    emiteTramos(modo, puntos, {{0, n}});
}

// Each pair is a first index and a count within puntos. The points are read from the caller's
// memory during the call, so they need not outlive it.
void emiteTramos(unsigned modo, const Punto3D* puntos, const std::vector<std::pair<size_t, size_t>>& tramos) {
    if (tramos.empty())
        return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    // An array left enabled by earlier drawing would also be read by glDrawArrays, through a
    // pointer that may no longer hold enough data.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_INDEX_ARRAY);
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The stride is the whole point, which relies on x, y and z being consecutive doubles in
    // Punto3D.
    glVertexPointer(3, GL_DOUBLE, static_cast<GLsizei>(sizeof(Punto3D)), &puntos->x);
    for (const auto& [primero, cuenta] : tramos)
        glDrawArrays(static_cast<GLenum>(modo), static_cast<GLint>(primero), static_cast<GLsizei>(cuenta));
    glPopClientAttrib();
}
