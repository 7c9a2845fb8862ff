// The change observer of the figure model is never called on two threads at
// once: figures made side by side are told of once, after the work, on the
// thread that started it.

#include "cad/segmento.h"
#include "cad/tests/escucha_cambios.h"
#include "cad/texto.h"
#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using pruebas::EscuchaCambios;

TEST(ObservadorEnHilos, FueraDelTrabajoEnParaleloCadaCambioNombraSuFigura) {
    EscuchaCambios escucha;
    cad::Segmento s;
    s.setIndiceColor(3);
    ASSERT_EQ(EscuchaCambios::oidos().size(), 1u);
    EXPECT_EQ(EscuchaCambios::oidos()[0].figura, &s);
    EXPECT_EQ(EscuchaCambios::oidos()[0].hilo, std::this_thread::get_id());
}

// Texts and segments made and coloured inside the work, on many threads or
// on the calling thread alone: one call, naming no figure, on the calling
// thread, once every figure is made.
TEST(ObservadorEnHilos, FigurasHechasEnParaleloSeAvisanUnaVezAlTerminar) {
    EscuchaCambios escucha;
    for (size_t n : {size_t{20000}, size_t{10}}) {
        SCOPED_TRACE(n);
        EscuchaCambios::olvida();
        std::vector<std::unique_ptr<cad::Figura>> figuras(n);
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i) {
                if (i % 2 == 0) {
                    auto t = std::make_unique<cad::Texto>(Punto3D(i, 0, 0), "0+000", 1.5, 0);
                    t->setAltura(2.0);
                    figuras[i] = std::move(t);
                } else {
                    auto s = std::make_unique<cad::Segmento>(Punto3D(i, 0, 0), Punto3D(i, 1, 0));
                    s->setIndiceColor(3);
                    figuras[i] = std::move(s);
                }
                ++EscuchaCambios::hechas();
            }
        });
        const std::vector<pruebas::Oido>& oidos = EscuchaCambios::oidos();
        ASSERT_EQ(oidos.size(), 1u);
        EXPECT_EQ(oidos[0].figura, nullptr);
        EXPECT_EQ(oidos[0].hilo, std::this_thread::get_id());
        EXPECT_EQ(oidos[0].hechasEntonces, n);
    }
}

}  // namespace
