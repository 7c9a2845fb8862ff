/*
 * Runs the main window of a cross-section editor, where several files are open at once and the
 * sections at one station, pkActual_, are shown together. A section exists as an object in its
 * file, as rows in a grid page and as a polyline on the canvas. Files, pages and layers share one
 * index, which also gives the polyline its attribute. Table edits reach the polyline through
 * OnCambioTabla; canvas edits return through leeFiguras, during which ocupado_ holds off
 * redrawing. Pages must be loaded by muestraPaginas before dibujaTransversales, because the
 * drawing is made from the grids.
 */
#include "editors/crosssection/ui/main_frame.h"

#include "appkit/icono_programa.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/plantilla_editor.h"
#include "appkit/ventanas.h"
#include "cad/comandos.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/wx/comandos_canvas.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/barras/toolbar_edicion.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_seleccion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/portapapeles_canvas.h"
#include "editors/crosssection/nucleo/importa_transversales.h"
#include "editors/crosssection/ui/edit_slider.h"
#include "editors/crosssection/ui/elige_landxml.h"
#include "editors/crosssection/ui/evento_navegacion.h"
#include "editors/crosssection/ui/grid_serializable.h"
#include "editors/crosssection/ui/menu_barras.h"
#include "editors/crosssection/ui/perfil_dialogos.h"
#include "editors/crosssection/ui/transversal_panel.h"

#include <wx/choicdlg.h>
#include <wx/choicebk.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

const char* const kVersionSectiva = "v1.0.0\n\n7 Abril 2009 17:14:40";
const char* const kVersionAcercaSectiva = "v1.0.0\n\n7 Abril 2009 17:14:44";

namespace {

// Counts files opened from disk with success, for the whole process, and is not lowered when one
// is closed. It picks the colour: after three openings and one closing, the next file takes
// palette entry 3, not 2. Imports leave it alone and use the number of open files instead.
int contadorFicheros = 0;

const char* const kComodinTra = "Fichero de Transversales (*.tra)|*.tra";
// The path an imported file keeps until it is saved under a name: the list
// shows it as "importado"; Save never writes it.
const char* const kRutaImportado = "\\importado.tra";

wxString desdeUtf8(const std::string& texto) { return wxString::FromUTF8(texto); }

}  // namespace

// Replaces the polyline's vertices with the section's points: offset becomes x, elevation times
// escalaY becomes y. An offset of 3 and an elevation of 100 at scale 10 give the vertex (3, 1000,
// 0); leeFiguras divides by the same scale to come back. An empty section leaves a polyline
// without vertices.
void transversalAPolilinea(const Transversal& seccion, double escalaY, cad::Polilinea& polilinea) {
    polilinea.borraPuntos();
    polilinea.iniciaCambios();
    for (int j = 0; j < seccion.getNumPuntos(); ++j) {
        const PuntoTransversal& p = seccion.getPunto(j);
        polilinea.anadeVertice(Punto3D(p.desplazamiento, p.cota * escalaY, 0.0), 0.0);
        // The label shares the index of the vertex added just before, so a point's code stays with
        // it; leeFiguras reads both back with one index.
        polilinea.setEtiqueta(j, p.codigo);
    }
    polilinea.terminaCambios();
    polilinea.marca(0xC0000020u);
}

// Holds the handlers whose ids and event types are known at compile time; navigation, canvas and
// tool bar events are bound in the constructor. Both import commands share OnImportar, which tells
// them apart by id. The update event of the slider serves to refresh the menus of the whole
// window.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_OPEN, MainFrame::OnAbrir)
    EVT_MENU(wxID_CLOSE, MainFrame::OnCerrar)
    EVT_MENU(wxID_SAVE, MainFrame::OnGuardar)
    EVT_MENU(wxID_SAVEAS, MainFrame::OnGuardarComo)
    EVT_MENU(MainFrame::ID_IMPORTAR_LANDXML, MainFrame::OnImportar)
    EVT_MENU(MainFrame::ID_IMPORTAR_MXROAD, MainFrame::OnImportar)
    EVT_MENU(wxID_EXIT, MainFrame::OnSalir)
    EVT_MENU(wxID_UNDO, MainFrame::OnDeshacer)
    EVT_MENU(wxID_REDO, MainFrame::OnRehacer)
    EVT_MENU(wxID_CUT, MainFrame::OnCortar)
    EVT_MENU(wxID_COPY, MainFrame::OnCopiar)
    EVT_MENU(wxID_PASTE, MainFrame::OnPegar)
    EVT_MENU(MainFrame::ID_ZOOM_AUTOMATICO, MainFrame::OnZoomAutomatico)
    EVT_MENU(MainFrame::ID_DESPLAZAR_PK, MainFrame::OnDesplazarPK)
    EVT_MENU(MainFrame::ID_DESPLAZAR_EJE, MainFrame::OnDesplazarEje)
    EVT_MENU(MainFrame::ID_DESPLAZAR_COTA, MainFrame::OnDesplazarCota)
    EVT_MENU(MainFrame::ID_PROLONGAR, MainFrame::OnProlongar)
    EVT_MENU(MainFrame::ID_INVERTIR, MainFrame::OnInvertir)
    EVT_MENU(wxID_PROPERTIES, MainFrame::OnConfiguracion)
    EVT_MENU(wxID_ABOUT, MainFrame::OnAcercaDe)
    EVT_MENU(wxID_DELETE, MainFrame::OnNada)
    EVT_KEY_DOWN(MainFrame::OnTecla)
    EVT_COMMAND_SCROLL(MainFrame::ID_SLIDER, MainFrame::OnPosicion)
    EVT_UPDATE_UI(MainFrame::ID_SLIDER, MainFrame::OnActualizaMenus)
    EVT_CHOICEBOOK_PAGE_CHANGING(MainFrame::ID_BOOK, MainFrame::OnCambioPagina)
    EVT_EVENTO_CAMBIO(MainFrame::ID_GRID_FICHEROS, MainFrame::OnCambioFicheros)
    EVT_EVENTO_CAMBIO(MainFrame::ID_PAGINA, MainFrame::OnCambioTabla)
    EVT_GRID_CMD_SELECT_CELL(MainFrame::ID_PAGINA, MainFrame::OnSeleccionCelda)
    EVT_ACTIVATE(MainFrame::OnActivar)
    EVT_SHOW(MainFrame::OnMostrar)
    EVT_CLOSE(MainFrame::OnCerrarVentana)
wxEND_EVENT_TABLE()

static_assert(wxID_OPEN == 5000 && wxID_CLOSE == 5001 && wxID_SAVE == 5003 && wxID_SAVEAS == 5004 &&
                  wxID_EXIT == 5006 && wxID_UNDO == 5007 && wxID_REDO == 5008 && wxID_ABOUT == 5014 &&
                  wxID_CUT == 5031 && wxID_COPY == 5032 && wxID_PASTE == 5033 && wxID_DELETE == 5038 &&
                  wxID_PROPERTIES == 5041,
              "the window's commands use the toolkit's standard ids");

