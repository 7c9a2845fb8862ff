/*
 * Projects a cursor point onto a snapshot of the axis and words the outcome for display.
 * proyectaPunto writes the result fields and getMensaje only reads them, so the message belongs to
 * the last point fed. Copies share the snapshot through the shared pointer but carry their own
 * results.
 */
#include "editors/axis/nucleo/analisis_eje.h"

#include "appbase/formato.h"
#include "platform/texto.h"
#include "platform/traduccion.h"

const EjeTransformado& AnalisisEje::Instantanea::getTransformado() {
    // Built by the first projection and then kept, so whichever copy projects first does the work
    // for the others too.
    if (!transformado)
        transformado = std::make_unique<EjeTransformado>(&eje);
    return *transformado;
}

AnalisisEje::AnalisisEje(const Eje* eje) : instantanea_(std::make_shared<Instantanea>()) {
    if (eje)
        instantanea_->eje = *eje;
}

AnalisisEje::AnalisisEje(const AnalisisEje& o)
    : instantanea_(o.instantanea_),
      puntoAnterior_(o.puntoAnterior_),
      punto_(o.punto_),
      proyecta_(o.proyecta_),
      pk_(o.pk_),
      desplazamiento_(o.desplazamiento_),
      azimut_(o.azimut_),
      radio_(o.radio_),
      parametro_(o.parametro_),
      pieAnterior_(o.pieAnterior_),
      pie_(o.pie_),
      tipo_(o.tipo_) {}

bool AnalisisEje::proyectaPunto(const Punto3D& punto) {
    // The old values must be saved before the new ones overwrite them. When the new point does not
    // project, pie_ is left alone and both feet end up equal.
    puntoAnterior_ = punto_;
    pieAnterior_ = pie_;
    punto_ = punto;
    const Eje& eje = instantanea_->eje;
    const EjeTransformado& transformado = instantanea_->getTransformado();
    proyecta_ = transformado.proyecta(punto.x, punto.y, pk_, desplazamiento_);
    if (proyecta_) {
        double x = 0.0, y = 0.0;
        if (transformado.getPunto(pk_, x, y))
            pie_ = Punto3D(x, y, 0.0);
        const int i = eje.buscaTramo(pk_);
        if (i >= 0) {
            if (!transformado.getRadio(pk_, radio_))
                radio_ = 0.0;
            parametro_ = eje[i].parametro;
            tipo_ = eje[i].tipo;
        }
    }
    return transformado.getAzimut(pk_, azimut_);
}

std::string AnalisisEje::getMensaje() const {
    if (!proyecta_)
        return plataforma::traduce("El punto no proyecta en el eje");
    std::string m = plataforma::formatea(plataforma::traduce("P.K.=%s Desp=%0.3lf Azimut=%0.3lf").c_str(),
                                         textoPK(pk_).c_str(), desplazamiento_, azimut_);
    // Type 0 adds nothing, so the station, offset and azimuth stand alone.
    if (tipo_ == 1)
        m += plataforma::formatea(plataforma::traduce(" Radio=%0.3lf").c_str(), radio_);
    else if (tipo_ == 2)
        m += plataforma::formatea(plataforma::traduce(" Radio=%0.3lf Parámetro=%0.3lf").c_str(), radio_, parametro_);
    return m;
}
