#pragma once
// The host session: the open drawing, the loaded modules and their function
// table, the command interpreter, the menus, the progress meter and the front
// end that shows messages and takes the user's input.
#include "host/base_datos.h"
#include "host/variables.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace anfitrion {

// A request for a file: open (the file must exist), save (with the question
// before replacing a file) or save without that question. Filters are
// (description, patterns separated by ';'); the first one is shown first.
struct PeticionFichero {
    enum Modo { ABRIR, GUARDAR, GUARDAR_SIN_AVISO };
    Modo modo = ABRIR;
    std::string titulo;
    std::vector<std::pair<std::string, std::string>> filtros;
    std::string rutaInicial;  // folder and name shown first (either may be empty)
};

// What the user sees and answers: the scripted front end and the window
// implement it. Statuses are RTNORM, RTCAN (cancelled) or RTNONE.
class Interfaz {
public:
    virtual ~Interfaz() = default;
    virtual void alerta(const std::string& texto) = 0;
    // Text on the command line (prompts and printed text).
    virtual void escribe(const std::string& texto) = 0;
    virtual int pidePunto(const Punto3* base, const std::string& mensaje, Punto3& punto) = 0;
    // A pick: the entity's name in the drawing and the picked point.
    virtual int designaEntidad(const std::string& mensaje, int64_t& nombre, Punto3& punto) = 0;
    // A keyword among `palabras` (matched whole or by its capital letters).
    virtual int pidePalabra(const std::string& mensaje, const std::vector<std::string>& palabras,
                            std::string& palabra) = 0;
    // True once after the user asked to break the running command.
    virtual bool interrupcion() = 0;
    // Yes/No question (1 yes, 0 no, -1 cancelled: Escape or the box closed);
    // `porDefecto` is the default answer.
    virtual int pregunta(const std::string& texto, const std::string& titulo, int porDefecto) = 0;
    // Whether either Control key is held down.
    virtual bool teclaControl() { return false; }
    // A warning box with its own caption (the alert has neither caption nor icon).
    virtual void aviso(const std::string& texto, const std::string&) { alerta(texto); }
    // Shows a help page (an HTML file) at a topic.
    virtual void ayuda(const std::string&, const std::string&) {}
    // One line of the record of what happened (tokens, results, statuses).
    virtual void registra(const std::string& linea) = 0;
    // Progress meter in the status bar; `posicion` < 0 removes it.
    virtual void progreso(const std::string& etiqueta, int posicion, int total) = 0;
    // The drawing or the view changed; the menus changed.
    virtual void dibujoCambiado() {}
    virtual void menusCambiados() {}
    // Raise the drawing window.
    virtual void eleva() {}
    // A file chosen by the user: RTNORM with the path, or RTCAN.
    virtual int eligeFichero(const PeticionFichero&, std::string&) { return RTCAN; }
    // Starts a viewer or a document's program (absolute path first) without
    // waiting for it: the window goes on answering while it is open. False
    // when it could not be started.
    virtual bool lanzaPrograma(const std::vector<std::string>& argv);
};

// The result of a function invoked by name.
struct Resultado {
    int tipo = RTNONE;  // RTNONE (nil), RTVOID, RTSTR, RTT
    std::string texto;
};

// Menus loaded with MENULOAD: a group with its pull-downs.
struct Desplegable {
    std::string titulo;
    std::vector<std::pair<std::string, std::string>> opciones;  // label, macro
};
struct GrupoMenu {
    std::string nombre;
    std::vector<Desplegable> desplegables;
};

// One token of a host command (what acedCommand passes).
struct Ficha {
    int tipo = RTSTR;  // RTSTR, RTSHORT, RTLONG, RTREAL, RT3DPOINT, RTPOINT, RTENAME
    std::string texto;
    double real = 0;
    double punto[3] = {0, 0, 0};
    int64_t nombre[2] = {0, 0};
    std::string comoTexto() const;
};

