#pragma once
// The cross-section editor's single window. It keeps every open `.tra` file
// and shows, for one P.K. at a time, the sections of all of them: each as a
// polyline of the file's colour on a layer of its own in the editing canvas,
// and as a table on the file's page of the book. A slider chooses the P.K.
// among the stations of every file; a grid lists the files and their colours.
//
// File i lives in four places kept aligned by index: entry i of the file
// list, book page i, files-grid row i and layer i of the drawing. Opening and
// importing append at the end; closing removes one index from all of them.
//
// The sections are the model and the polylines a view: an edit in the canvas
// is read back into the sections, an edit in a table rebuilds the polyline as
// one undo step of the canvas ("Cambio tabla"). Moving the slider empties the
// drawing and its history and draws the new P.K.
//
// Saving: a failed write says why and keeps the file modified. An imported
// file has no path of its own (it shows as "importado"): Save asks for a name.

#include "cad/color.h"
#include "cad/contenedor.h"
#include "models/ficheros_transversales.h"
#include "models/transversal.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <set>
#include <vector>

class EdicionCanvasGL;
class EditSlider;
class EventoCambio;
class EventoCanvas;
class EventoCoordenadas;
class EventoNavegacion;
class GridSerializable;
class TransversalPanel;
class wxBookCtrlEvent;
class wxChoicebook;
class wxGridEvent;

namespace cad {
class Polilinea;
}

// Rebuilds the polyline from the section: vertex j = (offset, elevation x
// escalaY, 0) with the point's code as its label; flags 0xC0000020.
void transversalAPolilinea(const Transversal& seccion, double escalaY, cad::Polilinea& polilinea);

// The tag of file i's section polyline ('TRA0' + i) and of the row marker.
constexpr int32_t kAtributoTransversal = 0x54524130;
constexpr int32_t kAtributoMarcador = 0x76657274;

// The version text stored in the settings, and the one About shows.
extern const char* const kVersionSectiva;
extern const char* const kVersionAcercaSectiva;

class MainFrame : public wxFrame {
public:
    enum {
        ID_CANVAS = 5999,
        ID_SLIDER = 6000,
        ID_PAGINA = 6001,
        ID_ZOOM_AUTOMATICO = 6002,
        ID_DESPLAZAR_PK = 6003,
        ID_DESPLAZAR_EJE = 6004,
        ID_DESPLAZAR_COTA = 6005,
        ID_PROLONGAR = 6006,
        ID_INVERTIR = 6007,
        ID_IMPORTAR = 6009,
        ID_IMPORTAR_LANDXML = 6012,
        ID_IMPORTAR_MXROAD = 6013,
        ID_BOOK = 6014,
        ID_GRID_FICHEROS = 6015,
        ID_PRIMERA_BARRA = 6016,
    };

    MainFrame(wxWindow* padre, wxWindowID id);
    ~MainFrame() override;

    // Opens one `.tra` file at the end of the list. A path already open is
    // passed over; a file that cannot be read is reported with its reason and
    // nothing is added. True when the file was added.
    bool abreFichero(const wxString& ruta);
    // Gives the newest file of the list its page and merges its stations
    // into the slider.
    void anadePagina();
    void siguienteTransversal();
    void anteriorTransversal();
    // Whether the keyboard focus is in the book or the files grid.
    bool focoEnListas() const;
    // Page Up / Page Down while the focus is elsewhere: moves the slider and
    // answers true (the key is consumed).
    bool teclaNavegacion(int tecla);

    // The section view.
    void dibujaTransversal(const Transversal& seccion, int indice);
    void dibujaTransversales();
    void resaltaFichero(int indice);
    void muestraPaginas(bool refresca);
    void muestraTransversal(Transversal* seccion, int pagina);
    Transversal getTransversalPagina(int pagina);
    void leeFiguras();

