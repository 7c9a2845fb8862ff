/*
 * Edits a chain of straights, curves and clothoids so that neighbours still meet and stay tangent
 * where they must. The chain owns its elements. A change of radius is worked out on clones:
 * neighbours are trimmed or their lengths solved until the curve fits, then the joints are tested
 * and the results copied into the existing elements, whose addresses therefore stay the same.
 * Edits of straights and of end elements act directly or after a trial. Successful edits set
 * modificado_, and stations follow from the first affected element.
 */
#include "roadlib/trazado/alineacion.h"

#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/construcciones.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

#include <cmath>
#include <memory>
#include <vector>

using trazado::distancia;

namespace {

// These must equal what getTipo() returns, because the code chooses its static_cast by them.
constexpr int RECTA = 1;
constexpr int CURVA = 2;
constexpr int CLOTOIDE = 3;
// Limits the Newton rounds of a fit; the searches over radii have limits of their own.
constexpr int MAX_ITERACIONES = 256;
constexpr double MINIMO = geo::TOLERANCIA;  // shortest length a fit may give an element
// What a re-fitted chain must keep at every joint it touches.
constexpr double HUECO_MAXIMO = 1e-6;  // metres
// Asked of a joint unless both its elements are straights, which may meet at a corner.
constexpr double GIRO_MAXIMO = 1e-4;   // gon

using Elemento = std::unique_ptr<ElementoTrazado>;

// clona() hands over ownership, so wrapping it at once frees the clone on an early return.
Elemento clon(const ElementoTrazado* e) { return Elemento(e->clona()); }

// A reversed clone of the element after a curve ends at the curve. Changing its length then moves
// the joint and leaves the far end where it is.
Elemento clonInvertido(const ElementoTrazado* e) {
    Elemento c = clon(e);
    c->invierte();
    return c;
}

// Refuses NaN and infinity as well as lengths too short to keep a direction.
bool longitudValida(double l) { return std::isfinite(l) && l > MINIMO; }

// Searches try many radii with informa off, so that a refused trial shows the user nothing.
void informaSi(bool informa, int modulo, int grupo, int indice) {
    if (informa)
        notificaMensaje(getTexto(modulo, grupo, indice));
}

// One side of a curve being re-fitted between its neighbours: an outer
// element whose length may be solved, and the clothoid (if any) that joins it
// to the curve with the curve's radius at its end. The second side is held
// reversed, so that both sides run towards the curve.
struct LadoAjuste {
    Elemento exterior;     // null when the outer element takes no part
    Elemento clotoide;     // null when the outer element touches the curve
    double sentido = 0.0;  // the curve's turn seen from this side (+1 right)
    // Ask this before longitud() or fijaLongitud(), which use the outer element without testing
    // it.
    bool variable() const { return exterior != nullptr; }
    double longitud() const { return exterior->getLongitud(); }

