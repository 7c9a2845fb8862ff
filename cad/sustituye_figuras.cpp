#include "cad/sustituye_figuras.h"

#include "cad/capa.h"
#include "cad/figura.h"

#include <algorithm>

std::vector<cad::Figura*> sustituyeFiguras(CapaFiguras& capa, int desde, int cuantas,
                                           const std::vector<cad::Figura*>& figuras) {
    std::vector<cad::Figura*> viejas;
    if (desde < 0 || cuantas < 0 || desde > capa.getNumFiguras() - cuantas)
        return viejas;
    for (const cad::Figura* f : figuras)
        if (f == nullptr || f->getCapa() != nullptr)
            return viejas;
    for (int i = 0; i < cuantas; ++i)
        viejas.push_back(capa.getFigura(desde + i));
    const int comunes = std::min(cuantas, static_cast<int>(figuras.size()));
    for (int i = 0; i < comunes; ++i)
        capa.sustituyeFigura(desde + i, figuras[static_cast<size_t>(i)]);
    // The old figures left over go (from the last, which leaves no hole
    // when it ends the layer); the new ones left over come in after the
    // common ones.
    for (int i = cuantas - 1; i >= comunes; --i)
        capa.quitaFigura(viejas[static_cast<size_t>(i)]);
    for (size_t i = static_cast<size_t>(comunes); i < figuras.size(); ++i)
        capa.insertaFiguraEn(desde + static_cast<int>(i), figuras[i]);
    return viejas;
}
