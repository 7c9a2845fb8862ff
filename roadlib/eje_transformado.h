#pragma once
// The elements of an axis in local frames, for an analysis tool that follows
// the cursor: the station and offset of a point, and the point, azimuth and
// radius at a station, answered element by element.
//
// Stations in metres, azimuths in gon unless a name says radians, offsets
// positive to the right of the direction of travel.

#include "roadlib/clotoide.h"
#include "roadlib/punto3d.h"

#include <memory>
#include <mutex>
#include <vector>

class Eje;

// The frame of a directed line from P0 to P1: `along` is the distance ahead
// of P0 along the line, `across` the distance to its right, for a line of any
// direction (east and west included).
class MarcoRecta {
public:
    MarcoRecta() = default;
    MarcoRecta(const Punto3D& p0, const Punto3D& p1);
    // The line from p0 in the direction of an azimuth (gon).
    static MarcoRecta desdeAzimut(const Punto3D& p0, double azimut);

    void transforma(double x, double y, double& across, double& along) const;
    double getLongitud() const { return longitud_; }

private:
    // across = (c x + s y + c0) * signo, along = (c y - s x + d0) * signo.
    double c_ = 1.0;
    double s_ = 0.0;
    double c0_ = 0.0;
    double d0_ = 0.0;
    double longitud_ = 0.0;
    double signo_ = 1.0;
};

// An axis-parallel box in plan; empty while xmin > xmax.
struct CajaPlana {
    double xmin = 1.0, ymin = 1.0, xmax = -1.0, ymax = -1.0;

    bool vacia() const { return !(xmin <= xmax && ymin <= ymax); }
    void anade(double x, double y);
    void anade(const CajaPlana& otra);
    // Widens every side by the margin.
    void amplia(double margen);
    // Distance from the point to the box (0 inside); 0 for a box that is
    // not finite.
    double distancia(double x, double y) const;
};

// One element of the axis with its station range [pkInicial, pkInicial + longitud].
// Every station operation answers false, leaving its outputs alone, for a
// station outside that range.
class TransformadaBase {
public:
    virtual ~TransformadaBase() = default;

    virtual std::unique_ptr<TransformadaBase> clona() const = 0;
    virtual int getTipo() const { return tipo; }
    // +1 when the point is on the right of the start tangent (or on it), -1 on its left.
    virtual double getLado(double x, double y) const = 0;
    // True when the point's projection falls on the element; PK and offset
    // are given whenever they could be computed.
    virtual bool proyecta(double x, double y, double& pk, double& desplazamiento) const = 0;
    virtual bool getAzimut(double pk, double& azimut) const = 0;
    virtual bool getRadio(double pk, double& radio) const = 0;
    virtual bool getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const = 0;
    virtual bool getPunto(double pk, double& x, double& y) const = 0;
    // A box holding the start point and every point that proyecta can
    // measure its offset from, so that the distance from a point to the box
    // never exceeds the |offset| a successful projection gives. Infinite
    // when the element cannot tell.
    virtual CajaPlana getCaja() const;

    double getPKInicial() const { return pkInicial; }
    double getLongitud() const { return longitud; }
    Punto3D getPuntoInicial() const { return {X, Y, 0.0}; }

protected:
    bool fuera(double pk) const { return !(pk >= pkInicial && pk <= pkInicial + longitud); }

    int tipo = 0;
    double pkInicial = 0.0;
    double azimut = 0.0;  // start direction, radians clockwise from north
    double longitud = 0.0;
    double X = 0.0;
    double Y = 0.0;
    double Xfinal = 0.0;
    double Yfinal = 0.0;
};

class RectaTransformada : public TransformadaBase {
public:
    RectaTransformada(double pk, const Punto3D& inicio, const Punto3D& fin);

    std::unique_ptr<TransformadaBase> clona() const override;
    double getLado(double x, double y) const override;
    bool proyecta(double x, double y, double& pk, double& desplazamiento) const override;
    bool getAzimut(double pk, double& azimut) const override;
    bool getRadio(double pk, double& radio) const override;
    bool getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const override;
    bool getPunto(double pk, double& x, double& y) const override;

private:
    MarcoRecta marco_;
    double dx_ = 0.0;
    double dy_ = 0.0;
};

class CurvaTransformada : public TransformadaBase {
public:
    // azimutInicial in gon; radio signed (positive turning right).
    CurvaTransformada(double pk, const Punto3D& inicio, double azimutInicial, const Punto3D& fin, double radio,
                      double longitud, const Punto3D& centro);

    std::unique_ptr<TransformadaBase> clona() const override;
    double getLado(double x, double y) const override;
    bool proyecta(double x, double y, double& pk, double& desplazamiento) const override;
    // Not reduced to [0, 400): the axis does that.
    bool getAzimut(double pk, double& azimut) const override;
    bool getRadio(double pk, double& radio) const override;
    bool getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const override;
    bool getPunto(double pk, double& x, double& y) const override;
    // The arc's box: its ends and the compass points of its circle it passes.
    CajaPlana getCaja() const override;

private:
    double azimutEn(double pk) const;  // radians

