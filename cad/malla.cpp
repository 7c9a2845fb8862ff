/*
 * Keeps face records beside the points of a mesh and carries both through copying and through the
 * binary record. Writing flattens each face into 32-bit words after the point set's own data, and
 * reading rebuilds faces from the same word order. Reading fills local variables first and changes
 * the mesh only once the whole record has been accepted.
 */
#include "cad/malla.h"

#include "cad/registro.h"

namespace cad {

namespace {

constexpr size_t TAMANO_CARA = sizeof(CaraMalla);
constexpr size_t PALABRAS_CARA = TAMANO_CARA / 4;

// The 21 words of a face in record order.
void palabrasDe(const CaraMalla& cara, uint32_t (&w)[PALABRAS_CARA]) {
    // 3 + 4 * 3 + 3 * 2 = 21 words: the triples start at word 3 and the pairs at word 15. caraDe
    // must walk the same order.
    size_t k = 0;
    for (uint32_t v : cara.palabras)
        w[k++] = v;
    for (const auto& t : cara.triples)
        for (uint32_t v : t)
            w[k++] = v;
    for (const auto& p : cara.pares)
        for (uint32_t v : p)
            w[k++] = v;
}

CaraMalla caraDe(const uint32_t (&w)[PALABRAS_CARA]) {
    CaraMalla cara{};
    size_t k = 0;
    for (uint32_t& v : cara.palabras)
        v = w[k++];
    for (auto& t : cara.triples)
        for (uint32_t& v : t)
            v = w[k++];
    for (auto& p : cara.pares)
        for (uint32_t& v : p)
            v = w[k++];
    return cara;
}

}  // namespace

Malla::Malla() : Puntos(TIPO_MALLA, 16) {}

Malla::Malla(const Malla& otra) : Puntos(otra), caras_(otra.caras_) {}

Malla& Malla::operator=(const Malla& otra) {
    if (this == &otra)
        return *this;
    Puntos::operator=(otra);
    caras_ = otra.caras_;
    return *this;
}

Figura* Malla::clona() const { return new Malla(*this); }

void Malla::insertaCara(const CaraMalla& cara) { caras_.push_back(cara); }

void Malla::borraCaras() { caras_.clear(); }

// Must match what guardaDatos writes: 4 bytes for the count, then the faces, so two faces add 4 +
// 168 = 172 bytes.
size_t Malla::getTamanoDatos() const { return Puntos::getTamanoDatos() + 4 + TAMANO_CARA * caras_.size(); }

void Malla::guardaDatos(EscritorBytes& escritor) const {
    Puntos::guardaDatos(escritor);
    escritor.u32(static_cast<uint32_t>(caras_.size()));
    for (const CaraMalla& cara : caras_) {
        uint32_t w[PALABRAS_CARA];
        palabrasDe(cara, w);
        for (uint32_t v : w)
            escritor.u32(v);
    }
}

bool Malla::leeDatos(LectorBytes& lector) {
    DatosBase base;
    CuerpoPuntos cuerpo;
    uint32_t n = 0;
    if (!leeDatosBase(lector, base) || !leeCuerpo(lector, cuerpo) || !lector.u32(n))
        return false;
    // Checked before memory is reserved, so a false count cannot ask for a huge array. The product
    // is taken in 64 bits because it could overflow 32.
    if (static_cast<uint64_t>(n) * TAMANO_CARA > lector.restantes())
        return false;
    std::vector<CaraMalla> caras;
    caras.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t w[PALABRAS_CARA];
        // The results need no test: the size check above already made sure that these words are
        // there.
        for (uint32_t& v : w)
            lector.u32(v);
        caras.push_back(caraDe(w));
    }
    // From here on nothing can be refused, so points and faces change together.
    aplicaDatosBase(base);
    aplicaCuerpo(cuerpo);
    caras_.swap(caras);
    notifica();
    return true;
}

void Malla::lee(std::istream&) {}

void Malla::guarda(std::ostream&) const {}

}  // namespace cad
