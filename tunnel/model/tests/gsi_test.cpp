// The survey file as total stations and office programs write it, and the
// points file made from it.
#include "platform/ficheros.h"
#include "tunnel/model/gsi.h"
#include "tunnel/module/tests/ayuda_galerix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace galerix {

namespace {

class GsiTest : public ::testing::Test {
protected:
    pruebas_galerix::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    int alertas() const {
        int k = 0;
        for (const auto& l : inst.interfaz.lineas)
            k += l.rfind("ALERTA: ", 0) == 0;
        return k;
    }
    bool alerta(const std::string& texto) const {
        for (const auto& l : inst.interfaz.lineas)
            if (l == "ALERTA: " + texto)
                return true;
        return false;
    }
    std::string leeTexto(const std::string& ruta) const {
        std::string t;
        EXPECT_TRUE(plataforma::leeFichero(ruta, t)) << ruta;
        return t;
    }
    // The points file made from a GSI text; empty when no file was written.
    std::string convierte(const std::string& gsi, int esperado = 1) {
        const std::string rg = obra.escribe("campo.gsi", gsi);
        const std::string rp = obra / "campo.pun";
        std::filesystem::remove(rp);
        EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), rg.c_str()), esperado);
        return std::filesystem::exists(rp) ? leeTexto(rp) : std::string();
    }
};

// A 16-character word: index, four information characters, sign, data.
std::string w16(const char* info, char signo, const std::string& datos) {
    return std::string(info) + signo + std::string(16 - datos.size(), '0') + datos;
}

}  // namespace

TEST_F(GsiTest, LineaDeEjemploDaElPuntoEscritoConDosBlancosFinales) {
    const std::string linea =
        "*11....+0000000000000012 81..00+0000000001234567 82..00-0000000000012345 "
        "83..00+0000000000100000 \n";
    EXPECT_EQ(convierte(linea), "12 1234.567 -12.345 100.000  \n");
    EXPECT_EQ(alertas(), 0);
}

TEST_F(GsiTest, CasosDeUnaLinea) {
    const std::string g = obra.escribe("casos.gsi",
                                       "21.102+10000000 22.102+09500000 31..00+00012345 87..10-00001600 \n"
                                       "11....+0000000P7 81..00+00001000 82..00+00002000 \n"
                                       "11....+00000012  81..00+00001000 82..00+00002000 83..00+00000500\n"
                                       "*11....+00000000000PT_1.5 81..06+0000000000012345 82..08-0000000001234567 "
                                       "83..06-0000000000000005\n");
    CGSI gsi;
    ASSERT_EQ(gsi.lee(g.c_str()), 1);
    ASSERT_EQ(gsi.getNumElementos(), 4);
    // Angles as 1/100000 whatever the unit; the sign of 31 and 87 is not applied.
    EXPECT_DOUBLE_EQ(gsi[0].anguloH, 100.0);
    EXPECT_DOUBLE_EQ(gsi[0].anguloV, 95.0);
    EXPECT_DOUBLE_EQ(gsi[0].distancia, 12.345);
    EXPECT_DOUBLE_EQ(gsi[0].alturaPrisma, 1.6);
    EXPECT_TRUE(gsi[0].nombre.empty());
    EXPECT_EQ(gsi[0].este, GSI_SIN_VALOR);
    // A lettered id keeps its letters; without word 83 the record has no elevation.
    EXPECT_EQ(gsi[1].nombre, "P7");
    EXPECT_EQ(gsi[1].cota, GSI_SIN_VALOR);
    // Two blanks in a row set nothing of their own.
    EXPECT_EQ(gsi[2].nombre, "12");
    EXPECT_DOUBLE_EQ(gsi[2].cota, 0.5);
    // Unit 6 is tenths of a millimetre, 8 hundredths.
    EXPECT_EQ(gsi[3].nombre, "PT_1.5");
    EXPECT_DOUBLE_EQ(gsi[3].este, 1.2345);
    EXPECT_DOUBLE_EQ(gsi[3].norte, -12.34567);
    EXPECT_DOUBLE_EQ(gsi[3].cota, -0.0005);
}

