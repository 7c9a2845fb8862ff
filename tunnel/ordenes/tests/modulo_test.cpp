// The plug-in module in the host: its commands in every drawing, the version
// line and check, the menu installed once, the demand-load record, the
// registration that stops at a refusal, and the crash road.
#include "tunnel/base/tests/ayuda_modulo.h"

#include "host/procesos.h"

#include <regex>
#include <sys/stat.h>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

const char* const kClave = "Software\\Quorvel\\XkeGalerix\\R18";
const char* const kClaveVersion = "Software\\Quorvel\\XkeGalerix\\R18\\XkeGalerix";

const char* const kOrdenes[] = {
    "ABRIRPROYECTO",         "CREARPROYECTO",   "EDITARPROYECTO",   "INFOPROYECTO",          "EDITARSECCIONES",
    "CALCULARPERFILES",      "DIBUJARPERFILES", "DIBUJARPER",       "DIBUJARPT3D",           "LISTADOAREAS",
    "LISTADOVOLUMENES",      "LISTADOPUNTOS",   "DIBUJARSECCIONES", "ASIGNACIONDESECCIONES", "LISTADODESVIACION",
    "COMPARARTRANSVERSALES", "INTERPOLA",       "VERSION",
};

class Modulo : public ModuloEnAnfitrion {};

}  // namespace

// The installed module exports its entry point and the interface version,
// nothing else.
TEST_F(Modulo, SoloExportaSuPuntoDeEntrada) {
    std::string salida = dir / "nm.txt";
    int r = anfitrion::ejecutaPrograma({"/bin/sh", "-c", "nm -D --defined-only \"$0\" > \"$1\"", producto, salida});
    ASSERT_EQ(r, 0);
    std::string t = pruebas::leeTexto(salida);
    std::regex simbolo("^[0-9a-f]+ [A-Za-z] (\\S+)$");
    std::vector<std::string> nombres;
    size_t ini = 0;
    while (ini < t.size()) {
        size_t fin = t.find('\n', ini);
        std::string l = t.substr(ini, fin - ini);
        std::smatch m;
        if (std::regex_match(l, m, simbolo))
            nombres.push_back(m[1]);
        ini = fin == std::string::npos ? t.size() : fin + 1;
    }
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"acrxEntryPoint", "acrxGetApiVersion"})) << t;
}