    // The length goes first, as it moves the outer element's end; the clothoid is then carried to
    // that new end. False means the two could not be joined.
    bool fijaLongitud(double l) {
        exterior->setLongitud(l);
        return clotoide == nullptr || exterior->uneSiguiente(*clotoide);
    }
    // The element that touches the curve: its end is the tangent point and its final azimuth the
    // tangent there. At least one of the two pointers must be set.
    const ElementoTrazado& ultimo() const { return clotoide != nullptr ? *clotoide : *exterior; }
    Punto3D junta() const { return ultimo().getPuntoFinal(); }
    // The curve's centre as this side sees it.
    Punto3D centro(double radio) const {
        // The centre lies square to the tangent. For a right-hand curve heading north at the
        // joint, the first side looks towards 0 + 100. A second side at a joint with the same
        // tangent runs at 200 with sentido -1 and looks towards 200 - 100, the same direction.
        return trazado::enAzimut(junta(), std::fabs(radio), ultimo().getAzimutFinal() + 100.0 * sentido);
    }
};

// The four residuals of a fit: each centre's distance from the other side's
// joint, against the radius, and the azimuths of both joints from both centres.
bool residuosPequenos(const LadoAjuste& l1, const LadoAjuste& l2, double radio) {
    const Punto3D t1 = l1.junta(), t2 = l2.junta();
    const Punto3D o1 = l1.centro(radio), o2 = l2.centro(radio);
    const double r = std::fabs(radio);
    const double d1 = distancia(t2, o1) - r;
    const double d2 = distancia(t1, o2) - r;
    const double g1 = trazado::pliegaAzimut(trazado::azimutHacia(o1, t2) - trazado::azimutHacia(o2, t2));
    const double g2 = trazado::pliegaAzimut(trazado::azimutHacia(o2, t1) - trazado::azimutHacia(o1, t1));
    // One number bounds both the metres and the gon.
    const double t = geo::TOLERANCIA;
    return std::fabs(d1) < t && std::fabs(d2) < t && std::fabs(g1) < t && std::fabs(g2) < t;
}

// The longest a curve may be made (setLongitud stops short of a whole turn).
double longitudMaxima(const ElementoTrazado& e) {
    // For a radius of 100 the limit is 628.3185 m less two tolerances. Asking for more would be
    // cut short silently, and the joint would then not lie where the solver believes.
    if (e.getTipo() == CURVA)
        return angulos::DOS_PI_EXACTO * static_cast<const EtCurva&>(e).getRadioAbsoluto() - 2.0 * geo::TOLERANCIA;
    return HUGE_VAL;
}

// Solves the lengths of the outer elements (one or two) so that both sides
// see the same centre, by Newton steps with a numerical Jacobian. The centre
// found (the mean of both) goes to centro. 0 on success, else the text index
// of group 5 or 15 of the failure: (5, 3) no admissible lengths, (15, 10) no
// step improves, (5, 5) no convergence.
struct FalloAjuste {
    // Each path of resuelveAjuste that returns false fills both fields first; the zeros stand only
    // until then.
    int grupo = 0;
    int indice = 0;
};

// Changes the sides while it tries lengths, and on failure leaves them at some trial, so they must
// be clones. centro is written as soon as both centres coincide, even if the later test of the
// residuals fails.
bool resuelveAjuste(LadoAjuste& l1, LadoAjuste& l2, double radio, Punto3D& centro, FalloAjuste& fallo) {
    LadoAjuste* lados[2] = {&l1, &l2};
    // Holds the sides that can move, so n is 0, 1 or 2 and u[k] belongs to variables[k], not to
    // lados[k].
    std::vector<LadoAjuste*> variables;
    for (LadoAjuste* l : lados)
        if (l->variable())
            variables.push_back(l);
    const size_t n = variables.size();

    // The vector between the two centres at the lengths the sides have at this moment; it does not
    // look at u. fija must therefore run before it.
    const auto residuo = [&](double& fx, double& fy) {
        const Punto3D a = l1.centro(radio), b = l2.centro(radio);
        fx = a.x - b.x;
        fy = a.y - b.y;
        return std::hypot(fx, fy);
    };
    // Stops at the first length it cannot set, with the earlier sides already changed. After a
    // refused call the sides match neither the old nor the new values until fija(u) restores them.
    const auto fija = [&](const double* u) {
        for (size_t k = 0; k < n; ++k)
            if (!longitudValida(u[k]) || u[k] > longitudMaxima(*variables[k]->exterior) ||
                !variables[k]->fijaLongitud(u[k]))
                return false;
        return true;
    };

    double u[2] = {0.0, 0.0};
    for (size_t k = 0; k < n; ++k)
        u[k] = variables[k]->longitud();
    double fx, fy;
    double norma = residuo(fx, fy);
    for (int it = 0; it < MAX_ITERACIONES; ++it) {
        // Converged far below the fit's own 0.001, so that the joints of the
        // chain meet to a small fraction of a millimetre.
        if (norma < 1e-9) {
            const Punto3D a = l1.centro(radio), b = l2.centro(radio);
            centro = puntoMedio(a, b);
            // Equal centres alone do not prove a usable joint, so distances and directions are
            // tested as well.
            if (residuosPequenos(l1, l2, radio))
                return true;
            fallo = {15, 10};
            return false;
        }
        // With nothing to move, only centres that coincide from the start could have succeeded.
        if (n == 0) {
            fallo = {15, 10};
            return false;
        }
        // Jacobian by central differences.
        double jx[2] = {0.0, 0.0}, jy[2] = {0.0, 0.0};
        for (size_t k = 0; k < n; ++k) {
            // The probe grows with the length, from 1e-5 m up to 2.5 mm for 250 m, so that it does
            // not drown in rounding on long elements.
            const double h = 1e-5 * std::max(1.0, u[k]);
            double v[2] = {u[0], u[1]};
            double fxm, fym, fxp, fyp;
            v[k] = u[k] + h;
            const bool mas = fija(v);
            residuo(fxp, fyp);
            v[k] = u[k] - h;
            const bool menos = fija(v);
            residuo(fxm, fym);
            // Back to the current lengths before the next column is measured; otherwise it would
            // contain this column's probe too.
            fija(u);
            // Neither a little longer nor a little shorter is allowed, so there is no slope to
            // follow.
            if (!mas && !menos) {
                fallo = {5, 3};
                return false;
            }
            // At a limit, such as a length barely above MINIMO, one probe is refused. Its residual
            // is then worthless and the slope is taken from the other side and the current point.
            if (mas && menos) {
                jx[k] = (fxp - fxm) / (2.0 * h);
                jy[k] = (fyp - fym) / (2.0 * h);
            } else if (mas) {
                jx[k] = (fxp - fx) / h;
                jy[k] = (fyp - fy) / h;
            } else {
                jx[k] = (fx - fxm) / h;
                jy[k] = (fy - fym) / h;
            }
        }
        double paso[2] = {0.0, 0.0};
        if (n == 2) {
            // For two straights the columns are unit directions, so the determinant is the sine of
            // the angle between them up to sign. Near zero they are parallel and lengthening them
            // cannot steer the centre in both axes.
            const double det = jx[0] * jy[1] - jx[1] * jy[0];
            if (std::fabs(det) < 1e-12) {
                fallo = {15, 10};
                return false;
            }
            // Cramer's rule for the step that cancels the gap in the linear model, that is,
            // Jacobian times paso equals minus (fx, fy).
            paso[0] = (-fx * jy[1] + fy * jx[1]) / det;
            paso[1] = (-jx[0] * fy + jy[0] * fx) / det;
        } else {
            // One length for two conditions: the least-squares step.
            const double jj = jx[0] * jx[0] + jy[0] * jy[0];
            // The centre hardly moves with the length, so dividing would give a meaningless step.
            if (jj < 1e-24) {
                fallo = {15, 10};
                return false;
            }
            paso[0] = -(jx[0] * fx + jy[0] * fy) / jj;
        }
        // Halve the step until it improves on an admissible length.
        bool mejora = false;
        // Starts with the full step and can shrink it to about 2e-9 of itself. The continue on a
        // refused length still passes through the halving.
        double lambda = 1.0;
        for (int intento = 0; intento < 30 && !mejora; ++intento, lambda *= 0.5) {
            double v[2] = {u[0] + lambda * paso[0], u[1] + lambda * paso[1]};
            if (!fija(v))
                continue;
            double gx, gy;
            const double nueva = residuo(gx, gy);
            // Strictly smaller, so the gap falls with each accepted step and a NaN is never
            // accepted.
            if (nueva < norma) {
                u[0] = v[0];
                u[1] = v[1];
                fx = gx;
                fy = gy;
                norma = nueva;
                mejora = true;
            }
        }
        if (!mejora) {
            // The last trial left the sides at lengths that did not help, so the best ones go back
            // before anything else is read from them.
            fija(u);
            if (norma < 1e-7) {
                // As close as the arithmetic allows.
                norma = 0.0;
                // Sends the next round into the convergence branch, where the residuals still have
                // to pass before the fit counts as good.
                continue;
            }
            fallo = {15, 10};
            return false;
        }
    }
    fallo = {5, 5};
    return false;
}

}  // namespace

Alineacion::Alineacion() = default;

// The base starts empty on purpose: copying it would copy the pointers, and both alignments would
// delete the same elements.
Alineacion::Alineacion(const Alineacion& otra) : Vector<ElementoTrazado*>() { copia(otra); }

Alineacion& Alineacion::operator=(const Alineacion& otra) {
    if (this != &otra)
        copia(otra);
    return *this;
}

Alineacion::~Alineacion() { borraElementos(); }

