// The batch moves of figures between the drawing and the parking layer
// against the one-by-one moves they stand for: two containers built alike
// go through the same random moves, one in batches and one figure at a
// time, and must end every round with the same figures in the same order
// on every layer and in the parking layer, the same answers and the same
// places noted.

#include "cad/contenedor.h"
#include "cad/segmento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using cad::Figura;

// One drawing and its figures, each known by its attribute (its number).
struct Dibujo {
    ContenedorFiguras c;
    std::vector<Figura*> figuras;                  // by number; the container owns them once placed
    std::vector<std::unique_ptr<Figura>> sueltas;  // made but never placed

    Figura* nueva() {
        auto* f = new cad::Segmento(Punto3D(), Punto3D(1, 1, 0));
        f->setAtributo(static_cast<int32_t>(figuras.size()));
        figuras.push_back(f);
        return f;
    }
    // Layers and parking as lists of numbers.
    std::vector<std::vector<int32_t>> estado() const {
        std::vector<std::vector<int32_t>> v;
        for (int i = 0; i < c.getNumCapas(); ++i) {
            v.emplace_back();
            for (const Figura* f : c.getCapa(i)->getFiguras())
                v.back().push_back(f->getAtributo());
        }
        v.emplace_back();
        for (const Figura* f : c.getExpropiadas().getFiguras())
            v.back().push_back(f->getAtributo());
        return v;
    }
};

