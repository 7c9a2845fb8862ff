// Message catalogues: the parser's rules as tables of lines, the same files
// with CRLF, without a final line end, in windows-1252 and with a byte-order
// mark; the cache and what it refuses; the lookups as the plug-in makes them.
#include "ayuda_galerix.h"
#include "host/tests/mutaciones.h"
#include "tunnel/base/error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <utime.h>

using namespace galerix;

namespace {

struct Resultado {
    bool bien = false;
    std::string error;
    TablasCatalogo tablas;
};

Resultado parsea(const std::string& contenido, int numero = 7) {
    pruebas::CarpetaTemporal dir;
    std::string ruta = dir.escribe("PRUEBA.MSG", contenido);
    Resultado r;
    FILE* f = std::fopen(ruta.c_str(), "rb");
    r.bien = parseaCatalogo(f, numero, r.tablas, r.error);
    std::fclose(f);
    return r;
}

std::string texto(const TablasCatalogo& t, int g, int n) {
    int slot = t.grupos[static_cast<size_t>(g)].primero + n - 1;
    return t.ocupado[static_cast<size_t>(slot)] ? t.textos[static_cast<size_t>(slot)] : "<vacío>";
}

std::string conCrlf(const std::string& t) {
    std::string r;
    for (char c : t)
        r += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return r;
}

std::string sinFinalDeLinea(std::string t) {
    while (!t.empty() && t.back() == '\n')
        t.pop_back();
    return t;
}

}  // namespace

// Each fixture gives the same tables as written, with CRLF line ends and
// without its last line end.
TEST(ParserCatalogo, CadaFormaDelFicheroDaLasMismasTablas) {
    struct Caso {
        const char* nombre;
        std::string contenido;
        int g, n;
        std::string esperado;
    };
    const std::string largo179(179, 'a');
    const std::vector<Caso> casos = {
        {"comillas escapadas", "5,1,\"Pulse \\\"Aceptar\\\" para seguir\"\n", 5, 1, "Pulse \"Aceptar\" para seguir"},
        {"escapes", "1,1,\"a\\\\b\\nc\\td\\be\"\n", 1, 1, "a\\b\nc\td\be"},
        {"barra final", "1,1,\"fin\\\"\n", 1, 1, "fin\\"},
        {"179 caracteres", "2,1,\"" + largo179 + "\"\n", 2, 1, largo179},
        {"179 con tildes", "2,1,\"" + std::string(178, 'a') + "ñ\"\n", 2, 1, std::string(178, 'a') + "ñ"},
        {"texto tras la última comilla", "3,2,\"uno, \"dos\"\"   \n", 3, 2, "uno, \"dos\""},
        {"líneas cortas saltadas", "\n1\n\n4,1,\"x\"\n", 4, 1, "x"},
        {"marca de orden",
         "\xEF\xBB\xBF"
         "6,1,\"Túnel\"\n",
         6, 1, "Túnel"},
        {"windows-1252",
         "6,1,\"T\xFA"
         "nel de \xAB"
         "Bracons\xBB"
         "\"\n",
         6, 1, "Túnel de «Bracons»"},
    };
    for (const auto& c : casos) {
        for (const auto& forma : {c.contenido, conCrlf(c.contenido), sinFinalDeLinea(c.contenido)}) {
            Resultado r = parsea(forma);
            ASSERT_TRUE(r.bien) << c.nombre << ": " << r.error;
            EXPECT_EQ(texto(r.tablas, c.g, c.n), c.esperado) << c.nombre;
        }
    }
}