class Sesion {
public:
    Sesion();
    ~Sesion();
    Sesion(const Sesion&) = delete;
    Sesion& operator=(const Sesion&) = delete;

    BaseDatos& bd() { return bd_; }
    Variables& variables() { return vars_; }
    Interfaz& interfaz() { return *interfaz_; }
    void fijaInterfaz(Interfaz* i);

    // --- the drawing
    // Opens a DXF (or an untitled drawing with an empty path).
    bool abreDibujo(const std::string& ruta, std::string& error);
    // Saves the drawing as DXF. With `comoDibujo` the drawing takes that file
    // as its own (DWGNAME, DWGPREFIX, DWGTITLED) and counts as unmodified.
    bool guardaDibujo(const std::string& ruta, std::string& error, bool comoDibujo = false);
    void cierraDibujo();
    // The drawing's own file (empty while untitled), and the name shown for it.
    std::string rutaDibujo() const;
    std::string nombreDibujo() const;
    // Gives the drawing a file of its own without saving it.
    void nombraDibujo(const std::string& ruta);
    // Whether the drawing changed since it was opened or saved as its own file.
    bool dibujoModificado() const { return bd_.cambios() != cambiosGuardados_; }

    // --- modules
    // Each module is told of the open drawing once (kLoadDwgMsg) and of its
    // closing once (kUnloadDwgMsg), whatever the modules load or unload while
    // the host sends those messages.
    bool cargaModulo(const std::string& ruta, std::string& error);
    // A module with a call of its own on the stack (its command, or a message
    // it is handling) is unloaded when that call returns: the host says so
    // and answers true. False when no module of that path is loaded.
    bool descargaModulo(const std::string& ruta);
    std::vector<std::string> modulosCargados() const;
    std::string rutaModuloActual() const;
    // Loads the modules that the settings store marks to load at start-up.
    void cargaModulosRegistrados();
    // Functions defined by the modules ("C:NAME" commands and LISP functions).
    int define(const std::string& nombre, int codigo);
    int anula(const std::string& nombre, int codigo);
    int codigoActual() const { return codigoActual_; }
    void fijaResultado(const Resultado& r) { resultado_ = r; }
    // Invokes a function by its name; the status is RTNORM when it ran.
    int invoca(const std::string& nombre, Resultado& resultado);
    bool estaDefinida(const std::string& nombre) const;
    bool cargaBajoDemanda(const std::string& orden);
    // Refuse every definition from the n-th on (a test of refusals); -1 never.
    void rechazaDefinicionesDesde(int n) {
        rechazaDesde_ = n;
        definiciones_ = 0;
    }
    void encola(const std::string& expresion);
    void ejecutaCola();

    // --- the command line: a typed command, a "(c:NAME)" expression or a
    // host command with its options separated by blanks.
    int ejecutaLinea(const std::string& linea);
    // Host commands with typed tokens (the command interpreter).
    int ejecutaOrden(const std::vector<Ficha>& fichas);
    bool ordenActiva() const { return !atributosPendientes_.empty() || insercionPendiente_; }
    // Whether a module's function is running (the front end then takes no
    // other command until it ends; prompts still take their answers).
    bool ordenEnCurso() const { return invocaciones_ > 0; }

    // --- menus
    const std::vector<std::pair<std::string, size_t>>& barraMenus() const { return barra_; }
    const GrupoMenu* grupoMenu(const std::string& nombre) const;
    int ordenMenu(const std::string& orden);
    bool grupoMenuCargado(const std::string& nombre) const { return grupoMenu(nombre) != nullptr; }

    // --- selection sets
    int64_t nuevoConjunto(std::vector<int64_t> nombres);
    const std::vector<int64_t>* conjunto(int64_t id) const;
    bool liberaConjunto(int64_t id);

    // --- progress meter (at most one update per call that moves it)
    void iniciaProgreso(const std::string& etiqueta, int total);
    void avanzaProgreso(int posicion);
    void restauraProgreso();
    int actualizacionesProgreso() const { return actualizaciones_; }

