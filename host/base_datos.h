#pragma once
// The drawing database of the host: entities with names and hexadecimal
// handles, the LAYER, LTYPE, STYLE, BLOCK and APPID tables, extended data,
// selection sets and the drawing's extents.
#include "host/resbuf.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace anfitrion {

struct Punto3 {
    double x = 0, y = 0, z = 0;
    bool operator==(const Punto3& o) const { return x == o.x && y == o.y && z == o.z; }
};

// One group of an entity or table record: its code says which member holds
// the value (see claseDeCodigo).
struct Grupo {
    int codigo = 0;
    std::array<double, 3> v{};  // real in v[0]; point in v; integers in v[0]
    std::string texto;
    double real() const { return v[0]; }
    int64_t entero() const { return static_cast<int64_t>(v[0]); }
    Punto3 punto() const { return {v[0], v[1], v[2]}; }
    bool operator==(const Grupo& o) const { return codigo == o.codigo && v == o.v && texto == o.texto; }
    static Grupo deReal(int c, double r) {
        Grupo g;
        g.codigo = c;
        g.v[0] = r;
        return g;
    }
    static Grupo deEntero(int c, int64_t i) {
        Grupo g;
        g.codigo = c;
        g.v[0] = static_cast<double>(i);
        return g;
    }
    static Grupo dePunto(int c, Punto3 p) {
        Grupo g;
        g.codigo = c;
        g.v = {p.x, p.y, p.z};
        return g;
    }
    static Grupo deTexto(int c, std::string t) {
        Grupo g;
        g.codigo = c;
        g.texto = std::move(t);
        return g;
    }
};

class TablaDibujo;

struct Entidad {
    std::string tipo;        // "LINE", "VERTEX", ...
    uint64_t manejador = 0;  // handle (group 5, hexadecimal)
    std::string capa = "0";
    std::string tipoLinea;      // group 6; empty when not set
    int color = 256;            // group 62; 256 = by layer (not written)
    std::vector<Grupo> grupos;  // the type's own groups, in the type's order
    std::vector<Grupo> xdata;   // 1001 application, then its 1000..1071 groups
    bool borrada = false;
    std::shared_ptr<TablaDibujo> tabla;  // TABLE entities only

    const Grupo* grupo(int codigo) const;
    Grupo* grupo(int codigo);
    double real(int codigo, double def = 0) const;
    int64_t entero(int codigo, int64_t def = 0) const;
    Punto3 punto(int codigo) const;
    std::string texto(int codigo) const;
    void pon(const Grupo& g);  // replaces or inserts in the type's order
    // Same drawing contents (handles included).
    bool operator==(const Entidad& o) const;
};

// One record of a symbol table (its name is group 2).
struct Registro {
    std::string nombre;
    std::vector<Grupo> grupos;  // 70 flags, 62 colour, 6 linetype, 3 description…
    uint64_t manejador = 0;
    const Grupo* grupo(int codigo) const;
    void pon(const Grupo& g);
    bool operator==(const Registro& o) const { return nombre == o.nombre && grupos == o.grupos; }
};

struct Bloque {
    std::string nombre;
    Punto3 base;
    int banderas = 0;  // 70: 2 = holds attribute definitions
    std::vector<Entidad> entidades;
    uint64_t manejador = 0;
    bool operator==(const Bloque& o) const {
        return nombre == o.nombre && base == o.base && banderas == o.banderas && entidades == o.entidades;
    }
};

// The kinds of entity the database holds, with their groups.
struct TipoEntidad {
    const char* nombre;
    std::vector<int> obligatorios;
    // Subclass markers (written in files of version 2000) with their codes.
    std::vector<std::pair<const char*, std::vector<int>>> subclases;
};
const TipoEntidad* tipoEntidad(const std::string& nombre);  // null when unknown

