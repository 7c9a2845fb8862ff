/*
 * Lists small in-memory tables as plain text, CSV and HTML and compares the resulting files with
 * literals or golden files. Most tests go through one helper that creates the writer from its
 * output code, writes into a temporary folder and reads the file back. Others build a writer
 * directly to reach its options, its cell encoding or its failures, and one page is read back by
 * Python's HTML parser. The closing tests use no writer: they check number text in table cells and
 * the deletion of selected rows. A change of layout therefore has to be made in both the golden
 * files and the literals here.
 */
#include "appbase/listados.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/traduccion.h"
#include "python_prueba.h"
#include "tabla_prueba.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pruebas::ColumnaPrueba;
using pruebas::TablaPrueba;

// The export dialog's output codes.
enum Formato { TEXTO = 0, CSV = 1, HTML = 2 };

// Lists the table and answers the bytes of the file.
std::string lista(Formato f, Serializable& tabla, const std::vector<int>& columnas = {},
                  const char* titulo = "Eje en planta", const char* subtitulo = "EJE1.EJE") {
    // Declared first so that it outlives the writer and the reading of the file: the returned
    // string is built before the locals are destroyed.
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "listado";
    auto escritor = creaIteradorSerializable(f, titulo, subtitulo);
    // An ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the empty text is returned below.
    EXPECT_NE(escritor, nullptr);
    if (!escritor)
        return std::string();
    EXPECT_TRUE(escritor->escribeTabla(&tabla, columnas, ruta.c_str()));
    return pruebas::leeTexto(ruta);
}

struct Dorado {
    Formato formato;
    const char* fichero;
};

const Dorado dorados[] = {
    {TEXTO, "listado_eje.txt"},
    {CSV, "listado_eje.csv"},
    {HTML, "listado_eje.html"},
};

void compruebaDorados() {
    for (const auto& d : dorados) {
        // A new table for each format, so that no listing depends on what an earlier writer did to
        // it.
        auto tabla = pruebas::tablaEje();
        EXPECT_EQ(lista(d.formato, tabla), pruebas::leeTexto(std::string(QUORVEL_TEST_DATA) + "/" + d.fichero))
            << d.fichero;
    }
}

TEST(Listados, WorkedExampleMatchesGoldenFiles) { compruebaDorados(); }

TEST(Listados, WorkedExampleSameUnderSpanishLocale) {
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible());
    compruebaDorados();
}

// Parses the page with Python's HTML parser, decoding it as the page declares,
// and prints every cell as tag|align|text.
const char* kLeeHtml = R"PY(
import sys
from html.parser import HTMLParser
datos = open(sys.argv[1], 'rb').read().decode('cp1252')
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.celda = None
        self.charset = None
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == 'meta' and a.get('http-equiv', '').lower() == 'content-type':
            self.charset = a['content'].split('charset=')[1]
        if tag in ('td', 'h3', 'h4'):
            self.celda = [tag, a.get('align', ''), '']
    def handle_data(self, d):
        if self.celda is not None:
            self.celda[2] += d
    def handle_endtag(self, tag):
        if tag in ('td', 'h3', 'h4') and self.celda is not None:
            print('|'.join(self.celda))
            self.celda = None
p = P()
p.feed(datos)
p.close()
print('charset=' + str(p.charset))
)PY";

