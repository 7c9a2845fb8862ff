// The cross-section editor's window under a real X server, driven through its
// menu commands as a user would: the section view over several files, the
// edit commands with their saved files compared against files written by
// hand, the table and canvas undo, paste, the palette, closing, the imports,
// the save failures, and the application's start-up pieces.

#include "appkit/interaccion.h"
#include "cad/restriccion.h"
#include "canvas/barras/toolbar_canvas.h"
#include "cad/circulo.h"
#include "cad/polilinea.h"
#include "canvas/canvas_gl.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/eventos_canvas.h"
#include "canvas/portapapeles_canvas.h"
#include "canvas/tests/ventana_editor_prueba.h"
#include "editors/crosssection/ui/edit_slider.h"
#include "editors/crosssection/ui/elige_landxml.h"
#include "editors/crosssection/ui/evento_navegacion.h"
#include "editors/crosssection/ui/grid_serializable.h"
#include "editors/crosssection/ui/main_frame.h"
#include "editors/crosssection/ui/perfil_dialogos.h"
#include "editors/crosssection/ui/sectiva_app.h"
#include "editors/crosssection/ui/transversal_panel.h"
#include "appkit/tests/dialogos_respondidos.h"
#include "platform/testsupport/linea_ordenes.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/cmdline.h>
#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Sections at 100, 120 and 140, three points each.
const char* const kTresSecciones =
    "100.000\t-5.000\t100.000\n"
    "100.000\t0.000\t101.000\tEJE\n"
    "100.000\t5.000\t100.000\n"
    "120.000\t-5.000\t102.000\n"
    "120.000\t0.000\t103.000\tEJE\n"
    "120.000\t5.000\t102.000\n"
    "140.000\t-5.000\t104.000\n"
    "140.000\t0.000\t105.000\tEJE\n"
    "140.000\t5.000\t104.000\n";

// Gives two rows per station, at offsets -4 and 4, with the right-hand point 1 higher: {10} with
// cota 48 becomes "10.000 -4.000 48.000" and "10.000 4.000 49.000", tab-separated. Stations are
// written in the order of the list, without sorting. The default cota of 50 puts the second point
// at 51, which the paste test counts on after its undo.
std::string seccionesEn(std::initializer_list<double> pks, double cota = 50.0) {
    std::ostringstream s;
    for (double pk : pks) {
        char linea[128];
        std::snprintf(linea, sizeof linea, "%0.3f\t-4.000\t%0.3f\n%0.3f\t4.000\t%0.3f\n", pk, cota, pk, cota + 1.0);
        s << linea;
    }
    return s.str();
}

// Gives a test its own window and its own configuration folder. The base supplies what the tests
// use to deal with dialogs: responde, which decides the answer, and the lists mensajes and
// titulos. Set responde before the command, because a dialog opened by menu() has already been
// answered when menu() returns.
class Sectiva : public ::testing::Test, protected pruebas::DialogosRespondidos {
protected:
    pruebas::CarpetaTemporal tmp;
    // TearDown uses this pointer without a null check. A test that destroys the window itself has
    // to put a live one here before it ends, as LasBarrasYSuDisposicion does.
    MainFrame* v = nullptr;

