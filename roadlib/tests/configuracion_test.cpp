// Design settings over the settings store: once in memory, once in files.

#include "roadlib/configuracion.h"

#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using plataforma::RaizRegistro;
using plataforma::ValorRegistro;

// Checks that typed settings read, convert, clamp and write back their values through whichever
// registry store is installed at the time. Building a setting looks its value up under a section
// and key, and a missing value gets the default written at once, so tests prepare the store first,
// then build the object, then inspect the store directly. The store is shared by the whole
// process, so a test swaps its own in and puts the previous one back at the end. The parameterized
// tests run against both a memory store and a file store, while the later plain tests cover which
// root, machine or user, receives a write and what a setter reports when it fails.
const char* const VALORES = "Software\\Veltrane\\KVR v4.0\\Config";
const char* const DEFECTOS = "Software\\Veltrane\\KVR v4.0\\ConfigDef";

class Ajustes : public ::testing::TestWithParam<const char*> {
protected:
    // Installing a store returns the one it replaces, which is kept so that TearDown can put it
    // back. Any parameter other than "memoria" selects the file store, whose machine and user
    // roots are two separate folders under tmp.
    void SetUp() override {
        if (std::string(GetParam()) == "memoria")
            anterior_ = plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
        else
            anterior_ = plataforma::instalaRegistro(plataforma::creaRegistroFicheros(tmp / "m", tmp / "u"));
    }
    // Runs before the members are destroyed, so the file store is replaced while its temporary
    // folder still exists.
    void TearDown() override { plataforma::instalaRegistro(std::move(anterior_)); }

    // Writes under the values tree only, without going through a setting, so a test controls the
    // exact type and text stored. The ASSERT needs a void function and leaves only this helper:
    // the calling test goes on after a failure.
    static void guarda(const char* seccion, const char* clave, const ValorRegistro& v,
                       RaizRegistro raiz = RaizRegistro::Maquina) {
        ASSERT_TRUE(plataforma::registro().escribe(raiz, std::string(VALORES) + "\\" + seccion, clave, v));
    }
    // Takes the tree as an argument because a default is written to two of them, VALORES and
    // DEFECTOS, and tests look at each separately.
    static bool lee(const char* arbol, const char* seccion, const char* clave, ValorRegistro& v,
                    RaizRegistro raiz = RaizRegistro::Maquina) {
        return plataforma::registro().lee(raiz, std::string(arbol) + "\\" + seccion, clave, v);
    }

    // Declared before anterior_, so it is destroyed after it.
    pruebas::CarpetaTemporal tmp;
    std::unique_ptr<plataforma::AlmacenRegistro> anterior_;
};

// The store starts empty here, so each constructor finds nothing and has to write its default.
// Both trees are then read directly to see the stored type as well as the text.
TEST_P(Ajustes, ValorQueFaltaEscribeElDefectoEnAmbosArboles) {
    RealConf velocidad("Eje", "Velocidad", 80.0, 0.0, 1000.0);
    EXPECT_EQ(velocidad.getValor(), 80.0);
    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, "Eje", "Velocidad", v));
    EXPECT_EQ(v.tipo, plataforma::REG_SZ);
    EXPECT_EQ(v.comoTexto(), "80.000");
    ASSERT_TRUE(lee(DEFECTOS, "Eje", "Velocidad", v));
    EXPECT_EQ(v.comoTexto(), "80.000");

    // This object is never asked for its value, so finding the dword shows that construction alone
    // writes the default.
    EnteroConf acota("Eje", "AcotaPS", 1, 0, 0);
    ASSERT_TRUE(lee(DEFECTOS, "Eje", "AcotaPS", v));
    EXPECT_EQ(v.tipo, plataforma::REG_DWORD);
    StrConf estilo("Eje", "EstiloAcotacionEje", "STANDARD");
    EXPECT_STREQ(estilo.getValor(), "STANDARD");
    ASSERT_TRUE(lee(DEFECTOS, "Eje", "EstiloAcotacionEje", v));
    EXPECT_EQ(v.comoTexto(), "STANDARD");
}

