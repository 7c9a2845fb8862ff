// The superelevation editor's windows under a real X server: opening and
// reusing windows, dragging and redrawing the cant lines with undo and redo,
// the commands of the menus, the point information, the status line, the
// DXF export, quitting with modified tables, the start-up settings and the
// command line, and one engineer's edit of the example road.

#include "appkit/arbol_eventos.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "appbase/tests/python_prueba.h"
#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/texto.h"
#include "cad/figura.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/barras/toolbar_edicion.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_seleccion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/fabrica_gl.h"
#include "canvas/tests/ventana_editor_prueba.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"
#include "editors/superelevation/ui/ajustes_peralte.h"
#include "editors/superelevation/ui/carvolt_app.h"
#include "editors/superelevation/ui/carvolt_frame.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "editors/superelevation/ui/estado_peralte.h"
#include "editors/superelevation/ui/iconos_peralte.h"
#include "editors/superelevation/ui/peralte_config_panel.h"
#include "editors/superelevation/ui/peralte_grid.h"
#include "editors/superelevation/ui/peralte_panel.h"
#include "models/peralte.h"
#include "appkit/tests/dialogos_respondidos.h"
#include "platform/testsupport/linea_ordenes.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/cmdline.h>
#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <clocale>

#include <cmath>
#include <cctype>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string leeTodo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        r.push_back(l);
    return r;
}

struct Fila {
    double pk, izquierdo, derecho;
};

std::vector<Fila> filas(const ejes::Peralte& t) {
    std::vector<Fila> r;
    for (int i = 0; i < t.getNumEntradas(); ++i) {
        Fila f{};
        t.getFila(i, f.pk, f.izquierdo, f.derecho);
        r.push_back(f);
    }
    return r;
}

bool operator==(const Fila& a, const Fila& b) {
    return std::abs(a.pk - b.pk) < 1e-6 && std::abs(a.izquierdo - b.izquierdo) < 1e-6 &&
           std::abs(a.derecho - b.derecho) < 1e-6;
}

class Carvolt : public ::testing::Test, protected pruebas::DialogosRespondidos {
protected:
    // Message boxes are answered yes, other dialogs OK.
    Carvolt()
        : DialogosRespondidos(
              [](wxDialog& d) { return dynamic_cast<wxMessageDialog*>(&d) ? int(wxID_YES) : int(wxID_OK); }) {}
    pruebas::CarpetaTemporal tmp;
    CarvoltMDIParent* padre = nullptr;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        CarvoltMDIApp::preparaConfiguracion("carvolt_pruebas");
        padre = new CarvoltMDIParent(nullptr, wxID_ANY);
        padre->Show();
    }
    void TearDown() override {
        for (CarvoltMDIFrame* v : padre->getVentanas())
            v->getPanel()->setModificado(false);
        padre->Destroy();
        pruebas::procesaEventos(50);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string fichero(const char* nombre, const char* contenido) {
        const std::string ruta = tmp / nombre;
        std::ofstream(ruta, std::ios::binary) << contenido;
        return ruta;
    }
    // A window with the table of the file, shown and laid out.
    CarvoltMDIFrame* abre(const char* contenido, const char* nombre = "tabla.per") {
        CarvoltMDIFrame* v = padre->creaVentanaPeralte(fichero(nombre, contenido).c_str());
        pruebas::procesaEventos(200);
        v->getCanvas()->ampliaExtension();
        return v;
    }
    // The command as the window's menu bar sends it (a check item toggled
    // first, as the toolkit does).
    static void menu(CarvoltMDIFrame* v, int id) {
        wxMenu* m = nullptr;
        wxMenuItem* item = v->GetMenuBar()->FindItem(id, &m);
        ASSERT_TRUE(item) << id;
        int marcado = -1;
        if (item->IsCheckable()) {
            item->Check(!item->IsChecked());
            marcado = item->IsChecked() ? 1 : 0;
        }
        m->SendEvent(id, marcado);
    }
    // The window point (y from the top) of a drawing point, in the plan
    // view of the canvas.
    static wxPoint pixel(CanvasGL* c, double x, double y) {
        const Punto3D a = c->convierteAMundo(wxPoint(0, 0));
        const Punto3D b = c->convierteAMundo(wxPoint(1000, 1000));
        return wxPoint(static_cast<int>(std::lround((x - a.x) / (b.x - a.x) * 1000.0)),
                       static_cast<int>(std::lround((y - a.y) / (b.y - a.y) * 1000.0)));
    }
    static void suelta(CarvoltMDIFrame* v, double x, double y) {
        const wxPoint p = pixel(v->getCanvas(), x, y);
        v->getCanvas()->getEstado().botonSoltado(p.x, p.y);
    }
    static void mueve(CarvoltMDIFrame* v, double x, double y) {
        const wxPoint p = pixel(v->getCanvas(), x, y);
        v->getCanvas()->getEstado().mueveRaton(p.x, p.y);
    }
    // Drags the vertex of the tagged cant line from (x, y) to (x, y2), as the
    // user does: a click on the line's segment picks it, a click on the
    // vertex takes its grip, the mouse moves and releases.
    // The station is held (the mouse lands on whole pixels, a station
    // between them would split the row).
    static void arrastra(CarvoltMDIFrame* v, double xSegmento, double ySegmento, double x, double y, double y2) {
        const uint32_t modo = modoRestriccion;
        modoRestriccion = 17;
        suelta(v, xSegmento, ySegmento);
        suelta(v, x, y);
        ASSERT_EQ(v->getCanvas()->getEstado().getEstadoActivo()->getId(), idEstado("CHNG"));
        mueve(v, x, (y + y2) / 2);
        mueve(v, x, y2);
        suelta(v, x, y2);
        modoRestriccion = modo;
        pruebas::procesaEventos(20);
    }
    // Every window under the window, in creation order.
    static std::vector<wxWindow*> todas(wxWindow* w) {
        std::vector<wxWindow*> r;
        for (wxWindow* h : w->GetChildren()) {
            r.push_back(h);
            for (wxWindow* n : todas(h))
                r.push_back(n);
        }
        return r;
    }
    wxStatusBar* estado() const { return padre->GetStatusBar(); }

public:
    static void menuVentana(CarvoltMDIFrame* v, int id) { menu(v, id); }
    static void arrastraVertice(CarvoltMDIFrame* v, double xs, double ys, double x, double y, double y2) {
        arrastra(v, xs, ys, x, y, y2);
    }
};

const char* const kTresFilas = "0 2 -2\n100 4 -4\n200 2 -2\n";

TEST_F(Carvolt, AbrirTitulaConLaRutaYVaciaDeshacerYRehacer) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(nullptr);
    EXPECT_EQ(v->GetTitle(), "--Sin nombre--");
    // The view is set up for the diagram: plan, vertical factor on, grid, no
    // axes indicator, factor 5.
    const uint32_t opciones = v->getCanvas()->getOpciones();
    EXPECT_NE(opciones & 0x40u, 0u);
    EXPECT_NE(opciones & OPCION_REJILLA, 0u);
    EXPECT_EQ(opciones & (OPCION_INDICADOR_EJES | OPCION_DESHACER_MENU), 0u);
    double sx = 0, sy = 0, sz = 0;
    v->getCanvas()->getEscala(sx, sy, sz);
    EXPECT_EQ(sy, 5.0);
    v->getHistorial().anade(v->getPeralte());
    v->getHistorial().anade(v->getPeralte());
    v->getHistorial().deshace(v->getPeralte());
    modoRestriccion = 17;
    const std::string ruta = fichero("a.per", kTresFilas);
    padre->abreFicheroElegido(ruta);
    ASSERT_EQ(padre->getVentanas().size(), 1u) << "the lone untitled window is reused";
    EXPECT_EQ(v->GetTitle(), wxString(ruta));
    EXPECT_EQ(v->getPeralte().getNumEntradas(), 3);
    EXPECT_EQ(v->getHistorial().getNumDeshacer(), 0u);
    EXPECT_EQ(v->getHistorial().getNumRehacer(), 0u);
    EXPECT_EQ(modoRestriccion, 16u) << "opening holds dragged vertices free";
    // The tree shows the rows under "Peraltes".
    EXPECT_EQ(v->getArbol()->GetItemText(v->getArbol()->GetRootItem()), "Peraltes");
    EXPECT_EQ(v->getArbol()->GetChildrenCount(v->getArbol()->GetRootItem(), false), 3u);
}

