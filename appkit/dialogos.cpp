/*
 * Builds the small shared dialogs out of sizers and connects their controls to data that lives
 * elsewhere. In InputDialog a number travels from the caller's variable to a text member, through
 * a validator into the field, and back again only when OK succeeds. PanelDialog and
 * ConfiguracionDialog are containers: they take over panels made by the caller, reparent them and
 * refit the window after each one. ConfiguracionDialog keeps no settings itself but walks its
 * notebook and asks each page to load, reset or save its own.
 */
#include "appkit/dialogos.h"

#include "appbase/serializable.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "platform/texto.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/config.h>
#include <wx/dcclient.h>
#include <wx/html/htmlwin.h>
#include <wx/hyperlink.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace {

// The maker's mark: a road between two verges.
const char* const kLogo[] = {
    "32 32 4 1",
    "  c None",
    ". c #2E7D32",
    "g c #555555",
    "w c #FFFFFF",
    "                                ",
    "  ..                        ..  ",
    "  ..        gggggggg        ..  ",
    "  ..        gggggggg        ..  ",
    "  ..       gggggggggg       ..  ",
    "  ..       ggggwggggg       ..  ",
    "  ..      gggggwgggggg      ..  ",
    "  ..      gggggwgggggg      ..  ",
    "  ..     gggggggggggggg     ..  ",
    "  ..     gggggggggggggg     ..  ",
    "  ..    ggggggwwgggggggg    ..  ",
    "  ..    ggggggwwgggggggg    ..  ",
    "  ..   gggggggggggggggggg   ..  ",
    "  ..   gggggggggggggggggg   ..  ",
    "  ..  ggggggggwwgggggggggg  ..  ",
    "  ..  ggggggggwwgggggggggg  ..  ",
    "  .. gggggggggggggggggggggg ..  ",
    "  .. gggggggggggggggggggggg ..  ",
    "  ..gggggggggwwwgggggggggggg..  ",
    "  ..gggggggggwwwgggggggggggg..  ",
    "  .gggggggggggggggggggggggggg.  ",
    "  .gggggggggggggggggggggggggg.  ",
    "  gggggggggggwwwggggggggggggggg ",
    "  gggggggggggwwwggggggggggggggg ",
    " gggggggggggggggggggggggggggggg ",
    " gggggggggggggggggggggggggggggg ",
    " ggggggggggggwwwwgggggggggggggg ",
    "gggggggggggggwwwwggggggggggggggg",
    "gggggggggggggwwwwggggggggggggggg",
    "gggggggggggggggggggggggggggggggg",
    "gggggggggggggggggggggggggggggggg",
    "                                ",
};

}  // namespace

// --- BitmapWindow ------------------------------------------------------------------

BitmapWindow::BitmapWindow(wxWindow* padre, int id, wxBitmap* bitmap)
    : wxWindow(padre, id, wxDefaultPosition, wxDefaultSize, 0, "panel"), bitmap_(bitmap) {
    // An invalid bitmap gives a 0 x 0 window instead of a query on a bitmap without data; OnPaint
    // makes the same test.
    const wxSize tamano = bitmap_->IsOk() ? bitmap_->GetSize() : wxSize(0, 0);
    SetSize(wxDefaultCoord, wxDefaultCoord, tamano.x, tamano.y, wxSIZE_USE_EXISTING);
    // Also records the size as the window's minimum, so a sizer that lays it out does not shrink
    // it below the bitmap.
    SetInitialSize(tamano);
    Bind(wxEVT_PAINT, &BitmapWindow::OnPaint, this);
}

// The window owns the bitmap, so callers pass one created with new and must not delete it or share
// it with another window.
BitmapWindow::~BitmapWindow() { delete bitmap_; }

void BitmapWindow::OnPaint(wxPaintEvent&) {
    // The paint DC has to be created even when nothing will be drawn: on some platforms it is what
    // marks the area as painted, and without it paint events would keep coming.
    wxPaintDC dc(this);
    if (bitmap_->IsOk())
        dc.DrawBitmap(*bitmap_, 0, 0, true);
}

// --- HtmlDialog and AboutDialog ------------------------------------------------------

