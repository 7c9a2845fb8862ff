/*
 * Holds the state that straights, curves and clothoids share and the default answers they may
 * override. The end point and end azimuth are not stored: they come from the start and the length
 * through the virtual getPuntoEn and getAzimutEn, so a change of start moves the whole element.
 * Plain copies drop the identity, while copiaTodoDe, getIdentidad and restauraIdentidad carry it
 * across where an element is split or trimmed. casoRecorte only classifies an overlap, and
 * recortaElemento then cuts through divide. uneSiguiente hands the end of one element to the next,
 * so a chain has to be joined from its first element onwards.
 */
#include "roadlib/trazado/elemento_trazado.h"

#include "platform/texto.h"
#include "roadlib/eje.h"
#include "roadlib/trazado/alineacion.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

#include <cmath>

ElementoTrazado::ElementoTrazado() = default;

ElementoTrazado::ElementoTrazado(const VerticeEje& v) { ElementoTrazado::setVertice(v); }

ElementoTrazado::ElementoTrazado(const ElementoTrazado& otro) { *this = otro; }

ElementoTrazado& ElementoTrazado::operator=(const ElementoTrazado& otro) {
    // Self-assignment has to stop here, because the lines below would wipe the PK, the names and
    // the owner of the element itself.
    if (this == &otro)
        return *this;
    puntoInicial_ = otro.puntoInicial_;
    mensaje_ = otro.mensaje_;
    azimutInicial_ = otro.azimutInicial_;
    longitud_ = otro.longitud_;
    calculado_ = otro.calculado_;
    entidad_ = otro.entidad_;
    pk_ = 0.0;
    reservado1_ = 0;
    reservado2_ = 0;
    nombre1_[0] = '\0';
    nombre2_[0] = '\0';
    alineacion_ = nullptr;
    return *this;
}

ElementoTrazado::~ElementoTrazado() = default;

void ElementoTrazado::copiaTodoDe(const ElementoTrazado& otro) {
    *this = otro;
    // These fields can only be filled after the assignment above, which has just cleared them.
    pk_ = otro.pk_;
    reservado1_ = otro.reservado1_;
    reservado2_ = otro.reservado2_;
    plataforma::copiaAcotada(nombre1_, TAM_NOMBRE, otro.nombre1_);
    plataforma::copiaAcotada(nombre2_, TAM_NOMBRE, otro.nombre2_);
    alineacion_ = otro.alineacion_;
}

ElementoTrazado::Identidad ElementoTrazado::getIdentidad() const {
    Identidad id;
    id.pk = pk_;
    id.reservado1 = reservado1_;
    id.reservado2 = reservado2_;
    plataforma::copiaAcotada(id.nombre1, TAM_NOMBRE, nombre1_);
    plataforma::copiaAcotada(id.nombre2, TAM_NOMBRE, nombre2_);
    id.alineacion = alineacion_;
    return id;
}

void ElementoTrazado::restauraIdentidad(const Identidad& id) {
    pk_ = id.pk;
    reservado1_ = id.reservado1;
    reservado2_ = id.reservado2;
    plataforma::copiaAcotada(nombre1_, TAM_NOMBRE, id.nombre1);
    plataforma::copiaAcotada(nombre2_, TAM_NOMBRE, id.nombre2);
    alineacion_ = id.alineacion;
}

void ElementoTrazado::setPuntoInicial(const Punto3D& p) { puntoInicial_ = p; }

bool ElementoTrazado::puedeSerOrigen(char* mensaje, size_t tam) const {
    (void)mensaje;
    (void)tam;
    return true;
}

bool ElementoTrazado::setVertice(const VerticeEje& v) {
    puntoInicial_ = {v.X, v.Y, v.Z};
    azimutInicial_ = v.azimut;
    longitud_ = v.longitud;
    pk_ = v.PK;
    reservado1_ = 0;
    reservado2_ = 0;
    return true;
}

int ElementoTrazado::cumpleCondicion(int, int, int) const { return 1; }
int ElementoTrazado::preparaCondicion() { return 0; }

int ElementoTrazado::evaluaCondicion(int a, int b, int c) {
    preparaCondicion();
    return cumpleCondicion(a, b, c);
}

// An element outside any alignment counts as first. One whose alignment does not find it gets
// index -1 and so does not.
bool ElementoTrazado::esPrimero() const {
    if (alineacion_ == nullptr)
        return true;
    return getIndice() == 0;
}

bool ElementoTrazado::compruebaVecinos() const { return alineacion_ == nullptr; }

void ElementoTrazado::reservado2(void*) {}

int ElementoTrazado::esValido() const { return 1; }

void ElementoTrazado::getPuntoFinal(Punto3D& p) const { getPuntoEn(longitud_, p); }

