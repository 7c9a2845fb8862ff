#pragma once
// Grade-line imports from other road programs. None of them reads the
// foreign format: a conversion library loaded at run time (libbrelix.so for
// InRoads and MXROAD vertical alignments, liblandxml.so for a LandXML
// profile) writes the grade line into a scratch file in the suite's `.ras`
// format, which the normal reader reads; the scratch files are unique in
// the temporary folder and removed whatever happens.
//
// Each answers true when the grade line was filled. On false, `error` (when
// given) holds the reason in Spanish (the library's own when it gave one),
// and the grade line is left empty.

#include <functional>
#include <string>
#include <vector>

class Rasante;

bool importaRasanteInroads(const char* fuente, Rasante& rasante, std::string* error = nullptr);
bool importaRasanteMxroad(const char* fuente, Rasante& rasante, std::string* error = nullptr);

// `elige` is shown the profile names in file order and answers the 0-based
// index chosen, or -1 when the user cancels; the conversion then receives
// the chosen name. A cancelled choice answers true with the grade line
// still empty (nothing imported). A file with no profile answers false
// without asking.
using EligeRasante = std::function<int(const std::vector<std::string>& nombres)>;
bool importaRasanteLandXML(const char* fuente, Rasante& rasante, const EligeRasante& elige,
                           std::string* error = nullptr);