    void SetUp() override {
        // The order matters: first the variable, so that the configuration made after it belongs
        // to this test's folder, then the configuration, then the window, which takes its pane
        // layout from it.
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        SectivaApp::preparaConfiguracion("sectiva_pruebas");
        v = new MainFrame(nullptr, wxID_ANY);
        v->Show();
        // Showing a window is asynchronous under X, so the wait runs the event loop until the
        // window is really on screen. The bound keeps a window that does not appear from hanging
        // the run.
        pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
        pruebas::procesaEventos(50);
    }
    void TearDown() override {
        // Takes away the modified marks a test left behind, so that no open file counts as unsaved
        // work when the window goes.
        for (int i = 0; i < v->getFicheros().getNumFicheros(); ++i)
            v->getFicheros().getFichero(i)->setModificado(false);
        // Destroy on a top-level window just queues the deletion; the event pass after it lets the
        // window go. That has to happen before the configuration is deleted, since the layout is
        // stored in it as the window closes.
        v->Destroy();
        pruebas::procesaEventos(50);
        // Set(nullptr) hands back the current configuration and with it the duty to delete it. The
        // next test then starts without one, and deleting a null result would do no harm.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    // The stream is a temporary, so the file is closed at the end of the statement and its text is
    // complete before a window opens it. Using a name again overwrites the earlier file.
    std::string fichero(const char* nombre, const std::string& contenido) {
        const std::string ruta = tmp / nombre;
        std::ofstream(ruta) << contenido;
        return ruta;
    }
    // Reads the bytes as they are, so tabs, line ends and decimals are compared exactly. A file
    // that cannot be opened gives an empty string, which fails against the expected text.
    static std::string lee(const std::string& ruta) {
        std::ifstream f(ruta);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // ProcessEvent runs the handler before it returns, dialogs included. The event pass afterwards
    // deals with work the handler left posted, such as repainting, so the checks that follow see
    // the finished state.
    void menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(20);
    }
    // Answers the next PerfilDialog with a value and a choice.
    void respondePerfil(const char* valor, int aplicar) {
        // The answer stays installed until responde is replaced, and other dialogs, such as an
        // error message, get a plain OK. In these tests aplicar 1 changes the whole file and 0
        // just the section on view. The pointer valor is kept, not the text, so pass a string
        // literal.
        responde = [valor, aplicar](wxDialog& d, wxString*) {
            if (auto* p = dynamic_cast<PerfilDialog*>(&d)) {
                p->valor = valor;
                p->aplicar = aplicar;
            }
            return wxID_OK;
        };
    }
    // Saves the current file through the menu and answers its text.
    std::string guardaYLee(int indice) {
        // Save acts on the chosen page, so the page is chosen first. The path is asked for after
        // the save, because saving an import gives the file a new one.
        v->getBook()->SetSelection(static_cast<size_t>(indice));
        menu(wxID_SAVE);
        return lee(v->getFicheros().getFichero(indice)->getRuta());
    }
    // Finds a file's figure by its attribute, the base value plus the file's index. The result is
    // null when the file has no section at the current station. The tests look the figure up again
    // after a command instead of keeping the pointer across a redraw.
    cad::Polilinea* polilinea(int i) {
        return dynamic_cast<cad::Polilinea*>(v->getFiguras().buscaFiguraPorAtributo(kAtributoTransversal + i));
    }
    // Takes a position in the slider's list, not a station: with the values 0, 10 and 20, position
    // 1 shows 10.
    void vePK(int posicion) {
        v->getSlider()->cambiaPosicion(posicion);
        pruebas::procesaEventos(20);
    }
};

TEST_F(Sectiva, DosFicherosEnUnaVistaPorPK) {
    ASSERT_TRUE(v->abreFichero(fichero("a.tra", seccionesEn({0, 20}))));
    ASSERT_TRUE(v->abreFichero(fichero("b.tra", seccionesEn({10, 20}, 48.0))));
    // The slider holds the union of both files' stations, sorted and without repeats: {0, 20} and
    // {10, 20} give 0, 10, 20, with the shared 20 appearing once.
    EXPECT_EQ(v->getSlider()->getValores(), (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(v->getPKActual(), 0.0);
    EXPECT_EQ(v->getBook()->GetPageCount(), 2u);
    EXPECT_EQ(v->getFiguras().getNumCapas(), 2);
    EXPECT_EQ(v->getFiguras().getCapa(0)->getNombre(), "a");

    vePK(1);
    EXPECT_EQ(v->getPKActual(), 10.0);
    // Just the second file has a section at 10, so the first one's page is disabled and it has no
    // figure. IsThisEnabled asks about the page's own state, whatever the state of its parents.
    EXPECT_FALSE(v->getPagina(0)->IsThisEnabled());
    EXPECT_TRUE(v->getPagina(1)->IsThisEnabled());
    EXPECT_EQ(polilinea(0), nullptr);
    ASSERT_NE(polilinea(1), nullptr);

    vePK(2);
    // Both files have a section at 20, so the two lines are on view together and the choice of
    // page alone tells them apart. SetSelection sends the page-change events, which is how the
    // window learns of the choice.
    v->getBook()->SetSelection(0);
    pruebas::procesaEventos(20);
    ASSERT_NE(polilinea(0), nullptr);
    ASSERT_NE(polilinea(1), nullptr);
    EXPECT_EQ(polilinea(0)->getGrosor(), 3.0f);
    EXPECT_EQ(polilinea(1)->getGrosor(), 1.0f);
    // Besides the thickness, the top bit of the flags has to be set on the chosen file's figure
    // and clear on the other.
    EXPECT_NE(polilinea(0)->getFlags() & 0x80000000u, 0u);
    EXPECT_EQ(polilinea(1)->getFlags() & 0x80000000u, 0u);
    pruebas::capturaSiSePide(v, "sectiva_dos_ficheros.png");
    // The pages showing sections did not make the files modified.
    EXPECT_FALSE(v->getFicheros().getFichero(0)->estaModificado());
    EXPECT_FALSE(v->getFicheros().getFichero(1)->estaModificado());
}

TEST_F(Sectiva, DesplazarPKDeTodosYDelActual) {
    const std::string ruta = fichero("pk.tra", kTresSecciones);
    ASSERT_TRUE(v->abreFichero(ruta));
    // The value is the new station of the first section, not an amount to add. The others keep
    // their distance from it: 100 becomes 1000, a shift of 900, so 120 and 140 become 1020 and
    // 1040.
    respondePerfil("1000", 1);
    menu(MainFrame::ID_DESPLAZAR_PK);
    EXPECT_EQ(v->getSlider()->getTexto(), "1000.000");
    EXPECT_TRUE(v->getFicheros().getFichero(0)->estaModificado());
    EXPECT_EQ(guardaYLee(0),
              "1000.000\t-5.000\t100.000\n"
              "1000.000\t0.000\t101.000\tEJE\n"
              "1000.000\t5.000\t100.000\n"
              "1020.000\t-5.000\t102.000\n"
              "1020.000\t0.000\t103.000\tEJE\n"
              "1020.000\t5.000\t102.000\n"
              "1040.000\t-5.000\t104.000\n"
              "1040.000\t0.000\t105.000\tEJE\n"
              "1040.000\t5.000\t104.000\n");
    // A successful save clears the modified mark that the shift had set.
    EXPECT_FALSE(v->getFicheros().getFichero(0)->estaModificado());
}

TEST_F(Sectiva, DesplazarPKDelPerfilActualYNoAUnPKQueYaExiste) {
    const std::string ruta = fichero("pk.tra", kTresSecciones);
    ASSERT_TRUE(v->abreFichero(ruta));
    vePK(1);  // 120
    // To a P.K. the file already holds: refused with a message.
    respondePerfil("140", 0);
    menu(MainFrame::ID_DESPLAZAR_PK);
    // Fatal, because back() on an empty list would be undefined.
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(), wxString::FromUTF8("El fichero ya tiene un perfil en el P.K. 140.000."));
    // The refusal has to come before anything is changed, so the file is not even marked as
    // modified.
    EXPECT_FALSE(v->getFicheros().getFichero(0)->estaModificado());

    // 150 is free, so the section at 120 moves there and the view follows it. Sections are kept in
    // station order, so the moved one now comes after 140 and is written last in the saved file.
    respondePerfil("150", 0);
    menu(MainFrame::ID_DESPLAZAR_PK);
    EXPECT_EQ(v->getPKActual(), 150.0);
    EXPECT_EQ(guardaYLee(0),
              "100.000\t-5.000\t100.000\n"
              "100.000\t0.000\t101.000\tEJE\n"
              "100.000\t5.000\t100.000\n"
              "140.000\t-5.000\t104.000\n"
              "140.000\t0.000\t105.000\tEJE\n"
              "140.000\t5.000\t104.000\n"
              "150.000\t-5.000\t102.000\n"
              "150.000\t0.000\t103.000\tEJE\n"
              "150.000\t5.000\t102.000\n");
}

TEST_F(Sectiva, DesplazarEjeDeUnFicheroDejaElOtro) {
    const std::string otro = seccionesEn({100});
    ASSERT_TRUE(v->abreFichero(fichero("a.tra", kTresSecciones)));
    ASSERT_TRUE(v->abreFichero(fichero("b.tra", otro)));
    // The shift applies to the chosen page's file, so the page is chosen explicitly before the
    // command.
    v->getBook()->SetSelection(0);
    // Here the value is added to the offsets: with 2.5, the points at -5, 0 and 5 go to -2.5, 2.5
    // and 7.5. Elevations, codes and stations stay as they were.
    respondePerfil("2.5", 1);
    menu(MainFrame::ID_DESPLAZAR_EJE);
    EXPECT_FALSE(v->getFicheros().getFichero(1)->estaModificado());
    EXPECT_EQ(guardaYLee(0),
              "100.000\t-2.500\t100.000\n"
              "100.000\t2.500\t101.000\tEJE\n"
              "100.000\t7.500\t100.000\n"
              "120.000\t-2.500\t102.000\n"
              "120.000\t2.500\t103.000\tEJE\n"
              "120.000\t7.500\t102.000\n"
              "140.000\t-2.500\t104.000\n"
              "140.000\t2.500\t105.000\tEJE\n"
              "140.000\t7.500\t104.000\n");
    // Read straight from disk with no save in between, so a command that wrote to the other file
    // would show here.
    EXPECT_EQ(lee(v->getFicheros().getFichero(1)->getRuta()), otro);
    // The page and the drawing show the shifted section at once.
    EXPECT_EQ(v->getPagina(0)->getGrid()->GetCellValue(0, 0), "-2.500");
    ASSERT_NE(polilinea(0), nullptr);
    EXPECT_EQ(polilinea(0)->getPunto(0).x, -2.5);
}

TEST_F(Sectiva, ConLaConfiguracionRegionalEspanolaSeGuardaConPunto) {
    // Copied into a string, because the buffer setlocale returns may be overwritten by the next
    // call.
    const std::string antes = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "es_ES.UTF-8") == nullptr)
        GTEST_SKIP() << "sin la configuración regional es_ES.UTF-8";
    ASSERT_TRUE(v->abreFichero(fichero("es.tra", "0.000\t-5.000\t100.000\n0.000\t5.000\t100.000\n")));
    respondePerfil("2,5", 1);  // typed with a decimal comma
    // The comma has to be read as a decimal mark, so 100 rises to 102.5 and not to 102. The save
    // then runs under the same locale, where the C library's printf family would write "102,500"
    // by default; the file must still have a point.
    menu(MainFrame::ID_DESPLAZAR_COTA);
    const std::string guardado = guardaYLee(0);
    // The file was saved and read back while the Spanish locale was in force, so the locale can be
    // put back before the comparisons.
    std::setlocale(LC_ALL, antes.c_str());
    EXPECT_EQ(guardado, "0.000\t-5.000\t102.500\n0.000\t5.000\t102.500\n");
    EXPECT_EQ(v->getPagina(0)->getGrid()->GetCellValue(0, 1), "102.500");
}

