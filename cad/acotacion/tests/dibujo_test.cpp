// The annotation figures: marks, station texts, singular points, layers.

#include "acotacion_prueba.h"

#include "cad/registro.h"

#include "roadlib/configuracion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using pruebas::ejeDe;
using pruebas::ejeRectaCurva;
using pruebas::segmentosDe;
using pruebas::textosDe;

class DibujoAcotacion : public pruebas::PruebaAcotacion {
protected:
    // A straight heading east along y = 0 from station 0 to 100: left of the
    // axis is +y, right is -y.
    static Eje recta() { return ejeDe({{{0, 0, 0, 100, 0, 0}}, {{100, 0, 0, 0, 0, 0}}}); }

    // The single layer of the marks drawn by hand.
    static void capaUnica() {
        preparaCapaAcotacion("Marcas", 7);
        seleccionaCapaAcotacion("Marcas");
    }
};

void esperaPunto(const Punto3D& p, double x, double y, const std::string& que) {
    EXPECT_NEAR(p.x, x, 1e-6) << que;
    EXPECT_NEAR(p.y, y, 1e-6) << que;
}

// Marks on the straight at station 50, scale 1000, text height 1.5: a paper
// millimetre is a metre. Expected ends of the segment (left end first, as
// drawn), and of the text: its insertion point (raised 0.33 x 1.5 across
// its direction), angle and alignment.
struct CasoMarca {
    const char* nombre;
    int tipo;
    double l1, l2;
    double yIzquierda, yDerecha;
    bool texto;
    double xTexto, yTexto, angulo;
    int alineacion;
};

const CasoMarca casosMarca[] = {
    {"plain segment centred on the axis", 0, 3, 0, 1.5, -1.5, false, 0, 0, 0, 0},
    {"length 2 only counts with a text", 0, 3, 15, 1.5, -1.5, false, 0, 0, 0, 0},
    {"text and extension on the right", 1, 7, 15, 3.5, -18.5, true, 50.495, -18.5, 270, 0},
    {"text and extension on the left", 3, 7, 15, 18.5, -3.5, true, 50.495, 18.5, 270, 2},
    {"right, text turned: sides swapped", 5, 7, 15, 3.5, -18.5, true, 49.505, -18.5, 450, 2},
    {"left, text turned: sides swapped", 7, 7, 15, 18.5, -3.5, true, 49.505, 18.5, 450, 0},
    {"mark without length: text across the axis", 1, 0, 0, 0, 0, true, 50.495, 0, 270, 0},
};

TEST_F(DibujoAcotacion, MarkBitsPlaceSegmentAndText) {
    const Eje eje = recta();
    for (const auto& c : casosMarca) {
        capaUnica();
        MarcaConf m;
        m.set(c.l1, c.l2, c.tipo);
        const MarcaDibujada d = dibujaMarca(eje, m, 50, 1.5, 1000);
        EXPECT_TRUE(d.dibujada) << c.nombre;
        const auto segmentos = segmentosDe("Marcas");
        ASSERT_EQ(segmentos.size(), 1u) << c.nombre;
        Punto3D a, b;
        segmentos[0]->getPuntos(a, b);
        esperaPunto(a, 50, c.yIzquierda, std::string(c.nombre) + ": left end");
        esperaPunto(b, 50, c.yDerecha, std::string(c.nombre) + ": right end");
        EXPECT_EQ(segmentos[0]->getIndiceColor(), 256) << c.nombre;
        const auto textos = textosDe("Marcas");
        ASSERT_EQ(textos.size(), c.texto ? 1u : 0u) << c.nombre;
        if (!c.texto)
            continue;
        const cad::Texto& t = *textos[0];
        EXPECT_EQ(t.getTexto(), " 0+050 ") << c.nombre;
        esperaPunto(t.getPuntoReferencia(), c.xTexto, c.yTexto, std::string(c.nombre) + ": text");
        EXPECT_NEAR(t.getAngulo(), c.angulo, 1e-6) << c.nombre;
        EXPECT_EQ(t.getAlineacion(), c.alineacion) << c.nombre;
        EXPECT_EQ(t.getAlineacionVertical(), 1) << c.nombre;
        EXPECT_EQ(t.getIndiceColor(), 256) << c.nombre;
        EXPECT_EQ(t.getModo(), cad::Texto::MODO_DIBUJO) << c.nombre;
        EXPECT_DOUBLE_EQ(t.getAltura(), 0.75) << c.nombre << ": the short kind's size";
    }
}

