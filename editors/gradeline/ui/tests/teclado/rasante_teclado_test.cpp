// The grade-line table typed into with the real keyboard of the X server
// (these tests run alone, since they press keys).

#include "appkit/interaccion.h"
#include "editors/gradeline/nucleo/entrada_rasante.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "models/rasante_serializable.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

namespace {

// Types into the grade-line table with real key presses and checks what reaches the Rasante behind
// it. Ventana shows a RasantePanel in a frame, loads it with its own grade line and gives the grid
// the focus, which the simulated keys need to arrive there. The tests then place the grid cursor,
// enter texts through teclea and wait until the model or the list of messages changes. One test
// follows accepted numbers across the cells, the other refused ones.
struct Ventana {
    pruebas::RegistroDePrueba registro;
    wxFrame* marco;
    RasantePanel* panel;
    ejes::RasanteSerializable rasante;
    Ventana() {
        marco = new wxFrame(nullptr, wxID_ANY, "Rasante", wxDefaultPosition, wxSize(900, 400));
        panel = new RasantePanel(marco, 6000);
        panel->cargaRasante(&rasante);
        marco->Show();
        pruebas::esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
        panel->getGrid()->SetFocus();
        pruebas::procesaEventos(100);
    }
    ~Ventana() {
        // The grid lets go of the grade line first: rasante dies with this struct, while Destroy()
        // only queues a top-level window for deletion. The events processed afterwards give that
        // deletion its turn.
        panel->getGrid()->cargaRasante(nullptr);
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
    const vrasante_t& v(int i) const { return static_cast<const Rasante&>(rasante)[i]; }
    // The keys go to the cell under the grid cursor, so the caller sets it first. An empty text
    // sends Return alone.
    void teclea(const char* texto) {
        wxUIActionSimulator sim;
        if (*texto)
            sim.Text(texto);
        sim.Char(WXK_RETURN);
        pruebas::procesaEventos(150);
    }
};

TEST(RasanteGrid, TecleadoConElTecladoDeVerdad) {
    Ventana w;
    RasanteGrid* grid = w.panel->getGrid();
    grid->SetGridCursor(0, 0);
    // "0" equals the station shown ("0.000"): Return commits it all the same
    // and the cursor goes on to the elevation.
    w.teclea("0");
    EXPECT_EQ(grid->GetGridCursorCol(), 1);
    // The elevation completes the row: the cursor wraps to the station of row 1 and the count
    // reads 2, one more than the rows typed. After the second row it reads 3.
    w.teclea("100");
    pruebas::esperaHasta([&] { return w.rasante.getNumElementos() == 2; }, 3000);
    ASSERT_EQ(w.rasante.getNumElementos(), 2);
    EXPECT_EQ(grid->GetGridCursorRow(), 1);
    EXPECT_EQ(grid->GetGridCursorCol(), 0);
    w.teclea("120,5");  // a decimal comma
    w.teclea("101");
    pruebas::esperaHasta([&] { return w.rasante.getNumElementos() == 3; }, 3000);
    ASSERT_EQ(w.rasante.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(w.v(1).pk, 120.5);
    EXPECT_DOUBLE_EQ(w.v(1).cota, 101.0);
    EXPECT_EQ(grid->GetCellValue(1, 0), "120.500");
    EXPECT_TRUE(w.panel->estaModificado());
    pruebas::capturaSiSePide(w.marco, "rasante_teclado");
}

// A mistyped letter is never dropped ("6a49" must not become 649.000):
// every number cell refuses a text that is not one number with its message,
// and the grade line keeps its vertex.
TEST(RasanteGrid, UnaLetraEnUnaCeldaDeNumeroSeRechaza) {
    // One comma alone is a decimal mark, as in "120,5" above, but "1,234.5" mixes both marks and
    // "12,5,3" has two commas. Six texts in five columns make thirty runs, each with a new window.
    const char* textos[] = {"6a49", "1,234.5", "12,5,3", "abc", "2.5x", "--3"};
    for (int columna = 0; columna < 5; ++columna) {
        for (const char* texto : textos) {
            SCOPED_TRACE(std::string(texto) + " in column " + std::to_string(columna));
            std::vector<wxString> mensajes;
            // Answers the dialog at once, since a modal one would wait for a user, and keeps its
            // text for the checks.
            RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
                if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                    mensajes.push_back(m->GetMessage());
                return static_cast<int>(wxID_OK);
            });
            {
                Ventana w;
                // The middle vertex has a non-zero value in all five columns, so a cell zeroed by
                // a refused text would show.
                const vrasante_t vertices[] = {{0, 100, 0, 0, 0, 0, 0, 0},
                                               {200, 110, 2000, 10, 0.025, 0, 0, 0},
                                               {400, 100, 0, 0, 0, 0, 0, 0}};
                w.rasante.asigna(3, vertices);
                // Loaded again because the constructor loaded the grade line while it was still
                // empty.
                w.panel->cargaRasante(&w.rasante);
                RasanteGrid* grid = w.panel->getGrid();
                grid->SetFocus();
                grid->SetGridCursor(1, columna);
                pruebas::procesaEventos(100);
                const std::vector<wxString> antes = {grid->GetCellValue(1, 0), grid->GetCellValue(1, 1),
                                                     grid->GetCellValue(1, 2), grid->GetCellValue(1, 3),
                                                     grid->GetCellValue(1, 4)};
                w.teclea(texto);
                pruebas::esperaHasta([&] { return !mensajes.empty(); }, 3000);
                ASSERT_EQ(mensajes.size(), 1u);
                EXPECT_EQ(mensajes[0], wxString::FromUTF8(EntradaRasante::MSG_NUMERO));
                ASSERT_EQ(w.rasante.getNumElementos(), 3);
                EXPECT_EQ(w.v(1).pk, 200.0);
                EXPECT_EQ(w.v(1).cota, 110.0);
                EXPECT_EQ(w.v(1).kv, 2000.0);
                EXPECT_EQ(w.v(1).tangente, 10.0);
                EXPECT_EQ(w.v(1).flecha, 0.025);
                EXPECT_EQ(grid->GetGridCursorRow(), 1);
                EXPECT_EQ(grid->GetGridCursorCol(), columna) << "the cursor stays in the refused cell";
                // The refused text stays in its cell for the user to mend; the
                // other cells show the vertex.
                for (int c = 0; c < 5; ++c)
                    EXPECT_EQ(grid->GetCellValue(1, c), c == columna ? wxString(texto) : antes[static_cast<size_t>(c)])
                        << c;
            }
            // The handler refers to mensajes, so it is replaced before that list goes out of
            // scope, and after the inner block has closed the window.
            instalaRespuestaModal(anterior);
        }
    }
}

}  // namespace
