// The editors' shared start-up: the settings file and its version rule, and
// the toolkit's and GTK's own texts in the program's language, looked at in
// the real dialogs (message box and file chooser) that GTK draws.

#include "appkit/arranque.h"
#include "appkit/interaccion.h"
#include "platform/wx/textos_toolkit.h"

#include "platform/testsupport/dialogos_gtk.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each case stores settings under v1 and starts again under v2. With a rule name, the new version
// erases them only when that entry exists; with a null rule the change of version is enough.
TEST(Arranque, LaVersionNuevaBorraLosAjustesSegunLaRegla) {
    struct Caso {
        const char* disposicion;  // the program's rule
        bool hayDisposicion;
        bool borrados;
    } casos[] = {
        {"MainLayout", false, false},
        {"MainLayout", true, true},
        {nullptr, false, true},
    };
    for (const Caso& c : casos) {
        pruebas::CarpetaTemporal tmp;
        // Set before the configuration is prepared, so the settings land in the temporary folder.
        // A new folder for each case keeps one case's entries out of the next.
        setenv("XDG_CONFIG_HOME", tmp.ruta().c_str(), 1);
        preparaConfiguracionPrograma("arranque_prueba", "v1", c.disposicion);
        // With false, wxWidgets does not create a default configuration when none is set, so this
        // is the object just prepared.
        wxConfigBase* cfg = wxConfigBase::Get(false);
        cfg->Write("/eje/MarcaCorta", "20");
        if (c.hayDisposicion)
            cfg->Write("MainLayout", "x");
        // Puts the values on disk, where the next start can find them.
        cfg->Flush();
        preparaConfiguracionPrograma("arranque_prueba", "v2", c.disposicion);
        // Fetched again, because the second preparation may have put another object in place of
        // the first.
        cfg = wxConfigBase::Get(false);
        EXPECT_EQ(!cfg->HasEntry("/eje/MarcaCorta"), c.borrados) << (c.disposicion ? c.disposicion : "(siempre)");
        EXPECT_EQ(cfg->Read("Version", ""), "v2");
        // Set hands back the object in use and its ownership, so it is deleted here, while the
        // temporary folder still exists.
        delete wxConfigBase::Set(nullptr);
        unsetenv("XDG_CONFIG_HOME");
    }
}

// The machine's copy of the program's settings gives what the user's file
// lacks, even where the user cannot write it; the user's values come first
// and the machine's file is never written.
TEST(Arranque, LosAjustesDeLaMaquinaDanLoQueFaltaAlUsuario) {
    pruebas::CarpetaTemporal tmp;
    setenv("XDG_CONFIG_HOME", (tmp / "usuario").c_str(), 1);
    // The value is copied into a string because setenv may invalidate the pointer; afterwards
    // `anterior` only tells whether the variable existed.
    const char* anterior = std::getenv("QUORVEL_REGISTRO_MAQUINA");
    const std::string maquinaAnterior = anterior ? anterior : "";
    setenv("QUORVEL_REGISTRO_MAQUINA", (tmp / "maquina").c_str(), 1);
    const std::string maquina = "[grid]\r\nGridX=5.000\r\nGridY=2.000\r\n[eje]\r\nMarcaCorta=15\r\n";
    ASSERT_EQ(mkdir((tmp / "maquina").c_str(), 0755), 0);
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "maquina/arranque_prueba.ini", maquina));
    ASSERT_EQ(chmod((tmp / "maquina/arranque_prueba.ini").c_str(), 0444), 0);
    // The folder is made read-only as well, since a file can be replaced through a writable folder
    // even when the file itself is not writable.
    ASSERT_EQ(chmod((tmp / "maquina").c_str(), 0555), 0);

    preparaConfiguracionPrograma("arranque_prueba", "v1", "MainLayout");
    wxConfigBase* cfg = wxConfigBase::Get(false);
    EXPECT_EQ(cfg->Read("/grid/GridX", ""), "5.000");
    EXPECT_EQ(cfg->Read("/eje/MarcaCorta", 0L), 15);
    cfg->Write("/grid/GridY", "3.000");
    // Deleting the file configuration writes its pending changes, so the next start reads GridY
    // from the user's file.
    delete wxConfigBase::Set(nullptr);

    // The same version again, so the version rule has no reason to erase what was just written.
    preparaConfiguracionPrograma("arranque_prueba", "v1", "MainLayout");
    cfg = wxConfigBase::Get(false);
    EXPECT_EQ(cfg->Read("/grid/GridY", ""), "3.000") << "the user's value first";
    EXPECT_EQ(cfg->Read("/grid/GridX", ""), "5.000");
    delete wxConfigBase::Set(nullptr);
    EXPECT_EQ(pruebas::leeTexto(tmp / "maquina/arranque_prueba.ini"), maquina);
    const std::string usuario = pruebas::leeTexto(tmp / "usuario/quorvel/arranque_prueba.ini");
    // A value read from the machine's file must not be copied into the user's, or later changes to
    // the machine's copy would be hidden by it.
    EXPECT_EQ(usuario.find("GridX"), std::string::npos) << usuario;
    EXPECT_NE(usuario.find("GridY=3.000"), std::string::npos) << usuario;

    // Removing the file inside needs write permission on its folder, so it is given back before
    // the temporary folder goes.
    chmod((tmp / "maquina").c_str(), 0755);
    if (anterior)
        setenv("QUORVEL_REGISTRO_MAQUINA", maquinaAnterior.c_str(), 1);
    else
        unsetenv("QUORVEL_REGISTRO_MAQUINA");
    unsetenv("XDG_CONFIG_HOME");
}

