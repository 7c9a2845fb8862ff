// What the grade-line editor's windows show: the window icon, the grid
// dialog of the "Ver" menu, and the framework tools' names and prompts as the
// grade-line editor words them.

#include "appkit/arranque.h"
#include "appkit/tests/dialogos_respondidos.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/edicion_canvas_gl.h"
#include "roadlib/punto3d.h"
#include "canvas/estados_medicion.h"
#include "canvas/estados_vertices.h"
#include "canvas/tests/menu_rejilla_prueba.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <cstdlib>
#include <string>

namespace {

const char* const kVariante =
    "     0.000  642.350     0.000    0.000 0.000000\n"
    "   520.000  654.150  6500.000  135.795 1.418493\n"
    "  1180.000  641.550  4000.000   76.575 0.732960\n"
    "  1740.000  652.300  7000.000  110.182 0.867154\n"
    "  2016.777  648.900     0.000    0.000 0.000000\n";

class LumbrexVista : public ::testing::Test, protected pruebas::DialogosRespondidos {
protected:
    pruebas::CarpetaTemporal tmp;
    LumbrexMDIParent* padre = nullptr;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        preparaConfiguracionPrograma("lumbrex_pruebas", kVersionLumbrex, nullptr);
        padre = new LumbrexMDIParent(nullptr, wxID_ANY);
        padre->Show();
    }
    void TearDown() override {
        for (LumbrexMDIFrame* v : padre->getVentanas())
            v->getPanel()->setModificado(false);
        padre->Destroy();
        pruebas::procesaEventos(50);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    // A window on the example grade line, its canvas the toolbars' own.
    LumbrexMDIFrame* abre() {
        LumbrexMDIFrame* v = padre->creaVentanaRasante(tmp.escribe("variante.ras", kVariante).c_str());
        pruebas::esperaHasta([v] { return v->getCanvas()->glIniciado(); }, 10000);
        padre->activaCanvas(v->getCanvas());
        return v;
    }
    ToolBarCanvasGL* barra(const char* titulo) {
        for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(padre))
            if (b->getTitulo() == titulo)
                return b;
        return nullptr;
    }
};

// The pair tools' prompts step by step, as the tool would show them.
template <class Herramienta>
class PasosVistos : public Herramienta {
public:
    using Herramienta::mensajePaso;
};

TEST_F(LumbrexVista, ElMarcoLlevaElIconoDelPrograma) {
    const wxIconBundle iconos = padre->GetIcons();
    ASSERT_FALSE(iconos.IsEmpty());
    EXPECT_TRUE(iconos.GetIcon(32).IsOk());
}

TEST_F(LumbrexVista, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    LumbrexMDIFrame* v = abre();
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}

