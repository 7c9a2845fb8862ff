/*
 * Tests how the kit's grid selects rows and reports changes, and how the text table built on it
 * fills itself from tabbed strings. Clicks are sent as ready-made grid events, so no mouse or
 * pixel position matters. The grid reports to its parent, a recording receiver: cursor moves
 * arrive at once, edits through the queue, and selection changes once they settle, so the tests
 * must run the event loop before they count. In these events change 0 is the cursor, 1 an edit and
 * 3 the selection.
 */
#include "appkit/grid_base.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using pruebas::Receptor;

// Shows a 12 by 3 grid inside a receiver.
struct Ventana {
    Ventana() {
        receptor = new Receptor;
        grid = new GridBase(receptor, 6100);
        grid->CreateGrid(12, 3);
        receptor->Show();
        pruebas::procesaEventos(30);
        // Drops what creating and showing the window sent, so that each test counts from zero.
        receptor->recibidos.clear();
    }
    // The grid is a child window and is destroyed along with the receiver.
    ~Ventana() { receptor->Destroy(); }
    Receptor* receptor;
    GridBase* grid;
};

void clic(wxGrid* grid, int fila, bool shift, bool ctrl, wxEventType tipo = wxEVT_GRID_CELL_LEFT_CLICK) {
    // The toolkit takes Control before Shift, the reverse of this function's own parameters.
    wxKeyboardState teclas(ctrl, shift, false, false);
    wxGridEvent e(grid->GetId(), tipo, grid, fila, 0, -1, -1, true, teclas);
    grid->ProcessWindowEvent(e);
}

// Sorted, because the comparisons expect ascending rows whatever order they were selected in.
std::vector<int> filasSeleccionadas(wxGrid* grid) {
    wxArrayInt filas = grid->GetSelectedRows();
    std::vector<int> v(filas.begin(), filas.end());
    std::sort(v.begin(), v.end());
    return v;
}

// The owner of a table places the cursor after a commit: the row it lands
// on is scrolled into view, down and back up.
TEST(GridBase, LaFilaDelCursorSeVeSiempre) {
    Ventana v;
    v.grid->AppendRows(188);  // 200 rows, far more than the window shows
    pruebas::procesaEventos(30);
    // Without this the test would prove nothing: the row must be out of view before the cursor
    // goes there.
    ASSERT_FALSE(v.grid->IsVisible(150, 0, true));
    // Scrolls down, to the very last row, and back up near the top.
    for (int fila : {150, 199, 3}) {
        v.grid->SetGridCursor(fila, 1);
        pruebas::procesaEventos(30);
        EXPECT_TRUE(v.grid->IsVisible(fila, 1, true)) << fila;
    }
}

TEST(GridBase, ShiftClickExtendsFromTheEarliestSelectedRow) {
    Ventana v;
    v.grid->SelectRow(7, true);
    v.grid->SelectRow(8, true);
    // Row 7 was selected first and anchors, so the range is 2 to 7; row 8 lies outside it and
    // stays selected.
    clic(v.grid, 2, true, false);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

    // The earliest row still selected anchors, not the lowest: 10 was
    // selected before 8.
    v.grid->ClearSelection();
    v.grid->SelectRow(10, true);
    v.grid->SelectRow(8, true);
    // From 10 the range is 6 to 10. Row 8 as anchor would give 6 to 8 and leave 9 out.
    clic(v.grid, 6, true, false);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{6, 7, 8, 9, 10}));

    // Once the anchor leaves the selection, the next earliest takes over.
    v.grid->ClearSelection();
    v.grid->SelectRow(3, true);
    v.grid->SelectRow(11, true);
    v.grid->SelectRow(5, true);
    // Row 11 is now the earliest left, so the click on 9 adds 9 to 11, and row 5 stays as it was.
    // With 5 as anchor, rows 6 to 8 would be selected too.
    v.grid->DeselectRow(3);
    clic(v.grid, 9, true, false);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{5, 9, 10, 11}));
}

TEST(GridBase, ShiftClickWithoutSelectionStartsAtTheCursor) {
    Ventana v;
    v.grid->SetGridCursor(5, 1);
    // The cursor stays at row 5 while the selection is emptied, which leaves the cursor as the
    // only possible anchor.
    v.grid->ClearSelection();
    clic(v.grid, 9, true, false);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{5, 6, 7, 8, 9}));
}