TEST_F(Sectiva, InvertirYProlongar) {
    ASSERT_TRUE(
        v->abreFichero(fichero("i.tra", "0.000\t-3.000\t1.000\n0.000\t0.000\t2.000\tEJE\n0.000\t4.000\t1.000\n")));
    // Accepts the dialog the command opens, whatever its kind.
    responde = [](wxDialog&, wxString*) { return wxID_YES; };
    menu(MainFrame::ID_INVERTIR);
    // Inverting changes the sign of the offsets and turns the order of the points round, so they
    // still run from left to right: -3, 0, 4 becomes -4, 0, 3. The code EJE stays with the point
    // at 0.
    EXPECT_EQ(v->getPagina(0)->getGrid()->GetCellValue(0, 0), "-4.000");
    ASSERT_NE(polilinea(0), nullptr);
    EXPECT_EQ(polilinea(0)->getPunto(0).x, -4.0);
    EXPECT_EQ(guardaYLee(0), "0.000\t-4.000\t1.000\n0.000\t0.000\t2.000\tEJE\n0.000\t3.000\t1.000\n");

    ASSERT_TRUE(v->abreFichero(fichero("p.tra", "0.000\t-5.000\t100.000\n0.000\t5.000\t100.000\n")));
    v->getBook()->SetSelection(1);
    responde = [](wxDialog& d, wxString*) {
        if (auto* p = dynamic_cast<ProlongarPerfilDialog*>(&d)) {
            // The distance is measured from the axis and not from the end of the section: with 8,
            // the section that ended at -5 gets a point at -8, not at -13. With sentido 0 and modo
            // 0 the point goes on the negative side, at the end point's elevation, and carries the
            // code typed here.
            p->distancia = "8";
            p->sentido = 0;
            p->modo = 0;
            p->codigo = "prolongado";
        }
        return wxID_OK;
    };
    menu(MainFrame::ID_PROLONGAR);
    EXPECT_EQ(guardaYLee(1), "0.000\t-8.000\t100.000\tprolongado\n0.000\t-5.000\t100.000\n0.000\t5.000\t100.000\n");
}

TEST_F(Sectiva, EscalaVerticalYLecturaDelDibujo) {
    ASSERT_TRUE(v->abreFichero(fichero("e.tra", "0.000\t-5.000\t100.000\n0.000\t5.000\t100.000\n")));
    // With a vertical scale of 5 the figure holds scaled heights, so an elevation of 100 is drawn
    // at y = 500. The figure is looked up after the event that follows the change of scale.
    v->getCanvas()->setEscala(1.0, 5.0, 1.0);
    v->getCanvas()->enviaEvento(6, 0);
    ASSERT_NE(polilinea(0), nullptr);
    EXPECT_EQ(polilinea(0)->getPunto(0).y, 500.0);
    // A vertex moved in the drawing is read back as an elevation.
    polilinea(0)->getPunto(0).y = 510.0;
    // The way back divides by the scale: 510 / 5 = 102. The section, the table and the saved file
    // hold true elevations, and the untouched second point must come back as exactly 100.
    v->getCanvas()->enviaEvento(1, 0);
    EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(0)->getPunto(0).cota, 102.0);
    EXPECT_EQ(v->getPagina(0)->getGrid()->GetCellValue(0, 1), "102.000");
    EXPECT_EQ(guardaYLee(0), "0.000\t-5.000\t102.000\n0.000\t5.000\t100.000\n");
}

TEST_F(Sectiva, CambioEnLaTablaYDeshacerEnElDibujo) {
    ASSERT_TRUE(v->abreFichero(fichero("t.tra", "0.000\t-5.000\t100.000\n0.000\t5.000\t100.000\n")));
    GridSerializable* grid = v->getPagina(0)->getGrid();
    // In the table a row is a point, column 0 its offset and column 1 its elevation. The cursor
    // and the focus are placed first because the edit is made by typing into the cell.
    grid->SetGridCursor(1, 1);
    grid->SetFocus();
    pruebas::procesaEventos(20);
    ASSERT_TRUE(pruebas::escribeEnCelda(grid, 1, 1, "107.5"));
    pruebas::procesaEventos(50);
    ASSERT_NE(polilinea(0), nullptr);
    EXPECT_EQ(polilinea(0)->getPunto(1).y, 107.5);
    EXPECT_TRUE(v->getFicheros().getFichero(0)->estaModificado());
    // An edit in the table is recorded in the canvas's command processor, so the table and the
    // drawing share one undo history.
    ASSERT_TRUE(v->getCanvas()->getProcesadorComandos()->CanUndo());
    EXPECT_EQ(v->getCanvas()->getProcesadorComandos()->GetCurrentCommand()->GetName(), "Cambio tabla");

    // One undo has to bring back three things together: the vertex of the figure, the elevation in
    // the section and the text of the cell.
    menu(wxID_UNDO);
    EXPECT_EQ(polilinea(0)->getPunto(1).y, 100.0);
    EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(0)->getPunto(1).cota, 100.0);
    EXPECT_EQ(grid->GetCellValue(1, 1), "100.000");
}

TEST_F(Sectiva, PegarUnaPolilineaDaUnaSeccionYUnCirculoNo) {
    ASSERT_TRUE(v->abreFichero(fichero("a.tra", seccionesEn({0, 20}))));
    ASSERT_TRUE(v->abreFichero(fichero("b.tra", seccionesEn({10}))));
    vePK(1);  // 10: "a" has no section here
    v->getBook()->SetSelection(0);
    pruebas::procesaEventos(20);
    EXPECT_FALSE(v->getPagina(0)->IsThisEnabled());

    cad::Polilinea copiada;
    copiada.anadeVertice(Punto3D(-6, 70, 0));
    copiada.anadeVertice(Punto3D(6, 71, 0));
    if (!llevaAlPortapapeles({&copiada}))
        GTEST_SKIP() << "no clipboard in this X server";
    // Counted before the paste, so that the check below measures what the paste alone adds. A
    // change of page or station that recorded a step of its own would upset the count.
    const size_t pasos = v->getCanvas()->getProcesadorComandos()->GetCommands().GetCount();
    menu(wxID_PASTE);
    FicheroTransversales* a = v->getFicheros().getFichero(0);
    // File "a" had nothing at 10, so the paste makes a new section at the current station. The
    // pasted x becomes the offset and y the elevation, so the second point reads 6 and 71. The
    // page, disabled until now, becomes usable.
    const int idx = a->buscaPK(10.0);
    ASSERT_GE(idx, 0);
    EXPECT_EQ(a->getTransversal(idx)->getNumPuntos(), 2);
    EXPECT_EQ(a->getTransversal(idx)->getPunto(1).cota, 71.0);
    EXPECT_TRUE(v->getPagina(0)->IsThisEnabled());
    EXPECT_TRUE(a->estaModificado());
    // Only the paste's own undo step.
    EXPECT_EQ(v->getCanvas()->getProcesadorComandos()->GetCommands().GetCount(), pasos + 1);

    // Pasting over a file's own section: it takes the pasted points, and
    // undoing the paste gives the old ones back.
    v->getBook()->SetSelection(1);
    pruebas::procesaEventos(20);
    FicheroTransversales* b = v->getFicheros().getFichero(1);
    ASSERT_TRUE(llevaAlPortapapeles({&copiada}));
    menu(wxID_PASTE);
    EXPECT_EQ(b->getTransversal(0)->getPunto(0).desplazamiento, -6.0);
    EXPECT_EQ(b->getTransversal(0)->getPunto(1).cota, 71.0);
    // The undo gives file "b" back its own points, -4 and 51, in place of -6 and 71. The section
    // pasted earlier into "a" lies at the same station and must not be taken back with it.
    menu(wxID_UNDO);
    EXPECT_EQ(b->getTransversal(0)->getPunto(0).desplazamiento, -4.0);
    EXPECT_EQ(b->getTransversal(0)->getPunto(1).cota, 51.0);
    EXPECT_EQ(a->getTransversal(idx)->getNumPuntos(), 2);

    // A figure that is not a polyline is refused with a single message, and the sections stay as
    // they were.
    cad::Circulo circulo;
    ASSERT_TRUE(llevaAlPortapapeles({&circulo}));
    mensajes.clear();
    menu(wxID_PASTE);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], wxString::FromUTF8("La sección teórica debe ser una polilinea"));
    EXPECT_EQ(a->getTransversal(idx)->getNumPuntos(), 2);
}

