/*
 * Keeps an arc as start, end, centre and a separate radius field, and moves, bounds, swaps and
 * serialises it. There are two serial forms: guardaDatos and leeDatos carry the base data and the
 * radius field, while guarda and lee carry the three points alone and derive the radius again. The
 * methods here that change the geometry call notifica only once the new values are all in place.
 */
#include "cad/arco.h"

#include "cad/manejadores.h"
#include "cad/registro.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

namespace cad {

Arco::Arco() : Figura(TIPO_ARCO) { creaManejadores(); }

Arco::Arco(const Arco& otro)
    : Figura(otro), inicio_(otro.inicio_), fin_(otro.fin_), centro_(otro.centro_), radio_(otro.radio_) {
    // The handlers are built around this object's own pointer, so a copy makes its own set.
    creaManejadores();
}

void Arco::creaManejadores() {
    cambiaManejadores(new ReferenciaArco(this), new ModificaArco(this), new SeleccionaArco(this));
}

Figura* Arco::clona() const { return new Arco(*this); }

void Arco::traslada(const Punto3D& v) {
    inicio_ += v;
    fin_ += v;
    centro_ += v;
    notifica();
}

void Arco::calculaLimites(Punto3D& min, Punto3D& max) const {
    min = minimo(minimo(inicio_, fin_), centro_);
    max = maximo(maximo(inicio_, fin_), centro_);
}

bool Arco::calculaLimitesEnVentana(const Punto3D&, const Punto3D&, Punto3D& min, Punto3D& max) const {
    calculaLimites(min, max);
    return true;
}

Punto3D Arco::getPuntoReferencia() const { return centro_; }

void Arco::intercambia(Figura& otra) {
    compruebaMismaClase(otra);
    // The cast checks nothing itself, so the class check has to come before it.
    Arco& o = static_cast<Arco&>(otra);
    Figura::intercambia(o);
    std::swap(inicio_, o.inicio_);
    std::swap(fin_, o.fin_);
    std::swap(centro_, o.centro_);
    std::swap(radio_, o.radio_);
    notifica();
    o.notifica();
}

void Arco::setInicio(const Punto3D& p) {
    inicio_ = p;
    notifica();
}

void Arco::setFin(const Punto3D& p) {
    fin_ = p;
    notifica();
}

void Arco::setCentro(const Punto3D& p) {
    centro_ = p;
    notifica();
}

// Three points of 24 bytes and an 8-byte radius make the 80; it must change together with what
// guardaDatos writes after the base data.
size_t Arco::getTamanoDatos() const { return TAMANO_DATOS_BASE + 80; }

void Arco::guardaDatos(EscritorBytes& escritor) const {
    Figura::guardaDatos(escritor);
    escritor.punto(inicio_);
    escritor.punto(fin_);
    escritor.punto(centro_);
    escritor.f64(radio_);
}

bool Arco::leeDatos(LectorBytes& lector) {
    DatosBase base;
    Punto3D inicio, fin, centro;
    double radio = 0.0;
    // Everything is read into locals first, so a read that fails halfway leaves the arc as it was.
    if (!leeDatosBase(lector, base) || !lector.punto(inicio) || !lector.punto(fin) || !lector.punto(centro) ||
        !lector.f64(radio))
        return false;
    aplicaDatosBase(base);
    inicio_ = inicio;
    fin_ = fin;
    centro_ = centro;
    radio_ = radio;
    notifica();
    return true;
}

void Arco::guarda(std::ostream& flujo) const {
    escribeCabeceraFigura(flujo, getTipo(), hayEtiquetas());
    std::vector<uint8_t> bytes;
    EscritorBytes escritor(bytes);
    escritor.punto(inicio_);
    escritor.punto(fin_);
    escritor.punto(centro_);
    escribeBytesFlujo(flujo, bytes);
}

void Arco::lee(std::istream& flujo) {
    std::vector<uint8_t> bytes;
    leeCuerpoRegistro(flujo, bytes, 72);
    LectorBytes lector(bytes.data(), bytes.size());
    lector.punto(inicio_);
    lector.punto(fin_);
    lector.punto(centro_);
    const Punto3D d = inicio_ - centro_;
    // The product of the vector with itself is its squared length: a start 3 and 4 away from the
    // centre in x and y gives a radius of 5.
    radio_ = std::sqrt(d * d);
    notifica();
}

}  // namespace cad
