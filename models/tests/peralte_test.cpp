// The cant table: derived sides, interpolation, edits, the table interface
// and the `.per` file.

#include "models/peralte.h"

#include "models/tests/ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using ejes::Peralte;
using Fila = std::array<double, 3>;  // pk, izquierdo, derecho

std::vector<Fila> filasDe(const Peralte& p) {
    std::vector<Fila> filas;
    for (int i = 0; i < p.getNumEntradas(); ++i) {
        Fila f;
        p.getFila(i, f[0], f[1], f[2]);
        filas.push_back(f);
    }
    return filas;
}

// Entries given as (pk, left, right, mode): a derived side is made by a
// one-sided edit, so its field holds 0.0 as in the editor.
struct Entrada {
    double pk, izquierdo, derecho;
    int modo;
};

Peralte tablaDe(std::initializer_list<Entrada> entradas) {
    Peralte p;
    for (const Entrada& e : entradas) {
        if (e.modo == 1)
            p.setPeralteDerecho(e.pk, e.derecho);
        else if (e.modo == 2)
            p.setPeralteIzquierdo(e.pk, e.izquierdo);
        else
            p.setPeralte(e.pk, e.izquierdo, e.derecho);
    }
    return p;
}

TEST(Peralte, LadosDerivados) {
    struct Caso {
        const char* nombre;
        std::vector<Entrada> entradas;
        std::vector<Fila> filas;
    } casos[] = {
        {"izquierdo derivado entre dos almacenados",
         {{0, 2, -2, 0}, {50, 0, -3, 1}, {100, 4, -4, 0}},
         {{0, 2, -2}, {50, 3, -3}, {100, 4, -4}}},
        {"varios derivados seguidos",
         {{0, 2, -2, 0}, {25, 0, -3, 1}, {50, 0, -3, 1}, {100, 4, -4, 0}},
         {{0, 2, -2}, {25, 2.5, -3}, {50, 3, -3}, {100, 4, -4}}},
        {"derecho derivado", {{0, 2, -2, 0}, {30, 5, 0, 2}, {60, 2, 1, 0}}, {{0, 2, -2}, {30, 5, -0.5}, {60, 2, 1}}},
        {"derivado al principio: sin anterior da 0",
         {{0, 0, -2, 1}, {50, 3, -3, 0}, {100, 4, -4, 0}},
         {{0, 0, -2}, {50, 3, -3}, {100, 4, -4}}},
        {"derivado al final: sin siguiente da 0", {{0, 2, -2, 0}, {50, 3, 0, 2}}, {{0, 2, -2}, {50, 3, 0}}},
        {"una sola entrada derivada", {{100, 2.5, 0, 2}}, {{100, 2.5, 0}}},
    };
    for (const Caso& c : casos) {
        Peralte p;
        for (const Entrada& e : c.entradas) {
            if (e.modo == 1)
                p.setPeralteDerecho(e.pk, e.derecho);
            else if (e.modo == 2)
                p.setPeralteIzquierdo(e.pk, e.izquierdo);
            else
                p.setPeralte(e.pk, e.izquierdo, e.derecho);
        }
        const std::vector<Fila> filas = filasDe(p);
        ASSERT_EQ(filas.size(), c.filas.size()) << c.nombre;
        for (size_t i = 0; i < filas.size(); ++i) {
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(filas[i][k], c.filas[i][k], 1e-12) << c.nombre << " fila " << i << " columna " << k;
        }
    }
}

TEST(Peralte, EdicionesDeUnSoloLado) {
    Peralte p;
    p.setPeralteIzquierdo(100.0, 2.5);
    double pk, i, d;
    ASSERT_TRUE(p.getFila(0, pk, i, d));
    EXPECT_EQ(pk, 100.0);
    EXPECT_EQ(i, 2.5);
    EXPECT_EQ(d, 0.0);
    // The same P.K. again: the entry becomes fully stored with the right it holds.
    p.setPeralteIzquierdo(100.0, 3.0);
    p.setPeralte(0.0, 1, -1);
    p.setPeralte(200.0, 1, -5);
    p.getFila(1, pk, i, d);
    EXPECT_EQ(i, 3.0);
    EXPECT_EQ(d, 0.0) << "no longer derived: -3 would be the interpolation";
    p.setPeralteDerecho(300.0, -1.0);
    p.getFila(3, pk, i, d);
    EXPECT_EQ(i, 0.0) << "a derived left at the end has no stored neighbour after it";
}