TEST_F(Sectiva, PaletaYCerrarElSegundoDeTres) {
    // The counter of opened files belongs to the process and not to the window, so the first
    // colour depends on the tests that ran before. With base 3, file 0 takes colores[3] and file 4
    // wraps round to colores[0].
    const int base = MainFrame::getContadorFicheros();
    const char* colores[] = {"#FF0000", "#FFFF00", "#00FF00", "#00FFFF", "#0000FF", "#FF00FF", "#FFFFFF"};
    // Eight files for seven colours, so the last one repeats the colour of the first.
    for (int i = 0; i < 8; ++i) {
        const std::string nombre = "f" + std::to_string(i) + ".tra";
        ASSERT_TRUE(v->abreFichero(fichero(nombre.c_str(), seccionesEn({double(i)}))));
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v->getFicheros().getValor(i, 1), colores[(base + i) % 7]) << i;

    // The same path again opens nothing.
    EXPECT_FALSE(v->abreFichero(v->getFicheros().getFichero(3)->getRuta()));
    EXPECT_EQ(v->getFicheros().getNumFicheros(), 8);

    // Closing the second: the third's page, row, layer and colour at index 1.
    v->getBook()->SetSelection(1);
    // Taken before the close: once the second file is gone, the third one's row moves from index 2
    // to index 1. Column 1 of the list holds the colour and column 0 the name.
    const std::string colorTercero = v->getFicheros().getValor(2, 1);
    responde = [](wxDialog&, wxString*) { return wxID_YES; };
    menu(wxID_CLOSE);
    EXPECT_EQ(v->getFicheros().getNumFicheros(), 7);
    EXPECT_EQ(v->getBook()->GetPageText(1), "f2");
    EXPECT_EQ(v->getGridFicheros()->GetCellValue(1, 0), "f2");
    EXPECT_EQ(v->getGridFicheros()->GetCellValue(1, 1), colorTercero);
    // Fatal, because the next two checks reach into the layer at index 1.
    ASSERT_GE(v->getFiguras().getNumCapas(), 2);
    EXPECT_EQ(v->getFiguras().getCapa(1)->getNombre(), "f2");
    EXPECT_EQ(v->getFiguras().getCapa(1)->getColor().getHtml(false), colorTercero);
    // The closed file's station stays in the slider.
    EXPECT_EQ(v->getSlider()->getValores().size(), 8u);
}

// "Cerrar" over work that was never saved (a modified file, an import)
// offers to save it first: Yes saves and closes, No closes without saving,
// Cancel keeps the file open. A saved, unmodified file gets the plain
// question.
TEST_F(Sectiva, CerrarUnFicheroModificadoOImportadoOfreceGuardarlo) {
    const std::string desplazado =
        "1000.000\t-5.000\t100.000\n1000.000\t0.000\t101.000\tEJE\n1000.000\t5.000\t100.000\n"
        "1020.000\t-5.000\t102.000\n1020.000\t0.000\t103.000\tEJE\n1020.000\t5.000\t102.000\n"
        "1040.000\t-5.000\t104.000\n1040.000\t0.000\t105.000\tEJE\n1040.000\t5.000\t104.000\n";
    std::vector<long> estilos;
    // Installs an answer that also notes the style of message dialogs. The value respuesta is
    // copied because the answer runs after this function has returned, while estilos lives as long
    // as the test.
    const auto respondeCierre = [&](int respuesta) {
        responde = [&estilos, respuesta](wxDialog& d, wxString*) {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                estilos.push_back(m->GetMessageDialogStyle());
            return respuesta;
        };
    };
    // The answer given, whether the file closes and whether it is written. The saving case must
    // stay last: the import loop below shares one destination and expects it not to exist in the
    // earlier rounds.
    struct {
        int respuesta;
        bool cerrado;
        bool guardado;
    } casos[] = {{wxID_CANCEL, false, false}, {wxID_NO, true, false}, {wxID_YES, true, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        // Written afresh in each round, so the round starts from the original stations whatever
        // the one before left on disk.
        const std::string ruta = fichero("m.tra", kTresSecciones);
        ASSERT_TRUE(v->abreFichero(ruta));
        respondePerfil("1000", 1);
        menu(MainFrame::ID_DESPLAZAR_PK);
        ASSERT_TRUE(v->getFicheros().getFichero(0)->estaModificado());
        // Cleared after the shift, whose own dialog must not be counted among those of the close.
        estilos.clear();
        mensajes.clear();
        respondeCierre(c.respuesta);
        menu(wxID_CLOSE);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(mensajes[0].Contains("cambios sin guardar")) << mensajes[0];
        EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8(ruta))) << mensajes[0];
        ASSERT_EQ(estilos.size(), 1u);
        // Masked, so that other style bits, such as an icon, do not matter. What counts is that
        // Yes, No and Cancel are offered together.
        EXPECT_EQ(estilos[0] & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
        EXPECT_EQ(v->getFicheros().getNumFicheros(), c.cerrado ? 0 : 1);
        EXPECT_EQ(v->getBook()->GetPageCount(), c.cerrado ? 0u : 1u);
        EXPECT_EQ(lee(ruta), c.guardado ? desplazado : std::string(kTresSecciones));
        // The file kept open by Cancel must go before the next round, which opens the same path
        // and would be refused. With the mark cleared by hand, closing it also covers the plain
        // question for an unmodified file.
        if (!c.cerrado) {
            v->getFicheros().getFichero(0)->setModificado(false);
            responde = [](wxDialog&, wxString*) { return wxID_YES; };
            mensajes.clear();
            menu(wxID_CLOSE);
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_TRUE(mensajes[0].StartsWith(wxString::FromUTF8("¿Está seguro de querer cerrar"))) << mensajes[0];
            ASSERT_EQ(v->getFicheros().getNumFicheros(), 0);
        }
    }

    // An import, never saved: Yes asks for a name and writes there.
    const std::string mos = fichero("p.mos", "100 3\n-5 10 0 10.5 5 10\n");
    const std::string destino = tmp / "importado_guardado.tra";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        // Answers the import's file dialog. The pointer is tested because dialogs that ask for no
        // path pass none.
        responde = [&](wxDialog&, wxString* ruta) {
            if (ruta)
                *ruta = wxString::FromUTF8(mos);
            return wxID_OK;
        };
        menu(MainFrame::ID_IMPORTAR_MXROAD);
        ASSERT_EQ(v->getFicheros().getNumFicheros(), 1);
        ASSERT_TRUE(v->esImportado(0));
        mensajes.clear();
        // Counts the requests for a name: a Yes leads to one, while No and Cancel must not lead to
        // any.
        int dialogosFichero = 0;
        responde = [&](wxDialog& d, wxString* ruta) {
            if (dynamic_cast<wxFileDialog*>(&d)) {
                ++dialogosFichero;
                if (ruta)
                    *ruta = wxString::FromUTF8(destino);
                // The cast gives both returns the type int; without it the lambda's return type
                // could not be deduced.
                return static_cast<int>(wxID_OK);
            }
            return c.respuesta;
        };
        menu(wxID_CLOSE);
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(mensajes[0].Contains("cambios sin guardar")) << mensajes[0];
        EXPECT_EQ(dialogosFichero, c.guardado ? 1 : 0);
        EXPECT_EQ(v->getFicheros().getNumFicheros(), c.cerrado ? 0 : 1);
        EXPECT_EQ(wxFileExists(wxString::FromUTF8(destino)), c.guardado);
        // Closes the import that Cancel kept, this time with No, so the next round starts with an
        // empty list and still without a destination file.
        if (!c.cerrado) {
            responde = [](wxDialog&, wxString*) { return wxID_NO; };
            menu(wxID_CLOSE);
            ASSERT_EQ(v->getFicheros().getNumFicheros(), 0);
        }
    }
    EXPECT_EQ(lee(destino), "100.000\t-5.000\t10.000\tMOS\n100.000\t0.000\t10.500\tMOS\n100.000\t5.000\t10.000\tMOS\n");
}

