// The cant panel, its dialog and its grid in real windows: commands driven
// through their toolbar and menu events, questions answered by the kit's hook.

#include "editors/superelevation/ui/tests/documento_peralte.h"

#include "appkit/barra_botones.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

using pruebas::DocumentoPeralte;

// The notices other than "cursor moved".
std::vector<EventoCambio> avisos(const DocumentoPeralte& d) {
    std::vector<EventoCambio> r;
    for (const EventoCambio& e : d.cambios)
        if (e.tipo != 0)
            r.push_back(e);
    return r;
}
using pruebas::estaciones;

// Returns the whole file as text. A file that cannot be opened gives an empty string, so a
// comparison with the expected content fails instead of throwing.
std::string leeFichero(const std::string& ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Walks the dialog's window tree depth first. In the cant dialog, field 0 is the P.K., 1 the left
// value and 2 the right one. An index beyond the fields found makes `at` throw.
wxTextCtrl* campo(wxDialog& d, int n) {
    // The three text fields in creation order.
    std::vector<wxTextCtrl*> campos;
    // The walk calls itself, so it needs a named std::function; a lambda held in `auto` could not
    // refer to itself.
    std::function<void(wxWindow*)> recoge = [&](wxWindow* w) {
        for (wxWindow* h : w->GetChildren()) {
            if (auto* t = dynamic_cast<wxTextCtrl*>(h))
                campos.push_back(t);
            recoge(h);
        }
    };
    recoge(&d);
    return campos.at(static_cast<size_t>(n));
}

// Ticks or clears a box as a user would. SetValue changes the box without sending an event, so the
// event is built and sent by hand; without it the dialog would not update which fields are
// enabled. A failed ASSERT leaves only this helper, and the calling test goes on.
void marca(wxDialog& d, int id, bool valor) {
    auto* c = dynamic_cast<wxCheckBox*>(d.FindWindow(id));
    ASSERT_TRUE(c);
    c->SetValue(valor);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    e.SetEventObject(c);
    e.SetInt(valor ? 1 : 0);
    c->GetEventHandler()->ProcessEvent(e);
}

// The id must belong to a control of the dialog, since the window found is used directly.
bool habilitado(wxDialog& d, int id) { return d.FindWindow(id)->IsEnabled(); }

// Although the document is built without rows, the table counts one entry and the grid shows it as
// an ordinary row, not as a provisional one that would be left out when saving.
TEST(PeralteGrid, UnaTablaVaciaMuestraUnaFilaCeroNoProvisional) {
    DocumentoPeralte d;
    ASSERT_EQ(d.grid()->GetNumberRows(), 1);
    // `celda` reads the text behind the cell, which has three decimals in the value columns too.
    // The four decimals checked further down belong to the renderer, that is, to what is painted.
    EXPECT_EQ(d.celda(0, 0), "0.000");
    EXPECT_EQ(d.celda(0, 1), "0.000");
    EXPECT_FALSE(d.grid()->esProvisional());
    EXPECT_EQ(d.tabla.getNumEntradas(), 1);
    // The columns show 3, 4 and 4 decimals.
    for (int c = 0; c < 3; ++c) {
        wxGridCellRenderer* base = d.grid()->GetCellRenderer(0, c);
        auto* r = dynamic_cast<wxGridCellFloatRenderer*>(base);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetPrecision(), c == 0 ? 3 : 4);
        // GetCellRenderer returns the renderer with its reference count raised, so each call has
        // to be matched by a DecRef.
        base->DecRef();
    }
    EXPECT_EQ(d.grid()->GetColLabelValue(1), "Izquierdo");
}