TEST_F(DibujoAcotacion, MarkOutsideTheAxisDrawsNothing) {
    capaUnica();
    MarcaConf m;
    m.set(7, 15, 3);
    EXPECT_FALSE(dibujaMarca(recta(), m, 150, 1.5, 1000).dibujada);
    EXPECT_EQ(getContenedorAcotacion().getNumFiguras(), 0);
}

TEST_F(DibujoAcotacion, MtextSettingLeavesEveryTextOut) {
    RegistroConf("Eje", "AcotacionMTEXT").escribeEntero(1, false);
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    EXPECT_EQ(segmentosDe("Marcas cortas").size(), 22u);
    EXPECT_EQ(segmentosDe("Marcas largas").size(), 2u);
    EXPECT_EQ(segmentosDe("Puntos singulares").size(), 3u);
    for (const char* capa : {"Marcas cortas", "Marcas largas", "Puntos singulares"})
        EXPECT_TRUE(textosDe(capa).empty()) << capa;
}

// The worked case in drawing units: what lands on each layer.
TEST_F(DibujoAcotacion, DefaultSettingsOnLayersByKind) {
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_EQ(eje.getAcotacion().dibujada, 0);
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    EXPECT_EQ(eje.getAcotacion().dibujada, 1);

    const ContenedorFiguras& c = getContenedorAcotacion();
    for (const char* capa : {"Marcas cortas", "Marcas largas", "Puntos singulares"}) {
        const CapaFiguras* l = c.getCapa(capa);
        ASSERT_NE(l, nullptr) << capa;
        EXPECT_EQ(l->getIndiceColor(), 7) << capa;
        EXPECT_TRUE(l->esVisible()) << capa;
    }
    EXPECT_EQ(segmentosDe("Marcas cortas").size(), 22u);
    EXPECT_TRUE(textosDe("Marcas cortas").empty());

    const auto largas = textosDe("Marcas largas");
    ASSERT_EQ(largas.size(), 2u);
    EXPECT_EQ(largas[0]->getTexto(), " 0+100 ");
    EXPECT_EQ(largas[1]->getTexto(), " 0+200 ");
    // On the left (north of the eastward straight), at the outer end.
    esperaPunto(largas[0]->getPuntoReferencia(), 100.495, 18.5, "text at 100");
    EXPECT_EQ(largas[0]->getAlineacion(), 2);
    EXPECT_DOUBLE_EQ(largas[0]->getAltura(), 0.8);
    EXPECT_EQ(largas[0]->getPrioridad(), 1u);

    // Singular marks: extension to the inside of the right-hand curve (south).
    const auto singulares = segmentosDe("Puntos singulares");
    ASSERT_EQ(singulares.size(), 3u);
    Punto3D a, b;
    singulares[1]->getPuntos(a, b);
    esperaPunto(a, 120, 3.5, "singular mark at 120, left end");
    esperaPunto(b, 120, -33.5, "singular mark at 120, right end");

    std::multimap<std::string, Punto3D> textos;
    for (cad::Texto* t : textosDe("Puntos singulares")) {
        EXPECT_EQ(t->getPrioridad(), 0u);
        EXPECT_DOUBLE_EQ(t->getAltura(), 1.25);
        textos.emplace(t->getTexto(), t->getPuntoReferencia());
    }
    const std::map<std::string, size_t> cuantos = {
        {" 0+000 ", 1}, {" 0+120 ", 1}, {" 0+250 ", 1}, {"Recta", 2}, {"R=500", 2}};
    EXPECT_EQ(textos.size(), 7u) << "three stations, four labels";
    for (const auto& [texto, n] : cuantos)
        EXPECT_EQ(textos.count(texto), n) << texto;
    // Where a text of that content stands at (x, y), within a micrometre.
    auto hay = [&](const std::string& texto, double x, double y) {
        const auto [desde, hasta] = textos.equal_range(texto);
        for (auto i = desde; i != hasta; ++i)
            if (std::fabs(i->second.x - x) < 1e-6 && std::fabs(i->second.y - y) < 1e-6)
                return true;
        return false;
    };
    EXPECT_TRUE(hay(" 0+120 ", 120.495, -33.5)) << "station text at the inner end";
    // The labels stand in the middle of the extension (y -18.5), half a text
    // height (0.75) behind the mark (the straight that ends) and ahead of it
    // (the curve that starts), raised 0.495 across their direction.
    EXPECT_TRUE(hay("Recta", 120 - 0.75 + 0.495, -18.5)) << "label before";
    EXPECT_TRUE(hay("R=500", 120 + 0.75 + 0.495, -18.5)) << "label after";
}

