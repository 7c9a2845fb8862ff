// The profile drawing on a drawing with no window: layers, the figures the
// editor finds by attribute, the marks and their skip rule, the curve
// labels, the elevation-0 line, the DXF form read back by ezdxf, and the
// way back from an edited figure.

#include "editors/gradeline/nucleo/dibujo_rasante.h"

#include "appbase/dibujo_dxf.h"
#include "appbase/exporta_dxf.h"
#include "appbase/tests/python_prueba.h"
#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "models/evaluador_rasante.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include "editors/gradeline/nucleo/tests/rasante_prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using pruebas::rasanteCresta;
using pruebas::rasanteDe;

// The lines of the marks of a layer, in drawing order: segments, or the
// lines of line sets.
std::vector<std::pair<Punto3D, Punto3D>> lineasMarcas(ContenedorFiguras& c, const char* capa) {
    std::vector<std::pair<Punto3D, Punto3D>> r;
    CapaFiguras* k = c.getCapa(capa);
    if (!k)
        return r;
    for (cad::Figura* f : k->getFiguras()) {
        Punto3D a, b;
        if (auto* s = dynamic_cast<cad::Segmento*>(f)) {
            s->getPuntos(a, b);
            r.emplace_back(a, b);
        } else if (auto* l = dynamic_cast<cad::Lineas*>(f)) {
            for (int i = 0; i < l->getNumLineas(); ++i) {
                l->getLinea(i, a, b);
                r.emplace_back(a, b);
            }
        }
    }
    return r;
}

// Their stations.
std::vector<double> estacionesMarcas(ContenedorFiguras& c, const char* capa) {
    std::vector<double> r;
    for (const auto& l : lineasMarcas(c, capa))
        r.push_back(l.first.x);
    return r;
}

std::vector<cad::Texto*> textos(ContenedorFiguras& c, const char* capa) {
    std::vector<cad::Texto*> r;
    if (CapaFiguras* k = c.getCapa(capa))
        for (cad::Figura* f : k->getFiguras())
            if (auto* t = dynamic_cast<cad::Texto*>(f))
                r.push_back(t);
    return r;
}

void dibuja(const Rasante& r, ContenedorFiguras& c, DibujoRasante& d) {
    d.dibujaMarcas(r, c);
    d.dibujaRasante(r, c, true);
}

TEST(DibujoRasante, CapasColoresYFigurasConAtributo) {
    ConfigVistaRasante cfg;
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true, cfg);
    dibuja(rasanteCresta(), c, d);
    const struct {
        const char* capa;
        ColorRGBA color;
    } capas[] = {{"Rasante", cfg.Color},
                 {"Rasante previa", cfg.ColorPrevia},
                 {"Guitarra", cfg.ColorGuitarra},
                 {"Marcas cortas", cfg.ColorMarcaCorta},
                 {"Marcas largas", cfg.ColorMarcaLarga},
                 {"Puntos singulares", cfg.ColorPuntoSingular}};
    for (const auto& k : capas) {
        ASSERT_TRUE(c.existeCapa(k.capa)) << k.capa;
        EXPECT_EQ(c.getCapa(k.capa)->getColor(), k.color) << k.capa;
    }
    EXPECT_TRUE(c.existeCapa("Acuerdos"));

    // The vertex polygon: one point per vertex, exaggerated, selectable.
    auto* poligono = dynamic_cast<cad::Polilinea*>(c.buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    ASSERT_NE(poligono, nullptr);
    EXPECT_EQ(poligono->getCapa()->getNombre(), "Rasante previa");
    ASSERT_EQ(poligono->getNumPuntos(), 3);
    EXPECT_EQ(poligono->getPunto(1).x, 100.0);
    EXPECT_EQ(poligono->getPunto(1).y, 505.0);
    EXPECT_EQ(poligono->getFlags() & 0xC0000020u, 0xC0000020u);

    // The line: one sample per metre from the first station while below
    // the last one, elevations of the textbook parabola.
    auto* linea = dynamic_cast<cad::Polilinea*>(c.buscaFiguraPorAtributo(kAtributoRasante));
    ASSERT_NE(linea, nullptr);
    EXPECT_EQ(linea->getCapa()->getNombre(), "Rasante");
    EXPECT_EQ(linea->getFlags() & 0x20u, 0x20u);
    EXPECT_EQ(linea->getFlags() & cad::FIGURA_SELECCIONABLE, 0u);
    ASSERT_EQ(linea->getNumPuntos(), 200);
    EXPECT_EQ(linea->getPunto(0).x, 0.0);
    EXPECT_EQ(linea->getPunto(199).x, 199.0);
    EXPECT_NEAR(linea->getPunto(85).y, 100.79375 * 5.0, 1e-9);
    EXPECT_NEAR(linea->getPunto(100).y, 100.775 * 5.0, 1e-9);

    // The fill: a polygon closed along the base (floor of the lowest vertex).
    cad::Poligono* relleno = nullptr;
    for (cad::Figura* f : c.getCapa("Rasante")->getFiguras())
        if (auto* p = dynamic_cast<cad::Poligono*>(f))
            relleno = p;
    ASSERT_NE(relleno, nullptr);
    EXPECT_EQ(relleno->getNumPuntos(), 202);
    EXPECT_EQ(relleno->getPunto(200).x, 200.0);
    EXPECT_EQ(relleno->getPunto(200).y, 99.0 * 5.0);
    EXPECT_EQ(relleno->getPunto(201).x, 0.0);
    EXPECT_EQ(relleno->getColor(), ColorRGBA(64, 0, 128, 180));
}

