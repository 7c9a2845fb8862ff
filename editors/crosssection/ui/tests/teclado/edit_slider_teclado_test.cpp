// The section slider driven with the real keyboard and pointer of the X
// server (these tests run alone, since they press keys).

#include "editors/crosssection/ui/edit_slider.h"

#include "editors/crosssection/ui/tests/ventana_prueba.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

TEST(EditSlider, ConTecladoYRatonDeVerdad) {
    pruebas::VentanaPrueba v;
    auto* slider = new EditSlider(v.marco, 6000, "P.K.", 0, 0, 100, wxDefaultPosition, wxDefaultSize, 0x6004);
    std::vector<int> avisos;
    for (const auto& tipo : {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                             wxEVT_SCROLL_THUMBRELEASE})
        v.marco->Bind(tipo, [&](wxScrollEvent& e) {
            EXPECT_EQ(e.GetId(), 6000);
            avisos.push_back(e.GetPosition());
        });
    v.muestra(slider);
    slider->setDecimales(3);
    slider->setValores({5, 7.5, 10});
    wxUIActionSimulator sim;

    // Typed in the field, with Return.
    slider->getCampo()->SetFocus();
    slider->getCampo()->SelectAll();
    pruebas::procesaEventos(100);
    sim.Text("6");
    sim.Char(WXK_RETURN);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return !avisos.empty(); }, 3000));
    EXPECT_EQ(slider->getPosicion(), 1);
    EXPECT_EQ(slider->getTexto(), "7.500");
    EXPECT_EQ(avisos.back(), 1);

    // A key on the slider itself moves it and is told.
    avisos.clear();
    slider->getSlider()->SetFocus();
    pruebas::procesaEventos(100);
    sim.Char(WXK_RIGHT);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return !avisos.empty(); }, 3000));
    EXPECT_EQ(slider->getPosicion(), 2);
    EXPECT_EQ(slider->getTexto(), "10.000");

    // A click on the first-value button.
    avisos.clear();
    auto* primero = dynamic_cast<wxBitmapButton*>(slider->FindWindow(EditSlider::ID_PRIMERO));
    ASSERT_NE(primero, nullptr);
    sim.MouseMove(primero->GetScreenRect().GetPosition() + wxPoint(primero->GetSize().x / 2, primero->GetSize().y / 2));
    pruebas::procesaEventos(50);
    sim.MouseClick();
    ASSERT_TRUE(pruebas::esperaHasta([&] { return !avisos.empty(); }, 3000));
    EXPECT_EQ(slider->getPosicion(), 0);
    EXPECT_EQ(slider->getTexto(), "5.000");
    pruebas::capturaSiSePide(v.marco, "edit_slider_teclado");
}

}  // namespace