TEST_F(DibujoAcotacion, SingularMarkSides) {
    struct Caso {
        const char* nombre;
        double radio;
        int tipo;
        double yIzquierda, yDerecha;
    } casos[] = {
        {"bit 8, right turn: extension inside (right)", 500, 9, 3.5, -33.5},
        {"bit 8, left turn: extension inside (left)", -500, 9, 33.5, -3.5},
        {"no bit 8, right turn: extension outside (left)", 500, 1, 33.5, -3.5},
        {"no bit 8, left turn: extension outside (right)", -500, 1, 3.5, -33.5},
    };
    for (const auto& c : casos) {
        Eje eje = ejeRectaCurva(c.radio);
        eje.getAcotacion().singular.tipo = c.tipo;
        capaUnica();
        dibujaPuntoSingular(eje, 1);
        const auto s = segmentosDe("Marcas");
        ASSERT_EQ(s.size(), 1u) << c.nombre;
        Punto3D a, b;
        s[0]->getPuntos(a, b);
        esperaPunto(a, 120, c.yIzquierda, c.nombre);
        esperaPunto(b, 120, c.yDerecha, c.nombre);
    }
}

// After a clothoid that leaves a right-hand curve the side is the curve's:
// without bit 8 the extension goes outside, to the left (west of a vertex
// heading north). Without that rule the side would be the straight's (none)
// and the extension would go right.
TEST_F(DibujoAcotacion, ClothoidLeavingACurveTakesTheCurvesSide) {
    Eje eje = ejeDe({{{0, -120, -50, 100, 0, 0}},
                     {{120, 0, -50, 100, 100, 200}},
                     {{170, 0, -50, 0, 0, 200}},
                     {{220, 0, 0, 0, 100, 0}},
                     {{270, 0, 0, 0, 0, 0}},
                     {{300, 0, 0, 0, 0, 0}}});
    ASSERT_EQ(eje[3].tipo, 2);
    ASSERT_EQ(eje[4].PK, 270);
    eje.getAcotacion().singular.tipo = 1;
    capaUnica();
    dibujaPuntoSingular(eje, 4);
    const auto s = segmentosDe("Marcas");
    ASSERT_EQ(s.size(), 1u);
    Punto3D a, b;
    s[0]->getPuntos(a, b);
    EXPECT_NEAR(a.x, eje[4].X - 33.5, 1e-6);
    EXPECT_NEAR(b.x, eje[4].X + 3.5, 1e-6);
}

TEST_F(DibujoAcotacion, ScreenSizeTextsJoinTheLabelsAndMakeNoSegments) {
    enPantalla();
    // Straight, clothoid A 100 into R 200, clothoid A 100 back out, straight.
    Eje eje = ejeDe({{{0, 0, 0, 100, 0, 0}},
                     {{120, 120, 0, 100, 100, 200}},
                     {{170, 0, 0, 0, 100, 0}},
                     {{220, 0, 0, 0, 0, 0}},
                     {{300, 0, 0, 0, 0, 0}}});
    ASSERT_EQ(eje[2].tipo, 2);
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 300));
    EXPECT_EQ(getContenedorAcotacion().getNumFiguras(),
              static_cast<int>(textosDe("Marcas largas").size() + textosDe("Puntos singulares").size()))
        << "texts only";

    const auto largas = textosDe("Marcas largas");
    ASSERT_EQ(largas.size(), 2u);
    EXPECT_EQ(largas[0]->getModo(), cad::Texto::MODO_PANTALLA);
    EXPECT_EQ(largas[0]->getAlturaPixels(), 12);
    EXPECT_EQ(largas[0]->getSeparacionPixels(), 12);
    EXPECT_EQ(largas[0]->getPrioridad(), 1u);

    std::vector<std::string> singulares;
    for (cad::Texto* t : textosDe("Puntos singulares")) {
        singulares.push_back(t->getTexto());
        EXPECT_EQ(t->getAlturaPixels(), 14);
        EXPECT_EQ(t->getSeparacionPixels(), 16);
        EXPECT_EQ(t->getPrioridad(), 0u);
    }
    const std::vector<std::string> esperados = {
        "Recta\n 0+000 ",
        "A=100\n 0+120 \nRecta",
        // Two clothoids meet at radius 200: both labels name it.
        "A=100 R=200\n 0+170 \nA=100 R=200",
        "Recta\n 0+220 \nA=100",
        " 0+300 \nRecta",
    };
    EXPECT_EQ(singulares, esperados);
    EXPECT_EQ(getEstiloAcotacion().modoDibujo, cad::Texto::MODO_PANTALLA);
}

