// Text figures and the hiding of screen-size texts.

#include "cad/segmento.h"
#include "cad/texto.h"
#include "contada.h"

#include <gtest/gtest.h>

#include <string>

#include <vector>

#include <random>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <new>

namespace {

using namespace cad;

TEST(Texto, DividirEnLineasYVolverAUnir) {
    struct Fila {
        const char* texto;
        std::vector<std::string> lineas;
    };
    const Fila filas[] = {
        {"una\ndos", {"una", "dos"}}, {"abc\n", {"abc", ""}}, {"", {""}}, {"\n", {"", ""}},
        {"a\n\nb", {"a", "", "b"}},   {"sola", {"sola"}},
    };
    for (const Fila& f : filas) {
        Texto t;
        t.setTexto(f.texto);
        EXPECT_EQ(t.getLineas(), f.lineas) << f.texto;
        EXPECT_EQ(t.getTexto(), f.texto);
    }
}

TEST(Texto, ValoresIniciales) {
    Texto t;
    EXPECT_EQ(t.getTipo(), TIPO_TEXTO);
    EXPECT_EQ(t.getAlineacion(), 0);
    EXPECT_EQ(t.getAlineacionVertical(), 1);
    EXPECT_EQ(t.getModo(), Texto::MODO_DIBUJO);
    EXPECT_EQ(t.getAltura(), 1.0);
    EXPECT_EQ(t.getDato(), -1);
    EXPECT_EQ(t.getMarcaMedida(), -1);
    EXPECT_TRUE(t.getLineas().empty());
    EXPECT_EQ(t.getAncho(), 0.0);
    // The constructor takes the height as given.
    Texto u({1, 2, 3}, "x", -2, 2);
    EXPECT_EQ(u.getAltura(), -2);
    EXPECT_EQ(u.getAlineacion(), 2);
    EXPECT_EQ(u.getPuntoReferencia(), Punto3D(1, 2, 3));
}

TEST(Texto, CajaEnUnidadesDeDibujo) {
    Texto t({1, 1, 0}, "abc\nde", 2, 0);
    Punto3D min, max;
    t.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(1, 1, 0));
    EXPECT_EQ(max, Punto3D(7, 5, 0));
    EXPECT_FALSE(t.calculaLimitesEnVentana({-100, -100, -100}, {100, 100, 100}, min, max));
    // Characters, not bytes, make the width.
    t.setTexto("Año");
    EXPECT_EQ(t.getAncho(), 6.0);
}

TEST(Texto, AlturaCorregida) {
    for (double altura : {-3.0, 0.0, std::nan(""), HUGE_VAL}) {
        Texto t;
        t.setAlturaPixels(12);
        t.setAltura(altura);
        EXPECT_EQ(t.getAltura(), 1.0) << altura;
        EXPECT_EQ(t.getAlturaPixels(), 0);
    }
    Texto t;
    t.setAltura(2.5);
    t.setMarcaMedida(3);
    t.setAlturaPixels(14);
    EXPECT_EQ(t.getAltura(), 2.5);
    EXPECT_EQ(t.getMarcaMedida(), -1);
}

// A text measuring w = 10 and h = 4 at the origin (four lines, the longest of
// ten characters, height 1), with a separation of 2 pixels.
Texto textoDePrueba(int alineacion, int vertical) {
    Texto t({0, 0, 0}, "0123456789\na\nb\nc", 1, alineacion);
    t.setAlineacionVertical(vertical);
    t.setSeparacionPixels(2);
    return t;
}

TEST(Texto, RectanguloEnPantallaSegunLaAlineacion) {
    struct Fila {
        int alineacion, vertical;
        double escala;
        double x0, y0, x1, y1;
    };
    const Fila filas[] = {
        {0, 1, 1, 2, -2, 12, 2}, {1, 1, 1, -3, -2, 7, 2},  {2, 1, 1, -12, -2, -2, 2},  {0, 0, 1, 2, 0, 12, 4},
        {0, 2, 1, 2, -4, 12, 0}, {0, 1, 0.5, 1, -1, 6, 1}, {2, 2, 0.5, -6, -2, -1, 0},
    };
    for (const Fila& f : filas) {
        const Texto t = textoDePrueba(f.alineacion, f.vertical);
        Punto2D base, ii, sd;
        t.calculaRectanguloPantalla(base, f.escala, ii, sd);
        EXPECT_EQ(base, Punto2D(0, 0));
        EXPECT_EQ(ii, Punto2D(f.x0, f.y0)) << f.alineacion << f.vertical << " " << f.escala;
        EXPECT_EQ(sd, Punto2D(f.x1, f.y1)) << f.alineacion << f.vertical << " " << f.escala;
    }
}

