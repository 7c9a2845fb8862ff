// The GUI test path: a real window with an OpenGL canvas, drawn and read back.

#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include <GL/gl.h>

namespace {

struct Pixel {
    unsigned char r, g, b;
};

// Reads from the current context's selected read buffer, so SetCurrent and glReadBuffer must come
// first. Coordinates are in pixels from the lower left corner.
Pixel leePixel(int x, int y) {
    unsigned char rgb[3] = {0, 0, 0};
    // At the default alignment of 4 a row of one RGB pixel would be padded to 4 bytes; at 1 it
    // takes exactly the 3 of the array.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

TEST(VentanaGL, DibujaYLeeUnPixelDelBufferTrasero) {
    wxGLAttributes atributos;
    atributos.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(atributos));

    auto* marco = new wxFrame(nullptr, wxID_ANY, "Prueba GL", wxDefaultPosition, wxSize(320, 240));
    auto* lienzo = new wxGLCanvas(marco, atributos, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(lienzo, 1, wxEXPAND);
    marco->SetSizer(sizer);
    marco->Show();
    // The context can be made current only once the canvas is really on screen.
    ASSERT_TRUE(pruebas::esperaHasta([&] { return lienzo->IsShownOnScreen(); }));
    pruebas::procesaEventos(100);

    wxGLContext contexto(lienzo);
    ASSERT_TRUE(contexto.IsOK());
    ASSERT_TRUE(lienzo->SetCurrent(contexto));

    // OpenGL works in pixels: at a scale factor of 2, a client width of 300 gives 600.
    const wxSize tam = lienzo->GetClientSize() * lienzo->GetContentScaleFactor();
    // Keeps the corner sample outside the square: at 21 pixels it starts at 5.25, beyond pixel 2.
    ASSERT_GT(tam.x, 20);
    ASSERT_GT(tam.y, 20);
    glViewport(0, 0, tam.x, tam.y);
    glDrawBuffer(GL_BACK);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    // With both matrices at identity, ±0.5 covers the middle half of each axis.
    glVertex2f(-0.5f, -0.5f);
    glVertex2f(0.5f, -0.5f);
    glVertex2f(0.5f, 0.5f);
    glVertex2f(-0.5f, 0.5f);
    glEnd();
    glFinish();

    // Read before SwapBuffers, which leaves the back buffer's contents undefined.
    glReadBuffer(GL_BACK);
    const Pixel centro = leePixel(tam.x / 2, tam.y / 2);
    const Pixel esquina = leePixel(2, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(centro.r, 0);
    EXPECT_EQ(centro.g, 255);
    EXPECT_EQ(centro.b, 0);
    EXPECT_EQ(esquina.r, 255);
    EXPECT_EQ(esquina.g, 0);
    EXPECT_EQ(esquina.b, 0);

    lienzo->SwapBuffers();
    // Destroy defers the frame's deletion to event processing, hence the events handled next.
    marco->Destroy();
    pruebas::procesaEventos(50);
}

}  // namespace

TEST(LocalePrograma, TextosConAcentosLleganEnterosAlToolkit) {
    // The tests run with whatever locale the environment gives (CI: none);
    // the program's locale makes "ó" reach the toolkit whole, where the C
    // locale would turn the text into an empty string.
    const wxString t = _("Longitud prolongación");
    EXPECT_EQ(t.ToStdString(wxConvUTF8), "Longitud prolongación");
    // Eight characters, though nine bytes in UTF-8.
    EXPECT_EQ(wxString("Azimut ñ").length(), 8u);
}
