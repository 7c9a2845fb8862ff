/*
 * Keeps a drawing in memory as a list of entities plus symbol tables and blocks, and converts
 * between these and resbuf group lists. Incoming lists pass through one validator, which fills an
 * Entidad that is either queued until its complex entity closes or appended. An entity's name is
 * its 1-based position in the list, and erasing just sets a flag, so names stay stable. The
 * drawing's extents are cached: appending widens the box, while modifying or erasing marks it
 * stale for the next query. The second half implements a table grid that can break itself down
 * into lines and texts.
 */
#include "host/base_datos.h"

#include "platform/texto.h"
#include "roadlib/angulos.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace anfitrion {

namespace {

// Shared by TEXT, ATTRIB and ATTDEF. The sequence matters, because ordenDe turns positions in it
// into the order in which groups are stored.
const std::vector<int> kTexto = {39, 10, 40, 1, 50, 41, 51, 7, 71, 72, 11, 210};

// For each type: its name, the groups it cannot exist without, and its subclasses with the codes
// they hold. Codes are kept in output order, so moving one changes where ponOrdenado files that
// group. A code missing from every subclass is dropped by validaYConstruye. The table is built
// once, so pointers into it handed out by tipoEntidad stay valid.
const std::vector<TipoEntidad>& tiposEntidad() {
    static const std::vector<TipoEntidad> tipos = {
        {"POINT", {10}, {{"AcDbPoint", {10, 39, 50, 210}}}},
        {"LINE", {10, 11}, {{"AcDbLine", {39, 10, 11, 210}}}},
        {"CIRCLE", {10, 40}, {{"AcDbCircle", {39, 10, 40, 210}}}},
        {"ARC", {10, 40, 50, 51}, {{"AcDbCircle", {39, 10, 40, 210}}, {"AcDbArc", {50, 51}}}},
        {"TEXT", {10, 40, 1}, {{"AcDbText", kTexto}, {"AcDbText", {73}}}},
        {"MTEXT", {10, 40, 1}, {{"AcDbMText", {10, 40, 41, 71, 72, 1, 7, 210, 11, 50}}}},
        {"POLYLINE", {}, {{"AcDb2dPolyline", {66, 10, 39, 70, 40, 41, 210, 71, 72, 73, 74, 75}}}},
        {"VERTEX", {10}, {{"AcDbVertex", {}}, {"AcDb2dVertex", {10, 40, 41, 42, 70, 50}}}},
        {"SEQEND", {}, {}},
        {"INSERT", {2, 10}, {{"AcDbBlockReference", {66, 2, 10, 41, 42, 43, 50, 70, 71, 44, 45, 210}}}},
        {"ATTRIB", {10, 40, 1, 2}, {{"AcDbText", kTexto}, {"AcDbAttribute", {2, 70, 73, 74}}}},
        {"ATTDEF", {10, 40, 1, 2, 3}, {{"AcDbText", kTexto}, {"AcDbAttributeDefinition", {3, 2, 70, 73, 74}}}},
        {"TABLE", {10}, {{"AcDbBlockReference", {10}}}},
    };
    return tipos;
}

// Position of a code in the type's order (-1 when the type has no such group).
int ordenDe(const TipoEntidad& t, int codigo) {
    // The counter runs on across subclasses, giving one sequence per type. For ARC, 39, 10, 40 and
    // 210 take 0 to 3, then 50 and 51 take 4 and 5.
    int i = 0;
    for (const auto& sub : t.subclases)
        for (int c : sub.second) {
            if (c == codigo)
                return i;
            ++i;
        }
    return -1;
}

// Keeps at most one group per code: a repeated code overwrites the old value in place. A new one
// goes before the first group that ranks later. In a LINE holding 10 and 210, code 11 ranks 2 and
// 210 ranks 3, so 11 lands between them.
void ponOrdenado(std::vector<Grupo>& grupos, const Grupo& g, const TipoEntidad* t) {
    for (auto& h : grupos)
        if (h.codigo == g.codigo) {
            h = g;
            return;
        }
    // Without a known type there is no ranking, so groups stay in order of arrival.
    if (!t) {
        grupos.push_back(g);
        return;
    }
    int orden = ordenDe(*t, g.codigo);
    auto pos = std::find_if(grupos.begin(), grupos.end(),
                            [&](const Grupo& h) { return ordenDe(*t, h.codigo) > orden; });
    grupos.insert(pos, g);
}

// A null string becomes an empty one here, so a caller that must reject nulls has to look at the
// resbuf itself, as validaYConstruye does.
Grupo grupoDeResbuf(const resbuf* rb) {
    Grupo g;
    g.codigo = rb->restype;
    switch (claseDeCodigo(rb->restype)) {
    case ClaseValor::Real: g.v[0] = rb->resval.rreal; break;
    case ClaseValor::Punto: g.v = {rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]}; break;
    case ClaseValor::Entero16: g.v[0] = rb->resval.rint; break;
    case ClaseValor::Entero32: g.v[0] = rb->resval.rlong; break;
    case ClaseValor::Texto: g.texto = rb->resval.rstring ? rb->resval.rstring : ""; break;
    default: break;
    }
    return g;
}

// The inverse of grupoDeResbuf. The node is newly allocated and passes to the caller; it is null
// if allocation fails. Integers are held as doubles in v[0], so the casts cut them to the width
// the code's class calls for.
resbuf* resbufDeGrupo(const Grupo& g) {
    resbuf* rb = acutNewRb(g.codigo);
    if (!rb)
        return nullptr;
    switch (claseDeCodigo(g.codigo)) {
    case ClaseValor::Real: rb->resval.rreal = g.v[0]; break;
    case ClaseValor::Punto:
        for (int i = 0; i < 3; ++i)
            rb->resval.rpoint[i] = g.v[i];
        break;
    case ClaseValor::Entero16: rb->resval.rint = static_cast<short>(g.v[0]); break;
    case ClaseValor::Entero32: rb->resval.rlong = static_cast<int32_t>(g.v[0]); break;
    case ClaseValor::Texto: asignaTexto(rb, g.texto); break;
    default: break;
    }
    return rb;
}

// Tests all three components whatever the class of the code, so one check serves scalars and
// points alike.
bool finito(const Grupo& g) { return std::isfinite(g.v[0]) && std::isfinite(g.v[1]) && std::isfinite(g.v[2]); }

// Checks the extended data of one entity: each application opens with 1001,
// braces balance, codes lie in 1000..1071.
bool xdataValida(const std::vector<Grupo>& xd, const BaseDatos& bd, std::string* motivo) {
    int llaves = 0;
    bool abierta = false;
    for (const auto& g : xd) {
        if (g.codigo == 1001) {
            // A new application may not start inside an open brace. Leaving the loop with llaves
            // above zero leads to the unbalanced-braces error below.
            if (llaves != 0)
                break;
            if (!bd.busca("APPID", g.texto)) {
                if (motivo)
                    *motivo = "aplicación no registrada: " + g.texto;
                return false;
            }
            abierta = true;
            continue;
        }
        // Until the first 1001 has been seen no group has an owner, so any other code is malformed
        // there even when it lies in range.
        if (!abierta || g.codigo < 1000 || g.codigo > 1071) {
            if (motivo)
                *motivo = "datos extendidos mal formados";
            return false;
        }
        if (g.codigo == 1002) {
            // The count may not drop below zero, so a "}" with no earlier "{" fails at once
            // instead of being offset by a later "{".
            if (g.texto == "{")
                ++llaves;
            else if (g.texto == "}" && llaves > 0)
                --llaves;
            else {
                if (motivo)
                    *motivo = "llaves de datos extendidos desparejadas";
                return false;
            }
        }
    }
    if (llaves != 0) {
        if (motivo)
            *motivo = "llaves de datos extendidos desparejadas";
        return false;
    }
    return true;
}

