// What the conversions keep and what they refuse, through the brelix
// command: text codes and names pass byte for byte; a value that the suite's
// readers would not read back is refused with a message and no output; a
// conversion killed mid-way leaves nothing behind once the next one has run.

#include "ayuda_brelix.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

std::string reemplazaTodo(std::string texto, const std::string& marca, const std::string& valor) {
    for (size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + valor.size()))
        texto.replace(p, marca.size(), valor);
    return texto;
}

std::vector<std::string> entradasDe(const std::string& carpeta) {
    std::vector<std::string> nombres;
    if (DIR* d = opendir(carpeta.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..")
                nombres.push_back(n);
        }
        closedir(d);
    }
    return nombres;
}

// TMPDIR for the scope (the brelix command inherits it).
class TmpdirTemporal {
public:
    explicit TmpdirTemporal(const std::string& carpeta) {
        if (const char* t = std::getenv("TMPDIR")) {
            anterior_ = t;
            habia_ = true;
        }
        setenv("TMPDIR", carpeta.c_str(), 1);
    }
    ~TmpdirTemporal() {
        if (habia_)
            setenv("TMPDIR", anterior_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

private:
    std::string anterior_;
    bool habia_ = false;
};

// The same code in the three shapes engineers' files hold it.
const struct {
    const char* nombre;
    std::string bytes;
} CODIGOS[] = {
    {"windows-1252",
     "CU\xD1"
     "ETA"},
    {"UTF-8",
     "CU\xC3\x91"
     "ETA"},
    {"ASCII", "CUNETA"},
};

}  // namespace

// Every conversion that carries a cross-section code, or writes its output's
// own name into the file, copies the bytes as they came: no conversion of
// characters (a windows-1252 "CUÑETA" stays one byte 0xD1, never the UTF-8
// pair that the programs reading these files would show as "CUÃ‘ETA").
TEST(BrelixTextos, CodigosYNombresPasanByteAByte) {
    pruebas::CarpetaTemporal tmp;
    // @C@ is the code; @S@ the output path.
    const struct {
        const char* conversion;
        const char* fuente;
        const char* esperado;
    } casos[] = {
        {"Brelix_Transver_Importa_InRoadsTXT", "1+250.500 @C@ -3.5 x y 712.3\n", " 1250.500   -3.500  712.300 @C@\n"},
        {"Brelix_inroads2gts", "1+250.500 -3.5 712.3 @C@\n", " 1250.500   -3.500  712.300 @C@\n"},
        {"Brelix_Transver_Importa_Cliptrv", "*TRV\ncabecera\n1500.000,2\n-3.5,712.3,@C@\n3.5,712.5,@C@\n",
         " 1500.000   -3.500  712.300 @C@\n 1500.000    0.000  712.400 0\n 1500.000    3.500  712.500 @C@\n"},
        {"Brelix_Transver_Importa_Mxroad", "P.K. 1500.000\n1 a b 712.3 -3.5 @C@\n",
         " 1500.000   -3.500  712.300 @C@\n"},
        {"Brelix_TransverInterpolaCota", "1500.000 -3.500 712.300 @C@\n1500.000 3.500 712.500 @C@\n",
         " 1500.000   -3.500  712.300 @C@\n 1500.000    0.000  712.400 0\n 1500.000    3.500  712.500 @C@\n"},
        {"Brelix_Transver_Exporta_Cliptrv", "1500.000 -3.500 712.300 @C@\n1500.000 3.500 712.500 @C@\n",
         "*TRV\n@S@,    1500.000,    1500.000, 0\n    1500.000  ,2\n   -3.500,  712.300,@C@\n"
         "    3.500,  712.500,@C@\n"},
        {"Brelix_Traxke2Topsurv", "1500.000 -3.500 712.300 @C@\n1500.000 3.500 712.500 @C@\n",
         "1500.000-I,@C@,3.500,-0.100\n1500.000-D,@C@,3.500,0.100\n"},
        {"Brelix_Rasante_Exporta_Clip", "0 100 0 0 0\n100 102 0 0 0\n",
         "*ALZ1\n@S@\n      0.000 ,  100.000C ,    0.000T\n    100.000 ,  102.000C ,    0.000T\n"},
        {"Brelix_Rasante_Exporta_Ispol", "0 100 0 0 0\n100 102 0 0 0\n", "  PROYECTO :   @S@\n"},
    };
    for (const auto& codigo : CODIGOS) {
        // The output's folder carries the code too: names are bytes as well.
        const std::string carpeta = tmp / ("salidas " + codigo.bytes);
        ASSERT_EQ(mkdir(carpeta.c_str(), 0755), 0);
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(codigo.nombre) + ", " + c.conversion);
            const std::string fuente = tmp / "fuente", salida = carpeta + "/salida";
            std::remove(salida.c_str());
            ASSERT_TRUE(pruebas::escribeTexto(fuente, reemplazaTodo(c.fuente, "@C@", codigo.bytes)));
            const pruebas::Ejecucion r = pruebas::ejecutaBrelix({c.conversion, fuente, salida}, "es_ES.UTF-8");
            ASSERT_EQ(r.estado, 0) << r.errores;
            const std::string esperado = reemplazaTodo(reemplazaTodo(c.esperado, "@C@", codigo.bytes), "@S@", salida);
            const std::string escrito = pruebas::leeTexto(salida);
            if (std::string(c.conversion) == "Brelix_Rasante_Exporta_Ispol")
                EXPECT_NE(escrito.find(esperado), std::string::npos) << escrito;
            else
                EXPECT_EQ(escrito, esperado);
        }
    }
}