TEST(ParserCatalogo, LosGruposOcupanPosicionesSeguidas) {
    const std::string fichero = "3,1,\"a\"\n3,2,\"b\"\n4,1,\"c\"\n9,3,\"d\"\n";
    for (const auto& forma : {fichero, conCrlf(fichero), sinFinalDeLinea(fichero)}) {
        Resultado r = parsea(forma);
        ASSERT_TRUE(r.bien) << r.error;
        EXPECT_EQ(r.tablas.grupos[3], (GrupoCatalogo{0, 2}));
        EXPECT_EQ(r.tablas.grupos[4], (GrupoCatalogo{2, 1}));
        // A gap in the numbers leaves empty slots; the next group starts after the highest.
        EXPECT_EQ(r.tablas.grupos[9], (GrupoCatalogo{3, 3}));
        EXPECT_EQ(r.tablas.textos[0], "a");
        EXPECT_EQ(r.tablas.textos[1], "b");
        EXPECT_EQ(r.tablas.textos[2], "c");
        EXPECT_FALSE(r.tablas.ocupado[3]);
        EXPECT_EQ(r.tablas.textos[5], "d");
        EXPECT_EQ(parsea(forma).tablas, r.tablas);
    }
}

// A group whose numbers come out of order (a catalogue edited by hand)
// keeps every text, and the next group starts after its highest number.
TEST(ParserCatalogo, NumerosDesordenadosDentroDelGrupo) {
    Resultado r = parsea("6,1,\"a\"\n6,20,\"v\"\n6,4,\"d\"\n7,1,\"x\"\n");
    ASSERT_TRUE(r.bien) << r.error;
    EXPECT_EQ(r.tablas.grupos[6], (GrupoCatalogo{0, 20}));
    EXPECT_EQ(texto(r.tablas, 6, 20), "v");
    EXPECT_EQ(texto(r.tablas, 6, 4), "d");
    EXPECT_EQ(r.tablas.grupos[7], (GrupoCatalogo{20, 1}));
    EXPECT_EQ(texto(r.tablas, 7, 1), "x");
}

// Errors stop the load and name the line (counted with the skipped ones).
TEST(ParserCatalogo, LosErroresNombranLaLinea) {
    struct Caso {
        std::string contenido, error;
    };
    const std::vector<Caso> casos = {
        {"1,1,\"bien\"\n\n1,2,\"mal \\x aquí\"\n", "Unknown escape code \\x at line 3"},
        {"1,1,\"a\\ñ\"\n", "Unknown escape code \\ñ at line 1"},
        {"2,1,\"" + std::string(180, 'a') + "\"\n", "Message (7,2,1) too long"},
        {"2,1,\"" + std::string(179, 'a') + "ñ\"\n", "Message (7,2,1) too long"},
        {"200,1,\"x\"\n", "Invalid group code at line 1"},
        {"-1,1,\"x\"\n", "Invalid group code at line 1"},
        // A number below 1 would write before the group's first slot.
        {"1,1,\"a\"\n1,0,\"x\"\n", "Wrong format at line 2"},
        {"1,-5,\"x\"\n", "Wrong format at line 1"},
        {"1,1,\"sin cierre\n", "Wrong format at line 1"},
        {"1;1;\"x\"\n", "Wrong format at line 1"},
        {"1,1,\n", "Wrong format at line 1"},
        {"0,3001,\"x\"\n", "Too many messages in messages file"},
        // A NUL would be cut from the text in the binary copy.
        {std::string("1,1,\"bien\"\n1,2,\"antes") + '\0' + "después\"\n", "NUL character in the text at line 2"},
    };
    for (const auto& c : casos)
        for (const auto& forma : {c.contenido, conCrlf(c.contenido), sinFinalDeLinea(c.contenido)}) {
            Resultado r = parsea(forma);
            EXPECT_FALSE(r.bien) << c.error;
            EXPECT_EQ(r.error, c.error);
        }
}

TEST(ParserCatalogo, TresMilMensajesCabenYUnoMasNo) {
    std::string t;
    for (int i = 1; i <= 3000; ++i)
        t += "10," + std::to_string(i) + ",\"m\"\n";
    EXPECT_TRUE(parsea(t).bien);
    Resultado r = parsea(t + "11,1,\"m\"\n");
    EXPECT_FALSE(r.bien);
    EXPECT_EQ(r.error, "Too many messages in messages file");
}

