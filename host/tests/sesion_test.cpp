/*
 * Drives the host session through the C calls a plug-in makes and through typed command lines, and
 * checks result codes, drawing contents, system variables and the script's transcript. The tests
 * share the session that sesion() returns, so the fixture opens a new drawing before each one and
 * afterwards detaches the script and unloads the modules. The script takes the user's place and
 * answers file dialogs from lines queued beforehand. Tests that change the current folder or the
 * table style dictionary put them back themselves.
 */
#include "host/arx.h"
#include "host/dxf.h"
#include "host/guion.h"
#include "host/objetos.h"
#include "host/procesos.h"
#include "host/sesion.h"
#include "platform/registry/registro.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace anfitrion;

namespace {

// The test settings store is a member, so it exists before SetUp and lasts until after TearDown:
// modules are loaded and unloaded while it is in place.
class SesionAnfitrion : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sesion().abreDibujo("", error)) << error;
        guion = std::make_unique<Guion>(sesion());
        sesion().fijaInterfaz(guion.get());
    }
    void TearDown() override {
        // The session was given a plain pointer to the script, which the fixture owns, so it is
        // detached before the fixture destroys it.
        sesion().fijaInterfaz(nullptr);
        // Undoes the limit that the module test sets; the session outlives the fixture and would
        // carry it into the next test.
        sesion().rechazaDefinicionesDesde(-1);
        for (const auto& m : sesion().modulosCargados())
            sesion().descargaModulo(m);
    }
    // Adds a line to the drawing through the entity list a plug-in would build. A failed ASSERT
    // leaves this helper but not the test that called it.
    void linea(const double a[3], const double b[3]) {
        ListaResbuf l(acutBuildList(RTDXF0, "LINE", 10, a, 11, b, 0));
        ASSERT_EQ(acdbEntMake(l.get()), RTNORM);
    }
    std::unique_ptr<Guion> guion;
    pruebas::RegistroDePrueba registro;
};

}  // namespace

TEST_F(SesionAnfitrion, VariablesDeSistemaTipadasYDeSoloLectura) {
    resbuf r{};
    EXPECT_EQ(acedGetVar("NOEXISTE", &r), RTERROR);
    // Variable names are found whatever their case: this one is asked for in lower case and set
    // below in upper case.
    ASSERT_EQ(acedGetVar("handles", &r), RTNORM);
    EXPECT_EQ(r.restype, RTSHORT);
    EXPECT_EQ(r.resval.rint, 1);
    resbuf corto{nullptr, RTSHORT, {}};
    corto.resval.rint = 0;
    EXPECT_EQ(acedSetVar("HANDLES", &corto), RTERROR);  // read-only
    // The same short 0 that HANDLES refuses is accepted here, so the refusal comes from the
    // variable and not from the value.
    EXPECT_EQ(acedSetVar("CMDECHO", &corto), RTNORM);
    EXPECT_EQ(acedSetVar("NOEXISTE", &corto), RTERROR);
    resbuf real{nullptr, RTREAL, {}};
    real.resval.rreal = 2.5;
    EXPECT_EQ(acedSetVar("CMDECHO", &real), RTERROR);  // wrong type
    EXPECT_EQ(acedSetVar("ELEVATION", &real), RTNORM);
    // One text serves three refusals: ELEVATION takes a real, CLAYER needs an existing layer, and
    // DWGNAME keeps its name, as the read after it shows.
    ListaResbuf texto(acutBuildList(RTSTR, "NOEXISTE", 0));
    EXPECT_EQ(acedSetVar("ELEVATION", texto.get()), RTERROR);
    EXPECT_EQ(acedSetVar("CLAYER", texto.get()), RTERROR);  // no such layer
    EXPECT_EQ(acedSetVar("DWGNAME", texto.get()), RTERROR);
    ASSERT_EQ(acedGetVar("DWGNAME", &r), RTNORM);
    EXPECT_STREQ(r.resval.rstring, "Drawing1.dwg");
    // A string obtained from acedGetVar belongs to the caller, who frees it.
    std::free(r.resval.rstring);
    // ELEVATION is the z of new polyline headers.
    ListaResbuf cab(acutBuildList(RTDXF0, "POLYLINE", 0));
    // The vertex has z 0 and the header carries no point, so the 2.5 checked at the end can come
    // from ELEVATION alone.
    const double o[3] = {0, 0, 0};
    ListaResbuf v(acutBuildList(RTDXF0, "VERTEX", 10, o, 0));
    ListaResbuf fin(acutBuildList(RTDXF0, "SEQEND", 0));
    ASSERT_EQ(acdbEntMake(cab.get()), RTNORM);
    ASSERT_EQ(acdbEntMake(v.get()), RTNORM);
    ASSERT_EQ(acdbEntMake(fin.get()), RTNORM);
    ads_name n;
    // After the SEQEND, the last entity is the polyline's header, not its vertex.
    ASSERT_EQ(acdbEntLast(n), RTNORM);
    EXPECT_EQ(sesion().bd().entidad(n[0])->punto(10).z, 2.5);
}

