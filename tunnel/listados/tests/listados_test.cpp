// The listings: the text device against pages written by an independent
// script from the layout rules, the HTML page read by html.parser and
// xmllint, the programs started with their arguments, and the tunnel's
// listings of points, areas and volumes on rows made here.
#include "tunnel/listados/impresora_html.h"
#include "tunnel/listados/impresora_texto.h"
#include "tunnel/listados/listado.h"
#include "tunnel/listados/listados_tunel.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include "host/arx.h"
#include "host/dialogos.h"
#include "host/procesos.h"
#include "platform/codificacion.h"
#include "platform/texto.h"
#include "tunnel/base/error.h"
#include "tunnel/base/textos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace galerix;
using pruebas_galerix::Instalacion;

namespace {

std::string json(const std::string& t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\')
            r += '\\';
        if (c == '\n')
            r += "\\n";
        else if (c == '\f')
            r += "\\f";
        else
            r += c;
    }
    return r + "\"";
}

struct Columna {
    std::string titulo;
    int ancho;
    bool izquierda;
};

class InterfazCorte : public pruebas_galerix::InterfazRegistro {
public:
    bool interrupcion() override { return ++llamadas == corteEn; }
    int llamadas = 0;
    int corteEn = -1;
};

class Listados : public ::testing::Test {
protected:
    void SetUp() override {
        fijaReloj([] { return static_cast<std::time_t>(1797600000); });  // 18/12/26
        setenv("PATH", (std::string(inst.dir / "bin") + ":/usr/bin:/bin").c_str(), 1);
        std::filesystem::create_directories(inst.dir / "bin");
        stub = inst.dir / "bin/xdg-open";
        pruebas::escribeTexto(stub, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"" +
                                        (inst.dir / "abiertos.txt") + "\"\n");
        chmod(stub.c_str(), 0755);
        destino = inst.dir / "listado.txt";
        fijaEleccionDestino([this](SalidaListado& s) {
            s.destino = destinoElegido;
            s.ficheroDestino = destino;
            s.titulo = tituloElegido;
            for (const auto& n : fuera)
                s.camposDisponibles.anade(TString(n.c_str()));
            for (const auto& n : dentro)
                s.camposIncluidos.anade(TString(n.c_str()));
            return !cancelar;
        });
    }
    void TearDown() override {
        fijaEleccionDestino(nullptr);
        fijaReloj(nullptr);
    }
    static void conf(const char* clave, int v) { EnteroConf("Impresora", clave, 0, 0, 0).setValor(v); }

    // The listing through the framework, and the page the script expects.
    void lista(const std::vector<Columna>& cols, const std::vector<std::vector<std::string>>& filas,
               const std::string& extra, const char* t1 = nullptr, const char* t2 = nullptr) {
        Vector<Campo> c;
        for (const auto& k : cols)
            c.anade(Campo(k.titulo.c_str(), k.ancho, "%s", CAMPO_TEXTO, k.izquierda ? ALINEA_IZQUIERDA : ALINEA_DERECHA,
                          true));
        {
            SalidaListado s("Listado de prueba");
            Listado l(t1, &c, &s, t2);
            for (const auto& f : filas) {
                for (size_t i = 0; i < f.size(); ++i)
                    c[static_cast<int>(i)].setTexto(f[i].c_str());
                l.anadeFila();
            }
        }
        std::string d =
            "{\"formato_pagina\": \"Página %d\", \"descripcion\": \"Listado de prueba\", \"fecha\": "
            "\"18/12/26\", \"titulo\": " +
            json(tituloElegido) + ", \"titulo1\": " + json(t1 ? t1 : "") + ", \"titulo2\": " + json(t2 ? t2 : "") +
            extra + ", \"columnas\": [";
        for (size_t i = 0; i < cols.size(); ++i)
            d += std::string(i ? "," : "") + "{\"titulo\": " + json(cols[i].titulo) +
                 ", \"ancho\": " + std::to_string(cols[i].ancho) +
                 ", \"izquierda\": " + (cols[i].izquierda ? "true" : "false") + "}";
        d += "], \"filas\": [";
        for (size_t i = 0; i < filas.size(); ++i) {
            d += i ? ",[" : "[";
            for (size_t j = 0; j < filas[i].size(); ++j)
                d += (j ? "," : "") + json(filas[i][j]);
            d += "]";
        }
        d += "]}";
        pruebas::escribeTexto(inst.dir / "d.json", d);
        ASSERT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/texto_esperado.py",
                                              inst.dir / "d.json", inst.dir / "esperado.txt"}),
                  0);
        esperado = pruebas::leeTexto(inst.dir / "esperado.txt");
    }

    Instalacion inst;
    std::string stub, destino, esperado, tituloElegido;
    int destinoElegido = DESTINO_FICHERO;
    std::vector<std::string> fuera, dentro;
    bool cancelar = false;
};

