// The host program: loads modules, opens a drawing, runs a script or the
// window, and saves the drawing.
#include "host/guion.h"
#include "host/sesion.h"
#include "host/wx/ventana.h"
#include "platform/ficheros.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace anfitrion;

namespace {

// Output goes to stderr by default, for wrong use; the caller passes stdout when the user asked
// for the help.
void uso(FILE* f = stderr) {
    std::fprintf(f,
                 "Uso: anfitrion [--load MODULO.so]... [--drawing DIBUJO.dxf] [--script GUION]\n"
                 "               [--transcript FICHERO] [--save-dxf FICHERO] [--gui]\n"
                 "  Con --gui, el guion se ejecuta antes de que la ventana pase al usuario y\n"
                 "  --save-dxf da el fichero en el que \"Guardar\" guarda el dibujo.\n"
                 "       anfitrion --show-dcl FICHERO.dcl DIALOGO [--screenshot FICHERO.png]\n");
}

// Support files: the installation's and the user's support folders.
std::vector<std::string> carpetasSoporte() {
    std::vector<std::string> r;
    char propio[4096];
    // readlink adds no terminator, so one byte is kept back for it; a failure returns -1 and this
    // folder is left out. A binary at /opt/q/bin/anfitrion gives /opt/q/share/quorvel/soporte.
    ssize_t n = readlink("/proc/self/exe", propio, sizeof propio - 1);
    if (n > 0) {
        propio[n] = '\0';
        r.push_back((std::filesystem::path(propio).parent_path().parent_path() / "share/quorvel/soporte").string());
    }
    const char* datos = std::getenv("XDG_DATA_HOME");
    const char* casa = std::getenv("HOME");
    // XDG_DATA_HOME wins over HOME, and an empty variable counts as unset. With neither there is
    // no user's folder.
    if (datos && *datos)
        r.push_back(std::string(datos) + "/quorvel/soporte");
    else if (casa && *casa)
        r.push_back(std::string(casa) + "/.local/share/quorvel/soporte");
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        uso(stdout);
        return 0;
    }
    if (argc < 2) {
        // Nothing to load, open or run: what the program takes.
        uso();
        return 2;
    }
    std::vector<std::string> modulos;
    std::string dibujo, guion, transcripcion, salida, dcl, dialogo, captura;
    bool ventana = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it. At the end of argv it returns false, so an
        // option lacking its value falls through the chain to the "no válida" branch.
        auto valor = [&](std::string& destino) {
            if (i + 1 >= argc)
                return false;
            destino = argv[++i];
            return true;
        };
        std::string m;
        // The empty branches have already stored their value inside the condition. Repeating
        // --load adds modules, while repeating another option keeps the last value.
        if (a == "--load" && valor(m))
            modulos.push_back(m);
        else if (a == "--drawing" && valor(dibujo)) {
        } else if (a == "--script" && valor(guion)) {
        } else if (a == "--transcript" && valor(transcripcion)) {
        } else if (a == "--save-dxf" && valor(salida)) {
        } else if (a == "--gui")
            ventana = true;
        else if (a == "--show-dcl" && valor(dcl) && valor(dialogo)) {
        } else if (a == "--screenshot" && valor(captura)) {
        } else {
            std::fprintf(stderr, "Opción no válida: %s\n", a.c_str());
            uso();
            return 2;
        }
    }
    Sesion& s = sesion();
    s.fijaRutasSoporte(carpetasSoporte());
    // Showing a dialog is a run of its own: it ends here, before any drawing is opened or module
    // loaded.
    if (!dcl.empty())
        return muestraDialogoDcl(argc, argv, dcl, dialogo, captura);
    Guion g(s);
    // Without a window the script object answers both the prompts and the dialogs, so it must be
    // attached before modules can ask anything.
    if (!ventana) {
        s.fijaInterfaz(&g);
        dialogos().fijaConductor(&g.conductorDialogos());
    }
    int codigo = 0;
    std::string error;
    if (!guion.empty() && !g.carga(guion, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (ventana) {
        // In the window the drawing is saved from its menu: --save-dxf names
        // the file that "Guardar" writes; a script runs before the user takes
        // over.
        if (!transcripcion.empty())
            std::fprintf(stderr, "Con --gui no se usa --transcript\n");
        return ejecutaVentana(s, argc, argv, dibujo, modulos, salida, guion.empty() ? nullptr : &g);
    }
    // An empty name is valid here and opens a blank drawing.
    if (!s.abreDibujo(dibujo, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // Modules named with --load replace the registered ones; they are not added to them.
    if (modulos.empty())
        s.cargaModulosRegistrados();
    // One failure does not stop the remaining modules from loading, but it leaves codigo at 1,
    // which skips both the script and the save.
    for (const auto& m : modulos)
        if (!s.cargaModulo(m, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            g.registra("ERROR: " + error);
            codigo = 1;
        }
    if (codigo == 0 && !g.ejecuta(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        codigo = 1;
    }
    if (codigo == 0 && !salida.empty() && !s.guardaDibujo(salida, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        codigo = 1;
    }
    // The drawing closes while its modules are still loaded, so that they hear of it.
    // modulosCargados returns a copy, which lets descargaModulo shrink the real list during the
    // loop.
    s.cierraDibujo();
    for (const auto& m : s.modulosCargados())
        s.descargaModulo(m);
    // The session is a static that outlives g, so it must let go of g before main returns.
    s.fijaInterfaz(nullptr);
    dialogos().fijaConductor(nullptr);
    if (!transcripcion.empty()) {
        // Written last, so that what is recorded while modules unload is included.
        plataforma::FicheroSeguro f(transcripcion);
        if (!f.abierto() || !f.escribe(g.transcripcionTexto()) || !f.confirma()) {
            std::fprintf(stderr, "No se pudo escribir la transcripción %s\n", transcripcion.c_str());
            codigo = 1;
        }
    }
    return codigo;
}
