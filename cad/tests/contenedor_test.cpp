// The figure container and its layers: every layer and figure operation, the
// texts it throws, bounds with and without texts, and the parking of figures
// that the undo history may still need.

#include "cad/circulo.h"
#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "figuras_prueba.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace cad;
using pruebas::PolilineaViva;

// The text a throw carries ("" when nothing was thrown).
template <class F>
std::string lanza(F&& f) {
    // Only text thrown as const char* is caught, so any other exception type leaves this helper
    // and fails the test. The text comes back as a std::string, which lets the tests compare
    // contents and not pointers. A throw of "" could not be told from no throw.
    try {
        f();
    } catch (const char* texto) {
        return texto;
    }
    return "";
}

// Names come out in index order with repeats kept, so comparing the result with a literal vector
// checks the number, the order and the names of the layers at once.
std::vector<std::string> nombresDeCapas(const ContenedorFiguras& c) {
    std::vector<std::string> v;
    for (int i = 0; i < c.getNumCapas(); ++i)
        v.push_back(c.getCapa(i)->getNombre());
    return v;
}

TEST(Contenedor, NuevoTieneLaCapaCeroActualBlancaYNoModificado) {
    ContenedorFiguras c;
    ASSERT_EQ(c.getNumCapas(), 1);
    CapaFiguras* cero = c.getCapa(0);
    EXPECT_EQ(cero->getNombre(), "0");
    EXPECT_EQ(c.getCapaActual(), cero);
    EXPECT_EQ(c.getIndiceCapaActual(), 0);
    EXPECT_EQ(cero->getIndiceColor(), 7);
    EXPECT_EQ(cero->getColor().getValor(), 0xFFFFFFFFu);  // (255, 255, 255, 255)
    EXPECT_TRUE(cero->esVisible());
    EXPECT_FALSE(c.estaModificado());
    EXPECT_EQ(c.getNumFiguras(), 0);
    // The parking layer exists but is never listed or found by name.
    EXPECT_EQ(c.getExpropiadas().getNombre(), "expropiadas");
    EXPECT_EQ(c.getExpropiadas().getIndiceColor(), 7);
    EXPECT_TRUE(c.getExpropiadas().esVisible());
    EXPECT_EQ(c.getCapa("expropiadas"), nullptr);
    EXPECT_FALSE(c.existeCapa("expropiadas"));
}

TEST(Contenedor, CapaDeNombreRepetidoSeAnadeYLaPrimeraSigueActual) {
    ContenedorFiguras c;
    // insertaCapa returns the index of the new layer. The container starts with "0" at index 0, so
    // the first one added gets 1, and it also becomes the current layer.
    EXPECT_EQ(c.insertaCapa("Eje", 1, true), 1);
    EXPECT_EQ(c.getCapaActual()->getNombre(), "Eje");
    c.setCapaActual("0");
    EXPECT_EQ(c.insertaCapa("0", 3, false), 2);
    EXPECT_EQ(c.getNumCapas(), 3);
    // The new "0" is appended; the first "0" is the one made current.
    EXPECT_EQ(c.getCapaActual(), c.getCapa(0));
    EXPECT_EQ(c.getCapa("0"), c.getCapa(0));
    EXPECT_EQ(c.getCapa(2)->getIndiceColor(), 3);
    EXPECT_FALSE(c.getCapa(2)->esVisible());
    EXPECT_TRUE(c.estaModificado());
}

TEST(Contenedor, CapaConColorExplicito) {
    ContenedorFiguras c;
    // The four bytes differ from each other, so a colour stored with its channels in another order
    // would not compare equal.
    EXPECT_EQ(c.insertaCapa("Rasante", ColorRGBA(0x11223344u), true), 1);
    EXPECT_EQ(c.getCapa(1)->getColor().getValor(), 0x11223344u);
    // A colour given by value leaves the layer with no palette index of its own; it reports 257,
    // the same number that setColor gives a layer later in this document.
    EXPECT_EQ(c.getCapa(1)->getIndiceColor(), 257);
    EXPECT_EQ(c.getCapaActual(), c.getCapa(1));
}

TEST(Contenedor, CapaActualPorNombreOIndiceInexistenteNoCambia) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    c.setCapaActual("no hay");
    EXPECT_EQ(c.getCapaActual()->getNombre(), "A");
    // With two layers the valid indices are 0 and 1, so 7 and -1 must leave "A" current and must
    // not throw. getCapa answers such indices with null, so its callers have to check the result.
    c.setCapaActual(7);
    c.setCapaActual(-1);
    EXPECT_EQ(c.getCapaActual()->getNombre(), "A");
    c.setCapaActual(0);
    EXPECT_EQ(c.getCapaActual()->getNombre(), "0");
    EXPECT_EQ(c.getCapa(5), nullptr);
    EXPECT_EQ(c.getCapa(-1), nullptr);
}

TEST(Contenedor, NombresDeCapaSoloCoincidenExactamente) {
    ContenedorFiguras c;
    c.insertaCapa("Eje", 1, true);
    // insertaCapa has just set the flag. It is cleared here so that the checks below show that
    // failed lookups, a failed deletion and an insertion that throws leave it alone.
    c.setModificado(false);
    EXPECT_FALSE(c.existeCapa("eje"));
    EXPECT_FALSE(c.existeCapa(std::string("EJE")));
    EXPECT_EQ(c.getCapa("Eje "), nullptr);
    EXPECT_FALSE(c.borraCapa("eje"));
    EXPECT_FALSE(c.estaModificado());
    c.setCapaActual("0");
    c.setCapaActual("eje");
    EXPECT_EQ(c.getCapaActual()->getNombre(), "0");
    // The unique_ptr keeps the figure because the insertion is expected to throw before any layer
    // takes it. On that path ownership stays with the caller.
    std::unique_ptr<Puntos> p(new Puntos());
    EXPECT_EQ(lanza([&] { c.insertaFigura(p.get(), "eje"); }), "La capa no existe en ContenedorFiguras::insertaFigura");
    EXPECT_EQ(p->getCapa(), nullptr);
    EXPECT_EQ(c.getNumFiguras(), 0);
    EXPECT_FALSE(c.estaModificado());
}

