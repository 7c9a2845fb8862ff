/*
 * Checks the editor template's menus and file naming, the stored geometry of MDI children, the
 * file panel, and the choice and loading of the language. The tests call the real functions and
 * swap what surrounds them: a temporary folder, a global wxConfig over a file in that folder, a
 * test registry, and queued answers to file dialogs. The configuration, the registry and the
 * dialog answers act on the whole process, so they are scoped objects that must end with their
 * test or block. Destructors run in reverse order, so the folder is declared before the
 * configuration whose file lies in it.
 */
#include "appkit/fichero_panel.h"
#include "appkit/idioma.h"
#include "appkit/plantilla_editor.h"
#include "appkit/tests/soporte_kit.h"
#include "appkit/ventanas.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/traduccion.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/mdi.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <sys/stat.h>

namespace {

// --- the child menu bar ---------------------------------------------------------

// What the canvas does for the menu bar: a menu per request, recorded.
class CanvasFalso final : public CreadorMenuVista {
public:
    // The item id is wxID_HIGHEST plus the option, so a test can tell which request produced a
    // submenu: option 8 leaves an item wxID_HIGHEST + 8. The menu is returned without an owner;
    // the menu it is added to as a submenu deletes it.
    wxMenu* creaMenuVista(wxWindow* ventana, int opciones) override {
        pedidos.push_back({ventana, opciones});
        auto* menu = new wxMenu;
        menu->Append(wxID_HIGHEST + opciones, wxString::Format("vista %d", opciones));
        return menu;
    }
    // Window and option of each request, in call order, so one comparison checks number, order and
    // arguments.
    std::vector<std::pair<wxWindow*, int>> pedidos;
};

// Both overrides do nothing, so the menu and file-name tests open no document and show no status
// text.
class PlantillaPrueba : public PlantillaEditorComun {
public:
    void abreFichero(const wxString&) override {}
    void setTextoEstado(const char*) override {}
};

// The ids of a menu in order, with 0 for a separator, so that one vector comparison covers items,
// order and grouping.
std::vector<int> ids(wxMenu* menu) {
    std::vector<int> v;
    for (wxMenuItem* item : menu->GetMenuItems())
        v.push_back(item->IsSeparator() ? 0 : item->GetId());
    return v;
}

TEST(PlantillaEditorComun, ChildMenuBarWithEveryOption) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "hijo");
    auto* barra = new wxMenuBar;
    CanvasFalso canvas;
    PlantillaPrueba plantilla;
    // With 7 the bar has New, Close and the two view menus; the next test passes 0 and finds none
    // of them.
    plantilla.creaMenus(barra, marco, &canvas, 7);
    // The frame owns the bar from here on, so destroying the frame frees it too.
    marco->SetMenuBar(barra);

    ASSERT_EQ(barra->GetMenuCount(), 5u);
    const char* titulos[] = {"&Fichero", "&Editar", "&Ver", "&Herramientas", "&Ayuda"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(barra->GetMenuLabel(i), titulos[i]);
    EXPECT_EQ(ids(barra->GetMenu(0)),
              (std::vector<int>{wxID_NEW, wxID_OPEN, wxID_CLOSE, 0, wxID_SAVE, wxID_SAVEAS, 0, wxID_EXIT}));
    EXPECT_EQ(ids(barra->GetMenu(1)), (std::vector<int>{wxID_UNDO, wxID_REDO, 0, wxID_FIND}));
    EXPECT_EQ(barra->GetMenu(1)->FindItem(wxID_UNDO)->GetItemLabel(), "Deshacer\tCtrl+Z");
    EXPECT_EQ(barra->GetMenu(1)->FindItem(wxID_REDO)->GetItemLabel(), "Rehacer\tCtrl+Y");
    // wx supplies the text of stock ids, and it varies with toolkit and language, so the test only
    // asks that there is one.
    EXPECT_FALSE(barra->GetMenu(0)->FindItem(wxID_OPEN)->GetItemLabelText().empty()) << "stock label";

    wxMenu* ver = barra->GetMenu(2);
    ASSERT_EQ(ver->GetMenuItemCount(), 2u);
    EXPECT_EQ(ver->FindItemByPosition(0)->GetItemLabelText(), "Zoom");
    EXPECT_EQ(ver->FindItemByPosition(1)->GetItemLabelText(), "Rejilla");
    // The ids left by CanvasFalso prove that request 2 ended up under Zoom and request 8 under
    // Rejilla, not the other way round.
    EXPECT_NE(ver->FindItemByPosition(0)->GetSubMenu()->FindItem(wxID_HIGHEST + 2), nullptr);
    EXPECT_NE(ver->FindItemByPosition(1)->GetSubMenu()->FindItem(wxID_HIGHEST + 8), nullptr);
    EXPECT_EQ(canvas.pedidos, (std::vector<std::pair<wxWindow*, int>>{{marco, 2}, {marco, 8}}));

    EXPECT_EQ(ids(barra->GetMenu(3)), (std::vector<int>{wxID_PROPERTIES}));
    EXPECT_EQ(barra->GetMenu(3)->FindItem(wxID_PROPERTIES)->GetItemLabel(), wxString::FromUTF8("Configuración..."));
    EXPECT_EQ(ids(barra->GetMenu(4)), (std::vector<int>{wxID_ABOUT}));
    marco->Destroy();
}

