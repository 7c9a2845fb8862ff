#pragma once
// Growable array whose elements live in fixed-size blocks reached through a
// table of block pointers: growing never moves a stored element, so references
// to elements stay valid while the vector grows.
//
// Element i lives in block i >> shift, at position i & (block size - 1).
// An index outside [0, count) reads a zeroed fallback element and writes into a
// separate fallback element; neither belongs to any vector.
//
// Every call that may change the elements (write access, append, insert,
// removal, a new count, exchange, assignment) advances getCambios(), so a
// holder that keeps knowledge derived from the elements (a derived class, or
// a caller) can tell that it went stale, whichever class the write came
// through. A reference kept past another call and written later is not seen.

#include <cstdint>
#include <new>
#include <utility>

template <typename T>
class Vector {
public:
    Vector() = default;

    explicit Vector(int tamanoPedido) { calculaBloque(tamanoPedido, tamBloque_, desplazamiento_); }

    Vector(const Vector& otro) : tamBloque_(otro.tamBloque_), desplazamiento_(otro.desplazamiento_) {
        creceTabla();
        for (int i = 0; i < otro.numElementos_; ++i)
            anade(otro.getElemento(i));
    }

    // Keeps this vector's own block size and storage, and appends copies of
    // the other's elements in order.
    Vector& operator=(const Vector& otro) {
        if (this == &otro)
            return *this;
        numElementos_ = 0;
        ++cambios_;
        for (int i = 0; i < otro.numElementos_; ++i)
            anade(otro.getElemento(i));
        return *this;
    }

    virtual ~Vector() { liberaBloques(); }

    // Block size for a requested size n: the smallest power of two not below
    // max(n, 128), and its base-2 logarithm.
    static void calculaBloque(int n, uint32_t& tamBloque, uint32_t& desplazamiento) {
        tamBloque = 128;
        desplazamiento = 7;
        while (n > 0 && static_cast<uint32_t>(n) > tamBloque && tamBloque < (1u << 30)) {
            tamBloque <<= 1;
            ++desplazamiento;
        }
    }

    int getNumElementos() const { return numElementos_; }
    uint32_t getTamBloque() const { return tamBloque_; }
    uint32_t getDesplazamiento() const { return desplazamiento_; }
    int getNumHuecos() const { return numHuecos_; }
    uint64_t getCambios() const { return cambios_; }
    // The table of blocks (element i at [i >> getDesplazamiento()][i &
    // (getTamBloque() - 1)]), for reading many elements known to lie in
    // [0, count) without a check each. Valid until the next change.
    const T* const* getBloques() const { return tabla_; }

    const T& getElemento(int i) const {
        if (i < 0 || i >= numElementos_)
            return elementoLectura();
        return tabla_[static_cast<uint32_t>(i) >> desplazamiento_][static_cast<uint32_t>(i) & (tamBloque_ - 1)];
    }

    T& operator[](int i) {
        if (i < 0 || i >= numElementos_)
            return elementoEscritura();
        ++cambios_;
        return tabla_[static_cast<uint32_t>(i) >> desplazamiento_][static_cast<uint32_t>(i) & (tamBloque_ - 1)];
    }
    const T& operator[](int i) const { return getElemento(i); }

    // Appends a copy; returns its index, or -1 (nothing stored) when the
    // block it needs cannot be allocated.
    int anade(const T& elemento) {
        const uint32_t n = static_cast<uint32_t>(numElementos_);
        const int b = static_cast<int>(n >> desplazamiento_);
        const uint32_t p = n & (tamBloque_ - 1);
        if (b >= numHuecos_ || tabla_[b] == nullptr) {
            creaBloque(b);
            if (b >= numHuecos_ || tabla_[b] == nullptr)
                return -1;
        }
        tabla_[b][p] = elemento;
        ++cambios_;
        return numElementos_++;
    }

    // For 0 <= j <= count makes a copy of the element the new element j.
    void inserta(int j, const T& elemento) {
        if (j < 0 || j > numElementos_)
            return;
        const T copia = elemento;  // the argument may be one of our own elements
        if (anade(copia) < 0)
            return;
        for (int k = numElementos_ - 1; k > j; --k)
            (*this)[k] = getElemento(k - 1);
        (*this)[j] = copia;
    }

