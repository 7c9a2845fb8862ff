#pragma once
// Texts are UTF-8 in memory. Some files the kit writes declare (or imply) the
// single-byte Windows-1252 code page instead: these helpers walk UTF-8 texts
// and give the Windows-1252 byte of each character.

#include <cstddef>
#include <cstdint>
#include <string>

namespace codificacion {

// Decodes the character at `pos` and moves `pos` past it. A byte that does not
// start a valid UTF-8 sequence is answered as itself with `suelto` set (such a
// text came from a Windows-1252 source and its bytes are kept as they are).
uint32_t siguienteCaracter(const std::string& texto, size_t& pos, bool& suelto);

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int byteWindows1252(uint32_t caracter);

// The text in Windows-1252: each character as its byte; a stray byte as it
// came; a character the code page lacks (and, when `conCero` is false, the
// NUL character) as `sustituto` gives it.
std::string aWindows1252(const std::string& texto, std::string (*sustituto)(uint32_t caracter), bool conCero = true);

// The code point of a Windows-1252 byte (bytes the code page leaves unused
// are taken as the Latin-1 control of that number).
uint32_t caracterWindows1252(unsigned char byte);

// Appends the UTF-8 form of a code point.
void anadeUtf8(std::string& salida, uint32_t caracter);

// The number of characters of a UTF-8 text (a stray byte counts as one).
size_t longitud(const std::string& texto);

}  // namespace codificacion