// Builds the window in an order that matters: the canvas first, since the bars take its pointer;
// then the panes; then the menu that lists them; last the layout. The stored perspective is loaded
// at the end so that it wins over the rows worked out here.
MainFrame::MainFrame(wxWindow* padre, wxWindowID id)
    : wxFrame(padre, id, textoTraducido("Sectiva"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame") {
    // Seven colours, and abreFichero takes its remainder with a literal 7 while importa uses the
    // palette's size. Removing a colour here without changing that 7 would let the index run past
    // the vector.
    for (uint32_t c : {0xFF0000FFu, 0xFFFF00FFu, 0x00FF00FFu, 0x00FFFFFFu, 0x0000FFFFu, 0xFF00FFFFu, 0xFFFFFFFFu})
        paleta_.push_back(ColorRGBA(c));
    gestor_.SetManagedWindow(this);
    ponIconoPrograma(this, Programa::Sectiva);
    figuras_.borraCapas();

    canvas_ = new EdicionCanvasGL(this, CanvasGL::getContextoGL(this), ID_CANVAS);
    canvas_->setContenedor(&figuras_);
    auto* seleccion = new EstadoSeleccion();
    seleccion->setModoSeleccion(4);
    canvas_->getEstado().fijaEstadoDefecto(seleccion);
    gestor_.AddPane(canvas_, wxAuiPaneInfo().Name("canvas").CenterPane());

    slider_ = new EditSlider(this, ID_SLIDER, wxEmptyString, 0, 0, 100, wxDefaultPosition, wxDefaultSize, 0x6004,
                             wxDefaultValidator, "edit_slider");
    // Three decimals agree with the "%0.3lf" used for P.K. values in the dialogs. The range given
    // above is a start value; the real positions come from the files' P.K. lists in anadePagina
    // and rehaceSlider.
    slider_->setDecimales(3);

    book_ = new wxChoicebook(this, ID_BOOK);
    gestor_.AddPane(book_, wxAuiPaneInfo().Name("book").CaptionVisible(false).Left().BestSize(wxSize(300, -1)));
    gridFicheros_ = creaGridFicheros(this, &ficheros_);
    gestor_.AddPane(gridFicheros_,
                    wxAuiPaneInfo().Name("gridFicheros").CaptionVisible(false).Left().BestSize(wxSize(300, 120)));

    std::vector<wxWindow*> barrasPaneles;
    // Registers a bar as a dockable pane and remembers it; the order of these calls is the order
    // in which the rows are filled further down. The pane's name is the untranslated title and its
    // caption the translated one. Saved layouts find panes by name, so changing a title makes the
    // stored position of that bar useless.
    auto barra = [this, &barrasPaneles](ToolBarCanvasGL* b) {
        barrasPaneles.push_back(b);
        gestor_.AddPane(b, wxAuiPaneInfo()
                               .ToolbarPane()
                               .Top()
                               .Row(0)
                               .Floatable(true)
                               .TopDockable(true)
                               .BottomDockable(false)
                               .LeftDockable(false)
                               .RightDockable(false)
                               .Resizable(false)
                               .DestroyOnClose(false)
                               .Name(b->getTitulo())
                               .Caption(textoTraducido(b->getTitulo().utf8_str())));
    };
    barra(new ToolBarDibujo(this, wxID_ANY, canvas_));
    barra(new ToolBarCapas(this, wxID_ANY, canvas_));
    barra(new ToolBarGrid(this, wxID_ANY, canvas_));
    {
        // "Selección" and "Información" stay; the restriction modes go, so
        // a dragged vertex moves freely.
        auto* restricciones = new ToolBarRestricciones(this, wxID_ANY, canvas_);
        // Deleting a tool moves the later ones down, so position 2 is the next to go on every
        // pass. A bar with five tools loses three and keeps positions 0 and 1.
        while (restricciones->GetToolsCount() > 2)
            restricciones->DeleteToolByPos(2);
        // The tools changed after the bar was built, so it has to be laid out again; the row
        // filling below measures it with GetBestSize.
        restricciones->Realize();
        barra(restricciones);
    }
    {
        auto* referencias = new ToolBarReferencias(this, wxID_ANY, canvas_);
        // From the highest position to the lowest, so that a deletion doesn't shift the tools
        // still to be removed. In the order 0, 4, 5 the tools that began at 0, 5 and 7 would go
        // instead.
        for (int pos : {5, 4, 0})
            referencias->DeleteToolByPos(static_cast<size_t>(pos));
        referencias->Realize();
        barra(referencias);
    }
    barra(new ToolBarAyudas(this, wxID_ANY, canvas_));
    barra(new ToolBarEscala(this, wxID_ANY, canvas_));
    barra(new ToolBarModificar(this, wxID_ANY, canvas_));
    // The slider gets a row of its own under the tool bars, so that it is
    // whole on a screen too narrow for all of them.
    gestor_.AddPane(slider_, wxAuiPaneInfo()
                                 .ToolbarPane()
                                 .Top()
                                 .Row(1)
                                 .Floatable(true)
                                 .TopDockable(true)
                                 .BottomDockable(false)
                                 .LeftDockable(false)
                                 .RightDockable(false)
                                 .Resizable(false)
                                 .DestroyOnClose(false)
                                 .Name("Transversal")
                                 .Caption(textoTraducido("Transversal")));

    CreateStatusBar(2, wxSTB_DEFAULT_STYLE, 0, "status_line");

    barraMenus_ = new wxMenuBar;
    auto* fichero = new wxMenu;
    // An empty label with a standard id makes wxWidgets supply the text, and the shortcut where it
    // has one. Only the help string shown in the status bar is given here.
    fichero->Append(wxID_OPEN, wxEmptyString, textoTraducido("Abre un fichero de transversales"));
    fichero->Append(wxID_CLOSE, wxEmptyString, textoTraducido("Cierra el fichero de transversales actual"));
    fichero->AppendSeparator();
    fichero->Append(wxID_SAVE, wxEmptyString, textoTraducido("Guarda el fichero de transversales actual"));
    fichero->Append(wxID_SAVEAS, wxEmptyString,
                    textoTraducido("Guarda el fichero de transversales con un nuevo nombre"));
    fichero->AppendSeparator();
    auto* importar = new wxMenu;
    importar->Append(ID_IMPORTAR_LANDXML, textoTraducido("Perfiles LandXML..."));
    importar->Append(ID_IMPORTAR_MXROAD, textoTraducido("Perfiles MXRoad..."));
    fichero->Append(ID_IMPORTAR, textoTraducido("Importar"), importar);
    fichero->AppendSeparator();
    fichero->Append(wxID_EXIT, wxEmptyString, textoTraducido("Salir del Sectiva"));
    barraMenus_->Append(fichero, textoTraducido("Fichero"));

    auto* edicion = new wxMenu;
    edicion->Append(wxID_UNDO);
    edicion->Append(wxID_REDO);
    edicion->AppendSeparator();
    edicion->Append(wxID_CUT);
    edicion->Append(wxID_COPY);
    edicion->Append(wxID_PASTE);
    barraMenus_->Append(edicion, textoTraducido("&Edición"));

    auto* ver = new wxMenu;
    ver->AppendCheckItem(ID_ZOOM_AUTOMATICO, textoTraducido("Zoom automático"),
                         textoTraducido("Hacer zoom extensión al cambiar de perfil"));
    ver->AppendSeparator();
    auto* barras = new wxMenu;
    // The items take consecutive ids from ID_PRIMERA_BARRA, and the result is how many there are.
    // This runs after the panes were added to the manager, since the list is made from it.
    numBarras_ = anadeMenuBarras(gestor_, ID_PRIMERA_BARRA, barras);
    ver->AppendSubMenu(barras, textoTraducido("Barras de Herramientas"));
    barraMenus_->Append(ver, textoTraducido("&Ver"));
    // Both ends of the range count: with eight bars it goes from the first id to the first plus 7.
    // The max keeps the end from falling before the start when there are none.
    Bind(wxEVT_MENU, &MainFrame::OnBarra, this, ID_PRIMERA_BARRA, ID_PRIMERA_BARRA + std::max(numBarras_, 1) - 1);

    auto* herramientas = new wxMenu;
    herramientas->Append(ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."),
                         textoTraducido("Cambia el P.K. inicial de los perfiles"));
    herramientas->Append(ID_DESPLAZAR_EJE, textoTraducido("Desplazar eje..."),
                         textoTraducido("Desplaza el transversal horizontalmente"));
    herramientas->Append(ID_DESPLAZAR_COTA, textoTraducido("Desplazar cota..."),
                         textoTraducido("Desplaza el transversal verticalmente"));
    herramientas->AppendSeparator();
    herramientas->Append(ID_PROLONGAR, textoTraducido("Prolongar perfil..."),
                         textoTraducido("Prolonga los extremos del perfil"));
    herramientas->Append(ID_INVERTIR, textoTraducido("Invertir sentido..."),
                         textoTraducido("Invierte el orden de los puntos de todos los transversal"));
    herramientas->AppendSeparator();
    herramientas->Append(wxID_PROPERTIES, textoTraducido("Configuración..."));
    barraMenus_->Append(herramientas, textoTraducido("&Herramientas"));

    auto* ayuda = new wxMenu;
    ayuda->Append(wxID_ABOUT, textoTraducido("Acerca de..."), textoTraducido("Acerca del Sectiva"));
    barraMenus_->Append(ayuda, textoTraducido("&Ayuda"));
    SetMenuBar(barraMenus_);
    // Checking an item from code raises no menu event, so OnZoomAutomatico doesn't run. The canvas
    // gets the matching option from OnActivar, which reads this mark when the window becomes
    // active.
    barraMenus_->Check(ID_ZOOM_AUTOMATICO, true);

    // These event types are plain numbers at this point, so the tag is built around each of them
    // to tell Bind which event class the handler receives.
    for (int tipo :
         {kEVT_PRIMERO, kEVT_ANTERIOR, kEVT_RETROCEDER, kEVT_PARAR, kEVT_AVANZAR, kEVT_SIGUIENTE, kEVT_ULTIMO})
        Bind(wxEventTypeTag<EventoNavegacion>(tipo), &MainFrame::OnNavegacion, this);
    Bind(wxEventTypeTag<EventoCanvas>(kEVT_CANVAS), &MainFrame::OnCanvas, this, ID_CANVAS);
    Bind(wxEventTypeTag<EventoCoordenadas>(kEVT_COORDENADAS), &MainFrame::OnCoordenadas, this);
    // GTK's controls (the slider among them) take Page Up and Page Down
    // before the application sees them: the frame looks at keys first.
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnGanchoTecla, this);

    canvas_->activaOpcion(5);
    // Without a window manager (a virtual screen) maximizing does nothing:
    // the window then opens at a size that shows every pane.
    SetSize(wxSize(1280, 860));
    Maximize(true);
    // The tool bars fill the rows in their order, each row as wide as the
    // window is now, so that all of them are whole in the first window;
    // the slider goes under them.
    const int ancho = GetClientSize().x;
    // Fills rows from left to right. With a width of 1000 and bars of 400, 500 and 300, borders
    // included, the first two use 900 of row 0; the third would reach 1200, so it opens row 1 at
    // position 0.
    int fila = 0, usado = 0, posicion = 0;
    for (wxWindow* b : barrasPaneles) {
        const int w = b->GetBestSize().x + 16;  // the gripper and the dock's borders
        // The test on usado keeps a bar wider than the window from leaving an empty row before it:
        // it stays in the row it has just opened, and the next bar moves on.
        if (usado > 0 && usado + w > ancho) {
            ++fila;
            usado = 0;
            posicion = 0;
        }
        gestor_.GetPane(b).Row(fila).Position(posicion++);
        usado += w;
    }
    // Replaces the row 1 given when the pane was added, since the bars may by now take more than
    // one row.
    gestor_.GetPane(slider_).Row(fila + 1);
    wxString perspectiva;
    // Without a stored layout Read returns false and the rows above stand. With one, the panes are
    // matched by name and their rows and positions are overwritten.
    if (wxConfigBase* cfg = wxConfigBase::Get(true); cfg && cfg->Read("MainLayout", &perspectiva))
        gestor_.LoadPerspective(perspectiva);
    // Pane settings have no visible effect until the manager is updated, so this comes after the
    // last of them.
    gestor_.Update();
}

