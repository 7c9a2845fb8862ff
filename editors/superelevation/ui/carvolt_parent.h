#pragma once
// The superelevation editor's main window: the MDI parent of the cant
// windows, with its own menu bar (shown while no cant window is active), the
// canvas toolbars that every cant window shares, the three-field status line
// the cant windows write into, and the set of open cant windows that New,
// Open and Quit work on.

#include <wx/aui/framemanager.h>
#include <wx/mdi.h>

#include <vector>

class CanvasGL;
class EventoCambio;
class CarvoltMDIFrame;
class ToolBarCanvasGL;

// The build's version text, stored as "Version" and compared at start-up.
extern const char* const kVersionCarvolt;

class CarvoltMDIParent : public wxMDIParentFrame {
public:
    CarvoltMDIParent(wxWindow* parent, int id);
    ~CarvoltMDIParent() override;

    // A new cant window, loaded with the file when one is given.
    CarvoltMDIFrame* creaVentanaPeralte(const char* fichero);
    // The first window whose file name is exactly the text; empty text finds
    // an untitled window.
    CarvoltMDIFrame* buscaVentanaFichero(const wxString& nombre);
    // Every cant window enters the set once, as it is built.
    void registraVentana(CarvoltMDIFrame* ventana);
    // The Open command: asks for a file and opens it.
    void abre();
    void acercaDe();
    // Opens the file as the Open command does once the user chose it.
    CarvoltMDIFrame* abreFicheroElegido(const wxString& ruta);

    const std::vector<CarvoltMDIFrame*>& getVentanas() const { return ventanas; }
    const std::vector<ToolBarCanvasGL*>& getBarras() const { return barras; }

protected:
    // The commands and interface updates of the parent's own toolbars stay
    // with the parent and the toolbars: the active cant window would
    // otherwise take the tools' ids (5999 to 6005) for its own commands.
    bool TryBefore(wxEvent& evento) override;

private:
    void OnNuevo(wxCommandEvent& evento);
    void OnAbrir(wxCommandEvent& evento);
    void OnSalir(wxCommandEvent& evento);
    void OnAcercaDe(wxCommandEvent& evento);
    void OnCambio(EventoCambio& evento);
    void OnCerrar(wxCloseEvent& evento);

    wxAuiManager gestor;
    std::vector<CarvoltMDIFrame*> ventanas;  // in the order they were made
    std::vector<ToolBarCanvasGL*> barras;

    wxDECLARE_EVENT_TABLE();
};
