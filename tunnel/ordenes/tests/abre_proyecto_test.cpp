// Making a project current: the question for its file, its name printed,
// and the file read again by every later command.
#include "tunnel/base/catalogos.h"
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/ordenes/contexto.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// In the plug-in what the project gives back to tell is the host's alert,
// with the catalogue's text (or the plain text), in the order it arose.
TEST_F(AbreProyectoTest, ElProyectoAvisaConLasAlertasDelAnfitrion) {
    Avisos avisos;
    Proyecto r;
    EXPECT_FALSE(r.abre(obra / "no_existe.prj", avisos));
    Proyecto q;
    EXPECT_EQ(q.escribeFichero(obra / "no/existe/x.prj", avisos), 0);
    EXPECT_EQ(q.InsertarFichero("x", 16, avisos), 0);
    EXPECT_TRUE(inst.interfaz.lineas.empty()) << inst.interfaz.texto();
    muestraAvisos(avisos);
    const std::vector<std::string> esperadas = {std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 57),
                                                std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 58),
                                                "ALERTA: clave invalida en Proyecto::InsertarFichero"};
    EXPECT_EQ(inst.interfaz.lineas, esperadas);
}

// What reading the project gives back is told by the command that makes it
// current, once, and the command goes on: a file that cannot be read, and a
// file section with a key of another version.
TEST_F(AbreProyectoTest, LoQueNoSeLeeLoAvisaLaOrden) {
    const struct {
        const char* nombre;
        const char* contenido;  // null: no file
        std::string alerta;
    } casos[] = {
        {"falta.prj", nullptr, std::string("ALERTA: ") + getMensaje(CAT_TUNEL, 1, 57)},
        {"otra.prj", "[Version]\n5\n[Ficheros]\nEJE=a.eje\nxyz=1\n",
         "ALERTA: Version del proyecto incompatible, hay campos que no corresponden"},
    };
    for (const auto& c : casos) {
        getProyecto().borra();
        const std::string ruta = c.contenido ? obra.escribe(c.nombre, c.contenido) : obra / c.nombre;
        fijaSelectorProyecto([&](const std::string&, const std::string&, std::string& elegida) {
            elegida = ruta;
            return true;
        });
        const size_t antes = inst.interfaz.lineas.size();
        ASSERT_TRUE(abreProyecto(true)) << c.nombre;
        const std::vector<std::string> nuevas(inst.interfaz.lineas.begin() + static_cast<long>(antes),
                                              inst.interfaz.lineas.end());
        EXPECT_EQ(std::count(nuevas.begin(), nuevas.end(), c.alerta), 1) << c.nombre << "\n" << inst.interfaz.texto();
        // The next command reads the file again, and tells it again.
        ASSERT_TRUE(abreProyecto(false));
        EXPECT_EQ(std::count(inst.interfaz.lineas.begin(), inst.interfaz.lineas.end(), c.alerta), 2) << c.nombre;
        inst.interfaz.lineas.clear();
    }
    fijaSelectorProyecto(nullptr);
    getProyecto().borra();
}
