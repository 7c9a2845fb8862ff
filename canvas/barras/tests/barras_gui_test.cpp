// The canvas toolbars, the layer list and the canvas and grid settings
// dialogs, in real windows over a real canvas.

#include "appbase/tests/dxf_prueba.h"
#include "appbase/tests/python_prueba.h"
#include "appkit/interaccion.h"
#include "canvas/barras/capas_combo.h"
#include "canvas/config_paneles.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/herramientas_barra.h"
#include "canvas/barras/toolbar_canvas.h"
#include "canvas/barras/tests/soporte_barras.h"
#include "canvas/tests/soporte_canvas.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/combo.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/textctrl.h>

using namespace pruebas;

namespace {

// A toolbar that counts its updates; one of them may raise another
// notification, which must be dropped.
class BarraContadora : public ToolBarCanvasGL {
public:
    BarraContadora(wxWindow* padre) : ToolBarCanvasGL(padre, wxID_ANY, nullptr) { Realize(); }
    void actualiza(uint32_t opciones) override {
        ++veces;
        ultimas = opciones;
        if (reentra)
            notificaOpciones(buscaFrame(GetParent()), opciones ^ 1u);
    }
    int veces = 0;
    uint32_t ultimas = 0;
    bool reentra = false;
};

}  // namespace

TEST(ToolBarCanvasGL, NotificacionesPorMarcoSinRepetirNiReentrar) {
    auto* a = new wxFrame(nullptr, wxID_ANY, "A");
    auto* b = new wxFrame(nullptr, wxID_ANY, "B");
    auto* ba1 = new BarraContadora(a);
    auto* ba2 = new BarraContadora(a);
    auto* bb = new BarraContadora(b);
    EXPECT_EQ(ToolBarCanvasGL::getBarras(a), (std::vector<ToolBarCanvasGL*>{ba1, ba2}));

    // A frame never told starts at the value no canvas reports.
    notificaOpciones(a, 0x12345678u);
    EXPECT_EQ(ba1->veces, 0);
    notificaOpciones(a, 0x10D88u);
    notificaOpciones(a, 0x10D88u);
    EXPECT_EQ(ba1->veces, 1);
    EXPECT_EQ(ba2->veces, 1);
    EXPECT_EQ(bb->veces, 0);
    // The same word for the other frame still reaches its toolbars.
    notificaOpciones(b, 0x10D88u);
    EXPECT_EQ(bb->veces, 1);
    notificaOpciones(nullptr, 0x1u);
    // An update that notifies again: the inner notification is dropped.
    ba1->reentra = true;
    notificaOpciones(a, 0x10D89u);
    EXPECT_EQ(ba1->veces, 2);
    EXPECT_EQ(ba2->veces, 2);
    EXPECT_EQ(ba2->ultimas, 0x10D89u);

    // Handing out a canvas (or none) enables (or disables) every toolbar.
    ToolBarCanvasGL::setCanvasActivo(nullptr);
    EXPECT_FALSE(ba1->IsEnabled());
    EXPECT_EQ(ba1->veces, 2);
    delete ba2;
    EXPECT_EQ(ToolBarCanvasGL::getBarras(a), (std::vector<ToolBarCanvasGL*>{ba1}));
    a->Destroy();
    b->Destroy();
    procesaEventos(20);
    EXPECT_TRUE(ToolBarCanvasGL::getBarras(a).empty());
}