TEST(Contenedor, BorrarLaCapaActualDejaSinCapaActualEIndiceCero) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    c.insertaCapa("B", 2, true);
    ASSERT_EQ(c.getIndiceCapaActual(), 2);
    c.setModificado(false);
    EXPECT_TRUE(c.borraCapa("B"));
    EXPECT_EQ(c.getCapaActual(), nullptr);
    // Index 0 is also the answer when there is no current layer, so the index alone does not prove
    // that one exists. Code that needs a current layer has to check getCapaActual() for null.
    EXPECT_EQ(c.getIndiceCapaActual(), 0);
    EXPECT_TRUE(c.estaModificado());
    EXPECT_EQ(nombresDeCapas(c), (std::vector<std::string>{"0", "A"}));
    // Another layer than the current one leaves the current one alone.
    c.setCapaActual("A");
    // The layers are "0" at index 0 and "A" at index 1. Removing "0" moves "A" to index 0 while it
    // stays current, so the index reported must follow the layer and not keep its old value of 1.
    EXPECT_TRUE(c.borraCapa(std::string("0")));
    EXPECT_EQ(c.getCapaActual()->getNombre(), "A");
    EXPECT_EQ(c.getIndiceCapaActual(), 0);
    EXPECT_FALSE(c.borraCapa("0"));
}

TEST(Contenedor, BorrarUnaCapaSinHistorialBorraSusFiguras) {
    // The counter is shared by the tests that use this class. It has to be zeroed before the first
    // figure is made, or the counts below would include whatever an earlier test left.
    PolilineaViva::vivas = 0;
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    c.insertaFigura(new PolilineaViva);
    c.insertaFigura(new PolilineaViva);
    ASSERT_EQ(PolilineaViva::vivas, 2);
    // No command was recorded, so no undo step can need these two figures, and they are deleted
    // instead of going to the parking layer.
    EXPECT_TRUE(c.borraCapa("A"));
    EXPECT_EQ(PolilineaViva::vivas, 0);
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 0);
}

TEST(Contenedor, VisibilidadNoMarcaModificado) {
    ContenedorFiguras c;
    c.setCapaVisible(0, false);
    EXPECT_FALSE(c.getCapa(0)->esVisible());
    EXPECT_FALSE(c.estaModificado());
    c.setCapaVisible(0, true);
    EXPECT_TRUE(c.getCapa(0)->esVisible());
    c.setCapaVisible(9, false);  // ignored
    EXPECT_FALSE(c.estaModificado());
}

TEST(Contenedor, InsertarFiguraEnLaCapaActualYPorNombre) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    Polilinea* p = pruebas::polilinea(2);
    Segmento* s = new Segmento({0, 0, 0}, {1, 1, 0});
    // Cleared before each insertion, so that each of the two calls has to set the flag by itself.
    c.setModificado(false);
    c.insertaFigura(p);
    EXPECT_TRUE(c.estaModificado());
    c.setModificado(false);
    c.insertaFigura(s, "0");
    EXPECT_TRUE(c.estaModificado());
    EXPECT_EQ(c.buscaCapaDeFigura(p)->getNombre(), "A");
    EXPECT_EQ(c.buscaCapaDeFigura(s)->getNombre(), "0");
    EXPECT_EQ(p->getCapa(), c.getCapa("A"));
    EXPECT_EQ(c.getNumFiguras(), 2);
    // None is ignored by every insertion.
    c.setModificado(false);
    c.insertaFigura(nullptr);
    // The null figure has to be noticed before the layer name is looked up: a real figure with a
    // missing layer name throws, and a throw here would end the test.
    c.insertaFigura(nullptr, "no hay");
    c.expropia(nullptr);
    EXPECT_FALSE(c.estaModificado());
    EXPECT_EQ(c.buscaCapaDeFigura(nullptr), nullptr);
}

TEST(Contenedor, SinCapaActualInsertarLanzaYNoCambiaNada) {
    ContenedorFiguras c;
    // Removing every layer, "0" included, is how the test reaches a container with no current
    // layer. The flag is cleared afterwards because the removal itself sets it.
    c.borraCapas();
    c.setModificado(false);
    std::unique_ptr<Polilinea> p(pruebas::polilinea(1));
    EXPECT_EQ(lanza([&] { c.insertaFigura(p.get()); }), "No hay capa actual en ContenedorFiguras::insertaFigura");
    EXPECT_EQ(p->getCapa(), nullptr);
    EXPECT_FALSE(c.estaModificado());
}

TEST(Contenedor, ExpropiarDosVecesLanzaLaSegunda) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(2);
    c.insertaFigura(p);
    c.setModificado(false);
    EXPECT_EQ(lanza([&] { c.expropia(p); }), "");
    EXPECT_TRUE(c.estaModificado());
    EXPECT_EQ(c.buscaCapaDeFigura(p), nullptr);
    EXPECT_EQ(c.getNumFiguras(), 0);
    ASSERT_EQ(c.getExpropiadas().getNumFiguras(), 1);
    EXPECT_EQ(c.getExpropiadas().getFigura(0), p);
    c.setModificado(false);
    // The parking layer does not count as a layer of the drawing: buscaCapaDeFigura already
    // answers null for a parked figure. A second expropia therefore finds no layer and throws,
    // without listing the figure twice or setting the flag.
    EXPECT_EQ(lanza([&] { c.expropia(p); }), "La figura no pertenece a ninguna capa en ContenedorFiguras::expropia");
    EXPECT_FALSE(c.estaModificado());
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 1);
    // A figure that was never inserted belongs to no layer either.
    std::unique_ptr<Polilinea> suelta(pruebas::polilinea(1));
    EXPECT_EQ(lanza([&] { c.expropia(suelta.get()); }),
              "La figura no pertenece a ninguna capa en ContenedorFiguras::expropia");
}

TEST(Contenedor, UnaFiguraEstaEnUnaSolaCapa) {
    // Inserting a figure that a layer holds moves it: two owners would free
    // it twice.
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    Polilinea* p = pruebas::polilinea(2);
    c.insertaFigura(p, "0");
    c.insertaFigura(p, "A");
    EXPECT_EQ(c.getCapa("0")->getNumFiguras(), 0);
    EXPECT_EQ(c.getCapa("A")->getNumFiguras(), 1);
    // Out of the parking layer as well.
    c.expropia(p);
    c.insertaFigura(p, "0");
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 0);
    EXPECT_EQ(c.getNumFiguras(), 1);
    EXPECT_EQ(c.buscaCapaDeFigura(p), c.getCapa("0"));
}

TEST(Contenedor, BorrarUnaFiguraLaSacaDeSuCapa) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(2);
    Polilinea* q = pruebas::polilinea(3);
    c.insertaFigura(p);
    c.insertaFigura(q);
    // The figure is deleted directly, without telling the container. It must still leave its
    // layer, or the list would keep a dead pointer; q then moves from index 1 to index 0.
    delete p;
    ASSERT_EQ(c.getNumFiguras(), 1);
    EXPECT_EQ(c.getCapa(0)->getFigura(0), q);
}

