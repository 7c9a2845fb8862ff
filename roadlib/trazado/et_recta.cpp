/*
 * Keeps a straight as two end points and derives the rest from them. Edits of the geometry move
 * one or both ends and finish in recalcula, which refreshes the start point, length and azimuth
 * that the other queries read. The setters of start, azimuth and length first place the second end
 * from those stored values, so they depend on the previous edit having left them current.
 * Crossings with another element are passed to that element's own typed method, while edits that
 * affect neighbours are passed to the owning alignment. The free functions at the end treat
 * straights as unbounded lines.
 */
#include "roadlib/trazado/et_recta.h"

#include "platform/texto.h"
#include "roadlib/eje.h"
#include "roadlib/trazado/alineacion.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"

#include <cmath>

using trazado::distancia;

EtRecta::EtRecta() = default;

EtRecta::EtRecta(const VerticeEje& v) { EtRecta::setVertice(v); }

EtRecta::EtRecta(const EtRecta& otra) : ElementoTrazado(otra), extremo1_(otra.extremo1_), extremo2_(otra.extremo2_) {}

EtRecta& EtRecta::operator=(const EtRecta& otra) {
    if (this == &otra)
        return *this;
    ElementoTrazado::operator=(otra);
    extremo1_ = otra.extremo1_;
    extremo2_ = otra.extremo2_;
    return *this;
}

EtRecta::EtRecta(const Punto3D& a, const Punto3D& b) : extremo1_(a), extremo2_(b) {
    puntoInicial_ = a;
    longitud_ = distancia(a, b);
    // Lasts only when the ends are within the tolerance of each other; otherwise recalcula
    // replaces it with the exact direction.
    azimutInicial_ = calculaAzimut(a, b);
    recalcula();
}

// Starts as a full copy, so a straight too short to define a direction still has the azimuth of
// the original after the shift.
EtRecta::EtRecta(const EtRecta& otra, double desplazamiento) : EtRecta(otra) {
    desplazaSegmento(extremo1_, extremo2_, desplazamiento);
    recalcula();
}

void EtRecta::recalcula() {
    puntoInicial_ = extremo1_;
    longitud_ = distancia(extremo1_, extremo2_);
    // Ends this close give no reliable direction, so the former azimuth stays. A straight set to
    // length 0 and then to 50 therefore grows again along its old direction.
    if (longitud_ > geo::TOLERANCIA) {
        // The exact direction, so that the end given by the azimuth and the
        // length is the second end point (calculaAzimut's dead bands would
        // snap a straight close to east or west onto 100 or 300).
        azimutInicial_ = trazado::azimutHacia(extremo1_, extremo2_);
        calculado_ = 1;
    }
}

ElementoTrazado* EtRecta::clona() const { return new EtRecta(*this); }

// Moves the straight without turning it: the second end is placed again from p with the stored
// length and azimuth. Its height is saved first and put back, because enAzimut knows nothing of
// the far end.
void EtRecta::setPuntoInicial(const Punto3D& p) {
    const double z = extremo2_.z;
    extremo1_ = p;
    extremo2_ = trazado::enAzimut(p, longitud_, azimutInicial_);
    extremo2_.z = z;
    recalcula();
}

// Turns the straight about its start point, keeping the length and the height of the far end.
void EtRecta::setAzimutInicial(double azimut) {
    azimutInicial_ = trazado::reduceAzimut(azimut);
    extremo1_ = puntoInicial_;
    const double z = extremo2_.z;
    extremo2_ = trazado::enAzimut(puntoInicial_, longitud_, azimutInicial_);
    extremo2_.z = z;
    recalcula();
}

// Only the foot of p on the line is used, so the end slides along the straight: for (0,0)-(0,100),
// p = (30,80) gives the end (0,80). The result of proyecta is ignored because the foot may fall
// beyond the present ends. A foot behind the start reverses the azimuth in recalcula.
void EtRecta::setPuntoFinal(const Punto3D& p) {
    Punto3D pie;
    proyecta(p, pie);
    extremo2_ = pie;
    recalcula();
}

// The start stays fixed and the end moves along the azimuth. A negative length puts the end behind
// the start, after which recalcula stores a positive length and the opposite azimuth.
void EtRecta::setLongitud(double longitud) {
    longitud_ = longitud;
    const double z = extremo2_.z;
    extremo2_ = trazado::enAzimut(extremo1_, longitud, azimutInicial_);
    extremo2_.z = z;
    recalcula();
}

bool EtRecta::recorta(const ElementoTrazado& otro, double tolerancia) {
    return recortaElemento(*this, otro, tolerancia);
}