TEST(Listados, HtmlParsesBackToTheTable) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("html.parser"),
                                 "python3 is missing: the HTML page is not parsed back");
    // The texts mix markup characters, letters written as named entities, a plain windows-1252
    // letter (ü) and the euro sign. They match the UTF-8 originals after parsing only if both the
    // escaping and the declared code page are right.
    TablaPrueba tabla({{"Código", Serializable::TEXTO, 0, ""}, {"Cota", Serializable::REAL, 3, ""}});
    tabla.anadeFila({"<a & \"b\">", "-1.250"});
    tabla.anadeFila({"Añadir ¿qué? über €", "7.000"});
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "t.html";
    IteradorSerializableHtml html("Transversales: Ñandú", "perfil.tra");
    ASSERT_TRUE(html.escribeTabla(&tabla, {}, ruta.c_str()));
    std::string salida;
    // The script's error output shares the pipe with its results, so a Python traceback appears in
    // the failure message.
    ASSERT_EQ(pruebas::ejecutaPython(kLeeHtml, {ruta}, salida), 0) << salida;
    // Header cells are centred whatever their type; in the rows, text goes left and numbers right.
    // The charset comes last because the script prints it after the whole page is parsed.
    EXPECT_EQ(salida,
              "h3|center|Transversales: Ñandú\n"
              "h4|center|perfil.tra\n"
              "td|center|Código\n"
              "td|center|Cota\n"
              "td|left|<a & \"b\">\n"
              "td|right|-1.250\n"
              "td|left|Añadir ¿qué? über €\n"
              "td|right|7.000\n"
              "charset=windows-1252\n");
}

struct CasoEntidad {
    const char* entrada;
    const char* salida;  // windows-1252 bytes
};

// A character ends up in one of three forms: a named entity, its windows-1252 byte, or a decimal
// reference when the code page lacks it (中 is U+4E2D, which is 20013). The lone \xE9 opens a UTF-8
// sequence that never continues, so it cannot be decoded and passes through as a byte.
const CasoEntidad casosEntidad[] = {
    {"\"&<>", "&quot;&amp;&lt;&gt;"},
    {"¡¿Ññó", "&iexcl;&iquest;&Ntilde;&ntilde;&oacute;"},
    {"ÁÉÍÓÚ", "&Aacute;&Eacute;&Iacute;&Oacute;&Uacute;"},
    {"áéíú", "&aacute;&eacute;&iacute;&uacute;"},
    {"<&\"ñ¿ü", "&lt;&amp;&quot;&ntilde;&iquest;\xFC"},  // other letters are written unchanged
    {"ÜòÀç", "\xDC\xF2\xC0\xE7"},
    {"€ 5", "\x80 5"},       // the code page's high range
    {"中", "&#20013;"},      // not in the code page
    {"caf\xE9", "caf\xE9"},  // a windows-1252 byte kept as it came
    {"", ""},
};

TEST(Listados, HtmlEntityTable) {
    IteradorSerializableHtml html("", "");
    for (const auto& c : casosEntidad)
        EXPECT_EQ(html.codificaTexto(c.entrada), c.salida) << c.entrada;
}

TEST(Listados, UnknownOutputCodeHasNoWriter) {
    // The codes run from 0 to 2; these are the values just outside each end. Callers have to test
    // the result for null, as the helper above does.
    EXPECT_EQ(creaIteradorSerializable(3, "t", "s"), nullptr);
    EXPECT_EQ(creaIteradorSerializable(-1, "t", "s"), nullptr);
}

TEST(Listados, HtmlAlignmentCodes) {
    EXPECT_EQ(IteradorSerializableHtml::getAlineacion(0), "align=\"left\"");
    EXPECT_EQ(IteradorSerializableHtml::getAlineacion(1), "align=\"center\"");
    EXPECT_EQ(IteradorSerializableHtml::getAlineacion(2), "align=\"right\"");
    // An unknown code gives an empty text, so no align attribute is produced.
    EXPECT_EQ(IteradorSerializableHtml::getAlineacion(3), "");
    EXPECT_EQ(IteradorSerializableHtml::getAlineacion(-1), "");
}

TEST(Listados, EmptyTableKeepsTitleAndHeader) {
    TablaPrueba tabla({{"Tipo", Serializable::OPCION, 0, "Recta"}, {"P.K.", Serializable::REAL, 3, ""}});
    // With no rows the names alone set the widths: 4 characters in a field of 7, plus a bar, make
    // 8 per column and a rule of 16 dashes.
    EXPECT_EQ(lista(TEXTO, tabla), "Eje en planta\n\nEJE1.EJE\n\n Tipo  | P.K.  |\n----------------\n");
    EXPECT_EQ(lista(CSV, tabla), "Eje en planta\nEJE1.EJE\nTipo;P.K.;\n");
    const std::string html = lista(HTML, tabla);
    EXPECT_NE(html.find("</TR>\n</TABLE>\n</BODY></HTML>\n"), std::string::npos) << html;
    // Header cells are centred, so a left-aligned cell would have to come from a row.
    EXPECT_EQ(html.find("<TD align=\"left\">"), std::string::npos);
}