    // --- support files: installation and user support folders only.
    void fijaRutasSoporte(std::vector<std::string> carpetas) { soporte_ = std::move(carpetas); }
    const std::vector<std::string>& rutasSoporte() const { return soporte_; }
    bool buscaFichero(const std::string& nombre, std::string& ruta) const;

    // --- keywords allowed at the next input (acedInitGet), and the keyword
    // answered to the last one (acedGetInput).
    void fijaPalabrasClave(const std::string& lista);
    const std::vector<std::string>& palabrasClave() const { return palabras_; }
    void fijaEntradaClave(const std::string& p) { entradaClave_ = p; }
    const std::string& entradaClave() const { return entradaClave_; }
    // The keyword of the list that an answer names, or empty.
    std::string palabraDe(const std::string& respuesta) const;

    // The record of what happened (also sent to the front end).
    void registra(const std::string& linea) { interfaz_->registra(linea); }

private:
    struct Modulo;
    // Modules are known by a number never given twice: a module loaded or
    // unloaded by another one's call moves nothing that a caller holds.
    typedef uint64_t IdModulo;
    struct Funcion {
        IdModulo modulo;
        int codigo;
        std::string nombre;
    };
    Modulo* moduloPorRuta(const std::string& ruta);
    Modulo* moduloPorId(IdModulo id) const;
    std::vector<IdModulo> idsModulos() const;
    // Sends a message to a module that is still loaded (kLoadDwgMsg only to
    // one not yet told of the open drawing, kUnloadDwgMsg only to one told).
    void envia(IdModulo id, int mensaje);
    // Calls the module's entry point; false when the call failed.
    bool llama(Modulo& m, int mensaje);
    void terminaDescarga(IdModulo id);
    int ordenCapa(const std::vector<Ficha>& f);
    int ordenTipoLinea(const std::vector<Ficha>& f);
    int ordenPropiedades(const std::vector<Ficha>& f);
    int ordenInsertar(const std::vector<Ficha>& f);
    int respuestaAtributo(const std::string& texto);
    int ordenZoom(const std::vector<Ficha>& f);
    int ordenCargaMenu(const std::string& ruta);
    int ordenDescargaMenu(const std::string& grupo);
    void terminaInsercion();
    void preguntaAtributo();

    BaseDatos bd_;
    Variables vars_;
    std::unique_ptr<Interfaz> porDefecto_;
    Interfaz* interfaz_;
    std::vector<std::unique_ptr<Modulo>> modulos_;
    IdModulo siguienteModulo_ = 1;
    std::map<std::string, Funcion> funciones_;
    std::vector<std::string> cola_;
    int codigoActual_ = -1;
    IdModulo moduloActual_ = 0;  // none
    Resultado resultado_;
    int rechazaDesde_ = -1;
    int definiciones_ = 0;
    bool dibujoAbierto_ = false;
    uint64_t cambiosGuardados_ = 0;
    std::vector<GrupoMenu> grupos_;
    std::vector<std::pair<std::string, size_t>> barra_;  // group, pull-down index
    std::map<int64_t, std::vector<int64_t>> conjuntos_;
    int64_t siguienteConjunto_ = 1;
    std::string etiquetaProgreso_;
    int totalProgreso_ = 0;
    int actualizaciones_ = 0;
    bool hayProgreso_ = false;
    std::vector<std::string> soporte_;
    std::vector<std::string> palabras_;
    std::string entradaClave_;
    // An insertion waiting for its attribute answers.
    Entidad insercionEnCurso_;
    bool insercionPendiente_ = false;
    std::vector<Entidad> atributosPendientes_;
    std::vector<std::string> preguntasAtributos_;
    int invocaciones_ = 0;
    size_t atributoActual_ = 0;
};

// The process's session (the host calls of the modules act on it).
Sesion& sesion();

// The words of a line, separated by blanks.
std::vector<std::string> palabras(const std::string& linea);

// The names of the host's linetype library.
bool tipoLineaDeBiblioteca(const std::string& nombre, Registro& registro);

}  // namespace anfitrion