    // The import of a file of another program (6012 LandXML, 6013 MXRoad).
    void importa(int id, const wxString& ruta);
    // Writes the file of that index to its own path (asking for one when it
    // has none); false, the file still modified, when it was not written.
    bool guardaFichero(int indice);

    // Seen by the tests.
    FicherosTransversales& getFicheros() { return ficheros_; }
    ContenedorFiguras& getFiguras() { return figuras_; }
    EditSlider* getSlider() const { return slider_; }
    EdicionCanvasGL* getCanvas() const { return canvas_; }
    wxChoicebook* getBook() const { return book_; }
    GridSerializable* getGridFicheros() const { return gridFicheros_; }
    TransversalPanel* getPagina(int indice) const;
    wxAuiManager& getGestorPaneles() { return gestor_; }
    double getPKActual() const { return pkActual_; }
    int getFicheroActual() const;
    bool esImportado(int indice) const;
    const std::vector<ColorRGBA>& getPaleta() const { return paleta_; }
    // The process-wide count of files opened with abreFichero.
    static int getContadorFicheros();

private:
    cad::Polilinea* polilineaDe(int indice) const;
    Transversal* seccionActual(int* indice = nullptr);
    void rehaceSlider(double pk);
    void refrescaGridFicheros();

    void OnAbrir(wxCommandEvent& evento);
    void OnCerrar(wxCommandEvent& evento);
    void OnGuardar(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnImportar(wxCommandEvent& evento);
    void OnSalir(wxCommandEvent& evento);
    void OnDeshacer(wxCommandEvent& evento);
    void OnRehacer(wxCommandEvent& evento);
    void OnCortar(wxCommandEvent& evento);
    void OnCopiar(wxCommandEvent& evento);
    void OnPegar(wxCommandEvent& evento);
    void OnZoomAutomatico(wxCommandEvent& evento);
    void OnDesplazarPK(wxCommandEvent& evento);
    void OnDesplazarEje(wxCommandEvent& evento);
    void OnDesplazarCota(wxCommandEvent& evento);
    void OnProlongar(wxCommandEvent& evento);
    void OnInvertir(wxCommandEvent& evento);
    void OnConfiguracion(wxCommandEvent& evento);
    void OnAcercaDe(wxCommandEvent& evento);
    void OnNada(wxCommandEvent& evento);
    void OnBarra(wxCommandEvent& evento);
    void OnTecla(wxKeyEvent& evento);
    void OnGanchoTecla(wxKeyEvent& evento);
    void OnPosicion(wxScrollEvent& evento);
    void OnActualizaMenus(wxUpdateUIEvent& evento);
    void OnNavegacion(EventoNavegacion& evento);
    void OnCambioPagina(wxBookCtrlEvent& evento);
    void OnCambioFicheros(EventoCambio& evento);
    void OnCambioTabla(EventoCambio& evento);
    void OnSeleccionCelda(wxGridEvent& evento);
    void OnCanvas(EventoCanvas& evento);
    void OnCoordenadas(EventoCoordenadas& evento);
    void OnActivar(wxActivateEvent& evento);
    void OnMostrar(wxShowEvent& evento);
    void OnCerrarVentana(wxCloseEvent& evento);
    void desplaza(const char* titulo, const char* etiqueta, bool cota);

    wxAuiManager gestor_;
    std::vector<ColorRGBA> paleta_;
    FicherosTransversales ficheros_;
    double pkActual_ = 0.0;
    Transversal auxiliar_;
    EditSlider* slider_ = nullptr;
    EdicionCanvasGL* canvas_ = nullptr;
    ContenedorFiguras figuras_;
    wxChoicebook* book_ = nullptr;
    GridSerializable* gridFicheros_ = nullptr;
    wxMenuBar* barraMenus_ = nullptr;
    bool ocupado_ = false;
    int numBarras_ = 0;
    // Files that came from an import and have no path of their own yet.
    std::set<const FicheroTransversales*> importados_;

    wxDECLARE_EVENT_TABLE();
};