TEST(Contenedor, SeleccionadasYAtributosEnOrdenDeCapasYFiguras) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    std::vector<Figura*> f;
    // Even figures get attribute 42 and odd ones 7. The insertions below leave "0" with f1, f3, f4
    // and "A" with f0, f2, f5, so insertion order and layer order differ and the results can only
    // match if the search goes layer by layer.
    for (int i = 0; i < 6; ++i) {
        f.push_back(pruebas::polilinea(1, i));
        f.back()->setFlags(FIGURA_SELECCIONABLE);
        f.back()->setAtributo(i % 2 == 0 ? 42 : 7);
    }
    c.insertaFigura(f[0], "A");
    c.insertaFigura(f[1], "0");
    c.insertaFigura(f[2], "A");
    c.insertaFigura(f[3], "0");
    c.insertaFigura(f[4], "0");
    c.insertaFigura(f[5], "A");
    for (int i : {0, 1, 3, 5})
        f[static_cast<size_t>(i)]->marca(FIGURA_SELECCIONADA);
    std::vector<Figura*> seleccionadas{f[2]};  // appended to, not replaced
    // The return value counts the figures found by this call, 4, and not the size of the vector,
    // which is 5 because f2 was already in it. f1 and f3 come first, since layer "0" precedes "A".
    EXPECT_EQ(c.getFigurasSeleccionadas(seleccionadas), 4);
    EXPECT_EQ(seleccionadas, (std::vector<Figura*>{f[2], f[1], f[3], f[0], f[5]}));
    std::vector<Figura*> con42;
    EXPECT_EQ(c.buscaFigurasPorAtributo(42, con42), 3);
    EXPECT_EQ(con42, (std::vector<Figura*>{f[4], f[0], f[2]}));
    EXPECT_EQ(c.buscaFiguraPorAtributo(7), f[1]);
    EXPECT_EQ(c.buscaFiguraPorAtributo(99), nullptr);
    // Parked figures are not searched.
    c.expropia(f[1]);
    // With f1 parked, the first figure with attribute 7 is f3, the next one in layer "0". Once f3
    // and f5 are parked too, none is left, and 3 of the 6 figures remain in the drawing.
    EXPECT_EQ(c.buscaFiguraPorAtributo(7), f[3]);
    std::vector<Figura*> ninguna;
    c.expropia(f[3]);
    c.expropia(f[5]);
    EXPECT_EQ(c.buscaFigurasPorAtributo(7, ninguna), 0);
    EXPECT_EQ(c.getNumFiguras(), 3);
}

TEST(Contenedor, BorraCapasAparcaTodasEnElOrdenAnterior) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    Polilinea* a1 = pruebas::polilinea(1);
    Polilinea* a2 = pruebas::polilinea(2);
    Polilinea* c1 = pruebas::polilinea(3);
    Polilinea* yaAparcada = pruebas::polilinea(4);
    c.insertaFigura(yaAparcada, "0");
    c.expropia(yaAparcada);
    c.insertaFigura(c1, "0");
    c.insertaFigura(a1, "A");
    c.insertaFigura(a2, "A");
    Texto texto;
    // The text is a local of this test, so the list of screen texts must not delete it.
    // borraCapas() empties that list as well as the layers.
    c.getTextosPantalla().insertaTexto(1.0, &texto);
    c.setModificado(false);
    c.borraCapas();
    EXPECT_EQ(c.getNumCapas(), 0);
    EXPECT_EQ(c.getCapaActual(), nullptr);
    EXPECT_EQ(c.getIndiceCapaActual(), 0);
    EXPECT_TRUE(c.estaModificado());
    EXPECT_TRUE(c.getTextosPantalla().getTextos().empty());
    // The history is empty here, yet every figure is parked and none deleted, unlike borraCapa,
    // which deletes the figures that no command names. Those parked earlier stay in front,
    // followed by layer "0" and then "A", each in its own order.
    EXPECT_EQ(c.getExpropiadas().getFiguras(), (std::vector<Figura*>{yaAparcada, c1, a1, a2}));
    // A new layer takes new figures.
    c.insertaCapa("B", 2, true);
    c.insertaFigura(pruebas::polilinea(1));
    EXPECT_EQ(c.getNumFiguras(), 1);
}

TEST(Contenedor, BorraTodoVaciaDeshacerRehacerYLasAparcadas) {
    PolilineaViva::vivas = 0;
    ContenedorFiguras c;
    HistorialComandos& h = c.getHistorial();
    // Recording an INSERTADAS command also puts its figure in the drawing, as nothing else inserts
    // these two. After the undo below, one figure is in the layer with an undo step and the other
    // is parked with a redo step, so borraTodo meets both kinds.
    h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, new PolilineaViva));
    h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, new PolilineaViva));
    h.deshace();
    ASSERT_EQ(h.getNumDeshacer(), 1);
    ASSERT_EQ(h.getNumRehacer(), 1);
    ASSERT_EQ(c.getExpropiadas().getNumFiguras(), 1);
    // A group is left open on purpose: borraTodo has to close it along with emptying the history,
    // or later commands would join a group from a drawing that is gone.
    h.iniciaGrupo();
    c.setModificado(false);
    c.borraTodo();
    EXPECT_EQ(h.getNumDeshacer(), 0);
    EXPECT_EQ(h.getNumRehacer(), 0);
    EXPECT_FALSE(h.hayGrupoAbierto());
    EXPECT_EQ(PolilineaViva::vivas, 0);
    EXPECT_EQ(c.getNumCapas(), 0);
    EXPECT_EQ(c.getCapaActual(), nullptr);
    EXPECT_TRUE(c.estaModificado());
    // Undo and redo have nothing left to act on.
    h.deshace();
    h.rehace();
    // borraTodo leaves no layers at all and the modified flag set. inicializa brings back the
    // starting state, with layer "0" and the flag clear, so it has to follow borraTodo before
    // figures can go to a current layer again.
    c.inicializa();
    EXPECT_EQ(nombresDeCapas(c), (std::vector<std::string>{"0"}));
    EXPECT_FALSE(c.estaModificado());
}

// --- Layers that the history still needs ---

TEST(Contenedor, BorrarCapaAparcaSoloLasFigurasQueElHistorialNombra) {
    PolilineaViva::vivas = 0;
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    PolilineaViva* editada = new PolilineaViva;
    editada->anadeVertice({0, 0, 0});
    c.insertaFigura(editada);
    c.insertaFigura(new PolilineaViva);
    // An edit of the first figure, recorded.
    Figura* copia = editada->clona();
    // The copy was taken before this vertex, so it holds one point while the figure holds two. The
    // command swaps the contents of both, which is why undo gives 1 point and redo gives 2.
    editada->anadeVertice({5, 5, 0});
    c.getHistorial().insertaComando(new ComandoIntercambia(editada, copia));
    ASSERT_EQ(PolilineaViva::vivas, 3);  // two in the layer, the saved copy
    EXPECT_TRUE(c.borraCapa("A"));
    // Of the three alive, the figure without a command is deleted. The edited one is parked and
    // the saved copy stays with its command, which leaves two.
    EXPECT_EQ(PolilineaViva::vivas, 2);
    ASSERT_EQ(c.getExpropiadas().getNumFiguras(), 1);
    // It must be the same object and not an equal copy, because the command acts on the figure it
    // was given. Deleting that figure would leave undo working on freed memory.
    EXPECT_EQ(c.getExpropiadas().getFigura(0), editada);
    // Undo and redo act on the parked figure, alive, out of the drawing.
    c.getHistorial().deshace();
    EXPECT_EQ(editada->getNumPuntos(), 1);
    c.getHistorial().rehace();
    EXPECT_EQ(editada->getNumPuntos(), 2);
    EXPECT_EQ(c.getNumFiguras(), 0);
}

