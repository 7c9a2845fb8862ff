/*
 * Draws the parts that make up a sheet: columns of text, the frame with its answers, and the axes,
 * scales and grid of a profile; it also fills the dialogue's list of scales. Formats and scales
 * are read by the model, and a failure there ends the command through terminaSiAviso. A frame is a
 * block inserted from the formats folder, after which the answers are sent to the host one by one.
 * In the grid, the box is relative to the origin point and one drawing unit is one unit of
 * elevation.
 */
#include "tunnel/dibujo/dibujo_hojas.h"

#include "platform/texto.h"
#include "tunnel/base/bloques.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/progreso.h"
#include "tunnel/base/rutas.h"
#include "tunnel/base/textos.h"
#include "tunnel/base/variables.h"

#include <cmath>
#include <string>

namespace galerix {

namespace {

void punto(ads_point p, double x, double y) {
    p[0] = x;
    p[1] = y;
    p[2] = 0.0;
}

void texto(double x, double y, double h, const char* t, int horizontal, int vertical) {
    ads_point p;
    punto(p, x, y);
    creaTextoAlineado(p, h, 0.0, t, horizontal, vertical, p);
}

void linea(double x1, double y1, double x2, double y2) {
    ads_point a, b;
    punto(a, x1, y1);
    punto(b, x2, y2);
    creaLinea(a, b);
}

}  // namespace

// --- ColumnaTextos

void ColumnaTextos::escribeLinea(const char* t, int justificacion) {
    // With no layer named, the text goes on whatever layer is current.
    if (!capa.empty()) {
        if (!existeCapa(capa.c_str()))
            creaCapa(capa.c_str(), colorCapa);
        else
            fijaCapaActual(capa.c_str());
    }
    // An empty or null text draws nothing but still moves down a line, so it serves as a blank
    // one.
    if (t && *t) {
        // A justification outside 0 to 2 falls back to 0.
        if (justificacion < 0 || justificacion > 2)
            justificacion = 0;
        ads_point p = {x, y, z};
        creaTextoAlineado(p, altura, 0.0, t, justificacion, 2, p);
    }
    y -= 2 * altura;
}

// --- sheet formats and their frames

FormatosHoja::FormatosHoja() { lee(); }

int FormatosHoja::lee() {
    Avisos avisos;
    Aviso motivo;
    const int n = leeFormatosHoja(*this, avisos, motivo);
    // A fatal reason ends the command here, before the lesser messages are shown.
    terminaSiAviso(motivo);
    muestraAvisos(avisos);
    return n;
}

std::string FormatosHoja::carpetaFormatos() {
    PathStrConf dir("General", "DirBloques", getMensaje(CAT_DIR, 2, 1));
    std::string r = dir.getValor();
    anadeARuta(r, "FORMATOS");
    return r;
}

bool FormatosHoja::inserta(const ads_point p, const std::vector<std::string>& respuestas) {
    GuardaVariable eco("CMDECHO");
    eco.setValor(0);
    // formato counts from 1, and zero or less means no format, so nothing is inserted.
    if (formato <= 0)
        return false;
    const hoja_t& h = getHoja(formato - 1);
    // The scale is turned into a factor per thousand: 1:500 inserts the block at 0.5. If the
    // insertion fails no answer may be sent, as the host would take it for a command.
    if (!insertaBloque(carpetaFormatos().c_str(), h.nombre, p, escala / 1000.0))
        return false;
    for (const std::string& r : respuestas)
        ejecutaComando(r.c_str());
    return true;
}

bool FormatosHoja::insertaMarco(const ads_point p, int hoja, const char* tipoDibujo) {
    // The order of the answers is fixed, since they are sent by position only; a null drawing type
    // still sends an empty answer to keep its place.
    return inserta(p, {plataforma::formatea("Escala 1:%d", escala), titulo, "", std::to_string(hoja),
                       std::to_string(numHojas), tipoDibujo ? tipoDibujo : "", getFecha(), comentario});
}

bool FormatosHoja::insertaMarcoPerfil(const ads_point p, double pk, const double longitudes[3], const double areas[4]) {
    // Eleven answers in a fixed order: date, title, chainage, three lengths, four areas and the
    // comment. A length without value is sent empty instead of being dropped, which would shift
    // the ones after it.
    std::vector<std::string> r = {getFecha(), titulo, plataforma::formatea("%0.3lf", pk)};
    for (int i = 0; i < 3; ++i)
        r.push_back(longitudes[i] == LONGITUD_SIN_VALOR ? std::string()
                                                        : plataforma::formatea("%0.3lf m", longitudes[i]));
    for (int i = 0; i < 4; ++i)
        r.push_back(plataforma::formatea("%0.3lf m2", areas[i]));
    r.push_back(comentario);
    return inserta(p, r);
}

// --- scales

int leeEscalasDibujo(double* escalas) {
    Aviso motivo;
    const int n = leeEscalas(escalas, motivo);
    terminaSiAviso(motivo);
    return n;
}

void rellenaListaEscalas(ads_hdlg dialogo, double escala, const double* escalas, int numEscalas) {
    iniciaListaTile(dialogo, "escala", 3, 0);
    for (int i = 0; i < numEscalas; ++i)
        anadeListaTile(plataforma::formatea("%0.0lf", escalas[i]).c_str());
    ads_end_list();
    // The scale is matched exactly against the values, not the rounded labels. With 200, 500 and
    // 1000 in the list, 500 selects item 1; a scale that is not there selects the first.
    int elegida = 0;
    for (int i = 0; i < numEscalas; ++i)
        if (escalas[i] == escala) {
            elegida = i;
            break;
        }
    setTile(dialogo, "escala", std::to_string(elegida).c_str());
}

// --- profile grid

void RejillaPerfil::preparaCapa() const {
    if (!existeCapa(capa.c_str()))
        creaCapa(capa.c_str(), 7);
    else
        fijaCapaActual(capa.c_str());
}

// The vertical axis runs from a down to the corner c0, and the horizontal one from c0 to c1, both
// set away from the box by their distances. The origin gets full marks on both axes, and the
// scales get half marks for the units.
void RejillaPerfil::dibujaEjes(const Punto3D& o, const Extension& b, double e) const {
    const double h = alturaTexto;
    preparaCapa();
    const Punto3D a{o.x + b.xmin - distanciaEjeVertical, o.y + b.ymax, 0};
    const Punto3D c0{a.x, o.y + b.ymin - distanciaEjeHorizontal, 0};
    const Punto3D c1{o.x + b.xmax + distanciaEjeHorizontal, c0.y, 0};
    linea(a.x, a.y, c0.x, c0.y);
    linea(c0.x, c0.y, c1.x, c1.y);
    texto(a.x, a.y + 2 * h, h, getMensaje(CAT_TUNEL, 1, 76), 1, 2);
    linea(c0.x - marcaVertical, o.y, c0.x + marcaVertical, o.y);
    texto(c0.x - 2 * h, o.y, h, getMensaje(CAT_TUNEL, 1, 44), 2, 2);
    texto((c0.x + c1.x) / 2, c0.y - 4 * h, h, getMensaje(CAT_TUNEL, 1, 75), 1, 2);
    linea(o.x, c0.y - marcaHorizontal, o.x, c0.y + marcaHorizontal);
    texto(o.x, c0.y - 2 * h, h, "0", 1, 2);
    dibujaEscalaVertical(o, a, c0, {marcaVertical / 2, 0, 0}, e);
    dibujaEscalaHorizontal(o, c0, c1, {0, marcaHorizontal / 2, 0});
}

void RejillaPerfil::dibujaEscalaVertical(const Punto3D& o, const Punto3D& a, const Punto3D& c, const Punto3D& t,
                                         double e) const {
    // The ends are sorted by height, so the caller may give them in either order.
    const Punto3D& l = a.y <= c.y ? a : c;
    const Punto3D& u = a.y <= c.y ? c : a;
    // Marks fall on whole elevations, e being the elevation at o.y. With o.y = 100, e = 650.3 and
    // an axis from 95 to 110, the start is 84.7; marks up to 94.7 are skipped and the first is at
    // 95.7, labelled 646. Starting a whole number of units lower keeps that alignment.
    for (double y = o.y - (e - std::floor(e)) - std::floor(u.y - l.y); y < u.y; y += 1.0) {
        if (!(y > l.y))
            continue;
        ads_point p = {l.x - t.x, y - t.y, l.z - t.z}, q = {l.x + t.x, y + t.y, l.z + t.z};
        creaLinea(p, q);
        // Adding 0.5 before the floor rounds to the nearest whole number, so a small error in the
        // sum cannot drop the label by one.
        const std::string etiqueta = std::to_string(static_cast<long long>(std::floor(y - o.y + e + 0.5)));
        creaTextoAlineado(p, alturaTexto, 0.0, etiqueta.c_str(), 2, 2, p);
    }
}

void RejillaPerfil::dibujaEscalaHorizontal(const Punto3D& o, const Punto3D& c0, const Punto3D& c1,
                                           const Punto3D& t) const {
    // Half the whole length of the axis bounds the marks on each side of the origin: a length of
    // 21.4 gives 10.5, so they run from 1 to 10 and from -1 to -10. Zero is left to dibujaEjes.
    const double n = std::floor(c1.x - c0.x) / 2;
    const Punto3D pm{o.x, (c0.y + c1.y) / 2, (c0.z + c1.z) / 2};
    const double margen = getMargenTexto().y;
    for (int k = 1; k < n; ++k)
        for (int s : {1, -1}) {
            const double x = pm.x + s * k;
            ads_point p = {x - t.x, pm.y - t.y, pm.z - t.z}, q = {x + t.x, pm.y + t.y, pm.z + t.z};
            creaLinea(p, q);
            ads_point r = {x, pm.y - margen, pm.z};
            creaTextoAlineado(r, alturaTexto, 0.0, std::to_string(s * k).c_str(), 1, 2, r);
        }
}

void RejillaPerfil::dibujaCuadricula(const Punto3D& o, const Extension& b, double e) const {
    preparaCapa();
    const int nx = static_cast<int>(anchoExtension(b));
    const int ny = static_cast<int>(altoExtension(b));
    // Taking off the fraction of the elevation puts the rows on whole elevations, level with the
    // marks of the vertical scale.
    const double f = e - std::trunc(e);
    // The origin can lie anywhere in the box, so the loops reach its full width and height both
    // ways, and contiene drops the points that fall outside.
    for (int i = -ny; i <= ny; ++i)
        for (int j = -nx; j <= nx; ++j) {
            const Punto3D p{o.x + j, o.y - f + i, 0};
            if (b.contiene({p.x - o.x, p.y - o.y, 0})) {
                ads_point q = {p.x, p.y, 0};
                creaPunto(q);
            }
        }
}

// The box grown to hold the axes, their marks and two text heights. With xmin = -10, an axis
// distance of 2, a mark of 0.5 and h = 0.25, the left side comes to -13.
Extension RejillaPerfil::getMarco(const Extension& b) const {
    const double h = alturaTexto;
    return {b.xmin - distanciaEjeVertical - marcaVertical - 2 * h,
            b.ymin - distanciaEjeHorizontal - marcaHorizontal - 2 * h, b.xmax, b.ymax + 2 * h};
}

}  // namespace galerix