// Opening says what was wrong with the file: a station out of order (the
// rows are sorted), a last line cut short (opened without it); an empty file
// is refused, never opened with an invented row.
TEST_F(Carvolt, AbrirDiceLoQueElFicheroTraiaMal) {
    struct {
        const char* caso;
        const char* contenido;
        std::vector<const char*> dichos;  // texts of the one message, empty: none
        std::vector<double> pks;
    } casos[] = {
        {"en orden", "0 2 -2\r\n100 4 -4\r\n", {}, {0, 100}},
        {"un P.K. hacia atras",
         "0 2 -2\n200 4 -4\n100 3 -3\n",
         {"el P.K. 100.000 de la l\u00ednea 3 es menor", "se han ordenado por P.K."},
         {0, 100, 200}},
        {"la ultima linea cortada",
         "0 2 -2\n100 4 -4\n200 3",
         {"La l\u00ednea 3 del fichero", "se ha abierto sin ella"},
         {0, 100}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensajes.clear();
        CarvoltMDIFrame* v = abre(c.contenido, "abierta.per");
        std::vector<double> pks;
        for (int i = 0; i < v->getPeralte().getNumEntradas(); ++i) {
            double pk, a, b;
            v->getPeralte().getFila(i, pk, a, b);
            pks.push_back(pk);
        }
        EXPECT_EQ(pks, c.pks);
        EXPECT_FALSE(v->estaModificado());
        if (c.dichos.empty()) {
            EXPECT_TRUE(mensajes.empty());
        } else {
            ASSERT_EQ(mensajes.size(), 1u);
            for (const char* dicho : c.dichos)
                EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8(dicho))) << mensajes[0];
        }
        v->Close(true);
        pruebas::procesaEventos(50);
    }
    // An empty file (or one of blank lines) is no table.
    for (const char* vacio : {"", "\n\n"}) {
        mensajes.clear();
        CarvoltMDIFrame* v = abre(vacio, "vacia.per");
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8("no tiene ning\u00fan peralte"))) << mensajes[0];
        EXPECT_NE(v->GetTitle(), wxString(tmp / "vacia.per")) << "the file was not taken";
        v->Close(true);
        pruebas::procesaEventos(50);
    }
}

TEST_F(Carvolt, LosMenusDeLaVentana) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(nullptr);
    wxMenuBar* barra = v->GetMenuBar();
    auto ids = [&](const char* titulo) {
        std::vector<int> r;
        const int i = barra->FindMenu(titulo);
        if (i == wxNOT_FOUND)
            return r;
        for (wxMenuItem* item : barra->GetMenu(static_cast<size_t>(i))->GetMenuItems())
            r.push_back(item->IsSeparator() ? 0 : item->GetId());
        return r;
    };
    EXPECT_EQ(ids("Fichero"), (std::vector<int>{5002, 5000, 5001, 0, 5003, 5004, 6013, 6012, 0, 6011, 0, 5006}));
    EXPECT_EQ(ids("Herramientas"), (std::vector<int>{6016, 6017, 0, 6014, 6015, 0, 5041}));
    const std::vector<int> ver = ids("Ver");
    ASSERT_GE(ver.size(), 4u);
    EXPECT_EQ(std::vector<int>(ver.begin(), ver.begin() + 4), (std::vector<int>{6005, 6003, 6004, 0}));
    for (int id : {6003, 6004, 6005})
        EXPECT_TRUE(barra->IsChecked(id));
    EXPECT_EQ(barra->GetLabel(6016), wxString::FromUTF8("Definir por polilínea izquierda"));
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    pruebas::procesaEventos(20);
    EXPECT_FALSE(barra->IsEnabled(wxID_SAVE)) << "an unnamed table has no file to save to";
    // The parent's own bar while no table is open.
    wxMenuBar* propia = padre->GetMenuBar();
    EXPECT_FALSE(propia->IsEnabled(wxID_SAVE));
    EXPECT_EQ(padre->GetStatusBar()->GetFieldsCount(), 3);
    EXPECT_EQ(padre->getBarras().size(), 6u);
}

TEST_F(Carvolt, NuevoYAbrirReutilizanSegunLasReglas) {
    CarvoltMDIFrame* primera = padre->creaVentanaPeralte(nullptr);
    // New through the window's own menu.
    menu(primera, wxID_NEW);
    ASSERT_EQ(padre->getVentanas().size(), 2u);
    // With two windows, one untitled: a new window for the file.
    const std::string a = fichero("a.per", kTresFilas);
    CarvoltMDIFrame* conA = padre->abreFicheroElegido(a);
    EXPECT_EQ(padre->getVentanas().size(), 3u);
    EXPECT_EQ(primera->GetTitle(), "--Sin nombre--");
    // Already open: only activated; another letter case is another file.
    EXPECT_EQ(padre->abreFicheroElegido(a), conA);
    EXPECT_EQ(padre->getVentanas().size(), 3u);

    // The lone untitled window holding typed work is never replaced.
    auto* otro = new CarvoltMDIParent(nullptr, wxID_ANY);
    CarvoltMDIFrame* trabajo = otro->creaVentanaPeralte(nullptr);
    trabajo->getPanel()->setModificado(true);
    // Open through the window's menu, the file chosen in the dialog.
    responde = [&](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = wxString(fichero("b.per", kTresFilas));
        return int(wxID_OK);
    };
    menu(trabajo, wxID_OPEN);
    EXPECT_EQ(otro->getVentanas().size(), 2u);
    EXPECT_EQ(trabajo->GetTitle(), "--Sin nombre--");
    for (CarvoltMDIFrame* v : otro->getVentanas())
        v->getPanel()->setModificado(false);
    otro->Destroy();
    pruebas::procesaEventos(50);
}

TEST_F(Carvolt, ArrastrarUnVerticeIzquierdoDeshacerYRehacer) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    const std::vector<Fila> inicial = filas(v->getPeralte());
    // Vertical factor 5: the left line runs (0, 10), (100, 20), (200, 10).
    arrastra(v, 50, 15, 100, 20, 30);
    std::vector<Fila> arrastrada = filas(v->getPeralte());
    ASSERT_EQ(arrastrada.size(), 3u);
    EXPECT_NEAR(arrastrada[1].izquierdo, 6.0, 0.05);
    EXPECT_NEAR(arrastrada[1].derecho, -4.0, 1e-9) << "the right side is read back from its own line";
    EXPECT_TRUE(v->estaModificado());
    EXPECT_EQ(v->getHistorial().getNumDeshacer(), 1u);

    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte()), inicial);
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), arrastrada);
    // The panel and the tree show the table again.
    EXPECT_EQ(v->getPanel()->getPeralte(), &v->getPeralte());

    // Undo, then a second drag: nothing left to redo.
    menu(v, wxID_UNDO);
    arrastra(v, 150, -15, 200, -10, -20);
    EXPECT_EQ(v->getHistorial().getNumRehacer(), 0u);
    const std::vector<Fila> segunda = filas(v->getPeralte());
    EXPECT_NEAR(segunda[2].derecho, -4.0, 0.05);
    EXPECT_NEAR(segunda[1].izquierdo, 4.0, 1e-9);

    // A third drag, then two undos and two redos come back exactly.
    arrastra(v, 50, 15, 100, 20, 25);
    const std::vector<Fila> ultima = filas(v->getPeralte());
    menu(v, wxID_UNDO);
    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte()), inicial);
    menu(v, wxID_REDO);
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), ultima);
    // Nothing more: the table stays.
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), ultima);
}

TEST_F(Carvolt, ArrastreConElRatonReal) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    padre->Raise();
    pruebas::esperaHasta([&] { return v->getCanvas()->IsShownOnScreen(); }, 5000);
    pruebas::procesaEventos(300);
    v->getCanvas()->ampliaExtension();
    pruebas::procesaEventos(200);
    EdicionCanvasGL* c = v->getCanvas();
    auto pantalla = [&](double x, double y) { return c->ClientToScreen(pixel(c, x, y)); };
    auto clic = [&](const wxPoint& p) {
        wxUIActionSimulator sim;
        sim.MouseMove(p);
        pruebas::procesaEventos(150);
        sim.MouseClick();
        pruebas::procesaEventos(250);
    };
    const uint32_t modo = modoRestriccion;
    modoRestriccion = 17;     // the station held: the pointer lands on whole pixels
    clic(pantalla(50, 15));   // the left line's first segment: picked
    clic(pantalla(100, 20));  // its middle vertex: its grip taken
    wxUIActionSimulator sim;
    sim.MouseMove(pantalla(100, 25));
    pruebas::procesaEventos(150);
    clic(pantalla(100, 30));  // dropped 10 drawing units up: 2 % more
    modoRestriccion = modo;
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->getHistorial().getNumDeshacer() == 1; }, 3000));
    const std::vector<Fila> r = filas(v->getPeralte());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[1].izquierdo, 6.0, 0.1);
    EXPECT_EQ(r[1].derecho, -4.0);
    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte())[1].izquierdo, 4.0);
}

TEST_F(Carvolt, LaHistoriaSeAcotaPorLaMemoriaYPierdeLoMasAntiguo) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    HistorialPeralte& h = v->getHistorial();
    const size_t paso = CarvoltMDIFrame::memoriaTabla(v->getPeralte());
    h.setLimiteMemoria(paso * 2);
    ejes::Peralte t = v->getPeralte();
    for (int i = 0; i < 4; ++i) {
        t.setPeralte(300.0 + i, 1, 1);  // each step one row longer
        h.anade(t);
    }
    EXPECT_EQ(h.getNumDeshacer(), 1u) << "the newest step always stays";
    ejes::Peralte actual = v->getPeralte();
    ASSERT_TRUE(h.deshace(actual));
    EXPECT_EQ(actual.getNumEntradas(), 7) << "the newest, not the oldest";
    h.setLimiteMemoria(0);
    EXPECT_EQ(h.getLimiteMemoria(), size_t(512) << 20) << "the drawing's own setting";
}

