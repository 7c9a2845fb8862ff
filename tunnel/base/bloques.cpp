/*
 * Finds and inserts drawing blocks, lists text styles, loads and calls other host modules, and
 * starts external programs. An insertion looks in the drawing's block table first and then for a
 * ".dxf" file on disk, and runs the host command with its variables pushed and popped around it. A
 * module call checks the host's list of loaded modules, loads the module if needed and checks
 * again before invoking. File lookups for blocks and modules share one search that ignores letter
 * case.
 */
#include "tunnel/base/bloques.h"

#include "host/arx.h"
#include "platform/texto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace galerix {

// Has external linkage only because the header declares it extern; a const at namespace scope is
// otherwise private to its source file.
const char* const kModuloConfiguracion = "trelmo";

namespace {

// The name of a path without its folder and extension.
std::string nombreBase(const std::string& ruta) {
    std::string n = getNombreConExtension(normalizaSeparadores(ruta));
    // Only the last extension is cut, so "a.b.so" gives "a.b"; a name whose only dot comes first
    // is kept whole.
    size_t p = n.rfind('.');
    return p == std::string::npos || p == 0 ? n : n.substr(0, p);
}

// The file of that name in the folder, in any letter case; empty when none.
std::string buscaSinMayusculas(const std::string& carpeta, const std::string& nombre) {
    // With an error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception.
    std::error_code ec;
    fs::path exacta = fs::path(carpeta) / nombre;
    // The exact spelling is tried first because directory order is unspecified, and another file
    // differing only in case might otherwise win.
    if (fs::is_regular_file(exacta, ec))
        return exacta.string();
    for (const auto& e : fs::directory_iterator(carpeta.empty() ? "." : carpeta, ec))
        if (e.is_regular_file(ec) && plataforma::igualesSinMayusculas(e.path().filename().string(), nombre))
            return e.path().string();
    return "";
}

}  // namespace

bool existeBloque(const char* nombre) {
    if (!nombre || !*nombre)
        return false;
    ListaResbuf r(buscaEnTabla("BLOCK", nombre, 0));
    return r.get() != nullptr;
}

std::string rutaBloque(const char* carpeta, const char* nombre) {
    if (existeBloque(nombre))
        return nombre;
    std::string r = carpeta ? carpeta : "";
    anadeARuta(r, nombre ? nombre : "");
    return relativaAInstalacion(r);
}

// When the drawing has the block, `ruta` ends as the bare name; on failure it keeps the path
// without the extension.
bool buscaFicheroBloque(std::string& ruta, const char* carpeta, const char* nombre) {
    ruta = (!carpeta || !*carpeta) ? std::string(nombre ? nombre : "") : rutaBloque(carpeta, nombre);
    if (existeBloque(nombre))
        return true;
    std::string fichero = ruta + ".dxf";
    std::string r = relativaAInstalacion(fichero);
    // The result carries the spelling found on disk, which may differ in case from the one asked
    // for.
    std::string encontrado = buscaSinMayusculas(getUnidadYCarpeta(r), getNombreConExtension(r));
    if (!encontrado.empty()) {
        ruta = encontrado;
        return true;
    }
    // The text goes through "%s" so that a percent sign in the path is not taken as a format.
    imprimeMensaje("%s", formateaMensaje(CAT_BASICO, 0, 95, r.c_str()).c_str());
    return false;
}

// insertaBloque pops exactly 7 variables; adding or removing a push here means changing that count
// too.
void silenciaInsercion() {
    apilaVariable("ATTDIA", 0);
    apilaVariable("ATTREQ", 1);
    apilaVariable("ATTMODE", 1);
    apilaVariable("OSMODE", 0);
    apilaVariable("INSUNITS", 0);
    apilaVariable("INSUNITSDEFSOURCE", 0);
    apilaVariable("INSUNITSDEFTARGET", 0);
}

bool insertaBloque(const char* carpeta, const char* nombre, const ads_point punto, double escala) {
    std::string ruta;
    // Resolved before anything is pushed, so this early return has nothing to restore.
    if (!buscaFicheroBloque(ruta, carpeta, nombre))
        return false;
    silenciaComandos();
    silenciaInsercion();
    // The two empty strings answer the Y scale and rotation prompts with Enter, accepting their
    // defaults.
    int r = acedCommand(RTSTR, "._INSERT", RTSTR, ruta.c_str(), RTPOINT, punto, RTREAL, escala, RTSTR, "", RTSTR, "",
                        RTNONE);
    // Undone in the reverse order of the pushes: first the insertion variables, then those of
    // silenciaComandos.
    desapilaVariables(7);
    restauraComandos();
    return r == RTNORM;
}

