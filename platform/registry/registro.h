#pragma once
// The settings store: two roots (the machine's and the user's), keys as
// backslash paths compared without regard to case, and typed values.
//
// Programs use the file back end: each root is one text file in the Windows
// .reg export format ("registro.reg"), which a person can read and edit, in the
// folder named by QUORVEL_REGISTRO_MAQUINA (default /etc/xdg/quorvel) and
// QUORVEL_REGISTRO_USUARIO (default $XDG_CONFIG_HOME/quorvel, else
// ~/.config/quorvel). Every write replaces the file atomically.
// Unit tests install the in-memory back end.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plataforma {

enum class RaizRegistro { Maquina, Usuario };  // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

// Value types, numbered as on Windows.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;

struct ValorRegistro {
    uint32_t tipo = REG_NONE;
    std::vector<uint8_t> datos;  // REG_SZ: the text and its terminating 0

    static ValorRegistro texto(const std::string& t);
    static ValorRegistro entero(uint32_t v);
    // The text of a REG_SZ value (up to its first 0).
    std::string comoTexto() const;
};

class AlmacenRegistro {
public:
    virtual ~AlmacenRegistro() = default;

    // Whether the key can be created or opened with write access under the root.
    virtual bool puedeEscribir(RaizRegistro raiz, const std::string& clave) = 0;
    virtual bool existeClave(RaizRegistro raiz, const std::string& clave) = 0;
    virtual bool lee(RaizRegistro raiz, const std::string& clave, const std::string& nombre, ValorRegistro& valor) = 0;
    // Creates the key (and its parents) when missing.
    virtual bool escribe(RaizRegistro raiz, const std::string& clave, const std::string& nombre,
                         const ValorRegistro& valor) = 0;
    virtual bool borraValor(RaizRegistro raiz, const std::string& clave, const std::string& nombre) = 0;
    // Removes the key with its values and every key below it.
    virtual bool borraClave(RaizRegistro raiz, const std::string& clave) = 0;
    // Names of the keys directly below, and of the values of a key.
    virtual std::vector<std::string> subclaves(RaizRegistro raiz, const std::string& clave) = 0;
    virtual std::vector<std::string> nombresValores(RaizRegistro raiz, const std::string& clave) = 0;
};

// The process-wide store; the file back end over the environment's folders
// unless another one was installed.
AlmacenRegistro& registro();

// Installs a store for the whole process and gives back the previous one.
std::unique_ptr<AlmacenRegistro> instalaRegistro(std::unique_ptr<AlmacenRegistro> almacen);

std::unique_ptr<AlmacenRegistro> creaRegistroMemoria(bool maquinaEscribible = true);
std::unique_ptr<AlmacenRegistro> creaRegistroFicheros(const std::string& carpetaMaquina,
                                                      const std::string& carpetaUsuario);

// Tells the user, once per process for each distinct text, on the standard
// error stream, what the store made of something written by hand ("Ajustes: "
// and the Spanish text).
void avisaRegistro(const std::string& mensaje);

// The folders of the two roots, from the environment (see above).
std::string carpetaRegistroMaquina();
std::string carpetaRegistroUsuario();

// Name of the file inside each root folder.
extern const char* const NOMBRE_FICHERO_REGISTRO;

}  // namespace plataforma
