// The grade-line editor driven as an engineer drives it, with the real mouse
// and keyboard of the X server (these tests run alone): the "Rasante"
// toolbar's buttons, and the example grade line edited on its profile (a
// vertex dragged against its neighbour's curve, a pass point, a grade line
// drawn as a polyline), undone, redone, saved and read again.

#include "appkit/arranque.h"
#include "appkit/interaccion.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/gradeline/ui/herramientas_rasante.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "editors/gradeline/ui/toolbar_rasante.h"
#include "editors/gradeline/ui/vertices_rasante.h"
#include "models/rasante.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> lineas(const std::string& ruta) {
    std::ifstream f(ruta);
    std::vector<std::string> v;
    for (std::string l; std::getline(f, l);)
        v.push_back(l);
    return v;
}

struct Programa {
    pruebas::CarpetaTemporal tmp;
    RespuestaModal anterior;
    std::vector<wxString> titulos;
    LumbrexMDIParent* padre = nullptr;
    LumbrexMDIFrame* v = nullptr;
    std::string ruta;

    Programa() {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        preparaConfiguracionPrograma("lumbrex_raton", kVersionLumbrex, nullptr);
        anterior = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            titulos.push_back(d.GetTitle());
            return wxID_YES;
        });
        ruta = tmp / "variante.ras";
        std::filesystem::copy_file(std::string(QUORVEL_EJEMPLOS) + "/variante.ras", ruta);
        padre = new LumbrexMDIParent(nullptr, wxID_ANY);
        padre->Show();
        v = padre->creaVentanaRasante(ruta.c_str());
        pruebas::esperaHasta([&] { return v->IsShownOnScreen() && v->getCanvas()->glIniciado(); }, 20000);
        pruebas::procesaEventos(500);
        v->getCanvas()->ampliaExtension();
        pruebas::procesaEventos(200);
    }
    ~Programa() {
        for (LumbrexMDIFrame* w : padre->getVentanas())
            w->getPanel()->setModificado(false);
        padre->Destroy();
        pruebas::procesaEventos(100);
        instalaRespuestaModal(anterior);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    const Rasante& ras() const { return v->getRasante(); }
    // The screen point of a profile point (station, elevation): the plan
    // view maps window pixels linearly onto the drawing.
    wxPoint pantalla(double pk, double cota) const {
        EdicionCanvasGL* c = v->getCanvas();
        const Punto3D a = c->convierteAMundo(wxPoint(0, 0));
        const Punto3D b = c->convierteAMundo(wxPoint(100, 100));
        const double px = (pk - a.x) / ((b.x - a.x) / 100.0);
        const double py = (cota * 5.0 - a.y) / ((b.y - a.y) / 100.0);
        return c->ClientToScreen(wxPoint(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))));
    }
    void mueve(const wxPoint& p) {
        wxUIActionSimulator sim;
        sim.MouseMove(p);
        pruebas::procesaEventos(120);
    }
    void clic(const wxPoint& p) {
        mueve(p);
        wxUIActionSimulator sim;
        sim.MouseClick();
        pruebas::procesaEventos(250);
    }
    void menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(50);
    }
};

