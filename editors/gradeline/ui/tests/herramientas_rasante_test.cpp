// The grade-line tools on a real editing canvas: the profile of the crest
// (0, 100), (100, 101, Kv 2000, T 30), (200, 99) at a vertical exaggeration
// of 5, message boxes answered through the kit's hook.

#include "editors/gradeline/ui/herramientas_rasante.h"

#include "canvas/gl/fabrica_gl.h"
#include "canvas/tests/soporte_edicion.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "models/rasante.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

Rasante rasanteDe(std::initializer_list<std::array<double, 5>> filas) {
    Rasante r;
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    return r;
}

Rasante cresta() { return rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}}); }

class HerramientasRasante : public pruebas::PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        // 100 stations over 400 pixels around the crest; elevations times 5.
        v.plano(Rectangulo(50, 460, 150, 560));
        canvas().setEscala(1.0, 5.0, 1.0);
    }
    const vrasante_t& vertice(int i) const { return static_cast<const Rasante&>(rasante)[i]; }
    Rasante rasante = cresta();
};

TEST_F(HerramientasRasante, AnalisisDiceLaCotaYLaPendienteBajoElRaton) {
    auto* analisis = new EstadoAnalisisRasante(&rasante);
    maquina().cambiaEstado(analisis);
    EXPECT_EQ(maquina().getMensaje(), "El punto no proyecta en la rasante");
    // The mouse over the canvas.
    mueve(85, 503.97);
    EXPECT_TRUE(analisis->esValido());
    EXPECT_NEAR(analisis->getPK(), 85.0, 0.25);
    EXPECT_TRUE(maquina().getMensaje().StartsWith("P.K.=0+08")) << maquina().getMensaje();
    // At the stations of the textbook parabola.
    analisis->analiza(Punto3D(85, 0, 0));
    EXPECT_EQ(maquina().getMensaje(), "P.K.=0+085 Cota=100.794 Pendiente=0.01000000");
    analisis->analiza(Punto3D(100, 0, 0));
    EXPECT_NE(maquina().getMensaje().Find("Cota=100.775"), wxNOT_FOUND) << maquina().getMensaje();
    // Outside the grade line: zeros. The snapshot does not follow edits.
    analisis->analiza(Punto3D(250, 0, 0));
    EXPECT_EQ(maquina().getMensaje(), "P.K.=0+250 Cota=0.000 Pendiente=0.00000000");
    rasante.borra(2);
    analisis->analiza(Punto3D(150, 0, 0));
    EXPECT_NEAR(analisis->getCota(), 100.0, 1e-9);  // 101 - 0.02 * 50 on the old line
}

TEST_F(HerramientasRasante, PuntoDePasoHaceQueElAcuerdoPaseporElPunto) {
    // From Kv 1000 (T 15) at the crest's vertex.
    rasante[1].kv = 1000.0;
    rasante.calculaTangenteYFlecha();
    ASSERT_NEAR(vertice(1).tangente, 15.0, 1e-9);
    auto* paso = new PuntoPasoRasante(&rasante, nullptr);
    maquina().cambiaEstado(paso);
    EXPECT_EQ(maquina().getMensaje(), "Punto de paso de la rasante");
    paso->procesaCoordenadas(Punto3D(85, 100.79375, 0), true);
    EXPECT_FALSE(paso->fueRehusado());
    EXPECT_NEAR(vertice(1).tangente, 30.0, 1e-9);
    EXPECT_NEAR(vertice(1).kv, 2000.0, 1e-6);
    double z = 0.0;
    ASSERT_TRUE(rasante.getCota(85.0, z));
    EXPECT_NEAR(z, 100.79375, 1e-9);
    EXPECT_TRUE(canvas().huboEvento(12));
    EXPECT_TRUE(mensajes.empty());

    // A click: the point under the mouse divided by the canvas's scale.
    rasante[1].kv = 1000.0;
    rasante.calculaTangenteYFlecha();
    const Punto3D bajoElRaton = canvas().getPuntoMundo(ventana(85, 100.79375 * 5.0), true);
    suelta(85, 100.79375 * 5.0);
    ASSERT_TRUE(rasante.getCota(bajoElRaton.x, z));
    EXPECT_NEAR(z, bajoElRaton.y / 5.0, 1e-6);

    // Outside the stations: the message, nothing changes.
    canvas().eventos.clear();
    const double tangente = vertice(1).tangente;
    paso->procesaCoordenadas(Punto3D(250, 100, 0), true);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "Las coordenadas están fuera del rango de P.K. de la rasante");
    EXPECT_EQ(titulos[0], "Rasante");
    EXPECT_EQ(vertice(1).tangente, tangente);
    EXPECT_FALSE(canvas().huboEvento(12));

    // A point no curve of that vertex can pass through.
    paso->procesaCoordenadas(Punto3D(99, 150, 0), true);
    EXPECT_TRUE(paso->fueRehusado());
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[1], "No se puede calcular el punto de paso para las coordenadas indicadas");
    EXPECT_FALSE(canvas().huboEvento(12));
}

