#pragma once
// The interaction handlers that every figure owns, through which the tools
// select, edit and snap to figures without knowing their kinds:
// - the selection handler marks a picked vertex, segment or the figure;
// - the modification handler makes the grip edits and the vertex deletions;
// - the reference handler answers the snap searches against a pick ray.
// A handler knows only its figure and is created and deleted with it. An
// operation that a kind does not implement does nothing and, where it answers
// a bool, answers false.
//
// Indices come from pick records or from the selected-vertex set; one that
// names no vertex or segment of a polyline or point set (any more) is
// ignored. A search that finds no point answers false and leaves its output
// alone.

#include "roadlib/punto3d.h"

#include <cstdint>
#include <vector>

namespace cad {

class Figura;

// A four-character code packed with its first character in the highest byte,
// as the GL renderers name the grips of a figure.
constexpr uint32_t codigoCuatroLetras(const char (&c)[5]) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(c[3]));
}

// Grip codes.
enum : uint32_t {
    AGARRE_VERTICE = codigoCuatroLetras("VERT"),    // a vertex
    AGARRE_TRAMO = codigoCuatroLetras("EDGE"),      // a segment
    AGARRE_CENTRO = codigoCuatroLetras("CENT"),     // a centre
    AGARRE_CURVATURA = codigoCuatroLetras("VPAN"),  // the bulge point of a segment
    AGARRE_RADIO = codigoCuatroLetras("VRAD"),      // a radius handle
};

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

    virtual void seleccionaVertice(int vertice);
    virtual void deseleccionaVertice(int vertice);
    virtual void seleccionaTramo(int tramo);
    // No kind implements it.
    virtual void deseleccionaTramo(int tramo);
    // Selects the whole figure.
    virtual void selecciona();
    // No kind implements it.
    virtual void deselecciona();
};

// Points are positions when `absoluto` is true and displacements to add when
// it is false.
class ModificaFigura : public ManejadorFigura {
public:
    using ManejadorFigura::ManejadorFigura;

    virtual void mueveVertice(int vertice, const Punto3D& punto, bool absoluto);
    // A reserved slot; no kind implements it.
    virtual void reservada2(int, int, const Punto3D&, bool);
    virtual void borraVertice(int vertice);
    virtual void borraRangoVertices(int primero, int ultimo);
    virtual void borraVerticesSeleccionados();
    virtual void intercambiaVertices(int i, int j);
    virtual void mueveTramo(int tramo, const Punto3D& desplazamiento, bool absoluto);
    // A reserved slot; no kind implements it.
    virtual void reservada8(int, int, const Punto3D&, bool);
    virtual void borraTramo(int tramo);
    // Bends the segment so that its arc passes at the height of `punto`.
    virtual void curvaTramo(int tramo, const Punto3D& punto);
    virtual void setCurvatura(int tramo, double curvatura);
    virtual void mueve(const Punto3D& punto, bool absoluto);
    // A reserved slot; no kind implements it.
    virtual void reservada13(const Punto3D&, const Punto3D&, bool);
    virtual void escala(double factor, const Punto3D& centro);
    virtual void escalaOrigen(double factor);
    virtual void setRadio(double radio);
    virtual void setRadioPorPunto(const Punto3D& punto, bool absoluto);
    // Joins the other figure onto this one; true when it changed this one.
    virtual bool une(Figura* otra);
    // Mirrors the figure across the plane.
    virtual void simetria(const Plano& plano);
};

// The snap searches. A ray search receives two points p1 and p2 on the pick
// ray through the cursor; the EnLista searches also receive the indices of
// the vertices to consider. Each writes the point it found and answers
// whether it found one.
class ReferenciaFigura : public ManejadorFigura {
public:
    using ManejadorFigura::ManejadorFigura;
    using Indices = std::vector<int>;

    virtual bool getPrimerPunto(Punto3D& punto) const;
    virtual bool buscaPuntoFinalEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                        Punto3D& punto) const;
    // "Punto Final".
    virtual bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool getUltimoPunto(Punto3D& punto) const;
    virtual bool buscaPuntoEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaPunto(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    // "Punto": the picked vertex.
    virtual bool getPunto(int vertice, Punto3D& punto) const;
    virtual bool buscaCercanoEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                     Punto3D& punto) const;
    // "Cercano".
    virtual bool buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaPuntoMedioEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                        Punto3D& punto) const;
    // "Punto Medio".
    virtual bool buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaCentroEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaCentro(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    // "Centro": the centre of the picked segment.
    virtual bool getCentro(int tramo, Punto3D& punto) const;
    virtual bool buscaPerpendicularEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                           Punto3D& punto) const;
    // "Perpendicular".
    virtual bool buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaTangenteEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                      Punto3D& punto) const;
    // "Tangente".
    virtual bool buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    virtual bool buscaCuadranteEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                       Punto3D& punto) const;
    virtual bool buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const;
    // "Cuadrante": of the picked segment, the quadrant point nearest to `cerca`.
    virtual bool getCuadrante(int tramo, const Punto3D& cerca, Punto3D& punto) const;
};

