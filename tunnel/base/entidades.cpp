/*
 * Reads entity data from the host as linked lists of numbered groups, turns geometry into
 * world-coordinate vertices, and makes small changes to entities. The readers fetch a list with
 * acdbEntGet, pick groups out of it through grupo, and let ListaResbuf hold it for the length of
 * the call. Polylines and arcs pass through aMundo because their groups are in the entity's own
 * system, and a normal pointing down reverses the turning direction of their arcs. The type text
 * and the table of reserved blocks live in estadoBase(), so they are shared between calls.
 */
#include "tunnel/base/entidades.h"

#include "roadlib/angulos.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/estado.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace galerix {

using namespace angulos;

namespace {

// Returns the first match, or null for an empty list. The result points into the list, so it must
// not be used after the owning ListaResbuf is gone.
const resbuf* grupo(const resbuf* l, int codigo) {
    for (; l; l = l->rbnext)
        if (l->restype == codigo)
            return l;
    return nullptr;
}

// A null on either side counts as different, so callers can pass the result of tipoEntidad
// unchecked.
bool mismoTipo(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// A vertex at the point, with no bulge.
VerticePolilinea verticeEn(double x, double y, double z) {
    VerticePolilinea v;
    v.x = x;
    v.y = y;
    v.z = z;
    return v;
}

// The normal of the entity's plane (group 210), (0,0,1) when absent.
void normalDe(const resbuf* l, double n[3]) {
    const resbuf* g = grupo(l, 210);
    n[0] = g ? g->resval.rpoint[0] : 0;
    n[1] = g ? g->resval.rpoint[1] : 0;
    n[2] = g ? g->resval.rpoint[2] : 1;
}

// The sign of n[2] is left to the callers: a negative one still passes here, but means the plane
// is seen from below.
bool esHorizontal(const double n[3]) { return std::fabs(n[0]) < 1e-9 && std::fabs(n[1]) < 1e-9 && n[2] != 0; }

// From the entity's own system to the world's, in place.
bool aMundo(const ads_name e, double p[3]) {
    // The entity name as origin stands for that entity's own coordinate system, and the short 0 as
    // target for the world. On failure the point keeps its old values.
    resbuf desde{}, hasta{};
    desde.restype = RTENAME;
    desde.resval.rlname[0] = e[0];
    desde.resval.rlname[1] = e[1];
    hasta.restype = RTSHORT;
    hasta.resval.rint = 0;
    ads_point r;
    if (acedTrans(p, &desde, &hasta, 0, r) != RTNORM)
        return false;
    p[0] = r[0];
    p[1] = r[1];
    p[2] = r[2];
    return true;
}

double distanciaPlano(const VerticePolilinea& a, const VerticePolilinea& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The vertices of a heavy polyline (2D or 3D) after its header.
void verticesPesada(const ads_name cab, const resbuf* l, ListaVertices& vs) {
    const resbuf* g70 = grupo(l, 70);
    int banderas = g70 ? g70->resval.rint : 0;
    // Bit 8 of the header's flags marks a 3D polyline, whose vertices carry their own heights.
    // Otherwise the height comes from the header's point.
    bool tresD = (banderas & 8) != 0;
    const resbuf* g10 = grupo(l, 10);
    double elevacion = g10 ? g10->resval.rpoint[2] : 0;
    ads_name v = {cab[0], cab[1]};
    // The vertices are separate entities that follow the header in the database. The walk ends at
    // the first one that is not a VERTEX, normally the closing SEQEND.
    while (acdbEntNext(v, v) == RTNORM) {
        ListaResbuf lv(acdbEntGet(v));
        const resbuf* t = grupo(lv.get(), 0);
        if (!t || !mismoTipo(t->resval.rstring, "VERTEX"))
            break;
        const resbuf* f = grupo(lv.get(), 70);
        int bv = f ? f->resval.rint : 0;
        const resbuf* p = grupo(lv.get(), 10);
        if (!p)
            continue;
        VerticePolilinea vp;
        vp.x = p->resval.rpoint[0];
        vp.y = p->resval.rpoint[1];
        if (tresD) {
            vp.z = p->resval.rpoint[2];
        } else {
            if (bv & 16)
                continue;  // a spline's control vertex is not on the curve
            vp.z = elevacion;
            const resbuf* b = grupo(lv.get(), 42);
            vp.curvatura = b ? b->resval.rreal : 0;
        }
        vs.anade(vp);
    }
    if (!(banderas & 1) || vs.getNumElementos() == 0)
        return;
    // A closed 2D polyline gets its first vertex again in every case, because the last vertex's
    // bulge needs a segment end. A 3D one gets it only if its last vertex is farther than the
    // tolerance in plan, which avoids a closing segment of no length. The vertex is copied first
    // so that the list does not grow from a reference to its own element.
    if (!tresD || distanciaPlano(vs[0], vs.getUltimo()) > TOLERANCIA_PLANO) {
        VerticePolilinea primero = vs[0];
        vs.anade(primero);
    }
}

// The points of a lightweight polyline (groups 10 with their 42).
void verticesLigera(const resbuf* l, ListaVertices& vs) {
    const resbuf* g38 = grupo(l, 38);
    double elevacion = g38 ? g38->resval.rreal : 0;
    // Order matters here: a group 42 belongs to the group 10 before it, so it is written to the
    // last vertex added. One that comes before any vertex is ignored.
    for (const resbuf* g = l; g; g = g->rbnext) {
        if (g->restype == 10) {
            VerticePolilinea vp;
            vp.x = g->resval.rpoint[0];
            vp.y = g->resval.rpoint[1];
            vp.z = elevacion;
            vs.anade(vp);
        } else if (g->restype == 42 && vs.getNumElementos() > 0) {
            vs.getUltimo().curvatura = g->resval.rreal;
        }
    }
    const resbuf* g70 = grupo(l, 70);
    if (g70 && (g70->resval.rint & 1) && vs.getNumElementos() > 0) {
        VerticePolilinea primero = vs[0];
        vs.anade(primero);
    }
}

}  // namespace

// The angles are not converted directly. The centre and the two end points are taken to the world
// and the angles measured again there, which covers both rotation and mirroring of the entity's
// system. The outputs count only when the result is true, since the radius is written before the
// conversions that can fail.
bool leeArcoMundial(const ads_name e, ads_point centro, double& radio, double& inicio, double& fin) {
    ListaResbuf l(acdbEntGet(e));
    const resbuf* t = grupo(l.get(), 0);
    if (!t || !(mismoTipo(t->resval.rstring, "ARC") || mismoTipo(t->resval.rstring, "CIRCLE")))
        return false;
    bool arco = mismoTipo(t->resval.rstring, "ARC");
    const resbuf* c = grupo(l.get(), 10);
    const resbuf* r = grupo(l.get(), 40);
    const resbuf* a = grupo(l.get(), 50);
    const resbuf* b = grupo(l.get(), 51);
    if (!c || !r || (arco && (!a || !b)))
        return false;
    double n[3];
    normalDe(l.get(), n);
    if (!esHorizontal(n))
        return false;
    radio = r->resval.rreal;
    double a0 = arco ? a->resval.rreal : 0, a1 = arco ? b->resval.rreal : DOS_PI_REDONDEADO;
    double cp[3] = {c->resval.rpoint[0], c->resval.rpoint[1], c->resval.rpoint[2]};
    double p0[3] = {cp[0] + radio * std::cos(a0), cp[1] + radio * std::sin(a0), cp[2]};
    double p1[3] = {cp[0] + radio * std::cos(a1), cp[1] + radio * std::sin(a1), cp[2]};
    if (!aMundo(e, cp) || !aMundo(e, p0) || !aMundo(e, p1))
        return false;
    centro[0] = cp[0];
    centro[1] = cp[1];
    centro[2] = cp[2];
    // A circle reports 0 for both angles, not a full turn, so callers must not take their
    // difference as its sweep.
    if (!arco) {
        inicio = 0;
        fin = 0;
        return true;
    }
    // Seen from below, the arc turns the other way: it runs from the world
    // image of its end to that of its start.
    if (n[2] < 0)
        std::swap(p0, p1);
    // atan2 gives negative angles below the centre; these are moved up by a full turn. The end can
    // therefore be smaller than the start when the arc crosses angle 0. Example: with normal
    // (0,0,-1), an arc from 0 to 90 degrees has world ends at 180 and 90, and after the swap it
    // runs from 90 to 180.
    auto angulo = [&](const double* p) {
        double x = std::atan2(p[1] - cp[1], p[0] - cp[0]);
        return x < 0 ? x + DOS_PI_EXACTO : x;
    };
    inicio = angulo(p0);
    fin = angulo(p1);
    return true;
}

int leeVerticesEntidad(const ads_name e, ListaVertices& vs) {
    vs.vacia();
    ListaResbuf l(acdbEntGet(e));
    // This text is in the shared buffer of tipoEntidad, so nothing called before its last use
    // below may ask for another type.
    const char* tipo = tipoEntidad(l.get());
    if (!tipo)
        return 0;
    if (esTipoPolilinea(tipo)) {
        if (mismoTipo(tipo, "POLYLINE"))
            verticesPesada(e, l.get(), vs);
        else
            verticesLigera(l.get(), vs);
        if (vs.getNumElementos() == 0)
            return 0;
        double n[3];
        normalDe(l.get(), n);
        // Straight segments stay straight in any plane, so a tilted polyline is refused only if
        // some vertex has a bulge.
        bool curvas = false;
        for (int i = 0; i < vs.getNumElementos(); ++i)
            curvas = curvas || vs[i].curvatura != 0;
        // Arcs in a plane that is not horizontal have no plan bulge.
        if (curvas && !esHorizontal(n)) {
            vs.vacia();
            return 0;
        }
        for (int i = 0; i < vs.getNumElementos(); ++i) {
            VerticePolilinea& v = vs[i];
            double p[3] = {v.x, v.y, v.z};
            // A failed conversion empties the list, so that world points and unconverted ones are
            // not handed back together.
            if (!aMundo(e, p)) {
                vs.vacia();
                return 0;
            }
            v.x = p[0];
            v.y = p[1];
            v.z = p[2];
            if (n[2] < 0)
                v.curvatura = -v.curvatura;  // mirrored: the arcs turn the other way in the world
        }
        return vs.getNumElementos();
    }
    if (mismoTipo(tipo, "LINE"))
        return anadeExtremosLinea(e, vs) ? 2 : 0;
    if (mismoTipo(tipo, "ARC")) {
        ads_point c;
        double r, a0, a1;
        if (!leeArcoMundial(e, c, r, a0, a1))
            return 0;
        // From radians counter-clockwise from east to azimuths in gons clockwise from north: angle
        // 0 gives 100 and a quarter turn gives 0.
        double az1 = normalizaGrados(100 - a0 * 200 / PI_REDONDEADO);
        double az2 = normalizaGrados(100 - a1 * 200 / PI_REDONDEADO);
        ads_point p1, p2;
        calculaPuntoPolar(c, r, az1, p1);
        calculaPuntoPolar(c, r, az2, p2);
        // The arc runs counter-clockwise from p1 to p2. If the short way is clockwise, the arc
        // covers more than half a turn; its ends are then swapped and it is described clockwise.
        // The vertices of such an arc therefore go from its end to its start.
        int s = sentidoArco(c, p1, p2);
        if (s == 1) {
            std::swap(p1, p2);
            std::swap(az1, az2);
        }
        double b1 = az1 * PI_REDONDEADO / 200, b2 = az2 * PI_REDONDEADO / 200;
        double sr = s * r;
        // One azimuth gets a full turn added where the path crosses north, so that the difference
        // is the real sweep. For an arc from 0 to 270 degrees the swapped azimuths are 200 and 100
        // gons; the second becomes 500, and the sweep is 300 gons, or 270 degrees.
        if (b1 > b2 && sr > 0)
            b2 += DOS_PI_REDONDEADO;
        else if (b1 < b2 && sr < 0)
            b1 += DOS_PI_REDONDEADO;
        double theta = std::fabs(b2 - b1);
        double cuerda = std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
        VerticePolilinea v1 = verticeEn(p1[0], p1[1], c[2]), v2 = verticeEn(p2[0], p2[1], c[2]);
        // The bulge is twice the arc's height over its chord, equal to the tangent of a quarter of
        // the sweep, and negative when clockwise. A quarter circle of radius 1 gives 2 * (1 -
        // 0.7071) / 1.4142 = 0.414. Without a chord the division is skipped and the bulge stays as
        // verticeEn left it.
        if (cuerda > 0)
            v1.curvatura = -(sr > 0 ? 1 : -1) * 2 * r * (1 - std::cos(theta / 2)) / cuerda;
        vs.anade(v1);
        vs.anade(v2);
        return 2;
    }
    return 0;
}

bool esPolilineaCerrada(const ads_name e) {
    ListaResbuf l(acdbEntGet(e));
    if (!esTipoPolilinea(tipoEntidad(l.get())))
        return false;
    const resbuf* g = grupo(l.get(), 70);
    return g && (g->resval.rint & 1);
}

bool esTipoPolilinea(const char* tipo) { return mismoTipo(tipo, "POLYLINE") || mismoTipo(tipo, "LWPOLYLINE"); }

// Azimuths are in gons, 400 to the turn, and a difference over 200 means the short way crosses
// north. From 390 to 10, the second becomes 410 and the result is 1. Equal azimuths give -1.
int sentidoArco(const ads_point c, const ads_point p1, const ads_point p2) {
    double a1 = calculaAzimut(c, p1), a2 = calculaAzimut(c, p2);
    if (a2 - a1 > 200)
        a2 -= 400;
    else if (a1 - a2 > 200)
        a2 += 400;
    return a2 > a1 ? 1 : -1;
}

void getManejador(const ads_name e, char* manejador) {
    // Handles are switched on before the entity is read, so that its list can contain group 5.
    if (getVariableEntera("HANDLES") == 0)
        activaHandles();
    ListaResbuf l(acdbEntGet(e));
    const resbuf* g = grupo(l.get(), 5);
    if (!g || !g->resval.rstring || !*g->resval.rstring)
        lanzaError(getMensaje(0, 0, 42));
    // 18 characters and the terminator fill the caller's 19 bytes. lanzaError does not return, so
    // the copy below is reached only with a text that fits.
    if (std::strlen(g->resval.rstring) > 18)
        lanzaError(getMensaje(0, 0, 43));
    std::strcpy(manejador, g->resval.rstring);
}

// The text is copied so that it outlives the list, but the next successful call overwrites it. Two
// results cannot be compared with each other, since both point to the same buffer.
const char* tipoEntidad(const resbuf* l) {
    char* tipo = estadoBase().devueltos.tipoEntidad;
    const resbuf* g = grupo(l, 0);
    if (!g || !g->resval.rstring)
        return nullptr;
    copiaCaracteres(tipo, TAM_TEXTO_HOST, g->resval.rstring);
    return tipo;
}

// The type is not checked: any entity with groups 10 and 11 passes. For a LINE these are already
// world points, so no conversion is needed.
bool extremosLinea(const ads_name e, ads_point a, ads_point b) {
    ListaResbuf l(acdbEntGet(e));
    const resbuf* g10 = grupo(l.get(), 10);
    const resbuf* g11 = grupo(l.get(), 11);
    if (!g10 || !g11)
        return false;
    for (int k = 0; k < 3; ++k) {
        a[k] = g10->resval.rpoint[k];
        b[k] = g11->resval.rpoint[k];
    }
    return true;
}

bool anadeExtremosLinea(const ads_name e, ListaVertices& vs) {
    ads_point a, b;
    if (!extremosLinea(e, a, b))
        return false;
    vs.anade(verticeEn(a[0], a[1], a[2]));
    vs.anade(verticeEn(b[0], b[1], b[2]));
    return true;
}

void borraSeleccion(const ads_name conjunto) {
    int32_t n = 0;
    if (acedSSLength(conjunto, &n) != RTNORM)
        return;
    // Erasing an entity does not take its name out of the set, so the indices stay valid while the
    // loop goes up.
    for (int32_t i = 0; i < n; ++i) {
        ads_name e;
        if (acedSSName(conjunto, i, e) == RTNORM)
            acdbEntDel(e);
    }
    acedSSFree(conjunto);
}

int asignaColor(const ads_name e, int color) {
    ListaResbuf l(acdbEntGet(e));
    if (!l.get())
        return RTERROR;
    resbuf* g = l.get();
    // Group 62 is missing while the entity takes its colour from the layer, so it may have to be
    // added. The walk is done by hand because grupo returns a read-only element.
    while (g && g->restype != 62)
        g = g->rbnext;
    if (!g) {
        // Appended for the change only; the list is freed afterwards.
        resbuf* u = l.get();
        while (u->rbnext)
            u = u->rbnext;
        u->rbnext = g = acutNewRb(62);
        if (!g)
            return RTERROR;
    }
    g->resval.rint = static_cast<short>(color);
    return acdbEntMod(l.get());
}

void asignaTipoLinea(const ads_name e, const char* tipoLinea) {
    if (!tipoLinea || !cargaTipoLinea(tipoLinea)) {
        escribeMensaje(formateaMensaje(0, 0, 47, tipoLinea ? tipoLinea : "").c_str());
        return;
    }
    silenciaComandos();
    // The first empty text ends the selection of entities and the second ends the command's
    // options. The dot calls the built-in command even if it has been redefined, and the
    // underscore makes the names independent of the host's language.
    acedCommand(RTSTR, "._CHPROP", RTENAME, e, RTSTR, "", RTSTR, "_LT", RTSTR, tipoLinea, RTSTR, "", RTNONE);
    restauraComandos();
}

TEntidad::TEntidad(const ads_name e) {
    nombre_[0] = e ? e[0] : 0;
    nombre_[1] = e ? e[1] : 0;
}

// The argument must not be a pointer obtained from tipoEntidad: this call overwrites that buffer
// and would compare the text with itself.
bool TEntidad::esTipo(const char* tipo) const {
    ListaResbuf l(acdbEntGet(nombre_));
    return mismoTipo(tipoEntidad(l.get()), tipo);
}

bool TEntidad::getPunto(int codigo, ads_point p) const {
    ListaResbuf l(acdbEntGet(nombre_));
    const resbuf* g = grupo(l.get(), codigo);
    // The value is a union, so the code's class is checked before the point member is read. On
    // false the caller's point is left as it was.
    if (!g || claseDeCodigo(codigo) != ClaseValor::Punto)
        return false;
    for (int k = 0; k < 3; ++k)
        p[k] = g->resval.rpoint[k];
    return true;
}

// Angles come out as stored, in the entity's own system; leeArcoMundial gives them in the world's.
bool TEntidad::getReal(int codigo, double& v) const {
    ListaResbuf l(acdbEntGet(nombre_));
    const resbuf* g = grupo(l.get(), codigo);
    if (!g || claseDeCodigo(codigo) != ClaseValor::Real)
        return false;
    v = g->resval.rreal;
    return true;
}

bool TEntidad::getTexto(int codigo, char* texto, size_t tam) const {
    // Emptied before anything can fail. With a null buffer or size 0 the call only tells whether
    // the group has a text.
    if (texto && tam > 0)
        texto[0] = 0;
    ListaResbuf l(acdbEntGet(nombre_));
    const resbuf* g = grupo(l.get(), codigo);
    if (!g || claseDeCodigo(codigo) != ClaseValor::Texto || !g->resval.rstring)
        return false;
    if (texto && tam > 0)
        copiaCaracteres(texto, tam, g->resval.rstring, tam);
    return true;
}

namespace {

constexpr int MAX_BLOQUES = EstadoBase::Bloques::MAX_BLOQUES;
EstadoBase::Bloques& memoria() { return estadoBase().memoria; }

}  // namespace

// The block comes zeroed. An empty request gives null without an error, while a failed one also
// sets the fatal flag. anotaErrorFatal does not throw, so the caller must still check for null.
void* reservaMemoria(long cuantos, size_t tam) {
    if (cuantos <= 0 || tam == 0)
        return nullptr;
    // Dividing instead of multiplying finds a product too large for size_t before it can wrap
    // round to a small block.
    if (static_cast<unsigned long>(cuantos) > static_cast<size_t>(-1) / tam) {
        anotaErrorFatal(getMensaje(0, 0, 45));
        return nullptr;
    }
    void* p = std::calloc(static_cast<size_t>(cuantos), tam);
    if (!p) {
        anotaErrorFatal(getMensaje(0, 0, 45));
        return nullptr;
    }
    // A full table remembers nothing more; the total then says so.
    if (memoria().numero < MAX_BLOQUES) {
        memoria().bloques[memoria().numero++] = {p, static_cast<size_t>(cuantos) * tam};
        if (memoria().total >= 0)
            memoria().total += static_cast<long>(static_cast<size_t>(cuantos) * tam);
    }
    // The block that fills the table, the 250th, is still recorded, but the total becomes -1 at
    // once. It stays so even after blocks are freed, because both updates skip a negative total.
    if (memoria().numero >= MAX_BLOQUES)
        memoria().total = -1;
    return p;
}

void liberaMemoria(void* p) {
    if (!p)
        return;
    // Searched from the newest block back. A block reserved while the table was full is not found,
    // yet it is still freed below.
    for (int i = memoria().numero - 1; i >= 0; --i)
        if (memoria().bloques[i].direccion == p) {
            if (memoria().total >= 0)
                memoria().total -= static_cast<long>(memoria().bloques[i].tam);
            // The later entries move down one place, so the table stays without gaps and the next
            // block can go in at index numero.
            for (int k = i; k + 1 < memoria().numero; ++k)
                memoria().bloques[k] = memoria().bloques[k + 1];
            --memoria().numero;
            break;
        }
    std::free(p);
}

long totalMemoria() { return memoria().total; }
int bloquesMemoria() { return memoria().numero; }

}  // namespace galerix
