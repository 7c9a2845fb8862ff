// The axis editor's windows under a real X server: opening and reusing
// windows, the close question, quitting with modified axes, saving, the
// settings reset by version, the command line, the exception guard, the
// imports through the real conversion libraries, and one engineer's edit
// from opening to reopening.

#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/tests/ventana_editor_prueba.h"
#include "editors/axis/nucleo/entrada_eje.h"
#include "editors/axis/nucleo/tests/eje_prueba.h"
#include "editors/axis/nucleo/importa_eje.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/estado_analisis_eje.h"
#include "canvas/canvas_gl.h"
#include "canvas/gl/render_gl.h"
#include "canvas/grid_gl.h"
#include "canvas/eventos_canvas.h"
#include "canvas/barras/toolbar_canvas.h"
#include "editors/axis/ui/ortivan_app.h"
#include "editors/axis/ui/ortivan_frame.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "platform/testsupport/linea_ordenes.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/choicdlg.h>
#include <wx/cmdline.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace {

// An axis of the bypass kind: straight, clothoids around a curve, straight.
const char* const kEjeEjemplo =
    "EJE Variante\n"
    "      0.000 500000.000 4400000.000 50.0000   0.000   0.000\n"
    "    120.000 500084.853 4400084.853 50.0000 100.000 200.000\n"
    "    170.000 500000.000 4400000.000 50.0000   0.000 200.000\n"
    "    250.000 500000.000 4400000.000 50.0000 100.000   0.000\n"
    "    300.000 500000.000 4400000.000 50.0000   0.000   0.000\n"
    "    400.000 500000.000 4400000.000 50.0000   0.000   0.000\n";

class Ortivan : public ::testing::Test {
protected:
    pruebas::CarpetaTemporal tmp;
    OrtivanMDIParent* padre = nullptr;
    RespuestaModal anterior;
    std::vector<wxString> titulos;
    std::function<int(wxDialog&)> responde;

    void SetUp() override {
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_pruebas", kVersionOrtivan);
        anterior = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            titulos.push_back(d.GetTitle());
            return responde ? responde(d) : wxID_OK;
        });
        padre = new OrtivanMDIParent(nullptr, wxID_ANY);
        padre->Show();
    }
    void TearDown() override {
        for (OrtivanMDIFrame* v : padre->getVentanas())
            v->getPanel()->setModificado(false);
        padre->Destroy();
        pruebas::procesaEventos(50);
        instalaRespuestaModal(anterior);
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string fichero(const char* nombre, const char* contenido = kEjeEjemplo) {
        const std::string ruta = tmp / nombre;
        std::ofstream(ruta) << contenido;
        return ruta;
    }
};

TEST_F(Ortivan, AbrirReutilizaLaVentanaSinNombreSoloSiNoTieneCambios) {
    OrtivanMDIFrame* primera = padre->creaVentanaEje(nullptr);
    EXPECT_EQ(primera->GetTitle(), "--Sin nombre--");
    ASSERT_EQ(padre->getVentanas().size(), 1u);
    const std::string a = fichero("a.eje");
    padre->abreFicheroElegido(a);
    ASSERT_EQ(padre->getVentanas().size(), 1u) << "the lone untitled window is reused";
    EXPECT_EQ(primera->GetTitle(), wxString(a));
    EXPECT_GT(primera->getEje().getNumElementos(), 3);

    // Already open: only activated. Another letter case is another file.
    padre->abreFicheroElegido(a);
    EXPECT_EQ(padre->getVentanas().size(), 1u);

    // An untitled window holding work is never replaced.
    OrtivanMDIParent* otro = new OrtivanMDIParent(nullptr, wxID_ANY);
    OrtivanMDIFrame* trabajo = otro->creaVentanaEje(nullptr);
    trabajo->getPanel()->setModificado(true);
    otro->abreFicheroElegido(fichero("b.eje"));
    EXPECT_EQ(otro->getVentanas().size(), 2u);
    EXPECT_EQ(trabajo->GetTitle(), "--Sin nombre--");
    for (OrtivanMDIFrame* v : otro->getVentanas())
        v->getPanel()->setModificado(false);
    otro->Destroy();
}

TEST_F(Ortivan, CerrarUnaVentanaModificadaPregunta) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    v->getPanel()->setModificado(true);
    responde = [](wxDialog&) { return wxID_NO; };
    EXPECT_FALSE(v->Close(false));
    EXPECT_EQ(padre->getVentanas().size(), 1u);
    responde = [](wxDialog&) { return wxID_YES; };
    EXPECT_TRUE(v->Close(false));
    pruebas::procesaEventos(50);
    EXPECT_TRUE(padre->getVentanas().empty());
}

TEST_F(Ortivan, SalirConTresEjesDeLosQueUnoEstaModificado) {
    padre->creaVentanaEje(fichero("uno.eje").c_str());
    OrtivanMDIFrame* dos = padre->creaVentanaEje(fichero("dos.eje").c_str());
    padre->creaVentanaEje(fichero("tres.eje").c_str());
    dos->getPanel()->setModificado(true);
    wxArrayString nombres;
    wxArrayInt marcadas;
    responde = [&](wxDialog& d) {
        if (auto* m = dynamic_cast<wxMultiChoiceDialog*>(&d)) {
            m->TransferDataFromWindow();
            marcadas = m->GetSelections();
        }
        return wxID_CANCEL;
    };
    EXPECT_FALSE(padre->Close(false));
    EXPECT_EQ(padre->getVentanas().size(), 3u) << "Cancel keeps all three";
    ASSERT_EQ(marcadas.size(), 1u);
    EXPECT_EQ(titulos.back(), "Ejes abiertos");

    // Saving the ticked axis fails (its file went read-only): no quit.
    const wxString ruta = dos->getFichero();
    chmod(ruta.utf8_string().c_str(), 0444);
    responde = [](wxDialog& d) {
        d.TransferDataFromWindow();  // as the toolkit does on OK
        return wxID_OK;
    };
    EXPECT_FALSE(padre->Close(false));
    EXPECT_TRUE(dos->estaModificado());
    chmod(ruta.utf8_string().c_str(), 0644);
}

