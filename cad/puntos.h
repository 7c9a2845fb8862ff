#pragma once
// Point sets: an ordered list of 3D points with one text label each, held in
// an array shared between copies until one of them changes it, so an undo
// snapshot of a large figure costs nothing until the figure is edited. While
// every label is empty the set holds no label array at all.

#include "cad/figura.h"

#include <cstddef>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A handle to a reference-counted array. Copies share the array; separa()
// gives this handle its own copy before a change.
template <typename T>
class VectorCompartido {
public:
    VectorCompartido() = default;  // no array
    explicit VectorCompartido(std::vector<T> valores) : bloque_(new Bloque{std::move(valores), 1}) {}
    VectorCompartido(const VectorCompartido& otro) : bloque_(otro.bloque_) {
        if (bloque_ != nullptr)
            ++bloque_->cuenta;
    }
    VectorCompartido& operator=(const VectorCompartido& otro) {
        if (bloque_ == otro.bloque_)
            return *this;
        // Take the new share before dropping the old one.
        if (otro.bloque_ != nullptr)
            ++otro.bloque_->cuenta;
        libera();
        bloque_ = otro.bloque_;
        return *this;
    }
    ~VectorCompartido() { libera(); }

    // Drops this handle's share; the last one deletes the array.
    void libera() {
        if (bloque_ != nullptr && --bloque_->cuenta == 0)
            delete bloque_;
        bloque_ = nullptr;
    }
    // Copy-on-write: when the array is shared, take a private copy of it.
    void separa() {
        if (bloque_ == nullptr || bloque_->cuenta == 1)
            return;
        Bloque* propio = new Bloque{bloque_->valores, 1};
        libera();
        bloque_ = propio;
    }

    // The values for reading (an empty list when there is no array).
    const std::vector<T>& lectura() const {
        static const std::vector<T> vacio;
        return bloque_ != nullptr ? bloque_->valores : vacio;
    }
    // The values for changing: unshared first, created when there is none.
    std::vector<T>& escritura() {
        if (bloque_ == nullptr)
            bloque_ = new Bloque{};
        else
            separa();
        return bloque_->valores;
    }

    // How many handles share the array (0 without one).
    int getCuenta() const { return bloque_ != nullptr ? bloque_->cuenta : 0; }
    bool comparteCon(const VectorCompartido& otro) const { return bloque_ != nullptr && bloque_ == otro.bloque_; }
    void intercambia(VectorCompartido& otro) { std::swap(bloque_, otro.bloque_); }

private:
    struct Bloque {
        std::vector<T> valores;
        int cuenta = 1;
    };
    Bloque* bloque_ = nullptr;
};

// The points of a point set.
using PuntosCompartidos = VectorCompartido<Punto3D>;

// Bytes held by an array of values of fixed size.
template <typename T>
size_t memoriaDe(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}
size_t memoriaDe(const std::vector<std::string>& v);

// Removes the entries at the indices (ascending, no repeats, each valid) in
// one pass.
template <typename T>
void quitaEnIndices(std::vector<T>& v, const std::vector<int>& indices) {
    if (indices.empty())
        return;
    size_t escrito = static_cast<size_t>(indices.front());
    size_t k = 0;
    for (size_t i = escrito; i < v.size(); ++i) {
        if (k < indices.size() && static_cast<size_t>(indices[k]) == i) {
            ++k;
            continue;
        }
        v[escrito++] = std::move(v[i]);
    }
    v.resize(escrito);
}

// Puts the values in so that values[k] ends at position indices[k]
// (ascending positions in the result), the other entries keeping their
// order: the inverse of quitaEnIndices, in one pass from the back, in the
// room that the removal left.
template <typename T>
void reponeEnIndices(std::vector<T>& v, const std::vector<int>& indices, const std::vector<T>& valores) {
    if (indices.empty())
        return;
    size_t j = v.size();
    v.resize(v.size() + indices.size());
    size_t k = indices.size();
    for (size_t i = v.size(); k > 0 && i-- > 0;) {
        if (static_cast<size_t>(indices[k - 1]) == i)
            v[i] = valores[--k];
        else
            v[i] = std::move(v[--j]);
    }
}

namespace cad {

// The box of n >= 1 points, as a running minimo/maximo from the first point
// gives it (a coordinate that is NaN in the first point stays NaN; later
// NaNs are passed over). Large arrays are worked out side by side.
void cajaDePuntos(const Punto3D* puntos, size_t n, Punto3D& min, Punto3D& max);

class Puntos : public Figura {
public:
    // An empty set with room for `capacidad` points.
    explicit Puntos(int capacidad = 0);
    // The points copied, each with an empty label.
    explicit Puntos(const std::vector<Punto3D>& puntos);
    // Shares the points; copies labels and selected vertices; new handlers.
    Puntos(const Puntos& otra);
    // Shares the other's points, copies its labels and base fields (this
    // figure keeps its own kind); the selected vertices stay as they were.
    Puntos& operator=(const Puntos& otra);
    ~Puntos() override = default;

    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    // Clearing the selected bit also empties the selected-vertex set.
    void desmarca(uint32_t bits) override;
    Figura* clona() const override;
    void traslada(const Punto3D& v) override;
    // True whenever there are points, even when none lies in the box (then
    // min and max keep their start values: +/- the largest finite double).
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    // Without points, min and max are left as they were.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The mean of the points; the origin without points.
    Punto3D getPuntoReferencia() const override;
    void intercambia(Figura& otra) override;
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    // Moves the selected vertices by v; the selection stays.
    virtual void trasladaSeleccion(const Punto3D& v);
    // Deletes the selected vertices and empties the selection; true when no
    // point remains.
    virtual bool borraSeleccion();