TEST(ToolBarCanvasGL, HerramientasSegunModoYOpciones) {
    MarcoBarras m;
    auto* dibujo = new ToolBarDibujo(m.marco, wxID_ANY, nullptr);
    auto* rejilla = new ToolBarGrid(m.marco, wxID_ANY, nullptr);
    m.coloca({dibujo, rejilla});
    EXPECT_EQ(dibujo->getTitulo(), "Dibujo");
    EXPECT_EQ(rejilla->getTitulo(), "Rejilla");
    // The editors rely on the positions: 5-6 the horizontal and vertical
    // zooms, 7-8 undo and redo.
    EXPECT_EQ(dibujo->GetToolPos(6004), 5);
    EXPECT_EQ(dibujo->GetToolPos(6005), 6);
    EXPECT_EQ(dibujo->GetToolPos(wxID_UNDO), 7);
    EXPECT_EQ(dibujo->GetToolPos(wxID_REDO), 8);
    EXPECT_EQ(dibujo->FindById(6001)->GetLabel(), wxString::FromUTF8("Ampliar Extensión"));
    EXPECT_EQ(dibujo->FindById(wxID_UNDO)->GetShortHelp(), _("&Undo"));

    m.canvas->setModo(MODO_PERSPECTIVA);
    m.canvas->activaOpcion(OPCION_EJES | OPCION_REJILLA);
    m.canvas->desactivaOpcion(OPCION_AJUSTE_REJILLA);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    for (int id : {5999, 6000, 6001, 6002, 6004, 6005})
        EXPECT_FALSE(dibujo->GetToolEnabled(id)) << id;
    for (int id : {6003, static_cast<int>(wxID_UNDO), static_cast<int>(wxID_REDO)})
        EXPECT_TRUE(dibujo->GetToolEnabled(id)) << id;
    // Outside the plan "Ejes" and "Rejilla" are off but still show the options.
    EXPECT_FALSE(rejilla->GetToolEnabled(5999));
    EXPECT_FALSE(rejilla->GetToolEnabled(6002));
    EXPECT_TRUE(rejilla->GetToolState(5999));
    EXPECT_TRUE(rejilla->GetToolState(6002));
    EXPECT_FALSE(rejilla->GetToolState(6003));

    m.canvas->setModo(MODO_PLANTA);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_TRUE(dibujo->GetToolEnabled(5999));
    EXPECT_TRUE(rejilla->GetToolEnabled(5999));
    // A click on "Ajusta Rejilla" switches the canvas option, and the
    // canvas's notification checks the tool.
    m.pulsa(rejilla, 6003, true);
    EXPECT_TRUE(m.canvas->getOpciones() & OPCION_AJUSTE_REJILLA);
    m.pulsa(rejilla, 5999, false);
    EXPECT_FALSE(m.canvas->getOpciones() & OPCION_EJES);
    m.canvas->activaOpcion(OPCION_EJES);
    EXPECT_TRUE(rejilla->GetToolState(5999));

    // Zoom in and out by the toolbar.
    const Rectangulo antes = m.canvas->getVentanaSolicitada();
    m.pulsa(dibujo, 5999);
    EXPECT_NEAR(m.canvas->getVentanaSolicitada().xmax - m.canvas->getVentanaSolicitada().xmin,
                (antes.xmax - antes.xmin) * 0.75, 1e-9);
    m.pulsa(dibujo, 6000);
    EXPECT_NEAR(m.canvas->getVentanaSolicitada().xmax - m.canvas->getVentanaSolicitada().xmin,
                (antes.xmax - antes.xmin) * 0.75 * 1.25, 1e-9);

    // The zoom window is pushed over the current tool, the pan replaces it.
    std::vector<Herramienta> pedidas;
    FabricaHerramientas anterior = instalaFabricaHerramientas([&](Herramienta h) -> Estado* {
        pedidas.push_back(h);
        return new EstadoNull();
    });
    m.pulsa(dibujo, 6002);
    EXPECT_EQ(m.canvas->getEstado().getNumApilados(), 1);
    m.pulsa(dibujo, 6003);
    EXPECT_EQ(pedidas, (std::vector<Herramienta>{Herramienta::Ventana, Herramienta::Encuadre}));
    instalaFabricaHerramientas(anterior);

    // A canvas that goes away leaves the toolbars without one: commands do nothing.
    m.destruyeCanvas();
    EXPECT_EQ(dibujo->getCanvas(), nullptr);
    m.pulsa(dibujo, 5999);
}