// The old elements are deleted before the new ones are cloned, so pointers into the target are
// dead after an assignment. The self test must come first, or the source would be emptied.
void Alineacion::copia(const Alineacion& otra) {
    if (this == &otra)
        return;
    borraElementos();
    for (int k = 0; k < otra.getNumElementos(); ++k) {
        ElementoTrazado* c = otra.elemento(k)->clona();
        c->setPK(otra.elemento(k)->getPK());
        anade(c);
    }
    reservado_ = otra.reservado_;
    // Only the first element's station is kept; the others are added up again from the lengths.
    if (getNumElementos() > 0)
        reestaciona(elemento(0)->getPK(), false);
    modificado_ = 0;
}

// Compares addresses and does not look inside the element, so the answer concerns this very object
// and not an equal one. Null gives -1.
int Alineacion::buscaElemento(const ElementoTrazado* e) const {
    if (e == nullptr)
        return -1;
    for (int k = 0; k < getNumElementos(); ++k)
        if (elemento(k) == e)
            return k;
    return -1;
}

// On success the alignment owns the element and will delete it. If the append itself fails the
// element is deleted here, whereas one refused as already held stays with its holder.
int Alineacion::anade(ElementoTrazado* e) {
    if (e == nullptr)
        return -1;
    // An element that an alignment (this one or another) already holds is
    // not taken: it would be deleted twice.
    if (e->alineacion_ != nullptr && e->alineacion_->buscaElemento(e) >= 0)
        return -1;
    const int i = Vector<ElementoTrazado*>::anade(e);
    if (i < 0) {
        delete e;
        return -1;
    }
    e->alineacion_ = this;
    return i;
}

void Alineacion::borraElementos() {
    // Deletion comes before the count is cleared, since the count is what the loop runs on.
    for (int k = 0; k < getNumElementos(); ++k)
        delete elemento(k);
    setNumElementos(0);
}

int Alineacion::tipo(int i) const {
    const ElementoTrazado* e = elemento(i);
    // 0 matches none of the three codes. The edits rely on it when they ask for tipo(i - 1) or
    // tipo(i + 3) past the ends of the chain.
    return e != nullptr ? e->getTipo() : 0;
}

void Alineacion::reestaciona(double pkInicial, bool notifica) {
    // Neighbour notification points exist here but nothing listens to them.
    (void)notifica;
    // Each station is the previous one plus the previous length: from 10 with lengths 100 and 50,
    // the stations are 10, 110 and, for a third element, 160.
    double pk = pkInicial;
    for (int k = 0; k < getNumElementos(); ++k) {
        elemento(k)->setPK(pk);
        pk += elemento(k)->getLongitud();
    }
    // Also clears the mark, so an edit that calls this has to set modificado_ afterwards.
    modificado_ = 0;
}

// Element i keeps its station, and the ones behind it are added up from there. Unlike reestaciona
// it leaves modificado_ alone.
void Alineacion::reestacionaDesde(int i) {
    if (i < 0 || i >= getNumElementos())
        return;
    for (int k = i + 1; k < getNumElementos(); ++k)
        elemento(k)->setPK(elemento(k - 1)->getPK() + elemento(k - 1)->getLongitud());
}

// Rebuilds the chain behind i from its present end. With da and dk at zero it still has an effect:
// the elements are shifted to meet that end without being turned.
void Alineacion::mueveSiguientes(int i, double da, double dk) {
    if (i < 0 || i >= getNumElementos())
        return;
    Punto3D p = elemento(i)->getPuntoFinal();
    for (int j = i + 1; j < getNumElementos(); ++j) {
        ElementoTrazado* e = elemento(j);
        // The turn is applied before the start point, and the end is read last because it depends
        // on both. Turns up to 0.0001 gon are skipped.
        if (std::fabs(da) > 0.0001)
            e->setAzimutInicial(trazado::reduceAzimut(e->getAzimutInicial() + da));
        e->setPK(e->getPK() + dk);
        e->setPuntoInicial(p);
        p = e->getPuntoFinal();
    }
}

void Alineacion::mueveAnteriores(int i, double da, double dk) {
    if (i < 0 || i >= getNumElementos())
        return;
    // Works outwards from the start of element i, which must already be in its final place.
    Punto3D p = elemento(i)->getPuntoInicial();
    for (int j = i - 1; j >= 0; --j) {
        ElementoTrazado* e = elemento(j);
        // Reversed, the element starts at the joint it shares with the one already placed, so
        // setting its start point pins that joint. The same da serves, because turning an element
        // turns its reverse by as much.
        e->invierte();
        if (std::fabs(da) > 0.0001)
            e->setAzimutInicial(trazado::reduceAzimut(e->getAzimutInicial() + da));
        e->setPuntoInicial(p);
        e->invierte();
        e->setPK(e->getPK() + dk);
        // Read after reversing back: it is now the element's real start, where the one before has
        // to end.
        p = e->getPuntoInicial();
    }
}

