#pragma once
// The six conversions of the LandXML import library, as the C functions of
// landxml.h give them (those only forward here).
//
// Listing writes one choice per line (LF, UTF-8) to the list file: the
// alignments by name in file order (a conversion takes the 0-based index in
// that list), the profiles by name, the cross-section sets as
// "alignment: surface". Converting writes the chosen item to the output path
// as an axis (.eje), grade-line (.ras) or cross-section (.tra) file.
//
// Every function answers 1 when its file was written whole and 0 otherwise;
// then the reason goes to the message hook (notificaMensaje), and no file is
// written: a list or output file that existed is left as it was. A
// conversion that succeeds with remarks for the engineer (a station
// equation the axis cannot keep, a vertex written twice...) sends each
// remark to the hook after its file is written.

#include <string>

namespace landxml {

// The messages of the last call, one per line (empty when it sent none):
// what a caller that has no message hook of its own can be given.
const std::string& mensajesDeLaUltimaLlamada();

int listaEjes(const char* xml, const char* lista);
// `opciones` is accepted for the callers' argument order and not used.
int convierteEje(int indice, const char* xml, const char* salida, const char* opciones);
int listaRasantes(const char* xml, const char* lista);
int convierteRasante(const char* nombre, const char* xml, const char* salida);
int listaTransversales(const char* xml, const char* lista);
// The set whose list line, split as the editors split it (before the first
// ':' and from two characters after it), gives these two texts.
int convierteTransversales(const char* alineacion, const char* superficie, const char* xml, const char* salida);

}  // namespace landxml
