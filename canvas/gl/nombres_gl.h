#pragma once
// GL selection names of figures. A hit record names a figure by a 32-bit id
// from a registry of live GL figures, never by its address: an id is given
// the first time a figure draws its selection names and is withdrawn when the
// figure is destroyed, so a name read back after that decodes to none.

#include <cstdint>

namespace cad {
class Figura;
}

// Part codes that the figures push after their kind: four characters packed
// most significant byte first.
constexpr uint32_t NOMBRE_VERT = 0x56455254u;  // a vertex; next name its index
constexpr uint32_t NOMBRE_VPAN = 0x5650414Eu;  // a polyline segment midpoint
constexpr uint32_t NOMBRE_EDGE = 0x45444745u;  // an edge or the outline
constexpr uint32_t NOMBRE_CENT = 0x43454E54u;  // a centre
constexpr uint32_t NOMBRE_VRAD = 0x56524144u;  // a radius handle of a circle

// The name the picking pass puts at the bottom of the stack before drawing.
constexpr uint32_t NOMBRE_BASE = 0xFFFFFFFFu;

// A new id for a live figure (never 0 nor NOMBRE_BASE).
uint32_t registraNombreFigura(cad::Figura* figura);
// Withdraws an id; 0 is ignored.
void olvidaNombreFigura(uint32_t nombre);
// The live figure of an id, or none.
cad::Figura* figuraDeNombre(uint32_t nombre);
