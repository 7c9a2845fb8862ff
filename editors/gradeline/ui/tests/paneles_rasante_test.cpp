// The grade-line editor's small windows: the display settings page in both
// forms, the tools' toolbar, the vertex panel and the "Acuerdos verticales"
// mini frame of each document.

#include "editors/gradeline/ui/rasante_config_panel.h"
#include "appkit/dialogos.h"
#include "editors/gradeline/ui/toolbar_rasante.h"
#include "editors/gradeline/ui/vertices_rasante.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "canvas/numero_ctrl.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Drives the editor's small windows with typed texts and hand-made events, and checks what they
// leave behind: configuration keys, message boxes, change events and the grade line itself. The
// fixture puts an empty configuration and a modal answer in place before a test opens a window,
// and takes them away in TearDown. Controls are found by walking the window tree, so their indices
// follow the order of the children. The tests of the vertical-curve frame use a stand-alone
// document window, whose table panel relays a change to the window, where it is recorded.
void recoge(wxWindow* w, std::vector<wxWindow*>& todos) {
    for (wxWindow* h : w->GetChildren()) {
        todos.push_back(h);
        recoge(h, todos);
    }
}

// Gathers the descendants of raiz that are a T or derive from it, a parent before its own
// children; raiz itself is left out. The tests index the result, so adding or moving a control in
// a page shifts the numbers they use.
template <class T>
std::vector<T*> controles(wxWindow* raiz) {
    std::vector<wxWindow*> todos;
    recoge(raiz, todos);
    std::vector<T*> r;
    for (wxWindow* w : todos)
        if (auto* t = dynamic_cast<T*>(w))
            r.push_back(t);
    return r;
}

// Builds a grade line from rows of station, elevation, Kv, tangent and flecha, in that order. The
// braces on v keep the fields a row does not give from being indeterminate.
Rasante rasanteDe(std::initializer_list<std::array<double, 5>> filas) {
    Rasante r;
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    return r;
}

// Each test has an empty configuration of its own as the program's, a
// frame, and the message boxes recorded and answered OK.
class Ventanas : public ::testing::Test {
protected:
    // The configuration goes in before the frame, so that windows made later find it. It is read
    // from an empty stream and has no file behind it: stored values live in memory until TearDown.
    // Set returns the previous object, which the caller must delete; deleting null is harmless.
    void SetUp() override {
        wxStringInputStream vacio("");
        delete wxConfigBase::Set(new wxFileConfig(vacio));
        marco = new wxFrame(nullptr, wxID_ANY, "Lumbrex");
        // The answer captures this, so it must not outlive the fixture; the one it replaces is
        // kept for TearDown. A dialog that is not a message box gets OK too, but leaves no record.
        anterior_ = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            if (auto* caja = dynamic_cast<wxMessageDialog*>(&d)) {
                mensajes.push_back(caja->GetMessage().utf8_string());
                titulos.push_back(caja->GetCaption().utf8_string());
            }
            return static_cast<int>(wxID_OK);
        });
    }
    // The order matters. The answer that points at this fixture goes first; Destroy on a frame
    // only queues the deletion, so events are run to carry it out; the configuration goes last,
    // once the windows that may read it are gone.
    void TearDown() override {
        instalaRespuestaModal(anterior_);
        marco->Destroy();
        pruebas::procesaEventos(20);
        delete wxConfigBase::Set(nullptr);
    }
    wxConfigBase* cfg() { return wxConfigBase::Get(false); }
    // A missing key gives "(nada)", which tells it apart from a key stored with an empty text.
    std::string texto(const char* clave) {
        wxString v;
        return cfg()->Read(wxString("/rasante/") + clave, &v) ? v.utf8_string() : "(nada)";
    }
    // The cast holds because SetUp installs a wxFileConfig. Saving to a string gives the text a
    // configuration file would have, group headers included.
    std::string fichero() {
        wxStringOutputStream salida;
        static_cast<wxFileConfig*>(cfg())->Save(salida);
        return salida.GetString().utf8_string();
    }

    wxFrame* marco = nullptr;
    std::vector<std::string> mensajes, titulos;

private:
    RespuestaModal anterior_;
};

