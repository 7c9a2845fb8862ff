#pragma once
// The HTML listing device: one page written into the working file
// "LISTADO.$$$" of the host's private temporary folder, in the Windows-1252
// code page it declares, every text escaped; at the end copied to
// "xkelistado.html" beside it and opened with the program of setting
// "NavegadorHTML" (the desktop's opener by default).
#include "tunnel/listados/impresora_fichero.h"

#include <string>

namespace galerix {

class ImpresoraHTML : public ImpresoraFichero {
public:
    explicit ImpresoraHTML(SalidaListado* salida);
    ~ImpresoraHTML() override;

    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override;
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;

    static std::string rutaPagina();

private:
    // Closes the page and hands it on (target file, editor, browser).
    void termina();
    // Markup goes through `escribe` as it stands, texts through this.
    void escribeTexto(const std::string& texto);
};

// The text with &, <, > and " escaped.
std::string escapaHTML(const std::string& texto);
// The Windows-1252 bytes of a UTF-8 text; a character the code page lacks
// becomes a numeric character reference.
std::string aWindows1252(const std::string& texto);
// A file URI of an absolute path, every byte but the unreserved ones and '/'
// percent-encoded.
std::string uriFichero(const std::string& ruta);

}  // namespace galerix
