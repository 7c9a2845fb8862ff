// The host's dialogs in real windows: the same steps give the same tiles and
// status as the scripted driver; pictures of two dialogs with every tile kind.
#include "host/dialogos.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using namespace anfitrion;

namespace {

const std::string kDatos = QUORVEL_TEST_DATA;
std::vector<std::string> sucesos;

void anota(ads_callback_packet* p) {
    sucesos.push_back(std::string(p->tile) + "=" + p->value + " razón " + std::to_string(p->reason));
}

void acepta(ads_callback_packet* p) {
    char b[128];
    ads_get_tile(p->dialog, "nombreProyecto", b, sizeof b);
    sucesos.push_back(std::string("acepta ") + b);
    ads_done_dialog(p->dialog, 1);
}

// Runs the dialog, unloads its file and lets the driver go: the closing
// status and what the actions noted, a line each.
std::string ejecutaYCierra(ads_hdlg h, int id) {
    int estado = -1;
    ads_start_dialog(h, &estado);
    ads_unload_dialog(id);
    dialogos().fijaConductor(nullptr);
    std::string r = "estado " + std::to_string(estado) + "\n";
    for (const auto& s : sucesos)
        r += s + "\n";
    return r;
}

const char* const kPasos[] = {"pon nombreProyecto Túnel de Vallirana",
                              "pon autor Ana",
                              "pon destino html",
                              "pon contar 0",
                              "pon secciones 0 2",
                              "pulsa secciones doble",
                              "pon escala 2",
                              "pulsa editarEje",
                              "espera destino html",
                              "pulsa accept"};

// Runs "Proyectos" with the steps through a driver; the status, the tiles and
// the callbacks, as text.
template <class Conductor>
std::string corre(Conductor& c) {
    sucesos.clear();
    for (const char* t : kPasos) {
        PasoDialogo p;
        leePasoDialogo(t, p);
        c.anade("Proyectos", p);
    }
    dialogos().fijaConductor(&c);
    int id = -1;
    EXPECT_EQ(ads_load_dialog((kDatos + "/prueba.dcl").c_str(), &id), RTNORM);
    ads_hdlg h;
    EXPECT_EQ(ads_new_dialog("Proyectos", id, nullptr, &h), RTNORM);
    for (const char* k : {"nombreProyecto", "autor", "destino", "contar", "secciones", "escala", "editarEje"})
        ads_action_tile(h, k, anota);
    ads_action_tile(h, "accept", acepta);
    ads_start_list(h, "secciones", LIST_NEW, 0);
    for (const char* s : {"0+000", "0+020", "0+040", "0+060"})
        ads_add_list(s);
    ads_end_list();
    Dialogo* d = dialogos().dialogo(h);
    std::string valores;
    // The tiles just before the dialog closes: seen from the accept action.
    ads_action_tile(h, "accept", [](ads_callback_packet* p) {
        Dialogo* d = dialogos().dialogo(p->dialog);
        std::string v;
        for (const auto& t : d->teselas)
            if (!t.clave.empty())
                v += t.clave + "=" + t.valor + ";";
        sucesos.push_back(v);
        acepta(p);
    });
    (void)d;
    return ejecutaYCierra(h, id);
}

struct Adaptador : ConductorWx {
    void anade(const std::string& d, const PasoDialogo& p) { anadePaso(d, p); }
};

}  // namespace

TEST(DialogoVentana, MismosValoresYEstadoQueElGuion) {
    ConductorGuionDialogos guion;
    std::string esperado = corre(guion);
    EXPECT_TRUE(guion.fallos().empty());
    Adaptador ventana;
    std::string obtenido = corre(ventana);
    EXPECT_TRUE(ventana.fallos().empty()) << ventana.fallos()[0];
    EXPECT_EQ(obtenido, esperado);
    EXPECT_NE(esperado.find("estado 1"), std::string::npos) << esperado;
    EXPECT_NE(esperado.find("secciones=0 2 razón 4"), std::string::npos) << esperado;
    EXPECT_NE(esperado.find("destino=html;"), std::string::npos) << esperado;
    EXPECT_NE(esperado.find("acepta Túnel de Vallirana"), std::string::npos) << esperado;
}

