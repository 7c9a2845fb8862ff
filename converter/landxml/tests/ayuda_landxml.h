#pragma once
// Helpers of the LandXML import tests: fixture paths, the messages the
// library sends to the message hook, and runs of the `landxml` command.

#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/eje.h"
#include "roadlib/geometria.h"

#include <string>
#include <vector>

namespace pruebas {

inline std::string datos(const std::string& nombre) { return std::string(QUORVEL_TEST_DATA) + "/" + nombre; }

// Collects the texts sent to the message hook while it lives.
class Mensajes {
public:
    Mensajes() : anterior_(getFuncionMensaje()) {
        lista().clear();
        setFuncionMensaje([](const char* t) { lista().push_back(t); });
    }
    ~Mensajes() { setFuncionMensaje(anterior_); }
    Mensajes(const Mensajes&) = delete;
    Mensajes& operator=(const Mensajes&) = delete;
    const std::vector<std::string>& textos() const { return lista(); }
    std::string todos() const {
        std::string r;
        for (const std::string& t : lista())
            r += t + "\n";
        return r;
    }

private:
    FuncionMensaje anterior_;
    static std::vector<std::string>& lista() {
        static std::vector<std::string> l;
        return l;
    }
};

struct Ejecucion {
    int estado = -1;  // exit status, -1 when it did not end normally
    std::string salida;
    std::string errores;
};

// Runs a program with these arguments (no shell), optionally under another
// LC_ALL, and collects its exit status and both output streams.
Ejecucion ejecuta(const std::vector<std::string>& argumentos, const char* locale = nullptr);

// The name of a case of a test table: its description with every character
// but ASCII letters and digits made '_', and its index.
std::string nombreDeCaso(const char* descripcion, size_t indice);

// The vertex of the axis at that station (within 1e-6), or -1.
int verticeEnPK(const Eje& eje, double pk);

}  // namespace pruebas