TEST_F(Carvolt, ReconstruirLibraElDibujoAnteriorYSusPasosDeFiguras) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    arrastra(v, 50, 15, 100, 20, 30);
    // The drag's figure record went with the drawing it named: the canvas
    // has nothing to undo, the window's history has the table.
    EXPECT_EQ(v->getDibujo().getHistorial().getNumDeshacer(), 0);
    EXPECT_EQ(v->getDibujo().getExpropiadas().getFiguras().size(), 0u);
    EXPECT_FALSE(v->getCanvas()->getProcesadorComandos()->CanUndo());
}

TEST_F(Carvolt, DefinirLaIzquierdaPorPolilineaEnUnaTablaVacia) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(nullptr);
    pruebas::procesaEventos(100);
    titulos.clear();
    menu(v, CarvoltMDIFrame::ID_POLILINEA_IZQUIERDA);
    EXPECT_TRUE(titulos.empty()) << "an empty table asks nothing";
    EstadoCanvasGL& maquina = v->getCanvas()->getEstado();
    ASSERT_EQ(maquina.getEstadoActivo()->getId(), EstadoPeralte(DiagramaPeralte::TAG_IZQUIERDO).getId());
    // Three typed points, sides at factor 5.
    maquina.procesaCoordenadas(0, 10, 0, true);
    maquina.procesaCoordenadas(100, 15, 0, true);
    maquina.procesaCoordenadas(50, 20, 0, true);
    maquina.terminaEstado();
    pruebas::procesaEventos(20);
    const std::vector<Fila> r = filas(v->getPeralte());
    ASSERT_EQ(r.size(), 3u);
    const Fila esperado[] = {{0, 2, 0}, {50, 4, 0}, {100, 3, 0}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r[i], esperado[i]) << i;
    EXPECT_TRUE(v->estaModificado());
    EXPECT_EQ(v->getHistorial().getNumDeshacer(), 1u);
}

TEST_F(Carvolt, DefinirPorPolilineaPreguntaYNoOCancelarNoCambianNada) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    EstadoCanvasGL& maquina = v->getCanvas()->getEstado();
    const int antes = maquina.getEstadoActivo()->getId();
    responde = [](wxDialog&, wxString*) { return int(wxID_NO); };
    menu(v, CarvoltMDIFrame::ID_POLILINEA_DERECHA);
    ASSERT_FALSE(titulos.empty());
    EXPECT_EQ(titulos.back(), wxString::FromUTF8("Definir por polilínea"));
    EXPECT_EQ(maquina.getEstadoActivo()->getId(), antes) << "No leaves the tool unchanged";
    EXPECT_TRUE(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO));

    // Yes, then the tool is cancelled: the right side keeps its line, and a
    // drag of the left side afterwards keeps the right values.
    responde = nullptr;
    menu(v, CarvoltMDIFrame::ID_POLILINEA_DERECHA);
    EXPECT_NE(maquina.getEstadoActivo()->getId(), antes);
    maquina.procesaCoordenadas(0, -5, 0, true);
    maquina.cancelaEstado();
    EXPECT_TRUE(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO));
    arrastra(v, 50, 15, 100, 20, 30);
    const std::vector<Fila> r = filas(v->getPeralte());
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].derecho, -2.0);
    EXPECT_EQ(r[1].derecho, -4.0);

    // Redrawn right side: the old right values go, the new ones come.
    menu(v, CarvoltMDIFrame::ID_POLILINEA_DERECHA);
    maquina.procesaCoordenadas(0, -5, 0, true);
    maquina.procesaCoordenadas(200, -15, 0, true);
    maquina.terminaEstado();
    pruebas::procesaEventos(20);
    const std::vector<Fila> nueva = filas(v->getPeralte());
    ASSERT_EQ(nueva.size(), 3u);
    EXPECT_NEAR(nueva[0].derecho, -1.0, 1e-9);
    EXPECT_NEAR(nueva[2].derecho, -3.0, 1e-9);
    EXPECT_NEAR(nueva[1].izquierdo, 6.0, 0.05);
}

TEST_F(Carvolt, LaInformacionDelTercerVerticeMuestraSuFila) {
    CarvoltMDIFrame* v = abre("1000 1 -1\n1100 2 -2\n1250.5 3.25 -2.5\n1300 2 -2\n");
    // Only while the restrictions toolbar's information tool is current.
    ToolBarCanvasGL* restricciones = padre->getBarras().back();
    ASSERT_EQ(restricciones->GetToolsCount(), 2u);
    ToolBarCanvasGL::setCanvasActivo(v->getCanvas());
    mensajes.clear();
    suelta(v, 1250.5, 3.25 * 5);  // the selection tool: nothing to show
    EXPECT_TRUE(mensajes.empty());
    wxCommandEvent herramienta(wxEVT_TOOL, 6000);
    herramienta.SetEventObject(restricciones);
    restricciones->GetEventHandler()->ProcessEvent(herramienta);
    ASSERT_EQ(v->getCanvas()->getEstado().getEstadoActivo()->getId(), idEstado("INFO"));
    suelta(v, 1250.5, 3.25 * 5);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(titulos.back(), wxString::FromUTF8("Información del peralte"));
    EXPECT_EQ(mensajes.back(), "P.K. = 1+250.500\nIzq = 3.250\nDer = -2.500");
    // The right line's third vertex gives the same row.
    suelta(v, 1250.5, -2.5 * 5);
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes.back(), "P.K. = 1+250.500\nIzq = 3.250\nDer = -2.500");
}

TEST_F(Carvolt, LaInformacionSoloParaLasLineasDePeralteYSusFilas) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    // A polyline of another kind drawn into the diagram, with four vertices.
    auto* otra = new cad::Polilinea;
    for (double x : {0.0, 50.0, 100.0, 150.0})
        otra->anadeVertice(Punto3D(x, 40, 0));
    otra->marca(cad::FIGURA_SELECCIONABLE);
    v->getDibujo().insertaFigura(otra, "0");
    convierteContenedorAGL(&v->getDibujo());
    v->getCanvas()->getEstado().cambiaEstado(new EstadoInformacion);
    mensajes.clear();
    suelta(v, 150, 40);  // its fourth vertex: no row 3
    suelta(v, 50, 40);
    EXPECT_TRUE(mensajes.empty());
    // A cant line whose vertex is past the table's rows (a stale drawing).
    v->getPeralte().borraTodo();
    v->getPeralte().setPeralte(0, 2, -2);
    suelta(v, 200, 10);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(v->informacionPunto(0));
}

TEST_F(Carvolt, LaLineaDeEstadoMuestraLosValoresInterpolados) {
    CarvoltMDIFrame* v = abre("0 2 -2\n100 4 -4\n");
    EventoCoordenadas e(CarvoltMDIFrame::ID_CANVAS);
    e.setPunto(25.0, 12.5, 0.0, true);
    v->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(estado()->GetFieldsCount(), 3);
    EXPECT_EQ(estado()->GetStatusText(0), "X=25.000 Y=12.500");
    EXPECT_EQ(estado()->GetStatusText(1), "P.K. = 25.000 Izq = 2.5000 Der = -2.5000");
    EXPECT_FALSE(estado()->GetStatusText(2).empty()) << "the tool's message";
}

TEST_F(Carvolt, LaCurvaturaDeUnFicheroDePuntos) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    const std::string puntos = fichero("puntos.txt", "0 100 200\n10 110 200\n20 120 210\n");
    responde = [&](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = wxString(puntos);
        return int(wxID_OK);
    };
    const int antes = v->getDibujo().getNumFiguras();
    menu(v, CarvoltMDIFrame::ID_ABRIR_CURVATURA);
    EXPECT_EQ(v->getDibujo().getNumFiguras(), antes + 1);
    CapaFiguras* capa = v->getDibujo().getCapa("Curvatura");
    ASSERT_TRUE(capa);
    auto* linea = dynamic_cast<cad::Polilinea*>(capa->getFiguras().back());
    ASSERT_TRUE(linea);
    ASSERT_EQ(linea->getNumPuntos(), 3);
    EXPECT_EQ(linea->getPunto(0).x, 0.0);
    EXPECT_EQ(linea->getPunto(2).x, 20.0);
    // Not kept: the next rebuild drops it.
    v->redibuja();
    EXPECT_EQ(v->getDibujo().getNumFiguras(), antes);

    // A file with no point: said, nothing drawn; the reading ends.
    mensajes.clear();
    const std::string malo = fichero("malo.txt", "PK X Y\n0 100 200\n");
    responde = [&](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = wxString(malo);
        return int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_ABRIR_CURVATURA);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(v->getDibujo().getNumFiguras(), antes);

    // A value that is no finite number: refused with its line, nothing drawn.
    for (const char* texto : {"0 100 200\n10 inf 200\n", "0 100 200\n10 110 nan\n", "0 100 200\n1e999 110 200\n"}) {
        SCOPED_TRACE(texto);
        mensajes.clear();
        const std::string infinito = fichero("infinito.txt", texto);
        responde = [&](wxDialog& d, wxString* ruta) {
            if (dynamic_cast<wxFileDialog*>(&d) && ruta)
                *ruta = wxString(infinito);
            return int(wxID_OK);
        };
        menu(v, CarvoltMDIFrame::ID_ABRIR_CURVATURA);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(mensajes[0].StartsWith(wxString::FromUTF8("La línea 2 del fichero"))) << mensajes[0];
        EXPECT_EQ(v->getDibujo().getNumFiguras(), antes);
    }
}

