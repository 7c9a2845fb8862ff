// The grade-line editor's windows under a real X server: opening and reusing
// windows, unreadable files, the close question, quitting with modified
// grade lines, saving and failed saves, the settings reset by version, the
// command line, the exception guard, the status line, the window's commands
// through its own menu events (undo and redo of table, dialog, tool and
// profile edits, tools, imports, DXF export, settings), the engineer's
// drives whose saved files keep exactly the edits and the curve kind, and
// the drag restriction each window owns.

#include "appbase/tests/python_prueba.h"
#include "appkit/arbol_eventos.h"
#include "appkit/arranque.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/restriccion_movimiento.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_medicion.h"
#include "canvas/estados_vertices.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/tests/ventana_editor_prueba.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/nucleo/restriccion_rasante.h"
#include "editors/gradeline/ui/ajustes_rasante.h"
#include "editors/gradeline/ui/herramientas_rasante.h"
#include "editors/gradeline/ui/lumbrex_app.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "editors/gradeline/ui/toolbar_rasante.h"
#include "appkit/tests/dialogos_respondidos.h"
#include "platform/testsupport/linea_ordenes.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/punto3d.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/choicdlg.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <vector>
#include <clocale>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>

namespace {

const char* const kVariante =
    "     0.000  642.350     0.000    0.000 0.000000\n"
    "   520.000  654.150  6500.000  135.795 1.418493\n"
    "  1180.000  641.550  4000.000   76.575 0.732960\n"
    "  1740.000  652.300  7000.000  110.182 0.867154\n"
    "  2016.777  648.900     0.000    0.000 0.000000\n";

const char* const kCresta =
    "     0.000  100.000     0.000    0.000 0.000000\n"
    "   100.000  101.000  2000.000   30.000 0.225000\n"
    "   200.000   99.000     0.000    0.000 0.000000\n";

std::string lee(const std::string& ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream s(texto);
    for (std::string l; std::getline(s, l);)
        v.push_back(l);
    return v;
}

class Lumbrex : public ::testing::Test, protected pruebas::DialogosRespondidos {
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
    std::string fichero(const char* nombre, const char* contenido = kVariante) {
        return tmp.escribe(nombre, contenido);
    }
    // The window's own menu command, as the user's click sends it.
    static void menu(LumbrexMDIFrame* v, int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(e);
    }
    static const Rasante& ras(LumbrexMDIFrame* v) { return v->getRasante(); }
    // The vertex polygon the window drew, as the canvas holds it.
    static cad::Polilinea* poligono(LumbrexMDIFrame* v) {
        return dynamic_cast<cad::Polilinea*>(v->getDibujo().buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    }
    // Moves a vertex of the polygon as a drag leaves it, and tells the window.
    static void arrastra(LumbrexMDIFrame* v, int i, double pk, double cota) {
        cad::Polilinea* p = poligono(v);
        ASSERT_NE(p, nullptr);
        p->setVertice(i, Punto3D(pk, cota * 5.0, 0.0), 0.0);
        v->getCanvas()->enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
    }
    // The canvas tells its window only once its GL is set up.
    static LumbrexMDIFrame* lista(LumbrexMDIFrame* v) {
        pruebas::esperaHasta([v] { return v->getCanvas()->glIniciado(); }, 10000);
        return v;
    }
    LumbrexMDIFrame* nuevaEntre(const std::set<LumbrexMDIFrame*>& antes) {
        for (LumbrexMDIFrame* w : padre->getVentanas())
            if (!antes.count(w))
                return w;
        return nullptr;
    }
};

TEST_F(Lumbrex, AbrirReutilizaLaVentanaSinNombreSoloSiNoTieneCambios) {
    LumbrexMDIFrame* primera = padre->creaVentanaRasante(nullptr);
    EXPECT_EQ(primera->GetTitle(), "--Sin nombre--");
    const std::string a = fichero("a.ras");
    EXPECT_EQ(padre->abreFicheroElegido(a), primera) << "the lone untitled window is reused";
    EXPECT_EQ(padre->getVentanas().size(), 1u);
    EXPECT_EQ(primera->GetTitle(), wxString(a));
    EXPECT_EQ(ras(primera).getNumElementos(), 5);
    // Already open: only activated.
    EXPECT_EQ(padre->abreFicheroElegido(a), primera);
    EXPECT_EQ(padre->getVentanas().size(), 1u);

    // An untitled window holding work is never replaced.
    auto* otro = new LumbrexMDIParent(nullptr, wxID_ANY);
    LumbrexMDIFrame* trabajo = otro->creaVentanaRasante(nullptr);
    trabajo->getPanel()->setModificado(true);
    EXPECT_NE(otro->abreFicheroElegido(fichero("b.ras")), trabajo);
    EXPECT_EQ(otro->getVentanas().size(), 2u);
    EXPECT_EQ(trabajo->GetTitle(), "--Sin nombre--");
    for (LumbrexMDIFrame* v : otro->getVentanas())
        v->getPanel()->setModificado(false);
    otro->Destroy();
}

TEST_F(Lumbrex, UnFicheroIlegibleNoLoAdoptaNingunaVentana) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("buena.ras").c_str());
    const std::string mala = fichero("mala.ras", "1 2\n3 4\n");  // every line too short
    for (const std::string& ruta : {mala, fichero("vacia.ras", ""), tmp / "no_existe.ras"}) {
        SCOPED_TRACE(ruta);
        mensajes.clear();
        const size_t antes = padre->getVentanas().size();
        EXPECT_EQ(padre->abreFicheroElegido(ruta), nullptr);
        pruebas::procesaEventos(20);
        EXPECT_EQ(padre->getVentanas().size(), antes) << "no window for a file that cannot be read";
        EXPECT_EQ(mensajes.size(), 1u) << "the reason is shown";
        // Into the existing window: nothing changes, the name stays.
        EXPECT_FALSE(v->abreFicheroConResultado(ruta));
        EXPECT_EQ(v->getFichero(), wxString(tmp / "buena.ras"));
        EXPECT_EQ(ras(v).getNumElementos(), 5);
    }
}

// Opening says what was wrong with the file: a station out of order (line
// and P.K.; the rows stay as the file has them and the station can be
// mended in the table), a line that cannot be read (opened without it).
TEST_F(Lumbrex, AbrirDiceLoQueElFicheroTraiaMal) {
    const std::string atras = fichero("atras.ras",
                                      "     0.000  642.350     0.000    0.000 0.000000\r\n"
                                      "   520.000  654.150  6500.000  135.795 1.418493\r\n"
                                      "   480.000  641.550  4000.000   76.575 0.732960\r\n"
                                      "  1740.000  652.300  7000.000  110.182 0.867154\r\n"
                                      "  2016.777  648.900     0.000    0.000 0.000000\r\n");
    LumbrexMDIFrame* v = padre->abreFicheroElegido(atras);
    ASSERT_NE(v, nullptr);
    pruebas::procesaEventos(50);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8("el P.K. 480.000 de la l\u00ednea 3 es menor"))) << mensajes[0];
    EXPECT_TRUE(mensajes[0].Contains("corrija los P.K. en la tabla")) << mensajes[0];
    ASSERT_EQ(ras(v).getNumElementos(), 5);
    EXPECT_EQ(ras(v)[2].pk, 480.0) << "kept in the file's order";
    // The row is mended in the table.
    RasanteGrid* grid = v->getPanel()->getGrid();
    EXPECT_FALSE(grid->IsReadOnly(2, 0));
    ASSERT_TRUE(pruebas::escribeEnCelda(grid, 2, 0, "1180"));
    pruebas::procesaEventos(100);
    EXPECT_EQ(ras(v)[2].pk, 1180.0);
    EXPECT_EQ(mensajes.size(), 1u) << "the mended station is taken without a word";

    // A line that holds no vertex: said, and the file opens without it.
    mensajes.clear();
    const std::string cortada = fichero("cortada.ras",
                                        "     0.000  642.350     0.000    0.000 0.000000\n"
                                        "   520.000  654.150  6500.000  135.795 1.418493\n"
                                        "  1180.000\n"
                                        "  2016.777  648.900     0.000    0.000 0.000000\n");
    LumbrexMDIFrame* w = padre->abreFicheroElegido(cortada);
    ASSERT_NE(w, nullptr);
    pruebas::procesaEventos(50);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], wxString::FromUTF8("La l\u00ednea 3 del fichero " + cortada +
                                              " no se puede leer: el fichero se ha abierto sin ella."));
    EXPECT_EQ(ras(w).getNumElementos(), 3);
    // A file without faults opens without a word.
    mensajes.clear();
    ASSERT_NE(padre->abreFicheroElegido(fichero("buena.ras")), nullptr);
    pruebas::procesaEventos(50);
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Lumbrex, CerrarUnaVentanaModificadaPregunta) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(nullptr);
    v->getPanel()->setModificado(true);
    responde = [](wxDialog&, wxString*) { return wxID_NO; };
    menu(v, wxID_CLOSE);
    pruebas::procesaEventos(20);
    EXPECT_EQ(padre->getVentanas().size(), 1u);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(), wxString::FromUTF8("La ventana contiene una rasante modificada. ¿Está seguro de "
                                                  "querer cerrar la ventana sin guardar la rasante?"));
    responde = [](wxDialog&, wxString*) { return wxID_YES; };
    menu(v, wxID_CLOSE);
    pruebas::procesaEventos(50);
    EXPECT_TRUE(padre->getVentanas().empty());
}