TEST(DibujoRasante, EtiquetaDelAcuerdoSoloDondeKvEsPositivo) {
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true);
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, -5, 0, 0}, {300, 98, 0, 0, 0}});
    dibuja(r, c, d);
    const std::vector<cad::Texto*> t = textos(c, "Acuerdos");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->getTexto(), "P.K. = 0+100\nCota = 101.000\nKv = 2000.000");
    EXPECT_EQ(t[0]->getPuntoReferencia().y, 101.0 * 5.0);  // at the top, ceil of the highest vertex
    EXPECT_EQ(t[0]->getAlineacion(), 1);
    EXPECT_EQ(t[0]->getAlineacionVertical(), 0);
    EXPECT_TRUE(t[0]->getMarco());
    EXPECT_EQ(t[0]->getColor(), ColorRGBA(200, 200, 0, 255));
    EXPECT_EQ(t[0]->getAlturaPixels(), 10);
    // Its leader line from the vertex up to the label, in the label's
    // colour, in one line set drawn before the labels.
    const std::vector<cad::Figura*>& figuras = c.getCapa("Acuerdos")->getFiguras();
    ASSERT_EQ(figuras.size(), 2u);
    auto* guias = dynamic_cast<cad::Lineas*>(figuras[0]);
    ASSERT_NE(guias, nullptr);
    EXPECT_EQ(guias->getColor(), ColorRGBA(200, 200, 0, 255));
    const auto lineas = lineasMarcas(c, "Acuerdos");
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0].first, Punto3D(100.0, 505.0, 0.0));
    EXPECT_EQ(lineas[0].second, Punto3D(100.0, 505.0, 0.0));
}

