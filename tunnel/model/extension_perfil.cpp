/*
 * Works out drawing boxes by joining the boxes of outlines and of deviation labels. Both
 * calculations build an axis to measure deviations from, the theoretical section in one and the
 * first cross section in the other, and add the labels last, once the outlines have set the box.
 */
#include "tunnel/model/extension_perfil.h"

#include "models/transversal.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/cotas_desviacion.h"
#include "tunnel/model/eje_tunel.h"

#include <memory>
#include <vector>

namespace galerix {

namespace {

void uneEtiquetas(Extension& caja, const std::vector<CotaDesviacion>& cotas, double escala) {
    for (const CotaDesviacion& c : cotas)
        caja.une(c.getExtension(escala));
}

}  // namespace

Extension calculaExtensionPerfil(const Transversal& medido, const AsignacionSecciones& asignaciones, double z0,
                                 double corte, double escala, int banderas, bool incluyeRodadura) {
    Extension caja = calculaExtension(convierteTransversalAPolilinea(medido, z0));
    auto contorno = std::make_unique<Eje>();
    bool cerrado = false;
    if (!asignaciones.calculaSeccionTeorica(medido.getPK(), 0, 0, 0, incluyeRodadura, *contorno, cerrado))
        return caja;
    caja.une(calculaExtension(convierteEjeAPolilinea(*contorno, cerrado || incluyeRodadura)));
    // These come after the outlines are joined, since a box still empty would ignore them.
    Punto3D e, r, p;
    if (asignaciones.getVectoresReferencia(medido.getPK(), e, r, p))
        for (const Punto3D& v : {e, r, p})
            caja.incluyePunto(v);
    // A single vertex makes no element to measure deviations from, so there are no labels.
    if (contorno->getNumElementos() <= 1)
        return caja;
    std::vector<CotaDesviacion> cotas;
    calculaCotasDesviacion(medido, z0, corte, EjeTransformado(*contorno), banderas, cotas);
    uneEtiquetas(caja, cotas, escala);
    return caja;
}

Extension calculaExtensionComparacion(const Transversal& t1, const Transversal& t2, double escala, int banderas) {
    Traza p1 = convierteTransversalAPolilinea(t1, 0);
    const Punto3D c = calculaExtension(p1).getCentro();
    const Punto3D menosC{-c.x, -c.y, 0};
    trasladaPolilinea2D(menosC, p1);
    Extension caja = calculaExtension(p1);
    // Moved by the first section's vector, not centred on its own box, so the offset between the
    // two sections is kept.
    Traza p2 = convierteTransversalAPolilinea(t2, 0);
    trasladaPolilinea2D(menosC, p2);
    caja.une(calculaExtension(p2));

    std::vector<PuntoPolilinea> vertices;
    for (const VerticeTraza& v : p1)
        vertices.push_back({v.x, v.y, v.z, v.bulge});
    auto primero = std::make_unique<Eje>();
    // The chain is passed as open, so no closing segment is added between its ends.
    ejeDesdePolilinea(*primero, vertices, false);
    // The second section in the frame of the moved first one: its offsets
    // move with it (its elevations are taken from c.y below), so that every
    // label stands where its point is drawn.
    Transversal segundo = t2;
    segundo.desplaza(-c.x, 0);
    std::vector<CotaDesviacion> cotas;
    // The base c.y matches the vertical move of the drawing. With c.y at 250 the cut lies at
    // -9750, so low that points at ordinary elevations keep their labels.
    calculaCotasDesviacion(segundo, c.y, -10000, EjeTransformado(*primero), banderas, cotas);
    uneEtiquetas(caja, cotas, escala);
    return caja;
}

}  // namespace galerix
