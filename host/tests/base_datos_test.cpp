/*
 * Checks the drawing database by passing it group lists, as a module would, and reading the result
 * back as lists, as stored entities and as extents. A list goes from acutBuildList through crea()
 * to creaEntidad, which adds the entity or refuses it with a reason. A polyline takes several
 * calls, POLYLINE, its VERTEX entities and SEQEND, and enters the drawing only with the last. Each
 * test has a database of its own, so no test depends on another. Two further tests cover the
 * drawing table and the lists themselves.
 */
#include "host/base_datos.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace anfitrion;

namespace {

// The ends of the test lines. A line from P0 to P1 has extents from (0,0) to (10,5).
const double P0[3] = {0, 0, 0};
const double P1[3] = {10, 5, 0};

// Hands the list to a ListaResbuf, so callers can build it in the call and needn't release it. The
// result is the last entity in the drawing, whatever the status: after a refused list, or a vertex
// of a polyline still open, it isn't the entity just passed, and it is 0 while the drawing is
// empty.
int64_t crea(BaseDatos& bd, resbuf* lista, int esperado = RTNORM) {
    ListaResbuf l(lista);
    std::string motivo;
    EXPECT_EQ(bd.creaEntidad(l.get(), &motivo), esperado) << motivo;
    return bd.ultima();
}

// The first group with this code, counted from l itself, or null. Passing a node from the middle,
// such as the -3 that starts the extended data, limits the search to what follows it.
const resbuf* busca(const resbuf* l, int codigo) {
    for (; l; l = l->rbnext)
        if (l->restype == codigo)
            return l;
    return nullptr;
}

}  // namespace

TEST(BaseDatos, UnaLineaTieneNombreManejadorCapaYExtension) {
    BaseDatos bd;
    bd.fijaCapaActual("EJES");
    // The final 0 ends the argument list. That is why the type is passed as RTDXF0: a plain 0 in
    // its place would end the list at once.
    int64_t n = crea(bd, acutBuildList(RTDXF0, "LINE", 10, P0, 11, P1, 62, 3, 0));
    ASSERT_GT(n, 0);
    ListaResbuf l(bd.lista(n));
    ASSERT_NE(l.get(), nullptr);
    // The list starts with the entity's name, group -1, which modifica() needs to know what it
    // changes. The type comes back under its plain code 0, though RTDXF0 went in.
    EXPECT_EQ(l.get()->restype, -1);
    EXPECT_EQ(l.get()->resval.rlname[0], n);
    EXPECT_STREQ(busca(l.get(), 0)->resval.rstring, "LINE");
    EXPECT_STREQ(busca(l.get(), 8)->resval.rstring, "EJES");  // the current layer
    EXPECT_EQ(busca(l.get(), 62)->resval.rint, 3);
    EXPECT_EQ(busca(l.get(), 6), nullptr);  // linetype not set, not given
    uint64_t h = 0;
    // The handle travels as text and has to be read into a number before the entity can be looked
    // up by it.
    ASSERT_TRUE(leeManejador(busca(l.get(), 5)->resval.rstring, h));
    EXPECT_EQ(bd.porManejador(h), n);
    Punto3 mn, mx;
    ASSERT_TRUE(bd.extension(mn, mx));
    EXPECT_EQ(mx.x, 10);
    EXPECT_EQ(mx.y, 5);
    ASSERT_NE(bd.busca("LAYER", "ejes"), nullptr);  // made with colour 7
    EXPECT_EQ(bd.busca("LAYER", "EJES")->grupo(62)->entero(), 7);
}