TEST_F(Ventanas, PaginaDeConfiguracionConLosValoresPorDefecto) {
    // With true and false the page has its pixel form: mark heights are chosen in combo boxes. The
    // DXF test below passes the opposite pair.
    auto* p = new RasanteConfigPanel(marco, wxID_ANY, true, false);
    const auto textos = controles<wxTextCtrl>(p);
    ASSERT_EQ(textos.size(), 4u);  // text height, two intervals, line width
    EXPECT_EQ(textos[0]->GetValue(), "1.000");
    EXPECT_EQ(textos[1]->GetValue(), "10.000");
    EXPECT_EQ(textos[2]->GetValue(), "100.000");
    EXPECT_EQ(textos[3]->GetValue(), "1.0");
    const auto listas = controles<wxComboBox>(p);
    ASSERT_EQ(listas.size(), 3u);  // short, long, singular: pixels
    EXPECT_EQ(listas[0]->GetValue(), "10");
    EXPECT_EQ(listas[1]->GetValue(), "12");
    EXPECT_EQ(listas[2]->GetValue(), "14");
    EXPECT_EQ(listas[0]->GetCount(), 5u);
    EXPECT_EQ(controles<wxColourPickerCtrl>(p).size(), 5u);  // no vertex polygon colour here

    // Typed values, then stored: the width within [1, 4], colours as #RRGGBB.
    const struct {
        const char* grosor;
        const char* guardado;
    } casos[] = {{"0.5", "1"}, {"7", "4"}, {"2.5", "2.5"}};
    for (const auto& k : casos) {
        // ChangeValue sends no text event, so the page has to take the new width from the control
        // when it stores. For 0.5 it stores 1, for 7 it stores 4, and 2.5 passes unchanged.
        textos[3]->ChangeValue(k.grosor);
        listas[1]->SetValue("16");
        p->escribeConfiguracion(cfg());
        EXPECT_EQ(texto("GrosorRasante"), k.guardado) << k.grosor;
        EXPECT_EQ(texto("AlturaMarcaLargaPixels"), "16");
    }
    const std::string f = fichero();
    for (const char* linea : {"[rasante]", "Color=#FFFFFF", "ColorPrevia=#FFFF00", "ColorRelleno=#400080",
                              "ColorMarcaCorta=#FF0000", "IntervaloMarcaCorta=10"})
        EXPECT_NE(f.find(linea), std::string::npos) << linea << "\n" << f;
    EXPECT_TRUE(mensajes.empty());

    // The defaults come back whole.
    p->restauraDefecto();
    // The last turn of the loop typed 2.5 and 16, so 1.0 and 12 show that the controls were really
    // reset.
    EXPECT_EQ(textos[3]->GetValue(), "1.0");
    EXPECT_EQ(listas[1]->GetValue(), "12");
}

TEST_F(Ventanas, OKEnElDialogoDeConfiguracionGuardaLaPagina) {
    // Stored settings first: the page shows them, then the dialog's OK
    // writes what was typed to the program's configuration.
    cfg()->Write("/rasante/IntervaloMarcaLarga", "50");
    {
        // The dialog lives in its own block: the checks after it can rely on nothing but what OK
        // left in the configuration.
        ConfiguracionDialog d(marco, wxID_ANY);
        auto* p = new RasanteConfigPanel(&d, wxID_ANY, true, false);
        d.insertaPanel(p, "Rasante");
        d.leeConfiguracion(cfg());
        d.Show();
        pruebas::procesaEventos(30);
        const auto textos = controles<wxTextCtrl>(p);
        ASSERT_EQ(textos.size(), 4u);
        EXPECT_EQ(textos[2]->GetValue(), "50.000");
        textos[3]->ChangeValue("0.5");
        textos[1]->ChangeValue("20");
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        d.ProcessWindowEvent(ok);
    }
    EXPECT_EQ(texto("GrosorRasante"), "1");
    EXPECT_EQ(texto("IntervaloMarcaCorta"), "20");
    // This field was shown as 50.000 and not touched, yet it is stored as 50: the display decimals
    // do not reach the configuration.
    EXPECT_EQ(texto("IntervaloMarcaLarga"), "50");
    EXPECT_NE(fichero().find("ColorRelleno=#400080"), std::string::npos);
}

TEST_F(Ventanas, UnIntervaloDemasiadoPequenoSeRehusa) {
    auto* p = new RasanteConfigPanel(marco, wxID_ANY, true, false);
    const auto textos = controles<wxTextCtrl>(p);
    const struct {
        const char* tecleado;
        const char* guardado;
        bool aviso;
    } casos[] = {
        {"-5", "10", true}, {"0.0001", "10", true}, {"0", "0", false}, {"0.001", "0.001", false}, {"25", "25", false}};
    for (const auto& k : casos) {
        mensajes.clear();
        textos[1]->ChangeValue(k.tecleado);
        p->escribeConfiguracion(cfg());
        // The configuration starts empty, so after -5 the page itself must have written 10, the
        // default, in place of the refused value. Zero is accepted without a notice, and so is
        // 0.001, while 0.0001 is refused.
        EXPECT_EQ(texto("IntervaloMarcaCorta"), k.guardado) << k.tecleado;
        EXPECT_EQ(mensajes.size(), k.aviso ? 1u : 0u) << k.tecleado;
        if (k.aviso)
            p->restauraDefecto();
    }
}

