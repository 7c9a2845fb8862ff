// Programs started by argument vector: their status, their output, and what
// cannot be started.

#include "platform/procesos.h"

#include <gtest/gtest.h>

#include <string>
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
        {{"/bin/sh", "-c", "kill -9 $$"}, -1, ""},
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

}  // namespace
