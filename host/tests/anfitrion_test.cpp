// The host program with the test module: a script drives it, the transcript
// and the saved drawing (read by ezdxf) show what happened.
#include "ezdxf_ayuda.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// A plain substring search. A needle that ends in \n also fixes where its line ends, and one that
// spans two lines proves that nothing was written between them.
bool contiene(const std::string& t, const std::string& trozo) { return t.find(trozo) != std::string::npos; }

// Each test gets its own object, so its own folder with the script, the transcript, the settings
// and the support files. ejecuta() runs the program by a function call in this process, which is
// why the environment set in SetUp reaches it.
class ProgramaAnfitrion : public ::testing::Test {
protected:
    // The folder tree has to exist before the copies, since copy_file makes no folders and throws
    // when it fails.
    void SetUp() override {
        namespace fs = std::filesystem;
        soporte = dir / "datos/quorvel/soporte";
        fs::create_directories(soporte);
        fs::copy_file(std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf", soporte + "/cajetin.dxf");
        fs::copy_file(std::string(QUORVEL_TEST_DATA) + "/prueba.mnu", soporte + "/prueba.mnu");
        for (const char* f : {"prueba.dcl", "comun.dcl"})
            fs::copy_file(std::string(QUORVEL_TEST_DATA) + "/" + f, soporte + "/" + f);
        // The support files lie under datos/quorvel/soporte, so the data home is "datos" and not
        // the support folder itself. The last argument, 1, replaces a value left by an earlier
        // test, which would point at that test's folder.
        setenv("XDG_DATA_HOME", (dir / "datos").c_str(), 1);
        // The module writes its demand-load record into the settings.
        setenv("QUORVEL_REGISTRO_MAQUINA", (dir / "registro-maquina").c_str(), 1);
        setenv("QUORVEL_REGISTRO_USUARIO", (dir / "registro-usuario").c_str(), 1);
    }
    // Writes the script, builds the argument list and returns the program's exit status. Script
    // and transcript keep the same names on every call, so a test that calls this several times
    // must read the transcript before the next run.
    int ejecuta(const std::vector<std::string>& extra, const std::string& guion,
                const std::vector<std::string>& modulos = {QUORVEL_MODULO_PRUEBA}) {
        pruebas::escribeTexto(dir / "guion.txt", guion);
        std::vector<std::string> argv = {QUORVEL_ANFITRION};
        // One --load for each module, in the order of the vector. The tests on loading order
        // depend on this order being kept.
        for (const auto& m : modulos)
            argv.insert(argv.end(), {"--load", m});
        argv.insert(argv.end(), {"--script", dir / "guion.txt", "--transcript", dir / "transcripcion.txt"});
        argv.insert(argv.end(), extra.begin(), extra.end());
        return anfitrion::ejecutaPrograma(argv);
    }
    pruebas::CarpetaTemporal dir;
    std::string soporte;
};

}  // namespace

