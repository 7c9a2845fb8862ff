#pragma once
// Helpers of the conversion library's tests: fixtures, line-end twins of a
// fixture, and running the real library through the brelix command.

#include "converter/brelix/registros.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <string>
#include <vector>

namespace pruebas {

inline std::string datos(const std::string& nombre) { return std::string(QUORVEL_TEST_DATA) + "/" + nombre; }

// The text with every "\n" written as "\r\n".
std::string conCRLF(const std::string& texto);

// What a run of the brelix command gave.
struct Ejecucion {
    int estado = -1;  // exit status; -1 when it did not end normally
    std::string salida;
    std::string errores;
};

// A Clip TRV file with the usual cases: codes and none, a station without
// points, a point line without commas (it counts as a point), sections that
// cross the axis.
std::string trvDeEjemplo();

// Runs brelix with the arguments (no shell); `lcAll`, when given, is the
// LC_ALL of the run.
Ejecucion ejecutaBrelix(const std::vector<std::string>& argumentos, const char* lcAll = nullptr);

// The three shapes of one text file that real producers write: LF, CRLF,
// and LF without the last line end. Each is (name, contents).
std::vector<std::pair<std::string, std::string>> variantesFinDeLinea(const std::string& texto);

// Runs one conversion on the text in its three line-end shapes (tmp/fuente
// to tmp/salida); every shape must give the same output, which is answered.
std::string convierte(const char* exportacion, const std::string& texto, const CarpetaTemporal& tmp);

// The axis file the last conversion wrote (tmp/salida), as the library
// reads it; the suite's axis model must read it with the same vertices
// (unless `comparaModelo` is false: the model drops elements of no length).
Vector<brelix::eje_t> ejeEscrito(const CarpetaTemporal& tmp, bool comparaModelo);

}  // namespace pruebas
