// A section outline's chain of vertices and the working polyline, one made
// from the other.
#include "tunnel/model/traza_polilinea.h"

#include <gtest/gtest.h>

namespace galerix {

// A chain and a polyline carry the same points and bulges both ways; a
// vertex repeated in plan is kept as it stands or left out on request.
TEST(TrazaPolilinea, TrazaYPolilineaDeIdaYVuelta) {
    const Traza t = {{0, 0, 1, 0}, {10, 0, 2, 0.5}, {10.0004, 0.0002, 3, 0}, {10, 5, 4, -1}};
    const Polilinea p = polilineaDeTraza(t);
    ASSERT_EQ(p.getNumElementos(), 4);
    EXPECT_DOUBLE_EQ(p[1].curvatura, 0.5);
    EXPECT_DOUBLE_EQ(p[3].z, 4);
    const Traza vuelta = trazaDePolilinea(p);
    ASSERT_EQ(vuelta.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_DOUBLE_EQ(vuelta[i].x, t[i].x) << i;
        EXPECT_DOUBLE_EQ(vuelta[i].y, t[i].y) << i;
        EXPECT_DOUBLE_EQ(vuelta[i].z, t[i].z) << i;
        EXPECT_DOUBLE_EQ(vuelta[i].bulge, t[i].bulge) << i;
    }
    const Polilinea sin = polilineaDeTraza(t, true);
    ASSERT_EQ(sin.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(sin[2].y, 5);
}

}  // namespace galerix
