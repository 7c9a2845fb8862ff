/*
 * Lists the sections of a library, and creates or edits them from outlines and distances picked in
 * the drawing. The callbacks reach their dialog object through the client data and close the
 * dialog with a status number. DialogoDefinirSecciones::ejecuta shows the dialog, lets mide take
 * the distance that the status names, and shows it again with the values kept in the fields.
 * creaSeccion and editaSeccion must set puntoBase and puntoCorona before ejecuta, since mide and
 * guardaEnSeccion work from them. Changes go to the library in memory.
 */
#include "tunnel/dibujo/avisos.h"
#include "tunnel/ordenes/dialogos_secciones.h"

#include "tunnel/model/arcos_tunel.h"
#include "tunnel/dibujo/captura_contorno.h"
#include "tunnel/dibujo/dibujo_secciones.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// A point asked on the command line: "\n" and the prompt; false without one.
bool pide(const char* pregunta, Punto3D& q, const Punto3D* base = nullptr) {
    const std::string t = std::string("\n") + pregunta;
    ads_point b = {0, 0, 0}, r = {0, 0, 0};
    if (base) {
        b[0] = base->x;
        b[1] = base->y;
        b[2] = base->z;
    }
    // Any result other than RTNORM, such as a cancelled prompt, leaves q as it was, so callers can
    // keep their old value.
    if (pidePunto(base ? b : nullptr, t.c_str(), r) != RTNORM)
        return false;
    q = {r[0], r[1], r[2]};
    return true;
}

// Either dialog can be behind the client data, and the cast cannot tell them apart: this accessor
// and the next must be used only in callbacks that their own dialog registers.
DialogoDefinirSecciones* definicion(ads_callback_packet* p) {
    return static_cast<DialogoDefinirSecciones*>(p->client_data);
}
DialogoSecciones* lista(ads_callback_packet* p) { return static_cast<DialogoSecciones*>(p->client_data); }

void aceptarDefinicion(ads_callback_packet* p) {
    CallBackDCL c(p);
    // The tiles are read and checked while the dialog is still open; a refusal keeps it open with
    // the text the user typed.
    if (definicion(p)->acepta(c))
        c.terminaDialogo(1);
}

// The value typed in every field survives the measurement.
void designa(ads_callback_packet* p, int estado) {
    CallBackDCL c(p);
    definicion(p)->leeDatos(c);
    c.terminaDialogo(estado);
}
// The numbers 2 to 5 are also the cases of mide and the range that ejecuta tests, so the three
// places must change together.
void pideDistVClaveARasante(ads_callback_packet* p) { designa(p, 2); }
void pideDistHEjeACentro(ads_callback_packet* p) { designa(p, 3); }
void pideDistHRasanteAEje(ads_callback_packet* p) { designa(p, 4); }
void pideEspesor(ads_callback_packet* p) { designa(p, 5); }

void cambiaModo(ads_callback_packet* p) {
    CallBackDCL c(p);
    std::string m;
    c.leeTexto(m, "avanzado");
    // Mode 2 opens distRectaCurva and closes espesor with its button; the other modes do the
    // reverse.
    const bool rectaCurva = m == "2";
    c.activa("distRectaCurva", rectaCurva);
    c.activa("espesor", !rectaCurva);
    c.activa("designarEspesor", !rectaCurva);
    // Kept at once because leeDatos does not read the mode: without this the dialog would come
    // back from a measurement with the old one.
    definicion(p)->modo = std::atoi(m.c_str());
}

// In the list dialog 2 and 3 mean new and edit; they have nothing to do with the measuring
// statuses of the definition dialog.
void nuevaSeccion(ads_callback_packet* p) { CallBackDCL(p).terminaDialogo(2); }

void editarSeccion(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoSecciones* d = lista(p);
    const int i = d->getSeleccion(c);
    if (i != -1) {
        // Stored before closing, since the row cannot be read from a closed dialog and
        // editaSeccion needs it afterwards.
        d->seleccion = i;
        c.terminaDialogo(3);
    }
}

void borrarSeccion(ads_callback_packet* p) {
    CallBackDCL c(p);
    DialogoSecciones* d = lista(p);
    const int i = d->getSeleccion(c);
    if (i == -1)
        return;
    bool si = true;
    preguntaSiNo(msg(4, 8), si);
    if (si)
        d->biblioteca.borra(i);
    // The rows after a deleted section move up, so the list is filled again to keep row numbers
    // equal to library indexes.
    d->rellenaLista(c);
}

void aceptarLista(ads_callback_packet* p) { CallBackDCL(p).terminaDialogo(1); }

}  // namespace