// All values are stored before any setting is built; otherwise the constructors would find them
// missing and write defaults instead.
TEST_P(Ajustes, LecturasYLimites) {
    guarda("Eje", "ToleranciaTangencias", ValorRegistro::texto("0.0000001"));
    guarda("Eje", "AcotaPS", ValorRegistro::entero(5));
    guarda("Eje", "Curvas200", ValorRegistro::texto("12"));
    guarda("Eje", "ColorAcotacionEje", ValorRegistro::entero(300));
    guarda("Eje", "EstiloAcotacionEje", ValorRegistro::texto("\"ISO 25\""));
    guarda("Eje", "FicheroNorma", ValorRegistro::texto("\""));
    guarda("Eje", "Largo", ValorRegistro::texto("un texto bastante largo"));

    RealConf tol("Eje", "ToleranciaTangencias", 0.0001, 0.000001, 1000000.0);
    EXPECT_DOUBLE_EQ(tol.getValor(), 0.000001) << "1e-7 is read, then clamped";
    EXPECT_EQ(EnteroConf("Eje", "AcotaPS", 1, 0, 0).getValor(), 5) << "min == max: no range";
    EXPECT_EQ(EnteroConf("Eje", "Curvas200", 1, 0, 0).getValor(), 12) << "an integer stored as text";
    // Here min and max differ, so the range applies: 300 is above 255 and reads as 255.
    EXPECT_EQ(EnteroConf("Eje", "ColorAcotacionEje", 7, 1, 255).getValor(), 255);
    StrConf estilo("Eje", "EstiloAcotacionEje", "STANDARD");
    EXPECT_STREQ(estilo.getValor(), "ISO 25") << "surrounding quotes are dropped";
    StrConf norma("Eje", "FicheroNorma", "ES-KVR3.DAT");
    EXPECT_STREQ(norma.getValor(), "") << "a lone quote reads as empty";
    StrConf largo("Eje", "Largo", "");
    EXPECT_STREQ(largo.getValor(), "un texto bastante largo") << "the buffer grows for long texts";

    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, "Eje", "ToleranciaTangencias", v));
    EXPECT_EQ(v.comoTexto(), "0.0000001") << "clamping does not change the stored value";
}

