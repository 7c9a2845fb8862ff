#pragma once
// File helpers: saving that never destroys the previous good copy, and
// scratch files in the system's temporary folder.

#include <cstdio>
#include <string>

namespace plataforma {

// Writes a file through a temporary file in the same folder; only confirma()
// puts it in place (by renaming over the target). Until then, and whenever a
// write, the flush or the close fails, the target is left as it was.
// A target that is a symbolic link is written through: the file it names is
// replaced (the temporary file lives in that file's folder) and the link
// stays. The replaced file's permission bits are kept. A file whose
// permission bits do not let this user write it is refused (also for root,
// who could write it anyway): nothing is opened and getError() says why.
//
//   FicheroSeguro f(ruta);
//   if (!f.abierto()) return false;
//   std::fprintf(f.get(), ...);
//   return f.confirma();
class FicheroSeguro {
public:
    explicit FicheroSeguro(const std::string& ruta);
    ~FicheroSeguro();  // removes the temporary file when not confirmed
    FicheroSeguro(const FicheroSeguro&) = delete;
    FicheroSeguro& operator=(const FicheroSeguro&) = delete;

    bool abierto() const { return fichero_ != nullptr; }
    FILE* get() const { return fichero_; }

    // Writes raw bytes; false (and the whole save fails) on a short write.
    bool escribe(const void* datos, size_t n);
    bool escribe(const std::string& texto) { return escribe(texto.data(), texto.size()); }

    // Marks the save as failed (a caller that found a problem of its own),
    // with the reason to show when one is given.
    void falla() { fallo_ = true; }
    void falla(const std::string& motivo);

    // Why the save cannot be made or failed (Spanish, for the user); empty
    // while nothing failed.
    const std::string& getError() const { return error_; }
    // The file that confirma() replaces: the target, or the file its links name.
    const std::string& getDestino() const { return destino_; }

    // Checks every write, flushes, syncs, closes and renames over the target.
    // True only when the target now holds the complete new contents.
    bool confirma();
    // confirma() of an open file; false for one that could not be opened.
    // On failure `error`, when given, receives getError().
    bool termina(std::string* error);

private:
    std::string ruta_;
    std::string destino_;
    std::string temporal_;
    std::string error_;
    FILE* fichero_ = nullptr;
    bool fallo_ = false;
    bool hecho_ = false;
};

// A new, empty, uniquely named file in the system temporary folder
// ($TMPDIR or /tmp), named after `nombre` (e.g. "importado.eje" gives
// ".../importado-XXXXXX.eje"). Empty text when it cannot be made.
std::string creaFicheroTemporal(const std::string& nombre);

// Removes the scratch file when it goes out of scope.
class FicheroTemporal {
public:
    explicit FicheroTemporal(const std::string& nombre) : ruta_(creaFicheroTemporal(nombre)) {}
    ~FicheroTemporal();
    FicheroTemporal(const FicheroTemporal&) = delete;
    FicheroTemporal& operator=(const FicheroTemporal&) = delete;
    const std::string& ruta() const { return ruta_; }
    bool valido() const { return !ruta_.empty(); }

private:
    std::string ruta_;
};

// A private folder for the scratch files of one run of a program, in the
// system temporary folder: "<programa>-<pid>-XXXXXX", removed with all it
// holds when it goes out of scope. Before it is made, the folders that runs
// of the same program left behind (their process ended, killed mid-way) are
// removed (limpiaCarpetasAbandonadas).
class CarpetaTemporalPropia {
public:
    explicit CarpetaTemporalPropia(const std::string& programa);
    ~CarpetaTemporalPropia();
    CarpetaTemporalPropia(const CarpetaTemporalPropia&) = delete;
    CarpetaTemporalPropia& operator=(const CarpetaTemporalPropia&) = delete;
    bool valida() const { return !ruta_.empty(); }
    const std::string& ruta() const { return ruta_; }
    // The path of a file of that name inside the folder.
    std::string fichero(const std::string& nombre) const { return ruta_ + "/" + nombre; }

private:
    std::string ruta_;
};

// Removes, from the system temporary folder, the scratch folders of
// `programa` (CarpetaTemporalPropia) that belong to this user and whose
// process no longer runs. Answers how many it removed.
int limpiaCarpetasAbandonadas(const std::string& programa);

// Reads a whole file into `contenido`; false when it cannot be opened or read.
bool leeFichero(const std::string& ruta, std::string& contenido);

}  // namespace plataforma