TEST(DibujoRasante, LasLineasDeUnaCapaDeMarcasVanEnUnaFiguraAntesDeSusEtiquetas) {
    // A long grade line draws hundreds of thousands of marks: each layer
    // holds one line set, first, then one label per line at its top, in the
    // same order.
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true);
    dibuja(rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30.5, 0.2}, {200, 99, 0, 0, 0}, {300, 98, 0, 0, 0}}), c, d);
    for (const char* nombre : {"Puntos singulares", "Marcas largas", "Marcas cortas"}) {
        const std::vector<cad::Figura*>& figuras = c.getCapa(nombre)->getFiguras();
        ASSERT_FALSE(figuras.empty()) << nombre;
        ASSERT_NE(dynamic_cast<cad::Lineas*>(figuras[0]), nullptr) << nombre;
        const auto lineas = lineasMarcas(c, nombre);
        const std::vector<cad::Texto*> etiquetas = textos(c, nombre);
        ASSERT_EQ(etiquetas.size(), lineas.size()) << nombre;
        ASSERT_EQ(figuras.size(), etiquetas.size() + 1) << nombre;
        for (size_t i = 0; i < lineas.size(); ++i) {
            EXPECT_EQ(lineas[i].first.x, etiquetas[i]->getPuntoReferencia().x) << nombre << i;
            EXPECT_EQ(lineas[i].first.y, etiquetas[i]->getPuntoReferencia().y) << nombre << i;
            EXPECT_EQ(lineas[i].second.x, lineas[i].first.x) << nombre << i;
            EXPECT_EQ(lineas[i].second.y, 98.0 * 5.0) << nombre << i;
        }
    }
    EXPECT_EQ(estacionesMarcas(c, "Puntos singulares"), (std::vector<double>{0, 69.5, 130.5, 200, 300}));

    // Without labels the layer holds the line set alone.
    ContenedorFiguras sin;
    DibujoRasante sinEtiquetas(1.0, 5.0, false);
    dibuja(rasanteCresta(), sin, sinEtiquetas);
    EXPECT_EQ(sin.getCapa("Marcas cortas")->getFiguras().size(), 1u);
}

TEST(DibujoRasante, MarcasConLaReglaDeSalto) {
    // T 30.5: the curve ends at 69.5 and 130.5. The short mark at 130 lies
    // within one text height under 130.5 and is skipped; 70 is not.
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true);
    dibuja(rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30.5, 0.2}, {200, 99, 0, 0, 0}}), c, d);
    EXPECT_EQ(estacionesMarcas(c, "Puntos singulares"), (std::vector<double>{0, 69.5, 130.5, 200}));
    EXPECT_EQ(estacionesMarcas(c, "Marcas largas"), (std::vector<double>{100}));
    std::vector<double> cortas;
    for (int s = 10; s < 200; s += 10)
        if (s != 100 && s != 130)
            cortas.push_back(s);
    EXPECT_EQ(estacionesMarcas(c, "Marcas cortas"), cortas);

    // Curve ends on an interval station, just above one (within a text
    // height) and just below one: a station already marked or with a mark
    // that near above it gets none; every station is marked once.
    ContenedorFiguras e;
    DibujoRasante bordes(1.0, 5.0, true);
    dibuja(rasanteDe({{0, 100, 0, 0, 0}, {120, 101, 2000, 30, 0.2}, {240, 99, 2000, 19.2, 0.1}, {300, 100, 0, 0, 0}}),
           e, bordes);
    EXPECT_EQ(estacionesMarcas(e, "Puntos singulares"), (std::vector<double>{0, 90, 150, 220.8, 259.2, 300}));
    EXPECT_EQ(estacionesMarcas(e, "Marcas largas"), (std::vector<double>{100, 200}));
    std::vector<double> esperadas;
    for (int s = 10; s < 300; s += 10)
        if (s != 90 && s != 100 && s != 150 && s != 200 && s != 220)
            esperadas.push_back(s);
    EXPECT_EQ(estacionesMarcas(e, "Marcas cortas"), esperadas);
    const std::vector<double>& marcados = bordes.getMarcados();
    EXPECT_TRUE(std::is_sorted(marcados.begin(), marcados.end()));
    EXPECT_EQ(std::adjacent_find(marcados.begin(), marcados.end()), marcados.end());
    EXPECT_EQ(marcados.size(), 6u + 2u + esperadas.size());

    // Each mark goes down to the base and carries its elevation, turned
    // upright, fixed to the screen, with its kind.
    ContenedorFiguras cresta;
    DibujoRasante conEtiquetas(1.0, 5.0, true);
    dibuja(rasanteCresta(), cresta, conEtiquetas);
    const std::vector<cad::Texto*> t = textos(cresta, "Marcas largas");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->getTexto(), "  100.775");
    EXPECT_EQ(t[0]->getAngulo(), 90.0);
    EXPECT_EQ(t[0]->getAlturaPixels(), 12);
    EXPECT_EQ(t[0]->getModo(), cad::Texto::MODO_PANTALLA);
    EXPECT_EQ(t[0]->getDato(), 2);
    const auto largas = lineasMarcas(cresta, "Marcas largas");
    ASSERT_EQ(largas.size(), 1u);
    EXPECT_EQ(largas[0].first.x, t[0]->getPuntoReferencia().x);
    EXPECT_EQ(largas[0].first.y, t[0]->getPuntoReferencia().y);
    EXPECT_EQ(largas[0].second.x, 100.0);
    EXPECT_EQ(largas[0].second.y, 99.0 * 5.0);
    EXPECT_EQ(textos(cresta, "Puntos singulares").front()->getAlturaPixels(), 14);
    EXPECT_EQ(textos(cresta, "Marcas cortas").front()->getAlturaPixels(), 10);

    // Without labels, marks alone.
    ContenedorFiguras sin;
    DibujoRasante sinEtiquetas(1.0, 5.0, false);
    dibuja(rasanteCresta(), sin, sinEtiquetas);
    EXPECT_TRUE(textos(sin, "Marcas cortas").empty());
    EXPECT_FALSE(estacionesMarcas(sin, "Marcas cortas").empty());
}