// Every malformed list is refused and leaves the drawing as it was.
TEST(BaseDatos, ListasMalFormadasSeRechazanSinTocarElDibujo) {
    BaseDatos bd;
    // One good entity first, so that "unchanged" means one entity is still there and not merely
    // that the drawing is empty.
    crea(bd, acutBuildList(RTDXF0, "POINT", 10, P0, 0));
    const size_t antes = bd.entidades().size();
    struct Caso {
        const char* nombre;
        resbuf* lista;
    };
    // Each list has one thing wrong. The case of the unmatched brace uses ACAD and not NOREG, so
    // that the brace is the reason and not the application's name. Colour 300 is above 256, the
    // code for "by layer", and in the last case the type doesn't come first.
    Caso casos[] = {
        {"sin punto final", acutBuildList(RTDXF0, "LINE", 10, P0, 0)},
        {"tipo desconocido", acutBuildList(RTDXF0, "SPLINE", 10, P0, 0)},
        {"vertice suelto", acutBuildList(RTDXF0, "VERTEX", 10, P0, 0)},
        {"seqend suelto", acutBuildList(RTDXF0, "SEQEND", 0)},
        {"tipo de linea desconocido", acutBuildList(RTDXF0, "LINE", 10, P0, 11, P1, 6, "RAYAS", 0)},
        {"bloque desconocido", acutBuildList(RTDXF0, "INSERT", 2, "NOEXISTE", 10, P0, 0)},
        {"radio nulo", acutBuildList(RTDXF0, "CIRCLE", 10, P0, 40, 0.0, 0)},
        {"color fuera de rango", acutBuildList(RTDXF0, "POINT", 10, P0, 62, 300, 0)},
        {"aplicacion sin registrar", acutBuildList(RTDXF0, "POINT", 10, P0, -3, 1001, "NOREG", 1000, "x", 0)},
        {"llaves desparejadas", acutBuildList(RTDXF0, "POINT", 10, P0, -3, 1001, "ACAD", 1002, "{", 0)},
        {"tipo despues", acutBuildList(10, P0, RTDXF0, "POINT", 0)},
    };
    for (auto& c : casos) {
        // The lists were all built with the table above; each is taken over here, when its turn
        // comes.
        ListaResbuf l(c.lista);
        std::string motivo;
        EXPECT_EQ(bd.creaEntidad(l.get(), &motivo), RTERROR) << c.nombre;
        EXPECT_FALSE(motivo.empty()) << c.nombre;
        EXPECT_EQ(bd.entidades().size(), antes) << c.nombre;
    }
}

TEST(BaseDatos, PolilineaConVerticesSeRecorreYSeBorraEntera) {
    BaseDatos bd;
    // Set before the header is created: the header gives no group 10, so its z of 2.0 can only
    // come from here.
    bd.fijaElevacion(2.0);
    crea(bd, acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, 1, 8, "TUNEL", 0));
    const double a[3] = {0, 0, 0}, b[3] = {4, 0, 0};
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, a, 42, 0.41421356, 0));
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, b, 70, 32, 0));
    EXPECT_EQ(bd.ultima(), 0);  // nothing is added before SEQEND
    // SEQEND completes the polyline, and the last entity is then the header, not the SEQEND. So
    // cab can be used to walk and to delete the whole.
    int64_t cab = crea(bd, acutBuildList(RTDXF0, "SEQEND", 0));
    ASSERT_EQ(bd.entidad(cab)->tipo, "POLYLINE");
    EXPECT_EQ(bd.entidad(cab)->punto(10).z, 2.0);  // ELEVATION
    // From the header, siguiente() goes through the vertices in the order they were given and then
    // to SEQEND.
    int64_t v1 = bd.siguiente(cab);
    ASSERT_EQ(bd.entidad(v1)->tipo, "VERTEX");
    EXPECT_EQ(bd.entidad(v1)->capa, "TUNEL");  // vertices follow the header's layer
    EXPECT_NEAR(bd.entidad(v1)->real(42), 0.41421356, 1e-12);
    int64_t v2 = bd.siguiente(v1);
    EXPECT_EQ(bd.entidad(v2)->entero(70), 32);
    EXPECT_EQ(bd.entidad(bd.siguiente(v2))->tipo, "SEQEND");
    // Deleting the header takes its vertices along. After that, entidad() and lista() answer null
    // for the old names.
    EXPECT_EQ(bd.borra(cab), RTNORM);
    EXPECT_EQ(bd.entidad(v1), nullptr);
    EXPECT_EQ(bd.cuentaVivas(), 0u);
    EXPECT_EQ(bd.lista(cab), nullptr);
}

// A polyline interrupted by another entity is dropped, never half-added.
TEST(BaseDatos, PolilineaInterrumpidaSeDescarta) {
    BaseDatos bd;
    crea(bd, acutBuildList(RTDXF0, "POLYLINE", 0));
    crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, P0, 0));
    // The line that interrupts is refused as well, so nothing at all is left. With no polyline
    // pending, the next entity starts afresh.
    crea(bd, acutBuildList(RTDXF0, "LINE", 10, P0, 11, P1, 0), RTERROR);
    EXPECT_EQ(bd.cuentaVivas(), 0u);
    EXPECT_FALSE(bd.hayComplejoPendiente());
}

