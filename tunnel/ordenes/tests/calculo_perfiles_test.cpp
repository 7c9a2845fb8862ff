// The measured-profile command through the host with a scripted user, on the
// example tunnel and its survey: the profiles written, checked against the
// outline the survey was measured on; the values refused in the dialog; the
// user's break and the missing inputs.
#include "tunnel/base/tests/ayuda_modulo.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// The outline of the example survey (scripts/levantamiento_ejemplo.py): an
// arch of radius 5 plus the profile's over-break about a centre 1.5 m above
// the grade line, and side walls down to 2 m below that centre. The grade
// line rises from 642.35 at chainage 0 to 654.15 at 520.
double cotaRasante(double pk) { return 642.35 + (654.15 - 642.35) / 520.0 * pk; }
double sobreexcavacion(double pk) { return 0.100 + 0.010 * (static_cast<int>(std::lround(pk / 2.0)) % 7); }
double distanciaContorno(double pk, double desplazamiento, double cota) {
    const double r = 5.0 + sobreexcavacion(pk);
    const double h = cota - (cotaRasante(pk) + 1.5);
    if (h >= 0.0)
        return std::fabs(std::hypot(desplazamiento, h) - r);
    if (h < -2.0005)
        return 1e9;
    return std::fabs(std::fabs(desplazamiento) - r);
}

struct PuntoLeido {
    double desplazamiento, cota;
    std::string codigo;
};

// The sections of a cross-section file, by chainage, points in file order.
std::map<double, std::vector<PuntoLeido>> leeTransversales(const std::string& ruta) {
    std::map<double, std::vector<PuntoLeido>> r;
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
        std::istringstream s(linea);
        double pk, d, c;
        std::string codigo;
        if (!(s >> pk >> d >> c))
            continue;
        std::getline(s, codigo);
        r[pk].push_back({d, c, codigo});
    }
    return r;
}

class CalculoPerfiles : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = copiaObraEjemplo();
    }
    std::string proyecto() const { return obra + "/variante.prj"; }
    // Runs the command on the example project with the given dialog steps;
    // `ficheros` answers the file dialogs after the project's.
    std::string calcula(const std::string& pasos, const std::string& ficheros = "", const std::string& antes = "") {
        return ejecuta(antes + "orden KVR5_GALERIX_CALCULARPERFILES\nfichero " + proyecto() + "\n" + ficheros + pasos,
                       {producto});
    }
    std::string obra;
};

}  // namespace

