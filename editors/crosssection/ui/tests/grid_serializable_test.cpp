// The generic grid over a table, in a real window: columns made from the
// table's description, rows deleted as the record tool bar asks, numbers
// typed with a decimal comma, colour cells that write only a changed colour,
// and the files grid whose name column cannot redirect a save.

#include "editors/crosssection/ui/grid_serializable.h"

#include "appbase/serializable.h"
#include "editors/crosssection/ui/tests/ventana_prueba.h"
#include "models/ficheros_transversales.h"

#include <gtest/gtest.h>

#include <wx/clrpicker.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

// A table of every column kind whose rows are their original numbers, and
// which notes each value written.
class TablaPrueba final : public Serializable {
public:
    // original is the number the row was made with and moves with it, so after a deletion the
    // tests can tell which rows are left. The texts follow in column order.
    struct Fila {
        int original;
        std::string texto, real, booleano, color, opcion;
    };
    std::vector<Fila> filas;
    std::vector<std::string> escritos;  // "row,column=text"

    // Row i reads "fila i", 2.5, 1, red and A, so the text column alone tells fresh rows apart.
    explicit TablaPrueba(int n) {
        for (int i = 0; i < n; ++i)
            filas.push_back({i, "fila " + std::to_string(i), "2.5", "1", "#FF0000", "A"});
    }
    virtual ~TablaPrueba() = default;
    std::vector<int> originales() const {
        std::vector<int> r;
        for (const Fila& f : filas)
            r.push_back(f.original);
        return r;
    }

    // The five columns match the name and cell arrays below, which are indexed by column without a
    // check; a new column must be added to all of them.
    void getDimensiones(int& n, int& columnas) override {
        n = static_cast<int>(filas.size());
        columnas = 5;
    }
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override {
        static const char* const nombres[] = {"Texto", "Real", "Sí", "Color", "Opción"};
        nombre = nombres[columna];
        // The column's number serves as its kind, so the five columns cover kinds 0 to 4, one
        // each. The choice column also lists its options, one per line.
        tipo = columna;
        if (columna == OPCION)
            opciones = "A\nB";
    }
    void setValor(int fila, int columna, const std::string& texto) override {
        // Noted before storing and without comparing, so writing back an unchanged value leaves a
        // trace too. The colour test depends on that.
        escritos.push_back(std::to_string(fila) + "," + std::to_string(columna) + "=" + texto);
        std::string* celdas[] = {&filas[fila].texto, &filas[fila].real, &filas[fila].booleano, &filas[fila].color,
                                 &filas[fila].opcion};
        *celdas[columna] = texto;
    }
    std::string getValor(int fila, int columna) override {
        // A row outside the table reads as empty text instead of indexing past filas.
        if (fila < 0 || fila >= static_cast<int>(filas.size()))
            return std::string();
        const Fila& f = filas[static_cast<size_t>(fila)];
        const std::string* celdas[] = {&f.texto, &f.real, &f.booleano, &f.color, &f.opcion};
        return *celdas[columna];
    }
    void borraFila(int fila) override {
        // A row number that does not exist deletes nothing.
        if (fila >= 0 && fila < static_cast<int>(filas.size()))
            filas.erase(filas.begin() + fila);
    }
    void borraTodo() override { filas.clear(); }
};

// The cell's editor, its reference given back at once (the grid keeps it).
wxGridCellEditor* editorDe(wxGrid* grid, int fila, int columna) {
    wxGridCellEditorPtr e(grid->GetCellEditor(fila, columna));
    return e.get();
}

// A seven-row table shown by a grid with id 6000. tabla is declared before v because members are
// destroyed in reverse order: the table must outlive the window whose grid points to it.
struct Montaje {
    TablaPrueba tabla{7};
    pruebas::VentanaPrueba v;
    GridSerializable* grid;
    explicit Montaje(int opciones = GridSerializable::EDITABLE | GridSerializable::LINEAS) {
        grid = new GridSerializable(v.marco, 6000, &tabla, opciones);
        v.muestra(grid);
    }
    // The record tool bar's "Borrar" (extra 0) or "Borrar Todo" (extra 1).
    void borrar(long todas) {
        wxCommandEvent e(wxEVT_TOOL, wxID_DELETE);
        e.SetExtraLong(todas);
        grid->GetEventHandler()->ProcessEvent(e);
    }
};

