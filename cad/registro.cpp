/*
 * Turns numbers, points and text into little-endian bytes and back, over memory blocks and
 * standard streams. The reader advances a position and the writer a count, each behind a flag that
 * stays false after the first failure, so a caller can chain several fields and test once at the
 * end. Stream data moves as whole blocks, decoded or encoded in memory. Header failures and short
 * bodies are thrown as C strings; the other failures are reported by return value or flag.
 */
#include "cad/registro.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace cad {

const char* const ERROR_REGISTRO_INCOMPLETO = "Registro de la figura incompleto";

namespace {

uint32_t deLittleEndian32(const uint8_t* p) {
    // Each byte is widened before its shift, because a uint8_t promotes to signed int and a high
    // byte moved by 24 could reach the sign bit. The bytes 55 47 49 46 (hex) give 0x46494755.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint64_t deLittleEndian64(const uint8_t* p) {
    return static_cast<uint64_t>(deLittleEndian32(p)) | static_cast<uint64_t>(deLittleEndian32(p + 4)) << 32;
}

void aLittleEndian32(uint32_t v, uint8_t* p) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void aLittleEndian64(uint64_t v, uint8_t* p) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

LectorBytes::LectorBytes(const void* datos, size_t longitud)
    : inicio_(static_cast<const uint8_t*>(datos)), pos_(inicio_), fin_(inicio_ + longitud) {
    if (datos == nullptr) {
        fin_ = pos_;
        // Null is accepted only with length 0, as a valid empty block; with any other length the
        // reader starts out failed.
        ok_ = longitud == 0;
    }
}

bool LectorBytes::toma(size_t n, const uint8_t*& p) {
    // Compares n with what is left instead of advancing first, so a huge n from damaged data
    // cannot carry the pointer past the end.
    if (!ok_ || static_cast<size_t>(fin_ - pos_) < n) {
        ok_ = false;
        return false;
    }
    p = pos_;
    pos_ += n;
    return true;
}

bool LectorBytes::u8(uint8_t& v) {
    const uint8_t* p;
    if (!toma(1, p))
        return false;
    v = *p;
    return true;
}

bool LectorBytes::u32(uint32_t& v) {
    const uint8_t* p;
    if (!toma(4, p))
        return false;
    v = deLittleEndian32(p);
    return true;
}

bool LectorBytes::i32(int32_t& v) {
    uint32_t u;
    if (!u32(u))
        return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool LectorBytes::f32(float& v) {
    uint32_t u;
    if (!u32(u))
        return false;
    // Copies the bit pattern, not the numeric value, so a float comes back exactly as it was
    // stored.
    std::memcpy(&v, &u, sizeof v);
    return true;
}

bool LectorBytes::f64(double& v) {
    const uint8_t* p;
    if (!toma(8, p))
        return false;
    const uint64_t u = deLittleEndian64(p);
    std::memcpy(&v, &u, sizeof v);
    return true;
}

bool LectorBytes::punto(Punto3D& p) {
    // Checks for all 24 bytes beforehand, so p is never left with a new x and an old z; after this
    // the three reads cannot fail.
    if (!ok_ || restantes() < 24) {
        ok_ = false;
        return false;
    }
    f64(p.x);
    f64(p.y);
    f64(p.z);
    return true;
}

bool LectorBytes::texto(size_t n, std::string& texto) {
    const uint8_t* p;
    if (!toma(n, p))
        return false;
    texto.assign(reinterpret_cast<const char*>(p), n);
    return true;
}

bool LectorBytes::hasta(uint8_t terminador, std::string& texto) {
    if (!ok_ || pos_ == fin_) {
        ok_ = false;
        return false;
    }
    const void* marca = std::memchr(pos_, terminador, static_cast<size_t>(fin_ - pos_));
    if (marca == nullptr) {
        ok_ = false;
        return false;
    }
    const uint8_t* fin = static_cast<const uint8_t*>(marca);
    texto.assign(reinterpret_cast<const char*>(pos_), static_cast<size_t>(fin - pos_));
    // Steps over the terminator: with "ab;c" and ';' the text is "ab" and the next read starts at
    // 'c'.
    pos_ = fin + 1;
    return true;
}

EscritorBytes::EscritorBytes(void* destino, size_t capacidad)
    : destino_(static_cast<uint8_t*>(destino)), capacidad_(destino ? capacidad : 0) {}

EscritorBytes::EscritorBytes(std::vector<uint8_t>& destino) : vector_(&destino) {}

void EscritorBytes::bytes(const void* datos, size_t n) {
    if (!ok_)
        return;
    if (vector_ != nullptr) {
        const uint8_t* p = static_cast<const uint8_t*>(datos);
        vector_->insert(vector_->end(), p, p + n);
    } else {
        // escritos_ never exceeds capacidad_, so the subtraction cannot wrap. With capacity 10 and
        // 8 written, a 4-byte field is refused and the count stays at 8.
        if (capacidad_ - escritos_ < n) {
            ok_ = false;
            return;
        }
        if (n > 0)
            std::memcpy(destino_ + escritos_, datos, n);
    }
    escritos_ += n;
}

void EscritorBytes::u8(uint8_t v) { bytes(&v, 1); }

void EscritorBytes::u32(uint32_t v) {
    uint8_t b[4];
    aLittleEndian32(v, b);
    bytes(b, 4);
}

void EscritorBytes::i32(int32_t v) { u32(static_cast<uint32_t>(v)); }

void EscritorBytes::f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    u32(u);
}

void EscritorBytes::f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    uint8_t b[8];
    aLittleEndian64(u, b);
    bytes(b, 8);
}

