/*
 * Builds a frame holding a GL canvas for tests, and reads results back from it as pixels or as GL
 * selection hits. The constructor shows the window and pumps events until the canvas has the
 * requested size. A test then calls plano to fix a plan view, which also stores the window and
 * centre that pixelDe needs to turn drawing coordinates into pixels. The image helpers take a
 * predicate on a colour, such as the ones at the end.
 */
#include "canvas/tests/soporte_canvas.h"

#include "canvas/gl/figura_gl.h"
#include "canvas/gl/nombres_gl.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/sizer.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

namespace pruebas {

VentanaCanvas::VentanaCanvas(int ancho, int alto, const std::function<CanvasGL*(wxWindow*)>& fabrica)
    : ancho_(ancho), alto_(alto) {
    marco = new wxFrame(nullptr, wxID_ANY, "Lienzo", wxPoint(0, 0), wxDefaultSize);
    canvas = fabrica ? fabrica(marco) : new CanvasGL(marco, CanvasGL::getContextoGL(marco));
    canvas->setContenedor(&contenedor);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas, 1, wxEXPAND);
    marco->SetSizer(sizer);
    marco->SetClientSize(ancho, alto);
    marco->Show();
    EXPECT_TRUE(esperaHasta([&] { return canvas->IsShownOnScreen(); }));
    canvas->desactivaOpcion(OPCION_INDICADOR_EJES);
    canvas->activaOpcion(OPCION_VISTA_FIJA);
    // The sizer's layout reaches the canvas through events, so the size is awaited before the
    // viewport is set from it.
    EXPECT_TRUE(esperaHasta([&] { return canvas->GetClientSize() == wxSize(ancho, alto); }))
        << canvas->GetClientSize().x << " x " << canvas->GetClientSize().y;
    procesaEventos(50);
    canvas->setViewport(0, 0, ancho, alto);
    canvas->setModo(MODO_ORTOGONAL);
}

VentanaCanvas::~VentanaCanvas() {
    // The container is a member and the canvas holds its address, so it is detached first. Destroy
    // may defer the frame's deletion, and the events pumped afterwards let it happen.
    canvas->setContenedor(nullptr);
    marco->Destroy();
    procesaEventos(20);
}

void VentanaCanvas::plano(const Rectangulo& ventana, const Punto3D& centro) {
    canvas->desactivaOpcion(OPCION_REJILLA | OPCION_EJES | OPCION_INDICADOR_EJES);
    canvas->activaOpcion(OPCION_VISTA_FIJA);
    canvas->setModo(MODO_PLANTA);
    canvas->setVentanaSolicitada(ventana);
    canvas->setCentro(centro);
    canvas->aplicaProyeccion();
    ventana_ = ventana;
    centro_ = centro;
}

// Gives y counted from the bottom, as GL does; wx client coordinates need the height minus y. With
// a 400 x 400 canvas, centre (0, 0) and an adjusted window of -10 to 10 on both axes, (5, 3) gives
// (300, 260).
wxPoint VentanaCanvas::pixelDe(double x, double y) const {
    Rectangulo e = ventana_;
    ajustaAspecto(e, ancho_, alto_);
    return wxPoint(static_cast<int>((x - centro_.x - e.xmin) / (e.xmax - e.xmin) * ancho_),
                   static_cast<int>((y - centro_.y - e.ymin) / (e.ymax - e.ymin) * alto_));
}

wxImage VentanaCanvas::captura() {
    wxImage imagen;
    EXPECT_TRUE(canvas->capturaImagen(imagen));
    return imagen;
}

// A position outside the image yields a default Rgb, so hayCerca can search past the borders.
Rgb VentanaCanvas::pixel(const wxImage& imagen, int x, int y) {
    if (x < 0 || y < 0 || x >= imagen.GetWidth() || y >= imagen.GetHeight())
        return Rgb();
    const unsigned char* p = imagen.GetData() + (static_cast<size_t>(y) * imagen.GetWidth() + x) * 3;
    return Rgb{p[0], p[1], p[2]};
}

bool VentanaCanvas::hayCerca(const wxImage& imagen, int x, int y, int radio, const std::function<bool(Rgb)>& prueba) {
    for (int dy = -radio; dy <= radio; ++dy)
        for (int dx = -radio; dx <= radio; ++dx)
            if (prueba(pixel(imagen, x + dx, y + dy)))
                return true;
    return false;
}

int VentanaCanvas::cuenta(const wxImage& imagen, const std::function<bool(Rgb)>& prueba) {
    int n = 0;
    for (int y = 0; y < imagen.GetHeight(); ++y)
        for (int x = 0; x < imagen.GetWidth(); ++x)
            n += prueba(pixel(imagen, x, y)) ? 1 : 0;
    return n;
}

std::vector<std::vector<uint32_t>> VentanaCanvas::selecciona(int x, int y, int lado) {
    std::vector<std::vector<uint32_t>> registros;
    if (!canvas->haceActual())
        return registros;
    std::vector<GLuint> buffer(1 << 16);
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    glPushName(NOMBRE_BASE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const Viewport& v = canvas->getViewport();
    GLint vp[4] = {v.x0, v.y0, v.ancho(), v.alto()};
    // Multiplies the current matrix, hence the identity loaded before it.
    gluPickMatrix(x, y, lado, lado, vp);
    canvas->cargaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    ContextoDibujo ctx;
    ctx.modo = ContextoDibujo::SELECCION;
    ctx.ancho = v.ancho();
    ctx.alto = v.alto();
    ctx.tamanoPixel = static_cast<float>(FiguraGL::tamanoPixel);
    canvas->dibujaEscena(ctx);
    // Negative if the hit buffer overflowed; the loop then does not run and the result is empty.
    const GLint golpes = glRenderMode(GL_RENDER);
    size_t i = 0;
    for (GLint g = 0; g < golpes && i + 3 <= buffer.size(); ++g) {
        // A hit record is a name count, two depths and then the names: with n = 2 at i = 0, the
        // names are at 3 and 4 and the next record starts at 5.
        const GLuint n = buffer[i];
        if (i + 3 + n > buffer.size())
            break;
        registros.emplace_back(buffer.begin() + static_cast<long>(i) + 3,
                               buffer.begin() + static_cast<long>(i + 3 + n));
        i += 3 + n;
    }
    canvas->aplicaProyeccion();
    return registros;
}

bool esNegro(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }
bool rojo(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool verde(Rgb c) { return c.g > 200 && c.r < 60 && c.b < 60; }
bool blanco(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

}  // namespace pruebas