// Values of `ancho` characters; with `anchos` given, column j takes anchos[j].
std::vector<std::vector<std::string>> filasDe(int n, int columnas, int ancho, std::vector<int> anchos = {}) {
    std::vector<std::vector<std::string>> r;
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> f;
        for (int j = 0; j < columnas; ++j) {
            if (!anchos.empty())
                ancho = anchos[static_cast<size_t>(j)];
            std::string v = std::to_string(i * 10 + j);
            f.push_back(std::string(static_cast<size_t>(std::max(0, ancho - static_cast<int>(v.size()))), 'v') + v);
        }
        r.push_back(f);
    }
    return r;
}

// Unheaded and headed files, the wide and the narrow table, the margin, pages.
TEST_F(Listados, TextoSegunLasReglasDePagina) {
    struct Caso {
        const char* nombre;
        int columnas, ancho, filas, cabeceras, margen, lineas, margenSup;
        const char* t1;
    } casos[] = {
        {"sin cabeceras", 3, 10, 5, 0, 0, 50, 0, nullptr},
        {"9 columnas de 70", 9, 0, 4, 0, 0, 50, 0, nullptr},   // separation 1, indent 1
        {"3 columnas de 30", 3, 10, 4, 0, 0, 50, 0, nullptr},  // separation 4, indent 21
        {"margen 5", 3, 10, 4, 0, 5, 50, 0, "Tabla"},
        {"páginas", 4, 9, 45, 1, 0, 12, 2, "Secciones medidas"},
    };
    const std::vector<int> setenta = {8, 8, 8, 8, 8, 8, 8, 7, 7};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        std::filesystem::remove(destino);
        conf("ImprimeTextoConCabeceras", k.cabeceras);
        conf("MargenImp", k.margen);
        conf("LineasImpresora", k.lineas);
        conf("MargenImpSup", k.margenSup);
        std::vector<Columna> cols;
        for (int i = 0; i < k.columnas; ++i)
            cols.push_back({"C" + std::to_string(i), k.ancho, i == 0});
        lista(cols, filasDe(k.filas, k.columnas, k.ancho, k.ancho ? std::vector<int>{} : setenta),
              ", \"cabeceras\": " + std::string(k.cabeceras ? "true" : "false") +
                  ", \"margen\": " + std::to_string(k.margen) + ", \"lineas\": " + std::to_string(k.lineas) +
                  ", \"margen_sup\": " + std::to_string(k.margenSup),
              k.t1);
        EXPECT_EQ(pruebas::leeTexto(destino), esperado);
    }
    // The pages: form-feed lines, the page number and the column titles again.
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("\f\n"), std::string::npos);
    EXPECT_NE(t.find("Página 4"), std::string::npos);
    // The figures the layout rules give.
    conf("ImprimeTextoConCabeceras", 0);
    conf("MargenImp", 0);
    conf("MargenImpSup", 0);
    std::vector<Columna> nueve;
    for (int i = 0; i < 9; ++i)
        nueve.push_back({"C" + std::to_string(i), 7, false});
    lista(nueve, filasDe(1, 9, 0, setenta), "");
    EXPECT_NE(pruebas::leeTexto(destino).find("\n vvvvvvv0 vvvvvvv1"), std::string::npos) << pruebas::leeTexto(destino);
    std::vector<Columna> tres = {{"A", 10, false}, {"B", 10, false}, {"C", 10, false}};
    lista(tres, filasDe(1, 3, 10), "");
    EXPECT_NE(pruebas::leeTexto(destino).find(std::string(21, ' ') + "vvvvvvvvv0    vvvvvvvvv1"), std::string::npos);
}

