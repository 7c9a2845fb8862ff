// Every dialog of the plug-in in a real window, its texts, edit boxes and
// lists filled, while it is shown, with values longer than the room they
// reserve: no two tiles the user sees overlap, every tile lies inside the
// dialog and every text keeps the width it reserves
// (QUORVEL_CAPTURA_DIALOGOS keeps the pictures).
#include "ayuda_ventanas.h"
#include "host/dcl.h"
#include "host/dialogos.h"
#include "host/wx/dialogo_wx.h"
#include "platform/texto.h"
#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace {

using anfitrion::Dialogo;
using anfitrion::TeselaViva;

// A value as long as the module's longest (file names with their folders,
// chainage ranges), longer than `caracteres`.
std::string valorLargo(size_t caracteres) {
    const std::string trozo = "variante_de_la_sierra_de_bracons_0+000.000_a_12+345.678_";
    std::string v;
    while (v.size() < caracteres + 20)
        v += trozo;
    return v.substr(0, caracteres + 20);
}

double anchoCaracteres(const TeselaViva& t) {
    double w = 0;
    if (t.def)
        plataforma::leeReal(t.def->atributo("width"), w);
    return w;
}

// The texts, edit boxes, lists and pop-up lists of the dialog, each filled
// with a value longer than it reserves.
void llena(ads_hdlg h, Dialogo& d) {
    for (const TeselaViva& t : d.teselas) {
        if (t.clave.empty())
            continue;
        const size_t n = static_cast<size_t>(std::max(anchoCaracteres(t), 40.0));
        if (t.tipo == "text" || t.tipo == "edit_box") {
            ads_set_tile(h, t.clave.c_str(), valorLargo(n).c_str());
        } else if (t.esLista()) {
            ads_start_list(h, t.clave.c_str(), LIST_NEW, 0);
            for (int i = 0; i < 3; ++i)
                ads_add_list(valorLargo(n).c_str());
            ads_end_list();
            ads_set_tile(h, t.clave.c_str(), "0");
        }
    }
}

struct Medida {
    std::vector<std::string> fallos;
};

// What the window shows of the dialog: the controls the user sees, each
// against every other, against the dialog's client area, and each text's
// width against its "width" characters.
void mide(wxDialog* ventana, const Dialogo& d, Medida& m) {
    ventana->Layout();
    const wxRect area(wxPoint(0, 0), ventana->GetClientSize());
    struct Control {
        wxWindow* w;
        wxRect r;
        std::string nombre;
    };
    std::vector<Control> controles;
    for (wxWindow* w : ventana->GetChildren()) {
        if (!w->IsShown())
            continue;
        std::string nombre = wxString(w->GetClassInfo()->GetClassName()).ToStdString() + " '" +
                             w->GetLabel().ToStdString(wxConvUTF8).substr(0, 30) + "'";
        wxRect r = w->GetRect();
        // A text draws its whole label, past its own rectangle, unless it
        // cuts it with an ellipsis.
        if (auto* s = dynamic_cast<wxStaticText*>(w); s && !s->HasFlag(wxST_ELLIPSIZE_END))
            r.width = std::max(r.width, s->GetTextExtent(s->GetLabelText()).GetWidth());
        if (!area.Contains(r))
            m.fallos.push_back(d.nombre + ": " + nombre + " sale del diálogo");
        if (dynamic_cast<wxStaticBox*>(w))
            continue;  // a frame around others
        controles.push_back({w, r, nombre});
    }
    for (size_t i = 0; i < controles.size(); ++i)
        for (size_t k = i + 1; k < controles.size(); ++k)
            if (controles[i].r.Intersects(controles[k].r))
                m.fallos.push_back(d.nombre + ": " + controles[i].nombre + " pisa " + controles[k].nombre);
    // Each text with a width shows its value in at least that room.
    for (const TeselaViva& t : d.teselas) {
        const double w = anchoCaracteres(t);
        if (t.tipo != "text" || w <= 0)
            continue;
        bool hay = false;
        for (const Control& c : controles)
            if (auto* s = dynamic_cast<wxStaticText*>(c.w))
                hay = hay || (c.r.width + 1 >= static_cast<int>(w * s->GetCharWidth()) &&
                              s->GetLabel().ToStdString(wxConvUTF8) == (t.valor.empty() ? t.etiqueta : t.valor));
        if (!hay)
            m.fallos.push_back(d.nombre + ": el texto '" + (t.clave.empty() ? t.etiqueta : t.clave) +
                               "' no reserva sus " + std::to_string(static_cast<int>(w)) + " caracteres");
    }
}

