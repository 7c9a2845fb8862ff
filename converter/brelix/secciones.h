#pragma once
// Cross-section imports: the sections of other programs written as the
// suite's cross-section file ("%9.3lf %8.3lf %8.3lf %s\n": P.K., offset,
// elevation, code), every one but the Dragados import completed by the
// axis-point pass (interpolaCotaEje), so that each section that crosses the
// axis carries a point on it.
//
// Every import answers 1 when it has written its whole output, and 0 with
// no output (an existing file left as it was) when the source cannot be
// opened, yields no point, or the output cannot be written whole.

#include "converter/brelix/registros.h"

#include <string>

namespace brelix {

// A station "K+M": K kilometres plus M metres (M read with leeRealComa).
// Leading '+' are skipped; when K reads 0 and starts with '-' the whole
// value is negated ("-0+010" is -10). A text without '+' is kilometres
// ("2" is 2000); a text of nothing but '+' is 0.
double leePKListado(const std::string& texto);
// True when the text is not empty and holds a '+'.
bool contieneMas(const std::string& texto);
// The words of a line, separated by blanks or tabs.
int cuentaPalabras(const std::string& linea);

// Writes the points as a suite cross-section file and runs the axis-point
// pass on it: 1 when the output was written whole, 0 (no output) otherwise
// or when there is no point.
int escribeSeccionesSuite(const Vector<ptransver_t>& puntos, const char* salida);

// InRoads cross-section text: per line, blank- or tab-separated, the
// station ("K+M", required), the code, the offset, two unused fields and
// the elevation.
int leeTransversalesInroadsTxt(const char* entrada, const char* salida);
// InRoads cross-section listing: per line an optional '*', the station,
// the offset, the elevation (a line whose elevation starts with 'N' has
// none and is skipped) and the rest of the line as code; decimal commas
// allowed. Where a section goes from left of the axis to right of it, a
// point on the axis (elevation interpolated, no code) is added.
int leeTransversalesInroads(const char* entrada, const char* salida);
// Clip "*TRV": two heading lines, then per section "P.K.,n" and n lines of
// "offset,elevation[,code]".
int importaClipTrv(const char* entrada, const char* salida);
// MXROAD sections: the listing with "P.K." lines, or else the one with a
// count of offset/elevation pairs after each station.
int importaTransversalesMxroad(const char* entrada, const char* salida);

// The Clip section listing by fixed columns (from 1): "P.K." in columns 6-9
// sets the station (the text from column 11); each later data line gives a
// point by offset (6-12) and elevation (14-21), and a second point for the
// platform (0: 34-40 and 42-49) or the subgrade (1: 60-66 and 68-75) unless
// it repeats the first's offset. Writes "%8.3lf %8.3lf %8.3lf\n" (station,
// offset, elevation) per point: 1 when written with at least one point.
int convierteSeccionesClip(const char* salida, const char* entrada, int tipo);
int importaSeccionesClip(const char* entrada, const char* salida, int tipo);

// Dragados MDW: a line shorter than 10 characters (line end counted) is a
// station (1e8: none); the lines of 10 characters or more after it are
// points (offset, elevation); the first shorter line after them ends the
// block and is dropped. Written as "%8.3lf %8.3lf %8.3lf %s\n" with no code
// and no axis-point pass.
int leeTransversalesDragados(const char* entrada, const char* salida);
int escribeTransversalesDragados(const Vector<ptransver_t>& puntos, const char* salida);

// ISPOL cross-section listing (the form this import reads is described in
// secciones.cpp).
int importaTransversalesIspol(const char* entrada, const char* salida);

}  // namespace brelix