// The layout is saved while the manager still has its panes, and UnInit must run before the
// managed window is gone. The children are destroyed by hand because the base class would do it
// after this class's members, among them the files and the figures, had already been destroyed.
MainFrame::~MainFrame() {
    if (wxConfigBase* cfg = wxConfigBase::Get(true))
        cfg->Write("MainLayout", gestor_.SavePerspective());
    gestor_.UnInit();
    // The pages and the grid show the files' tables: they go first.
    DestroyChildren();
}

int MainFrame::getContadorFicheros() { return contadorFicheros; }

// Gives null for an index out of range or a page of another class. OnSeleccionCelda relies on this
// when it passes the -1 that getFicheroActual returns with no file chosen.
TransversalPanel* MainFrame::getPagina(int indice) const {
    if (indice < 0 || indice >= static_cast<int>(book_->GetPageCount()))
        return nullptr;
    return dynamic_cast<TransversalPanel*>(book_->GetPage(static_cast<size_t>(indice)));
}

// The selected page's index is also the file's index, or -1 if there is none. The second test
// covers the moment in OnCerrar when the file is gone but its page isn't: closing the third of
// three leaves selection 2 with two files, and the answer is -1.
int MainFrame::getFicheroActual() const {
    const int sel = book_->GetSelection();
    return sel == wxNOT_FOUND || sel >= ficheros_.getNumFicheros() ? -1 : sel;
}

// Imports are recognised by the address of the file object, not by path or index, so the mark
// survives when other files are closed and the indices change.
bool MainFrame::esImportado(int indice) const { return importados_.count(ficheros_.getFichero(indice)) > 0; }

// --- Files ---

