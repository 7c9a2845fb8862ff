/*
 * These dialogs edit stored settings through member strings and flags that the controls'
 * validators point to. On the canvas pages, reading goes from the configuration to a settings
 * copy, then to those members, and a data transfer to the window shows them; saving runs the other
 * way and needs the transfer from the window first. The two pages hold separate full copies of the
 * same settings, so each rereads the stored ones before applying its own edits. The grid dialog
 * has no such copy and moves its values directly to and from the configuration.
 */
#include "canvas/config_paneles.h"

#include "appkit/validador_color.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/numero_ctrl.h"

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace {

// Alpha is left out, so 0xB40000FF becomes "#B40000"; the fill of a window colour travels in its
// own flag.
wxString textoColor(ColorRGBA c) { return wxString::Format("#%02X%02X%02X", c.getR(), c.getG(), c.getB()); }

// A text that does not start with '#' (or is not a colour) leaves the colour.
void leeColor(ColorRGBA& color, const wxString& texto) {
    ColorRGBA nuevo = color;
    if (convierteTextoAColor(nuevo, texto.utf8_str())) {
        // The alpha is forced to 255 even if the text carries one, and even for an unfilled
        // window, whose flag sets it back to 0 at the next ConfigCanvas::lee.
        nuevo.setAlfa(255);
        color = nuevo;
    }
}

// The validator is given the string's address, so the string must outlive the picker: callers pass
// members of the owning panel or dialog. The parent window owns the picker.
wxColourPickerCtrl* selector(wxWindow* padre, wxString* texto) {
    return new wxColourPickerCtrl(padre, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
                                  ValidadorColor(texto));
}

void anadeEtiqueta(wxSizer* sizer, wxWindow* padre, const char* texto) {
    sizer->Add(new wxStaticText(padre, wxID_ANY, textoTraducido(texto)), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

// Keeps the configuration's path across a change to an absolute group.
class Ruta {
public:
    // Saves the path without moving; ir may then be called for several groups, and the destructor
    // returns to the starting path on every exit.
    Ruta(wxConfigBase* cfg) : cfg_(cfg), anterior_(cfg->GetPath()) {}
    ~Ruta() { cfg_->SetPath(anterior_); }
    void ir(const wxString& ruta) { cfg_->SetPath(ruta); }

private:
    wxConfigBase* cfg_;
    wxString anterior_;
};

}  // namespace

// --- CanvasConfigPanel ---

CanvasConfigPanel::CanvasConfigPanel(wxWindow* padre, int id, CanvasGL* canvas)
    : ConfigPanel(padre, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), canvas_(canvas) {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    auto* fondo = new wxFlexGridSizer(2, 0, 0);
    anadeEtiqueta(fondo, this, "Color de fondo");
    fondo->Add(selector(this, &colorFondo_), 0, wxALL, 5);
    caja->Add(fondo, 0, wxALL, 5);

    auto* estatica = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Ejes de coordenadas"));
    // Controls in the group are children of the static box, not of the panel, so transfers must
    // descend one level more to reach them.
    wxWindow* dentro = estatica->GetStaticBox();
    auto* ejes = new wxFlexGridSizer(2, 0, 0);
    anadeEtiqueta(ejes, dentro, "Color eje X");
    ejes->Add(selector(dentro, &colorEjeX_), 0, wxALL, 5);
    anadeEtiqueta(ejes, dentro, "Color eje Y");
    ejes->Add(selector(dentro, &colorEjeY_), 0, wxALL, 5);
    anadeEtiqueta(ejes, dentro, "Color eje Z");
    ejes->Add(selector(dentro, &colorEjeZ_), 0, wxALL, 5);
    anadeEtiqueta(ejes, dentro, "Ejes visibles");
    ejes->Add(new wxCheckBox(dentro, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&ejesVisibles_)),
              0, wxALL, 5);
    estatica->Add(ejes, 0, wxALL, 5);
    caja->Add(estatica, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
}

void CanvasConfigPanel::restauraDefecto() {
    configuracion_.restauraDefecto();
    actualizaControles();
}

void CanvasConfigPanel::actualizaControles() {
    colorFondo_ = textoColor(configuracion_.colorFondo);
    colorEjeX_ = textoColor(configuracion_.colorEjeX);
    colorEjeY_ = textoColor(configuracion_.colorEjeY);
    colorEjeZ_ = textoColor(configuracion_.colorEjeZ);
    ejesVisibles_ = configuracion_.ejesVisibles;
}

// Expects TransferDataFromWindow to have filled the members. When saving, a text refused as a
// colour leaves that colour at the value just read from the configuration.
void CanvasConfigPanel::actualizaConfiguracion() {
    leeColor(configuracion_.colorFondo, colorFondo_);
    leeColor(configuracion_.colorEjeX, colorEjeX_);
    leeColor(configuracion_.colorEjeY, colorEjeY_);
    leeColor(configuracion_.colorEjeZ, colorEjeZ_);
    configuracion_.ejesVisibles = ejesVisibles_;
}

void CanvasConfigPanel::leeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion != nullptr)
        configuracion_.lee(configuracion);
    // The page shows what the canvas shows, not the stored flag.
    if (canvas_ != nullptr)
        configuracion_.ejesVisibles = (canvas_->getOpciones() & OPCION_INDICADOR_EJES) != 0;
    actualizaControles();
}

