// The whole-model undo history: undo and redo of copies, a new edit dropping
// what could be redone, every committed change one step, and the memory
// bound, shared with the document's drawing, dropping the oldest steps.

#include "appkit/historial_modelo.h"

#include "cad/comandos.h"
#include "roadlib/configuracion.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

TEST(HistorialModelo, DeshacerYRehacerCopiasEnteras) {
    HistorialModelo<std::string> h;
    std::string modelo = "a";
    EXPECT_FALSE(h.deshace(modelo)) << "nothing recorded";
    EXPECT_EQ(modelo, "a");
    for (const char* siguiente : {"b", "c"}) {
        h.anade(modelo);
        modelo = siguiente;
    }
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "b");
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "a");
    EXPECT_FALSE(h.deshace(modelo));
    EXPECT_EQ(modelo, "a");
    ASSERT_TRUE(h.rehace(modelo));
    EXPECT_EQ(modelo, "b");
    // A new edit drops what could be redone.
    h.anade(modelo);
    modelo = "x";
    EXPECT_EQ(h.getNumRehacer(), 0u);
    EXPECT_FALSE(h.rehace(modelo));
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "b");
}

TEST(HistorialModelo, ElLimiteDeMemoriaDescartaLoMasViejo) {
    // Each copy weighs its length; the limit holds three letters.
    HistorialModelo<std::string> h([](const std::string& s) { return s.size(); });
    h.setLimiteMemoria(3);
    std::string modelo = "0";
    for (const char* siguiente : {"1", "2", "3", "4", "5"}) {
        h.anade(modelo);
        modelo = siguiente;
    }
    EXPECT_EQ(h.getNumDeshacer(), 3u);
    EXPECT_LE(h.getMemoria(), 3u);
    ASSERT_TRUE(h.deshace(modelo));
    ASSERT_TRUE(h.deshace(modelo));
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "2") << "the oldest steps went, the newest stay";
    EXPECT_FALSE(h.deshace(modelo));

    // A single copy larger than the limit still leaves one step to undo.
    HistorialModelo<std::string> grande([](const std::string& s) { return s.size(); });
    grande.setLimiteMemoria(2);
    std::string m = "largo";
    grande.anade(m);
    m = "otro";
    EXPECT_EQ(grande.getNumDeshacer(), 1u);
    ASSERT_TRUE(grande.deshace(m));
    EXPECT_EQ(m, "largo");
}

}  // namespace

// Every committed change is one step: the history records the model as the
// previous step left it whenever the model changed since, and an undo first
// records a change not yet handed over, so that it is the one undone.
TEST(HistorialModelo, CadaCambioAnotadoEsUnPaso) {
    HistorialModelo<std::string> h;
    std::string modelo = "a";
    h.reinicia(modelo);
    EXPECT_FALSE(h.anotaCambio(modelo)) << "no change, no step";
    modelo = "b";
    EXPECT_TRUE(h.anotaCambio(modelo));
    modelo = "c";  // changed, not handed over yet
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "b") << "the newest change is undone first";
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "a");
    EXPECT_FALSE(h.anotaCambio(modelo)) << "an undo is no new step";
    ASSERT_TRUE(h.rehace(modelo));
    EXPECT_EQ(modelo, "b");
    // A change after an undo drops what could be redone.
    modelo = "x";
    EXPECT_FALSE(h.rehace(modelo));
    EXPECT_EQ(modelo, "x");
    ASSERT_TRUE(h.deshace(modelo));
    EXPECT_EQ(modelo, "b");
    // Starting over: the model as it is now is where steps start from.
    h.reinicia(modelo);
    EXPECT_FALSE(h.deshace(modelo));
    EXPECT_EQ(modelo, "b");
}

// A record of the drawing's history that holds the memory it is given.
class ComandoPesado : public cad::ComandoBase {
public:
    explicit ComandoPesado(size_t memoria) : memoria_(memoria) {}
    void deshace(ContenedorFiguras*) override {}
    void rehace(ContenedorFiguras*) override {}
    bool anotaFiguras(std::unordered_set<const cad::Figura*>&) const override { return true; }
    size_t getMemoria() const override { return memoria_; }

private:
    size_t memoria_;
};

// One undo limit per document: "MemoriaDeshacerMB" bounds the history of
// whole models and the drawing's own undo lists together; whichever grows
// drops its own oldest steps, never its newest.
TEST(HistorialModelo, UnSoloLimiteDeMemoriaPorDocumento) {
    EnteroConf ajuste("Dibujo", "MemoriaDeshacerMB", 512, 1, 1 << 20);
    const int antes = ajuste.getValor();
    ajuste.setValor(1);
    constexpr size_t kLimite = size_t{1} << 20, kModelo = 300 << 10, kFigura = 200 << 10;
    {
        ContenedorFiguras dibujo;
        HistorialModelo<std::string> h([](const std::string& s) { return s.size(); });
        h.comparteLimite(dibujo);
        std::string modelo(kModelo, 'a');
        h.reinicia(modelo);
        auto total = [&] { return h.getMemoria() + dibujo.getMemoriaDeshacer(); };
        for (char c = 'b'; c < 'f'; ++c) {
            modelo.assign(kModelo, c);
            h.anotaCambio(modelo);
        }
        EXPECT_EQ(h.getNumDeshacer(), 3u) << "three copies fit one megabyte";
        for (int i = 0; i < 4; ++i) {
            dibujo.getHistorial().insertaComando(new ComandoPesado(kFigura));
            EXPECT_LE(total(), kLimite) << "figure step " << i;
        }
        EXPECT_GE(dibujo.getHistorial().getNumDeshacer(), 1);
        for (char c = 'f'; c < 'j'; ++c) {
            modelo.assign(kModelo, c);
            h.anotaCambio(modelo);
            EXPECT_LE(total(), kLimite) << "model step " << c;
        }
        EXPECT_GE(h.getNumDeshacer(), 1u);
        // The newest model steps stayed.
        ASSERT_TRUE(h.deshace(modelo));
        EXPECT_EQ(modelo, std::string(kModelo, 'h'));
    }
    ajuste.setValor(antes);
}
