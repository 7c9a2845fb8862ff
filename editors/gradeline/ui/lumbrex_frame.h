#pragma once
// One grade-line document of the grade-line editor: an MDI child window with
// the vertex tree, the profile (an editing canvas with a vertical
// exaggeration) and the table panel as docking panes, stored as
// "PosicionesPaneles". A table edit redraws the profile and refills the
// tree; an edit on the profile (a drag, a tool, a polyline) is written back
// into the grade line and shown in the table. Each edit, in the table or on
// the profile, is recorded in the document's own undo history of whole
// grade lines.
//
// Rules it keeps:
// - A file that cannot be read is not adopted: the reason is shown and the
//   document keeps its grade line and name.
// - A failed save says why and leaves the document modified, under its
//   previous name.
// - The drag restriction is always the active document's: it is renewed at
//   every redraw and whenever the window becomes active.
// - Only the vertex polygon that this window drew, and a polyline drawn with
//   the polyline tool that this window started, are taken as edits of the
//   grade line; other figures with the same attribute words are not.
// - An edit on the profile that leaves the grade line as it is records
//   nothing and does not mark the document.
// - Every committed change of the grade line (a table cell, a dialog, a
//   tool, the profile) is one step of the document's history of whole grade
//   lines; Undo undoes the newest, whatever made it.
// - One edit redraws the profile and refills the tree once, however many
//   notices tell of it: the views follow the grade line only when it
//   differs from the one last drawn (settings and scale redraw always).
// - Until the user moves the view, every paint shows the whole profile
//   zoomed for the canvas's size at that paint.
// - A redraw frees the previous drawing and empties the canvas's own undo
//   list (the profile has no undo of its own); the undo memory setting
//   bounds the history of whole grade lines and the drawing's together.

#include "appkit/historial_modelo.h"
#include "appkit/plantilla_editor.h"
#include "editors/gradeline/nucleo/config_vista_rasante.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/nucleo/restriccion_rasante.h"
#include "models/evaluador_rasante.h"
#include "models/rasante_serializable.h"

#include <wx/mdi.h>

#include <cstdint>
#include <memory>

class ArbolEventos;
class EdicionCanvasGL;
class EventoArbol;
class EventoCambio;
class EventoCanvas;
class EventoCoordenadas;
class IconosRasante;
class LumbrexMDIParent;
class RasantePanel;

// Rebuilds the profile drawing of the grade line (the marks, then the line
// with its vertex polygon and labels, as GL figures, in pieces of stations
// that can be drawn again alone), keeping hidden the layers that were
// hidden. Everything the drawing held before is freed. Answers the origin
// of the drawing, (0, 0, 0). The window then installs its own drag
// restriction with a copy of the grade line.
Punto3D redibujaRasante(Rasante& rasante, ContenedorFiguras& dibujo, double escalaX, double escalaY);

class LumbrexMDIFrame : public wxMDIChildFrame, public PlantillaEditorComun {
public:
    enum {
        ID_ARBOL = 5999,
        ID_PANEL = 6000,
        ID_VENTANA = 6001,
        ID_CANVAS = 6002,
        ID_VER_PANEL = 6003,
        ID_VER_CANVAS = 6004,
        ID_VER_ARBOL = 6005,
        ID_IMPORTAR = 6006,
        ID_IMPORTAR_INROADS = 6007,
        ID_IMPORTAR_LANDXML = 6008,
        ID_IMPORTAR_MXROAD = 6009,
        ID_EXPORTAR_DXF = 6010,
        ID_INVERTIR = 6011,
        ID_DESPLAZAR_PK = 6012,
        ID_DESPLAZAR_COTA = 6013,
        ID_DEFINIR_POLILINEA = 6014,
        ID_INSERTAR_VERTICES = 6015,
        ID_PUNTO_PASO = 6016,
        ID_CONFIGURACION = 5041,
    };

