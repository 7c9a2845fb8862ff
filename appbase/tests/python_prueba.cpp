/*
 * Runs Python code in a child process and gathers its output through a pipe; the module check is
 * an import run the same way.
 */
#include "python_prueba.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

int ejecutaPython(const std::string& codigo, const std::vector<std::string>& argumentos, std::string& salida) {
    salida.clear();
    int tubo[2];
    if (pipe(tubo) != 0)
        return -1;
    std::vector<std::string> partes{kPython, "-c", codigo};
    partes.insert(partes.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    // These pointers refer to the strings in partes, which must not change until execv has used
    // them.
    for (auto& p : partes)
        argv.push_back(p.data());
    argv.push_back(nullptr);
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return -1;
    }
    if (hijo == 0) {
        dup2(tubo[1], 1);
        dup2(tubo[1], 2);
        close(tubo[0]);
        close(tubo[1]);
        execv(kPython, argv.data());
        // Reached if execv fails. _exit leaves without flushing stdio buffers copied from the
        // parent.
        _exit(127);
    }
    // While the parent holds a write end, read() cannot report the end of the output.
    close(tubo[1]);
    char bloque[4096];
    ssize_t n;
    // Reading comes before waitpid: a child that filled the pipe would block and never exit.
    while ((n = read(tubo[0], bloque, sizeof bloque)) > 0)
        salida.append(bloque, static_cast<size_t>(n));
    close(tubo[0]);
    int estado = 0;
    if (waitpid(hijo, &estado, 0) < 0)
        return -1;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

bool hayModuloPython(const char* modulo) {
    if (access(kPython, X_OK) != 0)
        return false;
    std::string salida;
    return ejecutaPython(std::string("import ") + modulo, {}, salida) == 0;
}

}  // namespace pruebas
