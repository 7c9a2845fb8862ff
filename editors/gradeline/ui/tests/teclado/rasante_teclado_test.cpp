// The grade-line table typed into with the real keyboard of the X server
// (these tests run alone, since they press keys).

#include "editors/gradeline/ui/rasante_grid.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "models/rasante_serializable.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {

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
        panel->getGrid()->cargaRasante(nullptr);
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
    const vrasante_t& v(int i) const { return static_cast<const Rasante&>(rasante)[i]; }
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

}  // namespace