    LumbrexMDIFrame(wxMDIParentFrame* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~LumbrexMDIFrame() override;

    // Loads a grade-line file; a file that cannot be read is reported and
    // changes nothing (abreFicheroConResultado answers false then).
    void abreFichero(const wxString& fichero) override;
    bool abreFicheroConResultado(const wxString& fichero);
    // Saves the grade line under the name settled by the kit (asking for one
    // when there is none); false, reported, when it was not written.
    bool guardaFichero(const wxString& fichero) override;
    void setTextoEstado(const char* texto) override;

    bool estaModificada() const;
    void actualizaTitulo();

    // The three tools of the profile.
    void insertaVertices();
    void puntoPaso();
    void definePorPolilinea();

    // An imported grade line: untitled, modified, with empty histories.
    void setRasante(const Rasante& rasante);

    // Redraws the profile from the grade line and resets the canvas origin.
    void redibuja();
    // The window's part of showing: the canvas's mode, scale, options and
    // default tool, the zoom to the drawing, the free drag mode and the
    // stored geometry (a paint at the canvas's settled size zooms again,
    // until the user moves the view). Done once; the show event, the first idle moment
    // after creation and the first activation all ask for it.
    void preparaVista();
    // Installs the drag restriction of this window's grade line.
    void instalaRestriccion();
    // The view over the whole profile with room above its highest point for
    // the elevation labels, which stand on the line at a fixed size on the
    // screen and so are no part of the drawing's extents.
    void ampliaPerfil();

    // Writes the DXF drawing of the grade line with the settings given.
    bool exportaDXF(const wxString& ruta, const ConfigVistaRasante& config, wxString* error = nullptr);

    ejes::RasanteSerializable& getRasante() { return rasante_; }
    // The evaluator of the grade line as the last change notice left it
    // (made when first asked for after the notice).
    const EvaluadorRasante& getEvaluador() const;
    RasantePanel* getPanel() const { return panel_; }
    EdicionCanvasGL* getCanvas() const { return canvas_; }
    ArbolEventos* getArbol() const { return arbol_; }
    wxAuiManager& getGestorPaneles() { return gestorPaneles_; }
    ContenedorFiguras& getDibujo() { return dibujo_; }
    HistorialModelo<ejes::RasanteSerializable>& getHistorial() { return historial_; }
    LumbrexMDIParent* getPadre() const { return padre_; }
    // How many times the profile was drawn since the window was made.
    int getRedibujos() const { return redibujos_; }

private:
    void ampliaPerfilSinAvisos();
    // A new, shown, empty grade-line window beside this one.
    LumbrexMDIFrame* creaVentanaHermana();
    // Evaluator, tree, drawing, title after the grade line changed.
    void actualizaVistas(bool amplia);
    // Draws again only the pieces of the profile whose figures the change of
    // the grade line since the last drawing touched (its changed vertices'
    // curves, grades, marks and labels, and their neighbours'), as a whole
    // drawing makes them, in the place of theirs; the line, its fill and the
    // vertex polygon stay the same figures, their points changed where the
    // grade line did. False, with the drawing as it was, when the change is
    // not one of the same vertex count, first and last stations and
    // elevation bounds drawn at the same scale and settings: the caller
    // draws it whole.
    bool redibujaCambiadas();
    // What follows every drawing of the profile, whole or in pieces.
    void terminaRedibujo();
    // Keeps the grade line as it is now for the evaluator.
    void anotaEvaluada();
    void actualizaArbol();
    // The table reloaded from the grade line, which counts as modified, and
    // the views brought up to date.
    void recargaComoModificada();
    // Closes the step of the edit just made: the history records the grade
    // line as the previous step left it, when it changed since.
    void cierraPaso();

    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnCerrar(wxCommandEvent& evento);
    void OnGuardar(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnBuscar(wxCommandEvent& evento);
    void OnConfiguracion(wxCommandEvent& evento);
    void OnDeshacer(wxCommandEvent& evento);
    void OnRehacer(wxCommandEvent& evento);
    void OnVerPanel(wxCommandEvent& evento);
    void OnInvertir(wxCommandEvent& evento);
    void OnDesplazarPK(wxCommandEvent& evento);
    void OnDesplazarCota(wxCommandEvent& evento);
    void OnDefinirPolilinea(wxCommandEvent& evento);
    void OnInsertarVertices(wxCommandEvent& evento);
    void OnPuntoPaso(wxCommandEvent& evento);
    void OnImportar(wxCommandEvent& evento);
    void OnExportarDXF(wxCommandEvent& evento);
    void OnMenuArbol(EventoArbol& evento);
    void OnCoordenadas(EventoCoordenadas& evento);
    void OnCambio(EventoCambio& evento);
    void OnCanvas(EventoCanvas& evento);
    void OnUpdateUI(wxUpdateUIEvent& evento);
    void OnClose(wxCloseEvent& evento);
    void OnShow(wxShowEvent& evento);
    void OnActivate(wxActivateEvent& evento);

    ejes::RasanteSerializable rasante_;
    // The grade line as the last change notice left it, and its evaluator
    // (the status line's elevation and grade), made from it when first asked.
    Rasante evaluada_;
    mutable EvaluadorRasante evaluador_;
    mutable bool evaluadorAlDia_ = false;
    RasantePanel* panel_ = nullptr;
    EdicionCanvasGL* canvas_ = nullptr;
    ArbolEventos* arbol_ = nullptr;
    IconosRasante* iconos_ = nullptr;
    LumbrexMDIParent* padre_ = nullptr;
    HistorialModelo<ejes::RasanteSerializable> historial_;
    // The grade line as the last redraw drew it.
    ejes::RasanteSerializable dibujada_;
    int redibujos_ = 0;
    // The drawer of the last whole drawing, the layout of the drawing in
    // pieces, and the scale and settings it was drawn with.
    std::unique_ptr<DibujoRasante> dibujante_;
    DibujoRasante::Reparto reparto_;
    double escalaDibujada_[2] = {0.0, 0.0};
    ConfigVistaRasante configDibujada_;
    // The serial number of the vertex polygon that the last redraw made.
    uint64_t seriePoligono_ = 0;
    // While the polyline tool that this window started may still end: the
    // first serial number its polyline can have.
    bool esperaPolilinea_ = false;
    uint64_t seriePolilinea_ = 0;
    bool vistaPreparada_ = false;
    // The view is the whole profile as ampliaPerfil made it, and the user
    // has not moved it since: the canvas's new sizes keep it whole.
    bool vistaAutomatica_ = false;
    // The canvas's size when ampliaPerfil last zoomed.
    int anchoAmpliado_ = 0, altoAmpliado_ = 0;
    bool ampliando_ = false;  // ampliaPerfil's own zoom news
    // This window's drag restriction: installed at every redraw and
    // activation, taken away when the window goes if it is still the one
    // installed (known by identity: the window keeps it alive).
    std::shared_ptr<RestriccionMovimientoRasante> restriccion_ = std::make_shared<RestriccionMovimientoRasante>();

    wxDECLARE_EVENT_TABLE();
};
