#pragma once
// How a long computation of the tunnel model shows its progress and learns
// that the user wants it stopped. The model only calls these; the commands
// give one that shows the host's progress meter, where a stop asked for by
// the user ends the command from inside a step. The base shows nothing and
// never stops.
#include "tunnel/comun/aviso.h"

namespace galerix {

class Avance {
public:
    virtual ~Avance() = default;
    // The meter appears, labelled with the message.
    virtual void inicia(const Aviso& /*etiqueta*/) {}
    // `hecho` of `total` steps are done: the meter moves at most once a
    // second, after looking for a stop.
    virtual void avanza(int /*hecho*/, int /*total*/) {}
    // One more of `total` steps: the meter moves by whole percents.
    virtual void paso(int /*total*/) {}
    // The meter goes away.
    virtual void termina() {}
};

}  // namespace galerix
