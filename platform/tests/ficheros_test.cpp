/*
 * Exercises saving through a replacement file, single temporary files and a run's private folder
 * against the real file system. A save goes through the constructor, escribe and confirma, and the
 * tests read the target between and after those steps, because only a successful confirma may
 * change it. Two helpers list a folder and recognise links, so that leftovers and links turned
 * into plain files show up. The last test also changes TMPDIR, which the whole process shares, and
 * puts it back at its end.
 */
#include "platform/ficheros.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using plataforma::FicheroSeguro;

TEST(FicheroSeguro, ReemplazaSoloAlConfirmar) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "eje.eje";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "antiguo\n"));
    {
        // Each block ends the life of its FicheroSeguro before the file is read again, so the
        // destructor's effect is checked along with that of confirma.
        FicheroSeguro f(ruta);
        ASSERT_TRUE(f.abierto());
        ASSERT_TRUE(f.escribe(std::string("nuevo\n")));
        EXPECT_EQ(pruebas::leeTexto(ruta), "antiguo\n") << "nothing replaced before confirming";
        EXPECT_TRUE(f.confirma());
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    {
        FicheroSeguro f(ruta);
        f.escribe(std::string("a medias"));
        // Not confirmed: as if the program had found an error half-way.
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    {
        FicheroSeguro f(ruta);
        f.escribe(std::string("fallido"));
        // Marks the save as failed although the text was handed over, so confirma must refuse and
        // keep the earlier contents.
        f.falla();
        EXPECT_FALSE(f.confirma());
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), "nuevo\n");

    // No temporary file is left behind.
    EXPECT_EQ(system(("test $(ls -A " + tmp.ruta() + " | wc -l) -eq 1").c_str()), 0);
}

TEST(FicheroSeguro, CarpetaInexistenteFallaSinEscribir) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "no-existe/eje.eje";
    FicheroSeguro f(ruta);
    EXPECT_FALSE(f.abierto());
    // Confirming a save that never opened is allowed and reports failure.
    EXPECT_FALSE(f.confirma());
    EXPECT_FALSE(f.getError().empty()) << "the reason to show";
}