// A value written by hand in another form than the setting keeps is read as
// the person meant it (a dword where a number or a text is kept, a decimal
// comma); one that cannot be read is used as the default but never replaced
// by it, so nothing written by hand is lost.
TEST_P(Ajustes, LoEscritoEnOtraFormaSeLeeComoSeQuisoYLoIlegibleSeConserva) {
    // A section of each run's own: the notices are told once per process.
    const std::string seccion = std::string("Eje") + GetParam();
    // Points into seccion, which must stay alive and unchanged for as long as s is used.
    const char* s = seccion.c_str();
    guarda(s, "MarcaCorta", ValorRegistro::entero(25));
    guarda(s, "MarcaLarga", ValorRegistro::texto("nan"));
    guarda(s, "AlturaAcotacion", ValorRegistro::texto("inf"));
    guarda(s, "EscalaAcotacion", ValorRegistro::texto("no es un numero"));
    guarda(s, "CapaAcotacionEje", ValorRegistro::entero(3));
    guarda(s, "ToleranciaTangencias", ValorRegistro::texto("0,25"));
    guarda(s, "PasoClotoide", ValorRegistro::texto(" 12,5 "));
    // The capture has to surround every construction below, since the notices go to stderr while
    // the settings are read.
    testing::internal::CaptureStderr();
    EXPECT_EQ(RealConf(s, "MarcaCorta", 10.0, 0, 0).getValor(), 25.0);
    // A number parser may accept "nan" and "inf", but as settings they count as unreadable, so the
    // default is returned.
    EXPECT_EQ(RealConf(s, "MarcaLarga", 100.0, 0, 0).getValor(), 100.0);
    EXPECT_EQ(RealConf(s, "AlturaAcotacion", 1.5, 0, 0).getValor(), 1.5);
    EXPECT_EQ(RealConf(s, "EscalaAcotacion", 1000.0, 0, 0).getValor(), 1000.0);
    // The comma is taken as the decimal mark: "0,25" gives 0.25, not 0. The " 12,5 " below also
    // shows that surrounding blanks are ignored.
    EXPECT_EQ(RealConf(s, "ToleranciaTangencias", 1.0, 0, 0).getValor(), 0.25);
    EXPECT_EQ(RealConf(s, "PasoClotoide", 1.0, 0, 0).getValor(), 12.5);
    // The same key is read a second time on purpose: the value must come out the same, and the
    // check further down must still find a single notice for it.
    EXPECT_EQ(RealConf(s, "ToleranciaTangencias", 1.0, 0, 0).getValor(), 0.25);
    StrConf capa(s, "CapaAcotacionEje", "AAA");
    EXPECT_STREQ(capa.getValor(), "3");
    const std::string avisos = testing::internal::GetCapturedStderr();
    // What was stored stays as it was written.
    const struct {
        const char* clave;
        uint32_t tipo;
        // Null for the dword entries, where only the type is compared.
        const char* texto;
    } quedan[] = {{"MarcaCorta", plataforma::REG_DWORD, nullptr},
                  {"MarcaLarga", plataforma::REG_SZ, "nan"},
                  {"AlturaAcotacion", plataforma::REG_SZ, "inf"},
                  {"EscalaAcotacion", plataforma::REG_SZ, "no es un numero"},
                  {"CapaAcotacionEje", plataforma::REG_DWORD, nullptr},
                  {"ToleranciaTangencias", plataforma::REG_SZ, "0,25"}};
    for (const auto& q : quedan) {
        ValorRegistro v;
        ASSERT_TRUE(lee(VALORES, s, q.clave, v)) << q.clave;
        EXPECT_EQ(v.tipo, q.tipo) << q.clave;
        if (q.texto != nullptr) {
            EXPECT_EQ(v.comoTexto(), q.texto) << q.clave;
        }
    }
    // Each is told, once.
    for (const char* clave : {"MarcaCorta", "MarcaLarga", "AlturaAcotacion", "EscalaAcotacion", "CapaAcotacionEje",
                              "ToleranciaTangencias", "PasoClotoide"}) {
        // The closing colon makes the match cover the whole key name, for example "Ajustes:
        // Ejememoria\MarcaCorta:".
        const std::string dicho = "Ajustes: " + seccion + "\\" + clave + ":";
        const size_t p = avisos.find(dicho);
        EXPECT_NE(p, std::string::npos) << clave << "\n" << avisos;
        // Searching from p + 1 finds a second copy, if there is one. If the first search found
        // nothing, p + 1 wraps round to 0 and this check passes, leaving the failure to the line
        // above.
        EXPECT_EQ(avisos.find(dicho, p + 1), std::string::npos) << clave << "\n" << avisos;
    }
}

// The layer prefix exists only in memory: it is put on when reading, so "P_" and "EJE" give
// "P_EJE", and taken off before storing. The inner blocks end each object's life before the store
// is inspected.
TEST_P(Ajustes, PrefijoDeCapa) {
    guarda("General", "PrefCapa", ValorRegistro::texto("P_"));
    guarda("Eje", "CapaAcotacionEje", ValorRegistro::texto("EJE"));
    {
        CapaConf capa("Eje", "CapaAcotacionEje", "AAA");
        EXPECT_STREQ(capa.getValor(), "P_EJE");
        capa.setValor("p_MARCAS");  // the prefix is compared without regard to case
    }
    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, "Eje", "CapaAcotacionEje", v));
    EXPECT_EQ(v.comoTexto(), "MARCAS") << "stored without the prefix";
    {
        CapaConf capa("Eje", "CapaAcotacionEje", "AAA");
        // Writing straight into the buffer tells the object nothing, so the change can only reach
        // the store when the object is destroyed at the end of this block. The text has no prefix
        // and is stored as it stands.
        std::strcpy(capa.modifica(), "OTRA");
    }
    ASSERT_TRUE(lee(VALORES, "Eje", "CapaAcotacionEje", v));
    EXPECT_EQ(v.comoTexto(), "OTRA");
    {
        // In memory the value is "P_OTRA" while the store holds "OTRA", so the destructor must not
        // mistake the added prefix for a change.
        CapaConf sinCambios("Eje", "CapaAcotacionEje", "AAA");
        EXPECT_STREQ(sinCambios.getValor(), "P_OTRA");
    }
    ASSERT_TRUE(lee(VALORES, "Eje", "CapaAcotacionEje", v));
    EXPECT_EQ(v.comoTexto(), "OTRA") << "an unchanged value is not written back";
}

