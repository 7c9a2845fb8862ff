// What the three models' files keep and refuse: stations at the file's
// precision, values a reader would not read back, codes of any length, and
// why a reader read nothing.

#include "models/peralte.h"
#include "models/rasante.h"
#include "models/tests/ayuda_pruebas.h"
#include "models/transversal.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include <sys/stat.h>

namespace {

using D = lectura::Diagnostico;

class FicherosModelos : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;

    std::string escribe(const std::string& nombre, const std::string& contenido) {
        return tmp.escribe(nombre, contenido);
    }
};

TEST_F(FicherosModelos, FilasDePeralteAMenosDeUnMilimetroSonUna) {
    ejes::Peralte p;
    p.setPeralte(10.0001, 1, 1);
    p.setPeralte(10.0004, 2, 2);  // the same station in the file: the same row
    p.setPeralteIzquierdo(10.0003, 3);
    ASSERT_EQ(p.getNumEntradas(), 1);
    EXPECT_EQ(p.getValor(0, 0), "10.000");
    EXPECT_EQ(p.getValor(0, 1), "3.000");
    p.setPeralte(20.0006, 4, 4);
    EXPECT_EQ(p.getPKFinal(), 20.001) << "what the table shows is what is saved";
    // Moving a row onto another's station is refused.
    EXPECT_FALSE(p.modificaFila(1, 10.0002, 9, 9));
    ASSERT_EQ(p.getNumEntradas(), 2);
    EXPECT_EQ(p.getValor(1, 1), "4.000");
    EXPECT_TRUE(p.modificaFila(1, 10.0012, 9, 9));
    EXPECT_EQ(p.getValor(1, 0), "10.001");
    // A file's rows are read the same way: the later line of a station stays.
    const std::string ruta = escribe("cerca.per", "100.0004 1 1\n100.0001 2 2\n100.0006 3 3\n");
    ASSERT_TRUE(p.lee(ruta));
    ASSERT_EQ(p.getNumEntradas(), 2);
    EXPECT_EQ(p.getValor(0, 1), "2.000");
    EXPECT_EQ(p.getValor(1, 0), "100.001");
    p.setPKInicial(0.0004);
    EXPECT_EQ(p.getValor(1, 0), "0.001");
}

