/*
 * Saves a drawing database as DXF text and loads DXF text back into one. A save runs the same body
 * routine twice: a counting pass that writes nothing and takes the handles of the file's
 * structure, so that the header can name the next free one, and then the pass that writes. Both
 * passes share one handle allocator, rewound in between, so they must take structure handles in
 * the same order. A load goes from a line reader that yields code and value pairs, through a
 * loader that gathers the pairs of a record and joins them into groups, to the database, which is
 * emptied at the start and again on failure. Importing a drawing as a block loads it into a
 * database of its own and copies from there.
 */
#include "host/dxf.h"

#include "platform/codificacion.h"
#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "platform/texto.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <unordered_set>

namespace anfitrion {

namespace {

// Codes of the table records we keep, in the order they are written.
const std::vector<int>& codigosTabla(const std::string& tabla) {
    static const std::vector<int> capa = {70, 62, 6};
    // Group 49, a dash length, may repeat: tablas() keeps all of them but just the first of any
    // other code. A file that gives 40, 49, 49, 3 is therefore stored as 3, 40, 49, 49, the order
    // of this list.
    static const std::vector<int> tipoLinea = {70, 3, 72, 73, 40, 49};
    static const std::vector<int> estilo = {70, 40, 41, 50, 71, 42, 3, 4};
    static const std::vector<int> app = {70};
    if (tabla == "LAYER")
        return capa;
    if (tabla == "LTYPE")
        return tipoLinea;
    if (tabla == "STYLE")
        return estilo;
    // Any other name gets the APPID list; tablas() lets no table through but the four of kTablas.
    return app;
}

// The handle choices, the writing and the block import all walk this list in this order. A table
// added here also needs its codes in codigosTabla, its subclass in escribeCuerpo, where an unknown
// name is written as an APPID record, and its name in the filter of tablas().
const char* const kTablas[] = {"LTYPE", "LAYER", "STYLE", "APPID"};

// True for paper space as well as model space. The last test takes numbered paper spaces:
// "*Paper_Space0" has 13 characters and its first 12 match. bloques() reads past blocks with these
// names without storing them, because the writer makes the two space blocks itself.
bool esEspacioModelo(const std::string& n) {
    return mismoNombre(n, "*Model_Space") || mismoNombre(n, "*Paper_Space") || mismoNombre(n, "$MODEL_SPACE") ||
           mismoNombre(n, "$PAPER_SPACE") || (n.size() > 12 && mismoNombre(n.substr(0, 12), "*Paper_Space"));
}

// ---------------------------------------------------------------- writing

// The text goes to `vuelca` in blocks of about 64 KB; without one the
// writer only counts (it writes nothing), for a first pass that finds the
// handles the file's structure takes.
class Escritor {
public:
    using Volcado = std::function<void(const std::string&)>;
    // The writer keeps the pointer, so the callable must outlive it. The 4096 bytes beyond a block
    // leave room for the entity that carries the buffer over the limit, since the limit is tested
    // after a whole entity.
    Escritor(VersionDxf v, const Volcado* vuelca) : v_(v), vuelca_(vuelca) {
        if (vuelca_ != nullptr)
            s_.reserve(BLOQUE + 4096);
    }

    bool soloCuenta() const { return vuelca_ == nullptr; }
    // Hands a full block to the file.
    void libera() {
        // Called at the end of an entity, so a block handed over is never cut inside one and can
        // be longer than BLOQUE. The header and the tables wait in the buffer until the first
        // entity or termina().
        if (vuelca_ != nullptr && s_.size() >= BLOQUE) {
            (*vuelca_)(s_);
            s_.clear();
        }
    }
    // Hands whatever is left.
    void termina() {
        // The last partial block leaves the buffer here and nowhere else: without this call at the
        // end of a save the tail of the file, its EOF mark included, would be lost.
        if (vuelca_ != nullptr && !s_.empty())
            (*vuelca_)(s_);
        s_.clear();
    }

    void codigo(int c) {
        if (vuelca_ == nullptr)
            return;
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, c);
        size_t n = static_cast<size_t>(r.ptr - buf);
        // Codes are right-aligned in three columns: 0 is written as "  0", 62 as " 62", and 1001
        // keeps its four digits.
        for (size_t i = n; i < 3; ++i)
            s_ += ' ';
        s_.append(buf, n);
        s_ += '\n';
    }
    // The text goes out byte for byte, with no change of code page and no check for line breaks.
    // It suits fixed words and handles; names and values of the drawing go through texto().
    void par(int c, std::string_view t) {
        if (vuelca_ == nullptr)
            return;
        codigo(c);
        s_.append(t.data(), t.size());
        s_ += '\n';
    }
    // A number in its shortest exact form; a whole real still reads as a real.
    template <class T>
    void numero(int c, T v) {
        if (vuelca_ == nullptr)
            return;
        codigo(c);
        // Without a precision, to_chars gives the shortest digits that read back to the same
        // number, so a load and a save do not drift. 2.0 comes out as "2" and gets ".0" added;
        // "1e+30" has its "e" and stays as it is, and the "n" in the search leaves "inf" and "nan"
        // alone.
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
        s_.append(t.data(), t.size());
        if (std::is_floating_point<T>::value && t.find_first_of(".en") == std::string_view::npos)
            s_ += ".0";
        s_ += '\n';
    }
    void real(int c, double d) { numero(c, d); }
    void entero(int c, int64_t i) { numero(c, i); }
    // The coordinates of one point are ten codes apart: a point of code 10 is written as 10, 20,
    // 30 and one of code 1010 as 1010, 1020, 1030. Cargador::grupos() joins them again.
    void punto(int c, const Punto3& p) {
        real(c, p.x);
        real(c + 10, p.y);
        real(c + 20, p.z);
    }
    // A text value: one line, in the file's code page.
    void texto(int c, const std::string& t) {
        if (vuelca_ == nullptr)
            return;
        codigo(c);
        size_t pos = 0;
        bool suelto = false;
        // siguienteCaracter moves pos forward. A character it marks as suelto is taken as a single
        // Windows-1252 byte and mapped to its code point, so that both kinds of input reach the
        // same output step below.
        while (pos < t.size()) {
            uint32_t cp = codificacion::siguienteCaracter(t, pos, suelto);
            if (suelto)
                cp = codificacion::caracterWindows1252(static_cast<unsigned char>(cp));
            // No line break inside a value; any other character is kept (a
            // tab in a layer name stays a tab).
            if (cp == '\n' || cp == '\r') {
                s_ += ' ';
                continue;
            }
            // The header declares ANSI_1252, so a character with a byte there is written as that
            // byte. One without is written as an escape: the Greek capital omega becomes
            // "\U+03A9", which Cargador::texto() turns back into the letter.
            int b = codificacion::byteWindows1252(cp);
            if (b >= 0) {
                s_ += static_cast<char>(b);
            } else {
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(cp));
                s_ += buf;
            }
        }
        s_ += '\n';
    }
    // The class of the code decides which fields count: a real uses v[0] alone, a point all three
    // coordinates, a text the string. A code of any other class writes nothing, just as grupos()
    // drops such codes on loading.
    void grupo(const Grupo& g) {
        switch (claseDeCodigo(g.codigo)) {
        case ClaseValor::Real: real(g.codigo, g.v[0]); break;
        case ClaseValor::Punto: punto(g.codigo, g.punto()); break;
        case ClaseValor::Entero16:
        case ClaseValor::Entero32: entero(g.codigo, g.entero()); break;
        case ClaseValor::Texto: texto(g.codigo, g.texto); break;
        default: break;
        }
    }
    std::string hex(uint64_t h) { return manejadorHex(h); }

