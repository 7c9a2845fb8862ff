// The cross-section files of a project in memory: reading, writing, the
// chainage searches and the 2D box of the drawings.
#include "platform/ficheros.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/model/transversales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace galerix {

namespace {

std::string lee(const std::string& ruta) {
    std::string t;
    EXPECT_TRUE(plataforma::leeFichero(ruta, t)) << ruta;
    return t;
}

ListaTransversales lista(std::initializer_list<double> pks) {
    ListaTransversales l;
    for (double pk : pks) {
        Transversal t;
        t.setPK(pk);
        l.anadeTransversal(t);
    }
    return l;
}

}  // namespace

TEST(ListaTransversalesTest, EscribirYLeerDaElMismoFichero) {
    pruebas::CarpetaTemporal obra;
    const std::string dorado = std::string(QUORVEL_DATOS_TUNEL) + "/medidos.tra";
    ListaTransversales l;
    ASSERT_TRUE(l.lee(dorado));
    EXPECT_EQ(l.rutaFichero, dorado);
    EXPECT_FALSE(l.modificado);
    ASSERT_EQ(l.getNumTransversales(), 2);
    const Transversal& a = l.getTransversal(0);
    EXPECT_DOUBLE_EQ(a.getPK(), 100.0);
    ASSERT_EQ(a.getNumPuntos(), 4);
    EXPECT_EQ(a.getPunto(0).codigo, "7 LADO");
    EXPECT_EQ(a.getPunto(1).codigo, "");
    EXPECT_DOUBLE_EQ(a.getPunto(2).cota, 5.5);
    EXPECT_FALSE(a.estaModificado());
    EXPECT_DOUBLE_EQ(getLongitud(a), 3.0 + std::hypot(4.5, 2.5) * 2);
    const Extension e = getExtension(a);
    EXPECT_EQ((std::vector<double>{e.xmin, e.ymin, e.xmax, e.ymax}), (std::vector<double>{-4.5, 0.0, 4.5, 5.5}));
    EXPECT_EQ(l.getTransversal(1).getPunto(1).codigo, "12 (3) P");

    const std::string copia = obra / "copia.tra";
    ASSERT_TRUE(l.guarda(copia));
    EXPECT_EQ(lee(copia), lee(dorado));
    EXPECT_EQ(l.rutaFichero, dorado);

    // A section of points without codes writes three columns and reads back empty codes.
    Transversal t;
    t.setPK(120.0);
    anadePuntoXY(t, a.getPunto(0));
    anadePuntoXY(t, a.getPunto(2));
    EXPECT_EQ(t.getPunto(0).codigo, "");
    ListaTransversales s;
    s.anadeTransversal(t);
    EXPECT_TRUE(s.modificado);
    ASSERT_TRUE(s.guarda(obra / "sin_codigo.tra"));
    EXPECT_EQ(lee(obra / "sin_codigo.tra"), "120.000\t-4.500\t0.000\n120.000\t0.000\t5.500\n");
}