TEST(GridSerializable, ColumnasDeLaDescripcion) {
    Montaje m;
    ASSERT_EQ(m.grid->GetNumberRows(), 7);
    ASSERT_EQ(m.grid->GetNumberCols(), 5);
    EXPECT_EQ(m.grid->GetColLabelValue(2), wxString::FromUTF8("Sí"));
    EXPECT_EQ(m.grid->GetCellValue(3, 0), "fila 3");
    EXPECT_EQ(m.grid->GetRowLabelSize(), 0);
    EXPECT_EQ(m.grid->GetName(), "panel");
    EXPECT_TRUE(m.grid->GridLinesEnabled());
    // Attached at construction: the parent heard of the rows.
    EXPECT_EQ(m.v.cuenta(2), 1);

    // For each column, the alignment and the editor class expected. Numbers go right and the
    // yes/no column is centred; the option column is expected to have a plain text editor.
    struct {
        int columna;
        int horizontal;
        const char* editor;
    } casos[] = {{0, wxALIGN_LEFT, "wxGridCellTextEditor"},
                 {1, wxALIGN_RIGHT, "EditorCeldaReal"},
                 {2, wxALIGN_CENTRE, "wxGridCellBoolEditor"},
                 {3, wxALIGN_LEFT, "CeldaColorEditor"},
                 {4, wxALIGN_LEFT, "wxGridCellTextEditor"}};
    for (const auto& c : casos) {
        int h = 0, vert = 0;
        m.grid->GetCellAlignment(5, c.columna, &h, &vert);
        EXPECT_EQ(h, c.horizontal) << c.columna;
        wxGridCellEditor* e = m.grid->GetCellEditor(5, c.columna);
        const std::string nombre = c.editor;
        // The cast accepts derived classes as well, so a case tests what the editor can be used
        // as, not its exact class.
        const bool esperado = nombre == "EditorCeldaReal"        ? dynamic_cast<EditorCeldaReal*>(e) != nullptr
                              : nombre == "CeldaColorEditor"     ? dynamic_cast<CeldaColorEditor*>(e) != nullptr
                              : nombre == "wxGridCellBoolEditor" ? dynamic_cast<wxGridCellBoolEditor*>(e) != nullptr
                                                                 : dynamic_cast<wxGridCellTextEditor*>(e) != nullptr;
        EXPECT_TRUE(esperado) << c.columna << " " << c.editor;
        EXPECT_FALSE(m.grid->IsReadOnly(5, c.columna)) << c.columna;
        if (auto* real = dynamic_cast<EditorCeldaReal*>(e)) {
            EXPECT_EQ(real->getDecimales(), 3);
        }
        // GetCellEditor added a reference for the caller; without this the editor would never be
        // freed.
        e->DecRef();
    }
}

TEST(GridSerializable, SinEdicionTodoEsDeSoloLectura) {
    // LINEAS without EDITABLE: the grid as a whole and each of its cells must refuse edits.
    Montaje m(GridSerializable::LINEAS);  // 0x10
    for (int c = 0; c < m.grid->GetNumberCols(); ++c)
        EXPECT_TRUE(m.grid->IsReadOnly(0, c)) << c;
    EXPECT_FALSE(m.grid->IsEditable());
}

TEST(GridSerializable, BorrarLasFilasSeleccionadas) {
    Montaje m;
    // Forgets the notice sent when the table was attached, so the counts below cover the deletions
    // alone.
    m.v.cambios.clear();
    // Chosen out of order on purpose. Removing row 2 first would move old row 3 to place 2 and old
    // row 5 to place 4, so deleting by the numbers as picked would take the wrong rows. Rows 0, 1,
    // 4 and 6 must be left, with a single notice for all three.
    for (int f : {2, 5, 3})
        m.grid->SelectRow(f, true);
    m.borrar(0);
    EXPECT_EQ(m.tabla.originales(), (std::vector<int>{0, 1, 4, 6}));
    EXPECT_EQ(m.grid->GetNumberRows(), 4);
    EXPECT_EQ(m.v.cuenta(2), 1);

    // No selection: the cursor's row.
    m.grid->ClearSelection();
    // Row 1 still holds original 1 here, so what remains is 0, 4 and 6.
    m.grid->SetGridCursor(1, 0);
    m.borrar(0);
    EXPECT_EQ(m.tabla.originales(), (std::vector<int>{0, 4, 6}));

    m.borrar(1);
    EXPECT_TRUE(m.tabla.filas.empty());
    EXPECT_EQ(m.grid->GetNumberRows(), 0);
    // Three commands, three notices: the number of rows removed makes no difference.
    EXPECT_EQ(m.v.cuenta(2), 3);
}