    int getNumPuntos() const { return static_cast<int>(puntos_.lectura().size()); }
    // Read-only access keeps the array shared; the writable form unshares it
    // first. The reference is valid until the next change or copy.
    // Callers pass 0 <= i < getNumPuntos().
    const Punto3D& getPunto(int i) const { return puntos_.lectura()[static_cast<size_t>(i)]; }
    Punto3D& getPunto(int i);
    // Appends a point with an empty label.
    virtual void insertaPunto(const Punto3D& p);
    // Removes point i and its label.
    void borraPunto(int i);
    // Removes the points [i, i + n) and their labels in one pass.
    void borraRango(int i, int n);
    // Removes the points at the indices (ascending, no repeats, each valid)
    // and their labels in one pass.
    void borraIndices(const std::vector<int>& indices);
    // Removes every point and label (the labels-present flag stays).
    virtual void borraPuntos();
    // No notification; sets the labels-present flag.
    void setEtiqueta(int i, const std::string& texto);
    std::string getEtiqueta(int i) const {
        const std::vector<std::string>& e = etiquetas_.lectura();
        return e.empty() ? std::string() : e[static_cast<size_t>(i)];
    }
    // True while no label array is held: every label is empty.
    bool sinEtiquetas() const { return etiquetas_.lectura().empty(); }

    std::unordered_set<int>& getSeleccion() { return seleccion_; }
    const std::unordered_set<int>& getSeleccion() const { return seleccion_; }
    bool compartePuntosCon(const Puntos& otra) const { return puntos_.comparteCon(otra.puntos_); }
    // False when either holds no label array.
    bool comparteEtiquetasCon(const Puntos& otra) const { return etiquetas_.comparteCon(otra.etiquetas_); }
    // Bytes that this figure holds and does not share with the other (a
    // copy taken for undo): what keeping it costs.
    virtual size_t getMemoriaPropia(const Puntos& otra) const;

protected:
    virtual void creaManejadores();
    // Removes point i with its label, without notifying; kinds that keep
    // something per vertex remove it too.
    virtual void quitaVertice(int i);
    // Inserts a point and its label before position i, without notifying.
    void insertaPuntoEn(int i, const Punto3D& p, const std::string& etiqueta);
    // Inserts points and labels (as many, or none for empty labels) before
    // position i in one pass, without notifying.
    void insertaPuntosEn(int i, const std::vector<Punto3D>& puntos, const std::vector<std::string>& etiquetas);
    // Appends the points, each with an empty label, without notifying.
    void anadePuntosSinEtiqueta(const Punto3D* puntos, size_t n);
    // The same; a set without points takes the array itself.
    void anadePuntosSinEtiqueta(std::vector<Punto3D>&& puntos);
    // Removes the vertices [i, i + n), or those at the indices, with all
    // they keep, without notifying.
    virtual void quitaRango(int i, int n);
    virtual void quitaIndices(const std::vector<int>& indices);
    const std::vector<Punto3D>& puntos() const { return puntos_.lectura(); }
    std::vector<Punto3D>& puntosEscribibles() { return puntos_.escritura(); }
    // The writable labels, one per point (the array is made when there is
    // none); the read-only list is empty while every label is empty.
    std::vector<std::string>& etiquetas();
    const std::vector<std::string>& etiquetas() const { return etiquetas_.lectura(); }

    // The point-set body of both records, read into a value first so that a
    // failed read changes nothing.
    struct CuerpoPuntos {
        std::vector<Punto3D> puntos;
        std::vector<std::string> etiquetas;
        bool hayEtiquetas = false;  // stream form only
    };
    void guardaCuerpo(EscritorBytes& escritor) const;
    size_t getTamanoCuerpo() const;
    static bool leeCuerpo(LectorBytes& lector, CuerpoPuntos& cuerpo);
    // Stream form: the header (which must name this kind) and the body.
    void guardaCuerpoFlujo(std::ostream& flujo) const;
    void leeCuerpoFlujo(std::istream& flujo, CuerpoPuntos& cuerpo) const;
    void aplicaCuerpo(CuerpoPuntos& cuerpo);

    // The labels of the buffer form, one per line.
    void escribeEtiquetas(EscritorBytes& escritor) const;
    static bool leeEtiquetas(LectorBytes& lector, size_t n, std::vector<std::string>& etiquetas);

    // Figure constructors for the kinds built on a point set.
    Puntos(int32_t tipo, int capacidad);

private:
    std::unordered_set<int> seleccion_;
    PuntosCompartidos puntos_;
    // One per point, shared like the points; no array (or an empty one)
    // while every label is empty.
    VectorCompartido<std::string> etiquetas_;
};

}  // namespace cad