// Appending keeps the old listing whole in front; '%' is written as it is;
// a title and a file name carry over to the next listing.
TEST_F(Listados, AnadidoPorcentajeYTitulo) {
    conf("ImprimeTextoConCabeceras", 0);
    conf("ConcatenarFichero", 1);
    pruebas::escribeTexto(destino, "LISTADO ANTERIOR\r\nsegunda línea\r\n");
    tituloElegido = "Obra 100% revisada";
    lista({{"Valor", 8, false}}, {{"50%"}, {"%s%n"}}, ", \"previo\": \"LISTADO ANTERIOR\\r\\nsegunda línea\\r\\n\"");
    EXPECT_EQ(pruebas::leeTexto(destino), esperado);
    EXPECT_NE(esperado.find("%s%n"), std::string::npos);
    conf("ConcatenarFichero", 0);
}

// A user break after 10 of 100 rows: the head, the titles and 10 rows.
TEST_F(Listados, InterrupcionTrasDiezFilas) {
    conf("ImprimeTextoConCabeceras", 0);
    InterfazCorte corte;
    anfitrion::sesion().fijaInterfaz(&corte);
    corte.corteEn = 12;  // the page head asks once, then one question per row
    std::vector<Columna> cols = {{"N", 5, false}};
    auto filas = filasDe(100, 1, 5);
    Vector<Campo> c;
    c.anade(Campo("N", 5, "%s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    {
        SalidaListado s("Listado de prueba");
        Listado l(nullptr, &c, &s, nullptr);
        for (const auto& f : filas) {
            c[0].setTexto(f[0].c_str());
            l.anadeFila();
        }
    }
    anfitrion::sesion().fijaInterfaz(&inst.interfaz);
    std::string t = pruebas::leeTexto(destino);
    // Rows hold 0, 10, 20...: the tenth is 90.
    EXPECT_NE(t.find("vvv90\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("vv100\n"), std::string::npos) << t;
    EXPECT_EQ(corte.llamadas, 12);
    // A break as the HTML page starts ends the listing: nothing is opened.
    destinoElegido = DESTINO_HTML;
    corte.llamadas = 0;
    corte.corteEn = 1;
    anfitrion::sesion().fijaInterfaz(&corte);
    lista({{"N", 5, false}}, {{"1"}}, "");
    anfitrion::sesion().fijaInterfaz(&inst.interfaz);
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "abiertos.txt"));
    EXPECT_NE(t.find("Listado de prueba"), std::string::npos);
}

// A failed write of the target leaves the old file whole and says so.
TEST_F(Listados, DestinoQueNoSePuedeEscribir) {
    conf("ImprimeTextoConCabeceras", 0);
    destino = inst.dir / "no/existe/listado.txt";
    lista({{"N", 5, false}}, {{"1"}}, "");
    EXPECT_FALSE(std::filesystem::exists(destino));
    bool avisado = false;
    for (const auto& l : inst.interfaz.lineas)
        avisado = avisado || l.find("listado.txt") != std::string::npos;
    EXPECT_TRUE(avisado) << inst.interfaz.texto();
}

// The text file is written through a link to the file it names (the link
// stays); a read-only file is refused, kept, and the user told why.
TEST_F(Listados, EnlaceYFicheroDeSoloLectura) {
    namespace fs = std::filesystem;
    conf("ImprimeTextoConCabeceras", 0);
    fs::create_directories(inst.dir / "archivo");
    const std::string real = inst.dir / "archivo/listado.txt";
    pruebas::escribeTexto(real, "anterior\n");
    destino = inst.dir / "enlace.txt";
    fs::create_symlink(real, destino);
    lista({{"N", 5, false}}, {{"77777"}}, "");
    EXPECT_TRUE(fs::is_symlink(destino));
    EXPECT_NE(pruebas::leeTexto(real).find("77777"), std::string::npos) << pruebas::leeTexto(real);

    pruebas::escribeTexto(real, "anterior\n");
    chmod(real.c_str(), 0444);
    for (const std::string& d : {real, destino}) {
        destino = d;
        lista({{"N", 5, false}}, {{"88888"}}, "");
        EXPECT_EQ(pruebas::leeTexto(real), "anterior\n");
    }
    chmod(real.c_str(), 0644);
    EXPECT_NE(inst.interfaz.texto().find("solo lectura"), std::string::npos) << inst.interfaz.texto();
    EXPECT_TRUE(fs::is_symlink(inst.dir / "enlace.txt"));
}

// On paper in text mode a table wider than the page is told once per
// listing and cut at the page width; a file takes the table's width.
TEST_F(Listados, TablaMasAnchaQueElPapel) {
    conf("ModoImpresion", 1);
    conf("LineasImpresora", 8);
    destinoElegido = DESTINO_IMPRESORA;
    std::vector<Columna> cols;
    for (int i = 0; i < 9; ++i)
        cols.push_back({"Columna" + std::to_string(i), 12, false});
    lista(cols, filasDe(30, 9, 12), "");
    conf("ModoImpresion", 2);
    conf("LineasImpresora", 50);
    int avisos = 0;
    for (const auto& l : inst.interfaz.lineas)
        avisos += l.find("más ancha que la página") != std::string::npos;
    EXPECT_EQ(avisos, 1) << inst.interfaz.texto();
    std::string t = pruebas::leeTexto(ImpresoraFichero::rutaTrabajo());
    size_t titulos = 0;
    for (size_t p = 0, q; (q = t.find('\n', p)) != std::string::npos; p = q + 1) {
        std::string linea = t.substr(p, q - p);
        EXPECT_LE(codificacion::longitud(linea), 80u) << linea;
        titulos += linea.find("Columna0") != std::string::npos;
    }
    EXPECT_GT(titulos, 2u) << t;  // the titles of every page, each cut

    destinoElegido = DESTINO_FICHERO;
    conf("ImprimeTextoConCabeceras", 0);
    lista(cols, filasDe(2, 9, 12), "");
    EXPECT_NE(pruebas::leeTexto(destino).find("Columna8"), std::string::npos);
    avisos = 0;
    for (const auto& l : inst.interfaz.lineas)
        avisos += l.find("más ancha que la página") != std::string::npos;
    EXPECT_EQ(avisos, 1);
}

// Run by the test below in a process of its own, whose private temporary
// folder cannot be made: no listing writes its files into the current
// folder, and the user is told.
TEST_F(Listados, DISABLED_SinCarpetaTemporalEnProcesoPropio) {
    const char* imposible = std::getenv("QUORVEL_CARPETA_IMPOSIBLE");
    ASSERT_NE(imposible, nullptr);
    setenv("TMPDIR", imposible, 1);
    ASSERT_STREQ(anfitrionCarpetaTemporal(), "");
    const std::string actual = inst.dir / "actual";
    std::filesystem::create_directories(actual);
    ASSERT_EQ(chdir(actual.c_str()), 0);
    destino = actual + "/listado.txt";
    for (int d : {DESTINO_HTML, DESTINO_WORD, DESTINO_EXCEL, DESTINO_FICHERO}) {
        destinoElegido = d;
        lista({{"N", 5, false}}, {{"1"}}, "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(actual));
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "abiertos.txt"));
    int avisos = 0;
    for (const auto& l : inst.interfaz.lineas)
        avisos += l.find("carpeta temporal") != std::string::npos;
    EXPECT_EQ(avisos, 4) << inst.interfaz.texto();
}

TEST_F(Listados, SinCarpetaTemporalNadaEnLaCarpetaActual) {
    // A regular file cannot hold the folder, not even for root.
    const std::string imposible = inst.dir / "no-es-carpeta";
    pruebas::escribeTexto(imposible, "");
    setenv("QUORVEL_CARPETA_IMPOSIBLE", imposible.c_str(), 1);
    std::string salida;
    int r = anfitrion::ejecutaPrograma({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                                        "--gtest_filter=Listados.DISABLED_SinCarpetaTemporalEnProcesoPropio"},
                                       &salida);
    unsetenv("QUORVEL_CARPETA_IMPOSIBLE");
    EXPECT_EQ(r, 0) << salida;
    EXPECT_NE(salida.find("[  PASSED  ] 1 test"), std::string::npos) << salida;
}

// A failure of any kind while a listing is finished in its destructors (the
// listing's or the output's) is caught there and kept for the command to
// report: the program goes on and nothing is written.
TEST_F(Listados, FalloAjenoAlTerminarElListadoQuedaParaLaOrden) {
    struct Caso {
        void (*lanza)();
        const char* tipo;
    };
    const Caso casos[] = {{[] { throw std::runtime_error("x"); }, "std::runtime_error"},
                          {[] { throw std::bad_alloc(); }, "std::bad_alloc"},
                          {[] { throw 7; }, "int"}};
    for (const Caso& c : casos)
        for (bool conListado : {true, false}) {
            fijaEleccionDestino([&c](SalidaListado&) -> bool {
                c.lanza();
                return true;
            });
            Vector<Campo> columnas;
            columnas.anade(Campo("N", 5, "%s", CAMPO_TEXTO, ALINEA_DERECHA, true));
            {
                SalidaListado s("Listado de prueba");
                if (conListado) {
                    Listado l(nullptr, &columnas, &s, nullptr);
                    columnas[0].setTexto("1");
                    l.anadeFila();
                }
            }
            std::string tipo;
            EXPECT_TRUE(tomaFalloEjecucion(tipo)) << c.tipo << " " << conListado;
            EXPECT_EQ(tipo, c.tipo);
            EXPECT_FALSE(tomaFalloEjecucion(tipo));  // told once
            EXPECT_FALSE(std::filesystem::exists(destino));
        }
}

// The editor: the program of the setting with the file as one argument.
TEST_F(Listados, EditorPorVectorDeArgumentos) {
    conf("ImprimeTextoConCabeceras", 0);
    conf("AbrirEditor", 1);
    destino = inst.dir / "obra; rm -rf x mi listado $(id).txt";
    lista({{"N", 5, false}}, {{"1"}}, "");
    conf("AbrirEditor", 0);
    EXPECT_EQ(pruebas::esperaLineas(inst.dir / "abiertos.txt", 2), "[" + stub + "]\n[" + destino + "]\n");
}

// The viewers are started and left open: the listing (and the host with it)
// goes on at once. The text editor and the browser here wait (10 s at most)
// for a sign the test gives only once the listing has returned.
TEST_F(Listados, VisoresSinEsperar) {
    const std::string senal = inst.dir / "senal", visto = inst.dir / "visto.txt";
    pruebas::escribeTexto(stub, "#!/bin/sh\nfor i in $(seq 200); do [ -e '" + senal + "' ] && { echo \"$1\" >> '" +
                                    visto + "'; exit 0; }; sleep 0.05; done\necho sin-senal >> '" + visto + "'\n");
    conf("ImprimeTextoConCabeceras", 0);
    for (int d : {DESTINO_FICHERO, DESTINO_HTML}) {
        std::filesystem::remove(senal);
        std::filesystem::remove(visto);
        destinoElegido = d;
        conf("AbrirEditor", 1);
        lista({{"N", 5, false}}, {{"1"}}, "");
        conf("AbrirEditor", 0);
        pruebas::escribeTexto(senal, "");
        const std::string abierto = d == DESTINO_FICHERO ? destino : ImpresoraHTML::rutaPagina();
        EXPECT_EQ(pruebas::esperaLineas(visto, 1), abierto + "\n") << d;
    }
}

// The fields left out and moved reach the columns.
TEST_F(Listados, CamposElegidos) {
    conf("ImprimeTextoConCabeceras", 0);
    fuera = {"b"};
    dentro = {"D", "A"};
    std::vector<Columna> cols = {{"A", 4, false}, {"B", 4, false}, {"C", 4, false}, {"D", 4, false}};
    lista(cols, {{"a1", "b1", "c1", "d1"}}, "");
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("d1    a1    c1"), std::string::npos) << t;
    EXPECT_EQ(t.find("b1"), std::string::npos) << t;
    cancelar = true;
    std::filesystem::remove(destino);
    lista(cols, {{"a1", "b1", "c1", "d1"}}, "");
    EXPECT_FALSE(std::filesystem::exists(destino));
}

