// The real library through the brelix command: the exported names, the
// golden files of the cross-section exports, and what every export promises
// on failure (no output, an older file untouched, answer 0).

#include "ayuda_brelix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

const char* const EXPORTADAS[] = {
    "Brelix_Eje_Importa_ClipPlt",
    "Brelix_Eje_Exporta_ClipPlt",
    "Brelix_Eje_Importa_Inroads",
    "Brelix_Eje_Importa_Ispol",
    "Brelix_Eje_Importa_Plroad",
    "Brelix_Eje_Importa_Mxroad",
    "Brelix_Eje_Importa_Dragados",
    "Brelix_Rasante_Importa_Inroads",
    "Brelix_Rasante_Importa_Clip",
    "Brelix_Rasante_Importa_ClipTanSimple",
    "Brelix_Rasante_Exporta_Clip",
    "Brelix_Rasante_Importa_Mxroad",
    "Brelix_Rasante_Importa_Ispol",
    "Brelix_Rasante_Importa_DragadosMDW",
    "Brelix_Rasante_Exporta_Ispol",
    "Brelix_Transver_Importa_InRoadsTXT",
    "Brelix_inroads2gts",
    "Brelix_Transver_Importa_Cliptrv",
    "Brelix_Transver_Exporta_Cliptrv",
    "Brelix_Transver_Importa_Ispol",
    "Brelix_Transver_Importa_Mxroad",
    "Brelix_Transver_ClipSeccionPlat",
    "Brelix_Transver_ClipSeccionSubras",
    "Brelix_Transver_Importa_DRAGADOSMDW",
    "Brelix_TransverInterpolaCota",
    "Brelix_Traxke2Topsurv",
    "Brelix_Transver_Libreta2ClipTer",
    "Brelix_Puntos_Importa_Topsurv",
    "Brelix_Puntos_Exporta_Dxf",
};

bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

std::string reemplaza(std::string texto, const std::string& marca, const std::string& valor) {
    const size_t p = texto.find(marca);
    if (p != std::string::npos)
        texto.replace(p, marca.size(), valor);
    return texto;
}

}  // namespace

TEST(BrelixBiblioteca, ExportaExactamenteLasFuncionesDeConversion) {
    FILE* tubo = popen("nm -D --defined-only " QUORVEL_LIBBRELIX, "r");
    ASSERT_NE(tubo, nullptr);
    std::string listado;
    char bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof bloque, tubo)) > 0)
        listado.append(bloque, n);
    ASSERT_EQ(pclose(tubo), 0);
    std::set<std::string> definidos;
    std::istringstream lineas(listado);
    std::string linea;
    while (std::getline(lineas, linea)) {
        // "address type name"
        const size_t espacio = linea.rfind(' ');
        if (espacio != std::string::npos)
            definidos.insert(linea.substr(espacio + 1));
    }
    const std::set<std::string> esperados(std::begin(EXPORTADAS), std::end(EXPORTADAS));
    EXPECT_EQ(esperados.size(), 29u);
    EXPECT_EQ(definidos, esperados) << listado;
}

