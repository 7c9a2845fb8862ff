#pragma once
// Design settings kept in the settings store, one value per setting, read
// through short-lived typed objects: construct one where the setting is used,
// ask for its value and let it go. A missing value takes the default, which is
// then written to both the values tree and the defaults tree.
//
// Root: the machine's when the tree can be written there, else the user's;
// chosen again at every read and write. Where the user's root is chosen (the
// machine's cannot be written, as for anyone but the administrator), a value
// it lacks is read from the machine's root, which every user can read.

#include <cstdint>
#include <string>
#include <vector>

class RegistroConf {
public:
    static constexpr size_t TAM_NOMBRE = 100;  // section and value names: 99 characters

    RegistroConf(const char* seccion, const char* nombre);
    ~RegistroConf() = default;

    // Reads the value from the values tree (or the defaults tree).
    bool lee(bool deDefectos);
    // After a typed read that failed: true (and the user is told, once) when a
    // value was there all the same, which a default must not replace.
    bool conservaIlegible() const;
    // Writes into the values tree and, when tambienDefectos, into the defaults
    // tree as well; the result is that of the last write.
    bool escribe(uint32_t tipo, const void* datos, uint32_t n, bool tambienDefectos);

    // The typed reads take what a person may have written by hand as meant:
    // a dword where a number or a text is kept reads as that number, and a
    // decimal comma ("0,5") as a decimal point; each is told once on the
    // standard error stream.
    bool leeEntero(int& valor, bool deDefectos);
    bool leeReal(double& valor, bool deDefectos);
    // Copies at most tam - 1 characters; a text starting with '"' loses its
    // first and last characters.
    bool leeTexto(char* texto, size_t tam, bool deDefectos);
    bool escribeEntero(int valor, bool tambienDefectos);
    // "%0.3lf", or "%0.10lf" when three decimals would lose the value.
    bool escribeReal(double valor, bool tambienDefectos);
    bool escribeTexto(const char* texto, bool tambienDefectos);

    uint32_t getTipo() const { return tipo_; }
    uint32_t getTamano() const { return tamano_; }
    const char* getSeccion() const { return seccion_; }
    const char* getNombre() const { return nombre_; }

    // The keys of the two trees, for every later setting of the process.
    // Default "Software\Veltrane\KVR v4.0\Config" and "...\ConfigDef".
    static void setRaices(const char* claveValores, const char* claveDefectos);
    static const std::string& getClaveValores();
    static const std::string& getClaveDefectos();

    // The text "%0.3lf"/"%0.10lf" rule of escribeReal, on its own.
    static std::string textoReal(double valor);

    // Changes at every write through these classes (in this process), so
    // that a caller keeping a setting's value knows when to read it again.
    static uint64_t getVersion();

private:
    char seccion_[TAM_NOMBRE];
    char nombre_[TAM_NOMBRE];
    std::string textoLeido() const;
    bool enteroLeido(uint32_t& n) const;
    void avisa(const std::string& que) const;

    uint32_t tipo_ = 0;
    uint32_t tamano_ = 4;
    std::vector<uint8_t> buffer_;
    bool presente_ = false;  // the last read found a value
};

class EnteroConf {
public:
    EnteroConf(const char* seccion, const char* clave, int defecto, int minimo, int maximo);
    // The value clamped to [minimum, maximum] when they differ.
    int getValor() const;
    // Keeps the value (clamped the same way) and writes it at once; false
    // when the write failed (the value is kept for this object all the same).
    bool setValor(int valor);

private:
    int valor_;
    int defecto_;
    int minimo_;
    int maximo_;
    RegistroConf registro_;
};

class RealConf {
public:
    RealConf(const char* seccion, const char* clave, double defecto, double minimo, double maximo);
    double getValor() const;
    // As EnteroConf::setValor; false too for a value that is not finite
    // (nothing kept).
    bool setValor(double valor);

private:
    double valor_;
    double defecto_;
    double minimo_;
    double maximo_;
    RegistroConf registro_;
};

class StrConf {
public:
    static constexpr size_t TAM_VALOR = 1000;  // 999 characters

    StrConf(const char* seccion, const char* clave, const char* defecto);
    virtual ~StrConf();
    StrConf(const StrConf&) = delete;
    StrConf& operator=(const StrConf&) = delete;

    // The text; a pending change is written first.
    const char* getValor();
    const char* getTexto() { return getValor(); }
    // Marks the value changed and gives its buffer (TAM_VALOR bytes) for
    // writing; the change is written by getValor or by the destructor.
    char* modifica();
    // Keeps the text and writes it at once; false when the write failed.
    bool setValor(const char* texto);

protected:
    // The text as the store keeps it.
    virtual std::string textoAlmacenado() const { return valor_; }

    char valor_[TAM_VALOR];
    const char* defecto_;
    int cambiado_ = 0;
    RegistroConf registro_;
};

// A layer name: the programs see it with the prefix of "General"/"PrefCapa",
// the store keeps it without.
class CapaConf : public StrConf {
public:
    CapaConf(const char* seccion, const char* clave, const char* defecto);
    ~CapaConf() override;

protected:
    // Without the prefix.
    std::string textoAlmacenado() const override;
};
