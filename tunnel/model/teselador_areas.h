#pragma once
// Areas between two polylines of a cross section: the region between them
// is cut into triangles by the GLU tessellator (odd winding rule) and every
// triangle counts inside or outside a reference polygon by its centroid.
// With the theoretical outline as the reference, the area outside is the
// over-break and the area inside the under-break.
//
// The tessellator works in the plane: it sets the elevation of the vertices
// it is given to 0, the callers' vertices included. Triangles accumulate
// over the tessellations of one object. Tessellations of different objects
// never overlap: each one holds a process-wide lock while it runs.
#include <array>
#include <deque>
#include <vector>

#include "tunnel/comun/polilinea.h"

struct GLUtesselator;

namespace galerix {

class TeseladorAreas {
public:
    TeseladorAreas();
    ~TeseladorAreas();
    TeseladorAreas(const TeseladorAreas&) = delete;
    TeseladorAreas& operator=(const TeseladorAreas&) = delete;

    // One contour: A's vertices in order, then B's in reverse order. For two
    // open profiles that run the same way it encloses the region between them.
    void teselaAbiertas(const Polilinea& referencia, Polilinea& a, Polilinea& b);
    // Two contours, A and B, each in order: the region covered by exactly one.
    void teselaCerradas(const Polilinea& referencia, Polilinea& a, Polilinea& b);

    // Sum of the areas of the triangles whose centroid lies inside the
    // reference polygon, and of those whose centroid does not.
    double getAreaDentro() const;
    double getAreaFuera() const;

    struct Triangulo {
        double v[3][3];
        bool dentro;
    };
    const std::vector<Triangulo>& getTriangulos() const { return triangulos_; }

private:
    void tesela(const Polilinea& referencia, Polilinea& a, Polilinea& b, bool cerradas);
    double suma(bool dentro) const;

    GLUtesselator* tess_ = nullptr;
    std::vector<Triangulo> triangulos_;
    // Vertices made where edges cross; they live as long as the object.
    std::deque<std::array<double, 3>> cruces_;
};

}  // namespace galerix
