// The commands of the section library and its assignment along the axis:
// editing the library, assigning its sections, drawing all its sections and
// blending two of them.
#include "tunnel/ordenes/contexto.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/biblioteca_secciones.h"
#include "tunnel/dibujo/dibujo_eje_tunel.h"
#include "tunnel/dibujo/dibujo_secciones.h"
#include "tunnel/model/interpolacion_secciones.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogos_asignacion.h"
#include "tunnel/ordenes/dialogos_secciones.h"
#include "tunnel/ordenes/galerix.h"
#include "roadlib/eje.h"

#include <algorithm>
#include <memory>
#include <string>

// Last: it declares the commands' own point types.
#include "tunnel/base/geometria_ordenes.h"

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }

// The chainage range of the project's axis; false when it cannot be read.
bool rangoEje(double& inicial, double& final) {
    const std::string& ruta = getProyecto().ficheros[FP_EJE];
    if (!esFicheroLegible(ruta))
        return false;
    auto eje = std::make_unique<Eje>();
    if (eje->lee(ruta.c_str()) <= 0)
        return false;
    inicial = (*eje)[0].PK;
    final = (*eje)[eje->getNumElementos() - 1].PK;
    return true;
}

// A library accepted with sections and an assignment file without any
// assignment: its first section governs the axis up to its end (an
// assignment governs the stretch that ends at its chainage).
void creaPrimeraAsignacion(const BibliotecaSecciones& biblioteca) {
    const std::string& ruta = getProyecto().ficheros[FP_ASIGNACION];
    if (ruta.empty() || biblioteca.getNumSecciones() == 0)
        return;
    AsignacionSecciones asignaciones("", "");
    asignaciones.lee(ruta);
    muestraAvisos(asignaciones.getAvisos());
    double inicial = 0.0, final = 0.0;
    if (asignaciones.getNumAsignaciones() > 0 || !rangoEje(inicial, final))
        return;
    AsignacionSeccion a;
    a.pk = final;
    a.nombre = biblioteca.getSeccion(0).nombre;
    asignaciones.inserta(a);
    if (!asignaciones.escribe(ruta))
        muestraAlerta(msg(1, 98));
}

// An outline drawn as an axis polyline in colour 3, carrying its data.
void dibujaContorno(const Eje& contorno, const std::string& ruta, int color) {
    EjeDibujable e;
    e = contorno;
    e.rutaFichero = ruta;
    e.dibuja(e.getNumElementos() >= 2);
    ads_name ultima = {0, 0};
    if (color > 0 && e.getNumElementos() > 0 && acdbEntLast(ultima) == RTNORM)
        asignaColor(ultima, color);
}

}  // namespace

void editarSecciones() {
    if (!abreProyecto(false))
        return;
    if (getProyecto().ficheros[FP_SECCION_TUNEL].empty())
        return;
    DialogoSecciones d;
    for (;;) {
        const int estado = d.muestra();
        if (estado == 2) {
            if (!d.creaSeccion())
                return;
        } else if (estado == 3) {
            if (!d.editaSeccion())
                return;
        } else if (estado == 1) {
            // A library that cannot be written keeps the edits in the dialog.
            if (!d.biblioteca.escribe(getProyecto().ficheros[FP_SECCION_TUNEL])) {
                muestraAlerta(msg(4, 18));
                continue;
            }
            creaPrimeraAsignacion(d.biblioteca);
            return;
        } else {
            return;
        }
    }
}

void asignacionSecciones() {
    imprimeMensaje("%s\n", msg(1, 9));
    if (!abreProyecto(false))
        return;
    DialogoAsignaSecciones().muestra();
}

void dibujarSecciones() {
    imprimeMensaje("\n%s\n", msg(1, 10));
    if (!abreProyecto(false))
        return;
    const std::string pregunta = std::string("\n") + msg(1, 77);
    ads_point base = {0, 0, 0};
    if (pidePunto(nullptr, pregunta.c_str(), base) != RTNORM)
        return;
    BibliotecaSecciones biblioteca;
    const int leida = biblioteca.lee(getProyecto().ficheros[FP_SECCION_TUNEL]);
    muestraAvisos(biblioteca.getAvisos());
    if (!leida) {
        muestraAlerta(msg(1, 65));
        return;
    }
    const int n = biblioteca.getNumSecciones();
    double ancho = 0.0, alto = 0.0;
    for (int i = 0; i < n; ++i) {
        const Extension e = biblioteca.getSeccion(i).getExtension();
        if (e.estaVacia())
            continue;
        ancho = std::max(ancho, e.xmax - e.xmin);
        alto = std::max(alto, e.ymax - e.ymin);
    }
    const std::vector<Punto2D> lugares = posicionesSecciones(n, {base[0], base[1]}, ancho, alto);
    for (int i = 0; i < n && i < static_cast<int>(lugares.size()); ++i)
        dibujaSeccion(biblioteca.getSeccion(i), lugares[static_cast<size_t>(i)].x, lugares[static_cast<size_t>(i)].y,
                      base[2]);
}

void interpolaSecciones() {
    if (!abreProyecto(false))
        return;
    const std::string ruta = getProyecto().ficheros[FP_SECCION_TUNEL];
    BibliotecaSecciones biblioteca;
    biblioteca.lee(ruta);
    muestraAvisos(biblioteca.getAvisos());
    if (biblioteca.getNumSecciones() < 2) {
        imprimeMensaje("\n%s\n", "Debe haber al menos dos secciones");
        return;
    }
    const SeccionTunel& a = biblioteca.getSeccion(0);
    const SeccionTunel& b = biblioteca.getSeccion(1);
    dibujaContorno(a.getContorno(), ruta, 3);
    dibujaContorno(b.getContorno(), ruta, 3);
    if (!sonInterpolables(a.getContorno(), b.getContorno())) {
        imprimeMensaje("\n%s\n", "Las secciones no son interpolables");
        return;
    }
    // Section 0 at the start of the axis, section 1 at its end: the outline
    // in force midway is their even blend.
    double inicial = 0.0, final = 1.0;
    if (!rangoEje(inicial, final) || !(final > inicial)) {
        inicial = 0.0;
        final = 1.0;
    }
    AsignacionSecciones tramo("", "");
    tramo.getBiblioteca().inserta(a);
    tramo.getBiblioteca().inserta(b);
    AsignacionSeccion desde, hasta;
    desde.pk = inicial;
    desde.nombre = a.nombre;
    hasta.pk = final;
    hasta.nombre = b.nombre;
    tramo.inserta(desde);
    tramo.inserta(hasta);
    Eje contorno;
    bool cerrado = false;
    const double pk = (inicial + final) / 2.0;
    if (tramo.calculaContorno(pk, contorno, cerrado)) {
        imprimeMensaje("\nP.K. %0.3lf\n", pk);
        dibujaContorno(contorno, ruta, 0);
    }
}

}  // namespace galerix
