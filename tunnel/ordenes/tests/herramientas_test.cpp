// The toolkit's host-facing helpers run by commands of the test build of the
// plug-in in the host: layers and questions, entities read back by ezdxf,
// the progress meter, frame blocks with their attributes, text styles,
// other modules and other programs.
#include "tunnel/base/tests/ayuda_modulo.h"

#include <sys/stat.h>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class HerramientasGalerix : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
        fs::create_directories(dir / "obra");
        fs::create_directories(inst + "/bloques");
        dibujo = dir / "obra/dibujo.dxf";
        ASSERT_EQ(python({"crea", dibujo, inst + "/bloques/MARCO_A3.DXF"}), 0);
        fs::copy_file(QUORVEL_TRELMO, inst + "/arx/trelmo.so");
        // A module with the set-up functions beside the drawing and in the
        // current folder: never to be loaded.
        fs::copy_file(QUORVEL_TRELMO, dir / "obra/plantado.so");
        fs::copy_file(QUORVEL_TRELMO, dir / "plantado.so");
        fs::create_directories(inst + "/Editores");
        pruebas::escribeTexto(
            inst + "/Editores/eco",
            "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$(dirname \"$0\")/salida.txt\"\n");
        chmod((inst + "/Editores/eco").c_str(), 0755);
    }
    static bool hayEzdxf() { return anfitrion::ejecutaPrograma({"/usr/bin/python3", "-c", "import ezdxf"}) == 0; }
    static int python(std::vector<std::string> args, std::string* salida = nullptr) {
        args.insert(args.begin(), {"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/dibujos.py"});
        return anfitrion::ejecutaPrograma(args, salida);
    }
    std::string ejecutaEnDibujo(const std::string& guion) { return ejecuta(guion, {}, {"--drawing", dibujo}); }
    std::string leeDibujo(const std::string& ruta) {
        std::string s;
        EXPECT_EQ(python({"lee", ruta}, &s), 0);
        return s;
    }
    std::string dibujo;
};

}  // namespace

TEST_F(HerramientasGalerix, CapasYTiposDeLinea) {
    std::string t = ejecutaEnDibujo("orden KVR5_PRUEBA_CAPAS\nguarda " + std::string(dir / "salida.dxf") + "\n");
    ASSERT_EQ(codigo, 0) << t;
    // A frozen layer is thawed, turned on and made current, never created again.
    EXPECT_TRUE(contiene(t, "IMPRIME: HELADA existe=1 descongelada=0\n")) << t;
    std::string helada = desde(t, "IMPRIME: HELADA existe");
    helada = helada.substr(0, helada.find("IMPRIME: creaCapa HELADA"));
    EXPECT_TRUE(contiene(helada, "ORDEN \"._LAYER\" \"_T\" \"HELADA\" \"\" -> RTNORM\n")) << t;
    EXPECT_TRUE(contiene(helada, "ORDEN \"._LAYER\" \"_ON\" \"HELADA\" \"\" -> RTNORM\n")) << t;
    EXPECT_TRUE(contiene(helada, "ORDEN \"._LAYER\" \"_S\" \"HELADA\" \"\" -> RTNORM\n")) << t;
    EXPECT_FALSE(contiene(helada, "\"_N\"")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: creaCapa HELADA=0\nIMPRIME: HELADA descongelada=1\n")) << t;
    EXPECT_TRUE(contiene(t, "\"._LAYER\" \"_N\" \"TUNEL_TEORICO\" \"_C\" \"3\" \"TUNEL_TEORICO\" \"\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: creaCapa TUNEL_TEORICO=1\nIMPRIME: creada: CLAYER=TUNEL_TEORICO\n")) << t;
    // The first layer in table order whose name starts with TUNEL.
    EXPECT_TRUE(contiene(t, "IMPRIME: fijaCapaActual TUNEL*=1\nIMPRIME: comodin: CLAYER=TUNEL_B\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: fijaCapaActual NINGUNA*=0 NOEXISTE=0 vacia=0\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: tipo de linea DASHED=1\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: borra TUNEL_B=1 vacia=0\n")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: Ha fallado la orden LINETYPE L del programa CAD.")) << t;
    std::string d = leeDibujo(dir / "salida.dxf");
    EXPECT_TRUE(contiene(d, "CAPA TUNEL_TEORICO color=3\n")) << d;
    EXPECT_TRUE(contiene(d, "CAPA HELADA color=4\n")) << d;
    EXPECT_FALSE(contiene(d, "LINE capa=TUNEL_B")) << d;
}

// "Borrar" is asked as "Borrar ?", a text with '?' as it is; the default
// follows the answer given; Cancel ends the command without an alert.
TEST_F(HerramientasGalerix, PreguntasYTeclaControl) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_PREGUNTA\n"
        "respuesta si\n"
        "respuesta no\n"
        "respuesta cancela\n"
        "orden KVR5_PRUEBA_CONTROL\n"
        "tecla-control si\n"
        "orden KVR5_PRUEBA_CONTROL\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t,
                         "PREGUNTA: Borrar ? -> si\nIMPRIME: respuesta 1\n"
                         "PREGUNTA: ¿Seguir? -> no\nIMPRIME: respuesta 0\n"
                         "PREGUNTA: Terminar ? -> cancela\nIMPRIME: *Cancelado*\n"))
        << t;
    EXPECT_FALSE(contiene(t, "no se llega")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: control 0\n")) << t;
    EXPECT_TRUE(contiene(t, "TECLA CONTROL pulsada\nORDEN: C:KVR5_PRUEBA_CONTROL\nIMPRIME: control 1\n")) << t;
}