TEST_F(Lumbrex, SalirConTresRasantesDeLasQueUnaEstaModificada) {
    padre->creaVentanaRasante(fichero("uno.ras").c_str());
    LumbrexMDIFrame* dos = padre->creaVentanaRasante(fichero("dos.ras").c_str());
    padre->creaVentanaRasante(fichero("tres.ras").c_str());
    dos->getPanel()->setModificado(true);
    wxArrayString nombres;
    wxArrayInt marcadas;
    responde = [&](wxDialog& d, wxString*) {
        if (auto* m = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
            m->TransferDataFromWindow();
            marcadas = m->GetSelections();
            for (unsigned i = 0; i < 3; ++i)
                nombres.Add(wxString::Format("%u", i));
        }
        return wxID_CANCEL;
    };
    wxCommandEvent salir(wxEVT_MENU, wxID_EXIT);
    padre->GetEventHandler()->ProcessEvent(salir);
    pruebas::procesaEventos(20);
    EXPECT_EQ(padre->getVentanas().size(), 3u) << "Cancel keeps all three";
    EXPECT_EQ(nombres.size(), 3u) << "all three are listed";
    ASSERT_EQ(marcadas.size(), 1u);
    EXPECT_EQ(titulos.back(), "Rasantes abiertas");

    // Saving the ticked grade line fails (its folder went away): no quit.
    const wxString ruta = "/nonexistent/folder/dos.ras";
    dos->setFichero(ruta);
    responde = [](wxDialog& d, wxString*) {
        d.TransferDataFromWindow();
        return wxID_OK;
    };
    EXPECT_FALSE(padre->Close(false));
    EXPECT_TRUE(dos->estaModificada());
    EXPECT_EQ(dos->getFichero(), ruta);

    // No grade line modified: nothing is asked.
    dos->getPanel()->setModificado(false);
    titulos.clear();
    EXPECT_TRUE(padre->Close(false));
    EXPECT_TRUE(titulos.empty());
    padre = new LumbrexMDIParent(nullptr, wxID_ANY);  // the old one is going
}

TEST_F(Lumbrex, ElTituloTrasElPrimerGuardadoYUnGuardadoFallido) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(nullptr);
    Rasante cresta;
    ASSERT_EQ(cresta.lee(fichero("cresta.ras", kCresta)), 3);
    v->setRasante(cresta);
    EXPECT_EQ(v->GetTitle(), "--Sin nombre--");
    EXPECT_TRUE(v->estaModificada());
    const std::string destino = tmp / "nueva.ras";
    responde = [&](wxDialog& d, wxString* ruta) {
        if (ruta && dynamic_cast<wxFileDialog*>(&d))
            *ruta = wxString::FromUTF8(destino);
        return wxID_OK;
    };
    v->Activate();
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    menu(v, wxID_SAVE);
    EXPECT_EQ(v->GetTitle(), wxString(destino));
    EXPECT_FALSE(v->estaModificada());
    EXPECT_EQ(lineas(lee(destino)).size(), 3u);

    // A save that fails says why, keeps the mark and the previous name.
    v->getPanel()->setModificado(true);
    mensajes.clear();
    EXPECT_FALSE(v->guardaFichero("/nonexistent/folder/x.ras"));
    EXPECT_TRUE(v->estaModificada());
    EXPECT_EQ(v->getFichero(), wxString(destino));
    EXPECT_EQ(mensajes.size(), 1u);
}

TEST_F(Lumbrex, LaVersionDistintaBorraLosAjustesSiempre) {
    wxConfigBase::Get(false)->Write("/rasante/IntervaloMarcaCorta", "20");
    wxConfigBase::Get(false)->Flush();
    // Another program run of the same build keeps them.
    preparaConfiguracionPrograma("lumbrex_pruebas", kVersionLumbrex, nullptr);
    EXPECT_TRUE(wxConfigBase::Get(false)->HasEntry("/rasante/IntervaloMarcaCorta"));
    // A run of another build deletes them, with no pane layout stored.
    preparaConfiguracionPrograma("lumbrex_pruebas", "v0.9", nullptr);
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/rasante/IntervaloMarcaCorta"));
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Version", ""), "v0.9");
    preparaConfiguracionPrograma("lumbrex_pruebas", kVersionLumbrex, nullptr);
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Version", ""), wxString::FromUTF8(kVersionLumbrex));
}

TEST(LumbrexLineaDeOrdenes, InterruptoresYFichero) {
    pruebas::compruebaLineaDeOrdenes<LumbrexMDIApp>({
        {{"lumbrex", "-n"}, true, "", true},
        {{"lumbrex", "--noregistra", "r.ras"}, true, "r.ras", true},
        {{"lumbrex", "-n", "r.ras"}, true, "r.ras", true},
        {{"lumbrex", "-h"}, false, "", false},
        {{"lumbrex", "a.ras", "b.ras"}, false, "", false},
    });
}

// The program itself refuses a help switch and two files before it shows
// any window, with a failure status.
TEST(LumbrexPrograma, RechazaLaAyudaYDosFicherosSinVentana) {
    pruebas::CarpetaTemporal tmp;
    for (const char* argumentos : {"-h", "a.ras b.ras"}) {
        const std::string orden = "XDG_CONFIG_HOME=" + tmp.ruta() + " timeout 60 " + QUORVEL_LUMBREX + " " +
                                  argumentos + " >/dev/null 2>&1";
        const int estado = std::system(orden.c_str());
        ASSERT_TRUE(WIFEXITED(estado)) << argumentos;
        EXPECT_NE(WEXITSTATUS(estado), 0) << argumentos;
        EXPECT_NE(WEXITSTATUS(estado), 124) << "it ended on its own, with no window waiting: " << argumentos;
    }
}

TEST(LumbrexGuarda, UnTextoLanzadoLlegaAlMensaje) {
    wxString titulo, texto;
    RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
        titulo = d.GetTitle();
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
            texto = m->GetMessage();
        return wxID_OK;
    });
    const int r = ejecutaConGuarda([]() -> int { throw "Numero de culumna inválido en RasanteGrid::cambioDatos"; });
    instalaRespuestaModal(anterior);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(titulo, "Error");
    EXPECT_EQ(texto,
              wxString::FromUTF8("Excepcion sin capturar\nNumero de culumna inválido en RasanteGrid::cambioDatos"));
}

TEST_F(Lumbrex, LaLineaDeEstadoDaCotaYPendienteEnLaCresta) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("cresta.ras", kCresta).c_str());
    EventoCoordenadas e(LumbrexMDIFrame::ID_CANVAS);
    e.setPunto(85.0, 100.5, 0.0, true);
    v->GetEventHandler()->ProcessEvent(e);
    const wxString campo = padre->GetStatusBar()->GetStatusText(1);
    EXPECT_NE(campo.Find("Cota=100.794 Pendiente=0.00225000"), wxNOT_FOUND) << campo;
    EXPECT_TRUE(campo.StartsWith("P.K.=")) << campo;
    EXPECT_EQ(padre->GetStatusBar()->GetStatusText(0), "X=85.000 Y=100.500");
    EXPECT_EQ(padre->GetStatusBar()->GetFieldsCount(), 3);
}

