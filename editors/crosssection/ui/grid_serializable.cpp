/*
 * Shows a Serializable in a grid and writes edits back to it. setSerializable wraps the table in a
 * TablaSerializable, which answers for size, text and labels, and hangs on it a
 * ProveedorAtributosCelda, which picks editor and renderer by column kind. An edit runs BeginEdit,
 * then EndEdit, and ApplyEdit only if EndEdit reports a change; ApplyEdit writes through the view.
 * The grid keeps its own row count, so after rows change in the Serializable actualizaFilas has to
 * bring it up to date.
 */
#include "editors/crosssection/ui/grid_serializable.h"

#include "appbase/serializable.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "models/ficheros_transversales.h"
#include "platform/texto.h"

#include <wx/clrpicker.h>
#include <wx/dc.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

int tipoColumna(Serializable* tabla, int columna) {
    std::string nombre, opciones;
    // Starts as text, so a column whose description leaves the kind unset is treated as text.
    int tipo = Serializable::TEXTO;
    tabla->describeColumna(columna, nombre, tipo, opciones);
    return tipo;
}

ColorRGBA colorDeTexto(const wxString& texto) {
    // White is set beforehand, so it is what remains when the text is no colour.
    ColorRGBA color(0xFFFFFFFFu);
    color.setHtml(texto.utf8_string());
    return color;
}

wxColour colourDe(ColorRGBA c) { return wxColour(c.getR(), c.getG(), c.getB(), c.getA()); }

ColorRGBA colorDe(const wxColour& c) { return ColorRGBA(c.Red(), c.Green(), c.Blue(), c.Alpha()); }

}  // namespace

// ---------------------------------------------------------------------------
// TablaSerializable

int TablaSerializable::GetNumberRows() { return tabla_ ? tabla_->getNumFilas() : 0; }

int TablaSerializable::GetNumberCols() { return tabla_ ? tabla_->getNumColumnas() : 0; }

// Judged by the text alone: without a table GetValue answers a message, so no cell counts as
// empty.
bool TablaSerializable::IsEmptyCell(int fila, int columna) { return GetValue(fila, columna).empty(); }

wxString TablaSerializable::GetValue(int fila, int columna) {
    if (!tabla_)
        return wxString::Format("no existe la celda (%d, %d)", fila, columna);
    return wxString::FromUTF8(tabla_->getValor(fila, columna));
}

void TablaSerializable::SetValue(int fila, int columna, const wxString& valor) {
    if (!tabla_)
        return;
    std::string texto = valor.utf8_string();
    // Only real columns are converted, "12,5" to "12.5"; in a text column the comma is part of the
    // content.
    if (tipoColumna(tabla_, columna) == Serializable::REAL)
        texto = plataforma::comaDecimalAPunto(texto);
    tabla_->setValor(fila, columna, texto);
}

wxString TablaSerializable::GetColLabelValue(int columna) {
    if (!tabla_)
        return wxString();
    std::string nombre, opciones;
    int tipo = 0;
    tabla_->describeColumna(columna, nombre, tipo, opciones);
    return wxString::FromUTF8(nombre);
}

// ---------------------------------------------------------------------------
// ProveedorAtributosCelda

ProveedorAtributosCelda::ProveedorAtributosCelda(Serializable* tabla, bool editable, const std::set<int>& soloLectura) {
    // Without a table there are no attributes, and GetAttr then answers null for every column.
    const int columnas = tabla ? tabla->getNumColumnas() : 0;
    for (int c = 0; c < columnas; ++c) {
        auto* a = new wxGridCellAttr;
        switch (tipoColumna(tabla, c)) {
        case Serializable::REAL:
            a->SetEditor(new EditorCeldaReal(1, 3));
            a->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
            break;
        case Serializable::BOOLEANO:
            a->SetEditor(new wxGridCellBoolEditor);
            a->SetRenderer(new wxGridCellBoolRenderer);
            a->SetAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
            break;
        case Serializable::COLOR:
            a->SetEditor(new CeldaColorEditor);
            a->SetRenderer(new CeldaColorRender);
            break;
        default: a->SetEditor(new wxGridCellTextEditor); break;
        }
        // A column marked read-only stays so even in an editable grid.
        a->SetReadOnly(!editable || soloLectura.count(c) > 0);
        // The vector keeps the reference each attribute is born with.
        atributos_.push_back(a);
    }
}

