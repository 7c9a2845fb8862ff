#pragma once
// A frame holding the cant panel over its own table, recording the change
// notices it receives and answering every modal dialog through the kit's
// hook: a message box is noted (title and text) and answered OK (a
// question, yes); a cant
// dialog is shown its fields, handed to `rellena` and confirmed with OK
// (validated and transferred back, as the toolkit does).

#include "appkit/barra_botones.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "editors/superelevation/ui/peralte_dialog.h"
#include "editors/superelevation/ui/peralte_grid.h"
#include "editors/superelevation/ui/peralte_panel.h"
#include "models/peralte.h"
#include "platform/testsupport/soporte_gui.h"

#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace pruebas {

struct FilaPeralte {
    double pk, izquierdo, derecho;
};

inline void rellenaTabla(ejes::Peralte& t, std::initializer_list<FilaPeralte> filas) {
    t.borraTodo();
    for (const FilaPeralte& f : filas)
        t.setPeralte(f.pk, f.izquierdo, f.derecho);
}

inline std::vector<double> estaciones(const ejes::Peralte& t) {
    std::vector<double> r;
    for (int i = 0; i < t.getNumEntradas(); ++i) {
        double pk, a, b;
        t.getFila(i, pk, a, b);
        r.push_back(pk);
    }
    return r;
}

struct DocumentoPeralte {
    wxFrame* marco;
    PeraltePanel* panel;
    ejes::Peralte tabla;
    std::vector<EventoCambio> cambios;
    std::vector<std::string> mensajes;  // "title: text"
    std::function<void(PeralteDialog&)> rellena;
    int respuestaDialogo = wxID_OK;
    RespuestaModal anterior;

    explicit DocumentoPeralte(std::initializer_list<FilaPeralte> filas = {}) {
        rellenaTabla(tabla, filas);
        marco = new wxFrame(nullptr, wxID_ANY, "Peraltes", wxDefaultPosition, wxSize(520, 480));
        panel = new PeraltePanel(marco, 6000);
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(panel, 1, wxEXPAND);
        marco->SetSizer(s);
        marco->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) { cambios.push_back(e); });
        panel->setPeralte(&tabla);
        marco->Show();
        esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
        anterior = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            if (auto* p = dynamic_cast<PeralteDialog*>(&d)) {
                p->TransferDataToWindow();
                if (rellena)
                    rellena(*p);
                if (respuestaDialogo == wxID_OK && !(p->Validate() && p->TransferDataFromWindow()))
                    return static_cast<int>(wxID_CANCEL);
                return respuestaDialogo;
            }
            std::string texto = d.GetTitle().utf8_string();
            auto* m = dynamic_cast<wxMessageDialog*>(&d);
            if (m)
                texto += ": " + m->GetMessage().utf8_string();
            mensajes.push_back(texto);
            // A question is answered yes.
            if (m && (m->GetMessageDialogStyle() & wxYES_NO))
                return static_cast<int>(wxID_YES);
            return static_cast<int>(wxID_OK);
        });
        cambios.clear();
    }
    ~DocumentoPeralte() {
        instalaRespuestaModal(anterior);
        panel->getGrid()->setPeralte(nullptr);
        marco->Destroy();
        procesaEventos(20);
    }
    PeralteGrid* grid() const { return panel->getGrid(); }
    wxString celda(int f, int c) const { return grid()->GetCellValue(f, c); }
    // A click on a tool of the record toolbar.
    void herramienta(int id) {
        wxCommandEvent e(wxEVT_TOOL, id);
        e.SetEventObject(panel->getBarraBotones());
        panel->getBarraBotones()->GetEventHandler()->ProcessEvent(e);
    }
    // A command as the toolbar or a menu sends it to the panel.
    void orden(int id, long extra = 0) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetExtraLong(extra);
        panel->GetEventHandler()->ProcessEvent(e);
    }
};

}  // namespace pruebas
