// The open cross-section files: stations found, moved and ranged, sections
// inserted without ever holding one P.K. twice, the names of paths written
// with either separator, the files table, and files as other programs write
// them (CRLF, a byte-order mark, windows-1252 codes, no section at all).

#include "models/ficheros_transversales.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

// Builds a section with one point at a fixed elevation of 100. Tests that hold several sections at
// one station tell them apart by the offset. The mark is cleared last, so that whatever the
// setters do to it, the section handed over counts as unedited.
Transversal seccion(double pk, double desplazamiento = 0.0) {
    Transversal t;
    t.setPK(pk);
    PuntoTransversal p;
    p.desplazamiento = desplazamiento;
    p.cota = 100.0;
    t.anadePunto(p);
    t.setModificado(false);
    return t;
}

// Adds one section per station in the order given, without sorting, so a test that compares
// indexes right after this call must list its stations in ascending order.
void llena(FicheroTransversales& f, std::initializer_list<double> pks) {
    for (double pk : pks)
        f.anadeTransversal(seccion(pk));
}

// Returns the stations in list order, so that one comparison checks the count, the order and the
// values together.
std::vector<double> pksDe(const FicheroTransversales& f) {
    std::vector<double> pks;
    f.getPKs(pks);
    return pks;
}

TEST(FicheroTransversales, BuscaPKSoloExacto) {
    FicheroTransversales f;
    EXPECT_EQ(f.buscaPK(0.0), -1);  // empty file
    llena(f, {100.0, 120.0});
    // 99, 110 and 130 fall before, between and after the two stations. 100.0005 is only half a
    // millimetre from the first and must still give -1: the nearest section is no answer.
    const struct {
        double pk;
        int indice;
    } casos[] = {{100.0005, -1}, {100.0, 0}, {120.0, 1}, {99.0, -1}, {110.0, -1}, {130.0, -1}};
    for (const auto& c : casos)
        EXPECT_EQ(f.buscaPK(c.pk), c.indice) << c.pk;
}

TEST(FicheroTransversales, DesplazaPKConservaLosIntervalosYLaMarca) {
    FicheroTransversales vacio;
    // With no section there is no first station to measure the move from, so the call must leave
    // the list empty.
    vacio.desplazaPK(1000.0);
    EXPECT_EQ(vacio.getNumTransversales(), 0);

    FicheroTransversales f;
    llena(f, {200.0, 220.0, 260.0});
    // The argument is the new station of the first section, not an increment. Here 200 goes to
    // 1000, a move of 800, so 220 becomes 1020 and 260 becomes 1060.
    f.desplazaPK(1000.0);
    EXPECT_EQ(pksDe(f), (std::vector<double>{1000.0, 1020.0, 1060.0}));
    // The stations have changed, yet a file that was unmarked stays unmarked: the mark does not
    // tell a caller that a move took place.
    EXPECT_FALSE(f.estaModificado());
}

TEST(FicheroTransversales, RangoPK) {
    FicheroTransversales f;
    double minimo = 0, maximo = 0;
    // An empty file overwrites both zeros with an inverted range, minimum above maximum. Merged
    // with another range by taking the lower minimum and the higher maximum, it leaves that range
    // as it was.
    f.getRangoPK(minimo, maximo);
    EXPECT_EQ(minimo, DBL_MAX);
    EXPECT_EQ(maximo, -DBL_MAX);
    // The lowest station is neither the first nor the last added, so the range cannot be taken
    // from the ends of the list.
    llena(f, {120.0, 80.0, 200.0});
    f.getRangoPK(minimo, maximo);
    EXPECT_EQ(minimo, 80.0);
    EXPECT_EQ(maximo, 200.0);
}

TEST(FicheroTransversales, InsertarNoRepiteUnPK) {
    FicheroTransversales f;
    llena(f, {10.0, 20.0, 30.0});
    // Saved, two sections at 20 would read back as one with both point sets.
    EXPECT_FALSE(f.insertaTransversal(seccion(20.0, 7.0)));
    EXPECT_EQ(pksDe(f), (std::vector<double>{10.0, 20.0, 30.0}));
    // The refused section carried offset 7 and the one already at 20 carries 0, so reading 0 shows
    // that the old section was not replaced.
    EXPECT_EQ(f.getTransversal(1)->getPunto(0).desplazamiento, 0.0);

    // One insertion between two stations, one before the first and one after the last. Each must
    // land in its place without a call to ordena.
    EXPECT_TRUE(f.insertaTransversal(seccion(15.0)));
    EXPECT_TRUE(f.insertaTransversal(seccion(5.0)));
    EXPECT_TRUE(f.insertaTransversal(seccion(40.0)));
    EXPECT_EQ(pksDe(f), (std::vector<double>{5.0, 10.0, 15.0, 20.0, 30.0, 40.0}));
}

