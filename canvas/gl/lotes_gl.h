#pragma once
// Drawing a layer through display lists of bounded runs of figures.
//
// One display list per figure costs too much when a drawing holds a million
// figures (the per-list overhead of the software GL, and compiling grows
// faster than linearly), and one list for everything would be compiled
// again after every edit. So the figures whose drawing does not depend on
// the view (kinds 1 to 7) are compiled in runs of at most FIGURAS_POR_LOTE
// consecutive figures, one list per run, with the begin and end steps of
// each figure reduced to what a run needs (FiguraGL::LoteCompilacion); the
// others (texts, custom figures) draw directly between the runs, so the
// drawing order of the layer is kept.
//
// Rules that keep the lists right:
// - a figure change reaches the cache through the figure model's change
//   observer (geometry, flags, colour) and recompiles the one run that holds
//   the figure, at the next drawing; figures changed inside parallel work
//   are not named to the observer (it hears of them once, after the work),
//   so every run is compiled again;
// - inserting or removing figures changes the layer's list of figures, which
//   is compared at every drawing: runs that still hold the same figures are
//   kept, the others are dropped and their figures compiled into new runs.
//   A run knows its figures by serial number, as a figure freed may leave
//   its address to a new one (the addresses alone suffice while no figure
//   was destroyed since the last comparison);
// - a change of the layer's colour recompiles its runs (by-layer figures);
// - a run that holds a selected figure, or a point set with selected
//   vertices, is compiled at every drawing: the handlers change the
//   selected vertices without a change notification;
// - a group of figures drawn directly whose world-size texts are all under
//   five pixels high is skipped without visiting its figures; a group of
//   world-size texts alone is compiled as well, and again when a change of
//   scale shows or hides one of its texts;
// - in the plan view a run whose box lies outside the visible window (with
//   a margin for markers and line widths) is not sent to GL;
// - level of detail: in a plan view, a run of plain opaque segments, line
//   sets and polylines of straight segments (at width 1) whose lines are
//   short on the screen (a drawing seen whole) is drawn as the pixels its
//   lines light, one GL point each, instead of its lines. The pixels are
//   found on the CPU by the GL's own rule for lines (a line
//   lights the pixels whose diamond it leaves), and where several lines of
//   the run light one pixel only the one the depth test lets through is
//   kept, so the picture is the one the lines give (to the pixel, bar lines
//   that pass within 1/256 of a pixel of a decision). With the depth test
//   on, only runs of level segments are reduced (the depth of a sloping
//   line's fragments is left to the GL). Points cost the
//   software GL about half as much as lines. The pixels are kept for the
//   scale and the sub-pixel position of the view (a pan by whole pixels
//   keeps them) and found again after a zoom or a change of the run; the
//   run's list stays for every other view, and is compiled only when a
//   view first draws the run by its list (a long axis opened whole draws
//   its millions of points without compiling them);
// - a run of fewer than FIGURAS_MINIMAS_LISTA figures next to a group drawn
//   directly (figures cut apart by texts, as a mark and its label) gets no
//   list: its figures are sent at each drawing, with the state a list would
//   set, so the picture is the one its list would give. Compiling one list
//   costs the software GL a time that grows with the lists already made, so
//   a layer of a hundred thousand such runs took minutes to compile;
// - a run whose figures hold more than PUNTOS_MAXIMOS_LISTA points gets no
//   list either: compiling millions of vertices into a list costs the
//   software GL many times what sending them from the figures' arrays at
//   each drawing costs, and replaying the list saves little over that;
// - a figure of PUNTOS_LOTE_PROPIO points or more (a piece of a long
//   profile's line, its fill) is a run of its own, sent without a list:
//   such a line seen whole is drawn as its pixels whatever follows it in
//   the layer, a change of one piece measures and reduces that piece alone,
//   and a long fill's strip sends only the triangles that light pixels;
// - the figures keep their own selection names and display lists for
//   picking and editing: the GL selection pass never uses the runs.

#include "cad/color.h"
#include "cad/texto.h"
#include "roadlib/punto3d.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CapaFiguras;
class ContextoDibujo;

namespace cad {
class Figura;
}

// The pixels (column, row) a line between two window points lights on this
// GL, found on the CPU (the rule of the level of detail above).
void pixelesDeLineaGL(double x1, double y1, double x2, double y2, std::vector<std::pair<long, long>>& pixeles);