TEST(ListaTransversalesTest, LecturaOrdenaYAnade) {
    pruebas::CarpetaTemporal obra;
    // Chainages 20, 10, 20 in blocks, CRLF and a last line without a line end.
    const std::string r = obra.escribe("bloques.tra",
                                       "20.000\t1.000\t1.000\tA\r\n20.000\t2.000\t1.000\r\n"
                                       "10.000\t1.000\t2.000\r\n"
                                       "20.000\t3.000\t3.000\tB\r\n20.000\t4.000\t3.000");
    ListaTransversales l = lista({5.0});
    l.modificado = true;
    ASSERT_TRUE(l.lee(r));
    EXPECT_FALSE(l.modificado);
    // The two blocks of 20 are one section, their points in the file's
    // order, as the saved file would be read back.
    ASSERT_EQ(l.getNumTransversales(), 3);
    const double pks[] = {5.0, 10.0, 20.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(l.getTransversal(i).getPK(), pks[i]) << i;
    ASSERT_EQ(l.getTransversal(2).getNumPuntos(), 4);
    EXPECT_EQ(l.getTransversal(2).getPunto(0).codigo, "A");
    EXPECT_EQ(l.getTransversal(2).getPunto(2).codigo, "B");
    EXPECT_DOUBLE_EQ(l.getTransversal(2).getPunto(3).desplazamiento, 4.0);

    // One chainage throughout: one section, points in file order.
    ListaTransversales una;
    ASSERT_TRUE(una.lee(obra.escribe("una.tra", "100\t3\t1\n100\t1\t1\n100\t2\t1\n")));
    ASSERT_EQ(una.getNumTransversales(), 1);
    EXPECT_DOUBLE_EQ(una.getTransversal(0).getPunto(2).desplazamiento, 2.0);

    // An empty or blank file holds no section: none at chainage 0 without
    // points, which every listing and drawing would take for a profile.
    for (const char* contenido : {"", "\r\n\r\n", "  \n"}) {
        ListaTransversales nada;
        ASSERT_TRUE(nada.lee(obra.escribe("vacio.tra", contenido)));
        EXPECT_TRUE(nada.estaVacia()) << nada.getNumTransversales();
    }

    // A file that does not open leaves the list as it was.
    EXPECT_FALSE(l.lee(obra / "no_hay.tra"));
    EXPECT_EQ(l.getNumTransversales(), 3);
    EXPECT_EQ(l.rutaFichero, r);
    // A failed write leaves the previous file whole.
    EXPECT_FALSE(l.guarda(obra / "no_hay/x.tra"));
}

TEST(ListaTransversalesTest, BusquedasDePK) {
    const ListaTransversales l = lista({100.0, 110.0});
    EXPECT_EQ(l.buscaPK(110.0), 1);
    EXPECT_EQ(l.buscaPK(100.0), 0);
    EXPECT_EQ(l.buscaPK(105.0), -1);
    EXPECT_EQ(l.buscaPK(120.0), -1);
    EXPECT_EQ(l.getRangoPK(), std::make_pair(100.0, 110.0));
    const ListaTransversales vacia;
    EXPECT_EQ(vacia.getRangoPK(),
              std::make_pair(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()));
    EXPECT_TRUE(vacia.estaVacia());

    using Pares = std::vector<std::pair<double, double>>;
    EXPECT_EQ(lista({100.0, 100.3}).buscaPKComunes(lista({100.2}), 0.5), (Pares{{100.0, 100.2}, {100.3, 100.2}}));
    EXPECT_EQ(lista({10.0, 20.0, 30.0}).buscaPKComunes(lista({20.0, 29.6, 40.0}), 0.5),
              (Pares{{20.0, 20.0}, {30.0, 29.6}}));
    EXPECT_EQ(lista({10.0}).buscaPKComunes(lista({10.5}), 0.5), Pares{});
    EXPECT_EQ(lista({}).buscaPKComunes(lista({10.0}), 0.5), Pares{});

    ListaTransversales m = lista({1.0});
    m.modificado = false;
    m.getTransversalEditable(0);
    EXPECT_TRUE(m.modificado);
    m.modificado = false;
    m.borra();
    EXPECT_TRUE(m.modificado);
    EXPECT_TRUE(m.estaVacia());
}

TEST(ExtensionTest, CajaVaciaYUniones) {
    const Extension vacia;
    EXPECT_TRUE(vacia.estaVacia());
    Extension e = vacia;
    e.une({1, 2, 3, 4});
    EXPECT_EQ((std::vector<double>{e.xmin, e.ymin, e.xmax, e.ymax}), (std::vector<double>{1, 2, 3, 4}));
    e.une(vacia);
    EXPECT_EQ((std::vector<double>{e.xmin, e.ymin, e.xmax, e.ymax}), (std::vector<double>{1, 2, 3, 4}));
    e.une({-1, 3, 2, 9});
    EXPECT_EQ((std::vector<double>{e.xmin, e.ymin, e.xmax, e.ymax}), (std::vector<double>{-1, 2, 3, 9}));
    Extension v = vacia;
    v.incluyePunto({5, 5});
    EXPECT_TRUE(v.estaVacia());
    EXPECT_FALSE(v.contiene({-0.5, -0.5}));
    const Extension p({3, -1}, {1, 2});
    EXPECT_EQ((std::vector<double>{p.xmin, p.ymin, p.xmax, p.ymax}), (std::vector<double>{1, -1, 3, 2}));
    EXPECT_TRUE(p.contiene({1, 2}));
    EXPECT_FALSE(p.contiene({0.999, 0}));
    EXPECT_DOUBLE_EQ(p.getCentro().x, 2.0);
    EXPECT_DOUBLE_EQ(p.getCentro().y, 0.5);
    Extension q = p;
    q.incluyePunto({10, -5});
    EXPECT_EQ((std::vector<double>{q.xmin, q.ymin, q.xmax, q.ymax}), (std::vector<double>{1, -5, 10, 2}));
}

}  // namespace galerix