// The status line reads the grade line as it is after each change: opening
// and then dragging a vertex twice leaves the evaluator with its vertices once.
TEST_F(Lumbrex, LaLineaDeEstadoLeeLaRasanteArrastrada) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    arrastra(v, 2, 1300.0, 645.0);
    arrastra(v, 2, 1250.0, 640.0);
    ASSERT_EQ(ras(v)[2].pk, 1250.0);
    EXPECT_EQ(v->getEvaluador().getNumVertices(), ras(v).getNumElementos());
    const EvaluadorRasante nuevo(ras(v));
    for (double pk : {1000.0, 1180.0, 1250.0, 1400.0}) {
        EventoCoordenadas e(LumbrexMDIFrame::ID_CANVAS);
        e.setPunto(pk, 3000.0, 0.0, true);
        v->GetEventHandler()->ProcessEvent(e);
        const wxString esperado = wxString::Format("Cota=%0.3lf Pendiente=%0.8lf", nuevo.getCota(pk),
                                                   nuevo.getPendiente(pk));
        const wxString campo = padre->GetStatusBar()->GetStatusText(1);
        EXPECT_NE(campo.Find(esperado), wxNOT_FOUND) << campo << " / " << esperado;
    }
}

TEST_F(Lumbrex, LaLineaDeEstadoSigueALaRasanteTrasCadaCambio) {
    // Each change rebuilt the status line's evaluator by appending the grade
    // line again: after an inversion it still held the old vertices.
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("cresta.ras", kCresta).c_str());
    ASSERT_EQ(v->getEvaluador().getNumVertices(), 3);
    for (int vez = 0; vez < 2; ++vez) {
        wxCommandEvent invertir(wxEVT_MENU, LumbrexMDIFrame::ID_INVERTIR);
        v->GetEventHandler()->ProcessEvent(invertir);
        ASSERT_EQ(v->getEvaluador().getNumVertices(), 3);
        const EvaluadorRasante actual(ras(v));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(v->getEvaluador().getVertice(i).cota, ras(v)[i].cota) << vez << " " << i;
        EXPECT_EQ(v->getEvaluador().getCota(150.0), actual.getCota(150.0)) << vez;
    }
}

TEST_F(Lumbrex, DeshacerYRehacerUnArrastreDelPerfil) {
    const std::string ruta = fichero("variante.ras");
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(ruta.c_str()));
    const Rasante antes = ras(v);
    EXPECT_FALSE(v->estaModificada());

    // A canvas change that leaves the polygon as the grade line is no edit.
    v->getCanvas()->enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
    EXPECT_EQ(v->getHistorial().getNumDeshacer(), 0u);
    EXPECT_FALSE(v->estaModificada());

    arrastra(v, 2, 1300.0, 645.0);
    EXPECT_TRUE(v->estaModificada());
    EXPECT_EQ(ras(v)[2].pk, 1300.0);
    EXPECT_EQ(ras(v)[2].tangente, 76.575) << "the tangent stays";
    // Kv and F follow only where the grades changed: vertices 1 to 3.
    for (int i : {0, 4})
        EXPECT_EQ(ras(v)[i].kv, antes[i].kv) << i;
    for (int i : {1, 2, 3}) {
        const double g1 = (ras(v)[i].cota - ras(v)[i - 1].cota) / (ras(v)[i].pk - ras(v)[i - 1].pk);
        const double g2 = (ras(v)[i + 1].cota - ras(v)[i].cota) / (ras(v)[i + 1].pk - ras(v)[i].pk);
        EXPECT_NEAR(ras(v)[i].kv, 2.0 * ras(v)[i].tangente / std::fabs(g2 - g1), 1e-9) << i;
    }
    // The table shows the new station.
    EXPECT_EQ(v->getPanel()->getGrid()->GetCellValue(2, 0), "1300.000");

    menu(v, wxID_UNDO);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ras(v)[i].pk, antes[i].pk) << i;
        EXPECT_EQ(ras(v)[i].cota, antes[i].cota) << i;
        EXPECT_EQ(ras(v)[i].kv, antes[i].kv) << i;
        EXPECT_EQ(ras(v)[i].flecha, antes[i].flecha) << i;
    }
    EXPECT_TRUE(v->estaModificada());
    menu(v, wxID_UNDO);  // a second undo after one edit does nothing
    EXPECT_EQ(ras(v)[2].pk, 1180.0);
    menu(v, wxID_REDO);
    EXPECT_EQ(ras(v)[2].pk, 1300.0);
    EXPECT_EQ(v->getPanel()->getGrid()->GetCellValue(2, 0), "1300.000");
}

TEST_F(Lumbrex, SoloLasFigurasQueDibujoLaVentanaSonLaRasante) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    const Rasante antes = ras(v);
    // A pasted polyline carrying the polygon's and the new grade line's words.
    ContenedorFiguras& d = v->getDibujo();
    for (int32_t atributo : {kAtributoPoligonoRasante, kAtributoRasanteNueva}) {
        auto* ajena = new PolilineaGL(2);
        ajena->anadeVertice(Punto3D(0, 0, 0));
        ajena->anadeVertice(Punto3D(10, 50, 0));
        ajena->setAtributo(atributo);
        d.insertaFigura(ajena, d.getCapa(0)->getNombre());
        v->getCanvas()->enviaEvento(CANVAS_DIBUJO_CAMBIADO, 0);
        EXPECT_EQ(ras(v).getNumElementos(), 5);
        EXPECT_EQ(ras(v)[1].pk, antes[1].pk);
        EXPECT_EQ(v->getHistorial().getNumDeshacer(), 0u);
        EXPECT_FALSE(v->estaModificada());
    }
}

TEST_F(Lumbrex, UnaHerramientaQueCambiaLaRasanteSeDeshaceAlUltimoDibujo) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    const Rasante antes = ras(v);
    // The pass-point tool changes vertex 1 in place and then tells the canvas.
    v->getRasante()[1].kv = 7000.0;
    v->getRasante()[1].tangente = 146.0;
    v->getCanvas()->enviaEvento(12, 0);
    EXPECT_TRUE(v->estaModificada());
    EXPECT_EQ(v->getPanel()->getGrid()->GetCellValue(1, 2), "7000.000");
    menu(v, wxID_UNDO);
    EXPECT_EQ(ras(v)[1].kv, antes[1].kv);
    EXPECT_EQ(ras(v)[1].tangente, antes[1].tangente);
}

TEST_F(Lumbrex, LaRestriccionDeArrastreEsLaDeLaVentanaActiva) {
    LumbrexMDIFrame* a = padre->creaVentanaRasante(fichero("a.ras").c_str());
    LumbrexMDIFrame* b = padre->creaVentanaRasante(fichero("b.ras", kCresta).c_str());
    auto restriccion = [] { return dynamic_cast<RestriccionMovimientoRasante*>(cad::getRestriccionMovimiento()); };
    ASSERT_NE(restriccion(), nullptr);
    EXPECT_EQ(restriccion()->getRasante().getNumElementos(), 3) << "b was drawn last";
    wxActivateEvent activa(wxEVT_ACTIVATE, true, a->GetId());
    activa.SetEventObject(a);
    a->GetEventHandler()->ProcessEvent(activa);
    ASSERT_NE(restriccion(), nullptr);
    EXPECT_EQ(restriccion()->getRasante().getNumElementos(), 5);
    // Vertex 2 of a is kept short of vertex 3's curve.
    const Punto3D p = restriccion()->restringe(2, Punto3D(1180, 641.55 * 5, 0), Punto3D(1700, 660 * 5, 0));
    EXPECT_NEAR(p.x, 1740.0 - 110.182 - 76.575, 1e-9);
    (void)b;
}

// --- Editing drives: what the saved file keeps ---------------------------------------

int contestaNumero(wxDialog& d, double valor);

// Types the text into a cell of the window's table and presses Return.
void escribeCelda(LumbrexMDIFrame* v, int fila, int col, const char* texto) {
    RasanteGrid* grid = v->getPanel()->getGrid();
    grid->SetGridCursor(fila, col);
    grid->SetCellValue(fila, col, texto);
    wxKeyEvent k(wxEVT_KEY_DOWN);
    k.m_keyCode = WXK_RETURN;
    grid->GetEventHandler()->ProcessEvent(k);
    pruebas::procesaEventos(20);
}

// One line of a `.ras` file as the test reads it.
struct LineaRas {
    double pk = 0, cota = 0, kv = 0, tangente = 0, flecha = 0;
};

std::vector<LineaRas> leeRas(const std::vector<std::string>& texto) {
    std::vector<LineaRas> r;
    for (const std::string& l : texto) {
        LineaRas v;
        std::istringstream s(l);
        s >> v.pk >> v.cota >> v.kv >> v.tangente >> v.flecha;
        EXPECT_FALSE(s.fail()) << l;
        r.push_back(v);
    }
    return r;
}

