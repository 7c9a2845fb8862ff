#pragma once
// A test hook that acts as the user of a modal dialog: it fills the
// controls from the dialog's fields, lets the test read or change them, and
// presses OK (validating and transferring back, as the toolkit does) or
// Cancel.

#include <wx/testing.h>
#include <wx/window.h>

#include <functional>
#include <vector>

namespace pruebas {

template <class Dialogo>
struct Usuario : wxExpectModalBase<Dialogo> {
    using Accion = std::function<void(Dialogo&, std::vector<wxWindow*>&)>;
    Accion actua;
    int respuesta;
    Usuario(Accion a, int r) : actua(std::move(a)), respuesta(r) {}

    // Every descendant window, in creation order.
    static void recoge(wxWindow* w, std::vector<wxWindow*>& todos) {
        for (wxWindow* h : w->GetChildren()) {
            todos.push_back(h);
            recoge(h, todos);
        }
    }

protected:
    int OnInvoked(Dialogo* d) const override {
        d->TransferDataToWindow();
        std::vector<wxWindow*> controles;
        recoge(d, controles);
        if (actua)
            actua(*d, controles);
        if (respuesta == wxID_OK && !(d->Validate() && d->TransferDataFromWindow()))
            return wxID_CANCEL;
        return respuesta;
    }
};

// The controls of one kind among the windows, in order.
template <class T>
std::vector<T*> controlesDe(const std::vector<wxWindow*>& ventanas) {
    std::vector<T*> r;
    for (wxWindow* w : ventanas)
        if (auto* t = dynamic_cast<T*>(w))
            r.push_back(t);
    return r;
}

}  // namespace pruebas
