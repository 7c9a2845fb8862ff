// The profile dialogs, answered by a stand-in user through the kit's modal
// hook: what they show, what OK and Cancel leave, numbers typed with a
// decimal comma, texts that are no number refused; and the LandXML choice.

#include "editors/crosssection/ui/perfil_dialogos.h"

#include "appkit/interaccion.h"
#include "editors/crosssection/nucleo/importa_transversales.h"
#include "editors/crosssection/ui/elige_landxml.h"
#include "models/ficheros_transversales.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/choicdlg.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The controls of a dialog, in creation order.
struct Controles {
    std::vector<wxTextCtrl*> textos;
    std::vector<wxRadioBox*> radios;
};

void recoge(wxWindow* w, Controles& c) {
    for (wxWindow* h : w->GetChildren()) {
        if (auto* t = dynamic_cast<wxTextCtrl*>(h))
            c.textos.push_back(t);
        if (auto* r = dynamic_cast<wxRadioBox*>(h))
            c.radios.push_back(r);
        recoge(h, c);
    }
}

// Shows the dialog modally through the kit, with `actua` as the user: it
// sees the controls filled from the dialog's values and answers OK or
// Cancel. An OK that the dialog's validation refuses leaves the dialog open:
// the answer is then -1. Message boxes are noted and closed.
class Usuario {
public:
    std::vector<wxString> mensajes;
    std::string captura;  // a screenshot's name, when one is wanted

    int muestra(wxDialog& dialogo, const std::function<int(Controles&)>& actua) {
        const RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) -> int {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d)) {
                mensajes.push_back(m->GetMessage());
                return wxID_OK;
            }
            // Shown, the dialog fills its controls from its values (as a
            // modal run does): the screenshot is taken before the user acts.
            if (!captura.empty()) {
                d.Show();
                pruebas::esperaHasta([&] { return d.IsShownOnScreen(); }, 5000);
                pruebas::procesaEventos(150);
                pruebas::capturaSiSePide(&d, captura);
                d.Hide();
            }
            d.TransferDataToWindow();
            Controles c;
            recoge(&d, c);
            const int respuesta = actua(c);
            if (respuesta == wxID_OK && !(d.Validate() && d.TransferDataFromWindow()))
                return -1;
            return respuesta;
        });
        const int r = muestraModal(dialogo);
        instalaRespuestaModal(anterior);
        return r;
    }
};

// The user picks a choice of a radio box, as a click does.
void elige(wxRadioBox* radio, int opcion) {
    radio->SetSelection(opcion);
    wxCommandEvent e(wxEVT_RADIOBOX, radio->GetId());
    e.SetInt(opcion);
    e.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(e);
}

TEST(ProlongarPerfilDialog, RecuerdaLoAceptadoNoLoCancelado) {
    Usuario u;
    {
        ProlongarPerfilDialog d(nullptr, wxID_ANY);
        EXPECT_EQ(d.GetTitle(), "Prolongar perfil");
        u.captura = "prolongar_perfil";
        const int r = u.muestra(d, [](Controles& c) {
            EXPECT_EQ(c.textos.size(), 2u);
            EXPECT_EQ(c.radios.size(), 2u);
            if (c.textos.size() != 2 || c.radios.size() != 2)
                return wxID_CANCEL;
            // The first dialog of the run.
            EXPECT_EQ(c.textos[0]->GetValue(), "0.000");
            EXPECT_EQ(c.textos[1]->GetValue(), "prolongado");
            EXPECT_EQ(c.radios[0]->GetStringSelection(), "Izquierda");
            EXPECT_EQ(c.radios[1]->GetStringSelection(), "Horizontal");
            EXPECT_TRUE(c.textos[0]->HasFlag(wxTE_RIGHT));
            c.textos[0]->ChangeValue("-2,5");
            c.textos[1]->ChangeValue("BERMA");
            elige(c.radios[0], 1);
            elige(c.radios[1], 1);
            return wxID_OK;
        });
        u.captura.clear();
        EXPECT_EQ(r, wxID_OK);
        EXPECT_EQ(d.getDistancia(), 2.5);  // not 2, and positive
        EXPECT_EQ(d.codigo, "BERMA");
        EXPECT_EQ(d.sentido, 1);
        EXPECT_EQ(d.modo, 1);
    }
    {
        ProlongarPerfilDialog d(nullptr, wxID_ANY);
        EXPECT_EQ(u.muestra(d,
                            [](Controles& c) {
                                EXPECT_EQ(c.textos[0]->GetValue(), "-2,5");
                                EXPECT_EQ(c.textos[1]->GetValue(), "BERMA");
                                EXPECT_EQ(c.radios[0]->GetSelection(), 1);
                                EXPECT_EQ(c.radios[1]->GetSelection(), 1);
                                c.textos[0]->ChangeValue("99");
                                c.textos[1]->ChangeValue("OTRO");
                                elige(c.radios[0], 2);
                                return wxID_CANCEL;
                            }),
                  wxID_CANCEL);
    }
    {
        ProlongarPerfilDialog d(nullptr, wxID_ANY);
        EXPECT_EQ(d.codigo, "BERMA");
        EXPECT_EQ(d.sentido, 1);
        EXPECT_EQ(d.getDistancia(), 2.5);
    }
}

