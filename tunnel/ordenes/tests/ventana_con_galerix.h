#pragma once
// The host's window with the tunnel plug-in installed and loaded, on a copy
// of the example tunnel, its alerts, questions and file choosers answered
// by the test; shared by the tests that drive it.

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

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace anfitrion;
namespace fs = std::filesystem;
using pruebas_galerix::contiene;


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


// The plug-in installed as users have it (the installation folders that the
// build lays out, the road editors among them, and the machine settings that
// its installer writes), a copy of the example tunnel to work on, and the
// host's window with its alerts, questions and file choosers answered by the
// test: questions take their default answer, choosers the next file of
// `respuestas` (none left: cancelled).
// The desktop's opener replaced, from here until `restaura`, by one of ours
// in <carpeta>/bin that notes what it is given in `abiertos`, one "[ruta]"
// a line.
struct AbridorDePrueba {
    explicit AbridorDePrueba(const pruebas::CarpetaTemporal& carpeta)
        : abiertos(carpeta / "abiertos.txt"), rutaAntes(std::getenv("PATH") ? std::getenv("PATH") : "") {
        const std::string abridor = carpeta / "bin/xdg-open";
        fs::create_directories(carpeta / "bin");
        pruebas::escribeTexto(abridor, "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> '" + abiertos + "'\n");
        fs::permissions(abridor, fs::perms::owner_all);
        setenv("PATH", ((carpeta / "bin") + ":" + rutaAntes).c_str(), 1);
    }
    void restaura() const { setenv("PATH", rutaAntes.c_str(), 1); }
    const std::string abiertos, rutaAntes;
};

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

// The end of the README's walk: the sheets as ezdxf reads them (the frames'
// blocks inserted, nothing to repair), a PDF that qpdf accepts, and the PDF
// handed to the desktop's opener (the one of the test, which notes what it
// opens in `abiertos`).
inline void compruebaFinDelPaseo(const pruebas::CarpetaTemporal& dir, const std::string& hojas, const std::string& pdf,
                                 const std::string& abiertos) {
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
