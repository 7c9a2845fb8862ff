#pragma once
// An ordered list of owned alignment elements that form one continuous
// horizontal alignment: each element starts where the previous one ends, with
// the same azimuth (two straights may meet at an angle). Edits that change
// one element's defining value, move the alignment or turn one element
// re-fit the neighbours so that the chain stays continuous and tangent, and
// recompute the stations (PK).
//
// Every edit answers true when done. A failed edit leaves every element
// exactly as it was: the fits are tried on clones or on copies of the
// alignment, and only a successful one is applied.
//
// Radii in the vertex convention (positive turns right), lengths in metres,
// azimuths in gon.

#include "roadlib/trazado/elemento_trazado.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"
#include "roadlib/vector.h"

#include <memory>
#include <vector>

class Alineacion : protected Vector<ElementoTrazado*> {
public:
    Alineacion();
    // Copies clone every element (owned by the copy and pointing back to it),
    // keep each PK, recompute the stations from the first and clear the
    // modified flag.
    Alineacion(const Alineacion& otra);
    Alineacion& operator=(const Alineacion& otra);
    ~Alineacion() override;
    void copia(const Alineacion& otra);

    int getNumElementos() const { return Vector<ElementoTrazado*>::getNumElementos(); }
    // Element i; null outside [0, count).
    ElementoTrazado* getElementoTrazado(int i) const { return getElemento(i); }
    // The index of an element, -1 when the alignment does not hold it.
    int buscaElemento(const ElementoTrazado* e) const;
    // Appends an element and takes it over; its owner becomes this alignment.
    // Answers its index, or -1 when it cannot be stored (the element is then
    // deleted) or when an alignment already holds it (then left to that one).
    int anade(ElementoTrazado* e);
    void borraElementos();

    int getModificado() const { return modificado_; }

    // Stations from the first PK; clears the modified flag.
    void reestaciona(double pkInicial, bool notifica);
    // Stations of the elements after element i, from its PK and length.
    void reestacionaDesde(int i);

    // Moves the whole alignment so that e starts at p.
    bool trasladaA(const Punto3D& p, ElementoTrazado* e);
    // Turns e to start azimuth a; a curve or clothoid turns the whole
    // alignment about its start, a straight re-aims what follows it.
    bool giraA(double azimut, ElementoTrazado* e);
    bool cambiaLongitudRecta(double longitud, ElementoTrazado* e);
    // The length of a curve between neighbours is reached through its radius.
    bool cambiaLongitudCurva(double longitud, ElementoTrazado* e);
    // A clothoid's length (its parameter follows): at either end of the
    // alignment, or inside a group straight-clothoid-curve-clothoid-straight
    // (with ambas both clothoids of the group take the length).
    bool cambiaValorClotoide(double longitud, ElementoTrazado* e, bool ambas);
    // A curve's radius, in one of nine ways by the kinds of its neighbours.
    // With informa the reason of a failure goes to notificaMensaje.
    bool cambiaRadio(double radio, ElementoTrazado* e, bool informa);

    // Rigid moves of the elements after (before) element i: turned by da when
    // |da| > 0.0001, attached to element i's end (start), PK changed by dk.
    void mueveSiguientes(int i, double da, double dk);
    void mueveAnteriores(int i, double da, double dk);

private:
    bool cambiaRadioPrimera(int i, double radio);
    bool cambiaRadioUltima(int i, double radio);
    bool cambiaRadioEntreSimples(int codigo, int i, double radio, bool informa);
    bool ajustaTrasClotoide(int i, double radio, bool informa);
    bool ajustaAnteClotoide(int i, double radio, bool informa);
    bool cambiaRadioEntreClotoides(int i, double radio, bool informa);
    bool ajustaEntreClotoides(int i, double radio, bool informa);
    // The fit of cases 2, 5, 6, 7 and 8: each side of curve i is an outer
    // element (index, or -1 when it takes no part) whose length is solved and
    // the clothoid (index or -1) between it and the curve.
    bool ajustaCurva(int i, double radio, bool informa, int exterior1, int clotoide1, int exterior2, int clotoide2);
    bool cambiaClotoidesGrupo(int j, int i, double longitud, bool ambas);
    // Takes a built group straight-clothoid-curve-clothoid-straight from j on.
    bool aplicaGrupo(int j, const EtRecta& s1, const EtRecta& s2, const EtClotoide& k1, const EtCurva& c,
                     const EtClotoide& k2);
    // Puts the new elements in place of those from primero on when the chain
    // they make with their neighbours is continuous, tangent and compatible
    // in its radii; otherwise nothing changes.
    bool sustituye(int primero, std::vector<std::unique_ptr<ElementoTrazado>>& nuevos);
    // The other's geometry into destino, which keeps its PK, names and owner.
    static void asigna(ElementoTrazado* destino, const ElementoTrazado& origen);
    ElementoTrazado* elemento(int i) const { return getElemento(i); }
    int tipo(int i) const;

    int modificado_ = 0;
    int reservado_ = 0;
};
