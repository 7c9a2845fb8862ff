// The annotation settings every axis reads from section "Eje".

#include "acotacion_prueba.h"

#include "roadlib/configuracion.h"

#include <functional>

namespace {

// Checks that a newly built AcotacionConf takes its fields from the settings store: built-in
// defaults while the store is empty, stored values once they are written. One table drives both
// passes.
class AjustesAcotacion : public pruebas::PruebaAcotacion {};

struct CasoAjuste {
    const char* clave;
    double defecto;
    double guardado;
    // Chooses the writer: escribeEntero after a cast to int, or escribeReal.
    bool entero;
    // Integer fields widen to double here without loss, so one exact comparison serves both kinds.
    std::function<double(const AcotacionConf&)> campo;
};

// In every row guardado differs from defecto; otherwise the second pass would succeed even if the
// key were never read.
const CasoAjuste casosAjuste[] = {
    {"AcotaPS", 1, 0, true, [](const AcotacionConf& c) { return c.acotaPS; }},
    {"MarcaCorta", 10, 20, false, [](const AcotacionConf& c) { return c.marcaCorta; }},
    {"MarcaLarga", 100, 500, false, [](const AcotacionConf& c) { return c.marcaLarga; }},
    {"AlturaAcotacion", 1.5, 2.5, false, [](const AcotacionConf& c) { return c.alturaAcotacion; }},
    {"EscalaAcotacion", 1000, 500, false, [](const AcotacionConf& c) { return c.escalaAcotacion; }},
    {"TipoMarcaCorta", 0, 5, true, [](const AcotacionConf& c) { return c.corta.tipo; }},
    {"LongMarcaCorta1", 3, 4, false, [](const AcotacionConf& c) { return c.corta.longitud1; }},
    {"LongMarcaCorta2", 0, 1, false, [](const AcotacionConf& c) { return c.corta.longitud2; }},
    {"TipoMarcaLarga", 3, 1, true, [](const AcotacionConf& c) { return c.larga.tipo; }},
    {"LongMarcaLarga1", 7, 8, false, [](const AcotacionConf& c) { return c.larga.longitud1; }},
    {"LongMarcaLarga2", 15, 16, false, [](const AcotacionConf& c) { return c.larga.longitud2; }},
    {"TipoMarcaSingular", 9, 1, true, [](const AcotacionConf& c) { return c.singular.tipo; }},
    {"LongMarcaSingular1", 7, 9, false, [](const AcotacionConf& c) { return c.singular.longitud1; }},
    {"LongMarcaSingular2", 30, 31, false, [](const AcotacionConf& c) { return c.singular.longitud2; }},
};

TEST_F(AjustesAcotacion, DefaultsAndStoredValues) {
    {
        // Must be built before the writes below, while the fixture's store is still empty.
        const AcotacionConf c;
        for (const auto& k : casosAjuste)
            EXPECT_EQ(k.campo(c), k.defecto) << k.clave;
        EXPECT_STREQ(c.capa, "AAA");
        EXPECT_STREQ(c.estilo, "STANDARD");
        EXPECT_EQ(c.capasPorTipo, 0);
        EXPECT_EQ(c.dibujada, 0);
    }
    for (const auto& k : casosAjuste) {
        RegistroConf r("Eje", k.clave);
        // A failed write ends the test here, as the comparisons below would then mean nothing.
        ASSERT_TRUE(k.entero ? r.escribeEntero(static_cast<int>(k.guardado), false) : r.escribeReal(k.guardado, false))
            << k.clave;
    }
    // A second object, built after the writes, picks them up. LongMarcaLarga1 and
    // LongMarcaSingular1 both default to 7, but now read 8 and 9, which tells their keys apart.
    const AcotacionConf c;
    for (const auto& k : casosAjuste)
        EXPECT_EQ(k.campo(c), k.guardado) << k.clave;
}

}  // namespace