TEST_F(Ventanas, FormaDXFConAlturasEnUnidadesYColorDeLaRasantePrevia) {
    cfg()->Write("/rasante/AlturaMarcaCorta", "2.5");
    cfg()->Write("/rasante/ColorPrevia", "#00FF00");
    auto* p = new RasanteConfigPanel(marco, wxID_ANY, false, true);
    EXPECT_TRUE(controles<wxComboBox>(p).empty());
    const auto numeros = controles<NumeroCtrl>(p);
    ASSERT_EQ(numeros.size(), 3u);
    EXPECT_EQ(numeros[0]->GetValue(), "2.500");
    EXPECT_EQ(numeros[1]->GetValue(), "1.000");
    const auto colores = controles<wxColourPickerCtrl>(p);
    // One picker more than in the pixel form. Index 4 is the earlier grade line's colour, stored
    // above as #00FF00.
    ASSERT_EQ(colores.size(), 6u);
    EXPECT_EQ(colores[4]->GetColour(), wxColour(0, 255, 0));
    numeros[2]->ChangeValue("3");
    p->escribeConfiguracion(cfg());
    EXPECT_EQ(texto("AlturaPuntoSingular"), "3");
    // This form has no combo box for pixel heights, but storing it still writes the pixel key,
    // with its default of 14.
    EXPECT_EQ(texto("AlturaPuntoSingularPixels"), "14");
    EXPECT_EQ(texto("ColorPrevia"), "#00FF00");
}

TEST_F(Ventanas, LaBarraEnviaLaOrdenAsignadaASuPosicion) {
    auto* barra = new ToolBarRasante(marco, wxID_ANY);
    EXPECT_EQ(barra->GetName(), "toolbar");
    ASSERT_EQ(barra->GetToolsCount(), 3u);
    EXPECT_EQ(barra->GetToolByPos(0)->GetId(), 6001);
    EXPECT_EQ(barra->GetToolByPos(1)->GetId(), 5999);
    EXPECT_EQ(barra->GetToolByPos(2)->GetId(), 6000);
    EXPECT_EQ(barra->GetToolShortHelp(6001), "Definir rasante por una polilinea");
    EXPECT_EQ(barra->GetToolShortHelp(5999), "Insertar vértices en la rasante");
    EXPECT_EQ(barra->GetToolShortHelp(6000), "Punto de paso de la rasante");
    EXPECT_EQ(barra->GetToolByPos(1)->GetLabel(), "Inserta Vértice");

    std::vector<int> recibidas;
    marco->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { recibidas.push_back(e.GetId()); });
    const auto pulsa = [&](int id) {
        wxCommandEvent e(wxEVT_TOOL, id);
        e.SetEventObject(barra);
        barra->ProcessWindowEvent(e);
    };
    // Nothing assigned: nothing reaches the frame.
    pulsa(6001);
    // wxEVT_TOOL and wxEVT_MENU are the same event type, so this also shows that the toolbar does
    // not let the raw click with id 6001 through.
    EXPECT_TRUE(recibidas.empty());
    // The index given to asignaId is not the button's position but its id less 5999: 0 is tool
    // 5999, 1 is 6000 and 2 is 6001. Tool 6001 stands first on the bar, so the clicks below yield
    // 7103, 7100 and 7101.
    barra->asignaId(0, 7100);
    barra->asignaId(1, 7101);
    barra->asignaId(2, 7102);
    barra->asignaId(2, 7103);  // replaced
    for (int id : {6001, 5999, 6000})
        pulsa(id);
    EXPECT_EQ(recibidas, (std::vector<int>{7103, 7100, 7101}));
}