TEST_F(HerramientasGalerix, EntidadesLeidasPorEzdxf) {
    std::string t = ejecutaEnDibujo("orden KVR5_PRUEBA_ENTIDADES\norden KVR5_PRUEBA_ENTIDAD_FALLIDA\nguarda " +
                                    std::string(dir / "salida.dxf") + "\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: entidades hechas\n")) << t;
    // The zoom runs only while the extents are out of view.
    EXPECT_EQ(cuenta(t, "ORDEN \".ZOOM\" \"E\" -> RTNORM"), 1u) << t;
    // A text style the drawing lacks: the entity is refused.
    EXPECT_TRUE(contiene(t, "estilo de texto desconocido: NOEXISTE")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: No se puede crear la entidad en el dibujo.")) << t;
    std::string d = leeDibujo(dir / "salida.dxf");
    EXPECT_TRUE(contiene(d, "CAPA TUNEL_MEDIDO color=7\n")) << d;
    EXPECT_TRUE(contiene(d, "LINE capa=TUNEL_TEORICO\nLINE capa=TUNEL_MEDIDO\nCIRCLE capa=TUNEL_TEORICO\n")) << d;
    EXPECT_TRUE(contiene(d, "TEXT capa=TUNEL_TEORICO texto=P.K. 0+100 h=0 v=0 al=None estilo=Standard rot=90.0")) << d;
    EXPECT_TRUE(contiene(d, "TEXT capa=TUNEL_TEORICO texto=centro h=1 v=2 al=(10.0, 5.0, 0.0)")) << d;
    EXPECT_TRUE(contiene(d, "TEXT capa=TUNEL_TEORICO texto=estilo h=2 v=1 al=(20.0, 0.0, 0.0) estilo=Standard")) << d;
    EXPECT_TRUE(contiene(d,
                         "MTEXT capa=TUNEL_TEORICO texto=Texto adjunto=1 estilo=Standard\n"
                         "MTEXT capa=TUNEL_TEORICO texto=Texto adjunto=5 estilo=Standard\n"
                         "MTEXT capa=TUNEL_TEORICO texto=Texto\\~ adjunto=3 estilo=Standard\n"
                         "MTEXT capa=TUNEL_TEORICO texto=Texto\\~ adjunto=9 estilo=Standard\n"))
        << d;
    EXPECT_TRUE(contiene(d,
                         "POLYLINE capa=TUNEL_MEDIDO banderas=1 elev=7.500 vertices=[((0.0, 0.0, 7.5), 0.0), ((4.0, "
                         "0.0, 7.5), 0.5), ((4.0, 3.0, 7.5), 0.0)]\n"))
        << d;
    EXPECT_TRUE(contiene(d, "POLYLINE capa=TUNEL_TEORICO banderas=0 elev=0.000")) << d;
    EXPECT_TRUE(contiene(d, "POLYLINE capa=TUNEL3D_TEORICO banderas=9")) << d;
}

TEST_F(HerramientasGalerix, MedidorDeProgreso) {
    std::string t = ejecuta(
        "orden KVR5_PRUEBA_PROGRESO\n"
        "orden KVR5_PRUEBA_PROGRESO_RELOJ\n"
        "interrumpe-en 5\n"
        "orden KVR5_PRUEBA_PROGRESO_INTERRUMPIDO\n"
        "interrumpe-en 7\n"
        "orden KVR5_PRUEBA_PROGRESO_CANCELADO\n"
        "orden KVR5_PRUEBA_ESTADO\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(
        contiene(t, "PROGRESO Procesando puntos 0..10000\nPROGRESO fin (100 actualizaciones)\nIMPRIME: pasos 10000\n"))
        << t;
    // Ten thousand calls within one second of the clock: at most one move.
    EXPECT_TRUE(
        contiene(t, "PROGRESO Procesando... 0..20000\nIMPRIME: tras un segundo\nPROGRESO fin (2 actualizaciones)\n"))
        << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: paso 4\nINTERRUPCION\nPROGRESO fin (4 actualizaciones)\nIMPRIME: *Cancelado*\n"))
        << t;
    EXPECT_FALSE(contiene(t, "IMPRIME: paso 5\n")) << t;
    EXPECT_TRUE(contiene(t, "INTERRUPCION\nPROGRESO fin (6 actualizaciones)\nIMPRIME: cancelado en 7\n")) << t;
}

