// Every item of the "Túneles" menu chosen in the host's window with the
// plug-in loaded, on the example tunnel, as an engineer works through it:
// the project opened through the file chooser, the profiles computed, then
// drawn (sections, profiles, sheets, the 3D tunnel) and listed; the other
// dialogs looked at and cancelled. Each command must end cleanly: no
// failure logged, no dialog left open, and the host takes the next one.
// With QUORVEL_CAPTURAS set, the window is pictured after each drawing.
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "host/wx/ventana.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/module/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <utility>

using namespace anfitrion;
namespace fs = std::filesystem;
using pruebas_galerix::contiene;

namespace {

// The window driver, keeping the names of the dialogs shown.
class ConductorQueAnota : public ConductorWx {
public:
    void ejecuta(Dialogo& d) override {
        vistos.push_back(d.nombre);
        ConductorWx::ejecuta(d);
    }
    std::vector<std::string> vistos;
};

struct Paso {
    using Dialogos = std::vector<std::pair<std::string, std::vector<std::string>>>;
    Paso(std::string e, Dialogos d = {}, std::vector<std::string> f = {}, const char* png = nullptr)
        : etiqueta(std::move(e)), dialogos(std::move(d)), ficheros(std::move(f)), foto(png) {}
    std::string etiqueta;
    // Dialog name, then its steps (none: pictured and cancelled).
    Dialogos dialogos;
    // Answers to the file choosers, in order (none left: cancelled).
    std::vector<std::string> ficheros;
    // Draws: entities must be added and the window is pictured.
    const char* foto = nullptr;
};

}  // namespace