ProveedorAtributosCelda::~ProveedorAtributosCelda() {
    // Attributes are counted, not deleted: the grid may still hold a reference of its own.
    for (wxGridCellAttr* a : atributos_)
        a->DecRef();
}

wxGridCellAttr* ProveedorAtributosCelda::GetAttr(int, int columna, wxGridCellAttr::wxAttrKind) const {
    if (columna < 0 || columna >= static_cast<int>(atributos_.size()))
        return nullptr;
    wxGridCellAttr* a = atributos_[static_cast<size_t>(columna)];
    // The caller releases what it gets, so it needs its own reference; otherwise its DecRef would
    // use up the one held in atributos_.
    a->IncRef();
    return a;
}

// ---------------------------------------------------------------------------
// Colour cells

void CeldaColorRender::Draw(wxGrid& grid, wxGridCellAttr& atributo, wxDC& dc, const wxRect& rectangulo, int fila,
                            int columna, bool) {
    // The attribute is shared by the whole column, so the colour goes on a copy; set on the
    // original it would carry over to the other rows.
    wxGridCellAttr* copia = atributo.Clone();
    copia->SetBackgroundColour(colourDe(colorDeTexto(grid.GetCellValue(fila, columna))));
    // The background only: the cell is the colour, without its text.
    wxGridCellRenderer::Draw(grid, *copia, dc, rectangulo, fila, columna, false);
    copia->DecRef();
}

wxSize CeldaColorRender::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) { return wxSize(10, 8); }

void CeldaColorEditor::Create(wxWindow* padre, wxWindowID id, wxEvtHandler* manejador) {
    // The picker must exist before the base Create runs, since that attaches the event handler to
    // m_control.
    m_control = new wxColourPickerCtrl(padre, id, *wxWHITE, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
                                       wxDefaultValidator, "colourpicker");
    wxGridCellEditor::Create(padre, id, manejador);
}

wxColourPickerCtrl* CeldaColorEditor::getSelector() const { return static_cast<wxColourPickerCtrl*>(m_control); }

void CeldaColorEditor::BeginEdit(int fila, int columna, wxGrid* grid) {
    // Kept for EndEdit, which compares against it, and for Reset, which puts it back.
    inicial_ = colorDeTexto(grid->GetTable()->GetValue(fila, columna));
    getSelector()->SetColour(colourDe(inicial_));
    getSelector()->SetFocus();
}

bool CeldaColorEditor::EndEdit(int, int, const wxGrid*, const wxString&, wxString* nuevo) {
    const ColorRGBA elegido = colorDe(getSelector()->GetColour());
    if (elegido == inicial_)
        return false;
    // ApplyEdit receives no text, so the choice is left in valor_ for it. The HTML form is
    // "#RRGGBB" and carries no alpha.
    valor_ = getSelector()->GetColour().GetAsString(wxC2S_HTML_SYNTAX);
    if (nuevo)
        *nuevo = valor_;
    return true;
}

void CeldaColorEditor::ApplyEdit(int fila, int columna, wxGrid* grid) {
    grid->GetTable()->SetValue(fila, columna, valor_);
}

void CeldaColorEditor::Reset() { getSelector()->SetColour(colourDe(inicial_)); }

wxString CeldaColorEditor::GetValue() const { return getSelector()->GetColour().GetAsString(wxC2S_HTML_SYNTAX); }

// ---------------------------------------------------------------------------
// Real cells

