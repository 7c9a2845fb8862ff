// Every item of the "Túneles" menu chosen in the host's window with the
// plug-in loaded, on the example tunnel, as an engineer works through it:
// the project opened through the file chooser, the profiles computed, then
// drawn (sections, profiles, sheets, the 3D tunnel) and listed; the other
// dialogs looked at and cancelled. Each command must end cleanly: no
// failure logged, no dialog left open, and the host takes the next one.
// Beside it, the road editor started from the project dialog, and the
// README's first walk through the module, from the example drawing to the
// saved sheets. With QUORVEL_CAPTURAS set, the window is pictured after each
// drawing.
#include "host/guion.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "host/wx/ventana.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"
#include "tunnel/base/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>
#include <unistd.h>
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

// The plug-in installed as users have it (the installation folders that the
// build lays out, the road editors among them, and the machine settings that
// its installer writes), a copy of the example tunnel to work on, and the
// host's window with its alerts, questions and file choosers answered by the
// test: questions take their default answer, choosers the next file of
// `respuestas` (none left: cancelled).
class VentanaConGalerix : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(inst + "/arx");
        for (const char* c : {"support", "datos", "bloques", "Editores"})
            fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst + "/" + c,
                     fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::create_directories(dir / "maquina");
        fs::copy_file(std::string(QUORVEL_GALERIX_INSTALACION) + "/registro/registro.reg",
                      dir / "maquina/registro.reg");
        registroAnterior_ = plataforma::instalaRegistro(
            plataforma::creaRegistroFicheros(dir / "maquina", dir / "usuario"));
        fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);

        alertaAnterior_ = muestraAlertaVentana;
        preguntaAnterior_ = preguntaVentana;
        ficheroAnterior_ = muestraDialogoFicheroVentana;
        muestraAlertaVentana = [this](const std::string& t) { alertas.push_back(t); };
        preguntaVentana = [this](const std::string& t, const std::string&, int d) {
            preguntas.push_back(t);
            return d;
        };
        muestraDialogoFicheroVentana = [this](wxFileDialog& d) {
            elegidos.push_back(d.GetMessage().utf8_string());
            if (respuestas.empty())
                return pruebas::respondeDialogoFichero(d, std::string());
            // The chooser, once it has read its folder, takes the user's file.
            const std::string ruta = respuestas.front();
            respuestas.pop_front();
            const int r = pruebas::respondeDialogoFichero(d, ruta);
            EXPECT_EQ(d.GetPath().utf8_string(), ruta);
            return r;
        };
    }

    void TearDown() override {
        if (v)
            v->Destroy();
        pruebas::procesaEventos(100);
        Sesion& s = sesion();
        s.cierraDibujo();
        if (!modulo.empty())
            s.descargaModulo(modulo);
        s.fijaInterfaz(nullptr);
        dialogos().fijaConductor(nullptr);
        muestraAlertaVentana = alertaAnterior_;
        preguntaVentana = preguntaAnterior_;
        muestraDialogoFicheroVentana = ficheroAnterior_;
        unsetenv("XDG_DATA_HOME");
        plataforma::instalaRegistro(std::move(registroAnterior_));
    }

    // The window over the drawing (untitled with an empty path), with that
    // build of the plug-in installed and loaded, as its first drawing.
    void abre(const std::string& dibujo, const std::string& construido) {
        modulo = inst + "/arx/" + fs::path(construido).filename().string();
        fs::copy_file(construido, modulo);
        Sesion& s = sesion();
        v = creaVentanaAnfitrion(s);
        ASSERT_TRUE(pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }));
        std::string error;
        ASSERT_TRUE(s.abreDibujo(dibujo, error)) << error;
        ASSERT_TRUE(s.cargaModulo(modulo, error)) << error;
        pruebas::procesaEventos(200);
    }

    // Chooses the menu item with the user's steps in its dialogs and answers
    // to its file choosers (the timer, if any, runs meanwhile); the command
    // must end cleanly: no step refused, no dialog left open, no failure
    // logged, no prompt left on the status bar, every answer asked for.
    void eligeConPasos(const Paso& p, ConductorQueAnota& wx, wxTimer* reloj = nullptr) {
        for (const auto& [dialogo, lista] : p.dialogos)
            for (const std::string& t : lista) {
                PasoDialogo paso;
                ASSERT_TRUE(leePasoDialogo(t, paso)) << t;
                wx.anadePaso(dialogo, paso);
            }
        Sesion& s = sesion();
        dialogos().fijaConductor(&wx);
        respuestas.assign(p.ficheros.begin(), p.ficheros.end());
        elegidos.clear();
        alertas.clear();
        const size_t registrado = registroVentana(v).size();
        if (reloj)
            reloj->Start(200);
        const bool elegido = eligeMenu(v, p.etiqueta);
        if (reloj)
            reloj->Stop();
        pruebas::procesaEventos(100);
        dialogos().fijaConductor(nullptr);
        ASSERT_TRUE(elegido) << p.etiqueta;

        EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
        EXPECT_TRUE(dialogos().abiertos().empty());
        EXPECT_FALSE(s.ordenEnCurso());
        // No prompt of the command is left on the status bar.
        EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Orden:");
        EXPECT_TRUE(respuestas.empty()) << "sin pedir: " << respuestas.front();
        const auto reg = registroVentana(v);
        for (size_t k = registrado; k < reg.size(); ++k)
            EXPECT_FALSE(contiene(reg[k], "FALLO")) << reg[k];
    }

    pruebas::CarpetaTemporal dir;
    const std::string inst = dir / "inst";
    const std::string obra = dir / "obra";
    std::string modulo;
    wxFrame* v = nullptr;
    std::vector<std::string> alertas, preguntas, elegidos;
    std::deque<std::string> respuestas;

