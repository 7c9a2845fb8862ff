#include "editors/superelevation/ui/peralte_grid.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "models/peralte.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr const char* kTitulos[3] = {"P.K.", "Izquierdo", "Derecho"};
constexpr int kDecimales[3] = {3, 4, 4};

// Changes being handled by any cant grid.
int enCambio = 0;

}  // namespace

// The grid's cells: the table's texts, except those written since their row
// was last shown from the table (the rules' buffer, or a refused typed text).
class TablaPeralteGrid : public TablaCeldasEscritas {
public:
    explicit TablaPeralteGrid(EntradaPeralte* entrada) : TablaCeldasEscritas(3), entrada_(entrada) {}

    wxString GetColLabelValue(int col) override {
        return col >= 0 && col < 3 ? textoTraducido(kTitulos[col]) : wxString();
    }
    // Every row shows the model again.
    void muestraTodoDelModelo() { escritos_.clear(); }

private:
    wxString delModelo(int fila, int col) const override {
        ejes::Peralte* t = entrada_->getTabla();
        if (!t || fila < 0 || fila >= t->getNumEntradas())
            return wxString();
        return wxString::FromUTF8(t->getValor(fila, col));
    }

    EntradaPeralte* entrada_;
};

wxBEGIN_EVENT_TABLE(PeralteGrid, GridBase)
    EVT_GRID_CELL_CHANGED(PeralteGrid::OnCambioCelda)
    EVT_GRID_SELECT_CELL(PeralteGrid::seleccionaCelda)
    EVT_KEY_DOWN(PeralteGrid::teclaPulsada)
wxEND_EVENT_TABLE()

PeralteGrid::PeralteGrid(wxWindow* parent, int id)
    : GridBase(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
    SetRowLabelSize(0);
    tabla_ = new TablaPeralteGrid(this);
    SetTable(tabla_, true, wxGridSelectCells);
    for (int c = 0; c < 3; ++c) {
        auto* atributo = new wxGridCellAttr;
        atributo->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        atributo->SetEditor(new EditorCeldaNumero);
        atributo->SetRenderer(new wxGridCellFloatRenderer(-1, kDecimales[c]));
        SetColAttr(c, atributo);
    }
    DisableDragRowSize();
    DisableDragColMove();
    for (int c = 0; c < 3; ++c)
        SetColSize(c, std::max(GetTextExtent("-000000.0000").x + 16, GetColSize(c)));
}

PeralteGrid::~PeralteGrid() {
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows(), false);
}

void PeralteGrid::setPeralte(ejes::Peralte* tabla) {
    BeginBatch();
    const int n = tabla ? tabla->getNumEntradas() : 0;
    if (n > 0 && tabla == getTabla() && n == GetNumberRows() && !soloLectura_ && !IsSelection() &&
        !IsCellEditControlEnabled()) {
        // The same table in as many rows (an undo, an edit in the drawing):
        // the rows stay, and every cell shows the table again, as the rows
        // made anew would show it.
        setTabla(tabla);
        tabla_->muestraTodoDelModelo();
    } else {
        if (GetNumberRows() > 0)
            DeleteRows(0, GetNumberRows());
        soloLectura_ = false;
        setTabla(tabla);
        if (n > GetNumberRows())
            AppendRows(n - GetNumberRows());
        for (int r = 0; r < n; ++r)
            seleccionaFila(r);
    }
    notificaCambio();
    provisional_ = false;
    seleccionaFila(0);
    if (n > 0)
        SetGridCursor(0, std::max(GetGridCursorCol(), 0));
    EndBatch();
}

void PeralteGrid::muestraCelda(int columna, bool editable, const std::string& texto) {
    const int fila = getFila();
    if (fila < 0 || fila >= GetNumberRows())
        return;
    SetReadOnly(fila, columna, !editable);
    soloLectura_ = soloLectura_ || !editable;
    SetCellValue(fila, columna, wxString::FromUTF8(texto));
    SetGridCursor(fila, columna);
}

void PeralteGrid::muestraPK(bool e, const std::string& t) { muestraCelda(0, e, t); }
void PeralteGrid::muestraIzquierdo(bool e, const std::string& t) { muestraCelda(1, e, t); }
void PeralteGrid::muestraDerecho(bool e, const std::string& t) { muestraCelda(2, e, t); }

