/*
 * Edits a canvas's fog while it is on view and lets the user choose a sky box folder with a live
 * preview. For the fog, the type box's idle update makes the panel enable the controls that apply
 * and send its parent a scroll event; the frame answers by reading the panel, comparing with the
 * values it last saw and writing the record when they differ. For the sky, one index into a sorted
 * list of folders drives the scroll bar, the preview and the stored setting. The list is read
 * before the index is restored, and the index is saved only on request.
 */
#include "canvas/efectos_dialogos.h"

#include "appkit/validador_color.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/config_canvas.h"
#include "canvas/imagenes.h"

#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/radiobox.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

#include <algorithm>
#include <cmath>

namespace {

enum : int { ID_TIPO = 5999, ID_COLOR = 6000, ID_INICIO = 6001, ID_FIN = 6002, ID_DENSIDAD = 6003 };

// Turns a value into a slider position by cutting off the fraction: 12.9 gives 12, -5 gives 0 and
// 2500 gives 1000. NaN and both infinities give 0; they are caught first because clamp lets NaN
// through and converting it to int is undefined.
int posicionSlider(double valor) {
    if (!std::isfinite(valor))
        return 0;
    return static_cast<int>(std::clamp(valor, 0.0, 1000.0));
}

// Exact comparison of the numbers is enough here, because both records come from
// NieblaPanel::getConfiguracion and equal slider positions give equal values.
bool mismaNiebla(const ConfigNiebla& a, const ConfigNiebla& b) {
    return a.modo == b.modo && a.color == b.color && a.inicio == b.inicio && a.fin == b.fin && a.densidad == b.densidad;
}

}  // namespace

// --- NieblaPanel ---

