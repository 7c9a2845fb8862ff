#pragma once
// The canvas colours and the fills of the rubber-band windows, stored in the
// configuration group "Canvas" (relative to the configuration's current
// path), and the strict reading of a colour text.

#include "cad/color.h"

class wxConfigBase;

// Reads "#RRGGBB" or "#RRGGBBAA" (alpha 255 when absent). Any other length,
// a missing '#' or a character that is not a hexadecimal digit refuses the
// text: false, and the colour is left as it was.
bool convierteTextoAColor(ColorRGBA& color, const char* texto);

struct ConfigCanvas {
    ColorRGBA colorFondo = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorEjeX = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorEjeY = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorEjeZ = ColorRGBA(0xFFFFFFFFu);
    bool ejesVisibles = true;
    bool ventanaSeleccionRellena = true;
    bool ventanaCapturaRellena = true;
    bool ventanaZoomRellena = true;
    // The alpha byte of each window colour carries its fill flag: 255 filled,
    // 0 outline only.
    ColorRGBA colorVentanaSeleccion = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorVentanaCaptura = ColorRGBA(0xFFFFFFFFu);
    ColorRGBA colorVentanaZoom = ColorRGBA(0xFFFFFFFFu);

    ConfigCanvas() { restauraDefecto(); }
    void restauraDefecto();
    // Missing keys, and colour texts that convierteTextoAColor refuses, leave
    // their field as it was. The configuration's path is restored.
    void lee(wxConfigBase* cfg);
    void guarda(wxConfigBase* cfg) const;
};