// The box shows a layer's whole name, not its first letters: wide enough
// for the editors' layers from the start, and wider for a longer name.
TEST(CapasComboBox, TanAnchoComoSuNombreMasLargo) {
    MarcoBarras m;
    auto* capas = new ToolBarCapas(m.marco, wxID_ANY, nullptr);
    m.coloca({capas});
    CapasComboBox* combo = capas->getCombo();
    EXPECT_GE(combo->GetSize().x, combo->anchoPara(wxString::FromUTF8("Puntos singulares")));
    m.contenedor.borraCapas();
    m.contenedor.insertaCapa("Marcas cortas", ColorRGBA(255, 0, 0), true);
    m.contenedor.insertaCapa("Errores de tangencia del eje principal", ColorRGBA(0, 255, 0), true);
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    EXPECT_GE(combo->GetSize().x, combo->anchoPara("Errores de tangencia del eje principal"));
}

TEST(CapasComboBox, OcultaConLaListaAbiertaYEligePorElNombre) {
    MarcoBarras m;
    auto* capas = new ToolBarCapas(m.marco, wxID_ANY, nullptr);
    m.coloca({capas});
    CapasComboBox* combo = capas->getCombo();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetName(), "comboBox");

    // No layer: the list is empty and the combo disabled.
    m.contenedor.borraCapas();
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    m.actualizaInterfaz();
    EXPECT_EQ(combo->GetCount(), 0u);
    EXPECT_FALSE(combo->IsEnabled());

    m.contenedor.insertaCapa("Eje", ColorRGBA(255, 0, 0), true);
    m.contenedor.insertaCapa("Rasante", ColorRGBA(0, 255, 0), true);
    m.contenedor.insertaCapa("Terreno", ColorRGBA(0, 0, 255), true);
    m.contenedor.setCapaActual(2);
    m.contenedor.insertaFigura(new SegmentoGL(cad::Segmento(Punto3D(-5, 0), Punto3D(5, 0))), "Rasante");
    ToolBarCanvasGL::setCanvasActivo(m.canvas);  // refills; the first layer is shown
    EXPECT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetSelection(), 0);
    m.actualizaInterfaz();
    EXPECT_TRUE(combo->IsEnabled());
    EXPECT_EQ(combo->GetValue(), "Terreno");  // the drawing's current layer

    combo->ShowPopup();
    ASSERT_TRUE(esperaHasta([&] { return combo->IsPopupShown(); }));
    wxWindow* lista = combo->GetPopupControl()->GetControl();
    // A click in the icon column of the second row hides "Rasante"; the list stays open.
    m.raton(lista, wxEVT_LEFT_DOWN, wxPoint(5, 16 + 4));
    m.raton(lista, wxEVT_LEFT_UP, wxPoint(5, 16 + 4));
    procesaEventos(50);
    EXPECT_FALSE(m.contenedor.getCapa(1)->esVisible());
    EXPECT_FALSE(combo->esVisible(1));
    EXPECT_TRUE(combo->IsPopupShown());
    EXPECT_TRUE(m.eventos.empty());
    // Again: shown.
    m.raton(lista, wxEVT_LEFT_DOWN, wxPoint(5, 16 + 4));
    m.raton(lista, wxEVT_LEFT_UP, wxPoint(5, 16 + 4));
    EXPECT_TRUE(m.contenedor.getCapa(1)->esVisible());
    // A click on the first name makes "Eje" current, tells the editor once
    // (kind 7, index 0) and closes the list.
    m.raton(lista, wxEVT_LEFT_DOWN, wxPoint(60, 4));
    m.raton(lista, wxEVT_LEFT_UP, wxPoint(60, 4));
    EXPECT_TRUE(esperaHasta([&] { return !combo->IsPopupShown(); }));
    EXPECT_EQ(m.contenedor.getIndiceCapaActual(), 0);
    EXPECT_EQ(m.eventos, (std::vector<std::pair<int, int>>{{7, 0}}));
    // Opened again many times, a name click still closes the list.
    for (int vez = 0; vez < 3; ++vez) {
        combo->ShowPopup();
        ASSERT_TRUE(esperaHasta([&] { return combo->IsPopupShown(); }));
        m.raton(lista, wxEVT_LEFT_DOWN, wxPoint(60, 32 + 4));
        m.raton(lista, wxEVT_LEFT_UP, wxPoint(60, 32 + 4));
        EXPECT_TRUE(esperaHasta([&] { return !combo->IsPopupShown(); }));
    }
    EXPECT_EQ(m.contenedor.getIndiceCapaActual(), 2);
    EXPECT_EQ(m.eventos.size(), 4u);

    // A canvas that goes away leaves the list without one; it no longer opens.
    m.destruyeCanvas();
    EXPECT_EQ(combo->getCanvas(), nullptr);
    combo->Refresh();
    m.actualizaInterfaz();
    combo->ShowPopup();
    procesaEventos(50);
    EXPECT_FALSE(combo->IsPopupShown());
}

