/*
 * Turns a grade line into the figures of a drawing: station marks with labels, the sampled line
 * and its fill, the editable vertex polygon and the curve labels. dibujaMarcas and dibujaRasante
 * share the evaluator, the base and top elevations and the division into pieces. For a drawing in
 * pieces, reparto_ counts the figures each piece put in a layer; dibujaTramos redraws some pieces
 * and sustituyeTramos swaps them in by those counts, while actualizaEnSitio moves existing points.
 * DibujoRasanteDXF puts the marks' texts in a band instead, and rasanteDesdePuntos reads edited
 * points back.
 */
#include "editors/gradeline/nucleo/dibujo_rasante.h"

#include "appbase/formato.h"
#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "models/rasante.h"
#include "platform/paralelo.h"
#include "platform/reserva_memoria.h"
#include "platform/texto.h"
#include "platform/traduccion.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kMarcaDibujo = 0x20u;
constexpr uint32_t kSeleccionable = cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE;

// The layer is made only when the container has none of that name, so asking again keeps the layer
// and its figures.
CapaFiguras* capa(ContenedorFiguras& contenedor, const std::string& nombre) {
    if (!contenedor.existeCapa(nombre))
        contenedor.insertaCapa(nombre, 7, true);
    return contenedor.getCapa(nombre);
}

void colorCapa(ContenedorFiguras& contenedor, const std::string& nombre, ColorRGBA color) {
    if (CapaFiguras* c = contenedor.getCapa(nombre))
        c->setColor(color);
}

// The two blanks go before a value from 0 up and after a negative one: 12.5 gives "  12.500" and
// -3 gives "-3.000  ". etiquetaMarca picks the alignment by the same test on the sign, so the two
// must change together.
std::string textoCota(double z) {
    const std::string t = plataforma::textoFijo(z, 3);
    return z >= 0.0 ? "  " + t : t + "  ";
}

// Whether the evaluator holds the grade line's vertices, bit for bit.
bool deLaRasante(const EvaluadorRasante& evaluador, const Rasante& r) {
    if (evaluador.getNumVertices() != r.getNumElementos())
        return false;
    // Comparing bytes errs on the side of rebuilding: -0.0 against 0.0 counts as a change, while
    // an unchanged NaN does not.
    for (int i = 0; i < r.getNumElementos(); ++i)
        if (std::memcmp(&evaluador.getVertice(i), &r[i], sizeof(vrasante_t)) != 0)
            return false;
    return true;
}

// The lowest and highest vertex elevations.
void extremos(const Rasante& r, double& minimo, double& maximo) {
    // Needs at least one vertex, since r[0] is read unchecked; the drawing methods return earlier
    // when there are fewer than two.
    minimo = maximo = r[0].cota;
    for (int i = 1; i < r.getNumElementos(); ++i) {
        minimo = std::min(minimo, r[i].cota);
        maximo = std::max(maximo, r[i].cota);
    }
}

// The sampling stations: the first, then first + k·step while below the
// last, station k worked out on its own (for parallel sampling).
struct Muestreo {
    double inicial = 0.0;
    double paso = 1.0;
    size_t cuenta = 0;
    // Sample 0 is answered apart because 0 times an infinite step, which a length that overflows
    // would give, is NaN.
    double estacion(size_t k) const { return k == 0 ? inicial : inicial + static_cast<double>(k) * paso; }
};

// Ends that are not finite give no samples, and a length of zero or less gives one. The step is 1
// unless the length exceeds kMaximoMuestras. From 0 to 2.5 the estimate is 3, but station 3 is not
// below 2.5, so k settles on 2 and the samples are 0, 1 and 2: the last station is not one of
// them.
Muestreo muestreo(double pkInicial, double pkFinal) {
    Muestreo m;
    if (!std::isfinite(pkInicial) || !std::isfinite(pkFinal))
        return m;
    m.inicial = pkInicial;
    m.cuenta = 1;
    const double longitud = pkFinal - pkInicial;
    if (!(longitud > 0.0))
        return m;
    m.paso = longitud > kMaximoMuestras ? longitud / kMaximoMuestras : 1.0;
    // The last k whose station is below the last station (the stations grow
    // with k): estimated, then settled on the stations themselves.
    const double estimado = longitud / m.paso;
    // The bounds keep the cast to size_t defined. An estimate outside them, or NaN, starts from 0
    // and leaves the rest to the loops.
    size_t k = estimado >= 0.0 && estimado <= 2.0 * kMaximoMuestras ? static_cast<size_t>(std::ceil(estimado)) : 0;
    // Rounding can put the estimate off either way, hence one loop down and one up. After both,
    // station k is below the end (or k is 0) and station k + 1 is not.
    while (k > 0 && !(m.estacion(k) < pkFinal))
        --k;
    while (m.estacion(k + 1) < pkFinal)
        ++k;
    m.cuenta = k + 1;
    return m;
}

}  // namespace

std::vector<double> estacionesMuestreo(double pkInicial, double pkFinal) {
    const Muestreo m = muestreo(pkInicial, pkFinal);
    std::vector<double> estaciones(m.cuenta);
    for (size_t k = 0; k < m.cuenta; ++k)
        estaciones[k] = m.estacion(k);
    return estaciones;
}

DibujoRasante::DibujoRasante(double escalaHorizontal, double escalaVertical, bool etiquetas,
                             const ConfigVistaRasante& config)
    : capaRasante(plataforma::traduce("Rasante")),
      capaPrevia(plataforma::traduce("Rasante previa")),
      capaGuitarra(plataforma::traduce("Guitarra")),
      capaCortas(plataforma::traduce("Marcas cortas")),
      capaLargas(plataforma::traduce("Marcas largas")),
      capaSingulares(plataforma::traduce("Puntos singulares")),
      capaAcuerdos(plataforma::traduce("Acuerdos")),
      config_(config),
      escalaH_(escalaHorizontal),
      escalaV_(escalaVertical),
      etiquetas_(etiquetas) {}

cad::Texto* DibujoRasante::creaTexto(const Punto3D& punto, const std::string& texto, double altura,
                                     int32_t alineacion) {
    return new cad::Texto(punto, texto, altura, alineacion);
}

cad::Lineas* DibujoRasante::creaLineas() { return new cad::Lineas(); }

cad::Segmento* DibujoRasante::creaSegmento(const Punto3D& a, const Punto3D& b) { return new cad::Segmento(a, b); }

cad::Polilinea* DibujoRasante::creaPolilinea(int capacidad) { return new cad::Polilinea(capacidad); }

cad::Poligono* DibujoRasante::creaPoligono(const cad::Polilinea& contorno) { return new cad::Poligono(contorno); }

// Gives the list where a layer's mark lines are gathered. On the first request the line set goes
// into the layer still empty, which places it ahead of the labels inserted later. Ask again for
// each layer instead of keeping the reference, since adding another entry may move it.
std::vector<Punto3D>& DibujoRasante::lineasMarcas(ContenedorFiguras& contenedor, const std::string& nombre) {
    for (LineasCapa& l : lineasMarcas_)
        if (l.capa == nombre)
            return l.extremos;
    cad::Lineas* lineas = creaLineas();
    contenedor.insertaFigura(lineas, nombre);
    lineasMarcas_.push_back({nombre, lineas, {}});
    return lineasMarcas_.back().extremos;
}

