// The grade-line pane in a real window: the table's rows, keys and pending
// row, the record toolbar's commands, the whole-line commands, and the files
// it opens and saves.

#include "editors/gradeline/ui/rasante_panel.h"

#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/interaccion.h"
#include "editors/gradeline/nucleo/tests/rasante_prueba.h"
#include "editors/gradeline/ui/rasante_grid.h"
#include "models/rasante_serializable.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the grade-line pane through the ways a user reaches it: keys in the grid, toolbar clicks,
// menu commands and typed cells. A test fills the grade line, loads it into the panel, sends
// events, and then compares the grade line, the cell texts, the recorded changes and the boxes
// shown. Panel, grid and test share one grade line through a pointer, so the line must outlive its
// use by the windows. Dialogs are answered by an installed function, which lets modal questions
// run unattended. The last tests check that loading in one go equals loading row by row.
struct Documento {
    // Declared first, so it is constructed before the windows are made and destroyed after they
    // are gone.
    pruebas::RegistroDePrueba registro;
    wxFrame* marco;
    RasantePanel* panel;
    // The grid works on this object and not on a copy: edits in cells show up here at once, and
    // the destructor has to detach the grid before this member goes.
    ejes::RasanteSerializable rasante;
    std::vector<EventoCambio> cambios;
    std::vector<wxString> mensajes;  // title|text of every box shown
    wxString textoDialogo;           // what the next number dialog is given
    RespuestaModal anterior;
    Documento() {
        marco = new wxFrame(nullptr, wxID_ANY, "Rasante", wxDefaultPosition, wxSize(900, 500));
        panel = new RasantePanel(marco, 6000);
        // Bound before the first load, so changes sent while loading are recorded too. Tests that
        // count changes clear the list first.
        marco->Bind(wxEventTypeTag<EventoCambio>(kEVT_CAMBIO), [this](EventoCambio& e) { cambios.push_back(e); });
        panel->cargaRasante(&rasante);
        marco->Show();
        pruebas::esperaHasta([&] { return marco->IsShownOnScreen(); }, 20000);
        // Notes a message box as title|text and another dialog by its title alone, then chooses
        // the answer by the kind of dialog.
        anterior = instalaRespuestaModal([this](wxDialog& d, wxString*) {
            wxString texto = d.GetTitle();
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                texto += "|" + m->GetMessage();
            mensajes.push_back(texto);
            // "text" is the default window name of a wxTextCtrl, so this finds the field of the
            // number dialog. The dialog then gets a real OK event and its own return code is
            // handed back, so its own handling of the number takes part in the test.
            if (auto* campo = dynamic_cast<wxTextCtrl*>(d.FindWindow("text"))) {
                campo->SetValue(textoDialogo);
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                ok.SetEventObject(d.FindWindow(wxID_OK));
                d.ProcessWindowEvent(ok);
                return d.GetReturnCode();
            }
            auto* m = dynamic_cast<wxMessageDialog*>(&d);
            // A box with Yes and No is answered Yes, which lets deletions go ahead; other dialogs
            // get OK.
            return m && (m->GetMessageDialogStyle() & wxYES_NO) ? int(wxID_YES) : int(wxID_OK);
        });
    }
    // The answer goes first because it captures this. The grid then lets go of the grade line
    // while both exist, since the frame is deleted later, when events run, and the handlers bound
    // to it still refer to this object.
    ~Documento() {
        instalaRespuestaModal(anterior);
        panel->getGrid()->cargaRasante(nullptr);
        marco->Destroy();
        pruebas::procesaEventos(20);
    }
    RasanteGrid* grid() const { return panel->getGrid(); }
    wxString celda(int f, int c) const { return grid()->GetCellValue(f, c); }
    // The cast selects the const access of the base class, so a check cannot alter a vertex.
    const vrasante_t& v(int i) const { return static_cast<const Rasante&>(rasante)[i]; }
    // A command as the toolbar or a menu sends it to the panel.
    void orden(int id, long extra = 0, wxString* ruta = nullptr) {
        // The client data carries a path by pointer. ProcessEvent returns once the command is
        // handled, so a local string in the caller lives long enough. With a null path the panel
        // turns to the toolbar, which asks for the file.
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetExtraLong(extra);
        e.SetClientData(ruta);
        panel->GetEventHandler()->ProcessEvent(e);
    }
    // A toolbar click, which asks its questions first.
    void herramienta(int id) {
        // Goes to the toolbar and not to the panel: this is the way that raises the confirmation
        // boxes, while orden skips them.
        wxCommandEvent e(wxEVT_TOOL, id);
        e.SetEventObject(panel->getBarra());
        panel->getBarra()->GetEventHandler()->ProcessEvent(e);
    }
    void tecla(int codigo) {
        // The key event is made by hand and given straight to the grid, so the test does not
        // depend on keyboard focus. Events are run afterwards so that anything left queued is done
        // before the checks.
        wxKeyEvent k(wxEVT_KEY_DOWN);
        k.m_keyCode = codigo;
        grid()->GetEventHandler()->ProcessEvent(k);
        pruebas::procesaEventos(20);
    }
    // Types a value into a cell of the current row and presses Return.
    void escribe(int col, const char* texto) {
        // The cursor moves within the same row first, because Return acts on the cell under the
        // cursor. SetCellValue writes the text without opening an editor.
        grid()->SetGridCursor(grid()->GetGridCursorRow(), col);
        grid()->SetCellValue(grid()->GetGridCursorRow(), col, texto);
        tecla(WXK_RETURN);
    }
};