// Splits extended data into (application, its groups).
std::vector<std::pair<std::string, std::vector<Grupo>>> porAplicacion(const std::vector<Grupo>& xd) {
    std::vector<std::pair<std::string, std::vector<Grupo>>> r;
    for (const auto& g : xd) {
        // Groups that come before the first 1001 belong to no application and are dropped. An
        // application named twice gives two entries, in order of appearance.
        if (g.codigo == 1001)
            r.push_back({g.texto, {}});
        else if (!r.empty())
            r.back().second.push_back(g);
    }
    return r;
}

// The flag hay says whether mn and mx hold anything yet; the first point sets both corners, so no
// starting value can distort the box. A point with one non-finite coordinate is skipped whole,
// since a NaN or infinity would spoil the box for good.
void ampliaCaja(Punto3& mn, Punto3& mx, bool& hay, const Punto3& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        return;
    if (!hay) {
        mn = mx = p;
        hay = true;
        return;
    }
    mn.x = std::min(mn.x, p.x);
    mn.y = std::min(mn.y, p.y);
    mn.z = std::min(mn.z, p.z);
    mx.x = std::max(mx.x, p.x);
    mx.y = std::max(mx.y, p.y);
    mx.z = std::max(mx.z, p.z);
}

// Angles: radians in group lists (as the programming interface gives them),
// degrees in the database and in files.
bool esAngulo(int codigo) { return codigo == 50 || codigo == 51; }
const double kGradosPorRadian = angulos::RAD_A_GRADOS_EXACTO;

// Tells a list that names a layer from one that says nothing, which the entity's own layer value
// cannot show. The search ends at -3 because what follows is extended data.
bool lista_tiene_capa(const resbuf* lista) {
    for (; lista; lista = lista->rbnext) {
        if (lista->restype == -3)
            return false;
        if (lista->restype == 8)
            return true;
    }
    return false;
}

// Vertices, attributes and SEQEND live inside a complex entity, so they cannot be erased alone or
// be the result of selecciona or ultima.
bool esPrincipal(const std::string& tipo) { return tipo != "VERTEX" && tipo != "SEQEND" && tipo != "ATTRIB"; }

}  // namespace

// Case is ignored, and the result points into the static type table, so callers must not free it.
// Null means the type is not supported.
const TipoEntidad* tipoEntidad(const std::string& nombre) {
    for (const auto& t : tiposEntidad())
        if (plataforma::igualesSinMayusculas(nombre, t.nombre))
            return &t;
    return nullptr;
}

bool mismoNombre(const std::string& a, const std::string& b) { return plataforma::igualesSinMayusculas(a, b); }

// Uppercase without leading zeros: 0x20 gives "20". Sixteen digits and the terminator fit easily
// in the buffer.
std::string manejadorHex(uint64_t h) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(h));
    return buf;
}

// Sixteen hexadecimal digits are exactly 64 bits, so with that limit the accumulation cannot
// overflow. For "2F" it computes 2 * 16 + 15 = 47. On failure h keeps its former value.
bool leeManejador(const std::string& texto, uint64_t& h) {
    if (texto.empty() || texto.size() > 16)
        return false;
    uint64_t v = 0;
    for (char c : texto) {
        int d = plataforma::valorHexadecimal(c);
        if (d < 0)
            return false;
        v = v * 16 + static_cast<uint64_t>(d);
    }
    h = v;
    return true;
}

// --- Entidad and Registro

const Grupo* Entidad::grupo(int codigo) const {
    // The pointer refers into the grupos vector, so a later pon that inserts a group can
    // invalidate it.
    for (const auto& g : grupos)
        if (g.codigo == codigo)
            return &g;
    return nullptr;
}
Grupo* Entidad::grupo(int codigo) {
    for (auto& g : grupos)
        if (g.codigo == codigo)
            return &g;
    return nullptr;
}
// An absent group yields the caller's default, so a missing group and one that holds that same
// value look alike; use grupo() where the difference matters.
double Entidad::real(int c, double def) const {
    const Grupo* g = grupo(c);
    return g ? g->real() : def;
}
int64_t Entidad::entero(int c, int64_t def) const {
    const Grupo* g = grupo(c);
    return g ? g->entero() : def;
}
Punto3 Entidad::punto(int c) const {
    const Grupo* g = grupo(c);
    return g ? g->punto() : Punto3{};
}
std::string Entidad::texto(int c) const {
    const Grupo* g = grupo(c);
    return g ? g->texto : std::string();
}
// The order comes from tipo as it is at this moment, so set tipo before adding groups.
void Entidad::pon(const Grupo& g) { ponOrdenado(grupos, g, tipoEntidad(tipo)); }

bool Entidad::operator==(const Entidad& o) const {
    if (tipo != o.tipo || manejador != o.manejador || capa != o.capa || tipoLinea != o.tipoLinea || color != o.color ||
        grupos != o.grupos || xdata != o.xdata || borrada != o.borrada)
        return false;
    // Both sides must agree on having a table before either is dereferenced. Tables are then
    // compared by content, so two separate but equal grids count as equal.
    if (bool(tabla) != bool(o.tabla))
        return false;
    return !tabla || *tabla == *o.tabla;
}

const Grupo* Registro::grupo(int codigo) const {
    for (const auto& g : grupos)
        if (g.codigo == codigo)
            return &g;
    return nullptr;
}
// Table records have no type ranking: a new code goes to the end and a repeated one overwrites its
// value in place.
void Registro::pon(const Grupo& g) {
    for (auto& h : grupos)
        if (h.codigo == g.codigo) {
            h = g;
            return;
        }
    grupos.push_back(g);
}

// --- BaseDatos

BaseDatos::BaseDatos() { vacia(); }

// Also serves as the constructor's body. The handle seed has to be reset before the default
// records are added, because anadeRegistro draws a handle for each new one.
void BaseDatos::vacia() {
    entidades_.clear();
    indiceManejadores_.clear();
    capaActual_ = "0";
    baseInsercion_ = {};
    pendiente_.clear();
    tablas_.clear();
    bloques_.clear();
    cursorTabla_.clear();
    semilla_ = 0x20;
    // Creates the four tables empty, so that tabla() finds them even before they hold a record.
    for (const char* t : {"LAYER", "LTYPE", "STYLE", "APPID"})
        tablas_[t];
    Registro& continua = anadeRegistro("LTYPE", "CONTINUOUS");
    // Changes only the stored spelling; lookups ignore case, so the record still answers to
    // "CONTINUOUS".
    continua.nombre = "Continuous";
    continua.pon(Grupo::deEntero(70, 0));
    continua.pon(Grupo::deTexto(3, "Solid line"));
    continua.pon(Grupo::deEntero(72, 65));
    continua.pon(Grupo::deEntero(73, 0));
    continua.pon(Grupo::deReal(40, 0));
    creaCapa("0", 7);
    Registro& estilo = anadeRegistro("STYLE", "Standard");
    estilo.pon(Grupo::deEntero(70, 0));
    estilo.pon(Grupo::deReal(40, 0));
    estilo.pon(Grupo::deReal(41, 1));
    estilo.pon(Grupo::deTexto(3, "txt"));
    anadeRegistro("APPID", "ACAD").pon(Grupo::deEntero(70, 0));
    // Drops the cached box, which described the entities just cleared.
    extensionValida_ = false;
}

