/*
 * Edits a list of section assignments in memory and writes it to its file on acceptance. The main
 * dialog's muestra first checks and loads the axis, the library and the assignments, then hands
 * control to callbacks that reach the object through client_data. Inserting and editing both read
 * their tiles through leeAsignacion and then refuse a chainage already taken. Editing opens a
 * second dialog on copies, and the result returns to the main list through sustituye. List tiles
 * are tied to the data by position, so the callbacks that change the list refill it afterwards.
 */
#include "tunnel/dibujo/avisos.h"
#include "tunnel/ordenes/dialogos_asignacion.h"

#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "roadlib/eje.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

DialogoAsignaSecciones* principal(ads_callback_packet* p) {
    return static_cast<DialogoAsignaSecciones*>(p->client_data);
}
DialogoEditaAsignacion* edicion(ads_callback_packet* p) { return static_cast<DialogoEditaAsignacion*>(p->client_data); }

// The selected index of a list tile; -1 when none is.
int seleccionada(ImplDialogoDCL& d, const char* clave) {
    // An empty text has to be caught first, because atoi would turn it into 0 and pick the first
    // row. With several indices, as in "2 5", atoi stops at the space and gives 2.
    std::string t;
    d.leeTexto(t, clave);
    return t.empty() ? -1 : std::atoi(t.c_str());
}

// The assignment selected in the list; -1, after telling the user, when none is.
int asignacionElegida(ImplDialogoDCL& c, const DialogoAsignaSecciones& d) {
    const int i = seleccionada(c, "listaAsignaciones");
    if (i < 0 || i >= d.asignaciones.getNumAsignaciones()) {
        muestraAlerta(msg(2, 1));
        return -1;
    }
    return i;
}

// Doesn't touch client_data, which is why both dialogs can register it although they pass objects
// of different types. It needs the same three tile keys in both.
void cambiaParaguas(ads_callback_packet* p) {
    CallBackDCL c(p);
    std::string t;
    c.leeTexto(t, "paraguas");
    c.activa("longParaguas", t == "1");
    c.activa("angulo", t == "1");
}

void insertar(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoAsignaSecciones* d = principal(p);
    AsignacionSeccion a;
    if (!leeAsignacion(false, c, d->asignaciones.getBiblioteca(), d->asignaciones, a))
        return;
    // Comes after leeAsignacion, which sets a.pk only when it succeeds. The 0.001 is the tolerance
    // within which two chainages count as the same.
    if (d->asignaciones.existePK(a.pk, 0.001)) {
        muestraAlerta(msg(4, 6));
        return;
    }
    d->asignaciones.inserta(a);
    d->actualizaLista(c);
}

// The second dialog gets copies of the row and of the list, so cancelling it leaves the main list
// untouched. The list copy serves the checks against the other rows.
void editar(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoAsignaSecciones* d = principal(p);
    const int i = asignacionElegida(c, *d);
    if (i < 0)
        return;
    DialogoEditaAsignacion e;
    e.asignacion = d->asignaciones[i];
    e.indice = i;
    e.asignaciones = d->asignaciones;
    if (e.muestra() != 0) {
        // A new chainage can move the row, so index i may point to another assignment after this
        // call.
        d->sustituye(i, e.asignacion);
        d->actualizaLista(c);
    }
}

void borrar(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoAsignaSecciones* d = principal(p);
    const int i = asignacionElegida(c, *d);
    if (i < 0)
        return;
    d->asignaciones.borra(i);
    d->actualizaLista(c);
}

void borrarTodo(ads_callback_packet* p) {
    CallBackDCL c(p);
    bool si = true;
    preguntaSiNo(msg(4, 16), si);
    if (!si)
        return;
    principal(p)->asignaciones.vacia();
    principal(p)->actualizaLista(c);
}

void aceptar(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoAsignaSecciones* d = principal(p);
    // When writing fails the dialog stays open, so the edited list is kept and the user can try
    // again.
    if (!d->asignaciones.escribe(d->ficheros[FP_ASIGNACION])) {
        muestraAlerta(msg(1, 98));
        return;
    }
    c.terminaDialogo(1);
}