TEST(Peralte, InterpolacionEnCualquierPK) {
    const Peralte p = tablaDe({{0, 2, -2, 0}, {100, 4, -4, 0}});
    struct Caso {
        double pk, izquierdo, derecho;
    } casos[] = {{0, 2, -2}, {25, 2.5, -2.5}, {100, 4, -4}, {100.001, 0, 0}, {-0.001, 0, 0}};
    for (const Caso& c : casos) {
        double i = 9, d = 9;
        EXPECT_TRUE(p.getPeralte(c.pk, i, d)) << c.pk;
        EXPECT_NEAR(i, c.izquierdo, 1e-12) << c.pk;
        EXPECT_NEAR(d, c.derecho, 1e-12) << c.pk;
    }
    double i = 9, d = 9;
    EXPECT_FALSE(tablaDe({{0, 2, -2, 0}}).getPeralte(0, i, d));
    EXPECT_EQ(i, 0.0);
    EXPECT_EQ(d, 0.0);
    EXPECT_FALSE(Peralte().getPeralte(0, i, d));
    EXPECT_EQ(p.interpolaValor(50, 0), 0.0) << "only columns 1 and 2 have values";
}

TEST(Peralte, LaInterpolacionUsaLoQueMuestraLaTabla) {
    // The right side at 50 is derived (its field holds 0.0); the table shows -2 there.
    const Peralte p = tablaDe({{0, 2, -2, 0}, {50, 3, 0, 2}, {100, 2, -2, 0}});
    double pk, i, d;
    p.getFila(1, pk, i, d);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(p.interpolaValor(25, 2), -2.0) << "the placeholder 0.0 would give -1";
    EXPECT_EQ(p.interpolaValor(50, 2), -2.0);
    EXPECT_EQ(p.interpolaValor(25, 1), 2.5);

    Peralte q = p;
    q.insertaInterpolado(25.0);
    ASSERT_EQ(q.getNumEntradas(), 4);
    q.getFila(1, pk, i, d);
    EXPECT_EQ(pk, 25.0);
    EXPECT_EQ(i, 2.5);
    EXPECT_EQ(d, -2.0);
    // Derived at the first P.K.: the shown value (0, no stored neighbour before).
    const Peralte r = tablaDe({{0, 0, -2, 1}, {100, 4, -4, 0}});
    EXPECT_EQ(r.interpolaValor(0, 1), 0.0);
    EXPECT_EQ(r.interpolaValor(50, 1), 2.0);
}

TEST(Peralte, InvertirYDesplazar) {
    Peralte p = tablaDe({{0, 2, -2, 0}, {10, 3, -3, 0}, {20, 4, -4, 0}});
    p.invierte();
    EXPECT_EQ(filasDe(p), (std::vector<Fila>{{0, 4, -4}, {10, 3, -3}, {20, 2, -2}}));
    // Modes travel with their records.
    Peralte q = tablaDe({{0, 2, -2, 0}, {10, 5, 0, 2}, {20, 4, -4, 0}, {30, 1, -1, 0}});
    q.invierte();
    EXPECT_EQ(filasDe(q), (std::vector<Fila>{{0, 1, -1}, {10, 4, -4}, {20, 5, -3}, {30, 2, -2}}));
    Peralte uno = tablaDe({{5, 1, -1, 0}});
    uno.invierte();
    EXPECT_EQ(filasDe(uno), (std::vector<Fila>{{5, 1, -1}}));

    Peralte s = tablaDe({{20, 1, -1, 0}, {50, 2, -2, 0}});
    s.setPKInicial(1000);
    EXPECT_EQ(filasDe(s), (std::vector<Fila>{{1000, 1, -1}, {1030, 2, -2}}));
    Peralte vacia;
    vacia.setPKInicial(10);
    EXPECT_EQ(vacia.getNumEntradas(), 0);
    EXPECT_EQ(vacia.getPKInicial(), 0.0);
    EXPECT_EQ(s.getPKInicial(), 1000.0);
    EXPECT_EQ(s.getPKFinal(), 1030.0);
}

