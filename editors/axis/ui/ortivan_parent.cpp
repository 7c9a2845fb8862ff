/*
 * Builds the axis editor's main window and decides which axis window a command acts on. New and
 * Open create an OrtivanMDIFrame, or Open reuses a lone untouched one; registraVentana puts a
 * window in the ventanas set and a "cerrar" change event takes it out. Quit walks that set to
 * offer saving before the program ends. The set holds plain pointers and deletes none of them, so
 * a closing window must be erased from it, and canvasActivo_ cleared if it pointed at that
 * window's canvas, before either is used again.
 */
#include "editors/axis/ui/ortivan_parent.h"

#include "appbase/filtros.h"
#include "appkit/icono_programa.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/barras/toolbar_canvas.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/ortivan_frame.h"

#include <wx/choicdlg.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/menu.h>
#include <wx/display.h>
#include <wx/statusbr.h>

const char* const kVersionOrtivan = "v1.0.0\n\n7 Abril 2009 17:06:35";

namespace {
// The axis windows made here carry this id and the change event entry in the table listens for it;
// with a different id OnCambio would not hear them close.
constexpr int ID_VENTANA_EJE = 5999;
}  // namespace

wxBEGIN_EVENT_TABLE(OrtivanMDIParent, wxMDIParentFrame)
    EVT_MENU(wxID_NEW, OrtivanMDIParent::OnNuevo)
    EVT_MENU(wxID_OPEN, OrtivanMDIParent::OnAbrir)
    EVT_MENU(wxID_EXIT, OrtivanMDIParent::OnSalir)
    EVT_MENU(wxID_ABOUT, OrtivanMDIParent::OnAcercaDe)
    EVT_EVENTO_CAMBIO(ID_VENTANA_EJE, OrtivanMDIParent::OnCambio)
    EVT_CLOSE(OrtivanMDIParent::OnClose)
wxEND_EVENT_TABLE()

OrtivanMDIParent::OrtivanMDIParent(wxWindow* parent, int id)
    : wxMDIParentFrame(parent, id, textoTraducido("Ortivan"), wxDefaultPosition, wxDefaultSize,
                       wxDEFAULT_FRAME_STYLE | wxHSCROLL | wxVSCROLL, "frame") {
    gestor.SetManagedWindow(this);
    ponIconoPrograma(this, Programa::Ortivan);

    auto* fichero = new wxMenu;
    fichero->Append(wxID_NEW, textoTraducido("Nuevo\tCtrl+N"), textoTraducido("Crea un eje nuevo"));
    fichero->Append(wxID_OPEN, textoTraducido("Abrir...\tCtrl+O"), textoTraducido("Abre un eje"));
    fichero->Append(wxID_CLOSE, textoTraducido("&Cerrar"));
    fichero->AppendSeparator();
    fichero->Append(wxID_SAVE, textoTraducido("&Guardar\tCtrl+S"));
    fichero->Append(wxID_SAVEAS, textoTraducido("&Guardar como..."));
    fichero->AppendSeparator();
    auto* importar = new wxMenu;
    importar->Append(6001, textoTraducido("Eje Planta Inroads..."));
    importar->Append(6002, textoTraducido("Eje Planta LandXML..."));
    importar->Append(6003, textoTraducido("Eje Planta MXRoad..."));
    fichero->Append(6000, textoTraducido("Importar"), importar);
    fichero->AppendSeparator();
    fichero->Append(6004, textoTraducido("Exportar a DXF..."));
    fichero->AppendSeparator();
    fichero->Append(wxID_EXIT, textoTraducido("Salir"), textoTraducido("Salir de la aplicación"));
    auto* ayuda = new wxMenu;
    ayuda->Append(wxID_ABOUT, textoTraducido("Acerca de..."), textoTraducido("Acerca del Ortivan"));
    auto* barra = new wxMenuBar;
    barra->Append(fichero, "Fichero");
    barra->Append(ayuda, "Ayuda");
    SetMenuBar(barra);

    // The canvas toolbars that every axis window shares; each window hands
    // them its canvas when it becomes active.
    auto panel = [](ToolBarCanvasGL* barra) {
        // The untranslated title serves as the pane's name, so the name stays the same in whatever
        // language the caption is shown.
        return wxAuiPaneInfo()
            .ToolbarPane()
            .Name(barra->getTitulo())
            .Caption(wxGetTranslation(barra->getTitulo()))
            .Top()
            .Resizable(false)
            .Gripper()
            .CloseButton();
    };
    auto* dibujo = new ToolBarDibujo(this, wxID_ANY, nullptr);
    // Positions after a deleted tool shift down by one, so the higher one goes first: deleting 5
    // first would turn the old 6 into 5, and the second call would miss it. The grid toolbar below
    // follows the same order, 2 and then 0.
    dibujo->DeleteToolByPos(6);  // the vertical and horizontal zooms of the profile editors
    dibujo->DeleteToolByPos(5);
    dibujo->Realize();
    auto* rejilla = new ToolBarGrid(this, wxID_ANY, nullptr);
    rejilla->DeleteToolByPos(2);  // snap to grid and the axes indicator
    rejilla->DeleteToolByPos(0);
    rejilla->Realize();
    auto* exporta = new ToolBarExporta(this, wxID_ANY, nullptr);
    auto* capas = new ToolBarCapas(this, wxID_ANY, nullptr);
    for (ToolBarCanvasGL* barra : {static_cast<ToolBarCanvasGL*>(dibujo), static_cast<ToolBarCanvasGL*>(rejilla),
                                   static_cast<ToolBarCanvasGL*>(exporta), static_cast<ToolBarCanvasGL*>(capas)})
        gestor.AddPane(barra, panel(barra));
    gestor.Update();
    terminaMarcoPrincipal(this, barra, 2, {int(wxID_CLOSE), int(wxID_SAVE), int(wxID_SAVEAS), 6000, 6004});
}