// What dragging a grip does: the grip code chooses the edit, with `indice`
// the picked vertex or segment, `anterior` the world point of the last mouse
// position and `actual` the one under the mouse now. False for a code that
// is no grip.
bool aplicaAgarre(ModificaFigura& modifica, uint32_t codigo, int indice, const Punto3D& anterior,
                  const Punto3D& actual);

// --- Polylines and polygons ---

class SeleccionaPolilinea : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
    // Adds the vertex to the selected-vertex set once, and selects the figure.
    void seleccionaVertice(int vertice) override;
    // Selects the figure; the segment is not stored.
    void seleccionaTramo(int tramo) override;
    void selecciona() override;
};

// Each edit but `mueve` runs inside one update lock, so it notifies once and
// marks the polyline modified.
class ModificaPolilinea : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;

    // Through the installed drag restriction first, then the restriction
    // word: all of it for an interior vertex, only the axis locks for the
    // first and the last. The bulge stays.
    void mueveVertice(int vertice, const Punto3D& punto, bool absoluto) override;
    // Removes the point, its bulge and its label.
    void borraVertice(int vertice) override;
    // Deletes the vertices strictly inside the shorter of the two paths
    // between the two vertices (measured by chords), and empties the
    // selected-vertex set.
    void borraRangoVertices(int primero, int ultimo) override;
    // One undoable step in the history of the polyline's container (one
    // record of all the deleted vertices, done in one pass); a polyline in
    // no container loses the vertices without undo. The selected-vertex set
    // is emptied. With no vertex to delete nothing is recorded.
    void borraVerticesSeleccionados() override;
    // Exchanges points and labels; the bulges stay where they were.
    void intercambiaVertices(int i, int j) override;
    // Both ends move by the displacement; the bulge stays.
    void mueveTramo(int tramo, const Punto3D& desplazamiento, bool absoluto) override;
    // Deletes vertex tramo + 1, then vertex tramo.
    void borraTramo(int tramo) override;
    // The bulge from the point taken as the arc's height over the chord:
    // negative when the point lies to the left of the segment's direction.
    void curvaTramo(int tramo, const Punto3D& punto) override;
    void setCurvatura(int tramo, double curvatura) override;
    // Translates the whole polyline; the point is always a displacement.
    void mueve(const Punto3D& punto, bool absoluto) override;
    // Bulges and labels stay.
    void escala(double factor, const Punto3D& centro) override;
    void escalaOrigen(double factor) override;
    // A segment adds its far end where one of its ends meets an end of the
    // polyline; a polyline is inserted whole (reversed where needed), so the
    // shared point stands twice. Points meet when x, y and z each differ by
    // less than 0.0001. An empty polyline takes the other's vertices, closed
    // flag and width. Other kinds, the polyline itself and none: false.
    bool une(Figura* otra) override;
    // Bulges and labels stay.
    void simetria(const Plano& plano) override;
};

class ReferenciaPolilinea : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;

    bool getPrimerPunto(Punto3D& punto) const override;
    bool getUltimoPunto(Punto3D& punto) const override;
    // The vertex nearest to the ray.
    bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // Straight segments: the point of the segment closest to the ray;
    // bulged ones: where the line from the arc's centre to the ray's midpoint
    // cuts the arc's circle.
    bool buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // The midpoint of a chord or an arc nearest to the ray.
    bool buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // The polyline's reference point.
    bool buscaCentro(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // The centre of a bulged segment's arc.
    bool getCentro(int tramo, Punto3D& punto) const override;
    // The foot of the perpendicular from the ray's midpoint on a chord,
    // nearest to that midpoint.
    bool buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // As buscaCercano.
    bool buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // Of a bulged segment, a quadrant point of its whole circle.
    bool getCuadrante(int tramo, const Punto3D& cerca, Punto3D& punto) const override;
};

// --- Point sets (and meshes and custom figures, which borrow them) ---

// Vertex selection leaves the figure's selected flag alone.
class SeleccionaPuntos : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
    void seleccionaVertice(int vertice) override;
    void deseleccionaVertice(int vertice) override;
};

class ModificaPuntos : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;
    void borraVertice(int vertice) override;
    // The points from index `primero` up to, not including, `ultimo`.
    void borraRangoVertices(int primero, int ultimo) override;
    // Records no undo.
    void borraVerticesSeleccionados() override;
    void simetria(const Plano& plano) override;
};

