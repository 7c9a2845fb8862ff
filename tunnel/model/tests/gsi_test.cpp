// The survey file as total stations and office programs write it, and the
// points file made from it.
#include "platform/ficheros.h"
#include "tunnel/model/gsi.h"
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

namespace galerix {

namespace {

class GsiTest : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    // The model gives what is to be told, and leaves no file open.
    void TearDown() override { EXPECT_EQ(inst.interfaz.abiertos, 0); }
    int alertas() const { return static_cast<int>(avisos.size()); }
    bool alerta(const Aviso& aviso) const { return std::find(avisos.begin(), avisos.end(), aviso) != avisos.end(); }
    Avisos avisos;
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
        EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), rg.c_str(), avisos), esperado);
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
    ASSERT_EQ(gsi.lee(g.c_str(), avisos), 1);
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
        ASSERT_EQ(gsi.lee(g.c_str(), avisos), 1);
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
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), obs.c_str(), avisos), 0);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 55)));
    EXPECT_EQ(leeTexto(rp), "ANTERIOR 1.000 2.000 3.000  \n");
    // A length in feet refuses the file with one message naming file and line.
    const std::string pies = obra.escribe("pies.gsi",
                                          "110001+00000001 81..00+00001000 82..00+00001000 83..00+00001000\n"
                                          "110002+00000002 81..01+00001000 82..01+00001000 83..01+00001000\n");
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), pies.c_str(), avisos), 0);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 19, {pies, 2LL})));
    EXPECT_EQ(leeTexto(rp), "ANTERIOR 1.000 2.000 3.000  \n");
    // A file that does not open, an empty file.
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), (obra / "no_hay.gsi").c_str(), avisos), 0);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 16)));
    EXPECT_EQ(convierteGSIAPuntos(rp.c_str(), obra.escribe("vacio.gsi", "").c_str(), avisos), 0);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 17)));
    // A points file in a folder that does not exist.
    const std::string bueno = obra.escribe("bueno.gsi",
                                           "110001+00000001 81..00+00001000 82..00+00001000 83..00+00001000\n");
    EXPECT_EQ(convierteGSIAPuntos((obra / "no_hay/campo.pun").c_str(), bueno.c_str(), avisos), 0);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 56)));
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
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 15, {2LL, 3LL})));
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 14, {5LL, 1LL})));
    // The records are still there, without values.
    CGSI gsi;
    ASSERT_EQ(gsi.lee((obra / "campo.gsi").c_str(), avisos), 1);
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
        avisos.clear();
        CGSI gsi;
        gsi.lee(ruta.c_str(), avisos);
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
    ASSERT_EQ(convierteGSIAPuntos(rp.c_str(), (ejemplos + "/variante.gsi").c_str(), avisos), 1);
    EXPECT_EQ(alertas(), 0);
    EXPECT_EQ(leeTexto(rp), leeTexto(ejemplos + "/variante.pun"));
    // The two station set-ups are read as records without a point.
    CGSI gsi;
    ASSERT_EQ(gsi.lee((ejemplos + "/variante.gsi").c_str(), avisos), 1);
    EXPECT_EQ(gsi.getNumElementos(), 622);
    EXPECT_EQ(gsi.getElemento(0).nombre, "EST1");
    EXPECT_EQ(gsi.getElemento(0).este, GSI_SIN_VALOR);
    EXPECT_DOUBLE_EQ(gsi.getElemento(0).alturaAparato, 1.6);
    EXPECT_EQ(gsi.getElemento(1).nombre, "1");
}

}  // namespace galerix

