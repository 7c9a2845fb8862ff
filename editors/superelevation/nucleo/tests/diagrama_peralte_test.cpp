// The cant diagram as figures, its read-back and its settings, without a window.

#include "editors/superelevation/nucleo/config_peralte.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"

#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/texto.h"
#include "models/peralte.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A settings store kept in a map, so that a test can set or compare the keys directly. A missing
// key leaves the output text untouched and answers false.
struct AlmacenMapa : AlmacenPeralte {
    std::map<std::string, std::string> claves;
    bool lee(const char* c, std::string& t) const override {
        const auto it = claves.find(c);
        if (it == claves.end())
            return false;
        t = it->second;
        return true;
    }
    void escribe(const char* c, const std::string& t) override { claves[c] = t; }
};

// Collects the figures of one layer that are of type T, in layer order. The filter is needed
// because a side's layer mixes value labels with the cant polyline. The layer has to exist, so it
// is called after a drawing.
template <class T>
std::vector<T*> figurasDe(const ContenedorFiguras& c, const std::string& capa) {
    std::vector<T*> r;
    for (cad::Figura* f : c.getCapa(capa)->getFiguras())
        if (auto* t = dynamic_cast<T*>(f))
            r.push_back(t);
    return r;
}

Punto3D vertice(const cad::Polilinea& p, int i) {
    Punto3D v;
    double b = 0.0;
    p.getVertice(i, v, b);
    return v;
}

TEST(DiagramaPeralte, UnaFilaEnUnidadesDeDibujo) {
    ejes::Peralte t;
    t.setPeralte(120.0, 1.5, -2.0);
    ContenedorFiguras c;
    // With a vertical factor of 5 the left 1.5 is drawn at 7.5 and the right -2.0 at -10. The
    // false asks for labels in drawing units.
    DiagramaPeralte d(1.0, 5.0, false);
    d.dibujaAcotaciones(t, &c);
    d.dibujaPeraltes(t, &c);

    // The cant lines: one vertex each, tagged and selectable.
    auto* izquierda = dynamic_cast<cad::Polilinea*>(c.buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    auto* derecha = dynamic_cast<cad::Polilinea*>(c.buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO));
    ASSERT_TRUE(izquierda && derecha);
    EXPECT_EQ(DiagramaPeralte::TAG_IZQUIERDO, 0x50497A71);  // 'PIzq'
    ASSERT_EQ(izquierda->getNumPuntos(), 1);
    EXPECT_EQ(vertice(*izquierda, 0).x, 120.0);
    EXPECT_EQ(vertice(*izquierda, 0).y, 7.5);
    EXPECT_EQ(vertice(*derecha, 0).y, -10.0);
    // Comparing with the whole mask requires all three bits to be set; a plain non-zero test would
    // pass with just one of them.
    EXPECT_EQ(izquierda->getFlags() & 0xC0000020u, 0xC0000020u);
    EXPECT_EQ(izquierda->getCapa()->getNombre(), d.capaIzquierdo);

    // The value labels, off their line by half a height or one and a half.
    const struct {
        const std::string& capa;
        const char* texto;
        int vertical;
        // The label height is 1.0 here. A value that is not negative goes half a height above its
        // line, 7.5 + 0.5 = 8.0, with the lower edge on the point (0). A negative one goes one and
        // a half below, -10 - 1.5 = -11.5, with the upper edge on it (2).
        double y;
    } etiquetas[] = {{d.capaIzquierdo, "1.500", 0, 8.0}, {d.capaDerecho, "-2.000", 2, -11.5}};
    for (const auto& e : etiquetas) {
        const auto textos = figurasDe<cad::Texto>(c, e.capa);
        ASSERT_EQ(textos.size(), 1u) << e.texto;
        EXPECT_EQ(textos[0]->getTexto(), e.texto);
        EXPECT_EQ(textos[0]->getAlineacion(), 1);
        EXPECT_EQ(textos[0]->getAlineacionVertical(), e.vertical);
        EXPECT_EQ(textos[0]->getModo(), cad::Texto::MODO_DIBUJO);
        EXPECT_DOUBLE_EQ(textos[0]->getPuntoReferencia().y, e.y);
        EXPECT_EQ(textos[0]->getPrioridad(), 1u);
    }
    const auto estaciones = figurasDe<cad::Texto>(c, d.capaPK);
    ASSERT_EQ(estaciones.size(), 1u);
    // Station 120 reads as kilometre 0 plus 120 m. The line break is part of the stored text, so
    // the comparison must include it.
    EXPECT_EQ(estaciones[0]->getTexto(), "0+120\n");
    EXPECT_EQ(estaciones[0]->getPrioridad(), 0u);
    EXPECT_EQ(estaciones[0]->getAlineacionVertical(), 1);

    // One ordinate pair, and a zero line of length 0.
    const auto ordenadas = figurasDe<cad::Lineas>(c, d.capaAcotacion);
    ASSERT_EQ(ordenadas.size(), 1u);
    EXPECT_EQ(ordenadas[0]->getNumLineas(), 2);
    const auto cero = figurasDe<cad::Lineas>(c, d.capaEje);
    ASSERT_EQ(cero.size(), 1u);
    Punto3D a, b;
    cero[0]->getLinea(0, a, b);
    // With a single row the first and the last station are the same, so both ends fall on 120.
    EXPECT_EQ(a.x, 120.0);
    EXPECT_EQ(b.x, 120.0);
}

