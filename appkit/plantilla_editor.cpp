/*
 * Supplies what document windows share: the file name, the menus, the panes, the stored geometry
 * and the questions before closing. A window builds its bar with creaMenus, adds pane toggles with
 * insertaTogglesVer, and muestraPanel and actualizaMenuDocumento then keep panes and check marks
 * in step through the pane manager. On closing, atiendeCierre asks and notifies, while
 * guardaDisposicion stores geometry and layout before it releases the pane manager. Geometry
 * passes through the global configuration, so one window's values serve the next. The free
 * functions serve the main frame: its last set-up steps, the origin of events and the saving round
 * at exit.
 */
#include "appkit/plantilla_editor.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

#include <wx/choicdlg.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/filedlg.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

PlantillaEditorComun::PlantillaEditorComun() = default;

PlantillaEditorComun::~PlantillaEditorComun() = default;

// Settles the name and writes no document. A name given replaces the current one, an empty
// argument keeps it, and only when both are empty is the user asked. False means that the user
// cancelled and there is still no name.
bool PlantillaEditorComun::guardaFichero(const wxString& fichero) {
    if (!fichero.empty()) {
        fichero_ = fichero;
        return true;
    }
    if (!fichero_.empty())
        return true;
    wxString elegido;
    if (!pideFichero(nullptr, wxEmptyString, comodin_, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, elegido))
        return false;
    fichero_ = elegido;
    return true;
}

// The bar takes ownership of the five menus when they are appended. Commands added without a text
// get the toolkit's stock label for their id.
void PlantillaEditorComun::creaMenus(wxMenuBar* barra, wxWindow* ventana, CreadorMenuVista* canvas, int opciones) {
    auto* fichero = new wxMenu;
    if (opciones & MENU_NUEVO_CERRAR)
        fichero->Append(wxID_NEW);
    fichero->Append(wxID_OPEN);
    if (opciones & MENU_NUEVO_CERRAR)
        fichero->Append(wxID_CLOSE);
    fichero->AppendSeparator();
    fichero->Append(wxID_SAVE);
    fichero->Append(wxID_SAVEAS);
    fichero->AppendSeparator();
    fichero->Append(wxID_EXIT);

    auto* editar = new wxMenu;
    editar->Append(wxID_UNDO, textoTraducido("Deshacer") + "\tCtrl+Z");
    editar->Append(wxID_REDO, textoTraducido("Rehacer") + "\tCtrl+Y");
    editar->AppendSeparator();
    editar->Append(wxID_FIND);

    auto* ver = new wxMenu;
    // The bits asked of the canvas are its own, not those of `opciones`: MENU_REJILLA is 4 here,
    // but the axes and grid commands are bit 8 there. Without a canvas the menu starts empty.
    if (canvas != nullptr) {
        if (opciones & MENU_ZOOM)
            ver->AppendSubMenu(canvas->creaMenuVista(ventana, 2), textoTraducido("Zoom"));
        if (opciones & MENU_REJILLA)
            ver->AppendSubMenu(canvas->creaMenuVista(ventana, 8), textoTraducido("Rejilla"));
    }

    auto* herramientas = new wxMenu;
    herramientas->Append(wxID_PROPERTIES, textoTraducido("Configuración..."));

    auto* ayuda = new wxMenu;
    ayuda->Append(wxID_ABOUT, textoTraducido("Acerca de..."));

    barra->Append(fichero, textoTraducido("&Fichero"));
    barra->Append(editar, textoTraducido("&Editar"));
    barra->Append(ver, textoTraducido("&Ver"));
    barra->Append(herramientas, textoTraducido("&Herramientas"));
    barra->Append(ayuda, textoTraducido("&Ayuda"));
}

bool PlantillaEditorComun::leeGeometriaMDI(wxSize& tamano, wxPoint& posicion, bool& maximizada) {
    wxConfigBase* configuracion = wxConfigBase::Get(true);
    if (configuracion == nullptr)
        return false;
    long valor = 0;
    // Read leaves its target alone when the key is absent, and each field is assigned only after a
    // successful read, so the caller's defaults survive one by one.
    if (configuracion->Read("X MDI", &valor))
        posicion.x = static_cast<int>(valor);
    if (configuracion->Read("Y MDI", &valor))
        posicion.y = static_cast<int>(valor);
    if (configuracion->Read("Ancho MDI", &valor))
        tamano.x = static_cast<int>(valor);
    if (configuracion->Read("Alto MDI", &valor))
        tamano.y = static_cast<int>(valor);
    configuracion->Read("Maximizada MDI", &maximizada);
    if (maximizada) {
        const wxSize pantalla = wxGetDisplaySize();
        // Taking off a quarter by shifting leaves three quarters: a 1920 x 1080 display gives 1440
        // x 810.
        tamano = wxSize(pantalla.x - (pantalla.x >> 2), pantalla.y - (pantalla.y >> 2));
        posicion = wxPoint(16, 16);
    }
    return true;
}

