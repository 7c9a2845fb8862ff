#include "converter/landxml/perfil.h"

#include <cmath>

namespace landxml {

namespace {

// A change of grade smaller than this takes no curve.
constexpr double CAMBIO_MINIMO = 1e-9;
// Relative agreement of a circular curve's length with its radius.
constexpr double TOLERANCIA_RELATIVA = 1e-3;

struct Vertice {
    double pk = 0.0;
    double cota = 0.0;
    double longitud = 0.0;  // curve length, 0 for none
    double radio = 0.0;     // circular curves
    int tipo = -1;          // -1 none, else Rasante::PARABOLICO or CIRCULAR
    std::string contexto;
};

}  // namespace

std::vector<pugi::xml_node> perfiles(const Documento& documento) {
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node alineacion : documento.alineaciones()) {
        for (pugi::xml_node perfil : hijos(alineacion, "Profile")) {
            for (pugi::xml_node p : hijos(perfil, "ProfAlign")) {
                if (p.attribute("name").value()[0] != '\0')
                    r.push_back(p);
            }
        }
    }
    return r;
}

void leePerfil(const Documento& documento, pugi::xml_node perfil, Rasante& rasante) {
    const std::string nombre = "Rasante " + cita(perfil.attribute("name").value());
    const Unidades& u = documento.unidades();
    std::vector<Vertice> vertices;
    int numero = 0;
    bool parabolicos = false, circulares = false;
    for (pugi::xml_node e = perfil.first_child(); e; e = e.next_sibling()) {
        if (e.type() != pugi::node_element)
            continue;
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
            if (!hayRadio && !hayLongitud)
                throw Rechazo(faltaAtributo("radius", v.contexto));
            v.tipo = Rasante::CIRCULAR;
        } else if (tipo != "PVI") {
            throw Rechazo(v.contexto + ": este elemento no se puede convertir a una rasante.");
        }
        if (v.longitud < 0.0 || v.radio < 0.0)
            throw Rechazo(v.contexto + ": la longitud o el radio es negativo.");
        double n[2];
        if (numeros(e.text().get(), n, 2, v.contexto) != 2)
            throw Rechazo(v.contexto + ": debe dar un P.K. y una cota.");
        v.pk = n[0] * u.metrosLineal;
        v.cota = n[1] * u.metrosCota;
        if (!(std::fabs(v.pk) <= 1e9 && std::fabs(v.cota) <= 1e9 && v.longitud <= 1e9 && v.radio <= 1e9))
            throw Rechazo(v.contexto + ": valores demasiado grandes para una rasante.");
        if (!vertices.empty() && !(v.pk > vertices.back().pk))
            throw Rechazo(v.contexto + ": su P.K. " + metros(v.pk) + " no es mayor que el del vértice anterior.");
        if (v.longitud == 0.0 && v.radio == 0.0)
            v.tipo = -1;
        parabolicos |= v.tipo == Rasante::PARABOLICO;
        circulares |= v.tipo == Rasante::CIRCULAR;
        vertices.push_back(v);
    }
    if (vertices.size() < 2)
        throw Rechazo(nombre + " no tiene al menos dos vértices.");
    if (parabolicos && circulares)
        throw Rechazo(nombre + " mezcla acuerdos parabólicos y circulares, y una rasante los tiene de un solo tipo.");
    for (const Vertice* extremo : {&vertices.front(), &vertices.back()}) {
        if (extremo->tipo >= 0)
            throw Rechazo(extremo->contexto + ": un vértice extremo no puede tener acuerdo.");
    }

    rasante.setNumElementos(0);
    rasante.TipoAcuerdo = circulares ? Rasante::CIRCULAR : Rasante::PARABOLICO;
    for (const Vertice& v : vertices) {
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
        if (dg < CAMBIO_MINIMO)
            continue;  // no change of grade, no curve
        if (v.tipo == Rasante::PARABOLICO) {
            rasante[i].kv = v.longitud / dg;
        } else {
            const double angulo = std::fabs(std::atan(g2) - std::atan(g1));
            double radio = v.radio;
            if (radio == 0.0)
                radio = v.longitud / angulo;
            else if (v.longitud > 0.0 &&
                     std::fabs(radio * angulo - v.longitud) > TOLERANCIA_RELATIVA * v.longitud &&
                     std::fabs(2.0 * radio * std::tan(angulo / 2.0) - v.longitud) > TOLERANCIA_RELATIVA * v.longitud)
                throw Rechazo(v.contexto + ": la longitud no concuerda con el radio.");
            rasante[i].kv = radio;
        }
    }
    rasante.calculaTangenteYFlecha();
    for (int i = 1; i + 1 < rasante.getNumElementos(); ++i) {
        if (haySolapamiento(rasante, i))
            throw Rechazo(vertices[static_cast<size_t>(i)].contexto + ": su acuerdo se solapa con el de un vértice vecino.");
    }
}

}  // namespace landxml
