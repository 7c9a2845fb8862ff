#pragma once
// Cross sections brought in from other road programs, each into a new open
// file of the editor.
//
// MXRoad (".mos") is read here: a header line with the station and a count
// N ("100 3"), then the N offset-elevation pairs, one or several pairs to a
// line, separated by blanks. Every point gets the code "MOS".
//
// LandXML goes through liblandxml.so, loaded at run time: the library lists
// the file's cross-section sets ("alignment: surface", one per line) into a
// scratch file, the user chooses one, and the library writes that set as a
// `.tra` scratch file, which the normal reader reads. Both scratch files are
// unique in the temporary folder and removed whatever happens.
//
// Each importer answers true when the file object holds the imported
// sections. On false, `error` (when given) holds the reason in Spanish and
// the file object is left as it was given; the import command then shows
// kErrorImportarPerfiles. A LandXML import whose choice the user cancelled
// answers true with the file object still empty: nothing was imported, and
// the command adds nothing and says nothing.

#include <functional>
#include <string>
#include <vector>

class FicheroTransversales;

// The one message the import command shows for any failed import.
extern const char* const kErrorImportarPerfiles;

// A header whose station is not a number or whose count is not a whole
// number above 0 refuses the file, naming its line. Sections of one station
// (at the file's three decimals) become one, the later points after the
// earlier ones, and `aviso` (when given) names them; else it is left empty.
bool importaTransversalesMxroad(const std::string& fuente, FicheroTransversales* fichero, std::string* error = nullptr,
                                std::string* aviso = nullptr);

// `elige` is shown the choice lines in file order and answers the 0-based
// index chosen, or -1 when the user cancels. A file with no cross-section
// set answers false without asking.
using EligeTransversales = std::function<int(const std::vector<std::string>& lineas)>;
// Sections of one station become one, the later points after the earlier
// ones, and `aviso` (when given) names those stations; else it is left
// empty.
bool importaTransversalesLandXML(const std::string& fuente, FicheroTransversales* fichero,
                                 const EligeTransversales& elige, std::string* error = nullptr,
                                 std::string* aviso = nullptr);
