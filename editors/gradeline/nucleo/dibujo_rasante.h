#pragma once
// The grade line drawn as a profile: stations along x, elevations along y
// stretched by the vertical exaggeration, as CAD figures in named layers of
// a drawing:
//   "Rasante"            the grade line with its vertical curves, and on
//                        screen the fill below it;
//   "Rasante previa"     the polygon of the vertices (the straight grades),
//                        which the user drags;
//   "Guitarra"           the elevation-0 line with "Cota 0"; in the DXF
//                        drawing also the band of "P.K." and "Cota" rows;
//   "Marcas cortas", "Marcas largas", "Puntos singulares"
//                        marks at the two intervals and at the curve ends:
//                        the lines of a layer's marks in one line set, then
//                        their elevation labels;
//   "Acuerdos"           on screen, the label of each vertical curve (their
//                        leader lines in one line set).
// A long grade line has hundreds of thousands of marks: one figure per mark
// line would make every pass over the drawing (building it, the canvas's
// runs, the extents) walk them one by one. The figures are model figures
// unless a caller that shows them makes them in their GL form through the
// protected factory below. The settings are handed in by the caller.

#include "editors/gradeline/nucleo/config_vista_rasante.h"
#include "models/evaluador_rasante.h"
#include "roadlib/punto3d.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ContenedorFiguras;
class Rasante;
namespace cad {
class Figura;
class Lineas;
class Poligono;
class Polilinea;
class Puntos;
class Segmento;
class Texto;
}  // namespace cad

// Attribute words of the profile's figures.
constexpr int32_t kAtributoRasante = 0x52617330;          // 'Ras0': the grade line on screen
constexpr int32_t kAtributoPoligonoRasante = 0x52615030;  // 'RaP0': the vertex polygon on screen
constexpr int32_t kAtributoRellenoRasante = 0x52615230;   // 'RaR0': the fill under the grade line on screen
constexpr int32_t kAtributoRasanteNueva = 0x7261736D;     // 'rasm': a polyline drawn as a new grade line

// The grade line is drawn through its elevation every metre of station,
// from the first station while below the last; a line so long that this
// would make more than kMaximoMuestras points (a station typed wrong by
// orders of magnitude) is sampled at the step that gives that many, so no
// grade line can exhaust the memory or hang the drawing.
constexpr double kMaximoMuestras = 4.0e6;
std::vector<double> estacionesMuestreo(double pkInicial, double pkFinal);

// The pixels left between a mark's label and the grade line.
constexpr int32_t kHolguraEtiquetas = 3;

// The colour of the curve labels.
constexpr ColorRGBA kColorAcuerdos(200, 200, 0, 255);

class DibujoRasante {
public:
    // The canvas's two scales (the horizontal one is 1 in this editor) and
    // whether the marks carry their elevation.
    DibujoRasante(double escalaHorizontal, double escalaVertical, bool etiquetas,
                  const ConfigVistaRasante& config = ConfigVistaRasante());
    virtual ~DibujoRasante() = default;

    // The marks, the elevation-0 line; then the line, the vertex polygon
    // (when asked), the curve labels and the fill. Called in this order.
    void dibujaMarcas(const Rasante& rasante, ContenedorFiguras& contenedor);
    virtual void dibujaRasante(const Rasante& rasante, ContenedorFiguras& contenedor, bool conPoligono);
    void dibujaAcuerdos(const Rasante& rasante, ContenedorFiguras& contenedor);

    // What the user should be told about the last drawing (a mark kind left
    // out because it would make too many marks), in Spanish.
    const std::vector<std::string>& getAvisos() const { return avisos_; }
    // The elevations of the last dibujaMarcas: the lowest vertex elevation
    // rounded down, the base of the marks and the top of the labels.
    double getCotaMinima() const { return cotaMinima_; }
    double getCotaBase() const { return cotaBase_; }
    double getCotaSuperior() const { return cotaSuperior_; }
    // The stations marked by the last dibujaMarcas, in order, each once.
    const std::vector<double>& getMarcados() const { return marcados_; }

    // The layer names, translated.
    std::string capaRasante, capaPrevia, capaGuitarra, capaCortas, capaLargas, capaSingulares, capaAcuerdos;

