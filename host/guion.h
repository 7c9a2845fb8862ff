#pragma once
// The scripted front end, for tests and batch use. A script holds one
// directive a line:
//   orden TEXT          types TEXT on the command line ("orden PRUEBA",
//                       "orden (c:PRUEBA)", "orden ._LAYER _S EJES ")
//   punto X Y [Z]       answers a point prompt
//   designa HANDLE      picks the entity of that handle
//   designa-en X Y      picks the entity nearest to the point
//   opcion WORD         answers a keyword (also at a point prompt that allows it)
//   respuesta si|no|cancela
//                       answers a Yes/No question (cancela: the box closed)
//   tecla-control si|no holds the Control key down or lets it go
//   fichero PATH        answers a file dialog (open: the file must exist;
//                       save: a file that exists is replaced only after a
//                       "respuesta si" to the question that follows)
//   cancela             cancels the prompt that is waiting
//   interrumpe-en N     the user breaks at the N-th check of the running command
//   guarda FILE         saves the drawing as DXF
//   abre [FILE]         closes the drawing and opens FILE (a DXF), or a new
//                       untitled drawing without FILE
//   fija-variable NAME VALUE
//                       sets PROGRAM, ACADVER or ACTRECORDERSTATE (read-only
//                       for the modules), to try the branches of other hosts
//   dialogo NAME STEP   a step of the user of dialog NAME, played when that
//                       dialog runs: "pon KEY VALUE", "pulsa KEY [doble|foco]",
//                       "espera KEY VALUE", "cierra STATUS", "mueve X Y",
//                       "imagen KEY X Y"
//   # ...               a comment
// Prompts take the next line when it is an answer; otherwise they are
// cancelled. The transcript records every prompt, alert, command token
// stream, result and status.
#include "host/dialogos.h"
#include "host/sesion.h"

#include <limits>
#include <string>
#include <vector>

namespace anfitrion {

class Guion : public Interfaz {
public:
    explicit Guion(Sesion& s) : sesion_(s) {}
    bool carga(const std::string& ruta, std::string& error);
    void fijaLineas(std::vector<std::string> lineas) {
        lineas_ = std::move(lineas);
        cursor_ = 0;
    }
    // Runs the whole script; false when a line is not understood.
    bool ejecuta(std::string& error);
    const std::vector<std::string>& transcripcion() const { return transcripcion_; }
    ConductorGuionDialogos& conductorDialogos() { return dialogos_; }
    std::string transcripcionTexto() const;

    void alerta(const std::string&) override {}
    void escribe(const std::string&) override {}
    int pidePunto(const Punto3* base, const std::string& mensaje, Punto3& punto) override;
    int designaEntidad(const std::string& mensaje, int64_t& nombre, Punto3& punto) override;
    int pidePalabra(const std::string& mensaje, const std::vector<std::string>& palabras,
                    std::string& palabra) override;
    bool interrupcion() override;
    int pregunta(const std::string& texto, const std::string& titulo, int porDefecto) override;
    int eligeFichero(const PeticionFichero& peticion, std::string& ruta) override;
    // A script run waits for the viewers it starts: the run ends the same
    // way each time, and no viewer is left to read files of the run's
    // temporary folder after the run has removed it.
    bool lanzaPrograma(const std::vector<std::string>& argv) override;
    void registra(const std::string& linea) override { transcripcion_.push_back(linea); }
    bool teclaControl() override { return control_; }
    void progreso(const std::string&, int posicion, int) override {
        if (posicion >= 0)
            ++movimientos_;
    }

private:
    bool fijaVariableDePrueba(const std::vector<std::string>& palabras, const std::string& linea);
    // The next directive when it is an answer of the given kind.
    bool siguienteRespuesta(const std::vector<std::string>& tipos, std::string& tipo, std::vector<std::string>& args);
    Sesion& sesion_;
    std::vector<std::string> lineas_;
    size_t cursor_ = 0;
    std::vector<std::string> transcripcion_;
    int interrumpeEn_ = 0;
    bool control_ = false;
    int movimientos_ = 0;
    ConductorGuionDialogos dialogos_;
};

// The main entity nearest to a point in plan, within `maxima` (0 when none).
int64_t entidadMasCercana(const BaseDatos& bd, const Punto3& p,
                          double maxima = std::numeric_limits<double>::infinity());

}  // namespace anfitrion