private:
    std::unique_ptr<plataforma::AlmacenRegistro> registroAnterior_;
    std::function<void(const std::string&)> alertaAnterior_;
    std::function<int(const std::string&, const std::string&, int)> preguntaAnterior_;
    std::function<int(wxFileDialog&)> ficheroAnterior_;
};

// A fresh installation shows the "Túneles" menu with the first drawing, as
// its installer's setting asks; every item of it then ends cleanly.
TEST_F(VentanaConGalerix, CadaOrdenDesdeSuMenuTerminaLimpia) {
    const char* capturas = std::getenv("QUORVEL_CAPTURAS");
    const std::string fotos = capturas ? capturas : dir.ruta();
    abre("", QUORVEL_GALERIX_ENSAYO);
    Sesion& s = sesion();
    ASSERT_EQ(titulosMenus(v), (std::vector<std::string>{"Archivo", "Ver", "Túneles"}));

    // A point prompt is answered by a click in the view, as the user would.
    wxTimer clics;
    clics.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { clicEnVista(v, 300, 250); });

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
        const size_t antes = s.bd().cuentaVivas();
        eligeConPasos(p, wx, &clics);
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
}

namespace {

// A child process of this one whose program (its first argument) is
// `programa`, looked for until the time runs out: its number and its
// argument vector; 0 when none showed up.
pid_t buscaHijo(const std::string& programa, std::vector<std::string>& argumentos, int milisegundos) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
    while (std::chrono::steady_clock::now() < fin) {
        for (const auto& entrada : fs::directory_iterator("/proc")) {
            const std::string nombre = entrada.path().filename().string();
            if (nombre.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::string estado = pruebas::leeTexto(entrada.path() / "stat");
            const size_t cierre = estado.rfind(')');
            if (cierre == std::string::npos)
                continue;
            std::istringstream resto(estado.substr(cierre + 1));
            std::string letra;
            long padre = 0;
            if (!(resto >> letra >> padre) || padre != getpid())
                continue;
            const std::string linea = pruebas::leeTexto(entrada.path() / "cmdline");
            std::vector<std::string> a;
            for (size_t i = 0; i < linea.size();) {
                const size_t cero = linea.find('\0', i);
                a.push_back(linea.substr(i, cero - i));
                i = cero == std::string::npos ? linea.size() : cero + 1;
            }
            if (!a.empty() && fs::path(a[0]).filename() == programa) {
                argumentos = a;
                return static_cast<pid_t>(std::stol(nombre));
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// Asks the shown top-level windows of the process to close, as a click on
// their close button does (WM_DELETE_WINDOW); false while it shows none.
bool cierraVentanasDe(pid_t proceso) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const Atom pid = XInternAtom(d, "_NET_WM_PID", True);
    const Atom protocolos = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom borra = XInternAtom(d, "WM_DELETE_WINDOW", False);
    Window raiz = DefaultRootWindow(d), r = 0, padre = 0;
    Window* hijas = nullptr;
    unsigned n = 0;
    bool cerradas = false;
    if (pid != None && XQueryTree(d, raiz, &r, &padre, &hijas, &n)) {
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes atributos;
            if (!XGetWindowAttributes(d, hijas[i], &atributos) || atributos.map_state != IsViewable)
                continue;
            Atom tipo = None;
            int formato = 0;
            unsigned long cuantos = 0, quedan = 0;
            unsigned char* valor = nullptr;
            if (XGetWindowProperty(d, hijas[i], pid, 0, 1, False, XA_CARDINAL, &tipo, &formato, &cuantos, &quedan,
                                   &valor) == Success &&
                valor && cuantos == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(valor)) == proceso) {
                XEvent e{};
                e.xclient.type = ClientMessage;
                e.xclient.window = hijas[i];
                e.xclient.message_type = protocolos;
                e.xclient.format = 32;
                e.xclient.data.l[0] = static_cast<long>(borra);
                e.xclient.data.l[1] = CurrentTime;
                XSendEvent(d, hijas[i], False, NoEventMask, &e);
                cerradas = true;
            }
            if (valor)
                XFree(valor);
        }
        if (hijas)
            XFree(hijas);
    }
    XFlush(d);
    XCloseDisplay(d);
    return cerradas;
}

}  // namespace

// "Editar" beside the grade line of the project dialog starts the grade-line
// editor that the installation carries, on the project's grade line, and
// the host waits for it: the dialog goes on only once the editor has ended
// (here the test ends it, as the user would close it).
TEST_F(VentanaConGalerix, EditarLaRasanteArrancaLumbrexYLoEspera) {
    abre("", QUORVEL_GALERIX);
    std::vector<std::string> argumentos;
    pid_t editor = 0;
    std::atomic<bool> terminado{false};
    std::thread vigia([&] {
        editor = buscaHijo("lumbrex", argumentos, 20000);
        if (editor == 0)
            return;
        // Its window comes up; then the user closes it.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!cierraVentanasDe(editor) && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        terminado = true;
        // A window that never came up: ended all the same.
        for (int i = 0; i < 100 && kill(editor, 0) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(editor, SIGKILL);
    });
    ConductorQueAnota wx;
    eligeConPasos(Paso("Editar proyecto...", {{"Proyectos", {"pulsa editarRasante", "pulsa cancel"}}},
                       {obra + "/variante.prj"}),
                  wx);
    vigia.join();
    ASSERT_NE(editor, 0) << "no arrancó el editor; alertas: " << (alertas.empty() ? "" : alertas[0]);
    EXPECT_TRUE(terminado);
    EXPECT_EQ(argumentos, (std::vector<std::string>{inst + "/Editores/lumbrex", "-n", obra + "/variante.ras"}));
    // Waited for: the editor is gone, not left behind unreaped.
    EXPECT_NE(kill(editor, 0), 0);
    EXPECT_TRUE(alertas.empty()) << alertas[0];
    EXPECT_EQ(wx.vistos, (std::vector<std::string>{"Proyectos"}));
}

// The five-minute walk of the README as a newcomer takes it in the window
// that "./run.sh tuneles" opens: the axis drawing of the example tunnel with
// its project opened by the start-up script and the "Túneles" menu shown;
// the profiles computed, the areas listed to a PDF, the profile sheets drawn
// and the drawing saved, all through the menus, the dialogs and the file
// chooser. The saved sheets are read by ezdxf, whose audit finds nothing to
// repair, and the PDF passes qpdf's check.
TEST_F(VentanaConGalerix, ElPaseoDelReadme) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/qpdf"), "qpdf no está instalado");
    // The PDF goes to the desktop's opener: one of ours, that notes it.
    const std::string abridor = dir / "bin/xdg-open", abiertos = dir / "abiertos.txt";
    fs::create_directories(dir / "bin");
    pruebas::escribeTexto(abridor, "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> '" + abiertos + "'\n");
    fs::permissions(abridor, fs::perms::owner_all);
    const std::string rutaAntes = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin") + ":" + rutaAntes).c_str(), 1);

    abre(obra + "/variante.dxf", QUORVEL_GALERIX);
    Sesion& s = sesion();
    ASSERT_EQ(titulosMenus(v), (std::vector<std::string>{"Archivo", "Ver", "Túneles"}));
    s.variables().ajustaVistaAExtension();
    v->Refresh();
    pruebas::procesaEventos(300);
    EXPECT_EQ(v->GetTitle().utf8_string(), "variante.dxf - Anfitrión");
    const size_t eje = s.bd().cuentaVivas();
    EXPECT_GT(eje, 0u);
    // The start-up script of "./run.sh tuneles" opens the project.
    pruebas::escribeTexto(dir / "inicio.txt", "orden KVR5_GALERIX_ABRIRPROYECTO\nfichero " + obra + "/variante.prj\n");
    Guion inicio(s);
    std::string error;
    ASSERT_TRUE(inicio.carga(dir / "inicio.txt", error)) << error;
    ASSERT_TRUE(ejecutaGuionEnVentana(v, inicio, error)) << error;
    // What it printed is on the window's command line.
    EXPECT_TRUE(contiene(historialVentana(v), "Proyecto abierto: variante")) << historialVentana(v);
    ASSERT_EQ(titulosMenus(v), (std::vector<std::string>{"Archivo", "Ver", "Túneles"}));

    const std::string medidos = obra + "/medidos.tra", pdf = obra + "/areas.pdf", hojas = obra + "/hojas.dxf";
    const std::vector<Paso> paseo = {
        // The project is open: no command asks for it again.
        {"Calcular perfiles...", {{"CalculaPerfiles", {"pulsa perfiles", "pulsa aceptar"}}}, {medidos}},
        {"Listado de áreas...",
         {{"ConfigListadoAreas", {"pulsa botonFichero", "pulsa aceptar"}},
          {"ListadoAreas", {"pulsa imprimir", "pulsa accept"}},
          {"listado51", {"pon destino pdf", "pulsa aceptar"}}},
         {medidos, pdf}},
        // A3 sheets at 1:100, with their frames.
        {"Dibujar perfiles (hojas)...",
         {{"DibujarPerfiles2", {"espera fichero medidos.tra", "pon dimpapel 2", "pon escala 8", "pulsa aceptar"}}}},
        {"Guardar como...", {}, {hojas}},
    };
    // The insertion point of the sheets, a click in the view.
    wxTimer clics;
    clics.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { clicEnVista(v, 300, 250); });
    for (const Paso& p : paseo) {
        SCOPED_TRACE(p.etiqueta);
        ConductorQueAnota wx;
        eligeConPasos(p, wx, &clics);
        EXPECT_TRUE(alertas.empty()) << alertas[0];
        for (const std::string& e : elegidos)
            EXPECT_FALSE(contiene(e, "proyecto")) << e;
        if (p.etiqueta == "Dibujar perfiles (hojas)...") {
            EXPECT_GT(s.bd().cuentaVivas(), eje);
            s.variables().ajustaVistaAExtension();
            v->Refresh();
            pruebas::procesaEventos(400);
            pruebas::capturaSiSePide(v, "paseo_hojas");
        }
    }
    setenv("PATH", rutaAntes.c_str(), 1);

