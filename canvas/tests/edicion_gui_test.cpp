// The editing canvas and its tools on a shown canvas holding known figures:
// picks go through real GL selection passes, the tools get the clicks,
// motions, keys and typed points that the canvas hands them, and every edit
// is checked against the geometry the tool must give and against one undo
// of the container's history.
//
// Plan view (-10, -10)-(10, 10) over 400 x 400 pixels: 20 pixels a unit.

#include "canvas/tests/soporte_edicion.h"

#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_dibujo.h"
#include "canvas/estados_seleccion.h"
#include "canvas/estados_vertices.h"
#include "canvas/eventos_canvas.h"
#include "appkit/interaccion.h"
#include "cad/capa.h"
#include "cad/comandos.h"
#include "cad/manejadores.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

using pruebas::VentanaCanvas;

std::vector<Punto3D> vertices(const cad::Polilinea& p) {
    std::vector<Punto3D> r;
    for (int i = 0; i < p.getNumPuntos(); ++i)
        r.push_back(p.getPunto(i));
    return r;
}

using Edicion = pruebas::PruebaEdicion;
using pruebas::esperaCerca;

// --- Picking and the selection tool ---

TEST_F(Edicion, UnClicSeleccionaLaPolilineaYOtroSobreElVerticePasaALaEdicion) {
    PolilineaGL* p = polilinea({Punto3D(-5, 0), Punto3D(0, 0), Punto3D(5, 3)});
    maquina().cambiaEstado(new EstadoSeleccion);
    suelta(-2.5, 0);  // on the first segment
    EXPECT_NE(p->getFlags() & cad::FIGURA_SELECCIONADA, 0u);
    EXPECT_EQ(maquina().getNumApilados(), 0);

    // A click on a vertex of the selected polyline hands over to grip editing,
    // telling the editor first with the hit count.
    suelta(0, 0);
    ASSERT_EQ(maquina().getNumApilados(), 1);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("CHNG"));
    EXPECT_GT(canvas().valorDe(9), 0);
    EXPECT_TRUE(canvas().huboEvento(11));
    auto* grip = static_cast<EstadoModifica*>(maquina().getEstadoActivo());
    EXPECT_EQ(grip->getAgarre().figura, p);
    EXPECT_EQ(grip->getAgarre().vertice, 1);
}

TEST_F(Edicion, VentanasDesdeLaIzquierdaYDesdeLaDerechaSeleccionanLoMismo) {
    PolilineaGL* dentro1 = polilinea({Punto3D(-4, -4), Punto3D(-2, -3)});
    PolilineaGL* dentro2 = polilinea({Punto3D(1, 1), Punto3D(3, 2), Punto3D(4, -1)});
    polilinea({Punto3D(7, 7), Punto3D(9, 8)});  // outside
    const std::set<cad::Figura*> esperado{dentro1, dentro2};
    for (bool haciaIzquierda : {false, true}) {
        SCOPED_TRACE(haciaIzquierda ? "hacia la izquierda" : "hacia la derecha");
        canvas().deseleccionaTodo();
        maquina().cambiaEstado(new EstadoSeleccion);
        const double x0 = haciaIzquierda ? 5 : -5, x1 = haciaIzquierda ? -5 : 5;
        suelta(x0, -5);  // empty space: a window starts
        mueve(x1, 5);
        // The window's style tells the direction.
        auto* sel = static_cast<EstadoSeleccion*>(maquina().getEstadoActivo());
        ColorRGBA color;
        int factor = 0;
        uint16_t patron = 0;
        bool relleno = false;
        sel->estiloVentana(ventana(x0, 0).x, ventana(x1, 0).x, color, factor, patron, relleno);
        EXPECT_EQ(factor, haciaIzquierda ? 2 : 1);
        EXPECT_EQ(patron, haciaIzquierda ? 0xAAAA : 0xFFFF);
        suelta(x1, 5);
        const auto s = seleccionadas();
        EXPECT_EQ(std::set<cad::Figura*>(s.begin(), s.end()), esperado);
        EXPECT_TRUE(canvas().huboEvento(9));
    }
}

