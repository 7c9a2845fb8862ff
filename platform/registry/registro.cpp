/*
 * Keeps settings under two roots, in memory or in one .reg text file per root, behind a
 * process-wide store that registro() builds on first use. A call on the file store goes to its
 * root's RaizFichero, which compares the file's stamp with the last one noted and reloads the tree
 * only when they differ. A change also checks that the root is writable, locks the folder,
 * refreshes the tree, applies the change and writes the whole text back. If that write fails the
 * stamp is dropped, so the next access returns to what is on disk.
 */
#include "platform/registry/registro.h"

#include "platform/ficheros.h"
#include "platform/registry/arbol_registro.h"
#include "platform/texto.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace plataforma {

const char* const NOMBRE_FICHERO_REGISTRO = "registro.reg";

namespace {

// True the first time in the process that this key is seen.
bool primeraVez(const std::string& clave) {
    static std::mutex cerrojo;
    // Shared by avisaRegistro, which stores whole messages, and refresca, which stores path,
    // newline and note without the line number.
    static std::set<std::string> vistas;
    std::lock_guard<std::mutex> guarda(cerrojo);
    return vistas.insert(clave).second;
}

const char* nombreRaiz(RaizRegistro r) {
    return r == RaizRegistro::Maquina ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Holds both roots as plain trees with no file behind them. The methods that change a tree ask
// puedeEscribir first and return false, with the tree untouched, when it refuses.
class RegistroMemoria : public AlmacenRegistro {
public:
    explicit RegistroMemoria(bool maquinaEscribible) : maquinaEscribible_(maquinaEscribible) {}

    bool puedeEscribir(RaizRegistro raiz, const std::string&) override {
        return raiz == RaizRegistro::Usuario || maquinaEscribible_;
    }
    bool existeClave(RaizRegistro raiz, const std::string& clave) override { return arbol(raiz).existeClave(clave); }
    bool lee(RaizRegistro raiz, const std::string& clave, const std::string& nombre, ValorRegistro& valor) override {
        const ValorRegistro* v = arbol(raiz).busca(clave, nombre);
        if (v == nullptr)
            return false;
        valor = *v;
        return true;
    }
    bool escribe(RaizRegistro raiz, const std::string& clave, const std::string& nombre,
                 const ValorRegistro& valor) override {
        if (!puedeEscribir(raiz, clave))
            return false;
        arbol(raiz).escribe(clave, nombre, valor);
        return true;
    }
    bool borraValor(RaizRegistro raiz, const std::string& clave, const std::string& nombre) override {
        return puedeEscribir(raiz, clave) && arbol(raiz).borraValor(clave, nombre);
    }
    bool borraClave(RaizRegistro raiz, const std::string& clave) override {
        return puedeEscribir(raiz, clave) && arbol(raiz).borraClave(clave);
    }
    std::vector<std::string> subclaves(RaizRegistro raiz, const std::string& clave) override {
        return arbol(raiz).subclaves(clave);
    }
    std::vector<std::string> nombresValores(RaizRegistro raiz, const std::string& clave) override {
        return arbol(raiz).nombresValores(clave);
    }

private:
    ArbolRegistro& arbol(RaizRegistro r) { return r == RaizRegistro::Maquina ? maquina_ : usuario_; }
    bool maquinaEscribible_;
    ArbolRegistro maquina_;
    ArbolRegistro usuario_;
};

// Creates the folder and its parents; true when it exists as a folder afterwards.
bool creaCarpetas(const std::string& carpeta) {
    if (carpeta.empty())
        return false;
    struct stat st;
    if (stat(carpeta.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Parents come first. For /home/u/.config/quorvel with only /home/u present, the call recurses
    // to /home/u/.config, finds that one's parent, makes .config and then quorvel. A slash at
    // position 0 ends the recursion.
    const auto barra = carpeta.find_last_of('/');
    if (barra != std::string::npos && barra > 0 && !creaCarpetas(carpeta.substr(0, barra)))
        return false;
    // EEXIST is accepted because another process may have made the folder since the stat above;
    // the last stat still rejects a plain file of that name.
    if (mkdir(carpeta.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    return stat(carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// One root kept in a .reg file; re-read whenever the file changed on disk.
class RaizFichero {
public:
    RaizFichero(std::string carpeta, RaizRegistro raiz)
        : carpeta_(std::move(carpeta)), ruta_(carpeta_ + "/" + NOMBRE_FICHERO_REGISTRO), raiz_(raiz) {}

    bool escribible() {
        refresca();
        if (ilegible_)
            return false;  // a file that could not be read is never replaced
        struct stat st;
        // The folder must be writable too, since saving replaces the file with a new one instead
        // of rewriting it in place.
        if (stat(ruta_.c_str(), &st) == 0)
            return access(ruta_.c_str(), W_OK) == 0 && access(carpeta_.c_str(), W_OK) == 0;
        return creaCarpetas(carpeta_) && access(carpeta_.c_str(), W_OK) == 0;
    }

    // The next call that refreshes may reload the contents, so a pointer obtained from busca must
    // not be kept across calls.
    ArbolRegistro& arbol() {
        refresca();
        return arbol_;
    }

    // Reads the file afresh, applies the change and saves, all under a lock on
    // the folder, so that two programs saving settings at the same moment
    // never lose each other's values.
    bool modifica(const std::function<bool(ArbolRegistro&)>& cambio) {
        if (!creaCarpetas(carpeta_))
            return false;
        // The lock is on the folder because each save puts a new file in place: a lock on the old
        // file would not hold back a program that opens the new one.
        const int carpeta = open(carpeta_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (carpeta >= 0) {
            while (flock(carpeta, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        // Must come after the lock: the refresh picks up what another program saved during the
        // wait, and the whole file is then written from this tree.
        ArbolRegistro& a = arbol();
        // Evaluated left to right, so an unreadable file is left alone and a change that returns
        // false causes no write.
        const bool bien = !ilegible_ && cambio(a) && guarda();
        if (carpeta >= 0)
            close(carpeta);  // releases the lock
        return bien;
    }

private:
    bool guarda() {
        if (!creaCarpetas(carpeta_))
            return false;
        FicheroSeguro f(ruta_);
        if (!f.abierto() || !f.escribe(arbol_.aTexto(nombreRaiz(raiz_))) || !f.confirma()) {
            // The tree already holds the change that failed to reach the disk; an empty stamp
            // equals no other, so the next refresca discards it.
            sello_ = Sello();  // force a re-read: the file on disk is what counts
            return false;
        }
        sello_ = selloActual();
        return true;
    }

    // Identity of the file as last loaded. A replacement normally shows in the inode, an edit in
    // place in the size or modification time; one differing field is enough to reload.
    struct Sello {
        bool existe = false;
        dev_t dispositivo = 0;
        ino_t inodo = 0;
        off_t tamano = 0;
        long long segundos = 0;
        long long nanos = 0;
        // False only in a default-made stamp, which is unequal even to another like it; this is
        // what makes the first refresca load.
        bool valido = false;
        bool operator==(const Sello& o) const {
            return valido && o.valido && existe == o.existe && dispositivo == o.dispositivo && inodo == o.inodo &&
                   tamano == o.tamano && segundos == o.segundos && nanos == o.nanos;
        }
    };

    // A missing file also yields a valid stamp, with existe false, so a root without a file is
    // emptied once and not again until one appears.
    Sello selloActual() const {
        Sello s;
        s.valido = true;
        struct stat st;
        if (stat(ruta_.c_str(), &st) == 0) {
            s.existe = true;
            s.dispositivo = st.st_dev;
            s.inodo = st.st_ino;
            s.tamano = st.st_size;
            s.segundos = st.st_mtim.tv_sec;
            s.nanos = st.st_mtim.tv_nsec;
        }
        return s;
    }

    void refresca() {
        // Taken before reading: if the file changes meanwhile, the stored stamp is the older one
        // and the next call reads again. Taken afterwards, it could hide that change.
        const Sello ahora = selloActual();
        if (ahora == sello_)
            return;
        std::string texto;
        ilegible_ = false;
        if (!ahora.existe) {
            arbol_.vacia();
        } else if (leeFichero(ruta_, texto)) {
            std::vector<std::pair<int, std::string>> avisos;
            arbol_.deTexto(texto, &avisos);
            // A line kept as it stood is still there after the next write,
            // at another number: it is told once, where it was first seen.
            for (const auto& a : avisos)
                if (primeraVez(ruta_ + "\n" + a.second))
                    avisaRegistro(ruta_ + formatea(", línea %d: ", a.first) + a.second);
        } else {
            // Nothing of it is known, so nothing may be written over it.
            arbol_.vacia();
            ilegible_ = true;
            avisaRegistro(ruta_ + ": no se puede leer; los ajustes no se guardarán en él");
        }
        sello_ = ahora;
    }

    // Must stay declared before ruta_, which is built from it: members are initialised in
    // declaration order.
    std::string carpeta_;
    std::string ruta_;
    RaizRegistro raiz_;
    ArbolRegistro arbol_;
    Sello sello_;
    bool ilegible_ = false;  // the file exists but could not be read
};

// Keeps no contents of its own: reads pass through arbol(), so they see edits that other programs
// made on disk since the last call.
class RegistroFicheros : public AlmacenRegistro {
public:
    RegistroFicheros(const std::string& maquina, const std::string& usuario)
        : maquina_(maquina, RaizRegistro::Maquina), usuario_(usuario, RaizRegistro::Usuario) {}

    bool puedeEscribir(RaizRegistro raiz, const std::string&) override { return raizDe(raiz).escribible(); }
    bool existeClave(RaizRegistro raiz, const std::string& clave) override {
        return raizDe(raiz).arbol().existeClave(clave);
    }
    bool lee(RaizRegistro raiz, const std::string& clave, const std::string& nombre, ValorRegistro& valor) override {
        const ValorRegistro* v = raizDe(raiz).arbol().busca(clave, nombre);
        if (v == nullptr)
            return false;
        valor = *v;
        return true;
    }
    bool escribe(RaizRegistro raiz, const std::string& clave, const std::string& nombre,
                 const ValorRegistro& valor) override {
        RaizFichero& r = raizDe(raiz);
        // This check also creates a missing folder; modifica tests ilegible_ again after its own
        // refresh, as the file may have changed in between.
        if (!r.escribible())
            return false;
        return r.modifica([&](ArbolRegistro& a) {
            a.escribe(clave, nombre, valor);
            return true;
        });
    }
    bool borraValor(RaizRegistro raiz, const std::string& clave, const std::string& nombre) override {
        RaizFichero& r = raizDe(raiz);
        return r.escribible() && r.modifica([&](ArbolRegistro& a) { return a.borraValor(clave, nombre); });
    }
    bool borraClave(RaizRegistro raiz, const std::string& clave) override {
        RaizFichero& r = raizDe(raiz);
        return r.escribible() && r.modifica([&](ArbolRegistro& a) { return a.borraClave(clave); });
    }
    std::vector<std::string> subclaves(RaizRegistro raiz, const std::string& clave) override {
        return raizDe(raiz).arbol().subclaves(clave);
    }
    std::vector<std::string> nombresValores(RaizRegistro raiz, const std::string& clave) override {
        return raizDe(raiz).arbol().nombresValores(clave);
    }

private:
    RaizFichero& raizDe(RaizRegistro r) { return r == RaizRegistro::Maquina ? maquina_ : usuario_; }
    RaizFichero maquina_;
    RaizFichero usuario_;
};

std::unique_ptr<AlmacenRegistro>& almacenGlobal() {
    static std::unique_ptr<AlmacenRegistro> almacen;
    return almacen;
}

}  // namespace

void avisaRegistro(const std::string& mensaje) {
    if (primeraVez(mensaje))
        std::fprintf(stderr, "Ajustes: %s\n", mensaje.c_str());
}

std::string carpetaRegistroMaquina() {
    const char* v = std::getenv("QUORVEL_REGISTRO_MAQUINA");
    if (v != nullptr && *v != '\0')
        return v;
    return "/etc/xdg/quorvel";
}

// The store's own variable is used as it stands, with nothing appended. Otherwise
// XDG_CONFIG_HOME=/srv/cfg gives /srv/cfg/quorvel, while a relative value such as cfg is ignored
// and HOME=/home/u gives /home/u/.config/quorvel.
std::string carpetaRegistroUsuario() {
    const char* v = std::getenv("QUORVEL_REGISTRO_USUARIO");
    if (v != nullptr && *v != '\0')
        return v;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/')
        return std::string(xdg) + "/quorvel";
    const char* casa = std::getenv("HOME");
    return std::string(casa != nullptr ? casa : "") + "/.config/quorvel";
}

// The environment is read only when the file store is built here; changing the variables later
// does not move a store already in place.
AlmacenRegistro& registro() {
    auto& a = almacenGlobal();
    if (!a)
        a = creaRegistroFicheros(carpetaRegistroMaquina(), carpetaRegistroUsuario());
    return *a;
}

// Returns null when no store existed yet. Installing the result again restores the earlier state,
// and installing null makes the next registro() build a file store.
std::unique_ptr<AlmacenRegistro> instalaRegistro(std::unique_ptr<AlmacenRegistro> almacen) {
    auto& a = almacenGlobal();
    std::unique_ptr<AlmacenRegistro> anterior = std::move(a);
    a = std::move(almacen);
    return anterior;
}

std::unique_ptr<AlmacenRegistro> creaRegistroMemoria(bool maquinaEscribible) {
    return std::make_unique<RegistroMemoria>(maquinaEscribible);
}

std::unique_ptr<AlmacenRegistro> creaRegistroFicheros(const std::string& carpetaMaquina,
                                                      const std::string& carpetaUsuario) {
    return std::make_unique<RegistroFicheros>(carpetaMaquina, carpetaUsuario);
}

}  // namespace plataforma