TEST_P(Ajustes, EscrituraDeRealesYSetters) {
    // Three decimals are the normal form, with rounding: 1.0004 becomes "1.000" and 1.0006 becomes
    // "1.001". Small nonzero values get ten decimals, because 0.0004 would otherwise be stored as
    // "0.000" and lost. Zero itself keeps the short form.
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{1.5, "1.500"},    {0.0001, "0.0001000000"}, {1.0004, "1.000"},       {0.0, "0.000"},
                 {-2.25, "-2.250"}, {1.0006, "1.001"},        {0.0004, "0.0004000000"}};
    for (const auto& c : casos)
        EXPECT_EQ(RegistroConf::textoReal(c.valor), c.texto) << c.valor;

    RealConf r("Eje", "DistClotoide", 1.0, 0.001, 100000.0);
    // A setter clamps before it stores, unlike a read, which leaves the stored text alone: 0.0001
    // is raised to 0.001 and "0.001" is what the store receives. That value still takes three
    // decimals, so the longer form starts somewhere between 0.0004 and 0.001.
    r.setValor(0.0001);
    EXPECT_DOUBLE_EQ(r.getValor(), 0.001);
    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, "Eje", "DistClotoide", v));
    EXPECT_EQ(v.comoTexto(), "0.001");
    EXPECT_DOUBLE_EQ(RealConf("Eje", "DistClotoide", 1.0, 0.001, 100000.0).getValor(), 0.001);

    EnteroConf e("Perfiles", "TipoAcuerdo", 0, 0, 0);
    e.setValor(2);
    // A fresh object with a different default proves that the 2 came from the store and not from
    // e.
    EXPECT_EQ(EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).getValor(), 2);

    StrConf s("General", "UltimoDirectorio", "");
    s.setValor("/obras");
    EXPECT_STREQ(s.getTexto(), "/obras");
    EXPECT_STREQ(StrConf("General", "UltimoDirectorio", "").getValor(), "/obras");
}

// Section and key names keep at most 99 characters, and texts at most 999, whether the text comes
// from the store or from the default.
TEST_P(Ajustes, TextosYNombresLargosSeCortan) {
    const std::string seccionLarga(150, 's');
    const std::string claveLarga(150, 'k');
    {
        StrConf s(seccionLarga.c_str(), claveLarga.c_str(), "x");
        EXPECT_STREQ(s.getValor(), "x");
    }
    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, std::string(99, 's').c_str(), std::string(99, 'k').c_str(), v))
        << "names are cut to 99 characters";

    guarda("Eje", "Enorme", ValorRegistro::texto(std::string(5000, 'z')));
    StrConf enorme("Eje", "Enorme", "");
    EXPECT_EQ(std::strlen(enorme.getValor()), 999u);
    const std::string defectoEnorme(2000, 'd');
    StrConf otro("Eje", "OtroEnorme", defectoEnorme.c_str());
    EXPECT_EQ(std::strlen(otro.getValor()), 999u);
}

