/*
 * Paints program icons at run time: a white line on a coloured rounded square. The colour and line
 * are chosen once per program, then drawn afresh at each size rather than scaled from one bitmap.
 * The line is stored in unit coordinates, so the same points serve 16, 32 and 48 pixels.
 */
#include "appkit/icono_programa.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Dibujo {
    wxColour fondo;
    std::vector<wxPoint2DDouble> trazo;  // in a unit square, y downwards
};

Dibujo dibujoDe(Programa programa) {
    switch (programa) {
    case Programa::Ortivan:  // straight, curve, straight in plan
        return {wxColour(46, 125, 50),
                {{0.12, 0.84}, {0.34, 0.66}, {0.48, 0.52}, {0.58, 0.38}, {0.70, 0.26}, {0.88, 0.18}}};
    case Programa::Lumbrex:  // grades meeting at a sag and a crest
        return {wxColour(141, 85, 36),
                {{0.10, 0.40}, {0.32, 0.66}, {0.42, 0.70}, {0.52, 0.66}, {0.72, 0.36}, {0.90, 0.30}}};
    case Programa::Carvolt:  // cant running out, held, and reversed
        return {wxColour(21, 101, 192),
                {{0.10, 0.50}, {0.26, 0.50}, {0.40, 0.24}, {0.56, 0.24}, {0.74, 0.76}, {0.90, 0.76}}};
    case Programa::Sectiva:  // a platform between two slopes
        return {wxColour(173, 20, 87), {{0.08, 0.30}, {0.26, 0.62}, {0.50, 0.56}, {0.74, 0.62}, {0.92, 0.30}}};
    }
    // Reached only by a value outside the cases above; it gives no colour and no line.
    return {};
}

wxIcon dibujaIcono(const Dibujo& d, int lado) {
    wxImage imagen(lado, lado);
    imagen.InitAlpha();
    unsigned char* alfa = imagen.GetAlpha();
    // InitAlpha starts opaque, so the alpha is cleared to leave the margin and corners
    // transparent.
    for (int i = 0; i < lado * lado; ++i)
        alfa[i] = 0;
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(imagen));
    // Without a graphics context the icon stays fully transparent.
    if (gc) {
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // At side 48 the margin is 3, the square 42, the corner radius 8 and the pen 4; at 16 the
        // pen is 1.
        const double borde = lado / 16.0;
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(d.fondo));
        gc->DrawRoundedRectangle(borde, borde, lado - 2 * borde, lado - 2 * borde, lado / 6.0);
        gc->SetPen(wxPen(*wxWHITE, std::max(1, lado / 10)));
        std::vector<wxPoint2DDouble> puntos;
        // At side 32 the point (0.12, 0.84) lands on (3.84, 26.88).
        for (const wxPoint2DDouble& p : d.trazo)
            puntos.emplace_back(p.m_x * lado, p.m_y * lado);
        gc->StrokeLines(puntos.size(), puntos.data());
    }
    gc.reset();  // the picture is written into the image when the context goes
    wxIcon icono;
    icono.CopyFromBitmap(wxBitmap(imagen));
    return icono;
}

}  // namespace

wxIconBundle iconoPrograma(Programa programa) {
    const Dibujo d = dibujoDe(programa);
    wxIconBundle iconos;
    for (int lado : {16, 32, 48})
        iconos.AddIcon(dibujaIcono(d, lado));
    return iconos;
}

void ponIconoPrograma(wxTopLevelWindow* ventana, Programa programa) {
    if (ventana != nullptr)
        ventana->SetIcons(iconoPrograma(programa));
}
