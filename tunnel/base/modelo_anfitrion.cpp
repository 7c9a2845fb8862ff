/*
 * Links the tunnel model to the plug-in with two pieces: a handler that turns a model failure into
 * a command error, and an environment object that forwards the model's file and folder requests to
 * the base functions. conectaModelo registers both. The object holds no state; open files, usage
 * records and folders stay with the functions it calls.
 */
#include "tunnel/base/modelo_anfitrion.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/fallo.h"

#include <string>
#include <variant>

namespace galerix {

static_assert(AVISO_BASICO == CAT_BASICO && AVISO_KVR == CAT_KVR && AVISO_TUNEL == CAT_TUNEL,
              "the model names the catalogues by number");

namespace {

// A failure of the model ends the command as every other error: the
// catalogue's text (filled with a path when it names one) in the alert.
[[noreturn]] void terminaPorFalloModelo(const Aviso& aviso, const char* texto) {
    // Number 0 means the notice names no catalogue entry: its own text is used, and texto only
    // when that is empty.
    if (aviso.numero == 0)
        lanzaError(aviso.texto.empty() ? texto : aviso.texto.c_str());
    // Only the first value is looked at, and it fills the message only when it is a string.
    const std::string* valor = aviso.valores.empty() ? nullptr : std::get_if<std::string>(&aviso.valores[0]);
    if (valor)
        lanzaError(formateaMensaje(aviso.catalogo, aviso.grupo, aviso.numero, valor->c_str()).c_str());
    lanzaError(getMensaje(aviso.catalogo, aviso.grupo, aviso.numero));
}

class EntornoAnfitrion : public Entorno {
public:
    FILE* abreLectura(const std::string& ruta, Aviso& motivo) override { return abreFicheroLectura(ruta, motivo); }
    void cierra(FILE* f) override { cierraFichero(f); }
    bool existe(const std::string& ruta) override { return existeFichero(ruta); }
    void anotaLeido(const std::string& ruta) override { anotaFicheroLeido(ruta); }
    void anotaEscrito(const std::string& ruta) override { anotaFicheroEscrito(ruta); }
    std::string rutaDatos(const std::string& nombre) override { return getRutaDatos(nombre); }
    std::string rutaFormatosHoja(const std::string& nombre) override { return getRutaSubcarpeta3(nombre); }
    std::string rutaNormas(const std::string& nombre) override { return getRutaSubcarpeta7(nombre); }
};

}  // namespace

// The object is static because its address is handed over and must outlive this call.
void conectaModelo() {
    static EntornoAnfitrion anfitrion;
    fijaManejadorFallo(terminaPorFalloModelo);
    fijaEntorno(&anfitrion);
}

}  // namespace galerix