TEST(Texto, EsquinasGiradasAlrededorDelPuntoBase) {
    Texto t = textoDePrueba(0, 1);
    t.setAngulo(90);
    Punto2D e[4];
    t.calculaEsquinasPantalla(1, e);
    // (x, y) turned a quarter to the left about the origin is (-y, x).
    const Punto2D esperadas[4] = {{2, 2}, {2, 12}, {-2, 2}, {-2, 12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(e[i].x, esperadas[i].x, 1e-12) << i;
        EXPECT_NEAR(e[i].y, esperadas[i].y, 1e-12) << i;
    }
}

TEST(Texto, IntercambioRestauraLaGeometria) {
    Segmento enlace;
    Texto t({1, 1, 0}, "antes", 2, 1);
    t.setAngulo(30);
    t.setAlineacionVertical(2);
    t.setAlturaPixels(10);
    t.setSegmento(&enlace);
    std::unique_ptr<Figura> copia(t.clona());
    t.traslada({5, 0, 0});
    t.setTexto("después\nde editar");
    t.setAngulo(0);
    t.setAltura(7);
    t.setAlineacion(2);
    t.setAlineacionVertical(0);
    t.setSegmento(nullptr);
    t.intercambia(*copia);
    EXPECT_EQ(t.getPuntoReferencia(), Punto3D(1, 1, 0));
    EXPECT_EQ(t.getTexto(), "antes");
    EXPECT_EQ(t.getAngulo(), 30);
    EXPECT_EQ(t.getAltura(), 2);
    EXPECT_EQ(t.getAlturaPixels(), 10);
    EXPECT_EQ(t.getAlineacion(), 1);
    EXPECT_EQ(t.getAlineacionVertical(), 2);
    EXPECT_EQ(t.getSegmento(), &enlace);
    const Texto& despues = static_cast<const Texto&>(*copia);
    EXPECT_EQ(despues.getTexto(), "después\nde editar");
    EXPECT_EQ(despues.getPuntoReferencia(), Punto3D(6, 1, 0));
}

TEST(Texto, LaCopiaLlevaTodoYVuelveAMedir) {
    Segmento enlace;
    Texto t({1, 2, 3}, "a\nbb", 3, 2);
    t.setModo(Texto::MODO_PANTALLA);
    t.setDato(2);
    t.setMarco(true);
    t.setSegmento(&enlace);
    t.setSeparacionPixels(4);
    t.setHolguraPixels(3);
    t.setMarcaMedida(0);
    t.setPrioridad(7);
    std::unique_ptr<Figura> copia(t.clona());
    const Texto& c = static_cast<const Texto&>(*copia);
    EXPECT_EQ(c.getTexto(), "a\nbb");
    EXPECT_EQ(c.getModo(), Texto::MODO_PANTALLA);
    EXPECT_EQ(c.getDato(), 2);
    EXPECT_TRUE(c.getMarco());
    EXPECT_EQ(c.getSegmento(), &enlace);
    EXPECT_EQ(c.getSeparacionPixels(), 4);
    EXPECT_EQ(c.getHolguraPixels(), 3);
    EXPECT_EQ(c.getAltura(), 3);
    EXPECT_EQ(c.getPrioridad(), 7u);
    EXPECT_EQ(c.getMarcaMedida(), -1);
    EXPECT_EQ(c.getModifica(), nullptr);
}

TEST(TextosPantalla, SolapanSoloConLosLadosDelPrimero) {
    TextoPantalla cuadrado, rombo, lejos, cruzado;
    const Punto2D c[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // A square turned 45 degrees near the corner (1, 1), not touching it.
    const Punto2D r[4] = {{1.8, 0.8}, {2.8, 1.8}, {0.8, 1.8}, {1.8, 2.8}};
    const Punto2D l[4] = {{5, 5}, {6, 5}, {5, 6}, {6, 6}};
    const Punto2D x[4] = {{0, -3}, {0.5, -3}, {0, 3}, {0.5, 3}};
    for (int i = 0; i < 4; ++i) {
        cuadrado.esquinas[i] = c[i];
        rombo.esquinas[i] = r[i];
        lejos.esquinas[i] = l[i];
        cruzado.esquinas[i] = x[i];
    }
    EXPECT_FALSE(TextosPantalla::solapan(cuadrado, lejos));
    EXPECT_FALSE(TextosPantalla::solapan(lejos, cuadrado));
    EXPECT_TRUE(TextosPantalla::solapan(cuadrado, cruzado));
    EXPECT_TRUE(TextosPantalla::solapan(cruzado, cuadrado));
    // Only the first one's edges are tried: none of the square's separates
    // them, one of the turned square's does.
    EXPECT_TRUE(TextosPantalla::solapan(cuadrado, rombo));
    EXPECT_FALSE(TextosPantalla::solapan(rombo, cuadrado));
}

bool oculto(const Texto& t) { return (t.getFlags() & FIGURA_OCULTA) != 0; }

TEST(TextosPantalla, OcultaElDeMayorPrioridadSeaCualSeaElOrden) {
    for (bool alReves : {false, true}) {
        Texto baja({0, 0, 0}, "etiqueta", 1, 0), alta({1, 0, 0}, "otra", 1, 0);
        baja.setPrioridad(3);
        alta.setPrioridad(5);
        TextosPantalla lista;
        lista.insertaTexto(1, alReves ? &alta : &baja);
        lista.insertaTexto(1, alReves ? &baja : &alta);
        lista.ocultaSolapados(1, Rectangulo(-100, -100, 100, 100));
        EXPECT_FALSE(oculto(baja)) << alReves;
        EXPECT_TRUE(oculto(alta)) << alReves;
        EXPECT_NE(baja.getFlags() & FIGURA_EXAMINADA, 0u);
        EXPECT_NE(alta.getFlags() & FIGURA_EXAMINADA, 0u);
    }
}

TEST(TextosPantalla, ConIgualPrioridadSeOcultaElPosterior) {
    Texto a({0, 0, 0}, "uno", 1, 0), b({0.5, 0, 0}, "dos", 1, 0), c({50, 50, 0}, "lejos", 1, 0);
    TextosPantalla lista;
    for (Texto* t : {&a, &b, &c})
        lista.insertaTexto(1, t);
    lista.ocultaSolapados(1, Rectangulo(-100, -100, 100, 100));
    EXPECT_FALSE(oculto(a));
    EXPECT_TRUE(oculto(b));
    EXPECT_FALSE(oculto(c));
    // A new pass starts by showing every text again.
    lista.vacia();
    lista.insertaTexto(1, &b);
    EXPECT_FALSE(oculto(b));
    EXPECT_EQ(lista.getTextos().size(), 1u);
}

// Texts side by side a pixel and a half apart: both stay, unless each keeps
// a pixel clear all round, and then the later one gives way; three pixels
// apart both stay again.
TEST(TextosPantalla, LaHolguraSeparaLosTextosCercanos) {
    struct Caso {
        double hueco;  // pixels between the two texts' rectangles
        int holgura;
        bool segundoOculto;
    } casos[] = {{1.5, 0, false}, {1.5, 1, true}, {3.0, 1, false}, {0.0, 0, true}};
    for (const Caso& c : casos) {
        // "uno" is 3 x 1 at a scale of 1 drawing unit a pixel.
        Texto a({0, 0, 0}, "uno", 1, 0), b({3.0 + c.hueco, 0, 0}, "dos", 1, 0);
        for (Texto* t : {&a, &b}) {
            t->setModo(Texto::MODO_PANTALLA);
            t->setHolguraPixels(c.holgura);
        }
        TextosPantalla lista;
        lista.insertaTexto(1, &a);
        lista.insertaTexto(1, &b);
        lista.ocultaSolapados(1, Rectangulo(-100, -100, 100, 100));
        EXPECT_FALSE(oculto(a)) << c.hueco << " " << c.holgura;
        EXPECT_EQ(oculto(b), c.segundoOculto) << c.hueco << " " << c.holgura;
    }
    Texto t({0, 0, 0}, "x", 1, 0);
    t.setHolguraPixels(300);
    EXPECT_EQ(t.getHolguraPixels(), 255);
}

// Two singular points' labels (priority 0) that overlap: the later gives
// way, and the plain station label (priority 2) that overlaps only it goes
// with it instead of standing in its place; one far off stays.
TEST(TextosPantalla, UnaEtiquetaCorrienteNoQuedaDondeSeOcultoUnaSingular) {
    for (const bool rejilla : {true, false}) {
        Texto s1({0, 0, 0}, "0+320", 1, 0), s2({3, 0, 0}, "0+408.889", 1, 0), corta({9, 0, 0}, "0+400", 1, 0),
            lejos({60, 0, 0}, "0+500", 1, 0);
        for (Texto* t : {&s1, &s2})
            t->setPrioridad(0);
        for (Texto* t : {&corta, &lejos})
            t->setPrioridad(2);
        TextosPantalla lista;
        for (Texto* t : {&s1, &s2, &corta, &lejos})
            lista.insertaTexto(1, t);
        ASSERT_TRUE(TextosPantalla::solapan(lista.getTextos()[0], lista.getTextos()[1]));
        ASSERT_FALSE(TextosPantalla::solapan(lista.getTextos()[0], lista.getTextos()[2]));
        ASSERT_TRUE(TextosPantalla::solapan(lista.getTextos()[1], lista.getTextos()[2]));
        if (rejilla)
            lista.ocultaSolapados(1, Rectangulo(-100, -100, 100, 100));
        else
            lista.ocultaSolapadosRecorriendo(1, Rectangulo(-100, -100, 100, 100));
        EXPECT_FALSE(oculto(s1)) << rejilla;
        EXPECT_TRUE(oculto(s2)) << rejilla;
        EXPECT_TRUE(oculto(corta)) << rejilla;
        EXPECT_FALSE(oculto(lejos)) << rejilla;
    }
}

TEST(TextosPantalla, FueraDeLaVistaSeOculta) {
    struct Fila {
        double x;  // the text spans [x, x + 5] by [0, 1]
        bool oculto;
    };
    const Fila filas[] = {{-20, true}, {-3, false}, {0, false}, {8, false}, {11, true}};
    for (const Fila& f : filas) {
        Texto t({f.x, 0, 0}, "abcde", 1, 0);
        t.setAlineacionVertical(0);
        TextosPantalla lista;
        lista.insertaTexto(1, &t);
        lista.ocultaSolapados(1, Rectangulo(0, 0, 10, 10));
        EXPECT_EQ(oculto(t), f.oculto) << f.x;
    }
    // An invalid view hides everything.
    Texto t({1, 1, 0}, "x", 1, 0);
    TextosPantalla lista;
    lista.insertaTexto(1, &t);
    lista.ocultaSolapados(1, Rectangulo(10, 0, 0, 10));
    EXPECT_TRUE(oculto(t));
}

// The grid against trying every pair: the same texts hidden, on crowds of
// turned texts of every size, priority and alignment (empty ones among
// them), dense and sparse, in views that cut some off.
TEST(TextosPantalla, LaRejillaOcultaLoMismoQueProbarTodosLosPares) {
    int ocultos = 0, total = 0;
    for (unsigned semilla = 1; semilla <= 30; ++semilla) {
        std::mt19937 azar(semilla);
        auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
        auto entero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        const int n = entero(1, 400);
        const double extension = real(5, 400);
        const double escala = semilla % 5 == 0 ? 2.5 : 1.0;
        std::vector<std::unique_ptr<Texto>> rejilla, pares;
        TextosPantalla conRejilla, todos;
        for (int i = 0; i < n; ++i) {
            const Punto3D p(real(0, extension), real(0, extension), 0);
            const std::string texto = entero(0, 20) == 0 ? "" : std::string(static_cast<size_t>(entero(1, 12)), 'x');
            const double altura = entero(0, 30) == 0 ? 0.0 : real(0.2, 6);
            for (auto* lista : {&rejilla, &pares}) {
                lista->push_back(std::make_unique<Texto>(p, texto, altura, 0));
            }
            const double angulo = entero(0, 3) == 0 ? 0.0 : real(-360, 360);
            const uint32_t prioridad = static_cast<uint32_t>(entero(0, 3));
            const int vertical = entero(0, 2);
            for (auto* lista : {&rejilla, &pares}) {
                Texto& t = *lista->back();
                t.setAngulo(angulo);
                t.setPrioridad(prioridad);
                t.setAlineacionVertical(vertical);
            }
            conRejilla.insertaTexto(escala, rejilla.back().get());
            todos.insertaTexto(escala, pares.back().get());
        }
        const Rectangulo vista = semilla % 3 == 0
                                     ? Rectangulo(extension * 0.2, extension * 0.1, extension * 0.8, extension)
                                     : Rectangulo(-1e6, -1e6, 1e6, 1e6);
        conRejilla.ocultaSolapados(escala, vista);
        todos.ocultaSolapadosRecorriendo(escala, vista);
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(rejilla[static_cast<size_t>(i)]->getFlags(), pares[static_cast<size_t>(i)]->getFlags())
                << "semilla " << semilla << ", texto " << i;
            ocultos += oculto(*pares[static_cast<size_t>(i)]) ? 1 : 0;
            ++total;
        }
    }
    // Enough overlaps that the order of the pairs matters.
    EXPECT_GT(ocultos, total / 10);
    EXPECT_LT(ocultos, total);
}

// A drawing's labels as a long axis gives them at a view of the whole: a
// crowd along a winding line, the texts of each priority in a block (short
// marks, long marks, singular points) and multi-line ones among them. The
// grid hides what trying every pair hides.
TEST(TextosPantalla, MultitudEnBloquesDePrioridadComoTodosLosPares) {
    std::mt19937 azar(99);
    auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
    std::vector<std::unique_ptr<Texto>> rejilla, pares;
    TextosPantalla conRejilla, todos;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        const uint32_t prioridad = i < 1800 ? 2u : i < 2100 ? 1u : 0u;
        const double s = real(0, 600);
        const Punto3D p(s, 40 * std::sin(s / 50), 0);
        const std::string texto = prioridad == 0 ? "0+" + std::to_string(i) + "\nRecta\nR=300"
                                                 : "0+" + std::to_string(i);
        const double altura = real(1, 4), angulo = real(-90, 90);
        for (auto* lista : {&rejilla, &pares}) {
            lista->push_back(std::make_unique<Texto>(p, texto, altura, 0));
            lista->back()->setAngulo(angulo);
            lista->back()->setPrioridad(prioridad);
        }
        conRejilla.insertaTexto(1.0, rejilla.back().get());
        todos.insertaTexto(1.0, pares.back().get());
    }
    const Rectangulo vista(-1e6, -1e6, 1e6, 1e6);
    conRejilla.ocultaSolapados(1.0, vista);
    todos.ocultaSolapadosRecorriendo(1.0, vista);
    int visibles = 0;
    for (size_t i = 0; i < rejilla.size(); ++i) {
        ASSERT_EQ(rejilla[i]->getFlags(), pares[i]->getFlags()) << "texto " << i;
        visibles += oculto(*pares[i]) ? 0 : 1;
    }
    EXPECT_GT(visibles, 10);
    EXPECT_LT(visibles, n / 5);
}