bool MainFrame::abreFichero(const wxString& ruta) {
    const std::string r = ruta.utf8_string();
    // A file already open isn't loaded again. The caller gets the same false as for a failed read,
    // but no message is shown.
    if (ficheros_.estaAbierto(r))
        return false;
    std::string error, aviso;
    bool ok = false;
    {
        // The braces destroy the progress dialog before any message box appears; it is modal to
        // the application and would otherwise still be up beside the error.
        wxProgressDialog progreso(textoTraducido("Abriendo transversales"), ruta, 1, nullptr,
                                  wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        // The counter rises only after a successful load, at the end of the method, so a file that
        // fails to open doesn't use up a colour.
        ok = ficheros_.abreFichero(r, paleta_[static_cast<size_t>(contadorFicheros % 7)], &error, &aviso);
    }
    if (!ok) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido abrir el fichero de transversales:\n%s\n%s"),
                                        ruta, desdeUtf8(error)),
                       textoTraducido("Abrir"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // The order of these steps is fixed. anadePagina settles pkActual_ and creates the page,
    // muestraPaginas fills it for that station, dibujaTransversales reads the grids, and the zoom
    // to extents needs the figures to be there.
    anadePagina();
    muestraPaginas(false);
    dibujaTransversales();
    canvas_->ampliaExtension();
    ++contadorFicheros;
    // A warning isn't a failure: the file is already open and drawn when the message appears, and
    // the result is still true.
    if (!aviso.empty())
        muestraMensaje(wxString::Format("%s\n%s", ruta, desdeUtf8(aviso)), textoTraducido("Abrir"),
                       wxOK | wxICON_WARNING, this);
    return true;
}

void MainFrame::refrescaGridFicheros() { gridFicheros_->setSerializable(&ficheros_, true); }

// Makes the page for the last file of the list, so it must be called once, right after a file is
// added. The page goes to the end of the book, which keeps page and file indices equal.
void MainFrame::anadePagina() {
    const int n = ficheros_.getNumFicheros();
    if (n == 0)
        return;
    std::vector<double> pks;
    ficheros_.getPKs(n - 1, pks);
    slider_->setValores(pks);
    // The first file sets the station: its first P.K., or 0 if it has no sections. With further
    // files the station is whatever the slider shows once it has the new values.
    if (n == 1)
        pkActual_ = pks.empty() ? 0.0 : pks.front();
    else
        pkActual_ = slider_->getValor();
    FicheroTransversales* f = ficheros_.getFichero(n - 1);
    auto* pagina = new TransversalPanel(book_, ID_PAGINA);
    book_->AddPage(pagina, desdeUtf8(nombreSinExtension(f->getNombre())));
    refrescaGridFicheros();
    // Adding a file and filling its page is no change by the user. An import still gets offered
    // for saving, because that depends on importados_ and not on this flag.
    f->setModificado(false);
}

void MainFrame::siguienteTransversal() { slider_->incrementaPosicion(); }
void MainFrame::anteriorTransversal() { slider_->decrementaPosicion(); }

// Climbs from the focused window to its parents, because the focus may lie in a child of the book
// or the grid, such as a cell area. With no focused window the loop doesn't run and the answer is
// false.
bool MainFrame::focoEnListas() const {
    for (wxWindow* w = wxWindow::FindFocus(); w != nullptr; w = w->GetParent())
        if (w == book_ || w == gridFicheros_)
            return true;
    return false;
}

// True means the key has been used up. Inside the lists Page Up and Page Down are left to the
// control, which scrolls with them; elsewhere they go to the previous or next section.
bool MainFrame::teclaNavegacion(int tecla) {
    if (tecla != WXK_PAGEUP && tecla != WXK_PAGEDOWN)
        return false;
    if (focoEnListas())
        return false;
    if (tecla == WXK_PAGEUP)
        anteriorTransversal();
    else
        siguienteTransversal();
    return true;
}

void MainFrame::OnGanchoTecla(wxKeyEvent& evento) {
    // Skip passes the key on to the focused control. Without it this hook, which sees keys first,
    // would swallow ordinary typing in the grids.
    if (!teclaNavegacion(evento.GetKeyCode()))
        evento.Skip();
}

void MainFrame::OnTecla(wxKeyEvent&) {}

void MainFrame::OnAbrir(wxCommandEvent&) {
    wxFileDialog d(this, wxEmptyString, wxEmptyString, wxEmptyString, textoTraducido(kComodinTra),
                   wxFD_OPEN | wxFD_MULTIPLE, wxDefaultPosition, wxDefaultSize, "filedlg");
    wxString elegida;
    if (muestraModal(d, &elegida) != wxID_OK)
        return;
    wxArrayString rutas;
    d.GetPaths(rutas);
    // When the dialog's own list is empty, the path handed back by muestraModal is taken instead.
    if (rutas.empty() && !elegida.empty())
        rutas.Add(elegida);
    // The result is ignored on purpose of the loop: a file that fails shows its own message and
    // the remaining ones are still tried.
    for (const wxString& r : rutas)
        abreFichero(r);
}

// Closes the current file after asking. A modified or imported file gets the three-way question;
// an unchanged one gets a plain confirmation. Answering No to the first closes the file and drops
// its changes.
void MainFrame::OnCerrar(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    const FicheroTransversales* f = ficheros_.getFichero(k);
    if (f->estaModificado() || esImportado(k)) {
        // Work that was never saved is offered for saving first; Cancel, or
        // a save that does not happen, keeps the file open.
        const wxString nombre = esImportado(k) ? desdeUtf8(nombreSinExtension(f->getNombre()))
                                               : desdeUtf8(f->getRuta());
        const int r = muestraMensaje(wxString::Format(textoTraducido(
                                                          "El fichero de transversales tiene cambios sin guardar:\n%s\n"
                                                          "¿Desea guardarlo antes de cerrarlo?"),
                                                      nombre),
                                     textoTraducido("Cerrar transversales"), wxYES_NO | wxCANCEL | wxICON_QUESTION,
                                     this);
        if (r == wxCANCEL || (r == wxYES && !guardaFichero(k)))
            return;
    } else if (muestraMensaje(wxString::Format(textoTraducido(
                                                   "¿Está seguro de querer cerrar el fichero de transversales?\n%s"),
                                               desdeUtf8(f->getRuta())),
                              textoTraducido("Cerrar transversales"), wxYES_NO | wxICON_QUESTION, this) != wxYES) {
        return;
    }
    // The mark goes while the pointer is still valid. If it stayed, a later file created at the
    // same address would be taken for an import.
    importados_.erase(f);
    ficheros_.cierraFichero(k);
    // Removing the page at the same index brings pages and files back in step, so the redraw comes
    // after it.
    book_->DeletePage(static_cast<size_t>(k));
    refrescaGridFicheros();
    dibujaTransversales();
}

// Returns true only if the file was written. A missing file, a cancelled file dialog and a write
// error all give false, and OnCerrar and OnCerrarVentana depend on that to keep unsaved work open.
bool MainFrame::guardaFichero(int indice) {
    FicheroTransversales* f = ficheros_.getFichero(indice);
    if (f == nullptr)
        return false;
    std::string ruta = f->getRuta();
    const bool importado = esImportado(indice);
    // An import has a placeholder path, so a name is asked for before writing; other files go
    // straight to their own path.
    if (importado) {
        wxString elegida;
        if (!pideFichero(this, textoTraducido("Select a file"), textoTraducido(kComodinTra),
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, elegida))
            return false;
        ruta = elegida.utf8_string();
    }
    std::string error;
    if (!f->guarda(ruta, &error)) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido guardar el fichero de transversales:\n%s\n%s"),
                                        desdeUtf8(ruta), desdeUtf8(error)),
                       textoTraducido("Guardar"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // An import becomes an ordinary file only once the write has succeeded. After an error it
    // keeps its placeholder and its mark, and the next attempt asks for a name again.
    if (importado) {
        importados_.erase(f);
        f->setRuta(ruta);
        book_->SetPageText(static_cast<size_t>(indice), desdeUtf8(nombreSinExtension(f->getNombre())));
        gridFicheros_->ForceRefresh();
    }
    f->setModificado(false);
    return true;
}

void MainFrame::OnGuardar(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k >= 0)
        guardaFichero(k);
}

void MainFrame::OnGuardarComo(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    wxString elegida;
    if (!pideFichero(this, textoTraducido("Select a file"), textoTraducido(kComodinTra),
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, elegida))
        return;
    // A copy: the open file keeps its own path and flag.
    std::string error;
    // Since the mark in importados_ also stays, an import saved through this command is still
    // offered for saving when it is closed.
    if (!ficheros_.getFichero(k)->guarda(elegida.utf8_string(), &error))
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido guardar el fichero de transversales:\n%s\n%s"),
                                        elegida, desdeUtf8(error)),
                       textoTraducido("Guardar como"), wxOK | wxICON_ERROR, this);
}

