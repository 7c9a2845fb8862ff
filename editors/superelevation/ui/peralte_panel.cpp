/*
 * Connects the toolbar, the grid and a table owned elsewhere, and turns menu and tool commands
 * into changes of that table. The edit methods change the table directly or through the grid,
 * reload the grid from it, send a notice and mark the document modified last, because setPeralte
 * clears that mark. Whole-table changes are announced to the parent with enviaCambio, while row
 * changes use the grid's own notice, and OnCambio relays what arrives from the grid. The public
 * file and edit methods return at once while no table is set.
 */
#include "editors/superelevation/ui/peralte_panel.h"

#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "editors/superelevation/ui/peralte_dialog.h"
#include "editors/superelevation/ui/peralte_grid.h"
#include "models/peralte.h"
#include "platform/lectura.h"
#include "platform/texto.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>

// Change notices are taken from ID_GRID alone, so those that enviaCambio sends under the panel's
// own id are not meant for OnCambio.
wxBEGIN_EVENT_TABLE(PeraltePanel, wxPanel)
    EVT_MENU(wxID_OPEN, PeraltePanel::OnAbrir)
    EVT_MENU(wxID_SAVEAS, PeraltePanel::OnGuardarComo)
    EVT_MENU(wxID_NEW, PeraltePanel::OnAnadir)
    EVT_MENU(BarraBotones::ID_EDITAR, PeraltePanel::OnEditar)
    EVT_MENU(wxID_DELETE, PeraltePanel::OnBorrar)
    EVT_MENU(PeraltePanel::ID_INSERTAR, PeraltePanel::OnInsertar)
    EVT_MENU(PeraltePanel::ID_INVERTIR, PeraltePanel::OnInvertir)
    EVT_MENU(PeraltePanel::ID_DESPLAZAR_PK, PeraltePanel::OnDesplazarPK)
    EVT_EVENTO_BUSCAR(wxID_ANY, PeraltePanel::OnBuscar)
    EVT_EVENTO_CAMBIO(PeraltePanel::ID_GRID, PeraltePanel::OnCambio)
wxEND_EVENT_TABLE()

PeraltePanel::PeraltePanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The toolbar and the grid are children of the panel, so wxWidgets destroys them with it and
    // the pointers need no delete.
    barra_ = new BarraBotones(this, ID_BARRA, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER, "panel");
    barra_->filtro = textoTraducido("Fichero de Peraltes (*.per)|*.per");
    barra_->Realize();
    sizer->Add(barra_, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    grid_ = new PeralteGrid(this, ID_GRID);
    sizer->Add(grid_, 1, wxEXPAND);
    SetSizer(sizer);
    titulo_ = wxEmptyString;
}

// Also serves to reload after a whole-table change. The flag ends up false in every case, so a
// caller that has just edited the table must set it to true afterwards. The toolbar receives the
// address of modificado_, not a copy of its value.
void PeraltePanel::setPeralte(ejes::Peralte* tabla) {
    tabla_ = tabla;
    grid_->setPeralte(tabla);
    barra_->setSerializable(tabla, &modificado_);
    modificado_ = false;
}

// The event lives on the stack and is handled before this returns, so the parent has already
// reacted when the caller goes on to set the modified flag.
void PeraltePanel::enviaCambio(int tipo, bool marca) {
    EventoCambio evento(kEVT_CAMBIO, GetId());
    evento.SetEventObject(this);
    evento.tipo = tipo;
    evento.marca = marca;
    procesaEnPadre(this, evento);
}

