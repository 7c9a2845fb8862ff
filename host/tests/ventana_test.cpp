// The host window under the X server: a drawing, a typed command, a picture.
#include "host/arx.h"
#include "host/dxf.h"
#include "host/wx/ventana.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "host/procesos.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/frame.h>

#include <filesystem>

using namespace anfitrion;

TEST(VentanaAnfitrion, AbreDibujoEjecutaOrdenYSeVe) {
    pruebas::RegistroDePrueba registro;
    Sesion& s = sesion();
    std::string error;
    ASSERT_TRUE(s.abreDibujo(std::string(QUORVEL_TEST_DATA) + "/cajetin.dxf", error)) << error;
    // A tunnel outline: a closed polyline with a half-circle vault, and its axis.
    const double a[3] = {5, 1, 0}, b[3] = {15, 1, 0}, c[3] = {10, 1, 0}, d[3] = {10, 9, 0};
    for (resbuf* l : {acutBuildList(RTDXF0, "POLYLINE", 70, 1, 62, 3, 0), acutBuildList(RTDXF0, "VERTEX", 10, a, 0),
                      acutBuildList(RTDXF0, "VERTEX", 10, b, 42, 1.0, 0), acutBuildList(RTDXF0, "SEQEND", 0),
                      acutBuildList(RTDXF0, "LINE", 10, c, 11, d, 62, 1, 0),
                      acutBuildList(RTDXF0, "CIRCLE", 10, c, 40, 0.5, 62, 2, 0)}) {
        ASSERT_EQ(s.bd().creaEntidad(l), RTNORM);
        acutRelRb(l);
    }
    wxFrame* v = creaVentanaAnfitrion(s);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }));
    // A view far from the drawing, then ZOOM E typed on the command line.
    s.variables().fuerzaPunto("VIEWCTR", 5000, 5000, 0);
    escribeEnLineaDeOrdenes(v, "._LAYER _N EJE _C 1 EJE ");
    escribeEnLineaDeOrdenes(v, "ZOOM E");
    pruebas::procesaEventos(300);
    const Variable* centro = s.variables().busca("VIEWCTR");
    EXPECT_DOUBLE_EQ(centro->punto[0], 20);
    EXPECT_DOUBLE_EQ(centro->punto[1], 5);  // the extents' centre
    std::string h = historialVentana(v);
    EXPECT_NE(h.find("Orden: ZOOM E"), std::string::npos) << h;
    ASSERT_NE(s.bd().busca("LAYER", "EJE"), nullptr);
    // The wheel zooms in about the mouse and back out.
    const double tam = s.variables().real("VIEWSIZE");
    ruedaEnVista(v, 10, 10, 120);
    EXPECT_NEAR(s.variables().real("VIEWSIZE"), tam / 1.25, 1e-9);
    ruedaEnVista(v, 10, 10, -120);
    EXPECT_NEAR(s.variables().real("VIEWSIZE"), tam, 1e-9);
    // The test module draws on it: layers, every kind of entity, texts.
    s.fijaRutasSoporte({QUORVEL_TEST_DATA});
    ASSERT_TRUE(s.cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    escribeEnLineaDeOrdenes(v, "PRUEBA_CAPAS");
    escribeEnLineaDeOrdenes(v, "PRUEBA_DIBUJA");
    // A point prompt answered by a click on the view, then one cancelled with Escape.
    const size_t antes = s.bd().cuentaVivas();
    wxTheApp->CallAfter([v] { clicEnVista(v, 200, 150); });
    escribeEnLineaDeOrdenes(v, "PRUEBA_PUNTO");
    ASSERT_EQ(s.bd().cuentaVivas(), antes + 1);
    EXPECT_EQ(s.bd().entidades().back().tipo, "POINT");
    wxTheApp->CallAfter([v] { escapeEnVentana(v); });
    escribeEnLineaDeOrdenes(v, "PRUEBA_PUNTO");
    EXPECT_EQ(s.bd().cuentaVivas(), antes + 1);
    EXPECT_NE(historialVentana(v).find("*Cancelado*"), std::string::npos) << historialVentana(v);
    // The picture of the window: the module's drawing, with its texts.
    v->Raise();
    pruebas::procesaEventos(500);
    std::string png = std::string(std::getenv("QUORVEL_CAPTURA") ? std::getenv("QUORVEL_CAPTURA") : "");
    pruebas::CarpetaTemporal dir;
    if (png.empty())
        png = dir / "anfitrion.png";
    int r = ejecutaPrograma({"/usr/bin/import", "-window", "root", png});
    if (r == 0) {
        std::string salida;
        // The number of distinct colours of the picture: more than the background's.
        ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &salida);
        EXPECT_GT(std::atoi(salida.c_str()), 3) << salida;
    }
    v->Destroy();
    pruebas::procesaEventos(100);
    s.fijaInterfaz(nullptr);
    s.descargaModulo(QUORVEL_MODULO_PRUEBA);
    s.fijaRutasSoporte({});
}

