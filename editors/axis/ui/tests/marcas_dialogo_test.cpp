// The marks dialog, shown modally and answered by a test hook that acts as
// the user: it reads what the dialog shows, may type or choose, and presses
// OK or Cancel.

#include "editors/axis/ui/marcas_dialogo.h"

#include "editors/axis/nucleo/config_vista_eje.h"
#include "editors/axis/ui/tests/configuracion_vacia.h"
#include "editors/axis/ui/tests/usuario_prueba.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

namespace {

using Usuario = pruebas::Usuario<MarcasEjeKVRDialog>;

using MarcasDialogo = pruebas::ConfiguracionVacia;

TEST_F(MarcasDialogo, SinCambiosLaMarcaCortaGuarda9YRedondeaLoOculto) {
    ConfigVistaEje c;
    c.LongitudMarcaCorta = 2.5004;
    std::vector<wxString> vistos;
    bool ok = false;
    wxTEST_DIALOG(ok = editaMarcaEje(nullptr, MarcaVistaEje::corta(c), true),
                  Usuario(
                      [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                          for (wxWindow* x : w)
                              if (auto* t = dynamic_cast<wxTextCtrl*>(x))
                                  vistos.push_back(t->GetValue());
                              else if (auto* cb = dynamic_cast<wxComboBox*>(x))
                                  vistos.push_back(cb->GetValue());
                      },
                      wxID_OK));
    EXPECT_TRUE(ok);
    // The pixel layout: the height in pixels and the fixed length.
    ASSERT_GE(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], "10");
    EXPECT_EQ(vistos[1], "8");
    EXPECT_EQ(c.TextoMarcaCorta, 9);       // right-aligned, taken as inside
    EXPECT_EQ(c.LongitudMarcaCorta, 2.5);  // through "%0.3lf" and back
    EXPECT_EQ(c.AlturaMarcaCortaPixels, 10);
}

TEST_F(MarcasDialogo, ElegirSinTextoYPosicion) {
    // The expected word combines both choices. In these cases alignment 0, 1 and 2 gives 0, 3 and
    // 1, and position 0 adds 8: alignment 2 with position 0 gives 1 + 8 = 9. A short mark has no
    // position box and comes out as position 0, so its posicion here is not used.
    struct Caso {
        bool singular;
        int alineacion, posicion, palabra;
    } casos[] = {{false, 0, 1, 8}, {true, 0, 1, 0}, {true, 0, 0, 8}, {true, 1, 1, 3}, {true, 2, 0, 9}};
    for (const auto& caso : casos) {
        ConfigVistaEje c;
        // Kept in a variable rather than passed as a temporary, because its texto is read after
        // the dialog closes.
        MarcaVistaEje m = caso.singular ? MarcaVistaEje::singular(c) : MarcaVistaEje::corta(c);
        wxTEST_DIALOG(editaMarcaEje(nullptr, m, false), Usuario(
                                                            [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                                                                std::vector<wxRadioBox*> radios;
                                                                for (wxWindow* x : w)
                                                                    if (auto* r = dynamic_cast<wxRadioBox*>(x))
                                                                        radios.push_back(r);
                                                                // A failed ASSERT returns from this lambda alone,
                                                                // not from the test, and it guards the access to
                                                                // radios[1] below.
                                                                ASSERT_EQ(radios.size(), caso.singular ? 2u : 1u);
                                                                radios[0]->SetSelection(caso.alineacion);
                                                                if (caso.singular)
                                                                    radios[1]->SetSelection(caso.posicion);
                                                            },
                                                            wxID_OK));
        // The streamed numbers identify the failing row, such as 111 for a singular mark with
        // alignment 1 and position 1.
        EXPECT_EQ(m.texto, caso.palabra) << caso.singular << caso.alineacion << caso.posicion;
    }
}

