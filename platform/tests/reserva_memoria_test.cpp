// A reserve of memory for objects made together on several threads: the
// objects keep what was written into them, come from the reserve's own
// stretches while a thread has a part of it, from the heap otherwise, and
// the stretches go back to the system once the maker and the last object
// have let go, whatever order they go in.

#include "platform/reserva_memoria.h"

#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

struct Objeto {
    explicit Objeto(size_t i) {
        for (size_t k = 0; k < 12; ++k)
            valores[k] = i * 100 + k;
    }
    static void* operator new(size_t bytes) { return plataforma::reservaObjeto(bytes); }
    static void operator delete(void* p) noexcept { plataforma::liberaObjeto(p); }
    size_t valores[12];
};

// Whether the page that holds the address is mapped in the process.
bool mapeada(const void* p) {
    const auto pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    void* inicio = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) / pagina * pagina);
    return msync(inicio, pagina, MS_ASYNC) == 0 || errno != ENOMEM;
}

TEST(ReservaMemoria, LosObjetosDeVariosHilosVuelvenJuntosAlSistema) {
    const size_t n = 200000;
    std::vector<Objeto*> objetos(n, nullptr);
    plataforma::ReservaMemoria* reserva = plataforma::ReservaMemoria::crea();
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        plataforma::TramoReserva tramo(reserva);
        for (size_t i = desde; i < hasta; ++i)
            objetos[i] = new Objeto(i);
    });
    const size_t mapeado = reserva->getMapeado();
    EXPECT_GE(mapeado, n * sizeof(Objeto));
    EXPECT_LE(mapeado, n * (sizeof(Objeto) + 16) + (plataforma::nucleosDisponibles() + 1) * (size_t{1} << 20));
    // The maker lets go first: the objects still hold the reserve.
    reserva->suelta();
    size_t malos = 0;
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < 12; ++k)
            malos += objetos[i]->valores[k] != i * 100 + k;
    EXPECT_EQ(malos, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(objetos[7]) % alignof(std::max_align_t), 0u);
    const Objeto* muestra = objetos[n / 2];
    ASSERT_TRUE(mapeada(muestra));
    // Freed in another order than made: the last one returns the stretches.
    for (size_t i = n; i-- > 0;)
        delete objetos[i];
#if !defined(__SANITIZE_ADDRESS__)
    // (Under the address sanitizer the stretches are heap blocks.)
    EXPECT_FALSE(mapeada(muestra)) << "the reserve's stretches went back to the system";
#endif

    // Outside a part of a reserve the objects come from the heap.
    Objeto* suelto = new Objeto(3);
    EXPECT_EQ(suelto->valores[11], 311u);
    delete suelto;
}

}  // namespace