// Every command, the version function and the two menu commands run when
// typed in the installed module; codes 6 and 7 run the same handler.
TEST_F(Modulo, CadaOrdenSeEjecuta) {
    std::string guion;
    for (const char* o : kOrdenes)
        guion += std::string("orden KVR5_GALERIX_") + o + "\n";
    guion += "orden (KVR5_GALERIX_ARX)\norden KVR5_GALERIX_MENU\norden KVR5_GALERIX_NOMENU\n";
    std::string t = ejecuta(guion, {producto});
    ASSERT_EQ(codigo, 0) << t;
    for (const char* o : kOrdenes)
        EXPECT_TRUE(contiene(t, std::string("ORDEN: C:KVR5_GALERIX_") + o + "\n")) << o << "\n" << t;
    EXPECT_EQ(cuenta(t, "ESTADO: RTNORM"), 21u) << t;
    EXPECT_FALSE(contiene(t, "FALLO")) << t;
    EXPECT_TRUE(contiene(t, "=> \"XkeGalerix\t4.0.02\t30/04/2003\"\n")) << t;
    // The project commands ask for a file, the others open their dialog
    // (both unanswered here), or need what the installation does not carry
    // yet: every command but the version does one of them.
    EXPECT_EQ(cuenta(t, "IMPRIME: Esta instalación no incluye los proyectos de túnel") +
                  cuenta(t, "FICHERO -> cancelado") + cuenta(t, ": sin más pasos, se cancela"),
              17u)
        << t;
    EXPECT_TRUE(contiene(desde(t, "ORDEN: C:KVR5_GALERIX_ABRIRPROYECTO\n"), "FICHERO abrir: ")) << t;
    EXPECT_TRUE(contiene(desde(t, "ORDEN: C:KVR5_GALERIX_CREARPROYECTO\n"), "FICHERO guardar: ")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: Versión\nALERTA: XkeGalerix 1.6.20\n29 Marzo 2010 12:18:11")) << t;
    // What a command wrote up to the next one.
    auto tramo = [&t](const std::string& o) {
        std::string s = desde(t, "ORDEN: C:KVR5_GALERIX_" + o + "\n");
        s = s.substr(s.find('\n') + 1);
        return s.substr(0, s.find("ORDEN: "));
    };
    EXPECT_EQ(tramo("DIBUJARPERFILES"), tramo("DIBUJARPER"));
    EXPECT_GT(tramo("DIBUJARPER").size(), 20u);
    // The menu commands: loaded, put on the menu bar, unloaded.
    EXPECT_TRUE(contiene(t, "ORDEN \"_.MENULOAD\"")) << t;
    EXPECT_TRUE(contiene(t, "MENU P3=+GALERIX.POP0 -> RTNORM")) << t;
    EXPECT_TRUE(contiene(desde(t, "C:KVR5_GALERIX_NOMENU"), "ORDEN \"_.MENUUNLOAD\" \"GALERIX\" -> RTNORM")) << t;
    // The demand-load record names the module and its commands.
    auto r = almacen();
    plataforma::ValorRegistro v;
    const std::string app = "Software\\Quorvel\\Anfitrion\\Aplicaciones\\XkeGalerix";
    ASSERT_TRUE(r->lee(plataforma::RaizRegistro::Maquina, app, "LOADER", v));
    EXPECT_EQ(fs::path(v.comoTexto()), fs::path(producto));
    ASSERT_TRUE(r->lee(plataforma::RaizRegistro::Maquina, app, "LOADCTRLS", v));
    EXPECT_EQ(v.datos[0], 4);
    for (const char* n : {"KVR5_GALERIX_ABRIRPROYECTO", "KVR5_GALERIX_VERSION", "KVR5_GALERIX_ARX", "KVR5_GALERIX_MENU",
                          "KVR5_GALERIX_NOMENU"})
        EXPECT_TRUE(r->lee(plataforma::RaizRegistro::Maquina, app + "\\Commands", n, v)) << n;
    ASSERT_TRUE(r->lee(plataforma::RaizRegistro::Maquina, app + "\\Groups", "KVR5", v));
}

// Every command, left at its first question (no file chosen, no dialog
// answered, no point given), with and without a project open: it ends with
// the normal status and leaves no dialog open, no file registered and the
// variables as they were.
TEST_F(Modulo, CadaOrdenTerminaSinDejarNadaAbierto) {
    namespace fs = std::filesystem;
    const std::string obra = dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    std::string guion = "orden KVR5_PRUEBA_ESTADO\n";
    for (int conProyecto = 0; conProyecto < 2; ++conProyecto) {
        if (conProyecto)
            guion += "orden KVR5_GALERIX_ABRIRPROYECTO\nfichero " + obra + "/variante.prj\n";
        for (const char* o : kOrdenes)
            guion += std::string("orden KVR5_GALERIX_") + o + "\norden KVR5_PRUEBA_ESTADO\n";
    }
    std::string t = ejecuta(guion);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "FALLO")) << t;
    EXPECT_EQ(cuenta(t, "ESTADO: RTNORM"), cuenta(t, "ORDEN: C:")) << t;
    EXPECT_EQ(cuenta(t, "ORDEN: C:"), 4 * (sizeof kOrdenes / sizeof *kOrdenes) + 2) << t;
    const std::string inicial = desde(t, "IMPRIME: estado").substr(0, desde(t, "IMPRIME: estado").find(" proyecto="));
    EXPECT_TRUE(contiene(inicial, "ficheros=0")) << t;
    size_t n = 0;
    for (size_t i = t.find("IMPRIME: estado"); i != std::string::npos; i = t.find("IMPRIME: estado", i + 1)) {
        std::string linea = t.substr(i, t.find('\n', i) - i);
        EXPECT_EQ(linea.substr(0, linea.find(" proyecto=")), inicial) << linea;
        EXPECT_TRUE(contiene(linea, " dialogos=0")) << linea;
        ++n;
    }
    EXPECT_EQ(n, 2 * (sizeof kOrdenes / sizeof *kOrdenes) + 1);
    EXPECT_TRUE(contiene(t, "proyecto=[variante]")) << t;
}

