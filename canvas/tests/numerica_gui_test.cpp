// The numeric entry frame, the coordinates panel, the floating frames that
// keep their place, the distance dialog, and the measuring, moving and
// copying tools on a shown editing canvas.
//
// Plan view (-10, -10)-(10, 10) over 400 x 400 pixels: 20 pixels a unit.

#include "canvas/barras/tests/soporte_barras.h"
#include "canvas/tests/soporte_edicion.h"

#include "canvas/edicion_canvas_gl.h"
#include "canvas/edicion_numerica.h"
#include "canvas/efectos_dialogos.h"
#include "canvas/estados_dibujo.h"
#include "canvas/estados_medicion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/herramientas_barra.h"
#include "canvas/portapapeles_canvas.h"
#include "canvas/barras/toolbar_edicion.h"
#include "appkit/interaccion.h"
#include "cad/circulo.h"
#include "cad/capa.h"
#include "cad/polilinea.h"
#include "cad/wx/figura_data.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using pruebas::esperaHasta;
using pruebas::procesaEventos;
using pruebas::VentanaCanvas;

using pruebas::esperaCerca;

// The figures on the clipboard, none when it holds no figure data.
std::vector<std::unique_ptr<cad::Figura>> leePortapapeles() {
    std::vector<std::unique_ptr<cad::Figura>> r;
    // The locker opens the clipboard here and closes it when it goes out of scope, so the early
    // return below closes it too. It tests false when the clipboard could not be opened.
    wxClipboardLocker abierto;
    if (!abierto || !wxTheClipboard->IsSupported(wxDataFormat(cad::FiguraData::FORMATO)))
        return r;
    cad::FiguraData datos;
    // When the read fails, the list stays empty, so a caller sees the same result as for a
    // clipboard with no figures and must check the size before indexing.
    if (wxTheClipboard->GetData(datos))
        r = datos.tomaFiguras();
    return r;
}

// Fixture for the whole file. It notes each distance dialog that reaches otroDialogo, so a test
// can type or click a measurement and then compare the recorded cells with the expected ones.
class Numerica : public pruebas::PruebaEdicion {
protected:
    // Copies the whole grid into strings while the dialog exists, because the tests look at the
    // cells after the measuring call has returned. The rows are replaced at each dialog, while the
    // count goes on growing through the test.
    void otroDialogo(wxDialog& dialogo) override {
        auto* distancia = dynamic_cast<DistanciaDialog*>(&dialogo);
        // Other kinds of dialog are left alone here and do not change the count or the cells.
        if (distancia == nullptr)
            return;
        ++distancias;
        celdas.clear();
        wxGrid* g = distancia->getPanel()->getRejilla();
        for (int f = 0; f < g->GetNumberRows(); ++f) {
            std::vector<std::string> fila;
            for (int c = 0; c < g->GetNumberCols(); ++c)
                fila.push_back(g->GetCellValue(f, c).utf8_string());
            celdas.push_back(fila);
        }
        // An empty std::function would throw when called, and most tests set none. It runs after
        // the copy, so what it does to the dialog cannot alter the recorded cells.
        if (alMedir)
            alMedir(*distancia);
    }
    // The numeric frame is a child of the canvas and must go before the base class takes the
    // window down. Destroy on a top-level window only queues the deletion, so events are run
    // afterwards to let it happen.
    void TearDown() override {
        if (wxWindow* f = buscaVentanaCoordenadas(true))
            f->Destroy();
        procesaEventos(20);
        PruebaEdicion::TearDown();
    }

    // Opens the frame through the same call the menu test ends up with, or gets the one already
    // open. A function that returns a value cannot use ASSERT, so a null is reported here and the
    // tests stop on it themselves.
    EdicionNumericaFrame* abre() {
        auto* f = dynamic_cast<EdicionNumericaFrame*>(abreVentanaCoordenadas(&canvas()));
        EXPECT_NE(f, nullptr);
        procesaEventos(30);
        return f;
    }
    // Types the texts into a page of the frame and presses "Aceptar".
    static void teclea(EdicionNumericaFrame* f, int pagina, const char* x, const char* y, const char* z = "0") {
        // The selected page decides how the point is sent: page 0 as absolute, page 1 as relative
        // to the last point. It must be chosen before the button is pressed.
        f->getLibro()->SetSelection(pagina);
        CoordenadasPanel* p = f->getPagina(pagina);
        // Looked up from the page, not from the frame, because both pages use the same field ids.
        // SetValue does not pass through the validator, which filters keystrokes, so texts such as
        // "abc" can be put in.
        static_cast<wxTextCtrl*>(p->FindWindow(CoordenadasPanel::ID_X))->SetValue(wxString::FromUTF8(x));
        static_cast<wxTextCtrl*>(p->FindWindow(CoordenadasPanel::ID_Y))->SetValue(wxString::FromUTF8(y));
        static_cast<wxTextCtrl*>(p->FindWindow(CoordenadasPanel::ID_Z))->SetValue(wxString::FromUTF8(z));
        // A hand-made click, with the button as its source like a real one. ProcessEvent handles
        // it at once and lets it climb to the frame, so the point has been sent, or the error
        // shown, when this method returns.
        wxCommandEvent pulsado(wxEVT_BUTTON, EdicionNumericaFrame::ID_ACEPTAR);
        wxWindow* boton = f->FindWindow(EdicionNumericaFrame::ID_ACEPTAR);
        pulsado.SetEventObject(boton);
        boton->GetEventHandler()->ProcessEvent(pulsado);
    }
    static wxString texto(CoordenadasPanel* p, int id) {
        return static_cast<wxTextCtrl*>(p->FindWindow(id))->GetValue();
    }