// The roots are static and shared by all settings. The setting is built while the other roots are
// in force, so its default lands in both of those trees and not under VALORES.
TEST_P(Ajustes, RaicesPropias) {
    RegistroConf::setRaices("Software\\Quorvel\\XkeGalerix\\Config", "Software\\Quorvel\\XkeGalerix\\ConfigDef");
    EnteroConf idioma("General", "Idioma", 0, 0, 0);
    // Restored before the checks, because the other tests look for their values under VALORES and
    // DEFECTOS.
    RegistroConf::setRaices(VALORES, DEFECTOS);
    ValorRegistro v;
    EXPECT_TRUE(lee("Software\\Quorvel\\XkeGalerix\\Config", "General", "Idioma", v));
    EXPECT_TRUE(lee("Software\\Quorvel\\XkeGalerix\\ConfigDef", "General", "Idioma", v));
    EXPECT_FALSE(lee(VALORES, "General", "Idioma", v));
}

// Spanish uses a decimal comma, so locale-dependent conversion would read "2.5" as 2 and write
// 62.5 as "62,500". Stored text must keep the point whatever the locale. A missing locale fails
// the test rather than skipping it.
TEST_P(Ajustes, IgualBajoLocaleEspanol) {
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    ASSERT_TRUE(es.disponible());
    guarda("Eje", "DistClotoide", ValorRegistro::texto("2.5"));
    EXPECT_DOUBLE_EQ(RealConf("Eje", "DistClotoide", 1.0, 0.001, 100000.0).getValor(), 2.5);
    RealConf velocidad("Eje", "Velocidad", 62.5, 0.0, 1000.0);
    ValorRegistro v;
    ASSERT_TRUE(lee(VALORES, "Eje", "Velocidad", v));
    EXPECT_EQ(v.comoTexto(), "62.500");
}

// Runs every TEST_P above once per string; SetUp compares the string to choose the store.
INSTANTIATE_TEST_SUITE_P(DosAlmacenes, Ajustes, ::testing::Values("memoria", "ficheros"));

// For the plain tests below, which have no fixture: it takes the root first and always looks in
// the values tree. Inside the fixture's tests the member of the same name hides it.
bool lee(RaizRegistro raiz, const char* seccion, const char* clave, ValorRegistro& v) {
    return plataforma::registro().lee(raiz, std::string(VALORES) + "\\" + seccion, clave, v);
}

TEST(AjustesRaiz, SinMaquinaEscribibleVaAlUsuario) {
    // With false the machine root refuses writes, so the default has to land under the user root,
    // in the same section and key.
    pruebas::RegistroDePrueba registro(false);
    RealConf velocidad("Eje", "Velocidad", 80.0, 0.0, 1000.0);
    ValorRegistro v;
    EXPECT_FALSE(plataforma::registro().lee(RaizRegistro::Maquina, std::string(VALORES) + "\\Eje", "Velocidad", v));
    ASSERT_TRUE(plataforma::registro().lee(RaizRegistro::Usuario, std::string(VALORES) + "\\Eje", "Velocidad", v));
    EXPECT_EQ(v.comoTexto(), "80.000");
}

// The store of an ordinary user: the machine's file is read but not
// written (the tests run as the administrator, who may write anything).
class MaquinaSoloLectura : public plataforma::AlmacenRegistro {
public:
    // Takes ownership of the wrapped store and forwards to it; reads pass through for both roots.
    explicit MaquinaSoloLectura(std::unique_ptr<plataforma::AlmacenRegistro> real) : real_(std::move(real)) {}
    // The user root is still subject to the wrapped store's own answer; the machine root is
    // refused without asking it.
    bool puedeEscribir(RaizRegistro r, const std::string& c) override {
        return r == RaizRegistro::Usuario && real_->puedeEscribir(r, c);
    }
    bool existeClave(RaizRegistro r, const std::string& c) override { return real_->existeClave(r, c); }
    bool lee(RaizRegistro r, const std::string& c, const std::string& n, ValorRegistro& v) override {
        return real_->lee(r, c, n, v);
    }
    bool escribe(RaizRegistro r, const std::string& c, const std::string& n, const ValorRegistro& v) override {
        // The check comes first, so a machine write returns false and never reaches the wrapped
        // store. Both deletions below follow the same pattern.
        return puedeEscribir(r, c) && real_->escribe(r, c, n, v);
    }
    bool borraValor(RaizRegistro r, const std::string& c, const std::string& n) override {
        return puedeEscribir(r, c) && real_->borraValor(r, c, n);
    }
    bool borraClave(RaizRegistro r, const std::string& c) override {
        return puedeEscribir(r, c) && real_->borraClave(r, c);
    }
    std::vector<std::string> subclaves(RaizRegistro r, const std::string& c) override { return real_->subclaves(r, c); }
    std::vector<std::string> nombresValores(RaizRegistro r, const std::string& c) override {
        return real_->nombresValores(r, c);
    }

private:
    std::unique_ptr<plataforma::AlmacenRegistro> real_;
};

