// The run cache hears of figures made side by side (the annotation of a long
// axis) once, after the work, on the thread that started it; no canvas or GL
// context is needed for that. A drawing's figures turned into their GL
// counterparts side by side keep their order, data and parents.

#include "canvas/gl/lotes_gl.h"

#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "canvas/gl/fabrica_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/tests/escucha_cambios.h"
#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using pruebas::EscuchaCambios;

// The recorder is installed before the cache, which passes every change on
// to it.
TEST(LotesEnHilos, LaCacheOyeUnaVezAlTerminarEnElHiloQueLlama) {
    EscuchaCambios escucha;
    CacheLotes cache;
    const uint64_t antes = CacheLotes::getCambios();
    const size_t n = 20000;
    std::vector<std::unique_ptr<cad::Segmento>> figuras(n);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            figuras[i] = std::make_unique<cad::Segmento>(Punto3D(i, 0, 0), Punto3D(i, 1, 0));
            figuras[i]->setIndiceColor(3);
            ++EscuchaCambios::hechas();
        }
    });
    const std::vector<pruebas::Oido>& oidos = EscuchaCambios::oidos();
    EXPECT_EQ(CacheLotes::getCambios(), antes + 1);
    ASSERT_EQ(oidos.size(), 1u);
    EXPECT_EQ(oidos[0].hilo, std::this_thread::get_id());
    EXPECT_EQ(oidos[0].figura, nullptr);
    EXPECT_EQ(oidos[0].hechasEntonces, n);

    // A change outside the work still names its figure, once.
    figuras[7]->setIndiceColor(4);
    EXPECT_EQ(CacheLotes::getCambios(), antes + 2);
    ASSERT_EQ(oidos.size(), 2u);
    EXPECT_EQ(oidos[1].figura, figuras[7].get());
}

// The count of live GL figures (the fonts go with the last) stays right
// when labels are made and deleted on many threads at once.
TEST(LotesEnHilos, LasFigurasGLHechasEnHilosSeCuentanTodas) {
    // The font named straight, not searched with fontconfig, whose caches
    // live as long as the process (the leak checker would count them).
    setenv("QUORVEL_FUENTE", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    const TextoGL ancla;  // the fonts stay loaded throughout
    const int antes = FiguraGL::getNumVivas();
    const size_t n = 200000;
    std::vector<std::unique_ptr<TextoGL>> textos(n);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            textos[i] = std::make_unique<TextoGL>(Punto3D(i, 0, 0), "100.000", 1.0, 0);
    });
    EXPECT_EQ(FiguraGL::getNumVivas(), antes + static_cast<int>(n));
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            textos[i].reset();
    });
    EXPECT_EQ(FiguraGL::getNumVivas(), antes);
}

