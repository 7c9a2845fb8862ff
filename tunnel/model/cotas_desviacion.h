#pragma once
// Deviations of a measured cross section from the theoretical outline: for
// each measured point, its foot on the outline, the signed distance to it
// and the text of its label.
#include <string>
#include <vector>

#include "roadlib/eje_transformado.h"
#include "tunnel/model/extension.h"

class Transversal;

namespace galerix {

// Bits of the label word of the drawing commands.
constexpr int COTA_NOMBRE = 0x20;      // the point's name starts the label
constexpr int COTA_DESVIACION = 0x40;  // the signed deviation, " %+0.3lf"
constexpr int COTA_LINEA = 0x80;       // the line from the point to its foot
constexpr int COTA_ELEVACION = 0x100;  // the measured elevation, " %0.3lf"

struct CotaDesviacion {
    double x = 0, y = 0;                      // the point: offset, elevation - reference
    double xProyeccion = 0, yProyeccion = 0;  // its foot on the outline
    double cota = 0;                          // the elevation as measured
    // Point to foot; negative on the side of positive offsets of the outline.
    double distancia = 0;
    double angulo = 0;  // radians: the outline's azimuth at the foot - pi / 2
    std::string etiqueta;

    // Rebuilds the text from the name it holds and the flags.
    void componeTexto(int banderas);
    // The box the label of text height h and its line cover.
    Extension getExtension(double h) const;
};

// Appends a label for every point above `referencia + corte` whose
// projection falls on the outline, in the order of the points. A point
// nearer to an end of the outline than to its projection lies beyond that
// end and gets no label.
void calculaCotasDesviacion(const Transversal& medido, double referencia, double corte, const EjeTransformado& teorico,
                            int banderas, std::vector<CotaDesviacion>& cotas);

}  // namespace galerix
