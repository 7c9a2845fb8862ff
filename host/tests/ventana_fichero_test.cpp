// The drawing as a file in the host's window, driven through the "Archivo"
// menu as a user does: open, save, save as (with the question before a file
// is replaced), the mark of unsaved changes in the title, the question
// before the window closes or another drawing opens over unsaved changes,
// and a failed save that says why and keeps the old file. The saved files
// are read back by ezdxf (the independent reader), whose audit must find
// nothing to repair.
#include "ezdxf_ayuda.h"
#include "host/arx.h"
#include "host/procesos.h"
#include "host/wx/ventana.h"
#include "platform/testsupport/dialogos_gtk.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <clocale>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using namespace anfitrion;
namespace fs = std::filesystem;

namespace {

bool contiene(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// The window over a drawing, with its alerts, questions and file choosers
// answered by the test (each answer taken in turn) and recorded.
class VentanaDeFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        alertaAntes_ = muestraAlertaVentana;
        preguntaAntes_ = preguntaVentana;
        ficheroAntes_ = muestraDialogoFicheroVentana;
        muestraAlertaVentana = [this](const std::string& t) { alertas.push_back(t); };
        preguntaVentana = [this](const std::string& t, const std::string&, int) {
            preguntas.push_back(t);
            if (respuestas.empty())
                return -1;
            const int r = respuestas.front();
            respuestas.pop_front();
            return r;
        };
        muestraDialogoFicheroVentana = [this](wxFileDialog& d) {
            titulosFichero.push_back(d.GetMessage().utf8_string());
            estilos.push_back(d.GetWindowStyle());
            std::string ruta;
            if (!ficheros.empty()) {
                ruta = ficheros.front();
                ficheros.pop_front();
            }
            return pruebas::respondeDialogoFichero(d, ruta);
        };
    }
    void TearDown() override {
        if (ventana)
            ventana->Destroy();
        pruebas::procesaEventos(100);
        sesion().fijaInterfaz(nullptr);
        muestraAlertaVentana = alertaAntes_;
        preguntaVentana = preguntaAntes_;
        muestraDialogoFicheroVentana = ficheroAntes_;
    }

    // Opens the drawing (untitled with an empty path) and the window over it.
    void abre(const std::string& ruta) {
        std::string error;
        ASSERT_TRUE(sesion().abreDibujo(ruta, error)) << error;
        ventana = creaVentanaAnfitrion(sesion());
        ASSERT_TRUE(pruebas::esperaHasta([&] { return ventana->IsShownOnScreen(); }));
    }
    std::string titulo() {
        pruebas::procesaEventos(50);
        return ventana ? ventana->GetTitle().utf8_string() : std::string();
    }
    // A change made as the user makes one: a layer typed on the command line.
    void cambia(const std::string& capa) {
        escribeEnLineaDeOrdenes(ventana, "._LAYER _N " + capa + " _C 3 " + capa + " ");
    }

    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal dir;
    wxWeakRef<wxFrame> ventana;
    std::vector<std::string> alertas, preguntas, titulosFichero;
    std::vector<long> estilos;
    std::deque<int> respuestas;
    std::deque<std::string> ficheros;
    // The window's own alert and question (the toolkit's boxes).
    std::function<void(const std::string&)> alertaAntes_;
    std::function<int(const std::string&, const std::string&, int)> preguntaAntes_;

private:
    std::function<int(wxFileDialog&)> ficheroAntes_;
};

}  // namespace

