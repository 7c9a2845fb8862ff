/*
 * Converts a cant table into layered figures, updates those figures after an edit, and reads an
 * edited polyline back into table values. A whole drawing is dibujaAcotaciones followed by
 * dibujaPeraltes, in that order: the labels take indices 0 to rows - 1 in their layers and each
 * cant line lands at index rows of its side's layer. redibujaFilas relies on that layout to find
 * the figures of a row, and returns false when it does not hold. The private builders return new
 * figures that belong to the caller until they are inserted, substituted or deleted.
 */
#include "editors/superelevation/nucleo/diagrama_peralte.h"

#include "appbase/formato.h"
#include "cad/capa.h"
#include "cad/figura.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/texto.h"
#include "models/peralte.h"
#include "platform/texto.h"
#include "platform/traduccion.h"

#include <utility>
#include <vector>

namespace {

constexpr uint32_t kSeleccionable = 0x80000000u;
constexpr uint32_t kEditable = 0x40000000u;
constexpr uint32_t kSinRelleno = 0x20u;

}  // namespace

DiagramaPeralte::DiagramaPeralte(double escalaX_, double escalaY_, bool alturaEnPixels_, const AlmacenPeralte* ajustes)
    : capaIzquierdo(plataforma::traduce("Peralte izquierdo")),
      capaDerecho(plataforma::traduce("Peralte derecho")),
      capaPK(plataforma::traduce("P.K.")),
      capaAcotacion(plataforma::traduce("Acotacion")),
      capaEje(plataforma::traduce("Eje")),
      alturaTexto(1.0),
      escalaX(escalaX_),
      escalaY(escalaY_),
      alturaEnPixels(alturaEnPixels_),
      ajustes_(ajustes) {
    // Only the text height is kept from this reading. Drawing calls read the settings again for
    // colours but go on using alturaTexto, so a changed height in the settings needs a new object
    // or a new value in that field.
    const ConfigPeralte c = leeAjustes();
    alturaTexto = alturaEnPixels ? static_cast<double>(c.alturaTextoPixels) : c.alturaTexto;
}

ConfigPeralte DiagramaPeralte::leeAjustes() const {
    ConfigPeralte c;
    if (ajustes_)
        c.lee(*ajustes_);
    return c;
}

void DiagramaPeralte::iniciaContenedor(ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    // The drawing methods insert figures by layer name and then ask for the layer to colour it, so
    // they call this first. Running it again on a prepared container adds nothing.
    for (const std::string* nombre : {&capaPK, &capaAcotacion, &capaEje, &capaIzquierdo, &capaDerecho})
        if (!contenedor->getCapa(*nombre))
            contenedor->insertaCapa(*nombre, 7, true);
}

cad::Texto* DiagramaPeralte::creaTexto(double x, double y, const std::string& texto) const {
    auto* t = new cad::Texto(Punto3D(x, y, 0.0), texto, alturaTexto, 1);
    t->setAlineacion(1);
    // alturaTexto holds pixels or drawing units according to this flag, so the mode and the
    // matching height setter must be chosen together.
    if (alturaEnPixels) {
        t->setModo(cad::Texto::MODO_PANTALLA);
        t->setAlturaPixels(static_cast<int32_t>(alturaTexto));
    } else {
        t->setModo(cad::Texto::MODO_DIBUJO);
        t->setAltura(alturaTexto);
    }
    return t;
}

// Builds the three labels of a row without inserting them; the caller takes ownership. With
// escalaY = 10 a cross-fall of -2.5 reads "-2.500" and starts at y = -25, hung from its upper
// edge; in drawing units with height 1, colocaTexto then moves it to -26.5.
DiagramaPeralte::TextosFila DiagramaPeralte::textosFila(double pk, double izquierdo, double derecho,
                                                        const ConfigPeralte& c) const {
    const double x = pk * escalaX;
    TextosFila r{};
    const struct {
        double valor;
        ColorRGBA color;
        cad::Texto** destino;
    } lados[2] = {{izquierdo, c.colorIzquierdo, &r.izquierdo}, {derecho, c.colorDerecho, &r.derecho}};
    for (const auto& lado : lados) {
        cad::Texto* t = creaTexto(x, lado.valor * escalaY, plataforma::formatea("%0.3lf", lado.valor));
        t->setAlineacionVertical(lado.valor < 0.0 ? 2 : 0);
        // Pixel labels stay exactly on their point, since their height in drawing units depends on
        // the zoom. The shift is made here, before the label is handed out, so redibujaFilas
        // compares final positions.
        if (!alturaEnPixels)
            colocaTexto(t, alturaTexto);
        t->setColor(lado.color);
        t->setPrioridad(1);
        *lado.destino = t;
    }
    r.estacion = creaTexto(x, 0.0, textoPK(pk) + "\n");
    r.estacion->setAlineacionVertical(1);
    if (!alturaEnPixels)
        colocaTexto(r.estacion, alturaTexto);
    r.estacion->setPrioridad(0);
    return r;
}

