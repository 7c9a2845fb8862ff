#pragma once
// A slider over a sorted list of values (the stations of the open sections),
// with a text field that shows the current value and takes a typed one, and
// arrow buttons for the first, previous, next and last value.
//
// Without a value list the slider positions themselves, divided by the
// scale, are the values.
//
// Every move (slider, buttons, Return in the field, cambiaPosicion) is told
// to the parent as one scroll event with this control's id and the new
// position: the slider's own event kind for a slider move, wxEVT_SCROLL_CHANGED
// otherwise. With a value list, a position outside it moves nothing on
// screen but is still told (the next button at the last value tells one
// past the end).
//
// Style bits: EN_FILA lays the parts in a row (else a column); EXTREMOS adds
// the first and last buttons, PASOS the previous and next ones. The other
// bits go to the inner slider.

#include <wx/control.h>

#include <vector>

class wxBitmapButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
class wxScrollEvent;

class EditSlider : public wxControl {
public:
    enum Estilo { EN_FILA = 0x0004, PASOS = 0x2000, EXTREMOS = 0x4000 };
    enum Id {
        ID_TEXTO = 5999,
        ID_SLIDER = 6000,
        ID_PRIMERO = 6001,
        ID_ULTIMO = 6002,
        ID_SIGUIENTE = 6003,
        ID_ANTERIOR = 6004
    };

    EditSlider(wxWindow* padre, wxWindowID id, const wxString& etiqueta, int valor, int minimo, int maximo,
               const wxPoint& posicion = wxDefaultPosition, const wxSize& tamano = wxDefaultSize, long estilo = EN_FILA,
               const wxValidator& validador = wxDefaultValidator, const wxString& nombre = "edit_slider");

    void setDecimales(int decimales);
    // Adds the values to the list, sorted and without repeats; the slider
    // then runs over the list's positions. An empty list stays a slider
    // without list over 0..0.
    void setValores(const std::vector<double>& valores);
    void borraValores();
    const std::vector<double>& getValores() const { return valores_; }

    int getMinimo() const { return minimo_; }
    int getMaximo() const { return maximo_; }
    int getPosicion() const;
    double getValor() const;
    wxString getTexto() const;

    void cambiaPosicion(int posicion);
    void incrementaPosicion() { cambiaPosicion(getPosicion() + 1); }
    void decrementaPosicion() { cambiaPosicion(getPosicion() - 1); }
    // The position of a typed value: without a list the value times the
    // scale within the range; with one the first value not below it, or the
    // last. A decimal comma reads as the point; no number reads as 0.
    int posicionDeTexto(const wxString& texto) const;

    wxSlider* getSlider() const { return slider_; }
    wxTextCtrl* getCampo() const { return campo_; }

private:
    void mueve(int posicion);
    void avisa(wxEventType tipo, int posicion);
    void ponRango(int minimo, int maximo);
    wxString formatea(double valor) const;
    void OnScroll(wxScrollEvent& evento);
    void OnSlider(wxCommandEvent& evento);
    void OnEnter(wxCommandEvent& evento);
    void OnBoton(wxCommandEvent& evento);

    int escala_ = 1;
    int decimales_ = 0;
    std::vector<double> valores_;
    wxString valorTexto_;
    wxString etiqueta_;
    wxString formato_ = "%0.0lf";
    int minimo_ = 0;
    int maximo_ = 0;
    wxStaticText* rotulo_ = nullptr;
    wxTextCtrl* campo_ = nullptr;
    wxSlider* slider_ = nullptr;
};
