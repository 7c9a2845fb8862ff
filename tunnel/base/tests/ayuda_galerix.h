#pragma once
// What the toolkit's tests share: an installation of the plug-in in a
// scratch folder (module folder, support folder with the project's
// catalogues, the user's folder and an empty settings store) and a front end
// of the host that keeps what it is told.
#include "host/sesion.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/rutas.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace pruebas_galerix {

class InterfazRegistro : public anfitrion::Interfaz {
public:
    void alerta(const std::string&) override {}
    void escribe(const std::string&) override {}
    int pidePunto(const anfitrion::Punto3*, const std::string&, anfitrion::Punto3&) override { return RTCAN; }
    int designaEntidad(const std::string&, int64_t&, anfitrion::Punto3&) override { return RTCAN; }
    int pidePalabra(const std::string&, const std::vector<std::string>&, std::string&) override { return RTCAN; }
    bool interrupcion() override { return false; }
    int pregunta(const std::string&, const std::string&, int porDefecto) override { return porDefecto; }
    void registra(const std::string& l) override { lineas.push_back(l); }
    void progreso(const std::string&, int, int) override {}
    std::vector<std::string> lineas;
    std::string texto() const { return pruebas_modelo::juntaLineas(lineas); }
};

// The plug-in installed in a scratch folder, for the tests that run the
// toolkit in their own process.
class Instalacion {
public:
    Instalacion() {
        namespace fs = std::filesystem;
        instalacion = dir / "inst";
        soporte = instalacion + "/support";
        usuario = dir / "xdg/kvr5";
        fs::create_directories(soporte);
        fs::create_directories(instalacion + "/arx");
        for (const auto& e : fs::directory_iterator(QUORVEL_GALERIX_SOPORTE))
            fs::copy_file(e.path(), soporte + "/" + e.path().filename().string());
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
        RegistroConf::setRaices("Software\\Quorvel\\XkeGalerix\\Config", "Software\\Quorvel\\XkeGalerix\\ConfigDef");
        galerix::fijaRutaModuloPruebas(instalacion + "/arx/galerix.so");
        galerix::descargaCatalogos();
        galerix::cambioIdioma();
        anfitrion::sesion().fijaInterfaz(&interfaz);
    }
    ~Instalacion() {
        galerix::cierraFicheros();
        galerix::descargaCatalogos();
        galerix::fijaRutaModuloPruebas("");
        anfitrion::sesion().fijaInterfaz(nullptr);
        unsetenv("XDG_DATA_HOME");
    }
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    pruebas::CarpetaTemporal dir;
    pruebas::RegistroDePrueba registro;
    InterfazRegistro interfaz;
    std::string instalacion, soporte, usuario;
};

}  // namespace pruebas_galerix