void PeralteGrid::insertaFilaGrid(int fila) {
    InsertRows(fila, 1);
    SetGridCursor(fila, 0);
    notificaCambio();
}

void PeralteGrid::situaFila(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        SetGridCursor(fila, std::max(GetGridCursorCol(), 0));
}

void PeralteGrid::anadeFilaGrid() {
    provisional_ = false;
    AppendRows(1);
    SetGridCursor(GetNumberRows() - 1, 0);
    notificaCambio();
    provisional_ = true;
}

void PeralteGrid::actualizaFila(int fila) {
    if (fila < 0 || fila >= GetNumberRows())
        return;
    tabla_->muestraDelModelo(fila);
    if (GetBatchCount() == 0)
        RefreshBlock(fila, 0, fila, 2);
}

void PeralteGrid::borraFilaGrid(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        DeleteRows(fila, 1);
    notificaCambio();
}

void PeralteGrid::muestraError(const std::string& texto) {
    ::muestraMensaje(wxString::FromUTF8(texto), textoTraducido("Entrada de Peraltes"), wxOK | wxICON_INFORMATION,
                     nullptr);
}

void PeralteGrid::notificaCambio() { enviaCambioFilaCursor(); }

void PeralteGrid::cambioDatos(wxGridEvent& evento) {
    if (enCambio > 0) {
        evento.Skip();
        return;
    }
    ++enCambio;
    struct Salida {
        ~Salida() { --enCambio; }
    } salida;
    const int fila = GetGridCursorRow();
    const int columna = evento.GetCol();
    const std::string texto = fila >= 0 && columna >= 0 && columna < 3 ? GetCellValue(fila, columna).utf8_string()
                                                                       : std::string();
    // An accepted value is shown as the rules hold it ("2,5" as 2.500).
    const int actual = getFila();
    switch (columna) {
    case 0:
        if (entraPK(texto) && actual < GetNumberRows())
            SetCellValue(actual, 0, wxString::FromUTF8(textoPK()));
        break;
    case 1:
        if (entraIzquierdo(texto) && actual < GetNumberRows())
            SetCellValue(actual, 1, wxString::FromUTF8(textoIzquierdo()));
        break;
    case 2: entraDerecho(texto); break;
    default: throw MSG_COLUMNA;
    }
    evento.Skip();
}

void PeralteGrid::OnCambioCelda(wxGridEvent& evento) {
    cambioRecibido_ = true;
    cambioDatos(evento);
}

void PeralteGrid::seleccionaCelda(wxGridEvent& evento) {
    const int fila = evento.GetRow();
    if (fila != getFila()) {
        const int ultima = GetNumberRows() - 1;
        if (provisional_ && fila < ultima && getFila() == ultima) {
            provisional_ = false;
            borraFila(ultima);
            DeleteRows(ultima, 1);
        }
        seleccionaFila(fila);
    }
    evento.Skip();
}

void PeralteGrid::teclaPulsada(wxKeyEvent& evento) {
    const int tecla = evento.GetKeyCode();
    const bool intro = tecla == WXK_RETURN || tecla == WXK_NUMPAD_ENTER;
    const int fila = GetGridCursorRow();
    if (tecla == WXK_INSERT) {
        insertaFila(fila);
    } else if (intro) {
        // The rules place the cursor on the cell to fill next; the grid's own
        // Return would move it one row down from there. A value typed equal
        // to the one shown makes the editor report no change: it is taken
        // all the same, as Return on a cell that is not being edited.
        cambioRecibido_ = false;
        if (IsCellEditControlEnabled())
            DisableCellEditControl();
        if (!cambioRecibido_ && fila >= 0) {
            wxGridEvent cambio(GetId(), wxEVT_GRID_CELL_CHANGED, this, fila, GetGridCursorCol());
            cambioDatos(cambio);
        }
        return;
    } else if (tecla == WXK_DOWN && !provisional_ && fila > 0 && fila == GetNumberRows() - 1 && fila == getFila()) {
        anadeFila();
    }
    evento.Skip();
}
