#pragma once
// The figures of one drawing: an ordered list of named layers, each owning
// its figures; the current layer, which receives new figures; a modified
// flag; the undo history; the screen-text list; and the parking layer
// "expropiadas", where figures taken out of the drawing stay alive while an
// undo record may put them back. The parking layer is never listed, current,
// searched, drawn, counted or bounded.
//
// Misuse is reported by throwing a `const char*`; nothing changes then.
// The container is used from the GUI thread only and locks nothing.

#include "cad/capa.h"
#include "cad/historial.h"
#include "cad/texto.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class Figura;
}

// Where a figure was when an undo record took it out of the drawing: its
// layer (by the layer's id, with the name as a second guess) and its position.
struct LugarFigura {
    uint64_t capa = 0;  // 0: nowhere known
    std::string nombre;
    int indice = -1;
};

class ContenedorFiguras {
public:
    static constexpr const char* NOMBRE_EXPROPIADAS = "expropiadas";

    // Binds its history and creates the default layer "0" (inicializa).
    ContenedorFiguras();
    // Deletes every layer, every figure (parked ones too) and the history.
    ~ContenedorFiguras();
    ContenedorFiguras(const ContenedorFiguras&) = delete;
    ContenedorFiguras& operator=(const ContenedorFiguras&) = delete;

    // Appends a layer "0" (colour index 7, visible), makes it current and
    // clears the modified flag.
    void inicializa();

    // Set by every operation that changes the layers or their figures and by
    // a redo; an undo puts back the value the history kept. Editors also set
    // it themselves (cleared on saving, restored around drawing-only changes).
    bool estaModificado() const { return modificado_; }
    void setModificado(bool modificado) { modificado_ = modificado; }

    HistorialComandos& getHistorial() { return historial_; }
    const HistorialComandos& getHistorial() const { return historial_; }
    // The drawing's other undo list (the canvases' command processor), owned
    // here and told whenever figures or history steps may have gone (see
    // avisaPerdidas); none until one is given.
    HistorialAnexo* getHistorialAnexo() const { return anexo_.get(); }
    void setHistorialAnexo(std::unique_ptr<HistorialAnexo> anexo) { anexo_ = std::move(anexo); }
    // Tells the other undo list that figures may have been deleted or
    // history steps dropped. The container calls it itself when it deletes
    // figures (borraTodo, borraCapa, a layer's borraFiguras, parked figures
    // let go) and the history when it drops steps.
    void avisaPerdidas();
    // The document's undo list outside the drawing (a history of whole
    // models): what it holds counts against the drawing's undo limit, as the
    // other list's does, so that one limit bounds all the undo memory of the
    // document; `recorta` has it drop its own oldest steps when the
    // drawing's history cannot keep within the limit by dropping its own.
    // None until one is given.
    void setHistorialAjeno(std::function<size_t()> memoria, std::function<void()> recorta) {
        memoriaAjena_ = std::move(memoria);
        recortaAjeno_ = std::move(recorta);
    }
    size_t getMemoriaDeshacerAjena() const { return memoriaAjena_ ? memoriaAjena_() : 0; }
    void recortaDeshacerAjeno() {
        if (recortaAjeno_)
            recortaAjeno_();
    }
    // What the drawing's own undo lists hold: the history and the other list.
    size_t getMemoriaDeshacer() const { return historial_.getMemoria() + (anexo_ ? anexo_->getMemoria() : 0); }
    TextosPantalla& getTextosPantalla() { return textos_; }
    // The parking layer, for reading.
    const CapaFiguras& getExpropiadas() const { return expropiadas_; }

    // --- Layers ---
    int getNumCapas() const { return static_cast<int>(capas_.size()); }
    // The layer at the index; none for an index out of range.
    CapaFiguras* getCapa(int indice) const;
    // The first listed layer of that name, or none.
    CapaFiguras* getCapa(const char* nombre) const { return buscaCapa(nombre); }
    CapaFiguras* getCapa(const std::string& nombre) const { return buscaCapa(nombre.c_str()); }
    CapaFiguras* buscaCapa(const char* nombre) const;
    bool existeCapa(const char* nombre) const { return buscaCapa(nombre) != nullptr; }
    bool existeCapa(const std::string& nombre) const { return buscaCapa(nombre.c_str()) != nullptr; }
    // Appends a new layer, then makes current the first layer of that name
    // (an earlier one of the same name stays current); returns the new
    // layer's index. A plain integer is a colour index; a packed colour must
    // be passed as a ColorRGBA.
    int insertaCapa(const std::string& nombre, int indiceColor, bool visible);
    int insertaCapa(const std::string& nombre, ColorRGBA color, bool visible);
    // Appends an existing layer, which the container then owns (none, a
    // layer already listed or one of another container is ignored).
    void insertaCapa(CapaFiguras* capa);
    // Removes the first layer of that name and deletes it with its figures
    // (those an undo record refers to are parked instead); the current layer
    // becomes none when it was that one. False when there is no such layer.
    bool borraCapa(const char* nombre);
    bool borraCapa(const std::string& nombre) { return borraCapa(nombre.c_str()); }
    // Parks the figures of every layer, in list order, deletes every layer,
    // empties the screen-text list; no current layer. Tells the other undo
    // list, as borraTodo does.
    void borraCapas();
    // Deletes every layer and figure, parked ones too, every undo record and
    // any open group; empties the screen-text list; no current layer. The
    // other undo list drops every step that named a figure or a record.
    void borraTodo();
    // The first layer of that name; unchanged when there is none.
    void setCapaActual(const char* nombre);
    void setCapaActual(const std::string& nombre) { setCapaActual(nombre.c_str()); }
    // The layer at the index; ignored for an index out of range.
    void setCapaActual(int indice);
    CapaFiguras* getCapaActual() const { return capaActual_; }
    // 0 when there is none.
    int getIndiceCapaActual() const;
    // Sets or clears the visible bit; the modified flag is not touched.
    void setCapaVisible(int indice, bool visible);