namespace galerix {

namespace {

// The text with line `n` (from 1) replaced.
std::string cambiaLinea(const std::string& texto, int n, const std::string& nueva) {
    size_t inicio = 0;
    for (int k = 1; k < n; ++k)
        inicio = texto.find('\n', inicio) + 1;
    const size_t fin = texto.find('\n', inicio);
    return texto.substr(0, inicio) + nueva + texto.substr(fin);
}

// The line `n` (from 1) of the text, without its line end.
std::string lineaDe(const std::string& texto, int n) {
    size_t inicio = 0;
    for (int k = 1; k < n; ++k)
        inicio = texto.find('\n', inicio) + 1;
    return texto.substr(inicio, texto.find('\n', inicio) - inicio);
}

}  // namespace

// The example survey with three damaged records, as instruments and
// transfers leave them: an elevation the instrument had not got (dashes), an
// elevation cut short, and a line cut inside its northing. Those three points
// are left out, one alert says how many and where the first is, and no
// point gets an elevation it was never measured at.
TEST_F(GsiTest, RegistrosDanadosDelEjemploSeDejanFueraConUnAviso) {
    const std::string ejemplos = std::string(QUORVEL_EJEMPLOS) + "/tunel";
    std::string gsi = leeTexto(ejemplos + "/variante.gsi");
    const std::string original = gsi;
    const int danadas[] = {41, 42, 207};
    {
        std::string l = lineaDe(gsi, 41);
        const size_t p = l.find(" 83..00+") + 8;
        l.replace(p, 16, "00000000000-----");
        gsi = cambiaLinea(gsi, 41, l);
    }
    {
        std::string l = lineaDe(gsi, 42);
        const size_t p = l.find(" 83..00+") + 8;
        l.replace(p, 16, "000000000000645");
        gsi = cambiaLinea(gsi, 42, l);
    }
    {
        std::string l = lineaDe(gsi, 207);
        gsi = cambiaLinea(gsi, 207, l.substr(0, l.find(" 82..00+") + 14));
    }
    const std::string rg = obra.escribe("danado.gsi", gsi);
    const std::string rp = obra / "danado.pun";
    ASSERT_EQ(convierteGSIAPuntos(rp.c_str(), rg.c_str(), avisos), 1);
    EXPECT_EQ(alertas(), 1);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 121, {rg, 3LL, 41LL})));
    // The points file is the example's without those three points.
    CGSI leido;
    ASSERT_EQ(leido.lee(obra.escribe("original.gsi", original).c_str(), avisos), 1);
    std::string esperado;
    const std::string pun = leeTexto(ejemplos + "/variante.pun");
    for (size_t i = 0; i < pun.size();) {
        const size_t fin = pun.find('\n', i) + 1;
        const std::string linea = pun.substr(i, fin - i);
        bool fuera = false;
        for (int n : danadas)
            fuera = fuera || linea.rfind(leido[n - 1].nombre + " ", 0) == 0;
        if (!fuera)
            esperado += linea;
        i = fin;
    }
    const auto lineas = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    ASSERT_EQ(lineas(esperado) + 3, lineas(pun));
    EXPECT_EQ(leeTexto(rp), esperado);
    EXPECT_EQ(leeTexto(rp).find(" 0.000  "), std::string::npos);
}

// Producers' files of both word lengths and all line ends, with what each
// leaves of a damaged or partial record: the points file and the alert.
TEST_F(GsiTest, RegistrosIncompletosDeOtrosProductores) {
    const std::string bien1 = "110001+00000001 81..00+00001000 82..00+00002000 83..00+00003000 ";
    const std::string bien3 = "110003+00000003 81..00+00001300 82..00+00002300 83..00-00003300 ";
    const std::string bien16 = "*11....+0000000000000005 " + w16("81..00", '+', "1500") + " " +
                               w16("82..00", '+', "2500") + " " + w16("83..00", '+', "3500") + " ";
    const struct {
        const char* caso;
        std::string gsi;
        std::string pun;
        int dejados, primera;  // records left out and the first one's line
    } casos[] = {
        {"GSI-8, CRLF, cota con guiones",
         bien1 + "\r\n110002+00000002 81..00+00001200 82..00+00002200 83..00+-------- \r\n" + bien3 + "\r\n",
         "1 1.000 2.000 3.000  \n3 1.300 2.300 -3.300  \n", 1, 2},
        {"GSI-16, solo CR, cota cortada",
         "*11....+0000000000000004 " + w16("81..00", '+', "1400") + " " + w16("82..00", '+', "2400") +
             " 83..00+00000000000645\r" + bien16 + "\r",
         "5 1.500 2.500 3.500  \n", 1, 1},
        {"GSI-16, cota con ceros y guiones",
         bien16 + "\n*11....+0000000000000006 " + w16("81..00", '+', "1600") + " " + w16("82..00", '+', "2600") +
             " 83..00+00000000000-----\n",
         "5 1.500 2.500 3.500  \n", 1, 2},
        {"línea cortada dentro de la palabra del norte",
         bien1 + "\n110007+00000007 81..00+00001700 82..00+0000\n" + bien3 + "\n",
         "1 1.000 2.000 3.000  \n3 1.300 2.300 -3.300  \n", 1, 2},
        {"cota en blanco y palabra de 8 en una línea de 16, sin fin de línea",
         bien16 + "\n110008+00000008 81..00+00001800 82..00+00002800 83..00+         \n*11....+0000000000000009 " +
             w16("81..00", '+', "1900") + " 82..00+00002900 " + w16("83..00", '+', "3900"),
         "5 1.500 2.500 3.500  \n", 2, 2},
        {"coordenadas sin número de punto",
         bien1 + "\n81..00+00001000 82..00+00002000 83..00+00003000 \n" + bien3 + "\n",
         "1 1.000 2.000 3.000  \n3 1.300 2.300 -3.300  \n", 1, 2},
        {"estaciones y observaciones sin coordenadas, en silencio",
         "*84..10+0000000000500000 85..10+0000000000600000 86..10+0000000000007000 88..10+0000000000001650\r\n" +
             bien1 + "\r\n110010+00000010 21.322+35724522 22.322+09000000 31..00+00012345 87..10+00001500\r\n" + bien3 +
             "\r\n",
         "1 1.000 2.000 3.000  \n3 1.300 2.300 -3.300  \n", 0, 0},
    };
    for (const auto& c : casos) {
        avisos.clear();
        EXPECT_EQ(convierte(c.gsi), c.pun) << c.caso;
        EXPECT_EQ(alertas(), c.dejados > 0 ? 1 : 0) << c.caso;
        if (c.dejados > 0) {
            EXPECT_TRUE(alerta(
                Aviso(AVISO_TUNEL, 1, 121,
                      {obra / "campo.gsi", static_cast<long long>(c.dejados), static_cast<long long>(c.primera)})))
                << c.caso;
        }
    }
    // Nothing whole at all: the alert of the records left out, then that of
    // no point, and no file.
    avisos.clear();
    EXPECT_EQ(convierte("110002+00000002 81..00+00001200 82..00+00002200 83..00+-------- \n", 0), "");
    EXPECT_EQ(alertas(), 2);
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 121, {obra / "campo.gsi", 1LL, 1LL})));
    EXPECT_TRUE(alerta(Aviso(AVISO_TUNEL, 1, 55)));
}

