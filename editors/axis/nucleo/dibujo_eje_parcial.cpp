// The drawing of an axis brought up to an edit by replacing only the figures
// the edit changed (actualizaDibujoEje, declared in dibujo_eje.h).

#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "editors/axis/nucleo/dibujo_eje.h"
#include "platform/paralelo.h"
#include "platform/traduccion.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

const char* const kCapaErrores = "Errores tangencia";
const char* const kCapasMarcas[3] = {"Marcas cortas", "Marcas largas", "Puntos singulares"};

bool mismoVertice(const VerticeEje& a, const VerticeEje& b) {
    return a.PK == b.PK && a.tipo == b.tipo && a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.azimut == b.azimut &&
           a.radio == b.radio && a.parametro == b.parametro && a.longitud == b.longitud;
}

bool mismaConfig(const ConfigVistaEje& a, const ConfigVistaEje& b) {
    const auto marca = [](const ConfigVistaEje& c, int k) {
        return k == 0   ? std::make_tuple(c.IntervaloMarcaCorta, c.LongitudMarcaCorta, c.ProlongacionMarcaCorta,
                                          c.LongitudFijaMarcaCorta, c.TextoMarcaCorta, c.AlturaMarcaCortaPixels,
                                          c.AlturaMarcaCorta)
               : k == 1 ? std::make_tuple(c.IntervaloMarcaLarga, c.LongitudMarcaLarga, c.ProlongacionMarcaLarga,
                                          c.LongitudFijaMarcaLarga, c.TextoMarcaLarga, c.AlturaMarcaLargaPixels,
                                          c.AlturaMarcaLarga)
                        : std::make_tuple(0.0, c.LongitudPuntoSingular, c.ProlongacionPuntoSingular,
                                          c.LongitudFijaPuntoSingular, c.TextoPuntoSingular,
                                          c.AlturaPuntoSingularPixels, c.AlturaPuntoSingular);
    };
    for (int k = 0; k < 3; ++k)
        if (marca(a, k) != marca(b, k))
            return false;
    const ColorRGBA ca[7] = {a.Color,      a.ColorMarcaCorta, a.ColorMarcaLarga, a.ColorPuntoSingular,
                             a.ColorRecta, a.ColorCurva,      a.ColorClotoide};
    const ColorRGBA cb[7] = {b.Color,      b.ColorMarcaCorta, b.ColorMarcaLarga, b.ColorPuntoSingular,
                             b.ColorRecta, b.ColorCurva,      b.ColorClotoide};
    for (int k = 0; k < 7; ++k)
        if (ca[k].getValor() != cb[k].getValor())
            return false;
    return a.AcotacionDinamica == b.AcotacionDinamica;
}

// The station where element i ends (the last vertex ends where it starts).
double finElemento(const VerticeEje& v) { return v.PK + v.longitud; }

// DibujoEje::tieneElemento on the vertices as a vector, with the axis's
// first and last stations given.
bool tieneElemento(const VerticeEje& v, double pk0, double pkFin) {
    return v.longitud > 0.0 && std::min(v.PK + v.longitud, pkFin) > std::max(v.PK, pk0);
}

// A difference of azimuths in gon brought into (-200, 200].
double diferenciaGon(double a) {
    a = std::fmod(a, 400.0);
    if (a > 200.0)
        a -= 400.0;
    else if (a <= -200.0)
        a += 400.0;
    return a;
}

// The move of the end of an axis as one body after an edit before it: a
// change of length moves every later vertex along, a change of radius or
// angle turns them, and their stations shift; their elements keep their
// shape. Points are turned about the origin and then moved (world
// coordinates); azimuths in gon grow by giro.
struct MovimientoCola {
    double giro = 0.0;  // gon, clockwise as azimuths
    double c = 1.0, s = 0.0;
    double tx = 0.0, ty = 0.0;
    double pk = 0.0;  // station shift

