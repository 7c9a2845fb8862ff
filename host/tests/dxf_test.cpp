#include "host/dxf.h"

#include "ezdxf_ayuda.h"
#include "mutaciones.h"
#include "platform/ficheros.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

using namespace anfitrion;

namespace {

void crea(BaseDatos& bd, resbuf* lista) {
    ListaResbuf l(lista);
    std::string motivo;
    ASSERT_EQ(bd.creaEntidad(l.get(), &motivo), RTNORM) << motivo;
}

// A drawing with one entity of each kind the plug-in makes.
void dibujoCompleto(BaseDatos& bd, bool conMtext) {
    const double o[3] = {0, 0, 0}, a[3] = {10, 0, 0}, b[3] = {10, 10, 0}, c[3] = {5, 5, 1.5};
    bd.creaCapa("TUNEL_TEORICO", 3);
    bd.creaCapa("TUNEL_INFO", 2);
    Registro& rayas = bd.anadeRegistro("LTYPE", "DASHED");
    rayas.pon(Grupo::deEntero(70, 0));
    rayas.pon(Grupo::deTexto(3, "Dashed __ __"));
    rayas.pon(Grupo::deEntero(72, 65));
    rayas.pon(Grupo::deEntero(73, 2));
    rayas.pon(Grupo::deReal(40, 0.75));
    rayas.grupos.push_back(Grupo::deReal(49, 0.5));
    rayas.grupos.push_back(Grupo::deReal(49, -0.25));
    ASSERT_TRUE(bd.registraAplicacion("KVR"));
    crea(bd, acutBuildList(RTDXF0, "POINT", 10, c, 8, "TUNEL_INFO", 0));
    crea(bd, acutBuildList(RTDXF0, "LINE", 10, o, 11, a, 8, "TUNEL_TEORICO", 6, "DASHED", 62, 1, -3, 1001, "KVR", 1002,
                           "{", 1040, 204.5, 1070, 3, 1000, "eje", 1002, "}", 0));
    crea(bd, acutBuildList(RTDXF0, "CIRCLE", 10, c, 40, 2.5, 0));
    crea(bd, acutBuildList(RTDXF0, "ARC", 10, o, 40, 3.0, 50, 0.0, 51, 1.5707963267948966, 0));
    crea(bd, acutBuildList(RTDXF0, "TEXT", 10, a, 40, 0.5, 1, "Sección 1+200 (ñ)", 50, 0.5235987755982988, 0));
    crea(bd, acutBuildList(RTDXF0, "TEXT", 10, b, 40, 0.5, 1, "Centro", 72, 1, 73, 2, 11, b, 0));
    if (conMtext)
        crea(bd, acutBuildList(RTDXF0, "MTEXT", 10, c, 40, 0.3, 1, "Línea\\PDos", 71, 1, 0));
    crea(bd, acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, 1, 8, "TUNEL_TEORICO", 0));
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, o, 42, 0.41421356237309503, 0));
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, a, 0));
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, b, 0));
    crea(bd, acutBuildList(RTDXF0, "SEQEND", 0));
    Bloque& bl = bd.anadeBloque("MARCA");
    Entidad l;
    l.tipo = "LINE";
    l.pon(Grupo::dePunto(10, {0, 0, 0}));
    l.pon(Grupo::dePunto(11, {1, 1, 0}));
    l.manejador = bd.nuevoManejador();
    bl.entidades.push_back(l);
    crea(bd, acutBuildList(RTDXF0, "INSERT", 2, "MARCA", 10, b, 41, 2.0, 42, 2.0, 43, 2.0, 0));
}

bool contiene(const std::string& texto, const std::string& trozo) { return texto.find(trozo) != std::string::npos; }

}  // namespace