TEST(GridBase, CtrlAddsPlainClearsLabelsDoNothing) {
    Ventana v;
    v.grid->SelectRow(1, false);
    clic(v.grid, 4, false, true);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{1, 4}));
    // Lets the delayed selection event arrive and then drops it; otherwise it would be blamed on
    // the label click below.
    pruebas::procesaEventos(40);
    v.receptor->recibidos.clear();

    wxGridEvent etiqueta(v.grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, v.grid, 3, -1);
    v.grid->ProcessWindowEvent(etiqueta);
    pruebas::procesaEventos(40);
    EXPECT_EQ(filasSeleccionadas(v.grid), (std::vector<int>{1, 4}));
    EXPECT_TRUE(v.receptor->recibidos.empty()) << "a label click sends nothing";

    clic(v.grid, 6, false, false);
    EXPECT_TRUE(filasSeleccionadas(v.grid).empty());
}

TEST(GridBase, BurstOfSelectionChangesGivesOneSettledEvent) {
    Ventana v;
    for (int f = 0; f < 6; ++f)
        v.grid->SelectRow(f, true);
    v.grid->DeselectRow(2);
    EXPECT_EQ(v.receptor->cambios(3), 0) << "nothing before the burst settles";
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v.receptor->cambios(3) > 0; }, 2000));
    // Waits on after the first event, so that a second one from the same seven changes would be
    // caught.
    pruebas::procesaEventos(80);
    EXPECT_EQ(v.receptor->cambios(3), 1);
    EXPECT_EQ(v.receptor->recibidos.back().id, 6100);

    // A settled selection inside a batch is held back when the owner asks so.
    v.receptor->recibidos.clear();
    v.grid->setAvisoEnLote(false);
    v.grid->BeginBatch();
    v.grid->SelectRow(9, true);
    // Long enough for the selection to settle while the batch is still open. Closing the batch
    // must not send the held event at once either.
    pruebas::procesaEventos(80);
    v.grid->EndBatch();
    EXPECT_EQ(v.receptor->cambios(3), 0);
}

TEST(GridBase, CursorMovesAtOnceEditsQueued) {
    Ventana v;
    v.grid->SetGridCursor(4, 1);
    ASSERT_EQ(v.receptor->cambios(0), 1) << "processed at once";
    EXPECT_EQ(v.receptor->recibidos.back().valor, 4);

    // The event's value is the row, 7, not the column.
    wxGridEvent editada(v.grid->GetId(), wxEVT_GRID_CELL_CHANGED, v.grid, 7, 2);
    v.grid->ProcessWindowEvent(editada);
    EXPECT_EQ(v.receptor->cambios(1), 0) << "queued for a later pass";
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v.receptor->cambios(1) == 1; }, 1000));
    // Other kinds of change may be recorded too, so only the edits are compared.
    for (const auto& e : v.receptor->recibidos) {
        if (e.tipoCambio == 1) {
            EXPECT_EQ(e.valor, 7);
        }
    }
}

TEST(GridBase, RowsSortHighestFirst) {
    // The repeated 9 checks that equal rows compare without being lost or misplaced.
    int filas[] = {3, 9, 1, 9, 4};
    std::qsort(filas, 5, sizeof(int), [](const void* a, const void* b) {
        return comparaFilasDescendente(static_cast<const int*>(a), static_cast<const int*>(b));
    });
    EXPECT_EQ(std::vector<int>(filas, filas + 5), (std::vector<int>{9, 9, 4, 3, 1}));
}

// Catches log messages while it lives and puts the former target back afterwards.
class LogDePrueba {
public:
    LogDePrueba() : buffer_(new wxLogBuffer), anterior_(wxLog::SetActiveTarget(buffer_)) {}
    // SetActiveTarget returns the target it replaces, here the buffer, which is deleted once the
    // log no longer uses it.
    ~LogDePrueba() { delete wxLog::SetActiveTarget(anterior_); }
    wxString texto() {
        wxLog::FlushActive();
        return buffer_->GetBuffer();
    }
    // Counts from the object's creation, so the expected numbers in a block add up: 0, 1, 2.
    int veces(const wxString& mensaje) {
        const wxString t = buffer_->GetBuffer();
        int n = 0;
        for (size_t p = t.find(mensaje); p != wxString::npos; p = t.find(mensaje, p + 1))
            ++n;
        return n;
    }

private:
    wxLogBuffer* buffer_;
    wxLog* anterior_;
};