void EtRecta::invierte() {
    const Punto3D a = extremo1_;
    extremo1_ = extremo2_;
    extremo2_ = a;
    invierteInicio();
    // Must come last, so that the start, length and azimuth are those of the swapped ends.
    recalcula();
}

// There is no range check: a distance below 0 or above the length gives a point on the
// prolongation. The returned reference is punto itself.
Punto3D& EtRecta::getPuntoEn(double s, Punto3D& punto) const {
    punto = trazado::enAzimut(puntoInicial_, s, azimutInicial_);
    return punto;
}

// The distance d is measured from the first end and is written only when the point is accepted, so
// the caller must not read it after false.
bool EtRecta::contienePunto(const Punto3D& p, double tolerancia, double* d) const {
    if (!estaEnSegmentoTol(extremo1_, extremo2_, p, tolerancia))
        return false;
    if (d != nullptr)
        *d = parametroEnSegmento(extremo1_, extremo2_, p) * longitud_;
    return true;
}

// The foot is stored even when the result is false, which means that it lies outside the segment;
// setPuntoFinal relies on this.
bool EtRecta::proyecta(const Punto3D& p, Punto3D& pie) const {
    pie = trazado::pieEnLinea(extremo1_, extremo2_, p);
    return contienePunto(pie, geo::TOLERANCIA);
}

double EtRecta::getAzimutEn(double) const { return azimutInicial_; }

void EtRecta::getVertice(VerticeEje& v, int directo) const {
    Punto3D p = puntoInicial_;
    double azimut = azimutInicial_;
    // Read backwards, the vertex sits at the far end and looks the other way: azimuth 300 becomes
    // 500, reduced to 100.
    if (directo < 1) {
        azimut = trazado::reduceAzimut(azimut + 200.0);
        p = getPuntoFinal();
    }
    v.PK = 0.0;
    v.tipo = 0;
    v.X = p.x;
    v.Y = p.y;
    v.Z = p.z;
    v.azimut = azimut;
    v.radio = 0.0;
    v.parametro = 0.0;
    v.longitud = longitud_;
}

int EtRecta::intersecta(const ElementoTrazado& otro, std::vector<Punto3D>& cortes) const {
    return otro.intersectaRecta(*this, cortes);
}

int EtRecta::intersectaCurva(const EtCurva& curva, std::vector<Punto3D>& cortes) const {
    return curva.intersectaRecta(*this, cortes);
}

// Gives at most one crossing, and any previous content of cortes is lost. Coincident straights
// give none, but esIgual compares start and direction, so the same segment run backwards is not
// caught by that test.
int EtRecta::intersectaRecta(const EtRecta& otra, std::vector<Punto3D>& cortes) const {
    cortes.clear();
    if (esIgual(otra))
        return 0;
    Punto3D corte;
    if (!interseccionSegmentos(extremo1_, extremo2_, otra.extremo1_, otra.extremo2_, corte, true, true))
        return 0;
    // The crossing of the lines, computed exactly, unless an end point was
    // taken as the crossing.
    Punto3D exacto;
    if (!puntosIguales(corte, extremo1_) && !puntosIguales(corte, extremo2_) &&
        trazado::corteLineas(extremo1_, extremo2_, otra.extremo1_, otra.extremo2_, exacto))
        corte = exacto;
    cortes.push_back(corte);
    return 1;
}

int EtRecta::intersectaClotoide(const EtClotoide& clotoide, std::vector<Punto3D>& cortes) const {
    return clotoide.intersectaRecta(*this, cortes);
}

// A straight accepts a neighbour of whatever kind, so none of these tests looks at its argument or
// writes a message.
bool EtRecta::puedeSerOrigen(char*, size_t) const { return true; }
bool EtRecta::admiteAnteriorClotoide(const EtClotoide&) const { return true; }
bool EtRecta::admiteAnteriorCurva(const EtCurva&) const { return true; }
bool EtRecta::admiteAnteriorRecta(const EtRecta&) const { return true; }
bool EtRecta::admiteAnterior(const ElementoTrazado&) const { return true; }
bool EtRecta::admiteSiguienteClotoide(const EtClotoide&) const { return true; }
bool EtRecta::admiteSiguienteCurva(const EtCurva&) const { return true; }
bool EtRecta::admiteSiguienteRecta(const EtRecta&) const { return true; }
bool EtRecta::admiteSiguiente(const ElementoTrazado&) const { return true; }

ElementoTrazado* EtRecta::creaParalela(double desplazamiento) const { return new EtRecta(*this, desplazamiento); }