    // The frames' saved geometry is read and altered through this, to check what a closed frame
    // wrote and to plant bad values before opening one.
    pruebas::ConfiguracionPrueba configuracion;
    int distancias = 0;
    // Cells of the last distance dialog as [row][column]: rows X, Y, Z, XY, XYZ; columns name,
    // first point, second point, difference.
    std::vector<std::vector<std::string>> celdas;
    // Optional extra checks that need the live dialog, such as its title, parent or column widths.
    std::function<void(DistanciaDialog&)> alMedir;
};

// --- The coordinates panel ---

TEST_F(Numerica, ElPanelMuestraCuatroDecimalesYLeeLoQueTecleaUnUsuario) {
    auto* marco = new wxFrame(v.marco, wxID_ANY, "Panel");
    auto* panel = new CoordenadasPanel(marco, wxID_ANY);
    EXPECT_EQ(panel->GetName(), "panel");
    EXPECT_EQ(texto(panel, CoordenadasPanel::ID_X), "0.0000");
    // The fields round to four decimals: 1234.56789 becomes 1234.5679. The second value rounds to
    // zero but keeps its minus sign.
    panel->setCoordenadas(1234.56789, -0.00004, 7);
    EXPECT_EQ(texto(panel, CoordenadasPanel::ID_X), "1234.5679");
    EXPECT_EQ(texto(panel, CoordenadasPanel::ID_Y), "-0.0000");
    EXPECT_EQ(texto(panel, CoordenadasPanel::ID_Z), "7.0000");
    // The fields let a decimal comma through as they let the point.
    auto* filtro = dynamic_cast<wxTextValidator*>(panel->FindWindow(CoordenadasPanel::ID_X)->GetValidator());
    ASSERT_NE(filtro, nullptr);
    // IsValid returns the error message, so an empty string means the text is accepted.
    EXPECT_EQ(filtro->IsValid("-12,5"), "");
    EXPECT_EQ(filtro->IsValid("1.5e3"), "");

    // valor is what getCoordenadas writes to x even when it returns false, and mostrado is what
    // the field holds after the read.
    struct Caso {
        const char* texto;
        bool valido;
        double valor;
        const char* mostrado;
    };
    // A refused text still gives the number at its start: "1-2" and "1,234.5" both leave 1. With
    // no finite number to read, the result is 0.
    const Caso casos[] = {
        {"12,5", true, 12.5, "12.5000"},  // a decimal comma is the point
        {"-0,25", true, -0.25, "-0.2500"}, {" 3.5 ", true, 3.5, "3.5000"},
        {"1e3", true, 1000, "1000.0000"},  {"1-2", false, 1, "1.0000"},  // cut at what is not a number
        {"1,234.5", false, 1, "1.0000"},                                 // a comma that is no decimal point
        {"abc", false, 0, "0.0000"},       {"", false, 0, "0.0000"},
        {"nan", false, 0, "0.0000"},  // not finite: refused
        {"inf", false, 0, "0.0000"},       {"-inf", false, 0, "0.0000"},
        {"1e999", false, 0, "0.0000"},
    };
    for (const Caso& c : casos) {
        static_cast<wxTextCtrl*>(panel->FindWindow(CoordenadasPanel::ID_X))->SetValue(wxString::FromUTF8(c.texto));
        static_cast<wxTextCtrl*>(panel->FindWindow(CoordenadasPanel::ID_Y))->SetValue("2");
        static_cast<wxTextCtrl*>(panel->FindWindow(CoordenadasPanel::ID_Z))->SetValue("-4,5");
        // Starting from -99 shows that all three outputs are written even when the read fails:
        // with "abc" in X, x becomes 0 while y and z still come out as 2 and -4.5.
        double x = -99, y = -99, z = -99;
        EXPECT_EQ(panel->getCoordenadas(x, y, z), c.valido) << c.texto;
        EXPECT_EQ(x, c.valor) << c.texto;
        EXPECT_EQ(y, 2.0) << c.texto;
        EXPECT_EQ(z, -4.5) << c.texto;
        // Reading also rewrites the field with the value taken, so the user sees "12,5" turn into
        // "12.5000" and a refused text into what was understood of it.
        EXPECT_EQ(texto(panel, CoordenadasPanel::ID_X), c.mostrado) << c.texto;
    }
    // With Z off, z is 0 whatever its field holds, and only X and Y count.
    panel->habilitaZ(false);
    static_cast<wxTextCtrl*>(panel->FindWindow(CoordenadasPanel::ID_X))->SetValue("5");
    // With Z on, this text would make the read fail. Here the call succeeds, replaces the 9 in z
    // with 0 and rewrites the disabled field as well.
    static_cast<wxTextCtrl*>(panel->FindWindow(CoordenadasPanel::ID_Z))->SetValue("abc");
    double x, y, z = 9;
    EXPECT_TRUE(panel->getCoordenadas(x, y, z));
    EXPECT_EQ(z, 0.0);
    EXPECT_EQ(texto(panel, CoordenadasPanel::ID_Z), "0.0000");
    marco->Destroy();
}