    // The drawing in pieces: the stations cut into pieces of `muestras`
    // samples of the line, from the first station (the last piece to the
    // last station). Each layer of the marks and the curve labels is then
    // made of parts in a fixed order (the mark
    // lines, then their labels; the leader lines, then the curve labels),
    // each part's figures grouped by piece in station order, one line set a
    // piece. So the figures of some pieces can be made again alone
    // (dibujaTramos) and put in the place of those of a whole drawing
    // (sustituyeTramos). The line and its fill are one figure a piece too,
    // joined at the pieces' first samples, but changed in place rather than
    // made again (actualizaEnSitio). 0, as made: one piece.
    void setMuestrasPorTramo(size_t muestras) { muestrasPorTramo_ = muestras; }
    // The pieces of the last drawing, and the piece of a station.
    size_t getNumTramos() const { return numTramos_; }
    size_t tramoDe(double pk) const;
    // For each layer drawn in pieces: its parts, each the figure count of
    // every piece.
    using Reparto = std::vector<std::pair<std::string, std::vector<std::vector<int>>>>;
    const Reparto& getReparto() const { return reparto_; }
    // Draws into an empty container only what a whole drawing of the grade
    // line (dibujaMarcas, then dibujaRasante with its vertex polygon) makes
    // of the pieces desde..hasta, made as that drawing makes them, and the
    // layers that are not drawn in pieces (the line with its fill, the
    // vertex polygon) whole, but the elevation-0 line. The drawing before
    // must have been of a grade line with the same first and last stations
    // and the same elevation bounds (the pieces, the marks' base and the
    // elevation-0 line are theirs). Without `enteras` the line, its fill and
    // the vertex polygon are left out (actualizaEnSitio brings those of the
    // drawing up to date instead); the curve labels are drawn all the same.
    void dibujaTramos(const Rasante& rasante, ContenedorFiguras& contenedor, size_t desde, size_t hasta,
                      bool enteras = true);
    // Writes into the line, its fill and the vertex polygon of a whole
    // drawing (found by their attributes) what a whole drawing of the grade
    // line makes of them: the samples of the line at the stations from
    // pkDesde to pkHasta (outside them the line must be the same) and the
    // vertices that changed. Each figure keeps its place and is told of its
    // change once; one that did not change is not told. The drawing must be
    // of the grade line's first and last stations and elevation bounds (the
    // samples and the base are the same). False, and nothing changed, when
    // the figures are not there with the sizes a drawing gives them.
    bool actualizaEnSitio(const Rasante& rasante, ContenedorFiguras& dibujo, double pkDesde, double pkHasta);
    // Puts the figures of the pieces desde..hasta that dibujaTramos made into
    // `nuevo` in the place of theirs in the drawing that `reparto` tells of,
    // which it then tells of; every layer of `nuevo` that is not drawn in
    // pieces takes the place of that layer's figures. The figures replaced
    // are appended to `viejas` (in no layer, not deleted). False, and
    // nothing changed, when the drawing is not laid out as `reparto` says or
    // `nuevo` does not hold those pieces.
    static bool sustituyeTramos(ContenedorFiguras& dibujo, Reparto& reparto, ContenedorFiguras& nuevo,
                                const Reparto& repartoNuevo, size_t desde, size_t hasta,
                                std::vector<cad::Figura*>& viejas);

protected:
    struct Marca {
        double pk;
        double cota;
    };
    // The figures the drawing is made of: model figures here, their GL form
    // in a drawer for the screen. A text as cad::Texto's constructor of the
    // same arguments makes it; texts are made on several threads at once.
    virtual cad::Texto* creaTexto(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion);
    virtual cad::Lineas* creaLineas();
    virtual cad::Segmento* creaSegmento(const Punto3D& a, const Punto3D& b);
    virtual cad::Polilinea* creaPolilinea(int capacidad);
    virtual cad::Poligono* creaPoligono(const cad::Polilinea& contorno);
    // The ends of the layer's mark lines, kept until terminaLineas puts
    // them into the layer's line set, which goes into the layer (before its
    // labels) at the first call.
    std::vector<Punto3D>& lineasMarcas(ContenedorFiguras& contenedor, const std::string& capa);
    void terminaLineas();

    // Draws one mark of the current kind into its layer.
    virtual void dibujaMarca(const Marca& marca, ContenedorFiguras& contenedor, const std::string& capa);
    // Draws the marks of the current kind into their layer, in order: their
    // lines into the layer's line set, their labels made side by side.
    virtual void dibujaMarcasDeCapa(const std::vector<Marca>& marcas, ContenedorFiguras& contenedor,
                                    const std::string& capa);
    // The label of a mark of the current kind (called on several threads
    // at once).
    cad::Texto* etiquetaMarca(const Marca& marca);
    // How many pixels a mark's label stands off its point along its length,
    // so that it stays clear of the line and of the fill under it: what the
    // line climbs on the screen under half the label's thickness, plus
    // kHolguraEtiquetas.
    int32_t separacionEtiqueta(double pk) const;
    // Makes n figures side by side (crea is called on several threads at
    // once) and inserts them into the layer in their order.
    static void insertaEnOrden(size_t n, const std::function<cad::Figura*(size_t)>& crea, ContenedorFiguras& contenedor,
                               const std::string& capa);
    virtual void dibujaCotaCero(const Rasante& rasante, ContenedorFiguras& contenedor);
    // After the marks (the DXF band).
    virtual void terminaMarcas(ContenedorFiguras&) {}
    virtual void calculaCotas(const Rasante& rasante);
    // The distance under a marked station within which an interval mark is
    // skipped.
    virtual double distanciaSalto() const { return alturaTexto_; }