// An import whose values the suite's readers would not read back answers 0,
// says why on the standard error (the library's messages go there when the
// program installs no hook) and writes nothing: beyond 1e9 in an axis file
// (the axis reader refuses it), a line longer than the readers' 255
// characters in a grade-line or cross-section file (it would come back in
// pieces). What is written, the suite's own reader reads back whole.
TEST(BrelixLectoresDeLaSuite, LoQueNoSeReleeSeRechazaConMensaje) {
    pruebas::CarpetaTemporal tmp;
    enum class Fichero { EJE, RASANTE, SECCIONES };
    const std::string largo(220, 'X');
    const struct {
        const char* conversion;
        Fichero fichero;
        std::string bien;  // a source that converts
        std::string mal;   // the same with a value the suite would not read back
        const char* mensaje;
    } casos[] = {
        {"Brelix_Eje_Importa_Inroads", Fichero::EJE,
         "LIN 0+000.00 0 999999999.000 2000.000 50.0000 100.000\nLIN 0+100.00 0 1000.000 2000.000 50.0000 100.000\n",
         "LIN 0+000.00 0 2000000000.000 2000.000 50.0000 100.000\nLIN 0+100.00 0 1000.000 2000.000 50.0000 100.000\n",
         "El vértice 1 del eje"},
        {"Brelix_Eje_Importa_Plroad", Fichero::EJE, "0 0\n1000000000 0 50 0 0 0\n100 0 50 0 0 100\n",
         "0 0\n1000000000.001 0 50 0 0 0\n100 0 50 0 0 100\n", "El vértice 1 del eje"},
        {"Brelix_Eje_Importa_Plroad", Fichero::EJE, "0 0\n0 0 50 0 0 0\n100 0 50 0 0 100\n",
         "500000000 0\n0 0 50 0 0 0\n600000000 0 50 0 0 100\n", "El vértice 2 del eje"},
        {"Brelix_Eje_Importa_Ispol", Fichero::EJE, "1000\n1 100 5000 20000 0 0 50 0\n",
         "1000\n1 100 5e9 20000 0 0 50 0\n", "El vértice 1 del eje"},
        {"Brelix_Eje_Importa_ClipPlt", Fichero::EJE, "*PLT1\n0 , 5000 , 0 , 50 , 0 , 0\n100 , 0 , 0 , 50 , 0 , 0\n",
         "*PLT1\n0 , 5e9 , 0 , 50 , 0 , 0\n100 , 0 , 0 , 50 , 0 , 0\n", "El vértice 1 del eje"},
        {"Brelix_Eje_Importa_Mxroad", Fichero::EJE, "1 5000 2000 0 0 50 0 0 0 LL x\n",
         "1 5000000000 2000 0 0 50 0 0 0 LL x\n", "El vértice 1 del eje"},
        {"Brelix_Eje_Importa_Dragados", Fichero::EJE, "1 10 20 30 40 50 60\n1 20 20 30 40 50 60\n",
         "1 10 20 30 40 50 60\n1 20 2e9 30 40 50 60\n", "El vértice 2 del eje"},
        {"Brelix_Rasante_Importa_Inroads", Fichero::RASANTE, "LIN 0+000.00 8.000 0 0\nLIN 0+100.00 10 0 0\n",
         "LIN 0+000.00 1e300 0 0\nLIN 0+100.00 10 0 0\n", "El vértice 1 de la rasante"},
        {"Brelix_Rasante_Importa_DragadosMDW", Fichero::RASANTE, "1 0 100 x 0\n2 100 10 x 0\n",
         "1 0 100 x 0\n2 100 1e300 x 0\n", "El vértice 2 de la rasante"},
        {"Brelix_Rasante_Importa_Clip", Fichero::RASANTE, "*ALZ\n0 100C 0T\n100 10C 0T\n",
         "*ALZ\n0 1e300C 0T\n100 10C 0T\n", "El vértice 1 de la rasante"},
        {"Brelix_Rasante_Importa_Mxroad", Fichero::RASANTE, "1 0 0 100 0 0 0 0 0 0\n2 0 0 10 100 0 0 0 0 0\n",
         "1 0 0 1e300 0 0 0 0 0 0\n2 0 0 10 100 0 0 0 0 0\n", "El vértice 1 de la rasante"},
        {"Brelix_Rasante_Importa_Ispol", Fichero::RASANTE, "# c\ntitulo\n0 100\n100 10\n",
         "# c\ntitulo\n0 100\n1e300 10\n", "El vértice 2 de la rasante"},
        {"Brelix_Transver_Importa_InRoadsTXT", Fichero::SECCIONES, "1+250.500 EJE -3.5 x y 712.3\n",
         "1+250.500 EJE -3.5 x y 1e300\n", "del punto 1 de las secciones"},
        {"Brelix_inroads2gts", Fichero::SECCIONES, "1+250.500 -3.5 712.3 A\n", "1+250.500 -3.5 1e300 A\n",
         "del punto 1 de las secciones"},
        {"Brelix_Transver_Importa_Cliptrv", Fichero::SECCIONES, "*TRV\nx\n1500,1\n-3.5,712.3,A\n",
         "*TRV\nx\n1500,1\n-3.5,1e300,A\n", "del punto 1 de las secciones"},
        // A code that the source line holds but the written line cannot.
        {"Brelix_Transver_Importa_Cliptrv", Fichero::SECCIONES, "*TRV\nx\n1500,1\n-3.5,712.3," + largo + "\n",
         "*TRV\nx\n1500,1\n-3.5,712.3," + largo + "XXXXXXXXXXXX\n", "del punto 1 de las secciones"},
        {"Brelix_Transver_Importa_Mxroad", Fichero::SECCIONES, "P.K. 1500\n1 a b 712.3 -3.5 A\n",
         "P.K. 1500\n1 a b 1e300 -3.5 A\n", "del punto 1 de las secciones"},
        {"Brelix_Transver_ClipSeccionPlat", Fichero::SECCIONES, "     P.K. 1500\n     -3.500  712.300\n",
         "     P.K. 1e300\n     -3.500  712.300\n", "del punto 1 de las secciones"},
        {"Brelix_Transver_Importa_DRAGADOSMDW", Fichero::SECCIONES, "1500\n-3.5 712.3 xx\n", "1e300\n-3.5 712.3 xx\n",
         "del punto 1 de las secciones"},
        {"Brelix_Transver_Importa_Ispol", Fichero::SECCIONES, "1 1500 a b c d e f g\ntitulo\n62 1 0 x x\n3.5 712.3\n",
         "1 1e300 a b c d e f g\ntitulo\n62 1 0 x x\n3.5 712.3\n", "del punto 1 de las secciones"},
        {"Brelix_TransverInterpolaCota", Fichero::SECCIONES, "1500 -3.5 712.3 A\n", "1e300 -3.5 712.3 A\n",
         "del punto 1 de las secciones"},
    };
    const std::string anterior = "contenido anterior\n";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conversion);
        const std::string fuente = tmp / "fuente", salida = tmp / "salida", vieja = tmp / "vieja";
        // The good source converts, and the suite reads every line it wrote.
        ASSERT_TRUE(pruebas::escribeTexto(fuente, c.bien));
        std::remove(salida.c_str());
        pruebas::Ejecucion r = pruebas::ejecutaBrelix({c.conversion, fuente, salida});
        ASSERT_EQ(r.estado, 0) << r.errores;
        lectura::Diagnostico diagnostico;
        switch (c.fichero) {
        case Fichero::EJE: {
            Eje eje;
            EXPECT_GT(eje.lee(salida.c_str(), &diagnostico), 0);
            break;
        }
        case Fichero::RASANTE: {
            Rasante rasante;
            EXPECT_GT(rasante.lee(salida, &diagnostico), 0);
            break;
        }
        case Fichero::SECCIONES: {
            ListaTransversales lista;
            EXPECT_TRUE(leeFicheroTransversales(salida, lista, &diagnostico));
            break;
        }
        }
        EXPECT_TRUE(diagnostico.bien()) << diagnostico.mensaje(salida) << "\n" << pruebas::leeTexto(salida);

        // The other is refused, with a message, and writes nothing.
        ASSERT_TRUE(pruebas::escribeTexto(fuente, c.mal));
        std::remove(salida.c_str());
        r = pruebas::ejecutaBrelix({c.conversion, fuente, salida});
        EXPECT_EQ(r.estado, 1) << pruebas::leeTexto(salida);
        EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
        EXPECT_FALSE(existe(salida));
        ASSERT_TRUE(pruebas::escribeTexto(vieja, anterior));
        EXPECT_EQ(pruebas::ejecutaBrelix({c.conversion, fuente, vieja}).estado, 1);
        EXPECT_EQ(pruebas::leeTexto(vieja), anterior);
    }
}