// In the text format a field is the column's width plus 3, followed by a bar in the header and a
// blank in the rows. A therefore takes 5 characters and C takes 9, which makes the rule 14 dashes.
// When the spare blanks of a centred name are odd in number, the extra one goes to the right: C
// has 3 before it and 4 after it.
TEST(Listados, SelectedColumnsGoInTableOrderAndWidthsCountEveryColumn) {
    TablaPrueba tabla({{"A", Serializable::TEXTO, 0, ""},
                       {"Larguísima", Serializable::TEXTO, 0, ""},
                       {"C", Serializable::REAL, 3, ""}});
    tabla.anadeFila({"x", "y", "1.000"});
    // The selection says which columns are written, not their order: {2, 0} still gives A before
    // C.
    EXPECT_EQ(lista(CSV, tabla, {2, 0}), "Eje en planta\nEJE1.EJE\nA;C;\nx;1.000;\n");
    // An empty selection means all the columns.
    EXPECT_EQ(lista(CSV, tabla, {}), "Eje en planta\nEJE1.EJE\nA;Larguísima;C;\nx;y;1.000;\n");
    // Widths: A 1, C 5; the unselected column is measured but not written.
    EXPECT_EQ(lista(TEXTO, tabla, {2, 0}),
              "Eje en planta\n\nEJE1.EJE\n\n A  |   C    |\n"
              "--------------\n"
              "x       1.000 \n");
}

TEST(Listados, EmptyTitlesStillWriteTheirLinesAndElements) {
    auto tabla = pruebas::tablaEje();
    // Four line ends: the title, a blank line, the subtitle and another blank line.
    EXPECT_EQ(lista(TEXTO, tabla, {}, "", "").substr(0, 4), "\n\n\n\n");
    const std::string html = lista(HTML, tabla, {}, "", "");
    EXPECT_NE(html.find("<H3 align=\"center\"></H3>\n<H4 align=\"center\"></H4>\n"), std::string::npos);
}

TEST(Listados, NumericColumnNarrowerThanItsHeader) {
    TablaPrueba tabla({{"P.K.", Serializable::REAL, 1, ""}});
    tabla.anadeFila({"1.5"});
    tabla.anadeFila({"22.5"});
    // width 4 (the name): header centred in 7, values right-aligned in 7.
    EXPECT_EQ(lista(TEXTO, tabla), "Eje en planta\n\nEJE1.EJE\n\n P.K.  |\n--------\n    1.5 \n   22.5 \n");
}

// Accented names are counted by characters, not bytes, so columns line up.
TEST(Listados, TextWidthsCountCharacters) {
    // "Parámetro" has 9 characters in 10 UTF-8 bytes and "Código" 6 in 7. By characters the
    // columns take 13 and 10, so the rule has 23 dashes; by bytes it would have 25.
    TablaPrueba tabla({{"Parámetro", Serializable::REAL, 3, ""}, {"Código", Serializable::TEXTO, 0, ""}});
    tabla.anadeFila({"1.000", "Añ"});
    EXPECT_EQ(lista(TEXTO, tabla),
              "Eje en planta\n\nEJE1.EJE\n\n"
              " Parámetro  | Código  |\n"
              "-----------------------\n"
              "       1.000 Añ        \n");
}

struct CasoCsv {
    const char* texto;
    bool numerica;
    const char* celda;
};

