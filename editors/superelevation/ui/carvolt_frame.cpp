/*
 * Keeps one cant table in step with three views: a grid, a tree and a drawing. Edits in the grid
 * arrive at OnCambio(), edits in the drawing at OnCanvas(), and undo and redo replace the table;
 * each path then brings the tree and the drawing up to date. Copies of the table as last shown
 * tell which rows differ, so a small edit redraws those rows and anything larger rebuilds the
 * whole. cierraPaso() closes the undo step after the table has its final values.
 */
#include "editors/superelevation/ui/carvolt_frame.h"

#include "editors/superelevation/ui/peralte_grid.h"

#include "appbase/filtros.h"
#include "appbase/formato.h"
#include "appkit/arbol_eventos.h"
#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "cad/figura.h"
#include "cad/polilinea.h"
#include "cad/restriccion.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_seleccion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/fabrica_gl.h"
#include "editors/superelevation/nucleo/curvatura_puntos.h"
#include "editors/superelevation/nucleo/diagrama_curvatura.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"
#include "editors/superelevation/nucleo/exporta_peralte.h"
#include "editors/superelevation/ui/ajustes_peralte.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "editors/superelevation/ui/estado_peralte.h"
#include "editors/superelevation/ui/iconos_peralte.h"
#include "editors/superelevation/ui/peralte_config_panel.h"
#include "editors/superelevation/ui/peralte_panel.h"

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

// The menu whose title, translated and without mnemonics, is the text.

// A command sent by a toolbar (the parent's canvas toolbars, the table's
// record toolbar) rather than by the window's own menu.
bool deBarra(const wxCommandEvent& evento) { return dynamic_cast<wxToolBar*>(evento.GetEventObject()) != nullptr; }

}  // namespace

// The EVT_MENU_RANGE entries take every id between their two ends, so the ids of the panes and
// those of the two polyline commands must stay together and in this order.
wxBEGIN_EVENT_TABLE(CarvoltMDIFrame, wxMDIChildFrame)
    EVT_MENU(wxID_NEW, CarvoltMDIFrame::OnNuevo)
    EVT_MENU(wxID_OPEN, CarvoltMDIFrame::OnAbrir)
    EVT_MENU(wxID_EXIT, CarvoltMDIFrame::OnSalir)
    EVT_MENU(wxID_ABOUT, CarvoltMDIFrame::OnAcercaDe)
    EVT_MENU(wxID_CLOSE, CarvoltMDIFrame::OnCerrarVentana)
    EVT_MENU(wxID_SAVE, CarvoltMDIFrame::OnGuardar)
    EVT_MENU(wxID_SAVEAS, CarvoltMDIFrame::OnGuardarComo)
    EVT_MENU(wxID_UNDO, CarvoltMDIFrame::OnDeshacer)
    EVT_MENU(wxID_REDO, CarvoltMDIFrame::OnRehacer)
    EVT_MENU(wxID_FIND, CarvoltMDIFrame::OnBuscar)
    EVT_MENU(CarvoltMDIFrame::ID_CONFIGURACION, CarvoltMDIFrame::OnConfiguracion)
    EVT_MENU_RANGE(CarvoltMDIFrame::ID_VER_PANEL, CarvoltMDIFrame::ID_VER_ARBOL, CarvoltMDIFrame::OnVerPanel)
    EVT_MENU(CarvoltMDIFrame::ID_INVERTIR, CarvoltMDIFrame::OnInvertir)
    EVT_MENU(CarvoltMDIFrame::ID_DESPLAZAR_PK, CarvoltMDIFrame::OnDesplazarPK)
    EVT_MENU_RANGE(CarvoltMDIFrame::ID_POLILINEA_IZQUIERDA, CarvoltMDIFrame::ID_POLILINEA_DERECHA,
                   CarvoltMDIFrame::OnDefinirPolilinea)
    EVT_MENU(CarvoltMDIFrame::ID_EXPORTAR_DXF, CarvoltMDIFrame::OnExportarDXF)
    EVT_MENU(CarvoltMDIFrame::ID_ABRIR_EJE, CarvoltMDIFrame::OnAbrirEje)
    EVT_MENU(CarvoltMDIFrame::ID_ABRIR_CURVATURA, CarvoltMDIFrame::OnAbrirCurvatura)
    EVT_EVENTO_MENU_ARBOL(wxID_ANY, CarvoltMDIFrame::OnMenuArbol)
    EVT_EVENTO_CAMBIO(CarvoltMDIFrame::ID_PANEL, CarvoltMDIFrame::OnCambio)
    EVT_UPDATE_UI_RANGE(5999, 6002, CarvoltMDIFrame::OnActualizaUI)
    EVT_CLOSE(CarvoltMDIFrame::OnCerrar)
    EVT_SHOW(CarvoltMDIFrame::OnMostrar)
    EVT_ACTIVATE(CarvoltMDIFrame::OnActivar)
wxEND_EVENT_TABLE()

