#pragma once
// Byte-level reading and writing of the figure records. Both records are
// little-endian and packed: every field is written and read one by one, never
// by copying a struct, so the layout is the same on every machine.

#include "roadlib/punto3d.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace cad {

// Reads fields from a block of bytes of known length. A read that would pass
// the end fails, leaves its output untouched and makes every later read fail.
class LectorBytes {
public:
    LectorBytes(const void* datos, size_t longitud);

    bool u8(uint8_t& v);
    bool u32(uint32_t& v);
    bool i32(int32_t& v);
    bool f32(float& v);
    bool f64(double& v);
    bool punto(Punto3D& p);
    // The next n bytes as text; false when fewer are left.
    bool texto(size_t n, std::string& texto);
    // The bytes up to the next `terminador`, which is consumed but not kept.
    // False when no terminator is left in the data.
    bool hasta(uint8_t terminador, std::string& texto);

    bool ok() const { return ok_; }
    size_t restantes() const { return ok_ ? static_cast<size_t>(fin_ - pos_) : 0; }
    size_t leidos() const { return static_cast<size_t>(pos_ - inicio_); }
    const uint8_t* posicion() const { return pos_; }

private:
    bool toma(size_t n, const uint8_t*& p);

    const uint8_t* inicio_;
    const uint8_t* pos_;
    const uint8_t* fin_;
    bool ok_ = true;
};

// Writes fields either into a block of fixed capacity or at the end of a
// growable vector. A write that does not fit writes nothing and makes every
// later write fail.
class EscritorBytes {
public:
    EscritorBytes(void* destino, size_t capacidad);
    explicit EscritorBytes(std::vector<uint8_t>& destino);

    void u8(uint8_t v);
    void u32(uint32_t v);
    void i32(int32_t v);
    void f32(float v);
    void f64(double v);
    void punto(const Punto3D& p);
    void bytes(const void* datos, size_t n);

    bool ok() const { return ok_; }
    size_t escritos() const { return escritos_; }

private:
    uint8_t* destino_ = nullptr;
    size_t capacidad_ = 0;
    std::vector<uint8_t>* vector_ = nullptr;
    size_t escritos_ = 0;
    bool ok_ = true;
};

// The stream record header: "UGIF", the kind and the labels-present word.
constexpr uint32_t MAGIA_FIGURA = 0x46494755u;
constexpr size_t TAMANO_CABECERA_FIGURA = 12;

struct CabeceraFigura {
    int32_t tipo = 0;
    bool etiquetas = false;
};

// Reads the 12-byte header; throws "Cabecera de la figura invalida" when
// fewer than 12 bytes are left or the magic is wrong.
CabeceraFigura leeCabeceraFigura(std::istream& flujo);
// Writes the header; throws "Error al guardar la cabecera de la figura" when
// the stream does not take all 12 bytes.
void escribeCabeceraFigura(std::ostream& flujo, int32_t tipo, bool etiquetas);

// Thrown when a stream record ends before its body does.
extern const char* const ERROR_REGISTRO_INCOMPLETO;

// Reads exactly n bytes; false when the stream ends first.
bool leeBytesFlujo(std::istream& flujo, void* destino, size_t n);
// Reads n bytes of a record body or throws ERROR_REGISTRO_INCOMPLETO.
void leeCuerpoRegistro(std::istream& flujo, std::vector<uint8_t>& destino, size_t n);
// Writes the bytes; false when the stream refused them.
bool escribeBytesFlujo(std::ostream& flujo, const std::vector<uint8_t>& bytes);

}  // namespace cad