// This straight keeps the first part and the caller receives the rest: 120 divided at 40 leaves 40
// here and 80 in the new element. Dividing at 0 or at the full length is allowed and leaves one
// part without length.
ElementoTrazado* EtRecta::divide(double s) {
    // Written as a negated range so that a NaN distance is refused too.
    if (!(s >= 0.0 && s <= longitud_))
        return nullptr;
    Punto3D p;
    getPuntoEn(s, p);
    // Saved now because setLongitud overwrites the length that the second part is computed from.
    const double total = longitud_;
    auto* copia = new EtRecta(*this);
    copia->copiaTodoDe(*this);
    setLongitud(s);
    copia->setPuntoInicial(p);
    copia->setLongitud(total - s);
    return copia;
}

bool EtRecta::esCurvaCircular(const void*) const { return false; }

bool EtRecta::setVertice(const VerticeEje& v) {
    ElementoTrazado::setVertice(v);
    // The base class has just loaded start, azimuth and length; both ends must be rebuilt from
    // them before recalcula, which would otherwise restore the old geometry. A vertex of another
    // type is loaded as well, but the result is false.
    extremo1_ = puntoInicial_;
    extremo2_ = getPuntoFinal();
    recalcula();
    return v.tipo == 0;
}

void EtRecta::escribeDefinicion(char* texto, size_t tam) const {
    plataforma::formateaEn(texto, tam, "0, %lf", longitud_);
}

void EtRecta::reservado1() {}

bool EtRecta::escribeListado(FILE* f) const {
    if (f == nullptr || std::ferror(f))
        return false;
    // A failed write is reported through the negative value that fputs returns.
    const std::string linea = plataforma::formatea("%s %8.3lf %12.3lf\n", getNombreTipo(), azimutInicial_, longitud_);
    return std::fputs(linea.c_str(), f) >= 0;
}

int EtRecta::getTipo() const { return 1; }
int EtRecta::getOpciones() const { return 256; }
int EtRecta::cumpleCondicion(int, int, int) const { return 0; }

bool EtRecta::esPrimero() const { return alineacion_ == nullptr; }

// Tells whether the length can change without disturbing a tangency. The first and last straights
// qualify at once; one in between needs a straight after it, which can be aimed again, and no
// curve or clothoid after that one. In straight-straight-curve-straight, index 1 fails at i + 1;
// in curve-straight-straight-curve it fails at i + 2.
bool EtRecta::compruebaVecinos() const {
    if (alineacion_ == nullptr)
        return true;
    const int i = getIndice();
    const int n = alineacion_->getNumElementos();
    // The alignment pointer may be set although the alignment does not hold this element, as with
    // a part cut off by divide.
    if (i < 0)
        return false;
    if (i == 0 || i >= n - 1)
        return true;
    if (alineacion_->getElementoTrazado(i + 1)->getTipo() != 1)
        return false;
    if (i + 2 >= n)
        return true;
    return alineacion_->getElementoTrazado(i + 2)->getTipo() == 1;
}

// This edit and the two below need the alignment, since neighbours may have to follow; a straight
// without one refuses them and stays unchanged.
bool EtRecta::cambiaMedida(double longitud) {
    return alineacion_ != nullptr && alineacion_->cambiaLongitudRecta(longitud, this);
}

bool EtRecta::trasladaA(const Punto3D& p) { return alineacion_ != nullptr && alineacion_->trasladaA(p, this); }

bool EtRecta::giraA(double azimut) { return alineacion_ != nullptr && alineacion_->giraA(azimut, this); }

const char* EtRecta::getNombreTipo() const { return getTexto(4, 2, 1); }

void EtRecta::mueveExtremoCercano(const Punto3D& ref, const Punto3D& q) {
    if (distancia(ref, extremo2_) <= distancia(ref, extremo1_))
        extremo2_ = q;
    else
        extremo1_ = q;
    recalcula();
}

void EtRecta::ajustaExtremo(const Punto3D& ref, const Punto3D& q) {
    const double a1 = calculaAzimut(ref, extremo1_);
    const double a2 = calculaAzimut(ref, extremo2_);
    // Differences the short way round, so that directions on either side of
    // north compare as close.
    if (trazado::difAzimut(a1, a2) < 1.0) {
        mueveExtremoCercano(ref, q);
        return;
    }
    // With ref at (0,0), ends at (0,-50) and (0,100) and q at (0,20), the second end shares the
    // direction of q, so the first one is replaced and (0,20)-(0,100) remains.
    const double a3 = calculaAzimut(ref, q);
    if (trazado::difAzimut(a2, a3) >= trazado::difAzimut(a1, a3))
        extremo2_ = q;
    else
        extremo1_ = q;
    recalcula();
}

