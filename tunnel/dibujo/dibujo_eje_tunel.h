#pragma once
// An axis drawn into the host's drawing as one 2D polyline: straights as
// plain segments, arcs as bulged segments, clothoids as chains of short
// segments ("Eje"/"DistClotoide" apart), on the layer "Eje"/"CapaEje" with
// the colour "Eje"/"ColorEje". Drawn with the link, the polyline carries the
// axis's settings as extended data of the application "KVR", the first
// vertex entity of each axis vertex carries that vertex's data, and the axis
// remembers the polyline: drawing it again first erases it.
#include "host/codigos.h"
#include "roadlib/eje.h"

#include <string>
#include <vector>

namespace galerix {

// calculaCurvatura: the bulge of an arc of chord c from angle a0 to a1
// (radians) with the signed radius R (positive clockwise): negative for a
// clockwise turn.
double calculaCurvatura(double cuerda, double anguloInicial, double anguloFinal, double radio);

class EjeDibujable : public Eje {
public:
    EjeDibujable() = default;
    // A copy is not drawn: only the axis that drew a polyline erases it.
    EjeDibujable(const EjeDibujable& otro) : Eje(otro), rutaFichero(otro.rutaFichero) {}
    EjeDibujable& operator=(const EjeDibujable& otro) {
        Eje::operator=(otro);
        rutaFichero = otro.rutaFichero;
        return *this;
    }
    EjeDibujable& operator=(const Eje& otro) {
        Eje::operator=(otro);
        return *this;
    }

    // The file the axis was read from (the last item of the polyline's data).
    std::string rutaFichero;

    void dibuja(bool vincula);
    // Erases the remembered polyline and forgets it: true when the host
    // erased it.
    bool borraDibujo();
    // The vertex entities of element i; how many.
    int dibujaElemento(int i) const;
    double getCurvaturaElemento(int i) const;
    // The plan point of clothoid element i at arc length s from its start.
    void getPuntoClotoide(int i, double s, double& x, double& y) const;
    // Takes the last entity as the drawn polyline and attaches the data;
    // `numeros` holds the vertex entities of each axis vertex.
    void vinculaEntidad(const std::vector<int>& numeros);

    bool estaDibujado() const { return entidad_[0] != 0 || entidad_[1] != 0; }
    const int64_t* getEntidad() const { return entidad_; }
    const char* getManejadorDibujo() const { return manejador_; }

private:
    ads_name entidad_ = {0, 0};
    char manejador_[19] = {};
};

}  // namespace galerix
