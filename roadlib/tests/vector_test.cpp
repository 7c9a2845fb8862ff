/*
 * Checks the block-based array: elements live in fixed blocks reached through a table that grows
 * on its own, so stored elements keep their address as the array grows. The cases cover block
 * sizing, fallbacks for indexes out of range, insertion and removal, copying, and what remains
 * after emptying.
 */
#include "roadlib/vector.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

namespace {

struct Registro {
    double pk;
    int tipo;
    double x;
};

TEST(Vector, TamanoDeBloque) {
    // The block size is the next power of two, at least 128, and the shift is its logarithm: 129
    // gives 256 and 8, 1000 gives 1024 and 10. Requests of zero or less take the minimum.
    struct Caso {
        int pedido;
        uint32_t bloque, desplazamiento;
    } casos[] = {{0, 128, 7},      {1, 128, 7},      {128, 128, 7}, {129, 256, 8},
                 {1000, 1024, 10}, {1024, 1024, 10}, {-5, 128, 7}};
    for (const auto& c : casos) {
        uint32_t b = 0, d = 0;
        Vector<double>::calculaBloque(c.pedido, b, d);
        EXPECT_EQ(b, c.bloque) << c.pedido;
        EXPECT_EQ(d, c.desplazamiento) << c.pedido;
        Vector<double> v(c.pedido);
        EXPECT_EQ(v.getTamBloque(), c.bloque);
    }
}

TEST(Vector, VacioYFueraDeRango) {
    Vector<Registro> v;
    EXPECT_EQ(v.getNumElementos(), 0);
    // Reading out of range yields a zeroed element, so a reader meets zeros instead of foreign
    // memory.
    EXPECT_EQ(v.getElemento(0).pk, 0.0);
    EXPECT_EQ(v.getElemento(0).tipo, 0);
    EXPECT_EQ(v.getNumHuecos(), 0) << "no table before the first append";

    v.anade({1.0, 1, 2.0});
    // Writing and reading use separate fallbacks; with a shared one this 99 would turn up in later
    // reads out of range.
    v[-1].pk = 99.0;  // goes to the writing fallback
    v[1].tipo = 7;
    EXPECT_EQ(v.getNumElementos(), 1);
    EXPECT_EQ(v.getElemento(0).pk, 1.0);
    EXPECT_EQ(v.getElemento(-1).pk, 0.0) << "the reading fallback stays zeroed";
    EXPECT_EQ(v.getElemento(5).tipo, 0);
}

TEST(Vector, BloquesYCrecimientoDeLaTabla) {
    Vector<double> v;
    EXPECT_EQ(v.anade(0.0), 0);
    EXPECT_EQ(v.getNumHuecos(), 128);
    for (int i = 1; i < 128; ++i)
        v.anade(i);
    const double* ultimoDelBloque0 = &v[127];
    EXPECT_EQ(v.anade(128.0), 128) << "first element of block 1";
    EXPECT_EQ(v.getNumHuecos(), 128) << "block 1 does not grow the table";
    // 128 table entries of 128 elements hold exactly 16,384, so the loop fills the table without
    // growing it.
    for (int i = 129; i < 16384; ++i)
        v.anade(i);
    EXPECT_EQ(v.getNumHuecos(), 128);
    EXPECT_EQ(v.anade(16384.0), 16384) << "the 16,385th element needs block 128";
    EXPECT_EQ(v.getNumHuecos(), 160);
    EXPECT_EQ(&v[127], ultimoDelBloque0) << "growth never moves stored elements";
    for (int i = 0; i <= 16384; i += 511)
        EXPECT_EQ(v.getElemento(i), i);

    // Table lengths 128, 160, 200, 250, 312, 390, 487.
    Vector<char> t;
    // Each length is the previous one times 1.25 with the fraction dropped: 250 gives 312.5, hence
    // 312.
    const int esperados[] = {128, 160, 200, 250, 312, 390, 487};
    for (int esperado : esperados) {
        t.creceTabla();
        EXPECT_EQ(t.getNumHuecos(), esperado);
    }
}

TEST(Vector, InsertaYBorra) {
    Vector<int> v;
    for (int i = 0; i < 5; ++i)
        v.anade(i * 10);
    v.inserta(5, 50);  // at count: appends
    // An index past the count is ignored, so no gap of unset elements can arise.
    v.inserta(7, 70);  // beyond count + 0: nothing
    v.inserta(-1, 1);
    v.inserta(0, -10);
    v.inserta(3, v.getElemento(0));  // an element of the vector itself
    const int esperado[] = {-10, 0, 10, -10, 20, 30, 40, 50};
    ASSERT_EQ(v.getNumElementos(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(v.getElemento(i), esperado[i]) << i;

    v.borra(8);
    v.borra(-1);
    EXPECT_EQ(v.getNumElementos(), 8);
    v.borra(0);
    EXPECT_EQ(v.getElemento(0), 0);
    // The address is taken before the removal, to show below that the next append lands in the
    // same place.
    const int* ultimo = &v[6];
    v.borra(6);  // the last one: only the count drops
    EXPECT_EQ(v.getNumElementos(), 6);
    v.anade(99);
    EXPECT_EQ(&v[6], ultimo) << "the storage of a removed last element is reused";
    EXPECT_EQ(v.getElemento(6), 99);
}

TEST(Vector, CopiaAsignacionYVaciado) {
    Vector<int> grande(1000);
    for (int i = 0; i < 300; ++i)
        grande.anade(i);
    Vector<int> copia(grande);
    EXPECT_EQ(copia.getTamBloque(), 1024u) << "a copy takes the source's block size";
    EXPECT_EQ(copia.getNumElementos(), 300);
    EXPECT_EQ(copia.getElemento(299), 299);

    // Block sizes differ, 128 against 1024, so the elements must be spread anew over the target's
    // blocks.
    Vector<int> destino;
    destino.anade(-1);
    destino = grande;
    EXPECT_EQ(destino.getTamBloque(), 128u) << "assignment keeps the target's block size";
    EXPECT_EQ(destino.getNumElementos(), 300);
    EXPECT_EQ(destino.getElemento(128), 128);
    pruebas::asignaASiMismo(destino);
    EXPECT_EQ(destino.getNumElementos(), 300);

    destino.setNumElementos(0);
    EXPECT_EQ(destino.getNumElementos(), 0);
    EXPECT_EQ(destino.getNumHuecos(), 128) << "emptying keeps the blocks";
    destino.setNumElementos(100000);
    // 300 elements occupy three blocks of 128, so 384 is the most the count may claim.
    EXPECT_LE(destino.getNumElementos(), 384) << "never a count beyond the stored blocks";
    destino.libera();
    EXPECT_EQ(destino.getNumElementos(), 0);
    EXPECT_EQ(destino.getNumHuecos(), 0);
    // After libera even the table is gone, so this append has to build it again.
    destino.anade(5);
    EXPECT_EQ(destino.getElemento(0), 5);

    VectorOrdenable<int> ordenable;
    ordenable.anade(3);
    VectorOrdenable<int> otro(ordenable);
    EXPECT_EQ(otro.getElemento(0), 3);
}

TEST(Vector, BloquesNuevosEnCeros) {
    Vector<Registro> v;
    v.anade({1, 1, 1});
    v.setNumElementos(0);
    // Block 0 was kept when the count was set to 0; creating another block must not clear it.
    v.creaBloque(3);
    v.setNumElementos(1);
    EXPECT_EQ(v.getElemento(0).pk, 1.0) << "values survive in blocks that are kept";
    Vector<Registro> w;
    w.creaBloque(0);
    // Raising the count exposes elements that were never written, which is why a new block must
    // start in zeros.
    w.setNumElementos(128);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(w.getElemento(i).x, 0.0);
}

}  // namespace