TEST_F(Edicion, UnaVentanaVaciaNoDejaPasoDeDeshacer) {
    PolilineaGL* p = polilinea({Punto3D(-5, 0), Punto3D(5, 0)});
    // An earlier edit that an empty step would undo by mistake.
    cad::Figura* copia = p->clona();
    p->getModifica()->mueveVertice(0, Punto3D(-6, 1), true);
    historial().insertaComando(new cad::ComandoIntercambia(p, copia));
    const int pasos = historial().getNumDeshacer();
    maquina().cambiaEstado(new EstadoSeleccion);
    suelta(5, 5);
    suelta(8, 8);
    EXPECT_TRUE(seleccionadas().empty());
    EXPECT_EQ(historial().getNumDeshacer(), pasos);
    EXPECT_FALSE(historial().hayGrupoAbierto());
    EXPECT_FALSE(canvas().huboEvento(9));
}

TEST_F(Edicion, SuprDespuesDeSeleccionarBorraEnUnPasoQueSeDeshace) {
    PolilineaGL* a = polilinea({Punto3D(-4, -4), Punto3D(-2, -3)});
    PolilineaGL* b = polilinea({Punto3D(1, 1), Punto3D(3, 2)});
    PolilineaGL* c = polilinea({Punto3D(7, 7), Punto3D(9, 8)});
    maquina().cambiaEstado(new EstadoSeleccion);
    suelta(-5, -5);
    suelta(5, 5);
    ASSERT_EQ(seleccionadas().size(), 2u);
    maquina().terminaEstado();  // back to the idle tool
    const int pasos = historial().getNumDeshacer();
    maquina().procesaTecla(WXK_DELETE, 0);
    EXPECT_EQ(capa().getNumFiguras(), 1);
    EXPECT_EQ(capa().getFigura(0), c);
    EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
    historial().deshace();
    ASSERT_EQ(capa().getNumFiguras(), 3);
    EXPECT_EQ(capa().getFigura(0), a);
    EXPECT_EQ(capa().getFigura(1), b);
}

TEST_F(Edicion, BufferDe64PalabrasSobreMilFigurasEncuentraLoMismoQueUnoGrande) {
    // 1000 short segments as two-vertex polylines, 40 x 25 over the window.
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 25; ++j) {
            const double x = -9.5 + i * 0.475, y = -9 + j * 0.7;
            polilinea({Punto3D(x, y), Punto3D(x + 0.2, y + 0.1)});
        }
    auto seleccionaTodo = [&] {
        canvas().deseleccionaTodo();
        maquina().cambiaEstado(new EstadoSeleccion);
        suelta(-9.9, -9.9);
        suelta(9.9, 9.9);
        const auto s = seleccionadas();
        return std::set<cad::Figura*>(s.begin(), s.end());
    };
    const std::set<cad::Figura*> grande = seleccionaTodo();
    EXPECT_EQ(grande.size(), 1000u);
    canvas().getBufferSeleccion().setCapacidad(64);
    // The pass over the whole window overflows a buffer this small.
    EXPECT_EQ(canvas().seleccionaArea(200, 200, 396, 396), -1);
    const std::set<cad::Figura*> pequeno = seleccionaTodo();
    EXPECT_EQ(pequeno, grande);
}

TEST_F(Edicion, LaHerramientaDeInformacionDiceCuantosRegistrosHayBajoElCursor) {
    polilinea({Punto3D(-5, 0), Punto3D(5, 0)});
    maquina().cambiaEstado(new EstadoInformacion);
    suelta(8, 8);
    EXPECT_FALSE(canvas().huboEvento(10));
    suelta(-5, 0);  // the vertex and the segment
    ASSERT_TRUE(canvas().huboEvento(10));
    const int n = canvas().valorDe(10);
    EXPECT_GE(n, 2);
    // The editor reads the figures from the canvas's buffer.
    const RegistroSeleccion r = canvas().getBufferSeleccion().getFiguraConVertice(n);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(r.vertice, 0);
}

// --- Grip editing ---

class Agarre : public Edicion {
protected:
    void SetUp() override {
        Edicion::SetUp();
        p = polilinea({Punto3D(-5, 0), Punto3D(0, 0), Punto3D(5, 3)}, true);
        antes = vertices(*p);
        pasos = historial().getNumDeshacer();
        maquina().cambiaEstado(new EstadoSeleccion);
        suelta(0, 0);  // takes the middle vertex
        ASSERT_EQ(maquina().getEstadoActivo()->getId(), idEstado("CHNG"));
    }
    PolilineaGL* p = nullptr;
    std::vector<Punto3D> antes;
    int pasos = 0;
};

