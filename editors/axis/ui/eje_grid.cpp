#include "editors/axis/ui/eje_grid.h"

#include "appkit/ventanas.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "models/eje_serializable.h"

#include <wx/dcclient.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

struct ColumnaGrid {
    const char* titulo;
    int decimales;
};
constexpr ColumnaGrid kColumnas[8] = {{"Tipo", 0},   {"P.K.", 3},      {"Coord. X", 3}, {"Coord. Y", 3},
                                      {"Azimut", 6}, {"Parámetro", 3}, {"Radio", 3},    {"Longitud", 3}};

wxString utf8(const std::string& texto) { return wxString::FromUTF8(texto.c_str()); }

}  // namespace

// The axis table's cells: the texts of the axis's vertices, except the cells
// written since their row was last shown from the axis (the controller's
// working copy, or what the user typed into a refused cell).
class TablaEje : public TablaCeldasEscritas {
public:
    explicit TablaEje(EntradaEje* entrada) : TablaCeldasEscritas(8), entrada_(entrada) {}

    wxString GetColLabelValue(int col) override {
        return col >= 0 && col < 8 ? textoTraducido(kColumnas[col].titulo) : wxString();
    }

private:
    wxString delModelo(int fila, int col) const override {
        const Eje* eje = entrada_->getEje();
        if (!eje)
            return wxString();
        const std::string texto = ejes::textoCeldaEje(*eje, fila, col);
        return col == 0 && !texto.empty() ? textoTraducido(texto.c_str()) : utf8(texto);
    }

    EntradaEje* entrada_;
};

wxBEGIN_EVENT_TABLE(EjeGrid, GridBase)
    EVT_GRID_CELL_CHANGED(EjeGrid::OnCambioCelda)
    EVT_GRID_SELECT_CELL(EjeGrid::OnSeleccionCelda)
    EVT_KEY_DOWN(EjeGrid::OnTecla)
wxEND_EVENT_TABLE()

EjeGrid::EjeGrid(wxWindow* parent, int id)
    : GridBase(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
    SetRowLabelSize(0);
    tabla_ = new TablaEje(this);
    SetTable(tabla_, true, wxGridSelectCells);
    auto* tipo = new wxGridCellAttr;
    tipo->SetReadOnly(true);
    SetColAttr(0, tipo);
    for (int c = 1; c < 8; ++c)
        setColumnaNumerica(c, kColumnas[c].decimales);
    DisableDragRowSize();
    DisableDragColMove();
    // Wide enough for projected coordinates (seven integer digits) and long
    // stations: a right-aligned number cut on the left would read as another
    // number.
    const wxFont fuente = GetDefaultCellFont();
    const char* const muestras[8] = {"Clotoide",   "000000.000", "-0000000.000", "-0000000.000",
                                     "000.000000", "00000.000",  "-000000.000",  "000000.000"};
    for (int c = 0; c < 8; ++c) {
        const int texto = GetTextExtent(muestras[c]).x;
        wxClientDC dc(this);
        dc.SetFont(fuente);
        const int ancho = std::max(dc.GetTextExtent(muestras[c]).x, texto) + 16;
        SetColSize(c, std::max(ancho, GetColSize(c)));
    }
}

EjeGrid::~EjeGrid() {
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows(), false);
}

void EjeGrid::setEje(Eje* e) {
    BeginBatch();
    EntradaEje::setEje(e);
    const int n = e ? e->getNumElementos() : 0;
    const int filas = GetNumberRows();
    // Column 0 is read-only through its column attribute, for every row.
    if (filas < n) {
        AppendRows(n - filas);
    } else if (filas > n && n > 0) {
        // The former last row stays last, with its cell states.
        DeleteRows(n - 1, filas - n);
    } else if (n == 0 && filas > 0) {
        DeleteRows(0, filas);
    }
    for (int r = 0; r < n; ++r)
        cargaFila(r);
    EndBatch();
    notificaCambio();
}

void EjeGrid::muestraCelda(int columna, bool editable, const std::string& texto) {
    const int fila = GetGridCursorRow() >= 0 ? GetGridCursorRow() : getFila();
    if (fila < 0 || fila >= GetNumberRows())
        return;
    SetReadOnly(fila, columna, !editable);
    SetCellValue(fila, columna, utf8(texto));
    SetGridCursor(fila, columna);
}

void EjeGrid::muestraTipo(int, const std::string& texto) {
    const int fila = GetGridCursorRow() >= 0 ? GetGridCursorRow() : getFila();
    if (fila >= 0 && fila < GetNumberRows())
        SetCellValue(fila, 0, textoTraducido(texto.c_str()));
}

