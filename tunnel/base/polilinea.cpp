/*
 * Reads polylines, lines, arcs and circles from drawing entities into a working polyline, and
 * writes such a polyline back as a POLYLINE, VERTEX, SEQEND sequence. Each reader first lets
 * leeAtributos check the entity type, empty the polyline and take over layer, line type and
 * colour, then adds the vertices. The source entity's name stays in the polyline, so that
 * dibujaPolilinea can delete the source after the host has accepted the whole replacement.
 */
#include "tunnel/base/polilinea.h"

#include "roadlib/angulos.h"
#include "tunnel/base/capas.h"
#include "tunnel/base/catalogos.h"
#include "tunnel/base/error.h"
#include "tunnel/base/llamadas.h"
#include "tunnel/base/variables.h"

#include <cmath>
#include <cstring>

namespace galerix {

namespace {

// Compares in plan only: z plays no part, so ends at different heights still count as the same
// point.
bool mismo2D(const VerticePolilinea& a, const VerticePolilinea& b) {
    return std::fabs(a.x - b.x) < TOLERANCIA_PLANO && std::fabs(a.y - b.y) < TOLERANCIA_PLANO;
}

void creaParte(const resbuf* lista) {
    if (acdbEntMake(lista) != RTNORM) {
        // The half-made polyline is dropped: the host forgets a sequence
        // that ends without its SEQEND when the next one starts.
        lanzaError(getMensaje(0, 0, 35));
    }
}

// A wrong type returns false before p is touched. After that check p is emptied, so its former
// contents are lost even when a missing layer makes the result false. A null tipo accepts any
// polyline type.
bool leeAtributos(Polilinea& p, const ads_name e, const char* tipo, bool exigeCapa) {
    ListaResbuf l(acdbEntGet(e));
    const char* t = tipoEntidad(l.get());
    if (!t)
        return false;
    if (tipo ? strcasecmp(t, tipo) != 0 : !esTipoPolilinea(t))
        return false;
    p.vacia();
    p.setEntidad(e);
    p.setCapa("");
    p.setTipoLinea("");
    // 256 is the colour by layer, which holds when the entity carries no group 62.
    p.setColor(256);
    p.setCerrada(false);
    bool hayCapa = false;
    for (const resbuf* g = l.get(); g; g = g->rbnext) {
        if (g->restype == 8 && g->resval.rstring) {
            p.setCapa(g->resval.rstring);
            hayCapa = true;
        } else if (g->restype == 6 && g->resval.rstring) {
            p.setTipoLinea(g->resval.rstring);
        } else if (g->restype == 62) {
            p.setColor(g->resval.rint);
        }
    }
    return hayCapa || !exigeCapa;
}

}  // namespace

int dibujaPolilinea(Polilinea& polilinea) {
    int n = polilinea.getNumElementos();
    if (n < 2)
        return 0;
    // One differing z makes it 3D; the comparison is exact, without a tolerance.
    bool plana = true;
    for (int i = 1; i < n; ++i)
        plana = plana && polilinea[i].z == polilinea[0].z;
    bool cerrada = mismo2D(polilinea[0], polilinea[n - 1]);
    polilinea.setCerrada(cerrada);
    const char* capa = *polilinea.getCapa() ? polilinea.getCapa() : nullptr;
    if (capa)
        creaCapa(capa, 7);
    {
        GuardaVariableReal elevacion("ELEVATION");
        if (plana)
            elevacion.setValor(polilinea[0].z);
        ads_point base = {0, 0, plana ? polilinea[0].z : 0};
        // Bit 1 closes the polyline and bit 8 makes it 3D, so a closed 3D one gets 9.
        int banderas = (cerrada ? 1 : 0) | (plana ? 0 : 8);
        ListaResbuf cab(capa ? acutBuildList(RTDXF0, "POLYLINE", 8, capa, 66, 1, 10, base, 70, banderas, RTNONE)
                             : acutBuildList(RTDXF0, "POLYLINE", 66, 1, 10, base, 70, banderas, RTNONE));
        creaParte(cab.get());
        // The closing flag stands for the repeated last vertex: of 5 vertices whose ends coincide,
        // 4 are written.
        int ultimo = cerrada ? n - 1 : n;
        for (int i = 0; i < ultimo; ++i) {
            const VerticePolilinea& v = polilinea[i];
            ads_point p = {v.x, v.y, v.z};
            ListaResbuf vl(
                capa ? acutBuildList(RTDXF0, "VERTEX", 8, capa, 10, p, 42, v.curvatura, 70, plana ? 0 : 32, RTNONE)
                     : acutBuildList(RTDXF0, "VERTEX", 10, p, 42, v.curvatura, 70, plana ? 0 : 32, RTNONE));
            creaParte(vl.get());
        }
        ListaResbuf fin(capa ? acutBuildList(RTDXF0, "SEQEND", 8, capa, RTNONE)
                             : acutBuildList(RTDXF0, "SEQEND", RTNONE));
        creaParte(fin.get());
    }
    // The new polyline is whole: only now does it replace its source.
    ads_name entidad = {polilinea.getEntidad()[0], polilinea.getEntidad()[1]};
    // A nil name means there is no source entity to delete.
    if (!ads_name_nil(entidad))
        acdbEntDel(entidad);
    ads_name nueva;
    if (acdbEntLast(nueva) == RTNORM) {
        polilinea.setEntidad(nueva);
        ads_name_set(nueva, entidad);
    }
    if (polilinea.getColor() != 256)
        asignaColor(entidad, polilinea.getColor());
    if (*polilinea.getTipoLinea())
        asignaTipoLinea(entidad, polilinea.getTipoLinea());
    return 1;
}

bool leeEntidadPolilinea(Polilinea& p, const ads_name e) {
    if (!leeAtributos(p, e, nullptr, false))
        return false;
    int n = leeVerticesEntidad(e, p);
    p.setCerrada(esPolilineaCerrada(e));
    return n > 0;
}

bool leeEntidadLinea(Polilinea& p, const ads_name e) {
    if (!leeAtributos(p, e, "LINE", false))
        return false;
    return anadeExtremosLinea(e, p);
}

bool leeEntidadArco(Polilinea& p, const ads_name e) {
    if (!leeAtributos(p, e, "ARC", true))
        return false;
    // The arc keeps its own angle: the bulge of the first vertex is the
    // tangent of a quarter of it, signed by the arc's direction.
    ListaVertices vs;
    if (leeVerticesEntidad(e, vs) < 2)
        return false;
    for (int i = 0; i < vs.getNumElementos(); ++i) {
        VerticePolilinea v = vs[i];
        // Flattened to z 0, so dibujaPolilinea takes the arc for a flat polyline.
        v.z = 0;
        p.anade(v);
    }
    return p.getNumElementos() >= 2;
}

bool leeEntidadCirculo(Polilinea& p, const ads_name e) {
    if (!leeAtributos(p, e, "CIRCLE", true))
        return false;
    ads_point c;
    double r, a0, a1;
    if (!leeArcoMundial(e, c, r, a0, a1))
        return false;
    // Two half circles: a bulge is the tangent of a quarter of the arc's angle, so 180 degrees
    // gives tan 45 = 1, negative for clockwise. Centre (10,5) and radius 2 give the vertices (8,5)
    // and (12,5). The start and end angles are not needed.
    VerticePolilinea v1, v2;
    v1.x = c[0] - r;
    v1.y = c[1];
    v1.curvatura = -1;
    v2.x = c[0] + r;
    v2.y = c[1];
    v2.curvatura = -1;
    p.anade(v1);
    p.anade(v2);
    p.cierra();
    return true;
}

}  // namespace galerix
