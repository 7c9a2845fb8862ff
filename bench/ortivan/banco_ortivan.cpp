// The axis editor's benchmarks' shared pieces and their start.

#include "bench/ortivan/banco_ortivan.h"

#include "editors/axis/nucleo/entrada_eje.h"
#include "editors/axis/nucleo/tests/eje_prueba.h"
#include "editors/axis/ui/ortivan_app.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "roadlib/eje.h"

#include "bench/comun/banco_gui.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace banco_ortivan {

namespace {
// Null until the start-up code in main creates the window, so padre() has nothing to give before
// the benchmarks run.
OrtivanMDIParent* ventanaPrincipal = nullptr;
}

OrtivanMDIParent* padre() { return ventanaPrincipal; }

std::string escribeEjeLargo(int n, bool elementos) {
    // Chords: bends of 25 gon over 120 m (R about 300) between straights of 300 m.
    Eje e = pruebas::ejeLargo(n, elementos, {101, 300.0, 101, 0.25});
    // The process id keeps two runs at once from sharing a file: process 42 with 1000 chorded
    // vertices writes /tmp/quorvel_banco_42_1000_cuerdas.eje. The same arguments in one process
    // give the same path again, and removing the file is left to the caller.
    const std::string ruta = "/tmp/quorvel_banco_" + std::to_string(getpid()) + "_" + std::to_string(n) +
                             (elementos ? "_elementos" : "_cuerdas") + ".eje";
    e.escribe(ruta.c_str());
    return ruta;
}

}  // namespace banco_ortivan

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        // Must come before the configuration is prepared; the final 1 replaces a value already
        // set.
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_banco", kVersionOrtivan);
        banco_ortivan::ventanaPrincipal = new OrtivanMDIParent(nullptr, wxID_ANY);
        banco_ortivan::ventanaPrincipal->Show();
        benchmark::RunSpecifiedBenchmarks();
        // Destroy only queues a top-level window for deletion; processing the pending events
        // carries it out.
        banco_ortivan::ventanaPrincipal->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