TEST_F(DibujoAcotacion, ScreenSizePixelHeightIsTheSizeTruncated) {
    enPantalla();
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().corta.set(3, 0, 1);  // short marks with their station
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    const auto cortas = textosDe("Marcas cortas");
    ASSERT_EQ(cortas.size(), 22u);
    EXPECT_EQ(cortas[0]->getAlturaPixels(), 10);
    EXPECT_EQ(cortas[0]->getPrioridad(), 2u);
}

TEST_F(DibujoAcotacion, OneLayerNamedBySettingsWithItsColour) {
    RegistroConf("Eje", "ColorAcotacionEje").escribeEntero(3, false);
    RegistroConf("Eje", "CapaAcotacionEje").escribeTexto("Acotacion", false);
    Eje eje = ejeRectaCurva();
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    const ContenedorFiguras& c = getContenedorAcotacion();
    const CapaFiguras* capa = c.getCapa("Acotacion");
    ASSERT_NE(capa, nullptr);
    EXPECT_EQ(capa->getIndiceColor(), 3);
    EXPECT_EQ(c.getCapa("Marcas cortas"), nullptr);
    EXPECT_EQ(segmentosDe("Acotacion").size(), 22u + 2u + 3u);
    // Each kind keeps its own text size on the one layer.
    for (cad::Texto* t : textosDe("Acotacion"))
        EXPECT_DOUBLE_EQ(t->getAltura(), t->getTexto() == " 0+100 " || t->getTexto() == " 0+200 " ? 0.8 : 1.25)
            << t->getTexto();
}

TEST_F(DibujoAcotacion, ASecondDrawingReplacesTheFirst) {
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    const int primera = getContenedorAcotacion().getNumFiguras();
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    EXPECT_EQ(getContenedorAcotacion().getNumFiguras(), primera);
}

TEST_F(DibujoAcotacion, RefusedSpacingDrawsNothingAndKeepsTheState) {
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    eje.getAcotacion().marcaCorta = 1e-7;
    EXPECT_FALSE(dibujaAcotacion(eje, 0, 250));
    EXPECT_EQ(eje.getAcotacion().dibujada, 0);
    EXPECT_EQ(getContenedorAcotacion().getCapa("Marcas cortas"), nullptr);
}

TEST_F(DibujoAcotacion, LayerNamesAndKindsGoThroughTheTranslator) {
    plataforma::setTraductor([](const char* t) {
        const std::string s = t;
        if (s == "Marcas cortas")
            return std::string("Short ticks");
        if (s == "Marcas largas")
            return std::string("Long ticks");
        if (s == "Puntos singulares")
            return std::string("Key points");
        return s;
    });
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    EXPECT_EQ(segmentosDe("Short ticks").size(), 22u);
    EXPECT_EQ(segmentosDe("Marcas cortas").size(), 0u);
    const auto largas = textosDe("Long ticks");
    ASSERT_EQ(largas.size(), 2u);
    EXPECT_EQ(largas[0]->getPrioridad(), 1u);
    seleccionaCapaAcotacion("Puntos singulares");
    EXPECT_EQ(getTipoMarcaAcotacion(), MARCA_SINGULAR);
    EXPECT_EQ(getContenedorAcotacion().getCapaActual()->getNombre(), "Key points");
    seleccionaCapaAcotacion("Marcas cortas");
    EXPECT_EQ(getTipoMarcaAcotacion(), MARCA_CORTA);
    seleccionaCapaAcotacion("0");
    EXPECT_EQ(getTipoMarcaAcotacion(), MARCA_CORTA) << "another name leaves the kind";
}

TEST_F(DibujoAcotacion, EmptyStyleNameBecomesStandard) {
    RegistroConf("Eje", "EstiloAcotacionEje").escribeTexto("", false);
    Eje eje = ejeRectaCurva();
    ASSERT_STREQ(eje.getAcotacion().estilo, "");
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));
    EXPECT_STREQ(eje.getAcotacion().estilo, "standard");
}