// The example's survey grouped every 2 m: one section per profile, each
// point on the outline the survey was measured on, in outline order from
// one wall's foot over the arch to the other's; the file is kept in the
// project, and a second run starts from it and from the values accepted.
TEST_F(CalculoPerfiles, PerfilesDelEjemploSobreSuContorno) {
    std::string t = calcula(
        "dialogo CalculaPerfiles espera pkinicial 0.000\n"
        "dialogo CalculaPerfiles espera pkfinal 2016.778\n"
        "dialogo CalculaPerfiles espera intervalopk 10.000\n"
        "dialogo CalculaPerfiles espera tolpk 0.500\n"
        "dialogo CalculaPerfiles espera puntosminimos 3\n"
        "dialogo CalculaPerfiles espera ficheroPerfiles \n"
        // Without an output file "aceptar" is disabled: the press is refused.
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pon intervalopk 2\n"
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles espera ficheroPerfiles medidos.tra\n"
        "dialogo CalculaPerfiles pulsa aceptar\n",
        "fichero " + obra + "/medidos.tra\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "Perfiles medidos calculados y guardados: 31")) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO CalculaPerfiles: la tesela aceptar está desactivada"), 1u) << t;

    const auto secciones = leeTransversales(obra + "/medidos.tra");
    ASSERT_EQ(secciones.size(), 31u);
    double pk = 100.0;
    for (const auto& [pkSeccion, puntos] : secciones) {
        EXPECT_DOUBLE_EQ(pkSeccion, pk);
        pk += 2.0;
        // 20 points; the open outline repeats the point where its ring began.
        ASSERT_EQ(puntos.size(), 21u) << pkSeccion;
        for (const PuntoLeido& p : puntos)
            EXPECT_LT(distanciaContorno(pkSeccion, p.desplazamiento, p.cota), 0.001)
                << pkSeccion << " " << p.desplazamiento << " " << p.cota;
        // Cut at the floor, the widest gap: from one wall's foot to the other's.
        const double r = 5.0 + sobreexcavacion(pkSeccion), pie = cotaRasante(pkSeccion) - 0.5;
        EXPECT_NEAR(std::fabs(puntos.front().desplazamiento), r, 0.001);
        EXPECT_NEAR(std::fabs(puntos.back().desplazamiento), r, 0.001);
        EXPECT_LT(puntos.front().desplazamiento * puntos.back().desplazamiento, 0.0);
        EXPECT_NEAR(puntos.front().cota, pie, 0.001);
        EXPECT_NEAR(puntos.back().cota, pie, 0.001);
        // The crown in the middle of the walk.
        double masAlta = -1e9;
        size_t iAlta = 0;
        for (size_t i = 0; i < puntos.size(); ++i)
            if (puntos[i].cota > masAlta) {
                masAlta = puntos[i].cota;
                iAlta = i;
            }
        EXPECT_GT(iAlta, 7u);
        EXPECT_LT(iAlta, 13u);
        // Each point carries its survey id.
        EXPECT_FALSE(puntos[1].codigo.empty());
    }
    // The project keeps the file as its first cross-section file.
    EXPECT_TRUE(contiene(pruebas::leeTexto(proyecto()), "\nTRA1=medidos.tra\n"));
    const std::string clave = "Software\\Quorvel\\XkeGalerix\\Config\\Tunel";
    EXPECT_EQ(leeRegistro(clave, "IntervaloPk"), "2.000");
    EXPECT_EQ(leeRegistro(clave, "PkFinal"), "2016.778");

    // Again, as the project's measured profiles, with one profile every 10 m.
    pruebas::escribeTexto(obra + "/antes.tra", pruebas::leeTexto(obra + "/medidos.tra"));
    t = calcula(
        "dialogo CalculaPerfiles espera ficheroPerfiles medidos.tra\n"
        "dialogo CalculaPerfiles espera intervalopk 2.000\n"
        "dialogo CalculaPerfiles pon intervalopk 10\n"
        "dialogo CalculaPerfiles pulsa aceptar\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    const auto cada10 = leeTransversales(obra + "/medidos.tra");
    ASSERT_EQ(cada10.size(), 7u);
    const auto antes = leeTransversales(obra + "/antes.tra");
    for (const auto& [pkSeccion, puntos] : cada10) {
        EXPECT_EQ(std::fmod(pkSeccion, 10.0), 0.0) << pkSeccion;
        ASSERT_EQ(antes.count(pkSeccion), 1u);
        EXPECT_EQ(puntos.size(), antes.at(pkSeccion).size());
    }
    // No temporary file is left beside the results.
    for (const auto& e : fs::directory_iterator(obra))
        EXPECT_TRUE(e.path().extension() != ".tmp" && e.path().filename().string().find('~') == std::string::npos)
            << e.path();
}

