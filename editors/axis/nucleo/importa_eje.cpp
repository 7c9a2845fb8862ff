/*
 * Fills an axis from foreign file formats by letting external shared libraries convert the source
 * to a temporary axis file, which the axis then reads. Two of the importers differ only in the
 * library function they name. The LandXML one works in two steps: it lists the alignments, lets
 * the caller choose one and converts that choice. Failures return false, with a reason for those
 * past the null checks if the caller passed an error string.
 */
#include "editors/axis/nucleo/importa_eje.h"

#include "platform/biblioteca.h"
#include "platform/ficheros.h"
#include "platform/conversion.h"
#include "roadlib/eje.h"

namespace {

const char* const kBrelix = "libbrelix.so";
const char* const kLandXML = "liblandxml.so";

void pon(std::string* error, const std::string& texto) {
    if (error)
        *error = texto;
}

// Reads the converter's output into the axis.
bool leeConvertido(const std::string& ruta, Eje* eje, std::string* error) {
    // A file that can be opened but yields no vertices is a failure too.
    if (eje->lee(ruta.c_str()) > 0)
        return true;
    pon(error, "El fichero convertido no contiene ningún vértice del eje.");
    return false;
}

bool importaConBrelix(const char* funcion, const char* fuente, Eje* eje, std::string* error) {
    // A null source or axis is refused without filling in a reason.
    if (!fuente || !eje)
        return false;
    return plataforma::convierteConBiblioteca(
        kBrelix, funcion, fuente, "importado.eje", "El conversor no ha reconocido ningún eje en el fichero.",
        [&](const std::string& ruta) { return leeConvertido(ruta, eje, error); }, error);
}

}  // namespace

bool importaEjeInroads(const char* fuente, Eje* eje, std::string* error) {
    return importaConBrelix("Brelix_Eje_Importa_Inroads", fuente, eje, error);
}

bool importaEjeMxroad(const char* fuente, Eje* eje, std::string* error) {
    return importaConBrelix("Brelix_Eje_Importa_Mxroad", fuente, eje, error);
}

// The library's own reason for its last refusal, when it gives one.
static std::string razonLandXML(plataforma::Biblioteca& landxml, const char* siNoHay) {
    return landxml.texto("MyDll_ultimoMensaje", siNoHay);
}

bool importaEjeLandXML(const char* fuente, Eje* eje, const EligeAlineacion& elige, std::string* error) {
    if (!fuente || !eje)
        return false;
    // Stays in scope for the whole function because the two function pointers, and the library's
    // last message, belong to it.
    plataforma::Biblioteca landxml(kLandXML);
    using Lista = int(const char*, const char*);
    using Convierte = int(int, const char*, const char*, const char*);
    Lista* lista = landxml.funcion<Lista>("MyDll_seleccionaEjeLandXML");
    Convierte* convierte = landxml.funcion<Convierte>("MyDll_alandxml2gtsWCE");
    // Both functions are required before listing starts, so the user is not asked to choose an
    // axis that cannot be converted.
    if (!lista || !convierte) {
        pon(error, landxml.getError());
        return false;
    }

    std::vector<std::string> nombres;
    const int listado = plataforma::listaDeBiblioteca(lista, fuente, "ejes.lst", nombres);
    // A negative result means that no temporary file could be had, while 0 is the library's own
    // refusal, for which its message is requested.
    if (listado < 0) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    if (listado == 0) {
        pon(error, razonLandXML(landxml, "El fichero no contiene ningún eje en planta."));
        return false;
    }
    if (nombres.empty()) {
        pon(error, "El fichero no contiene ningún eje en planta.");
        return false;
    }
    // Without a chooser the import counts as cancelled. That returns true with the axis untouched,
    // so true alone does not prove that something was imported.
    const int indice = elige ? elige(nombres) : -1;
    if (indice < 0)
        return true;  // cancelled: nothing imported
    if (indice >= static_cast<int>(nombres.size())) {
        pon(error, "No existe el eje elegido.");
        return false;
    }
    const plataforma::FicheroTemporal salida("importado.eje");
    if (!salida.valido()) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    // The index is the position in the list just shown, counted from 0; a result of 0 means
    // failure.
    if (convierte(indice, fuente, salida.ruta().c_str(), "") == 0) {
        pon(error, razonLandXML(landxml, "No se ha podido convertir el eje elegido."));
        return false;
    }
    // Reads the file while salida is still in scope.
    return leeConvertido(salida.ruta(), eje, error);
}