TEST(Contenedor, BorraFigurasDeUnaCapaDelContenedorTambienAparca) {
    PolilineaViva::vivas = 0;
    ContenedorFiguras c;
    PolilineaViva* quitada = new PolilineaViva;
    c.insertaFigura(quitada);
    c.insertaFigura(new PolilineaViva);
    // Recording the removal also takes the figure out of its layer and parks it, so it is already
    // in the parking layer when the figures of the layer are deleted below.
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, quitada));
    PolilineaViva* insertada = new PolilineaViva;
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, insertada));
    ASSERT_EQ(PolilineaViva::vivas, 3);
    // The figures are deleted through the layer and not through the container. A layer that
    // belongs to a container must still ask which figures the history names, or this route would
    // free figures that undo needs.
    c.getCapa(0)->borraFiguras();
    // The unrecorded figure goes; the recorded insertion is parked with the
    // figure removed earlier.
    EXPECT_EQ(PolilineaViva::vivas, 2);
    EXPECT_EQ(c.getCapa(0)->getNumFiguras(), 0);
    EXPECT_EQ(c.getExpropiadas().getFiguras(), (std::vector<Figura*>{quitada, insertada}));
    // Undoing the insertion finds its figure already out and leaves it.
    c.getHistorial().deshace();
    EXPECT_EQ(c.getNumFiguras(), 0);
    // Undoing the removal brings the removed figure back to its layer.
    c.getHistorial().deshace();
    ASSERT_EQ(c.getCapa(0)->getNumFiguras(), 1);
    EXPECT_EQ(c.getCapa(0)->getFigura(0), quitada);
    c.getHistorial().rehace();
    // The first redo takes out the removed figure again. The second replays the insertion, whose
    // undo had found its figure already out, and the count stays 0: that figure is not brought
    // back to the drawing.
    c.getHistorial().rehace();
    EXPECT_EQ(c.getNumFiguras(), 0);
}

// A record that says nothing about its figures.
class ComandoMudo : public ComandoBase {
public:
    // Both steps do nothing and the class overrides nothing else, so the history gets no list of
    // figures from it.
    void deshace(ContenedorFiguras*) override {}
    void rehace(ContenedorFiguras*) override {}
};

TEST(Contenedor, ConUnRegistroQueNoDiceSusFigurasSeAparcanTodas) {
    PolilineaViva::vivas = 0;
    ContenedorFiguras c;
    c.insertaFigura(new PolilineaViva);
    c.insertaFigura(new PolilineaViva);
    c.getHistorial().insertaComando(new ComandoMudo);
    // With a command that cannot say which figures it uses, any figure might be needed by it, so
    // both are parked instead of deleted. They live until borraTodo empties the history and the
    // parking layer.
    EXPECT_TRUE(c.borraCapa("0"));
    EXPECT_EQ(PolilineaViva::vivas, 2);
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 2);
    c.borraTodo();
    EXPECT_EQ(PolilineaViva::vivas, 0);
}

// --- Bounds ---

// A text whose renderer measured it: it reports its insertion point as its
// part inside any window that holds it, as the drawn texts do.
class TextoMedido : public Texto {
public:
    using Texto::Texto;
    // Only x and y are tested, and the borders of the window count as inside. On a miss min and
    // max are left as they were, so the caller may read them only after true. On a hit the box is
    // a single point, with both corners equal.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override {
        const Punto3D p = getPuntoReferencia();
        if (p.x < wmin.x || p.x > wmax.x || p.y < wmin.y || p.y > wmax.y)
            return false;
        min = max = p;
        return true;
    }
    // Without this override a copy would come from the inherited clona, which knows nothing of
    // this type, and would lose the measuring above.
    Figura* clona() const override { return new TextoMedido(*this); }
};

// One case of the bounds table: prepara fills a fresh container, and min and max are the box
// expected from it afterwards.
struct FilaLimites {
    const char* caso;
    std::function<void(ContenedorFiguras&)> prepara;
    Punto3D min, max;
};

TEST(Contenedor, CajaDelDibujo) {
    // The box expected when nothing in the drawing can be measured. calculaLimites still returns
    // true then, so callers always get a usable box and cannot tell an empty drawing from the
    // result.
    const Punto3D defMin(-10, -10, -10), defMax(10, 10, 10);
    const FilaLimites filas[] = {
        {"vacío", [](ContenedorFiguras&) {}, defMin, defMax},
        {"solo textos",
         [](ContenedorFiguras& c) {
             c.insertaFigura(new Texto({100, 100, 0}, "muy lejos", 50, 0));
         },
         defMin, defMax},
        {"capa oculta",
         [](ContenedorFiguras& c) {
             c.insertaFigura(pruebas::polilinea(3, 50));
             c.setCapaVisible(0, false);
         },
         defMin, defMax},
        {"un conjunto sin puntos no cuenta", [](ContenedorFiguras& c) { c.insertaFigura(new Puntos()); }, defMin,
         defMax},
        {"dos capas y un texto",
         [](ContenedorFiguras& c) {
             // The points span x 0 to 2, y 0 to 3 and z 0 to 2, and the circle, centred at 10 with
             // radius 1, reaches 11. Together they give (0, 0, 0) to (11, 11, 2). The text at -100
             // would pull the minimum far out if it counted.
             Polilinea* p = new Polilinea();
             p->anadeVertice({0, 0, 2});
             p->anadeVertice({2, 3, 0});
             c.insertaFigura(p);
             c.insertaFigura(new Texto({-100, -100, 0}, "no cuenta", 5, 0));
             c.insertaCapa("B", 1, true);
             c.insertaFigura(new Circulo({10, 10, 0}, 1));
         },
         {0, 0, 0},
         {11, 11, 2}},
        {"una capa oculta entre visibles",
         [](ContenedorFiguras& c) {
             c.insertaFigura(new Circulo({0, 0, 0}, 1));
             // A new layer becomes current even when it is hidden, so the circle at x = 100 goes
             // into it and must not widen the box of the circle at the origin.
             c.insertaCapa("oculta", 1, false);
             c.insertaFigura(new Circulo({100, 0, 0}, 1));
         },
         {-1, -1, 0},
         {1, 1, 0}},
        {"las aparcadas no cuentan",
         [](ContenedorFiguras& c) {
             Circulo* lejos = new Circulo({100, 0, 0}, 1);
             c.insertaFigura(lejos);
             c.insertaFigura(new Circulo({0, 0, 0}, 2));
             c.expropia(lejos);
         },
         {-2, -2, 0},
         {2, 2, 0}},
    };
    for (const FilaLimites& f : filas) {
        SCOPED_TRACE(f.caso);
        ContenedorFiguras c;
        f.prepara(c);
        // Arbitrary starting values: the call has to overwrite them and not merge them into its
        // result. The same holds for the window test below.
        Punto3D min(1, 2, 3), max(4, 5, 6);
        EXPECT_TRUE(c.calculaLimites(min, max));
        EXPECT_EQ(min, f.min);
        EXPECT_EQ(max, f.max);
    }
}

