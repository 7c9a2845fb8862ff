// Long random sequences of recorded edits (insertions, removals, in-place
// changes of every figure kind, vertex deletions, nested groups), undos,
// redos and unrecorded changes (current layer, new layers, saving), checked
// after every step against a trivially correct reference: the list of
// snapshots of the drawing taken after each recorded step. Undo moves back
// one snapshot and redo forward one, and the drawing must then equal that
// snapshot: the same figures on the same layers in the same order, each with
// the same contents, and the same modified flag. The history's memory limit
// is set so low that old steps are dropped all along: the reference then
// forgets its oldest snapshots as well.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/comandos.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "figuras_prueba.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace cad;
using Bytes = std::vector<uint8_t>;

// The drawing at one moment: per layer, its figures in order with their
// contents. A layer created later holds nothing in earlier snapshots.
struct Foto {
    std::map<const CapaFiguras*, std::vector<std::pair<const Figura*, Bytes>>> capas;
    bool modificado = false;
};

Foto fotografia(const ContenedorFiguras& c) {
    Foto foto;
    for (int i = 0; i < c.getNumCapas(); ++i) {
        const CapaFiguras* capa = c.getCapa(i);
        auto& lista = foto.capas[capa];
        for (const Figura* f : capa->getFiguras())
            lista.emplace_back(f, pruebas::registroDe(*f));
    }
    foto.modificado = c.estaModificado();
    return foto;
}

// Where the drawing differs from the snapshot, or "".
std::string diferencia(const Foto& esperada, const ContenedorFiguras& c) {
    const Foto real = fotografia(c);
    if (real.modificado != esperada.modificado)
        return "marca de modificado " + std::to_string(real.modificado);
    for (const auto& [capa, figuras] : real.capas) {
        const auto it = esperada.capas.find(capa);
        const size_t esperadas = it == esperada.capas.end() ? 0 : it->second.size();
        if (figuras.size() != esperadas)
            return "capa " + capa->getNombre() + ": " + std::to_string(figuras.size()) + " figuras, se esperaban " +
                   std::to_string(esperadas);
        for (size_t k = 0; k < figuras.size(); ++k) {
            if (figuras[k].first != it->second[k].first)
                return "capa " + capa->getNombre() + ": otra figura en la posición " + std::to_string(k);
            if (figuras[k].second != it->second[k].second)
                return "capa " + capa->getNombre() + ": contenido distinto en la posición " + std::to_string(k);
        }
    }
    return "";
}

class Editor {
public:
    explicit Editor(unsigned semilla) : azar_(semilla) {
        c_.insertaCapa("A", 1, true);
        c_.insertaCapa("B", 2, true);
        c_.setModificado(numero(0, 1) == 1);
        c_.getHistorial().setLimiteMemoria(4096 + 256 * semilla);
        fotos_.push_back(fotografia(c_));
    }

    int getDescartados() const { return c_.getHistorial().getNumDescartados(); }

