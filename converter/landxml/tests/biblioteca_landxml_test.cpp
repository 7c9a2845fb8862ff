// The real library and the real command: liblandxml.so exports its six C
// functions and the one that gives the messages of the last call, nothing
// else, the `landxml` command lists and converts over
// them, the result is the same bytes whatever the locale, and an external
// entity never makes the process open the file it names.

#include "ayuda_landxml.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using pruebas::datos;
using pruebas::ejecuta;

const std::string ORDEN = QUORVEL_LANDXML_ORDEN;
const std::string BIBLIOTECA = QUORVEL_LANDXML_BIBLIOTECA;

// Used both as the exact set of exported symbols and as the names looked up with dlsym, so a new
// export has to be added here too.
const char* const FUNCIONES[] = {
    "MyDll_seleccionaEjeLandXML", "MyDll_alandxml2gtsWCE",           "MyDll_seleccionaRasanteLandXML",
    "MyDll_rlandxml2gtsWCE",      "MyDll_seleccionaTransverLandXML", "MyDll_tralandxml2gtsWCE",
    "MyDll_ultimoMensaje"};

// Compares whole sets, so a symbol too many fails the test just as a missing one does.
TEST(BibliotecaLandXML, ExportaSoloSusSieteFunciones) {
    // The dynamic symbol table, as the loader sees it.
    const auto r = ejecuta({"/usr/bin/nm", "-D", "--defined-only", BIBLIOTECA});
    // 127 is what ejecuta returns when the program could not be started.
    if (r.estado == 127)
        GTEST_SKIP() << "sin nm";
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::set<std::string> exportados;
    std::istringstream lineas(r.salida);
    std::string direccion, tipo, nombre;
    // Reads three fields per symbol: address, type and name. This relies on --defined-only, since
    // undefined symbols are printed without an address and would shift the fields.
    while (lineas >> direccion >> tipo >> nombre)
        exportados.insert(nombre);
    EXPECT_EQ(exportados, std::set<std::string>(std::begin(FUNCIONES), std::end(FUNCIONES)));
}

