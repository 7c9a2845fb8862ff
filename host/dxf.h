#pragma once
// ASCII DXF in and out of the whole drawing database.
//
// Writing: release 12 when the drawing holds only what that release carries,
// release 2000 when it holds multiline texts, tables or extended data that
// release 12 cannot carry. Tables are written as their lines and texts.
// Reading: files of release 12 to the current ones, written by any program;
// a light polyline becomes a polyline with vertices (same points and bulges).
// Texts are UTF-8 in memory; files before release 2007 hold Windows-1252
// with \U+XXXX for other characters.
#include "host/base_datos.h"

#include <string>
#include <string_view>

namespace anfitrion {

enum class VersionDxf { R12, R2000 };

// The release the drawing needs.
VersionDxf versionNecesaria(const BaseDatos& bd);

// The file's text. `version` overrides the release the drawing needs (a
// release 12 file then leaves out what it cannot carry).
std::string textoDxf(const BaseDatos& bd, const VersionDxf* version = nullptr);

// Writes the file safely (the previous file stays whole on failure).
bool guardaDxf(const BaseDatos& bd, const std::string& ruta, std::string& error);

// Reads a file into the (emptied) database. On failure `error` holds a Spanish
// message with the line, and the database is left empty.
bool leeDxfTexto(std::string_view texto, BaseDatos& bd, std::string& error);
bool cargaDxf(const std::string& ruta, BaseDatos& bd, std::string& error);

// Reads only the blocks of a file into the database (for inserting a drawing
// file as a block): the file's entities become the block `nombre`, and the
// file's own blocks are added when missing.
bool cargaBloqueDxf(const std::string& ruta, const std::string& nombre, BaseDatos& bd, std::string& error);

}  // namespace anfitrion
