// The listing documents: the PDF read back by poppler and qpdf, the
// spreadsheet by openpyxl, the word-processor document by python-docx.
#include "tunnel/listados/impresora_dibujo.h"
#include "tunnel/listados/impresora_ofimatica.h"
#include "tunnel/listados/impresora_windows.h"
#include "tunnel/listados/listado.h"
#include "tunnel/listados/listados_tunel.h"
#include "host/dialogos.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include "host/arx.h"
#include "host/dxf.h"
#include "host/objetos.h"
#include "host/sesion.h"
#include "platform/registry/registro.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/error.h"
#include "host/procesos.h"
#include "platform/texto.h"
#include "tunnel/base/textos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <map>
#include <set>
#include <sstream>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace galerix;
using pruebas_galerix::Instalacion;

namespace {

// The user: files chosen from a list (or cancelled), questions answered.
class Usuario : public pruebas_galerix::InterfazRegistro {
public:
    int eligeFichero(const anfitrion::PeticionFichero& p, std::string& ruta) override {
        peticiones.push_back(p);
        if (ficheros.empty())
            return RTCAN;
        ruta = ficheros.front();
        ficheros.erase(ficheros.begin());
        return RTNORM;
    }
    int pregunta(const std::string& texto, const std::string&, int) override {
        preguntas.push_back(texto);
        return respuesta;
    }
    int pidePunto(const anfitrion::Punto3*, const std::string& m, anfitrion::Punto3& p) override {
        peticionesPunto.push_back(m);
        if (!hayPunto)
            return RTCAN;
        p = punto;
        return RTNORM;
    }
    std::vector<anfitrion::PeticionFichero> peticiones;
    std::vector<std::string> ficheros, preguntas, peticionesPunto;
    int respuesta = 0;
    bool hayPunto = true;
    anfitrion::Punto3 punto{100, 200, 0};
};

struct Columna {
    std::string titulo;
    int alineacion;
};

class Documentos : public ::testing::Test {
protected:
    void SetUp() override {
        fijaReloj([] { return static_cast<std::time_t>(1797600000); });  // 18/12/26
        anfitrion::sesion().fijaInterfaz(&usuario);
        std::filesystem::create_directories(inst.dir / "bin");
        setenv("PATH", (std::string(inst.dir / "bin") + ":/usr/bin:/bin").c_str(), 1);
        stub = inst.dir / "bin/xdg-open";
        pruebas::escribeTexto(stub, "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; done >> \"" +
                                        (inst.dir / "abiertos.txt") + "\"\n");
        chmod(stub.c_str(), 0755);
        fijaEleccionDestino([this](SalidaListado& s) {
            s.destino = destino;
            s.titulo = titulo;
            return true;
        });
    }
    void TearDown() override {
        fijaEleccionDestino(nullptr);
        fijaReloj(nullptr);
        anfitrion::sesion().fijaInterfaz(&inst.interfaz);
    }
    static void conf(const char* clave, int v) { EnteroConf("Impresora", clave, 0, 0, 0).setValor(v); }

    // A listing of these columns and rows through the framework.
    void lista(const std::vector<Columna>& cols, const std::vector<std::vector<std::string>>& filas,
               const char* t1 = nullptr, const char* t2 = nullptr) {
        Vector<Campo> c;
        for (const auto& k : cols)
            c.anade(Campo(k.titulo.c_str(), 6, "%s", CAMPO_TEXTO, k.alineacion, true));
        SalidaListado s("Listado de puntos");
        Listado l(t1, &c, &s, t2);
        for (const auto& f : filas) {
            for (size_t i = 0; i < f.size(); ++i)
                c[static_cast<int>(i)].setTexto(f[i].c_str());
            l.anadeFila();
        }
    }
    // A python script's output on the file, "" when it failed.
    std::string python(const char* script, const std::string& fichero) {
        std::string r;
        int e = anfitrion::ejecutaPrograma({"/usr/bin/python3", "-c", script, fichero}, &r);
        EXPECT_EQ(e, 0) << r;
        return r;
    }
    std::string programa(const std::vector<std::string>& argv) {
        std::string r;
        EXPECT_EQ(anfitrion::ejecutaPrograma(argv, &r), 0) << argv[0] << ": " << r;
        return r;
    }
    bool alertado(const std::string& texto) const {
        for (const auto& l : usuario.lineas)
            if (l.rfind("ALERTA: ", 0) == 0 && l.find(texto) != std::string::npos)
                return true;
        return false;
    }
    int alertas() const {
        int n = 0;
        for (const auto& l : usuario.lineas)
            n += l.rfind("ALERTA: ", 0) == 0;
        return n;
    }

    Instalacion inst;
    Usuario usuario;
    std::string stub, titulo = "Túnel de Vilanova";
    int destino = DESTINO_PDF;
};

const std::vector<Columna> kPuntos = {{"Punto", ALINEA_IZQUIERDA},
                                      {"Coord.X", ALINEA_DERECHA},
                                      {"P.K.", ALINEA_DERECHA},
                                      {"Épsilon", ALINEA_DERECHA},
                                      {"Código", ALINEA_CENTRO}};

std::vector<std::vector<std::string>> filasPuntos(int n) {
    std::vector<std::vector<std::string>> r;
    for (int i = 0; i < n; ++i)
        r.push_back({"P" + std::to_string(i + 1), plataforma::formatea("%.3f", 1000.5 + i),
                     plataforma::formatea("%.3f", 20.25 * i), plataforma::formatea("%.3f", -0.125 * i),
                     i % 2 ? "roca ñ" : "hormigón"});
    return r;
}

// --- PDF

// A4 landscape by default; titles, Spanish characters and every value in
// order; the first baseline on the top margin; the file passes qpdf.
TEST_F(Documentos, PDFPorDefecto) {
    std::string pdf = inst.dir / "puntos.pdf";
    usuario.ficheros = {pdf};
    lista(kPuntos, filasPuntos(3), "Puntos medidos", "Sección 2");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    ASSERT_EQ(usuario.peticiones.size(), 1u);
    EXPECT_EQ(usuario.peticiones[0].modo, anfitrion::PeticionFichero::GUARDAR);
    EXPECT_EQ(usuario.peticiones[0].titulo, "Guardar el listado en PDF");
    // Proposed: the drawing's path without extension, " - " and the description.
    EXPECT_NE(usuario.peticiones[0].rutaInicial.find(" - Listado de puntos"), std::string::npos)
        << usuario.peticiones[0].rutaInicial;
    EXPECT_EQ(pruebas::esperaLineas(inst.dir / "abiertos.txt", 2), "[" + stub + "]\n[" + pdf + "]\n");
    std::string info = programa({"/usr/bin/pdfinfo", pdf});
    EXPECT_NE(info.find("841.89 x 595.276 pts"), std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.substr(info.find("Pages:") + 6).c_str()), 1) << info;
    programa({"/usr/bin/qpdf", "--check", pdf});
    std::string t = programa({"/usr/bin/pdftotext", "-layout", pdf, "-"});
    std::vector<std::string> orden = {"Página 1",
                                      "Listado de puntos",
                                      "Túnel de Vilanova",
                                      "18/12/26",
                                      "Puntos medidos",
                                      "Sección 2",
                                      "Punto",
                                      "Coord.X",
                                      "Épsilon",
                                      "Código",
                                      "P1",
                                      "1000.500",
                                      "hormigón",
                                      "P2",
                                      "1001.500",
                                      "20.250",
                                      "-0.125",
                                      "roca ñ",
                                      "P3",
                                      "40.500",
                                      "-0.250"};
    size_t p = 0;
    for (const auto& o : orden) {
        size_t q = t.find(o, p);
        ASSERT_NE(q, std::string::npos) << o << "\n" << t;
        p = q + o.size();
    }
    // The first text (the page number) stands on the top margin: 20 mm are
    // 56.68 points below the top edge of 595.276.
    std::string y = python(R"(
import re, sys, zlib
datos = open(sys.argv[1], 'rb').read()
for m in re.finditer(rb'stream\r?\n(.*?)endstream', datos, re.S):
    s = m.group(1)
    try: s = zlib.decompress(s)
    except Exception: pass
    t = re.search(rb'BT\s+([-\d.]+)\s+([-\d.]+)\s+Td', s)
    if t:
        print('%.2f' % (595.276 - float(t.group(2))))
        break
)",
                           pdf);
    EXPECT_EQ(y, "56.68\n");
    std::string caja = programa({"/usr/bin/pdftotext", "-bbox", pdf, "-"});
    EXPECT_NE(caja.find(">Página</word>"), std::string::npos);
}

