#pragma once
// The plug-in's container: elements in blocks (a power of two, at least 128)
// reached through a growable table of block pointers, so that elements never
// move while the container grows. Misuse fails through fallaModelo instead
// of answering a default element, and leaves the container as it was: an
// index outside the elements (0,0,123), a removal that starts outside them
// or runs past their end (1,105,10), a count of no elements (1,105,14).
//
// Every element of a block is constructed when the block is created (plain
// records are zero-filled) and destroyed when it is freed.
#include "tunnel/comun/fallo.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace galerix {

template <class T>
class Vector {
public:
    // The block size is rounded up to a power of two of at least 128.
    explicit Vector(int tamBloque = 128) {
        tamBloque_ = 128;
        desplazamiento_ = 7;
        while (tamBloque_ < tamBloque) {
            tamBloque_ <<= 1;
            ++desplazamiento_;
        }
    }
    Vector(const Vector& otro) { copia(otro); }
    ~Vector() { libera(); }
    Vector& operator=(const Vector& otro) {
        if (this != &otro) {
            libera();
            copia(otro);
        }
        return *this;
    }

    // Appends a copy; the new element's index.
    int anade(const T& elemento) {
        const int i = numElementos_;
        const int b = i >> desplazamiento_;
        T* bloque = b < numBloques_ ? tabla_[b] : nullptr;
        if (!bloque) {
            creaBloque(b);
            bloque = tabla_[b];
        }
        bloque[i & (tamBloque_ - 1)] = elemento;
        numElementos_ = i + 1;
        return i;
    }
    // Puts a copy at index i (0 to the count), moving the later ones up.
    void inserta(int i, const T& elemento) {
        if (i < 0 || i > numElementos_)
            fallaModelo(Aviso(AVISO_KVR, 105, 10));
        T copiaElemento = elemento;  // it may live in this container
        posicion(numElementos_);
        ++numElementos_;
        for (int k = numElementos_ - 1; k > i; --k)
            elemento_(k) = elemento_(k - 1);
        elemento_(i) = copiaElemento;
    }
    // Removes n elements from index i, moving the later ones down.
    void borra(int i, int n) {
        if (i < 0 || i >= numElementos_)
            fallaModelo(Aviso(AVISO_KVR, 105, 10));
        if (n <= 0)
            fallaModelo(Aviso(AVISO_KVR, 105, 14));
        if (n > numElementos_ - i)
            fallaModelo(Aviso(AVISO_KVR, 105, 10));
        for (int k = i; k + n < numElementos_; ++k)
            elemento_(k) = elemento_(k + n);
        numElementos_ -= n;
    }

    T& getElemento(int i) {
        compruebaIndice(i);
        return elemento_(i);
    }
    const T& getElemento(int i) const {
        compruebaIndice(i);
        return elemento_(i);
    }
    T& operator[](int i) { return getElemento(i); }
    const T& operator[](int i) const { return getElemento(i); }
    T& getUltimo() { return getElemento(numElementos_ - 1); }
    const T& getUltimo() const { return getElemento(numElementos_ - 1); }

    int getNumElementos() const { return numElementos_; }
    // Sets the count (within the storage made so far); the storage stays.
    void setNumElementos(int n) {
        if (n < 0 || n > capacidad())
            fallaModelo(Aviso(AVISO_KVR, 105, 14));
        numElementos_ = n;
    }
    void vacia() { numElementos_ = 0; }
    // Frees every block and the table.
    void libera() {
        for (int b = 0; b < numBloques_; ++b)
            liberaBloque(tabla_[b]);
        std::free(tabla_);
        tabla_ = nullptr;
        numBloques_ = 0;
        numElementos_ = 0;
    }

    int getNumBloques() const { return numBloques_; }
    int getTamBloque() const { return tamBloque_; }

private:
    T& elemento_(int i) { return tabla_[i >> desplazamiento_][i & (tamBloque_ - 1)]; }
    const T& elemento_(int i) const { return tabla_[i >> desplazamiento_][i & (tamBloque_ - 1)]; }
    void compruebaIndice(int i) const {
        if (i < 0 || i >= numElementos_)
            fallaModelo(Aviso(AVISO_BASICO, 0, 123));
    }
    int capacidad() const {
        int n = 0;
        for (int b = 0; b < numBloques_ && tabla_[b]; ++b)
            n += tamBloque_;
        return n;
    }
    // The slot of index i, its block created when needed.
    T& posicion(int i) {
        int b = i >> desplazamiento_;
        if (b >= numBloques_ || !tabla_[b])
            creaBloque(b);
        return elemento_(i);
    }
    void creceTabla() {
        if (!tabla_) {
            tabla_ = static_cast<T**>(std::calloc(128, sizeof(T*)));
            if (!tabla_)
                fallaModelo("VECTT:Creando Vector");
            numBloques_ = 128;
            return;
        }
        int nuevos = static_cast<int>(numBloques_ * 1.25);
        T** t = static_cast<T**>(std::realloc(tabla_, sizeof(T*) * static_cast<size_t>(nuevos)));
        if (!t)
            fallaModelo("VECTT: Reasignando memoria a Vector");
        std::memset(t + numBloques_, 0, sizeof(T*) * static_cast<size_t>(nuevos - numBloques_));
        tabla_ = t;
        numBloques_ = nuevos;
    }
    void creaBloque(int b) {
        while (b >= numBloques_)
            creceTabla();
        void* memoria = ::operator new(sizeof(T) * static_cast<size_t>(tamBloque_), std::nothrow);
        if (!memoria)
            fallaModelo("VECTT:Creando nuevo bloque");
        T* bloque = static_cast<T*>(memoria);
        for (int k = 0; k < tamBloque_; ++k)
            new (bloque + k) T();
        tabla_[b] = bloque;
    }
    void liberaBloque(T* bloque) {
        if (!bloque)
            return;
        for (int k = 0; k < tamBloque_; ++k)
            bloque[k].~T();
        ::operator delete(bloque);
    }
    void copia(const Vector& otro) {
        tamBloque_ = otro.tamBloque_;
        desplazamiento_ = otro.desplazamiento_;
        for (int i = 0; i < otro.numElementos_; ++i)
            anade(otro.elemento_(i));
    }

    int numElementos_ = 0;
    int numBloques_ = 0;  // slots of the table
    int tamBloque_ = 128;
    int desplazamiento_ = 7;
    T** tabla_ = nullptr;
};

}  // namespace galerix