// Draws one figure with the layer's colour when it is coloured by layer: the
// context lends the colour, the figure is left as it was.
void dibujaConColorCapa(cad::Figura* figura, ColorRGBA colorCapa, ContextoDibujo* ctx);

class CacheLotes {
public:
    static constexpr int FIGURAS_POR_LOTE = 1000;
    // Texts cost far more to draw than lines, so their groups are smaller:
    // fewer texts outside the view are drawn with the visible ones.
    static constexpr int FIGURAS_POR_GRUPO = 16;
    // A shorter run next to a group drawn directly is drawn without a list.
    static constexpr int FIGURAS_MINIMAS_LISTA = 16;
    // A run of more points than this is sent at each drawing without a list.
    static constexpr long PUNTOS_MAXIMOS_LISTA = 1L << 18;
    // A figure of this many points or more is a run of its own.
    static constexpr long PUNTOS_LOTE_PROPIO = 1L << 14;

    CacheLotes();
    // Deletes the lists: the GL context must be current.
    ~CacheLotes();
    CacheLotes(const CacheLotes&) = delete;
    CacheLotes& operator=(const CacheLotes&) = delete;

    // Draws the figures of the layer whose hidden bit is clear, in layer
    // order, coloured by layer where they ask for it (ctx mode 0 only).
    void dibujaCapa(CapaFiguras* capa, ContextoDibujo* ctx);
    // Brings the layer's runs up to date (what a drawing does before it
    // replays them): the structure, then every changed run compiled again.
    void actualiza(CapaFiguras* capa, ContextoDibujo* ctx);
    // Appends the layer's screen-size texts (drawing mode 1), in layer order.
    void recogeTextosPantalla(CapaFiguras* capa, std::vector<cad::Texto*>& textos);
    // How many figure changes have been reported to the caches (not while a
    // SinAvisos lives): equal counts mean no figure changed in between.
    static uint64_t getCambios();
    // While one lives, figure changes are not taken as changes of the runs:
    // for the per-view bookkeeping of the screen-size texts (their hidden
    // and examined bits), which are drawn one by one and asked for their
    // hidden bit when drawn.
    class SinAvisos {
    public:
        SinAvisos();
        ~SinAvisos();
        SinAvisos(const SinAvisos&) = delete;
        SinAvisos& operator=(const SinAvisos&) = delete;
    };
    // The texts told as changed since the last call (by address; some may
    // be gone), handed over and forgotten; false when figures changed
    // without being named, or too many to keep, since then.
    bool tomaTextosCambiados(std::vector<const cad::Figura*>& textos);
    // Drops the caches of the layers not listed (layers that went away).
    void conservaSolo(const std::vector<uint64_t>& capas);
    void vacia();

    int getNumLotes() const;
    // Runs compiled since the cache was made.
    long getCompilaciones() const { return compilaciones_; }
    // The level of detail above (on unless turned off).
    void setReduccion(bool activa) { reduccion_ = activa; }
    // Short runs between groups drawn directly sent without a list (on
    // unless turned off).
    void setCortosSinLista(bool activa) { cortosSinLista_ = activa; }
    // Runs drawn without a list by the last drawing.
    int getLotesSinLista() const { return lotesSinLista_; }
    // Points and runs drawn in reduced form by the last drawing.
    long getPuntosReducidos() const { return puntosReducidos_; }
    int getLotesReducidos() const { return lotesReducidos_; }

