#include "editors/gradeline/ui/vertices_rasante.h"

#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/numero_ctrl.h"
#include "platform/texto.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const char* const kFilas[5] = {"P.K.", "Cota", "Kv", "Flecha", "Tangente"};
const char* const kFormatos[5] = {"%0.3lf", "%0.3lf", "%0.3lf", "%0.6lf", "%0.3lf"};

double real(const wxString& t) {
    const std::string texto = plataforma::comaDecimalAPunto(t.utf8_string());
    const double v = plataforma::prefijoReal(texto.c_str());
    return std::isfinite(v) ? v : 0.0;
}

}  // namespace

constexpr int VerticesRasantePanel::kIds[5];

VerticesRasantePanel::VerticesRasantePanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    auto* caja = new wxStaticBoxSizer(wxVERTICAL, this, textoTraducido("Vértices"));
    wxWindow* marco = caja->GetStaticBox();
    auto* rejilla = new wxFlexGridSizer(4, 0, 0);
    rejilla->AddSpacer(0);
    for (const char* titulo : {"Anterior", "Actual", "Siguiente"})
        rejilla->Add(new wxStaticText(marco, wxID_ANY, textoTraducido(titulo)), 0, wxALIGN_CENTER | wxALL, 5);
    for (int f = 0; f < 5; ++f) {
        rejilla->Add(new wxStaticText(marco, wxID_ANY, textoTraducido(kFilas[f]), wxDefaultPosition, wxDefaultSize, 0,
                                      "staticText"),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        for (int c = 0; c < 3; ++c) {
            controles_[f][c] = nuevoNumeroCtrl(marco, kIds[f] + 6 * c, &textos_[f][c]);
            rejilla->Add(controles_[f][c], 1, wxEXPAND | wxALL, 5);
        }
    }
    caja->Add(rejilla, 1, wxEXPAND | wxALL, 5);
    SetSizer(caja);
    caja->SetSizeHints(this);
}

void VerticesRasantePanel::muestraColumna(int c, const vrasante_t& v) {
    const double valores[5] = {v.pk, v.cota, v.kv, v.flecha, v.tangente};
    for (int f = 0; f < 5; ++f)
        textos_[f][c] = plataforma::formatea(kFormatos[f], valores[f]);
}

void VerticesRasantePanel::activaColumna(int c, bool activa) {
    for (int f = 0; f < 5; ++f)
        controles_[f][c]->Enable(activa);
}

bool VerticesRasantePanel::columnaActiva(int c) const { return controles_[0][c]->IsEnabled(); }

void VerticesRasantePanel::muestraVertices(int i, const Rasante& r) {
    const int n = r.getNumElementos();
    const auto vertice = [&](int k) {
        vrasante_t v{};
        if (k >= 0 && k < n)
            v = r[k];
        return v;
    };
    if (i <= 0) {
        muestraColumna(1, vertice(0));
        muestraColumna(2, vertice(1));
        activaColumna(0, false);
        activaColumna(1, true);
        // A single vertex is also the last one: it has no next vertex.
        activaColumna(2, n > 1);
    } else if (i >= n - 1) {
        muestraColumna(0, vertice(i - 1));
        muestraColumna(1, vertice(i));
        activaColumna(0, true);
        activaColumna(1, true);
        activaColumna(2, false);
    } else {
        for (int c = 0; c < 3; ++c) {
            muestraColumna(c, vertice(i - 1 + c));
            activaColumna(c, true);
        }
    }
    TransferDataToWindow();
}

void VerticesRasantePanel::leeVertices(vrasante_t& anterior, vrasante_t& actual, vrasante_t& siguiente) {
    TransferDataFromWindow();
    vrasante_t* columnas[3] = {&anterior, &actual, &siguiente};
    for (int c = 0; c < 3; ++c) {
        vrasante_t v{};
        v.pk = real(textos_[0][c]);
        v.cota = real(textos_[1][c]);
        v.kv = real(textos_[2][c]);
        v.flecha = real(textos_[3][c]);
        v.tangente = real(textos_[4][c]);
        *columnas[c] = v;
    }
}

// --- AcuerdoRasanteFrame -----------------------------------------------------------

wxBEGIN_EVENT_TABLE(AcuerdoRasanteFrame, wxMiniFrame)
    EVT_BUTTON(AcuerdoRasanteFrame::ID_APLICAR, AcuerdoRasanteFrame::OnAplicar)
    EVT_CLOSE(AcuerdoRasanteFrame::OnCerrar)
wxEND_EVENT_TABLE()