// Each row adds two lines from the zero line, left value first, so row i owns points 4i to 4i + 3:
// foot, left end, foot, right end. redibujaFilas indexes the points by this order, and the two
// must change together.
cad::Lineas* DiagramaPeralte::ordenadas(const ejes::Peralte& tabla) const {
    const int filas = tabla.getNumEntradas();
    auto* ordenadas = new cad::Lineas(2 * filas);
    for (int i = 0; i < filas; ++i) {
        double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
        tabla.getFila(i, pk, izquierdo, derecho);
        const double x = pk * escalaX;
        ordenadas->insertaLinea(Punto3D(x, 0.0, 0.0), Punto3D(x, izquierdo * escalaY, 0.0));
        ordenadas->insertaLinea(Punto3D(x, 0.0, 0.0), Punto3D(x, derecho * escalaY, 0.0));
    }
    return ordenadas;
}

// Needs at least one row, since it reads rows 0 and n - 1; both callers return early on an empty
// table. i0 and d0 only receive the cross-falls that getFila also delivers.
cad::Lineas* DiagramaPeralte::lineaCero(const ejes::Peralte& tabla) const {
    double primero = 0.0, ultimo = 0.0, i0 = 0.0, d0 = 0.0;
    tabla.getFila(0, primero, i0, d0);
    tabla.getFila(tabla.getNumEntradas() - 1, ultimo, i0, d0);
    auto* cero = new cad::Lineas(2);
    cero->insertaLinea(Punto3D(primero * escalaX, 0.0, 0.0), Punto3D(ultimo * escalaX, 0.0, 0.0));
    return cero;
}

void DiagramaPeralte::dibujaAcotaciones(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    const ConfigPeralte c = leeAjustes();
    iniciaContenedor(contenedor);
    const int filas = tabla.getNumEntradas();
    if (filas == 0)
        return;  // no first or last station: nothing to draw
    // One label per row goes into each of the three label layers, in row order, so a label's index
    // is its row number. Any other figure inserted here would make redibujaFilas reject the
    // drawing.
    for (int i = 0; i < filas; ++i) {
        double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
        tabla.getFila(i, pk, izquierdo, derecho);
        const TextosFila t = textosFila(pk, izquierdo, derecho, c);
        contenedor->insertaFigura(t.izquierdo, capaIzquierdo);
        contenedor->insertaFigura(t.derecho, capaDerecho);
        contenedor->insertaFigura(t.estacion, capaPK);
    }
    contenedor->insertaFigura(ordenadas(tabla), capaAcotacion);
    contenedor->insertaFigura(lineaCero(tabla), capaEje);

    // The value labels already carry their side's colour from textosFila, so only these two layers
    // are coloured here; the cant layers get theirs in dibujaPeraltes.
    contenedor->getCapa(capaAcotacion)->setColor(c.colorLinea);
    contenedor->getCapa(capaPK)->setColor(c.colorTexto);
}

