#pragma once
// Helpers for the test programs.

#include "platform/registry/registro.h"

#include <memory>
#include <string>

namespace pruebas {

// A fresh temporary folder, removed with everything in it at the end.
class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::string& ruta() const { return ruta_; }
    std::string operator/(const std::string& nombre) const { return ruta_ + "/" + nombre; }

private:
    std::string ruta_;
};

// Runs the scope under another locale (LC_ALL), e.g. "es_ES.UTF-8".
// disponible() is false when the system lacks it.
class LocaleTemporal {
public:
    explicit LocaleTemporal(const char* nombre);
    ~LocaleTemporal();
    LocaleTemporal(const LocaleTemporal&) = delete;
    LocaleTemporal& operator=(const LocaleTemporal&) = delete;
    bool disponible() const { return disponible_; }

private:
    std::string anterior_;
    bool disponible_ = false;
};

// Installs an empty in-memory settings store for the scope.
class RegistroDePrueba {
public:
    explicit RegistroDePrueba(bool maquinaEscribible = true);
    ~RegistroDePrueba();
    RegistroDePrueba(const RegistroDePrueba&) = delete;
    RegistroDePrueba& operator=(const RegistroDePrueba&) = delete;

private:
    std::unique_ptr<plataforma::AlmacenRegistro> anterior_;
};

std::string leeTexto(const std::string& ruta);
bool escribeTexto(const std::string& ruta, const std::string& contenido);

}  // namespace pruebas
