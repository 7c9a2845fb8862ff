// Cross sections: the table interface, the edits and extensions, and the
// `.tra` file with its grouping into sections.

#include "models/transversal.h"

#include "models/tests/ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Par = std::array<double, 2>;  // offset, elevation

// Builds the usual fixture. anadePunto raises the modified mark for each point, so the mark is
// taken down at the end; without that, a test could not tell its own edits from the building of
// the section.
Transversal seccion(double pk, std::initializer_list<Par> puntos) {
    Transversal t;
    t.setPK(pk);
    for (const Par& p : puntos) {
        PuntoTransversal punto;
        punto.desplazamiento = p[0];
        punto.cota = p[1];
        t.anadePunto(punto);
    }
    t.setModificado(false);
    return t;
}

// Flattens the points to plain pairs so that one EXPECT_EQ compares count, order and values at
// once. The comparison is exact and leaves the codes out.
std::vector<Par> paresDe(const Transversal& t) {
    std::vector<Par> pares;
    for (int i = 0; i < t.getNumPuntos(); ++i)
        pares.push_back({t.getPunto(i).desplazamiento, t.getPunto(i).cota});
    return pares;
}

// One point with the station of its section, the shape in which whole lists are compared. Equality
// is exact on the doubles, which works because the expected literals and the text that is read
// stand for the same decimal numbers.
struct Linea {
    double pk, desplazamiento, cota;
    std::string codigo;
    bool operator==(const Linea& o) const {
        return pk == o.pk && desplazamiento == o.desplazamiento && cota == o.cota && codigo == o.codigo;
    }
};

// GoogleTest finds this operator through the namespace of Linea and uses it to print rows when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Linea& l) {
    return os << "{" << l.pk << ", " << l.desplazamiento << ", " << l.cota << ", \"" << l.codigo << "\"}";
}

// Every section as its lines, in list order; a section without points as
// one line with its P.K. and the code "<vacia>".
std::vector<Linea> lineasDe(const ListaTransversales& lista) {
    std::vector<Linea> lineas;
    for (const Transversal& t : lista) {
        if (t.getNumPuntos() == 0)
            lineas.push_back({t.getPK(), 0, 0, "<vacia>"});
        for (int i = 0; i < t.getNumPuntos(); ++i)
            lineas.push_back({t.getPK(), t.getPunto(i).desplazamiento, t.getPunto(i).cota, t.getPunto(i).codigo});
    }
    return lineas;
}

// ---------------------------------------------------------------------------
// The model

TEST(Transversal, InterfazDeTabla) {
    Transversal t = seccion(100, {{-3, 1}, {0, 2}, {4, 1}});
    int filas, columnas;
    t.getDimensiones(filas, columnas);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(columnas, 3);
    struct Columna {
        const char* nombre;
        int tipo;
    } esperadas[] = {{"Despl.", Serializable::REAL}, {"Cota", Serializable::REAL}, {"Código", Serializable::TEXTO}};
    for (int c = 0; c < 3; ++c) {
        // Both values are set beforehand to something no column gives: a type still at -1 would
        // show that it was not filled in, and changed options would show that they were touched.
        std::string nombre, opciones = "intactas";
        int tipo = -1;
        t.describeColumna(c, nombre, tipo, opciones);
        EXPECT_EQ(nombre, esperadas[c].nombre);
        EXPECT_EQ(tipo, esperadas[c].tipo);
        EXPECT_EQ(opciones, "intactas");
    }
    t.setValor(1, 0, "12.5");
    // Text that is no number is stored as zero rather than refused, so the elevation of 2 is lost
    // and reads back as 0.000 below.
    t.setValor(1, 1, "abc");
    t.setValor(1, 2, "  borde\tizq ");
    // Column 3 does not exist and neither does row 9 in the next call; both edits must vanish
    // without touching a neighbouring cell.
    t.setValor(1, 3, "nada");
    t.setValor(9, 0, "1");
    EXPECT_EQ(t.getValor(1, 0), "12.500");
    EXPECT_EQ(t.getValor(1, 1), "0.000");
    EXPECT_EQ(t.getValor(1, 2), "  borde\tizq ");
    EXPECT_EQ(t.getValor(9, 0), "");
    EXPECT_FALSE(t.estaModificado()) << "table edits leave the flag to the editor";
    // These are the two indexes just outside the valid 0 to 2, where a missing bounds check would
    // erase through a bad iterator.
    t.borraFila(-1);
    t.borraFila(3);
    EXPECT_EQ(t.getNumPuntos(), 3);
    t.borraFila(0);
    // Row 0 is gone, so the edited row 1 moves to the front with its offset of 12.5 and its zeroed
    // elevation.
    EXPECT_EQ(paresDe(t), (std::vector<Par>{{12.5, 0}, {4, 1}}));
    t.borraTodo();
    EXPECT_EQ(t.getNumFilas(), 0);
    // Emptying the table through this interface leaves the mark down, while borraPuntos empties
    // the same points and raises it; the next test covers that one.
    EXPECT_FALSE(t.estaModificado());
}