// Rows that do not fit go on further pages, each with its head and the
// column titles; a character the code page lacks becomes '?'.
TEST_F(Documentos, PDFVariasPaginas) {
    std::string pdf = inst.dir / "largo.pdf";
    usuario.ficheros = {pdf};
    conf("PDF.Hoja", 9);         // brought to A5
    conf("PDF.Orientacion", 0);  // portrait
    auto filas = filasPuntos(60);
    filas[59][4] = "≈ 3 m";
    lista(kPuntos, filas);
    conf("PDF.Hoja", 3);
    conf("PDF.Orientacion", 1);
    std::string info = programa({"/usr/bin/pdfinfo", pdf});
    EXPECT_NE(info.find("419.528 x 595.276 pts"), std::string::npos) << info;
    int paginas = std::atoi(info.substr(info.find("Pages:") + 6).c_str());
    EXPECT_GE(paginas, 2) << info;
    std::string ultima = programa(
        {"/usr/bin/pdftotext", "-layout", "-f", std::to_string(paginas), "-l", std::to_string(paginas), pdf, "-"});
    EXPECT_NE(ultima.find("Página " + std::to_string(paginas)), std::string::npos) << ultima;
    EXPECT_NE(ultima.find("Épsilon"), std::string::npos) << ultima;
    EXPECT_NE(ultima.find("P60"), std::string::npos) << ultima;
    size_t p60 = ultima.find("P60");
    EXPECT_NE(ultima.find('?', p60), std::string::npos) << ultima;
    // Every row once, in order, across the pages.
    std::string todo = programa({"/usr/bin/pdftotext", "-layout", pdf, "-"});
    size_t p = 0;
    for (int i = 1; i <= 60; ++i) {
        std::string fila = "P" + std::to_string(i) + " ";
        size_t q = todo.find(fila, p);
        ASSERT_NE(q, std::string::npos) << fila;
        p = q + fila.size();
    }
}

// An error libharu reports shows one alert, and nothing is asked or saved;
// a cancelled save dialog writes nothing either; a failed save leaves the
// file that was there.
TEST_F(Documentos, PDFErroresYCancelacion) {
    std::string pdf = inst.dir / "error.pdf";
    usuario.ficheros = {pdf};
    conf("PDF.PuntosTitulo", 0);
    lista(kPuntos, filasPuntos(5));
    conf("PDF.PuntosTitulo", 14);
    EXPECT_EQ(alertas(), 1) << usuario.texto();
    EXPECT_TRUE(alertado("PDF ERROR: error_no=1050")) << usuario.texto();
    EXPECT_TRUE(usuario.peticiones.empty());
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // Cancelled.
    usuario.ficheros.clear();
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(usuario.peticiones.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "abiertos.txt"));
    // A folder that does not exist: told, nothing opened.
    usuario.ficheros = {inst.dir / "no/existe/x.pdf"};
    lista(kPuntos, filasPuntos(2));
    EXPECT_TRUE(alertado("no/existe/x.pdf")) << usuario.texto();
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "abiertos.txt"));
}


// The PDF is written through a link to the file it names (the link stays),
// a read-only file is refused and kept, and a listing killed while it
// writes leaves nothing beside the target for the next run to find.
TEST_F(Documentos, PDFEnlaceSoloLecturaYListadoInterrumpido) {
    namespace fs = std::filesystem;
    fs::create_directories(inst.dir / "archivo");
    const std::string real = inst.dir / "archivo/puntos.pdf";
    const std::string enlace = inst.dir / "puntos.pdf";
    pruebas::escribeTexto(real, "anterior");
    fs::create_symlink("archivo/puntos.pdf", enlace);
    usuario.ficheros = {enlace};
    lista(kPuntos, filasPuntos(3));
    EXPECT_TRUE(fs::is_symlink(enlace));
    EXPECT_EQ(pruebas::leeTexto(real).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(alertas(), 0) << usuario.texto();

    pruebas::escribeTexto(real, "anterior");
    chmod(real.c_str(), 0444);
    usuario.ficheros = {enlace};
    lista(kPuntos, filasPuntos(3));
    EXPECT_EQ(pruebas::leeTexto(real), "anterior");
    EXPECT_TRUE(alertado("solo lectura")) << usuario.texto();
    EXPECT_TRUE(alertado("puntos.pdf")) << usuario.texto();
    chmod(real.c_str(), 0644);

    // A child killed by the file-size limit half-way through the file.
    const std::string pdf = inst.dir / "archivo/matado.pdf";
    pruebas::escribeTexto(pdf, "anterior");
    fflush(nullptr);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        usuario.ficheros = {pdf};
        struct rlimit limite {
            1000, 1000
        };
        setrlimit(RLIMIT_FSIZE, &limite);
        lista(kPuntos, filasPuntos(40));
        _exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
    EXPECT_EQ(WTERMSIG(estado), SIGXFSZ);
    EXPECT_EQ(pruebas::leeTexto(pdf), "anterior");
    auto nombres = [&] {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(inst.dir / "archivo"))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    };
    EXPECT_EQ(nombres(), (std::vector<std::string>{"matado.pdf", "puntos.pdf"}));
    usuario.ficheros = {pdf};
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(pruebas::leeTexto(pdf).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(nombres(), (std::vector<std::string>{"matado.pdf", "puntos.pdf"}));
}

// A full disk or a file-size limit while the office documents are written:
// the listing says so, nothing is opened and no cut document is left.
TEST_F(Documentos, DocumentosQueNoCabenEnElDisco) {
    namespace fs = std::filesystem;
    for (int d : {DESTINO_EXCEL, DESTINO_WORD, DESTINO_PDF}) {
        SCOPED_TRACE(d);
        destino = d;
        const std::string pdf = inst.dir / "lleno.pdf";
        pruebas::escribeTexto(pdf, "anterior");
        fs::remove(inst.dir / "abiertos.txt");
        fflush(nullptr);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            usuario.ficheros = {pdf};
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limite {
                1500, 1500
            };
            setrlimit(RLIMIT_FSIZE, &limite);
            lista(kPuntos, filasPuntos(300));
            int r = 0;
            if (!alertado("No se puede guardar"))
                r |= 1;
            if (fs::exists(inst.dir / "abiertos.txt"))
                r |= 2;
            for (const auto& e : fs::directory_iterator(anfitrionCarpetaTemporal())) {
                const std::string n = e.path().filename().string();
                if (n.find(".xlsx") != std::string::npos || n.find(".docx") != std::string::npos)
                    r |= 4;
            }
            _exit(r);
        }
        int estado = 0;
        ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
        ASSERT_TRUE(WIFEXITED(estado)) << estado;
        EXPECT_EQ(WEXITSTATUS(estado), 0) << "1 no alert, 2 opened, 4 a cut document left";
        EXPECT_EQ(pruebas::leeTexto(pdf), "anterior");
    }
}


