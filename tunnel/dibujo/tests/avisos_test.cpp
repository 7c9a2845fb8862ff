// What the model has to tell, shown through the host: each shape of message
// gets its values as the catalogue's own formatting gives them, and the
// alerts come in order.
#include "tunnel/dibujo/avisos.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/tests/ayuda_galerix.h"

#include <gtest/gtest.h>

namespace galerix {

TEST(Avisos, TextoComoLoDaElCatalogo) {
    pruebas_galerix::Instalacion inst;
    EXPECT_EQ(textoAviso(Aviso(AVISO_TUNEL, 1, 35)), getMensaje(CAT_TUNEL, 1, 35));
    EXPECT_EQ(textoAviso(Aviso(AVISO_TUNEL, 1, 123, {std::string("/obra/ñu.eje")})),
              formateaMensaje(CAT_TUNEL, 1, 123, "/obra/ñu.eje"));
    EXPECT_EQ(textoAviso(Aviso(AVISO_TUNEL, 1, 19, {std::string("a.gsi"), 12LL})),
              formateaMensaje(CAT_TUNEL, 1, 19, "a.gsi", 12));
    EXPECT_EQ(textoAviso(Aviso(AVISO_TUNEL, 1, 14, {3LL, 7LL})), formateaMensaje(CAT_TUNEL, 1, 14, 3, 7));
    EXPECT_EQ(textoAviso(Aviso(AVISO_TUNEL, 1, 121, {std::string("b.gsi"), 2LL, 40LL})),
              formateaMensaje(CAT_TUNEL, 1, 121, "b.gsi", 2, 40));
    EXPECT_EQ(textoAviso(Aviso(AVISO_BASICO, 0, 125, {std::string("hojas.dat"), std::string("ENORME")})),
              formateaMensaje(CAT_BASICO, 0, 125, "hojas.dat", "ENORME"));
    // A line number goes as the pattern's long.
    EXPECT_EQ(textoAviso(avisoNombreConControl("obra.tnl", 123456789L, std::string("S\0\t1", 4))),
              formateaMensaje(CAT_BASICO, 0, 124, "obra.tnl", 123456789L, "S^@^I1"));
    EXPECT_NE(textoAviso(avisoNombreConControl("obra.tnl", 123456789L, "S")).find("123456789"), std::string::npos);
    // The texts really hold their values.
    EXPECT_NE(textoAviso(Aviso(AVISO_TUNEL, 1, 19, {std::string("a.gsi"), 12LL})).find("12"), std::string::npos);
}

TEST(Avisos, AlertasEnOrdenYNadaSinMensaje) {
    pruebas_galerix::Instalacion inst;
    muestraAviso(Aviso());
    EXPECT_TRUE(inst.interfaz.lineas.empty());
    muestraAvisos({Aviso(AVISO_TUNEL, 1, 14, {3LL, 7LL}), Aviso(AVISO_TUNEL, 1, 17)});
    ASSERT_EQ(inst.interfaz.lineas.size(), 2u);
    EXPECT_EQ(inst.interfaz.lineas[0], "ALERTA: " + formateaMensaje(CAT_TUNEL, 1, 14, 3, 7));
    EXPECT_EQ(inst.interfaz.lineas[1], std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 17));
}

}  // namespace galerix