TEST(FicheroTransversales, OrdenaEsEstableYEditarMarca) {
    FicheroTransversales f;
    // Unlike insertaTransversal, anadeTransversal accepts a station twice. The offsets 1 and 2
    // record the order in which the two sections at 20 were added, which the sort must keep.
    f.anadeTransversal(seccion(20.0, 1.0));
    f.anadeTransversal(seccion(10.0, 1.0));
    f.anadeTransversal(seccion(20.0, 2.0));
    f.ordena();
    EXPECT_EQ(pksDe(f), (std::vector<double>{10.0, 20.0, 20.0}));
    EXPECT_EQ(f.getTransversal(1)->getPunto(0).desplazamiento, 1.0);
    EXPECT_EQ(f.getTransversal(2)->getPunto(0).desplazamiento, 2.0);

    EXPECT_FALSE(f.estaModificado());
    // Sorting and reading leave the mark clear. Asking for the editable pointer sets it at once,
    // before anything is changed through it, so code that only reads should use getTransversal.
    EXPECT_NE(f.getTransversal(0), nullptr);
    EXPECT_FALSE(f.estaModificado());
    EXPECT_NE(f.getTransversalEditable(0), nullptr);
    EXPECT_TRUE(f.estaModificado());
    // Index 3 is one past the last section and -1 is below the first; both give null, so callers
    // must check the pointer.
    EXPECT_EQ(f.getTransversalEditable(3), nullptr);
    EXPECT_EQ(f.getTransversal(-1), nullptr);
}

TEST(FicheroTransversales, NombresConCualquierSeparador) {
    const struct {
        const char* ruta;
        const char* nombre;
        const char* sinExtension;
    } casos[] = {
        {"/obras/variante/tramo.1.tra", "tramo.1.tra", "tramo.1"},
        {"C:\\obras\\variante\\tramo.1.tra", "tramo.1.tra", "tramo.1"},
        {"tramo", "tramo", "tramo"},
        {"/obras/v.2/tramo", "tramo", "tramo"},
        {"C:\\obras\\v.2\\tramo", "tramo", "tramo"},
        {"", "", ""},
    };
    // Both separators must work on whatever platform runs the test. Only the last dot starts the
    // extension, so tramo.1.tra gives tramo.1.
    for (const auto& c : casos) {
        EXPECT_EQ(nombreFichero(c.ruta), c.nombre) << c.ruta;
        FicheroTransversales f;
        f.setRuta(c.ruta);
        EXPECT_EQ(f.getNombre(), c.nombre) << c.ruta;
        EXPECT_EQ(nombreSinExtension(f.getNombre()), c.sinExtension) << c.ruta;
    }
    // On a whole path, the '.' of a folder is no extension.
    EXPECT_EQ(nombreSinExtension("/obras/v.2/tramo"), "/obras/v.2/tramo");
    EXPECT_EQ(nombreSinExtension("C:\\obras\\v.2\\tramo"), "C:\\obras\\v.2\\tramo");
    EXPECT_EQ(nombreSinExtension("/obras/tramo.tra"), "/obras/tramo");
}

// ---------------------------------------------------------------------------
// Reading files as other programs write them