TEST(Transversal, MarcaDeModificado) {
    // Each edit is a lambda without captures, so it converts to a plain function pointer. The last
    // field tells whether the mark must be up afterwards.
    struct Caso {
        const char* nombre;
        void (*edita)(Transversal&);
        bool marca;
    } casos[] = {
        {"getPunto", [](Transversal& t) { (void)t.getPunto(0); }, false},
        {"getPuntoEditable", [](Transversal& t) { t.getPuntoEditable(0).cota = 7; }, true},
        {"redimensiona", [](Transversal& t) { t.redimensiona(5); }, false},
        {"setPK", [](Transversal& t) { t.setPK(3); }, false},
        {"anadePunto", [](Transversal& t) { t.anadePunto(PuntoTransversal()); }, true},
        {"insertaPunto", [](Transversal& t) { t.insertaPunto(0, PuntoTransversal()); }, true},
        {"borraPuntos", [](Transversal& t) { t.borraPuntos(); }, true},
        {"desplaza", [](Transversal& t) { t.desplaza(1, 1); }, true},
        {"invierte", [](Transversal& t) { t.invierte(); }, true},
        {"asignacion",
         [](Transversal& t) {
             // The section on the right is unmarked, so a raised mark here can come only from the
             // assignment itself.
             t = seccion(5, {{1, 1}});
         },
         true},
        {"prolongacion que no hace nada", [](Transversal& t) { t.prolongaHorizontal(1, 0, ""); }, false},
    };
    for (const Caso& c : casos) {
        // A fresh section for each case keeps a mark raised by one edit from hiding a missing one
        // in the next.
        Transversal t = seccion(100, {{-3, 1}, {0, 2}, {4, 1}});
        c.edita(t);
        EXPECT_EQ(t.estaModificado(), c.marca) << c.nombre;
        // This runs after marking and non-marking edits alike, so it shows that the mark does not
        // travel with the points even when the source carries it.
        const Transversal copia(t);
        EXPECT_FALSE(copia.estaModificado()) << "a copy starts clean";
    }
}

// The steps build on each other: each expected list is the state left by all the edits before it,
// so a new step in the middle changes the numbers after it.
TEST(Transversal, EdicionesDePuntos) {
    Transversal t = seccion(100, {{-3, 1}, {0, 2}, {4, 1}});
    t.invierte();
    EXPECT_EQ(paresDe(t), (std::vector<Par>{{4, 1}, {0, 2}, {-3, 1}})) << "offsets are not negated";
    // All the sums are exact in binary, such as 4 + 1.5 = 5.5 and 1 - 0.5 = 0.5, which is why
    // exact comparison is enough here.
    t.desplaza(1.5, -0.5);
    EXPECT_EQ(paresDe(t), (std::vector<Par>{{5.5, 0.5}, {1.5, 1.5}, {-1.5, 0.5}}));
    PuntoTransversal p;
    p.desplazamiento = 9;
    t.insertaPunto(3, p);  // at the end
    // With four points in place the valid positions are 0 to 4, so -1 and 9 are ignored and the
    // count stays at four.
    t.insertaPunto(-1, p);
    t.insertaPunto(9, p);
    EXPECT_EQ(t.getNumPuntos(), 4);
    // Shrinking cuts from the end of the list, whatever the offsets there are.
    t.redimensiona(2);
    EXPECT_EQ(paresDe(t), (std::vector<Par>{{5.5, 0.5}, {1.5, 1.5}}));
    // Growing adds a default point, so neither the old third point nor its code comes back.
    t.redimensiona(3);
    EXPECT_EQ(t.getPunto(2).codigo, "");
    EXPECT_EQ(t.getPunto(7).cota, 0.0);
    t.getPuntoEditable(7).cota = 99;  // out of range: goes nowhere
    EXPECT_EQ(t.getPunto(7).cota, 0.0);
}

