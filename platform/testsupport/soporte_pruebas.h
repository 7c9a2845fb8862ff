#pragma once
// Helpers for the test programs.

#include "platform/registry/registro.h"

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <typeinfo>

namespace pruebas {

// A fresh temporary folder, removed with everything in it at the end.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::string& ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }
    // Writes a file in the folder and gives its path; throws when it cannot.
    std::string escribe(const std::string& nombre, const std::string& contenido) const;

private:
    std::string ruta_;
};

// Runs the scope under another locale (LC_ALL), e.g. "es_ES.UTF-8".
// disponible() is false when the system lacks it.
class LocaleTemporal {
public:
    explicit LocaleTemporal(const char* nombre);
    ~LocaleTemporal();
    LocaleTemporal(const LocaleTemporal&) = delete;
    LocaleTemporal& operator=(const LocaleTemporal&) = delete;
    bool disponible() const { return disponible_; }

private:
    std::string anterior_;
    bool disponible_ = false;
};

// Installs an empty in-memory settings store for the scope.
class RegistroDePrueba {
public:
    explicit RegistroDePrueba(bool maquinaEscribible = true);
    ~RegistroDePrueba();
    RegistroDePrueba(const RegistroDePrueba&) = delete;
    RegistroDePrueba& operator=(const RegistroDePrueba&) = delete;

private:
    std::unique_ptr<plataforma::AlmacenRegistro> anterior_;
};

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

std::string leeTexto(const std::string& ruta);
bool escribeTexto(const std::string& ruta, const std::string& contenido);

// What a program started without waiting (a viewer) leaves behind comes a
// little later: waits up to `milisegundos` until the condition holds and
// answers whether it did.
bool esperaCondicion(const std::function<bool()>& condicion, int milisegundos = 10000);
// The text of the file once it has at least `lineas` whole lines (or as it
// is after 10 s).
std::string esperaLineas(const std::string& ruta, size_t lineas);

// The clothoid of parameter a at length l from its start, by Simpson's rule
// on the Fresnel integrals: x = int cos(s^2 / 2a^2), y = int sin(s^2 / 2a^2)
// from 0 to l (x along the start tangent, y towards the turn).
void integralesFresnel(double a, double l, double& x, double& y);

// True in the continuous-integration run (.ci/run sets QUORVEL_CI=1; the CI
// service's own CI=true counts too). The set-up installs every outside
// checker the tests use there, so a missing one is a fault of the machine.
bool enIntegracionContinua();

// The dynamic class of an object: claseDe(*puntero) where typeid(*puntero)
// would hide the dereference (a call through a smart pointer or a getter)
// inside typeid.
template <typename T>
const std::type_info& claseDe(const T& objeto) {
    return typeid(objeto);
}

// Assigns an object to itself through a reference, as code that meets
// self-assignment does (two names of one object).
template <typename T>
void asignaASiMismo(T& objeto) {
    const T& mismo = objeto;
    objeto = mismo;
}

}  // namespace pruebas

// Stops a test whose independent checker (Debian's python3, python3-ezdxf
// ...) is not there: skipped, with `que` said, on a developer's machine,
// failed in the continuous-integration run. For a test body or SetUp().
#define QUORVEL_REQUIERE_COMPROBADOR(hay, que)                                  \
    do {                                                                        \
        if (!(hay)) {                                                           \
            if (::pruebas::enIntegracionContinua())                             \
                GTEST_FAIL() << (que) << " (la integración continua lo exige)"; \
            else                                                                \
                GTEST_SKIP() << (que);                                          \
        }                                                                       \
    } while (0)
