#pragma once
// The command line of a program's application object, parsed in a test that
// runs under the tests' own application object.

#include <gtest/gtest.h>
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

// One command line of an editor that opens at most one file: whether it is
// valid and, when it is, the file and the "do not register" switch it gives.
struct CasoLineaOrdenes {
    std::vector<const char*> args;
    bool valida;
    const char* fichero;
    bool noRegistra;
};

// Checks every case against a fresh application object of type `App`.
template <class App>
void compruebaLineaDeOrdenes(const std::vector<CasoLineaOrdenes>& casos) {
    for (const CasoLineaOrdenes& c : casos) {
        const bool valida = analizaLineaDeOrdenes<App>(c.args, [&](App& app, wxCmdLineParser& parser) {
            EXPECT_TRUE(app.OnCmdLineParsed(parser));
            EXPECT_EQ(app.getFichero(), c.fichero);
            EXPECT_EQ(app.getNoRegistra(), c.noRegistra);
        });
        EXPECT_EQ(valida, c.valida) << c.args.back();
    }
}

}  // namespace pruebas
