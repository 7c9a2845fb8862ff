// Alignments into axis files: every fixture alignment is converted, read back
// with the suite's axis reader and compared with what the LandXML file itself
// states (its Start and End points, its element stations, its directions in
// the file's own convention), not with anything the converter computed.

#include "converter/landxml/importacion.h"

#include "ayuda_landxml.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using pruebas::datos;

// What the file says of one element, in metres and gon clockwise from north.
struct ElementoFichero {
    std::string tipo;
    double pk = 0.0;
    bool hayPK = false;  // without one, element k is vertex k
    double iniX = 0.0, iniY = 0.0, finX = 0.0, finY = 0.0;
    bool hayDireccion = false;
    double azInicio = 0.0, azFin = 0.0;
    double radio = 0.0;  // signed, positive to the right, 0 for none
};

std::string local(const char* n) {
    const std::string s(n);
    const auto p = s.rfind(':');
    return p == std::string::npos ? s : s.substr(p + 1);
}

pugi::xml_node hijoLocal(pugi::xml_node padre, const char* nombre) {
    for (pugi::xml_node n : padre.children())
        if (local(n.name()) == nombre)
            return n;
    return {};
}

void leePunto(pugi::xml_document& doc, pugi::xml_node p, double escala, double& x, double& y) {
    pugi::xml_node fuente = p;
    if (p.attribute("pntRef")) {
        const std::string xpath = std::string("//*[local-name()='CgPoint'][@name='") + p.attribute("pntRef").value() +
                                  "']";
        fuente = doc.document_element().select_node(xpath.c_str()).node();
    }
    double n = 0, e = 0;
    ASSERT_EQ(std::sscanf(fuente.text().get(), "%lf %lf", &n, &e), 2);
    x = e * escala;
    y = n * escala;
}

// The elements of the alignment at `indice`, read with pugixml directly.
std::vector<ElementoFichero> elementosDelFichero(const std::string& ruta, int indice, double escala,
                                                 const std::function<double(double)>& aGon, double& pkInicial) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(ruta.c_str()));
    std::vector<pugi::xml_node> alineaciones;
    for (pugi::xpath_node n : doc.select_nodes("//*[local-name()='Alignment']"))
        alineaciones.push_back(n.node());
    pugi::xml_node a = alineaciones.at(static_cast<size_t>(indice));
    pkInicial = a.attribute("staStart").as_double() * escala;
    std::vector<ElementoFichero> r;
    for (pugi::xml_node e : hijoLocal(a, "CoordGeom").children()) {
        if (e.type() != pugi::node_element)
            continue;
        ElementoFichero f;
        f.tipo = local(e.name());
        f.hayPK = bool(e.attribute("staStart"));
        f.pk = e.attribute("staStart").as_double() * escala;
        leePunto(doc, hijoLocal(e, "Start"), escala, f.iniX, f.iniY);
        leePunto(doc, hijoLocal(e, "End"), escala, f.finX, f.finY);
        const char* dirInicio = f.tipo == "Line" ? "dir" : "dirStart";
        const char* dirFin = f.tipo == "Line" ? "dir" : "dirEnd";
        if (e.attribute(dirInicio)) {
            f.hayDireccion = true;
            f.azInicio = aGon(e.attribute(dirInicio).as_double());
            f.azFin = aGon(e.attribute(dirFin).as_double());
        }
        const double signo = std::string(e.attribute("rot").value()) == "ccw" ? -1.0 : 1.0;
        if (f.tipo == "Curve")
            f.radio = signo * e.attribute("radius").as_double() * escala;
        r.push_back(f);
    }
    return r;
}

double diferenciaGon(double a, double b) {
    double d = std::fmod(a - b, 400.0);
    if (d < -200)
        d += 400;
    if (d > 200)
        d -= 400;
    return std::fabs(d);
}

double normalizaGon(double g) {
    g = std::fmod(g, 400.0);
    return g < 0 ? g + 400 : g;
}

struct CasoEje {
    const char* fichero;
    int indice;
    int vertices;                        // read back, with the arcs split on saving
    double escala;                       // metres per file unit
    std::function<double(double)> aGon;  // the file's direction convention
};

const double PIE = 1200.0 / 3937.0;

class ConversionEje : public ::testing::TestWithParam<CasoEje> {
protected:
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
};

