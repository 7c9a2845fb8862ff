/*
 * Builds the frame that turns typed coordinates into a point for the parent window, and the grid
 * and dialog that show two points with their difference. In the frame, the button leads to
 * aceptar, which reads the selected page, checks it and hands an event to the parent before
 * returning. The page's index alone tells absolute from relative entry, so the order in which the
 * pages are added matters. In the dialog, setPuntos fills the panel's grid first and then resizes
 * the window round it.
 */
#include "canvas/edicion_numerica.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/eventos_canvas.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

// --- EdicionNumericaFrame ---

EdicionNumericaFrame::EdicionNumericaFrame(wxWindow* padre, int id, const wxPoint& pos)
    // Its own group in the configuration: the fog frame is "frame".
    : MiniFrameConfig(padre, id, textoTraducido("Coordenadas"), pos, wxDefaultSize,
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "coordenadas") {
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    auto* caja = new wxBoxSizer(wxVERTICAL);
    libro_ = new wxNotebook(panel, ID_LIBRO, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    libro_->AddPage(new CoordenadasPanel(libro_, wxID_ANY), textoTraducido("Absolutas"));
    libro_->AddPage(new CoordenadasPanel(libro_, wxID_ANY), textoTraducido("Relativas"));
    caja->Add(libro_, 1, wxEXPAND, 0);
    caja->Add(new wxButton(panel, ID_ACEPTAR, textoTraducido("Aceptar"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "button"),
              0, wxALIGN_RIGHT | wxALL, 5);
    // The toolkit sizes a notebook by its pages alone: room for the tabs as
    // well, or they are squeezed below what they need.
    int pestanas = 0;
    // A tab counts as its text width plus 40 pixels: labels of 60 and 50 pixels ask for 100 + 90 =
    // 190, which wins when the pages' own best width is smaller. The minimum has to be set before
    // SetSizerAndFit reads it.
    for (size_t i = 0; i < libro_->GetPageCount(); ++i)
        pestanas += libro_->GetTextExtent(libro_->GetPageText(i)).x + 40;
    libro_->SetMinSize(wxSize(std::max(libro_->GetBestSize().x, pestanas), -1));
    panel->SetSizerAndFit(caja);
    auto* marco = new wxBoxSizer(wxVERTICAL);
    marco->Add(panel, 1, wxEXPAND, 0);
    SetSizerAndFit(marco);
    // Read again now that the contents set the smallest size: a frame the
    // user had made larger keeps that size.
    cargaPosicion(wxConfigBase::Get(true));
    Bind(wxEVT_BUTTON, &EdicionNumericaFrame::aceptar, this, ID_ACEPTAR);
}

// Gives nullptr for an index outside the pages, which covers the -1 that GetSelection returns when
// no page is selected; aceptar then reports it like a bad value.
CoordenadasPanel* EdicionNumericaFrame::getPagina(int i) const {
    return i >= 0 && static_cast<size_t>(i) < libro_->GetPageCount()
               ? dynamic_cast<CoordenadasPanel*>(libro_->GetPage(i))
               : nullptr;
}

void EdicionNumericaFrame::habilitaEntrada(bool habilita) {
    habilitaControl(habilita, ID_ACEPTAR, this);
    habilitaVentana(habilita, libro_);
}

void EdicionNumericaFrame::setModo2D(bool modo2D) {
    for (int i = 0; i < 2; ++i)
        if (CoordenadasPanel* pagina = getPagina(i))
            pagina->habilitaZ(!modo2D);
}

void EdicionNumericaFrame::aceptar(wxCommandEvent&) {
    const int seleccionada = libro_->GetSelection();
    CoordenadasPanel* pagina = getPagina(seleccionada);
    double x = 0.0, y = 0.0, z = 0.0;
    if (pagina == nullptr || !pagina->getCoordenadas(x, y, z)) {
        muestraMensaje(textoTraducido("Valor incorrecto en las coordenadas."), textoTraducido("Error entrada numerica"),
                       wxOK | wxICON_INFORMATION, this);
        return;
    }
    // The text is checked before the parent, so a bad value is reported even when nobody could
    // receive the point.
    if (GetParent() == nullptr)
        return;
    EventoCoordenadas evento(GetId());
    evento.SetEventObject(this);
    evento.setPunto(x, y, z, seleccionada == 0);
    // Handled synchronously: the event lives on the stack, and the parent's handlers have run by
    // the time this returns.
    GetParent()->GetEventHandler()->ProcessEvent(evento);
}

// --- DistanciaPanel ---

DistanciaPanel::DistanciaPanel(wxWindow* padre, int id, const wxPoint& pos, const wxSize& size, long estilo,
                               const wxString& nombre)
    : wxPanel(padre, id, pos, size, estilo, nombre) {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    rejilla_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    rejilla_->CreateGrid(5, 4, wxGrid::wxGridSelectCells);
    rejilla_->EnableEditing(false);
    rejilla_->SetRowLabelSize(0);
    rejilla_->EnableDragRowSize(false);
    rejilla_->EnableDragColSize(false);
    rejilla_->EnableDragGridSize(false);
    rejilla_->SetColLabelValue(0, wxString());
    rejilla_->SetColLabelValue(1, textoTraducido("Punto inicial"));
    rejilla_->SetColLabelValue(2, textoTraducido("Punto final"));
    rejilla_->SetColLabelValue(3, textoTraducido("Distancia"));
    // A new attribute for each column, because SetColAttr takes over the reference it is given.
    for (int c = 1; c <= 3; ++c) {
        auto* atributo = new wxGridCellAttr;
        atributo->SetAlignment(wxALIGN_RIGHT, wxALIGN_TOP);
        atributo->SetRenderer(new wxGridCellFloatRenderer(-1, 3));
        rejilla_->SetColAttr(c, atributo);
    }
    caja->Add(rejilla_, 0, wxEXPAND, 0);
    SetSizerAndFit(caja);
}

void DistanciaPanel::setPuntos(const Punto3D& a, const Punto3D& b) {
    const Punto3D d = b - a;
    auto plano = [](const Punto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y); };
    auto espacio = [](const Punto3D& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); };
    const struct {
        const char* nombre;
        double a, b, d;
    } filas[] = {{"X", a.x, b.x, d.x},
                 {"Y", a.y, b.y, d.y},
                 {"Z", a.z, b.z, d.z},
                 {"XY", plano(a), plano(b), plano(d)},
                 {"XYZ", espacio(a), espacio(b), espacio(d)}};
    // Holds back repainting until the function ends, so the new texts and column widths appear
    // together.
    wxGridUpdateLocker lote(rejilla_);
    for (int f = 0; f < 5; ++f) {
        rejilla_->SetCellValue(f, 0, textoTraducido(filas[f].nombre));
        const double valores[3] = {filas[f].a, filas[f].b, filas[f].d};
        for (int c = 0; c < 3; ++c)
            rejilla_->SetCellValue(f, c + 1, wxString::FromUTF8(plataforma::formatea("%0.3lf", valores[c])));
    }
    // Every header and number whole: map coordinates run to seven digits.
    rejilla_->AutoSizeColumns(false);
    // Has to follow the column sizing, since the grid's best size comes from those widths.
    GetSizer()->SetSizeHints(this);
}

// --- DistanciaDialog ---

DistanciaDialog::DistanciaDialog(wxWindow* padre, int id, const wxPoint& pos, const wxSize& size, long estilo,
                                 const wxString& nombre)
    : wxDialog(padre, id, textoTraducido("Distancia"), pos, size, estilo, nombre) {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    panel_ = new DistanciaPanel(this, wxID_ANY);
    caja->Add(panel_, 1, wxEXPAND | wxALL, 5);
    caja->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
    SetSize(GetSize() + wxSize(16, 16));
}

void DistanciaDialog::setPuntos(const Punto3D& a, const Punto3D& b) {
    panel_->setPuntos(a, b);
    // The grid's columns took the width of what they show.
    Fit();
    // Fit has gone back to the bare size, so the margin does not pile up over repeated calls:
    // contents that need 300 x 200 give 316 x 216 each time.
    SetSize(GetSize() + wxSize(16, 16));
}
