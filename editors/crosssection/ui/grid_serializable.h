#pragma once
// One grid for any table of the editor: the columns, their names, kinds and
// editors come from the table's own description (Serializable). Every column
// is read-only unless the grid is built editable (flags bit 0); the owner may
// also mark single columns read-only (the files grid's name column).
//
// Kinds: 0 text and 4 choice get a text editor; 1 real a number editor with
// 3 decimals, right-aligned, in which a decimal comma reads as a point; 2
// boolean a check box; 3 colour a plain rectangle of the colour and a colour
// picker.
//
// The grid tells its parent through GridBase's EventoCambio: kind 2 (rows
// reloaded or deleted) whenever a table is attached and after a deletion.

#include "appkit/grid_base.h"

#include <set>

#include <wx/grid.h>

#include "cad/color.h"

class Serializable;
class FicherosTransversales;
class wxColourPickerCtrl;

// The grid-table view of a Serializable (not owned).
class TablaSerializable : public wxGridTableBase {
public:
    explicit TablaSerializable(Serializable* tabla) : tabla_(tabla) {}

    int GetNumberRows() override;
    int GetNumberCols() override;
    bool IsEmptyCell(int fila, int columna) override;
    wxString GetValue(int fila, int columna) override;
    // A real column takes a decimal comma as the point.
    void SetValue(int fila, int columna, const wxString& valor) override;
    wxString GetColLabelValue(int columna) override;

private:
    Serializable* tabla_;
};

// One attribute per column, made once from the table's description; every
// cell of a column answers its column's attribute.
class ProveedorAtributosCelda : public wxGridCellAttrProvider {
public:
    ProveedorAtributosCelda(Serializable* tabla, bool editable, const std::set<int>& soloLectura = {});
    ~ProveedorAtributosCelda() override;
    ProveedorAtributosCelda(const ProveedorAtributosCelda&) = delete;
    ProveedorAtributosCelda& operator=(const ProveedorAtributosCelda&) = delete;

    wxGridCellAttr* GetAttr(int fila, int columna, wxGridCellAttr::wxAttrKind tipo) const override;

private:
    std::vector<wxGridCellAttr*> atributos_;
};

// A colour cell: a plain rectangle of the cell's "#RRGGBB" colour, no text
// (white when the text is no colour).
class CeldaColorRender : public wxGridCellRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& atributo, wxDC& dc, const wxRect& rectangulo, int fila, int columna,
              bool seleccionada) override;
    wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& atributo, wxDC& dc, int fila, int columna) override;
    wxGridCellRenderer* Clone() const override { return new CeldaColorRender; }
};

// A colour cell's editor: a colour picker. Closing it with the colour it
// started with changes nothing and reports no change.
class CeldaColorEditor : public wxGridCellEditor {
public:
    void Create(wxWindow* padre, wxWindowID id, wxEvtHandler* manejador) override;
    void BeginEdit(int fila, int columna, wxGrid* grid) override;
    bool EndEdit(int fila, int columna, const wxGrid* grid, const wxString& anterior, wxString* nuevo) override;
    void ApplyEdit(int fila, int columna, wxGrid* grid) override;
    void Reset() override;
    wxString GetValue() const override;
    wxGridCellEditor* Clone() const override { return new CeldaColorEditor; }

    wxColourPickerCtrl* getSelector() const;

private:
    ColorRGBA inicial_;
    wxString valor_;
};

// The editor of real columns: 3 decimals; a decimal comma is read as the
// point, never cut off. A text that is not one number ("6a49") is refused
// with its message and the cell keeps its value.
class EditorCeldaReal : public EditorCeldaNumero {
public:
    EditorCeldaReal(int, int decimales) : decimales_(decimales) {}
    // The cell's number is shown with the column's decimals.
    void BeginEdit(int fila, int columna, wxGrid* grid) override;
    bool EndEdit(int fila, int columna, const wxGrid* grid, const wxString& anterior, wxString* nuevo) override;
    void ApplyEdit(int fila, int columna, wxGrid* grid) override;
    wxGridCellEditor* Clone() const override { return new EditorCeldaReal(decimales_, decimales_); }
    int getDecimales() const { return decimales_; }

private:
    int decimales_;
    wxString valor_;  // the text shown, then the one taken: a second end of the same edit changes nothing
};

class GridSerializable : public GridBase {
public:
    enum Opciones { EDITABLE = 0x01, LINEAS = 0x10 };

    GridSerializable(wxWindow* padre, int id, Serializable* tabla, int opciones);

    // Attaches a table (null keeps the one shown) and always tells the
    // parent (kind 2, at once).
    void setSerializable(Serializable* tabla, bool refresca = true);
    Serializable* getSerializable() const { return tabla_; }
    // A column that is never edited, whatever the flags; kept for later tables.
    void setColumnaSoloLectura(int columna);
    // Re-reads the row count when the table's differs from the grid's.
    void actualizaFilas();
    // Writes the grid's text of every cell of the target's size into it.
    void copiaEn(Serializable& destino);

private:
    void OnBorrar(wxCommandEvent& evento);
    void OnBuscar(wxCommandEvent& evento);
    void OnDobleClick(wxGridEvent& evento);
    void OnCambioCelda(wxGridEvent& evento);

    Serializable* tabla_ = nullptr;
    int opciones_;
    std::set<int> soloLectura_;
};

// The files grid of the editor (id 6015): the open files with their colours,
// editable and with grid lines; the name column is read-only, since the
// path behind it is where Save writes.
GridSerializable* creaGridFicheros(wxWindow* padre, FicherosTransversales* ficheros);
