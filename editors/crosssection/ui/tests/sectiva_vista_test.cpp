// What the cross-section editor's window shows: the window icon and the grid
// dialog of its grid toolbar.

#include "appkit/tests/dialogos_respondidos.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "editors/crosssection/ui/edit_slider.h"
#include "editors/crosssection/ui/elige_landxml.h"
#include "editors/crosssection/ui/main_frame.h"
#include "editors/crosssection/ui/sectiva_app.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/config.h>
#include <wx/listbox.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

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

// Every tool bar is whole inside the first window, at its full width.
TEST_F(SectivaVista, LasBarrasCabenEnLaPrimeraVentana) {
    pruebas::procesaEventos(100);
    const int ancho = v->GetClientSize().x;
    const std::vector<ToolBarCanvasGL*> barras = ToolBarCanvasGL::getBarras(v);
    ASSERT_EQ(barras.size(), 8u);
    for (ToolBarCanvasGL* b : barras) {
        const wxRect r = b->GetRect();
        EXPECT_TRUE(b->IsShown()) << b->getTitulo();
        EXPECT_GE(r.GetLeft(), 0) << b->getTitulo();
        EXPECT_LE(r.GetRight(), ancho) << b->getTitulo() << " in a window " << ancho << " wide";
        EXPECT_GE(r.GetWidth(), b->GetBestSize().x) << b->getTitulo();
    }
    pruebas::capturaSiSePide(v, "sectiva_primera_ventana");
}

// Flat sections at every station: one line across the view per file.
std::string seccionesLlanas(double cota) {
    std::string s;
    for (double pk : {0.0, 20.0}) {
        char linea[128];
        std::snprintf(linea, sizeof linea, "%0.3f\t-4.000\t%0.3f\n%0.3f\t4.000\t%0.3f\n", pk, cota, pk, cota);
        s += linea;
    }
    return s;
}

// The rows of the canvas's picture, in its middle column, of the colour: the
// thickness of a horizontal line of that colour.
int grosorEnPantalla(EdicionCanvasGL* canvas, const ColorRGBA& color) {
    wxImage imagen;
    if (!canvas->capturaImagen(imagen))
        return -1;
    const int x = imagen.GetWidth() / 2;
    int n = 0;
    for (int y = 0; y < imagen.GetHeight(); ++y)
        n += std::abs(imagen.GetRed(x, y) - color.getR()) < 40 && std::abs(imagen.GetGreen(x, y) - color.getG()) < 40 &&
                     std::abs(imagen.GetBlue(x, y) - color.getB()) < 40
                 ? 1
                 : 0;
    return n;
}

// The section of the chosen page's file is drawn wider than the others, as
// the user sees it, whichever page is chosen and at every station.
TEST_F(SectivaVista, LaSeccionDelFicheroElegidoSeVeMasGruesa) {
    const std::string a = tmp / "a.tra", b = tmp / "b.tra";
    std::ofstream(a) << seccionesLlanas(50.0);
    std::ofstream(b) << seccionesLlanas(49.0);
    ASSERT_TRUE(v->abreFichero(a));
    ASSERT_TRUE(v->abreFichero(b));
    EdicionCanvasGL* canvas = v->getCanvas();
    // Each file's colour (they follow the palette from where the process's
    // opening count stands).
    const ColorRGBA colorA = v->getFicheros().getFichero(0)->getColor();
    const ColorRGBA colorB = v->getFicheros().getFichero(1)->getColor();
    auto mira = [&](const char* cuando, bool primeroElegido) {
        canvas->Refresh();
        pruebas::procesaEventos(100);
        const int grosorA = grosorEnPantalla(canvas, colorA), grosorB = grosorEnPantalla(canvas, colorB);
        ASSERT_GT(grosorA, 0) << cuando;
        ASSERT_GT(grosorB, 0) << cuando;
        if (primeroElegido)
            EXPECT_GE(grosorA, grosorB + 2) << cuando;
        else
            EXPECT_GE(grosorB, grosorA + 2) << cuando;
    };
    mira("first file chosen", true);
    // The user picks the second file in the book's choice control.
    wxChoice* elige = v->getBook()->GetChoiceCtrl();
    elige->SetSelection(1);
    wxCommandEvent cambio(wxEVT_CHOICE, elige->GetId());
    cambio.SetInt(1);
    cambio.SetEventObject(elige);
    elige->GetEventHandler()->ProcessEvent(cambio);
    ASSERT_EQ(v->getBook()->GetSelection(), 1);
    mira("second file chosen", false);
    v->getSlider()->cambiaPosicion(1);
    pruebas::procesaEventos(50);
    mira("next station", false);
    pruebas::capturaSiSePide(v, "sectiva_dos_ficheros_elegido");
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


// The LandXML choice shows every set the file lists, without scrolling.
TEST_F(SectivaVista, LaEleccionDeLandXMLMuestraTodasLasLineas) {
    std::vector<std::string> lineas;
    for (int i = 1; i <= 14; ++i)
        lineas.push_back("Eje " + std::to_string(i) + ": Superficie de proyecto " + std::to_string(i));
    int vistas = -1;
    responde = [&](wxDialog& d, wxString*) {
        d.Show();
        pruebas::procesaEventos(300);
        for (wxWindow* hijo : d.GetChildren())
            if (auto* lista = dynamic_cast<wxListBox*>(hijo))
                vistas = lista->GetCountPerPage();
        pruebas::capturaSiSePide(&d, "sectiva_eleccion_landxml");
        d.Hide();
        return static_cast<int>(wxID_CANCEL);
    };
    EXPECT_EQ(eligeConjuntoLandXML(v, lineas), -1);
    EXPECT_GE(vistas, 14);
}
}  // namespace
