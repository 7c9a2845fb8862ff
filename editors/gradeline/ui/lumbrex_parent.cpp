/*
 * Runs the main window of the grade-line editor: it makes the shared toolbars and the menu, opens
 * grade-line windows and keeps track of them in ventanas_. Files chosen by the user pass through
 * abreFicheroElegido, which reuses a window, activates one or makes a new one. Tool commands go
 * through ventanaActiva to the grade-line window in front. A window must be in ventanas_ to
 * receive them, to be found by its file name and to be listed on quitting; its "cerrar" notice
 * takes it out again. The shared toolbars work on one canvas at a time, switched by activaCanvas.
 */
#include "editors/gradeline/ui/lumbrex_parent.h"

#include "appbase/filtros.h"
#include "appkit/icono_programa.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/barras/toolbar_edicion.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/gradeline/ui/lumbrex_frame.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "editors/gradeline/ui/toolbar_rasante.h"
#include "models/rasante.h"
#include "platform/lectura.h"

#include <wx/choicdlg.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <vector>

const char* const kVersionLumbrex = "v1.0.0\n\n7 Abril 2009 12:36:03";

// The change notice is matched by the child window's id, so a grade-line window has to be created
// with ID_VENTANA, as both creation paths below do, for OnCambio to hear it close.
wxBEGIN_EVENT_TABLE(LumbrexMDIParent, wxMDIParentFrame)
    EVT_MENU(wxID_NEW, LumbrexMDIParent::OnNuevo)
    EVT_MENU(wxID_OPEN, LumbrexMDIParent::OnAbrir)
    EVT_MENU(wxID_EXIT, LumbrexMDIParent::OnSalir)
    EVT_MENU(wxID_ABOUT, LumbrexMDIParent::OnAcercaDe)
    EVT_MENU(LumbrexMDIParent::ID_INSERTAR_VERTICES, LumbrexMDIParent::OnInsertarVertices)
    EVT_MENU(LumbrexMDIParent::ID_PUNTO_PASO, LumbrexMDIParent::OnPuntoPaso)
    EVT_MENU(LumbrexMDIParent::ID_DEFINIR_POLILINEA, LumbrexMDIParent::OnDefinirPolilinea)
    EVT_EVENTO_CAMBIO(LumbrexMDIFrame::ID_VENTANA, LumbrexMDIParent::OnCambio)
    EVT_CLOSE(LumbrexMDIParent::OnClose)
wxEND_EVENT_TABLE()