CarvoltMDIFrame::CarvoltMDIFrame(CarvoltMDIParent* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxMDIChildFrame(parent, id, textoTraducido("Carvolt"), pos, size, wxDEFAULT_FRAME_STYLE, "frame"), padre(parent) {
    gestorPaneles_.SetManagedWindow(this);
    comodin_ = textoTraducido(filtrosFichero[2]);

    arbol = new ArbolEventos(this, ID_ARBOL, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    // AssignImageList() hands the list over to the tree, which deletes it; it must not be deleted
    // here.
    arbol->AssignImageList(new wxImageList(16, 16, true, 1));
    iconos = new IconosPeralte(arbol);

    canvas = new EdicionCanvasGL(this, CanvasGL::getContextoGL(this), ID_CANVAS);
    // The canvas draws from a container that belongs to this window, so the destructor has to
    // detach it before the container goes.
    canvas->setContenedor(&dibujo_);
    auto* seleccion = new EstadoSeleccion;
    // A press on a figure picks it for editing; no window on empty space.
    seleccion->setModoSeleccion(EstadoSeleccion::UNA_FIGURA);
    canvas->getEstado().fijaEstadoDefecto(seleccion);

    panel = new PeraltePanel(this, ID_PANEL);
    // The pane is given a pointer and edits this very table, so tabla must outlive the pane.
    panel->setPeralte(&tabla);

    gestorPaneles_.AddPane(
        arbol,
        wxAuiPaneInfo().Name("arbol").Caption(textoTraducido("Peraltes")).Left().Layer(1).BestSize(wxSize(208, -1)));
    gestorPaneles_.AddPane(canvas, wxAuiPaneInfo().Name("canvas").Caption(textoTraducido("Vista gráfica")).Centre());
    // The table opens tall enough for eight whole rows under its toolbar.
    const int altoTabla = altoTablaOchoFilas(panel->getBarraBotones()->GetBestSize().y,
                                             panel->getGrid()->altoParaFilas(8));
    gestorPaneles_.AddPane(
        panel,
        wxAuiPaneInfo().Name("peralte").Caption(textoTraducido("Peraltes")).Bottom().BestSize(wxSize(-1, altoTabla)));

    barraMenus_ = new wxMenuBar;
    creaMenus(barraMenus_, this, canvas, 7);
    if (wxMenu* herramientas = buscaMenu(barraMenus_, "&Herramientas")) {
        // Every item goes in at position 0 and pushes the earlier ones down, so the code runs from
        // bottom to top. The menu reads left polyline, right polyline, separator, invert, shift
        // stations, separator, then what was there.
        herramientas->Insert(0, wxID_SEPARATOR);
        herramientas->Insert(0, ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."));
        herramientas->Insert(0, ID_INVERTIR, textoTraducido("&Invertir peralte"));
        herramientas->Insert(0, wxID_SEPARATOR);
        herramientas->Insert(0, ID_POLILINEA_DERECHA, textoTraducido("Definir por polilínea derecha"));
        herramientas->Insert(0, ID_POLILINEA_IZQUIERDA, textoTraducido("Definir por polilínea izquierda"));
    }
    if (wxMenu* fichero = buscaMenu(barraMenus_, "&Fichero")) {
        // Limited to the item count, because an item cannot be inserted beyond the end of the
        // menu. All four go in at the same place, so they read in reverse: curvature, axis,
        // separator, DXF.
        const size_t p = std::min<size_t>(6, fichero->GetMenuItemCount());
        fichero->Insert(p, ID_EXPORTAR_DXF, textoTraducido("Exportar a DXF..."));
        fichero->Insert(p, wxID_SEPARATOR);
        fichero->Insert(p, ID_ABRIR_EJE, textoTraducido("Abrir eje..."));
        fichero->Insert(p, ID_ABRIR_CURVATURA, textoTraducido("Abrir curvatura..."));
    }
    insertaTogglesVer(ID_VER_ARBOL, textoTraducido("Árbol peraltes"), ID_VER_PANEL, ID_VER_CANVAS);
    SetMenuBar(barraMenus_);

    Bind(wxEventTypeTag<EventoCoordenadas>(kEVT_COORDENADAS), &CarvoltMDIFrame::OnCoordenadas, this);
    Bind(wxEventTypeTag<EventoCanvas>(kEVT_CANVAS), &CarvoltMDIFrame::OnCanvas, this, ID_CANVAS);
    barraEstado_ = parent ? parent->GetStatusBar() : nullptr;
    SetSize(680, 480);
    if (padre)
        padre->registraVentana(this);
    // A stored layout decides the pane sizes. Without one, the height for eight rows is set after
    // Update().
    wxString perspectiva;
    const bool guardada = wxConfigBase::Get(true) && wxConfigBase::Get(true)->Read("MainLayout", &perspectiva);
    if (guardada)
        gestorPaneles_.LoadPerspective(perspectiva);
    gestorPaneles_.Update();
    if (!guardada)
        altoPanelInferior(altoTabla);
    // Must come before construyeFiguras(), which takes its scale from the canvas. Heights are
    // stretched five times, so a cross-fall of 2 is drawn at 10.
    canvas->setEscala(1.0, 5.0, 1.0);
    construyeFiguras();
    // One undo limit for the table history and the drawing's own.
    historial.comparteLimite(dibujo_);
    // The table as it is now becomes the starting point of the history: undo cannot go back past
    // it.
    historial.reinicia(tabla);
    actualizaArbol();
    actualizaTitulo();
}

CarvoltMDIFrame::~CarvoltMDIFrame() {
    // Saved first, while the panes still exist.
    guardaDisposicion(this, "MainLayout");
    // The grid and the tree read the table: they go while it still exists.
    canvas->setContenedor(nullptr);
    // Left to the base class, the children would be destroyed after this window's members, the
    // table and the drawing among them.
    DestroyChildren();
    delete iconos;
}

// An estimate that grows with the number of rows: the fixed object plus, for each row, one double
// and one vperalte_t.
size_t CarvoltMDIFrame::memoriaTabla(const ejes::Peralte& tabla) {
    return sizeof(ejes::Peralte) +
           static_cast<size_t>(tabla.getNumEntradas()) * (sizeof(double) + sizeof(ejes::vperalte_t));
}

// The modified mark is kept by the table pane, not here; before the pane exists the window counts
// as unmodified.
bool CarvoltMDIFrame::estaModificado() const { return panel && panel->estaModificado(); }

void CarvoltMDIFrame::setTextoEstado(const char* texto) {
    // A window without a parent has no status bar: the cast of a null pointer gives null and
    // nothing is written. The text goes to the third field, hence the check for more than two.
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_); estado && estado->GetFieldsCount() > 2)
        estado->SetStatusText(wxString::FromUTF8(texto), 2);
}

void CarvoltMDIFrame::actualizaTitulo() {
    SetTitle(panel->getFichero().empty() ? textoTraducido("--Sin nombre--") : panel->getFichero());
}

// Rebuilds all the nodes under the root, which loses what the user had expanded; sigueArbol()
// avoids that when it can. Freeze() and Thaw() must stay paired, or the tree stops repainting.
void CarvoltMDIFrame::actualizaArbol() {
    arbol->Freeze();
    wxTreeItemId raiz = arbol->GetRootItem();
    if (raiz.IsOk()) {
        arbol->SetItemText(raiz, textoTraducido("Peraltes"));
        arbol->DeleteChildren(raiz);
    } else {
        // The root carries -1 where OnMenuArbol() looks for a row number, so a menu opened on it
        // is not taken for row 0.
        raiz = arbol->insertaRaiz("Peraltes", ID_NODO, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
    }
    iconos->rellenaArbol(&tabla, raiz, ID_NODO);
    arbol->Expand(raiz);
    arbol->Thaw();
    // The copy records what the tree now shows; sigueArbol() compares the table with it.
    enArbol_ = tabla;
}

void CarvoltMDIFrame::sigueArbol() {
    const wxTreeItemId raiz = arbol->GetRootItem();
    // A different number of rows shifts the nodes against the rows, so the tree is built again.
    // The same happens when it has no root yet or when the table last shown was empty.
    if (!raiz.IsOk() || enArbol_.getNumEntradas() == 0 || enArbol_.getNumEntradas() != tabla.getNumEntradas()) {
        actualizaArbol();
        return;
    }
    // As many rows as the tree shows: the nodes of the rows that changed
    // take their new values in place, and the nodes the user expanded stay
    // expanded.
    int desde = 0, hasta = -1;
    if (!tabla.filasDistintas(enArbol_, desde, hasta))
        return;
    iconos->actualizaFilas(raiz, desde, hasta);
    enArbol_ = tabla;
}

// Builds the whole drawing from the table and the axis, at the canvas scale, and records the
// table, scale and settings used. redibujaCambiadas() relies on these records to tell whether a
// partial redraw is enough.
void CarvoltMDIFrame::construyeFiguras() {
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas->getEscala(sx, sy, sz);
    std::vector<std::string> ocultas;
    // The hidden layers are noted before the drawing is emptied and hidden again once the figures
    // are back; otherwise each rebuild would show them all.
    getCapasOcultas(dibujo_, ocultas);
    // The diagram is always drawn again from the table: the previous drawing
    // goes whole, with any figure edits recorded on it (the window's own
    // history holds the tables).
    dibujo_.borraTodo();
    dibujo_.inicializa();
    const AlmacenConfiguracion ajustes = AlmacenConfiguracion::global(ConfigPeralte::GRUPO);
    // Set back to the defaults before reading, so a value no longer stored does not linger from
    // the previous drawing.
    ajustesDibujados_ = ConfigPeralte();
    ajustesDibujados_.lee(ajustes);
    DiagramaPeralte diagrama(sx, sy, true, &ajustes);
    diagrama.dibujaAcotaciones(tabla, &dibujo_);
    diagrama.dibujaPeraltes(tabla, &dibujo_);
    DiagramaCurvatura curvatura = diagramaCurvaturaConfigurado();
    curvatura.dibuja(eje, &dibujo_);
    dibujo_.setCapaActual("0");
    // Done after all the figures are in, so that the diagram and the curvature band are both
    // converted for the canvas.
    convierteContenedorAGL(&dibujo_);
    ocultaCapas(ocultas, dibujo_);
    canvas->setOrigen(Punto3D(0.0, 0.0, 0.0));
    // From here on the drawing matches the table, and actualizaDibujo() does nothing until a row
    // changes.
    dibujada_ = tabla;
    escalaDibujada_[0] = sx;
    escalaDibujada_[1] = sy;
    ++reconstrucciones_;
}

void CarvoltMDIFrame::redibuja() {
    construyeFiguras();
    canvas->Refresh(false);
}

// Tries the changed rows first and falls back on a full rebuild when redibujaCambiadas() returns
// false.
void CarvoltMDIFrame::actualizaDibujo() {
    if (tabla == dibujada_)
        return;
    if (!redibujaCambiadas())
        construyeFiguras();
    canvas->Refresh(false);
}

// Redraws just the rows that differ from the drawing. It returns false when that is not possible,
// and the caller must then call construyeFiguras(). With lineasSiempre the lines are redrawn even
// if no row differs.
bool CarvoltMDIFrame::redibujaCambiadas(bool lineasSiempre) {
    const int n = tabla.getNumEntradas();
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas->getEscala(sx, sy, sz);
    // Figures are replaced by their place in the drawing, which holds for the same number of rows.
    // Another scale moves every height, so both cases need the full rebuild.
    if (n == 0 || n != dibujada_.getNumEntradas() || sx != escalaDibujada_[0] || sy != escalaDibujada_[1])
        return false;
    int desde = 0, hasta = 0;
    if (!tabla.filasDistintas(dibujada_, desde, hasta)) {
        if (!lineasSiempre)
            return true;  // the same rows drawn the same
        // Edited lines that read back as the rows drawn: the first row
        // brings them back to the table.
        desde = hasta = 0;
    }
    // Settings changed since the drawing was built (in another window)
    // take the whole drawing.
    const AlmacenConfiguracion ajustes = AlmacenConfiguracion::global(ConfigPeralte::GRUPO);
    ConfigPeralte actuales;
    actuales.lee(ajustes);
    if (actuales != ajustesDibujados_)
        return false;
    const DiagramaPeralte diagrama(sx, sy, true, &ajustes);
    // The figures replaced go at once: the drawing keeps no record of them
    // (the window's own history holds the tables).
    dibujo_.getHistorial().borra();
    dibujo_.liberaAparcadas();
    // Replaced figures are collected here and deleted after redibujaFilas() returns, so none
    // disappears while it is still at work on the layers.
    std::vector<cad::Figura*> viejas;
    const bool hecho = diagrama.redibujaFilas(
        tabla, desde, hasta, &dibujo_,
        [&viejas](CapaFiguras& capa, int indice, cad::Figura* nueva) {
            // The new figure is turned into its canvas form and the plain one deleted. If the
            // layer gives back no old figure, the new one was not taken and is deleted here, or it
            // would leak.
            cad::Figura* gl = creaFiguraGL(nueva);
            delete nueva;
            if (cad::Figura* vieja = capa.sustituyeFigura(indice, gl))
                viejas.push_back(vieja);
            else
                delete gl;
        },
        lineasSiempre);
    for (cad::Figura* f : viejas)
        delete f;
    dibujo_.avisaPerdidas();
    // dibujada_ is left as it was, so the drawing still counts as out of date until the caller
    // rebuilds it.
    if (!hecho)
        return false;
    dibujada_ = tabla;
    ++reconstrucciones_;
    return true;
}

// For changes made to the table outside the pane: undo, redo and edits in the drawing. The pane is
// given the table again, marked as modified, and the tree follows. The drawing is left to the
// caller, because an edited line needs a different redraw from an undo.
void CarvoltMDIFrame::marcaModificada() {
    panel->setPeralte(&tabla);
    panel->setModificado(true);
    sigueArbol();
}

void CarvoltMDIFrame::abreFichero(const wxString& fichero) {
    // The scale of a newly opened table is set before the table pane reads
    // it: its change notice then builds the tree and the drawing once, at
    // that scale, and zooms to it (OnCambio).
    double sx = 1.0, sy = 1.0, sz = 1.0;
    // The scale in use is kept so that it can be put back if the file is not read; the drawing on
    // screen was made with it.
    canvas->getEscala(sx, sy, sz);
    canvas->setEscala(1.0, 5.0, 1.0);
    if (!panel->abreFichero(fichero)) {
        canvas->setEscala(sx, sy, sz);
        return;
    }
    for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(dynamic_cast<wxFrame*>(wxGetTopLevelParent(this))))
        b->actualiza(canvas->getOpciones());
    canvas->haceActual();
    canvas->ampliaExtension();
    // Dragged vertices move freely.
    modoRestriccion = 16;
    // The history starts again from the table just read, so undo does not lead back to the table
    // of the previous file.
    historial.reinicia(tabla);
    fichero_ = panel->getFichero();
    actualizaTitulo();
}

// The base class step comes first and may stop the save. The pane then writes to fichero_, not to
// the argument, and the title follows once the write has succeeded.
bool CarvoltMDIFrame::guardaFichero(const wxString& fichero) {
    if (!PlantillaEditorComun::guardaFichero(fichero))
        return false;
    // The table pane reports a failed write and keeps the table modified.
    if (!panel->guardaFichero(fichero_))
        return false;
    fichero_ = panel->getFichero();
    actualizaTitulo();
    return true;
}

void CarvoltMDIFrame::OnCambio(EventoCambio& evento) {
    if (evento.tipo == 0)
        return;
    // The tree and the drawing follow the table when it changed since they
    // were built.
    if (!(tabla == dibujada_)) {
        // A file just read fills the tree anew.
        if (evento.marca)
            actualizaArbol();
        else
            sigueArbol();
        actualizaDibujo();
    }
    if (evento.marca)
        canvas->ampliaExtension();
    canvas->Refresh(false);
    fichero_ = panel->getFichero();
    actualizaTitulo();
    // A table edit may tell of itself more than once: its step is closed
    // once the edit is over.
    if (historial.pidePaso())
        CallAfter([this] { cierraPaso(); });
}

void CarvoltMDIFrame::cierraPaso() { historial.cierraPaso(tabla); }

// Takes the horizontal position in the drawing as the station and asks the table for both
// cross-falls there, so the status line also gives values between two rows.
wxString CarvoltMDIFrame::textoCursor(const ejes::Peralte& tabla, double x) {
    double izquierdo = 0.0, derecho = 0.0;
    tabla.getPeralte(x, izquierdo, derecho);
    return wxString::Format(textoTraducido("P.K. = %0.3lf Izq = %0.4lf Der = %0.4lf"), x, izquierdo, derecho);
}

void CarvoltMDIFrame::OnCoordenadas(EventoCoordenadas& evento) {
    double x = 0.0, y = 0.0, z = 0.0;
    bool absoluto = true;
    evento.getPunto(x, y, z, absoluto);
    // Fields 0 and 1 take the position and the cross-falls, and the third is left to
    // setTextoEstado(), which makes its own check.
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_); estado && estado->GetFieldsCount() > 2) {
        estado->SetStatusText(wxString::Format(textoTraducido("X=%0.3lf Y=%0.3lf"), x, y), 0);
        estado->SetStatusText(textoCursor(tabla, x), 1);
    }
    setTextoEstado(canvas->getEstado().getMensaje().utf8_string().c_str());
}

