#pragma once
// Checks that the editors' window tests share: the program's icon on its
// main window, "Propiedades..." of the window's "Ver > Rejilla" menu,
// chosen as the user chooses it (the grid dialog must come up, and the steps
// it confirms must be stored and reach the canvas), and the picture of an
// edit drawn in place against the whole drawing.

#include "appkit/interaccion.h"
#include "canvas/canvas_gl.h"
#include "canvas/config_paneles.h"

#include "platform/testsupport/soporte_gui.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <wx/config.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <cstring>
#include <functional>

namespace pruebas {

// The window has the program's icon, at the size of a title bar at least.
inline void compruebaIconoPrograma(wxTopLevelWindow* ventana) {
    const wxIconBundle iconos = ventana->GetIcons();
    ASSERT_FALSE(iconos.IsEmpty());
    EXPECT_TRUE(iconos.GetIcon(32).IsOk());
}

// The id of "Propiedades..." in the "Rejilla" submenu of the bar's "Ver"
// menu; wxNOT_FOUND when the bar has no such item.
inline int idPropiedadesRejilla(wxMenuBar* barra) {
    if (barra == nullptr)
        return wxNOT_FOUND;
    const int ver = barra->FindMenu("Ver");
    if (ver == wxNOT_FOUND)
        return wxNOT_FOUND;
    // The submenu's own item: the toolkit's search by label looks inside
    // submenus only (and "Rejilla" is also the grid's check item there).
    for (wxMenuItem* item : barra->GetMenu(static_cast<size_t>(ver))->GetMenuItems())
        if (item->GetSubMenu() != nullptr && item->GetItemLabelText() == "Rejilla")
            return item->GetSubMenu()->FindItem("Propiedades...");
    return wxNOT_FOUND;
}

// Chooses the item in `ventana` (the window whose menu bar holds it) and
// answers the grid dialog with new grid steps.
inline void compruebaPropiedadesRejilla(wxWindow* ventana, wxMenuBar* barra, CanvasGL* canvas) {
    const int id = idPropiedadesRejilla(barra);
    ASSERT_NE(id, wxNOT_FOUND) << "no Ver > Rejilla > Propiedades...";
    int vistos = 0;
    RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
        ++vistos;
        auto* dialogo = dynamic_cast<PropiedadesGridDialog*>(&d);
        if (dialogo == nullptr)
            return static_cast<int>(wxID_CANCEL);
        dialogo->valores.gridX = "7.500";
        dialogo->valores.gridY = "2.500";
        return static_cast<int>(wxID_OK);
    });
    wxCommandEvent e(wxEVT_MENU, id);
    e.SetEventObject(ventana);
    ventana->GetEventHandler()->ProcessEvent(e);
    instalaRespuestaModal(anterior);
    ASSERT_EQ(vistos, 1) << "the grid dialog did not come up";
    wxConfigBase* cfg = wxConfigBase::Get(false);
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(cfg->Read("/grid/GridX", ""), "7.500");
    EXPECT_DOUBLE_EQ(canvas->getGrid().pasoX, 7.5);
    EXPECT_DOUBLE_EQ(canvas->getGrid().pasoY, 2.5);
}

// The pixels of the canvas that differ once `entero` has drawn the whole
// drawing again (and `espera` ms of events have let it paint); -1 when a
// picture could not be taken.
inline int pixelesDistintosDelEntero(CanvasGL* canvas, const std::function<void()>& entero, int espera) {
    wxImage antes, despues;
    if (!canvas->capturaImagen(antes))
        return -1;
    entero();
    procesaEventos(espera);
    if (!canvas->capturaImagen(despues) || antes.GetSize() != despues.GetSize())
        return -1;
    const size_t bytes = static_cast<size_t>(despues.GetWidth()) * despues.GetHeight() * 3;
    int distintos = 0;
    for (size_t k = 0; k < bytes; k += 3)
        distintos += std::memcmp(antes.GetData() + k, despues.GetData() + k, 3) != 0 ? 1 : 0;
    return distintos;
}

}  // namespace pruebas
