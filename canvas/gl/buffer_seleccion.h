#pragma once
// The GL selection buffer of the editing canvas and the walk over the hit
// records that GL writes into it in selection mode.
//
// A hit record is [n, zmin, zmax, name 0 .. name n-1]: the name count, the
// minimum and maximum depth of the hit (0 .. 2^32-1) and the name stack at
// the hit, bottom first. A figure element is named [figure id, kind, grip
// code, element index] (canvas/gl/nombres_gl.h); the id decodes through the
// registry of live GL figures, so a stale id names no figure.
//
// Rules:
// - The walk never reads past the buffer: a record is returned only when it
//   lies wholly inside the buffer (start + 3 + n <= size), and the walk ends
//   at the first one that does not (GL may leave a truncated record when it
//   overflows). A record must also not start within the last four words.
// - A record names a figure element only when it has at least three names,
//   four when its grip code is 'VERT' or 'VPAN' (which carry an index), and
//   its first name is not the base name pushed before the pass. Any other
//   record decodes to the empty record (no figure, vertex -1, not valid).
// - Hit counts: 0 means no record; -1 is GL's report of an overflowed
//   buffer and walks as many records as the buffer holds.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cad {
class Figura;
}

// A decoded hit: the picked figure element.
struct RegistroSeleccion {
    cad::Figura* figura = nullptr;
    int32_t tipo = 0;
    uint32_t codigo = 0;
    int32_t vertice = -1;  // the element index for 'VERT' and 'VPAN', else -1
    bool valido = false;
};

class BufferSeleccionGL {
public:
    explicit BufferSeleccionGL(uint32_t capacidad);
    virtual ~BufferSeleccionGL() = default;
    BufferSeleccionGL(const BufferSeleccionGL&) = delete;
    BufferSeleccionGL& operator=(const BufferSeleccionGL&) = delete;

    // Replaces the storage with `capacidad` cleared words and ends any walk.
    void setCapacidad(uint32_t capacidad);
    uint32_t getCapacidad() const { return static_cast<uint32_t>(datos_.size()); }
    uint32_t* getDatos() { return datos_.data(); }
    const uint32_t* getDatos() const { return datos_.data(); }

    // Starts a walk over the first `registros` hit records and returns the
    // names of the first, or none.
    const uint32_t* getPrimerRegistro(int registros);
    // The names of the next record of the walk, or none at its end.
    const uint32_t* getSiguienteRegistro();
    // Among the first `registros` records, the last one met that has more
    // names than the one kept before it and lies no deeper; its names, or
    // none. Records of equal name count keep the first.
    const uint32_t* getRegistroMasCercano(int registros) const;

    // The name count of the record whose names start at `nombres` (a pointer
    // the walk returned).
    static uint32_t numNombres(const uint32_t* nombres) { return nombres[-3]; }

private:
    // Whether a record starting at word `inicio` lies wholly inside.
    bool cabe(size_t inicio) const;

    std::vector<uint32_t> datos_;
    size_t actual_ = 0;
    bool enCurso_ = false;
    uint32_t restantes_ = 0;
};

class BufferSeleccionFigura : public BufferSeleccionGL {
public:
    using BufferSeleccionGL::BufferSeleccionGL;

    // Decodes the record whose names start at `nombres` (as the walk returns
    // them: its count lies three words before); none or a record that names
    // no figure element gives the empty record.
    static RegistroSeleccion decodificaRegistro(const uint32_t* nombres);
    // The first record whose figure is selectable, marked selected; else the
    // last record read, unmarked; the walk stays where it stopped.
    RegistroSeleccion getPrimeraFigura(int registros);
    // getPrimeraFigura, then, when it has no vertex, the first later record
    // of the same figure that has one; valido tells whether a vertex was found.
    RegistroSeleccion getFiguraConVertice(int registros);
};
