#pragma once
// What the grade-line editor's benchmarks share: the editor's main window,
// long grade lines written to scratch files, and the wait for the paint
// that follows a change.

#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class CanvasGL;
class LumbrexMDIParent;

namespace banco_lumbrex {

// The editor's main window, made before the benchmarks run.
LumbrexMDIParent* padre();

// Writes a grade line of n vertices 20 m apart, rising and falling 1 % in
// turn, every interior vertex with a parabolic curve of T 5 m (Kv 500), to a
// scratch file and answers its path.
std::string escribeRasanteLarga(int n);

// Pending events handled and the screen brought up to date, as the event
// loop does between two user actions.
void procesaPendientes();

// Waits for the first paint of the canvas whose picture is the whole span
// of stations from `pkInicial` to `pkFinal` (the view as the paint drew it,
// horizontal scale 1, holding the span and at most a quarter wider) and
// gives its time in `fin`; the paints before it
// that showed only part of the line are counted in `parciales`, and the
// first paint of all is timed in `primero`. False when none came within a
// minute.
bool esperaPintadoEntero(CanvasGL* canvas, double pkInicial, double pkFinal, std::chrono::steady_clock::time_point& fin,
                         std::chrono::steady_clock::time_point& primero, int& parciales);

// The median, the fastest and the slowest of the times (milliseconds) as
// the benchmark's counters.
void anotaTiempos(benchmark::State& estado, std::vector<double> ms);

}  // namespace banco_lumbrex
