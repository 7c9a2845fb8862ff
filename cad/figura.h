#pragma once
// The base of every drawable figure: kind code, flag bits, colour and colour
// index, the update lock of the change notification, the parent link, the
// three owned interaction handlers, and the two byte forms of a figure: the
// buffer record (a block of memory, for the clipboard) and the stream record
// (magic "UGIF", the model's file interface).

#include "cad/color.h"
#include "cad/paleta.h"
#include "roadlib/punto3d.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>

class ContextoDibujo;
class CapaFiguras;
class ContenedorFiguras;

namespace cad {

class LectorBytes;
class EscritorBytes;
class ReferenciaFigura;
class ModificaFigura;
class SeleccionaFigura;
class Figura;

// Kind codes.
enum : int32_t {
    TIPO_VACIA = 0,  // custom figures that draw themselves
    TIPO_PUNTOS = 1,
    TIPO_SEGMENTO = 2,
    TIPO_LINEAS = 3,
    TIPO_POLILINEA = 4,
    TIPO_POLIGONO = 5,
    TIPO_ARCO = 6,
    TIPO_CIRCULO = 7,
    TIPO_TEXTO = 8,
    TIPO_MALLA = 9,
};

// Flag bits.
enum : uint32_t {
    FIGURA_SELECCIONADA = 0x1u,
    FIGURA_CURVADA = 0x2u,     // a polyline vertex or segment got a non-zero bulge
    FIGURA_MODIFICADA = 0x4u,  // set when the update lock returns to 0
    FIGURA_OCULTA = 0x8u,      // hidden by the screen-text pass
    FIGURA_EXAMINADA = 0x10u,  // examined by the screen-text pass
    FIGURA_EDITABLE = 0x40000000u,
    FIGURA_SELECCIONABLE = 0x80000000u,
};

// Told of every change that may alter how a figure draws: the change
// notification (geometry), a change of the flag bits other than the
// bookkeeping ones (examined, modified) and a change of colour or colour
// index. A drawing cache installs it to learn which figures to draw again;
// none by default. It only receives the figure and must not change it.
//
// It is never called on two threads at once: figures changed (made, as a
// rule) inside the work of plataforma::enParalelo are not told one by one
// from the work's threads but all at once, after the work, on the thread
// that started it, by one call with no figure (nullptr): "figures changed,
// which ones is not said". Install and remove it outside such work.
using ObservadorCambios = void (*)(Figura* figura);
void setObservadorCambios(ObservadorCambios observador);
ObservadorCambios getObservadorCambios();

// How many figures the process has destroyed, counted from any thread. An
// address can pass to a new figure only once the figure that had it is
// destroyed: while this count stays the same, a cache that keeps figures by
// serial number (Figura::getSerie) may tell them apart by address alone.
uint64_t getFigurasDestruidas();

// Size of the part of the buffer record that every kind shares.
constexpr size_t TAMANO_DATOS_BASE = 20;

class Figura {
public:
    explicit Figura(int32_t tipo);
    // Copies every field but the handlers; the copy starts unlocked.
    Figura(const Figura& otra);
    // Copies the same fields but the kind, unlocks, keeps its own handlers.
    Figura& operator=(const Figura& otra);
    // Deletes the reference, modification and selection handlers, in that
    // order; a figure still held by a layer first leaves it, so the layer
    // never keeps a freed figure.
    virtual ~Figura();

    // Buffer record: writes it (false in the writer when it does not fit).
    virtual void guardaDatos(EscritorBytes& escritor) const;
    // Reads a buffer record of this kind. The base part restores attribute,
    // colour and colour index only. False, with the figure unchanged, when the
    // data end before the record does or contradict themselves.
    virtual bool leeDatos(LectorBytes& lector);
    // Bytes that guardaDatos would write now.
    virtual size_t getTamanoDatos() const;
    // Clears the bits here and then in the parent.
    virtual void desmarca(uint32_t bits);
    // A new figure of the same class; the caller owns it.
    virtual Figura* clona() const = 0;
    // Nothing in the model; the GL figures draw.
    virtual void dibuja(ContextoDibujo* contexto);
    virtual void traslada(const Punto3D& v) = 0;
    // Extents of the part inside the box [wmin, wmax]; false when the figure
    // has nothing to measure.
    virtual bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min,
                                         Punto3D& max) const = 0;
    virtual void calculaLimites(Punto3D& min, Punto3D& max) const = 0;
    virtual Punto3D getPuntoReferencia() const = 0;
    // Exchanges the contents with a figure of the same class (undo swaps a
    // figure with its saved copy). Throws when the classes differ.
    virtual void intercambia(Figura& otra);
    // Stream record. Readers throw "Cabecera de la figura invalida" for a bad
    // header and "Registro de la figura incompleto" when the stream ends
    // inside the body; the figure is then unchanged.
    virtual void lee(std::istream& flujo) = 0;
    virtual void guarda(std::ostream& flujo) const = 0;
    // The change notification: nothing in the model; the GL figures rebuild
    // what they draw.
    virtual void actualiza();