// --- spreadsheet

const char* const kLeeHoja = R"(
import sys, openpyxl
h = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for fila in h.iter_rows():
    for c in fila:
        if c.value is not None:
            print('%s%d=%s:%r' % (c.column_letter, c.row, c.data_type, c.value))
)";

// The last document the opener was given.
std::string ultimoAbierto(const std::string& registro) {
    std::string t = pruebas::esperaLineas(registro, 2);
    size_t fin = t.rfind("]\n");
    size_t ini = t.rfind("\n[", fin);
    return fin == std::string::npos || ini == std::string::npos ? "" : t.substr(ini + 2, fin - ini - 2);
}

// B2 the header, B3 the description, B4 the date, the column titles in row
// 5, values from row 6: numbers as numbers, anything else as text, never a
// formula.
TEST_F(Documentos, HojaDeCalculo) {
    destino = DESTINO_EXCEL;
    titulo = "";
    EnteroConf("Impresora", "Dialogo", 1, 0, 0);
    StrConf("Impresora", "Cabecera", "").setValor("Obra del túnel de Vilanova");
    lista({{"Punto", ALINEA_IZQUIERDA}, {"Coord.X", ALINEA_DERECHA}, {"Código", ALINEA_CENTRO}},
          {{"P1", "1000.500", "=1+1"}, {"P2", "-2.5e3", "@SUMA(A1)"}, {"0012", "1,5", "+"}});
    StrConf("Impresora", "Cabecera", "").setValor("");
    std::string xlsx = ultimoAbierto(inst.dir / "abiertos.txt");
    ASSERT_NE(xlsx.find(".xlsx"), std::string::npos) << xlsx;
    EXPECT_EQ(xlsx.rfind(anfitrionCarpetaTemporal(), 0), 0u) << xlsx;
    EXPECT_EQ(python(kLeeHoja, xlsx),
              "B2=s:'Obra del túnel de Vilanova'\n"
              "B3=s:'Listado de puntos'\n"
              "B4=s:'18/12/26'\n"
              "B5=s:'Punto'\nC5=s:'Coord.X'\nD5=s:'Código'\n"
              "B6=s:'P1'\nC6=n:1000.5\nD6=s:'=1+1'\n"
              "B7=s:'P2'\nC7=n:-2500\nD7=s:'@SUMA(A1)'\n"
              "B8=n:12\nC8=s:'1,5'\nD8=s:'+'\n");
}

// Thirty columns reach AE, each in a cell of its own.
TEST_F(Documentos, HojaDeTreintaColumnas) {
    destino = DESTINO_EXCEL;
    std::vector<Columna> cols;
    std::vector<std::string> fila;
    for (int i = 0; i < 30; ++i) {
        cols.push_back({"C" + std::to_string(i + 1), ALINEA_DERECHA});
        fila.push_back("v" + std::to_string(i + 1));
    }
    conf("ImpFecha", 0);
    titulo = "";
    lista(cols, {fila});
    conf("ImpFecha", 1);
    std::string r = python(kLeeHoja, ultimoAbierto(inst.dir / "abiertos.txt"));
    EXPECT_NE(r.find("B3=s:'C1'\n"), std::string::npos) << r;
    EXPECT_NE(r.find("Z3=s:'C25'\nAA3=s:'C26'\n"), std::string::npos) << r;
    EXPECT_NE(r.find("AE4=s:'v30'\n"), std::string::npos) << r;
    EXPECT_NE(r.find("B4=s:'v1'\n"), std::string::npos) << r;
    EXPECT_EQ(ofimatica::nombreCelda(701, 0), "ZZ1");
    EXPECT_EQ(ofimatica::nombreCelda(702, 9), "AAA10");
    EXPECT_EQ(ofimatica::nombreCelda(-3, -1), "A1");
    double v = 0;
    for (const char* no : {"", "-", ".", "1e", "inf", "nan", "0x10", "1.5.2", "1 2", "1,5"})
        EXPECT_FALSE(ofimatica::textoNumerico(no, v)) << no;
    for (const char* si : {"0", " -12 ", "+.5", "3.", "1E-3"})
        EXPECT_TRUE(ofimatica::textoNumerico(si, v)) << si;
}

// --- word processor

const char* const kLeeDocumento = R"(
import sys, docx, docx.table, docx.text.paragraph
d = docx.Document(sys.argv[1])
al = {None: 'i', 0: 'i', 1: 'c', 2: 'd'}
cuerpo = d.element.body
for b in cuerpo.iterchildren():
    if b.tag.endswith('}p'):
        p = docx.text.paragraph.Paragraph(b, d)
        if p.text:
            negrita = all(r.bold for r in p.runs)
            print('P %s|%s|%s|%s' % (p.style.name, al[p.alignment], 'N' if negrita else '-', p.text))
    elif b.tag.endswith('}tbl'):
        t = docx.table.Table(b, d)
        print('T')
        for f in t.rows:
            print(' ' + ' | '.join('%s:%s:%s' % (c.paragraphs[0].style.name, al[c.paragraphs[0].alignment], c.text)
                                   for c in f.cells))
)";

// The titles as centred bold paragraphs in the title style, one table whose
// first row holds the column titles and whose rows hold the values, each
// cell aligned like its column.
TEST_F(Documentos, DocumentoDeTexto) {
    std::filesystem::create_directories(inst.instalacion + "/datos");
    std::filesystem::copy_file(std::string(QUORVEL_LISTADOS_DATOS) + "/listado.dot",
                               inst.instalacion + "/datos/listado.dot");
    destino = DESTINO_WORD;
    lista({{"Punto", ALINEA_IZQUIERDA}, {"P.K.", ALINEA_DERECHA}, {"Código", ALINEA_CENTRO}},
          {{"P1", "20.250", "roca & <b>"}, {"P2", "40.500", "hormigón"}}, "Puntos medidos");
    std::string docx = ultimoAbierto(inst.dir / "abiertos.txt");
    ASSERT_NE(docx.find(".docx"), std::string::npos) << docx;
    EXPECT_EQ(python(kLeeDocumento, docx),
              "P Título 1|c|N|Listado de puntos\n"
              "P Título 1|c|N|Túnel de Vilanova\n"
              "P Título 1|c|N|18/12/26\n"
              "P Título 1|c|N|Puntos medidos\n"
              "T\n"
              " Cabecera:i:Punto | Cabecera:d:P.K. | Cabecera:c:Código\n"
              " Listado:i:P1 | Listado:d:20.250 | Listado:c:roca & <b>\n"
              " Listado:i:P2 | Listado:d:40.500 | Listado:c:hormigón\n");
}

