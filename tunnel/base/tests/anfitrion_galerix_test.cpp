// The toolkit as users meet it: the test module laid out in an installation,
// loaded by the host program, driven by a script; the transcript, the
// settings files and the files on disk show what happened.
#include "dibujo_ezdxf.h"
#include "host/procesos.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using pruebas_galerix::contiene;
using pruebas_galerix::cuenta;
using pruebas_galerix::desde;

namespace {

class GalerixEnAnfitrion : public ::testing::Test {
protected:
    void SetUp() override {
        instala(inst, "arx");
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
        setenv("QUORVEL_REGISTRO_MAQUINA", (dir / "registro-maquina").c_str(), 1);
        setenv("QUORVEL_REGISTRO_USUARIO", (dir / "registro-usuario").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir.ruta(), ec))
            if (e.is_directory(ec))
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    // The plug-in's installation as the build lays it out, with its data files.
    void instala(std::string& destino, const std::string& carpetaModulo) {
        destino = dir / ("inst-" + carpetaModulo);
        fs::create_directories(destino + "/" + carpetaModulo);
        fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/support", destino + "/support",
                 fs::copy_options::recursive);
        fs::copy_file(std::string(QUORVEL_GALERIX_INSTALACION) + "/arx/" + QUORVEL_GALERIX_MODULO,
                      destino + "/" + carpetaModulo + "/" + QUORVEL_GALERIX_MODULO);
        fs::create_directories(destino + "/datos");
        pruebas::escribeTexto(destino + "/datos/uno.txt", "1\n");
        pruebas::escribeTexto(destino + "/datos/dos.txt", "2\n");
        modulo = destino + "/" + carpetaModulo + "/" + QUORVEL_GALERIX_MODULO;
    }
    // Runs the script in the scratch folder (the fatal log goes to the
    // current folder) and gives the transcript.
    std::string ejecuta(const std::string& guion) {
        pruebas::escribeTexto(dir / "guion.txt", guion);
        char antes[4096];
        EXPECT_TRUE(getcwd(antes, sizeof antes));
        EXPECT_EQ(chdir(dir.ruta().c_str()), 0);
        codigo = anfitrion::ejecutaPrograma({QUORVEL_ANFITRION, "--load", modulo, "--script", dir / "guion.txt",
                                             "--transcript", dir / "transcripcion.txt"});
        EXPECT_EQ(chdir(antes), 0);
        return pruebas::leeTexto(dir / "transcripcion.txt");
    }
    std::string registro(plataforma::RaizRegistro raiz, const std::string& clave, const std::string& nombre) {
        auto r = plataforma::creaRegistroFicheros(dir / "registro-maquina", dir / "registro-usuario");
        plataforma::ValorRegistro v;
        return r->lee(raiz, clave, nombre, v) ? v.comoTexto() : "<no está>";
    }
    pruebas::CarpetaTemporal dir;
    std::string inst, modulo;
    int codigo = -1;
};

const char* const kSubcomando = "Software\\Quorvel\\XkeGalerix\\R18\\Ultimo comando\\Subcomando";

}  // namespace

// An error after the command changed four variables and opened two files:
// the alert, the support dialog, the status; the next command finds the
// variables as they were and opens both files again without a message.
TEST_F(GalerixEnAnfitrion, ElErrorDejaVariablesYFicherosComoEstaban) {
    std::string t = ejecuta(
        "orden PRUEBA_ERROR\n"
        "dialogo alert2 espera texto1 Si el problema continúa, comuníquelo al servicio técnico de Quorvel\n"
        "dialogo alert2 pulsa accept\n"
        "orden PRUEBA_LEE\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "IMPRIME: variables CMDECHO=0 BLIPMODE=1 EXPERT=2 ATTREQ=0 OSMODE=0\n"
                         "IMPRIME: abiertos 2\n"
                         "ALERTA: ERROR: fallo de prueba\n"
                         "DIALOGO alert2 abierto\n"))
        << t;
    EXPECT_TRUE(contiene(t, "DIALOGO alert2 cerrado: estado 1\nIMPRIME: estado de la orden 5000\n")) << t;
    std::string siguiente = desde(t, "ORDEN: C:PRUEBA_LEE");
    EXPECT_TRUE(contiene(siguiente,
                         "IMPRIME: variables CMDECHO=1 BLIPMODE=0 EXPERT=0 ATTREQ=1 OSMODE=0\n"
                         "IMPRIME: abiertos 2\n"
                         "IMPRIME: estado de la orden 5100\n"))
        << t;
    EXPECT_FALSE(contiene(t, "ya está abierto")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA:"), 1u) << t;
}

