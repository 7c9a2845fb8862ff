/*
 * Draws an axis into a container of figures: one polyline per element, the stationing marks, and
 * circles where the tangency check reports errors. Marks are first made in the annotation's own
 * container and then moved or cloned into the target by colocaMarcas; elements are first sampled
 * in axis coordinates and placed later by insertaElementos. That split lets redibujaEje make both
 * at once, derive the centre from the sampled polylines, and only then shift everything by it.
 * Where stations are asked for, they are kept in step with the mark figures so that a figure's
 * index finds its station.
 */
#include "editors/axis/nucleo/dibujo_eje.h"

#include "cad/acotacion/acotacion.h"
#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "platform/paralelo.h"
#include "platform/traduccion.h"
#include "roadlib/eje.h"
#include "roadlib/eje_transformado.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

namespace {

const char* const kCapaErrores = "Errores tangencia";
// The order is that of the station lists and of the mark colours, which are indexed by the same k.
// These names are translated at each use, whereas the error layer's name is used as it is.
const char* const kCapasMarcas[3] = {"Marcas cortas", "Marcas largas", "Puntos singulares"};

// Mark lengths are millimetres on paper times the scale denominator; with
// 1000 a length of the settings is that many drawing units (metres).
constexpr double kEscalaUnidadesDibujo = 1000.0;

Punto3D menos(const Punto3D& a, const Punto3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

DibujoEje::DibujoEje(const ConfigVistaEje& config_)
    : config(config_), nombreCapa(plataforma::traduce("Eje")), dinamica(config_.AcotacionDinamica) {
    const ConfigVistaEje& cfg = config;
    colorRecta = cfg.ColorRecta;
    colorCurva = cfg.ColorCurva;
    colorClotoide = cfg.ColorClotoide;

    EstiloAcotacion& estilo = getEstiloAcotacion();
    estilo.textosPantalla = dinamica;
    estilo.separacionPixels[MARCA_CORTA] = cfg.LongitudFijaMarcaCorta;
    estilo.separacionPixels[MARCA_LARGA] = cfg.LongitudFijaMarcaLarga;
    estilo.separacionPixels[MARCA_SINGULAR] = cfg.LongitudFijaPuntoSingular;
    // Text heights come from the pixel settings in dynamic mode and from the drawing-unit settings
    // otherwise, so they must agree with textosPantalla above.
    if (dinamica) {
        estilo.tamanoTexto[MARCA_CORTA] = cfg.AlturaMarcaCortaPixels;
        estilo.tamanoTexto[MARCA_LARGA] = cfg.AlturaMarcaLargaPixels;
        estilo.tamanoTexto[MARCA_SINGULAR] = cfg.AlturaPuntoSingularPixels;
    } else {
        estilo.tamanoTexto[MARCA_CORTA] = cfg.AlturaMarcaCorta;
        estilo.tamanoTexto[MARCA_LARGA] = cfg.AlturaMarcaLarga;
        estilo.tamanoTexto[MARCA_SINGULAR] = cfg.AlturaPuntoSingular;
    }
}

void DibujoEje::calculaLimites(const Eje* eje, Punto3D& min, Punto3D& max) const {
    // A null axis or one without vertices leaves both corners at the default point.
    min = max = Punto3D();
    if (!eje || eje->getNumElementos() == 0)
        return;
    const EjeTransformado t(eje);
    const double pk0 = eje->getPKInicial(), pkFin = eje->getPKFinal();
    cad::Polilinea muestra;
    auto anade = [&](double pk) {
        double x = 0.0, y = 0.0;
        if (t.getPunto(pk, x, y))
            muestra.anadeVertice({x, y, 0.0});
    };
    // With the axis from 0 to 2.5 there are 3 steps, at 0, 1 and 2, and the line after the loop
    // adds 2.499. Stations that give no point are left out of the sample.
    const long pasos = static_cast<long>(std::ceil(pkFin - pk0));
    for (long k = 0; k < pasos; ++k)
        anade(pk0 + static_cast<double>(k));
    anade(pkFin - 0.001);
    if (muestra.getNumPuntos() == 0) {
        // Nothing to sample (a single vertex): the first vertex is the extent.
        const VerticeEje& v = (*eje)[0];
        min = max = Punto3D(v.X, v.Y, 0.0);
        return;
    }
    muestra.calculaLimites(min, max);
}

bool DibujoEje::dibujaAcotacionEje(Eje* eje, const TramoAcotacion& tramo) const {
    const ConfigVistaEje& cfg = config;
    // The annotation settings live in the axis itself, so drawing the marks changes it; that is
    // why the axis is not const here.
    AcotacionConf& conf = eje->getAcotacion();
    conf.marcaCorta = cfg.IntervaloMarcaCorta;
    conf.marcaLarga = cfg.IntervaloMarcaLarga;
    conf.escalaAcotacion = kEscalaUnidadesDibujo;
    conf.dibujada = 0;
    conf.capasPorTipo = 1;
    EstiloAcotacion& estilo = getEstiloAcotacion();
    if (dinamica) {
        estilo.modoDibujo = 1;
        // In dynamic mode the marks get zero lengths here and only their text flags count; the
        // drawing-unit lengths and extensions are passed in the other mode.
        conf.corta.set(0.0, 0.0, cfg.TextoMarcaCorta);
        conf.larga.set(0.0, 0.0, cfg.TextoMarcaLarga);
        conf.singular.set(0.0, 0.0, cfg.TextoPuntoSingular);
    } else {
        estilo.modoDibujo = 2;
        conf.corta.set(cfg.LongitudMarcaCorta, cfg.ProlongacionMarcaCorta, cfg.TextoMarcaCorta);
        conf.larga.set(cfg.LongitudMarcaLarga, cfg.ProlongacionMarcaLarga, cfg.TextoMarcaLarga);
        conf.singular.set(cfg.LongitudPuntoSingular, cfg.ProlongacionPuntoSingular, cfg.TextoPuntoSingular);
    }

    ContenedorFiguras& origen = getContenedorAcotacion();
    // Figures left from an earlier annotation must go first, since colocaMarcas later takes
    // whatever layers it finds in this container.
    origen.borraCapas();
    return dibujaAcotacion(*eje, eje->getPKInicial(), eje->getPKFinal(), tramo);
}

void DibujoEje::dibujaMarcas(Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro,
                             std::vector<double>* estaciones) const {
    // Cleared before the checks below, so that a caller who gets no marks does not keep stations
    // of an earlier drawing.
    if (estaciones)
        for (int k = 0; k < 3; ++k)
            estaciones[k].clear();
    if (!eje || !contenedor || eje->getNumElementos() == 0)
        return;
    std::vector<double> hechas[3];
    TramoAcotacion tramo;
    // The annotation writes one station list per kind of mark through this pointer, so it must
    // point to three vectors that outlive the call.
    tramo.estaciones = hechas;
    dibujaAcotacionEje(eje, tramo);
    colocaMarcas(contenedor, centro, hechas, estaciones);
}

void DibujoEje::colocaMarcas(ContenedorFiguras* contenedor, const Punto3D& centro, std::vector<double>* hechas,
                             std::vector<double>* estaciones, const FigurasAPantalla& aPantalla) const {
    const ConfigVistaEje& cfg = config;
    ContenedorFiguras& origen = getContenedorAcotacion();
    const Punto3D desplazamiento(-centro.x, -centro.y, -centro.z);
    // Counts the layers recognised as one kind of mark with a station for each figure. A layer
    // whose counts differ is still drawn, but its stations cannot be paired and are not noted.
    int porTipo = 0;
    for (int i = 0; i < origen.getNumCapas(); ++i) {
        CapaFiguras* capa = origen.getCapa(i);
        if (!contenedor->existeCapa(capa->getNombre()))
            contenedor->insertaCapa(capa->getNombre(), 7, true);
        CapaFiguras* destino = contenedor->getCapa(capa->getNombre());
        // The stations of the figures of a layer of one kind of mark.
        const std::vector<double>* deCapa = nullptr;
        std::vector<double>* anotadas = nullptr;
        for (int k = 0; k < 3; ++k)
            if (capa->getNombre() == plataforma::traduce(kCapasMarcas[k]) &&
                hechas[k].size() == static_cast<size_t>(capa->getNumFiguras())) {
                deCapa = &hechas[k];
                anotadas = estaciones ? &estaciones[k] : nullptr;
                ++porTipo;
            }
        const std::vector<cad::Figura*>& figuras = capa->getFiguras();
        // A layer holding nothing but figures of types 2 and 8 can be handed over whole; an empty
        // layer passes this test as well. With other types present, the loop further down clones
        // just these two and leaves the rest behind.
        const bool soloMarcas = std::all_of(figuras.begin(), figuras.end(), [](const cad::Figura* f) {
            return f->getTipo() == 2 || f->getTipo() == 8;
        });
        if (soloMarcas && destino != nullptr) {
            // The annotation is made afresh for every drawing: its figures
            // move over instead of being copied (each moved on its own,
            // side by side).
            plataforma::enParalelo(figuras.size(), [&](size_t desde, size_t hasta) {
                for (size_t j = desde; j < hasta; ++j)
                    figuras[j]->traslada(desplazamiento);
            });
            // Must run before the figures move. Station j belongs to figure j only if the
            // destination starts empty; otherwise the list stays empty, and the count check at the
            // end of redibujaEje then marks the record as not valid.
            if (anotadas && destino->getNumFiguras() == 0)
                *anotadas = *deCapa;
            if (!aPantalla) {
                capa->traspasaFiguras(*destino);
                continue;
            }
            // Out of the annotation's layer, turned, and into the drawing.
            std::vector<cad::Figura*> sueltas;
            // The figures are detached into a plain list first because aPantalla may put other
            // pointers in it; the destination receives the list as it stands after the call.
            capa->sustituyeFiguras(0, capa->getNumFiguras(), {}, sueltas);
            aPantalla(sueltas);
            destino->insertaFiguras(sueltas);
            continue;
        }
        for (size_t j = 0; j < figuras.size(); ++j) {
            const cad::Figura* f = figuras[j];
            if (f->getTipo() != 2 && f->getTipo() != 8)
                continue;
            cad::Figura* copia = f->clona();
            copia->traslada(desplazamiento);
            if (aPantalla) {
                // Wrapped in a list of one to suit aPantalla, and read back from it because the
                // pointer may have been replaced.
                std::vector<cad::Figura*> una{copia};
                aPantalla(una);
                copia = una[0];
            }
            contenedor->insertaFigura(copia, capa->getNombre());
            // Noted only for figures really cloned, so skipped figures do not shift the pairing of
            // index and station.
            if (anotadas)
                anotadas->push_back((*deCapa)[j]);
        }
    }
    // The lists are given back only if all three kinds were recognised; a partial set is emptied.
    if (estaciones && porTipo != 3)
        for (int k = 0; k < 3; ++k)
            estaciones[k].clear();
    // Set after the figures are placed, so layers that were already in the container take the
    // configured colours too. A kind without a layer is passed over.
    const ColorRGBA colores[3] = {cfg.ColorMarcaCorta, cfg.ColorMarcaLarga, cfg.ColorPuntoSingular};
    for (int k = 0; k < 3; ++k)
        if (CapaFiguras* capa = contenedor->getCapa(plataforma::traduce(kCapasMarcas[k])))
            capa->setColor(colores[k]);
    if (contenedor->existeCapa(nombreCapa))
        contenedor->setCapaActual(nombreCapa);
}

bool DibujoEje::tieneElemento(const Eje& eje, int i) {
    // True when the element has length and part of it lies within the axis limits, the same test
    // muestreaElementos uses to decide whether it gets a polyline. With PK 100, length 50 and an
    // axis from 0 to 120, the stretch is 100 to 120 and it counts; an element that merely touches
    // a limit does not.
    const VerticeEje& v = eje[i];
    return v.longitud > 0.0 && std::min(v.PK + v.longitud, eje.getPKFinal()) > std::max(v.PK, eje.getPKInicial());
}

std::vector<std::unique_ptr<cad::Polilinea>> DibujoEje::muestreaElementos(const Eje* eje, size_t primerElemento,
                                                                          size_t finElementos) const {
    std::vector<std::unique_ptr<cad::Polilinea>> r;
    if (!eje)
        return r;
    const EjeTransformado t(eje);
    const double pk0 = eje->getPKInicial(), pkFin = eje->getPKFinal();
    const size_t total = static_cast<size_t>(std::max(eje->getNumElementos(), 0));
    // Element i of the stretch is (*eje)[base + i].
    const size_t ultimo = std::min(finElementos, total);
    // Both ends are clamped so the subtraction below cannot wrap round. With 10 elements and a
    // first one of 12, ultimo and base are both 10 and the stretch is empty.
    const size_t base = std::min(primerElemento, ultimo);
    const size_t n = ultimo - base;
    // The points of each element are independent of the others': they are
    // worked out side by side into one table made beforehand (the threads
    // allocate nothing), and the figures made afterwards in order.
    // A straight is drawn by its two ends: the points between lie on the
    // same line and only weigh on the drawing of a long axis.
    const auto tramo = [&](size_t i, double& inicio, double& fin) {
        const VerticeEje& v = (*eje)[static_cast<int>(base + i)];
        // Written as a negation so that a NaN length is rejected along with zero and negative
        // ones.
        if (!(v.longitud > 0.0))
            return false;
        inicio = std::max(v.PK, pk0);
        fin = std::min(v.PK + v.longitud, pkFin);
        return fin > inicio;
    };
    const auto estacion = [](double inicio, long k) { return inicio + 0.0001 + static_cast<double>(k); };
    // The stations of element i: start + 0.0001, then every metre while
    // below the end - 0.0001 (curves and clothoids), and the end.
    std::vector<size_t> primero(n + 1, 0);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            double inicio, fin;
            if (!tramo(i, inicio, fin))
                continue;
            // A curve from 100 to 102.5 stops at k = 3 and gets 4 points: 100.0001, 101.0001,
            // 102.0001 and the end, 102.5. A straight keeps k = 1 and gets 2.
            long k = 1;
            if ((*eje)[static_cast<int>(base + i)].tipo != 0)
                while (estacion(inicio, k) < fin - 0.0001)
                    ++k;
            primero[i + 1] = static_cast<size_t>(k) + 1;
        }
    });
    // Turns the counts into offsets: counts of 2, 0 and 4 become 0, 2, 2, 6. Element i then owns
    // the slots from primero[i] up to primero[i + 1], and an empty range means it has no figure.
    for (size_t i = 0; i < n; ++i)
        primero[i + 1] += primero[i];
    std::vector<Punto3D> puntos(primero[n]);
    // One char per point and not vector<bool>, which packs flags into shared words: threads
    // setting neighbouring flags would then race.
    std::vector<char> hay(primero[n], 0);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i) {
            double inicio, fin;
            if (primero[i + 1] == primero[i] || !tramo(i, inicio, fin))
                continue;
            const size_t cuantos = primero[i + 1] - primero[i];
            for (size_t j = 0; j < cuantos; ++j) {
                // The last slot takes the exact end in place of another whole metre, which would
                // fall beyond it or too close to it.
                const double pk = j + 1 < cuantos ? estacion(inicio, static_cast<long>(j)) : fin;
                double x = 0.0, y = 0.0;
                if (t.getPunto(pk, x, y)) {
                    puntos[primero[i] + j] = Punto3D(x, y, 0.0);
                    hay[primero[i] + j] = 1;
                }
            }
        }
    });
    // The figures too are made side by side, each element's in its slot.
    std::vector<std::unique_ptr<cad::Polilinea>> hechas(n);
    plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
        // The thread's heap takes room for the figures (each point with its
        // bulge, and a few blocks of each polyline's own) in a few steps
        // (platform/paralelo.h).
        plataforma::preparaMonticulo((primero[hasta] - primero[desde]) * (sizeof(Punto3D) + sizeof(double)) +
                                     (hasta - desde) * 512);
        for (size_t i = desde; i < hasta; ++i) {
            // The slot stays null and is dropped when the result is gathered, so the result may be
            // shorter than the stretch and its indices are not element indices. An element with a
            // range whose points all failed still gives a polyline, without vertices.
            if (primero[i + 1] == primero[i])
                continue;
            std::vector<Punto3D> linea;
            linea.reserve(primero[i + 1] - primero[i]);
            for (size_t j = primero[i]; j < primero[i + 1]; ++j)
                if (hay[j])
                    linea.push_back(puntos[j]);
            const VerticeEje& v = (*eje)[static_cast<int>(base + i)];
            auto p = std::make_unique<cad::Polilinea>();
            p->anadeVertices(std::move(linea));
            // The kind is coloured on the figure itself; any type other than 1 or 2 is drawn as a
            // straight.
            p->setColor(v.tipo == 1 ? colorCurva : v.tipo == 2 ? colorClotoide : colorRecta);
            hechas[i] = std::move(p);
        }
    });
    // Gathered on one thread in slot order, so the polylines follow the order of the elements
    // whichever thread made them.
    r.reserve(n);
    for (auto& p : hechas)
        if (p)
            r.push_back(std::move(p));
    return r;
}

