#pragma once
// The grade-line editor's main window: the MDI parent of the grade-line
// windows, with its own menu bar (shown while no grade-line window is
// active), the canvas toolbars that every grade-line window shares (ending
// with the "Rasante" toolbar of the three profile tools), the three-field
// status line, and the set of open grade-line windows that New, Open and
// Quit work on.
//
// Menu and tool events of the parent's own toolbars are handled by the
// parent and its toolbars only: the toolkit would otherwise offer them to
// the active child first, whose pane toggles share some of their ids.

#include <wx/aui/framemanager.h>
#include <wx/mdi.h>

#include <set>

class CanvasGL;
class EventoCambio;
class LumbrexMDIFrame;
class ToolBarRasante;

// The build's version text, stored as "Version" and compared at start-up.
extern const char* const kVersionLumbrex;

class LumbrexMDIParent : public wxMDIParentFrame {
public:
    enum { ID_INSERTAR_VERTICES = 6002, ID_PUNTO_PASO = 6003, ID_DEFINIR_POLILINEA = 6004 };

    LumbrexMDIParent(wxWindow* parent, int id);
    ~LumbrexMDIParent() override;

    // A new grade-line window, loaded with the file when one is given (a
    // file that cannot be read leaves it empty and untitled).
    LumbrexMDIFrame* creaVentanaRasante(const char* fichero);
    // The first window whose file name is exactly the text; empty text finds
    // an untitled window.
    LumbrexMDIFrame* buscaVentanaFichero(const wxString& fichero);
    void registraVentana(LumbrexMDIFrame* ventana);
    // The Open command: asks for a file and opens it.
    void abre();
    // Opens the file as the Open command does once the user chose it; the
    // window that shows it, none when it could not be read.
    LumbrexMDIFrame* abreFicheroElegido(const wxString& ruta);
    // The active window's canvas, for the canvas toolbars.
    void activaCanvas(CanvasGL* canvas);
    CanvasGL* getCanvasActivo() const { return canvasActivo_; }

    const std::set<LumbrexMDIFrame*>& getVentanas() const { return ventanas_; }
    ToolBarRasante* getBarraRasante() const { return barraRasante_; }
    wxAuiManager& getGestor() { return gestor_; }

protected:
    bool TryBefore(wxEvent& evento) override;

private:
    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnSalir(wxCommandEvent& evento);
    void OnAcercaDe(wxCommandEvent& evento);
    void OnInsertarVertices(wxCommandEvent& evento);
    void OnPuntoPaso(wxCommandEvent& evento);
    void OnDefinirPolilinea(wxCommandEvent& evento);
    void OnCambio(EventoCambio& evento);
    void OnClose(wxCloseEvent& evento);
    LumbrexMDIFrame* ventanaActiva();

    wxAuiManager gestor_;
    std::set<LumbrexMDIFrame*> ventanas_;
    CanvasGL* canvasActivo_ = nullptr;
    ToolBarRasante* barraRasante_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
