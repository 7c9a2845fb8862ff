// Making a project current: the question for its file, its name printed,
// and the file read again by every later command.
#include "tunnel/base/catalogos.h"
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/ordenes/contexto.h"

#include <gtest/gtest.h>

using namespace galerix;

namespace {

class AbreProyectoTest : public ::testing::Test {
protected:
    pruebas_galerix::Instalacion inst;
    pruebas::CarpetaTemporal obra;
    std::string carpeta = obra.ruta() + "/";
};

}  // namespace

TEST_F(AbreProyectoTest, LeeDeNuevoEnCadaOrden) {
    getProyecto().borra();
    int preguntas = 0;
    std::string respuesta;
    fijaSelectorProyecto([&](const std::string&, const std::string&, std::string& ruta) {
        ++preguntas;
        ruta = respuesta;
        return !respuesta.empty();
    });
    // Cancelled: false, nothing printed, nothing current.
    const size_t antes = inst.interfaz.lineas.size();
    EXPECT_FALSE(abreProyecto(false));
    EXPECT_EQ(inst.interfaz.lineas.size(), antes);
    EXPECT_EQ(getProyecto().ruta, "");
    respuesta = obra.escribe("Obra Norte.v2.prj", "[Version]\n5\n[Ficheros]\nEJE=a.eje\n");
    ASSERT_TRUE(abreProyecto(true));
    EXPECT_EQ(getProyecto().nombre, "Obra Norte.v2");
    EXPECT_NE(inst.interfaz.texto().find("Obra Norte.v2"), std::string::npos) << inst.interfaz.texto();
    EXPECT_EQ(getProyecto().ficheros[FP_EJE], carpeta + "a.eje");
    // A change of the file between two commands is seen by the second.
    obra.escribe("Obra Norte.v2.prj", "[Version]\n5\n[Ficheros]\nEJE=b.eje\n");
    ASSERT_TRUE(abreProyecto(false));
    EXPECT_EQ(getProyecto().ficheros[FP_EJE], carpeta + "b.eje");
    EXPECT_EQ(preguntas, 2);
    fijaSelectorProyecto(nullptr);
    getProyecto().borra();
}

// In the plug-in what the project has to tell is the host's alert, with the
// catalogue's text, in the order it arose.
TEST_F(AbreProyectoTest, ElProyectoAvisaConLasAlertasDelAnfitrion) {
    Proyecto r;
    EXPECT_FALSE(r.abre(obra / "no_existe.prj"));
    Proyecto q;
    EXPECT_EQ(q.escribeFichero(obra / "no/existe/x.prj"), 0);
    EXPECT_EQ(q.InsertarFichero("x", 16), 0);
    const std::vector<std::string> esperadas = {std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 57),
                                                std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 58),
                                                "ALERTA: clave invalida en Proyecto::InsertarFichero"};
    EXPECT_EQ(inst.interfaz.lineas, esperadas);
}