// The HTML page: cells as the rows, texts escaped, charset as the bytes,
// stylesheet as a file URI, opened with the opener.
TEST_F(Listados, PaginaHTML) {
    destinoElegido = DESTINO_HTML;
    tituloElegido = "Túnel <norte> & \"sur\"";
    lista({{"Punto", 6, false}, {"Código", 8, true}}, {{"P1", "<b>&"}, {"P2", "roca ñ €"}}, "");
    std::string pagina = ImpresoraHTML::rutaPagina();
    EXPECT_EQ(pagina.rfind(anfitrionCarpetaTemporal(), 0), 0u);
    EXPECT_EQ(pruebas::esperaLineas(inst.dir / "abiertos.txt", 2), "[" + stub + "]\n[" + pagina + "]\n");
    std::string r;
    ASSERT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/lee_html.py", pagina},
                                         &r),
              0)
        << r;
    EXPECT_EQ(r,
              "charset windows-1252\n"
              "titulo Título: Túnel <norte> & \"sur\" - Fecha: 18/12/26\n"
              "celdas Punto|Código\n"
              "celdas P1|<b>&\n"
              "celdas P2|roca ñ €\n")
        << r;
    EXPECT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/xmllint", "--html", "--noout", "--encode", "UTF-8", pagina}), 0);
    std::string bytes = pruebas::leeTexto(pagina);
    EXPECT_NE(bytes.find("href=\"file://"), std::string::npos);
    EXPECT_NE(bytes.find("roca \xF1 \x80"), std::string::npos);
}

