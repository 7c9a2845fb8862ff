// The points panel of one file: the section's points in its grid, and the
// grid's notices reaching the main window under the panel's own id.

#include "editors/crosssection/ui/transversal_panel.h"

#include "editors/crosssection/ui/grid_serializable.h"
#include "editors/crosssection/ui/tests/ventana_prueba.h"
#include "models/transversal.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

namespace {

TEST(TransversalPanel, PasaLosAvisosConSuPropioId) {
    Transversal seccion;
    seccion.setPK(100);
    for (double d : {-5.0, 0.0, 5.0}) {
        PuntoTransversal p;
        p.desplazamiento = d;
        p.cota = 10.0;
        p.codigo = "EJE";
        seccion.anadePunto(p);
    }
    pruebas::VentanaPrueba v;
    auto* panel = new TransversalPanel(v.marco, 6001);
    v.muestra(panel);
    GridSerializable* grid = panel->getGrid();
    EXPECT_EQ(grid->GetId(), 6000);
    EXPECT_EQ(panel->GetName(), "panel");

    v.cambios.clear();
    panel->setTransversal(&seccion);
    ASSERT_EQ(grid->GetNumberRows(), 3);
    EXPECT_EQ(grid->GetColLabelValue(0), "Despl.");
    EXPECT_EQ(grid->GetCellValue(0, 0), "-5.000");
    ASSERT_EQ(v.cambios.size(), 1u);
    EXPECT_EQ(v.cambios[0].id, 6001);
    EXPECT_EQ(v.cambios[0].tipo, 2);

    // Selecting a cell: the selection and the cursor notice, both as 6001.
    v.cambios.clear();
    grid->SetGridCursor(2, 1);
    ASSERT_FALSE(v.selecciones.empty());
    EXPECT_EQ(v.selecciones.back().id, 6001);
    EXPECT_EQ(v.selecciones.back().tipo, 2);   // row
    EXPECT_EQ(v.selecciones.back().valor, 1);  // column
    ASSERT_FALSE(v.cambios.empty());
    EXPECT_EQ(v.cambios.back().id, 6001);
    EXPECT_EQ(v.cambios.back().tipo, 0);
    EXPECT_EQ(v.cambios.back().valor, 2);

    // Editing a cell: the model takes it (a decimal comma as the point) and
    // the edit notice arrives as 6001.
    v.cambios.clear();
    ASSERT_TRUE(pruebas::escribeEnCelda(grid, 2, 1, "10,25"));
    EXPECT_EQ(seccion.getPunto(2).cota, 10.25);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v.cuenta(1) > 0; }));
    for (const pruebas::Aviso& a : v.cambios)
        EXPECT_EQ(a.id, 6001);
}

}  // namespace