    Punto3D aplica(double x, double y) const { return {c * x + s * y + tx, -s * x + c * y + ty, 0.0}; }
};

// How far a vertex may stand from where the move puts it: far below what a
// drawing shows, above what recomputing a long axis leaves in its last digits.
constexpr double kToleranciaCola = 1e-6;  // metres and stations
constexpr double kToleranciaGiro = 1e-9;  // gon

// The move that takes the drawn vertex `antes` to `ahora`, from their
// azimuths, points and stations.
MovimientoCola movimientoDe(const VerticeEje& antes, const VerticeEje& ahora) {
    MovimientoCola m;
    m.giro = diferenciaGon(ahora.azimut - antes.azimut);
    const double a = m.giro * angulos::GON_A_RAD_REDONDEADO;
    m.c = m.giro == 0.0 ? 1.0 : std::cos(a);
    m.s = m.giro == 0.0 ? 0.0 : std::sin(a);
    const Punto3D girado = m.aplica(antes.X, antes.Y);
    m.tx = ahora.X - girado.x;
    m.ty = ahora.Y - girado.y;
    m.pk = ahora.PK - antes.PK;
    return m;
}

// Whether `ahora` is `antes` moved by m, with the same shape.
bool movidoPor(const VerticeEje& antes, const VerticeEje& ahora, const MovimientoCola& m) {
    if (ahora.tipo != antes.tipo || ahora.radio != antes.radio || ahora.parametro != antes.parametro ||
        ahora.longitud != antes.longitud || ahora.Z != antes.Z)
        return false;
    const Punto3D p = m.aplica(antes.X, antes.Y);
    return std::fabs(p.x - ahora.X) <= kToleranciaCola && std::fabs(p.y - ahora.Y) <= kToleranciaCola &&
           std::fabs(antes.PK + m.pk - ahora.PK) <= kToleranciaCola &&
           std::fabs(diferenciaGon(ahora.azimut - antes.azimut - m.giro)) <= kToleranciaGiro;
}

// The figures of one layer that replace a run of its figures.
struct Sustitucion {
    CapaFiguras* capa = nullptr;
    int desde = 0;
    int cuantos = 0;
    std::vector<cad::Figura*> nuevas;
};

}  // namespace

