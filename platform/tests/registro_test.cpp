// The settings store, run once against the in-memory back end and once
// against the .reg files.

#include "platform/registry/arbol_registro.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using plataforma::RaizRegistro;
using plataforma::ValorRegistro;

std::unique_ptr<plataforma::AlmacenRegistro> reabre(const pruebas::CarpetaTemporal& tmp) {
    return plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
}

class Almacen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (std::string(GetParam()) == "memoria")
            almacen = plataforma::creaRegistroMemoria();
        else
            almacen = plataforma::creaRegistroFicheros(tmp / "maquina", tmp / "usuario");
    }
    // A second view of the same store (a new process, for the file back end).
    std::unique_ptr<plataforma::AlmacenRegistro> reabre() {
        return plataforma::creaRegistroFicheros(tmp / "maquina", tmp / "usuario");
    }
    bool esFichero() const { return std::string(GetParam()) == "ficheros"; }

    pruebas::CarpetaTemporal tmp;
    std::unique_ptr<plataforma::AlmacenRegistro> almacen;
};

TEST_P(Almacen, ValoresTipadosYClavesSinMayusculas) {
    const std::string clave = "Software\\Quorvel\\Ortivan";
    EXPECT_FALSE(almacen->existeClave(RaizRegistro::Maquina, clave));
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Version", ValorRegistro::texto("1.0 \"beta\" C:\\x")));
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Idioma", ValorRegistro::entero(0xFFFFFFFEu)));
    ValorRegistro bin;
    bin.tipo = plataforma::REG_BINARY;
    bin.datos = {0, 1, 0xFE};
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Bloque", bin));
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Varias", ValorRegistro::texto("a\nb")));

    auto vista = esFichero() ? reabre() : nullptr;
    auto& a = vista ? *vista : *almacen;
    EXPECT_TRUE(a.existeClave(RaizRegistro::Maquina, "software\\QUORVEL"));
    EXPECT_FALSE(a.existeClave(RaizRegistro::Usuario, clave)) << "roots are apart";
    ValorRegistro v;
    ASSERT_TRUE(a.lee(RaizRegistro::Maquina, "SOFTWARE\\quorvel\\ortivan", "version", v));
    EXPECT_EQ(v.tipo, plataforma::REG_SZ);
    EXPECT_EQ(v.comoTexto(), "1.0 \"beta\" C:\\x");
    EXPECT_EQ(v.datos.back(), 0) << "REG_SZ keeps its terminator";
    ASSERT_TRUE(a.lee(RaizRegistro::Maquina, clave, "Idioma", v));
    EXPECT_EQ(v.tipo, plataforma::REG_DWORD);
    EXPECT_EQ(v.datos, (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(a.lee(RaizRegistro::Maquina, clave, "Bloque", v));
    EXPECT_EQ(v.tipo, plataforma::REG_BINARY);
    EXPECT_EQ(v.datos, bin.datos);
    ASSERT_TRUE(a.lee(RaizRegistro::Maquina, clave, "Varias", v));
    EXPECT_EQ(v.comoTexto(), "a\nb");
    EXPECT_EQ(a.nombresValores(RaizRegistro::Maquina, clave),
              (std::vector<std::string>{"Version", "Idioma", "Bloque", "Varias"}));
    EXPECT_FALSE(a.lee(RaizRegistro::Maquina, clave, "Falta", v));
}

TEST_P(Almacen, SubclavesYBorrado) {
    almacen->escribe(RaizRegistro::Usuario, "A\\B\\C", "x", ValorRegistro::entero(1));
    almacen->escribe(RaizRegistro::Usuario, "A\\b\\D", "y", ValorRegistro::entero(2));
    almacen->escribe(RaizRegistro::Usuario, "A\\E", "z", ValorRegistro::entero(3));
    EXPECT_EQ(almacen->subclaves(RaizRegistro::Usuario, "a"), (std::vector<std::string>{"B", "E"}));
    EXPECT_EQ(almacen->subclaves(RaizRegistro::Usuario, "A\\B").size(), 2u);
    EXPECT_TRUE(almacen->borraValor(RaizRegistro::Usuario, "A\\E", "Z"));
    ValorRegistro v;
    EXPECT_FALSE(almacen->lee(RaizRegistro::Usuario, "A\\E", "z", v));
    EXPECT_TRUE(almacen->borraClave(RaizRegistro::Usuario, "A\\B"));
    EXPECT_FALSE(almacen->existeClave(RaizRegistro::Usuario, "A\\B\\C"));
    EXPECT_TRUE(almacen->existeClave(RaizRegistro::Usuario, "A\\E"));
}

INSTANTIATE_TEST_SUITE_P(DosAlmacenes, Almacen, ::testing::Values("memoria", "ficheros"));

TEST(RegistroFicheros, FicheroLegibleEnFormatoReg) {
    pruebas::CarpetaTemporal tmp;
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ASSERT_TRUE(a->escribe(RaizRegistro::Maquina, "Software\\Veltrane\\KVR v4.0\\Config\\Eje", "Velocidad",
                           ValorRegistro::texto("80.000")));
    a->escribe(RaizRegistro::Maquina, "Software\\Veltrane\\KVR v4.0\\Config\\Eje", "AcotaPS", ValorRegistro::entero(1));
    EXPECT_EQ(pruebas::leeTexto(tmp / "m/registro.reg"),
              "Windows Registry Editor Version 5.00\n"
              "\n[HKEY_LOCAL_MACHINE\\Software\\Veltrane\\KVR v4.0\\Config\\Eje]\n"
              "\"Velocidad\"=\"80.000\"\n"
              "\"AcotaPS\"=dword:00000001\n");
}

TEST(RegistroFicheros, LeeFicherosHechosAMano) {
    // As a person or Windows' regedit would write it: CRLF, continued hex lists,
    // a default value, comments and lines it does not understand.
    pruebas::CarpetaTemporal tmp;
    ASSERT_EQ(system(("mkdir -p " + (tmp / "u")).c_str()), 0);
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "u/registro.reg",
                                      "Windows Registry Editor Version 5.00\r\n\r\n"
                                      "; comentario\r\n"
                                      "[HKEY_CURRENT_USER\\Software\\Quorvel\\Lumbrex]\r\n"
                                      "@=\"defecto\"\r\n"
                                      "\"Bin\"=hex:01,02,\\\r\n  03,04\r\n"
                                      "\"Roto\"=dword:zz\r\n"
                                      "basura\r\n"
                                      "\"Ancho\"=dword:00000320\r\n"
                                      "\"Ruta\"=\"C:\\\\datos\\\\\"\r\n"));
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ValorRegistro v;
    const std::string k = "Software\\Quorvel\\Lumbrex";
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "", v));
    EXPECT_EQ(v.comoTexto(), "defecto");
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Bin", v));
    EXPECT_EQ(v.datos, (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(a->lee(RaizRegistro::Usuario, k, "Roto", v));
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Ancho", v));
    EXPECT_EQ(v.datos[0] + 256 * v.datos[1], 800);
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Ruta", v));
    EXPECT_EQ(v.comoTexto(), "C:\\datos\\");
}

// What a person writes by hand in the settings file is read as meant, or
// kept as it stands; either way nothing of it is silently lost.
TEST(RegistroFicheros, LoEscritoAManoSeLeeComoSeQuiso) {
    struct Caso {
        const char* linea;
        uint32_t tipo;
        std::string valor;  // the text, or the dword in decimal
        bool avisa;
    };
    const Caso casos[] = {
        {"\"Velocidad\" = \"80.000\"", plataforma::REG_SZ, "80.000", false},
        {"\"Velocidad\"\t=\"80.000\"  ", plataforma::REG_SZ, "80.000", false},
        {"@ = dword:00000010", plataforma::REG_DWORD, "16", false},
        {"\"Nombre\"=\"sin cierre", plataforma::REG_SZ, "sin cierre", true},
        {"\"Radio\"=250", plataforma::REG_SZ, "250", true},
        {"\"Peralte\"=\"0,5\"", plataforma::REG_SZ, "0,5", false},
        {"\"Capa\"=\"Expropiaci\xf3n\"", plataforma::REG_SZ, "Expropiación", false},  // windows-1252
        {"\"Capa\"=\"Expropiación\"", plataforma::REG_SZ, "Expropiación", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linea);
        pruebas::CarpetaTemporal tmp;
        ASSERT_EQ(mkdir((tmp / "u").c_str(), 0755), 0);
        ASSERT_TRUE(pruebas::escribeTexto(tmp / "u/registro.reg", std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                                                                              "[HKEY_CURRENT_USER\\Software\\Quorvel]\r\n") +
                                                                      c.linea + "\r\n"));
        testing::internal::CaptureStderr();
        auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        const std::string nombre = std::string(c.linea).substr(1, std::string(c.linea).find('"', 1) - 1);
        ValorRegistro v;
        const bool leido = a->lee(RaizRegistro::Usuario, "Software\\Quorvel", c.linea[0] == '@' ? "" : nombre, v);
        const std::string avisos = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(leido);
        EXPECT_EQ(v.tipo, c.tipo);
        EXPECT_EQ(v.tipo == plataforma::REG_DWORD ? std::to_string(v.datos[0]) : v.comoTexto(), c.valor);
        EXPECT_EQ(avisos.find("línea 4") != std::string::npos, c.avisa) << avisos;
        // What was read is written back in the regular form, and reads the same.
        ASSERT_TRUE(a->escribe(RaizRegistro::Usuario, "Software\\Quorvel", "Otro", ValorRegistro::entero(1)));
        ValorRegistro otra;
        ASSERT_TRUE(reabre(tmp)->lee(RaizRegistro::Usuario, "Software\\Quorvel", c.linea[0] == '@' ? "" : nombre, otra));
        EXPECT_EQ(otra.datos, v.datos);
    }
}

