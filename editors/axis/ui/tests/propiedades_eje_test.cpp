// The axis properties dialog, answered by a test hook acting as the user.

#include "editors/axis/ui/propiedades_eje.h"

#include "editors/axis/ui/tests/usuario_prueba.h"
#include "platform/testsupport/soporte_gui.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>

namespace {

using Usuario = pruebas::Usuario<PropiedadesEje>;

// The hook runs while the dialog is open and copies out its text fields, which are told apart only
// by position: 0 is the name, 1 the speed. Accepting without edits must leave the axis with the
// same values.
TEST(PropiedadesEje, EmpiezaConElNombreYLaVelocidadDelEje) {
    Eje eje;
    eje.setNombre("Variante de Valdemoro");
    eje.getNorma().velocidad = 100;
    std::vector<wxString> vistos;
    bool ok = false;
    wxTEST_DIALOG(ok = editaPropiedadesEje(nullptr, eje),
                  Usuario(
                      [&](PropiedadesEje&, std::vector<wxWindow*>& w) {
                          for (wxTextCtrl* t : pruebas::controlesDe<wxTextCtrl>(w))
                              vistos.push_back(t->GetValue());
                      },
                      wxID_OK));
    EXPECT_TRUE(ok);
    // Stops the test before the indexing below if fewer than two fields were found.
    ASSERT_GE(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], "Variante de Valdemoro");
    EXPECT_EQ(vistos[1], "100");
    EXPECT_STREQ(eje.getNombre(), "Variante de Valdemoro");
    EXPECT_EQ(eje.getNorma().velocidad, 100.0);
}

TEST(PropiedadesEje, LoEscritoSeAplicaAlAceptar) {
    // A decimal comma is accepted, so "80,5" gives 80.5, and an empty field gives 0 instead of
    // keeping the earlier speed.
    struct {
        const char* velocidad;
        double esperada;
    } casos[] = {{"120", 120.0}, {"80,5", 80.5}, {"", 0.0}};
    for (const auto& c : casos) {
        Eje eje;
        wxTEST_DIALOG(editaPropiedadesEje(nullptr, eje),
                      Usuario(
                          [&](PropiedadesEje&, std::vector<wxWindow*>& w) {
                              auto campos = pruebas::controlesDe<wxTextCtrl>(w);
                              // A failed ASSERT returns from this lambda only, so the checks after
                              // the dialog still run.
                              ASSERT_GE(campos.size(), 2u);
                              // FromUTF8 keeps the Ñ intact whatever the locale; the later
                              // comparison expects the axis to hold the name as the same UTF-8
                              // bytes.
                              campos[0]->ChangeValue(wxString::FromUTF8("Enlace Ñ-4"));
                              campos[1]->ChangeValue(c.velocidad);
                              auto combos = pruebas::controlesDe<wxComboBox>(w);
                              ASSERT_EQ(combos.size(), 1u);
                              EXPECT_EQ(combos[0]->GetCount(), 3u);
                              combos[0]->SetSelection(2);  // a category changes nothing in the axis
                          },
                          wxID_OK));
        EXPECT_STREQ(eje.getNombre(), "Enlace Ñ-4");
        EXPECT_EQ(eje.getNorma().velocidad, c.esperada) << c.velocidad;
    }
}

// Two dialogs share one axis: the cancelled one must leave "Eje 1" in place, and the accepted one
// then tries a name of 1000 characters.
TEST(PropiedadesEje, CancelarNoCambiaNadaYUnNombreLargoNoDesborda) {
    Eje eje;
    eje.setNombre("Eje 1");
    wxTEST_DIALOG(
        editaPropiedadesEje(nullptr, eje),
        Usuario([&](PropiedadesEje&,
                    std::vector<wxWindow*>& w) { pruebas::controlesDe<wxTextCtrl>(w)[0]->ChangeValue("otro"); },
                wxID_CANCEL));
    EXPECT_STREQ(eje.getNombre(), "Eje 1");

    const std::string largo(1000, 'x');
    wxTEST_DIALOG(editaPropiedadesEje(nullptr, eje), Usuario(
                                                         [&](PropiedadesEje&, std::vector<wxWindow*>& w) {
                                                             pruebas::controlesDe<wxTextCtrl>(w)[0]->ChangeValue(largo);
                                                         },
                                                         wxID_OK));
    // The name is cut to TAM_TEXTO - 1 characters, which leaves room for the terminating null.
    // Each 'x' is one byte, so characters and bytes count the same here.
    EXPECT_EQ(std::string(eje.getNombre()), largo.substr(0, Eje::TAM_TEXTO - 1));
}

// Shows the dialog non-modally and without an axis, so neither editaPropiedadesEje nor the modal
// hook takes part.
TEST(PropiedadesEje, SeVeComoSeEspera) {
    auto* d = new PropiedadesEje(nullptr, wxID_ANY);
    d->TransferDataToWindow();
    d->Show();
    // Showing may take effect only after events are handled, hence the wait before the capture.
    EXPECT_TRUE(pruebas::esperaHasta([&] { return d->IsShownOnScreen(); }, 20000));
    pruebas::capturaSiSePide(d, "propiedades_eje");
    d->Destroy();
    // Gives the deferred deletion queued by Destroy() a chance to run before the test ends.
    pruebas::procesaEventos(20);
}

}  // namespace
