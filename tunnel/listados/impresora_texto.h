#pragma once
// The plain-text listing device: fixed-width columns written into the
// working file "LISTADO.$$$" of the host's private temporary folder, then
// put into the target file (replaced or appended to, atomically) and, when
// asked, opened with the program of setting "Editor".
#include "tunnel/listados/impresora_fichero.h"

#include <string>

namespace galerix {

class ImpresoraTexto : public ImpresoraFichero {
public:
    explicit ImpresoraTexto(SalidaListado* salida);
    ~ImpresoraTexto() override;

    void iniciaListado(Listado* listado) override;
    void iniciaPagina() override;
    void escribeCabeceraColumnas(Listado* listado) override;
    void escribeFila(Listado* listado) override;
    void saltaPagina() override;
    bool compruebaSaltoPagina(int n) override;
    void escribeLinea(const char* texto) override;
    void escribeCentrado(const char* texto) override;
    void escribeLineasVacias(int n) override;

private:
    // Closes the page and hands it on (target file, editor, browser).
    void termina();
    // The too-wide-table alert, once per device.
    void avisaAncho();
    bool conCabeceras_ = true;
    int columnasPagina_ = 80;
    std::string lineaTitulos_, lineaSubrayado_;
    int separacion_ = 0;
    bool avisoMostrado_ = false;
};

// The target file made of its present contents (when `anadir`) and the
// working file, through a temporary file beside it renamed over it: a
// failure leaves the target whole. False after telling the user.
bool copiaFicheroTexto(const std::string& destino, const std::string& origen, bool anadir);

}  // namespace galerix