// Returns an existing layer untouched, so color applies to new layers alone. This lets creaEntidad
// and modifica call it for every entity to make sure its layer has a record. The reference points
// into a vector and may dangle once another layer is added.
Registro& BaseDatos::creaCapa(const std::string& nombre, int color) {
    Registro* r = busca("LAYER", nombre);
    if (r)
        return *r;
    Registro& n = anadeRegistro("LAYER", nombre);
    n.pon(Grupo::deEntero(70, 0));
    n.pon(Grupo::deEntero(62, color));
    n.pon(Grupo::deTexto(6, "Continuous"));
    return n;
}

std::vector<Registro>* BaseDatos::tabla(const std::string& nombre) {
    for (auto& [k, v] : tablas_)
        if (mismoNombre(k, nombre))
            return &v;
    return nullptr;
}
const std::vector<Registro>* BaseDatos::tabla(const std::string& nombre) const {
    // Casting const away lets both overloads share one search; the shared body changes nothing.
    return const_cast<BaseDatos*>(this)->tabla(nombre);
}

// Null covers both an unknown table and a missing record.
Registro* BaseDatos::busca(const std::string& t, const std::string& nombre) {
    auto* tab = tabla(t);
    if (!tab)
        return nullptr;
    for (auto& r : *tab)
        if (mismoNombre(r.nombre, nombre))
            return &r;
    return nullptr;
}
const Registro* BaseDatos::busca(const std::string& t, const std::string& nombre) const {
    return const_cast<BaseDatos*>(this)->busca(t, nombre);
}

// Adding a name that is already there, in whatever case, returns the existing record with its
// groups intact, so names stay unique within a table. A table not seen before is created under the
// spelling given.
Registro& BaseDatos::anadeRegistro(const std::string& t, const std::string& nombre) {
    if (Registro* r = busca(t, nombre))
        return *r;
    auto* tab = tabla(t);
    if (!tab)
        tab = &tablas_[t];
    tab->push_back(Registro{nombre, {}, nuevoManejador()});
    return tab->back();
}

// Blocks are kept apart from the other tables, so their groups are put together here from the
// Bloque fields. The result is a fresh chain owned by the caller, starting with type and name; an
// unknown name gives null.
resbuf* BaseDatos::listaRegistro(const std::string& t, const std::string& nombre) const {
    std::vector<Grupo> gs;
    if (mismoNombre(t, "BLOCK")) {
        const Bloque* b = bloque(nombre);
        if (!b)
            return nullptr;
        gs.push_back(Grupo::deTexto(0, "BLOCK"));
        gs.push_back(Grupo::deTexto(2, b->nombre));
        gs.push_back(Grupo::deEntero(70, b->banderas));
        gs.push_back(Grupo::dePunto(10, b->base));
    } else {
        const Registro* r = busca(t, nombre);
        if (!r)
            return nullptr;
        std::string tipo = t;
        for (auto& c : tipo)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        gs.push_back(Grupo::deTexto(0, tipo));
        gs.push_back(Grupo::deTexto(2, r->nombre));
        gs.insert(gs.end(), r->grupos.begin(), r->grupos.end());
    }
    resbuf* cabeza = nullptr;
    // cola points at the link to fill next, so the first node needs no special case.
    resbuf** cola = &cabeza;
    for (const auto& g : gs) {
        *cola = resbufDeGrupo(g);
        cola = &(*cola)->rbnext;
    }
    return cabeza;
}

// Each table has its own cursor, filed under the uppercase name so that "layer" and "LAYER"
// continue the same walk. The cursor moves just when a record is returned. At the end it stays put
// and the call gives null until rebobina is set or a record is added.
resbuf* BaseDatos::siguienteRegistro(const std::string& t, bool rebobina) {
    std::string clave = t;
    for (auto& c : clave)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    size_t& cursor = cursorTabla_[clave];
    if (rebobina)
        cursor = 0;
    if (clave == "BLOCK") {
        if (cursor >= bloques_.size())
            return nullptr;
        return listaRegistro(t, bloques_[cursor++].nombre);
    }
    const auto* tab = tabla(t);
    if (!tab || cursor >= tab->size())
        return nullptr;
    return listaRegistro(t, (*tab)[cursor++].nombre);
}

Bloque* BaseDatos::bloque(const std::string& nombre) {
    for (auto& b : bloques_)
        if (mismoNombre(b.nombre, nombre))
            return &b;
    return nullptr;
}
const Bloque* BaseDatos::bloque(const std::string& nombre) const {
    return const_cast<BaseDatos*>(this)->bloque(nombre);
}
// An existing block is returned as it stands, contents included; the caller decides whether to
// replace them.
Bloque& BaseDatos::anadeBloque(const std::string& nombre) {
    if (Bloque* b = bloque(nombre))
        return *b;
    bloques_.push_back(Bloque{nombre, {}, 0, {}, nuevoManejador()});
    return bloques_.back();
}

// The 31 limit counts bytes, not characters. Registering a name again succeeds and sets its group
// 70 back to 0.
bool BaseDatos::registraAplicacion(const std::string& nombre) {
    if (nombre.empty() || nombre.size() > 31)
        return false;
    // Read as unsigned char because std::isalnum is undefined for negative values. Bytes from 0x80
    // up are accepted so that names with non-ASCII letters pass.
    for (unsigned char c : nombre)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '$' || c >= 0x80))
            return false;
    anadeRegistro("APPID", nombre).pon(Grupo::deEntero(70, 0));
    return true;
}