TEST_F(HerramientasRasante, InsertarVerticeSoloEnLasRectas) {
    const struct {
        double pk, cota;
        bool insertado;
        int indice;  // of the new vertex
    } casos[] = {
        {60.0, 100.6, true, 1},     // before the curve of the nearest vertex
        {85.0, 100.8, false, -1},   // inside it
        {130.0, 100.4, false, -1},  // exactly at its end: refused
        {131.0, 100.38, true, 2},   // just after it
        {131.0, 80.0, false, -1},   // the new grades would make the curve overlap it
        {250.0, 100.0, false, -1},  // outside the stations: nothing at all
    };
    for (const auto& k : casos) {
        rasante = cresta();
        mensajes.clear();
        canvas().eventos.clear();
        auto* inserta = new InsertaVerticesRasante(&rasante, nullptr);
        maquina().cambiaEstado(inserta);
        inserta->procesaCoordenadas(Punto3D(k.pk, k.cota, 0), true);
        if (k.insertado) {
            ASSERT_EQ(rasante.getNumElementos(), 4) << k.pk;
            EXPECT_EQ(vertice(k.indice).pk, k.pk);
            EXPECT_EQ(vertice(k.indice).cota, k.cota);
            EXPECT_EQ(vertice(k.indice).kv, 0.0);
            EXPECT_NEAR(vertice(k.indice < 2 ? 2 : 1).tangente, 30.0, 1e-9);
            EXPECT_TRUE(canvas().huboEvento(12));
            EXPECT_TRUE(mensajes.empty());
            continue;
        }
        ASSERT_EQ(rasante.getNumElementos(), 3) << k.pk;
        EXPECT_EQ(vertice(1).tangente, 30.0);
        EXPECT_EQ(vertice(1).kv, 2000.0);
        EXPECT_FALSE(canvas().huboEvento(12));
        if (k.pk > 200.0) {
            EXPECT_TRUE(mensajes.empty());
        } else {
            ASSERT_EQ(mensajes.size(), 1u) << k.pk;
            EXPECT_EQ(mensajes[0], "No se insertar un vértice en las coordenadas indicadas");
            EXPECT_EQ(titulos[0], "Rasante");
        }
    }
    // Through a click, at a station on the first grade.
    rasante = cresta();
    maquina().cambiaEstado(new InsertaVerticesRasante(&rasante, nullptr));
    suelta(60.0, 100.6 * 5.0);
    ASSERT_EQ(rasante.getNumElementos(), 4);
    EXPECT_NEAR(vertice(1).pk, 60.0, 0.25);
    EXPECT_EQ(maquina().getMensaje(), "Añade vertices a la rasante");
}

TEST_F(HerramientasRasante, PolilineaPorClicsOrdenadaPorEstacion) {
    auto* nueva = new EstadoRasante(kAtributoRasanteNueva);
    maquina().cambiaEstado(nueva);
    EXPECT_EQ(maquina().getMensaje(), "Creando rasante");
    for (double pk : {140.0, 60.0, 100.0}) {
        suelta(pk, 500.0);
        mueve(pk + 5.0, 505.0);
    }
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 3);
    EXPECT_EQ(nueva->getPulsaciones(), 3);
    for (int i = 0; i + 1 < 3; ++i)
        EXPECT_LT(nueva->getPuntos().getPunto(i).x, nueva->getPuntos().getPunto(i + 1).x);
    EXPECT_NEAR(nueva->getPuntos().getPunto(0).x, 60.0, 0.25);
    EXPECT_NEAR(nueva->getActual().x, 105.0, 0.25);
    ASSERT_TRUE(canvas().pintaAhora());
    canvas().dibujaSuperpuesto();

    // A relative point goes from the vertex of the highest station.
    nueva->procesaCoordenadas(Punto3D(20, 0, 0), false);
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 4);
    EXPECT_NEAR(nueva->getPuntos().getPunto(3).x, 160.0, 0.25);

    // "Borra último vértice" from the context menu deletes that one.
    wxMenu menu;
    nueva->muestraMenu(&menu, nullptr);
    ASSERT_NE(menu.FindItem(EstadoRasante::ID_BORRA_ULTIMO), nullptr);
    EXPECT_TRUE(menu.IsEnabled(EstadoRasante::ID_BORRA_ULTIMO));
    EXPECT_EQ(menu.GetLabelText(EstadoRasante::ID_BORRA_ULTIMO), "Borra último vértice");
    wxCommandEvent borra(wxEVT_MENU, EstadoRasante::ID_BORRA_ULTIMO);
    nueva->ProcessEvent(borra);
    ASSERT_EQ(nueva->getPuntos().getNumPuntos(), 3);
    EXPECT_NEAR(nueva->getPuntos().getPunto(2).x, 140.0, 0.25);

    // A clone starts with no points.
    std::unique_ptr<Estado> clon(nueva->clona());
    EXPECT_EQ(static_cast<EstadoRasante*>(clon.get())->getPuntos().getNumPuntos(), 0);

    // Ending it: the polyline goes into the drawing with its attribute.
    maquina().terminaEstado();
    auto* figura = dynamic_cast<cad::Polilinea*>(v.contenedor.buscaFiguraPorAtributo(kAtributoRasanteNueva));
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->getNumPuntos(), 3);
    EXPECT_EQ(figura->getFlags() & 0xC0000000u, 0xC0000000u);
    EXPECT_TRUE(canvas().huboEvento(1));
}