// With "Menu" set by the installer the menu loads at the first drawing and
// the flag reads 0; a second drawing defines the commands again, empties the
// project and does not load the menu again.
TEST_F(Modulo, ElMenuSeCargaUnaVezYCadaDibujoTieneSusOrdenes) {
    escribeRegistro(kClave, "Menu", plataforma::ValorRegistro::entero(1));
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_FIJA_PROYECTO\n"
        "orden KVR5_PRUEBA_ESTADO\n"
        "abre\n"
        "orden KVR5_PRUEBA_ESTADO\n"
        "orden KVR5_GALERIX_VERSION\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ORDEN \"_.MENULOAD\""), 1u) << t;
    EXPECT_TRUE(contiene(t, "/support/GALERIX.mnu\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "MENU P3=+GALERIX.POP0 -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "proyecto=[prueba]")) << t;
    EXPECT_TRUE(contiene(desde(t, "ORDEN: C:KVR5_PRUEBA_ESTADO\n"), "proyecto=[prueba]")) << t;
    std::string segundo = t.substr(t.rfind("ORDEN: C:KVR5_PRUEBA_ESTADO"));
    EXPECT_TRUE(contiene(segundo, "proyecto=[]")) << t;
    EXPECT_TRUE(contiene(segundo, "ORDEN: C:KVR5_GALERIX_VERSION\n")) << t;
    EXPECT_FALSE(contiene(t, "desconocida")) << t;
    uint32_t tipo = 0;
    EXPECT_EQ(leeRegistro(kClave, "Menu", &tipo), "0");
    EXPECT_EQ(tipo, plataforma::REG_DWORD);

    // Loaded again, the module leaves the menu alone.
    t = ejecuta("orden KVR5_GALERIX_VERSION\n");
    EXPECT_FALSE(contiene(t, "MENULOAD")) << t;
}

// A flag stored as text counts as its number.
TEST_F(Modulo, ElIndicadorDeMenuComoTexto) {
    escribeRegistro(kClave, "Menu", plataforma::ValorRegistro::texto("1"));
    std::string t = ejecuta("orden KVR5_PRUEBA_ESTADO\n");
    EXPECT_EQ(cuenta(t, "ORDEN \"_.MENULOAD\""), 1u) << t;
    EXPECT_EQ(leeRegistro(kClave, "Menu"), "0");
}