// Ids the points file could split or lose (a comma, a NUL, a tab, a blank, a
// leading byte-order mark): written in the one form the reader gives back,
// each point whole and in place; reading and writing again changes nothing.
TEST_F(GsiTest, IdentificadoresQueElFicheroDePuntosDevuelveIguales) {
    const struct {
        std::string datos, id;
    } casos[] = {
        {"000000000000P,7", "P_7"},
        {std::string("0000000000A\0B", 13) + "1", "A_B1"},
        {"000000000\xEF\xBB\xBF"
         "PT12",
         "PT12"},
        {"000000000PT\t(3)", "PT_(3)"},
        {"0000000000,,,,", "____"},
        {"0000000000000P8", "P8"},
    };
    std::string gsi;
    int k = 0;
    for (const auto& c : casos) {
        ++k;
        // The fourth line starts with a byte-order mark of its own, as a
        // file joined from two leaves it.
        gsi += std::string(k == 4 ? "\xEF\xBB\xBF" : "") + "*11....+" + c.datos + " " +
               w16("81..00", '+', std::to_string(1000 * k)) + " " + w16("82..00", '+', "2000") + " " +
               w16("83..00", '+', std::to_string(500 + k)) + "\r\n";
    }
    const std::string pun = convierte(gsi);
    EXPECT_EQ(alertas(), 0);
    PuntosPerfil puntos;
    ASSERT_TRUE(leePuntosPerfil(obra / "campo.pun", puntos));
    ASSERT_EQ(puntos.size(), std::size(casos)) << pun;
    std::string otraVez;
    for (size_t i = 0; i < puntos.size(); ++i) {
        EXPECT_EQ(puntos[i].nombre, casos[i].id) << i << "\n" << pun;
        EXPECT_DOUBLE_EQ(puntos[i].x, static_cast<double>(i + 1)) << i;
        EXPECT_DOUBLE_EQ(puntos[i].y, 2.0) << i;
        EXPECT_DOUBLE_EQ(puntos[i].z, (501.0 + static_cast<double>(i)) / 1000) << i;
        Pun_t p;
        p.nombre = puntos[i].nombre;
        p.x = puntos[i].x;
        p.y = puntos[i].y;
        p.z = puntos[i].z;
        otraVez += lineaPuntos(p);
    }
    EXPECT_EQ(otraVez, pun);
    EXPECT_EQ(idPuntos(""), "_");
    EXPECT_EQ(idPuntos("\xEF\xBB\xBF"), "_");
    EXPECT_EQ(idPuntos("Túnel-1"), "Túnel-1");
}

}  // namespace galerix