TEST_F(Carvolt, AbrirEjeDibujaLaBandaDeCurvatura) {
    CarvoltMDIFrame* v = abre(leeTodo(QUORVEL_EJEMPLOS "/variante.per").c_str(), "variante.per");
    responde = [](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = QUORVEL_EJEMPLOS "/variante.eje";
        return int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_ABRIR_EJE);
    EXPECT_GT(v->getEje().getNumElementos(), 2);
    ASSERT_TRUE(v->getDibujo().getCapa("Curvatura"));
    EXPECT_GT(v->getDibujo().getCapa("Curvatura")->getFiguras().size(), 2u);
    // Every rebuild keeps drawing the axis's band.
    menu(v, CarvoltMDIFrame::ID_INVERTIR);
    EXPECT_TRUE(v->getDibujo().getCapa("Curvatura"));
    menu(v, CarvoltMDIFrame::ID_INVERTIR);
    v->getCanvas()->ampliaExtension();
    v->getCanvas()->Refresh();
    pruebas::procesaEventos(300);
    pruebas::capturaSiSePide(padre, "carvolt_curvatura");
}

TEST_F(Carvolt, PanelesInvertirYDesplazarSeVenEnElArbolYElDiagrama) {
    CarvoltMDIFrame* v = abre("0 2 -2\n100 4 -1\n200 3 -3\n");
    wxAuiManager& g = v->getGestorPaneles();
    menu(v, CarvoltMDIFrame::ID_VER_PANEL);
    EXPECT_FALSE(g.GetPane("peralte").IsShown());
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    pruebas::procesaEventos(50);
    EXPECT_FALSE(v->GetMenuBar()->IsChecked(CarvoltMDIFrame::ID_VER_PANEL));
    menu(v, CarvoltMDIFrame::ID_VER_PANEL);
    EXPECT_TRUE(g.GetPane("peralte").IsShown());

    const std::vector<Fila> antes = filas(v->getPeralte());
    menu(v, CarvoltMDIFrame::ID_INVERTIR);
    const std::vector<Fila> invertida = filas(v->getPeralte());
    ASSERT_EQ(invertida.size(), 3u);
    EXPECT_FALSE(invertida == antes);
    auto* izq = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_TRUE(izq);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(izq->getPunto(i).y, invertida[static_cast<size_t>(i)].izquierdo * 5.0)
            << "the diagram shows the inverted table at once";
    EXPECT_TRUE(v->estaModificado());

    responde = [](wxDialog& d, wxString*) {
        for (wxWindow* w : todas(&d))
            if (auto* t = dynamic_cast<wxTextCtrl*>(w))
                t->SetValue("1000");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);  // the dialog reads its field on OK
        d.GetEventHandler()->ProcessEvent(ok);
        return int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_DESPLAZAR_PK);
    izq = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_TRUE(izq);
    EXPECT_DOUBLE_EQ(izq->getPunto(0).x, 1000.0);
    const wxTreeItemId raiz = v->getArbol()->GetRootItem();
    wxTreeItemIdValue c;
    EXPECT_EQ(v->getArbol()->GetItemText(v->getArbol()->GetFirstChild(raiz, c)), "P.K. 1000.000");
}

TEST_F(Carvolt, LasBarrasDelMarcoNoLleganALosComandosDeLaVentana) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    v->Activate();
    pruebas::procesaEventos(50);
    wxAuiManager& g = v->getGestorPaneles();
    // "Dibujo" keeps its zooms (6003 to 6005: pan, horizontal and vertical
    // zoom), which are the window's pane commands by number.
    ToolBarCanvasGL* dibujo = padre->getBarras().front();
    EXPECT_EQ(dibujo->GetToolsCount(), 7u) << "undo and redo removed";
    for (int id : {6003, 6004, 6005}) {
        wxCommandEvent e(wxEVT_TOOL, id);
        e.SetEventObject(dibujo);
        padre->GetEventHandler()->ProcessEvent(e);
    }
    EXPECT_TRUE(g.GetPane("peralte").IsShown());
    EXPECT_TRUE(g.GetPane("canvas").IsShown());
    EXPECT_TRUE(g.GetPane("arbol").IsShown());
    // The toolbars' interface updates leave the window's menu bar alone and
    // the window's update leaves the toolbars' tools alone.
    v->GetMenuBar()->Enable(wxID_SAVE, false);
    wxUpdateUIEvent u(6000);
    u.SetEventObject(dibujo);
    padre->GetEventHandler()->ProcessEvent(u);
    EXPECT_FALSE(v->GetMenuBar()->IsEnabled(wxID_SAVE));
    EXPECT_FALSE(u.GetSetEnabled());
}

TEST_F(Carvolt, ExportarADXFConOtroColorNoCambiaLaPantalla) {
    CarvoltMDIFrame* v = abre("0 2 -2\n100 4 -4\n");
    const std::string salida = tmp / "diagrama.dxf";
    const ConfigPeralte antes = configPeralteGuardada();
    std::vector<wxString> lanzados;
    Lanzador previo = instalaLanzador([&](const std::vector<wxString>& a) {
        lanzados.insert(lanzados.end(), a.begin(), a.end());
        return true;
    });
    responde = [&](wxDialog& d, wxString*) {
        if (dynamic_cast<wxMessageDialog*>(&d))
            return int(wxID_NO);
        PeralteConfigPanel* pagina = nullptr;
        std::function<void(wxWindow*)> busca = [&](wxWindow* w) {
            for (wxWindow* h : w->GetChildren()) {
                if (auto* p = dynamic_cast<PeralteConfigPanel*>(h))
                    pagina = p;
                busca(h);
            }
        };
        busca(&d);
        EXPECT_TRUE(pagina);
        if (pagina) {
            pagina->TransferDataToWindow();
            pagina->textoColorIzquierdo = "#0000FF";
            pagina->TransferDataToWindow();
        }
        for (wxWindow* h : d.GetChildren())
            if (auto* f = dynamic_cast<FicheroPanel*>(h))
                f->getTexto()->SetValue(wxString(salida));
        d.TransferDataFromWindow();
        return int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_EXPORTAR_DXF);
    instalaLanzador(previo);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(),
              wxString::FromUTF8("Los peraltes se han exportado correctamente.\n¿Desea abrir el fichero creado?"));
    EXPECT_TRUE(lanzados.empty()) << "No opens nothing";
    EXPECT_EQ(configPeralteGuardada().colorIzquierdo, antes.colorIzquierdo) << "the screen keeps its colour";
    if (pruebas::hayModuloPython("ezdxf")) {
        std::string r;
        EXPECT_EQ(pruebas::ejecutaPython("import sys, ezdxf\n"
                                         "doc = ezdxf.readfile(sys.argv[1])\n"
                                         "print(doc.layers.get('Peralte_izquierdo').color)\n",
                                         {salida}, r),
                  0)
            << r;
        EXPECT_EQ(r.substr(0, 1), "5") << r;
    }
    // The settings dialog still shows the previous colour.
    wxString mostrado;
    responde = [&](wxDialog& d, wxString*) {
        std::function<void(wxWindow*)> busca = [&](wxWindow* w) {
            for (wxWindow* h : w->GetChildren()) {
                if (auto* p = dynamic_cast<PeralteConfigPanel*>(h))
                    mostrado = p->textoColorIzquierdo;
                busca(h);
            }
        };
        busca(&d);
        return int(wxID_CANCEL);
    };
    menu(v, CarvoltMDIFrame::ID_CONFIGURACION);
    EXPECT_EQ(mostrado.Upper(), "#FF0000");

    // Yes to the question: the file goes to the program the system has for
    // DXF drawings, as one argument, or the user is told there is none.
    mensajes.clear();
    lanzados.clear();
    previo = instalaLanzador([&](const std::vector<wxString>& a) {
        lanzados.insert(lanzados.end(), a.begin(), a.end());
        return true;
    });
    responde = [&](wxDialog& d, wxString*) {
        for (wxWindow* h : todas(&d))
            if (auto* f = dynamic_cast<FicheroPanel*>(h))
                f->getTexto()->SetValue(wxString(salida));
        d.TransferDataFromWindow();
        return dynamic_cast<wxMessageDialog*>(&d) ? int(wxID_YES) : int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_EXPORTAR_DXF);
    instalaLanzador(previo);
    if (lanzados.empty()) {
        ASSERT_EQ(mensajes.size(), 2u);
        EXPECT_EQ(mensajes.back(),
                  wxString::FromUTF8("No se ha encontrado una aplicación para abrir el fichero:\n") + wxString(salida));
    } else {
        EXPECT_EQ(lanzados.back(), wxString(salida));
    }

    // A file that cannot be written is said instead of the success question.
    mensajes.clear();
    responde = [&](wxDialog& d, wxString*) {
        for (wxWindow* h : d.GetChildren())
            if (auto* f = dynamic_cast<FicheroPanel*>(h))
                f->getTexto()->SetValue(wxString(tmp / "no/existe/x.dxf"));
        d.TransferDataFromWindow();
        return dynamic_cast<wxMessageDialog*>(&d) ? int(wxID_YES) : int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_EXPORTAR_DXF);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes.back().StartsWith("No se ha podido escribir el fichero:")) << mensajes.back();
}

