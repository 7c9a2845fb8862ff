/*
 * Turns clicks and range events into whole-row selection and reports changes to the parent. Click
 * and range handlers meet in seleccionaFilas, which selects the rows and notes their order for the
 * next Shift-click; the one-shot timer then merges a burst into a single report.
 * TablaCeldasEscritas lays written cells over the model's text and keeps them on their rows as
 * rows come and go. TablaTexto builds on the same grid for plain text rows.
 */
#include "appkit/grid_base.h"

#include "appbase/formato.h"
#include "appkit/eventos.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {
constexpr int MS_ASENTAR_SELECCION = 10;

std::vector<std::string> piezasTabuladas(const char* texto) {
    std::vector<std::string> piezas;
    if (texto != nullptr)
        separaTextoCopia(texto, "\t", piezas);
    return piezas;
}
}  // namespace

// --- EditorCeldaNumero ---------------------------------------------------------------

void EditorCeldaNumero::Create(wxWindow* padre, wxWindowID id, wxEvtHandler* manejador) {
    // The base call creates the text control, so Text() is usable only after it.
    wxGridCellTextEditor::Create(padre, id, manejador);
    Text()->SetWindowStyleFlag(Text()->GetWindowStyleFlag() | wxTE_RIGHT);
}

// --- GridBase ------------------------------------------------------------------------

GridBase::GridBase(wxWindow* padre, int id, const wxPoint& posicion, const wxSize& tamano, long estilo,
                   const wxString& nombre)
    : wxGrid(padre, id, posicion, tamano, estilo, nombre), temporizador_(this, wxID_ANY) {
    // The id is read back from the window because wxID_ANY is replaced by a real one on creation.
    // Handlers bound here run before those in a derived class's static event table, which see an
    // event only if it is skipped.
    const int propio = GetId();
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &GridBase::OnClickCelda, this, propio);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &GridBase::OnClickEtiqueta, this, propio);
    Bind(wxEVT_GRID_RANGE_SELECTED, &GridBase::OnSeleccionRango, this, propio);
    Bind(wxEVT_GRID_CELL_CHANGED, &GridBase::OnCeldaCambiada, this, propio);
    Bind(wxEVT_GRID_SELECT_CELL, &GridBase::OnSeleccionCelda, this, propio);
    Bind(wxEVT_TIMER, &GridBase::OnTemporizador, this, wxID_ANY);
}

GridBase::~GridBase() { temporizador_.Stop(); }

void GridBase::setColumnaNumerica(int columna, int decimales) {
    // The grid takes over the attribute, and the attribute its editor and renderer, so nothing is
    // deleted here. The width -1 sets no minimum; with 2 decimals, 3.14159 shows as 3.14.
    auto* atributo = new wxGridCellAttr;
    atributo->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    atributo->SetEditor(new EditorCeldaNumero);
    atributo->SetRenderer(new wxGridCellFloatRenderer(-1, decimales));
    SetColAttr(columna, atributo);
}

void GridBase::enviaCambio(int tipo, int valor, bool inmediato) {
    wxWindow* padre = GetParent();
    if (padre == nullptr)
        return;
    EventoCambio evento(kEVT_CAMBIO, GetId());
    evento.SetEventObject(this);
    evento.tipo = tipo;
    evento.valor = valor;
    if (inmediato)
        procesaEnPadre(this, evento);
    else
        static_cast<wxEvtHandler*>(padre)->AddPendingEvent(evento);  // cloned, handled on a later pass
}

// If rows 5, 2 and 8 were selected in that order and 5 has since been deselected, the anchor is 2.
// Selected rows that were never noted have no order, so the topmost serves.
int GridBase::getFilaAncla() {
    const wxArrayInt filas = GetSelectedRows();
    // Rows that left the selection since they were noted no longer anchor.
    ordenSeleccion_.erase(std::remove_if(ordenSeleccion_.begin(), ordenSeleccion_.end(),
                                         [&](int f) { return filas.Index(f) == wxNOT_FOUND; }),
                          ordenSeleccion_.end());
    if (!ordenSeleccion_.empty())
        return ordenSeleccion_.front();
    if (!filas.empty())
        return *std::min_element(filas.begin(), filas.end());
    return GetGridCursorRow();
}

