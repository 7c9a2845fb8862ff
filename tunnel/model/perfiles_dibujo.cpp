/*
 * Measures the room that theoretical sections need over a range of chainages, and prepares a
 * measured profile and its theoretical outline for comparison. ExtensionTeoricas keeps the last
 * box with the arguments that produced it, and calls calculaExtensionTeoricas again only when one
 * of them differs. trazasComparadas works on its own, passing the measured points through a filter
 * by distance and then a cut by level before it looks at whether they close.
 */
#include "tunnel/model/perfiles_dibujo.h"

#include "models/transversal.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/traza_polilinea.h"
#include "tunnel/comun/polilinea.h"

namespace galerix {

Extension calculaExtensionTeoricas(const AsignacionSecciones& asignaciones, double pk0, double pk1, double incremento,
                                   bool incluyeRodadura) {
    Extension caja;
    // Written as a negation so that an interval that is not a number also leaves here instead of
    // entering the loop.
    if (!(incremento > 0))
        return caja;
    Eje contorno;
    // Counted, not accumulated: the last chainage is not lost to rounding.
    for (long i = 0;; ++i) {
        const double c = pk0 + static_cast<double>(i) * incremento;
        // The end is left out: from 0 to 20 every 10 gives the sections at 0 and 10.
        if (!(c < pk1))
            break;
        bool cerrado = false;
        if (asignaciones.calculaSeccionTeorica(c, 0, 0, 0, incluyeRodadura, contorno, cerrado))
            caja.une(calculaExtension(convierteEjeAPolilinea(contorno, cerrado || incluyeRodadura)));
    }
    return caja;
}

Extension ExtensionTeoricas::calcula(const AsignacionSecciones& asignaciones, double pk0, double pk1, double incremento,
                                     bool incluyeRodadura) {
    // The assignments are compared by address, so a change made inside the same object goes
    // unnoticed until olvida is called.
    if (!valida_ || asignaciones_ != &asignaciones || pk0_ != pk0 || pk1_ != pk1 || incremento_ != incremento ||
        rodadura_ != incluyeRodadura) {
        caja_ = calculaExtensionTeoricas(asignaciones, pk0, pk1, incremento, incluyeRodadura);
        asignaciones_ = &asignaciones;
        pk0_ = pk0;
        pk1_ = pk1;
        incremento_ = incremento;
        rodadura_ = incluyeRodadura;
        valida_ = true;
    }
    return caja_;
}

double trazasComparadas(const Transversal& t, double z, const Eje& contorno, bool cerrado, double epsilon, double corte,
                        bool incluyeRodadura, Traza& medido, Traza& teorico) {
    const Traza tt = convierteEjeAPolilinea(contorno, cerrado || incluyeRodadura);
    teorico = discretizaArcos(tt, 0.25);
    // Taken from the whole outline, before `teorico` may be replaced by a stretch of it below.
    const double area = polilineaDeTraza(teorico).calculaArea();
    Traza m = convierteTransversalAPolilinea(t, z);
    m = filtraPorDistancia(m, EjeTransformado(contorno), epsilon);
    bool cortada = false;
    medido = recortaPorCota(m, corte, cortada);
    if (medido.size() < 2)
        return area;
    const bool abierto = !polilineaDeTraza(medido).esCerrada();
    if (abierto && !incluyeRodadura) {
        const Eje e = recortaContorno(contorno, medido);
        // When no stretch is found between the ends of the profile, `teorico` stays the whole
        // outline.
        if (e.getNumElementos() > 0)
            teorico = discretizaArcos(convierteEjeAPolilinea(e, true), 0.25);
    } else if (abierto) {
        medido = proyectaExtremos(medido, contorno);
    }
    return area;
}

}  // namespace galerix