    EXPECT_EQ(v->GetTitle().utf8_string(), "hojas.dxf - Anfitrión");
    // The sheets as ezdxf reads them: the frames' blocks inserted, nothing to repair.
    const std::string cuenta = pruebas_galerix::ejecutaPython(dir, R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
for e in a.errors + a.fixes:
    print('AUDITORIA', e.message)
msp = doc.modelspace()
marcos = [i for i in msp.query('INSERT') if doc.blocks.get(i.dxf.name) is not None and len(doc.blocks.get(i.dxf.name)) > 0]
print('entidades', len(msp), 'marcos', len(marcos), 'auditoria', len(a.errors) + len(a.fixes))
)",
                                                              hojas);
    EXPECT_FALSE(contiene(cuenta, "AUDITORIA")) << cuenta;
    EXPECT_TRUE(contiene(cuenta, "auditoria 0")) << cuenta;
    EXPECT_FALSE(contiene(cuenta, "marcos 0 ")) << cuenta;
    std::printf("%s", cuenta.c_str());
    std::string salida;
    EXPECT_EQ(ejecutaPrograma({"/usr/bin/qpdf", "--check", pdf}, &salida), 0) << salida;
    EXPECT_TRUE(contiene(pruebas::leeTexto(abiertos), "[" + pdf + "]")) << pruebas::leeTexto(abiertos);
}

