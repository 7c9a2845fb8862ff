#pragma once
// Text figures, and the screen rectangles of screen-size texts with the pass
// that hides those that leave the view or overlap a text of smaller priority.

#include "cad/figura.h"
#include "cad/manejadores.h"
#include "cad/punto2d.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace cad {

class Segmento;

// A possibly multi-line text at an insertion point, measured in the model as
// characters times height. Its GL subclasses measure with the font and draw
// it at a height in drawing units (mode 2) or at a fixed size on the screen
// (any other mode).
class Texto : public Figura {
public:
    enum : int32_t { MODO_PANTALLA = 1, MODO_DIBUJO = 2 };

    Texto();
    // The height is taken as given (not corrected as by setAltura).
    Texto(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion);
    // Copies everything; the copy measures itself again.
    Texto(const Texto& otro);
    Texto& operator=(const Texto& otro);
    ~Texto() override;

    // The base record followed by the text's properties and its lines
    // (joined with line feeds), so that a text on the clipboard keeps them.
    void guardaDatos(EscritorBytes& escritor) const override;
    bool leeDatos(LectorBytes& lector) override;
    size_t getTamanoDatos() const override;
    Figura* clona() const override;
    void traslada(const Punto3D& v) override;
    // False: a text has no extents inside a window.
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const override;
    // From the insertion point to the point plus (width, height, 0);
    // alignment and angle are not applied.
    void calculaLimites(Punto3D& min, Punto3D& max) const override;
    // The insertion point.
    Punto3D getPuntoReferencia() const override;
    // Exchanges every property (point, lines, angle, alignments, heights,
    // mode), so that undo of a move restores the text.
    void intercambia(Figura& otra) override;
    // The stream record is the header alone; reading restores nothing.
    void lee(std::istream& flujo) override;
    void guarda(std::ostream& flujo) const override;

    // Height of one line per unit of text height.
    virtual double getAltoLinea() const;
    // Number of lines times height.
    virtual double getAlto() const;
    // Characters of the longest line times height (0 without lines).
    virtual double getAncho() const;

    // Splits at each line feed: "a\nb" gives two lines, "a\n" ends with an
    // empty line, "" gives one empty line.
    void setTexto(const std::string& texto);
    // The lines joined with one line feed between them.
    std::string getTexto() const;
    const std::vector<std::string>& getLineas() const { return lineas_; }

    void setPunto(const Punto3D& punto);
    void setAngulo(double grados);  // counter-clockwise
    double getAngulo() const { return angulo_; }
    // A value <= 0 or not finite becomes 1.0; the pixel height becomes 0.
    void setAltura(double altura);
    double getAltura() const { return altura_; }
    // The height in drawing units stays.
    void setAlturaPixels(int32_t pixels);
    int32_t getAlturaPixels() const { return alturaPixels_; }
    void setSeparacionPixels(int32_t pixels);
    int32_t getSeparacionPixels() const { return separacionPixels_; }
    // Pixels of clear screen kept all round a screen-size text: its screen
    // rectangle grows by them, so that of two texts nearer than twice that
    // the hiding of overlapping texts leaves one. 0 to 255.
    void setHolguraPixels(int32_t pixels) { holguraPixels_ = static_cast<uint8_t>(std::clamp(pixels, 0, 255)); }
    int32_t getHolguraPixels() const { return holguraPixels_; }

    // 0 left, 1 centre, 2 right.
    void setAlineacion(int32_t alineacion);
    int32_t getAlineacion() const { return alineacion_; }
    // 0 lower edge on the point, 1 middle, 2 upper edge.
    void setAlineacionVertical(int32_t alineacion);
    int32_t getAlineacionVertical() const { return alineacionVertical_; }
    void setModo(int32_t modo);
    int32_t getModo() const { return modo_; }

    // A word of the caller's, copied with the text.
    void setDato(int32_t dato) { dato_ = dato; }
    int32_t getDato() const { return dato_; }
    // The segment the text belongs to, if any (not owned; copied with the text).
    void setSegmento(Segmento* segmento) { segmento_ = segmento; }
    Segmento* getSegmento() const { return segmento_; }
    // Draw the outline of the screen rectangle.
    void setMarco(bool marco) { marco_ = marco ? 1 : 0; }
    bool getMarco() const { return marco_ != 0; }
    // -1 after any change of text, height or pixel height: a renderer then
    // measures again. Renderers keep their own bits in it.
    int32_t getMarcaMedida() const { return marcaMedida_; }
    void setMarcaMedida(int32_t marca) { marcaMedida_ = marca; }

