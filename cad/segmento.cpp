/*
 * Implements a figure made of two end points, with its geometry, its handles and two ways of
 * storing it. The memory record starts with the base data, while the stream record has a short
 * header and then the points. Operations that change the points call notifica once the new values
 * are in place.
 */
#include "cad/segmento.h"

#include "cad/manejadores.h"
#include "cad/registro.h"

#include <istream>
#include <ostream>
#include <utility>

namespace cad {

Segmento::Segmento(const Punto3D& primero, const Punto3D& segundo)
    : Figura(TIPO_SEGMENTO), primero_(primero), segundo_(segundo) {
    creaManejadores();
}

Segmento::Segmento(const Segmento& otro) : Figura(otro), primero_(otro.primero_), segundo_(otro.segundo_) {
    // The handles are built around a figure's own address, so the copy makes new ones for itself.
    creaManejadores();
}

// Called from the constructors, this runs Segmento's version even when a derived class overrides
// it, since the derived part does not exist yet.
void Segmento::creaManejadores() {
    cambiaManejadores(new ReferenciaSegmento(this), new ModificaSegmento(this), new SeleccionaSegmento(this));
}

Figura* Segmento::clona() const { return new Segmento(*this); }

void Segmento::traslada(const Punto3D& v) {
    primero_ += v;
    segundo_ += v;
    notifica();
}

void Segmento::calculaLimites(Punto3D& min, Punto3D& max) const {
    // Taken per coordinate, as the ends come in any order: (5,0) and (2,3) give (2,0) and (5,3).
    min = minimo(primero_, segundo_);
    max = maximo(primero_, segundo_);
}

bool Segmento::calculaLimitesEnVentana(const Punto3D&, const Punto3D&, Punto3D& min, Punto3D& max) const {
    calculaLimites(min, max);
    return true;
}

Punto3D Segmento::getPuntoReferencia() const { return (primero_ + segundo_) * 0.5; }

void Segmento::intercambia(Figura& otra) {
    compruebaMismaClase(otra);
    Segmento& o = static_cast<Segmento&>(otra);
    Figura::intercambia(o);
    std::swap(primero_, o.primero_);
    std::swap(segundo_, o.segundo_);
    notifica();
    o.notifica();
}

void Segmento::setPuntos(const Punto3D& primero, const Punto3D& segundo) {
    primero_ = primero;
    segundo_ = segundo;
    notifica();
}

void Segmento::getPuntos(Punto3D& primero, Punto3D& segundo) const {
    primero = primero_;
    segundo = segundo_;
}

// Two points of three 8-byte doubles make 48; this must match what guardaDatos writes.
size_t Segmento::getTamanoDatos() const { return TAMANO_DATOS_BASE + 48; }

void Segmento::guardaDatos(EscritorBytes& escritor) const {
    Figura::guardaDatos(escritor);
    escritor.punto(primero_);
    escritor.punto(segundo_);
}

bool Segmento::leeDatos(LectorBytes& lector) {
    DatosBase base;
    Punto3D primero, segundo;
    // Everything is read into locals first, so a truncated record leaves the segment unchanged.
    if (!leeDatosBase(lector, base) || !lector.punto(primero) || !lector.punto(segundo))
        return false;
    aplicaDatosBase(base);
    primero_ = primero;
    segundo_ = segundo;
    notifica();
    return true;
}

void Segmento::guarda(std::ostream& flujo) const {
    escribeCabeceraFigura(flujo, getTipo(), hayEtiquetas());
    std::vector<uint8_t> bytes;
    EscritorBytes escritor(bytes);
    escritor.punto(primero_);
    escritor.punto(segundo_);
    escribeBytesFlujo(flujo, bytes);
}

void Segmento::lee(std::istream& flujo) {
    std::vector<uint8_t> bytes;
    // Throws on a short body before either end point is touched; with all 48 bytes present, both
    // reads below succeed.
    leeCuerpoRegistro(flujo, bytes, 48);
    LectorBytes lector(bytes.data(), bytes.size());
    lector.punto(primero_);
    lector.punto(segundo_);
    notifica();
}

}  // namespace cad