// Reads into an object owned here, so that the early returns discard it and the open files are
// untouched until the import has worked. From there on it follows the same steps as abreFichero.
void MainFrame::importa(int id, const wxString& ruta) {
    auto fichero = std::make_unique<FicheroTransversales>();
    std::string error, aviso;
    const std::string fuente = ruta.utf8_string();
    bool ok = false;
    if (id == ID_IMPORTAR_MXROAD) {
        ok = importaTransversalesMxroad(fuente, fichero.get(), &error, &aviso);
    } else {
        ok = importaTransversalesLandXML(
            fuente, fichero.get(),
            [](const std::vector<std::string>& lineas) { return eligeConjuntoLandXML(nullptr, lineas); }, &error,
            &aviso);
        // A cancelled choice imports nothing and says nothing.
        if (ok && fichero->getNumTransversales() == 0)
            return;
    }
    if (!ok) {
        avisaImportacionFallida(textoTraducido(kErrorImportarPerfiles), error, textoTraducido("Importar perfiles"),
                                nullptr);
        return;
    }
    fichero->setRuta(kRutaImportado);
    // Taken before the file is added, so the count is that of the files already open: with eight
    // open, 8 % 7 gives entry 1.
    fichero->setColor(paleta_[static_cast<size_t>(ficheros_.getNumFicheros()) % paleta_.size()]);
    fichero->setModificado(false);
    // Must come before the move below, which leaves the unique_ptr empty. The object itself
    // doesn't move, so the address kept here stays good until OnCerrar or guardaFichero erases it.
    importados_.insert(fichero.get());
    ficheros_.anadeFichero(std::move(fichero));
    anadePagina();
    muestraPaginas(false);
    dibujaTransversales();
    canvas_->ampliaExtension();
    if (!aviso.empty())
        muestraMensaje(desdeUtf8(aviso), textoTraducido("Importar perfiles"), wxOK | wxICON_WARNING, this);
}

void MainFrame::OnImportar(wxCommandEvent& evento) {
    const bool landxml = evento.GetId() == ID_IMPORTAR_LANDXML;
    wxFileDialog d(this, "Select a file", wxEmptyString, wxEmptyString,
                   textoTraducido(landxml ? "Perfiles LandXML (*.xml)|*.xml" : "Perfiles MxRoad (*.mos)|*.mos"),
                   wxFD_OPEN, wxDefaultPosition, wxDefaultSize, "filedlg");
    wxString ruta;
    if (muestraModal(d, &ruta) != wxID_OK)
        return;
    // Falls back on the dialog's own path when muestraModal returned OK without filling in the
    // string.
    if (ruta.empty())
        ruta = d.GetPath();
    importa(evento.GetId(), ruta);
}

// Passing false lets OnCerrarVentana veto, so leaving by the menu goes through the same questions
// as closing the window.
void MainFrame::OnSalir(wxCommandEvent&) { Close(false); }

// Offers the modified files for saving before the window goes. rutas has an entry for each file in
// file order, and modificados holds indices into it, so the index given to the callback can go
// straight to guardaFichero.
void MainFrame::OnCerrarVentana(wxCloseEvent& evento) {
    wxArrayString rutas;
    wxArrayInt modificados;
    for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
        const FicheroTransversales* f = ficheros_.getFichero(i);
        // An import is listed by name, since its path is a placeholder that would tell the user
        // nothing.
        rutas.Add(esImportado(i) ? desdeUtf8(nombreSinExtension(f->getNombre())) : desdeUtf8(f->getRuta()));
        // An import was never saved: it is offered as a modified file is.
        if (f->estaModificado() || esImportado(i))
            modificados.Add(i);
    }
    // A file that could not be written keeps the window open.
    if (!guardaAntesDeSalir(this, rutas, modificados,
                            textoTraducido("Seleccione los transversales a guardar antes de salir"),
                            textoTraducido("Transversales a guardar"), evento.CanVeto(),
                            [this](int i) { return guardaFichero(i); }) &&
        evento.CanVeto()) {
        // Reached only if the close can be refused. A forced close goes on even when saving failed
        // or was cancelled.
        evento.Veto();
        return;
    }
    // Lets the default handler run, and that is what destroys the frame.
    evento.Skip();
}

void MainFrame::OnConfiguracion(wxCommandEvent&) {
    ConfiguracionDialog d(this, wxID_ANY);
    d.insertaPanel(new CanvasConfigPanel(d.getNotebook(), wxID_ANY, canvas_), "General");
    d.insertaPanel(new VentanasConfigPanel(d.getNotebook(), wxID_ANY), "Ventanas");
    // Both panels are in the dialog before the stored settings are read, and Fit comes after so
    // that the size takes in their contents. Cancelling returns before the canvas is touched.
    d.leeConfiguracion(wxConfigBase::Get(true));
    d.Fit();
    if (muestraModal(d) != wxID_OK)
        return;
    canvas_->aplicaConfiguracion();
    canvas_->Refresh(false);
}

void MainFrame::OnAcercaDe(wxCommandEvent&) {
    AboutDialog d(nullptr, wxID_ANY, textoTraducido("Sectiva"), kVersionAcercaSectiva, wxEmptyString);
    muestraModal(d);
}

void MainFrame::OnNada(wxCommandEvent&) {}

void MainFrame::OnBarra(wxCommandEvent& evento) { conmutaBarra(this, evento.GetId(), gestor_, ID_PRIMERA_BARRA); }

// Brings the slider and the menus into line with the current state: commands that need a file are
// enabled only while one is open. It runs often, so it should stay cheap and free of side effects.
void MainFrame::OnActualizaMenus(wxUpdateUIEvent&) {
    const bool hay = ficheros_.getNumFicheros() > 0;
    slider_->Enable(hay);
    if (!barraMenus_)
        return;
    for (int id : {int(wxID_SAVE), int(wxID_SAVEAS), int(wxID_CLOSE), int(ID_DESPLAZAR_PK), int(ID_DESPLAZAR_EJE),
                   int(ID_DESPLAZAR_COTA), int(ID_PROLONGAR), int(ID_INVERTIR)})
        barraMenus_->Enable(id, hay);
    // The processor supplies the texts so that Undo and Redo can name the step they would act on.
    if (wxCommandProcessor* p = canvas_->getProcesadorComandos()) {
        barraMenus_->SetLabel(wxID_UNDO, p->GetUndoMenuLabel());
        barraMenus_->SetLabel(wxID_REDO, p->GetRedoMenuLabel());
    }
    // Walks the consecutive ids of the tool bar menu and stops at the first one without an item,
    // so a gap in the ids would leave the later marks stale.
    for (int id = ID_PRIMERA_BARRA; barraMenus_->FindItem(id) != nullptr; ++id) {
        wxMenuItem* item = barraMenus_->FindItem(id);
        // The item's label has to be the same text as the pane's name. For a name it doesn't know
        // the manager returns a pane that isn't Ok, and the mark is then left as it was.
        const wxAuiPaneInfo& pane = gestor_.GetPane(item->GetItemLabelText());
        if (pane.IsOk())
            item->Check(pane.IsShown());
    }
}

void MainFrame::OnActivar(wxActivateEvent& evento) {
    evento.Skip();
    if (!evento.GetActive())
        return;
    canvas_->setModo(0);
    canvas_->desactivaOpcion(8);
    canvas_->activaOpcion(0x40);
    // Automatic zoom follows its menu item.
    if (barraMenus_ && barraMenus_->IsChecked(ID_ZOOM_AUTOMATICO))
        canvas_->activaOpcion(OPCION_SIGUE_FIGURAS);
    else
        canvas_->desactivaOpcion(OPCION_SIGUE_FIGURAS);
}

void MainFrame::OnMostrar(wxShowEvent& evento) {
    evento.Skip();
    if (!evento.IsShown())
        return;
    canvas_->setModo(0);
    canvas_->desactivaOpcion(8);
}

void MainFrame::OnZoomAutomatico(wxCommandEvent& evento) {
    // Acts at once; OnActivar applies the same mark again whenever the window becomes active.
    if (evento.IsChecked())
        canvas_->activaOpcion(OPCION_SIGUE_FIGURAS);
    else
        canvas_->desactivaOpcion(OPCION_SIGUE_FIGURAS);
}

