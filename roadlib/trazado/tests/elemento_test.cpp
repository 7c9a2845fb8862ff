// What every element shares: the factory, the constant answers, copying,
// joining, trimming, the texts and the edits that need an alignment.

#include "ayuda_pruebas.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

using namespace pruebas_trazado;

namespace {

// Azimuth 0 points along +y: this straight runs 10 m from the origin up to (0, 10). The curve and
// the clothoid below start at the same point and azimuth.
std::unique_ptr<ElementoTrazado> recta() { return std::make_unique<EtRecta>(Punto3D{0, 0}, Punto3D{0, 10}); }
std::unique_ptr<ElementoTrazado> curva() { return std::make_unique<EtCurva>(vertice(1, 0, 0, 0, 100, 0, 50)); }
// Start radius 0 means infinite, so the length follows from the parameter and the end radius: 100²
// / 200 = 50, the same length as the curve above.
std::unique_ptr<ElementoTrazado> clotoide() {
    auto k = std::make_unique<EtClotoide>();
    k->setDatos({0, 0}, 0, 0, 200, 100);
    return k;
}

// Rewinding does two jobs: it returns to the first byte, and it is the positioning call that C
// requires between writing to an update stream and reading from it.
std::string leeFichero(FILE* f) {
    std::rewind(f);
    std::string texto;
    char bloque[256];
    size_t n;
    // The block has no terminator and the last read is usually short, so the append must use the
    // count n, not the size of the block.
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        texto.append(bloque, n);
    return texto;
}

}  // namespace

TEST(CreaElementoTrazado, PorTipoDeVertice) {
    struct Caso {
        int tipo;
        double radioAnterior;
        int kind;  // 0: no element
    };
    // The element's type is the vertex type plus one: 0, 1 and 2 give 1, 2 and 3. The rows 3 and
    // -1 lie just outside that range on either side and must give a null pointer.
    const Caso casos[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {2, 500, 3}, {3, 0, 0}, {-1, 0, 0}};
    for (const Caso& c : casos) {
        // A straight gets radius 0 and a clothoid alone gets a parameter, so each valid row
        // carries the data its type needs.
        const VerticeEje v = vertice(c.tipo, 10, 20, 50, c.tipo == 0 ? 0 : 200, c.tipo == 2 ? 100 : 0, 50);
        std::unique_ptr<ElementoTrazado> e(creaElementoTrazado(v, c.radioAnterior));
        if (c.kind == 0) {
            EXPECT_EQ(e, nullptr) << c.tipo;
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->getTipo(), c.kind);
        EXPECT_NEAR(e->getPuntoInicial().x, 10, 1e-12);
        EXPECT_NEAR(e->getAzimutInicial(), 50, 1e-12);
        EXPECT_FALSE(e->tieneAlineacion());
        // No failure text (a curve's arc setter leaves the empty one).
        EXPECT_TRUE(e->getMensaje() == nullptr || *e->getMensaje() == '\0');
    }
    // A clothoid from infinity keeps its start radius infinite; one after a
    // curve starts at that curve's radius and is recomputed.
    std::unique_ptr<ElementoTrazado> desdeRecta(creaElementoTrazado(vertice(2, 0, 0, 0, 200, 100, 50), 0));
    EXPECT_DOUBLE_EQ(static_cast<EtClotoide&>(*desdeRecta).getRadioInicial(), 0);
    // 100² / 200 = 50 equals the length in the vertex, so this case cannot tell a computed length
    // from a copied one; the next case can.
    EXPECT_DOUBLE_EQ(desdeRecta->getLongitud(), 50);
    std::unique_ptr<ElementoTrazado> desdeCurva(creaElementoTrazado(vertice(2, 0, 0, 0, 200, 100, 50), 400));
    EXPECT_DOUBLE_EQ(static_cast<EtClotoide&>(*desdeCurva).getRadioInicial(), 400);
    // 100² · (1/200 - 1/400) = 25, although the vertex says 50: parameter and radii win over the
    // stored length.
    EXPECT_NEAR(desdeCurva->getLongitud(), 25, 1e-12);
}

