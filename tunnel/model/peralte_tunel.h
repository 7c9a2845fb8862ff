#pragma once
// The cant table as the plug-in's profile labels read it, beside the editors'
// ejes::Peralte that the section computations use. Its rules differ on
// purpose: tokens are separated by blanks only, the crown letter ('B' or
// 'b') gives minus the setting "Eje"/"PeralteBombeo" (default 2) on both
// sides, a chainage from 0 up to the first row takes the first row's values,
// and a chainage beyond the last row is not found.
#include "tunnel/model/rasante_tunel.h"

#include <string>

namespace galerix {

struct asigper_t {
    double pk = 0.0;
    double izquierdo = 0.0;  // percent
    double derecho = 0.0;    // percent
};

class Peralte {
public:
    // No rows; the crown value read from the settings.
    Peralte();
    // Replaces the rows by those of the file: the number read. A file that
    // does not open (missing too) reads 0, leaves the rows as they were and
    // gives its reason in `motivo`, (0,0,4) and the path, on which the
    // command ends.
    int lee(const std::string& ruta, Aviso& motivo);
    // 1 with both values set; 0 (values unchanged) for an empty table or a
    // chainage outside the rows.
    int getPeralte(double pk, double* izquierdo, double* derecho) const;
    int getNumFilas() const { return static_cast<int>(filas.size()); }

    VectorTunel<asigper_t> filas;
    double bombeo = 2.0;
};

}  // namespace galerix
