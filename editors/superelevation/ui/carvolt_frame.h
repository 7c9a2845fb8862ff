#pragma once
// One cant table of the superelevation editor: an MDI child window with the
// tree of rows, the cant diagram (with the curvature band of an axis under
// it) and the table pane as docking panes, kept in step whenever the table
// changes. The diagram's two cant polylines can be dragged or redrawn; the
// table is then rebuilt from them. Every committed change of the table (a
// cell, a dialog, a tool, the diagram) is one step of the window's undo
// history of whole tables, which shares the undo memory limit with the
// drawing. The pane arrangement is stored as "MainLayout".

#include "appkit/plantilla_editor.h"
#include "appkit/historial_modelo.h"
#include "editors/superelevation/nucleo/config_peralte.h"
#include "models/peralte.h"
#include "roadlib/eje.h"

#include <wx/mdi.h>

#include <vector>

class ArbolEventos;
class CanvasGL;
class CarvoltMDIParent;
class EdicionCanvasGL;
class EventoArbol;
class EventoCambio;
class EventoCanvas;
class EventoCoordenadas;
class IconosPeralte;
class PeraltePanel;
struct Punto3D;

// Whole copies of the table, bounded by the drawing's undo memory.
using HistorialPeralte = HistorialModelo<ejes::Peralte>;

class CarvoltMDIFrame : public wxMDIChildFrame, public PlantillaEditorComun {
public:
    enum {
        ID_ARBOL = 5999,
        ID_PANEL = 6000,
        ID_VENTANA = 6001,
        ID_NODO = 6001,
        ID_CANVAS = 6002,
        ID_VER_PANEL = 6003,
        ID_VER_CANVAS = 6004,
        ID_VER_ARBOL = 6005,
        ID_EXPORTAR_DXF = 6011,
        ID_ABRIR_EJE = 6012,
        ID_ABRIR_CURVATURA = 6013,
        ID_INVERTIR = 6014,
        ID_DESPLAZAR_PK = 6015,
        ID_POLILINEA_IZQUIERDA = 6016,
        ID_POLILINEA_DERECHA = 6017,
        ID_CONFIGURACION = 5041,
    };

    CarvoltMDIFrame(CarvoltMDIParent* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~CarvoltMDIFrame() override;

    // Loads a cant file; a file that cannot be read is reported by the
    // table pane and leaves the document as it was.
    void abreFichero(const wxString& fichero) override;
    // Saves the table under the name settled by the kit (asking for one when
    // there is none). Answers whether the file was written.
    bool guardaFichero(const wxString& fichero) override;
    void setTextoEstado(const char* texto) override;

    bool estaModificado() const;
    void actualizaTitulo();
    void actualizaArbol();
    // Rebuilds the drawing from the table (and the axis), then repaints.
    void redibuja();
    void construyeFiguras();
    // Brings the drawing to the table after an edit, then repaints: nothing
    // when it shows the table already (an edit told of more than once
    // reaches the drawing once), the rows whose values changed when the
    // rows are the same in number, else the whole drawing.
    void actualizaDibujo();
    // How many times the drawing was built, whole or by rows.
    int getReconstrucciones() const { return reconstrucciones_; }

    // The commands of the window (see the .cpp).
    void definePorPolilinea(bool izquierda);
    void abreEje(const wxString& ruta);
    void abreCurvatura(const wxString& ruta);
    void exportaDXF();
    // The information box of a picked vertex of a cant line; false (nothing
    // shown) for another figure or a vertex that is no row.
    bool informacionPunto(int registros);

    ejes::Peralte& getPeralte() { return tabla; }
    Eje& getEje() { return eje; }
    PeraltePanel* getPanel() const { return panel; }
    EdicionCanvasGL* getCanvas() const { return canvas; }
    ArbolEventos* getArbol() const { return arbol; }
    wxAuiManager& getGestorPaneles() { return gestorPaneles_; }
    ContenedorFiguras& getDibujo() { return dibujo_; }
    HistorialPeralte& getHistorial() { return historial; }
    // The memory a copy of a table takes in the history.
    static size_t memoriaTabla(const ejes::Peralte& tabla);
    // The station and sides shown in the status line for a cursor point.
    static wxString textoCursor(const ejes::Peralte& tabla, double x);

    // The view's set-up of a shown window (plan, vertical factor, grid, no
    // axes indicator, zoom to the drawing), once: the parent runs it after
    // creating the window, since a tabbed child may never be told it is
    // shown.
    void preparaVistaSiFalta();

private:
    void preparaVista();
    void marcaModificada();
    // Brings the tree to the table: in place when the table keeps the
    // count of rows the tree shows (the changed rows' nodes), else filled
    // anew (actualizaArbol).
    void sigueArbol();
    // The drawing of the rows that differ from those drawn (with
    // `lineasSiempre`, the cant lines drawn again even when none differs);
    // false when it must be built whole.
    bool redibujaCambiadas(bool lineasSiempre = false);
    // Closes the step of the edit just made: the history records the table
    // as the previous step left it, when it changed since.
    void cierraPaso();
    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnSalir(wxCommandEvent& evento);
    void OnAcercaDe(wxCommandEvent& evento);
    void OnCerrarVentana(wxCommandEvent& evento);
    void OnGuardar(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnDeshacer(wxCommandEvent& evento);
    void OnRehacer(wxCommandEvent& evento);
    void OnBuscar(wxCommandEvent& evento);
    void OnConfiguracion(wxCommandEvent& evento);
    void OnVerPanel(wxCommandEvent& evento);
    void OnInvertir(wxCommandEvent& evento);
    void OnDesplazarPK(wxCommandEvent& evento);
    void OnDefinirPolilinea(wxCommandEvent& evento);
    void OnExportarDXF(wxCommandEvent& evento);
    void OnAbrirEje(wxCommandEvent& evento);
    void OnAbrirCurvatura(wxCommandEvent& evento);
    void OnMenuArbol(EventoArbol& evento);
    void OnCoordenadas(EventoCoordenadas& evento);
    void OnCambio(EventoCambio& evento);
    void OnCanvas(EventoCanvas& evento);
    void OnActualizaUI(wxUpdateUIEvent& evento);
    void OnCerrar(wxCloseEvent& evento);
    void OnMostrar(wxShowEvent& evento);
    void OnActivar(wxActivateEvent& evento);

    Eje eje;
    ejes::Peralte tabla;
    PeraltePanel* panel = nullptr;
    EdicionCanvasGL* canvas = nullptr;
    ArbolEventos* arbol = nullptr;
    IconosPeralte* iconos = nullptr;
    CarvoltMDIParent* padre = nullptr;
    HistorialPeralte historial{&CarvoltMDIFrame::memoriaTabla};
    // The side whose old polyline loses its tag when the drawing tool
    // started by "Definir por polilínea" delivers the new one (0: none).
    int32_t ladoPendiente = 0;
    bool vistaPreparada = false;
    // The table the tree shows.
    ejes::Peralte enArbol_;
    // The table the drawing shows, as it was last built.
    ejes::Peralte dibujada_;
    double escalaDibujada_[2] = {0.0, 0.0};
    ConfigPeralte ajustesDibujados_;
    int reconstrucciones_ = 0;

    wxDECLARE_EVENT_TABLE();
};