namespace {

std::string bytesDe(const std::string& ruta) { return pruebas::leeTexto(ruta); }

void i16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void i32(std::string& s, int v) {
    for (int k = 0; k < 4; ++k)
        s += static_cast<char>((static_cast<unsigned>(v) >> (8 * k)) & 0xFF);
}

// A cache written by hand: one group and its texts.
std::string cache(int magia, int version, int grupo, int primero, int mayor,
                  const std::vector<std::pair<int, std::string>>& textos, int largoExtra = 0) {
    std::string d;
    i16(d, magia);
    i16(d, version);
    i16(d, 1);
    i16(d, grupo);
    i32(d, primero);
    i32(d, mayor);
    i16(d, static_cast<int>(textos.size()));
    for (const auto& t : textos) {
        i16(d, t.first);
        i16(d, static_cast<int>(t.second.size()) + 1 + largoExtra);
        d += t.second;
        d += '\0';
    }
    return d;
}

}  // namespace

TEST(CacheCatalogo, SeEscribeConElFormatoFijoYSeLeeIgual) {
    Resultado r = parsea("3,1,\"a\"\n3,2,\"Túnel\"\n4,1,\"c\"\n");
    ASSERT_TRUE(r.bien);
    pruebas::CarpetaTemporal dir;
    ASSERT_TRUE(escribeCache(dir / "P.MSB", r.tablas));
    std::string esperado;
    i16(esperado, 7354);
    i16(esperado, 1);
    i16(esperado, 2);
    i16(esperado, 3), i32(esperado, 0), i32(esperado, 2);
    i16(esperado, 4), i32(esperado, 2), i32(esperado, 1);
    i16(esperado, 3);
    i16(esperado, 0), i16(esperado, 2), esperado += std::string("a", 2);
    i16(esperado, 1), i16(esperado, 7), esperado += std::string("Túnel", 7);
    i16(esperado, 2), i16(esperado, 2), esperado += std::string("c", 2);
    EXPECT_EQ(bytesDe(dir / "P.MSB"), esperado);
    TablasCatalogo leidas;
    ASSERT_TRUE(leeCache(dir / "P.MSB", leidas));
    EXPECT_EQ(leidas, r.tablas);
}

// Anything out of range rejects the whole cache.
TEST(CacheCatalogo, RechazaLoQueSeSaleDeRango) {
    pruebas::CarpetaTemporal dir;
    const std::string bueno = cache(7354, 1, 3, 0, 2, {{0, "a"}, {1, "b"}});
    struct Caso {
        const char* nombre;
        std::string datos;
        bool vale;
    };
    std::string conVersion0 = cache(7354, 0, 3, 0, 2, {{0, "a"}});
    const std::vector<Caso> casos = {
        {"bueno", bueno, true},
        {"versión 0", conVersion0, true},
        {"magia errónea", cache(7355, 1, 3, 0, 2, {{0, "a"}}), false},
        {"versión 2", cache(7354, 2, 3, 0, 2, {{0, "a"}}), false},
        {"posición 3000", cache(7354, 1, 3, 0, 2, {{3000, "a"}}), false},
        {"posición negativa", cache(7354, 1, 3, 0, 2, {{-1, "a"}}), false},
        {"grupo 200", cache(7354, 1, 200, 0, 2, {{0, "a"}}), false},
        {"grupo que se sale", cache(7354, 1, 3, 2999, 2, {{0, "a"}}), false},
        {"primera posición 3000", cache(7354, 1, 3, 3000, 1, {{0, "a"}}), false},
        {"texto de 180", cache(7354, 1, 3, 0, 2, {{0, std::string(180, 'x')}}), false},
        {"texto de 179", cache(7354, 1, 3, 0, 2, {{0, std::string(179, 'x')}}), true},
        {"largo de más", cache(7354, 1, 3, 0, 2, {{0, "a"}}, 1), false},
        {"cortado", bueno.substr(0, bueno.size() - 1), false},
        {"cortado en la cabecera", bueno.substr(0, 3), false},
        {"vacío", "", false},
        {"bytes de más", bueno + "x", false},
    };
    for (const auto& c : casos) {
        pruebas::escribeTexto(dir / "C.MSB", c.datos);
        TablasCatalogo t;
        EXPECT_EQ(leeCache(dir / "C.MSB", t), c.vale) << c.nombre;
        if (!c.vale) {
            EXPECT_EQ(t, TablasCatalogo()) << c.nombre;
        }
    }
}