// With no template the default styles; bold is switched only on a change;
// text between rows ends the table and the next one has no title row.
TEST_F(Documentos, DocumentoSinPlantillaYDosTablas) {
    Vector<Campo> c;
    c.anade(Campo("Punto", 5, "%s", CAMPO_TEXTO, ALINEA_IZQUIERDA, true));
    c.anade(Campo("Cota", 8, "%s", CAMPO_TEXTO, ALINEA_DERECHA, true));
    Listado l(nullptr, &c, nullptr, nullptr);
    for (const char* v : {"P1", "P2", "P3"}) {
        c[0].setTexto(v);
        c[1].setTexto("1.000");
        l.anadeFila();
    }
    SalidaListado s("Listado de puntos");
    s.titulo = "";
    {
        ImpresoraWord w(&s);
        w.setNegrita(true);
        w.setNegrita(true);  // no change: nothing toggled
        w.escribeLinea("negrita");
        w.setNegrita(false);
        w.setNegrita(false);
        w.escribeLinea("normal");
        w.escribeCabeceraColumnas(&l);
        c[0].setFila(0);
        c[1].setFila(0);
        w.escribeFila(&l);
        w.escribeLinea("Tramo siguiente");
        for (int f = 1; f < 3; ++f) {
            c[0].setFila(f);
            c[1].setFila(f);
            w.escribeFila(&l);
        }
        w.saltaPagina();
        w.escribeLinea("Fin");
    }
    s.listado = nullptr;
    s.cancelado = true;
    std::string docx = ultimoAbierto(inst.dir / "abiertos.txt");
    EXPECT_EQ(python(kLeeDocumento, docx),
              "P Normal|i|N|negrita\n"
              "P Normal|i|-|normal\n"
              "T\n"
              " Normal:i:Punto | Normal:d:Cota\n"
              " Normal:i:P1 | Normal:d:1.000\n"
              "P Normal|i|-|Tramo siguiente\n"
              "T\n"
              " Normal:i:P2 | Normal:d:1.000\n"
              " Normal:i:P3 | Normal:d:1.000\n"
              "P Normal|i|-|\n\n"  // the page break
              "P Normal|i|-|Fin\n");
    // The page break stands in the document.
    std::string xml;
    ASSERT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/unzip", "-p", docx, "word/document.xml"}, &xml), 0);
    EXPECT_NE(xml.find("<w:br w:type=\"page\"/>"), std::string::npos);
    EXPECT_EQ(alineacionWord(ALINEA_DERECHA), 2);
    EXPECT_EQ(alineacionWord(ALINEA_CENTRO), 1);
    EXPECT_EQ(alineacionWord(7), 0);
}


// --- printer

std::string json(const std::string& t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\')
            r += '\\';
        r += c;
    }
    return r + "\"";
}

// A device that fails in a way of its own (not the module's error) when its
// document ends.
class DispositivoQueRevienta : public impresion::DispositivoGrabacion {
public:
    using DispositivoGrabacion::DispositivoGrabacion;
    bool cierraDocumento() override { throw std::runtime_error("el dispositivo"); }
};

class Impresora : public Documentos {
protected:
    void SetUp() override {
        Documentos::SetUp();
        destino = DESTINO_IMPRESORA;
        fijaFabricaDispositivo([this](const std::string& nombre) -> std::unique_ptr<impresion::Dispositivo> {
            impresoras.push_back(nombre);
            if (sinImpresora)
                return nullptr;
            if (revienta)
                return std::make_unique<DispositivoQueRevienta>(a4, &registro);
            auto d = std::make_unique<impresion::DispositivoGrabacion>(a4, &registro);
            d->falla = falla;
            return d;
        });
    }
    void TearDown() override {
        fijaFabricaDispositivo(nullptr);
        Documentos::TearDown();
    }
    // The drawing calls of the pages (fonts aside), one a line.
    std::string dibujo() const {
        std::string r;
        for (const auto& l : registro)
            if (l.rfind("FUENTE", 0) != 0 && l.rfind("USA", 0) != 0 && l.rfind("DOCUMENTO", 0) != 0)
                r += l + "\n";
        return r;
    }
    // The listing through the framework, and what the script expects of it.
    std::string esperado(const std::vector<std::pair<std::string, int>>& cols, std::vector<int> anchos,
                         const std::vector<std::vector<std::string>>& filas, const char* t1) {
        Vector<Campo> c;
        for (size_t i = 0; i < cols.size(); ++i)
            c.anade(Campo(cols[i].first.c_str(), anchos[i], "%s", CAMPO_TEXTO, cols[i].second, true));
        {
            SalidaListado s("Listado de puntos");
            Listado l(t1, &c, &s, nullptr);
            for (const auto& f : filas) {
                for (size_t i = 0; i < f.size(); ++i)
                    c[static_cast<int>(i)].setTexto(f[i].c_str());
                l.anadeFila();
            }
        }
        // The metrics of the listing font, as the device gave them.
        int asc = 0, desc = 0, ancho = 0;
        for (const auto& l : registro)
            if (l.rfind("FUENTE 0 ", 0) == 0)
                std::sscanf(l.c_str(), "FUENTE 0 %*d %*d %d %d %d", &asc, &desc, &ancho);
        std::string d = plataforma::formatea(
            "{\"ancho_px\": %d, \"alto_px\": %d, \"ancho_mm\": %d, \"alto_mm\": %d, \"margen_mm\": 20, "
            "\"ascendente\": %d, \"descendente\": %d, \"ancho_maximo\": %d, \"numera\": true, \"primera_pagina\": 1, "
            "\"formato_pagina\": \"Página %%d\", \"cabecera\": \"\", \"descripcion\": \"Listado de puntos\", "
            "\"fecha\": \"18/12/26\", ",
            a4.anchoPx, a4.altoPx, a4.anchoMm, a4.altoMm, asc, desc, ancho);
        d += "\"titulo\": " + json(titulo) + ", \"titulo1\": " + json(t1 ? t1 : "") + ", \"columnas\": [";
        for (size_t i = 0; i < cols.size(); ++i)
            d += std::string(i ? "," : "") + "{\"titulo\": " + json(cols[i].first) +
                 ", \"ancho\": " + std::to_string(c[static_cast<int>(i)].ancho) +
                 ", \"alineacion\": " + std::to_string(cols[i].second) + "}";
        d += "], \"filas\": [";
        for (size_t i = 0; i < filas.size(); ++i) {
            d += i ? ",[" : "[";
            for (size_t j = 0; j < filas[i].size(); ++j)
                d += (j ? "," : "") + json(filas[i][j]);
            d += "]";
        }
        d += "]}";
        pruebas::escribeTexto(inst.dir / "d.json", d);
        programa({"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/impresora_esperada.py", inst.dir / "d.json",
                  inst.dir / "esperado.txt"});
        return pruebas::leeTexto(inst.dir / "esperado.txt");
    }

    impresion::Capacidades a4{4960, 7016, 210, 297, 600};
    std::vector<std::string> registro, impresoras;
    std::string falla;
    bool sinImpresora = false;
    bool revienta = false;
};

// An A4 printer at 600 dpi with margins of 20 mm: the left margin 472 and
// the font 83 pixels high; a narrow table centred, a wide one squeezed to
// the width, pages broken at the bottom margin with the head repeated.
TEST_F(Impresora, CoordenadasSegunLasReglas) {
    // Narrow: three columns, two pages.
    std::vector<std::vector<std::string>> filas;
    for (int i = 0; i < 70; ++i)
        filas.push_back({"P" + std::to_string(i + 1), plataforma::formatea("%.3f", 100.5 * i), "roca"});
    std::string e = esperado({{"Punto", ALINEA_IZQUIERDA}, {"P.K.", ALINEA_DERECHA}, {"Código", ALINEA_CENTRO}},
                             {8, 10, 8}, filas, "Puntos medidos");
    EXPECT_EQ(dibujo(), e);
    EXPECT_EQ(e.substr(0, 40), "PAGINA\nTEXTO 4487 472 derecha Página 1\n");
    EXPECT_NE(registro[0].find("DOCUMENTO Listado de puntos"), std::string::npos);
    EXPECT_NE(registro[1].find("FUENTE 0 83 400 "), std::string::npos) << registro[1];
    EXPECT_NE(e.find("PAGINA\nTEXTO 4487 472 derecha Página 2"), std::string::npos);
    EXPECT_TRUE(usuario.preguntas.empty());
    // Wide: twelve columns squeezed to the width; a value that no longer fits
    // asks once; No goes on.
    registro.clear();
    std::vector<std::pair<std::string, int>> doce;
    for (int i = 0; i < 12; ++i)
        doce.push_back({"Col" + std::to_string(i), i == 0 ? ALINEA_IZQUIERDA : ALINEA_DERECHA});
    std::vector<std::vector<std::string>> anchas;
    for (int i = 0; i < 3; ++i)
        anchas.push_back(std::vector<std::string>(12, std::string(10, 'x')));
    e = esperado(doce, std::vector<int>(12, 10), anchas, nullptr);
    EXPECT_EQ(dibujo(), e);
    EXPECT_EQ(usuario.preguntas.size(), 1u);
}