    // --- Figures ---
    // Appends the figure to the current layer; none is ignored. Throws
    // "No hay capa actual en ContenedorFiguras::insertaFigura" without one.
    void insertaFigura(cad::Figura* figura);
    // Appends it to the first layer of that name; throws "La capa no existe
    // en ContenedorFiguras::insertaFigura" when there is none.
    void insertaFigura(cad::Figura* figura, const char* capa);
    void insertaFigura(cad::Figura* figura, const std::string& capa) { insertaFigura(figura, capa.c_str()); }
    // The same for each figure in order, the layer found once.
    void insertaFiguras(const std::vector<cad::Figura*>& figuras, const std::string& capa);
    // Moves the figure from its listed layer to the end of the parking layer;
    // throws "La figura no pertenece a ninguna capa en
    // ContenedorFiguras::expropia" when no listed layer holds it (a parked
    // figure included). None is ignored.
    void expropia(cad::Figura* figura);
    // The listed layer that holds the figure, or none.
    CapaFiguras* buscaCapaDeFigura(const cad::Figura* figura) const;
    int getNumFiguras() const;
    // Appends the selected figures, layer by layer; returns how many.
    int getFigurasSeleccionadas(std::vector<cad::Figura*>& figuras) const;
    // The box of every visible figure but the texts; (-10, -10, -10) to
    // (10, 10, 10) when there is none. Always true.
    bool calculaLimites(Punto3D& min, Punto3D& max) const;
    // The union of the parts inside the window that the figures of the
    // visible layers report, texts included; false when none did (min and
    // max are then the empty box: +DBL_MAX and -DBL_MAX).
    bool calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const;
    int buscaFigurasPorAtributo(int32_t atributo, std::vector<cad::Figura*>& figuras) const;
    cad::Figura* buscaFiguraPorAtributo(int32_t atributo) const;
    // The figure of that serial number (cad::Figura::getSerie) while this
    // container holds it, in a listed layer or parked; none once it is gone
    // (deleted, or owned elsewhere). Only figures held here are read, so a
    // number never leads to freed memory.
    cad::Figura* buscaFiguraPorSerie(uint64_t serie) const;
    // The same for many numbers in one pass over the drawing: one entry per
    // number, none where the figure is gone.
    std::vector<cad::Figura*> buscaFigurasPorSerie(const std::vector<uint64_t>& series) const;

    // --- For the undo records ---
    // The listed layer with that id, or none.
    CapaFiguras* buscaCapaPorId(uint64_t id) const;
    // Takes a figure of the drawing out to the parking layer and notes where
    // it was; false, nothing done, when no listed layer holds it.
    bool sacaFigura(cad::Figura* figura, LugarFigura& lugar);
    // Puts a parked (or not yet owned) figure back: into its layer at its
    // position, else the first layer of the same name, else the current
    // layer; with no layer at all a figure not yet owned is parked, so it is
    // never left without an owner. True when it went into a listed layer.
    // A figure in the drawing, or owned elsewhere, is left alone.
    bool devuelveFigura(cad::Figura* figura, const LugarFigura* lugar);
    // The same on many figures at once, with exactly the result of calling
    // sacaFigura (devuelveFigura) on each in the order given, but touching
    // each layer once: time linear in the figures and the layers they touch.
    // lugares has one entry per figure (none where nothing is wanted back);
    // the answer says, per figure, what the single call would have answered.
    std::vector<bool> sacaFiguras(const std::vector<cad::Figura*>& figuras, const std::vector<LugarFigura*>& lugares);
    std::vector<bool> devuelveFiguras(const std::vector<cad::Figura*>& figuras,
                                      const std::vector<const LugarFigura*>& lugares);

    // Deletes the figures that undo records parked (or a deleted layer left
    // parked for them) and that no record refers to any more (none when some
    // record cannot tell); a figure parked through expropia stays. Unless `siempre`, only once the
    // parking layer has doubled since it was last cleared this way, so that
    // asking after every dropped record costs time linear in the records.
    void liberaAparcadas(bool siempre = true);

private:
    friend class CapaFiguras;

    // borraFiguras of a layer of this container: parks the figures that the
    // history refers to, deletes the others.
    void retiraFiguras(CapaFiguras& capa);
    bool esListada(const CapaFiguras* capa) const;

    bool modificado_ = false;
    HistorialComandos historial_;
    CapaFiguras* capaActual_ = nullptr;  // not owned; always listed when set
    std::vector<CapaFiguras*> capas_;    // owned
    CapaFiguras expropiadas_;
    size_t aparcadasTrasLiberar_ = 0;  // parked figures left by the last liberaAparcadas
    TextosPantalla textos_;
    std::unique_ptr<HistorialAnexo> anexo_;
    std::function<size_t()> memoriaAjena_;
    std::function<void()> recortaAjeno_;
};

// Appends the names of the hidden listed layers, in list order.
void getCapasOcultas(const ContenedorFiguras& contenedor, std::vector<std::string>& nombres);
// Hides every listed layer named in the vector; other names are ignored.
void ocultaCapas(const std::vector<std::string>& nombres, ContenedorFiguras& contenedor);
void ocultaCapas(ContenedorFiguras& contenedor, const std::vector<std::string>& nombres);