TEST(ToolBarExporta, ImagenDerechaYDibujoQueLeeEzdxf) {
    MarcoBarras m;
    auto* exporta = new ToolBarExporta(m.marco, wxID_ANY, nullptr);
    m.coloca({exporta});
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    m.contenedor.insertaCapa("Figuras", ColorRGBA(255, 255, 255), true);
    // A red band across the top half of the view, on black.
    auto* arriba = new SegmentoGL(cad::Segmento(Punto3D(-10, 5), Punto3D(10, 5)));
    arriba->setColor(ColorRGBA(255, 0, 0));
    arriba->setIndiceColor(257);
    m.contenedor.insertaFigura(arriba);
    m.contenedor.insertaFigura(new CirculoGL(cad::Circulo(Punto3D(1, 2), 3.0)));
    m.plano();

    CarpetaTemporal carpeta;
    const std::string png = carpeta / "vista.png";
    {
        RespuestasFichero respuestas({wxString::FromUTF8(png)});
        m.pulsa(exporta, 6000);
        ASSERT_EQ(respuestas.dialogosFichero, 1);
        EXPECT_TRUE(respuestas.filtros[0].Contains("Imagen TIFF (*.tif)|*.tif"));
    }
    wxImage leida;
    ASSERT_TRUE(leida.LoadFile(wxString::FromUTF8(png), wxBITMAP_TYPE_PNG));
    // Upright: the red line lies a quarter of the height from the top.
    const int y = leida.GetHeight() / 4;
    int rojos = 0;
    for (int x = 0; x < leida.GetWidth(); ++x)
        for (int dy = -2; dy <= 2; ++dy)
            rojos += rojo(Rgb{leida.GetRed(x, y + dy), leida.GetGreen(x, y + dy), leida.GetBlue(x, y + dy)});
    EXPECT_GT(rojos, leida.GetWidth() / 2);
    const int yb = leida.GetHeight() * 3 / 4;
    EXPECT_FALSE(rojo(Rgb{leida.GetRed(5, yb), leida.GetGreen(5, yb), leida.GetBlue(5, yb)}));

    // An extension no image kind knows: refused with a message, no file.
    wxString error;
    EXPECT_FALSE(ToolBarExporta::guardaImagen(leida, wxString::FromUTF8(carpeta / "vista.xyz"), error));
    EXPECT_TRUE(error.Contains("xyz"));

    // Command 6001: the DXF of the drawing, read back by ezdxf.
    const std::string dxf = carpeta / "dibujo.dxf";
    {
        RespuestasFichero respuestas({wxString::FromUTF8(dxf)});
        wxCommandEvent orden(wxEVT_TOOL, 6001);
        exporta->GetEventHandler()->ProcessEvent(orden);
        ASSERT_EQ(respuestas.dialogosFichero, 1);
        EXPECT_TRUE(respuestas.estilos[0] & wxFD_OVERWRITE_PROMPT);
    }
    QUORVEL_REQUIERE_COMPROBADOR(hayModuloPython("ezdxf"), "python3-ezdxf is missing: the DXF file is not read back");
    std::string salida;
    ASSERT_TRUE(vuelcaDxf(dxf, salida)) << salida;
    EXPECT_NE(salida.find("LINE Figuras"), std::string::npos) << salida;
    EXPECT_NE(salida.find("CIRCLE Figuras 256 1.0000,2.0000 3"), std::string::npos) << salida;
}

