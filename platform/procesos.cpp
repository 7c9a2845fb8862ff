#include "platform/procesos.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace plataforma {

int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return -1;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int tubo[2] = {-1, -1};
    if (salida != nullptr && pipe2(tubo, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (salida != nullptr)
        posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0].c_str(), &acciones, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    if (salida != nullptr) {
        close(tubo[1]);
        std::string texto;
        char b[65536];
        ssize_t n;
        while (error == 0 && ((n = read(tubo[0], b, sizeof b)) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0)
                texto.append(b, static_cast<size_t>(n));
        close(tubo[0]);
        *salida = texto;
    }
    if (error != 0)
        return -1;
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            return -1;
    if (!WIFEXITED(estado))
        return -1;
    const int codigo = WEXITSTATUS(estado);
    return codigo == 127 ? -1 : codigo;  // 127: the program could not be run
}

}  // namespace plataforma
