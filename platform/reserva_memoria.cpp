/*
 * Hands out memory for objects, either from the heap or, while a TramoReserva is active in the
 * thread, by advancing a cursor through large stretches owned by a ReservaMemoria. A header before
 * each block records its origin, so liberaObjeto can return it without knowing how it was
 * obtained. Blocks from a reserve are not freed singly: each counts as a use, and the stretches go
 * together when the last use is released.
 */
#include "platform/reserva_memoria.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace plataforma {

namespace {

// Each block is preceded by the reserve it came from (none: the heap), in a
// header that keeps the block aligned for any object.
constexpr size_t kCabecera = alignof(std::max_align_t) > sizeof(void*) ? alignof(std::max_align_t) : sizeof(void*);
constexpr size_t kTrozo = size_t{1} << 20;

thread_local TramoReserva* tramoActual = nullptr;

// Under the address sanitizer the stretches come from the heap, which its
// leak checker reads for the pointers the objects hold.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kDelMonticulo = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kDelMonticulo = true;
#else
constexpr bool kDelMonticulo = false;
#endif
#else
constexpr bool kDelMonticulo = false;
#endif

// Rounds up to a multiple of kCabecera: if that is 16, 20 becomes 32 and 32 stays 32.
size_t alineado(size_t bytes) { return (bytes + kCabecera - 1) / kCabecera * kCabecera; }

}  // namespace

ReservaMemoria* ReservaMemoria::crea() { return new ReservaMemoria(); }

ReservaMemoria::~ReservaMemoria() {
    for (const Trozo& t : trozos_) {
        if (kDelMonticulo)
            std::free(t.inicio);
        else
            munmap(t.inicio, t.tamano);
    }
}

// fetch_sub gives the count before the decrement, so 1 means the last use. The acquire-release
// order makes other threads' earlier writes visible before the destruction.
void ReservaMemoria::suelta() {
    if (usos_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

char* ReservaMemoria::tomaTrozo(size_t bytes, size_t& tamano) {
    // Both candidates are multiples of kCabecera, as aligned_alloc requires of its size.
    tamano = std::max(kTrozo, alineado(bytes));
    void* p = kDelMonticulo ? std::aligned_alloc(kCabecera, tamano)
                            : mmap(nullptr, tamano, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure as MAP_FAILED, aligned_alloc as null.
    if (p == MAP_FAILED || p == nullptr)
        throw std::bad_alloc();
    std::lock_guard<std::mutex> cerrojo(mutex_);
    trozos_.push_back({static_cast<char*>(p), tamano});
    return static_cast<char*>(p);
}

size_t ReservaMemoria::getMapeado() const {
    std::lock_guard<std::mutex> cerrojo(mutex_);
    size_t total = 0;
    for (const Trozo& t : trozos_)
        total += t.tamano;
    return total;
}

// Remembers the enclosing stretch so that they can nest; they must end in reverse order, in the
// thread that began them.
TramoReserva::TramoReserva(ReservaMemoria* reserva, size_t previstos)
    : reserva_(reserva), anterior_(tramoActual), previstos_(previstos) {
    tramoActual = this;
}

TramoReserva::~TramoReserva() { tramoActual = anterior_; }

void* TramoReserva::reserva(size_t bytes) {
    const size_t total = kCabecera + alineado(bytes);
    // What is left of the old stretch stays unused, but is still released with the reserve.
    if (cursor_ == nullptr || static_cast<size_t>(fin_ - cursor_) < total) {
        size_t tamano = 0;
        cursor_ = reserva_->tomaTrozo(std::max(total, previstos_), tamano);
        // The forecast sizes the first stretch only.
        previstos_ = 0;
        fin_ = cursor_ + tamano;
    }
    char* bloque = cursor_;
    cursor_ += total;
    reserva_->retiene();
    *reinterpret_cast<ReservaMemoria**>(bloque) = reserva_;
    return bloque + kCabecera;
}

void* reservaObjeto(size_t bytes) {
    if (tramoActual != nullptr)
        return tramoActual->reserva(bytes);
    char* bloque = static_cast<char*>(::operator new(kCabecera + bytes));
    *reinterpret_cast<ReservaMemoria**>(bloque) = nullptr;
    return bloque + kCabecera;
}

// Goes by the header and not by tramoActual, so a block may outlive its TramoReserva or be freed
// in another thread.
void liberaObjeto(void* p) noexcept {
    if (p == nullptr)
        return;
    char* bloque = static_cast<char*>(p) - kCabecera;
    ReservaMemoria* reserva = *reinterpret_cast<ReservaMemoria**>(bloque);
    if (reserva != nullptr)
        reserva->suelta();
    else
        ::operator delete(bloque);
}

}  // namespace plataforma
