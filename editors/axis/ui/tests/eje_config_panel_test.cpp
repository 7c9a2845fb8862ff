// The axis settings page: what a fresh installation shows, restoring the
// defaults, the marks dialog's layout by mode, and what a save writes.

#include "editors/axis/ui/eje_config_panel.h"

#include "editors/axis/ui/marcas_dialogo.h"
#include "editors/axis/ui/tests/configuracion_vacia.h"
#include "editors/axis/ui/tests/usuario_prueba.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/clrpicker.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

// Gives each test a hidden frame to own the page, on top of the empty configuration.
class PaginaEje : public pruebas::ConfiguracionVacia {
protected:
    wxFrame* marco = nullptr;
    void SetUp() override {
        // The base goes first so that the configuration exists before a page is built.
        ConfiguracionVacia::SetUp();
        marco = new wxFrame(nullptr, wxID_ANY, "Configuración");
    }
    void TearDown() override {
        marco->Destroy();
        // Destroy on a frame is deferred until events are processed. Running them here lets the
        // frame and its page go while the configuration still exists.
        pruebas::procesaEventos(20);
        ConfiguracionVacia::TearDown();
    }
};

TEST_F(PaginaEje, UnaInstalacionNuevaMuestraLosValoresPorDefecto) {
    auto* p = new EjeConfigKVRPanel(marco, wxID_ANY, 1);
    p->TransferDataToWindow();
    std::vector<wxWindow*> todos;
    // The controls are told apart by their position in the gathered list, so adding or reordering
    // fields on the page shifts the indexes used below.
    pruebas::Usuario<wxDialog>::recoge(p, todos);
    auto textos = pruebas::controlesDe<wxTextCtrl>(todos);
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0]->GetValue(), "10.000");
    EXPECT_EQ(textos[1]->GetValue(), "100.000");
    auto colores = pruebas::controlesDe<wxColourPickerCtrl>(todos);
    ASSERT_EQ(colores.size(), 6u);
    EXPECT_EQ(colores[0]->GetColour(), *wxWHITE);
    EXPECT_EQ(colores[3]->GetColour(), wxColour(0, 255, 0));
    EXPECT_EQ(colores[4]->GetColour(), wxColour(255, 255, 0));
    EXPECT_EQ(colores[5]->GetColour(), wxColour(255, 0, 0));
    marco->SetClientSize(p->GetBestSize());
    marco->Show();
    pruebas::esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
    pruebas::capturaSiSePide(marco, "pagina_eje");
}

TEST_F(PaginaEje, GuardarEscribeLoEditadoYConservaElColorGeneral) {
    // This colour has a key but is not edited in this test; the save must leave the stored text as
    // it is.
    cfg()->Write("/eje/Color", "#123456");
    auto* p = new EjeConfigKVRPanel(marco, wxID_ANY, 0);
    p->TransferDataToWindow();
    std::vector<wxWindow*> todos;
    pruebas::Usuario<wxDialog>::recoge(p, todos);
    // ChangeValue sends no text event, so the save has to pick the new value up from the control
    // itself. The decimal comma must come out as a point: "20,5" is stored as "20.5".
    pruebas::controlesDe<wxTextCtrl>(todos)[0]->ChangeValue("20,5");
    pruebas::controlesDe<wxColourPickerCtrl>(todos)[3]->SetColour(wxColour(0, 0, 255));
    p->escribeConfiguracion(cfg());
    EXPECT_EQ(cfg()->Read("/eje/IntervaloMarcaCorta", ""), "20.5");
    EXPECT_EQ(cfg()->Read("/eje/ColorRecta", ""), "#0000FF");
    EXPECT_EQ(cfg()->Read("/eje/Color", ""), "#123456");
    // The -1 fallback separates a stored 0 from a missing key.
    EXPECT_EQ(cfg()->Read("/eje/AcotacionDinamica", -1L), 0L) << "static mode saved without a read";
}

TEST_F(PaginaEje, LaDisposicionDelDialogoDeMarcasSigueAlModo) {
    // Static mode: the unit layout (three number fields); after restoring
    // the defaults, dynamic: the pixel layout (one field and the combo).
    auto* p = new EjeConfigKVRPanel(marco, wxID_ANY, 0);
    size_t campos = 0;
    wxCommandEvent boton(wxEVT_BUTTON, EjeConfigKVRPanel::ID_MARCAS_CORTAS);
    // The dialog is modal, so the callback counts its number fields while it is open and then
    // cancels it.
    wxTEST_DIALOG(p->editaMarcasCortas(boton), pruebas::Usuario<MarcasEjeKVRDialog>(
                                                   [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                                                       campos = pruebas::controlesDe<wxTextCtrl>(w).size();
                                                   },
                                                   wxID_CANCEL));
    EXPECT_EQ(campos, 3u);
    // The page was built in mode 0, so the switch to dynamic has to come from the defaults.
    p->restauraDefecto();
    EXPECT_TRUE(p->dinamica);
    EXPECT_EQ(p->textoIntervaloCorta, "10.000");
    // The handler is called directly, so the event made for the short marks can be reused.
    wxTEST_DIALOG(p->editaPuntosSingulares(boton), pruebas::Usuario<MarcasEjeKVRDialog>(
                                                       [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                                                           campos = pruebas::controlesDe<wxTextCtrl>(w).size();
                                                       },
                                                       wxID_CANCEL));
    // campos still holds 3 from the first dialog, so this also fails if the second one never
    // opens. An upper bound is used because the combo's entry may or may not be gathered as a text
    // control.
    EXPECT_LE(campos, 2u);  // the fixed length, and the combo's own entry
}

}  // namespace