void DibujoEje::insertaElementos(std::vector<std::unique_ptr<cad::Polilinea>> polilineas, ContenedorFiguras* contenedor,
                                 const Punto3D& centro, const FigurasAPantalla& aPantalla) const {
    if (!contenedor)
        return;
    if (!contenedor->existeCapa(nombreCapa))
        contenedor->insertaCapa(nombreCapa, 7, true);
    contenedor->getCapa(nombreCapa)->setColor(config.Color);
    const Punto3D desplazamiento(-centro.x, -centro.y, -centro.z);
    plataforma::enParalelo(polilineas.size(), [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            polilineas[i]->traslada(desplazamiento);
    });
    std::vector<cad::Figura*> figuras;
    // Room is reserved before any pointer is released, so push_back cannot fail by allocating
    // while a figure has no owner.
    figuras.reserve(polilineas.size());
    for (auto& p : polilineas)
        figuras.push_back(p.release());
    // Runs after the shift and before the insertion, so it sees centred coordinates and the
    // container receives whatever pointers it leaves in the list.
    if (aPantalla)
        aPantalla(figuras);
    contenedor->insertaFiguras(figuras, nombreCapa);
}

void DibujoEje::dibujaElementos(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro) const {
    if (!eje || !contenedor)
        return;
    insertaElementos(muestreaElementos(eje), contenedor, centro);
}

