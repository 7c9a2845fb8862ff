#include "editors/gradeline/ui/rasante_grid.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "platform/texto.h"

#include <wx/dcclient.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

const wxColour RasanteGrid::COLOR_VALIDO(255, 255, 255);
const wxColour RasanteGrid::COLOR_REFUSADO(200, 0, 0);

namespace {

constexpr int NUM_COLUMNAS = 6;
constexpr const char* kTitulos[NUM_COLUMNAS] = {"P.K.", "Cota", "Kv", "Tangente", "Flecha", "Pendiente"};
// The grid shows Flecha with six decimals (the table interface gives three).
constexpr int kDecimales[NUM_COLUMNAS] = {3, 3, 3, 3, 6, 8};

wxString utf8(const std::string& texto) { return wxString::FromUTF8(texto.c_str()); }

}  // namespace

// The grade-line table's cells: the texts of the grade line's vertices,
// except the cells written since their row was last shown from the grade
// line, and the states (refused, read-only) the controller painted.
class TablaRasante : public TablaCeldasEscritas {
public:
    explicit TablaRasante(EntradaRasante* entrada) : TablaCeldasEscritas(NUM_COLUMNAS), entrada_(entrada) {}

    wxString GetColLabelValue(int col) override {
        return col >= 0 && col < NUM_COLUMNAS ? textoTraducido(kTitulos[col]) : wxString();
    }
    wxGridCellAttr* GetAttr(int fila, int col, wxGridCellAttr::wxAttrKind tipo) override {
        wxGridCellAttr* base = wxGridTableBase::GetAttr(fila, col, tipo);
        const bool roja = rojas_.count({fila, col}) > 0;
        const bool fija = fijas_.count({fila, col}) > 0;
        if (!roja && !fija)
            return base;
        wxGridCellAttr* attr = base ? base->Clone() : new wxGridCellAttr;
        if (base)
            base->DecRef();
        if (roja)
            attr->SetBackgroundColour(RasanteGrid::COLOR_REFUSADO);
        if (fija)
            attr->SetReadOnly(true);
        return attr;
    }

    // The text the grade line gives a cell: the column's decimals; the grade
    // is empty on the last row.
    wxString delModelo(int fila, int col) const override {
        const Rasante* r = entrada_->getRasante();
        if (!r || fila < 0 || fila >= r->getNumElementos() || col < 0 || col >= NUM_COLUMNAS)
            return wxString();
        if (col == 5 && fila == filas_ - 1)
            return wxString();
        const vrasante_t& v = (*r)[fila];
        const double valores[NUM_COLUMNAS] = {v.pk, v.cota, v.kv, v.tangente, v.flecha, v.pendiente};
        return utf8(plataforma::formatea("%0.*lf", kDecimales[col], valores[col]));
    }

    // Writes the controller's text (held only when the grade line would show
    // another) and the cell's state.
    void escribe(int fila, int col, const wxString& texto) {
        if (texto == delModelo(fila, col))
            escritos_.erase({fila, col});
        else
            escritos_[{fila, col}] = texto;
    }
    void marca(std::set<std::pair<int, int>>& conjunto, int fila, int col, bool puesta) {
        if (puesta)
            conjunto.insert({fila, col});
        else
            conjunto.erase({fila, col});
    }
    void pintaRefusada(int fila, int col, bool roja) { marca(rojas_, fila, col, roja); }
    void fijaSoloLectura(int fila, int col, bool fija) { marca(fijas_, fila, col, fija); }
    bool esRoja(int fila, int col) const { return rojas_.count({fila, col}) > 0; }
    size_t guardadas() const { return escritos_.size() + rojas_.size() + fijas_.size(); }

    void olvidaTodo() {
        escritos_.clear();
        rojas_.clear();
        fijas_.clear();
    }

private:
    static void quita(std::set<std::pair<int, int>>& celdas, int p, int k) {
        for (auto it = celdas.begin(); it != celdas.end();)
            it = (it->first >= p && it->first < p + k) ? celdas.erase(it) : std::next(it);
    }

    void quitaFilas(int p, int k) override {
        quita(rojas_, p, k);
        quita(fijas_, p, k);
    }
    void desplazaFilas(int desde, int k) override {
        for (auto* conjunto : {&rojas_, &fijas_}) {
            std::set<std::pair<int, int>> nuevo;
            for (const auto& c : *conjunto)
                nuevo.insert({c.first >= desde ? c.first + k : c.first, c.second});
            conjunto->swap(nuevo);
        }
    }

    EntradaRasante* entrada_;
    std::set<std::pair<int, int>> rojas_;  // curve cells painted as refused
    std::set<std::pair<int, int>> fijas_;  // station or elevation cells made read-only
};

