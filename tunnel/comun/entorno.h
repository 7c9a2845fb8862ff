#pragma once
// Where the model runs: how it opens its data files, where the installation
// keeps the data it reads, and how what it has to tell reaches the user.
// The model only asks; the layer above answers. The toolkit over the host
// installs its answer once, when it is loaded: files go through the
// plug-in's table of open files and its usage record, a file that cannot be
// opened ends the command with its message, the folders are the
// installation's and the messages are the host's alerts. Without one the
// model answers by itself, with no host: files are opened as they are, a
// file that cannot be opened fails through fallaModelo with (0,0,4) and its
// path, folders are the names as given, and messages are kept unshown.
#include "tunnel/comun/aviso.h"

#include <cstdio>
#include <string>

namespace galerix {

class Entorno {
public:
    virtual ~Entorno() = default;

    // A data file opened for reading (noted as read); one that cannot be
    // opened ends the computation.
    virtual FILE* abreLectura(const std::string& ruta);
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

    // What to tell the user now: a message of the catalogues, or a text
    // that is no message of them.
    virtual void avisa(const Aviso& aviso);
    virtual void avisa(const std::string& texto);
};

// The environment in use: the one installed, else the model's own.
Entorno& entorno();
// Installs one (null: the model's own again). The caller keeps it alive.
void fijaEntorno(Entorno* e);

}  // namespace galerix
