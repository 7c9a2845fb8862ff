#pragma once
// A frame holding the axis table, counting the change events it receives.

#include "appkit/eventos.h"
#include "editors/axis/ui/eje_grid.h"
#include "platform/testsupport/soporte_gui.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <vector>

namespace pruebas {

struct Ventana {
    wxFrame* marco;
    EjeGrid* grid;
    std::vector<int> cambios;  // kinds, in order
    Ventana() {
        marco = new wxFrame(nullptr, wxID_ANY, "Eje", wxDefaultPosition, wxSize(900, 400));
        grid = new EjeGrid(marco, 5999);
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(grid, 1, wxEXPAND);
        marco->SetSizer(s);
        marco->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) { cambios.push_back(e.tipo); });
        marco->Show();
        pruebas::esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
    }
    ~Ventana() {
        // The table reads the axis it shows: the tests' axes may already be
        // gone, so the grid lets go of it before any later paint.
        grid->setEje(nullptr);
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
    wxString celda(int f, int c) const { return grid->GetCellValue(f, c); }
};

}  // namespace pruebas