// Builds an entity from a group list, checking it. With paraModificar the
// list must name an existing entity (-1) and keeps its type and handle.
int BaseDatos::validaYConstruye(const resbuf* lista, Entidad& e, std::string* motivo, bool paraModificar) {
    // Writes into e while it reads, so after a failure e is half filled. Callers therefore pass a
    // fresh entity or a copy, not the stored one.
    auto falla = [&](const std::string& m) {
        if (motivo)
            *motivo = m;
        return RTERROR;
    };
    // When modifying, the type comes from the entity itself, so the list may hold just the groups
    // to change.
    const TipoEntidad* tipo = paraModificar ? tipoEntidad(e.tipo) : nullptr;
    bool enXdata = false;
    std::vector<Grupo> xdata;
    bool tocaXdata = false;
    for (const resbuf* rb = lista; rb; rb = rb->rbnext) {
        int c = rb->restype;
        // Once -3 has appeared, everything up to the end belongs to the extended data, whatever
        // its code. Here just null strings are refused; structure is checked after the loop.
        if (enXdata) {
            if (claseDeCodigo(c) == ClaseValor::Texto && !rb->resval.rstring)
                return falla("texto nulo");
            xdata.push_back(grupoDeResbuf(rb));
            continue;
        }
        if (c == 0 || c == RTDXF0) {
            if (!rb->resval.rstring)
                return falla("falta el tipo de entidad");
            if (paraModificar)
                continue;  // the type never changes
            tipo = tipoEntidad(rb->resval.rstring);
            if (!tipo)
                return falla(std::string("tipo de entidad no admitido: ") + rb->resval.rstring);
            e.tipo = tipo->nombre;
            continue;
        }
        // These are skipped so that a list obtained from lista() can be given back as it is: its
        // entity name and handle do not carry over to the new entity.
        if (c == -1 || c == 5 || c == 100 || c == 67 || c == 330 || c == 102)
            continue;
        if (c == -3) {
            enXdata = true;
            tocaXdata = true;
            continue;
        }
        // The type decides which groups are kept and in what order, so no data group can be
        // handled before it is known.
        if (!tipo)
            return falla("el tipo de entidad debe ir primero");
        Grupo g = grupoDeResbuf(rb);
        // Lists carry radians and the database degrees, so an angle of pi / 2 is stored as 90.
        // lista() divides by the same constant on the way out.
        if (esAngulo(c))
            g.v[0] *= kGradosPorRadian;
        // Looks at the raw pointer, because grupoDeResbuf has already turned a null into an empty
        // string.
        if (claseDeCodigo(c) == ClaseValor::Texto && !rb->resval.rstring)
            return falla("texto nulo");
        if (!finito(g))
            return falla("valor no finito en el grupo " + std::to_string(c));
        if (c == 8) {
            if (g.texto.empty())
                return falla("nombre de capa vacío");
            e.capa = g.texto;
        } else if (c == 6) {
            if (!mismoNombre(g.texto, "BYLAYER") && !mismoNombre(g.texto, "BYBLOCK") && !busca("LTYPE", g.texto))
                return falla("tipo de línea desconocido: " + g.texto);
            e.tipoLinea = g.texto;
        } else if (c == 7 && (std::string(tipo->nombre) == "TEXT" || std::string(tipo->nombre) == "MTEXT") &&
                   !busca("STYLE", g.texto)) {
            // The condition includes the failed lookup, so a known style does not stop here: it
            // falls through to the ordering branch below, which stores it.
            return falla("estilo de texto desconocido: " + g.texto);
        } else if (c == 62) {
            // 256 is the value lista() leaves out as the default.
            if (g.entero() < 0 || g.entero() > 256)
                return falla("color fuera de rango");
            e.color = static_cast<int>(g.entero());
        } else if (ordenDe(*tipo, c) >= 0) {
            // If the list repeats a code, the last value wins.
            ponOrdenado(e.grupos, g, tipo);
        }
        // Groups the type does not hold are ignored, as hosts do.
    }
    if (!tipo)
        return falla("falta el tipo de entidad");
    // Looks at the finished entity, not at the list, so a modification that omits a required group
    // passes as long as the entity already holds it.
    for (int c : tipo->obligatorios)
        if (!e.grupo(c))
            return falla("falta el grupo " + std::to_string(c) + " de " + e.tipo);
    if (e.tipo == "INSERT" && !bloque(e.texto(2)))
        return falla("bloque desconocido: " + e.texto(2));
    if (e.tipo == "CIRCLE" || e.tipo == "ARC") {
        // Written as a negated comparison so that a NaN would be refused too.
        if (!(e.real(40) > 0))
            return falla("radio no positivo");
    }
    if (e.tipo == "TEXT" || e.tipo == "MTEXT" || e.tipo == "ATTRIB") {
        if (!(e.real(40) > 0))
            return falla("altura de texto no positiva");
    }
    // Without a -3 in the list, a modification leaves the stored extended data alone.
    if (tocaXdata) {
        if (!xdataValida(xdata, *this, motivo))
            return RTERROR;
        if (paraModificar) {
            // Each application named replaces its own extended data.
            auto nuevas = porAplicacion(xdata);
            auto viejas = porAplicacion(e.xdata);
            for (const auto& nueva : nuevas) {
                auto it = std::find_if(viejas.begin(), viejas.end(),
                                       [&](const auto& v) { return mismoNombre(v.first, nueva.first); });
                if (it != viejas.end())
                    it->second = nueva.second;
                else
                    viejas.push_back(nueva);
            }
            e.xdata.clear();
            for (auto& [app, gs] : viejas) {
                e.xdata.push_back(Grupo::deTexto(1001, app));
                e.xdata.insert(e.xdata.end(), gs.begin(), gs.end());
            }
        } else {
            e.xdata = std::move(xdata);
        }
    }
    return RTNORM;
}

// Complex entities arrive one piece per call. A POLYLINE, or an INSERT with group 66 set to 1,
// opens pendiente_; VERTEX or ATTRIB pieces join it, and SEQEND moves the whole set into the
// database. Until then nothing of it can be seen in entidades_. Any failure discards the whole
// pending set, so the caller has to start again from the header.
int BaseDatos::creaEntidad(const resbuf* lista, std::string* motivo) {
    Entidad e;
    int r = validaYConstruye(lista, e, motivo, false);
    if (r != RTNORM) {
        pendiente_.clear();
        return r;
    }
    if (e.tipo == "TABLE")
        e.tabla = std::make_shared<TablaDibujo>();
    auto falla = [&](const std::string& m) {
        if (motivo)
            *motivo = m;
        pendiente_.clear();
        return RTERROR;
    };
    if (e.tipo == "ATTDEF")
        return falla("ATTDEF solo en bloques");
    if (e.tipo == "VERTEX") {
        // The front of pendiente_ is the header, so its type decides which pieces may follow.
        if (pendiente_.empty() || pendiente_.front().tipo != "POLYLINE")
            return falla("VERTEX sin cabecera de polilínea");
        // Missing flags and bulge are written out as 0, so that stored vertices hold both groups;
        // a bulge of 0 means a straight segment.
        if (!e.grupo(70))
            e.pon(Grupo::deEntero(70, 0));
        if (!e.grupo(42))
            e.pon(Grupo::deReal(42, 0));
        // A vertex whose list names no layer takes that of its header. An explicit "0" is
        // respected, which is why the list is searched as well.
        if (e.capa == "0" && !lista_tiene_capa(lista))
            e.capa = pendiente_.front().capa;
    } else if (e.tipo == "ATTRIB") {
        if (pendiente_.empty() || pendiente_.front().tipo != "INSERT")
            return falla("ATTRIB sin INSERT");
    } else if (e.tipo == "SEQEND") {
        if (pendiente_.empty())
            return falla("SEQEND sin entidad compleja");
        // A size below 2 means that only the header has arrived.
        if (pendiente_.front().tipo == "POLYLINE" && pendiente_.size() < 2)
            return falla("polilínea sin vértices");
        if (e.capa == "0" && !lista_tiene_capa(lista))
            e.capa = pendiente_.front().capa;
    } else if (!pendiente_.empty()) {
        // Any other entity sent before SEQEND fails and also throws away the open complex entity.
        return falla("entidad compleja sin SEQEND");
    }
    // Vertices and SEQEND were settled above from their header; the rest, attributes included,
    // fall back to the current layer.
    if (e.tipo != "VERTEX" && e.tipo != "SEQEND" && !lista_tiene_capa(lista))
        e.capa = capaActual_;
    creaCapa(e.capa, 7);
    if (e.tipo == "POLYLINE") {
        // Group 66 is forced to 1 because a polyline is followed by its vertices whatever the list
        // said.
        e.pon(Grupo::deEntero(66, 1));
        if (!e.grupo(70))
            e.pon(Grupo::deEntero(70, 0));
        // With no point given, the header takes the current elevation as its z.
        if (!e.grupo(10))
            e.pon(Grupo::dePunto(10, {0, 0, elevacion_}));
        pendiente_.push_back(std::move(e));
        return RTNORM;
    }
    if (e.tipo == "INSERT") {
        // Scales of 1 and no rotation are stored explicitly, so that a list read back shows them.
        if (!e.grupo(41))
            e.pon(Grupo::deReal(41, 1));
        if (!e.grupo(42))
            e.pon(Grupo::deReal(42, 1));
        if (!e.grupo(43))
            e.pon(Grupo::deReal(43, 1));
        if (!e.grupo(50))
            e.pon(Grupo::deReal(50, 0));
        // Without this flag an insertion has no attributes and goes straight into the database.
        if (e.entero(66) == 1) {
            pendiente_.push_back(std::move(e));
            return RTNORM;
        }
    }
    if (e.tipo == "VERTEX" || e.tipo == "ATTRIB") {
        pendiente_.push_back(std::move(e));
        return RTNORM;
    }
    if (e.tipo == "SEQEND") {
        pendiente_.push_back(std::move(e));
        // Appending in order puts header, pieces and SEQEND in consecutive positions: a polyline
        // with 3 vertices takes 5. borra, siguiente and ampliaArcoPolilinea depend on that
        // adjacency.
        for (auto& p : pendiente_)
            anade(std::move(p));
        pendiente_.clear();
        return RTNORM;
    }
    anade(std::move(e));
    return RTNORM;
}

