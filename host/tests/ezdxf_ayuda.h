#pragma once
// Runs the ezdxf scripts of the tests (the independent DXF reader).
#include "host/procesos.h"

#include <string>
#include <vector>

namespace pruebas {

inline bool hayEzdxf() {
    std::string salida;
    return anfitrion::ejecutaPrograma({"/usr/bin/python3", "-c", "import ezdxf"}, &salida) == 0;
}

// What ezdxf finds in the file (see tests/data/vuelca_dxf.py); empty on failure.
inline std::string vuelcaConEzdxf(const std::string& ruta) {
    std::string salida;
    int r = anfitrion::ejecutaPrograma({"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/vuelca_dxf.py", ruta},
                                       &salida);
    return r == 0 ? salida : std::string();
}

inline bool creaConEzdxf(const std::string& ruta, const std::string& version) {
    return anfitrion::ejecutaPrograma(
               {"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/crea_dxf.py", ruta, version}) == 0;
}

}  // namespace pruebas