void CarvoltMDIFrame::OnCanvas(EventoCanvas& evento) {
    switch (evento.tipo) {
    case CANVAS_DIBUJO_CAMBIADO: {
        double sx = 1.0, sy = 1.0, sz = 1.0;
        canvas->getEscala(sx, sy, sz);
        // A side is pending from definePorPolilinea() until the drawing tool delivers its line, so
        // a value other than 0 marks this change as the new line.
        const bool nuevaLinea = ladoPendiente != 0;
        if (nuevaLinea) {
            // The drawing tool delivered the new side: the old polyline of
            // that side (the first one tagged, drawn before the new one) is
            // no longer read back.
            std::vector<cad::Figura*> marcadas;
            dibujo_.buscaFigurasPorAtributo(ladoPendiente, marcadas);
            // With a single tagged line there is no older one to retire. With two, the higher
            // series number is the newer: of 4 and 9 the loop keeps 9 and clears the tag of 4, so
            // the search by tag below finds the new line.
            if (marcadas.size() > 1) {
                cad::Figura* nueva = marcadas.front();
                for (cad::Figura* f : marcadas)
                    if (f->getSerie() > nueva->getSerie())
                        nueva = f;
                for (cad::Figura* f : marcadas)
                    if (f != nueva)
                        f->setAtributo(0);
            }
            ladoPendiente = 0;
        }
        // An edit of the cant lines alone (their records name no other
        // figure) is drawn again by rows; any other figure edited, or a new
        // line drawn, brings the whole drawing back.
        std::unordered_set<const cad::Figura*> tocadas;
        // Worked out before anything is redrawn, because both kinds of redraw empty the drawing's
        // history that this is read from.
        bool soloLineas = !nuevaLinea && dibujo_.getHistorial().anotaFiguras(tocadas) && !tocadas.empty();
        for (const cad::Figura* f : tocadas)
            soloLineas = soloLineas && f->getAtributo() != 0 &&
                         (f == dibujo_.buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO) ||
                          f == dibujo_.buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO));
        // The lines are now the source: the table is emptied and filled from the left line and
        // then the right one. sy takes the vertical stretch out of the heights, so at scale 5 a
        // vertex at 12.5 reads as 2.5.
        tabla.borraTodo();
        if (auto* izq = dynamic_cast<cad::Polilinea*>(dibujo_.buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO)))
            DiagramaPeralte::leeIzquierdo(*izq, sy, &tabla);
        if (auto* der = dynamic_cast<cad::Polilinea*>(dibujo_.buscaFiguraPorAtributo(DiagramaPeralte::TAG_DERECHO)))
            DiagramaPeralte::leeDerecho(*der, sy, &tabla);
        marcaModificada();
        // Passing true matters when the edit reads back as the same rows: the line on screen was
        // moved and has to be drawn in its place again. Any other edit gets the full rebuild.
        if (!soloLineas || !redibujaCambiadas(true))
            construyeFiguras();
        canvas->Refresh(false);
        // The edit is complete here, so its step is closed at once and not queued as in
        // OnCambio().
        cierraPaso();
        return;
    }
    // The heights in the figures already include the scale, so a new scale means drawing them
    // again. The table does not change and no undo step is made.
    case CANVAS_ESCALA: redibuja(); return;
    case CANVAS_SELECCION:
    case CANVAS_INFORMACION: informacionPunto(evento.valor); return;
    default: return;
    }
}

