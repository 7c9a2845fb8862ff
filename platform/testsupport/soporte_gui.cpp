/*
 * Drives real wxWidgets windows from a test that never enters a main loop: the waits pump the
 * event queue by hand, and the screenshot, file dialog and grid helpers are built on them. Each
 * helper acts on a widget, lets events run so the toolkit can catch up, and then goes on. Time
 * limits are looked at between turns, so one long event handler can overrun them.
 */
#include "platform/testsupport/soporte_gui.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>

namespace pruebas {

namespace {
// With onlyIfNeeded true, Yield returns quietly when a yield is already under way instead of
// raising an assertion.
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
        // Tested before the clock, so the condition is tried at least once even with a limit of 0.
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

bool capturaVentana(wxWindow* ventana, const std::string& ruta) {
    if (!ventana)
        return false;
    ventana->Raise();
    ventana->Update();
    procesaEventos(200);
    const wxSize tam = ventana->GetClientSize();
    if (tam.x <= 0 || tam.y <= 0)
        return false;
    wxClientDC origen(ventana);
    wxBitmap bitmap(tam.x, tam.y, 24);
    wxMemoryDC destino(bitmap);
    destino.Blit(0, 0, tam.x, tam.y, &origen, 0, 0);
    // A bitmap has to be released from its memory DC before it is used elsewhere, here by the
    // conversion to an image.
    destino.SelectObject(wxNullBitmap);
    wxInitAllImageHandlers();
    return bitmap.ConvertToImage().SaveFile(ruta, wxBITMAP_TYPE_PNG);
}

void capturaSiSePide(wxWindow* ventana, const std::string& nombre) {
    const char* carpeta = std::getenv("QUORVEL_CAPTURAS");
    if (carpeta && *carpeta)
        capturaVentana(ventana, std::string(carpeta) + "/" + nombre + ".png");
}

int respondeDialogoFichero(wxFileDialog& dialogo, const std::string& ruta) {
    // Show, not ShowModal, which would block here until someone closed the dialog.
    dialogo.Show();
    procesaEventos(300);
    if (ruta.empty()) {
        dialogo.Hide();
        return wxID_CANCEL;
    }
    const wxString r = wxString::FromUTF8(ruta);
    esperaHasta([&] {
        dialogo.SetPath(r);
        procesaEventos(50);
        return dialogo.GetPath() == r;
    });
    dialogo.Hide();
    return wxID_OK;
}

bool escribeEnCelda(wxGrid* grid, int fila, int columna, const std::string& texto) {
    // Asked again while it has not shown, as a user presses again: a grid
    // still settling after its window opened (a slow machine) can let the
    // first request pass.
    if (!esperaHasta([grid, fila, columna] {
            if (!grid->IsCellEditControlShown()) {
                grid->SetGridCursor(fila, columna);
                grid->EnableCellEditControl();
            }
            return grid->IsCellEditControlShown();
        }))
        return false;
    wxGridCellEditorPtr editor(grid->GetCellEditor(fila, columna));
    auto* campo = dynamic_cast<wxTextCtrl*>(editor->GetControl());
    if (campo == nullptr)
        return false;
    // ChangeValue, unlike SetValue, sends no text event; the save that follows carries the text to
    // the grid's table.
    campo->ChangeValue(wxString::FromUTF8(texto));
    grid->SaveEditControlValue();
    grid->DisableCellEditControl();
    return true;
}

}  // namespace pruebas