// Rows that reading makes one with another (stations one at the file's three
// decimals) are each named, with their line and station, in the notice the
// editors show on opening the file; the reading is still good, and what was
// saved reads back with nothing more to say.
TEST_F(FicherosModelos, LasFilasQueSeJuntanAlLeerSeNombran) {
    using F = D::FilaUnida;
    struct Caso {
        const char* nombre;
        const char* fichero;
        std::string contenido;
        std::vector<F> unidas;
        long lineaMal = 0;  // the line the reader could not take, if any
    };
    const Caso casos[] = {
        {"peraltes a menos de medio milímetro",
         "a.per",
         "100.0004 1 1\n100.0001 2 2\n100.0006 3 3\n",
         {{D::VALORES_SUSTITUIDOS, 1, 100.0, 2}}},
        {"peraltes: tres filas de un P.K. separadas",
         "b.per",
         "10 1 1\n20 5 5\n10.0003 2 2\n\n10.0001 3 3\n",
         {{D::VALORES_SUSTITUIDOS, 1, 10.0, 5}, {D::VALORES_SUSTITUIDOS, 3, 10.0, 5}}},
        {"peraltes en CRLF con cabecera",
         "c.per",
         "PK IZQ DER\r\n5 B\r\n5 1 1\r\n",
         {{D::VALORES_SUSTITUIDOS, 2, 5.0, 3}}},
        {"peraltes: un P.K. sin valores no es una fila", "d.per", "10\n10 1 1\n20 2 2\n", {}, 1},
        {"peraltes distintos", "e.per", "10 1 1\n10.001 2 2\n", {}},
        {"secciones a menos de medio milímetro",
         "a.tra",
         "100.0001 1 2\n100.0004 3 4\n100.0006 5 6\n",
         {{D::SECCION_CONTINUADA, 2, 100.0, 1}}},
        {"secciones separadas por una línea en blanco",
         "b.tra",
         "10 1 2\n\n10.0002 3 4\n10.0002 5 6\n",
         {{D::SECCION_CONTINUADA, 3, 10.0, 1}}},
        {"una sección escrita de dos formas", "c.tra", "100 1 2\n100.000 3 4\n1e2 5 6\n", {}},
        {"una sección en dos tramos del fichero",
         "d.tra",
         "20 1 5\n10 -1 5\n10 1 5\n20.0001 2 6\n",
         {{D::SECCION_REPETIDA, 4, 20.0, 1}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = escribe(c.fichero, c.contenido);
        const bool peraltes = std::strstr(c.fichero, ".per") != nullptr;
        ejes::Peralte p;
        ListaTransversales lista;
        D d;
        ASSERT_TRUE(peraltes ? p.lee(ruta, &d) : leeFicheroTransversales(ruta, lista, &d));
        EXPECT_EQ(d.motivo, c.lineaMal != 0 ? D::LINEA_MAL : D::BIEN) << "rows that go together are no fault";
        EXPECT_EQ(d.linea, c.lineaMal);
        EXPECT_EQ(d.unidas, c.unidas);
        const std::string aviso = d.avisoFilasUnidas(ruta);
        EXPECT_EQ(aviso.empty(), c.unidas.empty()) << aviso;
        for (const F& f : c.unidas) {
            const std::string fila = plataforma::formatea("l\u00ednea %ld, P.K. %0.3lf: ", f.linea, f.pk);
            EXPECT_NE(aviso.find(fila), std::string::npos) << aviso;
        }
        // Saved and read again: one row per station, nothing to tell.
        const std::string guardado = tmp / (std::string("guardado_") + c.fichero);
        ASSERT_TRUE(peraltes ? p.guarda(guardado) : escribeFicheroTransversales(guardado, lista));
        D otra;
        ejes::Peralte q;
        ListaTransversales releida;
        ASSERT_TRUE(peraltes ? q.lee(guardado, &otra) : leeFicheroTransversales(guardado, releida, &otra));
        EXPECT_TRUE(otra.unidas.empty()) << otra.avisoFilasUnidas(guardado);
    }
    // The notice as the editors show it.
    D d;
    ejes::Peralte p;
    ASSERT_TRUE(p.lee(escribe("f.per", "0 1 1\n0.0002 2 2\n"), &d));
    EXPECT_EQ(d.avisoFilasUnidas("f.per"),
              "Al leer el fichero f.per, estas filas se juntan con otras del mismo P.K. (iguales a tres decimales):\n"
              "l\u00ednea 1, P.K. 0.000: sus valores se sustituyen por los de la l\u00ednea 2");
    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(escribe("f.tra", "5 1 1\n5.0004 2 2\n7 0 0\n5 3 3\n"), lista, &d));
    EXPECT_EQ(d.avisoFilasUnidas("f.tra"),
              "Al leer el fichero f.tra, estas filas se juntan con otras del mismo P.K. (iguales a tres decimales):\n"
              "l\u00ednea 2, P.K. 5.000: sus puntos pasan a la secci\u00f3n de la l\u00ednea 1\n"
              "l\u00ednea 4, P.K. 5.000: hay otra secci\u00f3n del mismo P.K. en la l\u00ednea 1; al guardar "
              "ser\u00e1n una sola");
}

// A station below the one before it is read all the same, and the reading
// names its line and station for the editors to say on opening: the grade
// line keeps the file's order, the cant table and the sections are sorted.
TEST_F(FicherosModelos, UnPKMenorQueElAnteriorSeNombraConSuLinea) {
    struct Caso {
        const char* fichero;
        const char* contenido;
        long linea;  // 0: every station in order
        double pk;
    } casos[] = {
        {"a.ras", "0 100\r\n100 101 1000 5 0.01\r\n80 102\r\n200 100\r\n", 3, 80.0},
        {"b.ras", "0 100\n100 101\n100 101\n200 100\n", 0, 0.0},  // the same station is not backwards
        {"c.ras", "\n0 100\n\n50 101\n40 102\n30 103\n", 5, 40.0},
        {"d.per", "0 1 1\n20 2 2\n10 3 3\n30 B\n", 3, 10.0},
        {"e.per", "0 1 1\n10 2 2\n", 0, 0.0},
        {"f.tra", "10 0 1\n10 1 1\n20 0 1\n15 0 1\n15 1 1\n", 4, 15.0},
        {"g.tra", "10 0 1\n10 -1 1\n20 0 1\n", 0, 0.0},  // offsets may go back
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero);
        const std::string ruta = escribe(c.fichero, c.contenido);
        D d;
        const std::string nombre = c.fichero;
        const std::string tipo = nombre.substr(nombre.size() - 3);
        if (tipo == "ras") {
            Rasante r;
            ASSERT_GT(r.lee(ruta, &d), 0);
            for (int i = 1; i < r.getNumElementos(); ++i) {
                if (r[i].pk == c.pk && c.linea != 0) {
                    EXPECT_GT(r[i - 1].pk, r[i].pk) << "kept in the file's order";
                }
            }
        } else if (tipo == "per") {
            ejes::Peralte p;
            ASSERT_TRUE(p.lee(ruta, &d));
            for (int i = 1; i < p.getNumEntradas(); ++i) {
                double a, b, x, y, z, w;
                p.getFila(i - 1, a, x, y);
                p.getFila(i, b, z, w);
                EXPECT_LT(a, b) << "sorted";
            }
        } else {
            ListaTransversales lista;
            ASSERT_TRUE(leeFicheroTransversales(ruta, lista, &d));
        }
        EXPECT_TRUE(d.bien()) << "a file out of order is still read";
        EXPECT_EQ(d.lineaDesorden, c.linea);
        EXPECT_EQ(d.pkDesorden, c.pk);
        const std::string aviso = d.avisoAlAbrir(ruta, tipo != "ras");
        if (c.linea == 0) {
            EXPECT_EQ(aviso, "");
            continue;
        }
        EXPECT_NE(aviso.find(plataforma::formatea("el P.K. %0.3lf de la l\u00ednea %ld es menor", c.pk, c.linea)),
                  std::string::npos)
            << aviso;
        EXPECT_NE(aviso.find(tipo == "ras" ? "corrija los P.K. en la tabla" : "se han ordenado por P.K."),
                  std::string::npos)
            << aviso;
    }
    // All a reading has to say, one paragraph a line: the line left out, the
    // station out of order, the rows joined.
    D d;
    ejes::Peralte p;
    ASSERT_TRUE(p.lee(escribe("h.per", "0 1 1\n20 2 2\n10 3 3\n10.0002 4 4\n30 5"), &d));
    EXPECT_EQ(d.avisoAlAbrir("h.per", true),
              "La l\u00ednea 5 del fichero h.per no se puede leer: el fichero se ha abierto sin ella.\n"
              "En el fichero h.per, el P.K. 10.000 de la l\u00ednea 3 es menor que el P.K. de la fila anterior: "
              "las filas se han ordenado por P.K.\n"
              "Al leer el fichero h.per, estas filas se juntan con otras del mismo P.K. (iguales a tres decimales):\n"
              "l\u00ednea 3, P.K. 10.000: sus valores se sustituyen por los de la l\u00ednea 4");
    EXPECT_EQ(D().avisoAlAbrir("x.per", true), "");
}

