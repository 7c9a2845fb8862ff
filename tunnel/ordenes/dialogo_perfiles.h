#pragma once
// The dialog "CalculaPerfiles" of the measured-profile computation: the
// chainage range, the interval and tolerance of the grouping, the switches,
// the minimum number of points and the output cross-section file. Accepted,
// it keeps every value in the settings of section "Tunel" and the output
// file in the current project (as its first cross-section file and as its
// measured profiles), and leaves the values in its fields for the command.
#include <string>

namespace galerix {

class ImplDialogoDCL;

class DialogoCalculaPerfiles {
public:
    // The stored settings and the project's measured-profiles file.
    DialogoCalculaPerfiles();
    // 1 when accepted, 0 when cancelled (or when the dialog cannot be shown).
    int muestra();
    // The values of the tiles into the fields. An interval of 0 or less, or
    // in automatic mode a tolerance of 0 or less, is refused with an alert:
    // false, and the dialog stays open. A file outside the project's folder
    // is refused the same way, since the project keeps file names only.
    bool leeValores(ImplDialogoDCL& d);
    // Keeps the fields in the settings and the output file in the project;
    // false when the project file could not be written (alert shown).
    bool guarda();

    double pkInicial;
    double pkFinal;
    double intervaloPk;
    double toleranciaPk;
    int perfilCerrado;
    int inclinarPerfiles;
    int redondeaPk;
    int incluirNoMultiplos;
    int numeroPuntosMin;
    int perfilesManuales;
    std::string ficheroPerfiles;
};

}  // namespace galerix