TEST(GridSerializable, RealConComaDecimalYTresDecimalesEnElEditor) {
    Montaje m;
    m.grid->SetGridCursor(1, 1);
    m.grid->EnableCellEditControl();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return m.grid->IsCellEditControlShown(); }));
    // The editor's control is created when editing starts, so it can be fetched only after the
    // wait above.
    auto* campo = dynamic_cast<wxTextCtrl*>(editorDe(m.grid, 1, 1)->GetControl());
    ASSERT_NE(campo, nullptr);
    EXPECT_EQ(campo->GetValue(), "2.500");  // the table says 2.5
    campo->ChangeValue("12,75");
    m.grid->SaveEditControlValue();
    m.grid->DisableCellEditControl();
    // The comma is stored as a point, and the three decimals belong to the editor's display: the
    // table gets "12.75", not "12.750".
    EXPECT_EQ(m.tabla.filas[1].real, "12.75");

    // A value that reaches the table without the editor (pasted, set).
    m.grid->SetCellValue(2, 1, "-0,5");
    EXPECT_EQ(m.tabla.filas[2].real, "-0.5");
    // Text columns keep their commas.
    m.grid->SetCellValue(2, 0, "a,b");
    EXPECT_EQ(m.tabla.filas[2].texto, "a,b");
    // The edit is told to the parent (kind 1, queued).
    EXPECT_TRUE(pruebas::esperaHasta([&] { return m.v.cuenta(1) > 0; }));
}

TEST(GridSerializable, ColorSinCambiarNoEscribeNada) {
    Montaje m;
    m.grid->SetGridCursor(4, 3);
    m.grid->EnableCellEditControl();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return m.grid->IsCellEditControlShown(); }));
    auto* selector = dynamic_cast<wxColourPickerCtrl*>(editorDe(m.grid, 4, 3)->GetControl());
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->GetName(), "colourpicker");
    EXPECT_EQ(selector->GetColour(), *wxRED);
    // Cleared after the editor has opened, so whatever is found later was written by closing it.
    m.tabla.escritos.clear();
    m.v.cambios.clear();
    m.grid->DisableCellEditControl();
    // Change notices are queued, so a count of zero means something only once pending events have
    // had time to run.
    pruebas::procesaEventos(100);
    EXPECT_TRUE(m.tabla.escritos.empty());
    EXPECT_EQ(m.v.cuenta(1), 0);

    m.grid->EnableCellEditControl();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return m.grid->IsCellEditControlShown(); }));
    // Fetched again after reopening, so the test does not depend on the first control being kept.
    selector = dynamic_cast<wxColourPickerCtrl*>(editorDe(m.grid, 4, 3)->GetControl());
    // SetColour sends no event; the new colour is written when the editor closes. Its parts 0, 128
    // and 255 become 00, 80 and FF.
    selector->SetColour(wxColour(0, 128, 255));
    m.grid->DisableCellEditControl();
    EXPECT_EQ(m.tabla.filas[4].color, "#0080FF");
    EXPECT_TRUE(pruebas::esperaHasta([&] { return m.v.cuenta(1) == 1; }));
}

TEST(GridSerializable, SinTablaConservaLaAnteriorYAvisa) {
    Montaje m;
    m.v.cambios.clear();
    // A null table is refused, so the grid keeps its rows, yet the parent still gets one notice of
    // kind 2 with the grid's id.
    m.grid->setSerializable(nullptr);
    EXPECT_EQ(m.grid->getSerializable(), &m.tabla);
    EXPECT_EQ(m.grid->GetNumberRows(), 7);
    ASSERT_EQ(m.v.cambios.size(), 1u);
    EXPECT_EQ(m.v.cambios[0].tipo, 2);
    EXPECT_EQ(m.v.cambios[0].id, 6000);

    // The table grows outside the grid: the grid takes the new size.
    m.tabla.filas.push_back({7, "nueva", "1", "0", "#000000", "B"});
    m.grid->actualizaFilas();
    EXPECT_EQ(m.grid->GetNumberRows(), 8);
    EXPECT_EQ(m.grid->GetCellValue(7, 0), "nueva");

    // A search result: its row alone, the cursor on its first column.
    EventoBuscar encontrado(6000);
    encontrado.fila = 6;
    m.grid->GetEventHandler()->ProcessEvent(encontrado);
    EXPECT_EQ(m.grid->GetGridCursorRow(), 6);
    EXPECT_EQ(m.grid->GetGridCursorCol(), 0);
    EXPECT_TRUE(m.grid->IsInSelection(6, 0));
    EXPECT_FALSE(m.grid->IsInSelection(5, 0));

    // The grid's texts into another table of the same shape.
    TablaPrueba copia(8);
    // copia has eight rows to match the grid. Its own row 7 began as "fila 7", so reading "nueva"
    // there proves that the text was copied.
    m.grid->copiaEn(copia);
    EXPECT_EQ(copia.filas[7].texto, "nueva");
    EXPECT_EQ(copia.filas[3].texto, "fila 3");
}