TEST(Contenedor, ExtensionEnVentanaCuentaTextosYEsFalsaSinNadaDentro) {
    const Punto3D wmin(0, 0, -1), wmax(10, 10, 1);
    // The box of nothing is inside out, with the minimum at the largest double and the maximum at
    // the lowest, so joining any point to it gives that point. It is written even when the answer
    // is false, unlike the default box of calculaLimites.
    const Punto3D vacioMin(DBL_MAX, DBL_MAX, DBL_MAX), vacioMax(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    struct Fila {
        const char* caso;
        std::function<void(ContenedorFiguras&)> prepara;
        bool resultado;
        Punto3D min, max;
    } filas[] = {
        {"vacío", [](ContenedorFiguras&) {}, false, vacioMin, vacioMax},
        {"puntos fuera de la ventana",
         [](ContenedorFiguras& c) {
             // The second point has y = 3, within the window, but x = -5, outside it. A point must
             // lie inside on both axes to count.
             c.insertaFigura(new Puntos(std::vector<Punto3D>{{20, 20, 0}, {-5, 3, 0}}));
         },
         false, vacioMin, vacioMax},
        {"un texto dentro",
         [](ContenedorFiguras& c) {
             c.insertaFigura(new TextoMedido({4, 5, 0}, "t", 1, 0));
         },
         true,
         {4, 5, 0},
         {4, 5, 0}},
        {"puntos y texto",
         [](ContenedorFiguras& c) {
             // The points inside the window are (1, 2) and (3, 1); (20, 20) is dropped one by one
             // and does not discard the whole figure. Their minimum is (1, 1), and the text at (6,
             // 8) sets the maximum.
             c.insertaFigura(new Puntos(std::vector<Punto3D>{{1, 2, 0}, {20, 20, 0}, {3, 1, 0}}));
             c.insertaFigura(new TextoMedido({6, 8, 0}, "t", 1, 0));
         },
         true,
         {1, 1, 0},
         {6, 8, 0}},
        {"capa oculta",
         [](ContenedorFiguras& c) {
             c.insertaFigura(new TextoMedido({4, 5, 0}, "t", 1, 0));
             c.setCapaVisible(0, false);
         },
         false, vacioMin, vacioMax},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        ContenedorFiguras c;
        f.prepara(c);
        Punto3D min(1, 2, 3), max(4, 5, 6);
        EXPECT_EQ(c.calculaLimitesEnVentana(wmin, wmax, min, max), f.resultado);
        EXPECT_EQ(min, f.min);
        EXPECT_EQ(max, f.max);
    }
}

// --- Hidden layers around a redraw ---

TEST(Contenedor, CapasOcultasSeVuelvenAOcultarTrasRedibujar) {
    ContenedorFiguras c;
    c.insertaCapa("Eje", 1, false);
    c.insertaCapa("Rasante", 2, true);
    c.insertaCapa("Eje", 3, false);
    c.insertaCapa("Marcas", 4, false);
    std::vector<std::string> ocultas{"ya estaba"};
    getCapasOcultas(c, ocultas);
    EXPECT_EQ(ocultas, (std::vector<std::string>{"ya estaba", "Eje", "Eje", "Marcas"}));
    // The same job is offered with its two arguments in either order, and both forms are run. The
    // unary plus turns each lambda into a plain function pointer; without it the two would have
    // different types and could not share one braced list.
    for (auto oculta : {+[](const std::vector<std::string>&n, ContenedorFiguras&d) { ocultaCapas(n, d); },
                        +[](const std::vector<std::string>&n, ContenedorFiguras&d) { ocultaCapas(d, n); }}) {
        // This removes layer "0" too, so the first "Eje" added below has index 0. Both layers
        // named "Eje" must end hidden, while "ya estaba" and "Marcas" match no layer of the
        // rebuilt drawing and are passed over.
        c.borraTodo();
        c.insertaCapa("Eje", 1, true);
        c.insertaCapa("Rasante", 2, true);
        c.insertaCapa("Eje", 3, true);
        c.insertaCapa("Nueva", 5, true);
        oculta(ocultas, c);
        EXPECT_FALSE(c.getCapa(0)->esVisible());
        EXPECT_TRUE(c.getCapa(1)->esVisible());
        EXPECT_FALSE(c.getCapa(2)->esVisible());
        EXPECT_TRUE(c.getCapa(3)->esVisible());
    }
}

// --- A layer on its own ---

TEST(Capa, ColoresPorIndiceYExplicitos) {
    struct Fila {
        int indice;
        uint32_t color;
    } filas[] = {{7, 0xFFFFFFFFu}, {1, 0xFF0000FFu}, {3, 0x00FF00FFu}, {13, 0xBD7E7EFFu}, {0, 0x000000FFu}};
    for (const Fila& f : filas) {
        CapaFiguras capa("x", f.indice, true);
        EXPECT_EQ(capa.getColor().getValor(), f.color) << f.indice;
        EXPECT_EQ(capa.getIndiceColor(), f.indice);
    }
    // An index outside the palette leaves the colour unset (-1).
    CapaFiguras sinColor("x", 256, true);
    // An unset colour has the same value as the white of index 7, so the value alone does not tell
    // them apart; the index, still 256, does.
    EXPECT_EQ(sinColor.getColor().getValor(), 0xFFFFFFFFu);
    EXPECT_EQ(sinColor.getIndiceColor(), 256);
    sinColor.setIndiceColor(1);
    // An index outside the palette given to a layer that already has a colour leaves that colour
    // as it was: the red of index 1 stays.
    sinColor.setIndiceColor(300);
    EXPECT_EQ(sinColor.getColor().getValor(), 0xFF0000FFu);
    sinColor.setColor(ColorRGBA(1, 2, 3, 4));
    EXPECT_EQ(sinColor.getColor().getValor(), 0x01020304u);
    EXPECT_EQ(sinColor.getIndiceColor(), 257);
}

// A run of figures put in the place of another of any length: the figures
// around it keep their order and their indices answer right, also in a
// layer with holes left by removals; a bad range or figure changes nothing.
TEST(Capa, SustituyeUnTramoDeFiguras) {
    // Each case runs on a layer of 8 figures: cuantas figures from index desde on give way to
    // nuevas new ones. A range may end exactly at the end, as 5 + 3 = 8 does, but 6 + 3 = 9 goes
    // past it and is refused as a whole.
    const struct {
        const char* que;
        int desde, cuantas, nuevas;
        bool valido;
    } casos[] = {
        {"as many", 2, 3, 3, true},       {"fewer", 1, 4, 2, true},         {"more", 3, 1, 4, true},
        {"none for some", 0, 2, 0, true}, {"some for none", 6, 0, 2, true}, {"the last ones", 5, 3, 1, true},
        {"past the end", 6, 3, 1, false}, {"negative", -1, 1, 1, false},
    };
    for (const auto& c : casos) {
        for (const bool conHuecos : {false, true}) {
            SCOPED_TRACE(std::string(c.que) + (conHuecos ? ", with holes" : ""));
            PolilineaViva::vivas = 0;
            CapaFiguras capa("a", 7, true);
            std::vector<Figura*> antes;
            // With holes, 12 figures are made and 4 removed, which leaves 8 as in the plain run,
            // so the same table of ranges serves both.
            for (int i = 0; i < (conHuecos ? 12 : 8); ++i)
                antes.push_back(new PolilineaViva);
            capa.insertaFiguras(antes);
            if (conHuecos) {
                // Four removed from the middle and the start leave holes.
                for (int i : {0, 3, 5, 9}) {
                    ASSERT_TRUE(capa.quitaFigura(antes[static_cast<size_t>(i)]));
                    delete antes[static_cast<size_t>(i)];
                }
                // The vector is erased from the highest index down, so that no erase shifts an
                // index still to come. The removals from the layer above go by pointer and need no
                // such order.
                for (int i : {9, 5, 3, 0})
                    antes.erase(antes.begin() + i);
            }
            ASSERT_EQ(capa.getNumFiguras(), 8);
            std::vector<Figura*> nuevas;
            for (int i = 0; i < c.nuevas; ++i)
                nuevas.push_back(new PolilineaViva);
            std::vector<Figura*> viejas;
            EXPECT_EQ(capa.sustituyeFiguras(c.desde, c.cuantas, nuevas, viejas), c.valido);
            std::vector<Figura*> esperadas = antes;
            if (c.valido) {
                ASSERT_EQ(viejas, std::vector<Figura*>(antes.begin() + c.desde, antes.begin() + c.desde + c.cuantas));
                // The expected list is built by the same replacement on a plain vector. In the
                // case "more" (3, 1, 4) one figure at index 3 goes and four take its place, so 8
                // figures become 11 and the old index 4 becomes 7.
                esperadas.erase(esperadas.begin() + c.desde, esperadas.begin() + c.desde + c.cuantas);
                esperadas.insert(esperadas.begin() + c.desde, nuevas.begin(), nuevas.end());
                for (Figura* f : viejas)
                    EXPECT_EQ(f->getCapa(), nullptr);
            } else {
                EXPECT_TRUE(viejas.empty());
                for (Figura* f : nuevas)
                    EXPECT_EQ(f->getCapa(), nullptr);
            }
            // Each index is asked for before the full list is read, because reading may close the
            // holes and would hide an index computed wrongly while they are still there.
            for (size_t i = 0; i < esperadas.size(); ++i)
                EXPECT_EQ(capa.indiceDe(esperadas[i]), static_cast<int>(i)) << i;
            EXPECT_EQ(capa.getFiguras(), esperadas);
            // The replaced figures belong to no layer now, so the caller has to delete them. After
            // a refused call it is the new figures that were never taken, and those are deleted
            // just below.
            for (Figura* f : viejas)
                delete f;
            if (!c.valido)
                for (Figura* f : nuevas)
                    delete f;
        }
    }
    EXPECT_EQ(PolilineaViva::vivas, 0);
    // A new figure that a layer holds, or none, changes nothing.
    CapaFiguras a("a", 7, true), b("b", 7, true);
    auto* f = new PolilineaViva;
    auto* g = new PolilineaViva;
    a.insertaFigura(f);
    b.insertaFigura(g);
    std::vector<Figura*> viejas;
    // g belongs to layer b, and taking it here would give it two owners. The check has to come
    // before f is removed, since a refused call must leave both layers as they were.
    EXPECT_FALSE(a.sustituyeFiguras(0, 1, {g}, viejas));
    EXPECT_FALSE(a.sustituyeFiguras(0, 1, {nullptr}, viejas));
    EXPECT_TRUE(viejas.empty());
    EXPECT_EQ(a.getFiguras(), std::vector<Figura*>{f});
    EXPECT_EQ(g->getCapa(), &b);
}

TEST(Capa, OperacionesDeFiguras) {
    PolilineaViva::vivas = 0;
    {
        CapaFiguras a("a", 7, true), b("b", 7, true);
        std::vector<Figura*> f;
        for (int i = 0; i < 4; ++i)
            f.push_back(new PolilineaViva);
        EXPECT_EQ(a.insertaFigura(f[0]), 0);
        EXPECT_EQ(a.insertaFigura(nullptr), -1);
        a.insertaFiguras({f[1], f[2]});
        EXPECT_EQ(a.insertaFiguraEn(1, f[3]), 1);
        EXPECT_EQ(a.getFiguras(), (std::vector<Figura*>{f[0], f[3], f[1], f[2]}));
        EXPECT_EQ(a.getFigura(4), nullptr);
        EXPECT_EQ(a.getFigura(-1), nullptr);
        EXPECT_TRUE(a.contieneFigura(f[1]));
        EXPECT_FALSE(a.contieneFigura(nullptr));
        EXPECT_EQ(a.indiceDe(f[2]), 3);
        // A figure in the place of another: the other leaves, kept alive.
        auto* nueva = new PolilineaViva;
        // The replaced figure is returned with no layer, and from then on the caller owns it. A
        // null result means that nothing was replaced and the figure offered still belongs to
        // whoever held it.
        EXPECT_EQ(a.sustituyeFigura(1, nueva), f[3]);
        EXPECT_EQ(f[3]->getCapa(), nullptr);
        EXPECT_EQ(a.getFiguras(), (std::vector<Figura*>{f[0], nueva, f[1], f[2]}));
        EXPECT_EQ(a.indiceDe(nueva), 1);
        EXPECT_EQ(a.indiceDe(f[2]), 3);
        // Out of range, none, or a figure some layer holds: nothing changes.
        EXPECT_EQ(a.sustituyeFigura(4, f[3]), nullptr);
        EXPECT_EQ(a.sustituyeFigura(-1, f[3]), nullptr);
        EXPECT_EQ(a.sustituyeFigura(0, nullptr), nullptr);
        EXPECT_EQ(a.sustituyeFigura(0, f[1]), nullptr);
        EXPECT_EQ(a.sustituyeFigura(0, nueva), nullptr);
        EXPECT_EQ(f[3]->getCapa(), nullptr);
        EXPECT_EQ(a.sustituyeFigura(1, f[3]), nueva);
        delete nueva;
        EXPECT_EQ(a.getFiguras(), (std::vector<Figura*>{f[0], f[3], f[1], f[2]}));
        // An index past the end appends.
        EXPECT_TRUE(a.quitaFigura(f[3]));
        // Three figures are left after the removal, so index 99 is brought down to 3, and that
        // real position is what the call returns.
        EXPECT_EQ(a.insertaFiguraEn(99, f[3]), 3);
        EXPECT_FALSE(b.quitaFigura(f[3]));
        EXPECT_FALSE(a.quitaFigura(nullptr));
        a.quitaFigura(f[0]);
        EXPECT_EQ(f[0]->getCapa(), nullptr);
        b.insertaFigura(f[0]);
        // The moved figures go after those the target already has, in their own order, and each
        // one must now name b as its layer; the loop below checks this.
        a.traspasaFiguras(b);
        EXPECT_EQ(a.getNumFiguras(), 0);
        EXPECT_EQ(b.getFiguras(), (std::vector<Figura*>{f[0], f[1], f[2], f[3]}));
        for (Figura* x : f)
            EXPECT_EQ(x->getCapa(), &b);
        b.borraFiguras();
        EXPECT_EQ(b.getNumFiguras(), 0);
        EXPECT_EQ(PolilineaViva::vivas, 0);
        // This figure is left in the layer on purpose, so that the end of the block shows that the
        // destructor deletes it.
        a.insertaFigura(new PolilineaViva);
    }
    // The layer deletes what it still holds.
    EXPECT_EQ(PolilineaViva::vivas, 0);
}

// Removals leave holes that later reads close; between them every index,
// count, insertion and replacement answers as on a plain list. Random
// removals, appends, insertions, replacements and lookups over a few blocks
// of figures, against a vector doing the same.
TEST(Capa, QuitarUnaAUnaCuadraConUnaListaSimple) {
    // A fixed seed makes every run take the same steps, so a failure can be repeated.
    std::mt19937 azar(113);
    CapaFiguras capa("a", 7, true);
    std::vector<Figura*> lista;
    std::vector<std::unique_ptr<Figura>> fuera;
    for (int i = 0; i < 5000; ++i) {
        auto* f = new Segmento(Punto3D(i, 0, 0), Punto3D(i, 1, 0));
        capa.insertaFigura(f);
        lista.push_back(f);
    }
    // Gives an index from 0 to n - 1. n must not be 0, as n - 1 would wrap round to a huge value,
    // which is why each branch checks that its list is not empty before calling it.
    auto azarHasta = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(azar); };
    for (int paso = 0; paso < 20000; ++paso) {
        // Of each 100 values, 45 remove a figure, 20 append one, 10 insert at an index, 20 look up
        // an index, 2 read by index and 3 replace. When the list a branch needs is empty, the step
        // falls to a later branch or does nothing.
        const int que = static_cast<int>(azarHasta(100));
        if (que < 45 && !lista.empty()) {
            const size_t i = azarHasta(lista.size());
            ASSERT_EQ(capa.indiceDe(lista[i]), static_cast<int>(i));
            ASSERT_TRUE(capa.quitaFigura(lista[i]));
            ASSERT_FALSE(capa.quitaFigura(lista[i]));
            // Once out of the layer the figure has no owner, so fuera takes it. Each figure is
            // thus either in the layer or in fuera, never in both, and is deleted once at the end.
            fuera.emplace_back(lista[i]);
            lista.erase(lista.begin() + static_cast<long>(i));
        } else if (que < 75 && !fuera.empty()) {
            // Back at the end, or at an index.
            const size_t k = azarHasta(fuera.size());
            Figura* f = fuera[k].release();
            fuera.erase(fuera.begin() + static_cast<long>(k));
            // Values from 45 to 64 append and those from 65 to 74 pick a position. The + 1 lets
            // that position also be the end of the list.
            const size_t i = que < 65 ? lista.size() : azarHasta(lista.size() + 1);
            ASSERT_EQ(capa.insertaFiguraEn(static_cast<int>(i), f), static_cast<int>(i));
            lista.insert(lista.begin() + static_cast<long>(i), f);
        } else if (que < 95 && !lista.empty()) {
            const size_t i = azarHasta(lista.size());
            ASSERT_EQ(capa.indiceDe(lista[i]), static_cast<int>(i));
        } else if (que < 97 && !lista.empty()) {
            const size_t i = azarHasta(lista.size());
            ASSERT_EQ(capa.getFigura(static_cast<int>(i)), lista[i]);
        } else if (!lista.empty() && !fuera.empty()) {
            // One taken out goes in the place of another.
            const size_t k = azarHasta(fuera.size());
            const size_t i = azarHasta(lista.size());
            Figura* f = fuera[k].release();
            ASSERT_EQ(capa.sustituyeFigura(static_cast<int>(i), f), lista[i]);
            ASSERT_EQ(lista[i]->getCapa(), nullptr);
            // release() left this slot empty, so reset deletes nothing and only stores the figure
            // that came out. The two figures have changed places, and both lists keep their
            // length.
            fuera[k].reset(lista[i]);
            lista[i] = f;
            ASSERT_EQ(capa.indiceDe(f), static_cast<int>(i));
        }
        ASSERT_EQ(capa.getNumFiguras(), static_cast<int>(lista.size()));
    }
    EXPECT_EQ(capa.getFiguras(), lista);
}