// Whether every interior curve of the file keeps the relations of one kind
// (T = Kv·|Δi|/2 and F = |Δi|·T/4 for parabolas; T = R·tan(α/2) and
// F = sqrt(R² + T²) - R for circles), within the file's rounding.
void esperaRelaciones(const std::vector<LineaRas>& v, int tipo, const std::string& que) {
    for (size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i].kv == 0.0)
            continue;
        const double gEntrada = (v[i].cota - v[i - 1].cota) / (v[i].pk - v[i - 1].pk);
        const double gSalida = (v[i + 1].cota - v[i].cota) / (v[i + 1].pk - v[i].pk);
        const double dg = gSalida - gEntrada;
        double t = 0.0, f = 0.0;
        // F from the T of the relation, before T was rounded for the file.
        if (tipo == Rasante::PARABOLICO) {
            t = v[i].kv * std::fabs(dg) / 2.0;
            f = std::fabs(dg) * t / 4.0;
        } else {
            t = std::fabs(v[i].kv * std::tan((std::atan(gEntrada) - std::atan(gSalida)) / 2.0));
            f = std::sqrt(v[i].kv * v[i].kv + t * t) - v[i].kv;
        }
        EXPECT_NEAR(v[i].tangente, t, 0.0006) << que << ", line " << i + 1;
        EXPECT_NEAR(v[i].flecha, f, 2e-6) << que << ", line " << i + 1;
    }
}

// The file our writer gives a grade line of these vertices (P.K., Cota, Kv)
// and curve kind.
std::string comoLaEscribeElEditor(const std::vector<std::array<double, 3>>& vertices, int tipoAcuerdo) {
    Rasante r;
    for (const auto& v : vertices) {
        vrasante_t p{};
        p.pk = v[0];
        p.cota = v[1];
        p.kv = v[2];
        r.anade(p);
    }
    r.TipoAcuerdo = tipoAcuerdo;
    r.calculaTangenteYFlecha();
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "rasante.ras";
    EXPECT_TRUE(r.guarda(ruta));
    return lee(ruta);
}

// A grade line of steep grades (10 %, -8 %, 9 %, -5 %) with circular curves,
// as the editor writes it.
std::string rasanteEmpinadaCircular() {
    return comoLaEscribeElEditor({{0, 100, 0}, {500, 150, 2000}, {1000, 110, 2000}, {1500, 155, 2000}, {2000, 130, 0}},
                                 Rasante::CIRCULAR);
}

// The engineer's drive on a grade line: a vertex's P.K. and Cota typed in
// the table, another vertex's Kv typed, a vertex inserted with the drawing
// tool, Undo and Redo from the menu, Save. Only the edited curves change;
// every curve keeps the kind the file was read with, and the lines of the
// vertices no edit touched stay byte for byte.
TEST_F(Lumbrex, LasEdicionesGuardanSoloLoEditadoYElTipoDeAcuerdo) {
    struct Caso {
        const char* nombre;
        std::string contenido;
        int tipo;
        const char *pk, *cota;         // typed into row 1
        const char* kv;                // typed into row 2
        double pkNuevo, cotaNueva;     // inserted with the tool
        std::vector<size_t> intactas;  // original lines kept byte for byte
    } casos[] = {
        {"variante", kVariante, Rasante::PARABOLICO, "530", "655", "5000", 250.0, 649.0, {0, 3, 4}},
        {"empinada", rasanteEmpinadaCircular(), Rasante::CIRCULAR, "510", "152", "2500", 200.0, 121.0, {0, 3, 4}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = fichero((std::string(c.nombre) + ".ras").c_str(), c.contenido.c_str());
        LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(ruta.c_str()));
        EXPECT_EQ(ras(v).TipoAcuerdo, c.tipo) << "the kind the file was read with";
        auto escribe = [v](int fila, int col, const char* texto) { escribeCelda(v, fila, col, texto); };
        escribe(1, 0, c.pk);
        escribe(1, 1, c.cota);
        escribe(2, 2, c.kv);
        ASSERT_EQ(ras(v)[1].pk, std::atof(c.pk));
        ASSERT_EQ(ras(v)[1].cota, std::atof(c.cota));
        ASSERT_EQ(ras(v)[2].kv, std::atof(c.kv));
        menu(v, LumbrexMDIFrame::ID_INSERTAR_VERTICES);
        auto* herramienta = dynamic_cast<InsertaVerticesRasante*>(v->getCanvas()->getEstado().getEstadoActivo());
        ASSERT_NE(herramienta, nullptr);
        herramienta->procesaCoordenadas(Punto3D(c.pkNuevo, c.cotaNueva, 0.0), true);
        pruebas::procesaEventos(20);
        ASSERT_EQ(ras(v).getNumElementos(), 6);
        menu(v, wxID_UNDO);
        EXPECT_EQ(ras(v).getNumElementos(), 5);
        EXPECT_EQ(ras(v)[2].kv, std::atof(c.kv)) << "the table edits stay";
        menu(v, wxID_REDO);
        ASSERT_EQ(ras(v).getNumElementos(), 6);
        EXPECT_EQ(ras(v).TipoAcuerdo, c.tipo);
        menu(v, wxID_SAVE);
        EXPECT_FALSE(v->estaModificada());
        pruebas::procesaEventos(100);
        pruebas::capturaSiSePide(padre, std::string("lumbrex_ediciones_") + c.nombre);

        const std::vector<std::string> antes = lineas(c.contenido), despues = lineas(lee(ruta));
        ASSERT_EQ(despues.size(), 6u);
        // The new vertex is line 2: the original lines 1 on are one further.
        for (size_t i : c.intactas)
            EXPECT_EQ(despues[i == 0 ? 0 : i + 1], antes[i]) << "line " << i + 1 << " was not edited";
        const std::vector<LineaRas> leidas = leeRas(despues);
        EXPECT_NEAR(leidas[1].pk, c.pkNuevo, 0.0005);
        EXPECT_EQ(leidas[1].kv, 0.0);
        EXPECT_EQ(leidas[2].pk, std::atof(c.pk));
        EXPECT_EQ(leidas[2].cota, std::atof(c.cota));
        EXPECT_EQ(leidas[3].kv, std::atof(c.kv));
        esperaRelaciones(leidas, c.tipo, c.nombre);

        // Reopened, the grade line is the one saved, of the same kind.
        LumbrexMDIFrame* otra = padre->creaVentanaRasante(ruta.c_str());
        EXPECT_EQ(ras(otra).TipoAcuerdo, c.tipo);
        ASSERT_EQ(ras(otra).getNumElementos(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(ras(otra)[i].tangente, leidas[static_cast<size_t>(i)].tangente) << i;
        otra->Close(true);
        v->Close(true);
        pruebas::procesaEventos(20);
    }
}

// Every committed change is one step of the document's history, whatever
// made it: Undo and Redo from the menu walk over table edits, a profile
// drag, a tool and a dialog in the order they were made.
TEST_F(Lumbrex, DeshacerYRehacerRecorrenLasEdicionesDeTablaYPerfil) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    auto escribe = [v](int fila, int col, const char* texto) { escribeCelda(v, fila, col, texto); };
    auto foto = [&] {
        std::vector<std::array<double, 5>> r;
        for (int i = 0; i < ras(v).getNumElementos(); ++i)
            r.push_back({ras(v)[i].pk, ras(v)[i].cota, ras(v)[i].kv, ras(v)[i].tangente, ras(v)[i].flecha});
        return r;
    };
    std::vector<std::vector<std::array<double, 5>>> fotos{foto()};
    const std::vector<std::function<void()>> ediciones{
        [&] { escribe(2, 1, "645"); },
        [&] {
            arrastra(v, 3, 1760.0, 653.0);
            pruebas::procesaEventos(20);
        },
        [&] { escribe(1, 2, "6000"); },
        [&] {
            menu(v, LumbrexMDIFrame::ID_INSERTAR_VERTICES);
            auto* h = dynamic_cast<InsertaVerticesRasante*>(v->getCanvas()->getEstado().getEstadoActivo());
            ASSERT_NE(h, nullptr);
            h->procesaCoordenadas(Punto3D(250.0, 649.0, 0.0), true);
            pruebas::procesaEventos(20);
        },
        [&] { escribe(3, 4, "0.9"); },
        [&] {
            // A dialog: every elevation 2.5 m up.
            responde = [](wxDialog& d, wxString*) { return contestaNumero(d, 2.5); };
            menu(v, LumbrexMDIFrame::ID_DESPLAZAR_COTA);
            pruebas::procesaEventos(20);
        },
    };
    for (const auto& e : ediciones) {
        e();
        ASSERT_NE(foto(), fotos.back()) << "edit " << fotos.size() << " changed the grade line";
        fotos.push_back(foto());
    }
    for (size_t k = fotos.size() - 1; k > 0; --k) {
        menu(v, wxID_UNDO);
        EXPECT_EQ(foto(), fotos[k - 1]) << "undo back to step " << k - 1;
        EXPECT_EQ(v->getPanel()->getGrid()->GetCellValue(1, 2), wxString::Format("%0.3lf", fotos[k - 1][1][2]));
    }
    menu(v, wxID_UNDO);
    EXPECT_EQ(foto(), fotos[0]) << "nothing more to undo";
    for (size_t k = 1; k < fotos.size(); ++k) {
        menu(v, wxID_REDO);
        EXPECT_EQ(foto(), fotos[k]) << "redo to step " << k;
    }
    menu(v, wxID_REDO);
    EXPECT_EQ(foto(), fotos.back());
    // Undo, then a table edit: it is undone first and nothing is left to redo.
    menu(v, wxID_UNDO);
    escribe(2, 2, "4500");
    const auto tecleada = foto();
    menu(v, wxID_REDO);
    EXPECT_EQ(foto(), tecleada);
    menu(v, wxID_UNDO);
    EXPECT_EQ(foto(), fotos[fotos.size() - 2]);
}

// Every committed change reaches the drawing once, whichever way it comes:
// the grid's own notice and its queued one, the panel's commands, the
// frame's menus and dialogs, a drag on the profile, a tool, Undo and Redo.
// A move of the table's cursor changes nothing and rebuilds nothing.
TEST_F(Lumbrex, CadaEdicionRedibujaElPerfilUnaVez) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    pruebas::procesaEventos(60);
    RasanteGrid* grid = v->getPanel()->getGrid();
    auto alPanel = [v](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v->getPanel());
        v->getPanel()->GetEventHandler()->ProcessEvent(e);
    };
    const struct {
        const char* que;
        int redibujos;
        std::function<void()> haz;
    } casos[] = {
        {"celda confirmada", 1, [&] { escribeCelda(v, 2, 1, "645"); }},
        {"otra celda, Kv", 1, [&] { escribeCelda(v, 1, 2, "6000"); }},
        {"celda por su editor", 1, [&] { ASSERT_TRUE(pruebas::escribeEnCelda(grid, 3, 2, "5000")); }},
        {"cursor a otra fila", 0, [&] { grid->SetGridCursor(3, 0); }},
        {"arrastre del perfil", 1, [&] { arrastra(v, 3, 1760.0, 653.0); }},
        {"deshacer", 1, [&] { menu(v, wxID_UNDO); }},
        {"rehacer", 1, [&] { menu(v, wxID_REDO); }},
        {"cursor a la fila 2", 0, [&] { grid->SetGridCursor(2, 0); }},
        {"borrar fila del panel", 1, [&] { alPanel(wxID_DELETE); }},
        {"insertar vértice", 1,
         [&] {
             menu(v, LumbrexMDIFrame::ID_INSERTAR_VERTICES);
             auto* h = dynamic_cast<InsertaVerticesRasante*>(v->getCanvas()->getEstado().getEstadoActivo());
             ASSERT_NE(h, nullptr);
             h->procesaCoordenadas(Punto3D(250.0, 649.0, 0.0), true);
         }},
        {"deshacer tras la herramienta", 1, [&] { menu(v, wxID_UNDO); }},
        {"invertir", 1, [&] { menu(v, LumbrexMDIFrame::ID_INVERTIR); }},
        {"desplazar cota", 1,
         [&] {
             responde = [](wxDialog& d, wxString*) { return contestaNumero(d, 2.5); };
             menu(v, LumbrexMDIFrame::ID_DESPLAZAR_COTA);
         }},
    };
    for (const auto& c : casos) {
        const Rasante antes = ras(v);
        const int redibujos = v->getRedibujos();
        c.haz();
        // The grid's queued notice and its settled selection come within
        // a few tens of milliseconds.
        pruebas::procesaEventos(80);
        EXPECT_EQ(v->getRedibujos() - redibujos, c.redibujos) << c.que;
        if (c.redibujos > 0) {
            EXPECT_FALSE(ras(v).getNumElementos() == antes.getNumElementos() &&
                         std::equal(&ras(v)[0], &ras(v)[0] + antes.getNumElementos(), &antes[0],
                                    [](const vrasante_t& a, const vrasante_t& b) {
                                        return a.pk == b.pk && a.cota == b.cota && a.kv == b.kv;
                                    }))
                << c.que << " changed the grade line";
        }
        // What is drawn is the grade line as it is now.
        cad::Polilinea* p = poligono(v);
        ASSERT_NE(p, nullptr) << c.que;
        ASSERT_EQ(p->getNumPuntos(), ras(v).getNumElementos()) << c.que;
        for (int i = 0; i < ras(v).getNumElementos(); ++i) {
            EXPECT_EQ(p->getPunto(i).x, ras(v)[i].pk) << c.que << " " << i;
            EXPECT_NEAR(p->getPunto(i).y, ras(v)[i].cota * 5.0, 1e-9) << c.que << " " << i;
        }
    }
}