// The other ways a command ends: a cancel, a null text, the variable stack
// full, a host command refused, a guarded variable left changed.
TEST_F(GalerixEnAnfitrion, InterrupcionYOtrosFinalesDeLaOrden) {
    std::string t = ejecuta(
        "interrumpe-en 3\n"
        "orden PRUEBA_INTERRUMPE\n"
        "orden PRUEBA_LEE\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: paso 2\nINTERRUPCION\nIMPRIME: *Cancelado*\nIMPRIME: estado de la orden 5000\n"))
        << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_FALSE(contiene(t, "alert2")) << t;
    EXPECT_TRUE(contiene(desde(t, "C:PRUEBA_LEE"), "CMDECHO=1 BLIPMODE=0 EXPERT=0 ATTREQ=1")) << t;
    EXPECT_FALSE(contiene(t, "ya está abierto")) << t;

    t = ejecuta(
        "orden PRUEBA_ERROR_NULO\n"
        "orden PRUEBA_PILA\n"
        "orden PRUEBA_LEE\n"
        "orden PRUEBA_ORDEN\n"
        "orden PRUEBA_GUARDA\n"
        "orden PRUEBA_LEE\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: Se ha producido un error en la orden.\n")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: Hay demasiadas variables de sistema guardadas.\n")) << t;
    EXPECT_TRUE(contiene(desde(t, "C:PRUEBA_LEE"), "CMDECHO=1 BLIPMODE=0 EXPERT=0 ATTREQ=1")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN \"._NOEXISTE\" -> RTERROR")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: Ha fallado la orden NOEXISTE del programa CAD.\n")) << t;
    // The guard restored its variable when the error left the command.
    EXPECT_TRUE(contiene(t, "OSMODE=7\nALERTA: ERROR: fallo con una variable guardada\n")) << t;
    std::string ultima = t.substr(t.rfind("ORDEN: C:PRUEBA_LEE"));
    EXPECT_TRUE(contiene(ultima, "CMDECHO=1 BLIPMODE=0 EXPERT=0 ATTREQ=1 OSMODE=0\n")) << t;
}

TEST_F(GalerixEnAnfitrion, ElErrorFatalSeAnotaYNoDejaSeguir) {
    std::string t = ejecuta(
        "orden PRUEBA_FATAL\n"
        "orden PRUEBA_LEE\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: fallo fatal de prueba\nIMPRIME: sigue tras el fallo fatal\n")) << t;
    std::string log = pruebas::leeTexto(dir / "KVR.LOG");
    EXPECT_TRUE(std::regex_match(log, std::regex("\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d fallo fatal de prueba\n")))
        << log;
    // The next command does nothing.
    std::string siguiente = desde(t, "ORDEN: C:PRUEBA_LEE");
    EXPECT_FALSE(contiene(siguiente, "IMPRIME")) << t;
}