TEST_F(Carvolt, SalirPreguntaPorLasTablasModificadas) {
    CarvoltMDIFrame* uno = abre(kTresFilas, "uno.per");
    CarvoltMDIFrame* dos = abre(kTresFilas, "dos.per");
    // Nothing modified: no question.
    titulos.clear();
    auto* otro = new CarvoltMDIParent(nullptr, wxID_ANY);
    otro->creaVentanaPeralte(nullptr);
    EXPECT_TRUE(otro->Close(false));
    EXPECT_TRUE(titulos.empty());
    pruebas::procesaEventos(50);

    dos->getPanel()->setModificado(true);
    wxArrayString nombres;
    wxArrayInt marcadas;
    responde = [&](wxDialog& d, wxString*) {
        if (auto* m = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
            m->TransferDataFromWindow();
            marcadas = m->GetSelections();
        }
        return int(wxID_CANCEL);
    };
    EXPECT_FALSE(padre->Close(false));
    EXPECT_EQ(titulos.back(), "Peraltes abiertos");
    ASSERT_EQ(marcadas.size(), 1u);
    EXPECT_EQ(marcadas[0], 1) << "the modified table ticked";
    EXPECT_EQ(padre->getVentanas().size(), 2u);

    // Its save fails (the file went read-only): the program stays.
    const std::string ruta = dos->getFichero().utf8_string();
    const std::string contenido = leeTodo(ruta);
    chmod(ruta.c_str(), 0444);
    responde = [](wxDialog& d, wxString*) {
        d.TransferDataFromWindow();
        return int(wxID_OK);
    };
    EXPECT_FALSE(padre->Close(false));
    EXPECT_TRUE(dos->estaModificado());
    chmod(ruta.c_str(), 0644);

    // Everything deselected: nothing saved, the program ends.
    dos->getPeralte().setPeralte(300, 1, 1);
    responde = [](wxDialog& d, wxString*) {
        if (auto* m = dynamic_cast<wxMultiChoiceDialog*>(&d))
            m->SetSelections(wxArrayInt());
        return int(wxID_OK);
    };
    (void)uno;
    EXPECT_TRUE(padre->Close(false));
    EXPECT_EQ(leeTodo(ruta), contenido);
    pruebas::procesaEventos(50);
    padre = new CarvoltMDIParent(nullptr, wxID_ANY);
}

TEST_F(Carvolt, CerrarUnaTablaModificadaPreguntaYLaSacaDelConjunto) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    v->getPanel()->setModificado(true);
    responde = [](wxDialog&, wxString*) { return int(wxID_NO); };
    menu(v, wxID_CLOSE);
    EXPECT_EQ(padre->getVentanas().size(), 1u);
    responde = nullptr;
    menu(v, wxID_CLOSE);
    pruebas::procesaEventos(50);
    EXPECT_TRUE(padre->getVentanas().empty());
}

TEST_F(Carvolt, OrdenesDelMenuDeLaVentana) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    // "Configuración...": a colour changed and accepted reaches the diagram.
    responde = [](wxDialog& d, wxString*) {
        for (wxWindow* w : todas(&d))
            if (auto* p = dynamic_cast<PeralteConfigPanel*>(w)) {
                p->TransferDataToWindow();
                p->textoColorIzquierdo = "#0000FF";
                p->TransferDataToWindow();
            }
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        d.GetEventHandler()->ProcessEvent(ok);
        return int(wxID_OK);
    };
    menu(v, CarvoltMDIFrame::ID_CONFIGURACION);
    EXPECT_EQ(titulos.back(), wxString::FromUTF8("Configuración"));
    CapaFiguras* izquierda = v->getDibujo().getCapa("Peralte izquierdo");
    ASSERT_TRUE(izquierda);
    EXPECT_EQ(izquierda->getColor(), ColorRGBA(0, 0, 255));

    // "Acerca de..." of the window's menu is the parent's.
    responde = nullptr;
    menu(v, wxID_ABOUT);
    EXPECT_EQ(titulos.back(), "Acerca de Carvolt");

    // Save As: a new name, written, in the title.
    const std::string copia = tmp / "copia.per";
    responde = [&](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = wxString(copia);
        return int(wxID_OK);
    };
    v->getPanel()->setModificado(true);
    menu(v, wxID_SAVEAS);
    EXPECT_EQ(v->GetTitle(), wxString(copia));
    EXPECT_EQ(leeTodo(copia), "0.000 2.000 -2.000\n100.000 4.000 -4.000\n200.000 2.000 -2.000\n");
    EXPECT_FALSE(v->estaModificado());
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    pruebas::procesaEventos(20);
    EXPECT_TRUE(v->GetMenuBar()->IsEnabled(wxID_SAVE));

    // Find opens the table's search.
    menu(v, wxID_FIND);
    EXPECT_EQ(titulos.back(), "Buscar en la tabla");

    // Quit from the window's menu, Cancel in the list of modified tables:
    // the program goes on.
    v->getPanel()->setModificado(true);
    responde = [](wxDialog&, wxString*) { return int(wxID_CANCEL); };
    menu(v, wxID_EXIT);
    EXPECT_EQ(titulos.back(), "Peraltes abiertos");
    EXPECT_EQ(padre->getVentanas().size(), 1u);
    EXPECT_TRUE(padre->IsShown());
}

TEST_F(Carvolt, ElMenuDelArbolEsElDeLaFilaDelNodo) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    padre->Raise();
    pruebas::procesaEventos(100);
    // The tree asks for the menu of the node of row 2; the menu is closed
    // with Escape once it is up.
    wxTreeItemIdValue c;
    const wxTreeItemId raiz = v->getArbol()->GetRootItem();
    wxTreeItemId nodo = v->getArbol()->GetFirstChild(raiz, c);
    nodo = v->getArbol()->GetNextSibling(v->getArbol()->GetNextSibling(nodo));
    EventoArbol e(kEVT_MENU_ARBOL, CarvoltMDIFrame::ID_ARBOL);
    e.setDatos(nodo, reinterpret_cast<void*>(static_cast<intptr_t>(2)));
    e.SetEventObject(v->getArbol());
    bool abierto = false;
    wxTimer cierra;
    cierra.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        abierto = true;
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
    });
    cierra.StartOnce(300);
    v->GetEventHandler()->ProcessEvent(e);
    cierra.Stop();
    EXPECT_TRUE(abierto) << "the menu waited for the user";
    EXPECT_EQ(v->getPanel()->getGrid()->GetGridCursorRow(), 2) << "the menu is the row's";
}

// Types a left value into the row's cell with the keyboard, as a user
// does, with the program's window raised; whether the table took it within three seconds.
bool tecleaIzquierdo(wxWindow* padre, CarvoltMDIFrame* v, int fila, const char* texto, double esperado) {
    PeralteGrid* grid = v->getPanel()->getGrid();
    padre->Raise();
    grid->SetFocus();
    grid->SetGridCursor(fila, 1);
    pruebas::procesaEventos(150);
    wxUIActionSimulator sim;
    sim.Text(texto);
    sim.Char(WXK_RETURN);
    return pruebas::esperaHasta([&] { return filas(v->getPeralte())[static_cast<size_t>(fila)].izquierdo == esperado; },
                                3000);
}

TEST_F(Carvolt, LaVarianteDeEjemploDeUnExtremoAlOtro) {
    const std::string original = leeTodo(QUORVEL_EJEMPLOS "/variante.per");
    const std::string ruta = fichero("variante.per", original.c_str());
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(ruta.c_str());
    pruebas::procesaEventos(200);
    pruebas::capturaSiSePide(padre, "carvolt_variante");
    int fila = -1;
    const std::vector<Fila> r = filas(v->getPeralte());
    for (size_t i = 0; i < r.size(); ++i)
        if (std::abs(r[i].pk - 408.889) < 1e-6)
            fila = static_cast<int>(i);
    ASSERT_GE(fila, 0);
    // The left value of that row typed into the table with the keyboard.
    ASSERT_TRUE(tecleaIzquierdo(padre, v, fila, "6.5", 6.5));
    EXPECT_TRUE(v->estaModificado());
    // The diagram shows it.
    auto* izq = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_TRUE(izq);
    EXPECT_DOUBLE_EQ(izq->getPunto(fila).y, 6.5 * 5);
    // A right-side vertex dragged, then the drag undone.
    v->getCanvas()->ampliaExtension();
    const Fila f = r[static_cast<size_t>(fila) + 1];
    const Fila g = r[static_cast<size_t>(fila) + 2];
    arrastra(v, (f.pk + g.pk) / 2, (f.derecho + g.derecho) * 2.5, f.pk, f.derecho * 5, f.derecho * 5 - 10);
    EXPECT_NE(filas(v->getPeralte())[static_cast<size_t>(fila) + 1].derecho, f.derecho);
    menu(v, wxID_UNDO);
    menu(v, wxID_SAVE);
    EXPECT_FALSE(v->estaModificado());
    const std::vector<std::string> a = lineas(original), b = lineas(leeTodo(ruta));
    ASSERT_EQ(a.size(), b.size());
    int distintas = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++distintas;
            EXPECT_EQ(b[i].rfind("408.889 6.500 ", 0), 0u) << b[i];
        }
    EXPECT_EQ(distintas, 1);
    // Reopened, the table holds the typed value.
    menu(v, wxID_CLOSE);
    pruebas::procesaEventos(50);
    CarvoltMDIFrame* otra = padre->creaVentanaPeralte(ruta.c_str());
    pruebas::procesaEventos(100);
    EXPECT_EQ(filas(otra->getPeralte())[static_cast<size_t>(fila)].izquierdo, 6.5);
    v = otra;

    // "Borrar Todo" shows at once in the tree and the diagram.
    v->getPanel()->borraTodo();
    EXPECT_EQ(v->getArbol()->GetChildrenCount(v->getArbol()->GetRootItem(), false),
              static_cast<size_t>(v->getPeralte().getNumEntradas()));
    EXPECT_LE(v->getPeralte().getNumEntradas(), 1);
}

