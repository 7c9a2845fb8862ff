// The cross-section editor with the real keyboard and pointer of the X server
// (these tests run alone): Page Down through the sections, a table that keeps
// its keys, and one engineer's edit of the example road from opening to
// reopening.

#include "appkit/interaccion.h"
#include "cad/polilinea.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/crosssection/ui/edit_slider.h"
#include "editors/crosssection/ui/grid_serializable.h"
#include "editors/crosssection/ui/main_frame.h"
#include "editors/crosssection/ui/perfil_dialogos.h"
#include "editors/crosssection/ui/sectiva_app.h"
#include "editors/crosssection/ui/transversal_panel.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <wx/choicebk.h>
#include <wx/config.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Four tests, each in a new window, open a section file in a temporary folder, act on it through
// simulated keys, clicks or menu events, then check the sections in memory; two of them also
// compare the saved text. Input only reaches the window that has the focus, so focus is set before
// typing, and events are processed after each action so that its handlers run before the checks.
// Modal dialogs are answered by a function installed for the test, which keeps the run from
// blocking. This helper gives a file's lines for comparing before and after a save.
std::vector<std::string> lineas(const std::string& ruta) {
    std::ifstream f(ruta);
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);)
        r.push_back(l);
    return r;
}

class SectivaTeclado : public ::testing::Test {
protected:
    pruebas::CarpetaTemporal tmp;
    MainFrame* v = nullptr;
    RespuestaModal anterior;
    wxUIActionSimulator sim;

    void SetUp() override {
        // Set before the configuration is prepared and the window built, so both look for settings
        // in the temporary folder.
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        SectivaApp::preparaConfiguracion("sectiva_teclado");
        // Accepts every modal dialog; a PerfilDialog is first filled with the 2.5 that the axis
        // shift below relies on. The previous answer is kept so that TearDown can put it back.
        anterior = instalaRespuestaModal([](wxDialog& d, wxString*) {
            if (auto* p = dynamic_cast<PerfilDialog*>(&d)) {
                p->valor = "2.5";
                p->aplicar = 0;
            }
            return wxID_OK;
        });
        v = new MainFrame(nullptr, wxID_ANY);
        v->Show();
        v->Raise();
        pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
        pruebas::procesaEventos(200);
    }
    void TearDown() override {
        for (int i = 0; i < v->getFicheros().getNumFicheros(); ++i)
            v->getFicheros().getFichero(i)->setModificado(false);
        v->Destroy();
        // Destroy only schedules the deletion of a top-level window. Processing events here lets
        // it go while the modal answer and the configuration are still in place.
        pruebas::procesaEventos(50);
        instalaRespuestaModal(anterior);
        // Set returns the configuration object it replaces and hands over its ownership, hence the
        // delete.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    void tecla(int codigo) {
        sim.Char(codigo);
        pruebas::procesaEventos(60);
    }
    // Sends the command straight to the frame without opening a menu; the handler has finished
    // when ProcessEvent returns.
    void menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(20);
    }
    // The screen point of a drawing point of the canvas.
    wxPoint pantalla(double x, double y) const {
        // The view is kept about the canvas's origin and centre.
        const Rectangulo& r = v->getCanvas()->getVentanaEfectiva();
        x -= v->getCanvas()->getOrigen().x + v->getCanvas()->getCentro().x;
        y -= v->getCanvas()->getOrigen().y + v->getCanvas()->getCentro().y;
        const wxSize t = v->getCanvas()->GetClientSize();
        // A linear map from the visible range to pixels, rounded by the added 0.5. With x from -10
        // to 10 and 800 pixels, x = 5 gives 15 / 20 * 800 = 600.
        const int px = static_cast<int>((x - r.xmin) / (r.xmax - r.xmin) * t.x + 0.5);
        // Measured down from ymax because pixel rows grow downwards: y = ymax falls on row 0.
        const int py = static_cast<int>((r.ymax - y) / (r.ymax - r.ymin) * t.y + 0.5);
        return v->getCanvas()->ClientToScreen(wxPoint(px, py));
    }
    // The move is processed before the button is pressed, so the canvas already knows the
    // pointer's position when the click arrives.
    void clic(const wxPoint& p) {
        sim.MouseMove(p);
        pruebas::procesaEventos(80);
        sim.MouseClick();
        pruebas::procesaEventos(120);
    }
};