TEST(PropiedadesGridDialog, EscribeLasOchoClavesYCancelarNada) {
    ConfiguracionPrueba cfg;
    MarcoBarras m;
    auto* rejilla = new ToolBarGrid(m.marco, wxID_ANY, nullptr);
    m.coloca({rejilla});
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    cfg->SetPath("/Editor");

    // Cancel: nothing written.
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog&) { return static_cast<int>(wxID_CANCEL); };
        m.pulsa(rejilla, 6004);
    }
    EXPECT_FALSE(cfg->HasEntry("/grid/SnapX"));
    EXPECT_FALSE(cfg->HasEntry("/guitarra/AlturaTexto"));

    // Empty configuration: the defaults shown, and OK writes all eight.
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog& d) {
            auto& g = dynamic_cast<PropiedadesGridDialog&>(d);
            EXPECT_EQ(g.valores.snapX, "1.000");
            auto pickers = buscaTodos<wxColourPickerCtrl>(&d);
            EXPECT_EQ(pickers.size(), 2u);
            EXPECT_EQ(pickers[0]->GetColour(), wxColour(255, 255, 255));
            EXPECT_EQ(pickers[1]->GetColour(), wxColour(0xB3, 0xB3, 0xB3));
            auto campos = buscaTodos<wxTextCtrl>(&d);
            EXPECT_EQ(campos.size(), 2u);
            EXPECT_EQ(campos[0]->GetValue(), "1.000");
            d.TransferDataFromWindow();
            return static_cast<int>(wxID_OK);
        };
        m.pulsa(rejilla, 6004);
    }
    EXPECT_EQ(cfg->GetPath(), "/Editor");
    EXPECT_EQ(cfg->Read("/grid/GridX", ""), "1.000");
    EXPECT_EQ(cfg->Read("/grid/GridY", ""), "1.000");
    EXPECT_EQ(cfg->Read("/grid/SnapX", ""), "1.000");
    EXPECT_EQ(cfg->Read("/grid/SnapY", ""), "1.000");
    EXPECT_EQ(cfg->Read("/grid/ColorTextoGrid", ""), "#FFFFFF");
    EXPECT_EQ(cfg->Read("/grid/ColorGrid", ""), "#B3B3B3");
    EXPECT_EQ(cfg->Read("/guitarra/AlturaTexto", ""), "12");
    EXPECT_TRUE(cfg->HasEntry("/guitarra/TextoVisible"));
    EXPECT_FALSE(cfg->ReadBool("/guitarra/TextoVisible", true));

    // Values the dialog does not edit are kept; the snap step typed is applied.
    cfg->Write("/grid/GridX", "5.000");
    cfg->Write("/guitarra/TextoVisible", true);
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog& d) {
            auto pickers = buscaTodos<wxColourPickerCtrl>(&d);
            pickers[1]->SetColour(wxColour(10, 20, 30));
            buscaTodos<wxTextCtrl>(&d)[0]->ChangeValue("2.5");
            d.TransferDataFromWindow();
            return static_cast<int>(wxID_OK);
        };
        m.pulsa(rejilla, 6004);
    }
    EXPECT_EQ(cfg->Read("/grid/GridX", ""), "5.000");
    EXPECT_TRUE(cfg->ReadBool("/guitarra/TextoVisible", false));
    EXPECT_EQ(cfg->Read("/grid/ColorGrid", ""), "#0A141E");
    EXPECT_EQ(cfg->Read("/grid/SnapX", ""), "2.5");
    EXPECT_EQ(cfg->GetPath(), "/Editor");
}