void CanvasConfigPanel::escribeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    configuracion_.lee(configuracion);  // the windows' keys keep their stored values
    actualizaConfiguracion();
    // Of this page's settings only the indicator flag reaches the canvas here; the colours go just
    // to the configuration.
    if (canvas_ != nullptr) {
        if (configuracion_.ejesVisibles)
            canvas_->activaOpcion(OPCION_INDICADOR_EJES);
        else
            canvas_->desactivaOpcion(OPCION_INDICADOR_EJES);
    }
    configuracion_.guarda(configuracion);
}

// --- VentanasConfigPanel ---

VentanasConfigPanel::VentanasConfigPanel(wxWindow* padre, int id)
    : ConfigPanel(padre, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {
    auto* rejilla = new wxFlexGridSizer(3, 0, 0);
    const struct {
        const char* texto;
        bool* relleno;
        wxString* color;
    } filas[] = {
        {"Ventana de selección:", &rellenaSeleccion_, &colorSeleccion_},
        {"Ventana de captura:", &rellenaCaptura_, &colorCaptura_},
        {"Ventana de zoom:", &rellenaZoom_, &colorZoom_},
    };
    for (const auto& f : filas) {
        anadeEtiqueta(rejilla, this, f.texto);
        rejilla->Add(new wxCheckBox(this, wxID_ANY, textoTraducido("Rellena"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxGenericValidator(f.relleno)),
                     0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        rejilla->Add(selector(this, f.color), 0, wxALL, 5);
    }
    SetSizerAndFit(rejilla);
}

void VentanasConfigPanel::restauraDefecto() {
    configuracion_.restauraDefecto();
    actualizaControles();
}

void VentanasConfigPanel::actualizaControles() {
    rellenaSeleccion_ = configuracion_.ventanaSeleccionRellena;
    rellenaCaptura_ = configuracion_.ventanaCapturaRellena;
    rellenaZoom_ = configuracion_.ventanaZoomRellena;
    colorSeleccion_ = textoColor(configuracion_.colorVentanaSeleccion);
    colorCaptura_ = textoColor(configuracion_.colorVentanaCaptura);
    colorZoom_ = textoColor(configuracion_.colorVentanaZoom);
}

void VentanasConfigPanel::actualizaConfiguracion() {
    configuracion_.ventanaSeleccionRellena = rellenaSeleccion_;
    configuracion_.ventanaCapturaRellena = rellenaCaptura_;
    configuracion_.ventanaZoomRellena = rellenaZoom_;
    leeColor(configuracion_.colorVentanaSeleccion, colorSeleccion_);
    leeColor(configuracion_.colorVentanaCaptura, colorCaptura_);
    leeColor(configuracion_.colorVentanaZoom, colorZoom_);
}

void VentanasConfigPanel::leeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion != nullptr)
        configuracion_.lee(configuracion);
    actualizaControles();
}

void VentanasConfigPanel::escribeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    configuracion_.lee(configuracion);  // the canvas colours keep their stored values
    actualizaConfiguracion();
    configuracion_.guarda(configuracion);
}

