// The marker and axis-letter bitmaps decoded into pixels and checked by
// their shapes, the circle's vertex count, the least-axis zeroing and the
// on-screen control list.

#include "canvas/gl/controles_gl.h"
#include "canvas/gl/ejes_gl.h"
#include "canvas/gl/utilidades_gl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Rows from the top, '#' a lit pixel.
std::vector<std::string> pixeles(const uint8_t* bytes, int lado, int bytesFila) {
    std::vector<std::string> filas(static_cast<size_t>(lado), std::string(static_cast<size_t>(lado), '.'));
    for (int f = 0; f < lado; ++f)
        for (int c = 0; c < lado; ++c) {
            const uint8_t b = bytes[f * bytesFila + c / 8];
            if (b & (0x80 >> (c % 8)))
                filas[static_cast<size_t>(lado - 1 - f)][static_cast<size_t>(c)] = '#';
        }
    return filas;
}

TEST(Marcadores, FormasDeLaTabla) {
    using F = std::vector<std::string>;
    EXPECT_EQ(pixeles(bitmapMarcador(1), 9, 2), (F{"#########", "#.......#", "#.......#", "#.......#", "#.......#",
                                                   "#.......#", "#.......#", "#.......#", "#########"}));
    EXPECT_EQ(pixeles(bitmapMarcador(4), 9, 2), (F{"....#....", "....#....", "....#....", "....#....", "#########",
                                                   "....#....", "....#....", "....#....", "....#...."}));
    EXPECT_EQ(pixeles(bitmapMarcador(3), 9, 2), (F{"#.......#", ".#.....#.", "..#...#..", "...#.#...", "....#....",
                                                   "...#.#...", "..#...#..", ".#.....#.", "#.......#"}));
    // The flag's pole is on the left and its cloth at the top.
    EXPECT_EQ(pixeles(bitmapMarcador(7), 9, 2)[0], "#........");
    EXPECT_EQ(pixeles(bitmapMarcador(7), 9, 2)[8], "#########");
    // Every shape but the empty one is symmetric left to right, the flag apart.
    for (int k = 1; k < NUM_MARCADORES; ++k) {
        const auto filas = pixeles(bitmapMarcador(k), 9, 2);
        int encendidos = 0;
        for (const std::string& f : filas)
            for (char c : f)
                encendidos += c == '#';
        EXPECT_GT(encendidos, 8) << k;
        if (k == 7 || k == 10)
            continue;
        for (const std::string& f : filas)
            EXPECT_EQ(f, std::string(f.rbegin(), f.rend())) << k;
    }
    // Indices outside the table give the empty marker.
    for (int fuera : {-1, 13, 200})
        for (const std::string& f : pixeles(bitmapMarcador(fuera), 9, 2))
            EXPECT_EQ(f, ".........") << fuera;
}

TEST(Marcadores, LetrasDeLosEjes) {
    const auto x = pixeles(glifoEje('X'), 16, 2);
    const auto z = pixeles(glifoEje('Z'), 16, 2);
    // X is symmetric both ways; Z has full top and bottom bars and a
    // diagonal from the top right to the bottom left.
    for (size_t f = 0; f < 16; ++f)
        EXPECT_EQ(x[f], std::string(x[f].rbegin(), x[f].rend()));
    EXPECT_EQ(x.front(), x.back());
    EXPECT_EQ(z[1], ".##############.");
    EXPECT_EQ(z[14], ".##############.");
    EXPECT_EQ(z[2][13], '#');
    EXPECT_EQ(z[13][2], '#');
    EXPECT_EQ(glifoEje('W'), nullptr);
}

TEST(Circulo, SesentaYCuatroPasosDanSesentaYCincoVertices) {
    EXPECT_EQ(cuentaVerticesCirculo(64), 65);
    EXPECT_EQ(cuentaVerticesCirculo(0), 0);
}