Punto3D ElementoTrazado::getPuntoFinal() const {
    Punto3D p;
    getPuntoEn(longitud_, p);
    return p;
}

double ElementoTrazado::getAzimutFinal() const { return getAzimutEn(longitud_); }

void ElementoTrazado::setNombre1(const char* texto) {
    plataforma::copiaAcotada(nombre1_, TAM_NOMBRE, texto != nullptr ? texto : "");
}

void ElementoTrazado::setNombre2(const char* texto) {
    plataforma::copiaAcotada(nombre2_, TAM_NOMBRE, texto != nullptr ? texto : "");
}

int ElementoTrazado::getIndice() const { return alineacion_ != nullptr ? alineacion_->buscaElemento(this) : -1; }

int ElementoTrazado::casoRecorte(const ElementoTrazado& otro, double tol, double& resto) const {
    resto = longitud_ - otro.longitud_;
    // Written as a negation so that equal lengths and a difference that is not a number are both
    // refused. With 100 m here and 30 m in the other, resto is 70.
    if (!(resto > 0.0))
        return -1;
    const Punto3D S = puntoInicial_;
    const Punto3D E = getPuntoFinal();
    const Punto3D s = otro.puntoInicial_;
    const Punto3D e = otro.getPuntoFinal();
    using trazado::distancia;
    // The other element covers this one from its start: the last `resto`
    // metres are kept; from its end: the first `resto` metres.
    if (distancia(S, s) < tol && contienePunto(e, tol))
        return RECORTE_INICIO;
    if (distancia(E, e) < tol && contienePunto(s, tol))
        return RECORTE_FINAL;
    // The last two tests repeat the first two for another element that runs the opposite way,
    // whose end then touches this start or whose start touches this end.
    if (distancia(S, e) < tol && contienePunto(s, tol))
        return RECORTE_INICIO;
    if (distancia(E, s) < tol && contienePunto(e, tol))
        return RECORTE_FINAL;
    return RECORTE_NINGUNO;
}

bool ElementoTrazado::uneSiguiente(ElementoTrazado& siguiente) const {
    const Punto3D P = getPuntoFinal();
    const double a = getAzimutFinal();
    bool comprueba = false;
    double r = 0.0;
    double R = 0.0;
    if (getTipo() == 3 && siguiente.getTipo() == 2) {
        comprueba = true;
        r = static_cast<const EtClotoide&>(*this).getRadioFinal();
        R = static_cast<const EtCurva&>(siguiente).getRadioEje();
    } else if (getTipo() == 2 && siguiente.getTipo() == 3) {
        comprueba = true;
        r = static_cast<const EtClotoide&>(siguiente).getRadioInicial();
        R = static_cast<const EtCurva&>(*this).getRadioEje();
    }
    // A clothoid end of radius 0 is infinite and is not compared. Otherwise the product catches
    // opposite senses first, since the next test sees absolute values only: 300 against -300 is
    // refused here, 300 against 301 there.
    if (comprueba && r != 0.0) {
        if (R * r < 0.0)
            return false;
        if (std::fabs(std::fabs(r) - std::fabs(R)) > geo::TOLERANCIA)
            return false;
    }
    siguiente.setPuntoInicial(P);
    siguiente.setAzimutInicial(a);
    return true;
}

void ElementoTrazado::orientaDesde(const Punto3D& p) {
    if (trazado::distancia(puntoInicial_, p) > trazado::distancia(getPuntoFinal(), p))
        invierte();
}

// Both end values are read before either field is written, since they are computed from the start.
// An end azimuth of 350 gives 550, reduced to 150. Radii are left alone, so an element that has
// them must turn them itself.
void ElementoTrazado::invierteInicio() {
    const Punto3D fin = getPuntoFinal();
    const double azimut = getAzimutFinal();
    puntoInicial_ = fin;
    azimutInicial_ = trazado::reduceAzimut(azimut + 200.0);
}

// Azimuth 0 (north) gives 100 gon, a quarter turn from +X; azimuth 200 gives -100 gon, which is
// normalised to three quarters of a turn.
double ElementoTrazado::anguloDesdeAzimut(double azimut) {
    return normalizaRadianes((100.0 - azimut) * angulos::GON_A_RAD_REDONDEADO);
}

ElementoTrazado* creaElementoTrazado(const VerticeEje& v, double radioAnterior) {
    switch (v.tipo) {
    case 0: return new EtRecta(v);
    case 1: return new EtCurva(v);
    case 2: {
        auto* k = new EtClotoide(v);
        // A vertex carries a single radius, the one at the clothoid's end, so the start radius has
        // to come from the caller. Setting it recomputes the length and replaces the one read from
        // the vertex.
        if (radioAnterior != 0.0)
            k->setRadioInicial(radioAnterior);
        return k;
    }
    default: return nullptr;
    }
}