    // Writes the entity with the handle and owner passed in, not with the handle it holds. A
    // counting writer returns at once, so the handles must be taken by the caller, before or
    // within the call's arguments.
    void entidad(const Entidad& e, uint64_t manejador, uint64_t propietario) {
        if (vuelca_ == nullptr)
            return;
        par(0, e.tipo);
        par(5, hex(manejador));
        if (v_ == VersionDxf::R2000) {
            par(330, hex(propietario));
            par(100, "AcDbEntity");
        }
        texto(8, e.capa);
        if (!e.tipoLinea.empty())
            texto(6, e.tipoLinea);
        // 256 means "by layer", which a reader assumes when group 62 is absent.
        if (e.color != 256)
            entero(62, e.color);
        const TipoEntidad* t = tipoEntidad(e.tipo);
        // Release 12 has no subclass markers, so the groups go out in the order they are held; a
        // kind tipoEntidad() does not know goes the same way. For release 2000 the kind's table
        // gives the order, and a group whose code is not in that table is not written.
        if (v_ == VersionDxf::R12 || !t) {
            for (const auto& g : e.grupos)
                grupo(g);
        } else {
            for (const auto& [nombre, codigos] : t->subclases) {
                std::string sub = nombre;
                // One entity kind stands for two subclasses, told apart by a bit of group 70: 8 on
                // a polyline and 32 on a vertex mean three-dimensional. A closed 3D polyline has
                // 70 = 9, and 9 & 8 is not zero, so it gets AcDb3dPolyline.
                if (e.tipo == "POLYLINE" && (e.entero(70) & 8))
                    sub = "AcDb3dPolyline";
                if (e.tipo == "VERTEX" && sub == "AcDb2dVertex" && (e.entero(70) & 32))
                    sub = "AcDb3dPolylineVertex";
                par(100, sub);
                for (int c : codigos) {
                    const Grupo* g = e.grupo(c);
                    if (!g)
                        continue;
                    if (e.tipo == "MTEXT" && c == 1) {
                        // Long texts go in pieces of 250 characters, the last one in group 1.
                        std::string resto = g->texto;
                        // The limit counts bytes of UTF-8, and the inner loop moves the cut back
                        // while it stands on a continuation byte, so a character is not split
                        // between two pieces. A text of 600 ASCII characters gives two group 3
                        // pieces of 250 and a group 1 of 100; one of exactly 250 goes whole in
                        // group 1.
                        while (resto.size() > 250) {
                            size_t corte = 250;
                            while (corte > 0 && (static_cast<unsigned char>(resto[corte]) & 0xC0) == 0x80)
                                --corte;
                            texto(3, resto.substr(0, corte));
                            resto.erase(0, corte);
                        }
                        texto(1, resto);
                        continue;
                    }
                    grupo(*g);
                }
            }
        }
        // Extended data must close the entity: a 1001 group starts it, and grupos() takes
        // everything after that as extended data.
        for (const auto& g : e.xdata)
            grupo(g);
        libera();
    }

private:
    static constexpr size_t BLOQUE = size_t{1} << 16;
    VersionDxf v_;
    const Volcado* vuelca_;
    std::string s_;
};

// A single 1071 group makes the answer false, and versionNecesaria() then chooses release 2000. An
// empty list gives true.
bool xdataSoloR12(const std::vector<Grupo>& xd) {
    for (const auto& g : xd)
        if (g.codigo == 1071)
            return false;
    return true;
}

// The handles of one save. The drawing's own objects (entities, and in
// release 2000 the table records and blocks) keep the handles they hold; one
// that holds none, or one whose handle an entity or an earlier record has
// taken, gets a fresh handle above every handle kept; the file's own
// structure (tables, the two spaces, block heads and ends, table entities
// drawn as lines and texts, dictionaries) takes the handles after those, and
// $HANDSEED is the next one. So what a save writes follows from the drawing
// alone: a drawing loaded and saved again with no edit writes the same file.
class Manejadores {
public:
    // Works in three steps whose order matters: find the highest handle in use and the set held by
    // entities, run the choices of a save once to count the fresh handles, then reset for the real
    // pass. registro() consults the set of entity handles, so that set must be complete before
    // recorre() runs.
    Manejadores(const BaseDatos& bd, bool r2000) : r2000_(r2000) {
        uint64_t mayor = 0x1F;  // the database hands out handles from 0x20
        const auto anadeEntidad = [&](const Entidad& e) {
            if (e.manejador != 0)
                entidades_.insert(e.manejador);
            mayor = std::max(mayor, e.manejador);
        };
        for (const auto& b : bd.bloques())
            for (const auto& e : b.entidades)
                anadeEntidad(e);
        // Erased entities are not written, and a TABLE is written as pieces that take handles of
        // the structure. Neither reserves the handle it holds.
        for (const auto& e : bd.entidades())
            if (!e.borrada && e.tipo != "TABLE")
                anadeEntidad(e);
        // Release 12 writes no handles for records or blocks, so there they do not push the fresh
        // handles up.
        if (r2000) {
            for (const char* t : kTablas)
                if (const auto* tab = bd.tabla(t))
                    for (const auto& r : *tab)
                        mayor = std::max(mayor, r.manejador);
            for (const auto& b : bd.bloques())
                mayor = std::max(mayor, b.manejador);
        }
        // The fresh handles come first: a dry run of the same choices counts them.
        siguiente_ = mayor + 1;
        recorre(bd);
        estructura_ = siguiente_;
        // Back to the start for the real pass. With entities holding 0x20, 0x21 and 0x21 again,
        // the highest is 0x21; the dry run gives 0x22 to the repeated one and the structure starts
        // at 0x23. If the sets were not cleared, the real pass would find every kept handle
        // already taken and replace it.
        siguiente_ = mayor + 1;
        escritasEntidades_.clear();
        escritosRegistros_.clear();
    }

    // The handle an entity, a record or a block (its BLOCK_RECORD) is written with.
    uint64_t entidad(uint64_t h) { return conserva(h, escritasEntidades_, h != 0 && !escritasEntidades_.count(h)); }
    uint64_t registro(uint64_t h) {
        // A record yields its handle to an entity that holds the same.
        return conserva(h, escritosRegistros_, h != 0 && !escritosRegistros_.count(h) && !entidades_.count(h));
    }
    // A handle of the file's structure.
    uint64_t nuevo() { return estructura_++; }
    // The next free handle once the file is written.
    uint64_t semilla() const { return estructura_; }
    // Hands out the structure's handles again from `h` (after a pass that
    // only counted them).
    void reiniciaEstructura(uint64_t h) { estructura_ = h; }

private:
    // The choices of a save, in the order the file is written.
    void recorre(const BaseDatos& bd) {
        // These calls must match those escribeCuerpo() makes when it writes, including which
        // entities are skipped. If the writing asked for one fresh handle more than was counted
        // here, that handle would equal the first one of the structure.
        if (r2000_) {
            for (const char* t : kTablas)
                if (const auto* tab = bd.tabla(t))
                    for (const auto& r : *tab)
                        registro(r.manejador);
            for (const auto& b : bd.bloques())
                registro(b.manejador);
        }
        for (const auto& b : bd.bloques())
            for (const auto& e : b.entidades)
                entidad(e.manejador);
        for (const auto& e : bd.entidades())
            if (!e.borrada && e.tipo != "TABLE")
                entidad(e.manejador);
    }

    // `libre` is worked out by the caller before the handle is noted in `escritos`. A fresh handle
    // needs no note: it lies above every handle kept, so a later one that is kept cannot equal it.
    uint64_t conserva(uint64_t h, std::unordered_set<uint64_t>& escritos, bool libre) {
        if (!libre)
            return siguiente_++;
        escritos.insert(h);
        return h;
    }

    bool r2000_;
    // The handles held by the entities to be written, gathered before any choice is made. The two
    // sets below record what the current pass has already given out.
    std::unordered_set<uint64_t> entidades_;
    std::unordered_set<uint64_t> escritasEntidades_, escritosRegistros_;
    uint64_t siguiente_ = 0;   // the next fresh handle
    uint64_t estructura_ = 0;  // the next handle of the structure
};

}  // namespace