TEST(MenuTuneles, CadaOrdenDesdeSuMenuTerminaLimpia) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal dir;
    const std::string inst = dir / "inst";
    fs::create_directories(inst + "/arx");
    for (const char* c : {"support", "datos", "bloques"})
        fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst + "/" + c, fs::copy_options::recursive);
    const std::string modulo = inst + "/arx/" + fs::path(QUORVEL_GALERIX_ENSAYO).filename().string();
    fs::copy_file(QUORVEL_GALERIX_ENSAYO, modulo);
    const std::string obra = dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    ASSERT_TRUE(plataforma::registro().escribe(plataforma::RaizRegistro::Maquina, "Software\\Quorvel\\XkeGalerix\\R18",
                                               "Menu", plataforma::ValorRegistro::entero(1)));
    const char* capturas = std::getenv("QUORVEL_CAPTURAS");
    const std::string fotos = capturas ? capturas : dir.ruta();

    std::vector<std::string> alertas, preguntas;
    auto alertaAnterior = muestraAlertaVentana;
    auto preguntaAnterior = preguntaVentana;
    auto ficheroAnterior = muestraDialogoFicheroVentana;
    muestraAlertaVentana = [&](const std::string& t) { alertas.push_back(t); };
    preguntaVentana = [&](const std::string& t, const std::string&, int d) {
        preguntas.push_back(t);
        return d;
    };
    std::deque<std::string> respuestas;
    std::vector<std::string> elegidos;
    muestraDialogoFicheroVentana = [&](wxFileDialog& d) {
        elegidos.push_back(d.GetMessage().utf8_string());
        d.Show();
        pruebas::procesaEventos(300);
        if (respuestas.empty()) {
            d.Hide();
            return int(wxID_CANCEL);
        }
        // The chooser, once it has read its folder, takes the user's file.
        const wxString ruta = wxString::FromUTF8(respuestas.front());
        respuestas.pop_front();
        pruebas::esperaHasta([&] {
            d.SetPath(ruta);
            pruebas::procesaEventos(50);
            return d.GetPath() == ruta;
        });
        d.Hide();
        EXPECT_EQ(d.GetPath(), ruta);
        return int(wxID_OK);
    };

    Sesion& s = sesion();
    wxFrame* v = creaVentanaAnfitrion(s);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }));
    std::string error;
    ASSERT_TRUE(s.abreDibujo("", error)) << error;
    ASSERT_TRUE(s.cargaModulo(modulo, error)) << error;
    pruebas::procesaEventos(200);
    ASSERT_EQ(titulosMenus(v), (std::vector<std::string>{"Archivo", "Ver", "Túneles"}));

    // A point prompt is answered by a click in the view, as the user would.
    wxTimer clics;
    clics.Bind(wxEVT_TIMER, [v](wxTimerEvent&) { clicEnVista(v, 300, 250); });

    const std::vector<Paso> pasos = {
        {"Abrir proyecto...", {}, {obra + "/variante.prj"}},
        {"Crear proyecto...", {{"Proyectos", {}}}},
        {"Editar proyecto...", {{"Proyectos", {}}}},
        {"Información del proyecto...", {{"Informacion", {"pulsa accept"}}}},
        {"Biblioteca de secciones...", {{"Secciones", {}}, {"DefinirSecciones", {}}}},
        {"Asignación de secciones...", {{"AsignaSecciones", {}}}},
        {"Dibujar secciones de la biblioteca", {}, {}, "menu_secciones"},
        {"Interpolar secciones", {}, {}, "menu_interpola"},
        {"Calcular perfiles...",
         {{"CalculaPerfiles", {"pon intervalopk 2", "pulsa perfiles", "pulsa aceptar"}}},
         {obra + "/medidos.tra"}},
        {"Dibujar perfiles...",
         {{"DibujarPerfiles2", {"espera fichero medidos.tra", "pulsa aceptar"}}},
         {},
         "menu_perfiles"},
        // On A3 sheets at 1:100, with their frames.
        {"Dibujar perfiles (hojas)...",
         {{"DibujarPerfiles2", {"espera fichero medidos.tra", "pon dimpapel 2", "pon escala 8", "pulsa aceptar"}}},
         {},
         "menu_perfiles_hojas"},
        {"Dibujar el túnel en 3D...",
         {{"DibujarPerfiles3D", {"pon perfilesteo 1", "pulsa aceptar"}}},
         {},
         "menu_tunel3d"},
        {"Comparar transversales...", {{"ComparaTransversales", {}}}},
        {"Listado de áreas...",
         {{"ConfigListadoAreas", {"pulsa botonFichero", "pulsa aceptar"}}, {"ListadoAreas", {}}},
         {obra + "/medidos.tra"}},
        {"Listado de volúmenes...", {{"ListadoDeVolumenesET", {}}, {"ListadoDeVolumenes", {}}}},
        {"Listado de puntos...", {{"ListadoDePuntos", {}}}},
        {"Listado de desviaciones...", {{"ListadoDesviacionDialog", {}}, {"DesviacionDialog", {}}}},
        {"Versión", {}},
    };
    for (size_t i = 0; i < pasos.size(); ++i) {
        const Paso& p = pasos[i];
        SCOPED_TRACE(p.etiqueta);
        ConductorQueAnota wx;
        wx.fijaCaptura(fotos + "/menu_dialogo_" + std::to_string(i) + ".png");
        for (const auto& [dialogo, lista] : p.dialogos)
            if (!lista.empty())
                for (const std::string& t : lista) {
                    PasoDialogo paso;
                    ASSERT_TRUE(leePasoDialogo(t, paso)) << t;
                    wx.anadePaso(dialogo, paso);
                }
        dialogos().fijaConductor(&wx);
        respuestas.assign(p.ficheros.begin(), p.ficheros.end());
        elegidos.clear();
        alertas.clear();
        const size_t antes = s.bd().cuentaVivas(), registrado = registroVentana(v).size();
        clics.Start(200);
        ASSERT_TRUE(eligeMenu(v, p.etiqueta));
        clics.Stop();
        pruebas::procesaEventos(100);
        dialogos().fijaConductor(nullptr);

        EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
        EXPECT_TRUE(dialogos().abiertos().empty());
        EXPECT_FALSE(s.ordenEnCurso());
        // No prompt of the command is left on the status bar.
        EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Orden:");
        EXPECT_TRUE(respuestas.empty()) << "sin pedir: " << respuestas.front();
        const auto reg = registroVentana(v);
        for (size_t k = registrado; k < reg.size(); ++k)
            EXPECT_FALSE(contiene(reg[k], "FALLO")) << reg[k];
        for (const std::string& a : alertas)
            EXPECT_FALSE(contiene(a, "no encontrado") || contiene(a, "Mensaje")) << a;
        std::string vistos;
        for (const auto& d : wx.vistos)
            vistos += d + " ";
        std::printf("[%s] dialogos: %s| ficheros: %zu | alertas: %zu%s | entidades %zu -> %zu\n", p.etiqueta.c_str(),
                    vistos.c_str(), elegidos.size(), alertas.size(),
                    alertas.empty() ? "" : (" (" + alertas[0].substr(0, 80) + ")").c_str(), antes,
                    s.bd().cuentaVivas());
        if (p.foto) {
            EXPECT_GT(s.bd().cuentaVivas(), antes);
            EXPECT_TRUE(alertas.empty()) << alertas[0];
            s.variables().ajustaVistaAExtension();
            v->Refresh();
            v->Raise();
            pruebas::procesaEventos(400);
            pruebas::capturaSiSePide(v, p.foto);
            // What was drawn is erased, out of the next drawing's picture.
            std::vector<int64_t> dibujadas;
            for (int64_t n = s.bd().siguiente(0); n; n = s.bd().siguiente(n))
                dibujadas.push_back(n);
            for (int64_t n : dibujadas)
                s.bd().borra(n);
        }
    }
    const std::string h = historialVentana(v);
    EXPECT_TRUE(contiene(h, "Proyecto abierto: variante")) << h;
    // The host takes a command typed afterwards.
    escribeEnLineaDeOrdenes(v, "KVR5_GALERIX_VERSION");
    EXPECT_FALSE(alertas.empty());

    v->Destroy();
    pruebas::procesaEventos(100);
    s.cierraDibujo();
    s.descargaModulo(modulo);
    s.fijaInterfaz(nullptr);
    muestraAlertaVentana = alertaAnterior;
    preguntaVentana = preguntaAnterior;
    muestraDialogoFicheroVentana = ficheroAnterior;
    unsetenv("XDG_DATA_HOME");
}