TEST(BrelixBiblioteca, ListaDeclaracionesYErroresDeUso) {
    const pruebas::Ejecucion lista = pruebas::ejecutaBrelix({"--lista"});
    ASSERT_EQ(lista.estado, 0) << lista.errores;
    std::istringstream lineas(lista.salida);
    std::vector<std::string> todas;
    for (std::string l; std::getline(lineas, l);)
        todas.push_back(l);
    ASSERT_EQ(todas.size(), 32u);
    EXPECT_EQ(todas.front(), "int Brelix_istram2gts(entrada, salida)\tConversion de Transversales de ispol a gts");
    EXPECT_EQ(todas.back(), "int Brelix_Puntos_Importa_Topsurv(entrada, salida)\tConversion de Puntos de Topsurv");
    EXPECT_NE(std::find(todas.begin(), todas.end(),
                        "int Brelix_Rasante_Exporta_Ispol(entrada, salida)\tConversion de Rasantes de XKE a  Ispol"),
              todas.end());
    EXPECT_NE(std::find(todas.begin(), todas.end(),
                        "int Brelix_Transver_Libreta2ClipTer(puntra, eje, salida)\tConversion de toma de puntos de "
                        "transversales de libreta a ClipTER"),
              todas.end());
    EXPECT_EQ(lista.salida.find("Brelix_Puntos_Exporta_Dxf"), std::string::npos);

    pruebas::CarpetaTemporal tmp;
    const std::string a = tmp / "a", b = tmp / "b";
    const struct {
        std::vector<std::string> argumentos;
        int estado;
    } casos[] = {
        {{}, 2},
        {{"Brelix_istram2gts", a, b}, 2},  // declared, never exported
        {{"Brelix_No_Existe", a, b}, 2},
        {{"dlopen", a, b}, 2},                     // only the library's conversions
        {{"Brelix_TransverInterpolaCota", a}, 2},  // one path short
        {{"Brelix_Transver_Libreta2ClipTer", a, b}, 2},
        {{"Brelix_Eje_Importa_Ispol", a, b}, 1},  // runs and answers 0
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.empty() ? "(nada)" : c.argumentos[0]);
        const pruebas::Ejecucion r = pruebas::ejecutaBrelix(c.argumentos);
        EXPECT_EQ(r.estado, c.estado) << r.errores;
        // Every failure says why on stderr, in Spanish; nothing on stdout.
        EXPECT_FALSE(r.errores.empty());
        EXPECT_EQ(r.salida, "");
    }
    EXPECT_FALSE(existe(b));
    const pruebas::Ejecucion ayuda = pruebas::ejecutaBrelix({"--help"});
    EXPECT_EQ(ayuda.estado, 0);
    EXPECT_EQ(ayuda.salida.rfind("Uso: brelix", 0), 0u) << ayuda.salida;
}

// The axis-point pass on the file as the editor writes it (tabs) and as the
// library writes it (columns), in the three line-end shapes, under the C and
// the Spanish locale: one golden output. A second pass changes nothing, and
// source and output may be one file.
TEST(BrelixBiblioteca, PuntoDeEjeEnCadaSeccion) {
    pruebas::CarpetaTemporal tmp;
    const std::string fuente = pruebas::leeTexto(pruebas::datos("secciones.tra"));
    const std::string esperado = pruebas::leeTexto(pruebas::datos("interpolada.tra"));
    ASSERT_FALSE(esperado.empty());
    for (const char* locale : {"C", "es_ES.UTF-8"}) {
        for (const auto& [nombre, texto] : pruebas::variantesFinDeLinea(fuente)) {
            SCOPED_TRACE(std::string(locale) + ", " + nombre);
            const std::string entrada = tmp / "entrada.tra", salida = tmp / "salida.tra";
            std::remove(salida.c_str());
            ASSERT_TRUE(pruebas::escribeTexto(entrada, texto));
            pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_TransverInterpolaCota", entrada, salida}, locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(salida), esperado);

            // In place: the source becomes the output; a second pass adds nothing.
            r = pruebas::ejecutaBrelix({"Brelix_TransverInterpolaCota", entrada, entrada}, locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(entrada), esperado);
            r = pruebas::ejecutaBrelix({"Brelix_TransverInterpolaCota", entrada, entrada}, locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(entrada), esperado);
        }
    }
}

