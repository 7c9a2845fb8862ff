#pragma once
// The horizontal alignment's curvature drawn under the cant diagram: one
// segment per element of the axis in a band between y 100 and 250, around
// the centre line y0 = 175, with a label per element; and a curvature line
// measured from surveyed points. X is the station itself (no scale).
//
// The ordinate of a radius R is h(R) = 10 / (R / |radioMaximo - radioMinimo|)
// (0 for R = 0), where the two limits are the smallest and the greatest
// absolute radius of the axis's curve and clothoid vertices: positive radii
// go up, negative ones down. A clothoid's radius field is its end radius; it
// starts at the previous vertex's radius.

#include "cad/color.h"
#include "cad/punto2d.h"
#include "cad/puntos.h"

#include <cstdint>
#include <string>
#include <vector>

class ContenedorFiguras;
class Eje;
struct VerticeEje;
namespace cad {
class Texto;
}

// The 2D cross product a.x * b.y - a.y * b.x.
inline double operator^(const Punto2D& a, const Punto2D& b) { return a.x * b.y - a.y * b.x; }

class DiagramaCurvatura {
public:
    // The colours of straights, curves and clothoids (the axis display
    // settings' ColorRecta, ColorCurva and ColorClotoide).
    DiagramaCurvatura(ColorRGBA recta, ColorRGBA curva, ColorRGBA clotoide);

    // The element diagram and the centre line, into the layer "Curvatura"
    // (created when missing, which makes it current); nothing for an axis
    // of fewer than 2 vertices.
    void dibuja(const Eje& eje, ContenedorFiguras* contenedor);
    // The measured curvature line: one vertex per point (x, y, station) at
    // (station, yEnPK(station) + k), k the sagitta over the chord of the
    // point's two neighbours, negative when the points turn left.
    void dibujaPuntos(const std::vector<Punto3D>& puntos, const Eje& eje, ContenedorFiguras* contenedor);

    double ordenada(double radio) const;
    double yInicial(const VerticeEje& v, const VerticeEje& anterior) const;
    double yFinal(const VerticeEje& v) const;
    // The band's ordinate at a station: straights on the centre line, curves
    // at their radius, clothoids running from the previous vertex's radius
    // at their start to their own at their end (linear in curvature, as the
    // element diagram draws them).
    double yEnPK(double pk, const Eje& eje) const;
    // The element's label at the middle of its station range, clear of its
    // segment and of the centre line: its lower edge on the segment's
    // highest end, or its upper edge on the lowest end of an element that
    // goes under the centre line. The caller owns it.
    cad::Texto* texto(const VerticeEje& v, const VerticeEje& anterior) const;
    // The limits of the absolute radius over the curve and clothoid vertices.
    void calculaRadios(const Eje& eje);

    double centro() const { return (yMinimo + yMaximo) * 0.5; }

    std::string capa;
    ColorRGBA colorRecta;
    ColorRGBA colorCurva;
    ColorRGBA colorClotoide;
    double yMinimo;
    double yMaximo;
    double radioMinimo;
    double radioMaximo;

private:
    void iniciaCapa(ContenedorFiguras* contenedor) const;
};