void EditorCeldaReal::BeginEdit(int fila, int columna, wxGrid* grid) {
    EditorCeldaNumero::BeginEdit(fila, columna, grid);
    double valor = 0.0;
    if (plataforma::leeNumeroTecleado(Text()->GetValue().utf8_string(), valor)) {
        // Shows the number with the column's decimals: 2.5 appears as 2.500. A text that does not
        // read as a number is left as it stands.
        Text()->ChangeValue(wxString::FromUTF8(plataforma::formatea("%.*f", decimales_, valor)));
        Text()->SetInsertionPointEnd();
        Text()->SelectAll();
    }
    // Taken after the rounding, so an untouched edit compares equal and the table keeps its full
    // precision: 1.23456 shows as 1.235, and closing the editor leaves 1.23456 stored.
    valor_ = Text()->GetValue();
}

bool EditorCeldaReal::EndEdit(int, int, const wxGrid* grid, const wxString&, wxString* nuevo) {
    const wxString escrito = Text()->GetValue();
    if (escrito == valor_)
        return false;
    const std::string texto = escrito.utf8_string();
    double valor = 0.0;
    // The shown text goes back to valor_, so another EndEdit finds no difference and does not
    // repeat the message.
    if (!plataforma::leeCeldaTecleada(texto, valor)) {
        // Said once the editor is closed: the cell keeps its value.
        Text()->ChangeValue(valor_);
        auto* tabla = const_cast<wxGrid*>(grid);
        // Queued on the grid itself, so a grid destroyed in the meantime takes the pending message
        // with it.
        tabla->CallAfter([tabla] {
            muestraMensaje(wxString::FromUTF8(plataforma::MSG_NUMERO_TECLEADO), textoTraducido("Sectiva"),
                           wxOK | wxICON_INFORMATION, tabla);
        });
        return false;
    }
    // "2,75" is stored as "2.75", and the field is made to match, so that a repeated EndEdit
    // reports no second change.
    valor_ = wxString::FromUTF8(plataforma::comaDecimalAPunto(texto));
    if (valor_ != escrito)
        Text()->ChangeValue(valor_);
    if (nuevo)
        *nuevo = valor_;
    return true;
}

void EditorCeldaReal::ApplyEdit(int fila, int columna, wxGrid* grid) {
    grid->GetTable()->SetValue(fila, columna, valor_);
}

// ---------------------------------------------------------------------------
// GridSerializable

GridSerializable::GridSerializable(wxWindow* padre, int id, Serializable* tabla, int opciones)
    : GridBase(padre, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel"), opciones_(opciones) {
    SetRowLabelSize(0);
    EnableEditing((opciones & EDITABLE) != 0);
    EnableGridLines((opciones & LINEAS) != 0);
    Bind(wxEVT_MENU, &GridSerializable::OnBorrar, this, wxID_DELETE);
    // OnBuscar casts its event to EventoBuscar, so this type must be sent only with that class.
    Connect(wxID_ANY, kEVT_BUSCAR, wxCommandEventHandler(GridSerializable::OnBuscar));
    Bind(wxEVT_GRID_CELL_LEFT_DCLICK, &GridSerializable::OnDobleClick, this);
    Bind(wxEVT_GRID_CELL_CHANGED, &GridSerializable::OnCambioCelda, this);
    // This tells the parent while the constructor is still running, before the creator holds the
    // pointer to the grid.
    if (tabla)
        setSerializable(tabla, true);
}

void GridSerializable::setSerializable(Serializable* tabla, bool) {
    if (tabla) {
        tabla_ = tabla;
        auto* vista = new TablaSerializable(tabla);
        vista->SetAttrProvider(new ProveedorAtributosCelda(tabla, (opciones_ & EDITABLE) != 0, soloLectura_));
        // The grid owns the view and deletes it when another replaces it; the view owns its
        // attribute provider. The Serializable belongs to neither and must outlive its use here.
        SetTable(vista, true, wxGridSelectCells);
        ForceRefresh();
    }
    enviaCambio(2, 0, true);
}

void GridSerializable::setColumnaSoloLectura(int columna) {
    soloLectura_.insert(columna);
    if (tabla_) {
        // Attributes are fixed when the provider is built, so a new one replaces it. Before a
        // table is attached the column is only noted, and setSerializable applies it.
        if (auto* vista = dynamic_cast<TablaSerializable*>(GetTable()))
            vista->SetAttrProvider(new ProveedorAtributosCelda(tabla_, (opciones_ & EDITABLE) != 0, soloLectura_));
        ForceRefresh();
    }
}