// Yes to the too-wide question abandons the document; a printer that
// cannot be had says once that nothing was printed.
TEST_F(Impresora, AbandonoYSinImpresora) {
    usuario.respuesta = 1;
    lista(kPuntos, {{std::string(200, 'x'), "1", "2", "3", "4"}, {"P2", "1", "2", "3", "4"}});
    EXPECT_EQ(usuario.preguntas.size(), 1u);
    ASSERT_FALSE(registro.empty());
    EXPECT_EQ(registro.back(), "ABORTA");
    // No printer.
    registro.clear();
    sinImpresora = true;
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(alertas(), 1) << usuario.texto();
    EXPECT_TRUE(alertado("No se ha impreso nada")) << usuario.texto();
    // The text mode says it the same way.
    conf("ModoImpresion", 1);
    lista(kPuntos, filasPuntos(2));
    conf("ModoImpresion", 2);
    EXPECT_EQ(alertas(), 2) << usuario.texto();
    // A page that cannot be started: told, and the document dropped.
    sinImpresora = false;
    falla = "pagina";
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(registro.back(), "ABORTA");
    EXPECT_TRUE(alertado("al empezar una página")) << usuario.texto();
    // The last page that cannot end: said, and the document dropped, never
    // ended as if it had printed.
    falla = "fin";
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(registro.back(), "ABORTA");
    EXPECT_TRUE(alertado("al terminar el documento")) << usuario.texto();
}

// A device failing in a way of its own as the listing is finished in the
// destructors: the program goes on, and the command is left to report it.
TEST_F(Impresora, FalloDelDispositivoAlTerminarQuedaParaLaOrden) {
    revienta = true;
    lista(kPuntos, filasPuntos(2));
    std::string tipo;
    EXPECT_TRUE(tomaFalloEjecucion(tipo));
    EXPECT_EQ(tipo, "std::runtime_error");
}

// The text print job: lines from the top, a form feed ends the page, the
// line that does not fit goes on the next page.
TEST_F(Impresora, TrabajoDeTexto) {
    a4 = {1000, 1000, 100, 100, 72};  // 10 points: lines of 11 pixels, 90 a page
    std::string t;
    for (int i = 1; i <= 130; ++i)
        t += "linea " + std::to_string(i) + "\n";
    t += "\f\nultima " + std::string(130, 'z') + "\r\n";
    pruebas::escribeTexto(inst.dir / "trabajo.txt", t);
    ContextoImpresora contexto;
    EXPECT_EQ(imprimeFicheroTexto(inst.dir / "trabajo.txt", "Trabajo", &contexto, "Oficina"), 1);
    EXPECT_EQ(impresoras, std::vector<std::string>{"Oficina"});
    std::vector<std::string> paginas(1);
    for (const auto& l : registro) {
        if (l == "FIN_PAGINA")
            paginas.emplace_back();
        else if (l.rfind("TEXTO", 0) == 0)
            paginas.back() += l + "\n";
    }
    ASSERT_EQ(paginas.size(), 4u) << dibujo();  // 90 + 40 lines, the last page, nothing after
    EXPECT_EQ(paginas[0].substr(0, 28), "TEXTO 0 8 izquierda linea 1\n");
    EXPECT_NE(paginas[0].find("TEXTO 0 987 izquierda linea 90\n"), std::string::npos) << paginas[0];
    EXPECT_EQ(paginas[1].substr(0, 29), "TEXTO 0 8 izquierda linea 91\n");
    EXPECT_NE(paginas[1].find("linea 130\n"), std::string::npos);
    EXPECT_EQ(paginas[2], "TEXTO 0 8 izquierda ultima " + std::string(120, 'z') + "\nTEXTO 0 19 izquierda " +
                              std::string(10, 'z') + "\n");
    EXPECT_TRUE(paginas[3].empty());
    EXPECT_EQ(registro.back(), "FIN_DOCUMENTO");
    // A file that cannot be read.
    EXPECT_EQ(imprimeFicheroTexto(inst.dir / "no.txt", "Trabajo", &contexto, "Oficina"), -2);
    // A page that cannot end: the document is dropped, never left open.
    registro.clear();
    ContextoImpresora otro;
    falla = "fin";
    EXPECT_EQ(imprimeFicheroTexto(inst.dir / "trabajo.txt", "Trabajo", &otro, "Oficina"), 0);
    EXPECT_EQ(registro.back(), "ABORTA");
}


// The print system, played by scripts in PATH: "lpstat" names two printers
// and the default, "lp" keeps its arguments and the file it was given.
class SistemaImpresion : public Documentos {
protected:
    void SetUp() override {
        Documentos::SetUp();
        destino = DESTINO_IMPRESORA;
        std::string bin = inst.dir / "bin";
        pruebas::escribeTexto(bin + "/lpstat",
                              "#!/bin/sh\ncase \"$1\" in\n-e) printf 'Oficina\\nPlotter A0\\n' ;;\n"
                              "-d) echo 'system default destination: Oficina' ;;\nesac\n");
        pruebas::escribeTexto(bin + "/lp", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" +
                                               (inst.dir / "lp.txt") + "\"\nfor a; do f=$a; done\ncp \"$f\" \"" +
                                               (inst.dir / "enviado.pdf") + "\"\n");
        chmod((bin + "/lpstat").c_str(), 0755);
        chmod((bin + "/lp").c_str(), 0755);
    }
    // The lines of the text of a PDF, blanks between words squeezed.
    std::string textoPDF(const std::string& pdf) {
        std::string t = programa({"/usr/bin/pdftotext", "-layout", pdf, "-"}), r;
        bool blanco = false;
        for (char c : t) {
            if (c == ' ') {
                blanco = true;
                continue;
            }
            if (blanco && c != '\n' && !r.empty() && r.back() != '\n')
                r += ' ';
            blanco = false;
            r += c;
        }
        return r;
    }
};

// The default printer of the print system gets the document by argument
// vector: the printer, the title and the file, never a shell.
TEST_F(SistemaImpresion, ImpresoraDelSistema) {
    lista(kPuntos, filasPuntos(3));
    EXPECT_EQ(pruebas::leeTexto(inst.dir / "lp.txt").substr(0, 47),
              "[-d]\n[Oficina]\n[-t]\n[Listado de puntos]\n[--]\n[/");
    std::string t = textoPDF(inst.dir / "enviado.pdf");
    size_t p = 0;
    for (const char* o : {"Página 1", "Listado de puntos", "Punto Coord.X P.K. Épsilon Código", "P1 1000.500",
                          "0.000 -0.000 hormigón", "P3 1002.500", "40.500 -0.250 hormigón"}) {
        size_t q = t.find(o, p);
        ASSERT_NE(q, std::string::npos) << o << "\n" << t;
        p = q;
    }
    EXPECT_EQ(alertas(), 0) << usuario.texto();
}

