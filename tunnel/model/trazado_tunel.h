#pragma once
// The three road files of a tunnel project as the plug-in reads them: axis,
// grade line and cant. Read in that order; the first that reads empty is
// told to the user and ends the reading.
#include "roadlib/eje.h"
#include "tunnel/model/peralte_tunel.h"
#include "tunnel/model/rasante_tunel.h"

#include <string>

namespace galerix {

class TrazadoTunel {
public:
    // 1 when every non-empty path read at least one vertex or row; 0, with
    // the alert (28,1,34), (28,1,35) or (28,1,36) of the first that did not
    // (the files after it are not read). A file that does not open ends the
    // command (0,0,4); a grade-line file that does not exist reads empty.
    int lee(const std::string& rutaEje, const std::string& rutaRasante, const std::string& rutaPeralte);

    Eje eje;
    Rasante rasante;
    Peralte peralte;
};

}  // namespace galerix