class ReferenciaPuntos : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    bool getPunto(int vertice, Punto3D& punto) const override;
    bool buscaPunto(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPuntoEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
};

// --- Segments ---

class SeleccionaSegmento : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
    void seleccionaVertice(int vertice) override;
    void seleccionaTramo(int tramo) override;
};

class ModificaSegmento : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;
    // Vertex 0 is the first point, any other the second.
    void mueveVertice(int vertice, const Punto3D& punto, bool absoluto) override;
    // Translates the segment; the point is always a displacement.
    void mueve(const Punto3D& punto, bool absoluto) override;
    void simetria(const Plano& plano) override;
};

class ReferenciaSegmento : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    bool getPrimerPunto(Punto3D& punto) const override;
    bool getUltimoPunto(Punto3D& punto) const override;
    // The end nearer to the ray; the second on a tie.
    bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // The foot of the perpendicular from the ray's midpoint, when it falls on
    // the segment.
    bool buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
};

// --- Circles ---

class SeleccionaCirculo : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
};

class ModificaCirculo : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;
    // The centre goes to the point, or moves by it.
    void mueve(const Punto3D& punto, bool absoluto) override;
    void setRadio(double radio) override;
    // The radius becomes the distance from the centre to the point.
    void setRadioPorPunto(const Punto3D& punto, bool absoluto) override;
    void simetria(const Plano& plano) override;
};

class ReferenciaCirculo : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    bool buscaCentro(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool getCentro(int tramo, Punto3D& punto) const override;
    // The quadrant point nearest to the ray's midpoint.
    bool buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool getCuadrante(int tramo, const Punto3D& cerca, Punto3D& punto) const override;
};

// --- Arcs ---

class SeleccionaArco : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
    void seleccionaVertice(int vertice) override;
    void seleccionaTramo(int tramo) override;
};

class ModificaArco : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;
    // Vertex 0 is the start, any other the end.
    void mueveVertice(int vertice, const Punto3D& punto, bool absoluto) override;
    // Only the centre goes to the point, or moves by it.
    void mueve(const Punto3D& punto, bool absoluto) override;
    // The radius field.
    void setRadio(double radio) override;
    void setRadioPorPunto(const Punto3D& punto, bool absoluto) override;
    void simetria(const Plano& plano) override;
};

class ReferenciaArco : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    bool getPrimerPunto(Punto3D& punto) const override;
    bool getUltimoPunto(Punto3D& punto) const override;
    // The end nearer to the ray; the end point on a tie.
    bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaCentro(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool getCentro(int tramo, Punto3D& punto) const override;
    // Of the whole circle's quadrant points (east, west, north, south), the
    // one nearest to the ray; the earlier on a tie.
    bool buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
};

// --- Texts (no modification handler) ---

class SeleccionaTexto : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
};

// Every ray search, and every EnLista search but buscaPuntoEnLista (the list
// ignored), answers the insertion point.
class ReferenciaTexto : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    bool buscaPuntoFinalEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                Punto3D& punto) const override;
    bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaCercanoEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                             Punto3D& punto) const override;
    bool buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPuntoMedioEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                Punto3D& punto) const override;
    bool buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaCentroEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                            Punto3D& punto) const override;
    bool buscaPerpendicularEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                                   Punto3D& punto) const override;
    bool buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaTangenteEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                              Punto3D& punto) const override;
    bool buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaCuadranteEnLista(const Indices& indices, const Punto3D& p1, const Punto3D& p2,
                               Punto3D& punto) const override;
    bool buscaCuadrante(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;

private:
    bool puntoInsercion(Punto3D& punto) const;
};

// --- Line sets ---

class SeleccionaLineas : public SeleccionaFigura {
public:
    using SeleccionaFigura::SeleccionaFigura;
};

class ModificaLineas : public ModificaFigura {
public:
    using ModificaFigura::ModificaFigura;
    // Translates every line; the point is always a displacement.
    void mueve(const Punto3D& punto, bool absoluto) override;
    void simetria(const Plano& plano) override;
};

// The searches work on the line nearest to the ray (the lower index on a
// tie); a set without lines finds nothing.
class ReferenciaLineas : public ReferenciaFigura {
public:
    using ReferenciaFigura::ReferenciaFigura;
    // The nearer end of the nearest line; the second on a tie.
    bool buscaPuntoFinal(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    // The foot of the perpendicular from the ray's midpoint on the nearest
    // line, when it falls on that line.
    bool buscaCercano(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPuntoMedio(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaPerpendicular(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;
    bool buscaTangente(const Punto3D& p1, const Punto3D& p2, Punto3D& punto) const override;

private:
    // Index of the nearest line, or -1 without lines.
    int lineaCercana(const Punto3D& p1, const Punto3D& p2) const;
};

}  // namespace cad