// A printer that refuses the document: the user is told the print system's
// own words, in the table mode and in the text mode.
TEST_F(SistemaImpresion, RechazoConLasPalabrasDelSistema) {
    pruebas::escribeTexto(inst.dir / "bin/lp",
                          "#!/bin/sh\necho 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n");
    lista(kPuntos, filasPuntos(3));
    EXPECT_TRUE(alertado("al terminar el documento en la impresora.\nlp: Error - The printer or class does not exist."))
        << usuario.texto();
    conf("ModoImpresion", 1);
    lista(kPuntos, filasPuntos(3));
    conf("ModoImpresion", 2);
    EXPECT_EQ(alertas(), 2) << usuario.texto();
    EXPECT_EQ(usuario.texto().find(inst.dir / "bin/lp"), std::string::npos) << usuario.texto();
}

// The file printer leaves each document in its folder, in the table mode
// and in the text mode; with no dialog the listing goes straight there
// with the last confirmed title.
TEST_F(SistemaImpresion, ImpresoraFichero) {
    std::string carpeta = inst.dir / "impresos";
    std::filesystem::create_directories(carpeta);
    StrConf("Impresora", "CarpetaImpresoraFichero", "").setValor(carpeta.c_str());
    EXPECT_EQ(impresorasDisponibles(), (std::vector<std::string>{"Oficina", "Plotter A0", "Fichero PDF"}));
    conf("ImpresoraPorDefecto", 0);
    StrConf("Impresora", "Impresora", "").setValor("Fichero PDF");
    lista(kPuntos, filasPuntos(3));
    std::string t = textoPDF(carpeta + "/Listado de puntos.pdf");
    EXPECT_NE(t.find("20.250 -0.125 roca ñ"), std::string::npos) << t;
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "lp.txt"));
    // The text mode: the working file's lines, in order.
    conf("ModoImpresion", 1);
    lista(kPuntos, filasPuntos(3));
    conf("ModoImpresion", 2);
    t = textoPDF(carpeta + "/Listado de puntos (2).pdf");
    EXPECT_LT(t.find("Listado de puntos"), t.find("P1 1000.500"));
    EXPECT_LT(t.find("P1 1000.500"), t.find("P3 1002.500")) << t;
    // No dialog: the printer, whatever the stored destination says.
    fijaEleccionDestino(nullptr);
    conf("Dialogo", 0);
    StrConf("Impresora", "Destino", "").setValor("html");
    ultimoTitulo() = "Último título";
    lista(kPuntos, filasPuntos(1));
    t = textoPDF(carpeta + "/Listado de puntos (3).pdf");
    EXPECT_NE(t.find("Último título"), std::string::npos) << t;
    // A printer that is gone: the print dialog of ours is asked instead, and
    // cancelled there nothing is printed, said once.
    StrConf("Impresora", "Impresora", "").setValor("Desaparecida");
    conf("ImpresoraPorDefecto", 0);
    lista(kPuntos, filasPuntos(1));
    EXPECT_FALSE(std::filesystem::exists(carpeta + "/Listado de puntos (4).pdf"));
    EXPECT_TRUE(alertado("No se ha impreso nada")) << usuario.texto();
    EXPECT_NE(usuario.texto().find("DIALOGO impresoras"), std::string::npos) << usuario.texto();
    conf("Dialogo", 1);
    conf("ImpresoraPorDefecto", 1);
    StrConf("Impresora", "CarpetaImpresoraFichero", "").setValor("");
}


// --- table in the drawing

const char* const kLeeDibujo = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'TEXT':
        p = e.dxf.align_point if e.dxf.get('halign', 0) else e.dxf.insert
        print('T|%s|%.4f|%.4f|%d|%s' % (e.dxf.layer, p[0], p[1], e.dxf.get('halign', 0), e.dxf.text))
    elif t == 'LINE':
        print('L|%s|%.4f|%.4f|%.4f|%.4f' % (e.dxf.layer, e.dxf.start[0], e.dxf.start[1], e.dxf.end[0], e.dxf.end[1]))
    else:
        print('?|' + t)
)";

struct TextoDibujo {
    std::string capa, texto;
    double x, y;
    int alineacion;
};
struct LineaDibujo {
    std::string capa;
    double x0, y0, x1, y1;
};

class TablaDibujo : public Documentos {
protected:
    void SetUp() override {
        Documentos::SetUp();
        anfitrion::sesion().bd().vacia();
        destino = DESTINO_DIBUJO;
        creaCapa("LISTADOS", 3);
        creaCapa("ACTUAL", 1);
        escribeConfImpresoraTexto("Capa", "LISTADOS");
    }
    // The drawing saved and read back by ezdxf.
    void lee() {
        textos.clear();
        lineas.clear();
        std::string dxf = inst.dir / "dibujo.dxf", error;
        ASSERT_TRUE(anfitrion::guardaDxf(anfitrion::sesion().bd(), dxf, error)) << error;
        std::string r = python(kLeeDibujo, dxf);
        std::istringstream es(r);
        std::string l;
        while (std::getline(es, l)) {
            std::vector<std::string> c;
            size_t p = 0;
            for (int i = 0; i < 5; ++i) {
                size_t q = l.find('|', p);
                c.push_back(l.substr(p, q - p));
                p = q + 1;
            }
            c.push_back(l.substr(p));
            if (c[0] == "T")
                textos.push_back(
                    {c[1], c[5], std::atof(c[2].c_str()), std::atof(c[3].c_str()), std::atoi(c[4].c_str())});
            else if (c[0] == "L")
                lineas.push_back({c[1], std::atof(c[2].c_str()), std::atof(c[3].c_str()), std::atof(c[4].c_str()),
                                  std::atof(c[5].c_str())});
            else
                otras.push_back(l);
        }
    }
    std::vector<TextoDibujo> textos;
    std::vector<LineaDibujo> lineas;
    std::vector<std::string> otras;
};