// --- CapasDialog ---

CapasDialog::CapasDialog(wxWindow* padre, int id, CanvasGL* canvas)
    : wxDialog(padre, id, textoTraducido("Configuración"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
    // Bound controls sit inside the notebook's pages and static boxes, not directly in the dialog,
    // so validation and transfer have to go down through them.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    auto* caja = new wxBoxSizer(wxVERTICAL);
    auto* libro = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    panelCanvas_ = new CanvasConfigPanel(libro, wxID_ANY, canvas);
    panelVentanas_ = new VentanasConfigPanel(libro, wxID_ANY);
    libro->AddPage(panelCanvas_, textoTraducido("Dibujo"));
    libro->AddPage(panelVentanas_, textoTraducido("Ventanas"));
    caja->Add(libro, 0, wxEXPAND | wxALL, 5);
    caja->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(caja);
    Centre(wxBOTH);
    // Get(true) makes a configuration on demand if there is none. The controls already exist, so
    // the values loaded here still need the transfer that follows to be seen.
    leeConfiguracion(wxConfigBase::Get(true));
    TransferDataToWindow();
}

CapasDialog::CapasDialog(CanvasGL* canvas)
    : wxDialog(nullptr, -1, textoTraducido("Configuración"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
    // No notebook, sizer or buttons here: the pages hang straight from the dialog and only have
    // their values loaded, with no transfer to the controls.
    panelCanvas_ = new CanvasConfigPanel(this, wxID_ANY, canvas);
    panelVentanas_ = new VentanasConfigPanel(this, wxID_ANY);
    leeConfiguracion(wxConfigBase::Get(true));
}

void CapasDialog::leeConfiguracion(wxConfigBase* configuracion) {
    // Defaults come first so that a missing key shows its default, not what an earlier load left:
    // with no ColorFondo stored, the background text is "#000000". The axes flag is the exception,
    // since with a canvas present its current option replaces both the default and the stored
    // value.
    panelCanvas_->restauraDefecto();
    panelVentanas_->restauraDefecto();
    panelCanvas_->leeConfiguracion(configuracion);
    panelVentanas_->leeConfiguracion(configuracion);
}

void CapasDialog::escribeConfiguracion(wxConfigBase* configuracion) {
    // The pages share one group and guarda writes the whole of it. The second page rereads after
    // the first has saved, so a background changed from "#000000" to "#202020" on the first is
    // written back as "#202020", not from the second page's older copy.
    panelCanvas_->escribeConfiguracion(configuracion);
    panelVentanas_->escribeConfiguracion(configuracion);
}

// --- PropiedadesGridDialog ---

PropiedadesGridDialog::PropiedadesGridDialog(wxWindow* padre, int id)
    : wxDialog(padre, id, textoTraducido("Propiedades de la rejilla"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog") {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // Loaded before the controls are made; the validators carry the values to them when the dialog
    // is initialised for showing.
    leeConfiguracion(wxConfigBase::Get(true));
    auto* caja = new wxBoxSizer(wxVERTICAL);
    auto* libro = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    libro->AddPage(creaPanelRejilla(libro), textoTraducido("Rejilla"));
    caja->Add(libro, 1, wxEXPAND, 0);
    caja->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
}

// No window is created, only the values are loaded, so they can be read or written without showing
// anything.
PropiedadesGridDialog::PropiedadesGridDialog() { leeConfiguracion(wxConfigBase::Get(true)); }

// Only the two colours and the two snap steps get controls. The grid steps and the text's
// visibility and height have none, so this panel leaves them as they were read.
wxWindow* PropiedadesGridDialog::creaPanelRejilla(wxNotebook* libro) {
    auto* panel = new wxPanel(libro, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    panel->SetExtraStyle(panel->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    auto* caja = new wxBoxSizer(wxVERTICAL);

    auto* rejilla = new wxStaticBoxSizer(wxHORIZONTAL, panel, textoTraducido("Rejilla"));
    wxWindow* r = rejilla->GetStaticBox();
    anadeEtiqueta(rejilla, r, "Texto");
    rejilla->Add(selector(r, &valores.colorTexto), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    anadeEtiqueta(rejilla, r, "Marcas");
    rejilla->Add(selector(r, &valores.colorGrid), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    caja->Add(rejilla, 1, wxEXPAND | wxALL, 5);

    auto* ajuste = new wxStaticBoxSizer(wxVERTICAL, panel, textoTraducido("Ajustar a"));
    wxWindow* a = ajuste->GetStaticBox();
    auto* campos = new wxFlexGridSizer(2, 2, 0);
    campos->AddGrowableCol(1);
    // Each field is bound to the text in valores, so the step stays a string from the
    // configuration to the control and back.
    for (auto [texto, valor] : {std::pair<const char*, wxString*>{"Horizontal", &valores.snapX},
                                std::pair<const char*, wxString*>{"Vertical", &valores.snapY}}) {
        anadeEtiqueta(campos, a, texto);
        campos->Add(nuevoNumeroCtrl(a, wxID_ANY, valor), 0, wxEXPAND | wxALL, 5);
    }
    ajuste->Add(campos, 1, wxEXPAND, 0);
    caja->Add(ajuste, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panel->SetSizerAndFit(caja);
    return panel;
}

void PropiedadesGridDialog::leeConfiguracion(wxConfigBase* configuracion) {
    // The assignment fills the same object, so pointers already given to validators stay good.
    // Read leaves a value as it is when its key is missing, so these serve as defaults, also
    // without a configuration.
    valores = ValoresGrid{"1.000", "1.000", "1.000", "1.000", "#FFFFFF", "#B3B3B3", false, "12"};
    if (configuracion == nullptr)
        return;
    Ruta ruta(configuracion);
    ruta.ir("/grid");
    configuracion->Read("GridX", &valores.gridX);
    configuracion->Read("GridY", &valores.gridY);
    configuracion->Read("SnapX", &valores.snapX);
    configuracion->Read("SnapY", &valores.snapY);
    configuracion->Read("ColorTextoGrid", &valores.colorTexto);
    configuracion->Read("ColorGrid", &valores.colorGrid);
    ruta.ir("/guitarra");
    configuracion->Read("TextoVisible", &valores.textoVisible);
    configuracion->Read("AlturaTexto", &valores.alturaTexto);
}

// Expects the transfer from the window to have updated valores. The keys and groups must match
// those in leeConfiguracion, or a saved value would not come back.
void PropiedadesGridDialog::escribeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    Ruta ruta(configuracion);
    ruta.ir("/grid");
    configuracion->Write("GridX", valores.gridX);
    configuracion->Write("GridY", valores.gridY);
    configuracion->Write("SnapX", valores.snapX);
    configuracion->Write("SnapY", valores.snapY);
    configuracion->Write("ColorTextoGrid", valores.colorTexto);
    configuracion->Write("ColorGrid", valores.colorGrid);
    ruta.ir("/guitarra");
    configuracion->Write("TextoVisible", valores.textoVisible);
    configuracion->Write("AlturaTexto", valores.alturaTexto);
}