// The page behind a link to the working file is not truncated by the copy.
TEST_F(Listados, PaginaQueEsElFicheroDeTrabajo) {
    destinoElegido = DESTINO_HTML;
    std::string pagina = ImpresoraHTML::rutaPagina();
    std::filesystem::remove(pagina);
    std::filesystem::create_symlink(getRutaTemporal("LISTADO.$$$"), pagina);
    lista({{"N", 5, false}}, {{"1"}}, "");
    EXPECT_NE(pruebas::leeTexto(pagina).find("</HTML>"), std::string::npos);
}

// A catalogue whose page number pattern asks for a text is never used as a
// pattern: the listing ends with a message, the old file stays whole.
TEST_F(Listados, PatronDeCatalogoQueNoCuadra) {
    conf("ImprimeTextoConCabeceras", 1);
    std::string basico = inst.soporte + "/BASICO.MSG";
    std::string t = pruebas::leeTexto(basico);
    size_t p = t.find("1,7,\"Página %d\"");
    ASSERT_NE(p, std::string::npos);
    t.replace(p, 15, "1,7,\"Página %s%n\"");
    pruebas::escribeTexto(basico, t);
    std::filesystem::remove(basico.substr(0, basico.size() - 3) + "MSB");
    descargaCatalogos();
    pruebas::escribeTexto(destino, "bueno\n");
    lista({{"N", 5, false}}, {{"1"}}, ", \"cabeceras\": true");
    EXPECT_EQ(pruebas::leeTexto(destino), "bueno\n");
    EXPECT_NE(inst.interfaz.texto().find("ERROR"), std::string::npos) << inst.interfaz.texto();
    conf("ImprimeTextoConCabeceras", 0);
}

