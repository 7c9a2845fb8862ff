// The plug-in's container: misuse ends the command with its message and
// leaves the container as it was; growth of the block table; elements with
// constructors built and destroyed per block; and random sequences of
// operations against std::vector.
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/base/error.h"
#include "tunnel/base/tests/textos_prueba.h"
#include "tunnel/comun/vector.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using galerix::errorLeve;
using galerix::Vector;
using pruebas_galerix::contiene;

namespace {

// Appends one element at a time, so the lists used in the misuse cases are built by the same path
// that callers use.
Vector<int> deLista(std::initializer_list<int> l) {
    Vector<int> v;
    for (int x : l)
        v.anade(x);
    return v;
}

// Goes up to getNumElementos and reads through operator[], so one comparison checks the count, the
// order and the values.
std::vector<int> comoStd(const Vector<int>& v) {
    std::vector<int> r;
    for (int i = 0; i < v.getNumElementos(); ++i)
        r.push_back(v[i]);
    return r;
}

// Counts the live objects of its type.
struct Contado {
    static int vivos;
    std::string texto = "x";
    Contado() { ++vivos; }
    Contado(const Contado& o) : texto(o.texto) { ++vivos; }
    // Assignment leaves vivos alone: the target was counted when it was constructed, and no object
    // appears or goes.
    Contado& operator=(const Contado&) = default;
    ~Contado() { --vivos; }
};
int Contado::vivos = 0;

}  // namespace

TEST(VectorGalerix, LosErroresTerminanLaOrdenYDejanElContenedor) {
    pruebas_galerix::Instalacion inst;
    Vector<int> v = deLista({10, 11, 12, 13, 14});
    // With five elements the last index is 4, so 5 is the first one past the end.
    EXPECT_THROW(v[5], errorLeve);
    EXPECT_THROW(v.getElemento(-1), errorLeve);
    EXPECT_TRUE(contiene(inst.interfaz.texto(), "ALERTA: ERROR: Índice fuera de rango en una lista."))
        << inst.interfaz.texto();
    Vector<int> vacio;
    EXPECT_THROW(vacio.getUltimo(), errorLeve);

    struct Caso {
        int i, n;
        bool falla;
        std::vector<int> queda;
    };
    // i is the first position to remove and n how many. {3, 2} ends exactly at the count, 5, and
    // is valid; {3, 3} would need position 5 and must fail. queda is compared only in the cases
    // that succeed.
    const Caso casos[] = {
        {0, 3, false, {13, 14}},          // the last two remain
        {2, 1, false, {10, 11, 13, 14}},  //
        {3, 2, false, {10, 11, 12}},      // up to the end
        {5, 1, true, {}},                 // i at the count
        {-1, 1, true, {}},                //
        {1, 0, true, {}},                 // no elements
        {3, 3, true, {}},                 // runs past the end
        {0, 6, true, {}},                 //
    };
    for (const auto& c : casos) {
        Vector<int> w = deLista({10, 11, 12, 13, 14});
        SCOPED_TRACE(std::to_string(c.i) + "," + std::to_string(c.n));
        if (c.falla) {
            EXPECT_THROW(w.borra(c.i, c.n), errorLeve);
            // A refused removal must not have removed a part: all five elements are still there,
            // in order.
            EXPECT_EQ(comoStd(w), (std::vector<int>{10, 11, 12, 13, 14}));
        } else {
            w.borra(c.i, c.n);
            EXPECT_EQ(comoStd(w), c.queda);
        }
    }
    Vector<int> dos = deLista({1, 2});
    // Forgets the messages of the loop above, so the text looked for below can only come from the
    // next two calls.
    inst.interfaz.lineas.clear();
    EXPECT_THROW(dos.borra(2, 1), errorLeve);
    EXPECT_THROW(dos.borra(0, 0), errorLeve);
    EXPECT_TRUE(contiene(inst.interfaz.texto(), "Número de elementos no válido en una lista."))
        << inst.interfaz.texto();

    Vector<int> w = deLista({1, 2, 3});
    w.inserta(0, 0);
    // The count is 4 after the insertion at the front, so position 4 is an append.
    w.inserta(4, 4);
    // w[1] is 1 here. That value must arrive at position 2 although the insertion shifts elements
    // of the container it was read from.
    w.inserta(2, w[1]);  // an element of the same container
    EXPECT_EQ(comoStd(w), (std::vector<int>{0, 1, 1, 2, 3, 4}));
    // The count is 6, so 7 is the first position refused; 6 would still be an append.
    EXPECT_THROW(w.inserta(7, 9), errorLeve);
    EXPECT_THROW(w.inserta(-1, 9), errorLeve);
    EXPECT_EQ(w.getNumElementos(), 6);
}

