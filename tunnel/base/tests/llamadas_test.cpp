// Host call wrappers and system variables, called in this process against
// the host library: what the host receives, and the stack of variables.
#include "ayuda_galerix.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace galerix;

TEST(LlamadasAnfitrion, ConversionesAcotadasSinPartirCaracteres) {
    char b[8];
    // Seven bytes fit: "añadí" is 7 bytes and 5 characters.
    EXPECT_EQ(copiaCaracteres(b, sizeof b, "añadíos"), 7u);
    EXPECT_STREQ(b, "añadí");
    // A two-byte character that does not fit whole is left out.
    EXPECT_EQ(copiaCaracteres(b, 7, "añadíos"), 5u);
    EXPECT_STREQ(b, "añad");
    EXPECT_EQ(copiaCaracteres(b, sizeof b, nullptr), 0u);
    EXPECT_STREQ(b, "");
    // At most 255 characters of a text reach the host.
    std::string largo(300, 'x');
    char h[TAM_TEXTO_HOST];
    copiaCaracteres(h, sizeof h, largo.c_str());
    EXPECT_EQ(std::strlen(h), 255u);
    std::string acentos;
    for (int i = 0; i < 300; ++i)
        acentos += "é";
    copiaCaracteres(h, sizeof h, acentos.c_str());
    EXPECT_EQ(longitudAncha(h), 255u);
    EXPECT_EQ(std::strlen(h), 510u);
}

TEST(LlamadasAnfitrion, DiezBufferesEnRotacion) {
    const char* primero = convierteAncho("primero");
    for (int i = 2; i <= 10; ++i)
        convierteAncho(std::to_string(i).c_str());
    EXPECT_STREQ(primero, "primero");  // ten calls: still there
    convierteAncho("undécimo");
    EXPECT_STREQ(primero, "undécimo");
    EXPECT_EQ(convierteAncho(nullptr), nullptr);
}

TEST(LlamadasAnfitrion, LoQueRecibeElAnfitrion) {
    pruebas_galerix::Instalacion inst;
    ads_point p;
    // Nobody answers: the prompt is there, empty.
    EXPECT_EQ(pidePunto(nullptr, nullptr, p), RTCAN);
    EXPECT_NE(inst.interfaz.texto().find("PIDE PUNTO: \n"), std::string::npos) << inst.interfaz.texto();
    std::string largo = std::string(5000, 'a') + "ñ";
    imprimeMensaje("%s|%d", largo.c_str(), 7);
    const std::string& linea = inst.interfaz.lineas.back();
    EXPECT_EQ(linea.compare(0, 9, "IMPRIME: "), 0);
    EXPECT_LT(linea.size(), 9u + 4 * TAM_TEXTO_HOST);
    EXPECT_EQ(muestraAlerta("Atención"), RTNORM);
    EXPECT_EQ(inst.interfaz.lineas.back(), "ALERTA: Atención");
    liberaMemoriaHost(nullptr);
    EXPECT_EQ(comparaTextoAncho("Capa0", "CAPA0"), 0);
    EXPECT_NE(comparaTextoAncho("Capa0", "CAPA1"), 0);
    EXPECT_EQ(comparaInicioAncho("TUNEL_TEORICO", "TUNEL_MEDIDO", 6), 0);
    EXPECT_NE(comparaInicioAncho("TUNEL_TEORICO", "tunel_MEDIDO", 6), 0);
    char carpeta[TAM_TEXTO_HOST], nombre[TAM_TEXTO_HOST], extension[TAM_TEXTO_HOST];
    divideRutaAncha("C:\\obras\\túnel.v2\\eje.eje", nullptr, carpeta, nombre, extension);
    EXPECT_STREQ(carpeta, "C:\\obras\\túnel.v2\\");
    EXPECT_STREQ(nombre, "eje");
    EXPECT_STREQ(extension, ".eje");
}

TEST(VariablesSistema, PilaGuardasYLecturas) {
    pruebas_galerix::Instalacion inst;
    restauraVariables(0);  // an empty stack: nothing happens
    EXPECT_EQ(profundidadPilaVariables(), 0);
    EXPECT_EQ(apilaVariable("OSMODE", 33), 1);
    EXPECT_EQ(getVariableEntera("OSMODE"), 33);
    silenciaComandos();
    EXPECT_EQ(profundidadPilaVariables(), 5);
    EXPECT_EQ(getVariableEntera("CMDECHO"), 0);
    EXPECT_EQ(getVariableEntera("ATTREQ"), 1);
    restauraComandos();
    EXPECT_EQ(getVariableEntera("CMDECHO"), 1);
    EXPECT_EQ(desapilaVariables(1), 0);
    EXPECT_EQ(getVariableEntera("OSMODE"), 0);
    // Popping an empty stack ends the command.
    EXPECT_THROW(desapilaVariables(1), errorLeve);
    EXPECT_NE(inst.interfaz.texto().find("ALERTA: ERROR: No quedan variables de sistema guardadas que restaurar."),
              std::string::npos);
    {
        GuardaVariableReal g("ELEVATION");
        g.setValor(12.5);
        EXPECT_EQ(getVariableReal("ELEVATION"), 12.5);
        g.restaura();
        g.restaura();  // twice is harmless
        EXPECT_EQ(getVariableReal("ELEVATION"), 0.0);
    }
    {
        GuardaVariableStr g("CLAYER");
        EXPECT_EQ(getVariableTexto("CLAYER"), "0");
    }
    EXPECT_EQ(getNombreDibujo(), "Drawing1");
    // A variable that cannot be written alerts and the command goes on.
    EXPECT_NE(setVariableEntera("HANDLES", 0), RTNORM);
    EXPECT_NE(inst.interfaz.texto().find("ALERTA: No se puede cambiar la variable de sistema HANDLES."),
              std::string::npos);
    EXPECT_FALSE(hayErrorFatal());
    EXPECT_EQ(activaHandles(), RTNORM);
    EXPECT_EQ(profundidadPilaVariables(), 0);
}
