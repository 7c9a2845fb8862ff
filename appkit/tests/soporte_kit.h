#pragma once
// Helpers of the kit's window tests: a frame that records what reaches it,
// and answers for file dialogs (this toolkit's file dialog cannot take a
// path without being shown, so the kit's modal hook answers them; every
// other dialog still goes to the toolkit's testing hook).

#include "appkit/eventos.h"
#include "appkit/interaccion.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <deque>
#include <string>
#include <vector>

namespace pruebas {

struct Recibido {
    wxEventType tipo;
    int id;
    int valor;       // EventoCambio::valor, EventoBuscar::fila, a tool's extra long
    int tipoCambio;  // EventoCambio::tipo
    void* datos;     // EventoArbol::datos, a tool's client data
};

class Receptor : public wxFrame {
public:
    Receptor() : wxFrame(nullptr, wxID_ANY, "Pruebas", wxDefaultPosition, wxSize(640, 480)) {
        Bind(wxEVT_TOOL, &Receptor::OnHerramienta, this);  // the same type as menu commands
    }
    std::vector<Recibido> recibidos;

    int cuenta(wxEventType tipo) const {
        int n = 0;
        for (const Recibido& r : recibidos)
            n += r.tipo == tipo;
        return n;
    }
    // The EventoCambio of one kind received.
    int cambios(int tipoCambio) const {
        int n = 0;
        for (const Recibido& r : recibidos)
            n += r.tipo == kEVT_CAMBIO && r.tipoCambio == tipoCambio;
        return n;
    }

private:
    void OnCambio(EventoCambio& e) { recibidos.push_back({e.GetEventType(), e.GetId(), e.valor, e.tipo, nullptr}); }
    void OnArbol(EventoArbol& e) { recibidos.push_back({e.GetEventType(), e.GetId(), 0, 0, e.getDatos()}); }
    void OnBuscar(EventoBuscar& e) { recibidos.push_back({e.GetEventType(), e.GetId(), e.fila, 0, nullptr}); }
    void OnHerramienta(wxCommandEvent& e) {
        recibidos.push_back({e.GetEventType(), e.GetId(), static_cast<int>(e.GetExtraLong()), 0, e.GetClientData()});
    }

    wxDECLARE_EVENT_TABLE();
};

// Answers file dialogs from a queue of paths, in order; an empty path
// cancels. Other dialogs run as usual (the toolkit's testing hook answers).
class RespuestasFichero {
public:
    explicit RespuestasFichero(std::deque<wxString> rutas) : rutas_(std::move(rutas)) {
        anterior_ = instalaRespuestaModal([this](wxDialog& d, wxString* ruta) {
            if (auto* f = dynamic_cast<wxFileDialog*>(&d)) {
                ++dialogosFichero;
                estilos.push_back(f->GetWindowStyle());
                filtros.push_back(f->GetWildcard());
                if (rutas_.empty() || rutas_.front().empty()) {
                    if (!rutas_.empty())
                        rutas_.pop_front();
                    return static_cast<int>(wxID_CANCEL);
                }
                if (ruta != nullptr)
                    *ruta = rutas_.front();
                rutas_.pop_front();
                return static_cast<int>(wxID_OK);
            }
            if (otros)
                return otros(d);
            return d.ShowModal();
        });
    }
    ~RespuestasFichero() { instalaRespuestaModal(anterior_); }
    RespuestasFichero(const RespuestasFichero&) = delete;
    RespuestasFichero& operator=(const RespuestasFichero&) = delete;

    int dialogosFichero = 0;
    std::vector<long> estilos;
    std::vector<wxString> filtros;
    std::function<int(wxDialog&)> otros;  // answers the other dialogs when set

private:
    std::deque<wxString> rutas_;
    RespuestaModal anterior_;
};

// The text fields of a window's children and grandchildren, in creation
// order (the value fields of a panel whose fields sit in a static box).
inline std::vector<wxTextCtrl*> camposTexto(wxWindow* ventana) {
    std::vector<wxTextCtrl*> campos;
    for (wxWindow* w : ventana->GetChildren())
        for (wxWindow* dentro : w->GetChildren())
            if (auto* t = dynamic_cast<wxTextCtrl*>(dentro))
                campos.push_back(t);
    return campos;
}

// Records the programs that would be started.
class LanzadorDePrueba {
public:
    LanzadorDePrueba() {
        anterior_ = instalaLanzador([this](const std::vector<wxString>& a) {
            lanzados.push_back(a);
            return true;
        });
    }
    ~LanzadorDePrueba() { instalaLanzador(anterior_); }
    std::vector<std::vector<wxString>> lanzados;

private:
    Lanzador anterior_;
};

}  // namespace pruebas
