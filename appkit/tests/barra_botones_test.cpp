/*
 * Presses the tools of a button bar by sending it command events, answers the dialogs they open
 * and checks what climbs to the parent window. Barra holds the windows, a table with rows and the
 * texts of the message boxes seen. RespuestasFichero gives the file dialogs their names in order
 * and leaves other dialogs to its `otros` function. The bar works on a table and a modified flag
 * handed over with setSerializable; both belong to the test, which can change the flag between
 * commands. The export tests also watch the commands launched.
 */
#include "appkit/barra_botones.h"
#include "appbase/tests/tabla_prueba.h"
#include "appkit/buscar_dialog.h"
#include "appkit/exporta_dialog.h"
#include "appkit/tests/soporte_kit.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <sys/stat.h>

namespace {

using pruebas::Receptor;
using pruebas::RespuestasFichero;

struct Barra {
    Barra() : tabla(pruebas::tablaEje()) {
        receptor = new Receptor;
        barra = new BarraBotones(receptor, 6000);
        barra->filtro = "Eje en planta (*.eje)|*.eje";
        barra->setTituloFichero("Eje", "/datos/eje1.eje");
        receptor->Show();
        pruebas::procesaEventos(20);
    }
    ~Barra() { receptor->Destroy(); }

    // The tools' state is refreshed by update events, which normally wait for idle time; this
    // sends them at once.
    void actualiza() { barra->UpdateWindowUI(); }
    bool habilitada(int id) { return barra->GetToolEnabled(id); }
    // The event goes straight to the bar, so it reaches the handler even when the tool is
    // disabled. `extra` tells the two deletes apart: 1 for the whole table, 0 for the selected
    // rows.
    void pulsa(int id, long extra = 0) {
        wxCommandEvent e(wxEVT_TOOL, id);
        e.SetEventObject(barra);
        e.SetExtraLong(extra);
        barra->ProcessWindowEvent(e);
    }
    // Answers message boxes with `respuesta` and records their texts.
    void responde(RespuestasFichero& r, int respuesta) {
        // The function stored in `r` keeps a pointer to this Barra, so `r` must be declared after
        // it and go first.
        r.otros = [this, respuesta](wxDialog& d) {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d)) {
                mensajes.push_back(m->GetMessage());
                titulos.push_back(m->GetTitle());
                return respuesta;
            }
            otros.push_back(d.GetTitle());
            // The cast gives both returns the type int, which a lambda without a declared return
            // type needs.
            return static_cast<int>(wxID_CANCEL);
        };
    }

    pruebas::TablaPrueba tabla;
    Receptor* receptor;
    BarraBotones* barra;
    std::vector<wxString> mensajes, titulos, otros;
};

const int kIds[] = {wxID_OPEN,
                    wxID_SAVEAS,
                    wxID_NEW,
                    BarraBotones::ID_EDITAR,
                    wxID_DELETE,
                    wxID_FIND,
                    BarraBotones::ID_BORRAR_TODO,
                    BarraBotones::ID_EXPORTAR};

TEST(BarraBotones, ToolsFollowTheTableAndTheMask) {
    Barra b;
    // The count takes in separators: 8 + 3 = 11.
    ASSERT_EQ(b.barra->GetToolsCount(), 11u) << "eight tools and three separators";
    for (int id : kIds)
        EXPECT_FALSE(b.habilitada(id)) << "all off after construction " << id;
    EXPECT_EQ(b.barra->GetToolShortHelp(wxID_NEW), wxString::FromUTF8("Añadir"));

    b.actualiza();
    EXPECT_FALSE(b.habilitada(wxID_FIND));
    EXPECT_FALSE(b.habilitada(BarraBotones::ID_EXPORTAR));
    // Without a table, the handlers do nothing.
    RespuestasFichero r({});
    b.responde(r, wxID_YES);
    b.pulsa(wxID_FIND);
    b.pulsa(BarraBotones::ID_EXPORTAR);
    EXPECT_TRUE(b.otros.empty());

    // One column and no rows: opening and adding make sense, deleting does not.
    pruebas::TablaPrueba vacia({{"P.K.", Serializable::REAL, 3, ""}});
    bool modificado = false;
    b.barra->setSerializable(&vacia, &modificado);
    b.actualiza();
    EXPECT_TRUE(b.habilitada(wxID_OPEN));
    EXPECT_TRUE(b.habilitada(wxID_NEW));
    EXPECT_FALSE(b.habilitada(wxID_DELETE));

    // The mask turns off Edit alone, although this table has rows and would otherwise enable it.
    b.barra->setMascaraDeshabilitadas(BarraBotones::BIT_EDITAR);
    b.barra->setSerializable(&b.tabla, &modificado);
    b.actualiza();
    for (int id : kIds)
        EXPECT_EQ(b.habilitada(id), id != BarraBotones::ID_EDITAR) << id;
}