namespace {

// The window driver that leaves every dialog to the user, keeping the
// dialogs shown (the one in front last).
class ConductorDelUsuario : public ConductorWx {
public:
    void ejecuta(Dialogo& d) override {
        vistos.push_back(d.nombre);
        enPantalla.push_back(&d);
        ConductorWx::ejecuta(d);
        enPantalla.pop_back();
    }
    std::vector<std::string> vistos;
    std::vector<Dialogo*> enPantalla;
};

// The shown modal window of a dialog (the newest of that title).
wxDialog* ventanaDe(const Dialogo& d) {
    const wxString titulo = wxString::FromUTF8(d.titulo());
    wxDialog* r = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dl = dynamic_cast<wxDialog*>(w); dl && dl->IsModal() && dl->IsShown() && dl->GetTitle() == titulo)
            r = dl;
    return r;
}

// The control of a tile in its dialog's window: the window makes one
// control of its kind per tile, in the order of the tiles (each cluster's
// tiles after it), as direct children of the dialog.
wxWindow* controlDe(const Dialogo& d, wxDialog* ventana, const std::string& clave) {
    auto deSuClase = [](const std::string& tipo, wxWindow* w) {
        if (tipo == "edit_box")
            return dynamic_cast<wxTextCtrl*>(w) != nullptr;
        if (tipo == "button")
            return dynamic_cast<wxButton*>(w) != nullptr;
        if (tipo == "toggle")
            return dynamic_cast<wxCheckBox*>(w) != nullptr;
        if (tipo == "radio_button")
            return dynamic_cast<wxRadioButton*>(w) != nullptr;
        if (tipo == "popup_list")
            return dynamic_cast<wxChoice*>(w) != nullptr;
        return false;
    };
    std::vector<size_t> orden;
    std::function<void(size_t)> recorre = [&](size_t i) {
        orden.push_back(i);
        for (size_t k = i + 1; k < d.teselas.size(); ++k)
            if (d.teselas[k].padre == i)
                recorre(k);
    };
    recorre(0);
    for (size_t i : orden) {
        if (d.teselas[i].clave != clave)
            continue;
        const std::string& tipo = d.teselas[i].tipo;
        size_t antes = 0;
        for (size_t j : orden) {
            if (j == i)
                break;
            if (d.teselas[j].tipo == tipo)
                ++antes;
        }
        for (wxWindow* w : ventana->GetChildren())
            if (deSuClase(tipo, w) && antes-- == 0) {
                // A control with a label shows the tile's: the right one.
                const std::string& etiqueta = d.teselas[i].etiqueta;
                if (tipo != "edit_box" && tipo != "popup_list" && !etiqueta.empty() &&
                    static_cast<wxControl*>(w)->GetLabelText() !=
                        wxControl::RemoveMnemonics(wxString::FromUTF8(etiqueta)))
                    return nullptr;
                return w;
            }
        return nullptr;
    }
    return nullptr;
}

// Where a control is on the screen, looked at from the user's side.
struct Vista {
    bool hay = false;
    bool activo = false;
    wxPoint centro;
    int seleccion = -1;
    std::string valor;
};

// The user at the keyboard and the mouse, in a thread of its own: real
// input through the X server (xdotool), the windows looked at through the
// toolkit's thread (`mira`), and every step checked on screen before the
// next, retried when the input was lost.
class Usuario {
public:
    Usuario(wxFrame* v, ConductorDelUsuario& c) : v_(v), c_(c) {
        v_->Bind(wxEVT_MENU_OPEN, &Usuario::abierto, this);
        v_->Bind(wxEVT_MENU_CLOSE, &Usuario::cerrado, this);
        v_->Bind(wxEVT_MENU_HIGHLIGHT, &Usuario::resaltado, this);
    }
    ~Usuario() {
        v_->Unbind(wxEVT_MENU_OPEN, &Usuario::abierto, this);
        v_->Unbind(wxEVT_MENU_CLOSE, &Usuario::cerrado, this);
        v_->Unbind(wxEVT_MENU_HIGHLIGHT, &Usuario::resaltado, this);
    }

    // What the function says, run on the toolkit's thread.
    template <class F>
    auto mira(F f) -> decltype(f()) {
        using T = decltype(f());
        auto p = std::make_shared<std::promise<T>>();
        std::future<T> r = p->get_future();
        wxTheApp->CallAfter([p, f] { p->set_value(f()); });
        return r.get();
    }

    bool esperaQue(const std::function<bool()>& condicion, int milisegundos) {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(milisegundos);
        while (std::chrono::steady_clock::now() < fin) {
            if (mira(condicion))
                return true;
            pausa(100);
        }
        return mira(condicion);
    }