// --- Floating frames keep their place ---

TEST_F(Numerica, UnMarcoFlotanteVuelveDondeSeDejo) {
    // The numeric frame, opened from the canvas, moved and closed.
    EdicionNumericaFrame* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetTitle(), "Coordenadas");
    // A size other than the one the frame opened with, so finding it again later proves that it
    // came from the configuration.
    const wxSize tamano = f->GetSize() + wxSize(30, 20);
    f->SetSize(wxRect(wxPoint(100, 200), tamano));
    // The window manager may move the window some time after the request. Closing before the new
    // position is reported could store the old one.
    ASSERT_TRUE(esperaHasta([&] { return f->GetPosition() == wxPoint(100, 200); }, 2000));
    // A forced close cannot be vetoed, but the frame is deleted later from the event loop, hence
    // the events run before looking for it.
    f->Close(true);
    procesaEventos(50);
    EXPECT_EQ(buscaVentanaCoordenadas(true), nullptr);
    // The default of -1 tells a key that was never written from a stored value.
    EXPECT_EQ(configuracion->ReadLong("/coordenadas/x", -1), 100);
    EXPECT_EQ(configuracion->ReadLong("/coordenadas/y", -1), 200);
    EXPECT_EQ(configuracion->ReadLong("/coordenadas/ancho", -1), tamano.x);
    f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetPosition(), wxPoint(100, 200));
    EXPECT_EQ(f->GetSize(), tamano);

    // The fog frame, in the group "/frame".
    auto* niebla = new NieblaFrame(&canvas(), wxID_ANY, &canvas().getNiebla());
    // No size is given to either fog frame, so the first one's own size is the one expected back.
    const wxSize tamanoNiebla = niebla->GetSize();
    niebla->Move(150, 250);
    // Deleted directly, without Close or events: the place must be in the configuration by the
    // time delete returns, because the next frame reads it at once.
    delete niebla;
    EXPECT_EQ(configuracion->ReadLong("/frame/x", -1), 150);
    niebla = new NieblaFrame(&canvas(), wxID_ANY, &canvas().getNiebla());
    EXPECT_EQ(niebla->GetPosition(), wxPoint(150, 250));
    EXPECT_EQ(niebla->GetSize(), tamanoNiebla);
    delete niebla;
}

TEST_F(Numerica, ElGrupoDelMarcoSaleDeSuNombreYLoQueNoSeVeNoSeToma) {
    // A name with blanks: the group loses them. Without a group the frame
    // keeps the geometry it was given.
    auto* mini = new MiniFrameConfig(nullptr, wxID_ANY, "Mini", wxPoint(40, 60), wxSize(200, 120),
                                     wxCAPTION | wxCLOSE_BOX, "mini frame");
    // The group comes from the window name, not from the title: "mini frame" gives "/miniframe".
    // Nothing is stored there yet, so the position and size passed in are kept.
    EXPECT_EQ(mini->getGrupo(), "/miniframe");
    EXPECT_EQ(mini->GetPosition(), wxPoint(40, 60));
    EXPECT_EQ(mini->GetSize(), wxSize(200, 120));
    mini->Move(70, 80);
    delete mini;
    EXPECT_TRUE(configuracion->HasGroup("/miniframe"));
    // Two frames of one name share the group: the last destroyed wins.
    auto* a = new MiniFrameConfig(nullptr, wxID_ANY, "A", wxDefaultPosition, wxSize(200, 120), wxCAPTION, "miniframe");
    auto* b = new MiniFrameConfig(nullptr, wxID_ANY, "B", wxDefaultPosition, wxSize(200, 120), wxCAPTION, "miniframe");
    // Both frames start from the (70, 80) saved by the deleted one, though they were created with
    // the default position.
    EXPECT_EQ(a->GetPosition(), wxPoint(70, 80));
    a->Move(10, 10);
    b->Move(300, 310);
    // The order matters: a writes (10, 10) first and b then overwrites it with (300, 310).
    delete a;
    delete b;
    EXPECT_EQ(configuracion->ReadLong("/miniframe/x", -1), 300);
    // A place no display shows, or a size of nothing, is not taken.
    configuracion->Write("/miniframe/x", -50000);
    configuracion->Write("/miniframe/ancho", 0);
    auto* c = new MiniFrameConfig(nullptr, wxID_ANY, "C", wxPoint(40, 60), wxSize(200, 120), wxCAPTION, "miniframe");
    // The stored y is still a visible 310, yet the whole stored position is dropped when x is off
    // every display, and the one passed in is used.
    EXPECT_EQ(c->GetPosition(), wxPoint(40, 60));
    EXPECT_GT(c->GetSize().x, 0);
    delete c;
}