// A missing or damaged basic catalogue ends the command in one alert that
// names the problem: no support dialog, no recursion, the host goes on.
TEST_F(GalerixEnAnfitrion, SinCatalogoBasicoUnaSolaAlerta) {
    fs::remove(inst + "/support/BASICO.MSG");
    std::string t = ejecuta(
        "orden PRUEBA_MENSAJE\n"
        "orden PRUEBA_CARPETAS\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: File " + inst + "/support/BASICO.MSG not found\n")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(contiene(t, "alert2")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: modulo=[" + inst + "/arx]")) << t;

    pruebas::escribeTexto(inst + "/support/BASICO.MSG", "0,2,\"bien\"\n0,3,\"mal \\q\"\n");
    t = ejecuta("orden PRUEBA_MENSAJE\norden PRUEBA_ERROR\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: Unknown escape code \\q at line 2\n")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: fallo de prueba\n")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 2u) << t;
    EXPECT_FALSE(contiene(t, "alert2")) << t;

    // Without the general catalogue, the default text of an error.
    pruebas::escribeTexto(inst + "/support/BASICO.MSG",
                          pruebas::leeTexto(std::string(QUORVEL_GALERIX_SOPORTE) + "/BASICO.MSG"));
    fs::remove(inst + "/support/KVR.MSG");
    t = ejecuta("orden PRUEBA_ERROR_NULO\n");
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: File " + inst + "/support/KVR.MSG not found\n")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA"), 1u) << t;
    EXPECT_FALSE(contiene(t, "alert2")) << t;
}

// Usage records in the user's settings: reused after a command that ended,
// kept after one that crashed; a data file read twice noted once, the
// catalogues never.
TEST_F(GalerixEnAnfitrion, RegistrosDeUsoEnLosAjustesDelUsuario) {
    using plataforma::RaizRegistro;
    std::string t = ejecuta("orden PRUEBA_BIEN\norden PRUEBA_BIEN\n");
    ASSERT_EQ(codigo, 0) << t;
    const std::string r0 = std::string(kSubcomando) + "0", r1 = std::string(kSubcomando) + "1";
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "EC"), "KVR4_PRUEBA_BIEN");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "VC"), "4.00.02");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "FC"), "KVR4_PRUEBA_BIEN");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "L0"), inst + "/datos/uno.txt");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "E1"), inst + "/datos/salida.txt");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "L2"), "<no está>");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "L1"), "<no está>");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r1, "EC"), "<no está>");
    // The machine's settings keep what the installer writes, nothing else.
    EXPECT_EQ(registro(RaizRegistro::Maquina, r0, "EC"), "<no está>");

    t = ejecuta("orden PRUEBA_REVIENTA\norden PRUEBA_BIEN\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: FALLO DE EJECUCION: KVR5_PRUEBA_REVIENTA")) << t;
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "EC"), "KVR4_PRUEBA_REVIENTA");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "FC"), "<no está>");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r0, "L0"), inst + "/datos/uno.txt");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r1, "EC"), "KVR4_PRUEBA_BIEN");
    EXPECT_EQ(registro(RaizRegistro::Usuario, r1, "FC"), "KVR4_PRUEBA_BIEN");
}

