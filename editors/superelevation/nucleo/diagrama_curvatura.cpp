/*
 * Turns an axis into curvature figures in the "Curvatura" layer. Both drawing methods follow the
 * same path: make sure the layer exists, let calculaRadios scan the axis for the radius limits,
 * then place figures with ordenada, which depends on those limits. The limits are shared state, so
 * a direct call to yInicial, yFinal, yEnPK or texto gives useful heights only after calculaRadios
 * has run for the same axis. dibuja draws one segment and one label per element plus the centre
 * line, and dibujaPuntos lays a measured line over the band's ordinate.
 */
#include "editors/superelevation/nucleo/diagrama_curvatura.h"

#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/texto.h"
#include "roadlib/eje.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

DiagramaCurvatura::DiagramaCurvatura(ColorRGBA recta, ColorRGBA curva, ColorRGBA clotoide)
    : capa("Curvatura"),
      colorRecta(recta),
      colorCurva(curva),
      colorClotoide(clotoide),
      yMinimo(100.0),
      yMaximo(250.0),
      radioMinimo(DBL_MAX),
      radioMaximo(-DBL_MAX) {}

// With limits 200 and 500 the spread is 300, so R = 200 gives 10 / (200 / 300) = 15 and R = 500
// gives 6: the tighter curve stands further from the centre line. The sign of the radius passes
// through to the result.
double DiagramaCurvatura::ordenada(double radio) const {
    if (radio == 0.0)
        return 0.0;
    // When all radii are equal the spread is 0, the inner quotient is infinite and the height is
    // 0. Before calculaRadios has run the spread overflows to infinity, the outer division gives
    // infinity, and the isfinite test turns that into 0 as well.
    const double h = 10.0 / (radio / std::fabs(radioMaximo - radioMinimo));
    return std::isfinite(h) ? h : 0.0;
}

double DiagramaCurvatura::yInicial(const VerticeEje& v, const VerticeEje& anterior) const {
    switch (v.tipo) {
    case 1: return centro() + ordenada(v.radio);
    case 2: return centro() + ordenada(anterior.radio);
    default: return centro();
    }
}

double DiagramaCurvatura::yFinal(const VerticeEje& v) const { return centro() + ordenada(v.radio); }

// Finds the element at the station, then takes its height by type. The neighbours are read behind
// index checks, with a default vertex in their place, because the station may fall in the first or
// last element or outside the axis.
double DiagramaCurvatura::yEnPK(double pk, const Eje& eje) const {
    const int i = eje.buscaTramo(pk);
    const int n = eje.getNumElementos();
    const VerticeEje vi = i >= 0 && i < n ? eje[i] : VerticeEje();
    const VerticeEje vj = i + 1 >= 0 && i + 1 < n ? eje[i + 1] : VerticeEje();
    const VerticeEje anterior = i >= 1 && i - 1 < n ? eje[i - 1] : VerticeEje();
    switch (eje.getTipoElemento(pk, 0.0)) {
    case 1: return centro() + ordenada(vi.radio);
    case 2: {
        const double largo = vj.PK - vi.PK;
        // A clothoid of zero length takes its end height, which avoids a division by zero.
        // Otherwise, with h0 = 0 and h1 = 15, a station halfway along gives t = 0.5 and y = 175 +
        // 7.5 = 182.5.
        const double t = largo != 0.0 ? std::clamp((pk - vi.PK) / largo, 0.0, 1.0) : 1.0;
        const double h0 = ordenada(anterior.radio), h1 = ordenada(vi.radio);
        return centro() + h0 + (h1 - h0) * t;
    }
    default: return centro();
    }
}

cad::Texto* DiagramaCurvatura::texto(const VerticeEje& v, const VerticeEje& anterior) const {
    std::string t;
    switch (v.tipo) {
    case 0: t = plataforma::formatea("Recta\nL=%0.3lf", v.longitud); break;
    case 1: t = plataforma::formatea("R=%0.3lf\nL=%0.3lf", v.radio, v.longitud); break;
    case 2: t = plataforma::formatea("P=%0.3lf\nL=%0.3lf", v.parametro, v.longitud); break;
    default: break;
    }
    // The label stands clear of its element and of the centre line, on the
    // band's outer side: above the highest end of an element on or above
    // the centre line, below the lowest end of one that goes under it. Its
    // middle (the Part's (yInicial + yFinal) / 2) lay on the element's line,
    // which then struck through the text.
    const double y0 = yInicial(v, anterior), y1 = yFinal(v);
    // One end under the centre line is enough to put the label below, so an element running from
    // the centre line down to a negative radius is labelled at its lower end.
    const bool debajo = std::min(y0, y1) < centro();
    const Punto3D p(v.PK + v.longitud * 0.5, debajo ? std::min(y0, y1) : std::max(y0, y1), 0.0);
    auto* texto = new cad::Texto(p, t, 12.0, 1);
    texto->setModo(cad::Texto::MODO_PANTALLA);
    texto->setAlturaPixels(12);
    texto->setAlineacion(1);
    // 2 hangs the text from its upper edge and 0 stands it on its lower edge, so in both cases it
    // grows away from the centre line.
    texto->setAlineacionVertical(debajo ? 2 : 0);
    return texto;
}

