#pragma once
// The keys of one group of a wxWidgets configuration as a settings store.

#include "appbase/almacen_ajustes.h"

#include <string>

class wxConfigBase;

// The keys of one group of a configuration, by absolute path; the
// configuration's current path is left as it was. A null configuration
// holds nothing and takes no writes. With `global` the store reads the
// program's configuration as it is at each read (created when the program
// has none yet).
class AlmacenConfiguracion : public AlmacenAjustes {
public:
    AlmacenConfiguracion(wxConfigBase* config, const char* grupo);
    static AlmacenConfiguracion global(const char* grupo);

    bool lee(const char* clave, std::string& texto) const override;
    void escribe(const char* clave, const std::string& texto) override;

private:
    wxConfigBase* configuracion() const;

    wxConfigBase* config_;
    bool global_ = false;
    std::string grupo_;
};
