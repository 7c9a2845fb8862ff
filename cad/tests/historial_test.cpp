// The undo records and the command history: the worked cases of each record,
// groups, the modified flag that undo gives back, the layer a figure returns
// to, and the history that grouped vertex deletions land in.

#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/configuracion.h"
#include "figuras_prueba.h"

#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace cad;
using pruebas::PolilineaViva;

// A record that writes what it does into a shared log.
class ComandoAnotado : public ComandoBase {
public:
    // The record keeps a reference, not a copy, so its entries appear directly in the test's
    // vector. It writes only from deshace and rehace and declares no destructor that logs, which
    // is why several tests can declare the log after the container that owns the records.
    ComandoAnotado(std::vector<std::string>& registro, std::string nombre)
        : registro_(registro), nombre_(std::move(nombre)) {}
    void deshace(ContenedorFiguras*) override { registro_.push_back("deshace " + nombre_); }
    // The history runs this on insertion as well as on redo, so a freshly inserted "a" already
    // logs "rehace a". Marking the container makes the record count as a real change to the
    // drawing.
    void rehace(ContenedorFiguras* c) override {
        registro_.push_back("rehace " + nombre_);
        marcaModificado(c);
    }
    // Adds nothing to the set, because this record refers to no figure.
    bool anotaFiguras(std::unordered_set<const Figura*>&) const override { return true; }

private:
    std::vector<std::string>& registro_;
    std::string nombre_;
};

// A polyline that counts how often it exchanges its contents.
class PolilineaIntercambios : public Polilinea {
public:
    using Polilinea::Polilinea;
    // Copies only the Polilinea part, so a clone starts its own count at 0 instead of inheriting
    // the original's.
    PolilineaIntercambios(const PolilineaIntercambios& otra) : Polilinea(otra) {}
    Figura* clona() const override { return new PolilineaIntercambios(*this); }
    // Counts calls on this object only; being the argument of another figure's exchange leaves the
    // count alone.
    void intercambia(Figura& otra) override {
        ++intercambios;
        Polilinea::intercambia(otra);
    }
    int intercambios = 0;
};

// A swap record of a polyline moved by one vertex.
void registraEdicion(ContenedorFiguras& c, Polilinea* p, const Punto3D& nuevo) {
    // The clone has to be taken before the edit: it carries the old contents that undo swaps back
    // in. Nothing here deletes it, since the record receives it along with the figure in the
    // drawing.
    Figura* copia = p->clona();
    p->anadeVertice(nuevo);
    c.getHistorial().insertaComando(new ComandoIntercambia(p, copia));
}

// Follows one log through insert, undo and a new insert, to show that a new edit discards the redo
// list while the older undo steps stay.
TEST(Historial, InsertarTrasDeshacerBorraLoQueSePodiaRehacer) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.insertaComando(new ComandoAnotado(log, "a"));
    h.insertaComando(new ComandoAnotado(log, "b"));
    h.deshace();
    ASSERT_EQ(h.getNumRehacer(), 1);
    h.insertaComando(new ComandoAnotado(log, "c"));
    EXPECT_EQ(h.getNumRehacer(), 0);
    EXPECT_EQ(h.getNumDeshacer(), 2);
    h.rehace();  // nothing to redo: "b" is gone
    // Each insertion ran its record once, which gives three "rehace" entries, plus the single undo
    // of "b". The redo on the emptied list added no fifth entry.
    EXPECT_EQ(log, (std::vector<std::string>{"rehace a", "rehace b", "deshace b", "rehace c"}));
    // Empty lists do nothing either way.
    h.deshace();
    // Two steps are left, "c" and "a", so of the three undos the last finds an empty list: the log
    // grows from 4 to 6 entries and ends with "deshace a".
    h.deshace();
    h.deshace();
    EXPECT_EQ(log.back(), "deshace a");
    EXPECT_EQ(log.size(), 6u);
    // A null record is ignored altogether. In particular it does not clear the redo list, which
    // still holds the undone "a" and "c".
    h.insertaComando(nullptr);
    EXPECT_EQ(h.getNumRehacer(), 2);
}