// Release 12 is the default and a single entity is enough to leave it: an MTEXT, a TABLE or one
// with 1071 data anywhere, or a SEQEND inside a block. A SEQEND among the drawing's own entities
// does not count.
VersionDxf versionNecesaria(const BaseDatos& bd) {
    auto necesita2000 = [](const Entidad& e) {
        return e.tipo == "MTEXT" || e.tipo == "TABLE" || !xdataSoloR12(e.xdata);
    };
    for (const auto& e : bd.entidades())
        if (!e.borrada && necesita2000(e))
            return VersionDxf::R2000;
    // A block definition that holds a sequence (a polyline's vertices, an
    // insertion's attributes) is written with every entity's owner: R12
    // names none, and readers of R12 leave the closing SEQEND of a block's
    // polyline without one (and then drop it).
    for (const auto& b : bd.bloques())
        for (const auto& e : b.entidades)
            if (necesita2000(e) || e.tipo == "SEQEND")
                return VersionDxf::R2000;
    return VersionDxf::R12;
}

namespace {

// Everything after the header. In a counting pass (w.soloCuenta()) nothing
// is written and only the handles of the structure are taken.
void escribeCuerpo(const BaseDatos& bd, VersionDxf v, Manejadores& manejadores, Escritor& w) {
    const bool r2000 = v == VersionDxf::R2000;
    const bool cuenta = w.soloCuenta();
    auto nuevo = [&]() { return manejadores.nuevo(); };
    // The drawing's own handles, which the counting pass leaves alone.
    auto manejadorEntidad = [&](uint64_t h) { return cuenta ? 0 : manejadores.entidad(h); };
    auto manejadorRegistro = [&](uint64_t h) { return cuenta ? 0 : manejadores.registro(h); };
    // Vertices, attributes and the closing SEQEND belong to the polyline or
    // insertion they follow; every other entity to its block's record.
    uint64_t cabeza = 0;
    // Keeps state between calls, so it must be called once for each entity, in file order. For
    // POLYLINE, VERTEX, VERTEX, SEQEND with the polyline at 0x30, the polyline belongs to the
    // block's record and the other three to 0x30. SEQEND ends the sequence, and so does any entity
    // that is not a member of one, such as the line after an insertion without attributes.
    auto propietario = [&](const Entidad& e, uint64_t h, uint64_t registro) {
        if (cabeza != 0 && (e.tipo == "VERTEX" || e.tipo == "ATTRIB" || e.tipo == "SEQEND")) {
            const uint64_t r = cabeza;
            if (e.tipo == "SEQEND")
                cabeza = 0;
            return r;
        }
        cabeza = (e.tipo == "POLYLINE" || e.tipo == "INSERT") ? h : 0;
        return registro;
    };

    // Tables.
    std::vector<uint64_t> registrosBloque;  // block records (2000)
    // Release 12 writes no handle of the structure: none is taken.
    const uint64_t hModelo = r2000 ? nuevo() : 0, hPapel = r2000 ? nuevo() : 0;
    w.par(0, "SECTION");
    w.par(2, "TABLES");
    auto abreTabla = [&](const char* nombre, size_t n, uint64_t& hTabla) {
        // The handle goes back through the reference because the records that follow name it as
        // their owner; a table must therefore be opened before its records are written. `n` has to
        // include the records added by the writer itself.
        hTabla = r2000 ? nuevo() : 0;
        w.par(0, "TABLE");
        w.par(2, nombre);
        if (r2000) {
            w.par(5, w.hex(hTabla));
            w.par(330, "0");
            w.par(100, "AcDbSymbolTable");
        }
        w.entero(70, static_cast<int64_t>(n));
    };
    // A record of a table: its handle is the record's own (`propio`) or, for
    // the records every file has, one of the structure.
    auto registro = [&](const char* tabla, const char* subclase, const std::string& nombre, uint64_t hTabla,
                        const uint64_t* propio) {
        w.par(0, tabla);
        if (r2000) {
            // The handle is chosen while the argument is evaluated, even if the writer then
            // discards the text: this is how the counting pass takes structure handles. With
            // `propio` set, the counting pass gets 0 and takes nothing.
            w.par(5, w.hex(propio ? manejadorRegistro(*propio) : nuevo()));
            w.par(330, w.hex(hTabla));
            w.par(100, "AcDbSymbolTableRecord");
            w.par(100, subclase);
        }
        w.texto(2, nombre);
    };
    uint64_t hTabla = 0;
    if (r2000) {
        abreTabla("VPORT", 0, hTabla);
        w.par(0, "ENDTAB");
    }
    for (const char* t : kTablas) {
        const auto* tab = bd.tabla(t);
        std::string tabla = t;
        // Release 2000 files carry ByBlock and ByLayer as linetype records, and the drawing does
        // not hold them: tablas() skips both names on loading, so repeated saves do not multiply
        // them. They are counted in the table's size.
        size_t extra = (r2000 && tabla == "LTYPE") ? 2 : 0;
        abreTabla(t, (tab ? tab->size() : 0) + extra, hTabla);
        const char* sub = tabla == "LTYPE"   ? "AcDbLinetypeTableRecord"
                          : tabla == "LAYER" ? "AcDbLayerTableRecord"
                          : tabla == "STYLE" ? "AcDbTextStyleTableRecord"
                                             : "AcDbRegAppTableRecord";
        if (extra) {
            for (const char* n : {"ByBlock", "ByLayer"}) {
                registro("LTYPE", sub, n, hTabla, nullptr);
                w.entero(70, 0);
                w.par(3, "");
                w.entero(72, 65);
                w.entero(73, 0);
                w.real(40, 0);
            }
        }
        if (tab)
            for (const auto& r : *tab) {
                registro(t, sub, r.nombre, hTabla, &r.manejador);
                for (const auto& g : r.grupos) {
                    w.grupo(g);
                    // In release 2000 each dash length is followed by the type of its element, 0
                    // for a plain dash. codigosTabla does not list 74, so it is not kept on
                    // loading and is written anew here.
                    if (r2000 && g.codigo == 49)
                        w.entero(74, 0);
                }
            }
        w.par(0, "ENDTAB");
    }
    if (r2000) {
        for (const char* t : {"VIEW", "UCS"}) {
            abreTabla(t, 0, hTabla);
            w.par(0, "ENDTAB");
        }
        abreTabla("DIMSTYLE", 0, hTabla);
        w.par(100, "AcDbDimStyleTable");
        w.par(0, "ENDTAB");
        // The two extra records are the model and paper spaces, whose handles were taken before
        // any table because the entities written later name them as owners.
        abreTabla("BLOCK_RECORD", bd.bloques().size() + 2, hTabla);
        auto recBloque = [&](const std::string& nombre, uint64_t h) {
            w.par(0, "BLOCK_RECORD");
            w.par(5, w.hex(h));
            w.par(330, w.hex(hTabla));
            w.par(100, "AcDbSymbolTableRecord");
            w.par(100, "AcDbBlockTableRecord");
            w.texto(2, nombre);
        };
        recBloque("*Model_Space", hModelo);
        recBloque("*Paper_Space", hPapel);
        for (const auto& b : bd.bloques()) {
            // The handle is stored because registro() may be asked once per block: a second call
            // with the same handle would find it taken and give a fresh one. The BLOCKS section
            // reads it back by the block's index.
            registrosBloque.push_back(manejadorRegistro(b.manejador));
            recBloque(b.nombre, registrosBloque.back());
        }
        w.par(0, "ENDTAB");
    }
    w.par(0, "ENDSEC");

    // Blocks.
    w.par(0, "SECTION");
    w.par(2, "BLOCKS");
    // The BLOCK and ENDBLK records share their head.
    auto cabezaBloque = [&](const char* tipo, const char* subclase, uint64_t hRegistro) {
        w.par(0, tipo);
        if (r2000) {
            // BLOCK and ENDBLK take one structure handle apiece, and both name the block's record
            // as owner.
            w.par(5, w.hex(nuevo()));
            w.par(330, w.hex(hRegistro));
            w.par(100, "AcDbEntity");
        }
        w.par(8, "0");
        if (r2000)
            w.par(100, subclase);
    };
    auto bloque = [&](const std::string& nombre, int banderas, const Punto3& base,
                      const std::vector<Entidad>* entidades, uint64_t hRegistro) {
        cabezaBloque("BLOCK", "AcDbBlockBegin", hRegistro);
        w.texto(2, nombre);
        w.entero(70, banderas);
        w.punto(10, base);
        w.texto(3, nombre);
        if (r2000)
            w.par(1, "");
        if (entidades)
            for (const auto& e : *entidades) {
                // The handle must be in a variable first: propietario() remembers it as the owner
                // of the vertices or attributes that follow when the entity opens a sequence.
                const uint64_t h = manejadorEntidad(e.manejador);
                w.entidad(e, h, propietario(e, h, hRegistro));
            }
        cabezaBloque("ENDBLK", "AcDbBlockEnd", hRegistro);
    };
    // In release 2000 the two spaces are blocks as well, written here with no entities; those of
    // the drawing go in the ENTITIES section with the model space's record as owner.
    if (r2000) {
        bloque("*Model_Space", 0, {}, nullptr, hModelo);
        bloque("*Paper_Space", 0, {}, nullptr, hPapel);
    }
    for (size_t i = 0; i < bd.bloques().size(); ++i) {
        const Bloque& b = bd.bloques()[i];
        bloque(b.nombre, b.banderas, b.base, &b.entidades, r2000 ? registrosBloque[i] : 0);
    }
    w.par(0, "ENDSEC");

    // Entities.
    w.par(0, "SECTION");
    w.par(2, "ENTITIES");
    for (const auto& e : bd.entidades()) {
        // A counting pass needs just the tables: their pieces take structure handles, while other
        // entities use their own or fresh ones, which the allocator has already counted.
        if (e.borrada || (cuenta && e.tipo != "TABLE"))
            continue;
        if (e.tipo == "TABLE") {
            if (!e.tabla)
                continue;
            // A TABLE is written as the simple entities it breaks down into, and each gets a
            // structure handle and a copy of the table's extended data. descompone() must give the
            // same number of pieces in both passes, or the header's seed would not match the
            // handles used.
            for (auto parte : e.tabla->descompone(e.capa)) {
                parte.xdata = e.xdata;
                w.entidad(parte, nuevo(), hModelo);
            }
            continue;
        }
        const uint64_t h = manejadorEntidad(e.manejador);
        w.entidad(e, h, propietario(e, h, hModelo));
    }
    w.par(0, "ENDSEC");
    if (r2000) {
        // A minimal OBJECTS section: a root dictionary with no owner and one entry, ACAD_GROUP,
        // that points to an empty dictionary owned by the root.
        uint64_t hRaiz = nuevo(), hGrupos = nuevo();
        w.par(0, "SECTION");
        w.par(2, "OBJECTS");
        w.par(0, "DICTIONARY");
        w.par(5, w.hex(hRaiz));
        w.par(330, "0");
        w.par(100, "AcDbDictionary");
        w.entero(281, 1);
        w.par(3, "ACAD_GROUP");
        w.par(350, w.hex(hGrupos));
        w.par(0, "DICTIONARY");
        w.par(5, w.hex(hGrupos));
        w.par(330, w.hex(hRaiz));
        w.par(100, "AcDbDictionary");
        w.entero(281, 1);
        w.par(0, "ENDSEC");
    }
    w.par(0, "EOF");
}

// The header; it names the next free handle once the file is written.
void escribeCabecera(const BaseDatos& bd, VersionDxf v, uint64_t semilla, Escritor& h) {
    const bool r2000 = v == VersionDxf::R2000;
    h.par(0, "SECTION");
    h.par(2, "HEADER");
    h.par(9, "$ACADVER");
    // AC1015 is the mark of release 2000 and AC1009 that of release 12.
    h.par(1, r2000 ? "AC1015" : "AC1009");
    h.par(9, "$DWGCODEPAGE");
    h.par(3, "ANSI_1252");
    h.par(9, "$INSBASE");
    h.punto(10, bd.baseInsercion());
    Punto3 mn, mx;
    // A drawing with nothing to measure has no extents; both corners are then written as the
    // origin.
    if (!bd.extension(mn, mx)) {
        mn = {};
        mx = {};
    }
    h.par(9, "$EXTMIN");
    h.punto(10, mn);
    h.par(9, "$EXTMAX");
    h.punto(10, mx);
    h.par(9, "$CLAYER");
    h.texto(8, bd.capaActual());
    if (!r2000) {
        h.par(9, "$HANDLING");
        h.entero(70, 1);
    }
    h.par(9, "$HANDSEED");
    h.par(5, h.hex(semilla));
    h.par(0, "ENDSEC");
    if (r2000) {
        h.par(0, "SECTION");
        h.par(2, "CLASSES");
        h.par(0, "ENDSEC");
    }
}

// The whole file, header first, handed to `vuelca` in blocks.
void escribeDxf(const BaseDatos& bd, VersionDxf v, const Escritor::Volcado& vuelca) {
    // Worked example: if the drawing's kept and fresh handles end at 0x50, `inicio` is 0x51. A
    // body that takes 30 structure handles moves the counter to 0x6F, which is the seed for the
    // header, and the rewind to 0x51 makes the second pass hand out the same 30.
    Manejadores manejadores(bd, v == VersionDxf::R2000);
    // The header names the next free handle, known once the body has taken
    // the handles of its structure: a first pass only counts them.
    const uint64_t inicio = manejadores.semilla();
    Escritor cuenta(v, nullptr);
    escribeCuerpo(bd, v, manejadores, cuenta);
    const uint64_t semilla = manejadores.semilla();
    manejadores.reiniciaEstructura(inicio);
    Escritor w(v, &vuelca);
    escribeCabecera(bd, v, semilla, w);
    escribeCuerpo(bd, v, manejadores, w);
    w.termina();
}

}  // namespace