void DibujoRasante::terminaLineas() {
    // Until this runs the line sets in the layers are empty. Each gets its whole list in one call,
    // and the lists are then dropped because their contents have been moved out.
    for (LineasCapa& l : lineasMarcas_)
        l.lineas->insertaLineas(std::move(l.extremos));
    lineasMarcas_.clear();
}

// Code that reads evaluador_ directly, such as ponCotas and separacionEtiqueta, needs this called
// first with the same grade line. The reference is to the member itself, so a later call with
// another grade line changes what it shows.
const EvaluadorRasante& DibujoRasante::instantanea(const Rasante& r) {
    // The marks and the line of one drawing share it: made again only when
    // the grade line is another.
    if (!deLaRasante(evaluador_, r))
        evaluador_ = EvaluadorRasante(r);
    return evaluador_;
}

// The base is never below 0. Elevations from 12.7 to 18.2 give minimum 12, base 12 and top 19;
// from -2.3 to 4.1 they give -3, 0 and 5, and the marks then run to elevation 0 from both sides.
void DibujoRasante::calculaCotas(const Rasante& r) {
    double minimo, maximo;
    extremos(r, minimo, maximo);
    cotaMinima_ = std::floor(minimo);
    cotaBase_ = std::max(cotaMinima_, 0.0);
    cotaSuperior_ = std::ceil(maximo);
}

// Draws the three kinds of mark and leaves behind the state that later steps read. The pieces are
// worked out before anything is drawn, because the window of stations and the counts in reparto_
// depend on numTramos_.
void DibujoRasante::dibujaMarcas(const Rasante& r, ContenedorFiguras& contenedor) {
    avisos_.clear();
    reparto_.clear();
    pkInicial_ = r.getPKInicial();
    pkFinal_ = r.getPKFinal();
    calculaTramos();
    instantanea(r);
    // Done before the vertex count is tested, so the four layers exist even when no mark is drawn.
    for (const std::string* c : {&capaGuitarra, &capaCortas, &capaLargas, &capaSingulares})
        capa(contenedor, *c);
    if (r.getNumElementos() < 2)
        return;
    colorCapa(contenedor, capaGuitarra, config_.ColorGuitarra);
    colorCapa(contenedor, capaCortas, config_.ColorMarcaCorta);
    colorCapa(contenedor, capaLargas, config_.ColorMarcaLarga);
    colorCapa(contenedor, capaSingulares, config_.ColorPuntoSingular);
    calculaCotas(r);

    // A drawing that ended in an exception may have left entries here, and its line sets belong to
    // another drawing.
    marcados_.clear();
    lineasMarcas_.clear();
    // The order settles which mark gives way: singular points come first, then the long marks skip
    // stations near those, then the short ones skip stations near either. tipoMarca_ and
    // alturaPixels_ are set before each kind because etiquetaMarca reads them.
    tipoMarca_ = 1;
    alturaPixels_ = config_.AlturaPuntoSingularPixels;
    marcaSingulares(contenedor, capaSingulares);
    tipoMarca_ = 2;
    alturaPixels_ = config_.AlturaMarcaLargaPixels;
    marcaIntervalo(config_.IntervaloMarcaLarga, contenedor, capaLargas, "marcas largas");
    tipoMarca_ = 3;
    alturaPixels_ = config_.AlturaMarcaCortaPixels;
    marcaIntervalo(config_.IntervaloMarcaCorta, contenedor, capaCortas, "marcas cortas");
    terminaLineas();
    // Comes after all three kinds, since the DXF band sizes its rows by the longest text among all
    // the marks.
    terminaMarcas(contenedor);

    // The zero line spans the whole profile, so a partial drawing leaves it out; sustituyeTramos
    // then finds that layer empty and keeps the old line.
    if (cotaMinima_ < 0.0 && !parcial_)
        dibujaCotaCero(r, contenedor);
}

// Cuts the samples into runs of muestrasPorTramo_, rounding the number of pieces up: 2500 samples
// at 1000 a piece make 3. One piece of length 0 stands for an undivided drawing.
void DibujoRasante::calculaTramos() {
    const Muestreo m = muestreo(pkInicial_, pkFinal_);
    inicioTramos_ = m.inicial;
    numTramos_ = 1;
    largoTramo_ = 0.0;
    if (porTramos() && m.cuenta > muestrasPorTramo_) {
        numTramos_ = (m.cuenta + muestrasPorTramo_ - 1) / muestrasPorTramo_;
        largoTramo_ = m.paso * static_cast<double>(muestrasPorTramo_);
    }
    // A partial drawing keeps the range dibujaTramos set; a full one takes every piece. The upper
    // end is then cut to the last piece there is.
    if (!parcial_) {
        tramoDesde_ = 0;
        tramoHasta_ = numTramos_ - 1;
    }
    tramoHasta_ = std::min(tramoHasta_, numTramos_ - 1);
}

// Works from the sample count it is given together with numTramos_, so calculaTramos must have run
// for the same grade line.
size_t DibujoRasante::piezasLinea(size_t muestras) const {
    if (!porTramos() || numTramos_ <= 1 || muestras <= muestrasPorTramo_)
        return 1;
    return (muestras + muestrasPorTramo_ - 1) / muestrasPorTramo_;
}

// Never 0, because callers divide a sample number by it.
size_t DibujoRasante::muestrasPieza(size_t muestras) const {
    return piezasLinea(muestras) > 1 ? muestrasPorTramo_ : std::max<size_t>(muestras, 1);
}

// Counts the points of one piece, including the first sample of the next, where the two join. With
// 2500 samples at 1000 a piece, piece 0 has 1001 points and piece 2, which has no successor, has
// 500.
size_t DibujoRasante::largoPieza(size_t pieza, size_t muestras) const {
    const size_t porPieza = muestrasPieza(muestras), primera = pieza * porPieza;
    return std::min(primera + porPieza, muestras - 1) - primera + 1;
}

// Stations outside the samples go to the nearest end piece, so the last station, which is no
// sample, still has one. With pieces of 1000 from station 100, station 2350 gives floor(2.25),
// piece 2.
size_t DibujoRasante::tramoDe(double pk) const {
    if (numTramos_ <= 1 || !(largoTramo_ > 0.0))
        return 0;
    const double k = std::floor((pk - inicioTramos_) / largoTramo_);
    // The negated test also sends NaN to piece 0, before the cast to size_t.
    if (!(k > 0.0))
        return 0;
    if (k >= static_cast<double>(numTramos_ - 1))
        return numTramos_ - 1;
    return static_cast<size_t>(k);
}

// The window widens by the margin on both sides, and is open where the drawing is full or the
// range touches an end of the profile. The infinite limits let callers compare without a special
// case.
double DibujoRasante::inicioVentana(double margen) const {
    if (!parcial_ || tramoDesde_ == 0)
        return -HUGE_VAL;
    return inicioTramos_ + static_cast<double>(tramoDesde_) * largoTramo_ - margen;
}

double DibujoRasante::finVentana(double margen) const {
    if (!parcial_ || tramoHasta_ + 1 >= numTramos_)
        return HUGE_VAL;
    return inicioTramos_ + static_cast<double>(tramoHasta_ + 1) * largoTramo_ + margen;
}

