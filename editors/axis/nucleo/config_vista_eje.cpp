/*
 * Holds the default display settings of the axis and moves them to and from a key store, and packs
 * the text alignment and position of a mark into one word. A single walk over the keys, recorre,
 * serves both directions: it is handed a Lector to fill the fields or an Escritor to store them,
 * so the two cannot differ in keys or order.
 */
#include "editors/axis/nucleo/config_vista_eje.h"

#include "platform/texto.h"

#include <cmath>

int32_t codificaTextoMarca(int alineacion, int posicion) {
    int32_t t;
    // Alignment 1 with position 0 gives 3 | 8 = 11, and alignment 2 with position 1 gives 1.
    // Alignment 0 with position 0 gives 8, which still reads back as no text because bit 0 is
    // clear.
    switch (alineacion) {
    case 0: t = 0; break;
    case 1: t = 3; break;
    case 2: t = 1; break;
    default: t = alineacion; break;
    }
    if (posicion == 0)
        t |= 8;
    return t;
}

void decodificaTextoMarca(int32_t texto, int& alineacion, int& posicion) {
    if ((texto & 1) == 0) {
        alineacion = 0;
        return;
    }
    // Bit 0 is known to be set here. A word of 11 has bits 1 and 3 as well, so it gives alignment
    // 1 and position 0; a word of 1 gives alignment 2 and position 1.
    alineacion = (texto & 2) ? 1 : 2;
    posicion = (texto & 8) ? 0 : 1;
}

// The numeric fields have no initialisers of their own, so a new one must get its value in
// restauraDefecto or it starts undefined.
ConfigVistaEje::ConfigVistaEje() { restauraDefecto(); }

void ConfigVistaEje::restauraDefecto() {
    IntervaloMarcaCorta = 10.0;
    LongitudMarcaCorta = 2.5;
    ProlongacionMarcaCorta = 1.0;
    LongitudFijaMarcaCorta = 8;
    TextoMarcaCorta = 1;
    AlturaMarcaCortaPixels = 10;
    AlturaMarcaCorta = 0.75;
    IntervaloMarcaLarga = 100.0;
    LongitudMarcaLarga = 7.5;
    ProlongacionMarcaLarga = 2.5;
    LongitudFijaMarcaLarga = 12;
    TextoMarcaLarga = 1;
    AlturaMarcaLargaPixels = 12;
    AlturaMarcaLarga = 0.75;
    LongitudPuntoSingular = 15.0;
    ProlongacionPuntoSingular = 10.0;
    LongitudFijaPuntoSingular = 16;
    TextoPuntoSingular = 1;
    AlturaPuntoSingularPixels = 14;
    AlturaPuntoSingular = 1.0;
    AcotacionDinamica = true;
    Color = ColorRGBA(255, 255, 255);
    ColorMarcaCorta = ColorRGBA(255, 255, 255);
    ColorMarcaLarga = ColorRGBA(255, 255, 255);
    ColorPuntoSingular = ColorRGBA(255, 255, 255);
    ColorRecta = ColorRGBA(0, 255, 0);
    ColorCurva = ColorRGBA(255, 255, 0);
    ColorClotoide = ColorRGBA(255, 0, 0);
}