TEST(BrelixBiblioteca, ExportacionesClipTrvYTopsurv) {
    pruebas::CarpetaTemporal tmp;
    const std::string fuente = pruebas::leeTexto(pruebas::datos("secciones.tra"));
    const std::string trv = pruebas::leeTexto(pruebas::datos("secciones.trv"));
    const std::string topsurv = pruebas::leeTexto(pruebas::datos("secciones_topsurv.txt"));
    ASSERT_FALSE(trv.empty());
    ASSERT_FALSE(topsurv.empty());
    for (const char* locale : {"C", "es_ES.UTF-8"}) {
        for (const auto& [nombre, texto] : pruebas::variantesFinDeLinea(fuente)) {
            SCOPED_TRACE(std::string(locale) + ", " + nombre);
            const std::string entrada = tmp / "entrada.tra";
            const std::string salidaTrv = tmp / "salida.trv", salidaTopsurv = tmp / "salida.txt";
            ASSERT_TRUE(pruebas::escribeTexto(entrada, texto));
            pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Transver_Exporta_Cliptrv", entrada, salidaTrv},
                                                          locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(salidaTrv), reemplaza(trv, "@SALIDA@", salidaTrv));
            r = pruebas::ejecutaBrelix({"Brelix_Traxke2Topsurv", entrada, salidaTopsurv}, locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            EXPECT_EQ(pruebas::leeTexto(salidaTopsurv), topsurv);
        }
    }

    // Stations that do not increase: a station whose points lie behind a
    // greater one is written without points.
    const std::string entrada = tmp / "desordenada.tra", salida = tmp / "desordenada.trv";
    ASSERT_TRUE(pruebas::escribeTexto(entrada, "200 -1 10 A\n100 1 11\n"));
    const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Transver_Exporta_Cliptrv", entrada, salida});
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_EQ(pruebas::leeTexto(salida), "*TRV\n" + salida +
                                             ",     200.000,     100.000, 0\n"
                                             "     200.000  ,1\n"
                                             "   -1.000,   10.000,A\n"
                                             "     100.000 E,0\n");
}

// Failures: a missing or empty source, a source of nothing but numbers that
// overflow, and an output that cannot be written whole all answer 0 and leave
// no output; an existing output file keeps its contents.
TEST(BrelixBiblioteca, FallosSinSalidaNiDanos) {
    pruebas::CarpetaTemporal tmp;
    const std::string vacia = tmp / "vacia.tra", sinPuntos = tmp / "sin_puntos.tra", infinita = tmp / "inf.tra";
    ASSERT_TRUE(pruebas::escribeTexto(vacia, ""));
    ASSERT_TRUE(pruebas::escribeTexto(sinPuntos, "* nada\n1 2\n\n"));
    // Elevations whose difference overflows: the interpolated axis point and
    // the relative elevations would not be finite.
    ASSERT_TRUE(pruebas::escribeTexto(infinita, "1500 -5 1e308 A\n1500 5 -1e308 B\n1500 6 nan C\n"));
    const std::string anterior = "contenido anterior\n";
    for (const char* exportacion :
         {"Brelix_TransverInterpolaCota", "Brelix_Transver_Exporta_Cliptrv", "Brelix_Traxke2Topsurv"}) {
        for (const std::string& fuente : {tmp / "no_existe.tra", vacia, sinPuntos, infinita}) {
            SCOPED_TRACE(std::string(exportacion) + " " + fuente);
            const std::string nueva = tmp / "nueva.out", vieja = tmp / "vieja.out";
            ASSERT_TRUE(pruebas::escribeTexto(vieja, anterior));
            if (fuente == infinita && std::string(exportacion) == "Brelix_Transver_Exporta_Cliptrv")
                continue;  // offsets and elevations as read are finite: nothing overflows there
            EXPECT_EQ(pruebas::ejecutaBrelix({exportacion, fuente, nueva}).estado, 1);
            EXPECT_FALSE(existe(nueva));
            EXPECT_EQ(pruebas::ejecutaBrelix({exportacion, fuente, vieja}).estado, 1);
            EXPECT_EQ(pruebas::leeTexto(vieja), anterior);
        }
    }

    // The in-place pass over a file it cannot write whole (the file-size
    // limit is inherited by the command) keeps the user's file as it was.
    const std::string secciones = tmp / "secciones.tra";
    const std::string original = pruebas::leeTexto(pruebas::datos("secciones.tra"));
    ASSERT_TRUE(pruebas::escribeTexto(secciones, original));
    {
        pruebas::LimiteTamanoFichero limite(original.size());
        const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_TransverInterpolaCota", secciones, secciones});
        EXPECT_EQ(r.estado, 1) << r.errores;
    }
    EXPECT_EQ(pruebas::leeTexto(secciones), original);
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_TransverInterpolaCota", secciones, tmp / "no/hay/carpeta.tra"}).estado,
              1);
}

