#include "editors/superelevation/nucleo/curvatura_puntos.h"

#include <cstdio>
#include <memory>

LecturaCurvatura leePuntosCurvatura(const std::string& ruta) {
    LecturaCurvatura r;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(ruta.c_str(), "r"), &std::fclose);
    if (!f)
        return r;
    r.abierto = true;
    double pk = 0.0, x = 0.0, y = 0.0;
    for (;;) {
        const int n = std::fscanf(f.get(), "%lf %lf %lf", &pk, &x, &y);
        if (n == 3) {
            r.puntos.emplace_back(x, y, pk);
            continue;
        }
        // End of file before any number of a record is the normal end;
        // anything else is a word that is not a number or a cut record.
        if (n != EOF || std::ferror(f.get()))
            r.incompleto = true;
        break;
    }
    return r;
}
