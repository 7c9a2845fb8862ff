#pragma once
// The progress meter of long computations, in the host's status bar, and the
// entities the plug-in hands to the host: points, circles, lines, texts,
// multiline texts and old-style polylines, each built as a list of group
// codes; and the zoom to the drawing's extents.
//
// The meter is touched only when a whole percent is reached, so a loop of
// thousands of steps costs at most a hundred updates; `avanzaProgreso` steps
// at most once a second of wall time (a steady clock).
#include "host/resbuf.h"

#include <functional>

namespace galerix {

// --- progress
// The label, one leading line feed skipped; null stands for (0,102,11).
void iniciaProgreso(const char* etiqueta);
// At most once a second: the count becomes the position and one step is
// made. A cancel ends the command through interrumpeComando.
void avanzaProgreso(int posicion, int total);
// One step: looks for a cancel, counts, (re)creates the meter when the total
// changed and moves it when the percentage grew by a whole unit.
void pasoProgreso(int total);
// The same step without the time limit; a cancel restores the status bar
// and answers 0 instead of ending the command; 1 otherwise.
int compruebaProgreso(int total);
// Restores the host's status bar.
void terminaProgreso();
// The clock of avanzaProgreso in milliseconds (tests set one; null restores
// the steady clock).
void fijaRelojProgreso(std::function<long long()> reloj);

// --- entities
// Hands the list to the host and frees it; a null list or a refusal ends the
// command with (0,0,35).
void creaEntidad(resbuf* lista);
void creaPunto(const ads_point p);
void creaCirculo(const ads_point centro, double radio);
// On the current layer.
void creaLinea(const ads_point p1, const ads_point p2);
void creaLineaEnCapa(const ads_point p1, const ads_point p2, const char* capa);
// Rotation in radians.
void creaTexto(const ads_point p, double altura, double rotacion, const char* texto);
void creaTextoAlineado(const ads_point p, double altura, double rotacion, const char* texto, int horizontal,
                       int vertical, const ads_point alineacion);
void creaTextoAlineadoEstilo(const ads_point p, double altura, double rotacion, const char* texto, int horizontal,
                             int vertical, const ads_point alineacion, const char* estilo);
// Horizontal 0 left, 1 centre, 2 right; vertical 3 top, 2 middle, other bottom.
void creaTextoMultiple(const ads_point p, double altura, double rotacion, const char* texto, int horizontal,
                       int vertical, const char* estilo);
// The attachment (group 71) of a multiline text.
int adjuntoTextoMultiple(int horizontal, int vertical);
// A 2D polyline header (closed: at the current ELEVATION), a 3D one, a
// vertex of each, and the end of the sequence; a null layer is the current one.
void creaCabeceraPolilinea(bool cerrada, const char* capa);
void creaCabeceraPolilinea3D(bool cerrada, const char* capa);
void creaVertice(const ads_point p, double curvatura, const char* capa);
void creaVertice3D(const ads_point p, double curvatura, bool es3D);
void creaFinSecuencia(const char* capa);

// --- view
// The view rectangle (min and max corners) from VIEWCTR, VIEWSIZE and the
// SCREENSIZE aspect ratio.
void calculaVista(ads_point minimo, ads_point maximo);
// ZOOM E unless EXTMIN and EXTMAX lie in the view; a failure ends the
// command with (0,0,117) "ZOOM E".
void muestraExtension();

}  // namespace galerix
