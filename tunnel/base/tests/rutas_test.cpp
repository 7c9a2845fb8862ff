// Files and paths: the path helpers with both separators, the places of an
// installation (user's copy first, writable installation or the user's
// folder), the open-file table and copying.
#include "ayuda_galerix.h"
#include "host/arx.h"
#include "tunnel/base/error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace galerix;

TEST(AyudasRutas, CasosConAmbosSeparadores) {
    struct Caso {
        std::string ruta, nombreConExtension, extension, carpeta;
    };
    const std::vector<Caso> casos = {
        {"/datos/obra/eje.eje", "eje.eje", ".eje", "/datos/obra/"},
        {"C:\\obras\\tunel\\eje.EJE", "eje.EJE", ".EJE", "C:/obras/tunel/"},
        {"datos\\sub/fichero", "fichero", "", "datos/sub/"},
        {"/carpeta.con.puntos/nombre", "nombre", "", "/carpeta.con.puntos/"},
        {"solo.txt", "solo.txt", ".txt", ""},
        {".oculto", ".oculto", ".oculto", ""},
        {"/datos/", "", "", "/datos/"},
        {"", "", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(getNombreConExtension(c.ruta), c.nombreConExtension) << c.ruta;
        EXPECT_EQ(getExtension(c.ruta), c.extension) << c.ruta;
        EXPECT_EQ(getUnidadYCarpeta(c.ruta), c.carpeta) << c.ruta;
    }
    struct CasoExt {
        std::string ruta, extension, resultado;
    };
    const std::vector<CasoExt> extensiones = {
        {"/a/b/proyecto.prj", "tnl", "/a/b/proyecto.tnl"}, {"C:\\a\\proyecto", "tnl", "C:\\a\\proyecto.tnl"},
        {"/a.b/proyecto", "inf", "/a.b/proyecto.inf"},     {"/a/b/proyecto.prj", "dat;txt", "/a/b/proyecto.prj"},
        {"/a/b/proyecto.prj", "", "/a/b/proyecto.prj"},    {"/a/b/BASICO.MSG", "MSB", "/a/b/BASICO.MSB"},
    };
    for (const auto& c : extensiones) {
        std::string r = c.ruta;
        reemplazaExtension(r, c.extension);
        EXPECT_EQ(r, c.resultado) << c.ruta << " " << c.extension;
    }
    std::string r = "C:\\obras\\eje.eje";
    quitaExtension(r);
    EXPECT_EQ(r, "C:\\obras\\eje");
    r = "C:\\obras\\eje.eje";
    ponEnCarpeta(r, "/home/ana/");
    EXPECT_EQ(r, "/home/ana/eje.eje");
    r = "eje.eje";
    ponEnCarpeta(r, "");
    EXPECT_EQ(r, "eje.eje");
    struct CasoAnade {
        std::string ruta, nombre, resultado;
    };
    const std::vector<CasoAnade> anadidos = {
        {"/a/b", "c.txt", "/a/b/c.txt"},
        {"/a/b/", "c.txt", "/a/b/c.txt"},
        {"/a/b\\", "\\c.txt", "/a/b/c.txt"},
        {"/a/b", "/c.txt", "/a/b/c.txt"},
        {"datos", "sub\\c.txt", "datos/sub/c.txt"},
        {"", "c.txt", "c.txt"},
    };
    for (const auto& c : anadidos) {
        std::string x = c.ruta;
        anadeARuta(x, c.nombre);
        EXPECT_EQ(x, c.resultado) << c.ruta << " + " << c.nombre;
    }
}

TEST(LugaresInstalacion, CarpetasDelModuloDeLaInstalacionYDelUsuario) {
    pruebas_galerix::Instalacion inst;
    EXPECT_EQ(carpetaModulo(), inst.instalacion + "/arx");
    EXPECT_EQ(carpetaInstalacion(), inst.instalacion);
    EXPECT_EQ(carpetaUsuario(), inst.usuario);
    EXPECT_EQ(getRutaInstalacion("C:\\x\\hojas.dat"), inst.instalacion + "/hojas.dat");
    EXPECT_EQ(getRutaSoporte("comun.dcl"), inst.soporte + "/comun.dcl");
    EXPECT_EQ(getRutaDatos("uno.txt"), inst.instalacion + "/datos/uno.txt");
    EXPECT_EQ(getRutaSubcarpeta7("a.dot"), inst.instalacion + "/datos/plantillas/a.dot");
    EXPECT_EQ(getRutaAyuda("galerix.txt"), inst.instalacion + "/help/galerix.txt");
    // The user's copy, once it exists, comes first.
    std::filesystem::create_directories(inst.usuario + "/support");
    pruebas::escribeTexto(inst.usuario + "/support/comun.dcl", "");
    EXPECT_EQ(getRutaSoporte("comun.dcl"), inst.usuario + "/support/comun.dcl");
    EXPECT_EQ(relativaAInstalacion(inst.soporte + "/comun.dcl"), inst.usuario + "/support/comun.dcl");
    EXPECT_TRUE(estaEnCarpetaUsuario(inst.usuario + "/support/comun.dcl"));
    EXPECT_FALSE(estaEnCarpetaUsuario(inst.soporte + "/comun.dcl"));
    // Temporary files live in the host's private folder.
    EXPECT_EQ(getUnidadYCarpeta(getRutaTemporal("importado.eje")), std::string(anfitrionCarpetaTemporal()) + "/");
}

// Writable or not is decided by the permission bits, for root as well.
TEST(LugaresInstalacion, EscrituraEnLaInstalacionSoloSiSePuede) {
    pruebas_galerix::Instalacion inst;
    EXPECT_EQ(resuelveRutaEscritura("support/nuevo.dat"), inst.soporte + "/nuevo.dat");
    EXPECT_FALSE(std::filesystem::exists(inst.usuario));
    ASSERT_EQ(chmod(inst.soporte.c_str(), 0555), 0);
    EXPECT_FALSE(esEscribible(inst.soporte + "/nuevo.dat"));
    EXPECT_EQ(resuelveRutaEscritura("support/nuevo.dat"), inst.usuario + "/support/nuevo.dat");
    EXPECT_TRUE(std::filesystem::is_directory(inst.usuario + "/support"));
    // Wildcards stay in the installation.
    EXPECT_EQ(resuelveRutaEscritura("support/*.dat"), inst.soporte + "/*.dat");
    chmod(inst.soporte.c_str(), 0755);
    ASSERT_EQ(chmod((inst.soporte + "/BASICO.MSG").c_str(), 0444), 0);
    EXPECT_FALSE(esEscribible(inst.soporte + "/BASICO.MSG"));
    EXPECT_TRUE(esEscribible(inst.soporte + "/KVR.MSG"));
}

TEST(LugaresInstalacion, PathStrConfDesdeLaInstalacionSinCambiarDeCarpeta) {
    pruebas_galerix::Instalacion inst;
    std::filesystem::create_directories(inst.instalacion + "/bloques");
    char antes[4096];
    ASSERT_TRUE(getcwd(antes, sizeof antes));
    PathStrConf c("General", "DirBloques", ".\\bloques");
    EXPECT_EQ(std::string(c.getValor()), inst.instalacion + "/bloques");
    PathStrConf absoluta("General", "DirOtros", "/srv/bloques");
    EXPECT_STREQ(absoluta.getValor(), "/srv/bloques");
    char despues[4096];
    ASSERT_TRUE(getcwd(despues, sizeof despues));
    EXPECT_STREQ(antes, despues);
}

TEST(FicherosAbiertos, TablaDeFicherosYCopias) {
    pruebas_galerix::Instalacion inst;
    std::string a = inst.dir.escribe("a.txt", "uno\n");
    FILE* f = abreFicheroLectura(a);
    EXPECT_EQ(numeroFicherosAbiertos(), 1);
    // The same path twice ends the command with (0,0,3).
    EXPECT_THROW(abreFicheroLectura(a), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("ALERTA: ERROR: El fichero " + a + " ya está abierto.") !=
                std::string::npos);
    EXPECT_EQ(numeroFicherosAbiertos(), 0);  // the error closed it
    (void)f;
    EXPECT_THROW(abreFicheroLectura(inst.dir / "no.txt"), errorLeve);
    EXPECT_THROW(abreFicheroEscritura(inst.dir / "no/existe/x.txt"), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("ALERTA: ERROR: No se puede abrir el fichero " + inst.dir / "no.txt") !=
                std::string::npos);
    // A hundred files fit, the next one not.
    for (int i = 0; i < MAX_FICHEROS_ABIERTOS; ++i)
        abreFicheroLectura(inst.dir.escribe("f" + std::to_string(i), ""));
    // The message's catalogue loads with the table full.
    descargaCatalogos();
    EXPECT_THROW(abreFicheroLectura(a), errorLeve);
    EXPECT_NE(inst.interfaz.texto().find("ALERTA: ERROR: Hay demasiados ficheros abiertos.\n"), std::string::npos)
        << inst.interfaz.texto();
    EXPECT_EQ(numeroFicherosAbiertos(), 0);
    // A handle that is not registered is left alone.
    FILE* ajeno = std::fopen(a.c_str(), "r");
    cierraFichero(ajeno);
    EXPECT_EQ(std::fgetc(ajeno), 'u');
    std::fclose(ajeno);

    copiaFichero(inst.dir / "b.txt", a);
    EXPECT_EQ(pruebas::leeTexto(inst.dir / "b.txt"), "uno\n");
    EXPECT_THROW(copiaFichero(a, inst.dir / "A.TXT"), errorLeve);
    EXPECT_THROW(copiaFichero(inst.dir / "c.txt", inst.dir / "no.txt"), errorLeve);
    EXPECT_TRUE(inst.interfaz.texto().find("IMPRIME: No se puede copiar el fichero " + inst.dir / "no.txt") !=
                std::string::npos)
        << inst.interfaz.texto();
    EXPECT_FALSE(copiaFicheroSilencioso(inst.dir / "c.txt", inst.dir / "no.txt"));
    EXPECT_FALSE(std::filesystem::exists(inst.dir / "c.txt"));
}

// Opened for the model, a file that cannot be opened ends nothing: null and
// the reason the command would have ended with, the table as it was; the
// same reason, told, is the alert of the command that ends on it.
TEST(FicherosAbiertos, ParaElModeloElMotivoSinTerminarLaOrden) {
    pruebas_galerix::Instalacion inst;
    const std::string a = inst.dir.escribe("a.txt", "uno\n");
    const std::string falta = inst.dir / "no.txt";
    FILE* abierto = abreFicheroLectura(a);
    const struct {
        const char* caso;
        std::string ruta;
        int llenos;  // files opened before it, besides `a`
        Aviso motivo;
        std::string alerta;
    } casos[] = {
        {"ya abierto", a, 0, Aviso(AVISO_BASICO, 0, 3, {a}), "ALERTA: ERROR: El fichero " + a + " ya está abierto."},
        {"no existe", falta, 0, Aviso(AVISO_BASICO, 0, 4, {falta}),
         "ALERTA: ERROR: No se puede abrir el fichero " + falta},
        {"tabla llena", falta, MAX_FICHEROS_ABIERTOS - 1, Aviso(AVISO_BASICO, 0, 2),
         "ALERTA: ERROR: Hay demasiados ficheros abiertos."},
    };
    for (const auto& c : casos) {
        std::vector<FILE*> otros;
        for (int i = 0; i < c.llenos; ++i)
            otros.push_back(abreFicheroLectura(inst.dir.escribe("f" + std::to_string(i), "")));
        const int antes = numeroFicherosAbiertos();
        Aviso motivo;
        EXPECT_EQ(abreFicheroLectura(c.ruta, motivo), nullptr) << c.caso;
        EXPECT_EQ(motivo, c.motivo) << c.caso;
        EXPECT_EQ(numeroFicherosAbiertos(), antes) << c.caso;
        EXPECT_TRUE(ficheroAbierto(abierto)) << c.caso;
        EXPECT_EQ(inst.interfaz.texto().find("ALERTA"), std::string::npos) << c.caso << inst.interfaz.texto();
        for (FILE* f : otros)
            cierraFichero(f);
        // The command that opens it as the plug-in always did ends with that
        // alert.
        inst.interfaz.lineas.clear();
        for (int i = 0; i < c.llenos; ++i)
            abreFicheroLectura(inst.dir / ("f" + std::to_string(i)));
        EXPECT_THROW(abreFicheroLectura(c.ruta), errorLeve);
        EXPECT_NE(inst.interfaz.texto().find(c.alerta), std::string::npos) << c.caso << inst.interfaz.texto();
        inst.interfaz.lineas.clear();
        abierto = abreFicheroLectura(a);  // the error closed every file
    }
    cierraFichero(abierto);
}

// A file written by a command that ends through an error keeps what it held.
TEST(FicherosAbiertos, LoEscritoSoloSustituyeAlFicheroAlCerrarlo) {
    pruebas_galerix::Instalacion inst;
    std::string ruta = inst.dir.escribe("listado.txt", "listado bueno\n");
    FILE* f = abreFicheroEscritura(ruta);
    std::fputs("a medias", f);
    EXPECT_EQ(pruebas::leeTexto(ruta), "listado bueno\n");
    EXPECT_THROW(lanzaError("fallo al escribir"), errorLeve);
    EXPECT_EQ(pruebas::leeTexto(ruta), "listado bueno\n");
    int ficheros = 0;
    for (const auto& e : std::filesystem::directory_iterator(inst.dir.ruta()))
        ficheros += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(ficheros, 1);  // no temporary file left
    f = abreFicheroEscritura(ruta);
    std::fputs("listado nuevo\n", f);
    EXPECT_TRUE(cierraFichero(f));
    EXPECT_EQ(pruebas::leeTexto(ruta), "listado nuevo\n");
    // A read-only file is refused with (0,0,121).
    chmod(ruta.c_str(), 0444);
    EXPECT_THROW(abreFicheroEscritura(ruta), errorLeve);
    EXPECT_NE(inst.interfaz.texto().find("ALERTA: ERROR: No se puede escribir el fichero " + ruta), std::string::npos)
        << inst.interfaz.texto();
}

// The current folder is kept and gone back to; a kept folder that has gone
// ends the command with a message naming it, and the process stays where it
// was.
TEST(LugaresInstalacion, GuardaYRestauraLaCarpetaActual) {
    pruebas_galerix::Instalacion inst;
    namespace fs = std::filesystem;
    const fs::path antes = fs::current_path();
    const fs::path otra = fs::path(inst.dir / "otra carpeta");
    fs::create_directories(otra);
    const std::string real = fs::canonical(otra).string();
    fs::current_path(otra);
    guardaCarpetaActual();
    fs::current_path(antes);
    restauraCarpetaActual();
    EXPECT_EQ(fs::current_path().string(), real);
    fs::current_path(antes);
    fs::remove(otra);
    EXPECT_THROW(restauraCarpetaActual(), errorLeve);
    EXPECT_EQ(fs::current_path(), antes);
    EXPECT_NE(inst.interfaz.texto().find("No se puede volver a la carpeta " + real), std::string::npos)
        << inst.interfaz.texto();
    // Keeping a folder again forgets the one that went.
    guardaCarpetaActual();
    restauraCarpetaActual();
    EXPECT_EQ(fs::current_path(), antes);
}