Punto3D calculaPuntoCorona(const Polilinea& polilinea, const Punto3D& punto) {
    // Works on a copy, so the caller's outline keeps its arcs.
    Polilinea p(polilinea);
    p.discretizaArcos(0.1);
    Punto3D r = punto;
    // The first vertex replaces the point's y even when it is lower: a point at y 10 with vertices
    // at 2 and 7 gives 7. Without vertices the point comes back unchanged.
    for (int i = 0; i < p.getNumElementos(); ++i)
        if (i == 0 || p[i].y > r.y)
            r.y = p[i].y;
    return r;
}

// Copies the values only; puntoBase and puntoCorona depend on where the section is drawn and are
// set by the caller.
void DialogoDefinirSecciones::cargaSeccion(const SeccionTunel& s) {
    distVClaveARasante = s.dVClaveARasante;
    distHEjeACentro = s.dHEjeACentro;
    distHRasanteAEje = s.dHRasanteAEje;
    cerrada = s.getCerrada() ? 1 : 0;
    espesor = s.espesor;
    distRectaCurva = s.dRC;
    modo = s.modo;
    nombre = s.nombre;
}

// The mode is left out: cambiaModo stores it on each change and acepta reads it at the end.
void DialogoDefinirSecciones::leeDatos(ImplDialogoDCL& d) {
    d.leeTexto(nombre, "nombre");
    d.leeReal(distVClaveARasante, "distVClaveARasante");
    d.leeReal(distHEjeACentro, "distHEjeACentro");
    d.leeReal(distHRasanteAEje, "distHRasanteAEje");
    d.leeReal(espesor, "espesor");
    d.leeReal(distRectaCurva, "distRectaCurva");
}

bool DialogoDefinirSecciones::acepta(ImplDialogoDCL& d) {
    // The fields take the typed values before the checks, so a refusal has already changed them,
    // though not the section or the library.
    leeDatos(d);
    if (nombre.empty()) {
        muestraAlerta(msg(1, 87));
        return false;
    }
    // A blank or a comma would split the library's record line.
    if (nombre.find_first_of(" \t,") != std::string::npos) {
        muestraAlerta(msg(1, 101));
        return false;
    }
    if (biblioteca) {
        const int j = biblioteca->busca(nombre);
        // A section may keep its own name: editing index 2 accepts a match at 2 and refuses one at
        // 0. A new section has index -1, so any match is refused.
        if (j >= 0 && j != indice) {
            muestraAlerta(msg(4, 17));
            return false;
        }
    }
    std::string m;
    d.leeTexto(m, "avanzado");
    // Mode 2 keeps distRectaCurva, while 0, 1 and 3 clear it. Any other text leaves both fields as
    // they were.
    if (m == "2") {
        modo = 2;
    } else if (m == "0" || m == "1" || m == "3") {
        modo = std::atoi(m.c_str());
        distRectaCurva = 0.0;
    }
    return true;
}

int DialogoDefinirSecciones::muestra(bool designar) {
    DialogoDCL d("Tuneles", "DefinirSecciones");
    // ejecuta takes this 0 as a cancel, so the section is not saved.
    if (!d.creado())
        return 0;
    d.setClaveAyuda("DefinirSecciones");
    const struct {
        const char* clave;
        CLIENTFUNC f;
    } acciones[] = {{"aceptar", aceptarDefinicion},
                    {"designarDistVClaveARasante", pideDistVClaveARasante},
                    {"designarDistHEjeACentro", pideDistHEjeACentro},
                    {"designarDistHRasanteAEje", pideDistHRasanteAEje},
                    {"designarEspesor", pideEspesor},
                    {"avanzado", galerix::cambiaModo}};
    for (const auto& a : acciones)
        d.setAccion(a.clave, a.f, this);

    short ancho = 0, alto = 0;
    // The image is drawn and ended only if it could be started; otherwise the dialog goes on
    // without the sketch.
    if (iniciaImagen(d.handle(), "imagen") == RTNORM) {
        getDimensionesTile(d.handle(), "imagen", &ancho, &alto);
        muestraDiapositiva(0, 0, ancho, alto, getRutaSoporte("EsquemaSeccionAbierta.sld").c_str());
        ads_end_image();
    }
    d.escribeTexto("nombre", nombre.c_str());
    d.escribeReal("distVClaveARasante", distVClaveARasante, "%.3lf");
    d.escribeReal("distHEjeACentro", distHEjeACentro, "%.3lf");
    d.escribeReal("distHRasanteAEje", distHRasanteAEje, "%.3lf");
    d.escribeReal("espesor", espesor, "%.3lf");
    d.escribeReal("distRectaCurva", distRectaCurva, "%.3lf");
    d.escribeTexto("avanzado", std::to_string(modo).c_str());
    // The same rule as in cambiaModo, applied here to the mode the dialog opens with.
    d.activa("espesor", modo != 2);
    d.activa("distRectaCurva", modo == 2);
    // The tile named "2" is the choice of mode 2, which a closed section may not take.
    d.activa("2", cerrada == 0);
    d.activa("designarDistVClaveARasante", designar);
    d.activa("designarDistHEjeACentro", designar);
    d.activa("designarDistHRasanteAEje", designar);
    d.activa("designarEspesor", designar && modo != 2);
    int estado = 0;
    d.ejecuta(estado);
    // An error must stay distinct from a cancel: after a cancel creaSeccion asks for another
    // outline, after -1 it stops.
    return d.terminadoPorError() ? -1 : estado;
}

