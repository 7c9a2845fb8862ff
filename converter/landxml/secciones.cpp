/*
 * Lists the cross-section sets of a LandXML document and reads one of them into a list of sections
 * ordered by station. Both entry points walk the same three levels (CrossSects, CrossSect,
 * DesignCrossSectSurf) and pass surface names through nombreEnLista, so a name taken from the list
 * finds the surfaces it came from. When reading, leeTrozo turns one surface element into a Trozo
 * with its values scaled by the document's units, leeSecciones sorts and groups these by station,
 * and une joins each group. Bad input leaves as a Rechazo whose text starts with the set's name.
 */
#include "converter/landxml/secciones.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>

namespace landxml {

// Only the alignment name needs nombreEnLista here: conjuntosSecciones already stored superficie
// in that form.
std::string ConjuntoSecciones::linea() const {
    return nombreEnLista(alineacion.attribute("name").value()) + ": " + superficie;
}

// Gives one entry per alignment and surface name, so two alignments that both have "Calzada" give
// two entries. Surfaces without a name are left out.
std::vector<ConjuntoSecciones> conjuntosSecciones(const Documento& documento) {
    std::vector<ConjuntoSecciones> r;
    for (pugi::xml_node alineacion : documento.alineaciones()) {
        std::unordered_set<std::string> vistos;  // the surfaces of this alignment so far
        for (pugi::xml_node grupo : hijos(alineacion, "CrossSects")) {
            for (pugi::xml_node seccion : hijos(grupo, "CrossSect")) {
                for (pugi::xml_node superficie : hijos(seccion, "DesignCrossSectSurf")) {
                    std::string nombre = nombreEnLista(superficie.attribute("name").value());
                    // insert copies the name and reports whether it was new, so a surface repeated
                    // at 50 stations is listed once, and nombre can still be moved into the result
                    // afterwards.
                    if (!nombre.empty() && vistos.insert(nombre).second)
                        r.push_back({alineacion, std::move(nombre)});
                }
            }
        }
    }
    return r;
}

namespace {

// Offsets and elevations this close are one (the section file keeps three decimals).
constexpr double MISMO_VALOR = 0.0005;

enum class Lado { SIN_MARCAR, IZQUIERDO, DERECHO };

// One <DesignCrossSectSurf> of the set: its station, the side it is marked
// with ("both" is a whole section, as unmarked) and its points.
struct Trozo {
    double pk = 0.0;
    Lado lado = Lado::SIN_MARCAR;
    std::vector<PuntoTransversal> puntos;