bool Alineacion::trasladaA(const Punto3D& p, ElementoTrazado* e) {
    const int i = buscaElemento(e);
    if (i < 0 || !std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    // Taken once before the loop, because the loop moves e as well. From a start at (10, 0) to
    // (12, 5), the whole chain shifts by (2, 5).
    const Punto3D d = p - e->getPuntoInicial();
    for (int k = 0; k < getNumElementos(); ++k)
        elemento(k)->setPuntoInicial(elemento(k)->getPuntoInicial() + d);
    modificado_ = 1;
    return true;
}

bool Alineacion::giraA(double azimut, ElementoTrazado* e) {
    const int i = buscaElemento(e);
    if (i < 0 || !std::isfinite(azimut))
        return false;
    azimut = trazado::reduceAzimut(azimut);
    const double da = trazado::pliegaAzimut(azimut - e->getAzimutInicial());
    // A curve or clothoid is tangent to its neighbours, so everything turns with it, about its own
    // start point.
    if (e->getTipo() != RECTA) {
        e->setAzimutInicial(azimut);
        mueveSiguientes(i, da, 0.0);
        mueveAnteriores(i, da, 0.0);
        modificado_ = 1;
        return true;
    }
    // A straight drags the part before it only when a curve or clothoid touches it. Another
    // straight there keeps its direction, and the corner between them changes its angle.
    const bool giraAnterior = tipo(i - 1) == CURVA || tipo(i - 1) == CLOTOIDE;
    const bool giraSiguiente = tipo(i + 1) == CURVA || tipo(i + 1) == CLOTOIDE;
    e->setAzimutInicial(azimut);
    if (giraAnterior)
        mueveAnteriores(i, da, 0.0);
    if (giraSiguiente) {
        mueveSiguientes(i, da, 0.0);
    } else if (tipo(i + 2) == CURVA || tipo(i + 2) == CLOTOIDE) {
        // The next straight leads into a curve or clothoid and has to keep its azimuth to stay
        // tangent, so the rest is shifted without turning.
        mueveSiguientes(i, 0.0, 0.0);
    } else if (i + 1 < getNumElementos()) {
        // A straight followed by straights or by nothing: aimed again from the
        // turned straight's end to its own end.
        ElementoTrazado* siguiente = elemento(i + 1);
        const Punto3D inicio = e->getPuntoFinal();
        // Read before the next straight is moved, as this is the end it has to keep.
        const Punto3D fin = siguiente->getPuntoFinal();
        siguiente->setPuntoInicial(inicio);
        siguiente->setAzimutInicial(trazado::azimutHacia(inicio, fin));
        siguiente->setLongitud(distancia(inicio, fin));
        // The next straight has a new length, so the stations behind it change.
        reestacionaDesde(i);
    }
    modificado_ = 1;
    return true;
}

bool Alineacion::cambiaLongitudRecta(double longitud, ElementoTrazado* e) {
    const int i = buscaElemento(e);
    if (i < 0 || e->getTipo() != RECTA || !longitudValida(longitud))
        return false;
    const int n = getNumElementos();
    if (i == 0) {
        // The first straight grows at its free start, so its end and the rest of the chain stay
        // put. From 100 to 120 m its station drops by 20, and the following stations remain true.
        const double antes = e->getLongitud();
        e->invierte();
        e->setLongitud(longitud);
        e->invierte();
        e->setPK(e->getPK() + antes - e->getLongitud());
        if (n == 1)
            reestaciona(e->getPK(), false);
    } else if (i == n - 1) {
        // Nothing follows the last straight, so its end may simply move.
        e->setLongitud(longitud);
    } else {
        // The next straight is aimed again from the new end to its own end;
        // an element turning after it would lose its tangency.
        if (tipo(i + 1) != RECTA || (i + 2 < n && tipo(i + 2) != RECTA))
            return false;
        // The new end is tried on a copy, so that a refusal leaves the chain untouched.
        EtRecta prueba(*static_cast<EtRecta*>(e));
        prueba.setLongitud(longitud);
        const Punto3D inicio = prueba.getPuntoFinal();
        const Punto3D fin = elemento(i + 1)->getPuntoFinal();
        if (!longitudValida(distancia(inicio, fin)))
            return false;
        e->setLongitud(longitud);
        ElementoTrazado* siguiente = elemento(i + 1);
        siguiente->setPuntoInicial(inicio);
        siguiente->setAzimutInicial(trazado::azimutHacia(inicio, fin));
        siguiente->setLongitud(distancia(inicio, fin));
        reestacionaDesde(i);
    }
    modificado_ = 1;
    return true;
}

// longitud is the wanted length, reached by changing the parameter. A clothoid at either end of
// the chain is handled by itself; one inside must belong to a group of straight, clothoid, curve,
// clothoid and straight. ambas has an effect only inside such a group.
bool Alineacion::cambiaValorClotoide(double longitud, ElementoTrazado* e, bool ambas) {
    const int i = buscaElemento(e);
    if (i < 0 || e->getTipo() != CLOTOIDE || !longitudValida(longitud))
        return false;
    auto* k = static_cast<EtClotoide*>(e);
    const int n = getNumElementos();
    if (i == 0 || i == n - 1) {
        // Tried on a clone first: equal radii leave no parameter to change,
        // and the result must be a valid clothoid.
        EtClotoide prueba(*k);
        if (i == 0)
            prueba.invierte();
        if (!prueba.ajustaParametro(longitud) || !prueba.estaCalculado())
            return false;
        if (i == 0) {
            const double antes = k->getLongitud();
            k->invierte();
            k->ajustaParametro(longitud);
            if (n > 1) {
                ElementoTrazado* segundo = elemento(1);
                // Reversed, the second element ends where the reversed clothoid begins, so it can
                // seat the clothoid at their joint. Both are turned back afterwards.
                segundo->invierte();
                segundo->uneSiguiente(*k);
                segundo->invierte();
            }
            k->invierte();
            // The free start has moved, so the station absorbs the change in length and the
            // stations behind stay as they were.
            k->setPK(k->getPK() + antes - k->getLongitud());
        } else {
            k->ajustaParametro(longitud);
        }
        modificado_ = 1;
        return true;
    }
    const int anterior = tipo(i - 1), siguiente = tipo(i + 1);
    if ((anterior == RECTA && siguiente == RECTA) || (anterior == CLOTOIDE && siguiente == CLOTOIDE))
        return false;
    // Index of the group's first straight: for a clothoid at i = 3 behind its curve it is 0, and
    // for one at i = 1 before the curve also 0.
    int j;
    if (anterior == RECTA && siguiente == CURVA && tipo(i + 2) == CLOTOIDE && tipo(i + 3) == RECTA)
        j = i - 1;
    else if (siguiente == RECTA && anterior == CURVA && i - 3 >= 0 && tipo(i - 2) == CLOTOIDE && tipo(i - 3) == RECTA)
        j = i - 3;
    else
        return false;
    const bool hecho = cambiaClotoidesGrupo(j, i, longitud, ambas);
    if (hecho)
        modificado_ = 1;
    return hecho;
}

// j is the group's first straight and i the clothoid being edited. The caller has checked the five
// types, which the casts below depend on.
bool Alineacion::cambiaClotoidesGrupo(int j, int i, double longitud, bool ambas) {
    auto* s1 = static_cast<EtRecta*>(elemento(j));
    auto* k1 = static_cast<EtClotoide*>(elemento(j + 1));
    auto* c = static_cast<EtCurva*>(elemento(j + 2));
    auto* k2 = static_cast<EtClotoide*>(elemento(j + 3));
    auto* s2 = static_cast<EtRecta*>(elemento(j + 4));
    EtRecta s1b(*s1);
    EtRecta s2b(*s2);
    s2b.invierte();
    const double radio = c->getRadioAbsoluto();
    // The clothoid that is not being edited keeps its present parameter unless ambas asks for the
    // same length on both.
    double a1 = k1->getParametro();
    double a2 = k2->getParametro();
    if (i == j + 1 || ambas) {
        // The copy only serves to find the parameter that gives the wanted length between the same
        // two radii.
        EtClotoide prueba(*k1);
        if (!prueba.ajustaParametro(longitud))
            return false;
        a1 = prueba.getParametro();
    }
    if (i == j + 3 || ambas) {
        EtClotoide prueba(*k2);
        if (!prueba.ajustaParametro(longitud))
            return false;
        a2 = prueba.getParametro();
    }
    EtClotoide nk1, nk2;
    EtCurva nc;
    if (!calculaCurvaConClotoides(s1b, s2b, radio, a1, a2, true, true, nk1, nc, nk2)) {
        notificaMensaje(nk1.getMensaje());
        return false;
    }
    return aplicaGrupo(j, s1b, s2b, nk1, nc, nk2);
}

// A curve at an end of the chain keeps its radius and moves its free end. Between neighbours the
// length is a result of the fit, so the radius is searched for instead.
bool Alineacion::cambiaLongitudCurva(double longitud, ElementoTrazado* e) {
    const int i = buscaElemento(e);
    if (i < 0 || e->getTipo() != CURVA || !longitudValida(longitud))
        return false;
    auto* curva = static_cast<EtCurva*>(e);
    const int n = getNumElementos();
    if (i == 0 || i == n - 1) {
        // An arc of a full turn or more would cover itself.
        if (longitud >= angulos::DOS_PI_EXACTO * curva->getRadioAbsoluto())
            return false;
        if (i == 0) {
            const double antes = curva->getLongitud();
            curva->invierte();
            curva->setLongitud(longitud);
            curva->invierte();
            curva->setPK(curva->getPK() + antes - curva->getLongitud());
            if (n == 1)
                reestaciona(curva->getPK(), false);
        } else {
            curva->setLongitud(longitud);
        }
        modificado_ = 1;
        return true;
    }
    // The length of a curve between neighbours follows from its radius: a
    // bracketed search over radii of the curve's own sense, on copies.
    const double l0 = curva->getLongitud();
    const double r0 = curva->getRadioAbsoluto();
    const double signo = curva->getRadioEje() >= 0.0 ? 1.0 : -1.0;
    // Takes the element by index, since a copy of the alignment has other addresses.
    const auto longitudEn = [i](const Alineacion& a) { return a.elemento(i)->getLongitud(); };
    double radioBajo, longitudBaja, radioAlto, longitudAlta;
    double resultado = 0.0;
    // To shorten, the search lies between nothing and the present curve, on the footing that a
    // smaller radius gives a shorter arc.
    if (longitud < l0) {
        radioBajo = 0.0;
        longitudBaja = 0.0;
        radioAlto = r0;
        longitudAlta = l0;
    } else {
        radioBajo = r0;
        longitudBaja = l0;
        radioAlto = r0;
        longitudAlta = l0;
        Alineacion prueba(*this);
        double r = r0, l = l0;
        for (int it = 0; it < 100; ++it) {
            if (std::fabs(longitud - l) < 0.0001) {
                resultado = r;
                break;
            }
            if (l > longitud) {
                radioAlto = r;
                longitudAlta = l;
                break;
            }
            // Between two straights the arc is proportional to the radius, so one step is enough:
            // 50 m at radius 100, wanted 60, tries 120. With clothoids or curved neighbours it
            // takes several.
            r *= longitud / l;
            // The trials stay quiet: a refused edit gives one message, below.
            if (!prueba.cambiaRadio(signo * r, prueba.elemento(i), false)) {
                radioAlto = r;
                // There is no length for a refused radius; one metre above the target keeps the
                // bracket valid, and the search below pulls the limit in.
                longitudAlta = longitud + 1.0;
                break;
            }
            l = longitudEn(prueba);
        }
    }
    // Zero means not found yet; the growing phase may already have hit the length.
    if (!(resultado > 0.0)) {
        Alineacion prueba(*this);
        for (int it = 0;
             it < 200 && longitudBaja < longitud && longitud < longitudAlta && longitudAlta - longitudBaja >= 0.0001;
             ++it) {
            // Interpolates on the line through both limits: for 0 to 50 m over radii 0 to 100, a
            // wanted 30 m gives t = 0.6 and radius 60.
            const double t = (longitud - longitudBaja) / (longitudAlta - longitudBaja);
            double r = radioBajo + t * (radioAlto - radioBajo);
            // Written as a negation so that NaN also falls back to the midpoint.
            if (!(r >= std::min(radioBajo, radioAlto) && r <= std::max(radioBajo, radioAlto)))
                r = 0.5 * (radioBajo + radioAlto);
            if (prueba.cambiaRadio(signo * r, prueba.elemento(i), false)) {
                const double l = longitudEn(prueba);
                if (std::fabs(l - longitud) < 0.0001) {
                    resultado = r;
                    break;
                }
                if (l < longitud) {
                    radioBajo = r;
                    longitudBaja = l;
                } else {
                    radioAlto = r;
                    longitudAlta = l;
                }
            } else if (longitud >= l0) {
                // A refused radius gives no length to compare. The limit on the far side from the
                // present curve is brought halfway in, its length with it, so that the
                // interpolation moves towards radii that fit.
                radioAlto = 0.5 * (radioBajo + radioAlto);
                longitudAlta = 0.5 * (longitudBaja + longitudAlta);
            } else {
                radioBajo = 0.5 * (radioBajo + radioAlto);
                longitudBaja = 0.5 * (longitudBaja + longitudAlta);
            }
        }
    }
    if (!(resultado > 0.0)) {
        notificaMensaje(getTexto(4, 5, 6));
        return false;
    }
    // The only change to the real chain: the trials ran on copies, and now the found radius is
    // applied with messages on.
    return cambiaRadio(signo * resultado, e, true);
}

// radio is signed, positive to the right. The position in the chain and the types of both
// neighbours decide which method does the work, and a refusal leaves the chain as it was.
bool Alineacion::cambiaRadio(double radio, ElementoTrazado* e, bool informa) {
    const int i = buscaElemento(e);
    if (i < 0 || e->getTipo() != CURVA || !std::isfinite(radio) || std::fabs(radio) < geo::TOLERANCIA)
        return false;
    // A clothoid beside the curve keeps its other radius: it cannot join
    // radii of opposite senses.
    for (int k : {i - 1, i + 1}) {
        if (tipo(k) != CLOTOIDE)
            continue;
        const auto* clotoide = static_cast<const EtClotoide*>(elemento(k));
        // The clothoid's far end, away from this curve. If it has radius 200, a new radius of -150
        // gives a negative product and is refused.
        const double otro = k < i ? clotoide->getRadioInicial() : clotoide->getRadioFinal();
        if (std::fabs(otro) >= geo::TOLERANCIA && otro * radio < 0.0)
            return false;
    }
    const int n = getNumElementos();
    bool hecho;
    if (i == 0) {
        hecho = cambiaRadioPrimera(i, radio);
    } else if (i == n - 1) {
        hecho = cambiaRadioUltima(i, radio);
    } else {
        const int anterior = tipo(i - 1), siguiente = tipo(i + 1);
        // Packs both neighbours into one number, the one before as 0, 1 or 2 and the one after as
        // 0, 3 or 6. A curve before and a clothoid after give 7; only 8, two clothoids, reaches
        // the default.
        const int codigo = (anterior == CURVA      ? 1
                            : anterior == CLOTOIDE ? 2
                                                   : 0) +
                           (siguiente == CURVA      ? 3
                            : siguiente == CLOTOIDE ? 6
                                                    : 0);
        switch (codigo) {
        case 0:
        case 1:
        case 3:
        case 4: hecho = cambiaRadioEntreSimples(codigo, i, radio, informa); break;
        case 2:
        case 5: hecho = ajustaTrasClotoide(i, radio, informa); break;
        case 6:
        case 7: hecho = ajustaAnteClotoide(i, radio, informa); break;
        default: hecho = cambiaRadioEntreClotoides(i, radio, informa); break;
        }
    }
    if (hecho)
        modificado_ = 1;
    return hecho;
}

// Copies the values but keeps the target's own identity, saved before the assignment and put back
// after it. origen must be of the target's class, since the cast goes by destino alone.
void Alineacion::asigna(ElementoTrazado* destino, const ElementoTrazado& origen) {
    const ElementoTrazado::Identidad id = destino->getIdentidad();
    switch (destino->getTipo()) {
    case RECTA: *static_cast<EtRecta*>(destino) = static_cast<const EtRecta&>(origen); break;
    case CURVA: *static_cast<EtCurva*>(destino) = static_cast<const EtCurva&>(origen); break;
    default: *static_cast<EtClotoide*>(destino) = static_cast<const EtClotoide&>(origen); break;
    }
    destino->restauraIdentidad(id);
}

// Writes a run of re-fitted elements into the chain, starting at primero. nuevos must follow the
// chain's order and types one by one. Nothing is written until each joint has passed, including
// those with the untouched neighbours at both ends.
bool Alineacion::sustituye(int primero, std::vector<std::unique_ptr<ElementoTrazado>>& nuevos) {
    std::vector<const ElementoTrazado*> cadena;
    if (primero > 0)
        cadena.push_back(elemento(primero - 1));
    for (const auto& e : nuevos)
        cadena.push_back(e.get());
    const int despues = primero + static_cast<int>(nuevos.size());
    if (despues < getNumElementos())
        cadena.push_back(elemento(despues));
    for (size_t k = 0; k + 1 < cadena.size(); ++k) {
        const ElementoTrazado& a = *cadena[k];
        const ElementoTrazado& b = *cadena[k + 1];
        // Asks for "not within the limit" rather than "beyond it", so that a NaN distance is
        // refused as well.
        if (!(distancia(a.getPuntoFinal(), b.getPuntoInicial()) <= HUECO_MAXIMO))
            return false;
        if (!(a.getTipo() == RECTA && b.getTipo() == RECTA) &&
            !(trazado::difAzimut(a.getAzimutFinal(), b.getAzimutInicial()) <= GIRO_MAXIMO))
            return false;
        // The elements themselves have a say too, each about its neighbour.
        if (!a.admiteSiguiente(b) || !b.admiteAnterior(a) || !(a.getLongitud() >= 0.0))
            return false;
    }
    for (size_t k = 0; k < nuevos.size(); ++k)
        asigna(elemento(primero + static_cast<int>(k)), *nuevos[k]);
    reestacionaDesde(primero);
    return true;
}

bool Alineacion::cambiaRadioPrimera(int i, double radio) {
    std::vector<Elemento> nuevos;
    Elemento curva = clon(elemento(i));
    auto& c = static_cast<EtCurva&>(*curva);
    if (tipo(i + 1) == CLOTOIDE) {
        // The clothoid keeps its far end and its parameter; the curve keeps
        // its end direction and is attached to the clothoid's new near end.
        Elemento clotoide = clonInvertido(elemento(i + 1));
        auto& k = static_cast<EtClotoide&>(*clotoide);
        // The reversed clothoid ends at the curve and sees it turn the other way, so a radius of
        // 300 becomes -300. Its start, the far end, stays fixed.
        k.setRadioFinal(-radio);
        c.invierte();
        // Reversed, the internal radius is the forward curve's vertex radius.
        c.cambiaRadio(radio);
        // A clothoid of no length need not be calculated; any other must be before the curve can
        // be attached to its end.
        if ((k.getLongitud() > 0.0 && !k.estaCalculado()) || !k.uneSiguiente(c))
            return false;
        c.invierte();
        k.invierte();
        // In the chain's order, curve first, as sustituye pairs them by position.
        nuevos.push_back(std::move(curva));
        nuevos.push_back(std::move(clotoide));
    } else {
        // Turned round, the curve starts at the joint with its neighbour, so the new radius moves
        // the free end instead.
        c.invierte();
        c.cambiaRadio(radio);
        c.invierte();
        nuevos.push_back(std::move(curva));
    }
    return sustituye(i, nuevos);
}

bool Alineacion::cambiaRadioUltima(int i, double radio) {
    std::vector<Elemento> nuevos;
    Elemento curva = clon(elemento(i));
    auto& c = static_cast<EtCurva&>(*curva);
    // The curve stores its radius with the sign opposite to the axis's, hence the minus; the
    // clothoid below takes it as given.
    c.cambiaRadio(-radio);
    if (tipo(i - 1) == CLOTOIDE) {
        Elemento clotoide = clon(elemento(i - 1));
        auto& k = static_cast<EtClotoide&>(*clotoide);
        k.setRadioFinal(radio);
        if ((k.getLongitud() > 0.0 && !k.estaCalculado()) || !k.uneSiguiente(c))
            return false;
        nuevos.push_back(std::move(clotoide));
        nuevos.push_back(std::move(curva));
        return sustituye(i - 1, nuevos);
    }
    nuevos.push_back(std::move(curva));
    return sustituye(i, nuevos);
}

// Re-fits a curve whose neighbours are straights or curves, as a fillet between them. Only the
// size of the radius is used here; the sense comes from the fillet found.
bool Alineacion::cambiaRadioEntreSimples(int codigo, int i, double radio, bool informa) {
    const ElementoTrazado* anterior = elemento(i - 1);
    const ElementoTrazado* siguiente = elemento(i + 1);
    const auto* curva = static_cast<const EtCurva*>(elemento(i));
    // Working copies, both running towards the curve. The fillet trims them, and their lengths are
    // what is read back afterwards.
    Elemento p = clon(anterior);
    Elemento n = clonInvertido(siguiente);
    // The old tangent points rank the candidate fillets.
    const Punto3D tangente1 = anterior->getPuntoFinal();
    const Punto3D tangente2 = siguiente->getPuntoInicial();
    if (codigo == 4) {
        // Between two curves, each one is aimed at the other's centre instead of at the crossing
        // of the tangents.
        p->setPuntoFinal(static_cast<const EtCurva*>(siguiente)->getCentro());
        n->setPuntoFinal(static_cast<const EtCurva*>(anterior)->getCentro());
    } else {
        // The neighbours are extended beyond the old curve, to the crossing
        // of its end tangents, so that the new fillet finds them.
        Punto3D v;
        if (!curva->getVerticeTangentes(v)) {
            informaSi(informa, 4, 5, 2);
            return false;
        }
        p->setPuntoFinal(v);
        n->setPuntoFinal(v);
    }
    EtCurva enlace;
    const double r = std::fabs(radio);
    bool hecho = false;
    switch (codigo) {
    case 0: hecho = enlace.enlazaRectas(static_cast<EtRecta&>(*p), static_cast<EtRecta&>(*n), r, true, true); break;
    case 1:
        // The straight goes first whatever the order in the chain, so with the curve in front both
        // the elements and the old tangent points change places.
        hecho = enlace.enlazaRectaCurva(static_cast<EtRecta&>(*n), static_cast<EtCurva&>(*p), r, true, &tangente2,
                                        &tangente1);
        break;
    case 3:
        hecho = enlace.enlazaRectaCurva(static_cast<EtRecta&>(*p), static_cast<EtCurva&>(*n), r, true, &tangente1,
                                        &tangente2);
        break;
    default:
        hecho = enlace.enlazaCurvas(static_cast<EtCurva&>(*p), static_cast<EtCurva&>(*n), r, true, -1, &tangente1,
                                    &tangente2);
        break;
    }
    if (!hecho) {
        if (informa)
            notificaMensaje(enlace.getMensaje());
        return false;
    }
    // The neighbours keep their far ends and take the trimmed lengths.
    std::vector<Elemento> nuevos;
    nuevos.push_back(clon(anterior));
    nuevos[0]->setLongitud(p->getLongitud());
    Elemento c = clon(curva);
    static_cast<EtCurva&>(*c).setArco(enlace.getCentro(), enlace.getRadio(), enlace.getAnguloInicial(),
                                      enlace.getAnguloFinal());
    // The arc comes from the fillet without regard to the chain's direction; it has to start where
    // the previous element now ends.
    c->orientaDesde(nuevos[0]->getPuntoFinal());
    nuevos.push_back(std::move(c));
    nuevos.push_back(clonInvertido(siguiente));
    // Set while reversed, so the trimming happens at the curve and the far end keeps its exact
    // place.
    nuevos[2]->setLongitud(n->getLongitud());
    nuevos[2]->invierte();
    // setLongitud would have cut a longer arc short, so such a fit is turned down even if the
    // joints were to pass.
    if (p->getLongitud() > longitudMaxima(*anterior) || n->getLongitud() > longitudMaxima(*siguiente) ||
        !sustituye(i - 1, nuevos)) {
        informaSi(informa, 4, 5, 5);
        return false;
    }
    return true;
}

// Fits the curve at i by solving the lengths of its outer neighbours. An index of -1 says that the
// element is missing or takes no part; a side with a clothoid and no outer element stays anchored
// at the clothoid's start.
bool Alineacion::ajustaCurva(int i, double radio, bool informa, int exterior1, int clotoide1, int exterior2,
                             int clotoide2) {
    const auto* curva = static_cast<const EtCurva*>(elemento(i));
    const double sentido = radio > 0.0 ? 1.0 : -1.0;
    LadoAjuste lado1, lado2;
    lado1.sentido = sentido;
    // The second side runs against the chain, so the same curve turns the other way for it.
    lado2.sentido = -sentido;
    if (clotoide1 >= 0) {
        lado1.clotoide = clon(elemento(clotoide1));
        // The clothoid takes the new radius before it is joined, since that changes its length and
        // its direction at the curve.
        static_cast<EtClotoide&>(*lado1.clotoide).setRadioFinal(radio);
    }
    if (exterior1 >= 0) {
        lado1.exterior = clon(elemento(exterior1));
        if (lado1.clotoide != nullptr && !lado1.exterior->uneSiguiente(*lado1.clotoide))
            return false;
    }
    if (clotoide2 >= 0) {
        lado2.clotoide = clonInvertido(elemento(clotoide2));
        static_cast<EtClotoide&>(*lado2.clotoide).setRadioFinal(-radio);
    }
    if (exterior2 >= 0) {
        lado2.exterior = clonInvertido(elemento(exterior2));
        if (lado2.clotoide != nullptr && !lado2.exterior->uneSiguiente(*lado2.clotoide))
            return false;
    }
    for (const LadoAjuste* l : {&lado1, &lado2}) {
        // A radius that the clothoid cannot reach shows here, before the solver would work with
        // its invalid end.
        if (l->clotoide != nullptr && l->clotoide->getLongitud() > 0.0 && !l->clotoide->estaCalculado()) {
            informaSi(informa, 4, 5, 3);
            return false;
        }
    }
    // Both sides fixed leaves no length to solve.
    if (!lado1.variable() && !lado2.variable())
        return false;
    Punto3D centro;
    FalloAjuste fallo;
    if (!resuelveAjuste(lado1, lado2, radio, centro, fallo)) {
        informaSi(informa, 4, fallo.grupo, fallo.indice);
        return false;
    }
    // The new curve runs from the first side's joint to the second's in its
    // own sense; a sweep that jumps by more than half a turn means the
    // joints have crossed over and the curve would run a loop.
    Elemento c = clon(curva);
    static_cast<EtCurva&>(*c).setArco(centro, -radio, trazado::anguloHacia(centro, lado1.junta()),
                                      trazado::anguloHacia(centro, lado2.junta()));
    // For example, a sweep that was 0.5 rad and comes out as 6.0 has changed by 5.5, more than pi,
    // and is refused.
    if (std::fabs(static_cast<EtCurva&>(*c).getAngulo() - curva->getAngulo()) > angulos::PI_EXACTO) {
        informaSi(informa, 4, 15, 10);
        return false;
    }
    std::vector<Elemento> nuevos;
    // Index of the first element that will be replaced. It moves back to cover whatever stands
    // before the curve in nuevos, so that the pairing in sustituye holds.
    int primero = i;
    if (exterior1 >= 0) {
        nuevos.push_back(std::move(lado1.exterior));
        primero = exterior1;
    } else if (clotoide1 >= 0) {
        primero = clotoide1;
    }
    if (clotoide1 >= 0)
        nuevos.push_back(std::move(lado1.clotoide));
    nuevos.push_back(std::move(c));
    if (clotoide2 >= 0) {
        // The second side was solved reversed; it goes back to the chain's direction before its
        // joints are compared.
        lado2.clotoide->invierte();
        nuevos.push_back(std::move(lado2.clotoide));
    }
    if (exterior2 >= 0) {
        lado2.exterior->invierte();
        nuevos.push_back(std::move(lado2.exterior));
    }
    if (!sustituye(primero, nuevos)) {
        informaSi(informa, 4, 15, 10);
        return false;
    }
    return true;
}

bool Alineacion::ajustaTrasClotoide(int i, double radio, bool informa) {
    // The element beyond the clothoid must have a length that can be solved; another clothoid
    // there cannot play that part.
    if (i - 2 < 0 || tipo(i - 2) == CLOTOIDE)
        return false;
    return ajustaCurva(i, radio, informa, i - 2, i - 1, i + 1, -1);
}

bool Alineacion::ajustaAnteClotoide(int i, double radio, bool informa) {
    // The mirror case: the free element stands behind the clothoid that follows the curve.
    if (i + 2 >= getNumElementos() || tipo(i + 2) == CLOTOIDE)
        return false;
    return ajustaCurva(i, radio, informa, i - 1, -1, i + 2, i + 1);
}

bool Alineacion::ajustaEntreClotoides(int i, double radio, bool informa) {
    // Each side takes part only if a straight or curve stands beyond its clothoid; one such side
    // is enough, and the other then stays fixed.
    const int b1 = (i - 2 >= 0 && tipo(i - 2) != CLOTOIDE) ? i - 2 : -1;
    const int b2 = (i + 2 < getNumElementos() && tipo(i + 2) != CLOTOIDE) ? i + 2 : -1;
    if (b1 < 0 && b2 < 0)
        return false;
    return ajustaCurva(i, radio, informa, b1, i - 1, b2, i + 1);
}

// Turns a built group into replacements for the five elements from j on. From the straights only
// the lengths are taken, so both keep their outer ends.
bool Alineacion::aplicaGrupo(int j, const EtRecta& s1, const EtRecta& s2, const EtClotoide& k1, const EtCurva& c,
                             const EtClotoide& k2) {
    std::vector<Elemento> nuevos;
    nuevos.push_back(clon(elemento(j)));
    nuevos[0]->setLongitud(s1.getLongitud());
    nuevos.push_back(clon(elemento(j + 1)));
    static_cast<EtClotoide&>(*nuevos[1])
        .setDatos(k1.getPuntoInicial(), k1.getAzimutInicial(), k1.getRadioInicial(), k1.getRadioFinal(),
                  k1.getParametro());
    nuevos.push_back(clon(elemento(j + 2)));
    static_cast<EtCurva&>(*nuevos[2]).setArco(c.getCentro(), c.getRadio(), c.getAnguloInicial(), c.getAnguloFinal());
    nuevos.push_back(clon(elemento(j + 3)));
    static_cast<EtClotoide&>(*nuevos[3])
        .setDatos(k2.getPuntoInicial(), k2.getAzimutInicial(), k2.getRadioInicial(), k2.getRadioFinal(),
                  k2.getParametro());
    nuevos.push_back(clonInvertido(elemento(j + 4)));
    // Applied to the reversed clone, so the last straight changes at the clothoid and not at its
    // far end.
    nuevos[4]->setLongitud(s2.getLongitud());
    nuevos[4]->invierte();
    return sustituye(j, nuevos);
}

// With straights beyond both clothoids the whole group is constructed directly from the two
// parameters. Other surroundings go through the numerical fit.
bool Alineacion::cambiaRadioEntreClotoides(int i, double radio, bool informa) {
    if (tipo(i - 2) == RECTA && i + 2 < getNumElementos()) {
        if (tipo(i + 2) == CURVA)
            return ajustaEntreClotoides(i, radio, informa);
        if (tipo(i + 2) == CLOTOIDE)
            return false;  // a third clothoid leaves the group without a straight to end on
        EtRecta s1(*static_cast<EtRecta*>(elemento(i - 2)));
        EtRecta s2(*static_cast<EtRecta*>(elemento(i + 2)));
        // The parameters are kept, so the clothoids change their lengths with the new radius.
        const double a1 = static_cast<EtClotoide*>(elemento(i - 1))->getParametro();
        const double a2 = static_cast<EtClotoide*>(elemento(i + 1))->getParametro();
        EtClotoide k1, k2;
        EtCurva c;
        if (!calculaCurvaConClotoides(s1, s2, std::fabs(radio), a1, a2, true, true, k1, c, k2)) {
            if (informa)
                notificaMensaje(k1.getMensaje());
            return false;
        }
        if (!aplicaGrupo(i - 2, s1, s2, k1, c, k2)) {
            informaSi(informa, 4, 6, 10);
            return false;
        }
        return true;
    }
    // Reached when no straight stands before the first clothoid or nothing follows the second one.
    return ajustaEntreClotoides(i, radio, informa);
}