// --- The numeric entry frame ---

TEST_F(Numerica, PuntosTecleadosAbsolutosYRelativosHacenLaPolilinea) {
    // The tool must be active before points are typed, since each accepted point goes to the state
    // that is current at that moment.
    maquina().cambiaEstado(new EstadoPolilinea);
    EdicionNumericaFrame* f = abre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetParent(), &canvas());
    EXPECT_EQ(f->GetId(), 6001);
    EXPECT_EQ(f->getLibro()->GetSelection(), 0);
    EXPECT_EQ(f->getLibro()->GetPageText(0), "Absolutas");
    EXPECT_EQ(f->getLibro()->GetPageText(1), "Relativas");
    // In the plan the Z fields are off and z goes as 0.
    EXPECT_FALSE(f->getPagina(0)->FindWindow(CoordenadasPanel::ID_Z)->IsEnabled());
    EXPECT_FALSE(f->getPagina(1)->FindWindow(CoordenadasPanel::ID_Z)->IsEnabled());

    std::vector<std::pair<int, bool>> recibidos;  // id and absolute flag on the canvas's parent
    // The event type is a plain number, so the tag gives Bind the event class it needs, and the
    // cast in the handler recovers the coordinates. Binding on the parent checks that the event
    // climbs out of the canvas.
    v.marco->Bind(wxEventTypeTag<wxCommandEvent>(kEVT_COORDENADAS), [&](wxCommandEvent& e) {
        if (auto* c = dynamic_cast<EventoCoordenadas*>(&e)) {
            double x, y, z;
            bool absoluto;
            c->getPunto(x, y, z, absoluto);
            recibidos.emplace_back(e.GetId(), absoluto);
        }
    });
    // The points build on one another: (1, 1); plus (2.5, 0) is (3.5, 1); plus (0, 3) is (3.5, 4);
    // then (-5, -5) ignores the previous one. The z of 7 must be lost, since this is the plan
    // view.
    teclea(f, 0, "1", "1", "7");
    teclea(f, 1, "2,5", "0");
    teclea(f, 1, "0", "3");
    teclea(f, 0, "-5", "-5");
    pruebas::capturaSiSePide(f, "coordenadas");
    // Leaving the tool is what ends the polyline, so the layer is checked after this change of
    // state.
    maquina().cambiaEstado(new EstadoNull);
    ASSERT_EQ(capa().getNumFiguras(), 1);
    auto* p = dynamic_cast<cad::Polilinea*>(capa().getFigura(0));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->getNumPuntos(), 4);
    esperaCerca(p->getPunto(0), Punto3D(1, 1, 0), 1e-9);
    esperaCerca(p->getPunto(1), Punto3D(3.5, 1, 0), 1e-9);
    esperaCerca(p->getPunto(2), Punto3D(3.5, 4, 0), 1e-9);
    esperaCerca(p->getPunto(3), Punto3D(-5, -5, 0), 1e-9);
    ASSERT_EQ(recibidos.size(), 4u);
    EXPECT_EQ(recibidos[0], std::make_pair(canvas().GetId(), true));
    EXPECT_EQ(recibidos[1], std::make_pair(canvas().GetId(), false));
    EXPECT_TRUE(mensajes.empty());
}

TEST_F(Numerica, UnTextoQueNoEsNumeroDaElErrorYNoEnviaNada) {
    maquina().cambiaEstado(new EstadoPolilinea);
    EdicionNumericaFrame* f = abre();
    ASSERT_NE(f, nullptr);
    // These are texts the panel test shows to be refused, some of which still yield a number, so a
    // partly readable value must not be sent either.
    for (const char* malo : {"abc", "nan", "inf", "1e999", "1,234.5"}) {
        // Cleared on each pass so that exactly one message is expected for each text.
        mensajes.clear();
        titulos.clear();
        teclea(f, 0, malo, "2");
        ASSERT_EQ(mensajes.size(), 1u) << malo;
        EXPECT_EQ(mensajes[0], "Valor incorrecto en las coordenadas.") << malo;
        EXPECT_EQ(titulos[0], "Error entrada numerica") << malo;
        // The page shows what was read.
        EXPECT_EQ(texto(f->getPagina(0), CoordenadasPanel::ID_Y), "2.0000");
    }
    // Ending the tool would store a polyline had any points arrived, so an empty layer shows that
    // none did.
    maquina().cambiaEstado(new EstadoNull);
    EXPECT_EQ(capa().getNumFiguras(), 0);
}