// The listing as one table at the picked point: merged title rows, a row
// of column titles, a row per point, widths 1.2 times the widest text.
TEST_F(TablaDibujo, TablaEnElPunto) {
    lista(kPuntos, filasPuntos(3));
    EXPECT_EQ(anfitrion::sesion().bd().capaActual(), "ACTUAL");
    lee();
    EXPECT_TRUE(otras.empty()) << otras[0];
    std::string todos;
    for (const auto& t : textos)
        todos += t.texto + "|" + std::to_string(t.y) + "\n";
    ASSERT_EQ(textos.size(), 2u + 5 + 15) << todos;
    for (const auto& t : textos)
        EXPECT_EQ(t.capa, "LISTADOS");
    // Rows from the top: the titles alone in their rows, then five texts a row.
    std::map<double, std::vector<TextoDibujo>, std::greater<double>> filas;
    for (const auto& t : textos)
        filas[std::round(t.y * 1000) / 1000].push_back(t);
    ASSERT_EQ(filas.size(), 2u + 1 + 3);
    auto f = filas.begin();
    for (const char* titulo : {"Listado de puntos", "Túnel de Vilanova"}) {
        ASSERT_EQ(f->second.size(), 1u);
        EXPECT_EQ(f->second[0].texto, titulo);
        ++f;
    }
    std::vector<std::string> cabecera;
    for (const auto& t : f->second)
        cabecera.push_back(t.texto);
    EXPECT_EQ(cabecera, (std::vector<std::string>{"Punto", "Coord.X", "P.K.", "Épsilon", "Código"}));
    ++f;
    EXPECT_EQ(f->second[1].texto, "1000.500");
    EXPECT_EQ(f->second[1].alineacion, 2);  // right-aligned column
    EXPECT_EQ(f->second[0].alineacion, 0);
    // The frame: the picked point at the top left; the columns as wide as
    // 1.2 times their widest text.
    std::set<double> xs;
    double arriba = -1e9;
    for (const auto& l : lineas) {
        if (std::fabs(l.x0 - l.x1) < 1e-9)
            xs.insert(std::round(l.x0 * 1e6) / 1e6);
        arriba = std::max({arriba, l.y0, l.y1});
    }
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_NEAR(*xs.begin(), 100, 1e-6);
    EXPECT_NEAR(arriba, 200, 1e-6);
    std::vector<double> x(xs.begin(), xs.end());
    for (size_t j = 0; j < 5; ++j) {
        double mayor = 0;
        for (const auto& t : textos)
            if (t.y < std::next(filas.begin())->first - 1e-6) {
                // Texts of column j: between its lines.
                bool dentro = t.alineacion == 2 ? (t.x > x[j] && t.x <= x[j + 1] + 1e-9)
                                                : (t.x >= x[j] && t.x < x[j + 1]);
                double ancho = 0, alto = 0;
                if (dentro && anfitrionExtensionTexto("Standard", 2.5, t.texto.c_str(), &ancho, &alto) == RTNORM)
                    mayor = std::max(mayor, ancho);
            }
        EXPECT_NEAR(x[j + 1] - x[j], 1.2 * mayor, 1e-4) << j;
    }
    // The title rows are merged: no column line crosses them.
    double yTitulo = std::next(filas.begin())->first;
    for (const auto& l : lineas)
        if (std::fabs(l.x0 - l.x1) < 1e-9 && l.x0 > 100 + 1e-6 && l.x0 < x.back() - 1e-6) {
            EXPECT_FALSE(std::min(l.y0, l.y1) < yTitulo && std::max(l.y0, l.y1) > yTitulo) << l.x0;
        }
}

// Without table styles the listing is drawn as texts with their frames; a
// cancelled point draws nothing; the current layer comes back either way.
TEST_F(TablaDibujo, TextosConMarcosYCancelacion) {
    anfitrionDiccionarioEstilosTabla(false);
    lista(kPuntos, filasPuntos(2));
    anfitrionDiccionarioEstilosTabla(true);
    EXPECT_EQ(anfitrion::sesion().bd().capaActual(), "ACTUAL");
    lee();
    EXPECT_EQ(textos.size(), 2u + 5 + 10);
    // The title frames span every column and its two characters of gap.
    double mayor = 0;
    for (const auto& l : lineas)
        mayor = std::max(mayor, std::fabs(l.x1 - l.x0));
    EXPECT_NEAR(mayor, (5 + 8 + 6 + 7 + 8) + 2 * 5, 1e-9);  // widths fitted to the values, text height 1
    // Every title line is framed across the full width.
    int completas = 0;
    for (const auto& l : lineas)
        completas += std::fabs(std::fabs(l.x1 - l.x0) - mayor) < 1e-9;
    EXPECT_GE(completas, 2 * 2);  // bottom and top of each title line
    // The right-aligned values end at their column's width.
    for (const auto& t : textos)
        if (t.texto == "1000.500") {
            EXPECT_EQ(t.alineacion, 2);
        }
    // Cancelled.
    size_t antes = anfitrion::sesion().bd().entidades().size();
    usuario.hayPunto = false;
    lista(kPuntos, filasPuntos(2));
    EXPECT_EQ(anfitrion::sesion().bd().entidades().size(), antes);
    EXPECT_EQ(anfitrion::sesion().bd().capaActual(), "ACTUAL");
    EXPECT_EQ(usuario.peticionesPunto.back(), "\nPunto de inserción del listado: ");
}

// A column or a row whose cells are all merged keeps its size.
TEST_F(TablaDibujo, FilasYColumnasUnidas) {
    AcDbTable t;
    t.setNumColumns(2);
    t.insertRows(1, 3, 1);
    t.mergeCells(0, 0, 0, 1);
    t.setTextString(0, 0, "Título largo de la tabla");
    t.setTextString(1, 0, "A");
    t.setTextString(1, 1, "B");
    double alto = t.rowHeight(0), ancho = t.columnWidth(1);
    t.mergeCells(1, 1, 0, 1);
    ImpresoraDibujoAcad::ajustaAnchosColumna(&t, 1.2);
    ImpresoraDibujoAcad::ajustaAltosFila(&t, 1.2);
    EXPECT_EQ(t.rowHeight(0), alto);
    EXPECT_EQ(t.columnWidth(1), ancho);
    EXPECT_GT(t.columnWidth(0), 0);
}


// --- the set-up of the destinations, through the host program

// The four set-up functions of the set-up module show their dialogs and
// keep what the user accepts (a decimal comma as a point); a value that is
// not a number keeps the dialog open; a cancelled dialog changes nothing.
TEST(ConfiguracionListados, DialogosDeLaConfiguracion) {
    namespace fs = std::filesystem;
    pruebas::CarpetaTemporal dir;
    std::string inst = dir / "inst";
    fs::create_directories(inst + "/arx");
    fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/support", inst + "/support", fs::copy_options::recursive);
    fs::copy_file(QUORVEL_TRELMO, inst + "/arx/trelmo.so");
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    setenv("QUORVEL_REGISTRO_MAQUINA", (dir / "maquina").c_str(), 1);
    setenv("QUORVEL_REGISTRO_USUARIO", (dir / "usuario").c_str(), 1);
    pruebas::escribeTexto(dir / "guion.txt",
                          "orden (C:KVR5_CONF_IMP)\n"
                          "dialogo confimpresora espera izquierdo 20\n"
                          "dialogo confimpresora espera altura -10\n"
                          "dialogo confimpresora pon izquierdo 2,5\n"
                          "dialogo confimpresora pulsa aceptar\n"
                          "dialogo confimpresora pon izquierdo 25\n"
                          "dialogo confimpresora pon modo 0\n"
                          "dialogo confimpresora pon carpeta /obras/impresos\n"
                          "dialogo confimpresora pulsa aceptar\n"
                          "orden (C:KVR5_CONF_IMP_PDF)\n"
                          "dialogo confpdf espera hoja 3\n"
                          "dialogo confpdf pon hoja 4\n"
                          "dialogo confpdf pon fuentelistado 0\n"
                          "dialogo confpdf pon ver 0\n"
                          "dialogo confpdf pulsa aceptar\n"
                          "orden (C:KVR5_CONF_IMP_DIB)\n"
                          "dialogo confdibujo pon capa LISTADOS\n"
                          "dialogo confdibujo pon altura 1e999\n"
                          "dialogo confdibujo pulsa aceptar\n"
                          "dialogo confdibujo pon altura 2,5\n"
                          "dialogo confdibujo pon tablas 0\n"
                          "dialogo confdibujo pulsa aceptar\n"
                          "orden (C:KVR5_CONF_IMP_WORD)\n"
                          "dialogo confword espera titulo Título 1\n"
                          "dialogo confword pon plantilla otra.dotx\n"
                          "dialogo confword pulsa cancel\n");
    std::string antes = fs::current_path();
    fs::current_path(dir.ruta());
    int codigo = anfitrion::ejecutaPrograma({QUORVEL_ANFITRION, "--load", inst + "/arx/trelmo.so", "--script",
                                             dir / "guion.txt", "--transcript", dir / "transcripcion.txt"});
    fs::current_path(antes);
    std::string t = pruebas::leeTexto(dir / "transcripcion.txt");
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(t.find("se esperaba"), std::string::npos) << t;
    EXPECT_NE(t.find("ALERTA: El valor 2,5 no es un número válido."), std::string::npos) << t;  // margins: whole mm
    EXPECT_NE(t.find("ALERTA: El valor 1e999 no es un número válido."), std::string::npos) << t;
    auto almacen = plataforma::creaRegistroFicheros(dir / "maquina", dir / "usuario");
    auto lee = [&](const char* nombre) {
        plataforma::ValorRegistro v;
        if (!almacen->lee(plataforma::RaizRegistro::Maquina, "Software\\Quorvel\\XkeGalerix\\Config\\Impresora", nombre,
                          v))
            return std::string("<no está>");
        if (v.tipo == plataforma::REG_DWORD && v.datos.size() >= 4)
            return std::to_string(static_cast<int32_t>(v.datos[0] | (v.datos[1] << 8) | (v.datos[2] << 16) |
                                                       (static_cast<uint32_t>(v.datos[3]) << 24)));
        return v.comoTexto();
    };
    EXPECT_EQ(lee("MargenIzqMM"), "25");
    EXPECT_EQ(lee("ModoImpresion"), "1");
    EXPECT_EQ(lee("AltLetra"), "-10");
    EXPECT_EQ(lee("CarpetaImpresoraFichero"), "/obras/impresos");
    EXPECT_EQ(lee("PDF.Hoja"), "4");
    EXPECT_EQ(lee("PDF.FontListado14"), "0");
    EXPECT_EQ(lee("PDF.Ver"), "0");
    EXPECT_EQ(lee("Capa"), "LISTADOS");
    EXPECT_EQ(std::atof(lee("AlturaTextoDibujo").c_str()), 2.5) << lee("AlturaTextoDibujo");
    EXPECT_EQ(lee("Tablas2005"), "0");
    EXPECT_NE(lee("TemplateWord"), "otra.dotx");
    unsetenv("QUORVEL_REGISTRO_MAQUINA");
    unsetenv("QUORVEL_REGISTRO_USUARIO");
    unsetenv("XDG_DATA_HOME");
}


