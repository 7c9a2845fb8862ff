// The whole-model undo history: undo and redo of copies, a new edit dropping
// what could be redone, and the memory bound dropping the oldest steps.

#include "appkit/historial_modelo.h"

#include <gtest/gtest.h>

#include <string>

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
