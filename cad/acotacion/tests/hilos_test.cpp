// The annotation of a long axis is made side by side: its figures are told
// to the figure model's change observer on the calling thread alone.

#include "cad/acotacion/tests/acotacion_prueba.h"

#include "cad/tests/escucha_cambios.h"

#include <thread>

namespace {

using pruebas::EscuchaCambios;

class AcotacionEnHilos : public pruebas::PruebaAcotacion {};

// In drawing units and with screen-size texts; on a copy of the axis, which
// has not yet looked at whether its stations are in order.
TEST_F(AcotacionEnHilos, ElObservadorSoloOyeAlHiloQueDibuja) {
    const Eje original = pruebas::ejeSinuoso(5001);
    EscuchaCambios escucha;
    for (bool pantalla : {false, true}) {
        SCOPED_TRACE(pantalla ? "screen-size texts" : "drawing units");
        if (pantalla)
            enPantalla();
        else
            enUnidades();
        EscuchaCambios::olvida();
        Eje eje(original);
        eje.getAcotacion().capasPorTipo = 1;
        ASSERT_TRUE(dibujaAcotacion(eje, eje.getPKInicial(), eje.getPKFinal()));
        size_t figuras = 0;
        for (const char* capa : {"Marcas cortas", "Marcas largas", "Puntos singulares"})
            if (const CapaFiguras* c = getContenedorAcotacion().getCapa(capa))
                figuras += c->getNumFiguras();
        EXPECT_GT(figuras, 5000u);
        size_t sinFigura = 0;
        for (const pruebas::Oido& o : EscuchaCambios::oidos()) {
            ASSERT_EQ(o.hilo, std::this_thread::get_id());
            sinFigura += o.figura == nullptr ? 1 : 0;
        }
        // The figures made side by side are told of after each of the
        // three kinds of mark.
        EXPECT_GE(sinFigura, 1u);
        EXPECT_LE(sinFigura, 3u);
    }
}

}  // namespace
