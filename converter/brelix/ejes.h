#pragma once
// Axis conversions of the library. Every export answers 1 when it has
// written its whole output and 0, with no output, when its source cannot be
// read, yields no vertex or the output cannot be written whole.

#include "converter/brelix/registros.h"

namespace brelix {

// The suite axis file to Clip PLT ("*PLT1"; each line carries the radius
// and parameter of the element that ends at its vertex).
int exportaEjeClipPlt(const char* entrada, const char* salida);
// ISPOL axis listing: '#' comments, the start P.K., then one element per
// line (type, length, X, Y, two unused fields, azimuth, and the radius or
// parameter by type), up to the next comment.
int importaEjeIspol(const char* entrada, const char* salida);
// PL-ROAD axis: the easting and northing offsets, then X, Y, azimuth,
// radius, parameter and P.K. per vertex; the radii of each clothoid run
// move one vertex back. Answers 1 when it read a vertex, else 0.
int leeEjePlroad(Vector<eje_t>& eje, const char* ruta);
int importaEjePlroad(const char* entrada, const char* salida);
// Dragados MDW axis lines of seven fields rewritten as six tab-separated
// numbers (the last two swapped).
int importaEjeDragados(const char* entrada, const char* salida);

// Appends the vertices of a Clip PLT listing (lines of six numbers split by
// commas: P.K., X, Y, azimuth, then the radius and parameter of the element
// that ends there, moved to the vertex that starts it); repeated stations
// drop the earlier vertex, a spiral that starts against the turn of the
// element before it gets an inflection vertex, and stations never go back.
// Answers the number of vertices.
int leeEjeClipPlt(Vector<eje_t>& eje, const char* ruta);
int importaEjeClipPlt(const char* entrada, const char* salida);

}  // namespace brelix
