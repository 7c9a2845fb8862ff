#include "canvas/gl/fabrica_gl.h"

#include "canvas/gl/figura_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/texto_gl.h"
#include "cad/capa.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/paralelo.h"
#include "platform/reserva_memoria.h"

#include <GL/glu.h>

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace {

template <class Modelo, class GL>
cad::Figura* crea(cad::Figura* figura) {
    const Modelo* modelo = dynamic_cast<const Modelo*>(figura);
    return modelo == nullptr ? nullptr : new GL(*modelo);
}

// About the heap bytes the GL counterpart of a figure takes besides a
// label's own block: a polyline's points twice over (the model's copy and
// what its drawing keeps), the rest a few small blocks.
size_t bytesFiguraGL(const cad::Figura* figura) {
    if (figura == nullptr || figura->getTipo() == cad::TIPO_TEXTO)
        return 64;
    if (const auto* p = dynamic_cast<const cad::Polilinea*>(figura))
        return 256 + 2 * sizeof(Punto3D) * static_cast<size_t>(std::max(p->getNumPuntos(), 0));
    return 256;
}

// Whether the figure is of one of the figure model's own classes, whose
// destructors touch nothing but the figure: such figures may be deleted on
// any thread (a GL figure may hold the fonts, which go on the GL thread).
bool deLaBiblioteca(const cad::Figura* f) {
    const std::type_info& t = typeid(*f);
    return t == typeid(cad::Texto) || t == typeid(cad::Polilinea) || t == typeid(cad::Segmento) ||
           t == typeid(cad::Circulo);
}

// Deletes figures that are in no layer: those of the figure model's own
// classes side by side, any other on this thread.
void borraModelos(const std::vector<cad::Figura*>& figuras) {
    std::vector<char> hecha(figuras.size(), 0);
    plataforma::enParalelo(figuras.size(), [&](size_t desde, size_t hasta) {
        for (size_t i = desde; i < hasta; ++i)
            if (figuras[i] != nullptr && deLaBiblioteca(figuras[i])) {
                delete figuras[i];
                hecha[i] = 1;
            }
    });
    for (size_t i = 0; i < figuras.size(); ++i)
        if (!hecha[i])
            delete figuras[i];
}

}  // namespace

cad::Figura* creaFiguraGL(cad::Figura* figura) {
    if (figura == nullptr)
        return nullptr;
    switch (figura->getTipo()) {
    case cad::TIPO_VACIA: return figura->clona();
    case cad::TIPO_PUNTOS: return crea<cad::Puntos, PuntosGL>(figura);
    case cad::TIPO_SEGMENTO: return crea<cad::Segmento, SegmentoGL>(figura);
    case cad::TIPO_LINEAS: return crea<cad::Lineas, LineasGL>(figura);
    case cad::TIPO_POLILINEA: return crea<cad::Polilinea, PolilineaGL>(figura);
    case cad::TIPO_POLIGONO: {
        const auto* modelo = dynamic_cast<const cad::Polilinea*>(figura);
        if (modelo == nullptr)
            return nullptr;
        auto* poligono = new PoligonoGL(*modelo);
        poligono->setReglaRelleno(GLU_TESS_WINDING_ODD);
        return poligono;
    }
    case cad::TIPO_ARCO: return crea<cad::Arco, ArcoGL>(figura);
    case cad::TIPO_CIRCULO: return crea<cad::Circulo, CirculoGL>(figura);
    case cad::TIPO_TEXTO: return crea<cad::Texto, TextoGL>(figura);
    default: return nullptr;
    }
}

namespace {

// Makes the GL counterparts of the models in `hechas` (none for a null
// model or one without a counterpart), side by side: a long axis's layers
// hold hundreds of thousands of figures, and each counterpart reads its own
// model alone. One GL figure alive here loads the fonts on this thread
// first. The labels come from a reserve of their own, as in a drawing made
// straight in GL figures (texto_gl.h); what the other figures hold comes
// from the threads' heaps, which take room for it in a few steps: grown a
// page run at a time on several threads at once, the heaps wait for one
// another on the process's memory map. `tras(i)` runs on the working thread
// right after model i's counterpart is made. True when some counterpart has
// a parent. On an exception, what was made is deleted and it goes on.
template <class Tras>
bool creaContrapartidas(const std::vector<cad::Figura*>& modelos, std::vector<cad::Figura*>& hechas, Tras&& tras) {
    std::atomic<bool> conPadres{false};
    const FiguraGL fuentes;
    plataforma::ReservaMemoria* reserva = plataforma::ReservaMemoria::crea();
    try {
        plataforma::enParalelo(modelos.size(), [&](size_t desde, size_t hasta) {
            plataforma::TramoReserva tramo(reserva, (hasta - desde) * 512);
            size_t bytes = 0;
            for (size_t i = desde; i < hasta; ++i)
                bytes += bytesFiguraGL(modelos[i]);
            plataforma::preparaMonticulo(bytes);
            bool padres = false;
            for (size_t i = desde; i < hasta; ++i) {
                if (modelos[i] == nullptr)
                    continue;
                hechas[i] = creaFiguraGL(modelos[i]);
                padres = padres || (hechas[i] != nullptr && hechas[i]->getPadre() != nullptr);
                tras(i);
            }
            if (padres)
                conPadres = true;
        });
    } catch (...) {
        for (cad::Figura*& f : hechas) {
            delete f;
            f = nullptr;
        }
        reserva->suelta();
        throw;
    }
    reserva->suelta();
    return conPadres;
}

}  // namespace