// Loads 100000 stations ten apart and reads the last row. Row 99999 lies at 99999 * 10 = 999990;
// 99999 % 7 is 4 and 99999 % 5 is 4, hence 4.000 and -4.000. Scrolling there and painting must not
// mark the document as modified.
TEST(PeralteGrid, UnaTablaLargaSeLeeAlPintar) {
    DocumentoPeralte d;
    ejes::Peralte larga;
    for (int i = 0; i < 100000; ++i)
        larga.setPeralte(i * 10.0, i % 7, -(i % 5));
    // The rows are copied into `d.tabla`, which lives as long as the document, and the table is
    // handed to the panel again; from then on the grid has the new number of rows.
    d.tabla = larga;
    d.panel->setPeralte(&d.tabla);
    ASSERT_EQ(d.grid()->GetNumberRows(), 100000);
    EXPECT_EQ(d.celda(99999, 0), "999990.000");
    EXPECT_EQ(d.celda(99999, 1), "4.000");
    EXPECT_EQ(d.celda(99999, 2), "-4.000");
    d.grid()->MakeCellVisible(99999, 0);
    pruebas::procesaEventos(50);
    EXPECT_FALSE(d.panel->estaModificado());
}

// Column 5 lies outside the three the grid has. The handler is called directly, so its exception
// reaches this try block without passing through the toolkit's event dispatch.
TEST(PeralteGrid, UnaColumnaDesconocidaLanzaElTextoTalCual) {
    DocumentoPeralte d({{0, 2, -2}});
    wxGridEvent e(d.grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d.grid(), 0, 5);
    try {
        d.grid()->cambioDatos(e);
        FAIL() << "no exception";
    } catch (const char* texto) {
        // The handler throws a plain C string, so only a `const char*` clause catches it, and the
        // text is compared exactly as it is thrown.
        EXPECT_STREQ(texto, "Número de culumna invalido en PeralteGrid::cambioDatos");
    }
}

// SetCellValue sends no change event, so the handler is called with one made by hand. It stores
// 2.5 in the table, rewrites the cell as 2.500 and moves the cursor on to the next column, from 1
// to 2.
TEST(PeralteGrid, UnaComaDecimalEnUnaCeldaSeLeeComoPunto) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    d.grid()->SetGridCursor(1, 1);
    d.grid()->seleccionaFila(1);
    d.grid()->SetCellValue(1, 1, "2,5");
    wxGridEvent e(d.grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d.grid(), 1, 1);
    d.grid()->cambioDatos(e);
    double pk, a, b;
    d.tabla.getFila(1, pk, a, b);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(d.celda(1, 1), "2.500");
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 2);
}

// Follows which fields the two boxes leave enabled, through the sequence crown on, interpolate on,
// interpolate off, crown off, and then how a table row sets the crown box. The dialog is never run
// modally, so TransferDataToWindow is called by hand to fill its fields.
TEST(PeralteDialog, BombeoEInterpolarHabilitanLosCampos) {
    PeralteDialog dlg(nullptr, wxID_ANY);
    dlg.TransferDataToWindow();
    EXPECT_EQ(dlg.GetTitle(), "Peralte");
    EXPECT_EQ(dlg.textos, (std::vector<wxString>{"0.000", "0.000", "0.000"}));
    const int valores[] = {PeralteDialog::ID_IZQUIERDO, PeralteDialog::ID_DERECHO};
    marca(dlg, PeralteDialog::ID_BOMBEO, true);
    for (int id : valores)
        EXPECT_FALSE(habilitado(dlg, id));
    EXPECT_TRUE(habilitado(dlg, PeralteDialog::ID_BOMBEO));
    // "Interpolar" is ticked while "Bombeo" still is, and now the crown box itself is disabled as
    // well.
    marca(dlg, PeralteDialog::ID_INTERPOLAR, true);
    EXPECT_FALSE(habilitado(dlg, PeralteDialog::ID_BOMBEO));
    // Clearing "Interpolar" enables all three, the values too while "Bombeo" is ticked.
    marca(dlg, PeralteDialog::ID_INTERPOLAR, false);
    EXPECT_TRUE(habilitado(dlg, PeralteDialog::ID_BOMBEO));
    for (int id : valores)
        EXPECT_TRUE(habilitado(dlg, id));
    marca(dlg, PeralteDialog::ID_BOMBEO, false);
    for (int id : valores)
        EXPECT_TRUE(habilitado(dlg, id));

    // A row of -2/-2 loads as a crown, with its value fields greyed out.
    ejes::Peralte t;
    t.setPeralte(0, -2, -2);
    // The two sides differ in sign here, so this row is not a crown although its left value is -2.
    t.setPeralte(10, -2, 2);
    dlg.cargaFila(&t, 0);
    EXPECT_TRUE(dlg.bombeo);
    EXPECT_FALSE(habilitado(dlg, PeralteDialog::ID_IZQUIERDO));
    dlg.cargaFila(&t, 1);
    EXPECT_FALSE(dlg.bombeo);
    EXPECT_TRUE(habilitado(dlg, PeralteDialog::ID_IZQUIERDO));
    // Index -1 stands for no row. The dialog accepts it and the crown box stays clear.
    dlg.cargaFila(&t, -1);
    EXPECT_FALSE(dlg.bombeo);
    pruebas::capturaSiSePide(&dlg, "peralte_dialogo");
}