TEST(ElementoTrazado, RespuestasConstantes) {
    struct Caso {
        // A function pointer rather than an element, so the table can be a plain initializer list
        // and each row builds its own fresh element.
        std::unique_ptr<ElementoTrazado> (*crea)();
        int tipo, opciones, condicion;
        bool circular;
    };
    const Caso casos[] = {{recta, 1, 256, 0, false}, {curva, 2, 256, 0, true}, {clotoide, 3, 0, 1, false}};
    for (const Caso& c : casos) {
        auto e = c.crea();
        SCOPED_TRACE(c.tipo);
        EXPECT_EQ(e->getTipo(), c.tipo);
        EXPECT_EQ(e->getOpciones(), c.opciones);
        EXPECT_EQ(e->cumpleCondicion(1, 2, 3), c.condicion);
        EXPECT_EQ(e->preparaCondicion(), 0);
        // Other arguments than in cumpleCondicion above, yet the same answer is expected: the
        // result goes by the kind of element, not by the values passed.
        EXPECT_EQ(e->evaluaCondicion(4, 5, 6), c.condicion);
        EXPECT_EQ(e->esValido(), 1);
        EXPECT_EQ(e->esCurvaCircular(), c.circular);
        EXPECT_STREQ(e->getNombreTipo(), "AAA");
        e->reservado1();
        e->reservado2(nullptr);
        // Edits need an alignment.
        const double longitud = e->getLongitud();
        // One metre more than the present length, so a refusal cannot be mistaken for a request
        // that changes nothing.
        EXPECT_FALSE(e->cambiaMedida(longitud + 1));
        EXPECT_FALSE(e->trasladaA({5, 5}));
        EXPECT_FALSE(e->giraA(10));
        EXPECT_DOUBLE_EQ(e->getLongitud(), longitud);
        // Outside an alignment even the straight answers true; inside one it answers false, as the
        // EsPrimero test shows.
        EXPECT_TRUE(e->esPrimero());
        EXPECT_TRUE(e->compruebaVecinos());
    }
}

TEST(ElementoTrazado, CopiaSinIdentidad) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).recta(10).curva(100, 50);
    // Element 1 is the curve, which starts at station 10, after the straight. That nonzero station
    // lets the checks below tell a kept station from a reset one.
    ElementoTrazado* e = a.getElementoTrazado(1);
    e->setNombre1("nombre uno");
    e->setNombre2("un nombre demasiado largo para caber");
    // A name that is too long is cut, not refused, and the last byte stays free for the
    // terminator.
    EXPECT_EQ(std::strlen(e->getNombre2()), ElementoTrazado::TAM_NOMBRE - 1);
    // The caller owns what clona and divide return, hence the smart pointers.
    std::unique_ptr<ElementoTrazado> copia(e->clona());
    EXPECT_DOUBLE_EQ(copia->getPK(), 0.0);
    EXPECT_STREQ(copia->getNombre1(), "");
    EXPECT_FALSE(copia->tieneAlineacion());
    // Equal although station and names now differ: esIgual leaves those out of the comparison.
    EXPECT_TRUE(static_cast<EtCurva&>(*copia).esIgual(static_cast<EtCurva&>(*e)));
    // divide keeps them: its part is a copy of the element before the cut.
    std::unique_ptr<ElementoTrazado> parte(e->divide(20));
    EXPECT_DOUBLE_EQ(parte->getPK(), 10.0);
    EXPECT_STREQ(parte->getNombre1(), "nombre uno");
    // The part keeps a plain pointer to the alignment. Being declared after a, it is destroyed
    // first, so that pointer does not outlive its target here.
    EXPECT_EQ(parte->getAlineacion(), &a);
    // Held by no alignment (though pointing at one): no edit applies.
    EXPECT_FALSE(parte->cambiaMedida(5));
    EXPECT_FALSE(parte->compruebaVecinos());
}

TEST(ElementoTrazado, EsPrimero) {
    Alineacion a;
    Constructor(a, {0, 0}, 0).curva(100, 50).recta(10);
    EXPECT_TRUE(a.getElementoTrazado(0)->esPrimero());
    EXPECT_FALSE(a.getElementoTrazado(1)->esPrimero());
    Alineacion b;
    Constructor(b, {0, 0}, 0).recta(10).curva(100, 50);
    EXPECT_FALSE(b.getElementoTrazado(0)->esPrimero());  // a straight never is, inside an alignment
}

