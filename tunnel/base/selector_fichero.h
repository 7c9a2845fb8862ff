#pragma once
// The file chooser of the plug-in over the host's file dialog, and the three
// file dialogs of the plug-in: open, save (asking before replacing a file)
// and save without asking. Each starts in the last folder used (or the
// project or works folder of the settings) and remembers the folder chosen.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace galerix {

// One chooser is shared by the whole module: creating one resets it (no
// filter, no title, an empty file buffer).
class SelectorFichero {
public:
    // Characters of the file buffer.
    static constexpr size_t CARACTERES_FICHERO = 260;

    SelectorFichero();
    void anadeFiltro(const char* descripcion, const char* patron);
    // Non-zero when a file was chosen (getFichero then holds it); the filters
    // are emptied and the title forgotten afterwards.
    int eligeAbrir(const char* titulo, const char* ruta);
    int eligeGuardar(const char* titulo, const char* ruta);
    int eligeGuardarSinAviso(const char* titulo, const char* ruta);
    const char* getFichero() const;

private:
    int elige(int modo, const char* titulo, const char* ruta);
};

// Filter of a list of extensions without dots ("dat;txt"): the description
// and the patterns ("*.dat;*.txt"); a list that is only "*" gives every file.
void describeFiltro(const char* lista, std::string& descripcion, std::string& patron);

// The next dialog opens in the process's current folder instead.
void usaCarpetaActual();
// The starting path of a dialog from the settings' folders (see above).
void carpetaInicial(std::string& ruta, const char* extension);
// Stores the chosen file's folder as "General"/"UltimoDirectorio".
void recuerdaCarpeta(const std::string& ruta);

// Each extension list becomes a filter, then "every file". 1 with the chosen
// path in `ruta`, 0 when the user cancels.
int pideFicheroAbrir(const char* titulo, std::string& ruta, const char* extensiones, const char* extensiones2 = nullptr,
                     const char* extensiones3 = nullptr);
// A chosen name without extension gets the list's extension, when the list
// is one extension (no ';', '*' or '?').
int pideFicheroGuardar(const char* titulo, std::string& ruta, const char* extensiones);
int pideFicheroGuardarSinAviso(const char* titulo, std::string& ruta, const char* extensiones);

}  // namespace galerix
