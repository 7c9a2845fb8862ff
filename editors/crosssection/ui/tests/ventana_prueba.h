#pragma once
// A shown frame for the widget tests, which notes every EventoCambio and
// grid cell selection that reaches it.

#include "appkit/eventos.h"
#include "platform/testsupport/soporte_gui.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include <vector>

namespace pruebas {

struct Aviso {
    int id, tipo, valor;
};

class VentanaPrueba {
public:
    wxFrame* marco;
    std::vector<Aviso> cambios;      // EventoCambio: id, kind, value
    std::vector<Aviso> selecciones;  // cell selections: id, row, column

    VentanaPrueba() {
        marco = new wxFrame(nullptr, wxID_ANY, "Prueba", wxDefaultPosition, wxSize(640, 420));
        marco->SetSizer(new wxBoxSizer(wxVERTICAL));
        marco->Bind(wxEventTypeTag<wxCommandEvent>(kEVT_CAMBIO), [this](wxCommandEvent& e) {
            auto& c = static_cast<EventoCambio&>(e);
            cambios.push_back({c.GetId(), c.tipo, c.valor});
        });
        marco->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
            selecciones.push_back({e.GetId(), e.GetRow(), e.GetCol()});
            e.Skip();
        });
    }
    // Tables shown in the frame must outlive it: declare them first.
    ~VentanaPrueba() {
        marco->Destroy();
        procesaEventos(20);
    }
    VentanaPrueba(const VentanaPrueba&) = delete;
    VentanaPrueba& operator=(const VentanaPrueba&) = delete;

    void muestra(wxWindow* hijo) {
        marco->GetSizer()->Add(hijo, 1, wxEXPAND);
        marco->Layout();
        marco->Show();
        esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
        procesaEventos(50);
    }
    int cuenta(int tipo) const {
        int n = 0;
        for (const Aviso& a : cambios)
            n += a.tipo == tipo;
        return n;
    }
};

}  // namespace pruebas
