// The axis display settings and the drawing of an axis as figures.

#include "editors/axis/nucleo/config_vista_eje.h"
#include "editors/axis/nucleo/dibujo_eje.h"

#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"
#include "roadlib/tests/eje_prueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The settings' texts in a plain table, as a configuration keeps them.
class AlmacenTabla : public AlmacenAjustes {
public:
    // A missing key answers false and leaves `texto` untouched, so the reader can tell an absent
    // setting from an empty one.
    bool lee(const char* clave, std::string& texto) const override {
        auto it = textos.find(clave);
        if (it == textos.end())
            return false;
        texto = it->second;
        return true;
    }
    void escribe(const char* clave, const std::string& texto) override { textos[clave] = texto; }
    std::map<std::string, std::string> textos;
};

TEST(ConfigVistaEje, LosValoresPorDefectoSeGuardanComoTextos) {
    const ConfigVistaEje c;
    EXPECT_EQ(c.IntervaloMarcaCorta, 10.0);
    EXPECT_TRUE(c.AcotacionDinamica);
    EXPECT_EQ(c.ColorRecta.getHtml(), "#00FF00");
    AlmacenTabla almacen;
    c.escribeConfiguracion(almacen);
    // Counted before the loop below, because operator[] on the map adds an empty entry for a
    // missing key and would change the size.
    EXPECT_EQ(almacen.textos.size(), 28u);
    struct {
        const char* clave;
        const char* texto;
    } esperados[] = {{"IntervaloMarcaCorta", "10"},      {"LongitudMarcaCorta", "2.5"}, {"AlturaMarcaCorta", "0.75"},
                     {"IntervaloMarcaLarga", "100"},     {"Color", "#FFFFFF"},          {"ColorRecta", "#00FF00"},
                     {"ColorCurva", "#FFFF00"},          {"ColorClotoide", "#FF0000"},  {"AcotacionDinamica", "1"},
                     {"LongitudFijaPuntoSingular", "16"}};
    for (const auto& e : esperados)
        EXPECT_EQ(almacen.textos[e.clave], e.texto) << e.clave;
}

// Texts as a user might have edited them: spaces around a number are accepted, and a decimal is
// taken from the front of "3.5m".
TEST(ConfigVistaEje, LeerDevuelveLoGuardadoYLoQueFaltaSeQueda) {
    AlmacenTabla almacen;
    almacen.textos = {{"IntervaloMarcaCorta", "20"},      {"TextoMarcaLarga", "11"},      {"AcotacionDinamica", "0"},
                      {"ColorCurva", "#102030"},          {"LongitudMarcaCorta", "3.5m"},  // leading number
                      {"LongitudFijaMarcaCorta", "8 px"},                                  // no integer: kept
                      {"AlturaMarcaLargaPixels", " 14 "}};
    ConfigVistaEje c;
    c.leeConfiguracion(almacen);
    EXPECT_EQ(c.IntervaloMarcaCorta, 20.0);
    EXPECT_EQ(c.TextoMarcaLarga, 11);
    EXPECT_FALSE(c.AcotacionDinamica);
    EXPECT_EQ(c.ColorCurva.getHtml(), "#102030");
    EXPECT_EQ(c.LongitudMarcaCorta, 3.5);
    EXPECT_EQ(c.LongitudFijaMarcaCorta, 8);
    EXPECT_EQ(c.AlturaMarcaLargaPixels, 14);
    // This key is not in the table, so the default of 100 must survive the reading.
    EXPECT_EQ(c.IntervaloMarcaLarga, 100.0);
    // What one writes, another reads back whole.
    c.ColorClotoide = ColorRGBA(1, 2, 3);
    c.AlturaPuntoSingular = 1.25;
    AlmacenTabla copia;
    c.escribeConfiguracion(copia);
    ConfigVistaEje leida;
    leida.leeConfiguracion(copia);
    AlmacenTabla otra;
    leida.escribeConfiguracion(otra);
    // `leida` started from the defaults, so a changed setting that was not read back, such as the
    // 1.25 or the clothoid colour, would show its default text here.
    EXPECT_EQ(otra.textos, copia.textos);
}

