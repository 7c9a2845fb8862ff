/*
 * Drives the status bar meter, hands new entities to the host and zooms to the extents when they
 * are out of view. The meter's count, total, label and times live in estadoBase: iniciaProgreso
 * resets them, the step functions change the count and let actualiza decide whether the host is
 * called, and terminaProgreso takes the meter away. The entity functions build a group-code list
 * and pass it to creaEntidad, which frees it. An old-style polyline must be sent in order: header,
 * vertices, end of sequence.
 */
#include "tunnel/base/progreso.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"

#include <chrono>
#include <string>

namespace galerix {

namespace {

using EstadoProgreso = EstadoBase::Progreso;
EstadoBase::Progreso& progreso() { return estadoBase().progreso; }

// A clock set through fijaRelojProgreso wins. The steady clock counts from an arbitrary start, so
// only differences between two readings mean anything.
long long ahora() {
    if (estadoBase().relojProgreso)
        return estadoBase().relojProgreso();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Moves the meter after the count changed; false when nothing moved.
void actualiza(int total) {
    // A new total recreates the meter, and the last percentage returns to 0 so that the next whole
    // percent moves it again.
    if (total != progreso().totalMostrado) {
        acedSetStatusBarProgressMeter(progreso().etiqueta.c_str(), 0, total);
        progreso().totalMostrado = total;
        progreso().ultimoPorcentaje = 0;
    }
    // Keeps the division below from a total of zero.
    if (total <= 0)
        return;
    // Whole percents, counted exactly: 10,000 steps make 100 moves.
    int porcentaje = static_cast<int>(static_cast<long long>(progreso().cuenta) * 100 / total);
    if (porcentaje > progreso().ultimoPorcentaje) {
        acedSetStatusBarProgressMeterPos(progreso().cuenta);
        progreso().ultimoPorcentaje = porcentaje;
    }
}


}  // namespace

void fijaRelojProgreso(std::function<long long()> reloj) { estadoBase().relojProgreso = std::move(reloj); }

void iniciaProgreso(const char* etiqueta) {
    std::string e = etiqueta ? etiqueta : getMensaje(CAT_BASICO, 102, 11);
    if (!e.empty() && e[0] == '\n')
        e.erase(0, 1);
    // The label was copied into e first, so it survives this reset even if the caller passed the
    // text held in the state.
    progreso() = EstadoProgreso{};
    progreso().etiqueta = e;
    progreso().inicio = ahora();
}

void pasoProgreso(int total) {
    // Checked before counting, so a cancelled step is neither counted nor shown.
    compruebaInterrupcion();
    ++progreso().cuenta;
    actualiza(total);
}

void avanzaProgreso(int posicion, int total) {
    long long t = ahora();
    // The limit comes before the cancel check too, so a skipped call does nothing at all. With
    // calls at 0, 400 and 1000 ms the first and third act; the position of the second is dropped.
    // The flag lets the first call through whatever the clock reads.
    if (progreso().hayActualizacion && t - progreso().ultimaActualizacion < 1000)
        return;
    progreso().hayActualizacion = true;
    progreso().ultimaActualizacion = t;
    progreso().cuenta = posicion;
    compruebaInterrupcion();
    actualiza(total);
}

int compruebaProgreso(int total) {
    // usuarioInterrumpe answers true once per request, so the caller must act on the 0: the next
    // call would go on counting.
    if (usuarioInterrumpe()) {
        terminaProgreso();
        return 0;
    }
    ++progreso().cuenta;
    actualiza(total);
    return 1;
}

void terminaProgreso() {
    // No meter is shown any more; -1 differs from any real total, so a later step creates the
    // meter again.
    progreso().totalMostrado = -1;
    restauraBarraEstado();
}

// --- entities

void creaEntidad(resbuf* lista) {
    if (!lista)
        lanzaError(getMensaje(CAT_BASICO, 0, 35));
    int r = acdbEntMake(lista);
    // Freed before the result is checked, because lanzaError does not return and the list would
    // leak.
    acutRelRb(lista);
    if (r != RTNORM)
        lanzaError(getMensaje(CAT_BASICO, 0, 35));
}

// The closing 0 ends the variable argument list here and in the calls below; without it
// acutBuildList would read past the arguments.
void creaPunto(const ads_point p) { creaEntidad(acutBuildList(RTDXF0, "POINT", 10, p, 0)); }

void creaCirculo(const ads_point c, double radio) { creaEntidad(acutBuildList(RTDXF0, "CIRCLE", 10, c, 40, radio, 0)); }

void creaLinea(const ads_point p1, const ads_point p2) {
    creaEntidad(acutBuildList(RTDXF0, "LINE", 10, p1, 11, p2, 0));
}

void creaLineaEnCapa(const ads_point p1, const ads_point p2, const char* capa) {
    // The converted text sits in one of ten rotating buffers, which is enough as each list here
    // needs at most two.
    creaEntidad(acutBuildList(RTDXF0, "LINE", 8, convierteAncho(capa), 10, p1, 11, p2, 0));
}

void creaTexto(const ads_point p, double altura, double rotacion, const char* texto) {
    creaEntidad(acutBuildList(RTDXF0, "TEXT", 10, p, 40, altura, 1, convierteAncho(texto), 50, rotacion, 0));
}

void creaTextoAlineado(const ads_point p, double altura, double rotacion, const char* texto, int h, int v,
                       const ads_point alineacion) {
    // Groups 72 and 73 give the justification and group 11 the point it refers to; the host places
    // justified text by group 11, not by group 10.
    creaEntidad(acutBuildList(RTDXF0, "TEXT", 10, p, 40, altura, 1, convierteAncho(texto), 50, rotacion, 72, h, 73, v,
                              11, alineacion, 0));
}

void creaTextoAlineadoEstilo(const ads_point p, double altura, double rotacion, const char* texto, int h, int v,
                             const ads_point alineacion, const char* estilo) {
    creaEntidad(acutBuildList(RTDXF0, "TEXT", 10, p, 40, altura, 1, convierteAncho(texto), 50, rotacion, 72, h, 73, v,
                              11, alineacion, 7, convierteAncho(estilo), 0));
}

// Attachments run from 1 to 9 by rows, from top left to bottom right: middle right (h 2, v 2)
// gives 6, bottom left (h 0, v 0) gives 7.
int adjuntoTextoMultiple(int h, int v) {
    if (v == 3)
        return h + 1;
    if (v == 2)
        return h + 4;
    return h + 7;
}

void creaTextoMultiple(const ads_point p, double altura, double rotacion, const char* texto, int h, int v,
                       const char* estilo) {
    std::string t = texto ? texto : "";
    if (h == 2)
        t += "\\~";  // a non-breaking space keeps the right edge
    // The two group 100 subclass markers are required for an MTEXT; the host refuses the list
    // without them.
    creaEntidad(acutBuildList(RTDXF0, "MTEXT", 100, "AcDbEntity", 100, "AcDbMText", 10, p, 40, altura, 1,
                              convierteAncho(t.c_str()), 50, rotacion, 71, adjuntoTextoMultiple(h, v), 7,
                              convierteAncho(estilo), 0));
}

void creaCabeceraPolilinea(bool cerrada, const char* capa) {
    if (cerrada) {
        // The header's point carries the elevation in its z; its x and y are 0.
        ads_point p = {0, 0, getVariableReal("ELEVATION")};
        creaEntidad(capa ? acutBuildList(RTDXF0, "POLYLINE", 8, convierteAncho(capa), 66, 1, 10, p, 70, 1, 0)
                         : acutBuildList(RTDXF0, "POLYLINE", 66, 1, 10, p, 70, 1, 0));
    } else {
        creaEntidad(capa ? acutBuildList(RTDXF0, "POLYLINE", 8, convierteAncho(capa), 66, 1, 70, 0, 0)
                         : acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, 0, 0));
    }
}

void creaCabeceraPolilinea3D(bool cerrada, const char* capa) {
    // 8 marks a 3D polyline and 1 a closed one, hence 9 for both.
    int banderas = cerrada ? 9 : 8;
    creaEntidad(capa ? acutBuildList(RTDXF0, "POLYLINE", 8, convierteAncho(capa), 66, 1, 70, banderas, 0)
                     : acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, banderas, 0));
}

