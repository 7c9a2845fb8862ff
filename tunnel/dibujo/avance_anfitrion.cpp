/*
 * Translates the model's progress calls into the host's, turning the label into text first; avanza
 * checks for an interruption before it moves the meter.
 */
#include "tunnel/dibujo/avance_anfitrion.h"

#include "tunnel/dibujo/avisos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/progreso.h"

namespace galerix {

void AvanceAnfitrion::inicia(const Aviso& etiqueta) { iniciaProgreso(textoAviso(etiqueta).c_str()); }

void AvanceAnfitrion::avanza(int hecho, int total) {
    compruebaInterrupcion();
    avanzaProgreso(hecho, total);
}

void AvanceAnfitrion::paso(int total) { pasoProgreso(total); }

void AvanceAnfitrion::termina() { terminaProgreso(); }

}  // namespace galerix