    static void pausa(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void xdotool(std::vector<std::string> a) {
        a.insert(a.begin(), "/usr/bin/xdotool");
        std::string salida;
        if (ejecutaPrograma(a, &salida) != 0)
            fallos.push_back("xdotool " + a[1] + ": " + salida);
    }
    void tecla(const std::string& t) {
        xdotool({"key", t});
        pausa(120);
    }
    void clic(const wxPoint& p) {
        xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
        pausa(80);
        xdotool({"click", "1"});
        pausa(150);
    }

    // The item of a pull-down chosen with the keyboard: F10 opens the menu
    // bar, the arrows go to the pull-down and down to the item, Return
    // chooses it. What is open and lit is followed on screen.
    bool eligeMenu(const std::string& titulo, const std::string& etiqueta) {
        struct Destino {
            wxMenu* menu = nullptr;
            int id = wxID_NONE;
            size_t items = 0;
        };
        const Destino d = mira([&] {
            Destino r;
            wxMenuBar* barra = v_->GetMenuBar();
            for (size_t i = 0; i < barra->GetMenuCount(); ++i)
                if (barra->GetMenuLabelText(i).utf8_string() == titulo) {
                    r.menu = barra->GetMenu(i);
                    r.items = r.menu->GetMenuItemCount();
                    for (wxMenuItem* it : r.menu->GetMenuItems())
                        if (!it->IsSeparator() && it->GetItemLabelText().utf8_string() == etiqueta)
                            r.id = it->GetId();
                }
            return r;
        });
        if (!d.menu || d.id == wxID_NONE) {
            fallos.push_back("no hay " + titulo + " > " + etiqueta);
            return false;
        }
        for (int intento = 0; intento < 4; ++intento) {
            enfoca(v_);
            tecla("F10");
            if (!esperaQue([&] { return abierto_ != nullptr; }, 3000))
                continue;
            for (size_t k = 0; k < 6 && !mira([&] { return abierto_ == d.menu; }); ++k)
                tecla("Right");
            if (!mira([&] { return abierto_ == d.menu; })) {
                tecla("Escape");
                tecla("Escape");
                continue;
            }
            for (size_t k = 0; k < d.items + 2 && !mira([&] { return abierto_ == d.menu && resaltado_ == d.id; }); ++k)
                tecla("Down");
            if (!mira([&] { return abierto_ == d.menu && resaltado_ == d.id; })) {
                tecla("Escape");
                tecla("Escape");
                continue;
            }
            tecla("Return");
            return true;
        }
        fallos.push_back("no se pudo elegir " + titulo + " > " + etiqueta);
        return false;
    }

    // Waits for the dialog in front.
    bool esperaDialogo(const std::string& nombre) {
        if (esperaQue(
                [&] {
                    if (c_.enPantalla.empty() || c_.enPantalla.back()->nombre != nombre)
                        return false;
                    wxDialog* w = ventanaDe(*c_.enPantalla.back());
                    return w && w->IsShownOnScreen();
                },
                30000)) {
            pausa(200);
            return true;
        }
        fallos.push_back("no se mostró " + nombre);
        return false;
    }

    // A tile of the dialog in front as the user sees it; its window is raised
    // (no window manager: raising gives it the keyboard).
    Vista ve(const std::string& clave) {
        return mira([&] { return vistaAhora(clave); });
    }
    // The same, on the toolkit's thread.
    Vista vistaAhora(const std::string& clave) {
        Vista r;
        if (c_.enPantalla.empty())
            return r;
        Dialogo& d = *c_.enPantalla.back();
        if (const TeselaViva* t = d.tesela(clave))
            r.valor = t->valor;
        wxDialog* w = ventanaDe(d);
        wxWindow* c = w ? controlDe(d, w, clave) : nullptr;
        if (!c)
            return r;
        wxWindow* foco = wxWindow::FindFocus();
        if (!foco || (foco != w && !w->IsDescendant(foco)))
            w->Raise();
        r.hay = c->IsShownOnScreen();
        r.activo = c->IsEnabled();
        const wxRect rect = c->GetScreenRect();
        r.centro = wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        if (auto* ch = dynamic_cast<wxChoice*>(c))
            r.seleccion = ch->GetSelection();
        // What a text tile shows (its tile takes it only as it is typed).
        if (auto* e = dynamic_cast<wxTextCtrl*>(c))
            r.valor = e->GetValue().utf8_string();
        return r;
    }

    // A click on the button (or radio button) of the dialog in front, once
    // its tile is shown and enabled; then `hecho` must come true (the click
    // is given again when it was lost).
    bool pulsa(const std::string& dialogo, const std::string& clave, const std::function<bool()>& hecho) {
        Vista c;
        for (int intento = 0; intento < 3; ++intento) {
            esperaQue([&] { return !c_.enPantalla.empty() && c_.enPantalla.back()->nombre == dialogo; }, 10000);
            c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            clic(c.centro);
            if (esperaQue(hecho, 15000))
                return true;
        }
        fallos.push_back(dialogo + ": no se pudo pulsar " + clave +
                         (!c.hay      ? " (no se ve)"
                          : !c.activo ? " (desactivada)"
                                      : ""));
        return false;
    }

    // The item of a popup list chosen by keys: a click opens the list, the
    // arrows go to the item from the one shown, Return takes it.
    bool eligeEnLista(const std::string& dialogo, const std::string& clave, int indice) {
        for (int intento = 0; intento < 4; ++intento) {
            Vista c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            if (c.seleccion == indice)
                return true;
            clic(c.centro);
            pausa(400);
            const int paso = indice - std::max(c.seleccion, 0);
            for (int k = 0; k < std::abs(paso); ++k)
                tecla(paso > 0 ? "Down" : "Up");
            tecla("Return");
            if (esperaQue([&] { return vistaAhora(clave).seleccion == indice; }, 3000))
                return true;
            tecla("Escape");
        }
        fallos.push_back(dialogo + ": no se pudo elegir " + std::to_string(indice) + " en " + clave);
        return false;
    }

    // A text typed into a text tile: a click puts the cursor in it, Ctrl+A
    // takes what it held, the keys type over it, Tab leaves it.
    bool escribe(const std::string& dialogo, const std::string& clave, const std::string& texto) {
        for (int intento = 0; intento < 4; ++intento) {
            Vista c = ve(clave);
            if (!c.hay || !c.activo) {
                pausa(300);
                continue;
            }
            clic(c.centro);
            if (!esperaQue(
                    [&] {
                        wxDialog* w = c_.enPantalla.empty() ? nullptr : ventanaDe(*c_.enPantalla.back());
                        return w && wxWindow::FindFocus() == controlDe(*c_.enPantalla.back(), w, clave);
                    },
                    2000))
                continue;
            tecla("ctrl+a");
            if (texto.empty())
                tecla("BackSpace");
            else
                xdotool({"type", "--delay", "60", texto});
            pausa(150);
            if (ve(clave).valor != texto)
                continue;
            tecla("Tab");
            return true;
        }
        fallos.push_back(dialogo + ": no se pudo escribir '" + texto + "' en " + clave);
        return false;
    }

    // A click at a pixel of the drawing view.
    void clicEnVista(int x, int y) {
        const wxPoint p = mira([&] {
            enfocaAhora(v_);
            const wxSize t = v_->GetClientSize();
            wxWindow* vista = wxFindWindowAtPoint(v_->ClientToScreen(wxPoint(t.x / 2, t.y / 3)));
            return vista ? vista->ClientToScreen(wxPoint(x, y)) : wxPoint(-1, -1);
        });
        clic(p);
    }

    std::vector<std::string> fallos;

private:
    static void enfocaAhora(wxFrame* v) {
        if (!v->IsActive())
            v->Raise();
    }
    void enfoca(wxFrame* v) {
        const wxPoint p = mira([&] {
            enfocaAhora(v);
            return v->ClientToScreen(wxPoint(v->GetClientSize().x / 2, v->GetClientSize().y / 3));
        });
        xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
        pausa(150);
    }
    void abierto(wxMenuEvent& e) {
        e.Skip();
        abierto_ = e.GetMenu();
        resaltado_ = wxID_NONE;
    }
    void cerrado(wxMenuEvent& e) {
        e.Skip();
        if (e.GetMenu() == abierto_)
            abierto_ = nullptr;
    }
    void resaltado(wxMenuEvent& e) {
        e.Skip();
        resaltado_ = e.GetMenuId();
    }

    wxFrame* v_;
    ConductorDelUsuario& c_;
    // Only the toolkit's thread reads and writes these.
    wxMenu* abierto_ = nullptr;
    int resaltado_ = wxID_NONE;
};

}  // namespace