    MarcoRecta marco_;
    double Xc_ = 0.0;
    double Yc_ = 0.0;
    double radio_ = 0.0;          // |radius|
    double signo_ = 1.0;          // +1 turning right, -1 left
    double anguloInicial_ = 0.0;  // from the centre, radians clockwise from north
    double anguloFinal_ = 0.0;
};

class ClotoideTransformada : public TransformadaBase {
public:
    // The geometry records of the previous vertex (when there is one), the
    // clothoid's own and the next one; `actual` is the index of the
    // clothoid's among them.
    ClotoideTransformada(const RegistroGeometria* registros, int numero, int actual);

    std::unique_ptr<TransformadaBase> clona() const override;
    double getLado(double x, double y) const override;
    bool proyecta(double x, double y, double& pk, double& desplazamiento) const override;
    bool getAzimut(double pk, double& azimut) const override;
    bool getRadio(double pk, double& radio) const override;
    bool getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const override;
    bool getPunto(double pk, double& x, double& y) const override;
    // Squares around points of the spiral taken along it, each wide enough
    // for the stretch it stands for.
    CajaPlana getCaja() const override;

private:
    bool punto(double pk, double desplazamiento, PuntoEje& p) const;

    MarcoRecta inicio_;
    MarcoRecta fin_;  // from the end point, pointing back along the end tangent
    RegistroGeometria registros_[3];
    int numero_ = 0;
    int actual_ = 0;
};

class EjeTransformado {
public:
    explicit EjeTransformado(const Eje* eje = nullptr);
    explicit EjeTransformado(const Eje& eje) : EjeTransformado(&eje) {}
    // The axis is not owned, so it must outlive this object: a temporary
    // would be destroyed at the end of the statement.
    explicit EjeTransformado(const Eje&& eje) = delete;
    // Builds a new set of elements from the other's axis.
    EjeTransformado(const EjeTransformado& otro);
    EjeTransformado& operator=(const EjeTransformado& otro);
    ~EjeTransformado();

    // Takes the axis (not owned) and builds one element per vertex but the last.
    void setEje(const Eje* eje);
    const Eje* getEje() const { return eje_; }
    int getNumElementos() const { return static_cast<int>(elementos_.size()); }
    const TransformadaBase* getElemento(int i) const;

    // Station and offset of the point: the element with the smallest |offset|
    // whose projection applies (the first on a tie), then the joints between
    // elements (the nearest, the first on a tie, when nearer than that
    // offset), so that a point outside a bend falls on the vertex. PK -1 when
    // nothing applies. Searched through a tree of the elements' boxes, built
    // with the elements, so a call looks at the few elements near the point.
    // `elemento`, when given, receives the element whose projection or joint
    // (its start) was taken, or -1.
    bool proyecta(double x, double y, double& pk, double& desplazamiento, int* elemento = nullptr) const;
    // The same answer by trying every element and every joint in order.
    bool proyectaRecorriendo(double x, double y, double& pk, double& desplazamiento, int* elemento = nullptr) const;
    // The axis point at the station the point projects to; the point itself
    // and false when it does not project.
    bool getPuntoProyectado(double x, double y, Punto3D& punto) const;
    bool getAzimut(double pk, double& azimut) const;  // gon in [0, 400)
    bool getRadio(double pk, double& radio) const;
    bool getPunto(double pk, double& x, double& y) const;
    bool getPuntoDesplazado(double pk, double desplazamiento, double& x, double& y) const;

    // The element holding the station: halving between elements bajo and alto; -1 outside the axis.
    int buscaElemento(double pk, int bajo, int alto) const;

private:
    void creaElementos();
    // The index is made at the first search of the elements near a point
    // (a drawing of the axis never asks for one), once even when several
    // threads search at once.
    void preparaIndice() const;
    void creaIndice() const;
    // The element i of smallest (|offset|, i) whose projection applies, when
    // its |offset| is below `cota`; -1 when none.
    int buscaProyeccion(double x, double y, double cota, double& pk, double& desplazamiento) const;
    // The joint j >= 1 of smallest (distance, j) nearer than `cota`; -1 when none.
    int buscaUnion(double x, double y, double cota, double& distancia) const;

    double pkInicial_ = 0.0;
    double pkFinal_ = 0.0;
    const Eje* eje_ = nullptr;
    std::vector<std::unique_ptr<TransformadaBase>> elementos_;
    // A complete binary tree over the elements in order: node 1 the root,
    // node k has children 2k and 2k + 1, leaf hojas_ + i is element i; each
    // node holds the box of the elements below it.
    mutable std::vector<CajaPlana> arbol_;
    mutable size_t hojas_ = 0;
    mutable std::unique_ptr<std::once_flag> indiceHecho_;
};
