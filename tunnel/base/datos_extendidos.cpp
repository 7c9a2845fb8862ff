/*
 * Builds and reads application-tagged values on entities, on top of small helpers for singly
 * linked result buffers. The state is shared through estadoBase().datosExtendidos: `escritura`
 * owns the tag being built, `leida` owns the list fetched from an entity, and `posicion` walks
 * inside that list. A tag is started, filled and then assigned, which hands its buffers over to
 * the entity's list; reading fetches a list, consumes its texts one by one and releases it. The
 * list helpers report failure as 0 or null, and the tag functions turn a failed append into a
 * message that ends the command.
 */
#include "tunnel/base/datos_extendidos.h"

#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"

#include <cstdlib>
#include <cstring>

namespace galerix {

namespace {

EstadoBase::DatosExtendidos& enCurso() { return estadoBase().datosExtendidos; }

resbuf* ultimo(resbuf* l) {
    while (l && l->rbnext)
        l = l->rbnext;
    return l;
}

void falla(int g, int n) { lanzaError(getMensaje(0, g, n)); }

}  // namespace

// Several codes share one result type: 1000 to 1003 and 1005 give RTSTR, so an application name
// (1001) or a brace (1002) counts as a text too. 0 stands for a code outside extended data, and
// tipoResultado relies on that.
int tipoResultadoDeCodigo(int c) {
    if ((c >= 1000 && c <= 1003) || c == 1005)
        return RTSTR;
    if (c == 1004)
        return -4;
    if (c >= 1010 && c <= 1013)
        return RT3DPOINT;
    if (c >= 1040 && c <= 1042)
        return RTREAL;
    if (c == 1070)
        return RTSHORT;
    if (c == 1071)
        return RTLONG;
    if (c == -3)
        return -3;
    return 0;
}

int tipoResultado(int* tipo, const resbuf* e) {
    if (!e)
        return 0;
    int t = tipoResultadoDeCodigo(e->restype);
    if (t == 0)
        return 0;
    if (tipo)
        *tipo = t;
    return 255;
}

resbuf* buscaGrupo(resbuf* l, int codigo) {
    for (; l; l = l->rbnext)
        if (l->restype == codigo)
            return l;
    return nullptr;
}

// n counts from 1 and drops only on a matching code. With codes 40, 10, 40 and n = 2, the first 40
// lowers n to 1, the 10 leaves it alone and the second 40 is returned.
resbuf* buscaGrupoN(resbuf* l, int codigo, int n) {
    if (n <= 0)
        return nullptr;
    for (; l; l = l->rbnext)
        if (l->restype == codigo && --n == 0)
            return l;
    return nullptr;
}

bool tieneMarcaDatosExtendidos(const resbuf* l) {
    for (; l; l = l->rbnext)
        if (l->restype == -3)
            return true;
    return false;
}

resbuf* nuevoResultado(size_t tam) {
    if (tam > sizeof(resbuf))
        return nullptr;
    return acutNewRb(RTNONE);
}

int enlazaResultado(resbuf* e, resbuf** lista, char modo) {
    if (!e || !lista || (modo != 'E' && modo != 'H'))
        return 0;
    if (modo == 'H') {
        e->rbnext = *lista;
        *lista = e;
        return 255;
    }
    // Appends a single element: whatever followed it is cut off, unlike
    // anadeDatosExtendidosALista, which links a whole chain.
    e->rbnext = nullptr;
    if (!*lista)
        *lista = e;
    else
        ultimo(*lista)->rbnext = e;
    return 255;
}

int anadeDatosExtendidosALista(resbuf* lista, resbuf* datos) {
    if (!datos || !lista)
        return 0;
    // One -3 marker serves all the tags of a list, so a further tag goes behind those already
    // there. On a 0 answer the tag has not been linked and still belongs to the caller.
    if (!tieneMarcaDatosExtendidos(lista)) {
        resbuf* marca = acutNewRb(-3);
        if (!marca)
            return 0;
        ultimo(lista)->rbnext = marca;
    }
    ultimo(lista)->rbnext = datos;
    return 255;
}

int anadeEntero(resbuf** lista, int valor, int codigo) {
    resbuf* e = acutNewRb(codigo);
    if (!e)
        return 0;
    // The two integer widths live in different fields of the buffer. Codes not classed as 32-bit
    // go through a short, so their values must lie in -32768..32767.
    if (claseDeCodigo(codigo) == ClaseValor::Entero32)
        e->resval.rlong = valor;
    else
        e->resval.rint = static_cast<short>(valor);
    return enlazaResultado(e, lista, 'E');
}

int anadeReal(resbuf** lista, double valor, int codigo) {
    resbuf* e = acutNewRb(codigo);
    if (!e)
        return 0;
    e->resval.rreal = valor;
    return enlazaResultado(e, lista, 'E');
}

int anadeTexto(resbuf** lista, const char* texto, int codigo) {
    // The text is copied before the element is made, so a failure of either leaves the list
    // untouched. A null text is stored as an empty one, and the element owns the copy.
    char* copia = aTextoAncho(texto ? texto : "");
    if (!copia)
        return 0;
    resbuf* e = acutNewRb(codigo);
    if (!e) {
        std::free(copia);
        return 0;
    }
    e->resval.rstring = copia;
    if (codigo == 1001)
        registraAplicacion(copia);
    return enlazaResultado(e, lista, 'E');
}

int leeTextoResultado(char** texto, const resbuf* e) {
    int tipo = 0;
    if (!texto || !tipoResultado(&tipo, e) || tipo != TIPO_TEXTO)
        return 0;
    *texto = aTextoEstrecho(e->resval.rstring ? e->resval.rstring : "");
    return *texto ? 255 : 0;
}

char* aTextoAncho(const char* t) {
    if (!t)
        return nullptr;
    size_t n = std::strlen(t) + 1;
    char* r = static_cast<char*>(std::malloc(n));
    if (r)
        std::memcpy(r, t, n);
    return r;
}

char* aTextoEstrecho(const char* t) { return aTextoAncho(t); }

char16_t* copiaAAncho(char16_t* destino, const char* texto) {
    if (!destino)
        return destino;
    size_t i = 0;
    // Without the unsigned step a byte above 127 could be sign-extended: 0xE9 must become 0x00E9,
    // not 0xFFE9. The destination needs one unit for each byte of the text plus one for the zero.
    for (; texto && texto[i]; ++i)
        destino[i] = static_cast<char16_t>(static_cast<unsigned char>(texto[i]));
    destino[i] = 0;
    return destino;
}

void registraAplicacionDatos(const char* aplicacion) {
    // An application already in the table is left as it is; the record found serves only as proof
    // and is released at once.
    resbuf* r = buscaEnTabla("APPID", aplicacion, 0);
    if (r) {
        acutRelRb(r);
        return;
    }
    if (registraAplicacion(aplicacion) != RTNORM)
        falla(0, 86);
}

void iniciaDatosExtendidos(const char* aplicacion) {
    registraAplicacionDatos(aplicacion);
    // A command that ended by an error halfway through a tag leaves its buffers here, so they are
    // released before a new tag starts.
    acutRelRb(enCurso().escritura);
    enCurso().escritura = nullptr;
    if (!anadeTexto(&enCurso().escritura, aplicacion, 1001) || !anadeTexto(&enCurso().escritura, "{", 1002))
        falla(0, 87);
}

void anadeDatoReal(double x) {
    if (!enCurso().escritura || !anadeReal(&enCurso().escritura, x, 1040))
        falla(0, 88);
}

void anadeDatoEntero(int n) {
    if (!enCurso().escritura || !anadeEntero(&enCurso().escritura, n, 1070))
        falla(0, 88);
}

void anadeDatoTexto(const char* texto) {
    if (!enCurso().escritura || !anadeTexto(&enCurso().escritura, texto, 1000))
        falla(0, 88);
}

int asignaDatosExtendidos(const ads_name entidad) {
    if (!enCurso().escritura || !anadeTexto(&enCurso().escritura, "}", 1002))
        falla(0, 87);
    // The tag leaves the shared state before the entity is touched, so a later call cannot append
    // to it or release it again. From here each failure path releases `datos` itself; once linked,
    // it is part of `lista`.
    resbuf* datos = enCurso().escritura;
    enCurso().escritura = nullptr;
    ListaResbuf lista(acdbEntGet(entidad));
    if (!lista.get()) {
        acutRelRb(datos);
        return 0;
    }
    if (!anadeDatosExtendidosALista(lista.get(), datos)) {
        acutRelRb(datos);
        falla(0, 89);
    }
    return acdbEntMod(lista.get());
}

void liberaDatosExtendidos() {
    acutRelRb(enCurso().leida);
    enCurso().leida = enCurso().posicion = nullptr;
}

void leeDatosExtendidos(const ads_name entidad, const char* aplicacion) {
    // The previous reading goes first, together with `posicion`, which would otherwise point into
    // a released list.
    liberaDatosExtendidos();
    ListaResbuf apps(acutBuildList(RTSTR, aplicacion ? aplicacion : "", RTNONE));
    enCurso().leida = acdbEntGetX(entidad, apps.get());
    // The first 1002 is the opening brace: in 1001 name, 1002 "{", 1000 "A", 1002 "}" the reading
    // starts at "A". An entity without the data gives no brace either and ends the same way.
    resbuf* llave = buscaGrupo(enCurso().leida, 1002);
    if (!llave) {
        liberaDatosExtendidos();
        falla(102, 22);
    }
    enCurso().posicion = llave->rbnext;
}

bool tieneDatosExtendidos(const ads_name entidad, const char* aplicacion) {
    ListaResbuf apps(acutBuildList(RTSTR, aplicacion ? aplicacion : "", RTNONE));
    ListaResbuf l(acdbEntGetX(entidad, apps.get()));
    return tieneMarcaDatosExtendidos(l.get());
}

bool hayDatoTexto() {
    int tipo = 0;
    return enCurso().posicion && tipoResultado(&tipo, enCurso().posicion) && tipo == TIPO_TEXTO;
}

void leeDatoTexto(char* texto, size_t tam) {
    if (!hayDatoTexto())
        falla(102, 23);
    // With no destination the element is skipped, since the position advances either way.
    if (texto && tam > 0)
        copiaCaracteres(texto, tam, enCurso().posicion->resval.rstring, tam);
    enCurso().posicion = enCurso().posicion->rbnext;
}

}  // namespace galerix
