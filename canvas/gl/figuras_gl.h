#pragma once
// The GL figure classes of the kinds made of points and lines. Each derives
// from its model class (so it is still that figure for the container, the
// handlers and the undo history), embeds a FiguraGL and draws itself: in
// drawing mode 0 its geometry (and, when selected, a stipple and its
// markers), in GL selection mode 1 its parts under the selection names of
// nombres_gl.h. Point sets, polylines, polygons, arcs and circles keep their
// geometry in the figure's display list, compiled when the figure is first
// drawn on its own or picked and again after a change (actualiza, which the
// model calls after every change, only marks it out of date); inside a run
// of the layer renderer their geometry goes into the run's list instead.
// Segments and line sets send their vertices at each drawing.

#include "canvas/gl/figura_gl.h"
#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/segmento.h"

#include <GL/glu.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The frame of the figures that replay their display list (the list, a
// stipple and markers when selected, or the selection names). With
// `colorEnGeometria` the geometry given for a run sets the figure's colour
// itself, inside its primitive, so that the software GL can join the
// primitives of a run instead of closing one at every colour.
void dibujaConLista(FiguraGL& gl, cad::Figura& figura, ContextoDibujo* ctx, const std::function<void()>& marcadores,
                    const std::function<void()>& nombres, const std::function<void()>& geometria,
                    bool colorEnGeometria = false);

class PuntosGL : public cad::Puntos {
public:
    explicit PuntosGL(int capacidad);
    explicit PuntosGL(const cad::Puntos& modelo);
    PuntosGL(const PuntosGL& otro);
    PuntosGL& operator=(const PuntosGL&) = delete;
    ~PuntosGL() override;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void actualiza() override;
    virtual void dibujaSeleccion();

    FiguraGL& getFiguraGL() { return gl_; }
    uint32_t getListaSeleccion() const { return listaSeleccion_; }

private:
    void emitePuntos();
    void emiteSeleccion();
    // The selected vertices, through their own list outside a run.
    void llamaSeleccion();

    FiguraGL gl_;
    uint32_t listaSeleccion_ = 0;
    bool seleccionPendiente_ = true;
};

class SegmentoGL : public cad::Segmento {
public:
    explicit SegmentoGL(const cad::Segmento& modelo);
    SegmentoGL(const SegmentoGL& otro);
    SegmentoGL& operator=(const SegmentoGL&) = delete;
    ~SegmentoGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;

    FiguraGL& getFiguraGL() { return gl_; }

private:
    FiguraGL gl_;
};

class LineasGL : public cad::Lineas {
public:
    LineasGL();
    explicit LineasGL(const cad::Lineas& modelo);
    LineasGL(const LineasGL& otro);
    LineasGL& operator=(const LineasGL&) = delete;
    ~LineasGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;

    FiguraGL& getFiguraGL() { return gl_; }

    // For picking, each line named as a segment figure names itself (its
    // edge, then its two ends as vertices 2i and 2i + 1) instead of by its
    // index alone: a set that stands for many segments is hit as they were.
    // Copied with the figure.
    void setNombresDeSegmentos(bool si) { nombresDeSegmentos_ = si; }
    bool getNombresDeSegmentos() const { return nombresDeSegmentos_; }

private:
    FiguraGL gl_;
    bool nombresDeSegmentos_ = false;
};

class PolilineaGL : public cad::Polilinea {
public:
    explicit PolilineaGL(int capacidad);
    explicit PolilineaGL(const cad::Polilinea& modelo);
    PolilineaGL(const PolilineaGL& otro);
    PolilineaGL& operator=(const PolilineaGL&) = delete;
    ~PolilineaGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void actualiza() override;
    virtual void dibujaSeleccion();

    FiguraGL& getFiguraGL() { return gl_; }
    const std::vector<Punto3D>& getMedios() const;

private:
    // The line, with the colour given (if any) set inside the primitive.
    void emiteLinea(const uint32_t* color = nullptr);

    FiguraGL gl_;
    Punto3D punto_;
    mutable std::vector<Punto3D> medios_;
    mutable bool mediosPendientes_ = true;
};

// One triangle of a polygon's fill: its vertices clockwise seen from +Z,
// then three triples and three pairs that nothing fills.
struct TrianguloPoligono {
    Punto3D vertices[3];
    float triples[3][3] = {};
    float pares[3][2] = {};
};

class PoligonoGL : public cad::Poligono {
public:
    explicit PoligonoGL(const cad::Polilinea& modelo);
    // With its fill rule from the start: the fill is worked out once.
    PoligonoGL(const cad::Polilinea& modelo, int regla);
    PoligonoGL(const PoligonoGL& otro);
    PoligonoGL& operator=(const PoligonoGL&) = delete;
    ~PoligonoGL() override;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void actualiza() override;
    // Polygons cannot be picked: draws nothing.
    virtual void dibujaSeleccion();