TEST(ContenedorLotes, SacarYDevolverEnLoteEsHacerloUnaAUna) {
    for (unsigned semilla = 1; semilla <= 30; ++semilla) {
        std::mt19937 azar(semilla);
        auto numero = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
        Dibujo lote, unaAUna;
        Dibujo* ambos[2] = {&lote, &unaAUna};
        // Layers of both drawings made alike; their ids differ, so places are
        // compared by the position of the layer.
        for (Dibujo* d : ambos) {
            d->c.insertaCapa("X", 1, true);
            d->c.insertaCapa("Y", 2, true);
            d->c.insertaCapa("X", 3, true);
        }
        const int inicial = numero(0, 300);
        for (int i = 0; i < inicial; ++i) {
            const int capa = numero(0, lote.c.getNumCapas() - 1);
            for (Dibujo* d : ambos) {
                d->c.setCapaActual(capa);
                d->c.insertaFigura(d->nueva());
            }
        }
        // Places seen so far, by layer position (-1: a layer gone), name and index.
        struct Sitio {
            int capa;
            std::string nombre;
            int indice;
        };
        std::vector<Sitio> sitios;
        auto lugarDe = [&](Dibujo& d, const Sitio& s) {
            LugarFigura l;
            l.capa = s.capa < 0 ? 0xFFFFFFFFull : d.c.getCapa(s.capa)->getId();
            l.nombre = s.nombre;
            l.indice = s.indice;
            return l;
        };
        for (int ronda = 0; ronda < 60; ++ronda) {
            const int que = numero(0, 9);
            if (que == 0) {
                const std::string nombre = numero(0, 1) ? "X" : "Z" + std::to_string(ronda);
                for (Dibujo* d : ambos)
                    d->c.insertaCapa(nombre, 4, true);
                continue;
            }
            if (que == 1) {
                const int capa = numero(0, lote.c.getNumCapas() - 1);
                for (Dibujo* d : ambos)
                    d->c.setCapaActual(capa);
                continue;
            }
            // A random list of figures, repeats and new ones included.
            std::vector<int> elegidas;
            for (int k = numero(0, 120); k > 0; --k) {
                if (!lote.figuras.empty() && numero(0, 9) > 0)
                    elegidas.push_back(numero(0, static_cast<int>(lote.figuras.size()) - 1));
                else
                    elegidas.push_back(-1);
            }
            for (int& e : elegidas) {
                if (e < 0) {
                    e = static_cast<int>(lote.figuras.size());
                    for (Dibujo* d : ambos)
                        d->sueltas.emplace_back(d->nueva());
                }
            }
            // Lists in the figures' first order, or the reverse, as undo
            // and redo of a selection make them.
            if (numero(0, 2) == 0)
                std::sort(elegidas.begin(), elegidas.end());
            else if (numero(0, 1) == 0)
                std::sort(elegidas.rbegin(), elegidas.rend());
            if (que < 6) {
                std::vector<Figura*> figuras;
                std::vector<LugarFigura> lugares(elegidas.size());
                std::vector<LugarFigura*> punteros;
                for (size_t k = 0; k < elegidas.size(); ++k) {
                    figuras.push_back(lote.figuras[static_cast<size_t>(elegidas[k])]);
                    punteros.push_back(numero(0, 5) ? &lugares[k] : nullptr);
                }
                const std::vector<bool> fuera = lote.c.sacaFiguras(figuras, punteros);
                for (size_t k = 0; k < elegidas.size(); ++k) {
                    LugarFigura esperado;
                    const bool sale = unaAUna.c.sacaFigura(unaAUna.figuras[static_cast<size_t>(elegidas[k])], esperado);
                    ASSERT_EQ(fuera[k], sale) << "semilla " << semilla << ", ronda " << ronda << ", entrada " << k;
                    if (sale && punteros[k] != nullptr) {
                        ASSERT_EQ(punteros[k]->indice, esperado.indice) << "semilla " << semilla << ", ronda " << ronda;
                        ASSERT_EQ(punteros[k]->nombre, esperado.nombre);
                        int posicion = -1;
                        for (int i = 0; i < lote.c.getNumCapas(); ++i)
                            if (lote.c.getCapa(i)->getId() == punteros[k]->capa)
                                posicion = i;
                        ASSERT_GE(posicion, 0);
                        sitios.push_back(Sitio{posicion, esperado.nombre, esperado.indice});
                    }
                }
            } else {
                std::vector<Figura*> figuras;
                std::vector<LugarFigura> lugaresLote(elegidas.size()), lugaresUno(elegidas.size());
                std::vector<const LugarFigura*> punteros;
                std::vector<bool> conLugar;
                for (size_t k = 0; k < elegidas.size(); ++k) {
                    figuras.push_back(lote.figuras[static_cast<size_t>(elegidas[k])]);
                    Sitio s{numero(-1, lote.c.getNumCapas() - 1), numero(0, 1) ? "X" : "Q", numero(-1, 400)};
                    if (!sitios.empty() && numero(0, 1))
                        s = sitios[static_cast<size_t>(numero(0, static_cast<int>(sitios.size()) - 1))];
                    if (s.capa >= lote.c.getNumCapas())
                        s.capa = -1;
                    lugaresLote[k] = lugarDe(lote, s);
                    lugaresUno[k] = lugarDe(unaAUna, s);
                    conLugar.push_back(numero(0, 5) > 0);
                    punteros.push_back(conLugar.back() ? &lugaresLote[k] : nullptr);
                }
                const std::vector<bool> dentro = lote.c.devuelveFiguras(figuras, punteros);
                for (size_t k = 0; k < elegidas.size(); ++k) {
                    const bool entra = unaAUna.c.devuelveFigura(unaAUna.figuras[static_cast<size_t>(elegidas[k])],
                                                                conLugar[k] ? &lugaresUno[k] : nullptr);
                    ASSERT_EQ(dentro[k], entra) << "semilla " << semilla << ", ronda " << ronda << ", entrada " << k;
                }
            }
            // A figure made for this round and left unplaced stays ours.
            for (Dibujo* d : ambos) {
                for (auto& f : d->sueltas)
                    if (f && f->getCapa() != nullptr)
                        f.release();
            }
            ASSERT_EQ(lote.estado(), unaAUna.estado()) << "semilla " << semilla << ", ronda " << ronda;
            ASSERT_EQ(lote.c.estaModificado(), unaAUna.c.estaModificado());
        }
    }
}

}  // namespace
