/*
 * Shows a drawing's layers in a drop-down list, each row with a visibility icon, a colour box and
 * a name. The rows are copied from the container into entradas_ when the canvas is set and again
 * at each opening, and OnDrawItem paints from that copy. Mouse handlers bound to the popup's list
 * split a click by its column: the icon toggles visibility, the rest makes the layer current. Row
 * index, entradas_ index and layer index are the same number, so the three must stay in step.
 */
#include "canvas/barras/capas_combo.h"

#include "canvas/canvas_gl.h"
#include "canvas/barras/iconos_barras.h"
#include "cad/contenedor.h"

#include "appkit/ventanas.h"

#include <wx/dc.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>

#include <algorithm>

namespace {
const wxBitmap& iconoCapa(bool visible) {
    // Static locals are built on the first call, when the GUI is already running, as wxBitmap
    // requires.
    static const wxBitmap visibleBmp(kXpm_capa_visible);
    static const wxBitmap ocultaBmp(kXpm_capa_oculta);
    return visible ? visibleBmp : ocultaBmp;
}
}  // namespace

CapasComboBox::CapasComboBox(wxWindow* padre, int id, const wxString& valor, const wxPoint& posicion,
                             const wxSize& tamano, const wxArrayString& opciones, long estilo,
                             const wxValidator& validador, const wxString& nombre)
    : wxOwnerDrawnComboBox(padre, id, valor, posicion, tamano, opciones, estilo, validador, nombre) {
    Bind(wxEVT_PAINT, &CapasComboBox::pinta, this);
    // Wide enough for the names of the editors' layers, before any is known.
    if (tamano.x <= 0)
        ajustaAncho(textoTraducido("Puntos singulares"));
}

int CapasComboBox::anchoPara(const wxString& texto) {
    // The icon and colour box before the name, and the drop-down button.
    return 36 + GetTextExtent(texto).x + std::max(GetButtonSize().x, 20) + 12;
}

// The control only grows, never shrinks. The toolbar has to be realized again to lay out its tools
// around the new width.
void CapasComboBox::ajustaAncho(const wxString& texto) {
    const int ancho = anchoPara(texto);
    if (ancho <= GetSize().x)
        return;
    SetMinSize(wxSize(ancho, GetMinSize().y));
    SetSize(wxSize(ancho, GetSize().y));
    if (auto* barra = dynamic_cast<wxToolBar*>(GetParent()); barra && barra->GetToolsCount() > 0)
        barra->Realize();
}

ContenedorFiguras* CapasComboBox::contenedor() const { return canvas_ ? canvas_->getContenedor() : nullptr; }

void CapasComboBox::setCanvas(CanvasGL* canvas) {
    canvas_ = canvas;
    ContenedorFiguras* c = contenedor();
    if (c == nullptr)
        return;
    rellenaLista(c);
    if (c->getNumCapas() > 0)
        SetSelection(0);
}

void CapasComboBox::rellenaLista(ContenedorFiguras* c) {
    Clear();
    // Rebuilt together with the items so that entry i describes layer i. The widest name is found
    // by its drawn width, not by its number of characters.
    entradas_.assign(static_cast<size_t>(c->getNumCapas()), Entrada());
    wxString masLargo;
    for (int i = 0; i < c->getNumCapas(); ++i) {
        CapaFiguras* capa = c->getCapa(i);
        const wxString nombre = wxString::FromUTF8(capa->getNombre());
        if (GetTextExtent(nombre).x > GetTextExtent(masLargo).x)
            masLargo = nombre;
        Append(nombre);
        const ColorRGBA color = capa->getColor();
        entradas_[static_cast<size_t>(i)].visible = capa->esVisible();
        entradas_[static_cast<size_t>(i)].color = wxColour(color.getR(), color.getG(), color.getB(), 255);
    }
    ajustaAncho(masLargo);
}

