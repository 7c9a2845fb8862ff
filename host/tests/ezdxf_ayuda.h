#pragma once
// Runs the ezdxf scripts of the tests (the independent DXF reader).
#include "host/procesos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pruebas {

inline bool hayEzdxf() {
    std::string salida;
    return anfitrion::ejecutaPrograma({"/usr/bin/python3", "-c", "import ezdxf"}, &salida) == 0;
}

// What ezdxf finds in the file (see tests/data/vuelca_dxf.py); empty on
// failure, which fails the test too (a file that ezdxf cannot read, or whose
// audit repairs or reports anything).
inline std::string vuelcaConEzdxf(const std::string& ruta) {
    std::string salida;
    int r = anfitrion::ejecutaPrograma({"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/vuelca_dxf.py", ruta},
                                       &salida);
    if (r != 0)
        ADD_FAILURE() << "ezdxf no lee bien " << ruta << ":\n" << salida;
    return r == 0 ? salida : std::string();
}

inline bool creaConEzdxf(const std::string& ruta, const std::string& version) {
    return anfitrion::ejecutaPrograma(
               {"/usr/bin/python3", std::string(QUORVEL_TEST_DATA) + "/crea_dxf.py", ruta, version}) == 0;
}

}  // namespace pruebas
