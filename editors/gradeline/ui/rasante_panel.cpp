/*
 * Joins a button bar and the grade-line table over one grade line that the panel points to, and
 * carries out the file commands and the edits of the whole line. Edits that bypass the table
 * follow one path: change the grade line, reload the table, tell the parent, then set the modified
 * flag. The flag comes last because reloading sends change notices that pass through OnCambio,
 * which may set it too. Opening and saving clear it at the same late point.
 */
#include "editors/gradeline/ui/rasante_panel.h"

#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "models/rasante_serializable.h"
#include "platform/lectura.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>
#include <vector>

wxBEGIN_EVENT_TABLE(RasantePanel, wxPanel)
    EVT_MENU(wxID_OPEN, RasantePanel::OnAbrir)
    EVT_MENU(wxID_SAVEAS, RasantePanel::OnGuardarComo)
    EVT_MENU(wxID_NEW, RasantePanel::OnInsertar)
    EVT_MENU(wxID_DELETE, RasantePanel::OnBorrar)
    EVT_MENU(RasantePanel::ID_DESPLAZAR_PK, RasantePanel::OnDesplazarPK)
    EVT_MENU(RasantePanel::ID_DESPLAZAR_COTA, RasantePanel::OnDesplazarCota)
    EVT_EVENTO_BUSCAR(wxID_ANY, RasantePanel::OnBuscar)
    EVT_EVENTO_CAMBIO(RasantePanel::ID_GRID, RasantePanel::OnCambio)
wxEND_EVENT_TABLE()

RasantePanel::RasantePanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    barra = new BarraBotones(this, ID_BARRA, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER, "panel");
    barra->setMascaraDeshabilitadas(BarraBotones::BIT_EDITAR);
    barra->SetToolShortHelp(wxID_NEW, textoTraducido("Insertar"));
    barra->filtro = textoTraducido("Eje en alzado (*.ras)|*.ras");
    sizer->Add(barra, 0, wxEXPAND | wxTOP | wxBOTTOM, 5);
    grid = new RasanteGrid(this, ID_GRID);
    sizer->Add(grid, 1, wxEXPAND);
    SetSizer(sizer);
    titulo = textoTraducido("Eje en alzado");
}

// Keeps the pointer, not a copy: the grade line must stay alive until another one, or null, is
// loaded here. The bar receives the address of the modified flag, so it follows later changes.
void RasantePanel::cargaRasante(ejes::RasanteSerializable* r) {
    rasante = r;
    grid->cargaRasante(r);
    barra->setSerializable(r, &modificado);
    modificado = false;
}

// Rebuilds all rows, checks the curves again and puts the cursor back on the first cell. Needed
// after the grade line is changed behind the table's back.
void RasantePanel::recarga() { grid->cargaRasante(rasante); }

// Does not touch the modified flag; callers set or clear it themselves after the notice.
void RasantePanel::enviaCambio(int tipo, bool marca) {
    EventoCambio evento(kEVT_CAMBIO, GetId());
    evento.SetEventObject(this);
    evento.tipo = tipo;
    evento.marca = marca;
    procesaEnPadre(this, evento);
}

void RasantePanel::avisa(const wxString& texto, const char* tituloCaja) {
    ::muestraMensaje(texto, textoTraducido(tituloCaja), wxOK | wxICON_ERROR, this);
}

// When the caller passes an error text, the reason for a failed read goes there and no error box
// is shown. Without a grade line the result is false and that text is left alone.
bool RasantePanel::abreFichero(const wxString& ruta, wxString* error) {
    if (!rasante)
        return false;
    // Read into a scratch grade line first: a file that cannot be read must
    // not empty the document nor give it its name.
    ejes::RasanteSerializable leida;
    const std::string camino = ruta.utf8_string();
    lectura::Diagnostico diagnostico;
    // A result of zero or less is a failure; the document, its file name and the modified flag
    // then stay as they were.
    if (leida.lee(camino.c_str(), &diagnostico) <= 0) {
        const wxString motivo = wxString::FromUTF8(diagnostico.mensaje(camino));
        if (error)
            *error = motivo;
        else
            avisa(motivo, "Abrir");
        return false;
    }
    // The name is set before the load and the notice, so code that runs on them already finds the
    // new one. The contents are then assigned into the same object, which keeps the pointers held
    // by the table and the bar valid.
    fichero = ruta;
    *rasante = leida;
    // The outer batch also covers the work the table does after closing its own batch, so its
    // cells are not repainted one by one.
    grid->BeginBatch();
    grid->cargaRasante(rasante);
    grid->EndBatch();
    enviaCambio(2, true);
    modificado = false;
    barra->setTituloFichero(titulo, ruta);
    // Opened all the same: what was wrong is said, and the rows stay in the
    // file's order for the user to mend.
    const std::string aviso = diagnostico.avisoAlAbrir(camino, false);
    if (!aviso.empty())
        ::muestraMensaje(wxString::FromUTF8(aviso), textoTraducido("Abrir"), wxOK | wxICON_WARNING, this);
    return true;
}

