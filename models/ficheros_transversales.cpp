/*
 * Keeps the open cross-section files and shows them as a table of name and colour. Each file holds
 * its sections in a linked list, normally in ascending P.K.; access by index walks that list, and
 * the search by P.K. depends on its order. The collection owns every file through a unique_ptr, so
 * a pointer from getFichero survives the opening or closing of other files and ends when its own
 * file is closed.
 */
#include "models/ficheros_transversales.h"

#include "platform/lectura.h"
#include "platform/traduccion.h"

#include <cfloat>
#include <iterator>

namespace {

size_t inicioNombre(const std::string& ruta) {
    const size_t barra = ruta.find_last_of("/\\");
    return barra == std::string::npos ? 0 : barra + 1;
}

}  // namespace

std::string nombreFichero(const std::string& ruta) { return ruta.substr(inicioNombre(ruta)); }

std::string nombreSinExtension(const std::string& texto) {
    const size_t punto = texto.find_last_of('.');
    // A dot in a folder's name is no extension: in "v1.2/perfil" the last dot is at 2 and the name
    // starts at 5, so the text comes back whole. Folders in front of the name are kept in the
    // result.
    if (punto == std::string::npos || punto < inicioNombre(texto))
        return texto;
    return texto.substr(0, punto);
}

// ---------------------------------------------------------------------------
// One open file

bool FicheroTransversales::lee(const std::string& ruta, std::string* error, std::string* aviso) {
    // Reads into a list of its own, so that a failed read leaves the sections, the path and the
    // modified mark as they were.
    ListaTransversales leidas;
    lectura::Diagnostico diagnostico;
    if (!leeFicheroTransversales(ruta, leidas, &diagnostico)) {
        if (error)
            *error = diagnostico.mensaje(ruta);
        return false;
    }
    // Only a file without any section line gives a section without points
    // (the reader closes its last, empty section): no section at all.
    leidas.remove_if([](const Transversal& t) { return t.getNumPuntos() == 0; });
    if (leidas.empty()) {
        if (error)
            *error = "El fichero " + ruta + " no tiene ninguna secci\u00f3n";
        return false;
    }
    if (aviso)
        *aviso = diagnostico.avisoAlAbrir(ruta, true);
    // Moves the list nodes without copying a section. Sections already held stay, and the sort
    // then merges old and new by P.K.
    secciones_.splice(secciones_.end(), leidas);
    ordena();
    ruta_ = ruta;
    modificado_ = false;
    return true;
}

// Changes neither the stored path nor the modified mark; updating them after a save is up to the
// caller.
bool FicheroTransversales::guarda(const std::string& ruta, std::string* error) const {
    return escribeFicheroTransversales(ruta, secciones_, error);
}

Transversal* FicheroTransversales::getTransversalEditable(int indice) {
    if (indice < 0 || indice >= getNumTransversales())
        return nullptr;
    // Handing out the pointer already marks the file as modified, whether or not the caller
    // changes the section; getTransversal is the way to read one without that.
    modificado_ = true;
    auto it = secciones_.begin();
    std::advance(it, indice);
    return &*it;
}

const Transversal* FicheroTransversales::getTransversal(int indice) const {
    if (indice < 0 || indice >= getNumTransversales())
        return nullptr;
    auto it = secciones_.begin();
    std::advance(it, indice);
    return &*it;
}

// Appends without sorting, so the caller must add sections in ascending P.K. or have them sorted
// before buscaPK is used.
void FicheroTransversales::anadeTransversal(const Transversal& seccion) { secciones_.push_back(seccion); }

bool FicheroTransversales::insertaTransversal(const Transversal& seccion) {
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    return ::anadeTransversal(secciones_, seccion);
}

int FicheroTransversales::buscaPK(double pk) const {
    int indice = 0;
    for (const Transversal& t : secciones_) {
        // The first section at or beyond pk settles the search, and the comparison is exact: with
        // 0, 20 and 40, 20 gives index 1 and 30 stops at 40 with -1. Among equal stations the
        // first index is returned.
        if (t.getPK() >= pk)
            return t.getPK() == pk ? indice : -1;
        ++indice;
    }
    return -1;
}

