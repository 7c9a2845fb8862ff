// The annotation exported to DXF and read back by an independent reader.

#include "acotacion_prueba.h"

#include "appbase/exporta_dxf.h"
#include "appbase/tests/dxf_prueba.h"
#include "appbase/dibujo_dxf.h"

#include <map>
#include <sstream>

namespace {

using pruebas::ejeRectaCurva;

class AcotacionDXF : public pruebas::PruebaAcotacion {};

// The axis is drawn, exported to a temporary file and dumped as text lines through ezdxf, so the
// expected values are checked against what another DXF reader understands, not against the figures
// in memory.
TEST_F(AcotacionDXF, WorkedCaseReadBackWithEzdxf) {
    QUORVEL_REQUIERE_COMPROBADOR(pruebas::hayModuloPython("ezdxf"),
                                 "python3-ezdxf is missing: the DXF file is not read back");
    Eje eje = ejeRectaCurva();
    eje.getAcotacion().capasPorTipo = 1;
    ASSERT_TRUE(dibujaAcotacion(eje, 0, 250));

    pruebas::CarpetaTemporal carpeta;
    const std::string ruta = carpeta / "acotacion.dxf";
    {
        // The inner scope destroys the exporter before the file is read back, and asserting
        // cierra() reports a failed write here instead of as a puzzling dump.
        ExportaDXF dxf(ruta.c_str());
        const Punto3D origen;
        escribeFigurasDXF(&dxf, &getContenedorAcotacion(), &origen, false);
        ASSERT_TRUE(dxf.cierra());
    }
    std::string salida;
    ASSERT_TRUE(pruebas::vuelcaDxf(ruta, salida)) << salida;

    std::istringstream lineas(salida);
    std::string linea;
    // The version line has to be consumed before the loop, which would otherwise count it as one
    // more entity and break the map comparison.
    std::getline(lineas, linea);
    EXPECT_EQ(linea, "AC1009");
    std::map<std::string, int> cuenta;  // "TYPE layer" -> entities
    std::vector<std::string> capas, textosLargos;
    while (std::getline(lineas, linea)) {
        std::istringstream campos(linea);
        std::string tipo, capa;
        // Extraction stops at blanks, so this relies on exported layer names having none: "Marcas
        // cortas" must arrive as "Marcas_cortas".
        campos >> tipo >> capa;
        if (tipo == "LAYER") {
            // Layer lines are kept whole, so their order and colour are compared too.
            capas.push_back(linea);
            continue;
        }
        ++cuenta[tipo + " " + capa];
        if (tipo == "TEXT" && capa == "Marcas_largas")
            textosLargos.push_back(linea);
    }
    EXPECT_EQ(capas, (std::vector<std::string>{"LAYER 0 7", "LAYER Marcas_cortas 7", "LAYER Marcas_largas 7",
                                               "LAYER Puntos_singulares 7"}));
    const std::map<std::string, int> esperada = {
        {"LINE Marcas_cortas", 22},    {"LINE Marcas_largas", 2},     {"TEXT Marcas_largas", 2},
        {"LINE Puntos_singulares", 3}, {"TEXT Puntos_singulares", 7},  // three stations and four element labels
    };
    // Comparing whole maps also catches an entity of an unexpected type or on an unexpected layer.
    EXPECT_EQ(cuenta, esperada) << salida;
    ASSERT_EQ(textosLargos.size(), 2u);
    // On the left of the eastward straight, at the outer end of the mark,
    // reading towards the axis, right-aligned.
    EXPECT_NE(textosLargos[0].find("TEXT Marcas_largas 256 100.4950,18.5000,0.0000 h=0.8 ang=270 halign=2"),
              std::string::npos)
        << textosLargos[0];
    EXPECT_NE(textosLargos[0].find("' 0+100 '"), std::string::npos) << textosLargos[0];
    EXPECT_NE(textosLargos[1].find("' 0+200 '"), std::string::npos) << textosLargos[1];
}

}  // namespace
