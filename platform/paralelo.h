#pragma once
// Work split over the machine's cores, for loops whose iterations are
// independent and touch no shared state but their own slots of an output.
//
// What the work may not do on its threads it leaves for later: a notice that
// has one listener on one thread (a drawing cache told of changed figures)
// is recorded by the work (avisaAlTerminar) and given once, on the thread
// that called enParalelo, after every range has ended. These are the only
// threads of the suite, so such a listener is never called on two threads
// at once.
#include <cstddef>
#include <functional>

namespace plataforma {

// The cores the calling thread may run on: those of its CPU affinity mask
// (a program limited to four cores gets 4), at least 1.
size_t nucleosDisponibles();

// Calls trabajo(inicio, fin) over consecutive ranges that cover [0, n) once,
// in as many threads as the calling thread may use cores (at most 16), or in the
// calling thread alone when n is below `minimoParalelo`. Returns when every
// range is done. An exception thrown by the work is passed on to the caller
// after all threads have ended, and after the notices are given.
void enParalelo(size_t n, const std::function<void(size_t inicio, size_t fin)>& trabajo, size_t minimoParalelo = 2048);

// Whether the calling thread is running the work of enParalelo (any of its
// ranges, also the one the calling thread runs itself, and also when the
// work runs in the calling thread alone).
bool enTrabajoParalelo();

// Gives the calling thread's heap room for about `bytes` of small
// allocations in a few steps, for work that makes many objects on several
// threads at once: the C library grows the heap of a thread other than the
// main one a page at a time, and each growth holds the process's memory-map
// lock, which every page fault of every thread waits for. It changes no
// setting of the allocator: what the process allocates afterwards is placed
// and handed back as before.
void preparaMonticulo(size_t bytes);

// Hands back to the system the pages of the memory the process has freed
// and the C library still keeps (whole free stretches inside its heaps, not
// only at their ends), for a program that has just let go of a large
// document: what a long grade line's drawing freed would otherwise stay
// resident, among the small blocks that outlive it. Changes no setting of
// the allocator; nothing happens where the library cannot do it.
void devuelveMemoriaLibre();

// Has the system back the memory [inicio, inicio + bytes) now, a part on
// each of a few threads: the first writes to a fresh block of tens of
// megabytes cost one thread tens of milliseconds of page faults. The
// contents do not change. Where the system cannot do it, nothing happens
// (the memory is backed when first written, as always).
void preparaMemoria(void* inicio, size_t bytes);

// A notice: a function without arguments.
using Aviso = void (*)() noexcept;
// Outside the work of enParalelo, calls `aviso` at once. Inside it, records
// `aviso` to be called once, however many times and on however many threads
// it is recorded, on the thread that called enParalelo after every range has
// ended. The notices of work started inside other work go on to the
// outermost caller.
void avisaAlTerminar(Aviso aviso);

}  // namespace plataforma