wxBEGIN_EVENT_TABLE(RasanteGrid, GridBase)
    EVT_GRID_CELL_CHANGED(RasanteGrid::OnCambioCelda)
    EVT_GRID_SELECT_CELL(RasanteGrid::OnSeleccionCelda)
    EVT_KEY_DOWN(RasanteGrid::OnTecla)
wxEND_EVENT_TABLE()

RasanteGrid::RasanteGrid(wxWindow* parent, int id)
    : GridBase(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "panel") {
    SetRowLabelSize(0);
    tabla_ = new TablaRasante(this);
    SetTable(tabla_, true, wxGridSelectCells);
    for (int c = 0; c < NUM_COLUMNAS; ++c) {
        auto* atributo = new wxGridCellAttr;
        atributo->SetAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        atributo->SetRenderer(new wxGridCellFloatRenderer(-1, kDecimales[c]));
        if (c >= 2 && c <= 4)
            atributo->SetBackgroundColour(COLOR_VALIDO);
        if (c < 5)
            atributo->SetEditor(new EditorCeldaNumero);
        else
            atributo->SetReadOnly(true);
        SetColAttr(c, atributo);
    }
    // Only selections that settle outside the grid's own batches are told.
    setAvisoEnLote(false);
    DisableDragRowSize();
    DisableDragColMove();
    // Wide enough for long stations and large Kv: a right-aligned number cut
    // on the left would read as another number.
    const char* const muestras[NUM_COLUMNAS] = {"0000000.000", "00000.000",  "0000000.000",
                                                "00000.000",   "000.000000", "-0.00000000"};
    wxClientDC dc(this);
    dc.SetFont(GetDefaultCellFont());
    for (int c = 0; c < NUM_COLUMNAS; ++c)
        SetColSize(c, std::max(dc.GetTextExtent(muestras[c]).x + 16, GetColSize(c)));
}

RasanteGrid::~RasanteGrid() {
    if (GetNumberRows() > 0)
        DeleteRows(0, GetNumberRows(), false);
}

bool RasanteGrid::esCeldaRefusada(int fila, int columna) const { return tabla_->esRoja(fila, columna); }
size_t RasanteGrid::celdasGuardadas() const { return tabla_->guardadas(); }

void RasanteGrid::cargaRasante(Rasante* r) {
    BeginBatch();
    tabla_->olvidaTodo();
    setRasante(r);
    const int n = r ? r->getNumElementos() : 0;
    const int filas = GetNumberRows();
    if (filas < n)
        AppendRows(n - filas);
    else if (filas > n)
        DeleteRows(n, filas - n);
    // Every row shows its vertex as it is (binding the grade line refreshed
    // the grades) and the last one is current, as loading each row in turn
    // would leave it; the curve checks paint only the cells they refuse.
    if (n > 0)
        cargaVertice(n - 1);
    if (r && n == 0) {
        muestraPK(true, textoPK());
        muestraCota(true, textoCota());
        muestraKv(true, textoKv());
    }
    const std::vector<unsigned char> kv = estadosKv(0, n - 1);
    for (size_t i = 0; i < kv.size(); ++i)
        if (kv[i] != 0)
            tabla_->pintaRefusada(static_cast<int>(i), 2, true);
    for (int i = 0; i < n; ++i)
        if (estadoSolape(i) != 0)
            tabla_->pintaRefusada(i, 3, true);
    filaVista_ = n > 0 ? n - 1 : 0;
    EndBatch();
    notificaCambio();
    filaNueva = false;
    cargaVertice(0);
    filaVista_ = 0;
    if (GetNumberRows() > 0)
        SetGridCursor(0, 0);
    ForceRefresh();
}

int RasanteGrid::filaVista() const { return filaVista_; }

void RasanteGrid::pideCursor(int fila, int columna) {
    filaVista_ = fila;
    if (GetBatchCount() == 0 && fila >= 0 && fila < GetNumberRows())
        SetGridCursor(fila, std::max(columna, 0));
}

void RasanteGrid::muestraCelda(int columna, bool estado, const std::string& texto) {
    const int fila = filaVista();
    if (fila < 0 || fila >= GetNumberRows())
        return;
    tabla_->escribe(fila, columna, utf8(texto));
    if (columna <= 1)
        tabla_->fijaSoloLectura(fila, columna, !estado);
    else if (columna <= 4)
        tabla_->pintaRefusada(fila, columna, !estado);
    pideCursor(fila, columna);
    if (GetBatchCount() == 0)
        RefreshBlock(fila, columna, fila, columna);
}

void RasanteGrid::muestraPK(bool e, const std::string& t) { muestraCelda(0, e, t); }
void RasanteGrid::muestraCota(bool e, const std::string& t) { muestraCelda(1, e, t); }
void RasanteGrid::muestraKv(bool v, const std::string& t) { muestraCelda(2, v, t); }
void RasanteGrid::muestraTangente(bool v, const std::string& t) { muestraCelda(3, v, t); }
void RasanteGrid::muestraFlecha(bool v, const std::string& t) { muestraCelda(4, v, t); }

