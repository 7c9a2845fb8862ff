#include "platform/paralelo.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace plataforma {

namespace {

// One call of enParalelo: the notices its ranges recorded.
struct Trabajo {
    // Never 0 and never reused, unlike the address of a call's record.
    uint64_t serie;
    std::mutex cierre;
    std::vector<Aviso> avisos;

    void anota(Aviso aviso) {
        const std::lock_guard<std::mutex> guarda(cierre);
        if (std::find(avisos.begin(), avisos.end(), aviso) == avisos.end())
            avisos.push_back(aviso);
    }
};

std::atomic<uint64_t> series{0};

// The work the thread is running a range of, if any.
thread_local Trabajo* actual = nullptr;
// The last notice this thread recorded and the work it went to: a notice
// recorded at every change of a figure takes the lock once per range, not
// once per change.
thread_local uint64_t serieAnotada = 0;
thread_local Aviso avisoAnotado = nullptr;

// Runs one range as part of the work, and leaves the thread as it found it
// (the calling thread may itself be running a range of other work).
template <class F>
void comoParteDe(Trabajo& trabajo, F&& f) {
    Trabajo* const antes = actual;
    actual = &trabajo;
    struct Restaura {
        Trabajo* antes;
        ~Restaura() { actual = antes; }
    } restaura{antes};
    f();
}

}  // namespace

bool enTrabajoParalelo() { return actual != nullptr; }

void preparaMonticulo(size_t bytes) {
#if defined(__GLIBC__)
    // The heap of a thread other than the main one grows by what each
    // allocation lacks, a page at a time, and each growth opens the next
    // pages of the heap's reserved range under the process's memory-map
    // lock. Blocks well below the size the C library maps on its own come
    // from the heap: taking them one after another opens the range in a few
    // large steps, and freeing them hands their pages back while the range
    // stays open, so that the work's small blocks then grow the heap without
    // taking that lock. No setting of the allocator changes.
    constexpr size_t kBloque = size_t{64} << 10;
    constexpr size_t kMaximo = 768;  // 48 MB, within one thread heap's 64 MB
    void* bloques[kMaximo];
    const size_t n = std::min(bytes / kBloque, kMaximo);
    for (size_t i = 0; i < n; ++i)
        bloques[i] = std::malloc(kBloque);
    for (size_t i = n; i-- > 0;)
        std::free(bloques[i]);
#else
    (void)bytes;
#endif
}

void devuelveMemoriaLibre() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

size_t nucleosDisponibles() {
    // The CPUs this thread may run on (a program started with taskset, or in
    // a container limited to some cores, sees those only); the machine's
    // count when the mask cannot be read.
    cpu_set_t mascara;
    CPU_ZERO(&mascara);
    if (sched_getaffinity(0, sizeof mascara, &mascara) == 0) {
        const int n = CPU_COUNT(&mascara);
        if (n > 0)
            return static_cast<size_t>(n);
    }
    return std::max<size_t>(1, std::thread::hardware_concurrency());
}

void avisaAlTerminar(Aviso aviso) {
    if (aviso == nullptr)
        return;
    if (actual == nullptr) {
        aviso();
        return;
    }
    if (serieAnotada == actual->serie && avisoAnotado == aviso)
        return;
    actual->anota(aviso);
    serieAnotada = actual->serie;
    avisoAnotado = aviso;
}

void enParalelo(size_t n, const std::function<void(size_t, size_t)>& trabajo, size_t minimoParalelo) {
    if (n == 0)
        return;
    Trabajo comun;
    comun.serie = series.fetch_add(1, std::memory_order_relaxed) + 1;
    // After every range: the notices, in the calling thread (to the work it
    // is part of, if any), and then the first exception.
    const auto termina = [&comun](std::exception_ptr error) {
        for (Aviso aviso : comun.avisos)
            avisaAlTerminar(aviso);
        if (error)
            std::rethrow_exception(error);
    };
    const size_t nucleos = std::min<size_t>(16, nucleosDisponibles());
    const size_t hilos = n < minimoParalelo ? 1 : std::min(nucleos, n);
    if (hilos <= 1) {
        std::exception_ptr error;
        try {
            comoParteDe(comun, [&] { trabajo(0, n); });
        } catch (...) {
            error = std::current_exception();
        }
        termina(error);
        return;
    }
    std::vector<std::exception_ptr> errores(hilos);
    std::vector<std::thread> trabajadores;
    trabajadores.reserve(hilos - 1);
    auto tramo = [&](size_t k) {
        const size_t inicio = n * k / hilos, fin = n * (k + 1) / hilos;
        try {
            comoParteDe(comun, [&] { trabajo(inicio, fin); });
        } catch (...) {
            errores[k] = std::current_exception();
        }
    };
    try {
        for (size_t k = 1; k < hilos; ++k)
            trabajadores.emplace_back(tramo, k);
    } catch (...) {
        // No thread to be had: what was not started runs here.
        for (size_t k = trabajadores.size() + 1; k < hilos; ++k)
            tramo(k);
    }
    tramo(0);
    for (std::thread& t : trabajadores)
        t.join();
    std::exception_ptr primero;
    for (const std::exception_ptr& e : errores)
        if (e && !primero)
            primero = e;
    termina(primero);
}

void preparaMemoria(void* inicio, size_t bytes) {
#ifdef __linux__
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
    // Whole pages only: the partial ones at the ends are left to the first
    // write. Parts of at least 4 MiB, on up to four threads (more threads
    // only wait on one another in the kernel).
    const long tamPagina = sysconf(_SC_PAGESIZE);
    if (inicio == nullptr || tamPagina <= 0)
        return;
    const uintptr_t pagina = static_cast<uintptr_t>(tamPagina);
    const uintptr_t desde = (reinterpret_cast<uintptr_t>(inicio) + pagina - 1) / pagina * pagina;
    const uintptr_t hasta = (reinterpret_cast<uintptr_t>(inicio) + bytes) / pagina * pagina;
    if (hasta <= desde)
        return;
    const size_t paginas = (hasta - desde) / pagina;
    const size_t partes = std::clamp<size_t>((hasta - desde) >> 22, 1, 4);
    enParalelo(
        partes,
        [&](size_t a, size_t b) {
            for (size_t k = a; k < b; ++k) {
                const uintptr_t p0 = desde + paginas * k / partes * pagina;
                const uintptr_t p1 = desde + paginas * (k + 1) / partes * pagina;
                if (p1 > p0)
                    madvise(reinterpret_cast<void*>(p0), p1 - p0, MADV_POPULATE_WRITE);
            }
        },
        1);
#else
    (void)inicio;
    (void)bytes;
#endif
}

}  // namespace plataforma
