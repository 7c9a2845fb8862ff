#include "editors/gradeline/ui/ajustes_rasante.h"

#include <wx/config.h>

namespace {

// The keys of the group, named by absolute paths: the toolkit restores the
// current path after each access.
class AjustesGrupoRasante : public AlmacenVistaRasante {
public:
    explicit AjustesGrupoRasante(const wxConfigBase* config) : lectura_(config) {}
    explicit AjustesGrupoRasante(wxConfigBase* config) : lectura_(config), escritura_(config) {}

    bool lee(const char* clave, std::string& texto) const override {
        wxString valor;
        if (!lectura_->Read(ruta(clave), &valor))
            return false;
        texto = valor.utf8_string();
        return true;
    }
    void escribe(const char* clave, const std::string& texto) override {
        escritura_->Write(ruta(clave), wxString::FromUTF8(texto));
    }

private:
    static wxString ruta(const char* clave) { return wxString("/rasante/") + clave; }

    const wxConfigBase* lectura_;
    wxConfigBase* escritura_ = nullptr;
};

}  // namespace

ConfigVistaRasante leeConfigVistaRasante(const wxConfigBase* config) {
    ConfigVistaRasante ajustes;
    if (config != nullptr)
        ajustes.leeConfiguracion(AjustesGrupoRasante(config));
    return ajustes;
}

ConfigVistaRasante configVistaRasanteGuardada() { return leeConfigVistaRasante(wxConfigBase::Get(true)); }

void escribeConfigVistaRasante(const ConfigVistaRasante& ajustes, wxConfigBase* config) {
    if (config == nullptr)
        return;
    AjustesGrupoRasante almacen(config);
    ajustes.escribeConfiguracion(almacen);
}
