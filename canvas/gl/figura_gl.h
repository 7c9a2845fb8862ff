#pragma once
// The GL part that every GL figure embeds (as a member, not a base): the
// figure's display list, the begin and end steps around each figure's
// drawing (state saved, colour, GL selection names), the three text fonts
// shared by the process and the world size of one screen pixel for screen
// texts.
//
// Batch compilation: the layer renderer compiles runs of figures into one
// display list each. While it does (FiguraGL::LoteCompilacion alive), the
// begin and end steps save no state and each figure leaves the GL state as
// it found it apart from the current colour; the renderer saves the state
// once around the whole run.

#include "roadlib/punto3d.h"

#include <cstdint>
#include <functional>
#include <string>

class ContextoDibujo;
class FTFont;

namespace cad {
class Figura;
}

// The colour (packed RGBA) the figure draws with in this drawing: the
// layer's colour lent by the context for a figure coloured by layer, else
// its own.
uint32_t colorDibujo(const cad::Figura& figura, const ContextoDibujo* ctx);

// The font file for the GL texts: the file named by QUORVEL_FUENTE when it
// exists, else fontconfig's match for "Arial" (Liberation Sans), else DejaVu
// Sans; empty when none is found.
std::string rutaFuente();

class FiguraGL {
public:
    FiguraGL();
    // A copy has no display list and no selection name of its own yet.
    FiguraGL(const FiguraGL& otra);
    FiguraGL& operator=(const FiguraGL&) = delete;
    ~FiguraGL();

    // A figure that gives its colour inside its own glBegin … glEnd while a
    // run is compiled (colorPropio) lets the GL merge the run's primitives
    // into one: a colour set between primitives would split them.
    void iniciaDibujo(int modo, cad::Figura* figura, int tipo, const uint32_t& color, bool colorPropio = false);
    void terminaDibujo(int modo);
    // Lighting off for the figure (the batch renderer turns it off once).
    static void desactivaLuces();

    // The figure's own display list is compiled only when the figure is
    // first drawn on its own or picked, not when it is made: a drawing drawn
    // through runs (which take the geometry into their own lists) makes no
    // list per figure. emite sends the geometry.
    // listaAlDia: the list, compiled again by emite when there is none or
    // the figure changed since (marcaPendiente); not while a list compiles.
    uint32_t listaAlDia(const std::function<void()>& emite);
    // Replays the list; inside a run being compiled, sends the geometry into
    // the run instead.
    void llamaLista(const std::function<void()>& emite);
    void marcaPendiente() { pendiente_ = true; }
    // The list as it is, 0 while none was compiled.
    uint32_t getLista() const { return lista_; }

    // The selection name given to the figure, 0 until it first drew names.
    uint32_t getNombre() const { return nombre_; }

    float tamanoFuente = 14.0f;
    Punto3D puntos[2];
    float desplazamientoPoligono = 0.0f;

    // World size of one screen pixel for screen-size texts, from the current
    // matrices and a viewport of ancho x alto pixels.
    static void calculaTamanoPixel(double ancho, double alto);
    static double tamanoPixel;

    // The shared fonts (none before the first FiguraGL or after the last).
    static FTFont* fuentePixmap();
    static FTFont* fuenteTextura();
    static FTFont* fuentePoligono();
    // The polygon font's twin that sends its glyphs' vertices at each call
    // instead of replaying glyph lists (Mesa's feedback mode fails on the
    // latter): its triangles are read back through feedback.
    static FTFont* fuentePoligonoInmediata();
    static int getNumVivas();
    // How many times the fonts were loaded in this process.
    static int getCargasFuentes();

    static bool compilandoLote();
    static void aplicaColor(const uint32_t& color);
    class LoteCompilacion {
    public:
        LoteCompilacion();
        ~LoteCompilacion();
        LoteCompilacion(const LoteCompilacion&) = delete;
        LoteCompilacion& operator=(const LoteCompilacion&) = delete;
    };

private:
    uint32_t lista_ = 0;
    bool pendiente_ = true;
    uint32_t nombre_ = 0;
    bool desplazamientoActivo_ = false;
};
