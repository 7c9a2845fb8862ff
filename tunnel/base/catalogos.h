#pragma once
// Message catalogues. Every user text of the plug-in comes from a catalogue:
// a text file "NAME.MSG" in a support folder, lines of group, number and the
// quoted text ("5,1,\"Texto\""), addressed as (catalogue, group, number).
// A catalogue loads on its first lookup; a cache file "NAME.MSB" beside it
// (or in the user's copy of that folder when the folder cannot be written)
// saves the parsing on later loads. The cache is a flat little-endian dump of
// the two tables:
//   i16 magic 7354, i16 version (1; a reader accepts 1 or less), i16 G,
//   G x {i16 group, i32 first slot, i32 highest number} (increasing groups),
//   i16 M, M x {i16 slot, i16 L, L bytes: the text and its 0} (increasing slots)
// Every field is range-checked when the cache is read; any bad record rejects
// the whole cache and the text file is parsed again.
//
// Catalogue files are UTF-8; a line that is not valid UTF-8 is taken as
// windows-1252. A byte-order mark, CRLF line ends and a last line without a
// line end are read as the same file without them.
//
// Format errors end the command through lanzaError with the texts users of
// the suite know ("Wrong format at line %d"...); memory and index failures
// are fatal reports.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace galerix {

constexpr int NUM_CATALOGOS = 32;
constexpr int MAX_MENSAJES = 3000;
constexpr int MAX_GRUPOS = 200;
// A text holds fewer characters than this.
constexpr int MAX_CARACTERES_MENSAJE = 180;
// Bytes of each of the 15 rotating result buffers (256 UTF-8 characters).
constexpr int TAM_MENSAJE = 1024;
constexpr int NUM_BUFFERS_MENSAJE = 15;
constexpr int MAGIA_CACHE = 7354;

enum Catalogo { CAT_BASICO = 0, CAT_KVR = 1, CAT_CAPAS = 25, CAT_DIR = 26, CAT_TUNEL = 28 };

// The file name of catalogue c ("BASICO.MSG"...); empty outside 0..31.
const char* nombreCatalogo(int c);

struct GrupoCatalogo {
    int primero = -1;  // first slot; -1: the group is absent
    int mayor = 0;     // highest number read
    bool operator==(const GrupoCatalogo& o) const { return primero == o.primero && mayor == o.mayor; }
};

// The tables of one catalogue.
struct TablasCatalogo {
    TablasCatalogo();
    std::vector<std::string> textos;     // MAX_MENSAJES slots
    std::vector<unsigned char> ocupado;  // the slot holds a text
    std::array<GrupoCatalogo, MAX_GRUPOS> grupos;
    int siguiente = 0;  // next slot while parsing
    void vacia();
    bool operator==(const TablasCatalogo& o) const {
        return textos == o.textos && ocupado == o.ocupado && grupos == o.grupos;
    }
};

// Parses an open catalogue into fresh tables; false with the error text
// (line numbers count from 1, skipped lines included). `numero` is the
// catalogue's index (it names a message that is too long).
bool parseaCatalogo(FILE* f, int numero, TablasCatalogo& tablas, std::string& error);
// Writes the cache through a temporary file beside it; false when it cannot.
bool escribeCache(const std::string& ruta, const TablasCatalogo& tablas);
// Reads a cache; false, with the tables emptied, for anything out of range,
// a truncated or over-long file, a wrong magic or a version above 1.
bool leeCache(const std::string& ruta, TablasCatalogo& tablas);
// The cache's path for a catalogue file: its extension replaced by "MSB".
std::string rutaCacheDe(const std::string& rutaTexto);

// The five places of a catalogue file, in search order, for the module folder
// and the language suffix (".en"...; empty for Spanish).
std::vector<std::string> lugaresCatalogo(const std::string& carpetaModulo, const std::string& nombre,
                                         const std::string& sufijo);

// The message in one of 15 buffers used in rotation: valid while fewer than
// 15 further lookups have been made. A miss reloads the catalogue once
// without its cache, then ends the command.
const char* getMensaje(int c, int g, int n);
// A message used as a printf pattern: its conversions are checked, when it is
// first used, against those its callers pass (a table of the toolkit's
// patterns); a mismatch counts as "not found", so it never reaches printf.
const char* getFormato(int c, int g, int n);
// getFormato filled with the values, cut to TAM_MENSAJE bytes on a
// character boundary.
std::string formateaMensaje(int c, int g, int n, ...);
// Whether the conversions of a printf pattern are exactly `esperadas`, one
// letter each ("s", "d", "c", "f"; "%%" is no conversion).
bool conversionesValidas(const char* texto, const char* esperadas);
// The conversions the toolkit's callers pass for (c,g,n); "" for plain texts.
const char* conversionesEsperadas(int c, int g, int n);

// The message without raising and without telling anybody: false when the
// catalogue cannot be loaded or lacks it, with the reason of a failed load
// in `error` (the error routine uses it).
bool buscaMensajeSilencioso(int c, int g, int n, std::string& texto, std::string* error = nullptr);

// Loads (or reloads, with fresh tables) catalogue c from its file.
void cargaCatalogo(int c, const char* nombre, bool usaCache);
void descargaCatalogo(int c);
void descargaCatalogos();
bool catalogoCargado(int c);
// Where catalogue c was loaded from (text or cache), and whether the cache
// was used; empty when it is not loaded.
std::string origenCatalogo(int c, bool* desdeCache = nullptr);
// Bytes of the texts loaded (statistics).
size_t bytesCatalogos();

// The language ("General"/"Idioma": 0 Spanish, 1 English, 2 German,
// 3 Portuguese) and its folder suffix.
int idiomaActual();
std::string sufijoIdioma(int idioma);
// True when the stored language differs from the one seen before (and one
// had been seen); remembers the new one.
bool cambioIdioma();
// Adds the language suffix to a folder path ("support/" becomes
// "support.en/", "support" becomes "support.en").
void anadeSufijoIdioma(std::string& ruta);
const char* anadeSufijoIdiomaCopia(const char* ruta);

}  // namespace galerix