// The counts are kept by layer, then by part (0 the line sets, 1 the labels), then by piece.
// sustituyeTramos derives positions in the layer from them, so they must match the number and
// order of figures inserted.
void DibujoRasante::anotaReparto(const std::string& nombre, size_t parte, size_t tramo, int figuras) {
    auto it = std::find_if(reparto_.begin(), reparto_.end(), [&](const auto& r) { return r.first == nombre; });
    if (it == reparto_.end()) {
        reparto_.emplace_back(nombre, std::vector<std::vector<int>>());
        it = reparto_.end() - 1;
    }
    if (it->second.size() <= parte)
        it->second.resize(parte + 1, std::vector<int>(numTramos_, 0));
    it->second[parte][tramo] = figuras;
}

// Draws only pieces desde to hasta of the marks and curve labels. With enteras the line, the fill
// and the vertex polygon are drawn too, and those always whole; without it they are left out.
void DibujoRasante::dibujaTramos(const Rasante& r, ContenedorFiguras& contenedor, size_t desde, size_t hasta,
                                 bool enteras) {
    parcial_ = true;
    sinEnteras_ = !enteras;
    tramoDesde_ = desde;
    tramoHasta_ = hasta;
    // The flags must go back even when drawing throws, or the next full drawing would be taken for
    // a partial one.
    try {
        dibujaMarcas(r, contenedor);
        dibujaRasante(r, contenedor, true);
    } catch (...) {
        parcial_ = false;
        sinEnteras_ = false;
        throw;
    }
    parcial_ = false;
    sinEnteras_ = false;
}