TEST(Transversal, Prolongaciones) {
    enum Tipo { HORIZONTAL, PENDIENTE };
    // The side is a raw number: 0 left, 1 right, 2 both, and 3 stands for an invalid one. For the
    // slope cases, the end from (0, 100) to (4, 102) rises 0.5 per unit, so reaching 10 adds 6
    // units and ends at 102 + 3 = 105.
    struct Caso {
        const char* nombre;
        std::vector<Par> puntos;
        Tipo tipo;
        double x;
        int lado;
        std::vector<Par> resultado;
    } casos[] = {
        {"horizontal izquierda que no llega", {{-5, 100}, {0, 101}}, HORIZONTAL, 3, 0, {{-5, 100}, {0, 101}}},
        {"horizontal izquierda", {{-5, 100}, {0, 101}}, HORIZONTAL, 8, 0, {{-8, 100}, {-5, 100}, {0, 101}}},
        {"horizontal izquierda con x negativa",
         {{-5, 100}, {0, 101}},
         HORIZONTAL,
         -8,
         0,
         {{-8, 100}, {-5, 100}, {0, 101}}},
        {"horizontal derecha", {{0, 100}, {4, 102}}, HORIZONTAL, 10, 1, {{0, 100}, {4, 102}, {10, 102}}},
        {"horizontal derecha con x negativa no hace nada",
         {{0, 100}, {4, 102}},
         HORIZONTAL,
         -10,
         1,
         {{0, 100}, {4, 102}}},
        {"horizontal ambos", {{-2, 100}, {4, 102}}, HORIZONTAL, -6, 2, {{-6, 100}, {-2, 100}, {4, 102}, {6, 102}}},
        {"pendiente derecha", {{0, 100}, {4, 102}}, PENDIENTE, 10, 1, {{0, 100}, {4, 102}, {10, 105}}},
        {"pendiente izquierda", {{-4, 102}, {0, 100}}, PENDIENTE, 10, 0, {{-10, 105}, {-4, 102}, {0, 100}}},
        {"pendiente ambos",
         {{-4, 102}, {0, 100}, {4, 102}},
         PENDIENTE,
         10,
         2,
         {{-10, 105}, {-4, 102}, {0, 100}, {4, 102}, {10, 105}}},
        {"pendiente que no llega", {{-4, 102}, {0, 100}, {4, 102}}, PENDIENTE, 3, 2, {{-4, 102}, {0, 100}, {4, 102}}},
        {"pendiente sin pendiente: extremo vertical",
         {{-4, 102}, {-4, 100}, {0, 99}},
         PENDIENTE,
         10,
         0,
         {{-4, 102}, {-4, 100}, {0, 99}}},
        {"un solo punto", {{0, 100}}, HORIZONTAL, 10, 2, {{0, 100}}},
        {"lado desconocido", {{0, 100}, {4, 102}}, PENDIENTE, 10, 3, {{0, 100}, {4, 102}}},
    };
    for (const Caso& c : casos) {
        Transversal t;
        for (const Par& p : c.puntos) {
            PuntoTransversal punto;
            punto.desplazamiento = p[0];
            punto.cota = p[1];
            t.anadePunto(punto);
        }
        if (c.tipo == HORIZONTAL)
            t.prolongaHorizontal(c.x, c.lado, "prolongado");
        else
            t.prolongaPendiente(c.x, c.lado, "prolongado");
        const std::vector<Par> pares = paresDe(t);
        // The sizes must agree before the loop indexes both lists, so a mismatch ends the test
        // instead of reading past an end.
        ASSERT_EQ(pares.size(), c.resultado.size()) << c.nombre;
        for (size_t i = 0; i < pares.size(); ++i) {
            // Elevations along a slope come from a division, so a small tolerance replaces the
            // exact comparison used elsewhere.
            EXPECT_NEAR(pares[i][0], c.resultado[i][0], 1e-12) << c.nombre << " " << i;
            EXPECT_NEAR(pares[i][1], c.resultado[i][1], 1e-12) << c.nombre << " " << i;
        }
        // The code is checked only when a point was added. For the left side and for both sides
        // the new point is the first; for the right side it is the last.
        if (pares.size() > c.puntos.size()) {
            const bool izquierda = c.lado != 1;
            EXPECT_EQ(t.getPunto(izquierda ? 0 : t.getNumPuntos() - 1).codigo, "prolongado") << c.nombre;
        }
    }
}