// A line of a cant file as this test reads it: a station, then either the
// two cants or a letter (a break of the table).
struct LineaPer {
    double pk = 0, izquierdo = 0, derecho = 0;
    std::string marca;
    bool operator==(const LineaPer& o) const {
        return pk == o.pk && marca == o.marca && izquierdo == o.izquierdo && derecho == o.derecho;
    }
};

std::vector<LineaPer> leePer(const std::string& texto) {
    std::vector<LineaPer> r;
    for (const std::string& l : lineas(texto)) {
        LineaPer f;
        std::istringstream s(l);
        std::string a, b;
        s >> f.pk >> a;
        EXPECT_FALSE(s.fail()) << l;
        if (a.size() == 1 && std::isalpha(static_cast<unsigned char>(a[0]))) {
            f.marca = a;
        } else {
            f.izquierdo = std::stod(a);
            s >> f.derecho;
            EXPECT_FALSE(s.fail()) << l;
        }
        EXPECT_FALSE(s >> b) << "sobra '" << b << "' en " << l;
        r.push_back(f);
    }
    return r;
}

// The example opened in the window: a cell typed into the table and a
// vertex dragged on the diagram, both undone and redone from the window's
// menu (the table as it was after each step), then saved and reopened: the
// file differs from the example only in the two edited values.
TEST_F(Carvolt, LaVarianteDeEjemploDeshechaYRehecha) {
    const std::string original = leeTodo(QUORVEL_EJEMPLOS "/variante.per");
    const std::string ruta = fichero("variante.per", original.c_str());
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(ruta.c_str());
    pruebas::procesaEventos(200);
    std::vector<std::vector<Fila>> fotos{filas(v->getPeralte())};
    int fila = -1;
    for (size_t i = 0; i < fotos[0].size(); ++i)
        if (std::abs(fotos[0][i].pk - 408.889) < 1e-6)
            fila = static_cast<int>(i);
    ASSERT_GE(fila, 0);
    const size_t k = static_cast<size_t>(fila);

    // The left value of that row typed into the table with the keyboard.
    ASSERT_TRUE(tecleaIzquierdo(padre, v, fila, "6.5", 6.5));
    fotos.push_back(filas(v->getPeralte()));
    // The right value of the next row dragged 2 % down on the diagram.
    v->getCanvas()->ampliaExtension();
    const Fila f = fotos[0][k + 1], g = fotos[0][k + 2];
    arrastra(v, (f.pk + g.pk) / 2, (f.derecho + g.derecho) * 2.5, f.pk, f.derecho * 5, f.derecho * 5 - 10);
    fotos.push_back(filas(v->getPeralte()));
    const Fila arrastrada = fotos[2][k + 1];
    // Where the pointer lands: a whole pixel of the view over the example.
    EXPECT_NEAR(arrastrada.derecho, f.derecho - 2, 0.2);
    EXPECT_EQ(arrastrada.pk, f.pk);
    EXPECT_EQ(arrastrada.izquierdo, f.izquierdo);
    ASSERT_EQ(fotos[2].size(), fotos[0].size()) << "the drag added no row";

    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[1]) << "the drag undone";
    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[0]) << "the typed cell undone";
    EXPECT_EQ(v->getPanel()->getGrid()->GetCellValue(fila, 1), "7.000");
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[1]) << "the typed cell redone";
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[2]) << "the drag redone";
    menu(v, wxID_REDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[2]) << "nothing more to redo";
    // The diagram follows the table.
    auto* der = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO));
    auto* izq = dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_TRUE(der && izq);
    EXPECT_DOUBLE_EQ(izq->getPunto(fila).y, 6.5 * 5);
    EXPECT_NEAR(der->getPunto(fila + 1).y, arrastrada.derecho * 5, 1e-9);

    menu(v, wxID_SAVE);
    EXPECT_FALSE(v->estaModificado());
    const std::vector<LineaPer> antes = leePer(original), despues = leePer(leeTodo(ruta));
    ASSERT_EQ(antes.size(), despues.size());
    std::vector<LineaPer> esperadas = antes;
    size_t editadas = 0;
    for (LineaPer& l : esperadas) {
        if (l.pk == fotos[0][k].pk) {
            l.izquierdo = 6.5;
            ++editadas;
        } else if (l.pk == f.pk) {
            l.derecho = std::round(arrastrada.derecho * 1000) / 1000;
            ++editadas;
        }
    }
    ASSERT_EQ(editadas, 2u);
    for (size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(despues[i].pk, esperadas[i].pk) << i;
        EXPECT_EQ(despues[i].marca, esperadas[i].marca) << i;
        EXPECT_NEAR(despues[i].izquierdo, esperadas[i].izquierdo, 1e-9) << i;
        EXPECT_NEAR(despues[i].derecho, esperadas[i].derecho, 1e-9) << i;
    }
    // Reopened, the table holds both edits.
    menu(v, wxID_CLOSE);
    pruebas::procesaEventos(50);
    CarvoltMDIFrame* otra = padre->creaVentanaPeralte(ruta.c_str());
    pruebas::procesaEventos(100);
    const std::vector<Fila> reabiertas = filas(otra->getPeralte());
    ASSERT_EQ(reabiertas.size(), fotos[2].size());
    EXPECT_EQ(reabiertas[k].izquierdo, 6.5);
    EXPECT_NEAR(reabiertas[k + 1].derecho, arrastrada.derecho, 5e-4);
}

// Every committed change of the table is one step of the window's history,
// whatever made it: Undo and Redo from the menu walk over cells typed in the
// table and a drag on the diagram in the order they were made; the saved
// and reopened file holds exactly the edits left.
TEST_F(Carvolt, DeshacerYRehacerRecorrenLasEdicionesDeTablaYDiagrama) {
    CarvoltMDIFrame* v = abre(kTresFilas);
    PeralteGrid* grid = v->getPanel()->getGrid();
    // A value typed into a cell: the grid tells of the changed cell.
    auto escribe = [&](int fila, int col, const char* texto) {
        grid->SetGridCursor(fila, col);
        grid->SetCellValue(fila, col, texto);
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, col);
        grid->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(20);
    };
    std::vector<std::vector<Fila>> fotos{filas(v->getPeralte())};
    const std::vector<std::function<void()>> ediciones{
        [&] { escribe(1, 1, "5"); },
        [&] { arrastra(v, 150, -15, 200, -10, -20); },
        [&] { escribe(0, 2, "-3"); },
    };
    for (const auto& e : ediciones) {
        e();
        ASSERT_FALSE(filas(v->getPeralte()) == fotos.back()) << "edit " << fotos.size() << " changed the table";
        fotos.push_back(filas(v->getPeralte()));
    }
    for (size_t k = fotos.size() - 1; k > 0; --k) {
        menu(v, wxID_UNDO);
        EXPECT_EQ(filas(v->getPeralte()), fotos[k - 1]) << "undo back to step " << k - 1;
    }
    menu(v, wxID_UNDO);
    EXPECT_EQ(filas(v->getPeralte()), fotos[0]) << "nothing more to undo";
    for (size_t k = 1; k < fotos.size(); ++k) {
        menu(v, wxID_REDO);
        EXPECT_EQ(filas(v->getPeralte()), fotos[k]) << "redo to step " << k;
    }

    menu(v, wxID_SAVE);
    const std::string ruta = tmp / "tabla.per";
    std::vector<Fila> guardadas;
    for (const std::string& l : lineas(leeTodo(ruta))) {
        Fila f{};
        std::istringstream s(l);
        s >> f.pk >> f.izquierdo >> f.derecho;
        ASSERT_FALSE(s.fail()) << l;
        guardadas.push_back(f);
    }
    ASSERT_EQ(guardadas.size(), 3u);
    EXPECT_TRUE(guardadas[0] == (Fila{0, 2, -3}));
    EXPECT_TRUE(guardadas[1] == (Fila{100, 5, -4}));
    EXPECT_EQ(guardadas[2].pk, 200.0);
    EXPECT_EQ(guardadas[2].izquierdo, 2.0);
    EXPECT_NEAR(guardadas[2].derecho, -4.0, 0.05);
    CarvoltMDIFrame* otra = padre->creaVentanaPeralte(ruta.c_str());
    pruebas::procesaEventos(50);
    EXPECT_EQ(filas(otra->getPeralte()), guardadas);
}