// Shows the values of the row under the picked vertex. It returns false, without a message, unless
// the information tool is active and the figure picked is one of the two cant lines.
bool CarvoltMDIFrame::informacionPunto(int registros) {
    Estado* activo = canvas->getEstado().getEstadoActivo();
    if (activo == nullptr || activo->getId() != idEstado("INFO"))
        return false;
    const RegistroSeleccion r = canvas->getBufferSeleccion().getFiguraConVertice(registros);
    if (!r.valido || r.figura == nullptr)
        return false;
    const int32_t tag = r.figura->getAtributo();
    if (tag != DiagramaPeralte::TAG_IZQUIERDO && tag != DiagramaPeralte::TAG_DERECHO)
        return false;
    double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
    // The vertex number is used as the row number, since the lines have one vertex per row in the
    // same order. The range check covers a pick that names no vertex of the present table.
    if (r.vertice < 0 || r.vertice >= tabla.getNumEntradas() || !tabla.getFila(r.vertice, pk, izquierdo, derecho))
        return false;
    const wxString texto = textoTraducido("P.K. = ") + wxString::FromUTF8(textoPK(pk)) + "\n" +
                           wxString::Format(textoTraducido("Izq = %0.3lf\n"), izquierdo) +
                           wxString::Format(textoTraducido("Der = %0.3lf"), derecho);
    muestraMensaje(texto, textoTraducido("Información del peralte"), wxOK | wxCENTRE, nullptr);
    return true;
}

