/*
 * Builds chains of straights, curves and clothoids for the tests and inspects the result.
 * Constructor keeps a running end point and azimuth: an appended element starts there and then
 * moves both to its own end, so the calls must follow the order along the axis. defectosCadena
 * walks neighbouring pairs and reports broken joints as text, while foto and describe reduce an
 * alignment to numbers for comparing and to lines for reading.
 */
#include "ayuda_pruebas.h"

#include "platform/texto.h"

#include <cmath>

namespace pruebas_trazado {

VerticeEje vertice(int tipo, double x, double y, double azimut, double radio, double parametro, double longitud) {
    VerticeEje v;
    v.tipo = tipo;
    v.X = x;
    v.Y = y;
    v.azimut = azimut;
    v.radio = radio;
    v.parametro = parametro;
    v.longitud = longitud;
    return v;
}

Constructor& Constructor::anade(ElementoTrazado* e) {
    // The station is set before the element joins the chain, while the last one is still its
    // predecessor: a 50 m straight at 0 puts the next element at 50. An empty alignment starts at
    // 0.
    e->setPK(a_.getNumElementos() == 0 ? 0.0
                                       : a_.getElementoTrazado(a_.getNumElementos() - 1)->getPK() +
                                             a_.getElementoTrazado(a_.getNumElementos() - 1)->getLongitud());
    a_.anade(e);
    punto_ = e->getPuntoFinal();
    azimut_ = e->getAzimutFinal();
    return *this;
}

Constructor& Constructor::recta(double longitud) {
    return anade(new EtRecta(punto_, trazado::enAzimut(punto_, longitud, azimut_)));
}

Constructor& Constructor::curva(double radio, double longitud) {
    return anade(new EtCurva(vertice(1, punto_.x, punto_.y, azimut_, radio, 0.0, longitud)));
}

Constructor& Constructor::clotoide(double radioInicial, double radioFinal, double parametro) {
    auto* k = new EtClotoide();
    k->setDatos(punto_, azimut_, radioInicial, radioFinal, parametro);
    return anade(k);
}

Constructor& Constructor::grupo(double radio, double a1, double longitudCurva, double a2) {
    // Radius 0 stands for the straight end, so the radii run from 0 to radio, stay there, and
    // return to 0, and both inner joints match.
    clotoide(0.0, radio, a1);
    curva(radio, longitudCurva);
    return clotoide(radio, 0.0, a2);
}

std::string defectosCadena(const Alineacion& a) {
    std::string defectos;
    for (int k = 0; k + 1 < a.getNumElementos(); ++k) {
        const ElementoTrazado* e = a.getElementoTrazado(k);
        const ElementoTrazado* s = a.getElementoTrazado(k + 1);
        const double hueco = trazado::distancia(e->getPuntoFinal(), s->getPuntoInicial());
        // The negated comparison also reports a NaN gap, which a plain hueco > 1e-6 would let
        // through; the numeric checks below behave alike.
        if (!(hueco <= 1e-6))
            defectos += plataforma::formatea("gap %.3g after %d; ", hueco, k);
        // Type 1 is a straight: two straights may meet at an angle, but a joint with a curve or
        // clothoid must be tangent to 1e-4 gon.
        const bool esquina = e->getTipo() == 1 && s->getTipo() == 1;
        const double giro = trazado::difAzimut(e->getAzimutFinal(), s->getAzimutInicial());
        if (!esquina && !(giro <= 1e-4))
            defectos += plataforma::formatea("kink %.3g gon after %d; ", giro, k);
        if (!e->admiteSiguiente(*s) || !s->admiteAnterior(*e))
            defectos += plataforma::formatea("radii do not match after %d; ", k);
        const double pk = e->getPK() + e->getLongitud();
        if (!(std::fabs(pk - s->getPK()) <= 1e-6))
            defectos += plataforma::formatea("station of %d off by %.3g; ", k + 1, s->getPK() - pk);
        if (!(e->getLongitud() >= 0.0))
            defectos += plataforma::formatea("negative length %d; ", k);
    }
    return defectos;
}

Foto foto(const Alineacion& a) {
    Foto f;
    for (int k = 0; k < a.getNumElementos(); ++k) {
        const ElementoTrazado* e = a.getElementoTrazado(k);
        VerticeEje v;
        e->getVertice(v, 1);
        const Punto3D p = e->getPuntoInicial();
        std::vector<double> datos = {static_cast<double>(e->getTipo()),
                                     e->getPK(),
                                     p.x,
                                     p.y,
                                     p.z,
                                     e->getAzimutInicial(),
                                     e->getLongitud(),
                                     v.radio,
                                     v.parametro};
        // The type selects the downcast, and a type other than 2 or 3 is read as a straight. Rows
        // hold 14 numbers for a curve, 12 for a clothoid and 11 for a straight. Foto compares them
        // exactly, so a NaN makes a snapshot differ from itself.
        if (e->getTipo() == 2) {
            const auto* c = static_cast<const EtCurva*>(e);
            datos.insert(datos.end(), {c->getCentro().x, c->getCentro().y, c->getRadio(), c->getAnguloInicial(),
                                       c->getAnguloFinal()});
        } else if (e->getTipo() == 3) {
            const auto* c = static_cast<const EtClotoide*>(e);
            datos.insert(datos.end(), {c->getRadioInicial(), c->getRadioFinal(), c->getParametro()});
        } else {
            const auto* r = static_cast<const EtRecta*>(e);
            datos.insert(datos.end(), {r->getExtremo2().x, r->getExtremo2().y});
        }
        f.elementos.push_back(datos);
    }
    return f;
}

std::string describe(const Alineacion& a) {
    std::string t;
    for (int k = 0; k < a.getNumElementos(); ++k) {
        const ElementoTrazado* e = a.getElementoTrazado(k);
        char definicion[128];
        e->escribeDefinicion(definicion, sizeof definicion);
        const Punto3D p = e->getPuntoInicial();
        t += plataforma::formatea("[%d] pk %.4f (%.4f, %.4f) az %.5f: %s\n", k, e->getPK(), p.x, p.y,
                                  e->getAzimutInicial(), definicion);
    }
    return t;
}

}  // namespace pruebas_trazado