TEST(GridSerializable, FicherosConNombreDeSoloLecturaYColores) {
    // Declared before the window for the same reason as in Montaje: the grid points to these files
    // and they must outlive it.
    FicherosTransversales ficheros;
    pruebas::VentanaPrueba v;
    // The name shown is the path without its folder and its last extension. Both kinds of slash
    // must work, and "proyecto.v2.tra" loses just ".tra" and keeps ".v2".
    const struct {
        const char* ruta;
        ColorRGBA color;
    } abiertos[] = {{"/obras/variante/terreno.tra", ColorRGBA(255, 0, 0)},
                    {"C:\\obras\\proyecto.v2.tra", ColorRGBA(255, 255, 0)},
                    {"/obras/variante/explanada.tra", ColorRGBA(0, 255, 0)}};
    for (const auto& a : abiertos) {
        auto f = std::make_unique<FicheroTransversales>();
        f->setRuta(a.ruta);
        f->setColor(a.color);
        // The list takes over the file, so f is empty from here on and the tests reach the files
        // by index.
        ficheros.anadeFichero(std::move(f));
    }
    GridSerializable* grid = creaGridFicheros(v.marco, &ficheros);
    v.muestra(grid);
    EXPECT_EQ(grid->GetId(), 6015);
    EXPECT_EQ(grid->GetColLabelValue(0), "Fichero");
    EXPECT_EQ(grid->GetColLabelValue(1), "Color");
    EXPECT_EQ(grid->GetCellValue(0, 0), "terreno");
    EXPECT_EQ(grid->GetCellValue(1, 0), "proyecto.v2");
    EXPECT_EQ(grid->GetCellValue(0, 1), "#FF0000");
    // The name cannot be typed over; the colour can be chosen.
    EXPECT_TRUE(grid->IsReadOnly(0, 0));
    EXPECT_FALSE(grid->IsReadOnly(0, 1));
    // CanEnableCellControl answers for the cell under the cursor, so the cursor is moved before
    // each question.
    grid->SetGridCursor(1, 0);
    EXPECT_FALSE(grid->CanEnableCellControl());
    grid->SetGridCursor(1, 1);
    EXPECT_TRUE(grid->CanEnableCellControl());
    EXPECT_EQ(ficheros.getFichero(1)->getRuta(), "C:\\obras\\proyecto.v2.tra");
    // A double click opens the colour's editor, never the name's.
    const auto dobleClick = [&](int fila, int columna) {
        wxGridEvent e(grid->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, grid, fila, columna);
        grid->GetEventHandler()->ProcessEvent(e);
        pruebas::procesaEventos(50);
    };
    dobleClick(0, 0);
    EXPECT_FALSE(grid->IsCellEditControlShown());
    dobleClick(0, 1);
    EXPECT_TRUE(grid->IsCellEditControlShown());
    // Closing with the colour untouched must leave the first file red.
    grid->DisableCellEditControl();
    EXPECT_EQ(ficheros.getFichero(0)->getColor(), ColorRGBA(255, 0, 0));
    // Written without the editor, the text still reaches the file itself: 00, 00, FF is read back
    // as 0, 0, 255.
    grid->SetCellValue(2, 1, "#0000FF");
    EXPECT_EQ(ficheros.getFichero(2)->getColor(), ColorRGBA(0, 0, 255));
    // From here on the grid is just made ready for the screenshot: both columns visible, nothing
    // selected.
    grid->SetColSize(0, 180);
    grid->SetColSize(1, 60);
    grid->ClearSelection();
    grid->SetGridCursor(0, 0);
    grid->ForceRefresh();
    pruebas::procesaEventos(200);
    pruebas::capturaSiSePide(v.marco, "grid_ficheros");
}

}  // namespace