TEST(BarraBotones, DeleteAllReachesTheParentAsDeleteWithExtraOne) {
    Barra b;
    bool modificado = false;
    b.barra->setSerializable(&b.tabla, &modificado);
    b.actualiza();
    RespuestasFichero r({});
    // The answer is given through `otros`, so calling responde again later changes it for the same
    // `r`.
    b.responde(r, wxID_NO);
    b.pulsa(BarraBotones::ID_BORRAR_TODO);
    EXPECT_TRUE(b.receptor->recibidos.empty()) << "No keeps the data";
    // The file path set in the constructor serves as the title of the question.
    EXPECT_EQ(b.titulos.at(0), "/datos/eje1.eje");

    b.responde(r, wxID_YES);
    b.pulsa(BarraBotones::ID_BORRAR_TODO);
    ASSERT_EQ(b.receptor->recibidos.size(), 1u);
    EXPECT_EQ(b.receptor->recibidos[0].id, wxID_DELETE);
    EXPECT_EQ(b.receptor->recibidos[0].valor, 1);
    // No update runs between the delete and this check, so the tools were turned off by the
    // command itself.
    for (int id : kIds)
        EXPECT_FALSE(b.habilitada(id)) << "all off after a confirmed delete " << id;

    // The Yes set above still answers this question, and the tool's disabled state does not stop a
    // direct event.
    b.pulsa(wxID_DELETE);
    ASSERT_EQ(b.receptor->recibidos.size(), 2u);
    EXPECT_EQ(b.receptor->recibidos[1].valor, 0) << "the selected rows";
    EXPECT_EQ(b.mensajes.back(), wxString::FromUTF8("¿Está seguro de querer borrar los datos seleccionados?"));

    // A delete-all command that reaches the bar itself goes on unasked.
    const size_t preguntas = b.mensajes.size();
    // With extra 1 the command counts as already confirmed, so the number of questions stays the
    // same and the value 1 is passed on.
    b.pulsa(wxID_DELETE, 1);
    EXPECT_EQ(b.mensajes.size(), preguntas);
    ASSERT_EQ(b.receptor->recibidos.size(), 3u);
    EXPECT_EQ(b.receptor->recibidos[2].valor, 1);
}

