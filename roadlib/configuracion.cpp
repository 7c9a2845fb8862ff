/*
 * Keeps settings in a registry-like store as two trees, one of current values and one of defaults.
 * RegistroConf reads and writes one named value and converts between its stored form and int,
 * double or text; the typed classes build on it and add the default and, for numbers, the range.
 * Constructing a typed setting reads the values tree at once and, when nothing is stored, tries to
 * write the default to both trees. Later sets go to the values tree alone. Text can also be edited
 * in place, and that write waits until the next getValor or the destructor.
 */
#include "roadlib/configuracion.h"

#include "platform/registry/registro.h"
#include "platform/texto.h"

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>

using plataforma::RaizRegistro;
using plataforma::registro;
using plataforma::ValorRegistro;

namespace {

// A static inside a function is built on first use, so a setting constructed during static
// initialisation elsewhere still finds its path ready.
std::string& claveValores() {
    static std::string c = "Software\\Veltrane\\KVR v4.0\\Config";
    return c;
}

std::string& claveDefectos() {
    static std::string c = "Software\\Veltrane\\KVR v4.0\\ConfigDef";
    return c;
}

// The root the tree key can be opened with write access under; false when none.
bool eligeRaiz(const std::string& arbol, RaizRegistro& raiz) {
    // The machine's root wins when both can be written. On failure raiz keeps what the caller put
    // in it, and lee relies on that.
    if (registro().puedeEscribir(RaizRegistro::Maquina, arbol)) {
        raiz = RaizRegistro::Maquina;
        return true;
    }
    if (registro().puedeEscribir(RaizRegistro::Usuario, arbol)) {
        raiz = RaizRegistro::Usuario;
        return true;
    }
    return false;
}

// The value clamped to [minimo, maximo]; equal limits mean no range.
template <typename T>
T acota(T valor, T minimo, T maximo) {
    // With limits 0 and 10, a value of 15 gives 10; with limits 0 and 0 it stays 15.
    if (minimo != maximo) {
        if (valor < minimo)
            return minimo;
        if (valor > maximo)
            return maximo;
    }
    return valor;
}

}  // namespace

void RegistroConf::setRaices(const char* valores, const char* defectos) {
    // The paths are looked up again at every read and write, so settings that already exist follow
    // the change at their next access.
    claveValores() = valores != nullptr ? valores : "";
    claveDefectos() = defectos != nullptr ? defectos : "";
}

const std::string& RegistroConf::getClaveValores() { return claveValores(); }
const std::string& RegistroConf::getClaveDefectos() { return claveDefectos(); }

// The buffer starts at four bytes and never shrinks, so the bytes of a dword can be indexed
// whenever tamano_ is at least 4.
RegistroConf::RegistroConf(const char* seccion, const char* nombre) : buffer_(4, 0) {
    plataforma::copiaAcotada(seccion_, sizeof seccion_, seccion != nullptr ? seccion : "");
    plataforma::copiaAcotada(nombre_, sizeof nombre_, nombre != nullptr ? nombre : "");
}

bool RegistroConf::lee(bool deDefectos) {
    // Cleared before anything can fail: afterwards conservaIlegible can tell a value that is
    // absent from one that is there but could not be converted.
    presente_ = false;
    const std::string& arbol = deDefectos ? claveDefectos() : claveValores();
    // Reading needs no write access: where neither root can be written the
    // user's is read, and the machine's for what it lacks.
    RaizRegistro raiz = RaizRegistro::Usuario;
    eligeRaiz(arbol, raiz);
    const std::string seccion = arbol + "\\" + seccion_;
    auto leeDe = [&](RaizRegistro r, ValorRegistro& v) {
        return registro().existeClave(r, seccion) && registro().lee(r, seccion, nombre_, v);
    };
    ValorRegistro v;
    // The machine's root is a fallback only when the user's was chosen; when the machine's is
    // writable, the user's is not consulted.
    if (!leeDe(raiz, v) && (raiz != RaizRegistro::Usuario || !leeDe(RaizRegistro::Maquina, v)))
        return false;
    // The buffer grows to the size the value reports, as the store's query does.
    if (v.datos.size() > buffer_.size())
        buffer_.assign(v.datos.size(), 0);
    // The buffer may be longer than this value after an earlier read. Without the zeros, a shorter
    // text stored without a terminator would run on into the old bytes.
    std::fill(buffer_.begin(), buffer_.end(), 0);
    std::copy(v.datos.begin(), v.datos.end(), buffer_.begin());
    tipo_ = v.tipo;
    tamano_ = static_cast<uint32_t>(v.datos.size());
    presente_ = true;
    return true;
}

