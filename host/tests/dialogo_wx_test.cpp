// The host's dialogs in real windows: the same steps give the same tiles and
// status as the scripted driver; pictures of two dialogs with every tile kind.
#include "host/dialogos.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cstdlib>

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
    int estado = -1;
    ads_start_dialog(h, &estado);
    ads_unload_dialog(id);
    dialogos().fijaConductor(nullptr);
    std::string r = "estado " + std::to_string(estado) + "\n";
    for (const auto& s : sucesos)
        r += s + "\n";
    return r;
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
