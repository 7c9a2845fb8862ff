#pragma once
// The three road files of a tunnel project as the plug-in reads them: axis,
// grade line and cant. Read in that order; the first that reads empty ends
// the reading, and the reason is given for the user.
#include "roadlib/eje.h"
#include "tunnel/comun/aviso.h"
#include "tunnel/model/peralte_tunel.h"
#include "tunnel/model/rasante_tunel.h"

#include <string>

namespace galerix {

// The road files a project names.
enum class FicheroTrazado { EJE, RASANTE, PERALTES };
// True when the path is empty or names a file that can be read; otherwise
// false, with the reason that names the missing file, (28,1,123), (28,1,124)
// or (28,1,125) (a file that is not there is not one without vertices).
bool compruebaFicheroTrazado(const std::string& ruta, FicheroTrazado fichero, Aviso& motivo);

class TrazadoTunel {
public:
    // 1 when every non-empty path read at least one vertex or row; 0, with
    // the reason in `motivo`, for the first that did not (the files after
    // it are not read): the file is not there (compruebaFicheroTrazado), or
    // it has no vertex or row, (28,1,34), (28,1,35) or (28,1,36). -1 when a
    // file is there but does not open, with its reason ((0,0,4) and the
    // path), on which the command ends.
    int lee(const std::string& rutaEje, const std::string& rutaRasante, const std::string& rutaPeralte);

    Eje eje;
    Rasante rasante;
    Peralte peralte;
    Aviso motivo;  // why the last reading failed
};

}  // namespace galerix
