/*
 * Reads dialog definition text into a DefinicionDcl: a recursive-descent parser that looks one
 * token ahead and resolves each tile's kind as it meets it. leeDcl loads a file and hands its text
 * to leeDclTexto, which starts an Analizador; analiza takes one definition at a time, tesela reads
 * its nested body and instancia supplies the starting contents of each kind. An include runs a
 * nested Analizador over the same definition, stack of open files and tile counter. Because kinds
 * are looked up while parsing, a prototype must be defined, or included, before the tile that uses
 * it.
 */
#include "host/dcl.h"

#include "platform/ficheros.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace anfitrion {

namespace fs = std::filesystem;

namespace {

const size_t kTamanoMaximo = 2 * 1024 * 1024;  // our dialog files are far smaller
// Levels are counted from 0 at a definition's own tile, so a tile at level 48 is accepted and one
// at 49 is refused. This bounds the recursion of tesela.
const int kProfundidadMaxima = 48;
const size_t kTeselasMaximas = 50000;
// Compared with the stack of open files, where a named starting file takes one place: it leaves
// room for 15 nested includes below it, or 16 when the text came without a file name.
const int kInclusionesMaximas = 16;

const std::set<std::string>& basicas() {
    static const std::set<std::string> b = {
        "dialog",    "row",           "column",          "boxed_row",          "boxed_column",
        "radio_row", "radio_column",  "boxed_radio_row", "boxed_radio_column", "edit_box",
        "button",    "toggle",        "radio_button",    "list_box",           "popup_list",
        "text",      "text_part",     "image",           "image_button",       "spacer",
        "spacer_0",  "spacer_1",      "ok_only",         "ok_cancel",          "ok_cancel_help",
        "errtile",   "concatenation", "paragraph"};
    return b;
}

// Fin marks the end of the text and is a normal token: siguiente returns true with it, and false
// is kept for text it cannot read.
enum class Clase { Fin, Nombre, Texto, Numero, Signo };

// The text is stored without quotes and with escapes already replaced; a number stays as it was
// written. The line is where the token starts, for error messages.
struct Ficha {
    Clase clase = Clase::Fin;
    std::string texto;
    int linea = 1;
};

class Analizador {
public:
    Analizador(const std::string& texto, const std::string& fichero, DefinicionDcl& def,
               const std::vector<std::string>& carpetas, std::vector<std::string>& pila, size_t& teselas)
        : t_(texto), fichero_(fichero), def_(def), carpetas_(carpetas), pila_(pila), teselas_(teselas) {}

    // Parses a whole text as includes and definitions of the form name : kind { body }. For
    // example, acepta : button { width = 12; } stores under "acepta" a tile of tipo "button" whose
    // width is "12". Definitions go into def_ as they are completed, so a failure midway leaves
    // the earlier ones there; leeDclTexto clears them.
    bool analiza(std::string& error) {
        if (!siguiente())
            return falla(error);
        while (f_.clase != Clase::Fin) {
            if (f_.clase == Clase::Nombre && f_.texto == "@include") {
                if (!siguiente())
                    return falla(error);
                if (f_.clase != Clase::Texto) {
                    espera("el nombre del fichero incluido");
                    return falla(error);
                }
                std::string nombre = f_.texto;
                int linea = f_.linea;
                if (!incluye(nombre, linea))
                    return falla(error);
                // f_ is still on the file name here, because the nested parser has its own token
                // and position. No ';' is expected after an include.
                if (!siguiente())
                    return falla(error);
                continue;
            }
            if (f_.clase != Clase::Nombre) {
                espera("el nombre de una definición");
                return falla(error);
            }
            std::string nombre = f_.texto;
            if (!siguiente())
                return falla(error);
            if (!signo(':')) {
                espera("':'");
                return falla(error);
            }
            if (!siguiente())
                return falla(error);
            Tesela t;
            if (!tesela(t, 0))
                return falla(error);
            // The resolved tipo decides, not the kind that was written: a definition based on an
            // earlier dialog copies its tipo "dialog" and so is also stored as a dialog. A
            // repeated name replaces the earlier definition in the same map.
            if (t.tipo == "dialog")
                def_.dialogos[nombre] = std::move(t);
            else
                def_.prototipos[nombre] = std::move(t);
            // The ';' after a definition is optional; siguiente runs only when there is one to
            // skip.
            if (signo(';') && !siguiente())
                return falla(error);
        }
        return true;
    }

private:
    bool falla(std::string& error) {
        error = error_;
        return false;
    }
    // Like mal, keeps the first error only, so a later and less precise message cannot hide the
    // cause. The line is that of the current token, the one found instead of what was expected.
    void espera(const std::string& que) {
        if (error_.empty())
            error_ = fichero_ + ", línea " + std::to_string(f_.linea) + ": se esperaba " + que;
    }
    void mal(const std::string& que, int linea) {
        if (error_.empty())
            error_ = fichero_ + ", línea " + std::to_string(linea) + ": " + que;
    }
    bool signo(char c) const { return f_.clase == Clase::Signo && f_.texto.size() == 1 && f_.texto[0] == c; }

