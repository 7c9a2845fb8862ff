#include "tunnel/base/error.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/modelo_anfitrion.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace galerix {

namespace {

EstadoBase::Errores& errores() { return estadoBase().errores; }

// The texts used when the catalogues cannot give theirs.
const char* const kErrorPorDefecto = "Error en la orden.";
const char* const kCancelado = "*Cancelado*";

// Counts a running lanzaError while it lives (also while errorLeve leaves it).
struct Profundidad {
    Profundidad() { ++errores().profundidad; }
    ~Profundidad() { --errores().profundidad; }
};

// The model's failures, files, folders and messages go through the host
// from the first command on.
[[maybe_unused]] const bool modeloConectado = (conectaModelo(), true);

}  // namespace

bool hayErrorFatal() { return errores().fatal; }
void borraErrorFatal() { errores().fatal = false; }

void lanzaError(const char* texto) {
    const bool reentrada = errores().profundidad > 0;
    Profundidad guarda;
    // 1. The text first: it may live in a rotating buffer that the calls below reuse.
    // While a catalogue cannot give the texts (the default one, the support
    // dialog's), built-in ones stand for them and no dialog is shown.
    bool sinCatalogos = reentrada;
    std::string t;
    if (texto) {
        t = texto;
    } else if (reentrada) {
        t = kErrorPorDefecto;
    } else {
        std::string fallo;
        if (!buscaMensajeSilencioso(CAT_KVR, 2, 15, t, &fallo)) {
            t = fallo.empty() ? kErrorPorDefecto : fallo;
            sinCatalogos = true;
        }
    }
    char copia[TAM_TEXTO_HOST];
    copiaCaracteres(copia, sizeof copia, t.c_str(), CARACTERES_ERROR + 1);
    // 2-5. The host back to a clean state.
    restauraVariables(0);
    cierraFicheros(false);
    restauraBarraEstado();
    terminaDialogos();
    // 6.
    std::string alerta = std::string("ERROR: ") + copia;
    muestraAlerta(alerta.c_str());
    // 7. Only when the basic catalogue can give the dialog's texts.
    if (!sinCatalogos)
        muestraDialogoSoporte();
    // 8.
    devuelveNada();
    throw errorLeve();
}

void interrumpeComando() {
    restauraVariables(0);
    cierraFicheros(false);
    terminaDialogos();
    std::string t;
    if (errores().profundidad > 0 || !buscaMensajeSilencioso(CAT_BASICO, 0, 48, t))
        t = kCancelado;
    imprimeMensaje("%s", t.c_str());
    devuelveNada();
    throw errorLeve();
}

int compruebaInterrupcion() {
    if (!usuarioInterrumpe())
        return 0;
    cierraObjetosAbiertos();
    restauraBarraEstado();
    interrumpeComando();
}

void anotaErrorFatal(const char* texto) {
    // The registered files stay open: the command goes on with them, and the
    // dispatcher closes them when it ends.
    const char* t = texto ? texto : "";
    if (FILE* f = std::fopen("KVR.LOG", "a")) {
        std::fprintf(f, "%s %s %s\n", getFecha(), getHora(), t);
        std::fclose(f);
    }
    errores().fatal = true;
    muestraAlerta(t);
}

void muestraDialogoSoporte() {
    std::string texto1, texto2;
    if (!buscaMensajeSilencioso(CAT_BASICO, 115, 6, texto1) || !buscaMensajeSilencioso(CAT_BASICO, 115, 7, texto2))
        return;
    // Without its file the dialog is left out: an error must not lead to a
    // request for a file.
    if (!existeFichero(getRutaSoporte("comun.dcl")))
        return;
    DialogoDCL d("comun", "alert2");
    if (!d.creado())
        return;
    d.escribeTexto("texto1", texto1.c_str());
    d.escribeTexto("texto2", texto2.c_str());
    int estado = 0;
    d.ejecuta(estado);
}

std::string tipoExcepcionActual() {
    const std::type_info* t = abi::__cxa_current_exception_type();
    if (!t)
        return "desconocida";
    int estado = 0;
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(t->name(), nullptr, nullptr, &estado), std::free);
    return estado == 0 && d ? std::string(d.get()) : std::string(t->name());
}

void guardaFalloEjecucion() {
    // The first failure is the one the command is told of.
    if (errores().falloPendiente.empty())
        errores().falloPendiente = tipoExcepcionActual();
}

bool tomaFalloEjecucion(std::string& tipo) {
    if (errores().falloPendiente.empty())
        return false;
    tipo = errores().falloPendiente;
    errores().falloPendiente.clear();
    return true;
}

}  // namespace galerix