// Four additions run one after another on the same table, each relying on the rows left by the one
// before: 50 is added as a crown, 25 is interpolated against it, 100 is replaced, and 70 is
// cancelled. After each `rellena`, the document's hook validates the dialog and transfers its
// fields back.
TEST(PeraltePanel, AnadirConBombeoInterpolarYComaDecimal) {
    DocumentoPeralte d({{0, 2, -2}, {100, 4, -4}});
    // "Bombeo": -2.000 on both sides, whatever the fields showed.
    d.rellena = [](PeralteDialog& p) {
        campo(p, 0)->ChangeValue("50");
        campo(p, 1)->ChangeValue("3");
        marca(p, PeralteDialog::ID_BOMBEO, true);
    };
    d.herramienta(wxID_NEW);  // the toolbar's "Añadir"
    double pk, a, b;
    ASSERT_EQ(estaciones(d.tabla), (std::vector<double>{0, 50, 100}));
    d.tabla.getFila(1, pk, a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, -2.0);
    EXPECT_TRUE(d.panel->estaModificado());
    ASSERT_FALSE(d.cambios.empty());
    // The notice carries the id the panel was created with in DocumentoPeralte, which tells a
    // receiver who sent it.
    EXPECT_EQ(d.cambios.back().GetId(), 6000);
    EXPECT_EQ(d.grid()->GetNumberRows(), 3);
    // "Interpolar": the values the table gives there.
    d.rellena = [](PeralteDialog& p) {
        campo(p, 0)->ChangeValue("25");
        marca(p, PeralteDialog::ID_INTERPOLAR, true);
    };
    d.orden(wxID_NEW);
    d.tabla.getFila(1, pk, a, b);
    EXPECT_EQ(pk, 25.0);
    EXPECT_DOUBLE_EQ(a, 0.0);  // between 2 at 0 and -2 at 50
    // Both neighbours have -2 on the right, the row at 0 and the crown just added at 50, so the
    // interpolated value is -2 too.
    EXPECT_DOUBLE_EQ(b, -2.0);
    // A decimal comma is read as a point, never cut at the comma; an existing
    // P.K. is replaced.
    d.rellena = [](PeralteDialog& p) {
        campo(p, 0)->ChangeValue("100");
        campo(p, 1)->ChangeValue("2,5");
        campo(p, 2)->ChangeValue("-2,75");
    };
    d.orden(wxID_NEW);
    // The stations are 0, 25, 50 and 100; a fifth entry would mean that typing 100 had added a
    // second row there.
    ASSERT_EQ(d.tabla.getNumEntradas(), 4);
    d.tabla.getFila(3, pk, a, b);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(b, -2.75);
    // Cancel changes nothing.
    d.respuestaDialogo = wxID_CANCEL;
    d.rellena = [](PeralteDialog& p) { campo(p, 0)->ChangeValue("70"); };
    // With an answer other than OK the hook neither validates nor transfers the fields, so the
    // typed 70 never leaves the dialog.
    d.orden(wxID_NEW);
    EXPECT_EQ(d.tabla.getNumEntradas(), 4);
}