void DibujoEje::dibujaErroresTangencia(const Eje* eje, ContenedorFiguras* contenedor, const Punto3D& centro,
                                       const FigurasAPantalla& aPantalla) const {
    if (!eje || !contenedor)
        return;
    Vector<errTan_t> errores;
    eje->compruebaTangencias(errores);
    // Without errors the layer is not created at all.
    if (errores.getNumElementos() == 0)
        return;
    if (!contenedor->existeCapa(kCapaErrores))
        contenedor->insertaCapa(kCapaErrores, 1, true);
    std::vector<cad::Figura*> circulos;
    for (int i = 0; i < errores.getNumElementos(); ++i) {
        const errTan_t& e = errores.getElemento(i);
        // The centre is subtracted as each circle is made, which puts the circles in the same
        // shifted frame as the marks and elements.
        circulos.push_back(new cad::Circulo(menos(Punto3D(e.X, e.Y, 0.0), centro), 5.0));
    }
    if (aPantalla)
        aPantalla(circulos);
    contenedor->insertaFiguras(circulos, kCapaErrores);
}

Punto3D redibujaEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config,
                    const std::function<void(ContenedorFiguras&)>& aGL, DibujoEjeHecho* hecho, const Punto3D* origen,
                    const FigurasAPantalla& aPantalla) {
    std::vector<std::string> ocultas;
    // Must be read before everything is erased; the names are applied again at the end, once the
    // layers have been made anew.
    getCapasOcultas(contenedor, ocultas);
    contenedor.borraTodo();

    const DibujoEje dibujo(config);
    // The extent is the element polylines' own (the same stations every
    // metre, a tenth of a millimetre in), so the axis is sampled once. The
    // elements are sampled on a thread of their own while the marks are
    // made on this one (their figures are placed once the extent is known):
    // each is worked out side by side, but each also has steps that run
    // on one thread alone.
    std::vector<std::unique_ptr<cad::Polilinea>> elementos;
    std::vector<double> hechas[3];
    const bool conMarcas = eje.getNumElementos() > 0;
    {
        std::exception_ptr errorMuestreo;
        // An exception leaving a thread's function would end the program, so it is kept here and
        // thrown again on the calling thread after the join.
        std::thread muestreo([&] {
            try {
                elementos = dibujo.muestreaElementos(&eje);
            } catch (...) {
                errorMuestreo = std::current_exception();
            }
        });
        // A failure of the marks has to wait as well: unwinding past a thread not yet joined also
        // ends the program. If both sides fail, the marks' error is the one thrown.
        std::exception_ptr errorMarcas;
        try {
            if (conMarcas) {
                TramoAcotacion tramo;
                tramo.estaciones = hechas;
                dibujo.dibujaAcotacionEje(&eje, tramo);
            }
        } catch (...) {
            errorMarcas = std::current_exception();
        }
        muestreo.join();
        if (errorMarcas)
            std::rethrow_exception(errorMarcas);
        if (errorMuestreo)
            std::rethrow_exception(errorMuestreo);
    }
    // The box of the polylines' boxes, a part on each thread (the smallest
    // and largest coordinates are the same whatever the order).
    struct Caja {
        bool alguna = false;
        Punto3D min, max;
        void anade(const Punto3D& a, const Punto3D& b) {
            if (!alguna) {
                min = a;
                max = b;
                alguna = true;
                return;
            }
            min = Punto3D(std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z));
            max = Punto3D(std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z));
        }
    };
    // One box for each run of 256 polylines. With 600 there are 3, the last covering 512 to 599;
    // with 512 there are also 3, and the last stays unused and is skipped in the merge.
    std::vector<Caja> cajas(std::max<size_t>(elementos.size(), 1) / 256 + 1);
    plataforma::enParalelo(
        cajas.size(),
        [&](size_t desde, size_t hasta) {
            for (size_t k = desde; k < hasta; ++k)
                for (size_t i = k * 256; i < std::min(elementos.size(), (k + 1) * 256); ++i) {
                    const cad::Polilinea& p = *elementos[i];
                    // A polyline without points has no extent and must not pull the box towards a
                    // default corner.
                    if (p.getNumPuntos() == 0)
                        continue;
                    Punto3D a, b;
                    p.calculaLimites(a, b);
                    cajas[k].anade(a, b);
                }
        },
        16);
    Caja caja;
    for (const Caja& c : cajas)
        if (c.alguna)
            caja.anade(c.min, c.max);
    Punto3D min = caja.min, max = caja.max;
    // Reached when no element gave a point, as with a single vertex; calculaLimites then falls
    // back to the first vertex, or to the default point for an empty axis.
    if (!caja.alguna)
        dibujo.calculaLimites(&eje, min, max);
    // A given origin wins over the middle of the extent. With x from 1000 to 3000 the centre is
    // 2000, and the figures are drawn from -1000 to 1000.
    const Punto3D centro = origen ? *origen
                                  : Punto3D((min.x + max.x) / 2.0, (min.y + max.y) / 2.0, (min.z + max.z) / 2.0);

    std::vector<double> estaciones[3];
    // The stations noted here match figure indices because the container was emptied above, so
    // each mark layer starts without figures.
    if (conMarcas)
        dibujo.colocaMarcas(&contenedor, centro, hechas, estaciones, aPantalla);
    dibujo.insertaElementos(std::move(elementos), &contenedor, centro, aPantalla);
    dibujo.dibujaErroresTangencia(&eje, &contenedor, centro, aPantalla);
    // Removed before aGL is called, so that call receives the container without this layer.
    contenedor.borraCapa("0");
    if (aGL)
        aGL(contenedor);
    ocultaCapas(ocultas, contenedor);
    // Records what was drawn, namely the vertices, settings, origin and stations, for a caller
    // that asks for it. The axis is read through a const reference, so the copying cannot modify
    // it.
    if (hecho) {
        const Eje& leido = eje;
        hecho->vertices.resize(static_cast<size_t>(std::max(eje.getNumElementos(), 0)));
        for (size_t i = 0; i < hecho->vertices.size(); ++i)
            hecho->vertices[i] = leido[static_cast<int>(i)];
        hecho->config = config;
        hecho->origen = centro;
        for (int k = 0; k < 3; ++k)
            hecho->estaciones[k] = std::move(estaciones[k]);
        // Marks on other layers than the three kinds' cannot be found again.
        hecho->valido = true;
        // The record is valid only while each kind has as many figures as stations. A missing
        // layer counts as 0 and agrees with an empty list, but 11 figures with no stations make it
        // invalid.
        for (int k = 0; k < 3; ++k) {
            const CapaFiguras* capa = contenedor.getCapa(plataforma::traduce(kCapasMarcas[k]));
            const size_t figuras = capa ? static_cast<size_t>(capa->getNumFiguras()) : 0;
            hecho->valido = hecho->valido && figuras == hecho->estaciones[k].size();
        }
    }
    return centro;
}
