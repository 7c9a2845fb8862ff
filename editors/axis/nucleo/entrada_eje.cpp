/*
 * Checks what is typed into one row of an axis table and writes it into the axis when the row's
 * length is confirmed. cargaFila copies a vertex into the working copy, setPK to setRadio change
 * that copy and move the cursor on, and setLongitud settles the type, runs the checks and commits.
 * On the last row the commit builds the element to find where the next vertex starts; on an
 * earlier row it first adapts neighbouring clothoids and curves. modificaVertice then rebuilds the
 * later vertices in order. The row index and working copy are shared state, so a row must be
 * loaded before its setters run.
 */
#include "editors/axis/nucleo/entrada_eje.h"

#include "models/eje_serializable.h"
#include "platform/paralelo.h"
#include "platform/texto.h"
#include "roadlib/angulos.h"
#include "roadlib/clotoide.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/elemento_trazado.h"
#include "roadlib/trazado/et_clotoide.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

const char* const EntradaEje::MSG_AZIMUT = "El valor del azimut debe estar entre 0 y 400";
const char* const EntradaEje::MSG_PARAMETRO = "El valor del parámetro debe ser positivo";
const char* const EntradaEje::MSG_CLOTOIDE_SALIDA = "Clotoide de salida inválida";
const char* const EntradaEje::MSG_LONGITUD_CLOTOIDE = "La longitud de la clotoide es inválida.";
const char* const EntradaEje::MSG_CURVA_LARGA = "Curva demasiado larga, da más de una vuelta completa.";
const char* const EntradaEje::MSG_LONGITUD_TRAMO = "La longitud de un tramo debe ser mayor que cero.";
const char* const EntradaEje::MSG_MODIFICAR_CLOTOIDE = "No se puede modificar la longitud de una clotoide.";
const char* const EntradaEje::MSG_NUMERO = plataforma::MSG_NUMERO_TECLEADO;

namespace {

// leeCambio compares typed input with these rounded texts, so the number of decimals here also
// decides what counts as a change.
std::string tres(double v) { return formateaValorReal(v, 3); }
std::string seis(double v) { return formateaValorReal(v, 6); }

// A = 100 with radius -200 gives 10000 / 200 = 50; the sign drops out. A radius of 0 would divide
// by zero, so the callers rule it out first.
double longitudClotoide(double parametro, double radio) { return std::fabs(parametro * parametro / radio); }

// The length of a clothoid of parameter A that starts on the radius of the
// vertex before it and ends on its own: A^2 * |1/Rs - 1/Re| (an ovoid between
// two curves too). Equal radii, which enclose no clothoid, keep A^2/|Re|.
double longitudClotoideTras(double parametro, double radioAnterior, double radio) {
    // With A = 100, going from radius 400 to radius 200 takes 10000 * |1/400 - 1/200| = 25.
    const double l = longitudClotoideEntreRadios(parametro, radioAnterior, radio);
    // A final radius of 0 returns l as it stands, which keeps longitudClotoide from dividing by
    // zero.
    return l > 0.0 || radio == 0.0 ? l : longitudClotoide(parametro, radio);
}

// Brings an azimuth difference into (-200, 200], so a kink across north is small.
double kinkNormalizado(double d) {
    // fmod keeps the sign of d and leaves it between -400 and 400, so one correction is enough:
    // 399.9 becomes -0.1, -399.9 becomes 0.1 and -200 becomes 200.
    d = std::fmod(d, 400.0);
    if (d > 200.0)
        d -= 400.0;
    else if (d <= -200.0)
        d += 400.0;
    return d;
}


}  // namespace

EntradaEje::EntradaEje() : modificado(false), eje(nullptr), vertice(), fila(0) {}

int EntradaEje::calculaTipo(const VerticeEje& v) {
    // The parameter decides before the radius: A = 100 with radius 0 still gives 2, while A = 0
    // gives 1 for radius -300 and 0 for radius 0.
    if (v.parametro != 0.0)
        return 2;
    return v.radio == 0.0 ? 0 : 1;
}

