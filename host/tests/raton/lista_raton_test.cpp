// List tiles clicked with the X server's real pointer (these tests run alone,
// since they move the pointer): a click, a double click and a Control click
// give the tile actions a user's selection gives, once per change.
#include "host/dialogos.h"
#include "host/wx/dialogo_wx.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace anfitrion;

namespace {

const char* const kDcl = R"(Listado : dialog {
  label = "Listado";
  : row {
    : list_box { key = "filas"; label = "Puntos"; width = 40; height = 10; }
    : list_box { key = "marcas"; label = "Marcas"; width = 20; height = 10; multiple_select = true; }
  }
  ok_cancel;
}
)";

std::vector<std::string> sucesos;

// Turns a callback into one line of text, so the comparison at the end of the test covers the
// order and number of callbacks as well as their values. Reason 1 is a selection and 4 a double
// click.
void anota(ads_callback_packet* p) {
    sucesos.push_back(std::string(p->tile) + "=" + p->value + " razón " + std::to_string(p->reason));
}

// Answers null until a dialog is both shown and modal, so the test can poll it while the dialog is
// still opening.
wxDialog* dialogoAbierto() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShown() && d->IsModal())
            return d;
    return nullptr;
}

// Looks at direct children, not deeper ones, and keeps their order. The test relies on it: the
// first list found must be "filas" and the second "marcas", as in the DCL.
template <class T>
std::vector<T*> hijos(wxWindow* w) {
    std::vector<T*> r;
    for (wxWindow* h : w->GetChildren())
        if (auto* t = dynamic_cast<T*>(h))
            r.push_back(t);
    return r;
}

// The centre of a row on the screen.
wxPoint fila(wxListCtrl* l, long i) {
    // GetItemRect answers in client coordinates and the simulator moves in screen ones, hence the
    // conversion. The point lies a quarter of the way across the row and half way down.
    wxRect r;
    l->GetItemRect(i, r);
    return l->ClientToScreen(r.GetPosition() + wxPoint(r.width / 4, r.height / 2));
}

}  // namespace

TEST(ListaConElRaton, ClicDobleClicYControlClic) {
    pruebas::CarpetaTemporal dir;
    std::string dcl = dir / "listado.dcl";
    pruebas::escribeTexto(dcl, kDcl);
    ConductorWx conductor;
    dialogos().fijaConductor(&conductor);
    int id = -1;
    ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg h;
    ASSERT_EQ(ads_new_dialog("Listado", id, nullptr, &h), RTNORM);
    ads_action_tile(h, "filas", anota);
    ads_action_tile(h, "marcas", anota);
    // The tiles are read before ads_done_dialog, while the dialog still holds their values. The 1
    // passed there comes back as the dialog's status.
    ads_action_tile(h, "accept", [](ads_callback_packet* p) {
        char a[64], b[64];
        ads_get_tile(p->dialog, "filas", a, sizeof a);
        ads_get_tile(p->dialog, "marcas", b, sizeof b);
        sucesos.push_back(std::string("acepta ") + a + " | " + b);
        ads_done_dialog(p->dialog, 1);
    });
    char t[64];
    for (const char* clave : {"filas", "marcas"}) {
        ads_start_list(h, clave, LIST_NEW, 0);
        for (int i = 0; i < 500; ++i) {
            // Two columns separated by a tab: row 3 reads "P3" and "1001.500".
            std::snprintf(t, sizeof t, "P%d\t%.3f", i, 1000 + i * 0.5);
            ads_add_list(t);
        }
        ads_end_list();
    }
    // Drops whatever was recorded while the lists were filled, leaving the effects of the clicks.
    sucesos.clear();
    bool jugado = false;
    // Queued before ads_start_dialog because that call does not return while the dialog is open;
    // its event loop runs this function. The locals captured by reference outlive it for the same
    // reason.
    wxTheApp->CallAfter([&] {
        wxDialog* d = nullptr;
        pruebas::esperaHasta([&] { return (d = dialogoAbierto()) != nullptr; });
        if (!d)
            return;
        pruebas::procesaEventos(300);
        auto listas = hijos<wxListCtrl>(d);
        wxButton* aceptar = nullptr;
        for (wxButton* b : hijos<wxButton>(d))
            if (b->GetLabel() == "Aceptar")
                aceptar = b;
        if (listas.size() == 2 && aceptar) {
            wxUIActionSimulator sim;
            // Lets the window handle one simulated step before the next is sent.
            auto pausa = [] { pruebas::procesaEventos(250); };
            sim.MouseMove(fila(listas[0], 2));
            pausa();
            sim.MouseClick();
            pausa();
            sim.MouseMove(fila(listas[0], 4));
            pausa();
            sim.MouseDblClick();
            pausa();
            sim.MouseMove(fila(listas[1], 1));
            pausa();
            sim.MouseClick();
            pausa();
            sim.MouseMove(fila(listas[1], 3));
            pausa();
            // Control is held during the click so that row 3 joins row 1 in the multiple
            // selection, giving "1 3" instead of "3".
            sim.KeyDown(WXK_CONTROL);
            sim.MouseClick();
            sim.KeyUp(WXK_CONTROL);
            pausa();
            sim.MouseMove(aceptar->ClientToScreen(wxPoint(aceptar->GetSize().x / 2, aceptar->GetSize().y / 2)));
            pausa();
            sim.MouseClick();
            jugado = true;
            pruebas::esperaHasta([&] { return !d->IsModal(); }, 3000);
        }
        // Never left waiting for a user.
        if (d->IsModal()) {
            // Ends a dialog the clicks did not close; otherwise ads_start_dialog below would keep
            // the test blocked.
            ads_term_dialog();
            d->EndModal(0);
        }
    });
    int estado = -1;
    ads_start_dialog(h, &estado);
    ads_unload_dialog(id);
    // The driver is a local object, so it is detached before an ASSERT can leave the test and
    // destroy it.
    dialogos().fijaConductor(nullptr);
    ASSERT_TRUE(jugado);
    std::string r = "estado " + std::to_string(estado) + "\n";
    for (const auto& s : sucesos)
        r += s + "\n";
    // The double click on row 4 gives two lines, the selection change with reason 1 and then
    // reason 4; its second press does not repeat the change.
    EXPECT_EQ(r,
              "estado 1\n"
              "filas=2 razón 1\n"
              "filas=4 razón 1\n"
              "filas=4 razón 4\n"
              "marcas=1 razón 1\n"
              "marcas=1 3 razón 1\n"
              "acepta 4 | 1 3\n");
}
