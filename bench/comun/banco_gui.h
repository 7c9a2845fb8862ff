#pragma once
// The start of a benchmark that opens real windows: the toolkit started
// inside the X server the caller provides, an active event loop, and the
// toolkit cleaned up afterwards. `ejecuta` builds its windows, runs the
// benchmarks and destroys what it made.

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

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

// With QUORVEL_CAPTURA_BANCO naming a folder, the window's client area as it
// shows (after the pending events) is saved there as <nombre>.png.
inline void capturaSiSePide(wxWindow* ventana, const std::string& nombre) {
    const char* carpeta = std::getenv("QUORVEL_CAPTURA_BANCO");
    if (!carpeta || !*carpeta || !ventana)
        return;
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Read from the window itself: a screen device context reads the
    // screen as it first read it in a process, so every later capture of a
    // run of several benchmarks showed the first one's window.
    const wxSize r = ventana->GetClientSize();
    wxBitmap imagen(r.x, r.y, 24);
    {
        wxClientDC origen(ventana);
        wxMemoryDC memoria(imagen);
        memoria.Blit(0, 0, r.x, r.y, &origen, 0, 0);
    }
    imagen.SaveFile(wxString::FromUTF8(std::string(carpeta) + "/" + nombre + ".png"), wxBITMAP_TYPE_PNG);
}

}  // namespace banco_gui
