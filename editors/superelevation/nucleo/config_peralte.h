#pragma once
// The cant diagram's settings: the colours of the left and right cant lines
// (with their value labels), of the station labels and of the ordinate
// lines, and the label height in screen pixels and in drawing units. They
// live in the program's configuration under the group "/peralte": colours
// as "#RRGGBB", the pixel height as an integer, the unit height as a real.

#include "appbase/almacen_ajustes.h"
#include "cad/color.h"

#include <cstdint>
#include <string>

// Where the settings' texts are kept, key by key (the windows give the
// program's configuration group; tests give a map).
using AlmacenPeralte = AlmacenAjustes;

class ConfigPeralte {
public:
    static constexpr const char* GRUPO = "/peralte";

    // The defaults.
    ConfigPeralte() { restauraDefecto(); }

    void restauraDefecto();
    // Each key that the store holds replaces its field; a missing key, or a
    // text that does not read as the key's kind, keeps the field.
    void lee(const AlmacenPeralte& almacen);
    // All six keys.
    void escribe(AlmacenPeralte& almacen) const;

    bool operator==(const ConfigPeralte& o) const {
        return colorIzquierdo == o.colorIzquierdo && colorDerecho == o.colorDerecho && colorTexto == o.colorTexto &&
               colorLinea == o.colorLinea && alturaTextoPixels == o.alturaTextoPixels && alturaTexto == o.alturaTexto;
    }
    bool operator!=(const ConfigPeralte& o) const { return !(*this == o); }

    ColorRGBA colorIzquierdo;  // ColorIzq
    ColorRGBA colorDerecho;    // ColorDer
    ColorRGBA colorTexto;      // ColorTexto
    ColorRGBA colorLinea;      // ColorLinea
    int32_t alturaTextoPixels = 14;
    double alturaTexto = 1.0;
};

// The leading number of a typed height (a decimal comma reads as a point):
// "12abc" gives 12, a text that does not begin with a number gives 0.
int32_t leeAlturaPixels(const std::string& texto);
double leeAlturaUnidades(const std::string& texto);
