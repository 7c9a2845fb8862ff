/*
 * Runs a drawing session: it keeps the drawing, its variables, the loaded modules and the commands
 * they define, the menus, the selection sets and the progress state. A typed line enters at
 * ejecutaLinea, which either calls a module's function through invoca and llama or splits the line
 * into tokens for ejecutaOrden and the host's own commands. A module call can load or unload
 * modules, so loops work on copied ids and look each module up again. A module hears first of its
 * own loading, then of the drawing's opening and closing, and last of its unloading. Outcomes go
 * to the record through registra and to the user through interfaz_.
 */
#include "host/sesion.h"

#include "host/codigos.h"
#include "host/dxf.h"
#include "platform/procesos.h"
#include "platform/registry/registro.h"
#include "platform/texto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace anfitrion {

bool Interfaz::lanzaPrograma(const std::vector<std::string>& argv) { return plataforma::lanzaPrograma(argv); }

namespace fs = std::filesystem;

namespace {

std::string mayusculas(std::string s) {
    // toupper does not accept negative values, which plain char gives for bytes above 127 where it
    // is signed; hence the cast.
    for (auto& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Command and option names without their language and command prefixes
// ("._LAYER" is LAYER, "_N" is N).
std::string sinPrefijos(const std::string& s) {
    // Any mix and number of prefix characters is skipped, so "'_.zoom" gives "ZOOM". A word made
    // of nothing else gives an empty string.
    size_t i = 0;
    while (i < s.size() && (s[i] == '.' || s[i] == '_' || s[i] == '\''))
        ++i;
    return mayusculas(s.substr(i));
}

// A front end that answers nothing: prompts are cancelled, questions take
// their default, messages go nowhere.
class InterfazMuda : public Interfaz {
public:
    void alerta(const std::string&) override {}
    void escribe(const std::string&) override {}
    int pidePunto(const Punto3*, const std::string&, Punto3&) override { return RTCAN; }
    int designaEntidad(const std::string&, int64_t&, Punto3&) override { return RTCAN; }
    int pidePalabra(const std::string&, const std::vector<std::string>&, std::string&) override { return RTCAN; }
    bool interrupcion() override { return false; }
    int pregunta(const std::string&, const std::string&, int porDefecto) override { return porDefecto; }
    void registra(const std::string&) override {}
    void progreso(const std::string&, int, int) override {}
};

// The one function a module exports to the host: it receives a message code and a pointer, for
// which llama passes the module's record.
typedef int (*PuntoEntrada)(int, void*);

const char* nombreEstado(int s) {
    switch (s) {
    case RTNORM: return "RTNORM";
    case RTERROR: return "RTERROR";
    case RTCAN: return "RTCAN";
    case RTNONE: return "RTNONE";
    case RTREJ: return "RTREJ";
    case RTKWORD: return "RTKWORD";
    default: return "?";
    }
}

// In trazos a positive length is a dash, a negative one a gap and zero a dot. DASHED is therefore
// a dash of 0.5 followed by a gap of 0.25.
struct Linetype {
    const char* nombre;
    const char* descripcion;
    std::vector<double> trazos;
};
const std::vector<Linetype>& bibliotecaTiposLinea() {
    static const std::vector<Linetype> b = {
        {"DASHED", "Dashed __ __ __ __", {0.5, -0.25}},
        {"HIDDEN", "Hidden __ __ __ __", {0.25, -0.125}},
        {"CENTER", "Center ____ _ ____ _", {1.25, -0.25, 0.25, -0.25}},
        {"DASHDOT", "Dash dot __ . __ .", {0.5, -0.25, 0.0, -0.25}},
        {"DOT", "Dot . . . . . .", {0.0, -0.25}},
        {"PHANTOM", "Phantom ______  __  __", {1.25, -0.25, 0.25, -0.25, 0.25, -0.25}},
        {"DIVIDE", "Divide ____ . . ____", {0.5, -0.25, 0.0, -0.25, 0.0, -0.25}},
        {"BORDER", "Border __ __ . __ __ .", {0.5, -0.25, 0.5, -0.25, 0.0, -0.25}},
    };
    return b;
}

const char* const kClaveAplicaciones = "Software\\Quorvel\\Anfitrion\\Aplicaciones";

// The value is stored with its lowest byte first, so the bytes are taken from the top down: 2, 0,
// 0, 0 gives 2. Another type or fewer than four bytes gives 0, which turns off both start-up and
// on-demand loading.
uint32_t banderasCarga(const plataforma::ValorRegistro& v) {
    uint32_t b = 0;
    if (v.tipo == plataforma::REG_DWORD && v.datos.size() >= 4)
        for (int k = 3; k >= 0; --k)
            b = b * 256 + v.datos[static_cast<size_t>(k)];
    return b;
}

}  // namespace

// Gives the form used in the record of commands. Integer tokens keep their number in real too, so
// it is cast back before printing.
std::string Ficha::comoTexto() const {
    switch (tipo) {
    case RTSTR: return "\"" + texto + "\"";
    case RTSHORT:
    case RTLONG: return std::to_string(static_cast<long long>(real));
    case RTREAL: return plataforma::formatea("%.15g", real);
    case RT3DPOINT:
    case RTPOINT: return plataforma::formatea("(%.15g %.15g %.15g)", punto[0], punto[1], punto[2]);
    case RTENAME: return "<entidad " + std::to_string(nombre[0]) + ">";
    default: return "?";
    }
}

// Matches the name without regard to case and fills r with the library's own spelling. On false, r
// is left as it was.
bool tipoLineaDeBiblioteca(const std::string& nombre, Registro& r) {
    for (const auto& t : bibliotecaTiposLinea()) {
        if (!mismoNombre(nombre, t.nombre))
            continue;
        r.nombre = t.nombre;
        r.grupos.clear();
        r.pon(Grupo::deEntero(70, 0));
        r.pon(Grupo::deTexto(3, t.descripcion));
        r.pon(Grupo::deEntero(72, 65));
        r.pon(Grupo::deEntero(73, static_cast<int64_t>(t.trazos.size())));
        // Gaps are negative, so the pattern length adds absolute values: CENTER gives 1.25 + 0.25
        // + 0.25 + 0.25 = 2, with 4 elements in group 73.
        double total = 0;
        for (double d : t.trazos)
            total += std::fabs(d);
        r.pon(Grupo::deReal(40, total));
        // Group 49 repeats once per element and its order is the pattern, so the entries are
        // appended directly to the list.
        for (double d : t.trazos)
            r.grupos.push_back(Grupo::deReal(49, d));
        return true;
    }
    return false;
}

// One loaded module. modulos_ holds these through unique_ptr, so a pointer to one stays good while
// others are added or removed, until terminaDescarga erases it.
struct Sesion::Modulo {
    IdModulo id = 0;
    std::string ruta;
    void* manejador = nullptr;
    PuntoEntrada entrada = nullptr;
    int llamadas = 0;        // calls into the module now on the stack
    bool conDibujo = false;  // told of the open drawing, not yet of its closing
    // An unload was asked while a call was on the stack; llama carries it out when the last call
    // returns.
    bool descargaPedida = false;
    // Set while the farewell messages are sent, so that the calls carrying them do not start the
    // same unload again.
    bool descargando = false;
};

Sesion::Sesion() : vars_(bd_), porDefecto_(new InterfazMuda), interfaz_(porDefecto_.get()) {
    // The host's own pull-downs come first on the menu bar.
    GrupoMenu propio;
    propio.nombre = "ANFITRION";
    // The file items are the window's own commands (the drawing as a file).
    propio.desplegables = {{"&Archivo",
                            {{"&Abrir...\tCtrl+O", "^C^C_ABRIR"},
                             {"&Guardar\tCtrl+S", "^C^C_GUARDAR"},
                             {"Guardar &como...", "^C^C_GUARDARCOMO"},
                             {"--", ""},
                             {"&Salir", "^C^C_SALIR"}}},
                           {"&Ver", {{"&Extensión", "^C^C.ZOOM E"}}}};
    grupos_.push_back(propio);
    // Each entry of the bar is a group name and a zero-based index into that group's desplegables,
    // so these two are "Archivo" and "Ver".
    barra_ = {{"ANFITRION", 0}, {"ANFITRION", 1}};
}

Sesion::~Sesion() {
    // The modules must hear of the drawing's closing before they are told of their own unloading.
    cierraDibujo();
    // The last loaded first. A module whose call is still on the stack (the
    // process ends inside it) stays mapped.
    auto ids = idsModulos();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (Modulo* m = moduloPorId(*it))
            descargaModulo(m->ruta);
}

// Null brings back the silent front end, so interfaz_ can be used without a check. The pointer is
// not owned: the caller must detach its object before destroying it.
void Sesion::fijaInterfaz(Interfaz* i) { interfaz_ = i ? i : porDefecto_.get(); }

// --- drawing

bool Sesion::abreDibujo(const std::string& ruta, std::string& error) {
    // The current drawing is closed before the new one is read, so a failed load leaves the
    // session with no drawing open.
    cierraDibujo();
    if (!ruta.empty()) {
        if (!cargaDxf(ruta, bd_, error))
            return false;
        fs::path p = fs::absolute(ruta);
        vars_.fuerzaTexto("DWGNAME", p.filename().string());
        // The folder keeps a final slash because rutaDibujo simply joins DWGPREFIX and DWGNAME.
        vars_.fuerzaTexto("DWGPREFIX", p.parent_path().string() + "/");
        vars_.fuerzaEntero("DWGTITLED", 1);
    } else {
        bd_.vacia();
        vars_.fuerzaTexto("DWGNAME", "Drawing1.dwg");
        vars_.fuerzaTexto("DWGPREFIX", fs::current_path().string() + "/");
        // DWGTITLED at 0 marks a drawing that has no file yet; rutaDibujo then answers with an
        // empty path.
        vars_.fuerzaEntero("DWGTITLED", 0);
    }
    // Set before the messages go out: a module loaded by another one during the loop is then told
    // of the drawing by cargaModulo, and conDibujo keeps it from being told twice.
    dibujoAbierto_ = true;
    // The mark is taken before the modules run, so whatever they change while hearing of the
    // drawing comes after it.
    cambiosGuardados_ = bd_.cambios();
    // The modules loaded now; one loaded meanwhile hears of the drawing as it
    // loads, one unloaded meanwhile is passed over.
    for (IdModulo id : idsModulos())
        envia(id, AcRx::kLoadDwgMsg);
    // Lines that modules queued while loading run only now, when every module in the loop has had
    // its chance to define commands.
    ejecutaCola();
    interfaz_->dibujoCambiado();
    return true;
}

bool Sesion::guardaDibujo(const std::string& ruta, std::string& error, bool comoDibujo) {
    bool bien = guardaDxf(bd_, ruta, error);
    registra(bien ? "GUARDADO: " + ruta : "ERROR: " + error);
    // Only a save as the drawing itself renames it and moves the mark of saved changes. Otherwise
    // the file is a copy, and the session goes on under the old name.
    if (bien && comoDibujo) {
        nombraDibujo(ruta);
        cambiosGuardados_ = bd_.cambios();
    }
    return bien;
}

std::string Sesion::rutaDibujo() const {
    if (vars_.entero("DWGTITLED") == 0)
        return std::string();
    return vars_.texto("DWGPREFIX") + vars_.texto("DWGNAME");
}

std::string Sesion::nombreDibujo() const { return vars_.texto("DWGNAME"); }

void Sesion::nombraDibujo(const std::string& ruta) {
    std::error_code ec;
    // The path is made absolute and tidied by its text alone, so "/a/./b/../x.dxf" gives
    // "/a/x.dxf". Symbolic links are not resolved.
    fs::path p = fs::absolute(ruta, ec).lexically_normal();
    vars_.fuerzaTexto("DWGNAME", p.filename().string());
    vars_.fuerzaTexto("DWGPREFIX", p.parent_path().string() + "/");
    vars_.fuerzaEntero("DWGTITLED", 1);
}

void Sesion::cierraDibujo() {
    // Makes a second call harmless: abreDibujo, the destructor and the host program each call this
    // without asking whether a drawing is open.
    if (!dibujoAbierto_)
        return;
    // A module loaded while the drawing closes is not told of it.
    dibujoAbierto_ = false;
    for (IdModulo id : idsModulos())
        envia(id, AcRx::kUnloadDwgMsg);
    // Commands are defined per drawing.
    funciones_.clear();
    conjuntos_.clear();
}

// --- modules

Sesion::Modulo* Sesion::moduloPorRuta(const std::string& ruta) {
    for (auto& m : modulos_)
        if (m->ruta == ruta)
            return m.get();
    return nullptr;
}

Sesion::Modulo* Sesion::moduloPorId(IdModulo id) const {
    for (const auto& m : modulos_)
        if (m->id == id)
            return m.get();
    return nullptr;
}

std::vector<Sesion::IdModulo> Sesion::idsModulos() const {
    std::vector<IdModulo> r;
    for (const auto& m : modulos_)
        r.push_back(m->id);
    return r;
}

bool Sesion::llama(Modulo& m, int mensaje) {
    // `m` stays allocated until the call returns: an unload asked meanwhile
    // waits for it.
    IdModulo anterior = moduloActual_;
    // The previous module is kept and put back because calls nest: when a function of one module
    // invokes another's, define must afterwards credit the first one again.
    moduloActual_ = m.id;
    ++m.llamadas;
    bool bien = true;
    // An exception from the module is stopped here and becomes a false result, so the counter and
    // the current module below are restored in either case.
    try {
        m.entrada(mensaje, &m);
    } catch (...) {
        bien = false;
    }
    --m.llamadas;
    moduloActual_ = anterior;
    // Only the outermost call may finish a pending unload. After it the Modulo is gone, so callers
    // must not touch m once llama has returned.
    if (m.llamadas == 0 && m.descargaPedida && !m.descargando)
        terminaDescarga(m.id);
    return bien;
}

void Sesion::envia(IdModulo id, int mensaje) {
    Modulo* m = moduloPorId(id);
    if (!m)
        return;
    // conDibujo pairs the two drawing messages: a module gets no second opening before a closing,
    // and no closing without an opening. It changes before the call, so a nested request sees the
    // new state.
    if (mensaje == AcRx::kLoadDwgMsg) {
        if (m->conDibujo)
            return;
        m->conDibujo = true;
    } else if (mensaje == AcRx::kUnloadDwgMsg) {
        if (!m->conDibujo)
            return;
        m->conDibujo = false;
    }
    // Copied first, because the module may be unloaded by the time llama returns and its path is
    // still needed for the record.
    std::string ruta = m->ruta;
    if (!llama(*m, mensaje))
        registra("FALLO DE EJECUCION en " + ruta);
}

bool Sesion::cargaModulo(const std::string& ruta, std::string& error) {
    std::error_code ec;
    fs::path p = fs::absolute(ruta, ec);
    // The tidied absolute path identifies a module, so "./a.so" and "a.so" asked from the same
    // folder count as one and are not loaded twice.
    std::string absoluta = p.lexically_normal().string();
    if (Modulo* cargado = moduloPorRuta(absoluta)) {
        // Loading it again keeps it: an unload asked from its own call is dropped.
        cargado->descargaPedida = false;
        return true;
    }
    if (!fs::is_regular_file(p, ec)) {
        error = "No existe el módulo " + ruta;
        return false;
    }
    // RTLD_NOW makes a missing symbol fail here, with a message, and not in the middle of a
    // command. RTLD_LOCAL keeps the module's symbols from being used to resolve those of other
    // libraries loaded later.
    void* h = dlopen(absoluta.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = dlerror();
        error = "No se puede cargar el módulo " + ruta + (e ? std::string(": ") + e : "");
        return false;
    }
    auto entrada = reinterpret_cast<PuntoEntrada>(dlsym(h, "acrxEntryPoint"));
    if (!entrada) {
        dlclose(h);
        error = "El módulo " + ruta + " no tiene punto de entrada";
        return false;
    }
    auto m = std::make_unique<Modulo>();
    const IdModulo id = siguienteModulo_++;
    m->id = id;
    m->ruta = absoluta;
    m->manejador = h;
    m->entrada = entrada;
    // The module joins the list before its first message: envia finds it by id, and define accepts
    // names only from a module that is listed.
    modulos_.push_back(std::move(m));
    registra("MODULO: " + absoluta);
    envia(id, AcRx::kInitAppMsg);
    // The module may have asked for its own unloading during the first message and be gone
    // already, so it is looked up again by id.
    if (dibujoAbierto_ && moduloPorId(id)) {
        envia(id, AcRx::kLoadDwgMsg);
        ejecutaCola();
    }
    return true;
}

// True means that the module was found, not that it has gone: with a call still running the unload
// is only noted. A path that matches no loaded module gives false.
bool Sesion::descargaModulo(const std::string& ruta) {
    std::error_code ec;
    std::string absoluta = fs::absolute(ruta, ec).lexically_normal().string();
    Modulo* m = moduloPorRuta(absoluta);
    if (!m)
        return false;
    if (m->descargando || m->descargaPedida)
        return true;
    if (m->llamadas > 0) {
        // Its code is on the stack: unmapping it now would return into nothing.
        m->descargaPedida = true;
        std::string aviso = "El módulo " + m->ruta + " está en ejecución: se descargará al terminar.";
        interfaz_->escribe(aviso + "\n");
        registra("AVISO: " + aviso);
        return true;
    }
    terminaDescarga(m->id);
    return true;
}

void Sesion::terminaDescarga(IdModulo id) {
    Modulo* m = moduloPorId(id);
    if (!m)
        return;
    // Must come before the messages. It stops llama from finishing this unload a second time, and
    // makes a request from inside the module return at once.
    m->descargando = true;
    m->descargaPedida = false;
    // envia drops this message if the module has already been told of the closing, as happens
    // after cierraDibujo.
    envia(id, AcRx::kUnloadDwgMsg);
    envia(id, AcRx::kUnloadAppMsg);
    // Done after the messages, to catch whatever the module defined while handling them; its code
    // is about to be unmapped, so none of its functions may stay callable.
    for (auto it = funciones_.begin(); it != funciones_.end();) {
        if (it->second.modulo == id)
            it = funciones_.erase(it);
        else
            ++it;
    }
    // No call into the module is on the stack: the messages above have
    // returned, and an unload is never finished inside the module's own call.
    registra("MODULO DESCARGADO: " + m->ruta);
    // The handle is read from the record that the next line destroys, so the library is closed
    // first. Past that line m no longer points to anything.
    dlclose(m->manejador);
    modulos_.erase(std::find_if(modulos_.begin(), modulos_.end(), [&](const auto& x) { return x->id == id; }));
}

std::vector<std::string> Sesion::modulosCargados() const {
    std::vector<std::string> r;
    for (const auto& m : modulos_)
        r.push_back(m->ruta);
    return r;
}

// Empty when no module call is in progress.
std::string Sesion::rutaModuloActual() const {
    const Modulo* m = moduloPorId(moduloActual_);
    return m ? m->ruta : std::string();
}

namespace {
// The modules that the settings store records for loading.
struct AplicacionRegistrada {
    // Two bits are read here: 2 loads the module at start-up and 4 loads it when one of its listed
    // commands is typed. Both may be set, as in 6.
    uint32_t banderas = 0;
    std::string modulo;
    std::vector<std::string> ordenes;
};
std::vector<AplicacionRegistrada> aplicacionesRegistradas() {
    std::vector<AplicacionRegistrada> r;
    auto& reg = plataforma::registro();
    // Machine entries come before the user's, and cargaBajoDemanda stops at the first entry that
    // lists the command, so the machine's wins.
    for (auto raiz : {plataforma::RaizRegistro::Maquina, plataforma::RaizRegistro::Usuario})
        for (const auto& app : reg.subclaves(raiz, kClaveAplicaciones)) {
            std::string clave = std::string(kClaveAplicaciones) + "\\" + app;
            plataforma::ValorRegistro control, cargador;
            // An entry lacking either its flags or its file cannot be acted on and is passed over.
            if (!reg.lee(raiz, clave, "LOADCTRLS", control) || !reg.lee(raiz, clave, "LOADER", cargador))
                continue;
            // The commands are the names of the values under the Commands subkey; what those
            // values hold is not read.
            r.push_back({banderasCarga(control), cargador.comoTexto(), reg.nombresValores(raiz, clave + "\\Commands")});
        }
    return r;
}
}  // namespace

void Sesion::cargaModulosRegistrados() {
    for (const auto& a : aplicacionesRegistradas()) {
        if (!(a.banderas & 2))
            continue;  // not marked to load at start-up
        // A module that fails is only recorded, and the rest are still tried.
        std::string error;
        if (!cargaModulo(a.modulo, error))
            registra("ERROR: " + error);
    }
}

int Sesion::define(const std::string& nombre, int codigo) {
    // A function belongs to the module whose call is running, so a definition made outside any
    // module call has no owner and is refused.
    if (nombre.empty() || !moduloPorId(moduloActual_))
        return RTERROR;
    // Attempts are counted, even those refused further on. With rechazaDesde_ at 3 the first three
    // pass this test and the fourth fails; a negative value turns the limit off.
    ++definiciones_;
    if (rechazaDesde_ >= 0 && definiciones_ > rechazaDesde_)
        return RTERROR;
    std::string clave = mayusculas(nombre);
    auto it = funciones_.find(clave);
    // The same module may define a name again, which replaces its code.
    if (it != funciones_.end() && it->second.modulo != moduloActual_)
        return RTERROR;  // another module's
    funciones_[clave] = Funcion{moduloActual_, codigo, nombre};
    return RTNORM;
}

int Sesion::anula(const std::string& nombre, int codigo) {
    // The code must be the one the name was defined with; a name since redefined with another code
    // stays.
    auto it = funciones_.find(mayusculas(nombre));
    if (it == funciones_.end() || it->second.codigo != codigo)
        return RTERROR;
    funciones_.erase(it);
    return RTNORM;
}

// A command that a registered module lists, with loading on command
// invocation: the module is loaded and the command defined by it.
bool Sesion::cargaBajoDemanda(const std::string& orden) {
    for (const auto& a : aplicacionesRegistradas()) {
        if (!(a.banderas & 4))
            continue;
        if (std::none_of(a.ordenes.begin(), a.ordenes.end(),
                         [&](const std::string& n) { return mismoNombre(n, orden); }))
            continue;
        std::string error;
        // The first entry that lists the command decides. If its module fails to load, later
        // entries are not tried.
        if (!cargaModulo(a.modulo, error)) {
            registra("ERROR: " + error);
            return false;
        }
        // Loading is not enough: the module must have defined the command, under its "C:" name, by
        // the time the load returns.
        return estaDefinida("C:" + orden);
    }
    return false;
}

bool Sesion::estaDefinida(const std::string& nombre) const { return funciones_.count(mayusculas(nombre)) > 0; }

int Sesion::invoca(const std::string& nombre, Resultado& resultado) {
    auto it = funciones_.find(mayusculas(nombre));
    if (it == funciones_.end())
        return RTERROR;
    // A copy, because the module may define or cancel functions, or be unloaded, during the call,
    // and the iterator would then be no good.
    Funcion f = it->second;
    Modulo* m = moduloPorId(f.modulo);
    if (!m)
        return RTERROR;
    // Code and result are saved and put back around the call, so a function that invokes another
    // finds its own values again afterwards.
    int codigoAnterior = codigoActual_;
    Resultado anterior = resultado_;
    codigoActual_ = f.codigo;
    resultado_ = Resultado{};
    int estado = RTNORM;
    ++invocaciones_;
    // The message is the same for every function; codigoActual_ is what tells them apart. estado
    // only says whether the call failed, while the function's answer travels in resultado.
    if (!llama(*m, AcRx::kInvkSubrMsg)) {
        registra("FALLO DE EJECUCION en " + f.nombre);
        estado = RTERROR;
    }
    --invocaciones_;
    resultado = resultado_;
    codigoActual_ = codigoAnterior;
    resultado_ = anterior;
    // Only the outermost command tidies up, since a nested one may leave work open that its caller
    // means to continue.
    if (invocaciones_ == 0) {
        // An insertion whose attribute prompts are still open when the
        // command ends is completed with the default values; a polyline left
        // open is dropped.
        if (insercionPendiente_) {
            registra("INSERCION completada con los valores por defecto");
            terminaInsercion();
        }
        bd_.descartaPendiente();
    }
    return estado;
}

void Sesion::encola(const std::string& expresion) { cola_.push_back(expresion); }

void Sesion::ejecutaCola() {
    while (!cola_.empty()) {
        // Taken off the queue before it runs, so a line that queues more or runs the queue itself
        // does not repeat this one.
        std::string e = cola_.front();
        cola_.erase(cola_.begin());
        ejecutaLinea(e);
    }
}

// --- command line

int Sesion::ejecutaLinea(const std::string& bruta) {
    // The trimmed copy is for parsing; bruta is kept whole because its final blank has a meaning
    // further down and attribute values may contain blanks.
    std::string linea = bruta;
    while (!linea.empty() && (linea.back() == ' ' || linea.back() == '\t'))
        linea.pop_back();
    // An insertion waiting for attribute values takes the whole line as one.
    if (!atributosPendientes_.empty())
        return respuestaAtributo(bruta);
    size_t ini = linea.find_first_not_of(" \t");
    // A blank line does nothing and leaves no record.
    if (ini == std::string::npos)
        return RTNONE;
    linea = linea.substr(ini);
    std::string nombre;
    if (linea.front() == '(') {
        // Only the form "(c:NAME)" or "(NAME)".
        if (linea.back() != ')') {
            registra("ERROR: expresión no admitida: " + linea);
            return RTERROR;
        }
        // "(c:MURO)" leaves "c:MURO", and case does not matter to the lookup. Arguments, strings
        // and nested lists are refused.
        nombre = linea.substr(1, linea.size() - 2);
        if (nombre.empty() || nombre.find_first_of(" \t()\"") != std::string::npos) {
            registra("ERROR: expresión no admitida: " + linea);
            return RTERROR;
        }
    } else {
        std::istringstream in(linea);
        std::string primera;
        in >> primera;
        // A word alone is tried first as a module's command, already defined or loaded on demand,
        // so it hides a host command of the same name. With options after it, the line goes
        // straight to the host commands.
        bool sola = linea.find_first_of(" \t") == std::string::npos;
        if (sola && (estaDefinida("C:" + primera) || cargaBajoDemanda(primera)))
            nombre = "C:" + primera;
    }
    if (!nombre.empty()) {
        if (!estaDefinida(nombre)) {
            registra("ORDEN: " + nombre + " -> RTERROR (desconocida)");
            return RTERROR;
        }
        registra("ORDEN: " + nombre);
        // Only texts, T and void are told apart in the record; any other type of result is written
        // as nil.
        Resultado r;
        int estado = invoca(nombre, r);
        if (r.tipo == RTSTR)
            registra("=> \"" + r.texto + "\"");
        else if (r.tipo == RTT)
            registra("=> T");
        else if (r.tipo == RTVOID)
            registra("=> (void)");
        else
            registra("=> nil");
        registra(std::string("ESTADO: ") + nombreEstado(estado));
        interfaz_->dibujoCambiado();
        return estado;
    }
    // A host command with its options separated by blanks.
    std::vector<Ficha> fichas;
    // Each word stays text, so "10" is converted by the command that needs a number. "LAYER N
    // MUROS " gives LAYER, N, MUROS and, from the final blank, the empty token that closes the
    // command.
    for (const auto& t : palabras(linea)) {
        Ficha f;
        f.texto = t;
        fichas.push_back(f);
    }
    if (bruta.size() > 0 && bruta.back() == ' ')
        fichas.push_back(Ficha{});  // a trailing Enter
    return ejecutaOrden(fichas);
}

int Sesion::ejecutaOrden(const std::vector<Ficha>& fichas) {
    // The tokens are written out first, so the record shows the command as it was given even when
    // it is refused.
    std::string flujo;
    for (const auto& f : fichas)
        flujo += (flujo.empty() ? "" : " ") + f.comoTexto();
    int estado = RTERROR;
    if (!atributosPendientes_.empty()) {
        // Answers to the attribute prompts of an insertion.
        estado = RTNORM;
        // Each token answers one attribute. A token that is not text stops here, and the answers
        // before it stay in place.
        for (const auto& f : fichas) {
            if (f.tipo != RTSTR) {
                estado = RTERROR;
                break;
            }
            estado = respuestaAtributo(f.texto);
        }
        registra("ORDEN " + flujo + " -> " + nombreEstado(estado));
        return estado;
    }
    if (!fichas.empty() && fichas[0].tipo == RTSTR) {
        // A command that matches none of the names below keeps RTERROR.
        std::string orden = sinPrefijos(fichas[0].texto);
        if (orden == "LAYER" || orden == "LA")
            estado = ordenCapa(fichas);
        else if (orden == "LINETYPE")
            estado = ordenTipoLinea(fichas);
        else if (orden == "CHPROP")
            estado = ordenPropiedades(fichas);
        else if (orden == "INSERT")
            estado = ordenInsertar(fichas);
        else if (orden == "ZOOM")
            estado = ordenZoom(fichas);
        else if (orden == "HANDLES")
            estado = (fichas.size() == 2 && fichas[1].tipo == RTSTR && sinPrefijos(fichas[1].texto) == "ON") ? RTNORM
                                                                                                             : RTERROR;
        else if (orden == "MENULOAD")
            estado = (fichas.size() == 2 && fichas[1].tipo == RTSTR) ? ordenCargaMenu(fichas[1].texto) : RTERROR;
        else if (orden == "MENUUNLOAD")
            estado = (fichas.size() == 2 && fichas[1].tipo == RTSTR) ? ordenDescargaMenu(fichas[1].texto) : RTERROR;
    }
    registra("ORDEN " + flujo + " -> " + nombreEstado(estado));
    // The front end is told only after success, as a refused command gives it nothing new to draw.
    if (estado == RTNORM)
        interfaz_->dibujoCambiado();
    return estado;
}

// "._LAYER" with options _N name, _C colour name, _T name, _ON name, _S name,
// ended by "". The whole sequence is checked before anything changes.
int Sesion::ordenCapa(const std::vector<Ficha>& f) {
    struct Accion {
        std::string op, nombre;
        int color = 0;
    };
    std::vector<Accion> acciones;
    size_t i = 1;
    // Reads token k as a name: false if it is missing, not text or empty.
    auto texto = [&](size_t k, std::string& t) {
        if (k >= f.size() || f[k].tipo != RTSTR || f[k].texto.empty())
            return false;
        t = f[k].texto;
        return true;
    };
    bool terminada = false;
    while (i < f.size()) {
        if (f[i].tipo == RTSTR && f[i].texto.empty()) {
            // The closing "" must be the last token; anything after it makes the whole command
            // fail.
            terminada = i + 1 == f.size();
            break;
        }
        if (f[i].tipo != RTSTR)
            return RTERROR;
        std::string op = sinPrefijos(f[i].texto);
        Accion a;
        a.op = op;
        if (op == "N" || op == "NEW" || op == "T" || op == "THAW" || op == "ON" || op == "S" || op == "SET" ||
            op == "M") {
            // These options take one name and so use two tokens; the colour option takes a number
            // and a name and uses three.
            if (!texto(i + 1, a.nombre))
                return RTERROR;
            i += 2;
        } else if (op == "C" || op == "COLOR") {
            int color = 0;
            if (i + 1 < f.size() && (f[i + 1].tipo == RTSHORT || f[i + 1].tipo == RTLONG))
                color = static_cast<int>(f[i + 1].real);
            else if (i + 1 >= f.size() || f[i + 1].tipo != RTSTR || !plataforma::leeEntero(f[i + 1].texto, color))
                return RTERROR;
            // Only 1 to 255 are accepted: the sign is kept for marking a layer as off, and 0 and
            // 256 are not colours of a layer.
            if (color < 1 || color > 255 || !texto(i + 2, a.nombre))
                return RTERROR;
            a.color = color;
            i += 3;
        } else {
            return RTERROR;
        }
        acciones.push_back(a);
    }
    if (!terminada || acciones.empty())
        return RTERROR;
    // Check against the table (names made by an earlier _N count).
    std::vector<std::string> nuevas;
    // Looks in the table and then among the names this command will create. Order therefore
    // counts: "N MUROS C 1 MUROS" passes, while colouring MUROS before creating it fails.
    auto existe = [&](const std::string& n) {
        if (bd_.busca("LAYER", n))
            return true;
        for (const auto& x : nuevas)
            if (mismoNombre(x, n))
                return true;
        return false;
    };
    for (const auto& a : acciones) {
        if (a.op == "N" || a.op == "NEW" || a.op == "M") {
            // Control characters and those in the list cannot be part of a layer name. The
            // unsigned type keeps bytes above 127 from looking smaller than 0x20.
            for (unsigned char c : a.nombre)
                if (c < 0x20 || std::string("<>/\\\":;?*|,=`").find(static_cast<char>(c)) != std::string::npos)
                    return RTERROR;
            nuevas.push_back(a.nombre);
        } else if (!existe(a.nombre)) {
            return RTERROR;
        } else if (a.op == "S" || a.op == "SET") {
            const Registro* r = bd_.busca("LAYER", a.nombre);
            // Bit 1 of group 70 marks a frozen layer. Such a layer can become current only if this
            // same command also thaws it, wherever that option stands in the sequence.
            bool congelada = r && r->grupo(70) && (r->grupo(70)->entero() & 1);
            bool descongelada = false;
            for (const auto& b : acciones)
                if (&b != &a && (b.op == "T" || b.op == "THAW") && mismoNombre(b.nombre, a.nombre))
                    descongelada = true;
            if (congelada && !descongelada)
                return RTERROR;
        }
    }
    // Nothing has changed up to this point; from here the actions run in the order given.
    for (const auto& a : acciones) {
        if (a.op == "N" || a.op == "NEW" || a.op == "M") {
            bd_.creaCapa(a.nombre, 7);
            // M creates the layer and also makes it current, using the name as the table spells
            // it.
            if (a.op == "M")
                bd_.fijaCapaActual(bd_.busca("LAYER", a.nombre)->nombre);
            continue;
        }
        // The check above found each of these layers in the table or among the new ones, which
        // have been created by now.
        Registro* r = bd_.busca("LAYER", a.nombre);
        bd_.marcaCambio();
        // A negative colour means that the layer is off, and its absolute value is still the
        // colour. Colour 5 on a layer at -3 gives -5, so it stays off; ON turns -5 into 5. Thawing
        // clears bit 1 alone: flags of 5 become 4.
        int color = r->grupo(62) ? static_cast<int>(r->grupo(62)->entero()) : 7;
        if (a.op == "C" || a.op == "COLOR")
            r->pon(Grupo::deEntero(62, color < 0 ? -a.color : a.color));
        else if (a.op == "T" || a.op == "THAW")
            r->pon(Grupo::deEntero(70, (r->grupo(70) ? r->grupo(70)->entero() : 0) & ~1));
        else if (a.op == "ON")
            r->pon(Grupo::deEntero(62, color < 0 ? -color : color));
        else if (a.op == "S" || a.op == "SET")
            bd_.fijaCapaActual(r->nombre);
    }
    return RTNORM;
}

// "._LINETYPE" "_L" name file "".
int Sesion::ordenTipoLinea(const std::vector<Ficha>& f) {
    if (f.size() != 5)
        return RTERROR;
    for (const auto& x : f)
        if (x.tipo != RTSTR)
            return RTERROR;
    if (sinPrefijos(f[1].texto) != "L" && sinPrefijos(f[1].texto) != "LOAD")
        return RTERROR;
    if (!f[4].texto.empty())
        return RTERROR;
    // The file is not opened: its name without folder or extension only has to be a known one, so
    // "acad.lin" passes as ACAD. The definition comes from the built-in library.
    std::string fichero = mayusculas(fs::path(f[3].texto).stem().string());
    if (fichero != "ACAD" && fichero != "ACADISO" && fichero != "QUORVEL")
        return RTERROR;
    // A linetype already in the drawing counts as loaded and keeps its definition.
    if (bd_.busca("LTYPE", f[2].texto))
        return RTNORM;
    Registro r;
    if (!tipoLineaDeBiblioteca(f[2].texto, r))
        return RTERROR;
    Registro& nuevo = bd_.anadeRegistro("LTYPE", r.nombre);
    nuevo.grupos = r.grupos;
    return RTNORM;
}

// "._CHPROP" entity "" "_LT" name "" (also "_C" colour).
int Sesion::ordenPropiedades(const std::vector<Ficha>& f) {
    // Six tokens is the least: command, entity, the "" that ends the selection, one option, its
    // value and the closing "".
    if (f.size() < 6 || f[1].tipo != RTENAME || f[2].tipo != RTSTR || !f[2].texto.empty())
        return RTERROR;
    // The second half of an entity name holds the id of its drawing, so a name from another
    // drawing is not taken for one here.
    Entidad* e = f[1].nombre[1] == bd_.id() ? bd_.entidad(f[1].nombre[0]) : nullptr;
    if (!e)
        return RTERROR;
    std::string tipoLinea;
    // -1 stands for no colour given, as 0 is a valid one.
    int color = -1;
    size_t i = 3;
    while (i < f.size()) {
        if (f[i].tipo != RTSTR)
            return RTERROR;
        if (f[i].texto.empty()) {
            if (i + 1 != f.size())
                return RTERROR;
            break;
        }
        std::string op = sinPrefijos(f[i].texto);
        if (i + 1 >= f.size())
            return RTERROR;
        if (op == "LT" || op == "LTYPE") {
            if (f[i + 1].tipo != RTSTR)
                return RTERROR;
            tipoLinea = f[i + 1].texto;
            if (!mismoNombre(tipoLinea, "BYLAYER") && !mismoNombre(tipoLinea, "BYBLOCK") &&
                !bd_.busca("LTYPE", tipoLinea))
                return RTERROR;
        } else if (op == "C" || op == "COLOR") {
            if (f[i + 1].tipo == RTSHORT)
                color = static_cast<int>(f[i + 1].real);
            else if (f[i + 1].tipo != RTSTR || !plataforma::leeEntero(f[i + 1].texto, color))
                return RTERROR;
            // Entities allow 0 and 256 besides the plain colours, for "by block" and "by layer".
            if (color < 0 || color > 256)
                return RTERROR;
        } else {
            return RTERROR;
        }
        i += 2;
    }
    // The closing "" leaves the loop with i on the last token; running off the end means there was
    // none.
    if (i >= f.size())
        return RTERROR;  // no closing ""
    // Applied only once all options are checked. BYLAYER is stored as an empty linetype.
    if (!tipoLinea.empty())
        e->tipoLinea = mismoNombre(tipoLinea, "BYLAYER") ? "" : tipoLinea;
    if (color >= 0)
        e->color = color;
    bd_.marcaCambio();
    return RTNORM;
}

// "._INSERT" block-or-file point scale "" "" and, with attribute prompting,
// one answer per attribute definition.
int Sesion::ordenInsertar(const std::vector<Ficha>& f) {
    if (f.size() < 3 || f[1].tipo != RTSTR || f[1].texto.empty())
        return RTERROR;
    std::string nombre = f[1].texto;
    Punto3 p;
    if (f[2].tipo == RT3DPOINT || f[2].tipo == RTPOINT) {
        // A two-dimensional point carries no usable third value, so its z is set to 0.
        p = {f[2].punto[0], f[2].punto[1], f[2].tipo == RTPOINT ? 0 : f[2].punto[2]};
    } else if (f[2].tipo == RTSTR) {
        // "x,y[,z]"
        double c[3] = {0, 0, 0};
        std::string t = f[2].texto;
        size_t ini = 0;
        int k = 0;
        // k counts the coordinates read. "1,2" reads 1, then 2 up to the end of the text, leaves
        // with k at 2 and keeps z at 0; "1" alone leaves with 1 and is refused.
        for (; k < 3 && ini <= t.size(); ++k) {
            size_t fin = t.find(',', ini);
            if (fin == std::string::npos)
                fin = t.size();
            if (!plataforma::leeReal(t.substr(ini, fin - ini), c[k]))
                return RTERROR;
            ini = fin + 1;
            if (fin == t.size()) {
                ++k;
                break;
            }
        }
        if (k < 2)
            return RTERROR;
        p = {c[0], c[1], c[2]};
    } else {
        return RTERROR;
    }
    // A scale that is missing or answered with "" stays at 1.
    double escala = 1;
    if (f.size() > 3) {
        if (f[3].tipo == RTREAL || f[3].tipo == RTSHORT)
            escala = f[3].real;
        else if (f[3].tipo != RTSTR || (!f[3].texto.empty() && !plataforma::leeReal(f[3].texto, escala)))
            return RTERROR;
    }
    if (!(escala != 0))
        return RTERROR;
    // The Y scale follows the X scale unless it is given, and the rotation starts at 0; a "" keeps
    // these defaults.
    double escalaY = escala, rotacion = 0;
    if (f.size() > 4) {
        if (f[4].tipo == RTREAL || f[4].tipo == RTSHORT)
            escalaY = f[4].real;
        else if (f[4].tipo != RTSTR || (!f[4].texto.empty() && !plataforma::leeReal(f[4].texto, escalaY)))
            return RTERROR;
    }
    if (f.size() > 5) {
        if (f[5].tipo == RTREAL || f[5].tipo == RTSHORT)
            rotacion = f[5].real;
        else if (f[5].tipo != RTSTR || (!f[5].texto.empty() && !plataforma::leeReal(f[5].texto, rotacion)))
            return RTERROR;
    }
    if (f.size() > 6)
        return RTERROR;
    // A path names a drawing file, read as DXF (a ".dwg" name looks for the ".dxf").
    std::string bloque = nombre;
    // A separator or an extension makes the name a path. "dir/puerta.dwg" inserts the block
    // "puerta"; if the drawing already has it the file is not read, otherwise "dir/puerta.dxf" is
    // looked for.
    if (nombre.find('/') != std::string::npos || nombre.find('\\') != std::string::npos ||
        fs::path(nombre).has_extension()) {
        std::string ruta = nombre;
        std::replace(ruta.begin(), ruta.end(), '\\', '/');
        fs::path fp(ruta);
        bloque = fp.stem().string();
        if (!bd_.bloque(bloque)) {
            fs::path dxf = fp;
            dxf.replace_extension(".dxf");
            std::error_code ec;
            std::string elegido;
            // The exact name is tried first; only then is the folder searched without regard to
            // case.
            if (fs::exists(dxf, ec))
                elegido = dxf.string();
            else if (fs::is_directory(dxf.parent_path().empty() ? fs::path(".") : dxf.parent_path(), ec)) {
                for (const auto& de :
                     fs::directory_iterator(dxf.parent_path().empty() ? fs::path(".") : dxf.parent_path(), ec))
                    if (mismoNombre(de.path().filename().string(), dxf.filename().string()))
                        elegido = de.path().string();
            }
            std::string error;
            // cargaBloqueDxf adds the block to the drawing, and the lookup below then finds it.
            // With no file there is no error text, so nothing extra is recorded.
            if (elegido.empty() || !cargaBloqueDxf(elegido, bloque, bd_, error)) {
                if (!error.empty())
                    registra("ERROR: " + error);
                return RTERROR;
            }
        }
    }
    const Bloque* b = bd_.bloque(bloque);
    if (!b)
        return RTERROR;
    // The insertion is only prepared here. With attributes it is added later, together with them,
    // in terminaInsercion.
    Entidad ins;
    ins.tipo = "INSERT";
    ins.capa = bd_.capaActual();
    ins.pon(Grupo::deTexto(2, b->nombre));
    ins.pon(Grupo::dePunto(10, p));
    ins.pon(Grupo::deReal(41, escala));
    ins.pon(Grupo::deReal(42, escalaY));
    ins.pon(Grupo::deReal(43, escala));
    ins.pon(Grupo::deReal(50, rotacion));
    std::vector<Entidad> atributos;
    for (const auto& d : b->entidades) {
        if (d.tipo != "ATTDEF")
            continue;
        Entidad a;
        a.tipo = "ATTRIB";
        a.capa = ins.capa;
        for (const auto& g : d.grupos) {
            Grupo h = g;
            if (g.codigo == 10 || g.codigo == 11)
                h = Grupo::dePunto(g.codigo, {p.x + g.v[0] * escala, p.y + g.v[1] * escalaY, p.z + g.v[2] * escala});
            // The text height follows the Y scale without its sign, so a mirrored insertion does
            // not get a negative height: 2.5 at -2 gives 5.
            if (g.codigo == 40)
                h = Grupo::deReal(40, g.real() * std::fabs(escalaY));
            // The prompt belongs to the definition alone and is not carried into the attribute.
            if (g.codigo == 3)
                continue;
            a.pon(h);
        }
        atributos.push_back(std::move(a));
    }
    if (atributos.empty()) {
        bd_.anade(std::move(ins));
        return RTNORM;
    }
    // Group 66 at 1 announces that attributes follow the insertion, up to a SEQEND.
    ins.pon(Grupo::deEntero(66, 1));
    insercionEnCurso_ = std::move(ins);
    // Prompting needs ATTREQ at 1 and ATTDIA at 0; in the other cases the attributes keep the
    // defaults from their definitions.
    if (vars_.entero("ATTREQ") == 1 && vars_.entero("ATTDIA") == 0) {
        // The command stays active: each answer fills the next attribute.
        atributosPendientes_ = std::move(atributos);
        atributoActual_ = 0;
        insercionPendiente_ = true;
        // Filled from the same entities in the same order as the attributes, so atributoActual_
        // indexes both lists. A definition without a prompt asks with its tag, group 2.
        preguntasAtributos_.clear();
        for (const auto& d : b->entidades)
            if (d.tipo == "ATTDEF")
                preguntasAtributos_.push_back(d.texto(3).empty() ? d.texto(2) : d.texto(3));
        preguntaAtributo();
        return RTNORM;
    }
    atributosPendientes_ = std::move(atributos);  // default values
    terminaInsercion();
    return RTNORM;
}

void Sesion::preguntaAtributo() {
    if (atributoActual_ >= preguntasAtributos_.size())
        return;
    const std::string& p = preguntasAtributos_[atributoActual_];
    interfaz_->escribe(p + ": ");
    registra("PIDE ATRIBUTO: " + p);
}

int Sesion::respuestaAtributo(const std::string& texto) {
    if (atributoActual_ >= atributosPendientes_.size())
        return RTERROR;
    // The index moves on before anything else, because terminaInsercion resets it to 0 after the
    // last answer.
    Entidad& a = atributosPendientes_[atributoActual_++];
    // An empty answer keeps the default value that came with group 1 of the definition.
    if (!texto.empty())
        a.pon(Grupo::deTexto(1, texto));
    // Recorded before the insertion can be finished, since finishing empties the list that a
    // refers to.
    registra("ATRIBUTO " + a.texto(2) + " = \"" + a.texto(1) + "\"");
    if (atributoActual_ == atributosPendientes_.size())
        terminaInsercion();
    else
        preguntaAtributo();
    return RTNORM;
}

void Sesion::terminaInsercion() {
    // The order is fixed by the format: the insertion, its attributes, then the SEQEND that closes
    // them.
    bd_.anade(std::move(insercionEnCurso_));
    for (auto& a : atributosPendientes_)
        bd_.anade(std::move(a));
    Entidad fin;
    fin.tipo = "SEQEND";
    fin.capa = bd_.capaActual();
    bd_.anade(std::move(fin));
    // While this list holds anything, typed lines are taken as answers; emptying it lets
    // ejecutaLinea read commands again.
    atributosPendientes_.clear();
    atributoActual_ = 0;
    insercionPendiente_ = false;
    interfaz_->dibujoCambiado();
}

int Sesion::ordenZoom(const std::vector<Ficha>& f) {
    if (f.size() != 2 || f[1].tipo != RTSTR)
        return RTERROR;
    // Only the extents option is known; other forms of zoom are refused.
    std::string op = sinPrefijos(f[1].texto);
    if (op != "E" && op != "EXTENTS")
        return RTERROR;
    vars_.ajustaVistaAExtension();
    return RTNORM;
}

// Menu files: "***MENUGROUP=NAME", "***POPn" then the title line "[title]"
// and one "[label]macro" line per item; "//" starts a comment.
int Sesion::ordenCargaMenu(const std::string& ruta) {
    std::ifstream in(ruta);
    if (!in)
        return RTERROR;
    // The group is put together apart and joins the session only when the whole file has been
    // accepted, so a bad file leaves the menus untouched.
    GrupoMenu g;
    std::string linea;
    bool esperaTitulo = false;
    while (std::getline(in, linea)) {
        // getline leaves the carriage return of files with CR LF line ends.
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty() || linea.compare(0, 2, "//") == 0)
            continue;
        if (linea.compare(0, 13, "***MENUGROUP=") == 0) {
            g.nombre = linea.substr(13);
            continue;
        }
        if (linea.compare(0, 6, "***POP") == 0) {
            g.desplegables.push_back({});
            esperaTitulo = true;
            continue;
        }
        // Lines without a label, and labels before the first ***POP, are passed over.
        if (linea.front() != '[' || g.desplegables.empty())
            continue;
        size_t cierre = linea.find(']');
        if (cierre == std::string::npos)
            return RTERROR;
        // "[&Zoom]^C^C.ZOOM E" gives the label "&Zoom" and the macro "^C^C.ZOOM E".
        std::string etiqueta = linea.substr(1, cierre - 1), macro = linea.substr(cierre + 1);
        // The first label after a ***POP line is the title of the pull-down; the ones after it are
        // its items.
        if (esperaTitulo) {
            g.desplegables.back().titulo = etiqueta;
            esperaTitulo = false;
        } else
            g.desplegables.back().opciones.push_back({etiqueta, macro});
    }
    // A group already loaded under this name is refused. Loading does not place anything on the
    // bar; ordenMenu does that.
    if (g.nombre.empty() || g.desplegables.empty() || grupoMenu(g.nombre))
        return RTERROR;
    grupos_.push_back(g);
    interfaz_->menusCambiados();
    return RTNORM;
}

int Sesion::ordenDescargaMenu(const std::string& grupo) {
    // Unloading a group that is not loaded still succeeds.
    for (size_t i = 0; i < grupos_.size(); ++i)
        if (mismoNombre(grupos_[i].nombre, grupo) && grupos_[i].nombre != "ANFITRION") {
            // The bar refers to groups by name, so the entries of this one must go with it. The
            // host's own group cannot be unloaded.
            barra_.erase(std::remove_if(barra_.begin(), barra_.end(),
                                        [&](const auto& b) { return mismoNombre(b.first, grupo); }),
                         barra_.end());
            grupos_.erase(grupos_.begin() + static_cast<long>(i));
            interfaz_->menusCambiados();
            break;
        }
    return RTNORM;
}

// The pointer is into grupos_, so it holds only until a group is loaded or unloaded.
const GrupoMenu* Sesion::grupoMenu(const std::string& nombre) const {
    for (const auto& g : grupos_)
        if (mismoNombre(g.nombre, nombre))
            return &g;
    return nullptr;
}

// "P<n>.1=?" asks whether position n holds a pull-down (RTKWORD when it does);
// "P<n>=+GROUP.POPk" puts the group's pull-down k at position n.
int Sesion::ordenMenu(const std::string& orden) {
    std::string o = mayusculas(orden);
    if (o.size() < 2 || o[0] != 'P')
        return RTERROR;
    size_t i = 1;
    int pos = 0;
    while (i < o.size() && std::isdigit(static_cast<unsigned char>(o[i])))
        pos = pos * 10 + (o[i++] - '0');
    // Positions count from 1.
    if (pos < 1 || pos > 99)
        return RTERROR;
    std::string resto = o.substr(i);
    // With two pull-downs on the bar, "P2.1=?" gives RTKWORD and "P3.1=?" gives RTNORM, which is
    // how a caller finds the first free position.
    if (resto == ".1=?")
        return static_cast<size_t>(pos) <= barra_.size() ? RTKWORD : RTNORM;
    if (resto.compare(0, 2, "=+") == 0) {
        // Taken from the text as typed; the capital copy has the same length, so i is valid in
        // both.
        std::string ref = orden.substr(i + 2);
        // The last dot separates the two parts, so a group name may contain dots.
        size_t punto = ref.rfind('.');
        if (punto == std::string::npos)
            return RTERROR;
        const GrupoMenu* g = grupoMenu(ref.substr(0, punto));
        std::string pop = mayusculas(ref.substr(punto + 1));
        if (!g || pop.compare(0, 3, "POP") != 0)
            return RTERROR;
        // k counts the group's pull-downs from 0 in the order of the file; the number written
        // after ***POP in the file is not kept.
        int k = 0;
        if (!plataforma::leeEntero(pop.substr(3), k) || k < 0 || static_cast<size_t>(k) >= g->desplegables.size())
            return RTERROR;
        // A position beyond the end appends: P9 on a bar of two gives min(8, 2) = 2. Entries from
        // that place on move one to the right.
        size_t donde = std::min(static_cast<size_t>(pos - 1), barra_.size());
        barra_.insert(barra_.begin() + static_cast<long>(donde), {g->nombre, static_cast<size_t>(k)});
        interfaz_->menusCambiados();
        return RTNORM;
    }
    return RTERROR;
}

// --- selection sets

int64_t Sesion::nuevoConjunto(std::vector<int64_t> nombres) {
    // Ids only go up, so the id of a released set is not given to a new one.
    int64_t id = siguienteConjunto_++;
    conjuntos_[id] = std::move(nombres);
    return id;
}
// Null for an unknown or released id. The pointer is good until the set is released or the drawing
// closes.
const std::vector<int64_t>* Sesion::conjunto(int64_t id) const {
    auto it = conjuntos_.find(id);
    return it == conjuntos_.end() ? nullptr : &it->second;
}
bool Sesion::liberaConjunto(int64_t id) { return conjuntos_.erase(id) > 0; }

// --- progress

void Sesion::iniciaProgreso(const std::string& etiqueta, int total) {
    // Starting again while a bar is shown replaces its label and total and sets the count of
    // updates back to 0.
    etiquetaProgreso_ = etiqueta;
    totalProgreso_ = total;
    actualizaciones_ = 0;
    hayProgreso_ = true;
    registra("PROGRESO " + etiqueta + " 0.." + std::to_string(total));
    interfaz_->progreso(etiqueta, 0, total);
}
void Sesion::avanzaProgreso(int posicion) {
    if (!hayProgreso_)
        return;
    ++actualizaciones_;
    // The position is kept between 0 and the total: 70 of 50 shows 50. A negative total is taken
    // as 0 for the upper limit because clamp needs its limits in order.
    interfaz_->progreso(etiquetaProgreso_, std::clamp(posicion, 0, std::max(totalProgreso_, 0)), totalProgreso_);
}
void Sesion::restauraProgreso() {
    if (!hayProgreso_)
        return;
    // Ends the progress once: further calls to this or to avanzaProgreso do nothing. The position
    // -1 tells the front end that it is over.
    hayProgreso_ = false;
    registra("PROGRESO fin (" + std::to_string(actualizaciones_) + " actualizaciones)");
    interfaz_->progreso("", -1, 0);
}

// --- support files

bool Sesion::buscaFichero(const std::string& nombre, std::string& ruta) const {
    if (nombre.empty())
        return false;
    std::error_code ec;
    fs::path n(nombre);
    // An absolute path is taken as it is or not at all, with no search in another case. On false,
    // ruta is not changed.
    if (n.is_absolute()) {
        if (!fs::is_regular_file(n, ec))
            return false;
        ruta = nombre;
        return true;
    }
    // Only the configured folders: never the current folder nor the drawing's.
    for (const auto& carpeta : soporte_) {
        // The order of the folders decides: a match in another case in an earlier folder wins over
        // an exact one in a later folder. The name may include subfolders.
        fs::path p = fs::path(carpeta) / n;
        if (fs::is_regular_file(p, ec)) {
            ruta = p.string();
            return true;
        }
        // Then the same name in another case, in the same folder.
        fs::path dir = p.parent_path();
        if (!fs::is_directory(dir, ec))
            continue;
        for (const auto& de : fs::directory_iterator(dir, ec))
            if (mismoNombre(de.path().filename().string(), p.filename().string()) && de.is_regular_file(ec)) {
                ruta = de.path().string();
                return true;
            }
    }
    return false;
}

std::vector<std::string> palabras(const std::string& linea) {
    std::istringstream in(linea);
    std::vector<std::string> r;
    std::string w;
    // Any run of blanks separates words, so no empty ones appear.
    while (in >> w)
        r.push_back(w);
    return r;
}

void Sesion::fijaPalabrasClave(const std::string& lista) { palabras_ = palabras(lista); }

// "Dibujar" answers the keyword "Dibujar", as do "d", "DIB" and the like:
// the answer must hold at least the keyword's capital letters at its start.
std::string Sesion::palabraDe(const std::string& respuesta) const {
    if (respuesta.empty())
        return "";
    for (const auto& p : palabras_) {
        // The leading capitals are the part that must be typed: "DESHacer" needs four letters, so
        // "desh" matches and "des" does not. A keyword that starts in lower case must be typed
        // whole.
        size_t obligatorias = 0;
        while (obligatorias < p.size() && std::isupper(static_cast<unsigned char>(p[obligatorias])))
            ++obligatorias;
        if (obligatorias == 0)
            obligatorias = p.size();
        if (respuesta.size() < obligatorias || respuesta.size() > p.size())
            continue;
        // The first keyword in the list that fits wins, and it is returned with its own spelling.
        if (mismoNombre(respuesta, p.substr(0, respuesta.size())))
            return p;
    }
    return "";
}

Sesion& sesion() {
    // Built at the first call and destroyed after main ends, when the destructor closes the
    // drawing and unloads the modules that remain.
    static Sesion s;
    return s;
}

}  // namespace anfitrion