TEST(Peralte, InterfazDeTabla) {
    Peralte p = tablaDe({{0, 2, -2, 0}, {50, 3, 0, 2}, {100, 2, -2, 0}});
    int filas = 0, columnas = 0;
    p.getDimensiones(filas, columnas);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(columnas, 3);
    const char* nombres[] = {"P.K.", "Izquierdo", "Derecho"};
    for (int c = 0; c < 3; ++c) {
        std::string nombre, opciones = "intactas";
        int tipo = -1;
        p.describeColumna(c, nombre, tipo, opciones);
        EXPECT_EQ(nombre, nombres[c]);
        EXPECT_EQ(tipo, Serializable::REAL);
        EXPECT_EQ(opciones, "intactas");
    }
    std::string nombre = "sin tocar", opciones;
    int tipo = -1;
    p.describeColumna(7, nombre, tipo, opciones);
    EXPECT_EQ(nombre, "sin tocar");
    EXPECT_EQ(tipo, Serializable::REAL);

    EXPECT_EQ(p.getValor(1, 2), "-2.000") << "a derived side shows its computed value";
    p.setValor(1, 1, "12.5");
    EXPECT_EQ(p.getValor(1, 1), "12.500");
    EXPECT_EQ(p.getValor(1, 2), "-2.000") << "the row is now stored as it was shown";
    p.setValor(1, 1, "abc");
    EXPECT_EQ(p.getValor(1, 1), "0.000");
    p.setValor(1, 0, "150");  // the row moves to its place
    EXPECT_EQ(p.getValor(2, 0), "150.000");
    EXPECT_EQ(p.getValor(1, 0), "100.000");
    // A P.K. that another row has would merge the two rows in the file: refused.
    const std::string antes = p.getValor(0, 1);
    p.setValor(2, 0, "0");
    EXPECT_EQ(p.getNumEntradas(), 3);
    EXPECT_EQ(p.getValor(0, 1), antes);
    EXPECT_EQ(p.getValor(2, 0), "150.000");
    p.borraFila(2);

    p.borraFila(-1);
    p.borraFila(2);
    EXPECT_EQ(p.getNumEntradas(), 2);
    EXPECT_EQ(p.getValor(5, 0), "");
    p.setValor(5, 0, "1");
    EXPECT_EQ(p.getNumEntradas(), 2);
    p.borraFila(0);
    EXPECT_EQ(p.getValor(0, 0), "100.000");
    p.borraTodo();
    EXPECT_EQ(p.getNumFilas(), 0);
}

TEST(Peralte, ModificaFila) {
    Peralte p = tablaDe({{0, 2, -2, 0}, {10, 3, -3, 0}, {20, 4, -4, 0}});
    p.modificaFila(0, 30, 1, -1);
    EXPECT_EQ(filasDe(p), (std::vector<Fila>{{10, 3, -3}, {20, 4, -4}, {30, 1, -1}}));
    p.modificaFila(9, 1, 1, 1);
    EXPECT_EQ(p.getNumEntradas(), 3);
}