TEST_F(Agarre, ArrastrarYDeshacerDevuelveElVertice) {
    mueve(1, 2);
    mueve(2, 4);
    suelta(2, 4);
    esperaCerca(p->getPunto(1), Punto3D(2, 4));
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("SELE"));
    EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
    historial().deshace();
    EXPECT_EQ(vertices(*p), antes);
}

TEST_F(Agarre, EscapeDuranteElArrastreLaDevuelveEnSuSitio) {
    mueve(2, 4);
    maquina().procesaTecla(WXK_ESCAPE, 0);
    EXPECT_EQ(vertices(*p), antes);
    // The same figure, at the same place of its layer, no new object.
    ASSERT_EQ(capa().getNumFiguras(), 1);
    EXPECT_EQ(capa().getFigura(0), p);
    EXPECT_EQ(v.contenedor.getExpropiadas().getNumFiguras(), 0);
    EXPECT_EQ(historial().getNumDeshacer(), pasos);
}

TEST_F(Agarre, PuntoTecleadoYBorraVerticeSeDeshacen) {
    maquina().procesaCoordenadas(3, -2, 0, true);
    esperaCerca(p->getPunto(1), Punto3D(3, -2), 1e-12);
    EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
    historial().deshace();
    EXPECT_EQ(vertices(*p), antes);

    // Take the grip again and delete the vertex from the context menu.
    suelta(0, 0);
    auto* grip = static_cast<EstadoModifica*>(maquina().getEstadoActivo());
    ASSERT_TRUE(grip->getAgarre().valido);
    wxMenu menu;
    grip->muestraMenu(&menu, &canvas());
    canvas().PopEventHandler();
    ASSERT_NE(menu.FindItem(EstadoModifica::ID_BORRA_VERTICE), nullptr);
    wxCommandEvent orden(wxEVT_MENU, EstadoModifica::ID_BORRA_VERTICE);
    grip->ProcessEvent(orden);
    EXPECT_EQ(p->getNumPuntos(), 2);
    EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
    historial().deshace();
    EXPECT_EQ(vertices(*p), antes);
}

// --- Vertex tools ---

TEST_F(Edicion, HerramientasDeVerticesCambianLaGeometriaYUnDeshacerLaRestaura) {
    struct Caso {
        const char* nombre;
        std::function<Estado*()> crea;
        std::vector<Punto3D> clics;  // after the pick of the polyline
        std::vector<Punto3D> esperado;
    };
    const std::vector<Punto3D> base = {Punto3D(-8, 0), Punto3D(-4, 0), Punto3D(0, 0), Punto3D(4, 0), Punto3D(9, 0)};
    const std::vector<Caso> casos = {
        {"inserta",
         [] { return new EstadoInsertaVertices; },
         {Punto3D(-2, 1)},
         {base[0], base[1], Punto3D(-2, 1), base[2], base[3], base[4]}},
        {"elimina uno",
         [] { return new EstadoEliminaVertices; },
         {Punto3D(0, 0)},
         {base[0], base[1], base[3], base[4]}},
        {"elimina rango",
         [] { return new EstadoEliminaRangoVertices; },
         {Punto3D(-8, 0), Punto3D(0, 0)},
         {base[0], base[2], base[3], base[4]}},
        {"intercambia",
         [] { return new EstadoIntercambiaVertices; },
         {Punto3D(-8, 0), Punto3D(4, 0)},
         {base[3], base[1], base[2], base[0], base[4]}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        v.contenedor.borraTodo();
        v.contenedor.inicializa();
        PolilineaGL* p = polilinea({base[0], base[1], base[2], base[3], base[4]});
        const int pasos = historial().getNumDeshacer();
        maquina().cambiaEstado(c.crea());
        suelta(-6, 0);  // the pick of the target, on its first segment
        EXPECT_NE(p->getFlags() & cad::FIGURA_SELECCIONADA, 0u);
        for (const Punto3D& q : c.clics)
            suelta(q.x, q.y);
        const auto r = vertices(*p);
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i)
            esperaCerca(r[i], c.esperado[i]);
        EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
        historial().deshace();
        EXPECT_EQ(vertices(*p), base);
        maquina().terminaEstado();
    }
}