TEST(BarraBotones, OpenAsksToSaveModifiedData) {
    Barra b;
    bool modificado = true;
    // The bar gets the address of `modificado`, so it sees the changes made by the handler further
    // down.
    b.barra->setSerializable(&b.tabla, &modificado);

    {  // No: straight to the open dialog.
        RespuestasFichero r({"/datos/otro.eje"});
        b.responde(r, wxID_NO);
        b.pulsa(wxID_OPEN);
        ASSERT_EQ(b.receptor->recibidos.size(), 1u);
        EXPECT_EQ(b.receptor->recibidos[0].id, wxID_OPEN);
        // The command carries the address of a wxString with the chosen path.
        EXPECT_EQ(*static_cast<wxString*>(b.receptor->recibidos[0].datos), "/datos/otro.eje");
        EXPECT_EQ(r.filtros.at(0), "Eje en planta (*.eje)|*.eje");
    }
    b.receptor->recibidos.clear();
    {  // Yes, and the save fails (the document stays modified): no open.
        // Two names are ready, but only the save dialog may take one; a second dialog would raise
        // the count to 2.
        RespuestasFichero r({"/datos/copia.eje", "/datos/otro.eje"});
        b.responde(r, wxID_YES);
        b.pulsa(wxID_OPEN);
        ASSERT_EQ(b.receptor->recibidos.size(), 1u);
        EXPECT_EQ(b.receptor->recibidos[0].id, wxID_SAVEAS);
        EXPECT_EQ(r.dialogosFichero, 1) << "no open dialog after the failed save";
    }
    b.receptor->recibidos.clear();
    {  // Yes: save as first (the document saves and is no longer modified), then open.
        RespuestasFichero r({"/datos/copia.eje", "/datos/otro.eje"});
        b.responde(r, wxID_YES);
        // Stands for a document that saves. Handlers bound later run first, so Skip is needed for
        // the receiver to record the command too. It stays bound for the blocks that follow.
        b.receptor->Bind(wxEVT_TOOL, [&](wxCommandEvent& e) {
            if (e.GetId() == wxID_SAVEAS)
                modificado = false;
            e.Skip();
        });
        b.pulsa(wxID_OPEN);
        ASSERT_EQ(b.receptor->recibidos.size(), 2u);
        EXPECT_EQ(b.receptor->recibidos[0].id, wxID_SAVEAS);
        EXPECT_EQ(b.receptor->recibidos[1].id, wxID_OPEN);
        // The first dialog is the save one, which has to ask before it replaces a file.
        EXPECT_TRUE(r.estilos[0] & wxFD_OVERWRITE_PROMPT);
        // The handler has cleared the flag, and the next blocks need modified data for the
        // question to appear.
        modificado = true;
    }
    b.receptor->recibidos.clear();
    {  // Yes, then the save dialog cancelled: the data are not thrown away.
        // An empty name stands for a cancelled file dialog.
        RespuestasFichero r({""});
        b.responde(r, wxID_YES);
        b.pulsa(wxID_OPEN);
        EXPECT_EQ(r.dialogosFichero, 1) << "no open dialog after the cancelled save";
        EXPECT_TRUE(b.receptor->recibidos.empty());
    }
    {  // Cancel drops the command.
        RespuestasFichero r({});
        b.responde(r, wxID_CANCEL);
        b.pulsa(wxID_OPEN);
        EXPECT_EQ(r.dialogosFichero, 0);
        EXPECT_TRUE(b.receptor->recibidos.empty());
    }
}

TEST(BarraBotones, AFoundRowClimbsFromTheSearchToTheParent) {
    Barra b;
    bool modificado = false;
    b.barra->setSerializable(&b.tabla, &modificado);
    RespuestasFichero r({});
    // Set directly instead of through responde, because the search dialog has to be filled in
    // before it is closed.
    r.otros = [](wxDialog& d) {
        auto* buscar = dynamic_cast<SerializableBuscarDialog*>(&d);
        if (buscar == nullptr)
            return static_cast<int>(wxID_CANCEL);
        // The P.K. field of the axis table: the second row is the closest.
        pruebas::camposTexto(buscar->getPanel()).back()->SetValue("125.4");
        // The search button is pressed by hand on the panel. The cancel code returned afterwards
        // must not keep the row found from reaching the parent.
        wxCommandEvent siguiente(wxEVT_BUTTON, 5999);
        buscar->getPanel()->ProcessWindowEvent(siguiente);
        return static_cast<int>(wxID_CANCEL);
    };
    b.pulsa(wxID_FIND);
    ASSERT_EQ(b.receptor->cuenta(kEVT_BUSCAR), 1);
    // Rows count from 0, so the second row is 1.
    EXPECT_EQ(b.receptor->recibidos.back().valor, 1);
}

// Answers the export dialog with a format and a file name, pressing OK.
int exporta(wxDialog& d, int formato, const wxString& fichero) {
    auto* e = dynamic_cast<SerializableExportaDialog*>(&d);
    // Any other dialog is cancelled, so an unexpected one does not pass for an accepted export.
    if (e == nullptr)
        return wxID_CANCEL;
    e->formato = formato;
    e->fichero = fichero;
    // Copies the two fields into the controls, so that reading the controls back on OK does not
    // overwrite them with older values.
    e->TransferDataToWindow();
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    e->ProcessWindowEvent(ok);
    // The code comes from the dialog's own handling of OK, not from an assumption that it was
    // accepted.
    return e->GetReturnCode();
}