// A long list put at once, its texts measured side by side, is the list
// inserted one by one: the same corners, and after the pass the same bits,
// on the texts and on the groups some of them belong to (their marks go up
// to the group in the list's order), also for texts hidden before; so too
// when the list is put by the pass itself, in the same visit of each text
// (which reads their serial numbers too).
TEST(TextosPantalla, PonerLaListaDeUnaVezComoTextoATexto) {
    for (const double escala : {1.0, 3.0}) {
        std::mt19937 azar(11);
        auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
        auto entero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        const int n = 6000;
        // The copies: one by one, put at once, put by the pass.
        Texto grupos[3][2];
        std::vector<std::unique_ptr<Texto>> copias[3];
        std::vector<Texto*> listas[3];
        for (int i = 0; i < n; ++i) {
            const Punto3D p(real(0, 600), real(0, 60), 0);
            const std::string texto = i % 7 == 0 ? "0+" + std::to_string(i) + "\nCota" : std::to_string(i);
            const double angulo = i % 3 == 0 ? real(-180, 180) : 90.0;
            const uint32_t prioridad = static_cast<uint32_t>(i < 1000 ? 1 : entero(1, 3) == 1 ? 0 : 2);
            const int grupo = i % 50 == 0 ? entero(0, 1) : -1;
            const bool antesOculto = entero(0, 4) == 0;
            const double altura = real(0.5, 3);
            const int alineacion = entero(0, 2);
            for (int k = 0; k < 3; ++k) {
                copias[k].push_back(std::make_unique<Texto>(p, texto, altura, alineacion));
                Texto& t = *copias[k].back();
                t.setAngulo(angulo);
                t.setPrioridad(prioridad);
                if (grupo >= 0)
                    t.setPadre(&grupos[k][grupo]);
                if (antesOculto)
                    t.marca(FIGURA_OCULTA);
                listas[k].push_back(&t);
            }
        }
        TextosPantalla unoAUno, deUnaVez, enElPase;
        Texto previo({1, 1, 0}, "antes", 1, 0);
        for (Texto* t : listas[0])
            unoAUno.insertaTexto(escala, t);
        deUnaVez.insertaTexto(escala, &previo);  // what was there goes
        deUnaVez.ponTextos(escala, listas[1]);
        ASSERT_EQ(deUnaVez.getTextos().size(), static_cast<size_t>(n));
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            ASSERT_EQ(deUnaVez.getTextos()[i].texto, listas[1][i]);
            for (int e = 0; e < 4; ++e) {
                ASSERT_EQ(deUnaVez.getTextos()[i].esquinas[e].x, unoAUno.getTextos()[i].esquinas[e].x) << i;
                ASSERT_EQ(deUnaVez.getTextos()[i].esquinas[e].y, unoAUno.getTextos()[i].esquinas[e].y) << i;
            }
            ASSERT_EQ(listas[1][i]->getFlags(), listas[0][i]->getFlags()) << i;
        }
        const Rectangulo vista(20, 5, 580, 55);
        unoAUno.ocultaSolapadosRecorriendo(escala, vista);
        deUnaVez.ocultaSolapados(escala, vista);
        enElPase.insertaTexto(escala, &previo);
        std::vector<uint64_t> series(3, 0);
        enElPase.ocultaSolapados(escala, vista, listas[2], &series);
        ASSERT_EQ(enElPase.getTextos().size(), static_cast<size_t>(n));
        ASSERT_EQ(series.size(), static_cast<size_t>(n));
        int visibles = 0;
        for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
            ASSERT_EQ(enElPase.getTextos()[i].texto, listas[2][i]);
            ASSERT_EQ(series[i], listas[2][i]->getSerie());
            for (int e = 0; e < 4; ++e) {
                ASSERT_EQ(enElPase.getTextos()[i].esquinas[e].x, unoAUno.getTextos()[i].esquinas[e].x) << i;
                ASSERT_EQ(enElPase.getTextos()[i].esquinas[e].y, unoAUno.getTextos()[i].esquinas[e].y) << i;
            }
            for (int k = 1; k < 3; ++k)
                ASSERT_EQ(listas[k][i]->getFlags(), listas[0][i]->getFlags())
                    << "escala " << escala << ", copia " << k << ", texto " << i;
            visibles += oculto(*listas[0][i]) ? 0 : 1;
        }
        for (int k = 1; k < 3; ++k)
            for (int g = 0; g < 2; ++g)
                EXPECT_EQ(grupos[k][g].getFlags(), grupos[0][g].getFlags()) << k << " " << g;
        EXPECT_GT(visibles, 10) << escala;
        EXPECT_LT(visibles, n / 2) << escala;
    }
}

