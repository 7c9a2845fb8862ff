#pragma once
// For the tests of an editor's windows: the dialogs the program shows are
// answered instead of shown, and recorded.

#include "appkit/interaccion.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include <functional>
#include <vector>

namespace pruebas {

// While it lives, every modal dialog is answered by `responde` when the test
// set it (it may fill in a file dialog's path), and otherwise by the
// default answer given at construction (OK unless told). Each dialog's title
// is kept in `titulos` and each message box's text in `mensajes`, in order.
// The answerer that was there before comes back with the object.
class DialogosRespondidos {
public:
    using Respuesta = std::function<int(wxDialog&)>;
    explicit DialogosRespondidos(Respuesta porDefecto = [](wxDialog&) { return static_cast<int>(wxID_OK); })
        : porDefecto_(std::move(porDefecto)) {
        anterior_ = instalaRespuestaModal([this](wxDialog& d, wxString* ruta) {
            titulos.push_back(d.GetTitle());
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                mensajes.push_back(m->GetMessage());
            return responde ? responde(d, ruta) : porDefecto_(d);
        });
    }
    ~DialogosRespondidos() { instalaRespuestaModal(anterior_); }
    DialogosRespondidos(const DialogosRespondidos&) = delete;
    DialogosRespondidos& operator=(const DialogosRespondidos&) = delete;

    std::vector<wxString> titulos;   // every modal dialog's title, in order
    std::vector<wxString> mensajes;  // the texts of the message boxes
    std::function<int(wxDialog&, wxString*)> responde;

private:
    Respuesta porDefecto_;
    RespuestaModal anterior_;
};

}  // namespace pruebas
