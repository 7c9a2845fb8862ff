#pragma once
// Usage records, dates and times, and the text helpers of listings.
//
// The usage record keeps in the user's settings (never the machine's, which
// holds what the installer writes) a trace of the running command: under the
// key K, "Ultimo comando\Subcomando<i>" holds "EC" (the command), "VC" (the
// version), "L<n>"/"E<n>" for the data files read and written and, when it
// ended, "FC". A finished record is reused by the next command; one that
// never ended stays, and the next command takes the next index (up to 11).
// Failures of the settings store are silent.
#include "tunnel/comun/palabras.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace galerix {

constexpr int VERSION_MAYOR = 4, VERSION_MENOR = 0, VERSION_REVISION = 2;

void iniciaRegistroUso(const std::string& clave, const std::string& orden);
void terminaRegistroUso(const std::string& clave, const std::string& orden);
void anotaFicheroLeido(const std::string& ruta);
void anotaFicheroEscrito(const std::string& ruta);
// The index of the current record (-1: none).
int registroUsoActual();

// "dd/mm/yy" and "hh:mm:ss" of the local clock, in static buffers.
const char* getFecha();
const char* getHora();
// The clock the dates are read from (tests set one; null restores the system's).
void fijaReloj(std::function<std::time_t()> reloj);

// Text helpers; lengths count characters, not bytes.
void recortaDerecha(std::string& texto);
void recortaIzquierda(std::string& texto);
// Cuts to n characters or pads with blanks to n; nothing when n < 0.
void ajustaAncho(std::string& texto, int n);
// The first n characters of a non-empty text become `caracter` and the text
// ends there; an empty text stays empty.
void rellenaCaracter(std::string& texto, int n, char caracter);
// The text centred in the width (half the spare width in front, rounded
// down) and a line feed; nothing when the text is wider.
void escribeCentrado(FILE* f, const std::string& texto, int ancho);
// -1, 0 or 1 as strcmp orders them.
int comparaTextos(const char* a, const char* b);

}  // namespace galerix