    double x(double pk) const { return pk * escalaH_; }
    double y(double cota) const { return cota * escalaV_; }

    ConfigVistaRasante config_;
    double escalaH_, escalaV_;
    bool etiquetas_;
    double alturaTexto_ = 1.0;
    double pkInicial_ = 0.0, pkFinal_ = 0.0;
    EvaluadorRasante evaluador_;
    double cotaMinima_ = 0.0, cotaBase_ = 0.0, cotaSuperior_ = 0.0;
    int alturaPixels_ = 10;
    int tipoMarca_ = 0;
    std::vector<double> marcados_;  // ascending, no repeats
    std::vector<std::string> avisos_;
    struct LineasCapa {
        std::string capa;
        cad::Lineas* lineas;
        std::vector<Punto3D> extremos;
    };
    std::vector<LineasCapa> lineasMarcas_;
    // The pieces (see setMuestrasPorTramo).
    size_t muestrasPorTramo_ = 0;
    size_t numTramos_ = 1;
    double inicioTramos_ = 0.0, largoTramo_ = 0.0;
    // The pieces drawn now: every one, or those dibujaTramos asks for.
    size_t tramoDesde_ = 0, tramoHasta_ = 0;
    bool parcial_ = false;
    bool sinEnteras_ = false;  // dibujaTramos without the line, fill and polygon
    Reparto reparto_;
    bool porTramos() const { return muestrasPorTramo_ > 0; }
    bool tramoDibujado(size_t t) const { return t >= tramoDesde_ && t <= tramoHasta_; }
    // Sets the pieces of the grade line from the first to the last station.
    void calculaTramos();
    // The line of `muestras` samples in figures, one a piece: how many, the
    // samples from one's first to the next one's first, and how many
    // samples a piece holds (its first, to the next one's first or the
    // last sample).
    size_t piezasLinea(size_t muestras) const;
    size_t muestrasPieza(size_t muestras) const;
    size_t largoPieza(size_t pieza, size_t muestras) const;
    // The count of figures of the part of the layer in the piece.
    void anotaReparto(const std::string& capa, size_t parte, size_t tramo, int figuras);
    // The station range whose marks the pieces drawn hold, widened by the
    // margin: (-inf, inf) for a whole drawing.
    double inicioVentana(double margen) const;
    double finVentana(double margen) const;

private:
    // The evaluator of the grade line, kept for the next call on the same
    // vertices.
    const EvaluadorRasante& instantanea(const Rasante& r);
    void marcaSingulares(ContenedorFiguras& contenedor, const std::string& capa);
    // The grade line's elevation at each mark's station, worked out side by
    // side.
    void ponCotas(std::vector<Marca>& marcas) const;
    void marcaIntervalo(double intervalo, ContenedorFiguras& contenedor, const std::string& capa, const char* nombre);
};

// The drawing that the DXF export writes: stations as they are, elevations
// times the vertical scale, the line sampled through the grade line itself,
// the marks of each layer as one line set, the band of "P.K." and "Cota"
// rows under the profile; no attributes, fill or curve labels. Texts in
// drawing units of the settings' "AlturaTexto".
class DibujoRasanteDXF : public DibujoRasante {
public:
    explicit DibujoRasanteDXF(double escalaVertical, const ConfigVistaRasante& config = ConfigVistaRasante());

    void dibujaRasante(const Rasante& rasante, ContenedorFiguras& contenedor, bool conPoligono) override;

protected:
    void dibujaMarca(const Marca& marca, ContenedorFiguras& contenedor, const std::string& capa) override;
    void dibujaMarcasDeCapa(const std::vector<Marca>& marcas, ContenedorFiguras& contenedor,
                            const std::string& capa) override;
    void dibujaCotaCero(const Rasante& rasante, ContenedorFiguras& contenedor) override;
    void terminaMarcas(ContenedorFiguras& contenedor) override;
    void calculaCotas(const Rasante& rasante) override;

private:
    struct TextoBanda {
        double pk;
        std::string pkTexto;
        std::string cotaTexto;
    };
    cad::Lineas* lineasDe(ContenedorFiguras& contenedor, const std::string& capa);
    std::vector<TextoBanda> banda_;
    double anchoEtiquetas() const;
};

// Writes the points of a figure that the user edited back into the grade
// line. With as many points as vertices each vertex takes its point's
// station and elevation (y divided by the vertical scale), keeps its
// tangent length, and Kv and external distance follow; otherwise the grade
// line becomes one bare vertex per point.
void rasanteDesdePuntos(const cad::Puntos& figura, double escalaVertical, Rasante& rasante);