namespace {

// A drawing of another program: a layer and a block whose names hold a
// tab, a layer record without flags.
std::string nombresConTabulador() {
    return "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n9A\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nCAPA\tCON TAB\n 62\n3\n  "
           "6\nContinuous\n"
           "  0\nLAYER\n  2\nSIN BANDERAS\n  0\nENDTAB\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nBLOQUE\tUNO\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
           "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDBLK\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n40\n  8\nCAPA\tCON TAB\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
           "  0\nINSERT\n  8\nSIN BANDERAS\n  2\nBLOQUE\tUNO\n 10\n5\n 20\n5\n  0\nENDSEC\n  0\nEOF\n";
}

// Loads a text and saves it unedited: the saved text, or empty when the
// text does not load.
std::string cargaYGuarda(const std::string& texto, std::string& error) {
    BaseDatos bd;
    if (!leeDxfTexto(texto, bd, error))
        return std::string();
    return textoDxf(bd);
}

// Where two texts first differ: the line and a few lines of each from there.
std::string diferencia(const std::string& a, const std::string& b) {
    size_t p = 0, linea = 1;
    while (p < a.size() && p < b.size() && a[p] == b[p]) {
        if (a[p] == '\n')
            ++linea;
        ++p;
    }
    if (p == a.size() && p == b.size())
        return "iguales";
    size_t inicio = p;
    for (int k = 0; k < 6 && inicio > 0; --inicio)
        if (a[inicio - 1] == '\n')
            ++k;
    return "línea " + std::to_string(linea) + ":\n" + a.substr(inicio, p - inicio + 80) + "\n---\n" +
           b.substr(inicio, p - inicio + 80);
}

std::string valorDe(const std::string& texto, const std::string& variable, int codigo) {
    const size_t p = texto.find("  9\n" + variable + "\n");
    if (p == std::string::npos)
        return std::string();
    char cab[16];
    std::snprintf(cab, sizeof cab, "%3d\n", codigo);
    const size_t v = texto.find(cab, p) + 4;
    return texto.substr(v, texto.find('\n', v) - v);
}

}  // namespace

class DxfEzdxf : public ::testing::Test {
protected:
    void SetUp() override { QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayEzdxf(), "python3-ezdxf no está instalado"); }
    pruebas::CarpetaTemporal dir;
};

// ezdxf reads back every entity and value, in release 12 and in release 2000.
TEST_F(DxfEzdxf, EzdxfLeeLoQueEscribimos) {
    for (bool conMtext : {false, true}) {
        BaseDatos bd;
        dibujoCompleto(bd, conMtext);
        EXPECT_EQ(versionNecesaria(bd), conMtext ? VersionDxf::R2000 : VersionDxf::R12);
        std::string ruta = dir / (conMtext ? "r2000.dxf" : "r12.dxf");
        std::string error;
        ASSERT_TRUE(guardaDxf(bd, ruta, error)) << error;
        EXPECT_TRUE(contiene(pruebas::leeTexto(ruta), conMtext ? "AC1015" : "AC1009"));
        std::string v = pruebas::vuelcaConEzdxf(ruta);
        ASSERT_FALSE(v.empty()) << pruebas::leeTexto(ruta).substr(0, 2000);
        EXPECT_TRUE(contiene(v, "CAPA TUNEL_TEORICO color=3")) << v;
        EXPECT_TRUE(contiene(v, "TIPOLINEA DASHED")) << v;
        EXPECT_TRUE(contiene(v,
                             "LINE capa=TUNEL_TEORICO color=1 tl=DASHED a=(0,0,0) b=(10,0,0) "
                             "xdata=KVR[1002:{ 1040:204.5 1070:3 1000:eje 1002:}]"))
            << v;
        EXPECT_TRUE(contiene(v, "POINT capa=TUNEL_INFO color=256 tl=BYLAYER p=(5,5,1.5)")) << v;
        EXPECT_TRUE(contiene(v, "CIRCLE capa=0 color=256 tl=BYLAYER c=(5,5,1.5) r=2.5")) << v;
        EXPECT_TRUE(contiene(v, "ARC capa=0 color=256 tl=BYLAYER c=(0,0,0) r=3 a0=0 a1=90")) << v;
        EXPECT_TRUE(contiene(v, "h=0.5 rot=30 txt='Sección 1+200 (ñ)'")) << v;  // radians in, degrees in the file
        EXPECT_TRUE(contiene(v, "txt='Centro' estilo=Standard h72=1 v73=2 al=(10,10,0)")) << v;
        EXPECT_TRUE(contiene(v,
                             "POLILINEA capa=TUNEL_TEORICO color=256 tl=BYLAYER cerrada=1 "
                             "v=(0,0,0|0.414213562) (10,0,0|0) (10,10,0|0)"))
            << v;
        EXPECT_TRUE(contiene(v, "INSERT capa=0 color=256 tl=BYLAYER bloque=MARCA p=(10,10,0) esc=2,2,2")) << v;
        EXPECT_TRUE(contiene(v, "BLOQUE MARCA\n  LINE")) << v;
        if (conMtext) {
            EXPECT_TRUE(contiene(v, "MTEXT capa=0 color=256 tl=BYLAYER p=(5,5,1.5) h=0.3 txt='Línea\\\\PDos'")) << v;
        }
        // Ours reads it back as the same drawing.
        BaseDatos otra;
        ASSERT_TRUE(cargaDxf(ruta, otra, error)) << error;
        EXPECT_TRUE(bd.igualA(otra, &error)) << error;
    }
}

