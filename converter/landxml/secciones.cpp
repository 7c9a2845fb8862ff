#include "converter/landxml/secciones.h"

#include "platform/texto.h"

#include <cmath>
#include <iterator>
#include <unordered_set>

namespace landxml {

std::string ConjuntoSecciones::linea() const {
    return nombreEnLista(alineacion.attribute("name").value()) + ": " + superficie;
}

std::vector<ConjuntoSecciones> conjuntosSecciones(const Documento& documento) {
    std::vector<ConjuntoSecciones> r;
    for (pugi::xml_node alineacion : documento.alineaciones()) {
        std::unordered_set<std::string> vistos;  // the surfaces of this alignment so far
        for (pugi::xml_node grupo : hijos(alineacion, "CrossSects")) {
            for (pugi::xml_node seccion : hijos(grupo, "CrossSect")) {
                for (pugi::xml_node superficie : hijos(seccion, "DesignCrossSectSurf")) {
                    std::string nombre = nombreEnLista(superficie.attribute("name").value());
                    if (!nombre.empty() && vistos.insert(nombre).second)
                        r.push_back({alineacion, std::move(nombre)});
                }
            }
        }
    }
    return r;
}

void leeSecciones(const Documento& documento, const ConjuntoSecciones& conjunto, ListaTransversales& secciones) {
    const Unidades& u = documento.unidades();
    const std::string nombre = "Secciones " + cita(conjunto.linea());
    ListaTransversales leidas;
    for (pugi::xml_node grupo : hijos(conjunto.alineacion, "CrossSects")) {
        for (pugi::xml_node seccion : hijos(grupo, "CrossSect")) {
            for (pugi::xml_node superficie : hijos(seccion, "DesignCrossSectSurf")) {
                if (nombreEnLista(superficie.attribute("name").value()) != conjunto.superficie)
                    continue;
                const double pk = documento.longitud(seccion, "sta", nombre + ", sección <CrossSect>");
                const std::string ctx = nombre + ", sección del P.K. " + metros(pk);
                if (!(std::fabs(pk) <= 1e9))
                    throw Rechazo(ctx + ": P.K. demasiado grande.");
                Transversal t;
                t.setPK(pk);
                for (pugi::xml_node punto : hijos(superficie, "CrossSectPnt")) {
                    if (const pugi::xml_attribute f = punto.attribute("dataFormat");
                        f && !plataforma::igualesSinMayusculas(f.value(), "Offset Elevation"))
                        throw Rechazo(ctx + ": los puntos en formato dataFormat=" + cita(f.value()) +
                                      " no se pueden convertir.");
                    double v[2];
                    if (numeros(punto.text().get(), v, 2, ctx) != 2)
                        throw Rechazo(ctx + ": un punto <CrossSectPnt> debe dar un desplazamiento y una cota.");
                    PuntoTransversal p;
                    p.desplazamiento = v[0] * u.metrosLineal;
                    p.cota = v[1] * u.metrosCota;
                    if (!(std::fabs(p.desplazamiento) <= 1e9 && std::fabs(p.cota) <= 1e9))
                        throw Rechazo(ctx + ": valores demasiado grandes.");
                    p.codigo = nombreEnLista(punto.attribute("code").value());
                    t.anadePunto(p);
                }
                if (t.getNumPuntos() > 0)
                    leidas.push_back(std::move(t));
            }
        }
    }
    if (leidas.empty())
        throw Rechazo(nombre + " no tiene ninguna sección con puntos.");
    leidas.sort([](const Transversal& a, const Transversal& b) { return a.getPK() < b.getPK(); });
    // The file format joins consecutive lines of one station into one section.
    for (auto a = leidas.begin(), b = std::next(a); b != leidas.end(); a = b++) {
        if (b->getPK() - a->getPK() < 0.0005)
            throw Rechazo(nombre + ": hay dos secciones en el P.K. " + metros(b->getPK()) + ".");
    }
    secciones.swap(leidas);
}

}  // namespace landxml