TEST(BaseDatos, DatosExtendidosSeAnadenYSeLeenPorAplicacion) {
    BaseDatos bd;
    // Has to come before the data are added: extended data of an application that isn't registered
    // are refused.
    ASSERT_TRUE(bd.registraAplicacion("KVR"));
    EXPECT_FALSE(bd.registraAplicacion(std::string(32, 'A')));  // over 31 characters
    int64_t n = crea(bd, acutBuildList(RTDXF0, "POINT", 10, P0, 0));
    ListaResbuf l(bd.lista(n));
    resbuf* cola = l.get();
    while (cola->rbnext)
        cola = cola->rbnext;
    // Hung on the end of the list read above, so it belongs to that list and is released with it.
    // The -1 at the head tells modifica() which entity gets the data.
    cola->rbnext = acutBuildList(-3, 1001, "KVR", 1002, "{", 1040, 12.5, 1070, 3, 1000, "perfil", 1002, "}", 0);
    ASSERT_EQ(bd.modifica(l.get()), RTNORM);
    // Extended data are left out unless the call names the application. The name is matched
    // without regard to case: "kvr" finds the data, and they come back under KVR.
    ListaResbuf sinX(bd.lista(n));
    EXPECT_EQ(busca(sinX.get(), -3), nullptr);
    ListaResbuf apps(acutBuildList(RTSTR, "kvr", 0));
    ListaResbuf conX(bd.lista(n, apps.get()));
    const resbuf* x = busca(conX.get(), -3);
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->rbnext->resval.rstring, "KVR");
    EXPECT_EQ(busca(x, 1040)->resval.rreal, 12.5);
    EXPECT_EQ(busca(x, 1070)->resval.rint, 3);
    EXPECT_STREQ(busca(x, 1000)->resval.rstring, "perfil");
}

TEST(BaseDatos, SeleccionXConFiltroDeCapaYTipo) {
    BaseDatos bd;
    crea(bd, acutBuildList(RTDXF0, "POINT", 10, P0, 8, "A", 0));
    crea(bd, acutBuildList(RTDXF0, "LINE", 10, P0, 11, P1, 8, "a", 0));
    crea(bd, acutBuildList(RTDXF0, "LINE", 10, P0, 11, P1, 8, "B", 0));
    ListaResbuf capa(acutBuildList(8, "A", 0));
    // Layer "a" counts as "A", so the point and the first line match. With LINE added, both
    // conditions must hold and one entity is left; without a filter all three are selected.
    EXPECT_EQ(bd.selecciona(capa.get()).size(), 2u);
    ListaResbuf lineasA(acutBuildList(RTDXF0, "LINE", 8, "A", 0));
    EXPECT_EQ(bd.selecciona(lineasA.get()).size(), 1u);
    EXPECT_EQ(bd.selecciona(nullptr).size(), 3u);
}

TEST(BaseDatos, TablasDeSimbolosSeRecorrenEnOrdenDeAlta) {
    BaseDatos bd;
    bd.creaCapa("TUNEL_TEORICO", 3);
    bd.creaCapa("TUNEL_INFO", 7);
    std::vector<std::string> nombres;
    // The database keeps the place: true starts again at the first record, false goes on, null is
    // the end. Each record is a new list that the caller releases, so the name is copied out
    // first.
    for (resbuf* r = bd.siguienteRegistro("LAYER", true); r; r = bd.siguienteRegistro("LAYER", false)) {
        nombres.push_back(busca(r, 2)->resval.rstring);
        acutRelRb(r);
    }
    // Layer "0" is there without having been created, and comes before those added.
    EXPECT_EQ(nombres, (std::vector<std::string>{"0", "TUNEL_TEORICO", "TUNEL_INFO"}));
    ListaResbuf estilo(bd.listaRegistro("STYLE", "standard"));
    EXPECT_NE(estilo.get(), nullptr);
    EXPECT_EQ(bd.listaRegistro("LAYER", "NADA"), nullptr);
}

