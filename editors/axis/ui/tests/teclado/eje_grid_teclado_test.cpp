// The axis table typed into with the real keyboard of the X server (these
// tests run alone, since they press keys).

#include "editors/axis/ui/tests/ventana_grid_prueba.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

namespace {

using pruebas::Ventana;

TEST(EjeGrid, TecleadoConElTecladoDeVerdad) {
    Ventana v;
    Eje e;
    v.grid->setEje(&e);
    v.grid->SetFocus();
    v.grid->SetGridCursor(0, 4);
    pruebas::procesaEventos(100);
    wxUIActionSimulator sim;
    for (const char* texto : {"100", "0", "0", "100"}) {
        sim.Text(texto);
        sim.Char(WXK_RETURN);
        pruebas::procesaEventos(100);
    }
    pruebas::esperaHasta([&] { return e.getNumElementos() == 2; }, 3000);
    ASSERT_EQ(e.getNumElementos(), 2) << "cursor at " << v.grid->GetGridCursorRow() << ","
                                      << v.grid->GetGridCursorCol();
    EXPECT_EQ(v.celda(1, 2), "100.000");
    EXPECT_EQ(v.grid->GetGridCursorRow(), 1);
    EXPECT_EQ(v.grid->GetGridCursorCol(), 4);
    pruebas::capturaSiSePide(v.marco, "eje_grid");
}

}  // namespace
