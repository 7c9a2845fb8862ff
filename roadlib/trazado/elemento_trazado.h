#pragma once
// The abstract element of a horizontal alignment: a straight (EtRecta), a
// circular curve (EtCurva) or a clothoid (EtClotoide).
//
// Conventions shared by every element:
// - azimuths in gon (400 per turn) clockwise from north (+Y), reduced to
//   [0, 400); the direction of azimuth a is (sin a, cos a);
// - the angles of the curve geometry in radians, counter-clockwise from +X;
// - distances in metres, planimetric (Z is carried, never measured);
// - radii in the vertex convention: positive turns right (clockwise), negative
//   left, 0 for an infinite radius. EtCurva keeps its radius internally with the
//   opposite sign;
// - getTipo: 1 straight, 2 curve, 3 clothoid (vertex types 0, 1, 2).
//
// An element may belong to an Alineacion, which owns it; the owner pointer is
// a back reference only. Edits that change an element's defining value,
// position or direction (cambiaMedida, trasladaA, giraA) go through the
// alignment so that the neighbours are re-fitted; without an alignment they
// answer false. Failures are answered by results, never by exceptions.

#include "roadlib/geometria.h"
#include "roadlib/punto3d.h"

#include <cstddef>
#include <cstdio>
#include <vector>

struct VerticeEje;
class Alineacion;
class EtRecta;
class EtCurva;
class EtClotoide;

class ElementoTrazado {
public:
    static constexpr size_t TAM_NOMBRE = 19;  // 18 characters and the terminator

    ElementoTrazado();
    explicit ElementoTrazado(const VerticeEje& v);
    // Copies the geometry (start point, message, start azimuth, length, computed
    // flag); clears the PK, the reserved words, both names and the owner.
    ElementoTrazado(const ElementoTrazado& otro);
    ElementoTrazado& operator=(const ElementoTrazado& otro);

    // The 46 operations of every element, in their fixed order.
    virtual ~ElementoTrazado();
    virtual ElementoTrazado* clona() const = 0;
    virtual void setPuntoInicial(const Punto3D& p);
    virtual void setAzimutInicial(double azimut) = 0;
    virtual void setPuntoFinal(const Punto3D& p) = 0;
    virtual void setLongitud(double longitud) = 0;
    // Cuts off the part that another element of the same kind covers at one
    // of this element's ends (see the .cpp); false for another kind or when the
    // other is not shorter.
    virtual bool recorta(const ElementoTrazado& otro, double tolerancia) = 0;
    virtual void invierte() = 0;
    virtual Punto3D& getPuntoEn(double distancia, Punto3D& punto) const = 0;
    // Whether p lies on the element within the tolerance; *distancia (when
    // given) receives its developed distance from the start.
    virtual bool contienePunto(const Punto3D& p, double tolerancia, double* distancia = nullptr) const = 0;
    virtual bool proyecta(const Punto3D& p, Punto3D& pie) const = 0;
    virtual double getAzimutEn(double distancia) const = 0;
    // The element as an axis vertex; directo < 1 describes it reversed.
    virtual void getVertice(VerticeEje& v, int directo) const = 0;
    // Crossings with another element: cortes receives exactly the points
    // found; the result is their number.
    virtual int intersecta(const ElementoTrazado& otro, std::vector<Punto3D>& cortes) const = 0;
    virtual int intersectaCurva(const EtCurva& curva, std::vector<Punto3D>& cortes) const = 0;
    virtual int intersectaRecta(const EtRecta& recta, std::vector<Punto3D>& cortes) const = 0;
    virtual int intersectaClotoide(const EtClotoide& clotoide, std::vector<Punto3D>& cortes) const = 0;
    // Whether an axis may start with this element; the reason for a refusal
    // goes into mensaje (tam bytes, always terminated).
    virtual bool puedeSerOrigen(char* mensaje, size_t tam) const;
    virtual bool admiteAnteriorClotoide(const EtClotoide& clotoide) const = 0;
    virtual bool admiteAnteriorCurva(const EtCurva& curva) const = 0;
    virtual bool admiteAnteriorRecta(const EtRecta& recta) const = 0;
    virtual bool admiteAnterior(const ElementoTrazado& elemento) const = 0;
    virtual bool admiteSiguienteClotoide(const EtClotoide& clotoide) const = 0;
    virtual bool admiteSiguienteCurva(const EtCurva& curva) const = 0;
    virtual bool admiteSiguienteRecta(const EtRecta& recta) const = 0;
    virtual bool admiteSiguiente(const ElementoTrazado& elemento) const = 0;
    // A new element at a signed offset (positive to the right).
    virtual ElementoTrazado* creaParalela(double desplazamiento) const = 0;
    // Cuts the element at a distance: this keeps the first part and the part
    // after it is returned (null, nothing changed, outside [0, length]).
    virtual ElementoTrazado* divide(double distancia) = 0;
    virtual bool esCurvaCircular(const void* ignorado = nullptr) const = 0;
    virtual bool setVertice(const VerticeEje& v);
    // The definition text, into a buffer of tam bytes (always terminated).
    virtual void escribeDefinicion(char* texto, size_t tam) const = 0;
    virtual void reservado1() = 0;
    // One listing line; false when the stream is in error or the write fails.
    virtual bool escribeListado(FILE* f) const = 0;
    virtual int getTipo() const = 0;
    virtual int getOpciones() const = 0;
    virtual int cumpleCondicion(int a, int b, int c) const;
    virtual int preparaCondicion();
    virtual int evaluaCondicion(int a, int b, int c);
    virtual bool esPrimero() const;
    // Whether cambiaMedida may change this element given its neighbours.
    virtual bool compruebaVecinos() const;
    virtual bool cambiaMedida(double valor) = 0;
    virtual bool trasladaA(const Punto3D& p) = 0;
    virtual bool giraA(double azimut) = 0;
    virtual const char* getNombreTipo() const = 0;
    virtual void reservado2(void* ignorado);
    virtual int esValido() const;