void RasanteGrid::muestraPendiente(bool, const std::string& t) {
    const int fila = filaVista();
    if (fila < 0 || fila >= GetNumberRows())
        return;
    tabla_->escribe(fila, 5, utf8(t));
    if (GetBatchCount() == 0)
        RefreshBlock(fila, 5, fila, 5);
}

void RasanteGrid::insertaFila(int fila) {
    InsertRows(fila, 1);
    pideCursor(fila, 0);
    notificaCambio();
}

void RasanteGrid::seleccionaFila(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        pideCursor(fila, GetGridCursorCol());
}

void RasanteGrid::anadeFila() {
    filaNueva = false;
    AppendRows(1);
    pideCursor(GetNumberRows() - 1, 0);
    notificaCambio();
    filaNueva = true;
}

void RasanteGrid::rellenaFila(int fila) {
    if (fila < 0 || fila >= GetNumberRows())
        return;
    // The row shows its vertex's grade as it is now (as textoPendiente keeps it).
    actualizaPendiente(fila);
    tabla_->muestraDelModelo(fila);
    if (GetBatchCount() == 0)
        RefreshBlock(fila, 0, fila, NUM_COLUMNAS - 1);
}

void RasanteGrid::borraFila(int fila) {
    if (fila >= 0 && fila < GetNumberRows())
        DeleteRows(fila, 1);
    if (filaVista_ >= GetNumberRows())
        filaVista_ = std::max(GetNumberRows() - 1, 0);
    notificaCambio();
}

void RasanteGrid::muestraMensaje(const std::string& texto) {
    ::muestraMensaje(textoTraducido(texto.c_str()), textoTraducido("Entrada de Rasante"), wxOK | wxICON_INFORMATION,
                     nullptr);
}

void RasanteGrid::notificaCambio() { enviaCambioFilaCursor(); }

void RasanteGrid::cambioDatos(wxGridEvent& evento) {
    static int profundidad = 0;
    if (profundidad > 0)
        return;
    ++profundidad;
    struct Salida {
        int& p;
        ~Salida() { --p; }
    } salida{profundidad};
    const int columna = evento.GetCol();
    const std::string texto = GetCellValue(GetGridCursorRow(), columna).utf8_string();
    switch (columna) {
    case 0: cambiaPK(texto); break;
    case 1: cambiaCota(texto); break;
    case 2: cambiaKv(texto); break;
    case 3: cambiaTangente(texto); break;
    case 4: cambiaFlecha(texto); break;
    default: throw "Numero de culumna inv\u00e1lido en RasanteGrid::cambioDatos";
    }
    evento.Skip();
}

void RasanteGrid::OnCambioCelda(wxGridEvent& evento) {
    cambioRecibido_ = true;
    cambioDatos(evento);
    evento.Skip();
}

void RasanteGrid::OnSeleccionCelda(wxGridEvent& evento) {
    evento.Skip();
    if (estaRevisando())
        return;
    const int fila = evento.GetRow();
    filaVista_ = fila;
    if (fila == getIndice())
        return;
    if (filaNueva && fila < GetNumberRows() - 1) {
        // Leaving the pending new row upwards drops it.
        filaNueva = false;
        borraVertice(getIndice());
    }
    cargaVertice(fila);
    filaVista_ = fila;
}

void RasanteGrid::OnTecla(wxKeyEvent& evento) {
    const int tecla = evento.GetKeyCode();
    const bool intro = tecla == WXK_RETURN || tecla == WXK_NUMPAD_ENTER;
    const int fila = GetGridCursorRow(), col = GetGridCursorCol();
    if (intro) {
        if (IsCellEditControlEnabled()) {
            // The typed value goes to the controller, which places the cursor
            // on the cell to fill next; the grid's own Return would then move
            // it one row down. A number typed equal to the one shown makes the
            // editor report no change: it is committed all the same.
            cambioRecibido_ = false;
            DisableCellEditControl();
            if (!cambioRecibido_ && col >= 0 && col < 5) {
                wxGridEvent cambio(GetId(), wxEVT_GRID_CELL_CHANGED, this, fila, col);
                cambioDatos(cambio);
            }
        } else if (col >= 0 && col < 5) {
            wxGridEvent cambio(GetId(), wxEVT_GRID_CELL_CHANGED, this, fila, col);
            cambioDatos(cambio);
        }
        return;  // on "Pendiente" Return does nothing
    }
    if (tecla == WXK_DOWN && !IsCellEditControlEnabled() && fila == GetNumberRows() - 1 && !filaNueva &&
        getIndice() != 0 && getRasante()) {
        tabla_->escribe(fila, 5, "0.00000000");
        confirmaVertice();
        return;
    }
    if (tecla == WXK_INSERT && !filaNueva)
        insertaVertice(fila);
    evento.Skip();
}