void FicheroTransversales::desplazaPK(double pkInicial) {
    if (secciones_.empty())
        return;
    // One increment for all sections keeps their order and spacing: 100 and 120 moved to start at
    // 0 become 0 and 20.
    const double incremento = pkInicial - secciones_.front().getPK();
    for (Transversal& t : secciones_)
        t.setPK(t.getPK() + incremento);
}

// Appends to pks without clearing it, so the stations of several files can be gathered in one
// vector.
void FicheroTransversales::getPKs(std::vector<double>& pks) const {
    for (const Transversal& t : secciones_)
        pks.push_back(t.getPK());
}

void FicheroTransversales::getRangoPK(double& minimo, double& maximo) const {
    // Without sections these values remain, and a minimum above the maximum tells the caller that
    // the range is empty.
    minimo = DBL_MAX;
    maximo = -DBL_MAX;
    for (const Transversal& t : secciones_) {
        if (t.getPK() < minimo)
            minimo = t.getPK();
        if (t.getPK() > maximo)
            maximo = t.getPK();
    }
}

void FicheroTransversales::ordena() {
    // std::list::sort is stable: sections of one P.K. keep their order.
    secciones_.sort([](const Transversal& a, const Transversal& b) { return a.getPK() < b.getPK(); });
}

// ---------------------------------------------------------------------------
// The list of open files

void FicherosTransversales::getDimensiones(int& filas, int& columnas) {
    filas = getNumFicheros();
    columnas = 2;
}

void FicherosTransversales::describeColumna(int columna, std::string& nombre, int& tipo, std::string&) {
    switch (columna) {
    case FICHERO:
        nombre = plataforma::traduce("Fichero");
        tipo = TEXTO;
        break;
    case COLOR:
        nombre = plataforma::traduce("Color");
        // Qualified because plain COLOR is the column number in this class, while the cell kind is
        // wanted here.
        tipo = Serializable::COLOR;
        break;
    default: break;
    }
}

void FicherosTransversales::setValor(int fila, int columna, const std::string& texto) {
    FicheroTransversales* f = getFichero(fila);
    // The name column is never edited: what it shows is not the path that
    // Save writes to, and a typed text must not redirect it.
    if (f == nullptr || columna != COLOR)
        return;
    // The text is parsed into a copy, so one that setHtml rejects leaves the file's colour
    // unchanged.
    ColorRGBA color = f->getColor();
    if (color.setHtml(texto))
        f->setColor(color);
}

std::string FicherosTransversales::getValor(int fila, int columna) {
    const FicheroTransversales* f = getFichero(fila);
    if (f == nullptr)
        return std::string();
    switch (columna) {
    case FICHERO: return nombreSinExtension(f->getNombre());
    case COLOR: return f->getColor().getHtml(false);
    default: return std::string();
    }
}

void FicherosTransversales::borraFila(int fila) { cierraFichero(fila); }

void FicherosTransversales::borraTodo() { ficheros_.clear(); }

FicheroTransversales* FicherosTransversales::getFichero(int indice) const {
    if (indice < 0 || indice >= getNumFicheros())
        return nullptr;
    return ficheros_[static_cast<size_t>(indice)].get();
}

void FicherosTransversales::anadeFichero(std::unique_ptr<FicheroTransversales> fichero) {
    // A null pointer is dropped, so that getFichero answers null only for an index out of range.
    if (fichero)
        ficheros_.push_back(std::move(fichero));
}

bool FicherosTransversales::abreFichero(const std::string& ruta, ColorRGBA color, std::string* error,
                                        std::string* aviso) {
    auto fichero = std::make_unique<FicheroTransversales>();
    if (!fichero->lee(ruta, error, aviso))
        return false;
    fichero->setColor(color);
    // Cleared after the colour is set, so that a file just opened counts as unmodified.
    fichero->setModificado(false);
    ficheros_.push_back(std::move(fichero));
    return true;
}

bool FicherosTransversales::estaAbierto(const std::string& ruta) const {
    for (const auto& f : ficheros_)
        if (f->getRuta() == ruta)
            return true;
    return false;
}

void FicherosTransversales::cierraFichero(int indice) {
    if (indice < 0 || indice >= getNumFicheros())
        return;
    // Destroys the file with its sections, and the files behind it move down one index.
    ficheros_.erase(ficheros_.begin() + indice);
}

void FicherosTransversales::getPKs(int indice, std::vector<double>& pks) const {
    if (const FicheroTransversales* f = getFichero(indice))
        f->getPKs(pks);
}