TEST(PlantillaEditorComun, OptionZeroLeavesOutNewCloseAndViews) {
    auto* barra = new wxMenuBar;
    CanvasFalso canvas;
    PlantillaPrueba plantilla;
    plantilla.creaMenus(barra, nullptr, &canvas, 0);
    EXPECT_EQ(ids(barra->GetMenu(0)), (std::vector<int>{wxID_OPEN, 0, wxID_SAVE, wxID_SAVEAS, 0, wxID_EXIT}));
    // The view menu keeps its place in the bar although it is empty, so the menus after it do not
    // change index.
    EXPECT_EQ(barra->GetMenu(2)->GetMenuItemCount(), 0u);
    EXPECT_TRUE(canvas.pedidos.empty());
    // This bar was never attached to a frame, so the test still owns it.
    delete barra;
}

// The blocks share one template and build on each other: a cancelled dialog leaves the document
// unnamed, the next one names it, and the last block needs that name to show that saving asks
// nothing more.
TEST(PlantillaEditorComun, SavingSettlesTheFileName) {
    PlantillaPrueba p;
    p.setComodin("Eje en planta (*.eje)|*.eje");
    {
        // One empty path is one cancelled dialog. The save must then fail and leave no file name
        // behind.
        pruebas::RespuestasFichero r({""});
        EXPECT_FALSE(p.guardaFichero(""));
        EXPECT_TRUE(p.getFichero().empty());
        EXPECT_EQ(r.filtros.at(0), "Eje en planta (*.eje)|*.eje");
        EXPECT_TRUE(r.estilos.at(0) & wxFD_OVERWRITE_PROMPT);
    }
    {
        pruebas::RespuestasFichero r({"/datos/nuevo.eje"});
        EXPECT_TRUE(p.guardaFichero(""));
        EXPECT_EQ(p.getFichero(), "/datos/nuevo.eje");
    }
    {
        // With an empty queue a dialog would be cancelled but still counted, so a count of 0
        // proves that none was opened.
        pruebas::RespuestasFichero r({});
        EXPECT_TRUE(p.guardaFichero("")) << "a named document asks nothing";
        EXPECT_EQ(r.dialogosFichero, 0);
        // An explicit path replaces the current name, also without a dialog.
        EXPECT_TRUE(p.guardaFichero("/datos/otro.eje"));
        EXPECT_EQ(p.getFichero(), "/datos/otro.eje");
        EXPECT_EQ(r.dialogosFichero, 0);
    }
}

// --- window geometry ------------------------------------------------------------

class ConfiguracionGlobal {
public:
    // wxConfigBase::Set returns the configuration it replaces, so a single expression installs the
    // new one and keeps the old one for the destructor.
    explicit ConfiguracionGlobal(const std::string& fichero)
        : anterior_(wxConfigBase::Set(new wxFileConfig("Prueba", "", fichero, "", wxCONFIG_USE_LOCAL_FILE))) {}
    // Set hands back the test's own configuration, which is deleted here. Deleting a wxFileConfig
    // writes its pending values to disk, which is what lets a later reader of the same file see
    // them.
    ~ConfiguracionGlobal() { delete wxConfigBase::Set(anterior_); }

private:
    wxConfigBase* anterior_;
};

TEST(GeometriaMDI, NothingStoredKeepsTheSizeAt20_20) {
    pruebas::CarpetaTemporal carpeta;
    ConfiguracionGlobal global(carpeta / "geometria.ini");
    wxSize tamano(-1, -1);
    wxPoint posicion(20, 20);
    bool maximizada = false;
    // The arguments go in holding the defaults and come back unchanged when nothing is stored; the
    // result is true even so.
    EXPECT_TRUE(PlantillaEditorComun::leeGeometriaMDI(tamano, posicion, maximizada));
    EXPECT_EQ(tamano, wxSize(-1, -1));
    EXPECT_EQ(posicion, wxPoint(20, 20));
    EXPECT_FALSE(maximizada);
}