// A module's file request in the window: the toolkit's file dialog with the
// request's title, filters and starting folder; the path chosen in it comes
// back, a cancel answers RTCAN.
TEST(VentanaAnfitrion, DialogoDeFicheroDeLaVentana) {
    pruebas::RegistroDePrueba registro;
    Sesion& s = sesion();
    std::string error;
    ASSERT_TRUE(s.abreDibujo("", error)) << error;
    wxFrame* v = creaVentanaAnfitrion(s);
    v->Show();
    pruebas::procesaEventos(200);
    pruebas::CarpetaTemporal dir;
    pruebas::escribeTexto(dir / "tunel.prj", "x\n");
    pruebas::escribeTexto(dir / "datos.txt", "x\n");
    struct Visto {
        wxString titulo, comodin, carpeta;
        long estilo = 0;
        bool capturado = false;
    } visto;
    std::string png = std::getenv("QUORVEL_CAPTURA_FICHERO") ? std::getenv("QUORVEL_CAPTURA_FICHERO") : "";
    // The dialog is shown and looked at, then answered: a file chosen, or a cancel.
    bool acepta = true;
    auto antes = muestraDialogoFicheroVentana;
    muestraDialogoFicheroVentana = [&](wxFileDialog& d) {
        visto.titulo = d.GetMessage();
        visto.comodin = d.GetWildcard();
        visto.carpeta = d.GetDirectory();
        visto.estilo = d.GetWindowStyle();
        // Shown as the user sees it (the toolkit's chooser takes a path once
        // it has been shown), with a picture on request.
        d.Show();
        pruebas::procesaEventos(300);
        if (!png.empty() && !visto.capturado) {
            ejecutaPrograma({"/usr/bin/import", "-window", "root", png});
            visto.capturado = true;
        }
        d.Hide();
        if (!acepta)
            return int(wxID_CANCEL);
        d.SetPath(wxString::FromUTF8(dir / "tunel.prj"));
        return int(wxID_OK);
    };
    char r[1024];
    ASSERT_EQ(anfitrionEligeFichero(0, "Abrir proyecto", "Proyectos (*.prj)|*.prj|Todos los ficheros (*.*)|*.*",
                                    (dir / "*.prj").c_str(), r, sizeof r),
              RTNORM);
    EXPECT_EQ(std::string(r), dir / "tunel.prj");
    EXPECT_EQ(visto.titulo, "Abrir proyecto");
    EXPECT_EQ(visto.comodin, "Proyectos (*.prj)|*.prj|Todos los ficheros (*.*)|*.*");
    EXPECT_EQ(visto.carpeta.utf8_string(), dir.ruta());
    EXPECT_TRUE(visto.estilo & wxFD_FILE_MUST_EXIST);
    acepta = false;
    EXPECT_EQ(anfitrionEligeFichero(1, "Guardar proyecto", "Proyectos (*.prj)|*.prj", (dir / "nuevo.prj").c_str(), r,
                                    sizeof r),
              RTCAN);
    EXPECT_TRUE(visto.estilo & wxFD_OVERWRITE_PROMPT);
    muestraDialogoFicheroVentana = antes;
    v->Destroy();
    pruebas::procesaEventos(100);
    s.fijaInterfaz(nullptr);
}

