// The tool machine with recording tools: the order in which tools hear of a
// change, the resting flag, and who is deleted when. The sequences come from
// the machine's rules (see estado.h); no canvas is needed for them.

#include "canvas/estado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records, in order, what the machine does to its tools, so that each test can compare the whole
// sequence with a literal list. Recording tools append their name and the callback or deletion
// they receive to this one shared vector. Tests hand such tools to a machine built without a
// container, clear the vector once the setup is done, then drive the machine and compare. Tools
// are given away with new and not deleted by the tests, so a deletion entry shows when the machine
// let go of one.
std::vector<std::string> registro;

class Grabadora : public Estado {
public:
    explicit Grabadora(const std::string& nombre) : Estado(nombre.c_str(), idEstado("TEST")), nombre_(nombre) {}
    // The added quote tells a clone from its original: the default is given as D, but the entries
    // of the active tool read D'.
    Grabadora(const Grabadora& o) : Estado(o), nombre_(o.nombre_ + "'") {}
    ~Grabadora() override { registro.push_back(nombre_ + ".borrada"); }
    Estado* clona() const override { return new Grabadora(*this); }
    void activa() override { registro.push_back(nombre_ + ".activa"); }
    void inicia() override { registro.push_back(nombre_ + ".inicia"); }
    void termina() override { registro.push_back(nombre_ + ".termina"); }
    void cancela() override { registro.push_back(nombre_ + ".cancela"); }
    // Returns true so that a false result from the machine can only mean that the key was not
    // passed on.
    bool procesaTecla(int, int) override {
        registro.push_back(nombre_ + ".tecla");
        return true;
    }

private:
    std::string nombre_;
};

class MaquinaEstados : public ::testing::Test {
protected:
    void SetUp() override { registro.clear(); }
    // A machine local to a test is destroyed before this runs, so the deletions it records then
    // are dropped here.
    void TearDown() override { registro.clear(); }
};

TEST_F(MaquinaEstados, UnaMaquinaNuevaNoTieneHerramientaActiva) {
    EstadoCanvasGL maquina(nullptr);
    EXPECT_EQ(maquina.getEstadoActivo(), nullptr);
    EXPECT_FALSE(maquina.estaEnDefecto());
    EXPECT_TRUE(maquina.getMensaje().empty());
    EXPECT_EQ(EstadoNull().getId(), 0x4E554C4C);
}

TEST_F(MaquinaEstados, ApilarDosYTerminarDosReactivaLaDelMedioYLuegoLaActual) {
    EstadoCanvasGL maquina(nullptr);
    maquina.fijaEstadoDefecto(new Grabadora("D"));
    EXPECT_TRUE(maquina.estaEnDefecto());
    registro.clear();
    maquina.apilaEstado(new Grabadora("A"));
    maquina.apilaEstado(new Grabadora("B"));
    EXPECT_FALSE(maquina.estaEnDefecto());
    EXPECT_TRUE(maquina.getEstadoActivo()->getNombre() == "B");
    maquina.terminaEstado();
    EXPECT_FALSE(maquina.estaEnDefecto());
    maquina.terminaEstado();
    EXPECT_TRUE(maquina.estaEnDefecto());
    maquina.borraAnterior();
    // B outlives its own end: it is deleted only when A ends and needs the previous slot, after
    // A.termina and before D'.activa. A then waits there until borraAnterior.
    EXPECT_EQ(registro, (std::vector<std::string>{"A.activa", "A.inicia", "B.activa", "B.inicia", "B.termina",
                                                  "A.activa", "A.termina", "B.borrada", "D'.activa", "A.borrada"}));
}

TEST_F(MaquinaEstados, TerminarEnReposoConservaLaMismaHerramienta) {
    EstadoCanvasGL maquina(nullptr);
    maquina.fijaEstadoDefecto(new Grabadora("D"));
    // Kept only to compare addresses: an equal pointer shows that the resting tool was restarted,
    // not replaced by a fresh clone.
    Estado* actual = maquina.getEstadoActivo();
    registro.clear();
    maquina.terminaEstado();
    EXPECT_EQ(maquina.getEstadoActivo(), actual);
    EXPECT_EQ(registro, (std::vector<std::string>{"D'.termina", "D'.activa"}));
}

TEST_F(MaquinaEstados, TerminarLaActualVuelveAUnaCopiaDelDefecto) {
    EstadoCanvasGL maquina(nullptr);
    maquina.fijaEstadoDefecto(new Grabadora("D"));
    maquina.cambiaEstado(new Grabadora("T"));
    registro.clear();
    maquina.cancelaEstado();
    // The default's clone hears inicia before activa here, the reverse of the order for a tool
    // given to cambiaEstado or apilaEstado.
    EXPECT_TRUE(maquina.estaEnDefecto());
    // The ended tool waits in the previous slot until the caller returns.
    EXPECT_EQ(registro, (std::vector<std::string>{"T.cancela", "D'.inicia", "D'.activa"}));
    maquina.borraAnterior();
    EXPECT_EQ(registro.back(), "T.borrada");
}

TEST_F(MaquinaEstados, CambiarConHerramientasApiladasTerminaSoloLaCima) {
    EstadoCanvasGL maquina(nullptr);
    maquina.cambiaEstado(new Grabadora("C"));
    maquina.apilaEstado(new Grabadora("A"));
    maquina.apilaEstado(new Grabadora("B"));
    registro.clear();
    maquina.cambiaEstado(new Grabadora("N"));
    EXPECT_EQ(maquina.getNumApilados(), 0);
    // A and C are deleted without hearing termina. The pushed tools go before N starts, the lower
    // one first, while C, the current tool beneath them, goes last.
    EXPECT_EQ(registro,
              (std::vector<std::string>{"B.termina", "A.borrada", "B.borrada", "N.activa", "N.inicia", "C.borrada"}));
}

TEST_F(MaquinaEstados, SinContenedorNingunaTeclaLlegaALaHerramienta) {
    EstadoCanvasGL maquina(nullptr);
    maquina.cambiaEstado(new Grabadora("C"));
    registro.clear();
    EXPECT_FALSE(maquina.procesaTecla(27, 0));
    maquina.botonPulsado(1, 1);
    maquina.mueveRaton(2, 2);
    EXPECT_TRUE(registro.empty());
    // invalidaDibujo works without a container.
    maquina.invalidaDibujo();
    EXPECT_TRUE(maquina.getEstadoActivo()->getRedibujar());
}

TEST(Estado, CoordenadasAbsolutasYRelativas) {
    EstadoNull e;
    e.procesaCoordenadas(Punto3D(1, 2, 3), true);
    // With false the point is added to the current one: (1, 2, 3) + (10, 10, 0) = (11, 12, 3).
    e.procesaCoordenadas(Punto3D(10, 10, 0), false);
    EXPECT_EQ(e.getPuntoActual(), Punto3D(11, 12, 3));
    Estado* copia = e.clona();
    EXPECT_EQ(copia->getPuntoActual(), Punto3D());  // the copy starts afresh
    EXPECT_EQ(copia->getNombre(), "Estado Nulo");
    delete copia;
}

}  // namespace