// New, Open, Quit and About of the window's own menu bar are the parent's.
void CarvoltMDIFrame::OnNuevo(wxCommandEvent&) {
    if (padre)
        padre->creaVentanaPeralte(nullptr);
}

void CarvoltMDIFrame::OnAbrir(wxCommandEvent&) {
    if (padre)
        padre->abre();
}

void CarvoltMDIFrame::OnSalir(wxCommandEvent&) {
    // Not forced, so the windows can still refuse, as when a modified cant is to be kept.
    if (padre)
        padre->Close(false);
}

void CarvoltMDIFrame::OnAcercaDe(wxCommandEvent&) {
    if (padre)
        padre->acercaDe();
}

// Goes through OnCerrar(), where the user can still keep a modified table.
void CarvoltMDIFrame::OnCerrarVentana(wxCommandEvent&) { Close(false); }

void CarvoltMDIFrame::OnGuardar(wxCommandEvent&) { guardaFichero(fichero_); }

void CarvoltMDIFrame::OnGuardarComo(wxCommandEvent&) { guardaComo(this); }

void CarvoltMDIFrame::OnDeshacer(wxCommandEvent& evento) {
    // Toolbars send the same id as the menu. Their undo stops here, so the table history moves on
    // the menu command alone.
    if (deBarra(evento))
        return;
    if (!historial.deshace(tabla))
        return;
    // Undo steps through tables already recorded, so no new step is closed here, unlike after an
    // edit. The drawing comes last and redraws the rows that differ.
    marcaModificada();
    actualizaDibujo();
}

