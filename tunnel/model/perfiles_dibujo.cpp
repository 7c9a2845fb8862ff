#include "tunnel/model/perfiles_dibujo.h"

#include "models/transversal.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/cotas_desviacion.h"
#include "tunnel/model/teselador_areas.h"
#include "tunnel/module/polilinea.h"

#include <vector>

namespace galerix {

namespace {

void une(Extension& caja, const Extension& otra) { caja.une(otra); }

Polilinea aPolilinea(const Traza& t) {
    Polilinea p;
    for (const VerticeTraza& v : t) {
        VerticePolilinea w;
        w.x = v.x;
        w.y = v.y;
        w.z = v.z;
        w.curvatura = v.bulge;
        p.anade(w);
    }
    return p;
}

Traza aTraza(const Polilinea& p) {
    Traza t;
    for (int i = 0; i < p.getNumElementos(); ++i) {
        VerticeTraza v;
        v.x = p[i].x;
        v.y = p[i].y;
        v.z = p[i].z;
        v.bulge = p[i].curvatura;
        t.push_back(v);
    }
    return t;
}

}  // namespace

Extension extensionDibujoPerfil(const Transversal& t, const AsignacionSecciones& asignaciones, double z0, double corte,
                                double escalaTexto, int banderas, bool incluyeRodadura) {
    Extension caja = calculaExtension(convierteTransversalAPolilinea(t, z0));
    Eje contorno;
    bool cerrado = false;
    if (!asignaciones.calculaSeccionTeorica(t.getPK(), 0, 0, 0, incluyeRodadura, contorno, cerrado))
        return caja;
    une(caja, calculaExtension(convierteEjeAPolilinea(contorno, cerrado || incluyeRodadura)));
    Punto3D e, r, p;
    if (asignaciones.getVectoresReferencia(t.getPK(), e, r, p))
        for (const Punto3D& q : {e, r, p})
            une(caja, Extension(q, q));
    if (contorno.getNumElementos() <= 1)
        return caja;
    std::vector<CotaDesviacion> cotas;
    const EjeTransformado et(&contorno);
    calculaCotasDesviacion(t, z0, corte, et, banderas, cotas);
    for (const CotaDesviacion& c : cotas)
        une(caja, c.getExtension(escalaTexto));
    return caja;
}

Extension calculaExtensionTeoricas(const AsignacionSecciones& asignaciones, double pk0, double pk1, double incremento,
                                   bool incluyeRodadura) {
    Extension caja;
    if (!(incremento > 0))
        return caja;
    Eje contorno;
    // Counted, not accumulated: the last chainage is not lost to rounding.
    for (long i = 0;; ++i) {
        const double c = pk0 + static_cast<double>(i) * incremento;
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

ComparacionPerfil comparaPerfil(const Transversal& t, double z, const Eje& contorno, bool cerrado, double epsilon,
                                double corte, bool incluyeRodadura, Traza* medido, Traza* teorico) {
    ComparacionPerfil a;
    const Traza tt = convierteEjeAPolilinea(contorno, cerrado || incluyeRodadura);
    const Polilinea referencia = aPolilinea(discretizaArcos(tt, 0.25));
    a.teorica = referencia.calculaArea();
    Traza m = convierteTransversalAPolilinea(t, z);
    m = filtraPorDistancia(m, EjeTransformado(contorno), epsilon);
    bool cortada = false;
    m = recortaPorCota(m, corte, cortada);
    if (m.size() < 2) {
        if (medido)
            *medido = m;
        if (teorico)
            *teorico = discretizaArcos(tt, 0.25);
        return a;
    }
    Polilinea pm = aPolilinea(m);
    const bool abierto = !pm.esCerrada();
    Traza tramo = tt;
    if (abierto && !incluyeRodadura) {
        const Eje e = recortaContorno(contorno, m);
        if (e.getNumElementos() > 0)
            tramo = convierteEjeAPolilinea(e, true);
    } else if (abierto) {
        pm = aPolilinea(proyectaExtremos(m, contorno));
    }
    Polilinea t2 = aPolilinea(discretizaArcos(tramo, 0.25));
    a.excavada = pm.calculaArea();
    if (medido)
        *medido = aTraza(pm);
    if (teorico)
        *teorico = aTraza(t2);
    TeseladorAreas tes;
    if (!abierto || incluyeRodadura)
        tes.teselaCerradas(referencia, t2, pm);
    else
        tes.teselaAbiertas(referencia, t2, pm);
    a.fuera = tes.getAreaFuera();
    a.dentro = tes.getAreaDentro();
    return a;
}

}  // namespace galerix
