#pragma once
// The host's system variables: a typed table with read-only flags. Reading an
// unknown name, or writing a read-only variable or a value of the wrong type,
// answers RTERROR.
#include "host/resbuf.h"

#include <map>
#include <string>
#include <vector>

namespace anfitrion {

class BaseDatos;

struct Variable {
    int tipo = RTSHORT;  // RTSHORT, RTREAL, RTSTR, RT3DPOINT or RTPOINT
    double real = 0;     // short and real values
    double punto[3] = {0, 0, 0};
    std::string texto;
    bool soloLectura = false;
};

class Variables {
public:
    explicit Variables(BaseDatos& bd);
    // Fills `resultado` (a buffer of the caller; a text value is a new copy).
    int lee(const std::string& nombre, resbuf* resultado) const;
    int escribe(const std::string& nombre, const resbuf* valor);
    // Sets a value the host itself owns (read-only ones included).
    void fuerza(const std::string& nombre, const Variable& valor);
    void fuerzaTexto(const std::string& nombre, const std::string& texto);
    void fuerzaEntero(const std::string& nombre, int valor);
    void fuerzaReal(const std::string& nombre, double valor);
    void fuerzaPunto(const std::string& nombre, double x, double y, double z = 0);
    const Variable* busca(const std::string& nombre) const;
    int entero(const std::string& nombre) const;
    double real(const std::string& nombre) const;
    std::string texto(const std::string& nombre) const;
    // The view variables from the drawing's extents (ZOOM E).
    void ajustaVistaAExtension();

private:
    Variable* buscaEscribible(const std::string& nombre);
    std::map<std::string, Variable> tabla_;
    BaseDatos& bd_;
};

}  // namespace anfitrion
