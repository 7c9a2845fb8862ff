#pragma once
// A cross section: the transverse profile of the road at one station, as an
// ordered list of points with an offset from the axis (metres, negative on
// the left), an elevation (metres) and an optional code. The model never
// sorts the points: their order is that of the file or of the edits.
//
// The `.tra` file holds one point per line, "P.K.\tDespl.\tCota[\tCódigo]";
// consecutive lines with the same P.K. form one section.

#include "appbase/serializable.h"
#include "platform/lectura.h"
#include "roadlib/punto3d.h"

#include <cstdio>
#include <list>
#include <string>
#include <vector>

struct PuntoTransversal {
    double desplazamiento = 0.0;  // offset from the axis, negative on the left
    double cota = 0.0;            // elevation
    std::string codigo;           // empty when the point has none
};

class Transversal : public Serializable {
public:
    enum Lado { IZQUIERDO = 0, DERECHO = 1, AMBOS = 2 };

    Transversal() = default;
    // A copy starts with its modified flag cleared.
    Transversal(const Transversal& otra);
    Transversal(Transversal&& otra) noexcept;
    // Assignment marks the target modified.
    Transversal& operator=(const Transversal& otra);
    Transversal& operator=(Transversal&& otra) noexcept;
    // Virtual: the editors keep their own kinds of section behind a pointer to this one.
    virtual ~Transversal() = default;

    // Table interface: one row per point; "Despl." and "Cota" (real, 3
    // decimals) and "Código" (text). These edits leave the modified flag alone.
    void getDimensiones(int& filas, int& columnas) override;
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override;
    void setValor(int fila, int columna, const std::string& texto) override;
    std::string getValor(int fila, int columna) override;
    void borraFila(int fila) override;
    void borraTodo() override;

    bool estaModificado() const { return modificado_; }
    void setModificado(bool modificado) { modificado_ = modificado; }
    double getPK() const { return pk_; }
    // Kept at the file's three decimals, so that what the list holds is what
    // a saved file gives back. Leaves the modified flag alone (the open file
    // keeps its own).
    void setPK(double pk);

    int getNumPuntos() const { return static_cast<int>(puntos_.size()); }
    // The point at an index; a blank point outside the range.
    const PuntoTransversal& getPunto(int i) const;
    // The point for writing; marks the section modified. A scratch point
    // (never part of the section) outside the range.
    PuntoTransversal& getPuntoEditable(int i);
    // Grows or shrinks to n points (new ones blank); the flag stays.
    void redimensiona(int n);
    void anadePunto(const PuntoTransversal& punto);
    // Before the point at index i (i == count appends).
    void insertaPunto(int i, const PuntoTransversal& punto);
    void borraPuntos();
    void desplaza(double dDesplazamiento, double dCota);
    // Reverses the order of the points; the offsets are not changed.
    void invierte();

    // Extensions of the ends (side IZQUIERDO inserts before the first point,
    // DERECHO appends, AMBOS does both); nothing with fewer than 2 points.
    // Horizontal: to offset -|x| on the left and x on the right, at the end
    // point's elevation, when that reaches beyond the end.
    void prolongaHorizontal(double x, int lado, const std::string& codigo);
    // Along the slope of the end segment, to the same offsets.
    void prolongaPendiente(double x, int lado, const std::string& codigo);
    // The end segment continued to ten times its length, up to the nearest
    // point where it meets one of the other sections.
    void prolongaInterseccion(const std::vector<const Transversal*>& otras, int lado, const std::string& codigo);
    // The crossing of the segment a-b (x offset, y elevation) with this
    // section's polyline nearest to a; false when they do not meet.
    bool intersecaSegmento(const Punto3D& a, const Punto3D& b, Punto3D& punto) const;

    // Writes this section's lines of the `.tra` format; false on a write
    // error, or (before writing the point) for a value that would not read
    // back as written.
    bool escribe(FILE* fichero) const;

private:
    // The reader fills sections without marking them modified.
    friend bool leeFicheroTransversales(const char* ruta, std::list<Transversal>& lista,
                                        lectura::Diagnostico* diagnostico);

    bool modificado_ = false;
    double pk_ = 0.0;
    std::vector<PuntoTransversal> puntos_;
};

using ListaTransversales = std::list<Transversal>;

// Reads a `.tra` file and appends its sections to the list, then sorts the
// whole list by P.K. (stable). False, with the list unchanged, when the file
// cannot be opened or read. Lines of any length are read; stations are kept
// at the file's three decimals (consecutive lines whose P.K. are one there
// form one section). `diagnostico`, when given, says why nothing was read, or
// the first line that held fewer than three tokens, and names each run of
// lines that went on the section before (a station written otherwise, one at
// three decimals) and each second section of a station (one when saved).
bool leeFicheroTransversales(const char* ruta, ListaTransversales& lista, lectura::Diagnostico* diagnostico = nullptr);
inline bool leeFicheroTransversales(const std::string& ruta, ListaTransversales& lista,
                                    lectura::Diagnostico* diagnostico = nullptr) {
    return leeFicheroTransversales(ruta.c_str(), lista, diagnostico);
}
// Writes the sections in list order through a temporary file in the same
// folder: false (and the previous file untouched) when it cannot be written
// whole or a value would not read back as written; `error` says why.
bool escribeFicheroTransversales(const char* ruta, const ListaTransversales& lista, std::string* error = nullptr);
inline bool escribeFicheroTransversales(const std::string& ruta, const ListaTransversales& lista,
                                        std::string* error = nullptr) {
    return escribeFicheroTransversales(ruta.c_str(), lista, error);
}
// Puts a section into a list in P.K. order; false, the list unchanged, when
// a section at that P.K. is there already (in the file the two would become one).
bool anadeTransversal(ListaTransversales& lista, const Transversal& seccion);

// One `.tra` line, split: P.K., offset and elevation (the first three tokens;
// text that is no number gives 0) and the code (the rest of the line after
// the separator that ends the third token). False at the end of the file;
// `usable` is false for a line with fewer than three tokens.
struct LineaTransversal {
    double pk = 0.0;         // at the file's three decimals
    double pkEscrito = 0.0;  // as the line writes it
    double desplazamiento = 0.0;
    double cota = 0.0;
    std::string codigo;
};
bool leeLineaTransversal(lectura::LectorLineas& entrada, LineaTransversal& linea, bool& usable);