TEST(DiagramaPeralte, EtiquetasEnPixelsYColoresDeLosAjustes) {
    ejes::Peralte t;
    t.setPeralte(0.0, 0.0, -2.0);
    t.setPeralte(100.0, 4.0, -4.0);
    AlmacenMapa ajustes;
    ContenedorFiguras c;
    {
        // The store is still empty, so the 14 and the red checked below are defaults. With true
        // the labels are measured in pixels and alturaTexto holds the pixel height.
        DiagramaPeralte d(1.0, 1.0, true, &ajustes);
        EXPECT_EQ(d.alturaTexto, 14.0);
        d.dibujaAcotaciones(t, &c);
        d.dibujaPeraltes(t, &c);
        const auto textos = figurasDe<cad::Texto>(c, d.capaIzquierdo);
        ASSERT_EQ(textos.size(), 2u);
        EXPECT_EQ(textos[0]->getModo(), cad::Texto::MODO_PANTALLA);
        EXPECT_EQ(textos[0]->getAlturaPixels(), 14);
        EXPECT_EQ(textos[0]->getAlineacionVertical(), 0);  // zero counts as not negative
        // In pixel mode the label's point lies on the cant line itself: a value of 0 gives y = 0,
        // without the half height added in drawing units.
        EXPECT_EQ(textos[0]->getPuntoReferencia().y, 0.0);
        EXPECT_EQ(textos[0]->getColor(), ColorRGBA(255, 0, 0));
        EXPECT_EQ(c.getCapa(d.capaIzquierdo)->getColor(), ColorRGBA(255, 0, 0));
        EXPECT_EQ(c.getCapa(d.capaAcotacion)->getColor(), ColorRGBA(255, 255, 255));
    }
    // A colour changed in the settings shows at the next build.
    ajustes.claves["ColorIzq"] = "#0000FF";
    // Hexadecimal 80 is 128, the value the last check expects in each channel.
    ajustes.claves["ColorLinea"] = "#808080";
    ajustes.claves["AlturaTextoPixels"] = "18";
    // Emptying the container makes index 0 below a label of the second build and not one left from
    // the first.
    c.borraTodo();
    DiagramaPeralte d(1.0, 1.0, true, &ajustes);
    d.dibujaAcotaciones(t, &c);
    d.dibujaPeraltes(t, &c);
    EXPECT_EQ(figurasDe<cad::Texto>(c, d.capaIzquierdo)[0]->getColor(), ColorRGBA(0, 0, 255));
    EXPECT_EQ(figurasDe<cad::Texto>(c, d.capaIzquierdo)[0]->getAlturaPixels(), 18);
    EXPECT_EQ(c.getCapa(d.capaIzquierdo)->getColor(), ColorRGBA(0, 0, 255));
    EXPECT_EQ(c.getCapa(d.capaAcotacion)->getColor(), ColorRGBA(128, 128, 128));
}

TEST(DiagramaPeralte, UnaTablaVaciaNoDibujaNada) {
    ejes::Peralte t;
    ContenedorFiguras c;
    // A new container may already hold layers, so they are counted first and the check measures
    // only what the drawing adds. dibujaAcotaciones alone makes all five, without dibujaPeraltes.
    const int capas = c.getNumCapas();
    DiagramaPeralte d(1.0, 5.0, true);
    d.dibujaAcotaciones(t, &c);
    EXPECT_EQ(c.getNumCapas(), capas + 5);  // the layers exist, empty
    for (int i = 0; i < c.getNumCapas(); ++i)
        EXPECT_EQ(c.getCapa(i)->getNumFiguras(), 0) << c.getCapa(i)->getNombre();
}