bool RegistroConf::conservaIlegible() const {
    // Meant to follow a failed read. False means nothing was found, so the caller may write its
    // default; true means a value exists and must not be overwritten.
    if (!presente_)
        return false;
    avisa("no se entiende el valor; se usa el de defecto y se conserva lo escrito");
    return true;
}

namespace {
std::atomic<uint64_t> versionAjustes{1};
}

uint64_t RegistroConf::getVersion() { return versionAjustes.load(std::memory_order_relaxed); }

bool RegistroConf::escribe(uint32_t tipo, const void* datos, uint32_t n, bool tambienDefectos) {
    // Counted before the write is tried, so a failed write also advances it. Writing both trees
    // advances it by two, through the call below: compare versions for change, not to count
    // writes.
    versionAjustes.fetch_add(1, std::memory_order_relaxed);
    if (tambienDefectos)
        escribe(tipo, datos, n, false);
    // The nested call has already dealt with the values tree, so this one goes on with the
    // defaults tree and its result is the one returned.
    const std::string& arbol = tambienDefectos ? claveDefectos() : claveValores();
    RaizRegistro raiz;
    if (!eligeRaiz(arbol, raiz))
        return false;
    ValorRegistro v;
    v.tipo = tipo;
    const auto* bytes = static_cast<const uint8_t*>(datos);
    v.datos.assign(bytes, bytes + n);
    return registro().escribe(raiz, arbol + "\\" + seccion_, nombre_, v);
}

bool RegistroConf::leeEntero(int& valor, bool deDefectos) {
    if (!lee(deDefectos))
        return false;
    uint32_t n;
    if (enteroLeido(n)) {
        // The 32 bits are taken as signed: a stored 0xFFFFFFFF reads as -1.
        valor = static_cast<int>(n);
        return true;
    }
    if (tipo_ == plataforma::REG_SZ) {
        valor = plataforma::prefijoEntero(textoLeido().c_str());
        return true;
    }
    return false;
}

std::string RegistroConf::textoLeido() const {
    // The length is bounded by the buffer, so a text that fills it without a terminator still ends
    // there.
    return std::string(reinterpret_cast<const char*>(buffer_.data()),
                       strnlen(reinterpret_cast<const char*>(buffer_.data()), buffer_.size()));
}

bool RegistroConf::enteroLeido(uint32_t& n) const {
    if (tipo_ != plataforma::REG_DWORD || tamano_ < 4)
        return false;
    // The lowest byte comes first whatever the host's byte order: E8 03 00 00 gives 1000.
    n = static_cast<uint32_t>(buffer_[0]) | (static_cast<uint32_t>(buffer_[1]) << 8) |
        (static_cast<uint32_t>(buffer_[2]) << 16) | (static_cast<uint32_t>(buffer_[3]) << 24);
    return true;
}

void RegistroConf::avisa(const std::string& que) const {
    plataforma::avisaRegistro(plataforma::formatea("%s\\%s: ", seccion_, nombre_) + que);
}

