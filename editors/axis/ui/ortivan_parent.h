#pragma once
// The axis editor's main window: the MDI parent of the axis windows, with
// its own menu bar (shown while no axis window is active), the two-field
// status line the axis windows write into, and the set of open axis windows
// that New, Open and Quit work on.

#include <wx/aui/framemanager.h>
#include <wx/mdi.h>

#include <set>

class CanvasGL;
class EventoCambio;
class OrtivanMDIFrame;

// The build's version text, stored as "Version" and compared at start-up.
extern const char* const kVersionOrtivan;

class OrtivanMDIParent : public wxMDIParentFrame {
public:
    OrtivanMDIParent(wxWindow* parent, int id);
    ~OrtivanMDIParent() override;

    // A new axis window, loaded with the file when one is given.
    OrtivanMDIFrame* creaVentanaEje(const char* fichero);
    // The first window whose file name is exactly the text; empty text finds
    // an untitled window.
    OrtivanMDIFrame* buscaVentanaFichero(const wxString& fichero);
    void registraVentana(OrtivanMDIFrame* ventana);
    // The Open command: asks for a file and opens it.
    void abre();
    // Opens the file as the Open command does once the user chose it.
    void abreFicheroElegido(const wxString& ruta);
    // The active window's canvas, for the canvas toolbars.
    void activaCanvas(CanvasGL* canvas);
    CanvasGL* getCanvasActivo() const { return canvasActivo_; }

    const std::set<OrtivanMDIFrame*>& getVentanas() const { return ventanas; }

private:
    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnSalir(wxCommandEvent& evento);
    void OnAcercaDe(wxCommandEvent& evento);
    void OnCambio(EventoCambio& evento);
    void OnClose(wxCloseEvent& evento);

    wxAuiManager gestor;
    std::set<OrtivanMDIFrame*> ventanas;
    CanvasGL* canvasActivo_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};
