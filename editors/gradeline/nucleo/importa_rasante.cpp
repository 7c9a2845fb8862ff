/*
 * Turns a foreign alignment into a Rasante by way of a converted scratch file that Rasante::lee
 * parses. The two Brelix entry points differ only in the function name they hand to
 * importaConBrelix, while the LandXML one lists the profiles, lets the caller pick one and
 * converts it by name. Both routes empty the grade line first and read the result through
 * leeConvertido, so an early return leaves no old vertices behind.
 */
#include "editors/gradeline/nucleo/importa_rasante.h"

#include "models/rasante.h"
#include "platform/biblioteca.h"
#include "platform/ficheros.h"
#include "platform/conversion.h"


namespace {

const char* const kBrelix = "libbrelix.so";
const char* const kLandXML = "liblandxml.so";

void pon(std::string* error, const std::string& texto) {
    if (error)
        *error = texto;
}

// Reads the converter's output into the grade line.
bool leeConvertido(const std::string& ruta, Rasante& rasante, std::string* error) {
    // The count decides, not the converter's own success code: an output without a readable vertex
    // line is a failed import.
    if (rasante.lee(ruta.c_str()) > 0)
        return true;
    rasante.setNumElementos(0);
    pon(error, "El fichero convertido no contiene ningún vértice de la rasante.");
    return false;
}

bool importaConBrelix(const char* funcion, const char* fuente, Rasante& rasante, std::string* error) {
    rasante.setNumElementos(0);
    if (!fuente)
        return false;
    // The lambda captures by reference, so the reader fills the caller's grade line directly.
    return plataforma::convierteConBiblioteca(
        kBrelix, funcion, fuente, "importado.ras", "El conversor no ha reconocido ninguna rasante en el fichero.",
        [&](const std::string& ruta) { return leeConvertido(ruta, rasante, error); }, error);
}

}  // namespace

bool importaRasanteInroads(const char* fuente, Rasante& rasante, std::string* error) {
    return importaConBrelix("Brelix_Rasante_Importa_Inroads", fuente, rasante, error);
}

bool importaRasanteMxroad(const char* fuente, Rasante& rasante, std::string* error) {
    return importaConBrelix("Brelix_Rasante_Importa_Mxroad", fuente, rasante, error);
}

bool importaRasanteLandXML(const char* fuente, Rasante& rasante, const EligeRasante& elige, std::string* error) {
    rasante.setNumElementos(0);
    if (!fuente)
        return false;
    plataforma::Biblioteca landxml(kLandXML);
    using Lista = int(const char*, const char*);
    using Convierte = int(const char*, const char*, const char*);
    Lista* lista = landxml.funcion<Lista>("MyDll_seleccionaRasanteLandXML");
    Convierte* convierte = landxml.funcion<Convierte>("MyDll_rlandxml2gtsWCE");
    // Both functions are needed, so a library lacking either one fails here, before the user is
    // asked to choose.
    if (!lista || !convierte) {
        pon(error, landxml.getError());
        return false;
    }

    std::vector<std::string> nombres;
    std::string motivo;
    const int listado = plataforma::listaDeBiblioteca(lista, fuente, "rasantes.lst", nombres);
    if (listado < 0) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    // A result of 0 only fetches the library's message; the import stops below if the list is also
    // empty.
    if (listado == 0)
        motivo = landxml.texto("MyDll_ultimoMensaje", "");
    if (nombres.empty()) {
        pon(error, motivo.empty() ? std::string("El fichero no contiene ninguna rasante.") : motivo);
        return false;
    }
    // An unset elige counts as a cancel, since calling an empty std::function would throw.
    const int indice = elige ? elige(nombres) : -1;
    if (indice < 0)
        return true;  // cancelled: nothing imported
    if (indice >= static_cast<int>(nombres.size())) {
        pon(error, "No existe la rasante elegida.");
        return false;
    }
    // Must stay in scope until leeConvertido has read the path in the final return.
    const plataforma::FicheroTemporal salida("importado.ras");
    if (!salida.valido()) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    if (convierte(nombres[static_cast<size_t>(indice)].c_str(), fuente, salida.ruta().c_str()) == 0) {
        pon(error, landxml.texto("MyDll_ultimoMensaje", "No se ha podido convertir la rasante elegida."));
        return false;
    }
    return leeConvertido(salida.ruta(), rasante, error);
}
