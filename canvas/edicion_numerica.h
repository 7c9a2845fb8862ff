#pragma once
// The numeric entry frame "Coordenadas", where the user types a point for
// the active tool of its canvas, absolute (page "Absolutas") or relative to
// the tool's last point (page "Relativas"), exactly as if it were clicked;
// and the distance dialog that shows a measurement between two points.
//
// One entry frame serves the whole program: the aids toolbar and the editing
// canvas's view menu open it for their canvas (abreVentanaCoordenadas), and
// it follows the canvas that opened it last. Its Z fields are off while that
// canvas shows the plan.

#include "canvas/coordenadas_panel.h"
#include "canvas/herramientas_barra.h"
#include "roadlib/punto3d.h"

#include <wx/dialog.h>
#include <wx/panel.h>

class wxGrid;
class wxNotebook;

class EdicionNumericaFrame : public MiniFrameConfig, public VentanaCoordenadas {
public:
    enum : int { ID_LIBRO = 5999, ID_ACEPTAR = 5100 };

    EdicionNumericaFrame(wxWindow* padre, int id, const wxPoint& pos = wxDefaultPosition);

    // The button and the pages.
    void habilitaEntrada(bool habilita) override;
    // The Z field of both pages off in a 2D view.
    void setModo2D(bool modo2D) override;
    // Reads the selected page and hands the point to the parent canvas at
    // once (an EventoCoordenadas with the frame's id, absolute for page 0);
    // a text that is not a finite number shows "Valor incorrecto en las
    // coordenadas." ("Error entrada numerica") and sends nothing.
    void aceptar(wxCommandEvent& evento);

    wxNotebook* getLibro() const { return libro_; }
    CoordenadasPanel* getPagina(int i) const;

private:
    wxNotebook* libro_;
};

// The grid of a measurement: rows X, Y, Z, XY and XYZ; columns the first
// point, the second point and their difference, each with three decimals.
class DistanciaPanel : public wxPanel {
public:
    DistanciaPanel(wxWindow* padre, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long estilo = wxTAB_TRAVERSAL, const wxString& nombre = "panel");
    void setPuntos(const Punto3D& a, const Punto3D& b);
    wxGrid* getRejilla() const { return rejilla_; }

private:
    wxGrid* rejilla_;
};

class DistanciaDialog : public wxDialog {
public:
    DistanciaDialog(wxWindow* padre, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long estilo = wxDEFAULT_DIALOG_STYLE, const wxString& nombre = "dialogBox");
    void setPuntos(const Punto3D& a, const Punto3D& b);
    DistanciaPanel* getPanel() const { return panel_; }

private:
    DistanciaPanel* panel_;
};
