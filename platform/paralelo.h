#pragma once
// Work split over the machine's cores, for loops whose iterations are
// independent and touch no shared state but their own slots of an output.
#include <cstddef>
#include <functional>

namespace plataforma {

// Calls trabajo(inicio, fin) over consecutive ranges that cover [0, n) once,
// in as many threads as the machine has cores (at most 16), or in the
// calling thread alone when n is below `minimoParalelo`. Returns when every
// range is done. An exception thrown by the work is passed on to the caller
// after all threads have ended.
void enParalelo(size_t n, const std::function<void(size_t inicio, size_t fin)>& trabajo,
                size_t minimoParalelo = 2048);

}  // namespace plataforma