TEST(GeometriaMDI, AClosedChildPlacesTheNextOne) {
    pruebas::CarpetaTemporal carpeta;
    const std::string fichero = carpeta / "geometria.ini";
    auto* padre = new wxMDIParentFrame(nullptr, wxID_ANY, "Ortivan", wxDefaultPosition, wxSize(1000, 800));
    padre->Show();
    {
        // The block ends this configuration before the file is read again; until then the values
        // may exist only in memory.
        ConfiguracionGlobal global(fichero);
        auto* hijo = new wxMDIChildFrame(padre, wxID_ANY, "eje1.eje");
        hijo->Show();
        pruebas::procesaEventos(30);
        // What a child's destructor stores.
        PlantillaEditorComun::escribeGeometriaMDI(640, 480, 35, 42, false);
        hijo->Destroy();
    }
    // Another run of the program reads the stored file.
    wxFileConfig leido("Prueba", "", fichero, "", wxCONFIG_USE_LOCAL_FILE);
    // The fallback values, 0 here and true for the maximised flag, differ from what was stored, so
    // a missing key cannot pass for a stored one.
    EXPECT_EQ(leido.ReadLong("X MDI", 0), 35);
    EXPECT_EQ(leido.ReadLong("Y MDI", 0), 42);
    EXPECT_EQ(leido.ReadLong("Ancho MDI", 0), 640);
    EXPECT_EQ(leido.ReadLong("Alto MDI", 0), 480);
    EXPECT_FALSE(leido.ReadBool("Maximizada MDI", true));

    ConfiguracionGlobal global(fichero);
    wxSize tamano(-1, -1);
    wxPoint posicion(20, 20);
    // Starts as the opposite of the stored value, to show that reading overwrites it.
    bool maximizada = true;
    ASSERT_TRUE(PlantillaEditorComun::leeGeometriaMDI(tamano, posicion, maximizada));
    EXPECT_EQ(tamano, wxSize(640, 480));
    EXPECT_EQ(posicion, wxPoint(35, 42));
    EXPECT_FALSE(maximizada);

    // This toolkit shows MDI children as tabs (always filling the parent), so
    // the geometry is checked in the stored values; applying it must still work.
    auto* nuevo = new wxMDIChildFrame(padre, wxID_ANY, "eje2.eje");
    PlantillaEditorComun::restauraGeometriaMDI(nuevo);
    nuevo->Show();
    pruebas::procesaEventos(30);
    padre->Destroy();
}

TEST(GeometriaMDI, AMaximisedChildRestoresToThreeQuartersOfTheDisplay) {
    pruebas::CarpetaTemporal carpeta;
    ConfiguracionGlobal global(carpeta / "geometria.ini");
    // The size and position given here must not come back: for a maximised child the read gives
    // values of its own.
    PlantillaEditorComun::escribeGeometriaMDI(300, 200, 50, 60, true);
    wxSize tamano(-1, -1);
    wxPoint posicion(20, 20);
    bool maximizada = false;
    ASSERT_TRUE(PlantillaEditorComun::leeGeometriaMDI(tamano, posicion, maximizada));
    const wxSize pantalla = wxGetDisplaySize();
    EXPECT_TRUE(maximizada);
    // A quarter is subtracted after integer division, and that rounding must match: a width of
    // 1366 gives 1366 - 341 = 1025, while 1366 * 3 / 4 would give 1024.
    EXPECT_EQ(tamano, wxSize(pantalla.x - pantalla.x / 4, pantalla.y - pantalla.y / 4));
    EXPECT_EQ(posicion, wxPoint(16, 16));
}

// --- file panel -----------------------------------------------------------------

