#pragma once
// The clothoid element (kind 3, vertex type 2): a stretch of the curve whose
// radius R and distance l from its origin (the point of infinite radius) keep
// R * l = A^2. Both radii are in the vertex convention, 0 for infinite. An
// entering clothoid (curvature growing along it) has its origin behind its
// start; any other has it ahead of its end. Points come from the truncated
// Fresnel series of the clothoid core (serieClotoide).

#include "roadlib/trazado/elemento_trazado.h"

class EtClotoide : public ElementoTrazado {
public:
    EtClotoide();
    explicit EtClotoide(const VerticeEje& v);
    EtClotoide(const EtClotoide& otra);
    EtClotoide& operator=(const EtClotoide& otra);
    // From infinite radius to radioFinal with parameter A.
    EtClotoide(double radioFinal, double parametro);

    ElementoTrazado* clona() const override;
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
    bool compruebaVecinos() const override;
    bool cambiaMedida(double longitud) override;
    bool trasladaA(const Punto3D& p) override;
    bool giraA(double azimut) override;
    const char* getNombreTipo() const override;

    double getRadioInicial() const { return radioInicial_; }
    double getRadioFinal() const { return radioFinal_; }
    double getParametro() const { return parametro_; }

    // Distance from the origin of the point of radius R: A^2 / |R|, 0 for an
    // infinite radius (|R| < 0.001).
    double distanciaOrigen(double radio) const;
    double calculaLongitud() const;
    bool esEntrada() const;
    // True when the end radius is infinite, false when the start radius is,
    // else whether the curvature decreases along the element.
    bool esSalida() const;
    int getSentido() const;  // +1 right, -1 left, 0 with both radii infinite
    // Tangent angle (radians) at distance l from the origin: l^2 / (2 A^2).
    double getAnguloTangente(double l) const;
    // Signed radius at a distance along the element (9e9 at the origin).
    double getRadioEn(double distancia) const;
    // Marks the clothoid invalid (not computed) when it would wind a full
    // turn before reaching its tightest radius.
    void compruebaValidez();
    // Local coordinates of the point at distance l from the origin (x along
    // the origin tangent, y towards the turning side).
    double clotoideX(double l) const;
    double clotoideY(double l) const;
    // Shift p and centre abscissa xM of the circle at the finite end.
    double getRetranqueo() const;
    double getAbscisaCentro() const;

    // Data setters; setDatos answers whether the result is a valid clothoid.
    bool setDatos(const Punto3D& inicio, double azimut, double radioInicial, double radioFinal, double parametro);
    bool setRadioInicial(double radio);
    bool setRadioFinal(double radio);
    // The parameter A that gives the length L with the current radii. With two
    // equal finite radii no A does: A is left unchanged and the answer is false.
    bool ajustaParametro(double longitud);
    // Keeps A and moves one end to the point at distancia along the element:
    // the start of an entering clothoid, the end of any other.
    void alarga(double distancia);
    // Origin point and the azimuth (gon) of the direction of growing distance
    // from it, with the sense (+1 right) of that direction.
    void getOrigen(Punto3D& origen, double& azimut, int& sentido) const;
    Punto3D getPuntoExtremo() const;
    // Chord search of the crossings of this clothoid between s0 and sFin with
    // the segment a-b; appends to cortes the points (Z: developed distance of
    // the chord's far end) not within tol of one already there.
    int buscaCorteCuerdas(double s0, double sFin, double paso, double tol, const Punto3D& a, const Punto3D& b,
                          std::vector<Punto3D>& cortes) const;
    bool esIgual(const EtClotoide& otra) const;

private:
    double radioFinal_ = 0.0;
    double radioInicial_ = 0.0;
    double parametro_ = 0.0;
    double extra_ = 0.0;  // negated by invierte; not read
};
