#include "platform/impresion/sistema.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace impresion {

std::string buscaPrograma(const std::string& nombre) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t inicio = 0;
    while (inicio <= p.size()) {
        size_t fin = p.find(':', inicio);
        if (fin == std::string::npos)
            fin = p.size();
        std::string carpeta = p.substr(inicio, fin - inicio);
        if (!carpeta.empty() && carpeta[0] == '/') {
            std::string r = carpeta + "/" + nombre;
            if (access(r.c_str(), X_OK) == 0)
                return r;
        }
        inicio = fin + 1;
    }
    return "";
}

int ejecuta(const std::vector<std::string>& argv, std::string* salida) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return -1;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int tubo[2] = {-1, -1};
    if (pipe2(tubo, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int e = posix_spawn(&pid, argv[0].c_str(), &acciones, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    std::string texto;
    char b[4096];
    ssize_t n;
    while (e == 0 && ((n = read(tubo[0], b, sizeof b)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0)
            texto.append(b, static_cast<size_t>(n));
    close(tubo[0]);
    if (e != 0)
        return -1;
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (salida)
        *salida = texto;
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::vector<std::string> impresorasSistema() {
    std::vector<std::string> r;
    std::string lpstat = buscaPrograma("lpstat"), t;
    if (lpstat.empty() || ejecuta({lpstat, "-e"}, &t) != 0)
        return r;
    size_t inicio = 0;
    while (inicio < t.size()) {
        size_t fin = t.find('\n', inicio);
        if (fin == std::string::npos)
            fin = t.size();
        std::string l = t.substr(inicio, fin - inicio);
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        if (!l.empty())
            r.push_back(l);
        inicio = fin + 1;
    }
    return r;
}

std::string impresoraPredeterminadaSistema() {
    std::string lpstat = buscaPrograma("lpstat"), t;
    if (lpstat.empty() || ejecuta({lpstat, "-d"}, &t) != 0)
        return "";
    // "system default destination: NAME" (the only line with a colon).
    size_t p = t.find(": ");
    if (p == std::string::npos)
        return "";
    std::string n = t.substr(p + 2);
    size_t fin = n.find_first_of("\r\n");
    return fin == std::string::npos ? n : n.substr(0, fin);
}

std::string enviaAImpresora(const std::string& impresora, const std::string& titulo, const std::string& fichero) {
    std::string lp = buscaPrograma("lp");
    if (lp.empty())
        return "lp";
    std::string t;
    int r = ejecuta({lp, "-d", impresora, "-t", titulo, "--", fichero}, &t);
    return r == 0 ? "" : lp;
}

}  // namespace impresion
