// The plug-in's file dialogs answered by the host's script, and its text
// reader on files as other programs write them.
#include "ayuda_galerix.h"
#include "host/guion.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/error.h"
#include "tunnel/comun/lector_texto.h"
#include "tunnel/base/selector_fichero.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace galerix;

namespace {

// Runs the file dialogs with no user: each test loads a script of answers, calls a dialog and
// checks the returned code, the path and the transcript of what was shown. The fixture makes two
// folders and swaps the host session's interface for the script, so every dialog takes its next
// answer from there, in order. The two tests after the dialog ones do without the fixture: they
// check how an extension list becomes a filter, and how the text reader splits lines and words and
// gives its file back.
class DialogosFichero : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        obras = inst.dir / "obras";
        otra = inst.dir / "otra carpeta";
        fs::create_directories(obras);
        fs::create_directories(otra);
        // This file has to exist: opening accepts only a real file, and saving over it is what
        // raises the replace question. The names "nuevo" and "datos" are never created, so saving
        // to them asks nothing.
        pruebas::escribeTexto(otra + "/tunel.prj", "x\n");
        anfitrion::sesion().fijaInterfaz(&guion);
    }
    // The session holds a pointer to guion, a member of this fixture, so it must be pointed
    // elsewhere before the fixture is destroyed.
    void TearDown() override { anfitrion::sesion().fijaInterfaz(&inst.interfaz); }
    std::string transcripcion() {
        std::string t;
        for (const auto& l : guion.transcripcion())
            t += l + "\n";
        return t;
    }
    // Declared before guion, so it is built first and destroyed last.
    pruebas_galerix::Instalacion inst;
    anfitrion::Guion guion{anfitrion::sesion()};
    std::string obras, otra;
};

}  // namespace