TEST(Transversal, ProlongacionHastaOtraSeccion) {
    // The targets are placed around a level section from -5 to 0 at elevation 100. Its end segment
    // is 5 long, so the search reaches 50 further: to -55 on the left and to 50 on the right.
    const Transversal vertical = seccion(100, {{-20, 90}, {-20, 110}});
    const Transversal lejana = seccion(100, {{-40, 90}, {-40, 110}});
    const Transversal derecha = seccion(100, {{12, 90}, {12, 110}});
    // This one runs along the very level of the extension and overlaps it, so there is no single
    // crossing point to take.
    const Transversal paralela = seccion(100, {{-30, 100}, {-60, 100}});
    // At -60 it stands 5 units beyond the reach of -55, while the one at -40 is still within it.
    const Transversal muyLejana = seccion(100, {{-60, 90}, {-60, 110}});
    struct Caso {
        const char* nombre;
        std::vector<const Transversal*> otras;
        int lado;
        std::vector<Par> resultado;
    } casos[] = {
        {"la mas cercana de dos", {&lejana, &vertical}, 0, {{-20, 100}, {-5, 100}, {0, 100}}},
        {"sin otras secciones", {}, 2, {{-5, 100}, {0, 100}}},
        {"paralela no corta", {&paralela}, 0, {{-5, 100}, {0, 100}}},
        {"cada lado por su cuenta", {&vertical, &derecha}, 2, {{-20, 100}, {-5, 100}, {0, 100}, {12, 100}}},
        {"solo derecha", {&vertical, &derecha}, 1, {{-5, 100}, {0, 100}, {12, 100}}},
        // The end segment is continued to ten times its length only.
        {"demasiado lejos", {&muyLejana}, 0, {{-5, 100}, {0, 100}}},
    };
    // The case is not const because the address of the section under test is added to its own
    // list. That address is used only within this pass, before the section goes out of scope.
    for (Caso& c : casos) {
        Transversal t = seccion(100, {{-5, 100}, {0, 100}});
        c.otras.push_back(&t);  // itself is never a target
        t.prolongaInterseccion(c.otras, c.lado, "talud");
        EXPECT_EQ(paresDe(t), c.resultado) << c.nombre;
    }
}

TEST(Transversal, InterseccionConUnSegmento) {
    // A zig-zag crossed twice by the segment: the crossing nearest to its start.
    const Transversal t = seccion(0, {{0, 0}, {2, 2}, {4, 0}, {6, 2}});
    Punto3D p;
    // Level 1 meets the zig-zag at x = 1, 3 and 5. Coming from 10 the nearest is 5, and the same
    // segment turned round must give 1, so the answer depends on the direction and not on the
    // order of the points.
    ASSERT_TRUE(t.intersecaSegmento(Punto3D(10, 1), Punto3D(-10, 1), p));
    EXPECT_NEAR(p.x, 5.0, 1e-12);
    EXPECT_NEAR(p.y, 1.0, 1e-12);
    ASSERT_TRUE(t.intersecaSegmento(Punto3D(-10, 1), Punto3D(10, 1), p));
    EXPECT_NEAR(p.x, 1.0, 1e-12);
    // The highest point is at 2, so a segment at level 5 passes over all of it.
    EXPECT_FALSE(t.intersecaSegmento(Punto3D(-10, 5), Punto3D(10, 5), p));
    EXPECT_FALSE(t.intersecaSegmento(Punto3D(1, 1), Punto3D(1.5, 1.5), p)) << "parallel and on it: no point";
}