// Where a dialog's picture goes: with the variable set to /tmp/x, "dialogo_si_no" gives
// /tmp/x/dialogo_si_no.png. Without the variable the path is empty.
std::string rutaCaptura(const char* nombre) {
    const char* carpeta = std::getenv("QUORVEL_CAPTURAS");
    return carpeta ? std::string(carpeta) + "/" + nombre + ".png" : std::string();
}

// With no language in the environment (LANG unset, the C locale's messages)
// and the suite's default language, GTK's own buttons and the file chooser
// speak Spanish, as the program's own texts do.
TEST(Arranque, LosTextosDelToolkitEnEspanolSinLocaleDelSistema) {
    // Any of these can choose the language of messages, and LANGUAGE comes before the others in
    // gettext, so all four go.
    for (const char* v : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(v);
    std::setlocale(LC_MESSAGES, "C");
    plataforma::textosDelToolkitEnIdioma(wxLANGUAGE_SPANISH);

    pruebas::TextosDialogo caja;
    caja.captura = rutaCaptura("dialogo_si_no");
    caja.respuesta = GTK_RESPONSE_NO;
    // ShowModal blocks until the dialog ends, so the reader is scheduled first and runs inside the
    // modal loop, 300 ms later. `caja` has to live until then.
    g_timeout_add(300, pruebas::leeYCierra, &caja);
    wxMessageDialog pregunta(nullptr, wxString::FromUTF8("¿Desea guardar el eje?"), "Ortivan",
                             wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(pregunta.ShowModal(), wxID_NO);
    ASSERT_TRUE(caja.visto);
    // The underscore is GTK's mark for the shortcut letter and is part of the label compared.
    EXPECT_TRUE(caja.contiene("_Sí")) << ::testing::PrintToString(caja.textos);
    EXPECT_TRUE(caja.contiene("_No"));
    EXPECT_FALSE(caja.contiene("_Yes"));

    pruebas::TextosDialogo elige;
    elige.captura = rutaCaptura("dialogo_fichero");
    g_timeout_add(500, pruebas::leeYCierra, &elige);
    wxFileDialog fichero(nullptr, wxString::FromUTF8("Seleccione un fichero"), wxEmptyString, wxEmptyString,
                         "Eje en planta (*.eje)|*.eje", wxFD_OPEN);
    EXPECT_EQ(fichero.ShowModal(), wxID_CANCEL);
    ASSERT_TRUE(elige.visto);
    EXPECT_EQ(elige.titulo, "Seleccione un fichero");
    EXPECT_TRUE(elige.contiene("_Cancelar")) << ::testing::PrintToString(elige.textos);
    EXPECT_TRUE(elige.contiene("_Abrir"));
    EXPECT_TRUE(elige.contiene("Nombre"));
    // These checks need `contiene` to compare whole texts, since "_Cancel" is also the start of
    // the expected "_Cancelar".
    for (const char* ingles : {"_Cancel", "_Open", "Name", "Cancel"})
        EXPECT_FALSE(elige.contiene(ingles)) << ingles;

    // The toolkit's own stock labels follow.
    EXPECT_EQ(wxGetTranslation("&Cancel"), "&Cancelar");

    // The translations are process-wide, so they are taken away again for the tests that follow.
    wxTranslations::Set(nullptr);
    unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, "C");
}

// Whatever an editor's main loop throws reaches the message box, never an
// end of the program without a word.
TEST(Arranque, CualquierExcepcionLlegaAlMensaje) {
    // One case for each kind of throw: a plain text, standard exceptions, whose what() is shown,
    // and a value of another type, which gets a fixed text.
    struct {
        std::function<int()> lanza;
        const char* texto;
    } casos[] = {
        {[]() -> int { throw "Numero de culumna inv\u00e1lido"; }, "Numero de culumna inv\u00e1lido"},
        {[]() -> int { throw std::runtime_error("fallo de lectura"); }, "fallo de lectura"},
        {[]() -> int { throw std::out_of_range("vector::_M_range_check"); }, "vector::_M_range_check"},
        {[]() -> int { throw std::bad_alloc(); }, "std::bad_alloc"},
        {[]() -> int { throw 42; }, "Error desconocido"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        std::vector<wxString> titulos, textos;
        // Answers the message box in place of the user and notes its title and text. It captures
        // locals of this turn of the loop.
        RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
            titulos.push_back(d.GetTitle());
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                textos.push_back(m->GetMessage());
            return wxID_OK;
        });
        const int r = ejecutaConGuarda(c.lanza);
        // Put back before the checks: a failed ASSERT leaves the test at once, and the answer
        // function would stay installed with references to dead locals.
        instalaRespuestaModal(anterior);
        EXPECT_EQ(r, 1);
        ASSERT_EQ(textos.size(), 1u);
        EXPECT_EQ(titulos[0], "Error");
        EXPECT_EQ(textos[0], "Excepcion sin capturar\n" + wxString::FromUTF8(c.texto));
    }
    // Without an exception the function's own result comes through unchanged.
    EXPECT_EQ(ejecutaConGuarda([] { return 7; }), 7);
}

}  // namespace