// Undo and redo of a swap record are the same operation, an exchange of contents between the
// figure and its copy. The vertex count tells which side the figure holds: 2 after the edit, 1
// after undo, 2 after redo.
TEST(Historial, UnIntercambioSeHaceDosVecesEnInsertarDeshacerRehacer) {
    ContenedorFiguras c;
    PolilineaIntercambios* p = new PolilineaIntercambios(4);
    p->anadeVertice({0, 0, 0});
    c.insertaFigura(p);
    registraEdicion(c, p, {1, 1, 0});
    // The tool has already edited the figure when the record arrives. An exchange at this point
    // would put the old contents back, so the count has to stay at 0.
    EXPECT_EQ(p->intercambios, 0);  // the insertion only confirms the change
    EXPECT_EQ(p->getNumPuntos(), 2);
    c.getHistorial().deshace();
    EXPECT_EQ(p->intercambios, 1);
    EXPECT_EQ(p->getNumPuntos(), 1);
    c.getHistorial().rehace();
    EXPECT_EQ(p->intercambios, 2);
    EXPECT_EQ(p->getNumPuntos(), 2);
}

TEST(Historial, DeshacerDevuelveLaMarcaDeModificadoDeAntesDelCambio) {
    // Before the change the drawing was saved (false) or held other unsaved
    // edits (true): the first undo must give back exactly that.
    for (bool antes : {false, true}) {
        SCOPED_TRACE(antes);
        ContenedorFiguras c;
        Polilinea* p = pruebas::polilinea(2);
        c.insertaFigura(p);
        // Set after insertaFigura, so that the flag the record finds is exactly the value under
        // test, whatever the insertion did to it.
        c.setModificado(antes);
        registraEdicion(c, p, {5, 5, 0});
        EXPECT_TRUE(c.estaModificado());
        c.getHistorial().deshace();
        EXPECT_EQ(c.estaModificado(), antes);
        // A redo notes the flag it found; the next undo gives that back.
        c.setModificado(!antes);
        // The flag was just set to the opposite of its first value. A record that remembered only
        // the flag from its insertion would give back antes here and fail the check after the next
        // undo.
        c.getHistorial().rehace();
        EXPECT_TRUE(c.estaModificado());
        c.getHistorial().deshace();
        EXPECT_EQ(c.estaModificado(), !antes);
    }
}

// Later members of a group may depend on earlier ones, so undo walks them from last to first and
// redo from first to last.
TEST(Historial, GrupoDeshaceAlRevesYRehaceEnOrden) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "1"));
    h.insertaComando(new ComandoAnotado(log, "2"));
    h.insertaComando(new ComandoAnotado(log, "3"));
    // The members have already run, but the group is not on the undo list until it is closed; then
    // the three of them count as one step.
    EXPECT_EQ(h.getNumDeshacer(), 0);
    h.terminaGrupo();
    EXPECT_EQ(h.getNumDeshacer(), 1);
    // Drops the three "rehace" entries written by the insertions, leaving only what the group's
    // undo and redo write.
    log.clear();
    h.deshace();
    h.rehace();
    EXPECT_EQ(log,
              (std::vector<std::string>{"deshace 3", "deshace 2", "deshace 1", "rehace 1", "rehace 2", "rehace 3"}));
}

// An edit that changes nothing is no step: it leaves the undo list, the
// redo list and the modified flag as they were.
TEST(Historial, UnaEdicionQueNoCambiaNadaNoEsUnPasoYGuardaRehacer) {
    // Each case gets a fresh container and a polyline of 3 vertices that has one step to undo and
    // one to redo. An edit that wrongly counted as a step would raise the first number to 2 and
    // clear the second.
    const std::vector<std::pair<const char*, std::function<void(ContenedorFiguras&, Polilinea&)>>> casos = {
        {"grupo vacío",
         [](ContenedorFiguras& c, Polilinea&) {
             c.getHistorial().iniciaGrupo();
             c.getHistorial().terminaGrupo();
         }},
        {"grupo de grupos vacíos",
         [](ContenedorFiguras& c, Polilinea&) {
             // The inner group closes empty and must not become a member of the outer one, or the
             // outer group would no longer be empty and would count as a step.
             c.getHistorial().iniciaGrupo();
             c.getHistorial().iniciaGrupo();
             c.getHistorial().terminaGrupo();
             c.getHistorial().terminaGrupo();
         }},
        {"borrar los vértices seleccionados sin ninguno",
         [](ContenedorFiguras&, Polilinea& p) {
             p.getSeleccion().clear();
             p.getModifica()->borraVerticesSeleccionados();
         }},
        {"borrar vértices seleccionados que ya no existen",
         [](ContenedorFiguras&, Polilinea& p) {
             // Both indices lie past the last vertex, 2, so the selection is not empty but still
             // names nothing to delete.
             p.getSeleccion() = {7, 9};
             p.getModifica()->borraVerticesSeleccionados();
         }},
        {"borrar un vértice que no existe",
         [](ContenedorFiguras& c, Polilinea& p) { c.getHistorial().insertaComando(new ComandoEliminaVertice(&p, 5)); }},
        {"insertar una lista sin figuras",
         [](ContenedorFiguras& c, Polilinea&) {
             c.getHistorial().insertaComando(
                 new ComandoContenedor(ComandoContenedor::INSERTADAS, std::vector<Figura*>{}));
         }},
    };
    for (const auto& [nombre, edicion] : casos) {
        for (bool modificado : {false, true}) {
            ContenedorFiguras c;
            Polilinea* p = pruebas::polilinea(3);
            HistorialComandos& h = c.getHistorial();
            h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, p));
            // The swap is with an unchanged clone, so undoing it leaves the polyline at 3
            // vertices. Its purpose is to put one step on the redo list that the edit under test
            // could destroy.
            h.insertaComando(new ComandoIntercambia(p, p->clona()));
            h.deshace();
            // Comes after the setup steps, which change the flag themselves. Trying both values
            // catches an edit that sets the flag as well as one that clears it.
            c.setModificado(modificado);
            edicion(c, *p);
            EXPECT_EQ(h.getNumDeshacer(), 1) << nombre;
            EXPECT_EQ(h.getNumRehacer(), 1) << nombre;
            EXPECT_EQ(c.estaModificado(), modificado) << nombre;
            EXPECT_EQ(p->getNumPuntos(), 3) << nombre;
        }
    }
}

