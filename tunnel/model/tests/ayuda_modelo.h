#pragma once
// What the model's tests share: an empty settings store under the
// plug-in's keys, and an environment that keeps the installation's folders
// in a scratch folder, counts the files the model has open and refuses to
// open the paths a test names, as a host can. No host.
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/fallo.h"

#include <set>
#include <string>
#include <vector>

namespace pruebas_modelo {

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
    // A refused path gives the reason a full table of open files would.
    FILE* abreLectura(const std::string& ruta, galerix::Aviso& motivo) override {
        if (rechazados.count(ruta)) {
            motivo = galerix::Aviso(galerix::AVISO_BASICO, 0, 2);
            return nullptr;
        }
        FILE* f = Entorno::abreLectura(ruta, motivo);
        abiertos += f != nullptr;
        return f;
    }
    void cierra(FILE* f) override {
        abiertos -= f != nullptr;
        Entorno::cierra(f);
    }

    // The paths it refuses to open.
    std::set<std::string> rechazados;
    // Files opened and not yet closed.
    int abiertos = 0;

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