// --- the destination dialog, played by a scripted user

class DestinosDialogo : public SistemaImpresion {
protected:
    void SetUp() override {
        SistemaImpresion::SetUp();
        fijaEleccionDestino(nullptr);
        anfitrion::dialogos().fijaConductor(&guion);
        anfitrion::sesion().bd().vacia();
        carpeta = inst.dir / "impresos";
        std::filesystem::create_directories(carpeta);
        escribeConfImpresoraTexto("CarpetaImpresoraFichero", carpeta);
        escribeConfImpresoraTexto("Capa", "0");
    }
    void TearDown() override {
        anfitrion::dialogos().fijaConductor(nullptr);
        escribeConfImpresoraTexto("CarpetaImpresoraFichero", "");
        SistemaImpresion::TearDown();
    }
    void paso(const char* dialogo, const std::string& texto) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(texto, p)) << texto;
        guion.anade(dialogo, p);
    }
    static void puntos() {
        PuntoListado a{"P1", "hastial", 1000.5, 2000.25, 101.5, true, 120, -2.5, true, 0.125, true, 0.05};
        PuntoListado b{"P2", "clave", 1003.5, 2001.75, 104.25, true, 125, 1.5, true, -0.25, true, -0.1};
        imprimeListadoPuntos({a, b});
    }
    anfitrion::ConductorGuionDialogos guion;
    std::string carpeta;
};

// Each of the seven destinations chosen in the dialog gives its output.
TEST_F(DestinosDialogo, SieteDestinos) {
    std::string pdf = inst.dir / "puntos.pdf", txt = inst.dir / "puntos.txt";
    usuario.ficheros = {pdf};
    const struct {
        const char* destino;
        std::function<bool()> hecho;
    } casos[] = {
        {"imp", [&] { return std::filesystem::exists(inst.dir / "enviado.pdf"); }},
        {"fich", [&] { return pruebas::leeTexto(txt).find("hastial") != std::string::npos; }},
        {"word", [&] { return ultimoAbierto(inst.dir / "abiertos.txt").find(".docx") != std::string::npos; }},
        {"excel", [&] { return ultimoAbierto(inst.dir / "abiertos.txt").find(".xlsx") != std::string::npos; }},
        {"html", [&] { return ultimoAbierto(inst.dir / "abiertos.txt").find("xkelistado.html") != std::string::npos; }},
        {"dibujo", [&] { return anfitrion::sesion().bd().entidades().size() == 1; }},
        {"pdf", [&] { return std::filesystem::exists(pdf); }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.destino);
        paso("listado51", std::string("pon destino ") + k.destino);
        if (std::string(k.destino) == "fich")
            paso("listado51", "pon fichero " + txt);
        paso("listado51", "pulsa aceptar");
        puntos();
        EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
        EXPECT_TRUE(pruebas::esperaCondicion(k.hecho)) << usuario.texto();
    }
    EXPECT_EQ(alertas(), 0) << usuario.texto();
}

// "Seleccionar" opens the print dialog of ours: the printer chosen there
// prints the listing and is shown when the dialog comes back; the set-up
// and detail buttons come back to the dialog.
TEST_F(DestinosDialogo, ImpresoraElegidaYVueltaAlDialogo) {
    paso("listado51", "espera nombre_impresora Oficina");
    paso("listado51", "pon destino imp");
    paso("listado51", "pulsa seleccionar");
    paso("impresoras", "pon impresoras 2");
    paso("impresoras", "pulsa aceptar");
    paso("listado51", "espera nombre_impresora Fichero PDF");
    paso("listado51", "pulsa configuracion");  // no set-up module here: back at once
    paso("listado51", "pon destino pdf");
    paso("listado51", "pulsa detalles");
    paso("listado51", "espera destino pdf");
    paso("listado51", "pon destino imp");
    paso("listado51", "pulsa aceptar");
    puntos();
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
    EXPECT_TRUE(std::filesystem::exists(carpeta + "/Listado de puntos.pdf")) << usuario.texto();
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "lp.txt"));
}


// From inside another dialog's action the drawing cannot be chosen: a
// stored "dibujo" is shown as the text file.
void listadoDesdeDialogo(ads_callback_packet*) {
    PuntoListado a{"P1", "hastial", 1000.5, 2000.25, 101.5, true, 120, -2.5, true, 0.125, true, 0.05};
    imprimeListadoPuntos({a});
}

TEST_F(DestinosDialogo, DibujoNoDesdeOtroDialogo) {
    escribeConfImpresoraTexto("Destino", "dibujo");
    paso("impresoras", "pulsa aceptar");
    paso("listado51", "espera destino fich");
    paso("listado51", "pulsa cancel");
    paso("impresoras", "pulsa cancel");
    int marca = 0;
    DialogoDCL d("comun", "impresoras");
    d.setAccion("aceptar", listadoDesdeDialogo, &marca);
    int estado = -1;
    d.ejecuta(estado);
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
    EXPECT_NE(usuario.texto().find("DIALOGO listado51 abierto"), std::string::npos) << usuario.texto();
    // Outside any dialog the stored drawing destination stands.
    paso("listado51", "espera destino dibujo");
    paso("listado51", "pulsa cancel");
    puntos();
    EXPECT_TRUE(guion.fallos().empty()) << guion.fallos()[0];
}

}  // namespace
