/*
 * Hands `lado` to the station-polyline base, which does the drawing, and adds only the copying,
 * the prompt text and an empty press handler.
 */
#include "editors/superelevation/ui/estado_peralte.h"

#include "appkit/ventanas.h"

EstadoPeralte::EstadoPeralte(int32_t lado)
    : EstadoPolilineaEstaciones(textoTraducido("Creando peraltes").utf8_str(), idEstado("NPER"), lado) {}

Estado* EstadoPeralte::clona() const { return new EstadoPeralte(*this); }

void EstadoPeralte::botonPulsado(int, int) {}

wxString EstadoPeralte::getMensaje() { return textoTraducido("Creando peralte"); }