TEST_F(SesionAnfitrion, ZoomExtensionActualizaLaVista) {
    const double a[3] = {100, 50, 0}, b[3] = {300, 90, 0};
    linea(a, b);
    resbuf r{};
    ASSERT_EQ(acedGetVar("EXTMAX", &r), RTNORM);
    EXPECT_EQ(r.resval.rpoint[0], 300);
    EXPECT_EQ(r.resval.rpoint[1], 90);
    ASSERT_EQ(acedCommand(RTSTR, ".ZOOM", RTSTR, "E", RTNONE), RTNORM);
    // The centre of the line's extents: (100 + 300) / 2 = 200 and (50 + 90) / 2 = 70.
    ASSERT_EQ(acedGetVar("VIEWCTR", &r), RTNORM);
    EXPECT_EQ(r.resval.rpoint[0], 200);
    EXPECT_EQ(r.resval.rpoint[1], 70);
    // VIEWSIZE is a height. The extents are 200 by 40, so on this screen the width decides: 200 /
    // (4/3) = 150, more than the 40 needed.
    ASSERT_EQ(acedGetVar("VIEWSIZE", &r), RTNORM);
    EXPECT_DOUBLE_EQ(r.resval.rreal, 200.0 / (1024.0 / 768.0));  // 200 wide on a 4:3 screen
}

