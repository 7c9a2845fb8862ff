#pragma once
// Result buffers: the linked lists of typed values that the host and its
// modules exchange (group lists of entities, variable values, arguments).
#include "host/codigos.h"
#include <string>
#include <vector>

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    char* rstring;
    int64_t rlname[2];
    int32_t rlong;
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

extern "C" {
// A new buffer of the given type (zeroed value; strings start null).
resbuf* acutNewRb(int tipo);
// Frees a whole list, strings included; null is ignored.
int acutRelRb(resbuf* lista);
// Builds a list from (type, value) pairs ended by 0 or RTNONE. Values:
// RTREAL and groups 10-59, 140-149, 210-239, 1010-1059 a double (points take
// a pointer to three doubles); RTSHORT and 60-99, 170-179, 270-289, 370-389,
// 1060-1070 an int; RTLONG, 90-99 and 1071 a 32-bit int; RTSTR and the text
// groups a const char* (copied); RTENAME and -1..-2 a pointer to an ads_name;
// RTLB, RTLE, RTNIL, RTT, RTVOID none. A null text or an unknown type gives null.
resbuf* acutBuildList(int tipo, ...);
}

// What kind of value a type or group code carries.
enum class ClaseValor { Ninguno, Real, Punto, Entero16, Entero32, Texto, Nombre };
ClaseValor claseDeCodigo(int codigo);

// A copy of one buffer (not of the rest of its list).
resbuf* copiaResbuf(const resbuf* rb);
// A copy of a whole list.
resbuf* copiaLista(const resbuf* lista);
// Sets the text of a buffer, freeing the previous one.
void asignaTexto(resbuf* rb, const std::string& texto);

// Owns a list and frees it at the end of the scope.
class ListaResbuf {
public:
    explicit ListaResbuf(resbuf* lista = nullptr) : lista_(lista) {}
    ~ListaResbuf() { acutRelRb(lista_); }
    ListaResbuf(const ListaResbuf&) = delete;
    ListaResbuf& operator=(const ListaResbuf&) = delete;
    resbuf* get() const { return lista_; }
    resbuf* suelta() {
        resbuf* r = lista_;
        lista_ = nullptr;
        return r;
    }
    void reinicia(resbuf* lista) {
        acutRelRb(lista_);
        lista_ = lista;
    }

private:
    resbuf* lista_;
};