// Quitting over an import that was never saved offers it for saving, as a
// modified file: ticked and saved under a chosen name, unticked and left, or
// the quit cancelled.
TEST_F(Sectiva, SalirConUnaImportacionSinGuardarLaOfrece) {
    const std::string mos = fichero("p.mos", "100 3\n-5 10 0 10.5 5 10\n");
    struct {
        int respuesta;
        bool marcada;
        bool cerrada;
        bool guardada;
    } casos[] = {{wxID_CANCEL, true, false, false}, {wxID_OK, false, true, false}, {wxID_OK, true, true, true}};
    int k = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(k);
        // A window of its own for each round, because a quit that goes through destroys it. The
        // fixture's window stays out of this and is left for TearDown.
        auto* w = new MainFrame(nullptr, wxID_ANY);
        w->Show();
        // Unlike menu(), this runs no event pass after the command, so w can still be examined
        // straight after the quit.
        const auto orden = [w](int id) {
            wxCommandEvent e(wxEVT_MENU, id);
            e.SetEventObject(w);
            return w->GetEventHandler()->ProcessEvent(e);
        };
        responde = [&](wxDialog&, wxString* ruta) {
            if (ruta)
                *ruta = wxString::FromUTF8(mos);
            return wxID_OK;
        };
        orden(MainFrame::ID_IMPORTAR_MXROAD);
        ASSERT_EQ(w->getFicheros().getNumFicheros(), 1);
        // A new name in each round, so a file saved in one cannot be taken for the result of
        // another.
        const std::string destino = tmp / ("salida" + std::to_string(k++) + ".tra");
        wxArrayInt preseleccion;
        responde = [&](wxDialog& d, wxString* ruta) {
            if (auto* m = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
                m->TransferDataFromWindow();  // the ticks, as OK takes them
                preseleccion = m->GetSelections();
                // The boxes on screen and the stored choice are separate things: after clearing
                // the ticks, the transfer has to run again for the dialog to report an empty
                // choice.
                if (!c.marcada) {
                    m->SetSelections(wxArrayInt());
                    m->TransferDataFromWindow();
                }
                return c.respuesta;
            }
            if (ruta)
                *ruta = wxString::FromUTF8(destino);
            return static_cast<int>(wxID_OK);
        };
        // The quit is handled at once; the window goes on a later pass.
        orden(wxID_EXIT);
        ASSERT_EQ(preseleccion.size(), 1u) << "the import is offered, ticked";
        EXPECT_EQ(preseleccion[0], 0);
        // Destroying a top-level window queues it for deletion, so being on the pending list
        // counts as closed too. Both are asked before the event pass below, after which a closed
        // window's pointer is no longer valid.
        EXPECT_EQ(w->IsBeingDeleted() || wxPendingDelete.Member(w), c.cerrada);
        EXPECT_EQ(wxFileExists(wxString::FromUTF8(destino)), c.guardada);
        // A cancelled quit leaves the window alive, so it is destroyed here.
        if (!c.cerrada)
            w->Destroy();
        pruebas::procesaEventos(50);
    }
}

TEST_F(Sectiva, ImportarDeMXRoadYLandXMLYGuardarPideUnNombre) {
    ASSERT_TRUE(v->abreFichero(fichero("a.tra", seccionesEn({100}))));
    const std::string mos = fichero("p.mos", "100 3\n-5 10 0 10.5 5 10\n");
    responde = [&](wxDialog&, wxString* ruta) {
        if (ruta)
            *ruta = wxString::FromUTF8(mos);
        return wxID_OK;
    };
    menu(MainFrame::ID_IMPORTAR_MXROAD);
    ASSERT_EQ(v->getFicheros().getNumFicheros(), 2);
    EXPECT_EQ(v->getFicheros().getValor(1, 0), "importado");
    EXPECT_EQ(v->getFicheros().getValor(1, 1), "#FFFF00");
    // An import is not marked as modified. It is the imported state that tells the window the file
    // has never been saved, so code that looks for unsaved work has to ask about both.
    EXPECT_TRUE(v->esImportado(1));
    EXPECT_FALSE(v->getFicheros().getFichero(1)->estaModificado());

    const std::string xml = std::string(QUORVEL_DATOS_LANDXML) + "/secciones.xml";
    // One answer serves the two kinds of dialog of this import: the choice of a set takes the
    // first entry, and the file dialog gets the path.
    responde = [&](wxDialog& d, wxString* ruta) {
        if (auto* c = dynamic_cast<wxSingleChoiceDialog*>(&d))
            c->SetSelection(0);
        else if (ruta)
            *ruta = wxString::FromUTF8(xml);
        return wxID_OK;
    };
    menu(MainFrame::ID_IMPORTAR_LANDXML);
    ASSERT_EQ(v->getFicheros().getNumFicheros(), 3);
    EXPECT_EQ(v->getFicheros().getValor(2, 0), "importado");
    EXPECT_EQ(v->getFicheros().getValor(2, 1), "#00FF00");

    // A cancelled choice adds nothing and says nothing.
    mensajes.clear();
    // The file is accepted and just the choice of a set is cancelled, so the import stops after
    // the file has been picked.
    responde = [&](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxSingleChoiceDialog*>(&d))
            return int(wxID_CANCEL);
        if (ruta)
            *ruta = wxString::FromUTF8(xml);
        return int(wxID_OK);
    };
    menu(MainFrame::ID_IMPORTAR_LANDXML);
    EXPECT_EQ(v->getFicheros().getNumFicheros(), 3);
    EXPECT_TRUE(mensajes.empty());

    // Save on the imported file asks for a name and writes there.
    const std::string destino = tmp / "guardado.tra";
    std::vector<long> estilos;
    responde = [&](wxDialog& d, wxString* ruta) {
        if (auto* f = dynamic_cast<wxFileDialog*>(&d))
            estilos.push_back(f->GetWindowStyle());
        if (ruta)
            *ruta = wxString::FromUTF8(destino);
        return wxID_OK;
    };
    v->getBook()->SetSelection(1);
    menu(wxID_SAVE);
    ASSERT_EQ(estilos.size(), 1u);
    EXPECT_NE(estilos[0] & wxFD_SAVE, 0);
    EXPECT_EQ(lee(destino), "100.000\t-5.000\t10.000\tMOS\n100.000\t0.000\t10.500\tMOS\n100.000\t5.000\t10.000\tMOS\n");
    // Once saved, the import is an ordinary file: it loses the imported state, and both its path
    // and its page title come from the name chosen.
    EXPECT_FALSE(v->esImportado(1));
    EXPECT_EQ(v->getFicheros().getFichero(1)->getRuta(), destino);
    EXPECT_EQ(v->getBook()->GetPageText(1), "guardado");
    EXPECT_FALSE(wxFileExists("\\importado.tra"));

    // A file that is not MXRoad: the one message.
    const std::string malo = fichero("malo.mos", "100 2\n-5\t10\n");
    // The header of this file announces two points and the data holds one, so the import must fail
    // as a whole and leave the list at three files.
    mensajes.clear();
    responde = [&](wxDialog&, wxString* ruta) {
        if (ruta)
            *ruta = wxString::FromUTF8(malo);
        return wxID_OK;
    };
    menu(MainFrame::ID_IMPORTAR_MXROAD);
    EXPECT_EQ(v->getFicheros().getNumFicheros(), 3);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].StartsWith("Ha habido un error al importar los perfiles."));
}