// A version that is asked for is used as given, without consulting versionNecesaria(); with a null
// pointer the drawing decides. The reserve of 120 bytes per entity is an estimate, and the string
// grows if it falls short.
std::string textoDxf(const BaseDatos& bd, const VersionDxf* versionPedida) {
    std::string texto;
    texto.reserve(bd.entidades().size() * 120 + 4096);
    escribeDxf(bd, versionPedida ? *versionPedida : versionNecesaria(bd), [&](const std::string& t) { texto += t; });
    return texto;
}

bool guardaDxf(const BaseDatos& bd, const std::string& ruta, std::string& error) {
    // Why it failed, as the safe file tells it (with the system's reason).
    auto motivo = [](const plataforma::FicheroSeguro& f, const std::string& general) {
        return f.getError().empty() ? general : f.getError();
    };
    plataforma::FicheroSeguro f(ruta);
    if (!f.abierto()) {
        error = motivo(f, "No se puede crear el fichero " + ruta);
        return false;
    }
    // Straight to the temporary file, block by block: the drawing's text is
    // never held whole in memory. Only a complete file replaces the target.
    escribeDxf(bd, versionNecesaria(bd), [&](const std::string& bloque) { f.escribe(bloque); });
    // The callback checks nothing block by block, so whether the save succeeded is decided by this
    // result alone.
    if (!f.confirma()) {
        error = motivo(f, "No se pudo escribir el fichero " + ruta);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- reading

namespace {

// `valor` is a view into the text given to the reader and is valid as long as that text lives.
// `linea` counts from 1 and is the value's line, so the code stands on linea - 1: the first pair
// of a file has linea 2.
struct Par {
    int codigo = 0;
    std::string_view valor;
    size_t linea = 0;
};

// Splits the text into pairs without copying it, with one pair of look-ahead: after devuelve(),
// siguiente() gives the last pair again. That lets a record's reader stop at the next group 0 and
// leave it for its caller.
class Lector {
public:
    explicit Lector(std::string_view t) : t_(t) {
        // A UTF-8 byte order mark would otherwise be read as part of the first group code and make
        // it invalid.
        if (t_.size() >= 3 && t_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
    }

    // The next pair; false at the end of the text (or on an error).
    bool siguiente(Par& p) {
        if (devuelto_) {
            p = guardado_;
            devuelto_ = false;
            return true;
        }
        std::string_view cod;
        // The text ending before a code is a normal end and leaves `error` empty; ending between a
        // code and its value is an error. Callers tell the two apart by that string, as both
        // return false.
        if (!linea(cod))
            return false;
        size_t lineaCodigo = linea_;
        std::string_view val;
        if (!linea(val)) {
            error = "El fichero DXF está truncado en la línea " + std::to_string(lineaCodigo);
            return false;
        }
        cod = recorta(cod);
        int c = 0;
        auto r = std::from_chars(cod.data(), cod.data() + cod.size(), c);
        // The whole trimmed line must be the number: " 10" passes, "10x" and an empty line do not.
        if (cod.empty() || r.ec != std::errc() || r.ptr != cod.data() + cod.size() || c < -5 || c > 1071) {
            error = "Código de grupo no válido en la línea " + std::to_string(lineaCodigo);
            return false;
        }
        p.codigo = c;
        p.valor = val;
        p.linea = lineaCodigo + 1;
        guardado_ = p;
        return true;
    }
    void devuelve() { devuelto_ = true; }
    bool alFinal() const { return pos_ >= t_.size() && !devuelto_; }

    static std::string_view recorta(std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    }

    std::string error;

private:
    bool linea(std::string_view& l) {
        // A last line with no line break still counts, and a final line break does not start an
        // extra empty line. One carriage return before the break is removed; any other stays in
        // the value, which is what nombresEscribibles() looks for.
        if (pos_ >= t_.size())
            return false;
        const char* ini = t_.data() + pos_;
        const void* nl = std::memchr(ini, '\n', t_.size() - pos_);
        size_t n = nl ? static_cast<size_t>(static_cast<const char*>(nl) - ini) : t_.size() - pos_;
        pos_ += n + (nl ? 1 : 0);
        if (n > 0 && ini[n - 1] == '\r')
            --n;
        l = std::string_view(ini, n);
        ++linea_;
        return true;
    }

    std::string_view t_;
    size_t pos_ = 0;
    size_t linea_ = 0;
    bool devuelto_ = false;
    Par guardado_;
};

// Loads one text into one database. Section readers return false with the reason in error_, and
// carga() passes it out through falla(). Both the text and the database must outlive the object,
// which holds a view of one and a reference to the other.
class Cargador {
public:
    Cargador(std::string_view texto, BaseDatos& bd) : lec_(texto), bd_(bd) {}

    bool carga(std::string& error) {
        if (lec_.alFinal())
            return falla("El fichero DXF está vacío", error);
        Par p;
        while (true) {
            if (!lec_.siguiente(p)) {
                if (!lec_.error.empty())
                    return falla(lec_.error, error);
                break;  // no EOF mark: accepted when no section is left open
            }
            // 999 is a comment pair, allowed here between sections.
            if (p.codigo == 999)
                continue;
            if (p.codigo != 0)
                return falla(en(p, "Se esperaba el comienzo de una sección"), error);
            if (p.valor == "EOF")
                break;
            if (p.valor != "SECTION")
                return falla(en(p, "Se esperaba el comienzo de una sección"), error);
            if (!lec_.siguiente(p) || p.codigo != 2)
                return falla(lecError("Sección sin nombre"), error);
            std::string seccion(Lector::recorta(p.valor));
            // Each section reader consumes its own ENDSEC except entidades(), which leaves the
            // closing record unread because blocks use it too; hence the extra siguiente() after
            // it for ENTITIES.
            bool bien = true;
            if (seccion == "HEADER")
                bien = cabecera();
            else if (seccion == "TABLES")
                bien = tablas();
            else if (seccion == "BLOCKS")
                bien = bloques();
            else if (seccion == "ENTITIES")
                bien = entidades(nullptr, "ENDSEC") && lec_.siguiente(p);
            else
                bien = saltaSeccion();
            if (!bien)
                return falla(error_, error);
        }
        // Every insertion names a defined block.
        for (const auto& e : bd_.entidades())
            if (e.tipo == "INSERT" && !bd_.bloque(e.texto(2)))
                return falla("El bloque \"" + e.texto(2) + "\" de una inserción no está definido", error);
        // The name was read in the header, which normally comes before the layer table, so it can
        // be resolved only now. The spelling used is the record's, and a name with no record is
        // ignored.
        if (!capaActual_.empty() && bd_.busca("LAYER", capaActual_))
            bd_.fijaCapaActual(bd_.busca("LAYER", capaActual_)->nombre);
        return true;
    }

private:
    // Empties the database, so a failed load leaves no half-read drawing behind.
    bool falla(const std::string& m, std::string& error) {
        error = m;
        bd_.vacia();
        return false;
    }
    // The line of the pair's code, one above its value; enValor() below names the value's own
    // line.
    std::string en(const Par& p, const std::string& m) { return m + " en la línea " + std::to_string(p.linea - 1); }
    std::string enValor(const Par& p) { return "Valor no válido en la línea " + std::to_string(p.linea); }
    std::string lecError(const std::string& m) { return lec_.error.empty() ? m + " (fichero truncado)" : lec_.error; }
    bool error(const std::string& m) {
        error_ = m;
        return false;
    }
    // The reader's own message, such as an invalid group code, comes before the general one, since
    // siguiente() returns false for both.
    bool truncado() {
        return error(lec_.error.empty() ? "El fichero DXF está truncado: falta el final de una sección" : lec_.error);
    }

    // A text value in UTF-8.
    std::string texto(std::string_view v) {
        // Valid UTF-8 is taken as it is (files of release 2007 on hold
        // nothing else); otherwise the bytes are Windows-1252.
        bool ascii = true;
        // A backslash also rules out the short way, because it may start a "\U+" escape that has
        // to be decoded.
        for (char c : v)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80 && c != '\\';
        if (ascii)
            return std::string(v);
        std::string r = lectura::aUtf8(v);
        if (r.find("\\U+") == std::string::npos)
            return r;
        std::string s;
        for (size_t i = 0; i < r.size(); ++i) {
            // An escape takes seven characters, "\U+" and four hexadecimal digits: "\U+03A9" gives
            // 0x3A9, and i advances by 6 here and by 1 in the loop. With fewer digits, or a value
            // from D800 to DFFF, which is no character by itself, the text is kept as written.
            if (r.compare(i, 3, "\\U+") == 0 && i + 7 <= r.size()) {
                uint32_t cp = 0;
                bool ok = true;
                for (size_t k = i + 3; k < i + 7; ++k) {
                    int d = plataforma::valorHexadecimal(r[k]);
                    if (d < 0) {
                        ok = false;
                        break;
                    }
                    cp = cp * 16 + static_cast<uint32_t>(d);
                }
                if (ok && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                    codificacion::anadeUtf8(s, cp);
                    i += 6;
                    continue;
                }
            }
            s += r[i];
        }
        return s;
    }

    bool real(const Par& p, double& d) {
        std::string_view v = Lector::recorta(p.valor);
        // from_chars does not accept a leading plus sign. It does accept "inf" and "nan", which
        // the isfinite test refuses.
        if (!v.empty() && v.front() == '+')
            v.remove_prefix(1);
        auto r = std::from_chars(v.data(), v.data() + v.size(), d);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d))
            return error(enValor(p));
        return true;
    }
    bool entero(const Par& p, int64_t& i) {
        std::string_view v = Lector::recorta(p.valor);
        if (!v.empty() && v.front() == '+')
            v.remove_prefix(1);
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        // An integer written as a real is accepted: for "62.0" the first parse stops at the point,
        // and the value is read again as a real and cut to 62. The limit of 9e15 lies just under
        // 2^53, up to which a double holds whole numbers exactly.
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size()) {
            double d = 0;
            if (!real(p, d) || std::fabs(d) > 9e15)
                return error(enValor(p));
            i = static_cast<int64_t>(d);
        }
        return true;
    }

    // The handle a record's pairs give with `codigo` (5 its own, 330 its
    // owner's); 0 when none is given or it is not one.
    static uint64_t manejadorDe(const std::vector<Par>& ps, int codigo) {
        // The first usable value wins; one that does not parse, or that needs more than 48 bits,
        // is passed over and the search goes on.
        for (const Par& q : ps) {
            uint64_t h;
            if (q.codigo == codigo && leeManejador(std::string(Lector::recorta(q.valor)), h) && h < (uint64_t(1) << 48))
                return h;
        }
        return 0;
    }

    // Names (of layers, linetypes, blocks, table records) are written back
    // as they were read; a carriage return inside one cannot be, as it would
    // end the line: such a name is refused.
    bool nombresEscribibles(const std::vector<Par>& ps, std::initializer_list<int> codigos) {
        for (const Par& q : ps)
            for (int c : codigos)
                if (q.codigo == c && q.valor.find('\r') != std::string_view::npos)
                    return error("El nombre de la línea " + std::to_string(q.linea) +
                                 " tiene un retorno de carro, que no se puede guardar");
        return true;
    }

    // Reads the pairs of one record up to the next group 0.
    bool pares(std::vector<Par>& ps) {
        // The group 0 that ends the record is given back, so the caller's next siguiente() returns
        // it. The text ending before a group 0 counts as truncation, as a section must still be
        // closed.
        ps.clear();
        Par p;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo == 0) {
                lec_.devuelve();
                return true;
            }
            ps.push_back(p);
        }
    }

    // Turns raw pairs into groups, joining the coordinates of points.
    bool grupos(const std::vector<Par>& ps, std::vector<Grupo>& gs, std::vector<Grupo>& xd) {
        std::vector<Grupo>* destino = &gs;
        for (const Par& p : ps) {
            int c = p.codigo;
            // From the first 1001 on, everything goes to the extended data, including the search
            // for the point a coordinate belongs to.
            if (c == 1001)
                destino = &xd;
            // Codes of Y and Z coordinates, 10 and 20 above the X code they complete. The Z range
            // stops at 37 because 38 is a value of its own, the elevation that polilineaLigera()
            // reads.
            bool y = (c >= 20 && c <= 28) || (c >= 120 && c <= 122) || c == 220 || (c >= 1020 && c <= 1023);
            bool z = (c >= 30 && c <= 37) || (c >= 130 && c <= 132) || c == 230 || (c >= 1030 && c <= 1033);
            if (y || z) {
                int base = c - (y ? 10 : 20);
                double d;
                if (!real(p, d))
                    return false;
                // The search runs backwards so that a coordinate joins the latest point, as a
                // light polyline repeats code 10 for each vertex. The pairs 10 = 1, 20 = 2, 30 = 3
                // become one group of code 10 holding (1, 2, 3).
                auto it = std::find_if(destino->rbegin(), destino->rend(),
                                       [&](const Grupo& g) { return g.codigo == base; });
                if (it == destino->rend())
                    continue;  // a stray coordinate
                it->v[y ? 1 : 2] = d;
                continue;
            }
            Grupo g;
            g.codigo = c;
            switch (claseDeCodigo(c)) {
            case ClaseValor::Real:
            case ClaseValor::Punto:
                if (!real(p, g.v[0]))
                    return false;
                break;
            case ClaseValor::Entero16:
            case ClaseValor::Entero32: {
                int64_t i;
                if (!entero(p, i))
                    return false;
                g.v[0] = static_cast<double>(i);
                break;
            }
            case ClaseValor::Texto: g.texto = texto(p.valor); break;
            default: continue;  // codes we do not keep
            }
            destino->push_back(std::move(g));
        }
        return true;
    }

    bool cabecera() {
        Par p;
        std::string variable;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo == 0) {
                if (p.valor == "ENDSEC")
                    return true;
                return error(en(p, "Se esperaba el final de la cabecera"));
            }
            if (p.codigo == 9) {
                variable = std::string(Lector::recorta(p.valor));
                continue;
            }
            if (variable == "$HANDSEED" && p.codigo == 5) {
                uint64_t h;
                // A seed that cannot be read is ignored and does not stop the load.
                if (leeManejador(std::string(Lector::recorta(p.valor)), h) && h < (uint64_t(1) << 48))
                    bd_.fijaSemilla(h);
            } else if (variable == "$INSBASE" && p.codigo >= 10 && p.codigo <= 30 && p.codigo % 10 == 0) {
                double v;
                if (!real(p, v))
                    return false;
                // The three coordinates arrive as separate pairs, so the point is fetched, one
                // coordinate replaced and the point stored again.
                Punto3 b = bd_.baseInsercion();
                (p.codigo == 10 ? b.x : p.codigo == 20 ? b.y : b.z) = v;
                bd_.fijaBaseInsercion(b);
            } else if (variable == "$CLAYER" && p.codigo == 8) {
                capaActual_ = texto(p.valor);
            }
        }
    }

    bool saltaSeccion() {
        Par p;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo == 0 && p.valor == "ENDSEC")
                return true;
        }
    }

    bool tablas() {
        Par p;
        std::vector<Par> ps;
        std::string tabla;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo != 0)
                continue;
            std::string tipo(Lector::recorta(p.valor));
            if (tipo == "ENDSEC")
                return true;
            // The TABLE record names the table that is open until ENDTAB; the records below are
            // checked against that name.
            if (tipo == "TABLE") {
                if (!pares(ps))
                    return false;
                tabla.clear();
                for (const auto& q : ps)
                    if (q.codigo == 2)
                        tabla = std::string(Lector::recorta(q.valor));
                continue;
            }
            if (tipo == "ENDTAB") {
                if (!pares(ps))
                    return false;
                tabla.clear();
                continue;
            }
            if (!pares(ps))
                return false;
            // A record counts when its type is that of the open table and one of the four kept.
            // Others, such as viewports or dimension styles, have been read by now and are
            // dropped.
            if (tipo != tabla || (tipo != "LAYER" && tipo != "LTYPE" && tipo != "STYLE" && tipo != "APPID"))
                continue;
            if (!nombresEscribibles(ps, {2}))
                return false;
            std::string nombre;
            std::vector<Grupo> gs, xd;
            if (!grupos(ps, gs, xd))
                return false;
            for (const auto& g : gs)
                if (g.codigo == 2)
                    nombre = g.texto;
            if (nombre.empty())
                continue;  // shape files have no name
            if (tipo == "LTYPE" && (mismoNombre(nombre, "ByBlock") || mismoNombre(nombre, "ByLayer")))
                continue;
            Registro& r = bd_.anadeRegistro(tipo, nombre);
            r.nombre = nombre;
            // The record keeps the file's handle; one without (release 12) gets
            // one when a file needs it.
            r.manejador = manejadorDe(ps, 5);
            if (r.manejador != 0)
                bd_.fijaSemilla(r.manejador + 1);
            // The groups are rebuilt rather than added to, so the record ends up with this file's
            // data alone, in the order of codigosTabla and not in the file's.
            r.grupos.clear();
            for (int c : codigosTabla(tipo))
                for (const auto& g : gs)
                    if (g.codigo == c) {
                        r.grupos.push_back(g);
                        if (c != 49)
                            break;  // dash lengths repeat
                    }
        }
    }

    bool bloques() {
        Par p;
        std::vector<Par> ps;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo != 0)
                continue;
            if (p.valor == "ENDSEC")
                return true;
            if (p.valor != "BLOCK") {
                if (!pares(ps))
                    return false;
                continue;
            }
            if (!pares(ps))
                return false;
            if (!nombresEscribibles(ps, {2}))
                return false;
            std::vector<Grupo> gs, xd;
            if (!grupos(ps, gs, xd))
                return false;
            // From release 2000 on, the owner of a BLOCK record is its block record, and the
            // writer sets it so in cabezaBloque. Release 12 gives no owner, and the handle stays
            // 0.
            const uint64_t hRegistro = manejadorDe(ps, 330);
            std::string nombre;
            Punto3 base;
            int banderas = 0;
            for (const auto& g : gs) {
                if (g.codigo == 2)
                    nombre = g.texto;
                if (g.codigo == 10)
                    base = g.punto();
                if (g.codigo == 70)
                    banderas = static_cast<int>(g.entero());
            }
            std::vector<Entidad> cuerpo;
            if (!entidades(&cuerpo, "ENDBLK"))
                return false;
            // entidades() has given ENDBLK back, so this call stops at once with an empty list.
            // The loop then meets ENDBLK as a record other than BLOCK and reads past it.
            if (!pares(ps))
                return false;  // the ENDBLK record
            // The test comes after the contents have been read, because they must be consumed even
            // when the block is not kept.
            if (nombre.empty() || esEspacioModelo(nombre))
                continue;
            if (bd_.bloque(nombre))
                return error("El bloque \"" + nombre + "\" está repetido");
            Bloque& b = bd_.anadeBloque(nombre);
            // Its block record's handle (release 2000 on) is the block's.
            b.manejador = hRegistro;
            if (hRegistro != 0)
                bd_.fijaSemilla(hRegistro + 1);
            b.base = base;
            // Keeps the bits for an anonymous block, one with attribute definitions and an
            // external reference. A flag value of 66 becomes 2.
            b.banderas = banderas & (1 | 2 | 4);
            b.entidades = std::move(cuerpo);
            for (auto& e : b.entidades) {
                if (e.manejador == 0)
                    e.manejador = bd_.nuevoManejador();
                else
                    bd_.fijaSemilla(e.manejador + 1);
            }
        }
    }

    // Reads entities up to the record `fin` (left unread). With `destino`
    // null they go to the model space.
    bool entidades(std::vector<Entidad>* destino, const char* fin) {
        Par p;
        std::vector<Par> ps;
        // Has a third value, "*papel", while a paper-space sequence is being skipped. Paper-space
        // entities are not loaded, and this mark lets their vertices and attributes be dropped
        // even when they do not carry group 67 themselves.
        std::string complejo;  // "POLYLINE" or "INSERT" while its sequence is open
        auto anade = [&](Entidad&& e) {
            if (destino)
                destino->push_back(std::move(e));
            else
                bd_.anade(std::move(e));
        };
        // Supplies a SEQEND the file left out, on the layer of the entity that opened the
        // sequence.
        auto cierra = [&](const std::string& capa) {
            Entidad s;
            s.tipo = "SEQEND";
            s.capa = capa;
            anade(std::move(s));
        };
        std::string capaComplejo;
        while (true) {
            if (!lec_.siguiente(p))
                return truncado();
            if (p.codigo != 0)
                return error(en(p, "Se esperaba una entidad"));
            std::string tipo(Lector::recorta(p.valor));
            // The three closing words are tested together so that a missing end is reported where
            // it is noticed: an ENDSEC inside a block gives an error that names ENDBLK.
            if (tipo == fin || tipo == "ENDSEC" || tipo == "EOF") {
                if (tipo != fin)
                    return error(en(p, std::string("Falta ") + fin));
                if (!complejo.empty() && complejo != "*papel")
                    cierra(capaComplejo);
                lec_.devuelve();
                return true;
            }
            size_t lineaEntidad = p.linea - 1;
            if (!pares(ps))
                return false;
            if (!nombresEscribibles(ps, {8, 6}))
                return false;
            if (tipo == "INSERT" && !nombresEscribibles(ps, {2}))
                return false;
            Entidad e;
            e.tipo = tipo;
            std::vector<Grupo> gs;
            bool papel = false;
            if (!grupos(ps, gs, e.xdata))
                return false;
            for (const auto& g : gs)
                if (g.codigo == 67 && g.entero() == 1)
                    papel = true;
            // Sequences: vertices after a polyline, attributes after an insert.
            if (tipo == "VERTEX" || tipo == "ATTRIB") {
                // A vertex needs an open POLYLINE and an attribute an open INSERT. While a
                // paper-space sequence is skipped neither name matches, so its members are dropped
                // here too.
                if (complejo != (tipo == "VERTEX" ? "POLYLINE" : "INSERT"))
                    continue;  // stray
            } else if (tipo == "SEQEND") {
                if (complejo.empty())
                    continue;
            } else if (!complejo.empty()) {
                // An entity that is no member ends an open sequence: POLYLINE, VERTEX, VERTEX,
                // LINE gets its SEQEND before the line is added.
                if (complejo != "*papel")
                    cierra(capaComplejo);
                complejo.clear();
            }
            if (papel) {
                if (tipo == "POLYLINE" || tipo == "INSERT")
                    complejo = "*papel";
                continue;
            }
            if (complejo == "*papel" && (tipo == "VERTEX" || tipo == "ATTRIB" || tipo == "SEQEND")) {
                if (tipo == "SEQEND")
                    complejo.clear();
                continue;
            }
            // Runs before the kind is looked up, so the layer of an entity that is then dropped is
            // still created.
            if (!comunes(gs, e))
                return false;
            if (tipo == "LWPOLYLINE") {
                if (!polilineaLigera(gs, e, anade))
                    return false;
                continue;
            }
            const TipoEntidad* t = tipoEntidad(tipo);
            if (!t || tipo == "TABLE")
                continue;  // kinds the drawing does not hold
            if (tipo == "MTEXT") {
                // Joins the pieces again, the group 3 ones in file order and then group 1,
                // wherever that stood in the record. The pieces of 250, 250 and 100 that the
                // writer makes of a long text become one group of 600.
                std::string todo;
                for (const auto& g : gs)
                    if (g.codigo == 3)
                        todo += g.texto;
                for (const auto& g : gs)
                    if (g.codigo == 1)
                        todo += g.texto;
                gs.erase(std::remove_if(gs.begin(), gs.end(),
                                        [](const Grupo& g) { return g.codigo == 3 || g.codigo == 1; }),
                         gs.end());
                gs.push_back(Grupo::deTexto(1, todo));
            }
            for (const auto& g : gs) {
                // These four were taken by comunes() and live in fields of the entity; kept as
                // groups too, they would be written twice.
                if (g.codigo == 5 || g.codigo == 8 || g.codigo == 6 || g.codigo == 62)
                    continue;
                bool conocido = false;
                for (const auto& sub : t->subclases)
                    for (int c : sub.second)
                        conocido = conocido || c == g.codigo;
                // Just the codes listed for the kind are kept, and of a repeated code the first
                // one.
                if (conocido && !e.grupo(g.codigo))
                    e.pon(g);
            }
            for (int c : t->obligatorios)
                if (!e.grupo(c))
                    return error("Falta el grupo " + std::to_string(c) + " de " + tipo + " en la línea " +
                                 std::to_string(lineaEntidad));
            if (tipo == "POLYLINE") {
                // Groups a file may leave out are filled in with their defaults, so that code
                // using the entity finds them. 66 = 1 says that vertices follow.
                e.pon(Grupo::deEntero(66, 1));
                if (!e.grupo(70))
                    e.pon(Grupo::deEntero(70, 0));
                if (!e.grupo(10))
                    e.pon(Grupo::dePunto(10, {}));
                complejo = "POLYLINE";
                capaComplejo = e.capa;
            } else if (tipo == "INSERT") {
                for (int c : {41, 42, 43})
                    if (!e.grupo(c))
                        e.pon(Grupo::deReal(c, 1));
                if (!e.grupo(50))
                    e.pon(Grupo::deReal(50, 0));
                // Only 66 = 1 opens a sequence of attributes. Otherwise the group is removed as
                // the first one held, which relies on 66 standing at the front of the entity's
                // groups.
                if (e.entero(66) == 1) {
                    complejo = "INSERT";
                    capaComplejo = e.capa;
                } else if (e.grupo(66))
                    e.grupos.erase(e.grupos.begin());  // 66 0 says nothing
            } else if (tipo == "VERTEX") {
                if (!e.grupo(70))
                    e.pon(Grupo::deEntero(70, 0));
                if (!e.grupo(42))
                    e.pon(Grupo::deReal(42, 0));
            } else if (tipo == "SEQEND") {
                complejo.clear();
            }
            anade(std::move(e));
        }
    }

    // Handle, layer, linetype and colour.
    bool comunes(const std::vector<Grupo>& gs, Entidad& e) {
        for (const auto& g : gs) {
            if (g.codigo == 5) {
                // A handle that cannot be read or exceeds 48 bits is not taken, and the entity
                // keeps the value it started with.
                uint64_t h;
                if (leeManejador(g.texto, h) && h < (uint64_t(1) << 48))
                    e.manejador = h;
            } else if (g.codigo == 8) {
                e.capa = g.texto.empty() ? "0" : g.texto;
            } else if (g.codigo == 6) {
                e.tipoLinea = g.texto;
            } else if (g.codigo == 62) {
                // Colours outside 0 to 256 are ignored, and the entity keeps its default.
                if (g.entero() >= 0 && g.entero() <= 256)
                    e.color = static_cast<int>(g.entero());
            }
        }
        // An explicit BYLAYER means the same as no linetype, and the empty string is what the
        // writer tests to leave group 6 out.
        if (mismoNombre(e.tipoLinea, "BYLAYER"))
            e.tipoLinea.clear();
        // An entity may name a layer that the layer table does not have; the layer is asked for
        // here with colour 7.
        bd_.creaCapa(e.capa, 7);
        return true;
    }

    template <class F>
    bool polilineaLigera(const std::vector<Grupo>& gs, Entidad& cab, F&& anade) {
        // Turns a light polyline into the older form the drawing holds: a POLYLINE, one VERTEX per
        // point and a SEQEND, handed to `anade` in that order. Widths and bulge belong to the
        // latest point read: 10, 42, 10 puts the bulge on the first of two vertices, and values
        // before the first point are ignored.
        double elevacion = 0, anchoConstante = 0;
        int banderas = 0;
        Punto3 extrusion{0, 0, 1};
        bool hayExtrusion = false;
        struct V {
            double x, y, a0 = 0, a1 = 0, b = 0;
        };
        std::vector<V> vs;
        for (const auto& g : gs) {
            switch (g.codigo) {
            case 38: elevacion = g.real(); break;
            case 43: anchoConstante = g.real(); break;
            case 70: banderas = static_cast<int>(g.entero()); break;
            case 10: vs.push_back({g.v[0], g.v[1]}); break;
            case 40:
                if (!vs.empty())
                    vs.back().a0 = g.real();
                break;
            case 41:
                if (!vs.empty())
                    vs.back().a1 = g.real();
                break;
            case 42:
                if (!vs.empty())
                    vs.back().b = g.real();
                break;
            case 210:
                extrusion = g.punto();
                hayExtrusion = true;
                break;
            default: break;
            }
        }
        if (vs.empty())
            return true;  // an empty polyline draws nothing
        cab.tipo = "POLYLINE";
        cab.pon(Grupo::deEntero(66, 1));
        // The elevation becomes the Z of the header's point and of each vertex: 38 = 2.5 gives (0,
        // 0, 2.5) here.
        cab.pon(Grupo::dePunto(10, {0, 0, elevacion}));
        // Of the flags, 1 (closed) and 128 (linetype pattern run along the whole polyline) are
        // kept.
        cab.pon(Grupo::deEntero(70, banderas & (1 | 128)));
        if (anchoConstante != 0) {
            cab.pon(Grupo::deReal(40, anchoConstante));
            cab.pon(Grupo::deReal(41, anchoConstante));
        }
        if (hayExtrusion)
            cab.pon(Grupo::dePunto(210, extrusion));
        // Copied first, because the header is moved away on the next line and the vertices and
        // SEQEND still need its layer.
        std::string capa = cab.capa;
        anade(std::move(cab));
        for (const auto& v : vs) {
            Entidad e;
            e.tipo = "VERTEX";
            e.capa = capa;
            e.pon(Grupo::dePunto(10, {v.x, v.y, elevacion}));
            if (v.a0 != 0)
                e.pon(Grupo::deReal(40, v.a0));
            if (v.a1 != 0)
                e.pon(Grupo::deReal(41, v.a1));
            e.pon(Grupo::deReal(42, v.b));
            e.pon(Grupo::deEntero(70, 0));
            anade(std::move(e));
        }
        Entidad s;
        s.tipo = "SEQEND";
        s.capa = capa;
        anade(std::move(s));
        return true;
    }

    Lector lec_;
    BaseDatos& bd_;
    std::string error_;
    std::string capaActual_;
};

}  // namespace

