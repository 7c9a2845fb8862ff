/*
 * Draws the axes indicator, first the letters as bitmaps without lighting and then the arrows as
 * lit GLU solids, and separately the two axis lines of the plan. The letters' row tables are split
 * into bytes once and handed to glBitmap. The indicator sets up its own light and material and
 * puts back the GL attributes it changed, so the scene's lighting is not disturbed.
 */
#include "canvas/gl/ejes_gl.h"

#include "canvas/gl/contexto.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr uint16_t FILAS_X[16] = {0x0000, 0x4002, 0x2004, 0x1008, 0x0810, 0x0420, 0x0240, 0x0180,
                                  0x0180, 0x0240, 0x0420, 0x0810, 0x1008, 0x2004, 0x4002, 0x0000};
constexpr uint16_t FILAS_Y[16] = {0x0000, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100, 0x0100,
                                  0x0100, 0x0280, 0x0440, 0x0820, 0x1010, 0x2008, 0x4004, 0x0000};
constexpr uint16_t FILAS_Z[16] = {0x0000, 0x7FFE, 0x2000, 0x1000, 0x0800, 0x0400, 0x0200, 0x0100,
                                  0x0080, 0x0040, 0x0020, 0x0010, 0x0008, 0x0004, 0x7FFE, 0x0000};

// Splits each 16-bit row high byte first, because glBitmap takes the leftmost pixels from the
// first byte: 0x4002 becomes 0x40, 0x02.
struct Glifo {
    uint8_t bytes[32];
    explicit Glifo(const uint16_t (&filas)[16]) {
        for (int i = 0; i < 16; ++i) {
            bytes[2 * i] = static_cast<uint8_t>(filas[i] >> 8);
            bytes[2 * i + 1] = static_cast<uint8_t>(filas[i] & 0xFF);
        }
    }
};

// Takes red, green and blue from the top three bytes and drops the alpha: 0xFF0000FF gives 255, 0,
// 0.
void color(uint32_t c) {
    glColor3ub(static_cast<GLubyte>(c >> 24), static_cast<GLubyte>(c >> 16), static_cast<GLubyte>(c >> 8));
}

void letra(char l, float x, float y, float z, uint32_t c) {
    // The colour must come before glRasterPos3f, which latches it for the bitmap; the 8, 8 origin
    // centres the glyph on the point.
    color(c);
    glRasterPos3f(x, y, z);
    glBitmap(16, 16, 8.0f, 8.0f, 0.0f, 0.0f, glifoEje(l));
}

}  // namespace

const uint8_t* glifoEje(char l) {
    static const Glifo x(FILAS_X), y(FILAS_Y), z(FILAS_Z);
    switch (l) {
    case 'X': return x.bytes;
    case 'Y': return y.bytes;
    case 'Z': return z.bytes;
    default: return nullptr;
    }
}

// gluNewQuadric returns null when memory runs out; dibuja then draws only the letters.
EjesGL::EjesGL() : cuadrica_(gluNewQuadric()) {}

EjesGL::~EjesGL() {
    if (cuadrica_ != nullptr)
        gluDeleteQuadric(cuadrica_);
}

void EjesGL::setColores(uint32_t x, uint32_t y, uint32_t z) {
    colorX = x;
    colorY = y;
    colorZ = z;
}

// Expects the modelview matrix to be the current one.
void EjesGL::dibuja(bool conZ) {
    glPushAttrib(GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LIGHTING_BIT | GL_ENABLE_BIT);
    // With lighting on, the raster colour would come from the lights instead of from the axis
    // colour.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    letra('X', 0.9f, 0.0f, 0.0f, colorX);
    letra('Y', 0.0f, 0.9f, 0.0f, colorY);
    if (conZ)
        letra('Z', 0.0f, 0.0f, 0.9f, colorZ);

    glPushMatrix();
    // GL transforms a light's position by the current modelview matrix; the identity keeps the
    // light fixed to the viewer while the axes turn. The zero w makes it directional.
    glLoadIdentity();
    const GLfloat ambiente[4] = {0.1f, 0.1f, 0.1f, 1.0f}, difusa[4] = {0.8f, 0.8f, 0.8f, 1.0f},
                  especular[4] = {0.5f, 0.5f, 0.5f, 1.0f}, posicion[4] = {0.0f, 30.0f, 60.0f, 0.0f},
                  blanco[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambiente);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, difusa);
    glLightfv(GL_LIGHT0, GL_SPECULAR, especular);
    glLightfv(GL_LIGHT0, GL_POSITION, posicion);
    glMaterialfv(GL_FRONT, GL_SPECULAR, blanco);
    glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);
    for (GLenum luz = GL_LIGHT1; luz <= GL_LIGHT6; ++luz)
        glDisable(luz);
    glEnable(GL_LIGHT0);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambiente);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    // Lets the glColor of each arrow set its ambient and diffuse material.
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_LIGHTING);
    glPopMatrix();
    glShadeModel(GL_SMOOTH);

    // Draws along +z: a shaft up to 0.6 and a cone ending at 0.8, short of the letter at 0.9. It
    // leaves the matrix translated, so each call sits between a push and a pop.
    const auto flecha = [this]() {
        gluCylinder(cuadrica_, 0.05, 0.05, 0.6, 8, 1);
        glTranslatef(0.0f, 0.0f, 0.6f);
        gluCylinder(cuadrica_, 0.15, 0.0, 0.2, 8, 1);
    };
    if (cuadrica_ != nullptr) {
        if (conZ) {
            glPushMatrix();
            color(colorZ);
            flecha();
            glPopMatrix();
        }
        glPushMatrix();
        // Turns +z onto +x; the -90 degrees about x further down turns +z onto +y.
        glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
        color(colorX);
        flecha();
        glPopMatrix();
        glPushMatrix();
        glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
        color(colorY);
        flecha();
        glPopMatrix();
    }
    glPopAttrib();
}

// The saved attributes cover only the depth state, so white remains the current colour afterwards.
void dibujaLineasEjes(ContextoDibujo* ctx) {
    const Rectangulo& v = ctx->ventana;
    const double ox = ctx->origen.x, oy = ctx->origen.y;
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushAttrib(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glBegin(GL_LINES);
    // Added in double before narrowing, so large coordinates cancel first: xmin 1000 with an
    // origin of -1100 gives -100.
    glVertex2f(static_cast<float>(v.xmin + ox), 0.0f);
    glVertex2f(static_cast<float>(v.xmax + ox), 0.0f);
    glVertex2f(0.0f, static_cast<float>(v.ymin + oy));
    glVertex2f(0.0f, static_cast<float>(v.ymax + oy));
    glEnd();
    glPopAttrib();
}
