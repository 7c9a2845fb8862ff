/*
 * Builds the line set on top of the point set: each insertion appends ends in pairs at the back of
 * the point array and then notifies the change once.
 */
#include "cad/lineas.h"

#include "cad/manejadores.h"

#include <cstddef>
#include <vector>

namespace cad {

// While the Puntos part is being built, a virtual call cannot reach this class's creaManejadores,
// so the constructor's own body makes the call.
Lineas::Lineas(int capacidad) : Puntos(TIPO_LINEAS, capacidad) { creaManejadores(); }

// Each handler is built with the address of its figure, so the copy makes its own.
Lineas::Lineas(const Lineas& otra) : Puntos(otra) { creaManejadores(); }

Lineas& Lineas::operator=(const Lineas& otra) {
    Puntos::operator=(otra);
    return *this;
}

void Lineas::creaManejadores() {
    cambiaManejadores(new ReferenciaLineas(this), new ModificaLineas(this), new SeleccionaLineas(this));
}

Figura* Lineas::clona() const { return new Lineas(*this); }

void Lineas::getLinea(int i, Punto3D& a, Punto3D& b) const {
    a = getPunto(2 * i);
    b = getPunto(2 * i + 1);
}

void Lineas::insertaLinea(const Punto3D& a, const Punto3D& b) {
    insertaPuntoEn(getNumPuntos(), a, std::string());
    insertaPuntoEn(getNumPuntos(), b, std::string());
    notifica();
}

void Lineas::insertaLineas(const std::vector<Punto3D>& extremos) {
    // Rounds down to an even count: 5 points give 5 - 1 = 4, that is two lines.
    const size_t n = extremos.size() - extremos.size() % 2;
    if (n == 0)
        return;
    anadePuntosSinEtiqueta(extremos.data(), n);
    notifica();
}

void Lineas::insertaLineas(std::vector<Punto3D>&& extremos) {
    if (extremos.size() % 2 != 0)
        extremos.pop_back();
    if (extremos.empty())
        return;
    anadePuntosSinEtiqueta(std::move(extremos));
    notifica();
}

}  // namespace cad