// A profile's labels: upright elevations of the marks of every kind, in
// their layers' blocks, and framed three-line curve labels, all of one
// priority, seen whole, in part and zoomed in; a text of another priority
// outside the view changes nothing. The grid hides what trying every pair
// hides.
TEST(TextosPantalla, EtiquetasDeUnPerfilDeUnaPrioridadComoTodosLosPares) {
    for (unsigned semilla = 1; semilla <= 12; ++semilla) {
        std::mt19937 azar(semilla);
        auto real = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar); };
        std::vector<std::unique_ptr<Texto>> rejilla, pares;
        TextosPantalla conRejilla, todos;
        const double escala = semilla % 3 == 0 ? 0.2 : semilla % 3 == 1 ? 2.0 : 20.0;
        const auto anade = [&](const Punto3D& p, const std::string& texto, double angulo, int alineacion,
                               uint32_t prioridad) {
            for (auto* lista : {&rejilla, &pares}) {
                lista->push_back(std::make_unique<Texto>(p, texto, 1.0, alineacion));
                lista->back()->setAngulo(angulo);
                lista->back()->setPrioridad(prioridad);
                lista->back()->setAlineacionVertical(alineacion == 1 ? 0 : 1);
            }
            conRejilla.insertaTexto(escala, rejilla.back().get());
            todos.insertaTexto(escala, pares.back().get());
        };
        const auto cota = [](double s) { return 500.0 + 5.0 * std::sin(s / 300.0); };
        for (double intervalo : {10.0, 100.0, 37.0})
            for (double s = 0; s <= 4000.0; s += intervalo * real(0.9, 1.1)) {
                const double z = cota(s) - (semilla % 2 ? 502.0 : 0.0);
                anade(Punto3D(s, z * 5.0), z >= 0 ? "  " + std::to_string(z) : std::to_string(z) + "  ", 90.0,
                      z >= 0 ? 0 : 2, 7);
            }
        for (double s = 20.0; s < 4000.0; s += 40.0)
            anade(Punto3D(s, 510.0 * 5.0), "P.K. = 0+" + std::to_string(static_cast<int>(s)) + "\nCota = 1\nKv = 2",
                  0.0, 1, 7);
        anade(Punto3D(-1e5, -1e5), "fuera", 0.0, 0, 3);
        const Rectangulo vista = semilla % 4 == 0 ? Rectangulo(800, 2400, 1600, 2700) : Rectangulo(-10, 0, 4100, 3000);
        conRejilla.ocultaSolapados(escala, vista);
        todos.ocultaSolapadosRecorriendo(escala, vista);
        int visibles = 0;
        for (size_t i = 0; i < rejilla.size(); ++i) {
            ASSERT_EQ(rejilla[i]->getFlags(), pares[i]->getFlags()) << "semilla " << semilla << ", texto " << i;
            visibles += oculto(*pares[i]) ? 0 : 1;
        }
        EXPECT_GT(visibles, 0) << semilla;
        EXPECT_LT(visibles, static_cast<int>(rejilla.size()) - 1) << semilla;
    }
}