// Another module holds the name of code 2: codes 0 and 1 are defined, the
// later ones and the extra functions are not.
TEST_F(Modulo, ElRegistroSeParaEnLaPrimeraNegativa) {
    std::string t = ejecuta(
        "orden KVR5_GALERIX_CREARPROYECTO\n"
        "orden KVR5_GALERIX_EDITARPROYECTO\n"
        "orden KVR5_GALERIX_INFOPROYECTO\n"
        "orden (KVR5_GALERIX_ARX)\n",
        {QUORVEL_GALERIX_RIVAL, producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: C:KVR5_GALERIX_CREARPROYECTO\nIMPRIME: Crear un proyecto de túnel")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: C:KVR5_GALERIX_EDITARPROYECTO\nIMPRIME: orden del otro modulo")) << t;
    EXPECT_FALSE(contiene(t, "ORDEN: C:KVR5_GALERIX_INFOPROYECTO\n")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: KVR5_GALERIX_ARX -> RTERROR (desconocida)")) << t;
}

// The version stored by an earlier installation: only a newer one alerts;
// any other version is rewritten; values that are not a version are left.
TEST_F(Modulo, ComprobacionDeVersion) {
    struct Caso {
        plataforma::ValorRegistro almacenado;
        bool alerta;
        std::string despues;
    };
    const Caso casos[] = {
        {plataforma::ValorRegistro::texto("4.01.00"), true, "4.00.02"},
        {plataforma::ValorRegistro::texto("3.00.01"), false, "4.00.02"},
        {plataforma::ValorRegistro::texto("3.99.99"), false, "4.00.02"},
        {plataforma::ValorRegistro::texto("4.00.03"), true, "4.00.02"},
        {plataforma::ValorRegistro::texto("4.00.02"), false, "4.00.02"},
        {plataforma::ValorRegistro::texto("abc"), false, "abc"},
        {plataforma::ValorRegistro::entero(7), false, "7"},
    };
    for (const auto& c : casos) {
        escribeRegistro(kClaveVersion, "Version", c.almacenado);
        std::string t = ejecuta("orden KVR5_GALERIX_INFOPROYECTO\norden KVR5_GALERIX_INFOPROYECTO\n");
        std::string guardada = leeRegistro(kClaveVersion, "Version");
        SCOPED_TRACE(guardada);
        EXPECT_EQ(cuenta(t, "ALERTA:"), c.alerta ? 1u : 0u) << t;
        if (c.alerta) {
            EXPECT_TRUE(contiene(t, "ALERTA: Este módulo (versión 4.0.02 de GALERIX.ARX) es más antiguo")) << t;
        }
        EXPECT_EQ(guardada, c.despues);
    }
    // Missing: written.
    ASSERT_TRUE(almacen()->borraValor(plataforma::RaizRegistro::Maquina, kClaveVersion, "Version"));
    ejecuta("orden KVR5_GALERIX_INFOPROYECTO\n");
    EXPECT_EQ(leeRegistro(kClaveVersion, "Version"), "4.00.02");
    // On the LT host the key ends in R18LT.
    std::string t = ejecuta("fija-variable PROGRAM acadLT\norden KVR5_GALERIX_INFOPROYECTO\n");
    EXPECT_EQ(leeRegistro("Software\\Quorvel\\XkeGalerix\\R18LT\\XkeGalerix", "Version"), "4.00.02") << t;
}

// An unexpected exception in a command: one line on the command line, one in
// the crash log with the exception's type; the host is left as it was (its
// variables, its status bar, the file being written) and the next command runs.
TEST_F(Modulo, UnFalloInesperadoDejaElAnfitrionComoEstaba) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_ESTADO\n"
        "orden KVR5_PRUEBA_REVIENTA\n"
        "orden KVR5_PRUEBA_ESTADO\n"
        "orden KVR5_PRUEBA_ENTERO\n"
        "orden KVR5_GALERIX_VERSION\n");
    ASSERT_EQ(codigo, 0) << t;
    std::string antes = desde(t, "IMPRIME: estado");
    antes = antes.substr(0, antes.find('\n'));
    EXPECT_TRUE(contiene(t, "IMPRIME: estado CMDECHO=1 OSMODE=33 ficheros=2")) << t;
    EXPECT_EQ(cuenta(t, "IMPRIME: FALLO DE EJECUCION: KVR5_PRUEBA_REVIENTA\n"), 1u) << t;
    EXPECT_TRUE(contiene(t, "PROGRESO fin")) << t;
    std::string despues = desde(t, "FALLO DE EJECUCION: KVR5_PRUEBA_REVIENTA");
    despues = desde(despues, "IMPRIME: estado");
    EXPECT_EQ(despues.substr(0, despues.find('\n')), antes) << t;
    EXPECT_TRUE(contiene(antes, "ficheros=0")) << antes;
    EXPECT_TRUE(contiene(t, "ORDEN: C:KVR5_GALERIX_VERSION\nIMPRIME: Versión")) << t;
    // The crashed command's usage record stays unfinished ("KVR4_" as the
    // records have always named commands).
    auto r = almacen();
    bool hallado = false;
    for (int i = 0; i < 12; ++i) {
        std::string clave = std::string(kClave) + "\\Ultimo comando\\Subcomando" + std::to_string(i);
        plataforma::ValorRegistro ec, fc;
        if (r->lee(plataforma::RaizRegistro::Usuario, clave, "EC", ec) && ec.comoTexto() == "KVR4_PRUEBA_REVIENTA") {
            hallado = true;
            EXPECT_FALSE(r->lee(plataforma::RaizRegistro::Usuario, clave, "FC", fc));
        }
    }
    EXPECT_TRUE(hallado);
    // The file being written kept its contents.
    EXPECT_EQ(pruebas::leeTexto(inst + "/datos/dos.txt"), "2\n");
    std::string log = pruebas::leeTexto(dir / "xdg/kvr5/datos/kvr.log");
    if (log.empty())
        log = pruebas::leeTexto(inst + "/datos/kvr.log");
    std::regex linea(
        "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d KVR5_PRUEBA_REVIENTA - ExceptionCode: 0    ExceptionAddress: "
        "std::runtime_error    0x[0-9a-f]+\n"
        "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d KVR5_PRUEBA_ENTERO - ExceptionCode: 0    ExceptionAddress: "
        "int    0x[0-9a-f]+\n");
    EXPECT_TRUE(std::regex_match(log, linea)) << log;
}

