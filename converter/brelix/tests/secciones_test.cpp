// The cross-section imports through the brelix command: one fixture per
// source format, each in its three line-end shapes (LF, CRLF, no final line
// end) giving the same output, and every output read back by the suite's
// cross-section model.

#include "ayuda_brelix.h"
#include "converter/brelix/secciones.h"
#include "models/transversal.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// One line of the suite's cross-section file.
std::string tra(double pk, double desplazamiento, double cota, const char* codigo) {
    return plataforma::formatea("%9.3lf %8.3lf %8.3lf %s\n", pk, desplazamiento, cota, codigo);
}
// One line of the Dragados output.
std::string mdw(double pk, double desplazamiento, double cota) {
    return plataforma::formatea("%8.3lf %8.3lf %8.3lf \n", pk, desplazamiento, cota);
}

// A line of the Clip section listing with each text starting at its column (from 1).
std::string columnas(std::initializer_list<std::pair<int, const char*>> campos) {
    std::string linea;
    for (const auto& [columna, texto] : campos) {
        const size_t inicio = static_cast<size_t>(columna - 1);
        if (linea.size() < inicio)
            linea.resize(inicio, ' ');
        linea.replace(inicio, std::string(texto).size(), texto);
    }
    return linea + "\n";
}

// A Clip section listing: a data line before any station, two stations.
std::string listadoClip() {
    return columnas({{6, "-9.000"}, {14, "1.000"}}) +  // before any station: nothing
           columnas({{6, "P.K."}, {11, "1500.000"}}) +
           columnas({{6, " -6.000"},
                     {14, " 100.000"},
                     {34, " -5.000"},
                     {42, " 100.100"},
                     {60, " -4.000"},
                     {68, "  99.500"}}) +
           // The same offset in the first and the second point: one point.
           columnas({{6, "  0.000"},
                     {14, " 100.300"},
                     {34, "  0.000"},
                     {42, " 100.400"},
                     {60, "  0.000"},
                     {68, "  99.800"}}) +
           // No first point: the second alone.
           columnas({{34, "  5.000"}, {42, " 100.050"}, {60, "  4.000"}, {68, "  99.400"}}) +
           // An offset without elevation: the rest of the line is ignored.
           columnas({{6, "  6.000"}, {14, "   abc"}, {34, "  7.000"}, {42, "   1.000"}}) +
           columnas({{6, "p.k."}, {11, "1520.000"}}) + columnas({{6, " -3.000"}, {14, " 200.000"}}) +
           columnas({{6, "  3.000"}, {14, " 202.000"}});
}

struct Caso {
    const char* nombre;
    const char* exportacion;
    std::string fuente;
    std::string esperado;
};