TEST_F(MarcasDialogo, UnidadesDeDibujoConComaDecimalYCancelar) {
    ConfigVistaEje c;
    wxTEST_DIALOG(editaMarcaEje(nullptr, MarcaVistaEje::larga(c), false),
                  Usuario(
                      [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                          std::vector<wxTextCtrl*> campos;
                          for (wxWindow* x : w)
                              if (auto* t = dynamic_cast<wxTextCtrl*>(x))
                                  campos.push_back(t);
                          // The fixed length belongs to the pixel layout and has no text field
                          // here, so the indices differ from those of the first test.
                          ASSERT_EQ(campos.size(), 3u);  // height, length, extension
                          EXPECT_EQ(campos[0]->GetValue(), "0.750");
                          // A decimal comma must be read like a point: "2,5" has to arrive as 2.5,
                          // not be cut to 2.
                          campos[1]->ChangeValue("2,5");
                          campos[2]->ChangeValue("20");
                      },
                      wxID_OK));
    EXPECT_EQ(c.LongitudMarcaLarga, 2.5);
    EXPECT_EQ(c.ProlongacionMarcaLarga, 20.0);
    EXPECT_EQ(c.LongitudFijaMarcaLarga, 12);  // hidden, through "%d" and back

    // A full copy taken after the accepted edit, so that the cancelled one is compared with the
    // values just stored and not with the defaults.
    const ConfigVistaEje antes = c;
    // Starts as true so that the false expected below can only come from the dialog's answer.
    bool ok = true;
    wxTEST_DIALOG(ok = editaMarcaEje(nullptr, MarcaVistaEje::larga(c), false),
                  Usuario(
                      [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                          // A value unlike the stored ones goes into every text field, so one that
                          // leaked through Cancel would show.
                          for (wxWindow* x : w)
                              if (auto* t = dynamic_cast<wxTextCtrl*>(x))
                                  t->ChangeValue("99");
                      },
                      wxID_CANCEL));
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.LongitudMarcaLarga, antes.LongitudMarcaLarga);
    EXPECT_EQ(c.TextoMarcaLarga, antes.TextoMarcaLarga);
}

TEST_F(MarcasDialogo, UnaAlturaFueraDeLaListaSeAceptaTalCual) {
    ConfigVistaEje c;
    wxTEST_DIALOG(editaMarcaEje(nullptr, MarcaVistaEje::singular(c), true),
                  Usuario(
                      [&](MarcasEjeKVRDialog&, std::vector<wxWindow*>& w) {
                          // The height is an editable combo box, so a typed value need not be one
                          // of its choices; 20 must be stored as it is, not replaced by the
                          // nearest entry.
                          for (wxWindow* x : w)
                              if (auto* cb = dynamic_cast<wxComboBox*>(x))
                                  cb->SetValue("20");
                      },
                      wxID_OK));
    EXPECT_EQ(c.AlturaPuntoSingularPixels, 20);
}

}  // namespace

namespace {

TEST_F(MarcasDialogo, SeVeComoSeEspera) {
    // Both layouts open with every control in place; with QUORVEL_CAPTURAS
    // set, their pictures are saved for a person to look at.
    for (bool enPixeles : {true, false}) {
        // Created on the heap because Destroy deletes it later. It is shown with Show, so no hook
        // is needed to answer it.
        auto* d = new MarcasEjeKVRDialog(nullptr, wxID_ANY, true, enPixeles);
        d->textoAltura = enPixeles ? "12" : "0.750";
        d->textoLongitudFija = "8";
        d->textoLongitud = "2.500";
        d->textoProlongacion = "1.000";
        d->alineacionTexto = 2;
        d->posicionTexto = 1;
        // Copies the member strings and selections set above into the controls; values assigned
        // after this call would not appear.
        d->TransferDataToWindow();
        d->Show();
        EXPECT_TRUE(pruebas::esperaHasta([&] { return d->IsShownOnScreen(); }, 20000));
        EXPECT_GT(d->GetClientSize().x, 200);
        pruebas::capturaSiSePide(d, enPixeles ? "marcas_pixeles" : "marcas_unidades");
        d->Destroy();
        // Lets the queued deletion run, so the first layout's dialog is gone before the second one
        // is built.
        pruebas::procesaEventos(20);
    }
}

}  // namespace