    // The next token into f_; false (with the error) on a bad one.
    bool siguiente() {
        // Skips blanks and both kinds of comment in any sequence, counting lines on the way, and
        // stops at the first character of a token.
        while (pos_ < t_.size()) {
            char c = t_[pos_];
            if (c == '\n') {
                ++linea_;
                ++pos_;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos_;
                continue;
            }
            if (c == '/' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '/') {
                while (pos_ < t_.size() && t_[pos_] != '\n')
                    ++pos_;
                continue;
            }
            if (c == '/' && pos_ + 1 < t_.size() && t_[pos_ + 1] == '*') {
                int inicio = linea_;
                size_t fin = t_.find("*/", pos_ + 2);
                if (fin == std::string::npos) {
                    mal("comentario sin cerrar", inicio);
                    return false;
                }
                // The jump to the closing mark passes over any line breaks inside the comment, so
                // they are added here to keep later error lines right.
                linea_ += static_cast<int>(
                    std::count(t_.begin() + static_cast<long>(pos_), t_.begin() + static_cast<long>(fin), '\n'));
                pos_ = fin + 2;
                continue;
            }
            break;
        }
        // The fresh token has class Fin, which is what the caller sees if nothing is left to read.
        f_ = Ficha{};
        f_.linea = linea_;
        if (pos_ >= t_.size())
            return true;
        char c = t_[pos_];
        if (c == '"') {
            std::string s;
            size_t i = pos_ + 1;
            while (i < t_.size() && t_[i] != '"') {
                if (t_[i] == '\n')
                    break;  // a text ends on its own line
                if (t_[i] == '\\' && i + 1 < t_.size()) {
                    char e = t_[i + 1];
                    s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    i += 2;
                    continue;
                }
                s += t_[i++];
            }
            if (i >= t_.size() || t_[i] != '"') {
                mal("texto sin cerrar", linea_);
                return false;
            }
            pos_ = i + 1;
            f_.clase = Clase::Texto;
            f_.texto = s;
            return true;
        }
        // '@' is accepted only as the first character, which lets "@include" arrive as a single
        // name.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '$') {
            size_t i = pos_ + 1;
            while (i < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[i])) || t_[i] == '_' || t_[i] == '$'))
                ++i;
            f_.clase = Clase::Nombre;
            f_.texto = t_.substr(pos_, i - pos_);
            pos_ = i;
            return true;
        }
        // A sign counts only at the start and exponents are not part of a number: -3.5 is one
        // token, while 1e3 gives the number 1 followed by the name e3.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.') {
            size_t i = pos_ + 1;
            while (i < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i])) || t_[i] == '.'))
                ++i;
            f_.clase = Clase::Numero;
            f_.texto = t_.substr(pos_, i - pos_);
            pos_ = i;
            return true;
        }
        if (c == ':' || c == '{' || c == '}' || c == '=' || c == ';') {
            f_.clase = Clase::Signo;
            f_.texto = std::string(1, c);
            ++pos_;
            return true;
        }
        mal(std::string("carácter no válido '") + c + "'", linea_);
        return false;
    }

    // A tile of the given kind (built-in or prototype), with its body when
    // braces follow. f_ is on the kind's name.
    bool tesela(Tesela& t, int profundidad) {
        if (profundidad > kProfundidadMaxima) {
            mal("anidamiento excesivo", f_.linea);
            return false;
        }
        // The counter is shared with the nested parsers, so the limit applies to the main file and
        // its includes together.
        if (++teselas_ > kTeselasMaximas) {
            mal("demasiadas teselas", f_.linea);
            return false;
        }
        if (f_.clase != Clase::Nombre) {
            espera("el tipo de una tesela");
            return false;
        }
        // Fills t with the kind's own contents first; the body read below then overrides
        // attributes and adds children after the inherited ones.
        if (!instancia(f_.texto, t))
            return false;
        if (!siguiente())
            return false;
        if (!signo('{'))
            return true;  // a kind without a body
        if (!siguiente())
            return false;
        while (!signo('}')) {
            if (f_.clase == Clase::Fin) {
                espera("'}'");
                return false;
            }
            if (signo(':')) {
                if (!siguiente())
                    return false;
                Tesela hijo;
                if (!tesela(hijo, profundidad + 1))
                    return false;
                if (signo(';') && !siguiente())
                    return false;
                t.hijos.push_back(std::move(hijo));
                continue;
            }
            if (f_.clase != Clase::Nombre) {
                espera("un atributo o una tesela");
                return false;
            }
            // The name alone does not tell an attribute from a child tile; the next token does,
            // '=' or ';'. Name and line are kept because f_ moves on to that token.
            std::string nombre = f_.texto;
            int linea = f_.linea;
            if (!siguiente())
                return false;
            if (signo('=')) {
                if (!siguiente())
                    return false;
                if (f_.clase != Clase::Texto && f_.clase != Clase::Numero && f_.clase != Clase::Nombre) {
                    espera("el valor de " + nombre);
                    return false;
                }
                // Values are stored as text whatever their token class, so width = 12 and width =
                // "12" give the same result. A repeated attribute keeps the last value.
                t.atributos[nombre] = f_.texto;
                if (!siguiente())
                    return false;
                if (!signo(';')) {
                    espera("';'");
                    return false;
                }
                if (!siguiente())
                    return false;
                continue;
            }
            if (signo(';')) {
                // A tile named alone: "ok_cancel;", "spacer;", "mi_boton;".
                Tesela hijo;
                // This child does not go through tesela, so the depth and count limits are applied
                // here in the same way.
                if (profundidad + 1 > kProfundidadMaxima) {
                    mal("anidamiento excesivo", linea);
                    return false;
                }
                if (++teselas_ > kTeselasMaximas) {
                    mal("demasiadas teselas", linea);
                    return false;
                }
                if (!instancia(nombre, hijo, linea))
                    return false;
                t.hijos.push_back(std::move(hijo));
                if (!siguiente())
                    return false;
                continue;
            }
            espera("'=' o ';' después de " + nombre);
            return false;
        }
        // Moves past '}', so that both ways out leave f_ on the first token after the tile, where
        // the callers look for an optional ';'.
        return siguiente();
    }

    // Gives t the starting contents of a kind, looking at the predefined groups, then the built-in
    // kinds, then prototypes and finally dialogs; a built-in name therefore wins over a prototype
    // of the same name. The caller passes a line when f_ has already moved past the name; -1 takes
    // the line of f_.
    bool instancia(const std::string& tipo, Tesela& t, int linea = -1) {
        if (linea < 0)
            linea = f_.linea;
        auto boton = [](const char* clave, const char* etiqueta, const char* marca) {
            Tesela b;
            b.tipo = "button";
            b.atributos = {{"key", clave}, {"label", etiqueta}, {"width", "12"}, {"fixed_width", "true"}};
            if (marca)
                b.atributos[marca] = "true";
            return b;
        };
        // These names and errtile are also in basicas(), so they must be expanded before that
        // check; otherwise they would stay as bare tiles without their buttons or key. ok_cancel,
        // for instance, becomes a centred row holding the buttons "accept" and "cancel".
        if (tipo == "ok_only" || tipo == "ok_cancel" || tipo == "ok_cancel_help") {
            t.tipo = "row";
            t.atributos["fixed_width"] = "true";
            t.atributos["alignment"] = "centered";
            t.hijos.push_back(boton("accept", "Aceptar", "is_default"));
            if (tipo != "ok_only")
                t.hijos.push_back(boton("cancel", "Cancelar", "is_cancel"));
            if (tipo == "ok_cancel_help")
                t.hijos.push_back(boton("help", "Ayuda", nullptr));
            return true;
        }
        if (tipo == "errtile") {
            t.tipo = "text";
            t.atributos = {{"key", "error"}, {"label", ""}};
            return true;
        }
        if (tipo == "spacer_0" || tipo == "spacer_1") {
            t.tipo = "spacer";
            return true;
        }
        if (basicas().count(tipo)) {
            t.tipo = tipo;
            return true;
        }
        auto it = def_.prototipos.find(tipo);
        if (it == def_.prototipos.end()) {
            auto d = def_.dialogos.find(tipo);
            if (d == def_.dialogos.end()) {
                mal("tesela desconocida: " + tipo, linea);
                return false;
            }
            // Copies the whole tile, children included, so changes made by the new body do not
            // reach the original definition.
            t = d->second;
            return true;
        }
        t = it->second;
        return true;
    }

    // Looks for the file first beside the including one and then in the given folders, in order;
    // an absolute name replaces the folder it is joined to. Returns true with nothing added when a
    // standard file is not on disk.
    bool incluye(const std::string& nombre, int linea) {
        std::vector<fs::path> sitios;
        fs::path base = fs::path(fichero_).parent_path();
        sitios.push_back(base / nombre);
        for (const auto& c : carpetas_)
            sitios.push_back(fs::path(c) / nombre);
        std::string ruta;
        std::error_code ec;
        for (const auto& s : sitios)
            if (fs::is_regular_file(s, ec)) {
                // The canonical form makes different spellings of one path compare equal in the
                // recursion check below.
                ruta = fs::weakly_canonical(s, ec).string();
                break;
            }
        if (ruta.empty()) {
            // The host's own tiles stand for the standard definitions.
            std::string n = nombre;
            std::transform(n.begin(), n.end(), n.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Reached only when no such file was found, so a real base.dcl in one of the folders
            // is read instead. The comparison ignores case but wants the bare name, without a
            // folder.
            if (n == "base.dcl" || n == "acad.dcl")
                return true;
            mal("no se encuentra el fichero incluido " + nombre, linea);
            return false;
        }
        // The stack holds only the files still open, so including the same file twice in a row is
        // allowed and just defines its tiles again.
        if (std::find(pila_.begin(), pila_.end(), ruta) != pila_.end()) {
            mal("inclusión recursiva de " + nombre, linea);
            return false;
        }
        if (static_cast<int>(pila_.size()) >= kInclusionesMaximas) {
            mal("demasiadas inclusiones anidadas", linea);
            return false;
        }
        std::string contenido;
        std::error_code e2;
        // When the size cannot be obtained, file_size returns the largest value of its type, so
        // that case is refused here as well.
        if (fs::file_size(ruta, e2) > kTamanoMaximo) {
            mal("el fichero incluido " + nombre + " es demasiado grande", linea);
            return false;
        }
        if (!plataforma::leeFichero(ruta, contenido)) {
            mal("no se puede leer el fichero incluido " + nombre, linea);
            return false;
        }
        pila_.push_back(ruta);
        Analizador otro(contenido, ruta, def_, carpetas_, pila_, teselas_);
        std::string error;
        bool bien = otro.analiza(error);
        // Popped before the result is examined, so the stack is restored after a failure too.
        pila_.pop_back();
        if (!bien)
            error_ = error;
        return bien;
    }

    // Held by reference, so the text must outlive the parser; incluye keeps its contents in a
    // local declared before the nested one.
    const std::string& t_;
    std::string fichero_;
    DefinicionDcl& def_;
    const std::vector<std::string>& carpetas_;
    std::vector<std::string>& pila_;
    size_t& teselas_;
    size_t pos_ = 0;
    int linea_ = 1;
    Ficha f_;
    std::string error_;
};

}  // namespace