// Vertex i of each line is row i of the table, which lets redibujaFilas move single vertices. All
// the building happens between iniciaCambios and terminaCambios, and the caller owns both lines.
std::pair<cad::Polilinea*, cad::Polilinea*> DiagramaPeralte::polilineas(const ejes::Peralte& tabla) const {
    const int filas = tabla.getNumEntradas();
    auto* izquierda = new cad::Polilinea(filas);
    auto* derecha = new cad::Polilinea(filas);
    for (cad::Polilinea* p : {izquierda, derecha}) {
        p->iniciaCambios();
        p->marca(kSeleccionable | kEditable);
    }
    for (int i = 0; i < filas; ++i) {
        double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
        tabla.getFila(i, pk, izquierdo, derecho);
        izquierda->anadeVertice(Punto3D(pk * escalaX, izquierdo * escalaY, 0.0));
        derecha->anadeVertice(Punto3D(pk * escalaX, derecho * escalaY, 0.0));
    }
    izquierda->marca(kSinRelleno);
    derecha->marca(kSinRelleno);
    // The tag tells a cant line from the labels that share its layer; redibujaFilas checks it at
    // index rows before it changes anything.
    izquierda->setAtributo(TAG_IZQUIERDO);
    derecha->setAtributo(TAG_DERECHO);
    izquierda->terminaCambios();
    derecha->terminaCambios();
    return {izquierda, derecha};
}

// Unlike the annotations, this does not stop at an empty table: two lines without vertices are
// still inserted.
void DiagramaPeralte::dibujaPeraltes(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    const ConfigPeralte c = leeAjustes();
    iniciaContenedor(contenedor);
    const auto [izquierda, derecha] = polilineas(tabla);
    contenedor->insertaFigura(izquierda, capaIzquierdo);
    contenedor->insertaFigura(derecha, capaDerecho);
    contenedor->getCapa(capaIzquierdo)->setColor(c.colorIzquierdo);
    contenedor->getCapa(capaDerecho)->setColor(c.colorDerecho);
}

