#pragma once
// The axis branch of the editor's tree: one node per vertex ("P.K. 120.000")
// with its values as child nodes (X, Y, azimuth, parameter for a clothoid,
// radius for a curve or clothoid, length), each with its icon when the tree
// has an image list.

#include <wx/treebase.h>

#include <map>

class wxTreeEvent;

class ArbolEventos;
class Eje;
class wxTreeCtrl;

class IconosEje {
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

    int getPrimerIcono() const { return primerIcono_; }

    static constexpr int VERTICES_CON_HIJOS = 500;
    static constexpr int VERTICES_POR_GRUPO = 1000;

private:
    void anadeVertice(const wxTreeItemId& padre, int indice, int id, bool diferido);
    void anadeHijos(const wxTreeItemId& nodo, int indice, int id);
    void OnExpandiendo(wxTreeEvent& evento);

    ArbolEventos* arbol_;
    int primerIcono_ = -1;
    int id_ = 0;
    const Eje* eje_ = nullptr;
    std::map<wxTreeItemId, int> grupos_;  // group node -> its first vertex
};