void PlantillaEditorComun::restauraGeometriaMDI(wxMDIChildFrame* hijo) {
    wxSize tamano(-1, -1);
    wxPoint posicion(20, 20);
    bool maximizada = false;
    if (hijo == nullptr || !leeGeometriaMDI(tamano, posicion, maximizada))
        return;
    // The size goes first and the position second, each leaving the other as it is. With
    // wxSIZE_USE_EXISTING a -1 means no change, so the default size keeps the frame's own.
    hijo->SetSize(wxDefaultCoord, wxDefaultCoord, tamano.x, tamano.y, wxSIZE_USE_EXISTING);
    hijo->SetSize(posicion.x, posicion.y, wxDefaultCoord, wxDefaultCoord, wxSIZE_USE_EXISTING);
    // Maximising comes last, so the size and place set above are the ones the child returns to
    // when restored.
    if (maximizada)
        hijo->Maximize(true);
    else
        hijo->Restore();
}

// The arguments run size first and then position, the reverse of the order in which the keys are
// written.
void PlantillaEditorComun::escribeGeometriaMDI(int ancho, int alto, int x, int y, bool maximizada) {
    wxConfigBase* configuracion = wxConfigBase::Get(false);
    if (configuracion == nullptr)
        return;
    configuracion->Write("X MDI", x);
    configuracion->Write("Y MDI", y);
    configuracion->Write("Ancho MDI", ancho);
    configuracion->Write("Alto MDI", alto);
    configuracion->Write("Maximizada MDI", maximizada);
    configuracion->Flush();
}

void PlantillaEditorComun::guardaComo(wxTopLevelWindow* ventana) {
    wxString ruta = fichero_;
    if (!pideFichero(ventana, wxEmptyString, comodin_, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, ruta))
        return;
    // The call is virtual, so an editor's override writes its model here. The title changes only
    // when that answers true.
    if (guardaFichero(ruta))
        ventana->SetTitle(ruta);
}

void PlantillaEditorComun::atiendeCierre(wxCloseEvent& evento, wxWindow* ventana, bool modificado,
                                         const wxString& pregunta, wxWindow* avisado) {
    if (modificado) {
        const int r = muestraMensaje(pregunta, titulo_, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, ventana);
        // When the close cannot be vetoed, the answer does not matter and the close goes on.
        if (r != wxYES && evento.CanVeto()) {
            evento.Veto();
            return;
        }
    }
    EventoCambio aviso(kEVT_CAMBIO, ventana->GetId());
    aviso.SetEventObject(ventana);
    aviso.extra = reinterpret_cast<intptr_t>(ventana);
    aviso.marca = true;
    aviso.texto = "cerrar";
    // ProcessEvent returns after the handlers have run, so the receiver can still use the window
    // whose address travels in `extra`. Skip comes afterwards and leaves the close to the next
    // handler.
    if (avisado)
        avisado->GetEventHandler()->ProcessEvent(aviso);
    evento.Skip();
}

bool guardaAntesDeSalir(wxWindow* padre, const wxArrayString& nombres, const wxArrayInt& modificados,
                        const wxString& pregunta, const wxString& titulo, bool puedeVetar,
                        const std::function<bool(int)>& guarda) {
    if (modificados.empty())
        return true;
    wxMultiChoiceDialog d(padre, pregunta, titulo, nombres);
    d.SetSelections(modificados);
    if (muestraModal(d) != wxID_OK)
        return false;
    // The indexes refer to `nombres`, and the user may have changed the ticks: an entry outside
    // `modificados` is saved if ticked, and a modified one left unticked is not. With no ticks the
    // function answers true and saves nothing.
    wxArrayInt elegidos = d.GetSelections();
    std::sort(elegidos.begin(), elegidos.end());
    for (int i : elegidos)
        if (!guarda(i) && puedeVetar)
            return false;
    return true;
}

bool esDeBarraPropia(const wxWindow* marco, const wxEvent& evento) {
    if (evento.GetEventType() != wxEVT_MENU && evento.GetEventType() != wxEVT_UPDATE_UI)
        return false;
    auto* origen = dynamic_cast<wxWindow*>(evento.GetEventObject());
    // An event without a source window gives null, and the first test fails before GetParent is
    // reached. The toolbar must be a direct child of `marco`; one inside a child window does not
    // count.
    return dynamic_cast<wxToolBar*>(origen) != nullptr && origen->GetParent() == marco;
}