std::vector<Caso> casos() {
    return {
        {"InRoads texto", "Brelix_Transver_Importa_InRoadsTXT",
         "2+105,300\tB1\t-3.500\tx\ty\t712.100\n"
         "2+105,300 B2 3.500 x y 712.500\n"
         "1+250.500 EJE -3.5 a b 712.3\n"
         "1250.5 SINMAS 1 2 3 4\n"  // no '+': no station
         "-0+010 C 1 2 3 4\n"
         "2+000 D 1 2 3\n",  // no elevation field
         tra(2105.3, -3.5, 712.1, "B1") + tra(2105.3, 0, 712.3, "0") + tra(2105.3, 3.5, 712.5, "B2") +
             tra(1250.5, -3.5, 712.3, "EJE") + tra(-10, 1, 4, "C")},
        {"InRoads listado", "Brelix_inroads2gts",
         "*2+100\t-4,000\t100,000\tBORDE IZQ\n"
         "2+100\t6,000\t105,000\tBORDE\n"
         "2+100\t7,000\tN/A\tSIN COTA\n"
         "2+120 -2.5 200 A\n"
         // Left of the axis at one station, right of it at the next: no axis point.
         "2+140 3 201 B\n"
         "2+160 1 2\n",
         tra(2100, -4, 100, "BORDE") + tra(2100, 0, 102, "") + tra(2100, 6, 105, "BORDE") + tra(2120, -2.5, 200, "A") +
             tra(2140, 3, 201, "B") + tra(2160, 1, 2, "")},
        {"Clip TRV", "Brelix_Transver_Importa_Cliptrv", pruebas::trvDeEjemplo(),
         tra(1500, -5, 100, "A") + tra(1500, 0, 101, "0") + tra(1500, 5, 102, "") + tra(1500, 7, 103, "C") +
             tra(1520, -1, 50, "D") + tra(1530, 2, 60, "E")},
        {"MXROAD P.K.", "Brelix_Transver_Importa_Mxroad",
         "Secciones MXROAD\n"
         "1 a b 1 1 antes\n"  // before any station: no point
         "p.k. 1200.000\n"
         "1 a b 100.5 -5.0 E1\n"
         "2 a b 101.0 5.0 E2\n"
         "P.K. 1220\n"
         "2 a b 99 1 X\n"  // numbered 2 where 1 is expected: this and the rest skipped
         "3 a b 99 2 Y\n",
         tra(1200, -5, 100.5, "E1") + tra(1200, 0, 100.75, "0") + tra(1200, 5, 101, "E2")},
        {"MXROAD pares", "Brelix_Transver_Importa_Mxroad",
         "1220.000 2\n"
         " -3.0 90.0 3.0 91.0\n"
         "1200.000 3\n"
         "-5.0 100.2 0.0 100.5\n"
         "5.0 100.1\n"
         "1240.000 0\n",
         tra(1200, -5, 100.2, "MOS") + tra(1200, 0, 100.5, "MOS") + tra(1200, 5, 100.1, "MOS") +
             tra(1220, -3, 90, "MOS") + tra(1220, 0, 90.5, "0") + tra(1220, 3, 91, "MOS")},
        {"Clip plataforma", "Brelix_Transver_ClipSeccionPlat", listadoClip(),
         tra(1500, -6, 100, "") + tra(1500, -5, 100.1, "") + tra(1500, 0, 100.3, "") + tra(1500, 5, 100.05, "") +
             tra(1520, -3, 200, "") + tra(1520, 0, 201, "0") + tra(1520, 3, 202, "")},
        {"Clip subrasante", "Brelix_Transver_ClipSeccionSubras", listadoClip(),
         tra(1500, -6, 100, "") + tra(1500, -4, 99.5, "") + tra(1500, 0, 100.3, "") + tra(1500, 4, 99.4, "") +
             tra(1520, -3, 200, "") + tra(1520, 0, 201, "0") + tra(1520, 3, 202, "")},
        {"Dragados", "Brelix_Transver_Importa_DRAGADOSMDW",
         "    1.000     1.000\n"  // a point before any station
         "100.0\n"
         "   -5.000   100.000\n"
         "    5.000   102.000\n"
         "--\n"  // ends the block; no station
         "120.0\n"
         "    3.000   110.000\n"
         "\n"
         "1e8\n"  // no station: its points are skipped
         "    1.000     1.000\n"
         "\n"
         "100000000.0\n"
         "130.0\n"
         "    4.000   120.000\n",
         mdw(100, -5, 100) + mdw(100, 5, 102) + mdw(120, 3, 110) + mdw(130, 4, 120)},
        {"ISPOL", "Brelix_Transver_Importa_Ispol",
         "# Perfiles transversales\n"
         "1 1500.000 1000.0 2000.0 50.0 100.0 100.5 2.0 -2.0\n"
         "DIST COTA DIST COTA\n"
         "61 1 1 0 0\n"  // not the marker
         "62 2 2 0 0\n"
         "2.0 100.0 5.0 99.5\n"
         "3.0 101.0\n"
         "6.0 101.5\n"
         "2\t1520.000\t1000.0\t2020.0\t50.0\t100.0\t100.5\t2.0\t-2.0\n"
         "titulo\n"
         "62 1 0 0 0\n"
         "4.0 98.0\n"
         "3 1540.000 1000.0 2040.0 50.0 100.0 100.5 2.0 -2.0\n"
         "titulo\n"
         "62 1 2 0 0\n"
         "1.0 50.0 1.0 51.0\n",  // the file ends one point short
         tra(1500, -5, 99.5, "") + tra(1500, -2, 100, "") + tra(1500, 0, 100.4, "0") + tra(1500, 3, 101, "") +
             tra(1500, 6, 101.5, "") + tra(1520, -4, 98, "") + tra(1540, -1, 50, "") + tra(1540, 0, 50.5, "0") +
             tra(1540, 1, 51, "")},
    };
}

int cuentaLineas(const std::string& texto) {
    int n = 0;
    for (char c : texto)
        n += c == '\n';
    return n;
}

}  // namespace

