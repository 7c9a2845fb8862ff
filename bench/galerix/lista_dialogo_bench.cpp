// A listing of 20,000 tab-separated rows put into a list tile through the
// plug-in's dialog operations and shown by the window renderer, timed from
// the start of the dialog until the list has drawn its rows (target: under
// 1 s), beside the scripted host filling 80,000 rows (the host's own share).
// Run inside an X server: xvfb-run -a bench/galerix_lista_dialogo_bench
// Measured: 0.05 to 0.09 s in the window (the list draws only the rows in
// view; it took 1.7 s when the toolkit's list measured every row as it was
// filled) and 0.1 s for the scripted 80,000.
#include "host/dialogos.h"
#include "host/wx/dialogo_wx.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "tunnel/base/dialogos_dcl.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>
#include <wx/init.h>

#include <cstdio>
#include <string>

namespace {

const char* const kDcl = R"(lista : dialog {
  label = "Listado";
  : list_box { key = "filas"; width = 90; height = 20; }
  ok_only;
}
)";

std::string rutaDcl() {
    static pruebas::CarpetaTemporal dir;
    static std::string ruta = [] {
        std::string r = dir / "lista.dcl";
        pruebas::escribeTexto(r, kDcl);
        return r;
    }();
    return ruta;
}

void llena(ads_hdlg h, int filas) {
    ads_callback_packet p{};
    p.dialog = h;
    galerix::CallBackDCL c(&p);
    c.iniciaLista("filas", LIST_NEW, 0);
    char b[128];
    for (int i = 0; i < filas; ++i) {
        std::snprintf(b, sizeof b, "%d\t%.3f\t%.3f\t%.3f\t%.2f", i, 1000 + i * 0.5, 12.345 + i, 3.5, 54.25);
        c.anadeLista(b);
    }
    c.terminaLista();
}

// Closes the dialog once the list has drawn its rows for the first time.
class AlPintarLaLista : public wxEventFilter {
public:
    explicit AlPintarLaLista(ads_hdlg h) : h_(h) { wxEvtHandler::AddFilter(this); }
    ~AlPintarLaLista() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& e) override {
        if (e.GetEventType() != wxEVT_PAINT || hecho_)
            return Event_Skip;
        auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
        if (!w || !(dynamic_cast<wxListCtrl*>(w) || dynamic_cast<wxListCtrl*>(w->GetParent())))
            return Event_Skip;
        hecho_ = true;
        auto* ventana = dynamic_cast<wxDialog*>(wxGetTopLevelParent(w));
        ads_hdlg h = h_;
        ventana->CallAfter([ventana, h] {
            ads_done_dialog(h, 1);
            ventana->EndModal(1);
        });
        return Event_Skip;
    }

private:
    ads_hdlg h_;
    bool hecho_ = false;
};

// Loads, creates, fills and runs the dialog with the driver; in the window
// it closes once the list is drawn, with the script at its first step.
void ejecuta(anfitrion::ConductorDialogos& conductor, int filas, bool enVentana) {
    anfitrion::dialogos().fijaConductor(&conductor);
    int id = -1;
    ads_load_dialog(rutaDcl().c_str(), &id);
    ads_hdlg h = nullptr;
    ads_new_dialog("lista", id, nullptr, &h);
    llena(h, filas);
    int estado = 0;
    if (enVentana) {
        AlPintarLaLista filtro(h);
        ads_start_dialog(h, &estado);
    } else {
        ads_start_dialog(h, &estado);
    }
    ads_unload_dialog(id);
    anfitrion::dialogos().fijaConductor(nullptr);
}

anfitrion::PasoDialogo cierra() {
    anfitrion::PasoDialogo p;
    anfitrion::leePasoDialogo("cierra 1", p);
    return p;
}

void ListaEnVentana(benchmark::State& estado) {
    for (auto _ : estado) {
        anfitrion::ConductorWx c;
        ejecuta(c, 20000, true);
    }
}
BENCHMARK(ListaEnVentana)->Unit(benchmark::kMillisecond)->Iterations(3);

void ListaConGuion(benchmark::State& estado) {
    for (auto _ : estado) {
        anfitrion::ConductorGuionDialogos c;
        c.anade("lista", cierra());
        ejecuta(c, 80000, false);
    }
}
BENCHMARK(ListaConGuion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// In a named namespace: the macro below defines wxGetApp() for it, which
// nothing calls and which would otherwise be an unused function of this file.
namespace banco {
class AppBanco : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace banco

wxIMPLEMENT_APP_NO_MAIN(banco::AppBanco);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new banco::AppBanco);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "No se pudo iniciar el entorno gráfico (¿falta DISPLAY?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    {
        wxGUIEventLoop bucle;
        wxEventLoopActivator activo(&bucle);
        benchmark::RunSpecifiedBenchmarks();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