TEST(FicheroSeguro, ConservaLosPermisos) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "x.ras";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "1"));
    // Set with chmod because the umask does not alter its result. A replacement created with
    // common default bits such as 0644 would differ from 0640 and fail the check.
    chmod(ruta.c_str(), 0640);
    FicheroSeguro f(ruta);
    f.escribe(std::string("2"));
    ASSERT_TRUE(f.confirma());
    struct stat st;
    ASSERT_EQ(stat(ruta.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Files in a folder, with what a symbolic link points to.
std::string contenidoCarpeta(const std::string& carpeta) {
    std::string salida;
    // The single quotes let the path hold spaces, but it must not hold a single quote. Sorting
    // fixes the order, so callers can compare the whole listing as one text with a name per line.
    FILE* p = popen(("cd '" + carpeta + "' && ls -A | sort").c_str(), "r");
    char linea[512];
    // If the command could not be started the loop is skipped and the result is empty.
    while (p != nullptr && std::fgets(linea, sizeof linea, p) != nullptr)
        salida += linea;
    if (p != nullptr)
        pclose(p);
    return salida;
}

// Uses lstat, which looks at the link itself where stat would follow it. A link whose target is
// missing therefore still counts as a link, and a path that does not exist gives false.
bool esEnlace(const std::string& ruta) {
    struct stat st;
    return lstat(ruta.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(FicheroSeguro, GuardarEnUnEnlaceEscribeEnSuDestino) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_EQ(mkdir((tmp / "obra").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((tmp / "trabajo").c_str(), 0755), 0);
    const std::string destino = tmp / "obra/eje.eje";
    ASSERT_TRUE(pruebas::escribeTexto(destino, "antiguo\n"));
    chmod(destino.c_str(), 0604);
    // A relative target is resolved from the link's own folder: "../obra/eje.eje" seen from
    // trabajo is obra/eje.eje. The third case points to the link the first one makes, so the order
    // of the cases matters.
    struct {
        const char* nombre;
        std::string enlace;
        std::string apunta;
    } casos[] = {
        {"enlace relativo a otra carpeta", tmp / "trabajo/eje.eje", "../obra/eje.eje"},
        {"enlace absoluto", tmp / "trabajo/absoluto.eje", destino},
        {"enlace a un enlace", tmp / "trabajo/doble.eje", "eje.eje"},
    };
    int n = 0;
    for (const auto& c : casos) {
        ASSERT_EQ(symlink(c.apunta.c_str(), c.enlace.c_str()), 0) << c.nombre;
        // The number makes each text different ("nuevo 1", "nuevo 2", "nuevo 3"), so a save that
        // changed nothing cannot pass on the text of the case before.
        const std::string texto = "nuevo " + std::to_string(++n) + "\n";
        FicheroSeguro f(c.enlace);
        ASSERT_TRUE(f.abierto()) << c.nombre << ": " << f.getError();
        f.escribe(texto);
        ASSERT_TRUE(f.confirma()) << c.nombre;
        EXPECT_TRUE(esEnlace(c.enlace)) << c.nombre << ": the link stays a link";
        EXPECT_EQ(pruebas::leeTexto(destino), texto) << c.nombre << ": the linked file holds the save";
        struct stat st;
        ASSERT_EQ(stat(destino.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0604u) << c.nombre << ": the replaced file's permission bits stay";
    }
    // The temporary files lived and died in the target's folder.
    EXPECT_EQ(contenidoCarpeta(tmp / "obra"), "eje.eje\n");
    // Just the three links are here; a temporary file made beside a link instead of beside its
    // target would appear in this listing.
    EXPECT_EQ(contenidoCarpeta(tmp / "trabajo"), "absoluto.eje\ndoble.eje\neje.eje\n");

    // A link to a file not made yet makes that file.
    const std::string colgante = tmp / "trabajo/nuevo.per";
    // The target does not exist yet, so stat on this link would fail, and the save has to work out
    // the destination from the link's text.
    ASSERT_EQ(symlink("../obra/nuevo.per", colgante.c_str()), 0);
    FicheroSeguro f(colgante);
    f.escribe(std::string("1 B\n"));
    ASSERT_TRUE(f.confirma());
    EXPECT_TRUE(esEnlace(colgante));
    EXPECT_EQ(pruebas::leeTexto(tmp / "obra/nuevo.per"), "1 B\n");
}

TEST(FicheroSeguro, UnFicheroDeSoloLecturaNoSeReemplaza) {
    // By its permission bits, so that root (who could write it) is refused too.
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "protegido.ras";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "bueno\n"));
    const std::string enlace = tmp / "enlace.ras";
    ASSERT_EQ(symlink("protegido.ras", enlace.c_str()), 0);
    // None of the three modes has a write bit. Mode 0 forbids reading too, yet the reason given
    // must still be the read-only one.
    for (mode_t modo : {0444, 0400, 0}) {
        chmod(ruta.c_str(), modo);
        // Tried directly and through the link, since it is the target's permission bits that
        // decide.
        for (const std::string& destino : {ruta, enlace}) {
            FicheroSeguro f(destino);
            EXPECT_FALSE(f.abierto()) << std::oct << modo;
            EXPECT_NE(f.getError().find("solo lectura"), std::string::npos) << f.getError();
            // Writing after a refused opening must have no effect on the target.
            f.escribe(std::string("malo\n"));
            EXPECT_FALSE(f.confirma());
        }
        // Readable again before the check, because after modes 0400 and 0 the reading must not
        // depend on who runs the test.
        chmod(ruta.c_str(), 0644);
        EXPECT_EQ(pruebas::leeTexto(ruta), "bueno\n");
    }
    // A folder where the file should be is no file to replace.
    ASSERT_EQ(mkdir((tmp / "carpeta.eje").c_str(), 0755), 0);
    FicheroSeguro carpeta(tmp / "carpeta.eje");
    EXPECT_FALSE(carpeta.abierto());
    EXPECT_FALSE(carpeta.getError().empty());
    // Nothing was left behind.
    EXPECT_EQ(contenidoCarpeta(tmp.ruta()), "carpeta.eje\nenlace.ras\nprotegido.ras\n");
}

TEST(FicheroTemporal, UnicoYBorradoAlAcabar) {
    std::string a, b;
    {
        // Both live at once and ask for the same name, so different paths can only come from the
        // class making them unique.
        plataforma::FicheroTemporal t1("importado.eje"), t2("importado.eje");
        ASSERT_TRUE(t1.valido());
        a = t1.ruta();
        b = t2.ruta();
        EXPECT_NE(a, b);
        // The extension stays at the very end, after whatever part makes the name unique.
        EXPECT_EQ(a.substr(a.size() - 4), ".eje");
        EXPECT_EQ(access(a.c_str(), F_OK), 0);
    }
    EXPECT_NE(access(a.c_str(), F_OK), 0);
    EXPECT_NE(access(b.c_str(), F_OK), 0);
}

// A run's private folder goes with everything in it; the folders other runs
// left go when their process has ended, never through a symbolic link and
// never another program's.
TEST(CarpetaTemporalPropia, BorradaAlAcabarYLasAbandonadasAntes) {
    pruebas::CarpetaTemporal tmp;
    // The text is copied before setenv, which may invalidate the pointer. Afterwards the pointer
    // is only compared with null, to tell an unset variable from an empty one.
    const char* anterior = std::getenv("TMPDIR");
    const std::string guardado = anterior != nullptr ? anterior : "";
    setenv("TMPDIR", tmp.ruta().c_str(), 1);
    // A process number that no process has: beyond the kernel's largest.
    const std::string muerto = "4194305";
    const std::string abandonada = tmp / ("prueba-" + muerto + "-aaaaaa");
    const std::string protegida = tmp / "protegida";
    ASSERT_EQ(mkdir(abandonada.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((abandonada + "/dentro").c_str(), 0700), 0);
    ASSERT_TRUE(pruebas::escribeTexto(abandonada + "/dentro/a.tra", "1 2 3\n"));
    ASSERT_EQ(mkdir(protegida.c_str(), 0700), 0);
    ASSERT_TRUE(pruebas::escribeTexto(protegida + "/b.tra", "1 2 3\n"));
    // This name matches the abandoned pattern but is a link to a folder with a file in it, so
    // following it while deleting would destroy b.tra.
    ASSERT_EQ(symlink(protegida.c_str(), (tmp / ("prueba-" + muerto + "-enlace")).c_str()), 0);
    // Same dead process number under another prefix: it must stay.
    ASSERT_EQ(mkdir((tmp / ("otra-" + muerto + "-bbbbbb")).c_str(), 0700), 0);
    // Right prefix, but the process number is that of this running test, so its owner is alive and
    // it must stay.
    ASSERT_EQ(mkdir((tmp / ("prueba-" + std::to_string(getpid()) + "-cccccc")).c_str(), 0700), 0);
    std::string ruta;
    {
        plataforma::CarpetaTemporalPropia carpeta("prueba");
        ASSERT_TRUE(carpeta.valida());
        ruta = carpeta.ruta();
        EXPECT_EQ(ruta.compare(0, tmp.ruta().size(), tmp.ruta()), 0);
        ASSERT_TRUE(pruebas::escribeTexto(carpeta.fichero("c.tra"), "1 2 3\n"));
        // The abandoned folder, with its nested folder and file, is already gone once the
        // constructor has run.
        EXPECT_EQ(access(abandonada.c_str(), F_OK), -1);
    }
    EXPECT_EQ(access(ruta.c_str(), F_OK), -1);
    std::vector<std::string> quedan;
    if (DIR* d = opendir(tmp.ruta().c_str())) {
        while (dirent* e = readdir(d)) {
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                quedan.push_back(e->d_name);
        }
        closedir(d);
    }
    // readdir promises no order. The expected names are sorted as well, because where this
    // process's number falls among them changes from run to run.
    std::sort(quedan.begin(), quedan.end());
    std::vector<std::string> esperadas = {"otra-" + muerto + "-bbbbbb", "protegida",
                                          "prueba-" + std::to_string(getpid()) + "-cccccc",
                                          "prueba-" + muerto + "-enlace"};
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(quedan, esperadas);
    EXPECT_EQ(access((protegida + "/b.tra").c_str(), F_OK), 0);
    if (anterior != nullptr)
        setenv("TMPDIR", guardado.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

}  // namespace