// A drawing that ezdxf wrote (every kind, light polylines with bulges, a block
// with attribute definitions) survives loading and saving.
TEST_F(DxfEzdxf, DibujoDeEzdxfSobreviveCargaYGuardado) {
    for (const char* version : {"R12", "R2000", "R2018"}) {
        std::string origen = dir / (std::string("origen-") + version + ".dxf");
        ASSERT_TRUE(pruebas::creaConEzdxf(origen, version)) << version;
        BaseDatos bd;
        std::string error;
        ASSERT_TRUE(cargaDxf(origen, bd, error)) << error;
        std::string copia = dir / (std::string("copia-") + version + ".dxf");
        ASSERT_TRUE(guardaDxf(bd, copia, error)) << error;
        std::string antes = pruebas::vuelcaConEzdxf(origen), despues = pruebas::vuelcaConEzdxf(copia);
        ASSERT_FALSE(antes.empty());
        EXPECT_EQ(antes, despues) << version;
        if (std::string(version) != "R12") {
            EXPECT_TRUE(contiene(despues, "(0,0,0|0.41421356)")) << despues;
        }
        EXPECT_TRUE(contiene(despues, "atr=OBRA=Túnel de Vallirana,FECHA=17/12/26")) << despues;
        BaseDatos otra;
        ASSERT_TRUE(cargaDxf(copia, otra, error)) << error;
        EXPECT_TRUE(bd.igualA(otra, &error)) << version << ": " << error;
        // From the first save on, loading and saving changes nothing.
        const std::string primera = pruebas::leeTexto(copia);
        EXPECT_TRUE(textoDxf(otra) == primera) << version << ": " << diferencia(primera, textoDxf(otra));
    }
}

// ezdxf reads the names as they were, tab included, in both releases.
// A sheet frame as the tunnel module inserts it: a block drawn from a file
// whose light polylines became heavy ones (POLYLINE, VERTEX, SEQEND) and
// with attribute definitions, inserted with its attributes. ezdxf reads
// every polyline of the block whole and its audit finds no entity without
// its owner (each vertex and SEQEND belongs to its polyline, each
// attribute and SEQEND to its insertion).
TEST_F(DxfEzdxf, BloqueDeMarcoConPolilineasSinEntidadesHuerfanas) {
    const std::string marco = dir / "A3.dxf";
    pruebas::escribeTexto(marco,
                          "  0\nSECTION\n  2\nENTITIES\n"
                          "  0\nLWPOLYLINE\n  8\n0\n 90\n4\n 70\n1\n 10\n0\n 20\n0\n 10\n420\n 20\n0\n"
                          " 10\n420\n 20\n297\n 10\n0\n 20\n297\n"
                          "  0\nLWPOLYLINE\n  8\n0\n 90\n2\n 70\n0\n 10\n10\n 20\n10\n 10\n410\n 20\n10\n"
                          "  0\nATTDEF\n  8\n0\n 10\n300\n 20\n20\n 40\n3\n  1\n\n  3\nTítulo\n  2\nTITULO\n 70\n0\n"
                          "  0\nENDSEC\n  0\nEOF\n");
    BaseDatos bd;
    std::string error;
    ASSERT_TRUE(cargaBloqueDxf(marco, "A3", bd, error)) << error;
    const double p[3] = {1000, 0, 0}, t[3] = {1300, 20, 0};
    crea(bd, acutBuildList(RTDXF0, "INSERT", 2, "A3", 66, 1, 10, p, 0));
    crea(bd, acutBuildList(RTDXF0, "ATTRIB", 10, t, 40, 3.0, 1, "Perfiles 0+100 a 0+200", 2, "TITULO", 0));
    crea(bd, acutBuildList(RTDXF0, "SEQEND", 0));
    const std::string ruta = dir / "hojas.dxf";
    ASSERT_TRUE(guardaDxf(bd, ruta, error)) << error;
    const std::string v = pruebas::vuelcaConEzdxf(ruta);
    ASSERT_FALSE(v.empty());
    EXPECT_TRUE(contiene(v,
                         "BLOQUE A3\n  POLILINEA capa=0 color=256 tl=BYLAYER cerrada=1 "
                         "v=(0,0,0|0) (420,0,0|0) (420,297,0|0) (0,297,0|0)\n  POLILINEA"))
        << v;
    EXPECT_TRUE(contiene(v,
                         "INSERT capa=0 color=256 tl=BYLAYER bloque=A3 p=(1000,0,0) esc=1,1,1 "
                         "atr=TITULO=Perfiles 0+100 a 0+200"))
        << v;
}