TEST(VectorGalerix, LaTablaCreceYLosElementosSeConstruyenPorBloque) {
    Vector<double> v;
    std::vector<int> tablas;
    // 128 * 251 elements fill 251 blocks of 128, one more than a table of 250 holds, which forces
    // the last growth.
    for (int i = 0; i < 128 * 251; ++i) {
        v.anade(i);
        if (tablas.empty() || tablas.back() != v.getNumBloques())
            tablas.push_back(v.getNumBloques());
    }
    // Each growth adds a quarter, rounded down: 128 + 32 = 160, 160 + 40 = 200, 200 + 50 = 250,
    // 250 + 62 = 312.
    EXPECT_EQ(tablas, (std::vector<int>{128, 160, 200, 250, 312}));
    EXPECT_EQ(v[128 * 251 - 1], 128 * 251 - 1);
    // Emptied, the storage stays and plain records come zero-filled.
    v.vacia();
    EXPECT_EQ(v.getNumElementos(), 0);
    v.setNumElementos(3);
    // The 2.0 is left from the first loop: raising the count after vacia uncovers the old values
    // and does not clear them.
    EXPECT_EQ(v[2], 2.0);
    Vector<double> ceros;
    ceros.anade(1);
    ceros.setNumElementos(128);
    EXPECT_EQ(ceros[127], 0.0);

    {
        Vector<Contado> c;
        Contado uno;
        uno.texto = "uno";
        c.anade(uno);
        // One append constructs the whole block of 128 elements; the other live object is uno.
        EXPECT_EQ(Contado::vivos, 1 + 128);
        for (int i = 0; i < 128; ++i)
            c.anade(uno);
        // Element 129 needs a second block, so 128 more objects are constructed.
        EXPECT_EQ(Contado::vivos, 1 + 256);
        Vector<Contado> copia;
        copia = c;
        Vector<Contado>& misma = copia;
        copia = misma;  // assigned to itself: nothing changes
        EXPECT_EQ(copia.getNumElementos(), 129);
        EXPECT_EQ(copia[128].texto, "uno");
        c.libera();
        // The 256 objects of c are gone; those left are uno and the two blocks of copia.
        EXPECT_EQ(Contado::vivos, 1 + 256);
        EXPECT_EQ(c.getNumElementos(), 0);
    }
    EXPECT_EQ(Contado::vivos, 0);
    EXPECT_EQ(Vector<int>(200).getTamBloque(), 256);
}

// Random appends, insertions, removals, reads and copies give what
// std::vector gives.
TEST(VectorGalerix, SecuenciasAlAzarComoStdVector) {
    pruebas_galerix::Instalacion inst;
    // The fixed seed repeats the same operations on every run, so a failure can be reproduced.
    std::mt19937 azar(20031);
    for (int ronda = 0; ronda < 40; ++ronda) {
        Vector<int> v;
        std::vector<int> s;
        for (int paso = 0; paso < 600; ++paso) {
            int op = static_cast<int>(azar() % 10);
            int n = static_cast<int>(s.size());
            if (op < 5) {
                int x = static_cast<int>(azar());
                // anade answers the index of the new element, which is the count before the call.
                EXPECT_EQ(v.anade(x), n);
                s.push_back(x);
            } else if (op == 5) {
                // Draws from -1 to n: with n = 3 the values are -1 to 3, where -1 must be refused
                // and 3 appends.
                int i = static_cast<int>(azar() % static_cast<unsigned>(n + 2)) - 1;
                int x = static_cast<int>(azar());
                if (i < 0 || i > n) {
                    EXPECT_THROW(v.inserta(i, x), errorLeve);
                } else {
                    v.inserta(i, x);
                    s.insert(s.begin() + i, x);
                }
            } else if (op == 6) {
                int i = static_cast<int>(azar() % static_cast<unsigned>(n + 1));
                // Draws from -1 to 3, so counts that are negative, zero or run past the end all
                // turn up.
                int k = static_cast<int>(azar() % 5) - 1;
                if (i >= n || k <= 0 || i + k > n) {
                    EXPECT_THROW(v.borra(i, k), errorLeve);
                } else {
                    v.borra(i, k);
                    s.erase(s.begin() + i, s.begin() + i + k);
                }
            } else if (op == 7) {
                int i = static_cast<int>(azar() % static_cast<unsigned>(n + 1));
                if (i < n)
                    EXPECT_EQ(v[i], s[static_cast<size_t>(i)]);
                else
                    EXPECT_THROW(v[i], errorLeve);
            } else if (op == 8) {
                Vector<int> c(v);
                // Copying out and back must change nothing, so s is not touched.
                v = c;
            } else if (n > 0) {
                int x = static_cast<int>(azar());
                v.getUltimo() = x;
                s.back() = x;
            }
            // Stops at the first step where the counts differ, since later positions are drawn
            // from the size of s.
            ASSERT_EQ(v.getNumElementos(), static_cast<int>(s.size()));
        }
        EXPECT_EQ(comoStd(v), s);
    }
}
