#pragma once
// "Marcas de acotación": the dialog that edits one kind of stationing mark
// (short marks, long marks or singular points): text height, mark lengths,
// text alignment and, for the singular points, the text position. The
// pixel layout shows the pixel height and the fixed length; the unit layout
// the height, length and extension in drawing units.

#include <wx/dialog.h>
#include <wx/string.h>

#include <cstdint>

class ConfigVistaEje;

class MarcasEjeKVRDialog : public wxDialog {
public:
    MarcasEjeKVRDialog(wxWindow* parent, wxWindowID id, bool conPosicion, bool enPixeles);

    wxString textoAltura;
    wxString textoLongitudFija;
    wxString textoLongitud;
    wxString textoProlongacion;
    int alineacionTexto = 0;  // 0 "Sin texto", 1 left, 2 right
    int posicionTexto = 0;    // 0 "Interior", 1 "Exterior"
};

// The settings of one mark kind, as fields of a ConfigVistaEje.
struct MarcaVistaEje {
    int32_t& alturaPixels;
    double& altura;
    double& longitud;
    double& prolongacion;
    int32_t& longitudFija;
    int32_t& texto;
    bool conPosicion;  // only the singular points choose the text position

    static MarcaVistaEje corta(ConfigVistaEje& c);
    static MarcaVistaEje larga(ConfigVistaEje& c);
    static MarcaVistaEje singular(ConfigVistaEje& c);
};

// Edits one mark kind in the dialog: fills it from the settings, shows it
// modally and, on OK, writes every text back (the hidden ones too) and the
// text flags. Answers whether the user confirmed.
bool editaMarcaEje(wxWindow* parent, MarcaVistaEje marca, bool enPixeles);
