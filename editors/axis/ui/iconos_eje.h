#pragma once
// The axis branch of the editor's tree: one node per vertex ("P.K. 120.000")
// with its values as child nodes (X, Y, azimuth, parameter for a clothoid,
// radius for a curve or clothoid, length), each with its icon when the tree
// has an image list.

#include "appkit/rama_arbol.h"

class ArbolEventos;
class Eje;
class wxTreeCtrl;

class IconosEje : public RamaArbol {
public:
    // Appends the seven icons (straight, curve, clothoid, X, Y, azimuth,
    // radius) to the tree's image list, when it has one.
    explicit IconosEje(ArbolEventos* arbol);

    // Every node gets the node id `id` and its vertex index as data. On a
    // long axis (more than VERTICES_CON_HIJOS vertices) the vertex nodes
    // come in groups of VERTICES_POR_GRUPO under nodes "P.K. a - b" (data
    // -1, as the axis node), and both the vertices of a group and the values
    // of a vertex are made when their node is first expanded, so opening the
    // axis does not wait for hundreds of thousands of nodes. The axis must
    // outlive the nodes, as the editor's own axis does.
    void rellenaArbol(const Eje* eje, const wxTreeItemId& padre, int id);

    static constexpr int VERTICES_CON_HIJOS = FILAS_CON_HIJOS;
    static constexpr int VERTICES_POR_GRUPO = FILAS_POR_GRUPO;

private:
    int numFilas() const override;
    wxString textoGrupo(int desde, int hasta) const override;
    void anadeFila(const wxTreeItemId& padre, int indice, bool diferido) override;
    void anadeHijos(const wxTreeItemId& nodo, int indice, int id) override;

    const Eje* eje_ = nullptr;
};