std::string EntradaEje::getTextoTipo() const { return ejes::nombreTipoVertice(vertice.tipo); }
std::string EntradaEje::getTextoPK() const { return tres(vertice.PK); }
std::string EntradaEje::getTextoX() const { return tres(vertice.X); }
std::string EntradaEje::getTextoY() const { return tres(vertice.Y); }
std::string EntradaEje::getTextoAzimut() const { return seis(vertice.azimut); }
std::string EntradaEje::getTextoParametro() const { return tres(vertice.parametro); }
std::string EntradaEje::getTextoRadio() const { return tres(vertice.radio); }
std::string EntradaEje::getTextoLongitud() const { return tres(vertice.longitud); }

int EntradaEje::leeCambio(const std::string& texto, const std::string& actual, double& valor) {
    const std::string t = plataforma::comaDecimalAPunto(texto);
    // Comparing texts instead of numbers keeps the decimals that the cell hides: a stored 12.34567
    // shows as 12.346, and confirming that cell untouched does not round the vertex.
    if (t == actual)
        return 0;
    if (!plataforma::leeCeldaTecleada(t, valor)) {
        muestraMensaje(MSG_NUMERO);
        return -1;
    }
    return 1;
}

// --- rows --------------------------------------------------------------------

void EntradaEje::setEje(Eje* e) {
    eje = e;
    // With an axis that already has vertices, the working copy keeps its former content until
    // cargaFila runs.
    fila = 0;
    if (eje && eje->getNumElementos() == 0) {
        vertice = VerticeEje();
        anadeFila();
    }
}

void EntradaEje::cargaFila(int f) {
    // Cleared before the checks, so pending edits stop counting even when the row is then refused.
    modificado = false;
    if (!eje || f < 0)
        return;
    fila = f;
    // A row past the last vertex gets a default vertex instead of a read beyond the end of the
    // axis.
    vertice = f < eje->getNumElementos() ? (*static_cast<const Eje*>(eje))[f] : VerticeEje();
    muestraFila(f);
}

void EntradaEje::anadeFila() {
    if (!eje)
        return;
    // The order matters: cargaFila reads the new vertex from the axis and fills its row in the
    // view, so both must exist before it is called.
    eje->anade(vertice);
    modificado = false;
    eje->getAcotacion().dibujada = 0;
    anadeFilaVista();
    cargaFila(eje->getNumElementos() - 1);
}

void EntradaEje::insertaFila(int f) {
    // Row 0 has no element before it to split, and a row past the last has no vertex to supply the
    // second station.
    if (!eje || f <= 0 || f >= eje->getNumElementos())
        return;
    const Eje& e = *eje;
    // Stations 100 and 180 put the new vertex at 140.
    const double pk = (e[f - 1].PK + e[f].PK) / 2.0;
    if (!eje->insertaVertice(pk))
        return;
    insertaFilaVista(f);
    // Starts at f - 1 because that element was split and its length changed. cargaFila moves the
    // working copy along, so the loop ends with the last row as the one being edited.
    for (int r = f - 1; r < eje->getNumElementos(); ++r) {
        cargaFila(r);
        muestraFila(r);
    }
    eje->getAcotacion().dibujada = 0;
}

void EntradaEje::borraFila(int f) {
    if (!eje || f < 0 || f >= eje->getNumElementos())
        return;
    modificaVertice(eje, f, nullptr);
    // The count is read again here, since modificaVertice may remove exit clothoids besides vertex
    // f.
    for (int r = f; r < eje->getNumElementos(); ++r)
        muestraFila(r);
    cargaFila(f);
    eje->getAcotacion().dibujada = 0;
}