TEST_F(Carvolt, UnaVersionNuevaBorraLosAjustesSoloSiHayDisposicion) {
    wxConfigBase* cfg = wxConfigBase::Get(false);
    EXPECT_EQ(cfg->Read("Version", ""), wxString::FromUTF8("v1.0.0\n\n7 Abril 2009 17:14:00"));
    cfg->Write("Version", "v0.9");
    cfg->Write("/peralte/ColorIzq", "#0000FF");
    cfg->Flush();
    CarvoltMDIApp::preparaConfiguracion("carvolt_pruebas");
    EXPECT_TRUE(wxConfigBase::Get(false)->HasEntry("/peralte/ColorIzq")) << "no MainLayout: kept";
    wxConfigBase::Get(false)->Write("Version", "v0.9");
    wxConfigBase::Get(false)->Write("MainLayout", "x");
    wxConfigBase::Get(false)->Flush();
    CarvoltMDIApp::preparaConfiguracion("carvolt_pruebas");
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/peralte/ColorIzq"));
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("MainLayout"));
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Version", ""), wxString::FromUTF8(kVersionCarvolt));
}

TEST(CarvoltLineaDeOrdenes, InterruptoresYFichero) {
    pruebas::compruebaLineaDeOrdenes<CarvoltMDIApp>({
        {{"carvolt", "-n"}, true, "", true},
        {{"carvolt", "--noregistra", "tabla.per"}, true, "tabla.per", true},
        {{"carvolt", "tabla.per"}, true, "tabla.per", false},
        {{"carvolt", "-x"}, false, "", false},
        {{"carvolt", "a.per", "b.per"}, false, "", false},
    });
}

}  // namespace

namespace {

// The program itself, started as a user starts it.
int ejecutaPrograma(const std::string& argumentos, const std::string& entorno = "") {
    const std::string orden = entorno + " timeout 20 " + QUORVEL_CARVOLT + " " + argumentos + " >/dev/null 2>&1";
    const int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

TEST(CarvoltPrograma, UnaLineaDeOrdenesMalaNoAbreVentanaYTerminaConError) {
    pruebas::CarpetaTemporal tmp;
    const std::string entorno = "XDG_CONFIG_HOME=" + tmp.ruta();
    // An unknown switch and a second file: the usage message, no window
    // (the program ends at once, far before the time limit).
    EXPECT_NE(ejecutaPrograma("-x", entorno), 0);
    EXPECT_NE(ejecutaPrograma("a.per b.per", entorno), 0);
    EXPECT_NE(ejecutaPrograma("a.per b.per", entorno), 124) << "ended by the time limit: a window was open";
}

TEST(CarvoltPrograma, LosNumerosConPuntoConUnIdiomaDeComa) {
    const char* previo = setlocale(LC_ALL, nullptr);
    const std::string antes = previo ? previo : "C";
    if (!setlocale(LC_ALL, "es_ES.UTF-8"))
        GTEST_SKIP() << "no está instalado es_ES.UTF-8";
    plataforma::ajustaLocalePrograma();  // what the application does after the language
    pruebas::CarpetaTemporal tmp;
    ejes::Peralte t;
    t.setPeralte(12.5, 2.5, -2.25);
    t.setPeralte(112.5, 4.5, -4.25);
    ASSERT_TRUE(t.guarda(tmp / "t.per"));
    EXPECT_EQ(leeTodo(tmp / "t.per"), "12.500 2.500 -2.250\n112.500 4.500 -4.250\n");
    ejes::Peralte u;
    ASSERT_TRUE(u.lee(tmp / "t.per"));
    EXPECT_EQ(filas(u)[0], (Fila{12.5, 2.5, -2.25}));
    EXPECT_EQ(CarvoltMDIFrame::textoCursor(t, 62.5), "P.K. = 62.500 Izq = 3.5000 Der = -3.2500");
    setlocale(LC_ALL, antes.c_str());
}

}  // namespace

namespace {

// The window's icon, the grid dialog of its "Ver" menu and the
// curvature band as the engineer looks at it.

TEST_F(Carvolt, ElMarcoLlevaElIconoDelPrograma) { pruebas::compruebaIconoPrograma(padre); }

TEST_F(Carvolt, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(nullptr);
    pruebas::procesaEventos(100);
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}


// The example road's curvature band, zoomed on its curves as an engineer
// looks at it (saved when QUORVEL_CAPTURAS names a folder): the labels stand
// over the right-hand curve and under the left-hand one, clear of the lines.
TEST_F(Carvolt, LaBandaDeCurvaturaDelEjemplo) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(QUORVEL_EJEMPLOS "/variante.per");
    pruebas::procesaEventos(200);
    responde = [](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = QUORVEL_EJEMPLOS "/variante.eje";
        return static_cast<int>(wxID_OK);
    };
    wxCommandEvent e(wxEVT_MENU, CarvoltMDIFrame::ID_ABRIR_EJE);
    e.SetEventObject(v);
    v->GetEventHandler()->ProcessEvent(e);
    ASSERT_TRUE(v->getDibujo().getCapa("Curvatura"));
    v->getCanvas()->ampliaExtension();
    v->getCanvas()->amplia(0.5);
    v->getCanvas()->Refresh();
    pruebas::procesaEventos(300);
    pruebas::capturaSiSePide(padre, "carvolt_banda_curvatura");
}

}  // namespace

// --- Edits reach the drawing once, by the rows they changed --------------------

// Twelve rows 20 m apart, crowns and curves to both sides.
std::string doceFilas() {
    std::string t;
    for (int i = 0; i < 12; ++i) {
        const double c = i % 3 == 0 ? 2.0 : 5.0 + i % 2;
        t += std::to_string(20 * i) + " " + std::to_string(i % 2 ? c : -c) + " " + std::to_string(i % 2 ? -c : c) +
             "\n";
    }
    return t;
}

// A value typed into a cell and taken, as the grid tells of it: its own
// notice at once and the queued one after.
void escribeCelda(CarvoltMDIFrame* v, int fila, int col, const char* texto) {
    PeralteGrid* grid = v->getPanel()->getGrid();
    grid->SetGridCursor(fila, col);
    grid->SetCellValue(fila, col, texto);
    wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, col);
    grid->GetEventHandler()->ProcessEvent(e);
    pruebas::procesaEventos(40);
}

struct EdicionTabla {
    const char* nombre;
    std::function<void(CarvoltMDIFrame*)> hace;
};

// The edits of a user on the twelve rows: cells of the middle and of the
// first row, a station (taken with the row's left value, as the entry rules
// take a row), a drag of a vertex, undo and redo through the menu, and last
// the last row, whose right value adds the next row.
std::vector<EdicionTabla> edicionesDeDoceFilas() {
    return {
        {"izquierdo de una fila", [](CarvoltMDIFrame* v) { escribeCelda(v, 5, 1, "6.5"); }},
        {"derecho que cambia de signo", [](CarvoltMDIFrame* v) { escribeCelda(v, 4, 2, "3"); }},
        {"primera fila", [](CarvoltMDIFrame* v) { escribeCelda(v, 0, 2, "-3"); }},
        {"P.K. de una fila",
         [](CarvoltMDIFrame* v) {
             escribeCelda(v, 3, 0, "65");
             escribeCelda(v, 3, 1, "-1");
         }},
        {"P.K. de la primera fila",
         [](CarvoltMDIFrame* v) {
             escribeCelda(v, 0, 0, "-15");
             escribeCelda(v, 0, 1, "-2");
         }},
        // Row 7 (140 m) has 6 % on the left, at 30 drawing units.
        {"arrastre de un vertice", [](CarvoltMDIFrame* v) { Carvolt::arrastraVertice(v, 130, 10, 140, 30, 40); }},
        {"deshacer", [](CarvoltMDIFrame* v) { Carvolt::menuVentana(v, wxID_UNDO); }},
        {"deshacer otra vez", [](CarvoltMDIFrame* v) { Carvolt::menuVentana(v, wxID_UNDO); }},
        {"rehacer", [](CarvoltMDIFrame* v) { Carvolt::menuVentana(v, wxID_REDO); }},
        {"ultima fila", [](CarvoltMDIFrame* v) { escribeCelda(v, 11, 2, "-1.5"); }},
    };
}

// The pixels of the canvas that change when the drawing is built whole
// again; -1 when the canvas could not be captured.
int pixelesDistintosDelEntero(CarvoltMDIFrame* v) {
    return pruebas::pixelesDistintosDelEntero(
        v->getCanvas(), [v] { v->redibuja(); }, 40);
}

