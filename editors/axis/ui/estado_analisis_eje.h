#pragma once
// The axis editor's default canvas tool: while the mouse moves over the
// drawing it tells the station, offset and azimuth of the cursor (and the
// radius and parameter on curves and clothoids) as its prompt. It never
// changes anything, and holds a snapshot of the axis: the editor installs a
// new one after every change.

#include "canvas/estado.h"
#include "editors/axis/nucleo/analisis_eje.h"

class EstadoAnalisisEje : public Estado {
public:
    EstadoAnalisisEje(const Eje* eje, bool marca);
    EstadoAnalisisEje(const EstadoAnalisisEje& otro);

    Estado* clona() const override;
    void activa() override;
    void mueveRaton(int x, int y) override;
    wxString getMensaje() override;

    // The projection of a world point, as a mouse move gives it.
    bool analizaPunto(const Punto3D& mundo);
    const AnalisisEje& getAnalisis() const { return analisis_; }

private:
    bool marca_;
    AnalisisEje analisis_;
};