// Cancelling throws away the group's records without undoing them. The lists remain as before
// iniciaGrupo, so "a" can still be undone and "b" redone.
TEST(Historial, CancelarUnGrupoDejaLasListasYLosCambios) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.insertaComando(new ComandoAnotado(log, "a"));
    h.insertaComando(new ComandoAnotado(log, "b"));
    h.deshace();
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "g"));
    h.cancelaGrupo();
    EXPECT_FALSE(h.hayGrupoAbierto());
    EXPECT_EQ(h.getNumDeshacer(), 1);
    EXPECT_EQ(h.getNumRehacer(), 1);
    EXPECT_EQ(log.back(), "rehace g");  // it ran; it stays done
    h.rehace();
    EXPECT_EQ(log.back(), "rehace b");
}

// Inner groups melt into the outer one: only the outermost terminaGrupo produces a step.
TEST(Historial, GruposAnidadosSonUnSoloPaso) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "1"));
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "2"));
    h.terminaGrupo();
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "cancelado"));
    // Cancels the inner group alone. Its record is missing from the undo log below, while "1" and
    // "2", recorded before it, remain in the outer group.
    h.cancelaGrupo();
    h.insertaComando(new ComandoAnotado(log, "3"));
    // Closing or cancelling the inner groups must leave the outer one open, otherwise "3" would
    // have become a step of its own.
    EXPECT_TRUE(h.hayGrupoAbierto());
    h.terminaGrupo();
    EXPECT_EQ(h.getNumDeshacer(), 1);
    log.clear();
    h.deshace();
    EXPECT_EQ(log, (std::vector<std::string>{"deshace 3", "deshace 2", "deshace 1"}));
}

// Both calls need an open group. Without one they must not touch the lists: the undone "a" stays
// available for redo.
TEST(Historial, SinGrupoAbiertoTerminarYCancelarNoHacenNada) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.insertaComando(new ComandoAnotado(log, "a"));
    h.deshace();
    h.terminaGrupo();
    h.cancelaGrupo();
    EXPECT_EQ(h.getNumDeshacer(), 0);
    EXPECT_EQ(h.getNumRehacer(), 1);
}

// While a group is open, undo and redo are refused, since moving through older steps would change
// the drawing underneath the members already recorded.
TEST(Historial, ConUnGrupoAbiertoNoSeDeshaceNiRehace) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.insertaComando(new ComandoAnotado(log, "a"));
    h.insertaComando(new ComandoAnotado(log, "b"));
    h.deshace();
    h.iniciaGrupo();
    log.clear();
    h.deshace();
    h.rehace();
    EXPECT_TRUE(log.empty());
    h.terminaGrupo();
    EXPECT_EQ(h.getNumDeshacer(), 1);  // the empty group is no step: "b" can still be redone
    EXPECT_EQ(h.getNumRehacer(), 1);
}