// The labels of a drawing as its editors make them: blocks of one priority
// each (or one block), each block's texts along a winding line in order,
// turned or upright, some empty or of no height, some out of the view.
class Rotulos {
public:
    Rotulos(unsigned semilla, int prioridades, double separacion) : azar_(semilla), separacion_(separacion) {
        for (int p = 0; p < prioridades; ++p) {
            const int n = entero(300, 900);
            double s = real(-50, 50);
            for (int i = 0; i < n; ++i, s += separacion_ * real(0.3, 1.7))
                lista.push_back(nuevo(s, static_cast<uint32_t>(p == 0 ? 5 : p == 1 ? 2 : 0)));
        }
    }

    Texto* nuevo(double s, uint32_t prioridad) {
        textos_.push_back(std::make_unique<Texto>());
        Texto* t = textos_.back().get();
        rehaz(t, s, prioridad);
        return t;
    }
    // Gives the text another place and text (keeping its priority).
    void rehaz(Texto* t, double s, uint32_t prioridad) {
        t->setPunto(Punto3D(s, 40 * std::sin(s / 70), 0));
        const int forma = entero(0, 40);
        t->setTexto(forma == 0   ? ""
                    : forma == 1 ? "P.K. 0+" + std::to_string(s) + "\nRecta"
                                 : std::to_string(static_cast<int>(s)));
        t->setAltura(entero(0, 50) == 0 ? 0.0 : real(0.5, 3));
        t->setAngulo(entero(0, 2) == 0 ? 90.0 : entero(0, 1) ? 0.0 : real(-180, 180));
        t->setAlineacion(entero(0, 2));
        t->setAlineacionVertical(entero(0, 2));
        t->setPrioridad(prioridad);
    }
    // Where a text of the list stands along its line.
    double donde(const Texto* t) const { return t->getPuntoReferencia().x; }