// The view of each paint of a canvas, as the paint drew it: the stations at
// its left and right edges and its size in pixels.
class VistasPintadas : public wxEvtHandler {
public:
    struct Vista {
        double izquierda, derecha;
        int ancho, alto;
    };
    explicit VistasPintadas(CanvasGL* canvas) : canvas_(canvas) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(canvas_);
            if (!canvas_->pintaAhora())
                return;
            const double medio = 0.5 * canvas_->getViewport().ancho() * canvas_->getTamanoPixel();
            const double x = canvas_->getCentro().x + canvas_->getOrigen().x;
            vistas.push_back({x - medio, x + medio, canvas_->getViewport().ancho(), canvas_->getViewport().alto()});
        });
        canvas_->PushEventHandler(this);
    }
    ~VistasPintadas() override { canvas_->PopEventHandler(); }
    std::vector<Vista> vistas;

private:
    CanvasGL* canvas_;
};

// An opened grade line is shown whole from its first paint: every paint
// shows the view of one zoom to the whole profile at the canvas's size then
// (never a zoom made for an earlier size of the panes, set right only by a
// later zoom); a new size of the window is zoomed to at its next paint,
// until the user moves the view.
TEST_F(Lumbrex, CadaPintadoDeLaAperturaMuestraElPerfilEntero) {
    const double final = 2016.777;
    auto entero = [final](const VistasPintadas::Vista& v) {
        // The zoom to the extents leaves a margin of a few percent at each
        // side; a zoom made for another width leaves far more, or cuts.
        return v.izquierda <= 0.0 && v.derecha >= final && final >= 0.8 * (v.derecha - v.izquierda);
    };
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    {
        VistasPintadas pintadas(v->getCanvas());
        pruebas::esperaHasta([v] { return v->getCanvas()->glIniciado(); }, 10000);
        pruebas::procesaEventos(400);
        ASSERT_FALSE(pintadas.vistas.empty());
        for (const auto& p : pintadas.vistas)
            EXPECT_TRUE(entero(p)) << "a paint of " << p.ancho << "x" << p.alto << " pixels showed stations "
                                   << p.izquierda << " to " << p.derecha;

        pintadas.vistas.clear();
        v->GetParent()->SetSize(v->GetParent()->GetSize() + wxSize(-300, -150));
        v->SetSize(v->GetSize() + wxSize(-300, -150));
        pruebas::procesaEventos(300);
        v->getCanvas()->Refresh(false);
        pruebas::procesaEventos(100);
        ASSERT_FALSE(pintadas.vistas.empty());
        for (const auto& p : pintadas.vistas)
            EXPECT_TRUE(entero(p)) << "after a new size, a paint of " << p.ancho << "x" << p.alto
                                   << " pixels showed stations " << p.izquierda << " to " << p.derecha;
    }
}