TEST_F(VentanaDeFicheros, GuardarComoGuardarYAbrirDesdeElMenu) {
    const std::string plano = dir / "plano.dxf";
    fs::copy_file(std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf", plano);
    const std::string original = pruebas::leeTexto(plano);
    abre(plano);
    ASSERT_EQ(titulosMenus(ventana)[0], "Archivo");
    EXPECT_EQ(titulo(), "plano.dxf - Anfitrión");

    // A change marks the title.
    cambia("EJE");
    EXPECT_EQ(titulo(), "*plano.dxf - Anfitrión");

    // "Guardar como..." to a new name without extension: the drawing's file
    // is now copia.dxf, unmarked.
    ficheros = {dir / "copia"};
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    ASSERT_EQ(titulosFichero.size(), 1u);
    EXPECT_EQ(titulosFichero[0], "Guardar dibujo como");
    EXPECT_TRUE(estilos[0] & wxFD_SAVE);
    const std::string copia = dir / "copia.dxf";
    ASSERT_TRUE(fs::exists(copia));
    EXPECT_TRUE(alertas.empty()) << alertas[0];
    EXPECT_TRUE(preguntas.empty()) << preguntas[0];
    EXPECT_EQ(titulo(), "copia.dxf - Anfitrión");
    EXPECT_EQ(sesion().rutaDibujo(), copia);
    EXPECT_TRUE(contiene(pruebas::vuelcaConEzdxf(copia), "CAPA EJE color=3"));
    EXPECT_EQ(pruebas::leeTexto(plano), original);

    // "Guardar" writes the drawing's own file without asking for one.
    cambia("HASTIAL");
    EXPECT_EQ(titulo(), "*copia.dxf - Anfitrión");
    ASSERT_TRUE(eligeMenu(ventana, "Guardar"));
    EXPECT_EQ(titulosFichero.size(), 1u);
    EXPECT_EQ(titulo(), "copia.dxf - Anfitrión");
    const std::string guardada = pruebas::vuelcaConEzdxf(copia);
    EXPECT_TRUE(contiene(guardada, "CAPA EJE color=3"));
    EXPECT_TRUE(contiene(guardada, "CAPA HASTIAL color=3"));

    // Over a file that exists, the question comes first: "No" keeps it.
    cambia("CLAVE");
    ficheros = {plano};
    respuestas = {0};
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0], plano + " ya existe. ¿Desea reemplazarlo?");
    EXPECT_EQ(pruebas::leeTexto(plano), original);
    EXPECT_EQ(titulo(), "*copia.dxf - Anfitrión");
    // "Sí" replaces it.
    ficheros = {plano};
    respuestas = {1};
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    EXPECT_EQ(preguntas.size(), 2u);
    EXPECT_TRUE(contiene(pruebas::vuelcaConEzdxf(plano), "CAPA CLAVE color=3"));
    EXPECT_EQ(titulo(), "plano.dxf - Anfitrión");

    // "Abrir..." over unsaved changes asks first: Cancelar leaves all as it was.
    cambia("SOLERA");
    preguntas.clear();
    titulosFichero.clear();
    respuestas = {-1};
    ASSERT_TRUE(eligeMenu(ventana, "Abrir..."));
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0], "El dibujo plano.dxf tiene cambios sin guardar. ¿Desea guardarlos?");
    EXPECT_TRUE(titulosFichero.empty());
    EXPECT_NE(sesion().bd().busca("LAYER", "SOLERA"), nullptr);
    // No: the changes are dropped and the chosen drawing opens.
    respuestas = {0};
    ficheros = {copia};
    ASSERT_TRUE(eligeMenu(ventana, "Abrir..."));
    ASSERT_EQ(titulosFichero.size(), 1u);
    EXPECT_EQ(titulosFichero[0], "Abrir dibujo");
    EXPECT_TRUE(estilos.back() & wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(titulo(), "copia.dxf - Anfitrión");
    EXPECT_EQ(sesion().bd().busca("LAYER", "SOLERA"), nullptr);
    EXPECT_NE(sesion().bd().busca("LAYER", "HASTIAL"), nullptr);
    EXPECT_FALSE(contiene(pruebas::leeTexto(plano), "SOLERA"));

    // A file that is not a drawing: the alert says so, the drawing stays open.
    const std::string roto = dir / "roto.dxf";
    pruebas::escribeTexto(roto, "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnada\n");
    ficheros = {roto};
    ASSERT_TRUE(eligeMenu(ventana, "Abrir..."));
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_TRUE(contiene(alertas[0], "No se ha abierto el dibujo")) << alertas[0];
    EXPECT_EQ(titulo(), "copia.dxf - Anfitrión");
    EXPECT_NE(sesion().bd().busca("LAYER", "HASTIAL"), nullptr);
}