void DialogoDefinirSecciones::mide(int estado) {
    Punto3D q1, q2;
    switch (estado) {
    case 2:
        imprimeMensaje("\n%s", msg(1, 89));
        // Height of the crown above the picked point: a crown at y 7.5 and a point at 1.2 give
        // 6.3. A point above the crown gives a negative distance.
        if (pide(msg(1, 90), q1))
            distVClaveARasante = puntoCorona.y - q1.y;
        break;
    case 3:
        imprimeMensaje("\n%s", msg(1, 91));
        // Signed, positive to the right of puntoBase: with the base at x 100, a point at 98.5
        // gives -1.5.
        if (pide(msg(1, 92), q1))
            distHEjeACentro = q1.x - puntoBase.x;
        break;
    case 4:
        imprimeMensaje("\n%s", msg(1, 93));
        // The second point is asked for only after the first, which serves as its base. The order
        // gives the sign: x 4 and then x 1 give 3.
        if (pide(msg(1, 90), q1) && pide(msg(1, 92), q2, &q1))
            distHRasanteAEje = q1.x - q2.x;
        break;
    case 5:
        imprimeMensaje("\n%s", msg(1, 94));
        // Only the heights count, and the first point must be the upper one for a positive value:
        // y 8 and then 7.7 give 0.3.
        if (pide(msg(1, 95), q1) && pide(msg(1, 90), q2, &q1))
            espesor = q1.y - q2.y;
        break;
    default: break;
    }
}

int DialogoDefinirSecciones::ejecuta() {
    for (;;) {
        const int estado = muestra(true);
        if (estado < 0)
            return -1;
        // Acceptance gives 1 and any other status outside 2 to 5 counts as a cancel; the rest go
        // on to mide and another turn.
        if (estado < 2 || estado > 5)
            return estado == 1 ? 1 : 0;
        mide(estado);
    }
}

void DialogoDefinirSecciones::guardaEnSeccion(SeccionTunel& s) const {
    s.dHEjeACentro = distHEjeACentro;
    s.dHRasanteAEje = distHRasanteAEje;
    s.dVClaveARasante = distVClaveARasante;
    s.espesor = espesor;
    s.dRC = distRectaCurva;
    s.modo = modo;
    s.nombre = nombre;
    // Must be taken before CR and E are overwritten below; it carries the section's former height
    // offset into the new E.
    const double dy = s.E.y - s.CR.y;
    s.CR = {0.0, 0.0, 0.0};
    s.D = {0.0, 0.0, 0.0};
    // Both callers give the two points the same x, so x is just distHEjeACentro. When editing, the
    // crown stands the old dVClaveARasante above the base, so only the change moves E: old 6, new
    // 5.5 and dy 0.2 give y 0.7.
    s.E = {puntoCorona.x - puntoBase.x + distHEjeACentro, puntoCorona.y - puntoBase.y - distVClaveARasante + dy, 0.0};
    s.R = {s.E.x + distHRasanteAEje, s.E.y, 0.0};
    s.P = s.R;
}

DialogoSecciones::DialogoSecciones() {
    biblioteca.lee(getProyecto().ficheros[FP_SECCION_TUNEL]);
    muestraAvisos(biblioteca.getAvisos());
}

void DialogoSecciones::rellenaLista(ImplDialogoDCL& d) const {
    d.iniciaLista("listaSecciones", 3, 0);
    // Rows follow the library's order, so the row number the tile returns is the section's index,
    // as getSeleccion and the callbacks expect.
    for (int i = 0; i < biblioteca.getNumSecciones(); ++i) {
        const SeccionTunel& s = biblioteca.getSeccion(i);
        char t[600];
        std::snprintf(t, sizeof t, "%s\t%8.3lf\t%8.3lf\t%8.3lf", s.nombre.c_str(), s.dVClaveARasante, s.dHEjeACentro,
                      s.dHRasanteAEje);
        d.anadeLista(t);
    }
    d.terminaLista();
}

