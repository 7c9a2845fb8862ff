/*
 * Drives the kit's dialogs without a user: button events go straight to the dialog, and modal
 * dialogs are answered by the toolkit's test hook, which also fails the test when an expected
 * dialog does not appear. ExpectInput answers input dialogs; it reads the field first, then types
 * and presses. PaginaPrueba is a settings page that links a string, a text field and a stored key,
 * so the configuration tests can follow a value between the three. Controls are looked up by
 * window id or name, so the tests depend on those staying the same.
 */
#include "appkit/dialogos.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <memory>

namespace {

// Answers an InputDialog: types the text into its field and presses a button.
class ExpectInput : public wxExpectModalBase<InputDialog> {
public:
    // An empty texto leaves the field as the dialog filled it.
    ExpectInput(const wxString& texto, int boton) : texto_(texto), boton_(boton) {}
    // Mutable because it is written from OnInvoked, which the toolkit declares const.
    mutable wxString mostrado;

protected:
    int OnInvoked(InputDialog* d) const override {
        auto* campo = dynamic_cast<wxTextCtrl*>(d->FindWindow("text"));
        mostrado = campo->GetValue();
        if (!texto_.empty())
            campo->SetValue(texto_);
        wxCommandEvent pulsado(wxEVT_BUTTON, boton_);
        // A hand-made event has no source, so the button is named as it would be after a real
        // click.
        pulsado.SetEventObject(d->FindWindow(boton_));
        d->ProcessWindowEvent(pulsado);
        // A dialog still open has refused the button; wxID_NONE tells the hook that the
        // expectation was not met.
        if (d->IsShown())
            return wxID_NONE;
        // A dialog closed without a modal loop keeps no code for Cancel.
        return d->GetReturnCode() != 0 ? d->GetReturnCode() : boton_;
    }

private:
    wxString texto_;
    int boton_;
};

TEST(InputDialog, StartsWithThreeDecimalsAndCancelKeepsTheValue) {
    double valor = 12.5;
    {
        // The dialog lives in its own block, so the last check also catches a write made while it
        // is destroyed.
        InputDialog d(nullptr, wxID_ANY, &valor, "Radio", "Nuevo radio de la curva", "R =");
        // Needs a name: the hook works on this very object, and mostrado is read from it after the
        // call.
        ExpectInput esperado("", wxID_CANCEL);
        int r = 0;
        wxTEST_DIALOG(r = d.ShowModal(), esperado);
        EXPECT_EQ(esperado.mostrado, "12.500");
        EXPECT_EQ(r, wxID_CANCEL);
    }
    EXPECT_EQ(valor, 12.5);
}

// OK takes the number the text starts with and drops the rest: "7.25.3" gives 7.25, and "-3.5e"
// gives -3.5 because no digits follow the e, while "1e2" is 100. A comma works as the decimal
// point. The value starts at 0.0, which none of the cases expects, so a missing write fails.
TEST(InputDialog, OkTakesTheLeadingNumber) {
    struct Caso {
        const char* texto;
        double valor;
    };
    const Caso casos[] = {{"250.75", 250.75}, {"-3.5e", -3.5}, {"7.25.3", 7.25},
                          {"1e2", 100.0},     {"2,5", 2.5},    {"-0,75", -0.75}};
    for (const Caso& c : casos) {
        double valor = 0.0;
        InputDialog d(nullptr, wxID_ANY, &valor, "Valor", "", "");
        int r = 0;
        wxTEST_DIALOG(r = d.ShowModal(), ExpectInput(c.texto, wxID_OK));
        EXPECT_EQ(r, wxID_OK) << c.texto;
        EXPECT_DOUBLE_EQ(valor, c.valor) << c.texto;
    }
}

TEST(InputDialog, RefusedTextKeepsTheDialogOpen) {
    double valor = 4.0;
    InputDialog d(nullptr, wxID_ANY, &valor, "Valor", "", "");
    auto* campo = dynamic_cast<wxTextCtrl*>(d.FindWindow("text"));
    ASSERT_NE(campo, nullptr);
    // ChangeValue sends no text event, so the dialog first meets this text when OK arrives.
    campo->ChangeValue("doce");
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    // The toolkit's numeric filter tells the user why.
    wxTEST_DIALOG(d.ProcessWindowEvent(ok), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_EQ(valor, 4.0);
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
}

TEST(PanelDialog, PanelsStackInOrderAboveTheButtons) {
    PanelDialog d(nullptr, wxID_ANY, "Errores de tangencia", wxOK | wxCANCEL, wxRESIZE_BORDER);
    auto* otro = new wxFrame(nullptr, wxID_ANY, "otro");
    auto* primero = new wxPanel(otro);
    auto* segundo = new wxPanel(otro);
    // Each insertion goes just before the buttons: first primero, buttons; then primero, segundo,
    // buttons. It also moves the panel from its old parent to the dialog.
    d.insertaPanel(primero, 1, wxEXPAND | wxALL, 5);
    d.insertaPanel(segundo, 0, wxALL, 5);
    EXPECT_EQ(primero->GetParent(), &d);
    const wxSizerItemList& hijos = d.GetSizer()->GetChildren();
    ASSERT_EQ(hijos.size(), 3u);
    EXPECT_EQ(hijos[0]->GetWindow(), primero);
    EXPECT_EQ(hijos[1]->GetWindow(), segundo);
    EXPECT_NE(hijos[2]->GetSizer(), nullptr) << "the buttons stay last";
    // Had the panels stayed children of this frame, destroying it would delete them while the
    // dialog's sizer still pointed at them.
    otro->Destroy();
}

TEST(AboutDialog, HistoryButtonOnlyWithHistory) {
    AboutDialog sin(nullptr, wxID_ANY, "Ortivan", "6.0.1", "");
    EXPECT_EQ(sin.GetTitle(), wxString::FromUTF8("Acerca de Ortivan"));
    EXPECT_EQ(sin.FindWindow(6000), nullptr);

    AboutDialog con(nullptr, wxID_ANY, "Ortivan", "6.0.1", wxString::FromUTF8("<p>6.0.1: primera versión</p>"));
    ASSERT_NE(con.FindWindow(6000), nullptr);
    wxCommandEvent pulsado(wxEVT_BUTTON, 6000);
    // The press has to open a modal dialog; without one the hook reports a failure.
    wxTEST_DIALOG(con.ProcessWindowEvent(pulsado), wxExpectAny(wxID_OK));
}

// A settings page holding one number in a text field.
class PaginaPrueba : public ConfigPanel {
public:
    PaginaPrueba(wxWindow* padre, const char* clave, const char* defecto)
        : ConfigPanel(padre, wxID_ANY), clave_(clave), defecto_(defecto) {
        // The validator keeps the address of valor, so TransferDataToWindow copies the string into
        // the field, and the transfer from the window copies it back.
        campo = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                               wxTextValidator(wxFILTER_NONE, &valor));
    }
    void restauraDefecto() override {
        valor = defecto_;
        TransferDataToWindow();
    }
    // A key that is not stored gives the page's default.
    void leeConfiguracion(wxConfigBase* c) override {
        valor = c->Read(clave_, defecto_);
        TransferDataToWindow();
    }
    // Writes valor, not the field. Text typed since the last transfer is stored only if the dialog
    // transfers the page from the window first.
    void escribeConfiguracion(wxConfigBase* c) override { c->Write(clave_, valor); }

    wxString valor;
    wxTextCtrl* campo;

private:
    wxString clave_, defecto_;
};

TEST(ConfiguracionDialog, RestoreResetsOnlyTheShownPage) {
    ConfiguracionDialog d(nullptr, wxID_ANY);
    auto* general = new PaginaPrueba(&d, "Rejilla", "10");
    auto* ventanas = new PaginaPrueba(&d, "Margen", "5");
    d.insertaPanel(general, "General");
    d.insertaPanel(ventanas, "Ventanas");
    // The page's constructor leaves the field empty, so the "10" can only come from the insertion.
    EXPECT_EQ(general->campo->GetValue(), "10") << "inserted pages show their defaults";
    ASSERT_EQ(d.getNotebook()->GetPageCount(), 2u);
    EXPECT_EQ(d.getNotebook()->GetPageText(1), "Ventanas");

    d.Show();  // a notebook has no current page before it is shown
    pruebas::procesaEventos(30);
    // Both fields get values other than their defaults, so a reset of either page would be
    // visible.
    general->campo->ChangeValue("25");
    ventanas->campo->ChangeValue("8");
    // Restore acts on the page shown at that moment, here the second one.
    d.getNotebook()->SetSelection(1);
    ASSERT_EQ(d.getNotebook()->GetSelection(), 1);
    wxCommandEvent restaurar(wxEVT_BUTTON, 5999);

    // "No" changes nothing.
    wxTEST_DIALOG(d.ProcessWindowEvent(restaurar), wxExpectModal<wxMessageDialog>(wxNO));
    EXPECT_EQ(ventanas->campo->GetValue(), "8");

    wxTEST_DIALOG(d.ProcessWindowEvent(restaurar), wxExpectModal<wxMessageDialog>(wxYES));
    EXPECT_EQ(ventanas->campo->GetValue(), "5");
    EXPECT_EQ(general->campo->GetValue(), "25") << "the other page keeps its value";
}

TEST(ConfiguracionDialog, ReadsWritesAndFreesItsParent) {
    pruebas::CarpetaTemporal carpeta;
    // Declared after carpeta and so destroyed before it: the flush in the destructor still runs
    // while the folder object lives.
    wxFileConfig config("Prueba", "", carpeta / "prueba.ini", "", wxCONFIG_USE_LOCAL_FILE);
    // Only one of the two keys is stored, so the first read covers both a found key (30) and a
    // missing one (default 5).
    config.Write("Rejilla", "30");

    auto* padre = new wxFrame(nullptr, wxID_ANY, "padre");
    padre->Enable(false);
    {
        ConfiguracionDialog d(padre, wxID_ANY);
        auto* general = new PaginaPrueba(&d, "Rejilla", "10");
        auto* ventanas = new PaginaPrueba(&d, "Margen", "5");
        d.insertaPanel(general, "General");
        d.insertaPanel(ventanas, "Ventanas");
        d.leeConfiguracion(&config);
        EXPECT_EQ(general->campo->GetValue(), "30");
        EXPECT_EQ(ventanas->campo->GetValue(), "5");
        general->campo->ChangeValue("40");
        // A null configuration is accepted and takes the first field from 40 back to 10.
        d.leeConfiguracion(nullptr);
        EXPECT_EQ(general->campo->GetValue(), "10") << "no configuration: every page its defaults";

        ventanas->campo->ChangeValue("7");
        // Returns 2 for the two pages. The typed 7 reaches the configuration, and the 10 restored
        // just before replaces the stored 30.
        EXPECT_EQ(d.escribeConfiguracion(&config), 2);
        EXPECT_EQ(config.Read("Margen", ""), "7");
        EXPECT_EQ(config.Read("Rejilla", ""), "10");
    }
    EXPECT_TRUE(padre->IsEnabled()) << "closing the dialog enables its parent again";
    padre->Destroy();
}

TEST(BitmapWindow, TakesTheSizeOfItsBitmap) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "bitmap");
    auto* v = new BitmapWindow(marco, wxID_ANY, new wxBitmap(40, 24));
    EXPECT_EQ(v->GetSize(), wxSize(40, 24));
    // A default wxBitmap holds no image; its window has to come out 0 by 0, not at some default
    // size.
    auto* vacia = new BitmapWindow(marco, wxID_ANY, new wxBitmap);
    EXPECT_EQ(vacia->GetSize(), wxSize(0, 0));
    marco->Destroy();
}

}  // namespace
