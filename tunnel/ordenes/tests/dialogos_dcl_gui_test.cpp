// The plug-in's dialog in a real window: the same user's steps give the same
// tile values, closing status and kept position as with the scripted user
// (QUORVEL_CAPTURA_DIALOGOS keeps the pictures).
#include "tunnel/base/tests/ayuda_galerix.h"
#include "tunnel/base/tests/dcl_prueba.h"
#include "host/procesos.h"
#include "host/wx/dialogo_wx.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/dialogos_dcl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace galerix;

namespace {

struct Datos {
    std::string nombre = "Túnel";
    double radio = 5.5;
    std::string area;
};

void acepta(ads_callback_packet* p) {
    CallBackDCL c(p);
    auto* d = static_cast<Datos*>(p->client_data);
    c.leeTexto(d->nombre, "nombre");
    c.leeReal(d->radio, "radio");
    c.leeTexto(d->area, "area");
    c.terminaDialogo(1);
}

// Runs "Proyectos" with the driver and tells what came back.
std::string ejecutaProyectos(anfitrion::ConductorDialogos& conductor) {
    anfitrion::dialogos().fijaConductor(&conductor);
    Datos datos, edicion;
    int estado = -1, r = 0;
    {
        DialogoDCL d("Tuneles", "Proyectos");
        d.escribeTexto("nombre", edicion.nombre.c_str());
        d.escribeReal("radio", edicion.radio, "%.3f");
        d.escribeReal("area", std::nan(""), "%.3f");
        d.setAccion("accept", acepta, &edicion);
        r = d.ejecuta(estado);
    }
    anfitrion::dialogos().fijaConductor(nullptr);
    if (estado == 1)
        datos = edicion;
    char b[512];
    std::snprintf(b, sizeof b, "ejecuta=%d estado=%d nombre=%s radio=%.3f area=%s", r, estado, datos.nombre.c_str(),
                  datos.radio, datos.area.c_str());
    return b;
}

const char* const kPasos[] = {"espera area -", "pon nombre Túnel de Somosierra", "pon radio 6.25", "pulsa accept"};

}  // namespace

TEST(DialogosDCLVentana, MismoResultadoQueElGuion) {
    pruebas_galerix::Instalacion inst;
    pruebas::escribeTexto(inst.soporte + "/Tuneles.dcl", pruebas_galerix::kTuneles);
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    std::string png = std::string(destino ? destino : inst.dir.ruta()) + "/Proyectos.png";

    anfitrion::ConductorGuionDialogos guion;
    anfitrion::ConductorWx wx;
    for (const char* t : kPasos) {
        anfitrion::PasoDialogo p;
        ASSERT_TRUE(anfitrion::leePasoDialogo(t, p));
        guion.anade("Proyectos", p);
        wx.anadePaso("Proyectos", p);
    }
    std::string conGuion = ejecutaProyectos(guion);
    EXPECT_EQ(conGuion, "ejecuta=5100 estado=1 nombre=Túnel de Somosierra radio=6.250 area=-");
    EXPECT_TRUE(guion.fallos().empty());
    std::string conVentana = ejecutaProyectos(wx);
    EXPECT_EQ(conVentana, conGuion);
    EXPECT_TRUE(wx.fallos().empty()) << wx.fallos()[0];
    // The window's place was kept for the next time.
    EXPECT_GE(EnteroConf("Dialogos", "tuneles_proyectos_x", -1, 0, 0).getValor(), 0);
    EXPECT_GE(EnteroConf("Dialogos", "tuneles_proyectos_y", -1, 0, 0).getValor(), 0);
    // Its picture, then closed by the window: nothing is taken from it.
    anfitrion::ConductorWx foto;
    foto.fijaCaptura(png);
    EXPECT_EQ(ejecutaProyectos(foto), "ejecuta=5100 estado=0 nombre=Túnel radio=5.500 area=");
    std::string colores;
    if (anfitrion::ejecutaPrograma({"/usr/bin/identify", "-format", "%k", png}, &colores) == 0) {
        EXPECT_GT(std::atoi(colores.c_str()), 8);
    }
}