TEST(Capa, InsertarUnaCapaExistenteEnElContenedor) {
    ContenedorFiguras c;
    CapaFiguras* capa = new CapaFiguras("Propia", 2, true);
    Polilinea* p = pruebas::polilinea(2);
    capa->insertaFigura(p);
    // The container takes over a layer made outside it, along with the figures already in it.
    // Unlike the insertions that make a new layer, this one leaves the current layer unchanged.
    c.insertaCapa(capa);
    EXPECT_EQ(capa->getContenedor(), &c);
    EXPECT_TRUE(c.estaModificado());
    EXPECT_EQ(c.getNumCapas(), 2);
    EXPECT_EQ(c.buscaCapaDeFigura(p), capa);
    // The current layer stays; a layer listed twice or none is ignored.
    EXPECT_EQ(c.getCapaActual()->getNombre(), "0");
    c.insertaCapa(capa);
    c.insertaCapa(static_cast<CapaFiguras*>(nullptr));
    EXPECT_EQ(c.getNumCapas(), 2);
    // Another container's layer stays with its owner.
    ContenedorFiguras otro;
    otro.insertaCapa(capa);
    EXPECT_EQ(otro.getNumCapas(), 1);
    EXPECT_EQ(capa->getContenedor(), &c);
}

// --- Figures named by serial number ---