TEST(LumbrexRaton, LosBotonesDeLaBarraRasanteArrancanSusHerramientas) {
    Programa p;
    ToolBarRasante* barra = p.padre->getBarraRasante();
    EstadoCanvasGL& maquina = p.v->getCanvas()->getEstado();
    struct Caso {
        int boton;
        bool (*es)(Estado*);
    } casos[] = {
        {ToolBarRasante::ID_INSERTA_VERTICE,
         [](Estado* e) { return dynamic_cast<InsertaVerticesRasante*>(e) != nullptr; }},
        {ToolBarRasante::ID_PUNTO_PASO, [](Estado* e) { return dynamic_cast<PuntoPasoRasante*>(e) != nullptr; }},
        {ToolBarRasante::ID_DEFINIR_RASANTE, [](Estado* e) { return dynamic_cast<EstadoRasante*>(e) != nullptr; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        // The three buttons share the toolbar's width equally.
        const wxSize tam = barra->GetClientSize();
        const int pos = barra->GetToolPos(c.boton);
        ASSERT_GE(pos, 0);
        const int ancho = tam.x / static_cast<int>(barra->GetToolsCount());
        p.clic(barra->ClientToScreen(wxPoint(ancho * pos + ancho / 2, tam.y / 2)));
        EXPECT_TRUE(c.es(maquina.getEstadoActivo()));
        auto& paneles = p.v->getGestorPaneles();
        EXPECT_TRUE(paneles.GetPane(p.v->getPanel()).IsShown()) << "the table stays";
        EXPECT_TRUE(paneles.GetPane(p.v->getCanvas()).IsShown()) << "the profile stays";
        EXPECT_TRUE(barra->GetToolEnabled(c.boton));
    }
    pruebas::capturaSiSePide(p.padre, "lumbrex_barra_rasante");
}

TEST(LumbrexRaton, ArrastrarDeshacerGuardarYReabrirElEjemplo) {
    Programa p;
    const std::vector<std::string> original = lineas(p.ruta);
    ASSERT_EQ(original.size(), 5u);
    Rasante leida;
    ASSERT_EQ(leida.lee(p.ruta), 5);
    ASSERT_EQ(p.ras()[2].pk, 1180.0);

    // Vertex 2 dragged up and to the right, past vertex 3's curve.
    const wxPoint vertice = p.pantalla(1180.0, 641.55);
    p.clic(vertice);  // takes the vertex of the polygon
    EXPECT_EQ(p.v->getCanvas()->getEstado().getEstadoActivo()->getId(), idEstado("CHNG"));
    for (double pk : {1300.0, 1450.0, 1600.0, 1680.0})
        p.mueve(p.pantalla(pk, 641.55 + (pk - 1180.0) / 100.0));
    p.clic(p.pantalla(1680.0, 646.55));  // drops it
    pruebas::esperaHasta([&] { return p.ras()[2].pk != 1180.0; }, 3000);
    EXPECT_NEAR(p.ras()[2].pk, 1740.0 - 110.182 - 76.575, 1e-9) << "stopped short of the neighbour's curve";
    const double cotaArrastrada = p.ras()[2].cota;
    // The profile was drawn again: the canvas's own undo list, which named
    // figures of the old drawing, is empty, and nothing stays parked.
    EXPECT_TRUE(p.v->getCanvas()->getProcesadorComandos()->GetCommands().empty());
    EXPECT_EQ(p.v->getDibujo().getHistorial().getNumDeshacer(), 0);
    EXPECT_EQ(p.v->getDibujo().getExpropiadas().getNumFiguras(), 0);
    EXPECT_GT(cotaArrastrada, 642.0);
    EXPECT_TRUE(p.v->estaModificada());

    // Undo gives the file's values back exactly; redo the drag again.
    p.menu(wxID_UNDO);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p.ras()[i].pk, leida[i].pk) << i;
        EXPECT_EQ(p.ras()[i].cota, leida[i].cota) << i;
        EXPECT_EQ(p.ras()[i].kv, leida[i].kv) << i;
        EXPECT_EQ(p.ras()[i].tangente, leida[i].tangente) << i;
        EXPECT_EQ(p.ras()[i].flecha, leida[i].flecha) << i;
    }
    p.menu(wxID_REDO);
    EXPECT_NEAR(p.ras()[2].pk, 1553.243, 1e-9);
    p.menu(wxID_SAVE);
    EXPECT_FALSE(p.v->estaModificada());

    const std::vector<std::string> guardado = lineas(p.ruta);
    ASSERT_EQ(guardado.size(), 5u);
    EXPECT_EQ(guardado[0], original[0]);
    EXPECT_EQ(guardado[4], original[4]);
    Rasante reabierta;
    ASSERT_EQ(reabierta.lee(p.ruta), 5);
    EXPECT_NEAR(reabierta[2].pk, 1553.243, 1e-9);
    EXPECT_NEAR(reabierta[2].cota, cotaArrastrada, 0.0005);
    EXPECT_EQ(reabierta[2].tangente, 76.575);
    for (int i : {1, 2, 3}) {
        const double g1 = (reabierta[i].cota - reabierta[i - 1].cota) / (reabierta[i].pk - reabierta[i - 1].pk);
        const double g2 = (reabierta[i + 1].cota - reabierta[i].cota) / (reabierta[i + 1].pk - reabierta[i].pk);
        // The file's three decimals of each value are all the difference.
        EXPECT_NEAR(reabierta[i].kv / (2.0 * reabierta[i].tangente / std::fabs(g2 - g1)), 1.0, 1e-4) << i;
    }

    // A pass point for vertex 1's curve, undone by one "Deshacer".
    const Rasante antesDelPaso = p.ras();
    p.menu(LumbrexMDIFrame::ID_PUNTO_PASO);
    p.clic(p.pantalla(520.0, 653.2));
    EXPECT_NE(p.ras()[1].kv, antesDelPaso[1].kv) << "the curve now passes through the point";
    p.menu(wxID_UNDO);
    EXPECT_EQ(p.ras()[1].kv, antesDelPaso[1].kv);
    EXPECT_EQ(p.ras()[1].tangente, antesDelPaso[1].tangente);

    // "Definir por polilínea" with three clicks and Return, undone by one
    // "Deshacer".
    p.menu(LumbrexMDIFrame::ID_DEFINIR_POLILINEA);
    EXPECT_EQ(p.titulos.back(), wxString::FromUTF8("Definir por polilínea"));
    p.clic(p.pantalla(100.0, 645.0));
    p.clic(p.pantalla(900.0, 650.0));
    p.clic(p.pantalla(1800.0, 646.0));
    p.v->getCanvas()->SetFocus();
    pruebas::procesaEventos(50);
    wxUIActionSimulator sim;
    sim.Char(WXK_RETURN);
    pruebas::esperaHasta([&] { return p.ras().getNumElementos() == 3; }, 3000);
    ASSERT_EQ(p.ras().getNumElementos(), 3);
    EXPECT_NEAR(p.ras()[1].pk, 900.0, 5.0);
    EXPECT_EQ(p.ras()[1].kv, 0.0);
    p.menu(wxID_UNDO);
    ASSERT_EQ(p.ras().getNumElementos(), 5);
    EXPECT_NEAR(p.ras()[2].pk, 1553.243, 1e-9);

    // A Kv typed in the table (not in the window's history), saved and
    // found in the file.
    RasanteGrid* grid = p.v->getPanel()->getGrid();
    grid->SetFocus();
    grid->SetGridCursor(1, 2);
    pruebas::procesaEventos(100);
    sim.Text("7000");
    sim.Char(WXK_RETURN);
    pruebas::esperaHasta([&] { return p.ras()[1].kv == 7000.0; }, 3000);
    ASSERT_EQ(p.ras()[1].kv, 7000.0);
    p.menu(wxID_SAVE);
    EXPECT_NE(lineas(p.ruta)[1].find("7000.000"), std::string::npos) << lineas(p.ruta)[1];
    pruebas::capturaSiSePide(p.padre, "lumbrex_arrastre");
}

}  // namespace