// Calls the library through function pointers. dlsym gives untyped addresses, so the compiler
// cannot check the aliases below against the library: they must be kept equal to its C signatures
// by hand. Argument order differs between functions: the axis takes its index first, the profile
// and the sections their names, and the XML path follows.
TEST(BibliotecaLandXML, SeCargaYConvierteConLosArgumentosDeLosEditores) {
    pruebas::CarpetaTemporal tmp;
    // RTLD_NOW makes an unresolved function fail here, with a message from dlerror, instead of at
    // its first call.
    void* b = dlopen(BIBLIOTECA.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(b, nullptr) << dlerror();
    for (const char* f : FUNCIONES)
        EXPECT_NE(dlsym(b, f), nullptr) << f;
    // The name is the C++ mangled form of notificaMensaje(const char*), as dlsym knows nothing of
    // C++ names.
    EXPECT_EQ(dlsym(b, "_Z15notificaMensajePKc"), nullptr);  // its message hook stays inside

    using Lista = int (*)(const char*, const char*);
    using Eje = int (*)(int, const char*, const char*, const char*);
    using Rasante = int (*)(const char*, const char*, const char*);
    using Transversales = int (*)(const char*, const char*, const char*, const char*);
    const std::string lista = tmp / "lista", eje = tmp / "importado.eje", ras = tmp / "importado.ras",
                      tra = tmp / "importado.tra";
    ASSERT_EQ(reinterpret_cast<Lista>(dlsym(b, "MyDll_seleccionaEjeLandXML"))(datos("eje_clotoides.xml").c_str(),
                                                                              lista.c_str()) != 0,
              true);
    // The library lists bare names, one per line; the command's list of axes, tested below, puts a
    // number and a tab before each.
    EXPECT_EQ(pruebas::leeTexto(lista), "Eje principal\nEje en S\nEje compuesto\n");
    // Indices count from 0, so 2 is the third name of that list, "Eje compuesto".
    EXPECT_NE(reinterpret_cast<Eje>(dlsym(b, "MyDll_alandxml2gtsWCE"))(2, datos("eje_clotoides.xml").c_str(),
                                                                       eje.c_str(), ""),
              0);
    EXPECT_NE(reinterpret_cast<Rasante>(dlsym(b, "MyDll_rlandxml2gtsWCE"))("Rasante circular",
                                                                           datos("rasantes.xml").c_str(), ras.c_str()),
              0);
    EXPECT_NE(reinterpret_cast<Transversales>(dlsym(b, "MyDll_tralandxml2gtsWCE"))("Eje principal", "Explanada",
                                                                                   datos("secciones.xml").c_str(),
                                                                                   tra.c_str()),
              0);
    // Only checks that something was written to each file, not what it says.
    EXPECT_FALSE(pruebas::leeTexto(eje).empty());
    EXPECT_FALSE(pruebas::leeTexto(ras).empty());
    EXPECT_FALSE(pruebas::leeTexto(tra).empty());
    using Mensaje = const char* (*)();
    const auto ultimo = reinterpret_cast<Mensaje>(dlsym(b, "MyDll_ultimoMensaje"));
    // The last conversion called at this point is the one of the cross sections.
    EXPECT_STREQ(ultimo(), "") << "a clean conversion leaves no message";
    // No alignment has index -1, so this call must return 0 and leave a message.
    EXPECT_EQ(reinterpret_cast<Eje>(dlsym(b, "MyDll_alandxml2gtsWCE"))(-1, datos("eje_clotoides.xml").c_str(),
                                                                       (tmp / "no.eje").c_str(), ""),
              0);
    // The reason of the refusal is the caller's to show.
    EXPECT_STRNE(ultimo(), "");
    // Has to come last: the function pointers, ultimo included, point into the library and are
    // invalid once it is unloaded.
    dlclose(b);
}

// Lists go to standard output, while conversions write their file and print nothing. Axes are
// chosen by number, profiles by name, and cross sections by alignment name and surface name.
TEST(OrdenLandXML, ListaYConvierte) {
    pruebas::CarpetaTemporal tmp;
    const struct {
        std::vector<std::string> argumentos;
        int estado;
        std::string salida;
    } casos[] = {
        {{"lista", "ejes", datos("eje_clotoides.xml")}, 0, "0\tEje principal\n1\tEje en S\n2\tEje compuesto\n"},
        {{"lista", "rasantes", datos("rasantes.xml")},
         0,
         "Rasante parab\xc3\xb3lica\nRasante circular\nRasante mixta\n"},
        {{"lista", "transversales", datos("secciones.xml")},
         0,
         "Eje principal: Calzada\nEje principal: Explanada\nEje en S: Calzada\n"},
        {{"eje", datos("eje_grados.xml"), "0", tmp / "a.eje"}, 0, ""},
        {{"rasante", datos("rasantes.xml"), "Rasante parab\xc3\xb3lica", tmp / "a.ras"}, 0, ""},
        {{"transversales", datos("secciones.xml"), "Eje principal", "Calzada", tmp / "a.tra"}, 0, ""},
    };
    for (const auto& c : casos) {
        // The table leaves out the program itself, which goes first because ejecuta passes the
        // first argument to execv as the path to run.
        std::vector<std::string> argumentos{ORDEN};
        argumentos.insert(argumentos.end(), c.argumentos.begin(), c.argumentos.end());
        const auto r = ejecuta(argumentos);
        EXPECT_EQ(r.estado, c.estado) << c.argumentos[0] << ": " << r.errores;
        EXPECT_EQ(r.salida, c.salida) << c.argumentos[0];
        // Success must also be silent on the error stream.
        EXPECT_EQ(r.errores, "") << c.argumentos[0];
    }
    for (const char* f : {"a.eje", "a.ras", "a.tra"})
        EXPECT_FALSE(pruebas::leeTexto(tmp / f).empty()) << f;
}

// Exit status 1 means the request was understood but could not be met, and 2 that the command line
// itself is wrong. So axis "7" of a file with three alignments gives 1, while axis "uno" gives 2.
TEST(OrdenLandXML, LosFallosDicenPorQue) {
    pruebas::CarpetaTemporal tmp;
    const struct {
        std::vector<std::string> argumentos;
        int estado;
        const char* error;
    } casos[] = {
        {{"eje", tmp / "no.xml", "0", tmp / "s.eje"}, 1, "landxml: No se puede leer el fichero"},
        {{"eje", datos("eje_clotoides.xml"), "7", tmp / "s.eje"}, 1, "no tiene la alineación número 7"},
        {{"eje", datos("eje_clotoides.xml"), "uno", tmp / "s.eje"}, 2, "no es un número de alineación"},
        {{"rasante", datos("rasantes.xml"), "Rasante mixta", tmp / "s.ras"}, 1, "mezcla acuerdos"},
        {{"transversales", datos("secciones.xml"), "Eje", "Calzada", tmp / "s.tra"}, 1, "no tiene las secciones"},
        {{"lista", "planos", datos("secciones.xml")}, 2, "Uso:"},
        {{"lista", "ejes", datos("genera_fixtures.py")}, 1, "no es un fichero XML"},
        {{}, 2, "Uso:"},
    };
    for (const auto& c : casos) {
        std::vector<std::string> argumentos{ORDEN};
        argumentos.insert(argumentos.end(), c.argumentos.begin(), c.argumentos.end());
        const auto r = ejecuta(argumentos);
        EXPECT_EQ(r.estado, c.estado) << r.errores;
        // Looks for a fragment, not the whole message. The trace shows the error text and not the
        // first argument, because the last case has no arguments.
        EXPECT_NE(r.errores.find(c.error), std::string::npos) << r.errores;
        // Nothing may reach standard output on failure, not even the usage text, which --help
        // prints there.
        EXPECT_EQ(r.salida, "");
    }
    // None of the refused conversions may leave content at its output path.
    for (const char* f : {"s.eje", "s.ras", "s.tra"})
        EXPECT_TRUE(pruebas::leeTexto(tmp / f).empty()) << f;
    const auto ayuda = ejecuta({ORDEN, "--help"});
    EXPECT_EQ(ayuda.estado, 0);
    // rfind from position 0 can only match at the start, so this asks whether the text begins with
    // "Uso:".
    EXPECT_EQ(ayuda.salida.rfind("Uso:", 0), 0u) << ayuda.salida;
}

// The number that `landxml lista ejes` gives an alignment is the one that
// `landxml eje` takes.
TEST(OrdenLandXML, LaListaNumeraComoLaConversion) {
    // Feeds each number back exactly as printed: the line "1", tab, "Eje en S" is split at the
    // tab, "1" goes to the conversion and the name selects the expected start station.
    pruebas::CarpetaTemporal tmp;
    const auto lista = ejecuta({ORDEN, "lista", "ejes", datos("eje_clotoides.xml")});
    ASSERT_EQ(lista.estado, 0);
    std::istringstream lineas(lista.salida);
    std::string linea;
    while (std::getline(lineas, linea)) {
        const std::string numero = linea.substr(0, linea.find('\t'));
        const std::string nombre = linea.substr(linea.find('\t') + 1);
        const std::string salida = tmp / (numero + ".eje");
        ASSERT_EQ(ejecuta({ORDEN, "eje", datos("eje_clotoides.xml"), numero, salida}).estado, 0) << linea;
        // The alignment's own station start tells which one was converted.
        const double inicio = nombre == "Eje principal" ? 1000.0 : nombre == "Eje en S" ? 0.0 : 250.0;
        std::istringstream fichero(pruebas::leeTexto(salida));
        std::string l;
        // None of the expected stations is -1, so a file without a data line fails the check
        // below.
        double pk = -1;
        // Skips empty lines, lines starting with '*' and lines that do not begin with a number;
        // the first number found is taken as the station of the first vertex.
        while (std::getline(fichero, l))
            if (!l.empty() && l[0] != '*' && std::istringstream(l) >> pk)
                break;
        EXPECT_NEAR(pk, inicio, 1e-6) << linea;
    }
}

// The same bytes in lists and files whatever the locale (a decimal comma
// under es_ES must never reach a file).
TEST(OrdenLandXML, MismosBytesConLocaleEspanol) {
    // Without this locale installed, the second run would not really use a decimal comma and the
    // comparison would prove nothing, so the test is skipped.
    pruebas::LocaleTemporal prueba("es_ES.UTF-8");
    if (!prueba.disponible())
        GTEST_SKIP() << "sin el locale es_ES.UTF-8";
    const struct {
        std::vector<std::string> argumentos;
        // The output file name, added as the last argument; nullptr marks a list, whose standard
        // output is compared instead.
        const char* salida;
    } casos[] = {
        {{"lista", "ejes", datos("eje_radianes.xml")}, nullptr},
        {{"lista", "rasantes", datos("rasantes.xml")}, nullptr},
        {{"lista", "transversales", datos("secciones.xml")}, nullptr},
        {{"eje", datos("eje_clotoides.xml"), "1"}, "s.eje"},
        {{"eje", datos("eje_grados.xml"), "0"}, "s.eje"},
        {{"eje", datos("eje_radianes.xml"), "0"}, "s.eje"},
        {{"rasante", datos("rasantes.xml"), "Rasante parab\xc3\xb3lica"}, "s.ras"},
        {{"rasante", datos("rasantes.xml"), "Rasante circular"}, "s.ras"},
        {{"transversales", datos("secciones.xml"), "Eje principal", "Calzada"}, "s.tra"},
    };
    for (const auto& c : casos) {
        std::string resultados[2];
        int k = 0;
        for (const char* locale : {"C", "es_ES.UTF-8"}) {
            // A new folder for each run, so the second cannot pick up the file written by the
            // first.
            pruebas::CarpetaTemporal tmp;
            std::vector<std::string> argumentos{ORDEN};
            argumentos.insert(argumentos.end(), c.argumentos.begin(), c.argumentos.end());
            if (c.salida != nullptr)
                argumentos.push_back(tmp / c.salida);
            const auto r = ejecuta(argumentos, locale);
            ASSERT_EQ(r.estado, 0) << r.errores;
            // Index 0 holds the result under "C" and index 1 the one under es_ES.
            resultados[k++] = c.salida != nullptr ? pruebas::leeTexto(tmp / c.salida) : r.salida;
        }
        // Two empty results would be equal too, so the comparison needs this check beside it.
        EXPECT_FALSE(resultados[0].empty());
        EXPECT_EQ(resultados[0], resultados[1]) << c.argumentos[0];
        // Stricter than looking for decimal commas: no comma at all may appear, so the names in
        // these fixtures must not contain one either.
        EXPECT_EQ(resultados[0].find(','), std::string::npos);
    }
}

// An entity that names a file: the command converts without it and the
// process never opens that file (traced system calls).
TEST(OrdenLandXML, UnaEntidadExternaNuncaAbreSuFichero) {
    pruebas::CarpetaTemporal tmp;
    const std::string secreto = tmp / "secreto.txt";
    // The file name and its content have distinct words to search for: "secreto" in the trace of
    // opened files and "CLAVE" in the converted axis.
    ASSERT_TRUE(pruebas::escribeTexto(secreto, "CLAVE-QUE-NO-SE-LEE"));
    const std::string xml = tmp / "entidad.xml";
    // Tries three routes to the same file: a general entity with an absolute file URL, another
    // with a relative name, and a parameter entity that the DTD itself expands with %p;. The
    // alignment's name refers to the two general ones.
    ASSERT_TRUE(pruebas::escribeTexto(
        xml, "<?xml version='1.0'?>\n<!DOCTYPE LandXML [\n  <!ENTITY s SYSTEM 'file://" + secreto +
                 "'>\n  <!ENTITY r SYSTEM 'secreto.txt'>\n  <!ENTITY % p SYSTEM '" + secreto +
                 "'> %p;\n]>\n<LandXML><Units><Metric linearUnit='meter'/></Units><Alignments>"
                 "<Alignment name='Eje &s;&r;' staStart='0'><CoordGeom><Line><Start>0 0</Start><End>10 0</End>"
                 "</Line></CoordGeom></Alignment></Alignments></LandXML>\n"));
    const std::string traza = tmp / "traza", salida = tmp / "s.eje", lista = tmp / "lista";
    // The leak checker of the sanitizer build cannot run under a tracer.
    const char* opciones = std::getenv("ASAN_OPTIONS");
    // Copied into a string before setenv, which may invalidate the pointer returned by getenv.
    const std::string anteriores = opciones != nullptr ? opciones : "";
    // Set in the test process because the child started by ejecuta inherits its environment. The
    // option is appended to those already there, so they are kept.
    setenv("ASAN_OPTIONS", (anteriores + ":detect_leaks=0").c_str(), 1);
    // Follows child processes and records only the calls that open or create files. With -o the
    // trace goes to its own file and does not mix with the command's error output.
    const auto r = ejecuta({"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat,openat2,creat", "-o", traza, ORDEN,
                            "eje", xml, "0", salida});
    // Restores the environment for the tests that follow, telling a variable that was unset from
    // one that was empty.
    if (opciones != nullptr)
        setenv("ASAN_OPTIONS", anteriores.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    // Status 127 means strace could not be started; an empty trace means it ran but could not
    // follow the command, as where tracing is forbidden.
    if (r.estado == 127 || pruebas::leeTexto(traza).empty())
        GTEST_SKIP() << "strace no puede seguir procesos aquí: " << r.errores;
    EXPECT_EQ(r.estado, 0) << r.errores;
    const std::string abiertos = pruebas::leeTexto(traza);
    // Shows that the trace works: unless it records the opening of the input file, the absence of
    // "secreto" below would mean nothing.
    EXPECT_NE(abiertos.find("entidad.xml"), std::string::npos);
    EXPECT_EQ(abiertos.find("secreto"), std::string::npos) << abiertos;
    EXPECT_EQ(pruebas::leeTexto(salida).find("CLAVE"), std::string::npos);

    const auto l = ejecuta({ORDEN, "lista", "ejes", xml});
    EXPECT_EQ(l.estado, 0);
    // The references are not expanded or dropped: they stay in the name as they are written in the
    // file.
    EXPECT_EQ(l.salida, "0\tEje &s;&r;\n");
}

}  // namespace
