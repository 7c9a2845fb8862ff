// The profile calculation dialog in a real window: the values it starts
// with, a refused interval, the tolerance switched off by the manual mode,
// the accepted values in the settings and the project
// (QUORVEL_CAPTURA_DIALOGOS keeps the picture).
#include "ayuda_ventanas.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/ordenes/dialogo_perfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace galerix;
using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class CalculoPerfilesVentana : public VentanaConObra {
protected:
    // Runs the dialog in a window with the steps, on the example's measured
    // file: the status it was closed with.
    int corre(DialogoCalculaPerfiles& d, std::initializer_list<std::string> pasos) {
        anfitrion::ConductorWx wx;
        anadePasos(wx, "CalculaPerfiles", pasos);
        anfitrion::dialogos().fijaConductor(&wx);
        d.ficheroPerfiles = obra + "/medidos.tra";
        const int estado = d.muestra();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
        return estado;
    }
};

}  // namespace

TEST_F(CalculoPerfilesVentana, ValoresDelDialogo) {
    // Its picture, as it opens on the example project with an output file.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(fotos + "/CalculaPerfiles.png");
    anfitrion::dialogos().fijaConductor(&foto);
    DialogoCalculaPerfiles primero;
    primero.ficheroPerfiles = obra + "/medidos.tra";
    EXPECT_EQ(primero.muestra(), 0);
    EXPECT_TRUE(fs::exists(fotos + "/CalculaPerfiles.png"));

    DialogoCalculaPerfiles d;
    EXPECT_EQ(corre(d, {"espera pkinicial 0.000", "espera pkfinal 2016.778", "espera intervalopk 10.000",
                        "espera redondeaPk 1", "espera ficheroPerfiles medidos.tra", "pon intervalopk 0",
                        "pulsa aceptar", "pon intervalopk 5", "pon pkinicial 120", "pon perfilesmanuales 1",
                        "pon cerrado 1", "pulsa aceptar"}),
              1);
    const std::string texto = inst.interfaz.texto();
    EXPECT_NE(texto.find("ALERTA: El intervalo de P.K. debe ser mayor que cero."), std::string::npos) << texto;
    EXPECT_DOUBLE_EQ(d.intervaloPk, 5.0);
    EXPECT_DOUBLE_EQ(d.pkInicial, 120.0);
    EXPECT_DOUBLE_EQ(d.toleranciaPk, 0.5);
    EXPECT_EQ(d.perfilesManuales, 1);
    EXPECT_EQ(d.perfilCerrado, 1);
    // Kept for the next run, and in the project.
    DialogoCalculaPerfiles siguiente;
    EXPECT_DOUBLE_EQ(siguiente.intervaloPk, 5.0);
    EXPECT_DOUBLE_EQ(siguiente.pkInicial, 120.0);
    EXPECT_EQ(siguiente.perfilesManuales, 1);
    EXPECT_EQ(siguiente.ficheroPerfiles, obra + "/medidos.tra");
    Proyecto leido;
    Avisos avisos;
    ASSERT_TRUE(leido.abre(obra + "/variante.prj", avisos));
    EXPECT_EQ(leido.ficheros[FP_MODIFICADO], obra + "/medidos.tra");
    EXPECT_EQ(leido.ficheros[FP_TRA1], obra + "/medidos.tra");
}

// Numbers typed in the window's fields: a decimal comma is a decimal point,
// and a text that is not one whole finite number leaves the field's value as
// it was (never its first digits, never an infinity).
TEST_F(CalculoPerfilesVentana, NumerosTecleados) {
    constexpr double kIgual = -12345;  // the value as it was
    const struct {
        const char* clave;
        const char* texto;
        double esperado;
    } casos[] = {
        {"pkinicial", "2,5", 2.5},      {"pkinicial", "12a", kIgual},       {"pkinicial", "1e999", kIgual},
        {"pkinicial", " 3 ", 3.0},      {"pkinicial", "", kIgual},          {"pkinicial", "-0,25", -0.25},
        {"pkfinal", "1.234,5", kIgual}, {"pkfinal", "1800,75", 1800.75},    {"pkfinal", "nan", kIgual},
        {"intervalopk", "2,5", 2.5},    {"intervalopk", "5,", 5.0},         {"intervalopk", "2,5,0", kIgual},
        {"tolpk", "0,125", 0.125},      {"tolpk", "inf", kIgual},           {"tolpk", "0.5x", kIgual},
        {"puntosminimos", "4", 4},      {"puntosminimos", "2,5", kIgual},   {"puntosminimos", "12a", kIgual},
        {"puntosminimos", " 6 ", 6},    {"puntosminimos", "1e999", kIgual},
    };
    // The dialog accepted after the steps: its fields' values by key.
    auto valores = [&](std::initializer_list<std::string> pasos) {
        DialogoCalculaPerfiles d;
        EXPECT_EQ(corre(d, pasos), 1);
        return std::map<std::string, double>{{"pkinicial", d.pkInicial},
                                             {"pkfinal", d.pkFinal},
                                             {"intervalopk", d.intervaloPk},
                                             {"tolpk", d.toleranciaPk},
                                             {"puntosminimos", d.numeroPuntosMin}};
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.clave) + " '" + c.texto + "'");
        // The values the dialog keeps when nothing is typed, then with the text.
        const auto antes = valores({"pulsa aceptar"});
        const auto despues = valores({std::string("pon ") + c.clave + " " + c.texto, "pulsa aceptar"});
        for (const auto& [clave, valor] : despues) {
            const double esperado = clave == c.clave && c.esperado != kIgual ? c.esperado : antes.at(clave);
            EXPECT_DOUBLE_EQ(valor, esperado) << clave;
        }
    }
}