// Clearing affects the two lists but not a group in progress: "g" was recorded before borra and
// still becomes one step when the group closes.
TEST(Historial, BorraVaciaLasListasYDejaElGrupoAbierto) {
    ContenedorFiguras c;
    std::vector<std::string> log;
    HistorialComandos& h = c.getHistorial();
    h.insertaComando(new ComandoAnotado(log, "a"));
    h.insertaComando(new ComandoAnotado(log, "b"));
    h.deshace();
    h.iniciaGrupo();
    h.insertaComando(new ComandoAnotado(log, "g"));
    h.borra();
    EXPECT_EQ(h.getNumDeshacer(), 0);
    EXPECT_EQ(h.getNumRehacer(), 0);
    EXPECT_TRUE(h.hayGrupoAbierto());
    h.terminaGrupo();
    EXPECT_EQ(h.getNumDeshacer(), 1);
}

// A swap needs two figures of the same class. With a Puntos copy or a null one, insertion, undo
// and redo must all leave the polyline's contents unchanged, which is checked on its serialized
// bytes.
TEST(Historial, IntercambioConUnaCopiaDeOtraClaseNoHaceNada) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(3);
    c.insertaFigura(p);
    const auto antes = pruebas::registroDe(*p);
    c.getHistorial().insertaComando(new ComandoIntercambia(p, new Puntos()));
    c.getHistorial().insertaComando(new ComandoIntercambia(p, nullptr));
    c.getHistorial().deshace();
    c.getHistorial().deshace();
    c.getHistorial().rehace();
    EXPECT_EQ(pruebas::registroDe(*p), antes);
}

// --- Figures removed and put back ---

TEST(Historial, DeshacerUnaEliminacionDevuelveCadaFiguraASuCapaYPosicion) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    c.insertaCapa("B", 2, true);
    std::vector<Figura*> a, b;
    for (int i = 0; i < 4; ++i) {
        a.push_back(pruebas::polilinea(1, i));
        b.push_back(pruebas::polilinea(2, i));
        c.insertaFigura(a.back(), "A");
        c.insertaFigura(b.back(), "B");
    }
    c.setCapaActual("0");
    // The list mixes layers and is out of order on purpose. a[1] and a[2] were neighbours, so the
    // place of one depends on whether the other is back; undo must still rebuild both layers
    // exactly. For B that includes the first and the last position.
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, {a[1], b[3], a[2], b[0]}));
    EXPECT_EQ(c.getCapa("A")->getFiguras(), (std::vector<Figura*>{a[0], a[3]}));
    EXPECT_EQ(c.getCapa("B")->getFiguras(), (std::vector<Figura*>{b[1], b[2]}));
    // The current layer at the time of the undo does not matter.
    c.setCapaActual("B");
    c.getHistorial().deshace();
    EXPECT_EQ(c.getCapa("0")->getNumFiguras(), 0);
    EXPECT_EQ(c.getCapa("A")->getFiguras(), a);
    EXPECT_EQ(c.getCapa("B")->getFiguras(), b);
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 0);
    c.getHistorial().rehace();
    EXPECT_EQ(c.getNumFiguras(), 4);
    // After the redo the removed figures are again parked in the container, not deleted, so the
    // step can be undone once more.
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 4);
}

// A figure's layer may be deleted between its removal and the undo. The figure then goes to a
// layer with the same name if there is one, and otherwise to the current layer.
TEST(Historial, SinSuCapaVuelveALaDeSuNombreOALaActual) {
    struct Fila {
        const char* caso;
        bool recreaCapa;
        const char* esperada;
    } filas[] = {{"otra capa del mismo nombre", true, "Eje"}, {"la capa actual", false, "0"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.caso);
        ContenedorFiguras c;
        c.insertaCapa("Eje", 1, true);
        Polilinea* p = pruebas::polilinea(2);
        c.insertaFigura(p);
        // The figure is removed, and so parked, before its layer is deleted; that is how it
        // outlives the layer.
        c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, p));
        c.borraCapa("Eje");
        if (f.recreaCapa)
            c.insertaCapa("Eje", 3, true);
        // With "0" current, the first row can end in "Eje" only by a match on the name, not
        // through the fallback to the current layer.
        c.setCapaActual("0");
        c.getHistorial().deshace();
        ASSERT_NE(c.buscaCapaDeFigura(p), nullptr);
        EXPECT_EQ(c.buscaCapaDeFigura(p)->getNombre(), f.esperada);
    }
}