TEST(RegistroFicheros, ComentariosYLineasIlegiblesSobrevivenAUnaEscritura) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_EQ(mkdir((tmp / "u").c_str(), 0755), 0);
    const std::string ruta = tmp / "u/registro.reg";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "Windows Registry Editor Version 5.00\n"
                                            "; ajustes de la oficina de Sevilla\n"
                                            "\n"
                                            "[HKEY_CURRENT_USER\\Software\\Quorvel\\Eje]\n"
                                            "; velocidad de proyecto de la variante\n"
                                            "\"Velocidad\"=\"100.000\"\n"
                                            "\"Roto\"=dword:zz\n"
                                            "basura sin sentido\n"
                                            "\"Ancho\"=dword:00000320\n"
                                            "[HKEY_CURRENT_USER\\Software\\Quorvel\\Rasante\n"
                                            "\"Kv\"=\"3000\"\n"));
    const std::vector<std::string> conservadas = {
        "; ajustes de la oficina de Sevilla", "; velocidad de proyecto de la variante", "\"Roto\"=dword:zz",
        "basura sin sentido",                 "[HKEY_CURRENT_USER\\Software\\Quorvel\\Rasante", "\"Kv\"=\"3000\""};
    testing::internal::CaptureStderr();
    {
        auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        ASSERT_TRUE(a->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Peralte", ValorRegistro::texto("7")));
        // A second store of the same process reads the same file again.
        auto b = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        ValorRegistro v;
        ASSERT_TRUE(b->lee(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Ancho", v));
    }
    const std::string avisos = testing::internal::GetCapturedStderr();
    const std::string escrito = pruebas::leeTexto(ruta);
    for (const std::string& l : conservadas)
        EXPECT_NE(escrito.find(l + "\n"), std::string::npos) << l << "\n" << escrito;
    // The comment stays before the value it speaks of, in its key.
    EXPECT_LT(escrito.find("[HKEY_CURRENT_USER\\Software\\Quorvel\\Eje]"),
              escrito.find("; velocidad de proyecto de la variante\n\"Velocidad\"=\"100.000\""));
    EXPECT_NE(escrito.find("\"Peralte\"=\"7\""), std::string::npos);
    // Each line that was not understood is reported, once; comments are not.
    for (const char* linea : {"línea 7:", "línea 8:", "línea 10:", "línea 11:"}) {
        const size_t p = avisos.find(linea);
        EXPECT_NE(p, std::string::npos) << linea << "\n" << avisos;
        EXPECT_EQ(avisos.find(linea, p + 1), std::string::npos) << "reported twice: " << linea << "\n" << avisos;
    }
    EXPECT_EQ(avisos.find("línea 2:"), std::string::npos) << avisos;
    EXPECT_NE(avisos.find("Ajustes: "), std::string::npos);
    // What was kept reads back the same, and writing again keeps it again.
    auto c = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ASSERT_TRUE(c->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Peralte", ValorRegistro::texto("8")));
    const std::string otra = pruebas::leeTexto(ruta);
    for (const std::string& l : conservadas)
        EXPECT_EQ(otra.find(l + "\n") != std::string::npos, true) << l;
}

// A file the store cannot read is someone's settings all the same: a write
// must not replace it with the one value being saved.
TEST(RegistroFicheros, UnFicheroIlegibleNuncaSeSobrescribe) {
    pruebas::CarpetaTemporal tmp;
    const std::string carpeta = tmp / "u";
    ASSERT_EQ(mkdir(carpeta.c_str(), 0777), 0);
    const std::string ruta = carpeta + "/registro.reg";
    const std::string contenido = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, contenido));
    ASSERT_EQ(chmod(ruta.c_str(), 0222), 0);  // writable, not readable
    // Root reads anything: the store runs as an ordinary user in a child.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (geteuid() == 0) {
            if (chown(carpeta.c_str(), 65534, 65534) != 0 || chown(ruta.c_str(), 65534, 65534) != 0 ||
                setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        }
        auto a = plataforma::creaRegistroFicheros(tmp / "m", carpeta);
        const bool escrito = a->escribe(RaizRegistro::Usuario, "K", "b", ValorRegistro::texto("2"));
        const bool escribible = a->puedeEscribir(RaizRegistro::Usuario, "K");
        _exit(escrito ? 1 : escribible ? 2 : 0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: written over, 2: offered for writing, 3: no ordinary user";
    ASSERT_EQ(chmod(ruta.c_str(), 0644), 0);
    EXPECT_EQ(pruebas::leeTexto(ruta), contenido);
}

TEST(RegistroFicheros, VeLosCambiosDeOtroProceso) {
    pruebas::CarpetaTemporal tmp;
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    auto b = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ValorRegistro v;
    EXPECT_FALSE(a->lee(RaizRegistro::Maquina, "K", "n", v));
    ASSERT_TRUE(b->escribe(RaizRegistro::Maquina, "K", "n", ValorRegistro::texto("1")));
    ASSERT_TRUE(a->lee(RaizRegistro::Maquina, "K", "n", v));
    EXPECT_EQ(v.comoTexto(), "1");
    ASSERT_TRUE(a->escribe(RaizRegistro::Maquina, "K", "m", ValorRegistro::texto("2")));
    ASSERT_TRUE(b->lee(RaizRegistro::Maquina, "K", "n", v)) << "a write keeps what the other wrote";
    ASSERT_TRUE(b->lee(RaizRegistro::Maquina, "K", "m", v));
}

TEST(RegistroFicheros, ProgramasQueEscribenALaVezNoPierdenValores) {
    // Several programs save settings into the same file at the same moment:
    // every value written must survive.
    pruebas::CarpetaTemporal tmp;
    constexpr int PROCESOS = 4;
    constexpr int VALORES = 60;
    std::vector<pid_t> hijos;
    for (int p = 0; p < PROCESOS; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
            bool bien = true;
            for (int i = 0; i < VALORES; ++i)
                bien = a->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\P" + std::to_string(p),
                                  "v" + std::to_string(i), ValorRegistro::entero(static_cast<uint32_t>(i))) &&
                       bien;
            _exit(bien ? 0 : 1);
        }
        hijos.push_back(pid);
    }
    for (pid_t pid : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    for (int p = 0; p < PROCESOS; ++p)
        EXPECT_EQ(a->nombresValores(RaizRegistro::Usuario, "Software\\Quorvel\\P" + std::to_string(p)).size(),
                  static_cast<size_t>(VALORES))
            << "program " << p;
}

TEST(RegistroFicheros, RaizNoEscribible) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "fichero", "x"));
    // A folder under a regular file cannot be made, not even by root.
    auto a = plataforma::creaRegistroFicheros(tmp / "fichero/m", tmp / "u");
    EXPECT_FALSE(a->puedeEscribir(RaizRegistro::Maquina, "K"));
    EXPECT_FALSE(a->escribe(RaizRegistro::Maquina, "K", "n", ValorRegistro::texto("1")));
    EXPECT_TRUE(a->puedeEscribir(RaizRegistro::Usuario, "K"));
}

TEST(RegistroFicheros, CarpetasDelEntorno) {
    setenv("QUORVEL_REGISTRO_MAQUINA", "/x/m", 1);
    setenv("QUORVEL_REGISTRO_USUARIO", "/x/u", 1);
    EXPECT_EQ(plataforma::carpetaRegistroMaquina(), "/x/m");
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/x/u");
    unsetenv("QUORVEL_REGISTRO_MAQUINA");
    unsetenv("QUORVEL_REGISTRO_USUARIO");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(plataforma::carpetaRegistroMaquina(), "/etc/xdg/quorvel");
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/cfg/quorvel");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/casa", 1);
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/casa/.config/quorvel");
}

}  // namespace