TEST_F(ProgramaAnfitrion, GuionCompletoConTranscripcionYDibujoGuardado) {
    // One run covers many commands. An answer stands after the command that asks for it: "punto 5
    // 5 0" serves the first PRUEBA_PUNTO and "cancela" the second. "interrumpe-en 3" instead
    // stands before PRUEBA_LARGA, because it must be in force when that command starts.
    const std::string guion =
        "# capas, entidades de cada tipo, un fallo, una cancelación\n"
        "orden PRUEBA_CAPAS\n"
        "orden PRUEBA_DIBUJA\n"
        "orden PRUEBA_TABLA\n"
        "orden PRUEBA_FALLA\n"
        "orden PRUEBA_PUNTO\n"
        "punto 5 5 0\n"
        "orden PRUEBA_PUNTO\n"
        "cancela\n"
        "orden PRUEBA_DESIGNA\n"
        "designa-en 10 0.1\n"
        "interrumpe-en 3\n"
        "orden PRUEBA_LARGA\n"
        "orden PRUEBA_MENU\n"
        "orden PRUEBA_DIALOGO\n"
        "dialogo Proyectos pon nombreProyecto Túnel de Bracons\n"
        "dialogo Proyectos pon destino html\n"
        "dialogo Proyectos pulsa accept\n"
        "orden PRUEBA_DIALOGO\n"
        "dialogo Proyectos pulsa cancel\n"
        "orden PRUEBA_OPCION\n"
        "opcion dib\n"
        "opcion n\n"
        "orden NO_EXISTE\n"
        "orden ._LAYER _S TUNEL_INFO \n";
    std::string salida = dir / "resultado.dxf";
    // The status is 0 although PRUEBA_FALLA and NO_EXISTE fail inside the script: a command that
    // fails is a line in the transcript, not a failure of the run. Everything below reads what
    // this run wrote, hence ASSERT.
    ASSERT_EQ(ejecuta({"--save-dxf", salida}, guion), 0);
    std::string t = pruebas::leeTexto(dir / "transcripcion.txt");
    // The queued expression ran after the drawing loaded.
    EXPECT_TRUE(contiene(t, "ORDEN: PRUEBA_VERSION\n=> \"PruebaAnfitrion\t1.0.00\"\nESTADO: RTNORM")) << t;
    // Token streams and statuses.
    EXPECT_TRUE(contiene(t, "ORDEN \"._LAYER\" \"_N\" \"TUNEL_TEORICO\" \"_C\" \"3\" \"TUNEL_TEORICO\" \"\" -> RTNORM"))
        << t;
    // The colour is a bare 2 here and a quoted "3" in the check above: the transcript shows
    // whether a token was passed as a number or as text.
    EXPECT_TRUE(contiene(t, "ORDEN \"._LAYER\" \"_N\" \"TUNEL_INFO\" \"_C\" 2 \"TUNEL_INFO\" \"\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN \"._LINETYPE\" \"_L\" \"DASHED\" \"ACAD\" \"\" -> RTNORM")) << t;
    // The needle stops inside the token, so the test doesn't depend on which entity it names.
    EXPECT_TRUE(contiene(t, "ORDEN \"._CHPROP\" <entidad")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN \"Túnel de Vallirana\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN \".ZOOM\" \"E\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: C:PRUEBA_DIBUJA\n")) << t;
    EXPECT_TRUE(contiene(t, "=> \"dibujado\"")) << t;
    EXPECT_TRUE(contiene(t, "PROGRESO Dibujando 0..10")) << t;
    EXPECT_TRUE(contiene(t, "PROGRESO fin (11 actualizaciones)")) << t;
    // The command that fails on purpose: every host call answers the error status.
    EXPECT_TRUE(contiene(t, "ENTMAKE -> RTERROR (falta el grupo 11 de LINE)")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN \"._LAYER\" \"_X\" \"NADA\" \"\" -> RTERROR")) << t;
    EXPECT_TRUE(contiene(t, "SETVAR HANDLES -> RTERROR")) << t;
    // Printed by the module itself. RTERROR is -5001, so this shows that the error came back to
    // the caller and wasn't merely noted in the transcript.
    EXPECT_TRUE(contiene(t, "IMPRIME: estados -5001 -5001 -5001 -5001")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: fallo previsto")) << t;
    // Points: one given, one cancelled.
    EXPECT_TRUE(contiene(t, "PIDE PUNTO: Punto de inserción: \nPUNTO (5 5 0) -> RTNORM\n")) << t;
    // The needle spans a line break: the module's message has to follow the cancelled prompt
    // directly.
    EXPECT_TRUE(contiene(t, "PUNTO -> RTCAN\nIMPRIME: *Cancelado*")) << t;
    EXPECT_TRUE(contiene(t, "=> T")) << t;
    // A pick by point, and the break at step 3.
    EXPECT_TRUE(contiene(t, "IMPRIME: LINE ")) << t;
    EXPECT_TRUE(contiene(t, " con datos KVR")) << t;
    // The step number comes from "interrumpe-en 3", and the module's own message follows the break
    // at once.
    EXPECT_TRUE(contiene(t, "INTERRUPCION\nIMPRIME: interrumpido en el paso 3")) << t;
    // Either form will do: the unknown name refused as a C: function, or passed on as an ordinary
    // command and refused there.
    EXPECT_TRUE(contiene(t, "ORDEN: C:NO_EXISTE -> RTERROR") || contiene(t, "ORDEN \"NO_EXISTE\" -> RTERROR")) << t;
    // The blank at the end of the script's last line is significant: it becomes the final empty
    // token, the "" that ends the command.
    EXPECT_TRUE(contiene(t, "ORDEN \"._LAYER\" \"_S\" \"TUNEL_INFO\" \"\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "GUARDADO: " + salida)) << t;
    // A dialog of the module, answered by the script's steps.
    EXPECT_TRUE(contiene(t, "DIALOGO Proyectos abierto\nDIALOGO Proyectos: pon nombreProyecto Túnel de Bracons")) << t;
    // The module prints the values before the close is recorded, so the tiles are read while the
    // dialog is still open. Accepting gives status 1, cancelling gives 0 below.
    EXPECT_TRUE(contiene(t, "IMPRIME: proyecto 'Túnel de Bracons' destino html\nDIALOGO Proyectos cerrado: estado 1"))
        << t;
    EXPECT_TRUE(contiene(t, "DIALOGO Proyectos cerrado: estado 0\nIMPRIME: estado del diálogo 0")) << t;
    // Keywords: at a point prompt and alone.
    EXPECT_TRUE(contiene(t, "PUNTO -> RTKWORD Dibujar")) << t;
    // The script answers "dib" and "n", and the transcript has Dibujar and No: an abbreviation is
    // completed to its keyword.
    EXPECT_TRUE(contiene(t, "OPCION No -> RTNORM")) << t;
    // The same two answers as the module got them: -5005 is RTKWORD, for a keyword given where a
    // point was asked, and 5100 is RTNORM, for a prompt that takes keywords alone.
    EXPECT_TRUE(contiene(t, "IMPRIME: opciones -5005 Dibujar 5100 No")) << t;

    // The transcript checks stand above this line because they don't need Python. From here on the
    // saved file is read by another library, so an error shared by the host's own writer and
    // reader would still show.
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayEzdxf(), "python3-ezdxf no está instalado");
    std::string v = pruebas::vuelcaConEzdxf(salida);
    // An empty dump leaves nothing to compare, so the test stops and shows the start of the saved
    // file instead.
    ASSERT_FALSE(v.empty()) << pruebas::leeTexto(salida).substr(0, 3000);
    EXPECT_TRUE(contiene(v, "CAPA TUNEL_TEORICO color=3")) << v;
    EXPECT_TRUE(contiene(v, "CAPA TUNEL_INFO color=2")) << v;
    EXPECT_TRUE(contiene(v, "TIPOLINEA DASHED")) << v;
    // Colour 256 and linetype BYLAYER mean that the entity has neither of its own and takes them
    // from its layer. The circle below, with color=1, has its own colour.
    EXPECT_TRUE(contiene(v, "POINT capa=TUNEL_INFO color=256 tl=BYLAYER p=(10,10,0)")) << v;
    EXPECT_TRUE(contiene(v,
                         "LINE capa=TUNEL_TEORICO color=256 tl=DASHED a=(0,0,0) b=(20,0,0) "
                         "xdata=KVR[1002:{ 1040:204.5 1070:7 1000:eje 1002:}]"))
        << v;
    EXPECT_TRUE(contiene(v, "CIRCLE capa=TUNEL_TEORICO color=1 tl=BYLAYER c=(10,10,0) r=5")) << v;
    // The angles are in degrees in the saved drawing, here a quarter circle from 0 to 90.
    EXPECT_TRUE(contiene(v, "ARC capa=TUNEL_TEORICO color=256 tl=BYLAYER c=(10,10,0) r=8 a0=0 a1=90")) << v;
    EXPECT_TRUE(contiene(v, "TEXT capa=TUNEL_INFO color=256 tl=BYLAYER p=(20,0,0) h=1.5 rot=0 txt='Sección 0+120'"))
        << v;
    EXPECT_TRUE(
        contiene(v, "MTEXT capa=TUNEL_TEORICO color=256 tl=BYLAYER p=(20,20,0) h=1 txt='Perfil teórico\\\\PBóveda'"))
        << v;
    // The third number of a vertex is its bulge, the tangent of a quarter of the arc's angle.
    // 0.414213562 is tan(22.5°), so the segment from (0,0) to (20,0) is a quarter circle, and the
    // others, with 0, are straight.
    EXPECT_TRUE(contiene(v,
                         "POLILINEA capa=TUNEL_TEORICO color=256 tl=BYLAYER cerrada=1 "
                         "v=(0,0,0|0.414213562) (20,0,0|0) (20,20,0|0) xdata=KVR[1002:{ 1070:1 1002:}]"))
        << v;
    EXPECT_TRUE(contiene(v,
                         "INSERT capa=TUNEL_TEORICO color=256 tl=BYLAYER bloque=cajetin p=(100,0,0) esc=1,1,1 "
                         "atr=OBRA=Túnel de Vallirana,PK=0+120"))
        << v;
    EXPECT_TRUE(contiene(v, "txt='Áreas de excavación'")) << v;
    // The point answered in the script by "punto 5 5 0", followed through to the saved entity.
    EXPECT_TRUE(contiene(v, "POINT capa=TUNEL_TEORICO color=256 tl=BYLAYER p=(5,5,0)")) << v;
}

// Modules that load and unload modules from inside their own calls: the one
// that loads another while the host tells the modules of a drawing opening or
// closing (first of two loaded, so that the list grows under the message), the
// one that unloads itself from its command, and the one unloaded by a command
// of the module it called. Each module hears of a drawing once, and no module
// is unmapped while its code runs.
TEST_F(ProgramaAnfitrion, ModulosQueCarganYDescarganModulosDesdeSusLlamadas) {
    // One case is one run of the program. Other lines may stand between those of enOrden; unaVez
    // catches a message delivered twice, which a search in order would miss.
    struct Caso {
        const char* nombre;
        std::vector<std::string> modulos;  // loaded in this order
        std::string guion;
        std::vector<std::string> enOrden;  // lines of the transcript, in this order
        std::vector<std::string> unaVez;   // lines found exactly once
    };
    const std::string cargador = QUORVEL_MODULO_CARGADOR;
    // The full path is needed, not just the name, because the expected lines contain it as the
    // transcript prints it.
    const std::string segundo = (std::filesystem::path(cargador).parent_path() / "modulo_segundo.so").string();
    const std::string aviso = "AVISO: El módulo " + cargador + " está en ejecución: se descargará al terminar.";
    const std::vector<std::string> dos = {cargador, QUORVEL_MODULO_PRUEBA};
    // Loaded during the opening, the second module hears of the drawing before the loader's own
    // "cargado sí" line. Loaded during the closing, it hears only of the next drawing, after that
    // line. In the two unloading cases the warning comes first, the module's code runs to its end,
    // and only then is it unloaded. The last command of those scripts ends in RTERROR, which
    // proves that the module's commands went with it.
    const std::vector<Caso> casos = {
        {"carga al abrir",
         dos,
         "orden CARGADOR_AL_ABRIR\nabre\norden SEGUNDO_HOLA\norden PRUEBA_CAPAS\n",
         {"MODULO: " + segundo, "IMPRIME: segundo: cargado", "IMPRIME: segundo: dibujo abierto",
          "IMPRIME: cargador: segundo cargado sí", "ORDEN: C:SEGUNDO_HOLA", "=> \"segundo\"", "ORDEN: C:PRUEBA_CAPAS",
          "=> (void)", "IMPRIME: segundo: dibujo cerrado"},
         {"IMPRIME: segundo: dibujo abierto", "IMPRIME: segundo: dibujo cerrado"}},
        {"carga al cerrar",
         dos,
         "orden CARGADOR_AL_CERRAR\nabre\norden SEGUNDO_HOLA\n",
         {"IMPRIME: segundo: cargado", "IMPRIME: cargador: segundo cargado sí", "IMPRIME: segundo: dibujo abierto",
          "ORDEN: C:SEGUNDO_HOLA", "=> \"segundo\"", "IMPRIME: segundo: dibujo cerrado"},
         {"IMPRIME: segundo: dibujo abierto", "IMPRIME: segundo: dibujo cerrado"}},
        {"se descarga a sí mismo",
         dos,
         "orden CARGADOR_DESCARGATE\norden CARGADOR_AL_ABRIR\n",
         {"ORDEN: C:CARGADOR_DESCARGATE", aviso, "IMPRIME: cargador: sigo en marcha tras pedir mi descarga (RTNORM)",
          "IMPRIME: cargador: descargado", "MODULO DESCARGADO: " + cargador, "ESTADO: RTNORM",
          "ORDEN \"CARGADOR_AL_ABRIR\" -> RTERROR"},
         {"IMPRIME: cargador: descargado", aviso}},
        {"lo descarga el módulo al que llama",
         {cargador, QUORVEL_MODULO_PRUEBA, segundo},
         "orden CARGADOR_LLAMA_SEGUNDO\norden CARGADOR_AL_ABRIR\n",
         {"ORDEN: C:CARGADOR_LLAMA_SEGUNDO", aviso, "IMPRIME: segundo: descarga del cargador RTNORM",
          "IMPRIME: cargador: vuelvo del segundo (RTNORM)", "IMPRIME: cargador: descargado",
          "MODULO DESCARGADO: " + cargador, "ORDEN \"CARGADOR_AL_ABRIR\" -> RTERROR"},
         {"IMPRIME: cargador: descargado"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(ejecuta({}, c.guion, c.modulos), 0);
        std::string t = pruebas::leeTexto(dir / "transcripcion.txt");
        // Each search starts where the last match ended, so a line that stands too early counts as
        // missing, and a line listed twice would need two places in the transcript.
        size_t desde = 0;
        for (const auto& l : c.enOrden) {
            size_t donde = t.find(l + "\n", desde);
            ASSERT_NE(donde, std::string::npos) << "falta, o fuera de orden: " << l << "\n" << t;
            desde = donde + l.size();
        }
        for (const auto& l : c.unaVez) {
            size_t primera = t.find(l + "\n");
            // The second search starts one character past the first hit; finding nothing there
            // means the line stands once.
            EXPECT_TRUE(primera != std::string::npos && t.find(l + "\n", primera + 1) == std::string::npos)
                << "no está una sola vez: " << l << "\n"
                << t;
        }
    }
}

// The exit status tells the kinds of failure apart: 2 for an option that doesn't exist, 1 for a
// drawing, script or module that can't be used.
TEST_F(ProgramaAnfitrion, OpcionesYFicherosQueFaltan) {
    EXPECT_EQ(anfitrion::ejecutaPrograma({QUORVEL_ANFITRION, "--nada"}), 2);
    EXPECT_EQ(anfitrion::ejecutaPrograma({QUORVEL_ANFITRION, "--drawing", dir / "no-existe.dxf"}), 1);
    // A word the script language doesn't know ends the run with 1, unlike an unknown command after
    // "orden", which leaves the status at 0.
    EXPECT_EQ(ejecuta({}, "sin-sentido 1 2\n"), 1);
    EXPECT_EQ(anfitrion::ejecutaPrograma({QUORVEL_ANFITRION, "--load", dir / "no-existe.so"}), 1);
}

// A drawing opened by the program keeps every entity through the save.
TEST_F(ProgramaAnfitrion, DibujoAbiertoSeGuardaIgual) {
    std::string salida = dir / "copia.dxf";
    // The empty script adds nothing, so any difference in the copy comes from loading and saving.
    ASSERT_EQ(ejecuta({"--drawing", std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf", "--save-dxf", salida}, ""), 0);
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayEzdxf(), "python3-ezdxf no está instalado");
    // The two dumps are compared, not the files, so only what the dump shows has to be equal.
    EXPECT_EQ(pruebas::vuelcaConEzdxf(salida),
              pruebas::vuelcaConEzdxf(std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf"));
}