TEST_F(Numerica, LaZSigueAlModoYLaEntradaAlBloqueoDeLasHerramientas) {
    EdicionNumericaFrame* f = abre();
    ASSERT_NE(f, nullptr);
    wxWindow* z0 = f->getPagina(0)->FindWindow(CoordenadasPanel::ID_Z);
    wxWindow* z1 = f->getPagina(1)->FindWindow(CoordenadasPanel::ID_Z);
    // The frame stays open during these changes, so its Z fields must follow the canvas mode
    // without being opened again.
    canvas().setModo(MODO_PERSPECTIVA);
    EXPECT_TRUE(z0->IsEnabled());
    EXPECT_TRUE(z1->IsEnabled());
    canvas().setModo(MODO_PLANTA);
    EXPECT_FALSE(z0->IsEnabled());
    EXPECT_FALSE(z1->IsEnabled());
    canvas().setModo(MODO_ORTOGONAL);
    EXPECT_TRUE(z0->IsEnabled());
    // In 3D a typed z reaches the tool.
    maquina().cambiaEstado(new EstadoMedicion);
    // Two points complete one measurement, which shows the dialog once.
    teclea(f, 0, "0", "0", "0");
    teclea(f, 0, "3", "4", "12");
    EXPECT_EQ(distancias, 1);
    // Opened again while a tool refuses typed points: the entry is off.
    canvas().activaOpcion(OPCION_SIN_COORDENADAS);
    // Opening again returns the same frame and brings its button and pages into line with the
    // option, both when it is set and when it is cleared.
    EXPECT_EQ(abre(), f);
    EXPECT_FALSE(f->FindWindow(EdicionNumericaFrame::ID_ACEPTAR)->IsEnabled());
    EXPECT_FALSE(f->getLibro()->IsEnabled());
    canvas().desactivaOpcion(OPCION_SIN_COORDENADAS);
    abre();
    EXPECT_TRUE(f->FindWindow(EdicionNumericaFrame::ID_ACEPTAR)->IsEnabled());
}

// --- Measuring ---

TEST_F(Numerica, ElDialogoDeDistanciaMuestraLasCeldas) {
    canvas().setModo(MODO_ORTOGONAL);
    alMedir = [this](DistanciaDialog& d) {
        EXPECT_EQ(d.GetTitle(), "Distancia");
        EXPECT_EQ(d.GetName(), "dialogBox");
        EXPECT_EQ(d.GetParent(), &canvas());
        // Shown for a person to look at when screenshots are asked for.
        if (std::getenv("QUORVEL_CAPTURAS") != nullptr) {
            d.Show();
            pruebas::capturaSiSePide(&d, "distancia");
            d.Hide();
        }
    };
    maquina().cambiaEstado(new EstadoMedicion);
    maquina().procesaCoordenadas(0, 0, 0, true);
    maquina().procesaCoordenadas(3, 4, 12, true);
    ASSERT_EQ(distancias, 1);
    using Fila = std::vector<std::string>;
    // The rows are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(celdas.size(), 5u);
    EXPECT_EQ(celdas[0], (Fila{"X", "0.000", "3.000", "3.000"}));
    EXPECT_EQ(celdas[1], (Fila{"Y", "0.000", "4.000", "4.000"}));
    EXPECT_EQ(celdas[2], (Fila{"Z", "0.000", "12.000", "12.000"}));
    // The plan length leaves z out: 3 and 4 give 5. The next row adds it: the square root of 9 +
    // 16 + 144 is 13.
    EXPECT_EQ(celdas[3], (Fila{"XY", "0.000", "5.000", "5.000"}));
    EXPECT_EQ(celdas[4], (Fila{"XYZ", "0.000", "13.000", "13.000"}));

    // The second point before the first: negative per axis, positive lengths.
    // Map coordinates fit whole in their columns.
    alMedir = [](DistanciaDialog& d) {
        wxGrid* g = d.getPanel()->getRejilla();
        // Column 0 holds the row names, so only the three number columns are measured, on the XYZ
        // row.
        for (int c = 1; c < 4; ++c)
            EXPECT_GE(g->GetColSize(c), g->GetTextExtent(g->GetCellValue(4, c)).x) << c;
        EXPECT_GE(d.GetClientSize().x, g->GetSize().x);
        if (std::getenv("QUORVEL_CAPTURAS") != nullptr) {
            d.Show();
            pruebas::capturaSiSePide(&d, "distancia_utm");
            d.Hide();
        }
    };
    // The second point above closed the first measurement, so the same tool takes this one as the
    // start of a new one.
    maquina().procesaCoordenadas(451210, 4478320, 0, true);
    maquina().procesaCoordenadas(451207, 4478316, -1, true);
    EXPECT_EQ(celdas[0], (Fila{"X", "451210.000", "451207.000", "-3.000"}));
    EXPECT_EQ(celdas[1][3], "-4.000");
    EXPECT_EQ(celdas[2][3], "-1.000");
    // Lengths have no sign: -3 and -4 give 5, and with -1 the square root of 26 is 5.099.
    EXPECT_EQ(celdas[3][3], "5.000");
    EXPECT_EQ(celdas[4][3], "5.099");
}

