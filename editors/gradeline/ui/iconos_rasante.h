#pragma once
// The grade-line branch of the editor's tree: one node per vertex ("P.K.
// 120.000") with its values as child nodes (Cota, Kv, Tangente, Flecha,
// Pendiente). When the tree has an image list, the vertex node's icon tells
// the grade there and how it changes (level, rising, falling, sag, crest),
// the Pendiente node's the grade, the Cota node's an elevation.
//
// One object is meant to serve its tree for the tree's life: its six icons
// are appended to the tree's image list once, when it is made, and each
// rellenaArbol reuses them.

#include <wx/treebase.h>

#include <map>

class wxTreeEvent;
class ArbolEventos;
class Rasante;

class IconosRasante {
public:
    explicit IconosRasante(ArbolEventos* arbol);
    ~IconosRasante();
    IconosRasante(const IconosRasante&) = delete;
    IconosRasante& operator=(const IconosRasante&) = delete;

    // Every node gets the node id `id` and its vertex index as data. On a
    // long grade line (more than VERTICES_CON_HIJOS vertices) the vertex
    // nodes come in groups of VERTICES_POR_GRUPO under nodes "P.K. a - b"
    // (data -1, as the grade-line node), and both the vertices of a group and
    // the values of a vertex are made when their node is first expanded. The
    // grade line must outlive the nodes, as the editor's own does.
    void rellenaArbol(const Rasante* rasante, const wxTreeItemId& padre, int id);

    // The index of the first of the six icons in the image list; -1 when the
    // tree has no image list.
    int getPrimerIcono() const { return primerIcono_; }

    static constexpr int VERTICES_CON_HIJOS = 500;
    static constexpr int VERTICES_POR_GRUPO = 1000;

private:
    void cargaIconos();
    void anadeVertice(const wxTreeItemId& padre, int indice, bool diferido);
    void anadeHijos(const wxTreeItemId& nodo, int indice);
    void OnExpandiendo(wxTreeEvent& evento);

    ArbolEventos* arbol_;
    int primerIcono_ = -1;
    int id_ = 0;
    const Rasante* rasante_ = nullptr;
    std::map<wxTreeItemId, int> grupos_;  // group node -> its first vertex
};