void EntradaEje::habilitaCeldas(unsigned m) {
    // Goes from the length back to the station because each call moves the cursor, which thus ends
    // on the P.K. cell. A mask of 0x78 leaves length, radius, parameter and azimuth editable and
    // makes Y, X and P.K. read-only.
    muestraLongitud(m & 0x40u, getTextoLongitud());
    muestraRadio(m & 0x20u, getTextoRadio());
    muestraParametro(m & 0x10u, getTextoParametro());
    muestraAzimut(m & 0x08u, getTextoAzimut());
    muestraY(m & 0x04u, getTextoY());
    muestraX(m & 0x02u, getTextoX());
    muestraPK(m & 0x01u, getTextoPK());
}

// --- setters -------------------------------------------------------------------

bool EntradaEje::setPK(const std::string& texto) {
    double v = 0.0;
    const int cambio = leeCambio(texto, getTextoPK(), v);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        vertice.PK = v;
        modificado = true;
    }
    muestraX(true, getTextoX());
    return true;
}

bool EntradaEje::setX(const std::string& texto) {
    double v = 0.0;
    const int cambio = leeCambio(texto, getTextoX(), v);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        vertice.X = v;
        modificado = true;
    }
    muestraY(true, getTextoY());
    return true;
}

bool EntradaEje::setY(const std::string& texto) {
    double v = 0.0;
    const int cambio = leeCambio(texto, getTextoY(), v);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        vertice.Y = v;
        modificado = true;
    }
    muestraAzimut(true, getTextoAzimut());
    return true;
}

bool EntradaEje::setAzimut(const std::string& texto) {
    double v = 0.0;
    const int cambio = leeCambio(texto, getTextoAzimut(), v);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        // The upper bound is excluded because 400 is the same direction as 0; 399.999999 still
        // passes.
        if (v < 0.0 || v >= 400.0) {
            muestraMensaje(MSG_AZIMUT);
            return false;
        }
        vertice.azimut = v;
        modificado = true;
    }
    muestraParametro(true, getTextoParametro());
    return true;
}

bool EntradaEje::setParametro(const std::string& texto) {
    double v = 0.0;
    const int cambio = leeCambio(texto, getTextoParametro(), v);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        // Zero is accepted: it makes the vertex a straight or a curve, depending on its radius.
        if (v < 0.0) {
            muestraMensaje(MSG_PARAMETRO);
            return false;
        }
        vertice.parametro = v;
        modificado = true;
        // While the radius is 0 there is no length to work out yet; setRadio does it later. The
        // length is shown before the radius so that the cursor ends on the radius cell.
        if (v > 0.0 && vertice.radio != 0.0) {
            vertice.longitud = longitudClotoideTras(v, radioAnterior(), vertice.radio);
            muestraLongitud(true, getTextoLongitud());
        }
    }
    muestraRadio(true, getTextoRadio());
    return true;
}

bool EntradaEje::setRadio(const std::string& texto) {
    double r = 0.0;
    const Eje* e = eje;
    const int cambio = leeCambio(texto, getTextoRadio(), r);
    if (cambio < 0)
        return false;
    // An unchanged text skips this block but still reaches the exit clothoid check below, so a new
    // row whose radius already shows 0 gets its length there.
    if (cambio > 0) {
        modificado = true;
        if (vertice.parametro <= 0.0) {
            vertice.radio = r;
        } else if (r != 0.0) {
            vertice.radio = r;
            vertice.longitud = longitudClotoideTras(vertice.parametro, radioAnterior(), r);
        } else if (fila == 0 || !e || fila - 1 >= e->getNumElementos()) {
            vertice.radio = 0.0;
        } else {
            // A 0 typed on a clothoid takes the radius of the vertex before: with A = 100 after
            // radius 200, the radius becomes 200 and the length 50.
            vertice.radio = (*e)[fila - 1].radio;
            if (vertice.radio != 0.0)
                vertice.longitud = longitudClotoide(vertice.parametro, vertice.radio);
        }
    }
    // A clothoid left without a radius can only be an exit clothoid: it
    // leaves the curve of the previous vertex.
    if (vertice.parametro != 0.0 && vertice.radio == 0.0) {
        const bool trasCurva = e && fila > 0 && fila - 1 < e->getNumElementos() && (*e)[fila - 1].tipo == 1;
        if (!trasCurva) {
            muestraMensaje(MSG_CLOTOIDE_SALIDA);
            return false;
        }
        // Leaving a curve of radius -200 with A = 100 gives a length of 50. Passing through this
        // cell restores that full length, so a shorter one has to be typed afterwards in the
        // length cell.
        const double rAnterior = (*e)[fila - 1].radio;
        if (rAnterior != 0.0)
            vertice.longitud = longitudClotoide(vertice.parametro, rAnterior);
        modificado = true;
    }
    muestraLongitud(true, getTextoLongitud());
    return true;
}