// The figures a redraw of rows told of a change (their modified bit), by
// layer and index: "izquierdo 2", "derecho linea", "ordenadas", "cero".
std::vector<std::string> tocadas(const ContenedorFiguras& c, const DiagramaPeralte& d) {
    // The names are gathered in a fixed order: left, right, station, ordinates, zero line. The
    // expected lists must follow it, because the vectors are compared position by position.
    std::vector<std::string> r;
    const struct {
        const std::string& capa;
        const char* nombre;
        // True when the last figure of the layer is the cant polyline, which relies on the labels
        // being added before it. With six rows, indices 0 to 5 are labels and 6 is reported as
        // "linea".
        bool conLinea;
    } capas[] = {{d.capaIzquierdo, "izquierdo", true}, {d.capaDerecho, "derecho", true}, {d.capaPK, "pk", false}};
    for (const auto& k : capas) {
        const CapaFiguras* capa = c.getCapa(k.capa);
        for (int i = 0; i < capa->getNumFiguras(); ++i)
            if (capa->getFigura(i)->getFlags() & cad::FIGURA_MODIFICADA)
                r.push_back(std::string(k.nombre) +
                            (k.conLinea && i == capa->getNumFiguras() - 1 ? " linea" : " " + std::to_string(i)));
    }
    // The ordinates of the rows share one figure, so a change in one row reports "ordenadas"
    // without an index.
    if (c.getCapa(d.capaAcotacion)->getFigura(0)->getFlags() & cad::FIGURA_MODIFICADA)
        r.push_back("ordenadas");
    if (c.getCapa(d.capaEje)->getFigura(0)->getFlags() & cad::FIGURA_MODIFICADA)
        r.push_back("cero");
    return r;
}

// Rows drawn again in place tell only the figures whose text, place or
// points change: an edit of one side leaves the other side's line and
// labels alone, and a row drawn again as it was tells nothing.
TEST(DiagramaPeralte, RedibujarFilasSoloTocaLoQueCambia) {
    const struct {
        const char* nombre;
        int fila;
        double pk, izquierdo, derecho;  // the row's new values
        // In the third case 5 becomes 5.0004: the label still reads 5.000, but its point moves
        // from 25 to 25.002, so it counts as touched. In the last case the first station goes from
        // 0 to -5, which moves both sides, the station label and the start of the zero line.
        std::vector<std::string> tocadas;
    } casos[] = {
        {"izquierdo de una fila", 2, 40, -4, 3, {"izquierdo 2", "izquierdo linea", "ordenadas"}},
        {"derecho de una fila", 3, 60, 6, -1, {"derecho 3", "derecho linea", "ordenadas"}},
        {"izquierdo que deja el texto de su rotulo",
         1,
         20,
         5.0004,
         -5,
         {"izquierdo 1", "izquierdo linea", "ordenadas"}},
        {"la misma fila", 4, 80, 2, -2, {}},
        {"P.K. de la primera fila",
         0,
         -5,
         2,
         -2,
         {"izquierdo 0", "izquierdo linea", "derecho 0", "derecho linea", "pk 0", "ordenadas", "cero"}},
    };
    for (const auto& caso : casos) {
        // Table and container are built anew for each case, so one case's edit cannot show up in
        // the next.
        ejes::Peralte t;
        const double filas[6][3] = {{0, 2, -2}, {20, 5, -5}, {40, -3, 3}, {60, 6, -6}, {80, 2, -2}, {100, -2, -2}};
        for (const auto& f : filas)
            t.setPeralte(f[0], f[1], f[2]);
        ContenedorFiguras c;
        const DiagramaPeralte d(1.0, 5.0, true);
        d.dibujaAcotaciones(t, &c);
        d.dibujaPeraltes(t, &c);
        // The modified bit is cleared on every figure after the first drawing, so that a bit found
        // later was set by the redraw.
        for (int k = 0; k < c.getNumCapas(); ++k)
            for (cad::Figura* f : c.getCapa(k)->getFiguras())
                f->desmarca(cad::FIGURA_MODIFICADA);
        // The table has to change before the redraw, which takes the row's new values from it.
        ASSERT_TRUE(t.modificaFila(caso.fila, caso.pk, caso.izquierdo, caso.derecho)) << caso.nombre;
        int nuevas = 0;
        // The callback receives a figure that could not be changed in place and takes ownership of
        // it, hence the delete. The same row is passed as first and last, so a single row is
        // redrawn.
        ASSERT_TRUE(d.redibujaFilas(t, caso.fila, caso.fila, &c, [&nuevas](CapaFiguras&, int, cad::Figura* f) {
            ++nuevas;
            delete f;
        })) << caso.nombre;
        EXPECT_EQ(nuevas, 0) << caso.nombre << ": every figure changed in place";
        EXPECT_EQ(tocadas(c, d), caso.tocadas) << caso.nombre;
    }
}