// Returns the new entity's name, its 1-based position. A handle of 0 or one already indexed is
// replaced by a new one. Erased entities remain in the index, so their handles count as taken.
int64_t BaseDatos::anade(Entidad e) {
    ++cambios_;
    if (e.manejador == 0 || porManejador(e.manejador) != 0)
        e.manejador = nuevoManejador();
    else if (e.manejador >= semilla_)
        semilla_ = e.manejador + 1;
    // A valid box can simply be widened, which avoids a full pass on every append. This has to
    // come before e is moved from.
    if (extensionValida_)
        ampliaExtension(e);
    entidades_.push_back(std::move(e));
    // Runs after the push because it reads the entity and its predecessor from their places in
    // entidades_.
    if (extensionValida_)
        ampliaArcoPolilinea(entidades_.size() - 1);
    indiceManejadores_[entidades_.back().manejador] = static_cast<int64_t>(entidades_.size());
    return static_cast<int64_t>(entidades_.size());
}

// 0 means not found, since names start at 1. The result may name an erased entity; entidad()
// filters those out.
int64_t BaseDatos::porManejador(uint64_t manejador) const {
    auto it = indiceManejadores_.find(manejador);
    return it == indiceManejadores_.end() ? 0 : it->second;
}

// Names count from 1 and the vector from 0. Erased entities give null as if they did not exist,
// although their slot stays occupied.
const Entidad* BaseDatos::entidad(int64_t n) const {
    if (n < 1 || n > static_cast<int64_t>(entidades_.size()))
        return nullptr;
    const Entidad& e = entidades_[static_cast<size_t>(n - 1)];
    return e.borrada ? nullptr : &e;
}
Entidad* BaseDatos::entidad(int64_t n) { return const_cast<Entidad*>(static_cast<const BaseDatos*>(this)->entidad(n)); }

// Vertices, attributes and SEQEND each count as one.
size_t BaseDatos::cuentaVivas() const {
    size_t n = 0;
    for (const auto& e : entidades_)
        n += e.borrada ? 0 : 1;
    return n;
}

// Builds a fresh chain for the caller: name, type, handle, layer, then line type and colour if
// they differ from the defaults, then the type's groups. Extended data is added just when apps
// names an application that the entity has, or "*" for all of them. An erased or unknown name
// gives null.
resbuf* BaseDatos::lista(int64_t nombre, const resbuf* apps) const {
    const Entidad* e = entidad(nombre);
    if (!e)
        return nullptr;
    resbuf* cabeza = acutNewRb(-1);
    cabeza->resval.rlname[0] = nombre;
    // The database's identifier travels with the name, so that modifica can refuse a list that
    // came from another database.
    cabeza->resval.rlname[1] = id_;
    resbuf* cola = cabeza;
    auto anadeG = [&](const Grupo& g) {
        cola->rbnext = resbufDeGrupo(g);
        cola = cola->rbnext;
    };
    anadeG(Grupo::deTexto(0, e->tipo));
    anadeG(Grupo::deTexto(5, manejadorHex(e->manejador)));
    anadeG(Grupo::deTexto(8, e->capa));
    if (!e->tipoLinea.empty())
        anadeG(Grupo::deTexto(6, e->tipoLinea));
    if (e->color != 256)
        anadeG(Grupo::deEntero(62, e->color));
    for (const auto& g : e->grupos) {
        if (!esAngulo(g.codigo)) {
            anadeG(g);
            continue;
        }
        // Converts a copy, since the stored group must stay in degrees.
        Grupo r = g;
        r.v[0] /= kGradosPorRadian;
        anadeG(r);
    }
    if (apps && !e->xdata.empty()) {
        std::vector<Grupo> elegidas;
        for (auto& [app, gs] : porAplicacion(e->xdata)) {
            bool pedida = false;
            for (const resbuf* a = apps; a; a = a->rbnext)
                if (a->restype == RTSTR && a->resval.rstring &&
                    (std::strcmp(a->resval.rstring, "*") == 0 || mismoNombre(a->resval.rstring, app)))
                    pedida = true;
            if (!pedida)
                continue;
            elegidas.push_back(Grupo::deTexto(1001, app));
            elegidas.insert(elegidas.end(), gs.begin(), gs.end());
        }
        // The -3 marker is written just when some application matched, so a list does not end in
        // an empty extended data section.
        if (!elegidas.empty()) {
            cola->rbnext = acutNewRb(-3);
            cola = cola->rbnext;
            for (const auto& g : elegidas)
                anadeG(g);
        }
    }
    return cabeza;
}

// The list must start with the -1 group that lista() produces. Layers named for the first time are
// created.
int BaseDatos::modifica(const resbuf* lista, std::string* motivo) {
    if (!lista || lista->restype != -1) {
        if (motivo)
            *motivo = "falta el nombre de la entidad";
        return RTERROR;
    }
    Entidad* e = entidad(lista->resval.rlname[0]);
    if (!e || lista->resval.rlname[1] != id_) {
        if (motivo)
            *motivo = "entidad inexistente o borrada";
        return RTERROR;
    }
    // The changes are made on a copy, so a list that fails halfway leaves the stored entity as it
    // was.
    Entidad copia = *e;
    int r = validaYConstruye(lista->rbnext, copia, motivo, true);
    if (r != RTNORM)
        return r;
    if (copia.tipo == "INSERT" && !bloque(copia.texto(2)))
        return RTERROR;
    creaCapa(copia.capa, 7);
    *e = std::move(copia);
    // The old shape may have defined an edge of the box, and a box can be widened but not shrunk
    // piecemeal, so it has to be computed again.
    extensionValida_ = false;
    ++cambios_;
    return RTNORM;
}

int BaseDatos::borra(int64_t nombre) {
    Entidad* e = entidad(nombre);
    if (!e || !esPrincipal(e->tipo))
        return RTERROR;
    // A complex entity goes with its vertices or attributes.
    bool complejo = e->tipo == "POLYLINE" || (e->tipo == "INSERT" && e->entero(66) == 1);
    e->borrada = true;
    ++cambios_;
    if (complejo)
        for (size_t i = static_cast<size_t>(nombre); i < entidades_.size(); ++i) {
            Entidad& s = entidades_[i];
            s.borrada = true;
            if (s.tipo == "SEQEND")
                break;
        }
    extensionValida_ = false;
    return RTNORM;
}