// Each window owns its drag restriction: a window that goes takes away its
// own, never one installed after it, even one made where the window's first
// restriction lived once that was let go.
TEST_F(Lumbrex, CerrarUnaVentanaNoQuitaLaRestriccionDeOtra) {
    LumbrexMDIFrame* a = padre->creaVentanaRasante(fichero("a.ras").c_str());
    wxActivateEvent activa(wxEVT_ACTIVATE, true, a->GetId());
    activa.SetEventObject(a);
    a->GetEventHandler()->ProcessEvent(activa);
    ASSERT_NE(dynamic_cast<RestriccionMovimientoRasante*>(cad::getRestriccionMovimiento()), nullptr);
    // The model lets go of a's restriction, and another comes (the memory
    // a's had is the first the allocator hands out again, when it was freed).
    cad::instalaRestriccionMovimiento(nullptr);
    auto* otra = new RestriccionMovimientoRasante;
    cad::instalaRestriccionMovimiento(otra);
    a->Close(true);
    pruebas::procesaEventos(50);
    EXPECT_EQ(cad::getRestriccionMovimiento(), otra) << "the closing window took another's restriction";
    cad::instalaRestriccionMovimiento(nullptr);

    // With two windows, the one that goes leaves the other's.
    LumbrexMDIFrame* b = padre->creaVentanaRasante(fichero("b.ras", kCresta).c_str());
    LumbrexMDIFrame* c = padre->creaVentanaRasante(fichero("c.ras").c_str());
    auto* deC = dynamic_cast<RestriccionMovimientoRasante*>(cad::getRestriccionMovimiento());
    ASSERT_NE(deC, nullptr);
    EXPECT_EQ(deC->getRasante().getNumElementos(), 5);
    b->Close(true);
    pruebas::procesaEventos(50);
    auto* queda = dynamic_cast<RestriccionMovimientoRasante*>(cad::getRestriccionMovimiento());
    ASSERT_NE(queda, nullptr);
    EXPECT_EQ(queda->getRasante().getNumElementos(), 5) << "c's";
    c->Close(true);
    pruebas::procesaEventos(50);
    EXPECT_EQ(cad::getRestriccionMovimiento(), nullptr) << "c took its own";
}

TEST_F(Lumbrex, RedibujarLiberaElDibujoAnterior) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    const int figuras = v->getDibujo().getNumFiguras();
    for (int i = 0; i < 5; ++i)
        v->redibuja();
    EXPECT_EQ(v->getDibujo().getNumFiguras(), figuras);
    EXPECT_EQ(v->getDibujo().getExpropiadas().getNumFiguras(), 0) << "nothing parked for good";
}

TEST_F(Lumbrex, LasOrdenesDelMenuHerramientasYVer) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    EstadoCanvasGL& maquina = v->getCanvas()->getEstado();
    menu(v, LumbrexMDIFrame::ID_INSERTAR_VERTICES);
    EXPECT_NE(dynamic_cast<InsertaVerticesRasante*>(maquina.getEstadoActivo()), nullptr);
    menu(v, LumbrexMDIFrame::ID_PUNTO_PASO);
    EXPECT_NE(dynamic_cast<PuntoPasoRasante*>(maquina.getEstadoActivo()), nullptr);
    // Defining by a polyline asks first; No keeps the tool.
    responde = [](wxDialog&, wxString*) { return wxID_NO; };
    menu(v, LumbrexMDIFrame::ID_DEFINIR_POLILINEA);
    EXPECT_EQ(titulos.back(), wxString::FromUTF8("Definir por polilínea"));
    EXPECT_NE(dynamic_cast<PuntoPasoRasante*>(maquina.getEstadoActivo()), nullptr);
    responde = [](wxDialog&, wxString*) { return wxID_YES; };
    menu(v, LumbrexMDIFrame::ID_DEFINIR_POLILINEA);
    EXPECT_NE(dynamic_cast<EstadoRasante*>(maquina.getEstadoActivo()), nullptr);

    // Inverting through the menu redraws: the polygon follows.
    menu(v, LumbrexMDIFrame::ID_INVERTIR);
    EXPECT_NEAR(ras(v)[1].pk, 2016.777 - 1740.0, 1e-9);
    ASSERT_NE(poligono(v), nullptr);
    EXPECT_NEAR(poligono(v)->getPunto(1).x, 2016.777 - 1740.0, 1e-9);

    // "Vista gráfica" unchecked hides the canvas pane; checked shows it.
    wxCommandEvent ver(wxEVT_MENU, LumbrexMDIFrame::ID_VER_CANVAS);
    ver.SetInt(0);
    v->GetEventHandler()->ProcessEvent(ver);
    EXPECT_FALSE(v->getGestorPaneles().GetPane(v->getCanvas()).IsShown());
    ver.SetInt(1);
    v->GetEventHandler()->ProcessEvent(ver);
    EXPECT_TRUE(v->getGestorPaneles().GetPane(v->getCanvas()).IsShown());

    // The menus carry the grade-line items where the user looks for them.
    wxMenuBar* barra = v->GetMenuBar();
    wxMenu* herramientas = barra->GetMenu(static_cast<size_t>(barra->FindMenu("Herramientas")));
    EXPECT_EQ(herramientas->FindItemByPosition(0)->GetId(), LumbrexMDIFrame::ID_DEFINIR_POLILINEA);
    EXPECT_EQ(herramientas->FindItemByPosition(7)->GetId(), LumbrexMDIFrame::ID_PUNTO_PASO);
    wxMenu* verMenu = barra->GetMenu(static_cast<size_t>(barra->FindMenu("Ver")));
    EXPECT_EQ(verMenu->FindItemByPosition(0)->GetId(), LumbrexMDIFrame::ID_VER_ARBOL);
    EXPECT_NE(barra->FindItem(LumbrexMDIFrame::ID_IMPORTAR_LANDXML), nullptr);
}