    // One random step; "" when the drawing still matches the reference.
    std::string paso(std::string& que) {
        const int k = numero(0, 99);
        if (k < 14) {
            que = "deshace";
            c_.getHistorial().deshace();
            if (pos_ > 0)
                --pos_;
        } else if (k < 24) {
            que = "rehace";
            c_.getHistorial().rehace();
            if (pos_ + 1 < fotos_.size()) {
                // A redo marks the drawing modified, even when it returns to
                // a state that was saved.
                fotos_[pos_ + 1].modificado = true;
                ++pos_;
            }
        } else if (k < 28) {
            que = "capa actual";
            c_.setCapaActual(numero(0, c_.getNumCapas() - 1));
        } else if (k < 30) {
            que = "guarda";
            c_.setModificado(false);
            fotos_[pos_].modificado = false;
        } else if (k < 31) {
            que = "capa nueva";
            c_.insertaCapa("C" + std::to_string(c_.getNumCapas()), 3, true);
            fotos_[pos_].modificado = true;
        } else if (k < 42) {
            que = "grupo";
            c_.getHistorial().iniciaGrupo();
            const int n = numero(0, 4);
            for (int i = 0; i < n; ++i) {
                if (numero(0, 5) == 0) {
                    c_.getHistorial().iniciaGrupo();
                    edicion(que);
                    edicion(que);
                    c_.getHistorial().terminaGrupo();
                } else {
                    edicion(que);
                }
            }
            c_.getHistorial().terminaGrupo();
            // An empty group is no step: the redo list stays.
            if (n > 0)
                registra();
        } else {
            if (!edicion(que))
                return "";
            registra();
        }
        // Steps dropped for the memory limit: the oldest snapshots go too.
        const size_t descartados = static_cast<size_t>(getDescartados() - vistos_);
        vistos_ = getDescartados();
        if (descartados > 0) {
            if (descartados > pos_)
                return "se descartó el paso más reciente";
            fotos_.erase(fotos_.begin(), fotos_.begin() + static_cast<long>(descartados));
            pos_ -= descartados;
        }
        if (c_.getHistorial().getNumDeshacer() != static_cast<int>(pos_) ||
            c_.getHistorial().getNumRehacer() != static_cast<int>(fotos_.size() - 1 - pos_))
            return "pasos de deshacer o rehacer";
        // Parked figures of dropped steps are deleted; none is ever left
        // without an owner (the leak checker of the sanitizer build sees it).
        if (c_.getNumFiguras() + c_.getExpropiadas().getNumFiguras() > creadas_)
            return "más figuras que las creadas";
        return diferencia(fotos_[pos_], c_);
    }

private:
    int numero(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    double real() { return std::uniform_real_distribution<double>(-50.0, 50.0)(azar_); }
    Punto3D punto() { return Punto3D(real(), real(), real() / 10.0); }

    void registra() {
        fotos_.resize(pos_ + 1);
        fotos_.push_back(fotografia(c_));
        ++pos_;
    }

    std::vector<Figura*> enDibujo() const {
        std::vector<Figura*> v;
        for (int i = 0; i < c_.getNumCapas(); ++i)
            for (Figura* f : c_.getCapa(i)->getFiguras())
                v.push_back(f);
        return v;
    }

    Figura* figuraNueva() {
        Figura* f = nullptr;
        switch (numero(1, 9)) {
        case 1: {
            Puntos* p = new Puntos();
            for (int i = numero(0, 4); i > 0; --i)
                p->insertaPunto(punto());
            f = p;
            break;
        }
        case 2: f = new Segmento(punto(), punto()); break;
        case 3: {
            Lineas* l = new Lineas();
            l->insertaLinea(punto(), punto());
            f = l;
            break;
        }
        case 4:
        case 5: {
            Polilinea* p = new Polilinea();
            for (int i = numero(1, 6); i > 0; --i)
                p->anadeVertice(punto(), numero(0, 2) == 0 ? real() / 50.0 : 0.0, numero(0, 3) == 0 ? "v" : nullptr);
            f = p;
            if (numero(0, 3) == 0) {
                f = new Poligono(*p);
                delete p;
            }
            break;
        }
        case 6: {
            Arco* a = new Arco();
            a->setInicio(punto());
            a->setFin(punto());
            a->setCentro(punto());
            a->setRadio(real());
            f = a;
            break;
        }
        case 7: f = new Circulo(punto(), real()); break;
        case 8: f = new Texto(punto(), numero(0, 1) ? "uno" : "dos\nlíneas", 2.5, numero(0, 2)); break;
        default: {
            Malla* m = new Malla();
            m->insertaPunto(punto());
            CaraMalla cara{};
            cara.palabras[0] = static_cast<uint32_t>(numero(0, 1000));
            m->insertaCara(cara);
            f = m;
            break;
        }
        }
        f->setFlags(FIGURA_SELECCIONABLE);
        if (numero(0, 2) == 0)
            f->setIndiceColor(numero(0, 256));
        ++creadas_;
        return f;
    }

    // Changes the figure in place, as a tool does before it records.
    void modifica(Figura* f) {
        switch (numero(0, 3)) {
        case 0: f->traslada(punto()); return;
        case 1: f->setIndiceColor(numero(0, 257)); return;
        case 2:
            if (f->getFlags() & FIGURA_SELECCIONADA)
                f->desmarca(FIGURA_SELECCIONADA);
            else
                f->marca(FIGURA_SELECCIONADA);
            return;
        default: break;
        }
        if (auto* p = dynamic_cast<Polilinea*>(f)) {
            const int n = p->getNumPuntos();
            if (n == 0) {
                p->anadeVertice(punto());
                return;
            }
            switch (numero(0, 6)) {
            case 0: p->anadeVertice(punto(), real() / 50.0); break;
            case 1: p->setVertice(numero(0, n - 1), punto(), real() / 50.0); break;
            case 2: p->setCerrada(!p->esCerrada()); break;
            case 3: p->setGrosor(static_cast<float>(numero(1, 9))); break;
            case 4: p->setEtiqueta(numero(0, n - 1), "e" + std::to_string(numero(0, 9))); break;
            case 5: p->invierteSentido(); break;
            default:
                if (n > 1)
                    p->borraVertice(numero(0, n - 1));
                break;
            }
        } else if (auto* l = dynamic_cast<Lineas*>(f)) {
            l->insertaLinea(punto(), punto());
        } else if (auto* q = dynamic_cast<Puntos*>(f)) {
            q->insertaPunto(punto());
            q->setEtiqueta(q->getNumPuntos() - 1, "p");
        } else if (auto* s = dynamic_cast<Segmento*>(f)) {
            s->setPuntos(punto(), punto());
        } else if (auto* c = dynamic_cast<Circulo*>(f)) {
            c->setRadio(real());
        } else if (auto* a = dynamic_cast<Arco*>(f)) {
            a->iniciaCambios();
            a->setFin(punto());
            a->setRadio(real());
            a->terminaCambios();
        } else if (auto* t = dynamic_cast<Texto*>(f)) {
            t->setTexto("otro " + std::to_string(numero(0, 99)));
            t->setAngulo(real());
        }
    }

    // One recorded edit; false when there was nothing to do it on.
    bool edicion(std::string& que) {
        HistorialComandos& h = c_.getHistorial();
        const std::vector<Figura*> dibujo = enDibujo();
        const int k = numero(0, 9);
        if (k < 3 || dibujo.empty()) {
            que = "inserta";
            c_.setCapaActual(numero(0, c_.getNumCapas() - 1));
            std::vector<Figura*> nuevas{figuraNueva()};
            if (numero(0, 3) == 0)
                nuevas.push_back(figuraNueva());
            h.insertaComando(new ComandoContenedor(ComandoContenedor::INSERTADAS, nuevas));
            return true;
        }
        if (k < 5) {
            que = "quita";
            std::vector<Figura*> quitadas;
            for (int i = numero(1, 3); i > 0; --i)
                quitadas.push_back(dibujo[static_cast<size_t>(numero(0, static_cast<int>(dibujo.size()) - 1))]);
            // Whatever layer is current when the removal is undone.
            c_.setCapaActual(numero(0, c_.getNumCapas() - 1));
            h.insertaComando(new ComandoContenedor(ComandoContenedor::QUITADAS, quitadas));
            return true;
        }
        Figura* f = dibujo[static_cast<size_t>(numero(0, static_cast<int>(dibujo.size()) - 1))];
        auto* p = dynamic_cast<Polilinea*>(f);
        if (k < 7 && p != nullptr && p->getNumPuntos() > 0) {
            if (numero(0, 1) == 0) {
                que = "elimina vértice";
                h.insertaComando(new ComandoEliminaVertice(p, numero(0, p->getNumPuntos() - 1)));
            } else {
                que = "elimina vértices seleccionados";
                p->getSeleccion().clear();
                for (int i = 0; i < p->getNumPuntos(); ++i)
                    if (numero(0, 2) == 0)
                        p->getSeleccion().insert(i);
                // At least one vertex, so that the step changes something.
                p->getSeleccion().insert(numero(0, p->getNumPuntos() - 1));
                p->getModifica()->borraVerticesSeleccionados();
            }
            return true;
        }
        que = "intercambia";
        Figura* copia = f->clona();
        modifica(f);
        h.insertaComando(new ComandoIntercambia(f, copia));
        return true;
    }

    std::mt19937 azar_;
    ContenedorFiguras c_;
    std::vector<Foto> fotos_;
    size_t pos_ = 0;
    int vistos_ = 0;  // dropped steps already taken off the reference
    int creadas_ = 0;
};

TEST(HistorialModelo, DeshacerYRehacerSiguenLasFotosDelDibujo) {
    constexpr int SEMILLAS = 40;
    constexpr int PASOS = 400;
    int descartados = 0;
    for (unsigned semilla = 1; semilla <= SEMILLAS; ++semilla) {
        Editor editor(semilla);
        for (int i = 0; i < PASOS; ++i) {
            std::string que;
            const std::string fallo = editor.paso(que);
            if (!fallo.empty()) {
                ADD_FAILURE() << "semilla " << semilla << ", paso " << i << " (" << que << "): " << fallo;
                break;
            }
        }
        descartados += editor.getDescartados();
    }
    // The limit really dropped steps along the runs.
    EXPECT_GT(descartados, SEMILLAS * 10);
}

}  // namespace