// For a complex entity this yields the header, not its SEQEND, even though the latter was added
// last.
int64_t BaseDatos::ultima() const {
    for (int64_t n = static_cast<int64_t>(entidades_.size()); n >= 1; --n) {
        const Entidad& e = entidades_[static_cast<size_t>(n - 1)];
        if (!e.borrada && esPrincipal(e.tipo))
            return n;
    }
    return 0;
}

// Returns 0 at the end or for a negative name. Starting from a real name, vertices and attributes
// are returned too, which is how a caller walks through a complex entity.
int64_t BaseDatos::siguiente(int64_t nombre) const {
    if (nombre < 0)
        return 0;
    for (int64_t n = nombre + 1; n <= static_cast<int64_t>(entidades_.size()); ++n) {
        const Entidad& e = entidades_[static_cast<size_t>(n - 1)];
        if (e.borrada)
            continue;
        // From 0, the first main entity; vertices follow their header.
        if (nombre == 0 && !esPrincipal(e.tipo))
            continue;
        return n;
    }
    return 0;
}

// An entity must meet every filter group that is understood; groups with other codes are ignored,
// and a null filter selects all live main entities.
std::vector<int64_t> BaseDatos::selecciona(const resbuf* filtro) const {
    std::vector<int64_t> r;
    for (size_t i = 0; i < entidades_.size(); ++i) {
        const Entidad& e = entidades_[i];
        if (e.borrada || !esPrincipal(e.tipo))
            continue;
        bool vale = true;
        for (const resbuf* f = filtro; f && vale; f = f->rbnext) {
            if ((f->restype == 0 || f->restype == RTDXF0) && f->resval.rstring) {
                // A comma-separated list of types.
                std::string lista = f->resval.rstring;
                bool alguno = false;
                size_t ini = 0;
                // For "LINE,ARC" the pieces start at 0 and 5, and the next start, 9, is past the
                // length of 8 and ends the loop. Spaces around a comma are not trimmed.
                while (ini <= lista.size()) {
                    size_t fin = lista.find(',', ini);
                    if (fin == std::string::npos)
                        fin = lista.size();
                    if (mismoNombre(lista.substr(ini, fin - ini), e.tipo))
                        alguno = true;
                    ini = fin + 1;
                }
                vale = alguno;
            } else if (f->restype == 8 && f->resval.rstring) {
                vale = mismoNombre(f->resval.rstring, e.capa);
            } else if (f->restype == 62) {
                // Compares with the stored number, so an entity with colour 256 matches a filter
                // of 256, not its layer's colour.
                vale = e.color == f->resval.rint;
            }
        }
        if (vale)
            r.push_back(static_cast<int64_t>(i + 1));
    }
    return r;
}

// Collects points whose bounding box stands for the entity. An insertion gives just its own point
// here, as the block's contents need the database, and a text counts by its position, not its
// extent.
void puntosDeEntidad(const Entidad& e, std::vector<Punto3>& pts) {
    if (e.tipo == "CIRCLE" || e.tipo == "ARC") {
        Punto3 c = e.punto(10);
        double r = e.real(40);
        if (e.tipo == "CIRCLE") {
            // Two opposite corners of the square around the circle are enough for a box.
            pts.push_back({c.x - r, c.y - r, c.z});
            pts.push_back({c.x + r, c.y + r, c.z});
            return;
        }
        double a0 = e.real(50) * angulos::PI_EXACTO / 180, a1 = e.real(51) * angulos::PI_EXACTO / 180;
        // Brings the end angle after the start, so an arc from 270 to 90 degrees runs from 270 to
        // 450. Equal angles become a full turn.
        while (a1 <= a0)
            a1 += angulos::DOS_PI_EXACTO;
        if (a1 - a0 > angulos::DOS_PI_EXACTO)
            a1 = a0 + angulos::DOS_PI_EXACTO;
        pts.push_back({c.x + r * std::cos(a0), c.y + r * std::sin(a0), c.z});
        pts.push_back({c.x + r * std::cos(a1), c.y + r * std::sin(a1), c.z});
        // Besides its ends, an arc can reach furthest where it crosses an axis, at multiples of 90
        // degrees. From 270 to 450, k starts at 3 and adds 270 and 360. The k0 + 5 limit bounds
        // the loop.
        double k0 = std::ceil(a0 / angulos::PI_MEDIOS_EXACTO);
        for (double k = k0; k * angulos::PI_EXACTO / 2 < a1 && k < k0 + 5; k += 1)
            pts.push_back(
                {c.x + r * std::cos(k * angulos::PI_EXACTO / 2), c.y + r * std::sin(k * angulos::PI_EXACTO / 2), c.z});
        return;
    }
    // The header's point 10 is not a place on the curve, and SEQEND has no geometry; the vertices
    // supply their own points.
    if (e.tipo == "POLYLINE" || e.tipo == "SEQEND")
        return;
    if (e.tipo == "TABLE" && e.tabla) {
        for (const auto& s : e.tabla->descompone(e.capa))
            puntosDeEntidad(s, pts);
        return;
    }
    if (const Grupo* g = e.grupo(10))
        pts.push_back(g->punto());
    if (e.tipo == "LINE")
        pts.push_back(e.punto(11));
}

// Const because the box is a cache filled during queries. The bulge of polyline segments is added
// apart, by ampliaArcoPolilinea.
void BaseDatos::ampliaExtension(const Entidad& e) const {
    if (e.borrada)
        return;
    std::vector<Punto3> pts;
    puntosDeEntidad(e, pts);
    if (e.tipo == "INSERT")
        puntosDeInsercion(e, pts, 0);
    for (const auto& p : pts)
        ampliaCaja(min_, max_, hayExtension_, p);
}

namespace {

// The points where the arc from a to b with that bulge (the tangent of a
// quarter of its angle, positive counter-clockwise) reaches furthest along
// the axes.
void puntosDeArco(const Punto3& a, const Punto3& b, double bulge, std::vector<Punto3>& pts) {
    const double dx = b.x - a.x, dy = b.y - a.y, c = std::hypot(dx, dy);
    // A zero bulge is a straight segment, already covered by its ends; it and a zero chord would
    // also divide by zero below.
    if (bulge == 0 || !std::isfinite(bulge) || c == 0)
        return;
    // The centre stands on the chord's perpendicular through its midpoint.
    const double h = c / 2 * (1 - bulge * bulge) / (2 * bulge);
    const double cx = (a.x + b.x) / 2 - dy / c * h, cy = (a.y + b.y) / 2 + dx / c * h;
    const double r = std::hypot(a.x - cx, a.y - cy);
    const double barrido = 4 * std::atan(bulge);
    double a0 = std::atan2(a.y - cy, a.x - cx), a1 = a0 + barrido;
    // A negative bulge sweeps clockwise; swapping the ends lets the loop below count upwards in
    // both cases.
    if (a1 < a0)
        std::swap(a0, a1);
    const double k0 = std::ceil(a0 / angulos::PI_MEDIOS_EXACTO);
    for (double k = k0; k * angulos::PI_MEDIOS_EXACTO < a1 && k < k0 + 5; k += 1)
        pts.push_back(
            {cx + r * std::cos(k * angulos::PI_MEDIOS_EXACTO), cy + r * std::sin(k * angulos::PI_MEDIOS_EXACTO), a.z});
}

}  // namespace