// What the administrator set for the machine is what an ordinary user reads,
// until the user sets a value of their own, which the machine's file never
// takes.
TEST(AjustesRaiz, ElUsuarioLeeLosAjustesDeLaMaquinaQueNoPuedeEscribir) {
    pruebas::CarpetaTemporal tmp;
    // This first store may write to both roots and plays the administrator. The values set through
    // it differ from the defaults, so later reads can tell one from the other.
    auto anterior = plataforma::instalaRegistro(plataforma::creaRegistroFicheros(tmp / "m", tmp / "u"));
    ASSERT_TRUE(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).setValor(100.0));
    ASSERT_TRUE(StrConf("Eje", "FicheroNorma", "ES-KVR3.DAT").setValor("MAQUINA.DAT"));
    ASSERT_TRUE(EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(1));
    // Taken while the store is still installed, so the writes must already be on disk once
    // setValor returns. The text is compared later to show that the user's writes left the file
    // alone.
    const std::string maquina = pruebas::leeTexto(tmp / "m/registro.reg");

    // A new file store over the same folders, so the values below come from the files and not from
    // the first store's memory. The returned first store is dropped, while anterior still holds
    // the one to restore.
    plataforma::instalaRegistro(
        std::make_unique<MaquinaSoloLectura>(plataforma::creaRegistroFicheros(tmp / "m", tmp / "u")));
    // The machine's 100 wins over the default of 80, although this store could not have written
    // it.
    EXPECT_EQ(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).getValor(), 100.0);
    EXPECT_STREQ(StrConf("Eje", "FicheroNorma", "ES-KVR3.DAT").getValor(), "MAQUINA.DAT");
    EXPECT_EQ(EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).getValor(), 1);
    ValorRegistro v;
    EXPECT_FALSE(lee(RaizRegistro::Usuario, "Eje", "Velocidad", v)) << "no default was written over it";

    // The user's own value comes first; the machine's file stays as it was.
    ASSERT_TRUE(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).setValor(120.0));
    // Both roots now hold a value, 100 for the machine and 120 for the user, and the user's is the
    // one read.
    EXPECT_EQ(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).getValor(), 120.0);
    EXPECT_EQ(pruebas::leeTexto(tmp / "m/registro.reg"), maquina);
    // A setting neither file holds takes its default, written for the user.
    EXPECT_EQ(RealConf("Eje", "Peralte", 7.0, 0.0, 100.0).getValor(), 7.0);
    EXPECT_TRUE(lee(RaizRegistro::Usuario, "Eje", "Peralte", v));
    // Done before tmp goes out of scope, so no installed store is left pointing at the removed
    // folder.
    plataforma::instalaRegistro(std::move(anterior));
}

