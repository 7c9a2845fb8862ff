#pragma once
// Undo records of a figure container's history. A record knows how to undo
// and redo its own change; the history runs its redo once when it is
// inserted.
//
// Records do not own the figures they name: those stay owned by the
// container's layers or its parking layer. A record given to a history whose
// container cannot act on a figure (gone from the drawing by other means)
// skips that figure rather than fail.

#include "roadlib/punto3d.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "cad/contenedor.h"

namespace cad {

class Figura;
class Polilinea;

class ComandoBase {
public:
    ComandoBase() = default;
    ComandoBase(const ComandoBase&) = delete;
    ComandoBase& operator=(const ComandoBase&) = delete;
    virtual ~ComandoBase() = default;

    // Undoes the change. The container may be none.
    virtual void deshace(ContenedorFiguras* contenedor) = 0;
    // Does the change again (or confirms it) and sets the modified flag.
    virtual void rehace(ContenedorFiguras* contenedor) = 0;
    // Adds the figures the record refers to; false when it cannot tell (the
    // default), which makes the container keep every figure it would delete.
    virtual bool anotaFiguras(std::unordered_set<const Figura*>& figuras) const;
    // Bytes the record holds, roughly: what keeping it in the history costs.
    virtual size_t getMemoria() const;
    // True when its first redo changed nothing: the history keeps no step
    // for it.
    virtual bool esNulo() const { return false; }

    // The container's modified flag before the change, put back by undo.
    bool getGuardado() const { return guardado_; }
    void setGuardado(bool guardado) { guardado_ = guardado; }

protected:
    static void marcaModificado(ContenedorFiguras* contenedor);

private:
    bool guardado_ = false;
};

// A figure changed in place: the record holds a copy of the figure as it was
// and swaps contents with the figure on every undo and every later redo. The
// first redo, run on insertion, only confirms the change the caller made.
class ComandoIntercambia : public ComandoBase {
public:
    // Takes ownership of the copy. A copy of another class than the figure
    // (or none) makes a record that swaps nothing.
    ComandoIntercambia(Figura* figura, Figura* copia);
    ~ComandoIntercambia() override;

    void deshace(ContenedorFiguras* contenedor) override;
    void rehace(ContenedorFiguras* contenedor) override;
    bool anotaFiguras(std::unordered_set<const Figura*>& figuras) const override;

    Figura* getFigura() const { return figura_; }
    const Figura* getCopia() const { return copia_.get(); }
    // The copy's data that it does not share with the figure.
    size_t getMemoria() const override { return memoria_; }

private:
    void intercambia();

    size_t memoria_ = 0;
    Figura* figura_;  // not owned
    std::unique_ptr<Figura> copia_;
    bool primeraVez_ = true;
};

// Several records as one step: undone last to first, redone first to last.
class ComandoGrupo : public ComandoBase {
public:
    ComandoGrupo() = default;

    void deshace(ContenedorFiguras* contenedor) override;
    // Its records mark the drawing modified; an empty group changes nothing
    // and leaves the flag alone.
    void rehace(ContenedorFiguras* contenedor) override;
    bool anotaFiguras(std::unordered_set<const Figura*>& figuras) const override;

    // Takes ownership; none is ignored.
    void anade(ComandoBase* comando);
    int getNumComandos() const { return static_cast<int>(comandos_.size()); }
    size_t getMemoria() const override { return memoria_; }
    bool esNulo() const override { return comandos_.empty(); }

private:
    std::vector<std::unique_ptr<ComandoBase>> comandos_;
    size_t memoria_ = sizeof(ComandoGrupo);
};

// What the records of deleted polyline vertices share: the polyline, and
// whether the last redo deleted the vertices. Redo keeps the modified flag
// itself, deletes when the vertices are still there and marks the drawing
// modified; undo puts them back when they can go back and gives the flag
// back.
class ComandoVerticesPolilinea : public ComandoBase {
public:
    bool anotaFiguras(std::unordered_set<const Figura*>& figuras) const override;
    bool esNulo() const override { return !borrado_; }

protected:
    explicit ComandoVerticesPolilinea(Polilinea* polilinea) : polilinea_(polilinea) {}
    // Runs `borra` when `quedan`; a polyline changed behind the history's
    // back may no longer have the vertices, and then nothing is deleted.
    template <typename Borra>
    void rehaceSi(ContenedorFiguras* contenedor, bool quedan, Borra borra) {
        if (contenedor != nullptr)
            setGuardado(contenedor->estaModificado());
        borrado_ = quedan;
        if (borrado_)
            borra();
        marcaModificado(contenedor);
    }
    // Runs `repone` when the last redo deleted and `caben`.
    template <typename Repone>
    void deshaceSi(ContenedorFiguras* contenedor, bool caben, Repone repone) {
        if (borrado_ && caben)
            repone();
        borrado_ = false;
        if (contenedor != nullptr)
            contenedor->setModificado(getGuardado());
    }