TEST_F(Sectiva, GuardarFallidoDicePorQueYNoCierra) {
    const std::string ruta = fichero("g.tra", seccionesEn({0}));
    ASSERT_TRUE(v->abreFichero(ruta));
    FicheroTransversales* f = v->getFicheros().getFichero(0);
    // Marked by hand, so the failed save has a mark it could wrongly clear. The mark must survive,
    // or the change would be lost on closing without a question.
    f->setModificado(true);
    // The path now names a folder that does not exist.
    f->setRuta(tmp / "no_existe/g.tra");
    menu(wxID_SAVE);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_TRUE(mensajes.back().StartsWith("No se ha podido guardar"));
    EXPECT_TRUE(f->estaModificado());

    // Save As uses a save dialog with an overwrite prompt and writes a copy.
    const std::string copia = tmp / "copia.tra";
    long estilo = 0;
    responde = [&](wxDialog& d, wxString* r) {
        estilo = d.GetWindowStyle();
        if (r)
            *r = wxString::FromUTF8(copia);
        return wxID_OK;
    };
    menu(wxID_SAVEAS);
    EXPECT_EQ(estilo & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(lee(copia), seccionesEn({0}));
    // The copy changes neither the path nor the modified mark of the open file, which therefore
    // still has a save pending, and a failing one, for the close below.
    EXPECT_EQ(f->getRuta(), tmp / "no_existe/g.tra");
    EXPECT_TRUE(f->estaModificado());

    // Closing with the failing file ticked: the window stays.
    responde = [](wxDialog& d, wxString*) {
        d.TransferDataFromWindow();  // the ticks, as OK takes them
        return wxID_OK;
    };
    mensajes.clear();
    // With false the window may veto the close, and Close then returns false. The file offered for
    // saving cannot be written, so the window has to report it and stay open with the work in it.
    EXPECT_FALSE(v->Close(false));
    EXPECT_FALSE(mensajes.empty());
    EXPECT_TRUE(v->IsShown());
}

// Opening says what was wrong with the file: a line that cannot be read
// (the file was opened without it), a station out of order (the sections
// are sorted).
TEST_F(Sectiva, AbrirDiceLoQueElFicheroTraiaMal) {
    // The third line has no elevation. It was the only one at 120, so that station gets no section
    // and a single one remains, at 100.
    const std::string cortado = fichero("cortado.tra", "100\t-5\t10\n100\t5\t10\n120\t-5\n");
    ASSERT_TRUE(v->abreFichero(cortado));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8("La l\u00ednea 3 del fichero " + cortado +
                                                        " no se puede leer: el fichero se ha abierto "
                                                        "sin ella.")))
        << mensajes[0];
    EXPECT_EQ(v->getFicheros().getFichero(0)->getNumTransversales(), 1);

    mensajes.clear();
    const std::string atras = fichero("atras.tra", "100\t-5\t10\r\n120\t-5\t11\r\n110\t-5\t12\r\n110\t5\t12\r\n");
    ASSERT_TRUE(v->abreFichero(atras));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].Contains(wxString::FromUTF8("el P.K. 110.000 de la l\u00ednea 3 es menor"))) << mensajes[0];
    EXPECT_TRUE(mensajes[0].Contains("se han ordenado por P.K.")) << mensajes[0];
    std::vector<double> pks;
    for (const Transversal& t : v->getFicheros().getFichero(1)->getTransversales())
        pks.push_back(t.getPK());
    EXPECT_EQ(pks, (std::vector<double>{100, 110, 120}));

    mensajes.clear();
    ASSERT_TRUE(v->abreFichero(fichero("bien.tra", kTresSecciones)));
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Sectiva, UnFicheroIlegibleDiceSuRazon) {
    EXPECT_FALSE(v->abreFichero(tmp / "no_hay.tra"));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_TRUE(mensajes[0].Contains("no_hay.tra"));
    // A file with nothing but blank lines holds no section and counts as unreadable. As with the
    // missing file, there is one message and neither a file nor a page is added.
    EXPECT_FALSE(v->abreFichero(fichero("vacio.tra", "\n\n")));
    EXPECT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(v->getFicheros().getNumFicheros(), 0);
    EXPECT_EQ(v->getBook()->GetPageCount(), 0u);
}

TEST_F(Sectiva, LaActivacionRespetaElZoomAutomatico) {
    // Unchecking the item, as a click does: the check changes, then the command.
    v->GetMenuBar()->Check(MainFrame::ID_ZOOM_AUTOMATICO, false);
    wxCommandEvent e(wxEVT_MENU, MainFrame::ID_ZOOM_AUTOMATICO);
    e.SetInt(0);
    v->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(v->getCanvas()->getOpciones() & OPCION_SIGUE_FIGURAS, 0u);
    // The window is activated whenever the user comes back to it, and that must not turn the
    // automatic zoom on again against the menu.
    wxActivateEvent activa(wxEVT_ACTIVATE, true);
    v->GetEventHandler()->ProcessEvent(activa);
    EXPECT_EQ(v->getCanvas()->getOpciones() & OPCION_SIGUE_FIGURAS, 0u);
    // Check alters the mark without sending the command, so it is the activation that carries the
    // menu's state to the canvas here.
    v->GetMenuBar()->Check(MainFrame::ID_ZOOM_AUTOMATICO, true);
    v->GetEventHandler()->ProcessEvent(activa);
    EXPECT_NE(v->getCanvas()->getOpciones() & OPCION_SIGUE_FIGURAS, 0u);
}

TEST_F(Sectiva, NavegacionYTeclas) {
    ASSERT_TRUE(v->abreFichero(fichero("n.tra", kTresSecciones)));
    v->getCanvas()->SetFocus();
    pruebas::procesaEventos(20);
    // True means that the key was used for navigation: page down goes to the next station and page
    // up to the one before. A letter gives false and is left to whoever handles it next.
    EXPECT_TRUE(v->teclaNavegacion(WXK_PAGEDOWN));
    EXPECT_EQ(v->getPKActual(), 120.0);
    EXPECT_TRUE(v->teclaNavegacion(WXK_PAGEUP));
    EXPECT_EQ(v->getPKActual(), 100.0);
    EXPECT_FALSE(v->teclaNavegacion('A'));
    // The navigation event goes straight to the last station, whatever the current one is.
    EventoNavegacion ultimo(kEVT_ULTIMO);
    v->GetEventHandler()->ProcessEvent(ultimo);
    EXPECT_EQ(v->getPKActual(), 140.0);
}

TEST_F(Sectiva, LosFicherosDeLaLineaDeOrdenesEnOrden) {
    const int base = MainFrame::getContadorFicheros();
    const std::string a = fichero("a.tra", seccionesEn({0}));
    const std::string b = fichero("b.tra", seccionesEn({20}));
    wxArrayString rutas;
    // A repeated path and a missing file sit between the two good ones. Neither may stop the rest
    // from opening or use up a colour, so b takes the one right after a's. The repeated path is
    // skipped without a message.
    for (const std::string& r : {a, a, tmp / "no_hay.tra", b})
        rutas.Add(wxString::FromUTF8(r));
    SectivaApp::abreFicheros(v, rutas);
    ASSERT_EQ(v->getFicheros().getNumFicheros(), 2);
    EXPECT_EQ(v->getFicheros().getFichero(0)->getRuta(), a);
    EXPECT_EQ(v->getFicheros().getFichero(1)->getRuta(), b);
    EXPECT_EQ(v->getFicheros().getFichero(0)->getColor(), v->getPaleta()[static_cast<size_t>(base % 7)]);
    EXPECT_EQ(v->getFicheros().getFichero(1)->getColor(), v->getPaleta()[static_cast<size_t>((base + 1) % 7)]);
    // The unreadable one was said, once.
    EXPECT_EQ(mensajes.size(), 1u);
}

