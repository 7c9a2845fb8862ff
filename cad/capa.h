#pragma once
// One layer of a drawing: a name, a colour with its colour index, a visible
// flag and the figures it owns, in insertion (and drawing) order.
//
// Every figure knows the layer that holds it (cad::Figura::getCapa): a layer
// that receives a figure held by another layer takes it out of that one
// first, so a figure is never owned twice. Each figure also keeps its index
// in the list, so that finding and removing it costs no search of the list;
// the layer keeps those indices right for a prefix of the list and
// renumbers the rest only when asked for one of them. A figure taken out
// leaves a hole in its place, counted in a tree, so that one removal after
// another costs the same in a layer of any size; the holes go at the next
// look at the list (or when they are half of it).

#include "cad/color.h"
#include "roadlib/punto3d.h"

#include <cstdint>
#include <string>
#include <vector>

class ContenedorFiguras;

namespace cad {
class Figura;
}

class CapaFiguras {
public:
    enum : uint32_t { VISIBLE = 0x1u };

    // Name (compared byte for byte), colour index (0 to 255 take their palette
    // colour; the colour stays -1 otherwise) and the visible bit.
    explicit CapaFiguras(const std::string& nombre, int indiceColor = 7, bool visible = true);
    // Clears the flags and deletes the figures.
    ~CapaFiguras();
    CapaFiguras(const CapaFiguras&) = delete;
    CapaFiguras& operator=(const CapaFiguras&) = delete;

    const std::string& getNombre() const { return nombre_; }

    // 0 to 255: stores the index and takes the palette colour with alpha 255.
    // Other values are stored and leave the colour as it is.
    void setIndiceColor(int indice);
    // An explicit colour: the index becomes 257.
    void setColor(ColorRGBA color);
    ColorRGBA getColor() const { return color_; }
    int getIndiceColor() const { return indiceColor_; }

    uint32_t getFlags() const { return flags_; }
    bool esVisible() const { return (flags_ & VISIBLE) != 0; }
    void setVisible(bool visible);

    int getNumFiguras() const { return static_cast<int>(figuras_.size() - huecos_); }
    // The figure at the index, or none for an index out of range.
    cad::Figura* getFigura(int indice) const;
    const std::vector<cad::Figura*>& getFiguras() const {
        compacta();
        return figuras_;
    }
    // False for none.
    bool contieneFigura(const cad::Figura* figura) const;
    // Position of the figure in this layer, or -1.
    int indiceDe(const cad::Figura* figura) const;
    // The positions of every figure here at once (one pass over the part of
    // the list not yet numbered).
    void numeraFiguras() const;

    // Appends the figure and returns its index; -1 for none. A figure held by
    // a layer (this one included) leaves it first.
    int insertaFigura(cad::Figura* figura);
    // The same, placing it at the index (clamped to the figure count).
    int insertaFiguraEn(int indice, cad::Figura* figura);
    // Appends each figure in order.
    void insertaFiguras(const std::vector<cad::Figura*>& figuras);
    // Deletes every figure and empties the list. In a layer of a container
    // whose undo history still refers to some of the figures, those are
    // parked in the container instead, so no undo record is left pointing at
    // a freed figure.
    void borraFiguras();
    // Puts the figure in the place of the one at the index and gives that
    // one back, now in no layer and not deleted; the other figures keep
    // their places, at a cost that does not grow with the layer. None, and
    // nothing changed, for an index out of range, no figure, or a figure
    // that some layer holds.
    cad::Figura* sustituyeFigura(int indice, cad::Figura* figura);
    // Puts the figures, in order, in the place of the `cuantos` figures from
    // the index on and gives those back in `viejas`, now in no layer and not
    // deleted; the figures before and after keep their order. False, and
    // nothing changed, for a range out of the layer, or a new figure that is
    // none or that some layer holds.
    bool sustituyeFiguras(int desde, int cuantos, const std::vector<cad::Figura*>& nuevas,
                          std::vector<cad::Figura*>& viejas);
    // Removes the first occurrence without deleting it; false for none or
    // when the figure is not here. The figure is then in no layer.
    bool quitaFigura(cad::Figura* figura);
    // Appends every figure to the destination, in order, and empties this layer.
    void traspasaFiguras(CapaFiguras& destino);

    void setContenedor(ContenedorFiguras* contenedor) { contenedor_ = contenedor; }
    ContenedorFiguras* getContenedor() const { return contenedor_; }

    // Appends the figures whose selected bit (0x1) is set; returns how many.
    int getFigurasSeleccionadas(std::vector<cad::Figura*>& figuras) const;
    // The box of every figure but the texts, whose size depends on the
    // screen; false for a hidden or empty layer, or when no figure gave one.
    bool calculaLimites(Punto3D& min, Punto3D& max) const;
    // The union of the parts inside the window that the figures report,
    // texts included; false when none reported one.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const;
    // Appends the figures whose attribute equals the value; returns the
    // vector's size afterwards.
    int buscaFigurasPorAtributo(int32_t atributo, std::vector<cad::Figura*>& figuras) const;

    // A number no other layer of the process has had: an undo record keeps
    // it to find the layer again without trusting an address that a deleted
    // layer may have left to a new one.
    uint64_t getId() const { return id_; }

private:
    friend class ContenedorFiguras;

    // Keeps only the figures that still name this layer, in order: one pass
    // after figures were taken out by setting their layer elsewhere.
    void compactaFiguras();
    // Puts a list back in place of the figures, numbering them.
    void reponeFiguras(std::vector<cad::Figura*> figuras);
    // Appends a figure that names no layer yet.
    void anadeSuelta(cad::Figura* figura);

    // Removes the holes left by removals, numbering every figure.
    void compacta() const;
    // Holes before the slot (the tree counts them while there are any).
    size_t huecosAntes(size_t hueco) const;
    void marcaHueco(size_t hueco);
    // Appends a slot to the tree of holes.
    void anadeAlArbol();

    // Takes the figure out of the layer that holds it, if any.
    static void sueltaDeSuCapa(cad::Figura* figura);
    // Deletes every figure without asking the container.
    void eliminaFiguras();
    // Empties the list and returns the figures, each now in no layer.
    std::vector<cad::Figura*> sueltaFiguras();

    std::string nombre_;
    ColorRGBA color_ = ColorRGBA(0xFFFFFFFFu);
    int indiceColor_ = 7;
    uint32_t flags_ = 0;
    // Owned. While there are holes (null entries, huecos_ of them) every
    // figure knows its slot; a bit per slot marks the holes, and a tree
    // (one-based, a node per block of slots) counts them by blocks. Both
    // stay small enough for the caches in a layer of any size.
    mutable std::vector<cad::Figura*> figuras_;
    mutable size_t numeradas_ = 0;  // figures_[0, numeradas_) know their index
    mutable size_t huecos_ = 0;
    mutable std::vector<uint64_t> bitsHuecos_;
    mutable std::vector<uint32_t> arbolHuecos_;
    ContenedorFiguras* contenedor_ = nullptr;
    uint64_t id_;
};
