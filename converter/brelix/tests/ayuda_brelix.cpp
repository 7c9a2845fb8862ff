/*
 * Runs the brelix command as a child process and gathers its exit status and both output streams.
 * convierte writes each line-end shape of a source to tmp/fuente, converts it through
 * ejecutaBrelix and compares what lands in tmp/salida. ejeEscrito reads that same tmp/salida, so
 * it has to follow a conversion in the same folder. Both report through EXPECT checks, so a
 * mismatch fails the test without stopping it.
 */
#include "ayuda_brelix.h"

#include "converter/brelix/formatos.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pruebas {

// Expects bare "\n" line ends: a text already in CRLF would come out with "\r\r\n".
std::string conCRLF(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        if (c == '\n')
            r += '\r';
        r += c;
    }
    return r;
}

// The number after a station's comma is how many point lines follow it: 1520.000 announces 2, and
// " sin comas" is the second.
std::string trvDeEjemplo() {
    return "*TRV\n"
           "x.tra,    1500.000,    1520.000, 0\n"
           "    1500.000  ,3\n"
           "   -5.000,  100.000,A\n"
           "    5.000,  102.000\n"
           "    7.000,  103.000,C\n"
           "    1510.000 E,0\n"
           "    1520.000  ,2\n"
           "   -1.000,   50.000,D\n"
           " sin comas\n"
           "    1530.000  ,1\n"
           "    2.000,   60.000,E\n";
}

std::vector<std::pair<std::string, std::string>> variantesFinDeLinea(const std::string& texto) {
    std::string sinFinal = texto;
    if (!sinFinal.empty() && sinFinal.back() == '\n')
        sinFinal.pop_back();
    return {{"LF", texto}, {"CRLF", conCRLF(texto)}, {"sin fin de linea final", sinFinal}};
}

// Runs one conversion on the text in its three line-end shapes; every shape
// must give the same output, which is answered.
std::string convierte(const char* exportacion, const std::string& texto, const pruebas::CarpetaTemporal& tmp) {
    std::string primera;
    // A flag rather than primera.empty(), because an empty first output must still be compared
    // with the later ones.
    bool hay = false;
    for (const auto& [nombre, contenido] : pruebas::variantesFinDeLinea(texto)) {
        SCOPED_TRACE(nombre);
        EXPECT_TRUE(pruebas::escribeTexto(tmp / "fuente", contenido));
        const pruebas::Ejecucion r = pruebas::ejecutaBrelix({exportacion, tmp / "fuente", tmp / "salida"});
        EXPECT_EQ(r.estado, 0) << r.errores;
        const std::string salida = pruebas::leeTexto(tmp / "salida");
        if (!hay)
            primera = salida;
        EXPECT_EQ(salida, primera);
        hay = true;
    }
    return primera;
}


Vector<brelix::eje_t> ejeEscrito(const pruebas::CarpetaTemporal& tmp, bool comparaModelo) {
    Vector<brelix::eje_t> eje;
    EXPECT_TRUE(brelix::leeEje((tmp / "salida").c_str(), eje));
    if (!comparaModelo)
        return eje;
    Eje modelo;
    EXPECT_EQ(modelo.lee((tmp / "salida").c_str()), eje.getNumElementos());
    // Bounded by both counts, so a count mismatch reported above does not index past the shorter
    // axis.
    for (int i = 0; i < eje.getNumElementos() && i < modelo.getNumElementos(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modelo[i].PK, eje[i].PK);
        if (i == eje.getNumElementos() - 1)
            break;  // the end of the axis starts no element: the model keeps no curve there
        EXPECT_EQ(modelo[i].radio, eje[i].radio);
        EXPECT_EQ(modelo[i].parametro, eje[i].parametro);
    }
    return eje;
}

Ejecucion ejecutaBrelix(const std::vector<std::string>& argumentos, const char* lcAll) {
    Ejecucion r;
    std::vector<std::string> args{QUORVEL_BRELIX};
    args.insert(args.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    // argv points into the strings of args, so args must be complete first: a later insertion
    // could move them.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> entorno;
    for (char** e = environ; *e != nullptr; ++e) {
        // "LANG=" is matched with its equals sign, so LANGUAGE stays in the environment.
        if (lcAll != nullptr && (std::strncmp(*e, "LC_", 3) == 0 || std::strncmp(*e, "LANG=", 5) == 0))
            continue;
        entorno.emplace_back(*e);
    }
    if (lcAll != nullptr)
        entorno.push_back(std::string("LC_ALL=") + lcAll);
    std::vector<char*> envp;
    for (std::string& e : entorno)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    // Close-on-exec keeps the original pipe ends out of the program; the dup2 copies at 1 and 2 do
    // not carry the flag and survive.
    int tuboSalida[2], tuboErrores[2];
    if (pipe2(tuboSalida, O_CLOEXEC) != 0 || pipe2(tuboErrores, O_CLOEXEC) != 0)
        return r;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tuboSalida[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, tuboErrores[1], 2);
    pid_t pid;
    const int fallo = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    // The parent must drop its write ends, or the reads below would never reach end of file.
    close(tuboSalida[1]);
    close(tuboErrores[1]);
    if (fallo == 0) {
        pollfd fds[2] = {{tuboSalida[0], POLLIN, 0}, {tuboErrores[0], POLLIN, 0}};
        std::string* destinos[2] = {&r.salida, &r.errores};
        int abiertos = 2;
        // Both pipes are drained together: reading one to its end first could hang if the child
        // filled the other.
        while (abiertos > 0 && poll(fds, 2, -1) > 0) {
            for (int k = 0; k < 2; ++k) {
                if (fds[k].fd < 0 || fds[k].revents == 0)
                    continue;
                char bloque[4096];
                const ssize_t n = read(fds[k].fd, bloque, sizeof bloque);
                if (n > 0) {
                    destinos[k]->append(bloque, static_cast<size_t>(n));
                } else {
                    // poll skips a negative descriptor; the real one is still held in the pipe
                    // array and closed at the end.
                    fds[k].fd = -1;
                    --abiertos;
                }
            }
        }
        int estado = 0;
        // A child ended by a signal fails WIFEXITED and leaves estado at -1.
        if (waitpid(pid, &estado, 0) == pid && WIFEXITED(estado))
            r.estado = WEXITSTATUS(estado);
    }
    close(tuboSalida[0]);
    close(tuboErrores[0]);
    return r;
}

}  // namespace pruebas
