#pragma once
// The older in-memory form of a tunnel's section library, which creating a
// project still reads to name the first section of the new assignment file.
// Sections are kept as read: two of one name are both kept, outline lines
// before the first section are dropped, the closed flag is the record's
// "Cerrada" word and the outline stays as plain vertex records.
#include <string>
#include <vector>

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
    std::vector<eje_t> contorno;
    double xC = 0, yC = 0, xD = 0, yD = 0;
    int cerrada = 0;
    double dVClaveARasante = 0, dHRasanteAEje = 0, dHEjeACentro = 0, xCR = 0, yCR = 0, dRC = 0;
    int modo = 0;  // "DFijaClaveRasante", "DFijaClaveRodadura", "DRectaCurva", "BascularSeccion"
};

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
    std::vector<CDatosSeccion> secciones;
};

}  // namespace galerix