void aceptarEdicion(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoEditaAsignacion* e = edicion(p);
    AsignacionSeccion a = e->asignacion;
    if (!leeAsignacion(true, c, e->asignaciones.getBiblioteca(), e->asignaciones, a))
        return;
    // The row's own index is left out of the search; otherwise accepting an assignment with its
    // chainage unchanged would be refused as a duplicate of itself.
    if (e->asignaciones.existePKSalvo(e->indice, a.pk, 0.001)) {
        muestraAlerta(msg(4, 6));
        return;
    }
    e->asignacion = a;
    c.terminaDialogo(1);
}

// Names go in library order, unsorted and unfiltered, because leeAsignacion uses the position in
// the tile as the index for getSeccion.
void nombresSecciones(ImplDialogoDCL& d, const char* clave, const BibliotecaSecciones& b) {
    d.iniciaLista(clave, 3, 0);
    for (int i = 0; i < b.getNumSecciones(); ++i)
        d.anadeLista(b.getSeccion(i).nombre.c_str());
    d.terminaLista();
}

}  // namespace

// Works on locals and writes to the assignment after the last check, so a refusal leaves the
// caller's object as it was.
bool leeAsignacion(bool edicion, ImplDialogoDCL& d, const BibliotecaSecciones& biblioteca,
                   const AsignacionSecciones& lista, AsignacionSeccion& a) {
    double pk = a.pk;
    d.leeReal(pk, "pkFinal");
    const int i = seleccionada(d, edicion ? "seccion" : "listaSecciones");
    if (i < 0 || i >= biblioteca.getNumSecciones()) {
        muestraAlerta(msg(1, 99));
        return false;
    }
    std::string flag;
    d.leeTexto(flag, "paraguas");
    double longitud = 0.0, angulo = 0.0;
    d.leeReal(longitud, "longParaguas");
    d.leeReal(angulo, "angulo");
    const bool paraguas = flag == "1";
    // Element 0 stands for the first assignment, which relies on chainage order. With it at 100.0,
    // an umbrella at 100.0 is refused and one at 100.5 passes.
    if (paraguas && (lista.getNumAsignaciones() == 0 || pk <= lista[0].pk)) {
        muestraAlerta(msg(4, 13));
        return false;
    }
    if (paraguas && longitud <= 0.0) {
        muestraAlerta(msg(4, 10));
        return false;
    }
    a.pk = pk;
    a.nombre = biblioteca.getSeccion(i).nombre;
    // Without an umbrella both values become 0, whatever the tiles hold: a length of 0 is how the
    // list and the edit dialog recognise an assignment without one.
    a.longitudParaguas = paraguas ? longitud : 0.0;
    a.anguloParaguas = paraguas ? angulo : 0.0;
    return true;
}

// Rows keep the order of the assignments, so a row's position is its index in asignacionElegida. A
// pk of 125.5 with section "A" and no umbrella gives " 125.500", a tab and "A"; text beyond the
// buffer is cut off.
void DialogoAsignaSecciones::actualizaLista(ImplDialogoDCL& d) const {
    d.iniciaLista("listaAsignaciones", 3, 0);
    for (const AsignacionSeccion& a : asignaciones.getLista()) {
        char t[700];
        if (a.longitudParaguas == 0.0)
            std::snprintf(t, sizeof t, "%8.3lf\t%s", a.pk, a.nombre.c_str());
        else
            std::snprintf(t, sizeof t, "%8.3lf\t%s\t%8.3lf\t%8.3lf", a.pk, a.nombre.c_str(), a.longitudParaguas,
                          a.anguloParaguas);
        d.anadeLista(t);
    }
    d.terminaLista();
}

// The argument must not refer to an element of this same list, since borra runs before it is
// inserted; editar passes the second dialog's own copy.
void DialogoAsignaSecciones::sustituye(int i, const AsignacionSeccion& a) {
    // Every lookup along the axis needs the list in chainage order.
    asignaciones.borra(i);
    asignaciones.inserta(a);
}

