#pragma once
// A 2D box of the section plane or of a sheet, axis-parallel: empty while
// xmax < xmin or ymax < ymin; the empty box every producer gives is
// {0, 0, -1, -1}. Points are taken in their x and y.
#include "roadlib/punto3d.h"

namespace galerix {

struct Extension {
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = -1.0;
    double ymax = -1.0;

    Extension() = default;
    Extension(double x0, double y0, double x1, double y1) : xmin(x0), ymin(y0), xmax(x1), ymax(y1) {}
    // The box of the two points, in whatever order they come.
    Extension(const Punto3D& a, const Punto3D& b);

    bool vacia() const { return xmax < xmin || ymax < ymin; }
    bool estaVacia() const { return vacia(); }
    Punto3D getCentro() const { return {(xmin + xmax) / 2.0, (ymin + ymax) / 2.0}; }
    // Widens to the other box; an empty one changes nothing, and an empty
    // box takes the other whole.
    void une(const Extension& otra);
    // Widens a box that is not empty to hold the point; an empty box stays empty.
    void incluyePunto(const Punto3D& p);
    // True when the box is not empty and holds the point, bounds included.
    bool contiene(const Punto3D& p) const;
};

}  // namespace galerix