TEST_F(Ortivan, GuardarComoPoneLaRutaEnElTitulo) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(fichero("origen.eje").c_str());
    const std::string destino = tmp / "copia.eje";
    ASSERT_TRUE(v->guardaFichero(destino));
    EXPECT_EQ(v->GetTitle(), wxString(destino));
    EXPECT_FALSE(v->estaModificado());
    v->getPanel()->setModificado(true);
    EXPECT_FALSE(v->guardaFichero("/nonexistent/folder/x.eje"));
    EXPECT_TRUE(v->estaModificado()) << "a failed save keeps the document modified";
}

TEST_F(Ortivan, UnaVersionNuevaBorraLosAjustesSoloSiHayDisposicion) {
    wxConfigBase* cfg = wxConfigBase::Get(false);
    cfg->Write("/eje/IntervaloMarcaCorta", "20");
    cfg->Flush();
    OrtivanMDIApp::preparaConfiguracion("ortivan_pruebas", "otra version");
    EXPECT_TRUE(wxConfigBase::Get(false)->HasEntry("/eje/IntervaloMarcaCorta")) << "no MainLayout: kept";
    wxConfigBase::Get(false)->Write("MainLayout", "x");
    wxConfigBase::Get(false)->Flush();
    OrtivanMDIApp::preparaConfiguracion("ortivan_pruebas", kVersionOrtivan);
    EXPECT_FALSE(wxConfigBase::Get(false)->HasEntry("/eje/IntervaloMarcaCorta"));
    EXPECT_EQ(wxConfigBase::Get(false)->Read("Version", ""), wxString::FromUTF8(kVersionOrtivan));
}

TEST(OrtivanLineaDeOrdenes, InterruptoresYFichero) {
    pruebas::compruebaLineaDeOrdenes<OrtivanMDIApp>({
        {{"ortivan", "-n"}, true, "", true},
        {{"ortivan", "--noregistra", "eje.eje"}, true, "eje.eje", true},
        {{"ortivan", "/n"}, true, "/n", false},
        {{"ortivan", "-h"}, false, "", false},
        {{"ortivan", "a.eje", "b.eje"}, false, "", false},
    });
}

TEST(OrtivanGuarda, UnTextoLanzadoLlegaAlMensaje) {
    wxString titulo, texto;
    RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
        titulo = d.GetTitle();
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
            texto = m->GetMessage();
        return wxID_OK;
    });
    const int r = OrtivanMDIApp::ejecutaConGuarda([]() -> int { throw "Número de culumna inválido"; });
    instalaRespuestaModal(anterior);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(titulo, "Error");
    EXPECT_EQ(texto, wxString::FromUTF8("Excepcion sin capturar\nNúmero de culumna inválido"));
}

TEST_F(Ortivan, ImportaDeLandXMLLaSegundaAlineacionConLaBibliotecaReal) {
    Eje eje;
    std::string error;
    std::vector<std::string> vistos;
    const std::string fuente = std::string(QUORVEL_DATOS_LANDXML) + "/eje_clotoides.xml";
    ASSERT_TRUE(importaEjeLandXML(
        fuente.c_str(), &eje,
        [&](const std::vector<std::string>& n) {
            vistos = n;
            return 1;
        },
        &error))
        << error;
    EXPECT_EQ(vistos.size(), 3u);
    EXPECT_GT(eje.getNumElementos(), 1);
    // Into a new window, which opens untitled and modified.
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    v->setEje(eje);
    EXPECT_EQ(v->GetTitle(), "--Sin nombre--");
    EXPECT_TRUE(v->estaModificado());
    EXPECT_EQ(v->getEje().getNumElementos(), eje.getNumElementos());
}

TEST_F(Ortivan, ImportaUnInformeDeInroadsConLaBibliotecaReal) {
    const std::string informe = fichero("informe.asc",
                                        "* Informe de alineacion\n"
                                        "LIN 0+000.00 0 1000.000 2000.000 50.0000 100.000\n"
                                        "CIR 0+100.00 300 1070.711 2070.711 50.0000 120.000\n"
                                        "LIN 0+220.00 0 1150.000 2150.000 75.4648 100.000\n");
    Eje eje;
    std::string error;
    EXPECT_TRUE(importaEjeInroads(informe.c_str(), &eje, &error)) << error;
    EXPECT_GE(eje.getNumElementos(), 3);
    Eje nada;
    EXPECT_FALSE(importaEjeInroads(fichero("vacio.asc", "").c_str(), &nada, &error));
}

// A consistent axis written by the suite's own writer: straight, clothoid
// A 100 into R 200, curve, clothoid out, straight.
std::string escribeVariante(const std::string& ruta) {
    Eje e;
    const struct {
        int tipo;
        double a, r, l;
    } filas[] = {{0, 0, 0, 120}, {2, 100, 200, 50}, {1, 0, 200, 80}, {2, 100, 0, 50}, {0, 0, 0, 100}, {0, 0, 0, 0}};
    double pk = 0, az = 50;
    for (const auto& f : filas) {
        VerticeEje v;
        v.PK = pk;
        v.tipo = f.tipo;
        v.parametro = f.a;
        v.radio = f.r;
        v.longitud = f.l;
        v.azimut = az;
        if (f.tipo == 2)
            az += f.l * f.l / (2 * f.a * f.a) * 200.0 / M_PI;
        else if (f.tipo == 1)
            az += f.l / f.r * 200.0 / M_PI;
        pk += f.l;
        e.anade(v);
    }
    e[0].X = 500000;
    e[0].Y = 4400000;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    e.escribe(ruta.c_str());
    return ruta;
}