// Pictures of the two test dialogs, filled (QUORVEL_CAPTURA_DIALOGOS keeps them).
TEST(DialogoVentana, CapturasDeLosDosDialogos) {
    pruebas::CarpetaTemporal dir;
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string carpeta = destino ? destino : dir.ruta();
    int id = -1;
    ASSERT_EQ(ads_load_dialog((kDatos + "/prueba.dcl").c_str(), &id), RTNORM);
    for (const char* nombre : {"Proyectos", "Esquema"}) {
        ConductorWx c;
        std::string png = carpeta + "/" + nombre + ".png";
        c.fijaCaptura(png);
        dialogos().fijaConductor(&c);
        ads_hdlg h;
        ASSERT_EQ(ads_new_dialog(nombre, id, nullptr, &h), RTNORM);
        if (std::string(nombre) == "Proyectos") {
            ads_set_tile(h, "nombreProyecto", "Túnel de Vallirana");
            ads_start_list(h, "secciones", LIST_NEW, 0);
            for (const char* s : {"0+000", "0+020", "0+040", "0+060"})
                ads_add_list(s);
            ads_end_list();
            ads_set_tile(h, "secciones", "1 3");
            ads_set_tile(h, "numPuntos", "Puntos: 1250");
            ads_mode_tile(h, "editarRasante", MODE_DISABLE);
        } else {
            short w, alto;
            ads_dimensions_tile(h, "esquema", &w, &alto);
            ads_start_image(h, "esquema");
            ads_slide_image(0, 0, w, alto, (kDatos + "/seccion.sld").c_str());
            ads_end_image();
            ads_dimensions_tile(h, "boton_imagen", &w, &alto);
            ads_start_image(h, "boton_imagen");
            ads_fill_image(0, 0, w, alto, 5);
            ads_vector_image(0, 0, w, alto, 7);
            ads_end_image();
        }
        int estado = -1;
        ads_start_dialog(h, &estado);
        EXPECT_EQ(estado, 0);
        std::string salida;
        if (ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &salida) == 0) {
            EXPECT_GT(std::atoi(salida.c_str()), 8) << nombre;
        }
    }
    dialogos().fijaConductor(nullptr);
    ads_unload_dialog(id);
}

// The host program shows one dialog of a file for a look, with a picture.
TEST(DialogoVentana, ProgramaMuestraUnDialogo) {
    pruebas::CarpetaTemporal dir;
    std::string png = dir / "esquema.png", salida;
    ASSERT_EQ(ejecutaPrograma({QUORVEL_ANFITRION, "--show-dcl", kDatos + "/prueba.dcl", "Esquema", "--screenshot", png},
                              &salida),
              0);
    EXPECT_EQ(salida, "0\n");  // closed with status 0 after the picture
    std::string colores;
    ASSERT_EQ(ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &colores), 0);
    EXPECT_GT(std::atoi(colores.c_str()), 4);
    EXPECT_EQ(ejecutaPrograma({QUORVEL_ANFITRION, "--show-dcl", kDatos + "/prueba.dcl", "NoExiste"}), 1);
}

namespace {

const char* const kListado = R"(Listado : dialog {
  label = "Listado de puntos";
  : list_box { key = "filas"; label = "Puntos"; width = 60; height = 12; }
  : button { key = "mas"; label = "Añadir"; }
  ok_cancel;
}
)";

// A long listing of tab-separated rows; "Añadir" appends three rows from its
// action and selects the last one.
// The steps queued for the dialog with the driver, which runs the dialogs
// now; the dialog created from the file: its handle, and the file's id.
template <class Conductor>
ads_hdlg preparaDialogo(Conductor& c, const std::string& dcl, const char* nombre, const std::vector<std::string>& pasos,
                        int& id) {
    sucesos.clear();
    for (const auto& t : pasos) {
        PasoDialogo p;
        EXPECT_TRUE(leePasoDialogo(t, p)) << t;
        c.anade(nombre, p);
    }
    dialogos().fijaConductor(&c);
    id = -1;
    EXPECT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(nombre, id, nullptr, &h), RTNORM);
    return h;
}

template <class Conductor>
std::string correListado(Conductor& c, const std::string& dcl, const std::vector<std::string>& pasos) {
    int id = -1;
    ads_hdlg h = preparaDialogo(c, dcl, "Listado", pasos, id);
    ads_action_tile(h, "filas", anota);
    ads_action_tile(h, "mas", [](ads_callback_packet* p) {
        ads_start_list(p->dialog, "filas", LIST_APPEND, 0);
        for (int i = 0; i < 3; ++i)
            ads_add_list(("nuevo " + std::to_string(i) + "\t0.000").c_str());
        ads_end_list();
        ads_set_tile(p->dialog, "filas", "5002");
        sucesos.push_back("añadidas");
    });
    ads_action_tile(h, "accept", [](ads_callback_packet* p) {
        char b[64];
        ads_get_tile(p->dialog, "filas", b, sizeof b);
        sucesos.push_back(std::string("acepta ") + b);
        ads_done_dialog(p->dialog, 1);
    });
    ads_start_list(h, "filas", LIST_NEW, 0);
    char fila[128];
    for (int i = 0; i < 5000; ++i) {
        std::snprintf(fila, sizeof fila, "P%d\t%.3f\t%.3f\t%.3f", i, 1000 + i * 0.5, 2000 - i * 0.25, 54.125 + i);
        ads_add_list(fila);
    }
    ads_end_list();
    return ejecutaYCierra(h, id);
}

}  // namespace