void EscritorBytes::punto(const Punto3D& p) {
    // All or nothing, so a point is never cut in two.
    uint8_t b[24];
    const double c[3] = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) {
        uint64_t u;
        std::memcpy(&u, &c[i], sizeof u);
        aLittleEndian64(u, b + 8 * i);
    }
    bytes(b, sizeof b);
}

bool leeBytesFlujo(std::istream& flujo, void* destino, size_t n) {
    // Asking for nothing succeeds even on a stream that has already failed or ended.
    if (n == 0)
        return true;
    if (!flujo.good())
        return false;
    flujo.read(static_cast<char*>(destino), static_cast<std::streamsize>(n));
    // A short read still leaves its bytes in the destination; only the count tells it from a full
    // one.
    return static_cast<size_t>(flujo.gcount()) == n;
}

void leeCuerpoRegistro(std::istream& flujo, std::vector<uint8_t>& destino, size_t n) {
    destino.resize(n);
    // What is thrown is a const char*, so a handler for std::exception does not catch it.
    if (!leeBytesFlujo(flujo, destino.data(), n))
        throw ERROR_REGISTRO_INCOMPLETO;
}

bool escribeBytesFlujo(std::ostream& flujo, const std::vector<uint8_t>& bytes) {
    if (!flujo.good())
        return false;
    flujo.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return flujo.good();
}

CabeceraFigura leeCabeceraFigura(std::istream& flujo) {
    uint8_t b[TAMANO_CABECERA_FIGURA];
    if (!leeBytesFlujo(flujo, b, sizeof b))
        throw "Cabecera de la figura invalida";
    LectorBytes lector(b, sizeof b);
    uint32_t magia = 0;
    int32_t etiquetas = 0;
    CabeceraFigura cabecera;
    // The block is exactly the 12 bytes of these three fields, so their results need no test.
    lector.u32(magia);
    lector.i32(cabecera.tipo);
    lector.i32(etiquetas);
    if (magia != MAGIA_FIGURA)
        throw "Cabecera de la figura invalida";
    // Any nonzero word counts as true, though the writer stores just 0 or 1.
    cabecera.etiquetas = etiquetas != 0;
    return cabecera;
}

void escribeCabeceraFigura(std::ostream& flujo, int32_t tipo, bool etiquetas) {
    std::vector<uint8_t> b;
    EscritorBytes escritor(b);
    escritor.u32(MAGIA_FIGURA);
    escritor.i32(tipo);
    escritor.i32(etiquetas ? 1 : 0);
    if (!escribeBytesFlujo(flujo, b))
        throw "Error al guardar la cabecera de la figura";
}

}  // namespace cad
