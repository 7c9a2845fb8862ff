/*
 * Carries the commands of one axis from toolbar and menus to the Eje object, and keeps the table,
 * the toolbar and the modified flag in step with it. Commands that rework the axis change it in
 * place, load it into the grid again and tell the parent through enviaCambio. EjePanel::setEje
 * clears the modified flag, so code that calls it after an edit has to set the flag afterwards.
 * Opening and saving have two entries: an event without a path is handed to the toolbar, and one
 * with a path in its client data does the reading or writing.
 */
#include "editors/axis/ui/eje_panel.h"

#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/grid_base.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "editors/axis/nucleo/operaciones_eje.h"
#include "editors/axis/ui/eje_grid.h"
#include "models/eje_serializable.h"
#include "platform/lectura.h"
#include "platform/texto.h"
#include "roadlib/eje.h"

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <algorithm>

#include "editors/axis/ui/iconos/comprueba_tangencias.xpm"

// The menu range runs from 6001 to 6007 with both ends included, so a new command needs an id
// between ID_NADA and ID_NADA2 as well as a case in OnComando.
wxBEGIN_EVENT_TABLE(EjePanel, wxPanel)
    EVT_TOOL(wxID_OPEN, EjePanel::OnAbrir)
    EVT_TOOL(wxID_SAVEAS, EjePanel::OnGuardarComo)
    EVT_TOOL(wxID_NEW, EjePanel::OnInsertar)
    EVT_TOOL(wxID_DELETE, EjePanel::OnBorrar)
    EVT_MENU_RANGE(EjePanel::ID_NADA, EjePanel::ID_NADA2, EjePanel::OnComando)
    EVT_EVENTO_BUSCAR(wxID_ANY, EjePanel::OnBuscar)
    EVT_EVENTO_CAMBIO(EjePanel::ID_GRID, EjePanel::OnCambio)
wxEND_EVENT_TABLE()

EjePanel::EjePanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    barra = new BarraBotones(this, ID_BARRA, wxDefaultPosition, wxDefaultSize,
                             wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER, "panel");
    barra->setMascaraDeshabilitadas(BarraBotones::BIT_EDITAR);
    barra->SetToolShortHelp(wxID_NEW, textoTraducido("Insertar"));
    barra->filtro = textoTraducido("Eje en planta (*.eje)|*.eje");
    const wxBitmap dibujo(comprueba_tangencias_xpm);
    // The lookup may give null; the tool then gets wxNullBitmap as its disabled picture.
    wxBitmap* gris = getCacheBitmaps().getBitmapTransparente(comprueba_tangencias_xpm);
    barra->AddTool(ID_TANGENCIAS, wxEmptyString, wxBitmap(dibujo.ConvertToImage()), gris ? *gris : wxNullBitmap,
                   wxITEM_NORMAL, textoTraducido("Comprueba tangencias"));
    barra->Realize();
    sizer->Add(barra, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    grid = new EjeGrid(this, ID_GRID);
    sizer->Add(grid, 1, wxEXPAND);
    SetSizer(sizer);
    titulo = "Eje en planta";
}

void EjePanel::setEje(Eje* e) {
    eje = e;
    grid->setEje(e);
    // The cast gives null for an axis that is not an EjeSerializable. The toolbar receives the
    // address of the flag, so it and the panel share one variable.
    barra->setSerializable(dynamic_cast<ejes::EjeSerializable*>(e), &modificado);
    // Cleared last, because loading the grid sends a change notice and OnCambio may set the flag
    // on it.
    modificado = false;
}

// The event carries the panel's own id, while OnCambio listens to ID_GRID; the commands that call
// this therefore set modificado themselves.
void EjePanel::enviaCambio(int tipo, bool marca) {
    EventoCambio evento(kEVT_CAMBIO, GetId());
    evento.SetEventObject(this);
    evento.tipo = tipo;
    evento.marca = marca;
    procesaEnPadre(this, evento);
}

bool EjePanel::abreFichero(const wxString& ruta, wxString* error) {
    if (!eje)
        return false;
    // Read into a scratch axis first: a file that cannot be read must not
    // empty the document.
    Eje leido = *eje;
    const std::string camino = ruta.utf8_string();
    lectura::Diagnostico diagnostico;
    if (leido.lee(camino.c_str(), &diagnostico) <= 0) {
        if (error)
            *error = wxString::FromUTF8(diagnostico.mensaje(camino));
        return false;
    }
    // The contents are copied into the existing object, so the pointers that the grid and the
    // toolbar hold to the axis stay valid.
    fichero = ruta;
    *eje = leido;
    eje->getAcotacion().dibujada = 0;
    grid->BeginBatch();
    grid->setEje(eje);
    grid->EndBatch();
    enviaCambio(2, true);
    // Cleared after the reload and the notice, so that a change event handled during them cannot
    // leave a freshly read document marked as modified.
    modificado = false;
    barra->setTituloFichero(titulo, ruta);
    return true;
}

