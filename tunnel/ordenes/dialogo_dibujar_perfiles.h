#pragma once
// The profile drawing dialog ("DibujarPerfiles2"): the measured profiles
// (or theoretical ones every interval along the axis), the chainage range,
// what is written beside each profile, the scale, the text height and the
// sheet format, with the live count of profiles and sheets. Most choices are
// tunnel settings, written whenever the dialog reads its tiles.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/extension.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/model/perfiles_dibujo.h"
#include "tunnel/model/rasante_tunel.h"
#include "tunnel/model/transversales.h"

#include <memory>
#include <string>

namespace galerix {

class ImplDialogoDCL;

// Bits of the annotations, with their toggles and settings.
struct ElementoPerfil {
    int bit;
    const char* tesela;
    const char* clave;
};
extern const ElementoPerfil kElementosPerfil[9];

// The sheet format of the profile-grid layout: one profile a sheet.
constexpr int FORMATO_REJILLA = 6;

class DialogoDibujarPerfiles {
public:
    DialogoDibujarPerfiles();
    ~DialogoDibujarPerfiles();
    // 1 after "aceptar", 0 when cancelled.
    int muestra();
    // Reads the tiles into the fields and writes the settings; false (after
    // its alert) when the interval is 0 or less or the text height is 0 or
    // less: the tiles after it are not read.
    bool leeDatos(ImplDialogoDCL& d);
    // The live count of profiles and sheets.
    void actualizaHojas(ImplDialogoDCL& d);
    void cargaFichero(ImplDialogoDCL& d);
    // The box of the largest profile drawing; with `rejilla` and the
    // profile-grid format, with the grid's frame around it.
    Extension calculaExtensionMaxima(bool rejilla);
    // The project's section assignments and grade line, read on first need.
    void fijaDatosProyecto(std::unique_ptr<AsignacionSecciones> asignaciones, std::unique_ptr<Rasante> rasante);
    // Whether the layout of the last computation fits the sheet.
    bool cabe() const { return cabe_; }
    // How many profiles the layout counts (a real for theoretical ones).
    double numeroPerfiles() const;

    double pkInicial;
    double pkFinal;
    double incrementoPk = 5.0;
    std::string ficheroPerfiles;
    ListaTransversales transversales;
    double pkInicialEje;
    double pkFinalEje;
    double epsilonMaximo = 5.0;
    double cotaClip = -10.0;
    int incluirRodadura = 0;
    int escala = 100;
    double alturaTexto;
    int elementos = 0;
    FormatosHoja formatos;
    int dibujarRejilla = 0;
    int numHojas = 0;
    int filas = 0;
    int columnas = 0;
    int numColumnas = 0;
    Extension hoja;
    Extension areaDibujo;
    Extension extensionPerfil;
    int formato = 0;

    // The scale table while the dialog runs.
    double* escalas = nullptr;
    int numEscalas = 0;

private:
    void cargaDatosProyecto();
    std::unique_ptr<AsignacionSecciones> asignaciones_;
    std::unique_ptr<Rasante> rasante_;
    bool cabe_ = false;
    ExtensionTeoricas teoricas_;
};

}  // namespace galerix
