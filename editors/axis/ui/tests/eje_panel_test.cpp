// The axis command panel: opening, saving, deleting rows, joining straights
// and the tangency report, with the questions answered by the kit's hook.

#include "editors/axis/ui/eje_panel.h"

#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/grid_base.h"
#include "appkit/interaccion.h"
#include "editors/axis/ui/eje_grid.h"
#include "models/eje_serializable.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <sys/stat.h>

#include <fstream>
#include <vector>

namespace {

// Drives a real EjePanel inside a shown frame and checks what opening, saving, deleting, joining
// and the tangency report do to the axis, the modified flag and the change events. The panel works
// on the fixture's axis through a pointer, so tests that fill that axis directly hand it over
// again with setEje before acting. The fixture's modal hook notes the title of a dialog and
// answers OK; two tests install their own hook over it to read the dialog's contents, and the
// destructor puts back the one found at the start.
struct Documento {
    wxFrame* marco;
    EjePanel* panel;
    ejes::EjeSerializable eje;
    std::vector<EventoCambio> cambios;
    std::vector<wxString> mensajes;
    RespuestaModal anterior;
    Documento() {
        marco = new wxFrame(nullptr, wxID_ANY, "Eje", wxDefaultPosition, wxSize(900, 500));
        panel = new EjePanel(marco, 6000);
        // Bound before setEje, so events sent during the set-up may also land here; a test that
        // counts them has to clear the vector first.
        marco->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) { cambios.push_back(e); });
        panel->setEje(&eje);
        marco->Show();
        anterior = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            mensajes.push_back(d.GetTitle());
            return wxID_OK;
        });
    }
    ~Documento() {
        // The installed hook holds references to this object or to a test's locals, so it has to
        // go before anything else can open a dialog.
        instalaRespuestaModal(anterior);
        marco->Destroy();
        // Destroy on a frame only queues its deletion; the pending events are run here while the
        // axis the panel points to still exists.
        pruebas::procesaEventos(20);
    }
};

// Six straights (or the rows given) east from the origin.
void rellena(ejes::EjeSerializable& e, int n) {
    e.setNumElementos(0);
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = 10.0 * i;
        v.X = 10.0 * i;
        v.azimut = 100;
        // The last vertex closes the axis with length 0: for n = 3 the stations are 0, 10 and 20
        // and the lengths 10, 10 and 0.
        v.longitud = i + 1 < n ? 10.0 : 0.0;
        e.anade(v);
    }
}

TEST(EjePanel, AbrirAvisaUnaVezYUnFicheroMaloNoVaciaElEje) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    const std::string bueno = tmp / "bueno.eje";
    {
        std::ofstream f(bueno);
        f << "0.000 1000.000 2000.000 100.0000 0.000 0.000\n100.000 1100.000 2000.000 100.0000 0.000 0.000\n";
    }
    d.cambios.clear();
    ASSERT_TRUE(d.panel->abreFichero(bueno));
    ASSERT_EQ(d.cambios.size(), 1u);
    EXPECT_EQ(d.cambios[0].tipo, 2);
    EXPECT_TRUE(d.cambios[0].marca);
    EXPECT_EQ(d.cambios[0].GetId(), 6000);
    EXPECT_FALSE(d.panel->estaModificado());
    EXPECT_EQ(d.eje.getNumElementos(), 2);
    EXPECT_EQ(d.panel->getGrid()->GetNumberRows(), 2);

    const std::string malo = tmp / "malo.eje";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // panel reads it.
    std::ofstream(malo) << "esto no es un eje\n";
    wxString error;
    EXPECT_FALSE(d.panel->abreFichero(malo, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.Find("malo.eje"), wxNOT_FOUND) << error;
    EXPECT_EQ(d.eje.getNumElementos(), 2) << "the document keeps its axis";
    EXPECT_EQ(d.panel->getFichero(), wxString(bueno));
}