TEST(TablaTexto, ColumnsFromTitlesRowsFromTabs) {
    Receptor* r = new Receptor;
    auto* tabla = new TablaTexto(r, wxID_ANY, "P.K.\tAz Real\tAz Eje\tDiferencia");
    ASSERT_EQ(tabla->GetNumberCols(), 4);
    EXPECT_EQ(tabla->GetNumberRows(), 0);
    EXPECT_EQ(tabla->GetColLabelValue(3), "Diferencia");
    EXPECT_EQ(tabla->GetRowLabelSize(), 0);
    EXPECT_FALSE(tabla->IsEditable());
    EXPECT_EQ(tabla->GetMinSize().GetHeight(), 128);

    const wxString mensaje = "El numero de columnas y de valores no coincide en TablaTexto::insertaDatos";
    {
        LogDePrueba log;
        tabla->insertaDatos("0.000\t100.000000\t100.000000\t0.000000");
        EXPECT_EQ(log.veces(mensaje), 0);
        // A mismatch is logged but the row is still added: missing pieces leave empty cells.
        tabla->insertaDatos("1.000\t2.000000");  // fewer pieces
        EXPECT_EQ(log.veces(mensaje), 1);
        // The fifth piece has no column and is dropped; the last cell holds "4".
        tabla->insertaDatos("1\t2\t3\t4\t5");  // more pieces
        EXPECT_EQ(log.veces(mensaje), 2);
    }
    ASSERT_EQ(tabla->GetNumberRows(), 3);
    EXPECT_EQ(tabla->GetCellValue(0, 1), "100.000000");
    EXPECT_EQ(tabla->GetCellValue(1, 1), "2.000000");
    EXPECT_EQ(tabla->GetCellValue(1, 2), "");
    EXPECT_EQ(tabla->GetCellValue(1, 3), "");
    EXPECT_EQ(tabla->GetCellValue(2, 3), "4");

    // Two tabs in a row count as one: "a\t\tb" is two pieces.
    tabla->setTitulos("A\tB\tC");
    EXPECT_EQ(tabla->GetNumberRows(), 0) << "new titles remove the rows";
    {
        LogDePrueba log;
        // Two pieces for three columns: "b" lands in the second column, the third stays empty, and
        // the mismatch is logged.
        tabla->insertaDatos("a\t\tb");
        EXPECT_EQ(log.veces(mensaje), 1);
    }
    EXPECT_EQ(tabla->GetCellValue(0, 0), "a");
    EXPECT_EQ(tabla->GetCellValue(0, 1), "b");
    EXPECT_EQ(tabla->GetCellValue(0, 2), "");
    r->Destroy();
}

TEST(TablaTexto, NullTitleKeepsOneEmptyCellAndPlainClickSelectsOneRow) {
    Receptor* r = new Receptor;
    // A null title leaves a single cell, unlike a title string, which starts with no rows.
    auto* vacia = new TablaTexto(r, wxID_ANY, nullptr);
    EXPECT_EQ(vacia->GetNumberCols(), 1);
    EXPECT_EQ(vacia->GetNumberRows(), 1);

    auto* tabla = new TablaTexto(r, wxID_ANY, "A\tB");
    {
        wxLogNull silencio;
        for (int i = 0; i < 5; ++i)
            tabla->insertaDatos("x\ty");
    }
    r->Show();
    pruebas::procesaEventos(30);
    tabla->SetGridCursor(0, 0);
    tabla->SelectRow(1, true);
    // Here a plain click selects its row alone, dropping row 1, whereas in GridBase it leaves no
    // row selected.
    clic(tabla, 3, false, false);
    EXPECT_EQ(filasSeleccionadas(tabla), (std::vector<int>{3}));
    EXPECT_EQ(tabla->GetGridCursorRow(), 0) << "the cursor stays";
    // The anchor is the selected row 3. Starting from the cursor, still at row 0, would give rows
    // 0 to 4.
    clic(tabla, 4, true, false);  // Shift keeps the grid's behaviour
    EXPECT_EQ(filasSeleccionadas(tabla), (std::vector<int>{3, 4}));
    r->Destroy();
}

}  // namespace