double EntradaEje::radioAnterior() const {
    return eje && fila > 0 && fila - 1 < eje->getNumElementos() ? (*static_cast<const Eje*>(eje))[fila - 1].radio : 0.0;
}

bool EntradaEje::compruebaClotoide() const {
    const VerticeEje anterior = (fila > 0 && eje && fila - 1 < eje->getNumElementos())
                                    ? (*static_cast<const Eje*>(eje))[fila - 1]
                                    : VerticeEje();
    // The length is tied to A^2/|R| only when the clothoid comes from a straight. After a curve or
    // another clothoid it also depends on the starting radius, so it is not checked here.
    if (anterior.tipo != 0 || vertice.parametro == 0.0 || vertice.radio == 0.0)
        return true;
    // A = 100 and radius 200 require 50: a length of 50.0005 passes, 50.01 does not.
    return std::fabs(vertice.parametro * vertice.parametro / std::fabs(vertice.radio) - vertice.longitud) < 0.001;
}

bool EntradaEje::curvaDemasiadoLarga() const {
    // Relies on the type being up to date, so calculaTipo must run first. With radius 100 the
    // limit is about 628.3.
    return vertice.tipo == 1 && vertice.longitud > std::fabs(vertice.radio) * angulos::DOS_PI_REDONDEADO;
}

bool EntradaEje::setLongitud(const std::string& texto) {
    if (!eje)
        return false;
    double l = 0.0;
    const int cambio = leeCambio(texto, getTextoLongitud(), l);
    if (cambio < 0)
        return false;
    if (cambio > 0) {
        vertice.longitud = l;
        modificado = true;
    }
    // The last row defines a new element; the rows before it change an element that already has a
    // successor.
    const bool ultima = fila >= eje->getNumElementos() - 1;
    if (ultima) {
        vertice.tipo = calculaTipo(vertice);
        if (!compruebaClotoide()) {
            muestraMensaje(MSG_LONGITUD_CLOTOIDE);
            return false;
        }
        // Refused without a message, because the end row carries a length of 0 until its element
        // is defined.
        if (vertice.longitud == 0.0)
            return false;
        if (curvaDemasiadoLarga()) {
            muestraMensaje(MSG_CURVA_LARGA);
            return false;
        }
        return confirmaNuevoElemento();
    }

    if (vertice.longitud == 0.0) {
        muestraMensaje(MSG_LONGITUD_TRAMO);
        return false;
    }
    // Nothing was typed, so the axis is not recomputed; only the cells, the cursor and the
    // notification are handled.
    if (!modificado) {
        colaComun(vertice);
        return true;
    }
    // The setters leave the type alone, and both checks below depend on it.
    vertice.tipo = calculaTipo(vertice);
    muestraTipo(0, getTextoTipo());
    if (fila > 0 && !compruebaClotoide()) {
        muestraMensaje(MSG_MODIFICAR_CLOTOIDE);
        muestraFila(fila);
        return false;
    }
    if (curvaDemasiadoLarga()) {
        muestraMensaje(MSG_CURVA_LARGA);
        muestraFila(fila);
        return false;
    }
    return confirmaVerticeExistente();
}