TEST_F(Numerica, MedirEnPlantaConClicsYConUnPuntoRelativo) {
    // The state is fetched back from the machine by type, which also checks that the factory made
    // a measuring tool.
    maquina().cambiaEstado(creaHerramienta(Herramienta::Medicion));
    auto* medicion = dynamic_cast<EstadoMedicion*>(maquina().getEstadoActivo());
    ASSERT_NE(medicion, nullptr);
    EXPECT_EQ(maquina().getMensaje(), "Punto inicial de la medicion");
    suelta(0, 0);
    EXPECT_EQ(medicion->getPaso(), 1);
    // Moving the mouse after the first point updates the message without ending the measurement;
    // the step goes back to 0 only at the second click.
    mueve(3, 4);
    EXPECT_EQ(maquina().getMensaje(), "Distancia = 5.000 Delta X= 3.000 Delta Y= 4.000");
    suelta(3, 4);
    EXPECT_EQ(medicion->getPaso(), 0);
    ASSERT_EQ(distancias, 1);
    EXPECT_EQ(celdas[3][3], "5.000");
    EXPECT_TRUE(medicion->estaMedido());
    // The measured line stays on screen: half-transparent cyan over the
    // white background.
    ASSERT_TRUE(canvas().pintaAhora());
    ASSERT_TRUE(canvas().componeSuperpuesto());
    wxImage imagen(400, 400);
    // Rows are read with no padding between them, which is how wxImage stores its pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, imagen.GetData());
    // The middle of the line from (0, 0) to (3, 4).
    const wxPoint medio = v.pixelDe(1.5, 2.0);
    EXPECT_TRUE(VentanaCanvas::hayCerca(imagen, medio.x, medio.y, 3, [](pruebas::Rgb c) {
        return c.r < 40 && c.g > 100 && c.g < 160 && c.b > 100 && c.b < 160;
    }));
    // 40 pixels are 2 units to the right, clear of the line, so the match above cannot come from a
    // tint over the whole view.
    EXPECT_FALSE(VentanaCanvas::hayCerca(imagen, medio.x + 40, medio.y, 3, [](pruebas::Rgb c) { return c.g > 30; }));

    // A relative second point is relative to the first.
    maquina().procesaCoordenadas(10, 10, 0, true);
    // (1, 1) from the first point (10, 10) is (11, 11), and the dialog's column for the second
    // point shows that sum, not the typed offset.
    maquina().procesaCoordenadas(1, 1, 0, false);
    esperaCerca(medicion->getFinal(), Punto3D(11, 11, 0), 1e-9);
    EXPECT_EQ(celdas[0][2], "11.000");
    EXPECT_EQ(celdas[1][2], "11.000");
    // The tool stays for the next measurement.
    EXPECT_EQ(maquina().getEstadoActivo(), medicion);
}

// --- Moving ---

TEST_F(Numerica, MoverDeUnOrigenAUnDestinoYDeshacer) {
    PolilineaGL* p = polilinea({Punto3D(1, 1), Punto3D(5, 1)});
    maquina().cambiaEstado(creaHerramienta(Herramienta::MoverFigura));
    EXPECT_EQ(maquina().getMensaje(), "Seleccione una figura a mover");
    suelta(3, 1);  // on the polyline
    EXPECT_TRUE(p->getFlags() & cad::FIGURA_SELECCIONADA);
    EXPECT_EQ(maquina().getMensaje(), "Seleccione un punto como origen");
    // Origin (1, 1) and destination (4, 5) give a shift of (3, 4), so the second vertex goes from
    // (5, 1) to (8, 5).
    maquina().procesaCoordenadas(1, 1, 0, true);
    EXPECT_EQ(maquina().getMensaje(), "Seleccione el punto de destino");
    maquina().procesaCoordenadas(4, 5, 0, true);
    esperaCerca(p->getPunto(0), Punto3D(4, 5, 0), 1e-9);
    esperaCerca(p->getPunto(1), Punto3D(8, 5, 0), 1e-9);
    EXPECT_FALSE(p->getFlags() & cad::FIGURA_SELECCIONADA);
    EXPECT_TRUE(v.contenedor.estaModificado());
    EXPECT_EQ(maquina().getEstadoActivo()->getPaso(), 0);
    // The move must go through the command processor, or there would be nothing for deshace to
    // take back.
    ASSERT_NE(canvas().getProcesadorComandos()->GetCurrentCommand(), nullptr);
    EXPECT_EQ(canvas().getProcesadorComandos()->GetCurrentCommand()->GetName(), "Traslada Figura");
    canvas().deshace();
    esperaCerca(p->getPunto(0), Punto3D(1, 1, 0), 1e-9);
    esperaCerca(p->getPunto(1), Punto3D(5, 1, 0), 1e-9);

    // Pre-selected: no pick; a relative destination is from the origin.
    p->marca(cad::FIGURA_SELECCIONADA);
    // With a figure already selected the tool starts at step 1, so the next click is taken as the
    // origin and not as a pick.
    maquina().cambiaEstado(new EstadoMoverFigura(false));
    EXPECT_EQ(maquina().getEstadoActivo()->getPaso(), 1);
    suelta(5, 1);
    // From the origin (5, 1) the destination is (7, 1): a shift of (2, 0), which takes the first
    // vertex from (1, 1) to (3, 1).
    maquina().procesaCoordenadas(2, 0, 0, false);
    esperaCerca(p->getPunto(0), Punto3D(3, 1, 0), 1e-9);
    canvas().deshace();
    esperaCerca(p->getPunto(0), Punto3D(1, 1, 0), 1e-9);
    // A click on nothing picks nothing.
    suelta(-8, 8);
    EXPECT_EQ(maquina().getEstadoActivo()->getPaso(), 0);
}