TEST_F(Ortivan, CambiarUnRadioGuardarYReabrir) {
    const std::string origen = escribeVariante(tmp / "variante.eje");
    {
        Eje antes;
        ASSERT_GT(antes.lee(origen.c_str()), 0);
        Vector<errTan_t> errores;
        antes.compruebaTangencias(errores);
        ASSERT_EQ(errores.getNumElementos(), 0) << "the fixture itself is tangent";
    }
    OrtivanMDIFrame* v = padre->creaVentanaEje(origen.c_str());
    EjeGrid* grid = v->getPanel()->getGrid();
    const Eje& eje = v->getEje();
    ASSERT_EQ(eje[2].tipo, 1);
    // The engineer clicks the curve's radius, types 250 and confirms the row.
    grid->SetGridCursor(2, 6);
    ASSERT_EQ(grid->getFila(), 2);
    ASSERT_TRUE(grid->setRadio("250"));
    ASSERT_TRUE(grid->setLongitud(grid->getTextoLongitud()));
    EXPECT_TRUE(v->estaModificado());
    const std::string destino = tmp / "variante_r250.eje";
    ASSERT_TRUE(v->guardaFichero(destino));

    Eje leido;
    ASSERT_GT(leido.lee(destino.c_str()), 0);
    EXPECT_DOUBLE_EQ(leido[2].radio, 250.0);
    // The entry clothoid took the new radius and the length A^2/R.
    EXPECT_DOUBLE_EQ(leido[1].radio, 250.0);
    EXPECT_NEAR(leido[1].longitud, 100.0 * 100.0 / 250.0, 1e-3);
    Vector<errTan_t> errores;
    leido.compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0);
}

}  // namespace

namespace {

TEST_F(Ortivan, LaHerramientaDeAnalisisDiceElPKDelCursor) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeVariante(tmp / "analisis.eje").c_str());
    EstadoCanvasGL& maquina = v->getCanvas()->getEstado();
    auto* analisis = dynamic_cast<EstadoAnalisisEje*>(maquina.getEstadoActivo());
    ASSERT_NE(analisis, nullptr) << "the analysis tool is the canvas's default";
    EXPECT_EQ(analisis->getId(), idEstado("AEJE"));
    // Three metres left of the first straight (azimuth 50 gon, north-east), at P.K. 60.
    const double a = 50.0 * M_PI / 200.0;
    const Punto3D p(500000 + 60 * std::sin(a) - 3 * std::cos(a), 4400000 + 60 * std::cos(a) + 3 * std::sin(a), 0);
    analisis->analizaPunto(p);
    EXPECT_EQ(maquina.getMensaje(), "P.K.=0+060.000 Desp=-3.000 Azimut=50.000") << maquina.getMensaje();
    // After an edit the tool is replaced by one that sees the new axis.
    v->getPanel()->invierteEje();
    EXPECT_NE(dynamic_cast<EstadoAnalisisEje*>(maquina.getEstadoActivo()), analisis);
}

}  // namespace

namespace {

TEST_F(Ortivan, LaLineaDeEstadoDiceDondeEstaElCursor) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeVariante(tmp / "estado.eje").c_str());
    EventoCoordenadas e(OrtivanMDIFrame::ID_CANVAS);
    e.setPunto(1000.5, 2000.25, 0.0, true);
    v->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(padre->GetStatusBar()->GetStatusText(0), "X=1000.500 Y=2000.250");
    // The view menus of the canvas are in the window's "Ver" menu.
    wxMenuBar* barra = v->GetMenuBar();
    ASSERT_NE(barra, nullptr);
    const int ver = barra->FindMenu("Ver");
    ASSERT_NE(ver, wxNOT_FOUND);
    EXPECT_NE(barra->GetMenu(static_cast<size_t>(ver))->FindItem("Zoom"), wxNOT_FOUND);
}

}  // namespace

namespace {

TEST_F(Ortivan, LasBarrasDelLienzoSonDeLaVentanaActiva) {
    const std::vector<ToolBarCanvasGL*> barras = ToolBarCanvasGL::getBarras(padre);
    ASSERT_EQ(barras.size(), 4u);
    std::vector<wxString> titulos;
    for (ToolBarCanvasGL* b : barras)
        titulos.push_back(b->getTitulo());
    EXPECT_EQ(titulos, (std::vector<wxString>{"Dibujo", "Rejilla", "Exportar", "Capas"}));
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    padre->activaCanvas(v->getCanvas());
    for (ToolBarCanvasGL* b : barras)
        EXPECT_EQ(b->getCanvas(), v->getCanvas()) << b->getTitulo();
    v->Close(true);
    pruebas::procesaEventos(50);
    for (ToolBarCanvasGL* b : barras)
        EXPECT_EQ(b->getCanvas(), nullptr) << "a closed window's canvas is no toolbar's";
}

}  // namespace