void PlantillaEditorComun::muestraPanel(int id, bool visible, const TogglesPanel& toggles) {
    if (toggles.empty())
        return;
    // Starts from the last toggle, which remains the choice when no id matches.
    wxWindow* ventana = toggles.back().second;
    for (const auto& [idToggle, panel] : toggles)
        if (idToggle == id) {
            ventana = panel;
            break;
        }
    gestorPaneles_.GetPane(ventana).Show(visible);
    // Show only marks the pane; Update makes the change visible.
    gestorPaneles_.Update();
}

void PlantillaEditorComun::actualizaMenuDocumento(const TogglesPanel& toggles) {
    if (!barraMenus_)
        return;
    barraMenus_->Enable(wxID_SAVE, !fichero_.empty());
    // Each id must be a checkable item of this bar, such as those insertaTogglesVer adds.
    for (const auto& [id, panel] : toggles)
        barraMenus_->Check(id, gestorPaneles_.GetPane(panel).IsShown());
}

void terminaMarcoPrincipal(wxFrame* marco, wxMenuBar* barra, int campos, std::initializer_list<int> apagados) {
    marco->CreateStatusBar(campos, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    for (int item : apagados)
        barra->Enable(item, false);
    marco->SetMinSize(wxSize(400, 300));
    // The working area is set before maximising so that the frame fills it even where maximising
    // has no effect.
    marco->SetSize(wxGetClientDisplayRect());
    marco->Maximize(true);
}

wxMenu* buscaMenu(wxMenuBar* barra, const char* titulo) {
    if (!barra)
        return nullptr;
    // `titulo` is the Spanish text from the code, translated here just as creaMenus did, so both
    // must use the same text. The mnemonic is removed before the search; the menu returned still
    // belongs to the bar.
    const int i = barra->FindMenu(wxStripMenuCodes(textoTraducido(titulo)));
    return i == wxNOT_FOUND ? nullptr : barra->GetMenu(static_cast<size_t>(i));
}

void PlantillaEditorComun::insertaTogglesVer(int idArbol, const wxString& arbol, int idPanel, int idCanvas) {
    wxMenu* ver = buscaMenu(barraMenus_, "&Ver");
    if (ver == nullptr)
        return;
    // Every insertion goes to position 0 and pushes the earlier ones down, so the items are added
    // from last to first: the tree ends on top and the separator below the three toggles.
    ver->Insert(0, wxID_SEPARATOR);
    ver->InsertCheckItem(0, idCanvas, textoTraducido("Vista gráfica"));
    ver->InsertCheckItem(0, idPanel, textoTraducido("Edición numérica"));
    ver->InsertCheckItem(0, idArbol, arbol);
    for (int i : {idCanvas, idPanel, idArbol})
        ver->Check(i, true);
}

void PlantillaEditorComun::guardaDisposicion(wxTopLevelWindow* ventana, const wxString& clave) {
    const wxSize tam = ventana->GetSize();
    const wxPoint pos = ventana->GetPosition();
    escribeGeometriaMDI(tam.x, tam.y, pos.x, pos.y, ventana->IsMaximized());
    // The layout has to be read before UnInit, which detaches the manager from the window.
    if (wxConfigBase* cfg = wxConfigBase::Get(true))
        cfg->Write(clave, gestorPaneles_.SavePerspective());
    gestorPaneles_.UnInit();
}

// Edits the manager's layout text and loads it back. With `alto` 300, "|dock_size(3,0,0)=120|"
// becomes "|dock_size(3,0,0)=300|". A layout without that dock is left as it is.
void PlantillaEditorComun::altoPanelInferior(int alto) {
    wxString perspectiva = gestorPaneles_.SavePerspective();
    const wxString clave = "|dock_size(3,0,0)=";  // the bottom dock, layer 0, row 0
    const int i = perspectiva.Find(clave);
    if (i == wxNOT_FOUND)
        return;
    const size_t desde = static_cast<size_t>(i) + clave.length();
    size_t hasta = desde;
    // Moves over the digits of the old height only, so whatever follows the number is preserved.
    while (hasta < perspectiva.length() && wxIsdigit(perspectiva[hasta]))
        ++hasta;
    perspectiva.replace(desde, hasta - desde, wxString::Format("%d", alto));
    gestorPaneles_.LoadPerspective(perspectiva);
}
