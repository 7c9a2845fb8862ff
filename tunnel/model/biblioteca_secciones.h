#pragma once
// The section library of a tunnel project: named cross-section shapes, each
// an outline in its own vertical plane (X to the right, Y up, metres) with
// the reference points and distances that tie it to the road, kept in one
// text file per project.
//
// The file: a header "*Version 4", then per section a record line
//   #name,kind,closed,[dimensions,]thickness,sense,xE:..,yE:..,...,Mod:mode
// and one line per outline vertex: station along the outline, X, Y, azimuth
// (gon), clothoid parameter and radius. Files of versions 1 to 3 (fewer
// record items) are read too; a file without a header line is read as the
// version whose record length its first record has.
#include "roadlib/eje.h"
#include "roadlib/punto3d.h"
#include "tunnel/comun/aviso.h"
#include "tunnel/model/extension.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace galerix {

class SeccionTunel {
public:
    enum Tipo { SIMPLE = 0, COMPUESTA = 1, COMPLEJA = 2 };
    enum Sentido { AVANCE = 0, RETROCESO = 1 };
    enum Modo { D_FIJA_CLAVE_RASANTE = 0, D_FIJA_CLAVE_RODADURA = 1, D_RECTA_CURVA = 2, BASCULAR_SECCION = 3 };

    SeccionTunel() = default;

    // Unique key in the library, compared with case; without commas or blanks.
    std::string nombre;
    int tipo = SIMPLE;
    double dimension1 = 0.0;  // kept for "Simple" and "Compuesta"
    double dimension2 = 0.0;  // kept for "Compuesta"
    double espesor = 0.0;     // written as its absolute value
    int sentido = AVANCE;
    Punto3D E;  // axis point at grade-line level
    Punto3D R;  // grade-line mark (only its X counts)
    Punto3D P;  // pivot on the road surface (only its X counts)
    Punto3D C;
    Punto3D D;  // with CR, the offset of the tilt centre
    double dVClaveARasante = 0.0;
    double dHRasanteAEje = 0.0;
    double dHEjeACentro = 0.0;
    Punto3D CR;  // origin of the reference vectors
    double dRC = 0.0;
    int modo = D_FIJA_CLAVE_RASANTE;

    // Reference vectors (Z = 0): R and P are taken at the height of E.
    Punto3D getVectorE() const { return {E.x - CR.x, E.y - CR.y, 0.0}; }
    Punto3D getVectorR() const { return {R.x - CR.x, E.y - CR.y, 0.0}; }
    Punto3D getVectorP() const { return {P.x - CR.x, E.y - CR.y, 0.0}; }
    Punto3D getVectorD() const { return {CR.x - D.x, CR.y - D.y, 0.0}; }

    // Keeps a copy of the outline with its arcs of 199 gon or more split in
    // two (when the "Curvas200" setting asks for it), and finds whether it is
    // closed: at least 2 vertices and the last less than 0.1 from the first.
    void setContorno(const Eje& contorno);
    const Eje& getContorno() const { return contorno_; }
    Eje copiaContorno() const;
    bool getCerrada() const { return cerrada_; }
    // The box around the outline, its arcs taken as points at most 0.25 apart.
    Extension getExtension() const;

    // The record line and the vertex lines as the library file holds them;
    // false, nothing given, when a value is not finite or the name is empty
    // or holds a comma, blank or line end (it would not read back).
    bool formateaRegistro(std::string& linea) const;
    bool formateaContorno(std::string& texto) const;
    // Writes both into an open file; false when a value is not finite or a
    // write fails.
    bool escribe(FILE* f) const;
    bool escribeContorno(FILE* f) const;

private:
    bool cerrada_ = false;
    Eje contorno_;
};

class BibliotecaSecciones {
public:
    BibliotecaSecciones() = default;

    int getNumSecciones() const { return static_cast<int>(secciones_.size()); }
    // Section i, 0 <= i < getNumSecciones().
    const SeccionTunel& getSeccion(int i) const { return secciones_[static_cast<size_t>(i)]; }
    SeccionTunel& getSeccion(int i) { return secciones_[static_cast<size_t>(i)]; }
    // Appends a copy; false, nothing changed, when the name is taken.
    bool inserta(const SeccionTunel& seccion);
    // Removes section i; false for an index outside the library.
    bool borra(int i);
    bool existe(std::string_view nombre) const { return busca(nombre) >= 0; }
    int busca(std::string_view nombre) const;  // the index, or -1
    // A name for a new section: "S1" in an empty library, else the last
    // section's name with its trailing number plus one (S9 gives S10, Bov07
    // gives Bov8), or with a "1" appended when it ends in no digit or is all
    // digits. It may be a name the library holds already.
    std::string getNombreNuevo() const;

    // Reads a library file and appends its sections (a name already present
    // is skipped with its vertex lines): 1, or 0 for an empty path, a file
    // that does not open, or a record or vertex line that cannot be read
    // (the sections completed before it stay). Lines end in LF or CRLF, the
    // last may lack its line end, any length is read whole; a byte-order
    // mark is skipped, names that are not UTF-8 are taken as windows-1252,
    // blank lines are ignored. A section whose name holds a control
    // character is left out, and (0,0,124) naming it joins getAvisos().
    int lee(const std::string& ruta);
    // What the readings had to tell, in order.
    const Avisos& getAvisos() const { return avisos_; }
    // Writes the whole library (version 4) through a temporary file that
    // replaces the target only when complete: false, with the previous file
    // left whole, when it cannot be created, a section would not read back
    // (a value not finite, a name empty or with a comma or blank) or a write
    // or the close fails.
    bool escribe(const std::string& ruta) const;

    // The version of the last header read (or inferred from the first record
    // of a file without header); 0 before any reading.
    int getVersion() const { return version_; }

    // One record line of a file of the given version into the section; false
    // when an item is missing, a kind or sense word is not known, or a
    // number is not finite.
    static bool leeRegistro(std::string_view linea, int version, SeccionTunel& seccion);
    // One vertex line: six numbers split at blanks or tabs.
    static bool parseaVertice(std::string_view linea, VerticeEje& vertice);
    // The version whose record layout the record line fits (by its number of
    // items and its kind), 4 when none does.
    static int versionDelRegistro(std::string_view linea);

private:
    void completa(SeccionTunel& pendiente);

    int version_ = 0;
    std::vector<SeccionTunel> secciones_;
    Eje auxiliar_;  // the outline being read
    Avisos avisos_;
};

}  // namespace galerix
