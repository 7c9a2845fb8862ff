// The settings store, run once against the in-memory back end and once
// against the .reg files.

#include "platform/registry/arbol_registro.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using plataforma::RaizRegistro;
using plataforma::ValorRegistro;

// Opens a new store over the folders "m" and "u", so what it returns comes from the files and not
// from the memory of the first store. The names must match the ones the calling test passed to
// creaRegistroFicheros; the fixture below uses other folders and has its own reabre.
std::unique_ptr<plataforma::AlmacenRegistro> reabre(const pruebas::CarpetaTemporal& tmp) {
    return plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
}

// Fixture that runs each TEST_P once per back end. googletest builds a new object for each run, so
// every test starts with its own temporary folder and its own store.
class Almacen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The parameter is a const char*; wrapping it in std::string compares the characters and
        // not the pointers. Whatever is not "memoria" gets the file back end.
        if (std::string(GetParam()) == "memoria")
            almacen = plataforma::creaRegistroMemoria();
        else
            almacen = plataforma::creaRegistroFicheros(tmp / "maquina", tmp / "usuario");
    }
    // A second view of the same store (a new process, for the file back end).
    std::unique_ptr<plataforma::AlmacenRegistro> reabre() {
        // Must name the same two folders as SetUp. The first store stays open meanwhile, so both
        // look at the same files.
        return plataforma::creaRegistroFicheros(tmp / "maquina", tmp / "usuario");
    }
    // Tests ask this before calling reabre: the in-memory back end is created without a folder, so
    // a second one could not be pointed at the values of the first.
    bool esFichero() const { return std::string(GetParam()) == "ficheros"; }

    // Declared before almacen on purpose of order: members are destroyed in reverse, so the store
    // goes away before the folder object it works in.
    pruebas::CarpetaTemporal tmp;
    std::unique_ptr<plataforma::AlmacenRegistro> almacen;
};

// Writes one value of each kind, then reads them all back through the reference a, with keys and
// names spelled in another case than the one they were written in.
TEST_P(Almacen, ValoresTipadosYClavesSinMayusculas) {
    const std::string clave = "Software\\Quorvel\\Ortivan";
    EXPECT_FALSE(almacen->existeClave(RaizRegistro::Maquina, clave));
    // The quotes and the backslash have a meaning of their own in a .reg line, so this text
    // survives the file back end only if it is escaped on writing and unescaped on reading.
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Version", ValorRegistro::texto("1.0 \"beta\" C:\\x")));
    // A number with its top bit set and four bytes that are not all alike, so that a sign or byte
    // order mistake would show: 0xFFFFFFFE is stored low byte first as FE FF FF FF.
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Idioma", ValorRegistro::entero(0xFFFFFFFEu)));
    ValorRegistro bin;
    // Filled in field by field. The leading 0 byte checks that binary data is measured by its
    // length and does not end at a zero.
    bin.tipo = plataforma::REG_BINARY;
    bin.datos = {0, 1, 0xFE};
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Bloque", bin));
    // The .reg format goes line by line, so a line end inside a text must be written in some form
    // that does not split the value in two.
    ASSERT_TRUE(almacen->escribe(RaizRegistro::Maquina, clave, "Varias", ValorRegistro::texto("a\nb")));

    // The file back end is read through a second store, the in-memory one through the same object.
    // vista owns the second store and must live as long as a, which refers to it.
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
    // The names come back in the order and the spelling of the first write; a sorted list would
    // put "Bloque" first.
    EXPECT_EQ(a.nombresValores(RaizRegistro::Maquina, clave),
              (std::vector<std::string>{"Version", "Idioma", "Bloque", "Varias"}));
    // The key exists and only the name is absent, which lee reports by returning false.
    EXPECT_FALSE(a.lee(RaizRegistro::Maquina, clave, "Falta", v));
}

// Builds a small tree under A, which has no values of its own, and checks that listing and
// deleting ignore case as reading does.
TEST_P(Almacen, SubclavesYBorrado) {
    almacen->escribe(RaizRegistro::Usuario, "A\\B\\C", "x", ValorRegistro::entero(1));
    // The lower-case b must land in the B made by the line above. A then has the two subkeys B and
    // E, with B spelled as it was first written, and B holds both C and D.
    almacen->escribe(RaizRegistro::Usuario, "A\\b\\D", "y", ValorRegistro::entero(2));
    almacen->escribe(RaizRegistro::Usuario, "A\\E", "z", ValorRegistro::entero(3));
    EXPECT_EQ(almacen->subclaves(RaizRegistro::Usuario, "a"), (std::vector<std::string>{"B", "E"}));
    EXPECT_EQ(almacen->subclaves(RaizRegistro::Usuario, "A\\B").size(), 2u);
    // The value was written as "z" and is deleted as "Z".
    EXPECT_TRUE(almacen->borraValor(RaizRegistro::Usuario, "A\\E", "Z"));
    ValorRegistro v;
    EXPECT_FALSE(almacen->lee(RaizRegistro::Usuario, "A\\E", "z", v));
    // Deleting a key takes its whole subtree, here C and D, and leaves its siblings. E still
    // exists although its only value was deleted above: a key does not need values to exist.
    EXPECT_TRUE(almacen->borraClave(RaizRegistro::Usuario, "A\\B"));
    EXPECT_FALSE(almacen->existeClave(RaizRegistro::Usuario, "A\\B\\C"));
    EXPECT_TRUE(almacen->existeClave(RaizRegistro::Usuario, "A\\E"));
}

