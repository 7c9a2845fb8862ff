#pragma once
// A shown frame holding one canvas and a figure container, for the GUI
// tests: pictures read back from the canvas, and GL selection passes whose
// hit records are returned as name lists.

#include "canvas/canvas_gl.h"
#include "cad/contenedor.h"

#include <wx/frame.h>
#include <wx/image.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace pruebas {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class VentanaCanvas {
public:
    // A client area of ancho x alto pixels; the canvas is shown and has run
    // its first GL set-up when the constructor returns. `fabrica` makes the
    // canvas (a plain CanvasGL without one).
    explicit VentanaCanvas(int ancho = 400, int alto = 400, const std::function<CanvasGL*(wxWindow*)>& fabrica = {});
    ~VentanaCanvas();
    VentanaCanvas(const VentanaCanvas&) = delete;
    VentanaCanvas& operator=(const VentanaCanvas&) = delete;

    // The plan view over the window (centred on `centro`), without scroll
    // bars, axes indicator or grid.
    void plano(const Rectangulo& ventana = Rectangulo(-10, -10, 10, 10), const Punto3D& centro = Punto3D());
    // Window pixel (y from the bottom) of a world point in that plan view.
    wxPoint pixelDe(double x, double y) const;

    // The picture of the canvas (rows bottom first, as GL reads them).
    wxImage captura();
    static Rgb pixel(const wxImage& imagen, int x, int y);
    // Whether some pixel within `radio` of (x, y) satisfies the test.
    static bool hayCerca(const wxImage& imagen, int x, int y, int radio, const std::function<bool(Rgb)>& prueba);
    static int cuenta(const wxImage& imagen, const std::function<bool(Rgb)>& prueba);

    // A GL selection pass over a square of `lado` pixels centred on the
    // window point (y from the bottom): the name list of every hit.
    std::vector<std::vector<uint32_t>> selecciona(int x, int y, int lado = 5);

    wxFrame* marco = nullptr;
    CanvasGL* canvas = nullptr;
    ContenedorFiguras contenedor;

private:
    Rectangulo ventana_;
    Punto3D centro_;
    int ancho_, alto_;
};

bool esNegro(Rgb c);
bool rojo(Rgb c);
bool verde(Rgb c);
bool blanco(Rgb c);

}  // namespace pruebas
