// The destination dialog with every destination in real windows, the print
// dialog of ours, and a PDF made through them, with their pictures
// (QUORVEL_CAPTURA_DIALOGOS keeps them).
#include "host/dialogos.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "tunnel/listados/listado.h"
#include "tunnel/listados/listados_tunel.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

using namespace galerix;

namespace {

// Answers the file chooser with the path held in fichero, or cancels while that is empty, so a
// test sets the path before sending a listing that asks for one.
class Usuario : public pruebas_galerix::InterfazRegistro {
public:
    int eligeFichero(const anfitrion::PeticionFichero&, std::string& ruta) override {
        if (fichero.empty())
            return RTCAN;
        ruta = fichero;
        return RTNORM;
    }
    std::string fichero;
};

// Both points have all their flags set, so no column is left without a value. The initialisers go
// by position and follow the member order of PuntoListado: P1 is at chainage 120, with offset
// -2.5, height 0.125 and deviation 0.05.
void puntos() {
    PuntoListado a{"P1", "hastial", 1000.5, 2000.25, 101.5, true, 120, -2.5, true, 0.125, true, 0.05};
    PuntoListado b{"P2", "clave", 1003.5, 2001.75, 104.25, true, 125, 1.5, true, -0.25, true, -0.1};
    imprimeListadoPuntos({a, b});
}

// Queues the steps for one dialog. A step that cannot be read fails the test but returns only from
// here, so the caller goes on with the steps queued so far.
void pasos(anfitrion::ConductorWx& c, const char* dialogo, const std::vector<std::string>& textos) {
    for (const auto& t : textos) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, p)) << t;
        c.anadePaso(dialogo, p);
    }
}

// False as well when identify cannot run, so the test that uses it needs that program installed.
bool colores(const std::string& png) {
    std::string r;
    return anfitrion::ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &r) == 0 && std::atoi(r.c_str()) > 8;
}

}  // namespace

TEST(DocumentosListado, DestinosEnVentanas) {
    pruebas_galerix::Instalacion inst;
    Usuario usuario;
    anfitrion::sesion().fijaInterfaz(&usuario);
    const char* carpeta = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string dir = carpeta ? carpeta : inst.dir.ruta();
    // A print system with one printer, and the file printer.
    std::filesystem::create_directories(inst.dir / "bin");
    // Stands in for the system's lpstat: -e lists one printer and -d names it as the default;
    // other arguments print nothing.
    pruebas::escribeTexto(inst.dir / "bin/lpstat",
                          "#!/bin/sh\ncase \"$1\" in\n-e) echo Oficina ;;\n"
                          "-d) echo 'system default destination: Oficina' ;;\nesac\n");
    chmod((inst.dir / "bin/lpstat").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // Copied because the setenv below may invalidate the pointer from getenv.
    std::string pathAntes = path ? path : "";
    // The stub's folder goes first so that its lpstat is found before a real one.
    setenv("PATH", (inst.dir / "bin" + ":/usr/bin:/bin").c_str(), 1);
    std::string impresos = dir + "/impresos";
    std::filesystem::create_directories(impresos);
    escribeConfImpresoraTexto("CarpetaImpresoraFichero", impresos);
    // The destination dialog as it opens, cancelled.
    {
        anfitrion::ConductorWx c;
        c.fijaCaptura(dir + "/listado51_destinos.png");
        anfitrion::dialogos().fijaConductor(&c);
        puntos();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
    }
    // The print dialog from its "Seleccionar" button, cancelled; then the
    // destination dialog cancelled too.
    {
        anfitrion::ConductorWx c;
        c.fijaCaptura(dir + "/impresoras.png");
        // All three steps are for listado51. The print dialog has none and is cancelled, after
        // which the last step cancels the destination dialog it returns to.
        pasos(c, "listado51", {"pon destino imp", "pulsa seleccionar", "pulsa cancel"});
        anfitrion::dialogos().fijaConductor(&c);
        puntos();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
    }
    // A PDF: the destination chosen in the window, the file given.
    {
        anfitrion::ConductorWx c;
        // Until now the chooser would have been cancelled; from here it answers with this path,
        // which is also the file read back below.
        usuario.fichero = dir + "/puntos.pdf";
        setenv("PATH", (inst.dir / "bin" + ":/usr/bin:/bin").c_str(), 1);
        EnteroConf("Impresora", "PDF.Ver", 1, 0, 0).setValor(0);
        pasos(c, "listado51", {"pon titulo Túnel de Vilanova", "pon destino pdf", "pulsa aceptar"});
        anfitrion::dialogos().fijaConductor(&c);
        puntos();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
        std::string t;
        EXPECT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/pdftotext", usuario.fichero, "-"}, &t), 0);
        EXPECT_NE(t.find("Túnel de Vilanova"), std::string::npos) << t;
    }
    // The file printer chosen in the print dialog: the listing drawn as a
    // table on its pages.
    {
        anfitrion::ConductorWx c;
        pasos(c, "listado51", {"pon destino imp", "pulsa seleccionar", "pulsa aceptar"});
        // The list counts from 0: Oficina comes first and the file printer after it, so 1 picks
        // the file printer.
        pasos(c, "impresoras", {"pon impresoras 1", "pulsa aceptar"});
        anfitrion::dialogos().fijaConductor(&c);
        puntos();
        anfitrion::dialogos().fijaConductor(nullptr);
        EXPECT_TRUE(c.fallos().empty()) << c.fallos()[0];
        // The text "hastial" is the code of P1, so finding it shows that a row reached the page
        // and not just the titles.
        std::string t;
        EXPECT_EQ(
            anfitrion::ejecutaPrograma({"/usr/bin/pdftotext", "-layout", impresos + "/Listado de puntos.pdf", "-"}, &t),
            0);
        EXPECT_NE(t.find("hastial"), std::string::npos) << t << usuario.texto();
    }
    // Both pictures come from the cancelled dialogs above and are checked once the outputs have
    // been tried.
    for (const char* png : {"/listado51_destinos.png", "/impresoras.png"})
        EXPECT_TRUE(colores(dir + png)) << png;
    // The folder setting, PATH and the session's interface outlive this test, so all three are put
    // back.
    escribeConfImpresoraTexto("CarpetaImpresoraFichero", "");
    setenv("PATH", pathAntes.c_str(), 1);
    // The session holds a pointer to usuario, which is destroyed before inst, so it must be given
    // the installation's interface first.
    anfitrion::sesion().fijaInterfaz(&inst.interfaz);
}