bool EjePanel::guardaFichero(const wxString& ruta) {
    if (!eje)
        return false;
    const std::string camino = ruta.utf8_string();
    if (!eje->escribe(camino.c_str()))
        return false;
    // A failed write returns before this point and keeps the earlier path as well as the flag.
    fichero = ruta;
    modificado = false;
    return true;
}

// Client data, when present, must point to a wxString with the path, since the cast is unchecked;
// the string is only read here.
void EjePanel::OnAbrir(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        wxString error;
        if (!abreFichero(*ruta, &error))
            muestraMensaje(error, textoTraducido("Abrir"), wxOK | wxICON_ERROR, this);
        return;
    }
    // The toolbar has to consume this event: command events climb to the parent window by default,
    // which would bring it back here, still without a path.
    wxCommandEvent pide(wxEVT_TOOL, wxID_OPEN);
    barra->GetEventHandler()->ProcessEvent(pide);
}

void EjePanel::OnGuardarComo(wxCommandEvent& evento) {
    if (auto* ruta = static_cast<wxString*>(evento.GetClientData())) {
        if (!guardaFichero(*ruta))
            muestraMensaje(wxString::Format(textoTraducido("No se ha podido guardar el fichero:\n%s"), *ruta),
                           textoTraducido("Guardar"), wxOK | wxICON_ERROR, this);
        return;
    }
    wxCommandEvent pide(wxEVT_TOOL, wxID_SAVEAS);
    barra->GetEventHandler()->ProcessEvent(pide);
}

void EjePanel::OnInsertar(wxCommandEvent&) {
    grid->insertaFila(grid->GetGridCursorRow());
    modificado = true;
}

// A nonzero extra long asks for the whole axis to be emptied; zero removes rows.
void EjePanel::OnBorrar(wxCommandEvent& evento) {
    if (evento.GetExtraLong() != 0)
        nuevoEje();
    else
        borraFilasSeleccionadas();
}

// Works on the fully selected rows, or on the cursor's row when there are none.
void EjePanel::borraFilasSeleccionadas() {
    if (!eje)
        return;
    wxArrayInt filas = grid->GetSelectedRows();
    if (filas.empty()) {
        grid->borraFila(grid->GetGridCursorRow());
    } else {
        std::vector<int> orden(filas.begin(), filas.end());
        // Reverse iterators sort from the highest row down, so a removal does not shift the rows
        // still to go: 2, 5, 3 becomes 5, 3, 2. Going upwards, removing 2 first would turn row 3
        // into row 2.
        std::sort(orden.rbegin(), orden.rend());
        // A row listed twice would otherwise also take the neighbour that moved into its place.
        orden.erase(std::unique(orden.begin(), orden.end()), orden.end());
        for (int f : orden)
            grid->borraFila(f);
    }
    grid->ClearSelection();
    grid->setEje(eje);
    modificado = true;
}

void EjePanel::nuevoEje() {
    if (!eje)
        return;
    fichero.clear();
    eje->setNumElementos(0);
    setEje(eje);
    enviaCambio();
    modificado = true;
}

void EjePanel::invierteEje() {
    if (!eje)
        return;
    eje->invierte();
    setEje(eje);
    enviaCambio();
    modificado = true;
}

void EjePanel::desplazaPK() {
    if (!eje)
        return;
    // The dialog starts from the present initial station, and its value replaces that station
    // instead of being added to it: with 100 shown, entering 250 passes 250 to setPKInicial.
    double valor = eje->getPKInicial();
    InputDialog d(nullptr, wxID_ANY, &valor, textoTraducido("Desplazar P.K."), wxEmptyString,
                  textoTraducido("P.K. Inicial"));
    if (muestraModal(d) != wxID_OK)
        return;
    eje->setPKInicial(valor);
    setEje(eje);
    enviaCambio();
    modificado = true;
}

void EjePanel::paralela() {
    if (!eje)
        return;
    double valor = 0.0;
    InputDialog d(this, wxID_ANY, &valor, textoTraducido("Paralela a eje"), wxEmptyString,
                  textoTraducido("Desplazamiento"));
    if (muestraModal(d) != wxID_OK)
        return;
    aplicaParalela(valor);
}

// Kept apart from the dialog so that a caller with a known offset can apply it directly.
void EjePanel::aplicaParalela(double desplazamiento) {
    if (!eje)
        return;
    eje->calculaParalela(desplazamiento);
    setEje(eje);
    enviaCambio();
    modificado = true;
}

void EjePanel::optimiza() {
    if (!eje)
        return;
    grid->BeginBatch();
    const int unidos = unificaRectas(*eje);
    // Loads the grid directly, not through EjePanel::setEje, so the modified flag survives when no
    // straights were joined.
    grid->setEje(eje);
    grid->EndBatch();
    muestraMensaje(wxString::Format(textoTraducido("Se han unido %d tramos rectos"), unidos),
                   textoTraducido("Optimizar eje"), wxOK | wxICON_INFORMATION, nullptr);
    if (unidos > 0) {
        modificado = true;
        enviaCambio();
    }
}