int DialogoAsignaSecciones::muestra() {
    ficheros = getProyecto().ficheros;
    if (!esFicheroLegible(ficheros[FP_EJE])) {
        muestraAlerta(msg(2, 2));
        return 0;
    }
    if (!esFicheroLegible(ficheros[FP_ASIGNACION])) {
        muestraAlerta(msg(2, 3));
        return 0;
    }
    {
        // The axis is read just to prove that it can be, and is freed at the end of the block.
        auto eje = std::make_unique<Eje>();
        if (eje->lee(ficheros[FP_EJE].c_str()) <= 0) {
            muestraAlerta(msg(1, 34));
            return 0;
        }
    }
    BibliotecaSecciones biblioteca;
    const int conBiblioteca = biblioteca.lee(ficheros[FP_SECCION_TUNEL]);
    muestraAvisos(biblioteca.getAvisos());
    if (!conBiblioteca)
        return 0;
    if (biblioteca.getNumSecciones() == 0) {
        muestraAlerta(msg(2, 5));
        return 0;
    }
    // A trial read that reports problems before the member is replaced; the list the dialog works
    // on is built below from both paths.
    AsignacionSecciones leidas("", "");
    const int conAsignacion = leidas.lee(ficheros[FP_ASIGNACION]);
    muestraAvisos(leidas.getAvisos());
    if (!conAsignacion) {
        muestraAlerta(msg(1, 20));
        return 0;
    }
    asignaciones = AsignacionSecciones(ficheros[FP_ASIGNACION], ficheros[FP_SECCION_TUNEL]);
    muestraAvisos(asignaciones.getAvisos());

    DialogoDCL d("Tuneles", "AsignaSecciones");
    if (!d.creado())
        return 0;
    d.setClaveAyuda("AsignaSecciones");
    const struct {
        const char* clave;
        CLIENTFUNC f;
    } acciones[] = {{"insertarAsignacion", insertar},    {"editarAsignacion", editar},  {"borrarAsignacion", borrar},
                    {"borrarTodo", galerix::borrarTodo}, {"aceptar", galerix::aceptar}, {"paraguas", cambiaParaguas}};
    for (const auto& a : acciones)
        d.setAccion(a.clave, a.f, this);
    // Takes the names from the library inside asignaciones, the one insertar passes to
    // leeAsignacion, so that positions and sections agree.
    nombresSecciones(d, "listaSecciones", asignaciones.getBiblioteca());
    actualizaLista(d);
    Aviso motivo;
    const InfoProyecto info = getProyecto().getInformacion(false, motivo);
    terminaSiAviso(motivo);
    char t[120];
    std::snprintf(t, sizeof t, "[%0.3lf - %0.3lf]", info.pkInicialEje, info.pkFinalEje);
    d.escribeTexto("pkMaximo", t);
    d.escribeReal("pkFinal", info.pkFinalEje, "%.3lf");
    // The umbrella fields start off and cambiaParaguas turns them on when the box is ticked.
    d.activa("longParaguas", false);
    d.activa("angulo", false);
    int estado = 0;
    d.ejecuta(estado);
    return estado == 1 ? 1 : 0;
}

int DialogoEditaAsignacion::muestra() {
    DialogoDCL d("Tuneles", "EditaAsignacion");
    if (!d.creado())
        return 0;
    d.setClaveAyuda("EditaAsignacion");
    d.setAccion("aceptar", aceptarEdicion, this);
    d.setAccion("paraguas", cambiaParaguas, this);
    const BibliotecaSecciones& b = asignaciones.getBiblioteca();
    nombresSecciones(d, "seccion", b);
    d.escribeEntero("seccion", b.busca(asignacion.nombre));
    d.escribeReal("pkFinal", asignacion.pk, "%.3lf");
    // The box has no stored flag of its own: its state is derived from the length, matching the 0
    // that leeAsignacion writes when it is unticked.
    const bool paraguas = asignacion.longitudParaguas > 0.0;
    d.escribeReal("longParaguas", asignacion.longitudParaguas, "%.3lf");
    d.escribeReal("angulo", asignacion.anguloParaguas, "%.3lf");
    d.activa("longParaguas", paraguas);
    d.activa("angulo", paraguas);
    d.escribeTexto("paraguas", paraguas ? "1" : "0");
    int estado = 0;
    d.ejecuta(estado);
    return estado == 1 ? 1 : 0;
}

}  // namespace galerix