bool RegistroConf::leeReal(double& valor, bool deDefectos) {
    if (!lee(deDefectos))
        return false;
    uint32_t n;
    if (enteroLeido(n)) {
        // A person wrote dword: where the setting keeps text: the number is meant.
        valor = static_cast<int32_t>(n);
        avisa(plataforma::formatea("dword donde se espera un número en texto; se lee %g", valor));
        return true;
    }
    if (tipo_ != plataforma::REG_SZ)
        return false;
    std::string texto = textoLeido();
    size_t usados = 0;
    // Like "%lf": leading blanks, then the longest number; nothing read fails.
    double v = plataforma::prefijoReal(texto.c_str(), &usados);
    // A decimal comma ("0,5", as Spanish writes it) is a decimal point.
    if (usados > 0 && usados + 1 < texto.size() && texto[usados] == ',' &&
        std::isdigit(static_cast<unsigned char>(texto[usados + 1])) &&
        texto.find_first_of(".,", usados + 1) == std::string::npos) {
        // For "0,5" the first pass stops after "0" with usados at 1, on the comma; the text
        // becomes "0.5" and is read again. "1,234.5" has another separator further on, so it is
        // left alone and reads as 1.
        texto[usados] = '.';
        v = plataforma::prefijoReal(texto.c_str(), &usados);
        avisa(plataforma::formatea("\"%s\" lleva coma decimal; se lee %s", textoLeido().c_str(), texto.c_str()));
    }
    if (usados == 0 || !std::isfinite(v))
        return false;  // a value that is not finite counts as missing
    valor = v;
    return true;
}

bool RegistroConf::leeTexto(char* texto, size_t tam, bool deDefectos) {
    if (tam == 0 || !lee(deDefectos))
        return false;
    uint32_t n;
    if (enteroLeido(n)) {
        const std::string numero = plataforma::formatea("%d", static_cast<int32_t>(n));
        avisa("dword donde se espera un texto; se lee \"" + numero + "\"");
        plataforma::copiaAcotada(texto, tam, numero);
        return true;
    }
    if (tipo_ != plataforma::REG_SZ)
        return false;
    std::string t = textoLeido();
    // Enclosing quotes are dropped: "abc" in quotes gives abc, and a lone quote gives an empty
    // text.
    if (!t.empty() && t[0] == '"')
        t = t.size() >= 2 ? t.substr(1, t.size() - 2) : std::string();
    plataforma::copiaAcotada(texto, tam, t);
    return true;
}

bool RegistroConf::escribeEntero(int valor, bool tambienDefectos) {
    const ValorRegistro v = ValorRegistro::entero(static_cast<uint32_t>(valor));
    return escribe(plataforma::REG_DWORD, v.datos.data(), 4, tambienDefectos);
}

std::string RegistroConf::textoReal(double valor) {
    // Three decimals serve unless they lose too much: 1.5 is written "1.500", and 2.0004 becomes
    // "2.000" because the error is under 0.00049. 0.0004 would come back as 0, so it is written
    // with ten decimals as "0.0004000000".
    std::string texto = plataforma::formatea("%0.3lf", valor);
    if (valor != 0.0) {
        const double releido = plataforma::prefijoReal(texto.c_str());
        if (releido == 0.0 || std::fabs(releido - valor) >= 0.00049)
            texto = plataforma::formatea("%0.10lf", valor);
    }
    return texto;
}

bool RegistroConf::escribeReal(double valor, bool tambienDefectos) {
    const std::string texto = textoReal(valor);
    // The extra byte stores the terminator with the text.
    return escribe(plataforma::REG_SZ, texto.c_str(), static_cast<uint32_t>(texto.size() + 1), tambienDefectos);
}

bool RegistroConf::escribeTexto(const char* texto, bool tambienDefectos) {
    const std::string t = texto != nullptr ? texto : "";
    return escribe(plataforma::REG_SZ, t.c_str(), static_cast<uint32_t>(t.size() + 1), tambienDefectos);
}

EnteroConf::EnteroConf(const char* seccion, const char* clave, int defecto, int minimo, int maximo)
    : valor_(defecto), defecto_(defecto), minimo_(minimo), maximo_(maximo), registro_(seccion, clave) {
    // The default is written only when no value was found. A value outside the range is neither
    // rejected nor rewritten here; getValor clamps what it returns.
    if (!registro_.leeEntero(valor_, false)) {
        valor_ = defecto_;
        if (!registro_.conservaIlegible())
            registro_.escribeEntero(defecto_, true);
    }
}