void CarvoltMDIFrame::OnRehacer(wxCommandEvent& evento) {
    if (deBarra(evento))
        return;
    if (!historial.rehace(tabla))
        return;
    marcaModificada();
    actualizaDibujo();
}

void CarvoltMDIFrame::OnBuscar(wxCommandEvent& evento) {
    // The search belongs to the table's record toolbar, so the menu command is passed on to it
    // unchanged.
    panel->getBarraBotones()->GetEventHandler()->ProcessEvent(evento);
}

void CarvoltMDIFrame::OnConfiguracion(wxCommandEvent&) {
    ConfiguracionDialog d(this, wxID_ANY);
    d.insertaPanel(new PeralteConfigPanel(d.getNotebook(), wxID_ANY, true), "Peraltes");
    d.insertaPanel(new CanvasConfigPanel(d.getNotebook(), wxID_ANY, canvas), "General");
    d.insertaPanel(new VentanasConfigPanel(d.getNotebook(), wxID_ANY), "Ventanas");
    // Read once all the pages are in the dialog, so that each of them receives its stored values.
    d.leeConfiguracion(wxConfigBase::Get(true));
    d.Fit();
    d.Centre();
    if (muestraModal(d) != wxID_OK)
        return;
    canvas->aplicaConfiguracion();
    // The cant settings are read while the figures are built, so new colours show only after a
    // full rebuild.
    redibuja();
}

