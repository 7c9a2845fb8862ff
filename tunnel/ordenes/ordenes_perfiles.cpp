// The measured-profile command: the project's survey points grouped into
// cross sections along the axis and written as the project's measured
// profiles file.
#include "roadlib/eje_transformado.h"
#include "tunnel/ordenes/contexto.h"
#include "tunnel/dibujo/avance_anfitrion.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/eje_tunel.h"
#include "tunnel/model/perfiles_medidos.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/transversales.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/ordenes/dialogo_perfiles.h"
#include "tunnel/ordenes/galerix.h"
#include "tunnel/base/progreso.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace galerix {

namespace {

void alerta(int g, int n) { muestraAlerta(getMensaje(CAT_TUNEL, g, n)); }

}  // namespace

void calcularPerfiles() {
    if (!abreProyecto(false))
        return;
    // Without a section library there is nothing to compare the profiles
    // with, and without the grade line the profiles have no depth: each
    // missing file is named before anything is computed.
    Avisos faltan;
    const bool conSecciones = getProyecto().ficheros.compruebaFicherosPerfiles(FicherosProyecto::LEGIBLE_SECCIONES,
                                                                               faltan);
    muestraAvisos(faltan);
    if (!conSecciones)
        return;
    DialogoCalculaPerfiles dialogo;
    if (dialogo.muestra() == 0)
        return;
    const Proyecto& p = getProyecto();
    Avisos faltanDatos;
    const bool legibles = p.ficheros.compruebaFicherosPerfiles(FicherosProyecto::LEGIBLE_PUNTOS |
                                                                   FicherosProyecto::LEGIBLE_EJE |
                                                                   FicherosProyecto::LEGIBLE_RASANTE,
                                                               faltanDatos);
    muestraAvisos(faltanDatos);
    if (!legibles)
        return;
    const std::string salida = p.ficheros[FP_MODIFICADO];
    if (salida.empty()) {
        alerta(6, 7);
        return;
    }
    PuntosPerfil puntos;
    if (!leePuntosPerfil(p.ficheros[FP_PUNTOS], puntos)) {
        alerta(1, 18);
        return;
    }
    if (p.ficheros[FP_EJE].empty()) {
        alerta(6, 6);
        return;
    }
    auto eje = std::make_unique<Eje>();
    Aviso motivo;
    const int vertices = leeEje(*eje, p.ficheros[FP_EJE], motivo);
    terminaSiAviso(motivo);
    if (vertices == 0) {
        alerta(1, 34);
        return;
    }
    const EjeTransformado transformado(*eje);
    const EvaluadorRasante rasante = creaEvaluadorRasante(p.ficheros[FP_RASANTE], motivo);
    terminaSiAviso(motivo);
    AvanceAnfitrion avance;
    calculaPKPuntos(transformado, rasante, dialogo.inclinarPerfiles != 0, puntos, avance);

    // A negative minimum asks for no minimum.
    const uint32_t minimo = static_cast<uint32_t>(std::max(0, dialogo.numeroPuntosMin));
    CalculadorPerfiles calculador(dialogo.pkInicial, dialogo.pkFinal, minimo, dialogo.incluirNoMultiplos != 0,
                                  dialogo.perfilCerrado != 0);
    calculador.setProgreso(avanzaProgreso);
    iniciaProgreso(getMensaje(CAT_TUNEL, 1, 49));
    ListaTransversales perfiles;
    if (dialogo.perfilesManuales)
        calculador.calculaManuales(puntos, dialogo.intervaloPk, dialogo.redondeaPk != 0, perfiles);
    else
        calculador.calculaAutomaticos(puntos, dialogo.intervaloPk, dialogo.toleranciaPk, dialogo.redondeaPk != 0,
                                      perfiles);
    terminaProgreso();
    // Written through a temporary file: a failure leaves the previous file whole.
    if (!perfiles.guarda(salida)) {
        alerta(6, 22);
        return;
    }
    imprimeMensaje("\n%s %d\n", getMensaje(CAT_TUNEL, 6, 3), perfiles.getNumTransversales());
}

}  // namespace galerix