bool EntradaEje::confirmaNuevoElemento() {
    const int ultimo = eje->getNumElementos() - 1;
    if (vertice.tipo == 1 && ultimo > 0 && (*static_cast<const Eje*>(eje))[ultimo - 1].tipo == 2 &&
        (*static_cast<const Eje*>(eje))[ultimo - 1].radio != vertice.radio) {
        // A new curve typed with another radius than its entry clothoid's:
        // the clothoid ends on the curve's radius, with the length its radii
        // give, and the curve starts where it now ends.
        const Eje& e = *eje;
        VerticeEje clotoide = e[ultimo - 1];
        clotoide.radio = vertice.radio;
        clotoide.longitud = longitudClotoideEntreRadios(clotoide.parametro, ultimo > 1 ? e[ultimo - 2].radio : 0.0,
                                                        vertice.radio);
        // Tested before the first write, so a refusal leaves the axis as it was. From a straight
        // with A = 100, a curve retyped from radius 200 to 250 shortens the clothoid from 50 to
        // 40.
        if (!std::isfinite(clotoide.longitud) || clotoide.longitud < 0.001) {
            muestraMensaje(MSG_MODIFICAR_CLOTOIDE);
            return false;
        }
        modificaVertice(eje, ultimo - 1, &clotoide);
        // modificaVertice has just moved the last vertex to the clothoid's new end. The working
        // copy takes over that position and keeps the typed radius and length.
        vertice.PK = e[ultimo].PK;
        vertice.X = e[ultimo].X;
        vertice.Y = e[ultimo].Y;
        vertice.Z = e[ultimo].Z;
        vertice.azimut = e[ultimo].azimut;
        muestraFila(ultimo - 1);
    }
    muestraTipo(0, getTextoTipo());
    (*eje)[ultimo] = vertice;
    // Kept apart because vertice is about to be replaced by the next row, while colaComun still
    // needs the type committed here.
    const VerticeEje comprometido = vertice;

    VerticeEje siguiente;
    siguiente.PK = comprometido.PK + comprometido.longitud;
    const double radioEntrada = eje->getRadioEntrada(ultimo);
    std::unique_ptr<ElementoTrazado> elemento(creaElementoTrazado(comprometido, radioEntrada));
    bool recortada = false;
    double radioRecortada = 0.0;
    if (elemento && comprometido.tipo == 2 && comprometido.radio == 0.0 && std::fabs(radioEntrada) > 0.001 &&
        elemento->getLongitud() > comprometido.longitud + 0.001) {
        // An exit clothoid typed shorter than its full length ends on a curve
        // of the radius it reaches there.
        auto* clotoide = static_cast<EtClotoide*>(elemento.get());
        // Must come before the end point and azimuth are read, so that the next vertex starts
        // where the typed length ends. The cast relies on type 2 producing an EtClotoide.
        clotoide->alarga(comprometido.longitud);
        recortada = true;
        radioRecortada = clotoide->getRadioFinal();
    }
    if (elemento) {
        const Punto3D fin = elemento->getPuntoFinal();
        siguiente.X = fin.x;
        siguiente.Y = fin.y;
        siguiente.Z = fin.z;
        siguiente.azimut = trazado::reduceAzimut(elemento->getAzimutFinal());
    } else {
        siguiente.X = comprometido.X;
        siguiente.Y = comprometido.Y;
        siguiente.azimut = comprometido.azimut;
    }
    siguiente.longitud = 0.0;

    // The next row's type follows from the last two vertices.
    const Eje& e = *eje;
    // A clothoid to radius 200 after a straight proposes a curve of radius 200; once that curve is
    // committed, an exit clothoid with radius 0 is proposed. The type is only a proposal, since
    // setLongitud derives it again from the typed numbers.
    const int tipoAnterior = ultimo > 0 ? e[ultimo - 1].tipo : -1;
    if (tipoAnterior == 2 && comprometido.tipo == 1) {
        siguiente.tipo = 2;
        siguiente.radio = 0.0;
    } else if (comprometido.tipo == 2 && tipoAnterior != 2) {
        siguiente.tipo = 1;
        siguiente.radio = comprometido.radio;
    } else {
        siguiente.tipo = 0;
        siguiente.radio = recortada ? radioRecortada : 0.0;
    }

    // anadeFila appends the working copy and then loads the new last row, so fila moves on by one
    // here.
    vertice = siguiente;
    anadeFila();
    habilitaCeldas(0x7f);
    colaComun(comprometido);
    return true;
}