// ---------------------------------------------------------------------------
// The `.tra` file

ListaTransversales leeTexto(const std::string& contenido) {
    pruebas::CarpetaTemporal tmp;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that gives back a list.
    EXPECT_TRUE(pruebas::escribeTexto(tmp / "t.tra", contenido));
    ListaTransversales lista;
    EXPECT_TRUE(leeFicheroTransversales(tmp / "t.tra", lista));
    return lista;
}

TEST(FicheroTransversales, LecturaYAgrupacion) {
    // Each case gives the raw bytes of a file and the rows expected after reading, grouping and
    // sorting, so it also fixes what happens to odd input: a decimal comma ends the number, and a
    // line with too few fields is dropped without spoiling the rest.
    struct Caso {
        const char* nombre;
        // Literals with a hex escape are split in two where an "a" follows, because the compiler
        // would otherwise take that letter as one more hex digit.
        std::string contenido;
        std::vector<Linea> lineas;
    } casos[] = {
        {"tabuladores y codigo", "100\t-5.5\t200.25\tEJE\n", {{100, -5.5, 200.25, "EJE"}}},
        {"agrupa y ordena de forma estable",
         "20 1 5\n10 -1 5\n10 1 5\n20 2 6\n",
         {{10, -1, 5, ""}, {10, 1, 5, ""}, {20, 1, 5, ""}, {20, 2, 6, ""}}},
        {"el codigo conserva sus blancos", "100 1 2   borde  izq\n", {{100, 1, 2, "  borde  izq"}}},
        {"un separador y nada mas: sin codigo", "100 1 2\t\n", {{100, 1, 2, ""}}},
        {"vacio: una seccion fantasma en 0", "", {{0, 0, 0, "<vacia>"}}},
        {"solo blancos", "\n  \n\t\n", {{0, 0, 0, "<vacia>"}}},
        {"ultima linea sin salto", "100 1 2\n100 3 4 EJE", {{100, 1, 2, ""}, {100, 3, 4, "EJE"}}},
        {"coma decimal", "100 1,5 2\n", {{100, 1, 2, ""}}},
        {"menos de tres campos se salta", "100 1\n100 2 3\n", {{100, 2, 3, ""}}},
        {"texto y nan dan 0", "abc nan 2 x\n", {{0, 0, 2, "x"}}},
        {"codigo windows-1252",
         "100 1 2 cu\xF1"
         "a\n",
         {{100, 1, 2,
           "cu\xC3\xB1"
           "a"}}},
        {"linea larga: se lee entera",
         "100 1 2 " + std::string(600, 'c') + "\n100 3 4\n",
         {{100, 1, 2, std::string(600, 'c')}, {100, 3, 4, ""}}},
        {"codigo windows-1252 largo: entero, sin partir caracteres",
         "100 1 2 " + std::string(600, '\xF1') + "\n",
         {{100, 1, 2,
           [] {
               // One windows-1252 byte becomes two bytes of UTF-8, so the 600 characters take 1200
               // bytes. A reader with a fixed line buffer would cut them short or split a pair.
               std::string n;
               for (int i = 0; i < 600; ++i)
                   n += "\xC3\xB1";
               return n;
           }()}}},
        {"P.K. iguales a tres decimales: una seccion",
         "100.0001 1 2\n100.0004 3 4\n100.0006 5 6\n",
         {{100, 1, 2, ""}, {100, 3, 4, ""}, {100.001, 5, 6, ""}}},
    };
    // In the last case 100.0001 and 100.0004 both round to 100.000 and share a section, while
    // 100.0006 rounds to 100.001 and starts another.
    for (const Caso& c : casos)
        EXPECT_EQ(lineasDe(leeTexto(c.contenido)), c.lineas) << c.nombre;

    // Two separate runs of one P.K. stay two sections.
    const ListaTransversales dos = leeTexto("20 1 5\n10 -1 5\n10 1 5\n20 2 6\n");
    ASSERT_EQ(dos.size(), 3u);
    // After sorting, the station 10 section comes first with its two points, and the two sections
    // at 20 follow in file order, which their offsets of 1 and 2 tell apart.
    auto it = dos.begin();
    EXPECT_EQ(it->getNumPuntos(), 2);
    EXPECT_EQ((++it)->getPunto(0).desplazamiento, 1.0);
    EXPECT_EQ((++it)->getPunto(0).desplazamiento, 2.0);
    // Loading is not an edit: a section just read must not look as if it needed saving.
    for (const Transversal& t : dos)
        EXPECT_FALSE(t.estaModificado());
}