TEST(TablaDibujo, CeldasUnidasYDescomposicion) {
    TablaDibujo t;
    t.setNumColumns(3);
    t.setNumRows(2);
    ASSERT_TRUE(t.setColumnWidth(0, 20));
    // The arguments are first row, last row, first column, last column: row 0 across columns 0 to
    // 2. The refused range below is rows 0 to 1 of column 1, which shares cell (0,1) with it.
    ASSERT_TRUE(t.mergeCells(0, 0, 0, 2));
    EXPECT_FALSE(t.mergeCells(0, 1, 1, 1));  // overlaps the merged range
    int f1, f2, c1, c2;
    ASSERT_TRUE(t.isMergedCell(0, 2, &f1, &f2, &c1, &c2));
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(c2, 2);
    EXPECT_FALSE(t.isMergedCell(1, 1));
    ASSERT_TRUE(t.setTextString(0, 0, "Listado de áreas"));
    ASSERT_TRUE(t.setAlignment(1, 2, 6));
    t.setTextString(1, 2, "12.50");
    // Two rows of height 4.0 go in before row 1. The table grows from 2 rows to 4, and the old row
    // 1 becomes row 3 and keeps its text.
    EXPECT_TRUE(t.insertRows(1, 4.0, 2));
    EXPECT_EQ(t.numRows(), 4);
    EXPECT_EQ(t.textString(3, 2), "12.50");
    auto partes = t.descompone("TABLA");
    int textos = 0;
    for (const auto& e : partes)
        textos += e.tipo == "TEXT";
    // Two cells have text, so there are two TEXT entities: the merged cell gives one, not one for
    // each column it covers.
    EXPECT_EQ(textos, 2);
    EXPECT_FALSE(t.setTextString(9, 0, "x"));
}

TEST(Resbuf, ListasCopianTextosYPuntos) {
    char texto[] = "capa";
    const double p[3] = {1, 2, 3};
    ListaResbuf l(acutBuildList(RTSTR, texto, RT3DPOINT, p, RTSHORT, 7, RTLONG, 70000, RTREAL, 2.5, 0));
    // Changes the source after the list was built; the list must still say "capa", because it
    // holds its own copy.
    texto[0] = 'X';
    ASSERT_NE(l.get(), nullptr);
    EXPECT_STREQ(l.get()->resval.rstring, "capa");
    EXPECT_EQ(l.get()->rbnext->resval.rpoint[2], 3);
    EXPECT_EQ(l.get()->rbnext->rbnext->resval.rint, 7);
    EXPECT_EQ(l.get()->rbnext->rbnext->rbnext->resval.rlong, 70000);
    ListaResbuf c(copiaLista(l.get()));
    // Compares the two addresses, not the texts: a shared string would be released twice.
    EXPECT_NE(c.get()->resval.rstring, l.get()->resval.rstring);
    // A null text gives no list at all. The cast makes the variable argument a character pointer.
    EXPECT_EQ(acutBuildList(RTSTR, static_cast<const char*>(nullptr), 0), nullptr);
}

// Angles go in and out of group lists in radians and are degrees in the drawing.
TEST(BaseDatos, AngulosEnRadianesEnLasListas) {
    BaseDatos bd;
    const double c[3] = {0, 0, 0};
    // The last angle is half of pi, so the stored value is 90 and the list read back has half of
    // pi again.
    int64_t n = crea(bd, acutBuildList(RTDXF0, "ARC", 10, c, 40, 2.0, 50, 0.0, 51, 1.5707963267948966, 0));
    EXPECT_DOUBLE_EQ(bd.entidad(n)->real(51), 90.0);
    ListaResbuf l(bd.lista(n));
    EXPECT_DOUBLE_EQ(busca(l.get(), 51)->resval.rreal, 1.5707963267948966);
    Punto3 mn, mx;
    ASSERT_TRUE(bd.extension(mn, mx));  // a quarter arc from 0 to 90 degrees
    EXPECT_DOUBLE_EQ(mx.x, 2.0);
    EXPECT_DOUBLE_EQ(mx.y, 2.0);
    // The arc ends at (0,2), but the cosine of 90 degrees isn't exactly 0 in floating point, hence
    // a tolerance here.
    EXPECT_NEAR(mn.x, 0.0, 1e-12);
    EXPECT_NEAR(mn.y, 0.0, 1e-12);
}

