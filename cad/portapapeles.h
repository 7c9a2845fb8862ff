#pragma once
// Figures from the clipboard's bytes: the buffer record of one figure
// (cad::Figura::guardaDatos) turned back into a figure, and the record of
// several figures that the clipboard carries when more than one is copied.
//
// The record of several figures starts with the tag MARCA_LISTA_FIGURAS,
// which no figure kind takes, then the number of figures (u32), then each
// figure's buffer record preceded by its length in bytes (u32). One figure
// is always written as its plain buffer record, so data of one figure reads
// as it always did, by programs that know only that form too.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace cad {
class EscritorBytes;
class Figura;
}

// Builds the figure of any kind 1 to 9 from its buffer record, read within
// `longitud` bytes. The colour comes back as the record's colour made
// explicit (index 257) unless the record's index is 256 (by layer); the flags
// are the record's. None for kind 0 or an unknown kind, or for a record that
// is cut short, runs past the data, contradicts itself or leaves bytes over.
// The caller owns the figure.
cad::Figura* creaFiguraDeDatos(const void* datos, size_t longitud);

// "LFIG" in the bytes of the record.
constexpr uint32_t MARCA_LISTA_FIGURAS = 0x4749464Cu;

// The size of the clipboard record of the figures: the plain record for one,
// the list for several, 0 for none.
size_t tamanoDatosFiguras(const std::vector<const cad::Figura*>& figuras);
// Writes that record; false when the writer ran out of room.
bool guardaDatosFiguras(const std::vector<const cad::Figura*>& figuras, cad::EscritorBytes& escritor);
// Reads either form back, in the order written, into `figuras` (replaced).
// False, and no figure, when the data is neither form whole: a list cut
// short, with bytes over or with a record that gives no figure.
bool creaFigurasDeDatos(const void* datos, size_t longitud, std::vector<std::unique_ptr<cad::Figura>>& figuras);