void MainFrame::OnDeshacer(wxCommandEvent&) { canvas_->deshace(); }
void MainFrame::OnRehacer(wxCommandEvent&) { canvas_->rehace(); }
void MainFrame::OnCortar(wxCommandEvent&) { cortaSeleccion(canvas_); }
void MainFrame::OnCopiar(wxCommandEvent&) { copiaSeleccion(canvas_); }

// --- Section view ---

cad::Polilinea* MainFrame::polilineaDe(int indice) const {
    // The attribute, a base value plus the file's index, is the sole link between a file and its
    // polyline. The result is null when nothing is drawn for that file at this station, or when
    // the figure found isn't a polyline.
    return dynamic_cast<cad::Polilinea*>(figuras_.buscaFiguraPorAtributo(kAtributoTransversal + indice));
}

// Draws one section, reusing the polyline of that index if there is one. A new polyline is filled
// before it enters the container. A section without points draws nothing, which is how files with
// a disabled page stay off the canvas.
void MainFrame::dibujaTransversal(const Transversal& seccion, int indice) {
    if (seccion.getNumPuntos() == 0)
        return;
    cad::Polilinea* p = polilineaDe(indice);
    const bool nueva = p == nullptr;
    if (nueva) {
        p = new PolilineaGL(0);
        p->setAtributo(kAtributoTransversal + indice);
    }
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    transversalAPolilinea(seccion, sy, *p);
    if (nueva)
        figuras_.insertaFigura(p);
}

// Makes the polyline of file k stand out and returns the others to normal; -1 leaves none
// highlighted. It changes properties only, so the callers refresh the canvas afterwards.
void MainFrame::resaltaFichero(int k) {
    for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
        cad::Polilinea* p = polilineaDe(i);
        if (p == nullptr)
            continue;
        if (i == k) {
            // Three pixels: at two the chosen section hardly stands out.
            p->marca(0xC0000000u);
            p->setGrosor(3.0f);
        } else {
            p->desmarca(0xFFFFFFFFu);
            p->setGrosor(1.0f);
        }
    }
}

// Rebuilds the whole drawing from the grid pages. It does nothing while leeFiguras is at work,
// because clearing the layers then would delete the polylines being read.
void MainFrame::dibujaTransversales() {
    if (ocupado_)
        return;
    // Clearing the layers loses both the modified flag and which layers were hidden. They are
    // noted here and put back below, so that a redraw counts as no edit and hidden files remain
    // hidden.
    const bool modificado = figuras_.estaModificado();
    std::vector<std::string> ocultas;
    getCapasOcultas(figuras_, ocultas);
    figuras_.borraCapas();
    for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
        const FicheroTransversales* f = ficheros_.getFichero(i);
        // A layer is made even for a file with no section at this station. That keeps layer and
        // file indices equal, as setCapaActual needs.
        figuras_.insertaCapa(nombreSinExtension(f->getNombre()), f->getColor(), true);
        if (f->buscaPK(pkActual_) >= 0)
            dibujaTransversal(getTransversalPagina(i), i);
    }
    const int k = getFicheroActual();
    if (k >= 0) {
        resaltaFichero(k);
        figuras_.setCapaActual(k);
        figuras_.setModificado(modificado);
    }
    // Works with layer names, because the layers that were hidden no longer exist and new ones
    // have taken their place.
    ocultaCapas(ocultas, figuras_);
    canvas_->Refresh(false);
}

// Loads into each page the section its file has at pkActual_. A file without one shows its first
// section with the page disabled; getTransversalPagina then yields no points, so that section
// isn't drawn at the wrong station.
void MainFrame::muestraPaginas(bool refresca) {
    for (int i = 0; i < static_cast<int>(book_->GetPageCount()) && i < ficheros_.getNumFicheros(); ++i) {
        FicheroTransversales* f = ficheros_.getFichero(i);
        TransversalPanel* pagina = getPagina(i);
        const int idx = f->buscaPK(pkActual_);
        pagina->Enable(idx >= 0);
        if (f->getNumTransversales() == 0)
            continue;
        // Asking for an editable section can set the file's flag, so the earlier value is kept and
        // restored; moving along the stations mustn't mark files as changed.
        const bool modificado = f->estaModificado();
        pagina->setTransversal(f->getTransversalEditable(idx >= 0 ? idx : 0), refresca);
        f->setModificado(modificado);
    }
}

void MainFrame::muestraTransversal(Transversal* seccion, int pagina) {
    if (TransversalPanel* p = getPagina(pagina))
        p->setTransversal(seccion, false);
}

// Builds a copy of what the grid shows, with pkActual_ as its P.K. A missing or disabled page
// gives a section without points. Changes to the copy don't reach the file until the caller
// assigns it back.
Transversal MainFrame::getTransversalPagina(int pagina) {
    Transversal seccion;
    TransversalPanel* p = getPagina(pagina);
    if (p != nullptr && p->IsThisEnabled()) {
        // The section gets as many points as the grid has rows before copiaEn fills it.
        seccion.redimensiona(p->getGrid()->GetNumberRows());
        p->getGrid()->copiaEn(seccion);
    }
    seccion.setPK(pkActual_);
    return seccion;
}

// Copies the polylines back into the files and pages after an edit on the canvas. Files without a
// polyline at this station are passed over and keep their data.
void MainFrame::leeFiguras() {
    // From here to the end dibujaTransversales returns at once, even if updating a page raises a
    // change event. The flag must be cleared on the way out, so an early return added in between
    // would stop later redraws.
    ocupado_ = true;
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    // Avoids a division by zero when elevations are recovered from y below.
    if (sy == 0.0)
        sy = 1.0;
    const int actual = getFicheroActual();
    for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
        const cad::Polilinea* p = polilineaDe(i);
        if (p == nullptr)
            continue;
        Transversal seccion;
        seccion.setPK(pkActual_);
        for (int j = 0; j < p->getNumPuntos(); ++j) {
            const Punto3D& v = p->getPunto(j);
            PuntoTransversal punto;
            punto.desplazamiento = v.x;
            // Undoes the factor applied by transversalAPolilinea: y = 1000 at scale 10 is an
            // elevation of 100.
            punto.cota = v.y / sy;
            punto.codigo = p->getEtiqueta(j);
            seccion.anadePunto(punto);
        }
        FicheroTransversales* f = ficheros_.getFichero(i);
        const int idx = f->buscaPK(pkActual_);
        // The file had no section here, so the polyline becomes a new one. Its place is looked up
        // again after the insertion, the page is given the stored section and not the local copy,
        // and it is enabled so that later reads see its rows.
        if (idx < 0) {
            f->insertaTransversal(seccion);
            const int nuevo = f->buscaPK(pkActual_);
            muestraTransversal(f->getTransversalEditable(nuevo), i);
            getPagina(i)->Enable(true);
            f->setModificado(true);
        } else {
            const bool modificado = f->estaModificado();
            Transversal* destino = f->getTransversalEditable(idx);
            *destino = seccion;
            muestraTransversal(destino, i);
            // Every drawn section is written back, but only the current file counts as changed;
            // the others keep the flag they had.
            f->setModificado(i == actual ? true : modificado);
        }
        if (TransversalPanel* pagina = getPagina(i))
            pagina->getGrid()->ForceRefresh();
    }
    ocupado_ = false;
}

// Moves the window to the station shown by the slider. A canvas operation in progress is cancelled
// first, as it may refer to figures about to go. The pages are loaded before the drawing is
// rebuilt from them.
void MainFrame::OnPosicion(wxScrollEvent&) {
    canvas_->getEstado().cancelaEstado();
    pkActual_ = slider_->getValor();
    muestraPaginas(true);
    figuras_.borraTodo();
    // The undo steps act on figures of the station just left, so they can't outlive them: changing
    // station ends the undo history.
    if (wxCommandProcessor* p = canvas_->getProcesadorComandos())
        p->ClearCommands();
    dibujaTransversales();
    // The drawing now matches the data of the new station, so it starts out as unmodified.
    figuras_.setModificado(false);
}

