/*
 * Joins a slider, a text field and optional arrow buttons into one control. Slider moves, Return
 * in the field and button clicks all go through mueve, which sets the slider and rewrites the
 * field, and then through avisa, which tells the parent. Buttons and typed text get there by
 * cambiaPosicion, the latter after posicionDeTexto has turned it into a position. When valores_ is
 * filled, positions are indexes into it; when it is empty, minimo_ and maximo_ bound them.
 * Changing the list moves the slider without telling the parent.
 */
#include "editors/crosssection/ui/edit_slider.h"

#include "platform/texto.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>

namespace {

// A 24 x 24 two-colour arrow: -2 first, -1 previous, 1 next, 2 last.
wxBitmap flecha(int sentido) {
    wxBitmap imagen(24, 24);
    wxMemoryDC dc(imagen);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    const bool derecha = sentido > 0;
    const wxPoint punta[3] = {derecha ? wxPoint(17, 12) : wxPoint(7, 12), derecha ? wxPoint(8, 5) : wxPoint(16, 5),
                              derecha ? wxPoint(8, 19) : wxPoint(16, 19)};
    dc.DrawPolygon(3, punta);
    // The bar is 15 high from y 5, like the triangle's base, and stands at the tip: x 17 pointing
    // right, x 5 pointing left.
    if (std::abs(sentido) == 2)
        dc.DrawRectangle(derecha ? 17 : 5, 5, 2, 15);
    // The bitmap has to leave the DC before it is handed out, since one still selected must not be
    // used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return imagen;
}

const wxEventTypeTag<wxScrollEvent> kTiposScroll[] = {wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,
                                                      wxEVT_SCROLL_LINEUP,     wxEVT_SCROLL_LINEDOWN,
                                                      wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
                                                      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE,
                                                      wxEVT_SCROLL_CHANGED};

}  // namespace