// The database is emptied before the format is looked at, so a refused binary file also leaves it
// empty. The mark compared is 18 characters long, and a shorter text goes straight to the loader.
bool leeDxfTexto(std::string_view texto, BaseDatos& bd, std::string& error) {
    bd.vacia();
    if (texto.size() >= 18 && texto.substr(0, 18) == "AutoCAD Binary DXF") {
        error = "El fichero es un DXF binario, que no se admite";
        return false;
    }
    Cargador c(texto, bd);
    return c.carga(error);
}

// The reader's views point into `contenido`, which lives until the load has ended. The path is put
// before the reader's message, and a file that cannot be read also leaves the database empty.
bool cargaDxf(const std::string& ruta, BaseDatos& bd, std::string& error) {
    std::string contenido;
    if (!plataforma::leeFichero(ruta, contenido)) {
        bd.vacia();
        error = "No se puede leer el fichero " + ruta;
        return false;
    }
    if (!leeDxfTexto(contenido, bd, error)) {
        error = ruta + ": " + error;
        return false;
    }
    return true;
}

bool cargaBloqueDxf(const std::string& ruta, const std::string& nombre, BaseDatos& bd, std::string& error) {
    // The file goes into a database of its own because loading empties its target. A failed load
    // returns before `bd` has been touched.
    BaseDatos fichero;
    if (!cargaDxf(ruta, fichero, error))
        return false;
    // On a clash of names the records of `bd` win. The groups are copied but not the handle, which
    // belongs to the other file and could already be in use here.
    for (const char* t : kTablas)
        if (const auto* tab = fichero.tabla(t))
            for (const auto& r : *tab)
                if (!bd.busca(t, r.nombre))
                    bd.anadeRegistro(t, r.nombre).grupos = r.grupos;
    for (const auto& b : fichero.bloques())
        if (!bd.bloque(b.nombre)) {
            // Blocks already defined in `bd` are left as they are. Those copied get new entity
            // handles, as the ones of the file may repeat handles of this drawing.
            Bloque& nuevo = bd.anadeBloque(b.nombre);
            nuevo.base = b.base;
            nuevo.banderas = b.banderas;
            nuevo.entidades = b.entidades;
            for (auto& e : nuevo.entidades)
                e.manejador = bd.nuevoManejador();
        }
    // Taken after the file's own blocks have been added, so no later anadeBloque() can invalidate
    // the reference. Contents, flags and base are all set anew, and nothing remains of what the
    // block may have held before.
    Bloque& b = bd.anadeBloque(nombre);
    b.entidades.clear();
    b.banderas = 0;
    // The file's $INSBASE becomes the point by which the block is inserted.
    b.base = fichero.baseInsercion();
    for (const auto& e : fichero.entidades()) {
        if (e.borrada)
            continue;
        Entidad copia = e;
        copia.manejador = bd.nuevoManejador();
        // Bit 2 tells that the block has attribute definitions; it is worked out from the
        // entities, as a drawing file has no such flag for itself.
        if (copia.tipo == "ATTDEF")
            b.banderas |= 2;
        b.entidades.push_back(std::move(copia));
    }
    return true;
}

}  // namespace anfitrion