TEST_F(DxfEzdxf, NombresConTabuladorLegiblesPorEzdxf) {
    BaseDatos bd;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(nombresConTabulador(), bd, error)) << error;
    for (VersionDxf version : {VersionDxf::R12, VersionDxf::R2000}) {
        const std::string ruta = dir / "nombres.dxf";
        ASSERT_TRUE(pruebas::escribeTexto(ruta, textoDxf(bd, &version)));
        const std::string v = pruebas::vuelcaConEzdxf(ruta);
        ASSERT_FALSE(v.empty()) << pruebas::leeTexto(ruta);
        EXPECT_TRUE(contiene(v, "CAPA CAPA\tCON TAB color=3")) << v;
        EXPECT_TRUE(contiene(v, "CAPA SIN BANDERAS")) << v;
        EXPECT_TRUE(contiene(v, "BLOQUE BLOQUE\tUNO\n  LINE")) << v;
        EXPECT_TRUE(contiene(v, "LINE capa=CAPA\tCON TAB")) << v;
        EXPECT_TRUE(contiene(v, "bloque=BLOQUE\tUNO")) << v;
    }
}

TEST(Dxf, TextosNoRompenElFichero) {
    BaseDatos bd;
    const double o[3] = {0, 0, 0};
    crea(bd, acutBuildList(RTDXF0, "TEXT", 10, o, 40, 1.0, 1, "uno\n  0\nEOF", 0));
    BaseDatos otra;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(textoDxf(bd), otra, error)) << error;
    EXPECT_EQ(otra.cuentaVivas(), 1u);
    EXPECT_EQ(otra.entidades()[0].texto(1), "uno   0 EOF");
}

TEST(Dxf, LecturaAceptaCrlfBomYUltimaLineaSinFin) {
    std::string t =
        "\xEF\xBB\xBF  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\nEJE\r\n 10\r\n1.5\r\n 20\r\n"
        "2\r\n 11\r\n3\r\n 21\r\n4\r\n  0\r\nTEXT\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n1\r\n  1\r\nT\xfanel\r\n"
        "  0\r\nENDSEC\r\n  0\r\nEOF";
    BaseDatos bd;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(t, bd, error)) << error;
    ASSERT_EQ(bd.cuentaVivas(), 2u);
    EXPECT_EQ(bd.entidades()[0].capa, "EJE");
    EXPECT_EQ(bd.entidades()[0].punto(11).y, 4);
    EXPECT_EQ(bd.entidades()[1].texto(1), "Túnel");  // Windows-1252 byte taken as such
}