    // The screen rectangle of a screen-size text, unrotated, with its
    // clearance all round; the scale is drawing units per pixel. base is the
    // insertion corner of the bounds.
    void calculaRectanguloPantalla(Punto2D& base, double escala, Punto2D& inferiorIzquierda,
                                   Punto2D& superiorDerecha) const;
    // Its four corners turned by the angle about the base point, in the order
    // lower-left, lower-right, upper-left, upper-right.
    void calculaEsquinasPantalla(double escala, Punto2D esquinas[4]) const;
    // Both at once: the corners and the unrotated rectangle.
    void calculaEsquinasPantalla(double escala, Punto2D esquinas[4], Punto2D& inferiorIzquierda,
                                 Punto2D& superiorDerecha) const;

protected:
    virtual void creaManejadores();

private:
    int32_t alineacion_ = 0;
    int32_t alineacionVertical_ = 1;
    int32_t modo_ = MODO_DIBUJO;
    double angulo_ = 0.0;
    Punto3D punto_;
    int32_t dato_ = -1;
    uint8_t marco_ = 0;
    uint8_t holguraPixels_ = 0;
    int32_t marcaMedida_ = -1;
    double altura_ = 1.0;
    int32_t alturaPixels_ = 0;
    int32_t separacionPixels_ = 0;
    Segmento* segmento_ = nullptr;
    std::vector<std::string> lineas_;
    // The handlers are the text's own members, not allocated one by one: a
    // profile has hundreds of thousands of labels.
    ReferenciaTexto referenciaPropia_{this};
    SeleccionaTexto seleccionaPropia_{this};
};

}  // namespace cad

// A text of one view with the corners of its rotated screen rectangle
// (lower-left, lower-right, upper-left, upper-right).
struct TextoPantalla {
    cad::Texto* texto = nullptr;  // not owned
    Punto2D esquinas[4];
};

// An allocator whose elements are left unmade when a list is resized
// (ponTextos makes them side by side, each where it is filled): made one
// after the other, a list of many texts costs its pages one by one.
template <class T>
struct AsignadorSinIniciar : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = AsignadorSinIniciar<U>;
    };
    AsignadorSinIniciar() = default;
    template <class U>
    AsignadorSinIniciar(const AsignadorSinIniciar<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

using ListaTextosPantalla = std::vector<TextoPantalla, AsignadorSinIniciar<TextoPantalla>>;

// The screen-size texts drawn in one view, in insertion order. A text is
// listed once.
class TextosPantalla {
public:
    TextosPantalla();
    ~TextosPantalla();
    TextosPantalla(TextosPantalla&&) noexcept;
    TextosPantalla& operator=(TextosPantalla&&) noexcept;

    // Shows the text again (clears 0x8) and keeps its corners.
    void insertaTexto(double escala, cad::Texto* texto);
    // Empties the list and inserts every text in order, as insertaTexto
    // does, the texts measured side by side on several threads: their
    // widths and heights must be safe to ask so (the GL screen-size texts'
    // are). The bits of texts in a group are set in order on one thread.
    void ponTextos(double escala, const std::vector<cad::Texto*>& textos);
    // Hides (bit 0x8) the texts outside the view and, of two overlapping
    // texts, the one of larger priority (the later one on equal priority);
    // then a text still shown that overlaps a hidden text of smaller
    // priority is hidden too (a plain station label never stands where a
    // singular point's label gave way); every text examined gets bit 0x10. The pairs are taken in order, the
    // first text of a pair before the second (a text hidden by then is left
    // out), but only pairs near enough to overlap are tried: the texts are
    // put in a grid of cells by their boxes.
    void ocultaSolapados(double escala, const Rectangulo& vista);
    // ponTextos and then ocultaSolapados, each text visited once for both;
    // with series, their serial numbers are read in that visit too.
    void ocultaSolapados(double escala, const Rectangulo& vista, const std::vector<cad::Texto*>& textos,
                         std::vector<uint64_t>* series = nullptr);
    // The pass again after a change of the list, giving what the last
    // form above gives, bit for bit, but deciding again only the texts that
    // the differences can reach, the rest kept from the last pass: the texts
    // taken out, put in (a text in the list before whose serial number or
    // address changed, or one of `cambiados`, the texts changed in place
    // since, counts as taken out and put in again) and those whose decision
    // depends on theirs, in turn. The serial numbers are compared only with
    // `compruebaSeries` (not needed while no figure was destroyed). False,
    // having changed nothing, when that cannot be told for certain: no last
    // pass of the form above (or one made since by another form), another
    // scale or view, texts in groups, a change too large, or one that
    // changes whether every text in view has one priority; the caller then
    // makes the whole pass.
    bool ocultaSolapadosCambiados(double escala, const Rectangulo& vista, const std::vector<cad::Texto*>& textos,
                                  bool compruebaSeries, const std::vector<const cad::Figura*>& cambiados);
    // The serial numbers of the texts, read by the last pass of the forms
    // above (empty after any other).
    const std::vector<uint64_t>& getSeries() const;
    // The same, trying every pair: the reference for the grid.
    void ocultaSolapadosRecorriendo(double escala, const Rectangulo& vista);
    void vacia();
    // True unless one edge of a's rectangle has all corners of b outside it.
    static bool solapan(const TextoPantalla& a, const TextoPantalla& b);

    const ListaTextosPantalla& getTextos() const { return textos_; }

private:
    // The view test of both passes.
    void ocultaFueraDeVista(double escala, const Rectangulo& vista);
    // The grid pass, putting the texts first when given.
    void ocultaConRejilla(double escala, const Rectangulo& vista, const std::vector<cad::Texto*>* textos,
                          std::vector<uint64_t>* series);
    // Hides one text of the pair i, j when they overlap and neither is hidden.
    void resuelvePar(size_t i, size_t j);
    // Forgets what the last pass decided.
    void olvida();

    ListaTextosPantalla textos_;
    // What the last pass decided for each text, for the next one.
    struct Estado;
    std::unique_ptr<Estado> estado_;
};
