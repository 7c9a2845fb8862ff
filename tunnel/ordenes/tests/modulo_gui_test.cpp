// The plug-in in the host's window: its menu on the menu bar after the
// installation, and one command at a time: a menu command chosen while a
// command waits at a point prompt or looks for a cancel is refused, and runs
// when chosen again after the first has ended.
#include "host/procesos.h"
#include "host/wx/ventana.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <cstdlib>
#include <filesystem>

using namespace anfitrion;
namespace fs = std::filesystem;
using pruebas_galerix::contiene;
using pruebas_galerix::cuenta;

TEST(ModuloEnVentana, UnaOrdenCadaVezYElMenuInstalado) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal dir;
    std::string inst = dir / "inst";
    fs::create_directories(inst + "/arx");
    fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/support", inst + "/support", fs::copy_options::recursive);
    std::string modulo = inst + "/arx/" + fs::path(QUORVEL_GALERIX_ENSAYO).filename().string();
    fs::copy_file(QUORVEL_GALERIX_ENSAYO, modulo);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    ASSERT_TRUE(plataforma::registro().escribe(plataforma::RaizRegistro::Maquina, "Software\\Quorvel\\XkeGalerix\\R18",
                                               "Menu", plataforma::ValorRegistro::entero(1)));
    std::vector<std::string> alertas;
    auto alertaAnterior = muestraAlertaVentana;
    muestraAlertaVentana = [&](const std::string& t) { alertas.push_back(t); };

    Sesion& s = sesion();
    wxFrame* v = creaVentanaAnfitrion(s);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }));
    std::string error;
    ASSERT_TRUE(s.abreDibujo("", error)) << error;
    ASSERT_TRUE(s.cargaModulo(modulo, error)) << error;
    pruebas::procesaEventos(200);
    auto titulos = titulosMenus(v);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Archivo", "Ver", "Túneles"}));

    // At a point prompt: the menu command is refused; the click answers the prompt.
    wxTheApp->CallAfter([v] {
        eligeMenu(v, "Versión");
        clicEnVista(v, 200, 150);
    });
    escribeEnLineaDeOrdenes(v, "KVR5_PRUEBA_PUNTO");
    std::string h = historialVentana(v);
    EXPECT_TRUE(contiene(h, "Orden rechazada mientras se ejecuta otra: KVR5_GALERIX_VERSION")) << h;
    EXPECT_TRUE(contiene(h, "punto 1")) << h;
    EXPECT_TRUE(alertas.empty());
    // While the command looks for a cancel (the window handles its events).
    wxTheApp->CallAfter([v] { eligeMenu(v, "Versión"); });
    escribeEnLineaDeOrdenes(v, "KVR5_PRUEBA_ESPERA");
    h = historialVentana(v);
    EXPECT_EQ(cuenta(h, "Orden rechazada mientras se ejecuta otra: KVR5_GALERIX_VERSION"), 2u) << h;
    EXPECT_TRUE(contiene(h, "espera terminada")) << h;
    EXPECT_TRUE(alertas.empty());
    // Chosen again once the command has ended, it runs.
    ASSERT_TRUE(eligeMenu(v, "Versión"));
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_EQ(alertas[0], "XkeGalerix 1.6.20\n29 Marzo 2010 12:18:11");

    v->Raise();
    pruebas::procesaEventos(400);
    if (const char* png = std::getenv("QUORVEL_CAPTURA_GALERIX"))
        ejecutaPrograma({"/usr/bin/import", "-window", "root", png});
    v->Destroy();
    pruebas::procesaEventos(100);
    s.cierraDibujo();
    s.descargaModulo(modulo);
    s.fijaInterfaz(nullptr);
    muestraAlertaVentana = alertaAnterior;
    unsetenv("XDG_DATA_HOME");
}
