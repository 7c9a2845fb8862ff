// The axis editor as an engineer drives it with the real keyboard: open the
// example, type a curve's new radius with a decimal comma into the table,
// save, quit and read the file again (these tests run alone, since they press
// keys).

#include "appkit/interaccion.h"
#include "editors/axis/nucleo/tests/evaluacion_independiente.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/ortivan_app.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(OrtivanTeclado, CambiarUnRadioConComaGuardarYReabrir) {
    for (const bool todasLasFilas : {false, true}) {
        SCOPED_TRACE(todasLasFilas ? "confirmando todas las filas" : "confirmando la fila del radio");
        pruebas::CarpetaTemporal tmp;
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_teclado", kVersionOrtivan);
        std::vector<wxString> mensajes;
        RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
            mensajes.push_back(d.GetTitle());
            return wxID_OK;
        });
        const std::string ruta = tmp / "variante.eje";
        std::filesystem::copy_file(std::string(QUORVEL_EJEMPLOS) + "/variante.eje", ruta);

        auto* padre = new OrtivanMDIParent(nullptr, wxID_ANY);
        padre->Show();
        OrtivanMDIFrame* v = padre->creaVentanaEje(ruta.c_str());
        pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
        EjeGrid* grid = v->getPanel()->getGrid();
        const Eje& eje = v->getEje();
        ASSERT_EQ(eje[2].tipo, 1);
        ASSERT_DOUBLE_EQ(eje[2].radio, 450.0);
        const int n = eje.getNumElementos();

        grid->SetFocus();
        grid->SetGridCursor(2, 6);
        pruebas::procesaEventos(100);
        wxUIActionSimulator sim;
        sim.Text("400,5");
        sim.Char(WXK_RETURN);  // the radius: the cursor goes to the length
        pruebas::procesaEventos(100);
        ASSERT_EQ(grid->GetGridCursorCol(), 7);
        sim.Char(WXK_RETURN);  // confirms the row
        pruebas::esperaHasta([&] { return eje[2].radio == 400.5; }, 3000);
        ASSERT_DOUBLE_EQ(eje[2].radio, 400.5);
        if (todasLasFilas) {
            for (int r = 3; r + 1 < n; ++r) {
                grid->SetGridCursor(r, 7);
                pruebas::procesaEventos(30);
                sim.Char(WXK_RETURN);
                pruebas::procesaEventos(50);
            }
        }
        EXPECT_TRUE(mensajes.empty()) << mensajes.front();

        // Saved through the window's own menu, then the program quits.
        wxCommandEvent guardar(wxEVT_MENU, wxID_SAVE);
        guardar.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(guardar);
        EXPECT_FALSE(v->estaModificado());
        padre->Close(false);
        pruebas::procesaEventos(100);
        instalaRespuestaModal(anterior);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");

        const std::vector<pruebas::VerticeLeido> leido = pruebas::leeFicheroEje(ruta);
        ASSERT_EQ(leido.size(), static_cast<size_t>(n));
        EXPECT_NEAR(leido[2].radio, 400.5, 1e-9);
        // Both clothoids A 200 follow the radius: 200^2/400.5.
        EXPECT_NEAR(leido[2].pk - leido[1].pk, 40000.0 / 400.5, 1e-6);
        EXPECT_NEAR(leido[4].pk - leido[3].pk, 40000.0 / 400.5, 1e-6);
        size_t peor = 0;
        EXPECT_LT(pruebas::peorDescuadre(leido, &peor), 0.001) << "at vertex " << peor;
    }
}

}  // namespace
