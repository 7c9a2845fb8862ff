/*
 * Measures profiles and single points against the theoretical section at their chainage. For
 * areas, the measured profile is filtered, clipped and matched with the outline or a stretch of
 * it, and a tessellator then splits the difference into outside and inside. For points and for the
 * walk over a list of profiles, the grade line, cant and curve factor at the chainage feed
 * calculaSeccionTeorica, and a failure at any of these lookups except the cant ends that point's
 * measurement or skips that profile.
 */
#include "tunnel/model/cubicacion.h"

#include "models/transversal.h"
#include "roadlib/angulos.h"
#include "tunnel/model/traza_polilinea.h"
#include "tunnel/model/colocador_seccion.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/model/teselador_areas.h"

#include <cmath>
#include <memory>

namespace galerix {

namespace {

constexpr double PI = angulos::PI_EXACTO;


}  // namespace

AreasPerfil calculaAreasPerfil(const Transversal& medido, double cotaRasante, const Eje& contorno, bool cerrado,
                               double epsilonMaximo, double cotaClip, bool incluirRodadura) {
    AreasPerfil a;
    const Traza teorica = convierteEjeAPolilinea(contorno, cerrado || incluirRodadura);
    Traza m = convierteTransversalAPolilinea(medido, cotaRasante);
    // Stray points go before the level cut, so they cannot shape where the profile is clipped.
    // Whether the profile is open is decided only after both steps.
    m = filtraPorDistancia(m, EjeTransformado(contorno), epsilonMaximo);
    bool cortada = false;
    m = recortaPorCota(m, cotaClip, cortada);
    if (m.size() < 2)
        return a;
    Polilinea pm = polilineaDeTraza(m);
    const bool abierto = !pm.esCerrada();
    Traza tramo = teorica;
    if (abierto && !incluirRodadura) {
        auto e = std::make_unique<Eje>(recortaContorno(contorno, m));
        // If no stretch can be cut out between the profile's ends, tramo remains the whole
        // outline.
        if (e->getNumElementos() > 0)
            tramo = convierteEjeAPolilinea(*e, true);
    } else if (abierto) {
        pm = polilineaDeTraza(proyectaExtremos(m, contorno));
    }
    const Polilinea referencia = polilineaDeTraza(discretizaArcos(teorica, 0.25));
    Polilinea t2 = polilineaDeTraza(discretizaArcos(tramo, 0.25));
    // Taken after the ends may have been moved onto the outline, so with the road surface included
    // the enclosed area counts that shift.
    a.excavada = pm.calculaArea();
    TeseladorAreas teselador;
    // An open profile whose ends were moved onto the outline is handled by the closed method, like
    // one that closes by itself.
    if (!abierto || incluirRodadura)
        teselador.teselaCerradas(referencia, t2, pm);
    else
        teselador.teselaAbiertas(referencia, t2, pm);
    a.fuera = teselador.getAreaFuera();
    a.dentro = teselador.getAreaDentro();
    return a;
}

namespace {

// Whether the point lies square to the axis at the chainage, or in the wedge
// between the two elements of a joint: a point before the axis's start or
// past its end is caught by the nearest joint, yet does not lie along it.
bool estaFrenteAlEje(const EjeTransformado& eje, double x, double y, double pk) {
    double px = 0, py = 0;
    if (!eje.getPunto(pk, px, py))
        return false;
    const double vx = x - px, vy = y - py;
    // Grows with the distance to the axis to absorb rounding: 0.001 beside it, 0.002 at 1000
    // units.
    const double tolerancia = 0.001 + 1e-6 * std::hypot(vx, vy);
    double antes = 0, despues = 0;
    const bool hayAntes = eje.getAzimut(pk - 0.001, antes), hayDespues = eje.getAzimut(pk + 0.001, despues);
    if (!hayAntes && !hayDespues)
        return false;
    const double a0 = (hayAntes ? antes : despues) * PI / 200, a1 = (hayDespues ? despues : antes) * PI / 200;
    // The point must not lie behind the direction arriving at the foot nor ahead of the one
    // leaving it. For an axis starting at (0, 0) with azimuth 0, the point (5, -3) has its foot at
    // the start and a component of -3 along the axis, so it is rejected.
    return vx * std::sin(a0) + vy * std::cos(a0) >= -tolerancia && vx * std::sin(a1) + vy * std::cos(a1) <= tolerancia;
}

}  // namespace

MedidaPunto midePunto(double x, double y, double z, const EjeTransformado& ejeTransformado, const Eje& eje,
                      const Rasante& rasante, const ejes::Peralte& peralte, const AsignacionSecciones& asignaciones) {
    MedidaPunto m;
    if (!ejeTransformado.proyecta(x, y, m.pk, m.desplazamiento) || !estaFrenteAlEje(ejeTransformado, x, y, m.pk))
        return {};
    m.enEje = true;
    double cota = 0;
    if (!rasante.getCota(m.pk, &cota))
        return m;
    m.conCota = true;
    m.difCota = z - cota;
    double izquierdo = 0, derecho = 0;
    peralte.getPeralte(m.pk, izquierdo, derecho);
    const double f = calculaFactorCurva(1, m.pk, eje);
    auto contorno = std::make_unique<Eje>();
    bool cerrado = false;
    // The road surface is left out, so the deviation refers to the section's own outline.
    if (!asignaciones.calculaSeccionTeorica(m.pk, izquierdo, derecho, f, false, *contorno, cerrado))
        return m;
    const EjeTransformado t(*contorno);
    double s = 0, e = 0, xp = 0, yp = 0;
    // In the plane of the section, the offset from the axis is X and the height above the grade
    // line is Y.
    if (!proyectaEnContorno(t, m.desplazamiento, m.difCota, s, e) || !t.getPunto(s, xp, yp))
        return m;
    m.conDesviacion = true;
    m.desviacion = std::hypot(m.desplazamiento - xp, m.difCota - yp);
    if (e > 0)
        m.desviacion = -m.desviacion;
    return m;
}

void recorrePerfiles(const ListaTransversales& lista, const Eje& eje, const Rasante& rasante,
                     const ejes::Peralte& peralte, const AsignacionSecciones& asignaciones, const RangoPerfiles& rango,
                     const std::function<void(int, int)>& progreso, const VisitaPerfil& visita) {
    const int total = lista.getNumTransversales();
    int i = 0;
    auto contorno = std::make_unique<Eje>();
    for (const Transversal& t : lista.transversales) {
        // Called before the filters, so skipped sections also advance the progress.
        if (progreso)
            progreso(i, total);
        ++i;
        const double pk = t.getPK();
        if (!(rango.pkFinal >= rango.pkInicial && pk >= rango.pkInicial && pk <= rango.pkFinal))
            continue;
        double z = 0;
        if (!rasante.getCota(pk, &z))
            continue;
        double izquierdo = 0, derecho = 0;
        peralte.getPeralte(pk, izquierdo, derecho);
        const double f = calculaFactorCurva(1, pk, eje);
        bool cerrado = false;
        if (!asignaciones.calculaSeccionTeorica(pk, izquierdo, derecho, f, rango.incluirRodadura, *contorno, cerrado))
            continue;
        // The same outline object is refilled for the next section, so a visitor that needs it
        // later must copy it.
        visita(t, z, *contorno, cerrado);
    }
}

}  // namespace galerix