// Malformed files give a clear message, never a crash or a half-filled drawing.
TEST(Dxf, FicherosMalFormadosDanUnErrorClaro) {
    const std::string bueno =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n3\n 70\n1\n 10\n0\n 20\n0\n 42\n1\n 10\n1\n 20\n0\n"
        "  0\nENDSEC\n  0\nEOF\n";
    BaseDatos bd;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(bueno, bd, error)) << error;
    ASSERT_EQ(bd.cuentaVivas(), 4u);  // header, two vertices, end
    struct Caso {
        const char* nombre;
        std::string texto;
        const char* mensaje;
    };
    Caso casos[] = {
        {"vacío", "", "vacío"},
        {"truncado en un par", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10", "truncado"},
        {"truncado en una sección", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1\n 11\n1\n", "truncado"},
        {"código no numérico", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\nxx\n1\n",
         "Código de grupo no válido en la línea 7"},
        {"código fuera de rango", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n99999\n1\n", "Código de grupo no válido"},
        {"valor no numérico", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n 11\n1\n  0\nENDSEC\n",
         "Valor no válido en la línea 8"},
        {"valor infinito", "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 10\ninf\n 40\n1\n  0\nENDSEC\n",
         "Valor no válido"},
        {"falta un grupo", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1\n  0\nENDSEC\n",
         "Falta el grupo 11 de LINE"},
        {"bloque sin definir", "  0\nSECTION\n  2\nENTITIES\n  0\nINSERT\n  2\nX\n 10\n0\n  0\nENDSEC\n",
         "bloque \"X\""},
        {"binario", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), "binario"},
        {"sin sección", "  0\nLINE\n", "sección"},
    };
    for (const auto& c : casos) {
        BaseDatos m;
        std::string e;
        EXPECT_FALSE(leeDxfTexto(c.texto, m, e)) << c.nombre;
        EXPECT_NE(e.find(c.mensaje), std::string::npos) << c.nombre << ": " << e;
        EXPECT_EQ(m.cuentaVivas(), 0u) << c.nombre;
    }
    // An absurd vertex count is no reason to reserve memory: it is only a number.
    std::string absurdo = bueno;
    absurdo.replace(absurdo.find(" 90\n3\n"), 6, " 90\n2147483647\n");
    EXPECT_TRUE(leeDxfTexto(absurdo, bd, error)) << error;
}

// The reader under mutated and truncated inputs: every answer is a load or a
// message (the sanitizer build checks that nothing reads or writes astray).
TEST(Dxf, LectorResisteEntradasMutadas) {
    BaseDatos bd;
    dibujoCompleto(bd, true);
    const std::string base = textoDxf(bd);
    std::mt19937 azar(26);
    const std::string alfabeto = "0123456789-.eE \n\r\tABCXYZ{}\\U+";
    size_t cargas = 0, errores = 0;
    for (int i = 0; i < 400; ++i) {
        std::string t = pruebas::muta(base, azar, alfabeto, 8);
        BaseDatos m;
        std::string error;
        if (leeDxfTexto(t, m, error))
            ++cargas;
        else {
            ++errores;
            EXPECT_FALSE(error.empty());
        }
    }
    for (size_t corte = 0; corte < base.size(); corte += 37) {
        BaseDatos m;
        std::string error;
        leeDxfTexto(std::string_view(base).substr(0, corte), m, error);
    }
    EXPECT_GT(errores, 0u);
    EXPECT_GT(cargas + errores, 0u);
}

TEST(Dxf, GuardadoFallidoDejaElFicheroAnterior) {
    pruebas::CarpetaTemporal dir;
    std::string ruta = dir / "dibujo.dxf";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "bueno"));
    BaseDatos bd;
    dibujoCompleto(bd, false);
    std::string error;
    {
        pruebas::LimiteTamanoFichero limite(100);
        EXPECT_FALSE(guardaDxf(bd, ruta, error));
    }
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(pruebas::leeTexto(ruta), "bueno");
}

// 100 MB of points: a correct load, streamed without copies of the text.
TEST(Dxf, CienMegasDePuntos) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "demasiado lento con el sanitizador";
#endif
    std::string t = "  0\nSECTION\n  2\nENTITIES\n";
    const std::string fin = "  0\nENDSEC\n  0\nEOF\n";
    size_t n = 0;
    char buf[128];
    while (t.size() < 100u * 1024 * 1024) {
        int k = std::snprintf(buf, sizeof buf,
                              "  0\nPOINT\n  8\nPUNTOS3D_MEDIDOS\n 10\n%zu.125\n 20\n%zu.5\n 30\n%zu.25\n", n, n % 1000,
                              n % 97);
        t.append(buf, static_cast<size_t>(k));
        ++n;
    }
    t += fin;
    BaseDatos bd;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(t, bd, error)) << error;
    ASSERT_EQ(bd.cuentaVivas(), n);
    const Entidad& ultimo = bd.entidades().back();
    EXPECT_EQ(ultimo.punto(10).x, static_cast<double>(n - 1) + 0.125);
    EXPECT_EQ(ultimo.capa, "PUNTOS3D_MEDIDOS");
    Punto3 mn, mx;
    ASSERT_TRUE(bd.extension(mn, mx));
    EXPECT_EQ(mx.y, 999.5);
}

