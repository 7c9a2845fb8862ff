/*
 * Swaps a finished zip document into its final name: a hidden temporary file is made in the
 * target's own folder, the caller fills it, and the last step checks the zip, flushes it and
 * renames it over the target. Sharing the folder keeps the rename within one file system. A failed
 * check leaves the old document as it was and deletes the temporary file.
 */
#include "platform/ofimatica/paquete.h"

#include <zip.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ofimatica {

std::string temporalJunto(const std::string& ruta) {
    const auto barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? "." : ruta.substr(0, barra == 0 ? 1 : barra);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    std::string plantilla = carpeta + "/." + nombre + ".XXXXXX";
    const int fd = mkstemp(plantilla.data());
    if (fd < 0)
        return std::string();
    // The usual permissions of a new file, not the temporary file's own.
    const mode_t mascara = umask(0);
    // umask can only be read by setting it, so the old mask goes straight back.
    umask(mascara);
    fchmod(fd, 0666 & ~mascara);
    close(fd);
    return plantilla;
}

bool paqueteCompleto(const std::string& ruta) {
    int error = 0;
    zip_t* z = zip_open(ruta.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z)
        return false;
    bool bien = true;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    char b[16384];
    for (zip_int64_t i = 0; bien && i < n; ++i) {
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        if (!f) {
            bien = false;
            break;
        }
        zip_int64_t leidos;
        while ((leidos = zip_fread(f, b, sizeof b)) > 0) {
        }
        // A short part or a wrong checksum reads as an error at its end.
        bien = leidos == 0;
        if (zip_fclose(f) != 0)
            bien = false;
    }
    zip_discard(z);
    return bien && n > 0;
}

bool colocaPaquete(const std::string& temporal, const std::string& ruta) {
    bool bien = paqueteCompleto(temporal);
    if (bien) {
        const int fd = open(temporal.c_str(), O_RDONLY);
        // Flushed before the rename, so that a crash cannot leave the final name on data never
        // written.
        bien = fd >= 0 && fsync(fd) == 0;
        if (fd >= 0)
            close(fd);
    }
    if (bien && std::rename(temporal.c_str(), ruta.c_str()) == 0)
        return true;
    unlink(temporal.c_str());
    return false;
}

}  // namespace ofimatica
