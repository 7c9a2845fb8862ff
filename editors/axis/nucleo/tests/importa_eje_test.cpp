// The axis imports through stand-in conversion libraries: which converter
// function is called with what, what is read back, and that no scratch file
// stays behind.

#include "editors/axis/nucleo/importa_eje.h"

#include "platform/testsupport/prueba_conversores.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ImportaEje : public pruebas::PruebaConversores {
protected:
    void SetUp() override {
        PruebaConversores::SetUp();
        usaBibliotecas(QUORVEL_CONVERSORES_FALSOS);
    }
};

TEST_F(ImportaEje, InroadsYMxroad) {
    using Importa = bool (*)(const char*, Eje*, std::string*);
    // Both importers share one signature, so the same checks run on each. The casts give the list
    // a single element type.
    for (Importa importa : {Importa(importaEjeInroads), Importa(importaEjeMxroad)}) {
        Eje eje;
        std::string error;
        EXPECT_TRUE(importa("informe.asc", &eje, &error)) << error;
        // ASSERT rather than EXPECT, because the next line indexes the axis and must not run on an
        // empty one.
        ASSERT_EQ(eje.getNumElementos(), 2);
        EXPECT_DOUBLE_EQ(static_cast<const Eje&>(eje)[0].X, 500.0);
        EXPECT_EQ(restos(), 0);

        // A fresh axis for each importer: after a failed import it must still hold no elements.
        Eje vacio;
        EXPECT_FALSE(importa("vacio.asc", &vacio, &error));
        EXPECT_EQ(vacio.getNumElementos(), 0);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(restos(), 0);

        // The previous call already left text in error, so only the exact comparison shows that
        // this failure wrote its own message.
        EXPECT_FALSE(importa("falla.asc", &vacio, &error));
        EXPECT_EQ(error, "El conversor no ha reconocido ningún eje en el fichero.");
        EXPECT_EQ(restos(), 0);
    }
}

TEST_F(ImportaEje, LandXMLEligeLaSegundaAlineacion) {
    Eje eje;
    std::vector<std::string> vistos;
    std::string error;
    EXPECT_TRUE(importaEjeLandXML(
        "trazado.xml", &eje,
        [&](const std::vector<std::string>& n) {
            vistos = n;
            // The answer is a zero-based position in the list just received, so 1 stands for "Eje
            // 2".
            return 1;
        },
        &error))
        << error;
    EXPECT_EQ(vistos, (std::vector<std::string>{"Eje 1", "Eje 2", "Ramal"}));
    ASSERT_EQ(eje.getNumElementos(), 2);
    EXPECT_DOUBLE_EQ(static_cast<const Eje&>(eje)[0].X, 1000.0);  // index 1 reached the converter
    EXPECT_EQ(restos(), 0);
}

TEST_F(ImportaEje, LandXMLCanceladoVacioOFallido) {
    Eje eje;
    std::string error;
    bool preguntado = false;
    // A chooser that returns -1 cancels. That counts as success with the axis left empty, so a
    // caller tells it from a real import by the number of elements.
    EXPECT_TRUE(importaEjeLandXML(
        "trazado.xml", &eje, [](const std::vector<std::string>&) { return -1; }, &error));
    EXPECT_EQ(eje.getNumElementos(), 0);
    EXPECT_EQ(restos(), 0);

    // With no names to offer, the import fails before the chooser is called, and preguntado stays
    // false.
    EXPECT_FALSE(importaEjeLandXML(
        "sin_ejes.xml", &eje,
        [&](const std::vector<std::string>&) {
            preguntado = true;
            return 0;
        },
        &error));
    EXPECT_FALSE(preguntado) << "an empty list is no choice";
    EXPECT_EQ(error, "El fichero no contiene ningún eje en planta.");

    EXPECT_FALSE(importaEjeLandXML(
        "falla.xml", &eje, [](const std::vector<std::string>&) { return 0; }, &error));
    EXPECT_EQ(error, "Eje 2: falta el punto <Start>.") << "the converter's own reason";
    EXPECT_EQ(eje.getNumElementos(), 0);
    EXPECT_EQ(restos(), 0);
}

}  // namespace
