/*
 * Finds the named profiles of a document and turns one of them into a grade line. Reading goes in
 * two passes: the elements first become a checked list of vertices in metres, and then the curves
 * are computed, because a curve needs the grades on both sides of its vertex. The vertex list and
 * the grade line share their indices, which the curve and overlap steps rely on. A refusal in the
 * second pass leaves the grade line partly filled, so a caller should use it only after a normal
 * return.
 */
#include "converter/landxml/perfil.h"

#include "platform/texto.h"

#include <cmath>

namespace landxml {

namespace {

// A change of grade smaller than this takes no curve.
constexpr double CAMBIO_MINIMO = 1e-9;
// Relative agreement of a circular curve's length with its radius.
constexpr double TOLERANCIA_RELATIVA = 1e-3;
// Vertices closer than this are at one station, and elevations this close
// are one: the grade-line file keeps three decimals.
constexpr double MISMO_VALOR = 0.0005;

// One vertex as read, before its curve constant can be known. It keeps its own description so that
// later steps can still name the element in a message.
struct Vertice {
    double pk = 0.0;
    double cota = 0.0;
    double longitud = 0.0;  // curve length, 0 for none
    double radio = 0.0;     // circular curves, its magnitude
    bool radioNegativo = false;
    int tipo = -1;  // -1 none, else Rasante::PARABOLICO or CIRCULAR
    std::string contexto;

    // Curve data must match exactly, unlike stations and elevations, which are compared with a
    // tolerance.
    bool mismoAcuerdo(const Vertice& o) const {
        return tipo == o.tipo && longitud == o.longitud && radio == o.radio && radioNegativo == o.radioNegativo;
    }
};

// Takes a ratio: 0.025 gives "2.500 %".
std::string porCiento(double pendiente) { return plataforma::formatea("%.3f %%", pendiente * 100.0); }

}  // namespace

std::vector<pugi::xml_node> perfiles(const Documento& documento) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node alineacion : documento.alineaciones()) {
        for (pugi::xml_node perfil : hijos(alineacion, "Profile")) {
            for (pugi::xml_node p : hijos(perfil, "ProfAlign")) {
                // Profiles are chosen by name, so one without a name could not be asked for.
                if (p.attribute("name").value()[0] != '\0')
                    r.push_back(p);
            }
        }
    }
    return r;
}

