#pragma once
// Polylines and polygons: vertex chains whose segments are straight or
// circular arcs given by their bulge, and the free functions of bulge
// geometry shared by the polyline, its handlers and the renderers.
//
// The bulge b of the segment from p1 to p2 is tan(theta/4), theta the angle
// the arc subtends at its centre (as in DXF): 0 is straight, b > 0 runs
// counter-clockwise and b < 0 clockwise seen from +Z, |b| = 1 is a half
// circle. Arcs lie in the XY plane. Angles about a centre are azimuths
// (radians from +Y clockwise), so a counter-clockwise arc is one of
// decreasing azimuth.

#include "cad/puntos.h"

#include <unordered_set>
#include <vector>

// Signed radius of the arc: 0 for b = 0, positive for b < 0 and negative for b > 0.
double calculaRadioCurvatura(const Punto3D& p1, const Punto3D& p2, double b);
// Centre of the arc; for a straight segment (b = 0), or ends that coincide
// in XY, the midpoint of the ends.
Punto3D calculaCentroCurvatura(const Punto3D& p1, const Punto3D& p2, double b);
// Clockwise sweep from p1 to p2 about the centre, in [0, 2pi).
double calculaAnguloBarrido(const Punto3D& p1, const Punto3D& p2, const Punto3D& centro);
// Chord (b = 0) or arc length, never negative.
double calculaLongitudTramo(const Punto3D& p1, const Punto3D& p2, double b);
// The point halfway along the arc (z = 0).
Punto3D calculaPuntoMedioTramo(const Punto3D& p1, const Punto3D& p2, double b);
// Appends the start, points on the circle every `paso` degrees from the start
// (counter-clockwise for sentido >= 0, clockwise otherwise; z = 0) and the
// end. A step that is not positive gives the start and the end only.
void discretizaArco(const Punto3D& inicio, const Punto3D& fin, const Punto3D& centro, int sentido, double paso,
                    std::vector<Punto3D>& puntos);
// discretizaArco of the segment's arc; the two ends for a straight segment.
void discretizaTramo(const Punto3D& p1, const Punto3D& p2, double b, double paso, std::vector<Punto3D>& puntos);

namespace cad {

class Polilinea : public Puntos {
public:
    explicit Polilinea(int capacidad = 0);
    // Points shared; bulges, closed flag and width copied; no selected segments.
    Polilinea(const Polilinea& otra);
    // The point-set assignment, bulges, closed flag and width.
    Polilinea& operator=(const Polilinea& otra);

    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    void desmarca(uint32_t bits) override;
    Figura* clona() const override;
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    Punto3D getPuntoReferencia() const override;
    // Exchanges everything: points, labels, bulges, closed flag, width and
    // both selections.
    void intercambia(Figura& otra) override;
    // A record whose bulge count differs from its point count is fitted to
    // it: missing bulges are 0, extra ones dropped.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;
    // A vertex with bulge 0 and an empty label.
    void insertaPunto(const Punto3D& p) override;
    // Removes every vertex with its bulge and label.
    void borraPuntos() override;

    bool esCerrada() const { return cerrada_; }
    void setCerrada(bool cerrada);
    // n segments when closed, n - 1 when open, 0 without points.
    int getNumTramos() const;
    float getGrosor() const { return grosor_; }
    void setGrosor(float grosor);

    // Indices are not checked: callers pass valid vertex and segment indices.
    double getCurvatura(int i) const { return curvaturas_.lectura()[static_cast<size_t>(i)]; }
    void getVertice(int i, Punto3D& punto, double& curvatura) const;
    // The segment from vertex i to vertex (i + 1) mod n.
    void getTramo(int i, Punto3D& inicio, Punto3D& fin, double& curvatura) const;
    void setVertice(int i, const Punto3D& punto, double curvatura);
    void setTramo(int i, const Punto3D& inicio, const Punto3D& fin, double curvatura);
    // A given label (not null) sets the labels-present flag.
    void anadeVertice(const Punto3D& punto, double curvatura = 0.0, const char* etiqueta = nullptr);
    void insertaVertice(int i, const Punto3D& punto, double curvatura = 0.0, const char* etiqueta = nullptr);
    // Appends the points as vertices with bulge 0 and no label: one change.
    void anadeVertices(const std::vector<Punto3D>& puntos);
    // The same; an empty polyline takes the array itself instead of a copy.
    void anadeVertices(std::vector<Punto3D>&& puntos);
    // Inserts all vertices of the other polyline, in its order, before i.
    void insertaPolilinea(int i, const Polilinea& otra);
    // Puts vertices back so that vertex k of the lists ends at indices[k]
    // (ascending positions in the result), the others keeping their order;
    // a label that is not empty sets the labels-present flag. One pass.
    void reponeVertices(const std::vector<int>& indices, const std::vector<Punto3D>& puntos,
                        const std::vector<double>& curvaturas, const std::vector<std::string>& etiquetas);
    size_t getMemoriaPropia(const Puntos& otra) const override;
    void borraVertice(int i);
    // Inserts p where it lengthens the polyline least (squared chords).
    void insertaVerticeCercano(const Punto3D& p);
    // Reverses the direction of travel; each arc keeps its shape, and labels
    // and selections move with their vertices and segments.
    void invierteSentido();
    double calculaLongitud() const;
    // Vertices and arc points every `paso` degrees, and segment midpoints.
    void discretiza(double paso, std::vector<Punto3D>& puntos, std::vector<Punto3D>& medios) const;

    std::unordered_set<int>& getTramosSeleccionados() { return tramosSeleccionados_; }
    const std::unordered_set<int>& getTramosSeleccionados() const { return tramosSeleccionados_; }

protected:
    void creaManejadores() override;
    void quitaVertice(int i) override;
    void quitaRango(int i, int n) override;
    void quitaIndices(const std::vector<int>& indices) override;

private:
    bool tieneCurvas() const;

    VectorCompartido<double> curvaturas_;  // one per vertex, shared like the points
    bool cerrada_ = false;
    float grosor_ = 1.0f;
    std::unordered_set<int> tramosSeleccionados_;
};

// A polyline drawn filled.
class Poligono : public Polilinea {
public:
    explicit Poligono(const Polilinea& polilinea);
    Figura* clona() const override;
};

}  // namespace cad
