#pragma once
// The start of a benchmark that opens real windows: the toolkit started
// inside the X server the caller provides, an active event loop, and the
// toolkit cleaned up afterwards. `ejecuta` builds its windows, runs the
// benchmarks and destroys what it made.

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <cstdio>
#include <functional>

namespace banco_gui {

class AppBanco : public wxApp {
public:
    bool OnInit() override { return true; }
};

inline int ejecutaConVentanas(int argc, char** argv, const std::function<void()>& ejecuta) {
    wxApp::SetInstance(new AppBanco);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "No se pudo iniciar el entorno gráfico (¿falta DISPLAY?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    {
        wxGUIEventLoop bucle;
        wxEventLoopActivator activo(&bucle);
        ejecuta();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

}  // namespace banco_gui
