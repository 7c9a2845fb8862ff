// Test main for GUI tests: starts the toolkit (inside the X server that the
// test script provides), keeps an event loop active and runs the tests.

#include "platform/texto.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <clocale>

// In a named namespace: the macro below defines wxGetApp() for it, which
// nothing here calls, and which would be an unused function of this file only.
namespace pruebas {
class AppPruebas : public wxApp {
public:
    bool OnInit() override { return true; }
};
}  // namespace pruebas

wxIMPLEMENT_APP_NO_MAIN(pruebas::AppPruebas);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new pruebas::AppPruebas);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "No se pudo iniciar el entorno gráfico (¿falta DISPLAY?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    plataforma::ajustaLocalePrograma();
    int resultado;
    {
        wxGUIEventLoop bucle;
        wxEventLoopActivator activo(&bucle);
        resultado = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return resultado;
}