TEST_F(SectivaTeclado, AvPagMueveElDeslizadorSalvoEnUnaTabla) {
    const std::string ruta = tmp / "t.tra";
    std::ofstream(ruta) << "100\t-5\t10\n100\t5\t10\n120\t-5\t11\n120\t5\t11\n140\t-5\t12\n140\t5\t12\n";
    ASSERT_TRUE(v->abreFichero(ruta));
    v->getCanvas()->SetFocus();
    pruebas::procesaEventos(100);
    tecla(WXK_PAGEDOWN);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->getPKActual() == 120.0; }, 3000));
    EXPECT_EQ(v->getSlider()->getTexto(), "120.000");
    tecla(WXK_PAGEUP);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->getPKActual() == 100.0; }, 3000));

    // In a table the key is the table's.
    v->getPagina(0)->getGrid()->SetFocus();
    pruebas::procesaEventos(100);
    ASSERT_TRUE(v->focoEnListas());
    tecla(WXK_PAGEDOWN);
    // No change is expected, so there is no condition to wait for; a fixed time is given for a
    // wrong move to show. From 100 there is a next station, so such a move would be seen.
    pruebas::procesaEventos(200);
    EXPECT_EQ(v->getPKActual(), 100.0);
}

TEST_F(SectivaTeclado, UnVerticeArrastradoConEscalaVertical) {
    const std::string ruta = tmp / "e.tra";
    std::ofstream(ruta) << "0.000\t-5.000\t99.000\n0.000\t0.000\t100.000\tEJE\n0.000\t5.000\t103.000\n";
    ASSERT_TRUE(v->abreFichero(ruta));
    EdicionCanvasGL* canvas = v->getCanvas();
    canvas->setEscala(1.0, 5.0, 1.0);
    canvas->enviaEvento(6, 0);
    cad::Polilinea* p = dynamic_cast<cad::Polilinea*>(v->getFiguras().buscaFiguraPorAtributo(kAtributoTransversal + 0));
    ASSERT_NE(p, nullptr);
    // The drawing holds elevations multiplied by the vertical scale: 100 * 5 = 500.
    EXPECT_EQ(p->getPunto(1).y, 500.0);
    canvas->ampliaExtension();
    // Points put on whole drawing units, so that the pointer's pixel gives
    // exactly 510.
    canvas->getGrid().snapX = canvas->getGrid().snapY = 1.0;
    canvas->activaOpcion(OPCION_AJUSTE_REJILLA);
    pruebas::procesaEventos(100);
    // Select the section, take its vertex, put it 10 drawing units higher. The section must
    // receive 510 / 5 = 102, not 510.
    clic(pantalla(0.0, 500.0));
    clic(pantalla(0.0, 500.0));
    clic(pantalla(0.0, 510.0));
    EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(0)->getPunto(1).cota, 102.0);
    v->getBook()->SetSelection(0);
    menu(wxID_SAVE);
    std::ifstream f(ruta);
    std::stringstream texto;
    texto << f.rdbuf();
    // Only the moved elevation differs; the EJE label and the other points come back as they were
    // written.
    EXPECT_EQ(texto.str(), "0.000\t-5.000\t99.000\n0.000\t0.000\t102.000\tEJE\n0.000\t5.000\t103.000\n");
}

