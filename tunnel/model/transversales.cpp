/*
 * Measures single cross sections and keeps a list of them ordered by chainage. The lookups by
 * chainage, buscaPK and buscaPKComunes, stop or advance on the assumption that the list ascends,
 * an order that lee restores with its sort and anadeTransversal does not. Reading goes through a
 * separate list, so the stored one is touched only after the whole file has been accepted.
 * Sections of equal chainage are then folded into one, and the path and modified flag are set
 * last.
 */
#include "tunnel/model/transversales.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace galerix {

void anadePuntoXY(Transversal& t, const PuntoTransversal& p) {
    PuntoTransversal q;
    q.desplazamiento = p.desplazamiento;
    q.cota = p.cota;
    t.anadePunto(q);
}

double getLongitud(const Transversal& t) {
    double l = 0.0;
    // Starts at the second point, each step adding the segment from the previous one: (0,0),
    // (3,4), (3,6) gives 5 + 2 = 7.
    for (int i = 1; i < t.getNumPuntos(); ++i) {
        const PuntoTransversal& a = t.getPunto(i - 1);
        const PuntoTransversal& b = t.getPunto(i);
        l += std::hypot(b.desplazamiento - a.desplazamiento, b.cota - a.cota);
    }
    return l;
}

Extension getExtension(const Transversal& t) {
    if (t.getNumPuntos() == 0)
        return Extension();
    const PuntoTransversal& p0 = t.getPunto(0);
    // Seeded with the first point, not the origin, so that a section far from (0,0) does not get a
    // box stretched to it.
    Extension e(p0.desplazamiento, p0.cota, p0.desplazamiento, p0.cota);
    for (int i = 1; i < t.getNumPuntos(); ++i)
        e.incluyePunto({t.getPunto(i).desplazamiento, t.getPunto(i).cota});
    return e;
}

bool ListaTransversales::lee(const std::string& ruta) {
    ::ListaTransversales leidas;
    if (!leeFicheroTransversales(ruta, leidas))
        return false;
    // Only a file without any section line gives a section without points
    // (the reader closes its last, empty section): no section at all.
    leidas.remove_if([](const Transversal& t) { return t.getNumPuntos() == 0; });
    for (Transversal& t : leidas)
        t.setModificado(false);
    // Splicing moves the nodes without copying sections and leaves leidas empty. Placing them at
    // the end matters: list::sort is stable, so among equal chainages the sections already held
    // stay in front.
    transversales.splice(transversales.end(), leidas);
    transversales.sort([](const Transversal& a, const Transversal& b) { return a.getPK() < b.getPK(); });
    // Two sections of one chainage (apart in the file) are one section, its
    // points in the file's order: saved, they would be read back as one.
    for (auto i = transversales.begin(); i != transversales.end();) {
        auto j = std::next(i);
        // The sort has made equal chainages neighbours, so comparing with the next one is enough.
        // After a merge i stays where it is, so three sections at 100 all end up in the first.
        // Erasing j leaves i valid, as list iterators survive the removal of other nodes.
        if (j != transversales.end() && j->getPK() == i->getPK()) {
            for (int k = 0; k < j->getNumPuntos(); ++k)
                i->anadePunto(j->getPunto(k));
            i->setModificado(false);
            transversales.erase(j);
        } else {
            i = j;
        }
    }
    rutaFichero = ruta;
    modificado = false;
    return true;
}

bool ListaTransversales::guarda(const std::string& ruta) const {
    return escribeFicheroTransversales(ruta, transversales);
}

const Transversal& ListaTransversales::getTransversal(int i) const { return *std::next(transversales.begin(), i); }

Transversal& ListaTransversales::getTransversalEditable(int i) {
    // Marked when the reference is handed out, whether or not the caller then changes anything.
    modificado = true;
    return *std::next(transversales.begin(), i);
}

void ListaTransversales::anadeTransversal(const Transversal& t) {
    transversales.push_back(t);
    modificado = true;
}

void ListaTransversales::borra() {
    transversales.clear();
    modificado = true;
}

int ListaTransversales::buscaPK(double pk) const {
    int i = 0;
    for (const Transversal& t : transversales) {
        // The first chainage not below pk settles the search. With 0, 10, 20, looking for 10 gives
        // 1, and looking for 5 stops at 10 with -1.
        if (pk <= t.getPK())
            return pk == t.getPK() ? i : -1;
        ++i;
    }
    return -1;
}

std::pair<double, double> ListaTransversales::getRangoPK() const {
    // The limits start reversed so that the first section replaces both: a lone section at 50
    // gives (50, 50).
    std::pair<double, double> r(std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest());
    for (const Transversal& t : transversales) {
        r.first = std::min(r.first, t.getPK());
        r.second = std::max(r.second, t.getPK());
    }
    return r;
}

std::vector<std::pair<double, double>> ListaTransversales::buscaPKComunes(const ListaTransversales& otra,
                                                                          double tolerancia) const {
    std::vector<std::pair<double, double>> pares;
    auto a = transversales.begin();
    auto b = otra.transversales.begin();
    while (a != transversales.end() && b != otra.transversales.end()) {
        const double pa = a->getPK();
        const double pb = b->getPK();
        if (std::fabs(pa - pb) < tolerancia)
            pares.emplace_back(pa, pb);
        // Only the list with the smaller chainage advances, so one section can appear in several
        // pairs. With 10 and 10.2 here, 10.1 in the other and tolerance 0.5, the result is (10,
        // 10.1) and (10.2, 10.1).
        if (pa < pb) {
            ++a;
        } else if (pb < pa) {
            ++b;
        } else {
            ++a;
            ++b;
        }
    }
    return pares;
}

}  // namespace galerix
