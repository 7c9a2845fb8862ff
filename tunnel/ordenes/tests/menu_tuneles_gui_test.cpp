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
#include "tunnel/ordenes/tests/ventana_con_galerix.h"

#include <gtest/gtest.h>

#include <wx/app.h>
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
#include <sstream>
#include <thread>
#include <unistd.h>
#include <utility>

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
    const AbridorDePrueba abridor(dir);
    const std::string& abiertos = abridor.abiertos;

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
    abridor.restaura();

    EXPECT_EQ(v->GetTitle().utf8_string(), "hojas.dxf - Anfitrión");
    compruebaFinDelPaseo(dir, hojas, pdf, abiertos);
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
