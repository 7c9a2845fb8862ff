#pragma once
// What the tests of the plug-in's dialogs in real windows share: the user's
// steps handed to the window driver, the folder the pictures go to
// (QUORVEL_CAPTURA_DIALOGOS keeps them), the example works copied into the
// scratch folder and the installation's sheet formats and frame blocks.
#include "tunnel/base/tests/ayuda_galerix.h"
#include "host/wx/dialogo_wx.h"
#include "tunnel/model/proyecto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace pruebas_galerix {

// Hands each step, in the text form of a script line, to the driver for the
// dialog; a step that does not read fails the test.
inline void anadePasos(anfitrion::ConductorWx& wx, const std::string& dialogo,
                       std::initializer_list<std::string> pasos) {
    for (const std::string& t : pasos) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, p)) << t;
        wx.anadePaso(dialogo, p);
    }
}

// Where the pictures go: QUORVEL_CAPTURA_DIALOGOS when set, else the scratch
// folder.
inline std::string carpetaFotos(const Instalacion& inst) {
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    return destino ? destino : inst.dir.ruta();
}

// The example works (tunnel and gallery) copied into "obra" of the scratch
// folder: its path.
inline std::string copiaObraEjemplo(const Instalacion& inst) {
    const std::string obra = inst.dir / "obra";
    std::filesystem::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, std::filesystem::copy_options::recursive);
    return obra;
}

// The sheet formats, scales and frame blocks of the installation.
inline void instalaFormatosDeHoja(const Instalacion& inst) {
    namespace fs = std::filesystem;
    for (const char* c : {"datos", "bloques"})
        fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst.instalacion + "/" + c,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The example tunnel open as the project, for a dialog shown in a window;
// at the end the driver is let go and the project closed.
class VentanaConObra : public ::testing::Test {
protected:
    void SetUp() override {
        fotos = carpetaFotos(inst);
        obra = copiaObraEjemplo(inst);
        galerix::Avisos avisos;
        ASSERT_TRUE(galerix::getProyecto().abre(obra + "/variante.prj", avisos));
    }
    void TearDown() override {
        anfitrion::dialogos().fijaConductor(nullptr);
        galerix::getProyecto().borra();
    }
    Instalacion inst;
    std::string fotos, obra;
};

}  // namespace pruebas_galerix