// A document window with a table panel (6000) that does what the table's
// does with a change from its grid: marks the document modified and passes
// the change on.
struct Documento {
    wxFrame* ventana;
    wxPanel* tabla;
    bool modificado = false;
    std::vector<int> cambios;  // kinds that reached the document
    ~Documento() {
        if (vivo)
            ventana->Destroy();
        // The bound handlers capture this, so the window has to be gone before the members are.
        pruebas::procesaEventos(20);
    }
    // Becomes null when the window is deleted. A test may destroy the window itself, and the
    // destructor must not then call Destroy through the stale ventana pointer.
    wxWeakRef<wxFrame> vivo;
    explicit Documento(const char* titulo) {
        ventana = new wxFrame(nullptr, wxID_ANY, titulo);
        vivo = ventana;
        tabla = new wxPanel(ventana, 6000);
        tabla->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) {
            // Kinds 0 and 3 pass through without marking the document.
            if (e.GetId() == 5999 && e.tipo != 0 && e.tipo != 3)
                modificado = true;
            // The window's handler accepts id 6000 alone, so the change is relabelled as the
            // table's; without Skip it would stop here.
            e.SetId(6000);
            e.Skip();
        });
        ventana->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) {
            if (e.GetId() == 6000)
                cambios.push_back(e.tipo);
        });
    }
};

TEST_F(Ventanas, PanelDeVerticesColumnasSegunElVertice) {
    auto* panel = new VerticesRasantePanel(marco, wxID_ANY);
    const Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}});
    EXPECT_EQ(panel->getControl(0, 0)->GetId(), 5999);
    EXPECT_EQ(panel->getControl(4, 2)->GetId(), 6004 + 12);
    panel->muestraVertices(0, r);
    // Column 0 holds the previous vertex, 1 the current one and 2 the next. The first vertex has
    // no previous one, so column 0 is off.
    EXPECT_FALSE(panel->columnaActiva(0));
    EXPECT_TRUE(panel->columnaActiva(1));
    EXPECT_TRUE(panel->columnaActiva(2));
    EXPECT_EQ(panel->getControl(0, 1)->GetValue(), "0.000");
    EXPECT_EQ(panel->getControl(2, 2)->GetValue(), "2000.000");
    // Rows 3 and 4 are flecha and tangent, the reverse of their order in rasanteDe.
    EXPECT_EQ(panel->getControl(3, 2)->GetValue(), "0.225000");
    panel->muestraVertices(2, r);
    EXPECT_TRUE(panel->columnaActiva(0));
    EXPECT_FALSE(panel->columnaActiva(2));
    EXPECT_EQ(panel->getControl(0, 0)->GetValue(), "100.000");
    EXPECT_EQ(panel->getControl(1, 1)->GetValue(), "99.000");
    // The next column was not refilled: it keeps its texts.
    EXPECT_EQ(panel->getControl(2, 2)->GetValue(), "2000.000");
    panel->muestraVertices(1, r);
    vrasante_t a, b, c;
    panel->getControl(4, 1)->ChangeValue("25,5");
    panel->leeVertices(a, b, c);
    EXPECT_EQ(a.pk, 0.0);
    EXPECT_EQ(b.tangente, 25.5);
    EXPECT_EQ(c.cota, 99.0);
    // The grade comes back as zero. Applying the vertices is what refreshes it, as the next test
    // checks.
    EXPECT_EQ(b.pendiente, 0.0);
}

