/*
 * Draws an axis as a polyline and, on request, ties the two together. dibuja erases the remembered
 * polyline, writes the header, the vertices of each element and the end of the sequence, and notes
 * how many vertex entities each element took. vinculaEntidad then needs those counts to find,
 * among all the vertices, the ones that stand for an axis vertex. It takes the last entity of the
 * drawing as the polyline, so nothing else may be created in between.
 */
#include "tunnel/dibujo/dibujo_eje_tunel.h"

#include "host/arx.h"
#include "roadlib/angulos.h"
#include "roadlib/configuracion.h"
#include "tunnel/model/rutas_proyecto.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/datos_extendidos.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/error.h"
#include "tunnel/comun/geometria.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/variables.h"

#include <climits>
#include <cmath>
#include <string>

namespace galerix {

namespace {

constexpr double PI = angulos::PI_REDONDEADO;

// Values within 0.001 of zero count as zero, so a radius that small gives a bulge of 0.
int signo(double x) { return x > 0.001 ? 1 : (x < -0.001 ? -1 : 0); }

void datosMarca(const MarcaConf& m) {
    anadeDatoEntero(1);
    anadeDatoReal(m.longitud1);
    anadeDatoReal(m.longitud2);
    anadeDatoEntero(m.tipo);
}

// The order of these items is the layout of the record; a reader of the data depends on it.
void datosVertice(const VerticeEje& v) {
    anadeDatoReal(v.PK);
    anadeDatoEntero(v.tipo);
    anadeDatoReal(v.azimut);
    anadeDatoReal(v.radio);
    anadeDatoReal(v.parametro);
    anadeDatoReal(v.longitud);
    anadeDatoReal(v.X);
    anadeDatoReal(v.Y);
}

}  // namespace

// The bulge is twice the sagitta over the chord, the sagitta being r(1 - cos(half the turn)). With
// r = 100 and a quarter turn, the chord is 141.42 and the sagitta 29.29, which gives -0.414. The
// end angle is raised by a turn when a clockwise arc passes zero, and the start angle when a
// counterclockwise one does; a null chord returns 0 before the division.
double calculaCurvatura(double c, double a0, double a1, double r) {
    const double dosPi = angulos::DOS_PI_REDONDEADO;
    if (a0 > a1 && r > 0)
        a1 += dosPi;
    else if (a0 < a1 && r < 0)
        a0 += dosPi;
    if (c == 0.0)
        return 0.0;
    return -signo(r) * 2.0 * std::fabs(r) * (1.0 - std::cos(std::fabs(a1 - a0) / 2.0)) / c;
}

// The entity and its handle are forgotten even when the host refuses the deletion, so the axis
// counts as not drawn afterwards.
bool EjeDibujable::borraDibujo() {
    if (!estaDibujado())
        return false;
    const bool borrado = acdbEntDel(entidad_) == RTNORM;
    entidad_[0] = entidad_[1] = 0;
    manejador_[0] = 0;
    return borrado;
}

// Needs a vertex after i, whose position gives the chord. Azimuths are in gons, 400 to the turn,
// hence the PI / 200; the turn itself is length over radius, so an arc of 157.08 with radius 100
// adds 1.5708 radians.
double EjeDibujable::getCurvaturaElemento(int i) const {
    const VerticeEje& a = (*this)[i];
    const VerticeEje& b = (*this)[i + 1];
    const double c = std::hypot(b.X - a.X, b.Y - a.Y);
    if (a.radio == 0.0)
        return 0.0;
    const double a0 = a.azimut * PI / 200.0;
    const double a1 = a0 + a.longitud / a.radio;
    return calculaCurvatura(c, a0, a1, a.radio);
}

void EjeDibujable::getPuntoClotoide(int i, double s, double& x, double& y) const {
    Punto3D p;
    double azimut = 0.0;
    const VerticeEje& v = (*this)[i];
    x = v.X;
    y = v.Y;
    // When the axis gives no point at that chainage, the start of the element stands.
    if (getPuntoEnPK(v.PK + s, 0.0, p, azimut)) {
        x = p.x;
        y = p.y;
    }
}

int EjeDibujable::dibujaElemento(int i) const {
    const VerticeEje& v = (*this)[i];
    ads_point p = {v.X, v.Y, v.Z};
    switch (v.tipo) {
    case 0: creaVertice(p, 0.0, nullptr); return 1;
    // The last vertex has no next one to measure a chord to, so its bulge is 0.
    case 1: creaVertice(p, i + 1 < getNumElementos() ? getCurvaturaElemento(i) : 0.0, nullptr); return 1;
    case 2: {
        creaVertice(p, 0.0, nullptr);
        int n = 1;
        const double d = RealConf("Eje", "DistClotoide", 1.0, 0.001, 100000.0).getValor();
        for (int k = 1;; ++k) {
            const double s = k * d;
            // The end of the clothoid is left out because the next element draws it as its own
            // vertex. With a step of 1 and a length of 3.5, the points are the start and 1, 2 and
            // 3, so 4 is returned.
            if (!(s < v.longitud))
                break;
            ads_point q = {0.0, 0.0, 0.0};
            getPuntoClotoide(i, s, q[0], q[1]);
            creaVertice(q, 0.0, nullptr);
            ++n;
        }
        return n;
    }
    default: lanzaError(getMensaje(CAT_KVR, 71, 1));
    }
}

// The old drawing goes even when the axis is now empty. Without vincula the new polyline is not
// remembered, so a later call will not erase it.
void EjeDibujable::dibuja(bool vincula) {
    borraDibujo();
    const int n = getNumElementos();
    if (n == 0)
        return;
    const int color = EnteroConf("Eje", "ColorEje", 7, 1, 255).getValor();
    StrConf capa("Eje", "CapaEje", getMensaje(CAT_CAPAS, 4, 1));
    creaCapa(capa.getValor(), color);
    apilaVariable("BLIPMODE", 0);
    creaCabeceraPolilinea(false, nullptr);
    std::vector<int> numeros;
    for (int i = 0; i < n; ++i)
        numeros.push_back(dibujaElemento(i));
    creaFinSecuencia(nullptr);
    if (vincula)
        vinculaEntidad(numeros);
    desapilaVariables(1);
}

void EjeDibujable::vinculaEntidad(const std::vector<int>& numeros) {
    // The first two vertices give the starting azimuth stored below, so a single one is an error.
    const int n = getNumElementos();
    if (n < 2)
        lanzaError(getMensaje(CAT_BASICO, 0, 123));
    if (acdbEntLast(entidad_) != RTNORM)
        lanzaError(getMensaje(CAT_BASICO, 0, 89));
    getManejador(entidad_, manejador_);

    const VerticeEje& v0 = (*this)[0];
    const VerticeEje& v1 = (*this)[1];
    const ads_point p0 = {v0.X, v0.Y, 0.0}, p1 = {v1.X, v1.Y, 0.0};
    const NormaEje& norma = getNorma();
    const AcotacionConf& a = getAcotacion();
    iniciaDatosExtendidos("KVR");
    anadeDatoEntero(6);
    anadeDatoReal(calculaAzimut(p0, p1));
    anadeDatoTexto(getNombreFichero(norma.fichero).c_str());
    anadeDatoReal(norma.velocidad);
    anadeDatoEntero(norma.entero);
    anadeDatoEntero(1);
    anadeDatoEntero(a.dibujada);
    anadeDatoEntero(a.acotaPS);
    anadeDatoReal(a.marcaCorta);
    anadeDatoReal(a.marcaLarga);
    anadeDatoReal(a.alturaAcotacion);
    anadeDatoReal(a.escalaAcotacion);
    // An empty layer or style name is replaced by a default, so neither item is stored empty.
    anadeDatoTexto(*a.capa ? a.capa : getMensaje(CAT_CAPAS, 4, 8));
    anadeDatoTexto(*a.estilo ? a.estilo : "STANDARD");
    datosMarca(a.corta);
    datosMarca(a.larga);
    datosMarca(a.singular);
    anadeDatoEntero(EnteroConf("Eje", "AcotacionPuntoInterseccion", 0, INT_MIN, INT_MAX).getValor());
    anadeDatoTexto(rutaFichero.c_str());
    if (asignaDatosExtendidos(entidad_) != RTNORM)
        lanzaError(getMensaje(CAT_BASICO, 0, 89));

    // The vertex entities follow their polyline in the drawing.
    ads_name e = {entidad_[0], entidad_[1]};
    for (int i = 0; i < n; ++i) {
        if (acdbEntNext(e, e) != RTNORM)
            lanzaError(getMensaje(CAT_BASICO, 0, 123));
        iniciaDatosExtendidos("KVR");
        datosVertice((*this)[i]);
        if (asignaDatosExtendidos(e) != RTNORM)
            lanzaError(getMensaje(CAT_BASICO, 0, 89));
        // Steps over the extra vertices of a clothoid so that the next turn lands on the next axis
        // vertex. With counts 1, 4, 1 the data goes on vertex entities 1, 2 and 6.
        const int saltar = i < static_cast<int>(numeros.size()) ? numeros[static_cast<size_t>(i)] - 1 : 0;
        for (int k = 0; k < saltar; ++k)
            if (acdbEntNext(e, e) != RTNORM)
                lanzaError(getMensaje(CAT_BASICO, 0, 123));
    }
}

}  // namespace galerix
