#pragma once
// InRoads readers: the horizontal alignment report and the vertical
// alignment export.

#include "converter/brelix/registros.h"

#include <string>

namespace brelix {

// A number whose first ',' is the decimal point (the text is changed in
// place); 0 when the text holds no number.
double leeRealComa(std::string& texto);
// A station: "K+M" is K kilometres plus M metres (M read with leeRealComa;
// subtracted when the text starts with '-': "-0+050,5" is -50.5). A text
// without '+' is a plain number of metres.
double leePKInroads(std::string texto);

// Reads an InRoads alignment report into the vertices (emptied first):
// lines of at least 20 characters and seven words (kind LIN/CIR/SPI,
// station, radius, X, Y, azimuth, length); spirals take the radius of the
// element that follows them and get their parameter from the neighbouring
// radii. 1 when the file was read (the vector may be empty), 0 when it
// cannot be opened.
int leeAlineacionInroads(Vector<eje_t>& eje, const char* ruta);
int importaEjeInroads(const char* entrada, const char* salida);

// True when a '{' line holds the column titles TYPE, STATION, ELEVATION,
// SLOPE and VC_LENGTH after its first word (any case).
bool compruebaCabeceraInroads(const std::string& linea);
// Reads an InRoads vertical alignment into the grade line: each point that
// opens a vertical curve and the next one give a vertex at the crossing of
// their tangents. 1 when read; 0 when the file cannot be opened or a '{'
// line is not the column-title line.
int leeRasanteInroads(Rasante& rasante, const char* ruta);
int importaRasanteInroads(const char* entrada, const char* salida);

}  // namespace brelix