// The stylesheet of the installation's data folder, linked as a file URI.
TEST_F(Listados, HojaDeEstilo) {
    std::filesystem::create_directories(inst.instalacion + "/datos");
    pruebas::escribeTexto(inst.instalacion + "/datos/quorvel.css", "body {}\n");
    destinoElegido = DESTINO_HTML;
    lista({{"N", 5, false}}, {{"1"}}, "");
    std::string t = pruebas::leeTexto(ImpresoraHTML::rutaPagina());
    EXPECT_NE(t.find("href=\"" + uriFichero(inst.instalacion + "/datos/quorvel.css") + "\""), std::string::npos) << t;
    EXPECT_EQ(uriFichero("/obras/mi túnel/a&b.css"), "file:///obras/mi%20t%C3%BAnel/a%26b.css");
}

// --- tunnel listings

double zapato(const std::vector<std::pair<double, double>>& p) {
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& b = p[(i + 1) % p.size()];
        s += a.first * b.second - b.first * a.second;
    }
    return std::fabs(s) / 2;
}

// Half rings between arcs of radius 5 and 5.3 at chainages 10 m apart: each
// over-break volume is ten times the ring's area.
TEST_F(Listados, VolumenesEntrePerfiles) {
    std::vector<std::pair<double, double>> anillo;
    const int n = 64;
    for (int i = 0; i <= n; ++i)
        anillo.push_back({5.3 * std::cos(M_PI * i / n), 5.3 * std::sin(M_PI * i / n)});
    for (int i = n; i >= 0; --i)
        anillo.push_back({5.0 * std::cos(M_PI * i / n), 5.0 * std::sin(M_PI * i / n)});
    double a = zapato(anillo);
    std::vector<FilaVolumen> f;
    for (int i = 0; i < 4; ++i)
        anadeFilaVolumen(f, 100 + 10 * i, a, 0, a + 40);
    for (size_t i = 1; i < f.size(); ++i)
        EXPECT_NEAR(f[i].volumenFuera, 10 * a, 1e-6);
    EXPECT_NEAR(totalVolumenFuera(f), 30 * a, 1e-6);
    EXPECT_NEAR(10 * a, M_PI * (5.3 * 5.3 - 25) / 2 * 10, 0.05);
    EXPECT_EQ(f[0].volumenFuera, 0);
    // The printed listing: intervals between the profiles, totals at the end.
    conf("ImprimeTextoConCabeceras", 0);
    imprimeListadoVolumenes(f);
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find(plataforma::formatea("%11.3lf m³", 30 * a)), std::string::npos) << t;
    EXPECT_NE(t.find("Total sobreexc."), std::string::npos) << t;
    // Printed again, appended: the same rows a second time.
    conf("ConcatenarFichero", 1);
    imprimeListadoVolumenes(f);
    conf("ConcatenarFichero", 0);
    EXPECT_EQ(pruebas::leeTexto(destino), t + t);
}

