/*
 * Lists printers, finds the default one and submits print jobs by running lpstat and lp and
 * reading their exit code and output. Each request looks its program up in PATH afresh and runs it
 * under a time limit. The two queries turn a failure into an empty result, while sending a job
 * turns it into a message for the user.
 */
#include "platform/impresion/sistema.h"

#include "platform/procesos.h"

#include <cstdlib>
#include <unistd.h>

namespace impresion {

namespace {
// The print system's clients answer at once; one that has not within this
// time is stopped, so that the program never waits on it for ever.
constexpr int kLimiteMs = 30000;
}  // namespace

std::string buscaPrograma(const std::string& nombre) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t inicio = 0;
    while (inicio <= p.size()) {
        size_t fin = p.find(':', inicio);
        if (fin == std::string::npos)
            fin = p.size();
        std::string carpeta = p.substr(inicio, fin - inicio);
        // Empty and relative entries are skipped: they would depend on the current folder, and the
        // result has to be absolute.
        if (!carpeta.empty() && carpeta[0] == '/') {
            std::string r = carpeta + "/" + nombre;
            if (access(r.c_str(), X_OK) == 0)
                return r;
        }
        inicio = fin + 1;
    }
    return "";
}

std::vector<std::string> impresorasSistema() {
    std::vector<std::string> r;
    std::string lpstat = buscaPrograma("lpstat"), t;
    // A missing program, a failed run and a system without printers all give the same empty list.
    if (lpstat.empty() || plataforma::ejecutaProgramaLimitado({lpstat, "-e"}, kLimiteMs, &t, nullptr) != 0)
        return r;
    size_t inicio = 0;
    while (inicio < t.size()) {
        // The last line counts even without a line end.
        size_t fin = t.find('\n', inicio);
        if (fin == std::string::npos)
            fin = t.size();
        std::string l = t.substr(inicio, fin - inicio);
        // Trailing blanks and carriage returns would otherwise become part of the printer's name.
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        if (!l.empty())
            r.push_back(l);
        inicio = fin + 1;
    }
    return r;
}

std::string impresoraPredeterminadaSistema() {
    std::string lpstat = buscaPrograma("lpstat"), t;
    if (lpstat.empty() || plataforma::ejecutaProgramaLimitado({lpstat, "-d"}, kLimiteMs, &t, nullptr) != 0)
        return "";
    // "system default destination: NAME" (the only line with a colon).
    size_t p = t.find(": ");
    if (p == std::string::npos)
        return "";
    // Skips the colon and the space; the name runs to the end of that line.
    std::string n = t.substr(p + 2);
    size_t fin = n.find_first_of("\r\n");
    return fin == std::string::npos ? n : n.substr(0, fin);
}

std::string enviaAImpresora(const std::string& impresora, const std::string& titulo, const std::string& fichero) {
    std::string lp = buscaPrograma("lp");
    if (lp.empty())
        return "No se encuentra el programa lp del sistema de impresión.";
    std::string t, error;
    // The "--" ends the options, so a file name that starts with a dash is still taken as a file.
    int r = plataforma::ejecutaProgramaLimitado({lp, "-d", impresora, "-t", titulo, "--", fichero}, kLimiteMs, &t,
                                                &error);
    if (r == 0)
        return "";
    // The print system's own words, else what is known.
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r' || error.back() == ' '))
        error.pop_back();
    if (!error.empty())
        return error;
    // A negative result is not shown as an exit code; a positive one is, so 1 ends the message
    // with "código 1.".
    return r < 0 ? "El programa " + lp + " no ha terminado bien."
                 : "El programa " + lp + " ha terminado con el código " + std::to_string(r) + ".";
}

}  // namespace impresion