// The README's walk again, with nothing but the keyboard and the mouse: the
// menus opened with F10 and walked with the arrows, the dialogs' buttons
// clicked, their lists chosen by keys, the sheets' insertion point clicked
// in the view. The same files come out: the PDF of the areas, which qpdf
// checks, and the saved sheets, which ezdxf audits clean.
TEST_F(VentanaConGalerix, ElPaseoDelReadmeConTecladoYRaton) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas_galerix::hayEzdxf(), "python3-ezdxf no está instalado");
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/qpdf"), "qpdf no está instalado");
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/xdotool"), "xdotool no está instalado");
    const std::string abridor = dir / "bin/xdg-open", abiertos = dir / "abiertos.txt";
    fs::create_directories(dir / "bin");
    pruebas::escribeTexto(abridor, "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> '" + abiertos + "'\n");
    fs::permissions(abridor, fs::perms::owner_all);
    const std::string rutaAntes = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin") + ":" + rutaAntes).c_str(), 1);

    abre(obra + "/variante.dxf", QUORVEL_GALERIX);
    Sesion& s = sesion();
    s.variables().ajustaVistaAExtension();
    v->Refresh();
    pruebas::procesaEventos(300);
    const size_t eje = s.bd().cuentaVivas();
    pruebas::escribeTexto(dir / "inicio.txt", "orden KVR5_GALERIX_ABRIRPROYECTO\nfichero " + obra + "/variante.prj\n");
    Guion inicio(s);
    std::string error;
    ASSERT_TRUE(inicio.carga(dir / "inicio.txt", error)) << error;
    ASSERT_TRUE(ejecutaGuionEnVentana(v, inicio, error)) << error;
    ASSERT_TRUE(contiene(historialVentana(v), "Proyecto abierto: variante")) << historialVentana(v);

    const std::string medidos = obra + "/medidos.tra", pdf = obra + "/areas.pdf", hojas = obra + "/hojas.dxf";
    respuestas = {medidos, medidos, pdf, hojas};
    ConductorDelUsuario conductor;
    dialogos().fijaConductor(&conductor);
    const size_t registrado = registroVentana(v).size();
    Usuario u(v, conductor);
    std::vector<std::string> ordenes;
    std::string ficheroDelDialogo;

    wxGUIEventLoop bucle;
    std::thread usuario([&] {
        // Each command ends with no dialog open, no command running, and
        // the status bar back to its prompt.
        auto terminada = [&](const std::string& orden) {
            if (!u.esperaQue(
                    [&] {
                        return conductor.enPantalla.empty() && dialogos().abiertos().empty() && !s.ordenEnCurso() &&
                               v->GetStatusBar()->GetStatusText(0) == "Orden:";
                    },
                    60000))
                u.fallos.push_back(orden + " no terminó");
            ordenes.push_back(orden);
        };
        auto enFrente = [&](const std::string& nombre) {
            return
                [&, nombre] { return !conductor.enPantalla.empty() && conductor.enPantalla.back()->nombre == nombre; };
        };
        auto cerrado = [&](const std::string& nombre) {
            return [&, nombre] {
                for (Dialogo* d : conductor.enPantalla)
                    if (d->nombre == nombre)
                        return false;
                return true;
            };
        };
        auto respondidas = [&](size_t quedan) { return [&, quedan] { return respuestas.size() == quedan; }; };

        if (u.eligeMenu("Túneles", "Calcular perfiles...") && u.esperaDialogo("CalculaPerfiles")) {
            u.pulsa("CalculaPerfiles", "perfiles", respondidas(3));
            u.pulsa("CalculaPerfiles", "aceptar", cerrado("CalculaPerfiles"));
        }
        terminada("Calcular perfiles...");

        if (u.eligeMenu("Túneles", "Listado de áreas...") && u.esperaDialogo("ConfigListadoAreas")) {
            u.pulsa("ConfigListadoAreas", "botonFichero", respondidas(2));
            u.pulsa("ConfigListadoAreas", "aceptar", enFrente("ListadoAreas"));
            if (u.esperaDialogo("ListadoAreas")) {
                u.pulsa("ListadoAreas", "imprimir", enFrente("listado51"));
                if (u.esperaDialogo("listado51")) {
                    u.pulsa("listado51", "pdf", [&] { return u.vistaAhora("pdf").valor == "1"; });
                    u.pulsa("listado51", "aceptar", respondidas(1));
                }
                u.pulsa("ListadoAreas", "accept", cerrado("ListadoAreas"));
            }
        }
        terminada("Listado de áreas...");

        // A3 sheets at 1:100, with their frames; the point clicked in the view.
        if (u.eligeMenu("Túneles", "Dibujar perfiles (hojas)...") && u.esperaDialogo("DibujarPerfiles2")) {
            ficheroDelDialogo = u.ve("fichero").valor;
            u.eligeEnLista("DibujarPerfiles2", "dimpapel", 2);
            u.eligeEnLista("DibujarPerfiles2", "escala", 8);
            if (u.pulsa("DibujarPerfiles2", "aceptar", cerrado("DibujarPerfiles2")))
                for (int intento = 0; intento < 3 && u.mira([&] { return s.ordenEnCurso(); }); ++intento) {
                    u.pausa(300);
                    u.clicEnVista(300, 250);
                    u.esperaQue([&] { return !s.ordenEnCurso(); }, 10000);
                }
        }
        terminada("Dibujar perfiles (hojas)...");

        if (u.eligeMenu("Archivo", "Guardar como..."))
            u.esperaQue(respondidas(0), 20000);
        terminada("Guardar como...");
        wxTheApp->CallAfter([&] { bucle.Exit(); });
    });
    // The walk, however long a busy machine makes it, has its limit.
    wxTimer limite;
    limite.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        ADD_FAILURE() << "el paseo no terminó";
        std::fflush(nullptr);
        std::_Exit(1);
    });
    limite.StartOnce(600000);
    bucle.Run();
    limite.Stop();
    usuario.join();
    dialogos().fijaConductor(nullptr);
    setenv("PATH", rutaAntes.c_str(), 1);

    for (const std::string& f : u.fallos)
        ADD_FAILURE() << f;
    EXPECT_EQ(ordenes.size(), 4u);
    EXPECT_TRUE(conductor.fallos().empty()) << conductor.fallos()[0];
    EXPECT_EQ(conductor.vistos, (std::vector<std::string>{"CalculaPerfiles", "ConfigListadoAreas", "ListadoAreas",
                                                          "listado51", "DibujarPerfiles2"}));
    EXPECT_EQ(ficheroDelDialogo, "medidos.tra");
    EXPECT_TRUE(respuestas.empty()) << "sin pedir: " << respuestas.front();
    EXPECT_TRUE(alertas.empty()) << alertas[0];
    for (const std::string& e : elegidos)
        EXPECT_FALSE(contiene(e, "proyecto")) << e;
    const auto reg = registroVentana(v);
    for (size_t k = registrado; k < reg.size(); ++k)
        EXPECT_FALSE(contiene(reg[k], "FALLO")) << reg[k];
    EXPECT_GT(s.bd().cuentaVivas(), eje);
    s.variables().ajustaVistaAExtension();
    v->Refresh();
    pruebas::procesaEventos(400);
    pruebas::capturaSiSePide(v, "paseo_teclado_hojas");

    EXPECT_EQ(v->GetTitle().utf8_string(), "hojas.dxf - Anfitrión");
    const std::string cuenta = pruebas_galerix::ejecutaPython(dir, R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
for e in a.errors + a.fixes:
    print('AUDITORIA', e.message)
msp = doc.modelspace()
marcos = [i for i in msp.query('INSERT') if doc.blocks.get(i.dxf.name) is not None and len(doc.blocks.get(i.dxf.name)) > 0]
print('entidades', len(msp), 'marcos', len(marcos), 'auditoria', len(a.errors) + len(a.fixes))
)",
                                                              hojas);
    EXPECT_FALSE(contiene(cuenta, "AUDITORIA")) << cuenta;
    EXPECT_TRUE(contiene(cuenta, "auditoria 0")) << cuenta;
    EXPECT_FALSE(contiene(cuenta, "marcos 0 ")) << cuenta;
    std::printf("%s", cuenta.c_str());
    std::string salida;
    EXPECT_EQ(ejecutaPrograma({"/usr/bin/qpdf", "--check", pdf}, &salida), 0) << salida;
    EXPECT_TRUE(contiene(pruebas::leeTexto(abiertos), "[" + pdf + "]")) << pruebas::leeTexto(abiertos);
}