// Numbers are read and written with '.' under a locale that uses ','.
TEST(Dxf, NumerosSinDependerDelIdioma) {
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    if (!es.disponible())
        GTEST_SKIP() << "es_ES.UTF-8 no está instalado";
    BaseDatos bd;
    dibujoCompleto(bd, true);
    std::string t = textoDxf(bd);
    EXPECT_NE(t.find("\n204.5\n"), std::string::npos);
    EXPECT_EQ(t.find("204,5"), std::string::npos);
    BaseDatos otra;
    std::string error;
    ASSERT_TRUE(leeDxfTexto(t, otra, error)) << error;
    EXPECT_TRUE(bd.igualA(otra, &error)) << error;
}


// A file we wrote, loaded and saved with no edit, is saved byte for byte
// again: no handle is taken afresh at every save ($HANDSEED stays), tables
// and blocks keep their handles.
TEST(Dxf, GuardarSinCambiosDaElMismoFichero) {
    for (bool conMtext : {false, true}) {
        SCOPED_TRACE(conMtext ? "2000" : "12");
        BaseDatos bd;
        dibujoCompleto(bd, conMtext);
        const std::string primero = textoDxf(bd);
        std::string texto = primero, error;
        for (int vuelta = 0; vuelta < 3; ++vuelta) {
            texto = cargaYGuarda(texto, error);
            ASSERT_FALSE(texto.empty()) << error;
            EXPECT_TRUE(texto == primero) << "vuelta " << vuelta << ", " << diferencia(primero, texto);
        }
        EXPECT_EQ(valorDe(texto, "$HANDSEED", 5), valorDe(primero, "$HANDSEED", 5));
        // Every handle written is one of a kind and below $HANDSEED.
        uint64_t semilla = 0;
        ASSERT_TRUE(leeManejador(valorDe(primero, "$HANDSEED", 5), semilla));
        std::set<uint64_t> vistos;
        const size_t trasCabecera = primero.find("ENDSEC");
        for (size_t p = primero.find("\n  5\n", trasCabecera); p != std::string::npos;
             p = primero.find("\n  5\n", p + 1)) {
            const size_t v = p + 5;
            uint64_t h = 0;
            ASSERT_TRUE(leeManejador(primero.substr(v, primero.find('\n', v) - v), h));
            EXPECT_TRUE(vistos.insert(h).second) << manejadorHex(h);
            EXPECT_LT(h, semilla);
        }
        EXPECT_GT(vistos.size(), conMtext ? 20u : 10u);
    }
}

// A save goes to the file block by block, its header (which names the next
// free handle) before the body that takes the handles: the file is the
// drawing's whole text, and $HANDSEED is the handle after the last one
// written, in both releases.
TEST(Dxf, GuardarPorBloquesDaElTextoEntero) {
    for (bool conMtext : {false, true}) {
        SCOPED_TRACE(conMtext ? "2000" : "12");
        BaseDatos bd;
        dibujoCompleto(bd, conMtext);
        for (int i = 0; i < 3000; ++i) {
            Entidad e;
            e.tipo = "LINE";
            e.capa = "TUNEL_TEORICO";
            e.pon(Grupo::dePunto(10, {i * 1.0, 0, 0}));
            e.pon(Grupo::dePunto(11, {i * 1.0, 1, 0}));
            bd.anade(std::move(e));
        }
        pruebas::CarpetaTemporal tmp;
        const std::string ruta = tmp / "grande.dxf";
        std::string error, escrito;
        ASSERT_TRUE(guardaDxf(bd, ruta, error)) << error;
        ASSERT_TRUE(plataforma::leeFichero(ruta, escrito));
        const std::string texto = textoDxf(bd);
        EXPECT_GT(texto.size(), size_t{200000});
        EXPECT_TRUE(escrito == texto) << diferencia(texto, escrito);
        uint64_t semilla = 0, mayor = 0;
        ASSERT_TRUE(leeManejador(valorDe(texto, "$HANDSEED", 5), semilla));
        const size_t trasCabecera = texto.find("ENDSEC");
        for (size_t p = texto.find("\n  5\n", trasCabecera); p != std::string::npos; p = texto.find("\n  5\n", p + 1)) {
            const size_t v = p + 5;
            uint64_t h = 0;
            ASSERT_TRUE(leeManejador(texto.substr(v, texto.find('\n', v) - v), h));
            mayor = std::max(mayor, h);
        }
        EXPECT_EQ(semilla, mayor + 1);
    }
}

