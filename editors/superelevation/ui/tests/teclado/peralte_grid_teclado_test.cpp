// The cant grid typed into with the real keyboard and mouse of the X server
// (these tests run alone, since they press keys).

#include "editors/superelevation/ui/tests/documento_peralte.h"

#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <string>

namespace {

using pruebas::DocumentoPeralte;
using pruebas::estaciones;

// Simulated keys go to whichever window has the keyboard focus, so the frame is raised and the
// grid focused before the cursor is placed. The wait lets the window system carry this out before
// a key is sent.
void enfoca(DocumentoPeralte& d, int fila, int columna) {
    d.marco->Raise();
    d.grid()->SetFocus();
    d.grid()->SetGridCursor(fila, columna);
    pruebas::procesaEventos(150);
}

// Presses and releases one key, then handles events, since the key reaches the grid only through
// the event queue.
void tecla(int codigo) {
    wxUIActionSimulator sim;
    sim.Char(codigo);
    pruebas::procesaEventos(150);
}

// CellToRect gives the cell in unscrolled grid coordinates. CalcScrolledPosition takes the
// scrolling into account, and the result is turned into screen coordinates from the inner grid
// window, which leaves out the row and column labels.
void pulsaCelda(DocumentoPeralte& d, int fila, int columna) {
    const wxRect r = d.grid()->CellToRect(fila, columna);
    const wxPoint centro = d.grid()->CalcScrolledPosition(wxPoint(r.x + r.width / 2, r.y + r.height / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(d.grid()->GetGridWindow()->ClientToScreen(centro));
    pruebas::procesaEventos(100);
    sim.MouseClick();
    pruebas::procesaEventos(200);
}

// The new row gets the last station plus one, 20 + 1 = 21, and the values of the row above. While
// provisional, it disappears from both grid and table as soon as the cursor goes to another row.
TEST(PeralteGridTeclado, AbajoEnLaUltimaFilaAnadeUnaFilaProvisional) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    enfoca(d, 2, 1);
    tecla(WXK_DOWN);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return d.grid()->GetNumberRows() == 4; }, 3000));
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 10, 20, 21}));
    EXPECT_EQ(d.celda(3, 0), "21.000");
    EXPECT_EQ(d.celda(3, 1), "4.000");
    EXPECT_TRUE(d.grid()->esProvisional());
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 3);
    pruebas::capturaSiSePide(d.marco, "peralte_grid_provisional");
    // Clicking an earlier row drops it again.
    pulsaCelda(d, 1, 1);
    // The row is removed while events are handled, so the test waits for the count instead of
    // reading it at once.
    ASSERT_TRUE(pruebas::esperaHasta([&] { return d.grid()->GetNumberRows() == 3; }, 3000));
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 10, 20}));
    EXPECT_FALSE(d.grid()->esProvisional());
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(d.grid()->getFila(), 1);
}

TEST(PeralteGridTeclado, AbajoEnUnaTablaDeUnaFilaNoAnadeNada) {
    DocumentoPeralte d({{0, 2, -2}});
    enfoca(d, 0, 0);
    tecla(WXK_DOWN);
    EXPECT_EQ(d.grid()->GetNumberRows(), 1);
    EXPECT_EQ(d.tabla.getNumEntradas(), 1);
}

// With no earlier row to go halfway to, the new station is the first one minus one, 0 - 1 = -1,
// with the values of the old first row.
TEST(PeralteGridTeclado, InsertarAntesDeLaPrimeraFila) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}});
    enfoca(d, 0, 0);
    tecla(WXK_INSERT);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return d.tabla.getNumEntradas() == 3; }, 3000));
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{-1, 0, 10}));
    EXPECT_EQ(d.grid()->GetNumberRows(), 3);
    EXPECT_EQ(d.celda(0, 0), "-1.000");
    EXPECT_EQ(d.celda(0, 1), "2.000");
    EXPECT_EQ(d.celda(1, 0), "0.000");
    EXPECT_TRUE(d.panel->estaModificado());
}

// Return in an unedited P.K. moves right to the left value instead of down a row, and does not
// count as a change.
TEST(PeralteGridTeclado, IntroEnUnPKSinEditarPasaAlIzquierdo) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    enfoca(d, 1, 0);
    tecla(WXK_RETURN);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 1);
    EXPECT_FALSE(d.panel->estaModificado());
}

// Return takes the cursor from the P.K. to the left value and on to the right one, so the three
// texts fill one row. The last Return also adds a row at 12.5 + 1 = 13.5 and puts the cursor on
// its P.K.
TEST(PeralteGridTeclado, TecleadoDeUnaFilaConComaDecimal) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}});
    enfoca(d, 1, 0);
    wxUIActionSimulator sim;
    for (const char* texto : {"12,5", "2,5", "-2,5"}) {
        sim.Text(texto);
        sim.Char(WXK_RETURN);
        pruebas::procesaEventos(150);
    }
    // The last row's right value stores it and adds the next one.
    ASSERT_TRUE(pruebas::esperaHasta([&] { return d.tabla.getNumEntradas() == 3; }, 3000))
        << "cursor at " << d.grid()->GetGridCursorRow() << "," << d.grid()->GetGridCursorCol();
    double pk, a, b;
    d.tabla.getFila(1, pk, a, b);
    EXPECT_EQ(pk, 12.5);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(b, -2.5);
    EXPECT_EQ(d.celda(2, 0), "13.500");
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 2);
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 0);
    EXPECT_TRUE(d.panel->estaModificado());
}

// A mistyped letter is never dropped: every number cell refuses a text that
// is not one number with its message, and the table keeps its values.
TEST(PeralteGridTeclado, UnaLetraEnUnaCeldaDeNumeroSeRechaza) {
    // A reader that stopped at the first odd character would accept some of these, "6a49" as 6 or
    // "2.5x" as 2.5. Others repeat or mix separators, or do not start a number at all.
    const char* textos[] = {"6a49", "1,234.5", "12,5,3", "abc", "2.5x", "--3"};
    for (int columna = 0; columna < 3; ++columna) {
        for (const char* texto : textos) {
            SCOPED_TRACE(std::string(texto) + " in column " + std::to_string(columna));
            // Each text gets a new document, so its message list starts empty and no refused
            // editor remains from the previous case.
            DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
            enfoca(d, 1, columna);
            wxUIActionSimulator sim;
            sim.Text(texto);
            sim.Char(WXK_RETURN);
            pruebas::procesaEventos(150);
            ASSERT_TRUE(pruebas::esperaHasta([&] { return !d.mensajes.empty(); }, 3000));
            ASSERT_EQ(d.mensajes.size(), 1u);
            EXPECT_NE(d.mensajes[0].find(EntradaPeralte::MSG_NUMERO), std::string::npos) << d.mensajes[0];
            double pk, izquierdo, derecho;
            ASSERT_EQ(d.tabla.getNumEntradas(), 3);
            d.tabla.getFila(1, pk, izquierdo, derecho);
            EXPECT_EQ(pk, 10.0);
            EXPECT_EQ(izquierdo, 3.0);
            EXPECT_EQ(derecho, -3.0);
            EXPECT_EQ(d.grid()->GetGridCursorRow(), 1);
            EXPECT_EQ(d.grid()->GetGridCursorCol(), columna) << "the cursor stays in the refused cell";
            const char* mostrados[] = {"10.000", "3.000", "-3.000"};
            // The cell shows its old value again, not the refused text.
            EXPECT_EQ(d.celda(1, columna), mostrados[columna]);
        }
    }
}

}  // namespace