// Moves the points of an existing drawing to a changed grade line without making figures. It
// returns false, with the drawing untouched, whenever its shape no longer fits: other end
// stations, another number of vertices, or pieces of another size. Marks, labels and the two base
// points of each fill are not moved here.
bool DibujoRasante::actualizaEnSitio(const Rasante& r, ContenedorFiguras& dibujo, double pkDesde, double pkHasta) {
    const int n = r.getNumElementos();
    // The end stations are those of the last drawing by this object; were they different, the
    // samples would lie at other stations.
    if (n < 2 || r.getPKInicial() != pkInicial_ || r.getPKFinal() != pkFinal_)
        return false;
    auto* poligono = dynamic_cast<cad::Polilinea*>(dibujo.buscaFiguraPorAtributo(kAtributoPoligonoRasante));
    const Muestreo m = muestreo(pkInicial_, pkFinal_);
    if (poligono == nullptr || m.cuenta == 0 || poligono->getNumPuntos() != n)
        return false;
    const size_t piezas = piezasLinea(m.cuenta), porPieza = muestrasPieza(m.cuenta);
    // The pieces of the line and of the fill, each of its samples (and the
    // fill's two points on the base).
    const auto piezasDe = [&](int32_t atributo, size_t mas, std::vector<cad::Polilinea*>& v) {
        std::vector<cad::Figura*> figuras;
        dibujo.buscaFigurasPorAtributo(atributo, figuras);
        for (cad::Figura* f : figuras)
            if (auto* p = dynamic_cast<cad::Polilinea*>(f))
                v.push_back(p);
        // The lists are used by index as pieces, so their number and each length must agree with
        // what dibujaRasante makes.
        if (v.size() != piezas)
            return false;
        for (size_t t = 0; t < piezas; ++t)
            if (static_cast<size_t>(v[t]->getNumPuntos()) != largoPieza(t, m.cuenta) + mas)
                return false;
        return true;
    };
    std::vector<cad::Polilinea*> lineas, rellenos;
    if (!piezasDe(kAtributoRasante, 0, lineas) || !piezasDe(kAtributoRellenoRasante, 2, rellenos))
        return false;
    const EvaluadorRasante& evaluador = instantanea(r);
    // The samples from the last at or before pkDesde to the first at or
    // after pkHasta.
    size_t k0 = 0, k1 = m.cuenta - 1;
    // Limits that are not finite leave the range open on that side. With samples each unit from 0,
    // the limits 12.4 and 15.2 give samples 12 to 16.
    if (std::isfinite(pkDesde) && pkDesde > m.inicial)
        k0 = std::min(m.cuenta - 1, static_cast<size_t>(std::floor((pkDesde - m.inicial) / m.paso)));
    if (std::isfinite(pkHasta) && pkHasta < m.estacion(m.cuenta - 1))
        k1 = std::max(k0, std::min(m.cuenta - 1, static_cast<size_t>(std::ceil((pkHasta - m.inicial) / m.paso))));
    // The divisions above can round across a sample, so both ends are settled on the stations
    // themselves.
    while (k0 > 0 && m.estacion(k0) > pkDesde)
        --k0;
    while (k1 + 1 < m.cuenta && m.estacion(k1) < pkHasta)
        ++k1;
    // Written in place without a notice each (the figures' own arrays),
    // then each changed figure told once, by setting one of its vertices
    // again.
    const auto igual = [](const Punto3D& a, const Punto3D& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto avisa = [](cad::Polilinea* p, int i) { p->setVertice(i, Punto3D(p->getPunto(i)), p->getCurvatura(i)); };
    // Holds, for each piece, the last point changed, or -1 for none; one notice through that point
    // stands for all the changes in the piece.
    std::vector<int> cambiadas(piezas, -1);
    // Line and fill hold the same samples at the same indices, the fill's base points coming after
    // them, so one index serves both.
    const auto escribe = [&](size_t t, int j, const Punto3D& p) {
        static_cast<cad::Puntos*>(lineas[t])->getPunto(j) = p;
        static_cast<cad::Puntos*>(rellenos[t])->getPunto(j) = p;
        cambiadas[t] = j;
    };
    for (size_t k = k0; k <= k1; ++k) {
        const double s = m.estacion(k);
        const Punto3D p(x(s), y(evaluador.getCota(s)), 0.0);
        const size_t t = std::min(k / porPieza, piezas - 1);
        const int j = static_cast<int>(k - t * porPieza);
        // Unchanged samples are passed over, so a piece in which nothing moved gives no notice and
        // has nothing to redraw.
        if (igual(lineas[t]->getPunto(j), p))
            continue;
        escribe(t, j, p);
        // A piece's first sample is also the last point of the piece before; leaving that copy
        // behind would open a gap at the join.
        if (t > 0 && k == t * porPieza)
            escribe(t - 1, static_cast<int>(porPieza), p);
    }
    for (size_t t = 0; t < piezas; ++t)
        if (cambiadas[t] >= 0) {
            avisa(lineas[t], cambiadas[t]);
            avisa(rellenos[t], cambiadas[t]);
        }
    // The vertex polygon is compared in full, whatever the range of stations, and also gives one
    // notice at most.
    int vertice = -1;
    for (int i = 0; i < n; ++i) {
        const Punto3D p(x(r[i].pk), y(r[i].cota), 0.0);
        if (igual(poligono->getPunto(i), p))
            continue;
        static_cast<cad::Puntos*>(poligono)->getPunto(i) = p;
        vertice = i;
    }
    if (vertice >= 0)
        avisa(poligono, vertice);
    return true;
}

// Replaces pieces desde to hasta of a drawing by those of a partial one. On success reparto holds
// the new counts, nuevo has given up its figures and the replaced ones are appended to viejas, not
// deleted, for the caller to deal with. On false nothing has been moved.
bool DibujoRasante::sustituyeTramos(ContenedorFiguras& dibujo, Reparto& reparto, ContenedorFiguras& nuevo,
                                    const Reparto& repartoNuevo, size_t desde, size_t hasta,
                                    std::vector<cad::Figura*>& viejas) {
    // Everything is checked before anything is moved.
    if (reparto.size() != repartoNuevo.size() || desde > hasta)
        return false;
    const auto suma = [](const std::vector<int>& v, size_t a, size_t b) {
        long n = 0;
        for (size_t t = a; t < b && t < v.size(); ++t)
            n += v[t];
        return n;
    };
    for (size_t c = 0; c < reparto.size(); ++c) {
        const auto& [nombre, partes] = reparto[c];
        const auto& partesNuevas = repartoNuevo[c].second;
        if (repartoNuevo[c].first != nombre || partes.size() != partesNuevas.size())
            return false;
        CapaFiguras* capa = dibujo.getCapa(nombre);
        CapaFiguras* fuente = nuevo.getCapa(nombre);
        if (capa == nullptr || fuente == nullptr)
            return false;
        // The counts must add up to exactly the figures in the layer. If something else had added
        // or removed one, the positions worked out below would hit the wrong figures.
        long total = 0, totalNuevo = 0;
        for (size_t p = 0; p < partes.size(); ++p) {
            const size_t tramos = partes[p].size();
            if (partesNuevas[p].size() != tramos || hasta >= tramos)
                return false;
            total += suma(partes[p], 0, tramos);
            totalNuevo += suma(partesNuevas[p], desde, hasta + 1);
            // The new drawing may have figures only in the pieces being replaced.
            if (suma(partesNuevas[p], 0, desde) != 0 || suma(partesNuevas[p], hasta + 1, tramos) != 0)
                return false;
        }
        if (total != capa->getNumFiguras() || totalNuevo != fuente->getNumFiguras())
            return false;
    }
    // A new figure with no layer to go to would be lost, so this is ruled out beforehand; the loop
    // below then only passes over empty layers.
    for (int i = 0; i < nuevo.getNumCapas(); ++i) {
        CapaFiguras* fuente = nuevo.getCapa(i);
        if (fuente->getNumFiguras() > 0 && dibujo.getCapa(fuente->getNombre()) == nullptr)
            return false;
    }

    for (int i = 0; i < nuevo.getNumCapas(); ++i) {
        CapaFiguras* fuente = nuevo.getCapa(i);
        CapaFiguras* capa = dibujo.getCapa(fuente->getNombre());
        if (capa == nullptr)
            continue;
        std::vector<cad::Figura*> figuras;
        // Empties the source layer first and collects its figures, in order, before they go into
        // the other drawing.
        fuente->sustituyeFiguras(0, fuente->getNumFiguras(), {}, figuras);
        const auto it = std::find_if(reparto.begin(), reparto.end(),
                                     [&](const auto& r) { return r.first == fuente->getNombre(); });
        // Such layers include the line with its fill and the vertex polygon. An empty source means
        // they were not redrawn, so the old figures stay.
        if (it == reparto.end()) {
            // A layer not drawn in pieces is drawn whole.
            if (figuras.empty())
                continue;
            std::vector<cad::Figura*> v;
            capa->sustituyeFiguras(0, capa->getNumFiguras(), figuras, v);
            viejas.insert(viejas.end(), v.begin(), v.end());
            continue;
        }
        const auto& partesNuevas = repartoNuevo[static_cast<size_t>(it - reparto.begin())].second;
        // enCapa is where the current part starts in the old layer, enNuevo where it starts among
        // the new figures. With three pieces, line sets {1, 1, 1} and labels {4, 2, 5}, replacing
        // piece 1 touches the figure at 0 + 1 and then the two labels from 3 + 4.
        long enCapa = 0, enNuevo = 0;
        for (size_t p = 0; p < it->second.size(); ++p) {
            std::vector<int>& cuentas = it->second[p];
            const long antes = suma(cuentas, 0, desde);
            const long cuantas = suma(cuentas, desde, hasta + 1);
            const long nuevas = suma(partesNuevas[p], desde, hasta + 1);
            const std::vector<cad::Figura*> parte(figuras.begin() + enNuevo, figuras.begin() + enNuevo + nuevas);
            std::vector<cad::Figura*> v;
            capa->sustituyeFiguras(static_cast<int>(enCapa + antes), static_cast<int>(cuantas), parte, v);
            viejas.insert(viejas.end(), v.begin(), v.end());
            for (size_t t = desde; t <= hasta; ++t)
                cuentas[t] = partesNuevas[p][t];
            // Adds the updated counts, because the layer already holds the new figures when the
            // next part is placed.
            enCapa += suma(cuentas, 0, cuentas.size());
            enNuevo += nuevas;
        }
    }
    return true;
}

// Marks where curves begin and end, and the vertices that have none. These come first and are
// never skipped for being close to another mark.
void DibujoRasante::marcaSingulares(ContenedorFiguras& contenedor, const std::string& nombre) {
    std::vector<Marca> marcas;
    for (int i = 0; i < evaluador_.getNumVertices(); ++i) {
        const vrasante_t& v = evaluador_.getVertice(i);
        // A vertex at 500 with tangent 40 marks 460 and 540 and not 500 itself; an end outside the
        // profile is left out.
        if (v.tangente != 0.0) {
            if (v.pk - v.tangente >= pkInicial_)
                marcas.push_back({v.pk - v.tangente, 0.0});
            if (v.pk + v.tangente <= pkFinal_)
                marcas.push_back({v.pk + v.tangente, 0.0});
        } else {
            marcas.push_back({v.pk, 0.0});
        }
    }
    // A partial drawing keeps the marked stations that the interval marks
    // of its pieces look at (those within their skip distance after them).
    const double desde = inicioVentana(1.0), hasta = finVentana(distanciaSalto() + 1.0);
    // Stations are noted before the marks are cut to the drawn pieces, because a mark just past
    // the window can still suppress an interval mark inside it.
    for (const Marca& m : marcas)
        if (!parcial_ || (m.pk >= desde && m.pk <= hasta))
            marcados_.push_back(m.pk);
    if (porTramos())
        marcas.erase(std::remove_if(marcas.begin(), marcas.end(),
                                    [&](const Marca& m) { return !tramoDibujado(tramoDe(m.pk)); }),
                     marcas.end());
    ponCotas(marcas);
    // marcaIntervalo walks this list upwards and merges into it, so it must be sorted; two curves
    // that touch give the same station twice.
    std::sort(marcados_.begin(), marcados_.end());
    marcados_.erase(std::unique(marcados_.begin(), marcados_.end()), marcados_.end());
    dibujaMarcasDeCapa(marcas, contenedor, nombre);
}

// Marks the multiples of an interval, passing over a station when an earlier kind has marked it or
// has a mark within the skip distance after it. Only the side above counts: with a skip of 5 and a
// mark at 463, station 460 is dropped and 470 stays.
void DibujoRasante::marcaIntervalo(double intervalo, ContenedorFiguras& contenedor, const std::string& nombre,
                                   const char* tipo) {
    // An interval too small to mean anything (a hand-edited setting, or a
    // negative one) draws no marks, so no setting can hang a redraw.
    if (!std::isfinite(intervalo) || intervalo < kIntervaloMinimoMarcas || !std::isfinite(pkInicial_) ||
        !std::isfinite(pkFinal_))
        return;
    const double primero = calculaSiguienteMultiplo(0.0, pkInicial_, intervalo);
    if (primero > pkFinal_)
        return;
    // Counted before the loop, so nothing is built for a kind that is refused. An interval of
    // 0.001 over a length of 1000 would make 1,000,001 marks and ends here, with a notice.
    if ((pkFinal_ - primero) / intervalo + 1.0 > kMaximoMarcas) {
        avisos_.push_back(plataforma::formatea(plataforma::traduce("Las %s serían más de un millón y no se dibujan: "
                                                                   "aumente su intervalo.")
                                                   .c_str(),
                                               plataforma::traduce(tipo).c_str()));
        return;
    }
    const double salto = distanciaSalto();
    std::vector<Marca> marcas;
    // The stations rise, so the marks of this kind lie below the station
    // asked about (or on it): the nearest marked station at or above it is
    // the first earlier one not below it, found by walking up with them.
    std::vector<double> nuevos;
    // Only ever moves forward, so the whole walk passes over marcados_ once instead of searching
    // it for each station.
    size_t encima = 0;
    // A partial drawing walks the stations of its pieces, and past them as
    // far as the marks of the next kind look (their skip distance).
    const double desde = inicioVentana(intervalo + 1.0), hasta = finVentana(salto + intervalo + 1.0);
    // Starts one step earlier than the division says, against rounding; the window's margin
    // already covers a whole interval.
    long k0 = 0;
    if (desde > primero)
        k0 = static_cast<long>(std::max(0.0, std::floor((desde - primero) / intervalo) - 1.0));
    for (long k = k0;; ++k) {
        const double s = primero + static_cast<double>(k) * intervalo;
        if (s > pkFinal_ || s > hasta)
            break;
        while (encima < marcados_.size() && marcados_[encima] < s)
            ++encima;
        // At large stations a tiny interval can round to the same number twice, and that must give
        // one mark.
        if (!nuevos.empty() && nuevos.back() == s)
            continue;
        if (encima < marcados_.size() && (marcados_[encima] == s || marcados_[encima] - s <= salto))
            continue;
        if (!porTramos() || tramoDibujado(tramoDe(s)))
            marcas.push_back({s, 0.0});
        // Noted even when its piece is not drawn, so the next kind skips the same stations as in a
        // full drawing.
        nuevos.push_back(s);
    }
    ponCotas(marcas);
    const size_t antes = marcados_.size();
    marcados_.insert(marcados_.end(), nuevos.begin(), nuevos.end());
    // Both halves are already sorted, which the merge requires; the new stations rise because the
    // loop does.
    std::inplace_merge(marcados_.begin(), marcados_.begin() + static_cast<std::ptrdiff_t>(antes), marcados_.end());
    marcados_.erase(std::unique(marcados_.begin(), marcados_.end()), marcados_.end());
    dibujaMarcasDeCapa(marcas, contenedor, nombre);
}

// Each thread writes only the marks of its own range, and the evaluator is only read, so no lock
// is needed.
void DibujoRasante::ponCotas(std::vector<Marca>& marcas) const {
    plataforma::enParalelo(marcas.size(), [&](size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k)
            marcas[k].cota = evaluador_.getCota(marcas[k].pk);
    });
}