TEST_F(Edicion, EliminarVerticesEnVentanaEsUnPaso) {
    PolilineaGL* p = polilinea({Punto3D(-8, 0), Punto3D(-4, 0), Punto3D(0, 0), Punto3D(4, 0), Punto3D(8, 0)}, true);
    const auto antes = vertices(*p);
    const int pasos = historial().getNumDeshacer();
    maquina().cambiaEstado(new EstadoEliminaVentanaVertices);
    suelta(-5, -2);
    suelta(1, 2);  // holds (-4, 0) and (0, 0)
    const auto r = vertices(*p);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], Punto3D(4, 0));
    EXPECT_EQ(historial().getNumDeshacer(), pasos + 1);
    historial().deshace();
    EXPECT_EQ(vertices(*p), antes);
}

TEST_F(Edicion, UnCirculoPreseleccionadoNoEsObjetivoDeInsertarVertices) {
    auto* circulo = new CirculoGL(cad::Circulo(Punto3D(0, 0), 3.0));
    circulo->marca(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
    circulo->marca(cad::FIGURA_SELECCIONADA);
    v.contenedor.insertaFigura(circulo);
    auto* herramienta = new EstadoInsertaVertices;
    maquina().cambiaEstado(herramienta);
    EXPECT_EQ(herramienta->getObjetivo(), nullptr);
    EXPECT_EQ(herramienta->getPaso(), 0);
    EXPECT_EQ(circulo->getFlags() & cad::FIGURA_SELECCIONADA, 0u);
    suelta(3, 0);  // a click on the circle picks nothing
    maquina().procesaCoordenadas(1, 1, 0, true);
    EXPECT_EQ(herramienta->getObjetivo(), nullptr);
    EXPECT_EQ(circulo->getRadio(), 3.0);

    // A locked (not editable) polyline is no target either.
    v.contenedor.borraTodo();
    v.contenedor.inicializa();
    cad::Polilinea pl;
    pl.anadeVertice(Punto3D(-5, 0));
    pl.anadeVertice(Punto3D(5, 0));
    auto* bloqueada = new PolilineaGL(pl);
    bloqueada->marca(cad::FIGURA_SELECCIONABLE);
    bloqueada->marca(cad::FIGURA_SELECCIONADA);
    v.contenedor.insertaFigura(bloqueada);
    auto* otra = new EstadoEliminaVertices;
    maquina().cambiaEstado(otra);
    EXPECT_EQ(otra->getObjetivo(), nullptr);
    suelta(-5, 0);
    suelta(-5, 0);
    EXPECT_EQ(bloqueada->getNumPuntos(), 2);
}

TEST_F(Edicion, UnVerticeDeOtraPolilineaAvisaYConservaElPrimero) {
    PolilineaGL* p = polilinea({Punto3D(-8, 0), Punto3D(-4, 0), Punto3D(0, 0), Punto3D(4, 0)});
    polilinea({Punto3D(-8, 5), Punto3D(8, 5)});
    maquina().cambiaEstado(new EstadoEliminaRangoVertices);
    suelta(-6, 0);
    suelta(-8, 0);  // first vertex
    suelta(8, 5);   // a vertex of the other polyline
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], "Debe seleccionar un vértice de la misma polilinea");
    EXPECT_EQ(maquina().getEstadoActivo()->getPaso(), 2);
    suelta(0, 0);
    EXPECT_EQ(p->getNumPuntos(), 3);
}

// --- Drawing tools ---

TEST_F(Edicion, TresClicsDeLineasDanDosLineasYDeshacerQuitaSoloLaSegunda) {
    // An earlier edit, which the undo of a line must leave alone.
    PolilineaGL* p = polilinea({Punto3D(-5, -5), Punto3D(5, -5)});
    cad::Figura* copia = p->clona();
    p->getModifica()->mueveVertice(0, Punto3D(-6, -6), true);
    historial().insertaComando(new cad::ComandoIntercambia(p, copia));
    const auto movida = vertices(*p);

    maquina().cambiaEstado(new EstadoLinea);
    suelta(0, 0);
    suelta(4, 0);
    suelta(4, 4);
    ASSERT_EQ(capa().getNumFiguras(), 3);
    auto* primera = dynamic_cast<cad::Lineas*>(capa().getFigura(1));
    auto* segunda = dynamic_cast<cad::Lineas*>(capa().getFigura(2));
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(segunda, nullptr);
    esperaCerca(segunda->getPunto(0), Punto3D(4, 0));
    esperaCerca(segunda->getPunto(1), Punto3D(4, 4));
    EXPECT_NE(segunda->getFlags() & cad::FIGURA_SELECCIONABLE, 0u);

    historial().deshace();
    ASSERT_EQ(capa().getNumFiguras(), 2);
    EXPECT_EQ(capa().getFigura(1), primera);
    EXPECT_EQ(vertices(*p), movida);
    historial().deshace();
    EXPECT_EQ(capa().getNumFiguras(), 1);
    EXPECT_EQ(vertices(*p), movida);
    historial().deshace();
    EXPECT_NE(vertices(*p), movida);
}