// Perimeters 20 and 22 at 10 m: a surface of 210; the total length adds both.
TEST_F(Listados, PerimetrosYSuperficies) {
    std::vector<FilaArea> f;
    anadeFilaArea(f, 0, perimetroDesarrollado({{0, 0}, {0, 5}, {10, 5}, {10, 0}}));
    anadeFilaArea(f, 10, 22);
    EXPECT_DOUBLE_EQ(f[0].perimetro, 20);
    EXPECT_DOUBLE_EQ(f[1].superficie, 210);
    EXPECT_DOUBLE_EQ(totalSuperficie(f), 210);
    EXPECT_DOUBLE_EQ(totalPerimetro(f), 42);
    conf("ImprimeTextoConCabeceras", 0);
    imprimeListadoAreas(f);
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("     42.000 m"), std::string::npos) << t;
    EXPECT_NE(t.find("    210.000 m²"), std::string::npos) << t;
    EXPECT_EQ(lineasListaAreas(f), (std::vector<std::string>{"0.000       \t      20.000", "\t\t     210.000",
                                                             "10.000      \t      22.000"}));
}

// A point off the axis, or beyond the grade line, has empty columns.
TEST_F(Listados, PuntosSinEjeOSinRasante) {
    PuntoListado dentro{"P1", "clave", 1, 2, 3, true, 15, -2, true, 1.5, true, -0.2};
    PuntoListado sinEje{"P2", "", 4, 5, 6};
    PuntoListado sinRasante{"P3", "", 7, 8, 9, true, 5000, 1, false};
    EXPECT_EQ(lineaListaPunto(sinEje), "P2          \t      4.000\t      5.000\t   6.000\t\t\t\t\t              ");
    EXPECT_EQ(lineaListaPunto(sinRasante),
              "P3          \t      7.000\t      8.000\t   9.000\t   5000.000\t   1.000\t\t\t              ");
    conf("ImprimeTextoConCabeceras", 0);
    imprimeListadoPuntos({dentro, sinEje, sinRasante});
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("-0.200"), std::string::npos) << t;
    size_t p2 = t.find("P2");
    ASSERT_NE(p2, std::string::npos);
    std::string fila = t.substr(p2, t.find('\n', p2) - p2);
    EXPECT_EQ(fila.find("0.000", fila.find("6.000") + 5), std::string::npos) << fila;
    size_t p3 = t.find("P3");
    std::string fila3 = t.substr(p3, t.find('\n', p3) - p3);
    EXPECT_EQ(fila3.find("-9999"), std::string::npos);
    EXPECT_EQ(fila3.find("9.000", fila3.find("1.000")), std::string::npos) << fila3;
}

}  // namespace

namespace {

// --- the destination dialog, played by a scripted user

class DialogoListado : public Listados {
protected:
    void SetUp() override {
        Listados::SetUp();
        fijaEleccionDestino(nullptr);
        anfitrion::dialogos().fijaConductor(&guion);
    }
    void TearDown() override {
        anfitrion::dialogos().fijaConductor(nullptr);
        Listados::TearDown();
    }
    void paso(const char* dialogo, const std::string& texto) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(texto, p)) << texto;
        guion.anade(dialogo, p);
    }
    void cuatroColumnas() {
        Vector<Campo> c;
        for (const char* t : {"A", "B", "C", "D"})
            c.anade(Campo(t, 4, "%s", CAMPO_TEXTO, ALINEA_DERECHA, true));
        SalidaListado s("Listado de prueba");
        Listado l(nullptr, &c, &s, nullptr);
        for (int f = 0; f < 2; ++f) {
            for (int i = 0; i < 4; ++i)
                c[i].setTexto(i == 2 ? "" : (std::string(1, static_cast<char>('a' + i)) + std::to_string(f)).c_str());
            l.anadeFila();
        }
    }
    anfitrion::ConductorGuionDialogos guion;
};

