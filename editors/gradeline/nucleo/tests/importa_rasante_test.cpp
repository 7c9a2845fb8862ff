// The grade-line imports: through stand-in conversion libraries (what is
// called with what, what is read back, that no scratch file stays behind)
// and through the real ones on the converter's own test files.

#include "editors/gradeline/nucleo/importa_rasante.h"

#include "models/rasante.h"
#include "platform/testsupport/prueba_conversores.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ImportaRasante : public pruebas::PruebaConversores {
protected:
    void falsos() { usaBibliotecas(QUORVEL_CONVERSORES_FALSOS); }
    // Scratch files left in the temporary folder, the sources' own folder
    // not counted.
    int restos() const { return PruebaConversores::restos("fuentes"); }
    std::string fuente(const std::string& nombre, const std::string& texto) {
        const std::string carpeta = tmp / "fuentes";
        mkdir(carpeta.c_str(), 0700);
        const std::string ruta = carpeta + "/" + nombre;
        EXPECT_TRUE(pruebas::escribeTexto(ruta, texto));
        return ruta;
    }
};

TEST_F(ImportaRasante, InroadsYMxroadConConversoresSustitutos) {
    falsos();
    using Importa = bool (*)(const char*, Rasante&, std::string*);
    for (Importa importa : {Importa(importaRasanteInroads), Importa(importaRasanteMxroad)}) {
        Rasante r;
        std::string error;
        EXPECT_TRUE(importa("informe.txt", r, &error)) << error;
        ASSERT_EQ(r.getNumElementos(), 3);
        EXPECT_EQ(static_cast<const Rasante&>(r)[1].kv, 2000.0);
        EXPECT_EQ(restos(), 0);

        // A converter answering 0, and an output without a vertex line.
        for (const char* mala : {"falla.txt", "vacio.txt"}) {
            Rasante nada;
            error.clear();
            EXPECT_FALSE(importa(mala, nada, &error)) << mala;
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(nada.getNumElementos(), 0);
            EXPECT_EQ(restos(), 0) << mala;
        }
    }
}

TEST_F(ImportaRasante, LandXMLPasaElNombreElegidoYNoDejaFicheros) {
    falsos();
    std::vector<std::string> vistos;
    Rasante r;
    std::string error;
    ASSERT_TRUE(importaRasanteLandXML(
        "perfiles.xml", r,
        [&](const std::vector<std::string>& nombres) {
            vistos = nombres;
            return 1;
        },
        &error))
        << error;
    // The list came with CRLF line ends: the names have no '\r'.
    EXPECT_EQ(vistos, (std::vector<std::string>{"Rasante 1", "Rasante 2", "Ramal"}));
    ASSERT_EQ(r.getNumElementos(), 3);
    EXPECT_EQ(static_cast<const Rasante&>(r)[0].cota, 200.0);  // the one written for "Rasante 2"
    EXPECT_EQ(restos(), 0);

    // Cancelled: nothing imported, true, list file gone.
    Rasante cancelada;
    EXPECT_TRUE(importaRasanteLandXML("perfiles.xml", cancelada, [](const std::vector<std::string>&) { return -1; }));
    EXPECT_EQ(cancelada.getNumElementos(), 0);
    EXPECT_EQ(restos(), 0);

    // No profile: an error, without asking.
    bool preguntado = false;
    EXPECT_FALSE(importaRasanteLandXML(
        "sin.xml", cancelada,
        [&](const std::vector<std::string>&) {
            preguntado = true;
            return 0;
        },
        &error));
    EXPECT_FALSE(preguntado);
    EXPECT_FALSE(error.empty());

    // A failed conversion gives the library's reason.
    EXPECT_FALSE(importaRasanteLandXML(
        "falla.xml", cancelada, [](const std::vector<std::string>&) { return 0; }, &error));
    EXPECT_EQ(error, "El perfil no se puede convertir");
    EXPECT_EQ(restos(), 0);
}

TEST_F(ImportaRasante, ConLasBibliotecasReales) {
    // The converter's own vertical alignments.
    Rasante inroads;
    std::string error;
    ASSERT_TRUE(importaRasanteInroads(fuente("vertical.txt",
                                             "LIN 0+000.00 8.000 0.000 0.000\n"
                                             "PAR 0+100.00 10.000 0.020 100.000\n"
                                             "LIN 0+200.00 10.500 -0.010 0.000\n"
                                             "LIN 0+300.00 9.500 0.000 0.000\n")
                                          .c_str(),
                                      inroads, &error))
        << error;
    ASSERT_EQ(inroads.getNumElementos(), 3);
    EXPECT_EQ(static_cast<const Rasante&>(inroads)[1].pk, 150.0);
    EXPECT_EQ(static_cast<const Rasante&>(inroads)[1].tangente, 50.0);

    Rasante mxroad;
    ASSERT_TRUE(importaRasanteMxroad(fuente("vertical.mx", "1 0 0 100 0 0 0 0 0 0\n2 0 0 10 100 0 0 0 0 0\n").c_str(),
                                     mxroad, &error))
        << error;
    EXPECT_GE(mxroad.getNumElementos(), 2);
    EXPECT_EQ(restos(), 0);

    // LandXML: the second profile is the circular one.
    const std::string xml = std::string(QUORVEL_DATOS_LANDXML) + "/rasantes.xml";
    std::vector<std::string> vistos;
    Rasante circular;
    ASSERT_TRUE(importaRasanteLandXML(
        xml.c_str(), circular,
        [&](const std::vector<std::string>& nombres) {
            vistos = nombres;
            return 1;
        },
        &error))
        << error;
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[1], "Rasante circular");
    ASSERT_EQ(circular.getNumElementos(), 4);
    EXPECT_EQ(static_cast<const Rasante&>(circular)[1].kv, 2000.0);
    EXPECT_EQ(circular.TipoAcuerdo, Rasante::CIRCULAR);

    // "Rasante mixta" fails with the library's reason.
    Rasante mixta;
    EXPECT_FALSE(importaRasanteLandXML(
        xml.c_str(), mixta, [](const std::vector<std::string>&) { return 2; }, &error));
    EXPECT_NE(error.find("mezcla acuerdos"), std::string::npos) << error;
    EXPECT_EQ(mixta.getNumElementos(), 0);
    EXPECT_EQ(restos(), 0);
}

}  // namespace