TEST(DiagramaPeralte, LeerUnaPolilineaDeVueltaALaTabla) {
    ejes::Peralte t;
    t.setPeralte(120.0, 3.0, -2.0);
    cad::Polilinea izquierda;
    izquierda.anadeVertice(Punto3D(120.0, 7.5, 0.0));
    izquierda.anadeVertice(Punto3D(150.0, -5.0, 0.0));
    // Reading back divides y by the vertical factor: 7.5 / 5 = 1.5 replaces the 3.0 at station
    // 120, and -5 / 5 = -1 adds a row at 150, which the table did not have.
    DiagramaPeralte::leeIzquierdo(izquierda, 5.0, &t);
    ASSERT_EQ(t.getNumEntradas(), 2);
    double pk, a, b;
    t.getFila(0, pk, a, b);
    EXPECT_EQ(pk, 120.0);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_DOUBLE_EQ(b, -2.0);  // the right side is kept
    t.getFila(1, pk, a, b);
    EXPECT_EQ(pk, 150.0);
    EXPECT_DOUBLE_EQ(a, -1.0);

    cad::Polilinea derecha;
    derecha.anadeVertice(Punto3D(120.0, -15.0, 0.0));
    // The other side works alike: -15 / 5 = -3 replaces the -2.0, and the left value read before
    // stays at 1.5.
    DiagramaPeralte::leeDerecho(derecha, 5.0, &t);
    t.getFila(0, pk, a, b);
    EXPECT_DOUBLE_EQ(a, 1.5);
    EXPECT_DOUBLE_EQ(b, -3.0);
    // A polyline without vertices changes no rows; it does not empty the table.
    DiagramaPeralte::leeDerecho(cad::Polilinea(), 5.0, &t);
    EXPECT_EQ(t.getNumEntradas(), 2);
}

TEST(ConfigPeralte, ValoresPorDefectoLecturaYEscritura) {
    AlmacenMapa vacio;
    ConfigPeralte c;
    // Reading from a store without keys leaves the defaults in place.
    c.lee(vacio);
    EXPECT_EQ(c.colorIzquierdo.getHtml(), "#FF0000");
    EXPECT_EQ(c.colorDerecho.getHtml(), "#00FF00");
    EXPECT_EQ(c.colorTexto.getHtml(), "#FFFFFF");
    EXPECT_EQ(c.colorLinea.getHtml(), "#FFFFFF");
    EXPECT_EQ(c.alturaTextoPixels, 14);
    EXPECT_EQ(c.alturaTexto, 1.0);

    AlmacenMapa escrito;
    c.colorDerecho = ColorRGBA(1, 2, 3);
    c.alturaTexto = 2.5;
    c.escribe(escrito);
    // The whole map is compared, so an extra, missing or renamed key fails as well as a wrong
    // text. Colours are written with two upper-case hexadecimal digits per channel: (1, 2, 3)
    // becomes #010203.
    EXPECT_EQ(escrito.claves, (std::map<std::string, std::string>{{"AlturaTexto", "2.5"},
                                                                  {"AlturaTextoPixels", "14"},
                                                                  {"ColorDer", "#010203"},
                                                                  {"ColorIzq", "#FF0000"},
                                                                  {"ColorLinea", "#FFFFFF"},
                                                                  {"ColorTexto", "#FFFFFF"}}));
    // A new object starts from the defaults, so only the two fields changed above can prove that
    // the values came from the store.
    ConfigPeralte leido;
    leido.lee(escrito);
    EXPECT_EQ(leido.colorDerecho, ColorRGBA(1, 2, 3));
    EXPECT_EQ(leido.alturaTexto, 2.5);

    // Texts that do not read as their kind keep the field.
    AlmacenMapa malo;
    // "nan" is here because the standard number parsers accept it; it must still be refused, or
    // the label height would not be a usable number.
    malo.claves = {{"ColorIzq", "rojo"}, {"AlturaTextoPixels", "x"}, {"AlturaTexto", "nan"}};
    ConfigPeralte c2;
    c2.lee(malo);
    EXPECT_EQ(c2.colorIzquierdo, ColorRGBA(255, 0, 0));
    EXPECT_EQ(c2.alturaTextoPixels, 14);
    EXPECT_EQ(c2.alturaTexto, 1.0);
}

// The number at the start of the text counts and the rest is ignored: "12abc" gives 12, and "abc"
// gives 0. A comma works as the decimal point for units, so "1,5" is 1.5, but it ends the whole
// number of pixels at 1. A minus sign is kept, so limiting the range is left to the caller.
TEST(ConfigPeralte, AlturasTecleadas) {
    const struct {
        const char* texto;
        int pixels;
        double unidades;
    } casos[] = {{"20", 20, 20.0},  {"12abc", 12, 12.0}, {"abc", 0, 0.0},
                 {" 16", 16, 16.0}, {"1,5", 1, 1.5},     {"-3", -3, -3.0}};
    for (const auto& c : casos) {
        EXPECT_EQ(leeAlturaPixels(c.texto), c.pixels) << c.texto;
        EXPECT_EQ(leeAlturaUnidades(c.texto), c.unidades) << c.texto;
    }
}

}  // namespace