// The apostrophe goes in before the quoting: =1;2 first becomes '=1;2 and is then quoted for its
// semicolon. Quotes inside a cell are doubled, and line ends of either kind force quoting.
// Spreadsheets take a cell that opens with =, +, - or @ as a formula, hence the apostrophe, which
// numbers such as -5 do not need.
const CasoCsv casosCsv[] = {
    {"Recta", false, "Recta"},
    {"a;b", false, "\"a;b\""},
    {"dice \"hola\"", false, "\"dice \"\"hola\"\"\""},
    {"dos\nlineas", false, "\"dos\nlineas\""},
    {"cr\rx", false, "\"cr\rx\""},
    {"=SUMA(A1:A9)", false, "'=SUMA(A1:A9)"},
    {"+34 600", false, "'+34 600"},
    {"-x", false, "'-x"},
    {"@HOY", false, "'@HOY"},
    {"=1;2", false, "\"'=1;2\""},
    {"-5", false, "-5"},  // a text that is a number is not a formula
    {"+1.5e3", false, "+1.5e3"},
    {"-12.500", true, "-12.500"},  // numeric columns keep their sign
    {"", false, ""},
};

TEST(Listados, CsvCellsStayCellsAndNeverFormulas) {
    for (const auto& c : casosCsv)
        EXPECT_EQ(IteradorSerializableCsv::textoCelda(c.texto, c.numerica), c.celda) << c.texto;
}

TEST(Listados, CsvQuotesTitleHeaderAndCells) {
    TablaPrueba tabla({{"Cód;igo", Serializable::TEXTO, 0, ""}, {"Cota", Serializable::REAL, 3, ""}});
    tabla.anadeFila({"=x", "-1.000"});
    // The title, the subtitle and the header names get the same treatment as text cells. -1.000
    // stays bare because its column is numeric.
    EXPECT_EQ(lista(CSV, tabla, {}, "T;1", "-sub"), "\"T;1\"\n'-sub\n\"Cód;igo\";Cota;\n'=x;-1.000;\n");
}

TEST(Listados, HeaderNamesTranslatedWhenAsked) {
    // The translator is shared by the whole program, not held by one writer. Names other than
    // "P.K." come back unchanged, so "Tipo" keeps its heading.
    plataforma::setTraductor([](const char* t) { return std::string(t) == "P.K." ? "Chainage" : t; });
    auto tabla = pruebas::tablaEje();
    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "l.txt";
    IteradorSerializableTexto texto("Eje en planta", "EJE1.EJE");
    texto.setTraduceCabeceras(true);
    // The result is kept and asserted later: an ASSERT here could leave the test with the
    // translator still installed for the tests that follow.
    const bool bien = texto.escribeTabla(&tabla, {}, ruta.c_str());
    plataforma::setTraductor(nullptr);
    ASSERT_TRUE(bien);
    // "Chainage" (8) is wider than the values (7): the width follows the name as written.
    EXPECT_EQ(pruebas::leeTexto(ruta),
              "Eje en planta\n\nEJE1.EJE\n\n  Tipo  | Chainage  |\n"
              "---------------------\n"
              "Recta          0.000 \n"
              "Curva        125.400 \n");
    // The helper's writer does not ask for translation, so the golden file with the original names
    // matches again.
    EXPECT_EQ(lista(TEXTO, tabla), pruebas::leeTexto(std::string(QUORVEL_TEST_DATA) + "/listado_eje.txt"));
}

TEST(Listados, UnwritablePathFails) {
    auto tabla = pruebas::tablaEje();
    pruebas::CarpetaTemporal carpeta;
    IteradorSerializableCsv csv("Eje en planta", "EJE1.EJE");
    // Three failures before any data can be placed: a parent folder that does not exist, an empty
    // path and a null table.
    EXPECT_FALSE(csv.escribeTabla(&tabla, {}, (carpeta / "no/existe.csv").c_str()));
    EXPECT_FALSE(csv.escribeTabla(&tabla, {}, ""));
    EXPECT_FALSE(csv.escribeTabla(nullptr, {}, (carpeta / "x.csv").c_str()));
    // The last step (putting the file in place) fails: still a failure.
    ASSERT_EQ(mkdir((carpeta / "carpeta.csv").c_str(), 0755), 0);
    // The destination name belongs to a directory, and POSIX does not let a file be renamed over
    // one.
    EXPECT_FALSE(csv.escribeTabla(&tabla, {}, (carpeta / "carpeta.csv").c_str()));
}

