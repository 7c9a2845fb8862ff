/*
 * Handles a whole axis at a time, without a window and with no state kept between calls. The
 * joining of straights builds a second axis and assigns it back only when it has lost vertices.
 * The DXF export draws into a local figure container and then writes that out.
 */
#include "editors/axis/nucleo/operaciones_eje.h"

#include "appbase/dibujo_dxf.h"
#include "appbase/exporta_dxf.h"
#include "cad/contenedor.h"
#include "editors/axis/nucleo/dibujo_eje.h"
#include "roadlib/eje.h"

#include <cmath>
#include <exception>

int unificaRectas(Eje& eje) {
    const int n = eje.getNumElementos();
    if (n == 0)
        return 0;
    Eje nuevo = eje;  // keeps the name and settings
    nuevo.setNumElementos(0);
    const Eje& original = eje;
    double azimutRecordado = -1.0;
    for (int i = 0; i < n; ++i) {
        const VerticeEje& v = original[i];
        if (v.tipo != 0) {
            nuevo.anade(v);
            azimutRecordado = -1.0;
            continue;
        }
        // Compared with the first straight of the run, so tiny bends cannot add up: after 100,
        // 100.0000008 is joined but 100.0000016 is kept.
        const bool mismoRumbo = std::fabs(v.azimut - azimutRecordado) <= 1e-6;
        if (mismoRumbo && i != n - 1)
            continue;  // joined into the straight before
        const int ultimo = nuevo.getNumElementos() - 1;
        if (ultimo >= 0 && static_cast<const Eje&>(nuevo)[ultimo].tipo == 0) {
            VerticeEje& recta = nuevo[ultimo];
            recta.longitud = std::hypot(v.X - recta.X, v.Y - recta.Y);
        }
        nuevo.anade(v);
        azimutRecordado = v.azimut;
    }
    const int unidos = n - nuevo.getNumElementos();
    if (unidos == 0)
        return 0;
    nuevo.recalculaLongitudes();
    nuevo.recalculaCoordenadas(0);
    eje = nuevo;
    return unidos;
}

bool exportaEjeDXF(Eje& eje, const std::string& ruta, const ConfigVistaEje& config) {
    ContenedorFiguras dibujo;
    const Punto3D origen = redibujaEje(eje, dibujo, config);
    // Only failures while writing turn into false; an exception from the drawing above reaches the
    // caller.
    try {
        ExportaDXF dxf(ruta.c_str());
        escribeFigurasDXF(&dxf, &dibujo, &origen, false);
        return dxf.cierra();
    } catch (const std::exception&) {
        return false;
    } catch (const char*) {
        return false;
    }
}
