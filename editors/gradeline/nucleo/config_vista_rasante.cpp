/*
 * Fills, loads, stores and compares the display settings. One list of keys, recorre, serves both
 * directions: with a Lector it reads each text into its field, with an Escritor it writes each
 * field as text. The constructor puts in the defaults, so a load changes only the fields whose key
 * is present and readable.
 */
#include "editors/gradeline/nucleo/config_vista_rasante.h"

#include "platform/texto.h"

#include <cmath>

ConfigVistaRasante::ConfigVistaRasante() { restauraDefecto(); }

// A new field needs its default here, its key in recorre and its comparison in operator==, or it
// will start undefined, go unsaved or change unnoticed.
void ConfigVistaRasante::restauraDefecto() {
    IntervaloMarcaCorta = 10.0;
    IntervaloMarcaLarga = 100.0;
    Color = ColorRGBA(255, 255, 255);
    ColorPrevia = ColorRGBA(255, 255, 0);
    ColorRelleno = ColorRGBA(64, 0, 128);
    ColorGuitarra = ColorRGBA(255, 255, 255);
    ColorMarcaCorta = ColorRGBA(255, 0, 0);
    ColorMarcaLarga = ColorRGBA(255, 255, 0);
    ColorPuntoSingular = ColorRGBA(255, 255, 255);
    AlturaPuntoSingularPixels = 14;
    AlturaMarcaCortaPixels = 10;
    AlturaMarcaLargaPixels = 12;
    AlturaPuntoSingular = 1.0;
    AlturaMarcaCorta = 1.0;
    AlturaMarcaLarga = 1.0;
    GrosorRasante = 1.0;
    AlturaTexto = 1.0;
}

// The test is negated so that NaN falls into the first case too: 0.5 and NaN give 1, 2.5 stays, 9
// gives 4.
double limitaGrosorRasante(double grosor) {
    if (!(grosor >= 1.0))
        return 1.0;
    return grosor > 4.0 ? 4.0 : grosor;
}

namespace {

// The key texts are the stored names, so changing one makes settings saved under the old name go
// unread.
template <class Visita>
void recorre(Visita&& v, ConfigVistaRasante& c) {
    v.color("Color", c.Color);
    v.color("ColorPrevia", c.ColorPrevia);
    v.color("ColorMarcaCorta", c.ColorMarcaCorta);
    v.color("ColorMarcaLarga", c.ColorMarcaLarga);
    v.color("ColorPuntoSingular", c.ColorPuntoSingular);
    v.color("ColorGuitarra", c.ColorGuitarra);
    v.color("ColorRelleno", c.ColorRelleno);
    v.real("IntervaloMarcaCorta", c.IntervaloMarcaCorta);
    v.real("IntervaloMarcaLarga", c.IntervaloMarcaLarga);
    v.entero("AlturaPuntoSingularPixels", c.AlturaPuntoSingularPixels);
    v.entero("AlturaMarcaCortaPixels", c.AlturaMarcaCortaPixels);
    v.entero("AlturaMarcaLargaPixels", c.AlturaMarcaLargaPixels);
    v.real("AlturaPuntoSingular", c.AlturaPuntoSingular);
    v.real("AlturaMarcaCorta", c.AlturaMarcaCorta);
    v.real("AlturaMarcaLarga", c.AlturaMarcaLarga);
    v.real("GrosorRasante", c.GrosorRasante);
    v.real("AlturaTexto", c.AlturaTexto);
}

struct Lector {
    const AlmacenVistaRasante& almacen;
    void real(const char* clave, double& valor) {
        std::string texto;
        if (!almacen.lee(clave, texto))
            return;
        size_t usados = 0;
        const double v = plataforma::prefijoReal(texto.c_str(), &usados);
        // A leading number is enough, so "12.5 m" reads as 12.5. With no number at the start, or
        // with an infinite one, the field keeps its value.
        if (usados > 0 && std::isfinite(v))
            valor = v;
    }
    void entero(const char* clave, int32_t& valor) {
        std::string texto;
        int v = 0;
        if (almacen.lee(clave, texto) && plataforma::leeEntero(texto, v))
            valor = v;
    }
    void color(const char* clave, ColorRGBA& valor) {
        std::string texto;
        if (!almacen.lee(clave, texto))
            return;
        // Parsed into a colour of its own, so a text that fails leaves the field alone.
        ColorRGBA c(0, 0, 0);
        if (c.setHtml(texto)) {
            // The stored form has no alpha, so a colour that is read comes out opaque.
            c.setAlfa(255);
            valor = c;
        }
    }
};

struct Escritor {
    AlmacenVistaRasante& almacen;
    // Fifteen digits keep 0.1 as "0.1", but a value such as 1/3 may come back slightly different
    // and then fail operator==.
    void real(const char* clave, double& valor) { almacen.escribe(clave, plataforma::formatea("%.15g", valor)); }
    void entero(const char* clave, int32_t& valor) { almacen.escribe(clave, std::to_string(valor)); }
    void color(const char* clave, ColorRGBA& valor) { almacen.escribe(clave, valor.getHtml()); }
};

}  // namespace

void ConfigVistaRasante::leeConfiguracion(const AlmacenVistaRasante& almacen) { recorre(Lector{almacen}, *this); }

void ConfigVistaRasante::escribeConfiguracion(AlmacenVistaRasante& almacen) const {
    // recorre takes a record it can change because Lector writes to it; Escritor only reads the
    // fields, so the cast changes nothing.
    recorre(Escritor{almacen}, const_cast<ConfigVistaRasante&>(*this));
}

bool ConfigVistaRasante::operator==(const ConfigVistaRasante& o) const {
    // Reals are compared exactly, with no tolerance.
    return IntervaloMarcaCorta == o.IntervaloMarcaCorta && IntervaloMarcaLarga == o.IntervaloMarcaLarga &&
           Color == o.Color && ColorPrevia == o.ColorPrevia && ColorRelleno == o.ColorRelleno &&
           ColorGuitarra == o.ColorGuitarra && ColorMarcaCorta == o.ColorMarcaCorta &&
           ColorMarcaLarga == o.ColorMarcaLarga && ColorPuntoSingular == o.ColorPuntoSingular &&
           AlturaPuntoSingularPixels == o.AlturaPuntoSingularPixels &&
           AlturaMarcaCortaPixels == o.AlturaMarcaCortaPixels && AlturaMarcaLargaPixels == o.AlturaMarcaLargaPixels &&
           AlturaPuntoSingular == o.AlturaPuntoSingular && AlturaMarcaCorta == o.AlturaMarcaCorta &&
           AlturaMarcaLarga == o.AlturaMarcaLarga && GrosorRasante == o.GrosorRasante && AlturaTexto == o.AlturaTexto;
}
