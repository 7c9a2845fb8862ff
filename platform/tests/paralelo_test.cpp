#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <sched.h>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The ranges cover [0, n) once, without gap or overlap, below and above
// the size worth threads, and the work of a large n runs in several threads.
TEST(EnParalelo, RangesCoverEveryIndexOnce) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{2047}, size_t{2048}, size_t{100003}}) {
        std::vector<int> vistos(n, 0);
        std::mutex m;
        std::set<std::thread::id> hilos;
        std::vector<std::pair<size_t, size_t>> tramos;
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i)
                ++vistos[i];
            std::lock_guard<std::mutex> cierre(m);
            hilos.insert(std::this_thread::get_id());
            tramos.emplace_back(desde, hasta);
        });
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(vistos[i], 1) << "n " << n << ", index " << i;
        if (n == 0) {
            EXPECT_TRUE(tramos.empty());
        } else if (n < 2048) {
            EXPECT_EQ(tramos, (std::vector<std::pair<size_t, size_t>>{{0, n}})) << "n " << n;
        } else if (plataforma::nucleosDisponibles() > 1) {
            EXPECT_GT(hilos.size(), 1u) << "n " << n;
        }
    }
}

// Work runs in as many threads as the CPUs the program may use, not as the
// machine has: limited to one core it runs in the calling thread alone,
// limited to two in two threads.
TEST(EnParalelo, TantosHilosComoNucleosPermitidos) {
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> permitidos;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &original))
            permitidos.push_back(c);
    EXPECT_EQ(plataforma::nucleosDisponibles(), permitidos.size());
    for (size_t cuantos : {size_t{1}, size_t{2}}) {
        if (permitidos.size() < cuantos)
            continue;
        cpu_set_t limitada;
        CPU_ZERO(&limitada);
        for (size_t k = 0; k < cuantos; ++k)
            CPU_SET(permitidos[k], &limitada);
        ASSERT_EQ(sched_setaffinity(0, sizeof limitada, &limitada), 0);
        EXPECT_EQ(plataforma::nucleosDisponibles(), cuantos);
        std::mutex m;
        std::set<std::thread::id> hilos;
        size_t tramos = 0;
        plataforma::enParalelo(100000, [&](size_t, size_t) {
            std::lock_guard<std::mutex> cierre(m);
            hilos.insert(std::this_thread::get_id());
            ++tramos;
        });
        sched_setaffinity(0, sizeof original, &original);
        EXPECT_EQ(tramos, cuantos);
        EXPECT_EQ(hilos.size(), cuantos);
    }
}