TEST(CapasDialog, PaginasDibujoYVentanas) {
    ConfiguracionPrueba cfg;
    MarcoBarras m;
    auto* capas = new ToolBarCapas(m.marco, wxID_ANY, nullptr);
    m.coloca({capas});
    ToolBarCanvasGL::setCanvasActivo(m.canvas);
    m.canvas->activaOpcion(OPCION_INDICADOR_EJES);

    // No "Canvas" group: black, red, green, blue, the axes box as the canvas
    // shows them, three filled windows in their colours.
    {
        CapasDialog d(nullptr, -1, m.canvas);
        EXPECT_EQ(d.GetTitle(), wxString::FromUTF8("Configuración"));
        auto pickers = buscaTodos<wxColourPickerCtrl>(&d);
        ASSERT_EQ(pickers.size(), 7u);
        const wxColour esperados[] = {wxColour(0, 0, 0),         wxColour(255, 0, 0),  wxColour(0, 255, 0),
                                      wxColour(0, 0, 255),       wxColour(0, 0, 0xB4), wxColour(0xB4, 0, 0),
                                      wxColour(0x64, 0x64, 0x64)};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(pickers[i]->GetColour(), esperados[i]) << i;
        auto casillas = buscaTodos<wxCheckBox>(&d);
        ASSERT_EQ(casillas.size(), 4u);
        for (wxCheckBox* c : casillas)
            EXPECT_TRUE(c->GetValue());
    }

    // Cancel writes nothing and leaves the canvas.
    const ColorRGBA fondo = m.canvas->getColorFondo();
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog&) { return static_cast<int>(wxID_CANCEL); };
        m.pulsa(capas, 5999);
    }
    EXPECT_FALSE(cfg->HasEntry("/Canvas/ColorFondo"));
    EXPECT_EQ(m.canvas->getColorFondo(), fondo);

    // OK after a new background and the axes box cleared: stored with full
    // alpha, applied to the canvas, the axes indicator hidden at once.
    cfg->Write("/Canvas/ColorVentanaZoom", "#01020300");
    cfg->Write("/Canvas/VentanaZoomRellena", false);
    {
        RespuestasFichero r({});
        r.otros = [](wxDialog& d) {
            buscaTodos<wxColourPickerCtrl>(&d)[0]->SetColour(wxColour(0x20, 0x40, 0x60));
            buscaTodos<wxCheckBox>(&d)[0]->SetValue(false);
            d.TransferDataFromWindow();
            return static_cast<int>(wxID_OK);
        };
        m.pulsa(capas, 5999);
    }
    EXPECT_EQ(cfg->Read("/Canvas/ColorFondo", ""), "#204060FF");
    EXPECT_FALSE(cfg->ReadBool("/Canvas/EjesVisibles", true));
    EXPECT_EQ(m.canvas->getColorFondo(), ColorRGBA(0x20, 0x40, 0x60));
    EXPECT_FALSE(m.canvas->getOpciones() & OPCION_INDICADOR_EJES);
    // The window keys stored before keep their values.
    EXPECT_FALSE(cfg->ReadBool("/Canvas/VentanaZoomRellena", true));
    EXPECT_EQ(cfg->Read("/Canvas/ColorVentanaZoom", "").Left(7), "#010203");

    // The page shows the canvas's option, not the stored flag.
    cfg->Write("/Canvas/EjesVisibles", true);
    {
        CapasDialog d(nullptr, -1, m.canvas);
        EXPECT_FALSE(buscaTodos<wxCheckBox>(&d)[0]->GetValue());
    }
    // The hidden form reads the stored colours without showing anything.
    CapasDialog oculto(m.canvas);
    EXPECT_EQ(oculto.getPanelCanvas()->getConfiguracion().colorFondo, ColorRGBA(0x20, 0x40, 0x60));
    EXPECT_FALSE(oculto.IsShown());
    oculto.Destroy();
}
