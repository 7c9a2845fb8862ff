// A module for the tests of the plug-in's toolkit, loaded by the host as the
// plug-in is: it runs its commands the way the plug-in's dispatcher does
// (usage record around the command, errorLeve caught, any other exception
// taken as a crash, files and open objects closed after every command) and
// each command uses the toolkit as the plug-in's commands do.
#include "host/arx.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/despacho.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/polilinea.h"
#include "tunnel/base/selector_fichero.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <cmath>
#include <stdexcept>
#include <string>

using namespace galerix;

namespace {

const char* const kClave = "Software\\Quorvel\\XkeGalerix\\R18";

void imprimeVariables() {
    imprimeMensaje("variables CMDECHO=%d BLIPMODE=%d EXPERT=%d ATTREQ=%d OSMODE=%d\n", getVariableEntera("CMDECHO"),
                   getVariableEntera("BLIPMODE"), getVariableEntera("EXPERT"), getVariableEntera("ATTREQ"),
                   getVariableEntera("OSMODE"));
}

// Changes the four variables of host commands, opens two data files and fails.
void error() {
    apilaVariable("CMDECHO", 0);
    apilaVariable("BLIPMODE", 1);
    apilaVariable("EXPERT", 2);
    apilaVariable("ATTREQ", 0);
    imprimeVariables();
    abreFicheroLectura(getRutaDatos("uno.txt"));
    abreFicheroLectura(getRutaDatos("dos.txt"));
    imprimeMensaje("abiertos %d\n", numeroFicherosAbiertos());
    lanzaError("fallo de prueba");
}

// Reads the variables and opens the two files again.
void lee() {
    imprimeVariables();
    FILE* a = abreFicheroLectura(getRutaDatos("uno.txt"));
    FILE* b = abreFicheroLectura(getRutaDatos("dos.txt"));
    imprimeMensaje("abiertos %d\n", numeroFicherosAbiertos());
    cierraFichero(a);
    cierraFichero(b);
}

// A long loop that looks for the user's cancel at every step.
void interrumpe() {
    apilaVariable("CMDECHO", 0);
    abreFicheroLectura(getRutaDatos("uno.txt"));
    for (int i = 1; i <= 100; ++i) {
        compruebaInterrupcion();
        imprimeMensaje("paso %d\n", i);
    }
}

void fatal() {
    anotaErrorFatal("fallo fatal de prueba");
    imprimeMensaje("sigue tras el fallo fatal\n");
}

void mensaje() {
    imprimeMensaje("[%s]\n", getMensaje(CAT_TUNEL, 1, 4));
    imprimeMensaje("[%s]\n", getMensaje(CAT_BASICO, 115, 6));
}

// Ends normally: one data file read twice, one written, a catalogue read.
void bien() {
    cierraFichero(abreFicheroLectura(getRutaDatos("uno.txt")));
    cierraFichero(abreFicheroLectura(getRutaDatos("uno.txt")));
    cierraFichero(abreFicheroEscritura(getRutaDatosEscritura("salida.txt")));
    descargaCatalogos();
    imprimeMensaje("[%s]\n", getMensaje(CAT_TUNEL, 3, 1));
}

void revienta() {
    abreFicheroLectura(getRutaDatos("uno.txt"));
    throw std::runtime_error("fallo inesperado");
}

void carpetas() {
    imprimeMensaje("modulo=[%s] instalacion=[%s]\n", carpetaModulo().c_str(), carpetaInstalacion().c_str());
    imprimeMensaje("[%s]\n", getMensaje(CAT_TUNEL, 1, 1));
}

// Loads each catalogue of the plug-in from its file or its cache.
void catalogos() {
    const int mensajes[][3] = {
        {CAT_BASICO, 0, 2}, {CAT_KVR, 2, 15}, {CAT_CAPAS, 4, 1}, {CAT_DIR, 4, 1}, {CAT_TUNEL, 1, 1}};
    for (const auto& m : mensajes) {
        descargaCatalogo(m[0]);
        getMensaje(m[0], m[1], m[2]);
        bool cache = false;
        std::string origen = origenCatalogo(m[0], &cache);
        imprimeMensaje("catalogo %d %s %s\n", m[0], cache ? "cache" : "texto", origen.c_str());
    }
}

void pila() {
    for (int i = 1; i <= 101; ++i)
        apilaVariable("CMDECHO", i % 2);
}

// A guard whose variable an error leaves changed: its destructor restores it.
void guarda() {
    GuardaVariable g("OSMODE");
    g.setValor(7);
    imprimeVariables();
    lanzaError("fallo con una variable guardada");
}

void noEncontrado() { imprimeMensaje("[%s]\n", getMensaje(CAT_TUNEL, 1, 13)); }

void errorNulo() { lanzaError(nullptr); }

// A command that sends a host command the host refuses.
void ordenFallida() {
    silenciaComandos();
    int r = ejecutaComando("._NOEXISTE");
    if (r != RTNORM)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 117, "NOEXISTE").c_str());
    restauraComandos();
}

