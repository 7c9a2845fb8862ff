// The axis editor's benchmarks' shared pieces and their start.

#include "bench/ortivan/banco_ortivan.h"

#include "editors/axis/nucleo/entrada_eje.h"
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
OrtivanMDIParent* ventanaPrincipal = nullptr;
}

OrtivanMDIParent* padre() { return ventanaPrincipal; }

std::string escribeEjeLargo(int n, bool elementos) {
    Eje e;
    double pk = 0, az = 50;
    for (int i = 0; i < n; ++i) {
        VerticeEje v;
        v.PK = pk;
        v.azimut = az;
        if (elementos) {
            const int k = i % 4;
            const double signo = (i / 4) % 2 ? -1.0 : 1.0;
            v.tipo = k == 0 ? 0 : k == 2 ? 1 : 2;
            v.longitud = k == 0 ? 60.0 : 40.0;
            v.radio = (k == 1 || k == 2) ? signo * 400.0 : 0.0;
            v.parametro = (k == 1 || k == 3) ? 126.491 : 0.0;
            if (k == 1 || k == 3)
                az += signo * v.longitud * v.longitud / (2 * 126.491 * 126.491) * 200.0 / M_PI;
            else if (k == 2)
                az += v.longitud / v.radio * 200.0 / M_PI;
        } else {
            const int k = i % 101;
            const double signo = (i / 101) % 2 ? -1.0 : 1.0;
            v.tipo = 0;
            v.longitud = k == 0 ? 300.0 : 1.2;
            if (k != 0)
                az += signo * 0.25;  // a bend of 25 gon over 120 m: R about 300
        }
        if (i + 1 == n)
            v.longitud = 0.0, v.tipo = 0, v.radio = 0.0, v.parametro = 0.0;
        az = std::fmod(az + 400.0, 400.0);
        pk += v.longitud;
        e.anade(v);
    }
    e[0].X = 500000;
    e[0].Y = 4400000;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    const std::string ruta = "/tmp/quorvel_banco_" + std::to_string(getpid()) + "_" + std::to_string(n) +
                             (elementos ? "_elementos" : "_cuerdas") + ".eje";
    e.escribe(ruta.c_str());
    return ruta;
}

}  // namespace banco_ortivan

int main(int argc, char** argv) {
    return banco_gui::ejecutaConVentanas(argc, argv, [] {
        setenv("XDG_CONFIG_HOME", "/tmp", 1);
        OrtivanMDIApp::preparaConfiguracion("ortivan_banco", kVersionOrtivan);
        banco_ortivan::ventanaPrincipal = new OrtivanMDIParent(nullptr, wxID_ANY);
        banco_ortivan::ventanaPrincipal->Show();
        benchmark::RunSpecifiedBenchmarks();
        banco_ortivan::ventanaPrincipal->Destroy();
        wxTheApp->ProcessPendingEvents();
    });
}