void CapasComboBox::ShowPopup() {
    ContenedorFiguras* c = contenedor();
    if (c == nullptr)
        return;
    // Refilled at each opening, so layers added, renamed or hidden elsewhere show their present
    // state.
    rellenaLista(c);
    // The handlers are bound once; a second binding would run pulsaEnLista twice for a click on a
    // name.
    if (!enganchado_) {
        if (wxComboPopup* popup = GetPopupControl()) {
            if (wxWindow* lista = popup->GetControl()) {
                lista->Bind(wxEVT_LEFT_DOWN, &CapasComboBox::pulsaRatonLista, this);
                lista->Bind(wxEVT_LEFT_UP, &CapasComboBox::sueltaRatonLista, this);
                enganchado_ = true;
            }
        }
    }
    wxOwnerDrawnComboBox::ShowPopup();
}

// Answers whether the list should go on to handle the click itself: true for a name, false for the
// icon or a point outside the rows.
bool CapasComboBox::pulsaEnLista(const wxPoint& punto) {
    ContenedorFiguras* c = contenedor();
    if (c == nullptr)
        return false;
    // The mouse position is relative to the visible part, so a scrolled list needs its first
    // visible row added: with primera 3, a click on the second row shown is layer 4.
    size_t primera = 0;
    if (wxComboPopup* popup = GetPopupControl())
        if (auto* lista = dynamic_cast<wxVListBox*>(popup->GetControl()))
            primera = lista->GetVisibleRowsBegin();
    // Tested before dividing, since a small negative y would round to 0 and hit the first visible
    // row.
    if (punto.y < 0)
        return false;
    const size_t fila = primera + static_cast<size_t>(punto.y / ALTO_FILA);
    // Both counts are checked because entradas_ dates from the last fill and the container may
    // have changed since.
    if (fila >= entradas_.size() || static_cast<int>(fila) >= c->getNumCapas())
        return false;
    const int indice = static_cast<int>(fila);
    if (punto.x >= ANCHO_ICONO) {
        c->setCapaActual(indice);
        if (canvas_)
            canvas_->enviaEvento(7, indice);
        pulsadoNombre_ = true;
        return true;
    }
    // The copy is toggled first and its new value goes to the layer, so icon and drawing agree
    // once both are repainted.
    entradas_[fila].visible = !entradas_[fila].visible;
    c->setCapaVisible(indice, entradas_[fila].visible);
    if (wxComboPopup* popup = GetPopupControl())
        if (wxWindow* lista = popup->GetControl())
            lista->Refresh();
    if (canvas_)
        canvas_->Refresh(false);
    pulsadoNombre_ = false;
    return false;
}

// The release follows the path its press took, so the list does not see half a click.
bool CapasComboBox::sueltaEnLista() { return pulsadoNombre_; }

void CapasComboBox::pulsaRatonLista(wxMouseEvent& evento) {
    // Skip passes the event on to the list's own handling, which picks the row; without it a click
    // on the icon leaves the popup open.
    if (pulsaEnLista(evento.GetPosition()))
        evento.Skip();
}

void CapasComboBox::sueltaRatonLista(wxMouseEvent& evento) {
    if (sueltaEnLista())
        evento.Skip();
}

void CapasComboBox::pinta(wxPaintEvent& evento) {
    // Falls back to the container's current layer only when nothing is selected, so a choice
    // already shown is not overridden.
    if (GetSelection() == wxNOT_FOUND && GetCount() > 0 && contenedor() != nullptr) {
        const int actual = contenedor()->getIndiceCapaActual();
        if (actual >= 0 && static_cast<unsigned>(actual) < GetCount())
            SetSelection(actual);
    }
    // Lets the combo's own paint handler run; without it the control would not be drawn.
    evento.Skip();
}

void CapasComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
    // The item can be wxNOT_FOUND when the closed control is drawn without a selection.
    if (item < 0 || static_cast<size_t>(item) >= entradas_.size())
        return;
    const Entrada& e = entradas_[static_cast<size_t>(item)];
    dc.DrawBitmap(iconoCapa(e.visible), rect.x, rect.y, true);
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.SetBrush(wxBrush(e.color));
    dc.DrawRectangle(rect.x + 18, rect.y + 1, 14, 14);
    dc.DrawText(GetString(static_cast<unsigned>(item)), rect.x + 36, rect.y);
}

// pulsaEnLista divides by this same height to find the row, so the two must not differ.
wxCoord CapasComboBox::OnMeasureItem(size_t) const { return ALTO_FILA; }

wxCoord CapasComboBox::OnMeasureItemWidth(size_t) const { return ANCHO_FILA; }
