#pragma once
// The grid of the plan view: label bands along the four edges of the view
// with ticks and values, a frame, and dashed lines at the label values. The
// labels follow the loose labelling of the visible range; the stored steps
// stay with the settings (the snap steps round picked points).

#include "canvas/gl/figura_gl.h"
#include "appbase/formato.h"
#include "cad/figura_vacia.h"

#include <wx/colour.h>

#include <vector>

class GridGL : public cad::FiguraVacia {
public:
    GridGL(double pasoX, double pasoY);
    ~GridGL() override = default;
    GridGL(const GridGL&) = delete;
    GridGL& operator=(const GridGL&) = delete;

    // The grid is never copied: none.
    cad::Figura* clona() const override;
    // Drawing mode 0 only. Leaves the scissor test on with the inner frame,
    // so the figures drawn next stay inside it (the canvas turns it off).
    void dibuja(ContextoDibujo* ctx) override;
    void dibujaMarcas(ContextoDibujo* ctx, const std::vector<EtiquetaEscala>& etiquetas, float banda, bool vertical);

    Punto3D origen;
    double reservado[2] = {0.0, 0.0};
    double pasoX, pasoY;
    double snapX, snapY;
    wxColour colorTexto = wxColour(255, 255, 255);
    wxColour colorLineas = wxColour(180, 180, 180);

    // The labels of the last drawing (empty when the view was too small).
    const std::vector<EtiquetaEscala>& getEtiquetasHorizontales() const { return horizontales_; }
    const std::vector<EtiquetaEscala>& getEtiquetasVerticales() const { return verticales_; }
    // The widths in pixels of the label bands round the frame (left and
    // right, top and bottom) of the last drawing; 0 when none was drawn.
    float getAnchoBanda() const { return anchoBanda_; }
    float getAltoBanda() const { return altoBanda_; }
    // Those of them drawn as texts: the ones the frame shows whole.
    const std::vector<EtiquetaEscala>& getTextosHorizontales() const { return horizontalesDibujadas_; }
    const std::vector<EtiquetaEscala>& getTextosVerticales() const { return verticalesDibujadas_; }

private:
    FiguraGL gl_;
    std::vector<EtiquetaEscala> horizontales_;
    std::vector<EtiquetaEscala> verticales_;
    std::vector<EtiquetaEscala> horizontalesDibujadas_;
    float anchoBanda_ = 0.0f;
    float altoBanda_ = 0.0f;
    std::vector<EtiquetaEscala> verticalesDibujadas_;
};
