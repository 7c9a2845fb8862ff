#pragma once
// The circular-curve element (kind 2, vertex type 1), kept as a centre, a
// radius and the angles (radians, counter-clockwise from +X) from the centre
// to its start and end points. Internally the radius is positive for an arc
// that runs counter-clockwise (turning left): the opposite of the vertex
// convention, which getRadioEje, getVertice and the listing give back.

#include "roadlib/trazado/elemento_trazado.h"

class EtCurva : public ElementoTrazado {
public:
    EtCurva();
    explicit EtCurva(const VerticeEje& v);
    EtCurva(const EtCurva& otra);
    EtCurva& operator=(const EtCurva& otra);
    // A curve of that internal radius with centre and angles zero.
    explicit EtCurva(double radio);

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
    bool compruebaVecinos() const override;
    bool cambiaMedida(double longitud) override;
    bool trasladaA(const Punto3D& p) override;
    bool giraA(double azimut) override;
    const char* getNombreTipo() const override;

    // Arc operations.
    void setArco(const Punto3D& centro, double radio, double anguloInicial, double anguloFinal);
    void calculaCentro();
    const Punto3D& getCentro() const { return centro_; }
    double getAnguloInicial() const { return anguloInicial_; }
    double getAnguloFinal() const { return anguloFinal_; }
    double getRadio() const { return radio_; }  // internal convention
    double getRadioAbsoluto() const;
    double getRadioEje() const { return -radio_; }  // vertex convention
    int getSentido() const { return radio_ >= 0.0 ? 1 : -1; }
    double getAngulo() const;  // swept angle, radians in [0, 2pi)
    bool esCircunferencia() const;
    void setRadio(double radio);  // internal convention; same centre and angles
    // A new internal radius keeping the start point, the start direction and
    // the swept angle (mirroring the arc about its start tangent when the
    // sense changes).
    void cambiaRadio(double radio);
    // The short arc about centro between the directions of p1 and p2, then
    // oriented from p1.
    void setArcoPorPuntos(const Punto3D& centro, double radio, const Punto3D& p1, const Punto3D& p2);
    bool contieneAngulo(double azimut) const;
    // azimut receives the direction of p from the centre; true when p lies on
    // the circle (within 0.001) and inside the arc.
    bool contienePuntoCircunferencia(const Punto3D& p, double& azimut) const;
    bool getPuntoAzimut(double azimut, Punto3D& p) const;
    // The crossing of the tangents at both ends; false for a whole circle or
    // a half circle.
    bool getVerticeTangentes(Punto3D& vertice) const;
    // Keeps the part of the curve on the far side of p (a point of the curve)
    // from the direction azimut: see the .cpp.
    void recortaHasta(const Punto3D& p, double azimut);
    void recortaHasta(const Punto3D& p, ElementoTrazado& elemento);
    bool esIgual(const EtCurva& otra) const;
    // The two crossings of the circle with the line a-b (equal for a tangent).
    bool intersectaLinea(const Punto3D& a, const Punto3D& b, Punto3D cortes[2]) const;

    // Constructions: this curve becomes a fillet of radio (> 0) between two
    // neighbours, which are trimmed or extended to its tangent points. With
    // the tangent points required, the neighbours of enlazaRectaCurva and
    // enlazaCurvas are taken as running towards the new arc (the first one
    // forwards, the second one reversed, as the re-fitting passes them), and
    // only arcs that continue both directions of travel count. The
    // reference points rank the candidate arcs (the one nearest to them wins);
    // without them the neighbours' middle points are used. On failure the
    // message is set and the neighbours may be left part-way changed: callers
    // pass copies.
    bool enlazaRectas(EtRecta& a, EtRecta& b, double radio, bool exigeTangentes, bool ajustaExtremos);
    bool enlazaRectaCurva(EtRecta& recta, EtCurva& curva, double radio, bool exigeTangentes,
                          const Punto3D* referenciaRecta = nullptr, const Punto3D* referenciaCurva = nullptr);
    bool enlazaCurvas(EtCurva& c1, EtCurva& c2, double radio, bool exigeTangentes, int pareja,
                      const Punto3D* referencia1 = nullptr, const Punto3D* referencia2 = nullptr);

    // One fillet candidate between two curves.
    struct EnlaceCurvas {
        bool existe = false;
        Punto3D centro;
        double anguloInicial = 0.0;
        double anguloFinal = 0.0;
        double radio = 0.0;  // internal convention
        bool contenido[2] = {false, false};
        bool tangente[2] = {false, false};
        // The arc continues the neighbour's travel at its tangent point (the
        // neighbours taken as running towards the arc).
        bool continua[2] = {false, false};
        double puntuacion = 0.0;
    };
    // The eight candidates, indexed by (side of c1, side of c2, side of the
    // line of centres); none when the centres coincide.
    void calculaEnlacesCurvas(const EtCurva& c1, const EtCurva& c2, double radio, const Punto3D& referencia1,
                              const Punto3D& referencia2, EnlaceCurvas candidatos[8]) const;

private:
    void ponFallo(int modulo, int grupo, int indice);

    Punto3D centro_;
    double anguloInicial_ = 0.0;
    double anguloFinal_ = 0.0;
    double radio_ = 0.0;
};
