// What the cross-section editor's window shows: the window icon and the grid
// dialog of its grid toolbar.

#include "appkit/tests/dialogos_respondidos.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/crosssection/ui/main_frame.h"
#include "editors/crosssection/ui/sectiva_app.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <cstdlib>

namespace {

class SectivaVista : public ::testing::Test, protected pruebas::DialogosRespondidos {
protected:
    pruebas::CarpetaTemporal tmp;
    MainFrame* v = nullptr;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        SectivaApp::preparaConfiguracion("sectiva_pruebas");
        v = new MainFrame(nullptr, wxID_ANY);
        v->Show();
        pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
        pruebas::procesaEventos(50);
    }
    void TearDown() override {
        for (int i = 0; i < v->getFicheros().getNumFicheros(); ++i)
            v->getFicheros().getFichero(i)->setModificado(false);
        v->Destroy();
        pruebas::procesaEventos(50);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(SectivaVista, LaVentanaLlevaElIconoDelPrograma) {
    const wxIconBundle iconos = v->GetIcons();
    ASSERT_FALSE(iconos.IsEmpty());
    EXPECT_TRUE(iconos.GetIcon(32).IsOk());
}

// Sectiva's "Ver" menu has no grid submenu: the grid dialog is its grid
// toolbar's "Propiedades Rejilla", which must reach the canvas.
TEST_F(SectivaVista, PropiedadesDeLaBarraRejillaLleganAlLienzo) {
    ToolBarCanvasGL* rejilla = nullptr;
    for (ToolBarCanvasGL* b : ToolBarCanvasGL::getBarras(v))
        if (b->getTitulo() == "Rejilla")
            rejilla = b;
    ASSERT_NE(rejilla, nullptr);
    responde = [](wxDialog& d, wxString*) {
        auto* dialogo = dynamic_cast<PropiedadesGridDialog*>(&d);
        if (dialogo == nullptr)
            return static_cast<int>(wxID_CANCEL);
        dialogo->valores.gridX = "4.000";
        return static_cast<int>(wxID_OK);
    };
    wxCommandEvent e(wxEVT_TOOL, 6004);
    e.SetEventObject(rejilla);
    rejilla->GetEventHandler()->ProcessEvent(e);
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_DOUBLE_EQ(v->getCanvas()->getGrid().pasoX, 4.0);
}

}  // namespace