// The caches the plug-in writes, read by an independent reader and compared
// with the catalogue texts; with a read-only installation they go to the
// user's folder.
TEST_F(GalerixEnAnfitrion, LasCachesEscritasSeLeenIgualDesdePython) {
    QUORVEL_REQUIERE_COMPROBADOR(std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0,
                                 "Falta python3 para leer las cachés de los catálogos");
    std::string t = ejecuta("orden PRUEBA_CATALOGOS\norden PRUEBA_CATALOGOS\n");
    ASSERT_EQ(codigo, 0) << t;
    for (const char* c : {"BASICO", "KVR", "CAPAS", "DIR", "TUNEL"}) {
        EXPECT_TRUE(contiene(t, std::string("texto ") + inst + "/support/" + c + ".MSG\n")) << t;
        EXPECT_TRUE(contiene(t, std::string("cache ") + inst + "/support/" + c + ".MSB\n")) << t;
    }
    std::string salida;
    int r = anfitrion::ejecutaPrograma({"/usr/bin/python3", QUORVEL_MSB_PY, "--carpeta", inst}, &salida);
    EXPECT_EQ(r, 0) << salida;
    EXPECT_EQ(cuenta(salida, "IGUAL: "), 5u) << salida;

    // A read-only installation: the caches go to the user's copy of the folder.
    for (const char* c : {"BASICO", "KVR", "CAPAS", "DIR", "TUNEL"})
        fs::remove(inst + "/support/" + c + ".MSB");
    fs::permissions(inst + "/support", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    t = ejecuta("orden PRUEBA_CATALOGOS\norden PRUEBA_CATALOGOS\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "cache " + dir / "xdg/kvr5/support/TUNEL.MSB\n")) << t;
    EXPECT_FALSE(fs::exists(inst + "/support/TUNEL.MSB"));
    salida.clear();
    r = anfitrion::ejecutaPrograma({"/usr/bin/python3", QUORVEL_MSB_PY, dir / "xdg/kvr5/support/TUNEL.MSB",
                                    inst + "/support/TUNEL.MSG"},
                                   &salida);
    EXPECT_EQ(r, 0) << salida;
}

// On the LT host a module path holding "mod" leaves the module and
// installation folders unset; the host's test hook sets PROGRAM and says so.
TEST_F(GalerixEnAnfitrion, ElAnfitrionLtSinCarpetasDelModulo) {
    std::string t = ejecuta("orden PRUEBA_CARPETAS\n");
    EXPECT_TRUE(contiene(t, "IMPRIME: modulo=[" + inst + "/arx] instalacion=[" + inst + "]\n")) << t;
    t = ejecuta("fija-variable PROGRAM acadlt\norden PRUEBA_CARPETAS\n");
    EXPECT_TRUE(contiene(t, "VARIABLE PROGRAM = acadlt (fijada por el guion)\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: modulo=[" + inst + "/arx] instalacion=[" + inst + "]\n")) << t;
    std::string otra;
    instala(otra, "modulos");
    t = ejecuta("fija-variable PROGRAM AcadLT\norden PRUEBA_CARPETAS\n");
    // The catalogues are still found beside the module itself.
    EXPECT_TRUE(contiene(t, "IMPRIME: modulo=[] instalacion=[]\nIMPRIME: [XkeGalerix]\n")) << t;
    t = ejecuta("orden PRUEBA_CARPETAS\n");
    EXPECT_TRUE(contiene(t, "IMPRIME: modulo=[" + otra + "/modulos] instalacion=[" + otra + "]\n")) << t;
    // The modules cannot change it; a script cannot change other variables so.
    t = ejecuta("fija-variable CMDECHO 0\n");
    EXPECT_NE(codigo, 0);
}

// Entities of a drawing made by another program, picked by handle in the
// host program, read with the polyline readers, recoloured and drawn back;
// ezdxf reads the saved drawing.
TEST_F(GalerixEnAnfitrion, PolilineasDeUnDibujoAjeno) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    std::string origen = dir / "origen.dxf", guardado = dir / "guardado.dxf";
    std::string manejadores = pruebas_galerix::ejecutaPython(dir, pruebas_galerix::kCreaDibujo, origen);
    ASSERT_EQ(manejadores.rfind("FALLO", 0), std::string::npos) << manejadores;
    std::string guion = "abre " + origen + "\norden PRUEBA_POLILINEAS\n";
    std::istringstream in(manejadores);
    std::string capa, manejador;
    while (in >> capa >> manejador)
        if (capa != "P2D" && capa != "ARCOESPEJO")
            guion += "designa " + manejador + "\n";
    guion += "cancela\nguarda " + guardado + "\n";
    std::string t = ejecuta(guion);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "IMPRIME: ARCO leida=1 vertices=2 cerrada=0\n"
                         "IMPRIME:   (1.0000 0.0000 0.0000) 0.41421\n"
                         "IMPRIME:   (0.0000 1.0000 0.0000) 0.00000\n"))
        << t;
    EXPECT_TRUE(contiene(t,
                         "IMPRIME: CIRCULO leida=1 vertices=0 cerrada=1\n"
                         "IMPRIME:   (8.0000 5.0000 0.0000) -1.00000\n"
                         "IMPRIME:   (12.0000 5.0000 0.0000) -1.00000\n"
                         "IMPRIME:   (8.0000 5.0000 0.0000) -1.00000\n"))
        << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: LW leida=1 vertices=5 cerrada=1\n")) << t;
    EXPECT_TRUE(contiene(t,
                         "IMPRIME: ESPEJO leida=1 vertices=3 cerrada=0\n"
                         "IMPRIME:   (-5.0000 0.0000 0.0000) -0.25000\n"))
        << t;
    EXPECT_EQ(cuenta(t, "IMPRIME: dibujada=1"), 7u) << t;
    std::string v = pruebas_galerix::ejecutaPython(dir, pruebas_galerix::kVuelca, guardado);
    EXPECT_TRUE(
        contiene(v, "ARCO|POLYLINE|1|DASHED|abierta|1.0000 0.0000 0.0000 0.41421|0.0000 1.0000 0.0000 0.00000\n"))
        << v;
    EXPECT_TRUE(
        contiene(v, "ARCO34|POLYLINE|1|DASHED|abierta|0.0000 -1.0000 0.0000 -2.41421|1.0000 0.0000 0.0000 0.00000\n"))
        << v;
    EXPECT_TRUE(contiene(v, "ESPEJO|POLYLINE|1|DASHED|abierta|-5.0000 0.0000 0.0000 -0.25000|")) << v;
    EXPECT_TRUE(contiene(v, "P2D|POLYLINE|256|BYLAYER")) << v;  // not picked: left as it was
    for (const char* tipo : {"|LINE|", "|CIRCLE|", "ARCO|ARC|", "ARCO34|ARC|"})
        EXPECT_FALSE(contiene(v, tipo)) << tipo << "\n" << v;
}

