// What the superelevation editor's windows show: the window icon and the
// grid dialog of the "Ver" menu.

#include "appkit/tests/dialogos_respondidos.h"
#include "cad/contenedor.h"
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
#include <wx/filedlg.h>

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


// The example road's curvature band, zoomed on its curves as an engineer
// looks at it (saved when QUORVEL_CAPTURAS names a folder): the labels stand
// over the right-hand curve and under the left-hand one, clear of the lines.
TEST_F(CarvoltVista, LaBandaDeCurvaturaDelEjemplo) {
    CarvoltMDIFrame* v = padre->creaVentanaPeralte(QUORVEL_EJEMPLOS "/variante.per");
    pruebas::procesaEventos(200);
    responde = [](wxDialog& d, wxString* ruta) {
        if (dynamic_cast<wxFileDialog*>(&d) && ruta)
            *ruta = QUORVEL_EJEMPLOS "/variante.eje";
        return static_cast<int>(wxID_OK);
    };
    wxCommandEvent e(wxEVT_MENU, CarvoltMDIFrame::ID_ABRIR_EJE);
    e.SetEventObject(v);
    v->GetEventHandler()->ProcessEvent(e);
    ASSERT_TRUE(v->getDibujo().getCapa("Curvatura"));
    v->getCanvas()->ampliaExtension();
    v->getCanvas()->amplia(0.5);
    v->getCanvas()->Refresh();
    pruebas::procesaEventos(300);
    pruebas::capturaSiSePide(padre, "carvolt_banda_curvatura");
}
}  // namespace