// The programs' own store: the folders named by the environment.
TEST(AjustesRaiz, FicherosDeLasCarpetasDelEntorno) {
    pruebas::CarpetaTemporal tmp;
    // Joined to a section header below, this requires the value to follow directly after its
    // header in the file, in .reg form.
    const std::string velocidad = "\"Velocidad\"=\"80.000\"\n";
    const std::string valores = "[HKEY_LOCAL_MACHINE\\Software\\Veltrane\\KVR v4.0\\Config\\Eje]\n";
    const std::string defectos = "[HKEY_LOCAL_MACHINE\\Software\\Veltrane\\KVR v4.0\\ConfigDef\\Eje]\n";

    // Both variables must be set before the store is built, since that is when they are read.
    setenv("QUORVEL_REGISTRO_MAQUINA", (tmp / "maquina").c_str(), 1);
    setenv("QUORVEL_REGISTRO_USUARIO", (tmp / "usuario").c_str(), 1);
    auto anterior = plataforma::instalaRegistro(nullptr);  // the next use builds it from the environment
    { RealConf v("Eje", "Velocidad", 80.0, 0.0, 1000.0); }
    const std::string maquina = pruebas::leeTexto(tmp / "maquina/registro.reg");
    EXPECT_NE(maquina.find(valores + velocidad), std::string::npos) << maquina;
    EXPECT_NE(maquina.find(defectos + velocidad), std::string::npos) << maquina;
    // The machine root took both trees, so nothing should go to the user.
    EXPECT_EQ(pruebas::leeTexto(tmp / "usuario/registro.reg"), "");

    // A machine root that cannot be made (a folder under a regular file).
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "fichero", "x"));
    setenv("QUORVEL_REGISTRO_MAQUINA", (tmp / "fichero/maquina").c_str(), 1);
    // Drops the store built from the earlier folders; otherwise the changed variable would go
    // unnoticed.
    plataforma::instalaRegistro(nullptr);
    { RealConf v("Eje", "Velocidad", 80.0, 0.0, 1000.0); }
    std::string usuario = pruebas::leeTexto(tmp / "usuario/registro.reg");
    for (std::string* s : {&usuario}) {
        // The fallback moves both trees, values and defaults, to the user root under the same
        // paths.
        const std::string u1 = "[HKEY_CURRENT_USER\\Software\\Veltrane\\KVR v4.0\\Config\\Eje]\n" + velocidad;
        const std::string u2 = "[HKEY_CURRENT_USER\\Software\\Veltrane\\KVR v4.0\\ConfigDef\\Eje]\n" + velocidad;
        EXPECT_NE(s->find(u1), std::string::npos) << *s;
        EXPECT_NE(s->find(u2), std::string::npos) << *s;
    }
    plataforma::instalaRegistro(std::move(anterior));
}

TEST(AjustesQueFallan, LosSettersDicenSiSeEscribio) {
    pruebas::CarpetaTemporal tmp;
    ASSERT_TRUE(pruebas::escribeTexto(tmp / "fichero", "x"));
    // Neither root can be made: a folder under a regular file.
    auto anterior = plataforma::instalaRegistro(plataforma::creaRegistroFicheros(tmp / "fichero/m", tmp / "fichero/u"));
    // Building a setting must work even when its default cannot be written anywhere.
    EnteroConf e("Perfiles", "TipoAcuerdo", 0, 0, 0);
    EXPECT_FALSE(e.setValor(1));
    EXPECT_EQ(e.getValor(), 1) << "the object keeps the value all the same";
    RealConf r("Eje", "Velocidad", 80.0, 0.0, 1000.0);
    EXPECT_FALSE(r.setValor(100.0));
    StrConf s("Eje", "FicheroNorma", "ES-KVR3.DAT");
    EXPECT_FALSE(s.setValor("OTRA.DAT"));
    // The same kinds of setters must now succeed, which shows that the false results came from the
    // store and not from the values.
    plataforma::instalaRegistro(plataforma::creaRegistroMemoria());
    EXPECT_TRUE(EnteroConf("Perfiles", "TipoAcuerdo", 0, 0, 0).setValor(1));
    EXPECT_TRUE(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).setValor(100.0));
    // The store accepts writes here, so false means the value itself was refused. NaN compares
    // false with both limits, so clamping by comparison could not bring it into range.
    EXPECT_FALSE(RealConf("Eje", "Velocidad", 80.0, 0.0, 1000.0).setValor(std::nan("")));
    EXPECT_TRUE(StrConf("Eje", "FicheroNorma", "ES-KVR3.DAT").setValor("OTRA.DAT"));
    // The empty default makes sure that "OTRA.DAT" can only have come from the store.
    EXPECT_STREQ(StrConf("Eje", "FicheroNorma", "").getValor(), "OTRA.DAT");
    plataforma::instalaRegistro(std::move(anterior));
}

}  // namespace
