// The drawing of an axis brought up to an edit by replacing only the figures
// the edit changed (actualizaDibujoEje, declared in dibujo_eje.h).

#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "editors/axis/nucleo/dibujo_eje.h"
#include "platform/traduccion.h"

#include <algorithm>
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

// The figures of one layer that replace a run of its figures.
struct Sustitucion {
    CapaFiguras* capa = nullptr;
    int desde = 0;
    int cuantos = 0;
    std::vector<cad::Figura*> nuevas;
};

}  // namespace

bool actualizaDibujoEje(Eje& eje, ContenedorFiguras& contenedor, const ConfigVistaEje& config, DibujoEjeHecho& hecho,
                        const std::function<cad::Figura*(cad::Figura*)>& aGL) {
    const int n = eje.getNumElementos();
    if (!hecho.valido || n < 2 || static_cast<size_t>(n) != hecho.vertices.size() || !mismaConfig(config, hecho.config))
        return false;
    const Eje& actual = eje;
    int primero = 0, ultimo = n - 1;
    while (primero < n && mismoVertice(actual[primero], hecho.vertices[static_cast<size_t>(primero)]))
        ++primero;
    if (primero == n)
        return true;  // the axis as drawn
    while (ultimo > primero && mismoVertice(actual[ultimo], hecho.vertices[static_cast<size_t>(ultimo)]))
        --ultimo;
    // Element i is drawn from vertex i and the radius of vertex i - 1 (a
    // clothoid's start), and the first and last are cut at the axis's ends:
    // the elements from the one before the first changed vertex to the one
    // after the last are drawn again.
    const int e0 = std::max(primero - 1, 0);
    const int e1 = std::min(ultimo + 1, n - 1);

    // The axis as drawn: the vertices outside the stretch are the same.
    Eje anterior(actual);
    for (int i = e0; i <= e1; ++i)
        anterior[i] = hecho.vertices[static_cast<size_t>(i)];
    // The polylines of the stretch, as a whole drawing counts them.
    int antes = 0, viejas = 0, nuevas = 0, total = 0;
    for (int i = 0; i < n; ++i) {
        const bool vieja = DibujoEje::tieneElemento(anterior, i), nueva = DibujoEje::tieneElemento(actual, i);
        if (i < e0 || i > e1) {
            if (vieja != nueva)
                return false;
            antes += i < e0 && vieja ? 1 : 0;
        } else {
            viejas += vieja ? 1 : 0;
            nuevas += nueva ? 1 : 0;
        }
        total += vieja ? 1 : 0;
    }

    const DibujoEje dibujo(config);
    const Punto3D desplazamiento(-hecho.origen.x, -hecho.origen.y, -hecho.origen.z);
    CapaFiguras* capaEje = contenedor.getCapa(dibujo.nombreCapa);
    if (!capaEje || capaEje->getNumFiguras() != total)
        return false;

    // Everything new is made before the drawing is touched.
    std::vector<Sustitucion> cambios;
    const auto enPantalla = [&](cad::Figura* f) -> cad::Figura* {
        if (!aGL)
            return f;
        cad::Figura* gl = aGL(f);
        delete f;
        return gl;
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
        for (auto& p : polilineas) {
            p->traslada(desplazamiento);
            if (cad::Figura* f = enPantalla(p.release()))
                c.nuevas.push_back(f);
        }
        cambios.push_back(std::move(c));
    }

    // The marks of the stations the stretch spans, before and after the
    // edit: a mark outside them stands where it stood, on the same geometry.
    TramoAcotacion tramo;
    std::vector<double> estaciones[3];
    tramo.pkMin = std::min(anterior[e0].PK, actual[e0].PK);
    tramo.pkMax = std::max(finElemento(anterior[e1]), finElemento(actual[e1]));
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
        for (size_t j = 0; j < salidas.size(); ++j) {
            cad::Figura* f = salidas[j];
            // Only marks and texts come over, as in the whole drawing.
            if (f->getTipo() != 2 && f->getTipo() != 8) {
                delete f;
                continue;
            }
            f->traslada(desplazamiento);
            if (cad::Figura* g = enPantalla(f)) {
                c.nuevas.push_back(g);
                nuevasEstaciones[k].push_back(estaciones[k][j]);
            }
        }
        cambios.push_back(std::move(c));
    }

    // The tangency circles are few: all of them are made again.
    Vector<errTan_t> errores;
    eje.compruebaTangencias(errores);
    std::vector<cad::Figura*> circulos;
    for (int i = 0; i < errores.getNumElementos(); ++i) {
        const errTan_t& e = errores.getElemento(i);
        circulos.push_back(enPantalla(
            new cad::Circulo(Punto3D(e.X - hecho.origen.x, e.Y - hecho.origen.y, 0.0 - hecho.origen.z), 5.0)));
    }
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
    for (cad::Figura* f : quitadas)
        delete f;
    contenedor.avisaPerdidas();
    for (int i = e0; i <= e1; ++i)
        hecho.vertices[static_cast<size_t>(i)] = actual[i];
    return true;
}
