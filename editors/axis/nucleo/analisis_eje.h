#pragma once
// What the axis editor's analysis tool computes for the cursor: the point
// projected onto the axis, with the station, the signed offset (positive to
// the right of the direction of travel), the azimuth in gon there and, on a
// curve or clothoid, the radius and the parameter. It holds a snapshot of
// the axis taken when it is made; the editor makes a new one after every
// change of the axis. The canvas tool only feeds it cursor points.

#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"

#include <memory>
#include <string>

class AnalisisEje {
public:
    explicit AnalisisEje(const Eje* eje);
    AnalisisEje(const AnalisisEje& otro);
    AnalisisEje& operator=(const AnalisisEje&) = delete;

    // Projects a drawing point; answers the azimuth lookup at the station
    // (false when the point does not project).
    bool proyectaPunto(const Punto3D& punto);

    // "P.K.=0+050 Desp=-3.000 Azimut=100.000", with " Radio=…" on a curve
    // and " Radio=… Parámetro=…" on a clothoid; "El punto no proyecta en el
    // eje" when the last point did not project.
    std::string getMensaje() const;

    bool getProyecta() const { return proyecta_; }
    double getPK() const { return pk_; }
    double getDesplazamiento() const { return desplazamiento_; }
    double getAzimut() const { return azimut_; }
    double getRadio() const { return radio_; }
    double getParametro() const { return parametro_; }
    int getTipo() const { return tipo_; }
    const Punto3D& getPunto() const { return punto_; }
    const Punto3D& getPuntoAnterior() const { return puntoAnterior_; }
    const Punto3D& getPie() const { return pie_; }
    const Punto3D& getPieAnterior() const { return pieAnterior_; }

private:
    // The axis as it was when the tool was made, shared by the tool's copies;
    // its elements in local frames are made at the first cursor point, not
    // when a long axis is opened.
    struct Instantanea {
        Eje eje;
        std::unique_ptr<EjeTransformado> transformado;
        const EjeTransformado& getTransformado();
    };
    std::shared_ptr<Instantanea> instantanea_;
    Punto3D puntoAnterior_, punto_;
    bool proyecta_ = false;
    double pk_ = 0.0, desplazamiento_ = 0.0, azimut_ = 0.0, radio_ = 0.0, parametro_ = 0.0;
    Punto3D pieAnterior_, pie_;
    int tipo_ = 0;
};