    // For 0 <= i < count removes element i. No block is freed.
    void borra(int i) {
        if (i < 0 || i >= numElementos_)
            return;
        for (int k = i; k < numElementos_ - 1; ++k)
            (*this)[k] = getElemento(k + 1);
        --numElementos_;
    }

    // Sets the count; the blocks stay allocated and are reused by later appends.
    // Only lowering it is meaningful: a count above the stored elements is cut
    // to the elements that have storage.
    void setNumElementos(int n) {
        if (n < 0)
            n = 0;
        if (n > capacidad())
            n = capacidad();
        numElementos_ = n;
        ++cambios_;
    }

    // Exchanges everything (elements, block size, table and blocks) with
    // another vector; a way to give a vector a new block size.
    void intercambia(Vector& otro) noexcept {
        std::swap(numElementos_, otro.numElementos_);
        std::swap(numHuecos_, otro.numHuecos_);
        std::swap(tamBloque_, otro.tamBloque_);
        std::swap(desplazamiento_, otro.desplazamiento_);
        std::swap(tabla_, otro.tabla_);
        ++cambios_;
        ++otro.cambios_;
    }

    // The elements as one contiguous array: when they span more than one
    // block, the vector is re-blocked into a single block that holds them all
    // (the block size becomes the smallest power of two that fits). Null when
    // empty or when the new block cannot be allocated (the vector then stays
    // as it was). Valid until the next change of the vector.
    T* contiguo() {
        if (numElementos_ == 0)
            return nullptr;
        if (static_cast<uint32_t>(numElementos_) > tamBloque_) {
            Vector unico(numElementos_);
            for (int i = 0; i < numElementos_; ++i) {
                if (unico.anade(getElemento(i)) < 0)
                    return nullptr;
            }
            intercambia(unico);
        }
        return &(*this)[0];
    }

    // Frees every block and the table; the vector is left empty.
    void libera() {
        liberaBloques();
        numElementos_ = 0;
        ++cambios_;
    }

    // Table growth: 128 slots at first, then int(1.25 x slots).
    void creceTabla() {
        const int nuevos = (tabla_ == nullptr) ? 128 : static_cast<int>((0.25 + 1.0) * numHuecos_);
        T** nueva = new (std::nothrow) T*[nuevos];
        if (nueva == nullptr)
            return;
        for (int k = 0; k < nuevos; ++k)
            nueva[k] = (k < numHuecos_) ? tabla_[k] : nullptr;
        delete[] tabla_;
        tabla_ = nueva;
        numHuecos_ = nuevos;
    }

    // Makes block k exist, growing the table first; a failed allocation
    // leaves the slot empty.
    void creaBloque(int k) {
        if (k < 0)
            return;
        while (k >= numHuecos_) {
            const int antes = numHuecos_;
            creceTabla();
            if (numHuecos_ == antes)
                return;
        }
        if (tabla_[k] == nullptr)
            tabla_[k] = new (std::nothrow) T[tamBloque_]();
    }

protected:
    static const T& elementoLectura() {
        static const T cero{};
        return cero;
    }
    static T& elementoEscritura() {
        static T basura{};
        return basura;
    }

private:
    int capacidad() const {
        // Elements stored without a gap from index 0.
        int total = 0;
        for (int k = 0; k < numHuecos_ && tabla_[k] != nullptr; ++k)
            total += static_cast<int>(tamBloque_);
        return total;
    }

    void liberaBloques() {
        if (tabla_ != nullptr) {
            for (int k = 0; k < numHuecos_; ++k)
                delete[] tabla_[k];
            delete[] tabla_;
        }
        tabla_ = nullptr;
        numHuecos_ = 0;
    }

    int numElementos_ = 0;
    int numHuecos_ = 0;
    uint32_t tamBloque_ = 128;
    uint32_t desplazamiento_ = 7;
    T** tabla_ = nullptr;
    uint64_t cambios_ = 0;
};

template <typename T>
class VectorOrdenable : public Vector<T> {
public:
    using Vector<T>::Vector;
    VectorOrdenable() = default;
    VectorOrdenable(const VectorOrdenable&) = default;
    VectorOrdenable& operator=(const VectorOrdenable&) = default;
    ~VectorOrdenable() override = default;
};
