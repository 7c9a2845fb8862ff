// The listing dialogs in real windows, on the example tunnel and gallery:
// the set-up with the measured file and its chainage range, and the
// listings with their rows and totals (QUORVEL_CAPTURA_DIALOGOS keeps the
// pictures).
#include "tunnel/base/tests/ayuda_galerix.h"
#include "host/wx/dialogo_wx.h"
#include "tunnel/ordenes/dialogos_listados.h"
#include "tunnel/model/proyecto.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace galerix;
namespace fs = std::filesystem;

namespace {

// Runs the dialog with the scripted steps, or takes its picture.
template <class F>
int conPasos(const std::string& dialogo, std::initializer_list<const char*> pasos, const std::string& foto, F f) {
    anfitrion::ConductorWx wx;
    for (const char* t : pasos) {
        anfitrion::PasoDialogo p;
        // ASSERT_TRUE needs a void function and this one returns the dialog's status, so a step
        // that does not parse is reported here and the loop goes on.
        EXPECT_TRUE(anfitrion::leePasoDialogo(t, p)) << t;
        wx.anadePaso(dialogo, p);
    }
    if (!foto.empty())
        wx.fijaCaptura(foto);
    // The driver lives in this call's frame, so it is taken out again before returning; otherwise
    // the dialog service would keep a pointer to a dead object.
    anfitrion::dialogos().fijaConductor(&wx);
    const int estado = f();
    anfitrion::dialogos().fijaConductor(nullptr);
    // The streamed message is evaluated only when the check fails, so indexing the first failure
    // never touches an empty list.
    EXPECT_TRUE(wx.fallos().empty()) << dialogo << ": " << wx.fallos()[0];
    return estado;
}

}  // namespace

TEST(DialogosListadosVentana, ConfiguracionYListados) {
    pruebas_galerix::Instalacion inst;
    const char* destino = std::getenv("QUORVEL_CAPTURA_DIALOGOS");
    const std::string fotos = destino ? destino : inst.dir.ruta();
    const std::string obra = inst.dir / "obra";
    fs::copy(std::string(QUORVEL_EJEMPLOS) + "/tunel", obra, fs::copy_options::recursive);
    std::string prj = pruebas::leeTexto(obra + "/galeria.prj");
    // Only the five characters of the key are replaced, so the file name goes in front of whatever
    // the line held after it. Without the key, replace throws out_of_range.
    prj.replace(prj.find("TRA1="), 5, "TRA1=galeria.tra");
    pruebas::escribeTexto(obra + "/galeria.prj", prj);
    Proyecto& p = getProyecto();
    Avisos avisos;
    ASSERT_TRUE(p.abre(obra + "/galeria.prj", avisos));

    // The set-up shows the project's measured file and its range; accepted
    // with another range.
    DialogoConfigListadoAreas d;
    EXPECT_EQ(conPasos("ListadoDeVolumenesET",
                       {"espera fichero galeria.tra", "espera pkinicial 40.000", "espera pkfinal 160.000",
                        "pon pkinicial 110", "pulsa aceptar"},
                       "", [&] { return d.muestraVolumenes(); }),
              1);
    EXPECT_EQ(d.pkInicial, 110);
    EXPECT_EQ(d.pkFinal, 160);
    DialogoConfigListadoAreas fotoVolumenes;
    // Pictures use dialog objects of their own, so d keeps the range 110 to 160 that the volumes
    // listing copies further down.
    conPasos("ListadoDeVolumenesET", {}, fotos + "/ListadoDeVolumenesET.png",
             [&] { return fotoVolumenes.muestraVolumenes(); });
    DialogoConfigListadoAreas fotoAreas;
    conPasos("ConfigListadoAreas", {}, fotos + "/ConfigListadoAreas.png", [&] { return fotoAreas.muestraAreas(); });

    ListadoVolumenes v;
    v.copia(d);
    EXPECT_EQ(conPasos("ListadoDeVolumenes", {"pulsa accept"}, "", [&] { return v.muestra(); }), 1);
    EXPECT_EQ(v.resultados.size(), 5u);
    conPasos("ListadoDeVolumenes", {}, fotos + "/ListadoDeVolumenes.png", [&] { return v.muestra(); });
    ListadoAreas a;
    // The range is set by hand, without the set-up dialog, and begins before 40, the first
    // chainage the set-up showed for this file.
    a.pkInicial = 30;
    a.pkFinal = 80;
    conPasos("ListadoAreas", {}, fotos + "/ListadoAreas.png", [&] { return a.muestra(); });
    EXPECT_EQ(a.resultados.size(), 4u);

    // The points of the example tunnel.
    std::string variante = pruebas::leeTexto(obra + "/variante.prj");
    {
        const size_t i = variante.find("PUN=");
        // Here the old value goes too: the replaced span runs from the key up to the first CR or
        // LF, which leaves the line ending as it was.
        variante.replace(i, variante.find_first_of("\r\n", i) - i, "PUN=replanteo.pun");
    }
    pruebas::escribeTexto(obra + "/variante.prj", variante);
    ASSERT_TRUE(p.abre(obra + "/variante.prj", avisos));
    EXPECT_TRUE(avisos.empty());
    ListadoPuntos l;
    conPasos("ListadoDePuntos", {}, fotos + "/ListadoDePuntos.png", [&] { return l.muestra(); });
    EXPECT_EQ(l.puntos.size(), 6u);
    // The project is held by reference and outlives this test, so it is emptied before the
    // temporary folder goes.
    p.borra();
    EXPECT_TRUE(fs::exists(fotos + "/ListadoDePuntos.png"));
}
