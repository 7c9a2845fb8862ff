#include "platform/paralelo.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace plataforma {

void enParalelo(size_t n, const std::function<void(size_t, size_t)>& trabajo, size_t minimoParalelo) {
    if (n == 0)
        return;
    const size_t nucleos = std::max<size_t>(1, std::min<size_t>(16, std::thread::hardware_concurrency()));
    const size_t hilos = n < minimoParalelo ? 1 : std::min(nucleos, n);
    if (hilos <= 1) {
        trabajo(0, n);
        return;
    }
    std::vector<std::exception_ptr> errores(hilos);
    std::vector<std::thread> trabajadores;
    trabajadores.reserve(hilos - 1);
    auto tramo = [&](size_t k) {
        const size_t inicio = n * k / hilos, fin = n * (k + 1) / hilos;
        try {
            trabajo(inicio, fin);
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
    for (const std::exception_ptr& e : errores)
        if (e)
            std::rethrow_exception(e);
}

}  // namespace plataforma