TEST(FicheroTransversales, LeeFicherosDeOtrosProgramas) {
    pruebas::CarpetaTemporal tmp;
    // The three files hold the same two sections, so one set of checks serves them all. The
    // byte-order mark is a separate literal because a hexadecimal escape would otherwise take in
    // the digits of the station after it.
    const struct {
        const char* caso;
        std::string contenido;
    } casos[] = {
        {"CRLF", "100\t-5\t10\tBORDE\r\n100\t5\t10\r\n120\t0\t11\tEJE\r\n"},
        {"marca de orden",
         "\xEF\xBB\xBF"
         "100\t-5\t10\tBORDE\n100\t5\t10\n120\t0\t11\tEJE\n"},
        {"marca y CRLF",
         "\xEF\xBB\xBF"
         "100 -5 10 BORDE\r\n100 5 10\r\n120 0 11 EJE\r\n"},
    };
    for (const auto& c : casos) {
        FicheroTransversales f;
        std::string error;
        const std::string ruta = tmp.escribe("f.tra", c.contenido);
        ASSERT_TRUE(f.lee(ruta, &error)) << c.caso << ": " << error;
        EXPECT_EQ(pksDe(f), (std::vector<double>{100.0, 120.0})) << c.caso;
        ASSERT_EQ(f.getTransversal(0)->getNumPuntos(), 2) << c.caso;
        EXPECT_EQ(f.getTransversal(0)->getPunto(0).codigo, "BORDE") << c.caso;
        // This line ends right after its elevation, so a carriage return left unstripped would
        // show up here as a code.
        EXPECT_EQ(f.getTransversal(0)->getPunto(1).codigo, "") << c.caso;
        EXPECT_EQ(f.getTransversal(1)->getPunto(0).codigo, "EJE") << c.caso;
        EXPECT_EQ(f.getRuta(), ruta);
        EXPECT_FALSE(f.estaModificado());
    }

    // A windows-1252 code comes in as UTF-8.
    FicheroTransversales latin;
    // The literal is split after the byte D1 because E is also a hexadecimal digit and would be
    // read as part of the escape.
    ASSERT_TRUE(latin.lee(tmp.escribe("latin.tra",
                                      "50\t-3\t7\tCU\xD1"
                                      "ETA\r\n")));
    EXPECT_EQ(latin.getTransversal(0)->getPunto(0).codigo, "CU\u00d1ETA");
}

TEST(FicheroTransversales, SinSeccionesOIlegibleNoLeeNada) {
    pruebas::CarpetaTemporal tmp;
    // The first three files can be read but hold no section. leeFicheroTransversales reports BIEN
    // for a blank file, whereas lee must refuse it. The last two cannot be read as files at all.
    const struct {
        const char* caso;
        std::string ruta;
        const char* motivo;
    } casos[] = {
        {"vacio", tmp.escribe("vacio.tra", ""), "no tiene ninguna secci\u00f3n"},
        {"blancos", tmp.escribe("blancos.tra", "\r\n   \r\n\t\n"), "no tiene ninguna secci\u00f3n"},
        {"solo la marca", tmp.escribe("marca.tra", "\xEF\xBB\xBF\r\n"), "no tiene ninguna secci\u00f3n"},
        {"no existe", tmp / "no_existe.tra", "no existe"},
        {"carpeta", tmp.ruta(), "no es un fichero"},
    };
    for (const auto& c : casos) {
        FicheroTransversales f;
        // The object starts with a section, a path and the mark set, so that a failed reading
        // which had already cleared or replaced something would be noticed.
        llena(f, {10.0});
        f.setRuta("/antes.tra");
        f.setModificado(true);
        std::string error;
        EXPECT_FALSE(f.lee(c.ruta, &error)) << c.caso;
        EXPECT_NE(error.find(c.motivo), std::string::npos) << c.caso << ": " << error;
        // No phantom section at 0.000, and nothing else changed.
        EXPECT_EQ(pksDe(f), (std::vector<double>{10.0})) << c.caso;
        EXPECT_EQ(f.getRuta(), "/antes.tra");
        EXPECT_TRUE(f.estaModificado());
    }
}

