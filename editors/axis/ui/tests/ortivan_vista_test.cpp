// What the axis editor's windows show: the window icon and the grid dialog
// of the "Ver" menu.

#include "appkit/interaccion.h"
#include "canvas/tests/menu_rejilla_prueba.h"
#include "editors/axis/ui/ortivan_app.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>

#include <cstdlib>

namespace {

// Each test gets a parent window of its own, with the configuration directory pointed at a
// temporary folder and a modal hook that answers wxID_OK, so no dialog waits for a user. TearDown
// undoes this in an order that matters: window first, then hook, configuration and environment
// variable.
class OrtivanVista : public ::testing::Test {
protected:
    pruebas::CarpetaTemporal tmp;
    OrtivanMDIParent* padre = nullptr;
    RespuestaModal anterior;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_pruebas", kVersionOrtivan);
        anterior = instalaRespuestaModal([](wxDialog&, wxString*) { return static_cast<int>(wxID_OK); });
        padre = new OrtivanMDIParent(nullptr, wxID_ANY);
        padre->Show();
    }
    void TearDown() override {
        padre->Destroy();
        // Destroy() on a top-level window only queues its deletion; running events here lets it
        // finish while the hook and configuration still exist.
        pruebas::procesaEventos(50);
        instalaRespuestaModal(anterior);
        // Set(nullptr) hands back the previous global configuration object, which the caller then
        // owns.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
};

TEST_F(OrtivanVista, ElMarcoLlevaElIconoDelPrograma) {
    const wxIconBundle iconos = padre->GetIcons();
    ASSERT_FALSE(iconos.IsEmpty());
    EXPECT_TRUE(iconos.GetIcon(32).IsOk());
}

TEST_F(OrtivanVista, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}

}  // namespace