// These strings are what SetUp and esFichero compare with, so a change of spelling must be made in
// all three places.
INSTANTIATE_TEST_SUITE_P(DosAlmacenes, Almacen, ::testing::Values("memoria", "ficheros"));

// Fixes the exact text of the file, so any change of header, blank lines, value order or number
// format fails here.
TEST(RegistroFicheros, FicheroLegibleEnFormatoReg) {
    pruebas::CarpetaTemporal tmp;
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ASSERT_TRUE(a->escribe(RaizRegistro::Maquina, "Software\\Veltrane\\KVR v4.0\\Config\\Eje", "Velocidad",
                           ValorRegistro::texto("80.000")));
    a->escribe(RaizRegistro::Maquina, "Software\\Veltrane\\KVR v4.0\\Config\\Eje", "AcotaPS", ValorRegistro::entero(1));
    // Only the key that holds values gets a heading; Software, Veltrane and the others on the way
    // down have none. Values follow in the order written, and a dword has eight hex digits.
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
    // The folder has to exist before the file can be put in it. Only "u" is made: the machine
    // folder "m" stays absent, and the user's settings must be readable all the same.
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
    // The empty name asks for the default value, which the file writes as @.
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "", v));
    EXPECT_EQ(v.comoTexto(), "defecto");
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Bin", v));
    EXPECT_EQ(v.datos, (std::vector<uint8_t>{1, 2, 3, 4}));
    // zz is not a hex number, so the name reads as absent; the values after it in the file must
    // still be found.
    EXPECT_FALSE(a->lee(RaizRegistro::Usuario, k, "Roto", v));
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Ancho", v));
    // The bytes are stored low first: 0x320 is 20 03 00 00, and 32 + 256 * 3 = 800.
    EXPECT_EQ(v.datos[0] + 256 * v.datos[1], 800);
    ASSERT_TRUE(a->lee(RaizRegistro::Usuario, k, "Ruta", v));
    // In the file the text ends in two backslashes and a quote. The pair is one escaped backslash,
    // so the quote after it closes the text and is not taken as an escaped one.
    EXPECT_EQ(v.comoTexto(), "C:\\datos\\");
}

// What a person writes by hand in the settings file is read as meant, or
// kept as it stands; either way nothing of it is silently lost.
TEST(RegistroFicheros, LoEscritoAManoSeLeeComoSeQuiso) {
    // One hand-written line with the type and value it must give, and whether reading it must
    // leave a notice.
    struct Caso {
        const char* linea;
        uint32_t tipo;
        std::string valor;  // the text, or the dword in decimal
        // True where the line had to be interpreted, such as a missing closing quote or a number
        // without quotes. It is read as text all the same, but the notice must name its line.
        bool avisa;
    };
    // The last two rows that name "Capa" spell the same word in two encodings. A lone F3 byte
    // before an n is not valid UTF-8, so it is read as windows-1252, where it is ó; both rows must
    // give the same text.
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
        ASSERT_TRUE(
            pruebas::escribeTexto(tmp / "u/registro.reg", std::string("Windows Registry Editor Version 5.00\r\n\r\n"
                                                                      "[HKEY_CURRENT_USER\\Software\\Quorvel]\r\n") +
                                                              c.linea + "\r\n"));
        // Capturing starts before the store is created and ends after the read, so a notice is
        // caught whichever of the two steps prints it.
        testing::internal::CaptureStderr();
        auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        // Takes what lies between the first two quotes: in "Velocidad" the second quote is at
        // index 10, so 9 characters from index 1. A line that starts with @ gives a meaningless
        // string here, which is not used, since the lookups below pass an empty name for it.
        const std::string nombre = std::string(c.linea).substr(1, std::string(c.linea).find('"', 1) - 1);
        ValorRegistro v;
        const bool leido = a->lee(RaizRegistro::Usuario, "Software\\Quorvel", c.linea[0] == '@' ? "" : nombre, v);
        const std::string avisos = testing::internal::GetCapturedStderr();
        // Asserted only after the captured output was taken: a failed ASSERT leaves the function,
        // and the capture would otherwise stay open for the tests that follow.
        ASSERT_TRUE(leido);
        EXPECT_EQ(v.tipo, c.tipo);
        // Only the lowest byte of a dword is compared, which is enough for the one in the table,
        // 0x10 = 16. A larger number in a new row would need all four bytes.
        EXPECT_EQ(v.tipo == plataforma::REG_DWORD ? std::to_string(v.datos[0]) : v.comoTexto(), c.valor);
        // The line under test is the fourth of the file, after the header, a blank line and the
        // key.
        EXPECT_EQ(avisos.find("línea 4") != std::string::npos, c.avisa) << avisos;
        // What was read is written back in the regular form, and reads the same.
        ASSERT_TRUE(a->escribe(RaizRegistro::Usuario, "Software\\Quorvel", "Otro", ValorRegistro::entero(1)));
        // Saving "Otro" wrote the whole file again, so reading through a new store shows whether
        // the hand-written line kept its value in the regular form.
        ValorRegistro otra;
        ASSERT_TRUE(
            reabre(tmp)->lee(RaizRegistro::Usuario, "Software\\Quorvel", c.linea[0] == '@' ? "" : nombre, otra));
        EXPECT_EQ(otra.datos, v.datos);
    }
}