void convierteCapaAGL(CapaFiguras* capa) {
    if (capa == nullptr)
        return;
    const std::vector<cad::Figura*> modelos = capa->getFiguras();
    std::vector<cad::Figura*> hechas(modelos.size(), nullptr);
    // Whether some model gave none.
    std::atomic<bool> falta{false};
    const bool conPadres = creaContrapartidas(modelos, hechas, [&](size_t i) {
        if (hechas[i] == nullptr)
            falta.store(true, std::memory_order_relaxed);
    });
    std::vector<cad::Figura*> nuevas;
    if (!falta) {
        nuevas = std::move(hechas);
    } else {
        nuevas.reserve(modelos.size());
        for (cad::Figura* gl : hechas)
            if (gl != nullptr)
                nuevas.push_back(gl);
    }
    if (conPadres) {
        // A parent is pointed at its own counterpart (none outside the layer).
        std::unordered_map<const cad::Figura*, cad::Figura*> pareja;
        for (size_t i = 0, j = 0; i < modelos.size(); ++i)
            if (j < nuevas.size() && (!falta || hechas[i] != nullptr))
                pareja[modelos[i]] = nuevas[j++];
        for (cad::Figura* gl : nuevas)
            if (gl->getPadre() != nullptr) {
                const auto it = pareja.find(gl->getPadre());
                gl->setPadre(it == pareja.end() ? nullptr : it->second);
            }
    }
    ContenedorFiguras* contenedor = capa->getContenedor();
    if (nuevas.size() == modelos.size() && (contenedor == nullptr || contenedor->getHistorial().estaVacio())) {
        // Every model has its counterpart and no undo record refers to one:
        // each counterpart takes its model's slot, and the models, out of
        // the layer, are deleted side by side.
        std::vector<cad::Figura*> viejas;
        if (capa->sustituyeFiguras(0, static_cast<int>(modelos.size()), nuevas, viejas)) {
            borraModelos(viejas);
            if (contenedor != nullptr && !viejas.empty())
                contenedor->avisaPerdidas();
            return;
        }
    }
    capa->borraFiguras();
    // A model figure that the layer kept would be shown, picked and exported
    // twice beside its counterpart: take it out.
    const std::vector<cad::Figura*> quedan = capa->getFiguras();
    for (cad::Figura* f : quedan)
        if (std::find(modelos.begin(), modelos.end(), f) != modelos.end()) {
            capa->quitaFigura(f);
            delete f;
        }
    capa->insertaFiguras(nuevas);
}

void convierteFigurasAGL(std::vector<cad::Figura*>& figuras) {
    const size_t n = figuras.size();
    std::vector<cad::Figura*> hechas(n, nullptr);
    // The models kept for this thread to delete (deleted side by side, each
    // right after its counterpart is made, when of the figure model's own
    // classes).
    std::vector<char> quedan(n, 0);
    bool conPadres = false;
    try {
        conPadres = creaContrapartidas(figuras, hechas, [&](size_t i) {
            if (deLaBiblioteca(figuras[i])) {
                // Only its address is looked at from here on.
                delete figuras[i];
            } else {
                quedan[i] = 1;
            }
        });
    } catch (...) {
        // What was made went; the models the work deleted are lost.
        figuras.assign(n, nullptr);
        throw;
    }
    if (conPadres) {
        // A parent is pointed at its own counterpart (none outside the list).
        std::unordered_map<const cad::Figura*, cad::Figura*> pareja;
        for (size_t i = 0; i < n; ++i)
            if (figuras[i] != nullptr && hechas[i] != nullptr)
                pareja[figuras[i]] = hechas[i];
        for (cad::Figura* gl : hechas)
            if (gl != nullptr && gl->getPadre() != nullptr) {
                const auto it = pareja.find(gl->getPadre());
                gl->setPadre(it == pareja.end() ? nullptr : it->second);
            }
    }
    for (size_t i = 0; i < n; ++i)
        if (quedan[i])
            delete figuras[i];
    figuras = std::move(hechas);
}

void convierteContenedorAGL(ContenedorFiguras* contenedor) {
    if (contenedor == nullptr)
        return;
    for (int i = 0; i < contenedor->getNumCapas(); ++i)
        convierteCapaAGL(contenedor->getCapa(i));
}
