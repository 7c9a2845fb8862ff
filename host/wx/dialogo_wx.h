#pragma once
// The window driver of the host's dialogs: tiles become wx controls and
// sizers, run modally. Steps may be given per dialog (the same steps as the
// scripted driver's), played on the controls as a user would; a dialog with
// steps closes with status 0 when they run out.
#include "host/dialogos.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

class wxWindow;

namespace anfitrion {

class ConductorWx : public ConductorDialogos {
public:
    void anadePaso(const std::string& dialogo, const PasoDialogo& paso) { pasos_[dialogo].push_back(paso); }
    // Takes a picture of each dialog once it shows (then closes it with 0
    // unless steps are queued for it).
    void fijaCaptura(const std::string& png) { captura_ = png; }
    const std::vector<std::string>& fallos() const { return fallos_; }
    void ejecuta(Dialogo& d) override;
    void teselaCambiada(Dialogo& d, TeselaViva& t) override;
    void posicion(Dialogo& d, int& x, int& y) override;

    // Used by the window of a dialog.
    bool siguientePaso(const std::string& dialogo, PasoDialogo& paso);
    bool tienePasos(const std::string& dialogo) const { return pasos_.count(dialogo) > 0; }
    void fallo(const std::string& f) { fallos_.push_back(f); }
    const std::string& captura() const { return captura_; }

private:
    std::map<std::string, std::deque<PasoDialogo>> pasos_;
    std::vector<std::string> fallos_;
    std::string captura_;
    std::map<const Dialogo*, wxWindow*> ventanas_;
};

}  // namespace anfitrion