// The order is read, check, copy, show, announce. Both refusals return before fichero_ or the
// table is touched; a warning about the contents comes last and still returns true.
bool PeraltePanel::abreFichero(const wxString& ruta) {
    if (!tabla_)
        return false;
    // Read into a scratch table: a file that cannot be read changes nothing.
    ejes::Peralte leida;
    const std::string camino = ruta.utf8_string();
    lectura::Diagnostico diagnostico;
    if (!leida.lee(camino, &diagnostico)) {
        muestraMensaje(wxString::FromUTF8(diagnostico.mensaje(camino)), textoTraducido("Abrir"), wxOK | wxICON_ERROR,
                       this);
        return false;
    }
    if (leida.getNumEntradas() == 0) {
        // An empty file is no table: opening it would invent a first row.
        muestraMensaje(wxString::Format(textoTraducido("El fichero %s no tiene ning\u00fan peralte"), ruta),
                       textoTraducido("Abrir"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // The rows are copied into the existing object instead of swapping the pointer, so the grid,
    // the toolbar and the table's owner go on pointing at the same table.
    fichero_ = ruta;
    *tabla_ = leida;
    // The batch holds back repainting until the grid has been given the new rows.
    grid_->BeginBatch();
    grid_->setPeralte(tabla_);
    grid_->EndBatch();
    // The flag is cleared after the notice, so nothing that handles the notice can leave a freshly
    // opened table marked as modified.
    enviaCambio(2, true);
    modificado_ = false;
    barra_->setTituloFichero(titulo_, ruta);
    // Opened all the same: the unreadable line, the rows sorted by station
    // and the rows joined are said.
    const std::string aviso = diagnostico.avisoAlAbrir(camino, true);
    if (!aviso.empty())
        muestraMensaje(wxString::FromUTF8(aviso), textoTraducido("Abrir"), wxOK | wxICON_WARNING, this);
    return true;
}

// Works on a copy, so leaving out the provisional row does not remove it from the table on screen:
// with four rows and the last provisional, three are written and four stay in the grid.
bool PeraltePanel::guardaFichero(const wxString& ruta) {
    if (!tabla_)
        return false;
    // A provisional last row was never typed: it is not written.
    ejes::Peralte escrita = *tabla_;
    // The count must exceed one so that a table whose single row is provisional is not written as
    // an empty file, which abreFichero would refuse.
    if (grid_->esProvisional() && escrita.getNumEntradas() > 1)
        escrita.borraFila(escrita.getNumEntradas() - 1);
    const std::string camino = ruta.utf8_string();
    std::string error;
    if (!escrita.guarda(camino, &error)) {
        wxString texto = wxString::Format(textoTraducido("No se ha podido guardar el fichero:\n%s"), ruta);
        if (!error.empty())
            texto << "\n" << wxString::FromUTF8(error);
        muestraMensaje(texto, textoTraducido("Guardar"), wxOK | wxICON_ERROR, this);
        return false;
    }
    fichero_ = ruta;
    // OnCambio marks the document modified for a notice of nonzero type, so the flag has to be
    // cleared after this call.
    grid_->notificaCambio();
    modificado_ = false;
    barra_->setTituloFichero(titulo_, ruta);
    return true;
}

// With interpolation chosen, just the station is taken from the dialog and the table works out the
// cross-falls; otherwise the typed values go in. Cancelling returns before anything changes.
void PeraltePanel::anadePeralte() {
    if (!tabla_)
        return;
    PeralteDialog d(this, wxID_ANY);
    if (muestraModal(d) != wxID_OK)
        return;
    d.aplicaFila();
    if (d.interpolar)
        tabla_->insertaInterpolado(d.pk());
    else
        tabla_->setPeralte(d.pk(), d.izquierdo(), d.derecho());
    grid_->setPeralte(tabla_);
    grid_->notificaCambio();
    modificado_ = true;
}

// The range check also covers a grid without a cursor, whose row is -1. The dialog opens with the
// row's present values, and a refused station leaves before the reload, the notice and the
// modified mark.
void PeraltePanel::editaPeralte(int fila) {
    if (!tabla_ || fila < 0 || fila >= tabla_->getNumEntradas())
        return;
    PeralteDialog d(this, wxID_ANY);
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    tabla_->getFila(fila, pk, izquierdo, derecho);
    const double valores[3] = {pk, izquierdo, derecho};
    for (size_t i = 0; i < 3; ++i)
        d.textos[i] = wxString::FromUTF8(plataforma::formatea("%0.3lf", valores[i]));
    if (muestraModal(d) != wxID_OK)
        return;
    d.aplicaFila();
    if (!tabla_->modificaFila(fila, d.pk(), d.izquierdo(), d.derecho())) {
        // Two rows at one station would become one in the file.
        muestraMensaje(wxString::Format(textoTraducido("Ya hay otro peralte en el P.K. %s."),
                                        wxString::FromUTF8(plataforma::formatea("%0.3lf", d.pk()))),
                       textoTraducido("Peralte"), wxOK | wxICON_INFORMATION, this);
        return;
    }
    grid_->setPeralte(tabla_);
    grid_->notificaCambio();
    modificado_ = true;
}

// The row is removed through the grid's entry rules and not directly from the table, then the grid
// is reloaded so that its current row and provisional state start afresh.
void PeraltePanel::borraFila(int fila) {
    if (!tabla_)
        return;
    grid_->borraFila(fila);
    grid_->setPeralte(tabla_);
    grid_->notificaCambio();
    modificado_ = true;
}

// Takes the list by value because it is reordered here. The grid is reloaded and the change
// announced once for the whole group.
void PeraltePanel::borraFilas(std::vector<int> filas) {
    if (!tabla_)
        return;
    if (filas.empty()) {
        borraFila(grid_->GetGridCursorRow());
        return;
    }
    // Sorting through reverse iterators gives descending order, which also puts duplicates side by
    // side for unique: {2, 5, 2} becomes {5, 2}. Going from the bottom up keeps the remaining
    // indices valid; removing row 2 first would turn row 5 into row 4.
    std::sort(filas.rbegin(), filas.rend());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    for (int f : filas)
        grid_->borraFila(f);
    grid_->setPeralte(tabla_);
    grid_->notificaCambio();
    modificado_ = true;
}

// The file name is forgotten as well, so the emptied table is no longer tied to the file it came
// from. Showing an empty table makes the grid give it a first row at P.K. 0.0.
void PeraltePanel::borraTodo() {
    if (!tabla_)
        return;
    fichero_.clear();
    tabla_->borraTodo();
    setPeralte(tabla_);
    // Rows reloaded: the tree and the diagram show the new table.
    enviaCambio(2, false);
    modificado_ = true;
}

void PeraltePanel::inviertePeraltes() {
    if (!tabla_)
        return;
    tabla_->invierte();
    // Resets the modified flag, hence the assignment at the end.
    setPeralte(tabla_);
    enviaCambio(2, false);
    modificado_ = true;
}

// The dialog starts from the current first station and writes the accepted number back into valor
// through the pointer. Entering 1000 for a table that begins at 0 makes its first station 1000.
void PeraltePanel::desplazaPK() {
    if (!tabla_)
        return;
    double valor = tabla_->getPKInicial();
    InputDialog d(nullptr, wxID_ANY, &valor, textoTraducido("Desplazar P.K."), wxEmptyString,
                  textoTraducido("P.K. Inicial"));
    if (muestraModal(d) != wxID_OK)
        return;
    tabla_->setPKInicial(valor);
    setPeralte(tabla_);
    enviaCambio(2, false);
    modificado_ = true;
}

// The caller owns the returned menu and must delete it, as muestraMenu does. The entries carry the
// ids of the event table, so choosing one runs the same handler as the toolbar.
wxMenu* PeraltePanel::creaMenu(int fila) {
    auto* menu = new wxMenu;
    if (fila != -1) {
        menu->Append(ID_INSERTAR, textoTraducido("Insertar"));
        menu->Append(BarraBotones::ID_EDITAR, textoTraducido("Editar..."));
        menu->AppendSeparator();
        menu->Append(wxID_DELETE, wxString::FromUTF8("Borrar"));
    } else {
        menu->Append(wxID_OPEN);
        menu->Append(wxID_SAVEAS);
        menu->AppendSeparator();
        menu->Append(ID_INVERTIR, textoTraducido("&Invertir peraltes"));
        menu->Append(ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."));
        menu->AppendSeparator();
        menu->Append(wxID_FIND);
    }
    return menu;
}

// The row is made current first because the edit and insert handlers act on the grid's cursor row.
// PopupMenu returns once the menu is dismissed, so the menu can be deleted straight after it.
void PeraltePanel::muestraMenu(int fila, const wxPoint& posicionPantalla) {
    if (fila != -1)
        grid_->situaFila(fila);
    wxMenu* menu = creaMenu(fila);
    PopupMenu(menu, ScreenToClient(posicionPantalla));
    delete menu;
}

// An event with client data already names the path, which is borrowed and not deleted here.
// Without it the command is handed to the toolbar as a tool click.
void PeraltePanel::OnAbrir(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        abreFichero(*ruta);
        return;
    }
    wxCommandEvent pide(wxEVT_TOOL, wxID_OPEN);
    barra_->GetEventHandler()->ProcessEvent(pide);
}

void PeraltePanel::OnGuardarComo(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        guardaFichero(*ruta);
        return;
    }
    wxCommandEvent pide(wxEVT_TOOL, wxID_SAVEAS);
    barra_->GetEventHandler()->ProcessEvent(pide);
}

void PeraltePanel::OnAnadir(wxCommandEvent&) { anadePeralte(); }

void PeraltePanel::OnEditar(wxCommandEvent&) { editaPeralte(grid_->GetGridCursorRow()); }

// A nonzero extra long asks for the whole table to be emptied. Otherwise the selected rows go, or
// the cursor row when none is selected.
void PeraltePanel::OnBorrar(wxCommandEvent& evento) {
    if (evento.GetExtraLong() != 0) {
        borraTodo();
        return;
    }
    const wxArrayInt seleccion = grid_->GetSelectedRows();
    borraFilas(std::vector<int>(seleccion.begin(), seleccion.end()));
    grid_->ClearSelection();
}

void PeraltePanel::OnInsertar(wxCommandEvent&) { grid_->insertaFila(grid_->GetGridCursorRow()); }
void PeraltePanel::OnInvertir(wxCommandEvent&) { inviertePeraltes(); }
void PeraltePanel::OnDesplazarPK(wxCommandEvent&) { desplazaPK(); }

// A row outside the grid is ignored. The column falls back to 0 when the grid has no cursor, since
// wxGrid then reports -1.
void PeraltePanel::OnBuscar(EventoBuscar& evento) {
    const int fila = evento.fila;
    if (fila < 0 || fila >= grid_->GetNumberRows())
        return;
    grid_->ClearSelection();
    grid_->SelectRow(fila);
    grid_->MakeCellVisible(fila, 0);
    grid_->SetGridCursor(fila, std::max(grid_->GetGridCursorCol(), 0));
}

// Type 0 passes through without marking the document. The id is replaced by the panel's and the
// event skipped, so it travels on and the parent sees the panel, not the grid, as its source.
void PeraltePanel::OnCambio(EventoCambio& evento) {
    if (evento.tipo != 0)
        modificado_ = true;
    evento.SetId(GetId());
    evento.Skip();
}
