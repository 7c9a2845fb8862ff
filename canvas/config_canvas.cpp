/*
 * Colour texts and flags move between the configuration and the fields, and a field keeps its
 * value when its key is missing or its text is refused, so the values set beforehand act as
 * defaults. Both directions work inside a group that a scope object enters and leaves. After
 * reading, the fill flags decide the alpha of the window colours, whatever the colour texts
 * carried.
 */
#include "canvas/config_canvas.h"

#include "platform/texto.h"

#include <wx/config.h>

#include <cstring>

namespace {

// Changes to a group and back again, whatever happens in between.
class RutaTemporal {
public:
    // The old path is copied before the move; as callers pass a relative group, a second call
    // without the return would look in Canvas/Canvas.
    RutaTemporal(wxConfigBase* cfg, const wxString& ruta) : cfg_(cfg), anterior_(cfg->GetPath()) {
        cfg_->SetPath(ruta);
    }
    ~RutaTemporal() { cfg_->SetPath(anterior_); }

private:
    wxConfigBase* cfg_;
    wxString anterior_;
};

void leeColor(wxConfigBase* cfg, const char* clave, ColorRGBA& color) {
    wxString texto;
    if (cfg->Read(clave, &texto))
        convierteTextoAColor(color, texto.utf8_str().data());
}

void leeBool(wxConfigBase* cfg, const char* clave, bool& valor) {
    // A local takes the value, so a failed read cannot touch the field.
    bool leido = false;
    if (cfg->Read(clave, &leido))
        valor = leido;
}

void escribeColor(wxConfigBase* cfg, const char* clave, ColorRGBA color) {
    cfg->Write(clave, wxString::FromUTF8(color.getHtml(true)));
}

}  // namespace

bool convierteTextoAColor(ColorRGBA& color, const char* texto) {
    if (texto == nullptr || texto[0] != '#')
        return false;
    // Checking the length first also bounds the loop to eight digits, which just fill the 32 bits.
    const size_t n = std::strlen(texto);
    if (n != 7 && n != 9)
        return false;
    uint32_t valor = 0;
    for (size_t i = 1; i < n; ++i) {
        const int d = plataforma::valorHexadecimal(texto[i]);
        if (d < 0)
            return false;
        valor = valor << 4 | static_cast<uint32_t>(d);
    }
    // Six digits leave no alpha byte: "#B40000" gives 0xB40000, which is shifted to 0xB40000FF.
    if (n == 7)
        valor = valor << 8 | 0xFFu;
    color = ColorRGBA(valor);
    return true;
}

void ConfigCanvas::restauraDefecto() {
    colorFondo = ColorRGBA(0x000000FFu);
    colorEjeX = ColorRGBA(0xFF0000FFu);
    colorEjeY = ColorRGBA(0x00FF00FFu);
    colorEjeZ = ColorRGBA(0x0000FFFFu);
    ejesVisibles = true;
    ventanaSeleccionRellena = true;
    ventanaCapturaRellena = true;
    ventanaZoomRellena = true;
    colorVentanaSeleccion = ColorRGBA(0x0000B4FFu);
    colorVentanaCaptura = ColorRGBA(0xB40000FFu);
    colorVentanaZoom = ColorRGBA(0x646464FFu);
}

void ConfigCanvas::lee(wxConfigBase* cfg) {
    RutaTemporal ruta(cfg, "Canvas");
    leeColor(cfg, "ColorFondo", colorFondo);
    leeColor(cfg, "ColorEjeX", colorEjeX);
    leeColor(cfg, "ColorEjeY", colorEjeY);
    leeColor(cfg, "ColorEjeZ", colorEjeZ);
    leeBool(cfg, "EjesVisibles", ejesVisibles);
    leeColor(cfg, "ColorVentanaSeleccion", colorVentanaSeleccion);
    leeColor(cfg, "ColorVentanaCaptura", colorVentanaCaptura);
    leeColor(cfg, "ColorVentanaZoom", colorVentanaZoom);
    leeBool(cfg, "VentanaSeleccionRellena", ventanaSeleccionRellena);
    leeBool(cfg, "VentanaCapturaRellena", ventanaCapturaRellena);
    leeBool(cfg, "VentanaZoomRellena", ventanaZoomRellena);
    // The flag wins over the alpha in the text, and is applied even if no colour was read:
    // "#0000B4" is read with alpha 255 and drops to 0 when the window is not filled.
    colorVentanaSeleccion.setAlfa(ventanaSeleccionRellena ? 255 : 0);
    colorVentanaCaptura.setAlfa(ventanaCapturaRellena ? 255 : 0);
    colorVentanaZoom.setAlfa(ventanaZoomRellena ? 255 : 0);
}

void ConfigCanvas::guarda(wxConfigBase* cfg) const {
    RutaTemporal ruta(cfg, "Canvas");
    escribeColor(cfg, "ColorFondo", colorFondo);
    escribeColor(cfg, "ColorEjeX", colorEjeX);
    escribeColor(cfg, "ColorEjeY", colorEjeY);
    escribeColor(cfg, "ColorEjeZ", colorEjeZ);
    cfg->Write("EjesVisibles", ejesVisibles);
    escribeColor(cfg, "ColorVentanaSeleccion", colorVentanaSeleccion);
    cfg->Write("VentanaSeleccionRellena", ventanaSeleccionRellena);
    escribeColor(cfg, "ColorVentanaCaptura", colorVentanaCaptura);
    cfg->Write("VentanaCapturaRellena", ventanaCapturaRellena);
    escribeColor(cfg, "ColorVentanaZoom", colorVentanaZoom);
    cfg->Write("VentanaZoomRellena", ventanaZoomRellena);
}