    // The plan map from world to window pixels (x_w = ax·x + bx, y_w =
    // ay·y + by, depth from z alone) and how the depth test picks among the
    // fragments of one pixel; valido is false when the view or the GL state
    // do not allow drawing runs in reduced form.
    struct MapaPlanta {
        bool valido = false;
        double ax = 0.0, bx = 0.0, ay = 0.0, by = 0.0;
        double cz = 0.0, dz = 0.0;  // clip depth = cz·z + dz
        enum Regla { ULTIMO, MENOR, MENOR_O_IGUAL } regla = ULTIMO;
    };

private:
    // A run's picture as points: pixel centres in world units and colours.
    struct FormaReducida {
        bool valida = false;
        bool conviene = false;
        MapaPlanta mapa;
        std::vector<float> vertices;    // x, y, z
        std::vector<uint32_t> colores;  // RGBA bytes in memory order
    };
    struct Lote {
        uint32_t lista = 0;
        bool directo = false;                                // figures drawn directly at each paint
        bool sucio = true;                                   // set by the change observer
        bool volatil = false;                                // compiled again at every drawing
        bool sinLista = false;                               // short run sent at each drawing
        bool grande = false;                                 // too many points for a list
        bool propio = false;                                 // one figure of many points, alone
        Rectangulo caja = Rectangulo(0.0, 0.0, -1.0, -1.0);  // plan box of its figures
        std::vector<cad::Figura*> figuras;
        // Their serial numbers (cad::Figura::getSerie): a run is kept only
        // while the layer holds these very figures, not merely figures at
        // the same addresses.
        std::vector<uint64_t> series;
        // Of a group drawn directly: the largest height of its world-size
        // texts, whether it holds anything else, and its screen-size texts.
        double alturaMaxima = 0.0;
        bool siempre = false;
        std::vector<cad::Texto*> textosPantalla;
        // A group made only of world-size GL texts is compiled too, for the
        // range of pixel sizes (pixelMinimo, pixelMaximo] in which the same
        // texts stay five pixels high or more.
        bool textosMundo = false;
        double pixelMinimo = 0.0;
        double pixelMaximo = -1.0;
        // Of a compiled run: whether it holds only plain opaque segments,
        // and its reduced form.
        bool soloSegmentos = false;
        bool planos = false;          // every segment level (one height at both ends)
        double extensionMedia = 0.0;  // mean of the segments' larger side
        size_t lineas = 0;            // the segments, those of its polylines one by one
        // Measured since its list was last compiled: compiled when replayed.
        bool porCompilar = false;
        FormaReducida reducida;
    };
    struct CacheCapa {
        std::vector<std::unique_ptr<Lote>> lotes;
        // The run of each figure, by serial number: made when a changed
        // figure is first looked for (a drawing that is only looked at
        // never needs it), kept up to date from then on.
        std::unordered_map<uint64_t, Lote*> indice;
        bool conIndice = false;
        ColorRGBA color = ColorRGBA(0xFFFFFFFFu);
        // cad::getFigurasDestruidas when the runs were last matched with
        // the layer.
        uint64_t destruidas = UINT64_MAX;
    };

    static void observa(cad::Figura* figura);
    void marcaSucio(const cad::Figura* figura);
    // Figures changed without being named (inside parallel work): any run
    // may hold one.
    void marcaTodoSucio();
    void sincroniza(const std::vector<cad::Figura*>& figuras, CacheCapa& cache);
    void anadeTramo(const std::vector<cad::Figura*>& figuras, size_t desde, size_t hasta, CacheCapa& cache,
                    std::vector<std::unique_ptr<Lote>>& nuevos);
    void descarta(Lote& lote, CacheCapa& cache);
    static void hazIndice(CacheCapa& cache);
    // Which runs are drawn without a list (their neighbours may change).
    void marcaSinLista(CacheCapa& cache);
    // The run's box, kind and selection state (no GL call: runs are
    // measured on several threads at once).
    static void mide(Lote& lote, ColorRGBA colorCapa);
    // Deletes the list of a run measured too large for one.
    static void sueltaListaGrande(Lote& lote);
    // mide, then its list if it has one.
    void compila(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx);
    // Compiles the run's list when its measure left it to compile.
    void compilaLista(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx);
    static void dibujaSinLista(const Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx);
    void analiza(Lote& lote);
    void compilaTextos(Lote& lote, ColorRGBA colorCapa, ContextoDibujo* ctx);
    // Replays a list with lighting off (and face culling off for texts).
    static void llama(uint32_t lista, bool textos);
    static MapaPlanta leeMapa();
    // Finds the run's pixels (no GL call: runs are reduced on several
    // threads at once).
    static void reduce(Lote& lote, ColorRGBA colorCapa, const MapaPlanta& mapa);
    static void reduceVarios(const std::vector<Lote*>& lotes, ColorRGBA colorCapa, const MapaPlanta& mapa);
    static void dibujaReducida(const FormaReducida& forma);
    CacheCapa& preparaCapa(CapaFiguras* capa);

    std::unordered_map<uint64_t, CacheCapa> capas_;
    std::vector<const cad::Figura*> textosCambiados_;
    bool cambiosSinNombre_ = false;
    long compilaciones_ = 0;
    bool reduccion_ = true;
    bool cortosSinLista_ = true;
    int lotesSinLista_ = 0;
    long puntosReducidos_ = 0;
    int lotesReducidos_ = 0;
};
