#pragma once
// Which section shape of the library governs which stretch of the tunnel
// axis, and where a forepoling umbrella ("paraguas") is worked: a list of
// chainage marks in ascending order, kept in the project's assignment file,
// one line per mark: chainage, tab, section name and, with an umbrella, tab,
// umbrella length, tab, umbrella angle (numbers as "%.12g" writes
// them: no trailing zeros, millimetres kept).
#include "tunnel/model/biblioteca_secciones.h"

#include <string>
#include <string_view>
#include <vector>

namespace galerix {

struct AsignacionSeccion {
    double pk = 0.0;
    std::string nombre;             // section name, without blanks
    double longitudParaguas = 0.0;  // metres; 0: no umbrella
    double anguloParaguas = 0.0;    // degrees

    bool tieneParaguas() const { return longitudParaguas > 0.0; }
    bool operator==(const AsignacionSeccion& o) const {
        return pk == o.pk && nombre == o.nombre && longitudParaguas == o.longitudParaguas &&
               anguloParaguas == o.anguloParaguas;
    }
    bool operator!=(const AsignacionSeccion& o) const { return !(*this == o); }

    // One line of the file: chainage and name, then both umbrella values or
    // neither (a line with only one of them is read without umbrella). False
    // for a line without chainage and name, or with a number that is not
    // finite.
    bool lee(std::string_view linea);
    // The line as the file keeps it, with its line end; an assignment without
    // name gives an empty line.
    std::string formatea() const;
};

// Removes, walking from the start, every assignment whose section the
// library does not hold; the count left.
int depuraAsignaciones(std::vector<AsignacionSeccion>& lista, const BibliotecaSecciones& biblioteca);

class AsignacionSecciones {
public:
    // The current project's (getProyecto()) assignment file and section
    // library, read as the constructor below reads them; empty when no
    // project is current.
    AsignacionSecciones();
    // Reads the assignment file and the section library, then drops the
    // assignments of sections the library lacks. A missing file leaves the
    // list or the library empty.
    AsignacionSecciones(const std::string& rutaAsignacion, const std::string& rutaBiblioteca);

    int getNumAsignaciones() const { return static_cast<int>(lista_.size()); }
    // Assignment i, 0 <= i < getNumAsignaciones().
    const AsignacionSeccion& operator[](int i) const { return lista_[static_cast<size_t>(i)]; }
    const std::vector<AsignacionSeccion>& getLista() const { return lista_; }
    BibliotecaSecciones& getBiblioteca() { return biblioteca_; }
    const BibliotecaSecciones& getBiblioteca() const { return biblioteca_; }

    // Inserts in chainage order; false, nothing changed, when an assignment
    // lies within 0.001 of its chainage.
    bool inserta(const AsignacionSeccion& a);
    bool borra(int i);  // false for an index outside the list
    void vacia() { lista_.clear(); }
    // The first assignment at or after k; false, `a` untouched, when none.
    bool getSiguiente(double k, AsignacionSeccion& a) const;
    // The last assignment before k, or the first when none lies before k;
    // false on an empty list.
    bool getAnterior(double k, AsignacionSeccion& a) const;
    bool existePK(double k, double tolerancia) const { return existePKSalvo(-1, k, tolerancia); }
    // The same, not looking at assignment j (any index).
    bool existePKSalvo(int j, double k, double tolerancia) const;
    // The section name in force at k (that of getSiguiente), or "".
    std::string getNombreSeccion(double k) const;

    // Appends the file's assignments and sorts the list by chainage (lines
    // out of order keep their order among equals), so that every lookup
    // finds the order it needs. Lines that cannot be read are skipped;
    // LF or CRLF, a last line without line end and lines of any length are
    // read. 0 when the file does not open, else 1. An assignment whose name
    // holds a control character is left out, and (0,0,124) naming it joins
    // getAvisos().
    int lee(const std::string& ruta);
    // What the readings had to tell, in order; those of the library read
    // by the constructors after those of the assignment file.
    const Avisos& getAvisos() const { return avisos_; }
    // Writes the list through a temporary file that replaces the target only
    // when complete: 1, or 0 (the old file whole) when it cannot be created
    // or a write or the close fails.
    int escribe(const std::string& ruta) const;

    // The outline in force at k: that of the first assignment at or after k,
    // blended from the previous assignment's when the two can be blended,
    // or offset under a forepoling umbrella. False past the last assignment
    // or on an empty list.
    bool calculaContorno(double k, Eje& contorno, bool& cerrado) const;
    // The blend at k between the outlines of assignments A (before k) and S
    // (at or after k); empty when they cannot be blended.
    static Eje interpolaContornos(double k, const AsignacionSeccion& a, const Eje& contornoA,
                                  const AsignacionSeccion& s, const Eje& contornoS);
    // The outline under an umbrella of length L and angle a (degrees) that
    // starts at k0, at k: offset by -phi L sin a, phi the position within the
    // current umbrella; of an open outline only the part above the foot of
    // its walls.
    static Eje calculaParaguas(double k, double k0, double longitud, double angulo, const Eje& contorno);
    // The theoretical section at k: the outline in force placed on the road
    // by the section's mode with the cross-falls cL, cR (percent) and the
    // curve factor f, closed along the road surface when `incluyeRodadura`
    // and the outline is open, clockwise, with the axis point E at the
    // origin. `cerrado` tells whether the outline in force was closed.
    // False, the outline untouched, where calculaContorno is false.
    bool calculaSeccionTeorica(double k, double cL, double cR, double f, bool incluyeRodadura, Eje& contorno,
                               bool& cerrado) const;
    // The section of the assignment at or after k: its reference vectors.
    bool getVectoresReferencia(double k, Punto3D& vE, Punto3D& vR, Punto3D& vP) const;
    // The signed area of the outline in 100 steps: positive when it
    // runs counter-clockwise.
    static double calculaAreaContorno(const Eje& contorno);
    static void trasladaEje(Eje& contorno, double dx, double dy);
    // The stretch of the placed outline between the road surface's ends,
    // then back along the road surface through P.
    static void cierraPorRodadura(Eje& contorno, const Eje& rodadura);

private:
    size_t primeraNoMenor(double k) const;
    const SeccionTunel* seccion(const AsignacionSeccion& a) const;

    std::vector<AsignacionSeccion> lista_;
    BibliotecaSecciones biblioteca_;
    Avisos avisos_;
};

}  // namespace galerix
