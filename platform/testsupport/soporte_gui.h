#pragma once
// Helpers for tests that open real windows (run inside an X server).

#include <functional>

namespace pruebas {

// Processes the toolkit's events until the condition holds or the time runs
// out; answers whether it held.
bool esperaHasta(const std::function<bool()>& condicion, int milisegundos = 5000);

// Processes the pending events for about the given time.
void procesaEventos(int milisegundos = 50);

}  // namespace pruebas
