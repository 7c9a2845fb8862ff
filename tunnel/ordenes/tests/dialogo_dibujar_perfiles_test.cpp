// The profile drawing dialog through the host with a scripted user: the
// live count of profiles and sheets for each layout, the settings it
// keeps at every change, and the values it refuses.
#include "tunnel/base/tests/ayuda_modulo.h"

#include "platform/texto.h"

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

const char* const kClaveTunel = "Software\\Quorvel\\XkeGalerix\\Config\\Tunel";

// Profiles of a few points over the crown at the chainages.
std::string medidos(int n) {
    std::string t;
    for (int i = 0; i < n; ++i) {
        const double pk = 150 + 10 * i;
        const double z = 642.35 + (654.15 - 642.35) * pk / 520;
        for (double o : {-3.0, 0.0, 3.0})
            t += plataforma::formatea("%0.3lf\t%0.3lf\t%0.3lf\t%d PIQ\n", pk, o, z + 1.5 + 4.1 + (o == 0 ? 0.95 : 0),
                                      i);
    }
    return t;
}

class DialogoPerfiles : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        for (const char* c : {"datos", "bloques"})
            fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst + "/" + c, fs::copy_options::recursive);
        obra = dir / "obra";
        fs::create_directories(obra);
        for (const auto& e : fs::directory_iterator(std::string(QUORVEL_EJEMPLOS) + "/tunel"))
            fs::copy_file(e.path(), obra + "/" + e.path().filename().string());
        pruebas::escribeTexto(obra + "/diez.tra", medidos(10));
    }
    // The project with that measured file.
    void conMedidos(const std::string& nombre) {
        std::string prj = pruebas::leeTexto(obra + "/variante.prj");
        prj.replace(prj.find("TRA1="), 5, "TRA1=" + nombre);
        pruebas::escribeTexto(obra + "/variante.prj", prj);
    }
    std::string dialogo(const std::string& pasos, const std::string& respuestas = "") {
        std::string g = "orden KVR5_GALERIX_DIBUJARPERFILES\nfichero " + obra + "/variante.prj\n" + respuestas;
        size_t p = 0;
        while (p < pasos.size()) {
            size_t f = pasos.find('\n', p);
            g += "dialogo DibujarPerfiles2 " + pasos.substr(p, f - p) + "\n";
            p = f + 1;
        }
        return ejecuta(g, {producto});
    }
    std::string tunel(const std::string& nombre) { return leeRegistro(kClaveTunel, nombre); }
    std::string obra;
};

}  // namespace

