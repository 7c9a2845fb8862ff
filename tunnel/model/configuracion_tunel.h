#pragma once
// The settings of section "Tunel" that the tunnel commands remember between
// runs, under the plug-in's configuration roots. There is no settings record
// in memory: every reader constructs the values it needs with these keys and
// defaults. No value of the section is clamped.
#include <string>

namespace galerix {

constexpr const char* SECCION_TUNEL = "Tunel";
// The key spelled with an accented i, as earlier runs stored it.
constexpr const char* CLAVE_DIBUJAR_DIF_MEDICION = "DibujarDifMedicíon";

// One key of the section with its default.
struct ClaveTunel {
    const char* clave;
    bool real;  // a real stored as text; else an integer
    double defecto;
    bool reinicia;  // set back to its default when another project becomes current
};
// Every numeric key of the section, in the order of the reset.
const ClaveTunel* clavesTunel(int& n);

// When the path differs (without regard to letter case) from the setting
// "UltimoProyecto", sets every reset key to its default and stores the path.
void reiniciaConfiguracionTunel(const std::string& rutaProyecto);

}  // namespace galerix
