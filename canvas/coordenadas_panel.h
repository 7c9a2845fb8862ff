#pragma once
// Two small windows that other windows of the canvas build on:
// - CoordenadasPanel: the fields "X", "Y" and "Z" of a point, shown with four
//   decimals and read back; its Z field is switched off in a 2D view.
// - MiniFrameConfig: a floating tool frame that keeps its position and size
//   in the global configuration, in the group "/" plus its window name
//   without blanks (keys "x", "y", "ancho", "alto", in pixels). It reads them
//   when it is built and writes them when it is destroyed; a frame whose
//   group is missing keeps the geometry given to its constructor.

#include <wx/minifram.h>
#include <wx/panel.h>

class wxConfigBase;

class CoordenadasPanel : public wxPanel {
public:
    enum : int { ID_X = 5999, ID_Y = 6000, ID_Z = 6001 };

    CoordenadasPanel(wxWindow* padre, int id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

    // Shows the point with "%0.4lf" in each field.
    void setCoordenadas(double x, double y, double z);
    // Reads the fields: X and Y always, Z only while its field is enabled (z
    // is 0 otherwise). A decimal comma is read as the point ("12,5" is
    // 12.5). True only when every text read is a complete, finite number; a
    // text that is not takes the number its leading part forms (0 when none,
    // and 0 for a value that is not finite). The fields then show what was
    // read.
    bool getCoordenadas(double& x, double& y, double& z);
    void habilitaZ(bool habilita);

private:
    wxString x_, y_, z_;
};

class MiniFrameConfig : public wxMiniFrame {
public:
    MiniFrameConfig(wxWindow* padre, int id, const wxString& titulo, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long estilo = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                    const wxString& nombre = "frame");
    ~MiniFrameConfig() override;

    // Moves and sizes the frame as its group says, when the group exists:
    // never smaller than the frame's minimum size, and never wholly off
    // every display (the file is the user's to edit: a position that would
    // hide the frame is not taken). The configuration's path is kept.
    virtual void cargaPosicion(wxConfigBase* configuracion);
    // Writes the frame's position and size into its group.
    virtual void guardaPosicion(wxConfigBase* configuracion);

    // "/" plus the window name without its blanks.
    wxString getGrupo() const;
};