TEST(FicheroTransversales, LFyCRLFLeenLoMismo) {
    ListaTransversales lf, crlf;
    ASSERT_TRUE(leeFicheroTransversales(pruebas::datos("secciones.tra"), lf));
    ASSERT_TRUE(leeFicheroTransversales(pruebas::datos("secciones_crlf.tra"), crlf));
    EXPECT_EQ(lineasDe(lf), lineasDe(crlf));
    // Equality alone could hold for two files that gave nothing, since even an empty one yields a
    // section; the counts show that real data was read.
    ASSERT_EQ(lf.size(), 2u);
    EXPECT_EQ(lf.front().getNumPuntos(), 3);
    // The two blanks inside the code must survive, as only the separators between the first fields
    // are dropped.
    EXPECT_EQ(lf.front().getPunto(2).codigo, "borde  der");
}

TEST(FicheroTransversales, EscrituraExactaYVueltaCompleta) {
    pruebas::CarpetaTemporal tmp;
    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(pruebas::datos("secciones.tra"), lista));
    ASSERT_TRUE(escribeFicheroTransversales(tmp / "a.tra", lista));
    // The data file is already in the writer's own form, with tabs and three decimals, so reading
    // and saving it must give back the same bytes.
    EXPECT_EQ(pruebas::leeTexto(tmp / "a.tra"), pruebas::leeTexto(pruebas::datos("secciones.tra")));
    ListaTransversales otra;
    ASSERT_TRUE(leeFicheroTransversales(tmp / "a.tra", otra));
    EXPECT_EQ(lineasDe(otra), lineasDe(lista));

    // A foreign file: blanks, CRLF, no last line end. Nothing is lost.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "ajeno.tra", "  100   -5.5  200.25 EJE\r\n100 0 200.5\r\n100 5.5 200.25"));
    ListaTransversales ajena;
    ASSERT_TRUE(leeFicheroTransversales(tmp / "ajeno.tra", ajena));
    // Saving turns the blanks into tabs, pads the numbers to three decimals and ends each line
    // with a single line feed, including the last one that had none.
    ASSERT_TRUE(escribeFicheroTransversales(tmp / "b.tra", ajena));
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.tra"),
              "100.000\t-5.500\t200.250\tEJE\n100.000\t0.000\t200.500\n"
              "100.000\t5.500\t200.250\n");

    // Sections in list order; one without points writes nothing; a line end
    // inside a code would break the file.
    ListaTransversales escrita;
    escrita.push_back(seccion(30, {{1, 2}}));
    escrita.push_back(seccion(10, {}));
    // The double nearest to -1.0005 lies slightly closer to zero, so it is written as -1.000 and
    // not -1.001; 3.14159 rounds up to 3.142.
    escrita.push_back(seccion(20, {{-1.0005, 3.14159}}));
    // Each line end character is replaced by one blank, so the trailing one leaves a blank at the
    // end of the expected text.
    escrita.back().getPuntoEditable(0).codigo = "dos\nlineas\r";
    ASSERT_TRUE(escribeFicheroTransversales(tmp / "c.tra", escrita));
    EXPECT_EQ(pruebas::leeTexto(tmp / "c.tra"), "30.000\t1.000\t2.000\n20.000\t-1.000\t3.142\tdos lineas \n");
}

