// Programs started by argument vector: their status, their output, and what
// cannot be started.

#include "platform/procesos.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(EjecutaPrograma, EstadoSalidaYLoQueNoSePuedeEjecutar) {
    struct Caso {
        std::vector<std::string> argv;
        int estado;
        const char* salida;
    };
    const Caso casos[] = {
        {{"/bin/sh", "-c", "printf 'uno\\ndos'; exit 3"}, 3, "uno\ndos"},
        // An argument is one argument, whatever it holds: no shell reads it.
        {{"/bin/echo", "a; rm -rf /tmp/x", "$HOME"}, 0, "a; rm -rf /tmp/x $HOME\n"},
        // Its standard input is empty, not this process's.
        {{"/bin/cat"}, 0, ""},
        {{"sh", "-c", "exit 0"}, -1, ""},
        {{"/no/existe/programa"}, -1, ""},
        {{}, -1, ""},
        // A program that started and was killed did start.
        {{"/bin/sh", "-c", "kill -9 $$"}, 128 + 9, ""},
    };
    for (const Caso& c : casos) {
        std::string salida = "previa";
        EXPECT_EQ(plataforma::ejecutaPrograma(c.argv, &salida), c.estado) << (c.argv.empty() ? "" : c.argv.back());
        if (c.estado >= 0) {
            EXPECT_EQ(salida, c.salida);
        }
    }
    EXPECT_EQ(plataforma::ejecutaPrograma({"/bin/sh", "-c", "exit 5"}), 5);
}

// The print system's programs: their standard error kept as the reason, and
// one that does not end in time (or ends its outputs and goes on) killed.
TEST(EjecutaPrograma, ErrorGuardadoYLimiteDeTiempo) {
    struct Caso {
        std::vector<std::string> argv;
        int estado;
        const char* salida;
        const char* error;
    };
    const Caso casos[] = {
        {{"/bin/sh", "-c", "echo hecho; echo 'lp: The printer or class does not exist.' >&2; exit 1"},
         1,
         "hecho\n",
         "lp: The printer or class does not exist.\n"},
        {{"/bin/sh", "-c", "printf bien"}, 0, "bien", ""},
        {{"/bin/sh", "-c", "sleep 30"}, -1, "", "El programa /bin/sh no ha terminado en 1 s y se ha detenido."},
        {{"/bin/sh", "-c", "exec >&- 2>&-; sleep 30"},
         -1,
         "",
         "El programa /bin/sh no ha terminado en 1 s y se ha detenido."},
        {{"/no/existe/lp"}, -1, "", ""},
    };
    for (const Caso& c : casos) {
        std::string salida, error;
        EXPECT_EQ(plataforma::ejecutaProgramaLimitado(c.argv, 300, &salida, &error), c.estado) << c.argv.back();
        EXPECT_EQ(salida, c.salida) << c.argv.back();
        EXPECT_EQ(error, c.error) << c.argv.back();
    }
}

// A viewer is started and left to run: the caller goes on at once. The
// program here waits (10 s at most) for a sign the caller gives only after
// the start has returned.
TEST(LanzaPrograma, NoEsperaAlPrograma) {
    pruebas::CarpetaTemporal dir;
    const std::string senal = dir / "senal", fin = dir / "fin";
    const std::string guion = "for i in $(seq 200); do [ -e '" + senal + "' ] && { echo visto > '" + fin +
                              "'; exit 0; }; sleep 0.05; done; echo sin-senal > '" + fin + "'";
    ASSERT_TRUE(plataforma::lanzaPrograma({"/bin/sh", "-c", guion}));
    pruebas::escribeTexto(senal, "");
    for (int i = 0; i < 400 && !std::filesystem::exists(fin); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(pruebas::leeTexto(fin), "visto\n");
    EXPECT_FALSE(plataforma::lanzaPrograma({"/no/existe/visor", "a.pdf"}));
    EXPECT_FALSE(plataforma::lanzaPrograma({"xdg-open", "a.pdf"}));
    EXPECT_FALSE(plataforma::lanzaPrograma({}));
}

}  // namespace
