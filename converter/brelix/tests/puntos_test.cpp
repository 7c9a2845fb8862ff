// Surveyed points: the DXF drawing of a point file (read back by ezdxf, a
// third-party reader) and the Topsurv import through a fake point source
// and through the mdbtools source.

#include "ayuda_brelix.h"
#include "converter/brelix/puntos.h"
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

// Runs a Python script on the arguments; answers its exit status and output.
int python(const pruebas::CarpetaTemporal& tmp, const std::string& guion, const std::string& argumento,
           std::string& salida) {
    if (!pruebas::escribeTexto(tmp / "guion.py", guion))
        return -1;
    // Debian's interpreter, the one python3-ezdxf is installed for.
    const std::string orden = "/usr/bin/python3 '" + (tmp / "guion.py") + "' '" + argumento + "' 2>&1";
    FILE* tubo = popen(orden.c_str(), "r");
    if (tubo == nullptr)
        return -1;
    char bloque[4096];
    size_t n;
    while ((n = fread(bloque, 1, sizeof bloque, tubo)) > 0)
        salida.append(bloque, n);
    return pclose(tubo);
}

struct Fila {
    std::string nombre;
    double x, y, z;
};

// A point source over rows in memory; it fails where told to.
class FuenteFalsa : public brelix::FuentePuntos {
public:
    FuenteFalsa(std::vector<Fila> filas, int fallaTrasFilas = -1, bool fallaAlAbrir = false)
        : filas_(std::move(filas)), fallaTras_(fallaTrasFilas), fallaAlAbrir_(fallaAlAbrir) {}

    bool abre(const std::string& baseDatos, const brelix::ConsultaPuntos& consulta) override {
        baseDatos_ = baseDatos;
        consulta_ = consulta;
        if (fallaAlAbrir_)
            error_ = "No se encuentra el fichero";
        return !fallaAlAbrir_;
    }
    bool siguiente(std::string& nombre, double& x, double& y, double& z) override {
        if (fallaTras_ >= 0 && siguiente_ == static_cast<size_t>(fallaTras_)) {
            error_ = "Fallo de lectura";
            return false;
        }
        if (siguiente_ >= filas_.size())
            return false;
        const Fila& f = filas_[siguiente_++];
        nombre = f.nombre;
        x = f.x;
        y = f.y;
        z = f.z;
        return true;
    }
    std::string error() const override { return error_; }

    std::string baseDatos_;
    brelix::ConsultaPuntos consulta_;

private:
    std::vector<Fila> filas_;
    size_t siguiente_ = 0;
    int fallaTras_;
    bool fallaAlAbrir_;
    std::string error_;
};

std::vector<std::string>& avisos() {
    static std::vector<std::string> v;
    return v;
}

}  // namespace

// The example point: a POINT on layer PUNTOS, its elevation one unit right
// and below on layer Z (glibc's correctly rounded "%0.2lf" of 55.555 is
// "55.55"), its number one unit right and above on layer N; the group codes
// exactly as the format has them.
TEST(BrelixPuntos, DxfDeLosPuntosLeidoPorEzdxf) {
    pruebas::CarpetaTemporal tmp;
    const std::string fuente =
        "12 1000.0 2000.0 55.555 P12\n"
        "corta 1 2\n"
        "7\t3.0 4.0 5.0\n"  // a tab is no separator: the line has three fields
        "13 1010.5 1990.25 -2.5\n";
    const std::string dxf = pruebas::convierte("Brelix_Puntos_Exporta_Dxf", fuente, tmp);
    const std::string primero =
        " 0\nSECTION\n 2\nENTITIES\n"
        " 0\nPOINT\n 8\nPUNTOS\n10\n1000.000\n20\n2000.000\n30\n55.555\n"
        " 0\nTEXT\n 8\nZ\n10\n1001.000\n20\n1999.000\n1\n55.55\n40\n1.000\n50\n0.0\n"
        " 0\nTEXT\n 8\nN\n10\n1001.000\n20\n2001.000\n1\n12\n40\n1.000\n50\n0.0\n";
    EXPECT_EQ(dxf.substr(0, primero.size()), primero);
    const std::string fin = " 0\nENDSEC\n 0\nEOF\n";
    EXPECT_EQ(dxf.substr(dxf.size() - fin.size()), fin);

    std::string salida;
    const int rc = python(tmp, R"(
import sys
from ezdxf import recover
doc, auditor = recover.readfile(sys.argv[1])
msp = doc.modelspace()
ents = list(msp)
assert len(ents) == 6, len(ents)
p = ents[0]
assert p.dxftype() == 'POINT' and p.dxf.layer == 'PUNTOS', p
assert tuple(p.dxf.location) == (1000.0, 2000.0, 55.555), p.dxf.location
z, n = ents[1], ents[2]
assert z.dxftype() == 'TEXT' and z.dxf.layer == 'Z' and z.dxf.text == '55.55', z.dxf.text
assert tuple(z.dxf.insert)[:2] == (1001.0, 1999.0), z.dxf.insert
assert abs(z.dxf.height - 1.0) < 1e-12 and z.dxf.rotation == 0.0
assert n.dxftype() == 'TEXT' and n.dxf.layer == 'N' and n.dxf.text == '12', n.dxf.text
assert tuple(n.dxf.insert)[:2] == (1001.0, 2001.0), n.dxf.insert
assert tuple(ents[3].dxf.location) == (1010.5, 1990.25, -2.5)
assert ents[5].dxf.text == '13' and ents[4].dxf.text == '-2.50'
print('ok')
)",
                          tmp / "salida", salida);
    EXPECT_EQ(rc, 0) << salida;
}