// The measuring tool started from the aids toolbar, and the vertex tools on
// the window's canvas, speak as the grade-line editor's own build of the
// framework does; the same tools on another canvas keep the general texts.
TEST_F(LumbrexVista, LasHerramientasDelMarcoConLosTextosDelEditorDeRasantes) {
    LumbrexMDIFrame* v = abre();
    EdicionCanvasGL* canvas = v->getCanvas();
    ToolBarCanvasGL* ayudas = barra("Ayudas");
    ASSERT_NE(ayudas, nullptr);
    wxCommandEvent medir(wxEVT_TOOL, 5999);
    medir.SetEventObject(ayudas);
    ayudas->GetEventHandler()->ProcessEvent(medir);
    Estado* activo = canvas->getEstado().getEstadoActivo();
    ASSERT_NE(dynamic_cast<EstadoMedicion*>(activo), nullptr);
    EXPECT_EQ(activo->getMensaje(), wxString::FromUTF8("Punto inicial de la medición"));

    auto* rango = new PasosVistos<EstadoEliminaRangoVertices>;
    canvas->getEstado().cambiaEstado(rango);
    EXPECT_EQ(rango->getNombre(), wxString::FromUTF8("Elimina rango vértices"));
    EXPECT_STREQ(rango->mensajePaso(1), "Seleccione el primer vertice a unir (eliminando los vértices intermedios)");
    EXPECT_STREQ(rango->mensajePaso(2), "Seleccione el segundo vertice a unir (eliminando los vértices intermedios)");
    auto* intercambia = new PasosVistos<EstadoIntercambiaVertices>;
    canvas->getEstado().cambiaEstado(intercambia);
    EXPECT_STREQ(intercambia->mensajePaso(1), "Seleccione el primer vértice a intercambiar");
    EXPECT_STREQ(intercambia->mensajePaso(2), "Seleccione el segundo vértice a intercambiar");

    // Deleting vertices of the selected grade polygon.
    auto* poligono = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    ASSERT_NE(poligono, nullptr);
    ASSERT_NE(poligono->getSelecciona(), nullptr);
    poligono->getSelecciona()->selecciona();
    canvas->getEstado().cambiaEstado(new EstadoEliminaVertices);
    auto* elimina = dynamic_cast<EstadoEliminaVertices*>(canvas->getEstado().getEstadoActivo());
    ASSERT_NE(elimina, nullptr);
    ASSERT_NE(elimina->getObjetivo(), nullptr);
    EXPECT_EQ(elimina->getMensaje(), wxString::FromUTF8("Selecciona un vértice a eliminar"));
    canvas->getEstado().terminaEstado();

    // The general texts elsewhere: the same tools away from the grade-line
    // canvas.
    PasosVistos<EstadoEliminaRangoVertices> suelto;
    EXPECT_EQ(suelto.getNombre(), "Elimina rango vertices");
    EXPECT_STREQ(suelto.mensajePaso(1), "Seleccione el primer vertice a unir (eliminando los vertices intermedios)");
    EstadoMedicion medicion;
    EXPECT_EQ(medicion.getMensaje(), "Punto inicial de la medicion");
}


// A short, steep grade line fills the view's height at start-up: the view
// still holds the whole profile and, over its highest point, room for the
// crest's upright elevation label. The example's labels are pictured too
// (when QUORVEL_CAPTURAS names a folder).
TEST_F(LumbrexVista, LaVistaInicialDejaSitioALasEtiquetas) {
    const char* const empinada =
        "     0.000  600.000     0.000    0.000 0.000000\n"
        "   150.000  630.000     0.000    0.000 0.000000\n"
        "   300.000  605.000     0.000    0.000 0.000000\n";
    LumbrexMDIFrame* v = padre->creaVentanaRasante(tmp.escribe("empinada.ras", empinada).c_str());
    EdicionCanvasGL* canvas = v->getCanvas();
    pruebas::esperaHasta([canvas] { return canvas->glIniciado(); }, 10000);
    pruebas::procesaEventos(300);
    const Rectangulo& e = canvas->getExtension();
    const double p = canvas->getTamanoPixel();
    const double alto = canvas->getViewport().alto();
    const double arriba = canvas->getCentro().y + 0.5 * alto * p, abajo = canvas->getCentro().y - 0.5 * alto * p;
    EXPECT_GE(e.ymax, 630.0 * 5.0) << "the crest is in the extents";
    EXPECT_LE(abajo, e.ymin) << "the whole profile in view";
    // The crest's label: eight characters at most 14 pixels high, upright.
    EXPECT_GE((arriba - e.ymax) / p, 8 * 0.6 * 14) << "room over the crest for its label";
    pruebas::capturaSiSePide(padre, "lumbrex_empinada");

    LumbrexMDIFrame* ejemplo = padre->creaVentanaRasante(QUORVEL_EJEMPLOS "/variante.ras");
    pruebas::esperaHasta([ejemplo] { return ejemplo->getCanvas()->glIniciado(); }, 10000);
    pruebas::procesaEventos(300);
    pruebas::capturaSiSePide(padre, "lumbrex_variante");
    ejemplo->getCanvas()->amplia(0.25);
    ejemplo->getCanvas()->Refresh();
    pruebas::procesaEventos(300);
    pruebas::capturaSiSePide(padre, "lumbrex_variante_cerca");
}

}  // namespace