OrtivanMDIParent::~OrtivanMDIParent() {
    // The manager hooks into the frame's event handling and has to let go before the frame is
    // destroyed. Clearing the set drops pointers without deleting windows, which belong to the
    // frame as its children.
    gestor.UnInit();
    ventanas.clear();
}

OrtivanMDIFrame* OrtivanMDIParent::creaVentanaEje(const char* fichero) {
    auto* v = new OrtivanMDIFrame(this, ID_VENTANA_EJE);
    v->Show();
    if (fichero)
        v->abreFichero(wxString::FromUTF8(fichero));
    return v;
}

OrtivanMDIFrame* OrtivanMDIParent::buscaVentanaFichero(const wxString& fichero) {
    // The set is ordered by pointer, so among several untitled windows the one found need not be
    // the oldest.
    for (OrtivanMDIFrame* v : ventanas)
        if (v->getFichero() == fichero)
            return v;
    return nullptr;
}

void OrtivanMDIParent::registraVentana(OrtivanMDIFrame* ventana) { ventanas.insert(ventana); }

// Keeps two records in step: the member, which OnCambio compares with a closing window's canvas,
// and the setting shared by the canvas toolbars. Null means that no canvas is active.
void OrtivanMDIParent::activaCanvas(CanvasGL* canvas) {
    canvasActivo_ = canvas;
    ToolBarCanvasGL::setCanvasActivo(canvas);
}

void OrtivanMDIParent::OnNuevo(wxCommandEvent&) { creaVentanaEje(nullptr); }

void OrtivanMDIParent::OnAbrir(wxCommandEvent&) { abre(); }

void OrtivanMDIParent::abre() {
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, textoTraducido(filtrosFichero[0]), wxFD_OPEN, ruta))
        return;
    abreFicheroElegido(ruta);
}

void OrtivanMDIParent::abreFicheroElegido(const wxString& ruta) {
    // The lone untitled window is reused only while it holds no work.
    OrtivanMDIFrame* sinNombre = buscaVentanaFichero(wxEmptyString);
    // All three conditions count: with one untitled and one named window open, or with edits in
    // the untitled one, the file goes to a window of its own.
    if (sinNombre && ventanas.size() == 1 && !sinNombre->estaModificado()) {
        sinNombre->abreFichero(ruta);
        sinNombre->encuadra();
        sinNombre->Activate();
        return;
    }
    // A file that is already open is brought to the front without being read again, so edits in
    // its window survive and no second window competes for the same file.
    if (OrtivanMDIFrame* abierta = buscaVentanaFichero(ruta)) {
        abierta->Activate();
        return;
    }
    auto* v = new OrtivanMDIFrame(this, ID_VENTANA_EJE);
    v->Show();
    v->abreFichero(ruta);
    // The zoom follows the load because it is taken from the axis the window holds at that moment.
    v->encuadra();
    registraVentana(v);
}

// Passing false lets the close be vetoed, which is what makes OnClose offer to save.
void OrtivanMDIParent::OnSalir(wxCommandEvent&) { Close(false); }

void OrtivanMDIParent::OnAcercaDe(wxCommandEvent&) {
    AboutDialog d(nullptr, wxID_ANY, textoTraducido("Ortivan"), "v1.0.0\n\n7 Abril 2009 17:06:31", wxEmptyString);
    muestraModal(d);
}

void OrtivanMDIParent::OnCambio(EventoCambio& evento) {
    // Change events with other texts come through here too. For "cerrar", extra carries the
    // window's address as a number.
    if (!evento.marca || evento.texto != "cerrar")
        return;
    auto* ventana = reinterpret_cast<OrtivanMDIFrame*>(evento.extra);
    ventanas.erase(ventana);
    if (canvasActivo_ && ventana && ventana->getCanvas() == canvasActivo_)
        activaCanvas(nullptr);
}

void OrtivanMDIParent::OnClose(wxCloseEvent& evento) {
    if (evento.CanVeto() && !ventanas.empty()) {
        wxArrayString nombres;
        wxArrayInt marcadas;
        // The list boxes work with positions, which a set does not offer. This copy fixes them, so
        // index i means the same window in nombres, in marcadas and in the save callback.
        const std::vector<OrtivanMDIFrame*> orden(ventanas.begin(), ventanas.end());
        for (size_t i = 0; i < orden.size(); ++i) {
            if (orden[i]->estaModificado())
                marcadas.Add(static_cast<int>(i));
            nombres.Add(orden[i]->GetTitle());
        }
        // A save the user asked for that fails or is cancelled keeps the
        // program running: quitting would lose that axis.
        if (!guardaAntesDeSalir(this, nombres, marcadas, textoTraducido("Seleccione los ejes a guardar antes de salir"),
                                "Ejes abiertos", true, [&orden](int i) {
                                    OrtivanMDIFrame* v = orden[static_cast<size_t>(i)];
                                    // An untitled window passes an empty name, for which
                                    // guardaFichero asks the user.
                                    return v->guardaFichero(v->getFichero());
                                })) {
            evento.Veto();
            return;
        }
    }
    // The windows go with the parent; they ask nothing on this path.
    for (OrtivanMDIFrame* v : ventanas)
        v->getPanel()->setModificado(false);
    // Skipping hands the event on to the default handler, which destroys the frame.
    evento.Skip();
}
