// The walk over GL hit records and their decoding, on buffers written by
// hand in the layout GL uses: [n, zmin, zmax, names...]. The truncated and
// short records are those an overflowing pass or a stray name can leave.

#include "canvas/gl/buffer_seleccion.h"
#include "canvas/gl/nombres_gl.h"
#include "cad/polilinea.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// A buffer of `capacidad` words holding the records one after the other.
void escribe(BufferSeleccionGL& b, std::initializer_list<std::vector<uint32_t>> registros) {
    uint32_t* d = b.getDatos();
    size_t i = 0;
    for (const auto& r : registros)
        for (uint32_t w : r)
            d[i++] = w;
}

std::vector<uint32_t> hit(uint32_t zmin, uint32_t zmax, std::initializer_list<uint32_t> nombres) {
    std::vector<uint32_t> r{static_cast<uint32_t>(nombres.size()), zmin, zmax};
    r.insert(r.end(), nombres);
    return r;
}

struct BufferFiguras : ::testing::Test {
    cad::Polilinea a, b;
    uint32_t ida = 0, idb = 0;
    void SetUp() override {
        a.setFlags(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
        ida = registraNombreFigura(&a);
        idb = registraNombreFigura(&b);  // b is not selectable
    }
    void TearDown() override {
        olvidaNombreFigura(ida);
        olvidaNombreFigura(idb);
    }
};

}  // namespace

TEST(BufferSeleccion, RecorridoConCuentasDeGolpes) {
    BufferSeleccionGL b(64);
    escribe(b, {hit(5, 9, {1, 4, NOMBRE_EDGE, 0}), hit(1, 2, {2}), hit(3, 3, {3, 4, NOMBRE_VERT, 7})});
    EXPECT_EQ(b.getPrimerRegistro(0), nullptr);

    const uint32_t* r = b.getPrimerRegistro(3);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, b.getDatos() + 3);
    r = b.getSiguienteRegistro();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], 2u);
    EXPECT_EQ(BufferSeleccionGL::numNombres(r), 1u);
    r = b.getSiguienteRegistro();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[3], 7u);
    EXPECT_EQ(b.getSiguienteRegistro(), nullptr);

    // One hit: nothing after the first.
    ASSERT_NE(b.getPrimerRegistro(1), nullptr);
    EXPECT_EQ(b.getSiguienteRegistro(), nullptr);
}

TEST(BufferSeleccion, DesbordadoRecorreHastaLasCuatroUltimasPalabras) {
    // 16 words: a 7-word record, a 4-word record, then five zero words, of
    // which the first makes an empty record at word 11 (< 16 - 4) and the
    // next would start at 14, within the last four.
    BufferSeleccionGL b(16);
    escribe(b, {hit(0, 0, {1, 4, NOMBRE_EDGE, 0}), hit(0, 0, {9})});
    int cuantos = 0;
    for (const uint32_t* r = b.getPrimerRegistro(-1); r != nullptr; r = b.getSiguienteRegistro())
        ++cuantos;
    EXPECT_EQ(cuantos, 3);
}