TEST_F(Ventanas, AplicarPasaPorLasComprobacionesYAvisaAlDocumento) {
    Documento doc("A");
    Rasante r = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 2000, 30, 0.225}, {200, 99, 0, 0, 0}, {300, 98, 0, 0, 0}});
    AcuerdoRasanteFrame* f = AcuerdoRasanteFrame::muestra(doc.ventana, &r, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetTitle(), "Acuerdos verticales");
    EXPECT_TRUE(f->IsShown());
    // The button shares its id with the panel's first station cell: it is
    // the frame's own child.
    wxButton* aplicar = nullptr;
    for (wxWindow* h : f->GetChildren())
        if (h->GetId() == AcuerdoRasanteFrame::ID_APLICAR)
            aplicar = dynamic_cast<wxButton*>(h);
    ASSERT_NE(aplicar, nullptr);
    EXPECT_EQ(aplicar->GetLabel(), "Aplicar");
    const auto pulsaAplicar = [&] {
        wxCommandEvent e(wxEVT_BUTTON, AcuerdoRasanteFrame::ID_APLICAR);
        e.SetEventObject(aplicar);
        aplicar->ProcessWindowEvent(e);
    };
    const Rasante& k = r;

    // Stations out of order, and an overlapping curve: refused with the
    // table's words; the grade line stays as it was; no change is told.
    const struct {
        // Row 0 is the station and row 4 the tangent. With a tangent of 120 the curve at station
        // 100 would run from -20 to 220, beyond both neighbours at 0 and 200.
        int fila, columna;
        const char* valor;
        const char* mensaje;
    } rehusados[] = {{0, 1, "250", "El P.K. actual debe de ser menor que el siguiente."},
                     {0, 1, "-10", "El P.K. actual debe de ser mayor que el anterior."},
                     {0, 2, "90", "El P.K. actual debe de ser menor que el siguiente."},
                     {4, 1, "120", "Hay solapamientos en la rasante."}};
    for (const auto& c : rehusados) {
        mensajes.clear();
        // Refills the panel from the grade line, which drops the text refused in the turn before.
        f->setVertice(1);
        f->getPanel()->getControl(c.fila, c.columna)->ChangeValue(c.valor);
        pulsaAplicar();
        ASSERT_EQ(mensajes.size(), 1u) << c.valor;
        EXPECT_EQ(mensajes[0], c.mensaje);
        EXPECT_EQ(titulos[0], "Entrada de Rasante");
        EXPECT_EQ(k[1].pk, 100.0);
        EXPECT_EQ(k[1].tangente, 30.0);
        EXPECT_EQ(k[2].pk, 200.0);
    }
    EXPECT_TRUE(doc.cambios.empty());
    EXPECT_FALSE(doc.modificado);

    // Accepted: written, the grades refreshed, the document told (kind 1)
    // and modified.
    mensajes.clear();
    f->setVertice(1);
    f->getPanel()->getControl(0, 1)->ChangeValue("110");
    pulsaAplicar();
    EXPECT_TRUE(mensajes.empty());
    EXPECT_EQ(k[1].pk, 110.0);
    EXPECT_EQ(k[1].kv, 2000.0);
    // The elevations are still 100 and 101, now 110 apart, hence 1/110.
    EXPECT_NEAR(k[0].pendiente, 1.0 / 110.0, 1e-12);
    EXPECT_EQ(doc.cambios, (std::vector<int>{1}));
    EXPECT_TRUE(doc.modificado);

    // On the first vertex only vertices 0 and 1 are written.
    f->setVertice(0);
    // At vertex 0 column 0 is off, so this cell is the elevation of vertex 0 itself.
    f->getPanel()->getControl(1, 1)->ChangeValue("100.5");
    pulsaAplicar();
    EXPECT_EQ(k[0].cota, 100.5);
    EXPECT_EQ(k[2].pk, 200.0);
    EXPECT_EQ(k[3].pk, 300.0);

    // Closing only hides it.
    doc.ventana->Show();
    pruebas::esperaHasta([&] { return f->IsShownOnScreen(); });
    f->Close();
    pruebas::procesaEventos(20);
    EXPECT_FALSE(f->IsShown());
    // The hidden frame stays attached to its document and can be found again.
    EXPECT_EQ(AcuerdoRasanteFrame::deDocumento(doc.ventana), f);
}

TEST_F(Ventanas, UnMarcoDeAcuerdosPorDocumentoYSeCierraConEl) {
    Documento a("A"), b("B");
    Rasante ra = rasanteDe({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}});
    Rasante rb = rasanteDe({{0, 50, 0, 0, 0}, {100, 51, 0, 0, 0}});
    // Another window with the same title is not taken for it.
    new wxMiniFrame(b.ventana, wxID_ANY, "Acuerdos verticales");
    AcuerdoRasanteFrame* fa = AcuerdoRasanteFrame::muestra(a.ventana, &ra, 0);
    AcuerdoRasanteFrame* fb = AcuerdoRasanteFrame::muestra(b.ventana, &rb, 1);
    ASSERT_NE(fa, nullptr);
    ASSERT_NE(fb, nullptr);
    EXPECT_NE(fa, fb);
    // Asking again for the same document, even at another vertex, gives the existing frame.
    EXPECT_EQ(AcuerdoRasanteFrame::muestra(a.ventana, &ra, 1), fa);
    EXPECT_EQ(fb->GetParent(), b.ventana);
    EXPECT_EQ(fb->getRasante(), &rb);
    bool cerrado = false;
    fa->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        // Destroy events travel up from child windows, so those of the frame's own controls arrive
        // here as well and must be told apart.
        if (e.GetEventObject() == fa)
            cerrado = true;
        e.Skip();
    });
    a.ventana->Destroy();
    pruebas::procesaEventos(50);
    EXPECT_TRUE(cerrado);
    // Destroying document A took its frame with it and left the frame of B in place.
    EXPECT_EQ(AcuerdoRasanteFrame::deDocumento(b.ventana), fb);
    pruebas::capturaSiSePide(fb, "acuerdos_verticales");
}

}  // namespace