void MainFrame::OnNavegacion(EventoNavegacion& evento) {
    const wxEventType tipo = evento.GetEventType();
    if (tipo == kEVT_PRIMERO)
        slider_->cambiaPosicion(slider_->getMinimo());
    else if (tipo == kEVT_ULTIMO)
        slider_->cambiaPosicion(slider_->getMaximo());
    else if (tipo == kEVT_AVANZAR)
        slider_->incrementaPosicion();
    else if (tipo == kEVT_RETROCEDER)
        slider_->decrementaPosicion();
}

// Runs while the page is changing, when the book may still report the old selection. The new index
// is therefore taken from the event and not from getFicheroActual.
void MainFrame::OnCambioPagina(wxBookCtrlEvent& evento) {
    evento.Skip();
    if (ficheros_.getNumFicheros() == 0)
        return;
    const int n = evento.GetSelection();
    FicheroTransversales* f = ficheros_.getFichero(n);
    if (f == nullptr)
        return;
    const int idx = f->buscaPK(pkActual_);
    if (idx >= 0) {
        const bool modificado = f->estaModificado();
        muestraTransversal(f->getTransversalEditable(idx), n);
        resaltaFichero(n);
        canvas_->Refresh(false);
        f->setModificado(modificado);
    }
    if (figuras_.getNumCapas() > 0) {
        figuras_.setCapaActual(n);
        // Type 7 carries a page index. OnCanvas answers that type with ChangeSelection, which
        // raises no page event, so the two handlers can't keep calling each other.
        canvas_->enviaEvento(7, n);
    }
}

void MainFrame::OnCambioFicheros(EventoCambio&) { dibujaTransversales(); }

// Type 1 is treated as an edit of the current table and becomes an undoable step on its polyline.
// Any other type rebuilds the drawing without adding one.
void MainFrame::OnCambioTabla(EventoCambio& evento) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    if (evento.tipo != 1) {
        dibujaTransversales();
        return;
    }
    figuras_.setModificado(true);
    ficheros_.getFichero(k)->setModificado(true);
    cad::Polilinea* p = polilineaDe(k);
    if (p == nullptr)
        return;
    // The copy must be made before the polyline is rewritten, because it holds the old shape. The
    // command swaps the two, which is what lets the edit be undone.
    cad::Figura* copia = p->clona();
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    transversalAPolilinea(getTransversalPagina(k), sy, *p);
    resaltaFichero(k);
    figuras_.getHistorial().insertaComando(new cad::ComandoIntercambia(p, copia));
    // The step is recorded twice: the swap in the figures' history, and a named command in the
    // processor, where the Undo menu looks.
    if (wxCommandProcessor* procesador = canvas_->getProcesadorComandos())
        procesador->Submit(new ::ComandoContenedor(&figuras_, textoTraducido("Cambio tabla")));
    canvas_->Refresh(false);
}

// Puts a point on the canvas where the selected row's vertex is. A single marker, found by its
// attribute, is moved about; after a redraw has cleared the layers it is created again on the next
// selection.
void MainFrame::OnSeleccionCelda(wxGridEvent& evento) {
    evento.Skip();
    const bool modificado = figuras_.estaModificado();
    std::vector<cad::Figura*> marcas;
    figuras_.buscaFigurasPorAtributo(kAtributoMarcador, marcas);
    cad::Puntos* marca = marcas.empty() ? nullptr : dynamic_cast<cad::Puntos*>(marcas.front());
    if (marca == nullptr) {
        // A figure needs a layer to go into, and with no file open there may be none.
        if (figuras_.getCapaActual() == nullptr)
            return;
        auto* nueva = new PuntosGL(1);
        nueva->insertaPunto(Punto3D(0.0, 0.0, 0.0));
        nueva->setColorRGBA(255, 255, 0, 255);
        nueva->setAtributo(kAtributoMarcador);
        figuras_.insertaFigura(nueva);
        marca = nueva;
    }
    const int k = getFicheroActual();
    if (TransversalPanel* pagina = getPagina(k); pagina != nullptr && marca->getNumPuntos() > 0) {
        const int fila = evento.GetRow();
        double x = 0.0, y = 0.0;
        // Column 0 is the offset and column 1 the elevation. ToCDouble expects a decimal point
        // whatever the user's locale, so the cell text has to use one.
        pagina->getGrid()->GetCellValue(fila, 0).ToCDouble(&x);
        pagina->getGrid()->GetCellValue(fila, 1).ToCDouble(&y);
        double sx = 1.0, sy = 1.0, sz = 1.0;
        canvas_->getEscala(sx, sy, sz);
        // The elevation is multiplied by the vertical scale, as for the polylines; without it the
        // marker would leave the line at scales other than 1.
        marca->getPunto(0) = Punto3D(x, y * sy, 0.0);
    }
    canvas_->Refresh(false);
    // Moving the marker isn't an edit, so the flag returns to what it was on entry.
    figuras_.setModificado(modificado);
}

void MainFrame::OnCanvas(EventoCanvas& evento) {
    // The type decides which side is the source: 1 copies the drawing into the files, 6 rebuilds
    // the drawing from the pages, and 7 selects the page whose index comes in valor.
    switch (evento.tipo) {
    case 1: leeFiguras(); break;
    case 6: dibujaTransversales(); break;
    case 7:
        if (evento.valor >= 0 && evento.valor < static_cast<int>(book_->GetPageCount())) {
            book_->ChangeSelection(static_cast<size_t>(evento.valor));
            resaltaFichero(evento.valor);
            canvas_->Refresh(false);
        }
        break;
    default: break;
    }
}

void MainFrame::OnCoordenadas(EventoCoordenadas& evento) {
    double x = 0.0, y = 0.0, z = 0.0;
    bool absoluto = true;
    evento.getPunto(x, y, z, absoluto);
    SetStatusText(wxString::Format(textoTraducido("X=%0.3lf Y=%0.3lf"), x, y), 0);
    SetStatusText(canvas_->getEstado().getMensaje(), 1);
}

// --- Edit commands ---

Transversal* MainFrame::seccionActual(int* indice) {
    // Returns the file's own section at pkActual_, not a copy, so writing to it changes the file
    // and the caller must set the flag. When the file has no such section the result is null and
    // indice receives -1; with no file chosen indice isn't written.
    const int k = getFicheroActual();
    if (k < 0)
        return nullptr;
    FicheroTransversales* f = ficheros_.getFichero(k);
    const int idx = f->buscaPK(pkActual_);
    if (indice)
        *indice = idx;
    if (idx < 0)
        return nullptr;
    // Taking it for a change does not by itself mark the file.
    const bool modificado = f->estaModificado();
    Transversal* seccion = f->getTransversalEditable(idx);
    f->setModificado(modificado);
    return seccion;
}

// Rebuilds the slider's list from the files, needed whenever a P.K. has changed. It then goes to
// the first value not below pk: with 0, 20 and 40, a pk of 25 gives position 2. The search needs
// the values in ascending order.
void MainFrame::rehaceSlider(double pk) {
    slider_->borraValores();
    for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
        std::vector<double> pks;
        ficheros_.getPKs(i, pks);
        slider_->setValores(pks);
    }
    const std::vector<double>& valores = slider_->getValores();
    const auto it = std::lower_bound(valores.begin(), valores.end(), pk);
    slider_->cambiaPosicion(static_cast<int>(it - valores.begin()));
}