    int entero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    double real(double a, double b) { return std::uniform_real_distribution<double>(a, b)(azar_); }

    std::vector<Texto*> lista;

private:
    std::mt19937 azar_;
    double separacion_;
    std::vector<std::unique_ptr<Texto>> textos_;
};

// The pass that decides again only what a change of the list reaches gives
// the bits of the whole pass (and of trying every pair) after runs of
// labels replaced, put in, taken out or moved, texts rebuilt at the same
// address (a new serial number) and texts changed in place, edit after edit
// on the same lists; seen whole and in part, crowded and sparse, with one
// priority and several.
TEST(TextosPantalla, ElPaseConCambiosDaLoMismoQueElPaseEntero) {
    struct Caso {
        const char* nombre;
        int prioridades;
        double separacion, escala;
        bool enParte;
    };
    const Caso casos[] = {
        {"un perfil apretado", 1, 1.0, 1.0, false}, {"un perfil suelto", 1, 6.0, 0.5, true},
        {"un eje apretado", 3, 1.0, 1.0, false},    {"un eje de lejos", 3, 0.5, 3.0, false},
        {"un eje suelto", 3, 5.0, 0.4, true},       {"dos bloques", 2, 2.0, 1.0, true},
    };
    int conCambios = 0, pases = 0;
    for (const Caso& c : casos)
        for (unsigned semilla = 1; semilla <= 6; ++semilla) {
            Rotulos r(semilla * 31 + static_cast<unsigned>(c.prioridades), c.prioridades, c.separacion);
            double maximo = 0.0;
            for (const Texto* t : r.lista)
                maximo = std::max(maximo, r.donde(t));
            const Rectangulo vista = c.enParte ? Rectangulo(maximo * 0.2, -25, maximo * 0.7, 30)
                                               : Rectangulo(-1e6, -1e6, 1e6, 1e6);
            TextosPantalla pase;
            pase.ocultaSolapados(c.escala, vista, r.lista);
            for (int edicion = 0; edicion < 8; ++edicion) {
                std::vector<Texto*>& l = r.lista;
                std::vector<const Figura*> cambiados;
                bool series = false;
                const int operaciones = r.entero(1, 3);
                for (int o = 0; o < operaciones && l.size() > 60; ++o) {
                    const size_t a = static_cast<size_t>(r.entero(0, static_cast<int>(l.size()) - 40));
                    const size_t k = static_cast<size_t>(r.entero(1, 30));
                    const auto en = [&l](size_t i) { return l.begin() + static_cast<std::ptrdiff_t>(i); };
                    switch (r.entero(0, 5)) {
                    case 0: {  // a run drawn again: other texts near the same places
                        std::vector<Texto*> otros;
                        const size_t puestos = k + static_cast<size_t>(r.entero(0, 4)) - std::min<size_t>(k, 2);
                        for (size_t i = 0; i < puestos; ++i)
                            otros.push_back(
                                r.nuevo(r.donde(l[a + std::min(i, k - 1)]) + r.real(-1, 1), l[a]->getPrioridad()));
                        l.erase(en(a), en(a + k));
                        l.insert(en(a), otros.begin(), otros.end());
                        break;
                    }
                    case 1: l.erase(en(a), en(a + k)); break;
                    case 2: {
                        std::vector<Texto*> otros;
                        for (size_t i = 0; i < k; ++i)
                            otros.push_back(r.nuevo(r.donde(l[a]) + r.real(-5, 5), l[a]->getPrioridad()));
                        l.insert(en(a), otros.begin(), otros.end());
                        break;
                    }
                    case 3: {  // the same texts elsewhere in the list
                        std::vector<Texto*> tramo(en(a), en(a + k));
                        l.erase(en(a), en(a + k));
                        const size_t b = static_cast<size_t>(r.entero(0, static_cast<int>(l.size())));
                        l.insert(en(b), tramo.begin(), tramo.end());
                        break;
                    }
                    case 4: {  // a new text where a freed one was
                        Texto* t = l[a];
                        const uint32_t p = t->getPrioridad();
                        const double s = r.donde(t) + r.real(-2, 2);
                        t->~Texto();
                        new (t) Texto();
                        r.rehaz(t, s, p);
                        series = true;
                        break;
                    }
                    default:  // changed in place, as the change notice tells
                        for (size_t i = a; i < a + k; i += 3) {
                            l[i]->setPunto(l[i]->getPuntoReferencia() + Punto3D(r.real(-2, 2), 0, 0));
                            cambiados.push_back(l[i]);
                        }
                        break;
                    }
                }
                const bool hecho = pase.ocultaSolapadosCambiados(c.escala, vista, l, series, cambiados);
                if (!hecho)
                    pase.ocultaSolapados(c.escala, vista, l);
                conCambios += hecho ? 1 : 0;
                ++pases;
                std::vector<uint32_t> bits;
                for (const Texto* t : l)
                    bits.push_back(t->getFlags());
                ASSERT_EQ(pase.getTextos().size(), l.size());
                ASSERT_EQ(pase.getSeries().size(), l.size());
                TextosPantalla entero, todos;
                entero.ocultaSolapados(c.escala, vista, l);
                for (size_t i = 0; i < l.size(); ++i) {
                    ASSERT_EQ(bits[i], l[i]->getFlags())
                        << c.nombre << ", semilla " << semilla << ", edicion " << edicion << ", texto " << i;
                    ASSERT_EQ(pase.getTextos()[i].texto, l[i]);
                    ASSERT_EQ(pase.getSeries()[i], l[i]->getSerie());
                    for (int q = 0; q < 4; ++q) {
                        ASSERT_EQ(pase.getTextos()[i].esquinas[q].x, entero.getTextos()[i].esquinas[q].x);
                        ASSERT_EQ(pase.getTextos()[i].esquinas[q].y, entero.getTextos()[i].esquinas[q].y);
                    }
                }
                todos.ponTextos(c.escala, l);
                todos.ocultaSolapadosRecorriendo(c.escala, vista);
                for (size_t i = 0; i < l.size(); ++i)
                    ASSERT_EQ(bits[i], l[i]->getFlags()) << c.nombre << ", semilla " << semilla << ", todos los pares";
                // The next edit starts from the incremental pass's own record.
                for (size_t i = 0; i < l.size(); ++i)
                    ASSERT_EQ(bits[i], l[i]->getFlags());
            }
        }
    // Small edits are decided by the incremental pass, not by falling back.
    EXPECT_GT(conCambios, pases * 3 / 4);
}