TEST(Listados, FailedWriteKeepsTheEarlierListing) {
    auto tabla = pruebas::tablaEje();
    pruebas::CarpetaTemporal carpeta;
    IteradorSerializableCsv csv("Eje en planta", "EJE1.EJE");
    const std::string ruta = carpeta / "viejo.csv";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "listado anterior\n"));
    bool bien;
    {
        // The whole listing takes 62 bytes, so a limit of 40 cuts it after the headings. The inner
        // block ends the limit before the results are checked.
        pruebas::LimiteTamanoFichero discoLleno(40);  // the disk fills up half-way
        bien = csv.escribeTabla(&tabla, {}, ruta.c_str());
    }
    EXPECT_FALSE(bien);
    EXPECT_EQ(pruebas::leeTexto(ruta), "listado anterior\n");
}

// --- the table interface helpers ------------------------------------------------

TEST(Serializable, NumericCellTextRoundTrip) {
    // The leading number is taken and the rest dropped, so "3.25xyz" gives 3.250. Text without a
    // number, infinities, NaN and overflow give zero. A negative value that rounds to zero loses
    // its sign: -0.0004 gives "0.000", but -0.0006 gives "-0.001".
    struct Caso {
        const char* texto;
        const char* valor;
    } casos[] = {{"12.5", "12.500"},   {"abc", "0.000"},      {"3.25xyz", "3.250"},
                 {"-0.0004", "0.000"}, {"-0.0006", "-0.001"}, {"inf", "0.000"},
                 {"nan", "0.000"},     {"1e999", "0.000"},    {" 7", "7.000"}};
    // Under a decimal comma, a reader that followed the locale would stop at the point and take
    // "12.5" as 12.
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    for (const auto& c : casos) {
        TablaPrueba tabla({{"P.K.", Serializable::REAL, 3, ""}});
        // setValor writes into an existing cell, so the row has to be there first.
        tabla.anadeFila({"0.000"});
        tabla.setValor(0, 0, c.texto);
        EXPECT_EQ(tabla.getValor(0, 0), c.valor) << c.texto;
    }
    EXPECT_EQ(formateaValorReal(1.23456789, 6), "1.234568");
    // 2.5 is exact in binary and lies halfway, so it goes to the even neighbour, 2.
    EXPECT_EQ(formateaValorReal(2.5, 0), "2");
}

TEST(Serializable, DeletingSelectedRowsNamesEachByItsNewPosition) {
    // llamadas holds the positions passed to borraFila, which move as rows disappear. For rows 1,
    // 3 and 4, deleting 1 moves 3 to position 2, and deleting that moves 4 to position 2 as well,
    // hence {1, 2, 2}. Negative positions are not passed on.
    struct Caso {
        std::vector<int> seleccion;
        std::vector<int> llamadas;
        std::vector<std::string> quedan;
    } casos[] = {
        {{1, 3, 4}, {1, 2, 2}, {"0", "2", "5"}},  {{4, 1, 3}, {1, 2, 2}, {"0", "2", "5"}},  // any order of selection
        {{3, 3}, {3}, {"0", "1", "2", "4", "5"}},  // a repeated row is deleted once
        {{}, {}, {"0", "1", "2", "3", "4", "5"}}, {{-1, 0}, {0}, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : casos) {
        TablaPrueba tabla({{"Fila", Serializable::TEXTO, 0, ""}});
        // Each row holds its original number, so the remaining texts show which rows were deleted.
        for (int i = 0; i < 6; ++i)
            tabla.anadeFila({std::to_string(i)});
        borraFilasSeleccionadas(tabla, c.seleccion);
        EXPECT_EQ(tabla.borradas, c.llamadas);
        std::vector<std::string> quedan;
        for (int r = 0; r < tabla.getNumFilas(); ++r)
            quedan.push_back(tabla.getValor(r, 0));
        EXPECT_EQ(quedan, c.quedan);
        EXPECT_EQ(tabla.getNumColumnas(), 1);
    }
}

}  // namespace