TEST(BarraBotones, ExportWritesTheListingAndOpensIt) {
    pruebas::CarpetaTemporal carpeta;
    Barra b;
    bool modificado = false;
    b.barra->setSerializable(&b.tabla, &modificado);
    pruebas::LanzadorDePrueba lanzador;
    RespuestasFichero r({});
    // Format 1 is written as .csv, so the name given with .txt comes out as listado.csv.
    r.otros = [&](wxDialog& d) { return exporta(d, 1, carpeta / "listado.txt"); };
    b.pulsa(BarraBotones::ID_EXPORTAR);

    const std::string ruta = carpeta / "listado.csv";
    const std::string contenido = pruebas::leeTexto(ruta);
    // The number shows the listing's form: three decimals, with semicolons between columns.
    EXPECT_NE(contenido.find("Curva;125.400;"), std::string::npos) << contenido;
    ASSERT_EQ(lanzador.lanzados.size(), 1u);
    EXPECT_EQ(lanzador.lanzados[0], (std::vector<wxString>{"xdg-open", ruta})) << "the path is one argument of its own";
}

TEST(BarraBotones, AListingThatWasNotWrittenIsReportedAndNotOpened) {
    pruebas::CarpetaTemporal carpeta;
    // The path of the listing is taken by a folder: the file cannot be written.
    ASSERT_EQ(mkdir((carpeta / "listado.txt").c_str(), 0755), 0);
    Barra b;
    bool modificado = false;
    b.barra->setSerializable(&b.tabla, &modificado);
    pruebas::LanzadorDePrueba lanzador;
    RespuestasFichero r({});
    // Both the export dialog and the error message arrive here, so the message box is picked out
    // first and the rest goes to `exporta`.
    r.otros = [&](wxDialog& d) {
        if (auto* m = dynamic_cast<wxMessageDialog*>(&d)) {
            b.mensajes.push_back(m->GetMessage());
            b.titulos.push_back(m->GetTitle());
            return static_cast<int>(wxID_OK);
        }
        // Format 0 adds .txt to the bare name, which leads to the folder created above.
        return exporta(d, 0, carpeta / "listado");
    };
    b.pulsa(BarraBotones::ID_EXPORTAR);
    ASSERT_EQ(b.mensajes.size(), 1u);
    EXPECT_EQ(b.mensajes[0], "No se ha podido escribir el fichero:\n" + wxString(carpeta / "listado.txt"));
    EXPECT_EQ(b.titulos[0], "Exportar");
    // A failed write must end with the message, without trying to open the listing.
    EXPECT_TRUE(lanzador.lanzados.empty());
}

TEST(AbreConAplicacion, UnknownExtensionOrNoNameIsReported) {
    pruebas::LanzadorDePrueba lanzador;
    std::vector<wxString> mensajes, titulos;
    RespuestasFichero r({});
    r.otros = [&](wxDialog& d) {
        // The cast to a reference throws when the dialog is not a message box, so another kind of
        // dialog fails the test.
        auto& m = dynamic_cast<wxMessageDialog&>(d);
        mensajes.push_back(m.GetMessage());
        titulos.push_back(m.GetTitle());
        return static_cast<int>(wxID_OK);
    };
    EXPECT_FALSE(abreConAplicacion("/tmp/salida/listado.qzvx"));
    // An empty name gets a message of its own, with nothing after the line break, instead of the
    // one about a missing application.
    EXPECT_FALSE(abreConAplicacion(""));
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[0], wxString::FromUTF8(
                               "No se ha encontrado una aplicación para abrir el fichero:\n/tmp/salida/listado.qzvx"));
    EXPECT_EQ(titulos[0], "Exportar");
    EXPECT_EQ(mensajes[1], "No se ha podido abrir el fichero creado:\n");
    EXPECT_EQ(titulos[1], "Error");
    EXPECT_TRUE(lanzador.lanzados.empty());

    // A path that a shell would read as two commands stays one argument.
    EXPECT_TRUE(abreConAplicacion("/tmp/a b; rm -rf x $(id).txt"));
    ASSERT_EQ(lanzador.lanzados.size(), 1u);
    // Element 0 is the program and element 1 the whole path, with its spaces, semicolon and
    // parentheses untouched.
    EXPECT_EQ(lanzador.lanzados[0][1], "/tmp/a b; rm -rf x $(id).txt");
}

}  // namespace