TEST(BrelixSecciones, ImportacionesEnSusTresFormasYLeidasPorElModelo) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        pruebas::CarpetaTemporal tmp;
        const std::string salida = pruebas::convierte(c.exportacion, c.fuente, tmp);
        EXPECT_EQ(salida, c.esperado);
        // The suite's cross-section model reads every point of the output.
        ListaTransversales lista;
        ASSERT_TRUE(leeFicheroTransversales(tmp / "salida", lista));
        int puntos = 0;
        for (const Transversal& t : lista)
            puntos += t.getNumPuntos();
        EXPECT_EQ(puntos, cuentaLineas(c.esperado));
    }
}

// A suite file that has been through the axis-point pass comes back the
// same through the Clip TRV export and import.
TEST(BrelixSecciones, ClipTrvIdaYVuelta) {
    pruebas::CarpetaTemporal tmp;
    const std::string original = tra(1500, -5, 100, "A") + tra(1500, 0, 101, "0") + tra(1500, 5, 102, "B") +
                                 tra(1520, -7.25, 99.125, "C") + tra(1520, 0, 100, "D") + tra(1540, 1, 2, "E");
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "a.tra", original));
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Transver_Exporta_Cliptrv", tmp / "a.tra", tmp / "a.trv"}).estado, 0);
    ASSERT_EQ(pruebas::ejecutaBrelix({"Brelix_Transver_Importa_Cliptrv", tmp / "a.trv", tmp / "b.tra"}).estado, 0);
    EXPECT_EQ(pruebas::leeTexto(tmp / "b.tra"), original);
}

TEST(BrelixSecciones, EstacionesDeListado) {
    const struct {
        const char* texto;
        double pk;
    } casos[] = {
        {"1+250.500", 1250.5}, {"-0+010", -10.0}, {"2+000", 2000.0}, {"2+105,300", 2105.3}, {"+1+5", 1005.0},
        {"3", 3000.0},         {"+++", 0.0},      {"", 0.0},         {"2+", 2000.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_NEAR(brelix::leePKListado(c.texto), c.pk, 1e-9);
    }
    EXPECT_TRUE(brelix::contieneMas("1+2"));
    EXPECT_FALSE(brelix::contieneMas(""));
    EXPECT_FALSE(brelix::contieneMas("12"));
    EXPECT_EQ(brelix::cuentaPalabras(" a\tb  c \t"), 3);
    EXPECT_EQ(brelix::cuentaPalabras(""), 0);
}

// A lone offset in the pair format is reported through the message hook
// (the standard error of the command) and dropped.
TEST(BrelixSecciones, ParSinCotaSeAvisaYSeDescarta) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "m.txt", "1200.000 2\n-5.0 100.0 5.0\n6.0 101.0\n"));
    const pruebas::Ejecucion r = pruebas::ejecutaBrelix({"Brelix_Transver_Importa_Mxroad", tmp / "m.txt",
                                                         tmp / "m.tra"},
                                                        "es_ES.UTF-8");
    ASSERT_EQ(r.estado, 0) << r.errores;
    EXPECT_NE(r.errores.find("Conversión incorrecta"), std::string::npos) << r.errores;
    EXPECT_EQ(pruebas::leeTexto(tmp / "m.tra"),
              tra(1200, -5, 100, "MOS") + tra(1200, 0, 100.0 + 5.0 / 11.0, "0") + tra(1200, 6, 101, "MOS"));
}

// A source that cannot be opened, or that yields no point, gives 0 and no
// output; an existing output keeps its contents.
TEST(BrelixSecciones, SinPuntosNoHaySalida) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "sin_puntos", "*TRV\ncabecera\n1500,0\n"));
    for (const Caso& c : casos()) {
        for (const std::string& fuente : {tmp / "no_existe", tmp / "sin_puntos"}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + fuente);
            ASSERT_TRUE(pruebas::escribeTexto(tmp / "vieja", "anterior\n"));
            EXPECT_EQ(pruebas::ejecutaBrelix({c.exportacion, fuente, tmp / "vieja"}).estado, 1);
            EXPECT_EQ(pruebas::leeTexto(tmp / "vieja"), "anterior\n");
            std::remove((tmp / "nueva").c_str());
            EXPECT_EQ(pruebas::ejecutaBrelix({c.exportacion, fuente, tmp / "nueva"}).estado, 1);
            struct stat s;
            EXPECT_NE(stat((tmp / "nueva").c_str(), &s), 0);
        }
    }
}
