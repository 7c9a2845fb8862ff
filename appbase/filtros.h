#pragma once
// The file-dialog filters that every editor shares, in the toolkit's form
// (description, '|', pattern; several pairs may follow one another). The
// order is fixed: callers take entries by index.

// 0 axis, 1 grade line, 2 superelevation, 3 bases, 4 points, 5 cross
// sections, 6 longitudinal, 7 longitudinal or grade line, 8 DXF, 9-11 axis
// imports (InRoads, LandXML, MXRoad), 12-14 grade-line imports, 15 images
// (six filters), 16 AVI, 17 text, 18 CSV, 19 HTML listings, 20 tunnel.
constexpr int NUM_FILTROS_FICHERO = 21;
extern const char* const filtrosFichero[NUM_FILTROS_FICHERO];

// The filter of each file kind of the file panel: 0 axis, 1 grade line,
// 2 superelevation, 3 cross sections, 4 DXF, 5 AVI video, 6 images, 7 project.
constexpr int NUM_COMODINES_FICHERO = 8;
extern const char* const comodinesFichero[NUM_COMODINES_FICHERO];
