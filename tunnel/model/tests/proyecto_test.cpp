// The tunnel project file: keys of both flavours, the order of sections,
// refused keys, the version-5 copy of "TRA1", paths made absolute in the
// project's folder, byte-exact writes, and files written by other programs.
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace galerix;

namespace {

// Checks the project model by writing small project files in a temporary folder, opening them and
// comparing the table of file slots, the stored version and the text written back. Failures are
// not thrown but added to a list of notices, so the constants here are the exact notices the tests
// expect, compared by value and in order. In the fixture that list is shared by all the calls of a
// test, which is why many tests end by asserting that it is still empty. Tests of path handling
// and key lookup need no project and run without the fixture.
const Aviso INCOMPATIBLE = Aviso::deTexto("Version del proyecto incompatible, hay campos que no corresponden");
const Aviso CLAVE_INVALIDA = Aviso::deTexto("clave invalida en Proyecto::InsertarFichero");
const Aviso NO_SE_LEE(AVISO_TUNEL, 1, 57);
const Aviso NO_SE_ESCRIBE(AVISO_TUNEL, 1, 58);

class ProyectoTest : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    // Built from obra, so it must stay declared after it: members are initialised in declaration
    // order. The final slash lets tests append a bare file name.
    std::string carpeta = obra.ruta() + "/";
    // What the project gave back to tell, in order.
    Avisos avisos;

    // The result of abre is dropped, so a failed opening shows only in the fields or in avisos.
    // Calls with the default name write to the same tunel.prj, each replacing the text of the one
    // before.
    Proyecto lee(const std::string& contenido, const std::string& nombre = "tunel.prj") {
        Proyecto p;
        p.abre(obra.escribe(nombre, contenido), avisos);
        return p;
    }
};

}  // namespace