// The rows two tables show differently: the stored change, and the derived
// sides beside it whose shown values follow it (and those that do not).
TEST(Peralte, FilasDistintasDeOtraTabla) {
    // Rows 1 and 2 derive their left from rows 0 and 3; row 5 its right
    // from rows 4 and 6.
    const std::initializer_list<Entrada> base = {{0, 2, -2, 0},  {10, 0, -3, 1}, {20, 0, -3, 1}, {30, 4, -4, 0},
                                                 {40, 5, -5, 0}, {50, 6, 0, 2},  {60, 7, -7, 0}};
    const struct {
        const char* nombre;
        std::vector<Entrada> cambios;  // entries set on the base table, in order
        bool distintas;
        int desde, hasta;
    } casos[] = {
        {"la misma tabla", {}, false, 0, 0},
        {"una fila mas", {{70, 1, -1, 0}}, false, 0, 0},
        {"un valor almacenado que nadie toma", {{40, 5.5, -5, 0}}, true, 4, 4},
        {"el izquierdo del que toman dos derivados", {{30, 5, -4, 0}}, true, 1, 3},
        {"el derecho del que toma un derivado", {{60, 7, -9, 0}}, true, 5, 6},
        {"la primera fila y los derivados que le siguen", {{0, 1, -2, 0}}, true, 0, 2},
        {"el mismo valor escrito otra vez", {{40, 5, -5, 0}}, false, 0, 0},
        {"un derivado que pasa a almacenado con el valor que mostraba", {{50, 6, -6, 0}}, false, 0, 0},
        {"dos cambios lejanos", {{0, 2, -2.5, 0}, {60, 7.5, -7, 0}}, true, 0, 6},
    };
    const Peralte a = tablaDe(base);
    for (const auto& c : casos) {
        Peralte b = a;
        for (const Entrada& e : c.cambios) {
            if (e.modo == 1)
                b.setPeralteDerecho(e.pk, e.derecho);
            else if (e.modo == 2)
                b.setPeralteIzquierdo(e.pk, e.izquierdo);
            else
                b.setPeralte(e.pk, e.izquierdo, e.derecho);
        }
        int desde = -1, hasta = -1;
        EXPECT_EQ(a.filasDistintas(b, desde, hasta), c.distintas) << c.nombre;
        if (!c.distintas)
            continue;
        EXPECT_EQ(desde, c.desde) << c.nombre;
        EXPECT_EQ(hasta, c.hasta) << c.nombre;
        // Either way round.
        int d2 = -1, h2 = -1;
        EXPECT_TRUE(b.filasDistintas(a, d2, h2)) << c.nombre;
        EXPECT_EQ(d2, c.desde) << c.nombre;
        EXPECT_EQ(h2, c.hasta) << c.nombre;
    }
    // A derived side at the end takes nothing from the row before it: a
    // change there is that row alone.
    const Peralte corta = tablaDe({{0, 2, -2, 0}, {10, 3, 0, 2}});
    Peralte otra = corta;
    otra.setPeralte(0, 2, -5);
    int desde = -1, hasta = -1;
    ASSERT_TRUE(corta.filasDistintas(otra, desde, hasta));
    EXPECT_EQ(desde, 0);
    EXPECT_EQ(hasta, 0);
}

// ---------------------------------------------------------------------------
// The `.per` file

Peralte leeTexto(const std::string& contenido) {
    pruebas::CarpetaTemporal tmp;
    EXPECT_TRUE(pruebas::escribeTexto(tmp / "p.per", contenido));
    Peralte p;
    EXPECT_TRUE(p.lee(tmp / "p.per"));
    return p;
}

TEST(FicheroPeralte, LecturaDeLineas) {
    struct Caso {
        const char* nombre;
        std::string contenido;
        std::vector<Fila> filas;
    } casos[] = {
        {"comas", "100,2.5,-2.5\n", {{100, 2.5, -2.5}}},
        {"bombeo", "200 B\n", {{200, -2, -2}}},
        {"b minuscula no es bombeo", "200 b\n", {}},
        {"bombeo con mas texto", "200 B 7 8\n", {{200, -2, -2}}},
        {"tabuladores y texto final", "50\t1\t-1\tcurva\n", {{50, 1, -1}}},
        {"cabecera y lineas vacias", "PK IZQ DER\n\n   \n10 1 2\n", {{10, 1, 2}}},
        {"el mismo P.K. dos veces: queda el ultimo", "10 1 1\n10 2 2\n", {{10, 2, 2}}},
        {"desordenadas", "30 3 3\n10 1 1\n20 2 2\n", {{10, 1, 1}, {20, 2, 2}, {30, 3, 3}}},
        {"P.K. sin valores", "10\n20 1\n30 1 x\n40 1 2\n", {{40, 1, 2}}},
        {"nan e inf no son numeros", "nan 1 2\n10 inf 2\n20 1 -nan\n30 1 2\n", {{30, 1, 2}}},
        {"CRLF", "200 B\r\n100 3 -3\r\n", {{100, 3, -3}, {200, -2, -2}}},
        {"ultima linea sin salto", "100 3 -3\n200 B", {{100, 3, -3}, {200, -2, -2}}},
        {"vacio", "", {}},
        // A line longer than 511 characters goes on as the next line.
        {"linea larga", "100 1 2" + std::string(504, ' ') + "300 3 4\n", {{100, 1, 2}, {300, 3, 4}}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(filasDe(leeTexto(c.contenido)), c.filas) << c.nombre;
}

TEST(FicheroPeralte, NormalizaUnFicheroAjeno) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "a.per",
                                      "100,2.5,-2.5\n200 B\n50\t1\t-1\nheading line\n\n100 3 -3\n"
                                      "300 -2 -2\n400 -2 -2.5\n"));
    Peralte p;
    ASSERT_TRUE(p.lee(tmp / "a.per"));
    ASSERT_TRUE(p.guarda(tmp / "b.per"));
    const std::string esperado =
        "50.000 1.000 -1.000\n100.000 3.000 -3.000\n200.000 B\n300.000 B\n400.000 -2.000 -2.500\n";
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.per"), esperado);
    // Read and written again: the same bytes.
    Peralte q;
    ASSERT_TRUE(q.lee(tmp / "b.per"));
    ASSERT_TRUE(q.guarda(tmp / "c.per"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "c.per"), esperado);
}

