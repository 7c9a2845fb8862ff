/*
 * Supplies the concrete behaviour of a figure with no geometry to measure, move or stream, in
 * which the handler slots of the base merely point at the handlers of the embedded point set.
 */
#include "cad/figura_vacia.h"

namespace cad {

FiguraVacia::FiguraVacia() : Figura(TIPO_VACIA), puntos_(16) {
    puntos_.insertaPunto(Punto3D(0.0, 0.0, 0.0));
    prestaManejadores();
}

FiguraVacia::FiguraVacia(const FiguraVacia& otra) : Figura(otra), puntos_(otra.puntos_) { prestaManejadores(); }

FiguraVacia::~FiguraVacia() {
    // The embedded set is destroyed after this body but before the Figura part, whose destructor
    // deletes whatever the slots hold; left filled, they would have the same handlers deleted
    // twice.
    referencia_ = nullptr;
    modifica_ = nullptr;
    selecciona_ = nullptr;
}

void FiguraVacia::prestaManejadores() {
    referencia_ = puntos_.getReferencia();
    modifica_ = puntos_.getModifica();
    selecciona_ = puntos_.getSelecciona();
}

void FiguraVacia::guardaDatos(EscritorBytes& escritor) const { Figura::guardaDatos(escritor); }

bool FiguraVacia::leeDatos(LectorBytes& lector) { return Figura::leeDatos(lector); }

size_t FiguraVacia::getTamanoDatos() const { return TAMANO_DATOS_BASE; }

void FiguraVacia::traslada(const Punto3D&) {}

bool FiguraVacia::calculaLimitesEnVentana(const Punto3D&, const Punto3D&, Punto3D&, Punto3D&) const { return false; }

void FiguraVacia::calculaLimites(Punto3D&, Punto3D&) const {}

Punto3D FiguraVacia::getPuntoReferencia() const {
    // Its handlers may have deleted the point.
    return puntos_.getNumPuntos() > 0 ? puntos_.getPunto(0) : Punto3D();
}

void FiguraVacia::lee(std::istream&) {}

void FiguraVacia::guarda(std::ostream&) const {}

}  // namespace cad
