/*
 * Runs conversion functions that write their result to a scratch file, and passes that result on.
 * convierteConBiblioteca loads the library itself and leaves the reading to a callback, while
 * listaDeBiblioteca takes a function already found and reads the lines here. In both, the scratch
 * file is a local object that deletes it on return, so its contents must be used before then.
 */
#include "platform/conversion.h"

#include "platform/biblioteca.h"
#include "platform/ficheros.h"
#include "platform/lectura.h"

namespace plataforma {

const char* const kSinFicheroTemporal = "No se ha podido crear un fichero temporal.";

namespace {

void pon(std::string* error, const std::string& texto) {
    if (error)
        *error = texto;
}

}  // namespace

bool convierteConBiblioteca(const char* biblioteca, const char* funcion, const char* fuente, const char* temporal,
                            const char* siNoConvierte, const std::function<bool(const std::string&)>& lee,
                            std::string* error) {
    Biblioteca libreria(biblioteca);
    using Convierte = int(const char*, const char*);
    Convierte* convierte = libreria.funcion<Convierte>(funcion);
    if (!convierte) {
        pon(error, libreria.getError());
        return false;
    }
    const FicheroTemporal salida(temporal);
    if (!salida.valido()) {
        pon(error, kSinFicheroTemporal);
        return false;
    }
    if (convierte(fuente, salida.ruta().c_str()) == 0) {
        pon(error, siNoConvierte);
        return false;
    }
    // When lee answers false nothing is written to error here, so any reason has to come from lee
    // itself.
    return lee(salida.ruta());
}

int listaDeBiblioteca(int (*lista)(const char*, const char*), const char* fuente, const char* temporal,
                      std::vector<std::string>& lineas) {
    lineas.clear();
    const FicheroTemporal ficheroLista(temporal);
    if (!ficheroLista.valido())
        return -1;
    const int resultado = lista(fuente, ficheroLista.ruta().c_str());
    // The list is read back whatever resultado is, so lineas may hold entries even when the
    // function answered 0.
    lectura::FicheroLectura f(ficheroLista.ruta().c_str());
    if (f.abierto()) {
        lectura::LectorLineas lector(f.get(), 4096, lectura::Exceso::DESCARTA);
        std::string linea;
        while (lector.siguiente(linea))
            if (!linea.empty())
                lineas.push_back(linea);
    }
    return resultado;
}

}  // namespace plataforma