    // Sets the bits on this figure and each parent upwards; from the first
    // figure that is not selectable upwards, the selected bit is dropped.
    void marca(uint32_t bits);

    // 0 to 255 also set the colour to that palette entry (alpha 255); other
    // values (256 by layer, 257 explicit) leave the colour as it is.
    void setIndiceColor(int32_t indice);
    // An explicit colour: the index becomes 257.
    void setColorRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setColor(ColorRGBA color);
    ColorRGBA getColor() const { return color_; }
    void getColor(ColorRGBA& color) const { color = color_; }
    int32_t getIndiceColor() const { return indiceColor_; }

    // The handlers (possibly none); the figure keeps them.
    ReferenciaFigura* getReferencia() const { return referencia_; }
    ModificaFigura* getModifica() const { return modifica_; }
    SeleccionaFigura* getSelecciona() const { return selecciona_; }

    // Update lock: changes made between these notify once, when the outermost
    // terminaCambios returns the lock to 0, and then mark the figure modified.
    void iniciaCambios();
    void terminaCambios();
    bool estaBloqueada() const { return bloqueo_ != 0; }

    int32_t getTipo() const { return tipo_; }
    uint32_t getFlags() const { return flags_; }
    // Replaces every flag bit (the clipboard restores the recorded ones).
    void setFlags(uint32_t flags);
    int32_t getAtributo() const { return atributo_; }
    void setAtributo(int32_t atributo) { atributo_ = atributo; }
    uint32_t getPrioridad() const { return prioridad_; }
    void setPrioridad(uint32_t prioridad) { prioridad_ = prioridad; }
    int32_t getEstiloPunto() const { return estiloPunto_; }
    void setEstiloPunto(int32_t estilo) {
        if (estilo != estiloPunto_) {
            estiloPunto_ = estilo;
            avisaCambio();
        }
    }
    Figura* getPadre() const { return padre_; }
    void setPadre(Figura* padre) { padre_ = padre; }
    bool hayEtiquetas() const { return etiquetas_; }
    // The layer that holds the figure, or none. Kept by the layers; a copy
    // starts in no layer.
    CapaFiguras* getCapa() const { return capa_; }
    // A number no other figure of the process has had, given at
    // construction (a copy gets its own; assignment and intercambia keep
    // it): an undo step, a tool or a display cache keeps it to find or
    // recognise the figure again (ContenedorFiguras::buscaFiguraPorSerie)
    // without trusting an address that a deleted figure may have left to a
    // new one.
    uint64_t getSerie() const { return serie_; }

protected:
    // Calls actualiza unless the update lock is held.
    void notifica();
    // Tells the change observer, if one is installed.
    void avisaCambio();
    // Deletes the handlers held and takes these (any may be none).
    void cambiaManejadores(ReferenciaFigura* referencia, ModificaFigura* modifica, SeleccionaFigura* selecciona);
    void setEtiquetas(bool hay) { etiquetas_ = hay; }
    // For a class that makes itself from a figure of another kind.
    void setTipo(int32_t tipo) { tipo_ = tipo; }
    // Throws unless the other figure is of this figure's class.
    void compruebaMismaClase(const Figura& otra) const;

    // The 20 bytes every buffer record starts with.
    struct DatosBase {
        int32_t tipo = 0;
        uint32_t flags = 0;
        int32_t atributo = 0;
        uint32_t color = 0;
        int32_t indiceColor = 0;
    };
    static bool leeDatosBase(LectorBytes& lector, DatosBase& datos);
    void aplicaDatosBase(const DatosBase& datos);

    // A stream header for this figure; throws unless it names this kind.
    void leeCabeceraPropia(std::istream& flujo, bool& etiquetas) const;

    // The handler slots. Normally owned; a figure that lends another's
    // handlers clears the slots before it is destroyed.
    ReferenciaFigura* referencia_ = nullptr;
    ModificaFigura* modifica_ = nullptr;
    SeleccionaFigura* selecciona_ = nullptr;

private:
    // The layer keeps the back pointer, so that a figure is never held by two
    // layers and its container can be found from it.
    friend class ::CapaFiguras;
    friend class ::ContenedorFiguras;

    int32_t atributo_ = 0;
    uint32_t prioridad_ = 0;
    int32_t estiloPunto_ = 0;
    Figura* padre_ = nullptr;  // not owned
    int32_t tipo_;
    uint32_t flags_ = 0;
    ColorRGBA color_ = ColorRGBA(0xFFFFFFFFu);
    int32_t indiceColor_ = INDICE_POR_CAPA;
    int32_t bloqueo_ = 0;
    bool etiquetas_ = false;
    CapaFiguras* capa_ = nullptr;  // not owned
    // Index in the layer's list; the layer keeps it right for a prefix of
    // its list and renumbers the rest when asked.
    size_t posicion_ = 0;
    // Parked by an undo record (or by deleting its layer while records
    // referred to it), not by a caller of expropia: such a figure may be
    // deleted once no record refers to it.
    bool aparcadaPorDeshacer_ = false;
    uint64_t serie_;
};

}  // namespace cad