TEST_F(Edicion, PuntosYPolilineasNoInsertanFigurasVacias) {
    const int pasos = historial().getNumDeshacer();
    maquina().cambiaEstado(new EstadoPuntos);
    maquina().cambiaEstado(new EstadoPolilinea);
    suelta(1, 1);  // one vertex only
    maquina().cambiaEstado(new EstadoPuntos);
    EXPECT_EQ(capa().getNumFiguras(), 0);
    EXPECT_EQ(historial().getNumDeshacer(), pasos);

    // Two points, then another tool: one points figure, one undo step.
    suelta(1, 1);
    maquina().procesaCoordenadas(-2, 3, 0, false);  // typed points are absolute here
    maquina().cambiaEstado(new EstadoPolilinea);
    ASSERT_EQ(capa().getNumFiguras(), 1);
    auto* puntos = dynamic_cast<cad::Puntos*>(capa().getFigura(0));
    ASSERT_NE(puntos, nullptr);
    ASSERT_EQ(puntos->getNumPuntos(), 2);
    esperaCerca(puntos->getPunto(1), Punto3D(-2, 3), 1e-12);
    EXPECT_EQ(puntos->getFlags(), cad::FIGURA_SELECCIONABLE);
    historial().deshace();
    EXPECT_EQ(capa().getNumFiguras(), 0);

    // A polyline of a click and a relative entry.
    suelta(1, 1);
    maquina().procesaCoordenadas(2, 0, 0, false);
    maquina().cambiaEstado(new EstadoCirculos);
    ASSERT_EQ(capa().getNumFiguras(), 1);
    auto* pl = dynamic_cast<cad::Polilinea*>(capa().getFigura(0));
    ASSERT_NE(pl, nullptr);
    ASSERT_EQ(pl->getNumPuntos(), 2);
    esperaCerca(pl->getPunto(1), Punto3D(3, 1));
}

TEST_F(Edicion, CirculosYArcos) {
    maquina().cambiaEstado(new EstadoCirculos);
    // Typed points reach the tool as the numeric entry sends them.
    for (const Punto3D& q : {Punto3D(1, 2), Punto3D(4, 6)}) {
        EventoCoordenadas e(1234);
        e.setPunto(q.x, q.y, q.z, true);
        canvas().GetEventHandler()->ProcessEvent(e);
        EXPECT_EQ(e.GetId(), canvas().GetId());
    }
    ASSERT_EQ(capa().getNumFiguras(), 1);
    auto* c = dynamic_cast<cad::Circulo*>(capa().getFigura(0));
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->getRadio(), 5.0);
    EXPECT_EQ(c->getCentro(), Punto3D(1, 2));

    maquina().cambiaEstado(new EstadoArcos(1));
    maquina().procesaCoordenadas(1, 2, 0, true);  // ignored
    suelta(4, 0);
    suelta(0, 0);
    suelta(0, 4);
    ASSERT_EQ(capa().getNumFiguras(), 2);
    auto* a = dynamic_cast<cad::Arco*>(capa().getFigura(1));
    ASSERT_NE(a, nullptr);
    esperaCerca(a->getCentro(), Punto3D(0, 0));
    EXPECT_NEAR(a->getRadio(), 4.0, 0.1);
    historial().deshace();
    EXPECT_EQ(capa().getNumFiguras(), 1);
}

