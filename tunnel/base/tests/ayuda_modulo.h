#pragma once
// The plug-in module as users meet it: installed in a scratch folder as the
// build lays it out, loaded by the host program, driven by a script; the
// transcript, the settings files and the files on disk show what happened.
#include "host/procesos.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/tests/textos_prueba.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace pruebas_galerix {

// A straight axis from chainage 0 to 1250, north.
inline const char* const kEjeRecto =
    "* ES-KVR3   80.000 0\r\n"
    "\r\n"
    "     0.00000000      1000.00000000     2000.00000000      0.00000000      0.00000000      0.00000000\r\n"
    "  1250.00000000      1000.00000000     3250.00000000      0.00000000      0.00000000      0.00000000\r\n";

// Points the project's file entry `clave` ("TRA1", "PUN"...) at `fichero`.
inline void cambiaFicheroProyecto(const std::string& prj, const std::string& clave, const std::string& fichero) {
    std::string t = pruebas::leeTexto(prj);
    const size_t inicio = t.find(clave + "="), fin = t.find('\n', inicio);
    t.replace(inicio, fin - inicio, clave + "=" + fichero);
    pruebas::escribeTexto(prj, t);
}

class ModuloEnAnfitrion : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        inst = dir / "inst";
        fs::create_directories(inst + "/arx");
        fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/support", inst + "/support", fs::copy_options::recursive);
        for (const char* m : {QUORVEL_GALERIX, QUORVEL_GALERIX_ENSAYO})
            fs::copy_file(m, inst + "/arx/" + fs::path(m).filename().string());
        fs::create_directories(inst + "/datos");
        pruebas::escribeTexto(inst + "/datos/uno.txt", "1\n");
        pruebas::escribeTexto(inst + "/datos/dos.txt", "2\n");
        producto = inst + "/arx/" + fs::path(QUORVEL_GALERIX).filename().string();
        modulo = inst + "/arx/" + fs::path(QUORVEL_GALERIX_ENSAYO).filename().string();
        setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
        setenv("QUORVEL_REGISTRO_MAQUINA", (dir / "registro-maquina").c_str(), 1);
        setenv("QUORVEL_REGISTRO_USUARIO", (dir / "registro-usuario").c_str(), 1);
    }
    // Runs the script with the given modules loaded, in the scratch folder,
    // and gives the transcript.
    std::string ejecuta(const std::string& guion, std::vector<std::string> modulos = {},
                        std::vector<std::string> extra = {}) {
        if (modulos.empty())
            modulos = {modulo};
        pruebas::escribeTexto(dir / "guion.txt", guion);
        std::vector<std::string> args = {QUORVEL_ANFITRION};
        for (const auto& m : modulos) {
            args.push_back("--load");
            args.push_back(m);
        }
        for (const auto& e : extra)
            args.push_back(e);
        for (const std::string& a :
             {std::string("--script"), (dir / "guion.txt"), std::string("--transcript"), (dir / "transcripcion.txt")})
            args.push_back(a);
        char antes[4096];
        EXPECT_TRUE(getcwd(antes, sizeof antes));
        EXPECT_EQ(chdir(dir.ruta().c_str()), 0);
        std::remove((dir / "transcripcion.txt").c_str());
        codigo = anfitrion::ejecutaPrograma(args);
        EXPECT_EQ(chdir(antes), 0);
        return pruebas::leeTexto(dir / "transcripcion.txt");
    }
    std::unique_ptr<plataforma::AlmacenRegistro> almacen() {
        return plataforma::creaRegistroFicheros(dir / "registro-maquina", dir / "registro-usuario");
    }
    std::string leeRegistro(const std::string& clave, const std::string& nombre, uint32_t* tipo = nullptr) {
        plataforma::ValorRegistro v;
        if (!almacen()->lee(plataforma::RaizRegistro::Maquina, clave, nombre, v))
            return "<no está>";
        if (tipo)
            *tipo = v.tipo;
        if (v.tipo == plataforma::REG_DWORD && v.datos.size() >= 4)
            return std::to_string(v.datos[0] | (v.datos[1] << 8) | (v.datos[2] << 16) | (v.datos[3] << 24));
        return v.comoTexto();
    }
    // Writes the file and gives its path.
    std::string escribe(const std::string& ruta, const std::string& texto) {
        pruebas::escribeTexto(ruta, texto);
        return ruta;
    }
    std::string lee(const std::string& ruta) { return pruebas::leeTexto(ruta); }
    // The example works (tunnel and gallery) copied into "obra" of the
    // scratch folder: its path.
    std::string copiaObraEjemplo() {
        const std::string obra = dir / "obra";
        std::filesystem::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, std::filesystem::copy_options::recursive);
        return obra;
    }
    // The sheet formats, scales and frame blocks of the installation.
    void instalaFormatosDeHoja() {
        namespace fs = std::filesystem;
        for (const char* c : {"datos", "bloques"})
            fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst + "/" + c,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void escribeRegistro(const std::string& clave, const std::string& nombre, const plataforma::ValorRegistro& v) {
        ASSERT_TRUE(almacen()->escribe(plataforma::RaizRegistro::Maquina, clave, nombre, v));
    }
    pruebas::CarpetaTemporal dir;
    std::string inst, modulo, producto;
    int codigo = -1;
};

}  // namespace pruebas_galerix