// A file destination with its options; the settings and the last title and
// file stay for the next listing.
TEST_F(DialogoListado, FicheroConSusOpciones) {
    paso("listado51", "espera texto Listado de prueba");
    paso("listado51", "pon titulo Obra de Vilanova");
    paso("listado51", "pon destino fich");
    paso("listado51", "pon fichero ");
    paso("listado51", "pulsa aceptar");  // no file: stays open
    paso("listado51", "pon fichero " + destino);
    paso("listado51", "pon editar 1");
    paso("listado51", "pulsa aceptar");
    conf("ImprimeTextoConCabeceras", 0);
    cuatroColumnas();
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("Obra de Vilanova"), std::string::npos) << t;
    // The blank column starts among the available fields and is left out.
    EXPECT_NE(t.find("a0    b0    d0"), std::string::npos) << t;
    EXPECT_NE(inst.interfaz.texto().find("ALERTA: Falta el nombre del fichero de destino."), std::string::npos);
    EXPECT_EQ(pruebas::esperaLineas(inst.dir / "abiertos.txt", 2), "[" + stub + "]\n[" + destino + "]\n");
    EXPECT_EQ(ultimoFicheroDestino(), destino);
    EXPECT_EQ(ultimoTitulo(), "Obra de Vilanova");
    EXPECT_EQ(confImpresoraTexto("Destino", ""), "fich");
    EXPECT_EQ(confImpresoraEntero("AbrirEditor", 0), 1);
    conf("AbrirEditor", 0);
}

// Two fields moved and one left out print exactly those columns in that
// order; a cancelled dialog writes nothing.
TEST_F(DialogoListado, CamposMovidosYCancelacion) {
    paso("listado51", "pon destino fich");
    paso("listado51", "pon fichero " + destino);
    paso("listado51", "pulsa campos");
    paso("camposlistado", "pon camposinc 0 1");  // A and B to the available list
    paso("camposlistado", "pulsa izq");
    paso("camposlistado", "pon camposdis 2");  // B back: D, B
    paso("camposlistado", "pulsa camposdis doble");
    paso("camposlistado", "pulsa aceptar");
    paso("listado51", "pulsa aceptar");
    conf("ImprimeTextoConCabeceras", 0);
    cuatroColumnas();
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
    std::string t = pruebas::leeTexto(destino);
    EXPECT_NE(t.find("d0    b0\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("a0"), std::string::npos) << t;
    std::filesystem::remove(destino);
    paso("listado51", "pulsa cancel");
    cuatroColumnas();
    EXPECT_FALSE(std::filesystem::exists(destino));
}

// "No mostrar" skips the dialog next time: the listing goes to the printer
// (here the file printer), whatever destination was stored.
TEST_F(DialogoListado, SinDialogo) {
    paso("listado51", "pon destino html");
    paso("listado51", "pon ocultar 1");
    paso("listado51", "pulsa aceptar");
    cuatroColumnas();
    EXPECT_EQ(confImpresoraEntero("Dialogo", 1), 0);
    std::filesystem::remove(ImpresoraHTML::rutaPagina());
    std::string carpeta = inst.dir / "impresos";
    std::filesystem::create_directories(carpeta);
    escribeConfImpresoraTexto("CarpetaImpresoraFichero", carpeta);
    conf("ImpresoraPorDefecto", 0);
    escribeConfImpresoraTexto("Impresora", "Fichero PDF");
    cuatroColumnas();  // no step left for the dialog: it must not open
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
    EXPECT_FALSE(std::filesystem::exists(ImpresoraHTML::rutaPagina()));
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/Listado de prueba.pdf"));
    conf("Dialogo", 1);
    conf("ImpresoraPorDefecto", 1);
    escribeConfImpresoraTexto("CarpetaImpresoraFichero", "");
}


}  // namespace