std::string Tesela::atributo(const std::string& nombre, const std::string& def) const {
    auto it = atributos.find(nombre);
    return it == atributos.end() ? def : it->second;
}

// Only the exact lowercase text "true" counts, written with or without quotes; an absent attribute
// is false.
bool Tesela::verdadero(const std::string& nombre) const { return atributo(nombre) == "true"; }

// Null when there is no dialog of that name. The pointer leads into this definition's own map, so
// it must not be used after the definition is replaced or destroyed.
const Tesela* DefinicionDcl::dialogo(const std::string& nombre) const {
    auto it = dialogos.find(nombre);
    return it == dialogos.end() ? nullptr : &it->second;
}

bool esTeselaBasica(const std::string& tipo) { return basicas().count(tipo) > 0; }

// Expects the tipo of a parsed tile, not the name written in the file: a prototype's name gives
// false, and so does "ok_cancel", whose parsed tile is a "row".
bool esContenedor(const std::string& tipo) {
    return tipo == "dialog" || tipo == "row" || tipo == "column" || tipo == "boxed_row" || tipo == "boxed_column" ||
           tipo == "radio_row" || tipo == "radio_column" || tipo == "boxed_radio_row" || tipo == "boxed_radio_column" ||
           tipo == "concatenation" || tipo == "paragraph";
}