int listaEstilosTexto(std::vector<std::string>& nombres, int maximo) {
    nombres.clear();
    // The 1 starts the table from its first entry and the 0 continues from there.
    for (ListaResbuf r(siguienteEnTabla("STYLE", 1)); r.get(); r.reinicia(siguienteEnTabla("STYLE", 0))) {
        for (resbuf* rb = r.get(); rb; rb = rb->rbnext)
            if (rb->restype == 2 && rb->resval.rstring) {
                // Tested before storing, so exactly `maximo` styles are accepted and one more
                // raises the error.
                if (static_cast<int>(nombres.size()) >= maximo)
                    lanzaError(getMensaje(CAT_BASICO, 101, 8));
                nombres.push_back(rb->resval.rstring);
                break;
            }
    }
    std::sort(nombres.begin(), nombres.end(),
              [](const std::string& a, const std::string& b) { return comparaTextos(a.c_str(), b.c_str()) < 0; });
    return static_cast<int>(nombres.size());
}

bool existeEstiloTexto(const char* nombre) {
    std::vector<std::string> estilos;
    // A drawing with 201 styles gets no answer here, as the listing itself raises its error.
    if (listaEstilosTexto(estilos, 200) == 0) {
        muestraAlerta(getMensaje(CAT_BASICO, 101, 7));
        return false;
    }
    return std::any_of(estilos.begin(), estilos.end(),
                       [&](const std::string& e) { return plataforma::igualesSinMayusculas(e, nombre ? nombre : ""); });
}

bool esVersion172() {
    std::string v = getVariableTexto("ACADVER");
    return v.size() >= 4 && plataforma::igualesSinMayusculas(v.substr(0, 4), "17.2");
}

bool estaModuloCargado(const char* ruta) {
    // Both sides are reduced to the base name, so "/m/Trelmo.so" matches "trelmo".
    std::string buscado = nombreBase(ruta ? ruta : "");
    ListaResbuf cargados(acedArxLoaded());
    for (resbuf* rb = cargados.get(); rb; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring &&
            plataforma::igualesSinMayusculas(nombreBase(rb->resval.rstring), buscado))
            return true;
    return false;
}

bool cargaModuloHost(const char* nombre, bool informa) {
    // Only the plug-in's own module folder: a module beside a drawing, or
    // anywhere else on the host's search path, is never loaded.
    const std::string carpeta = carpetaModulo();
    // The empty folder must be caught here, because buscaSinMayusculas would take it as the
    // current directory. nombreBase drops any folder in the argument, which keeps the search
    // inside carpeta.
    std::string ruta = carpeta.empty() ? "" : buscaSinMayusculas(carpeta, nombreBase(nombre ? nombre : "") + ".so");
    if (ruta.empty()) {
        if (informa)
            lanzaError(formateaMensaje(CAT_BASICO, 0, 98, carpeta.c_str()).c_str());
        return false;
    }
    if (cargaModulo(ruta.c_str()) != RTNORM) {
        if (informa)
            lanzaError(formateaMensaje(CAT_BASICO, 0, 99, carpeta.c_str()).c_str());
        return false;
    }
    return true;
}

bool invocaFuncionModulo(const char* modulo, const char* funcion, bool informa) {
    if (!estaModuloCargado(modulo))
        cargaModuloHost(modulo, informa);
    // The result of the load is ignored; the host's own list decides whether the call goes ahead.
    if (!estaModuloCargado(modulo))
        return false;
    ListaResbuf args(acutBuildList(RTSTR, funcion ? funcion : "", 0));
    resbuf* resultado = nullptr;
    int r = acedInvoke(args.get(), &resultado);
    ListaResbuf libera(resultado);
    // A nil or any other value counts as failure, even when the call itself succeeded.
    return r == RTNORM && (!resultado || resultado->restype == RTT || resultado->restype == RTVOID);
}

bool invocaConfiguracion(const char* funcion, bool informa) {
    std::string f = funcion ? funcion : "";
    size_t p = f.find("4_");
    // Replaced wherever it first occurs, and only once: "a4_4_" becomes "a5_4_".
    if (p != std::string::npos)
        f.replace(p, 2, "5_");
    return invocaFuncionModulo(kModuloConfiguracion, f.c_str(), informa);
}

int ejecutaPrograma(const std::vector<std::string>& argumentos) {
    int r = -1;
    // Without an absolute program path nothing is started and r stays -1, which leads to the same
    // alert as a failed start.
    if (!argumentos.empty() && !argumentos[0].empty() && argumentos[0][0] == '/') {
        std::vector<const char*> argv;
        // The pointers borrow the strings of `argumentos`, which must stay unchanged until the
        // call returns.
        for (const auto& a : argumentos)
            argv.push_back(a.c_str());
        argv.push_back(nullptr);
        r = anfitrionEjecutaPrograma(argv.data());
    }
    if (r < 0)
        muestraAlerta("CreateProcess failed.");
    return r;
}

std::vector<std::string> argumentosEditor(const std::string& programa, const std::string& fichero) {
    std::string ruta = carpetaInstalacion();
    anadeARuta(ruta, "Editores");
    anadeARuta(ruta, programa);
    // The file is an element of its own, so a path with spaces arrives as one argument.
    return {ruta, "-n", fichero};
}

}  // namespace galerix
