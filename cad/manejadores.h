#pragma once
// The interaction handlers that every figure owns: selection, modification
// and snap reference. Here only their shape: a handler knows its figure and is
// deleted with it. The operations of the three interfaces and the behaviour of
// each kind's handlers are added with the editing tools; until a kind
// implements an operation, the interface's own does nothing (false where it
// answers a bool).

namespace cad {

class Figura;

class ManejadorFigura {
public:
    explicit ManejadorFigura(Figura* figura) : figura_(figura) {}
    virtual ~ManejadorFigura() = default;
    ManejadorFigura(const ManejadorFigura&) = delete;
    ManejadorFigura& operator=(const ManejadorFigura&) = delete;

    Figura* getFigura() const { return figura_; }

protected:
    Figura* figura_;  // not owned: the figure owns its handlers
};

class SeleccionaFigura : public ManejadorFigura {
public:
    using ManejadorFigura::ManejadorFigura;
};

class ModificaFigura : public ManejadorFigura {
public:
    using ManejadorFigura::ManejadorFigura;

    // Deletes vertex i.
    virtual void borraVertice(int vertice);
    // Deletes the selected vertices.
    virtual void borraVerticesSeleccionados();
};

class ReferenciaFigura : public ManejadorFigura {
public:
    using ManejadorFigura::ManejadorFigura;
};

// The handlers of each kind (a polygon and a mesh borrow the polyline's and
// the point set's; a text has no modification handler).
#define CAD_MANEJADOR(Clase, Base)    \
    class Clase : public Base {       \
    public:                           \
        using Base::Base;             \
    };

CAD_MANEJADOR(ReferenciaPuntos, ReferenciaFigura)
CAD_MANEJADOR(ModificaPuntos, ModificaFigura)
CAD_MANEJADOR(SeleccionaPuntos, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaSegmento, ReferenciaFigura)
CAD_MANEJADOR(ModificaSegmento, ModificaFigura)
CAD_MANEJADOR(SeleccionaSegmento, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaLineas, ReferenciaFigura)
CAD_MANEJADOR(ModificaLineas, ModificaFigura)
CAD_MANEJADOR(SeleccionaLineas, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaPolilinea, ReferenciaFigura)
CAD_MANEJADOR(SeleccionaPolilinea, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaArco, ReferenciaFigura)
CAD_MANEJADOR(ModificaArco, ModificaFigura)
CAD_MANEJADOR(SeleccionaArco, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaCirculo, ReferenciaFigura)
CAD_MANEJADOR(ModificaCirculo, ModificaFigura)
CAD_MANEJADOR(SeleccionaCirculo, SeleccionaFigura)
CAD_MANEJADOR(ReferenciaTexto, ReferenciaFigura)
CAD_MANEJADOR(SeleccionaTexto, SeleccionaFigura)

#undef CAD_MANEJADOR

// The modification handler of polylines and polygons.
class ModificaPolilinea : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;

    // Removes the point, its bulge and its label.
    void borraVertice(int vertice) override;
    // One undoable step in the history of the polyline's container (a group
    // of vertex deletions, highest index first); a polyline in no container
    // loses the vertices without undo. The selected-vertex set is emptied.
    void borraVerticesSeleccionados() override;
};

}  // namespace cad