TEST_F(Carvolt, CadaEdicionLlegaAlDibujoUnaSolaVez) {
    CarvoltMDIFrame* v = abre(doceFilas().c_str());
    {
        // A cell taken with the value it had, a selection, a save: the
        // drawing already shows the table.
        const int reconstrucciones = v->getReconstrucciones();
        escribeCelda(v, 2, 1, v->getPanel()->getGrid()->GetCellValue(2, 1).utf8_string().c_str());
        v->getPanel()->getGrid()->SelectRow(3);
        pruebas::procesaEventos(60);
        menu(v, wxID_SAVE);
        pruebas::procesaEventos(60);
        EXPECT_EQ(v->getReconstrucciones(), reconstrucciones);
    }
    for (const EdicionTabla& e : edicionesDeDoceFilas()) {
        const std::vector<Fila> antes = filas(v->getPeralte());
        const int reconstrucciones = v->getReconstrucciones();
        e.hace(v);
        pruebas::procesaEventos(60);
        ASSERT_FALSE(filas(v->getPeralte()) == antes) << e.nombre << " changed the table";
        EXPECT_EQ(v->getReconstrucciones() - reconstrucciones, 1) << e.nombre;
    }
}

// Every node made under `nodo`, depth first: its text, icon and whether it
// is expanded.
std::vector<std::string> nodosArbol(ArbolEventos* a, const wxTreeItemId& nodo) {
    std::vector<std::string> r;
    wxTreeItemIdValue c;
    for (wxTreeItemId h = a->GetFirstChild(nodo, c); h.IsOk(); h = a->GetNextChild(nodo, c)) {
        r.push_back(a->GetItemText(h).utf8_string() + " | " + std::to_string(a->GetItemImage(h)) +
                    (a->IsExpanded(h) ? " +" : ""));
        for (const std::string& n : nodosArbol(a, h))
            r.push_back("  " + n);
    }
    return r;
}

wxTreeItemId hijo(ArbolEventos* a, const wxTreeItemId& nodo, int k) {
    wxTreeItemIdValue c;
    wxTreeItemId h = a->GetFirstChild(nodo, c);
    for (int i = 0; i < k && h.IsOk(); ++i)
        h = a->GetNextChild(nodo, c);
    return h;
}

// After each edit the tree shows the table as a tree filled anew from it
// shows it, the row node the user expanded still expanded while the table
// keeps its rows; and the grid's cells show the table, its cursor on row 0
// after an undo or a redo, as when the table is shown anew.
TEST_F(Carvolt, ElArbolYLaTablaSiguenCadaEdicion) {
    CarvoltMDIFrame* v = abre(doceFilas().c_str());
    ArbolEventos* arbol = v->getArbol();
    arbol->Expand(hijo(arbol, arbol->GetRootItem(), 5));
    wxFrame* marco = new wxFrame(padre, wxID_ANY, "Árbol");
    for (const EdicionTabla& e : edicionesDeDoceFilas()) {
        const int antes = v->getPeralte().getNumEntradas();
        e.hace(v);
        pruebas::procesaEventos(60);
        const ejes::Peralte& t = v->getPeralte();
        const bool mismasFilas = t.getNumEntradas() == antes;
        EXPECT_EQ(arbol->IsExpanded(hijo(arbol, arbol->GetRootItem(), 5)), mismasFilas) << e.nombre;

        auto* otro = new ArbolEventos(marco, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
        otro->AssignImageList(new wxImageList(16, 16, true, 1));
        {
            IconosPeralte iconos(otro);
            const wxTreeItemId raiz = otro->insertaRaiz("Peraltes", CarvoltMDIFrame::ID_NODO, nullptr);
            iconos.rellenaArbol(&t, raiz, CarvoltMDIFrame::ID_NODO);
            otro->Expand(raiz);
            if (mismasFilas)
                otro->Expand(hijo(otro, raiz, 5));
            EXPECT_EQ(nodosArbol(arbol, arbol->GetRootItem()), nodosArbol(otro, raiz)) << e.nombre;
        }
        otro->Destroy();

        PeralteGrid* grid = v->getPanel()->getGrid();
        ASSERT_EQ(grid->GetNumberRows(), t.getNumEntradas()) << e.nombre;
        for (int r = 0; r < t.getNumEntradas(); ++r) {
            double valores[3] = {};
            t.getFila(r, valores[0], valores[1], valores[2]);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(std::atof(grid->GetCellValue(r, c).utf8_string().c_str()), valores[c], 5e-4)
                    << e.nombre << " fila " << r << " columna " << c;
        }
        if (std::string(e.nombre).rfind("deshacer", 0) == 0 || std::string(e.nombre) == "rehacer") {
            EXPECT_EQ(grid->GetGridCursorRow(), 0) << e.nombre;
            EXPECT_EQ(grid->getFila(), 0) << e.nombre;
            EXPECT_FALSE(grid->esProvisional()) << e.nombre;
        }
    }
    marco->Destroy();
}

TEST_F(Carvolt, ElDibujoPorFilasEsElDibujoEnteroPixelAPixel) {
    CarvoltMDIFrame* v = abre(doceFilas().c_str());
    padre->Raise();
    pruebas::procesaEventos(200);
    const DiagramaPeralte diagrama(1.0, 5.0, true);
    for (const EdicionTabla& e : edicionesDeDoceFilas()) {
        // The station labels by serial number: those of rows the edit left
        // alone must be kept.
        CapaFiguras* pks = v->getDibujo().getCapa(diagrama.capaPK);
        ASSERT_NE(pks, nullptr);
        std::vector<uint64_t> series;
        for (int i = 0; i < pks->getNumFiguras(); ++i)
            series.push_back(pks->getFigura(i)->getSerie());
        const std::vector<Fila> antes = filas(v->getPeralte());
        const int reconstrucciones = v->getReconstrucciones();
        e.hace(v);
        pruebas::procesaEventos(60);
        const std::vector<Fila> despues = filas(v->getPeralte());
        ASSERT_FALSE(despues == antes) << e.nombre << " changed the table";
        if (despues.size() == antes.size()) {
            // Rows next to a changed one keep their labels as well.
            int conservadas = 0, iguales = 0;
            pks = v->getDibujo().getCapa(diagrama.capaPK);
            for (size_t i = 0; i < despues.size(); ++i) {
                if (!(despues[i] == antes[i]))
                    continue;
                ++iguales;
                conservadas += pks->getFigura(static_cast<int>(i))->getSerie() == series[i] ? 1 : 0;
            }
            EXPECT_EQ(conservadas, iguales) << e.nombre << ": the rows it did not change keep their figures";
            EXPECT_GE(iguales, 10) << e.nombre;
        }

        EXPECT_EQ(v->getReconstrucciones(), reconstrucciones + 1) << e.nombre;
        EXPECT_EQ(pixelesDistintosDelEntero(v), 0) << e.nombre << ": pixels that differ from the whole drawing";
    }
    pruebas::capturaSiSePide(padre, "carvolt_ediciones_por_filas");
}

// An edit of another figure of the drawing (a label moved) is undone by
// drawing the whole table again, as before.
TEST_F(Carvolt, MoverOtraFiguraDelDibujoLoDibujaEntero) {
    CarvoltMDIFrame* v = abre(doceFilas().c_str());
    const DiagramaPeralte diagrama(1.0, 5.0, true);
    CapaFiguras* pks = v->getDibujo().getCapa(diagrama.capaPK);
    ASSERT_NE(pks, nullptr);
    auto* etiqueta = dynamic_cast<cad::Texto*>(pks->getFigura(4));
    ASSERT_NE(etiqueta, nullptr);
    const uint64_t serie = etiqueta->getSerie();
    cad::Figura* copia = etiqueta->clona();
    etiqueta->setPunto(Punto3D(85.0, 5.0, 0.0));
    v->getDibujo().getHistorial().insertaComando(new cad::ComandoIntercambia(etiqueta, copia));
    // As the canvas tells of an edit it made.
    EventoCanvas e(CarvoltMDIFrame::ID_CANVAS, v->getCanvas(), CANVAS_DIBUJO_CAMBIADO);
    e.SetEventObject(v->getCanvas());
    v->ProcessWindowEvent(e);
    pruebas::procesaEventos(40);
    pks = v->getDibujo().getCapa(diagrama.capaPK);
    EXPECT_NE(pks->getFigura(4)->getSerie(), serie) << "the label was drawn again from the table";
    EXPECT_EQ(v->getDibujo().getHistorial().getNumDeshacer(), 0);
}

// Colours changed by another window since this drawing was built: the next
// edit draws it whole, in the new colours, as a whole rebuild does.
TEST_F(Carvolt, AjustesCambiadosEnOtraVentanaDibujanEnteroEnLaSiguienteEdicion) {
    CarvoltMDIFrame* v = abre(doceFilas().c_str());
    padre->Raise();
    pruebas::procesaEventos(200);
    wxConfigBase* config = wxConfigBase::Get(true);
    ASSERT_NE(config, nullptr);
    config->Write("/peralte/ColorIzq", "#2040ff");
    config->Write("/peralte/ColorLinea", "#ffff00");
    const DiagramaPeralte diagrama(1.0, 5.0, true);
    const uint64_t serie = v->getDibujo().getCapa(diagrama.capaPK)->getFigura(9)->getSerie();
    escribeCelda(v, 5, 1, "6.5");
    EXPECT_NE(v->getDibujo().getCapa(diagrama.capaPK)->getFigura(9)->getSerie(), serie) << "drawn whole";
    EXPECT_EQ(pixelesDistintosDelEntero(v), 0);
}
