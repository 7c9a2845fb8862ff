// The deviation and comparison dialogs in real windows, on ten measured
// profiles: the live sheet count of each sheet format and scale, the
// settings written at every change, the lists of the listing dialogs, and
// the picture of each (QUORVEL_CAPTURA_DIALOGOS keeps them).
#include "ayuda_ventanas.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/ordenes/dialogos_comparacion.h"
#include "tunnel/ordenes/dialogos_desviacion.h"
#include "tunnel/ordenes/dialogos_dibujo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

using namespace galerix;
using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// Ten rings of radius 5 about a centre 1.5 above a level at 650, every 10 m
// from 100; the second file 0.2 wider and 0.8 later.
std::string anillos(double ensancha, double retraso) {
    std::string t;
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k <= 12; ++k) {
            const double a = M_PI - k * M_PI / 6;
            char l[120];
            std::snprintf(l, sizeof l, "%.3f\t%.4f\t%.4f\n", 100 + 10 * i + retraso, (5 + ensancha) * std::cos(a),
                          651.5 + (5 + ensancha) * std::sin(a));
            t += l;
        }
    return t;
}

class DialogosDibujo : public ::testing::Test {
protected:
    void SetUp() override {
        instalaFormatosDeHoja(inst);
        fotos = carpetaFotos(inst);
        primero = inst.dir / "primero.tra";
        segundo = inst.dir / "segundo.tra";
        pruebas::escribeTexto(primero, anillos(0, 0));
        pruebas::escribeTexto(segundo, anillos(0.2, 0.8));
    }
    void TearDown() override { anfitrion::dialogos().fijaConductor(nullptr); }
    // Shows the dialog once more for its picture (closed by the window).
    template <class F>
    void retrata(const std::string& nombre, F muestra) {
        anfitrion::ConductorWx foto;
        foto.fijaCaptura(fotos + "/" + nombre + ".png");
        anfitrion::dialogos().fijaConductor(&foto);
        muestra();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(fs::exists(fotos + "/" + nombre + ".png")) << nombre;
    }
    int entero(const char* clave) { return EnteroConf("Tunel", clave, -1, 0, 0).getValor(); }

    pruebas_galerix::Instalacion inst;
    std::string fotos, primero, segundo;
};

}  // namespace