// A redone insertion goes back to the layer the figure was first put in, even if another layer is
// current by then.
TEST(Historial, RehacerUnaInsercionLaDevuelveASuCapa) {
    ContenedorFiguras c;
    c.insertaCapa("A", 1, true);
    Polilinea* primera = pruebas::polilinea(1);
    Polilinea* p = pruebas::polilinea(2);
    c.insertaFigura(primera);
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, p));
    EXPECT_EQ(c.getCapa("A")->getFiguras(), (std::vector<Figura*>{primera, p}));
    c.getHistorial().deshace();
    EXPECT_EQ(c.buscaCapaDeFigura(p), nullptr);
    // Moves the current layer away from A. A redo that simply inserted into the current layer
    // would put the figure in "0".
    c.setCapaActual("0");
    c.getHistorial().rehace();
    EXPECT_EQ(c.getCapa("A")->getFiguras(), (std::vector<Figura*>{primera, p}));
}

TEST(Historial, UnaFiguraYaInsertadaNoSeInsertaDosVeces) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(2);
    c.insertaFigura(p);
    // The figure is already in the drawing and is listed twice, yet it must be present once. Undo
    // then takes it out entirely and redo returns a single entry.
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, std::vector<Figura*>{p, p}));
    EXPECT_EQ(c.getNumFiguras(), 1);
    c.getHistorial().deshace();
    EXPECT_EQ(c.getNumFiguras(), 0);
    c.getHistorial().rehace();
    EXPECT_EQ(c.getNumFiguras(), 1);
    // Removing the same figure twice in one record brings it back once.
    c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, std::vector<Figura*>{p, p}));
    c.getHistorial().deshace();
    EXPECT_EQ(c.getNumFiguras(), 1);
    EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 0);
}

TEST(Historial, UnaFiguraSinCapaDondeIrQuedaAparcada) {
    // Without a current layer the inserted figure is still owned by the
    // container, not lost.
    PolilineaViva::vivas = 0;
    {
        ContenedorFiguras c;
        // Removes the layers, the default one included, so the insertion finds nowhere to put the
        // figure.
        c.borraCapas();
        PolilineaViva* p = new PolilineaViva;
        c.getHistorial().insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, p));
        EXPECT_EQ(c.getNumFiguras(), 0);
        EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 1);
        c.getHistorial().deshace();
        c.insertaCapa("A", 1, true);
        c.getHistorial().rehace();
        // The layer added in the meantime makes no difference: redo returns figures to where they
        // were, and this one had no place in the drawing.
        EXPECT_EQ(c.buscaCapaDeFigura(p), nullptr);  // it never was in the drawing
    }
    // The container has deleted the parked figure on its own destruction, so nothing leaked and
    // nothing was deleted twice.
    EXPECT_EQ(PolilineaViva::vivas, 0);
}

// --- Deleted vertices ---

TEST(Historial, DeshacerUnVerticeBorradoDevuelvePuntoCurvaturaYEtiqueta) {
    // The rows cover the first, a middle and the last vertex, and a middle one with an empty
    // label. The other vertices are labelled "x", so a label restored to the wrong vertex shows up
    // in the comparison.
    struct Fila {
        int indice;
        const char* etiqueta;
    } filas[] = {{0, "inicio"}, {2, ""}, {2, "medio"}, {4, "fin"}};
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.indice);
        ContenedorFiguras c;
        Polilinea* p = new Polilinea(5);
        for (int i = 0; i < 5; ++i)
            p->anadeVertice({double(i), double(i * i), 1.0}, 0.1 * (i + 1), i == f.indice ? f.etiqueta : "x");
        c.insertaFigura(p);
        c.setModificado(false);
        // The serialized contents are compared as a whole, so points, curvatures, labels and their
        // order must all match after the undo.
        const auto antes = pruebas::registroDe(*p);
        c.getHistorial().insertaComando(new ComandoEliminaVertice(p, f.indice));
        EXPECT_EQ(p->getNumPuntos(), 4);
        EXPECT_TRUE(c.estaModificado());
        c.getHistorial().deshace();
        EXPECT_EQ(pruebas::registroDe(*p), antes);
        EXPECT_FALSE(c.estaModificado());
        c.getHistorial().rehace();
        EXPECT_EQ(p->getNumPuntos(), 4);
    }
}

