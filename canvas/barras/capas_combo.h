#pragma once
// The layer list of the layer toolbar: each row shows whether the layer is
// visible, a square of its colour and its name. In the open list a click on
// the name makes that layer the drawing's current layer and closes the list;
// a click on the icon column shows or hides the layer and leaves the list
// open. The rows are a snapshot of the drawing's layers, rebuilt when a
// canvas is set, when the toolbar updates and whenever the list opens.

#include "canvas/canvas_gl.h"

#include <wx/odcombo.h>
#include <wx/weakref.h>

#include <vector>

class ContenedorFiguras;

class CapasComboBox : public wxOwnerDrawnComboBox {
public:
    static constexpr int ALTO_FILA = 16;
    static constexpr int ANCHO_FILA = 128;
    static constexpr int ANCHO_ICONO = 16;

    CapasComboBox(wxWindow* padre, int id, const wxString& valor = wxEmptyString,
                  const wxPoint& posicion = wxDefaultPosition, const wxSize& tamano = wxDefaultSize,
                  const wxArrayString& opciones = wxArrayString(), long estilo = 0,
                  const wxValidator& validador = wxDefaultValidator, const wxString& nombre = "comboBox");

    // Stores the canvas, refills the list from its drawing and selects the
    // first layer when there is one.
    void setCanvas(CanvasGL* canvas);
    CanvasGL* getCanvas() const { return canvas_.get(); }
    // The width that shows the text whole beside the icons and the button.
    int anchoPara(const wxString& texto);
    void rellenaLista(ContenedorFiguras* contenedor);

    // Opens the list (refilled first); nothing without a canvas or drawing.
    void ShowPopup() override;

    // A press and a release of the left button at a point of the open list
    // (list window pixels): a name selects the layer, the icon column toggles
    // its visibility. Answer whether the press went on to the toolkit.
    bool pulsaEnLista(const wxPoint& punto);
    bool sueltaEnLista();

    bool esVisible(size_t fila) const { return fila < entradas_.size() && entradas_[fila].visible; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    // Widens the box (never narrows it) to show the text whole.
    void ajustaAncho(const wxString& texto);
    struct Entrada {
        bool visible = true;
        wxColour color;
    };

    void pinta(wxPaintEvent& evento);
    void pulsaRatonLista(wxMouseEvent& evento);
    void sueltaRatonLista(wxMouseEvent& evento);
    ContenedorFiguras* contenedor() const;

    wxWeakRef<CanvasGL> canvas_;  // a canvas destroyed leaves none
    bool pulsadoNombre_ = false;
    bool enganchado_ = false;
    std::vector<Entrada> entradas_;
};
