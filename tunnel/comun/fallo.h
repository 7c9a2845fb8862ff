#pragma once
// How the model gives up in the middle of a computation: misuse of its
// containers (an index outside the elements, a removal past their end) and
// failures of memory. The model names the reason; what it becomes is up to
// the layer above, which installs its handler once (the toolkit over the
// host ends the command with the catalogue's text, as every other error of
// the plug-in). Without a handler the model throws FalloModelo, so that it
// runs, and is tested, with no host.
#include "tunnel/comun/aviso.h"

#include <exception>
#include <string>

namespace galerix {

// The model's failure when no handler is installed: the reason (a plain
// message of the catalogues, no values) or, for a failure of memory, its text.
class FalloModelo : public std::exception {
public:
    FalloModelo(Aviso aviso, std::string texto) : aviso_(std::move(aviso)), texto_(std::move(texto)) {}
    const Aviso& aviso() const { return aviso_; }
    const std::string& texto() const { return texto_; }
    const char* what() const noexcept override { return texto_.empty() ? "fallo del modelo" : texto_.c_str(); }

private:
    Aviso aviso_;
    std::string texto_;
};

// A handler never returns: it ends the computation its own way. It gets
// either the reason or, when the reason is empty, the text.
using ManejadorFallo = void (*)(const Aviso& aviso, const char* texto);
// Installs the handler (null: back to throwing FalloModelo).
void fijaManejadorFallo(ManejadorFallo manejador);

[[noreturn]] void fallaModelo(const Aviso& aviso);
[[noreturn]] void fallaModelo(const char* texto);

}  // namespace galerix