// A failure caught where it could not be thrown on (a listing finished in a
// destructor; here a library's exception, not the module's own error) is the
// command's failure in the window too: told once on the command line and in
// the crash log, the variables the command changed put back, and the window
// takes the next command.
TEST_F(VentanaConGalerix, UnFalloRecogidoEnUnDestructorEsElDeLaOrden) {
    abre("", QUORVEL_GALERIX_ENSAYO);
    Sesion& s = sesion();
    for (const char* orden : {"KVR5_PRUEBA_ESTADO", "KVR5_PRUEBA_FALLO_DIFERIDO", "KVR5_PRUEBA_ESTADO"}) {
        escribeEnLineaDeOrdenes(v, orden);
        EXPECT_FALSE(s.ordenEnCurso()) << orden;
        EXPECT_EQ(v->GetStatusBar()->GetStatusText(0), "Orden:") << orden;
    }
    const std::string h = historialVentana(v);
    EXPECT_TRUE(contiene(h, "sigue")) << h;
    EXPECT_EQ(pruebas_galerix::cuenta(h, "FALLO DE EJECUCION: KVR5_PRUEBA_FALLO_DIFERIDO"), 1u) << h;
    std::vector<std::string> estados;
    std::istringstream lineas(h);
    for (std::string l; std::getline(lineas, l);)
        if (l.find("estado CMDECHO=") != std::string::npos)
            estados.push_back(l.substr(l.find("estado CMDECHO=")));
    ASSERT_EQ(estados.size(), 2u) << h;
    EXPECT_EQ(estados[1], estados[0]);
    EXPECT_TRUE(dialogos().abiertos().empty());
    std::string log = pruebas::leeTexto(dir / "xdg/kvr5/datos/kvr.log");
    if (log.empty())
        log = pruebas::leeTexto(inst + "/datos/kvr.log");
    EXPECT_TRUE(contiene(log, "KVR5_PRUEBA_FALLO_DIFERIDO - ExceptionCode: 0    ExceptionAddress: std::out_of_range"))
        << log;
    // The next command, chosen from the menu, runs.
    alertas.clear();
    ASSERT_TRUE(eligeMenu(v, "Versión"));
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_TRUE(contiene(alertas[0], "XkeGalerix")) << alertas[0];
}