TEST_F(DialogoPerfiles, CuentasDeHojasSegunElFormato) {
    conMedidos("diez.tra");
    std::string t = dialogo(
        "espera numPerfiles 10\n"
        "pon escala 8\n"
        "pon dimpapel 0\n"
        "espera numHojas 1 (4x3)\n"
        "espera numColumnas 3\n"
        "pon dimpapel 6\n"
        "espera numHojas 10 (1x1)\n"
        // A3 at 1:100, 390 x 217 mm of drawing area: 39 x 21.7 m.
        "pon dimpapel 2\n"
        "espera numHojas 4 (1x3)\n"
        // At 1:200 the same profile box (9.75 < width <= 11.14, 10.85 <
        // height <= 14.47, as both counts say) on a sheet twice as large.
        "pon escala 11\n"
        "espera numHojas 1 (3x7)\n"
        "espera numColumnas 1\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
}

// Nothing to draw (no section assigned anywhere, no measured profiles):
// the layout cannot fit and "aceptar" does nothing.
TEST_F(DialogoPerfiles, SinSeccionesNoSePuedeAceptar) {
    pruebas::escribeTexto(obra + "/variante.asg", "");
    std::string t = dialogo(
        "espera numHojas No cabe en la hoja\n"
        "pon dimpapel 2\n"
        "espera numHojas No cabe en la hoja\n"
        "espera numColumnas 1\n"
        "pulsa aceptar\n",
        "punto 0 0\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2: la tesela aceptar está desactivada")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
    EXPECT_FALSE(contiene(t, "PUNTO")) << t;
}

// Every change writes the settings at once, so a cancelled dialog keeps
// the last ones.
TEST_F(DialogoPerfiles, LosAjustesSeGuardanACadaCambio) {
    conMedidos("diez.tra");
    std::string t = dialogo(
        "pon alttexto 0.35\n"
        "pon epsilon 0\n"
        "pon dimpapel 3\n"
        "pon escala 11\n"
        "pon incPk 7\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
    EXPECT_EQ(tunel("AlturaTexto"), "0.350");
    EXPECT_EQ(tunel("DibujarDifMedicíon"), "0");
    EXPECT_EQ(tunel("DibujarPk"), "1");
    EXPECT_EQ(tunel("FormatoDibujo"), "3");
    EXPECT_EQ(tunel("Escala"), "11");
    // The interval is never written by this dialog: only its default. With
    // measured profiles it cannot even be typed in.
    EXPECT_EQ(tunel("IncPk"), "5.000");
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2: la tesela incPk está desactivada")) << t;
}

// The text height as a Spanish user types it: a decimal comma is a point,
// and a text that is not one finite number leaves the height as it was.
TEST_F(DialogoPerfiles, AlturaDeTextoTecleada) {
    conMedidos("diez.tra");
    const struct {
        const char* texto;
        const char* guardada;
    } casos[] = {{"0,35", "0.350"},  {"12a", "0.350"},     {"1e999", "0.350"}, {" 2,5 ", "2.500"},
                 {"2,5,1", "2.500"}, {"1.234,5", "2.500"}, {"", "2.500"},      {"0.75", "0.750"}};
    for (const auto& c : casos) {
        // The next change writes the settings, the height among them.
        std::string t = dialogo(std::string("pon alttexto ") + c.texto + "\npon epsilon 0\n");
        ASSERT_EQ(codigo, 0) << t;
        EXPECT_EQ(tunel("AlturaTexto"), c.guardada) << "'" << c.texto << "'";
    }
}

// A text of no height, or an interval of 0, keeps the dialog open after
// its alert instead of drawing.
TEST_F(DialogoPerfiles, ValoresRechazadosNoCierranElDialogo) {
    std::string t = dialogo(
        "espera pkInicial 0.000\n"
        "pon alttexto 0\n"
        "pulsa aceptar\n",
        "punto 0 0\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: La altura del texto debe ser mayor que cero.")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
    EXPECT_FALSE(contiene(t, "PUNTO")) << t;
    t = dialogo(
        "pon incPk 0\n"
        "pulsa aceptar\n",
        "punto 0 0\n");
    EXPECT_TRUE(contiene(t, "ALERTA: El intervalo de P.K. debe ser mayor que cero.")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
    EXPECT_FALSE(contiene(t, "PUNTO")) << t;
}

// Theoretical profiles only (the file choice cancelled): the project keeps
// its measured profiles, and profiles are drawn every interval below the
// last chainage.
TEST_F(DialogoPerfiles, PerfilesTeoricosSinTocarElProyecto) {
    conMedidos("diez.tra");
    const std::string antes = pruebas::leeTexto(obra + "/variante.prj");
    std::string t = dialogo(
        "espera fichero diez.tra\n"
        "pulsa botonFichero\n"
        "espera fichero \n"
        "espera pkInicial 0.000\n"
        "pon pkInicial 100\n"
        "pon pkFinal 120\n"
        "pon incPk 10\n"
        "pulsa aceptar\n",
        "cancela\npunto 0 0\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 1")) << t;
    EXPECT_EQ(pruebas::leeTexto(obra + "/variante.prj"), antes);
    // 100 and 110: two crosses at the axis points.
    EXPECT_TRUE(contiene(t, "PROGRESO Dibujando los perfiles... 0..2")) << t;
}
