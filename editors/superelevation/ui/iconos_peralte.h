#pragma once
// The cant branch of the editor's tree: one node per row ("P.K. 120.000")
// with its left and right cross-fall as child nodes, and an icon sketching
// the row's cross-section: icon 3 * class(left) + class(right), the classes
// 0 flat, 1 rising outwards, 2 falling outwards; the crown (-2.0 on both
// sides) has an icon of its own, 9.

#include "appkit/rama_arbol.h"

class ArbolEventos;
namespace ejes {
class Peralte;
}

class IconosPeralte : public RamaArbol {
public:
    // Appends the ten icons to the tree's image list, when it has one.
    explicit IconosPeralte(ArbolEventos* arbol);

    // Adds the rows under `padre`, each node with the id `id` and its row
    // index as data. A table of more than FILAS_CON_HIJOS rows comes in
    // groups of FILAS_POR_GRUPO under nodes "P.K. a - b" (data -1), and the
    // rows of a group and the values of a row are made when their node is
    // first expanded. The table must outlive the nodes.
    void rellenaArbol(const ejes::Peralte* tabla, const wxTreeItemId& padre, int id);
    // Brings the nodes under `padre`, filled from a table of as many rows
    // as the one held now, to the values of rows `desde` to `hasta`: the
    // text and icon of each of those rows' nodes that exist, their values'
    // texts, and the text of each group that starts or ends among them.
    // Every other node, and which nodes are expanded, stay as they are.
    void actualizaFilas(const wxTreeItemId& padre, int desde, int hasta);

    // The icon of a row's values (without the first index).
    static int icono(double izquierdo, double derecho);

private:
    int numFilas() const override;
    wxString textoGrupo(int desde, int hasta) const override;
    void anadeFila(const wxTreeItemId& padre, int fila, bool diferida) override;
    void anadeHijos(const wxTreeItemId& nodo, int fila, int id) override;
    // The node of row `fila` and its children (when made) show the row.
    void actualizaNodo(const wxTreeItemId& nodo, int fila);
    // Rows `desde` to `hasta` among the nodes under `padre`, the first of
    // which is row `primera`.
    void actualizaHijos(const wxTreeItemId& padre, int primera, int desde, int hasta);

    const ejes::Peralte* tabla_ = nullptr;
};
