#pragma once
// The stationing-annotation settings that every axis carries: short marks
// every so many metres, long marks with their station written beside them,
// and marks at the singular points (the vertices). The drawing of the
// annotation lives in its own target; these records only hold the settings.

#include <cstdint>

// One kind of mark. Both lengths are millimetres on paper.
// Bits of tipo:
//   1  the station is written and the mark is extended on one side by longitud2;
//   2  the extension and the text go on the left of the axis (else the right);
//   4  the text is turned by 200 gon and the sides are swapped;
//   8  (singular marks only) the extension goes to the inner side of the curve.
struct MarcaConf {
    int32_t tipo = 0;
    double longitud1 = 0.0;
    double longitud2 = 0.0;

    void set(double l1, double l2, int32_t t) {
        longitud1 = l1;
        longitud2 = l2;
        tipo = t;
    }
};

struct AcotacionConf {
    static constexpr int TAM_TEXTO = 256;  // 255 characters and the terminator

    // Reads every setting from section "Eje" with its default (no ranges);
    // capasPorTipo, dibujada and reservado start at 0.
    AcotacionConf();

    // 0: every figure on the one layer named by `capa`; otherwise the three
    // layers "Marcas cortas", "Marcas largas" and "Puntos singulares".
    uint8_t capasPorTipo = 0;
    // 1 once the annotation has been drawn; 0 after construction and after
    // the axis is read from a file.
    int32_t dibujada = 0;
    int32_t acotaPS = 1;              // "AcotaPS": mark the singular points when not 0
    double marcaCorta = 10.0;         // "MarcaCorta": metres between short marks (<= 0: none)
    double marcaLarga = 100.0;        // "MarcaLarga": metres between long marks (<= 0: none)
    double alturaAcotacion = 1.5;     // "AlturaAcotacion": text height
    double escalaAcotacion = 1000.0;  // "EscalaAcotacion": scale denominator of the drawing
    char capa[TAM_TEXTO] = {};        // "CapaAcotacionEje", with the layer prefix
    char estilo[TAM_TEXTO] = {};      // "EstiloAcotacionEje"
    MarcaConf corta;                  // "TipoMarcaCorta", "LongMarcaCorta1", "LongMarcaCorta2"
    MarcaConf larga;                  // "TipoMarcaLarga", "LongMarcaLarga1", "LongMarcaLarga2"
    MarcaConf singular;               // "TipoMarcaSingular", "LongMarcaSingular1", "LongMarcaSingular2"
    int32_t reservado = 0;
};