// Draws one mark by way of the list version. The DXF class turns this round, its list version
// calling dibujaMarca, so it has to define both or they would call each other without end.
void DibujoRasante::dibujaMarca(const Marca& m, ContenedorFiguras& contenedor, const std::string& nombre) {
    dibujaMarcasDeCapa({m}, contenedor, nombre);
}

// Runs on several threads at once through insertaEnOrden, so it may read the members but must not
// change them. The clearance it sets is a sixth of the pixel height rounded up: 14 pixels give 19
// / 6 = 3, and 12 give 2.
cad::Texto* DibujoRasante::etiquetaMarca(const Marca& m) {
    cad::Texto* texto = creaTexto(Punto3D(x(m.pk), y(m.cota), 0.0), textoCota(m.cota), alturaTexto_,
                                  m.cota >= 0.0 ? 0 : 2);
    texto->setAngulo(90.0);
    texto->setAlturaPixels(alturaPixels_);
    texto->setModo(cad::Texto::MODO_PANTALLA);
    texto->setDato(tipoMarca_);
    texto->setSeparacionPixels(separacionEtiqueta(m.pk));
    // Of two labels nearer than about a third of their height (side by
    // side at a crest), one gives way.
    texto->setHolguraPixels((alturaPixels_ + 5) / 6);
    return texto;
}

int32_t DibujoRasante::separacionEtiqueta(double pk) const {
    // A label stands across its mark line, half its thickness (about 0.6 of
    // its pixel height) on each side: the line climbs that far times its
    // slope on the screen under one half, whatever the zoom.
    const double g = std::max(std::fabs(evaluador_.getPendiente(pk)), std::fabs(evaluador_.getPendiente(pk - 1.0)));
    // The steeper of the slopes at the mark and one unit before it is used, then brought to the
    // drawing's scales. A grade of 0.05 with scales 1 and 10 becomes 0.5, so a 14-pixel label is
    // raised 0.5 * 0.6 * 14 = 4.2, rounded up to 5, plus the fixed clearance.
    const double pendiente = escalaH_ > 0.0 ? g * escalaV_ / escalaH_ : 0.0;
    // Capped at four label heights, so a nearly vertical stretch cannot push its label far off.
    const double sube = std::min(pendiente * 0.6 * alturaPixels_, 4.0 * alturaPixels_);
    return static_cast<int32_t>(std::ceil(sube)) + kHolguraEtiquetas;
}

// Draws the marks of one kind, as a line from the profile to the base and, if wanted, a label. In
// pieces, all the line sets are inserted before any label, which is the order of parts that
// anotaReparto and sustituyeTramos count on.
void DibujoRasante::dibujaMarcasDeCapa(const std::vector<Marca>& marcas, ContenedorFiguras& contenedor,
                                       const std::string& nombre) {
    if (porTramos()) {
        // The marks by piece, each piece's in their order: a line set a
        // piece, then their labels.
        std::vector<std::vector<size_t>> porTramo(numTramos_);
        for (size_t k = 0; k < marcas.size(); ++k) {
            const size_t t = tramoDe(marcas[k].pk);
            if (tramoDibujado(t))
                porTramo[t].push_back(k);
        }
        std::vector<Marca> enOrden;
        enOrden.reserve(marcas.size());
        for (size_t t = tramoDesde_; t <= tramoHasta_; ++t) {
            std::vector<Punto3D> extremos;
            extremos.reserve(2 * porTramo[t].size());
            for (size_t k : porTramo[t]) {
                const Marca& m = marcas[k];
                extremos.emplace_back(x(m.pk), y(m.cota), 0.0);
                extremos.emplace_back(x(m.pk), y(cotaBase_), 0.0);
                enOrden.push_back(m);
            }
            // A piece without marks still gets its line set, empty, so that the count of 1 noted
            // for it is true.
            cad::Lineas* lineas = creaLineas();
            contenedor.insertaFigura(lineas, nombre);
            lineas->insertaLineas(std::move(extremos));
            anotaReparto(nombre, 0, t, 1);
        }
        if (!etiquetas_)
            return;
        insertaEnOrden(
            enOrden.size(), [&](size_t k) { return etiquetaMarca(enOrden[k]); }, contenedor, nombre);
        // Noted after insertion, from the same lists that enOrden was built from, so counts and
        // label order agree.
        for (size_t t = tramoDesde_; t <= tramoHasta_; ++t)
            anotaReparto(nombre, 1, t, static_cast<int>(porTramo[t].size()));
        return;
    }
    if (marcas.empty())
        return;
    // Only gathered here: terminaLineas later hands each layer's lines over together.
    std::vector<Punto3D>& extremos = lineasMarcas(contenedor, nombre);
    for (const Marca& m : marcas) {
        extremos.emplace_back(x(m.pk), y(m.cota), 0.0);
        extremos.emplace_back(x(m.pk), y(cotaBase_), 0.0);
    }
    if (!etiquetas_)
        return;
    // The labels are made side by side (a long grade line has hundreds of
    // thousands) and put into the layer in order.
    insertaEnOrden(
        marcas.size(), [&](size_t k) { return etiquetaMarca(marcas[k]); }, contenedor, nombre);
}

