/*
 * Tests the export dialog and the search dialog over one small table of names and distances. For
 * the export dialog, file dialogs are answered from a list of paths, and the tests read back the
 * final file name, the format and the ticked columns. For the search dialog, Busqueda joins a
 * table, a receiver window and the dialog; button presses make the dialog send row events, which
 * the receiver records and filas() turns into the list of rows visited. Both halves press buttons
 * by id, and bring enabled states up to date before reading them.
 */
#include "appkit/buscar_dialog.h"
#include "appkit/exporta_dialog.h"
#include "appbase/tests/tabla_prueba.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <unistd.h>

namespace {

using pruebas::RespuestasFichero;
using pruebas::TablaPrueba;

// Six rows with distances 0.000, 100.000 up to 500.000. Rows 0, 2 and 4 begin with "alf" in
// different case, which the search test relies on. The extra text columns only widen the table.
TablaPrueba tablaNombres(int columnasExtra = 0) {
    std::vector<pruebas::ColumnaPrueba> columnas = {{"Nombre", Serializable::TEXTO, 0, ""},
                                                    {"P.K.", Serializable::REAL, 3, ""}};
    for (int i = 0; i < columnasExtra; ++i)
        columnas.push_back({"C" + std::to_string(i), Serializable::TEXTO, 0, ""});
    TablaPrueba t(columnas);
    const char* nombres[] = {"Alfa", "Beta", "alfombra", "Gamma", "ALFIL", "Delta"};
    for (int i = 0; i < 6; ++i) {
        std::vector<std::string> fila = {nombres[i], std::to_string(i * 100) + ".000"};
        for (int c = 0; c < columnasExtra; ++c)
            fila.push_back("x");
        t.anadeFila(fila);
    }
    return t;
}

// Sends the update events now, down to the children, because the toolkit otherwise leaves them to
// idle time and the button would show an old state.
bool okHabilitado(wxDialog& d) {
    d.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return d.FindWindow(wxID_OK)->IsEnabled();
}

// The event goes to the window, not through the button, so it arrives even when the button is
// disabled.
void pulsa(wxWindow* ventana, int id) {
    wxCommandEvent e(wxEVT_BUTTON, id);
    e.SetEventObject(ventana->FindWindow(id));
    ventana->ProcessWindowEvent(e);
}

// SetSelection sends no event, so the dialog has to read the radio box by itself. The assertion
// leaves only this helper, not the test that called it.
void eligeFormato(wxDialog& d, int formato) {
    auto* salida = dynamic_cast<wxRadioBox*>(d.FindWindow(6001));
    ASSERT_NE(salida, nullptr);
    salida->SetSelection(formato);
}

TEST(SerializableExportaDialog, BrowsedNameTakesTheExtensionOfTheFormat) {
    pruebas::CarpetaTemporal carpeta;
    TablaPrueba tabla = tablaNombres();
    struct Caso {
        const char* elegido;
        int formato;
        const char* final;
    };
    // The format decides the extension: .csv replaces .txt, .html replaces .htm, and a name
    // without one gets .txt.
    const Caso casos[] = {{"datos.txt", 1, "datos.csv"}, {"informe.htm", 2, "informe.html"}, {"tabla", 0, "tabla.txt"}};
    for (const Caso& c : casos) {
        SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, true);
        EXPECT_FALSE(okHabilitado(d)) << "no file yet";
        eligeFormato(d, c.formato);
        // Has to be alive when the browse button is pressed, as it supplies the path the file
        // dialog gives back.
        RespuestasFichero respuestas({wxString(carpeta / c.elegido)});
        pulsa(&d, 5999);
        EXPECT_EQ(respuestas.dialogosFichero, 1);
        EXPECT_TRUE(respuestas.estilos[0] & wxFD_OVERWRITE_PROMPT);
        EXPECT_TRUE(okHabilitado(d));
        pulsa(&d, wxID_OK);
        EXPECT_EQ(d.GetReturnCode(), wxID_OK);
        EXPECT_EQ(d.fichero, wxString(carpeta / c.final));
        EXPECT_EQ(d.formato, c.formato);
    }
}