TEST(FicheroPanel, PickedFileReachesTheCallersString) {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "panel");
    wxString nombre = "/datos/viejo.dxf";
    // The panel gets the address of the caller's string and writes the picked path into it, so the
    // string must outlive the panel's use. The true asks for a saving selector; the false further
    // down gives one that wants an existing file.
    auto* panel = new FicheroPanelGuardar(marco, wxID_ANY, 4, true, &nombre, wxTE_READONLY, "Fichero de salida");
    EXPECT_EQ(panel->getTexto()->GetValue(), "/datos/viejo.dxf");
    EXPECT_FALSE(panel->getTexto()->IsEditable());
    EXPECT_TRUE(panel->getSelector()->HasFlag(wxFLP_SAVE));
    EXPECT_TRUE(panel->getSelector()->HasFlag(wxFLP_OVERWRITE_PROMPT));
    EXPECT_NE(dynamic_cast<wxStaticBox*>(panel->getTexto()->GetParent()), nullptr) << "a titled frame";

    bool llego = false;
    // The frame sits above the panel, so this handler runs only if the panel, after updating its
    // text, lets the event travel on.
    marco->Bind(wxEVT_FILEPICKER_CHANGED, [&](wxFileDirPickerEvent&) { llego = true; });
    // The event is built by hand, so no file dialog has to be shown. It is processed
    // synchronously, and the checks can follow without running the event loop.
    wxFileDirPickerEvent elegido(wxEVT_FILEPICKER_CHANGED, panel->getSelector(), 5999, "/datos/nuevo.dxf");
    panel->getSelector()->ProcessWindowEvent(elegido);
    EXPECT_EQ(nombre, "/datos/nuevo.dxf");
    EXPECT_EQ(panel->getTexto()->GetValue(), "/datos/nuevo.dxf");
    EXPECT_TRUE(llego) << "the dialog can react to the change";

    wxString otro;
    auto* abrir = new FicheroPanel(marco, wxID_ANY, 0, false, &otro, 0, nullptr);
    EXPECT_EQ(abrir->getTexto()->GetParent(), abrir) << "no frame without a title";
    EXPECT_TRUE(abrir->getSelector()->HasFlag(wxFLP_FILE_MUST_EXIST));
    marco->Destroy();
}

// --- language -------------------------------------------------------------------

void escribeIdioma(plataforma::RaizRegistro raiz, const char* clave, uint32_t valor) {
    // An ASSERT leaves only this helper, not the test that called it, and needs a function
    // returning void.
    ASSERT_TRUE(plataforma::registro().escribe(raiz, clave, "Idioma", plataforma::ValorRegistro::entero(valor)));
}

const char* const kV6 = "\\Software\\Quorvel\\KVR v6\\Config\\General";
const char* const kGalerix = "\\SOFTWARE\\QUORVEL\\XkeGalerix\\Config\\General";

TEST(Idioma, TheSuitesStoredLanguage) {
    using plataforma::RaizRegistro;
    {
        // Each block makes its own test registry, so values written in one do not reach the next.
        pruebas::RegistroDePrueba registro;
        EXPECT_EQ(leeIdiomaRegistro(), wxLANGUAGE_SPANISH) << "nothing stored";
        // -1 means that the key holds no value, which keeps it apart from a stored 0.
        EXPECT_EQ(leeIdiomaClave(kV6), -1);
    }
    {
        pruebas::RegistroDePrueba registro;
        // The two roots disagree on purpose: 0 alone would give Spanish, so English can only come
        // from the machine's 1.
        escribeIdioma(RaizRegistro::Maquina, kV6, 1);
        escribeIdioma(RaizRegistro::Usuario, kV6, 0);
        EXPECT_EQ(leeIdiomaRegistro(), wxLANGUAGE_ENGLISH) << "the machine's value first";
    }
    {
        pruebas::RegistroDePrueba registro;
        escribeIdioma(RaizRegistro::Usuario, kGalerix, 1);
        EXPECT_EQ(leeIdiomaRegistro(), wxLANGUAGE_ENGLISH) << "the user's value, in the third place";
    }
    struct Caso {
        uint32_t guardado;
        int idioma;
    };
    // Stored numbers of the older toolkit: 175 was Spanish there (English now).
    const Caso casos[] = {{56, wxLANGUAGE_ENGLISH},          {175, wxLANGUAGE_SPANISH}, {78, wxLANGUAGE_FRENCH},
                          {186, wxLANGUAGE_SPANISH_MEXICAN}, {0, wxLANGUAGE_SPANISH},   {9999, wxLANGUAGE_UNKNOWN}};
    for (const Caso& c : casos) {
        // Made anew for every case, so that each stored number is read on its own.
        pruebas::RegistroDePrueba registro;
        escribeIdioma(RaizRegistro::Maquina, kV6, c.guardado);
        EXPECT_EQ(leeIdiomaRegistro(), c.idioma) << c.guardado;
    }
    {  // The grade-line editor keeps 0 as the system's language and looks further.
        pruebas::RegistroDePrueba registro;
        escribeIdioma(RaizRegistro::Usuario, "\\SOFTWARE\\QUORVEL\\Prentol3D", 0);
        // The same stored 0 gives two answers; only the argument differs.
        EXPECT_EQ(leeIdiomaRegistro(false), wxLANGUAGE_SPANISH);
        EXPECT_EQ(leeIdiomaRegistro(true), wxLANGUAGE_DEFAULT);
    }
}

