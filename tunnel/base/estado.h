#pragma once
// What the toolkit over the host keeps between calls, in one object: the
// message catalogues, the dialog stack, the stack of pushed system
// variables, the progress meter, the registered files, the memory blocks,
// the error flags, the module's folders, the file chooser, the host objects
// left open, the extended data in hand, the texts handed back and the
// usage record. The module's
// entry point owns it (in the module's context) and hands it to the toolkit
// with usaEstadoBase; a program that uses the toolkit with no module around
// it gets one of its own.
#include "platform/ficheros.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/selector_fichero.h"
#include "tunnel/base/variables.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class AcDbObject;
struct resbuf;

namespace galerix {

struct EstadoBase {
    // Message catalogues: one slot per catalogue, the bytes they hold, the
    // language they were read in and the rotating buffers of formatted
    // messages.
    struct Catalogo {
        std::unique_ptr<TablasCatalogo> tablas;
        std::string origen;
        bool desdeCache = false;
        std::set<int> formatosVistos;  // slots whose conversions were checked
    };
    struct Catalogos {
        Catalogo catalogos[NUM_CATALOGOS];
        size_t bytes = 0;
        int idiomaVisto = -1;
        char buffers[NUM_BUFFERS_MENSAJE][TAM_MENSAJE] = {};
        int rotacion = 0;
    } catalogos;

    // The dialogs open now, the innermost last (its limit is the DCL
    // framework's), whether a tile's callback is running and the chooser of
    // a dialog file found in no support folder.
    struct Dialogos {
        static constexpr int MAX_PILA = 20;
        DialogoDCL* pila[MAX_PILA] = {};
        int abiertos = 0;
        bool enCallback = false;
        SelectorFicheroDCL selector;
        int vecesTermina = 0;  // times every dialog was closed at once
    } dialogos;

    // System variables pushed by the commands, to be restored.
    struct Variables {
        struct Entrada {
            char nombre[32];
            int valor;
        };
        Entrada pila[MAX_PILA_VARIABLES] = {};
        int profundidad = 0;
    } variables;

    // The progress meter on the host's status bar.
    struct Progreso {
        std::string etiqueta;
        int totalMostrado = -1;
        int cuenta = 0;
        int ultimoPorcentaje = 0;
        long long inicio = 0;
        long long ultimaActualizacion = 0;
        bool hayActualizacion = false;
    } progreso;
    std::function<long long()> relojProgreso;  // milliseconds; steady clock when empty

    // The files registered by the commands: read directly, or written
    // through a temporary file beside their target.
    struct Abierto {
        FILE* f = nullptr;
        std::string ruta;
        std::unique_ptr<plataforma::FicheroSeguro> escritura;
    };
    std::vector<Abierto> ficheros;

    // The memory blocks the commands reserved.
    struct Bloques {
        static constexpr int MAX_BLOQUES = 250;
        struct Bloque {
            void* direccion;
            size_t tam;
        };
        Bloque bloques[MAX_BLOQUES] = {};
        int numero = 0;
        long total = 0;
    } memoria;

    // Errors: a fatal failure of the module's machinery, the type of a
    // failure kept where it could not be thrown on, and the error routines
    // now running.
    struct Errores {
        bool fatal = false;
        std::string falloPendiente;
        int profundidad = 0;
    } errores;

    // The module's folders, found once.
    struct Rutas {
        bool inicializadas = false;
        std::string modulo, instalacion;
        std::string moduloPruebas;
        std::string carpetaGuardada;  // the current folder kept by guardaCarpetaActual
    } rutas;

    // The host's file chooser.
    struct Selector {
        char fichero[4 * SelectorFichero::CARACTERES_FICHERO] = {};
        std::string filtros;  // "description|patterns|..." as the host takes them
        std::string titulo;
        bool usaCarpetaActual = false;
        bool recuerda = false;
    } selector;

    // The host objects a command left open, closed after it.
    struct Objetos {
        AcDbObject* entidad = nullptr;
        AcDbObject* registroBloque = nullptr;
    } objetos;

    // Extended data: the tag being written, the entity list being read and
    // its next element.
    struct DatosExtendidos {
        resbuf* escritura = nullptr;
        resbuf* leida = nullptr;
        resbuf* posicion = nullptr;
    } datosExtendidos;

    // The texts the toolkit hands back by pointer, valid until the same
    // call comes round again: the host's wide texts (ten in turn), an
    // entity's type, a path with the language's suffix, the date and the
    // time.
    struct Devueltos {
        char anchos[10][TAM_TEXTO_HOST] = {};
        int siguienteAncho = 0;
        char tipoEntidad[TAM_TEXTO_HOST] = {};
        std::string rutaIdioma;
        char fecha[16] = {};
        char hora[16] = {};
    } devueltos;

    // The usage record of the command now running.
    struct Uso {
        std::string claveRegistro;
        int indice = -1;
        int contador = 0;
        std::function<std::time_t()> reloj;
    } uso;
};

// The state the toolkit works on now: the one handed over by the module's
// entry point, else the program's own.
EstadoBase& estadoBase();
// Hands the toolkit a state to work on (null: the program's own again).
void usaEstadoBase(EstadoBase* estado);

}  // namespace galerix