// A file chosen in the window's chooser whose path is longer than the module
// can take is refused with a warning that says why and shows the path; the
// project is not opened with a cut path, and the next choice works.
TEST_F(VentanaConGalerix, RutaElegidaMasLargaQueElBufferSeRechazaConAviso) {
    abre("", QUORVEL_GALERIX);
    std::vector<std::string> avisos;
    const auto avisoAnterior = avisoVentana;
    avisoVentana = [&](const std::string& t, const std::string& titulo) { avisos.push_back(titulo + " | " + t); };
    fs::path carpeta = dir.ruta();
    for (int i = 0; i < 6; ++i)
        carpeta /= std::string(200, static_cast<char>('a' + i));
    fs::create_directories(carpeta);
    const std::string largo = (carpeta / "variante.prj").string();
    for (const auto& e : fs::directory_iterator(obra))
        fs::copy(e.path(), carpeta / e.path().filename());
    ConductorQueAnota wx;
    eligeConPasos(Paso("Abrir proyecto...", {}, {largo}), wx);
    avisoVentana = avisoAnterior;
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(contiene(avisos[0], "No se puede usar el fichero elegido: su ruta tiene " +
                                        std::to_string(largo.size()) + " bytes y caben como mucho 1039.\n" + largo))
        << avisos[0];
    EXPECT_FALSE(contiene(historialVentana(v), "Proyecto abierto")) << historialVentana(v);
    // A path it can take opens the project.
    eligeConPasos(Paso("Abrir proyecto...", {}, {obra + "/variante.prj"}), wx);
    EXPECT_TRUE(contiene(historialVentana(v), "Proyecto abierto: variante")) << historialVentana(v);
    EXPECT_EQ(avisos.size(), 1u);
}

// The text height typed into the profiles dialog with the keyboard, as a
// Spanish user types it: a decimal comma is a point, and a text that is not
// one finite number leaves the stored height as it was. Each time the dialog
// is opened from the menu, the height typed, "P.K." clicked (the next
// change writes the settings) and the dialog left with Escape.
TEST_F(VentanaConGalerix, AlturaDeTextoTecleadaEnElDialogoDePerfiles) {
    QUORVEL_REQUIERE_COMPROBADOR(fs::exists("/usr/bin/xdotool"), "xdotool no está instalado");
    abre("", QUORVEL_GALERIX);
    Sesion& s = sesion();
    {
        ConductorQueAnota wx;
        eligeConPasos(Paso("Abrir proyecto...", {}, {obra + "/variante.prj"}), wx);
    }
    const struct {
        const char* texto;
        const char* guardada;
    } casos[] = {{"0,35", "0.350"},  {"12a", "0.350"},     {"1e999", "0.350"}, {" 2,5 ", "2.500"},
                 {"2,5,1", "2.500"}, {"1.234,5", "2.500"}, {"", "2.500"},      {"0.75", "0.750"}};
    auto guardada = [] {
        plataforma::ValorRegistro valor;
        if (!plataforma::registro().lee(plataforma::RaizRegistro::Maquina,
                                        "Software\\Quorvel\\XkeGalerix\\Config\\Tunel", "AlturaTexto", valor))
            return std::string("<no está>");
        return valor.comoTexto();
    };
    ConductorDelUsuario conductor;
    dialogos().fijaConductor(&conductor);
    Usuario u(v, conductor);
    std::vector<std::string> leidas;
    wxGUIEventLoop bucle;
    std::thread usuario([&] {
        for (const auto& c : casos) {
            const std::string caso = std::string("'") + c.texto + "'";
            if (u.eligeMenu("Túneles", "Dibujar perfiles...") && u.esperaDialogo("DibujarPerfiles2")) {
                u.escribe("DibujarPerfiles2", "alttexto", c.texto);
                const std::string antes = u.ve("pk").valor;
                u.pulsa("DibujarPerfiles2", "pk", [&] { return u.vistaAhora("pk").valor != antes; });
                for (int intento = 0; intento < 3 && !u.mira([&] { return conductor.enPantalla.empty(); }); ++intento) {
                    u.ve("alttexto");  // the dialog raised: the key goes to it
                    u.tecla("Escape");
                    u.esperaQue([&] { return conductor.enPantalla.empty(); }, 5000);
                }
            }
            if (!u.esperaQue([&] { return conductor.enPantalla.empty() && !s.ordenEnCurso(); }, 30000))
                u.fallos.push_back(caso + ": el diálogo no se cerró");
            leidas.push_back(u.mira(guardada));
        }
        wxTheApp->CallAfter([&] { bucle.Exit(); });
    });
    wxTimer limite;
    limite.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        ADD_FAILURE() << "la prueba no terminó";
        std::fflush(nullptr);
        std::_Exit(1);
    });
    limite.StartOnce(600000);
    bucle.Run();
    limite.Stop();
    usuario.join();
    dialogos().fijaConductor(nullptr);
    for (const std::string& f : u.fallos)
        ADD_FAILURE() << f;
    EXPECT_TRUE(conductor.fallos().empty()) << conductor.fallos()[0];
    ASSERT_EQ(leidas.size(), std::size(casos));
    for (size_t i = 0; i < leidas.size(); ++i)
        EXPECT_EQ(leidas[i], casos[i].guardada) << "'" << casos[i].texto << "'";
    EXPECT_EQ(conductor.vistos.size(), std::size(casos));
}
