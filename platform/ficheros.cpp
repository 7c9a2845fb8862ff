#include "platform/ficheros.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

namespace {

std::string carpetaDe(const std::string& ruta) {
    const auto p = ruta.find_last_of('/');
    if (p == std::string::npos)
        return ".";
    if (p == 0)
        return "/";
    return ruta.substr(0, p);
}

std::string nombreDe(const std::string& ruta) {
    const auto p = ruta.find_last_of('/');
    return p == std::string::npos ? ruta : ruta.substr(p + 1);
}

}  // namespace

FicheroSeguro::FicheroSeguro(const std::string& ruta) : ruta_(ruta) {
    if (ruta.empty())
        return;
    std::string plantilla = carpetaDe(ruta) + "/." + nombreDe(ruta) + ".XXXXXX";
    const int fd = mkstemp(plantilla.data());
    if (fd < 0)
        return;
    // Keep the permissions of the file being replaced, or the usual ones.
    struct stat st;
    if (stat(ruta.c_str(), &st) == 0) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mascara = umask(0);
        umask(mascara);
        fchmod(fd, 0666 & ~mascara);
    }
    fichero_ = fdopen(fd, "w");
    if (fichero_ == nullptr) {
        close(fd);
        unlink(plantilla.c_str());
        return;
    }
    temporal_ = plantilla;
}

FicheroSeguro::~FicheroSeguro() {
    if (fichero_ != nullptr)
        std::fclose(fichero_);
    if (!hecho_ && !temporal_.empty())
        unlink(temporal_.c_str());
}

bool FicheroSeguro::escribe(const void* datos, size_t n) {
    if (fichero_ == nullptr) {
        fallo_ = true;
        return false;
    }
    if (n > 0 && std::fwrite(datos, 1, n, fichero_) != n)
        fallo_ = true;
    return !fallo_;
}

bool FicheroSeguro::confirma() {
    if (fichero_ == nullptr || hecho_)
        return false;
    bool bien = !fallo_ && std::ferror(fichero_) == 0;
    bien = (std::fflush(fichero_) == 0) && bien;
    bien = (fsync(fileno(fichero_)) == 0) && bien;
    bien = (std::fclose(fichero_) == 0) && bien;
    fichero_ = nullptr;
    if (!bien)
        return false;  // the destructor removes the temporary file
    if (std::rename(temporal_.c_str(), ruta_.c_str()) != 0)
        return false;
    hecho_ = true;
    return true;
}

std::string creaFicheroTemporal(const std::string& nombre) {
    const char* tmp = std::getenv("TMPDIR");
    std::string carpeta = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    std::string base = nombreDe(nombre);
    std::string extension;
    const auto punto = base.find_last_of('.');
    if (punto != std::string::npos && punto > 0) {
        extension = base.substr(punto);
        base = base.substr(0, punto);
    }
    if (base.empty())
        base = "quorvel";
    std::string plantilla = carpeta + "/" + base + "-XXXXXX" + extension;
    const int fd = mkstemps(plantilla.data(), static_cast<int>(extension.size()));
    if (fd < 0)
        return std::string();
    close(fd);
    return plantilla;
}

FicheroTemporal::~FicheroTemporal() {
    if (!ruta_.empty())
        unlink(ruta_.c_str());
}

bool leeFichero(const std::string& ruta, std::string& contenido) {
    FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::string datos;
    char bloque[65536];
    size_t n;
    while ((n = std::fread(bloque, 1, sizeof bloque, f)) > 0)
        datos.append(bloque, n);
    const bool bien = std::ferror(f) == 0;
    std::fclose(f);
    if (bien)
        contenido.swap(datos);
    return bien;
}

}  // namespace plataforma