// An elevation label stands upright on its mark's point, across the mark
// line. On the screen (any zoom: the canvas keeps one scale for x and y, the
// profile's elevations stretched by the vertical exaggeration) it stands off
// the point by more than the line climbs under either half of its
// thickness, so that neither the line nor the fill under it crosses it.
TEST(DibujoRasante, LasEtiquetasQuedanPorEncimaDeLaLineaYDelRelleno) {
    // Grades of +20 % and -16.7 % meeting at a sharp crest, a sag and a gentle
    // stretch.
    const Rasante r = rasanteDe(
        {{0, 600, 0, 0, 0}, {150, 630, 0, 0, 0}, {300, 605, 3000, 0, 0}, {500, 640, 0, 0, 0}, {800, 641, 0, 0, 0}});
    for (double vertical : {1.0, 5.0, 10.0}) {
        ContenedorFiguras c;
        DibujoRasante d(1.0, vertical, true);
        dibuja(r, c, d);
        EvaluadorRasante evaluador(r);
        for (const char* capa : {"Puntos singulares", "Marcas largas", "Marcas cortas"}) {
            for (const cad::Texto* t : textos(c, capa)) {
                const double pk = t->getPuntoReferencia().x;
                const double medio = 0.5 * t->getAlturaPixels();  // half its thickness, in pixels
                for (double pixel : {0.05, 0.5, 2.0}) {           // metres of station per pixel
                    double sube = 0.0;
                    for (double lado : {-1.0, 1.0}) {
                        const double otro = pk + lado * medio * pixel;
                        if (otro >= 0.0 && otro <= 800.0)
                            sube = std::max(sube, (evaluador.getCota(otro) - evaluador.getCota(pk)) * vertical / pixel);
                    }
                    EXPECT_GE(t->getSeparacionPixels(), sube + 1.0)
                        << capa << " at " << pk << ", exaggeration " << vertical << ", " << pixel << " m a pixel";
                }
            }
        }
    }
}