TEST_F(Edicion, ElMenuDeVistaCreaLasHerramientasYActivaReferencias) {
    wxMenu* menu = canvas().creaMenuVista(v.marco, 0x1 | SECCION_DIBUJO | SECCION_REFERENCIAS | SECCION_VERTICES);
    const int base = canvas().getBaseId();
    // The view presets keep their ids, and no drawing tool shares one.
    for (int id = ID_MENU_PUNTOS; id < ID_MENU_PUNTOS + 4; ++id) {
        ASSERT_NE(menu->FindItem(base + id), nullptr) << id;
        EXPECT_TRUE(id < 6027 || id > 6033) << id;
    }
    auto orden = [&](int id, int entero = 0) {
        wxCommandEvent e(wxEVT_MENU, base + id);
        e.SetInt(entero);
        v.marco->GetEventHandler()->ProcessEvent(e);
    };
    orden(ID_MENU_PUNTOS + 1);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("NLIN"));
    orden(ID_MENU_ARCOS);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("NARC"));
    orden(ID_MENU_ELIMINA_RANGO);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("RDEL"));
    orden(ID_MENU_REFERENCIA + 1, 1);  // "Cercano"
    EXPECT_EQ(canvas().getReferencias(), REFERENCIA_CERCANO);
    orden(ID_MENU_REFERENCIA + 1, 0);
    EXPECT_EQ(canvas().getReferencias(), 0u);
    // Built twice, a command still runs once.
    delete canvas().creaMenuVista(v.marco, SECCION_REFERENCIAS);
    orden(ID_MENU_REFERENCIA + 2, 1);
    EXPECT_EQ(canvas().getReferencias(), REFERENCIA_FINAL);
    delete menu;
}

TEST_F(Edicion, BusquedaDeReferencias) {
    polilinea({Punto3D(-5, 0), Punto3D(0, 0), Punto3D(5, 3)});
    cad::Puntos conjunto;
    conjunto.insertaPunto(Punto3D(3, -5));
    auto* puntos = new PuntosGL(conjunto);
    puntos->marca(cad::FIGURA_SELECCIONABLE);
    v.contenedor.insertaFigura(puntos);
    Punto3D p(99, 99, 99);
    int bit = -1;
    // Nothing enabled: no search.
    EXPECT_FALSE(canvas().buscaReferencia(ventana(5.1, 3.1), p, bit));
    EXPECT_EQ(bit, -1);
    struct Caso {
        uint32_t bits;
        Punto3D raton;
        Punto3D esperado;
        int bit;
        double tolerancia;
    };
    const std::vector<Caso> casos = {
        {REFERENCIA_FINAL, Punto3D(4.8, 2.7), Punto3D(5, 3), REFERENCIA_FINAL, 1e-9},
        {REFERENCIA_MEDIO, Punto3D(-2.3, 0.2), Punto3D(-2.5, 0), REFERENCIA_MEDIO, 1e-9},
        // The nearest point of the segment (0, 0)-(5, 3) to the pick ray, in
        // the plan the foot of the perpendicular from the mouse: t = 14.2 / 34.
        {REFERENCIA_CERCANO, Punto3D(2, 1.4), Punto3D(5, 3) * (14.2 / 34.0), REFERENCIA_CERCANO, 0.06},
        // A point of a point set, "Punto" before "Punto Final".
        {REFERENCIA_PUNTO | REFERENCIA_FINAL, Punto3D(3.1, -4.9), Punto3D(3, -5), REFERENCIA_PUNTO, 1e-9},
    };
    for (const Caso& c : casos) {
        canvas().desactivaReferencia(REFERENCIAS_ACTIVAS);
        canvas().activaReferencia(c.bits);
        EXPECT_TRUE(canvas().buscaReferencia(ventana(c.raton.x, c.raton.y), p, bit)) << c.bits;
        esperaCerca(p, c.esperado, c.tolerancia);
        EXPECT_EQ(bit, c.bit);
    }
    // The origin offset is added to the reported point.
    canvas().setOrigen(Punto3D(1000, 2000, 0));
    canvas().desactivaReferencia(REFERENCIAS_ACTIVAS);
    canvas().activaReferencia(REFERENCIA_FINAL);
    EXPECT_TRUE(canvas().buscaReferencia(ventana(4.8, 2.7), p, bit));
    esperaCerca(p, Punto3D(1005, 2003, 0), 1e-9);
    // And the line tool, working in local coordinates, starts on the end.
    maquina().cambiaEstado(new EstadoLinea);
    suelta(4.8, 2.7);
    suelta(0, 4);
    ASSERT_EQ(capa().getNumFiguras(), 3);
    esperaCerca(static_cast<cad::Lineas*>(capa().getFigura(2))->getPunto(0), Punto3D(5, 3), 1e-9);
    // The plain point keeps the offset off too.
    esperaCerca(static_cast<cad::Lineas*>(capa().getFigura(2))->getPunto(1), Punto3D(0, 4));
}

}  // namespace