// A save that cannot be made (over a read-only file) says why, keeps the
// file that was there and leaves the drawing marked.
TEST_F(VentanaDeFicheros, UnGuardadoFallidoDiceElMotivoYConservaElFichero) {
    abre("");
    const std::string soloLectura = dir / "solo lectura.dxf";
    pruebas::escribeTexto(soloLectura, "ANTERIOR\n");
    fs::permissions(soloLectura, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    cambia("EJE");
    ficheros = {soloLectura};
    respuestas = {1};
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    ASSERT_EQ(alertas.size(), 1u);
    EXPECT_EQ(alertas[0], "No se ha guardado el dibujo.\nNo se puede guardar en " + soloLectura +
                              ": el fichero es de solo lectura\nEl fichero " + soloLectura + " queda como estaba.");
    EXPECT_EQ(pruebas::leeTexto(soloLectura), "ANTERIOR\n");
    EXPECT_EQ(titulo(), "*Drawing1.dwg - Anfitrión");
    EXPECT_TRUE(sesion().dibujoModificado());
    // Made writable, the same choice replaces it.
    fs::permissions(soloLectura, fs::perms::owner_write, fs::perm_options::add);
    respuestas = {1};
    ficheros = {soloLectura};
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    EXPECT_EQ(alertas.size(), 1u);
    EXPECT_TRUE(contiene(pruebas::vuelcaConEzdxf(soloLectura), "CAPA EJE"));
    EXPECT_EQ(titulo(), "solo lectura.dxf - Anfitrión");
}

// Closing the window over unsaved changes asks first: Cancelar keeps the
// window, No closes it, Sí saves (an untitled drawing through "Guardar
// como...") and then closes. An unchanged drawing closes without a word.
TEST_F(VentanaDeFicheros, CerrarConCambiosPreguntaAntes) {
    abre("");
    ASSERT_TRUE(eligeMenu(ventana, "Salir"));
    pruebas::procesaEventos(200);
    EXPECT_FALSE(ventana) << "sin cambios, la ventana se cierra";
    EXPECT_TRUE(preguntas.empty());

    abre("");
    cambia("EJE");
    respuestas = {-1};
    ventana->Close();
    pruebas::procesaEventos(200);
    ASSERT_TRUE(ventana);
    ASSERT_EQ(preguntas.size(), 1u);
    EXPECT_EQ(preguntas[0], "El dibujo Drawing1.dwg tiene cambios sin guardar. ¿Desea guardarlos?");

    // Sí on an untitled drawing asks for its file; a cancelled chooser keeps the window.
    respuestas = {1};
    ventana->Close();
    pruebas::procesaEventos(200);
    ASSERT_TRUE(ventana);
    EXPECT_EQ(titulosFichero.size(), 1u);
    // Sí and a file: saved, then closed.
    respuestas = {1};
    ficheros = {dir / "cerrado.dxf"};
    ventana->Close();
    pruebas::procesaEventos(200);
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(contiene(pruebas::vuelcaConEzdxf(dir / "cerrado.dxf"), "CAPA EJE"));

    // No: closed without saving, and without a file chooser.
    abre("");
    cambia("EJE");
    titulosFichero.clear();
    respuestas = {0};
    ASSERT_TRUE(eligeMenu(ventana, "Salir"));
    pruebas::procesaEventos(200);
    EXPECT_FALSE(ventana);
    EXPECT_TRUE(titulosFichero.empty());
}

// The question on closing as the user sees it: GTK's box with the Spanish
// answers (pictured with QUORVEL_CAPTURAS set); closing it cancels.
TEST_F(VentanaDeFicheros, LaPreguntaAlCerrarSeVe) {
    abre("");
    cambia("EJE");
    preguntaVentana = preguntaAntes_;
    pruebas::TextosDialogo caja;
    caja.respuesta = GTK_RESPONSE_CANCEL;
    // The screen once the box has been drawn, then the box read and closed.
    static std::string captura;
    const char* carpeta = std::getenv("QUORVEL_CAPTURAS");
    captura = carpeta ? std::string(carpeta) + "/anfitrion_pregunta_cerrar.png" : std::string();
    if (!captura.empty())
        g_timeout_add(
            800,
            [](gpointer) -> gboolean {
                ejecutaPrograma({"/usr/bin/import", "-window", "root", captura});
                return G_SOURCE_REMOVE;
            },
            nullptr);
    g_timeout_add(1000, pruebas::leeYCierra, &caja);
    ventana->Close();
    pruebas::procesaEventos(200);
    ASSERT_TRUE(caja.visto);
    EXPECT_TRUE(ventana);
    EXPECT_EQ(caja.titulo, "Anfitrión");
    EXPECT_TRUE(caja.contiene("El dibujo Drawing1.dwg tiene cambios sin guardar. ¿Desea guardarlos?"))
        << ::testing::PrintToString(caja.textos);
    for (const char* boton : {"_Sí", "_No", "Cancelar"})
        EXPECT_TRUE(caja.contiene(boton)) << boton << " " << ::testing::PrintToString(caja.textos);
}

// With the system's locale in English (C.UTF-8, no language asked), the
// window's file chooser and alert speak Spanish once the program has set up
// the toolkit as it does at start.
TEST_F(VentanaDeFicheros, ElSelectorYLaAlertaEnEspanolConLocaleC) {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(v);
    setenv("LANG", "C.UTF-8", 1);
    std::setlocale(LC_MESSAGES, "C.UTF-8");
    ajustaToolkitAnfitrion();
    abre("");
    muestraDialogoFicheroVentana = [](wxFileDialog& d) { return d.ShowModal(); };
    muestraAlertaVentana = alertaAntes_;

    pruebas::TextosDialogo elige;
    g_timeout_add(500, pruebas::leeYCierra, &elige);
    ASSERT_TRUE(eligeMenu(ventana, "Guardar como..."));
    ASSERT_TRUE(elige.visto);
    EXPECT_EQ(elige.titulo, "Guardar dibujo como");
    for (const char* t : {"_Cancelar", "_Guardar"})
        EXPECT_TRUE(elige.contiene(t)) << t << " " << ::testing::PrintToString(elige.textos);
    for (const char* t : {"_Cancel", "_Save"})
        EXPECT_FALSE(elige.contiene(t)) << t;

    pruebas::TextosDialogo alerta;
    alerta.respuesta = GTK_RESPONSE_OK;
    g_timeout_add(300, pruebas::leeYCierra, &alerta);
    sesion().interfaz().alerta("Aviso de prueba");
    ASSERT_TRUE(alerta.visto);
    EXPECT_TRUE(alerta.contiene("_Aceptar")) << ::testing::PrintToString(alerta.textos);
    EXPECT_FALSE(alerta.contiene("_OK"));
}