TEST_F(Sectiva, LasBarrasYSuDisposicion) {
    EXPECT_EQ(modoRestriccion, 0u);
    // Keyed by title, so the count of eight below also shows that no two bars share a title.
    std::map<wxString, ToolBarCanvasGL*> barras;
    for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(v))
        barras[b->getTitulo()] = b;
    ASSERT_EQ(barras.size(), 8u);
    EXPECT_EQ(barras["Restricciones"]->GetToolsCount(), 2u);
    ASSERT_EQ(barras["Referencias"]->GetToolsCount(), 3u);
    EXPECT_EQ(barras["Referencias"]->GetToolByPos(0)->GetId(), 6000);
    EXPECT_EQ(barras["Referencias"]->GetToolByPos(2)->GetId(), 6002);
    ASSERT_TRUE(v->getGestorPaneles().GetPane("Rejilla").IsOk());
    ASSERT_TRUE(v->getGestorPaneles().GetPane("Transversal").IsOk());

    // A layout with "Rejilla" hidden comes back with it hidden and unchecked.
    wxMenuItem* item = nullptr;
    // The bars' menu items have consecutive ids, so the search goes on until an id has no item. If
    // "Rejilla" is not among them, item ends up null and the check after the loop stops the test.
    for (int id = MainFrame::ID_PRIMERA_BARRA; (item = v->GetMenuBar()->FindItem(id)) != nullptr; ++id)
        if (item->GetItemLabelText() == "Rejilla")
            break;
    ASSERT_NE(item, nullptr);
    item->Check(false);
    wxCommandEvent e(wxEVT_MENU, item->GetId());
    e.SetInt(0);
    v->GetEventHandler()->ProcessEvent(e);
    EXPECT_FALSE(v->getGestorPaneles().GetPane("Rejilla").IsShown());
    // Kept as a number, because the item is destroyed with the window and the new window has an
    // item of its own.
    const int idRejilla = item->GetId();
    v->Destroy();
    pruebas::procesaEventos(50);
    EXPECT_TRUE(wxConfigBase::Get(true)->HasEntry("MainLayout"));
    // The new window takes the place of the old one in v, so TearDown closes a live window.
    v = new MainFrame(nullptr, wxID_ANY);
    v->Show();
    pruebas::procesaEventos(50);
    EXPECT_FALSE(v->getGestorPaneles().GetPane("Rejilla").IsShown());
    // The mark in the menu is brought up to date through update events, so a full pass and one
    // event sent by hand come before it is read.
    v->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxUpdateUIEvent ui(MainFrame::ID_SLIDER);
    v->GetEventHandler()->ProcessEvent(ui);
    item = v->GetMenuBar()->FindItem(idRejilla);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsChecked());
}

// A leading slash does not introduce an option here, so "/n" is taken as a file name and leaves
// the switch off. Asking for help makes the line invalid, which stops the start-up.
TEST(SectivaLineaDeOrdenes, FicherosEInterruptores) {
    struct Caso {
        std::vector<const char*> args;
        bool valida;
        std::vector<wxString> ficheros;
        bool noRegistra;
    } casos[] = {
        {{"sectiva", "-n"}, true, {}, true},
        {{"sectiva", "--noregistra", "a.tra", "b.tra"}, true, {"a.tra", "b.tra"}, true},
        {{"sectiva", "/n"}, true, {"/n"}, false},
        {{"sectiva", "-h"}, false, {}, false},
    };
    for (const Caso& c : casos) {
        const bool valida = pruebas::analizaLineaDeOrdenes<SectivaApp>(c.args, [&](auto& app, wxCmdLineParser& parser) {
            EXPECT_TRUE(app.OnCmdLineParsed(parser));
            // Fatal, because the loop below indexes by the expected count. A fatal check inside a
            // lambda leaves just the lambda, not the test.
            ASSERT_EQ(app.getFicheros().size(), c.ficheros.size());
            for (size_t i = 0; i < c.ficheros.size(); ++i)
                EXPECT_EQ(app.getFicheros()[i], c.ficheros[i]);
            EXPECT_EQ(app.getNoRegistra(), c.noRegistra);
        });
        EXPECT_EQ(valida, c.valida) << c.args.back();
    }
}

TEST(SectivaArranque, VersionGuardaYExcepcion) {
    pruebas::CarpetaTemporal tmp;
    setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
    SectivaApp::preparaConfiguracion("sectiva_arranque");
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Version", ""), "v1.0.0\n\n7 Abril 2009 17:14:40");
    // An extra setting serves as a marker: whether it survives the next preparation shows if the
    // settings were kept or wiped.
    wxConfigBase::Get(false)->Write("Otro", 3);
    wxConfigBase::Get(false)->Write("Version", "otra");
    wxConfigBase::Get(false)->Flush();
    // The configuration is written out and dropped, so the next preparation has to read it back
    // from disk as a new start of the program would.
    delete wxConfigBase::Set(nullptr);
    // A different version without a stored layout keeps the settings.
    SectivaApp::preparaConfiguracion("sectiva_arranque");
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Otro", 0L), 3);
    wxConfigBase::Get(false)->Write("MainLayout", "x");
    wxConfigBase::Get(false)->Write("Version", "otra");
    wxConfigBase::Get(false)->Flush();
    delete wxConfigBase::Set(nullptr);
    // With a layout, everything goes.
    SectivaApp::preparaConfiguracion("sectiva_arranque");
    // The default of 0 stands for "not there", so this shows that the marker written as 3 has
    // gone.
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Otro", 0L), 0);
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("MainLayout"));
    delete wxConfigBase::Set(nullptr);
    unsetenv("XDG_CONFIG_HOME");

    wxString titulo, texto;
    // This test does not use the fixture, so it installs its own answer. The previous one is kept
    // and put back right after the call, since the new one refers to variables of this test.
    RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
        titulo = d.GetTitle();
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
            texto = m->GetMessage();
        return wxID_OK;
    });
    // Throws a plain C string, which is not a std::exception. The guard has to catch it, show its
    // text and turn it into exit code 1. The return type is spelled out because a body that just
    // throws would be deduced as void.
    const int r = SectivaApp::ejecutaConGuarda([]() -> int { throw "fallo"; });
    instalaRespuestaModal(anterior);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(titulo, "Error");
    EXPECT_EQ(texto, "Excepcion sin capturar\nfallo");
}

}  // namespace