// An exception in any range reaches the caller, once every range has ended.
TEST(EnParalelo, ExceptionReachesTheCallerAfterAllRanges) {
    std::atomic<size_t> hechos{0};
    const size_t n = 50000;
    EXPECT_THROW(plataforma::enParalelo(n,
                                        [&](size_t desde, size_t hasta) {
                                            hechos += hasta - desde;
                                            if (desde <= n / 2 && n / 2 < hasta)
                                                throw std::runtime_error("fallo");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(hechos.load(), n);
}

}  // namespace

namespace {

// What the notices below saw: on which thread they were called, and how
// many ranges had ended by then.
std::thread::id hiloDelAviso;
size_t avisosDados = 0;
std::atomic<size_t> tramosTerminados{0};
size_t terminadosAlAvisar = 0;
bool dentroAlAvisar = true;

void avisoDePrueba() noexcept {
    hiloDelAviso = std::this_thread::get_id();
    ++avisosDados;
    terminadosAlAvisar = tramosTerminados.load();
    dentroAlAvisar = plataforma::enTrabajoParalelo();
}

void otroAviso() noexcept { ++avisosDados; }

void olvidaAvisos() {
    hiloDelAviso = std::thread::id();
    avisosDados = 0;
    tramosTerminados = 0;
    terminadosAlAvisar = 0;
    dentroAlAvisar = true;
}

}  // namespace

// A notice recorded by the work, on every thread and at every index, is given
// once, on the calling thread, after every range has ended and outside the
// work: with threads, in the calling thread alone, and from work started
// inside other work (it goes on to the outermost caller).
TEST(EnParalelo, NoticesReachTheCallerOnceAfterTheWork) {
    struct Caso {
        const char* nombre;
        size_t n;
        bool anidado;
    };
    for (const Caso& caso : {Caso{"threads", 100003, false}, Caso{"calling thread alone", 100, false},
                             Caso{"work inside work", 4, true}}) {
        SCOPED_TRACE(caso.nombre);
        olvidaAvisos();
        std::atomic<size_t> fuera{0};
        std::atomic<size_t> tramos{0};
        const auto trabajo = [&](size_t desde, size_t hasta) {
            ++tramos;
            for (size_t i = desde; i < hasta; ++i) {
                if (!plataforma::enTrabajoParalelo())
                    ++fuera;
                plataforma::avisaAlTerminar(&avisoDePrueba);
            }
            ++tramosTerminados;
        };
        if (caso.anidado)
            plataforma::enParalelo(
                caso.n,
                [&](size_t desde, size_t hasta) {
                    for (size_t i = desde; i < hasta; ++i)
                        plataforma::enParalelo(4096, trabajo, 1);
                },
                1);
        else
            plataforma::enParalelo(caso.n, trabajo);
        EXPECT_EQ(fuera.load(), 0u);
        EXPECT_EQ(avisosDados, 1u);
        EXPECT_EQ(hiloDelAviso, std::this_thread::get_id());
        EXPECT_EQ(terminadosAlAvisar, tramos.load());
        EXPECT_FALSE(dentroAlAvisar);
        EXPECT_FALSE(plataforma::enTrabajoParalelo());
    }
}

// Outside the work a notice is given at once; two notices recorded inside
// are each given once; work that throws still gives its notices, and then
// the exception.
TEST(EnParalelo, NoticesOutsideTheWorkAndWhenItThrows) {
    olvidaAvisos();
    plataforma::avisaAlTerminar(&avisoDePrueba);
    EXPECT_EQ(avisosDados, 1u);
    EXPECT_EQ(hiloDelAviso, std::this_thread::get_id());

    olvidaAvisos();
    plataforma::enParalelo(10000, [](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            plataforma::avisaAlTerminar(&avisoDePrueba);
            plataforma::avisaAlTerminar(&otroAviso);
        }
    });
    EXPECT_EQ(avisosDados, 2u);

    olvidaAvisos();
    EXPECT_THROW(plataforma::enParalelo(10000,
                                        [](size_t desde, size_t) {
                                            plataforma::avisaAlTerminar(&avisoDePrueba);
                                            if (desde == 0)
                                                throw std::runtime_error("fallo");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(avisosDados, 1u);
    EXPECT_EQ(hiloDelAviso, std::this_thread::get_id());
}

// Preparing the heaps of the worker threads leaves what they then allocate
// as it would be: many small blocks, each holding what was written into it.
TEST(EnParalelo, HeapsPreparedAheadServeTheSmallBlocksOfTheWork) {
    const size_t n = 100000;
    std::vector<std::vector<int>*> bloques(n, nullptr);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        plataforma::preparaMonticulo((hasta - desde) * 256);
        for (size_t i = desde; i < hasta; ++i)
            bloques[i] = new std::vector<int>(1 + i % 40, static_cast<int>(i));
    });
    plataforma::preparaMonticulo(0);
    size_t malos = 0;
    for (size_t i = 0; i < n; ++i) {
        malos += bloques[i]->size() != 1 + i % 40 || bloques[i]->back() != static_cast<int>(i);
        delete bloques[i];
    }
    EXPECT_EQ(malos, 0u);
}

#if defined(__GLIBC__)
// Preparing the heaps changes nothing for the rest of the process: a large
// block allocated afterwards is still mapped on its own, as the C library
// does by default, and goes back to the system whole when it is freed (a
// heap setting for the whole process would keep it among the small blocks).
TEST(EnParalelo, PreparingTheHeapsLeavesLargeBlocksMappedOnTheirOwn) {
    plataforma::enParalelo(
        64, [](size_t, size_t) { plataforma::preparaMonticulo(size_t{16} << 20); }, 1);
    plataforma::preparaMonticulo(size_t{16} << 20);
    const auto antes = mallinfo2();
    void* grande = std::malloc(size_t{24} << 20);
    ASSERT_NE(grande, nullptr);
    const auto durante = mallinfo2();
    EXPECT_EQ(durante.hblks, antes.hblks + 1) << "a 24 MB block is mapped on its own";
    std::free(grande);
    EXPECT_EQ(mallinfo2().hblks, antes.hblks);
}
#endif

// Backing memory ahead leaves its contents as they were: a fresh block, a
// written block seen through ranges that start and end inside pages, and
// empty or absent ranges.
TEST(PreparaMemoria, ElContenidoNoCambia) {
    std::vector<double> fresco;
    fresco.reserve(3000000);
    plataforma::preparaMemoria(fresco.data(), fresco.capacity() * sizeof(double));
    fresco.resize(fresco.capacity(), 0.0);
    EXPECT_EQ(fresco.front(), 0.0);
    EXPECT_EQ(fresco.back(), 0.0);

    std::vector<unsigned char> escrito(20 << 20);
    for (size_t i = 0; i < escrito.size(); ++i)
        escrito[i] = static_cast<unsigned char>(i * 7 + 3);
    const std::pair<size_t, size_t> rangos[] = {
        {0, escrito.size()}, {5, 12345}, {4095, 8 << 20}, {100, 0}, {escrito.size() - 1, 1}};
    for (const auto& [desde, bytes] : rangos)
        plataforma::preparaMemoria(escrito.data() + desde, bytes);
    plataforma::preparaMemoria(nullptr, 1 << 20);
    size_t distintos = 0;
    for (size_t i = 0; i < escrito.size(); ++i)
        distintos += escrito[i] != static_cast<unsigned char>(i * 7 + 3);
    EXPECT_EQ(distintos, 0u);
}