// An extension counts only after the last separator of either kind. In "C:\\obra.old\\tunel" the
// dot belongs to the folder, so ".prj" is appended instead of cutting the path at "C:\\obra".
TEST(RutasProyecto, NombresDerivados) {
    struct {
        const char* ruta;
        const char* ext;
        const char* cambiada;
    } casos[] = {
        {"a.b.c", "asg", "a.b.asg"},
        {"C:\\obra.old\\tunel", "prj", "C:\\obra.old\\tunel.prj"},
        {"C:\\obra\\tunel", "inf", "C:\\obra\\tunel.inf"},
        {"/obra.v1/tunel", "inf", "/obra.v1/tunel.inf"},
        {"tunel", "prj", "tunel.prj"},
        {"", "prj", ".prj"},
        {"/obra/tunel.prj", "asg", "/obra/tunel.asg"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(cambiaExtension(c.ruta, c.ext), c.cambiada) << c.ruta;
    EXPECT_EQ(getNombreFichero("C:\\obra\\eje.eje"), "eje.eje");
    EXPECT_EQ(getNombreFichero("/obra/eje.eje"), "eje.eje");
    EXPECT_EQ(getNombreFichero("eje.eje"), "eje.eje");
    // A path that ends in a separator has an empty file name, which is what later leaves a project
    // slot empty for an entry such as "sub/".
    EXPECT_EQ(getNombreFichero("C:\\obra\\"), "");
    EXPECT_EQ(getDirectorio("C:\\obra\\eje.eje"), "C:\\obra\\");
    EXPECT_EQ(getDirectorio("/obra/eje.eje"), "/obra/");
    EXPECT_EQ(getDirectorio(""), "");
    EXPECT_FALSE(esFicheroLegible(""));
    EXPECT_FALSE(esFicheroLegible("/"));
    pruebas::CarpetaTemporal d;
    EXPECT_TRUE(esFicheroLegible(d.escribe("x.eje", "1")));
}

// The numbered keys run from 1 to 10, and the bare key means number 1: "tra" fills FP_TRA1 and
// "TRA10" fills FP_TRA1 + 9, while "tra0" and "tra11" are refused.
TEST(FicherosProyecto, ClavesDeAmbasFormas) {
    struct {
        const char* clave;
        int slot;  // -1: refused
    } casos[] = {
        {"per1", FP_PERALTES},
        {"PER1", FP_PERALTES},
        {"tra11", -1},
        {"tra0", -1},
        {"tra", FP_TRA1},
        {"TRA10", FP_TRA1 + 9},
        {"img", FP_IMG1},
        {"IMG10", FP_IMG1 + 9},
        {"Eje", FP_EJE},
        {"EJE", FP_EJE},
        {"Bases", FP_BASES},
        {"bse", FP_BASES},
        {"Modificado", FP_MODIFICADO},
        {"SeccionTunel", FP_SECCION_TUNEL},
        {"tnl", FP_SECCION_TUNEL},
        {"lea", FP_LEA},
        {"dxf", FP_DXF},
        {"BDC", FP_BDC},
        {"xyz", -1},
        {"", -1},
        {"eje1", FP_EJE},
        {"Asignacion", -1},
        {"lrotura", FP_LROTURA},
    };
    for (const auto& c : casos) {
        // A fresh table for each key, so that the loop below can require exactly one filled slot.
        // For a refused key the slot is -1, which no index equals, so the whole table must still
        // be empty.
        FicherosProyecto t;
        const bool aceptada = t.setFichero(c.clave, "f.x");
        EXPECT_EQ(aceptada, c.slot >= 0) << c.clave;
        for (int i = 0; i < NUM_FICHEROS_PROYECTO; ++i)
            EXPECT_EQ(t[i], i == c.slot ? "f.x" : "") << c.clave << " slot " << i;
    }
}

// The version known when a key is read decides what the key does. TRA1 is copied to FP_MODIFICADO
// only once version 5 has been read, so with [Ficheros] placed first the copy is not made. With no
// version at all, the number stays 0 and the long key Modificado is accepted.
TEST_F(ProyectoTest, LecturaPorVersionesYSecciones) {
    struct {
        const char* nombre;
        const char* contenido;
        int version;
        const char* modificado;  // slot 5, relative to the folder ("" empty)
        const char* tra1;        // slot 17
    } casos[] = {
        {"solo TRA1 en version 5", "[Version]\n5\n[Ficheros]\nTRA1=perfiles.tra\n", 5, "perfiles.tra", "perfiles.tra"},
        {"TRA1 en version 2 no alimenta Modificado", "[Version]\n2\n[Ficheros]\nTRA1=perfiles.tra\n", 2, "",
         "perfiles.tra"},
        {"Ficheros antes que Version", "[Ficheros]\nTRA1=perfiles.tra\n\n[Version]\n5\n", 5, "", "perfiles.tra"},
        {"claves largas en version 5", "[Version]\n5\n[Ficheros]\nModificado=m.tra\n", 5, "", ""},
        {"cabeceras en otra caja", "[VERSION]\n5\n[ficheros]\nTRA=t.tra\n", 5, "t.tra", "t.tra"},
        {"sin version", "[Ficheros]\nModificado=m.tra\n", 0, "m.tra", ""},
    };
    for (const auto& c : casos) {
        Proyecto p = lee(c.contenido);
        EXPECT_EQ(p.version, c.version) << c.nombre;
        // An empty expected name means an empty slot, not the bare folder, hence the test before
        // joining it to carpeta.
        EXPECT_EQ(p.ficheros[FP_MODIFICADO], *c.modificado ? carpeta + c.modificado : "") << c.nombre;
        EXPECT_EQ(p.ficheros[FP_TRA1], *c.tra1 ? carpeta + c.tra1 : "") << c.nombre;
        // No case names an assignment file: its path comes from the project's own, with the
        // extension changed to asg.
        EXPECT_EQ(p.ficheros[FP_ASIGNACION], carpeta + "tunel.asg") << c.nombre;
    }
    // The long key ignored in the version 5 case therefore passes without a notice, unlike an
    // unknown key.
    EXPECT_TRUE(avisos.empty());
}

// Calls lee directly on a table already filled. The unknown key xyz ends the useful part of the
// reading: Eje before it is stored, but Rasante after it is not, so the old name stays and is only
// made absolute. The call still returns 1, and abc adds no second notice.
TEST_F(ProyectoTest, PrimeraClaveDesconocidaAvisaUnaVez) {
    Proyecto p;
    p.ficheros[FP_RASANTE] = "anterior.ras";
    p.ruta = obra.escribe("tunel.prj", "[Version]\n2\n[Ficheros]\nEje=eje.eje\nxyz=1\nRasante=r.ras\nabc=2\n");
    ASSERT_EQ(p.lee(p.ficheros, p.ruta, avisos), 1);
    EXPECT_EQ(p.ficheros[FP_EJE], carpeta + "eje.eje");
    EXPECT_EQ(p.ficheros[FP_RASANTE], carpeta + "anterior.ras");
    EXPECT_EQ(avisos, Avisos{INCOMPATIBLE});
}

TEST_F(ProyectoTest, FicherosDeOtrosProgramasSeLeenIgual) {
    // Left without a final line end, so that each case can add its own or none.
    const std::string base = "[Version]\n5\n[Tipo]\nTUNEL\n[Ficheros]\nEJE=eje.eje\nRAS=r.ras\nTRA1=perfiles.tra";
    struct {
        const char* nombre;
        std::string contenido;
    } casos[] = {
        {"LF", base + "\n"},
        {"CRLF",
         [&] {
             std::string s;
             // Each line feed becomes a CRLF pair and other characters are copied as they are.
             for (char ch : base + "\n")
                 s += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
             return s;
         }()},
        {"sin fin de linea final", base},
        {"CRLF sin fin de linea final",
         "[Version]\r\n5\r\n[Ficheros]\r\nEJE=eje.eje\r\nRAS=r.ras\r\nTRA1=perfiles.tra"},
        {"carpetas de Windows",
         "[Version]\n5\n[Ficheros]\nEJE=C:\\obras\\eje.eje\nRAS=D:\\otra\\r.ras\nTRA1=perfiles.tra\n"},
        {"carpetas de otro sistema", "[Version]\n5\n[Ficheros]\nEJE=/viejo/eje.eje\nRAS=r.ras\nTRA1=./perfiles.tra\n"},
        {"marca de orden UTF-8", "\xEF\xBB\xBF" + base + "\n"},
    };
    // One set of expected values serves all the cases: whatever folder an entry names, only its
    // last component is kept and joined to the project's folder.
    for (const auto& c : casos) {
        Proyecto p = lee(c.contenido);
        EXPECT_EQ(p.version, 5) << c.nombre;
        EXPECT_EQ(p.ficheros[FP_EJE], carpeta + "eje.eje") << c.nombre;
        EXPECT_EQ(p.ficheros[FP_RASANTE], carpeta + "r.ras") << c.nombre;
        EXPECT_EQ(p.ficheros[FP_TRA1], carpeta + "perfiles.tra") << c.nombre;
        EXPECT_EQ(p.ficheros[FP_MODIFICADO], carpeta + "perfiles.tra") << c.nombre;
    }
}

// Only the last component of an entry survives, so climbing with ".." leads nowhere else. Where
// that component is "..", "." or empty, as in "sub/", there is no file name and the slot stays
// empty.
TEST_F(ProyectoTest, NingunFicheroFueraDeLaCarpetaDelProyecto) {
    Proyecto p = lee(
        "[Version]\n5\n[Ficheros]\nEJE=..\\..\\eje.eje\nRAS=..\nRES=../../../etc/resultados.txt\nTNL=.\nLON=sub/\n");
    EXPECT_EQ(p.ficheros[FP_EJE], carpeta + "eje.eje");
    EXPECT_EQ(p.ficheros[FP_RASANTE], "");
    EXPECT_EQ(p.ficheros[FP_RESULTADOS], carpeta + "resultados.txt");
    EXPECT_EQ(p.ficheros[FP_SECCION_TUNEL], "");
    EXPECT_EQ(p.ficheros[FP_LONGITUDINALES], "");
}

TEST_F(ProyectoTest, EscriturasExactas) {
    // Version 5 and version 2 as read and written again, from another folder.
    for (const char* nombre : {"version5.prj", "version2.prj"}) {
        const std::string original = pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/" + nombre);
        Proyecto p = lee(original);
        // guarda writes to ruta, so changing it sends the copy to a new file.
        p.ruta = obra / "copia.prj";
        ASSERT_EQ(p.guarda(avisos), 1);
        EXPECT_EQ(pruebas::leeTexto(p.ruta), original) << nombre;
    }
    // A stored path of another folder is written as its name and read back here.
    Proyecto p;
    p.version = 5;
    p.ruta = obra / "nuevo.prj";
    p.ficheros[FP_EJE] = "D:\\otra\\eje.eje";
    p.ficheros[FP_RASANTE] = "/otra/r.ras";
    ASSERT_EQ(p.guarda(avisos), 1);
    const std::string texto = pruebas::leeTexto(p.ruta);
    // The line ends on both sides of the searched text make it match a whole line, so a path left
    // in front of the name would fail.
    EXPECT_NE(texto.find("\nEJE=eje.eje\n"), std::string::npos);
    EXPECT_NE(texto.find("\nRAS=r.ras\n"), std::string::npos);
    // An empty slot still gets its line, with nothing after the equals sign.
    EXPECT_NE(texto.find("\nBSE=\n"), std::string::npos);
    Proyecto q;
    q.abre(p.ruta, avisos);
    EXPECT_EQ(q.ficheros[FP_EJE], carpeta + "eje.eje");
    EXPECT_EQ(q.ficheros[FP_BASES], "");
    // guardaComo empties the table and writes no "[Configuracion]".
    Proyecto c = lee(pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/version5.prj"));
    // Set to 2 so that the 5 found after guardaComo can only have come from that call.
    c.version = 2;
    ASSERT_EQ(c.guardaComo(obra / "como.prj", 2, avisos), 1);
    EXPECT_EQ(c.version, 5);
    // guardaComo does not move the project to the new file; a caller that wants to go on working
    // there must set ruta itself.
    EXPECT_EQ(c.ruta, carpeta + "tunel.prj");
    for (int i = 0; i < NUM_FICHEROS_PROYECTO; ++i)
        EXPECT_EQ(c.ficheros[i], "") << i;
    EXPECT_EQ(pruebas::leeTexto(obra / "como.prj"),
              pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/guardado_como.prj"));
    EXPECT_TRUE(avisos.empty());
}

TEST_F(ProyectoTest, InsertarFicheroSegunVersion) {
    Proyecto p = lee(pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/version2.prj"));
    // The same number 5 lands in FP_TRA1 for a version 2 project and in FP_MODIFICADO for a
    // version 5 one. The project file is rewritten within the call, so the text can be checked
    // with no guarda.
    ASSERT_EQ(p.InsertarFichero(obra / "nuevos.tra", 5, avisos), 1);
    EXPECT_EQ(p.ficheros[FP_TRA1], obra / "nuevos.tra");
    // Version 2 has no long key for it: it keeps its short one.
    EXPECT_NE(pruebas::leeTexto(p.ruta).find("\nTRA1=nuevos.tra\n"), std::string::npos);
    Proyecto q = lee(pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/version5.prj"), "cinco.prj");
    // The folder /lejos is lost in the file, which holds only the name; reopening places it in the
    // project's folder.
    ASSERT_EQ(q.InsertarFichero(std::string("/lejos/nuevos.tra"), 5, avisos), 1);
    Proyecto r;
    r.abre(q.ruta, avisos);
    EXPECT_EQ(r.ficheros[FP_MODIFICADO], carpeta + "nuevos.tra");
    EXPECT_TRUE(avisos.empty());
    // Numbers outside the accepted range, 16 and -1 here, return 0 and add one notice each.
    EXPECT_EQ(q.InsertarFichero("x", 16, avisos), 0);
    EXPECT_EQ(q.InsertarFichero("x", -1, avisos), 0);
    EXPECT_EQ(avisos, (Avisos{CLAVE_INVALIDA, CLAVE_INVALIDA}));
}

TEST_F(ProyectoTest, EscrituraFallidaAvisaYConservaElFichero) {
    const std::string original = pruebas::leeTexto(std::string(QUORVEL_DATOS_TUNEL) + "/version5.prj");
    Proyecto p = lee(original);
    // Mode 0444 removes the write permission. POSIX systems do not hold root to it, so the
    // failures expected below need an ordinary user.
    ASSERT_EQ(chmod(p.ruta.c_str(), 0444), 0);
    p.ficheros[FP_EJE] = "otro.eje";
    avisos.clear();
    EXPECT_EQ(p.guarda(avisos), 0);
    EXPECT_EQ(p.guardaComo(p.ruta, 2, avisos), 0);
    EXPECT_EQ(pruebas::leeTexto(p.ruta), original);
    EXPECT_EQ(avisos, (Avisos{NO_SE_ESCRIBE, NO_SE_ESCRIBE}));
    // The parent folders do not exist and are not created, so this write fails with the same
    // notice.
    Proyecto q;
    EXPECT_EQ(q.escribeFichero(obra / "no/existe/x.prj", avisos), 0);
    // Nothing to open: the reason of the read, and the table stays.
    Proyecto r;
    r.ficheros[FP_EJE] = "queda.eje";
    EXPECT_FALSE(r.abre(obra / "no_existe.prj", avisos));
    EXPECT_EQ(r.ficheros[FP_EJE], "queda.eje");
    // The list was not cleared after the first check, so it holds the two earlier failures, then
    // the missing folder, then the failed read.
    EXPECT_EQ(avisos, (Avisos{NO_SE_ESCRIBE, NO_SE_ESCRIBE, NO_SE_ESCRIBE, NO_SE_LEE}));
}

TEST_F(ProyectoTest, TituloYAutor) {
    Proyecto p;
    p.ruta = obra / "tunel.prj";
    // There is no tunel.inf yet: the call still succeeds and fills in the default title and
    // author.
    EXPECT_TRUE(p.leeTituloAutor());
    EXPECT_EQ(p.titulo, "Proyecto");
    EXPECT_EQ(p.autor, "Autor");
    p.titulo = "Túnel de Somosierra";
    p.autor = "Ana Núñez";
    ASSERT_TRUE(p.guardaTituloAutor());
    // The file takes the project's path with the extension inf and holds the title and the author,
    // one line each.
    EXPECT_EQ(pruebas::leeTexto(obra / "tunel.inf"), "Túnel de Somosierra\nAna Núñez\n");
    Proyecto q;
    q.ruta = p.ruta;
    obra.escribe("tunel.inf", "Titulo\r\nAutora");  // CRLF, no final line end
    q.leeTituloAutor();
    EXPECT_EQ(q.titulo, "Titulo");
    EXPECT_EQ(q.autor, "Autora");
    ASSERT_EQ(chmod((obra / "tunel.inf").c_str(), 0444), 0);
    EXPECT_FALSE(p.guardaTituloAutor());
    EXPECT_EQ(pruebas::leeTexto(obra / "tunel.inf"), "Titulo\r\nAutora");
}

TEST_F(ProyectoTest, EstaEnDirectorio) {
    Proyecto p;
    p.ruta = "/obra/tunel.prj";
    // A relative name counts as being in the project's folder, and so does one behind ".\\". An
    // absolute path must match the folder exactly, including upper and lower case.
    EXPECT_TRUE(p.estaEnDirectorio("eje.eje"));
    EXPECT_TRUE(p.estaEnDirectorio(".\\eje.eje"));
    EXPECT_TRUE(p.estaEnDirectorio("/obra/eje.eje"));
    EXPECT_FALSE(p.estaEnDirectorio("/Obra/eje.eje"));
    EXPECT_FALSE(p.estaEnDirectorio("/otra/eje.eje"));
}

TEST_F(ProyectoTest, InformacionDelEjemplo) {
    Proyecto p;
    ASSERT_TRUE(p.abre(std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.prj", avisos));
    Aviso motivo;
    const InfoProyecto info = p.getInformacion(true, motivo);
    EXPECT_DOUBLE_EQ(info.pkInicialEje, 0.0);
    EXPECT_GT(info.pkFinalEje, 2000.0);
    EXPECT_DOUBLE_EQ(info.pkInicialRasante, 0.0);
    EXPECT_DOUBLE_EQ(info.pkFinalRasante, 2016.777);
    EXPECT_DOUBLE_EQ(info.pkInicialPeraltes, 0.0);
    EXPECT_GT(info.pkFinalPeraltes, 0.0);
    // The survey: 31 profiles of 20 points.
    EXPECT_EQ(info.numeroPuntos, 620);
    // The points file: its lines, the last one also without its line end.
    p.ficheros[FP_PUNTOS] = obra.escribe("p.pun", "1\n2\n3\n");
    // Replacing the slot is enough, as the information is worked out again from the table at each
    // call.
    EXPECT_EQ(p.getInformacion(true, motivo).numeroPuntos, 3);
    p.ficheros[FP_PUNTOS] = obra.escribe("q.pun", "1\r\n2\r\n3");
    EXPECT_EQ(p.getInformacion(true, motivo).numeroPuntos, 3);
    // With false the points are not counted and the number stays 0, although the file is there.
    EXPECT_EQ(p.getInformacion(false, motivo).numeroPuntos, 0);
    EXPECT_FALSE(motivo.hay());
    EXPECT_TRUE(avisos.empty());
}

TEST_F(ProyectoTest, ElEjemploLoEscribeNuestroEscritor) {
    Proyecto p;
    ASSERT_EQ(p.guardaComo(obra / "variante.prj", 2, avisos), 1);
    // Needed because guardaComo leaves ruta alone, and the insertions below write to ruta.
    p.ruta = obra / "variante.prj";
    ASSERT_EQ(p.InsertarFichero("variante.eje", 1, avisos), 1);
    ASSERT_EQ(p.InsertarFichero("variante.ras", 2, avisos), 1);
    ASSERT_EQ(p.InsertarFichero("variante.per", 3, avisos), 1);
    // The files are inserted out of numeric order, 14 before 4, and the text must still equal the
    // sample's.
    ASSERT_EQ(p.InsertarFichero("variante.tnl", 14, avisos), 1);
    ASSERT_EQ(p.InsertarFichero("variante.pun", 4, avisos), 1);
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(pruebas::leeTexto(p.ruta), pruebas::leeTexto(std::string(QUORVEL_EJEMPLOS) + "/tunel/variante.prj"));
}

TEST_F(ProyectoTest, FicherosNecesariosParaLosPerfiles) {
    FicherosProyecto f;
    f[FP_PUNTOS] = obra.escribe("campo.pun", "1 0 0 0\n");
    // This path is only named, never written, so the axis is the missing file in the checks below.
    f[FP_EJE] = obra / "falta.eje";
    f[FP_RASANTE] = obra.escribe("r.ras", "0 100\n");
    f[FP_SECCION_TUNEL] = obra.ruta();  // a folder does not read as a file
    f[FP_ASIGNACION] = "";
    // An empty file still counts as legible: opening it is what matters, not its contents.
    f[FP_BASES] = obra.escribe("b.bas", "");
    EXPECT_EQ(f.getFicherosLegibles(),
              FicherosProyecto::LEGIBLE_PUNTOS | FicherosProyecto::LEGIBLE_RASANTE | FicherosProyecto::LEGIBLE_BASES);
    // What is missing is given in order; the model itself tells nothing.
    Avisos avisos;
    // Only the files whose bits are asked for are checked, so the missing axis does no harm here.
    EXPECT_TRUE(f.compruebaFicherosPerfiles(1 | 4, avisos));
    EXPECT_TRUE(avisos.empty());
    // The missing axis is told once.
    EXPECT_FALSE(f.compruebaFicherosPerfiles(1 | 2, avisos));
    EXPECT_EQ(avisos, (Avisos{Aviso(AVISO_TUNEL, 1, 62)}));
    // Every missing file in order; the assignment file alone stops at once.
    f[FP_PUNTOS].clear();
    avisos.clear();
    // With the points path now cleared, all four requested files fail, and the notice for the
    // points, 64, comes before that for the axis, 62.
    EXPECT_FALSE(f.compruebaFicherosPerfiles(1 | 2 | 16 | 32, avisos));
    EXPECT_EQ(avisos, (Avisos{Aviso(AVISO_TUNEL, 1, 64), Aviso(AVISO_TUNEL, 1, 62), Aviso(AVISO_TUNEL, 1, 65),
                              Aviso(AVISO_TUNEL, 1, 60)}));
    EXPECT_EQ(inst.interfaz.abiertos, 0);
}