HtmlDialog::HtmlDialog(wxWindow* padre, int id)
    : wxDialog(padre, id, textoTraducido("Versiones"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    html_ = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxSize(500, 400), wxHW_SCROLLBAR_AUTO, "htmlWindow");
    sizer->Add(html_, 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"), 0,
               wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}

void HtmlDialog::setTexto(const wxString& html) {
    // The borders come first because SetPage lays out the page with the margin in force at that
    // moment.
    html_->SetBorders(5);
    html_->SetPage(html);
}

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_BUTTON(6000, AboutDialog::OnVersiones)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* padre, int id, const wxString& programa, const wxString& version,
                         const wxString& historial)
    : wxDialog(padre, id, textoTraducido("Acerca de") + " " + programa, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE, "dialog"),
      historial_(historial) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* fabricante = new wxStaticBoxSizer(wxHORIZONTAL, this, textoTraducido("Desarrollado"));
    // Controls inside a static box sizer take the box itself as parent, not the dialog. The new
    // wxBitmap passes to the BitmapWindow, which deletes it.
    fabricante->Add(new BitmapWindow(fabricante->GetStaticBox(), wxID_ANY, new wxBitmap(kLogo)), 0, wxALL, 5);
    auto* datos = new wxBoxSizer(wxVERTICAL);
    datos->Add(new wxStaticText(fabricante->GetStaticBox(), wxID_ANY,
                                wxString::FromUTF8("Quorvel\nDiseño de carreteras y túneles")),
               0, wxALL, 5);
    datos->Add(new wxHyperlinkCtrl(fabricante->GetStaticBox(), wxID_ANY, "quorvel.example", "https://quorvel.example/"),
               0, wxALL, 5);
    fabricante->Add(datos, 1, wxEXPAND);
    sizer->Add(fabricante, 0, wxEXPAND | wxALL, 5);

    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Versión"));
    caja->Add(new wxStaticText(caja->GetStaticBox(), wxID_ANY, programa + "\n\n" + version), 0, wxALL, 5);
    // Button 6000 exists only when there is a history, so OnVersiones never runs with an empty
    // one.
    if (!historial_.empty())
        caja->Add(new wxButton(caja->GetStaticBox(), 6000, textoTraducido("Versiones...")), 0,
                  wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sizer->Add(caja, 0, wxEXPAND | wxALL, 5);

    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}

void AboutDialog::OnVersiones(wxCommandEvent&) {
    // The dialog lives on the stack and is destroyed on return, so muestraModal must not come back
    // before the user has closed it.
    HtmlDialog dialogo(this, wxID_ANY);
    dialogo.setTexto(historial_);
    muestraModal(dialogo);
}

// --- InputDialog --------------------------------------------------------------------

wxBEGIN_EVENT_TABLE(InputDialog, wxDialog)
    EVT_BUTTON(wxID_OK, InputDialog::OnOK)
wxEND_EVENT_TABLE()

InputDialog::InputDialog(wxWindow* padre, int id, double* valor, const wxString& titulo, const wxString& texto,
                         const wxString& etiqueta)
    : wxDialog(padre, id, titulo, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      texto_(wxString::FromUTF8(formateaValorReal(*valor, 3))),
      valor_(valor) {
    // The validator is tied to texto_, not to the double, so typing changes nothing in the caller
    // until OnOK. valor is read in the initialiser list and written later: it must not be null and
    // must outlive the dialog. A value of 2.5 is shown as "2.500".
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!texto.empty())
        sizer->Add(new wxStaticText(this, wxID_ANY, texto), 1, wxEXPAND | wxALL, 5);
    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    if (!etiqueta.empty())
        fila->Add(new wxStaticText(this, wxID_ANY, etiqueta), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fila->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT,
                             wxTextValidator(wxFILTER_NUMERIC, &texto_), "text"),
              0, wxEXPAND | wxALL, 5);
    sizer->Add(fila, 0, wxEXPAND | wxALL, 5);
    sizer->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxALL, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(sizer);
    // The field was created empty; this makes the validator copy texto_ into it.
    TransferDataToWindow();
}