    double getAzimutInicial() const { return azimutInicial_; }
    double getLongitud() const { return longitud_; }
    double getPK() const { return pk_; }
    void setPK(double pk) { pk_ = pk; }
    void getPuntoInicial(Punto3D& p) const { p = puntoInicial_; }
    const Punto3D& getPuntoInicial() const { return puntoInicial_; }
    void getPuntoFinal(Punto3D& p) const;
    Punto3D getPuntoFinal() const;
    double getAzimutFinal() const;
    bool tieneAlineacion() const { return alineacion_ != nullptr; }
    Alineacion* getAlineacion() const { return alineacion_; }
    bool estaCalculado() const { return longitud_ > 0.0 && calculado_ != 0; }
    // The last failure text of a construction or a re-fit; null when none.
    const char* getMensaje() const { return mensaje_; }
    const char* getNombre1() const { return nombre1_; }
    const char* getNombre2() const { return nombre2_; }
    void setNombre1(const char* texto);
    void setNombre2(const char* texto);

    // Attaches the following element to this one's end (start point and
    // azimuth). False, nothing changed, when a clothoid and a curve would meet
    // with opposite senses or radii more than 0.001 apart.
    bool uneSiguiente(ElementoTrazado& siguiente) const;
    // Reverses the element when p is nearer its end than its start.
    void orientaDesde(const Punto3D& p);
    // The start becomes the end point and the end azimuth plus 200.
    void invierteInicio();
    // Azimuth (gon) -> mathematical angle (radians, [0, 2pi)).
    static double anguloDesdeAzimut(double azimut);

protected:
    // A member-wise copy (PK, names and owner kept), for divide.
    void copiaTodoDe(const ElementoTrazado& otro);
    // The identity an alignment gives an element (PK, names, reserved words,
    // owner), kept when an element takes another's geometry.
    struct Identidad {
        double pk = 0.0;
        int reservado1 = 0;
        int reservado2 = 0;
        char nombre1[TAM_NOMBRE] = {};
        char nombre2[TAM_NOMBRE] = {};
        Alineacion* alineacion = nullptr;
    };
    Identidad getIdentidad() const;
    void restauraIdentidad(const Identidad& id);

    // The shared trim of recorta: which part of this element is left once
    // the other (of the same kind) is taken off one of its ends.
    static constexpr int RECORTE_NINGUNO = 0;  // touches neither end: nothing changes
    static constexpr int RECORTE_INICIO = 1;   // keep the last `resto` metres
    static constexpr int RECORTE_FINAL = 2;    // keep the first `resto` metres
    // -1 when the other is not shorter; resto = this length - other length.
    int casoRecorte(const ElementoTrazado& otro, double tolerancia, double& resto) const;
    // The whole trim shared by the three kinds: false for another kind or an
    // element that is not shorter; otherwise the case of casoRecorte applied
    // through divide, so that the part kept lies on the element as it was (a
    // curve stays on its circle, a clothoid keeps A).
    template <typename T>
    static bool recortaElemento(T& elemento, const ElementoTrazado& otro, double tolerancia);
    // The index of this element in its alignment, -1 when none holds it.
    int getIndice() const;

    Punto3D puntoInicial_;
    const char* mensaje_ = nullptr;
    double azimutInicial_ = 0.0;
    double longitud_ = 0.0;
    int calculado_ = 0;
    int reservado1_ = 0;
    TEntidad entidad_;
    double pk_ = 0.0;
    char nombre1_[TAM_NOMBRE] = {};
    char nombre2_[TAM_NOMBRE] = {};
    int reservado2_ = 0;
    Alineacion* alineacion_ = nullptr;

private:
    friend class Alineacion;
    friend bool calculaCurvaConClotoides(EtRecta&, EtRecta&, double, double, double, bool, bool, EtClotoide&, EtCurva&,
                                         EtClotoide&);
};

template <typename T>
bool ElementoTrazado::recortaElemento(T& elemento, const ElementoTrazado& otro, double tolerancia) {
    if (otro.getTipo() != elemento.getTipo())
        return false;
    double resto = 0.0;
    const int caso = elemento.casoRecorte(otro, tolerancia, resto);
    if (caso < 0)
        return false;
    if (caso == RECORTE_INICIO) {
        ElementoTrazado* cola = elemento.divide(elemento.getLongitud() - resto);
        if (cola != nullptr) {
            const Identidad id = elemento.getIdentidad();
            elemento = static_cast<const T&>(*cola);
            elemento.restauraIdentidad(id);
            delete cola;
        }
    } else if (caso == RECORTE_FINAL) {
        delete elemento.divide(resto);
    }
    return true;
}

// A new element from an axis vertex: type 0 straight, 1 curve, 2 clothoid
// (which starts at radioAnterior when that is not 0); null for other types.
// The caller owns the element.
ElementoTrazado* creaElementoTrazado(const VerticeEje& v, double radioAnterior);
