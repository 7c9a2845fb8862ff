#pragma once
// An independent reading of a saved axis file: the text is parsed here (not
// by the road library's reader) and every element is walked from its vertex
// by integrating its heading numerically (Simpson's rule of the Fresnel
// integrands), not with the library's clothoid series. A straight has no
// curvature, a curve 1/R, a clothoid's curvature runs linearly at 1/A^2 from
// the radius of the vertex before it (infinite after a straight or across an
// inflection) towards its own. The length of each element is the difference
// of the stations, as the file stores it.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pruebas {

struct VerticeLeido {
    double pk = 0, x = 0, y = 0, azimut = 0, parametro = 0, radio = 0;
};

// The vertex lines of an .eje file (the header line and blank lines skipped).
inline std::vector<VerticeLeido> leeFicheroEje(const std::string& ruta) {
    std::vector<VerticeLeido> v;
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
        if (linea.empty() || linea[0] == '*')
            continue;
        std::istringstream campos(linea);
        campos.imbue(std::locale::classic());
        VerticeLeido p;
        if (campos >> p.pk >> p.x >> p.y >> p.azimut >> p.parametro >> p.radio)
            v.push_back(p);
    }
    return v;
}

struct FinElemento {
    double x = 0, y = 0, azimut = 0;  // azimut in gon
};

// The end of element i of the file, walked from vertex i over the length
// PK(i+1) - PK(i).
inline FinElemento finElemento(const std::vector<VerticeLeido>& v, size_t i) {
    const VerticeLeido& a = v[i];
    const double longitud = v[i + 1].pk - a.pk;
    double k0 = 0.0, dk = 0.0;  // curvature at the start and its rate (1/m, 1/m^2), positive to the right
    if (a.parametro != 0.0) {
        double rs = i > 0 ? v[i - 1].radio : 0.0;
        if (rs * a.radio < 0.0)
            rs = 0.0;
        const double cs = rs == 0.0 ? 0.0 : 1.0 / rs;
        const double ce = a.radio == 0.0 ? 0.0 : 1.0 / a.radio;
        k0 = cs;
        dk = (ce > cs ? 1.0 : -1.0) / (a.parametro * a.parametro);
    } else if (a.radio != 0.0) {
        k0 = 1.0 / a.radio;
    }
    const double theta0 = a.azimut * M_PI / 200.0;
    const auto theta = [&](double s) { return theta0 + k0 * s + dk * s * s / 2.0; };
    const int n = 4000;  // even
    const double h = longitud / n;
    double sx = 0.0, sy = 0.0;
    for (int j = 0; j <= n; ++j) {
        const double w = (j == 0 || j == n) ? 1.0 : (j % 2 ? 4.0 : 2.0);
        const double t = theta(j * h);
        sx += w * std::sin(t);
        sy += w * std::cos(t);
    }
    FinElemento fin;
    fin.x = a.x + sx * h / 3.0;
    fin.y = a.y + sy * h / 3.0;
    fin.azimut = std::fmod(theta(longitud) * 200.0 / M_PI, 400.0);
    if (fin.azimut < 0.0)
        fin.azimut += 400.0;
    return fin;
}

// The largest distance between a vertex and the end of the element before
// it, over the whole file; `peor` gets the index of that vertex.
inline double peorDescuadre(const std::vector<VerticeLeido>& v, size_t* peor = nullptr) {
    double maximo = 0.0;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const FinElemento f = finElemento(v, i);
        const double d = std::hypot(f.x - v[i + 1].x, f.y - v[i + 1].y);
        if (d > maximo) {
            maximo = d;
            if (peor)
                *peor = i + 1;
        }
    }
    return maximo;
}

}  // namespace pruebas