TEST(BufferSeleccion, RegistrosTruncadosNoSeLeen) {
    struct Caso {
        const char* nombre;
        std::vector<uint32_t> palabras;
        int primeros;  // records a walk over -1 returns
    };
    const std::vector<Caso> casos = {
        // The second record claims 10 names but only 6 words are left.
        {"cuenta que pasa del final", {4, 0, 0, 1, 4, NOMBRE_EDGE, 0, 10, 0, 0, 1, 2, 3, 4}, 1},
        // A count that would wrap a 32-bit sum.
        {"cuenta enorme", {0xFFFFFFFFu, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        // The first record itself does not fit.
        {"primero truncado", {20, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BufferSeleccionFigura b(static_cast<uint32_t>(c.palabras.size()));
        std::copy(c.palabras.begin(), c.palabras.end(), b.getDatos());
        int cuantos = 0;
        for (const uint32_t* r = b.getPrimerRegistro(-1); r != nullptr; r = b.getSiguienteRegistro()) {
            ++cuantos;
            EXPECT_LE(r + BufferSeleccionGL::numNombres(r), b.getDatos() + b.getCapacidad());
        }
        EXPECT_EQ(cuantos, c.primeros);
        // The same records counted by the caller as hits.
        cuantos = 0;
        for (const uint32_t* r = b.getPrimerRegistro(5); r != nullptr; r = b.getSiguienteRegistro())
            ++cuantos;
        EXPECT_EQ(cuantos, c.primeros);
        const uint32_t* cercano = b.getRegistroMasCercano(-1);
        if (cercano != nullptr) {
            EXPECT_LE(cercano + BufferSeleccionGL::numNombres(cercano), b.getDatos() + b.getCapacidad());
        }
        EXPECT_FALSE(b.getFiguraConVertice(-1).valido);
    }
    // A buffer too small for any record.
    BufferSeleccionFigura diminuto(2);
    EXPECT_EQ(diminuto.getPrimerRegistro(-1), nullptr);
    EXPECT_EQ(diminuto.getRegistroMasCercano(-1), nullptr);
}

TEST(BufferSeleccion, MasCercanoPrefiereMasNombresYNoMasProfundo) {
    BufferSeleccionGL b(64);
    // z = 0x80000000 * 2^-31 = 1.0; 0x40000000 -> 0.5.
    escribe(b, {hit(0x80000000u, 0x80000000u, {1, 4, NOMBRE_EDGE}),
                hit(0x40000000u, 0x40000000u, {2, 4, NOMBRE_EDGE}),       // nearer, same count: kept out
                hit(0xC0000000u, 0x90000000u, {3, 4, NOMBRE_VERT, 1}),    // more names, deeper: kept out
                hit(0x80000000u, 0x10000000u, {5, 4, NOMBRE_VERT, 2})});  // more names, min depth nearer
    const uint32_t* r = b.getRegistroMasCercano(4);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], 5u);
    r = b.getRegistroMasCercano(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], 1u);
    EXPECT_EQ(b.getRegistroMasCercano(0), nullptr);
}

TEST_F(BufferFiguras, DecodificaSoloRegistrosConLosNombresDeSuCodigo) {
    BufferSeleccionFigura b(64);
    escribe(b, {hit(0, 0, {ida, 4, NOMBRE_EDGE, 3}), hit(0, 0, {ida, 4, NOMBRE_VPAN, 2}),
                hit(0, 0, {ida, 4, NOMBRE_VERT}), hit(0, 0, {NOMBRE_BASE, 4, NOMBRE_VERT, 1}), hit(0, 0, {ida, 4}),
                hit(0, 0, {0x7FFFFFF0u, 4, NOMBRE_VERT, 1})});
    std::vector<RegistroSeleccion> r;
    for (const uint32_t* n = b.getPrimerRegistro(6); n != nullptr; n = b.getSiguienteRegistro())
        r.push_back(BufferSeleccionFigura::decodificaRegistro(n));
    ASSERT_EQ(r.size(), 6u);
    // An edge carries its index as a name, but decodes without a vertex.
    EXPECT_EQ(r[0].figura, &a);
    EXPECT_EQ(r[0].codigo, NOMBRE_EDGE);
    EXPECT_EQ(r[0].vertice, -1);
    EXPECT_TRUE(r[0].valido);
    EXPECT_EQ(r[1].vertice, 2);
    // A vertex hit without its index, the base name, too few names: nothing.
    for (int i : {2, 3, 4}) {
        EXPECT_EQ(r[static_cast<size_t>(i)].figura, nullptr) << i;
        EXPECT_FALSE(r[static_cast<size_t>(i)].valido) << i;
    }
    // An id that names no live figure.
    EXPECT_EQ(r[5].figura, nullptr);
    EXPECT_EQ(BufferSeleccionFigura::decodificaRegistro(nullptr).vertice, -1);
}

TEST_F(BufferFiguras, PrimeraFiguraSeleccionableYFiguraConVertice) {
    BufferSeleccionFigura buf(64);
    // Only the figure that is not selectable: returned, not marked.
    escribe(buf, {hit(0, 0, {idb, 4, NOMBRE_EDGE, 0})});
    RegistroSeleccion r = buf.getPrimeraFigura(1);
    EXPECT_EQ(r.figura, &b);
    EXPECT_TRUE(r.valido);
    EXPECT_EQ(b.getFlags() & cad::FIGURA_SELECCIONADA, 0u);

    // The selectable one picked by its edge, then one of its vertices later:
    // the vertex hit, marked.
    escribe(buf, {hit(0, 0, {idb, 4, NOMBRE_VERT, 0}), hit(0, 0, {ida, 4, NOMBRE_EDGE, 1}),
                  hit(0, 0, {idb, 4, NOMBRE_VERT, 5}), hit(0, 0, {ida, 4, NOMBRE_VERT, 2})});
    r = buf.getFiguraConVertice(4);
    EXPECT_EQ(r.figura, &a);
    EXPECT_EQ(r.codigo, NOMBRE_VERT);
    EXPECT_EQ(r.vertice, 2);
    EXPECT_TRUE(r.valido);
    EXPECT_NE(a.getFlags() & cad::FIGURA_SELECCIONADA, 0u);

    // Its edge alone: no vertex, not valid.
    r = buf.getFiguraConVertice(2);
    EXPECT_EQ(r.figura, &a);
    EXPECT_FALSE(r.valido);
    EXPECT_FALSE(buf.getFiguraConVertice(0).valido);
}
