/*
 * Keeps a circle as centre and radius, and moves, bounds, swaps and serialises it. Both serial
 * forms store the same two values: guardaDatos and leeDatos put the base data before them, while
 * guarda writes a figure header that lee does not read back. Changes to the geometry end in
 * notifica, after the new values are stored.
 */
#include "cad/circulo.h"

#include "cad/manejadores.h"
#include "cad/registro.h"

#include <istream>
#include <ostream>
#include <utility>

namespace cad {

Circulo::Circulo() : Figura(TIPO_CIRCULO) { creaManejadores(); }

Circulo::Circulo(const Punto3D& centro, double radio) : Figura(TIPO_CIRCULO), centro_(centro), radio_(radio) {
    creaManejadores();
}

// The handlers hold on to one particular circle, so the copy needs a set made with its own
// pointer.
Circulo::Circulo(const Circulo& otro) : Figura(otro), centro_(otro.centro_), radio_(otro.radio_) { creaManejadores(); }

void Circulo::creaManejadores() {
    cambiaManejadores(new ReferenciaCirculo(this), new ModificaCirculo(this), new SeleccionaCirculo(this));
}

Figura* Circulo::clona() const { return new Circulo(*this); }

void Circulo::traslada(const Punto3D& v) {
    centro_ += v;
    notifica();
}

void Circulo::calculaLimites(Punto3D& min, Punto3D& max) const {
    // The height of the centre is ignored: centre (5, 5, 3) with radius 2 gives (3, 3, 0) to (7,
    // 7, 0).
    min = Punto3D(centro_.x - radio_, centro_.y - radio_, 0.0);
    max = Punto3D(centro_.x + radio_, centro_.y + radio_, 0.0);
}

bool Circulo::calculaLimitesEnVentana(const Punto3D&, const Punto3D&, Punto3D& min, Punto3D& max) const {
    calculaLimites(min, max);
    return true;
}

Punto3D Circulo::getPuntoReferencia() const { return centro_; }

void Circulo::intercambia(Figura& otra) {
    // Has to precede the cast, which would accept any figure.
    compruebaMismaClase(otra);
    Circulo& o = static_cast<Circulo&>(otra);
    Figura::intercambia(o);
    std::swap(centro_, o.centro_);
    std::swap(radio_, o.radio_);
    // Both circles are told only after the whole swap, so neither is seen with half of the other's
    // values.
    notifica();
    o.notifica();
}

void Circulo::setCentro(const Punto3D& centro) {
    centro_ = centro;
    notifica();
}

void Circulo::setRadio(double radio) {
    radio_ = radio;
    notifica();
}

// A 24-byte centre and an 8-byte radius, in step with guardaDatos.
size_t Circulo::getTamanoDatos() const { return TAMANO_DATOS_BASE + 32; }

void Circulo::guardaDatos(EscritorBytes& escritor) const {
    Figura::guardaDatos(escritor);
    escritor.punto(centro_);
    escritor.f64(radio_);
}

bool Circulo::leeDatos(LectorBytes& lector) {
    DatosBase base;
    Punto3D centro;
    double radio = 0.0;
    // Locals take the values first, so a failed read does not leave a new centre with the old
    // radius.
    if (!leeDatosBase(lector, base) || !lector.punto(centro) || !lector.f64(radio))
        return false;
    aplicaDatosBase(base);
    centro_ = centro;
    radio_ = radio;
    notifica();
    return true;
}

void Circulo::guarda(std::ostream& flujo) const {
    escribeCabeceraFigura(flujo, getTipo(), hayEtiquetas());
    std::vector<uint8_t> bytes;
    EscritorBytes escritor(bytes);
    escritor.punto(centro_);
    escritor.f64(radio_);
    escribeBytesFlujo(flujo, bytes);
}

void Circulo::lee(std::istream& flujo) {
    std::vector<uint8_t> bytes;
    // The 32 bytes are the centre and radius in the order guarda writes them; a change to one
    // method needs the same change in the other.
    leeCuerpoRegistro(flujo, bytes, 32);
    LectorBytes lector(bytes.data(), bytes.size());
    lector.punto(centro_);
    lector.f64(radio_);
    notifica();
}

}  // namespace cad