TEST(SerializableExportaDialog, BrowseOffersTheFilterOfTheFormat) {
    TablaPrueba tabla = tablaNombres();
    SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, true);
    eligeFormato(d, 2);
    // An empty path stands for a file dialog that was cancelled.
    RespuestasFichero respuestas({""});
    pulsa(&d, 5999);
    ASSERT_EQ(respuestas.filtros.size(), 1u);
    // The filter says *.htm, although the name finally stored for this format ends in .html.
    EXPECT_EQ(respuestas.filtros[0], "Fichero HTML (*.htm)|*.htm");
    EXPECT_TRUE(d.fichero.empty()) << "a cancelled browse changes nothing";
}

TEST(SerializableExportaDialog, RelativeNameIsCompletedWithTheWorkingFolder) {
    TablaPrueba tabla = tablaNombres();
    SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, true);
    // One name checks three steps: the ".." is resolved, the working folder is put in front, and
    // the unknown extension gives way to .txt, the default format's.
    dynamic_cast<wxTextCtrl*>(d.FindWindow(6000))->SetValue("sub/../listado.xyz");
    pulsa(&d, wxID_OK);
    wxFileName esperado(wxGetCwd(), "listado.txt");
    EXPECT_EQ(d.fichero, esperado.GetFullPath());
}

TEST(SerializableExportaDialog, OkNeedsAColumnAndAnExistingFolder) {
    pruebas::CarpetaTemporal carpeta;
    TablaPrueba tabla = tablaNombres();
    SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, true);
    auto* campo = dynamic_cast<wxTextCtrl*>(d.FindWindow(6000));
    // The user cannot type here, but SetValue from code still works, and the tests use it to enter
    // names.
    EXPECT_FALSE(campo->IsEditable());
    campo->SetValue(carpeta / "no_existe/datos.txt");
    EXPECT_FALSE(okHabilitado(d));
    campo->SetValue(carpeta / "datos.txt");
    EXPECT_TRUE(okHabilitado(d));

    // Column c has its check box at id 6002 + c, so the two columns use 6002 and 6003.
    for (int c = 0; c < 2; ++c)
        dynamic_cast<wxCheckBox*>(d.FindWindow(6002 + c))->SetValue(false);
    EXPECT_FALSE(okHabilitado(d)) << "no column ticked";
    // A click that still arrives is answered and the dialog stays.
    wxTEST_DIALOG(pulsa(&d, wxID_OK), wxExpectModal<wxMessageDialog>(wxOK));
    EXPECT_NE(d.GetReturnCode(), wxID_OK);
    dynamic_cast<wxCheckBox*>(d.FindWindow(6003))->SetValue(true);
    EXPECT_TRUE(okHabilitado(d));
    // The 99 is there beforehand to show that getColumnas adds to the vector; callers wanting only
    // the ticks must pass an empty one.
    std::vector<int> columnas{99};
    d.getColumnas(columnas);
    EXPECT_EQ(columnas, (std::vector<int>{99, 1})) << "appended, not cleared";
}

TEST(SerializableExportaDialog, EveryColumnPastThirtyTwoHasItsOwnTick) {
    TablaPrueba tabla = tablaNombres(38);  // 40 columns
    SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, false);
    // The two basic columns plus the 38 extra ones.
    EXPECT_EQ(d.numColumnas, 40);
    for (int c = 0; c < 40; ++c)
        dynamic_cast<wxCheckBox*>(d.FindWindow(6002 + c))->SetValue(c == 35);
    std::vector<int> columnas;
    d.getColumnas(columnas);
    EXPECT_EQ(columnas, (std::vector<int>{35}));
    // Column 35 falls on bit 3 of the mask, since 35 - 32 = 3. A column past 31 is therefore named
    // only by the list from getColumnas.
    EXPECT_EQ(d.getMascaraColumnas(), 1u << 3);
    EXPECT_EQ(d.FindWindow(6000), nullptr) << "no file section";
}

TEST(SerializableExportaDialog, NoColumnsNeverAllowsOk) {
    TablaPrueba tabla({});
    SerializableExportaDialog d(nullptr, wxID_ANY, &tabla, true);
    // The name lies in an existing folder, so the lack of columns is the only reason left to
    // refuse.
    dynamic_cast<wxTextCtrl*>(d.FindWindow(6000))->SetValue("/tmp/x.txt");
    EXPECT_FALSE(okHabilitado(d));
}

// --- search ---------------------------------------------------------------------