// The word is a code for the alignment (0 gives 0, 1 gives 3, 2 gives 1) plus 8 when the position
// is 0. Alignment 1 with position 0 is therefore 3 + 8 = 11, and alignment 2 with position 1 is
// just 1.
TEST(TextoMarca, Codificacion) {
    struct {
        int alineacion, posicion, palabra;
    } casos[] = {{0, 0, 8}, {0, 1, 0}, {1, 0, 11}, {1, 1, 3}, {2, 0, 9}, {2, 1, 1}};
    for (const auto& c : casos) {
        EXPECT_EQ(codificaTextoMarca(c.alineacion, c.posicion), c.palabra);
        // Neither output can decode to -1, so a value still at -1 afterwards was not written.
        int a = -1, p = -1;
        decodificaTextoMarca(c.palabra, a, p);
        EXPECT_EQ(a, c.alineacion) << c.palabra;
        if (c.alineacion != 0)
            EXPECT_EQ(p, c.posicion) << c.palabra;
        else
            EXPECT_EQ(p, -1) << "the position is left alone without a text";
    }
    int a = 0, p = 0;
    decodificaTextoMarca(1, a, p);  // the default: right-aligned, outside
    EXPECT_EQ(a, 2);
    EXPECT_EQ(p, 1);
}

// An eastward straight of 100 from (1000, 2000), a right curve of R 200 and
// 50 m, a straight of 80; optionally a kink of 2 gon at the last straight.
Eje ejePrueba(bool conQuiebro = false) {
    Eje e;
    auto anade = [&](double pk, int tipo, double radio, double l) {
        VerticeEje v;
        v.PK = pk;
        v.tipo = tipo;
        v.radio = radio;
        v.longitud = l;
        e.anade(v);
    };
    anade(0, 0, 0, 100);
    anade(100, 1, 200, 50);
    anade(150, 0, 0, 80);
    // The closing vertex has length 0 and only marks the end, at station 100 + 50 + 80 = 230.
    anade(230, 0, 0, 0);
    e[0].X = 1000;
    e[0].Y = 2000;
    e[0].azimut = 100;
    e.recalculaCoordenadas(0);
    // Azimuths follow the curve: 50 m of R 200 turn 50/200 rad.
    const double giro = 50.0 / 200.0 * 200.0 / M_PI;
    e[1].azimut = 100;
    // The turn is 0.25 rad, about 15.915 gon, so the last straight heads 115.915 gon, or 117.915
    // with the kink.
    e[2].azimut = 100 + giro + (conQuiebro ? 2.0 : 0.0);
    e[3].azimut = e[2].azimut;
    // Needed again after the azimuths are set, since the points of the later vertices depend on
    // them.
    e.recalculaCoordenadas(0);
    return e;
}

// Counts by the figures' own type code; the tests below use 2 for segments and 8 for screen texts.
int cuentaTipo(const CapaFiguras* capa, int tipo) {
    int n = 0;
    for (const cad::Figura* f : capa->getFiguras())
        n += f->getTipo() == tipo;
    return n;
}

TEST(RedibujaEje, CapasPolilineasYOrigen) {
    Eje eje = ejePrueba();
    ContenedorFiguras c;
    const Punto3D centro = redibujaEje(eje, c, ConfigVistaEje());
    EXPECT_FALSE(c.existeCapa("0"));
    EXPECT_FALSE(c.existeCapa("Errores tangencia"));
    for (const char* nombre : {"Eje", "Marcas cortas", "Marcas largas", "Puntos singulares"})
        EXPECT_TRUE(c.existeCapa(nombre)) << nombre;
    const CapaFiguras* capaEje = c.getCapa("Eje");
    // Four vertices give three polylines, because the closing vertex has no length to draw.
    ASSERT_EQ(capaEje->getNumFiguras(), 3);
    const auto* recta = dynamic_cast<const cad::Polilinea*>(capaEje->getFigura(0));
    const auto* curva = dynamic_cast<const cad::Polilinea*>(capaEje->getFigura(1));
    ASSERT_TRUE(recta && curva);
    // A straight by its two ends (0.0001 and 100); the curve every metre:
    // stations 100.0001, 101.0001 ... 149.0001 and its end, 51 points.
    EXPECT_EQ(recta->getNumPuntos(), 2);
    EXPECT_EQ(curva->getNumPuntos(), 51);
    EXPECT_EQ(recta->getColor().getHtml(), "#00FF00");
    EXPECT_EQ(curva->getColor().getHtml(), "#FFFF00");
    // The origin is the centre of the extent (taken from the element
    // polylines, which end at the last station instead of a millimetre
    // before it); the first point sits at -centre.
    Punto3D min, max;
    DibujoEje(ConfigVistaEje()).calculaLimites(&eje, min, max);
    EXPECT_NEAR(centro.x, (min.x + max.x) / 2, 1e-3);
    EXPECT_NEAR(centro.y, (min.y + max.y) / 2, 1e-3);
    // Figures are stored relative to the centre, so adding it back must give world coordinates.
    // The extra 0.0001 is the step into the element at which sampling starts.
    EXPECT_NEAR(recta->getPunto(0).x + centro.x, 1000.0001, 1e-6);
    EXPECT_NEAR(recta->getPunto(0).y + centro.y, 2000.0, 1e-6);
    // The extent begins at the station itself: a start 0.0001 further on, as in the drawn
    // polyline, would not pass this tolerance.
    EXPECT_NEAR(min.x, 1000.0, 1e-6);
    // Dynamic marks are screen texts only: no segments.
    EXPECT_EQ(cuentaTipo(c.getCapa("Marcas cortas"), 2), 0);
    EXPECT_GT(cuentaTipo(c.getCapa("Marcas largas"), 8), 0);
}