// Covers indices that are out of range from the start, just below and just above 0 to 2 and far
// beyond, and an index that goes out of range later.
TEST(Historial, UnVerticeQueNoExisteNoSeBorraNiSeInserta) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(3);
    c.insertaFigura(p);
    const auto antes = pruebas::registroDe(*p);
    for (int i : {-1, 3, 100})
        c.getHistorial().insertaComando(new ComandoEliminaVertice(p, i));
    // A vertex that went away behind the history's back.
    c.getHistorial().insertaComando(new ComandoEliminaVertice(p, 2));
    // Vertex 2 is back after this undo. The direct borraVertice that follows removes it outside
    // the history, so the redo finds only vertices 0 and 1 and deletes nothing. The next undo must
    // then insert nothing, because that redo removed nothing: the count stays at 2.
    c.getHistorial().deshace();
    p->borraVertice(2);
    c.getHistorial().rehace();
    EXPECT_EQ(p->getNumPuntos(), 2);
    c.getHistorial().deshace();
    EXPECT_EQ(p->getNumPuntos(), 2);
    for (int i = 0; i < 3; ++i)
        c.getHistorial().deshace();
    // Puts back by hand the vertex that the direct call took away, so the polyline can be compared
    // in full. Any stray effect of the invalid records or the extra undos would show here.
    p->anadeVertice({2, 1, 0});
    EXPECT_EQ(pruebas::registroDe(*p), antes);
}

TEST(Historial, BorrarVerticesSeleccionadosEsUnSoloPaso) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(6);
    p->setEtiqueta(2, "dos");
    c.insertaFigura(p);
    const auto antes = pruebas::registroDe(*p);
    // Deleting a vertex shifts the later ones down, so the selected indices must be applied as
    // positions in the original polyline. Removing 1, 2 and 4 out of 0 to 5 leaves the vertices
    // with x = 0, 3 and 5.
    p->getSeleccion() = {4, 1, 2};
    p->getModifica()->borraVerticesSeleccionados();
    ASSERT_EQ(p->getNumPuntos(), 3);
    EXPECT_EQ(p->getPunto(0).x, 0);
    EXPECT_EQ(p->getPunto(1).x, 3);
    EXPECT_EQ(p->getPunto(2).x, 5);
    // The old indices would name other vertices after the deletion, so the selection is emptied.
    EXPECT_TRUE(p->getSeleccion().empty());
    EXPECT_EQ(c.getHistorial().getNumDeshacer(), 1);
    c.getHistorial().deshace();
    EXPECT_EQ(pruebas::registroDe(*p), antes);
}

TEST(Historial, LosVerticesSeBorranEnElHistorialDeSuPropioDibujo) {
    // Whatever history a tool left active, or none at all, the records go
    // into the history of the drawing that holds the polyline.
    ContenedorFiguras otro;
    for (HistorialComandos* activo : {static_cast<HistorialComandos*>(nullptr), &otro.getHistorial()}) {
        ContenedorFiguras c;
        Polilinea* p = pruebas::polilinea(4);
        c.insertaFigura(p);
        // historialActivo is a global pointer. It is aimed at no history or at that of an
        // unrelated drawing, and neither may influence where the records go.
        historialActivo = activo;
        p->getSeleccion() = {0, 3};
        p->getModifica()->borraVerticesSeleccionados();
        EXPECT_EQ(p->getNumPuntos(), 2);
        EXPECT_EQ(c.getHistorial().getNumDeshacer(), 1);
        EXPECT_EQ(otro.getHistorial().getNumDeshacer(), 0);
        c.getHistorial().deshace();
        EXPECT_EQ(p->getNumPuntos(), 4);
    }
    // The pointer is global state, so it is cleared before the rest of the test and for the tests
    // that follow.
    historialActivo = nullptr;
    // A polyline in no drawing loses the vertices without undo.
    std::unique_ptr<Polilinea> suelta(pruebas::polilinea(4));
    // Of the 4 vertices only number 1 is deleted; index 7 does not exist and is skipped, without
    // spoiling the valid one.
    suelta->getSeleccion() = {1, 7};
    suelta->getModifica()->borraVerticesSeleccionados();
    EXPECT_EQ(suelta->getNumPuntos(), 3);
    EXPECT_EQ(historialDeFigura(suelta.get()), nullptr);
}

TEST(Historial, ElHistorialActivoSeOlvidaConSuContenedor) {
    {
        ContenedorFiguras c;
        // The container goes out of scope right after this. Its destruction must reset the global
        // pointer, which would otherwise refer to a destroyed history.
        historialActivo = &c.getHistorial();
    }
    EXPECT_EQ(historialActivo, nullptr);
    ContenedorFiguras vivo;
    historialActivo = &vivo.getHistorial();
    { ContenedorFiguras otro; }
    // Destroying a container whose history is not the active one leaves the pointer alone.
    EXPECT_EQ(historialActivo, &vivo.getHistorial());
    historialActivo = nullptr;
}