// Editing differs from adding, where an occupied P.K. is overwritten. Moving the row at 10 to 20
// would swallow the row already there, so the edit is refused with a message and the document
// stays unmodified. Moving it to the free 15 then works, and the row at 10 is gone.
TEST(PeraltePanel, EditarUnaFilaNoLaFundeConOtra) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    d.grid()->SetGridCursor(1, 0);
    std::vector<wxString> mostrados;
    d.rellena = [&](PeralteDialog& p) {
        for (int i = 0; i < 3; ++i)
            mostrados.push_back(campo(p, i)->GetValue());
        campo(p, 0)->ChangeValue("20");
    };
    d.herramienta(BarraBotones::ID_EDITAR);
    EXPECT_EQ(mostrados, (std::vector<wxString>{"10.000", "3.000", "-3.000"}));
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 10, 20}));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0], "Peralte: Ya hay otro peralte en el P.K. 20.000.");
    EXPECT_FALSE(d.panel->estaModificado());
    // The cursor is still on row 1, so this second edit acts on the same row as the refused one.
    d.rellena = [&](PeralteDialog& p) { campo(p, 0)->ChangeValue("15"); };
    d.orden(BarraBotones::ID_EDITAR);
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 15, 20}));
    EXPECT_TRUE(d.panel->estaModificado());
}

TEST(PeraltePanel, BorrarLasFilasSeleccionadasYBorrarTodo) {
    DocumentoPeralte d({{0, 0, 0}, {10, 1, -1}, {20, 2, -2}, {30, 3, -3}, {40, 4, -4}});
    d.grid()->SelectRow(1);
    // The second argument adds to the selection instead of replacing it, so rows 1 and 3, stations
    // 10 and 30, are deleted together. Removing one must not shift the other's index onto a wrong
    // row.
    d.grid()->SelectRow(3, true);
    d.herramienta(wxID_DELETE);  // "Borrar", with its question
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_NE(d.mensajes[0].find("¿Está seguro de querer borrar los datos seleccionados?"), std::string::npos);
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 20, 40}));
    EXPECT_FALSE(d.cambios.empty());
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_TRUE(d.grid()->GetSelectedRows().empty());

    // The flag and the notices are reset so that the checks below see only what deleting
    // everything causes.
    d.panel->setModificado(false);
    d.cambios.clear();
    d.herramienta(BarraBotones::ID_BORRAR_TODO);
    // Deleting everything leaves one row of zeros, never an empty grid.
    ASSERT_EQ(d.tabla.getNumEntradas(), 1);
    EXPECT_EQ(d.celda(0, 0), "0.000");
    EXPECT_EQ(d.celda(0, 2), "0.000");
    EXPECT_TRUE(d.panel->estaModificado());
    ASSERT_EQ(avisos(d).size(), 1u);
    EXPECT_EQ(avisos(d)[0].tipo, 2);  // the tree and the diagram are rebuilt
    // `marca` is false for this rebuild, whereas opening a file sends the same type with `marca`
    // true.
    EXPECT_FALSE(avisos(d)[0].marca);
}

// Both commands change many rows at once, so each must send exactly one notice of type 2, cursor
// notices aside. After inverting, row 0 reads 4.0 on the left, the value that the row at 20 had.
TEST(PeraltePanel, InvertirYDesplazarAvisanConFilasRecargadas) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    d.orden(PeraltePanel::ID_INVERTIR);
    double pk, a, b;
    d.tabla.getFila(0, pk, a, b);
    EXPECT_EQ(a, 4.0);
    ASSERT_EQ(avisos(d).size(), 1u);
    EXPECT_EQ(avisos(d)[0].tipo, 2);
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_EQ(d.celda(0, 1), "4.000");
    d.cambios.clear();
    // Accepting the offered value shifts by nothing, so the stations stay 0, 10 and 20, yet the
    // reload notice is still sent.
    d.orden(PeraltePanel::ID_DESPLAZAR_PK);  // the hook answers OK with the offered first P.K.
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 10, 20}));
    ASSERT_EQ(avisos(d).size(), 1u);
    EXPECT_EQ(avisos(d)[0].tipo, 2);
}

