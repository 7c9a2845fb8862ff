// The run cache hears of figures made side by side (the annotation of a long
// axis) once, after the work, on the thread that started it; no canvas or GL
// context is needed for that.

#include "canvas/gl/lotes_gl.h"

#include "cad/segmento.h"
#include "canvas/gl/texto_gl.h"
#include "cad/tests/escucha_cambios.h"
#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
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

}  // namespace