// Saves one value into a file full of lines that are not settings, and checks that the save loses
// none of them, that each unreadable one is reported by its number, and that a second save changes
// nothing about this.
TEST(RegistroFicheros, ComentariosYLineasIlegiblesSobrevivenAUnaEscritura) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_EQ(mkdir((tmp / "u").c_str(), 0755), 0);
    const std::string ruta = tmp / "u/registro.reg";
    // The notices checked below count these lines from 1: the unreadable dword is 7, the words
    // without sense 8, the heading without its bracket 10 and the value under that heading 11.
    // Adding a line here shifts those numbers.
    ASSERT_TRUE(pruebas::escribeTexto(ruta,
                                      "Windows Registry Editor Version 5.00\n"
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
    // Kv is a well-formed value, yet it is expected among the kept lines: the broken heading above
    // it opens no key, and the value must not slip into Eje, the last key that was opened.
    const std::vector<std::string> conservadas = {"; ajustes de la oficina de Sevilla",
                                                  "; velocidad de proyecto de la variante",
                                                  "\"Roto\"=dword:zz",
                                                  "basura sin sentido",
                                                  "[HKEY_CURRENT_USER\\Software\\Quorvel\\Rasante",
                                                  "\"Kv\"=\"3000\""};
    // One capture covers both stores of the block below, so a notice repeated by the second
    // reading of the same file is seen.
    testing::internal::CaptureStderr();
    {
        // The block ends both stores before the captured output is taken.
        auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        ASSERT_TRUE(a->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Peralte", ValorRegistro::texto("7")));
        // A second store of the same process reads the same file again.
        auto b = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
        ValorRegistro v;
        ASSERT_TRUE(b->lee(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Ancho", v));
    }
    const std::string avisos = testing::internal::GetCapturedStderr();
    // Each search includes the line end, so a kept line with anything added after it is not found.
    const std::string escrito = pruebas::leeTexto(ruta);
    for (const std::string& l : conservadas)
        EXPECT_NE(escrito.find(l + "\n"), std::string::npos) << l << "\n" << escrito;
    // The comment stays before the value it speaks of, in its key.
    EXPECT_LT(escrito.find("[HKEY_CURRENT_USER\\Software\\Quorvel\\Eje]"),
              escrito.find("; velocidad de proyecto de la variante\n\"Velocidad\"=\"100.000\""));
    EXPECT_NE(escrito.find("\"Peralte\"=\"7\""), std::string::npos);
    // Each line that was not understood is reported, once; comments are not.
    for (const char* linea : {"línea 7:", "línea 8:", "línea 10:", "línea 11:"}) {
        // The colon after the number keeps "línea 1" from matching "línea 10". If the notice is
        // missing, p + 1 wraps round to 0 and the second search finds nothing either, so only the
        // first check fails.
        const size_t p = avisos.find(linea);
        EXPECT_NE(p, std::string::npos) << linea << "\n" << avisos;
        EXPECT_EQ(avisos.find(linea, p + 1), std::string::npos) << "reported twice: " << linea << "\n" << avisos;
    }
    EXPECT_EQ(avisos.find("línea 2:"), std::string::npos) << avisos;
    EXPECT_NE(avisos.find("Ajustes: "), std::string::npos);
    // What was kept reads back the same, and writing again keeps it again.
    auto c = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    // This time the file being read is one the store itself wrote, so the kept lines go through a
    // second round of reading and writing.
    ASSERT_TRUE(c->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\Eje", "Peralte", ValorRegistro::texto("8")));
    const std::string otra = pruebas::leeTexto(ruta);
    for (const std::string& l : conservadas)
        EXPECT_EQ(otra.find(l + "\n") != std::string::npos, true) << l;
}

// A file the store cannot read is someone's settings all the same: a write
// must not replace it with the one value being saved.
TEST(RegistroFicheros, UnFicheroIlegibleNuncaSeSobrescribe) {
    // The attempt to write happens in a child process that gives up root if it has it, and the
    // parent learns the result from the exit status and then compares the file with its old
    // contents.
    pruebas::CarpetaTemporal tmp;
    const std::string carpeta = tmp / "u";
    ASSERT_EQ(mkdir(carpeta.c_str(), 0777), 0);
    const std::string ruta = carpeta + "/registro.reg";
    const std::string contenido = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n\"a\"=\"1\"\n";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, contenido));
    ASSERT_EQ(chmod(ruta.c_str(), 0222), 0);  // writable, not readable
    // Root reads anything: the store runs as an ordinary user in a child.
    const pid_t pid = fork();
    // fork returns -1 on failure, 0 in the child and the child's id in the parent. Checking here
    // keeps a -1 from reaching waitpid, which would take it as any child.
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The order matters: the folder and the file are handed over while the process is still
        // root, and the group is changed before the user, because after setuid it no longer has
        // the right to change its group.
        if (geteuid() == 0) {
            if (chown(carpeta.c_str(), 65534, 65534) != 0 || chown(ruta.c_str(), 65534, 65534) != 0 ||
                setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        }
        auto a = plataforma::creaRegistroFicheros(tmp / "m", carpeta);
        // The child has its own copy of googletest's state, so a failed EXPECT here would not
        // reach the parent. The results are kept in variables and sent back as an exit status.
        const bool escrito = a->escribe(RaizRegistro::Usuario, "K", "b", ValorRegistro::texto("2"));
        const bool escribible = a->puedeEscribir(RaizRegistro::Usuario, "K");
        // 0 needs both answers to be false. A write that succeeded gives 1 whatever puedeEscribir
        // said, and 2 means the write was refused although the key was offered as writable.
        _exit(escrito ? 1 : escribible ? 2 : 0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    // The exit status has a meaning only if the child ended by itself; one killed by a signal
    // stops the test here.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0) << "1: written over, 2: offered for writing, 3: no ordinary user";
    // Gives back the permission to read, without which an ordinary user running the tests could
    // not compare the contents.
    ASSERT_EQ(chmod(ruta.c_str(), 0644), 0);
    EXPECT_EQ(pruebas::leeTexto(ruta), contenido);
}

// The text of a settings file after it has been read and written once.
std::string reescrito(const std::string& texto) {
    // Works on the tree alone, without files, and drops the notices. Tests compare reescrito(x)
    // with x to show that x is already in its final form, so that saving it again would change
    // nothing.
    plataforma::ArbolRegistro a;
    a.deTexto(texto);
    return a.aTexto("HKEY_CURRENT_USER");
}

// A value as the test states it: "sz:<text>", "dword:<decimal>" or
// "<type>:<bytes in hex>".
std::string describe(const ValorRegistro& v) {
    // Only a REG_SZ that ends in its zero byte is shown as text. One without it falls through to
    // the hex form below, so a lost terminator shows up in the comparison.
    if (v.tipo == plataforma::REG_SZ && !v.datos.empty() && v.datos.back() == 0)
        return "sz:" + v.comoTexto();
    // Puts the four bytes together low first: 20 03 00 00 gives 32 + 3 * 256, "dword:800". A
    // REG_DWORD of another length is shown as hex instead.
    if (v.tipo == plataforma::REG_DWORD && v.datos.size() == 4)
        return "dword:" + std::to_string(v.datos[0] | v.datos[1] << 8 | v.datos[2] << 16 | v.datos[3] << 24);
    std::string r = std::to_string(v.tipo) + ":";
    // Room for two hex digits and the zero that snprintf writes after them. A REG_BINARY of 01 02,
    // for example, ends up as "3:0102".
    char dos[3];
    for (uint8_t b : v.datos) {
        std::snprintf(dos, sizeof dos, "%02x", b);
        r += dos;
    }
    return r;
}

// Only a hex list goes on over a line that ends in '\'; any other line ends
// at its line end, and a line kept because it was not understood is written
// back as it stood.
TEST(RegistroTexto, SoloUnaListaHexadecimalSigueEnLaLineaSiguiente) {
    struct Caso {
        const char* nombre;
        std::string lineas;  // after the key line
        // All the values the key must hold, no more and no fewer: the whole map is compared, so a
        // line wrongly read as a value fails too.
        std::map<std::string, std::string> valores;
        std::vector<std::string> conservadas;  // each followed by a line end in the written text
    };
    // In the case with D twice, the second D replaces the first. If that left the two kept lines
    // side by side, the next reading would join them into one list, 05,03,04, and the comparison
    // of the text with its own rewriting would show it. The unreadable list on two lines is one
    // kept entry, with the line end inside it.
    const Caso casos[] = {
        {"ruta sin comillas acabada en '\\'",
         "\"Ruta\"=C:\\datos\\\n\"Valor\"=\"1\"\n",
         {{"Ruta", "sz:C:\\datos\\"}, {"Valor", "sz:1"}},
         {}},
        {"con blancos alrededor del '='",
         "\"Ruta\" = C:\\datos\\\r\n\"Valor\"=\"1\"\r\n",
         {{"Ruta", "sz:C:\\datos\\"}, {"Valor", "sz:1"}},
         {}},
        {"la última línea, con su fin de línea", "\"Ruta\"=C:\\datos\\\n", {{"Ruta", "sz:C:\\datos\\"}}, {}},
        {"la última línea, sin fin de línea", "\"Ruta\"=C:\\datos\\", {{"Ruta", "sz:C:\\datos\\"}}, {}},
        {"la última línea, en CRLF", "\"Ruta\"=C:\\datos\\\r\n", {{"Ruta", "sz:C:\\datos\\"}}, {}},
        {"una lista hex en dos líneas",
         "\"Bin\"=hex:01,02,\\\r\n  03,04\r\n\"Valor\"=\"1\"\r\n",
         {{"Bin", "3:01020304"}, {"Valor", "sz:1"}},
         {}},
        {"una lista hex(2) en tres líneas, con blancos tras la '\\'",
         "\"Ruta\"=hex(2):43,00,\\  \n  3a,00,\\\n  00,00\n",
         {{"Ruta", "2:43003a000000"}},
         {}},
        {"una lista hex que no sigue en la línea siguiente",
         "\"Bin\"=hex:01,\\\n\"Valor\"=\"1\"\n",
         {{"Valor", "sz:1"}},
         {"\"Bin\"=hex:01,\\"}},
        {"una lista hex al final del fichero", "\"Bin\"=hex:01,\\\n", {}, {"\"Bin\"=hex:01,\\"}},
        {"una lista hex ilegible en dos líneas",
         "\"Bin\"=hex:0g,\\\n  02\n\"Valor\"=\"1\"\n",
         {{"Valor", "sz:1"}},
         {"\"Bin\"=hex:0g,\\\n  02"}},
        {"un comentario con '=' acabado en '\\'",
         "; la velocidad = 100 \\\n\"Valor\"=\"1\"\n",
         {{"Valor", "sz:1"}},
         {"; la velocidad = 100 \\"}},
        {"una línea ilegible acabada en '\\'", "basura=\\\n\"Valor\"=\"1\"\n", {{"Valor", "sz:1"}}, {"basura=\\"}},
        {"una línea ilegible acabada en '\\\\'",
         "  basura=\\\\\n\"Valor\"=\"1\"\n",
         {{"Valor", "sz:1"}},
         {"  basura=\\\\"}},
        {"una lista hex ilegible y una línea que la seguiría, apartadas por un valor que se mueve",
         "\"D\"=\"1\"\n\"Corta\"=hex:05,\\\n\"D\"=\"2\"\n   03,04\n",
         {{"D", "sz:2"}},
         {"\"Corta\"=hex:05,\\", "   03,04"}},
        {"un dword ilegible acabado en '\\'",
         "\"Roto\"=dword:zz\\\n\"Valor\"=\"1\"\n",
         {{"Valor", "sz:1"}},
         {"\"Roto\"=dword:zz\\"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string texto = "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Quorvel]\n" +
                                  c.lineas;
        plataforma::ArbolRegistro a;
        a.deTexto(texto);
        std::map<std::string, std::string> leidos;
        // The names come from the tree itself, so busca is expected to find each of them and its
        // result is used without a check for null.
        for (const std::string& n : a.nombresValores("Software\\Quorvel"))
            leidos[n] = describe(*a.busca("Software\\Quorvel", n));
        EXPECT_EQ(leidos, c.valores);
        const std::string escrito = a.aTexto("HKEY_CURRENT_USER");
        // The search has a line end on both sides, so the kept line must start and end exactly as
        // given, its leading blanks included.
        for (const std::string& l : c.conservadas)
            EXPECT_NE(escrito.find("\n" + l + "\n"), std::string::npos) << l << "\n" << escrito;
        // The written text must be a fixed point: read and written once more, it comes out the
        // same.
        EXPECT_EQ(reescrito(escrito), escrito);
    }
}

// A key whose last line is one kept as it stood, ending in '\', stays where
// it is through any number of saves: the key after it keeps its values.
TEST(RegistroFicheros, UnaLineaConservadaAcabadaEnBarraNoMueveLaClaveSiguiente) {
    // Four unreadable endings with three kinds of line end make twelve files, each saved three
    // times.
    for (const char* ilegible : {"ilegible=\\", "ilegible=\\\\", "\"Roto\"=dword:zz\\", "\"Bin\"=hex:zz,\\"}) {
        for (const char* fin : {"\n", "\r\n", "\r\r\n"}) {
            // Names the line end by its characters: only "\r\n" has the line feed in second place;
            // of the other two, "\r\r\n" starts with a CR and "\n" does not.
            SCOPED_TRACE(std::string(ilegible) + (fin[1] == '\n' ? " CRLF" : fin[0] == '\r' ? " CRCRLF" : " LF"));
            pruebas::CarpetaTemporal tmp;
            ASSERT_EQ(mkdir((tmp / "u").c_str(), 0755), 0);
            const std::string ruta = tmp / "u/registro.reg";
            const std::string f = fin;
            // The unreadable line stands right before the heading of B. If its backslash joined
            // the two, the heading would be lost and b would become a value of A.
            ASSERT_TRUE(pruebas::escribeTexto(ruta, "Windows Registry Editor Version 5.00" + f + f +
                                                        "[HKEY_CURRENT_USER\\Software\\Quorvel\\A]" + f +
                                                        "\"a\"=\"1\"" + f + ilegible + f +
                                                        "[HKEY_CURRENT_USER\\Software\\Quorvel\\B]" + f +
                                                        "\"b\"=\"2\"" + f));
            // The notices about the unreadable line are expected and are not checked here; the
            // captured text is dropped at the end.
            testing::internal::CaptureStderr();
            std::string anterior;
            // Each round opens a new store, so the text is read from the file again and not taken
            // from memory. Every save writes the same value, so nothing but the handling of the
            // kept line could make the text grow or change.
            for (int guardado = 1; guardado <= 3; ++guardado) {
                auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
                ASSERT_TRUE(a->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\C", "c", ValorRegistro::entero(1)));
                const std::string escrito = pruebas::leeTexto(ruta);
                // The search uses plain line feeds whatever the original line end was, since the
                // store writes those.
                EXPECT_NE(escrito.find("\n" + std::string(ilegible) + "\n"), std::string::npos) << escrito;
                // The first save may put the file into its regular form, with other line ends, so
                // the texts are compared from the second one on.
                if (guardado > 1) {
                    EXPECT_EQ(escrito, anterior) << "save " << guardado;
                }
                anterior = escrito;
                auto b = reabre(tmp);
                for (const char* clave : {"A", "B"}) {
                    // Each key holds one value named like it in lower case: A has a and B has b.
                    const std::string nombre(1, static_cast<char>(clave[0] - 'A' + 'a'));
                    // Compares the complete list, so a value that moved from B to A fails for both
                    // keys.
                    EXPECT_EQ(b->nombresValores(RaizRegistro::Usuario, std::string("Software\\Quorvel\\") + clave),
                              std::vector<std::string>{nombre})
                        << clave;
                }
            }
            testing::internal::GetCapturedStderr();
        }
    }
}

// Line ends of other editors: every CR before a line end belongs to the line
// end, so no save takes one more away from what it kept.
TEST(RegistroTexto, LosRetornosAntesDelFinDeLineaSonDelFinDeLinea) {
    // Lines end in one to three CRs before the line feed, and the hex list has two of them between
    // its backslash and the line feed: it must still go on in the next line.
    const std::string texto =
        "Windows Registry Editor Version 5.00\r\r\n\r\r\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvel]\r\r\r\n"
        "; nota\r\r\n"
        "sin sentido\r\r\r\n"
        "\"a\"=\"1\"\r\r\n"
        "\"b\"=hex:01,\\\r\r\n  02\r\r\n";
    plataforma::ArbolRegistro a;
    a.deTexto(texto);
    // busca returns null for an absent value, so this must stop the test before the pointer is
    // used.
    ASSERT_NE(a.busca("Software\\Quorvel", "a"), nullptr);
    EXPECT_EQ(describe(*a.busca("Software\\Quorvel", "a")), "sz:1");
    ASSERT_NE(a.busca("Software\\Quorvel", "b"), nullptr);
    EXPECT_EQ(describe(*a.busca("Software\\Quorvel", "b")), "3:0102");
    const std::string escrito = a.aTexto("HKEY_CURRENT_USER");
    // No CR is left anywhere, neither in the lines kept as they stood nor in the values, and the
    // list from two lines is written on one.
    EXPECT_EQ(escrito,
              "Windows Registry Editor Version 5.00\n"
              "\n[HKEY_CURRENT_USER\\Software\\Quorvel]\n"
              "; nota\n"
              "sin sentido\n"
              "\"a\"=\"1\"\n"
              "\"b\"=hex:01,02\n");
    // A CR inside a line is the line's own.
    EXPECT_EQ(reescrito("[HKEY_CURRENT_USER\\K]\nun\rdos\r\n"),
              "Windows Registry Editor Version 5.00\n"
              "\n[HKEY_CURRENT_USER\\K]\n"
              "un\rdos\n");
}

// Windows' regedit exports UTF-16 with a byte order mark; an editor may put
// a UTF-8 mark before the text. Either reads as the same settings.
TEST(RegistroTexto, MarcaDeOrdenYUtf16) {
    // Holds characters of one, two, three and four bytes in UTF-8, so each branch of the
    // conversion below is used.
    const std::string utf8 =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Quorvel]\r\n"
        "\"Capa\"=\"Expropiación 中 \xF0\x9D\x84\x9E\"\r\n"
        "\"Bin\"=hex:01,\\\r\n  02\r\n";
    // The code units of the text, and the bytes of each in either order.
    std::vector<uint16_t> unidades;
    // Turns the UTF-8 text into UTF-16 code units. It trusts the text to be well formed and checks
    // neither the length nor the following bytes, so only valid UTF-8 may be put above.
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the bits of the lead byte that belong to the character: 0x1F, 0x0F or
        // 0x07 for 2, 3 or 4 bytes. For ó, C3 B3, that is 3, and with the six bits 0x33 of the
        // second byte it becomes 0xF3.
        uint32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += n;
        // Characters from 0x10000 up need two units, with ten bits in each. For 0x1D11E the rest
        // is 0xD11E, whose upper bits 0x34 give D834 and whose lower bits 0x11E give DD1E.
        if (c >= 0x10000) {
            unidades.push_back(static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10)));
            unidades.push_back(static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            unidades.push_back(static_cast<uint16_t>(c));
        }
    }
    // Both start with the byte order mark U+FEFF in their own byte order, which is what tells a
    // reader how to take the rest.
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (uint16_t u : unidades) {
        le += static_cast<char>(u & 0xFF);
        le += static_cast<char>(u >> 8);
        be += static_cast<char>(u >> 8);
        be += static_cast<char>(u & 0xFF);
    }
    // The result of the plain UTF-8 text is checked on its own first; otherwise the three
    // comparisons after it could agree on a wrong text.
    const std::string esperado = reescrito(utf8);
    EXPECT_NE(esperado.find("\"Capa\"=\"Expropiación 中 \xF0\x9D\x84\x9E\"\n\"Bin\"=hex:01,02\n"), std::string::npos)
        << esperado;
    EXPECT_EQ(reescrito("\xEF\xBB\xBF" + utf8), esperado);
    EXPECT_EQ(reescrito(le), esperado);
    EXPECT_EQ(reescrito(be), esperado);
    // Half a surrogate pair is no character: it reads as the replacement mark.
    const std::string media("\xFF\xFE[\0K\0]\0\n\0\"\0a\0\"\0=\0\"\0\x00\xD8\"\0", 24);
    // The length 24 is given because the text is full of zero bytes that would end it early.
    // Between the last two quotes is the unit 0xD800, the first half of a pair, followed by a
    // quote and not by a second half; EF BF BD is U+FFFD in UTF-8.
    EXPECT_NE(reescrito(media).find("\"a\"=\"\xEF\xBF\xBD\"\n"), std::string::npos);
}

// A text the program stores that is not valid UTF-8 would read back as
// windows-1252 between quotes: it is written as its bytes.
TEST(RegistroTexto, UnTextoQueNoEsUtf8SeGuardaComoSusBytes) {
    plataforma::ArbolRegistro a;
    // The literal is in two pieces because a hex escape takes every hex digit that follows:
    // without the break the b would become part of the escape.
    ValorRegistro v = ValorRegistro::texto(
        "a\xA0"
        "b");
    a.escribe("K", "Capa", v);
    a.escribe("K", "Buena", ValorRegistro::texto("Expropiación"));
    const std::string escrito = a.aTexto("HKEY_CURRENT_USER");
    // The number in brackets is the value's type, so the value stays a REG_SZ, and the last byte
    // 00 is its terminator. The valid text beside it keeps the readable form in quotes.
    EXPECT_NE(escrito.find("\"Capa\"=hex(1):61,a0,62,00\n"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("\"Buena\"=\"Expropiación\"\n"), std::string::npos) << escrito;
    // A second tree reads the written text, which shows that the hex form gives back the same
    // bytes and type, the A0 byte included.
    plataforma::ArbolRegistro b;
    b.deTexto(escrito);
    ASSERT_NE(b.busca("K", "Capa"), nullptr);
    EXPECT_EQ(b.busca("K", "Capa")->datos, v.datos);
    EXPECT_EQ(b.busca("K", "Capa")->tipo, plataforma::REG_SZ);
}

// Settings files as people and other programs write them (tests/data/registro):
// after the first save, opening and saving again changes nothing.
TEST(RegistroTexto, AbrirYGuardarFicherosHechosAManoEsUnPuntoFijo) {
    const std::string carpeta = std::string(QUORVEL_TEST_DATA) + "/registro";
    DIR* d = opendir(carpeta.c_str());
    // Must stop the test before readdir is given a null pointer.
    ASSERT_NE(d, nullptr) << carpeta;
    int ficheros = 0;
    while (dirent* e = readdir(d)) {
        const std::string nombre = e->d_name;
        // The length is tested first because size() - 4 would wrap round for a shorter name. This
        // also skips the entries "." and "..".
        if (nombre.size() < 4 || nombre.compare(nombre.size() - 4, 4, ".reg") != 0)
            continue;
        SCOPED_TRACE(nombre);
        // Counted so that a folder without any .reg file fails at the end and does not pass with
        // nothing tested.
        ++ficheros;
        const std::string original = pruebas::leeTexto(carpeta + "/" + nombre);
        std::vector<std::pair<int, std::string>> avisos;
        plataforma::ArbolRegistro a;
        // The second argument collects the notices as pairs of line number and message.
        a.deTexto(original, &avisos);
        const std::string primero = a.aTexto("HKEY_CURRENT_USER");
        // The original may differ from the first rewriting, which puts it into regular form; only
        // from then on must the text stay the same.
        EXPECT_EQ(reescrito(primero), primero);
        // Each note names a line of the file.
        const int lineas = static_cast<int>(std::count(original.begin(), original.end(), '\n')) + 1;
        // The limit is the number of line feeds plus one, which also counts a last line that has
        // no line end.
        for (const auto& aviso : avisos) {
            EXPECT_GE(aviso.first, 1) << aviso.second;
            EXPECT_LE(aviso.first, lineas) << aviso.second;
        }
    }
    closedir(d);
    EXPECT_GE(ficheros, 1);
}

// The hand-edited file read as meant: each value where it was written, and
// each line the store could not read kept as it stood.
TEST(RegistroTexto, UnFicheroHechoAManoSeLeeComoSeQuiso) {
    const std::string original = pruebas::leeTexto(std::string(QUORVEL_TEST_DATA) + "/registro/a_mano.reg");
    plataforma::ArbolRegistro a;
    a.deTexto(original);
    // Looks a value up under Software\Quorvel and gives "(falta)" for an absent one, so an absence
    // can be expected like any other result and no null pointer is used.
    const auto valor = [&](const char* clave, const char* nombre) {
        const ValorRegistro* v = a.busca(std::string("Software\\Quorvel\\") + clave, nombre);
        return v ? describe(*v) : std::string("(falta)");
    };
    EXPECT_EQ(valor("Ortivan", "Ruta"), "sz:C:\\datos\\");
    EXPECT_EQ(valor("Ortivan", "Valor"), "sz:1");
    EXPECT_EQ(valor("Ortivan", "Ancho"), "dword:800");
    EXPECT_EQ(valor("Ortivan", "Capa"), "sz:Expropiación");
    EXPECT_EQ(valor("Ortivan", "Velocidad"), "sz:100.000");
    EXPECT_EQ(valor("Lumbrex", "Kv"), "sz:3000");
    EXPECT_EQ(valor("Sectiva", "Bin"), "3:01020304");
    EXPECT_EQ(valor("Sectiva", "Despues"), "sz:sigue");
    EXPECT_EQ(valor("Sectiva", "Final"), "sz:D:\\proyectos\\");
    EXPECT_EQ(valor("Carvolt", "Peralte"), "(falta)") << "its key line has no ']'";
    // What could not be read as a value must still be in the written text, the heading without its
    // bracket and the value under it included.
    const std::string escrito = a.aTexto("HKEY_CURRENT_USER");
    for (const char* l :
         {"; la velocidad de la variante = 100 \\", "\"Roto\"=dword:zz\\", "basura sin sentido\\", "ilegible=\\\\",
          "[HKEY_CURRENT_USER\\Software\\Quorvel\\Carvolt", "\"Peralte\"=\"7\"", "\"Corta\"=hex:05,\\"})
        EXPECT_NE(escrito.find(std::string("\n") + l + "\n"), std::string::npos) << l << "\n" << escrito;
}

// Two stores open at the same time over the same files stand for two programs.
TEST(RegistroFicheros, VeLosCambiosDeOtroProceso) {
    pruebas::CarpetaTemporal tmp;
    auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    auto b = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
    ValorRegistro v;
    // This read comes before the file exists. It makes sure that a has already looked once and
    // found nothing, so the next read succeeds only if a notices the file that b wrote.
    EXPECT_FALSE(a->lee(RaizRegistro::Maquina, "K", "n", v));
    ASSERT_TRUE(b->escribe(RaizRegistro::Maquina, "K", "n", ValorRegistro::texto("1")));
    ASSERT_TRUE(a->lee(RaizRegistro::Maquina, "K", "n", v));
    EXPECT_EQ(v.comoTexto(), "1");
    // a must add its value to what b saved; writing out only what it knew itself would lose n.
    ASSERT_TRUE(a->escribe(RaizRegistro::Maquina, "K", "m", ValorRegistro::texto("2")));
    ASSERT_TRUE(b->lee(RaizRegistro::Maquina, "K", "n", v)) << "a write keeps what the other wrote";
    ASSERT_TRUE(b->lee(RaizRegistro::Maquina, "K", "m", v));
}

TEST(RegistroFicheros, ProgramasQueEscribenALaVezNoPierdenValores) {
    // Several programs save settings into the same file at the same moment:
    // every value written must survive.
    pruebas::CarpetaTemporal tmp;
    // Four programs with 60 values each. Every program has its own key, so a lost write is counted
    // against the program that made it.
    constexpr int PROCESOS = 4;
    constexpr int VALORES = 60;
    std::vector<pid_t> hijos;
    for (int p = 0; p < PROCESOS; ++p) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each child opens its own store after the fork, as separate programs would, so
            // nothing but the files connects them.
            auto a = plataforma::creaRegistroFicheros(tmp / "m", tmp / "u");
            bool bien = true;
            // The call to escribe stands before bien in the condition, so every value is tried
            // even after one has failed; the other way round, the first failure would skip the
            // rest.
            for (int i = 0; i < VALORES; ++i)
                bien = a->escribe(RaizRegistro::Usuario, "Software\\Quorvel\\P" + std::to_string(p),
                                  "v" + std::to_string(i), ValorRegistro::entero(static_cast<uint32_t>(i))) &&
                       bien;
            // Ends the child here: it must not go on with the loop and start children of its own,
            // nor run the checks that belong to the parent.
            _exit(bien ? 0 : 1);
        }
        hijos.push_back(pid);
    }
    // Every child must have ended before the values are counted, since the count is final only
    // then.
    for (pid_t pid : hijos) {
        int estado = 0;
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    // If two programs read the same contents and each wrote back its own addition, the later would
    // erase the other's, and some key would have fewer than 60 values.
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
    // The store itself can be created with a folder that cannot exist; the refusal comes when
    // asked about that root or when writing to it. The user's root, in a folder that can be made,
    // is not affected.
    EXPECT_FALSE(a->puedeEscribir(RaizRegistro::Maquina, "K"));
    EXPECT_FALSE(a->escribe(RaizRegistro::Maquina, "K", "n", ValorRegistro::texto("1")));
    EXPECT_TRUE(a->puedeEscribir(RaizRegistro::Usuario, "K"));
}

// Goes through the sources of the two folders from the strongest to the weakest, taking one
// variable away at a time. The last argument 1 of setenv replaces a value that was already there.
TEST(RegistroFicheros, CarpetasDelEntorno) {
    setenv("QUORVEL_REGISTRO_MAQUINA", "/x/m", 1);
    setenv("QUORVEL_REGISTRO_USUARIO", "/x/u", 1);
    EXPECT_EQ(plataforma::carpetaRegistroMaquina(), "/x/m");
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/x/u");
    // These two win over everything else, so they must be gone before the defaults can be seen.
    unsetenv("QUORVEL_REGISTRO_MAQUINA");
    unsetenv("QUORVEL_REGISTRO_USUARIO");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // XDG_CONFIG_HOME moves only the user's folder; the machine's has a fixed place.
    EXPECT_EQ(plataforma::carpetaRegistroMaquina(), "/etc/xdg/quorvel");
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/cfg/quorvel");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/casa", 1);
    // With neither variable set, the folder is .config/quorvel under HOME.
    EXPECT_EQ(plataforma::carpetaRegistroUsuario(), "/casa/.config/quorvel");
}

}  // namespace
