#pragma once
// The cross-section files of a tunnel project in memory (measured profiles
// and the sections compared with them), over the editors' cross-section
// model and its `.tra` reader and writer, and the 2D box the drawing code
// sizes its drawings with.
#include "models/transversal.h"
#include "roadlib/punto3d.h"
#include "tunnel/model/extension.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace galerix {

// What the tunnel code uses of a cross section beyond the editors' model.
// Appends a point of the offset and elevation of the given one, without its code.
void anadePuntoXY(Transversal& t, const PuntoTransversal& p);
// Length of the polyline through the points in order (0 for fewer than two).
double getLongitud(const Transversal& t);
// The box of the points' offset and elevation; empty without points.
Extension getExtension(const Transversal& t);

class ListaTransversales {
public:
    // Reads a `.tra` file and adds its sections to the list, then sorts the
    // whole list by chainage (sections read earlier stay first among equal
    // chainages). False, the list unchanged, when the file cannot be read.
    bool lee(const std::string& ruta);
    // Writes every section in list order through a temporary file beside the
    // target: false, with the previous file whole, when it cannot be written.
    // The path and the modified flag do not change.
    bool guarda(const std::string& ruta) const;

    int getNumTransversales() const { return static_cast<int>(transversales.size()); }
    bool estaVacia() const { return transversales.empty(); }
    // The section at a position counted from the first; the caller keeps the
    // index below the count.
    const Transversal& getTransversal(int i) const;
    // The same, for change: marks the list modified.
    Transversal& getTransversalEditable(int i);
    // Appends a copy at the end (no sorting).
    void anadeTransversal(const Transversal& t);
    void borra();
    // The position of the section of exactly this chainage (the list in
    // ascending order); -1 when none.
    int buscaPK(double pk) const;
    // (smallest, largest) chainage; (largest double, lowest double) when empty.
    std::pair<double, double> getRangoPK() const;
    // Pairs (this list's, the other's) of chainages nearer than the
    // tolerance, walking both ascending lists together.
    std::vector<std::pair<double, double>> buscaPKComunes(const ListaTransversales& otra, double tolerancia) const;

    std::string rutaFichero;
    int indice = -1;
    bool modificado = false;
    Extension extension;
    std::list<Transversal> transversales;
};

}  // namespace galerix