// Exactly the command sequences the plug-in sends; anything else answers
// RTERROR and leaves the drawing as it was.
TEST_F(SesionAnfitrion, InterpreteDeOrdenesSoloAceptaSusSecuencias) {
    const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
    linea(a, b);
    ads_name ultima;
    acdbEntLast(ultima);
    // Makes the layer HELADA with colour 5. The empty string is the Enter that ends the command,
    // and the cases below depend on this layer.
    EXPECT_EQ(acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "HELADA", RTSTR, "_C", RTSTR, "5", RTSTR, "HELADA",
                          RTSTR, "", RTNONE),
              RTNORM);
    // Frozen directly in the layer's record, where group 70 holds the flags and 1 is the frozen
    // bit. This sets up the case of making a frozen layer current.
    sesion().bd().busca("LAYER", "HELADA")->pon(Grupo::deEntero(70, 1));  // frozen
    // Taken after the setup and before the refused sequences, so any trace they leave in the
    // drawing shows as a difference.
    std::string antes = textoDxf(sesion().bd());
    struct Caso {
        const char* nombre;
        int estado;
    };
    // The commands run while the array is being initialised, from first to last, so they have
    // finished when the loop looks at their results. Add here nothing that is meant to succeed,
    // since the drawing's text is compared afterwards.
    Caso casos[] = {
        {"capa sin fin", acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "X", RTNONE)},
        {"color fuera de rango", acedCommand(RTSTR, "._LAYER", RTSTR, "_N", RTSTR, "X", RTSTR, "_C", RTSTR, "300",
                                             RTSTR, "X", RTSTR, "", RTNONE)},
        {"fijar capa congelada", acedCommand(RTSTR, "._LAYER", RTSTR, "_S", RTSTR, "HELADA", RTSTR, "", RTNONE)},
        {"capa inexistente", acedCommand(RTSTR, "._LAYER", RTSTR, "_ON", RTSTR, "NADA", RTSTR, "", RTNONE)},
        {"opcion desconocida", acedCommand(RTSTR, "._LAYER", RTSTR, "_LOCK", RTSTR, "0", RTSTR, "", RTNONE)},
        {"tipo de linea desconocido",
         acedCommand(RTSTR, "._LINETYPE", RTSTR, "_L", RTSTR, "ONDAS", RTSTR, "ACAD", RTSTR, "", RTNONE)},
        {"propiedades sin tipo de linea",
         acedCommand(RTSTR, "._CHPROP", RTENAME, ultima, RTSTR, "", RTSTR, "_LT", RTSTR, "ONDAS", RTSTR, "", RTNONE)},
        {"insertar bloque inexistente",
         acedCommand(RTSTR, "._INSERT", RTSTR, "NADA", RT3DPOINT, a, RTREAL, 1.0, RTSTR, "", RTSTR, "", RTNONE)},
        {"zoom ventana", acedCommand(RTSTR, ".ZOOM", RTSTR, "W", RTNONE)},
        {"orden desconocida", acedCommand(RTSTR, "._ERASE", RTENAME, ultima, RTSTR, "", RTNONE)},
        {"handles off", acedCommand(RTSTR, "._HANDLES", RTSTR, "_OFF", RTNONE)},
        {"menu inexistente", acedCommand(RTSTR, "_.MENULOAD", RTSTR, "/no/existe.mnu", RTNONE)},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.estado, RTERROR) << c.nombre;
    // Catches a command that answers RTERROR after doing part of its work: a layer X created
    // before its colour 300 was refused would appear in this text.
    EXPECT_EQ(textoDxf(sesion().bd()), antes);
    // The accepted sequences.
    EXPECT_EQ(acedCommand(RTSTR, "._LAYER", RTSTR, "_T", RTSTR, "HELADA", RTSTR, "", RTNONE), RTNORM);
    EXPECT_EQ(acedCommand(RTSTR, "._LAYER", RTSTR, "_ON", RTSTR, "HELADA", RTSTR, "", RTNONE), RTNORM);
    // The sequence refused above now passes, because _T has thawed the layer; the order of these
    // commands matters.
    EXPECT_EQ(acedCommand(RTSTR, "._LAYER", RTSTR, "_S", RTSTR, "HELADA", RTSTR, "", RTNONE), RTNORM);
    EXPECT_EQ(sesion().variables().texto("CLAYER"), "HELADA");
    EXPECT_EQ(acedCommand(RTSTR, "._LINETYPE", RTSTR, "_L", RTSTR, "CENTER", RTSTR, "ACAD", RTSTR, "", RTNONE), RTNORM);
    // Needs CENTER, which the previous command loaded. The refused case above had the same form
    // but named a line type the drawing lacks.
    EXPECT_EQ(acedCommand(RTSTR, "._CHPROP", RTENAME, ultima, RTSTR, "", RTSTR, "_LT", RTSTR, "CENTER", RTSTR, "",
                          RTNONE),
              RTNORM);
    EXPECT_EQ(sesion().bd().entidad(ultima[0])->tipoLinea, "CENTER");
    EXPECT_EQ(acedCommand(RTSTR, "._HANDLES", RTSTR, "_ON", RTNONE), RTNORM);
    // Unloading a group that is not loaded counts as success, whereas loading a menu file that
    // does not exist was refused.
    EXPECT_EQ(acedCommand(RTSTR, "_.MENUUNLOAD", RTSTR, "NOCARGADO", RTNONE), RTNORM);
}