struct Busqueda {
    // The dialog gets the table's address. As a member, the table is built before this body and
    // destroyed after the destructor's, so it outlives the dialog's use.
    Busqueda() : tabla(tablaNombres()) {
        receptor = new pruebas::Receptor;
        dialogo = new SerializableBuscarDialog(receptor, 6050, &tabla);
        panel = dialogo->getPanel();
        campos = pruebas::camposTexto(panel);  // the value fields in column order
    }
    ~Busqueda() {
        // The dialog goes first, as it was created with the receiver as its parent.
        dialogo->Destroy();
        receptor->Destroy();
    }
    // Rows in the order they were sent, repeats included. Other recorded events are passed over,
    // and each search event must carry the dialog's id.
    std::vector<int> filas() const {
        std::vector<int> v;
        for (const auto& r : receptor->recibidos)
            if (r.tipo == kEVT_BUSCAR) {
                EXPECT_EQ(r.id, 6050);
                v.push_back(r.valor);
            }
        return v;
    }
    bool habilitado(int id) {
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return panel->FindWindow(id)->IsEnabled();
    }

    TablaPrueba tabla;
    pruebas::Receptor* receptor;
    SerializableBuscarDialog* dialogo;
    SerializableBuscarPanel* panel;
    std::vector<wxTextCtrl*> campos;
};

// Button 5999 steps forward and 6000 back. Forward visits 0, 2 and 4; a fourth press finds nothing
// more, shows a message and sends 4 again. Back visits 2 and 0, and one more press shows the other
// message and repeats 0.
TEST(SerializableBuscarDialog, SteppingOverThreeMatches) {
    Busqueda b;
    ASSERT_EQ(b.campos.size(), 2u);
    EXPECT_FALSE(b.habilitado(5999));
    EXPECT_FALSE(b.habilitado(6000));

    b.campos[0]->SetValue("alf");  // rows 0, 2 and 4, in any case
    EXPECT_TRUE(b.habilitado(5999));
    EXPECT_FALSE(b.habilitado(6000)) << "a new search comes first";
    pulsa(b.panel, 5999);
    EXPECT_TRUE(b.habilitado(6000));
    pulsa(b.panel, 5999);
    pulsa(b.panel, 5999);
    EXPECT_EQ(b.filas(), (std::vector<int>{0, 2, 4}));
    // Describe only names the dialog in a failure report; the message's own text is not compared.
    wxTEST_DIALOG(pulsa(b.panel, 5999), wxExpectModal<wxMessageDialog>(wxOK).Describe("no hay más"));
    EXPECT_EQ(b.filas(), (std::vector<int>{0, 2, 4, 4}));

    pulsa(b.panel, 6000);
    pulsa(b.panel, 6000);
    wxTEST_DIALOG(pulsa(b.panel, 6000), wxExpectModal<wxMessageDialog>(wxOK).Describe("primer elemento"));
    EXPECT_EQ(b.filas(), (std::vector<int>{0, 2, 4, 4, 2, 0, 0}));
}

TEST(SerializableBuscarDialog, NoMatchShowsTheClosestRow) {
    Busqueda b;
    // The nearest distances are 200 in row 2, 90 away, and 300 in row 3, 10 away.
    b.campos[1]->SetValue("290");  // P.K. 300 is the closest
    wxString mensaje;
    RespuestasFichero respuestas({});
    // Handles the dialogs that are not file dialogs, and keeps the message text for the checks
    // below.
    respuestas.otros = [&](wxDialog& d) {
        mensaje = dynamic_cast<wxMessageDialog&>(d).GetMessage();
        return static_cast<int>(wxID_OK);
    };
    pulsa(b.panel, 5999);
    EXPECT_EQ(b.filas(), (std::vector<int>{3}));
    EXPECT_EQ(mensaje, wxString::FromUTF8("No hay ningún elemento que coincida con los parámetros de búsqueda.\n"
                                          "Se marcará la fila más cercana."));
    // Without a match every further press shows the closest row again.
    pulsa(b.panel, 5999);
    EXPECT_EQ(b.filas(), (std::vector<int>{3, 3}));
    EXPECT_EQ(mensaje, wxString::FromUTF8("No hay más elementos que coincidan con los parámetros de búsqueda."));
}

}  // namespace