// Mutated copies of a real cache are refused or read into tables that keep
// every limit, never read or written out of bounds (the sanitizer build
// checks the latter).
TEST(CacheCatalogo, CopiasMutadasNuncaSeSalenDeLasTablas) {
    pruebas::CarpetaTemporal dir;
    std::string fuente;
    for (int g = 0; g < 6; ++g)
        for (int n = 1; n <= 8; ++n)
            fuente += std::to_string(g * 7) + "," + std::to_string(n) + ",\"Mensaje " + std::to_string(g) + "." +
                      std::to_string(n) + " del túnel\"\n";
    Resultado r = parsea(fuente);
    ASSERT_TRUE(r.bien);
    ASSERT_TRUE(escribeCache(dir / "B.MSB", r.tablas));
    const std::string base = bytesDe(dir / "B.MSB");
    std::mt19937 azar(20261217);
    const std::string alfabeto(
        "\x00\x01\x7F\x80\xFF\xB4\x1C\x0B\xB8"
        "ab",
        11);
    int aceptadas = 0;
    for (int i = 0; i < 3000; ++i) {
        pruebas::escribeTexto(dir / "M.MSB", pruebas::muta(base, azar, alfabeto, 4));
        TablasCatalogo t;
        if (!leeCache(dir / "M.MSB", t))
            continue;
        ++aceptadas;
        for (int s = 0; s < MAX_MENSAJES; ++s)
            if (t.ocupado[static_cast<size_t>(s)]) {
                ASSERT_LT(t.textos[static_cast<size_t>(s)].size(), 4u * MAX_CARACTERES_MENSAJE);
            }
        for (const auto& g : t.grupos)
            if (g.primero >= 0) {
                ASSERT_LE(g.primero + g.mayor, MAX_MENSAJES);
            }
    }
    // Some mutations only change a text's bytes: those caches are still good.
    EXPECT_GT(aceptadas, 0);
}