TEST_F(FicherosModelos, BombeoComoLoMuestraElFichero) {
    // Both sides that the file shows as -2.000 read back as the crown.
    ejes::Peralte p;
    p.setPeralte(0, -2.0004, -1.9996);
    p.setPeralte(10, -2.0006, -2);
    const std::string ruta = tmp / "b.per";
    ASSERT_TRUE(p.guarda(ruta));
    EXPECT_EQ(pruebas::leeTexto(ruta), "0.000 B\n10.000 -2.001 -2.000\n");
}

TEST_F(FicherosModelos, SeccionesAMenosDeUnMilimetro) {
    Transversal t;
    t.setPK(100.0004);
    EXPECT_EQ(t.getPK(), 100.0);
    ListaTransversales lista;
    Transversal a, b, c;
    a.setPK(120);
    b.setPK(100);
    c.setPK(119.9996);
    EXPECT_TRUE(anadeTransversal(lista, a));
    EXPECT_TRUE(anadeTransversal(lista, b));
    EXPECT_FALSE(anadeTransversal(lista, c)) << "a second section at a station already there";
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista.front().getPK(), 100.0);
}

TEST_F(FicherosModelos, ValoresQueNoSeReleeriaNoSeGuardan) {
    const std::string bueno = "bueno\n";
    {
        // A Kv of 1e222 would make a line longer than the reader's 255 characters.
        Rasante r;
        r.anade(vrasante_t{0, 100, 0, 0, 0, 0, 0, 0});
        r.anade(vrasante_t{100, 101, 1e222, 30, 0.2, 0, 0, 0});
        r.anade(vrasante_t{200, 99, 0, 0, 0, 0, 0, 0});
        const std::string ruta = escribe("a.ras", bueno);
        std::string error;
        EXPECT_FALSE(r.guarda(ruta, &error));
        EXPECT_NE(error.find("v\u00e9rtice 2"), std::string::npos) << error;
        EXPECT_EQ(pruebas::leeTexto(ruta), bueno);
        r[1].kv = 1e100;  // long, but within the line
        EXPECT_TRUE(r.guarda(ruta, &error));
        Rasante releida;
        ASSERT_EQ(releida.lee(ruta), 3);
        EXPECT_EQ(releida.getElemento(1).kv, 1e100);
        EXPECT_EQ(releida.getElemento(1).tangente, 30.0) << "the next field is not lost";
        r[1].cota = std::nan("");
        EXPECT_FALSE(r.guarda(ruta, &error));
    }
    {
        ejes::Peralte p;
        p.setPeralte(0, 1, 1);
        p.setPeralte(10, 1e300, 1e300);  // each 300 digits: beyond the reader's 511
        const std::string ruta = escribe("a.per", bueno);
        std::string error;
        EXPECT_FALSE(p.guarda(ruta, &error));
        EXPECT_NE(error.find("fila 2"), std::string::npos) << error;
        EXPECT_EQ(pruebas::leeTexto(ruta), bueno);
    }
    {
        ListaTransversales lista(1);
        lista.front().setPK(10);
        lista.front().anadePunto({1.0, HUGE_VAL, "x"});
        const std::string ruta = escribe("a.tra", bueno);
        std::string error;
        EXPECT_FALSE(escribeFicheroTransversales(ruta, lista, &error));
        EXPECT_NE(error.find("10.000"), std::string::npos) << error;
        EXPECT_EQ(pruebas::leeTexto(ruta), bueno);
    }
}