bool actualizaDibujoEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config, DibujoEjeHecho& hecho,
                        const std::function<cad::Figura*(cad::Figura*)>& aGL, std::vector<cad::Figura*>* movidas,
                        std::vector<cad::Figura*>* retiradas) {
    const int n = eje.getNumElementos();
    if (!hecho.valido || n < 2 || static_cast<size_t>(n) != hecho.vertices.size() || !mismaConfig(config, hecho.config))
        return false;
    const Eje& actual = eje;
    const std::vector<VerticeEje>& dibujados = hecho.vertices;
    const auto dibujado = [&](int i) -> const VerticeEje& { return dibujados[static_cast<size_t>(i)]; };
    int primero = 0, ultimo = n - 1;
    while (primero < n && mismoVertice(actual[primero], dibujado(primero)))
        ++primero;
    if (primero == n)
        return true;  // the axis as drawn
    while (ultimo > primero && mismoVertice(actual[ultimo], dibujado(ultimo)))
        --ultimo;
    // Element i is drawn from vertex i and the radius of vertex i - 1 (a
    // clothoid's start), and the first and last are cut at the axis's ends:
    // the elements from the one before the first changed vertex to the one
    // after the last are drawn again.
    const int e0 = std::max(primero - 1, 0);
    int e1 = std::min(ultimo + 1, n - 1);

    // The vertices of the end of the axis that moved as one body (a length,
    // radius or angle changed before them): their elements keep their shape,
    // and their polylines are moved instead of made again, from m0 on. The
    // element before the first of those vertices is drawn again (it ends at
    // that vertex), and so is the first when the radius it starts from
    // changed.
    int m0 = n;
    MovimientoCola movimiento;
    if (ultimo == n - 1) {
        movimiento = movimientoDe(dibujado(n - 1), actual[n - 1]);
        if (movidoPor(dibujado(n - 1), actual[n - 1], movimiento)) {
            int cola = n - 1;
            while (cola > primero && movidoPor(dibujado(cola - 1), actual[cola - 1], movimiento))
                --cola;
            m0 = cola;
            if (m0 >= 1 && actual[m0 - 1].radio != dibujado(m0 - 1).radio)
                ++m0;
            m0 = std::max(m0, e0 + 1);
        }
    }

    // The polylines of the drawing as a whole drawing counts them: those
    // before the stretch, those of the stretch before and after the edit,
    // and those moved. An element outside the stretch keeps its polyline.
    const double pk0Antes = dibujado(0).PK, pkFinAntes = finElemento(dibujado(n - 1));
    const double pk0 = actual.getPKInicial(), pkFin = actual.getPKFinal();
    int antes = 0, viejas = 0, nuevas = 0, total = 0, quedanMovidas = 0;
    const auto cuenta = [&] {
        antes = viejas = nuevas = total = quedanMovidas = 0;
        // Moved elements are cut at the same stations of theirs as before.
        if (m0 < n && std::fabs(pkFin - pkFinAntes - movimiento.pk) > kToleranciaCola)
            return false;
        for (int i = 0; i < n; ++i) {
            const bool vieja = tieneElemento(dibujado(i), pk0Antes, pkFinAntes),
                       nueva = tieneElemento(actual[i], pk0, pkFin);
            if (i < e0 || i > e1) {
                if (vieja != nueva)
                    return false;
                antes += i < e0 && vieja ? 1 : 0;
                if (i >= m0 && vieja) {
                    if (dibujado(i).PK < pk0Antes || actual[i].PK < pk0)
                        return false;
                    ++quedanMovidas;
                }
            } else {
                viejas += vieja ? 1 : 0;
                nuevas += nueva ? 1 : 0;
            }
            total += vieja ? 1 : 0;
        }
        return true;
    };
    if (m0 < n) {
        e1 = m0 - 1;
        if (!cuenta()) {
            m0 = n;
            e1 = std::min(ultimo + 1, n - 1);
            if (!cuenta())
                return false;
        }
    } else if (!cuenta()) {
        return false;
    }

    const DibujoEje dibujo(config);
    const Punto3D desplazamiento(-hecho.origen.x, -hecho.origen.y, -hecho.origen.z);
    CapaFiguras* capaEje = contenedor.getCapa(dibujo.nombreCapa);
    if (!capaEje || capaEje->getNumFiguras() != total)
        return false;
    // The figures to move are point sets (polylines).
    std::vector<cad::Puntos*> aMover;
    aMover.reserve(static_cast<size_t>(quedanMovidas));
    for (int j = total - quedanMovidas; j < total; ++j) {
        auto* p = dynamic_cast<cad::Puntos*>(capaEje->getFigura(j));
        if (!p)
            return false;
        aMover.push_back(p);
    }

    // Everything new is made before the drawing is touched. The on-screen
    // forms are made side by side.
    std::vector<Sustitucion> cambios;
    const auto enPantalla = [&](std::vector<cad::Figura*>& figuras) {
        if (!aGL)
            return;
        plataforma::enParalelo(figuras.size(), [&](size_t desde, size_t hasta) {
            for (size_t k = desde; k < hasta; ++k) {
                cad::Figura* gl = aGL(figuras[k]);
                delete figuras[k];
                figuras[k] = gl;
            }
        });
    };
    const auto descarta = [&] {
        for (Sustitucion& c : cambios)
            for (cad::Figura* f : c.nuevas)
                delete f;
        return false;
    };
    {
        Sustitucion c;
        c.capa = capaEje;
        c.desde = antes;
        c.cuantos = viejas;
        auto polilineas = dibujo.muestreaElementos(&eje, static_cast<size_t>(e0), static_cast<size_t>(e1) + 1);
        if (static_cast<int>(polilineas.size()) != nuevas)
            return false;
        c.nuevas.reserve(polilineas.size());
        for (auto& p : polilineas) {
            p->traslada(desplazamiento);
            c.nuevas.push_back(p.release());
        }
        enPantalla(c.nuevas);
        c.nuevas.erase(std::remove(c.nuevas.begin(), c.nuevas.end(), nullptr), c.nuevas.end());
        cambios.push_back(std::move(c));
    }

    // The marks of the stations the stretch spans, before and after the
    // edit (to the end when the end moved): a mark outside them stands
    // where it stood, on the same geometry.
    TramoAcotacion tramo;
    std::vector<double> estaciones[3];
    tramo.pkMin = std::min(dibujado(e0).PK, actual[e0].PK);
    const int ultimoMarcado = m0 < n ? n - 1 : e1;
    tramo.pkMax = std::max(finElemento(dibujado(ultimoMarcado)), finElemento(actual[ultimoMarcado]));
    tramo.estaciones = estaciones;
    if (!dibujo.dibujaAcotacionEje(&eje, tramo))
        return descarta();
    ContenedorFiguras& acotacion = getContenedorAcotacion();
    std::vector<double> nuevasEstaciones[3];
    int rangos[3][2] = {};
    for (int k = 0; k < 3; ++k) {
        const std::string nombre = plataforma::traduce(kCapasMarcas[k]);
        CapaFiguras* origen = acotacion.getCapa(nombre);
        CapaFiguras* destino = contenedor.getCapa(nombre);
        const std::vector<double>& viejasEstaciones = hecho.estaciones[k];
        const size_t hechasAqui = origen ? static_cast<size_t>(origen->getNumFiguras()) : 0;
        if (hechasAqui != estaciones[k].size())
            return descarta();
        if (!destino) {
            if (hechasAqui == 0 && viejasEstaciones.empty())
                continue;
            return descarta();
        }
        const auto inicio = std::lower_bound(viejasEstaciones.begin(), viejasEstaciones.end(), tramo.pkMin);
        const auto fin = std::upper_bound(inicio, viejasEstaciones.end(), tramo.pkMax);
        rangos[k][0] = static_cast<int>(inicio - viejasEstaciones.begin());
        rangos[k][1] = static_cast<int>(fin - inicio);
        Sustitucion c;
        c.capa = destino;
        c.desde = rangos[k][0];
        c.cuantos = rangos[k][1];
        std::vector<cad::Figura*> salidas;
        if (origen)
            origen->sustituyeFiguras(0, origen->getNumFiguras(), {}, salidas);
        std::vector<double> deSalidas;
        for (size_t j = 0; j < salidas.size(); ++j) {
            cad::Figura* f = salidas[j];
            // Only marks and texts come over, as in the whole drawing.
            if (f->getTipo() != 2 && f->getTipo() != 8) {
                delete f;
                continue;
            }
            c.nuevas.push_back(f);
            deSalidas.push_back(estaciones[k][j]);
        }
        plataforma::enParalelo(c.nuevas.size(), [&](size_t desde, size_t hasta) {
            for (size_t j = desde; j < hasta; ++j)
                c.nuevas[j]->traslada(desplazamiento);
        });
        enPantalla(c.nuevas);
        size_t quedan = 0;
        for (size_t j = 0; j < c.nuevas.size(); ++j)
            if (c.nuevas[j]) {
                c.nuevas[quedan++] = c.nuevas[j];
                nuevasEstaciones[k].push_back(deSalidas[j]);
            }
        c.nuevas.resize(quedan);
        cambios.push_back(std::move(c));
    }

    // The tangency circles are few: all of them are made again.
    Vector<errTan_t> errores;
    eje.compruebaTangencias(errores);
    std::vector<cad::Figura*> circulos;
    for (int i = 0; i < errores.getNumElementos(); ++i) {
        const errTan_t& e = errores.getElemento(i);
        circulos.push_back(
            new cad::Circulo(Punto3D(e.X - hecho.origen.x, e.Y - hecho.origen.y, 0.0 - hecho.origen.z), 5.0));
    }
    enPantalla(circulos);
    circulos.erase(std::remove(circulos.begin(), circulos.end(), nullptr), circulos.end());

    // The drawing's undo history refers to figures that go now: it goes too
    // (the window's drawing is made from the axis, never edited by hand).
    contenedor.getHistorial().borra();
    contenedor.liberaAparcadas();
    std::vector<cad::Figura*> quitadas;
    for (Sustitucion& c : cambios) {
        std::vector<cad::Figura*> fuera;
        if (!c.capa->sustituyeFiguras(c.desde, c.cuantos, c.nuevas, fuera)) {
            for (cad::Figura* f : c.nuevas)
                delete f;
            c.nuevas.clear();
            continue;
        }
        quitadas.insert(quitadas.end(), fuera.begin(), fuera.end());
    }
    // The moved polylines: their points as the move puts them, relative to
    // the drawing origin like every figure's (turned about the world
    // origin, then moved), side by side.
    if (!aMover.empty()) {
        const Punto3D o = hecho.origen;
        const Punto3D giradoOrigen = movimiento.aplica(o.x, o.y);
        const Punto3D traslacion(giradoOrigen.x - o.x, giradoOrigen.y - o.y, 0.0);
        plataforma::enParalelo(aMover.size(), [&](size_t desde, size_t hasta) {
            for (size_t k = desde; k < hasta; ++k) {
                cad::Puntos* p = aMover[k];
                if (movimiento.giro != 0.0)
                    for (int j = 0; j < p->getNumPuntos(); ++j) {
                        Punto3D& q = p->getPunto(j);
                        const double x = q.x, y = q.y;
                        q.x = movimiento.c * x + movimiento.s * y;
                        q.y = -movimiento.s * x + movimiento.c * y;
                    }
                p->traslada(traslacion);
            }
        });
        if (movidas)
            movidas->insert(movidas->end(), aMover.begin(), aMover.end());
    }
    for (int k = 0; k < 3; ++k) {
        std::vector<double>& v = hecho.estaciones[k];
        if (rangos[k][1] == 0 && nuevasEstaciones[k].empty())
            continue;
        v.erase(v.begin() + rangos[k][0], v.begin() + rangos[k][0] + rangos[k][1]);
        v.insert(v.begin() + rangos[k][0], nuevasEstaciones[k].begin(), nuevasEstaciones[k].end());
    }
    if (CapaFiguras* capa = contenedor.getCapa(kCapaErrores)) {
        std::vector<cad::Figura*> fuera;
        capa->sustituyeFiguras(0, capa->getNumFiguras(), {}, fuera);
        quitadas.insert(quitadas.end(), fuera.begin(), fuera.end());
    }
    if (circulos.empty()) {
        if (contenedor.existeCapa(kCapaErrores))
            contenedor.borraCapa(kCapaErrores);
    } else {
        if (!contenedor.existeCapa(kCapaErrores))
            contenedor.insertaCapa(kCapaErrores, 1, true);
        std::vector<cad::Figura*> ninguna;
        contenedor.getCapa(kCapaErrores)->sustituyeFiguras(0, 0, circulos, ninguna);
    }
    if (retiradas)
        retiradas->insert(retiradas->end(), quitadas.begin(), quitadas.end());
    else
        for (cad::Figura* f : quitadas)
            delete f;
    contenedor.avisaPerdidas();
    for (int i = e0; i < n; ++i)
        hecho.vertices[static_cast<size_t>(i)] = actual[i];
    return true;
}