// The three file dialogs answered by the script: the filters, the folder
// remembered, the extension added, a cancel.
TEST_F(GalerixEnAnfitrion, DialogosDeFicheroDelGuion) {
    std::string datos = dir / "datos";
    fs::create_directories(datos);
    pruebas::escribeTexto(datos + "/tunel.prj", "x\n");
    std::string t = ejecuta("orden PRUEBA_FICHEROS\nfichero " + datos + "/tunel.prj\nfichero " + datos +
                            "/nuevo\ncancela\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "FICHERO abrir: Abrir proyecto | *.prj [*.prj] | *.dat, *.txt [*.dat;*.txt] | "
                         "Todos los ficheros (*.*) [*.*] | Todos los ficheros (*.*) [*.*] | inicial proyecto.prj\n"))
        << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: abrir 1 " + datos + "/tunel.prj\n")) << t;
    EXPECT_TRUE(contiene(t, "FICHERO guardar: Guardar proyecto | *.prj [*.prj] | inicial " + datos + "/*.prj\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: guardar 1 " + datos + "/nuevo.prj\n")) << t;
    EXPECT_TRUE(contiene(t, "FICHERO guardar sin aviso: Guardar datos | *.dat, *.txt [*.dat;*.txt] | inicial " + datos +
                                "/nuevo.prj\nFICHERO -> cancelado\nIMPRIME: guardar sin aviso 0 " + datos +
                                "/nuevo.prj\n"))
        << t;
    // The settings go to the first store that takes them.
    const char* clave = "Software\\Quorvel\\XkeGalerix\\Config\\General";
    std::string carpeta = registro(plataforma::RaizRegistro::Maquina, clave, "UltimoDirectorio");
    if (carpeta == "<no está>")
        carpeta = registro(plataforma::RaizRegistro::Usuario, clave, "UltimoDirectorio");
    EXPECT_EQ(carpeta, datos + "/");
}
