#pragma once
// Axis imports from other road programs. None of them reads the foreign
// format: a conversion library loaded at run time (libbrelix.so for InRoads
// and MXROAD, liblandxml.so for LandXML) writes the axis into a scratch file
// in the suite's own format, which the normal axis reader reads; the scratch
// files are unique and removed whatever happens.
//
// Each answers true when the axis was filled. On false, `error` (when
// given) holds the reason in Spanish, and the axis is left empty.

#include <functional>
#include <string>
#include <vector>

class Eje;

bool importaEjeInroads(const char* fuente, Eje* eje, std::string* error = nullptr);
bool importaEjeMxroad(const char* fuente, Eje* eje, std::string* error = nullptr);

// `elige` is shown the alignment names in file order and answers the
// 0-based index chosen, or -1 when the user cancels. A cancelled choice
// answers true with the axis still empty, as a finished import of nothing.
// A file with no alignment answers false without asking.
using EligeAlineacion = std::function<int(const std::vector<std::string>& nombres)>;
bool importaEjeLandXML(const char* fuente, Eje* eje, const EligeAlineacion& elige, std::string* error = nullptr);