void leePerfil(const Documento& documento, pugi::xml_node perfil, Rasante& rasante, Avisos& avisos) {
    const std::string nombre = "Rasante " + cita(perfil.attribute("name").value());
    const Unidades& u = documento.unidades();
    std::vector<Vertice> vertices;
    std::vector<double> repetidos;  // stations of the vertices written twice
    int numero = 0;
    bool parabolicos = false, circulares = false;
    for (pugi::xml_node e = perfil.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
        // Counts elements of every kind, including the Feature ones skipped below, but not
        // comments or text. A PVI after one Feature is reported as "elemento 2".
        ++numero;
        const std::string_view tipo = nombreLocal(e.name());
        Vertice v;
        v.contexto = nombre + ", elemento " + std::to_string(numero) + " <" + std::string(tipo) + ">";
        if (tipo == "Feature")
            continue;
        if (tipo == "ParaCurve") {
            v.longitud = documento.longitud(e, "length", v.contexto);
            v.tipo = Rasante::PARABOLICO;
        } else if (tipo == "CircCurve") {
            const bool hayRadio = documento.longitudOpcional(e, "radius", v.contexto, v.radio);
            const bool hayLongitud = documento.longitudOpcional(e, "length", v.contexto, v.longitud);
            // Either attribute is enough. A radius of zero is worked out later from the length,
            // once the grades are known.
            if (!hayRadio && !hayLongitud)
                throw Rechazo(faltaAtributo("radius", v.contexto));
            // The sign has to be saved before the next line removes it; it serves for the
            // duplicate test and the crest remark, not for the curve itself.
            v.radioNegativo = v.radio < 0.0;
            v.radio = std::fabs(v.radio);
            v.tipo = Rasante::CIRCULAR;
        } else if (tipo != "PVI") {
            throw Rechazo(v.contexto + ": este elemento no se puede convertir a una rasante.");
        }
        if (v.longitud < 0.0)
            throw Rechazo(v.contexto + ": la longitud es negativa.");
        double n[2];
        if (numeros(e.text().get(), n, 2, v.contexto) != 2)
            throw Rechazo(v.contexto + ": debe dar un P.K. y una cota.");
        // Stations and elevations have separate factors to metres, so the two must not be swapped.
        v.pk = n[0] * u.metrosLineal;
        v.cota = n[1] * u.metrosCota;
        // Written as a negated "within range" so that a NaN, for which every comparison is false,
        // is refused as well.
        if (!(std::fabs(v.pk) <= 1e9 && std::fabs(v.cota) <= 1e9 && v.longitud <= 1e9 && v.radio <= 1e9))
            throw Rechazo(v.contexto + ": valores demasiado grandes para una rasante.");
        // A curve element with neither length nor radius becomes a plain vertex. It may then stand
        // at an end of the profile and does not count when the curve kinds are checked for mixing.
        if (v.longitud == 0.0 && v.radio == 0.0) {
            v.tipo = -1;
            v.radioNegativo = false;
        }
        if (!vertices.empty()) {
            const Vertice& anterior = vertices.back();
            // Stations 100.0000 and 100.0003 count as one. The comparison is with the last vertex
            // kept, so a run of copies is measured against its first.
            if (std::fabs(v.pk - anterior.pk) < MISMO_VALOR) {
                const bool mismaCota = std::fabs(v.cota - anterior.cota) < MISMO_VALOR;
                if (mismaCota && v.mismoAcuerdo(anterior)) {
                    repetidos.push_back(v.pk);
                    continue;
                }
                const std::string diferencia = mismaCota ? " con acuerdos distintos"
                                                         : " con cotas distintas (" + metros(anterior.cota) + " y " +
                                                               metros(v.cota) + ")";
                throw Rechazo(v.contexto + ": hay dos vértices en el P.K. " + metros(v.pk) + diferencia + ".");
            }
            // Together with the test above, this leaves stations strictly increasing, so the
            // grades between neighbours never divide by zero.
            if (!(v.pk > anterior.pk))
                throw Rechazo(v.contexto + ": su P.K. " + metros(v.pk) + " no es mayor que el del vértice anterior.");
        }
        parabolicos |= v.tipo == Rasante::PARABOLICO;
        circulares |= v.tipo == Rasante::CIRCULAR;
        vertices.push_back(v);
    }
    // Counted after repeats are merged, so one point written twice is refused. It also guarantees
    // that front and back exist below.
    if (vertices.size() < 2)
        throw Rechazo(nombre + " no tiene al menos dos vértices.");
    if (parabolicos && circulares)
        throw Rechazo(nombre + " mezcla acuerdos parabólicos y circulares, y una rasante los tiene de un solo tipo.");
    // An end vertex has a grade on one side only, so no change of grade could define its curve.
    // The curve loop can therefore skip both ends.
    for (const Vertice* extremo : {&vertices.front(), &vertices.back()}) {
        if (extremo->tipo >= 0)
            throw Rechazo(extremo->contexto + ": un vértice extremo no puede tener acuerdo.");
    }

    rasante.setNumElementos(0);
    // A profile without any curve is marked parabolic.
    rasante.TipoAcuerdo = circulares ? Rasante::CIRCULAR : Rasante::PARABOLICO;
    for (const Vertice& v : vertices) {
        // Zero-initialised, so a vertex that gets no curve below keeps kv at 0.
        vrasante_t r{};
        r.pk = v.pk;
        r.cota = v.cota;
        rasante.anade(r);
    }
    for (int i = 1; i + 1 < rasante.getNumElementos(); ++i) {
        const Vertice& v = vertices[static_cast<size_t>(i)];
        if (v.tipo < 0)
            continue;
        const double g1 = pendienteEntre(rasante[i - 1], rasante[i]);
        const double g2 = pendienteEntre(rasante[i], rasante[i + 1]);
        const double dg = std::fabs(g2 - g1);
        // Also protects the divisions below from a divisor close to zero; the vertex stays without
        // a curve, whatever length it declared.
        if (dg < CAMBIO_MINIMO)
            continue;  // no change of grade, no curve
        if (v.tipo == Rasante::PARABOLICO) {
            // A 100 m curve between grades of +0.02 and -0.03 has dg = 0.05 and kv = 2000.
            rasante[i].kv = v.longitud / dg;
        } else {
            // A negative radius marks a crest; on a sag the grades hold.
            if (v.radioNegativo && g2 > g1)
                avisos.push_back(v.contexto + ": el radio es negativo, que marca un acuerdo convexo, pero las " +
                                 "pendientes (de " + porCiento(g1) + " a " + porCiento(g2) + ") forman uno " +
                                 "cóncavo; se ha convertido como acuerdo cóncavo de radio " + metros(v.radio) + ".");
            // The angle between the two tangents is also the arc's central angle, so arc length is
            // radius times angle. Grades +0.02 and -0.03 give about 0.04999, and a length of 100 m
            // then gives a radius near 2000.5 m.
            const double angulo = std::fabs(std::atan(g2) - std::atan(g1));
            double radio = v.radio;
            if (radio == 0.0)
                radio = v.longitud / angulo;
            else if (v.longitud > 0.0 && std::fabs(radio * angulo - v.longitud) > TOLERANCIA_RELATIVA * v.longitud &&
                     std::fabs(2.0 * radio * std::tan(angulo / 2.0) - v.longitud) > TOLERANCIA_RELATIVA * v.longitud)
                throw Rechazo(v.contexto + ": la longitud no concuerda con el radio.");
            rasante[i].kv = radio;
        }
    }
    // Has to wait until every kv is set, since tangents and offsets derive from it, and comes
    // before the overlap test on the finished curves.
    rasante.calculaTangenteYFlecha();
    for (int i = 1; i + 1 < rasante.getNumElementos(); ++i) {
        if (haySolapamiento(rasante, i))
            throw Rechazo(vertices[static_cast<size_t>(i)].contexto +
                          ": su acuerdo se solapa con el de un vértice vecino.");
    }
    // One remark covers all repeated stations, joined as in "100, 200", and follows any remarks
    // about curve signs.
    if (!repetidos.empty()) {
        std::string pks;
        for (double pk : repetidos)
            pks += (pks.empty() ? "" : ", ") + metros(pk);
        const bool uno = repetidos.size() == 1;
        avisos.push_back(nombre + (uno ? " repite el vértice del P.K. " : " repite los vértices de los P.K. ") + pks +
                         " (mismo P.K., cota y acuerdo que el anterior); se ha tomado " +
                         (uno ? "una vez." : "cada uno una vez."));
    }
}

}  // namespace landxml