    // A GLU winding rule (GLU_TESS_WINDING_ODD …); rebuilds at once.
    void setReglaRelleno(int regla);
    int getReglaRelleno() const { return regla_; }
    // The triangles of a general tessellation (none for a strip fill).
    const std::vector<TrianguloPoligono>& getTriangulos() const { return triangulos_; }
    // The area that the fill covers.
    double getAreaRelleno() const;
    // A long strip fill drawn in a plan view sends only the triangles that
    // may light a pixel there: how many vertices its last such drawing sent
    // (0 while it was always sent whole).
    size_t getVerticesEnviados() const { return vista_.vertices.size(); }

    FiguraGL& getFiguraGL() { return gl_; }

private:
    friend struct TeselaPoligono;
    void creaTeselador();
    // The fill of a line over increasing x closed along a horizontal base
    // under it, as one triangle strip (no triangles kept); false for any
    // other polygon. The strip's vertices are not stored: they are made
    // from the outline when sent.
    bool rellenaFranja(const std::vector<Punto3D>& puntos);
    void emiteRelleno();
    // The outline the strip is made of: the polygon's own points, or the
    // points of its arcs' discretisation.
    const std::vector<Punto3D>& contornoFranja() const;
    size_t getNumVerticesFranja() const;
    // Vertex j of the strip: a's corner, each point of the line followed by
    // its foot on the base, b's corner.
    Punto3D verticeFranja(size_t j) const;
    // Sends the strip's triangles: in a plan view drawn straight to the
    // window, only the runs of triangles that may light a pixel (kept for
    // the view); else all of them.
    void emiteFranja();
    // The strip's vertices [desde, hasta) into buffer, appended.
    void copiaFranja(size_t desde, size_t hasta, std::vector<Punto3D>& buffer) const;
    // The map from world x and y to window pixels of a plan view drawn
    // straight to the window (not into a display list, not for selection
    // or feedback, one sample per pixel, polygons filled), and how far from
    // it the GL's single-precision arithmetic and its snapping of vertices
    // to the sub-pixel grid may put a vertex of coordinates up to these.
    struct MapaVentana {
        double m[16] = {};  // projection · modelview, by columns
        int vp[4] = {0, 0, 0, 0};
        double ax = 0.0, bx = 0.0, ay = 0.0, by = 0.0;
        double ex = 0.0, ey = 0.0;
    };
    static bool leeMapaVentana(MapaVentana& mapa, double xMaximo, double yMaximo);
    // Finds the runs worth sending in the view of the map.
    void recortaFranja(const MapaVentana& mapa);

    FiguraGL gl_;
    int regla_ = GLU_TESS_WINDING_POSITIVE;
    GLUtesselator* teselador_ = nullptr;
    std::vector<Punto3D> medios_;
    bool mediosPendientes_ = true;
    std::vector<TrianguloPoligono> triangulos_;
    // The tessellator's primitives: the type of each and where its vertices
    // start in verticesRelleno_.
    struct Primitiva {
        unsigned tipo;
        size_t desde;
    };
    std::vector<Primitiva> primitivas_;
    std::vector<Punto3D> verticesRelleno_;
    // A strip fill (no primitives above): its outline when it is not the
    // polygon's own points, and the outline's size when it was made.
    bool franja_ = false;
    bool franjaPropia_ = true;
    std::vector<Punto3D> contornoFranja_;
    size_t puntosFranja_ = 0;
    double xMaximoFranja_ = 0.0;
    double yMaximoFranja_ = 0.0;
    // The runs of the strip sent in the last view (first vertex and count,
    // their vertices one after another in vertices).
    struct VistaFranja {
        bool valida = false;
        double matriz[16] = {};
        int viewport[4] = {0, 0, 0, 0};
        std::vector<std::pair<size_t, size_t>> tramos;
        std::vector<Punto3D> vertices;
    };
    VistaFranja vista_;
};

class ArcoGL : public cad::Arco {
public:
    ArcoGL();
    explicit ArcoGL(const cad::Arco& modelo);
    ArcoGL(const ArcoGL& otro);
    ArcoGL& operator=(const ArcoGL&) = delete;
    ~ArcoGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void actualiza() override;
    virtual void dibujaSeleccion();

    FiguraGL& getFiguraGL() { return gl_; }

private:
    void emiteLinea();

    FiguraGL gl_;
};

class CirculoGL : public cad::Circulo {
public:
    CirculoGL();
    explicit CirculoGL(const cad::Circulo& modelo);
    CirculoGL(const CirculoGL& otro);
    CirculoGL& operator=(const CirculoGL&) = delete;
    ~CirculoGL() override = default;

    cad::Figura* clona() const override;
    void dibuja(ContextoDibujo* ctx) override;
    void actualiza() override;
    virtual void dibujaSeleccion();

    FiguraGL& getFiguraGL() { return gl_; }
    int getNumSegmentos() const { return segmentos_; }
    // The circle's own display list, compiled if needed (GL context current).
    uint32_t getLista();

private:
    void emiteLinea();

    FiguraGL gl_;
    int segmentos_ = 64;
};
