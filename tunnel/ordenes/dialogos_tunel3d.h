#pragma once
// "DibujarPerfiles3D": the chainage range of the 3D model, how the surveyed
// points are grouped into profiles, the step of the longitudinal lines and
// which elements are drawn. The settings change only when "aceptar" takes
// the values: a chainage interval or a longitudinal step of 0 or less is
// refused with an alert and the dialog stays open.
namespace galerix {

class ImplDialogoDCL;

class DialogoDibujarPerfiles3D {
public:
    // Every field from its setting of section "Tunel".
    DialogoDibujarPerfiles3D();
    // 1 after a successful "aceptar", 0 when cancelled.
    int muestra();
    // Reads the tiles; false, with the alert and nothing written, for an
    // interval or a step of 0 or less.
    bool acepta(ImplDialogoDCL& d);

    double pkInicial;
    double pkFinal;
    double intervaloPk;
    double toleranciaPk;
    int incluirNoMultiplos;
    int elementos;
    double epsilonMaximo;
    int incluirRodadura;
    int perfilesManuales;
    double intervaloLongitudinal;
    int inclinarSecciones;
};

}  // namespace galerix