int DialogoSecciones::getSeleccion(ImplDialogoDCL& d) const {
    std::string t;
    d.leeTexto(t, "listaSecciones");
    if (t.empty()) {
        muestraAlerta(msg(4, 7));
        return -1;
    }
    // The tile gives the row number as text. A number outside the library also returns -1, but
    // without an alert.
    const int i = std::atoi(t.c_str());
    return i >= 0 && i < biblioteca.getNumSecciones() ? i : -1;
}

int DialogoSecciones::muestra() {
    DialogoDCL d("Tuneles", "Secciones");
    if (!d.creado())
        return 0;
    d.setClaveAyuda("Secciones");
    d.setAccion("nuevaSeccion", nuevaSeccion, this);
    d.setAccion("editarSeccion", editarSeccion, this);
    d.setAccion("borrarSeccion", borrarSeccion, this);
    d.setAccion("aceptar", aceptarLista, this);
    rellenaLista(d);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

bool DialogoSecciones::creaSeccion() {
    for (;;) {
        Eje contorno;
        Polilinea polilinea;
        bool abierta = true;
        // Cancelling the outline is the normal way out of the loop, so it returns true and not the
        // value for an error.
        if (!capturaContornoPolilinea(contorno, polilinea, abierta))
            return true;
        DialogoDefinirSecciones d;
        SeccionTunel s;
        s.tipo = SeccionTunel::COMPLEJA;
        s.setContorno(contorno);
        Punto3D p;
        const std::string pregunta = std::string(msg(1, 96)) + ":";
        // Without a reference point this outline is dropped and another one is asked for.
        if (!pide(pregunta.c_str(), p))
            continue;
        p.x += 0.00001;
        s.CR = {0.0, 0.0, 0.0};
        d.puntoCorona = calculaPuntoCorona(polilinea, p);
        // The crown is at the outline's highest y, so the first value offered is the full height
        // over the picked point: crown at 7 and point at 1 give 6.
        d.distVClaveARasante = d.puntoCorona.y - p.y;
        d.puntoBase = p;
        // The outline is moved on a copy and set again, so the section holds it relative to the
        // picked point and not to its place in the drawing.
        Eje movido = s.getContorno();
        desplazaContornoAlOrigen(p, movido);
        s.setContorno(movido);
        // Mode 2 is offered only for open outlines, as when editing.
        d.cerrada = s.getCerrada() ? 1 : 0;
        d.nombre = biblioteca.getNombreNuevo();
        d.biblioteca = &biblioteca;
        d.indice = -1;
        const int estado = d.ejecuta();
        if (estado == 1) {
            d.guardaEnSeccion(s);
            if (!biblioteca.inserta(s))
                muestraAlerta(msg(4, 17));
            return true;
        }
        // An error has closed every dialog and told the user: no other
        // outline is asked for.
        if (estado < 0)
            return false;
    }
}

bool DialogoSecciones::editaSeccion() {
    // Guards the index used below; having no valid selection is not an error, so the command may
    // go on.
    if (seleccion < 0 || seleccion >= biblioteca.getNumSecciones())
        return true;
    imprimeMensaje("\n");
    Punto3D p;
    if (!pide(msg(4, 9), p))
        return true;
    SeccionTunel& s = biblioteca.getSeccion(seleccion);
    // Drawn before the dialog opens, so the user has the section in the drawing to measure on.
    dibujaSeccion(s, p.x, p.y, p.z);
    DialogoDefinirSecciones d;
    const Punto3D e = s.getVectorE();
    d.puntoBase = {p.x + e.x, p.y + e.y, p.z};
    // Built from the stored distance and not from the outline, so accepting without changes leaves
    // the height of E over CR as it was.
    d.puntoCorona = {d.puntoBase.x, d.puntoBase.y + s.dVClaveARasante, d.puntoBase.z};
    d.cargaSeccion(s);
    d.biblioteca = &biblioteca;
    d.indice = seleccion;
    const int estado = d.ejecuta();
    // The dialog worked on its own fields, so after a cancel or an error the library's section
    // keeps its values.
    if (estado == 1)
        d.guardaEnSeccion(biblioteca.getSeccion(seleccion));
    return estado >= 0;
}

}  // namespace galerix
