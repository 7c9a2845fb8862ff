#pragma once
// Where the model runs: how it opens its data files and where the
// installation keeps the data it reads. The model only asks; the layer above
// answers. It tells the user nothing through here: what it has to tell it
// returns to the commands as its reasons (aviso.h). The toolkit over the
// host installs its answer once, when it is loaded: files go through the
// plug-in's table of open files and its usage record, and the folders are
// the installation's. Without one the model answers by itself, with no
// host: files are opened as they are and folders are the names as given.
#include "tunnel/comun/aviso.h"

#include <cstdio>
#include <string>

namespace galerix {

class Entorno {
public:
    virtual ~Entorno() = default;

    // A data file opened for reading (noted as read); null for one that
    // cannot be opened, with the reason in `motivo`: (0,0,4) and the path
    // (through the host also a full table of open files, (0,0,2), or the
    // file already open, (0,0,3) and the path).
    virtual FILE* abreLectura(const std::string& ruta, Aviso& motivo);
    // Closes what abreLectura opened.
    virtual void cierra(FILE* f);
    virtual bool existe(const std::string& ruta);
    // Files the model read or wrote by itself, for the usage record.
    virtual void anotaLeido(const std::string& ruta);
    virtual void anotaEscrito(const std::string& ruta);

    // The installation's data folder, its folder of sheet formats and its
    // folder of road norms, joined with the name.
    virtual std::string rutaDatos(const std::string& nombre);
    virtual std::string rutaFormatosHoja(const std::string& nombre);
    virtual std::string rutaNormas(const std::string& nombre);
};

// The environment in use: the one installed, else the model's own.
Entorno& entorno();
// Installs one (null: the model's own again). The caller keeps it alive.
void fijaEntorno(Entorno* e);

}  // namespace galerix