// The library's grade line through its Dragados import: the vertices (0, 100),
// (100, 102, Kv 2000) and (200, 101) give T 30 and F 0.225 at the middle one,
// Flecha written with three decimals.
TEST(BrelixBiblioteca, RasanteDragadosConFlechaDeTresDecimales) {
    pruebas::CarpetaTemporal tmp;
    const std::string fuente = "1 0 100 x 0\n2\t100\t102\tx\t-2000\n3 200 101 x 0\ncorta 1 2\n";
    const std::string esperado =
        "     0.000  100.000     0.000    0.000    0.000\n"
        "   100.000  102.000  2000.000   30.000    0.225\n"
        "   200.000  101.000     0.000    0.000    0.000\n";
    for (const auto& [nombre, texto] : pruebas::variantesFinDeLinea(fuente)) {
        SCOPED_TRACE(nombre);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "r.mdw", texto));
        const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_DragadosMDW", tmp / "r.mdw",
                                                             tmp / "r.ras"},
                                                            "es_ES.UTF-8");
        ASSERT_EQ(r.estado, 0) << r.errores;
        EXPECT_EQ(pruebas::leeTexto(tmp / "r.ras"), esperado);
    }
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacia.mdw", "1 2 3\n"));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Rasante_Importa_DragadosMDW", tmp / "vacia.mdw", tmp / "v.ras"}).estado,
              1);
    EXPECT_FALSE(existe(tmp / "v.ras"));
}

// Every conversion of the library, fed what no producer should write:
// each answers 0 with no output or writes a complete output; none crashes
// or hangs (this runs under the sanitizers too).
TEST(BrelixBiblioteca, EntradasMalformadas) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "eje.eje", "0 0 0 0 0 0\n1000 0 1000 0 0 0\n"));
    std::string binario;
    for (int i = 0; i < 4096; ++i)
        binario += static_cast<char>((i * 37 + 11) % 256);
    const struct {
        const char* caso;
        std::string texto;
    } entradas[] = {
        {"vacio", ""},
        {"solo cabecera", "*ALZ\n"},
        {"linea de 10 MB", std::string(10 * 1024 * 1024, '7') + "\n1 2 3 4 5 6\n"},
        {"sin numeros", "uno dos tres cuatro cinco seis\nA B C\n"},
        {"nan e inf", "nan nan nan X nan nan\ninf -inf 1e999 Y nan inf\n*ALZ\n1 nanC infT\n"},
        {"campos que faltan", "1500\n1500 2\n,,,,\n\t\t\n"},
        {"bytes binarios", binario},
        {"libreta con numeros extremos",
         "1 nan 500 10 1_1500\n2 1e308 -1e308 1 1_7\n3 0.5 500 9e999 2_1e999\n4 0.5 1e-300 5 3_-1e308\n"},
    };
    for (const auto& e : entradas) {
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "fuente", e.texto));
        for (const char* conversion : EXPORTADAS) {
            // The field book takes the malformed file with a good axis, and as its own axis.
            std::vector<std::vector<std::string>> llamadas{{conversion, tmp / "fuente", tmp / "salida"}};
            if (std::string(conversion) == "Brelix_Transver_Libreta2ClipTer")
                llamadas = {{conversion, tmp / "fuente", tmp / "eje.eje", tmp / "salida"},
                            {conversion, tmp / "fuente", tmp / "fuente", tmp / "salida"}};
            for (const std::vector<std::string>& argumentos : llamadas) {
                SCOPED_TRACE(std::string(e.caso) + ", " + argumentos[0] + " " + argumentos[2]);
                std::remove((tmp / "salida").c_str());
                const pruebas::Ejecucion r = pruebas::ejecutaBrelix(argumentos);
                ASSERT_TRUE(r.estado == 0 || r.estado == 1) << r.errores;
                // A sanitizer's report also ends the command with status 1.
                EXPECT_EQ(r.errores.find("Sanitizer"), std::string::npos) << r.errores;
                EXPECT_EQ(r.errores.find("runtime error"), std::string::npos) << r.errores;
                EXPECT_EQ(existe(tmp / "salida"), r.estado == 0);
                const std::string salida = pruebas::leeTexto(tmp / "salida");
                EXPECT_EQ(salida.find("nan"), std::string::npos);
                EXPECT_EQ(salida.find("inf"), std::string::npos);
            }
        }
    }
}
