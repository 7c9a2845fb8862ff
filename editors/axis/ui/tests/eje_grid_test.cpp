// The axis table in a real window: rows follow the axis, typed values go
// through the input controller, Return commits, Insert inserts.

#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/tests/ventana_grid_prueba.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "platform/testsupport/soporte_gui.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

using pruebas::Ventana;

// Builds n vertices 100 apart along X, each heading at azimuth 100, a quarter turn in gons. With n
// = 3 the stations are 0, 100 and 200, and the last length is 0 because nothing follows it.
Eje ejeRectas(int n) {
    Eje e;
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = 100.0 * i;
        v.X = 100.0 * i;
        v.azimut = 100;
        v.longitud = i + 1 < n ? 100.0 : 0.0;
        e.anade(v);
    }
    return e;
}

TEST(EjeGrid, LasFilasSiguenAlEje) {
    Ventana v;
    Eje cinco = ejeRectas(5), tres = ejeRectas(3);
    v.grid->setEje(&cinco);
    ASSERT_EQ(v.grid->GetNumberRows(), 5);
    EXPECT_EQ(v.celda(0, 0), "Recta");
    EXPECT_EQ(v.celda(4, 0), "");
    EXPECT_EQ(v.celda(2, 1), "200.000");
    EXPECT_EQ(v.celda(2, 4), "100.000000");
    EXPECT_TRUE(v.grid->IsReadOnly(3, 0));
    // The last row's cell states stay with the last row.
    v.grid->SetReadOnly(4, 2, true);
    v.grid->setEje(&tres);
    ASSERT_EQ(v.grid->GetNumberRows(), 3);
    EXPECT_TRUE(v.grid->IsReadOnly(2, 2));
    EXPECT_EQ(v.celda(2, 0), "");

    Eje vacio;
    v.grid->setEje(&vacio);
    ASSERT_EQ(v.grid->GetNumberRows(), 1);
    // The grid adds the first vertex to the caller's own axis, so an empty axis does not stay
    // empty once it is shown.
    EXPECT_EQ(vacio.getNumElementos(), 1);
    EXPECT_EQ(v.celda(0, 1), "0.000");
    EXPECT_EQ(v.celda(0, 0), "");
}

TEST(EjeGrid, DentroDeUnLoteNoAvisa) {
    Ventana v;
    Eje e = ejeRectas(3);
    v.grid->BeginBatch();
    v.grid->setEje(&e);
    // Forgets whatever setEje reported, so that the counts below come from notificaCambio alone.
    v.cambios.clear();
    v.grid->notificaCambio();
    EXPECT_TRUE(v.cambios.empty());
    v.grid->EndBatch();
    v.grid->notificaCambio();
    // Exactly one notice shows that the one made inside the batch was dropped, not held back until
    // EndBatch.
    ASSERT_EQ(v.cambios.size(), 1u);
    EXPECT_EQ(v.cambios[0], 1);
}

// Types a value into the current cell as the grid hands it over.
void escribe(Ventana& v, int col, const char* texto) {
    const int fila = v.grid->GetGridCursorRow();
    v.grid->SetGridCursor(fila, col);
    v.grid->SetCellValue(fila, col, texto);
    // SetCellValue does not raise the changed event that real typing would, so it is sent by hand.
    wxGridEvent e(v.grid->GetId(), wxEVT_GRID_CELL_CHANGED, v.grid, fila, col);
    v.grid->GetEventHandler()->ProcessEvent(e);
}

TEST(EjeGrid, UnaRectaTecleadaCreaLaFilaSiguiente) {
    Ventana v;
    Eje e;
    v.grid->setEje(&e);
    escribe(v, 4, "100");
    EXPECT_EQ(v.grid->GetGridCursorCol(), 5);  // the controller moved on to the parameter
    escribe(v, 5, "0");
    escribe(v, 6, "0");
    // The length completes the row: from X = 0, azimuth 100 and length 100 put the next vertex at
    // X = 100, and the cursor waits on the new row's azimuth.
    escribe(v, 7, "100");
    ASSERT_EQ(v.grid->GetNumberRows(), 2);
    EXPECT_EQ(e.getNumElementos(), 2);
    EXPECT_EQ(v.celda(0, 0), "Recta");
    EXPECT_EQ(v.celda(1, 2), "100.000");
    EXPECT_TRUE(v.grid->IsReadOnly(1, 1));
    EXPECT_EQ(v.grid->GetGridCursorRow(), 1);
    EXPECT_EQ(v.grid->GetGridCursorCol(), 4);
}

TEST(EjeGrid, UnMensajeDeRechazoSeMuestraConSuTitulo) {
    Ventana v;
    Eje e;
    v.grid->setEje(&e);
    wxString visto, titulo;
    // The handler answers in place of the user and captures local variables, so the previous one
    // has to be put back before the test ends.
    RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
        titulo = d.GetTitle();
        return wxID_OK;
    });
    escribe(v, 4, "400");
    instalaRespuestaModal(anterior);
    EXPECT_EQ(titulo, "Entrada de Eje");
    // An accepted azimuth moves the cursor on to column 5; after the rejected 400 it stays in
    // column 4 to be typed again.
    EXPECT_EQ(v.grid->GetGridCursorCol(), 4);
}

TEST(EjeGrid, IntroConfirmaLaCeldaEInsertarInserta) {
    Ventana v;
    Eje e = ejeRectas(3);
    v.grid->setEje(&e);
    v.grid->SetFocus();
    v.grid->SetGridCursor(0, 7);
    pruebas::procesaEventos(50);
    wxKeyEvent intro(wxEVT_KEY_DOWN);
    intro.m_keyCode = WXK_RETURN;
    intro.SetEventObject(v.grid);
    v.grid->GetEventHandler()->ProcessEvent(intro);
    // An unchanged existing row: nothing committed, cursor on its azimuth.
    EXPECT_EQ(v.grid->GetGridCursorRow(), 0);
    EXPECT_EQ(v.grid->GetGridCursorCol(), 4);
    EXPECT_TRUE(v.grid->IsReadOnly(0, 1));

    v.grid->SetGridCursor(1, 1);
    wxKeyEvent insertar(wxEVT_KEY_DOWN);
    insertar.m_keyCode = WXK_INSERT;
    insertar.SetEventObject(v.grid);
    v.grid->GetEventHandler()->ProcessEvent(insertar);
    EXPECT_EQ(e.getNumElementos(), 4);
    EXPECT_EQ(v.grid->GetNumberRows(), 4);
    // The new vertex goes in ahead of the cursor's row, halfway between stations 0 and 100.
    EXPECT_EQ(v.celda(1, 1), "50.000");
}

}  // namespace