// The owning history is found for a parked figure just as for a drawn one. It is null for a null
// figure and for a figure whose layer belongs to no container.
TEST(Historial, HistorialDeUnaFiguraAparcadaEsElDeSuContenedor) {
    ContenedorFiguras c;
    Polilinea* p = pruebas::polilinea(2);
    c.insertaFigura(p);
    EXPECT_EQ(historialDeFigura(p), &c.getHistorial());
    c.expropia(p);
    EXPECT_EQ(historialDeFigura(p), &c.getHistorial());
    EXPECT_EQ(historialDeFigura(nullptr), nullptr);
    // A layer outside any container.
    CapaFiguras suelta("suelta");
    Polilinea* q = pruebas::polilinea(1);
    suelta.insertaFigura(q);
    EXPECT_EQ(historialDeFigura(q), nullptr);
}

TEST(Historial, ElLimiteDeMemoriaDescartaLosPasosMasViejosYSusFigurasAparcadas) {
    using pruebas::PolilineaViva;
    const int antes = PolilineaViva::vivas;
    {
        const pruebas::RegistroDePrueba registro;
        ContenedorFiguras c;
        HistorialComandos& h = c.getHistorial();
        // The setting's default, read from a settings store without it, and
        // a stored value.
        EXPECT_EQ(h.getLimiteMemoria(), size_t{512} << 20);
        // The setting is in megabytes and the limit in bytes, hence the shift by 20. A new
        // container is built for the check because c was created before the value was stored.
        EnteroConf("Dibujo", "MemoriaDeshacerMB", 512, 1, 1 << 20).setValor(3);
        EXPECT_EQ(ContenedorFiguras().getHistorial().getLimiteMemoria(), size_t{3} << 20);
        auto* a = new PolilineaViva;
        auto* b = new PolilineaViva;
        h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, a));
        // Removing a parks it. Once the two steps that mention it are dropped, no record can bring
        // it back, so it may be deleted.
        h.insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, a));
        h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, b));
        // A figure the caller parked itself is the caller's to take back.
        auto* propia = new PolilineaViva;
        c.insertaFigura(propia);
        c.expropia(propia);
        EXPECT_EQ(h.getNumDeshacer(), 3);
        // The two parked figures are a, held for the history, and propia, parked directly by the
        // test. The drawing itself holds only b.
        EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 2);
        EXPECT_GT(h.getMemoria(), 0u);
        // Over the limit the oldest steps go, never the newest; the figure
        // parked for them alone goes with them.
        h.setLimiteMemoria(1);
        // One byte is less than any step takes, so the two oldest go and the newest is kept in
        // spite of the limit. Of the three figures, b and propia survive.
        EXPECT_EQ(h.getNumDeshacer(), 1);
        EXPECT_EQ(h.getNumDescartados(), 2);
        EXPECT_EQ(c.getExpropiadas().getFiguras(), std::vector<Figura*>{propia});
        EXPECT_EQ(PolilineaViva::vivas, antes + 2);
        // The kept step still works, and its parked figure is kept.
        h.deshace();
        EXPECT_EQ(c.getNumFiguras(), 0);
        h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, new PolilineaViva));
        EXPECT_EQ(h.getNumDeshacer(), 1);
        // The living figures are b, propia and the new one. The undone step of b can no longer be
        // redone, but a single such figure does not yet trigger the clean-up that the next test
        // provokes with twenty.
        EXPECT_EQ(PolilineaViva::vivas, antes + 3);
    }
    EXPECT_EQ(PolilineaViva::vivas, antes);
}

// Figures of an undone insertion stay parked while it can be redone; a new
// edit drops the redo step, and once enough such figures gather they go.
TEST(Historial, LasFigurasDeUnPasoQueYaNoSeRehaceSeBorran) {
    using pruebas::PolilineaViva;
    const int antes = PolilineaViva::vivas;
    {
        ContenedorFiguras c;
        HistorialComandos& h = c.getHistorial();
        // A limit of 1 GiB keeps the memory rule out of this test, so the figures can only
        // disappear because their redo step was dropped.
        h.setLimiteMemoria(size_t{1} << 30);
        std::vector<Figura*> nuevas;
        for (int i = 0; i < 20; ++i)
            nuevas.push_back(new PolilineaViva);
        h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, nuevas));
        h.deshace();
        EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 20);
        // Another round of redo and undo shows that the parked figures are still usable: all 20
        // are alive as long as the step can be redone.
        h.rehace();
        h.deshace();
        EXPECT_EQ(PolilineaViva::vivas, antes + 20);
        // This insertion clears the redo list, which leaves the 20 parked figures without a step.
        // They are deleted, and only the new figure remains.
        h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, new PolilineaViva));
        EXPECT_EQ(c.getExpropiadas().getNumFiguras(), 0);
        EXPECT_EQ(PolilineaViva::vivas, antes + 1);
    }
    EXPECT_EQ(PolilineaViva::vivas, antes);
}