// The file name and the modified flag change only after a successful write; on failure the
// document stays as changed as before.
bool RasantePanel::guardaFichero(const wxString& ruta, wxString* error) {
    if (!rasante)
        return false;
    const std::string camino = ruta.utf8_string();
    std::string motivo;
    bool bien;
    // A row still pending at the end of the table is not written. With five vertices, the last one
    // pending, the file gets four while the table goes on showing five, because the vertex is
    // removed from a copy. A single vertex is saved even if pending.
    if (grid->hayFilaNueva() && rasante->getNumElementos() > 1) {
        Rasante sinNueva(*rasante);
        sinNueva.borra(sinNueva.getNumElementos() - 1);
        bien = sinNueva.guarda(camino, &motivo);
    } else {
        bien = rasante->guarda(camino, &motivo);
    }
    if (!bien) {
        const wxString texto = wxString::Format(textoTraducido("No se ha podido guardar el fichero:\n%s"), ruta) +
                               (motivo.empty() ? wxString() : "\n" + wxString::FromUTF8(motivo));
        if (error)
            *error = texto;
        else
            avisa(texto, "Guardar");
        return false;
    }
    fichero = ruta;
    // The notice goes through OnCambio, so the flag is cleared after it.
    grid->notificaCambio();
    modificado = false;
    barra->setTituloFichero(titulo, ruta);
    return true;
}

void RasantePanel::insertaVertice(int fila) {
    grid->insertaVertice(fila);
    modificado = true;
}

void RasantePanel::borraVertice(int fila) {
    grid->borraVertice(fila);
    recarga();
    modificado = true;
}

// With no rows given, the cursor's row is deleted.
void RasantePanel::borraFilas(const wxArrayInt& filas) {
    if (!rasante)
        return;
    if (filas.empty()) {
        borraVertice(grid->GetGridCursorRow());
        return;
    }
    std::vector<int> orden(filas.begin(), filas.end());
    // Deletes from the bottom up so that the remaining indices stay valid: for rows 2 and 5,
    // removing 2 first would turn the old row 5 into row 4.
    std::sort(orden.rbegin(), orden.rend());
    // A repeated index would delete the vertex that moved up into the freed place.
    orden.erase(std::unique(orden.begin(), orden.end()), orden.end());
    for (int f : orden)
        grid->borraVertice(f);
    recarga();
    modificado = true;
}

// Also drops the file name, so the document becomes untitled as well as empty.
void RasantePanel::borraTodo() {
    if (!rasante)
        return;
    fichero.clear();
    rasante->borraTodo();
    recarga();
    barra->setTituloFichero(titulo, fichero);
    enviaCambio(0);
    modificado = true;
}

void RasantePanel::desplazaPKDialogo(wxWindow* padre) {
    if (!rasante)
        return;
    // The dialog starts from the current first station and asks for the new one, not for an
    // increment as desplazaCotaDialogo does.
    double valor = rasante->getPKInicial();
    InputDialog d(padre, wxID_ANY, &valor, textoTraducido("Desplazar P.K."), wxEmptyString,
                  textoTraducido("P.K. Inicial"));
    if (muestraModal(d) == wxID_OK)
        desplazaPK(valor);
}

void RasantePanel::desplazaPK(double pkInicial) {
    if (!rasante || rasante->getNumElementos() == 0)
        return;
    // Taken before the loop, which moves the first vertex too. With stations from 100 to 350 and a
    // new start of 1000, delta is 900 and the line runs from 1000 to 1250, its lengths unchanged.
    const double delta = pkInicial - rasante->getPKInicial();
    for (int i = 0; i < rasante->getNumElementos(); ++i)
        (*rasante)[i].pk += delta;
    recarga();
    enviaCambio(0);
    modificado = true;
}

void RasantePanel::desplazaCotaDialogo() {
    if (!rasante)
        return;
    double valor = 0.0;
    InputDialog d(this, wxID_ANY, &valor, textoTraducido("Desplazar cota"), wxEmptyString,
                  textoTraducido("Incremento Cota"));
    if (muestraModal(d) == wxID_OK)
        desplazaCota(valor);
}

void RasantePanel::desplazaCota(double incremento) {
    if (!rasante)
        return;
    rasante->desplazaCotas(incremento);
    recarga();
    enviaCambio(0);
    modificado = true;
}