void CarvoltMDIFrame::OnVerPanel(wxCommandEvent& evento) {
    if (deBarra(evento))
        return;
    muestraPanel(evento.GetId(), evento.IsChecked(),
                 {{ID_VER_PANEL, panel}, {ID_VER_CANVAS, canvas}, {ID_VER_ARBOL, arbol}});
}

void CarvoltMDIFrame::OnActualizaUI(wxUpdateUIEvent&) {
    // Written against the window's menu bar only: tools of the same ids
    // (the table's record toolbar) are left alone.
    actualizaMenuDocumento({{ID_VER_PANEL, panel}, {ID_VER_CANVAS, canvas}, {ID_VER_ARBOL, arbol}});
}

void CarvoltMDIFrame::OnInvertir(wxCommandEvent& evento) {
    if (deBarra(evento))
        return;
    panel->inviertePeraltes();
    // The command is a single edit, so its step is closed straight away.
    cierraPaso();
}

void CarvoltMDIFrame::OnDesplazarPK(wxCommandEvent& evento) {
    if (deBarra(evento))
        return;
    panel->desplazaPK();
    // Moving the stations moves the whole diagram sideways, possibly out of sight, so the view is
    // fitted again.
    canvas->ampliaExtension();
    cierraPaso();
}

void CarvoltMDIFrame::OnDefinirPolilinea(wxCommandEvent& evento) {
    if (!deBarra(evento))
        definePorPolilinea(evento.GetId() == ID_POLILINEA_IZQUIERDA);
}

// Asks first when the table has more than one row; a single row is overwritten without a question.
// The table itself changes later, when the finished line reaches OnCanvas().
void CarvoltMDIFrame::definePorPolilinea(bool izquierda) {
    if (tabla.getNumEntradas() > 1 &&
        muestraMensaje(
            textoTraducido(
                "Este comando sobreescribirá los datos del peralte actual, ¿Desea continuar con el comando?"),
            textoTraducido("Definir por polilínea"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // The old polyline of the side keeps its tag until the new one arrives:
    // a tool cancelled, or another edit before it ends, keeps that side.
    ladoPendiente = izquierda ? DiagramaPeralte::TAG_IZQUIERDO : DiagramaPeralte::TAG_DERECHO;
    // The tool is given the tag of the side, by which OnCanvas() finds the new line among the
    // figures.
    canvas->getEstado().cambiaEstado(new EstadoPeralte(ladoPendiente));
}

void CarvoltMDIFrame::OnAbrirEje(wxCommandEvent&) {
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, textoTraducido(filtrosFichero[0]), wxFD_OPEN, ruta))
        return;
    abreEje(ruta);
}

void CarvoltMDIFrame::abreEje(const wxString& ruta) {
    eje.lee(ruta.utf8_string().c_str());
    // The curvature band is drawn from the axis, so it appears with the full rebuild.
    redibuja();
}

void CarvoltMDIFrame::OnAbrirCurvatura(wxCommandEvent&) {
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, "*.*", wxFD_OPEN, ruta))
        return;
    abreCurvatura(ruta);
}

void CarvoltMDIFrame::abreCurvatura(const wxString& ruta) {
    // The rebuild removes the points of a curvature file opened earlier, which construyeFiguras()
    // does not draw, so two files do not pile up. It comes before the reading, so the old points
    // go even if the new file cannot be opened.
    redibuja();
    const LecturaCurvatura lectura = leePuntosCurvatura(ruta.utf8_string());
    if (!lectura.abierto)
        return;
    // Checked before the empty case: a refused file has no points either, and this message can
    // name the line at fault.
    if (lectura.noFinito) {
        muestraMensaje(wxString::Format(textoTraducido("La línea %ld del fichero %s tiene un valor que no es un "
                                                       "número finito: no se ha dibujado ningún punto."),
                                        lectura.linea, ruta),
                       textoTraducido("Abrir curvatura"), wxOK | wxICON_ERROR, this);
        return;
    }
    if (lectura.puntos.empty()) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha leído ningún punto del fichero:\n%s"), ruta),
                       textoTraducido("Abrir curvatura"), wxOK | wxICON_ERROR, this);
        return;
    }
    DiagramaCurvatura curvatura = diagramaCurvaturaConfigurado();
    // Added on top of the drawing just rebuilt, and therefore converted for the canvas again
    // below. Points read before a stop at a word or a cut record are drawn.
    curvatura.dibujaPuntos(lectura.puntos, eje, &dibujo_);
    dibujo_.setCapaActual("0");
    convierteContenedorAGL(&dibujo_);
    canvas->Refresh(false);
}