int EnteroConf::getValor() const { return acota(valor_, minimo_, maximo_); }

bool EnteroConf::setValor(int valor) {
    valor_ = acota(valor, minimo_, maximo_);
    return registro_.escribeEntero(valor_, false);
}

RealConf::RealConf(const char* seccion, const char* clave, double defecto, double minimo, double maximo)
    : valor_(defecto), defecto_(defecto), minimo_(minimo), maximo_(maximo), registro_(seccion, clave) {
    if (!registro_.leeReal(valor_, false)) {
        valor_ = defecto_;
        if (!registro_.conservaIlegible())
            registro_.escribeReal(defecto_, true);
    }
}

double RealConf::getValor() const { return acota(valor_, minimo_, maximo_); }

bool RealConf::setValor(double valor) {
    // NaN compares false with both limits and would pass through acota unchanged, so it is refused
    // first and the held value stays.
    if (!std::isfinite(valor))
        return false;
    valor_ = acota(valor, minimo_, maximo_);
    return registro_.escribeReal(valor_, false);
}

StrConf::StrConf(const char* seccion, const char* clave, const char* defecto)
    : defecto_(defecto), registro_(seccion, clave) {
    valor_[0] = '\0';
    // For a layer this runs before CapaConf adds its prefix, so the default goes to the store
    // without one.
    if (!registro_.leeTexto(valor_, sizeof valor_, false)) {
        plataforma::copiaAcotada(valor_, sizeof valor_, defecto_ != nullptr ? defecto_ : "");
        if (!registro_.conservaIlegible())
            registro_.escribeTexto(valor_, true);
    }
}

StrConf::~StrConf() {
    // Saves an edit made through modifica that no getValor has written yet.
    if (cambiado_)
        registro_.escribeTexto(valor_, false);
}

const char* StrConf::getValor() {
    if (cambiado_) {
        registro_.escribeTexto(textoAlmacenado().c_str(), false);
        cambiado_ = 0;
    }
    return valor_;
}

char* StrConf::modifica() {
    // Raised before the caller has changed anything. getValor lowers it again, so edits made later
    // through a kept pointer are not saved unless modifica is called again.
    cambiado_ = 1;
    return valor_;
}

bool StrConf::setValor(const char* texto) {
    plataforma::copiaAcotada(valor_, sizeof valor_, texto != nullptr ? texto : "");
    // The new text replaces any pending edit and is written at once, leaving the destructor
    // nothing to save.
    cambiado_ = 0;
    return registro_.escribeTexto(textoAlmacenado().c_str(), false);
}

CapaConf::CapaConf(const char* seccion, const char* clave, const char* defecto) : StrConf(seccion, clave, defecto) {
    StrConf prefijo("General", "PrefCapa", "");
    const std::string p = prefijo.getValor();
    if (!p.empty()) {
        // The prefix is added in memory only: with prefix "P_" and stored "AAA", getValor gives
        // "P_AAA" while the store keeps "AAA".
        const std::string conPrefijo = p + valor_;
        plataforma::copiaAcotada(valor_, sizeof valor_, conPrefijo);
    }
}

std::string CapaConf::textoAlmacenado() const {
    StrConf prefijo("General", "PrefCapa", "");
    const std::string p = prefijo.getValor();
    const size_t n = std::strlen(valor_);
    // The length test keeps the view inside the text. Case is ignored, so "p_AAA" also loses the
    // prefix "P_"; a text without the prefix is stored whole.
    if (!p.empty() && n >= p.size() && plataforma::igualesSinMayusculas(std::string_view(valor_, p.size()), p))
        return std::string(valor_ + p.size(), n - p.size());
    return valor_;
}

CapaConf::~CapaConf() {
    // The base's destructor writes the text, and no longer sees this class.
    if (cambiado_)
        plataforma::copiaAcotada(valor_, sizeof valor_, textoAlmacenado());
}