TEST(AnulaEjeMenor, CasosDeLaTabla) {
    Punto3D r;
    anulaEjeMenor(r, Punto3D(5, 1, 0), Punto3D(0, 0, 0));
    EXPECT_EQ(r, Punto3D(5, 1, 0));
    anulaEjeMenor(r, Punto3D(5, 1, 3), Punto3D(0, 0, 0));
    EXPECT_EQ(r, Punto3D(5, 0, 3));
    anulaEjeMenor(r, Punto3D(1, 5, 0.5), Punto3D(0, 0, 0));
    EXPECT_EQ(r, Punto3D(1, 5, 0));
    anulaEjeMenor(r, Punto3D(1, 5, 3), Punto3D(0, 0, 0));
    EXPECT_EQ(r, Punto3D(0, 5, 3));
}

class ControlPrueba : public ControlGL {
public:
    explicit ControlPrueba(std::vector<std::string>* registro, const char* nombre)
        : registro_(registro), nombre_(nombre) {}
    void inicializa() override {}
    void dibuja() override {}
    void mueveRaton(const float*) override { registro_->push_back(nombre_ + ".mueve"); }
    void pulsaBoton(const float* p, int b) override {
        ControlGL::pulsaBoton(p, b);
        registro_->push_back(nombre_ + ".pulsa");
    }
    void sueltaBoton(const float* p, int b) override {
        ControlGL::sueltaBoton(p, b);
        registro_->push_back(nombre_ + ".suelta");
    }

private:
    std::vector<std::string>* registro_;
    std::string nombre_;
};

TEST(ControlesGL, UnaPulsacionCapturaYLoQueSigueVaAlCapturado) {
    std::vector<std::string> registro;
    ControlesGL lista;
    lista.reordena(300, 200);  // an empty list only stores the size
    auto* a = new ControlPrueba(&registro, "a");
    auto* b = new ControlPrueba(&registro, "b");
    a->setRectangulo(0, 0, 10, 10);
    b->setRectangulo(20, 0, 30, 10);
    lista.anade(a);
    lista.anade(b);

    const float fuera[2] = {50, 50}, enA[2] = {5, 5}, enB[2] = {25, 5};
    EXPECT_FALSE(lista.pulsaBoton(fuera, 1));
    EXPECT_FALSE(lista.tieneCaptura());
    EXPECT_TRUE(lista.pulsaBoton(enA, 1));
    EXPECT_TRUE(lista.tieneCaptura());
    EXPECT_TRUE(a->estaPulsado());
    lista.mueveRaton(enB);  // captured: only a hears it
    EXPECT_TRUE(lista.sueltaBoton(enB, 1));
    EXPECT_FALSE(lista.tieneCaptura());
    EXPECT_FALSE(lista.sueltaBoton(enB, 1));
    lista.mueveRaton(enB);
    EXPECT_EQ(registro, (std::vector<std::string>{"a.pulsa", "a.mueve", "a.suelta", "b.mueve"}));
}

TEST(ControlesGL, ColumnaALaIzquierdaDesdeArriba) {
    std::vector<std::string> registro;
    ControlesGL lista;
    auto* a = new ControlPrueba(&registro, "a");
    auto* b = new ControlPrueba(&registro, "b");
    a->setRectangulo(100, 100, 120, 110);  // 20 x 10
    b->setRectangulo(0, 0, 10, 30);        // 10 x 30
    lista.anade(a);
    lista.anade(b);
    lista.setDisposicion(0, 0, 5.0f, 2.0f);
    lista.reordena(300, 200);
    // x = margin + (Wmax - w)/2; y = alto - (h + margin + o).
    const float* ra = a->getRectangulo();
    const float* rb = b->getRectangulo();
    EXPECT_FLOAT_EQ(ra[0], 2.0f);
    EXPECT_FLOAT_EQ(ra[1], 200 - (10 + 2));
    EXPECT_FLOAT_EQ(ra[2], 22.0f);
    EXPECT_FLOAT_EQ(rb[0], 2.0f + 5.0f);
    EXPECT_FLOAT_EQ(rb[1], 200 - (30 + 2 + 15));
}

}  // namespace
