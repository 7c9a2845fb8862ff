#pragma once
// The visible part of a drawing written through a DXF writer: each visible
// layer becomes a DXF layer (its colour the nearest colour index), and each
// figure of a supported kind becomes DXF entities coloured by layer, every
// point moved by an offset. Polygons, arcs, meshes and custom figures are
// left out. The caller makes the writer before the call (no header written
// yet) and closes it afterwards; misuse of the writer throws its messages.

#include "roadlib/punto3d.h"

class ContenedorFiguras;
class ExportaDXF;

namespace cad {
class Circulo;
class Lineas;
class Polilinea;
class Puntos;
class Segmento;
class Texto;
}  // namespace cad

// tresD: points, lines and polylines with z; otherwise with x and y only.
// A null offset counts as zero; a null writer or drawing writes nothing.
void escribeFigurasDXF(ExportaDXF* dxf, ContenedorFiguras* dibujo, const Punto3D* desplazamiento, bool tresD);

// The writers of each kind, for the layer selected in the writer.
void escribePuntosDXF(ExportaDXF* dxf, const cad::Puntos* figura, const Punto3D* desplazamiento, bool tresD);
void escribeSegmentoDXF(ExportaDXF* dxf, const cad::Segmento* figura, const Punto3D* desplazamiento, bool tresD);
// One line per pair of points; an odd last point is not written.
void escribeLineasDXF(ExportaDXF* dxf, const cad::Lineas* figura, const Punto3D* desplazamiento, bool tresD);
// Nothing without points. Closed flag from the figure, 3D flag from tresD;
// coloured by layer when the figure's colour index is 256, otherwise with the
// nearest index of its colour. 2D vertices carry the bulge of the segment
// that starts at them.
void escribePolilineaDXF(ExportaDXF* dxf, const cad::Polilinea* figura, const Punto3D* desplazamiento, bool tresD);
// Centre (x and y) and radius, whatever tresD.
void escribeCirculoDXF(ExportaDXF* dxf, const cad::Circulo* figura, const Punto3D* desplazamiento, bool tresD);
// The text's lines at its insertion point (with z, whatever tresD), with its
// height in drawing units, its angle in degrees and its horizontal alignment.
void escribeTextoDXF(ExportaDXF* dxf, const cad::Texto* figura, const Punto3D* desplazamiento, bool tresD);