TEST_F(SectivaTeclado, DeAbrirElEjemploAReabrirlo) {
    const std::string ruta = tmp / "variante.tra";
    {
        // The test saves its file, so it works on a copy and leaves the example untouched.
        std::ifstream origen(std::string(QUORVEL_EJEMPLOS) + "/variante.tra");
        std::ofstream(ruta) << origen.rdbuf();
    }
    const std::vector<std::string> antes = lineas(ruta);
    ASSERT_TRUE(v->abreFichero(ruta));
    v->getCanvas()->SetFocus();
    pruebas::procesaEventos(100);
    // Five steps from the first station reach 100.000, which is why the section is read at index 5
    // below.
    for (int i = 0; i < 5; ++i)
        tecla(WXK_PAGEDOWN);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->getPKActual() == 100.0; }, 3000));

    // An elevation typed in the table (row 2, offset -14).
    GridSerializable* grid = v->getPagina(0)->getGrid();
    grid->SetFocus();
    grid->SetGridCursor(2, 1);
    pruebas::procesaEventos(100);
    ASSERT_TRUE(pruebas::escribeEnCelda(grid, 2, 1, "650.000"));
    pruebas::procesaEventos(100);
    cad::Polilinea* p = dynamic_cast<cad::Polilinea*>(v->getFiguras().buscaFiguraPorAtributo(kAtributoTransversal + 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPunto(2).y, 650.0);

    // A vertex dragged with the mouse: a click selects the section, a click
    // on the vertex takes it, a click elsewhere puts it there.
    const Punto3D vertice = p->getPunto(6);  // offset 14
    clic(pantalla(vertice.x, vertice.y));
    clic(pantalla(vertice.x, vertice.y));
    clic(pantalla(vertice.x, vertice.y + 1.0));
    // No grid snap is set here, so the exact result depends on the pixel; any change counts as a
    // drag.
    const bool arrastrado = v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(6).cota != vertice.y;
    if (arrastrado) {
        // That drag undone, redone, and undone again; the typed elevation
        // stays through all of it.
        const double arrastrada = v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(6).cota;
        menu(wxID_UNDO);
        EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(6).cota, vertice.y);
        menu(wxID_REDO);
        EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(6).cota, arrastrada);
        EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(2).cota, 650.0);
        menu(wxID_UNDO);
        EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(6).cota, vertice.y);
    } else {
        // Without a drag, undo would act on some other edit, so those steps are skipped. The
        // failure is recorded and the test goes on to save and reopen.
        ADD_FAILURE() << "the drag did not reach the section";
    }
    EXPECT_EQ(v->getFicheros().getFichero(0)->getTransversal(5)->getPunto(2).cota, 650.0);

    // "Desplazar eje" 2.5 on the current section, save, reopen.
    menu(MainFrame::ID_DESPLAZAR_EJE);
    menu(wxID_SAVE);
    const std::vector<std::string> despues = lineas(ruta);
    ASSERT_EQ(despues.size(), antes.size());
    for (size_t i = 0; i < antes.size(); ++i) {
        // True for lines that do not begin with station 100.000; these must be saved character for
        // character.
        if (antes[i].rfind("100.000\t", 0) != 0) {
            EXPECT_EQ(despues[i], antes[i]) << i;
            continue;
        }
        double pk = 0, d0 = 0, c0 = 0, d1 = 0, c1 = 0;
        ASSERT_EQ(std::sscanf(antes[i].c_str(), "%lf\t%lf\t%lf", &pk, &d0, &c0), 3);
        ASSERT_EQ(std::sscanf(despues[i].c_str(), "%lf\t%lf\t%lf", &pk, &d1, &c1), 3);
        EXPECT_DOUBLE_EQ(d1, d0 + 2.5) << despues[i];
        // The point at -14 moves to -11.5 with its typed 650. The others keep their elevation,
        // including the vertex at 14, whose drag was undone.
        if (d0 == -14.0)
            EXPECT_EQ(c1, 650.0);
        else
            EXPECT_EQ(c1, c0) << despues[i];
    }
    MainFrame* otra = new MainFrame(nullptr, wxID_ANY);
    EXPECT_TRUE(otra->abreFichero(ruta));
    // A second window reads the file from disk: -27.5 is the first offset, -30, plus 2.5.
    EXPECT_EQ(otra->getFicheros().getFichero(0)->getTransversal(5)->getPunto(0).desplazamiento, -27.5);
    otra->Destroy();
}

// A mistyped letter is never dropped: each number cell of the points table
// refuses a text that is not one number with its message, and the section
// keeps its point.
TEST_F(SectivaTeclado, UnaLetraEnUnaCeldaDeNumeroSeRechaza) {
    std::vector<wxString> mensajes;
    // Replaces the fixture's answer to collect the messages. The value returned is not stored, so
    // TearDown still restores the answer from before SetUp.
    instalaRespuestaModal([&](wxDialog& d, wxString*) {
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
            mensajes.push_back(m->GetMessage());
        return wxID_OK;
    });
    const std::string ruta = tmp / "variante.tra";
    {
        std::ifstream origen(std::string(QUORVEL_EJEMPLOS) + "/variante.tra");
        std::ofstream(ruta) << origen.rdbuf();
    }
    ASSERT_TRUE(v->abreFichero(ruta));
    GridSerializable* grid = v->getPagina(0)->getGrid();
    const Transversal* seccion = v->getFicheros().getFichero(0)->getTransversal(0);
    const double desplazamiento = seccion->getPunto(2).desplazamiento;
    const double cota = seccion->getPunto(2).cota;
    for (int columna : {0, 1}) {
        // A reader that stopped at the first bad character would take 6 from "6a49" and 2.5 from
        // "2.5x"; the whole text has to be one number.
        for (const char* texto : {"6a49", "1,234.5", "12,5,3", "abc", "2.5x", "--3"}) {
            SCOPED_TRACE(std::string(texto) + " in column " + std::to_string(columna));
            mensajes.clear();
            const wxString mostrado = grid->GetCellValue(2, columna);
            grid->SetFocus();
            // Placed again for each text, since Return can move the grid's cursor to another row.
            grid->SetGridCursor(2, columna);
            pruebas::procesaEventos(100);
            sim.Text(texto);
            sim.Char(WXK_RETURN);
            pruebas::procesaEventos(150);
            ASSERT_TRUE(pruebas::esperaHasta([&] { return !mensajes.empty(); }, 3000));
            // The wait only proves that a message came; this checks that the refusal is told once.
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_EQ(mensajes[0], wxString::FromUTF8(plataforma::MSG_NUMERO_TECLEADO));
            EXPECT_EQ(grid->GetCellValue(2, columna), mostrado);
            EXPECT_EQ(seccion->getPunto(2).desplazamiento, desplazamiento);
            EXPECT_EQ(seccion->getPunto(2).cota, cota);
            EXPECT_FALSE(v->getFicheros().getFichero(0)->estaModificado());
        }
    }
}

}  // namespace