// A text remembered for joining lives on a layer; when that layer is made
// again the next text must be a new figure, not a write into a freed one.
TEST_F(DibujoAcotacion, JoinNeverReachesATextOfADeletedLayer) {
    enPantalla();
    capaUnica();
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "uno", 0);
    recuerdaTextoAcotacion(1);
    capaUnica();
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "dos", 0);
    const auto textos = textosDe("Marcas");
    ASSERT_EQ(textos.size(), 1u);
    EXPECT_EQ(textos[0]->getTexto(), "dos");
}

TEST_F(DibujoAcotacion, JoinDirections) {
    enPantalla();
    capaUnica();
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "centro", 0);
    recuerdaTextoAcotacion(1);
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "detras", 1);
    recuerdaTextoAcotacion(-1);
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "delante", 1);
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "suelto", 1);
    const auto textos = textosDe("Marcas");
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0]->getTexto(), "delante\ncentro\ndetras");
    EXPECT_EQ(textos[1]->getTexto(), "suelto") << "a join is used once";
}

TEST_F(DibujoAcotacion, NothingIsRememberedWithoutScreenSizeTexts) {
    capaUnica();
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "uno", 0);
    recuerdaTextoAcotacion(1);
    anadeTextoAcotacion(Punto3D(), 1.5, 0, "dos", 0);
    EXPECT_EQ(textosDe("Marcas").size(), 2u);
}

}  // namespace

namespace {

// Every figure of the three layers as its whole record, in layer order.
std::vector<std::string> figurasDeLasCapas() {
    std::vector<std::string> r;
    for (const char* capa : {"Marcas cortas", "Marcas largas", "Puntos singulares"})
        if (const CapaFiguras* c = getContenedorAcotacion().getCapa(capa))
            for (const cad::Figura* f : c->getFiguras()) {
                // The figure's whole record: kind, flags, colour, points,
                // sizes, angle, alignments and text.
                std::vector<uint8_t> datos;
                cad::EscritorBytes escritor(datos);
                f->guardaDatos(escritor);
                r.push_back(std::string(capa) + ' ' + std::to_string(f->getTipo()) + ' ' +
                            std::string(datos.begin(), datos.end()));
            }
    return r;
}

// The same annotation made one mark at a time through the public steps.
std::vector<std::string> marcaAMarca(const Eje& eje, double desde, double hasta) {
    getContenedorAcotacion().borraTodo();
    MarcasAcotacion m;
    EXPECT_TRUE(calculaMarcasAcotacion(eje, desde, hasta, m));
    const AcotacionConf& conf = eje.getAcotacion();
    preparaCapaAcotacion("Marcas cortas", 7);
    seleccionaCapaAcotacion("Marcas cortas");
    for (double pk : m.cortas)
        dibujaMarca(eje, conf.corta, pk, conf.alturaAcotacion, conf.escalaAcotacion);
    preparaCapaAcotacion("Marcas largas", 7);
    seleccionaCapaAcotacion("Marcas largas");
    for (double pk : m.largas)
        dibujaMarca(eje, conf.larga, pk, conf.alturaAcotacion, conf.escalaAcotacion);
    preparaCapaAcotacion("Puntos singulares", 7);
    seleccionaCapaAcotacion("Puntos singulares");
    for (int i : m.singulares)
        dibujaPuntoSingular(eje, i);
    return figurasDeLasCapas();
}

}  // namespace

// A long axis has its marks and their figures made side by side: the
// figures, their order and every number are those of drawing one mark after
// another, in drawing units (segments and raised texts), with screen-size
// texts (labels joined to the station text), and with screen-size texts in
// a style still in the drawing mode (only its first text is raised).
TEST_F(DibujoAcotacion, LongAxisGivesTheFiguresOfOneMarkAtATime) {
    for (int caso = 0; caso < 3; ++caso) {
        SCOPED_TRACE(caso == 0 ? "drawing units" : caso == 1 ? "screen-size texts" : "screen-size from drawing mode");
        const auto estilo = [caso] {
            if (caso == 0) {
                enUnidades();
            } else {
                enPantalla();
                if (caso == 2)
                    getEstiloAcotacion().modoDibujo = cad::Texto::MODO_DIBUJO;
            }
        };
        estilo();
        Eje eje = pruebas::ejeSinuoso(5001);
        eje.getAcotacion().capasPorTipo = 1;
        const double desde = eje.getPKInicial(), hasta = eje.getPKFinal();
        const std::vector<std::string> esperadas = marcaAMarca(eje, desde, hasta);
        ASSERT_GT(esperadas.size(), 5000u);

        estilo();
        getContenedorAcotacion().borraTodo();
        ASSERT_TRUE(dibujaAcotacion(eje, desde, hasta));
        const std::vector<std::string> hechas = figurasDeLasCapas();
        ASSERT_EQ(hechas.size(), esperadas.size());
        for (size_t i = 0; i < hechas.size(); ++i)
            ASSERT_EQ(hechas[i], esperadas[i]) << "figure " << i;
    }
}