TEST(FormatosCatalogo, LasConversionesSeComparanConLasDelLlamador) {
    struct Caso {
        const char* texto;
        const char* esperadas;
        bool vale;
    };
    const std::vector<Caso> casos = {
        {"No se puede abrir el fichero %s", "s", true},
        {"Sin nada", "", true},
        {"100%% hecho", "", true},
        {"%d.%d.%02d de %s frente a %d.%d.%02d", "dddsddd", true},
        {"%-10s%5.2f", "sf", true},
        {"Fichero %d", "s", false},
        {"Fichero %s y %s", "s", false},
        {"Fichero", "s", false},
        {"Escribe %n", "", false},
        {"Ancho %*s", "s", false},
        {"Largo %ls", "s", false},
        {"Cortado %", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(conversionesValidas(c.texto, c.esperadas), c.vale) << c.texto;
}

TEST(LugaresCatalogo, CincoLugaresDesdeLaCarpetaDelModulo) {
    auto l = lugaresCatalogo("/opt/kvr5/arx", "BASICO.MSG", "");
    // Without the ".." steps.
    std::vector<std::string> esperado = {"/opt/kvr5/arx/support/BASICO.MSG", "/opt/kvr5/arx/BASICO.MSG"};
    EXPECT_EQ(l[0], esperado[0]);
    EXPECT_EQ(l[1], esperado[1]);
    EXPECT_EQ(l[2], "/opt/support/BASICO.MSG");
    EXPECT_EQ(l[3], "/opt/kvr5/support/BASICO.MSG");
    EXPECT_EQ(l[4], "/support/BASICO.MSG");
    // Only the fourth and fifth places carry the language's suffix.
    l = lugaresCatalogo("C:\\kvr5\\arx\\", "KVR.MSG", ".en");
    EXPECT_EQ(l[0], "C:/kvr5/arx/support/KVR.MSG");
    EXPECT_EQ(l[2], "C:/support/KVR.MSG");
    EXPECT_EQ(l[3], "C:/kvr5/support.en/KVR.MSG");
    EXPECT_EQ(l[4], "support.en/KVR.MSG");
    // A name with its own folder stands for itself in the first place.
    EXPECT_EQ(lugaresCatalogo("/a/b", "/otro/X.MSG", "")[0], "/otro/X.MSG");
}

// --- lookups in an installation of the plug-in

TEST(BuscaMensaje, LaRotacionTieneQuinceBuffers) {
    pruebas_galerix::Instalacion inst;
    const char* primero = getMensaje(CAT_TUNEL, 1, 4);
    std::string copia = primero;
    for (int i = 0; i < 14; ++i)
        getMensaje(CAT_BASICO, 0, 2);
    EXPECT_EQ(std::string(primero), copia);  // fifteen calls: still there
    getMensaje(CAT_BASICO, 0, 2);            // the sixteenth
    EXPECT_EQ(std::string(primero), getMensaje(CAT_BASICO, 0, 2));
    EXPECT_NE(std::string(primero), copia);
}

TEST(BuscaMensaje, UnNumeroPasadoElMayorRecargaUnaVezYTerminaLaOrden) {
    pruebas_galerix::Instalacion inst;
    getMensaje(CAT_TUNEL, 1, 1);  // writes the cache
    descargaCatalogos();
    getMensaje(CAT_TUNEL, 1, 1);
    bool cache = false;
    origenCatalogo(CAT_TUNEL, &cache);
    EXPECT_TRUE(cache);
    EXPECT_THROW(getMensaje(CAT_TUNEL, 1, 900), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("ALERTA: ERROR: Message (28,1,900) not found\n") != std::string::npos)
        << inst.interfaz.texto();
    // Reloaded from the text, once.
    EXPECT_EQ(origenCatalogo(CAT_TUNEL, &cache), inst.soporte + "/TUNEL.MSG");
    EXPECT_FALSE(cache);
    // A number inside the group without a text, and a group that is absent.
    EXPECT_THROW(getMensaje(CAT_TUNEL, 1, 13), errorLeve);
    EXPECT_THROW(getMensaje(CAT_TUNEL, 150, 1), errorLeve);
    EXPECT_THROW(getMensaje(CAT_TUNEL, 1, 0), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("Invalid message index (28,1,13)") != std::string::npos);
    EXPECT_TRUE(inst.interfaz.texto().find("Invalid message index (28,150,1)") != std::string::npos);
}

TEST(BuscaMensaje, UnaCacheAnteriorAlTextoSeDescartaYSeReescribe) {
    pruebas_galerix::Instalacion inst;
    getMensaje(CAT_TUNEL, 1, 4);
    const std::string msb = inst.soporte + "/TUNEL.MSB";
    ASSERT_TRUE(pruebas::leeTexto(msb).size() > 10);
    // The text edited after the cache was written.
    pruebas::escribeTexto(inst.soporte + "/TUNEL.MSG", "1,4,\"Proyecto nuevo\"\n");
    struct utimbuf t {
        2000000000, 2000000000
    };
    utime((inst.soporte + "/TUNEL.MSG").c_str(), &t);
    descargaCatalogos();
    EXPECT_STREQ(getMensaje(CAT_TUNEL, 1, 4), "Proyecto nuevo");
    bool cache = true;
    origenCatalogo(CAT_TUNEL, &cache);
    EXPECT_FALSE(cache);
    TablasCatalogo t2;
    ASSERT_TRUE(leeCache(msb, t2));
    EXPECT_EQ(t2.textos[3], "Proyecto nuevo");
}

// A damaged cache is never trusted: the text is parsed again.
TEST(BuscaMensaje, UnaCacheDanadaSeLeeDelTexto) {
    pruebas_galerix::Instalacion inst;
    const std::string msb = inst.soporte + "/KVR.MSB";
    pruebas::escribeTexto(msb, cache(7354, 1, 2, 0, 15, {{14, std::string(200, 'x')}}));
    EXPECT_STREQ(getMensaje(CAT_KVR, 2, 15), "Se ha producido un error en la orden.");
    bool cache = true;
    origenCatalogo(CAT_KVR, &cache);
    EXPECT_FALSE(cache);
}

TEST(BuscaMensaje, ElIdiomaUnoBuscaElCuartoLugarConSufijo) {
    pruebas_galerix::Instalacion inst;
    std::filesystem::create_directories(inst.instalacion + "/support.en");
    pruebas::escribeTexto(inst.instalacion + "/support.en/DIR.MSG", "4,1,\"data\"\n");
    // The Spanish catalogue in the fourth place is not the English one.
    std::filesystem::remove(inst.soporte + "/DIR.MSG");
    EnteroConf idioma("General", "Idioma", 0, 0, 0);
    idioma.setValor(1);
    EXPECT_TRUE(cambioIdioma());
    descargaCatalogos();
    EXPECT_STREQ(getMensaje(CAT_DIR, 4, 1), "data");
    EXPECT_EQ(origenCatalogo(CAT_DIR), inst.instalacion + "/support.en/DIR.MSG");
    std::string ruta = "support/";
    anadeSufijoIdioma(ruta);
    EXPECT_EQ(ruta, "support.en/");
    ruta = "support";
    anadeSufijoIdioma(ruta);
    EXPECT_EQ(ruta, "support.en");
}

// A catalogue that is nowhere resets the language to Spanish and names the
// fourth place.
TEST(BuscaMensaje, UnCatalogoQueNoEstaVuelveAlEspanol) {
    pruebas_galerix::Instalacion inst;
    EnteroConf("General", "Idioma", 0, 0, 0).setValor(2);
    cambioIdioma();
    EXPECT_THROW(getMensaje(CAT_CAPAS, 4, 1), errorLeve);
    EXPECT_EQ(idiomaActual(), 0);
    EXPECT_TRUE(inst.interfaz.texto().find("ALERTA: ERROR: File " + inst.instalacion +
                                           "/support.de/CAPAS.MSG not found") != std::string::npos)
        << inst.interfaz.texto();
}

// A pattern whose conversions differ from those its callers pass never reaches printf.
TEST(BuscaMensaje, UnPatronConOtrasConversionesNoSeUsa) {
    pruebas_galerix::Instalacion inst;
    EXPECT_EQ(formateaMensaje(CAT_BASICO, 0, 4, "/x/y.txt"), "No se puede abrir el fichero /x/y.txt");
    descargaCatalogos();
    std::string t = pruebas::leeTexto(inst.soporte + "/BASICO.MSG");
    t.replace(t.find("el fichero %s\""), 15, "el fichero %d%n\"");
    pruebas::escribeTexto(inst.soporte + "/BASICO.MSG", t);
    EXPECT_THROW(formateaMensaje(CAT_BASICO, 0, 4, "/x/y.txt"), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("ERROR: Message (0,0,4) not found") != std::string::npos)
        << inst.interfaz.texto();
}

// A path longer than any buffer fills a pattern whole, cut on a character.
TEST(BuscaMensaje, UnaRutaLargaNoDesbordaElMensaje) {
    pruebas_galerix::Instalacion inst;
    std::string ruta = "/" + std::string(1500, 'n') + "ñ.txt";
    std::string m = formateaMensaje(CAT_BASICO, 0, 4, ruta.c_str());
    EXPECT_LT(m.size(), static_cast<size_t>(TAM_MENSAJE));
    EXPECT_EQ(m.compare(0, 30, "No se puede abrir el fichero /"), 0);
}

// Every message the toolkit names is in the project's catalogues, and those
// used as patterns take what their callers pass.
TEST(CatalogosDelProyecto, TienenCadaMensajeQueNombraElModulo) {
    pruebas_galerix::Instalacion inst;
    const int mensajes[][3] = {
        {0, 0, 2},    {0, 0, 3},    {0, 0, 4},    {0, 0, 10},  {0, 0, 11},  {0, 0, 35},  {0, 0, 42},  {0, 0, 43},
        {0, 0, 45},   {0, 0, 47},   {0, 0, 48},   {0, 0, 82},  {0, 0, 83},  {0, 0, 84},  {0, 0, 85},  {0, 0, 86},
        {0, 0, 87},   {0, 0, 88},   {0, 0, 89},   {0, 0, 95},  {0, 0, 98},  {0, 0, 99},  {0, 0, 117}, {0, 0, 118},
        {0, 0, 121},  {0, 0, 123},  {0, 5, 2},    {0, 5, 3},   {0, 101, 7}, {0, 101, 8}, {0, 102, 1}, {0, 102, 11},
        {0, 102, 22}, {0, 102, 23}, {0, 110, 1},  {0, 115, 6}, {0, 115, 7}, {0, 117, 1}, {0, 117, 2}, {0, 117, 3},
        {1, 2, 15},   {1, 105, 10}, {1, 105, 14}, {1, 177, 1}, {25, 4, 1},  {26, 2, 1},  {26, 4, 1},  {26, 4, 3},
        {26, 4, 7},   {26, 5, 1},   {28, 1, 1},   {28, 1, 3},  {28, 1, 4},  {28, 1, 5},  {28, 1, 6},  {28, 1, 9},
        {28, 1, 10},  {28, 1, 11},  {28, 1, 12},  {28, 3, 1},  {28, 3, 2},
    };
    for (const auto& m : mensajes) {
        std::string t = getFormato(m[0], m[1], m[2]);
        EXPECT_FALSE(t.empty()) << m[0] << "," << m[1] << "," << m[2];
    }
    EXPECT_EQ(inst.interfaz.texto().find("ALERTA"), std::string::npos) << inst.interfaz.texto();
    EXPECT_EQ(formateaMensaje(1, 177, 1, 4, 0, 2, "GALERIX.ARX", 4, 1, 0),
              "Este módulo (versión 4.0.02 de GALERIX.ARX) es más antiguo que el que se instaló antes (versión "
              "4.1.00).");
}

// The catalogues the installation ships: every line's text is found under
// its own group and number. A group's numbers must come in increasing order
// and its lines together, or later lines of the group are lost; a file edited
// by hand (or by a merge) out of that order would lose them silently.
TEST(CatalogosInstalados, CadaLineaSeEncuentraConSuTexto) {
    for (const char* nombre : {"BASICO.MSG", "KVR.MSG", "CAPAS.MSG", "DIR.MSG", "TUNEL.MSG"}) {
        SCOPED_TRACE(nombre);
        const std::string ruta = std::string(QUORVEL_GALERIX_SOPORTE) + "/" + nombre;
        FILE* f = std::fopen(ruta.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        TablasCatalogo t;
        std::string error;
        const bool bien = parseaCatalogo(f, 0, t, error);
        std::fclose(f);
        ASSERT_TRUE(bien) << error;
        std::ifstream in(ruta);
        std::string l;
        int lineas = 0;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            int g = 0, n = 0, usados = 0;
            if (std::sscanf(l.c_str(), "%d,%d,\"%n", &g, &n, &usados) != 2 || usados == 0)
                continue;
            ++lineas;
            std::string esperado = l.substr(static_cast<size_t>(usados), l.rfind('"') - static_cast<size_t>(usados));
            if (esperado.find('\\') != std::string::npos)
                continue;  // escapes are the parser's own tables' business
            EXPECT_EQ(texto(t, g, n), esperado) << "(" << g << "," << n << ")";
        }
        EXPECT_GT(lineas, 0);
    }
}