// A change reaches a text through others: a text put in first hides b,
// which then no longer hides c, which then hides i in i's own round (not
// over a hidden text any more); the text put in overlaps neither c nor i.
TEST(TextosPantalla, ElPaseConCambiosSigueLaCadenaDeRondas) {
    const auto texto = [](double x, uint32_t prioridad) {
        auto t = std::make_unique<Texto>(Punto3D(x, 0, 0), "xxxx", 1.0, 0);
        t->setPrioridad(prioridad);
        return t;
    };
    const auto a = texto(-9, 0), b = texto(-6, 0), i = texto(0, 2), c = texto(-3, 1);
    const Rectangulo vista(-100, -100, 100, 100);
    TextosPantalla pase;
    pase.ocultaSolapados(1.0, vista, {b.get(), i.get(), c.get()});
    EXPECT_TRUE(oculto(*i));  // over c, hidden and of smaller priority
    const std::vector<Texto*> despues = {a.get(), b.get(), i.get(), c.get()};
    ASSERT_TRUE(pase.ocultaSolapadosCambiados(1.0, vista, despues, false, {}));
    EXPECT_TRUE(oculto(*b));
    EXPECT_TRUE(oculto(*c));  // started, then over b
    EXPECT_TRUE(oculto(*i));  // now in its own round, by c
    std::vector<uint32_t> bits;
    for (const Texto* t : despues)
        bits.push_back(t->getFlags());
    TextosPantalla entero;
    entero.ocultaSolapados(1.0, vista, despues);
    for (size_t k = 0; k < despues.size(); ++k)
        EXPECT_EQ(bits[k], despues[k]->getFlags()) << k;
}

