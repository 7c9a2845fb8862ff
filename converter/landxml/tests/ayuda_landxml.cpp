/*
 * Runs a program as a child process with its output captured in temporary files, and offers small
 * helpers for naming test cases and finding axis vertices.
 */
#include "ayuda_landxml.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

Ejecucion ejecuta(const std::vector<std::string>& argumentos, const char* locale) {
    Ejecucion r;
    CarpetaTemporal tmp;
    const std::string salida = tmp / "salida", errores = tmp / "errores";
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The pointers belong to argumentos, which outlives the call to execv; execv needs the closing
    // null.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
            _exit(127);
        if (locale != nullptr)
            setenv("LC_ALL", locale, 1);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit avoids running the test process's exit handlers in
        // the child, and callers read 127 as "could not be run".
        _exit(127);
    }
    int estado = 0;
    if (pid < 0 || waitpid(pid, &estado, 0) != pid)
        return r;
    // A child ended by a signal has no exit status and gives -1.
    r.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    r.salida = leeTexto(salida);
    r.errores = leeTexto(errores);
    return r;
}

std::string nombreDeCaso(const char* descripcion, size_t indice) {
    std::string n;
    // The cast matters: isalnum is undefined for negative char values, such as UTF-8 bytes where
    // char is signed.
    for (const char* p = descripcion; *p != '\0'; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n + "_" + std::to_string(indice);
}

int verticeEnPK(const Eje& eje, double pk) {
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        if (std::fabs(eje[i].PK - pk) < 1e-6)
            return i;
    }
    return -1;
}

}  // namespace pruebas