namespace {

// Walks the keys in their stored order, reading or writing each.
template <class Visita>
void recorre(Visita&& v, ConfigVistaEje& c) {
    // A new setting needs a line here to be both read and stored; the key text is what ties a
    // stored value to its field.
    v.booleano("AcotacionDinamica", c.AcotacionDinamica);
    v.real("IntervaloMarcaCorta", c.IntervaloMarcaCorta);
    v.real("LongitudMarcaCorta", c.LongitudMarcaCorta);
    v.real("ProlongacionMarcaCorta", c.ProlongacionMarcaCorta);
    v.entero("LongitudFijaMarcaCorta", c.LongitudFijaMarcaCorta);
    v.entero("TextoMarcaCorta", c.TextoMarcaCorta);
    v.entero("AlturaMarcaCortaPixels", c.AlturaMarcaCortaPixels);
    v.real("AlturaMarcaCorta", c.AlturaMarcaCorta);
    v.real("IntervaloMarcaLarga", c.IntervaloMarcaLarga);
    v.real("LongitudMarcaLarga", c.LongitudMarcaLarga);
    v.real("ProlongacionMarcaLarga", c.ProlongacionMarcaLarga);
    v.entero("LongitudFijaMarcaLarga", c.LongitudFijaMarcaLarga);
    v.entero("TextoMarcaLarga", c.TextoMarcaLarga);
    v.entero("AlturaMarcaLargaPixels", c.AlturaMarcaLargaPixels);
    v.real("AlturaMarcaLarga", c.AlturaMarcaLarga);
    v.real("LongitudPuntoSingular", c.LongitudPuntoSingular);
    v.real("ProlongacionPuntoSingular", c.ProlongacionPuntoSingular);
    v.entero("LongitudFijaPuntoSingular", c.LongitudFijaPuntoSingular);
    v.entero("TextoPuntoSingular", c.TextoPuntoSingular);
    v.entero("AlturaPuntoSingularPixels", c.AlturaPuntoSingularPixels);
    v.real("AlturaPuntoSingular", c.AlturaPuntoSingular);
    v.color("Color", c.Color);
    v.color("ColorMarcaCorta", c.ColorMarcaCorta);
    v.color("ColorMarcaLarga", c.ColorMarcaLarga);
    v.color("ColorPuntoSingular", c.ColorPuntoSingular);
    v.color("ColorRecta", c.ColorRecta);
    v.color("ColorCurva", c.ColorCurva);
    v.color("ColorClotoide", c.ColorClotoide);
}

struct Lector {
    const AlmacenAjustes& almacen;
    void real(const char* clave, double& valor) {
        std::string texto;
        if (almacen.lee(clave, texto)) {
            // Unlike an integer, a real whose key exists always replaces the value held, and an
            // infinite or NaN result becomes 0.
            const double v = plataforma::prefijoReal(texto.c_str());
            valor = std::isfinite(v) ? v : 0.0;
        }
    }
    void entero(const char* clave, int32_t& valor) {
        std::string texto;
        int v = 0;
        if (almacen.lee(clave, texto) && plataforma::leeEntero(texto, v))
            valor = v;
    }
    void booleano(const char* clave, bool& valor) {
        // Starting from the current value makes a missing or unreadable key leave the flag as it
        // was. Any integer other than 0 counts as true, so a stored 2 does too.
        int32_t v = valor ? 1 : 0;
        entero(clave, v);
        valor = v != 0;
    }
    void color(const char* clave, ColorRGBA& valor) {
        std::string texto;
        if (!almacen.lee(clave, texto))
            return;
        ColorRGBA c(0, 0, 0);
        // A colour text that does not parse gives the default-constructed colour, not the one
        // held; only a missing key keeps that.
        valor = c.setHtml(texto) ? c : ColorRGBA();
    }
};

struct Escritor {
    AlmacenAjustes& almacen;
    // "%g" keeps six significant digits, so 1234.5678 is stored as 1234.57.
    void real(const char* clave, double& valor) { almacen.escribe(clave, plataforma::formatea("%g", valor)); }
    void entero(const char* clave, int32_t& valor) { almacen.escribe(clave, std::to_string(valor)); }
    void booleano(const char* clave, bool& valor) { almacen.escribe(clave, valor ? "1" : "0"); }
    void color(const char* clave, ColorRGBA& valor) { almacen.escribe(clave, valor.getHtml()); }
};

}  // namespace

void ConfigVistaEje::leeConfiguracion(const AlmacenAjustes& almacen) { recorre(Lector{almacen}, *this); }

void ConfigVistaEje::escribeConfiguracion(AlmacenAjustes& almacen) const {
    // The walk takes a non-const object because Lector writes to it. Escritor only reads the
    // fields, so casting the const away changes nothing in this object.
    recorre(Escritor{almacen}, const_cast<ConfigVistaEje&>(*this));
}
