#include "cad/figura.h"

#include "cad/capa.h"
#include "cad/manejadores.h"
#include "cad/registro.h"
#include "platform/paralelo.h"

#include <atomic>
#include <typeinfo>
#include <utility>

namespace cad {

namespace {

// Figures are also made on worker threads: each thread takes its numbers in
// blocks, so making many figures side by side does not contend for one
// counter.
uint64_t nuevaSerie() {
    constexpr uint64_t BLOQUE = 1024;
    static std::atomic<uint64_t> siguienteBloque{0};
    thread_local uint64_t siguiente = 0, limite = 0;
    if (siguiente == limite) {
        siguiente = siguienteBloque.fetch_add(BLOQUE, std::memory_order_relaxed) + 1;
        limite = siguiente + BLOQUE;
    }
    return siguiente++;
}

std::atomic<uint64_t> destruidas{0};

}  // namespace

uint64_t getFigurasDestruidas() { return destruidas.load(std::memory_order_relaxed); }

Figura::Figura(int32_t tipo) : tipo_(tipo), serie_(nuevaSerie()) {}

Figura::Figura(const Figura& otra)
    : atributo_(otra.atributo_),
      prioridad_(otra.prioridad_),
      estiloPunto_(otra.estiloPunto_),
      padre_(otra.padre_),
      tipo_(otra.tipo_),
      flags_(otra.flags_),
      color_(otra.color_),
      indiceColor_(otra.indiceColor_),
      etiquetas_(otra.etiquetas_),
      serie_(nuevaSerie()) {}

Figura& Figura::operator=(const Figura& otra) {
    if (this == &otra)
        return *this;
    atributo_ = otra.atributo_;
    prioridad_ = otra.prioridad_;
    estiloPunto_ = otra.estiloPunto_;
    padre_ = otra.padre_;
    // The kind stays: it belongs to the class, and assigning a polyline to a
    // plain point set must not make the point set claim to be a polyline.
    flags_ = otra.flags_;
    color_ = otra.color_;
    indiceColor_ = otra.indiceColor_;
    etiquetas_ = otra.etiquetas_;
    bloqueo_ = 0;
    avisaCambio();
    return *this;
}

Figura::~Figura() {
    destruidas.fetch_add(1, std::memory_order_relaxed);
    if (capa_ != nullptr)
        capa_->quitaFigura(this);
    delete referencia_;
    delete modifica_;
    delete selecciona_;
}

void Figura::guardaDatos(EscritorBytes& escritor) const {
    escritor.i32(tipo_);
    escritor.u32(flags_);
    escritor.i32(atributo_);
    escritor.u32(color_.getValor());
    escritor.i32(indiceColor_);
}

bool Figura::leeDatosBase(LectorBytes& lector, DatosBase& datos) {
    DatosBase d;
    if (!lector.i32(d.tipo) || !lector.u32(d.flags) || !lector.i32(d.atributo) || !lector.u32(d.color) ||
        !lector.i32(d.indiceColor))
        return false;
    datos = d;
    return true;
}

void Figura::aplicaDatosBase(const DatosBase& datos) {
    // Kind and flags stay: whoever builds a figure from a record sets them.
    atributo_ = datos.atributo;
    color_ = ColorRGBA(datos.color);
    indiceColor_ = datos.indiceColor;
}

bool Figura::leeDatos(LectorBytes& lector) {
    DatosBase datos;
    if (!leeDatosBase(lector, datos))
        return false;
    aplicaDatosBase(datos);
    return true;
}

size_t Figura::getTamanoDatos() const { return TAMANO_DATOS_BASE; }

namespace {
// Read by figures changed on any thread.
std::atomic<ObservadorCambios> observadorCambios{nullptr};
// Bits whose change does not alter the drawing.
constexpr uint32_t BITS_CONTABLES = FIGURA_EXAMINADA | FIGURA_MODIFICADA;

// The one notice of the figures changed inside parallel work.
void avisaCambiosEnParalelo() noexcept {
    if (const ObservadorCambios observador = observadorCambios.load(std::memory_order_acquire))
        observador(nullptr);
}
}  // namespace

void setObservadorCambios(ObservadorCambios observador) {
    observadorCambios.store(observador, std::memory_order_release);
}
ObservadorCambios getObservadorCambios() { return observadorCambios.load(std::memory_order_acquire); }

void Figura::avisaCambio() {
    const ObservadorCambios observador = observadorCambios.load(std::memory_order_acquire);
    if (observador == nullptr)
        return;
    if (plataforma::enTrabajoParalelo())
        plataforma::avisaAlTerminar(&avisaCambiosEnParalelo);
    else
        observador(this);
}

void Figura::setFlags(uint32_t flags) {
    const bool cambia = ((flags_ ^ flags) & ~BITS_CONTABLES) != 0;
    flags_ = flags;
    if (cambia)
        avisaCambio();
}

void Figura::desmarca(uint32_t bits) {
    const bool cambia = (flags_ & bits & ~BITS_CONTABLES) != 0;
    flags_ &= ~bits;
    if (cambia)
        avisaCambio();
    if (padre_ != nullptr)
        padre_->desmarca(bits);
}

void Figura::dibuja(ContextoDibujo*) {}

void Figura::intercambia(Figura& otra) {
    compruebaMismaClase(otra);
    std::swap(flags_, otra.flags_);
    std::swap(color_, otra.color_);
    std::swap(indiceColor_, otra.indiceColor_);
}

void Figura::actualiza() {}

void Figura::marca(uint32_t bits) {
    for (Figura* f = this; f != nullptr; f = f->padre_) {
        if ((f->flags_ & FIGURA_SELECCIONABLE) == 0)
            bits &= ~FIGURA_SELECCIONADA;
        const bool cambia = (~f->flags_ & bits & ~BITS_CONTABLES) != 0;
        f->flags_ |= bits;
        if (cambia)
            f->avisaCambio();
    }
}

void Figura::setIndiceColor(int32_t indice) {
    const ColorRGBA antes = color_;
    const int32_t indiceAntes = indiceColor_;
    indiceColor_ = indice;
    // Only palette indices have a colour; anything else must not index the table.
    if (esIndicePaleta(indice))
        color_ = colorPaleta(indice);
    if (color_ != antes || indiceColor_ != indiceAntes)
        avisaCambio();
}

void Figura::setColorRGBA(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { setColor(ColorRGBA(r, g, b, a)); }

void Figura::setColor(ColorRGBA color) {
    const bool cambia = color_ != color || indiceColor_ != INDICE_EXPLICITO;
    color_ = color;
    indiceColor_ = INDICE_EXPLICITO;
    if (cambia)
        avisaCambio();
}

void Figura::iniciaCambios() { ++bloqueo_; }

void Figura::terminaCambios() {
    // An unbalanced call must not drive the lock below 0, which would silence
    // every later notification.
    if (bloqueo_ == 0)
        return;
    if (--bloqueo_ == 0) {
        actualiza();
        avisaCambio();
        flags_ |= FIGURA_MODIFICADA;
    }
}

void Figura::notifica() {
    if (bloqueo_ == 0) {
        actualiza();
        avisaCambio();
    }
}

void Figura::cambiaManejadores(ReferenciaFigura* referencia, ModificaFigura* modifica, SeleccionaFigura* selecciona) {
    delete referencia_;
    delete modifica_;
    delete selecciona_;
    referencia_ = referencia;
    modifica_ = modifica;
    selecciona_ = selecciona;
}

void Figura::compruebaMismaClase(const Figura& otra) const {
    if (typeid(*this) != typeid(otra))
        throw "Figuras de distinta clase en cad::Figura::intercambia";
}

void Figura::leeCabeceraPropia(std::istream& flujo, bool& etiquetas) const {
    const CabeceraFigura cabecera = leeCabeceraFigura(flujo);
    // A record of another kind has another body; reading it would also give
    // this object a kind code that its class does not have.
    if (cabecera.tipo != tipo_)
        throw "Cabecera de la figura invalida";
    etiquetas = cabecera.etiquetas;
}

}  // namespace cad
