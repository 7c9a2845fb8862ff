/*
 * Copies vertices one by one between the two representations, keeping their order and carrying the
 * bulge over unchanged in both directions.
 */
#include "tunnel/model/traza_polilinea.h"

namespace galerix {

Traza trazaDePolilinea(const Polilinea& polilinea) {
    Traza t;
    for (int i = 0; i < polilinea.getNumElementos(); ++i) {
        const VerticePolilinea& v = polilinea[i];
        VerticeTraza q;
        q.x = v.x;
        q.y = v.y;
        q.z = v.z;
        q.bulge = v.curvatura;
        t.push_back(q);
    }
    return t;
}

Polilinea polilineaDeTraza(const Traza& traza, bool sinRepetidos) {
    Polilinea p;
    for (const VerticeTraza& v : traza) {
        VerticePolilinea w;
        w.x = v.x;
        w.y = v.y;
        w.z = v.z;
        w.curvatura = v.bulge;
        if (sinRepetidos)
            p.anadeVertice(w);
        else
            p.anade(w);
    }
    return p;
}

Polilinea polilineaDeTrazaEn(const Traza& traza, double dx, double dy) {
    Polilinea p;
    for (const VerticeTraza& v : traza) {
        VerticePolilinea w;
        // A shift alters only the position, since a bulge depends on the arc's angle and not on
        // where it lies. With dx = 100 and dy = -5, vertex (2, 5) becomes (102, 0).
        w.x = v.x + dx;
        w.y = v.y + dy;
        w.curvatura = v.bulge;
        p.anade(w);
    }
    return p;
}

}  // namespace galerix
