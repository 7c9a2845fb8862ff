/*
 * Feeds mouse positions, turned into world points, to its own AnalisisEje and shows the resulting
 * message as the prompt. Copies made by clona carry the analysis with them, and without a canvas a
 * mouse move does nothing.
 */
#include "editors/axis/ui/estado_analisis_eje.h"

#include "canvas/canvas_gl.h"

EstadoAnalisisEje::EstadoAnalisisEje(const Eje* eje, bool marca)
    : Estado("Analisis del eje", idEstado("AEJE")), marca_(marca), analisis_(eje) {}

EstadoAnalisisEje::EstadoAnalisisEje(const EstadoAnalisisEje& otro)
    : Estado(otro), marca_(otro.marca_), analisis_(otro.analisis_) {}

Estado* EstadoAnalisisEje::clona() const { return new EstadoAnalisisEje(*this); }

void EstadoAnalisisEje::activa() {
    if (CanvasGL* c = getCanvas())
        c->SetCursor(wxCursor(wxCURSOR_ARROW));
}

// Hands back the answer of proyectaPunto; a redraw is requested only while getProyecta is false.
bool EstadoAnalisisEje::analizaPunto(const Punto3D& mundo) {
    const bool azimut = analisis_.proyectaPunto(mundo);
    if (!analisis_.getProyecta())
        setRedibujar(true);
    return azimut;
}

void EstadoAnalisisEje::mueveRaton(int x, int y) {
    CanvasGL* c = getCanvas();
    if (!c)
        return;
    analizaPunto(c->getPuntoMundo(wxPoint(x, y), false));
}

wxString EstadoAnalisisEje::getMensaje() { return wxString::FromUTF8(analisis_.getMensaje()); }