TEST_P(ConversionEje, ElEjeLeidoDaLosPuntosDireccionesYPKDelFichero) {
    const CasoEje& c = GetParam();
    const std::string xml = datos(c.fichero), salida = tmp / "importado.eje";
    pruebas::Mensajes mensajes;
    ASSERT_EQ(landxml::convierteEje(c.indice, xml.c_str(), salida.c_str(), ""), 1) << mensajes.todos();
    EXPECT_TRUE(mensajes.textos().empty());

    Eje eje;
    ASSERT_EQ(eje.lee(salida.c_str()), c.vertices);
    double pkInicial = 0;
    const std::vector<ElementoFichero> elementos = elementosDelFichero(xml, c.indice, c.escala, c.aGon, pkInicial);
    ASSERT_FALSE(elementos.empty());

    // Every element starts at a vertex with its station, point and direction.
    const auto verticeEn = [&](double pk) { return pruebas::verticeEnPK(eje, pk); };
    for (size_t k = 0; k < elementos.size(); ++k) {
        const ElementoFichero& f = elementos[k];
        SCOPED_TRACE("elemento " + std::to_string(k) + " " + f.tipo);
        const int i = f.hayPK ? verticeEn(f.pk) : static_cast<int>(k);
        ASSERT_GE(i, 0) << "no hay vértice en el P.K. " << f.pk;
        EXPECT_NEAR(eje[i].X, f.iniX, 0.001);
        EXPECT_NEAR(eje[i].Y, f.iniY, 0.001);
        EXPECT_EQ(eje[i].tipo, f.tipo == "Line" ? 0 : f.tipo == "Curve" ? 1 : 2);
        if (f.tipo == "Curve" && f.radio != 0.0) {
            EXPECT_NEAR(eje[i].radio, f.radio, 1e-6);
        }
        if (f.hayDireccion) {
            EXPECT_LT(diferenciaGon(eje[i].azimut, f.azInicio), 1e-4) << eje[i].azimut << " " << f.azInicio;
        }

        // Its end: the next vertex, and the axis walked up to it.
        const int j = k + 1 == elementos.size() ? eje.getNumElementos() - 1
                      : elementos[k + 1].hayPK  ? verticeEn(elementos[k + 1].pk)
                                                : static_cast<int>(k + 1);
        const double pkFin = eje[j].PK;
        ASSERT_GT(j, i);
        EXPECT_NEAR(eje[j].X, f.finX, 0.001);
        EXPECT_NEAR(eje[j].Y, f.finY, 0.001);
        PuntoEje p;
        const double paso = 0.01;
        ASSERT_TRUE(eje.calculaPunto(pkFin - paso, 0.0, p));
        const double az = p.azimut * M_PI / 200;
        EXPECT_NEAR(p.punto.x + paso * std::sin(az), f.finX, 0.001);
        EXPECT_NEAR(p.punto.y + paso * std::cos(az), f.finY, 0.001);
        if (f.hayDireccion && k + 1 == elementos.size()) {
            EXPECT_LT(diferenciaGon(eje[j].azimut, f.azFin), 1e-4);
        }
    }
    EXPECT_NEAR(eje[0].PK, pkInicial, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ConversionEje,
                         ::testing::Values(
                             // Grads counter-clockwise from north: line, entering spiral, curve, leaving spiral, line.
                             CasoEje{"eje_clotoides.xml", 0, 6, 1.0, [](double d) { return normalizaGon(-d); }},
                             // An S: two curves turning opposite ways, spirals meeting at the inflection.
                             CasoEje{"eje_clotoides.xml", 1, 9, 1.0, [](double d) { return normalizaGon(-d); }},
                             // A spiral between two radii, and one without a PI.
                             CasoEje{"eje_clotoides.xml", 2, 8, 1.0, [](double d) { return normalizaGon(-d); }},
                             // Degrees clockwise from north, a negative start station, "280.", a
                             // curve of 250 gon (saved as two).
                             CasoEje{"eje_grados.xml", 0, 7, 1.0, [](double d) { return d * 400.0 / 360.0; }},
                             // Radians counter-clockwise from east, US survey feet, ISO-8859-1.
                             CasoEje{"eje_radianes.xml", 0, 6, PIE,
                                     [](double d) { return normalizaGon((M_PI / 2 - d) * 200.0 / M_PI); }},
                             // LandXML 1.0 with a prefix, byte-order mark, CRLF, points by
                             // reference, no directions stated.
                             CasoEje{"eje_bom.xml", 0, 4, 1.0, [](double d) { return d; }}));

TEST(ListaEjes, NombresEnElOrdenDelFicheroYComoUtf8) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const struct {
        const char* fichero;
        const char* lista;
    } casos[] = {{"eje_clotoides.xml", "Eje principal\nEje en S\nEje compuesto\n"},
                 {"eje_radianes.xml", "Variante de Pe\xc3\xb1\xc3\xadscola\n"},
                 {"eje_bom.xml", "Camino\n"},
                 {"secciones.xml", "Eje principal\nEje en S\n"}};
    for (const auto& c : casos) {
        const std::string lista = tmp / "lista.txt";
        ASSERT_EQ(landxml::listaEjes(datos(c.fichero).c_str(), lista.c_str()), 1) << c.fichero;
        EXPECT_EQ(pruebas::leeTexto(lista), c.lista) << c.fichero;
    }
    // A file from a Windows program in its code page: the name comes out as UTF-8.
    const std::string xml = tmp / "windows.xml", lista = tmp / "lista.txt";
    ASSERT_TRUE(pruebas::escribeTexto(xml,
                                      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<LandXML><Alignments>"
                                      "<Alignment name=\"Pe\xf1\xedscola \x80\"/></Alignments></LandXML>\r\n"));
    ASSERT_EQ(landxml::listaEjes(xml.c_str(), lista.c_str()), 1);
    EXPECT_EQ(pruebas::leeTexto(lista), "Pe\xc3\xb1\xc3\xadscola \xe2\x82\xac\n");
}