// A conversion killed while it writes its scratch files leaves them in a
// folder of its own; the next conversion removes it. The folder of a run
// that still goes on is left alone.
TEST(BrelixTemporales, UnaConversionMataDaNoDejaNadaTrasLaSiguiente) {
    pruebas::CarpetaTemporal tmp;
    const std::string temporal = tmp / "tmp";
    ASSERT_EQ(mkdir(temporal.c_str(), 0700), 0);
    const TmpdirTemporal entorno(temporal);

    // A folder of a run that goes on (this process) and one of a run that
    // ended without cleaning up (a process that has exited).
    pid_t muerto = 0;
    {
        char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
        ASSERT_EQ(posix_spawn(&muerto, argv[0], nullptr, nullptr, argv, environ), 0);
        int estado = 0;
        ASSERT_EQ(waitpid(muerto, &estado, 0), muerto);
    }
    const std::string vivo = temporal + "/brelix-" + std::to_string(getpid()) + "-abcdef";
    const std::string abandonada = temporal + "/brelix-" + std::to_string(muerto) + "-ghijkl";
    const std::string ajena = temporal + "/otro-" + std::to_string(muerto) + "-mnopqr";
    for (const std::string& c : {vivo, abandonada, ajena}) {
        ASSERT_EQ(mkdir(c.c_str(), 0700), 0);
        ASSERT_TRUE(pruebas::escribeTexto(c + "/secciones.tra", "1 2 3\n"));
    }

    // A Clip TRV import large enough to be caught while it writes.
    std::string trv = "*TRV\ncabecera\n";
    for (int s = 0; s < 20000; ++s) {
        trv += std::to_string(20 * s) + ",16\n";
        for (int k = 0; k < 16; ++k)
            trv += std::to_string(-8 + k) + ".25,700.5,CODIGO\n";
    }
    const std::string fuente = tmp / "grande.trv", salida = tmp / "grande.tra";
    ASSERT_TRUE(pruebas::escribeTexto(fuente, trv));
    pid_t pid = 0;
    {
        std::string programa = QUORVEL_BRELIX;
        std::string nombre = "Brelix_Transver_Importa_Cliptrv";
        std::string a = fuente, b = salida;
        char* argv[] = {programa.data(), nombre.data(), a.data(), b.data(), nullptr};
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
        ASSERT_EQ(posix_spawn(&pid, argv[0], &acciones, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&acciones);
    }
    // Killed as soon as its folder holds a scratch file.
    const std::string prefijo = "brelix-" + std::to_string(pid) + "-";
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool visto = false;
    while (!visto && std::chrono::steady_clock::now() < limite) {
        for (const std::string& n : entradasDe(temporal))
            visto = visto || (n.compare(0, prefijo.size(), prefijo) == 0 && !entradasDe(temporal + "/" + n).empty());
        int estado = 0;
        if (!visto && waitpid(pid, &estado, WNOHANG) == pid) {
            pid = 0;  // it ended first: the check below still holds
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (pid != 0) {
        kill(pid, SIGKILL);
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        EXPECT_TRUE(visto);
    }
    EXPECT_FALSE(existe(abandonada)) << "the first run already clears an earlier one's folder";

    // The next conversion clears what the killed one left.
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "poca.trv", "*TRV\ncabecera\n100,2\n-1,10,A\n1,11,B\n"));
    const pruebas::Ejecucion r = pruebas::ejecutaBrelix(
        {"Brelix_Transver_Importa_Cliptrv", tmp / "poca.trv", tmp / "poca.tra"});
    ASSERT_EQ(r.estado, 0) << r.errores;
    std::vector<std::string> quedan = entradasDe(temporal);
    std::sort(quedan.begin(), quedan.end());
    const std::vector<std::string> esperadas = {"brelix-" + std::to_string(getpid()) + "-abcdef",
                                                "otro-" + std::to_string(muerto) + "-mnopqr"};
    EXPECT_EQ(quedan, esperadas);
    EXPECT_TRUE(existe(vivo + "/secciones.tra"));
}