TEST_F(SesionAnfitrion, InsercionDeFicheroPideLosAtributos) {
    const double p[3] = {10, 20, 0};
    std::string ruta = std::string(QUORVEL_TEST_DATA) + "/CAJETIN.DWG";  // the .dxf beside it is read
    // The sequence supplies the insertion's own arguments but not its attribute values, so it
    // answers RTNORM with the command still active. The next two acedCommand calls supply one
    // value each, and the second ends it.
    ASSERT_EQ(acedCommand(RTSTR, "._INSERT", RTSTR, ruta.c_str(), RT3DPOINT, p, RTREAL, 2.0, RTSTR, "", RTSTR, "",
                          RTNONE),
              RTNORM);
    EXPECT_TRUE(sesion().ordenActiva());
    EXPECT_EQ(acedCommand(RTSTR, "Obra uno", RTNONE), RTNORM);
    EXPECT_EQ(acdbEntLast(nullptr), RTERROR);
    EXPECT_EQ(acedCommand(RTSTR, "1+000", RTNONE), RTNORM);
    EXPECT_FALSE(sesion().ordenActiva());
    ads_name ins;
    ASSERT_EQ(acdbEntLast(ins), RTNORM);
    const Entidad* e = sesion().bd().entidad(ins[0]);
    ASSERT_EQ(e->tipo, "INSERT");
    EXPECT_EQ(e->texto(2), "CAJETIN");
    EXPECT_EQ(e->real(41), 2.0);
    // The attributes follow their insertion in the database, so the next entity is the first of
    // them and holds the first value sent.
    const Entidad* a1 = sesion().bd().entidad(sesion().bd().siguiente(ins[0]));
    ASSERT_EQ(a1->tipo, "ATTRIB");
    EXPECT_EQ(a1->texto(2), "OBRA");
    EXPECT_EQ(a1->texto(1), "Obra uno");
    EXPECT_EQ(a1->punto(10).x, 12);  // 10 + 1 × 2
    // The block's base comes from the file's $INSBASE.
    pruebas::CarpetaTemporal dir;
    BaseDatos marco;
    // A base other than the origin makes the result depend on $INSBASE: with base (0,0) the far
    // corner would land at (20,30) instead of (15,25).
    marco.fijaBaseInsercion({5, 5, 0});
    const double o[3] = {0, 0, 0}, u[3] = {10, 10, 0};
    ListaResbuf l(acutBuildList(RTDXF0, "LINE", 10, o, 11, u, 0));
    ASSERT_EQ(marco.creaEntidad(l.get()), RTNORM);
    std::string error;
    ASSERT_TRUE(guardaDxf(marco, dir / "marco.dxf", error)) << error;
    // A new drawing leaves out the first insertion, which would otherwise enter the extents
    // measured below.
    ASSERT_TRUE(sesion().abreDibujo("", error));
    ASSERT_EQ(acedCommand(RTSTR, "._INSERT", RTSTR, (dir / "marco.dxf").c_str(), RT3DPOINT, p, RTREAL, 1.0, RTSTR, "",
                          RTSTR, "", RTNONE),
              RTNORM);
    // The block takes the file's name without folder or extension.
    EXPECT_EQ(sesion().bd().bloque("marco")->base.x, 5);
    Punto3 mn, mx;
    ASSERT_TRUE(sesion().bd().extension(mn, mx));
    EXPECT_EQ(mx.x, 15);  // 10 + (10 - 5)
    // The same sum on y: 20 + (10 - 5).
    EXPECT_EQ(mx.y, 25);
}

TEST_F(SesionAnfitrion, ModuloDefineFuncionesYSeInvocaPorNombre) {
    std::string error;
    ASSERT_TRUE(sesion().cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    EXPECT_TRUE(sesion().estaDefinida("c:prueba_capas"));
    ListaResbuf args(acutBuildList(RTSTR, "PRUEBA_VERSION", 0));
    resbuf* r = nullptr;
    ASSERT_EQ(acedInvoke(args.get(), &r), RTNORM);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->resval.rstring, "PruebaAnfitrion\t1.0.00");
    // The result list of acedInvoke belongs to the caller, who releases it.
    acutRelRb(r);
    ListaResbuf nada(acutBuildList(RTSTR, "C:NADA", 0));
    EXPECT_EQ(acedInvoke(nada.get(), &r), RTERROR);
    ListaResbuf cargados(acedArxLoaded());
    ASSERT_NE(cargados.get(), nullptr);
    EXPECT_NE(std::string(cargados.get()->resval.rstring).find("modulo_prueba"), std::string::npos);
    // Commands belong to the drawing: a new drawing defines them again, and a
    // refusal stops the module's definitions.
    sesion().rechazaDefinicionesDesde(2);
    // The limit has to be set before this call, because opening the drawing is what makes the
    // loaded module define its functions again.
    ASSERT_TRUE(sesion().abreDibujo("", error));
    EXPECT_TRUE(sesion().estaDefinida("C:PRUEBA_DIBUJA"));
    EXPECT_FALSE(sesion().estaDefinida("C:PRUEBA_FALLA"));
    EXPECT_FALSE(sesion().estaDefinida("C:PRUEBA_TABLA"));
    // Unloading the module also removes the functions it had defined in the current drawing.
    EXPECT_TRUE(sesion().descargaModulo(QUORVEL_MODULO_PRUEBA));
    EXPECT_FALSE(sesion().estaDefinida("C:PRUEBA_DIBUJA"));
    EXPECT_EQ(ads_queueexpr("c:sinparentesis"), RTERROR);
    EXPECT_EQ(sesion().ejecutaLinea("(c:uno dos)"), RTERROR);
}

