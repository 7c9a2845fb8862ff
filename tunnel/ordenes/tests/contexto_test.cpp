// The module's context: what the plug-in keeps between calls lives in it, so
// a context made current starts clean whatever another one holds, and the
// first finds all of its own again when it is current once more.
#include "tunnel/base/tests/ayuda_galerix.h"

#include "tunnel/listados/listado.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/selector_fichero.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace galerix;

namespace {

// What the commands could see of the state kept between calls.
struct Huella {
    std::string proyecto;
    int variables;
    int ficheros;
    int bloques;
    int dialogos;
    bool catalogo;
    bool fatal;
    std::string fallo;
    std::string titulo;
    bool operator==(const Huella& o) const {
        return proyecto == o.proyecto && variables == o.variables && ficheros == o.ficheros && bloques == o.bloques &&
               dialogos == o.dialogos && catalogo == o.catalogo && fatal == o.fatal && fallo == o.fallo &&
               titulo == o.titulo;
    }
};

std::ostream& operator<<(std::ostream& os, const Huella& h) {
    return os << "proyecto=[" << h.proyecto << "] variables=" << h.variables << " ficheros=" << h.ficheros
              << " bloques=" << h.bloques << " dialogos=" << h.dialogos << " catalogo=" << h.catalogo
              << " fatal=" << h.fatal << " fallo=[" << h.fallo << "] titulo=[" << h.titulo << "]";
}

// Reads the state without changing it (the kept failure is put back).
Huella huella() {
    Huella h;
    h.proyecto = getProyecto().getNombre();
    h.variables = profundidadPilaVariables();
    h.ficheros = numeroFicherosAbiertos();
    h.bloques = bloquesMemoria();
    h.dialogos = numeroDialogosAbiertos();
    h.catalogo = catalogoCargado(CAT_BASICO);
    h.fatal = hayErrorFatal();
    if (tomaFalloEjecucion(h.fallo)) {
        try {
            throw std::out_of_range("otra vez");
        } catch (...) {
            guardaFalloEjecucion();
        }
    }
    h.titulo = ultimoTitulo();
    return h;
}

// Leaves no context current when the test ends, however it ends.
struct SinContexto {
    ~SinContexto() { usaContexto(nullptr); }
};

}  // namespace

TEST(ContextoModulo, CadaContextoGuardaLoSuyo) {
    Contexto a;
    SinContexto fin;
    usaContexto(&a);
    pruebas_galerix::Instalacion inst;
    const Huella vacia{"", 0, 0, 0, 0, false, false, "", ""};
    EXPECT_EQ(huella(), vacia);

    // A command's worth of state in the first context.
    getProyecto().setRuta("/obra/variante.prj", "variante");
    ASSERT_EQ(apilaVariable("OSMODE", 33), 1);
    pruebas::escribeTexto(inst.dir / "uno.txt", "1\n");
    ASSERT_NE(abreFicheroLectura(inst.dir / "uno.txt"), nullptr);
    void* bloque = reservaMemoria(10, 8);
    ASSERT_NE(bloque, nullptr);
    EXPECT_STRNE(getMensaje(CAT_BASICO, 0, 2), "");
    try {
        throw std::out_of_range("fila");
    } catch (...) {
        guardaFalloEjecucion();
    }
    anotaErrorFatal("fallo fatal de prueba");
    ultimoTitulo() = "Listado de áreas";
    const Huella llena{"variante", 1, 1, 1, 0, true, true, "std::out_of_range", "Listado de áreas"};
    EXPECT_EQ(huella(), llena);

    // Another context sees none of it, and what it does stays in it.
    {
        Contexto b;
        usaContexto(&b);
        EXPECT_EQ(huella(), vacia);
        EXPECT_EQ(getVariableEntera("OSMODE"), 33);  // the host's, not the context's
        getProyecto().setRuta("/obra/otra.prj", "otra");
        EXPECT_EQ(apilaVariable("CMDECHO", 0), 1);
        restauraVariables(0);
        EXPECT_EQ(profundidadPilaVariables(), 0);
        usaContexto(&a);
    }

    // The first context has all of its own again.
    EXPECT_EQ(huella(), llena);
    std::string tipo;
    EXPECT_TRUE(tomaFalloEjecucion(tipo));
    borraErrorFatal();
    liberaMemoria(bloque);
    cierraFicheros();
    restauraVariables(0);
    EXPECT_EQ(getVariableEntera("OSMODE"), 0);
}