TEST(FicheroPeralte, LosLadosDerivadosSeGuardanCalculados) {
    pruebas::CarpetaTemporal tmp;
    const Peralte p = tablaDe({{0, 2, -2, 0}, {50, 0, -3, 1}, {100, 4, -4, 0}, {150, 3, 0, 2}});
    ASSERT_TRUE(p.guarda(tmp / "d.per"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "d.per"),
              "0.000 2.000 -2.000\n50.000 3.000 -3.000\n100.000 4.000 -4.000\n150.000 3.000 0.000\n");
}

TEST(FicheroPeralte, LFyCRLFyLocaleEspanol) {
    pruebas::CarpetaTemporal tmp;
    const std::string lineas[] = {"0 2 -2", "12.5 B", "100.25 3.125 -1.5"};
    std::string lf, crlf;
    for (const std::string& l : lineas) {
        lf += l + "\n";
        crlf += l + "\r\n";
    }
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "lf.per", lf));
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "crlf.per", crlf));
    Peralte a, b;
    ASSERT_TRUE(a.lee(tmp / "lf.per"));
    ASSERT_TRUE(b.lee(tmp / "crlf.per"));
    EXPECT_EQ(filasDe(a), filasDe(b));
    ASSERT_TRUE(a.guarda(tmp / "c.per"));
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible());
    Peralte c;
    ASSERT_TRUE(c.lee(tmp / "crlf.per"));
    EXPECT_EQ(filasDe(c), filasDe(a));
    ASSERT_TRUE(c.guarda(tmp / "es.per"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "es.per"), pruebas::leeTexto(tmp / "c.per"));
    EXPECT_EQ(pruebas::leeTexto(tmp / "es.per"), "0.000 2.000 -2.000\n12.500 B\n100.250 3.125 -1.500\n");
}

TEST(FicheroPeralte, NombresVaciosYFicherosQueNoSeAbren) {
    pruebas::CarpetaTemporal tmp;
    Peralte p = tablaDe({{0, 1, 1, 0}});
    EXPECT_TRUE(p.lee(std::string()));
    EXPECT_TRUE(p.lee(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(p.lee(tmp / "no-existe.per"));
    EXPECT_FALSE(p.lee(tmp.ruta())) << "a folder cannot be read";
    EXPECT_EQ(p.getNumEntradas(), 1) << "nothing changes";
    EXPECT_FALSE(p.guarda(tmp / "no-existe/p.per"));
}

TEST(FicheroPeralte, GuardarQueFallaNoTocaElFicheroAnterior) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "p.per", "10 1 1\n"));
    Peralte grande;
    for (int i = 0; i < 2000; ++i)
        grande.setPeralte(i, 1.5, -1.5);
    {
        pruebas::LimiteTamanoFichero limite(4096);
        EXPECT_FALSE(grande.guarda(tmp / "p.per"));
    }
    EXPECT_EQ(pruebas::leeTexto(tmp / "p.per"), "10 1 1\n");
}

}  // namespace
