/*
 * Loads numbered message catalogues from text files or from a binary copy of them, and hands out
 * their texts by catalogue, group and number. A request passes through getMensaje, which loads the
 * catalogue on first use, and busca, which turns group and number into a slot of one flat table;
 * getFormato adds a check of the printf conversions. Loading walks a list of folders, prefers a
 * cache no older than its text, and otherwise parses the text and writes the cache. The loaded
 * tables, rotating buffers, byte count and remembered language are shared through
 * estadoBase().catalogos.
 */
#include "tunnel/base/catalogos.h"

#include "platform/codificacion.h"
#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/ficheros.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/rutas.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace galerix {

namespace {

// The catalogue table: the index is the catalogue number. The plug-in asks
// for 0, 1, 25, 26 and 28; the others name the catalogues of the suite's
// other modules.
const char* const kNombres[NUM_CATALOGOS] = {"BASICO.MSG",    "KVR.MSG",       "CARRETERA.MSG", "EJES.MSG",
                                             "RASANTES.MSG",  "PERALTES.MSG",  "TRANSVER.MSG",  "PERFILES.MSG",
                                             "CUBICAC.MSG",   "REPLANTEO.MSG", "TOPOGRAF.MSG",  "MDT.MSG",
                                             "CURVAS.MSG",    "PLANOS.MSG",    "LISTADOS.MSG",  "CONVERSION.MSG",
                                             "IMPRESORA.MSG", "DIBUJO.MSG",    "BLOQUES.MSG",   "ESTILOS.MSG",
                                             "SECCIONES.MSG", "DRENAJE.MSG",   "SENALES.MSG",   "EXPLANAC.MSG",
                                             "VISTAS.MSG",    "CAPAS.MSG",     "DIR.MSG",       "AYUDA.MSG",
                                             "TUNEL.MSG",     "GSI.MSG",       "PROYECTO.MSG",  "UTIL.MSG"};

using EstadoCatalogo = EstadoBase::Catalogo;
EstadoBase::Catalogos& estado() { return estadoBase().catalogos; }

std::string formatoC(const char* formato, ...) __attribute__((format(printf, 1, 2)));
std::string formatoC(const char* formato, ...) {
    va_list args;
    va_start(args, formato);
    std::string t = plataforma::formateaV(formato, args);
    va_end(args);
    return t;
}

size_t cuentaCaracteres(const std::string& t) { return codificacion::longitud(t); }

// The decimal number at the start of a piece, after blanks, as atoi reads it.
int numeroDe(const std::string& pieza) { return plataforma::prefijoEntero(pieza.c_str()); }

// Decodes the escapes of a text; false with the error.
bool decodifica(const std::string& crudo, long linea, std::string& texto, std::string& error) {
    texto.clear();
    for (size_t i = 0; i < crudo.size(); ++i) {
        char c = crudo[i];
        // With no character after the backslash there is no escape to read; the test also keeps
        // the ++i below inside the text.
        if (c != '\\' || i + 1 == crudo.size()) {
            texto += c;  // a backslash that ends the text stays
            continue;
        }
        char s = crudo[++i];
        switch (s) {
        case '"': texto += '"'; break;
        case '\\': texto += '\\'; break;
        case 'b': texto += '\b'; break;
        case 'n': texto += '\n'; break;
        case 't': texto += '\t'; break;
        default: {
            // The whole character after the backslash, also when it takes
            // several bytes.
            size_t fin = i + 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. For an ñ (C3 B1), i stands on
            // C3 and fin moves past B1, so the error shows the whole letter.
            while (fin < crudo.size() && (static_cast<unsigned char>(crudo[fin]) & 0xC0) == 0x80)
                ++fin;
            error = "Unknown escape code \\" + crudo.substr(i, fin - i) + " at line " + std::to_string(linea);
            return false;
        }
        }
    }
    return true;
}

// Holds texts read from the cache to the limits parseaCatalogo sets for the text file. The length
// is counted in characters, not bytes.
bool esTextoValido(const std::string& t) {
    return t.find('\0') == std::string::npos && cuentaCaracteres(t) < static_cast<size_t>(MAX_CARACTERES_MENSAJE);
}

// Modification time of a file (0 when missing), with nanoseconds.
struct timespec tiempoDe(const std::string& ruta) {
    struct stat st;
    // Time 0 makes a missing text older than an existing cache, so cargaSilenciosa can load a
    // cache whose text file is gone.
    if (::stat(ruta.c_str(), &st) != 0)
        return {0, 0};
    return st.st_mtim;
}
// Equal times give false, so a cache stamped the same as its text is still used.
bool posterior(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Little-endian reading of the cache.
class LectorBytes {
public:
    // The reader keeps a reference, so the string must outlive it. A read that would pass the end
    // returns false and leaves the position alone, which lets leeCache chain its reads with &&.
    explicit LectorBytes(const std::string& d) : d_(d) {}
    bool i16(int& v) {
        if (p_ + 2 > d_.size())
            return false;
        auto b = reinterpret_cast<const unsigned char*>(d_.data() + p_);
        // Low byte first: 34 12 gives 0x1234, 4660. The sign is kept, so FF FF gives -1, which the
        // range checks in leeCache refuse.
        v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
        p_ += 2;
        return true;
    }
    bool i32(int& v) {
        if (p_ + 4 > d_.size())
            return false;
        auto b = reinterpret_cast<const unsigned char*>(d_.data() + p_);
        uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                     (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
        v = static_cast<int32_t>(u);
        p_ += 4;
        return true;
    }
    bool bytes(size_t n, std::string& s) {
        if (p_ + n > d_.size())
            return false;
        s.assign(d_, p_, n);
        p_ += n;
        return true;
    }
    bool alFinal() const { return p_ == d_.size(); }

private:
    const std::string& d_;
    size_t p_ = 0;
};

// The value must fit in 16 signed bits, as higher bits are dropped. 300 (0x012C) is written as 2C
// 01.
void anadeI16(std::string& s, int v) {
    uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v));
    s += static_cast<char>(u & 0xFF);
    s += static_cast<char>(u >> 8);
}
void anadeI32(std::string& s, int v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The module folder for the catalogue search: the plug-in module itself
// (found from its own code), else the one the host reports.
std::string carpetaModuloCatalogos() { return carpetaModuloCargado(); }

// Each text counts its bytes plus a terminator. The table must be unchanged between the call that
// adds it and the call that takes it off; the subtraction stops at zero so that the unsigned total
// cannot wrap.
void anotaBytes(const TablasCatalogo& t, bool suma) {
    size_t n = 0;
    for (size_t i = 0; i < t.textos.size(); ++i)
        if (t.ocupado[i])
            n += t.textos[i].size() + 1;
    if (suma)
        estado().bytes += n;
    else
        estado().bytes -= std::min(estado().bytes, n);
}

// A negative idiomaVisto means that the setting has not been read yet. Afterwards the remembered
// value is used, even if the setting changes, until cambioIdioma or a failed search replaces it.
int idiomaRecordado() {
    if (estado().idiomaVisto < 0)
        estado().idiomaVisto = idiomaActual();
    return estado().idiomaVisto;
}

// Loads catalogue c; false with the error text (nothing raised).
enum class Carga { Bien, NoEncontrado, Error };
// The old catalogue is dropped first, so after a failure the slot is empty. The new tables are
// built apart and moved into the state only when complete. NoEncontrado is kept distinct from
// Error because cargaCatalogo answers it by going back to language 0.
Carga cargaSilenciosa(int c, const char* nombre, bool usaCache, std::string& error) {
    descargaCatalogo(c);
    EstadoCatalogo& e = estado().catalogos[c];
    std::unique_ptr<TablasCatalogo> t(new (std::nothrow) TablasCatalogo);
    if (!t) {
        error = "Insufficient memory";
        return Carga::Error;
    }
    std::string modulo = carpetaModuloCatalogos();
    if (modulo.empty()) {
        error = formatoC("File %s not found", nombre);
        return Carga::NoEncontrado;
    }
    auto lugares = lugaresCatalogo(modulo, nombre, sufijoIdioma(idiomaRecordado()));
    // The place outranks the date: a usable cache for the first folder wins over a newer text in a
    // later one. Within a place the cache is tried first, and a cache that leeCache refuses falls
    // through to the text.
    for (const auto& lugar : lugares) {
        std::string cache = rutaCacheDe(lugar);
        std::string cacheLectura = buscaEnUsuarioOInstalacion(cache);
        if (usaCache && existeFichero(cacheLectura) && !posterior(tiempoDe(lugar), tiempoDe(cacheLectura)) &&
            leeCache(cacheLectura, *t)) {
            e.tablas = std::move(t);
            e.origen = cacheLectura;
            e.desdeCache = true;
            anotaBytes(*e.tablas, true);
            return Carga::Bien;
        }
        if (!existeFichero(lugar))
            continue;
        // Opened here rather than through the table of open files: its
        // errors (a full table, a file that does not open) would look for
        // catalogue 0's texts while a catalogue loads. The parser raises
        // nothing, so the file is always closed here, and catalogues are
        // never noted in the usage record anyway.
        FILE* f = std::fopen(lugar.c_str(), "r");
        if (!f) {
            error = formatoC("Cannot read file %s", lugar.c_str());
            return Carga::Error;
        }
        bool bien = false;
        try {
            bien = parseaCatalogo(f, c, *t, error);
        } catch (const std::bad_alloc&) {
            error = "Insufficient memory";
        }
        std::fclose(f);
        // A text that exists but does not parse ends the search; the later folders are not tried
        // in its stead.
        if (!bien)
            return Carga::Error;
        // The result is ignored on purpose of the flow: the tables are already in memory, and
        // without a cache the next load parses the text again.
        escribeCache(resuelveRutaEscritura(cache), *t);
        e.tablas = std::move(t);
        e.origen = lugar;
        e.desdeCache = false;
        anotaBytes(*e.tablas, true);
        return Carga::Bien;
    }
    // Entry 3 is the folder with the language suffix, so the message shows which language was
    // sought. The index depends on the order in lugaresCatalogo.
    error = formatoC("File %s not found", lugares[3].c_str());
    return Carga::NoEncontrado;
}

// The text of (c,g,n) of a loaded catalogue; the slot (or -1) and whether n
// lies within the group.
struct Busqueda {
    int slot = -1;
    bool grupo = false;   // the group is present and n >= 1
    bool dentro = false;  // 1 <= n <= the group's highest number
    bool hayTexto = false;
};
// For a group with primero 40 and mayor 5, n = 3 gives slot 42. n = 7 gives slot 46 with dentro
// false, and hayTexto may still be true there because the slot can belong to another group.
// Callers therefore need dentro as well as hayTexto.
Busqueda busca(const TablasCatalogo& t, int g, int n) {
    Busqueda b;
    if (g < 0 || g >= MAX_GRUPOS || n < 1)
        return b;
    const GrupoCatalogo& gr = t.grupos[static_cast<size_t>(g)];
    // A negative primero marks a group that has no messages.
    if (gr.primero < 0)
        return b;
    b.grupo = true;
    b.dentro = n <= gr.mayor;
    long slot = static_cast<long>(gr.primero) + n - 1;
    if (slot < 0 || slot >= MAX_MENSAJES)
        return b;
    b.slot = static_cast<int>(slot);
    b.hayTexto = t.ocupado[static_cast<size_t>(slot)] != 0;
    return b;
}

// The pointer handed out stays intact until the rotation comes round: the NUM_BUFFERS_MENSAJE-th
// later request writes over it. Callers that keep a text longer must copy it.
char* siguienteBuffer() {
    char* b = estado().buffers[estado().rotacion];
    estado().rotacion = (estado().rotacion + 1) % NUM_BUFFERS_MENSAJE;
    return b;
}

// An empty buffer of the rotation (after a fatal report).
const char* vacio() {
    char* b = siguienteBuffer();
    b[0] = '\0';
    return b;
}

// A load that fails normally raises an error, but a memory failure is only reported and returns,
// so the caller must test tablas again.
void asegura(int c) {
    if (!estado().catalogos[c].tablas)
        cargaCatalogo(c, kNombres[c], true);
}

}  // namespace

TablasCatalogo::TablasCatalogo() { vacia(); }

void TablasCatalogo::vacia() {
    textos.assign(MAX_MENSAJES, std::string());
    ocupado.assign(MAX_MENSAJES, 0);
    grupos.fill(GrupoCatalogo{});
    siguiente = 0;
}

const char* nombreCatalogo(int c) { return c >= 0 && c < NUM_CATALOGOS ? kNombres[c] : ""; }

// Each group starts at the first free slot when its first line is read, and its numbers count from
// there. With 5,1 then 5,3 then 6,1, group 5 starts at slot 0 and fills 0 and 2, and group 6
// starts at 3. The layout expects the lines of a group to stand together. On false the table may
// be partly filled, so it is not to be used.
bool parseaCatalogo(FILE* f, int numero, TablasCatalogo& t, std::string& error) {
    t.vacia();
    // Lines of up to 255 characters, as the suite's own files have them; a
    // longer one goes on as the next line.
    lectura::LectorLineas lector(f, 4 * 255, lectura::Exceso::PARTE);
    std::string bruta;
    bool primera = true;
    while (lector.siguiente(bruta)) {
        const long linea = lector.numero();
        // A byte order mark left in place would stand before the group number and make it read as
        // 0.
        if (primera && bruta.compare(0, 3, "\xEF\xBB\xBF") == 0)
            bruta.erase(0, 3);
        primera = false;
        std::string l = lectura::aUtf8(bruta);
        // Shorter than 5 characters with its line end.
        if (cuentaCaracteres(l) + 1 < 5)
            continue;
        if (t.siguiente >= MAX_MENSAJES) {
            error = "Too many messages in messages file";
            return false;
        }
        // Only the first two commas separate fields, so the text itself may hold commas.
        size_t coma1 = l.find(',');
        size_t coma2 = coma1 == std::string::npos ? std::string::npos : l.find(',', coma1 + 1);
        if (coma2 == std::string::npos) {
            error = "Wrong format at line " + std::to_string(linea);
            return false;
        }
        int grupo = numeroDe(l.substr(0, coma1));
        int num = numeroDe(l.substr(coma1 + 1, coma2 - coma1 - 1));
        if (grupo < 0 || grupo >= MAX_GRUPOS) {
            error = "Invalid group code at line " + std::to_string(linea);
            return false;
        }
        // A number below 1 would name a slot before the group's first.
        if (num < 1) {
            error = "Wrong format at line " + std::to_string(linea);
            return false;
        }
        // The text: after the character that follows the second ',' (the
        // opening quote) up to the last quote of the line.
        size_t inicio = coma2 + 2;
        // In 5,2,"Hola" the commas are at 1 and 3, so inicio is 5, cierre is 9 and four characters
        // are taken. Whatever follows the last quote is ignored. A line with the opening quote
        // alone has cierre 4, below inicio, and is refused; two quotes together give an empty
        // text, which getMensaje later treats as not found.
        size_t cierre = l.rfind('"');
        if (inicio > l.size() || cierre == std::string::npos || cierre < inicio) {
            error = "Wrong format at line " + std::to_string(linea);
            return false;
        }
        std::string texto;
        if (!decodifica(l.substr(inicio, cierre - inicio), linea, texto, error))
            return false;
        // A NUL would cut the text in the binary copy and wherever it is
        // shown: refused as a format fault.
        if (texto.find('\0') != std::string::npos) {
            error = "NUL character in the text at line " + std::to_string(linea);
            return false;
        }
        // Measured after decoding, so an escape such as \n counts as one character.
        if (cuentaCaracteres(texto) >= static_cast<size_t>(MAX_CARACTERES_MENSAJE)) {
            error = formatoC("Message (%d,%d,%d) too long", numero, grupo, num);
            return false;
        }
        GrupoCatalogo& g = t.grupos[static_cast<size_t>(grupo)];
        if (g.primero < 0)
            g.primero = t.siguiente;
        long slot = static_cast<long>(g.primero) + num - 1;
        if (slot >= MAX_MENSAJES) {
            error = "Too many messages in messages file";
            return false;
        }
        // Numbers out of order within a group keep the group's highest, so
        // that no number read before a lower one is lost.
        g.mayor = std::max(g.mayor, num);
        // A group and number that appear twice name the same slot, and the later text stays.
        t.textos[static_cast<size_t>(slot)] = texto;
        t.ocupado[static_cast<size_t>(slot)] = 1;
        // The maximum keeps a lower number read late from pulling the free slot back. In a group
        // starting at 10, the numbers 1, 4, 2 fill slots 10, 13 and 11, and siguiente goes 11, 14,
        // 14.
        t.siguiente = std::max(t.siguiente, static_cast<int>(slot) + 1);
    }
    return true;
}

std::string rutaCacheDe(const std::string& rutaTexto) {
    std::string r = rutaTexto;
    reemplazaExtension(r, "MSB");
    return r;
}

// Writes a header of magic, version and group count, then the number, first slot and highest
// number of each group, then the message count and the slot, length and bytes of each text. Groups
// and slots go out in ascending order because leeCache refuses any other. The first slot and
// highest number take 32 bits, the other numbers 16.
bool escribeCache(const std::string& ruta, const TablasCatalogo& t) {
    std::string d;
    anadeI16(d, MAGIA_CACHE);
    anadeI16(d, 1);
    int g = 0;
    for (const auto& gr : t.grupos)
        if (gr.primero >= 0)
            ++g;
    anadeI16(d, g);
    for (int i = 0; i < MAX_GRUPOS; ++i) {
        const auto& gr = t.grupos[static_cast<size_t>(i)];
        if (gr.primero < 0)
            continue;
        anadeI16(d, i);
        anadeI32(d, gr.primero);
        anadeI32(d, gr.mayor);
    }
    int m = 0;
    for (auto o : t.ocupado)
        m += o ? 1 : 0;
    anadeI16(d, m);
    for (int i = 0; i < MAX_MENSAJES; ++i) {
        if (!t.ocupado[static_cast<size_t>(i)])
            continue;
        const std::string& s = t.textos[static_cast<size_t>(i)];
        anadeI16(d, i);
        // The length includes the terminator: Hola is stored as 5 and five bytes.
        anadeI16(d, static_cast<int>(s.size() + 1));
        d.append(s);
        d += '\0';
    }
    plataforma::FicheroSeguro f(ruta);
    // The whole content is built in memory first, and confirma is reached only after the write
    // succeeded.
    return f.abierto() && f.escribe(d) && f.confirma();
}

// Once a check fails, bien stays false, the loops stop and the table is emptied, so the caller
// gets either a complete catalogue or none. The fields must be read in the order in which
// escribeCache writes them.
bool leeCache(const std::string& ruta, TablasCatalogo& t) {
    t.vacia();
    std::string d;
    if (!plataforma::leeFichero(ruta, d))
        return false;
    LectorBytes r(d);
    int magia = 0, version = 0, g = 0;
    bool bien = r.i16(magia) && magia == MAGIA_CACHE && r.i16(version) && version <= 1 && r.i16(g) && g >= 0 &&
                g <= MAX_GRUPOS;
    int anterior = -1;
    for (int i = 0; bien && i < g; ++i) {
        int grupo = 0, primero = 0, mayor = 0;
        // Strictly rising group numbers rule out duplicates. The bound on mayor keeps the group's
        // last slot, primero + mayor - 1, inside the table.
        bien = r.i16(grupo) && r.i32(primero) && r.i32(mayor) && grupo > anterior && grupo < MAX_GRUPOS &&
               primero >= 0 && primero < MAX_MENSAJES && mayor >= 1 && mayor <= MAX_MENSAJES - primero;
        if (bien) {
            t.grupos[static_cast<size_t>(grupo)] = {primero, mayor};
            anterior = grupo;
        }
    }
    int m = 0;
    bien = bien && r.i16(m) && m >= 0 && m <= MAX_MENSAJES;
    anterior = -1;
    for (int i = 0; bien && i < m; ++i) {
        int slot = 0, largo = 0;
        std::string bytes;
        // The length counts the terminator, so it is at least 1, which also makes bytes.back()
        // valid. The upper bound allows four bytes per character, the longest form in UTF-8.
        bien = r.i16(slot) && r.i16(largo) && slot > anterior && slot < MAX_MENSAJES && largo >= 1 &&
               largo <= 4 * MAX_CARACTERES_MENSAJE && r.bytes(static_cast<size_t>(largo), bytes) &&
               bytes.back() == '\0';
        if (bien) {
            bytes.pop_back();
            // The terminator is already removed, so a NUL found now lies inside the text and the
            // cache is refused.
            bien = esTextoValido(bytes);
        }
        if (bien) {
            t.textos[static_cast<size_t>(slot)] = bytes;
            t.ocupado[static_cast<size_t>(slot)] = 1;
            anterior = slot;
        }
    }
    // Bytes left over after the last message also make the file invalid.
    bien = bien && r.alFinal();
    if (!bien)
        t.vacia();
    return bien;
}

// The order is the search order of cargaSilenciosa. For module folder /a/b/c, file DIR.MSG and
// suffix .en, the places are /a/b/c/support/DIR.MSG, /a/b/c/DIR.MSG, /a/support/DIR.MSG,
// /a/b/support.en/DIR.MSG and /support.en/DIR.MSG. Only the last two depend on the language.
std::vector<std::string> lugaresCatalogo(const std::string& carpetaModulo, const std::string& nombre,
                                         const std::string& sufijo) {
    std::string m = normalizaSeparadores(carpetaModulo);
    if (m.empty() || m.back() != '/')
        m += '/';
    std::string f = normalizaSeparadores(nombre);
    // A leading slash or a drive letter with its colon marks a full path, which is then tried
    // first as given.
    bool absoluto = !f.empty() && (f[0] == '/' || (f.size() > 1 && f[1] == ':'));
    std::vector<std::string> r = {absoluto ? f : m + "support/" + f, m + f, m + "../../support/" + f,
                                  m + "../support" + sufijo + "/" + f, m + "../../../support" + sufijo + "/" + f};
    // Without the ".." steps: the paths users read in the messages, and those
    // the user's copies are made from.
    for (auto& x : r)
        x = std::filesystem::path(x).lexically_normal().string();
    return r;
}

void cargaCatalogo(int c, const char* nombre, bool usaCache) {
    if (c < 0 || c >= NUM_CATALOGOS || !nombre)
        return;
    std::string error;
    Carga r = cargaSilenciosa(c, nombre, usaCache, error);
    if (r == Carga::Bien)
        return;
    if (r == Carga::NoEncontrado) {
        // The next attempt looks for the Spanish files.
        EnteroConf idioma("General", "Idioma", 0, 0, 0);
        // This changes the stored setting as well as the remembered one. The error below is still
        // raised, so the current request fails and only later ones use the folders without a
        // suffix.
        idioma.setValor(0);
        estado().idiomaVisto = 0;
    }
    // Lack of memory is reported and the function returns normally with no tables loaded; the
    // other errors leave through lanzaError.
    if (error == "Insufficient memory" || error == "Cannot load message") {
        anotaErrorFatal(error.c_str());
        return;
    }
    lanzaError(error.c_str());
}

void descargaCatalogo(int c) {
    if (c < 0 || c >= NUM_CATALOGOS)
        return;
    EstadoCatalogo& e = estado().catalogos[c];
    // The bytes are taken off while the tables still exist to be counted. formatosVistos is
    // cleared too, because its slots were checked against the texts now dropped.
    if (e.tablas)
        anotaBytes(*e.tablas, false);
    e.tablas.reset();
    e.origen.clear();
    e.formatosVistos.clear();
}

void descargaCatalogos() {
    for (int c = 0; c < NUM_CATALOGOS; ++c)
        descargaCatalogo(c);
}

bool catalogoCargado(int c) { return c >= 0 && c < NUM_CATALOGOS && estado().catalogos[c].tablas != nullptr; }

std::string origenCatalogo(int c, bool* desdeCache) {
    if (!catalogoCargado(c))
        return std::string();
    // The flag is written only for a loaded catalogue; otherwise the caller's variable keeps its
    // value.
    if (desdeCache)
        *desdeCache = estado().catalogos[c].desdeCache;
    return estado().catalogos[c].origen;
}

size_t bytesCatalogos() { return estado().bytes; }

const char* getMensaje(int c, int g, int n) {
    if (c < 0 || c >= NUM_CATALOGOS) {
        anotaErrorFatal(formatoC("Message file %d not loaded", c).c_str());
        return vacio();
    }
    asegura(c);
    if (!estado().catalogos[c].tablas)
        return vacio();  // a fatal report was made
    Busqueda b = busca(*estado().catalogos[c].tablas, g, n);
    bool bien = b.hayTexto && b.dentro && !estado().catalogos[c].tablas->textos[static_cast<size_t>(b.slot)].empty();
    if (!bien) {
        // Perhaps the catalogue changed since it was loaded: once more, from the text.
        cargaCatalogo(c, kNombres[c], false);
        if (!estado().catalogos[c].tablas)
            return vacio();
        // The reload replaced the tables, so the earlier slot no longer counts.
        b = busca(*estado().catalogos[c].tablas, g, n);
    }
    // A number above the group's highest is reported as not found; a missing group, a number below
    // 1 or a gap is an invalid index. If the highest is 5, then 7 gets the first error and an
    // undefined 3 the second. The order matters: after both checks the slot is valid for the
    // lookups below.
    if (b.grupo && !b.dentro)
        lanzaError(formatoC("Message (%d,%d,%d) not found", c, g, n).c_str());
    if (!b.hayTexto)
        lanzaError(formatoC("Invalid message index (%d,%d,%d)", c, g, n).c_str());
    if (estado().catalogos[c].tablas->textos[static_cast<size_t>(b.slot)].empty())
        lanzaError(formatoC("Message (%d,%d,%d) not found", c, g, n).c_str());
    // Every text was checked to hold fewer than 180 characters, so it fits whole.
    const std::string& texto = estado().catalogos[c].tablas->textos[static_cast<size_t>(b.slot)];
    static_assert(4 * MAX_CARACTERES_MENSAJE < TAM_MENSAJE, "a message fits in a rotating buffer");
    char* buffer = siguienteBuffer();
    std::memcpy(buffer, texto.c_str(), std::min(texto.size() + 1, static_cast<size_t>(TAM_MENSAJE)));
    buffer[TAM_MENSAJE - 1] = '\0';
    return buffer;
}

// Reports failure by its result instead of raising, and copies the text without using a rotating
// buffer. error is filled only when the load fails, not when the message is missing. There is no
// second attempt from the text file.
bool buscaMensajeSilencioso(int c, int g, int n, std::string& texto, std::string* error) {
    if (c < 0 || c >= NUM_CATALOGOS)
        return false;
    if (!estado().catalogos[c].tablas) {
        std::string e;
        if (cargaSilenciosa(c, kNombres[c], true, e) != Carga::Bien) {
            if (error)
                *error = e;
            return false;
        }
    }
    Busqueda b = busca(*estado().catalogos[c].tablas, g, n);
    if (!b.dentro || !b.hayTexto)
        return false;
    texto = estado().catalogos[c].tablas->textos[static_cast<size_t>(b.slot)];
    return !texto.empty();
}

// Reduces a text to one letter per conversion and compares the result with the expected list.
// "%-5.2f de %3d%%" gives "fd", since a doubled percent sign takes no argument. Number and order
// must both match, and a null text counts as one without conversions.
bool conversionesValidas(const char* texto, const char* esperadas) {
    std::string vistas;
    for (const char* p = texto; p && *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        // Flags, width and precision (no '*': a value would be taken from
        // the arguments), then the length and the conversion.
        while (*p && std::strchr("-+ #0", *p))
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.') {
            ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        bool largo = false;
        while (*p == 'l' || *p == 'h') {
            largo = true;
            ++p;
        }
        // A text cut off after its percent sign arrives here at the terminator and returns, so the
        // loop's ++p does not step past the end.
        switch (*p) {
        case 'd':
        case 'i': vistas += 'd'; break;
        // %ls would ask for a wide string. The '?' appears in no list of conversionesEsperadas, so
        // such a text is refused.
        case 's': vistas += largo ? '?' : 's'; break;
        case 'c': vistas += largo ? '?' : 'c'; break;
        case 'f':
        case 'e':
        case 'g': vistas += 'f'; break;
        default: return false;  // %n, '*', an unknown or a cut conversion
        }
    }
    return vistas == (esperadas ? esperadas : "");
}

// One letter stands for each argument, in call order: "dddsddd" is three integers, a string and
// three integers. A message not listed expects no arguments, so a new one with conversions needs
// an entry here before getFormato accepts it.
const char* conversionesEsperadas(int c, int g, int n) {
    // The patterns of the toolkit and what their callers pass.
    static const struct {
        int c, g, n;
        const char* conversiones;
    } kTabla[] = {
        {0, 0, 3, "s"},
        {0, 0, 4, "s"},
        {0, 0, 11, "s"},
        {0, 0, 47, "s"},
        {0, 0, 84, "s"},
        {0, 0, 85, "s"},
        {0, 0, 95, "s"},
        {0, 0, 98, "s"},
        {0, 0, 99, "s"},
        {0, 0, 117, "s"},
        {0, 0, 118, "s"},
        {0, 0, 121, "s"},
        {0, 0, 124, "sds"},
        {0, 0, 125, "ss"},
        {0, 5, 2, "s"},
        {0, 5, 3, "s"},
        {0, 110, 1, "s"},
        {1, 177, 1, "dddsddd"},
        {0, 1, 3, "ss"},
        {0, 1, 7, "d"},
        {0, 102, 25, "s"},
        {28, 1, 14, "dd"},
        {28, 1, 15, "dd"},
        {28, 1, 19, "sd"},
        {28, 1, 121, "sdd"},
        {28, 1, 122, "s"},
        {28, 1, 123, "s"},
        {28, 1, 124, "s"},
        {28, 1, 125, "s"},
        {28, 1, 126, "s"},
        // The listings' printer and documents.
        {0, 113, 2, "s"},
        {0, 1, 10, "s"},
        {0, 1, 11, "s"},
        {0, 102, 26, "d"},
        {0, 102, 27, "d"},
        {0, 102, 33, "d"},
        {0, 0, 75, "s"},
        {0, 0, 76, "d"},
    };
    for (const auto& e : kTabla)
        if (e.c == c && e.g == g && e.n == n)
            return e.conversiones;
    return "";
}

// Checks a text before it serves as a printf pattern, because a conversion without a matching
// argument would read arguments that were never passed.
const char* getFormato(int c, int g, int n) {
    const char* t = getMensaje(c, g, n);
    if (c < 0 || c >= NUM_CATALOGOS || !estado().catalogos[c].tablas)
        return t;
    const char* esperadas = conversionesEsperadas(c, g, n);
    Busqueda b = busca(*estado().catalogos[c].tablas, g, n);
    // A pattern is checked once per load; unloading the catalogue clears the set.
    if (estado().catalogos[c].formatosVistos.count(b.slot))
        return t;
    // A mismatch gets one reload from the text file, bypassing the cache. The text must be fetched
    // again, since t still points to the old copy.
    if (!conversionesValidas(t, esperadas)) {
        cargaCatalogo(c, kNombres[c], false);
        t = getMensaje(c, g, n);
        if (!conversionesValidas(t, esperadas))
            lanzaError(formatoC("Message (%d,%d,%d) not found", c, g, n).c_str());
    }
    estado().catalogos[c].formatosVistos.insert(b.slot);
    return t;
}

// The arguments must have the types listed in conversionesEsperadas. The pattern is copied because
// its rotating buffer can be reused, and the result is limited to what TAM_MENSAJE holds.
std::string formateaMensaje(int c, int g, int n, ...) {
    std::string patron = getFormato(c, g, n);
    va_list args;
    va_start(args, n);
    std::string t = plataforma::formateaV(patron.c_str(), args);
    va_end(args);
    char b[TAM_MENSAJE];
    copiaCaracteres(b, sizeof b, t.c_str(), sizeof b);
    return b;
}

// Reads the setting anew at each call, unlike idiomaRecordado, so cambioIdioma can compare the
// two.
int idiomaActual() {
    EnteroConf idioma("General", "Idioma", 0, 0, 0);
    return idioma.getValor();
}

std::string sufijoIdioma(int idioma) {
    switch (idioma) {
    case 1: return ".en";
    case 2: return ".de";
    case 3: return ".pt";
    default: return "";
    }
}

// A change is reported once: with 0 remembered and 1 set, the first call gives true and the next
// false. Before any language is remembered the answer is false. Loaded catalogues keep their texts
// until they are unloaded.
bool cambioIdioma() {
    int actual = idiomaActual();
    bool cambio = estado().idiomaVisto >= 0 && actual != estado().idiomaVisto;
    estado().idiomaVisto = actual;
    return cambio;
}

void anadeSufijoIdioma(std::string& ruta) {
    std::string s = sufijoIdioma(idiomaRecordado());
    if (ruta.empty() || s.empty())
        return;
    // The suffix belongs to the folder name, so it goes before a final separator: support/ becomes
    // support.en/.
    if (ruta.back() == '/' || ruta.back() == '\\')
        ruta.insert(ruta.size() - 1, s);
    else
        ruta += s;
}

// The pointer refers to a shared string that the next call overwrites. A null path gives an empty
// text.
const char* anadeSufijoIdiomaCopia(const char* ruta) {
    std::string& copia = estadoBase().devueltos.rutaIdioma;
    copia = ruta ? ruta : "";
    anadeSufijoIdioma(copia);
    return copia.c_str();
}

}  // namespace galerix