namespace {

TEST(OrtivanIdioma, LasEtiquetasDelToolkitEnEspanol) {
    OrtivanMDIApp::usaTextosDelToolkitEnEspanol();
    EXPECT_EQ(wxGetTranslation("&Save"), "&Guardar");
    EXPECT_EQ(wxGetTranslation("&Cancel"), "&Cancelar");
    wxTranslations::Set(nullptr);  // the other tests run without catalogues
}

}  // namespace

namespace {

// The file panel among the window's descendants; null when there is none.
FicheroPanel* buscaPanelFichero(wxWindow* ventana) {
    for (wxWindow* hijo : ventana->GetChildren()) {
        if (auto* panel = dynamic_cast<FicheroPanel*>(hijo))
            return panel;
        if (FicheroPanel* dentro = buscaPanelFichero(hijo))
            return dentro;
    }
    return nullptr;
}

// The LINE entities of a DXF file on the layer.
int lineasEnCapa(const std::string& ruta, const std::string& capa) {
    std::ifstream f(ruta);
    std::string codigo, valor, entidad;
    int n = 0;
    while (std::getline(f, codigo) && std::getline(f, valor)) {
        codigo.erase(0, codigo.find_first_not_of(' '));
        if (codigo == "0")
            entidad = valor;
        else if (codigo == "8" && entidad == "LINE" && valor == capa)
            ++n;
    }
    return n;
}

TEST_F(Ortivan, ExportarADXFMarcasEnUnidadesYLaAcotacionDinamicaVuelveActivada) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeVariante(tmp / "exporta.eje").c_str());
    wxConfigBase* cfg = wxConfigBase::Get(true);
    cfg->Write("/eje/AcotacionDinamica", 0L);
    cfg->Write("/eje/IntervaloMarcaCorta", "25");
    const std::string salida = tmp / "exportado.dxf";
    responde = [&](wxDialog& d) {
        if (dynamic_cast<wxMessageDialog*>(&d) != nullptr)
            return wxID_NO;  // do not open the file
        FicheroPanel* panel = buscaPanelFichero(&d);
        if (panel == nullptr)
            return wxID_CANCEL;
        d.TransferDataToWindow();
        panel->getTexto()->ChangeValue(wxString::FromUTF8(salida));
        d.TransferDataFromWindow();
        return wxID_OK;
    };
    wxCommandEvent menu(wxEVT_MENU, OrtivanMDIFrame::ID_EXPORTAR_DXF);
    v->GetEventHandler()->ProcessEvent(menu);
    EXPECT_EQ(titulos, (std::vector<wxString>{"Exportar a DXF", "Exportar a DXF"}));
    // The file's marks are segments in drawing units, one every 25 m.
    EXPECT_GE(lineasEnCapa(salida, "Marcas_cortas"), 10);
    EXPECT_EQ(cfg->ReadLong("/eje/AcotacionDinamica", -1), 1);
    EXPECT_EQ(cfg->Read("/eje/IntervaloMarcaCorta", ""), "25");
}

}  // namespace

namespace {

// Every command of an axis window that opens another axis window, driven
// through the window's own menu event as the user's click sends it: the
// program goes on, and the parent holds one more window with the axis.
TEST_F(Ortivan, LasOrdenesQueAbrenUnaVentanaNueva) {
    const std::string inroads = fichero("informe.asc",
                                        "* Informe de alineacion\n"
                                        "LIN 0+000.00 0 1000.000 2000.000 50.0000 100.000\n"
                                        "CIR 0+100.00 300 1070.711 2070.711 50.0000 120.000\n"
                                        "LIN 0+220.00 0 1150.000 2150.000 75.4648 100.000\n");
    const std::string mxroad = fichero("mx.txt",
                                       "MXROAD  Horizontal alignment listing\n"
                                       "Elem X Y Z Ch Brg Rad a b Code c\n"
                                       "1 1000 2000 0 0.000 50.0 0 0 0 X e\n"
                                       "2 1100 2100 0 100.000 50.0 500 0 0 SS e\n"
                                       "3 1150 2150 0 180.000 55.0 500 0 0 SC e\n"
                                       "4 1200 2200 0 300.000 70.0 500 0 0 CS e\n"
                                       "5 1250 2250 0 380.000 80.0 0 0 0 X e\n");
    const std::string landxml = std::string(QUORVEL_DATOS_LANDXML) + "/eje_clotoides.xml";
    const std::string otro = fichero("otro.eje");
    struct Caso {
        const char* nombre;
        int orden;
        std::string ruta;  // the file the user picks, if any
        int vertices;      // of the new window's axis; -1: more than 2
        double desplazamiento;
    } casos[] = {
        {"InRoads", OrtivanMDIFrame::ID_IMPORTAR_INROADS, inroads, -1, 0},
        {"LandXML", OrtivanMDIFrame::ID_IMPORTAR_LANDXML, landxml, -1, 0},
        {"MXROAD", OrtivanMDIFrame::ID_IMPORTAR_MXROAD, mxroad, -1, 0},
        {"Paralela", OrtivanMDIFrame::ID_PARALELA, "", -1, 5.0},
        {"Nuevo", wxID_NEW, "", 1, 0},
        {"Abrir", wxID_OPEN, otro, 6, 0},
    };
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeVariante(tmp / "variante.eje").c_str());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        responde = [&](wxDialog& d) {
            if (auto* eleccion = dynamic_cast<wxSingleChoiceDialog*>(&d)) {
                eleccion->SetSelection(1);
                return wxID_OK;
            }
            if (auto* entrada = dynamic_cast<InputDialog*>(&d)) {
                for (wxWindow* w : entrada->GetChildren())
                    if (auto* t = dynamic_cast<wxTextCtrl*>(w))
                        t->ChangeValue(wxString::Format("%g", c.desplazamiento));
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(&d);
                d.ProcessWindowEvent(ok);
                return wxID_OK;
            }
            return wxID_OK;
        };
        RespuestaModal conRuta = instalaRespuestaModal([&](wxDialog& d, wxString* ruta) {
            titulos.push_back(d.GetTitle());
            if (ruta && dynamic_cast<wxFileDialog*>(&d))
                *ruta = wxString::FromUTF8(c.ruta);
            return responde(d);
        });
        const std::set<OrtivanMDIFrame*> antes = padre->getVentanas();
        v->Activate();
        wxCommandEvent menu(wxEVT_MENU, c.orden);
        menu.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(menu);
        pruebas::procesaEventos(50);
        instalaRespuestaModal(conRuta);
        ASSERT_EQ(padre->getVentanas().size(), antes.size() + 1);
        OrtivanMDIFrame* nueva = nullptr;
        for (OrtivanMDIFrame* w : padre->getVentanas())
            if (!antes.count(w))
                nueva = w;
        ASSERT_NE(nueva, nullptr);
        EXPECT_NE(nueva, v);
        const Eje& e = nueva->getEje();
        if (c.vertices < 0) {
            EXPECT_GT(e.getNumElementos(), 2);
        } else {
            EXPECT_EQ(e.getNumElementos(), c.vertices);
        }
        if (c.orden == OrtivanMDIFrame::ID_PARALELA) {
            // Five metres to the right of the first straight (azimuth 50 gon).
            const double a = 50.0 * M_PI / 200.0;
            EXPECT_NEAR(e[0].X, 500000 + 5 * std::cos(a), 1e-6);
            EXPECT_NEAR(e[0].Y, 4400000 - 5 * std::sin(a), 1e-6);
            EXPECT_EQ(nueva->GetTitle(), "variante Paralelo 5.000");
        }
        if (c.orden == OrtivanMDIFrame::ID_IMPORTAR_LANDXML) {
            EXPECT_NEAR(e[0].PK, 0.0, 1e-9) << "the second alignment, \"Eje en S\", starts at P.K. 0";
        }
        if (c.orden == wxID_OPEN) {
            EXPECT_EQ(nueva->getFichero(), wxString(otro));
        }
    }
}

}  // namespace

