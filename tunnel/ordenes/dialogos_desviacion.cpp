/*
 * Takes the user from a file of measured profiles to a chainage range, and shows and prints rows
 * of deviations that are already computed. In the first dialog the path drives everything:
 * cargaFichero derives the range and the state of the accept button from it, and acepta stores it
 * in the project. The second dialog just presents filas_, on screen through lineaLista and on
 * paper through imprime. Both pass themselves to their callbacks as client_data.
 */
#include "tunnel/ordenes/dialogos_desviacion.h"

#include "tunnel/dibujo/avisos.h"
#include "tunnel/listados/listado.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/model/transversales.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/selector_fichero.h"

#include <cstdio>
#include <memory>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

DialogoDesviacion* desviacion(ads_callback_packet* p) { return static_cast<DialogoDesviacion*>(p->client_data); }

// When the file dialog returns false the path becomes empty, not the previous one, and
// cargaFichero then clears the name and disables the accept button.
void eligeFicheroDesviacion(ads_callback_packet* p) {
    DialogoDesviacion* d = desviacion(p);
    std::string ruta = d->ficheroPerfiles;
    d->ficheroPerfiles = pideFicheroAbrir(msg(6, 1), ruta, "tra") ? ruta : std::string();
    CallBackDCL c(p);
    d->cargaFichero(c);
}

void aceptarDesviacion(ads_callback_packet* p) {
    CallBackDCL c(p);
    if (desviacion(p)->acepta(c))
        c.terminaDialogo(1);
}

void imprimeDesviacion(ads_callback_packet* p) { static_cast<const ListadoDesviacion*>(p->client_data)->imprime(); }

void dibujarDesviacion(ads_callback_packet* p) { CallBackDCL(p).terminaDialogo(2); }

}  // namespace

int DialogoDesviacion::muestra() {
    DialogoDCL d("Tuneles", "DesviacionDialog");
    d.setClaveAyuda("DesviacionDialog");
    d.setAccion("aceptar", aceptarDesviacion, this);
    d.setAccion("perfiles", eligeFicheroDesviacion, this);
    ficheroPerfiles = getProyecto().ficheros[FP_MODIFICADO];
    cargaFichero(d);
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

void DialogoDesviacion::cargaFichero(ImplDialogoDCL& d) {
    d.escribeTexto("ficheroPerfiles", ficheroPerfiles.empty() ? "" : getNombreFichero(ficheroPerfiles).c_str());
    if (!ficheroPerfiles.empty()) {
        // The profiles are loaded just to find the range, and the list is freed at the end of the
        // block.
        auto lista = std::make_unique<ListaTransversales>();
        // A file that can't be read or has no profiles leaves the range and its tiles as they
        // were, while the accept button depends on the path alone.
        if (lista->lee(ficheroPerfiles) && !lista->estaVacia()) {
            const auto rango = lista->getRangoPK();
            pkInicial = rango.first;
            pkFinal = rango.second;
            d.escribeReal("pkInicial", pkInicial, "%.3lf");
            d.escribeReal("pkFinal", pkFinal, "%.3lf");
        }
    }
    d.activa("aceptar", !ficheroPerfiles.empty());
}

bool DialogoDesviacion::acepta(ImplDialogoDCL& d) {
    Proyecto& p = getProyecto();
    // The project keeps file names only: a file of another folder would be
    // listed now and looked for in the project's folder next time.
    if (!p.estaEnDirectorio(ficheroPerfiles)) {
        muestraAlerta(msg(3, 4));
        return false;
    }
    d.leeReal(pkInicial, "pkInicial");
    d.leeReal(pkFinal, "pkFinal");
    Avisos avisos;
    // Saving is part of accepting: the messages are shown in either case, and a result of 0 keeps
    // the dialog open.
    const int guardado = p.guardaPerfilesMedidos(ficheroPerfiles, avisos);
    muestraAvisos(avisos);
    return guardado != 0;
}

// The order of the values is the order of the columns in imprime; a change to one needs the same
// change in the other.
std::string ListadoDesviacion::lineaLista(const FilaDesviacion& f) {
    char t[400];
    std::snprintf(t, sizeof t, "%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf\t%0.3lf", f.pk, f.desplazamientoCentro,
                  f.alturaCentro, f.xCentro, f.yCentro, f.zCentro);
    return t;
}

int ListadoDesviacion::muestra() {
    DialogoDCL d("Tuneles", "ListadoDesviacionDialog");
    d.setClaveAyuda("ListadoDesviacionDialog");
    d.setAccion("imprimir", imprimeDesviacion, this);
    d.setAccion("dibujar", dibujarDesviacion, this);
    d.iniciaLista("lista", 3, 0);
    for (const FilaDesviacion& f : filas_)
        d.anadeLista(lineaLista(f).c_str());
    d.terminaLista();
    int estado = 0;
    d.ejecuta(estado);
    return estado;
}

void ListadoDesviacion::imprime() const {
    Vector<Campo> columnas;
    const char* titulos[] = {msg(1, 48), msg(7, 2), msg(7, 3), msg(7, 4), msg(7, 5), msg(7, 6)};
    for (const char* t : titulos)
        columnas.anade(Campo(t, 15, "%11.3lf", CAMPO_REAL, ALINEA_DERECHA, true));
    SalidaListado salida(msg(7, 1));
    {
        // The listing holds pointers to columnas and salida, so it lives in an inner block that
        // ends before either of them does.
        Listado listado(nullptr, &columnas, &salida, nullptr);
        for (const FilaDesviacion& f : filas_) {
            const double v[] = {f.pk, f.desplazamientoCentro, f.alturaCentro, f.xCentro, f.yCentro, f.zCentro};
            // The 6 must match both the titles and the values, because column i takes value i; the
            // values have to be in place before anadeFila.
            for (int i = 0; i < 6; ++i)
                columnas[i].setValor(v[i]);
            listado.anadeFila();
        }
    }
}

}  // namespace galerix