LumbrexMDIParent::LumbrexMDIParent(wxWindow* parent, int id)
    : wxMDIParentFrame(parent, id, textoTraducido("Lumbrex"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL, "frame") {
    // The manager needs its window before panes are added; the panes added below are laid out
    // together by the one Update call after the menu is set.
    gestor_.SetManagedWindow(this);
    ponIconoPrograma(this, Programa::Lumbrex);

    // The canvas toolbars that every grade-line window shares; each window
    // hands them its canvas when it becomes active.
    auto panel = [](const wxString& nombre) {
        // The untranslated title serves as the pane's name, its key in the manager, so the key
        // stays the same in every language; only the caption is translated.
        return wxAuiPaneInfo()
            .ToolbarPane()
            .Name(nombre)
            .Caption(wxGetTranslation(nombre))
            .Top()
            .Layer(10)
            .Resizable(false)
            .Gripper()
            .CloseButton();
    };
    // Undo and redo of a grade line are the window's own menu commands.
    auto* dibujo = new ToolBarDibujo(this, wxID_ANY, nullptr);
    // The higher position goes first: deleting 7 before 8 would shift the later tools down by one,
    // and position 8 would then be the tool that started at 9.
    dibujo->DeleteToolByPos(8);
    dibujo->DeleteToolByPos(7);
    dibujo->Realize();
    auto* rejilla = new ToolBarGrid(this, wxID_ANY, nullptr);
    rejilla->DeleteToolByPos(0);
    rejilla->Realize();
    // These toolbars start with a null canvas; activaCanvas supplies one to all of them later
    // through the static setCanvasActivo.
    const std::vector<ToolBarCanvasGL*> barras = {dibujo,
                                                  rejilla,
                                                  new ToolBarEscala(this, wxID_ANY, nullptr),
                                                  new ToolBarExporta(this, wxID_ANY, nullptr),
                                                  new ToolBarCapas(this, wxID_ANY, nullptr),
                                                  new ToolBarAyudas(this, wxID_ANY, nullptr),
                                                  new ToolBarRestricciones(this, wxID_ANY, nullptr)};
    for (ToolBarCanvasGL* barra : barras)
        gestor_.AddPane(barra, panel(barra->getTitulo()));
    barraRasante_ = new ToolBarRasante(this, wxID_ANY);
    // The three ids must be the ones bound in the event table above, which lead to the handlers
    // that forward to the active window.
    barraRasante_->asignaId(0, ID_INSERTAR_VERTICES);
    barraRasante_->asignaId(1, ID_PUNTO_PASO);
    barraRasante_->asignaId(2, ID_DEFINIR_POLILINEA);
    gestor_.AddPane(barraRasante_, panel("Rasante").Caption(textoTraducido("Rasante")));

    auto* fichero = new wxMenu;
    fichero->Append(wxID_NEW, textoTraducido("Nuevo\tCtrl+N"), textoTraducido("Crea una rasante nueva"));
    fichero->Append(wxID_OPEN, textoTraducido("Abrir...\tCtrl+O"), textoTraducido("Abre una rasante"));
    // Close, save and save as have no entry in this window's event table: the MDI base offers menu
    // commands to the active child first, and the child handles them. Their ids are handed to
    // terminaMarcoPrincipal below.
    fichero->Append(wxID_CLOSE, textoTraducido("&Cerrar"));
    fichero->AppendSeparator();
    fichero->Append(wxID_SAVE, textoTraducido("&Guardar\tCtrl+S"));
    fichero->Append(wxID_SAVEAS, textoTraducido("&Guardar como..."));
    fichero->AppendSeparator();
    fichero->Append(wxID_EXIT, textoTraducido("Salir"), textoTraducido("Salir de la aplicación"));
    auto* ayuda = new wxMenu;
    ayuda->Append(wxID_ABOUT, textoTraducido("Acerca de..."), textoTraducido("Acerca del Lumbrex"));
    auto* barra = new wxMenuBar;
    barra->Append(fichero, "Fichero");
    barra->Append(ayuda, "Ayuda");
    SetMenuBar(barra);
    gestor_.Update();

    terminaMarcoPrincipal(this, barra, 3, {int(wxID_CLOSE), int(wxID_SAVE), int(wxID_SAVEAS)});
}

LumbrexMDIParent::~LumbrexMDIParent() {
    // The manager hooks itself into the frame's event handling, so it has to be detached while the
    // frame still exists.
    gestor_.UnInit();
    ventanas_.clear();
}

bool LumbrexMDIParent::TryBefore(wxEvent& evento) {
    // The events of the parent's own toolbars stay with the parent: the
    // active child would take the tools' ids 6003 and 6004 as its pane
    // toggles, and its update handler would enable or check the tools.
    if (esDeBarraPropia(this, evento))
        return wxFrame::TryBefore(evento);
    // The MDI base gives the active child the first chance at menu commands; the wxFrame call
    // above leaves out that step.
    return wxMDIParentFrame::TryBefore(evento);
}

// A null name gives an empty window. The window is returned even when the file could not be read,
// since abreFichero reports the failure and leaves the document as it was.
LumbrexMDIFrame* LumbrexMDIParent::creaVentanaRasante(const char* fichero) {
    auto* v = new LumbrexMDIFrame(this, LumbrexMDIFrame::ID_VENTANA);
    v->Show();
    if (fichero)
        v->abreFichero(wxString::FromUTF8(fichero));
    return v;
}

// An empty name finds an untitled window. Several may match and the first in the container's order
// is returned, so a caller that needs a lone window must also check the count.
LumbrexMDIFrame* LumbrexMDIParent::buscaVentanaFichero(const wxString& fichero) {
    for (LumbrexMDIFrame* v : ventanas_)
        if (v->getFichero() == fichero)
            return v;
    return nullptr;
}

void LumbrexMDIParent::registraVentana(LumbrexMDIFrame* ventana) { ventanas_.insert(ventana); }

// The canvas is remembered here as well as in the toolbars so that OnCambio can tell whether a
// closing window owns the active one. Null leaves the toolbars without a canvas.
void LumbrexMDIParent::activaCanvas(CanvasGL* canvas) {
    canvasActivo_ = canvas;
    ToolBarCanvasGL::setCanvasActivo(canvas);
}

void LumbrexMDIParent::OnNuevo(wxCommandEvent&) { creaVentanaRasante(nullptr); }

void LumbrexMDIParent::OnAbrir(wxCommandEvent&) { abre(); }

void LumbrexMDIParent::abre() {
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, textoTraducido(filtrosFichero[1]), wxFD_OPEN, ruta))
        return;
    abreFicheroElegido(ruta);
}