TEST_F(GsiTest, IdentificadoresSinCerosALaIzquierda) {
    const struct {
        std::string datos, id;
    } casos[] = {
        {"0000000000000012", "12"},   {"0000000000000000", "0"},     {"00000000000A_0.1", "A_0.1"},
        {"0000000000001007", "1007"}, {"000000000PT (3)", "PT (3)"}, {"PARED.12", "PARED.12"},
    };
    for (const auto& c : casos) {
        const std::string g = obra.escribe("id.gsi", "*11....+" + c.datos + " 81..00+0000000000001000\n");
        CGSI gsi;
        ASSERT_EQ(gsi.lee(g.c_str()), 1);
        EXPECT_EQ(gsi[0].nombre, c.id) << c.datos;
        EXPECT_DOUBLE_EQ(gsi[0].este, 1.0) << c.datos;
    }
    // A blank inside an id goes to the points file as '_'.
    const std::string pun = convierte("*11....+0000000PT (3) " + w16("81..00", '+', "1000") + " " +
                                      w16("82..00", '+', "2000") + " " + w16("83..00", '-', "3000") + "\r\n");
    EXPECT_EQ(pun, "PT_(3) 1.000 2.000 -3.000  \n");
}

// Producers mixed in one file: GSI-8 lines without '*', GSI-16 lines of a
// dozen words (about 290 characters), LF, CRLF and CR alone, blank lines,
// header lines with a station (84-88) and a word two characters short, code
// and remark words, the same id from two stations, and a last line without
// a line end.
TEST_F(GsiTest, FicheroDeVariosProductores) {
    std::string f;
    f += "410001+00000TUN 42....+0000PK12 \r\n";
    f += "*84..10+0000000000500000 85..10+0000000000600000 86..10+00000000007000 87..10+0000000000001500 "
         "88..10+0000000000001650 \r\n";
    f += "\r\n";
    f += "110002+00000101 21.322+35724522 22.322+09000000 31..00+00012345 81..00+00501000 82..00+00602000 "
         "83..00-00001234 \n";
    f += "\n";
    std::string larga = "*" + w16("11....", '+', "102");
    const char* extras[] = {"21.322", "22.322", "31..00", "41....", "42....", "43....", "71....", "87..10", "88..10"};
    for (const char* e : extras)
        larga += " " + w16(e, '+', "12345");
    larga += "  " + w16("81..06", '+', "5015000") + " " + w16("82..06", '+', "6020005") + " " +
             w16("83..06", '+', "700001") + " ";
    ASSERT_GT(larga.size(), 255u);
    f += larga + "\r";
    f += "110004+00000101 81..00+00501001 82..00+00602001 83..00+00070000";
    const std::string pun = convierte(f);
    EXPECT_EQ(pun,
              "101 501.000 602.000 -1.234  \n"
              "102 501.500 602.000 70.000  \n"
              "101 501.001 602.001 70.000  \n");
    EXPECT_EQ(alertas(), 0);
}

TEST_F(GsiTest, FallosDelFichero) {
    const std::string rp = obra.escribe("campo.pun", "ANTERIOR 1.000 2.000 3.000  \n");
    // Observations only: no point, and the old points file stays whole.
    const std::string obs = obra.escribe("obs.gsi",
                                         "110001+00000001 21.322+10000000 22.322+09000000 31..00+00012345\n"
                                         "110002+00000002 21.322+20000000 22.322+09000000 31..00+00022345\n");
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), obs.c_str()), 0);
    EXPECT_TRUE(alerta(getMensaje(CAT_TUNEL, 1, 55)));
    EXPECT_EQ(leeTexto(rp), "ANTERIOR 1.000 2.000 3.000  \n");
    // A length in feet refuses the file with one message naming file and line.
    const std::string pies = obra.escribe("pies.gsi",
                                          "110001+00000001 81..00+00001000 82..00+00001000 83..00+00001000\n"
                                          "110002+00000002 81..01+00001000 82..01+00001000 83..01+00001000\n");
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), pies.c_str()), 0);
    EXPECT_TRUE(alerta(formateaMensaje(CAT_TUNEL, 1, 19, pies.c_str(), 2)));
    EXPECT_EQ(leeTexto(rp), "ANTERIOR 1.000 2.000 3.000  \n");
    // A file that does not open, an empty file.
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), (obra / "no_hay.gsi").c_str()), 0);
    EXPECT_TRUE(alerta(getMensaje(CAT_TUNEL, 1, 16)));
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), obra.escribe("vacio.gsi", "").c_str()), 0);
    EXPECT_TRUE(alerta(getMensaje(CAT_TUNEL, 1, 17)));
    // A points file in a folder that does not exist.
    const std::string bueno = obra.escribe("bueno.gsi",
                                           "110001+00000001 81..00+00001000 82..00+00001000 83..00+00001000\n");
    EXPECT_EQ(convierteGSIAPuntos((obra / "no_hay/campo.pun").c_str(), bueno.c_str()), 0);
    EXPECT_TRUE(alerta(getMensaje(CAT_TUNEL, 1, 56)));
    EXPECT_EQ(leeTexto(rp), "ANTERIOR 1.000 2.000 3.000  \n");
}

