/*
 * Reads and writes settings as UTF-8 text under "group/key" in a wxWidgets configuration, either
 * one given by the caller or the program's own, looked up at each call.
 */
#include "appkit/almacen_configuracion.h"

#include <wx/config.h>

AlmacenConfiguracion::AlmacenConfiguracion(wxConfigBase* config, const char* grupo) : config_(config), grupo_(grupo) {}

AlmacenConfiguracion AlmacenConfiguracion::global(const char* grupo) {
    AlmacenConfiguracion a(nullptr, grupo);
    a.global_ = true;
    return a;
}

wxConfigBase* AlmacenConfiguracion::configuracion() const { return global_ ? wxConfigBase::Get(true) : config_; }

bool AlmacenConfiguracion::lee(const char* clave, std::string& texto) const {
    const wxConfigBase* c = configuracion();
    wxString valor;
    // On a null configuration or a missing key, texto keeps what the caller put in it, such as a
    // default.
    if (!c || !c->Read(wxString::FromUTF8(grupo_) + "/" + clave, &valor))
        return false;
    texto = valor.utf8_string();
    return true;
}

void AlmacenConfiguracion::escribe(const char* clave, const std::string& texto) {
    if (wxConfigBase* c = configuracion())
        c->Write(wxString::FromUTF8(grupo_) + "/" + clave, wxString::FromUTF8(texto));
}
