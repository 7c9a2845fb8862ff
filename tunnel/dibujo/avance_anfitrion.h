#pragma once
// The progress of the model's long computations in the host's progress
// meter; a stop asked for by the user ends the command.
#include "tunnel/model/avance.h"

namespace galerix {

class AvanceAnfitrion : public Avance {
public:
    void inicia(const Aviso& etiqueta) override;
    void avanza(int hecho, int total) override;
    void paso(int total) override;
    void termina() override;
};

}  // namespace galerix