// Makes n figures on several threads and inserts them in index order, whichever thread finishes
// first. crea must therefore bear being called from several threads at once and give a new figure
// for each index.
void DibujoRasante::insertaEnOrden(size_t n, const std::function<cad::Figura*(size_t)>& crea,
                                   ContenedorFiguras& contenedor, const std::string& nombre) {
    std::vector<cad::Figura*> figuras(n, nullptr);
    // The labels come from a reserve of the drawing's own (the kinds of
    // figure that take part in one): it goes back to the system whole when
    // the last of them goes.
    plataforma::ReservaMemoria* reserva = plataforma::ReservaMemoria::crea();
    try {
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            // A label is under half a kilobyte.
            plataforma::TramoReserva tramo(reserva, (hasta - desde) * 512);
            // What a label holds besides itself (a long text) comes from the
            // thread's heap, which takes room for it in a few steps.
            plataforma::preparaMonticulo((hasta - desde) * 64);
            // Each index has its own slot, so threads do not touch each other's results.
            for (size_t k = desde; k < hasta; ++k)
                figuras[k] = crea(k);
        });
    } catch (...) {
        // Slots not reached are still null, and deleting null does nothing. The figures go before
        // the reserve they were made in is let go.
        for (cad::Figura* f : figuras)
            delete f;
        reserva->suelta();
        throw;
    }
    // This gives up only the hold taken when the reserve was made; the labels living in it keep it
    // in being.
    reserva->suelta();
    contenedor.insertaFiguras(figuras, nombre);
}

// Elevation 0 stays at 0 under any vertical scale, so the coordinate is written directly.
void DibujoRasante::dibujaCotaCero(const Rasante&, ContenedorFiguras& contenedor) {
    contenedor.insertaFigura(creaSegmento(Punto3D(x(pkInicial_), 0.0, 0.0), Punto3D(x(pkFinal_), 0.0, 0.0)),
                             capaGuitarra);
    const std::string cota0 = plataforma::traduce("Cota 0");
    contenedor.insertaFigura(creaTexto(Punto3D(x(pkInicial_), 0.0, 0.0), cota0, alturaTexto_, 2), capaGuitarra);
    // The text above has a height in drawing units; this second one has a fixed height in pixels
    // and comes only with the labels.
    if (etiquetas_) {
        cad::Texto* t = creaTexto(Punto3D(x(pkInicial_), 0.0, 0.0), cota0, alturaTexto_, 2);
        t->setAlturaPixels(12);
        t->setModo(cad::Texto::MODO_PANTALLA);
        contenedor.insertaFigura(t, capaGuitarra);
    }
}

// Draws the line, its fill and the curve labels, and with conPoligono the polygon of the vertices.
// It works out the stations, elevations and pieces itself, so it does not need dibujaMarcas to
// have run, except for the pixel height that dibujaAcuerdos reads.
void DibujoRasante::dibujaRasante(const Rasante& r, ContenedorFiguras& contenedor, bool conPoligono) {
    if (r.getNumElementos() < 2)
        return;
    pkInicial_ = r.getPKInicial();
    pkFinal_ = r.getPKFinal();
    calculaCotas(r);
    // The curve labels still need the top elevation and the pieces, so those are brought up to
    // date before the rest is passed over.
    if (sinEnteras_) {
        instantanea(r);
        calculaTramos();
        dibujaAcuerdos(r, contenedor);
        return;
    }
    if (conPoligono) {
        capa(contenedor, capaPrevia);
        // Has one point per vertex in the same order, which is what actualizaEnSitio and
        // rasanteDesdePuntos rely on to match points with vertices.
        cad::Polilinea* poligono = creaPolilinea(r.getNumElementos());
        std::vector<Punto3D> vertices;
        vertices.reserve(static_cast<size_t>(r.getNumElementos()));
        for (int i = 0; i < r.getNumElementos(); ++i)
            vertices.emplace_back(x(r[i].pk), y(r[i].cota), 0.0);
        poligono->anadeVertices(vertices);
        poligono->setAtributo(kAtributoPoligonoRasante);
        poligono->marca(kSeleccionable | kMarcaDibujo);
        contenedor.insertaFigura(poligono, capaPrevia);
        colorCapa(contenedor, capaPrevia, config_.ColorPrevia);
    }

    capa(contenedor, capaRasante);
    const EvaluadorRasante& evaluador = instantanea(r);
    calculaTramos();
    // The fill: the line closed along the base. Its points increase in
    // station, so it is the strip between the line and the base. Each
    // sample goes to the line and to the fill's outline at once, on the
    // sampling threads.
    const Muestreo m = muestreo(pkInicial_, pkFinal_);
    // The line in the pieces of the drawing, each from its first sample to
    // the next piece's first (they join there), and the fill likewise, each
    // piece's outline closed along the base: fresh arrays of tens of
    // megabytes in all, backed by the system on several threads before
    // they are filled.
    const size_t piezas = piezasLinea(m.cuenta);
    std::vector<std::vector<Punto3D>> lineas(piezas), bordes(piezas);
    for (size_t t = 0; t < piezas; ++t) {
        lineas[t].resize(largoPieza(t, m.cuenta));
        // The two extra places are for the points on the base; adding them later then needs no new
        // array, which would waste the memory prepared here.
        bordes[t].reserve(lineas[t].size() + 2);
        plataforma::preparaMemoria(lineas[t].data(), lineas[t].size() * sizeof(Punto3D));
        plataforma::preparaMemoria(bordes[t].data(), bordes[t].capacity() * sizeof(Punto3D));
        bordes[t].resize(lineas[t].size());
    }
    const size_t porPieza = muestrasPieza(m.cuenta);
    plataforma::enParalelo(m.cuenta, [&](size_t desde, size_t hasta) {
        for (size_t k = desde; k < hasta; ++k) {
            const double s = m.estacion(k);
            const Punto3D p(x(s), y(evaluador.getCota(s)), 0.0);
            // A shared sample is written to both pieces by the one thread that has it. The earlier
            // piece's own samples stop one index short of that slot, so no other thread writes
            // there.
            const size_t t = std::min(k / porPieza, piezas - 1);
            lineas[t][k - t * porPieza] = bordes[t][k - t * porPieza] = p;
            if (t > 0 && k == t * porPieza)
                lineas[t - 1][porPieza] = bordes[t - 1][porPieza] = p;
        }
    });
    // The base from the piece's last sample back to its first; the last
    // piece's from the last station.
    for (size_t t = 0; t < piezas; ++t) {
        // The samples stop below the last station, so the last base corner is taken from pkFinal_
        // itself: for a profile from 0 to 2.5 the line ends at 2 and the base at 2.5. The other
        // corners lie under the samples where pieces join, so neighbouring fills meet without
        // overlap.
        const double fin = t + 1 == piezas ? x(pkFinal_) : bordes[t].back().x;
        const double inicio = t == 0 ? x(pkInicial_) : bordes[t].front().x;
        bordes[t].emplace_back(fin, y(cotaBase_), 0.0);
        bordes[t].emplace_back(inicio, y(cotaBase_), 0.0);
    }
    // One figure per piece, inserted in piece order; actualizaEnSitio finds them by the attribute
    // and takes their order as the piece number.
    for (std::vector<Punto3D>& puntos : lineas) {
        cad::Polilinea* linea = creaPolilinea(0);
        linea->anadeVertices(std::move(puntos));
        linea->setAtributo(kAtributoRasante);
        linea->setGrosor(static_cast<float>(config_.GrosorRasante));
        linea->marca(kMarcaDibujo);
        contenedor.insertaFigura(linea, capaRasante);
    }
    colorCapa(contenedor, capaRasante, config_.Color);

    dibujaAcuerdos(r, contenedor);

    // The fill shares the line's layer, whose colour is the line's, so it carries its own, with
    // alpha 180 of 255 to let what lies behind show through.
    ColorRGBA color = config_.ColorRelleno;
    color.setAlfa(180);
    for (std::vector<Punto3D>& borde : bordes) {
        cad::Polilinea contorno;
        contorno.anadeVertices(std::move(borde));
        contorno.setCerrada(true);
        cad::Poligono* relleno = creaPoligono(contorno);
        relleno->setColor(color);
        relleno->setAtributo(kAtributoRellenoRasante);
        contenedor.insertaFigura(relleno, capaRasante);
    }
}