TEST_F(SesionAnfitrion, MenusDelModuloEnLaBarra) {
    pruebas::CarpetaTemporal dir;
    // The menu is copied into a temporary folder that becomes the session's support path, where
    // the module's command finds it.
    std::filesystem::copy_file(std::string(QUORVEL_TEST_DATA) + "/prueba.mnu", dir / "PRUEBA.MNU");
    sesion().fijaRutasSoporte({dir.ruta()});
    std::string error;
    ASSERT_TRUE(sesion().cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    // Menu positions count from 1. RTKWORD means that the position holds a menu and RTNORM that it
    // is empty, so the bar starts with two menus.
    EXPECT_EQ(acedMenuCmd("P2.1=?"), RTKWORD);
    EXPECT_EQ(acedMenuCmd("P3.1=?"), RTNORM);
    ASSERT_EQ(sesion().ejecutaLinea("PRUEBA_MENU"), RTNORM);
    EXPECT_TRUE(acedIsMenuGroupLoaded("prueba"));
    EXPECT_EQ(acedMenuCmd("P3.1=?"), RTKWORD);
    ASSERT_EQ(sesion().barraMenus().size(), 3u);
    // Index 2 is position P3, the one that was empty before the command ran.
    EXPECT_EQ(sesion().barraMenus()[2].first, "PRUEBA");
    // Two ^C at the start of a menu macro cancel whatever command is running before the new one is
    // typed.
    EXPECT_EQ(sesion().grupoMenu("PRUEBA")->desplegables[0].opciones[0].second, "^C^CPRUEBA_CAPAS");
    EXPECT_EQ(acedCommand(RTSTR, "_.MENUUNLOAD", RTSTR, "PRUEBA", RTNONE), RTNORM);
    EXPECT_EQ(sesion().barraMenus().size(), 2u);
}

// Support files come only from the support folders: never from the current
// folder nor the drawing's.
TEST_F(SesionAnfitrion, BusquedaDeFicherosSoloEnCarpetasDeSoporte) {
    pruebas::CarpetaTemporal soporte, actual;
    pruebas::escribeTexto(soporte / "Tuneles.dcl", "x");
    pruebas::escribeTexto(actual / "trampa.dcl", "x");
    // The current folder belongs to the whole process, so it is saved here and put back at the
    // end, before the temporary folder is destroyed.
    auto previa = std::filesystem::current_path();
    std::filesystem::current_path(actual.ruta());
    sesion().fijaRutasSoporte({soporte.ruta()});
    char ruta[512];
    EXPECT_EQ(acedFindFile("trampa.dcl", ruta, sizeof ruta), RTERROR);
    // The search ignores case, but the path answered carries the name as it is spelt on disk.
    ASSERT_EQ(acedFindFile("TUNELES.DCL", ruta, sizeof ruta), RTNORM);
    EXPECT_EQ(std::string(ruta), soporte / "Tuneles.dcl");
    char corta[8];
    EXPECT_EQ(acedFindFile("Tuneles.dcl", corta, sizeof corta), RTERROR);  // never a cut path
    std::filesystem::current_path(previa);
}

TEST_F(SesionAnfitrion, ProcesosConVectorDeArgumentosYRutaAbsoluta) {
    const char* relativo[] = {"true", nullptr};
    // A name without an absolute path is refused with -1 instead of being looked for in PATH.
    EXPECT_EQ(anfitrionEjecutaPrograma(relativo), -1);
    const char* absoluto[] = {"/bin/sh", "-c", "exit 3", nullptr};
    // Otherwise the answer is the program's own exit status.
    EXPECT_EQ(anfitrionEjecutaPrograma(absoluto), 3);
    // A blank in an argument stays inside that argument.
    std::string salida;
    // The semicolon also arrives as plain text, which it would not if the arguments were pasted
    // into a shell line.
    EXPECT_EQ(ejecutaPrograma({"/bin/echo", "a b;c"}, &salida), 0);
    EXPECT_EQ(salida, "a b;c\n");
    EXPECT_FALSE(carpetaTemporalPrivada().empty());
    EXPECT_EQ(std::string(anfitrionCarpetaTemporal()), carpetaTemporalPrivada());
    // Read, write and search for the owner, and nothing for the group or others (mode 0700).
    EXPECT_EQ(std::filesystem::status(carpetaTemporalPrivada()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST_F(SesionAnfitrion, MedidaDeTextosConLaFuente) {
    double a1, h1, a2, h2;
    ASSERT_EQ(anfitrionExtensionTexto("Standard", 2.5, "54.32", &a1, &h1), RTNORM);
    ASSERT_EQ(anfitrionExtensionTexto("Standard", 5.0, "54.32", &a2, &h2), RTNORM);
    EXPECT_GT(a1, 0);
    EXPECT_NEAR(a2, 2 * a1, 1e-9);  // proportional to the height
    double w1, w2, hh;
    anfitrionExtensionTexto("Standard", 2.5, "i", &w1, &hh);
    anfitrionExtensionTexto("Standard", 2.5, "W", &w2, &hh);
    EXPECT_GT(w2, 2 * w1);  // proportional font
}

// The module's demand-load record in the settings store: a command it lists
// loads it when typed; the start-up flag loads it with the host.
TEST_F(SesionAnfitrion, CargaBajoDemandaDesdeLosAjustes) {
    std::string error;
    // Loading the module once leaves its record in the settings store, and unloading it does not
    // remove the record; the rest of the test works from that.
    ASSERT_TRUE(sesion().cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    ASSERT_TRUE(sesion().descargaModulo(QUORVEL_MODULO_PRUEBA));
    const std::string clave = "Software\\Quorvel\\Anfitrion\\Aplicaciones\\PruebaAnfitrion";
    plataforma::ValorRegistro v;
    ASSERT_TRUE(plataforma::registro().lee(plataforma::RaizRegistro::Maquina, clave, "LOADER", v));
    EXPECT_NE(v.comoTexto().find("modulo_prueba"), std::string::npos);
    // No module is loaded at this point: typing a command named in the record loads the module and
    // then runs it, hence the new layer.
    EXPECT_EQ(sesion().ejecutaLinea("PRUEBA_CAPAS"), RTNORM);
    EXPECT_EQ(sesion().modulosCargados().size(), 1u);
    EXPECT_NE(sesion().bd().busca("LAYER", "TUNEL_TEORICO"), nullptr);
    ASSERT_TRUE(sesion().descargaModulo(QUORVEL_MODULO_PRUEBA));
    // The module does define this command, but its record does not name it, so nothing is loaded.
    EXPECT_EQ(sesion().ejecutaLinea("PRUEBA_DIBUJA"), RTERROR);  // not listed
    EXPECT_TRUE(sesion().modulosCargados().empty());
    // Changes the record to the start-up setting; the module then loads without a command being
    // typed.
    plataforma::registro().escribe(plataforma::RaizRegistro::Maquina, clave, "LOADCTRLS",
                                   plataforma::ValorRegistro::entero(2));
    sesion().cargaModulosRegistrados();
    EXPECT_EQ(sesion().modulosCargados().size(), 1u);
}

// The drawing-table listing's road: style dictionary, table in the model
// space, placed and fitted afterwards; without the dictionary, a clear refusal.
TEST_F(SesionAnfitrion, TablaEnEspacioModeloYEstilosDeTabla) {
    std::string error;
    ASSERT_TRUE(sesion().cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    ASSERT_EQ(sesion().ejecutaLinea("PRUEBA_TABLA"), RTNORM);
    ads_name n;
    ASSERT_EQ(acdbEntLast(n), RTNORM);
    const Entidad* e = sesion().bd().entidad(n[0]);
    ASSERT_EQ(e->tipo, "TABLE");
    EXPECT_EQ(e->capa, "TABLAS");
    ASSERT_TRUE(e->tabla);
    EXPECT_EQ(e->tabla->position().y, -20);  // placed after it was appended
    double ancho = 0, alto = 0;
    // Measures the same text with the height of cell (1,1), because the column is expected to be
    // 1.2 times that text's width.
    anfitrionExtensionTexto("Standard", e->tabla->textHeight(1, 1), "54.32", &ancho, &alto);
    EXPECT_NEAR(e->tabla->columnWidth(1), ancho * 1.2, 1e-9);
    EXPECT_TRUE(e->tabla->isMergedCell(0, 1));
    Punto3 mn, mx;
    ASSERT_TRUE(sesion().bd().extension(mn, mx));
    // The table grows downwards from its position, so its lowest point lies below -20.
    EXPECT_LT(mn.y, -20);  // the extents follow the moved table
    std::string dxf = textoDxf(sesion().bd());
    // AC1015 is the version mark of the AutoCAD 2000 drawing format.
    EXPECT_NE(dxf.find("AC1015"), std::string::npos);
    EXPECT_NE(dxf.find("P.K. 0+120"), std::string::npos);
    // Without the dictionary the command still answers RTNORM; the refusal shows in the unchanged
    // number of entities and in the printed message.
    anfitrionDiccionarioEstilosTabla(false);
    const size_t antes = sesion().bd().entidades().size();
    EXPECT_EQ(sesion().ejecutaLinea("PRUEBA_TABLA"), RTNORM);
    // Switched back on at once, since TearDown does not do it and later tests need the dictionary.
    anfitrionDiccionarioEstilosTabla(true);
    EXPECT_EQ(sesion().bd().entidades().size(), antes);
    EXPECT_NE(guion->transcripcionTexto().find("IMPRIME: sin estilos de tabla"), std::string::npos);
}

TEST_F(SesionAnfitrion, CoordenadasDeEntidadSegunSuExtrusion) {
    // The entity's x and y axes are derived from its normal. For (0,0,-1) they are (-1,0,0) and
    // (0,1,0), so (5,2,1) becomes 5 × (-1,0,0) + 2 × (0,1,0) + 1 × (0,0,-1) = (-5,2,-1).
    struct {
        double n[3];
        double p[3];
        double mundo[3];
    } casos[] = {
        {{0, 0, 1}, {5, 2, 1}, {5, 2, 1}},
        {{0, 0, -1}, {5, 2, 1}, {-5, 2, -1}},  // mirrored
        {{1, 0, 0}, {5, 2, 1}, {1, 5, 2}},     // a vertical plane: x to world y, y to world z
    };
    for (const auto& c : casos) {
        double centro[3] = {c.p[0], c.p[1], c.p[2]};
        ListaResbuf l(acutBuildList(RTDXF0, "CIRCLE", 10, centro, 40, 1.0, 210, c.n, 0));
        ASSERT_EQ(acdbEntMake(l.get()), RTNORM);
        ads_name e;
        ASSERT_EQ(acdbEntLast(e), RTNORM);
        resbuf desde{}, hasta{};
        // An entity name stands for that entity's own coordinate system, and the short 0 for the
        // world's.
        desde.restype = RTENAME;
        ads_name_set(e, desde.resval.rlname);
        hasta.restype = RTSHORT;
        hasta.resval.rint = 0;
        double r[3], vuelta[3];
        ASSERT_EQ(acedTrans(c.p, &desde, &hasta, 0, r), RTNORM);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(r[k], c.mundo[k], 1e-12) << c.n[0] << c.n[1] << c.n[2];
        // The way back must give the starting point, which also checks the inverse transformation.
        ASSERT_EQ(acedTrans(r, &hasta, &desde, 0, vuelta), RTNORM);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(vuelta[k], c.p[k], 1e-12);
    }
    // A point used as a coordinate system is read as a normal; this one is left at (0,0,0).
    resbuf nulo{};
    nulo.restype = RT3DPOINT;
    resbuf mundo{};
    mundo.restype = RTSHORT;
    double p[3] = {1, 2, 3}, r[3];
    EXPECT_EQ(acedTrans(p, &nulo, &mundo, 0, r), RTERROR);  // no plane for a null normal
}

TEST_F(SesionAnfitrion, DialogoDeFicheroRespondidoPorElGuion) {
    pruebas::CarpetaTemporal dir;
    pruebas::escribeTexto(dir / "a.txt", "x");
    // The dialogs take these lines in order. The third call uses two, the file and then the "no"
    // to replacing it, since a.txt already exists; the fourth names a folder that was not created.
    // Adding or removing a line shifts the answers of the later calls.
    guion->fijaLineas({"fichero " + (dir / "a.txt"), "cancela", "fichero " + (dir / "a.txt"), "respuesta no",
                       "fichero " + (dir / "nueva/b.txt")});
    char r[512];
    EXPECT_EQ(anfitrionEligeFichero(0, "Abrir", "Textos|*.txt;*.dat|Todos|*.*", (dir / "*.txt").c_str(), r, sizeof r),
              RTNORM);
    EXPECT_EQ(std::string(r), dir / "a.txt");
    EXPECT_EQ(anfitrionEligeFichero(1, "Guardar", "Textos|*.txt", "", r, sizeof r), RTCAN);
    EXPECT_EQ(anfitrionEligeFichero(1, "Guardar", "Textos|*.txt", "", r, sizeof r), RTCAN);  // "no" to replacing
    EXPECT_EQ(anfitrionEligeFichero(2, "Guardar", "Textos|*.txt", "", r, sizeof r), RTCAN);  // no such folder
    // 3 is not a known kind of dialog, so the call is refused; no script line is queued for it.
    EXPECT_EQ(anfitrionEligeFichero(3, "", "", "", r, sizeof r), RTERROR);
    std::string t = guion->transcripcionTexto();
    EXPECT_NE(t.find("FICHERO abrir: Abrir | Textos [*.txt;*.dat] | Todos [*.*] | inicial " + (dir / "*.txt") +
                     "\nFICHERO -> " + (dir / "a.txt") + "\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("FICHERO -> cancelado"), std::string::npos);
    EXPECT_NE(t.find("FICHERO: no existe la carpeta"), std::string::npos);
}

// A path longer than the caller's buffer is refused and the user is told
// why, with the path; nothing is copied.
TEST_F(SesionAnfitrion, RutaElegidaMasLargaQueElBufferSeRechazaConAviso) {
    pruebas::CarpetaTemporal dir;
    // The length is split between a folder and a file name because common file systems limit a
    // single name to 255 bytes.
    const std::string carpeta = dir / std::string(120, 'c');
    std::filesystem::create_directories(carpeta);
    const std::string largo = carpeta + "/" + std::string(150, 'f') + ".txt";
    pruebas::escribeTexto(largo, "x");
    // The refused call uses up its line, so the file is queued again for the second call.
    guion->fijaLineas({"fichero " + largo, "fichero " + largo});
    // The initial text shows whether a refused call has written to the buffer.
    char r[64] = "sin tocar";
    EXPECT_EQ(anfitrionEligeFichero(0, "Abrir perfiles", "Textos|*.txt", "", r, sizeof r), RTERROR);
    EXPECT_STREQ(r, "sin tocar");
    std::string t = guion->transcripcionTexto();
    // 63 and not 64, because one byte of the buffer is kept for the terminating zero.
    EXPECT_NE(t.find("AVISO [Abrir perfiles]: No se puede usar el fichero elegido: su ruta tiene " +
                     std::to_string(largo.size()) + " bytes y caben como mucho 63.\n" + largo),
              std::string::npos)
        << t;
    char grande[1024];
    EXPECT_EQ(anfitrionEligeFichero(0, "Abrir perfiles", "Textos|*.txt", "", grande, sizeof grande), RTNORM);
    EXPECT_EQ(std::string(grande), largo);
}

TEST_F(SesionAnfitrion, DesignarPorPuntoMideLosArcosDeLasPolilineas) {
    // A half circle from (0,0) to (2,0) through (1,-1), and a line below it.
    double a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, base[3] = {0, 0, 0};
    ListaResbuf cab(acutBuildList(RTDXF0, "POLYLINE", 66, 1, 10, base, 70, 0, 0));
    ASSERT_EQ(acdbEntMake(cab.get()), RTNORM);
    // Group 42 is the bulge, the tangent of a quarter of the arc's angle: 1 means 180 degrees. A
    // positive bulge runs counterclockwise, so from (0,0) to (2,0) the arc passes below.
    ListaResbuf v1(acutBuildList(RTDXF0, "VERTEX", 10, a, 42, 1.0, 0));
    ASSERT_EQ(acdbEntMake(v1.get()), RTNORM);
    ListaResbuf v2(acutBuildList(RTDXF0, "VERTEX", 10, b, 0));
    ASSERT_EQ(acdbEntMake(v2.get()), RTNORM);
    ListaResbuf fin(acutBuildList(RTDXF0, "SEQEND", 0));
    ASSERT_EQ(acdbEntMake(fin.get()), RTNORM);
    ads_name arco;
    ASSERT_EQ(acdbEntLast(arco), RTNORM);
    double c[3] = {0, -1.3, 0}, d[3] = {2, -1.3, 0};
    linea(c, d);
    ads_name recta;
    ASSERT_EQ(acdbEntLast(recta), RTNORM);
    // The point is 0.05 from the arc and 0.25 from the line. Measured to the straight chord it
    // would be 1.05 away, and the line would win.
    EXPECT_EQ(entidadMasCercana(sesion().bd(), {1, -1.05, 0}), arco[0]);
    // Here the distances are reversed: 0.25 to the arc and 0.05 to the line.
    EXPECT_EQ(entidadMasCercana(sesion().bd(), {1, -1.25, 0}), recta[0]);
    // The nearest points of the arc are its ends, at √(1 + 0.04) ≈ 1.02, against 1.5 to the line.
    // The full circle would wrongly give 0.8.
    EXPECT_EQ(entidadMasCercana(sesion().bd(), {1, 0.2, 0}), arco[0]);  // past the arc: its ends
}