TEST_F(FicherosModelos, CodigosLargosYDeWindows1252VuelvenEnteros) {
    std::string codigo;
    for (int i = 0; i < 300; ++i)
        codigo += "\xF1";  // ñ in windows-1252: two bytes each in UTF-8
    const std::string ruta = escribe("c.tra", "100\t1\t2\t" + codigo + "\n100\t3\t4\n");
    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(ruta, lista));
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista.front().getPunto(0).codigo, lectura::aUtf8(codigo));
    EXPECT_EQ(lista.front().getPunto(0).codigo.size(), 600u);
    const std::string guardado = tmp / "d.tra";
    ASSERT_TRUE(escribeFicheroTransversales(guardado, lista));
    ListaTransversales releida;
    ASSERT_TRUE(leeFicheroTransversales(guardado, releida));
    EXPECT_EQ(releida.front().getPunto(0).codigo, lectura::aUtf8(codigo)) << "no ñ becomes two characters";
    EXPECT_EQ(releida.front().getNumPuntos(), 2);
}

TEST_F(FicherosModelos, LosLectoresDicenPorQueNoLeyeron) {
    ASSERT_EQ(mkdir((tmp / "carpeta").c_str(), 0755), 0);
    const struct {
        const char* nombre;
        std::string contenido;  // "" and no file for the missing one
        D::Motivo ras, per, tra;
        long linea;
    } casos[] = {
        {"no existe", "", D::NO_EXISTE, D::NO_EXISTE, D::NO_EXISTE, 0},
        {"carpeta", "<carpeta>", D::NO_ES_FICHERO, D::NO_ES_FICHERO, D::NO_ES_FICHERO, 0},
        {"bien", "0 100 0 0 0\n\n100 101 0 0 0\n", D::BIEN, D::BIEN, D::BIEN, 0},
        {"vacio", "\n \n", D::SIN_DATOS, D::BIEN, D::BIEN, 0},
        {"linea 3 mala", "0 100 0 0 0\r\n100 101 0 0 0\r\n7\r\n200 99 0 0 0\r\n9\r\n", D::LINEA_MAL, D::LINEA_MAL,
         D::LINEA_MAL, 3},
    };
    for (const auto& c : casos) {
        const std::string ruta = c.contenido == "<carpeta>" ? tmp / "carpeta"
                                 : c.contenido.empty()      ? tmp / "no-esta"
                                                            : escribe(std::string(c.nombre) + ".txt", c.contenido);
        D d;
        Rasante r;
        r.lee(ruta, &d);
        EXPECT_EQ(d.motivo, c.ras) << c.nombre;
        EXPECT_EQ(d.linea, c.ras == D::LINEA_MAL ? c.linea : 0) << c.nombre;
        d = D{};
        ejes::Peralte p;
        p.lee(ruta, &d);
        EXPECT_EQ(d.motivo, c.per) << c.nombre;
        EXPECT_EQ(d.linea, c.per == D::LINEA_MAL ? c.linea : 0) << c.nombre;
        d = D{};
        ListaTransversales lista;
        leeFicheroTransversales(ruta, lista, &d);
        EXPECT_EQ(d.motivo, c.tra) << c.nombre;
        EXPECT_EQ(d.linea, c.tra == D::LINEA_MAL ? c.linea : 0) << c.nombre;
        EXPECT_EQ(d.mensaje(ruta).empty(), d.bien()) << c.nombre;
    }
    // A heading is no fault in a cant file.
    D d;
    ejes::Peralte p;
    EXPECT_TRUE(p.lee(escribe("titulo.per", "P.K. Izquierdo Derecho\n0 B\n"), &d));
    EXPECT_TRUE(d.bien());
}