// Adds to whatever def already holds, so several texts can be gathered in one definition. The file
// name may be empty; otherwise it is used in messages, to find includes beside it and to detect a
// file that includes itself.
bool leeDclTexto(const std::string& texto, const std::string& nombreFichero, DefinicionDcl& def, std::string& error,
                 const std::vector<std::string>& carpetas) {
    if (texto.size() > kTamanoMaximo) {
        error = "El fichero DCL " + nombreFichero + " es demasiado grande";
        return false;
    }
    std::vector<std::string> pila;
    std::error_code ec;
    if (!nombreFichero.empty())
        pila.push_back(fs::weakly_canonical(nombreFichero, ec).string());
    size_t teselas = 0;
    Analizador a(texto, nombreFichero, def, carpetas, pila, teselas);
    if (!a.analiza(error)) {
        // A failure leaves def empty rather than half filled, which also drops anything it held
        // before the call.
        def = DefinicionDcl{};
        return false;
    }
    return true;
}

bool leeDcl(const std::string& ruta, DefinicionDcl& def, std::string& error, const std::vector<std::string>& carpetas) {
    std::error_code ec;
    // Checks the size before loading, so an oversized file is not read into memory. A path that is
    // not a regular file passes on to leeFichero, whose failure gives the other message.
    if (fs::is_regular_file(ruta, ec) && fs::file_size(ruta, ec) > kTamanoMaximo) {
        error = "El fichero DCL " + ruta + " es demasiado grande";
        return false;
    }
    std::string texto;
    if (!plataforma::leeFichero(ruta, texto)) {
        error = "No se puede leer el fichero DCL " + ruta;
        return false;
    }
    return leeDclTexto(texto, ruta, def, error, carpetas);
}

}  // namespace anfitrion