void creaVertice(const ads_point p, double curvatura, const char* capa) {
    creaEntidad(capa ? acutBuildList(RTDXF0, "VERTEX", 8, convierteAncho(capa), 10, p, 70, 0, 42, curvatura, 0)
                     : acutBuildList(RTDXF0, "VERTEX", 10, p, 70, 0, 42, curvatura, 0));
}

void creaVertice3D(const ads_point p, double curvatura, bool es3D) {
    // Flag 32 marks a vertex of a 3D polyline, so es3D must agree with the header sent before.
    creaEntidad(acutBuildList(RTDXF0, "VERTEX", 10, p, 42, curvatura, 70, es3D ? 32 : 0, 0));
}

void creaFinSecuencia(const char* capa) {
    creaEntidad(capa ? acutBuildList(RTDXF0, "SEQEND", 8, convierteAncho(capa), 0)
                     : acutBuildList(RTDXF0, "SEQEND", 0));
}

// --- view

void calculaVista(ads_point minimo, ads_point maximo) {
    ads_point centro, pantalla;
    getVariablePunto("VIEWCTR", centro);
    getVariablePunto("SCREENSIZE", pantalla);
    double alto = getVariableReal("VIEWSIZE");
    // VIEWSIZE is the height of the view: 100 on a screen of 1600 by 800 gives a width of 200. A
    // screen height of 0 gives a square view instead of a division by zero.
    double ancho = pantalla[1] > 0 ? alto * pantalla[0] / pantalla[1] : alto;
    minimo[0] = centro[0] - ancho / 2;
    minimo[1] = centro[1] - alto / 2;
    maximo[0] = centro[0] + ancho / 2;
    maximo[1] = centro[1] + alto / 2;
    minimo[2] = maximo[2] = 0;
}

void muestraExtension() {
    ads_point emin, emax, vmin, vmax;
    getVariablePunto("EXTMIN", emin);
    getVariablePunto("EXTMAX", emax);
    calculaVista(vmin, vmax);
    // The view is an upright rectangle, so when both extreme corners lie in it the whole drawing
    // does; borders count as inside.
    auto dentro = [&](const ads_point p) {
        return p[0] >= vmin[0] && p[0] <= vmax[0] && p[1] >= vmin[1] && p[1] <= vmax[1];
    };
    if (dentro(emin) && dentro(emax))
        return;
    silenciaComandos();
    int r = acedCommand(RTSTR, ".ZOOM", RTSTR, "E", RTNONE);
    // Restored before the result is checked, since lanzaError would leave the commands silenced.
    restauraComandos();
    if (r != RTNORM)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 117, "ZOOM E").c_str());
}

}  // namespace galerix