namespace {

// A LandXML import that the library refuses tells the engineer why: the
// box's first line, then the library's own reason, as the `landxml` command
// prints it.
TEST_F(Ortivan, UnaImportacionFallidaDiceSuRazon) {
    const char* const cabecera =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n";
    const std::string sinInicio =
        fichero("sin_inicio.xml", (std::string(cabecera) +
                                   "<Units><Metric linearUnit=\"meter\" angularUnit=\"grads\" directionUnit=\"grads\"/>"
                                   "</Units><Alignments><Alignment name=\"Ramal\" length=\"100\" staStart=\"0\">"
                                   "<CoordGeom><Line staStart=\"0\" length=\"100\"><End>10 20</End></Line>"
                                   "</CoordGeom></Alignment></Alignments></LandXML>\n")
                                      .c_str());
    const std::string unidad = fichero(
        "unidad.xml", (std::string(cabecera) +
                       "<Units><Metric linearUnit=\"meter\" angularUnit=\"grads\" directionUnit=\"furlongs\"/>"
                       "</Units><Alignments><Alignment name=\"Ramal\" length=\"78.54\" staStart=\"0\"><CoordGeom>"
                       "<Curve rot=\"cw\" staStart=\"0\" length=\"78.53981634\" radius=\"100\" dirStart=\"0\" "
                       "dirEnd=\"50\"><PI>0 41.42135624</PI></Curve></CoordGeom></Alignment></Alignments>"
                       "</LandXML>\n")
                          .c_str());
    const struct {
        std::string ruta;
        const char* razon;
    } casos[] = {
        {sinInicio, "Alineación \"Ramal\", elemento 1 <Line>: falta el punto <Start>."},
        {unidad,
         "Alineación \"Ramal\", elemento 1 <Curve>: su dirección dirStart no se puede leer porque la unidad "
         "directionUnit=\"furlongs\" del fichero no se conoce."},
    };
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    for (const auto& c : casos) {
        wxString mensaje;
        RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString* ruta) {
            if (ruta && dynamic_cast<wxFileDialog*>(&d))
                *ruta = wxString::FromUTF8(c.ruta);
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                mensaje = m->GetMessage();
            return wxID_OK;
        });
        wxCommandEvent menu(wxEVT_MENU, OrtivanMDIFrame::ID_IMPORTAR_LANDXML);
        menu.SetEventObject(v);
        v->GetEventHandler()->ProcessEvent(menu);
        instalaRespuestaModal(anterior);
        EXPECT_EQ(mensaje, wxString::FromUTF8("Ha habido un error al importar el eje en planta.\n") +
                               wxString::FromUTF8(c.razon));
        EXPECT_EQ(padre->getVentanas().size(), 1u) << "no window for a failed import";
        // For a person to look at: the box as GTK draws it.
        if (const char* carpeta = std::getenv("QUORVEL_CAPTURAS"); carpeta && c.ruta == unidad) {
            const std::string png = std::string(carpeta) + "/importacion_fallida.png";
            g_timeout_add(
                500,
                [](gpointer datos) -> gboolean {
                    GList* ventanas = gtk_window_list_toplevels();
                    for (GList* v = ventanas; v; v = v->next)
                        if (GTK_IS_MESSAGE_DIALOG(v->data) && gtk_widget_get_mapped(GTK_WIDGET(v->data))) {
                            GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(v->data));
                            if (GdkPixbuf* im = gdk_pixbuf_get_from_window(w, 0, 0, gdk_window_get_width(w),
                                                                           gdk_window_get_height(w))) {
                                gdk_pixbuf_save(im, static_cast<std::string*>(datos)->c_str(), "png", nullptr, nullptr);
                                g_object_unref(im);
                            }
                            gtk_dialog_response(GTK_DIALOG(v->data), GTK_RESPONSE_OK);
                        }
                    g_list_free(ventanas);
                    return G_SOURCE_REMOVE;
                },
                const_cast<std::string*>(&png));
            OrtivanMDIApp::usaTextosDelToolkitEnEspanol();  // as the program starts
            wxMessageDialog caja(nullptr, mensaje, textoTraducido("Importar eje"), wxOK | wxICON_ERROR);
            caja.ShowModal();
            wxTranslations::Set(nullptr);
        }
    }
}

}  // namespace

