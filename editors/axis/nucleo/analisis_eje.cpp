#include "editors/axis/nucleo/analisis_eje.h"

#include "appkit/base/formato.h"
#include "platform/texto.h"
#include "platform/traduccion.h"

AnalisisEje::AnalisisEje(const Eje* eje) {
    if (eje)
        eje_ = *eje;
    transformado_.setEje(&eje_);
}

AnalisisEje::AnalisisEje(const AnalisisEje& o)
    : eje_(o.eje_), puntoAnterior_(o.puntoAnterior_), punto_(o.punto_), proyecta_(o.proyecta_), pk_(o.pk_),
      desplazamiento_(o.desplazamiento_), azimut_(o.azimut_), radio_(o.radio_), parametro_(o.parametro_),
      pieAnterior_(o.pieAnterior_), pie_(o.pie_), tipo_(o.tipo_) {
    transformado_.setEje(&eje_);
}

bool AnalisisEje::proyectaPunto(const Punto3D& punto) {
    puntoAnterior_ = punto_;
    pieAnterior_ = pie_;
    punto_ = punto;
    proyecta_ = transformado_.proyecta(punto.x, punto.y, pk_, desplazamiento_);
    if (proyecta_) {
        double x = 0.0, y = 0.0;
        if (transformado_.getPunto(pk_, x, y))
            pie_ = Punto3D(x, y, 0.0);
        const int i = eje_.buscaTramo(pk_);
        if (i >= 0) {
            if (!transformado_.getRadio(pk_, radio_))
                radio_ = 0.0;
            parametro_ = eje_[i].parametro;
            tipo_ = eje_[i].tipo;
        }
    }
    return transformado_.getAzimut(pk_, azimut_);
}

std::string AnalisisEje::getMensaje() const {
    if (!proyecta_)
        return plataforma::traduce("El punto no proyecta en el eje");
    std::string m = plataforma::formatea(plataforma::traduce("P.K.=%s Desp=%0.3lf Azimut=%0.3lf").c_str(),
                                         textoPK(pk_).c_str(), desplazamiento_, azimut_);
    if (tipo_ == 1)
        m += plataforma::formatea(plataforma::traduce(" Radio=%0.3lf").c_str(), radio_);
    else if (tipo_ == 2)
        m += plataforma::formatea(plataforma::traduce(" Radio=%0.3lf Parámetro=%0.3lf").c_str(), radio_, parametro_);
    return m;
}
