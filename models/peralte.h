#pragma once
// The cant (superelevation) table of a road axis: for each station, the
// cross-fall of the left and of the right side in percent. Stations are
// kept at the file's three decimals. Both sides at -2.0
// are the crown ("Bombeo"), written as the letter B in the `.per` file.
//
// An entry may have one side derived: that side is not its own number but the
// interpolation between the nearest entries whose same side is stored. The
// table shows (and writes) a derived side as that computed value.

#include "appbase/serializable.h"
#include "platform/lectura.h"

#include <string>
#include <utility>
#include <vector>

namespace ejes {

struct vperalte_t {
    enum { AMBOS = 0, IZQUIERDO_DERIVADO = 1, DERECHO_DERIVADO = 2 };
    double izquierdo = 0.0;  // percent
    double derecho = 0.0;    // percent
    int modo = AMBOS;
    bool operator==(const vperalte_t& o) const {
        return izquierdo == o.izquierdo && derecho == o.derecho && modo == o.modo;
    }
};

class Peralte : public Serializable {
public:
    Peralte() = default;
    Peralte(const Peralte&) = default;
    Peralte& operator=(const Peralte&) = default;
    Peralte(Peralte&&) = default;
    Peralte& operator=(Peralte&&) = default;
    // Virtual: the editors keep their own kinds of cant table behind a pointer to this one.
    virtual ~Peralte() = default;

    // Table interface: rows are the entries in ascending P.K.; columns
    // "P.K.", "Izquierdo", "Derecho", all real numbers with 3 decimals.
    void getDimensiones(int& filas, int& columnas) override;
    void describeColumna(int columna, std::string& nombre, int& tipo, std::string& opciones) override;
    // Replaces one value of the row as the table shows it; the row becomes
    // fully stored (and moves when its P.K. changes).
    void setValor(int fila, int columna, const std::string& texto) override;
    std::string getValor(int fila, int columna) override;
    void borraFila(int fila) override;
    void borraTodo() override;

    // The entry at exactly pk becomes {izquierdo, derecho}, both stored.
    void setPeralte(double pk, double izquierdo, double derecho);
    // One side only: an existing entry gets the value and becomes fully
    // stored; a new entry gets the other side derived.
    void setPeralteIzquierdo(double pk, double valor);
    void setPeralteDerecho(double pk, double valor);
    // P.K. and both sides of a row as the table shows them (derived sides
    // computed); false, with zeros, for a row that does not exist.
    bool getFila(int fila, double& pk, double& izquierdo, double& derecho) const;
    // Removes the row's entry and stores (pk, izquierdo, derecho). False,
    // nothing changed, when another row holds that P.K. (at the file's three
    // decimals): two rows at one station would become one in the file.
    bool modificaFila(int fila, double pk, double izquierdo, double derecho);
    // Both sides at any station by interpolaValor; false (with zeros) when
    // the table has fewer than two entries; 0 outside the table.
    bool getPeralte(double pk, double& izquierdo, double& derecho) const;
    // Column 1 (left) or 2 (right) at any station: the linear interpolation
    // of the values the table shows; 0 outside the first and last P.K.
    double interpolaValor(double pk, int columna) const;
    // Stores the values the table gives at pk as a new entry.
    void insertaInterpolado(double pk);
    double getPKInicial() const;
    double getPKFinal() const;
    // Reverses the value records over the rows; every P.K. stays and left
    // and right are not exchanged.
    void invierte();
    // Moves every station by the same amount so that the first becomes pk.
    void setPKInicial(double pk);

    // Reads a `.per` file in place of the entries. An empty name succeeds
    // and changes nothing; a file that cannot be read answers false and
    // changes nothing. `diagnostico`, when given, says why, or which line
    // first held a P.K. without its values, and names each row whose values
    // gave way to a later line's of the same station (at three decimals).
    bool lee(const char* ruta, lectura::Diagnostico* diagnostico = nullptr);
    bool lee(const std::string& ruta, lectura::Diagnostico* diagnostico = nullptr) {
        return lee(ruta.c_str(), diagnostico);
    }
    // Writes the `.per` file through a temporary file in the same folder:
    // false (and the previous file untouched) when it cannot be written
    // whole, or when a value would not read back as written (not finite, or
    // a line longer than the reader's 511 characters); `error` says why.
    bool guarda(const char* ruta, std::string* error = nullptr) const;
    bool guarda(const std::string& ruta, std::string* error = nullptr) const { return guarda(ruta.c_str(), error); }

    int getNumEntradas() const { return static_cast<int>(entradas_.size()); }
    // The first and the last row in which this table and another of as many
    // rows show other values (getFila's station and sides): false when they
    // show the same, or differ in their count of rows. The entries are
    // compared as stored first, so a long table costs a pass of plain
    // comparisons and getFila only where they differ and on the derived
    // sides beside them.
    bool filasDistintas(const Peralte& otra, int& desde, int& hasta) const;
    // The same entries (stations, values and which side is derived).
    bool operator==(const Peralte& otra) const { return entradas_ == otra.entradas_; }

private:
    using Entrada = std::pair<double, vperalte_t>;

    // Index of the entry at exactly pk, or where it would go.
    size_t posicion(double pk) const;
    double valorMostrado(size_t fila, int columna) const;

    std::vector<Entrada> entradas_;  // ascending, unique P.K.
};

}  // namespace ejes