TEST(DibujoRasante, MuchasEtiquetasHechasALaVezQuedanEnSuOrden) {
    // Thousands of marks and curves: their labels are made side by side and
    // must still follow their lines, one to one, in station order.
    ConfigVistaRasante cfg;
    cfg.IntervaloMarcaCorta = 1.0;
    std::vector<std::array<double, 5>> filas;
    for (int i = 0; i <= 3000; ++i)
        filas.push_back({10.0 * i, 100.0 + (i % 2 ? 0.5 : 0.0), i > 0 && i < 3000 ? 500.0 : 0.0,
                         i > 0 && i < 3000 ? 2.5 : 0.0, 0.0});
    const Rasante r = pruebas::rasanteDeFilas(filas);
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true, cfg);
    dibuja(r, c, d);
    for (const char* nombre : {"Puntos singulares", "Marcas cortas"}) {
        const auto lineas = lineasMarcas(c, nombre);
        const std::vector<cad::Texto*> etiquetas = textos(c, nombre);
        ASSERT_GT(etiquetas.size(), 5000u) << nombre;
        ASSERT_EQ(etiquetas.size(), lineas.size()) << nombre;
        for (size_t i = 0; i < lineas.size(); ++i) {
            ASSERT_EQ(etiquetas[i]->getPuntoReferencia().x, lineas[i].first.x) << nombre << i;
            ASSERT_EQ(etiquetas[i]->getPuntoReferencia().y, lineas[i].first.y) << nombre << i;
            ASSERT_EQ(etiquetas[i]->getTexto(), plataforma::formatea("  %0.3lf", lineas[i].first.y / 5.0))
                << nombre << i;
        }
    }
    const std::vector<cad::Texto*> acuerdos = textos(c, "Acuerdos");
    ASSERT_EQ(acuerdos.size(), 2999u);
    for (size_t i = 0; i < acuerdos.size(); ++i)
        ASSERT_EQ(acuerdos[i]->getPuntoReferencia().x, 10.0 * static_cast<double>(i + 1)) << i;
}

TEST(DibujoRasante, IntervalosQueNoPuedenColgarElDibujo) {
    // Below 0.001 (negative, tiny, not a number): no marks of the kind. A
    // kind that would make more than a million marks (0.001 over 2 km) is
    // left out and the user is told.
    const Rasante larga = rasanteDe({{0, 100, 0, 0, 0}, {1000, 101, 2000, 30, 0.225}, {2000, 99, 0, 0, 0}});
    const struct {
        double intervalo;
        bool aviso;
    } casos[] = {{0.0, false}, {-5.0, false}, {0.0005, false}, {1e-9, false}, {0.001, true}, {NAN, false}};
    for (const auto& k : casos) {
        ConfigVistaRasante cfg;
        cfg.IntervaloMarcaCorta = k.intervalo;
        ContenedorFiguras c;
        DibujoRasante d(1.0, 5.0, true, cfg);
        dibuja(larga, c, d);
        EXPECT_TRUE(estacionesMarcas(c, "Marcas cortas").empty()) << k.intervalo;
        EXPECT_EQ(estacionesMarcas(c, "Marcas largas").size(), 19u) << k.intervalo;
        ASSERT_EQ(d.getAvisos().size(), k.aviso ? 1u : 0u) << k.intervalo;
        if (k.aviso) {
            EXPECT_EQ(d.getAvisos()[0],
                      "Las marcas cortas serían más de un millón y no se dibujan: aumente su intervalo.");
        }
    }
}

TEST(DibujoRasante, CotaCeroSoloCuandoLaRasanteBajaDeCero) {
    ContenedorFiguras encima;
    DibujoRasante d(1.0, 5.0, true);
    dibuja(rasanteCresta(), encima, d);
    EXPECT_TRUE(textos(encima, "Guitarra").empty());

    ContenedorFiguras debajo;
    DibujoRasante e(1.0, 5.0, true);
    dibuja(rasanteDe({{0, 2, 0, 0, 0}, {100, -3, 0, 0, 0}, {200, 1, 0, 0, 0}}), debajo, e);
    EXPECT_EQ(e.getCotaMinima(), -3.0);
    EXPECT_EQ(e.getCotaBase(), 0.0);
    const std::vector<cad::Texto*> t = textos(debajo, "Guitarra");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0]->getTexto(), "Cota 0");
    EXPECT_EQ(t[0]->getAlineacion(), 2);
    EXPECT_EQ(t[1]->getAlturaPixels(), 12);
    EXPECT_EQ(t[1]->getModo(), cad::Texto::MODO_PANTALLA);
    // A mark below 0 has its text padded behind and aligned right.
    bool negativa = false;
    for (cad::Texto* m : textos(debajo, "Puntos singulares"))
        if (m->getTexto() == "-3.000  ") {
            negativa = true;
            EXPECT_EQ(m->getAlineacion(), 2);
        }
    EXPECT_TRUE(negativa);
}

