#include "editors/axis/ui/ajustes_eje.h"

#include <wx/config.h>

namespace {

// The keys of the group, named by absolute paths: the toolkit restores the
// current path after each access.
class AjustesGrupoEje : public AlmacenAjustes {
public:
    explicit AjustesGrupoEje(const wxConfigBase* config) : lectura_(config) {}
    explicit AjustesGrupoEje(wxConfigBase* config) : lectura_(config), escritura_(config) {}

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
    static wxString ruta(const char* clave) { return wxString("/eje/") + clave; }

    const wxConfigBase* lectura_;
    wxConfigBase* escritura_ = nullptr;
};

}  // namespace

ConfigVistaEje leeConfigVistaEje(const wxConfigBase* config) {
    ConfigVistaEje ajustes;
    if (config != nullptr)
        ajustes.leeConfiguracion(AjustesGrupoEje(config));
    return ajustes;
}

ConfigVistaEje configVistaEjeGuardada() { return leeConfigVistaEje(wxConfigBase::Get(true)); }

void escribeConfigVistaEje(const ConfigVistaEje& ajustes, wxConfigBase* config) {
    if (config == nullptr)
        return;
    AjustesGrupoEje almacen(config);
    ajustes.escribeConfiguracion(almacen);
}