TEST(FicheroTransversales, LeerAnadeALaListaYOrdenaTodo) {
    pruebas::CarpetaTemporal tmp;
    // The file is out of order and shares station 15 with the list, so it exercises both the sort
    // over old and new sections and the rule for ties.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "t.tra", "15 1 1 nuevo\n5 2 2\n"));
    ListaTransversales lista;
    lista.push_back(seccion(10, {{0, 0}}));
    lista.push_back(seccion(15, {{9, 9}}));
    ASSERT_TRUE(leeFicheroTransversales(tmp / "t.tra", lista));
    // The section at 15 that was already in the list stays ahead of the one read, and the two are
    // not merged.
    EXPECT_EQ(lineasDe(lista),
              (std::vector<Linea>{{5, 2, 2, ""}, {10, 0, 0, ""}, {15, 9, 9, ""}, {15, 1, 1, "nuevo"}}));
    EXPECT_FALSE(leeFicheroTransversales(tmp / "no-existe.tra", lista));
    EXPECT_FALSE(leeFicheroTransversales(tmp.ruta(), lista)) << "a folder cannot be read";
    EXPECT_EQ(lista.size(), 4u) << "a failed read leaves the list as it was";
}

TEST(FicheroTransversales, MismosBytesConLocaleEspanol) {
    pruebas::CarpetaTemporal tmp;
    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(pruebas::datos("secciones_crlf.tra"), lista));
    // This reference is written before the locale changes, so the comparison at the end sets
    // output under the starting locale against output under the Spanish one.
    ASSERT_TRUE(escribeFicheroTransversales(tmp / "c.tra", lista));
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    // The Spanish locale uses a decimal comma, which printf and strtod follow. Without that locale
    // the checks below would prove nothing, so the test fails instead of passing.
    ASSERT_TRUE(es.disponible());
    ListaTransversales enEspanol;
    ASSERT_TRUE(leeFicheroTransversales(pruebas::datos("secciones_crlf.tra"), enEspanol));
    EXPECT_EQ(lineasDe(enEspanol), lineasDe(lista));
    ASSERT_TRUE(escribeFicheroTransversales(tmp / "es.tra", enEspanol));
    EXPECT_EQ(pruebas::leeTexto(tmp / "es.tra"), pruebas::leeTexto(tmp / "c.tra"));
}

TEST(FicheroTransversales, GuardarQueFallaNoTocaElFicheroAnterior) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "t.tra", "1\t2\t3\n"));
    ListaTransversales grande;
    // These 1500 lines take at least 20 bytes each, about 30,000 in all, far more than the limit
    // of 4096, so the save must fail part of the way.
    for (int i = 0; i < 500; ++i)
        grande.push_back(seccion(i, {{-1, 100}, {0, 100.5}, {1, 100}}));
    {
        pruebas::LimiteTamanoFichero limite(4096);
        EXPECT_FALSE(escribeFicheroTransversales(tmp / "t.tra", grande));
    }
    // The old content must still be there whole: a save that wrote straight over the target would
    // have left it cut or replaced.
    EXPECT_EQ(pruebas::leeTexto(tmp / "t.tra"), "1\t2\t3\n");
    EXPECT_FALSE(escribeFicheroTransversales(tmp / "no-existe/t.tra", grande));
    // A null handle is refused before anything is formatted.
    EXPECT_FALSE(grande.front().escribe(nullptr));
}

TEST(FicheroTransversales, BasuraBinariaNoRompeNada) {
    std::string basura;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The arithmetic
    // is unsigned, where wrapping is well defined.
    unsigned x = 777;
    for (int i = 0; i < 20000; ++i) {
        x = x * 1103515245u + 12345u;
        // The byte is taken from bits 16 and up because the low bits of this kind of generator
        // repeat after a short cycle.
        basura += static_cast<char>(x >> 16);
    }
    const ListaTransversales lista = leeTexto(basura);
    // Even when no line is usable the reader gives one section, so the list can never be empty
    // after a successful read.
    EXPECT_FALSE(lista.empty());
    for (const Transversal& t : lista) {
        // Noise may hold text that parses as infinity, as not a number or as a value too large;
        // none of it may reach the model.
        EXPECT_TRUE(std::isfinite(t.getPK()));
        for (int i = 0; i < t.getNumPuntos(); ++i)
            EXPECT_TRUE(std::isfinite(t.getPunto(i).desplazamiento) && std::isfinite(t.getPunto(i).cota));
    }
}

}  // namespace