// Mirrors the stations within the same range and reverses the vertex order, so ascending stations
// stay ascending. Between 100 and 350, a vertex at 150 moves to 350 + 100 - 150 = 300.
void RasantePanel::invierte() {
    if (!rasante)
        return;
    const int n = rasante->getNumElementos();
    if (n == 0)
        return;
    const double a = rasante->getPKInicial(), b = rasante->getPKFinal();
    // Copied and then emptied, so that anything the grade line holds besides its vertices is kept.
    Rasante invertida(*rasante);
    invertida.setNumElementos(0);
    for (int i = 0; i < n; ++i) {
        vrasante_t v = static_cast<const Rasante&>(*rasante)[n - 1 - i];
        v.pk = b + a - v.pk;
        invertida.anade(v);
    }
    *rasante = invertida;
    // The copied vertices still carry the grades of the old direction; binding the line to the
    // table again refreshes them.
    recarga();
    enviaCambio(0);
    modificado = true;
}

// A value of -1 gives the menu of the whole table; any other is a row, made current first because
// Insert acts on the cursor's row. The caller owns the menu returned.
wxMenu* RasantePanel::creaMenu(int valor) {
    auto* menu = new wxMenu;
    if (valor == -1) {
        menu->Append(wxID_OPEN, textoTraducido("Abrir..."));
        menu->Append(wxID_SAVEAS, textoTraducido("Guardar como..."));
        menu->AppendSeparator();
        menu->Append(ID_DESPLAZAR_PK, textoTraducido("Desplazar P.K. ..."));
        menu->Append(ID_DESPLAZAR_COTA, textoTraducido("Desplazar cota..."));
        menu->AppendSeparator();
        menu->Append(wxID_FIND, textoTraducido("Buscar..."));
    } else {
        grid->seleccionaFila(valor);
        menu->Append(wxID_NEW, textoTraducido("Insertar"));
        menu->AppendSeparator();
        menu->Append(wxID_DELETE, textoTraducido("Borrar..."));
    }
    return menu;
}

void RasantePanel::muestraMenu(int valor, const wxPoint& pantalla) {
    // PopupMenu returns once the menu is closed and does not take ownership, so the menu is freed
    // here.
    std::unique_ptr<wxMenu> menu(creaMenu(valor));
    PopupMenu(menu.get(), ScreenToClient(pantalla));
}

// Handles two forms of the command. With a path as client data it opens that file; without one, as
// from the context menu, it passes the command to the bar as if its own button had been pressed.
void RasantePanel::OnAbrir(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        abreFichero(*ruta);
        return;
    }
    wxCommandEvent pide(wxEVT_TOOL, wxID_OPEN);
    pide.SetEventObject(barra);
    barra->GetEventHandler()->ProcessEvent(pide);
}

// Works as OnAbrir does: a path saves at once, no path sends the command to the bar.
void RasantePanel::OnGuardarComo(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        guardaFichero(*ruta);
        return;
    }
    wxCommandEvent pide(wxEVT_TOOL, wxID_SAVEAS);
    pide.SetEventObject(barra);
    barra->GetEventHandler()->ProcessEvent(pide);
}

void RasantePanel::OnInsertar(wxCommandEvent&) {
    // While a new row is pending at the end, the command does nothing.
    if (!grid->hayFilaNueva())
        insertaVertice(grid->GetGridCursorRow());
}

void RasantePanel::OnBorrar(wxCommandEvent& evento) {
    // A nonzero extra value asks for everything to be deleted, whatever is selected.
    if (evento.GetExtraLong() != 0) {
        borraTodo();
        return;
    }
    borraFilas(grid->GetSelectedRows());
    grid->ClearSelection();
}

void RasantePanel::OnDesplazarPK(wxCommandEvent&) {
    // The command reaches the panel from its context menu: the dialog
    // belongs to the panel (the frame's menu calls desplazaPKDialogo itself).
    desplazaPKDialogo(this);
}

void RasantePanel::OnDesplazarCota(wxCommandEvent&) { desplazaCotaDialogo(); }

void RasantePanel::OnBuscar(EventoBuscar& evento) {
    const int fila = evento.fila;
    if (fila < 0 || fila >= grid->GetNumberRows())
        return;
    grid->ClearSelection();
    grid->SelectRow(fila);
    grid->MakeCellVisible(fila, std::max(grid->GetGridCursorCol(), 0));
    // Moving the cursor makes the table load that vertex for editing. The column is -1 when there
    // is no cursor yet, hence the lower limit of 0.
    grid->SetGridCursor(fila, std::max(grid->GetGridCursorCol(), 0));
}

void RasantePanel::OnCambio(EventoCambio& evento) {
    // Kinds 0 and 3 pass through without marking the document as modified.
    if (evento.tipo != 0 && evento.tipo != 3)
        modificado = true;
    // The notice travels on under the panel's id, so the parent can bind to the panel without
    // knowing the table inside it.
    evento.SetId(GetId());
    evento.Skip();
}