bool EntradaEje::confirmaVerticeExistente() {
    const Eje& e = *eje;
    const int n = e.getNumElementos();
    // A curve takes the entry clothoid before it to its radius; a clothoid
    // takes the curve after it to its own.
    const bool entradaTomaRadio = vertice.tipo == 1 && fila > 0 && e[fila - 1].tipo == 2;
    const bool curvaTomaRadio = vertice.tipo == 2 && fila + 1 < n && e[fila + 1].tipo == 1;
    // Gives the radius vertex k will have after the edit, so that lengths can be worked out while
    // the axis still holds the old values.
    const auto radioTras = [&](int k) {
        if (k == fila || (k == fila - 1 && entradaTomaRadio) || (k == fila + 1 && curvaTomaRadio))
            return vertice.radio;
        return e[k].radio;
    };
    // Every clothoid next to the edit whose start or end radius changes keeps
    // its parameter and takes the length its two radii give. One that would
    // vanish refuses the edit before anything changes.
    const int desde = std::max(fila - 1, 0);
    // The reach is two rows: a clothoid passes its radius to the curve at fila + 1, and the
    // clothoid at fila + 2 starts on that curve.
    const int hasta = std::min(fila + 2, n - 2);  // the last row is the element being typed
    std::map<int, VerticeEje> clotoides;
    for (int k = desde; k <= hasta; ++k) {
        if (k == fila || e[k].tipo != 2)
            continue;
        const double rs = k > 0 ? radioTras(k - 1) : 0.0;
        const double re = radioTras(k);
        // With both radii unchanged the stored length stays, even if it was typed shorter than the
        // full one.
        if (rs == (k > 0 ? e[k - 1].radio : 0.0) && re == e[k].radio)
            continue;
        // An exit clothoid with A = 120 after a curve changed from radius 300 to 400 goes from
        // 14400 / 300 = 48 to 36.
        const double l = longitudClotoideEntreRadios(e[k].parametro, rs, re);
        if (!std::isfinite(l) || l < 0.001) {
            muestraMensaje(MSG_MODIFICAR_CLOTOIDE);
            muestraFila(fila);
            return false;
        }
        VerticeEje c = e[k];
        c.radio = re;
        c.longitud = l;
        clotoides[k] = c;
    }

    // The rows are written in order, each from where the one before now ends.
    int inicio = fila;
    for (int k = desde; k <= std::min(fila + 2, n - 1); ++k) {
        VerticeEje v;
        if (k == fila) {
            v = vertice;
            // Position and azimuth are read back from the axis because rewriting the clothoid at
            // fila - 1 may just have moved this vertex. Type, parameter, radius and length stay as
            // in the working copy.
            v.PK = e[k].PK;
            v.X = e[k].X;
            v.Y = e[k].Y;
            v.Z = e[k].Z;
            v.azimut = e[k].azimut;
            vertice = v;
        } else if (const auto it = clotoides.find(k); it != clotoides.end()) {
            // Read afresh, since the copy in the map dates from before the earlier rows were
            // written and may hold an outdated position.
            v = e[k];
            v.radio = it->second.radio;
            v.longitud = it->second.longitud;
        } else if (k == fila + 1 && curvaTomaRadio) {
            v = e[k];
            v.radio = vertice.radio;
        } else {
            continue;
        }
        inicio = std::min(inicio, k);
        modificaVertice(eje, k, &v);
    }
    // Selecting the next row makes the view load it through cargaFila, which overwrites vertice,
    // so the committed vertex is saved first.
    const VerticeEje comprometido = vertice;
    muestraFilas(inicio, eje->getNumElementos());
    eje->getAcotacion().dibujada = 0;
    seleccionaFila(fila + 1);
    colaComun(comprometido);
    return true;
}