namespace {

// A figure as the tests compare it: its kind, its text and its points.
std::string firmaFigura(const cad::Figura* f) {
    char texto[160];
    if (const auto* t = dynamic_cast<const cad::Texto*>(f)) {
        const Punto3D p = t->getPuntoReferencia();
        std::snprintf(texto, sizeof texto, "texto %.9f %.9f %.9f ", p.x, p.y, t->getAngulo());
        return texto + t->getTexto();
    }
    if (const auto* s = dynamic_cast<const cad::Segmento*>(f)) {
        Punto3D a, b;
        s->getPuntos(a, b);
        std::snprintf(texto, sizeof texto, "segmento %.9f %.9f %.9f %.9f", a.x, a.y, b.x, b.y);
        return texto;
    }
    return "tipo " + std::to_string(f->getTipo());
}

std::vector<std::string> firmasCapa(const char* nombre) {
    std::vector<std::string> r;
    if (const CapaFiguras* capa = getContenedorAcotacion().getCapa(nombre))
        for (const cad::Figura* f : capa->getFiguras())
            r.push_back(firmaFigura(f));
    return r;
}

}  // namespace

// The annotation of a stretch of stations is the whole annotation's figures
// of the marks in that stretch, ends included, and the stations it reports
// name every figure of each layer, in order.
TEST_F(DibujoAcotacion, TramoDibujaLasMarcasDelTramoComoElDibujoEntero) {
    const char* const capas[3] = {"Marcas cortas", "Marcas largas", "Puntos singulares"};
    for (const bool pantalla : {false, true}) {
        SCOPED_TRACE(pantalla ? "screen-size texts" : "drawing units");
        getEstiloAcotacion().textosPantalla = pantalla;
        getEstiloAcotacion().modoDibujo = pantalla ? cad::Texto::MODO_PANTALLA : cad::Texto::MODO_DIBUJO;
        Eje eje = ejeRectaCurva();
        eje.getAcotacion().capasPorTipo = 1;
        std::vector<double> todas[3];
        TramoAcotacion entero;
        entero.estaciones = todas;
        ASSERT_TRUE(dibujaAcotacion(eje, eje.getPKInicial(), eje.getPKFinal(), entero));
        std::vector<std::string> firmas[3];
        for (int k = 0; k < 3; ++k) {
            firmas[k] = firmasCapa(capas[k]);
            ASSERT_EQ(todas[k].size(), firmas[k].size()) << capas[k];
            EXPECT_TRUE(std::is_sorted(todas[k].begin(), todas[k].end())) << capas[k];
            if (!pantalla)  // screen-size short marks draw no figure
                EXPECT_FALSE(firmas[k].empty()) << capas[k];
        }
        // Stretches in the middle, near the start, and past both ends.
        for (const auto& [desde, hasta] : {std::pair<double, double>{100.0, 180.0}, {35.0, 60.0}, {0.0, 1e9}}) {
            std::vector<double> parte[3];
            TramoAcotacion tramo;
            tramo.pkMin = desde;
            tramo.pkMax = hasta;
            tramo.estaciones = parte;
            ASSERT_TRUE(dibujaAcotacion(eje, eje.getPKInicial(), eje.getPKFinal(), tramo));
            for (int k = 0; k < 3; ++k) {
                std::vector<std::string> esperadas;
                for (size_t i = 0; i < todas[k].size(); ++i)
                    if (desde <= todas[k][i] && todas[k][i] <= hasta)
                        esperadas.push_back(firmas[k][i]);
                EXPECT_EQ(firmasCapa(capas[k]), esperadas) << capas[k] << " in " << desde << "-" << hasta;
                EXPECT_EQ(parte[k].size(), esperadas.size()) << capas[k];
                for (double pk : parte[k])
                    EXPECT_TRUE(desde <= pk && pk <= hasta) << capas[k] << " " << pk;
            }
        }
    }
}
