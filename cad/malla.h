#pragma once
// The mesh (kind 9): a point set with a list of face records, which the model
// copies whole and never interprets (the sky box of the canvas is built on it).

#include "cad/puntos.h"

#include <cstdint>
#include <vector>

// One face record, 84 bytes: three words, four groups of three words and
// three groups of two words, in that order.
struct CaraMalla {
    uint32_t palabras[3];
    uint32_t triples[4][3];
    uint32_t pares[3][2];
};
static_assert(sizeof(CaraMalla) == 84, "a face record is 84 bytes");

namespace cad {

class Malla : public Puntos {
public:
    // Room for 16 points, no face.
    Malla();
    // The points shared, every face copied in order, new handlers.
    Malla(const Malla& otra);
    Malla& operator=(const Malla& otra);

    Figura* clona() const override;
    // The point-set record followed by the faces (a count and 84 bytes each),
    // so that a mesh on the clipboard keeps them.
    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    // No stream record: writing and reading do nothing.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    int getNumCaras() const { return static_cast<int>(caras_.size()); }
    // Callers pass 0 <= i < getNumCaras().
    const CaraMalla& getCara(int i) const { return caras_[static_cast<size_t>(i)]; }
    void insertaCara(const CaraMalla& cara);
    void borraCaras();

private:
    std::vector<CaraMalla> caras_;
};

}  // namespace cad
