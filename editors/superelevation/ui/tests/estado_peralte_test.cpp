// The cant creation tool on a real editing canvas: clicks, typed points,
// the rubber band and the polyline it leaves when it ends.

#include "editors/superelevation/ui/estado_peralte.h"

#include "canvas/banda_estaciones.h"
#include "canvas/tests/soporte_edicion.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"
#include "models/peralte.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class HerramientaPeralte : public pruebas::PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        // Stations 50 to 250 over the 400 pixels.
        v.plano(Rectangulo(50, -100, 250, 100), Punto3D(150, 0, 0));
    }
    std::vector<double> estaciones(const EstadoPeralte& e) const {
        std::vector<double> r;
        for (int i = 0; i < e.getPuntos().getNumPuntos(); ++i)
            r.push_back(e.getPuntos().getPunto(i).x);
        return r;
    }
};

TEST_F(HerramientaPeralte, LosClicsQuedanEnOrdenDeEstacionYAlTerminarSonElLadoIzquierdo) {
    auto* nueva = new EstadoPeralte(DiagramaPeralte::TAG_IZQUIERDO);
    maquina().cambiaEstado(nueva);
    EXPECT_EQ(maquina().getMensaje(), "Creando peralte");
    EXPECT_EQ(nueva->getNombre(), "Creando peraltes");
    // Nothing follows the mouse before the first point.
    mueve(120, 5);
    EXPECT_EQ(nueva->getActual().x, 0.0);
    for (double pk : {200.0, 100.0, 150.0}) {
        suelta(pk, 20.0);
        mueve(pk + 10.0, 30.0);
    }
    const std::vector<double> orden = estaciones(*nueva);
    ASSERT_EQ(orden.size(), 3u);
    EXPECT_NEAR(orden[0], 100.0, 0.5);
    EXPECT_NEAR(orden[1], 150.0, 0.5);
    EXPECT_NEAR(orden[2], 200.0, 0.5);
    EXPECT_NEAR(nueva->getActual().x, 160.0, 0.5);
    EXPECT_NEAR(nueva->getAnterior().x, 150.0, 0.5);
    EXPECT_GT(nueva->getPulsaciones(), 0);
    // The band at the cursor links its two station neighbours.
    const auto banda = puntosBandaEstaciones(nueva->getPuntos(), nueva->getActual());
    ASSERT_EQ(banda.size(), 3u);
    EXPECT_NEAR(banda[0].x, 150.0, 0.5);
    EXPECT_NEAR(banda[2].x, 200.0, 0.5);
    ASSERT_TRUE(canvas().pintaAhora());
    canvas().dibujaSuperpuesto();

    // A typed relative point goes from the vertex of the greatest station,
    // not from the last one clicked.
    nueva->procesaCoordenadas(Punto3D(10, 1, 0), false);
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 4);
    EXPECT_NEAR(nueva->getPuntos().getPunto(3).x, 210.0, 0.5);
    EXPECT_NEAR(nueva->getPuntos().getPunto(3).y, 21.0, 0.5);

    std::unique_ptr<Estado> clon(nueva->clona());
    EXPECT_EQ(static_cast<EstadoPeralte*>(clon.get())->getPuntos().getNumPuntos(), 0);
    EXPECT_EQ(static_cast<EstadoPeralte*>(clon.get())->getLado(), DiagramaPeralte::TAG_IZQUIERDO);

    maquina().terminaEstado();
    auto* figura = dynamic_cast<cad::Polilinea*>(v.contenedor.buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->getNumPuntos(), 4);
    EXPECT_EQ(figura->getFlags() & 0xC0000000u, 0xC0000000u);
    EXPECT_TRUE(canvas().huboEvento(1));
    EXPECT_EQ(canvas().valorDe(1), 0);

    // What the document then does with it: the left side of the table.
    ejes::Peralte t;
    t.setPeralte(100.0, 0.0, -2.0);
    DiagramaPeralte::leeIzquierdo(*figura, 10.0, &t);
    EXPECT_EQ(t.getNumEntradas(), 4);
    double pk, izquierdo, derecho;
    t.getFila(0, pk, izquierdo, derecho);
    EXPECT_EQ(derecho, -2.0);
    EXPECT_NEAR(izquierdo, 2.0, 0.05);
}

TEST_F(HerramientaPeralte, UnSoloPuntoNoCreaNiAvisaNada) {
    auto* nueva = new EstadoPeralte(DiagramaPeralte::TAG_DERECHO);
    maquina().cambiaEstado(nueva);
    suelta(100.0, 20.0);
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 1);
    maquina().terminaEstado();
    EXPECT_EQ(v.contenedor.buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO), nullptr);
    EXPECT_FALSE(canvas().huboEvento(1));
}

}  // namespace