// A failure caught where it could not be thrown on (a listing finished in a
// destructor) is the command's failure all the same: told on the command
// line and in the crash log, and the host left as it was.
TEST_F(Modulo, UnFalloRecogidoEnUnDestructorEsElDeLaOrden) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_ESTADO\n"
        "orden KVR5_PRUEBA_FALLO_DIFERIDO\n"
        "orden KVR5_PRUEBA_ESTADO\n"
        "orden KVR5_GALERIX_VERSION\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: sigue\n")) << t;
    EXPECT_EQ(cuenta(t, "IMPRIME: FALLO DE EJECUCION: KVR5_PRUEBA_FALLO_DIFERIDO\n"), 1u) << t;
    std::string antes = desde(t, "IMPRIME: estado");
    antes = antes.substr(0, antes.find('\n'));
    std::string despues = desde(desde(t, "FALLO DE EJECUCION"), "IMPRIME: estado");
    EXPECT_EQ(despues.substr(0, despues.find('\n')), antes) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: C:KVR5_GALERIX_VERSION\nIMPRIME: Versión")) << t;
    std::string log = pruebas::leeTexto(dir / "xdg/kvr5/datos/kvr.log");
    if (log.empty())
        log = pruebas::leeTexto(inst + "/datos/kvr.log");
    EXPECT_TRUE(contiene(log, "KVR5_PRUEBA_FALLO_DIFERIDO - ExceptionCode: 0    ExceptionAddress: std::out_of_range"))
        << log;
}

// A titled drawing's folder is kept as the last folder used; an untitled one
// leaves it.
TEST_F(Modulo, ElDibujoConNombreGuardaSuCarpeta) {
    fs::create_directories(dir / "obra");
    std::string dibujo = dir / "obra/tunel.dxf";
    std::string t = ejecuta("guarda " + dibujo + "\nabre " + dibujo + "\nabre\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(leeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\General", "UltimoDirectorio"),
              std::string(dir / "obra") + "/");
}