// The same container is drawn twice, first with the kinked axis and then with the smooth one, to
// show that the error layer follows the current axis and is not left over from the last redraw.
TEST(RedibujaEje, ErroresDeTangenciaSoloCuandoLosHay) {
    Eje eje = ejePrueba(true);
    ContenedorFiguras c;
    const Punto3D centro = redibujaEje(eje, c, ConfigVistaEje());
    ASSERT_TRUE(c.existeCapa("Errores tangencia"));
    const CapaFiguras* capa = c.getCapa("Errores tangencia");
    // Only the joint at vertex 2 has a kink; the curve starts tangent at vertex 1, and the closing
    // vertex repeats the azimuth before it.
    ASSERT_EQ(capa->getNumFiguras(), 1);
    const auto* circulo = dynamic_cast<const cad::Circulo*>(capa->getFigura(0));
    ASSERT_NE(circulo, nullptr);
    EXPECT_EQ(circulo->getRadio(), 5.0);
    const Punto3D p = circulo->getPuntoReferencia();
    EXPECT_NEAR(p.x + centro.x, eje[2].X, 1e-9);
    EXPECT_NEAR(p.y + centro.y, eje[2].Y, 1e-9);
    EXPECT_EQ(capa->getIndiceColor(), 1);
    // The error gone, its layer is gone with it.
    Eje bueno = ejePrueba();
    redibujaEje(bueno, c, ConfigVistaEje());
    EXPECT_FALSE(c.existeCapa("Errores tangencia"));
}

// Layer visibility belongs to the user, so a redraw into the same container must carry it over
// although the figures are made anew.
TEST(RedibujaEje, UnaCapaOcultaSigueOcultaYElGLSeAplica) {
    Eje eje = ejePrueba();
    ContenedorFiguras c;
    redibujaEje(eje, c, ConfigVistaEje());
    c.getCapa("Marcas cortas")->setVisible(false);
    int conversiones = 0;
    redibujaEje(eje, c, ConfigVistaEje(), [&](ContenedorFiguras& d) {
        ++conversiones;
        // Compares addresses: the hook must receive the very container being drawn, as work done
        // on a copy would be lost.
        EXPECT_EQ(&d, &c);
    });
    // The hook runs once for the whole redraw, not once for each layer or figure.
    EXPECT_EQ(conversiones, 1);
    EXPECT_FALSE(c.getCapa("Marcas cortas")->esVisible());
    EXPECT_TRUE(c.getCapa("Marcas largas")->esVisible());
}

// Two small extremes: an element shorter than the one-metre sampling step, and an axis with no
// element at all to take an extent from.
TEST(RedibujaEje, ElementoCortoDaDosPuntosYEjeDeUnVerticeUnOrigenFinito) {
    Eje corto;
    VerticeEje v;
    v.X = 10;
    v.Y = 20;
    v.azimut = 100;
    v.longitud = 0.5;
    corto.anade(v);
    VerticeEje fin;
    fin.PK = 0.5;
    corto.anade(fin);
    // The end vertex was added without coordinates; this places it half a metre east of the first.
    corto.recalculaCoordenadas(0);
    ContenedorFiguras c;
    redibujaEje(corto, c, ConfigVistaEje());
    ASSERT_EQ(c.getCapa("Eje")->getNumFiguras(), 1);
    // The two points are the start, 0.0001 in, and the end at 0.5.
    EXPECT_EQ(dynamic_cast<const cad::Polilinea*>(c.getCapa("Eje")->getFigura(0))->getNumPuntos(), 2);

    Eje uno;
    VerticeEje solo;
    solo.X = 500;
    solo.Y = 600;
    uno.anade(solo);
    // With a single vertex the origin must be that vertex; the centre of an empty extent could be
    // infinite or not a number, and would spoil every coordinate measured from it.
    const Punto3D centro = redibujaEje(uno, c, ConfigVistaEje());
    EXPECT_TRUE(std::isfinite(centro.x) && std::isfinite(centro.y));
    EXPECT_EQ(centro.x, 500.0);
    EXPECT_EQ(centro.y, 600.0);
}