TEST(DibujoRasante, MuestreoCadaMetroYAcotadoEnUnaRasanteAbsurda) {
    EXPECT_EQ(estacionesMuestreo(0.0, 3.0), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(estacionesMuestreo(0.5, 3.0), (std::vector<double>{0.5, 1.5, 2.5}));
    EXPECT_EQ(estacionesMuestreo(5.0, 5.0), (std::vector<double>{5}));
    EXPECT_EQ(estacionesMuestreo(5.0, 1.0), (std::vector<double>{5}));  // out of order
    EXPECT_TRUE(estacionesMuestreo(0.0, NAN).empty());
    EXPECT_TRUE(estacionesMuestreo(0.0, INFINITY).empty());
    // A station typed as 1e9 (a million kilometres) still draws, at a coarser
    // step, in bounded memory.
    const std::vector<double> larga = estacionesMuestreo(0.0, 1e9);
    EXPECT_EQ(larga.size(), static_cast<size_t>(kMaximoMuestras));
    EXPECT_EQ(larga[1], 1e9 / kMaximoMuestras);
    ContenedorFiguras c;
    DibujoRasanteDXF d(5.0);
    const Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {1e9, 101, 0, 0, 0}});
    d.dibujaMarcas(r, c);
    EXPECT_EQ(d.getAvisos().size(), 2u);  // both interval kinds left out
    d.dibujaRasante(r, c, true);
    auto* linea = dynamic_cast<cad::Polilinea*>(c.getCapa("Rasante")->getFiguras().front());
    ASSERT_NE(linea, nullptr);
    EXPECT_EQ(linea->getNumPuntos(), static_cast<int>(kMaximoMuestras));
}

TEST(DibujoRasante, LasEstacionesSonLasDeIrSumandoElPasoHastaLaUltima) {
    // Each station is worked out on its own: the same stations, and as
    // many, as adding k steps to the first while below the last.
    const auto sumando = [](double a, double b) {
        std::vector<double> v{a};
        const double paso = b - a > kMaximoMuestras ? (b - a) / kMaximoMuestras : 1.0;
        for (long k = 1;; ++k) {
            const double s = a + static_cast<double>(k) * paso;
            if (!(s < b))
                return v;
            v.push_back(s);
        }
    };
    const std::pair<double, double> casos[] = {
        {0.0, 2.0e6},        {0.1, 2.0e6 + 0.3},
        {-17.25, 999.75},    {1234567.891, 1334567.8911},
        {0.0, 1.0e-9},       {3.0, 4.0},
        {0.0, 4.0e6 + 1},    {-1.0e7, 1.0e7},
        {0.3, 0.3 + 1.0e5},  {1.0e15, 1.0e15 + 1000.0},
        {-1.0e308, 1.0e308},
    };
    for (const auto& [a, b] : casos)
        EXPECT_EQ(estacionesMuestreo(a, b), sumando(a, b)) << a << " " << b;
}

TEST(DibujoRasante, MenosDeDosVerticesSoloCreaLasCapas) {
    ContenedorFiguras c;
    DibujoRasante d(1.0, 5.0, true);
    dibuja(rasanteDe({{0, 100, 0, 0, 0}}), c, d);
    for (const char* k : {"Guitarra", "Marcas cortas", "Marcas largas", "Puntos singulares"})
        EXPECT_TRUE(c.existeCapa(k)) << k;
    EXPECT_EQ(c.getNumFiguras(), 0);
}

TEST(DibujoRasanteDXF, CotaSuperiorRedondaYCeroSiLaMasAltaEsCero) {
    const struct { double maxima, superior; } casos[] = {{101.0, 200.0}, {0.0, 0.0}, {-2.0, -2.0}, {3.2, 5.0}};
    for (const auto& k : casos) {
        ContenedorFiguras c;
        DibujoRasanteDXF d(5.0);
        d.dibujaMarcas(rasanteDe({{0, k.maxima - 4, 0, 0, 0}, {100, k.maxima, 0, 0, 0}, {200, k.maxima - 1, 0, 0, 0}}),
                       c);
        EXPECT_EQ(d.getCotaSuperior(), k.superior) << k.maxima;
    }
}