// The "Rasante" toolbar's commands reach the parent and start the tools of
// the active window; none hides a pane of it.
TEST_F(Lumbrex, LaBarraRasanteArrancaLasHerramientasSinOcultarPaneles) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    v->Activate();
    pruebas::procesaEventos(50);
    ToolBarRasante* barra = padre->getBarraRasante();
    EstadoCanvasGL& maquina = v->getCanvas()->getEstado();
    responde = [](wxDialog&, wxString*) { return wxID_YES; };
    struct Caso {
        int boton;
        std::function<bool(Estado*)> es;
    } casos[] = {
        {ToolBarRasante::ID_INSERTA_VERTICE, [](Estado* e) { return dynamic_cast<InsertaVerticesRasante*>(e); }},
        {ToolBarRasante::ID_PUNTO_PASO, [](Estado* e) { return dynamic_cast<PuntoPasoRasante*>(e); }},
        {ToolBarRasante::ID_DEFINIR_RASANTE, [](Estado* e) { return dynamic_cast<EstadoRasante*>(e); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        wxCommandEvent clic(wxEVT_TOOL, c.boton);
        clic.SetEventObject(barra);
        barra->GetEventHandler()->ProcessEvent(clic);
        EXPECT_TRUE(c.es(maquina.getEstadoActivo()));
        for (wxWindow* w : {static_cast<wxWindow*>(v->getPanel()), static_cast<wxWindow*>(v->getCanvas()),
                            static_cast<wxWindow*>(v->getArbol())})
            EXPECT_TRUE(v->getGestorPaneles().GetPane(w).IsShown());
    }
    // The toolbar's tools are never enabled or checked by the window.
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    padre->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    for (int id :
         {ToolBarRasante::ID_INSERTA_VERTICE, ToolBarRasante::ID_PUNTO_PASO, ToolBarRasante::ID_DEFINIR_RASANTE})
        EXPECT_TRUE(barra->GetToolEnabled(id));
}

TEST_F(Lumbrex, LasImportacionesAbrenVentanasNuevasSinNombre) {
    const std::string inroads = fichero("vertical.txt",
                                        "LIN 0+000.00 8.000 0.000 0.000\n"
                                        "PAR 0+100.00 10.000 0.020 100.000\n"
                                        "LIN 0+200.00 10.500 -0.010 0.000\n"
                                        "LIN 0+300.00 9.500 0.000 0.000\n");
    const std::string mxroad = fichero("vertical.mx", "1 0 0 100 0 0 0 0 0 0\n2 0 0 10 100 0 0 0 0 0\n");
    const std::string landxml = std::string(QUORVEL_DATOS_LANDXML) + "/rasantes.xml";
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    struct Caso {
        const char* nombre;
        int orden;
        std::string ruta;
        int eleccion;  // the LandXML profile chosen; -1 cancels
        bool ventana;  // a new window opens
        bool error;    // the failure message is shown
    } casos[] = {
        {"InRoads", LumbrexMDIFrame::ID_IMPORTAR_INROADS, inroads, 0, true, false},
        {"MXROAD", LumbrexMDIFrame::ID_IMPORTAR_MXROAD, mxroad, 0, true, false},
        {"LandXML", LumbrexMDIFrame::ID_IMPORTAR_LANDXML, landxml, 1, true, false},
        {"LandXML cancelado", LumbrexMDIFrame::ID_IMPORTAR_LANDXML, landxml, -1, false, false},
        {"LandXML mixta", LumbrexMDIFrame::ID_IMPORTAR_LANDXML, landxml, 2, false, true},
        {"InRoads vacío", LumbrexMDIFrame::ID_IMPORTAR_INROADS, fichero("vacio.txt", ""), 0, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes.clear();
        responde = [&](wxDialog& d, wxString* ruta) {
            if (ruta && dynamic_cast<wxFileDialog*>(&d))
                *ruta = wxString::FromUTF8(c.ruta);
            if (auto* e = dynamic_cast<wxSingleChoiceDialog*>(&d)) {
                if (c.eleccion < 0)
                    return wxID_CANCEL;
                e->SetSelection(c.eleccion);
            }
            return wxID_OK;
        };
        const std::set<LumbrexMDIFrame*> antes = padre->getVentanas();
        menu(v, c.orden);
        pruebas::procesaEventos(30);
        LumbrexMDIFrame* nueva = nuevaEntre(antes);
        EXPECT_EQ(nueva != nullptr, c.ventana);
        if (nueva) {
            EXPECT_EQ(nueva->GetTitle(), "--Sin nombre--");
            EXPECT_TRUE(nueva->estaModificada());
            EXPECT_GE(ras(nueva).getNumElementos(), 2);
            EXPECT_EQ(nueva->getHistorial().getNumDeshacer(), 0u);
        }
        if (c.error) {
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_TRUE(mensajes[0].StartsWith("Ha habido un error al importar el eje en alzado.\n")) << mensajes[0];
            EXPECT_EQ(titulos.back(), "Importar eje en alzado");
        }
        EXPECT_EQ(ras(v).getNumElementos(), 5) << "the window that imported is unchanged";
    }
}

// The FicheroPanel among the window's descendants.
FicheroPanel* buscaPanelFichero(wxWindow* ventana) {
    for (wxWindow* hijo : ventana->GetChildren()) {
        if (auto* panel = dynamic_cast<FicheroPanel*>(hijo))
            return panel;
        if (FicheroPanel* dentro = buscaPanelFichero(hijo))
            return dentro;
    }
    return nullptr;
}

TEST_F(Lumbrex, ExportarADXFLoLeeEzdxfYNoCambiaLosAjustes) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"), "python3-ezdxf no está instalado");
    // Numbers with '.' even under a Spanish locale.
    const char* previo = std::setlocale(LC_ALL, nullptr);
    const std::string localePrevio = previo ? previo : "C";
    std::setlocale(LC_ALL, "es_ES.UTF-8");
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    const ConfigVistaRasante propios = configVistaRasanteGuardada();
    std::string salida = tmp / "variante.dxf";
    bool abrir = false;
    responde = [&](wxDialog& d, wxString*) {
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d)) {
            abrir = m->GetMessage().StartsWith("El eje en alzado se ha exportado correctamente.");
            return wxID_NO;
        }
        FicheroPanel* panel = buscaPanelFichero(&d);
        if (panel == nullptr)
            return wxID_CANCEL;
        d.TransferDataToWindow();
        panel->getTexto()->ChangeValue(wxString::FromUTF8(salida));
        d.TransferDataFromWindow();
        return wxID_OK;
    };
    menu(v, LumbrexMDIFrame::ID_EXPORTAR_DXF);
    EXPECT_TRUE(abrir) << "the success question";
    std::string volcado;
    ASSERT_EQ(pruebas::ejecutaPython(R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
previa = [p for p in msp.query('POLYLINE') if p.dxf.layer == 'Rasante_previa']
assert len(previa) == 1, len(previa)
v = [x.dxf.location for x in previa[0].vertices]
assert len(v) == 5, len(v)
assert abs(v[2][0] - 1180.0) < 1e-6 and abs(v[2][1] - 641.55 * 5) < 1e-6, v[2]
print("ok")
)",
                                     {salida}, volcado),
              0)
        << volcado;
    const std::string texto = lee(salida);
    EXPECT_NE(texto.find("1180.0"), std::string::npos);
    EXPECT_EQ(texto.find("1180,0"), std::string::npos);
    // The display settings are the user's as before.
    EXPECT_EQ(configVistaRasanteGuardada().IntervaloMarcaCorta, propios.IntervaloMarcaCorta);
    EXPECT_EQ(configVistaRasanteGuardada().AlturaTexto, propios.AlturaTexto);

    // The saved grade line uses '.' too.
    const std::string copia = tmp / "copia.ras";
    ASSERT_TRUE(v->guardaFichero(copia));
    EXPECT_EQ(lineas(lee(copia))[2], "  1180.000  641.550  4000.000   76.575 0.732960");

    // A file that cannot be written is reported instead of the question.
    salida = "/nonexistent/folder/x.dxf";
    abrir = false;
    mensajes.clear();
    menu(v, LumbrexMDIFrame::ID_EXPORTAR_DXF);
    EXPECT_FALSE(abrir);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_TRUE(mensajes.back().StartsWith("No se ha podido escribir el fichero")) << mensajes.back();
    std::setlocale(LC_ALL, localePrevio.c_str());
}

TEST_F(Lumbrex, LaConfiguracionRedibujaConLosAjustesNuevos) {
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("variante.ras").c_str());
    std::vector<wxString> paginas;
    responde = [&](wxDialog& d, wxString*) {
        if (auto* c = dynamic_cast<ConfiguracionDialog*>(&d)) {
            for (size_t i = 0; i < c->getNotebook()->GetPageCount(); ++i)
                paginas.push_back(c->getNotebook()->GetPageText(i));
            ConfigVistaRasante ajustes = configVistaRasanteGuardada();
            ajustes.ColorPrevia = ColorRGBA(0, 255, 0, 255);
            escribeConfigVistaRasante(ajustes, wxConfigBase::Get(true));
            return wxID_OK;
        }
        return wxID_OK;
    };
    const uint64_t antes = poligono(v)->getSerie();
    menu(v, LumbrexMDIFrame::ID_CONFIGURACION);
    EXPECT_EQ(paginas, (std::vector<wxString>{"Rasante", "General", "Ventanas"}));
    ASSERT_NE(poligono(v), nullptr);
    EXPECT_NE(poligono(v)->getSerie(), antes) << "the profile was drawn again";
}

// Types the value into a number dialog and presses its OK, as the user does.
int contestaNumero(wxDialog& d, double valor) {
    for (wxWindow* w : d.GetChildren())
        if (auto* t = dynamic_cast<wxTextCtrl*>(w))
            t->ChangeValue(wxString::Format("%g", valor));
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(&d);
    d.ProcessWindowEvent(ok);
    return wxID_OK;
}

TEST_F(Lumbrex, LasOrdenesDeLosMenusFicheroEditarYAyuda) {
    const std::string a = fichero("a.ras"), b = fichero("b.ras", kCresta);
    std::string elegido;
    responde = [&](wxDialog& d, wxString* ruta) {
        if (ruta && dynamic_cast<wxFileDialog*>(&d))
            *ruta = wxString::FromUTF8(elegido);
        return wxID_OK;
    };
    auto menuPadre = [&](int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(padre);
        padre->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(20);
    };
    menuPadre(wxID_NEW);
    ASSERT_EQ(padre->getVentanas().size(), 1u);
    LumbrexMDIFrame* primera = *padre->getVentanas().begin();
    EXPECT_EQ(primera->GetTitle(), "--Sin nombre--");
    elegido = a;
    menuPadre(wxID_OPEN);
    EXPECT_EQ(padre->getVentanas().size(), 1u) << "the lone untitled window took the file";
    EXPECT_EQ(primera->GetTitle(), wxString(a));
    menuPadre(wxID_NEW);
    elegido = b;
    menuPadre(wxID_OPEN);
    EXPECT_EQ(padre->getVentanas().size(), 3u);
    EXPECT_NE(padre->buscaVentanaFichero(b), nullptr);

    // Save as: the new path is the title.
    elegido = tmp / "copia.ras";
    menu(primera, wxID_SAVEAS);
    EXPECT_EQ(primera->GetTitle(), wxString(elegido));
    EXPECT_EQ(lineas(lee(elegido)).size(), 5u);

    // Shifting the stations and the elevations, as typed in their dialogs.
    responde = [](wxDialog& d, wxString*) { return contestaNumero(d, 100.0); };
    menu(primera, LumbrexMDIFrame::ID_DESPLAZAR_PK);
    EXPECT_NEAR(ras(primera)[0].pk, 100.0, 1e-9);
    EXPECT_NEAR(ras(primera)[4].pk, 2116.777, 1e-9);
    responde = [](wxDialog& d, wxString*) { return contestaNumero(d, 10.0); };
    menu(primera, LumbrexMDIFrame::ID_DESPLAZAR_COTA);
    EXPECT_NEAR(ras(primera)[0].cota, 652.35, 1e-9);
    ASSERT_NE(poligono(primera), nullptr);
    EXPECT_NEAR(poligono(primera)->getPunto(0).x, 100.0, 1e-9) << "the profile follows";
    EXPECT_NEAR(poligono(primera)->getPunto(0).y, 652.35 * 5.0, 1e-9);
    EXPECT_TRUE(primera->estaModificada());

    // Find opens the table search; About the about box.
    std::vector<std::string> clases;
    responde = [&](wxDialog& d, wxString*) {
        clases.push_back(d.GetClassInfo() ? std::string(wxString(d.GetClassInfo()->GetClassName()).utf8_string())
                                          : std::string());
        return wxID_CANCEL;
    };
    const size_t antes = titulos.size();
    menu(primera, wxID_FIND);
    EXPECT_EQ(titulos.size(), antes + 1) << "the search dialog was shown";
    bool acerca = false;
    responde = [&](wxDialog& d, wxString*) {
        acerca = dynamic_cast<AboutDialog*>(&d) != nullptr;
        return wxID_OK;
    };
    menuPadre(wxID_ABOUT);
    EXPECT_TRUE(acerca);
}

}  // namespace

