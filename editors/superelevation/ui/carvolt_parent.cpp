/*
 * Runs the main window of the cant editor: it builds the menu bar, docks the toolbars that the
 * cant windows share, and opens, finds and closes those windows. The list `ventanas` ties the
 * parts together: registraVentana adds to it, the "cerrar" change event takes away from it, and
 * opening a file or quitting searches it. Opening goes from the file dialog to abreFicheroElegido,
 * which picks a window to hold the file. Quitting passes through OnCerrar, which offers the open
 * tables for saving before the frame may go.
 */
#include "editors/superelevation/ui/carvolt_parent.h"

#include "appbase/filtros.h"
#include "appkit/icono_programa.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/barras/toolbar_edicion.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/superelevation/ui/carvolt_frame.h"
#include "editors/superelevation/ui/peralte_panel.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>

const char* const kVersionCarvolt = "v1.0.0\n\n7 Abril 2009 17:14:00";

// Both places here that create a cant window give it ID_VENTANA, the id under which OnCambio
// listens.
wxBEGIN_EVENT_TABLE(CarvoltMDIParent, wxMDIParentFrame)
    EVT_MENU(wxID_NEW, CarvoltMDIParent::OnNuevo)
    EVT_MENU(wxID_OPEN, CarvoltMDIParent::OnAbrir)
    EVT_MENU(wxID_EXIT, CarvoltMDIParent::OnSalir)
    EVT_MENU(wxID_ABOUT, CarvoltMDIParent::OnAcercaDe)
    EVT_EVENTO_CAMBIO(CarvoltMDIFrame::ID_VENTANA, CarvoltMDIParent::OnCambio)
    EVT_CLOSE(CarvoltMDIParent::OnCerrar)
wxEND_EVENT_TABLE()

CarvoltMDIParent::CarvoltMDIParent(wxWindow* parent, int id)
    : wxMDIParentFrame(parent, id, textoTraducido("Carvolt"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL, "frame") {
    // The manager must know its frame before panes are added; the destructor undoes this with
    // UnInit.
    gestor.SetManagedWindow(this);
    ponIconoPrograma(this, Programa::Carvolt);

    auto* fichero = new wxMenu;
    fichero->Append(wxID_NEW, wxEmptyString, textoTraducido("Crea un peralte nuevo"));
    fichero->Append(wxID_OPEN, wxEmptyString, textoTraducido("Abre un peralte"));
    // Close, Save and Save as have no entry in this class's event table, since they act on a
    // single cant window.
    fichero->Append(wxID_CLOSE);
    fichero->AppendSeparator();
    fichero->Append(wxID_SAVE);
    fichero->Append(wxID_SAVEAS);
    fichero->AppendSeparator();
    fichero->Append(wxID_EXIT, textoTraducido("Salir"), textoTraducido("Salir de la aplicación"));
    auto* ayuda = new wxMenu;
    ayuda->Append(wxID_ABOUT, wxEmptyString, textoTraducido("Acerca del Carvolt"));
    auto* barra = new wxMenuBar;
    barra->Append(fichero, "Fichero");
    barra->Append(ayuda, "&Ayuda");
    SetMenuBar(barra);

    // The canvas toolbars that every cant window shares; each window hands
    // them its canvas when it becomes active.
    auto* dibujo = new ToolBarDibujo(this, wxID_ANY, nullptr);
    // The higher position goes first: deleting 7 before 8 would shift the later tool down and the
    // second call would hit the wrong one.
    dibujo->DeleteToolByPos(8);  // redo and undo: the windows' "&Editar" menu has them
    dibujo->DeleteToolByPos(7);
    dibujo->Realize();
    auto* rejilla = new ToolBarGrid(this, wxID_ANY, nullptr);
    rejilla->DeleteToolByPos(0);  // the coordinate axes
    rejilla->Realize();
    auto* restricciones = new ToolBarRestricciones(this, wxID_ANY, nullptr);
    // Selection and information stay (the point information needs the
    // information tool); the restriction modes go: the windows hold dragged
    // vertices free.
    while (restricciones->GetToolsCount() > 2)
        restricciones->DeleteToolByPos(2);
    // Each deletion moves the later tools down, so the loop keeps deleting position 2 until only 0
    // and 1 are left; a bar of five tools takes three passes.
    restricciones->Realize();
    barras = {dibujo,
              rejilla,
              new ToolBarEscala(this, wxID_ANY, nullptr),
              new ToolBarExporta(this, wxID_ANY, nullptr),
              new ToolBarCapas(this, wxID_ANY, nullptr),
              restricciones};
    // The pane name is the untranslated title, so it stays the same in any language; only the
    // caption is translated.
    for (ToolBarCanvasGL* b : barras)
        gestor.AddPane(b, wxAuiPaneInfo()
                              .ToolbarPane()
                              .Name(b->getTitulo())
                              .Caption(wxGetTranslation(b->getTitulo()))
                              .Top()
                              .Layer(10)
                              .Resizable(false)
                              .Gripper()
                              .CloseButton());
    // AddPane only registers the panes; they are laid out here, in one go.
    gestor.Update();

    terminaMarcoPrincipal(this, barra, 3, {int(wxID_CLOSE), int(wxID_SAVE), int(wxID_SAVEAS)});
}

CarvoltMDIParent::~CarvoltMDIParent() {
    // wxAUI hooks itself into the frame's event handling, so it must be detached before the frame
    // is destroyed. Clearing the list deletes no window, as it holds plain pointers.
    gestor.UnInit();
    ventanas.clear();
}

bool CarvoltMDIParent::TryBefore(wxEvent& evento) {
    // wxMDIParentFrame offers command events to the active child first. Going straight to wxFrame
    // skips that step for the events esDeBarraPropia picks out.
    if (esDeBarraPropia(this, evento))
        return wxFrame::TryBefore(evento);
    return wxMDIParentFrame::TryBefore(evento);
}

CarvoltMDIFrame* CarvoltMDIParent::creaVentanaPeralte(const char* fichero) {
    auto* v = new CarvoltMDIFrame(this, CarvoltMDIFrame::ID_VENTANA);
    v->Show();
    v->preparaVistaSiFalta();
    if (fichero)
        v->abreFichero(wxString::FromUTF8(fichero));
    return v;
}

// Compares names exactly and returns the first match, or null. An empty name finds an untitled
// window.
CarvoltMDIFrame* CarvoltMDIParent::buscaVentanaFichero(const wxString& nombre) {
    for (CarvoltMDIFrame* v : ventanas)
        if (v->getFichero() == nombre)
            return v;
    return nullptr;
}

// Registering a window twice has no effect; a duplicate would show up twice in the list of tables
// to save.
void CarvoltMDIParent::registraVentana(CarvoltMDIFrame* ventana) {
    if (std::find(ventanas.begin(), ventanas.end(), ventana) == ventanas.end())
        ventanas.push_back(ventana);
}

void CarvoltMDIParent::OnNuevo(wxCommandEvent&) { creaVentanaPeralte(nullptr); }

void CarvoltMDIParent::OnAbrir(wxCommandEvent&) { abre(); }

void CarvoltMDIParent::abre() {
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, textoTraducido(filtrosFichero[2]), wxFD_OPEN, ruta))
        return;
    abreFicheroElegido(ruta);
}