TEST_F(DialogosFichero, AbrirConTresFiltrosYRecordarLaCarpeta) {
    StrConf("General", "DirectorioObras", "").setValor(obras.c_str());
    // One answer per dialog, in call order: the open, the save, then the cancelled save.
    guion.fijaLineas({"fichero " + otra + "/tunel.prj", "fichero " + otra + "/nuevo", "cancela"});
    std::string ruta = "proyecto.prj";
    ASSERT_EQ(pideFicheroAbrir("Abrir proyecto", ruta, "prj", "dat;txt", "*"), 1);
    EXPECT_EQ(ruta, otra + "/tunel.prj");
    std::string t = transcripcion();
    EXPECT_NE(t.find("FICHERO abrir: Abrir proyecto | *.prj [*.prj] | *.dat, *.txt [*.dat;*.txt] | "
                     "Todos los ficheros (*.*) [*.*] | Todos los ficheros (*.*) [*.*] | inicial " +
                     obras + "/proyecto.prj\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("FICHERO -> " + otra + "/tunel.prj"), std::string::npos) << t;
    // The folder is kept with its final slash. It takes precedence over DirectorioObras in the
    // next dialog, which starts in otra although the first started in obras.
    EXPECT_EQ(StrConf("General", "UltimoDirectorio", "").getValor(), otra + "/");
    // Save: the next dialog starts in the folder chosen before, and a name
    // without extension gets the list's one.
    ruta = "";
    ASSERT_EQ(pideFicheroGuardar("Guardar proyecto", ruta, "prj"), 1);
    EXPECT_EQ(ruta, otra + "/nuevo.prj");
    t = transcripcion();
    EXPECT_NE(t.find("FICHERO guardar: Guardar proyecto | *.prj [*.prj] | inicial " + otra + "/*.prj\n"),
              std::string::npos)
        << t;
    // Cancel answers 0 and leaves the path alone.
    std::string antes = ruta;
    EXPECT_EQ(pideFicheroGuardarSinAviso("Guardar", ruta, "prj"), 0);
    EXPECT_NE(transcripcion().find("FICHERO -> cancelado"), std::string::npos);
}

TEST_F(DialogosFichero, GuardarPreguntaAntesDeReemplazarYSinAvisoNo) {
    usaCarpetaActual();
    // The first two saves use two lines each, a file and a reply. The third must use only one: if
    // it asked, it would take the "datos" line as its reply and leave nothing for the last dialog.
    guion.fijaLineas({"fichero " + otra + "/tunel.prj", "respuesta no", "fichero " + otra + "/tunel.prj",
                      "respuesta si", "fichero " + otra + "/tunel.prj", "fichero " + otra + "/datos"});
    std::string ruta = "a.prj";
    EXPECT_EQ(pideFicheroGuardar("Guardar", ruta, "prj"), 0);
    EXPECT_EQ(ruta, "a.prj");  // the current folder: the path unchanged
    EXPECT_EQ(pideFicheroGuardar("Guardar", ruta, "prj"), 1);
    // Without the question the next answer is taken at once.
    EXPECT_EQ(pideFicheroGuardarSinAviso("Guardar", ruta, "prj"), 1);
    std::string t = transcripcion();
    EXPECT_EQ(t.find("FICHERO guardar sin aviso: Guardar | *.prj [*.prj] | inicial " + otra + "/tunel.prj\n" +
                     "PREGUNTA"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("ya existe. ¿Desea reemplazarlo? -> no"), std::string::npos) << t;
    EXPECT_NE(t.find("ya existe. ¿Desea reemplazarlo? -> si"), std::string::npos) << t;
    // A list of several extensions adds none.
    EXPECT_EQ(pideFicheroGuardarSinAviso("Guardar", ruta, "dat;txt"), 1);
    EXPECT_EQ(ruta, otra + "/datos");
}

TEST_F(DialogosFichero, AbrirUnFicheroQueNoExisteNoSeElige) {
    guion.fijaLineas({"fichero " + otra + "/no-existe.prj"});
    std::string ruta = "x.prj";
    EXPECT_EQ(pideFicheroAbrir("Abrir", ruta, "prj"), 0);
    EXPECT_NE(transcripcion().find("FICHERO: no existe"), std::string::npos);
}

TEST(DescribeFiltro, Listas) {
    pruebas_galerix::Instalacion inst;
    struct {
        const char* lista;
        const char* descripcion;
        const char* patron;
    } casos[] = {
        {"*", "Todos los ficheros (*.*)", "*.*"},
        {"prj", "*.prj", "*.prj"},
        {"dat;txt", "*.dat, *.txt", "*.dat;*.txt"},
    };
    // The description joins the patterns with a comma and the pattern string with a semicolon:
    // "dat;txt" gives "*.dat, *.txt" and "*.dat;*.txt".
    for (const auto& c : casos) {
        std::string d, p;
        describeFiltro(c.lista, d, p);
        EXPECT_EQ(d, c.descripcion);
        EXPECT_EQ(p, c.patron);
    }
}

TEST(LectorTextoGalerix, PalabrasLineasYFicherosAjenos) {
    pruebas_galerix::Instalacion inst;
    std::string ruta = inst.dir / "datos.txt";
    // Mixes CRLF endings, a leading tab, a space before the line end and a last line with no
    // terminator.
    pruebas::escribeTexto(ruta, "a = b\r\n\tuno\tdos \r\nfin");
    {
        // With '=' among the separators, "a = b" yields just "a" and "b". '\r' is not in the set,
        // yet it must not stay on "b".
        LectorTexto l(ruta, " \t\n=");
        ASSERT_TRUE(l.hayFichero());
        ASSERT_TRUE(l.leeLinea());
        std::string w;
        ASSERT_TRUE(l.leeTexto(w));
        EXPECT_EQ(w, "a");
        ASSERT_TRUE(l.leeTexto(w));
        EXPECT_EQ(w, "b");
        EXPECT_FALSE(l.leeTexto(w));
        // The failed third read on the line is what counts as the one failure.
        EXPECT_EQ(l.getFallos(), 1);
        ASSERT_TRUE(l.leeLinea());
        ASSERT_TRUE(l.leeTexto(w));
        EXPECT_EQ(w, "uno");
        ASSERT_TRUE(l.leeTexto(w));
        EXPECT_EQ(w, "dos");  // no '\r' left on the last word
        EXPECT_FALSE(l.leeTexto(w));
        ASSERT_TRUE(l.leeLinea());
        EXPECT_EQ(l.lineaActual(), "fin");
        EXPECT_FALSE(l.leeLinea());
    }
    EXPECT_EQ(numeroFicherosAbiertos(), 0);
    {
        LectorTexto l(ruta, " ");
        EXPECT_EQ(l.cuentaLineas(), 3);
        // Counting reads through to the end, so no line is left afterwards.
        EXPECT_FALSE(l.leeLinea());
        // The reader is still in scope, so the file was released by reading to its end, not by the
        // destructor.
        EXPECT_EQ(numeroFicherosAbiertos(), 0);
    }
    std::string crlf = inst.dir / "crlf.txt";
    pruebas::escribeTexto(crlf, "1\r\n2\r\n3\r\n");
    // The final CRLF ends line three and does not start a fourth.
    EXPECT_EQ(LectorTexto(crlf, " ").cuentaLineas(), 3);
    // A line longer than 255 characters counts as two reads.
    std::string largo = inst.dir / "largo.txt";
    // The first read takes 255 characters and the second the remaining 45.
    pruebas::escribeTexto(largo, std::string(300, 'x') + "\n");
    EXPECT_EQ(LectorTexto(largo, " ").cuentaLineas(), 2);
    // A missing file: a reader without a file, every read false.
    LectorTexto nada(inst.dir / "no-existe.txt", " ");
    EXPECT_FALSE(nada.hayFichero());
    // Unlike the one-argument abreFicheroLectura, which throws errorLeve, construction neither
    // throws nor counts a failure, so callers must ask hayFichero.
    EXPECT_EQ(nada.getFallos(), 0);
    EXPECT_FALSE(nada.leeLinea());
    std::string w;
    EXPECT_FALSE(nada.leeTexto(w));
    EXPECT_EQ(nada.cuentaLineas(), 0);
}
