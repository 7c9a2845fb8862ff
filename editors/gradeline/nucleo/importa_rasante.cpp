#include "editors/gradeline/nucleo/importa_rasante.h"

#include "models/rasante.h"
#include "platform/biblioteca.h"
#include "platform/ficheros.h"
#include "platform/lectura.h"


namespace {

const char* const kBrelix = "libbrelix.so";
const char* const kLandXML = "liblandxml.so";

void pon(std::string* error, const std::string& texto) {
    if (error)
        *error = texto;
}

// The lines of a text file (without empty ones).
std::vector<std::string> leeLineas(const std::string& ruta) {
    std::vector<std::string> lineas;
    lectura::FicheroLectura f(ruta.c_str());
    if (!f.abierto())
        return lineas;
    lectura::LectorLineas lector(f.get(), 4096, lectura::Exceso::DESCARTA);
    std::string linea;
    while (lector.siguiente(linea))
        if (!linea.empty())
            lineas.push_back(linea);
    return lineas;
}


// Reads the converter's output into the grade line.
bool leeConvertido(const std::string& ruta, Rasante& rasante, std::string* error) {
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
    plataforma::Biblioteca brelix(kBrelix);
    using Convierte = int(const char*, const char*);
    Convierte* convierte = brelix.funcion<Convierte>(funcion);
    if (!convierte) {
        pon(error, brelix.getError());
        return false;
    }
    const plataforma::FicheroTemporal salida("importado.ras");
    if (!salida.valido()) {
        pon(error, "No se ha podido crear un fichero temporal.");
        return false;
    }
    if (convierte(fuente, salida.ruta().c_str()) == 0) {
        pon(error, "El conversor no ha reconocido ninguna rasante en el fichero.");
        return false;
    }
    return leeConvertido(salida.ruta(), rasante, error);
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
    if (!lista || !convierte) {
        pon(error, landxml.getError());
        return false;
    }

    std::vector<std::string> nombres;
    std::string motivo;
    {
        const plataforma::FicheroTemporal ficheroLista("rasantes.lst");
        if (!ficheroLista.valido()) {
            pon(error, "No se ha podido crear un fichero temporal.");
            return false;
        }
        if (lista(fuente, ficheroLista.ruta().c_str()) == 0)
            motivo = landxml.texto("MyDll_ultimoMensaje", "");
        nombres = leeLineas(ficheroLista.ruta());
    }
    if (nombres.empty()) {
        pon(error, motivo.empty() ? std::string("El fichero no contiene ninguna rasante.") : motivo);
        return false;
    }
    const int indice = elige ? elige(nombres) : -1;
    if (indice < 0)
        return true;  // cancelled: nothing imported
    if (indice >= static_cast<int>(nombres.size())) {
        pon(error, "No existe la rasante elegida.");
        return false;
    }
    const plataforma::FicheroTemporal salida("importado.ras");
    if (!salida.valido()) {
        pon(error, "No se ha podido crear un fichero temporal.");
        return false;
    }
    if (convierte(nombres[static_cast<size_t>(indice)].c_str(), fuente, salida.ruta().c_str()) == 0) {
        pon(error, landxml.texto("MyDll_ultimoMensaje", "No se ha podido convertir la rasante elegida."));
        return false;
    }
    return leeConvertido(salida.ruta(), rasante, error);
}