// Replaces the whole contents, with parabolic curves. The panel is not told: a test must call
// cargaRasante afterwards, or the table goes on showing the earlier rows.
void rellena(ejes::RasanteSerializable& r, std::initializer_list<std::array<double, 5>> filas) {
    r.setNumElementos(0);
    for (const auto& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    r.TipoAcuerdo = Rasante::PARABOLICO;
}

// Six vertices 100 apart without curves, so a station tells which row survived a deletion.
void seis(ejes::RasanteSerializable& r) {
    rellena(r, {{0, 100, 0, 0, 0},
                {100, 101, 0, 0, 0},
                {200, 100, 0, 0, 0},
                {300, 102, 0, 0, 0},
                {400, 101, 0, 0, 0},
                {500, 103, 0, 0, 0}});
}

TEST(RasantePanel, UnaRasanteVaciaMuestraUnaFilaDeCeros) {
    Documento d;
    ASSERT_EQ(d.grid()->GetNumberRows(), 1);
    // The row of zeros is a real vertex, added to the grade line on loading, and not just a row
    // drawn in the table.
    EXPECT_EQ(d.rasante.getNumElementos(), 1);
    EXPECT_EQ(d.celda(0, 0), "0.000");
    EXPECT_EQ(d.celda(0, 4), "0.000000");
    // Column 5 is the grade to the next vertex; a single row has none, so the cell is blank.
    EXPECT_EQ(d.celda(0, 5), "");
    EXPECT_EQ(d.grid()->GetColLabelValue(4), "Flecha");
    EXPECT_TRUE(d.grid()->IsReadOnly(0, 5));
    EXPECT_FALSE(d.panel->estaModificado());
    EXPECT_EQ(d.panel->getBarra()->GetToolShortHelp(wxID_NEW), "Insertar");
    // Runs the toolbar's update handlers now instead of waiting for idle time, so the enabled
    // state read next is current.
    d.panel->getBarra()->UpdateWindowUI();
    EXPECT_FALSE(d.panel->getBarra()->GetToolEnabled(BarraBotones::ID_EDITAR)) << "Editar stays disabled";
}

TEST(RasantePanel, ReturnConfirmaYAbreLaFilaSiguiente) {
    Documento d;
    d.grid()->SetGridCursor(0, 0);
    d.escribe(0, "0");
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 1) << "the elevation is typed next";
    d.escribe(1, "100");
    ASSERT_EQ(d.grid()->GetNumberRows(), 2);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 1);
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 0);
    EXPECT_TRUE(d.grid()->hayFilaNueva());
    d.escribe(0, "150,5");  // a decimal comma
    d.escribe(1, "102");
    // Two confirmed vertices and the pending one: Return on the second elevation has opened
    // another row, which counts in the grade line while it is pending.
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(d.v(1).pk, 150.5);
    EXPECT_DOUBLE_EQ(d.v(1).cota, 102.0);
    // (102 - 100) / (150.5 - 0) = 0.01328904, shown with eight decimals.
    EXPECT_EQ(d.celda(0, 5), "0.01328904");
    EXPECT_TRUE(d.panel->estaModificado());

    // Moving up drops the pending row.
    d.grid()->SetGridCursor(1, 0);
    EXPECT_EQ(d.rasante.getNumElementos(), 2);
    EXPECT_EQ(d.grid()->GetNumberRows(), 2);
    EXPECT_FALSE(d.grid()->hayFilaNueva());
    EXPECT_EQ(d.celda(1, 5), "") << "the last row shows no grade";

    // Return on a "Pendiente" cell does nothing.
    d.grid()->SetGridCursor(0, 5);
    d.tecla(WXK_RETURN);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 0);
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 5);
    EXPECT_EQ(d.rasante.getNumElementos(), 2);

    // Returning to column 0 of the last row sets the starting point for Down, which the two
    // assertions confirm.
    d.grid()->SetGridCursor(1, 0);
    // Down on the last row opens a copy of it.
    ASSERT_EQ(d.grid()->GetGridCursorRow(), 1);
    ASSERT_EQ(d.grid()->getIndice(), 1);
    d.tecla(WXK_DOWN);
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 2);
    EXPECT_DOUBLE_EQ(d.v(2).pk, 150.5);
    // The copy has the same station as its source, so the length between them is zero; the grade
    // is given as zero instead of being divided out.
    EXPECT_EQ(d.celda(1, 5), "0.00000000");
    d.tecla(WXK_DOWN);
    EXPECT_EQ(d.rasante.getNumElementos(), 3) << "not while a new row is pending";
}

