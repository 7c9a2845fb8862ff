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