void EjePanel::compruebaTangencias() {
    if (!eje)
        return;
    Vector<errTan_t> errores;
    eje->compruebaTangencias(errores);
    if (errores.getNumElementos() == 0) {
        muestraMensaje(textoTraducido("No hay errores de Tangencias"), textoTraducido("Errores en Tangencias"),
                       wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    PanelDialog d(nullptr, wxID_ANY, textoTraducido("Errores en Tangencias"), wxOK | wxCANCEL, wxRESIZE_BORDER);
    // The four tab-separated headings must match the four tab-separated values of the rows built
    // below, in number and order.
    const std::string titulos = textoTraducido("P.K.\tAz Real\tAz Eje\tDiferencia").utf8_string();
    // Created as a child of the dialog, which destroys it along with itself.
    auto* tabla = new TablaTexto(&d, wxID_ANY, titulos.c_str());
    for (int i = 0; i < errores.getNumElementos(); ++i) {
        const errTan_t& e = errores.getElemento(i);
        const std::string fila = plataforma::formatea("%0.3lf\t%0.6lf\t%0.6lf\t%0.6lf", e.PK, e.azimutReal, e.azimutEje,
                                                      e.diferencia);
        tabla->insertaDatos(fila.c_str());
    }
    d.insertaPanel(tabla, 1, wxEXPAND | wxALL, 5);
    d.SetSize(-1, 480);
    d.Centre(wxBOTH);
    muestraModal(d);
}

void EjePanel::OnComando(wxCommandEvent& evento) {
    switch (evento.GetId()) {
    case ID_INVERTIR: invierteEje(); break;
    case ID_DESPLAZAR_PK: desplazaPK(); break;
    case ID_PARALELA: paralela(); break;
    case ID_OPTIMIZAR: optimiza(); break;
    case ID_TANGENCIAS: compruebaTangencias(); break;
    default: break;
    }
}

void EjePanel::menuContextual(int fila) {
    wxMenu menu;
    if (fila != -1) {
        // Moves the grid cursor to the node's vertex first, because OnInsertar takes its row from
        // the cursor.
        grid->seleccionaFila(fila);
        menu.Append(wxID_NEW, textoTraducido("Insertar"));
        menu.AppendSeparator();
        menu.Append(wxID_DELETE, wxString::FromUTF8("Borrar..."));
    } else {
        menu.Append(wxID_OPEN, textoTraducido("Abrir..."));
        menu.Append(wxID_SAVEAS, textoTraducido("Guardar como..."));
        menu.AppendSeparator();
        menu.Append(wxID_FIND, textoTraducido("Buscar..."));
        menu.AppendSeparator();
        menu.Append(ID_INVERTIR, textoTraducido("&Invertir eje"));
        menu.Append(ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."));
        menu.Append(ID_PARALELA, wxString::FromUTF8("&Paralela a eje..."));
        menu.AppendSeparator();
        menu.Append(ID_TANGENCIAS, wxString::FromUTF8("Comprobar tangencias"));
    }
    // The find command belongs to the toolbar; the others come back here.
    menu.Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        if (e.GetId() == wxID_FIND) {
            wxCommandEvent buscar(wxEVT_TOOL, wxID_FIND);
            barra->GetEventHandler()->ProcessEvent(buscar);
        } else if (e.GetId() == wxID_DELETE) {
            wxCommandEvent borrar(wxEVT_TOOL, wxID_DELETE);
            barra->GetEventHandler()->ProcessEvent(borrar);
        } else {
            // The panel's own ids start at ID_NADA and go out as menu events, such as 6002 for
            // inverting; the lower stock ids go out as tool events, matching the event table.
            wxCommandEvent orden(e.GetId() >= ID_NADA ? wxEVT_MENU : wxEVT_TOOL, e.GetId());
            GetEventHandler()->ProcessEvent(orden);
        }
    });
    // PopupMenu returns once the menu has closed, so the local menu and the handler bound to it
    // live long enough.
    PopupMenu(&menu);
}

void EjePanel::OnBuscar(EventoBuscar& evento) {
    const int fila = evento.fila;
    if (fila < 0 || fila >= grid->GetNumberRows())
        return;
    grid->ClearSelection();
    grid->SelectRow(fila);
    grid->MakeCellVisible(fila, 0);
    // The cursor column is -1 while no cell is current; column 0 is used then.
    grid->SetGridCursor(fila, std::max(grid->GetGridCursorCol(), 0));
}

// Type 0 passes through without marking the document. The id is replaced by the panel's, so a
// listener sees the same source as for enviaCambio, and Skip lets the event go on.
void EjePanel::OnCambio(EventoCambio& evento) {
    if (evento.tipo != 0)
        modificado = true;
    evento.SetId(GetId());
    evento.Skip();
}