namespace {

// What the window shows, and the framework tools' wording in it.

// The pair tools' prompts step by step, as the tool would show them.
template <class Herramienta>
class PasosVistos : public Herramienta {
public:
    using Herramienta::mensajePaso;
};

// The toolbars' own toolbar of that title.
ToolBarCanvasGL* barraDelMarco(LumbrexMDIParent* padre, const char* titulo) {
    for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(padre))
        if (b->getTitulo() == titulo)
            return b;
    return nullptr;
}

TEST_F(Lumbrex, ElMarcoLlevaElIconoDelPrograma) { pruebas::compruebaIconoPrograma(padre); }

TEST_F(Lumbrex, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}

// The measuring tool started from the aids toolbar, and the vertex tools on
// the window's canvas, speak as the grade-line editor's own build of the
// framework does; the same tools on another canvas keep the general texts.
TEST_F(Lumbrex, LasHerramientasDelMarcoConLosTextosDelEditorDeRasantes) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("variante.ras").c_str()));
    padre->activaCanvas(v->getCanvas());
    EdicionCanvasGL* canvas = v->getCanvas();
    ToolBarCanvasGL* ayudas = barraDelMarco(padre, "Ayudas");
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
TEST_F(Lumbrex, LaVistaInicialDejaSitioALasEtiquetas) {
    const char* const empinada =
        "     0.000  600.000     0.000    0.000 0.000000\n"
        "   150.000  630.000     0.000    0.000 0.000000\n"
        "   300.000  605.000     0.000    0.000 0.000000\n";
    LumbrexMDIFrame* v = padre->creaVentanaRasante(fichero("empinada.ras", empinada).c_str());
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


// --- The drawing of the pieces an edit touched ----------------------------------

// A grade line of 100 vertices 500 m apart (four pieces of the drawing),
// grades of +1 % and -1 % in turn, every interior vertex with a parabolic
// curve of Kv 5000.
std::string rasanteDeCienVertices() {
    std::vector<std::array<double, 3>> vertices;
    for (int i = 0; i < 100; ++i)
        vertices.push_back({500.0 * i, 600.0 + (i % 2 ? 5.0 : 0.0), i == 0 || i == 99 ? 0.0 : 5000.0});
    return comoLaEscribeElEditor(vertices, Rasante::PARABOLICO);
}

// The pixels of the canvas that differ from those of the whole drawing of
// the same grade line; -1 when a picture could not be taken.
int pixelesDistintosDelEntero(LumbrexMDIFrame* v) {
    return pruebas::pixelesDistintosDelEntero(
        v->getCanvas(), [v] { v->redibuja(); }, 60);
}

// Every edit (a table cell, a drag of the profile, Undo and Redo from the
// menu) draws again only the pieces of the profile it touched, and the
// picture is the one a whole drawing gives, pixel for pixel: the labels
// elsewhere keep their figures and their place, also where the edited
// vertex's labels crowd its neighbours' and where it crosses from one
// piece into the next.
TEST_F(Lumbrex, ElDibujoPorTramosEsElDibujoEnteroPixelAPixel) {
    LumbrexMDIFrame* v = lista(padre->creaVentanaRasante(fichero("cien.ras", rasanteDeCienVertices().c_str()).c_str()));
    padre->Raise();
    pruebas::procesaEventos(200);
    const DibujoRasante nombres(1.0, 5.0, true);
    const auto series = [&] {
        std::set<uint64_t> r;
        for (const std::string* capa : {&nombres.capaCortas, &nombres.capaSingulares, &nombres.capaAcuerdos})
            if (CapaFiguras* c = v->getDibujo().getCapa(*capa))
                for (cad::Figura* f : c->getFiguras())
                    r.insert(f->getSerie());
        return r;
    };
    // (A value confirmed in the table's last row adds a row after it: the
    // last vertex is moved on the profile.)
    const struct {
        const char* que;
        std::function<void()> haz;
    } casos[] = {
        {"cota de un vértice en medio", [&] { escribeCelda(v, 50, 1, "604.5"); }},
        {"su P.K.", [&] { escribeCelda(v, 50, 0, "25060"); }},
        {"un Kv", [&] { escribeCelda(v, 30, 2, "9000"); }},
        {"cota del primer vértice", [&] { escribeCelda(v, 0, 1, "601"); }},
        {"arrastre del último vértice", [&] { arrastra(v, 99, 49500.0, 603.5); }},
        {"arrastre del perfil", [&] { arrastra(v, 70, 35000.0, 603.0); }},
        {"deshacer", [&] { menu(v, wxID_UNDO); }},
        {"rehacer", [&] { menu(v, wxID_REDO); }},
        // Vertex 33 next to 32 and over the first piece's end (16,384 m):
        // their curves' labels crowd each other.
        {"etiquetas contra las vecinas", [&] { escribeCelda(v, 33, 0, "16120"); }},
        {"y su cota", [&] { escribeCelda(v, 33, 1, "604.9"); }},
        // Dragged back over that end, the line's changed stretch with it.
        {"arrastre a través del fin del tramo", [&] { arrastra(v, 33, 16450.0, 602.5); }},
        {"deshacer el arrastre", [&] { menu(v, wxID_UNDO); }},
    };
    // The line, its fill and the vertex polygon stay the figures they were:
    // their points change in place.
    const auto enteras = [&] {
        std::vector<uint64_t> r;
        for (int32_t atributo : {kAtributoRasante, kAtributoRellenoRasante, kAtributoPoligonoRasante}) {
            cad::Figura* f = v->getDibujo().buscaFiguraPorAtributo(atributo);
            r.push_back(f != nullptr ? f->getSerie() : 0);
        }
        return r;
    };
    std::vector<uint64_t> primeras = enteras();
    EXPECT_EQ(std::count(primeras.begin(), primeras.end(), 0u), 0);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const Rasante antes = ras(v);
        const std::set<uint64_t> previas = series();
        const int redibujos = v->getRedibujos();
        c.haz();
        pruebas::procesaEventos(80);
        ASSERT_FALSE(std::memcmp(&antes[0], &ras(v)[0], sizeof(vrasante_t) * 100) == 0) << "the edit changed nothing";
        EXPECT_EQ(v->getRedibujos(), redibujos + 1);
        // The labels of the pieces the edit did not touch are those drawn
        // before.
        const std::set<uint64_t> ahora = series();
        size_t conservadas = 0;
        for (uint64_t serie : ahora)
            conservadas += previas.count(serie);
        EXPECT_GT(conservadas, ahora.size() / 4) << "of " << ahora.size();
        EXPECT_LT(conservadas, ahora.size());
        EXPECT_EQ(enteras(), primeras);
        EXPECT_EQ(pixelesDistintosDelEntero(v), 0) << "pixels that differ from the whole drawing";
        // The comparison drew the whole profile again: new figures.
        primeras = enteras();
    }
    pruebas::capturaSiSePide(padre, "lumbrex_ediciones_por_tramos");
}

}  // namespace
