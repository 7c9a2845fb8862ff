/*
 * Works out how many drawings of one common box fit a sheet, where each one goes, and runs the
 * dialog that sets this up. A change of scale or format makes a callback read the tiles into the
 * object, compute the box again and lay it out, which refreshes the counts and enables or disables
 * "aceptar". The derived dialogs supply the box, the number of drawings and the annotation
 * toggles. The tiles must be read before the box is computed, since the text height enters into
 * it.
 */
#include "tunnel/ordenes/dialogos_dibujo.h"

#include "roadlib/configuracion.h"
#include "tunnel/model/comparacion_transversales.h"
#include "tunnel/model/configuracion_tunel.h"
#include "tunnel/model/extension_perfil.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/dialogos_dcl.h"
#include "tunnel/base/llamadas.h"

#include <cmath>
#include <cstdio>

namespace galerix {

namespace {

const char* msg(int g, int n) { return getMensaje(CAT_TUNEL, g, n); }
int entero(const char* clave, int defecto) { return EnteroConf(SECCION_TUNEL, clave, defecto, 0, 0).getValor(); }
void escribe(const char* clave, int v) { EnteroConf(SECCION_TUNEL, clave, 0, 0, 0).setValor(v); }

DialogoDibujoHojas* dialogo(ads_callback_packet* p) { return static_cast<DialogoDibujoHojas*>(p->client_data); }

// acepta reads the tiles once more, so edits without a callback of their own, such as the text
// height, are taken in here.
void aceptar(ads_callback_packet* p) {
    CallBackDCL c(p);
    if (dialogo(p)->acepta(c))
        c.terminaDialogo(1);
}
void cambiaEscala(ads_callback_packet* p) {
    CallBackDCL c(p);
    dialogo(p)->actualizaHojas(c);
}
void cambiaFormato(ads_callback_packet* p) {
    CallBackDCL c(p);
    dialogo(p)->cambiaFormato(c);
}

// An empty box counts as 0 wide, which calcula turns into "does not fit" instead of dividing by
// it.
double ancho(const Extension& e) { return e.estaVacia() ? 0.0 : e.xmax - e.xmin; }
double alto(const Extension& e) { return e.estaVacia() ? 0.0 : e.ymax - e.ymin; }

// The box moved so that its centre is the origin, then lowered by 8 text
// heights for the text lines under the drawing; an empty box stays so.
Extension centraConTextos(Extension e, double alturaTexto) {
    if (e.estaVacia())
        return e;
    const Punto3D c = e.getCentro();
    // A box 8 high becomes -4 to 4; with texts of 0.2 its lower edge drops to -5.6, so the cell is
    // 9.6 high while the drawing's centre stays at the origin.
    e = Extension(e.xmin - c.x, e.ymin - c.y, e.xmax - c.x, e.ymax - c.y);
    e.ymin -= 8 * alturaTexto;
    return e;
}

}  // namespace

// Format 0 needs no sheet: 7 drawings give floor(sqrt(7)) = 2 columns and (7 + 1) / 2 = 4 rows.
// Sheet formats are numbered from 1. Both cases overwrite numColumnas with a proposal, so a number
// typed by the user has to be read again afterwards, as acepta does.
bool DisposicionHojas::calcula(int n, const Vector<hoja_t>& formatos) {
    const bool conTamano = ancho(extensionPerfil) > 0 && alto(extensionPerfil) > 0;
    if (formato <= 0) {
        columnas = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
        filas = columnas > 0 ? (n + columnas - 1) / columnas : 0;
        numColumnas = columnas;
    } else if (formato <= formatos.getNumElementos()) {
        const hoja_t& f = formatos.getElemento(formato - 1);
        // At scale 100 the factor is 0.1: a format 420 wide becomes a sheet 42 wide in the
        // drawing.
        const double s = escala / 1000.0;
        hoja = Extension(0, 0, f.puntos[0].x * s, f.puntos[0].y * s);
        areaDibujo = Extension(f.puntos[1].x * s, f.puntos[1].y * s, f.puntos[2].x * s, f.puntos[2].y * s);
        // The cast drops the fraction because only whole cells count: an area 27 high holds 2 rows
        // of a box 10 high.
        filas = conTamano ? static_cast<int>(alto(areaDibujo) / alto(extensionPerfil)) : 0;
        columnas = conTamano ? static_cast<int>(ancho(areaDibujo) / ancho(extensionPerfil)) : 0;
        // Rounded up: 13 drawings on sheets of 2 x 3 need (13 + 5) / 6 = 3 sheets.
        numHojas = filas * columnas > 0 ? (n + filas * columnas - 1) / (filas * columnas) : 0;
        numColumnas = static_cast<int>(std::floor(std::sqrt(static_cast<double>(numHojas))));
    } else {
        filas = columnas = 0;
    }
    // Nothing to draw, or a box of no size, does not fit.
    if (filas <= 0 || columnas <= 0 || !conTamano || n <= 0)
        return false;
    // Set only after the test above, so the single drawing must still fit the area at this scale.
    if (formato == FORMATO_REJILLA)
        filas = columnas = 1;
    return true;
}

// Counts the sheets from rows and columns, not from numHojas. Format 0 comes out as one sheet: 7
// drawings in 4 rows of 2 give "1 (4x2)".
std::string DisposicionHojas::textoHojas(int n) const {
    char t[80];
    const int porHoja = filas * columnas;
    std::snprintf(t, sizeof t, "%d (%dx%d)", porHoja > 0 ? (n + porHoja - 1) / porHoja : 0, filas, columnas);
    return t;
}

::Punto3D DisposicionHojas::centroCelda(int i, const ::Punto3D& insercion, int& numeroHoja, ::Punto3D& origenHoja,
                                        bool& primeraDeHoja) const {
    const double w = ancho(extensionPerfil), h = alto(extensionPerfil);
    const int nc = numColumnas > 0 ? numColumnas : 1;
    if (formato <= 0) {
        DistribucionHoja celdas(nc, 1);
        celdas.setFilas(1e9);
        celdas.setCelda(w, h);
        celdas.setMargenes(0.05 * w, 0.05 * h);
        celdas.setSentidos(0, 1);
        celdas.hoja = Extension(insercion.x, insercion.y - 1, insercion.x + 1, insercion.y);
        numeroHoja = 0;
        origenHoja = insercion;
        primeraDeHoja = i == 0;
        return celdas.getCentroCelda(i);
    }
    const int porHoja = filas * columnas > 0 ? filas * columnas : 1;
    // With 6 cells a sheet, drawing 7 falls on sheet 7 / 6 = 1, in cell 7 % 6 = 1.
    numeroHoja = i / porHoja;
    const int j = i % porHoja;
    primeraDeHoja = j == 0;
    const double W = ancho(hoja), H = alto(hoja);
    // Sheets run to the right and then down: with 2 columns, sheet 3 stands 1.05 widths to the
    // right of the point and 1.05 heights below it.
    origenHoja = {insercion.x + (numeroHoja % nc) * 1.05 * W, insercion.y - (numeroHoja / nc) * 1.05 * H, 0};
    const Extension area(origenHoja.x + areaDibujo.xmin, origenHoja.y + areaDibujo.ymin, origenHoja.x + areaDibujo.xmax,
                         origenHoja.y + areaDibujo.ymax);
    DistribucionHoja celdas(filas, columnas, 1);
    if (formato == FORMATO_REJILLA)
        celdas.centraCelda(w, h, area);
    else
        celdas.ajustaCeldas(w, h, area);
    celdas.setSentidos(0, 1);
    return celdas.getCentroCelda(j);
}

// nombre_ keeps the pointer, not a copy, so the name must outlive the dialog; the derived
// constructors pass literals.
DialogoDibujoHojas::DialogoDibujoHojas(const char* nombre)
    : alturaTexto(RealConf(SECCION_TUNEL, "AlturaTexto", 0.2, 0, 0).getValor()), nombre_(nombre) {}

void DialogoDibujoHojas::activaSegunFormato(ImplDialogoDCL& d) const {
    const bool rejilla = formato == FORMATO_REJILLA;
    d.activa("rejilla", rejilla);
    d.activa("pk", !rejilla);
    d.activa("superficie", !rejilla);
}

// The tiles must be filled before actualizaHojas, which reads them back and writes the settings:
// called earlier, it would replace stored values with those of tiles not yet set.
int DialogoDibujoHojas::muestra() {
    DialogoDCL d("Tuneles", nombre_);
    d.setClaveAyuda(nombre_);
    d.setAccion("aceptar", galerix::aceptar, this);
    d.setAccion("escala", galerix::cambiaEscala, this);
    d.setAccion("dimpapel", galerix::cambiaFormato, this);
    // The table has to last while the dialog runs, since leeDatos uses it to turn a list position
    // into a scale.
    escalas_.assign(MAX_ESCALAS, 0.0);
    numEscalas_ = leeEscalasDibujo(escalas_.data());
    rellenaListaEscalas(d.handle(), escala, escalas_.data(), numEscalas_);
    d.escribeEntero("escala", entero("Escala", 0));
    d.escribeReal("alttexto", alturaTexto, "%0.2lf");
    formatos.lee();
    d.iniciaLista("dimpapel", 3, 0);
    // "Continuo" takes position 0, so a position in the list is the format number itself, as
    // calcula expects.
    d.anadeLista("Continuo");
    for (int i = 0; i < formatos.getNumElementos(); ++i)
        d.anadeLista(formatos.getHoja(i).nombre);
    d.terminaLista();
    formato = entero("FormatoDibujo", 0);
    d.escribeEntero("dimpapel", formato);
    activaSegunFormato(d);
    if (formato == FORMATO_REJILLA)
        d.escribeEntero("rejilla", entero("DibujarRejilla", 0));
    for (const Interruptor& i : interruptores())
        d.escribeEntero(i.tile, entero(i.clave, 1));
    d.escribeEntero("numColumnas", numColumnas);
    actualizaHojas(d);
    int estado = 0;
    d.ejecuta(estado);
    escalas_.clear();
    return estado;
}

bool DialogoDibujoHojas::leeDatos(ImplDialogoDCL& d) {
    int i = 0;
    // The tile gives a position in the list, not a scale; one outside the table leaves the scale
    // and its setting unchanged.
    if (d.leeEntero(i, "escala") == RTNORM && i >= 0 && i < numEscalas_) {
        escala = escalas_[static_cast<size_t>(i)];
        escribe("Escala", i);
    }
    d.leeReal(alturaTexto, "alttexto");
    // A height of 0 would draw invisible texts; a negative one, texts
    // turned over.
    if (!(alturaTexto > 0)) {
        muestraAlerta(msg(2, 8));
        return false;
    }
    RealConf(SECCION_TUNEL, "AlturaTexto", 0.2, 0, 0).setValor(alturaTexto);
    d.leeEntero(formato, "dimpapel");
    escribe("FormatoDibujo", formato);
    d.leeEntero(numColumnas, "numColumnas");
    d.leeEntero(dibujarRejilla, "rejilla");
    escribe("DibujarRejilla", dibujarRejilla);
    // Rebuilt from 0 so that a toggle switched off loses its bit: only "pk" and "coordenadas" on
    // give 1 | 8 = 9.
    elementos = 0;
    for (const Interruptor& t : interruptores()) {
        int v = 0;
        d.leeEntero(v, t.tile);
        escribe(t.clave, v);
        if (v)
            elementos |= t.bit;
    }
    return true;
}

void DialogoDibujoHojas::actualizaHojas(ImplDialogoDCL& d) {
    d.escribeTexto("numHojas", msg(1, 49));
    leeDatos(d);
    // Comes after leeDatos because the box includes room for texts of the height just read.
    // calcula then changes numColumnas, which is why that tile is written again at the end.
    extensionPerfil = calculaExtension();
    const int n = numeroPerfiles();
    if (calcula(n, formatos)) {
        d.activa("aceptar", true);
        d.escribeTexto("numHojas", textoHojas(n).c_str());
    } else {
        d.activa("aceptar", false);
        d.escribeTexto("numHojas", msg(6, 8));
    }
    d.escribeEntero("numPerfiles", n);
    d.escribeEntero("numColumnas", numColumnas);
}

void DialogoDibujoHojas::cambiaFormato(ImplDialogoDCL& d) {
    d.leeEntero(formato, "dimpapel");
    activaSegunFormato(d);
    formatos.formato = formato;
    actualizaHojas(d);
}

bool DialogoDibujoHojas::acepta(ImplDialogoDCL& d) {
    if (!leeDatos(d))
        return false;
    // The columns typed by the user, but never fewer than one.
    if (numColumnas < 1)
        numColumnas = 1;
    return true;
}

// --- deviation drawing

DialogoDibujaDesviacion::DialogoDibujaDesviacion() : DialogoDibujoHojas("DibujaDesviacion") {}

std::vector<DialogoDibujoHojas::Interruptor> DialogoDibujaDesviacion::interruptores() const {
    return {{"pk", "DibujarPk", 1}, {"desplazamiento", "DibujarDesp", 512}, {"coordenadas", "DibujarCoordenadas", 8}};
}

Extension DialogoDibujaDesviacion::calculaExtensionPerfil() const {
    Extension e;
    for (const Transversal& t : transversales.transversales)
        e.une(getExtension(t));
    // These boxes are joined to those of the profiles, not used in their place.
    for (const Extension& c : cajas)
        e.une(c);
    if (e.estaVacia())
        return e;
    // 15 % larger about its centre: the corners are absolute elevations.
    const Punto3D c = e.getCentro();
    // Elevations 700 to 710 have a half height of 1.15 * 10 / 2 = 5.75 and become 699.25 to
    // 710.75; multiplying the corners would give 805 to 816.5.
    const double mx = 1.15 * (e.xmax - e.xmin) / 2, my = 1.15 * (e.ymax - e.ymin) / 2;
    return centraConTextos(Extension(c.x - mx, c.y - my, c.x + mx, c.y + my), alturaTexto);
}

// --- comparison drawing

DialogoDibujaTransversales::DialogoDibujaTransversales(const ListaTransversales* primera,
                                                       const ListaTransversales* segunda)
    : DialogoDibujoHojas("DibujaTransversales"), transversales1(primera), transversales2(segunda) {
    escala = 100;
}

std::vector<DialogoDibujoHojas::Interruptor> DialogoDibujaTransversales::interruptores() const {
    return {{"pk", "DibujarPk", 1},
            {"superficie", "DibujarSuperficie", 16},
            {"epsilon", CLAVE_DIBUJAR_DIF_MEDICION, 64},
            {"acotacion", "DibujarLinAcotacion", 128}};
}

Extension DialogoDibujaTransversales::calculaExtensionMaxima() const {
    Extension e;
    if (!transversales1 || !transversales2)
        return e;
    // The boxes of the pairs are joined because one cell size has to hold the largest comparison.
    for (const auto& par : transversales1->buscaPKComunes(*transversales2, 1.0)) {
        const int i = transversales1->buscaPK(par.first), j = transversales2->buscaPK(par.second);
        if (i < 0 || j < 0)
            continue;
        e.une(calculaExtensionComparacion(transversales1->getTransversal(i), transversales2->getTransversal(j),
                                          alturaTexto, -1));
    }
    if (e.estaVacia())
        return e;
    // Done before centring, so the added room is shared by both sides: -5 to 5 becomes -5 to 5.75,
    // then -5.375 to 5.375.
    e.xmax *= 1.15;
    e.ymax *= 1.15;
    return centraConTextos(e, alturaTexto);
}

}  // namespace galerix
