/*
 * Keeps a registry tree in memory and converts it to and from .reg text. Keys live in one flat
 * ordered map under their full lowercased path, so a parent exists merely because a longer path
 * starts with it; each entry keeps its spelling, its values in order and the lines that could not
 * be read as values. Reading decodes the bytes, joins continued hex lists into logical lines and
 * then fills the tree through the same write method that callers use. Writing walks the map and
 * puts the kept lines back at their recorded positions among the values.
 */
#include "platform/registry/arbol_registro.h"

#include "platform/codificacion.h"
#include "platform/lectura.h"
#include "platform/texto.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

namespace plataforma {

// The data carries its closing zero byte, so an empty text is one zero byte and not empty data;
// textoLiteralPosible requires that zero.
ValorRegistro ValorRegistro::texto(const std::string& t) {
    ValorRegistro v;
    v.tipo = REG_SZ;
    v.datos.assign(t.begin(), t.end());
    v.datos.push_back(0);
    return v;
}

// Lowest byte first whatever the machine's order: 0x12345678 is stored as 78 56 34 12. aTexto puts
// the bytes together again the same way.
ValorRegistro ValorRegistro::entero(uint32_t n) {
    ValorRegistro v;
    v.tipo = REG_DWORD;
    v.datos = {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>((n >> 8) & 0xFF),
               static_cast<uint8_t>((n >> 16) & 0xFF), static_cast<uint8_t>((n >> 24) & 0xFF)};
    return v;
}

// Stops at the first zero byte or at the end of the data, whichever comes first, and does not look
// at the type.
std::string ValorRegistro::comoTexto() const {
    std::string t;
    for (uint8_t c : datos) {
        if (c == 0)
            break;
        t.push_back(static_cast<char>(c));
    }
    return t;
}

// Only A to Z change, so UTF-8 bytes stay whole and the result is as long as the input. subclaves
// relies on that equal length to cut the spelled name at an offset measured on the lowercased one.
std::string ArbolRegistro::minusculas(const std::string& t) {
    std::string r = t;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Drops leading, doubled and final backslashes, so that "\A\\B\" becomes "A\B". The empty result
// stands for the root.
std::string ArbolRegistro::normalizaClave(const std::string& clave) {
    std::string r;
    for (char c : clave) {
        if (c == '\\' && (r.empty() || r.back() == '\\'))
            continue;
        r.push_back(c);
    }
    while (!r.empty() && r.back() == '\\')
        r.pop_back();
    return r;
}

bool ArbolRegistro::existeClave(const std::string& clave) const {
    const std::string k = minusculas(normalizaClave(clave));
    // The root exists even in an empty tree.
    if (k.empty())
        return true;
    if (claves_.count(k))
        return true;
    // A key never created itself still exists when something hangs below it. The first entry not
    // less than "k\" is enough to tell, because the paths with that prefix are contiguous in the
    // map.
    auto it = claves_.lower_bound(k + "\\");
    return it != claves_.end() && it->first.compare(0, k.size() + 1, k + "\\") == 0;
}

// The pointer leads into the tree's own data, not to a copy, so it must not be held across a
// change to the tree. Null means that either the key or the value is missing.
const ValorRegistro* ArbolRegistro::busca(const std::string& clave, const std::string& nombre) const {
    auto it = claves_.find(minusculas(normalizaClave(clave)));
    if (it == claves_.end())
        return nullptr;
    const std::string n = minusculas(nombre);
    for (const auto& par : it->second.valores)
        if (minusculas(par.first) == n)
            return &par.second;
    return nullptr;
}

// The first spelling of a key stays: creating "Soft" and later "SOFT" gives one entry named
// "Soft". Parents get no entry of their own.
ArbolRegistro::Clave& ArbolRegistro::creaClave(const std::string& clave) {
    const std::string canonica = normalizaClave(clave);
    Clave& c = claves_[minusculas(canonica)];
    if (c.nombre.empty())
        c.nombre = canonica;
    return c;
}

// Replacing a value leaves its place in the list and the spelling of its name as they were; only a
// new name goes to the end. The positions of the kept lines count on that order.
void ArbolRegistro::escribe(const std::string& clave, const std::string& nombre, const ValorRegistro& valor) {
    Clave& c = creaClave(clave);
    const std::string n = minusculas(nombre);
    for (auto& par : c.valores) {
        if (minusculas(par.first) == n) {
            par.second = valor;
            return;
        }
    }
    c.valores.emplace_back(nombre, valor);
}

bool ArbolRegistro::borraValor(const std::string& clave, const std::string& nombre) {
    auto it = claves_.find(minusculas(normalizaClave(clave)));
    if (it == claves_.end())
        return false;
    const std::string n = minusculas(nombre);
    auto& v = it->second.valores;
    for (auto p = v.begin(); p != v.end(); ++p) {
        if (minusculas(p->first) == n) {
            v.erase(p);
            return true;
        }
    }
    return false;
}

bool ArbolRegistro::borraClave(const std::string& clave) {
    const std::string k = minusculas(normalizaClave(clave));
    bool alguna = false;
    // The whole map is walked because a key and its descendants need not be neighbours: "a-b"
    // sorts between "a" and "a\c". The backslash in the comparison keeps "ab" from being removed
    // along with "a".
    for (auto it = claves_.begin(); it != claves_.end();) {
        if (it->first == k || (it->first.size() > k.size() && it->first.compare(0, k.size() + 1, k + "\\") == 0)) {
            it = claves_.erase(it);
            alguna = true;
        } else {
            ++it;
        }
    }
    return alguna;
}

// Gives the direct children only, each once whatever its case. With just "A\B\C" stored, the
// children of "A" are "B", although "A\B" has no entry. The spelling returned is that of the first
// entry met.
std::vector<std::string> ArbolRegistro::subclaves(const std::string& clave) const {
    const std::string canonica = normalizaClave(clave);
    const std::string prefijo = canonica.empty() ? std::string() : minusculas(canonica) + "\\";
    std::vector<std::string> r;
    std::set<std::string> vistas;
    for (auto it = claves_.lower_bound(prefijo); it != claves_.end(); ++it) {
        if (it->first.compare(0, prefijo.size(), prefijo) != 0)
            break;
        // The map key matched the prefix in lowercase; the same offset in the spelled name gives
        // the rest with its original case.
        const std::string resto = it->second.nombre.substr(prefijo.size());
        const std::string hija = resto.substr(0, resto.find('\\'));
        // The name is empty when the root is being listed and has an entry of its own; that entry
        // is not its own child.
        if (!hija.empty() && vistas.insert(minusculas(hija)).second)
            r.push_back(hija);
    }
    return r;
}

// Names come in stored order, with an empty one for the default value, written "@" in .reg text. A
// missing key gives an empty list, just as a key without values does.
std::vector<std::string> ArbolRegistro::nombresValores(const std::string& clave) const {
    std::vector<std::string> r;
    auto it = claves_.find(minusculas(normalizaClave(clave)));
    if (it != claves_.end())
        for (const auto& par : it->second.valores)
            r.push_back(par.first);
    return r;
}

namespace {

// Escapes just the backslash and the quote, which leeCitado undoes: a"b\c is written as "a\"b\\c".
std::string citaTexto(const std::string& t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '\\' || c == '"')
            r.push_back('\\');
        r.push_back(c);
    }
    r.push_back('"');
    return r;
}

// A text that reads back as it stands when written between quotes: one line
// of valid UTF-8 (a line that is not is read as windows-1252).
bool textoLiteralPosible(const ValorRegistro& v) {
    if (v.tipo != REG_SZ || v.datos.empty() || v.datos.back() != 0)
        return false;
    // The closing zero is left out of the check. A zero further in would cut the text short in
    // comoTexto, and a line break would split the value over two lines of the file.
    for (size_t i = 0; i + 1 < v.datos.size(); ++i) {
        const uint8_t c = v.datos[i];
        if (c == 0 || c == '\n' || c == '\r')
            return false;
    }
    const std::string t(v.datos.begin(), v.datos.end() - 1);
    bool suelto = false;
    for (size_t pos = 0; pos < t.size() && !suelto;)
        codificacion::siguienteCaracter(t, pos, suelto);
    return !suelto;
}

// Two lowercase digits a byte, with commas between: the bytes 1 and 255 give "01,ff". No data
// gives an empty text, which leeBytesHex reads back as no data.
std::string hexadecimal(const std::vector<uint8_t>& datos) {
    std::string r;
    char dos[4];
    for (size_t i = 0; i < datos.size(); ++i) {
        std::snprintf(dos, sizeof dos, "%02x", datos[i]);
        if (i)
            r.push_back(',');
        r += dos;
    }
    return r;
}

// Reads a quoted text at t[i] ('"' expected); advances i past the closing quote.
bool leeCitado(const std::string& t, size_t& i, std::string& salida) {
    if (i >= t.size() || t[i] != '"')
        return false;
    // Without a closing quote the result is false, but the output still holds what was read up to
    // the end; deTexto uses it to recover such a text.
    ++i;
    salida.clear();
    while (i < t.size()) {
        char c = t[i++];
        // Whatever follows a backslash is taken literally, so \n gives the letter n and not a line
        // break. A backslash that is the last character stands for itself.
        if (c == '\\' && i < t.size()) {
            salida.push_back(t[i++]);
        } else if (c == '"') {
            return true;
        } else {
            salida.push_back(c);
        }
    }
    return false;
}

// Blanks and commas are skipped wherever they fall between bytes, which lets joined lines keep
// their indentation. An empty list is valid; on failure the bytes read so far stay in the output.
bool leeBytesHex(const std::string& t, std::vector<uint8_t>& bytes) {
    bytes.clear();
    size_t i = 0;
    while (i < t.size()) {
        while (i < t.size() && (t[i] == ' ' || t[i] == ',' || t[i] == '\t'))
            ++i;
        if (i >= t.size())
            break;
        // A single digit left at the end is refused, not read as a byte.
        if (i + 1 >= t.size())
            return false;
        const int a = valorHexadecimal(t[i]), b = valorHexadecimal(t[i + 1]);
        if (a < 0 || b < 0)
            return false;
        bytes.push_back(static_cast<uint8_t>(a * 16 + b));
        i += 2;
    }
    return true;
}

// Chooses the type by how the text starts, with the prefixes in lowercase. False leaves it to
// deTexto whether the line can still be read as text or must be kept.
bool leeValor(const std::string& t, ValorRegistro& v) {
    if (!t.empty() && t[0] == '"') {
        size_t i = 0;
        std::string s;
        if (!leeCitado(t, i, s))
            return false;
        v = ValorRegistro::texto(s);
        return true;
    }
    if (t.compare(0, 6, "dword:") == 0) {
        const std::string h = t.substr(6);
        // At most eight digits, so the sum below cannot overflow 32 bits. Fewer are accepted:
        // "dword:1f" is 31.
        if (h.empty() || h.size() > 8)
            return false;
        uint32_t n = 0;
        for (char c : h) {
            const int d = valorHexadecimal(c);
            if (d < 0)
                return false;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        v = ValorRegistro::entero(n);
        return true;
    }
    if (t.compare(0, 4, "hex:") == 0) {
        v.tipo = REG_BINARY;
        return leeBytesHex(t.substr(4), v.datos);
    }
    if (t.compare(0, 4, "hex(") == 0) {
        const size_t cierre = t.find("):");
        if (cierre == std::string::npos)
            return false;
        // The digits in parentheses are the type in hexadecimal: "hex(10):" is type 16.
        uint32_t tipo = 0;
        for (size_t i = 4; i < cierre; ++i) {
            const int d = valorHexadecimal(t[i]);
            if (d < 0)
                return false;
            tipo = tipo * 16 + static_cast<uint32_t>(d);
        }
        v.tipo = tipo;
        return leeBytesHex(t.substr(cierre + 2), v.datos);
    }
    return false;
}

bool esBlanco(char c) { return c == ' ' || c == '\t'; }

size_t saltaBlancos(const std::string& t, size_t i) {
    while (i < t.size() && esBlanco(t[i]))
        ++i;
    return i;
}

// True when the line is a value whose data is a hex list ("hex:" or
// "hex(n):"), the only kind of line that goes on over a final '\'.
bool esListaHex(const std::string& linea) {
    size_t i = saltaBlancos(linea, 0);
    std::string nombre;
    if (i < linea.size() && linea[i] == '@')
        ++i;
    else if (!leeCitado(linea, i, nombre))
        return false;
    i = saltaBlancos(linea, i);
    if (i >= linea.size() || linea[i] != '=')
        return false;
    // The position is at most the length of the line, which the comparisons below need: compare
    // throws when it starts beyond the end.
    i = saltaBlancos(linea, i + 1);
    if (linea.compare(i, 4, "hex:") == 0)
        return true;
    if (linea.compare(i, 4, "hex(") != 0)
        return false;
    for (i += 4; i < linea.size() && valorHexadecimal(linea[i]) >= 0; ++i) {
    }
    return linea.compare(i, 2, "):") == 0;
}

// A line that carries on a hex list: hex digits, commas and blanks, with at
// least one digit (and perhaps its own final '\').
bool continuaListaHex(const std::string& linea) {
    // A digit is required so that a blank line, or one of commas alone, ends the list. A backslash
    // passes only when nothing but blanks follows it.
    bool digito = false;
    for (size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (valorHexadecimal(c) >= 0)
            digito = true;
        else if (c != ',' && !esBlanco(c) && !(c == '\\' && linea.find_first_not_of(" \t", i + 1) == std::string::npos))
            return false;
    }
    return digito;
}

// Without the blanks at its end, the line ends in '\'.
bool acabaEnBarra(const std::string& linea) {
    const size_t ultimo = linea.find_last_not_of(" \t");
    return ultimo != std::string::npos && linea[ultimo] == '\\';
}

struct LineaLogica {
    int numero;         // of its first line in the file
    std::string texto;  // a hex list's lines joined, without their '\'
    std::string tal;    // as it stands in the file (its lines joined by LF)
};

// The logical lines of .reg text. A line ends at LF; every CR just before it
// belongs to the line end. A hex list goes on over a final '\' into lines
// that carry it on; any other line ends at its line end.
std::vector<LineaLogica> lineasLogicas(const std::string& texto) {
    std::vector<std::string> fisicas;
    // A last line without LF counts too, while an LF at the very end adds no empty line after it.
    for (size_t i = 0; i < texto.size();) {
        size_t fin = texto.find('\n', i);
        const size_t siguiente = fin == std::string::npos ? texto.size() : fin + 1;
        if (fin == std::string::npos)
            fin = texto.size();
        while (fin > i && texto[fin - 1] == '\r')
            --fin;
        fisicas.push_back(texto.substr(i, fin - i));
        i = siguiente;
    }
    std::vector<LineaLogica> lineas;
    for (size_t i = 0; i < fisicas.size(); ++i) {
        // The number is taken before the loop below moves the index over the continuation lines,
        // so notices name the first line of a list.
        LineaLogica l{static_cast<int>(i) + 1, fisicas[i], fisicas[i]};
        if (esListaHex(l.texto)) {
            while (acabaEnBarra(l.texto) && i + 1 < fisicas.size() && continuaListaHex(fisicas[i + 1])) {
                l.texto.erase(l.texto.find_last_not_of(" \t"));
                l.texto += fisicas[++i];
                l.tal += "\n" + fisicas[i];
            }
        }
        // Converted only after joining, so that the encoding is settled once for the whole logical
        // line.
        l.texto = lectura::aUtf8(l.texto);
        l.tal = lectura::aUtf8(l.tal);
        lineas.push_back(std::move(l));
    }
    return lineas;
}

// The text of the file as UTF-8 bytes: a UTF-16 file (as Windows' regedit
// exports, with its byte order mark) is decoded; a UTF-8 byte order mark is
// dropped.
std::string sinMarcaDeOrden(const std::string& texto) {
    if (texto.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return texto.substr(3);
    const bool le = texto.compare(0, 2, "\xFF\xFE") == 0;
    if (!le && texto.compare(0, 2, "\xFE\xFF") != 0)
        return texto;
    // Reads one 16-bit unit in the file's byte order; the caller must make sure that two bytes are
    // left at the index.
    const auto unidad = [&](size_t i) {
        const auto a = static_cast<unsigned char>(texto[i]), b = static_cast<unsigned char>(texto[i + 1]);
        return static_cast<uint32_t>(le ? a | b << 8 : a << 8 | b);
    };
    std::string r;
    // Starts after the two bytes of the mark; an odd byte at the end is dropped.
    for (size_t i = 2; i + 1 < texto.size(); i += 2) {
        uint32_t c = unidad(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < texto.size() && unidad(i + 2) >= 0xDC00 && unidad(i + 2) < 0xE000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            // The index then skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (unidad(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;  // half of a pair
        }
        codificacion::anadeUtf8(r, c);
    }
    return r;
}

}  // namespace

std::string ArbolRegistro::aTexto(const char* nombreRaiz) const {
    std::string r = "Windows Registry Editor Version 5.00\n";
    // A kept hex list whose last line ends in '\' would go on into a kept
    // line after it that looks like more of the list (the two came apart in
    // the file, with values between them): a blank line keeps them apart.
    bool listaAbierta = false;
    const auto conservada = [&](const std::string& l) {
        // A kept entry may span several file lines; its first one shows whether it would be taken
        // as more of an open list.
        if (listaAbierta && continuaListaHex(l.substr(0, l.find('\n'))))
            r += "\n";
        r += l + "\n";
        listaAbierta = acabaEnBarra(l) && esListaHex(l.substr(0, l.find('\n')));
    };
    for (const std::string& l : preambulo_)
        conservada(l);
    char linea[32];
    for (const auto& par : claves_) {
        const Clave& c = par.second;
        r += "\n[";
        r += nombreRaiz;
        r += "\\";
        r += c.nombre;
        r += "]\n";
        listaAbierta = false;
        size_t suelta = 0;
        // Writes the kept lines due before value n. A line kept after two values has position 2
        // and comes out just before the third, so comments stay beside the values they
        // accompanied.
        const auto sueltasHasta = [&](size_t n) {
            for (; suelta < c.lineas.size() && c.lineas[suelta].first <= n; ++suelta)
                conservada(c.lineas[suelta].second);
        };
        for (size_t k = 0; k < c.valores.size(); ++k) {
            sueltasHasta(k);
            // A value line written here ends in a quote, a digit or a colon, never in a backslash,
            // so no list stays open after it.
            listaAbierta = false;
            const auto& v = c.valores[k];
            r += v.first.empty() ? std::string("@") : citaTexto(v.first);
            r += "=";
            const ValorRegistro& x = v.second;
            // The readable forms are used only when they give back the same type and bytes. A text
            // with a line break, or a REG_DWORD whose data is not four bytes long, falls through
            // to the last branch, which spells out type and bytes.
            if (textoLiteralPosible(x)) {
                r += citaTexto(x.comoTexto());
            } else if (x.tipo == REG_DWORD && x.datos.size() == 4) {
                const uint32_t n = static_cast<uint32_t>(x.datos[0]) | (static_cast<uint32_t>(x.datos[1]) << 8) |
                                   (static_cast<uint32_t>(x.datos[2]) << 16) |
                                   (static_cast<uint32_t>(x.datos[3]) << 24);
                std::snprintf(linea, sizeof linea, "dword:%08x", n);
                r += linea;
            } else if (x.tipo == REG_BINARY) {
                r += "hex:" + hexadecimal(x.datos);
            } else {
                std::snprintf(linea, sizeof linea, "hex(%x):", x.tipo);
                r += linea + hexadecimal(x.datos);
            }
            r += "\n";
        }
        // The rest: lines after the last value, those marked SIZE_MAX, and those whose position
        // lies beyond the values that remain after deletions.
        sueltasHasta(SIZE_MAX);
    }
    return r;
}

// Replaces the whole content of the tree. Each logical line either opens a key, writes a value to
// the open one, or is kept for aTexto to write again; line numbers and reasons go to the notices
// when the caller passes a list.
void ArbolRegistro::deTexto(const std::string& texto, std::vector<std::pair<int, std::string>>* avisos) {
    vacia();
    const auto avisa = [&](int numero, const std::string& que) {
        if (avisos != nullptr)
            avisos->emplace_back(numero, que);
    };
    Clave* clave = nullptr;                                          // the key the value lines belong to
    std::vector<std::pair<size_t, std::string>>* sueltas = nullptr;  // where kept lines go
    bool cabecera = true;
    for (const LineaLogica& leida : lineasLogicas(sinMarcaDeOrden(texto))) {
        const int numero = leida.numero;
        const std::string& original = leida.texto;
        const size_t p = saltaBlancos(original, 0);
        const std::string linea = original.substr(p);
        const auto guarda = [&](const std::string& l) {
            // Before the first key, lines go to the preamble. After a key line that was refused,
            // they stay with the last good key, marked SIZE_MAX so that they follow its values.
            if (sueltas == nullptr)
                preambulo_.push_back(l);
            else
                sueltas->emplace_back(clave != nullptr ? clave->valores.size() : SIZE_MAX, l);
        };
        // A line not understood is kept as it stands in the file.
        const auto conserva = [&](const std::string& por) {
            guarda(leida.tal);
            avisa(numero, por + "; se conserva tal cual: " + original);
        };
        // Blank lines are not kept; aTexto puts its own before each key.
        if (linea.empty())
            continue;
        // The header counts only as the first line that is not blank; further down the same words
        // are treated as any other line. Both headers are accepted, and aTexto writes the first.
        if (cabecera && (linea == "Windows Registry Editor Version 5.00" || linea == "REGEDIT4")) {
            cabecera = false;
            continue;
        }
        cabecera = false;
        // Comments are kept with their indentation and give no notice.
        if (linea[0] == ';') {
            guarda(original);
            continue;
        }
        if (linea[0] == '[') {
            // The last bracket closes the key, so a name may itself contain ']'.
            const size_t fin = linea.rfind(']');
            if (fin == std::string::npos || linea.size() < 2 || linea[1] == '-') {
                // Later value lines cannot go to the key before: they are kept as they stand.
                clave = nullptr;
                conserva(fin == std::string::npos ? "clave sin ']'" : "orden de borrar una clave");
                continue;
            }
            std::string ruta = linea.substr(1, fin - 1);
            // "[HKEY_CURRENT_USER\Software\X]" leaves "Software\X"; the root's name alone leaves
            // an empty path, the root key itself.
            const size_t barra = ruta.find('\\');
            // Drop the root's name; the file itself says which root it is.
            ruta = (barra == std::string::npos) ? std::string() : ruta.substr(barra + 1);
            // A key that appears twice in the file goes on in the same entry, so its values and
            // kept lines add up.
            clave = &creaClave(normalizaClave(ruta));
            sueltas = &clave->lineas;
            continue;
        }
        if (clave == nullptr) {
            conserva("valor fuera de una clave");
            continue;
        }
        // Stays empty for '@', the default value.
        std::string nombre;
        size_t j = 0;
        if (linea[0] == '@') {
            j = 1;
        } else if (!leeCitado(linea, j, nombre)) {
            conserva("no se entiende");
            continue;
        }
        j = saltaBlancos(linea, j);
        if (j >= linea.size() || linea[j] != '=') {
            conserva("falta el '='");
            continue;
        }
        std::string resto = linea.substr(saltaBlancos(linea, j + 1));
        while (!resto.empty() && esBlanco(resto.back()))
            resto.pop_back();
        ValorRegistro v;
        // Tested first, because the fallback for unquoted text further down would otherwise store
        // a "-".
        if (resto == "-") {
            conserva("orden de borrar un valor");
        } else if (leeValor(resto, v)) {
            // The stored name leads back to the same entry, so the pointer to the open key stays
            // good. A name repeated in the file keeps its first place and takes the last data.
            escribe(clave->nombre, nombre, v);
        } else if (!resto.empty() && resto[0] == '"') {
            // No closing quote: the text runs to the end of the line.
            size_t k = 0;
            std::string s;
            // The result is known to be false here; the call is made for the text it leaves in s.
            leeCitado(resto, k, s);
            escribe(clave->nombre, nombre, ValorRegistro::texto(s));
            avisa(numero, "falta la comilla de cierre; se lee el texto \"" + s + "\"");
        } else if (!resto.empty() && resto.compare(0, 4, "hex:") != 0 && resto.compare(0, 4, "hex(") != 0 &&
                   resto.compare(0, 6, "dword:") != 0) {
            // Unquoted text is accepted only without a known prefix, so that a damaged number or
            // hex list is kept as a line and does not turn into a text value.
            escribe(clave->nombre, nombre, ValorRegistro::texto(resto));
            avisa(numero, "valor sin comillas; se lee el texto \"" + resto + "\"");
        } else {
            // Reached by an empty value and by "dword:", "hex:" or "hex(" data that could not be
            // read.
            conserva("valor ilegible");
        }
    }
}

}  // namespace plataforma
