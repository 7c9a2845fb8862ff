/*
 * Draws the cant table into a figure container in memory and writes that container out as a DXF
 * file. The given settings are first copied into a temporary key store, because the diagram takes
 * its colours and label height from a store. The ordinates and cant lines are drawn next, and the
 * exporter then writes them. A failure comes back as false plus a text, whether the exporter
 * reports it or throws.
 */
#include "editors/superelevation/nucleo/exporta_peralte.h"

#include "appbase/dibujo_dxf.h"
#include "appbase/exporta_dxf.h"
#include "cad/contenedor.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"

#include <exception>
#include <map>

namespace {

// The export's own settings, held for the time of the drawing.
class AlmacenExportacion : public AlmacenPeralte {
public:
    explicit AlmacenExportacion(const ConfigPeralte& ajustes) { ajustes.escribe(*this); }
    bool lee(const char* clave, std::string& texto) const override {
        auto i = claves_.find(clave);
        if (i == claves_.end())
            return false;
        texto = i->second;
        return true;
    }
    void escribe(const char* clave, const std::string& texto) override { claves_[clave] = texto; }

private:
    std::map<std::string, std::string> claves_;
};

}  // namespace

bool exportaPeralteDXF(const ejes::Peralte& tabla, const std::string& ruta, double escalaY,
                       const ConfigPeralte& ajustes, std::string* error) {
    const AlmacenExportacion almacen(ajustes);
    ContenedorFiguras dibujo;
    DiagramaPeralte diagrama(1.0, escalaY, false, &almacen);
    diagrama.dibujaAcotaciones(tabla, &dibujo);
    diagrama.dibujaPeraltes(tabla, &dibujo);
    try {
        ExportaDXF dxf(ruta.c_str());
        escribeFigurasDXF(&dxf, &dibujo, nullptr, false);
        if (dxf.cierra())
            return true;
        if (error)
            *error = dxf.getMensaje();
        return false;
    } catch (const char* texto) {
        // A thrown null pointer becomes an empty message, since a std::string cannot be built from
        // null.
        if (error)
            *error = texto ? texto : "";
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
    }
    return false;
}