// An interval of 0 or less, and a tolerance of 0 or less in automatic mode,
// are refused and the dialog stays open; in manual mode the tolerance is
// not used (its tile is disabled) and the profiles follow the points' codes.
TEST_F(CalculoPerfiles, ValoresRechazadosYPerfilesManuales) {
    std::string t = calcula(
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles pon intervalopk 0\n"
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pon intervalopk -5\n"
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pon intervalopk 0,0\n"
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pon intervalopk 2\n"
        "dialogo CalculaPerfiles pon tolpk 0\n"
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pon tolpk 0.5\n"
        // The project keeps file names only: a file elsewhere is refused.
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles espera ficheroPerfiles lejos.tra\n"
        "dialogo CalculaPerfiles pulsa aceptar\n"
        "dialogo CalculaPerfiles pulsa cancel\n",
        "fichero " + obra + "/medidos.tra\nfichero " + (dir / "lejos.tra") + "\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El intervalo de P.K. debe ser mayor que cero."), 3u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: La tolerancia de P.K. debe ser mayor que cero."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Todos los ficheros del proyecto deben estar en la carpeta del fichero del proyecto."),
              1u)
        << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(fs::exists(obra + "/medidos.tra"));
    EXPECT_FALSE(fs::exists(dir / "lejos.tra"));
    // Cancelled: neither the project nor the settings changed.
    EXPECT_FALSE(contiene(pruebas::leeTexto(proyecto()), "medidos.tra"));
    EXPECT_EQ(leeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\Tunel", "IntervaloPk"), "10.000");

    // Manual profiles: the example's points carry no code, so they make one
    // profile; the tolerance tile is disabled (a user cannot type in it) and
    // keeps its value, and a negative minimum asks for none.
    t = calcula(
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles pon perfilesmanuales 1\n"
        "dialogo CalculaPerfiles pon puntosminimos -1\n"
        "dialogo CalculaPerfiles espera tolpk 0.500\n"
        "dialogo CalculaPerfiles pulsa aceptar\n",
        "fichero " + obra + "/medidos.tra\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "Perfiles medidos calculados y guardados: 1")) << t;
    const auto secciones = leeTransversales(obra + "/medidos.tra");
    ASSERT_EQ(secciones.size(), 1u);
    EXPECT_EQ(secciones.begin()->first, 130.0);
}

// The user's break while the points are placed on the axis ends the command
// with the previous results whole and nothing beside them.
TEST_F(CalculoPerfiles, InterrupcionDejaElFicheroAnterior) {
    pruebas::escribeTexto(obra + "/medidos.tra", "100.000\t1.000\t2.000\n");
    size_t ficheros = 0;
    for (const auto& e : fs::directory_iterator(obra))
        ficheros += e.is_regular_file();
    std::string t = calcula(
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles pulsa aceptar\n",
        "fichero " + obra + "/medidos.tra\nrespuesta si\n", "interrumpe-en 3\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "Perfiles medidos calculados")) << t;
    EXPECT_TRUE(contiene(t, "*Cancelado*")) << t;
    EXPECT_EQ(pruebas::leeTexto(obra + "/medidos.tra"), "100.000\t1.000\t2.000\n");
    size_t despues = 0;
    for (const auto& e : fs::directory_iterator(obra))
        despues += e.is_regular_file();
    EXPECT_EQ(despues, ficheros);
}

// Missing inputs: without the points file or the grade line the command
// says so and computes nothing; without a section library it says so and
// ends before its dialog.
TEST_F(CalculoPerfiles, SinPuntosNiBiblioteca) {
    fs::remove(obra + "/variante.pun");
    std::string t = calcula(
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles pulsa aceptar\n",
        "fichero " + obra + "/medidos.tra\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El proyecto no tiene fichero de puntos, o no se puede leer."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(fs::exists(obra + "/medidos.tra"));
    EXPECT_FALSE(contiene(t, "Perfiles medidos calculados")) << t;

    // The points back, the grade line gone: named, and nothing computed.
    fs::copy_file(std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.pun", obra + "/variante.pun");
    fs::remove(obra + "/variante.ras");
    t = calcula(
        "dialogo CalculaPerfiles pulsa perfiles\n"
        "dialogo CalculaPerfiles pulsa aceptar\n",
        "fichero " + obra + "/medidos.tra\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El proyecto no tiene fichero de rasante, o no se puede leer."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(fs::exists(obra + "/medidos.tra"));

    // No section library: said before the dialog, which does not open.
    std::string prj = pruebas::leeTexto(proyecto());
    prj.replace(prj.find("TNL=variante.tnl"), 16, "TNL=");
    pruebas::escribeTexto(proyecto(), prj);
    t = calcula("dialogo CalculaPerfiles pulsa aceptar\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "DIALOGO CalculaPerfiles")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El proyecto no tiene biblioteca de secciones, o no se puede leer."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
}

// Results that cannot be written are reported; nothing else changes.
TEST_F(CalculoPerfiles, UnFicheroQueNoSePuedeEscribirSeAvisa) {
    fs::create_directories(obra + "/medidos.tra");
    std::string prj = pruebas::leeTexto(proyecto());
    prj.replace(prj.find("TRA1="), 5, "TRA1=medidos.tra");
    pruebas::escribeTexto(proyecto(), prj);
    std::string t = calcula(
        "dialogo CalculaPerfiles espera ficheroPerfiles medidos.tra\n"
        "dialogo CalculaPerfiles pulsa aceptar\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t,
                     "ALERTA: No se ha podido escribir el fichero de perfiles medidos; el fichero anterior no se "
                     "ha modificado."),
              1u)
        << t;
    EXPECT_FALSE(contiene(t, "Perfiles medidos calculados")) << t;
    EXPECT_TRUE(fs::is_directory(obra + "/medidos.tra"));
}