AcuerdoRasanteFrame::AcuerdoRasanteFrame(wxWindow* parent, int id)
    : wxMiniFrame(parent, id, textoTraducido("Acuerdos verticales"), wxDefaultPosition, wxDefaultSize,
                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "frame") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel_ = new VerticesRasantePanel(this, wxID_ANY);
    sizer->Add(panel_, 1, wxEXPAND | wxALL, 5);
    sizer->Add(new wxButton(this, ID_APLICAR, textoTraducido("Aplicar"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button"),
               0, wxALIGN_CENTER | wxALL, 5);
    SetSizerAndFit(sizer);
}

void AcuerdoRasanteFrame::setVertice(int indice) {
    indice_ = indice;
    if (rasante_ != nullptr)
        panel_->muestraVertices(indice, *rasante_);
}

void AcuerdoRasanteFrame::rehusa(const char* texto) {
    muestraMensaje(textoTraducido(texto), textoTraducido("Entrada de Rasante"), wxOK, this);
}

bool AcuerdoRasanteFrame::aplica() {
    if (rasante_ == nullptr)
        return false;
    Rasante& r = *rasante_;
    const int n = r.getNumElementos();
    const int i = indice_;
    if (i < 0 || i >= n)
        return false;
    vrasante_t columnas[3];
    panel_->leeVertices(columnas[0], columnas[1], columnas[2]);
    // Which vertices take which column.
    const int desde = i == 0 ? 0 : i - 1;
    const int hasta = i == n - 1 ? i : i + 1;
    const int primeraColumna = i == 0 ? 1 : 0;

    const std::vector<vrasante_t> antes(r.getDatos(), r.getDatos() + n);
    for (int k = desde; k <= hasta; ++k)
        r[k] = columnas[primeraColumna + (k - desde)];
    const Rasante& l = r;
    const char* motivo = nullptr;
    // The current vertex first, then its neighbours.
    std::vector<int> orden = {i};
    for (int k = desde; k <= hasta; ++k)
        if (k != i)
            orden.push_back(k);
    for (int k : orden) {
        if (motivo != nullptr)
            break;
        if (k > 0 && l[k - 1].pk >= l[k].pk)
            motivo = "El P.K. actual debe de ser mayor que el anterior.";
        else if (k < n - 1 && l[k].pk >= l[k + 1].pk)
            motivo = "El P.K. actual debe de ser menor que el siguiente.";
    }
    for (int k = std::max(desde - 1, 0); k <= std::min(hasta + 1, n - 1) && motivo == nullptr; ++k)
        if (haySolapamiento(r, k))
            motivo = "Hay solapamientos en la rasante.";
    if (motivo != nullptr) {
        r.asigna(n, antes.data());
        rehusa(motivo);
        return false;
    }
    // The grades of the stretches that changed.
    for (int k = std::max(desde - 1, 0); k <= std::min(hasta, n - 2); ++k)
        r[k].pendiente = pendienteEntre(l[k], l[k + 1]);
    avisaCambio();
    return true;
}

void AcuerdoRasanteFrame::avisaCambio() {
    // As the table tells of an edit: to the document's table panel (6000),
    // as if from its grid (5999), which marks the document modified and
    // passes it on; without a table, to the document itself.
    wxWindow* documento = GetParent();
    if (documento == nullptr)
        return;
    wxWindow* tabla = nullptr;
    for (wxWindow* hijo : documento->GetChildren())
        if (!hijo->IsTopLevel() && hijo->GetId() == 6000) {
            tabla = hijo;
            break;
        }
    EventoCambio evento(kEVT_CAMBIO, tabla != nullptr ? 5999 : 6000);
    evento.tipo = 1;
    evento.SetEventObject(this);
    static_cast<wxEvtHandler*>(tabla != nullptr ? tabla : documento)->ProcessEvent(evento);
}

void AcuerdoRasanteFrame::OnAplicar(wxCommandEvent&) { aplica(); }

void AcuerdoRasanteFrame::OnCerrar(wxCloseEvent& evento) {
    if (evento.CanVeto()) {
        evento.Veto();
        Hide();
        return;
    }
    Destroy();
}

AcuerdoRasanteFrame* AcuerdoRasanteFrame::deDocumento(wxWindow* documento) {
    if (documento == nullptr)
        return nullptr;
    for (wxWindow* hijo : documento->GetChildren())
        if (auto* f = dynamic_cast<AcuerdoRasanteFrame*>(hijo))
            if (!f->IsBeingDeleted())
                return f;
    return nullptr;
}

AcuerdoRasanteFrame* AcuerdoRasanteFrame::muestra(wxWindow* documento, Rasante* rasante, int indice) {
    if (documento == nullptr)
        return nullptr;
    AcuerdoRasanteFrame* f = deDocumento(documento);
    if (f == nullptr)
        f = new AcuerdoRasanteFrame(documento, wxID_ANY);
    f->setRasante(rasante);
    f->setVertice(indice);
    f->Show();
    return f;
}