namespace {

// What the window shows: its icon, its tool bars, the chosen file's section,
// the LandXML choice and the grid dialog.

TEST_F(Sectiva, LaVentanaLlevaElIconoDelPrograma) { pruebas::compruebaIconoPrograma(v); }

// Every tool bar is whole inside the first window, at its full width.
TEST_F(Sectiva, LasBarrasCabenEnLaPrimeraVentana) {
    pruebas::procesaEventos(100);
    const int ancho = v->GetClientSize().x;
    const std::vector<ToolBarCanvasGL*> barras = ToolBarCanvasGL::getBarras(v);
    ASSERT_EQ(barras.size(), 8u);
    for (ToolBarCanvasGL* b : barras) {
        const wxRect r = b->GetRect();
        EXPECT_TRUE(b->IsShown()) << b->getTitulo();
        EXPECT_GE(r.GetLeft(), 0) << b->getTitulo();
        EXPECT_LE(r.GetRight(), ancho) << b->getTitulo() << " in a window " << ancho << " wide";
        // A bar squeezed below its best width would still be inside the window but with some of
        // its tools cut off.
        EXPECT_GE(r.GetWidth(), b->GetBestSize().x) << b->getTitulo();
    }
    pruebas::capturaSiSePide(v, "sectiva_primera_ventana");
}

// Flat sections at every station: one line across the view per file.
std::string seccionesLlanas(double cota) {
    std::string s;
    // Two stations, so that the test can move to a second one and find the same lines there.
    for (double pk : {0.0, 20.0}) {
        char linea[128];
        std::snprintf(linea, sizeof linea, "%0.3f\t-4.000\t%0.3f\n%0.3f\t4.000\t%0.3f\n", pk, cota, pk, cota);
        s += linea;
    }
    return s;
}

// The thickness on the canvas's picture of a horizontal line of the colour:
// the longest run of pixels of that colour down a column between the axis
// and the rulers (a white file colour would meet them there too).
int grosorEnPantalla(EdicionCanvasGL* canvas, const ColorRGBA& color) {
    wxImage imagen;
    // A failed capture gives -1 and a colour that was not found gives 0. Both fail the caller's
    // check for a positive thickness.
    if (!canvas->capturaImagen(imagen))
        return -1;
    const int x = imagen.GetWidth() * 3 / 8, alto = imagen.GetHeight();
    int mayor = 0, seguidos = 0;
    // Leaves out a tenth of the height at the top and at the bottom, where the rulers could be
    // taken for the line: in a picture 600 high, rows 60 to 539 are read.
    for (int y = alto / 10; y < alto - alto / 10; ++y) {
        // Each channel may differ by up to 39, which lets through pixels slightly blended at the
        // edges of the line: for 255, anything from 216 up.
        const bool es = std::abs(imagen.GetRed(x, y) - color.getR()) < 40 &&
                        std::abs(imagen.GetGreen(x, y) - color.getG()) < 40 &&
                        std::abs(imagen.GetBlue(x, y) - color.getB()) < 40;
        // The run goes back to zero at the first pixel of another colour, so separate marks of the
        // same colour do not add up to one thick line.
        seguidos = es ? seguidos + 1 : 0;
        mayor = std::max(mayor, seguidos);
    }
    return mayor;
}

// The section of the chosen page's file is drawn wider than the others, as
// the user sees it, whichever page is chosen and at every station.
TEST_F(Sectiva, LaSeccionDelFicheroElegidoSeVeMasGruesa) {
    const std::string a = tmp / "a.tra", b = tmp / "b.tra";
    // Off the grid's lines, which are 5 m apart here.
    std::ofstream(a) << seccionesLlanas(48.3);
    std::ofstream(b) << seccionesLlanas(41.7);
    ASSERT_TRUE(v->abreFichero(a));
    ASSERT_TRUE(v->abreFichero(b));
    EdicionCanvasGL* canvas = v->getCanvas();
    // Each file's colour (they follow the palette from where the process's
    // opening count stands).
    const ColorRGBA colorA = v->getFicheros().getFichero(0)->getColor();
    const ColorRGBA colorB = v->getFicheros().getFichero(1)->getColor();
    // Fits the view again before measuring, so the thicknesses are compared on the same terms each
    // time. The margin of 2 pixels is the difference between the two line widths, 3 for the chosen
    // file and 1 for the other.
    auto mira = [&](const char* cuando, bool primeroElegido) {
        canvas->ampliaExtension();
        canvas->amplia(1.5);  // both lines well inside the rulers
        canvas->Refresh();
        pruebas::procesaEventos(200);
        const int grosorA = grosorEnPantalla(canvas, colorA), grosorB = grosorEnPantalla(canvas, colorB);
        ASSERT_GT(grosorA, 0) << cuando;
        ASSERT_GT(grosorB, 0) << cuando;
        if (primeroElegido)
            EXPECT_GE(grosorA, grosorB + 2) << cuando;
        else
            EXPECT_GE(grosorB, grosorA + 2) << cuando;
    };
    mira("first file chosen", true);
    // The user picks the second file in the book's choice control.
    wxChoice* elige = v->getBook()->GetChoiceCtrl();
    // Setting the selection of a wxChoice from code sends no event, so the one a user's pick would
    // cause is sent by hand. The book changes page on receiving it.
    elige->SetSelection(1);
    wxCommandEvent cambio(wxEVT_CHOICE, elige->GetId());
    cambio.SetInt(1);
    cambio.SetEventObject(elige);
    elige->GetEventHandler()->ProcessEvent(cambio);
    ASSERT_EQ(v->getBook()->GetSelection(), 1);
    mira("second file chosen", false);
    // Position 1 is station 20. The figures there belong to another section, and the chosen file's
    // one must still be the wider.
    v->getSlider()->cambiaPosicion(1);
    pruebas::procesaEventos(50);
    mira("next station", false);
    pruebas::capturaSiSePide(v, "sectiva_dos_ficheros_elegido");
}

// Sectiva's "Ver" menu has no grid submenu: the grid dialog is its grid
// toolbar's "Propiedades Rejilla", which must reach the canvas.
TEST_F(Sectiva, PropiedadesDeLaBarraRejillaLleganAlLienzo) {
    // The bar is found by its title, because the command has to be sent to the bar itself and not
    // to the window.
    ToolBarCanvasGL* rejilla = nullptr;
    for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(v))
        if (b->getTitulo() == "Rejilla")
            rejilla = b;
    ASSERT_NE(rejilla, nullptr);
    responde = [](wxDialog& d, wxString*) {
        // A dialog of any other kind is cancelled, so the step can change just through the grid
        // dialog. The value is given as text, as typed in its field, and reaches the canvas as the
        // number 4.
        auto* dialogo = dynamic_cast<PropiedadesGridDialog*>(&d);
        if (dialogo == nullptr)
            return static_cast<int>(wxID_CANCEL);
        dialogo->valores.gridX = "4.000";
        return static_cast<int>(wxID_OK);
    };
    wxCommandEvent e(wxEVT_TOOL, 6004);
    e.SetEventObject(rejilla);
    rejilla->GetEventHandler()->ProcessEvent(e);
    // One dialog, no more and no fewer: a tool that opened none would leave the step unchanged for
    // another reason.
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_DOUBLE_EQ(v->getCanvas()->getGrid().pasoX, 4.0);
}


// The LandXML choice shows every set the file lists, without scrolling.
TEST_F(Sectiva, LaEleccionDeLandXMLMuestraTodasLasLineas) {
    std::vector<std::string> lineas;
    for (int i = 1; i <= 14; ++i)
        lineas.push_back("Eje " + std::to_string(i) + ": Superficie de proyecto " + std::to_string(i));
    // Stays at -1 if the dialog has no list box among its direct children, so the last check fails
    // in that case too.
    int vistas = -1;
    responde = [&](wxDialog& d, wxString*) {
        // The dialog is shown here and given time for its layout, because the number of lines that
        // fit can be measured once the list has its real size.
        d.Show();
        pruebas::procesaEventos(300);
        for (wxWindow* hijo : d.GetChildren())
            if (auto* lista = dynamic_cast<wxListBox*>(hijo))
                vistas = lista->GetCountPerPage();
        pruebas::capturaSiSePide(&d, "sectiva_eleccion_landxml");
        d.Hide();
        return static_cast<int>(wxID_CANCEL);
    };
    // Cancelling the choice gives -1, which cannot be mistaken for the index of a set.
    EXPECT_EQ(eligeConjuntoLandXML(v, lineas), -1);
    EXPECT_GE(vistas, 14);
}

}  // namespace