TEST(ConversionEje, ElIndiceEligeLaAlineacionDeLaLista) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const std::string xml = datos("eje_clotoides.xml"), salida = tmp / "eje.eje";
    Eje eje;
    ASSERT_EQ(landxml::convierteEje(1, xml.c_str(), salida.c_str(), ""), 1);
    ASSERT_GT(eje.lee(salida.c_str()), 0);
    EXPECT_DOUBLE_EQ(eje[0].PK, 0.0);  // "Eje en S" starts at 0, the others do not
    EXPECT_DOUBLE_EQ(eje[0].X, 452900.0);
    for (int malo : {-1, 3, 1 << 30}) {
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteEje(malo, xml.c_str(), (tmp / "otro.eje").c_str(), ""), 0);
        ASSERT_EQ(mensajes.textos().size(), 1u);
        EXPECT_NE(mensajes.textos()[0].find("no tiene la alineación número " + std::to_string(malo) +
                                            " de su lista de ejes (tiene 3, de la 0 a la 2)."),
                  std::string::npos)
            << mensajes.textos()[0];
    }
    // Numbered as the list numbers them, from 0: one alignment is number 0.
    const struct {
        const char* fichero;
        int numero;
        const char* dicho;
    } casos[] = {{"eje_bom.xml", 1, "no tiene la alineación número 1 de su lista de ejes (tiene una, la número 0)."},
                 {"", 0, "no tiene la alineación número 0 de su lista de ejes (no tiene ninguna)."}};
    const std::string sinEjes = tmp / "sin_ejes.xml";
    ASSERT_TRUE(pruebas::escribeTexto(sinEjes, "<LandXML><Alignments/></LandXML>\r\n"));
    for (const auto& c : casos) {
        pruebas::Mensajes mensajes;
        const std::string fuente = *c.fichero ? datos(c.fichero) : sinEjes;
        EXPECT_EQ(landxml::convierteEje(c.numero, fuente.c_str(), (tmp / "otro.eje").c_str(), ""), 0);
        ASSERT_EQ(mensajes.textos().size(), 1u);
        EXPECT_NE(mensajes.textos()[0].find(c.dicho), std::string::npos) << mensajes.textos()[0];
    }
}

