// What the superelevation editor's windows show: the window icon and the
// grid dialog of the "Ver" menu.

#include "appkit/tests/dialogos_respondidos.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/tests/menu_rejilla_prueba.h"
#include "editors/superelevation/ui/carvolt_app.h"
#include "editors/superelevation/ui/carvolt_frame.h"
#include "editors/superelevation/ui/carvolt_parent.h"
#include "editors/superelevation/ui/peralte_panel.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <cstdlib>

namespace {

class CarvoltVista : public ::testing::Test, protected pruebas::DialogosRespondidos {
protected:
    pruebas::CarpetaTemporal tmp;
    CarvoltMDIParent* padre = nullptr;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        CarvoltMDIApp::preparaConfiguracion("carvolt_pruebas");
        padre = new CarvoltMDIParent(nullptr, wxID_ANY);
        padre->Show();
    }
    void TearDown() override {
        for (CarvoltMDIFrame* v : padre->getVentanas())
            v->getPanel()->setModificado(false);
        padre->Destroy();
        pruebas::procesaEventos(50);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(CarvoltVista, ElMarcoLlevaElIconoDelPrograma) {
    const wxIconBundle iconos = padre->GetIcons();
    ASSERT_FALSE(iconos.IsEmpty());
    EXPECT_TRUE(iconos.GetIcon(32).IsOk());
}

TEST_F(CarvoltVista, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(nullptr);
    pruebas::procesaEventos(100);
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}

}  // namespace
