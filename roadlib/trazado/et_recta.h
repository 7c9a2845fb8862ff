#pragma once
// The straight element (kind 1, vertex type 0): a segment from its first to
// its second end point. After every change the start point is the first end,
// the length is the distance between the ends and, when that exceeds 0.001,
// the start azimuth is the direction from the first to the second end.

#include "roadlib/trazado/elemento_trazado.h"

class EtRecta : public ElementoTrazado {
public:
    EtRecta();
    explicit EtRecta(const VerticeEje& v);
    EtRecta(const EtRecta& otra);
    EtRecta& operator=(const EtRecta& otra);
    EtRecta(const Punto3D& a, const Punto3D& b);
    // The parallel of another straight at a signed offset (positive right).
    EtRecta(const EtRecta& otra, double desplazamiento);

    ElementoTrazado* clona() const override;
    void setPuntoInicial(const Punto3D& p) override;
    void setAzimutInicial(double azimut) override;
    void setPuntoFinal(const Punto3D& p) override;
    void setLongitud(double longitud) override;
    bool recorta(const ElementoTrazado& otro, double tolerancia) override;
    void invierte() override;
    Punto3D& getPuntoEn(double distancia, Punto3D& punto) const override;
    bool contienePunto(const Punto3D& p, double tolerancia, double* distancia = nullptr) const override;
    bool proyecta(const Punto3D& p, Punto3D& pie) const override;
    double getAzimutEn(double distancia) const override;
    void getVertice(VerticeEje& v, int directo) const override;
    int intersecta(const ElementoTrazado& otro, std::vector<Punto3D>& cortes) const override;
    int intersectaCurva(const EtCurva& curva, std::vector<Punto3D>& cortes) const override;
    int intersectaRecta(const EtRecta& recta, std::vector<Punto3D>& cortes) const override;
    int intersectaClotoide(const EtClotoide& clotoide, std::vector<Punto3D>& cortes) const override;
    bool puedeSerOrigen(char* mensaje, size_t tam) const override;
    bool admiteAnteriorClotoide(const EtClotoide& clotoide) const override;
    bool admiteAnteriorCurva(const EtCurva& curva) const override;
    bool admiteAnteriorRecta(const EtRecta& recta) const override;
    bool admiteAnterior(const ElementoTrazado& elemento) const override;
    bool admiteSiguienteClotoide(const EtClotoide& clotoide) const override;
    bool admiteSiguienteCurva(const EtCurva& curva) const override;
    bool admiteSiguienteRecta(const EtRecta& recta) const override;
    bool admiteSiguiente(const ElementoTrazado& elemento) const override;
    ElementoTrazado* creaParalela(double desplazamiento) const override;
    ElementoTrazado* divide(double distancia) override;
    bool esCurvaCircular(const void* ignorado = nullptr) const override;
    bool setVertice(const VerticeEje& v) override;
    void escribeDefinicion(char* texto, size_t tam) const override;
    void reservado1() override;
    bool escribeListado(FILE* f) const override;
    int getTipo() const override;
    int getOpciones() const override;
    int cumpleCondicion(int a, int b, int c) const override;
    bool esPrimero() const override;
    bool compruebaVecinos() const override;
    bool cambiaMedida(double longitud) override;
    bool trasladaA(const Punto3D& p) override;
    bool giraA(double azimut) override;
    const char* getNombreTipo() const override;

    // Recomputes the derived fields from the two end points.
    void recalcula();
    const Punto3D& getExtremo1() const { return extremo1_; }
    const Punto3D& getExtremo2() const { return extremo2_; }

    // Segment operations of the curve constructions.
    // The end nearer to ref (the second on a tie) becomes q.
    void mueveExtremoCercano(const Punto3D& ref, const Punto3D& q);
    // Moves an end to q, a point of the straight, as seen from ref (the
    // crossing with a neighbour): the nearer end when both ends lie in one
    // direction from ref (within 1 gon), else the end on the far side of ref
    // from q, so that the part from q outwards is left. An end lying at ref
    // has no direction from it and is the one replaced.
    void ajustaExtremo(const Punto3D& ref, const Punto3D& q);
    // Cuts the straight at p, which must lie between its ends, discarding the
    // part that lies in the direction azimut from p; false when p is not
    // between the ends or both parts lie in that direction.
    bool cortaEn(const Punto3D& p, double azimut);
    // The straight's azimuth or its reverse, whichever is nearer to azimut
    // (the reverse on a tie).
    double getSentidoHacia(double azimut) const;
    // -1, 0 or 1: the side of p as seen from the first to the second end (+1 right).
    int getLado(const Punto3D& p) const;
    double getDistancia(const Punto3D& p) const;
    bool esIgual(const EtRecta& otra) const;

private:
    Punto3D extremo1_;
    Punto3D extremo2_;
};

// The crossing of the unbounded lines of two straights; false when parallel.
bool intersectaLineas(const EtRecta& a, const EtRecta& b, Punto3D& corte);

// The crossing of two straights and the interior angle there (radians in
// [0, pi]: the angle between the directions from the crossing towards the two
// straights, pi minus the deflection); false when they are parallel.
bool calculaDeflexion(const EtRecta& a, const EtRecta& b, Punto3D& vertice, double& angulo);
