#pragma once
// Numbers in files and listings always use '.', whatever the user's locale.
// These helpers read and format numbers without looking at the locale.

#include <cstdarg>
#include <string>
#include <string_view>

namespace plataforma {

// Reads a whole token as a finite real ("12", "-1.5e3", ".5"). Leading and
// trailing blanks are allowed; anything else, or a value that is not finite
// ("nan", "inf", overflow), fails and leaves the output untouched.
bool leeReal(std::string_view texto, double& valor);

// Reads a whole token as a 32-bit signed integer (decimal, optional sign).
bool leeEntero(std::string_view texto, int& valor);

// atof on the longest valid prefix, always with '.' as the decimal point; 0
// when there is none. Hexadecimal is not read ("0x1A" reads as its "0", as the
// C libraries the road files were made with read it). `usados` (if given)
// receives how many characters were used. "inf", "nan" and an overflow give
// values that are not finite: callers check them (in a file they are
// malformed input, not values).
double prefijoReal(const char* texto, size_t* usados = nullptr);

// C's atoi on the longest valid prefix (0 when none, clamped to the int range).
int prefijoEntero(const char* texto);

// printf-style formatting in the C locale ('.' as decimal point).
std::string formatea(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string formateaV(const char* formato, va_list args);

// Bounded variant for fixed buffers: never writes past `tam` bytes and always
// terminates the text (when tam > 0). Returns the length it would have had.
int formateaEn(char* destino, size_t tam, const char* formato, ...) __attribute__((format(printf, 3, 4)));

// "%*.*f" of one value without the locale and without printf: the text
// right-aligned to `ancho` characters with `decimales` decimals, exactly as
// printf writes it, for writers of large files. Returns the characters
// written (no terminator); -1, nothing written, when they do not fit in
// `tam` or `decimales` is out of 0..60.
int formateaFijo(char* destino, size_t tam, double valor, int ancho, int decimales);
// The value with `decimales` (0..60) decimals as "%.Nf" writes it in the C
// locale, without the cost of printf: for texts made by the hundred thousand.
std::string textoFijo(double valor, int decimales);

// Copies at most tam - 1 bytes of the text and terminates it; never splits a
// UTF-8 sequence.
void copiaAcotada(char* destino, size_t tam, std::string_view texto);

// The value of one hexadecimal digit (0-9, a-f, A-F); -1 for any other character.
int valorHexadecimal(char c);

// Case-insensitive comparison of ASCII letters (other bytes compare exactly).
bool igualesSinMayusculas(std::string_view a, std::string_view b);

// A number as a Spanish user types it: a text with one comma and no point
// has the comma read as the decimal point ("12,5" gives "12.5"); any other
// text is returned as it is. Number fields pass what the user typed through
// it, so a decimal comma is never silently cut off.
std::string comaDecimalAPunto(std::string_view texto);

// A number typed by a user, read whole: '.' or ',' as the decimal point
// (one of them, at most once), an optional sign and exponent, blanks around.
// A text that is not one number ("1,234.5", "12,5,3", "12a", "") fails and
// leaves the output untouched: a thousands separator is never cut off or
// joined into another number.
bool leeNumeroTecleado(std::string_view texto, double& valor);
// A number cell's typed text: a blank cell reads as 0, any other text as
// leeNumeroTecleado reads it; false, the output untouched, when it is not
// one number (never cut at its first odd character).
bool leeCeldaTecleada(std::string_view texto, double& valor);
// What a number cell says when it refuses a typed text.
extern const char* const MSG_NUMERO_TECLEADO;
// A whole number typed by a user, read as leeNumeroTecleado reads it ("12",
// " 3 ", "1e3", "4,0"); a text that is no number, or one with a fraction or
// out of the int range, fails and leaves the output untouched.
bool leeEnteroTecleado(std::string_view texto, int& valor);

// The locale a program of the suite runs in, set after the toolkit starts
// (which takes the environment's) and after any language change: numbers
// always with '.', and characters as UTF-8 even when the environment says
// "C" or POSIX, since every text of the suite is UTF-8 and the toolkit turns
// narrow texts into its strings through the C library's character set.
// Answers whether the character set is UTF-8 afterwards.
bool ajustaLocalePrograma();

}  // namespace plataforma