// A list of thousands of rows: a row far down picked and double-clicked,
// rows appended and selected by an action, the value read at the end; the
// window gives what the script gives. Its picture (QUORVEL_CAPTURA_DIALOGOS).
TEST(DialogoVentana, ListaLargaComoElGuion) {
    pruebas::CarpetaTemporal dir;
    std::string dcl = dir / "listado.dcl";
    pruebas::escribeTexto(dcl, kListado);
    const std::vector<std::string> pasos = {"pon filas 4999",    "pulsa filas doble", "pulsa mas",
                                            "espera filas 5002", "pon filas 3",       "pulsa accept"};
    ConductorGuionDialogos guion;
    std::string esperado = correListado(guion, dcl, pasos);
    EXPECT_TRUE(guion.fallos().empty());
    EXPECT_EQ(esperado, "estado 1\nfilas=4999 razón 1\nfilas=4999 razón 4\nañadidas\nfilas=3 razón 1\nacepta 3\n");
    Adaptador ventana;
    EXPECT_EQ(correListado(ventana, dcl, pasos), esperado);
    EXPECT_TRUE(ventana.fallos().empty()) << ventana.fallos()[0];

    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string png = std::string(destino ? destino : dir.ruta()) + "/Listado.png";
    Adaptador foto;
    foto.fijaCaptura(png);
    EXPECT_EQ(correListado(foto, dcl, {}), "estado 0\n");
    std::string colores;
    if (ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &colores) == 0) {
        EXPECT_GT(std::atoi(colores.c_str()), 8);
    }
}

namespace {

const char* const kRechazos = R"(Rechazos : dialog {
  label = "Listado";
  : boxed_column {
    key = "grupo";
    label = "Fichero de texto";
    : edit_box { key = "dentro"; label = "Fichero:"; }
    : button { key = "elegir"; label = "Elegir fichero..."; }
  }
  : boxed_radio_column {
    key = "destino";
    label = "Destino";
    : radio_button { key = "fich"; label = "Fichero de texto"; value = "1"; }
    : radio_button { key = "dibujo"; label = "Tabla en el dibujo"; }
    : radio_button { key = "html"; label = "Página HTML"; }
  }
  : edit_box { key = "titulo"; label = "Título:"; }
  : edit_box { key = "fijo"; label = "Fijo:"; is_enabled = false; }
  : button { key = "pulsable"; label = "Pulsable"; }
  ok_cancel;
}
)";

// The dialog with a cluster and a radio button disabled by the program, and
// a text disabled by its definition, run with the steps: what the actions
// saw, the tiles at the end and the status.
template <class Conductor>
std::string correRechazos(Conductor& c, const std::string& dcl, const std::vector<std::string>& pasos) {
    int id = -1;
    ads_hdlg h = preparaDialogo(c, dcl, "Rechazos", pasos, id);
    for (const char* k : {"dentro", "elegir", "destino", "dibujo", "titulo", "fijo", "pulsable"})
        ads_action_tile(h, k, anota);
    ads_action_tile(h, "accept", [](ads_callback_packet* p) {
        std::string v;
        for (const char* k : {"dentro", "destino", "dibujo", "titulo", "fijo"}) {
            char b[64];
            ads_get_tile(p->dialog, k, b, sizeof b);
            v += std::string(k) + "=" + b + ";";
        }
        sucesos.push_back(v);
        ads_done_dialog(p->dialog, 1);
    });
    ads_mode_tile(h, "grupo", MODE_DISABLE);
    ads_mode_tile(h, "dibujo", MODE_DISABLE);
    return ejecutaYCierra(h, id);
}

}  // namespace

