#pragma once
// The two small dialogs of the section commands. PerfilDialog asks one
// number and whether it applies to the current profile or to all of them
// (the station, offset and elevation shifts). ProlongarPerfilDialog asks how
// to extend the current profile and starts with the values last accepted in
// this run of the program.
//
// Numbers are typed with a point or a decimal comma ("2,5" is 2.5, never 2);
// OK refuses a text that is not a whole number, saying so, and the dialog
// stays open.

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

// The text field of a point code: a text control and nothing more.
class NombreCtrl : public wxTextCtrl {
public:
    NombreCtrl(wxWindow* padre, wxWindowID id, const wxString& valor = wxEmptyString,
               const wxPoint& posicion = wxDefaultPosition, const wxSize& tamano = wxDefaultSize, long estilo = 0,
               const wxValidator& validador = wxDefaultValidator, const wxString& nombre = "text")
        : wxTextCtrl(padre, id, valor, posicion, tamano, estilo, validador, nombre) {}
};

// The text validator of the dialogs' fields. It says why a text is refused
// through the kit's message box (never a box of its own), and a field that is
// disabled is not checked. numero(): only digits . , + - e E can be typed,
// and OK takes only a whole number (with a point or a decimal comma);
// nombre(): letters and digits only.
class ValidadorCampo : public wxTextValidator {
public:
    static ValidadorCampo numero(wxString* valor);
    static ValidadorCampo nombre(wxString* valor);
    ValidadorCampo(const ValidadorCampo& otro) = default;
    wxObject* Clone() const override { return new ValidadorCampo(*this); }
    bool Validate(wxWindow* padre) override;

private:
    ValidadorCampo(long estilo, wxString* valor, bool esNumero);
    bool esNumero_;
};

// The number of a field's text: a decimal comma read as the point; 0 when
// it is not a number.
double numeroDeCampo(const wxString& texto);

class PerfilDialog : public wxDialog {
public:
    PerfilDialog(wxWindow* padre, wxWindowID id, const wxString& titulo, const wxString& etiqueta);

    double getValor() const { return numeroDeCampo(valor); }

    wxString valor = "0.000";
    int aplicar = 1;  // 0 "Perfil actual", 1 "Todos los perfiles"
};

class ProlongarPerfilDialog : public wxDialog {
public:
    enum { ID_DISTANCIA = 5999, ID_MODO = 6000 };

    ProlongarPerfilDialog(wxWindow* padre, wxWindowID id);
    // Keeps the values for the next dialog of the run (those accepted by OK;
    // after Cancel the ones it started with).
    ~ProlongarPerfilDialog() override;

    // The distance typed, as a positive number (0 when it is no number).
    double getDistancia() const;

    int sentido;  // 0 "Izquierda", 1 "Derecha", 2 "Ambos"
    int modo;     // 0 "Horizontal", 1 "Pendiente", 2 "Intersección"
    wxString codigo;
    wxString distancia;

private:
    void OnModo(wxCommandEvent& evento);
};
