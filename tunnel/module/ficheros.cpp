/*
 * Opens, closes and copies files for the module. Files opened for reading or writing are held in
 * one table with their paths, which limits their number, refuses a second opening of the same path
 * and lets cierraFicheros close whatever a command left open. The copies use their own handles and
 * never enter that table.
 */
#include "tunnel/module/ficheros.h"

#include "platform/ficheros.h"
#include "platform/texto.h"
#include "tunnel/module/catalogos.h"
#include "tunnel/module/error.h"
#include "tunnel/module/llamadas.h"
#include "tunnel/module/rutas.h"
#include "tunnel/module/textos.h"

#include <memory>
#include <utility>
#include <vector>

namespace galerix {

namespace {

std::vector<std::pair<FILE*, std::string>> abiertos_;

// Raises when the path cannot be registered (full table, already open).
void compruebaRegistrable(const std::string& ruta) {
    // Checked before adding, so the table never holds more than MAX_FICHEROS_ABIERTOS entries.
    if (abiertos_.size() >= static_cast<size_t>(MAX_FICHEROS_ABIERTOS))
        lanzaError(getMensaje(CAT_BASICO, 0, 2));
    for (const auto& a : abiertos_)
        if (a.second == ruta)
            lanzaError(formateaMensaje(CAT_BASICO, 0, 3, ruta.c_str()).c_str());
}

}  // namespace

FILE* abreFicheroLectura(const std::string& ruta) {
    anotaFicheroLeido(ruta);
    compruebaRegistrable(ruta);
    FILE* f = std::fopen(ruta.c_str(), "r");
    if (!f)
        lanzaError(formateaMensaje(CAT_BASICO, 0, 4, ruta.c_str()).c_str());
    abiertos_.emplace_back(f, ruta);
    return f;
}

FILE* abreFicheroEscritura(const std::string& ruta) {
    anotaFicheroEscrito(ruta);
    // Has to come before fopen: mode "w" empties the file at once, which would destroy one that is
    // still open under this path.
    compruebaRegistrable(ruta);
    FILE* f = std::fopen(ruta.c_str(), "w");
    if (!f) {
        // Opening for reading tells the two failures apart: a file that exists but cannot be
        // written gives message 121, anything else message 4.
        FILE* existe = std::fopen(ruta.c_str(), "r");
        if (existe) {
            std::fclose(existe);
            lanzaError(formateaMensaje(CAT_BASICO, 0, 121, ruta.c_str()).c_str());
        }
        lanzaError(formateaMensaje(CAT_BASICO, 0, 4, ruta.c_str()).c_str());
    }
    abiertos_.emplace_back(f, ruta);
    return f;
}

void cierraFichero(FILE* f) {
    // A handle that is not in the table is ignored and not closed here. The return follows the
    // erase directly because the erase invalidates the iterator.
    for (auto it = abiertos_.begin(); it != abiertos_.end(); ++it)
        if (it->first == f) {
            std::fclose(f);
            abiertos_.erase(it);
            return;
        }
}

void cierraFicheros() {
    for (auto& a : abiertos_)
        std::fclose(a.first);
    abiertos_.clear();
}

void liberaTablaFicheros() {
    cierraFicheros();
    abiertos_.shrink_to_fit();
}

int numeroFicherosAbiertos() { return static_cast<int>(abiertos_.size()); }

namespace {

struct CierraAlSalir {
    void operator()(FILE* f) const {
        if (f)
            std::fclose(f);
    }
};

// 0 copied; 1 the source did not open; 2 the destination did not take it.
int copia(const std::string& destino, const std::string& origen) {
    // The holder closes the source on every way out of the function. Binary mode keeps the bytes
    // as they are.
    std::unique_ptr<FILE, CierraAlSalir> o(std::fopen(origen.c_str(), "rb"));
    if (!o)
        return 1;
    plataforma::FicheroSeguro d(destino);
    if (!d.abierto())
        return 2;
    char b[65536];
    size_t n;
    while ((n = std::fread(b, 1, sizeof b, o.get())) > 0)
        if (!d.escribe(b, n))
            return 2;
    // fread returns 0 both at the end and on a read error. Checking here keeps a partly read
    // source from reaching confirma.
    if (std::ferror(o.get()))
        return 1;
    return d.confirma() ? 0 : 2;
}

}  // namespace

void copiaFichero(const std::string& destino, const std::string& origen) {
    // The comparison ignores case and normalizes separators, so a file named in two such ways is
    // not copied onto itself.
    if (plataforma::igualesSinMayusculas(normalizaSeparadores(destino), normalizaSeparadores(origen)))
        lanzaError(getMensaje(CAT_BASICO, 0, 10));
    int r = copia(destino, origen);
    if (r == 0)
        return;
    // Result 1 names the source and 2 the destination. The text is printed here, so the error is
    // raised with none.
    imprimeMensaje("%s", formateaMensaje(CAT_BASICO, 0, 11, (r == 1 ? origen : destino).c_str()).c_str());
    lanzaError(nullptr);
}

bool copiaFicheroSilencioso(const std::string& destino, const std::string& origen) {
    // The same refusals and failures as copiaFichero, reported only as false, with no message or
    // error raised here.
    if (plataforma::igualesSinMayusculas(normalizaSeparadores(destino), normalizaSeparadores(origen)))
        return false;
    return copia(destino, origen) == 0;
}

}  // namespace galerix
