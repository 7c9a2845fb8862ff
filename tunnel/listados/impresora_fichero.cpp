/*
 * Keeps the working file that the file-based listing devices write to, from its opening in the
 * constructor to its closing.
 */
#include "tunnel/listados/impresora_fichero.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"

namespace galerix {

std::string ImpresoraFichero::rutaTrabajo() { return rutaTrabajoListado("LISTADO.$$$"); }

ImpresoraFichero::ImpresoraFichero(SalidaListado* salida) : ImplementacionImpresora(salida) {
    fichero_ = abreFicheroEscritura(rutaTrabajo());
    lineasMargenSuperior_ = confImpresoraEntero("MargenImpSup", 0);
}

// Asks for room for n more lines and breaks the page if they do not fit. With the limit at 50 and
// lineas_ at 48, n = 2 gives 49 and stays, while n = 3 gives 50 and breaks. The count goes back to
// 0 after saltaPagina, so headings written by the break are not counted.
bool ImpresoraFichero::compruebaSaltoPagina(int n) {
    if (lineas_ + n - 1 >= confImpresoraEntero("LineasImpresora", 50)) {
        saltaPagina();
        lineas_ = 0;
        return true;
    }
    return false;
}

bool ImpresoraFichero::trabajoAbierto() const { return fichero_ && ficheroAbierto(fichero_); }

// Leaves fichero_ null whether or not the closing succeeded, so later calls to escribe do nothing
// and trabajoAbierto gives false.
bool ImpresoraFichero::cierraTrabajo() {
    bool escrito = cierraFichero(fichero_);
    fichero_ = nullptr;
    if (!escrito)
        muestraAlerta(formateaMensaje(CAT_BASICO, 0, 4, rutaTrabajo().c_str()).c_str());
    return escrito;
}

void ImpresoraFichero::escribe(const std::string& bytes) {
    if (fichero_)
        std::fwrite(bytes.data(), 1, bytes.size(), fichero_);
}

}  // namespace galerix