// Station equations: at the start one re-stations the axis; one that steps
// anywhere inside cannot be kept in an axis file, which then keeps the
// continuous stations and says, in one message, where and by how much they
// differ from the file's.
TEST(ConversionEje, EcuacionesDePK) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal tmp;
    const std::string base = pruebas::leeTexto(datos("eje_bom.xml"));
    const struct {
        const char* ecuacion;
        bool convierte;
        double pkInicial;
        const char* mensaje;  // part of the one message, nullptr for none
    } casos[] = {
        {"<lx:StaEquation staInternal=\"0\" staBack=\"0\" staAhead=\"2000\"/>", true, 2000.0, nullptr},
        // At internal station 0 of an alignment that starts at 1000 (its
        // producer counts internal stations from the start): the first
        // vertex's station, however the equation places itself.
        {"staStart=1000 <lx:StaEquation staInternal=\"0\" staBack=\"1000\" staAhead=\"2000\"/>", true, 2000.0, nullptr},
        {"staStart=1000 <lx:StaEquation staInternal=\"0\" staAhead=\"2000\"/>", true, 2000.0, nullptr},
        {"staStart=1000 <lx:StaEquation staBack=\"0\" staAhead=\"2000\"/>", true, 2000.0, nullptr},
        // 0 inside the alignment is a station of it like any other.
        {"staStart=-100 <lx:StaEquation staInternal=\"0\" staBack=\"0\" staAhead=\"50\"/>", true, -100.0,
         "Ecuación del P.K. 0.000 del eje (0.000 atrás, 50.000 adelante)"},
        {"<lx:StaEquation staInternal=\"150\" staBack=\"150\" staAhead=\"150\"/>", true, 0.0, nullptr},
        {"<lx:StaEquation staInternal=\"300\" staBack=\"300\" staAhead=\"-5\"/>", true, 0.0, nullptr},
        {"<lx:StaEquation staInternal=\"120\" staBack=\"120\" staAhead=\"100\"/>", true, 0.0,
         "Ecuación del P.K. 120.000 del eje (120.000 atrás, 100.000 adelante): desde ese P.K., los del eje son "
         "20.000 m mayores que los del fichero."},
        {"<lx:StaEquation staInternal=\"120\" staBack=\"120\" staAhead=\"180\"/>", true, 0.0,
         "(120.000 atrás, 180.000 adelante): desde ese P.K., los del eje son 60.000 m menores"},
        // Without staInternal, its place follows from its station back.
        {"<lx:StaEquation staBack=\"120\" staAhead=\"100\"/>", true, 0.0, "Ecuación del P.K. 120.000 del eje"},
        {"<lx:StaEquation staInternal=\"120\"/>", false, 0.0, "falta el atributo staAhead"},
        {"<lx:StaEquation staAhead=\"120\"/>", false, 0.0, "falta el atributo staInternal"},
        {"<lx:StaEquation staInternal=\"400\" staAhead=\"500\"/>", false, 0.0, "fuera de la alineación"},
        {"<lx:StaEquation staInternal=\"120\" staAhead=\"500\" staIncrement=\"decreasing\"/>", false, 0.0,
         "los P.K. decrecen"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ecuacion);
        std::string texto = base;
        std::string ecuacion = c.ecuacion;
        if (ecuacion.rfind("staStart=", 0) == 0) {
            // "staStart=N <equation>": the alignment starts at N.
            const size_t blanco = ecuacion.find(' ');
            const std::string inicio = ecuacion.substr(9, blanco - 9);
            ecuacion = ecuacion.substr(blanco + 1);
            const auto q = texto.find("staStart=\"0\"");
            ASSERT_NE(q, std::string::npos);
            texto.replace(q, std::string("staStart=\"0\"").size(), "staStart=\"" + inicio + "\"");
        }
        const auto p = texto.find("</lx:CoordGeom>");
        ASSERT_NE(p, std::string::npos);
        texto.insert(p + std::string("</lx:CoordGeom>").size(), ecuacion);
        const std::string xml = tmp / "ecuacion.xml", salida = tmp / "ecuacion.eje";
        std::remove(salida.c_str());
        ASSERT_TRUE(pruebas::escribeTexto(xml, texto));
        pruebas::Mensajes mensajes;
        EXPECT_EQ(landxml::convierteEje(0, xml.c_str(), salida.c_str(), ""), c.convierte ? 1 : 0);
        EXPECT_EQ(mensajes.textos().size(), c.mensaje != nullptr ? 1u : 0u) << mensajes.todos();
        if (c.mensaje != nullptr && !mensajes.textos().empty()) {
            EXPECT_NE(mensajes.textos()[0].find(c.mensaje), std::string::npos) << mensajes.textos()[0];
        }
        if (c.convierte) {
            Eje eje;
            ASSERT_EQ(eje.lee(salida.c_str()), 4);
            EXPECT_DOUBLE_EQ(eje[0].PK, c.pkInicial);
            EXPECT_NEAR(eje.getPKFinal() - eje[0].PK, 300.0, 1e-6);
        } else {
            EXPECT_FALSE(pruebas::leeTexto(salida).size() > 0);
        }
    }
}

}  // namespace
