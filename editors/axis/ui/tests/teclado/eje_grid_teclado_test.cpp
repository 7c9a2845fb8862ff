// The axis table typed into with the real keyboard of the X server (these
// tests run alone, since they press keys).

#include "appkit/interaccion.h"
#include "editors/axis/nucleo/entrada_eje.h"
#include "editors/axis/ui/tests/ventana_grid_prueba.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using pruebas::Ventana;

TEST(EjeGrid, TecleadoConElTecladoDeVerdad) {
    Ventana v;
    Eje e;
    v.grid->setEje(&e);
    v.grid->SetFocus();
    v.grid->SetGridCursor(0, 4);
    pruebas::procesaEventos(100);
    wxUIActionSimulator sim;
    for (const char* texto : {"100", "0", "0", "100"}) {
        sim.Text(texto);
        sim.Char(WXK_RETURN);
        pruebas::procesaEventos(100);
    }
    pruebas::esperaHasta([&] { return e.getNumElementos() == 2; }, 3000);
    ASSERT_EQ(e.getNumElementos(), 2) << "cursor at " << v.grid->GetGridCursorRow() << ","
                                      << v.grid->GetGridCursorCol();
    EXPECT_EQ(v.celda(1, 2), "100.000");
    EXPECT_EQ(v.grid->GetGridCursorRow(), 1);
    EXPECT_EQ(v.grid->GetGridCursorCol(), 4);
    pruebas::capturaSiSePide(v.marco, "eje_grid");
}

// Numbers typed with a decimal comma, a sign, and a thousands separator, on
// the real keyboard, under the locale the tests run in and under Spanish.
TEST(EjeGrid, ComaDecimalSignoYMilesConElTecladoDeVerdad) {
    for (const char* locale : {"C", "es_ES.UTF-8"}) {
        SCOPED_TRACE(locale);
        if (!std::setlocale(LC_ALL, locale))
            continue;
        std::setlocale(LC_NUMERIC, "C");  // as the programs run
        std::vector<wxString> mensajes;
        RespuestaModal anterior = instalaRespuestaModal([&](wxDialog& d, wxString*) {
            if (auto* m = dynamic_cast<wxMessageDialog*>(&d))
                mensajes.push_back(m->GetMessage());
            return wxID_OK;
        });
        {
            Ventana v;
            Eje e;
            v.grid->setEje(&e);
            v.grid->SetFocus();
            v.grid->SetGridCursor(0, 4);
            pruebas::procesaEventos(100);
            wxUIActionSimulator sim;
            auto teclea = [&](const char* texto) {
                sim.Text(texto);
                sim.Char(WXK_RETURN);
                pruebas::procesaEventos(100);
            };
            // A straight of 100,5 m: azimuth, parameter, radius, length.
            for (const char* texto : {"100", "0", "0", "100,5"})
                teclea(texto);
            pruebas::esperaHasta([&] { return e.getNumElementos() == 2; }, 3000);
            ASSERT_EQ(e.getNumElementos(), 2);
            EXPECT_DOUBLE_EQ(e[0].longitud, 100.5);
            EXPECT_EQ(v.celda(1, 1), "100.500");
            // A left-hand curve: R -250, 50 m.
            for (const char* texto : {"100", "0", "-250", "50"})
                teclea(texto);
            pruebas::esperaHasta([&] { return e.getNumElementos() == 3; }, 3000);
            ASSERT_EQ(e.getNumElementos(), 3);
            EXPECT_DOUBLE_EQ(e[1].radio, -250.0);
            EXPECT_DOUBLE_EQ(e[1].longitud, 50.0);
            EXPECT_TRUE(mensajes.empty());
            // A thousands separator is refused, never read as 1.234 or 1234.5.
            ASSERT_EQ(v.grid->GetGridCursorRow(), 2);
            const int columna = v.grid->GetGridCursorCol();
            teclea("1,234.5");
            pruebas::esperaHasta([&] { return !mensajes.empty(); }, 3000);
            ASSERT_EQ(mensajes.size(), 1u);
            EXPECT_EQ(mensajes[0], wxString::FromUTF8(EntradaEje::MSG_NUMERO));
            EXPECT_EQ(v.grid->getVertice().parametro, 0.0);
            EXPECT_EQ(v.grid->getVertice().azimut, e[2].azimut);
            EXPECT_EQ(v.grid->GetGridCursorCol(), columna) << "the cursor stays in the refused cell";
            EXPECT_EQ(e.getNumElementos(), 3);
        }
        instalaRespuestaModal(anterior);
    }
    std::setlocale(LC_ALL, "C");
}

}  // namespace