TEST(Contenedor, UnNumeroDeSerieDaLaFiguraSoloMientrasElContenedorLaTiene) {
    ContenedorFiguras c, otro;
    Figura* dibujada = pruebas::polilinea(2);
    Figura* aparcada = pruebas::polilinea(2);
    Figura* mudada = pruebas::polilinea(2);
    Figura* borrada = pruebas::polilinea(2);
    for (Figura* f : {dibujada, aparcada, mudada, borrada})
        c.insertaFigura(f);
    c.expropia(aparcada);
    otro.insertaFigura(mudada);  // leaves c's layer for otro's
    // The number has to be read before the deletion, since afterwards the figure may not be
    // touched. A number is not given again, so it shows that a figure is gone even when a new one
    // sits at the same address.
    const uint64_t serieBorrada = borrada->getSerie();
    delete borrada;
    Figura* nueva = pruebas::polilinea(2);  // may take the freed address
    c.insertaFigura(nueva);

    EXPECT_EQ(c.buscaFiguraPorSerie(dibujada->getSerie()), dibujada);
    // The search by serial number also covers the parking layer, whereas buscaFiguraPorAtributo
    // passes over parked figures.
    EXPECT_EQ(c.buscaFiguraPorSerie(aparcada->getSerie()), aparcada);
    EXPECT_EQ(c.buscaFiguraPorSerie(mudada->getSerie()), nullptr);
    EXPECT_EQ(otro.buscaFiguraPorSerie(mudada->getSerie()), mudada);
    EXPECT_EQ(c.buscaFiguraPorSerie(serieBorrada), nullptr);
    EXPECT_NE(nueva->getSerie(), serieBorrada);
    // Answers line up with the numbers asked for: a figure that is gone gives a null in its place,
    // and a repeated number is answered each time, so the result has 4 entries for 4 numbers.
    EXPECT_EQ(c.buscaFigurasPorSerie({nueva->getSerie(), serieBorrada, dibujada->getSerie(), nueva->getSerie()}),
              (std::vector<Figura*>{nueva, nullptr, dibujada, nueva}));

    // A copy is another figure; an undo swap keeps each figure's number.
    std::unique_ptr<Figura> copia(dibujada->clona());
    EXPECT_NE(copia->getSerie(), dibujada->getSerie());
    const uint64_t antes = dibujada->getSerie();
    // The swap exchanges the contents of the two figures but not their numbers, so a number noted
    // before an undo still finds the same figure after it. The assignment below has to respect
    // this too.
    dibujada->intercambia(*copia);
    EXPECT_EQ(dibujada->getSerie(), antes);
    *static_cast<Polilinea*>(dibujada) = *static_cast<Polilinea*>(copia.get());
    EXPECT_EQ(dibujada->getSerie(), antes);
}