// Works in two stages: every layout check comes first, so that false means nothing was touched,
// and then labels, ordinates, zero line and cant lines are brought up to date in turn. Each new
// figure ends either in sustituye, which takes it, or in a delete.
bool DiagramaPeralte::redibujaFilas(const ejes::Peralte& tabla, int desde, int hasta, ContenedorFiguras* contenedor,
                                    const Sustitucion& sustituye, bool lineasNuevas) const {
    const int filas = tabla.getNumEntradas();
    // Both ends of the range are inclusive, so a single row is passed as desde == hasta.
    if (!contenedor || filas == 0 || desde < 0 || hasta >= filas || desde > hasta)
        return false;
    CapaFiguras* izquierda = contenedor->getCapa(capaIzquierdo);
    CapaFiguras* derecha = contenedor->getCapa(capaDerecho);
    CapaFiguras* pk = contenedor->getCapa(capaPK);
    CapaFiguras* acotacion = contenedor->getCapa(capaAcotacion);
    CapaFiguras* eje = contenedor->getCapa(capaEje);
    // Only a drawing laid out as the whole drawing lays it out: a label per
    // row in each label layer, the cant lines after them, one ordinate
    // figure and one zero line.
    if (!izquierda || !derecha || !pk || !acotacion || !eje || izquierda->getNumFiguras() != filas + 1 ||
        derecha->getNumFiguras() != filas + 1 || pk->getNumFiguras() != filas || acotacion->getNumFiguras() != 1 ||
        eje->getNumFiguras() != 1)
        return false;
    const auto esTexto = [](const cad::Figura* f) { return dynamic_cast<const cad::Texto*>(f) != nullptr; };
    // Only the two end rows are tested for labels here. A figure of another kind at a row between
    // them is replaced later by ponTexto instead of causing a refusal.
    for (int i : {desde, hasta})
        if (!esTexto(izquierda->getFigura(i)) || !esTexto(derecha->getFigura(i)) || !esTexto(pk->getFigura(i)))
            return false;
    if (izquierda->getFigura(filas)->getAtributo() != TAG_IZQUIERDO ||
        derecha->getFigura(filas)->getAtributo() != TAG_DERECHO)
        return false;

    const ConfigPeralte c = leeAjustes();
    // A label takes the new one's text, place, alignment and colour in
    // place: the drawing then keeps every figure it had. A label that
    // already reads and stands as the new one is left alone: a figure told
    // of a change is drawn and measured again by the view.
    const auto ponTexto = [&sustituye](CapaFiguras& capa, int indice, cad::Texto* nuevo) {
        auto* viejo = dynamic_cast<cad::Texto*>(capa.getFigura(indice));
        // A picked label is exchanged for the new one rather than edited in place, and so is a
        // figure that is not a text. sustituye takes the new label here, which is why this path
        // has no delete.
        if (viejo == nullptr || (viejo->getFlags() & cad::FIGURA_SELECCIONADA) != 0) {
            sustituye(capa, indice, nuevo);
            return;
        }
        // These six properties are the same six that are copied below. A property added to one
        // list must be added to the other, or a change in it alone would be skipped. The text
        // height is in neither, so a label edited in place keeps the height it had.
        if (viejo->getTexto() == nuevo->getTexto() && viejo->getPuntoReferencia() == nuevo->getPuntoReferencia() &&
            viejo->getAlineacion() == nuevo->getAlineacion() &&
            viejo->getAlineacionVertical() == nuevo->getAlineacionVertical() &&
            viejo->getColor() == nuevo->getColor() && viejo->getPrioridad() == nuevo->getPrioridad()) {
            delete nuevo;
            return;
        }
        viejo->iniciaCambios();
        viejo->setTexto(nuevo->getTexto());
        viejo->setPunto(nuevo->getPuntoReferencia());
        viejo->setAlineacion(nuevo->getAlineacion());
        viejo->setAlineacionVertical(nuevo->getAlineacionVertical());
        viejo->setColor(nuevo->getColor());
        viejo->setPrioridad(nuevo->getPrioridad());
        viejo->terminaCambios();
        delete nuevo;
    };
    for (int i = desde; i <= hasta; ++i) {
        double p = 0.0, iz = 0.0, de = 0.0;
        tabla.getFila(i, p, iz, de);
        const TextosFila t = textosFila(p, iz, de, c);
        ponTexto(*izquierda, i, t.izquierdo);
        ponTexto(*derecha, i, t.derecho);
        ponTexto(*pk, i, t.estacion);
    }
    // The ordinates, the zero line and the cant lines are long figures: the
    // changed rows' points are moved in place, unless the figure is picked
    // (a drag leaves its line picked; a whole drawing has none picked) or
    // the caller asks for new lines.
    const auto enSitio = [&](cad::Figura* f) {
        return !lineasNuevas && (f->getFlags() & cad::FIGURA_SELECCIONADA) == 0;
    };
    // A figure none of whose points changes is left alone, untold.
    auto* lineas = dynamic_cast<cad::Lineas*>(acotacion->getFigura(0));
    // The line count must match the layout of ordenadas: 5 rows give 10 lines and 20 points, and
    // row 3 owns points 12 to 15. Otherwise the indices below would not belong to the row.
    if (lineas && lineas->getNumLineas() == 2 * filas && enSitio(lineas)) {
        std::vector<std::pair<int, Punto3D>> puntos;
        // Comparison goes through a const reference; the non-const getPunto, which gives a point
        // that can be assigned, is kept for the write below.
        const cad::Lineas& leidas = *lineas;
        for (int i = desde; i <= hasta; ++i) {
            double p = 0.0, iz = 0.0, de = 0.0;
            tabla.getFila(i, p, iz, de);
            const double x = p * escalaX;
            // The same order as in ordenadas: foot, left end, foot, right end.
            const Punto3D nuevos[4] = {Punto3D(x, 0.0, 0.0), Punto3D(x, iz * escalaY, 0.0), Punto3D(x, 0.0, 0.0),
                                       Punto3D(x, de * escalaY, 0.0)};
            for (int k = 0; k < 4; ++k)
                if (!(leidas.getPunto(4 * i + k) == nuevos[k]))
                    puntos.emplace_back(4 * i + k, nuevos[k]);
        }
        // The changes are collected first so that the iniciaCambios and terminaCambios pair is
        // only entered when at least one point differs.
        if (!puntos.empty()) {
            lineas->iniciaCambios();
            for (const auto& [k, punto] : puntos)
                lineas->getPunto(k) = punto;
            lineas->terminaCambios();
        }
    } else {
        // The substitute is built from the whole table, not just the rows in range, because one
        // figure holds the ordinates of all rows.
        sustituye(*acotacion, 0, ordenadas(tabla));
    }
    // The zero line depends only on the first and last stations, so an edit confined to inner rows
    // cannot move it.
    if (desde == 0 || hasta == filas - 1) {
        // Built even when the old line may stay, to supply the end points to compare. It is then
        // deleted, or given to sustituye when the old figure cannot be edited in place.
        cad::Lineas* nueva = lineaCero(tabla);
        auto* cero = dynamic_cast<cad::Lineas*>(eje->getFigura(0));
        if (cero && cero->getNumPuntos() == 2 && enSitio(cero)) {
            const cad::Lineas& leida = *cero;
            const cad::Lineas& dada = *nueva;
            if (!(leida.getPunto(0) == dada.getPunto(0)) || !(leida.getPunto(1) == dada.getPunto(1))) {
                cero->iniciaCambios();
                cero->getPunto(0) = dada.getPunto(0);
                cero->getPunto(1) = dada.getPunto(1);
                cero->terminaCambios();
            }
            delete nueva;
        } else {
            sustituye(*eje, 0, nueva);
        }
    }
    // The labels were changed in place or replaced at their own index, so the cant lines are still
    // found just after them.
    auto* lineaIzquierda = dynamic_cast<cad::Polilinea*>(izquierda->getFigura(filas));
    auto* lineaDerecha = dynamic_cast<cad::Polilinea*>(derecha->getFigura(filas));
    // Both lines must pass for either to be edited in place. When one is picked or has another
    // number of vertices, both are replaced.
    if (lineaIzquierda && lineaDerecha && lineaIzquierda->getNumPuntos() == filas &&
        lineaDerecha->getNumPuntos() == filas && enSitio(lineaIzquierda) && enSitio(lineaDerecha)) {
        // Each line takes the vertices of its own side that moved (an edit
        // of one side leaves the other line untold).
        const auto mueve = [&](cad::Polilinea* linea, bool izquierdo) {
            std::vector<std::pair<int, Punto3D>> vertices;
            for (int i = desde; i <= hasta; ++i) {
                double p = 0.0, iz = 0.0, de = 0.0;
                tabla.getFila(i, p, iz, de);
                const Punto3D nuevo(p * escalaX, (izquierdo ? iz : de) * escalaY, 0.0);
                Punto3D viejo;
                double curvatura = 0.0;
                linea->getVertice(i, viejo, curvatura);
                // A vertex whose position is right but whose curvature is not zero is also written
                // again, with curvature 0, as the drawn cant lines have straight sides.
                if (!(viejo == nuevo) || curvatura != 0.0)
                    vertices.emplace_back(i, nuevo);
            }
            if (vertices.empty())
                return;
            linea->iniciaCambios();
            for (const auto& [i, punto] : vertices)
                linea->setVertice(i, punto, 0.0);
            linea->terminaCambios();
        };
        mueve(lineaIzquierda, true);
        mueve(lineaDerecha, false);
    } else {
        const auto [nuevaIzquierda, nuevaDerecha] = polilineas(tabla);
        sustituye(*izquierda, filas, nuevaIzquierda);
        sustituye(*derecha, filas, nuevaDerecha);
    }
    return true;
}

