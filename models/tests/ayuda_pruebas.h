#pragma once
// Helpers of the model tests: fixture paths (and, through the shared test
// support, a way to make file writes fail even for root).

#include "platform/testsupport/soporte_pruebas.h"

#include <string>

namespace pruebas {

inline std::string datos(const std::string& nombre) { return std::string(QUORVEL_TEST_DATA) + "/" + nombre; }

}  // namespace pruebas