// Adds to the selection without clearing it, skipping rows outside the grid. With row 7 already
// noted, a Shift-click on 3 selects 3 to 7, and 7 keeps its earlier place because noted rows are
// not added twice.
void GridBase::seleccionaFilas(int desde, int hasta) {
    if (desde > hasta)
        std::swap(desde, hasta);
    // SelectRow fires range events while it runs; the flag makes OnSeleccionRango ignore them. The
    // former value is restored, so a nested call does not lift the guard early.
    const bool anterior = seleccionando_;
    seleccionando_ = true;
    for (int f = std::max(desde, 0); f <= hasta && f < GetNumberRows(); ++f) {
        if (std::find(ordenSeleccion_.begin(), ordenSeleccion_.end(), f) == ordenSeleccion_.end())
            ordenSeleccion_.push_back(f);
        SelectRow(f, true);
    }
    seleccionando_ = anterior;
}

void GridBase::OnClickCelda(wxGridEvent& evento) {
    const int fila = evento.GetRow();
    // These two branches start the timer themselves, since the range events of their own selection
    // are ignored. Without Skip the grid's default click handling does not follow, so the cursor
    // stays put.
    if (evento.ShiftDown()) {
        const int ancla = getFilaAncla();
        seleccionaFilas(ancla < 0 ? fila : ancla, fila);
        temporizador_.StartOnce(MS_ASENTAR_SELECCION);
        return;
    }
    if (evento.ControlDown()) {
        seleccionaFilas(fila, fila);
        temporizador_.StartOnce(MS_ASENTAR_SELECCION);
        return;
    }
    ClearSelection();
    ordenSeleccion_.clear();
    evento.Skip();
}

void GridBase::OnClickEtiqueta(wxGridEvent&) {
    // Swallowed: a label click never selects a row or a column.
}

void GridBase::OnSeleccionRango(wxGridRangeSelectEvent& evento) {
    // Selecting rows ourselves fires this again (GTK and the generic grid
    // both do): the outer call restarts the timer once.
    if (seleccionando_)
        return;
    if (evento.Selecting()) {
        // A block of cells becomes whole rows: dragging over part of rows 2 to 4 selects all three
        // entirely.
        seleccionaFilas(evento.GetTopRow(), evento.GetBottomRow());
    } else {
        // Rows that leave the selection lose their place in the order, so a
        // row selected again later counts as selected later.
        const int arriba = evento.GetTopRow(), abajo = evento.GetBottomRow();
        ordenSeleccion_.erase(std::remove_if(ordenSeleccion_.begin(), ordenSeleccion_.end(),
                                             [&](int f) { return f >= arriba && f <= abajo; }),
                              ordenSeleccion_.end());
    }
    // Starting a running timer restarts it, so the wait counts from the last change.
    temporizador_.StartOnce(MS_ASENTAR_SELECCION);
}

void GridBase::OnCeldaCambiada(wxGridEvent& evento) {
    enviaCambio(1, evento.GetRow(), false);
    evento.Skip();
}

void GridBase::OnSeleccionCelda(wxGridEvent& evento) {
    // The event comes before the cursor moves, so the row is taken from it. The parent runs first
    // and may change the table, hence the row check afterwards.
    enviaCambio(0, evento.GetRow(), true);
    // Wherever the cursor goes (a click, the keys, or the table's owner
    // placing it after a commit), its row is scrolled into view.
    if (evento.GetRow() >= 0 && evento.GetRow() < GetNumberRows())
        MakeCellVisible(evento.GetRow(), std::max(evento.GetCol(), 0));
    evento.Skip();
}

// With a 32 pixel title row and 25 pixel rows, 3 rows give 32 + 75 + 4 = 111.
int GridBase::altoParaFilas(int filas) const { return GetColLabelSize() + filas * GetDefaultRowSize() + 4; }

void GridBase::OnTemporizador(wxTimerEvent&) {
    // The timer fires once, so a report held back here is dropped, not retried after the batch.
    if (!avisoEnLote_ && GetBatchCount() > 0)
        return;
    enviaCambio(3, 0, true);
}

int comparaFilasDescendente(const int* a, const int* b) {
    if (*a > *b)
        return -1;
    if (*a < *b)
        return 1;
    return 0;
}

void GridBase::enviaCambioFilaCursor() {
    if (GetBatchCount() != 0)
        return;
    enviaCambio(1, GetGridCursorRow(), true);
}

// --- TablaCeldasEscritas -----------------------------------------------------

wxString TablaCeldasEscritas::GetValue(int fila, int col) {
    // A written empty text still counts as written, so a cell the user blanked stays blank instead
    // of showing the model.
    const auto it = escritos_.find({fila, col});
    return it != escritos_.end() ? it->second : delModelo(fila, col);
}

bool TablaCeldasEscritas::AppendRows(size_t n) {
    filas_ += static_cast<int>(n);
    // The count is updated before the view is told, since the view may query the table at once.
    avisa(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(n), 0);
    return true;
}

