#include "platform/testsupport/soporte_gui.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace pruebas {

namespace {
void unaVuelta() {
    if (wxTheApp != nullptr) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}
}  // namespace

bool esperaHasta(const std::function<bool()>& condicion, int milisegundos) {
    wxStopWatch reloj;
    while (true) {
        unaVuelta();
        if (condicion())
            return true;
        if (reloj.Time() > milisegundos)
            return false;
        wxMilliSleep(5);
    }
}

void procesaEventos(int milisegundos) {
    wxStopWatch reloj;
    do {
        unaVuelta();
        wxMilliSleep(2);
    } while (reloj.Time() < milisegundos);
}

}  // namespace pruebas
