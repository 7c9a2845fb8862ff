#include "platform/ficheros.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace plataforma {

namespace {

std::string carpetaTemporal() {
    const char* tmp = std::getenv("TMPDIR");
    return (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
}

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

// The file a path names once its symbolic links are followed (a link to a
// file not yet made names that file). The path itself when it is no link or
// the links go round.
std::string destinoDe(const std::string& ruta) {
    std::string actual = ruta;
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat st;
        if (lstat(actual.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return actual;
        std::string enlace(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = readlink(actual.c_str(), enlace.data(), enlace.size());
        if (n <= 0 || static_cast<size_t>(n) >= enlace.size())
            return ruta;
        enlace.resize(static_cast<size_t>(n));
        actual = enlace[0] == '/' ? enlace : carpetaDe(actual) + "/" + enlace;
    }
    return ruta;
}

// Whether the permission bits let this process's user write the file. Root
// is held to them too: any write bit will do, none refuses.
bool bitsPermitenEscribir(const struct stat& st) {
    const uid_t usuario = geteuid();
    if (usuario == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (st.st_uid == usuario)
        return (st.st_mode & S_IWUSR) != 0;
    bool enGrupo = st.st_gid == getegid();
    if (!enGrupo) {
        gid_t grupos[256];
        const int n = getgroups(256, grupos);
        for (int i = 0; i < n && !enGrupo; ++i)
            enGrupo = grupos[i] == st.st_gid;
    }
    return (st.st_mode & (enGrupo ? S_IWGRP : S_IWOTH)) != 0;
}

}  // namespace

FicheroSeguro::FicheroSeguro(const std::string& ruta) : ruta_(ruta) {
    if (ruta.empty()) {
        error_ = "No se ha dado el nombre del fichero";
        return;
    }
    destino_ = destinoDe(ruta);
    struct stat st;
    const bool existe = stat(destino_.c_str(), &st) == 0;
    if (existe && !S_ISREG(st.st_mode)) {
        error_ = "No se puede guardar en " + ruta + ": no es un fichero normal";
        return;
    }
    if (existe && !bitsPermitenEscribir(st)) {
        error_ = "No se puede guardar en " + ruta + ": el fichero es de solo lectura";
        return;
    }
    // A file with no name until it is complete: a program killed while it
    // writes leaves nothing behind. Where the file system cannot make one,
    // a named temporary file beside the target.
    std::string plantilla;
    // The unnamed file is named later through /proc/self/fd.
    int fd = access("/proc/self/fd", X_OK) == 0
                 ? open(carpetaDe(destino_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600)
                 : -1;
    if (fd < 0) {
        plantilla = carpetaDe(destino_) + "/." + nombreDe(destino_) + ".XXXXXX";
        fd = mkstemp(plantilla.data());
    }
    if (fd < 0) {
        error_ = "No se puede escribir en la carpeta " + carpetaDe(destino_) + ": " + std::strerror(errno);
        return;
    }
    // Keep the permissions of the file being replaced, or the usual ones.
    if (existe) {
        fchmod(fd, st.st_mode & 07777);
    } else {
        const mode_t mascara = umask(0);
        umask(mascara);
        fchmod(fd, 0666 & ~mascara);
    }
    fichero_ = fdopen(fd, "w");
    if (fichero_ == nullptr) {
        error_ = "No se puede escribir el fichero " + ruta + ": " + std::strerror(errno);
        close(fd);
        if (!plantilla.empty())
            unlink(plantilla.c_str());
        return;
    }
    temporal_ = plantilla;
}

namespace {

// Gives the unnamed file open as `fd` a new unique name beside `destino`;
// empty text when it cannot.
std::string nombraAnonimo(int fd, const std::string& destino) {
    const std::string origen = "/proc/self/fd/" + std::to_string(fd);
    static std::atomic<unsigned> contador{0};
    for (int intento = 0; intento < 100; ++intento) {
        char sufijo[32];
        std::snprintf(sufijo, sizeof sufijo, ".%d.%u", static_cast<int>(getpid()), contador++);
        const std::string nombre = carpetaDe(destino) + "/." + nombreDe(destino) + sufijo;
        if (linkat(AT_FDCWD, origen.c_str(), AT_FDCWD, nombre.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return nombre;
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

}  // namespace

FicheroSeguro::~FicheroSeguro() {
    if (fichero_ != nullptr)
        std::fclose(fichero_);
    if (!hecho_ && !temporal_.empty())
        unlink(temporal_.c_str());
}

void FicheroSeguro::falla(const std::string& motivo) {
    fallo_ = true;
    if (error_.empty())
        error_ = motivo;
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
    if (bien && temporal_.empty()) {
        // The unnamed file gets its name only now that it is whole.
        temporal_ = nombraAnonimo(fileno(fichero_), destino_);
        if (temporal_.empty())
            error_ = "No se ha podido escribir el fichero " + ruta_ + ": " + std::strerror(errno);
        bien = !temporal_.empty();
    }
    bien = (std::fclose(fichero_) == 0) && bien;
    fichero_ = nullptr;
    if (!bien) {
        // The destructor removes the temporary file.
        if (error_.empty())
            error_ = "No se ha podido escribir el fichero " + ruta_ + " entero; se conserva el anterior";
        return false;
    }
    if (std::rename(temporal_.c_str(), destino_.c_str()) != 0) {
        error_ = "No se ha podido reemplazar el fichero " + ruta_ + ": " + std::strerror(errno);
        return false;
    }
    hecho_ = true;
    return true;
}

bool FicheroSeguro::termina(std::string* error) {
    const bool bien = abierto() && confirma();
    if (!bien && error != nullptr)
        *error = error_;
    return bien;
}

std::string creaFicheroTemporal(const std::string& nombre) {
    const std::string carpeta = carpetaTemporal();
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

namespace {

// Removes everything inside the open folder `carpeta` (symbolic links are
// removed, never followed), then closes it.
void vaciaCarpeta(int carpeta) {
    DIR* d = fdopendir(carpeta);
    if (d == nullptr) {
        close(carpeta);
        return;
    }
    while (dirent* e = readdir(d)) {
        const char* nombre = e->d_name;
        if (std::strcmp(nombre, ".") == 0 || std::strcmp(nombre, "..") == 0)
            continue;
        struct stat st;
        if (fstatat(dirfd(d), nombre, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const int dentro = openat(dirfd(d), nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (dentro >= 0)
                vaciaCarpeta(dentro);
            unlinkat(dirfd(d), nombre, AT_REMOVEDIR);
        } else {
            unlinkat(dirfd(d), nombre, 0);
        }
    }
    closedir(d);
}

// Removes the folder `nombre` of the open folder `padre` and all it holds.
void borraCarpeta(int padre, const char* nombre) {
    const int carpeta = openat(padre, nombre, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (carpeta < 0)
        return;
    vaciaCarpeta(carpeta);
    unlinkat(padre, nombre, AT_REMOVEDIR);
}

// The process number of a name "<programa>-<pid>-XXXXXX"; 0 when the name is not one.
pid_t procesoDeCarpeta(const std::string& nombre, const std::string& programa) {
    const std::string prefijo = programa + "-";
    if (nombre.compare(0, prefijo.size(), prefijo) != 0)
        return 0;
    size_t p = prefijo.size();
    long pid = 0;
    const size_t inicio = p;
    while (p < nombre.size() && nombre[p] >= '0' && nombre[p] <= '9' && p - inicio < 10)
        pid = pid * 10 + (nombre[p++] - '0');
    if (p == inicio || p >= nombre.size() || nombre[p] != '-' || nombre.size() - p - 1 != 6)
        return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

int limpiaCarpetasAbandonadas(const std::string& programa) {
    const int tmp = open(carpetaTemporal().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tmp < 0)
        return 0;
    DIR* d = fdopendir(tmp);
    if (d == nullptr) {
        close(tmp);
        return 0;
    }
    std::vector<std::string> abandonadas;
    while (dirent* e = readdir(d)) {
        const std::string nombre = e->d_name;
        const pid_t pid = procesoDeCarpeta(nombre, programa);
        struct stat st;
        if (pid <= 0 || fstatat(dirfd(d), nombre.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        // Only a folder whose process has ended; one that still runs keeps it.
        if (kill(pid, 0) != 0 && errno == ESRCH)
            abandonadas.push_back(nombre);
    }
    for (const std::string& nombre : abandonadas)
        borraCarpeta(dirfd(d), nombre.c_str());
    closedir(d);
    return static_cast<int>(abandonadas.size());
}

CarpetaTemporalPropia::CarpetaTemporalPropia(const std::string& programa) {
    limpiaCarpetasAbandonadas(programa);
    std::string plantilla = carpetaTemporal() + "/" + programa + "-" + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(plantilla.data()) != nullptr)
        ruta_ = plantilla;
}

CarpetaTemporalPropia::~CarpetaTemporalPropia() {
    if (ruta_.empty())
        return;
    const int carpeta = open(ruta_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (carpeta >= 0)
        vaciaCarpeta(carpeta);
    rmdir(ruta_.c_str());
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
