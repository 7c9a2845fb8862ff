/*
 * Moves a point between doubles and the text of three fields, and keeps a tool frame's geometry in
 * the configuration. The strings x_, y_ and z_ stand between the two sides: setCoordenadas formats
 * into them and transfers them to the controls, and getCoordenadas pulls the controls' text back
 * into them, parses it and shows the result again. The frame loads its geometry in its constructor
 * and saves it in its destructor, both under the group made from its window name, so frames with
 * equal names share one record.
 */
#include "canvas/coordenadas_panel.h"

#include "appbase/formato.h"
#include "appkit/ventanas.h"
#include "canvas/numero_ctrl.h"
#include "platform/texto.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>
#include <string>

namespace {

// One field's text as a number: true when it is a whole, finite number;
// `valor` takes the number its leading part forms, 0 when none or when that
// is not finite.
bool leeCoordenada(const wxString& texto, double& valor) {
    // Blanks are trimmed first so that they do not count as unread text: " 12,5 " becomes "12.5",
    // all four characters are used and the answer is true. "12abc" gives 12 but uses two of five
    // characters, so the answer is false.
    std::string t = plataforma::comaDecimalAPunto(texto.utf8_string());
    const size_t inicio = t.find_first_not_of(" \t");
    const size_t fin = t.find_last_not_of(" \t");
    t = inicio == std::string::npos ? std::string() : t.substr(inicio, fin - inicio + 1);
    size_t usados = 0;
    valor = plataforma::prefijoReal(t.c_str(), &usados);
    if (!std::isfinite(valor)) {
        valor = 0.0;
        return false;
    }
    // An empty text needs its own test, since zero characters used out of zero would otherwise
    // pass as complete.
    return !t.empty() && usados == t.size();
}

wxString formatoCoordenada(double v) { return wxString::FromUTF8(plataforma::formatea("%0.4lf", v)); }

}  // namespace

// --- CoordenadasPanel ---

CoordenadasPanel::CoordenadasPanel(wxWindow* padre, int id, const wxPoint& pos, const wxSize& size)
    : wxPanel(padre, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel") {
    auto* rejilla = new wxFlexGridSizer(2, 3, 0);
    rejilla->AddGrowableCol(1);
    const struct {
        const char* etiqueta;
        int id;
        wxString* valor;
    } filas[] = {{"X", ID_X, &x_}, {"Y", ID_Y, &y_}, {"Z", ID_Z, &z_}};
    for (const auto& f : filas) {
        rejilla->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(f.etiqueta)), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Only the last field has a bottom border; on the others it would add to the top border of
        // the field below.
        const int bordes = f.id == ID_Z ? wxALL : (wxLEFT | wxRIGHT | wxTOP);
        rejilla->Add(nuevoNumeroCtrl(this, f.id, f.valor), 1, wxEXPAND | bordes, 5);
    }
    SetSizer(rejilla);
    setCoordenadas(0.0, 0.0, 0.0);
}

void CoordenadasPanel::setCoordenadas(double x, double y, double z) {
    x_ = formatoCoordenada(x);
    y_ = formatoCoordenada(y);
    z_ = formatoCoordenada(z);
    TransferDataToWindow();
}

bool CoordenadasPanel::getCoordenadas(double& x, double& y, double& z) {
    // The validators' own check is not asked: a text they would refuse is
    // read as far as it goes, and the answer says it was not a number.
    for (int id : {ID_X, ID_Y, ID_Z})
        if (wxWindow* campo = FindWindow(id))
            campo->GetValidator()->TransferFromWindow();
    // Each call stands before "&& completo" so that it runs even after an earlier field failed;
    // the other way round, y or z could be left unread.
    bool completo = leeCoordenada(x_, x);
    completo = leeCoordenada(y_, y) && completo;
    z = 0.0;
    if (estaHabilitadoControl(ID_Z, this))
        completo = leeCoordenada(z_, z) && completo;
    // The caller gets the value as parsed while the field is rounded: 1.23456 is returned whole
    // but shown as 1.2346. A disabled Z field is reset to 0.0000.
    setCoordenadas(x, y, z);
    return completo;
}

void CoordenadasPanel::habilitaZ(bool habilita) { habilitaControl(habilita, ID_Z, this); }

// --- MiniFrameConfig ---

MiniFrameConfig::MiniFrameConfig(wxWindow* padre, int id, const wxString& titulo, const wxPoint& pos,
                                 const wxSize& size, long estilo, const wxString& nombre)
    : wxMiniFrame(padre, id, titulo, pos, size,
                  estilo | wxFRAME_TOOL_WINDOW | (padre != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0), nombre) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    // A virtual call made during construction runs this class's version, not an override in a
    // derived class; the same holds for the destructor.
    cargaPosicion(wxConfigBase::Get(true));
}

// The constructor made the global configuration when there was none; one
// taken away since (a program ending) is not made again here.
MiniFrameConfig::~MiniFrameConfig() { guardaPosicion(wxConfigBase::Get(false)); }

wxString MiniFrameConfig::getGrupo() const { return "/" + wxString::FromUTF8(quitaEspacios(GetName().utf8_string())); }

void MiniFrameConfig::cargaPosicion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    const wxString grupo = getGrupo();
    if (!configuracion->HasGroup(grupo) && !configuracion->HasEntry(grupo))
        return;
    const wxString anterior = configuracion->GetPath();
    configuracion->SetPath(grupo);
    const wxRect actual = GetRect();
    // The present geometry is the default for each key, so a group that lacks some of them changes
    // only the rest.
    wxRect r(static_cast<int>(configuracion->ReadLong("x", actual.x)),
             static_cast<int>(configuracion->ReadLong("y", actual.y)),
             static_cast<int>(configuracion->ReadLong("ancho", actual.width)),
             static_cast<int>(configuracion->ReadLong("alto", actual.height)));
    configuracion->SetPath(anterior);
    // An unset minimum is -1, so the inner maximum gives at least one pixel: a stored width of 0
    // becomes 1.
    const wxSize minimo = GetMinSize();
    r.width = std::max(r.width, std::max(minimo.x, 1));
    r.height = std::max(r.height, std::max(minimo.y, 1));
    // Only where some display shows the frame's title bar.
    if (wxDisplay::GetFromPoint(r.GetTopLeft() + wxPoint(std::min(r.width, 20) / 2, 5)) != wxNOT_FOUND)
        Move(r.GetTopLeft());
    // The size is applied even when the position was refused.
    SetSize(r.GetSize());
}

void MiniFrameConfig::guardaPosicion(wxConfigBase* configuracion) {
    if (configuracion == nullptr)
        return;
    const wxRect r = GetRect();
    const wxString anterior = configuracion->GetPath();
    configuracion->SetPath(getGrupo());
    configuracion->Write("x", r.x);
    configuracion->Write("y", r.y);
    configuracion->Write("ancho", r.width);
    configuracion->Write("alto", r.height);
    configuracion->SetPath(anterior);
}
