/*
 * Reads the records OpenGL selection mode writes: a name count, two depths, then the names. The
 * base class walks them with a stored cursor or scans them all, and BufferSeleccionFigura turns
 * names into figures and vertices. getPrimerRegistro must start a walk before getSiguienteRegistro
 * can continue it.
 */
#include "canvas/gl/buffer_seleccion.h"

#include "canvas/gl/nombres_gl.h"
#include "cad/figura.h"

#include <cfloat>

BufferSeleccionGL::BufferSeleccionGL(uint32_t capacidad) { setCapacidad(capacidad); }

// Refilling the storage invalidates record pointers handed out earlier, so any walk is ended too.
void BufferSeleccionGL::setCapacidad(uint32_t capacidad) {
    datos_.assign(capacidad, 0u);
    actual_ = 0;
    enCurso_ = false;
    restantes_ = 0;
}

bool BufferSeleccionGL::cabe(size_t inicio) const {
    const size_t tamano = datos_.size();
    // The first test protects both the read of the count and the unsigned subtraction. In a buffer
    // of 10 words, a record at 0 may hold at most 7 names.
    return inicio + 3 <= tamano && datos_[inicio] <= tamano - inicio - 3;
}

const uint32_t* BufferSeleccionGL::getPrimerRegistro(int registros) {
    enCurso_ = false;
    if (registros == 0 || registros < -1 || !cabe(0))
        return nullptr;
    // With -1 the count is unknown, so the capacity serves as an upper limit and the bounds checks
    // end the walk.
    const uint32_t cuantos = registros == -1 ? getCapacidad() : static_cast<uint32_t>(registros);
    actual_ = 0;
    restantes_ = cuantos - 1;
    enCurso_ = true;
    return datos_.data() + 3;
}

const uint32_t* BufferSeleccionGL::getSiguienteRegistro() {
    if (!enCurso_ || restantes_ == 0)
        return nullptr;
    // Skips three header words and the names: from 0, a record of 4 names leads to 7.
    const size_t siguiente = actual_ + 3 + datos_[actual_];
    const size_t tamano = datos_.size();
    if (tamano < 4 || siguiente >= tamano - 4 || !cabe(siguiente)) {
        enCurso_ = false;
        return nullptr;
    }
    actual_ = siguiente;
    --restantes_;
    return datos_.data() + actual_ + 3;
}

const uint32_t* BufferSeleccionGL::getRegistroMasCercano(int registros) const {
    if (registros == 0 || registros < -1)
        return nullptr;
    const uint32_t cuantos = registros == -1 ? getCapacidad() : static_cast<uint32_t>(registros);
    float mejorProfundidad = FLT_MAX;
    uint32_t mejorNombres = 0;
    const uint32_t* resultado = nullptr;
    size_t i = 0;
    for (uint32_t k = 0; k < cuantos && cabe(i); ++k) {
        const uint32_t n = datos_[i];
        // The depths are unsigned integers, scaled to floats before comparison.
        const float zmin = static_cast<float>(datos_[i + 1]) * 4.656612873077393e-10f;  // 2^-31
        const float zmax = static_cast<float>(datos_[i + 2]) * 4.656612873077393e-10f;
        const float z = zmin < zmax ? zmin : zmax;
        if (n > mejorNombres && z <= mejorProfundidad) {
            mejorNombres = n;
            mejorProfundidad = z;
            resultado = datos_.data() + i + 3;
        }
        i += 3 + n;
    }
    return resultado;
}

RegistroSeleccion BufferSeleccionFigura::decodificaRegistro(const uint32_t* nombres) {
    RegistroSeleccion r;
    if (nombres == nullptr)
        return r;
    const uint32_t n = numNombres(nombres);
    if (n < 3 || nombres[0] == NOMBRE_BASE)
        return r;
    const uint32_t codigo = nombres[2];
    // Vertex codes need a fourth name, the index: names ending in NOMBRE_VERT, 7 give vertice 7,
    // other codes give -1.
    const bool conIndice = codigo == NOMBRE_VERT || codigo == NOMBRE_VPAN;
    if (conIndice && n < 4)
        return r;
    r.figura = figuraDeNombre(nombres[0]);
    r.tipo = static_cast<int32_t>(nombres[1]);
    r.codigo = codigo;
    r.vertice = conIndice ? static_cast<int32_t>(nombres[3]) : -1;
    r.valido = true;
    return r;
}

RegistroSeleccion BufferSeleccionFigura::getPrimeraFigura(int registros) {
    RegistroSeleccion r;
    for (const uint32_t* nombres = getPrimerRegistro(registros); nombres != nullptr; nombres = getSiguienteRegistro()) {
        r = decodificaRegistro(nombres);
        if (r.figura != nullptr && (r.figura->getFlags() & cad::FIGURA_SELECCIONABLE)) {
            r.figura->marca(cad::FIGURA_SELECCIONADA);
            break;
        }
    }
    return r;
}

RegistroSeleccion BufferSeleccionFigura::getFiguraConVertice(int registros) {
    if (registros == 0)
        return RegistroSeleccion();
    RegistroSeleccion r = getPrimeraFigura(registros);
    if (r.vertice == -1 && r.figura != nullptr) {
        // Continues from where getPrimeraFigura stopped, looking for a later record of the same
        // figure that names a vertex.
        for (const uint32_t* nombres = getSiguienteRegistro(); nombres != nullptr; nombres = getSiguienteRegistro()) {
            const RegistroSeleccion s = decodificaRegistro(nombres);
            if (s.figura == r.figura && s.vertice != -1) {
                r = s;
                break;
            }
        }
    }
    // Here valido means that a vertex was found, not merely a figure.
    r.valido = r.vertice != -1;
    return r;
}