// This variant needs no destination: the clicked origin is sent to (0, 0).
TEST_F(Numerica, MoverAlOrigenConUnClicYDeshacer) {
    PolilineaGL* p = polilinea({Punto3D(7, 8), Punto3D(9, 8)});
    maquina().cambiaEstado(creaHerramienta(Herramienta::MoverFiguraAlOrigen));
    suelta(8, 8);
    ASSERT_EQ(maquina().getEstadoActivo()->getPaso(), 1);
    // The shift is (-7, -8), so (9, 8) ends at (2, 0). The tolerance is wider than for typed
    // points because this one comes from a mouse position.
    suelta(7, 8);
    esperaCerca(p->getPunto(0), Punto3D(0, 0, 0), 1e-6);
    esperaCerca(p->getPunto(1), Punto3D(2, 0, 0), 1e-6);
    EXPECT_EQ(maquina().getEstadoActivo()->getPaso(), 0);
    canvas().deshace();
    esperaCerca(p->getPunto(0), Punto3D(7, 8, 0), 1e-6);
}

// --- Copying ---

TEST_F(Numerica, CopiarPoneLasCopiasDesdeElOrigenYTerminaLaHerramienta) {
    // Only a probe for machines with no clipboard. It is closed again at once, because the tool
    // and the reader open it themselves.
    if (!wxTheClipboard->Open())
        GTEST_SKIP() << "no clipboard";
    wxTheClipboard->Close();
    PolilineaGL* p = polilinea({Punto3D(5, 5), Punto3D(8, 6)});
    maquina().cambiaEstado(creaHerramienta(Herramienta::CopiarFigura));
    EXPECT_EQ(maquina().getMensaje(), "Seleccione una figura a copiar al portapapeles");
    // A typed point before any pick copies nothing and keeps the tool.
    maquina().procesaCoordenadas(1, 1, 0, true);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("COPY"));
    suelta(6.5, 5.5);
    EXPECT_EQ(maquina().getMensaje(), "Seleccione un punto como origen");
    // Copying leaves the drawing as it was, so it must add no undo step; the count is compared
    // after the copy.
    const int pasos = canvas().getProcesadorComandos()->GetCommands().GetCount();
    // The copies are shifted by minus the origin: (5, 5) lands on (0, 0) and (8, 6) on (3, 1). The
    // original keeps its place, and the tool ends, unlike moving and measuring, which wait for the
    // next one.
    maquina().procesaCoordenadas(5, 5, 0, true);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("NULL"));
    EXPECT_FALSE(p->getFlags() & cad::FIGURA_SELECCIONADA);
    esperaCerca(p->getPunto(0), Punto3D(5, 5, 0), 1e-9);
    EXPECT_EQ(static_cast<int>(canvas().getProcesadorComandos()->GetCommands().GetCount()), pasos);
    std::vector<std::unique_ptr<cad::Figura>> copias = leePortapapeles();
    ASSERT_EQ(copias.size(), 1u);
    auto* q = dynamic_cast<cad::Polilinea*>(copias[0].get());
    ASSERT_NE(q, nullptr);
    esperaCerca(q->getPunto(0), Punto3D(0, 0, 0), 1e-9);
    esperaCerca(q->getPunto(1), Punto3D(3, 1, 0), 1e-9);
    // The copy is put on the clipboard unselected, so pasting it does not bring a selection along.
    EXPECT_FALSE(q->getFlags() & cad::FIGURA_SELECCIONADA);
}