// Replaces the standard OK handling and does not skip the event, so returning early leaves the
// dialog open with the caller's value untouched. TransferDataFromWindow must run before the
// conversion, since it is what brings the typed text into texto_.
void InputDialog::OnOK(wxCommandEvent&) {
    if (!Validate() || !TransferDataFromWindow())
        return;
    // A Spanish decimal comma ("2,5") is the decimal point, never the end
    // of the number.
    *valor_ = leeValorReal(plataforma::comaDecimalAPunto(texto_.utf8_string()));
    // EndModal is valid only while a modal loop is running. Shown modeless, the dialog just
    // records the result and hides, and its owner still has to destroy it.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

// --- PanelDialog ---------------------------------------------------------------------

PanelDialog::PanelDialog(wxWindow* padre, int id, const wxString& titulo, long botones, long estilo)
    : wxDialog(padre, id, titulo, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | estilo, "dialog") {
    // Asks for validation and data transfer to descend into nested windows, so that controls
    // inside the inserted panels take part and not just direct children.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    sizer_ = new wxBoxSizer(wxVERTICAL);
    sizer_->Add(CreateStdDialogButtonSizer(botones), 0, wxEXPAND | wxALL, 5);
    SetSizerAndFit(sizer_);
}

// Panels are inserted at index numPaneles_, which is always the position of the button row, so the
// buttons stay last. The first panel goes in at 0 and pushes the buttons to 1; the second goes in
// at 1 and pushes them to 2. The count must therefore match the panels in the sizer: adding to the
// sizer by another route would break the order.
void PanelDialog::insertaPanel(wxWindow* panel, int proporcion, int banderas, int borde) {
    panel->SetExtraStyle(panel->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // A sizer may only manage children of the window it belongs to, so a panel built under another
    // parent is moved here first.
    if (panel->GetParent() != this)
        panel->Reparent(this);
    sizer_->Insert(static_cast<size_t>(numPaneles_), panel, proporcion, banderas, borde);
    ++numPaneles_;
    // The minimum size is worked out again after each panel; otherwise the window would keep the
    // size it had with fewer panels.
    sizer_->SetSizeHints(this);
    Fit();
}

// --- ConfigPanel and ConfiguracionDialog ------------------------------------------------

ConfigPanel::ConfigPanel(wxWindow* padre, int id, const wxPoint& posicion, const wxSize& tamano, long estilo,
                         const wxString& nombre)
    : wxPanel(padre, id, posicion, tamano, estilo, nombre) {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
}

wxBEGIN_EVENT_TABLE(ConfiguracionDialog, wxDialog)
    EVT_BUTTON(5999, ConfiguracionDialog::OnDefecto)
    EVT_BUTTON(wxID_OK, ConfiguracionDialog::OnOK)
wxEND_EVENT_TABLE()

ConfiguracionDialog::ConfiguracionDialog(wxWindow* padre, int id)
    : wxDialog(padre, id, textoTraducido("Configuración"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
               "dialog") {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    notebook_ = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    sizer->Add(notebook_, 1, wxEXPAND, 0);
    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    fila->Add(new wxButton(this, 5999, textoTraducido("Restaurar")), 0, wxALL, 5);
    fila->AddStretchSpacer();
    fila->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL, 5);  // the spacer keeps it right
    sizer->Add(fila, 0, wxEXPAND, 0);
    SetSizerAndFit(sizer);
    Centre(wxBOTH);
}

// Enables the parent on destruction, whoever disabled it, so a caller that blocked it while this
// dialog was open gets it back.
ConfiguracionDialog::~ConfiguracionDialog() {
    if (wxWindow* padre = GetParent())
        padre->Enable(true);
}

// Answers null when the page is not a ConfigPanel, which can happen because getNotebook lets
// callers add other windows. Callers here test for null and pass over such pages. The index must
// be below the page count.
ConfigPanel* ConfiguracionDialog::pagina(size_t indice) const {
    return dynamic_cast<ConfigPanel*>(notebook_->GetPage(indice));
}

void ConfiguracionDialog::insertaPanel(ConfigPanel* pagina, const char* titulo) {
    // Defaults go in before the page is added, so it holds usable values even if leeConfiguracion
    // is never called. A later leeConfiguracion replaces them.
    pagina->restauraDefecto();
    // The notebook requires its pages to be its own children.
    if (pagina->GetParent() != notebook_)
        pagina->Reparent(notebook_);
    notebook_->AddPage(pagina, textoTraducido(titulo), false);
    GetSizer()->SetSizeHints(this);
    Fit();
    Centre(wxBOTH);
}

void ConfiguracionDialog::leeConfiguracion(wxConfigBase* configuracion) {
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        if (ConfigPanel* p = pagina(i)) {
            if (configuracion != nullptr)
                p->leeConfiguracion(configuracion);
            else
                p->restauraDefecto();
        }
    }
}

// The count covers the ConfigPanels visited, not the successful writes: with three of them and a
// null configuration the controls are still read into the settings, nothing is stored and the
// answer is 3.
int ConfiguracionDialog::escribeConfiguracion(wxConfigBase* configuracion) {
    int escritas = 0;
    for (size_t i = 0; i < notebook_->GetPageCount(); ++i) {
        ConfigPanel* p = pagina(i);
        if (p == nullptr)
            continue;
        p->TransferDataFromWindow();
        if (configuracion != nullptr)
            p->escribeConfiguracion(configuracion);
        ++escritas;
    }
    // One flush after the last page pushes all the pending writes to permanent storage together.
    if (configuracion != nullptr)
        configuracion->Flush();
    return escritas;
}

void ConfiguracionDialog::OnDefecto(wxCommandEvent&) {
    const int respuesta = muestraMensaje(
        textoTraducido("¿Está seguro de querer cambiar la los valores actuales por los valores por defecto?"),
        wxString::FromUTF8("Configuración"), wxYES_NO | wxICON_INFORMATION);
    if (respuesta != wxYES)
        return;
    // An empty notebook has no selection, and wxNOT_FOUND must not reach pagina as an index.
    const int actual = notebook_->GetSelection();
    if (actual == wxNOT_FOUND)
        return;
    if (ConfigPanel* p = pagina(static_cast<size_t>(actual))) {
        // Only the page's working copy and its controls change here. The stored configuration
        // keeps its old values until OK, so Cancel still discards the reset.
        p->restauraDefecto();
        p->TransferDataToWindow();
    }
}

// Get(true) creates the global configuration object if the application has not set one. Skip then
// lets wxDialog do its usual OK handling, which closes the dialog; without it the button would
// save and leave the window open.
void ConfiguracionDialog::OnOK(wxCommandEvent& evento) {
    escribeConfiguracion(wxConfigBase::Get(true));
    evento.Skip();
}