TEST(RedibujaEje, MarcasEnUnidadesDeDibujo) {
    ConfigVistaEje cfgEje;
    // With dynamic dimensioning off, the marks are drawn as real segments with lengths in drawing
    // units, which can be measured below.
    cfgEje.AcotacionDinamica = false;
    Eje eje = ejePrueba();
    ContenedorFiguras c;
    redibujaEje(eje, c, cfgEje);
    const CapaFiguras* cortas = c.getCapa("Marcas cortas");
    // Without this check the loop would pass on a layer that held no segments.
    ASSERT_GT(cuentaTipo(cortas, 2), 0);
    // A short mark spans its length (2.5 drawing units) across the axis,
    // plus its extension (1.0) on the text side.
    for (const cad::Figura* f : cortas->getFiguras()) {
        const auto* s = dynamic_cast<const cad::Segmento*>(f);
        // The layer may hold other figures besides the segments, and those have no length to
        // check.
        if (!s)
            continue;
        Punto3D a, b;
        s->getPuntos(a, b);
        const double l = std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_NEAR(l, 3.5, 1e-6);
    }
}

// A long axis is sampled side by side: each element still gets its own
// polyline, in order, with the points of the stations every metre from
// 0.1 mm in (a straight only there) and its end, exactly, and the colour of
// its kind.
TEST(RedibujaEje, EjeLargoCadaElementoConSusPuntos) {
    const Eje eje = pruebas::ejeSinuoso(3001);
    const DibujoEje dibujo{ConfigVistaEje()};
    // These polylines are in world coordinates: they are compared with the axis points directly,
    // with no centre added.
    const auto polilineas = dibujo.muestreaElementos(&eje);
    const EjeTransformado t(&eje);
    // Counts polylines apart from vertices, since an element without length yields none and the
    // two indices drift apart.
    size_t k = 0;
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        const VerticeEje& v = eje[i];
        if (!(v.longitud > 0.0))
            continue;
        ASSERT_LT(k, polilineas.size());
        const cad::Polilinea& p = *polilineas[k++];
        std::vector<double> estaciones{v.PK + 0.0001};
        // Each station is computed afresh from the start, not by adding 1 to the one before, so
        // rounding does not build up and the exact comparison below can hold. For a curve at 100
        // of length 50, m runs from 1 to 49: 149.0001 is below 149.9999, but 150.0001 is not. With
        // the start and the end that makes 51 points.
        for (long m = 1; v.tipo != 0 && v.PK + 0.0001 + static_cast<double>(m) < v.PK + v.longitud - 0.0001; ++m)
            estaciones.push_back(v.PK + 0.0001 + static_cast<double>(m));
        // The sum of station and length can round to just past the end of the axis, so it is
        // capped at the final station.
        estaciones.push_back(std::min(v.PK + v.longitud, eje.getPKFinal()));
        ASSERT_EQ(p.getNumPuntos(), static_cast<int>(estaciones.size())) << "element " << i;
        for (size_t j = 0; j < estaciones.size(); ++j) {
            double x = 0, y = 0;
            ASSERT_TRUE(t.getPunto(estaciones[j], x, y));
            // Compared without tolerance: sampling in parallel must give the same doubles as
            // asking for the stations one by one.
            ASSERT_EQ(p.getPunto(static_cast<int>(j)).x, x) << "element " << i << ", point " << j;
            ASSERT_EQ(p.getPunto(static_cast<int>(j)).y, y) << "element " << i << ", point " << j;
        }
        EXPECT_EQ(p.getColor().getValor(), v.tipo == 1   ? dibujo.colorCurva.getValor()
                                           : v.tipo == 2 ? dibujo.colorClotoide.getValor()
                                                         : dibujo.colorRecta.getValor());
    }
    // Every polyline must have been matched to an element; a surplus one at the end would
    // otherwise go unnoticed.
    EXPECT_EQ(k, polilineas.size());
    EXPECT_GT(k, 2048u);
}

}  // namespace