// Runs a mixed selection through the tool, then through paste, then through the editor's own copy.
TEST_F(Numerica, CopiarVariasFigurasLasLlevaTodasYPegarTomaLaPolilinea) {
    if (!wxTheClipboard->Open())
        GTEST_SKIP() << "no clipboard";
    wxTheClipboard->Close();
    auto* circulo = new CirculoGL(cad::Circulo(Punto3D(-3, -3), 1));
    v.contenedor.insertaFigura(circulo);
    circulo->marca(cad::FIGURA_SELECCIONABLE);
    circulo->marca(cad::FIGURA_SELECCIONADA);
    PolilineaGL* p = polilinea({Punto3D(1, 1), Punto3D(4, 2), Punto3D(6, 0)}, true);
    maquina().cambiaEstado(new EstadoCopiarFigura);
    // The tool gathers the figures already selected when it starts, so no pick is needed and the
    // next point is the origin.
    ASSERT_EQ(static_cast<EstadoCopiarFigura*>(maquina().getEstadoActivo())->getFiguras().size(), 2u);
    maquina().procesaCoordenadas(1, 1, 0, true);
    EXPECT_EQ(dynamic_cast<EstadoCopiarFigura*>(maquina().getEstadoActivo()), nullptr);
    std::vector<std::unique_ptr<cad::Figura>> copias = leePortapapeles();
    // The copies keep the drawing order, circle first, which the indexes below rely on. With
    // origin (1, 1), the centre (-3, -3) becomes (-4, -4) and the vertex (6, 0) becomes (5, -1).
    ASSERT_EQ(copias.size(), 2u);
    EXPECT_NE(dynamic_cast<cad::Circulo*>(copias[0].get()), nullptr);
    esperaCerca(static_cast<cad::Circulo*>(copias[0].get())->getCentro(), Punto3D(-4, -4, 0), 1e-9);
    esperaCerca(static_cast<cad::Polilinea*>(copias[1].get())->getPunto(2), Punto3D(5, -1, 0), 1e-9);

    // Paste reads the list and takes its polyline.
    cad::Figura* pegada = pegaFigura(&canvas());
    ASSERT_NE(pegada, nullptr);
    ASSERT_EQ(static_cast<cad::Polilinea*>(pegada)->getNumPuntos(), 3);
    esperaCerca(static_cast<cad::Polilinea*>(pegada)->getPunto(1), Punto3D(3, 1, 0), 1e-9);
    // The circle, the polyline and the pasted one; the circle on the clipboard was passed over.
    EXPECT_EQ(capa().getNumFiguras(), 3);
    EXPECT_TRUE(mensajes.empty());

    // Copying the selection (the editor's Copy) carries both as well.
    circulo->marca(cad::FIGURA_SELECCIONADA);
    p->marca(cad::FIGURA_SELECCIONADA);
    copiaSeleccion(&canvas());
    EXPECT_EQ(leePortapapeles().size(), 2u);
}

// --- Menus and toolbars start the tools ---

TEST_F(Numerica, ElMenuYLasBarrasAbrenLaEntradaYLasHerramientas) {
    wxMenu* menu = canvas().creaMenuVista(v.marco, SECCION_MEDIDAS);
    const int base = canvas().getBaseId();
    ASSERT_NE(menu->FindItem(base + ID_MENU_MEDIR), nullptr);
    EXPECT_EQ(menu->FindItem(base + ID_MENU_MEDIR)->GetItemLabelText(), "Medir");
    EXPECT_EQ(menu->FindItem(base + ID_MENU_COORDENADAS)->GetItemLabelText(), "Coordenadas");
    // Sends the menu command straight to the frame, without popping the menu up. Ids are offsets
    // from the canvas's base id, so the base is added here.
    auto orden = [&](int id) {
        wxCommandEvent e(wxEVT_MENU, base + id);
        v.marco->GetEventHandler()->ProcessEvent(e);
    };
    orden(ID_MENU_MEDIR);
    EXPECT_EQ(maquina().getEstadoActivo()->getId(), idEstado("DIST"));
    orden(ID_MENU_COORDENADAS);
    auto* f = dynamic_cast<EdicionNumericaFrame*>(buscaVentanaCoordenadas(true));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsShown());
    orden(ID_MENU_COORDENADAS);  // the same frame again
    EXPECT_EQ(buscaVentanaCoordenadas(true), f);
    // The menu was not attached to a menu bar or to another menu, so nothing else deletes it.
    delete menu;

    // The toolbars' tools.
    const struct {
        Herramienta h;
        int id;
    } herramientas[] = {{Herramienta::Medicion, idEstado("DIST")},
                        {Herramienta::MoverFigura, idEstado("MOVE")},
                        {Herramienta::MoverFiguraAlOrigen, idEstado("MOVE")},
                        {Herramienta::CopiarFigura, idEstado("COPY")}};
    for (const auto& h : herramientas) {
        // These states are not handed to the machine, so the test owns and deletes them. Both
        // moving tools share one id, so this check does not tell them apart.
        std::unique_ptr<Estado> e(creaHerramienta(h.h));
        ASSERT_NE(e, nullptr) << h.id;
        EXPECT_EQ(e->getId(), h.id);
    }
}

}  // namespace