TEST(Idioma, LanguageFoldersAreRecognised) {
    pruebas::CarpetaTemporal carpeta;
    ASSERT_EQ(mkdir((carpeta / "mensajes").c_str(), 0755), 0);
    for (const char* nombre : {"es_ES", "English", "no-es-idioma"})
        ASSERT_EQ(mkdir((carpeta / "mensajes/" + nombre).c_str(), 0755), 0);
    // The manager looks for language folders in "mensajes" below the folder it is given, which is
    // why they were created there first.
    GestorIdioma gestor(wxTheApp, carpeta.ruta());
    wxArrayString nombres;
    wxArrayInt ids;
    gestor.listaIdiomas(nombres, ids);
    // This toolkit reads "es_ES" as Spanish of Spain, a language of its own.
    const int espanol = ids.Index(wxLocale::FindLanguageInfo("es_ES")->Language);
    // Must stop the test here: wxNOT_FOUND is -1, and the cast in the next line would turn it into
    // a huge index.
    ASSERT_NE(espanol, wxNOT_FOUND);
    EXPECT_TRUE(nombres[static_cast<size_t>(espanol)].StartsWith("Spanish"));
    EXPECT_NE(ids.Index(wxLANGUAGE_ENGLISH), wxNOT_FOUND);
    // The list may or may not have an entry for the default language, so it is counted apart. The
    // two recognised folders then give a total of 2 or 3, and "no-es-idioma" adds nothing.
    const size_t conDefecto = ids.Index(wxLANGUAGE_DEFAULT) != wxNOT_FOUND ? 1 : 0;
    EXPECT_EQ(ids.size(), 2 + conDefecto);
    EXPECT_FALSE(gestor.setIdioma(wxLANGUAGE_FRENCH)) << "no folder, no language";
    EXPECT_EQ(gestor.getIdioma(), wxLANGUAGE_UNKNOWN);

    ConfiguracionGlobal global(carpeta / "programa.ini");
    gestor.escribeIdioma(false);
    // wxLANGUAGE_UNKNOWN is 1 in wx; the fallback 0 shows that the value was really written.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("Idioma", 0), 1) << "no language in use";
}

TEST(Idioma, TheStoredLanguageLoadsItsCatalogue) {
    pruebas::CarpetaTemporal carpeta;
    // Must outlive the manager in the block below, which stores its language in the global
    // configuration when it is destroyed.
    ConfiguracionGlobal global(carpeta / "programa.ini");
    pruebas::RegistroDePrueba registro;
    escribeIdioma(plataforma::RaizRegistro::Maquina, kV6, 1);
    {
        // The catalogues built with the programs, beside the program file.
        GestorIdioma gestor(wxTheApp, "", 1);
        EXPECT_TRUE(gestor.getRuta().EndsWith("/mensajes"));
        ASSERT_TRUE(gestor.setIdioma(leeIdiomaRegistro()));
        EXPECT_EQ(gestor.getIdioma(), wxLANGUAGE_ENGLISH);
        EXPECT_EQ(textoTraducido("Añadir"), "Add");
        EXPECT_EQ(textoTraducido("Eje en planta (*.eje)|*.eje"), "Horizontal alignment (*.eje)|*.eje");
        EXPECT_EQ(plataforma::traduce("Configuración"), "Settings") << "the libraries without the toolkit too";
        // Loading a language must leave number formatting alone: under a locale with a decimal
        // comma, the C functions would read and write numbers differently.
        EXPECT_EQ(std::string(setlocale(LC_NUMERIC, nullptr)), "C");
    }
    // Leaving stores the language in use and puts the Spanish texts back.
    EXPECT_EQ(wxConfigBase::Get()->ReadLong("Idioma", 0), wxLANGUAGE_ENGLISH);
    // Both ways to a translation, the toolkit's and the platform's, must forget the catalogue once
    // the manager is gone.
    EXPECT_EQ(textoTraducido("Añadir"), wxString::FromUTF8("Añadir"));
    EXPECT_EQ(plataforma::traduce("Configuración"), "Configuración");
}

}  // namespace
