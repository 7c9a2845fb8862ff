/*
 * Reads and writes the host's system variables through result buffers whose type code must match
 * the value, and puts changed ones back. Two ways of restoring work side by side: a stack of names
 * and integer values in the shared base state, unwound from the top, and guard objects that keep
 * the old value themselves and don't use the stack. Both end in the same write functions, which
 * alert on refusal and return the host's status.
 */
#include "tunnel/base/variables.h"

#include "host/resbuf.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"

#include <cstring>

namespace galerix {

namespace {

using EntradaPila = EstadoBase::Variables::Entrada;
EstadoBase::Variables& variables() { return estadoBase().variables; }

// The fatal report of a variable that cannot be read.
void noSePuedeLeer(const char* nombre) {
    anotaErrorFatal(formateaMensaje(CAT_BASICO, 0, 84, nombre ? nombre : "").c_str());
}

// The alert of a variable that cannot be written.
void noSePuedeEscribir(const char* nombre) {
    muestraAlerta(formateaMensaje(CAT_BASICO, 0, 85, nombre ? nombre : "").c_str());
}

// Reads the variable into a buffer of its own; false (after the fatal report)
// when the host refuses or the type is not `tipo`.
bool lee(const char* nombre, resbuf& rb, int tipo) {
    // The buffer starts out empty and typeless, so that after a refusal the check for a text below
    // doesn't look at garbage.
    rb.rbnext = nullptr;
    rb.restype = RTNONE;
    std::memset(&rb.resval, 0, sizeof rb.resval);
    int r = leeVariable(nombre, &rb);
    bool bien = r == RTNORM && rb.restype == tipo;
    if (!bien) {
        // A text that came where another type was expected must be freed here, since the caller
        // only learns of the failure. On success the text passes to the caller, who frees it.
        if (rb.restype == RTSTR)
            liberaMemoriaHost(rb.resval.rstring);
        noSePuedeLeer(nombre);
    }
    return bien;
}

int escribeTexto(const char* nombre, const std::string& texto) {
    // The buffer's text field is a writable pointer, so the text goes through a local array, which
    // lives until the host call returns.
    char t[TAM_TEXTO_HOST];
    copiaCaracteres(t, sizeof t, texto.c_str());
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTSTR;
    rb.resval.rstring = t;
    int r = escribeVariable(nombre, &rb);
    if (r != RTNORM)
        noSePuedeEscribir(nombre);
    return r;
}

int escribeReal(const char* nombre, double valor) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTREAL;
    rb.resval.rreal = valor;
    int r = escribeVariable(nombre, &rb);
    if (r != RTNORM)
        noSePuedeEscribir(nombre);
    return r;
}

}  // namespace

int getVariableEntera(const char* nombre) {
    resbuf rb;
    // A failed read gives 0 too, so the result alone doesn't tell it from a variable that is 0.
    return lee(nombre, rb, RTSHORT) ? rb.resval.rint : 0;
}

double getVariableReal(const char* nombre) {
    resbuf rb;
    return lee(nombre, rb, RTREAL) ? rb.resval.rreal : 0.0;
}

std::string getVariableTexto(const char* nombre) {
    resbuf rb;
    if (!lee(nombre, rb, RTSTR))
        return std::string();
    char t[TAM_TEXTO_HOST];
    copiaCaracteres(t, sizeof t, rb.resval.rstring);
    // The host gave the text: it is ours to free.
    liberaMemoriaHost(rb.resval.rstring);
    return t;
}

// Two point types are accepted, which is why this doesn't go through lee, made for a single type.
// On failure the point is zeroed before the report.
void getVariablePunto(const char* nombre, ads_point punto) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTNONE;
    int r = leeVariable(nombre, &rb);
    if (r == RTNORM && (rb.restype == RT3DPOINT || rb.restype == RTPOINT)) {
        for (int i = 0; i < 3; ++i)
            punto[i] = rb.resval.rpoint[i];
        return;
    }
    if (r == RTNORM && rb.restype == RTSTR)
        liberaMemoriaHost(rb.resval.rstring);
    punto[0] = punto[1] = punto[2] = 0;
    noSePuedeLeer(nombre);
}

