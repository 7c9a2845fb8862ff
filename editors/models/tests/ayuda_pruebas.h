#pragma once
// Helpers of the model tests: fixture paths and a way to make file writes
// fail even for root (a file-size limit).

#include <csignal>
#include <string>
#include <sys/resource.h>

namespace pruebas {

inline std::string datos(const std::string& nombre) { return std::string(QUORVEL_TEST_DATA) + "/" + nombre; }

// While it lives, no file of this process can grow past `bytes`: a write
// beyond fails (EFBIG) instead of raising SIGXFSZ.
class LimiteTamanoFichero {
public:
    explicit LimiteTamanoFichero(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &anterior_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit nuevo = anterior_;
        nuevo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &nuevo);
    }
    ~LimiteTamanoFichero() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteTamanoFichero(const LimiteTamanoFichero&) = delete;
    LimiteTamanoFichero& operator=(const LimiteTamanoFichero&) = delete;

private:
    rlimit anterior_{};
    void (*senal_)(int) = SIG_DFL;
};

}  // namespace pruebas