// Picks entities until the user cancels: reads each with the polyline
// readers and the vertex reader, prints the vertices, changes colour and
// linetype and draws it back in place of its source.
void polilineas() {
    ads_name e;
    ads_point p;
    while (seleccionaEntidad("Entidad: ", e, p) == RTNORM) {
        TEntidad t(e);
        Polilinea pl;
        bool leida = t.esCirculo()      ? leeEntidadCirculo(pl, e)
                     : t.esArco()       ? leeEntidadArco(pl, e)
                     : t.esTipo("LINE") ? leeEntidadLinea(pl, e)
                                        : leeEntidadPolilinea(pl, e);
        ListaVertices vs;
        int n = leeVerticesEntidad(e, vs);
        imprimeMensaje("%s leida=%d vertices=%d cerrada=%d\n", pl.getCapa(), leida ? 1 : 0, n, pl.getCerrada() ? 1 : 0);
        // Rounded first: -0.00000001 prints as 0.0000.
        auto r = [](double x) { return std::round(x * 1e6) / 1e6 + 0.0; };
        for (int i = 0; i < pl.getNumElementos(); ++i)
            imprimeMensaje("  (%.4f %.4f %.4f) %.5f\n", r(pl[i].x), r(pl[i].y), r(pl[i].z), r(pl[i].curvatura));
        if (!leida)
            continue;
        pl.setColor(1);
        pl.setTipoLinea("DASHED");
        imprimeMensaje("dibujada=%d\n", dibujaPolilinea(pl));
    }
}

// The three file dialogs one after another.
void ficheros() {
    std::string ruta = "proyecto.prj";
    int r = pideFicheroAbrir("Abrir proyecto", ruta, "prj", "dat;txt", "*");
    imprimeMensaje("abrir %d %s\n", r, ruta.c_str());
    ruta.clear();
    r = pideFicheroGuardar("Guardar proyecto", ruta, "prj");
    imprimeMensaje("guardar %d %s\n", r, ruta.c_str());
    r = pideFicheroGuardarSinAviso("Guardar datos", ruta, "dat;txt");
    imprimeMensaje("guardar sin aviso %d %s\n", r, ruta.c_str());
}

struct Orden {
    const char* nombre;
    void (*manejador)();
};
const Orden kOrdenes[] = {
    {"PRUEBA_ERROR", error},           {"PRUEBA_LEE", lee},
    {"PRUEBA_INTERRUMPE", interrumpe}, {"PRUEBA_FATAL", fatal},
    {"PRUEBA_MENSAJE", mensaje},       {"PRUEBA_BIEN", bien},
    {"PRUEBA_REVIENTA", revienta},     {"PRUEBA_CARPETAS", carpetas},
    {"PRUEBA_CATALOGOS", catalogos},   {"PRUEBA_PILA", pila},
    {"PRUEBA_GUARDA", guarda},         {"PRUEBA_NO_ENCONTRADO", noEncontrado},
    {"PRUEBA_ERROR_NULO", errorNulo},  {"PRUEBA_ORDEN", ordenFallida},
    {"PRUEBA_POLILINEAS", polilineas}, {"PRUEBA_FICHEROS", ficheros},
};
constexpr int kNumOrdenes = sizeof kOrdenes / sizeof kOrdenes[0];

void invoca() {
    int codigo = 0;
    if (!empiezaInvocacion(codigo))
        return;
    if (codigo < 0 || codigo >= kNumOrdenes)
        return;
    try {
        int estado = ejecutaConRegistroUso(kClave, kOrdenes[codigo].nombre, kOrdenes[codigo].manejador);
        imprimeMensaje("estado de la orden %d\n", estado);
    } catch (...) {
        imprimeMensaje("\n\nFALLO DE EJECUCION: %s%s\n", "KVR5_", kOrdenes[codigo].nombre);
    }
    terminaInvocacion();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int acrxEntryPoint(int mensaje, void* app) {
    switch (mensaje) {
    case AcRx::kInitAppMsg:
        acrxUnlockApplication(app);
        acrxRegisterAppMDIAware(app);
        fijaRaicesConfiguracion();
        break;
    case AcRx::kUnloadAppMsg: liberaModulo(); break;
    case AcRx::kLoadDwgMsg:
        for (int i = 0; i < kNumOrdenes; ++i)
            if (defineFuncion((std::string("C:") + kOrdenes[i].nombre).c_str(), i) != RTNORM)
                break;
        break;
    case AcRx::kUnloadDwgMsg:
        for (int i = 0; i < kNumOrdenes; ++i)
            eliminaFuncion((std::string("C:") + kOrdenes[i].nombre).c_str(), i);
        break;
    case AcRx::kInvkSubrMsg: invoca(); break;
    default: break;
    }
    return 0;
}