// For each vertex with a positive kv, draws a leader from the vertex up to the top elevation and a
// framed label there. Needs cotaSuperior_ and the pieces to be current.
void DibujoRasante::dibujaAcuerdos(const Rasante& r, ContenedorFiguras& contenedor) {
    capa(contenedor, capaAcuerdos);
    // A translation must keep the three conversions in this order, since the arguments are a text
    // and then two reals.
    const std::string formato = plataforma::traduce("P.K. = %s\nCota = %0.3lf\nKv = %0.3lf");
    const auto etiqueta = [&](int i) {
        const vrasante_t& v = r[i];
        cad::Texto* t = creaTexto(Punto3D(x(v.pk), y(cotaSuperior_), 0.0),
                                  plataforma::formatea(formato.c_str(), textoPK(v.pk).c_str(), v.cota, v.kv),
                                  alturaTexto_, 1);
        t->setAlineacionVertical(0);
        // This is the height the last kind of mark left behind: after dibujaMarcas, that of the
        // short marks.
        t->setAlturaPixels(alturaPixels_);
        t->setModo(cad::Texto::MODO_PANTALLA);
        t->setMarco(true);
        t->setColor(kColorAcuerdos);
        return t;
    };
    if (porTramos()) {
        // By piece: a set of leader lines a piece, then the labels.
        std::vector<std::vector<int>> porTramo(numTramos_);
        for (int i = 0; i < r.getNumElementos(); ++i) {
            const size_t t = tramoDe(r[i].pk);
            if (r[i].kv > 0.0 && tramoDibujado(t))
                porTramo[t].push_back(i);
        }
        std::vector<int> enOrden;
        for (size_t t = tramoDesde_; t <= tramoHasta_; ++t) {
            std::vector<Punto3D> extremos;
            for (int i : porTramo[t]) {
                extremos.emplace_back(x(r[i].pk), y(r[i].cota), 0.0);
                extremos.emplace_back(x(r[i].pk), y(cotaSuperior_), 0.0);
                enOrden.push_back(i);
            }
            // Made even for a piece with no curves, as with the marks, so each drawn piece has
            // exactly one line set.
            cad::Lineas* lineas = creaLineas();
            lineas->setColor(kColorAcuerdos);
            contenedor.insertaFigura(lineas, capaAcuerdos);
            lineas->insertaLineas(std::move(extremos));
            anotaReparto(capaAcuerdos, 0, t, 1);
        }
        insertaEnOrden(
            enOrden.size(), [&](size_t k) { return etiqueta(enOrden[k]); }, contenedor, capaAcuerdos);
        for (size_t t = tramoDesde_; t <= tramoHasta_; ++t)
            anotaReparto(capaAcuerdos, 1, t, static_cast<int>(porTramo[t].size()));
        return;
    }
    // The leader lines in one line set of the labels' colour, before the
    // labels.
    std::vector<int> conCurva;
    std::vector<Punto3D> extremos;
    for (int i = 0; i < r.getNumElementos(); ++i) {
        const vrasante_t& v = r[i];
        // Written as a negation so that a NaN kv is passed over too.
        if (!(v.kv > 0.0))
            continue;
        conCurva.push_back(i);
        extremos.emplace_back(x(v.pk), y(v.cota), 0.0);
        extremos.emplace_back(x(v.pk), y(cotaSuperior_), 0.0);
    }
    if (conCurva.empty())
        return;
    cad::Lineas* lineas = creaLineas();
    lineas->setColor(kColorAcuerdos);
    contenedor.insertaFigura(lineas, capaAcuerdos);
    lineas->insertaLineas(std::move(extremos));
    insertaEnOrden(
        conCurva.size(), [&](size_t k) { return etiqueta(conCurva[k]); }, contenedor, capaAcuerdos);
}

// --- DXF ---------------------------------------------------------------------

DibujoRasanteDXF::DibujoRasanteDXF(double escalaVertical, const ConfigVistaRasante& config)
    : DibujoRasante(1.0, escalaVertical, true, config) {
    // A text height that is zero, negative or not finite would spoil the whole band, whose sizes
    // are multiples of it, so 1 takes its place.
    alturaTexto_ = config_.AlturaTexto > 0.0 && std::isfinite(config_.AlturaTexto) ? config_.AlturaTexto : 1.0;
}

// Keeps the base class's minimum and base and replaces only the top. The vertices are gone through
// again because the base class keeps the maximum already rounded up: a highest elevation of 137
// gives a top of 200.
void DibujoRasanteDXF::calculaCotas(const Rasante& r) {
    DibujoRasante::calculaCotas(r);
    double minimo, maximo;
    extremos(r, minimo, maximo);
    // The next value 1, 2, 5 or 10 times a power of ten, mirrored below 0;
    // 0 stays 0.
    if (maximo > 0.0)
        cotaSuperior_ = numeroRedondo(maximo, false);
    else if (maximo < 0.0)
        cotaSuperior_ = -numeroRedondo(-maximo, false);
    else
        cotaSuperior_ = 0.0;
}

// Gathers all the lines of a layer in its first line set, making one when there is none. The set
// goes in before the layer's texts here, so the search ends early however many texts follow.
cad::Lineas* DibujoRasanteDXF::lineasDe(ContenedorFiguras& contenedor, const std::string& nombre) {
    CapaFiguras* c = capa(contenedor, nombre);
    for (cad::Figura* f : c->getFiguras())
        if (auto* l = dynamic_cast<cad::Lineas*>(f))
            return l;
    auto* l = new cad::Lineas();
    contenedor.insertaFigura(l, nombre);
    return l;
}

void DibujoRasanteDXF::dibujaMarcasDeCapa(const std::vector<Marca>& marcas, ContenedorFiguras& contenedor,
                                          const std::string& nombre) {
    // Each mark goes through this class's dibujaMarca, which also fills the band's list.
    for (const Marca& m : marcas)
        dibujaMarca(m, contenedor, nombre);
}

