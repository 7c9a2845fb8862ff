#pragma once
// A 2D box of the section plane or of a sheet: empty while xmax < xmin or
// ymax < ymin; the empty box every producer gives is {0, 0, -1, -1}.

namespace galerix {

struct Extension {
    double xmin = 0.0;
    double ymin = 0.0;
    double xmax = -1.0;
    double ymax = -1.0;

    bool vacia() const { return xmax < xmin || ymax < ymin; }
};

}  // namespace galerix
