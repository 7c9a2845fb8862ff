/*
 * Builds, copies and frees linked lists of typed values, using malloc and free throughout.
 * claseDeCodigo is the rule the rest depends on: it decides which argument acutBuildList reads and
 * whether copying and freeing treat the value as an owned string. Each list returned belongs to
 * the caller, who gives it back through acutRelRb.
 */
#include "host/resbuf.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

// Named types are settled first, then the ranges in order, and the first match wins: 210 is a
// point, 211 a real, and 150 falls through to Ninguno.
ClaseValor claseDeCodigo(int c) {
    switch (c) {
    case RTREAL:
    case RTANG: return ClaseValor::Real;
    case RTPOINT:
    case RT3DPOINT: return ClaseValor::Punto;
    case RTSHORT: return ClaseValor::Entero16;
    case RTLONG: return ClaseValor::Entero32;
    case RTSTR: return ClaseValor::Texto;
    case RTENAME:
    case RTPICKS: return ClaseValor::Nombre;
    case RTDXF0: return ClaseValor::Texto;
    case RTLB:
    case RTLE:
    case RTNIL:
    case RTT:
    case RTVOID:
    case RTNONE: return ClaseValor::Ninguno;
    default: break;
    }
    if (c == -1 || c == -2)
        return ClaseValor::Nombre;
    if (c == -3)
        return ClaseValor::Ninguno;
    if (c == -4)
        return ClaseValor::Texto;
    if ((c >= 0 && c <= 9) || c == 100 || c == 102 || c == 105 || (c >= 300 && c <= 369) || (c >= 390 && c <= 399) ||
        (c >= 410 && c <= 419) || (c >= 430 && c <= 439) || (c >= 470 && c <= 479) || (c >= 999 && c <= 1009))
        return ClaseValor::Texto;
    if ((c >= 10 && c <= 18) || (c >= 110 && c <= 112) || c == 210 || (c >= 1010 && c <= 1013))
        return ClaseValor::Punto;
    if ((c >= 19 && c <= 59) || (c >= 113 && c <= 149) || (c >= 211 && c <= 239) || (c >= 460 && c <= 469) ||
        (c >= 1014 && c <= 1059))
        return ClaseValor::Real;
    if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
        (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
        return ClaseValor::Entero16;
    if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071)
        return ClaseValor::Entero32;
    return ClaseValor::Ninguno;
}

// Gives null when memory runs out. The zeroing is relied on: asignaTexto frees the old rstring,
// and a null rbnext ends the list.
resbuf* acutNewRb(int tipo) {
    // The size of the structure, never a fixed number of bytes.
    resbuf* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb)
        rb->restype = static_cast<short>(tipo);
    return rb;
}

int acutRelRb(resbuf* lista) {
    while (lista) {
        resbuf* sig = lista->rbnext;
        // The union's members overlap, so freeing rstring for another class would take a number
        // for a pointer.
        if (claseDeCodigo(lista->restype) == ClaseValor::Texto)
            std::free(lista->resval.rstring);
        std::free(lista);
        lista = sig;
    }
    return RTNORM;
}

// Needs rstring to be null or allocated with malloc. If the allocation fails, the text is left
// null.
void asignaTexto(resbuf* rb, const std::string& texto) {
    std::free(rb->resval.rstring);
    rb->resval.rstring = static_cast<char*>(std::malloc(texto.size() + 1));
    if (rb->resval.rstring)
        std::memcpy(rb->resval.rstring, texto.c_str(), texto.size() + 1);
}

resbuf* copiaResbuf(const resbuf* rb) {
    resbuf* c = acutNewRb(rb->restype);
    if (!c)
        return nullptr;
    c->resval = rb->resval;
    if (claseDeCodigo(rb->restype) == ClaseValor::Texto) {
        // The union copy brought over the source's pointer; without this reset asignaTexto would
        // free the source's text.
        c->resval.rstring = nullptr;
        if (rb->resval.rstring)
            asignaTexto(c, rb->resval.rstring);
    }
    return c;
}

resbuf* copiaLista(const resbuf* lista) {
    resbuf* cabeza = nullptr;
    // cola points at the link to fill next, first cabeza and then each rbnext, so the first node
    // needs no special case.
    resbuf** cola = &cabeza;
    for (; lista; lista = lista->rbnext) {
        *cola = copiaResbuf(lista);
        if (!*cola) {
            acutRelRb(cabeza);
            return nullptr;
        }
        cola = &(*cola)->rbnext;
    }
    return cabeza;
}

resbuf* acutBuildList(int tipo, ...) {
    va_list args;
    va_start(args, tipo);
    resbuf* cabeza = nullptr;
    resbuf** cola = &cabeza;
    bool bien = true;
    while (tipo != 0 && tipo != RTNONE) {
        resbuf* rb = acutNewRb(tipo);
        if (!rb) {
            bien = false;
            break;
        }
        *cola = rb;
        // The node is linked before its value is read, so a failure below frees it with the rest
        // of the list.
        cola = &rb->rbnext;
        switch (claseDeCodigo(tipo)) {
        case ClaseValor::Real: rb->resval.rreal = va_arg(args, double); break;
        case ClaseValor::Punto: {
            const double* p = va_arg(args, const double*);
            // This break leaves only the switch; the test of bien after it ends the loop.
            if (!p) {
                bien = false;
                break;
            }
            for (int i = 0; i < 3; ++i)
                rb->resval.rpoint[i] = p[i];
            break;
        }
        // A short passed through "..." arrives as an int, so it is read as one and narrowed.
        case ClaseValor::Entero16: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
        case ClaseValor::Entero32: rb->resval.rlong = va_arg(args, int32_t); break;
        case ClaseValor::Texto: {
            const char* t = va_arg(args, const char*);
            if (!t) {
                bien = false;
                break;
            }
            asignaTexto(rb, t);
            break;
        }
        case ClaseValor::Nombre: {
            const int64_t* n = va_arg(args, const int64_t*);
            if (!n) {
                bien = false;
                break;
            }
            rb->resval.rlname[0] = n[0];
            rb->resval.rlname[1] = n[1];
            break;
        }
        case ClaseValor::Ninguno:
            // Other codes without a value are unknown: what follows them cannot be read, so the
            // whole list is given up.
            if (tipo != RTLB && tipo != RTLE && tipo != RTNIL && tipo != RTT && tipo != RTVOID && tipo != -3)
                bien = false;
            break;
        }
        if (!bien)
            break;
        tipo = va_arg(args, int);
    }
    va_end(args);
    if (!bien) {
        acutRelRb(cabeza);
        return nullptr;
    }
    return cabeza;
}