namespace {

// On a 1600 x 1000 screen the table pane opens with at least eight whole
// rows in view, and a commit that moves the cursor down keeps it in view.
TEST_F(Ortivan, ElPrimerDibujoDeUnEjeAbiertoYaEsElEjeEntero) {
    // Opened in a new window, as the program opens the file it is given: the
    // labels are sorted out once, for a view that holds the whole axis (not
    // first for a zoom made before the panes had their sizes).
    padre->SetSize(1600, 1000);
    const std::string ruta = tmp / "abierto.eje";
    std::ofstream(ruta) << std::ifstream(std::string(QUORVEL_EJEMPLOS) + "/variante.eje").rdbuf();
    OrtivanMDIFrame* v = padre->creaVentanaEje(ruta.c_str());
    // The toolkit's own turns, as the program's main loop takes them: the
    // layout and the paints come before the work left for later.
    for (int i = 0; i < 2000 && !v->IsShownOnScreen(); ++i)
        gtk_main_iteration_do(FALSE);
    for (int i = 0; i < 200; ++i)
        gtk_main_iteration_do(FALSE);
    pruebas::procesaEventos(500);
    CanvasGL* canvas = v->getCanvas();
    auto* render = dynamic_cast<CapasRenderGL*>(canvas->getRender());
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getPasesSolapados(), 1);
    const Rectangulo& e = canvas->getExtension();
    const Rectangulo& vista = canvas->getVentanaEfectiva();
    EXPECT_GT(e.xmax, e.xmin);
    EXPECT_TRUE(vista.xmin <= e.xmin && vista.xmax >= e.xmax && vista.ymin <= e.ymin && vista.ymax >= e.ymax);
}

TEST_F(Ortivan, LaTablaMuestraOchoFilasYSigueAlCursor) {
    padre->SetSize(1600, 1000);
    const std::string ruta = tmp / "ejemplo.eje";
    std::ofstream(ruta) << std::ifstream(std::string(QUORVEL_EJEMPLOS) + "/variante.eje").rdbuf();
    OrtivanMDIFrame* v = padre->creaVentanaEje(ruta.c_str());
    pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
    pruebas::procesaEventos(300);
    EjeGrid* grid = v->getPanel()->getGrid();
    ASSERT_GE(grid->GetNumberRows(), 10);
    int visibles = 0;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        visibles += grid->IsVisible(r, 0, true) ? 1 : 0;
    EXPECT_GE(visibles, 8);
    pruebas::capturaSiSePide(padre, "ortivan_tabla");
    // Every station label drawn at the start-up view lies whole inside the
    // view: none is cut at the frame's edge.
    CanvasGL* canvas = v->getCanvas();
    ASSERT_TRUE(canvas->pintaAhora());
    // Inside the frame that the grid's label bands leave.
    const double px = canvas->getTamanoPixel();
    Rectangulo vista = canvas->getVentanaEfectiva();
    vista.xmin += canvas->getGrid().getAnchoBanda() * px;
    vista.xmax -= canvas->getGrid().getAnchoBanda() * px;
    vista.ymin += canvas->getGrid().getAltoBanda() * px;
    vista.ymax -= canvas->getGrid().getAltoBanda() * px;
    int dibujados = 0;
    for (const TextoPantalla& t : canvas->getRender()->getTextos().getTextos()) {
        if (t.texto->getFlags() & cad::FIGURA_OCULTA)
            continue;
        ++dibujados;
        for (const Punto2D& p : t.esquinas) {
            EXPECT_GE(p.x, vista.xmin) << t.texto->getTexto();
            EXPECT_LE(p.x, vista.xmax) << t.texto->getTexto();
            EXPECT_GE(p.y, vista.ymin) << t.texto->getTexto();
            EXPECT_LE(p.y, vista.ymax) << t.texto->getTexto();
        }
    }
    EXPECT_GT(dibujados, 10);
    // Confirming the rows one after another walks the cursor to the end.
    for (int r = 0; r + 1 < grid->GetNumberRows(); ++r) {
        grid->SetGridCursor(r, 7);
        ASSERT_TRUE(grid->setLongitud(grid->getTextoLongitud()));
        pruebas::procesaEventos(20);
        EXPECT_TRUE(grid->IsVisible(grid->GetGridCursorRow(), grid->GetGridCursorCol(), true)) << r;
    }
}

}  // namespace

namespace {

// The window's icon and the grid dialog of its "Ver" menu.

TEST_F(Ortivan, ElMarcoLlevaElIconoDelPrograma) { pruebas::compruebaIconoPrograma(padre); }

TEST_F(Ortivan, PropiedadesDelMenuVerRejillaAbreElDialogoDeLaRejilla) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(nullptr);
    pruebas::compruebaPropiedadesRejilla(v, v->GetMenuBar(), v->getCanvas());
}

