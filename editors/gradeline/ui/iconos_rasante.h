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

#include "appkit/rama_arbol.h"

class ArbolEventos;
class Rasante;

class IconosRasante : public RamaArbol {
public:
    explicit IconosRasante(ArbolEventos* arbol);
    ~IconosRasante() override;

    // Every node gets the node id `id` and its vertex index as data. On a
    // long grade line (more than VERTICES_CON_HIJOS vertices) the vertex
    // nodes come in groups of VERTICES_POR_GRUPO under nodes "P.K. a - b"
    // (data -1, as the grade-line node), and both the vertices of a group and
    // the values of a vertex are made when their node is first expanded. The
    // grade line must outlive the nodes, as the editor's own does.
    void rellenaArbol(const Rasante* rasante, const wxTreeItemId& padre, int id);

    static constexpr int VERTICES_CON_HIJOS = FILAS_CON_HIJOS;
    static constexpr int VERTICES_POR_GRUPO = FILAS_POR_GRUPO;

private:
    int numFilas() const override;
    wxString textoGrupo(int desde, int hasta) const override;
    void anadeFila(const wxTreeItemId& padre, int indice, bool diferido) override;
    void anadeHijos(const wxTreeItemId& nodo, int indice, int id) override;

    const Rasante* rasante_ = nullptr;
};
