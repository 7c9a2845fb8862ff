#pragma once
// Extended entity data of the plug-in and the helpers for the host's linked
// lists of result buffers. A tag is one application's data: 1001 with the
// application's name, 1002 "{", the values in the order added (1040 reals,
// 1070 integers, 1000 texts) and 1002 "}"; in an entity's list it follows a
// -3 marker. One tag is written at a time (iniciaDatosExtendidos, the
// anadeDato* functions, asignaDatosExtendidos) and one is read at a time
// (leeDatosExtendidos, hayDatoTexto/leeDatoTexto, liberaDatosExtendidos).
// Buffers are made by the host's allocator, so the host may free them.
#include "host/resbuf.h"

#include <cstddef>

namespace galerix {

// Result types of the host.
constexpr int TIPO_TEXTO = RTSTR;

// --- writing (failures end the command)
void registraAplicacionDatos(const char* aplicacion);
void iniciaDatosExtendidos(const char* aplicacion);
void anadeDatoReal(double x);
void anadeDatoEntero(int n);
void anadeDatoTexto(const char* texto);
// Closes the tag and attaches it to the entity; the host's answer, or 0 when
// the entity's list cannot be had.
int asignaDatosExtendidos(const ads_name entidad);

// --- reading
// Fetches the entity with that application's data and places the reading
// just after its opening brace; no brace ends the command with (0,102,22).
void leeDatosExtendidos(const ads_name entidad, const char* aplicacion);
bool tieneDatosExtendidos(const ads_name entidad, const char* aplicacion);
bool hayDatoTexto();
// Copies at most tam - 1 bytes (cut on a character boundary); an element
// that is not a text ends the command with (0,102,23).
void leeDatoTexto(char* texto, size_t tam);
void liberaDatosExtendidos();

// --- result-buffer lists
resbuf* buscaGrupo(resbuf* lista, int codigo);
resbuf* buscaGrupoN(resbuf* lista, int codigo, int n);
bool tieneMarcaDatosExtendidos(const resbuf* lista);
// Links the tag after the list's last element, with a -3 marker before it
// when the list has none: 255; 0 for a null tag or list.
int anadeDatosExtendidosALista(resbuf* lista, resbuf* datos);
// A new element big enough for any value (the size of a result buffer; a
// smaller size asked is raised to it), next cleared; null on failure.
resbuf* nuevoResultado(size_t tam = sizeof(resbuf));
// 'E' appends at the end, 'H' puts the element first: 255; other modes 0.
int enlazaResultado(resbuf* elemento, resbuf** lista, char modo);
int anadeEntero(resbuf** lista, int valor, int codigo);
int anadeReal(resbuf** lista, double valor, int codigo);
// Code 1001 also registers the application with the host. 0 on failure.
int anadeTexto(resbuf** lista, const char* texto, int codigo);
// A new copy (free with std::free) and 255 for a text element, else 0.
int leeTextoResultado(char** texto, const resbuf* elemento);
// The host's result type of an extended-data group code: 255, or 0 for any
// other code.
int tipoResultado(int* tipo, const resbuf* elemento);
int tipoResultadoDeCodigo(int codigo);
// Texts of the host are UTF-8 too: these are new copies (std::free), null
// when they cannot be allocated.
char* aTextoAncho(const char* texto);
char* aTextoEstrecho(const char* texto);
// Widens byte by byte into 16-bit characters and ends with a zero.
char16_t* copiaAAncho(char16_t* destino, const char* texto);

}  // namespace galerix