void DiagramaPeralte::colocaTexto(cad::Texto* texto, double altura) {
    if (!texto)
        return;
    Punto3D p = texto->getPuntoReferencia();
    // For a height of 2, a label at y = 30 goes to 31 and one at -30 goes to -33; y = 0 counts as
    // above. The shift is relative to the current point, so a second call would move the label
    // again.
    p.y += p.y < 0.0 ? -(altura * 0.5) - altura : altura * 0.5;
    texto->setPunto(p);
}

namespace {

// Shared by both sides: it walks the vertices in order and leaves to `fija` which side of the
// table to set. The value undoes the drawing's vertical scale, so y = -25 with escalaY = 10 gives
// -2.5; a scale of 0 cannot be undone and leaves the table as it is.
template <class Fija>
void leeLado(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla, Fija fija) {
    if (!tabla || escalaY == 0.0)
        return;
    for (int i = 0; i < polilinea.getNumPuntos(); ++i) {
        Punto3D p;
        double curvatura = 0.0;
        polilinea.getVertice(i, p, curvatura);
        fija(*tabla, p.x, p.y / escalaY);
    }
}

}  // namespace

// Only the left setter is called, so editing one line passes nothing about the other side's
// values.
void DiagramaPeralte::leeIzquierdo(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla) {
    leeLado(polilinea, escalaY, tabla, [](ejes::Peralte& t, double pk, double v) { t.setPeralteIzquierdo(pk, v); });
}

void DiagramaPeralte::leeDerecho(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla) {
    leeLado(polilinea, escalaY, tabla, [](ejes::Peralte& t, double pk, double v) { t.setPeralteDerecho(pk, v); });
}