TEST(ProlongarPerfilDialog, InterseccionSinDistanciaYTextosQueNoSonNumeros) {
    Usuario u;
    ProlongarPerfilDialog d(nullptr, wxID_ANY);
    int r = u.muestra(d, [](Controles& c) {
        EXPECT_TRUE(c.textos[0]->IsEnabled());
        elige(c.radios[1], 2);  // "Intersección"
        EXPECT_FALSE(c.textos[0]->IsEnabled());
        elige(c.radios[1], 1);
        EXPECT_TRUE(c.textos[0]->IsEnabled());
        c.textos[0]->ChangeValue("3-");
        return wxID_OK;
    });
    EXPECT_EQ(r, -1) << "OK refused";
    ASSERT_EQ(u.mensajes.size(), 1u);
    EXPECT_NE(u.mensajes[0].Find("3-"), wxNOT_FOUND);

    // A code of other characters than letters and digits is refused too.
    u.mensajes.clear();
    r = u.muestra(d, [](Controles& c) {
        c.textos[0]->ChangeValue("4");
        c.textos[1]->ChangeValue("BORDE IZQ");
        return wxID_OK;
    });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(u.mensajes.size(), 1u);
}

TEST(PerfilDialog, ValorYAplicarA) {
    Usuario u;
    PerfilDialog d(nullptr, wxID_ANY, "Desplazar P.K.", "P.K. inicial");
    EXPECT_EQ(d.GetTitle(), "Desplazar P.K.");
    u.captura = "perfil_dialogo";
    int r = u.muestra(d, [](Controles& c) {
        EXPECT_EQ(c.textos.size(), 1u);
        EXPECT_EQ(c.radios.size(), 1u);
        if (c.textos.size() != 1 || c.radios.size() != 1)
            return wxID_CANCEL;
        EXPECT_EQ(c.textos[0]->GetValue(), "0.000");
        EXPECT_EQ(c.radios[0]->GetStringSelection(), "Todos los perfiles");
        c.textos[0]->ChangeValue("1000,5");
        elige(c.radios[0], 0);
        return wxID_OK;
    });
    u.captura.clear();
    EXPECT_EQ(r, wxID_OK);
    EXPECT_EQ(d.getValor(), 1000.5);
    EXPECT_EQ(d.aplicar, 0);

    // A value set before showing is what the field shows; a text that is
    // no number keeps the dialog open.
    d.valor = "12.500";
    r = u.muestra(d, [](Controles& c) {
        EXPECT_EQ(c.textos[0]->GetValue(), "12.500");
        c.textos[0]->ChangeValue("1,000,5");
        return wxID_OK;
    });
    EXPECT_EQ(r, -1);
    EXPECT_EQ(u.mensajes.size(), 1u);
    EXPECT_EQ(d.valor, "12.500");
}

TEST(EligeLandXML, DialogoDeUnaOpcion) {
    const std::vector<std::string> lineas = {"Eje principal: Calzada", "Eje principal: Explanada"};
    std::vector<wxString> vistas;
    const RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) -> int {
        auto* c = dynamic_cast<wxSingleChoiceDialog*>(&d);
        if (!c)
            return wxID_CANCEL;
        vistas.push_back(c->GetTitle());
        c->SetSelection(1);
        return vistas.size() == 1 ? wxID_OK : wxID_CANCEL;
    });
    EXPECT_EQ(eligeConjuntoLandXML(nullptr, lineas), 1);
    EXPECT_EQ(eligeConjuntoLandXML(nullptr, lineas), -1);
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[0], "Importar");

    // The whole import with the real library and this dialog.
    vistas.clear();
    FicheroTransversales f;
    std::string error;
    EXPECT_TRUE(importaTransversalesLandXML(
        std::string(QUORVEL_DATOS_LANDXML) + "/secciones.xml", &f,
        [](const std::vector<std::string>& l) { return eligeConjuntoLandXML(nullptr, l); }, &error))
        << error;
    EXPECT_EQ(f.getNumTransversales(), 2);  // "Explanada": 1020 and 1040
    instalaRespuestaModal(anterior);
}

}  // namespace