bool EtRecta::cortaEn(const Punto3D& p, double azimut) {
    const double a1 = calculaAzimut(p, extremo1_);
    const double a2 = calculaAzimut(p, extremo2_);
    // Seen from a point between the ends, the two directions are opposite; nearly equal ones mean
    // that p lies beyond an end.
    if (azimutsIguales(a1, a2, 10.0))
        return false;
    const bool primero = azimutsIguales(a1, azimut, 10.0);
    const bool segundo = azimutsIguales(a2, azimut, 10.0);
    // Possible when the directions differ by little more than the margin: 0 and 16 both match
    // azimuth 8, and there is no telling which part to drop.
    if (primero && segundo)
        return false;
    if (primero)
        extremo1_ = p;
    else
        extremo2_ = p;
    recalcula();
    return true;
}

// For azimuth 30 the reverse is 230: a target of 100 is 70 away from the first and 130 from the
// second, so 30 is returned.
double EtRecta::getSentidoHacia(double azimut) const {
    const double inverso = trazado::reduceAzimut(azimutInicial_ + 200.0);
    return trazado::difAzimut(azimutInicial_, azimut) < trazado::difAzimut(inverso, azimut) ? azimutInicial_ : inverso;
}

int EtRecta::getLado(const Punto3D& p) const { return ladoPunto(extremo1_, extremo2_, p); }

double EtRecta::getDistancia(const Punto3D& p) const { return distanciaARecta(extremo1_, extremo2_, p); }

bool EtRecta::esIgual(const EtRecta& otra) const {
    return distancia(puntoInicial_, otra.puntoInicial_) < geo::TOLERANCIA &&
           trazado::difAzimut(azimutInicial_, otra.azimutInicial_) < geo::TOLERANCIA &&
           std::fabs(longitud_ - otra.longitud_) < geo::TOLERANCIA;
}

bool intersectaLineas(const EtRecta& a, const EtRecta& b, Punto3D& corte) {
    return trazado::corteLineas(a.getExtremo1(), a.getExtremo2(), b.getExtremo1(), b.getExtremo2(), corte);
}

namespace {
// The point of a straight that stands for it in side and angle tests: its
// middle, or its end farther from the crossing when the middle is too close.
Punto3D referenciaRecta(const EtRecta& r, const Punto3D& vertice) {
    const Punto3D medio = puntoMedio(r.getExtremo1(), r.getExtremo2());
    if (distancia(medio, vertice) > geo::TOLERANCIA)
        return medio;
    // A middle lying on the crossing has no direction from it, so an end has to stand in.
    return distancia(r.getExtremo1(), vertice) >= distancia(r.getExtremo2(), vertice) ? r.getExtremo1()
                                                                                      : r.getExtremo2();
}
}  // namespace

// The directions of the lines give the angle only up to its supplement, since they depend on which
// end of each straight comes first. The angle seen from the crossing towards the straights decides
// between the two. With a running north into the crossing and b leaving it at 60 gon, d is 60 gon
// but the straights are seen 140 gon apart, so the supplement is returned. On parallel lines
// angulo is left untouched.
bool calculaDeflexion(const EtRecta& a, const EtRecta& b, Punto3D& vertice, double& angulo) {
    if (!intersectaLineas(a, b, vertice))
        return false;
    double d = std::fabs(trazado::anguloHacia(a.getExtremo1(), a.getExtremo2()) -
                         trazado::anguloHacia(b.getExtremo1(), b.getExtremo2()));
    d = trazado::reduceAngulo(d);
    // Folds the difference to the short way round: 340 degrees becomes 20.
    if (d > angulos::PI_EXACTO)
        d = angulos::DOS_PI_EXACTO - d;
    const Punto3D ra = referenciaRecta(a, vertice);
    const Punto3D rb = referenciaRecta(b, vertice);
    const Punto3D pa = trazado::pieEnLinea(a.getExtremo1(), a.getExtremo2(), ra);
    const Punto3D pb = trazado::pieEnLinea(b.getExtremo1(), b.getExtremo2(), rb);
    double visto = std::fabs(trazado::anguloHacia(vertice, pa) - trazado::anguloHacia(vertice, pb));
    if (visto > angulos::PI_EXACTO)
        visto = angulos::DOS_PI_EXACTO - visto;
    const double suplemento = angulos::PI_EXACTO - d;
    // The value seen from the crossing only makes the choice; the one returned comes from the line
    // directions.
    angulo = std::fabs(visto - d) <= std::fabs(visto - suplemento) ? d : suplemento;
    return true;
}