TEST_F(HerramientasRasante, UnSoloPuntoNoCreaNada) {
    auto* nueva = new EstadoRasante(kAtributoRasanteNueva);
    maquina().cambiaEstado(nueva);
    suelta(100.0, 500.0);
    wxMenu menu;
    maquina().terminaEstado();
    EXPECT_EQ(v.contenedor.buscaFiguraPorAtributo(kAtributoRasanteNueva), nullptr);
    EXPECT_FALSE(canvas().huboEvento(1));
}

}  // namespace

namespace {

TEST(PerfilEnElLienzo, SeVeLaRasanteConSuRellenoMarcasYLaBandaDeLaPolilinea) {
    pruebas::VentanaCanvas v(800, 300, [](wxWindow* padre) {
        auto* c = new EdicionCanvasGL(padre, CanvasGL::getContextoGL(padre));
        c->setVarianteRasante(true);
        return c;
    });
    const Rasante r = rasanteDe(
        {{0, 100, 0, 0, 0}, {100, 104, 2000, 35, 0.3}, {220, 99, 3000, 45, 0.2}, {300, 101, 0, 0, 0}});
    DibujoRasante dibujo(1.0, 5.0, true);
    v.contenedor.borraTodo();
    v.contenedor.inicializa();
    dibujo.dibujaMarcas(r, v.contenedor);
    dibujo.dibujaRasante(r, v.contenedor, true);
    v.contenedor.borraCapa("0");
    convierteContenedorAGL(&v.contenedor);
    v.contenedor.setCapaActual("Rasante");
    v.canvas->setEscala(1.0, 5.0, 1.0);
    v.plano(Rectangulo(-170, -64, 170, 64), Punto3D(150, 505, 0));

    auto* nueva = new EstadoRasante(kAtributoRasanteNueva);
    v.canvas->getEstado().cambiaEstado(nueva);
    nueva->procesaCoordenadas(Punto3D(40, 505, 0), true);
    nueva->procesaCoordenadas(Punto3D(200, 498, 0), true);
    ASSERT_TRUE(v.canvas->pintaAhora());
    // The cursor over the profile, between the two clicked points.
    const int ancho = v.canvas->GetClientSize().x, alto = v.canvas->GetClientSize().y;
    v.canvas->getEstado().mueveRaton(ancho / 2, alto / 4);
    v.canvas->dibujaSuperpuesto();
    const wxImage imagen = v.captura();
    // The fill (64, 0, 128 at alpha 180 over black) under the line.
    EXPECT_GT(pruebas::VentanaCanvas::cuenta(imagen,
                                             [](pruebas::Rgb c) {
                                                 return c.b > 60 && c.r > 20 && c.r < c.b && c.g < 30;
                                             }),
              2000);
    v.canvas->Refresh(false);
    pruebas::procesaEventos(100);
    v.canvas->dibujaSuperpuesto();
    pruebas::procesaEventos(50);
    pruebas::capturaSiSePide(v.marco, "perfil_rasante");
    if (const char* carpeta = std::getenv("QUORVEL_CAPTURAS"))
        imagen.Mirror(false).SaveFile(std::string(carpeta) + "/perfil_rasante_gl.png", wxBITMAP_TYPE_PNG);
}

}  // namespace