void GridSerializable::actualizaFilas() {
    if (!tabla_)
        return;
    // GetNumberRows is the grid's own count here, not the table's. From 5 rows to 8 it appends 3;
    // from 5 to 3 it deletes 2 from row 3 on. Which rows really went does not matter, because the
    // refresh reads the texts again.
    const int filas = tabla_->getNumFilas();
    if (filas == GetNumberRows())
        return;
    // The grid takes the table's new size from these messages.
    if (filas > GetNumberRows()) {
        wxGridTableMessage m(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_APPENDED, filas - GetNumberRows());
        ProcessTableMessage(m);
    } else {
        wxGridTableMessage m(GetTable(), wxGRIDTABLE_NOTIFY_ROWS_DELETED, filas, GetNumberRows() - filas);
        ProcessTableMessage(m);
    }
    ForceRefresh();
}

void GridSerializable::copiaEn(Serializable& destino) {
    int filas = 0, columnas = 0;
    // The target's size drives the loop and no rows are added, so it must be sized before the
    // call.
    destino.getDimensiones(filas, columnas);
    for (int i = 0; i < filas; ++i)
        for (int j = 0; j < columnas; ++j)
            destino.setValor(i, j, GetCellValue(i, j).utf8_string());
}

void GridSerializable::OnBorrar(wxCommandEvent& evento) {
    if (!tabla_)
        return;
    // An open editor is closed first, so its text is stored in its own row before the deletion
    // shifts the numbering.
    if (IsCellEditControlEnabled())
        DisableCellEditControl();
    // A nonzero extra value asks for the whole table to be emptied, whatever is selected.
    if (evento.GetExtraLong() != 0) {
        tabla_->borraTodo();
    } else {
        std::vector<int> filas;
        for (int f : GetSelectedRows())
            filas.push_back(f);
        // With no full row selected, the cursor's row is deleted; a grid without a cursor answers
        // -1 and nothing is added.
        if (filas.empty() && GetGridCursorRow() >= 0)
            filas.push_back(GetGridCursorRow());
        // Each row as numbered once the earlier ones are gone.
        borraFilasSeleccionadas(*tabla_, filas);
    }
    ClearSelection();
    // The row count is corrected before the parent is told, so its handler finds grid and table in
    // agreement.
    actualizaFilas();
    enviaCambio(2, 0, true);
}

void GridSerializable::OnBuscar(wxCommandEvent& evento) {
    const int fila = static_cast<EventoBuscar&>(evento).fila;
    if (fila < 0 || fila >= GetNumberRows())
        return;
    ClearSelection();
    SelectRow(fila, false);
    SetGridCursor(fila, 0);
    MakeCellVisible(fila, 0);
}

void GridSerializable::OnDobleClick(wxGridEvent& evento) {
    if (IsEditable() && evento.GetRow() >= 0 && evento.GetCol() >= 0) {
        // The cursor moves first because CanEnableCellControl tests the cell under it.
        SetGridCursor(evento.GetRow(), evento.GetCol());
        // A read-only cell (the files' names) opens no editor.
        if (CanEnableCellControl())
            EnableCellEditControl();
    }
    evento.Skip();
}

void GridSerializable::OnCambioCelda(wxGridEvent& evento) {
    // An edit reaches setValor twice, from ApplyEdit and again here with the text read back, so a
    // table must accept the text its own getValor gives.
    if (tabla_)
        GetTable()->SetValue(evento.GetRow(), evento.GetCol(), GetCellValue(evento.GetRow(), evento.GetCol()));
    evento.Skip();
}

GridSerializable* creaGridFicheros(wxWindow* padre, FicherosTransversales* ficheros) {
    // Built without a table so that the name column is marked before the attributes are made;
    // attaching the files then builds them once, with one notice to the parent.
    auto* grid = new GridSerializable(padre, 6015, nullptr, GridSerializable::EDITABLE | GridSerializable::LINEAS);
    grid->setColumnaSoloLectura(FicherosTransversales::FICHERO);
    grid->setSerializable(ficheros);
    return grid;
}