// Handles the segment that ends at position i, using the bulge stored in the vertex before it. A
// SEQEND stands for the closing segment, from the last vertex back to the first.
void BaseDatos::ampliaArcoPolilinea(size_t i) const {
    const Entidad& e = entidades_[i];
    if (i == 0 || e.borrada || (e.tipo != "VERTEX" && e.tipo != "SEQEND"))
        return;
    const Entidad& anterior = entidades_[i - 1];
    if (anterior.tipo != "VERTEX" || anterior.borrada)
        return;
    Punto3 fin;
    if (e.tipo == "VERTEX") {
        fin = e.punto(10);
    } else {
        // Walks back over the vertices to the header. Only a polyline with bit 1 of group 70 set
        // is closed; its first vertex comes right after the header.
        size_t j = i - 1;
        while (j > 0 && entidades_[j].tipo == "VERTEX")
            --j;
        if (entidades_[j].tipo != "POLYLINE" || (entidades_[j].entero(70) & 1) == 0)
            return;
        fin = entidades_[j + 1].punto(10);
    }
    std::vector<Punto3> pts;
    puntosDeArco(anterior.punto(10), fin, anterior.real(42), pts);
    for (const auto& p : pts)
        ampliaCaja(min_, max_, hayExtension_, p);
}

// The points of the block an insertion places, moved, turned and scaled.
void BaseDatos::puntosDeInsercion(const Entidad& ins, std::vector<Punto3>& pts, int profundidad) const {
    const Bloque* b = bloque(ins.texto(2));
    // The depth limit ends the recursion when blocks insert one another in a cycle.
    if (!b || profundidad > 8)
        return;
    std::vector<Punto3> propios;
    for (const auto& e : b->entidades) {
        puntosDeEntidad(e, propios);
        if (e.tipo == "INSERT")
            puntosDeInsercion(e, propios, profundidad + 1);
    }
    const Punto3 o = ins.punto(10);
    const double sx = ins.real(41, 1), sy = ins.real(42, 1), sz = ins.real(43, 1);
    const double a = ins.real(50) * angulos::PI_EXACTO / 180, c = std::cos(a), s = std::sin(a);
    for (const auto& p : propios) {
        // The order is fixed: subtract the base, scale, rotate, then move. With base (1,0), scale
        // 2, rotation 90 and insertion at (10,10), the point (3,0) becomes (4,0), then (0,4), and
        // ends at (10,14).
        double x = (p.x - b->base.x) * sx, y = (p.y - b->base.y) * sy;
        pts.push_back({o.x + x * c - y * s, o.y + x * s + y * c, o.z + (p.z - b->base.z) * sz});
    }
}

void BaseDatos::recalculaExtension() const {
    // Clearing the flag is enough to restart the box, since ampliaCaja overwrites both corners at
    // the first point.
    hayExtension_ = false;
    for (size_t i = 0; i < entidades_.size(); ++i) {
        ampliaExtension(entidades_[i]);
        ampliaArcoPolilinea(i);
    }
    extensionValida_ = true;
}

// Recomputes only when something has made the cache stale. If there is nothing to measure it
// returns false and leaves both outputs untouched.
bool BaseDatos::extension(Punto3& minimo, Punto3& maximo) const {
    if (!extensionValida_)
        recalculaExtension();
    if (!hayExtension_)
        return false;
    minimo = min_;
    maximo = max_;
    return true;
}

// Compares live entities in order, then the four standard tables, then the blocks, and stops at
// the first difference, which goes into dif. Erased entities do not count, but handles do, as they
// are part of an entity's equality.
bool BaseDatos::igualA(const BaseDatos& o, std::string* dif) const {
    auto di = [&](const std::string& m) {
        if (dif)
            *dif = m;
        return false;
    };
    std::vector<const Entidad*> a, b;
    for (const auto& e : entidades_)
        if (!e.borrada)
            a.push_back(&e);
    for (const auto& e : o.entidades_)
        if (!e.borrada)
            b.push_back(&e);
    if (a.size() != b.size())
        return di("entidades: " + std::to_string(a.size()) + " frente a " + std::to_string(b.size()));
    for (size_t i = 0; i < a.size(); ++i)
        if (!(*a[i] == *b[i]))
            return di("entidad " + std::to_string(i) + " (" + a[i]->tipo + ", " + manejadorHex(a[i]->manejador) +
                      ") distinta");
    for (const char* t : {"LAYER", "LTYPE", "STYLE", "APPID"}) {
        const auto* ta = tabla(t);
        const auto* tb = o.tabla(t);
        if (!ta || !tb || *ta != *tb)
            return di(std::string("tabla ") + t + " distinta");
    }
    if (bloques_ != o.bloques_)
        return di("bloques distintos");
    return true;
}

// --- TablaDibujo

TablaDibujo::Celda* TablaDibujo::celda(int f, int c) {
    // The single bounds check for cells: the accessors below get null for a position off the grid
    // and turn it into false, an empty text or 0.
    if (f < 0 || c < 0 || f >= numRows() || c >= numColumns())
        return nullptr;
    return &celdas_[static_cast<size_t>(f)][static_cast<size_t>(c)];
}
const TablaDibujo::Celda* TablaDibujo::celda(int f, int c) const { return const_cast<TablaDibujo*>(this)->celda(f, c); }

void TablaDibujo::setNumColumns(int n) {
    if (n < 0)
        return;
    // Widths and rows are resized together, because celda() trusts every row to have as many cells
    // as there are widths.
    anchos_.resize(static_cast<size_t>(n), 10.0);
    for (auto& fila : celdas_)
        fila.resize(static_cast<size_t>(n));
}

void TablaDibujo::setNumRows(int n) {
    if (n < 0)
        return;
    // A new row is twice the table's text height: 5 for a text height of 2.5. Existing rows keep
    // theirs.
    alturas_.resize(static_cast<size_t>(n), alturaTexto_ * 2);
    celdas_.resize(static_cast<size_t>(n), std::vector<Celda>(anchos_.size()));
}

bool TablaDibujo::insertRows(int fila, double altura, int cuantas) {
    // fila may equal numRows(), which appends at the end. The negated comparison also refuses a
    // NaN height.
    if (fila < 0 || fila > numRows() || cuantas < 1 || !(altura > 0))
        return false;
    alturas_.insert(alturas_.begin() + fila, static_cast<size_t>(cuantas), altura);
    celdas_.insert(celdas_.begin() + fila, static_cast<size_t>(cuantas), std::vector<Celda>(anchos_.size()));
    return true;
}

bool TablaDibujo::mergeCells(int f1, int f2, int c1, int c2) {
    // Two valid corners in the right order guarantee that every cell between them exists, so the
    // loops need no further checks.
    if (f1 > f2 || c1 > c2 || !celda(f1, c1) || !celda(f2, c2))
        return false;
    // The whole range is checked before anything changes, so overlapping an earlier merge fails
    // without leaving a partial one.
    for (int f = f1; f <= f2; ++f)
        for (int c = c1; c <= c2; ++c)
            if (isMergedCell(f, c))
                return false;
    // The top left cell carries the size of the merge and the others are marked as covered. For
    // rows 1 to 2 and columns 0 to 2, cell (1,0) gets 2 by 3 and five cells are covered. A
    // single-cell range is accepted and leaves the cell unmerged.
    for (int f = f1; f <= f2; ++f)
        for (int c = c1; c <= c2; ++c)
            celda(f, c)->cubierta = !(f == f1 && c == c1);
    celda(f1, c1)->filasUnidas = f2 - f1 + 1;
    celda(f1, c1)->columnasUnidas = c2 - c1 + 1;
    return true;
}