bool TablaCeldasEscritas::InsertRows(size_t pos, size_t n) {
    const int p = static_cast<int>(pos), k = static_cast<int>(n);
    // Inserting 2 rows at 3 moves a text written in row 3 to row 5; row 2 stays.
    desplaza(p, k);
    filas_ += k;
    avisa(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, p, k);
    return true;
}

bool TablaCeldasEscritas::DeleteRows(size_t pos, size_t n) {
    const int p = static_cast<int>(pos);
    // The count is cut to the rows that exist: 5 from row 8 of 10 removes 2. A start at or past
    // the end gives false and changes nothing.
    const int k = std::min(static_cast<int>(n), filas_ - p);
    if (p < 0 || k <= 0)
        return false;
    // The deleted rows' texts must go before the shift, or the rows moving up would share their
    // keys. Deleting 2 rows at 4 turns row 6 into row 4.
    for (auto it = escritos_.begin(); it != escritos_.end();)
        it = (it->first.first >= p && it->first.first < p + k) ? escritos_.erase(it) : std::next(it);
    quitaFilas(p, k);
    desplaza(p + k, -k);
    filas_ -= k;
    avisa(wxGRIDTABLE_NOTIFY_ROWS_DELETED, p, k);
    return true;
}

void TablaCeldasEscritas::muestraDelModelo(int fila) {
    for (int c = 0; c < columnas_; ++c)
        escritos_.erase({fila, c});
}

void TablaCeldasEscritas::desplaza(int desde, int k) {
    // Keys cannot change inside a map, and a fresh one also keeps moved rows from overwriting rows
    // not yet moved.
    std::map<std::pair<int, int>, wxString> nuevos;
    for (auto& [clave, texto] : escritos_)
        nuevos[{clave.first >= desde ? clave.first + k : clave.first, clave.second}] = std::move(texto);
    escritos_.swap(nuevos);
    desplazaFilas(desde, k);
}

void TablaCeldasEscritas::avisa(int tipo, int a, int b) {
    if (wxGrid* vista = GetView()) {
        wxGridTableMessage m(this, tipo, a, b);
        vista->ProcessTableMessage(m);
    }
}

// --- TablaTexto ---------------------------------------------------------------

wxBEGIN_EVENT_TABLE(TablaTexto, GridBase)
    EVT_GRID_CELL_LEFT_CLICK(TablaTexto::OnClickTabla)
wxEND_EVENT_TABLE()

TablaTexto::TablaTexto(wxWindow* padre, int id, const char* titulos)
    : GridBase(padre, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
    SetRowLabelSize(0);
    EnableEditing(false);
    DisableDragRowSize();
    DisableDragColMove();
    // The grid needs its table before setTitulos can delete and append columns.
    CreateGrid(1, 1, wxGridSelectCells);
    if (titulos != nullptr)
        setTitulos(titulos);
    SetInitialSize(wxSize(GetBestSize().GetWidth(), 128));
}

void TablaTexto::setTitulos(const char* titulos) {
    wxGridUpdateLocker lote(this);
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows());
    if (GetNumberCols() > 0)
        DeleteCols(0, GetNumberCols());
    // A null text yields no pieces, which leaves the table without columns.
    const std::vector<std::string> piezas = piezasTabuladas(titulos);
    if (piezas.empty())
        return;
    AppendCols(static_cast<int>(piezas.size()));
    for (size_t i = 0; i < piezas.size(); ++i)
        SetColLabelValue(static_cast<int>(i), wxString::FromUTF8(piezas[i]));
}

void TablaTexto::insertaDatos(const char* datos) {
    wxGridUpdateLocker lote(this);
    const std::vector<std::string> piezas = piezasTabuladas(datos);
    if (static_cast<int>(piezas.size()) != GetNumberCols())
        wxLogMessage("El numero de columnas y de valores no coincide en TablaTexto::insertaDatos");
    AppendRows(1);
    const int fila = GetNumberRows() - 1;
    // With 3 columns, 2 values leave the last cell empty, and 5 values lose the last two.
    const int n = std::min(static_cast<int>(piezas.size()), GetNumberCols());
    for (int c = 0; c < n; ++c)
        SetCellValue(fila, c, wxString::FromUTF8(piezas[static_cast<size_t>(c)]));
}

void TablaTexto::OnClickTabla(wxGridEvent& evento) {
    // Only plain clicks get here: the grid's own handler keeps Shift and Ctrl.
    ClearSelection();
    // The range event this fires notes the row as the next Shift anchor and starts the selection
    // report.
    SelectRow(evento.GetRow(), false);
}