// A polyline's bulged segments reach past their vertices: the extents take
// the arcs' furthest points, also the closing arc of a closed polyline.
TEST(BaseDatos, LaExtensionDeUnaPolilineaIncluyeSusArcos) {
    // A vertex's bulge shapes the segment that starts there: bulge0 the one from (0,0) to (10,0),
    // bulge1 the closing one from (10,10). A bulge of 1 is a half circle counter-clockwise, -1 one
    // clockwise. With a chord of 10 the radius is 5, so the first reaches y = -5, while the second
    // reaches y = 5, inside the box already given by the vertices.
    struct Caso {
        const char* nombre;
        int cerrada;
        double bulge0, bulge1;
        double minX, minY, maxX, maxY;
    } casos[] = {
        {"recta", 0, 0, 0, 0, 0, 10, 10},
        // (0,0) to (10,0) as a half circle counter-clockwise: below the chord.
        {"semicirculo abajo", 0, 1, 0, 0, -5, 10, 10},
        {"semicirculo arriba", 0, -1, 0, 0, 0, 10, 10},
        {"cierre", 1, 0, 0, 0, 0, 10, 10},
        {"cierre en arco", 1, 0, 0, 0, 0, 10, 10},
    };
    // The closing arc from (10,10) back to (0,0), a half circle about (5,5)
    // counter-clockwise: it reaches left of x = 0 and above y = 10.
    casos[4].bulge1 = 1;
    // The chord from (10,10) to (0,0) is the root of 200, so r is about 7.071, minX about -2.071
    // and maxY about 12.071. The other two limits stay at the vertices, as this arc doesn't go
    // below or to the right.
    const double r = std::sqrt(200.0) / 2;
    casos[4].minX = 5 - r;
    casos[4].maxY = 5 + r;
    for (const Caso& c : casos) {
        BaseDatos bd;
        Punto3 mn0, mx0;
        EXPECT_FALSE(bd.extension(mn0, mx0));  // from here on it grows with each entity
        crea(bd, acutBuildList(RTDXF0, "POLYLINE", 66, 1, 70, c.cerrada, 0));
        const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, d[3] = {10, 10, 0};
        crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, a, 42, c.bulge0, 0));
        crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, b, 0));
        crea(bd, acutBuildList(RTDXF0, "VERTEX", 10, d, 42, c.bulge1, 0));
        crea(bd, acutBuildList(RTDXF0, "SEQEND", 0));
        for (int vez = 0; vez < 2; ++vez) {  // grown entity by entity, then computed again whole
            Punto3 mn, mx;
            ASSERT_TRUE(bd.extension(mn, mx)) << c.nombre;
            EXPECT_NEAR(mn.x, c.minX, 1e-9) << c.nombre << vez;
            EXPECT_NEAR(mn.y, c.minY, 1e-9) << c.nombre << vez;
            EXPECT_NEAR(mx.x, c.maxX, 1e-9) << c.nombre << vez;
            EXPECT_NEAR(mx.y, c.maxY, 1e-9) << c.nombre << vez;
            // Drops the extents kept so far, so that the second pass must work them out from all
            // the entities and reach the same box.
            bd.invalidaExtension();
        }
    }
}

// A text names a style of the drawing, as a line names a linetype of it.
TEST(BaseDatos, TextosConEstiloDesconocidoSeRechazan) {
    BaseDatos bd;
    size_t antes = bd.cuentaVivas();
    // Both kinds of text are tried with an unknown style, and neither may leave an entity behind.
    // Below, "standard" and "Standard" both name the style the drawing already has.
    crea(bd, acutBuildList(RTDXF0, "TEXT", 10, P0, 40, 1.0, 1, "a", 7, "NOEXISTE", 0), RTERROR);
    crea(bd, acutBuildList(RTDXF0, "MTEXT", 10, P0, 40, 1.0, 1, "a", 7, "NOEXISTE", 0), RTERROR);
    EXPECT_EQ(bd.cuentaVivas(), antes);
    crea(bd, acutBuildList(RTDXF0, "TEXT", 10, P0, 40, 1.0, 1, "a", 7, "standard", 0));
    crea(bd, acutBuildList(RTDXF0, "MTEXT", 10, P1, 40, 1.0, 1, "a", 7, "Standard", 0));
    EXPECT_EQ(bd.cuentaVivas(), antes + 2);
}