// What the window does not let a user do, a script may not do either, with
// either driver: a tile inside a disabled cluster, a disabled radio button
// (chosen by itself or through its cluster), a tile disabled by the
// definition and a tile that does not exist. The steps are refused and named
// as the script's failures; the rest of the script runs.
TEST(DialogoVentana, LoQueLaVentanaRechazaLoRechazaElGuion) {
    pruebas::CarpetaTemporal dir;
    std::string dcl = dir / "rechazos.dcl";
    pruebas::escribeTexto(dcl, kRechazos);
    const std::vector<std::string> pasos = {"pon dentro /tmp/x.txt", "pulsa elegir",     "pon destino dibujo",
                                            "pon dibujo 1",          "pon fijo 5",       "pulsa noexiste",
                                            "pon destino html",      "pon titulo Túnel", "pulsa pulsable",
                                            "pulsa accept"};
    const std::vector<std::string> rechazos = {"Rechazos: la tesela dentro está en un grupo desactivado",
                                               "Rechazos: la tesela elegir está en un grupo desactivado",
                                               "Rechazos: la tesela dibujo está desactivada",
                                               "Rechazos: la tesela dibujo está desactivada",
                                               "Rechazos: la tesela fijo está desactivada",
                                               "Rechazos: la tesela noexiste no existe"};
    ConductorGuionDialogos guion;
    std::string esperado = correRechazos(guion, dcl, pasos);
    EXPECT_EQ(guion.fallos(), rechazos);
    EXPECT_EQ(esperado,
              "estado 1\n"
              "destino=html razón 1\n"
              "titulo=Túnel razón 2\n"
              "pulsable= razón 1\n"
              "dentro=;destino=html;dibujo=0;titulo=Túnel;fijo=;\n");
    Adaptador ventana;
    EXPECT_EQ(correRechazos(ventana, dcl, pasos), esperado);
    EXPECT_EQ(ventana.fallos(), rechazos);
}

namespace {

const char* const kMedidas = R"(Medidas : dialog {
  label = "Medidas";
  : column {
    children_alignment = right;
    : button { key = "corto"; label = "A"; width = 10; }
    : button { key = "largo"; label = "Un botón bastante largo"; width = 40; }
  }
  : row {
    children_fixed_width = true;
    : text { key = "fijo1"; width = 10; }
    : text { key = "fijo2"; width = 10; }
  }
  : row {
    : text { key = "libre"; width = 10; }
    : button { key = "boton"; label = "B"; }
  }
  : button { key = "centro"; label = "C"; width = 8; fixed_width = true; alignment = centered; }
  : text { key = "alto"; label = "x"; height = 3; }
}
)";

}  // namespace

// The window lays tiles out by their size attributes: a cluster's
// children_alignment and children_fixed_width, a tile's own alignment,
// fixed_width, width and height (in characters of the dialog's font).
TEST(DialogoVentana, AtributosDeMedida) {
    pruebas::CarpetaTemporal dir;
    std::string dcl = dir / "medidas.dcl";
    pruebas::escribeTexto(dcl, kMedidas);
    ConductorWx wx;
    dialogos().fijaConductor(&wx);
    int id = -1;
    ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg h = nullptr;
    ASSERT_EQ(ads_new_dialog("Medidas", id, nullptr, &h), RTNORM);
    for (const char* k : {"fijo1", "fijo2", "libre"})
        ads_set_tile(h, k, k);
    std::map<std::string, wxRect> r;
    int ancho = 0, anchoCaracter = 0, altoLinea = 0;
    wxTimer reloj;
    reloj.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* v = dynamic_cast<wxDialog*>(w); v && v->IsModal()) {
                ancho = v->GetClientSize().x;
                anchoCaracter = v->GetCharWidth();
                altoLinea = v->GetCharHeight();
                for (wxWindow* c : v->GetChildren())
                    r[c->GetLabel().ToStdString(wxConvUTF8)] = c->GetRect();
                v->Close();
                return;
            }
    });
    reloj.StartOnce(300);
    int estado = -1;
    ads_start_dialog(h, &estado);
    dialogos().fijaConductor(nullptr);
    ads_unload_dialog(id);
    ASSERT_TRUE(r.count("A") && r.count("Un botón bastante largo") && r.count("C") && r.count("x"));
    // Right-aligned in their column, each at its own width.
    EXPECT_EQ(r["A"].GetRight(), r["Un botón bastante largo"].GetRight());
    EXPECT_GE(r["A"].width, 10 * anchoCaracter);
    EXPECT_LT(r["A"].width, r["Un botón bastante largo"].width);
    EXPECT_GE(r["Un botón bastante largo"].width, 40 * anchoCaracter);
    // Fixed texts keep their width; a free one takes the row's spare room.
    EXPECT_NEAR(r["fijo1"].width, 10 * anchoCaracter, 1);
    EXPECT_NEAR(r["fijo2"].width, 10 * anchoCaracter, 1);
    EXPECT_GT(r["libre"].width, 20 * anchoCaracter);
    // The centred button in the middle; the text three lines high.
    EXPECT_NEAR(r["C"].x + r["C"].width / 2, ancho / 2, 2);
    EXPECT_GE(r["x"].height, 3 * altoLinea);
}