TEST(RasantePanel, InsertarPorTeclaYPorLaBarra) {
    Documento d;
    rellena(d.rasante, {{0, 0, 0, 0, 0}, {100, 10, 1000, 20, 0.1}, {200, 0, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    d.grid()->SetGridCursor(2, 1);
    d.tecla(WXK_INSERT);
    ASSERT_EQ(d.rasante.getNumElementos(), 4);
    // The new vertex goes halfway along the straight between the curves: the curve at 100 ends at
    // 100 + 20 = 120, the next vertex is at 200 with no tangent, and (120 + 200) / 2 = 160.
    EXPECT_DOUBLE_EQ(d.v(2).pk, 160.0);
    // On the line from 10 down to 0 over 100, the elevation 60 further on is 10 - 0.1 * 60 = 4.
    EXPECT_DOUBLE_EQ(d.v(2).cota, 4.0);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 2);
    EXPECT_EQ(d.celda(2, 0), "160.000");
    EXPECT_EQ(d.celda(3, 0), "200.000");
    EXPECT_TRUE(d.panel->estaModificado());

    d.grid()->SetGridCursor(1, 0);
    // The toolbar follows the same rule as the Insert key, this time with the curve on the far
    // side of the gap.
    d.herramienta(wxID_NEW);
    ASSERT_EQ(d.rasante.getNumElementos(), 5);
    EXPECT_DOUBLE_EQ(d.v(1).pk, 40.0);  // ((0 + 0) + (100 - 20)) / 2
}

TEST(RasantePanel, BorrarLasFilasSeleccionadas) {
    Documento d;
    seis(d.rasante);
    d.panel->cargaRasante(&d.rasante);
    for (int f : {1, 3, 4})
        d.grid()->SelectRow(f, true);
    d.herramienta(wxID_DELETE);  // asks, then deletes
    // Rows 1, 3 and 4 are not contiguous. Removing row 1 moves the old row 3 to 2, so the deletion
    // has to allow for the shift; stations 0, 200 and 500 show that it took the right ones.
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(d.v(0).pk, 0.0);
    EXPECT_DOUBLE_EQ(d.v(1).pk, 200.0);
    EXPECT_DOUBLE_EQ(d.v(2).pk, 500.0);
    EXPECT_EQ(d.grid()->GetNumberRows(), 3);
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_EQ(d.mensajes.size(), 1u) << "one question";
}

TEST(RasantePanel, DesplazarPKCotaEInvertir) {
    Documento d;
    rellena(d.rasante, {{250, 100, 0, 0, 0}, {300, 101, 0, 0, 0}, {1250, 99, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    d.textoDialogo = "1000";
    // Drops the changes sent by loading, so the ones checked below come from the command.
    d.cambios.clear();
    d.orden(RasantePanel::ID_DESPLAZAR_PK);
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_EQ(d.mensajes[0], "Desplazar P.K.");
    // The number typed is the new station of the first vertex and not an amount to add: 250
    // becomes 1000, and the other two move by the same 750.
    EXPECT_DOUBLE_EQ(d.v(0).pk, 1000.0);
    EXPECT_DOUBLE_EQ(d.v(1).pk, 1050.0);
    EXPECT_DOUBLE_EQ(d.v(2).pk, 2000.0);
    EXPECT_EQ(d.celda(1, 0), "1050.000");
    EXPECT_TRUE(d.panel->estaModificado());
    ASSERT_FALSE(d.cambios.empty());
    EXPECT_EQ(d.cambios.back().GetId(), 6000);

    d.textoDialogo = "2,5";
    d.orden(RasantePanel::ID_DESPLAZAR_COTA);
    EXPECT_EQ(d.mensajes.back(), "Desplazar cota");
    // Here the number is an amount to add, 2.5, typed with a decimal comma.
    EXPECT_DOUBLE_EQ(d.v(0).cota, 102.5);
    EXPECT_DOUBLE_EQ(d.v(2).cota, 101.5);

    rellena(d.rasante, {{0, 10, 0, 0, 0}, {300, 12, 2000, 20, 0.1}, {1000, 11, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    d.panel->invierte();
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(d.v(0).pk, 0.0);
    EXPECT_DOUBLE_EQ(d.v(0).cota, 11.0);
    // Inverting mirrors the stations within the same range, 1000 - 300 = 700, and reverses the
    // order of the elevations. Kv keeps its sign and value.
    EXPECT_DOUBLE_EQ(d.v(1).pk, 700.0);
    EXPECT_DOUBLE_EQ(d.v(1).kv, 2000.0);
    EXPECT_DOUBLE_EQ(d.v(2).pk, 1000.0);
    EXPECT_DOUBLE_EQ(d.v(2).cota, 10.0);
    EXPECT_EQ(d.celda(1, 0), "700.000");
}

TEST(RasantePanel, NuncaSeCargaLaFilaMenosUno) {
    Documento d;
    seis(d.rasante);
    d.panel->cargaRasante(&d.rasante);
    d.grid()->SetGridCursor(0, 1);
    d.escribe(1, "99");  // the first row's elevation of a longer table
    EXPECT_DOUBLE_EQ(d.v(0).cota, 99.0);
    // The current vertex stays a valid row after Return on the first row, and the grade beside it
    // is recalculated: (101 - 99) / 100 = 0.02.
    EXPECT_EQ(d.grid()->getIndice(), 0);
    EXPECT_EQ(d.celda(0, 5), "0.02000000");

    rellena(d.rasante, {{5, 7, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    // Sent to the panel directly, so no question is asked. Deleting the last remaining vertex
    // leaves a zero vertex, and the current index stays at 0 instead of falling to -1.
    d.orden(wxID_DELETE);  // no row selected: the current one, the only one
    EXPECT_EQ(d.rasante.getNumElementos(), 1) << "a zero row again";
    EXPECT_EQ(d.grid()->GetNumberRows(), 1);
    EXPECT_EQ(d.celda(0, 0), "0.000");
    EXPECT_EQ(d.grid()->getIndice(), 0);
}

TEST(RasantePanel, LosMenusDeLosNodos) {
    Documento d;
    seis(d.rasante);
    d.panel->cargaRasante(&d.rasante);
    auto textos = [](wxMenu& m) {
        std::vector<std::pair<int, wxString>> r;
        // GetItemLabelText leaves out mnemonics and accelerators, so the comparison covers the
        // visible words alone.
        for (const wxMenuItem* i : m.GetMenuItems())
            r.emplace_back(i->GetId(), i->IsSeparator() ? wxString("-") : i->GetItemLabelText());
        return r;
    };
    // The caller owns the menu that creaMenu returns. The argument -1 asks for the commands of the
    // whole line; a row number asks for those of that vertex.
    std::unique_ptr<wxMenu> linea(d.panel->creaMenu(-1));
    EXPECT_EQ(textos(*linea), (std::vector<std::pair<int, wxString>>{{wxID_OPEN, "Abrir..."},
                                                                     {wxID_SAVEAS, "Guardar como..."},
                                                                     {wxID_SEPARATOR, "-"},
                                                                     {6002, "Desplazar P.K. ..."},
                                                                     {6003, "Desplazar cota..."},
                                                                     {wxID_SEPARATOR, "-"},
                                                                     {wxID_FIND, "Buscar..."}}));
    std::unique_ptr<wxMenu> vertice(d.panel->creaMenu(3));
    EXPECT_EQ(textos(*vertice), (std::vector<std::pair<int, wxString>>{{wxID_NEW, "Insertar"},
                                                                       {wxID_SEPARATOR, "-"},
                                                                       {wxID_DELETE, "Borrar..."}}));
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 3) << "the vertex's row takes the cursor";
    // Its commands reach the panel: "Borrar..." deletes the vertex of the row.
    d.orden(wxID_DELETE);
    EXPECT_EQ(d.rasante.getNumElementos(), 5);
    // Row 3 held station 300; after the deletion the vertex at 400 has moved up into its place.
    EXPECT_DOUBLE_EQ(d.v(3).pk, 400.0);
}

TEST(RasantePanel, BorrarTodoDejaUnaFilaDeCeros) {
    Documento d;
    seis(d.rasante);
    d.panel->cargaRasante(&d.rasante);
    d.herramienta(BarraBotones::ID_BORRAR_TODO);  // asks, then clears
    ASSERT_EQ(d.mensajes.size(), 1u);
    // Clearing follows the same rule as an empty load: the table is not left without rows.
    EXPECT_EQ(d.rasante.getNumElementos(), 1);
    EXPECT_EQ(d.grid()->GetNumberRows(), 1);
    EXPECT_EQ(d.celda(0, 0), "0.000");
    EXPECT_EQ(d.v(0).cota, 0.0);
    EXPECT_TRUE(d.panel->estaModificado());
    EXPECT_TRUE(d.panel->getFichero().empty());
}

TEST(RasantePanel, GuardaLoQueEscribePrintf) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    rellena(d.rasante, {{0, 100, 0, 0, 0}, {1234.5, 100.25, 2000, 30, 0.225}, {2000, 95.125, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    const std::string esperado = tmp / "printf.ras";
    // The shell's printf gives a reference that does not come from the program's own writer. It
    // reuses its format for each group of five arguments, so fifteen numbers make three lines.
    const std::string orden =
        "printf '%10.3f %8.3f %9.3f %8.3f %8.6f\\n' 0 100 0 0 0 1234.5 100.25 2000 30 0.225 "
        "2000 95.125 0 0 0 > " +
        esperado;
    // LC_ALL=C makes the reference use decimal points whatever locale the tests run in.
    ASSERT_EQ(std::system(("LC_ALL=C " + orden).c_str()), 0);
    // The Spanish locale writes a decimal comma, which must not reach the file. Where a locale is
    // not installed its turn is skipped.
    for (const char* locale : {"C", "es_ES.UTF-8"}) {
        pruebas::LocaleTemporal l(locale);
        if (!l.disponible())
            continue;
        wxString ruta = wxString::FromUTF8(tmp / "panel.ras");
        // Set again on each turn, so that the check after saving shows the save itself cleared the
        // mark.
        d.panel->setModificado(true);
        d.orden(wxID_SAVEAS, 0, &ruta);
        EXPECT_FALSE(d.panel->estaModificado()) << locale;
        EXPECT_EQ(d.panel->getFichero(), ruta);
        EXPECT_EQ(pruebas::leeTexto(tmp / "panel.ras"), pruebas::leeTexto(esperado)) << locale;
    }
    EXPECT_TRUE(d.mensajes.empty());
}

TEST(RasantePanel, AbrirYGuardarSinCambiosDaLosMismosBytes) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    const std::string ficheros[] = {std::string(QUORVEL_DATOS_MODELOS) + "/crest.ras",
                                    std::string(QUORVEL_EJEMPLOS) + "/variante.ras"};
    for (const std::string& original : ficheros) {
        const std::string nombre = original.substr(original.rfind('/') + 1);
        wxString error;
        ASSERT_TRUE(d.panel->abreFichero(wxString::FromUTF8(original), &error)) << error;
        EXPECT_FALSE(d.panel->estaModificado());
        // The copy goes to the temporary folder under the same file name, so the example files are
        // not written over. Equal bytes mean that reading loses nothing the format holds.
        ASSERT_TRUE(d.panel->guardaFichero(wxString::FromUTF8(tmp / nombre)));
        EXPECT_EQ(pruebas::leeTexto(tmp / nombre), pruebas::leeTexto(original)) << nombre;
    }
}

TEST(RasantePanel, LaFilaNuevaPendienteNoSeGuarda) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    rellena(d.rasante, {{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    d.grid()->SetGridCursor(1, 1);
    // Typing the value already there is enough: it is Return on the last row's elevation that
    // opens the pending row.
    d.escribe(1, "101");  // the last row's elevation: a new row is pending
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    ASSERT_TRUE(d.panel->guardaFichero(wxString::FromUTF8(tmp / "a.ras")));
    EXPECT_EQ(pruebas::leeTexto(tmp / "a.ras"),
              "     0.000  100.000     0.000    0.000 0.000000\n"
              "   100.000  101.000     0.000    0.000 0.000000\n");
    EXPECT_EQ(d.rasante.getNumElementos(), 3) << "the row stays in the table";
}

TEST(RasantePanel, UnFicheroIlegibleNoCambiaLaRasanteNiSuNombre) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    // Lines with just a station and an elevation are accepted.
    const std::string bueno = tmp.escribe("bueno.ras", "0 100\n100 101\n200 99\n");
    wxString ruta = wxString::FromUTF8(bueno);
    d.cambios.clear();
    d.orden(wxID_OPEN, 0, &ruta);
    ASSERT_EQ(d.rasante.getNumElementos(), 3);
    // One notice of the new grade line (besides the cursor's, kind 0).
    std::vector<EventoCambio> avisos;
    for (const EventoCambio& e : d.cambios)
        if (e.tipo != 0)
            avisos.push_back(e);
    ASSERT_EQ(avisos.size(), 1u);
    // Opening a file sends kind 2 with its mark set, under the panel's own id, and yet the panel
    // does not count as modified.
    EXPECT_EQ(avisos[0].tipo, 2);
    EXPECT_TRUE(avisos[0].marca);
    EXPECT_EQ(avisos[0].GetId(), 6000);
    EXPECT_FALSE(d.panel->estaModificado());
    EXPECT_EQ(d.grid()->GetNumberRows(), 3);

    const struct {
        const char* nombre;
        const char* contenido;  // null: no file
        const char* dice;
    } casos[] = {
        {"falta.ras", nullptr, "no existe"},
        {"vacio.ras", "", "no tiene ning\u00fan v\u00e9rtice"},
        {"malo.ras", "1\nxy\n", "l\u00ednea 1"},
    };
    for (const auto& c : casos) {
        d.mensajes.clear();
        // With null contents the path is formed but nothing is written there, which gives the case
        // of a file that does not exist.
        const std::string camino = c.contenido ? tmp.escribe(c.nombre, c.contenido) : tmp / c.nombre;
        wxString otra = wxString::FromUTF8(camino);
        d.orden(wxID_OPEN, 0, &otra);
        ASSERT_EQ(d.mensajes.size(), 1u) << c.nombre;
        EXPECT_NE(d.mensajes[0].Find(wxString::FromUTF8(c.nombre)), wxNOT_FOUND) << d.mensajes[0];
        EXPECT_NE(d.mensajes[0].Find(wxString::FromUTF8(c.dice)), wxNOT_FOUND) << d.mensajes[0];
        // The three vertices and the name of the good file must survive each of the failures in
        // turn.
        EXPECT_EQ(d.rasante.getNumElementos(), 3);
        EXPECT_EQ(d.panel->getFichero(), ruta);
    }
}

TEST(RasantePanel, UnGuardadoFallidoLoDiceYDejaLaMarca) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    rellena(d.rasante, {{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    const std::string previo = tmp.escribe("previo.ras", "contenido anterior\n");
    // A good save first gives the panel a file name, so the last check can tell whether the failed
    // save changed it.
    ASSERT_TRUE(d.panel->guardaFichero(wxString::FromUTF8(tmp / "bien.ras")));
    d.panel->setModificado(true);
    {
        // Two vertices take 96 characters, 48 a line, far more than 20. The limit ends with the
        // block, before the files are read back.
        pruebas::LimiteTamanoFichero limite(20);  // the write cannot complete
        wxString ruta = wxString::FromUTF8(previo);
        d.orden(wxID_SAVEAS, 0, &ruta);
    }
    ASSERT_EQ(d.mensajes.size(), 1u);
    EXPECT_NE(d.mensajes[0].Find("No se ha podido guardar"), wxNOT_FOUND) << d.mensajes[0];
    EXPECT_TRUE(d.panel->estaModificado());
    // The earlier contents are whole, so a failed save must not have emptied or half written the
    // target.
    EXPECT_EQ(pruebas::leeTexto(previo), "contenido anterior\n");
    EXPECT_EQ(d.panel->getFichero(), wxString::FromUTF8(tmp / "bien.ras"));
}

TEST(RasantePanel, LaBarraAbreYGuardaConSusDialogos) {
    Documento d;
    pruebas::CarpetaTemporal tmp;
    const std::string entrada = tmp.escribe("entrada.ras", "0 100\n100 101\n");
    wxString ruta;
    // Takes the place of the answer set by Documento, so mensajes is not filled from here on. The
    // second argument is null for a dialog that does not choose a file. The destructor of d puts
    // back the answer that was there before both.
    instalaRespuestaModal([&](wxDialog&, wxString* elegida) {
        if (elegida)
            *elegida = ruta;
        return int(wxID_OK);
    });
    ruta = wxString::FromUTF8(entrada);
    d.herramienta(wxID_OPEN);
    ASSERT_EQ(d.rasante.getNumElementos(), 2);
    EXPECT_EQ(d.panel->getFichero(), ruta);

    d.panel->setModificado(true);
    ruta = wxString::FromUTF8(tmp / "salida.ras");
    d.orden(wxID_SAVEAS);  // from the context menu: the toolbar asks for the file
    EXPECT_FALSE(d.panel->estaModificado());
    EXPECT_EQ(pruebas::leeTexto(tmp / "salida.ras"),
              "     0.000  100.000     0.000    0.000 0.000000\n"
              "   100.000  101.000     0.000    0.000 0.000000\n");
}

TEST(RasantePanel, UnaBusquedaLlevaElCursorALaFila) {
    Documento d;
    seis(d.rasante);
    d.panel->cargaRasante(&d.rasante);
    d.grid()->SetGridCursor(0, 2);
    EventoBuscar encontrado(wxID_ANY);
    encontrado.fila = 4;
    // The result of a search moves the row and keeps the column, here 2, and the row found is
    // selected as well as made current.
    d.panel->GetEventHandler()->ProcessEvent(encontrado);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 4);
    EXPECT_EQ(d.grid()->GetGridCursorCol(), 2);
    EXPECT_EQ(d.grid()->getIndice(), 4);
    EXPECT_TRUE(d.grid()->IsInSelection(4, 0));
}

TEST(RasantePanel, SetValorDeLaColumnaSeisLanza) {
    Documento d;
    try {
        // Row 0 exists, because loading the empty line added a vertex, so the column is what is
        // refused: the valid ones are 0 to 5. The error is thrown as a plain text and not as a
        // std::exception, hence the catch of const char*.
        d.rasante.setValor(0, 6, "1");
        FAIL();
    } catch (const char* texto) {
        EXPECT_STREQ(texto, "Columna invalida en RasanteSerializable::setValor");
    }
}

TEST(RasantePanel, UnaCurvaSolapadaSePintaDeRojo) {
    Documento d;
    rellena(d.rasante, {{0, 0, 0, 0, 0}, {100, 10, 600, 60, 0}, {200, 0, 600, 60, 0}, {300, 10, 0, 0, 0}});
    d.panel->cargaRasante(&d.rasante);
    // The curves reach from 40 to 160 and from 140 to 260, so they overlap between 140 and 160.
    // The tangent cells of both vertices, column 3, are marked.
    EXPECT_TRUE(d.grid()->esCeldaRefusada(1, 3));
    EXPECT_TRUE(d.grid()->esCeldaRefusada(2, 3));
    EXPECT_FALSE(d.grid()->esCeldaRefusada(0, 3));
    EXPECT_EQ(d.grid()->GetCellBackgroundColour(1, 3), RasanteGrid::COLOR_REFUSADO);
    EXPECT_EQ(d.grid()->GetCellBackgroundColour(0, 3), RasanteGrid::COLOR_VALIDO);
    EXPECT_EQ(d.grid()->GetGridCursorRow(), 0);
    pruebas::capturaSiSePide(d.marco, "rasante_panel");
}

// Loading paints at once what loading row by row, then checking every Kv
// and every tangent, painted: the same texts, read-only cells, red cells,
// current vertex and cursor, on grade lines whose curves overlap, whose first
// and last vertices have curves, whose Kv is refused one way or both, with
// stations out of order, circular curves, one vertex or none.
TEST(RasantePanel, CargarDeUnaVezPintaLoMismoQueFilaAFila) {
    using Filas = std::vector<std::array<double, 5>>;
    struct Caso {
        const char* nombre;
        Filas filas;
        int tipo;
    };
    Filas largas;
    unsigned semilla = 12345;
    // A small generator with a fixed seed: the long lines are the same on each run, so a failure
    // can be repeated. Unsigned arithmetic wraps without error. Results run from 0 up to, but not
    // including, maximo.
    auto azar = [&semilla](double maximo) {
        semilla = semilla * 1103515245u + 12345u;
        return maximo * ((semilla >> 8) % 10000) / 10000.0;
    };
    // The random part of a station stays under 60, so stations always increase. Gaps lie between
    // 40 and 160 while two tangents can add up to nearly 140, which makes overlaps frequent.
    for (int i = 0; i < 600; ++i)
        largas.push_back({100.0 * i + azar(60.0), 500.0 + azar(30.0), azar(5000.0), azar(70.0), azar(1.0)});
    const std::vector<Caso> casos = {
        {"solapadas", {{0, 0, 0, 0, 0}, {100, 10, 600, 60, 0}, {200, 0, 600, 60, 0}, {300, 10, 0, 0, 0}}, 0},
        {"kv en ambos sentidos", {{0, 0, 0, 0, 0}, {100, 10, 600, 0, 0}, {200, 0, 600, 0, 0}, {300, 10, 0, 0, 0}}, 0},
        {"curvas en los extremos",
         {{0, 0, 900, 80, 2}, {100, 10, 600, 60, 0}, {150, 0, 20000, 10, 0}, {300, 10, 800, 90, 3}},
         0},
        {"fuera de orden", {{0, 0, 0, 0, 0}, {200, 10, 300, 20, 0}, {100, 0, 300, 20, 0}, {300, 5, 0, 0, 0}}, 0},
        {"circular", {{0, 0, 0, 0, 0}, {100, 10, 900, 60, 0}, {200, 0, 900, 60, 0}, {300, 10, 0, 0, 0}}, 1},
        {"un vertice", {{50, 7, 0, 0, 0}}, 0},
        {"vacia", {}, 0},
        {"larga", largas, 0},
        {"larga circular", largas, 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Two equal lines, one for each way of loading, so that nothing one grid does to its
        // vertices can hide a difference in the other.
        ejes::RasanteSerializable deUnaVez, filaAFila;
        const Rasante filas = pruebas::rasanteDeFilas(caso.filas);
        for (auto* r : {&deUnaVez, &filaAFila}) {
            r->setNumElementos(0);
            for (int i = 0; i < filas.getNumElementos(); ++i)
                r->anade(filas[i]);
            r->TipoAcuerdo = caso.tipo == 1 ? Rasante::CIRCULAR : Rasante::PARABOLICO;
        }
        // Declared after the two lines and so destroyed before them, which lets its destructor
        // detach the grid while deUnaVez still exists.
        Documento d;
        d.panel->cargaRasante(&deUnaVez);
        auto* otra = new RasanteGrid(d.marco, wxID_ANY);
        otra->BeginBatch();
        otra->setRasante(&filaAFila);
        // Counted after setRasante and not before: in the empty case the panel's grid shows one
        // zero row, so the count compared with it must already include that vertex.
        const int n = filaAFila.getNumElementos();
        if (otra->GetNumberRows() < n)
            otra->AppendRows(n - otra->GetNumberRows());
        for (int i = 0; i < n; ++i)
            otra->cargaVertice(i);
        // The checks come after the rows are loaded because a curve is judged against its
        // neighbours.
        otra->revisaKv(0, n - 1);
        otra->revisaSolapes(0, n);
        otra->EndBatch();
        // Loading row by row leaves the last vertex current; going back to the first one matches
        // the state the panel leaves after a load.
        otra->cargaVertice(0);
        otra->SetGridCursor(0, 0);

        RasanteGrid* una = d.grid();
        ASSERT_EQ(una->GetNumberRows(), n);
        int rojas = 0;
        for (int f = 0; f < n; ++f) {
            for (int c = 0; c < 6; ++c) {
                SCOPED_TRACE(::testing::Message() << "celda " << f << "," << c);
                EXPECT_EQ(una->GetCellValue(f, c), otra->GetCellValue(f, c));
                EXPECT_EQ(una->IsReadOnly(f, c), otra->IsReadOnly(f, c));
                EXPECT_EQ(una->esCeldaRefusada(f, c), otra->esCeldaRefusada(f, c));
                EXPECT_EQ(una->GetCellBackgroundColour(f, c), otra->GetCellBackgroundColour(f, c));
                rojas += una->esCeldaRefusada(f, c);
            }
        }
        // Matches the names that begin with "larga", which are the two random lines. Without red
        // cells there, the comparison of marks would prove little.
        if (std::string(caso.nombre).rfind("larga", 0) == 0) {
            EXPECT_GT(rojas, 10) << "the fixture must refuse curves";
        }
        // Equal looks are not enough: both ways must also leave the same number of stored cells.
        EXPECT_EQ(una->celdasGuardadas(), otra->celdasGuardadas());
        EXPECT_EQ(una->getIndice(), otra->getIndice());
        EXPECT_FALSE(una->hayFilaNueva()) << "a loaded grade line has no pending row";
        EXPECT_EQ(una->GetGridCursorRow(), 0);
        EXPECT_EQ(una->GetGridCursorCol(), 0);
        EXPECT_TRUE(d.mensajes.empty());
        // The second grid lets go of filaAFila before it is destroyed, as the fixture does with
        // its own.
        otra->setRasante(nullptr);
        otra->Destroy();
    }
}

// A long grade line loads without a cell per vertex.
TEST(RasantePanel, UnaRasanteLargaNoGuardaUnaCeldaPorVertice) {
    Documento d;
    d.rasante.setNumElementos(0);
    for (int i = 0; i < 100000; ++i) {
        vrasante_t v{};
        v.pk = 10.0 * i;
        // Elevations alternate between 100 and 101 every 10, so the grade from an even row is 0.1
        // and from an odd one -0.1. Row 99998 is even.
        v.cota = 100.0 + (i % 2);
        d.rasante.anade(v);
    }
    d.panel->cargaRasante(&d.rasante);
    EXPECT_EQ(d.grid()->GetNumberRows(), 100000);
    // With six columns the table has 600,000 cells, so their texts must be worked out from the
    // grade line when asked for. Storing a cell per row would break this limit at once.
    EXPECT_LT(d.grid()->celdasGuardadas(), 10u);
    EXPECT_EQ(d.celda(99998, 0), "999980.000");
    EXPECT_EQ(d.celda(99998, 5), "0.10000000");
    EXPECT_EQ(d.celda(99999, 5), "");
}

}  // namespace