CarvoltMDIFrame* CarvoltMDIParent::abreFicheroElegido(const wxString& ruta) {
    // The lone untitled window is reused only while it holds no work.
    CarvoltMDIFrame* sinNombre = buscaVentanaFichero(wxEmptyString);
    // With a single window that is untitled, no other can hold `ruta`, so testing this before the
    // search below misses nothing. One untitled and one named window fail the size test and go on.
    if (sinNombre && ventanas.size() == 1 && !sinNombre->estaModificado()) {
        sinNombre->abreFichero(ruta);
        sinNombre->getCanvas()->ampliaExtension();
        sinNombre->Activate();
        return sinNombre;
    }
    // A file already open is brought to the front, not read again, so its unsaved edits stay.
    if (CarvoltMDIFrame* abierta = buscaVentanaFichero(ruta)) {
        abierta->Activate();
        return abierta;
    }
    auto* v = new CarvoltMDIFrame(this, CarvoltMDIFrame::ID_VENTANA);
    v->Show();
    v->preparaVistaSiFalta();
    v->abreFichero(ruta);
    // The view was set up while the table was still empty, so the extent is fitted again once the
    // file is loaded.
    v->getCanvas()->ampliaExtension();
    return v;
}

// Without force the close can be vetoed, so OnCerrar still asks about unsaved tables.
void CarvoltMDIParent::OnSalir(wxCommandEvent&) { Close(false); }

void CarvoltMDIParent::OnAcercaDe(wxCommandEvent&) { acercaDe(); }

void CarvoltMDIParent::acercaDe() {
    AboutDialog d(nullptr, wxID_ANY, textoTraducido("Carvolt"), "v1.0.0\n\n7 Abril 2009 17:13:56", wxEmptyString);
    muestraModal(d);
}

void CarvoltMDIParent::OnCambio(EventoCambio& evento) {
    if (!evento.marca || evento.texto != "cerrar")
        return;
    // The pointer is only compared with the list entries, never followed, so it does not matter
    // how far the window's closing has gone.
    auto* ventana = reinterpret_cast<CarvoltMDIFrame*>(evento.extra);
    ventanas.erase(std::remove(ventanas.begin(), ventanas.end(), ventana), ventanas.end());
}

void CarvoltMDIParent::OnCerrar(wxCloseEvent& evento) {
    if (evento.CanVeto() && !ventanas.empty()) {
        wxArrayString nombres;
        wxArrayInt marcadas;
        // Names, marks and the saving callback all use indices into this copy, which stay valid if
        // `ventanas` changes meanwhile. With three windows and only the second modified, `nombres`
        // has three entries and `marcadas` holds just 1.
        const std::vector<CarvoltMDIFrame*> orden(ventanas.begin(), ventanas.end());
        for (size_t i = 0; i < orden.size(); ++i) {
            if (orden[i]->estaModificado())
                marcadas.Add(static_cast<int>(i));
            nombres.Add(orden[i]->GetTitle());
        }
        // A save the user asked for that fails or is cancelled keeps the
        // program running: quitting would lose that table.
        if (!guardaAntesDeSalir(this, nombres, marcadas,
                                textoTraducido("Seleccione los peraltes a guardar antes de salir"),
                                textoTraducido("Peraltes abiertos"), true, [&orden](int i) {
                                    CarvoltMDIFrame* v = orden[static_cast<size_t>(i)];
                                    return v->guardaFichero(v->getFichero());
                                })) {
            evento.Veto();
            return;
        }
    }
    // The windows go with the parent; they ask nothing on this path.
    for (CarvoltMDIFrame* v : ventanas)
        v->getPanel()->setModificado(false);
    // Skipping passes the event on to the default handling, which destroys the frame; without it
    // the window would stay open.
    evento.Skip();
}
