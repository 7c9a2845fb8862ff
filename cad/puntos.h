#pragma once
// Point sets: an ordered list of 3D points with one text label each, held in
// an array shared between copies until one of them changes it, so an undo
// snapshot of a large figure costs nothing until the figure is edited.

#include "cad/figura.h"

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A handle to a reference-counted array of points. Copies share the array;
// separa() gives this handle its own copy before a change.
class PuntosCompartidos {
public:
    PuntosCompartidos() = default;  // no array
    explicit PuntosCompartidos(std::vector<Punto3D> puntos);
    PuntosCompartidos(const PuntosCompartidos& otro);
    PuntosCompartidos& operator=(const PuntosCompartidos& otro);
    ~PuntosCompartidos();

    // Drops this handle's share; the last one deletes the array.
    void libera();
    // Copy-on-write: when the array is shared, take a private copy of it.
    void separa();

    // The points for reading (an empty list when there is no array).
    const std::vector<Punto3D>& lectura() const;
    // The points for changing: unshared first, created when there is none.
    std::vector<Punto3D>& escritura();

    // How many handles share the array (0 without one).
    int getCuenta() const;
    bool comparteCon(const PuntosCompartidos& otro) const { return bloque_ != nullptr && bloque_ == otro.bloque_; }
    void intercambia(PuntosCompartidos& otro) { std::swap(bloque_, otro.bloque_); }

private:
    struct Bloque {
        std::vector<Punto3D> puntos;
        int cuenta = 1;
    };
    Bloque* bloque_ = nullptr;
};

namespace cad {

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
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min,
                                 Punto3D& max) const override;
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
    // Removes every point and label (the labels-present flag stays).
    virtual void borraPuntos();
    // No notification; sets the labels-present flag.
    void setEtiqueta(int i, const std::string& texto);
    std::string getEtiqueta(int i) const { return etiquetas_[static_cast<size_t>(i)]; }

    std::unordered_set<int>& getSeleccion() { return seleccion_; }
    const std::unordered_set<int>& getSeleccion() const { return seleccion_; }
    bool compartePuntosCon(const Puntos& otra) const { return puntos_.comparteCon(otra.puntos_); }

protected:
    virtual void creaManejadores();
    // Removes point i with its label, without notifying; kinds that keep
    // something per vertex remove it too.
    virtual void quitaVertice(int i);
    // Inserts a point and its label before position i, without notifying.
    void insertaPuntoEn(int i, const Punto3D& p, const std::string& etiqueta);
    const std::vector<Punto3D>& puntos() const { return puntos_.lectura(); }
    std::vector<Punto3D>& puntosEscribibles() { return puntos_.escritura(); }
    std::vector<std::string>& etiquetas() { return etiquetas_; }
    const std::vector<std::string>& etiquetas() const { return etiquetas_; }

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
    std::vector<std::string> etiquetas_;  // one per point
};

}  // namespace cad
