// The canvas settings record through a real configuration file, and the
// strict reading of colour texts.

#include "canvas/config_canvas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/init.h>

#include <memory>

namespace {

TEST(ColorTexto, SoloSeisUOchoCifrasHexadecimales) {
    // Six digits get alpha FF, so #00FF00 reads as 0x00FF00FF, while eight are taken as written.
    // The rejected texts cover a missing #, wrong lengths, a bad digit early and late, a trailing
    // space and a minus sign, which a lenient number parser could let through.
    struct Caso {
        const char* texto;
        bool valido;
        uint32_t valor;
    } casos[] = {
        {"#00FF00", true, 0x00FF00FFu},
        {"#B4000080", true, 0xB4000080u},
        {"#b4c0de", true, 0xB4C0DEFFu},
        {"FF0000", false, 0},
        {"#", false, 0},
        {"", false, 0},
        {"#FF00", false, 0},
        {"#FF00000", false, 0},
        {"#FF0000FF0", false, 0},
        {"#GG0000", false, 0},
        {"#FF0000 ", false, 0},
        {"#-10000", false, 0},
        {"#FF00Z0FF", false, 0},
    };
    for (const Caso& c : casos) {
        // Starts from a value that no case produces, so a rejected text that altered the colour
        // would be noticed.
        ColorRGBA color(0x12345678u);
        EXPECT_EQ(convierteTextoAColor(color, c.texto), c.valido) << c.texto;
        EXPECT_EQ(color.getValor(), c.valido ? c.valor : 0x12345678u) << c.texto;
    }
    ColorRGBA color(0x12345678u);
    EXPECT_FALSE(convierteTextoAColor(color, nullptr));
    EXPECT_EQ(color.getValor(), 0x12345678u);
    // The argument decides whether the alpha is written; without it the text has six digits.
    EXPECT_EQ(ColorRGBA(0x0000B4FFu).getHtml(true), "#0000B4FF");
    EXPECT_EQ(ColorRGBA(0x0000B4FFu).getHtml(false), "#0000B4");
}

class ConfigCanvasFichero : public ::testing::Test {
protected:
    void SetUp() override { ruta_ = carpeta_.ruta() + "/canvas.ini"; }
    // Each call builds a new object over the same file, so what a test reads back has gone through
    // the disk and not through a shared object.
    std::unique_ptr<wxFileConfig> abre() {
        return std::make_unique<wxFileConfig>("", "", wxString::FromUTF8(ruta_), "", wxCONFIG_USE_LOCAL_FILE);
    }

    // Declared first so that wxWidgets is initialised before the other members are built and shut
    // down after they are destroyed.
    wxInitializer toolkit_;
    pruebas::CarpetaTemporal carpeta_;
    std::string ruta_;
};

TEST_F(ConfigCanvasFichero, LosValoresPorDefectoSeGuardanComoTextosConAlfa) {
    const ConfigCanvas defecto;
    EXPECT_EQ(defecto.colorFondo.getValor(), 0x000000FFu);
    EXPECT_EQ(defecto.colorEjeX.getValor(), 0xFF0000FFu);
    EXPECT_EQ(defecto.colorEjeY.getValor(), 0x00FF00FFu);
    EXPECT_EQ(defecto.colorEjeZ.getValor(), 0x0000FFFFu);
    EXPECT_EQ(defecto.colorVentanaSeleccion.getValor(), 0x0000B4FFu);
    EXPECT_EQ(defecto.colorVentanaCaptura.getValor(), 0xB40000FFu);
    EXPECT_EQ(defecto.colorVentanaZoom.getValor(), 0x646464FFu);
    EXPECT_TRUE(defecto.ejesVisibles && defecto.ventanaSeleccionRellena && defecto.ventanaCapturaRellena &&
                defecto.ventanaZoomRellena);
    {
        auto cfg = abre();
        // Starting from a group other than the root shows that guarda writes its Canvas group
        // below the current path, and that it puts the path back afterwards.
        cfg->SetPath("/Editor");
        defecto.guarda(cfg.get());
        EXPECT_EQ(cfg->GetPath(), "/Editor");
        // Forces the settings to disk before the file is read as plain text.
        cfg->Flush();
    }
    const std::string texto = pruebas::leeTexto(ruta_);
    EXPECT_NE(texto.find("[Editor/Canvas]"), std::string::npos) << texto;
    EXPECT_NE(texto.find("ColorFondo=#000000FF"), std::string::npos) << texto;
    EXPECT_NE(texto.find("ColorVentanaZoom=#646464FF"), std::string::npos) << texto;
    EXPECT_NE(texto.find("VentanaZoomRellena=1"), std::string::npos) << texto;
    EXPECT_NE(texto.find("EjesVisibles=1"), std::string::npos) << texto;
}

TEST_F(ConfigCanvasFichero, IdaYVueltaYElRellenoManda) {
    ConfigCanvas escrito;
    escrito.colorFondo = ColorRGBA(0x10203040u);
    escrito.colorEjeZ = ColorRGBA(0xABCDEF01u);
    escrito.ejesVisibles = false;
    escrito.ventanaZoomRellena = false;
    // The flag and the alpha disagree on purpose: not filled, yet alpha FF.
    escrito.colorVentanaZoom = ColorRGBA(0x646464FFu);  // its text keeps alpha FF
    {
        auto cfg = abre();
        escrito.guarda(cfg.get());
        cfg->Flush();
    }
    auto cfg = abre();
    ConfigCanvas leido;
    leido.lee(cfg.get());
    // lee restores the path too; at the root wxFileConfig reports it as an empty text.
    EXPECT_EQ(cfg->GetPath(), "");
    EXPECT_EQ(leido.colorFondo.getValor(), 0x10203040u);
    EXPECT_EQ(leido.colorEjeZ.getValor(), 0xABCDEF01u);
    EXPECT_FALSE(leido.ejesVisibles);
    // Reading with the flag off turns 0x646464FF into 0x64646400. The selection window, whose flag
    // stayed on, keeps its FF below.
    EXPECT_FALSE(leido.ventanaZoomRellena);
    // The fill flag decides the alpha, whatever the text held.
    EXPECT_EQ(leido.colorVentanaZoom.getValor(), 0x64646400u);
    EXPECT_EQ(leido.colorVentanaSeleccion.getValor(), 0x0000B4FFu);
}

TEST_F(ConfigCanvasFichero, TextosMalosYClavesAusentesDejanElValor) {
    // One text is too short and one is no hexadecimal colour, so both fields keep their defaults.
    // The flags are missing from the file, and ejesVisibles stays true.
    ASSERT_TRUE(pruebas::escribeTexto(ruta_, "[Canvas]\nColorFondo=#12\nColorEjeX=rojo\nColorEjeY=#00FF00\n"));
    auto cfg = abre();
    ConfigCanvas leido;
    leido.lee(cfg.get());
    EXPECT_EQ(leido.colorFondo.getValor(), 0x000000FFu);
    EXPECT_EQ(leido.colorEjeX.getValor(), 0xFF0000FFu);
    EXPECT_EQ(leido.colorEjeY.getValor(), 0x00FF00FFu);
    EXPECT_TRUE(leido.ejesVisibles);
}

}  // namespace