TEST_F(DialogosDibujo, DibujaDesviacionCuentaLasHojas) {
    anfitrion::ConductorWx wx;
    // Continuous: 10 profiles in 3 columns of 4, whatever the scale; the
    // profile-grid format: one a sheet, at 1:100, none at 1:10; A3 at 1:200
    // holds 3 rows of 6. The settings are written at each change, and stay
    // when the dialog is cancelled.
    anadePasos(wx, "DibujaDesviacion",
               {"pon dimpapel 0", "espera numHojas 1 (4x3)", "espera numPerfiles 10", "espera numColumnas 3",
                "pon escala 8", "espera numHojas 1 (4x3)", "pon dimpapel 6", "espera numHojas 10 (1x1)", "pon escala 3",
                "espera numHojas No cabe en la hoja", "pon dimpapel 2", "espera numHojas No cabe en la hoja",
                "pon escala 11", "espera numHojas 1 (3x6)", "cierra 0"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoDibujaDesviacion d;
    ASSERT_TRUE(d.transversales.lee(primero));
    EXPECT_EQ(d.muestra(), 0);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(entero("FormatoDibujo"), 2);
    EXPECT_EQ(entero("Escala"), 11);
    EXPECT_EQ(d.escala, 200);
    // The box of the rings grown 15 % about its centre, and room for the texts.
    EXPECT_NEAR(d.extensionPerfil.xmax - d.extensionPerfil.xmin, 11.5, 1e-9);
    EXPECT_NEAR(d.extensionPerfil.ymax, 5.75, 1e-9);
    EXPECT_NEAR(d.extensionPerfil.ymin, -5.75 - 8 * 0.2, 1e-9);

    // A text height of 0 keeps the dialog open; then accepted.
    anfitrion::ConductorWx acepta;
    anadePasos(acepta, "DibujaDesviacion",
               {"pon dimpapel 0", "pon alttexto 0", "pulsa aceptar", "pon alttexto 0.3", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&acepta);
    EXPECT_EQ(d.muestra(), 1);
    EXPECT_TRUE(acepta.fallos().empty()) << acepta.fallos()[0];
    EXPECT_DOUBLE_EQ(d.alturaTexto, 0.3);
    EXPECT_EQ(d.elementos, 1 | 8 | 512);
    retrata("DibujaDesviacion", [&] { d.muestra(); });

    // No profile: nothing fits, "aceptar" is disabled.
    anfitrion::ConductorWx vacio;
    anadePasos(vacio, "DibujaDesviacion", {"espera numHojas No cabe en la hoja", "espera numPerfiles 0", "cierra 0"});
    anfitrion::dialogos().fijaConductor(&vacio);
    DialogoDibujaDesviacion sin;
    EXPECT_EQ(sin.muestra(), 0);
    EXPECT_TRUE(vacio.fallos().empty()) << vacio.fallos()[0];
}

TEST_F(DialogosDibujo, DesviacionYSuListado) {
    Proyecto& p = getProyecto();
    const std::string obra = copiaObraEjemplo(inst);
    fs::copy_file(primero, obra + "/primero.tra");
    Avisos avisos;
    ASSERT_TRUE(p.abre(obra + "/variante.prj", avisos));
    p.ficheros[FP_MODIFICADO] = obra + "/primero.tra";
    anfitrion::ConductorWx wx;
    anadePasos(wx, "DesviacionDialog",
               {"espera ficheroPerfiles primero.tra", "espera pkInicial 100.000", "espera pkFinal 190.000",
                "pon pkInicial 120", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoDesviacion d;
    EXPECT_EQ(d.muestra(), 1);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(d.pkInicial, 120);
    EXPECT_NE(pruebas::leeTexto(obra + "/variante.prj").find("TRA1=primero.tra"), std::string::npos);
    retrata("DesviacionDialog", [&] { DialogoDesviacion().muestra(); });

    std::vector<FilaDesviacion> filas;
    for (int i = 0; i < 10; ++i)
        filas.push_back({100.0 + 10 * i, 0.01 * i, 1.5 - 0.02 * i, 437300.0 + i, 4474200.0 + i, 652.0 + 0.1 * i, 5.0});
    anfitrion::ConductorWx lista;
    anadePasos(lista, "ListadoDesviacionDialog", {"pulsa dibujar"});
    anfitrion::dialogos().fijaConductor(&lista);
    EXPECT_EQ(ListadoDesviacion(filas).muestra(), 2);
    EXPECT_EQ(ListadoDesviacion::lineaLista(filas[3]), "130.000\t0.030\t1.440\t437303.000\t4474203.000\t652.300");
    retrata("ListadoDesviacionDialog", [&] { ListadoDesviacion(filas).muestra(); });
    p.borra();
}

TEST_F(DialogosDibujo, ComparacionDeTransversales) {
    anfitrion::ConductorWx wx;
    anadePasos(wx, "ComparaTransversales",
               {"espera fichero1 primero.tra", "espera rango1 [100.000 - 190.000]", "espera rango2 [100.800 - 190.800]",
                "espera pkInicial 100.000", "espera pkFinal 190.000", "pon pkFinal 185", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&wx);
    DialogoComparaTransversales c;
    // Files chosen and read before (the dialog reads a file only when the
    // user picks it).
    c.fichero1 = primero;
    c.fichero2 = segundo;
    ASSERT_TRUE(c.transversales1.lee(primero));
    ASSERT_TRUE(c.transversales2.lee(segundo));
    EXPECT_EQ(c.muestra(), 1);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    EXPECT_EQ(c.transversales1.getNumTransversales(), 10);
    retrata("ComparaTransversales", [&] { c.muestra(); });

    anfitrion::ConductorWx vol;
    anadePasos(vol, "VolumenTransversales", {"pulsa dibujar"});
    anfitrion::dialogos().fijaConductor(&vol);
    DialogoVolumenTransversales v(c.pkInicial, c.pkFinal, &c.transversales1, &c.transversales2);
    EXPECT_EQ(v.muestra(), 2);
    // The range typed ends at 185: nine pairs, from the first.
    EXPECT_EQ(c.pkInicial, 100);
    ASSERT_EQ(v.resultados.size(), 9u);
    // The ring widened by 0.2: the area between two regular dodecagons.
    const double a = 3 * (5.2 * 5.2 - 5 * 5);
    EXPECT_NEAR(v.resultados[0].areaFuera, a, 1e-3);
    EXPECT_NEAR(v.resultados[0].areaDentro, 0, 1e-6);
    EXPECT_NEAR(v.resultados[1].volumenFuera, 10 * a, 1e-2);
    EXPECT_NEAR(v.totalVolumenFuera(), 80 * a, 1e-1);
    char linea[120];
    std::snprintf(linea, sizeof linea, "\t\t\t%12.3f\t%12.3f\t%12.3f", 10.0, v.resultados[1].volumenFuera, 0.0);
    EXPECT_EQ(v.lineasLista()[1], linea);
    retrata("VolumenTransversales", [&] { v.muestra(); });

    anfitrion::ConductorWx dib;
    anadePasos(dib, "DibujaTransversales",
               {"pon dimpapel 0", "espera numHojas 1 (4x3)", "espera numPerfiles 10", "pulsa aceptar"});
    anfitrion::dialogos().fijaConductor(&dib);
    DialogoDibujaTransversales d(&c.transversales1, &c.transversales2);
    EXPECT_EQ(d.muestra(), 1);
    EXPECT_TRUE(dib.fallos().empty()) << dib.fallos()[0];
    EXPECT_EQ(d.elementos, 1 | 16 | 64 | 128);
    retrata("DibujaTransversales", [&] { d.muestra(); });
}