// Answers the window that shows the file, or null when it cannot be read. With one untitled,
// unmodified window that window takes the file; with two windows, or unsaved work in the lone one,
// the search for an already open file comes next.
LumbrexMDIFrame* LumbrexMDIParent::abreFicheroElegido(const wxString& ruta) {
    // The lone untitled window is reused only while it holds no work.
    LumbrexMDIFrame* sinNombre = buscaVentanaFichero(wxEmptyString);
    if (sinNombre && ventanas_.size() == 1 && !sinNombre->estaModificada()) {
        if (!sinNombre->abreFicheroConResultado(ruta))
            return nullptr;
        sinNombre->ampliaPerfil();
        sinNombre->Activate();
        return sinNombre;
    }
    if (LumbrexMDIFrame* abierta = buscaVentanaFichero(ruta)) {
        abierta->Activate();
        return abierta;
    }
    // A file that cannot be read gets no window: it is tried first.
    {
        // The trial reads into a local grade line that is dropped at the end of the block; the new
        // window reads the file again for itself.
        Rasante prueba;
        const std::string camino = ruta.utf8_string();
        lectura::Diagnostico diagnostico;
        // Zero counts as a failure too, not just negative results.
        if (prueba.lee(camino.c_str(), &diagnostico) <= 0) {
            muestraMensaje(wxString::FromUTF8(diagnostico.mensaje(camino)), textoTraducido("Abrir"),
                           wxOK | wxICON_ERROR, this);
            return nullptr;
        }
    }
    auto* v = new LumbrexMDIFrame(this, LumbrexMDIFrame::ID_VENTANA);
    v->Show();
    v->abreFicheroConResultado(ruta);
    v->ampliaPerfil();
    registraVentana(v);
    return v;
}

// Without force the close can be vetoed, so OnClose asks about unsaved grade lines.
void LumbrexMDIParent::OnSalir(wxCommandEvent&) { Close(false); }

void LumbrexMDIParent::OnAcercaDe(wxCommandEvent&) {
    AboutDialog d(nullptr, wxID_ANY, textoTraducido("Lumbrex"), "v1.0.0\n\n7 Abril 2009 12:36:00", wxEmptyString);
    muestraModal(d);
}

// Null when no child is active, when it is another kind of window, or when it has already left
// ventanas_; the three tool handlers then do nothing.
LumbrexMDIFrame* LumbrexMDIParent::ventanaActiva() {
    auto* v = dynamic_cast<LumbrexMDIFrame*>(GetActiveChild());
    return v != nullptr && ventanas_.count(v) ? v : nullptr;
}

void LumbrexMDIParent::OnInsertarVertices(wxCommandEvent&) {
    if (LumbrexMDIFrame* v = ventanaActiva())
        v->insertaVertices();
}

void LumbrexMDIParent::OnPuntoPaso(wxCommandEvent&) {
    if (LumbrexMDIFrame* v = ventanaActiva())
        v->puntoPaso();
}

void LumbrexMDIParent::OnDefinirPolilinea(wxCommandEvent&) {
    if (LumbrexMDIFrame* v = ventanaActiva())
        v->definePorPolilinea();
}

void LumbrexMDIParent::OnCambio(EventoCambio& evento) {
    if (!evento.marca || evento.texto != "cerrar")
        return;
    // The notice carries the window's address. The window must still be alive here, because its
    // canvas is compared below before the toolbars let go of it.
    auto* ventana = reinterpret_cast<LumbrexMDIFrame*>(evento.extra);
    ventanas_.erase(ventana);
    if (canvasActivo_ && ventana && static_cast<CanvasGL*>(ventana->getCanvas()) == canvasActivo_)
        activaCanvas(nullptr);
}

void LumbrexMDIParent::OnClose(wxCloseEvent& evento) {
    if (evento.CanVeto() && !ventanas_.empty()) {
        wxArrayString nombres;
        wxArrayInt marcadas;
        // The copy fixes an order: names, marks and the save callback share its indexes. With
        // three windows and only the second modified, all three titles are listed and marcadas
        // holds just 1.
        const std::vector<LumbrexMDIFrame*> orden(ventanas_.begin(), ventanas_.end());
        for (size_t i = 0; i < orden.size(); ++i) {
            if (orden[i]->estaModificada())
                marcadas.Add(static_cast<int>(i));
            nombres.Add(orden[i]->GetTitle());
        }
        // A save the user asked for that fails or is cancelled keeps the
        // program running: quitting would lose that grade line.
        if (!guardaAntesDeSalir(this, nombres, marcadas,
                                textoTraducido("Seleccione las rasantes a guardar antes de salir"),
                                textoTraducido("Rasantes abiertas"), true, [&orden](int i) {
                                    LumbrexMDIFrame* v = orden[static_cast<size_t>(i)];
                                    return v->guardaFichero(v->getFichero());
                                })) {
            // Leaving without Skip keeps the program open, and the modified marks are still intact
            // because they are cleared only further down.
            evento.Veto();
            return;
        }
    }
    // The windows go with the parent; they ask nothing on this path.
    for (LumbrexMDIFrame* v : ventanas_)
        v->getPanel()->setModificado(false);
    // Skip passes the event on to the default handling, which destroys the frame.
    evento.Skip();
}