TEST_F(GsiTest, LineasRechazadasSeAvisanUnaVezPorFichero) {
    std::string demasiadas = "110009+00000009";
    for (int k = 0; k < 20; ++k)
        demasiadas += " 71....+00000000";
    std::string f = "110001+00000001 81..00+00001000 82..00+00001000 83..00+00001000\n";
    f += demasiadas + "\n" + demasiadas + "\n" + demasiadas + "\n";
    f += "110003+00000003 " + std::string(60, '7') + "\n";
    f += "110004+00000004 81..00+00004000 82..00+00001000 83..00+00001000\n";
    EXPECT_EQ(convierte(f), "1 1.000 1.000 1.000  \n4 4.000 1.000 1.000  \n");
    EXPECT_EQ(alertas(), 2);
    EXPECT_TRUE(alerta(formateaMensaje(CAT_TUNEL, 1, 15, 2, 3)));
    EXPECT_TRUE(alerta(formateaMensaje(CAT_TUNEL, 1, 14, 5, 1)));
    // The records are still there, without values.
    CGSI gsi;
    ASSERT_EQ(gsi.lee((obra / "campo.gsi").c_str()), 1);
    EXPECT_EQ(gsi.getNumElementos(), 6);
    EXPECT_TRUE(gsi[1].nombre.empty());
}

// Whatever the bytes, reading ends with at most one alert of each kind.
TEST_F(GsiTest, BytesCualesquieraNoRompenLaLectura) {
    std::mt19937 azar(47);
    const std::string piezas[] = {"*", "11....+", "81..00-",  "83..06+", "0",     "9",
                                  " ", "  ",      "\r",       "\n",      "\r\n",  "+",
                                  "-", "PT",      "\xC3\xB1", "\t",      "88..1", std::string(1, '\0')};
    for (int f = 0; f < 20; ++f) {
        std::string t;
        for (int k = 0; k < 4000; ++k)
            t += piezas[azar() % (sizeof(piezas) / sizeof(piezas[0]))];
        const std::string ruta = obra.escribe("azar.gsi", t);
        inst.interfaz.lineas.clear();
        CGSI gsi;
        gsi.lee(ruta.c_str());
        EXPECT_LE(alertas(), 2) << f;
    }
}

TEST_F(GsiTest, AyudantesDeRutas) {
    std::string t;
    extraeNombre(t, "C:\\obras\\tunel\\campo.gsi");
    EXPECT_EQ(t, "campo.gsi");
    extraeNombre(t, "Puntos=/obras/tunel/campo.pun");
    EXPECT_EQ(t, "campo.pun");
    cortaExtension(t);
    EXPECT_EQ(t, "campo");
    extraeNombre(t, "campo");
    EXPECT_EQ(t, "campo");
    EXPECT_EQ(extraeCarpeta(t, "C:\\obras\\tunel\\campo.gsi"), 15);
    EXPECT_EQ(t, "C:\\obras\\tunel\\");
    EXPECT_EQ(extraeCarpeta(t, "campo.gsi"), 0);
    EXPECT_TRUE(t.empty());
    t = "v1.2/campo";
    cortaExtension(t);
    EXPECT_EQ(t, "v1");
    t = "x.gsi";
    sustituyeFinal(t, "pun");
    EXPECT_EQ(t, "x.pun");
    t = "obra.prj";
    sustituyeFinal(t, "asg");
    EXPECT_EQ(t, "obra.asg");
}

}  // namespace galerix

namespace galerix {

// The example tunnel's points file is what the conversion makes of its
// survey, word for word, without a single alert.
TEST_F(GsiTest, ElEjemploDelTunelEsLaConversionDeSuLevantamiento) {
    const std::string ejemplos = std::string(QUORVEL_EJEMPLOS) + "/tunel";
    const std::string rp = obra / "variante.pun";
    ASSERT_EQ(convierteGSIAPuntos(rp.c_str(), (ejemplos + "/variante.gsi").c_str()), 1);
    EXPECT_EQ(alertas(), 0);
    EXPECT_EQ(leeTexto(rp), leeTexto(ejemplos + "/variante.pun"));
    // The two station set-ups are read as records without a point.
    CGSI gsi;
    ASSERT_EQ(gsi.lee((ejemplos + "/variante.gsi").c_str()), 1);
    EXPECT_EQ(gsi.getNumElementos(), 622);
    EXPECT_EQ(gsi.getElemento(0).nombre, "EST1");
    EXPECT_EQ(gsi.getElemento(0).este, GSI_SIN_VALOR);
    EXPECT_DOUBLE_EQ(gsi.getElemento(0).alturaAparato, 1.6);
    EXPECT_EQ(gsi.getElemento(1).nombre, "1");
}

}  // namespace galerix