TEST(EjePanel, UnGuardadoFallidoDejaElDocumentoModificado) {
    Documento d;
    rellena(d.eje, 3);
    d.panel->setEje(&d.eje);
    // Set by hand so that the flag seen after the failed save shows it was kept, and the later
    // good save has something to clear.
    d.panel->setModificado(true);
    EXPECT_FALSE(d.panel->guardaFichero("/nonexistent/folder/eje.eje"));
    EXPECT_TRUE(d.panel->estaModificado());
    pruebas::CarpetaTemporal tmp;
    EXPECT_TRUE(d.panel->guardaFichero(wxString(tmp / "eje.eje")));
    EXPECT_FALSE(d.panel->estaModificado());
}

TEST(EjePanel, BorrarFilasSeleccionadasDeAbajoArriba) {
    Documento d;
    rellena(d.eje, 6);
    d.panel->setEje(&d.eje);
    for (int f : {1, 3, 4})
        d.panel->getGrid()->SelectRow(f, true);
    // Going upwards keeps the pending indices valid. From the top, once row 1 is gone index 3
    // would name the old row 4, and index 4 would then lie past the four rows left. Row 0 keeps
    // its length of 10, so the vertex that was at station 20 moves to 10.
    d.panel->borraFilasSeleccionadas();
    ASSERT_EQ(d.eje.getNumElementos(), 3);
    // Rows 0, 2 and 5 stay: their lengths reach on to the next one kept.
    EXPECT_NEAR(static_cast<const Eje&>(d.eje)[1].PK, 10.0, 1e-9);
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_EQ(d.panel->getGrid()->GetNumberRows(), 3);
}

TEST(EjePanel, OptimizarDiceCuantasRectasUne) {
    Documento d;
    rellena(d.eje, 4);  // three collinear straights and the end
    d.panel->setEje(&d.eje);
    wxString texto;
    instalaRespuestaModal([&](wxDialog& dlg, wxString*) {
        texto = dlg.GetTitle();
        if (auto* m = dynamic_cast<wxMessageDialog*>(&dlg))
            texto += "|" + m->GetMessage();
        return wxID_OK;
    });
    d.panel->optimiza();
    EXPECT_NE(texto.Find("Optimizar eje"), wxNOT_FOUND) << texto;
    EXPECT_NE(texto.Find("Se han unido 2 tramos rectos"), wxNOT_FOUND) << texto;
    // The straights at 0, 10 and 20 become one, which takes two joins, and the end vertex stays: 4
    // - 2 = 2.
    EXPECT_EQ(d.eje.getNumElementos(), 2);
    EXPECT_TRUE(d.panel->estaModificado());
}

TEST(EjePanel, InformeDeTangencias) {
    Documento d;
    rellena(d.eje, 3);
    d.panel->setEje(&d.eje);
    d.panel->compruebaTangencias();
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0], "Errores en Tangencias");

    // A curve whose end does not meet the next vertex's azimuth.
    d.eje[1].tipo = 1;
    // An arc of length 10 and radius 200 turns 10/200 rad, about 3.18 gon, while the next vertex
    // still has azimuth 100, so the joint is not tangent.
    d.eje[1].radio = 200;
    d.mensajes.clear();
    bool tabla = false;
    instalaRespuestaModal([&](wxDialog& dlg, wxString*) {
        for (wxWindow* w : dlg.GetChildren())
            if (auto* t = dynamic_cast<TablaTexto*>(w)) {
                // The curve starts at station 10 and is 10 long, so the bad joint is reported at
                // 20. The flag stays false if the dialog holds no table at all.
                tabla = t->GetNumberRows() >= 1 && t->GetCellValue(0, 0) == "20.000";
                if (!tabla)
                    ADD_FAILURE() << t->GetNumberRows() << " rows; " << t->GetCellValue(0, 0);
            }
        return wxID_OK;
    });
    d.panel->compruebaTangencias();
    EXPECT_TRUE(tabla);
    EXPECT_FALSE(d.panel->estaModificado());
}

}  // namespace