// A module's warning and help page in the window: the warning goes to the
// box with its caption; the page goes whole, as one argument, to the
// desktop's opener (no shell reads it: blanks, ';' and "$(...)" stay text).
TEST(VentanaAnfitrion, AvisoYPaginaDeAyuda) {
    pruebas::RegistroDePrueba registro;
    Sesion& s = sesion();
    std::string error;
    ASSERT_TRUE(s.abreDibujo("", error)) << error;
    wxFrame* v = creaVentanaAnfitrion(s);
    v->Show();
    pruebas::procesaEventos(100);

    std::string texto, titulo;
    auto antes = avisoVentana;
    avisoVentana = [&](const std::string& t, const std::string& c) {
        texto = t;
        titulo = c;
    };
    EXPECT_EQ(anfitrionAviso("La grabadora de acciones está grabando.", "Grabadora de acciones"), RTNORM);
    EXPECT_EQ(texto, "La grabadora de acciones está grabando.");
    EXPECT_EQ(titulo, "Grabadora de acciones");
    avisoVentana = antes;

    // An opener of our own first on the search path writes what it was given.
    pruebas::CarpetaTemporal dir;
    std::string abridor = dir / "xdg-open", anotado = dir / "argumentos.txt";
    pruebas::escribeTexto(abridor, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + anotado + "'\n");
    std::filesystem::permissions(abridor, std::filesystem::perms::owner_all);
    const char* ruta = std::getenv("PATH");
    std::string rutaAntes = ruta ? ruta : "";
    setenv("PATH", (dir.ruta() + ":" + rutaAntes).c_str(), 1);
    std::string pagina = dir.ruta() + "/ayuda de túneles; $(touch " + dir.ruta() + "/hecho)/proyectos.html";
    EXPECT_EQ(anfitrionMuestraAyuda(pagina.c_str(), "proyectos"), RTNORM);
    EXPECT_TRUE(pruebas::esperaHasta([&] { return pruebas::leeTexto(anotado).size() > 2; }));
    setenv("PATH", rutaAntes.c_str(), 1);
    EXPECT_EQ(pruebas::leeTexto(anotado), "1\n" + pagina + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "hecho"));

    v->Destroy();
    pruebas::procesaEventos(100);
    s.fijaInterfaz(nullptr);
}

// A viewer opened by a module's command is left open: the command ends and
// the window goes on answering typed commands while it is. The viewer here
// waits (10 s at most) for a sign the test gives only after the window has
// answered a second command.
TEST(VentanaAnfitrion, ElVisorNoDetieneLaVentana) {
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal dir;
    Sesion& s = sesion();
    std::string error;
    ASSERT_TRUE(s.abreDibujo("", error)) << error;
    wxFrame* v = creaVentanaAnfitrion(s);
    ASSERT_TRUE(pruebas::esperaHasta([&] { return v->IsShownOnScreen(); }));
    s.fijaRutasSoporte({QUORVEL_TEST_DATA});
    ASSERT_TRUE(s.cargaModulo(QUORVEL_MODULO_PRUEBA, error)) << error;
    const std::string senal = dir / "senal", visto = dir / "visto.txt";
    setenv("QUORVEL_VISOR",
           ("for i in $(seq 200); do [ -e '" + senal + "' ] && { echo visto > '" + visto +
            "'; exit 0; }; sleep 0.05; done; echo sin-senal > '" + visto + "'")
               .c_str(),
           1);
    escribeEnLineaDeOrdenes(v, "PRUEBA_VISOR");
    escribeEnLineaDeOrdenes(v, "ZOOM E");
    pruebas::procesaEventos(100);
    const std::string h = historialVentana(v);
    EXPECT_NE(h.find("visor 0"), std::string::npos) << h;
    EXPECT_NE(h.find("Orden: ZOOM E"), std::string::npos) << h;
    pruebas::escribeTexto(senal, "");
    EXPECT_EQ(pruebas::esperaLineas(visto, 1), "visto\n");
    unsetenv("QUORVEL_VISOR");
    v->Destroy();
    pruebas::procesaEventos(100);
    s.fijaInterfaz(nullptr);
    s.descargaModulo(QUORVEL_MODULO_PRUEBA);
    s.fijaRutasSoporte({});
}