// The elevations that keep their curve kind are those of deciding it at
// every call, through edits of the vertices and changes of the setting.
TEST_F(FicherosModelos, CotasConElTipoGuardadoSonLasDeSiempre) {
    std::mt19937 azar(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Rasante r;
    for (int i = 0; i < 12; ++i)
        r.anade(vrasante_t{100.0 * i, 100 + 5 * u(azar), 0, 0, 0, 0, 0, 0});
    r.TipoAcuerdo = Rasante::PARABOLICO;
    for (int i = 1; i < 11; ++i)
        r.setKv(i, 500 + 3000 * u(azar));
    bool tipos[2] = {false, false};
    const auto compara = [&](const char* paso) {
        Rasante votada = r;
        votada.actualizaAcuerdos();
        if (votada.TipoAcuerdo == Rasante::PARABOLICO || votada.TipoAcuerdo == Rasante::CIRCULAR)
            tipos[votada.TipoAcuerdo] = true;
        const int n = r.getNumElementos();
        std::vector<vrasante_t> copia(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            copia[static_cast<size_t>(i)] = r.getElemento(i);
        for (double pk = -10; pk < 1110; pk += 3.7) {
            double a = 0, b = 0;
            const bool ra = r.getCota(pk, a);
            const bool rb = cotaRasante(n, copia.data(), pk, b);
            ASSERT_EQ(ra, rb) << paso << " " << pk;
            ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << paso << " " << pk << ": " << a << " " << b;
        }
    };
    compara("parabolico");
    // Half the curves now circular by their values: a tie, which the setting decides.
    for (int i = 1; i < 11; i += 2) {
        r.TipoAcuerdo = Rasante::CIRCULAR;
        r.setKv(i, r.getElemento(i).kv);
    }
    r.TipoAcuerdo = Rasante::PARABOLICO;
    compara("empate");
    EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(Rasante::CIRCULAR);
    compara("ajuste circular");
    EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(Rasante::PARABOLICO);
    compara("ajuste parabolico");
    r[3].kv = 0;
    compara("vertice editado");
    r.getDatos()[5].cota += 1;
    compara("datos editados");
    r.borra(2);
    compara("vertice borrado");
    r[6].pk = r.getElemento(2).pk - 10;
    compara("estaciones fuera de orden");
    r.getDatos()[6].pk = r.getElemento(7).pk - 0.00005;
    compara("vertices casi juntos");
    {
        pruebas::RegistroDePrueba otro;  // another store, with the default
        EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(Rasante::CIRCULAR);
        compara("otro almacen");
    }
    compara("almacen anterior");
    EXPECT_TRUE(tipos[Rasante::PARABOLICO] && tipos[Rasante::CIRCULAR]) << "both kinds of curve were queried";
}

}  // namespace

namespace {

// What the C library makes of a number token and of a station kept to the
// file's three decimals: the readers give exactly these values.
double comoC(const std::string& texto) {
    const double v = plataforma::prefijoReal(texto.c_str());
    return std::isfinite(v) ? v : 0.0;
}
double estacionComoC(const std::string& texto) {
    return plataforma::prefijoReal(plataforma::formatea("%0.3lf", comoC(texto)).c_str());
}

bool mismoDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

// Files as other programs write them: CRLF, a byte-order mark, Latin-1
// codes, blanks and tabs in runs, numbers with more decimals, exponents,
// signs and no integer part. Every value is the one the C library reads.
TEST_F(FicherosModelos, LectoresDanLoQueLeeLaBibliotecaC) {
    std::mt19937 azar(34);
    const std::vector<std::string> formas = {"%0.3lf", "%0.5lf", "%.1lf", "%+0.3lf", "%.4e", "%0.0lf", "%0.7lf"};
    const auto numero = [&](double v) {
        const std::string& f = formas[std::uniform_int_distribution<size_t>(0, formas.size() - 1)(azar)];
        std::string t = plataforma::formatea(f.c_str(), v);
        if (t.size() > 2 && t.compare(0, 2, "0.") == 0 && azar() % 4 == 0)
            t.erase(0, 1);  // ".5"
        return t;
    };
    const std::vector<std::string> blancos = {" ", "\t", "  ", " \t "};
    const auto blanco = [&] { return blancos[azar() % blancos.size()]; };
    std::string ras = "\xEF\xBB\xBF", per, tra;
    struct Ras {
        std::string pk, cota, kv;
    };
    std::vector<Ras> filasRas;
    std::vector<std::array<std::string, 3>> filasPer, filasTra;
    for (int i = 0; i < 300; ++i) {
        const double pk = 1000.0 + 20.0 * i + std::uniform_real_distribution<double>(0, 0.002)(azar);
        const std::string fin = azar() % 2 ? "\r\n" : "\n";
        Ras r{numero(pk), numero(600.0 + (i % 7) * 0.37), numero(3000.0 + i)};
        filasRas.push_back(r);
        ras += (i == 0 ? "" : blanco()) + r.pk + blanco() + r.cota + blanco() + r.kv + fin;  // the mark on the P.K.
        std::array<std::string, 3> p = {numero(pk), numero(-2.0 + 0.01 * i), numero(2.5 - 0.02 * i)};
        filasPer.push_back(p);
        per += p[0] + (azar() % 2 ? ", " : blanco()) + p[1] + blanco() + p[2] + fin;
        std::array<std::string, 3> t = {numero(pk), numero(-10.0 + 0.1 * i), numero(600.0 - 0.001 * i)};
        filasTra.push_back(t);
        tra += t[0] + blanco() + t[1] + blanco() + t[2] + (i % 3 ? "\tCuneta \xF1" : "") + fin;
    }
    Rasante r;
    ASSERT_EQ(r.lee(escribe("otros.ras", ras)), 300);
    ejes::Peralte p;
    ASSERT_TRUE(p.lee(escribe("otros.per", per)));
    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(escribe("otros.tra", tra), lista));
    std::vector<double> pkPer, pkTra;
    for (int i = 0; i < 300; ++i) {
        const Ras& f = filasRas[static_cast<size_t>(i)];
        // The mark is no number: the first station reads as C reads it, 0.
        EXPECT_TRUE(mismoDouble(r.getElemento(i).pk, i == 0 ? comoC("\xEF\xBB\xBF" + f.pk) : comoC(f.pk))) << f.pk;
        EXPECT_TRUE(mismoDouble(r.getElemento(i).cota, comoC(f.cota))) << f.cota;
        EXPECT_TRUE(mismoDouble(r.getElemento(i).kv, comoC(f.kv))) << f.kv;
    }
    // Rows and sections in station order, each station as the file keeps it.
    ASSERT_EQ(p.getNumEntradas(), 300);
    for (int i = 0; i < 300; ++i) {
        const auto& f = filasPer[static_cast<size_t>(i)];
        double pk, izquierdo, derecho;
        p.getFila(i, pk, izquierdo, derecho);
        EXPECT_TRUE(mismoDouble(pk, estacionComoC(f[0]))) << f[0];
        EXPECT_TRUE(mismoDouble(izquierdo, comoC(f[1]))) << f[1];
        EXPECT_TRUE(mismoDouble(derecho, comoC(f[2]))) << f[2];
    }
    ASSERT_EQ(lista.size(), 300u);
    auto it = lista.begin();
    for (int i = 0; i < 300; ++i, ++it) {
        const auto& f = filasTra[static_cast<size_t>(i)];
        ASSERT_EQ(it->getNumPuntos(), 1);
        EXPECT_TRUE(mismoDouble(it->getPK(), estacionComoC(f[0]))) << f[0];
        EXPECT_TRUE(mismoDouble(it->getPunto(0).desplazamiento, comoC(f[1]))) << f[1];
        EXPECT_TRUE(mismoDouble(it->getPunto(0).cota, comoC(f[2]))) << f[2];
        EXPECT_EQ(it->getPunto(0).codigo, i % 3 ? "Cuneta \xC3\xB1" : "");
    }
}