bool TablaDibujo::isMergedCell(int f, int c, int* rf1, int* rf2, int* rc1, int* rc2) const {
    if (!celda(f, c))
        return false;
    // The owner of a merge is its top left cell, so only cells above and to the left can cover
    // this one. With a 2 by 3 merge at (1,0), cell (2,1) matches because 2 < 3 and 1 < 3, giving
    // rows 1 to 2 and columns 0 to 2. The output pointers are optional and stay untouched when the
    // result is false.
    for (int i = 0; i <= f; ++i)
        for (int j = 0; j <= c; ++j) {
            const Celda* p = celda(i, j);
            if (p->cubierta || (p->filasUnidas == 1 && p->columnasUnidas == 1))
                continue;
            if (f < i + p->filasUnidas && c < j + p->columnasUnidas) {
                if (rf1)
                    *rf1 = i;
                if (rf2)
                    *rf2 = i + p->filasUnidas - 1;
                if (rc1)
                    *rc1 = j;
                if (rc2)
                    *rc2 = j + p->columnasUnidas - 1;
                return true;
            }
        }
    return false;
}

bool TablaDibujo::setTextString(int f, int c, const std::string& t) {
    Celda* p = celda(f, c);
    if (!p)
        return false;
    p->texto = t;
    return true;
}
std::string TablaDibujo::textString(int f, int c) const {
    const Celda* p = celda(f, c);
    return p ? p->texto : "";
}
bool TablaDibujo::setAlignment(int f, int c, int a) {
    Celda* p = celda(f, c);
    // Values 1 to 9 run left, centre, right in groups of three; descompone relies on this range.
    if (!p || a < 1 || a > 9)
        return false;
    p->alineacion = a;
    return true;
}
int TablaDibujo::alignment(int f, int c) const {
    const Celda* p = celda(f, c);
    return p ? p->alineacion : 0;
}
bool TablaDibujo::setTextHeight(int f, int c, double h) {
    Celda* p = celda(f, c);
    if (!p || !(h > 0))
        return false;
    p->altura = h;
    return true;
}
double TablaDibujo::textHeight(int f, int c) const {
    const Celda* p = celda(f, c);
    // A cell without a height of its own uses the table's; 0 is returned just for a position
    // outside the grid.
    return p ? (p->altura > 0 ? p->altura : alturaTexto_) : 0;
}
bool TablaDibujo::setColumnWidth(int c, double w) {
    if (c < 0 || c >= numColumns() || !(w > 0))
        return false;
    anchos_[static_cast<size_t>(c)] = w;
    return true;
}
double TablaDibujo::columnWidth(int c) const {
    return (c < 0 || c >= numColumns()) ? 0 : anchos_[static_cast<size_t>(c)];
}
bool TablaDibujo::setRowHeight(int f, double h) {
    if (f < 0 || f >= numRows() || !(h > 0))
        return false;
    alturas_[static_cast<size_t>(f)] = h;
    return true;
}
double TablaDibujo::rowHeight(int f) const { return (f < 0 || f >= numRows()) ? 0 : alturas_[static_cast<size_t>(f)]; }

bool TablaDibujo::operator==(const TablaDibujo& o) const {
    // Equal widths and heights also mean equal grid sizes, so the cell lookups in o below cannot
    // return null.
    if (anchos_ != o.anchos_ || alturas_ != o.alturas_ || !(posicion_ == o.posicion_) ||
        alturaTexto_ != o.alturaTexto_ || estilo_ != o.estilo_)
        return false;
    for (int f = 0; f < numRows(); ++f)
        for (int c = 0; c < numColumns(); ++c) {
            const Celda* a = celda(f, c);
            const Celda* b = o.celda(f, c);
            if (a->texto != b->texto || a->alineacion != b->alineacion || a->altura != b->altura ||
                a->filasUnidas != b->filasUnidas || a->columnasUnidas != b->columnasUnidas ||
                a->cubierta != b->cubierta)
                return false;
        }
    return true;
}

// Produces plain LINE and TEXT entities on the given layer. They have no handles assigned here and
// are not added to a database; puntosDeEntidad uses them to measure a table.
std::vector<Entidad> TablaDibujo::descompone(const std::string& capa) const {
    std::vector<Entidad> r;
    auto linea = [&](Punto3 a, Punto3 b) {
        Entidad e;
        e.tipo = "LINE";
        e.capa = capa;
        e.pon(Grupo::dePunto(10, a));
        e.pon(Grupo::dePunto(11, b));
        r.push_back(std::move(e));
    };
    // Running edge positions, one more than there are columns or rows: widths 10 and 20 from x = 5
    // give 5, 15 and 35. y decreases from the table's position.
    std::vector<double> xs{posicion_.x}, ys{posicion_.y};
    for (double w : anchos_)
        xs.push_back(xs.back() + w);
    for (double h : alturas_)
        ys.push_back(ys.back() - h);  // rows go down
    double z = posicion_.z;
    for (int f = 0; f < numRows(); ++f)
        for (int c = 0; c < numColumns(); ++c) {
            const Celda* p = celda(f, c);
            // The owner of the merge draws the whole area, so covered cells add neither lines nor
            // text.
            if (p->cubierta)
                continue;
            size_t i0 = static_cast<size_t>(c), i1 = static_cast<size_t>(c + p->columnasUnidas);
            size_t j0 = static_cast<size_t>(f), j1 = static_cast<size_t>(f + p->filasUnidas);
            double x0 = xs[i0], x1 = xs[i1], y0 = ys[j0], y1 = ys[j1];
            linea({x0, y0, z}, {x1, y0, z});  // top
            linea({x0, y0, z}, {x0, y1, z});  // left
            // Neighbours share edges, so each cell draws its top and left, and the right and
            // bottom are added just at the table's border. This avoids drawing inner lines twice.
            if (i1 == anchos_.size())
                linea({x1, y0, z}, {x1, y1, z});
            if (j1 == alturas_.size())
                linea({x0, y1, z}, {x1, y1, z});
            if (p->texto.empty())
                continue;
            double h = p->altura > 0 ? p->altura : alturaTexto_;
            double margen = h * 0.5;
            double ym = (y0 + y1) / 2;
            // For example, alignment 5 gives (5 - 1) % 3 = 1, centre. Only the horizontal part is
            // used; the text is placed at mid-height of the cell whatever the alignment.
            int horizontal = (p->alineacion - 1) % 3;  // 0 left, 1 centre, 2 right
            double xa = horizontal == 0 ? x0 + margen : horizontal == 1 ? (x0 + x1) / 2 : x1 - margen;
            Entidad t;
            t.tipo = "TEXT";
            t.capa = capa;
            t.pon(Grupo::dePunto(10, {xa, ym, z}));
            t.pon(Grupo::deReal(40, h));
            t.pon(Grupo::deTexto(1, p->texto));
            // The default style is left implicit, so such texts carry no group 7.
            if (estilo_ != "Standard")
                t.pon(Grupo::deTexto(7, estilo_));
            t.pon(Grupo::deEntero(72, horizontal));
            // The same point goes into 10 and 11: a justified text is placed by its second point,
            // while puntosDeEntidad reads the first.
            t.pon(Grupo::dePunto(11, {xa, ym, z}));
            t.pon(Grupo::deEntero(73, 2));
            r.push_back(std::move(t));
        }
    return r;
}

}  // namespace anfitrion