// When it cannot tell, the incremental pass changes nothing and says so:
// without a last pass, at another scale or view, after the list was put
// otherwise, with texts in groups, after a change too large, or when the
// texts in view come to have more than one priority.
TEST(TextosPantalla, ElPaseConCambiosSeRetiraCuandoNoPuedeSaber) {
    Rotulos r(7, 1, 2.0);
    const Rectangulo vista(-1e6, -1e6, 1e6, 1e6);
    std::vector<Texto*> otra = r.lista;
    otra.erase(otra.begin() + 10, otra.begin() + 20);
    struct Fila {
        const char* nombre;
        std::function<void(TextosPantalla&)> antes;
        double escala;
        Rectangulo vista;
        std::vector<Texto*> lista;
    };
    Texto grupo;
    Rotulos otros(8, 1, 2.0);
    std::vector<Texto*> conPadre = otra;
    Texto hijo({0, 0, 0}, "hijo", 1, 0);
    hijo.setPadre(&grupo);
    conPadre.insert(conPadre.begin() + 5, &hijo);
    std::vector<Texto*> conPrioridad = otra;
    Texto distinto({100, 0, 0}, "otra", 1, 0);
    distinto.setPrioridad(9);
    conPrioridad.insert(conPrioridad.begin() + 5, &distinto);
    std::vector<Texto*> grande = otra;
    grande.insert(grande.begin(), otros.lista.begin(), otros.lista.end());
    const auto pase = [&](TextosPantalla& p) { p.ocultaSolapados(1.0, vista, r.lista); };
    const Fila filas[] = {
        {"sin pase", [](TextosPantalla&) {}, 1.0, vista, otra},
        {"otra escala", pase, 2.0, vista, otra},
        {"otra vista", pase, 1.0, Rectangulo(-1e6, -1e6, 1e6, 1e5), otra},
        {"lista puesta", [&](TextosPantalla& p) { pase(p), p.ponTextos(1.0, r.lista); }, 1.0, vista, otra},
        {"pase de todos los pares", [&](TextosPantalla& p) { pase(p), p.ocultaSolapadosRecorriendo(1.0, vista); }, 1.0,
         vista, otra},
        {"en un grupo", pase, 1.0, vista, conPadre},
        {"otra prioridad", pase, 1.0, vista, conPrioridad},
        {"demasiados", pase, 1.0, vista, grande},
    };
    for (const Fila& f : filas) {
        TextosPantalla p;
        f.antes(p);
        const ListaTextosPantalla antes = p.getTextos();
        std::vector<uint32_t> bits;
        for (const Texto* t : f.lista)
            bits.push_back(t->getFlags());
        EXPECT_FALSE(p.ocultaSolapadosCambiados(f.escala, f.vista, f.lista, true, {})) << f.nombre;
        ASSERT_EQ(p.getTextos().size(), antes.size()) << f.nombre;
        for (size_t i = 0; i < antes.size(); ++i)
            EXPECT_EQ(p.getTextos()[i].texto, antes[i].texto) << f.nombre;
        for (size_t i = 0; i < f.lista.size(); ++i)
            EXPECT_EQ(f.lista[i]->getFlags(), bits[i]) << f.nombre;
    }
    // The same list again, and the smaller one, are taken.
    TextosPantalla p;
    pase(p);
    EXPECT_TRUE(p.ocultaSolapadosCambiados(1.0, vista, r.lista, true, {}));
    EXPECT_TRUE(p.ocultaSolapadosCambiados(1.0, vista, otra, true, {}));
}

}  // namespace