TEST(DibujoRasanteDXF, LoLeeEzdxf) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"), "python3-ezdxf no está instalado");
    ContenedorFiguras c;
    DibujoRasanteDXF d(5.0);
    const Rasante r = rasanteCresta();
    d.dibujaMarcas(r, c);
    d.dibujaRasante(r, c, true);
    c.borraCapa("0");
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "rasante.dxf";
    {
        ExportaDXF dxf(ruta.c_str());
        escribeFigurasDXF(&dxf, &c, nullptr, false);
        ASSERT_TRUE(dxf.cierra());
    }
    std::string salida;
    const int rc = pruebas::ejecutaPython(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
capas = {l.dxf.name for l in doc.layers}
# The writer spells a blank in a layer name as '_' (DXF R12 names).
for k in ["Rasante", "Rasante_previa", "Guitarra", "Marcas_cortas", "Marcas_largas", "Puntos_singulares"]:
    assert k in capas, (k, capas)
assert "Acuerdos" not in capas, capas
msp = doc.modelspace()
previa = [p for p in msp.query('POLYLINE') if p.dxf.layer == 'Rasante_previa']
assert len(previa) == 1, previa
v = [tuple(x.dxf.location)[:2] for x in previa[0].vertices]
assert v == [(0, 500), (100, 505), (200, 495)], v
linea = [p for p in msp.query('POLYLINE') if p.dxf.layer == 'Rasante']
assert len(linea) == 1
xs = [x.dxf.location[0] for x in linea[0].vertices]
assert xs == list(range(200)), xs[:5]
assert abs(linea[0].vertices[85].dxf.location[1] - 100.79375 * 5) < 1e-6
textos = [t.dxf.text for t in msp.query('TEXT') if t.dxf.layer == 'Guitarra']
for t in ["P.K.", "Cota", "0+100", "100.775", "0+070", "0+200", "99.000"]:
    assert t in textos, (t, textos)
assert "Cota 0" not in textos
cortas = [l for l in msp.query('LINE') if l.dxf.layer == 'Marcas_cortas']
assert len(cortas) == 16, len(cortas)
print('ok')
)",
                                          {ruta}, salida);
    EXPECT_EQ(rc, 0) << salida;
}

TEST(RasanteDesdePuntos, MismoNumeroDePuntosMueveVerticesYConservaTangentes) {
    Rasante r = rasanteCresta();
    cad::Polilinea p;
    p.anadeVertices({{0, 500, 0}, {110, 510, 0}, {200, 495, 0}});
    rasanteDesdePuntos(p, 5.0, r);
    ASSERT_EQ(r.getNumElementos(), 3);
    const Rasante& k = r;
    EXPECT_EQ(k[1].pk, 110.0);
    EXPECT_EQ(k[1].cota, 102.0);
    EXPECT_EQ(k[1].tangente, 30.0);
    const double dg = (99.0 - 102.0) / 90.0 - (102.0 - 100.0) / 110.0;
    EXPECT_NEAR(k[1].kv, 2.0 * 30.0 / std::fabs(dg), 1e-6);
    EXPECT_NEAR(k[1].flecha, std::fabs(dg) * 30.0 / 4.0, 1e-9);

    // Another number of points: bare vertices.
    cad::Polilinea dos;
    dos.anadeVertices({{0, 500, 0}, {150, 525, 0}});
    rasanteDesdePuntos(dos, 5.0, r);
    ASSERT_EQ(r.getNumElementos(), 2);
    EXPECT_EQ(k[1].pk, 150.0);
    EXPECT_EQ(k[1].cota, 105.0);
    EXPECT_EQ(k[1].tangente, 0.0);
    EXPECT_EQ(k[1].kv, 0.0);
}

}  // namespace
