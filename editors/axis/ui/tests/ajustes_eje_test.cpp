// The axis display settings in the program's configuration: the group
// "/eje", the stored texts, and the configuration's path left as it was.

#include "editors/axis/ui/ajustes_eje.h"

#include "editors/axis/ui/tests/configuracion_vacia.h"

#include <gtest/gtest.h>

namespace {

using AjustesEje = pruebas::ConfiguracionVacia;

TEST_F(AjustesEje, LosValoresPorDefectoSeGuardanComoTextosEnElGrupoEje) {
    // Starting from an unrelated path shows that the write restores it and does not depend on it.
    cfg()->SetPath("/otro");
    escribeConfigVistaEje(ConfigVistaEje(), cfg());
    EXPECT_EQ(cfg()->GetPath(), "/otro");
    struct {
        const char* clave;
        const char* texto;
    } esperados[] = {{"IntervaloMarcaCorta", "10"},
                     {"LongitudMarcaCorta", "2.5"},
                     {"ColorRecta", "#00FF00"},
                     {"AcotacionDinamica", "1"},
                     {"LongitudFijaPuntoSingular", "16"}};
    // The "?" fallback matches none of the expected texts, so a key that was never written fails
    // the comparison.
    for (const auto& e : esperados)
        EXPECT_EQ(cfg()->Read(wxString("/eje/") + e.clave, "?"), e.texto) << e.clave;
    EXPECT_EQ(cfg()->ReadLong("/eje/TextoMarcaCorta", -1), 1);
}

TEST_F(AjustesEje, LeerDevuelveLoGuardadoYLoQueFaltaSeQueda) {
    // Values are stored both as texts and as numbers, and the reader has to accept either.
    cfg()->Write("/eje/IntervaloMarcaCorta", "20");
    cfg()->Write("/eje/TextoMarcaLarga", 11L);
    cfg()->Write("/eje/AcotacionDinamica", 0L);
    cfg()->Write("/eje/ColorCurva", "#102030");
    cfg()->SetPath("/otro");
    const ConfigVistaEje c = configVistaEjeGuardada();
    EXPECT_EQ(cfg()->GetPath(), "/otro");
    EXPECT_EQ(c.IntervaloMarcaCorta, 20.0);
    EXPECT_EQ(c.TextoMarcaLarga, 11);
    EXPECT_FALSE(c.AcotacionDinamica);
    EXPECT_EQ(c.ColorCurva.getHtml(), "#102030");
    // This key was not written above, so the default of 100 must survive next to the values that
    // were read.
    EXPECT_EQ(c.IntervaloMarcaLarga, 100.0);
    // Without a configuration: the defaults, and nothing is written.
    EXPECT_TRUE(leeConfigVistaEje(nullptr).AcotacionDinamica);
    // The call passes if it returns normally; with no configuration there is nothing to compare.
    escribeConfigVistaEje(c, nullptr);
}

}  // namespace
