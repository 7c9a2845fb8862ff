#include "host/procesos.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace anfitrion {

int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return -1;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int tubo[2] = {-1, -1};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (salida) {
        if (pipe(tubo) != 0)
            return -1;
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&acciones, tubo[0]);
        posix_spawn_file_actions_addclose(&acciones, tubo[1]);
    }
    pid_t pid = 0;
    int r = posix_spawn(&pid, argv[0].c_str(), &acciones, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (salida) {
        close(tubo[1]);
        if (r == 0) {
            char buf[65536];
            ssize_t n;
            while ((n = read(tubo[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0)
                    salida->append(buf, static_cast<size_t>(n));
        }
        close(tubo[0]);
    }
    if (r != 0)
        return -1;
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(estado))
        return -1;
    int codigo = WEXITSTATUS(estado);
    return codigo == 127 ? -1 : codigo;
}

namespace {
struct CarpetaPrivada {
    std::string ruta;
    CarpetaPrivada() {
        const char* tmp = std::getenv("TMPDIR");
        std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/anfitrion-XXXXXX";
        std::vector<char> buf(plantilla.begin(), plantilla.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()))
            ruta = buf.data();  // mkdtemp makes it 0700
    }
    ~CarpetaPrivada() {
        std::error_code ec;
        if (!ruta.empty())
            std::filesystem::remove_all(ruta, ec);
    }
};
}  // namespace

const std::string& carpetaTemporalPrivada() {
    static CarpetaPrivada carpeta;
    return carpeta.ruta;
}

}  // namespace anfitrion