// A frame block of eight attributes inserted at 1/1000 of the scale and
// answered; the same block again by name; a missing file; the insertion
// variables as they were.
TEST_F(HerramientasGalerix, BloquesConSusAtributos) {
    std::string t = ejecutaEnDibujo(
        "orden KVR5_PRUEBA_BLOQUES\norden KVR5_PRUEBA_BLOQUE_ABIERTO\norden KVR5_PRUEBA_ESTADO\nguarda " +
        std::string(dir / "salida.dxf") + "\n");
    ASSERT_EQ(codigo, 0) << t;
    std::string antes = desde(t, "IMPRIME: ATTDIA=");
    antes = antes.substr(0, antes.find('\n'));
    std::string despues = t.substr(t.rfind("IMPRIME: ATTDIA="));
    despues = despues.substr(0, despues.find('\n'));
    EXPECT_EQ(antes, despues);
    EXPECT_TRUE(contiene(t, "IMPRIME: existe antes=0\n")) << t;
    EXPECT_TRUE(contiene(t, "PIDE ATRIBUTO: Escala\nORDEN \"._INSERT\" \"" + inst +
                                "/bloques/MARCO_A3.DXF\" (0 0 0) 0.5 \"\" \"\" -> RTNORM\n"))
        << t;
    EXPECT_TRUE(contiene(t, "ORDEN \"._INSERT\" \"MARCO_A3\" (300 0 0) 0.5 \"\" \"\" -> RTNORM")) << t;
    EXPECT_TRUE(contiene(t, "ATRIBUTO COMENTARIO = \"Autor\"")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: No se encuentra el bloque " + inst + "/bloques/NOEXISTE.dxf\nIMPRIME: falta=0\n"))
        << t;
    // An insertion left open is completed with the default values when the
    // command ends, and the next command is a command.
    EXPECT_TRUE(contiene(t, "IMPRIME: insertado=1\nINSERCION completada con los valores por defecto\n")) << t;
    EXPECT_TRUE(contiene(t, "ORDEN: C:KVR5_PRUEBA_ESTADO\n")) << t;
    std::string d = leeDibujo(dir / "salida.dxf");
    EXPECT_TRUE(
        contiene(d,
                 "INSERT capa=0 bloque=MARCO_A3 escala=0.5000,0.5000,0.5000 atributos=ESCALA=Escala 1:500|"
                 "TITULO=Túnel de prueba|SUBTITULO=|HOJA=1|HOJAS=2|TIPO=Perfiles|FECHA=17/12/26|COMENTARIO=Autor\n"))
        << d;
    EXPECT_TRUE(contiene(d, "atributos=ESCALA=Escala 1:500|TITULO=Túnel de prueba|SUBTITULO=|HOJA=2|")) << d;
    EXPECT_EQ(cuenta(d, "INSERT capa=0 bloque=MARCO_A3"), 3u) << d;
}

TEST_F(HerramientasGalerix, EstilosDeTexto) {
    std::string t = ejecuta("orden KVR5_PRUEBA_ESTILOS\nfija-variable ACADVER 17.2s\norden KVR5_PRUEBA_ESTILOS\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: estilos 1 [Standard]\nIMPRIME: standard=1 otro=0 v172=0\n")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: El dibujo tiene demasiados estilos de texto.")) << t;
    EXPECT_TRUE(contiene(t, "v172=1")) << t;
}

// The editor's file reaches the program as one argument whatever it holds;
// a program that cannot start alerts and the command goes on.
TEST_F(HerramientasGalerix, OtrosProgramas) {
    std::string t = ejecuta("orden KVR5_PRUEBA_PROGRAMA\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: salida 0\n")) << t;
    EXPECT_EQ(pruebas::leeTexto(inst + "/Editores/salida.txt"), "[-n]\n[/obras/mi túnel;v2/eje 1.eje]\n");
    EXPECT_TRUE(contiene(t, "ALERTA: CreateProcess failed.\nIMPRIME: relativo -1\n")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: CreateProcess failed.\nIMPRIME: falta -1\nIMPRIME: sigue\n")) << t;
}

// The set-up functions are called under their current names in the module
// of the installation; a module of the drawing's folder is never loaded.
TEST_F(HerramientasGalerix, OtrosModulos) {
    std::string t = ejecutaEnDibujo("orden KVR5_PRUEBA_CONFIGURACION\n");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(
        contiene(t, "IMPRIME: cargado antes=0\nMODULO: " + inst + "/arx/trelmo.so\nDIALOGO confimpresora abierto\n"))
        << t;
    EXPECT_TRUE(contiene(t, "DIALOGO confimpresora cerrado: estado 0\nIMPRIME: configuracion=1\n")) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO confpdf cerrado: estado 0\nIMPRIME: pdf=1\nIMPRIME: cargado=1\n")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: plantado=0\n")) << t;
    EXPECT_FALSE(contiene(t, "plantado.so")) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: ERROR: No se encuentra el módulo en " + inst + "/arx")) << t;
}