// An empty point file is a DXF with an empty section; a point file that
// cannot be opened or a DXF that cannot be written gives 0 and no output;
// paths of any length are taken.
TEST(BrelixPuntos, DxfVacioFallosYRutasLargas) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "vacio.txt", ""));
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Puntos_Exporta_Dxf", tmp / "vacio.txt", tmp / "v.dxf"}).estado, 0);
    EXPECT_EQ(pruebas::leeTexto(tmp / "v.dxf"), " 0\nSECTION\n 2\nENTITIES\n 0\nENDSEC\n 0\nEOF\n");

    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Puntos_Exporta_Dxf", tmp / "no_existe.txt", tmp / "n.dxf"}).estado, 1);
    EXPECT_FALSE(existe(tmp / "n.dxf"));
    EXPECT_EQ(pruebas::ejecutaBrelix({"Brelix_Puntos_Exporta_Dxf", tmp / "vacio.txt", tmp / "no/hay/n.dxf"}).estado, 1);

    // Folders whose names make both paths longer than 600 characters.
    std::string carpeta = tmp.ruta();
    for (int i = 0; i < 6; ++i) {
        carpeta += "/" + std::string(100, static_cast<char>('a' + i));
        ASSERT_EQ(mkdir(carpeta.c_str(), 0700), 0);
    }
    ASSERT_TRUE(pruebas::escribeTexto(carpeta + "/puntos.txt", "1 2 3 4\n"));
    ASSERT_EQ(
        pruebas::ejecutaBrelix({"Brelix_Puntos_Exporta_Dxf", carpeta + "/puntos.txt", carpeta + "/puntos.dxf"}).estado,
        0);
    EXPECT_NE(pruebas::leeTexto(carpeta + "/puntos.dxf").find("POINT"), std::string::npos);
}

// Names 17, 17A and A17 give 17, 17 and a skipped row; a row numbered 0 is
// skipped; the source gets the fixed query and the four column names.
TEST(BrelixPuntos, TopsurvDesdeUnaFuenteDePuntos) {
    pruebas::CarpetaTemporal tmp;
    FuenteFalsa fuente({{"17", 1000.0, 2000.0, 50.0},
                        {"17A", 1001.5, 2001.5, 51.25},
                        {"A17", 1.0, 2.0, 3.0},
                        {"0", 4.0, 5.0, 6.0},
                        {"00B", 4.0, 5.0, 6.0},
                        {"205", -10.0, -20.0, -0.5}});
    const std::string salida = tmp / "puntos.txt";
    EXPECT_EQ(brelix::leeTopsurvAccess(salida.c_str(), "obra.mdb", brelix::CONSULTA_TOPSURV, fuente), 3);
    EXPECT_EQ(pruebas::leeTexto(salida),
              "   17    1000.000    2000.000   50.000 \n"
              "   17    1001.500    2001.500   51.250 \n"
              "  205     -10.000     -20.000   -0.500 \n");
    EXPECT_EQ(fuente.baseDatos_, "obra.mdb");
    EXPECT_EQ(fuente.consulta_.texto,
              "SELECT tblSoPoints.*, tblDatasets.CsName FROM tblSoPoints INNER JOIN tblDatasets ON "
              "tblSoPoints.fkeyDataset = tblDatasets.keyDataset WHERE (tblDatasets.CsName)='LOCAL'");
    EXPECT_EQ(fuente.consulta_.nombre, "Name");
    EXPECT_EQ(fuente.consulta_.x, "C1");
    EXPECT_EQ(fuente.consulta_.y, "C2");
    EXPECT_EQ(fuente.consulta_.z, "C3");
}

