/*
 * Creates a private temporary folder on first request and deletes it with its contents when the
 * process exits normally.
 */
#include "host/procesos.h"

#include <cstdlib>
#include <filesystem>

namespace anfitrion {

namespace {
struct CarpetaPrivada {
    std::string ruta;
    CarpetaPrivada() {
        const char* tmp = std::getenv("TMPDIR");
        std::string plantilla = std::string(tmp && *tmp ? tmp : "/tmp") + "/anfitrion-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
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
