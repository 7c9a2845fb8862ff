#pragma once
// Text and number helpers of the kit that need no toolkit: the station text
// of a chainage, nice numbers and scale labels for drawn axes, and splitting
// and trimming of texts.

#include <string>
#include <vector>

// The station text of a chainage in metres: kilometres, '+' (or '-' below
// zero), then the metres with at least three integer digits, printed without
// decimals when whole and with three otherwise. 1234.5 gives "1+234.500",
// -1500 gives "-1-500", 12 gives "0+012".
std::string textoPK(double pk);

// A "nice" number near x (x > 0): 1, 2, 5 or 10 times a power of ten. With
// `redondear` the nearest of them (mantissa below 1.5, 3, 7), without it the
// next one at or above x. Answers 1 for a zero, negative or non-finite x.
double numeroRedondo(double x, bool redondear);

struct EtiquetaEscala {
    double valor;       // position on the axis
    std::string texto;  // the value as printed
};

// Loose labelling of the range [minimo, maximo] with about n marks. Appends
// the labels to `etiquetas` (it is not cleared) in increasing order and
// answers the step. The first and last labels usually lie outside the range.
// A flat, reversed or non-finite range, or n below 2, gives one label at
// `minimo` and the step 1.
double calculaEtiquetasEscala(double minimo, double maximo, int n, std::vector<EtiquetaEscala>& etiquetas);

// A copy without its blank (' ') characters; other white space stays.
std::string quitaEspacios(const std::string& texto);

// Splits the text in place at any of the separator characters, as C's strtok
// does (runs of separators give no empty pieces), appends the pieces to
// `piezas` (not cleared) and answers its size afterwards.
int separaTexto(char* texto, const char* separadores, std::vector<std::string>& piezas);
// The same on a private copy of the text.
int separaTextoCopia(const char* texto, const char* separadores, std::vector<std::string>& piezas);
