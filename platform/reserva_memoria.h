#pragma once
// Memory for many small objects that are made together, on several threads
// at once, and let go of together: a drawing's hundreds of thousands of
// labels. The blocks come from large stretches mapped for the reserve alone,
// taken one after another; none is reused when its object goes, and the
// stretches go back to the system whole once the reserve's maker and the
// last of its objects have let go. Nothing of the C library's allocator is
// used or set: the heaps of the threads that made the objects neither grow
// (a page at a time, under the process's memory-map lock) nor keep the
// memory after the objects are gone.
//
// A class takes part by allocating through reservaObjeto and freeing
// through liberaObjeto (its own operator new and delete): while a thread
// has a TramoReserva, the objects it makes come from that reserve; at any
// other time from the heap, as usual.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace plataforma {

class ReservaMemoria {
public:
    // A new reserve, held once by its maker, who lets go with suelta().
    static ReservaMemoria* crea();
    ReservaMemoria(const ReservaMemoria&) = delete;
    ReservaMemoria& operator=(const ReservaMemoria&) = delete;

    void retiene() { usos_.fetch_add(1, std::memory_order_relaxed); }
    // The last hold let go: the stretches go back to the system.
    void suelta();

    // A new stretch of at least `bytes` (thread-safe); its size in `tamano`.
    char* tomaTrozo(size_t bytes, size_t& tamano);
    // Bytes mapped for the reserve.
    size_t getMapeado() const;

private:
    ReservaMemoria() = default;
    ~ReservaMemoria();

    std::atomic<size_t> usos_{1};
    mutable std::mutex mutex_;
    struct Trozo {
        char* inicio;
        size_t tamano;
    };
    std::vector<Trozo> trozos_;
};

// While it exists, the objects the calling thread makes through
// reservaObjeto come from the reserve (each holds the reserve until it is
// freed). One thread's, on its stack; they nest.
class TramoReserva {
public:
    // `previstos`: about the bytes the thread's objects will take, mapped in
    // one stretch at its first object (pages untouched are never backed).
    explicit TramoReserva(ReservaMemoria* reserva, size_t previstos = 0);
    ~TramoReserva();
    TramoReserva(const TramoReserva&) = delete;
    TramoReserva& operator=(const TramoReserva&) = delete;

    void* reserva(size_t bytes);

private:
    ReservaMemoria* reserva_;
    TramoReserva* anterior_;
    size_t previstos_;
    char* cursor_ = nullptr;
    char* fin_ = nullptr;
};

// A block for an object of that size: from the calling thread's current
// reserve, or the heap. Aligned for any object.
void* reservaObjeto(size_t bytes);
// Frees a block of reservaObjeto, wherever it came from.
void liberaObjeto(void* bloque) noexcept;

}  // namespace plataforma
