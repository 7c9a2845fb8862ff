// The points listing of the example tunnel through the host program, sent
// to each destination the listing dialog offers from the command's dialog:
// the printer (the file printer), the text file, the word processor, the
// spreadsheet, the HTML page and the PDF; the drawing is not offered while
// the command's dialog is open.
#include "tunnel/base/tests/ayuda_modulo.h"

#include <sys/stat.h>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

class DestinosEnAnfitrion : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = dir / "obra";
        fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
        fs::create_directories(dir / "bin");
        const std::string stub = dir / "bin/xdg-open";
        pruebas::escribeTexto(stub, "#!/bin/sh\nprintf '[%s]\\n' \"$@\" >> '" + (dir / "abiertos.txt") + "'\n");
        chmod(stub.c_str(), 0755);
        // No print system: only the file printer.
        pruebas::escribeTexto(dir / "bin/lpstat", "#!/bin/sh\nexit 1\n");
        chmod((dir / "bin/lpstat").c_str(), 0755);
        const char* antes = std::getenv("PATH");
        path = antes ? antes : "/usr/bin:/bin";
        setenv("PATH", ((dir / "bin") + ":/usr/bin:/bin").c_str(), 1);
        fs::create_directories(dir / "impresos");
        escribeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\Impresora", "CarpetaImpresoraFichero",
                        plataforma::ValorRegistro::texto(dir / "impresos"));
        escribeRegistro("Software\\Quorvel\\XkeGalerix\\Config\\Impresora", "PDF.Ver",
                        plataforma::ValorRegistro::entero(0));
    }
    void TearDown() override { setenv("PATH", path.c_str(), 1); }
    std::string obra, path;
};

}  // namespace

TEST_F(DestinosEnAnfitrion, SeisDestinosDelListadoDePuntos) {
    const std::string texto = dir / "puntos.txt", pdf = dir / "puntos.pdf";
    // The file answers go first, in the order the choosers open.
    std::string guion = "orden KVR5_GALERIX_LISTADOPUNTOS\nfichero " + obra + "/variante.prj\nfichero " + pdf + "\n";
    for (const char* d : {"imp", "fich", "word", "excel", "html", "pdf"}) {
        guion += "dialogo ListadoDePuntos pulsa imprimir\n";
        guion += "dialogo listado51 pon titulo Variante de Somosierra\n";
        guion += std::string("dialogo listado51 pon destino ") + d + "\n";
        if (std::string(d) == "fich")
            guion += "dialogo listado51 pon fichero " + texto + "\n";
        guion += "dialogo listado51 pulsa aceptar\n";
    }
    guion += "dialogo ListadoDePuntos pulsa accept\n";
    std::string t = ejecuta(guion, {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    auto pdftotext = [](const std::string& f) {
        std::string s;
        EXPECT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/pdftotext", "-layout", f, "-"}, &s), 0) << f;
        return s;
    };
    // The printer: the file printer's folder holds the listing.
    std::string impreso = pdftotext(dir / "impresos/Listado de puntos.pdf");
    EXPECT_TRUE(contiene(impreso, "Variante de Somosierra")) << impreso;
    EXPECT_TRUE(contiene(impreso, "437330.308")) << impreso;
    EXPECT_TRUE(contiene(pruebas::leeTexto(texto), "Variante de Somosierra"));
    // The viewers are not waited for: their record comes when they run.
    std::string abiertos = pruebas::esperaLineas(dir / "abiertos.txt", 3);
    for (const char* e : {".docx]", ".xlsx]", "xkelistado.html]"})
        EXPECT_TRUE(contiene(abiertos, e)) << e << "\n" << abiertos;
    std::string p = pdftotext(pdf);
    EXPECT_TRUE(contiene(p, "Variante de Somosierra")) << p;
    EXPECT_TRUE(contiene(p, "Épsilon")) << p;
}