// A table entity: rows and columns with texts, widths and merged cells.
class TablaDibujo {
public:
    struct Celda {
        std::string texto;
        int alineacion = 4;                       // 4 middle left, 5 middle centre, 6 middle right
        double altura = 0;                        // 0: the table's text height
        int filasUnidas = 1, columnasUnidas = 1;  // span of a merged cell's first cell
        bool cubierta = false;                    // inside a merged range, not its first cell
    };
    void setNumColumns(int n);
    void setNumRows(int n);
    int numRows() const { return static_cast<int>(alturas_.size()); }
    int numColumns() const { return static_cast<int>(anchos_.size()); }
    bool insertRows(int fila, double altura, int cuantas = 1);
    bool mergeCells(int fila1, int fila2, int col1, int col2);
    bool isMergedCell(int fila, int col, int* f1 = nullptr, int* f2 = nullptr, int* c1 = nullptr,
                      int* c2 = nullptr) const;
    bool setTextString(int fila, int col, const std::string& texto);
    std::string textString(int fila, int col) const;
    bool setAlignment(int fila, int col, int alineacion);
    int alignment(int fila, int col) const;
    bool setTextHeight(int fila, int col, double altura);
    double textHeight(int fila, int col) const;
    void setTextStyle(const std::string& estilo) { estilo_ = estilo; }
    const std::string& textStyle() const { return estilo_; }
    bool setColumnWidth(int col, double ancho);
    double columnWidth(int col) const;
    bool setRowHeight(int fila, double altura);
    double rowHeight(int fila) const;
    void setPosition(const Punto3& p) { posicion_ = p; }
    const Punto3& position() const { return posicion_; }
    void setDefaultTextHeight(double h) { alturaTexto_ = h; }
    double defaultTextHeight() const { return alturaTexto_; }
    // The lines and texts the table is drawn with (frames and cell texts).
    std::vector<Entidad> descompone(const std::string& capa) const;
    bool operator==(const TablaDibujo& o) const;

private:
    Celda* celda(int fila, int col);
    const Celda* celda(int fila, int col) const;
    std::vector<double> anchos_, alturas_;
    std::vector<std::vector<Celda>> celdas_;
    Punto3 posicion_;
    double alturaTexto_ = 2.5;
    std::string estilo_ = "Standard";
};

class BaseDatos {
public:
    BaseDatos();

    // --- entities of the model space. A name is the entity's number (1-based).
    // Group lists carry angles (groups 50, 51) in radians; the database and
    // files hold degrees.
    // Adds an entity from a group list. A polyline or an insert with
    // attributes is held until its SEQEND and then added whole. Fails (with
    // the reason) on missing groups, a wrong order or an unknown table name.
    int creaEntidad(const resbuf* lista, std::string* motivo = nullptr);
    // Adds an already checked entity (used by the file reader).
    int64_t anade(Entidad e);
    bool hayComplejoPendiente() const { return !pendiente_.empty(); }
    void descartaPendiente() { pendiente_.clear(); }
    // A fresh group list of the entity; with `apps` the extended data of those
    // applications ("*" all) after a -3 marker. Null when erased or unknown.
    resbuf* lista(int64_t nombre, const resbuf* apps = nullptr) const;
    int modifica(const resbuf* lista, std::string* motivo = nullptr);
    int borra(int64_t nombre);
    int64_t ultima() const;                   // last main entity (0 when none)
    int64_t siguiente(int64_t nombre) const;  // 0 = first; vertices included
    const Entidad* entidad(int64_t nombre) const;
    Entidad* entidad(int64_t nombre);
    int64_t porManejador(uint64_t manejador) const;
    const std::vector<Entidad>& entidades() const { return entidades_; }
    size_t cuentaVivas() const;