// Shows the dialog named and fills it while it is shown, as the module does
// once a file is chosen; measures it once that is laid out, takes its
// picture and closes it as the user would.
void pruebaDialogo(const std::string& fichero, int id, const std::string& nombre, const std::string& fotos, Medida& m) {
    anfitrion::ConductorWx wx;
    anfitrion::dialogos().fijaConductor(&wx);
    ads_hdlg h = nullptr;
    ASSERT_EQ(ads_new_dialog(nombre.c_str(), id, nullptr, &h), RTNORM) << fichero << " " << nombre;
    Dialogo* d = anfitrion::dialogos().dialogo(h);
    wxTimer reloj;
    bool lleno = false, medido = false;
    reloj.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* v = dynamic_cast<wxDialog*>(w); v && v->IsModal() && v->IsShown()) {
                if (!lleno) {
                    llena(h, *d);
                    lleno = true;
                    reloj.StartOnce(300);
                    return;
                }
                mide(v, *d, m);
                pruebas::capturaVentana(v, fotos + "/" + nombre + ".png");
                medido = true;
                v->Close();
                return;
            }
    });
    reloj.StartOnce(300);
    int estado = -1;
    EXPECT_EQ(ads_start_dialog(h, &estado), RTNORM) << nombre;
    anfitrion::dialogos().fijaConductor(nullptr);
    EXPECT_TRUE(medido) << nombre;
}

}  // namespace

TEST(DisposicionDialogos, NingunaTeselaPisaOtraConLosTextosMasLargos) {
    pruebas_galerix::Instalacion inst;
    const std::string fotos = pruebas_galerix::carpetaFotos(inst);
    std::set<std::string> vistos;
    Medida m;
    for (const char* fichero : {"Tuneles.dcl", "comun.dcl"}) {
        const std::string ruta = std::string(QUORVEL_GALERIX_SOPORTE) + "/" + fichero;
        anfitrion::DefinicionDcl def;
        std::string error;
        ASSERT_TRUE(anfitrion::leeDcl(ruta, def, error)) << error;
        int id = -1;
        ASSERT_EQ(ads_load_dialog(ruta.c_str(), &id), RTNORM) << ruta;
        for (const auto& [nombre, tesela] : def.dialogos) {
            pruebaDialogo(fichero, id, nombre, fotos, m);
            vistos.insert(nombre);
        }
        ads_unload_dialog(id);
    }
    for (const char* nombre :
         {"Proyectos",          "Informacion",          "CalculaPerfiles",      "ListadoDePuntos",
          "ConfigListadoAreas", "ListadoDeVolumenesET", "ListadoAreas",         "ListadoDeVolumenes",
          "Secciones",          "DefinirSecciones",     "AsignaSecciones",      "EditaAsignacion",
          "DibujarPerfiles2",   "DibujarPerfiles3D",    "DesviacionDialog",     "ListadoDesviacionDialog",
          "DibujaDesviacion",   "ComparaTransversales", "VolumenTransversales", "DibujaTransversales",
          "listado51",          "camposlistado"})
        EXPECT_TRUE(vistos.count(nombre)) << nombre;
    std::ostringstream todos;
    for (const auto& f : m.fallos)
        todos << f << "\n";
    EXPECT_TRUE(m.fallos.empty()) << todos.str();
}