    // The points may run in either direction, so the whole piece is scanned. Like maximo, it needs
    // at least one point; leeSecciones drops empty pieces for this reason.
    double minimo() const {
        double m = puntos.front().desplazamiento;
        for (const PuntoTransversal& p : puntos)
            m = std::min(m, p.desplazamiento);
        return m;
    }
    double maximo() const {
        double m = puntos.front().desplazamiento;
        for (const PuntoTransversal& p : puntos)
            m = std::max(m, p.desplazamiento);
        return m;
    }
};

// Ignores case and surrounding spaces, so " Left " is IZQUIERDO. A missing attribute reads as an
// empty string and gives SIN_MARCAR.
Lado lado(pugi::xml_node superficie) {
    std::string_view s = superficie.attribute("side").value();
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    if (plataforma::igualesSinMayusculas(s, "left"))
        return Lado::IZQUIERDO;
    if (plataforma::igualesSinMayusculas(s, "right"))
        return Lado::DERECHO;
    return Lado::SIN_MARCAR;
}

// Keeps the points in file order; une decides later whether to turn them round. The result may
// have no points.
Trozo leeTrozo(const Documento& documento, pugi::xml_node superficie, double pk, const std::string& ctx) {
    const Unidades& u = documento.unidades();
    Trozo t;
    t.pk = pk;
    t.lado = lado(superficie);
    for (pugi::xml_node punto : hijos(superficie, "CrossSectPnt")) {
        // A point without dataFormat is read as offset and elevation; only a different stated
        // format is refused.
        if (const pugi::xml_attribute f = punto.attribute("dataFormat");
            f && !plataforma::igualesSinMayusculas(f.value(), "Offset Elevation"))
            throw Rechazo(ctx + ": los puntos en formato dataFormat=" + cita(f.value()) + " no se pueden convertir.");
        double v[2];
        if (numeros(punto.text().get(), v, 2, ctx) != 2)
            throw Rechazo(ctx + ": un punto <CrossSectPnt> debe dar un desplazamiento y una cota.");
        PuntoTransversal p;
        p.desplazamiento = v[0] * u.metrosLineal;
        p.cota = v[1] * u.metrosCota;
        // Written as a negated "within range" so that NaN, which fails both comparisons, is
        // refused as well.
        if (!(std::fabs(p.desplazamiento) <= 1e9 && std::fabs(p.cota) <= 1e9))
            throw Rechazo(ctx + ": valores demasiado grandes.");
        p.codigo = nombreEnLista(punto.attribute("code").value());
        t.puntos.push_back(std::move(p));
    }
    return t;
}

// Expects a to come before b in the order une sorts by. With a from -5 to 0, a b starting at 0
// only touches (0 < -0.0005 is false), while one starting at -1 overlaps. The second test catches
// two pieces with the same extent that the first misses, such as two single points at offset 3.
bool seSolapan(const Trozo& a, const Trozo& b) {
    return b.minimo() < a.maximo() - MISMO_VALOR ||
           (std::fabs(a.minimo() - b.minimo()) < MISMO_VALOR && std::fabs(a.maximo() - b.maximo()) < MISMO_VALOR);
}

// The pieces of one station, in file order, as one section.
Transversal une(std::vector<Trozo>& trozos, const std::string& nombre, const std::string& superficie) {
    // A station with a single piece skips all this and keeps its points exactly in file order,
    // even when they run from right to left.
    if (trozos.size() > 1) {
        for (Trozo& t : trozos) {
            // Only the end points are compared: a left half written from 0 to -5 becomes -5 to 0,
            // so that it ends where the right half begins.
            if (t.puntos.front().desplazamiento > t.puntos.back().desplazamiento)
                std::reverse(t.puntos.begin(), t.puntos.end());
        }
        const bool mitades = trozos.size() == 2 && trozos[0].lado != trozos[1].lado &&
                             trozos[0].lado != Lado::SIN_MARCAR && trozos[1].lado != Lado::SIN_MARCAR;
        // With one left and one right half, the marks alone decide the order and the offsets are
        // not compared.
        if (mitades) {
            if (trozos[0].lado == Lado::DERECHO)
                std::swap(trozos[0], trozos[1]);
        } else {
            // The comparison is exact because one with a tolerance would not be transitive, which
            // the sort requires.
            std::stable_sort(trozos.begin(), trozos.end(), [](const Trozo& a, const Trozo& b) {
                return a.minimo() < b.minimo() || (a.minimo() == b.minimo() && a.maximo() < b.maximo());
            });
            // After sorting, checking neighbours is enough: if no piece starts before the previous
            // one ends, pieces further apart cannot overlap either, tolerance aside.
            for (size_t i = 1; i < trozos.size(); ++i) {
                const Trozo &a = trozos[i - 1], &b = trozos[i];
                if (seSolapan(a, b))
                    throw Rechazo(nombre + ": en el P.K. " + metros(a.pk) + " hay " +
                                  (trozos.size() == 2 ? std::string("dos") : std::to_string(trozos.size())) +
                                  " secciones de la superficie " + cita(superficie) +
                                  " cuyos desplazamientos se solapan (de " + metros(a.minimo()) + " a " +
                                  metros(a.maximo()) + " y de " + metros(b.minimo()) + " a " + metros(b.maximo()) +
                                  " m), y no se pueden unir en una.");
            }
        }
    }
    Transversal t;
    t.setPK(trozos.front().pk);
    for (size_t k = 0; k < trozos.size(); ++k) {
        for (size_t i = 0; i < trozos[k].puntos.size(); ++i) {
            const PuntoTransversal& p = trozos[k].puntos[i];
            // Where two pieces meet at one point, that point once.
            if (k > 0 && i == 0) {
                // A last point exists here because no piece is empty. Two points with different
                // codes are both kept, as are two at one offset with different elevations, which
                // form a vertical step.
                PuntoTransversal& ultimo = t.getPuntoEditable(t.getNumPuntos() - 1);
                if (std::fabs(ultimo.desplazamiento - p.desplazamiento) < MISMO_VALOR &&
                    std::fabs(ultimo.cota - p.cota) < MISMO_VALOR &&
                    (ultimo.codigo.empty() || p.codigo.empty() || ultimo.codigo == p.codigo)) {
                    // The point that stays takes over the code of the one dropped, so a code given
                    // on only one side is not lost.
                    if (ultimo.codigo.empty())
                        ultimo.codigo = p.codigo;
                    continue;
                }
            }
            t.anadePunto(p);
        }
    }
    return t;
}

}  // namespace

void leeSecciones(const Documento& documento, const ConjuntoSecciones& conjunto, ListaTransversales& secciones) {
    const std::string nombre = "Secciones " + cita(conjunto.linea());
    std::vector<Trozo> trozos;
    for (pugi::xml_node grupo : hijos(conjunto.alineacion, "CrossSects")) {
        for (pugi::xml_node seccion : hijos(grupo, "CrossSect")) {
            for (pugi::xml_node superficie : hijos(seccion, "DesignCrossSectSurf")) {
                if (nombreEnLista(superficie.attribute("name").value()) != conjunto.superficie)
                    continue;
                const double pk = documento.longitud(seccion, "sta", nombre + ", sección <CrossSect>");
                const std::string ctx = nombre + ", sección del P.K. " + metros(pk);
                if (!(std::fabs(pk) <= 1e9))
                    throw Rechazo(ctx + ": P.K. demasiado grande.");
                Trozo t = leeTrozo(documento, superficie, pk, ctx);
                // An empty piece must not get through: minimo, maximo and une all read its first
                // point.
                if (!t.puntos.empty())
                    trozos.push_back(std::move(t));
            }
        }
    }
    if (trozos.empty())
        throw Rechazo(nombre + " no tiene ninguna sección con puntos.");
    // The sort is stable so that pieces with equal stations reach une in file order.
    std::stable_sort(trozos.begin(), trozos.end(), [](const Trozo& a, const Trozo& b) { return a.pk < b.pk; });
    ListaTransversales leidas;
    for (size_t i = 0; i < trozos.size();) {
        // The pieces of one station: the file format joins consecutive lines of one station.
        size_t j = i + 1;
        // Each piece is compared with the one before it, not with the first of the group:
        // 100.0000, 100.0004 and 100.0008 are one station although the ends are 0.0008 apart.
        while (j < trozos.size() && trozos[j].pk - trozos[j - 1].pk < MISMO_VALOR)
            ++j;
        // Moves the pieces out of trozos; the next group starts at j, so the emptied ones are not
        // used again.
        std::vector<Trozo> estacion(std::make_move_iterator(trozos.begin() + static_cast<std::ptrdiff_t>(i)),
                                    std::make_move_iterator(trozos.begin() + static_cast<std::ptrdiff_t>(j)));
        leidas.push_back(une(estacion, nombre, conjunto.superficie));
        i = j;
    }
    // Swapped in only after every station was joined, so a Rechazo leaves the caller's list as it
    // was.
    secciones.swap(leidas);
}

}  // namespace landxml