void MainFrame::OnDesplazarPK(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    FicheroTransversales* f = ficheros_.getFichero(k);
    double minimo = 0.0, maximo = 0.0;
    f->getRangoPK(minimo, maximo);
    PerfilDialog d(this, wxID_ANY, "Desplazar P.K.", "P.K. inicial");
    // Proposes the file's lowest P.K., or 0 when it has no sections and the range means nothing.
    d.valor = wxString::Format("%0.3lf", f->getNumTransversales() > 0 ? minimo : 0.0);
    d.aplicar = 1;
    if (muestraModal(d) != wxID_OK)
        return;
    const double v = d.getValor();
    // A value of 1 applies the change to the whole file; anything else sets the P.K. of the
    // current section alone.
    if (d.aplicar == 1) {
        f->desplazaPK(v);
        f->setModificado(true);
    } else {
        int idx = -1;
        Transversal* actual = seccionActual(&idx);
        if (actual == nullptr)
            return;
        // The new P.K. goes through a section of its own so that the search uses the value as a
        // section stores it, before the real one is touched.
        Transversal prueba;
        prueba.setPK(v);
        const int otro = f->buscaPK(prueba.getPK());
        // Finding the section itself is no clash, so entering its present P.K. again is accepted.
        if (otro >= 0 && otro != idx) {
            // Two sections at one P.K. would be saved as one.
            muestraMensaje(wxString::Format(textoTraducido("El fichero ya tiene un perfil en el P.K. %0.3lf."),
                                            prueba.getPK()),
                           textoTraducido("Desplazar P.K."), wxOK | wxICON_INFORMATION, this);
            return;
        }
        actual->setPK(v);
        f->setModificado(true);
        // The new P.K. may belong elsewhere in the file, and lookups by P.K. come next. The index
        // found earlier doesn't count after this.
        f->ordena();
    }
    rehaceSlider(v);
    dibujaTransversales();
}

// Shared by the two shift commands; cota chooses the axis. A value of 2.5 gives (2.5, 0) for the
// axis and (0, 2.5) for the elevation.
void MainFrame::desplaza(const char* titulo, const char* etiqueta, bool cota) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    FicheroTransversales* f = ficheros_.getFichero(k);
    PerfilDialog d(this, wxID_ANY, titulo, etiqueta);
    d.valor = "0.000";
    d.aplicar = 1;
    if (muestraModal(d) != wxID_OK)
        return;
    const double v = d.getValor();
    const double dx = cota ? 0.0 : v, dy = cota ? v : 0.0;
    if (d.aplicar == 1) {
        for (int i = 0; i < f->getNumTransversales(); ++i)
            f->getTransversalEditable(i)->desplaza(dx, dy);
        f->setModificado(true);
        // The sections were changed behind the grids, so the pages are reloaded before the drawing
        // is made from them.
        muestraPaginas(true);
    } else {
        Transversal* actual = seccionActual();
        // This test also covers the copy below: with no section at this station the page is
        // disabled, and getTransversalPagina would return an empty one.
        if (actual == nullptr)
            return;
        auxiliar_ = getTransversalPagina(k);
        auxiliar_.desplaza(dx, dy);
        *actual = auxiliar_;
        f->setModificado(true);
        // The page goes on editing the file's own section.
        muestraTransversal(actual, k);
        getPagina(k)->setTransversal(actual, true);
    }
    dibujaTransversales();
}

void MainFrame::OnDesplazarEje(wxCommandEvent&) { desplaza("Desplazar eje", "Desplazamiento", false); }
void MainFrame::OnDesplazarCota(wxCommandEvent&) { desplaza("Desplazar cota", "Cota", true); }

// Extends the current section at its ends. The work is done on a copy of the page, which is then
// written over the file's section, so the page has to be loaded again before redrawing.
void MainFrame::OnProlongar(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    ProlongarPerfilDialog d(this, wxID_ANY);
    if (muestraModal(d) != wxID_OK)
        return;
    FicheroTransversales* f = ficheros_.getFichero(k);
    Transversal* actual = seccionActual();
    if (actual == nullptr)
        return;
    const double distancia = d.getDistancia();
    const std::string codigo = d.codigo.utf8_string();
    auxiliar_ = getTransversalPagina(k);
    if (d.modo == 0) {
        auxiliar_.prolongaHorizontal(distancia, d.sentido, codigo);
    } else if (d.modo == 1) {
        auxiliar_.prolongaPendiente(distancia, d.sentido, codigo);
    } else {
        // Gathers the sections that the other files have at the same P.K., as candidates to
        // intersect with. The pointers belong to those files and are used at once. Files without a
        // section there are left out, so the list may be empty.
        std::vector<const Transversal*> otras;
        for (int i = 0; i < ficheros_.getNumFicheros(); ++i) {
            if (i == k)
                continue;
            const FicheroTransversales* o = ficheros_.getFichero(i);
            const int idx = o->buscaPK(auxiliar_.getPK());
            if (idx >= 0)
                otras.push_back(o->getTransversal(idx));
        }
        auxiliar_.prolongaInterseccion(otras, d.sentido, codigo);
    }
    *actual = auxiliar_;
    f->setModificado(true);
    getPagina(k)->setTransversal(actual, true);
    dibujaTransversales();
}

// Turns every section of the file round by reversing the points and changing the sign of the
// offsets. The two together keep the offsets in rising order: -5, 0, 3 is reversed to 3, 0, -5 and
// ends as -3, 0, 5.
void MainFrame::OnInvertir(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    if (muestraMensaje(textoTraducido("¿Está seguro de querer invertir el sentido de todos los transversales?"),
                       textoTraducido("Invertir"), wxYES_NO | wxICON_INFORMATION, this) != wxYES)
        return;
    FicheroTransversales* f = ficheros_.getFichero(k);
    for (int i = 0; i < f->getNumTransversales(); ++i) {
        Transversal* s = f->getTransversalEditable(i);
        s->invierte();
        for (int j = 0; j < s->getNumPuntos(); ++j)
            s->getPuntoEditable(j).desplazamiento = 0.0 - s->getPunto(j).desplazamiento;  // never -0
    }
    f->setModificado(true);
    const int idx = f->buscaPK(pkActual_);
    if (idx >= 0)
        getPagina(k)->setTransversal(f->getTransversalEditable(idx), true);
    dibujaTransversales();
}

// Makes the pasted figure the current file's section at this station, replacing the polyline that
// was there.
void MainFrame::OnPegar(wxCommandEvent&) {
    const int k = getFicheroActual();
    if (k < 0)
        return;
    // Looked up before pasting, because the new figure gets the same attribute and a later search
    // couldn't tell them apart.
    cad::Polilinea* anterior = polilineaDe(k);
    cad::Figura* nueva = pegaFigura(canvas_);
    if (nueva == nullptr)
        return;
    // With this attribute leeFiguras reads the figure as file k's section. If the figure isn't a
    // polyline, polilineaDe gives null and the file is left as it is.
    nueva->setAtributo(kAtributoTransversal + k);
    if (anterior != nullptr) {
        // The old polyline leaves the drawing; undoing this step gives the
        // pasted one the old section back.
        cad::Figura* copia = anterior->clona();
        figuras_.expropia(anterior);
        figuras_.getHistorial().insertaComando(new cad::ComandoIntercambia(nueva, copia));
        if (wxCommandProcessor* procesador = canvas_->getProcesadorComandos())
            procesador->Submit(new ::ComandoContenedor(&figuras_, textoTraducido("Pegar")));
    }
    // Brings the pasted shape into the file and its page, creating the section if the file had
    // none at this station.
    leeFiguras();
    resaltaFichero(k);
    canvas_->Refresh(false);
}