void CarvoltMDIFrame::OnExportarDXF(wxCommandEvent&) { exportaDXF(); }

void CarvoltMDIFrame::exportaDXF() {
    PanelDialog d(this, wxID_ANY, textoTraducido("Exportar a DXF"), wxOK | wxCANCEL);
    auto* pagina = new PeralteConfigPanel(&d, wxID_ANY, false);
    pagina->leeConfiguracion(wxConfigBase::Get(true));
    d.insertaPanel(pagina, 1, wxEXPAND | wxALL, 5);
    wxString salida;
    auto* ficheroPanel = new FicheroPanelGuardar(&d, wxID_ANY, 4, true, &salida, 0, "Fichero de salida");
    d.insertaPanel(ficheroPanel, 0, wxEXPAND | wxALL, 5);
    d.Fit();
    d.Centre();
    // OK without a file name ends the command just as Cancel does.
    if (muestraModal(d) != wxID_OK || salida.empty())
        return;
    // The dialog's colours and height serve this drawing only: the stored
    // settings of the screen diagram are not written.
    pagina->escribeConfiguracion(nullptr);
    double sx = 1.0, sy = 1.0, sz = 1.0;
    // The file gets the vertical stretch seen on screen: at scale 5 a cross-fall of 2 lies at
    // height 10, while its label still reads 2.000.
    canvas->getEscala(sx, sy, sz);
    std::string error;
    if (!exportaPeralteDXF(tabla, salida.utf8_string(), sy, pagina->configuracion, &error)) {
        wxString texto = wxString::Format(textoTraducido("No se ha podido escribir el fichero:\n%s"), salida);
        // The reason is added when the export gives one; otherwise the message names the file
        // alone.
        if (!error.empty())
            texto += "\n" + wxString::FromUTF8(error);
        muestraMensaje(texto, textoTraducido("Exportar a DXF"), wxOK | wxICON_ERROR, nullptr);
        return;
    }
    if (muestraMensaje(textoTraducido("Los peraltes se han exportado correctamente.\n¿Desea abrir el fichero creado?"),
                       textoTraducido("Exportar a DXF"), wxYES_NO | wxICON_QUESTION, nullptr) == wxYES)
        abreConAplicacion(salida);
}

void CarvoltMDIFrame::OnMenuArbol(EventoArbol& evento) {
    // The node's data is not an address but the row number stored in a pointer, with -1 for the
    // root, so it must be converted back and not followed.
    const intptr_t fila = reinterpret_cast<intptr_t>(evento.getDatos());
    panel->muestraMenu(static_cast<int>(fila), wxGetMousePosition());
}

void CarvoltMDIFrame::OnCerrar(wxCloseEvent& evento) {
    atiendeCierre(evento, this, estaModificado(),
                  textoTraducido("La ventana contiene un peralte modificado. ¿Está seguro de querer "
                                 "cerrar la ventana sin guardar el peralte?"),
                  padre);
}

// Sets the canvas options and fits the view. It runs each time the window is shown, while
// OnActivar() calls for it just when it has not run yet.
void CarvoltMDIFrame::preparaVista() {
    vistaPreparada = true;
    canvas->haceActual();
    canvas->desactivaOpcion(OPCION_DESHACER_MENU | OPCION_INDICADOR_EJES);
    canvas->setModo(0);
    canvas->activaOpcion(0x40u | OPCION_REJILLA);
    double sx = 1.0, sy = 5.0, sz = 1.0;
    // Keeps the vertical scale in use and puts the other two back to 1, so horizontal distances in
    // the drawing are stations. The fit comes last because it depends on the scale.
    canvas->getEscala(sx, sy, sz);
    canvas->setEscala(1.0, sy, 1.0);
    canvas->ampliaExtension();
}

void CarvoltMDIFrame::preparaVistaSiFalta() {
    if (!vistaPreparada)
        preparaVista();
    // The status line tells what the current tool expects from the start.
    setTextoEstado(canvas->getEstado().getMensaje().utf8_string().c_str());
}

void CarvoltMDIFrame::OnMostrar(wxShowEvent& evento) {
    evento.Skip();
    // The event also comes when the window is hidden, and then there is nothing to prepare.
    if (!evento.IsShown())
        return;
    preparaVista();
    restauraGeometriaMDI(this);
    // The panes get their sizes once the frame is laid out: zoom again then.
    CallAfter([this] {
        canvas->ampliaExtension();
        canvas->Refresh(false);
    });
}

void CarvoltMDIFrame::OnActivar(wxActivateEvent& evento) {
    evento.Skip();
    // Deactivation arrives here too; the toolbars must not be pointed at a window that is being
    // left.
    if (!evento.GetActive())
        return;
    // A tabbed child may be activated without ever being told it is shown.
    preparaVistaSiFalta();
    // The canvas toolbars are the parent's and serve whichever window is active, so each
    // activation points them at this canvas.
    ToolBarCanvasGL::setCanvasActivo(canvas);
}