// A value typed into a cell of the table and committed: the grid's own
// commit event, as the grid sends it when its cell editor closes (without
// the editor itself, which closes when another test's window takes the
// focus).
void confirmaCelda(EjeGrid* grid, int fila, int columna, const char* texto) {
    grid->SetGridCursor(fila, columna);
    grid->SetCellValue(fila, columna, texto);
    wxGridEvent cambio(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, fila, columna);
    grid->GetEventHandler()->ProcessEvent(cambio);
}

// An edit reaches the drawing once, whichever paths bring it to the window:
// a typed cell (the table's notice of the committed row, and the grid's own
// change event queued behind it), a toolbar button, a menu command. A
// notice that finds the axis as it was drawn rebuilds nothing.
TEST_F(Ortivan, CadaEdicionRehaceElDibujoUnaVez) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeVariante(tmp / "ediciones.eje").c_str());
    pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
    pruebas::procesaEventos(200);
    EjeGrid* grid = v->getPanel()->getGrid();
    BarraBotones* barra = v->getPanel()->getBarra();
    const Eje& eje = v->getEje();
    const auto herramienta = [&](int id) {
        ASSERT_TRUE(barra->GetToolEnabled(id));
        wxCommandEvent pulsa(wxEVT_TOOL, id);
        pulsa.SetEventObject(barra);
        barra->GetEventHandler()->ProcessEvent(pulsa);
    };
    const auto menu = [&](int id) {
        wxCommandEvent orden(wxEVT_MENU, id);
        v->GetEventHandler()->ProcessEvent(orden);
    };
    const struct {
        const char* edicion;
        std::function<void()> haz;
        std::function<bool()> hecha;
    } casos[] = {
        {"longitud de la primera recta tecleada", [&] { confirmaCelda(grid, 0, 7, "130"); },
         [&] { return std::abs(eje[1].PK - 130.0) < 1e-9; }},
        {"longitud de la curva tecleada", [&] { confirmaCelda(grid, 2, 7, "90"); },
         [&] { return std::abs(eje[2].longitud - 90.0) < 1e-9; }},
        {"Insertar de la barra",
         [&] {
             grid->SetGridCursor(5, 1);
             herramienta(wxID_NEW);
         },
         [&] { return eje.getNumElementos() == 7; }},
        {"Invertir eje del menú", [&] { menu(OrtivanMDIFrame::ID_INVERTIR); },
         [&] { return eje[0].PK == 0.0 && eje[eje.getNumElementos() - 1].longitud == 0.0; }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.edicion);
        const long antes = v->getRedibujos();
        caso.haz();
        pruebas::procesaEventos(150);
        EXPECT_TRUE(caso.hecha());
        EXPECT_EQ(v->getRedibujos() - antes, 1);
    }
    // The grid's change notice once more, with the axis unchanged since:
    // no rebuild.
    const long antes = v->getRedibujos();
    grid->notificaCambio();
    pruebas::procesaEventos(100);
    EXPECT_EQ(v->getRedibujos(), antes);
}

}  // namespace

namespace {

// An axis of `n` vertices: straights, clothoids and curves in turn (chorded
// bends with `cuerdas`: straights of 1.2 m turning a little at each vertex).
std::string escribeEjeDeElementos(const std::string& ruta, int n, bool cuerdas = false) {
    pruebas::ejeLargo(n, !cuerdas).escribe(ruta.c_str());
    return ruta;
}

// A committed row is drawn in place: the canvas keeps the display lists of
// the figures the edit left alone and makes again only those of the runs
// whose figures were replaced, at the next paint. An edit that changes the
// vertex count is drawn whole, and the lists of the old drawing go with its
// figures, before the new figures are made (not at the next paint, when the
// new figures would already lie between the old lists).
TEST_F(Ortivan, UnaFilaConfirmadaRehaceSoloLasListasDeLoQueCambia) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeEjeDeElementos(tmp / "listas.eje", 4000, true).c_str());
    pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
    pruebas::procesaEventos(200);
    CanvasGL* canvas = v->getCanvas();
    auto* render = dynamic_cast<CapasRenderGL*>(canvas->getRender());
    ASSERT_NE(render, nullptr);
    // Every run drawn through its list (seen whole, the dense runs would be
    // drawn as their pixels and never compiled).
    render->getCache().setReduccion(false);
    ASSERT_TRUE(canvas->pintaAhora());
    const int lotes = render->getCache().getNumLotes();
    ASSERT_GE(lotes, 4);  // the axis layer's runs (the marks are screen texts)
    long compiladas = render->getCache().getCompilaciones();
    const Eje& eje = v->getEje();
    const int fila = eje.getNumElementos() - 4;
    confirmaCelda(v->getPanel()->getGrid(), fila, 7, "1.7");
    EXPECT_EQ(render->getCache().getNumLotes(), lotes);
    ASSERT_TRUE(canvas->pintaAhora());
    EXPECT_GT(render->getCache().getCompilaciones(), compiladas);
    EXPECT_LE(render->getCache().getCompilaciones() - compiladas, lotes / 2);
    EXPECT_DOUBLE_EQ(eje[fila].longitud, 1.7);

    // A new element typed in the last row: one vertex more, drawn whole, the
    // old lists dropped with the old figures.
    compiladas = render->getCache().getCompilaciones();
    confirmaCelda(v->getPanel()->getGrid(), eje.getNumElementos() - 1, 7, "20");
    EXPECT_EQ(eje.getNumElementos(), 4001);
    EXPECT_EQ(render->getCache().getNumLotes(), 0);
    ASSERT_TRUE(canvas->pintaAhora());
    EXPECT_GE(render->getCache().getNumLotes(), lotes);
    EXPECT_GE(render->getCache().getCompilaciones() - compiladas, lotes);
}

