#pragma once
// The command line of a program's application object, parsed in a test that
// runs under the tests' own application object.

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/log.h>

#include <functional>
#include <memory>
#include <vector>

namespace pruebas {

// Makes a fresh application object of type `App`, has it describe its
// command line, and parses `args` (the program's name first) quietly. When
// the line is valid, `siValida` is given the object and the parser before
// the object is deleted. Making an application object takes over the
// toolkit's application pointer: the tests' own is given back afterwards.
// Answers whether the line was valid.
template <class App>
bool analizaLineaDeOrdenes(const std::vector<const char*>& args,
                           const std::function<void(App&, wxCmdLineParser&)>& siValida) {
    wxAppConsole* delasPruebas = wxApp::GetInstance();
    std::unique_ptr<App, void (*)(App*)> propia(new App, [](App* a) {
        wxAppConsole* actual = wxApp::GetInstance();
        delete a;
        wxApp::SetInstance(actual);
    });
    wxApp::SetInstance(delasPruebas);
    wxCmdLineParser parser(static_cast<int>(args.size()), const_cast<char**>(args.data()));
    propia->OnInitCmdLine(parser);
    wxLogNull silencio;
    const bool valida = parser.Parse(false) == 0;
    if (valida && siValida)
        siValida(*propia, parser);
    return valida;
}

}  // namespace pruebas
