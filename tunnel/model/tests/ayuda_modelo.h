#pragma once
// What the model's tests share: an empty settings store under the
// plug-in's keys, and an environment that keeps what the model tells (each
// message as the line "ALERTA: " and its text, a catalogue message as its
// numbers) and keeps the installation's folders in a scratch folder. No host.
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/fallo.h"

#include <string>
#include <vector>

namespace pruebas_modelo {

// The line of a catalogue message told: "ALERTA: (c,g,n)".
inline std::string alerta(int c, int g, int n) {
    return "ALERTA: (" + std::to_string(c) + "," + std::to_string(g) + "," + std::to_string(n) + ")";
}

// The lines, each with its line end.
inline std::string juntaLineas(const std::vector<std::string>& lineas) {
    std::string t;
    for (const auto& l : lineas)
        t += l + "\n";
    return t;
}

// The reason the model failed with while running `f` (none when it did not fail).
template <class F>
galerix::Aviso falloDe(F&& f) {
    try {
        f();
    } catch (const galerix::FalloModelo& e) {
        return e.aviso();
    }
    return {};
}

class EntornoRegistro : public galerix::Entorno {
public:
    explicit EntornoRegistro(std::string instalacion) : instalacion_(std::move(instalacion)) {}
    std::string rutaDatos(const std::string& nombre) override { return instalacion_ + "/datos/" + nombre; }
    std::string rutaFormatosHoja(const std::string& nombre) override {
        return instalacion_ + "/datos/secciones/" + nombre;
    }
    std::string rutaNormas(const std::string& nombre) override { return instalacion_ + "/normas/" + nombre; }
    void avisa(const galerix::Aviso& a) override { lineas.push_back(alerta(a.catalogo, a.grupo, a.numero)); }
    void avisa(const std::string& texto) override { lineas.push_back("ALERTA: " + texto); }

    std::vector<std::string> lineas;
    std::string texto() const { return juntaLineas(lineas); }

private:
    std::string instalacion_;
};

// The settings store and the environment, for the length of a test.
class Instalacion {
public:
    Instalacion() : interfaz(dir / "inst") {
        RegistroConf::setRaices("Software\\Quorvel\\XkeGalerix\\Config", "Software\\Quorvel\\XkeGalerix\\ConfigDef");
        galerix::fijaEntorno(&interfaz);
    }
    ~Instalacion() { galerix::fijaEntorno(nullptr); }
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    pruebas::CarpetaTemporal dir;
    pruebas::RegistroDePrueba registro;
    EntornoRegistro interfaz;
};

}  // namespace pruebas_modelo