// An undo list beside the history that counts what it is told.
class AnexoContado : public HistorialAnexo {
public:
    // The counter is held by reference, going up here and down in the destructor, so it must
    // outlive the object. The test declares it outside the block that holds the container.
    explicit AnexoContado(int& vivos, size_t memoria = 0) : vivos_(vivos), memoria_(memoria) { ++vivos_; }
    ~AnexoContado() override { --vivos_; }
    void purga() override { ++purgas; }
    size_t getMemoria() const override { return memoria_; }
    int purgas = 0;

private:
    int& vivos_;
    size_t memoria_;
};

TEST(Contenedor, BorrarFigurasOPasosAvisaAlOtroHistorial) {
    struct Caso {
        const char* nombre;
        std::function<void(ContenedorFiguras&)> hace;
        bool avisa;
    };
    const std::vector<Caso> casos = {
        {"borraTodo (el dibujo se reconstruye)", [](ContenedorFiguras& c) { c.borraTodo(); }, true},
        {"borraCapa", [](ContenedorFiguras& c) { c.borraCapa("0"); }, true},
        {"borraFiguras de una capa", [](ContenedorFiguras& c) { c.getCapa(0)->borraFiguras(); }, true},
        {"pasos descartados por el límite",
         [](ContenedorFiguras& c) {
             // Three steps are recorded before the limit drops to 1, so little that recorded steps
             // must be discarded, and that is what has to reach the other history.
             for (int i = 0; i < 3; ++i)
                 c.getHistorial().insertaComando(
                     new ComandoContenedor(ComandoContenedor::INSERTADAS, pruebas::polilinea(2)));
             c.getHistorial().setLimiteMemoria(1);
         },
         true},
        {"pasos rehacer descartados por una edición nueva",
         [](ContenedorFiguras& c) {
             c.getHistorial().insertaComando(
                 new ComandoContenedor(ComandoContenedor::INSERTADAS, pruebas::polilinea(2)));
             // The undo leaves a step to redo, and the new command recorded next discards it.
             // Without the undo there would be nothing to throw away and no notice to expect.
             c.getHistorial().deshace();
             c.getHistorial().insertaComando(
                 new ComandoContenedor(ComandoContenedor::INSERTADAS, pruebas::polilinea(2)));
         },
         true},
        {"borraCapas", [](ContenedorFiguras& c) { c.borraCapas(); }, true},
        {"insertar y aparcar",
         [](ContenedorFiguras& c) {
             // Inserting, parking and adding a layer delete neither figures nor steps, so this
             // case expects no notice at all.
             Figura* f = pruebas::polilinea(2);
             c.insertaFigura(f);
             c.expropia(f);
             c.insertaCapa("B", 1, true);
         },
         false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        int vivos = 0;
        {
            ContenedorFiguras c;
            c.insertaFigura(pruebas::polilinea(2));
            auto anexo = std::make_unique<AnexoContado>(vivos);
            // The container takes ownership in the next call, so this plain pointer is kept to
            // read the count. It is valid only until the container is destroyed at the end of the
            // block.
            AnexoContado* visto = anexo.get();
            c.setHistorialAnexo(std::move(anexo));
            ASSERT_EQ(c.getHistorialAnexo(), visto);
            caso.hace(c);
            // Only whether a notice came is compared, not how many, so an operation may call purga
            // more than once.
            EXPECT_EQ(visto->purgas > 0, caso.avisa);
        }
        EXPECT_EQ(vivos, 0);  // it goes with the drawing
    }
}

}  // namespace
