#pragma once
// What every document window of the editors is besides an MDI child frame:
// a uniform way for the MDI parent to open and save a document and to show a
// text in the document's status line, the document's file name, wildcard,
// drawing and panes, and three services: the child frame's menu bar and the
// stored geometry of child windows.
//
// Geometry keys, in the application's global configuration with no group of
// their own: "X MDI" and "Y MDI" (default 20), "Ancho MDI" and "Alto MDI"
// (default -1, keep the frame's size) and "Maximizada MDI" (default false).
// Every child of a program shares them: the last child closed places the next
// one opened.

#include "cad/contenedor.h"

#include <wx/aui/framemanager.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class wxCloseEvent;
class wxEvent;
class wxFrame;
class wxMDIChildFrame;
class wxTopLevelWindow;
class wxMenu;
class wxMenuBar;
class wxWindow;

// The canvas's part in the menu bar: the kit sits below the canvas, so it
// asks through this interface, which the canvas implements.
class CreadorMenuVista {
public:
    // A new menu, owned by whoever appends it, with the view commands chosen
    // by the option bits (2 the zoom commands, 8 the axes and grid toggles),
    // each connected on `ventana` so that it works from that window's menu bar.
    virtual wxMenu* creaMenuVista(wxWindow* ventana, int opciones) = 0;

protected:
    ~CreadorMenuVista() = default;
};

// The menu of the bar whose title is `titulo` (translated, with or without
// its mnemonic); null when the bar has none or there is no bar.
wxMenu* buscaMenu(wxMenuBar* barra, const char* titulo);

class PlantillaEditorComun {
public:
    PlantillaEditorComun();
    virtual ~PlantillaEditorComun();

    // Loads the file into the document.
    virtual void abreFichero(const wxString& fichero) = 0;
    // Settles the file name (see the .cpp); editors override it, call this
    // one, and write their model to the file name when it answers true.
    virtual bool guardaFichero(const wxString& fichero);
    virtual void reservado1(int, int) {}
    virtual void reservado2(int, int) {}
    // An editor-specific text in the frame's status line.
    virtual void setTextoEstado(const char* texto) = 0;

    // Option bits of creaMenus.
    enum { MENU_NUEVO_CERRAR = 1, MENU_ZOOM = 2, MENU_REJILLA = 4 };

    // Fills a new, empty menu bar: "&Fichero", "&Editar", "&Ver" (with the
    // canvas's "Zoom" and "Rejilla" submenus by the options), "&Herramientas"
    // and "&Ayuda". `ventana` is the child frame on which the canvas connects
    // its commands. The editors pass 7.
    void creaMenus(wxMenuBar* barra, wxWindow* ventana, CreadorMenuVista* canvas, int opciones);

    // Puts the pane toggles at the top of the "&Ver" menu, all checked: the
    // tree (named `arbol`), "Edición numérica" and "Vista gráfica", then a
    // separator.
    void insertaTogglesVer(int idArbol, const wxString& arbol, int idPanel, int idCanvas);

    // Reads the stored geometry into the arguments, whose values are the
    // defaults for absent keys. A maximised child gets three quarters of the
    // display at (16, 16): the size it takes when restored. False, nothing
    // changed, without a global configuration.
    static bool leeGeometriaMDI(wxSize& tamano, wxPoint& posicion, bool& maximizada);
    // Applies the stored geometry to a child being shown.
    static void restauraGeometriaMDI(wxMDIChildFrame* hijo);
    // Stores a child's geometry (its position inside the MDI client area).
    static void escribeGeometriaMDI(int ancho, int alto, int x, int y, bool maximizada);
    // What a document window stores as it closes: its geometry, and its
    // panes' layout under `clave` in the global configuration; then the pane
    // manager lets the window go.
    void guardaDisposicion(wxTopLevelWindow* ventana, const wxString& clave);

    // Save As of the window `ventana`: the save dialog (overwrite asked) on
    // the document's path with its wildcard; the chosen path is saved and,
    // once saved, becomes the window's title.
    void guardaComo(wxTopLevelWindow* ventana);
    // The close event of the document window `ventana`: a modified document
    // first asks `pregunta` (Yes/No, No by default, titled by titulo_), and
    // a No vetoes the close where it may be vetoed. A close that goes on
    // tells `avisado` (when not null) through a marked EventoCambio "cerrar"
    // whose extra is the window, then lets the window go.
    void atiendeCierre(wxCloseEvent& evento, wxWindow* ventana, bool modificado, const wxString& pregunta,
                       wxWindow* avisado);

    // The View menu's pane toggles, each its command id and its pane's window.
    using TogglesPanel = std::vector<std::pair<int, wxWindow*>>;
    // Shows or hides the pane of the toggle `id` (the last one for another
    // id) and lays the panes out again.
    void muestraPanel(int id, bool visible, const TogglesPanel& toggles);
    // The window's own menu bar (never a toolbar of the same ids): Save
    // enabled only for a document with a file name, and each toggle checked
    // while its pane is shown.
    void actualizaMenuDocumento(const TogglesPanel& toggles);

    const wxString& getFichero() const { return fichero_; }
    void setFichero(const wxString& fichero) { fichero_ = fichero; }
    const wxString& getComodin() const { return comodin_; }
    void setComodin(const wxString& comodin) { comodin_ = comodin; }

protected:
    wxString titulo_;   // the caption of the question before closing; no editor sets it
    wxString fichero_;  // empty for a new document never saved
    wxString comodin_;  // the save dialog's wildcard
    ContenedorFiguras dibujo_;
    wxMenuBar* barraMenus_ = nullptr;  // owned by the frame window
    wxWindow* barraEstado_ = nullptr;
    // The frame makes itself the managed window after it is built and calls
    // UnInit before it is destroyed.
    // Gives the bottom dock (the table's pane) this height: the pane manager
    // keeps a bottom dock within a third of the window when it sizes it from
    // the panes, while a dock size given in a layout is kept as given.
    void altoPanelInferior(int alto);
    // A table pane's height for eight whole rows under its toolbar (the
    // pane's dock holds its caption too).
    static int altoTablaOchoFilas(int altoBarra, int altoFilas) { return altoBarra + altoFilas + 56; }
    wxAuiManager gestorPaneles_;
};

// The question when the program ends with modified documents: the list
// `nombres` (titled `titulo`, asking `pregunta`) with the `modificados`
// ticked; each ticked one, in the list's order, is saved through `guarda`.
// Nothing is asked when none is modified. False when the list is cancelled,
// or when a save fails and the end may be vetoed (`puedeVetar`): the program
// then keeps running. When it may not be vetoed, the remaining ticked ones are
// still saved.
bool guardaAntesDeSalir(wxWindow* padre, const wxArrayString& nombres, const wxArrayInt& modificados,
                        const wxString& pregunta, const wxString& titulo, bool puedeVetar,
                        const std::function<bool(int)>& guarda);

// Whether the menu or update event comes from a toolbar of the frame `marco`
// itself: an MDI parent keeps those events instead of passing them to the
// active child, whose handlers may share the tools' ids.
bool esDeBarraPropia(const wxWindow* marco, const wxEvent& evento);

// The last steps of an editor's main window: a status line of `campos`
// fields, the commands `apagados` of its menu bar `barra` disabled until a document is
// open, a least size of 400 x 300, and the window maximised (first sized to
// the display's working area: without a window manager maximising does
// nothing).
void terminaMarcoPrincipal(wxFrame* marco, wxMenuBar* barra, int campos, std::initializer_list<int> apagados);