    // --- tables: "LAYER", "LTYPE", "STYLE", "APPID", "BLOCK".
    std::vector<Registro>* tabla(const std::string& nombre);
    const std::vector<Registro>* tabla(const std::string& nombre) const;
    Registro* busca(const std::string& tabla, const std::string& nombre);
    const Registro* busca(const std::string& tabla, const std::string& nombre) const;
    Registro& anadeRegistro(const std::string& tabla, const std::string& nombre);
    resbuf* listaRegistro(const std::string& tabla, const std::string& nombre) const;
    resbuf* siguienteRegistro(const std::string& tabla, bool rebobina);
    Bloque* bloque(const std::string& nombre);
    const Bloque* bloque(const std::string& nombre) const;
    Bloque& anadeBloque(const std::string& nombre);
    const std::vector<Bloque>& bloques() const { return bloques_; }
    bool registraAplicacion(const std::string& nombre);
    // Layer helpers.
    Registro& creaCapa(const std::string& nombre, int color = 7);

    // --- selection by whole database ("X") with a filter (0 type, 8 layer).
    std::vector<int64_t> selecciona(const resbuf* filtro) const;

    // --- extents (EXTMIN, EXTMAX); false when the drawing is empty.
    bool extension(Punto3& minimo, Punto3& maximo) const;
    void invalidaExtension() { extensionValida_ = false; }

    // The current layer (CLAYER) and elevation (ELEVATION) for new entities.
    void fijaCapaActual(const std::string& capa) { capaActual_ = capa; }
    const std::string& capaActual() const { return capaActual_; }
    void fijaElevacion(double z) { elevacion_ = z; }
    // The drawing's insertion base ($INSBASE): where it sits when inserted as a block.
    const Punto3& baseInsercion() const { return baseInsercion_; }
    void fijaBaseInsercion(const Punto3& p) { baseInsercion_ = p; }
    // The drawing's number in entity names.
    int64_t id() const { return id_; }
    void fijaId(int64_t id) { id_ = id; }

    uint64_t nuevoManejador() {
        ++cambios_;
        return semilla_++;
    }
    // Counts the changes of the contents (entities, tables, blocks): equal
    // counts, no change between them. Whoever changes an entity or a record
    // in place through a pointer calls marcaCambio.
    uint64_t cambios() const { return cambios_; }
    void marcaCambio() { ++cambios_; }
    uint64_t semilla() const { return semilla_; }
    void fijaSemilla(uint64_t s) {
        if (s > semilla_)
            semilla_ = s;
    }
    void vacia();
    // Same contents (entities, tables and blocks; handles included).
    bool igualA(const BaseDatos& otra, std::string* diferencia = nullptr) const;

private:
    int validaYConstruye(const resbuf* lista, Entidad& e, std::string* motivo, bool paraModificar);
    void ampliaExtension(const Entidad& e) const;
    // The arc a polyline vertex's bulge draws to the entity at i (the next
    // vertex; for the SEQEND of a closed polyline, the arc back to the first).
    void ampliaArcoPolilinea(size_t i) const;
    void puntosDeInsercion(const Entidad& ins, std::vector<Punto3>& pts, int profundidad) const;
    void recalculaExtension() const;

    std::vector<Entidad> entidades_;
    std::vector<Entidad> pendiente_;
    std::map<std::string, std::vector<Registro>> tablas_;
    std::vector<Bloque> bloques_;
    std::map<std::string, size_t> cursorTabla_;
    std::unordered_map<uint64_t, int64_t> indiceManejadores_;
    std::string capaActual_ = "0";
    Punto3 baseInsercion_;
    double elevacion_ = 0;
    int64_t id_ = 1;
    uint64_t semilla_ = 0x20;
    uint64_t cambios_ = 0;
    mutable bool extensionValida_ = false;
    mutable bool hayExtension_ = false;
    mutable Punto3 min_, max_;
};

std::string manejadorHex(uint64_t h);
bool leeManejador(const std::string& texto, uint64_t& h);
// Case-insensitive equality of table names.
bool mismoNombre(const std::string& a, const std::string& b);
// The points an entity spans (for extents and picking).
void puntosDeEntidad(const Entidad& e, std::vector<Punto3>& puntos);

}  // namespace anfitrion