// Two layers of 40,000 figures of four kinds in turn (segments, polylines,
// texts, circles), some with a parent earlier in their layer: each figure's
// counterpart stands where the figure stood, of the GL kind, with the same
// points, text and colour, and a parent is the counterpart of the parent.
TEST(LotesEnHilos, LasFigurasConvertidasEnHilosGuardanOrdenDatosYPadres) {
    setenv("QUORVEL_FUENTE", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0);
    const TextoGL ancla;  // the fonts stay loaded throughout
    ContenedorFiguras c;
    const char* capas[2] = {"Eje", "Marcas"};
    const int n = 40000;
    for (const char* nombre : capas) {
        c.insertaCapa(nombre, 7, true);
        std::vector<cad::Figura*> hechas;
        for (int i = 0; i < n; ++i) {
            const double x = i * 0.5;
            cad::Figura* f = nullptr;
            switch (i % 4) {
            case 0: f = new cad::Segmento(Punto3D(x, 0, 0), Punto3D(x, 1, 0)); break;
            case 1: {
                auto* p = new cad::Polilinea;
                p->anadeVertices({Punto3D(x, 0, 0), Punto3D(x + 0.2, 0.1 * (i % 7), 0), Punto3D(x + 0.4, 1, 0)});
                f = p;
                break;
            }
            case 2: f = new cad::Texto(Punto3D(x, 2, 0), std::to_string(i), 1.0, 0); break;
            default: f = new cad::Circulo(Punto3D(x, 3, 0), 0.1 + 0.001 * (i % 100)); break;
            }
            f->setColor(ColorRGBA(static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256 % 256), 7));
            if (i % 10 == 9)
                f->setPadre(hechas[static_cast<size_t>(i - 5)]);
            c.insertaFigura(f, nombre);
            hechas.push_back(f);
        }
    }
    // What each figure was, read before the models go.
    struct Dato {
        int32_t tipo;
        std::vector<Punto3D> puntos;
        std::string texto;
        ColorRGBA color;
        int padre;  // index in the layer, -1 for none
    };
    std::vector<std::vector<Dato>> antes(2);
    for (int k = 0; k < 2; ++k) {
        const std::vector<cad::Figura*>& fs = c.getCapa(capas[k])->getFiguras();
        for (cad::Figura* f : fs) {
            Dato d{f->getTipo(), {}, {}, f->getColor(), -1};
            if (auto* p = dynamic_cast<cad::Puntos*>(f))
                for (int j = 0; j < p->getNumPuntos(); ++j)
                    d.puntos.push_back(p->getPunto(j));
            if (auto* s = dynamic_cast<cad::Segmento*>(f)) {
                Punto3D a, b;
                s->getPuntos(a, b);
                d.puntos = {a, b};
            }
            if (auto* t = dynamic_cast<cad::Texto*>(f))
                d.texto = t->getTexto();
            if (auto* ci = dynamic_cast<cad::Circulo*>(f))
                d.puntos = {ci->getCentro(), Punto3D(ci->getRadio(), 0, 0)};
            if (f->getPadre() != nullptr)
                d.padre = static_cast<int>(std::find(fs.begin(), fs.end(), f->getPadre()) - fs.begin());
            antes[static_cast<size_t>(k)].push_back(d);
        }
    }

    convierteContenedorAGL(&c);

    for (int k = 0; k < 2; ++k) {
        const std::vector<cad::Figura*>& fs = c.getCapa(capas[k])->getFiguras();
        const std::vector<Dato>& datos = antes[static_cast<size_t>(k)];
        ASSERT_EQ(fs.size(), datos.size());
        int malas = 0;
        for (size_t i = 0; i < fs.size(); ++i) {
            cad::Figura* f = fs[i];
            const Dato& d = datos[i];
            bool bien = f->getTipo() == d.tipo && f->getColor() == d.color;
            switch (i % 4) {
            case 0: {
                Punto3D a, b;
                bien = bien && typeid(*f) == typeid(SegmentoGL);
                static_cast<cad::Segmento*>(f)->getPuntos(a, b);
                bien = bien && a == d.puntos[0] && b == d.puntos[1];
                break;
            }
            case 1: {
                bien = bien && typeid(*f) == typeid(PolilineaGL);
                auto* p = static_cast<cad::Polilinea*>(f);
                bien = bien && p->getNumPuntos() == static_cast<int>(d.puntos.size());
                for (int j = 0; bien && j < p->getNumPuntos(); ++j)
                    bien = p->getPunto(j) == d.puntos[static_cast<size_t>(j)];
                break;
            }
            case 2:
                bien = bien && typeid(*f) == typeid(TextoGL) && static_cast<cad::Texto*>(f)->getTexto() == d.texto;
                break;
            default: {
                auto* ci = static_cast<cad::Circulo*>(f);
                bien = bien && typeid(*f) == typeid(CirculoGL) && ci->getCentro() == d.puntos[0] &&
                       ci->getRadio() == d.puntos[1].x;
                break;
            }
            }
            const cad::Figura* padre = d.padre < 0 ? nullptr : fs[static_cast<size_t>(d.padre)];
            bien = bien && f->getPadre() == padre;
            malas += bien ? 0 : 1;
        }
        EXPECT_EQ(malas, 0) << capas[k];
    }
}

}  // namespace