// The menu source goes where it can be written: the installation's support
// folder, else (the folder or a compiled companion of the menu read-only) the
// user's.
TEST_F(Modulo, ElMenuSeCopiaDondeSePuedeEscribir) {
    const std::string usuario = dir / "xdg/kvr5/support/GALERIX.mnu";
    pruebas::escribeTexto(inst + "/support/GALERIX.mns", "compilado\n");
    chmod((inst + "/support/GALERIX.mns").c_str(), 0444);
    std::string t = ejecuta("orden KVR5_GALERIX_MENU\n");
    EXPECT_TRUE(contiene(t, "ORDEN \"_.MENULOAD\" \"" + usuario + "\" -> RTNORM")) << t;
    EXPECT_EQ(pruebas::leeTexto(usuario), pruebas::leeTexto(inst + "/support/GALERIX.mnu"));
    EXPECT_TRUE(contiene(t, "MENU P3=+GALERIX.POP0 -> RTNORM")) << t;
}

// Once a fatal failure is noted, nothing runs, not even the version function.
TEST_F(Modulo, TrasUnFalloFatalNadaSeEjecuta) {
    std::string t = ejecuta("orden KVR5_PRUEBA_FATAL\norden (KVR5_GALERIX_ARX)\norden KVR5_GALERIX_VERSION\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: fallo fatal de prueba")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: KVR5_GALERIX_ARX\n=> nil\n")) << t;
    EXPECT_FALSE(contiene(t, "IMPRIME: Versión")) << t;
}

// The installed module asks for the project through its file dialog, which
// the script answers; a cancelled dialog ends the command quietly.
TEST_F(Modulo, AbreUnProyectoConElDialogoDeFicheros) {
    namespace fs = std::filesystem;
    const std::string obra = dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    std::string t = ejecuta("orden KVR5_GALERIX_ABRIRPROYECTO\nfichero " + obra + "/variante.prj\n", {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "FICHERO -> " + obra + "/variante.prj")) << t;
    EXPECT_TRUE(contiene(t, "Proyecto abierto: variante\n")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    t = ejecuta("orden KVR5_GALERIX_ABRIRPROYECTO\ncancela\n", {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "FICHERO -> cancelado")) << t;
    EXPECT_FALSE(contiene(t, "Proyecto abierto")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_FALSE(contiene(t, "no incluye los proyectos")) << t;
}

// Opening a tunnel project through the host: the chooser's answer is read,
// its name shown; every later command reads the file again, so a change
// made between two commands is seen; a cancelled choice ends quietly.
TEST_F(Modulo, AbreUnProyectoDeTunel) {
    namespace fs = std::filesystem;
    const std::string obra = dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    setenv("QUORVEL_PROYECTO_ELEGIDO", (obra + "/variante.prj").c_str(), 1);
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_SELECTOR_PROYECTO\n"
        "orden KVR5_GALERIX_ABRIRPROYECTO\n"
        "orden KVR5_PRUEBA_EJE_PROYECTO\n"
        "orden KVR5_PRUEBA_CAMBIA_PROYECTO\n"
        "orden KVR5_PRUEBA_EJE_PROYECTO\n");
    unsetenv("QUORVEL_PROYECTO_ELEGIDO");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "Proyecto abierto: variante\n")) << t;
    EXPECT_TRUE(contiene(t, "Proyecto actual: variante\n")) << t;
    EXPECT_TRUE(contiene(t, "eje=[variante.eje]")) << t;
    EXPECT_TRUE(contiene(desde(t, "KVR5_PRUEBA_CAMBIA_PROYECTO"), "eje=[otro.eje]")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_FALSE(contiene(t, "no incluye los proyectos")) << t;
    // Cancelled: the title, then nothing.
    t = ejecuta("orden KVR5_PRUEBA_SELECTOR_PROYECTO\norden KVR5_GALERIX_ABRIRPROYECTO\norden KVR5_PRUEBA_ESTADO\n");
    ASSERT_EQ(codigo, 0) << t;
    const std::string abrir = desde(t, "ORDEN: C:KVR5_GALERIX_ABRIRPROYECTO");
    EXPECT_TRUE(contiene(abrir, "elegir [")) << t;
    EXPECT_FALSE(contiene(abrir, "Proyecto abierto")) << t;
    EXPECT_FALSE(contiene(abrir, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "proyecto=[]")) << t;
}
