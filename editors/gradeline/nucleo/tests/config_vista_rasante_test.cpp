// The display settings: defaults, the stored forms and order, and what a
// hand-edited store gives.

#include "editors/gradeline/nucleo/config_vista_rasante.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps the settings in memory so that a test can prepare the stored text by hand or inspect what
// was written. A key that is absent answers false and leaves the caller's text as it was.
struct AlmacenMemoria : AlmacenVistaRasante {
    std::map<std::string, std::string> valores;
    // Logs the key of each write in call order, which the map loses by sorting its keys; a key
    // written twice would appear twice.
    std::vector<std::string> orden;
    bool lee(const char* clave, std::string& texto) const override {
        auto it = valores.find(clave);
        if (it == valores.end())
            return false;
        texto = it->second;
        return true;
    }
    void escribe(const char* clave, const std::string& texto) override {
        valores[clave] = texto;
        orden.push_back(clave);
    }
};

TEST(ConfigVistaRasante, ValoresPorDefectoYFormasGuardadasEnSuOrden) {
    ConfigVistaRasante c;
    EXPECT_EQ(c.IntervaloMarcaCorta, 10.0);
    EXPECT_EQ(c.IntervaloMarcaLarga, 100.0);
    EXPECT_EQ(c.AlturaPuntoSingularPixels, 14);
    EXPECT_EQ(c.AlturaMarcaCortaPixels, 10);
    EXPECT_EQ(c.AlturaMarcaLargaPixels, 12);
    EXPECT_EQ(c.GrosorRasante, 1.0);
    EXPECT_EQ(c.AlturaTexto, 1.0);

    AlmacenMemoria almacen;
    c.escribeConfiguracion(almacen);
    const std::vector<std::string> orden = {"Color",
                                            "ColorPrevia",
                                            "ColorMarcaCorta",
                                            "ColorMarcaLarga",
                                            "ColorPuntoSingular",
                                            "ColorGuitarra",
                                            "ColorRelleno",
                                            "IntervaloMarcaCorta",
                                            "IntervaloMarcaLarga",
                                            "AlturaPuntoSingularPixels",
                                            "AlturaMarcaCortaPixels",
                                            "AlturaMarcaLargaPixels",
                                            "AlturaPuntoSingular",
                                            "AlturaMarcaCorta",
                                            "AlturaMarcaLarga",
                                            "GrosorRasante",
                                            "AlturaTexto"};
    // Comparing the whole list catches a missing, repeated or additional key as well as a changed
    // order.
    EXPECT_EQ(almacen.orden, orden);
    EXPECT_EQ(almacen.valores["Color"], "#FFFFFF");
    EXPECT_EQ(almacen.valores["ColorPrevia"], "#FFFF00");
    EXPECT_EQ(almacen.valores["ColorRelleno"], "#400080");
    EXPECT_EQ(almacen.valores["ColorMarcaCorta"], "#FF0000");
    EXPECT_EQ(almacen.valores["IntervaloMarcaCorta"], "10");
    EXPECT_EQ(almacen.valores["AlturaPuntoSingularPixels"], "14");

    // What was written reads back whole.
    ConfigVistaRasante otra;
    // These two start away from their defaults; otherwise the checks below would pass even if
    // leeConfiguracion read nothing.
    otra.IntervaloMarcaLarga = 7.0;
    otra.ColorRelleno = ColorRGBA(1, 2, 3);
    otra.leeConfiguracion(almacen);
    EXPECT_EQ(otra.IntervaloMarcaLarga, 100.0);
    // The stored #400080 read back as hexadecimal pairs: 40 is 64, 00 is 0 and 80 is 128.
    EXPECT_EQ(otra.ColorRelleno, ColorRGBA(64, 0, 128));
}

// Good and bad entries are mixed in one store to show that each is judged on its own: a rejected
// value keeps its default and does not stop the others from being read.
TEST(ConfigVistaRasante, UnAlmacenEditadoAManoSoloCambiaLoQueSeLee) {
    AlmacenMemoria almacen;
    // The rejected texts fail in different ways: "nan" and "1e999" look numeric but give no finite
    // double, "x" and "rojo" have the wrong form, and the thickness is empty.
    almacen.valores = {{"IntervaloMarcaCorta", "2.5"},
                       {"IntervaloMarcaLarga", "nan"},
                       {"AlturaMarcaCortaPixels", "x"},
                       {"AlturaMarcaLargaPixels", "16"},
                       {"Color", "#102030"},
                       {"ColorPrevia", "rojo"},
                       {"GrosorRasante", ""},
                       {"AlturaTexto", "1e999"}};
    ConfigVistaRasante c;
    c.leeConfiguracion(almacen);
    EXPECT_EQ(c.IntervaloMarcaCorta, 2.5);
    EXPECT_EQ(c.IntervaloMarcaLarga, 100.0);
    EXPECT_EQ(c.AlturaMarcaCortaPixels, 10);
    EXPECT_EQ(c.AlturaMarcaLargaPixels, 16);
    // #102030 holds the hexadecimal pairs 10, 20 and 30, which are 16, 32 and 48.
    EXPECT_EQ(c.Color, ColorRGBA(16, 32, 48));
    EXPECT_EQ(c.ColorPrevia, ColorRGBA(255, 255, 0));
    EXPECT_EQ(c.GrosorRasante, 1.0);
    EXPECT_EQ(c.AlturaTexto, 1.0);
}

// Values outside the range move to the nearer limit, so 0.5 becomes 1 and 7 becomes 4, while 1 and
// 4 themselves pass unchanged. NaN needs its own case because every ordered comparison with it is
// false, so a clamp built only on "less than" and "greater than" tests could let it through; it
// must give 1.
TEST(ConfigVistaRasante, GrosorLimitadoEntreUnoYCuatro) {
    const struct {
        double escrito, guardado;
    } casos[] = {{0.5, 1.0},
                 {7.0, 4.0},
                 {2.5, 2.5},
                 {1.0, 1.0},
                 {4.0, 4.0},
                 {-3.0, 1.0},
                 {std::numeric_limits<double>::quiet_NaN(), 1.0}};
    for (const auto& c : casos)
        EXPECT_EQ(limitaGrosorRasante(c.escrito), c.guardado) << c.escrito;
}

}  // namespace