void EjeGrid::muestraPK(bool e, const std::string& t) { muestraCelda(1, e, t); }
void EjeGrid::muestraX(bool e, const std::string& t) { muestraCelda(2, e, t); }
void EjeGrid::muestraY(bool e, const std::string& t) { muestraCelda(3, e, t); }
void EjeGrid::muestraAzimut(bool e, const std::string& t) { muestraCelda(4, e, t); }
void EjeGrid::muestraParametro(bool e, const std::string& t) { muestraCelda(5, e, t); }
void EjeGrid::muestraRadio(bool e, const std::string& t) { muestraCelda(6, e, t); }
void EjeGrid::muestraLongitud(bool e, const std::string& t) { muestraCelda(7, e, t); }

void EjeGrid::insertaFilaVista(int fila) {
    InsertRows(fila, 1);
    SetGridCursor(fila, 1);
    notificaCambio();
}

void EjeGrid::seleccionaFila(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        SetGridCursor(fila, std::max(GetGridCursorCol(), 0));
}

void EjeGrid::anadeFilaVista() {
    AppendRows(1);
    const int ultima = GetNumberRows() - 1;
    SetGridCursor(ultima, 1);
    notificaCambio();
}

void EjeGrid::muestraFila(int fila) {
    if (!getEje() || fila < 0 || fila >= GetNumberRows())
        return;
    tabla_->muestraDelModelo(fila);
    if (GetBatchCount() == 0)
        RefreshBlock(fila, 0, fila, 7);
}

void EjeGrid::muestraFilas(int desde, int hasta) {
    desde = std::max(desde, 0);
    hasta = std::min(hasta, GetNumberRows());
    if (!getEje() || desde >= hasta)
        return;
    for (int r = desde; r < hasta; ++r)
        tabla_->muestraDelModelo(r);
    // One refresh of the rows' block: row by row, the rows after an edit in
    // a long axis cost a refresh each.
    if (GetBatchCount() == 0)
        RefreshBlock(desde, 0, hasta - 1, 7);
}

void EjeGrid::borraFilaVista(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        DeleteRows(fila, 1);
    notificaCambio();
}

void EjeGrid::muestraMensaje(const std::string& texto) {
    ::muestraMensaje(textoTraducido(texto.c_str()), textoTraducido("Entrada de Eje"), wxOK | wxICON_INFORMATION,
                     nullptr);
}

void EjeGrid::notificaCambio() { enviaCambioFilaCursor(); }

void EjeGrid::cambioDatos(wxGridEvent& evento) {
    static int profundidad = 0;
    if (profundidad > 0)
        return;
    ++profundidad;
    struct Salida {
        int& p;
        ~Salida() { --p; }
    } salida{profundidad};
    const int fila = GetGridCursorRow();
    const std::string texto = GetCellValue(fila, evento.GetCol()).utf8_string();
    switch (evento.GetCol()) {
    case 1: setPK(texto); break;
    case 2: setX(texto); break;
    case 3: setY(texto); break;
    case 4: setAzimut(texto); break;
    case 5: setParametro(texto); break;
    case 6: setRadio(texto); break;
    case 7: setLongitud(texto); break;
    default: throw "Número de culumna inválido en EjeGrid::cambioDatos";
    }
}

void EjeGrid::OnCambioCelda(wxGridEvent& evento) {
    cambioRecibido_ = true;
    cambioDatos(evento);
    evento.Skip();
}

void EjeGrid::OnSeleccionCelda(wxGridEvent& evento) {
    if (evento.GetRow() != getFila())
        cargaFila(evento.GetRow());
    evento.Skip();
}

void EjeGrid::OnTecla(wxKeyEvent& evento) {
    const int tecla = evento.GetKeyCode();
    const bool intro = tecla == WXK_RETURN || tecla == WXK_NUMPAD_ENTER;
    if (tecla == WXK_INSERT) {
        insertaFila(GetGridCursorRow());
    } else if (intro && IsCellEditControlEnabled()) {
        // The typed value goes to the controller, which places the cursor on
        // the cell to fill next; the grid's own Return would then move it
        // one row down, away from where the controller put it. A number
        // typed equal to the one shown ("0" over "0.000") makes the editor
        // report no change: it is committed all the same, as Return on a
        // cell that is not being edited.
        cambioRecibido_ = false;
        DisableCellEditControl();
        if (!cambioRecibido_) {
            wxGridEvent cambio(GetId(), wxEVT_GRID_CELL_CHANGED, this, GetGridCursorRow(), GetGridCursorCol());
            cambioDatos(cambio);
        }
        return;
    } else if (intro && GetGridCursorCol() > 0) {
        wxGridEvent cambio(GetId(), wxEVT_GRID_CELL_CHANGED, this, GetGridCursorRow(), GetGridCursorCol());
        cambioDatos(cambio);
        return;
    }
    evento.Skip();
}
