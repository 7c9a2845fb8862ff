// Commands that the test build of the plug-in adds to its table, to drive
// the toolkit through the real dispatcher from a host script.
#include "host/arx.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/bloques.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/variables.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace galerix {

namespace {

// Prints its figures on one line so that two runs can be compared. revienta calls it just before
// failing, and the same line from a later PRUEBA_ESTADO shows what was put back.
void estado() {
    imprimeMensaje("estado CMDECHO=%d OSMODE=%d ficheros=%d proyecto=[%s] dialogos=%d\n", getVariableEntera("CMDECHO"),
                   getVariableEntera("OSMODE"), numeroFicherosAbiertos(), getProyecto().getNombre().c_str(),
                   numeroDialogosAbiertos());
}

// Changes variables, shows the meter, opens files and fails unexpectedly.
void revienta() {
    // Nothing in this function undoes the two pushes, ends the meter or closes the files. The
    // throw on the last line leaves all of that pending for whoever catches it.
    apilaVariable("CMDECHO", 1);
    apilaVariable("OSMODE", 33);
    iniciaProgreso("\nCalculando");
    for (int i = 0; i < 5; ++i)
        pasoProgreso(10);
    abreFicheroLectura(getRutaDatos("uno.txt"));
    FILE* f = abreFicheroEscritura(getRutaDatos("dos.txt"));
    std::fputs("a medio escribir\n", f);
    estado();
    // Thrown while estado has just reported the changed values, so the printed line is the
    // "before" picture of the clean-up.
    throw std::runtime_error("fallo inesperado");
}

// An int does not derive from std::exception, so a handler for std::exception lets it through;
// only a catch of int or a catch-all stops it.
void lanzaEntero() { throw 7; }

// Changes a variable and meets a failure where it may not be thrown on, as
// the destructors that finish a listing do; the command itself goes on.
void falloDiferido() {
    apilaVariable("CMDECHO", 1);
    try {
        throw std::out_of_range("fila");
    } catch (...) {
        // The call takes no argument, so it has to stay inside the handler: the exception being
        // handled can be reached only while the handler is active.
        guardaFalloEjecucion();
    }
    imprimeMensaje("sigue\n");
}

// Gives the project a path without opening a file. cambiaProyecto writes to the path the project
// holds, so this command can supply its target.
void fijaProyecto() { getProyecto().setRuta("/tmp/prueba.prj", "prueba"); }

// The project file is asked through a chooser that answers the path in the
// environment variable QUORVEL_PROYECTO_ELEGIDO (cancelled when it is empty).
void selectorProyecto() {
    // The lambda captures nothing, so it keeps no reference to this command's locals and can still
    // be called after the command has returned. Its result tells a choice (true) from a cancel
    // (false).
    fijaSelectorProyecto([](const std::string& titulo, const std::string& propuesta, std::string& ruta) {
        imprimeMensaje("elegir [%s] propuesta [%s]\n", titulo.c_str(), propuesta.c_str());
        const char* elegido = std::getenv("QUORVEL_PROYECTO_ELEGIDO");
        // getenv returns null for a variable that is not set, and a std::string may not be
        // assigned from null. Unset and empty therefore end the same way, as a cancel.
        ruta = elegido != nullptr ? elegido : "";
        return !ruta.empty();
    });
}

// What a later command sees of the current project: the file read again.
void ejeProyecto() {
    // When the project cannot be opened the command ends without printing, so a missing "eje" line
    // means that the opening failed.
    if (!abreProyecto(false))
        return;
    imprimeMensaje("eje=[%s]\n", getNombreConExtension(getProyecto().ficheros[FP_EJE]).c_str());
}

// Leaves a variable on the module's stack, as a command that does not
// restore what it pushed.
void apila() { apilaVariable("OSMODE", 33); }

// What the module keeps between commands.
void pilas() {
    // Prints the depth of the variable stack rather than values: run after PRUEBA_APILA, it shows
    // whether that push is still there.
    imprimeMensaje("pilas proyecto=[%s] variables=%d dialogos=%d ficheros=%d\n", getProyecto().getNombre().c_str(),
                   profundidadPilaVariables(), numeroDialogosAbiertos(), numeroFicherosAbiertos());
}

// Asks the host to unload this module (done when the command ends).
void descarga() { imprimeMensaje("descarga=%d\n", acedArxUnload(acedGetAppName()) == RTNORM); }

// Someone edits the project file between two commands.
void cambiaProyecto() {
    // Mode "w" empties the file first, so the new text replaces all of the old. The project in
    // memory is not touched; only a command that reads the file again, such as ejeProyecto, can
    // notice the change.
    FILE* f = std::fopen(getProyecto().getRuta().c_str(), "w");
    if (f != nullptr) {
        std::fputs("[Version]\n5\n[Ficheros]\nEJE=otro.eje\n", f);
        std::fclose(f);
    }
}

// --- layers and questions

void imprimeCapa(const char* que) { imprimeMensaje("%s: CLAYER=%s\n", que, getVariableTexto("CLAYER").c_str()); }

// The order of the steps matters: HELADA is queried before and after creaCapa, and CLAYER is
// printed after the creation and again after the wildcard, so each line shows the effect of the
// step before it.
void capas() {
    imprimeMensaje("HELADA existe=%d descongelada=%d\n", existeCapa("HELADA"), capaDescongelada("HELADA"));
    imprimeMensaje("creaCapa HELADA=%d\n", creaCapa("HELADA", 5));
    imprimeMensaje("HELADA descongelada=%d\n", capaDescongelada("HELADA"));
    imprimeMensaje("creaCapa TUNEL_TEORICO=%d\n", creaCapa("TUNEL_TEORICO", 3));
    imprimeCapa("creada");
    imprimeMensaje("fijaCapaActual TUNEL*=%d\n", fijaCapaActual("TUNEL*"));
    imprimeCapa("comodin");
    imprimeMensaje("fijaCapaActual NINGUNA*=%d NOEXISTE=%d vacia=%d\n", fijaCapaActual("NINGUNA*"),
                   fijaCapaActual("NOEXISTE"), creaCapa("", 1));
    imprimeMensaje("tipo de linea DASHED=%d\n", cargaTipoLinea("DASHED"));
    imprimeMensaje("borra TUNEL_B=%d vacia=%d\n", borraEntidadesCapa("TUNEL_B"), borraEntidadesCapa("TUNEL_A"));
    imprimeMensaje("tipo de linea NOEXISTE=%d\n", cargaTipoLinea("NOEXISTE"));
}

void pregunta() {
    bool r = false;
    // The variable goes in with a known value and comes back with the answer. It starts as false
    // here and as true for the next question, so the two calls are tried from opposite values.
    muestraPregunta("Borrar", r);
    imprimeMensaje("respuesta %d\n", r);
    r = true;
    preguntaSiNo("¿Seguir?", r);
    imprimeMensaje("respuesta %d\n", r);
    // This question is expected not to return when the user chooses to end. The line after it is
    // printed only if it does return, so its text in the output is the sign to look for.
    muestraPregunta("Terminar", r);
    imprimeMensaje("no se llega aquí\n");
}

void control() { imprimeMensaje("control %d\n", teclaControlPulsada()); }

// --- entities

void entidades() {
    creaCapa("TUNEL_TEORICO", 3);
    ads_point a = {0, 0, 0}, b = {10, 5, 0}, c = {20, 0, 0};
    creaLinea(a, b);
    creaLineaEnCapa(b, c, "TUNEL_MEDIDO");
    creaCirculo(b, 2.5);
    creaPunto(c);
    // The angle is pi over two, a quarter turn in radians.
    creaTexto(a, 0.5, 1.5707963267948966, "P.K. 0+100");
    creaTextoAlineado(a, 0.4, 0, "centro", 1, 2, b);
    creaTextoAlineadoEstilo(a, 0.4, 0, "estilo", 2, 1, c, "Standard");
    // Each pair gives the two alignment arguments of one text. y starts at 30 and grows by 2, so
    // the four texts stand at 30, 32, 34 and 36 and do not cover each other.
    const int casos[][2] = {{0, 3}, {1, 2}, {2, 3}, {2, 0}};
    double y = 30;
    for (const auto& k : casos) {
        ads_point p = {0, y, 0};
        creaTextoMultiple(p, 0.3, 0, "Texto", k[0], k[1], "Standard");
        y += 2;
    }
    // ELEVATION is set to 7.5 to match the z of v1, v2 and v3. It is restored by hand before the
    // next polyline, whose points have z 0, because the function goes on and the end of the scope
    // would come too late.
    GuardaVariableReal elevacion("ELEVATION");
    elevacion.setValor(7.5);
    // A polyline is built from separate entities: first the header, then its vertices, then the
    // end of sequence. No other entity may come between them.
    creaCabeceraPolilinea(true, "TUNEL_MEDIDO");
    ads_point v1 = {0, 0, 7.5}, v2 = {4, 0, 7.5}, v3 = {4, 3, 7.5};
    creaVertice(v1, 0, "TUNEL_MEDIDO");
    creaVertice(v2, 0.5, "TUNEL_MEDIDO");
    creaVertice(v3, 0, "TUNEL_MEDIDO");
    creaFinSecuencia("TUNEL_MEDIDO");
    elevacion.restaura();
    creaCabeceraPolilinea(false, nullptr);
    creaVertice(a, 0, nullptr);
    creaVertice(b, 0, nullptr);
    creaFinSecuencia(nullptr);
    creaCabeceraPolilinea3D(true, "TUNEL3D_TEORICO");
    ads_point w1 = {0, 0, 1}, w2 = {1, 0, 2}, w3 = {1, 1, 3};
    creaVertice3D(w1, 0, true);
    creaVertice3D(w2, 0, true);
    creaVertice3D(w3, 0, true);
    creaFinSecuencia(nullptr);
    // Called twice with nothing drawn in between, so the second call meets a view that already
    // shows the extents.
    muestraExtension();
    muestraExtension();
    imprimeMensaje("entidades hechas\n");
}

void entidadFallida() {
    ads_point a = {0, 0, 0};
    // Nothing is printed here, so whatever the host script sees about the missing style comes from
    // the call itself.
    creaTextoAlineadoEstilo(a, 0.4, 0, "sin estilo", 0, 0, a, "NOEXISTE");
}

// --- progress

void progresoCompleto() {
    iniciaProgreso("\nProcesando puntos");
    // Each true result adds 1, so a final count of 10000 means that no step reported a cancel.
    int bien = 0;
    for (int i = 0; i < 10000; ++i)
        bien += compruebaProgreso(10000);
    terminaProgreso();
    imprimeMensaje("pasos %d\n", bien);
}

// Ten thousand calls within one second of the clock move the meter once;
// one more a second later moves it again.
void progresoReloj() {
    // Static so that the lambda can read it without a capture. It also keeps its value between
    // runs: the first run goes from 5000 to 6000 and the next one starts at 6000.
    static long long reloj = 5000;
    fijaRelojProgreso([] { return reloj; });
    iniciaProgreso(nullptr);
    // The position runs from 5000 to 14999 out of 20000, about 25 to 75 per cent, while the clock
    // stands still. The later call with 16000 is at 80 per cent.
    for (int i = 0; i < 10000; ++i)
        avanzaProgreso(5000 + i, 20000);
    reloj += 1000;
    imprimeMensaje("tras un segundo\n");
    avanzaProgreso(16000, 20000);
    // The test clock has to be taken away before the command ends; left in place, later meters
    // would read a time that no longer moves.
    fijaRelojProgreso(nullptr);
    terminaProgreso();
}

void progresoInterrumpido() {
    iniciaProgreso("Calculando");
    // The loop looks at no result, so an interruption can leave it only by an exception. The last
    // "paso" line then tells how many steps were completed.
    for (int i = 1; i <= 100; ++i) {
        pasoProgreso(100);
        imprimeMensaje("paso %d\n", i);
    }
}

void progresoCancelado() {
    iniciaProgreso("Calculando");
    // Here the cancel is a false result and the command leaves by itself. The number printed is
    // the call that reported it; without a cancel nothing is printed.
    for (int i = 1; i <= 100; ++i)
        if (!compruebaProgreso(100)) {
            imprimeMensaje("cancelado en %d\n", i);
            return;
        }
}

// --- blocks, styles, modules and programs

const char* const kInsercion[] = {
    "ATTDIA",  "ATTREQ",   "ATTMODE", "OSMODE", "INSUNITS", "INSUNITSDEFSOURCE", "INSUNITSDEFTARGET",
    "CMDECHO", "BLIPMODE", "EXPERT"};

// bloques prints this line first and last, so a variable that an insertion changed and did not put
// back shows as a difference. Values are read as integers, so the list may hold only integer
// variables.
void imprimeInsercion() {
    std::string t;
    for (const char* v : kInsercion)
        t += std::string(v) + "=" + std::to_string(getVariableEntera(v)) + " ";
    imprimeMensaje("%s\n", t.c_str());
}

void marco(const ads_point p, int hoja) {
    const int escala = 500;
    std::string bloques = carpetaInstalacion() + "/bloques";
    // The divisor is written 1000.0 to keep the division in floating point: 500 / 1000.0 gives
    // 0.5, while 500 / 1000 would give 0.
    if (!insertaBloque(bloques.c_str(), "MARCO_A3", p, escala / 1000.0)) {
        imprimeMensaje("sin marco\n");
        return;
    }
    // The answers are sent one by one to the attribute prompts of the inserted block, so their
    // order and number must match those prompts. The scale text is written by hand and does not
    // follow a change to escala.
    std::vector<std::string> respuestas = {"Escala 1:500", "Túnel de prueba", "",     std::to_string(hoja), "2",
                                           "Perfiles",     "17/12/26",        "Autor"};
    for (const auto& r : respuestas)
        ejecutaComando(r.c_str());
}

void bloques() {
    imprimeInsercion();
    imprimeMensaje("existe antes=%d\n", existeBloque("MARCO_A3"));
    ads_point p = {0, 0, 0}, q = {300, 0, 0};
    marco(p, 1);
    imprimeMensaje("existe despues=%d\n", existeBloque("MARCO_A3"));
    // The second frame is inserted when the drawing may already hold the block from the first,
    // which is a different case from the first insertion. Its point lies 300 further along x.
    marco(q, 2);
    std::string bloques = carpetaInstalacion() + "/bloques";
    imprimeMensaje("falta=%d\n", insertaBloque(bloques.c_str(), "NOEXISTE", p, 1));
    imprimeInsercion();
}

// Unlike marco, sends no answers after the insertion, so any attribute prompts are still open when
// the command ends.
void bloqueAbierto() {
    ads_point p = {0, 500, 0};
    std::string bloques = carpetaInstalacion() + "/bloques";
    imprimeMensaje("insertado=%d\n", insertaBloque(bloques.c_str(), "MARCO_A3", p, 1));
}

void estilos() {
    std::vector<std::string> e;
    int n = listaEstilosTexto(e, 32);
    std::string t;
    for (const auto& x : e)
        t += "[" + x + "]";
    imprimeMensaje("estilos %d %s\n", n, t.c_str());
    // The name is asked in lower case although the entities above use "Standard", so the result
    // shows whether case matters.
    imprimeMensaje("standard=%d otro=%d v172=%d\n", existeEstiloTexto("standard"), existeEstiloTexto("otro"),
                   esVersion172());
    listaEstilosTexto(e, 0);
}

void programa() {
    // The path holds spaces, a semicolon and an accented letter, and must still reach the program
    // as a single argument.
    imprimeMensaje("salida %d\n", ejecutaPrograma(argumentosEditor("eco", "/obras/mi túnel;v2/eje 1.eje")));
    imprimeMensaje("relativo %d\n", ejecutaPrograma({"Editores/eco", "x"}));
    imprimeMensaje("falta %d\n", ejecutaPrograma(argumentosEditor("noexiste", "x")));
    imprimeMensaje("sigue\n");
}

void configuracion() {
    // The same path is asked again after the two configuration calls, so a difference between the
    // two lines comes from them.
    imprimeMensaje("cargado antes=%d\n", estaModuloCargado("/otra/carpeta/TRELMO.so"));
    imprimeMensaje("configuracion=%d\n", invocaConfiguracion("C:KVR4_CONF_IMP", false));
    imprimeMensaje("pdf=%d\n", invocaConfiguracion("C:KVR5_CONF_IMP_PDF", false));
    imprimeMensaje("cargado=%d\n", estaModuloCargado("/otra/carpeta/TRELMO.so"));
    imprimeMensaje("plantado=%d\n", invocaFuncionModulo("plantado", "C:KVR5_CONF_IMP", false));
    cargaModuloHost("plantado", true);
}

// A point prompt, and a loop that looks for the user's cancel.
void punto() {
    ads_point p;
    // The point is not initialised, and only the result code is printed; its coordinates mean
    // something only when the result is RTNORM.
    int r = pidePunto(nullptr, "\nPunto: ", p);
    imprimeMensaje("punto %d\n", r == RTNORM);
}

void espera() {
    for (int i = 0; i < 20; ++i)
        if (usuarioInterrumpe())
            break;
    imprimeMensaje("espera terminada\n");
}

void fatal() { anotaErrorFatal("fallo fatal de prueba"); }

// --- dialogs: the test file "Tuneles" with the dialog "Proyectos"

// What the dialog edits: taken from its tiles only when it is accepted.
struct DatosProyecto {
    // These defaults are what dialogo prints when the dialog is not accepted: "datos original
    // 5.500".
    std::string nombre = "original";
    double radio = 5.5;
    // Depth of nesting: 0 for the dialog opened by the command, one more for each dialog opened
    // from within another.
    int nivel = 0;
};

void aceptaProyecto(ads_callback_packet* p) {
    CallBackDCL c(p);
    // The pointer is the one given to setAccion, the edicion of dialogoProyectos. The cast is
    // unchecked, so every binding of this callback must pass a DatosProyecto.
    auto* d = static_cast<DatosProyecto*>(p->client_data);
    c.leeTexto(d->nombre, "nombre");
    c.leeReal(d->radio, "radio");
    // The tiles are read before this call because they belong to the open dialog. The 1 is the
    // status that dialogoProyectos tests before it keeps the values.
    c.terminaDialogo(1);
}

// This callback and the next differ only in their text, so the output tells which of them is bound
// to the key.
void nombreCambiado(ads_callback_packet* p) { imprimeMensaje("nombre primero %s\n", p->value); }
void nombreOtro(ads_callback_packet* p) { imprimeMensaje("nombre segundo %s\n", p->value); }
void falla(ads_callback_packet*) { lanzaError("fallo en el diálogo"); }
void revientaEnDialogo(ads_callback_packet*) { throw std::runtime_error("fallo inesperado"); }

// Declared ahead because anida and dialogoProyectos call each other.
void dialogoProyectos(DatosProyecto& datos, int& estado);

void anida(ads_callback_packet* p) {
    auto* d = static_cast<DatosProyecto*>(p->client_data);
    // The nested dialog gets data of its own, so accepting it changes nothing in the outer one. It
    // runs to its end before this callback returns to the outer dialog.
    DatosProyecto interior;
    interior.nivel = d->nivel + 1;
    int estado = 0;
    dialogoProyectos(interior, estado);
    imprimeMensaje("nivel %d cerrado con %d\n", interior.nivel, estado);
}

void dialogoProyectos(DatosProyecto& datos, int& estado) {
    DialogoDCL d("Tuneles", "Proyectos");
    // The callbacks hold the address of this copy and write into it, so it must live until ejecuta
    // returns. datos stays as it was unless the dialog is accepted.
    DatosProyecto edicion = datos;
    d.escribeTexto("nombre", edicion.nombre.c_str());
    d.escribeReal("radio", edicion.radio, "%.3f");
    // Not-a-number has no ordinary printed form, so this tile shows how escribeReal treats such a
    // value.
    d.escribeReal("area", std::nan(""), "%.3f");
    d.setAccion("accept", aceptaProyecto, &edicion);
    d.setAccion("error", falla, &edicion);
    d.setAccion("revienta", revientaEnDialogo, &edicion);
    d.setAccion("anidar", anida, &edicion);
    int r = d.ejecuta(estado);
    imprimeMensaje("nivel %d ejecuta=%d estado=%d abiertos=%d\n", datos.nivel, r, estado, numeroDialogosAbiertos());
    // Only an accepted dialog gives its values.
    if (estado == 1)
        datos = edicion;
}

void dialogo() {
    DatosProyecto datos;
    int estado = 0;
    dialogoProyectos(datos, estado);
    imprimeMensaje("datos %s %.3f\n", datos.nombre.c_str(), datos.radio);
    // In UTF-8 an accented letter takes more than one byte: "túnel" has 5 characters and 6 bytes,
    // so an accented name tells the two counts apart.
    imprimeMensaje("caracteres %zu\n", longitudAncha(datos.nombre.c_str()));
}

// The same key bound twice with both pointers, then once with a null one.
void acciones() {
    DialogoDCL d("Tuneles", "Proyectos");
    // Static variables give two distinct addresses that stay valid; the callbacks bound here never
    // read the values.
    static int uno = 1, dos = 2;
    d.setAccion("nombre", nombreCambiado, &uno);
    d.setAccion("nombre", nombreOtro, &dos);
    imprimeMensaje("acciones %d\n", d.numeroAcciones());
    d.setAccion("nombre", nombreOtro, nullptr);
    imprimeMensaje("acciones %d\n", d.numeroAcciones());
    int n = d.numeroAcciones(), r = RTNORM;
    // Fills the table up to its limit. The loop relies on each accepted binding raising the count,
    // even for a repeated key, and the test of r ends it when a binding is refused.
    while (n < DialogoDCL::MAX_ACCIONES && r == RTNORM) {
        r = d.setAccion("radio", nombreOtro, &uno);
        n = d.numeroAcciones();
    }
    // Tries one binding beyond the loop. n was read before it, so the line shows the count reached
    // and the result of the extra call.
    imprimeMensaje("acciones %d, una más %d\n", n, d.setAccion("radio", nombreOtro, &uno));
    int estado = 0;
    d.ejecuta(estado);
}

// The module asks for the file through its file dialog.
void dialogoPerdido() {
    DialogoDCL d("Perdido", "Proyectos");
    // Starts at 7 rather than 0, so the printed value shows whether ejecuta wrote a status of its
    // own.
    int estado = 7;
    int r = d.ejecuta(estado);
    imprimeMensaje("perdido ejecuta=%d estado=%d\n", r, estado);
}

void soporte() { muestraDialogoSoporte(); }

// The functions have internal linkage, so the dispatcher can reach them only through this table: a
// new command needs an entry here. There is no closing entry, and readers depend on the count.
const OrdenModulo kAdicionales[] = {
    {"PRUEBA_ESTADO", estado},
    {"PRUEBA_REVIENTA", revienta},
    {"PRUEBA_ENTERO", lanzaEntero},
    {"PRUEBA_FALLO_DIFERIDO", falloDiferido},
    {"PRUEBA_FIJA_PROYECTO", fijaProyecto},
    {"PRUEBA_SELECTOR_PROYECTO", selectorProyecto},
    {"PRUEBA_EJE_PROYECTO", ejeProyecto},
    {"PRUEBA_CAMBIA_PROYECTO", cambiaProyecto},
    {"PRUEBA_APILA", apila},
    {"PRUEBA_PILAS", pilas},
    {"PRUEBA_DESCARGA", descarga},
    {"PRUEBA_CAPAS", capas},
    {"PRUEBA_PREGUNTA", pregunta},
    {"PRUEBA_CONTROL", control},
    {"PRUEBA_ENTIDADES", entidades},
    {"PRUEBA_ENTIDAD_FALLIDA", entidadFallida},
    {"PRUEBA_PROGRESO", progresoCompleto},
    {"PRUEBA_PROGRESO_RELOJ", progresoReloj},
    {"PRUEBA_PROGRESO_INTERRUMPIDO", progresoInterrumpido},
    {"PRUEBA_PROGRESO_CANCELADO", progresoCancelado},
    {"PRUEBA_BLOQUES", bloques},
    {"PRUEBA_BLOQUE_ABIERTO", bloqueAbierto},
    {"PRUEBA_ESTILOS", estilos},
    {"PRUEBA_PROGRAMA", programa},
    {"PRUEBA_CONFIGURACION", configuracion},
    {"PRUEBA_PUNTO", punto},
    {"PRUEBA_ESPERA", espera},
    {"PRUEBA_FATAL", fatal},
    {"PRUEBA_DIALOGO", dialogo},
    {"PRUEBA_ACCIONES", acciones},
    {"PRUEBA_DIALOGO_PERDIDO", dialogoPerdido},
    {"PRUEBA_SOPORTE", soporte},
};

}  // namespace

const OrdenModulo* ordenesAdicionales(int& numero) {
    // The count follows the table by itself when entries are added. This works only because
    // kAdicionales is a true array here; through a pointer, sizeof would give the size of the
    // pointer.
    numero = static_cast<int>(sizeof kAdicionales / sizeof kAdicionales[0]);
    // The table is static and constant, so the pointer stays valid while the module is loaded and
    // the caller must not free it.
    return kAdicionales;
}

}  // namespace galerix