NieblaPanel::NieblaPanel(wxWindow* padre, int id) : wxPanel(padre, id) {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    // The order of these texts is the meaning of the mode: the validator stores the selected index
    // in modo_, and actualizaInterfaz decides by the same numbers.
    const wxString tipos[] = {textoTraducido("Desactivada"), textoTraducido("Lineal"), textoTraducido("Exponencial"),
                              textoTraducido("Exponencial²")};
    caja->Add(new wxRadioBox(this, ID_TIPO, textoTraducido("Tipo"), wxDefaultPosition, wxDefaultSize, 4, tipos, 1,
                             wxRA_SPECIFY_COLS, wxGenericValidator(&modo_), "radioBox"),
              0, wxEXPAND | wxALL, 5);
    auto* parametros = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Parámetros"));
    wxWindow* p = parametros->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(2, 0, 0);
    rejilla->AddGrowableCol(1);
    rejilla->Add(new wxStaticText(p, wxID_ANY, textoTraducido("Color")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    rejilla->Add(new wxColourPickerCtrl(p, ID_COLOR, *wxLIGHT_GREY, wxDefaultPosition, wxDefaultSize,
                                        wxCLRP_DEFAULT_STYLE, ValidadorColor(&color_)),
                 0, wxEXPAND | wxALL, 5);
    const struct {
        int id;
        const char* texto;
        int* valor;
    } sliders[] = {{ID_INICIO, "Distancia mínima", &inicio_},
                   {ID_FIN, "Distancia máxima", &fin_},
                   {ID_DENSIDAD, "Densidad", &densidad_}};
    for (const auto& s : sliders) {
        rejilla->Add(new wxStaticText(p, wxID_ANY, textoTraducido(s.texto)), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        // The validator keeps the address of the member, so the panel's transfer calls move the
        // value between the slider and inicio_, fin_ or densidad_.
        rejilla->Add(new wxSlider(p, s.id, *s.valor, 0, 1000, wxDefaultPosition, wxSize(200, -1), wxSL_HORIZONTAL,
                                  wxGenericValidator(s.valor), "slider"),
                     0, wxEXPAND | wxALL, 5);
    }
    parametros->Add(rejilla, 0, wxEXPAND | wxALL, 5);
    caja->Add(parametros, 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
    // Bound to the type box alone, so that one update round runs the handler for that control and
    // not again for each of the others.
    Bind(wxEVT_UPDATE_UI, &NieblaPanel::actualizaInterfaz, this, ID_TIPO);
}

void NieblaPanel::setConfiguracion(const ConfigNiebla& niebla) {
    // A mode outside the four choices is shown as the nearest one, 7 as 3, since the radio box has
    // no entry for it.
    modo_ = std::clamp(niebla.modo, 0, 3);
    const ColorRGBA c(niebla.color);
    color_ = wxString::Format("#%02X%02X%02X", c.getR(), c.getG(), c.getB());
    inicio_ = posicionSlider(niebla.inicio);
    fin_ = posicionSlider(niebla.fin);
    // Rounded before posicionSlider cuts the fraction: a float density of 0.03 is really
    // 0.02999999933, which times 10000 gives 299.9999933 and would land on 299 instead of 300.
    densidad_ = posicionSlider(std::round(static_cast<double>(niebla.densidad) * FACTOR_DENSIDAD));
    TransferDataToWindow();
}

ConfigNiebla NieblaPanel::getConfiguracion() {
    // The members hold the values of the last transfer, so the controls must be read before the
    // record is built.
    TransferDataFromWindow();
    ConfigNiebla niebla;
    niebla.modo = modo_;
    ColorRGBA color(niebla.color);
    // A text that does not convert skips the alpha setting. The record shown has lost its own
    // alpha anyway, as the picker's text holds red, green and blue alone.
    if (convierteTextoAColor(color, color_.utf8_str()))
        color.setAlfa(255);
    niebla.color = color.getValor();
    niebla.inicio = inicio_;
    niebla.fin = fin_;
    niebla.densidad = static_cast<float>(densidad_ / FACTOR_DENSIDAD);
    return niebla;
}

// Mode 0 disables the four parameters, 1 enables the colour and both distances, 2 and 3 the colour
// and the density. The selection is read from the box because modo_ lags behind until the next
// transfer.
void NieblaPanel::actualizaInterfaz(wxUpdateUIEvent&) {
    auto* tipo = dynamic_cast<wxRadioBox*>(FindWindow(ID_TIPO));
    const int modo = tipo != nullptr ? tipo->GetSelection() : 0;
    habilitaControl(modo >= 1, ID_COLOR, this);
    habilitaControl(modo == 1, ID_INICIO, this);
    habilitaControl(modo == 1, ID_FIN, this);
    habilitaControl(modo >= 2, ID_DENSIDAD, this);
    if (GetParent() != nullptr) {
        // The scroll event serves as a plain notice to the parent: it carries position 0 and
        // NieblaFrame::aplica ignores its contents. It also covers changes of type and colour,
        // which produce no scrolling.
        wxScrollEvent aviso(wxEVT_SCROLL_TOP, GetId(), 0);
        aviso.SetEventObject(this);
        GetParent()->GetEventHandler()->ProcessEvent(aviso);
    }
}

// --- NieblaFrame ---

NieblaFrame::NieblaFrame(wxWindow* padre, int id, ConfigNiebla* niebla)
    : MiniFrameConfig(padre, id, textoTraducido("Niebla"), wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "frame"),
      niebla_(niebla) {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    panel_ = new NieblaPanel(this, -1);
    caja->Add(panel_, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
    // Read again now that the contents set the smallest size: a frame the
    // user had made larger keeps that size.
    cargaPosicion(wxConfigBase::Get(true));
    for (const wxEventTypeTag<wxScrollEvent>& tipo :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(tipo, &NieblaFrame::aplica, this);
    setConfiguracion(niebla);
}

// With a null record the panel keeps its values and aplica does nothing.
void NieblaFrame::setConfiguracion(ConfigNiebla* niebla) {
    niebla_ = niebla;
    if (niebla_ != nullptr)
        panel_->setConfiguracion(*niebla_);
    // Read back from the panel rather than copied from the record. A distance of 12.5 is shown as
    // 12 and remembered as 12, so it does not count as a change; once the user alters another
    // value, the record gets 12 too.
    mostrada_ = panel_->getConfiguracion();
}

void NieblaFrame::aplica(wxScrollEvent&) {
    if (niebla_ == nullptr)
        return;
    const ConfigNiebla nueva = panel_->getConfiguracion();
    // Applied only when the user changed a value: the panel asks at every
    // idle pass, and a record shown with values the controls cannot hold (a
    // distance with a fraction) stays as it is until then.
    if (mismaNiebla(nueva, mostrada_))
        return;
    mostrada_ = nueva;
    *niebla_ = nueva;
    if (GetParent() != nullptr)
        GetParent()->Refresh(false);
}

// --- SkyBoxPanel ---

wxString& SkyBoxPanel::directorioBase() {
    // One string shared by all panels, which lives until the program ends; the reference lets
    // callers set it before they create a panel.
    static wxString base;
    return base;
}

SkyBoxPanel::SkyBoxPanel(wxWindow* padre, int id)
    : ConfigPanel(padre, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {
    vista_ = new CanvasGL(this, CanvasGL::getContextoGL(this), 5999, wxDefaultPosition, wxSize(400, 300));
    // Every option is cleared first, so the preview runs with exactly those set on the next line.
    vista_->desactivaOpcion(0xFFFFFFFFu);
    vista_->activaOpcion(OPCION_VISTA_FIJA | OPCION_PERSPECTIVA | OPCION_SUAVIZADO | 0x80000000u);
    vista_->setContenedor(&contenedor_);
    vista_->setModo(MODO_PERSPECTIVA);
    try {
        vista_->setVista(4);
    } catch (const char*) {
    }
    vista_->setRender(new VisorRenderGL());
    barra_ = new wxScrollBar(this, 6001, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL, wxDefaultValidator,
                             "scrollBar");
    auto* sizer = new wxGridBagSizer(5, 5);
    sizer->Add(vista_, wxGBPosition(0, 0), wxDefaultSpan, wxEXPAND, 0);
    sizer->Add(barra_, wxGBPosition(1, 0), wxDefaultSpan, wxEXPAND | wxALL, 5);
    sizer->AddGrowableCol(0);
    sizer->AddGrowableRow(0);
    SetSizerAndFit(sizer);
    // Thumb tracking is left out, so dragging does not load a sky for each position passed; the
    // load waits for the release.
    for (const wxEventTypeTag<wxScrollEvent>& tipo :
         {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
          wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN})
        barra_->Bind(tipo, &SkyBoxPanel::cambiaBarra, this);
    if (!directorioBase().empty())
        leeDirectorio(directorioBase());
}

// The canvas is a child window, destroyed by the base class after this class's members are gone.
// Without detaching it here it would still point at the destroyed contenedor_.
SkyBoxPanel::~SkyBoxPanel() {
    if (vista_ != nullptr)
        vista_->setContenedor(nullptr);
}

// Lists direct subfolders, without files or hidden entries. A directory that cannot be opened
// leaves an empty list. The selection is kept, so it may now name another folder or none, in which
// case the preview stays as it was.
void SkyBoxPanel::leeDirectorio(const wxString& directorio) {
    directorioBase() = directorio;
    carpetas_.clear();
    wxDir dir(directorio);
    if (dir.IsOpened()) {
        wxString nombre;
        for (bool hay = dir.GetFirst(&nombre, "*", wxDIR_DIRS); hay; hay = dir.GetNext(&nombre))
            carpetas_.push_back(wxFileName(directorio, nombre).GetFullPath());
    }
    // The file system's own order changes from one disk to another: sorted,
    // the stored position names the same folder while the folders stay.
    carpetas_.Sort();
    cargaVista();
    actualizaBarra();
}

// With a thumb of 1 the positions run from 0 to the count less one: five folders give 0 to 4. A
// page step moves two folders.
void SkyBoxPanel::actualizaBarra() { barra_->SetScrollbar(seleccion_, 1, static_cast<int>(carpetas_.size()), 2); }

void SkyBoxPanel::cargaVista() {
    const wxString carpeta = getDirectorio();
    if (carpeta.empty())
        return;
    auto* visor = dynamic_cast<VisorRenderGL*>(vista_->getRender());
    if (visor == nullptr)
        return;
    // The canvas's context must be current before the sky is loaded, so that GL objects made by
    // the load belong to the preview.
    vista_->haceActual();
    cargaCielo(visor->getSkyBox(), carpeta.utf8_str(), false);
    vista_->Refresh(false);
}

// Accepts any index. One outside the list is kept, but getDirectorio then returns an empty string
// and the preview does not change.
void SkyBoxPanel::setSeleccion(int indice) {
    seleccion_ = indice;
    if (!carpetas_.empty())
        actualizaBarra();
    cargaVista();
}

wxString SkyBoxPanel::getDirectorio() const {
    if (seleccion_ < 0 || static_cast<size_t>(seleccion_) >= carpetas_.size())
        return wxString();
    return carpetas_[static_cast<size_t>(seleccion_)];
}

void SkyBoxPanel::restauraDefecto() { setSeleccion(0); }

void SkyBoxPanel::leeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    // The configuration object is shared, so its current path is put back after use; otherwise
    // later relative keys would be looked up under "/cielo".
    const wxString anterior = configuracion->GetPath();
    configuracion->SetPath("/cielo");
    // Read leaves the variable alone when the key is missing, so the earlier selection stands.
    configuracion->Read("SkyBox", &seleccion_);
    configuracion->SetPath(anterior);
    setSeleccion(seleccion_);
}

void SkyBoxPanel::escribeConfiguracion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    const wxString anterior = configuracion->GetPath();
    configuracion->SetPath("/cielo");
    configuracion->Write("SkyBox", seleccion_);
    configuracion->SetPath(anterior);
}

void SkyBoxPanel::cambiaBarra(wxScrollEvent& evento) {
    const int posicion = barra_->GetThumbPosition();
    // One movement can raise several of the bound events; comparing with the current selection
    // loads the sky once.
    if (posicion != seleccion_) {
        setSeleccion(posicion);
        vista_->SetFocus();
    }
    evento.Skip();
}

// --- SkyBoxDialog ---

SkyBoxDialog::SkyBoxDialog(wxWindow* padre, int id)
    : wxDialog(padre, id, textoTraducido("Cielo"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog") {
    auto* caja = new wxBoxSizer(wxVERTICAL);
    panel_ = new SkyBoxPanel(this, -1);
    caja->Add(panel_, 1, wxEXPAND | wxALL, 5);
    caja->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(caja);
    // Default first, then the stored value: with nothing stored, the selection stays at 0.
    panel_->restauraDefecto();
    panel_->leeConfiguracion(wxConfigBase::Get(true));
    Centre(wxBOTH);
}

// The dialog's buttons are not tied to this; whoever shows the dialog calls it to keep the choice.
void SkyBoxDialog::escribeConfiguracion() { panel_->escribeConfiguracion(wxConfigBase::Get(true)); }