TEST(FicheroTransversales, AvisaDeLoQueNoSeGuardaComoEstaba) {
    pruebas::CarpetaTemporal tmp;
    FicheroTransversales f;
    std::string aviso;
    ASSERT_TRUE(f.lee(tmp.escribe("r.tra", "10 0 1\n20 0 1\n10 1 1\nsolo dos\n"), nullptr, &aviso));
    EXPECT_NE(aviso.find("l\u00ednea 4"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("al guardar ser\u00e1n una sola"), std::string::npos) << aviso;

    ASSERT_TRUE(f.guarda(tmp / "copia.tra"));
    EXPECT_EQ(f.getRuta(), tmp / "r.tra");  // Save as a copy keeps the path
    EXPECT_EQ(pruebas::leeTexto(tmp / "copia.tra"),
              "10.000\t0.000\t1.000\n10.000\t1.000\t1.000\n20.000\t0.000\t1.000\n");
}

// ---------------------------------------------------------------------------
// The list of open files and its table

TEST(FicherosTransversales, AbrirUnaVezPorRutaExacta) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp.escribe("a.tra", "10\t0\t1\n");
    FicherosTransversales lista;
    EXPECT_FALSE(lista.estaAbierto(ruta));
    ASSERT_TRUE(lista.abreFichero(ruta, ColorRGBA(255, 0, 0)));
    EXPECT_TRUE(lista.estaAbierto(ruta));
    // Another spelling of the same file is another text: open twice.
    const std::string otra = tmp.ruta() + "/./a.tra";
    EXPECT_FALSE(lista.estaAbierto(otra));
    ASSERT_TRUE(lista.abreFichero(otra, ColorRGBA(0, 255, 0)));
    EXPECT_EQ(lista.getNumFicheros(), 2);
    EXPECT_FALSE(lista.estaAbierto("C:\\A.TRA") || lista.estaAbierto(tmp.ruta() + "/A.tra"));

    std::string error;
    // A failed opening must give a reason and add no entry, so the count stays at two.
    EXPECT_FALSE(lista.abreFichero(tmp / "falta.tra", ColorRGBA(0, 0, 255), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(lista.getNumFicheros(), 2);
    EXPECT_FALSE(lista.getFichero(0)->estaModificado());

    std::vector<double> pks;
    lista.getPKs(1, pks);
    EXPECT_EQ(pks, std::vector<double>{10.0});
    // Closing moves the later files down one index: the green one goes from 1 to 0. Indexes kept
    // from before a closing are no longer valid.
    lista.cierraFichero(0);
    EXPECT_EQ(lista.getNumFicheros(), 1);
    EXPECT_EQ(lista.getFichero(0)->getColor(), ColorRGBA(0, 255, 0));
    EXPECT_EQ(lista.getFichero(1), nullptr);
}

TEST(FicherosTransversales, TablaDeFicheros) {
    FicherosTransversales lista;
    // The name column drops both folder and extension. The colour column shows only the first
    // three components, so the 40 in the last row leaves no trace in #0080FF.
    const struct {
        const char* ruta;
        ColorRGBA color;
        const char* nombre;
        const char* html;
    } filas[] = {
        {"/obras/tramo.1.tra", ColorRGBA(255, 0, 0), "tramo.1", "#FF0000"},
        {"C:\\obras\\eje2.tra", ColorRGBA(255, 255, 0), "eje2", "#FFFF00"},
        {"terreno", ColorRGBA(0, 128, 255, 40), "terreno", "#0080FF"},
    };
    for (const auto& f : filas) {
        // The files are built in memory, so their paths need not exist on disk. Ownership passes
        // to the list, and the local pointer is empty after the move.
        auto fichero = std::make_unique<FicheroTransversales>();
        fichero->setRuta(f.ruta);
        fichero->setColor(f.color);
        lista.anadeFichero(std::move(fichero));
    }
    // A null file is ignored and adds no row, which is why the count below is three.
    lista.anadeFichero(nullptr);
    int n = 0, columnas = 0;
    lista.getDimensiones(n, columnas);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(columnas, 2);
    // The options text is filled beforehand to show that describeColumna leaves it alone for both
    // columns.
    std::string nombre, opciones = "intactas";
    int tipo = -1;
    lista.describeColumna(0, nombre, tipo, opciones);
    EXPECT_EQ(nombre, "Fichero");
    EXPECT_EQ(tipo, Serializable::TEXTO);
    lista.describeColumna(1, nombre, tipo, opciones);
    EXPECT_EQ(nombre, "Color");
    EXPECT_EQ(tipo, Serializable::COLOR);
    EXPECT_EQ(opciones, "intactas");
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(lista.getValor(i, 0), filas[i].nombre);
        EXPECT_EQ(lista.getValor(i, 1), filas[i].html);
    }
    // Row 3 is one past the last and gives an empty text.
    EXPECT_EQ(lista.getValor(3, 0), "");

    // A colour is taken; a text without '#' changes nothing.
    lista.setValor(0, 1, "#00FF00");
    EXPECT_EQ(lista.getFichero(0)->getColor(), ColorRGBA(0, 255, 0));
    lista.setValor(0, 1, "0000FF");
    EXPECT_EQ(lista.getValor(0, 1), "#00FF00");
    // The name is never turned into the path that Save writes to.
    lista.setValor(0, 0, "otro");
    EXPECT_EQ(lista.getFichero(0)->getRuta(), "/obras/tramo.1.tra");

    lista.borraFila(1);
    EXPECT_EQ(lista.getValor(1, 0), "terreno");
    // Only two rows are left, so row 7 does not exist and nothing is removed.
    lista.borraFila(7);
    EXPECT_EQ(lista.getNumFicheros(), 2);
    lista.borraTodo();
    EXPECT_EQ(lista.getNumFicheros(), 0);
}

}  // namespace
