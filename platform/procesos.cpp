#include "platform/procesos.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace plataforma {

namespace {

// Starts the program with standard input from /dev/null and, where the pipe
// ends are given, standard output and error into them. -1 when it could not
// be started.
pid_t arranca(const std::vector<std::string>& argv, int salida, int error) {
    if (argv.empty() || argv[0].empty() || argv[0][0] != '/')
        return -1;
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    if (salida >= 0)
        posix_spawn_file_actions_adddup2(&acciones, salida, STDOUT_FILENO);
    if (error >= 0)
        posix_spawn_file_actions_adddup2(&acciones, error, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&acciones, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, argv[0].c_str(), &acciones, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    return r == 0 ? pid : -1;
}

// The exit status of an ended child; -1 when it did not end normally or
// could not be run (127).
// The exit status of a child that was started: 127 is the status of one
// whose program could not be run (-1); one ended by a signal gives 128 plus
// the signal, as a shell says it, so a program that did start is never
// taken for one that could not.
int codigoDeEstado(int estado) {
    if (WIFSIGNALED(estado))
        return 128 + WTERMSIG(estado);
    if (!WIFEXITED(estado))
        return -1;
    const int codigo = WEXITSTATUS(estado);
    return codigo == 127 ? -1 : codigo;
}

int estadoFinal(pid_t pid) {
    int estado = 0;
    while (waitpid(pid, &estado, 0) < 0)
        if (errno != EINTR)
            return -1;
    return codigoDeEstado(estado);
}

// As estadoFinal, for a child that has to end before `fin`; `agotado` when
// it had not (it is left running).
int estadoAntesDe(pid_t pid, std::chrono::steady_clock::time_point fin, bool& agotado) {
    int estado = 0;
    pid_t r;
    while ((r = waitpid(pid, &estado, WNOHANG)) == 0 || (r < 0 && errno == EINTR)) {
        if (std::chrono::steady_clock::now() >= fin) {
            agotado = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return r < 0 ? -1 : codigoDeEstado(estado);
}

struct Tubo {
    int fd[2] = {-1, -1};
    bool abre() { return pipe2(fd, O_CLOEXEC) == 0; }
    void cierra(int i) {
        if (fd[i] >= 0)
            close(fd[i]);
        fd[i] = -1;
    }
    ~Tubo() {
        cierra(0);
        cierra(1);
    }
};

}  // namespace

int ejecutaProgramaLimitado(const std::vector<std::string>& argv, int limiteMs, std::string* salida,
                            std::string* error) {
    Tubo out, err;
    if ((salida && !out.abre()) || (error && !err.abre()))
        return -1;
    const pid_t pid = arranca(argv, out.fd[1], err.fd[1]);
    out.cierra(1);
    err.cierra(1);
    if (pid < 0)
        return -1;
    // Both outputs read as they come (neither fills its pipe and stops the
    // program) until both close or the time runs out.
    std::string textos[2];
    int* fds[2] = {&out.fd[0], &err.fd[0]};
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    bool agotado = false;
    while (*fds[0] >= 0 || *fds[1] >= 0) {
        pollfd p[2];
        nfds_t n = 0;
        int cual[2];
        for (int i = 0; i < 2; ++i)
            if (*fds[i] >= 0) {
                p[n] = {*fds[i], POLLIN, 0};
                cual[n++] = i;
            }
        int espera = -1;
        if (limiteMs > 0) {
            const auto queda =
                std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now()).count();
            if (queda <= 0) {
                agotado = true;
                break;
            }
            espera = static_cast<int>(queda);
        }
        const int r = poll(p, n, espera);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            break;
        for (nfds_t k = 0; k < n; ++k) {
            if (!(p[k].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char b[65536];
            const ssize_t leidos = read(p[k].fd, b, sizeof b);
            if (leidos > 0)
                textos[cual[k]].append(b, static_cast<size_t>(leidos));
            else if (leidos == 0 || errno != EINTR)
                (cual[k] == 0 ? out : err).cierra(0);
        }
    }
    int codigo = -1;
    if (!agotado)
        codigo = limiteMs > 0 ? estadoAntesDe(pid, fin, agotado) : estadoFinal(pid);
    if (salida)
        *salida = textos[0];
    if (agotado) {
        kill(pid, SIGKILL);
        estadoFinal(pid);
        if (error)
            *error = "El programa " + argv[0] + " no ha terminado en " + std::to_string((limiteMs + 999) / 1000) +
                     " s y se ha detenido.";
        return -1;
    }
    if (error)
        *error = textos[1];
    return codigo;
}

int ejecutaPrograma(const std::vector<std::string>& argv, std::string* salida) {
    return ejecutaProgramaLimitado(argv, 0, salida, nullptr);
}

bool lanzaPrograma(const std::vector<std::string>& argv) {
    const pid_t pid = arranca(argv, -1, -1);
    if (pid < 0)
        return false;
    // Reaped when it ends, whenever that is.
    std::thread([pid] {
        int estado = 0;
        while (waitpid(pid, &estado, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace plataforma
