#pragma once
// The older in-memory form of a tunnel's section library, which creating a
// project still reads to name the first section of the new assignment file.
// Sections are kept as read: two of one name are both kept, outline lines
// before the first section are dropped, the closed flag is the record's
// "Cerrada" word and the outline stays as plain vertex records.
#include "tunnel/comun/vector.h"

#include <string>

namespace galerix {

// One outline vertex of the older form (the kind comes first).
struct eje_t {
    int tipo = 0;  // 0 straight, 1 arc, 2 clothoid
    double pk = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double azimut = 0.0;  // grads
    double radio = 0.0;
    double parametro = 0.0;
    double longitud = 0.0;
};

struct CDatosSeccion {
    std::string nombre;
    int tipo = 0;     // 0 "Simple", 1 "Compuesta", 2 "Compleja"
    int sentido = 0;  // 0 "Avance", 1 "Retroceso"
    double xE = 0, yE = 0, xR = 0, yR = 0, xP = 0, yP = 0;
    double dimension1 = 0, dimension2 = 0, espesor = 0;
    Vector<eje_t> contorno{128};
    double xC = 0, yC = 0, xD = 0, yD = 0;
    int cerrada = 0;
    double dVClaveARasante = 0, dHRasanteAEje = 0, dHEjeACentro = 0, xCR = 0, yCR = 0, dRC = 0;
    int modo = 0;  // "DFijaClaveRasante", "DFijaClaveRodadura", "DRectaCurva", "BascularSeccion"
};

// An assignment of the older form (never filled).
struct CDatosAsignacionSec {
    double pk = 0.0;
    double longitud = 0.0;
    std::string nombre;
};

// A section point of the older form (never filled).
struct CPuntoSeccion {
    double x = 0.0;
    double y = 0.0;
    int codigo = 0;
};

// Splits an outline vertex line at blanks and tabs into its six numbers
// (P.K., X, Y, azimuth, A, R); false with fewer. Z and the length are 0.
bool leeVerticeContorno(eje_t& vertice, const std::string& linea);
// The vertex's kind from its numbers: 2 with a parameter, else 1 with a
// radius, else 0.
void calculaTipoVertice(eje_t& vertice);

class CDatosTunel {
public:
    // 1 when the library file was read to its end; 0 when it cannot be
    // opened or a record or vertex line does not parse (the sections read
    // before stay).
    int leeSecciones(const std::string& ruta);
    // A '#' record line of the current format version into the section.
    bool leeSeccion(CDatosSeccion& seccion, const std::string& linea) const;
    // An outline vertex line (P.K., X, Y, azimuth, A, R) appended to the
    // section; an empty line is skipped.
    bool leeVertice(CDatosSeccion& seccion, const std::string& linea) const;

    int version = 1;
    // An index outside a list ends the command.
    Vector<CDatosSeccion> secciones{128};
    Vector<CDatosAsignacionSec> asignaciones{128};
    Vector<CPuntoSeccion> puntos{128};
};

// The plug-in's containers of these records and of the survey's, built once.
extern template class Vector<CDatosSeccion>;
extern template class Vector<eje_t>;
extern template class Vector<CDatosAsignacionSec>;
extern template class Vector<CPuntoSeccion>;

}  // namespace galerix