EditSlider::EditSlider(wxWindow* padre, wxWindowID id, const wxString& etiqueta, int valor, int minimo, int maximo,
                       const wxPoint& posicion, const wxSize& tamano, long estilo, const wxValidator& validador,
                       const wxString& nombre)
    : wxControl(padre, id, posicion, tamano, wxBORDER_NONE | wxTAB_TRAVERSAL, validador, nombre), etiqueta_(etiqueta) {
    setDecimales(0);
    // EN_FILA has the value of wxHORIZONTAL and stays in the slider's style, so a row also gets a
    // horizontal slider.
    auto* caja = new wxBoxSizer((estilo & EN_FILA) ? wxHORIZONTAL : wxVERTICAL);
    // Centred across the row or the column.
    const int centrado = (estilo & EN_FILA) ? wxALIGN_CENTER_VERTICAL : wxALIGN_CENTER_HORIZONTAL;
    const auto boton = [&](int idBoton, int sentido) {
        auto* b = new wxBitmapButton(this, idBoton, flecha(sentido), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW,
                                     wxDefaultValidator, "button");
        caja->Add(b, 0, wxALL | centrado, 4);
        b->Bind(wxEVT_BUTTON, &EditSlider::OnBoton, this);
    };
    // Creation order is both layout order and tab order: first, previous, label, field, slider,
    // next, last.
    if (estilo & EXTREMOS)
        boton(ID_PRIMERO, -2);
    if (estilo & PASOS)
        boton(ID_ANTERIOR, -1);
    if (!etiqueta.empty()) {
        rotulo_ = new wxStaticText(this, wxID_ANY, etiqueta, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        caja->Add(rotulo_, 0, wxALL | centrado, 4);
    }
    // The field keeps a clone of this validator, and the clone keeps the pointer to valorTexto_,
    // so the text must live as long as the field does.
    wxTextValidator numerico(wxFILTER_INCLUDE_CHAR_LIST, &valorTexto_);
    numerico.SetCharIncludes("0123456789.,+-eE");
    valorTexto_ = formatea(valor);
    campo_ = new wxTextCtrl(this, ID_TEXTO, valorTexto_, wxDefaultPosition, wxDefaultSize,
                            wxTE_RIGHT | wxTE_PROCESS_ENTER, numerico, "text");
    caja->Add(campo_, 0, centrado);
    campo_->Bind(wxEVT_TEXT_ENTER, &EditSlider::OnEnter, this);
    // The layout bits are ours: in the toolkit they would be the slider's labels.
    slider_ = new wxSlider(this, ID_SLIDER, valor, minimo, maximo, wxDefaultPosition, wxDefaultSize,
                           estilo & ~static_cast<long>(PASOS | EXTREMOS), wxDefaultValidator, "slider");
    minimo_ = slider_->GetMin();
    maximo_ = slider_->GetMax();
    caja->Add(slider_, 1, wxEXPAND);
    for (const auto& tipo : kTiposScroll)
        slider_->Bind(tipo, &EditSlider::OnScroll, this);
    slider_->Bind(wxEVT_SLIDER, &EditSlider::OnSlider, this);
    if (estilo & PASOS)
        boton(ID_SIGUIENTE, 1);
    if (estilo & EXTREMOS)
        boton(ID_ULTIMO, 2);
    SetSizerAndFit(caja);
}

void EditSlider::setDecimales(int decimales) {
    // The format is built from this number: 3 gives "%0.3lf". The clamp keeps a negative count
    // from making a malformed format.
    decimales_ = std::clamp(decimales, 0, 12);
    formato_ = wxString::Format("%%0.%dlf", decimales_);
}

wxString EditSlider::formatea(double valor) const {
    return wxString::FromUTF8(plataforma::formatea(formato_.utf8_str(), valor / escala_));
}

// The logical range is kept apart from the slider's: for a single value maximo_ is 0 while the
// slider runs 0..1. Clamping and the last button use the logical one.
void EditSlider::ponRango(int minimo, int maximo) {
    minimo_ = minimo;
    maximo_ = maximo;
    // The toolkit's slider needs two positions; ours may hold one.
    slider_->SetRange(minimo, std::max(maximo, minimo + 1));
}

void EditSlider::setValores(const std::vector<double>& valores) {
    valores_.insert(valores_.end(), valores.begin(), valores.end());
    // Unique drops only neighbouring repeats, so the sort comes first; lower_bound in
    // posicionDeTexto needs the order too. {0, 20} plus {20, 10} gives {0, 10, 20} and the range
    // 0..2.
    std::sort(valores_.begin(), valores_.end());
    valores_.erase(std::unique(valores_.begin(), valores_.end()), valores_.end());
    if (valores_.empty()) {
        ponRango(0, 0);
        mueve(0);
        return;
    }
    ponRango(0, static_cast<int>(valores_.size()) - 1);
    // The position is kept, not the value: in that example position 1 showed 20 and now shows 10.
    mueve(slider_->GetValue());
}

void EditSlider::borraValores() {
    valores_.clear();
    ponRango(0, 1);
    mueve(slider_->GetValue());
}

int EditSlider::getPosicion() const { return slider_->GetValue(); }

double EditSlider::getValor() const {
    const int p = getPosicion();
    if (!valores_.empty())
        return p >= 0 && p < static_cast<int>(valores_.size()) ? valores_[static_cast<size_t>(p)] : 0.0;
    return static_cast<double>(p) / escala_;
}

wxString EditSlider::getTexto() const { return campo_->GetValue(); }

// Keeps slider, valorTexto_ and field in step. ChangeValue raises no text event, so nothing is
// told from here.
void EditSlider::mueve(int posicion) {
    if (!valores_.empty()) {
        if (posicion < 0 || posicion >= static_cast<int>(valores_.size()))
            return;
        slider_->SetValue(posicion);
        valorTexto_ = formatea(valores_[static_cast<size_t>(posicion)]);
    } else {
        posicion = std::clamp(posicion, minimo_, maximo_);
        slider_->SetValue(posicion);
        valorTexto_ = formatea(posicion);
    }
    campo_->ChangeValue(valorTexto_);
}

void EditSlider::avisa(wxEventType tipo, int posicion) {
    // A control whose event handling is switched off stays silent, even towards its parent.
    if (!GetEvtHandlerEnabled())
        return;
    wxScrollEvent aviso(tipo, GetId(), posicion,
                        slider_->HasFlag(wxSL_VERTICAL) ? static_cast<int>(wxVERTICAL)
                                                        : static_cast<int>(wxHORIZONTAL));
    aviso.SetEventObject(this);
    GetEventHandler()->ProcessEvent(aviso);
}

// The move comes before the notice, so a handler that asks for getValor or getTexto gets the new
// state. The notice carries the position asked for, not the clamped one.
void EditSlider::cambiaPosicion(int posicion) {
    mueve(posicion);
    avisa(wxEVT_SCROLL_CHANGED, posicion);
}

int EditSlider::posicionDeTexto(const wxString& texto) const {
    double x = 0.0;
    const std::string escrito = plataforma::comaDecimalAPunto(texto.utf8_string());
    if (!plataforma::leeReal(escrito, x))
        x = plataforma::prefijoReal(escrito.c_str());
    // An infinity goes to the end of its sign; NaN fails both comparisons and becomes 0.
    if (!std::isfinite(x))
        x = x > 0 ? maximo_ : (x < 0 ? minimo_ : 0.0);
    if (valores_.empty()) {
        // Clamped while still a double, because converting something like 1e300 to int is
        // undefined. The conversion then cuts the fraction: 3.9 gives position 3.
        const double escalado = std::clamp(x * escala_, static_cast<double>(minimo_), static_cast<double>(maximo_));
        return static_cast<int>(escalado);
    }
    // With {0, 10, 20}, 10 gives position 1, 12 gives 2, and 25 runs off the end and gives the
    // last, 2.
    const auto primero = std::lower_bound(valores_.begin(), valores_.end(), x);
    if (primero == valores_.end())
        return static_cast<int>(valores_.size()) - 1;
    return static_cast<int>(primero - valores_.begin());
}

void EditSlider::OnScroll(wxScrollEvent& evento) {
    // The slider's own event is not passed on: the notice replaces it.
    mueve(evento.GetPosition());
    // The event type is passed through, so the parent can tell dragging from release.
    avisa(evento.GetEventType(), evento.GetPosition());
}

void EditSlider::OnSlider(wxCommandEvent&) {
    // Told already through the scroll events.
}

void EditSlider::OnEnter(wxCommandEvent&) {
    if (wxValidator* v = campo_->GetValidator())
        v->TransferFromWindow();
    else
        valorTexto_ = campo_->GetValue();
    // The move rewrites the field with the value landed on: 12 typed over {0, 10, 20} becomes 20.
    cambiaPosicion(posicionDeTexto(valorTexto_));
}

void EditSlider::OnBoton(wxCommandEvent& evento) {
    switch (evento.GetId()) {
    case ID_PRIMERO: cambiaPosicion(minimo_); break;
    case ID_ULTIMO: cambiaPosicion(maximo_); break;
    case ID_SIGUIENTE: incrementaPosicion(); break;
    case ID_ANTERIOR: decrementaPosicion(); break;
    default: break;
    }
}