void DibujoRasanteDXF::dibujaMarca(const Marca& m, ContenedorFiguras& contenedor, const std::string& nombre) {
    lineasDe(contenedor, nombre)->insertaLinea(Punto3D(x(m.pk), y(m.cota), 0.0), Punto3D(x(m.pk), y(cotaBase_), 0.0));
    // Only the texts are kept for now: the height of the rows is not known until the longest text
    // of all the marks is.
    banda_.push_back({m.pk, textoPK(m.pk), plataforma::formatea("%0.3lf", m.cota)});
}

double DibujoRasanteDXF::anchoEtiquetas() const { return 6.0 * alturaTexto_; }

// Draws the band under the profile from the texts gathered by dibujaMarca. With h = 1 and longest
// texts of 7 and 8 characters, the first row starts 1 below the base and is 7 + 1 tall, the second
// 8 + 1, so the band ends 18 below the base.
void DibujoRasanteDXF::terminaMarcas(ContenedorFiguras& contenedor) {
    // Two rows under the base, each as tall as its longest text (texts run
    // upwards), with half a text height of margin above and below.
    const double h = alturaTexto_, margen = 0.5 * h;
    // Rows are never sized for fewer than four characters, which also gives them a height when
    // there are no marks.
    size_t largoPK = 4, largoCota = 4;
    for (const TextoBanda& t : banda_) {
        largoPK = std::max(largoPK, t.pkTexto.size());
        largoCota = std::max(largoCota, t.cotaTexto.size());
    }
    const double superior0 = y(cotaBase_) - h;
    const double inferior0 = superior0 - (static_cast<double>(largoPK) * h + 2.0 * margen);
    const double inferior1 = inferior0 - (static_cast<double>(largoCota) * h + 2.0 * margen);
    // The row titles stand in a column left of the first station. Stations are used as they are
    // throughout this class, its horizontal scale being 1.
    const double izquierda = pkInicial_ - anchoEtiquetas();
    cad::Lineas* lineas = lineasDe(contenedor, capaGuitarra);
    for (double fila : {superior0, inferior0, inferior1})
        lineas->insertaLinea(Punto3D(izquierda, fila, 0.0), Punto3D(pkFinal_, fila, 0.0));
    for (double borde : {izquierda, pkInicial_, pkFinal_})
        lineas->insertaLinea(Punto3D(borde, superior0, 0.0), Punto3D(borde, inferior1, 0.0));
    // The profile's frame on the left: from the top of the elevations down
    // to the band.
    lineas->insertaLinea(Punto3D(pkInicial_, y(cotaSuperior_), 0.0), Punto3D(pkInicial_, superior0, 0.0));
    const struct {
        const char* etiqueta;
        double superior, inferior;
    } filas[2] = {{"P.K.", superior0, inferior0}, {"Cota", inferior0, inferior1}};
    for (int f = 0; f < 2; ++f) {
        auto* t = new cad::Texto(Punto3D(izquierda + margen, (filas[f].superior + filas[f].inferior) / 2.0, 0.0),
                                 plataforma::traduce(filas[f].etiqueta), h, 0);
        t->setAlineacionVertical(1);
        contenedor.insertaFigura(t, capaGuitarra);
    }
    for (const TextoBanda& b : banda_) {
        for (int f = 0; f < 2; ++f) {
            // Shifted by 0.3 of the text height so the upright text sits about its station, and
            // hung from just under the row's top edge.
            auto* t = new cad::Texto(Punto3D(b.pk + 0.3 * h, filas[f].superior - margen, 0.0),
                                     f == 0 ? b.pkTexto : b.cotaTexto, h, 2);
            t->setAngulo(90.0);
            contenedor.insertaFigura(t, capaGuitarra);
        }
    }
    // Emptied so that another drawing with the same object does not repeat these texts.
    banda_.clear();
}

// The line goes into the layer's existing line set, and the title stands at the left edge of the
// band's title column.
void DibujoRasanteDXF::dibujaCotaCero(const Rasante&, ContenedorFiguras& contenedor) {
    lineasDe(contenedor, capaGuitarra)->insertaLinea(Punto3D(pkInicial_, 0.0, 0.0), Punto3D(pkFinal_, 0.0, 0.0));
    contenedor.insertaFigura(new cad::Texto(Punto3D(pkInicial_ - anchoEtiquetas(), 0.0, 0.0),
                                            plataforma::traduce("Cota 0"), alturaTexto_, 0),
                             capaGuitarra);
}

// Writes the line from the grade line itself, without the evaluator, the pieces, the fill or the
// curve labels of the base class.
void DibujoRasanteDXF::dibujaRasante(const Rasante& r, ContenedorFiguras& contenedor, bool conPoligono) {
    if (r.getNumElementos() < 2)
        return;
    pkInicial_ = r.getPKInicial();
    pkFinal_ = r.getPKFinal();
    if (conPoligono) {
        capa(contenedor, capaPrevia);
        auto* poligono = new cad::Polilinea(r.getNumElementos());
        for (int i = 0; i < r.getNumElementos(); ++i)
            poligono->anadeVertice(Punto3D(r[i].pk, y(r[i].cota), 0.0));
        poligono->marca(kSeleccionable | kMarcaDibujo);
        contenedor.insertaFigura(poligono, capaPrevia);
        colorCapa(contenedor, capaPrevia, config_.ColorPrevia);
    }
    capa(contenedor, capaRasante);
    std::vector<Punto3D> puntos;
    for (double s : estacionesMuestreo(pkInicial_, pkFinal_)) {
        // A station without an elevation is drawn at 0 instead of being dropped, so the line has
        // one point per sample.
        double z = 0.0;
        if (!r.getCota(s, z))
            z = 0.0;
        puntos.emplace_back(s, y(z), 0.0);
    }
    auto* linea = new cad::Polilinea();
    linea->anadeVertices(puntos);
    linea->setGrosor(static_cast<float>(config_.GrosorRasante));
    contenedor.insertaFigura(linea, capaRasante);
    colorCapa(contenedor, capaRasante, config_.Color);
}

// --- Back from the canvas ------------------------------------------------------

void rasanteDesdePuntos(const cad::Puntos& figura, double escalaVertical, Rasante& rasante) {
    // Turns a polygon's points back into vertices: x is the station as it stands, and y is divided
    // by the vertical scale, so y = 1250 at scale 10 gives an elevation of 125.
    const int n = figura.getNumPuntos();
    // A scale of zero or one that is not finite counts as 1, which keeps the division defined.
    const double v = escalaVertical != 0.0 && std::isfinite(escalaVertical) ? escalaVertical : 1.0;
    // With the same number of points each is taken as the vertex of that index moved, so its other
    // fields survive, and then what depends on the positions is worked out again.
    if (n == rasante.getNumElementos()) {
        for (int i = 0; i < n; ++i) {
            const Punto3D& p = figura.getPunto(i);
            vrasante_t& vertice = rasante[i];
            vertice.pk = p.x;
            vertice.cota = p.y / v;
        }
        rasante.calculaKvYFlecha();
        return;
    }
    // When the number differs, points can no longer be matched with vertices, so the list is built
    // anew from zeroed ones and the old curve data is lost.
    rasante.setNumElementos(0);
    for (int i = 0; i < n; ++i) {
        const Punto3D& p = figura.getPunto(i);
        vrasante_t vertice{};
        vertice.pk = p.x;
        vertice.cota = p.y / v;
        rasante.anade(vertice);
    }
}
