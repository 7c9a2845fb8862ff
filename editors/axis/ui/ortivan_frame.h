#pragma once
// One axis document of the axis editor: an MDI child window with the axis
// tree, the drawing canvas and the command panel (record toolbar and axis
// table) as docking panes, kept in step whenever the axis changes. The pane
// arrangement is stored as "MainLayout".

#include "appkit/plantilla_editor.h"
#include "editors/axis/nucleo/dibujo_eje.h"
#include "models/eje_serializable.h"

#include <wx/mdi.h>

#include <vector>

class ArbolEventos;
class CanvasGL;
class EjePanel;
class EventoArbol;
class EventoCambio;
class EventoCoordenadas;
class IconosEje;
class OrtivanMDIParent;

class OrtivanMDIFrame : public wxMDIChildFrame, public PlantillaEditorComun {
public:
    enum {
        ID_ARBOL = 5999,
        ID_PANEL = 6000,
        ID_CANVAS = 6002,
        ID_PROPIEDADES = 6003,
        ID_VER_PANEL = 6004,
        ID_VER_CANVAS = 6005,
        ID_VER_ARBOL = 6006,
        ID_IMPORTAR = 6007,
        ID_IMPORTAR_INROADS = 6008,
        ID_IMPORTAR_LANDXML = 6009,
        ID_IMPORTAR_MXROAD = 6010,
        ID_EXPORTAR_DXF = 6011,
        ID_INVERTIR = 6012,
        ID_DESPLAZAR_PK = 6013,
        ID_PARALELA = 6014,
        ID_TANGENCIAS = 6016,
        ID_CONFIGURACION = 5041,
        ID_NODO_EJE = 6001,
    };

    OrtivanMDIFrame(wxMDIParentFrame* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize);
    ~OrtivanMDIFrame() override;

    // Loads an axis file; false (with the reason shown) when it gives no
    // vertex, the document unchanged.
    void abreFichero(const wxString& fichero) override;
    bool abreFicheroConResultado(const wxString& fichero);
    // Saves the axis under the name settled by the kit (asking for one when
    // there is none). Answers whether the file was written; a failed write
    // is reported and leaves the document modified.
    bool guardaFichero(const wxString& fichero) override;
    void setTextoEstado(const char* texto) override;

    bool estaModificado() const;
    // A new document's axis that came from no file (imports, parallels).
    void setEje(const Eje& eje);
    void actualizaTitulo();
    void actualizaArbol();
    // Rebuilds the drawing and gives its origin to the canvas: the centre of
    // the axis's extent, or `origen` when given.
    void redibuja();
    void redibujaConOrigen(const Punto3D* origen);
    // Brings the drawing up to an edit of the axis: the figures it changed
    // replaced in place when it can, the whole drawing otherwise.
    void actualizaDibujo();
    // How many times the drawing has been rebuilt (whole or in place) since
    // the window was made.
    long getRedibujos() const { return redibujos_; }
    // Zooms the canvas to the whole axis with its station labels.
    void encuadra();

    ejes::EjeSerializable& getEje() { return eje; }
    ContenedorFiguras& getDibujo() { return dibujo_; }
    EjePanel* getPanel() const { return panel; }
    CanvasGL* getCanvas() const { return canvas; }
    ArbolEventos* getArbol() const { return arbol; }
    wxAuiManager& getGestorPaneles() { return gestorPaneles_; }

    // The commands of the axis window (see the .cpp).
    void paralelaEnVentanaNueva(double desplazamiento);
    bool exportaDXF(const wxString& ruta);

private:
    // A new, shown, empty axis window beside this one, registered with the
    // parent frame.
    OrtivanMDIFrame* creaVentanaHermana();
    void instalaAnalisis();
    // Whether the axis differs from the one the drawing was last made from.
    bool cambiadoDesdeDibujo() const;
    void OnCoordenadas(EventoCoordenadas& evento);
    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnCerrar(wxCommandEvent& evento);
    void OnGuardar(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnNada(wxCommandEvent& evento);
    void OnBuscar(wxCommandEvent& evento);
    void OnConfiguracion(wxCommandEvent& evento);
    void OnPropiedades(wxCommandEvent& evento);
    void OnVerPanel(wxCommandEvent& evento);
    void OnHerramienta(wxCommandEvent& evento);
    void OnParalela(wxCommandEvent& evento);
    void OnImportar(wxCommandEvent& evento);
    void OnExportarDXF(wxCommandEvent& evento);
    void OnMenuArbol(EventoArbol& evento);
    void OnCambio(EventoCambio& evento);
    void OnUpdateUI(wxUpdateUIEvent& evento);
    void OnClose(wxCloseEvent& evento);
    void OnShow(wxShowEvent& evento);
    void OnActivate(wxActivateEvent& evento);
    void OnIdle(wxIdleEvent& evento);
    // Deletes the figures an edit took out of the drawing.
    void borraRetiradas();

    ejes::EjeSerializable eje;
    EjePanel* panel = nullptr;
    CanvasGL* canvas = nullptr;
    ArbolEventos* arbol = nullptr;
    IconosEje* iconos = nullptr;
    OrtivanMDIParent* padre = nullptr;
    int altoTabla_ = 0;                 // the table pane's height for eight rows
    bool disposicionGuardada_ = false;  // a stored pane layout was loaded
    DibujoEjeHecho dibujado_;           // what the drawing was made from
    long redibujos_ = 0;
    // The drawing's limits as of the drawing and the shown layers they were
    // taken for: a window zooms to its extent more than once per drawing.
    struct Limites {
        bool validos = false;
        long redibujo = 0;
        std::vector<bool> visibles;
        Punto3D min, max;
    } limites_;
    // From the show until the zoom made once the panes have their sizes, a
    // paint at another canvas size than the last zoom's zooms to the extent
    // first: the first picture of an opened axis is then already the whole
    // axis at the canvas's size, not a zoom made for the size before the
    // layout followed by the right one (each a pass over every label).
    bool encuadreAlPintar_ = false;
    int anchoEncuadre_ = -1, altoEncuadre_ = -1;
    // The figures an edit took out of the drawing, deleted once the window
    // is idle: after the paint that shows the edit, not before it.
    std::vector<cad::Figura*> retiradas_;

    wxDECLARE_EVENT_TABLE();
};