// --- Steps named by number ---

TEST(Historial, CadaPasoTieneUnNumeroQueOtroHistorialReclamaUnaVez) {
    std::vector<std::string> log;
    ContenedorFiguras c;
    HistorialComandos& h = c.getHistorial();
    // Zero means that there is no step to claim, so no real step may have that number.
    EXPECT_EQ(h.reclamaPaso(), 0u);
    h.insertaComando(new ComandoAnotado(log, "a"));
    const uint64_t a = h.reclamaPaso();
    EXPECT_NE(a, 0u);
    EXPECT_EQ(h.reclamaPaso(), 0u);  // taken
    h.insertaComando(new ComandoAnotado(log, "b"));
    h.insertaComando(new ComandoAnotado(log, "c"));
    const uint64_t cc = h.reclamaPaso();
    // Numbers grow with each step. The one for "b" was never claimed, yet that step still takes
    // part in the undo and redo below.
    ASSERT_GT(cc, a);
    log.clear();

    // Undoing a step undoes the newer ones first; redoing it redoes the
    // older undone ones first; a step already where it is asked is left.
    EXPECT_TRUE(h.deshacePaso(a));
    EXPECT_EQ(log, (std::vector<std::string>{"deshace c", "deshace b", "deshace a"}));
    // Step c was already undone on the way to a. The call reports success and does nothing, as the
    // log checked below has no extra entry.
    EXPECT_TRUE(h.deshacePaso(cc));
    EXPECT_TRUE(h.rehacePaso(cc));
    EXPECT_EQ(log,
              (std::vector<std::string>{"deshace c", "deshace b", "deshace a", "rehace a", "rehace b", "rehace c"}));
    EXPECT_TRUE(h.tienePaso(a));

    // Dropped steps are on no list and neither undo nor redo.
    h.olvidaHasta(a);
    EXPECT_FALSE(h.tienePaso(a));
    EXPECT_EQ(h.getUltimoOlvidado(), a);
    EXPECT_FALSE(h.deshacePaso(a));
    EXPECT_TRUE(h.tienePaso(cc));
    h.borra();
    EXPECT_FALSE(h.tienePaso(cc));
    EXPECT_FALSE(h.rehacePaso(cc));
    EXPECT_EQ(h.getUltimoOlvidado(), a);  // cleared, not dropped for the limit
    // Numbers are not given again.
    h.insertaComando(new ComandoAnotado(log, "d"));
    // The numbering continues after borra. Starting again would let a number claimed earlier name
    // a different step.
    EXPECT_GT(h.reclamaPaso(), cc);
}

TEST(Historial, ElOtroHistorialDelDibujoCuentaEnElLimiteDeMemoria) {
    std::vector<std::string> log;
    ContenedorFiguras c;
    HistorialComandos& h = c.getHistorial();
    h.setLimiteMemoria(1 << 20);
    for (int i = 0; i < 4; ++i)
        h.insertaComando(new ComandoAnotado(log, std::to_string(i)));
    ASSERT_EQ(h.getNumDeshacer(), 4);

    // Stands in for a second history attached to the drawing. It has nothing to purge and reports
    // 1 MiB, exactly the limit set above, which leaves no room for the drawing's own steps.
    class AnexoGrande : public HistorialAnexo {
    public:
        void purga() override {}
        size_t getMemoria() const override { return 1 << 20; }
    };
    c.setHistorialAnexo(std::make_unique<AnexoGrande>());
    // The limit is applied again on this insertion, now with the attached history's memory added.
    // The four older steps, which fitted before, are dropped.
    h.insertaComando(new ComandoAnotado(log, "nuevo"));
    // The other list fills the limit: only the newest step is kept.
    EXPECT_EQ(h.getNumDeshacer(), 1);
    EXPECT_GT(h.getUltimoOlvidado(), 0u);
}

}  // namespace