// The pixels that differ between the canvas as it is and the drawing made
// whole again from the axis at the same origin; -1 when a capture fails.
int pixelesDistintosDelEntero(OrtivanMDIFrame* v) {
    const Punto3D origen = v->getCanvas()->getOrigen();
    return pruebas::pixelesDistintosDelEntero(
        v->getCanvas(), [v, origen] { v->redibujaConOrigen(&origen); }, 40);
}

// Every edit of the table, typed or from a command, draws in place what it
// changed, and the picture is the one the whole drawing gives, pixel for
// pixel; the elements before the first it changed keep their figures, and
// so do those of the end of the axis that the edit moved or turned as one
// body (their polylines are moved in place).
TEST_F(Ortivan, ElDibujoEnSuSitioEsElDibujoEnteroPixelAPixel) {
    OrtivanMDIFrame* v = padre->creaVentanaEje(escribeEjeDeElementos(tmp / "pixeles.eje", 14).c_str());
    pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }, 20000);
    padre->Raise();
    pruebas::procesaEventos(200);
    // The whole axis in view, tangency circles on (a clothoid that no longer
    // meets its curve).
    v->encuadra();
    EjeGrid* grid = v->getPanel()->getGrid();
    const Eje& eje = v->getEje();
    const auto menu = [&](int id) {
        wxCommandEvent orden(wxEVT_MENU, id);
        v->GetEventHandler()->ProcessEvent(orden);
    };
    const auto herramienta = [&](int id) {
        wxCommandEvent pulsa(wxEVT_TOOL, id);
        pulsa.SetEventObject(v->getPanel()->getBarra());
        v->getPanel()->getBarra()->GetEventHandler()->ProcessEvent(pulsa);
    };
    const int n = eje.getNumElementos();
    // A value typed into a cell, then the row committed with its length.
    const auto confirmaFila = [&](int fila, int columna, const char* texto) {
        confirmaCelda(grid, fila, columna, texto);
        if (columna != 7)
            confirmaCelda(grid, fila, 7, grid->GetCellValue(fila, 7).utf8_string().c_str());
    };
    const struct {
        const char* edicion;
        std::function<void()> haz;
        int conservadas;  // the leading polylines that must keep their figures
        int movidas;      // the trailing polylines moved in place, the same figures
    } casos[] = {
        {"radio de una curva (gira el final del eje)", [&] { confirmaFila(6, 6, "-450"); }, 4, 1},
        {"parámetro de una clotoide (gira el final del eje)", [&] { confirmaFila(9, 5, "130"); }, 7, 3},
        {"longitud de una recta (traslada el resto del eje y sus P.K.)", [&] { confirmaFila(4, 7, "75"); }, 3, 8},
        {"longitud de la última recta", [&] { confirmaFila(n - 2, 7, "90"); }, n - 3, 0},
        {"primera fila: longitud", [&] { confirmaFila(0, 7, "55"); }, 0, 9},
        {"Invertir eje del menú", [&] { menu(OrtivanMDIFrame::ID_INVERTIR); }, 0, 0},
        {"Insertar de la barra (un vértice más, dibujo entero)",
         [&] {
             grid->SetGridCursor(5, 1);
             herramienta(wxID_NEW);
         },
         0, 0},
        {"última fila: un elemento nuevo (dibujo entero)",
         [&] { confirmaCelda(grid, eje.getNumElementos() - 1, 7, "35"); }, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.edicion);
        CapaFiguras* capa = v->getDibujo().getCapa(textoTraducido("Eje").utf8_string());
        ASSERT_NE(capa, nullptr);
        std::vector<uint64_t> series;
        for (int i = 0; i < capa->getNumFiguras(); ++i)
            series.push_back(capa->getFigura(i)->getSerie());
        std::vector<VerticeEje> antes;
        for (int i = 0; i < eje.getNumElementos(); ++i)
            antes.push_back(eje[i]);
        const long redibujos = v->getRedibujos();
        caso.haz();
        pruebas::procesaEventos(100);
        bool cambiado = antes.size() != static_cast<size_t>(eje.getNumElementos());
        for (size_t i = 0; !cambiado && i < antes.size(); ++i)
            cambiado = std::memcmp(&antes[i], &eje[static_cast<int>(i)], sizeof(VerticeEje)) != 0;
        ASSERT_TRUE(cambiado) << "the edit changed the axis";
        EXPECT_EQ(v->getRedibujos() - redibujos, 1);
        capa = v->getDibujo().getCapa(textoTraducido("Eje").utf8_string());
        ASSERT_NE(capa, nullptr);
        for (int i = 0; i < caso.conservadas; ++i)
            EXPECT_EQ(capa->getFigura(i)->getSerie(), series[static_cast<size_t>(i)]) << "element " << i;
        const int figuras = capa->getNumFiguras();
        if (caso.movidas > 0) {
            ASSERT_EQ(static_cast<size_t>(figuras), series.size());
        }
        for (int k = 1; k <= caso.movidas; ++k)
            EXPECT_EQ(capa->getFigura(figuras - k)->getSerie(), series[series.size() - static_cast<size_t>(k)])
                << "polyline " << k << " from the end";
        EXPECT_EQ(pixelesDistintosDelEntero(v), 0) << "pixels that differ from the whole drawing";
    }
    pruebas::capturaSiSePide(padre, "ortivan_ediciones_en_su_sitio");
}

}  // namespace