void EntradaEje::muestraFilas(int desde, int hasta) {
    for (int r = desde; r < hasta; ++r)
        muestraFila(r);
}

void EntradaEje::colaComun(const VerticeEje& comprometido) {
    // The texts come from the working copy, which after a commit is normally the next row;
    // comprometido only decides whether the cursor ends on the azimuth or on the parameter.
    habilitaCeldas(0x78);
    if (comprometido.tipo == 0)
        muestraAzimut(true, getTextoAzimut());
    else
        muestraParametro(true, getTextoParametro());
    notificaCambio();
}

// --- recomputation ---------------------------------------------------------------

void EntradaEje::modificaVertice(Eje* eje, int indice, const VerticeEje* v) {
    if (!eje || indice < 0 || indice >= eje->getNumElementos())
        return;
    const Eje& e = *eje;
    const int n = eje->getNumElementos();

    // The azimuth kink of every vertex from the one changed on (those before
    // it are not read), before the change; worked out side by side.
    std::vector<double> kinks(static_cast<size_t>(n), 0.0);
    // Vertex 0 has no element before it and so no kink.
    const int primerKink = std::max(indice, 1);
    // The workers only read the axis, and each writes its own entry of kinks, so they need no
    // lock. This must finish before the axis is changed below.
    plataforma::enParalelo(static_cast<size_t>(std::max(n - primerKink, 0)), [&](size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k) {
            const int i = primerKink + static_cast<int>(k);
            std::unique_ptr<ElementoTrazado> el(creaElementoTrazado(e[i - 1], eje->getRadioEntrada(i - 1)));
            if (!el)
                continue;
            // An element ending at 399.95 followed by a vertex at 0.05 gives -399.9, which is
            // normalised to a kink of 0.1.
            const double kink = kinkNormalizado(e[i].azimut - el->getAzimutFinal());
            // Differences under 0.0001 gon count as rounding, so tangent vertices stay tangent
            // after the recomputation.
            kinks[static_cast<size_t>(i)] = std::fabs(kink) < 0.0001 ? 0.0 : kink;
        }
    });

    int inicio;
    if (v) {
        (*eje)[indice] = *v;
        // The changed vertex keeps the position given in v; rewriting begins with the one after
        // it.
        inicio = indice;
    } else {
        eje->borra(indice);
        // kinks must shrink together with the axis, or later vertices would receive their
        // neighbour's kink.
        kinks.erase(kinks.begin() + indice);
        if (indice < static_cast<int>(kinks.size()))
            kinks[static_cast<size_t>(indice)] = 0.0;
        // Exit clothoids left after a straight have nothing to leave: they go too.
        while (indice < eje->getNumElementos() && e[indice].tipo == 2 && e[indice].radio == 0.0 &&
               (indice == 0 || e[indice - 1].radio == 0.0)) {
            // The index stays the same because the next vertex slides into it and is tested in
            // turn.
            eje->borra(indice);
            kinks.erase(kinks.begin() + indice);
        }
        // Starting one vertex earlier moves the vertex that slid into the gap to the end of the
        // element before it. When the first vertex is deleted, the new first one keeps its own
        // station and point.
        inicio = indice > 0 ? indice - 1 : 0;
    }

    // Must run in order: the element at i starts from the position that the previous pass wrote.
    for (int i = inicio; i + 1 < eje->getNumElementos(); ++i) {
        std::unique_ptr<ElementoTrazado> el(creaElementoTrazado(e[i], eje->getRadioEntrada(i)));
        VerticeEje& sig = (*eje)[i + 1];
        sig.PK = e[i].PK + e[i].longitud;
        // Without an element there is no end point, so the next vertex keeps its point and azimuth
        // and only its station moves.
        if (!el)
            continue;
        const Punto3D fin = el->getPuntoFinal();
        sig.X = fin.x;
        sig.Y = fin.y;
        sig.Z = fin.z;
        sig.azimut = trazado::reduceAzimut(el->getAzimutFinal() + kinks[static_cast<size_t>(i + 1)]);
    }
}