int setVariableEntera(const char* nombre, int valor) {
    resbuf rb;
    rb.rbnext = nullptr;
    rb.restype = RTSHORT;
    // The host's integer is a short, so valor must lie between -32768 and 32767.
    rb.resval.rint = static_cast<short>(valor);
    int r = escribeVariable(nombre, &rb);
    if (r != RTNORM)
        noSePuedeEscribir(nombre);
    return r;
}

int apilaVariable(const char* nombre, int valor) {
    if (variables().profundidad >= MAX_PILA_VARIABLES)
        lanzaError(getMensaje(CAT_BASICO, 0, 82));
    EntradaPila& e = variables().pila[variables().profundidad];
    copiaCaracteres(e.nombre, sizeof e.nombre, nombre, sizeof e.nombre);
    // The old value is saved before the entry counts, and the entry counts before the variable
    // changes: an unwinding at any moment finds only complete entries.
    e.valor = getVariableEntera(nombre);
    ++variables().profundidad;
    setVariableEntera(nombre, valor);
    return variables().profundidad;
}

int desapilaVariables(int n) {
    for (int i = 0; i < n; ++i) {
        if (variables().profundidad <= 0)
            lanzaError(getMensaje(CAT_BASICO, 0, 83));
        // The depth is one past the top entry, so it drops first: at depth 2 the entry restored is
        // pila[1]. By the time of the write the entry is already off the stack.
        --variables().profundidad;
        setVariableEntera(variables().pila[variables().profundidad].nombre,
                          variables().pila[variables().profundidad].valor);
    }
    return variables().profundidad;
}

void restauraVariables(int profundidad) {
    if (profundidad < 0)
        profundidad = 0;
    // Does nothing when the stack is already at or below the depth, where desapilaVariables would
    // raise an error on an empty one.
    while (variables().profundidad > profundidad) {
        --variables().profundidad;
        setVariableEntera(variables().pila[variables().profundidad].nombre,
                          variables().pila[variables().profundidad].valor);
    }
}

int profundidadPilaVariables() { return variables().profundidad; }

// The old value is read on construction, so create the guard before changing the variable.
GuardaVariable::GuardaVariable(const char* nombre) : nombre_(nombre ? nombre : ""), valor_(getVariableEntera(nombre)) {}
void GuardaVariable::setValor(int valor) { setVariableEntera(nombre_.c_str(), valor); }
void GuardaVariable::restaura() {
    if (!armada_)
        return;
    // Disarmed before the write, so the destructor doesn't write again. A setValor after this is
    // not undone.
    armada_ = false;
    setVariableEntera(nombre_.c_str(), valor_);
}

GuardaVariableReal::GuardaVariableReal(const char* nombre)
    : nombre_(nombre ? nombre : ""), valor_(getVariableReal(nombre)) {}
void GuardaVariableReal::setValor(double valor) { escribeReal(nombre_.c_str(), valor); }
void GuardaVariableReal::restaura() {
    if (!armada_)
        return;
    armada_ = false;
    escribeReal(nombre_.c_str(), valor_);
}

GuardaVariableStr::GuardaVariableStr(const char* nombre)
    : nombre_(nombre ? nombre : ""), valor_(getVariableTexto(nombre).substr(0, 1000)) {}
// Null writes an empty text.
void GuardaVariableStr::setValor(const char* texto) { escribeTexto(nombre_.c_str(), texto ? texto : ""); }
void GuardaVariableStr::restaura() {
    if (!armada_)
        return;
    armada_ = false;
    escribeTexto(nombre_.c_str(), valor_);
}

void silenciaComandos() {
    apilaVariable("CMDECHO", 0);
    apilaVariable("BLIPMODE", 0);
    apilaVariable("EXPERT", 0);
    apilaVariable("ATTREQ", 1);
}

// The 4 must match the pushes in silenciaComandos. They come off in reverse, ATTREQ first, so
// anything pushed in between must be popped before this call.
void restauraComandos() { desapilaVariables(4); }

// RTNONE ends the argument list of acedCommand.
int ejecutaComando(const char* texto) { return acedCommand(RTSTR, texto ? texto : "", RTNONE); }

int activaHandles() {
    silenciaComandos();
    // The status is kept across the restoring, which takes place whether or not the command
    // succeeded.
    int r = acedCommand(RTSTR, "._HANDLES", RTSTR, "_ON", RTNONE);
    restauraComandos();
    return r;
}

}  // namespace galerix