// A source that fails to open or yields no point: 0 and no output (an
// older file untouched). A source that fails part-way: the points read
// until then are kept and counted. Failures go to the message hook.
TEST(BrelixPuntos, TopsurvFallosDeLaFuente) {
    pruebas::CarpetaTemporal tmp;
    const std::string vieja = tmp / "vieja.txt", nueva = tmp / "nueva.txt";
    ASSERT_TRUE(pruebas::escribeTexto(vieja, "anterior\n"));
    avisos().clear();
    setFuncionMensaje([](const char* texto) { avisos().emplace_back(texto); });

    FuenteFalsa noAbre({{"1", 1, 2, 3}}, -1, true);
    EXPECT_EQ(brelix::leeTopsurvAccess(vieja.c_str(), "x.mdb", brelix::CONSULTA_TOPSURV, noAbre), 0);
    FuenteFalsa sinPuntos({{"A", 1, 2, 3}});
    EXPECT_EQ(brelix::leeTopsurvAccess(nueva.c_str(), "x.mdb", brelix::CONSULTA_TOPSURV, sinPuntos), 0);
    FuenteFalsa aMedias({{"1", 1, 2, 3}, {"2", 4, 5, 6}, {"3", 7, 8, 9}}, 2);
    EXPECT_EQ(brelix::leeTopsurvAccess((tmp / "medias.txt").c_str(), "x.mdb", brelix::CONSULTA_TOPSURV, aMedias), 2);
    // A coordinate whose line the readers of the point file would cut.
    FuenteFalsa lejana({{"1", 1, 2, 3}, {"2", 1e300, 5, 6}, {"3", 7, 8, 9}});
    EXPECT_EQ(brelix::leeTopsurvAccess(nueva.c_str(), "x.mdb", brelix::CONSULTA_TOPSURV, lejana), 0);
    setFuncionMensaje(nullptr);

    EXPECT_EQ(pruebas::leeTexto(vieja), "anterior\n");
    EXPECT_FALSE(existe(nueva));
    EXPECT_EQ(pruebas::leeTexto(tmp / "medias.txt"),
              "    1       1.000       2.000    3.000 \n"
              "    2       4.000       5.000    6.000 \n");
    EXPECT_EQ(avisos(),
              (std::vector<std::string>{"Brelix::ADO: No se encuentra el fichero", "Brelix::ADO: Fallo de lectura",
                                        "El punto 2 tiene un valor que no se puede guardar"}));
}

// The mdbtools source: a database that does not exist or is no Access file
// is reported (on the standard error, as no hook is installed) and gives 0
// with no output; any query but the fixed one is refused.
TEST(BrelixPuntos, TopsurvSobreMdbtools) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "texto.mdb", std::string(4096, 'x')));
    for (const std::string& base : {tmp / "no_existe.mdb", tmp / "texto.mdb"}) {
        SCOPED_TRACE(base);
        const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Puntos_Importa_Topsurv", base, tmp / "puntos.txt"},
                                                            "es_ES.UTF-8");
        EXPECT_EQ(r.estado, 1);
        EXPECT_NE(r.errores.find("Brelix::ADO: No se puede abrir la base de datos " + base), std::string::npos)
            << r.errores;
        EXPECT_FALSE(existe(tmp / "puntos.txt"));
    }
    std::unique_ptr<brelix::FuentePuntos> mdb = brelix::creaFuenteMdb();
    brelix::ConsultaPuntos otra = brelix::CONSULTA_TOPSURV;
    otra.texto = "SELECT * FROM tblSoPoints; DROP TABLE tblDatasets";
    EXPECT_FALSE(mdb->abre(tmp / "texto.mdb", otra));
    EXPECT_EQ(mdb->error(), "Consulta no admitida");
}