void DiagramaCurvatura::calculaRadios(const Eje& eje) {
    // The limits start inverted so that the first curve or clothoid replaces both. Straights are
    // skipped, but a clothoid with end radius 0 does count and brings the minimum down to 0.
    radioMinimo = DBL_MAX;
    radioMaximo = -DBL_MAX;
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        const VerticeEje& v = eje[i];
        if (v.tipo == 0)
            continue;
        radioMinimo = std::min(radioMinimo, std::fabs(v.radio));
        radioMaximo = std::max(radioMaximo, std::fabs(v.radio));
    }
}

void DiagramaCurvatura::iniciaCapa(ContenedorFiguras* contenedor) const {
    if (!contenedor->getCapa(capa))
        contenedor->insertaCapa(capa, 7, true);
}

void DiagramaCurvatura::dibuja(const Eje& eje, ContenedorFiguras* contenedor) {
    if (!contenedor || eje.getNumElementos() < 2)
        return;
    iniciaCapa(contenedor);
    calculaRadios(eje);
    // The first element has no predecessor, so a default vertex stands in for it. The copy at the
    // end of the loop must come after the segment and the label, since both read the previous
    // radius.
    VerticeEje anterior;
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        const VerticeEje& v = eje[i];
        auto* s = new cad::Segmento();
        switch (v.tipo) {
        case 0: s->setColor(colorRecta); break;
        case 1: s->setColor(colorCurva); break;
        case 2: s->setColor(colorClotoide); break;
        default: break;
        }
        if (v.tipo >= 0 && v.tipo <= 2)
            s->setPuntos(Punto3D(v.PK, yInicial(v, anterior), 0.0), Punto3D(v.PK + v.longitud, yFinal(v), 0.0));
        s->marca(0x20u);
        contenedor->insertaFigura(s, capa);
        contenedor->insertaFigura(texto(v, anterior), capa);
        anterior = v;
    }
    auto* linea = new cad::Segmento(Punto3D(eje.getPKFinal(), centro(), 0.0),
                                    Punto3D(eje.getPKInicial(), centro(), 0.0));
    linea->setColor(ColorRGBA(0xFFFFFFFFu));
    contenedor->insertaFigura(linea, capa);
}

void DiagramaCurvatura::dibujaPuntos(const std::vector<Punto3D>& puntos, const Eje& eje,
                                     ContenedorFiguras* contenedor) {
    if (!contenedor)
        return;
    iniciaCapa(contenedor);
    calculaRadios(eje);
    auto* linea = new cad::Polilinea(16);
    linea->setColor(colorRecta);
    const size_t n = puntos.size();
    for (size_t i = 0; i < n; ++i) {
        const Punto2D p(puntos[i].x, puntos[i].y);
        const Punto2D a = i > 0 ? Punto2D(puntos[i - 1].x, puntos[i - 1].y) : p;
        const Punto2D b = i + 1 < n ? Punto2D(puntos[i + 1].x, puntos[i + 1].y) : p;
        double k = 0.0;
        // The first and last points take themselves as the missing neighbour and so keep k = 0, as
        // do repeated points. Requiring a and b to differ also keeps the chord from being zero in
        // the division.
        if (p != a && p != b && a != b) {
            const Punto2D m = (a + b) / 2.0;
            const Punto2D pm = p - m, ab = a - b;
            // The distance from the point to the middle of the chord, over the chord's length. For
            // (0,0), (1,1), (2,0) the middle is (1,0), the distance 1 and the chord 2, so k = 0.5;
            // the turn is to the right and k stays positive.
            k = std::sqrt(pm * pm) / std::sqrt(ab * ab);
            // The outer parentheses are needed because ^ binds more loosely than < in C++.
            if (((b - p) ^ (p - a)) < 0.0)
                k = -k;
        }
        linea->anadeVertice(Punto3D(puntos[i].z, yEnPK(puntos[i].z, eje) + k, 0.0));
    }
    contenedor->insertaFigura(linea, capa);
}