// A row index asks creaMenu for the menu of that row, and -1 for the menu of the whole table. The
// caller owns the menu returned. The orders are then sent as events, without opening a popup.
TEST(PeraltePanel, LosMenusContextualesYSusOrdenes) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    const struct {
        int fila;
        std::vector<int> ids;
        std::vector<wxString> textos;
    } casos[] = {
        {1, {6001, 4999, wxID_SEPARATOR, 5038}, {"Insertar", "Editar...", "", "Borrar"}},
        {-1, {5000, 5004, wxID_SEPARATOR, 6003, 6004, wxID_SEPARATOR, 5035}, {}},
    };
    for (const auto& c : casos) {
        std::unique_ptr<wxMenu> m(d.panel->creaMenu(c.fila));
        std::vector<int> ids;
        std::vector<wxString> textos;
        for (wxMenuItem* i : m->GetMenuItems()) {
            // Separators are reduced to one id and an empty label, so the order of a menu,
            // separators included, can be compared with a plain list.
            ids.push_back(i->IsSeparator() ? wxID_SEPARATOR : i->GetId());
            textos.push_back(i->IsSeparator() ? wxString() : i->GetItemLabel());
        }
        EXPECT_EQ(ids, c.ids);
        // The table menu leaves its labels empty in the cases above, which skips this comparison;
        // two of its labels are checked separately below.
        if (!c.textos.empty()) {
            EXPECT_EQ(textos, c.textos);
        }
    }
    std::unique_ptr<wxMenu> tabla(d.panel->creaMenu(-1));
    EXPECT_EQ(tabla->FindItem(6003)->GetItemLabel(), "&Invertir peraltes");
    EXPECT_EQ(tabla->FindItem(6004)->GetItemLabel(), "&Desplazar P.K. ...");
    // "Insertar" from the popup of row 1: a row midway before it.
    d.grid()->situaFila(1);
    // Row 1 is at 10 and the row before it at 0, so the new station is halfway, at 5.
    d.orden(PeraltePanel::ID_INSERTAR);
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 5, 10, 20}));
    // The popup's "Borrar" deletes the cursor row without deleting all.
    d.grid()->SetGridCursor(3, 0);
    wxCommandEvent borrar(wxEVT_MENU, wxID_DELETE);
    borrar.SetInt(-1);  // as a plain menu item sends it
    d.panel->GetEventHandler()->ProcessEvent(borrar);
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 5, 10}));
}

// Only an edit counts as a change. Moving the cursor across rows and columns also sends notices,
// but they must leave the modified flag clear.
TEST(PeraltePanel, MoverElCursorNoModificaYTeclearSi) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    d.grid()->SetGridCursor(1, 0);
    d.grid()->SetGridCursor(2, 1);
    d.grid()->SetGridCursor(0, 2);
    pruebas::procesaEventos(50);
    EXPECT_FALSE(d.panel->estaModificado());
    d.grid()->SetGridCursor(0, 1);
    d.grid()->SetCellValue(0, 1, "1.5");
    wxGridEvent e(d.grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d.grid(), 0, 1);
    // The event goes through the grid's handler chain instead of calling cambioDatos directly, so
    // this also covers the connection between the event and the panel's modified flag.
    d.grid()->GetEventHandler()->ProcessEvent(e);
    EXPECT_TRUE(d.panel->estaModificado());
    double pk, a, b;
    d.tabla.getFila(0, pk, a, b);
    EXPECT_EQ(a, 1.5);
}