TEST(ElementoTrazado, UneSiguiente) {
    struct Caso {
        const char* nombre;
        double radioFinalClotoide, radioCurva;
        bool une;
    };
    // The radii at the joint must agree in sign and to within 0.001: a gap of 0.0009 joins, one of
    // 0.002 does not. Radius 0 is infinite and joins a curve of any radius, here -123.
    const Caso casos[] = {
        {"same radius", 300, 300, true},       {"opposite sense", 300, -300, false},
        {"within 0.001", 300, 300.0009, true}, {"beyond 0.001", 300, 300.002, false},
        {"infinite end", 0, -123, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EtClotoide k;
        // With an infinite end the start takes radius 500, because a clothoid with both ends
        // infinite would have no length. In the other rows it runs from infinity to the radius
        // under test.
        k.setDatos({0, 0}, 0, c.radioFinalClotoide == 0 ? 500 : 0, c.radioFinalClotoide, 100);
        // Placed well away from the end of k and at another azimuth, so the distance and azimuth
        // checks pass only if the join really moves it. The element that moves is the argument,
        // not k.
        EtCurva siguiente(vertice(1, 50, 50, 10, c.radioCurva, 0, 30));
        const EtCurva antes = siguiente;
        EXPECT_EQ(k.uneSiguiente(siguiente), c.une);
        if (c.une) {
            EXPECT_LT(trazado::distancia(siguiente.getPuntoInicial(), k.getPuntoFinal()), 1e-9);
            EXPECT_LT(trazado::difAzimut(siguiente.getAzimutInicial(), k.getAzimutFinal()), 1e-9);
        } else {
            EXPECT_TRUE(siguiente.esIgual(antes));
        }
        // The other way round: a curve and the clothoid that follows it.
        EtCurva anterior(vertice(1, 0, 0, 0, c.radioCurva, 0, 30));
        EtClotoide despues;
        despues.setDatos({7, 7}, 3, c.radioFinalClotoide, 0, 100);
        EXPECT_EQ(anterior.uneSiguiente(despues), c.une);
    }
    // Straights join anything.
    EtRecta r({0, 0}, {0, 10});
    EtCurva c(vertice(1, 5, 5, 50, -40, 0, 30));
    EXPECT_TRUE(r.uneSiguiente(c));
    EXPECT_LT(trazado::distancia(c.getPuntoInicial(), Punto3D(0, 10)), 1e-9);
    EXPECT_NEAR(c.getAzimutInicial(), 0, 1e-9);
}

TEST(ElementoTrazado, OrientaDesde) {
    EtRecta r({0, 0}, {0, 10});
    r.orientaDesde({7, 5});  // equidistant: unchanged
    EXPECT_DOUBLE_EQ(r.getPuntoInicial().y, 0);
    // (1, 9) is nearer to (0, 10) than to (0, 0), so the straight is reversed to start at the near
    // end. Its azimuth goes from 0 to 200, half of a 400 gon circle.
    r.orientaDesde({1, 9});
    EXPECT_DOUBLE_EQ(r.getPuntoInicial().y, 10);
    EXPECT_DOUBLE_EQ(r.getAzimutInicial(), 200);
}

TEST(ElementoTrazado, Recorta) {
    {
        // Another kind, an equal length, a shorter straight off both ends.
        EtRecta r({0, 0}, {0, 10});
        EXPECT_FALSE(r.recorta(*curva(), 0.001));
        // A piece of the same length would leave nothing, so it is refused.
        EXPECT_FALSE(r.recorta(EtRecta({0, 0}, {0, 10}), 0.001));
        EXPECT_TRUE(r.recorta(EtRecta({0, 2}, {0, 5}), 0.001));
        // The answer above was true, yet the straight is still whole: true does not by itself mean
        // that something was cut off.
        EXPECT_DOUBLE_EQ(r.getLongitud(), 10);
    }
    struct Caso {
        const char* nombre;
        Punto3D s, e;
        Punto3D inicio, fin;
    };
    // s and e are the ends of the piece taken away, inicio and fin those of what remains. The
    // reversed rows show that the direction of the piece does not matter.
    const Caso casos[] = {
        {"covers the start", {0, 0}, {0, 4}, {0, 4}, {0, 10}},
        {"covers the end", {0, 6}, {0, 10}, {0, 0}, {0, 6}},
        {"reversed, at the start", {0, 4}, {0, 0}, {0, 4}, {0, 10}},
        {"reversed, at the end", {0, 10}, {0, 6}, {0, 0}, {0, 6}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EtRecta r({0, 0}, {0, 10});
        r.setPK(7);
        EXPECT_TRUE(r.recorta(EtRecta(c.s, c.e), 0.001));
        EXPECT_NEAR(r.getPuntoInicial().y, c.inicio.y, 1e-9);
        EXPECT_NEAR(r.getPuntoFinal().y, c.fin.y, 1e-9);
        // The station stays at 7 even where the start moved 4 m forward; trimming does not
        // re-station the element.
        EXPECT_DOUBLE_EQ(r.getPK(), 7);
    }
    {
        // A curve trimmed at its start stays on its circle.
        EtCurva c(vertice(1, 0, 0, 0, 100, 0, 100));
        EtCurva inicio(vertice(1, 0, 0, 0, 100, 0, 30));
        // Taken before the trim, which changes c in place; the far end has to be compared with its
        // old position.
        const Punto3D fin = c.getPuntoFinal();
        ASSERT_TRUE(c.recorta(inicio, 0.001));
        EXPECT_NEAR(c.getLongitud(), 70, 1e-9);
        EXPECT_LT(trazado::distancia(c.getPuntoInicial(), inicio.getPuntoFinal()), 1e-9);
        EXPECT_LT(trazado::distancia(c.getPuntoFinal(), fin), 1e-9);
        // From the origin at azimuth 0, a positive radius of 100 turns right, so the centre lies
        // at (100, 0) before and after.
        EXPECT_LT(trazado::distancia(c.getCentro(), Punto3D(100, 0)), 1e-9);
    }
    {
        // A clothoid trimmed at its start keeps its parameter and its end.
        EtClotoide k;
        k.setDatos({0, 0}, 0, 0, 200, 100);
        EtClotoide inicio;
        inicio.setDatos({0, 0}, 0, 0, 500, 100);  // its first 20 m
        const Punto3D fin = k.getPuntoFinal();
        ASSERT_TRUE(k.recorta(inicio, 0.001));
        // The rest starts where the piece ended, at radius 500: 100² · (1/200 - 1/500) = 30, which
        // is also 50 - 20.
        EXPECT_NEAR(k.getLongitud(), 30, 1e-9);
        EXPECT_DOUBLE_EQ(k.getParametro(), 100);
        EXPECT_LT(trazado::distancia(k.getPuntoFinal(), fin), 1e-9);
        EXPECT_LT(trazado::distancia(k.getPuntoInicial(), inicio.getPuntoFinal()), 1e-9);
    }
}

TEST(ElementoTrazado, TextosDeDefinicion) {
    struct Caso {
        std::unique_ptr<ElementoTrazado> (*crea)();
        const char* texto;
    };
    // The leading number is the vertex type, one less than getTipo. A curve then gives radius and
    // length; a clothoid gives start radius, end radius and parameter.
    const Caso casos[] = {
        {recta, "0, 10.000000"},
        {curva, "1, -100.000000, 50.000000"},  // the internal radius: negative turns right
        {clotoide, "2, 0.000000, 200.000000, 100.000000"},
    };
    // Spanish writes decimals with a comma, which here also separates the fields; the texts must
    // keep the point whatever the locale.
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    for (const Caso& c : casos) {
        auto e = c.crea();
        char texto[64];
        e->escribeDefinicion(texto, sizeof texto);
        EXPECT_STREQ(texto, c.texto);
        // A short buffer gets what fits and stays terminated.
        char corto[8];
        // The filler makes a write past the stated size visible: with size 6, five characters and
        // the terminator fit, and corto[6] must still be 'x'.
        std::memset(corto, 'x', sizeof corto);
        e->escribeDefinicion(corto, 6);
        EXPECT_EQ(std::string(corto, 5), std::string(c.texto, 5));
        EXPECT_EQ(corto[5], '\0');
        EXPECT_EQ(corto[6], 'x');
    }
    // A radius read from a crafted file cannot overflow the buffer either.
    EtCurva enorme(vertice(1, 0, 0, 0, 1e300, 0, 50));
    char texto[32];
    enorme.escribeDefinicion(texto, sizeof texto);
    // In fixed notation 1e300 takes some 300 digits, so the text is cut to fill the buffer
    // exactly: 31 characters and the terminator.
    EXPECT_EQ(std::strlen(texto), sizeof texto - 1);
}

TEST(ElementoTrazado, Listados) {
    struct Caso {
        std::unique_ptr<ElementoTrazado> (*crea)();
        const char* linea;
    };
    const Caso casos[] = {
        {recta, "AAA    0.000       10.000\n"},
        {curva, "AAA    0.000       50.000      100.000\n"},  // the vertex convention
        {clotoide, "AAA    0.000        0.000      200.000      100.000\n"},
    };
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    for (const Caso& c : casos) {
        auto e = c.crea();
        FILE* f = std::tmpfile();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(e->escribeListado(f));
        EXPECT_EQ(leeFichero(f), c.linea);
        std::fclose(f);
        // A stream in error gets nothing and the answer is false.
        pruebas::CarpetaTemporal carpeta;
        // The file has to exist first, since opening for reading does not create it.
        ASSERT_TRUE(pruebas::escribeTexto(carpeta / "listado.txt", ""));
        FILE* lectura = std::fopen((carpeta / "listado.txt").c_str(), "r");
        ASSERT_NE(lectura, nullptr);
        std::fputc('x', lectura);  // writing to a stream opened for reading sets its error flag
        // Makes sure the error flag is really set; otherwise the false answer below would prove
        // nothing about it.
        ASSERT_TRUE(std::ferror(lectura));
        EXPECT_FALSE(e->escribeListado(lectura));
        std::fclose(lectura);
        // Read after the close, which would have flushed anything still buffered, so an empty file
        // shows that nothing was written.
        EXPECT_EQ(pruebas::leeTexto(carpeta / "listado.txt"), "");
    }
}
