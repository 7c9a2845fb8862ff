// The annotation of a long axis is made side by side: its figures are told
// to the figure model's change observer on the calling thread alone.

#include "cad/acotacion/tests/acotacion_prueba.h"

#include "cad/figura.h"

#include <thread>
#include <vector>

namespace {

// What the observer heard. Deliberately not guarded: two calls at once are
// the fault (ThreadSanitizer reports them).
std::vector<std::thread::id> hilos;
size_t sinFigura = 0;

void escucha(cad::Figura* figura) {
    hilos.push_back(std::this_thread::get_id());
    sinFigura += figura == nullptr ? 1 : 0;
}

class AcotacionEnHilos : public pruebas::PruebaAcotacion {
protected:
    AcotacionEnHilos() : anterior_(cad::getObservadorCambios()) { cad::setObservadorCambios(&escucha); }
    ~AcotacionEnHilos() override { cad::setObservadorCambios(anterior_); }

private:
    cad::ObservadorCambios anterior_;
};

// In drawing units and with screen-size texts; on a copy of the axis, which
// has not yet looked at whether its stations are in order.
TEST_F(AcotacionEnHilos, ElObservadorSoloOyeAlHiloQueDibuja) {
    const Eje original = pruebas::ejeSinuoso(5001);
    for (bool pantalla : {false, true}) {
        SCOPED_TRACE(pantalla ? "screen-size texts" : "drawing units");
        if (pantalla)
            enPantalla();
        else
            enUnidades();
        hilos.clear();
        sinFigura = 0;
        Eje eje(original);
        eje.getAcotacion().capasPorTipo = 1;
        ASSERT_TRUE(dibujaAcotacion(eje, eje.getPKInicial(), eje.getPKFinal()));
        size_t figuras = 0;
        for (const char* capa : {"Marcas cortas", "Marcas largas", "Puntos singulares"})
            if (const CapaFiguras* c = getContenedorAcotacion().getCapa(capa))
                figuras += c->getNumFiguras();
        EXPECT_GT(figuras, 5000u);
        for (const std::thread::id& h : hilos)
            ASSERT_EQ(h, std::this_thread::get_id());
        // The figures made side by side are told of after each of the
        // three kinds of mark.
        EXPECT_GE(sinFigura, 1u);
        EXPECT_LE(sinFigura, 3u);
    }
}

}  // namespace