// What another program wrote may change on its first load and save (we
// keep what the drawing holds); from then on open–save is a fixed point.
// Names keep every character, a tab included; a table record without flags
// gains none.
TEST(Dxf, NombresYRegistrosTalComoVinieron) {
    const std::string texto = nombresConTabulador();
    std::string error;
    BaseDatos bd;
    ASSERT_TRUE(leeDxfTexto(texto, bd, error)) << error;
    ASSERT_NE(bd.busca("LAYER", "CAPA\tCON TAB"), nullptr);
    EXPECT_EQ(bd.busca("LAYER", "SIN BANDERAS")->grupo(70), nullptr);
    ASSERT_NE(bd.bloque("BLOQUE\tUNO"), nullptr);
    const std::string primero = textoDxf(bd);
    EXPECT_TRUE(contiene(primero, "\nCAPA\tCON TAB\n")) << primero;
    EXPECT_TRUE(contiene(primero, "  2\nSIN BANDERAS\n  0\n")) << primero;
    EXPECT_TRUE(contiene(primero, "  2\nBLOQUE\tUNO\n")) << primero;
    const std::string segundo = cargaYGuarda(primero, error);
    EXPECT_TRUE(segundo == primero) << error << diferencia(primero, segundo);

    // A carriage return inside a name cannot be written back: refused.
    BaseDatos otra;
    std::string conRetorno = texto;
    conRetorno.replace(conRetorno.find("CAPA\tCON TAB\n 62"), 12, "CAPA\rCON TAB");
    EXPECT_FALSE(leeDxfTexto(conRetorno, otra, error));
    EXPECT_TRUE(contiene(error, "retorno de carro")) << error;
}

// Mutated drawings, as a damaged copy, a hand edit or another program might
// leave them: each loads and saves to a file that loads and saves to the
// same bytes, or is refused with a message.
TEST(Dxf, FicherosMutadosSonPuntosFijos) {
    std::vector<std::string> bases;
    for (bool conMtext : {false, true}) {
        BaseDatos bd;
        dibujoCompleto(bd, conMtext);
        bases.push_back(textoDxf(bd));
    }
    bases.push_back(pruebas::leeTexto(std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf"));
    // A bounded run with a fixed seed, also in the sanitizer build;
    // QUORVEL_CASOS_MUTADOS runs more.
    const char* casos = std::getenv("QUORVEL_CASOS_MUTADOS");
    const int porBase = casos != nullptr && std::atoi(casos) > 0 ? std::atoi(casos) : 300;
    std::mt19937 azar(20261217);
    const std::string alfabeto = "0123456789-.eE \n\r\tABCXYZ{}\\U+\xD1\xC3";
    int guardados = 0, rechazados = 0;
    for (const std::string& base : bases) {
        ASSERT_FALSE(base.empty());
        for (int i = 0; i < porBase; ++i) {
            const std::string mutado = i == 0 ? base : pruebas::muta(base, azar, alfabeto, 2);
            std::string error;
            const std::string primero = cargaYGuarda(mutado, error);
            if (primero.empty()) {
                EXPECT_FALSE(error.empty());
                ++rechazados;
                continue;
            }
            ++guardados;
            const std::string segundo = cargaYGuarda(primero, error);
            ASSERT_FALSE(segundo.empty()) << "what was saved loads again: " << error << "\n" << mutado;
            ASSERT_TRUE(segundo == primero) << diferencia(primero, segundo) << "\nmutated text:\n" << mutado;
        }
    }
    EXPECT_GT(guardados, porBase / 3) << "many mutations still load and save";
    EXPECT_GT(rechazados, 0);
}
