#pragma once
// Axis-wide operations of the axis editor that need no window.

#include <string>

class ConfigVistaEje;
class Eje;

// Joins consecutive straights that continue in the same direction (azimuths
// within 1e-6 gon) into one: the straight before reaches the next kept
// vertex, and curves and clothoids stay where they are. The last vertex, the
// end of the axis, is always kept. Answers how many vertices were joined
// (0 leaves the axis as it was).
int unificaRectas(Eje& eje);

// Draws the axis as the editor does with the display settings (the export
// asks for marks in drawing units) and writes it to a DXF file in world
// coordinates (the drawing origin added back), as 2D entities. False when
// the file could not be written whole; the previous file at that path is
// then left as it was.
bool exportaEjeDXF(Eje& eje, const std::string& ruta, const ConfigVistaEje& config);