    Polilinea* polilinea_;  // not owned

private:
    bool borrado_ = false;  // the last redo deleted the vertices
};

// A polyline vertex deleted: the record keeps its point, bulge and label, and
// deletes it on its first redo through the polyline's modification handler.
class ComandoEliminaVertice : public ComandoVerticesPolilinea {
public:
    // Reads the vertex now. An index that names no vertex makes a record
    // that does nothing.
    ComandoEliminaVertice(Polilinea* polilinea, int indice);

    // Inserts the vertex back with its bulge and (when not empty) its label.
    void deshace(ContenedorFiguras* contenedor) override;
    void rehace(ContenedorFiguras* contenedor) override;

private:
    int indice_;
    Punto3D punto_;
    double curvatura_ = 0.0;
    std::string etiqueta_;
    bool valido_ = false;
};

// Several vertices of a polyline deleted at once: the record keeps their
// indices, points, bulges and labels; its first redo deletes them in one
// pass through the polyline, and undo puts them back in one pass.
class ComandoEliminaVertices : public ComandoVerticesPolilinea {
public:
    // Reads the vertices now. The indices are sorted and repeats dropped;
    // one that names no vertex makes a record that does nothing.
    ComandoEliminaVertices(Polilinea* polilinea, std::vector<int> indices);

    // Inserts the vertices back at their indices with their bulges and labels.
    void deshace(ContenedorFiguras* contenedor) override;
    void rehace(ContenedorFiguras* contenedor) override;
    size_t getMemoria() const override;

private:
    std::vector<int> indices_;  // ascending
    std::vector<Punto3D> puntos_;
    std::vector<double> curvaturas_;
    std::vector<std::string> etiquetas_;
    bool valido_ = false;
};

// Figures inserted into the drawing (mode 0) or removed from it (mode 1).
// Taking figures out parks them in the container; putting them back returns
// each to its own layer at its own position (the first layer of the same
// name, else the current layer, when its layer is gone). A figure inserted
// for the first time goes to the current layer.
class ComandoContenedor : public ComandoBase {
public:
    enum : int { INSERTADAS = 0, QUITADAS = 1 };

    ComandoContenedor(int modo, const std::vector<Figura*>& figuras);
    ComandoContenedor(int modo, Figura* figura);

    void deshace(ContenedorFiguras* contenedor) override;
    void rehace(ContenedorFiguras* contenedor) override;
    bool anotaFiguras(std::unordered_set<const Figura*>& figuras) const override;

    int getModo() const { return modo_; }
    size_t getMemoria() const override;
    // A record of no figure. One whose figures were already where it puts
    // them stays a step: the tools that insert a figure and then record
    // the insertion count on one.
    bool esNulo() const override { return nulo_; }

private:
    struct Entrada {
        Figura* figura;      // not owned
        LugarFigura lugar;   // where this record last took it from
        bool fuera = false;  // this record took it out of the drawing
    };
    void saca(ContenedorFiguras* contenedor, bool alReves);
    // Puts back the figures this record took out (or, for `nuevas`, every
    // figure not yet in the drawing); how many went into the drawing.
    size_t devuelve(ContenedorFiguras* contenedor, bool alReves, bool nuevas);

    int modo_;
    std::vector<Entrada> entradas_;
    bool primeraVez_ = true;
    bool nulo_ = false;
};

}  // namespace cad
