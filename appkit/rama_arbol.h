#pragma once
// A branch of a tree with one node per row of a table that may be long: up
// to FILAS_CON_HIJOS rows each row node comes with its child nodes; a longer
// table comes in groups of FILAS_POR_GRUPO rows under group nodes (data -1),
// and both the rows of a group and the children of a row are made when their
// node is first expanded, so opening a table does not wait for hundreds of
// thousands of nodes. Every node holds the branch's node id and its row
// index as data. The table must outlive the nodes.
//
// Also the 16x16 icons of the trees' image lists.

#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/treebase.h>

#include <functional>
#include <map>

class ArbolEventos;
class wxDC;
class wxTreeEvent;

// A 16x16 picture on a transparent background, drawn by `dibuja`.
wxBitmap iconoDibujado(const std::function<void(wxDC&)>& dibuja);
// A 16x16 icon with a short bold grey text in its middle.
wxBitmap iconoLetra(const wxString& texto);

class RamaArbol {
public:
    virtual ~RamaArbol() = default;
    RamaArbol(const RamaArbol&) = delete;
    RamaArbol& operator=(const RamaArbol&) = delete;

    // The index of the branch's first icon in the image list; -1 when the
    // tree has no image list.
    int getPrimerIcono() const { return primerIcono_; }

    static constexpr int FILAS_CON_HIJOS = 500;
    static constexpr int FILAS_POR_GRUPO = 1000;

protected:
    // Follows the expansions of the tree (which may be null). With
    // `soloSuId` a row node expands only when it holds the branch's id.
    RamaArbol(ArbolEventos* arbol, bool soloSuId);

    // Appends icons 0 to n - 1 made by `crea` to the tree's image list, when
    // it has one, and keeps the index of the first.
    void anadeIconos(int n, const std::function<wxBitmap(int)>& crea);
    // Adds the rows under `padre` with the node id `id`; the table is the
    // one the branch holds now.
    void rellenaRama(const wxTreeItemId& padre, int id);
    // Stops following the tree's expansions.
    void dejaArbol();

    // Rows of the table held; 0 without one.
    virtual int numFilas() const = 0;
    // The text of the group node of rows `desde` to `hasta`.
    virtual wxString textoGrupo(int desde, int hasta) const = 0;
    // The node of a row under `padre`, with the branch's id; with `diferida`
    // its children wait for its first expansion.
    virtual void anadeFila(const wxTreeItemId& padre, int fila, bool diferida) = 0;
    // The children of a row node that holds the node id `id`.
    virtual void anadeHijos(const wxTreeItemId& nodo, int fila, int id) = 0;

    // A row index as node data.
    static void* datoDeFila(int fila);

    ArbolEventos* arbol_;
    int primerIcono_ = -1;
    int id_ = 0;

private:
    void OnExpandiendo(wxTreeEvent& evento);

    bool soloSuId_;
    std::map<wxTreeItemId, int> grupos_;  // group node -> its first row
};