// A failed open or save must be reported once and leave the rows, the file name and the modified
// flag as they were. Only the successful save at the end clears the flag and takes the new name.
TEST(PeraltePanel, AbrirYGuardarQueFallanNoCambianNada) {
    pruebas::CarpetaTemporal tmp;
    // The sample mixes a space and commas as separators and ends its lines with CR LF; both rows
    // must load.
    const std::string bueno = tmp.escribe("bueno.per", "0.000 B\r\n100,2.5,-2.5\r\n");
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}});
    ASSERT_TRUE(d.panel->abreFichero(wxString::FromUTF8(bueno)));
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 100}));
    ASSERT_EQ(avisos(d).size(), 1u);
    EXPECT_EQ(avisos(d)[0].tipo, 2);
    EXPECT_TRUE(avisos(d)[0].marca);
    EXPECT_EQ(d.celda(1, 1), "2.500");

    // Edited, then a file that does not open: reported, and nothing changes.
    d.tabla.setPeralte(50, 1, 1);
    // The row was put straight into the table, which does not go through the panel, so the flag is
    // set by hand.
    d.panel->setModificado(true);
    d.mensajes.clear();
    EXPECT_FALSE(d.panel->abreFichero(wxString::FromUTF8(tmp / "no_existe.per")));
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_NE(d.mensajes[0].find("no_existe.per"), std::string::npos) << d.mensajes[0];
    EXPECT_EQ(estaciones(d.tabla), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(d.panel->getFichero(), wxString::FromUTF8(bueno));
    EXPECT_TRUE(d.panel->estaModificado());

    // A folder that does not exist cannot be written: reported, still modified.
    d.mensajes.clear();
    EXPECT_FALSE(d.panel->guardaFichero(wxString::FromUTF8(tmp / "no/existe.per")));
    ASSERT_EQ(d.mensajes.size(), 1u);
    // A search from the end limited to position 0 can only match at the start, so this asks
    // whether the message begins with that text.
    EXPECT_EQ(d.mensajes[0].rfind("Guardar: No se ha podido guardar el fichero:", 0), 0u) << d.mensajes[0];
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_EQ(d.panel->getFichero(), wxString::FromUTF8(bueno));

    // Through the toolbar's "Guardar Como" with the chosen name.
    wxString ruta = wxString::FromUTF8(tmp / "guardado.per");
    wxCommandEvent guardar(wxEVT_MENU, wxID_SAVEAS);
    // The event carries the chosen path as a pointer to `ruta`. ProcessEvent runs the handler
    // before it returns, so the local string is still alive.
    guardar.SetClientData(&ruta);
    d.panel->GetEventHandler()->ProcessEvent(guardar);
    EXPECT_FALSE(d.panel->estaModificado());
    EXPECT_EQ(d.panel->getFichero(), ruta);
    // Whatever the file read looked like, rows are written with spaces, three decimals and plain
    // line feeds. The row read as B is written as B again.
    EXPECT_EQ(leeFichero(tmp / "guardado.per"), "0.000 B\n50.000 1.000 1.000\n100.000 2.500 -2.500\n");
}

// The provisional row is already in the table, which counts three entries, but the saved file has
// only two. It takes the last station plus one, 10 + 1 = 11, and that row's values, 3 and -3.
TEST(PeraltePanel, LaFilaProvisionalNoSeGuarda) {
    pruebas::CarpetaTemporal tmp;
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}});
    d.grid()->SetGridCursor(1, 0);
    d.grid()->anadeFila();  // as the down arrow on the last row
    ASSERT_TRUE(d.grid()->esProvisional());
    ASSERT_EQ(d.tabla.getNumEntradas(), 3);
    ASSERT_TRUE(d.panel->guardaFichero(wxString::FromUTF8(tmp / "p.per")));
    EXPECT_EQ(leeFichero(tmp / "p.per"), "0.000 2.000 -2.000\n10.000 3.000 -3.000\n");
    // Once its right value is entered, it is a row like the others.
    d.grid()->SetCellValue(2, 2, "-3");
    wxGridEvent e(d.grid()->GetId(), wxEVT_GRID_CELL_CHANGED, d.grid(), 2, 2);
    d.grid()->SetGridCursor(2, 2);
    d.grid()->cambioDatos(e);
    ASSERT_TRUE(d.panel->guardaFichero(wxString::FromUTF8(tmp / "p.per")));
    EXPECT_EQ(leeFichero(tmp / "p.per"), "0.000 2.000 -2.000\n10.000 3.000 -3.000\n11.000 3.000 -3.000\n");
}

TEST(PeraltePanel, BuscarSeleccionaLaFila) {
    DocumentoPeralte d({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    EventoBuscar e(wxID_ANY);
    // The row is counted from 0, so 2 is the station 20. The search moves the cursor there and
    // leaves that single row selected.
    e.fila = 2;
    d.panel->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 2);
    EXPECT_EQ(d.grid()->GetSelectedRows().size(), 1u);
    pruebas::capturaSiSePide(d.marco, "peralte_panel");
}

}  // namespace
