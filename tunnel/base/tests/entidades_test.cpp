// Drawing entities through the host, in this process: a drawing made by
// ezdxf (the shapes other programs write) read with the polyline readers and
// the vertex reader, drawn back, tagged with extended data, saved, and read
// again by ezdxf.
#include "ayuda_galerix.h"
#include "dibujo_ezdxf.h"
#include "host/arx.h"
#include "host/dxf.h"
#include "host/procesos.h"
#include "tunnel/base/datos_extendidos.h"
#include "tunnel/base/entidades.h"
#include "tunnel/base/error.h"
#include "tunnel/base/polilinea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace galerix;

namespace {

// Runs each test against a fresh drawing that ezdxf writes to the test's own folder and the host
// opens in this process. The open drawing belongs to the single host session, so tests reach it
// through that session and may redraw, erase or tag entities without affecting the next test. A
// test finds its entity by layer, reads or changes it with the code under test, and then, where
// the saved result matters, has ezdxf read the saved file back as an independent check.
class EntidadesDibujo : public ::testing::Test {
protected:
    // The skip leaves SetUp at once, and googletest then passes over the test body. It still calls
    // TearDown after a skip or a failed ASSERT, so TearDown can run with no drawing open.
    void SetUp() override {
        if (!pruebas_galerix::hayEzdxf())
            GTEST_SKIP() << "python3-ezdxf no está instalado";
        std::string ruta = inst.dir / "origen.dxf";
        // ejecutaPython has no separate error result: a failed script gives text that starts with
        // "FALLO". rfind with position 0 looks only at the start of the text, so npos here means
        // success.
        ASSERT_EQ(pruebas_galerix::ejecutaPython(inst.dir, pruebas_galerix::kCreaDibujo, ruta).rfind("FALLO", 0),
                  std::string::npos);
        std::string error;
        ASSERT_TRUE(anfitrion::sesion().abreDibujo(ruta, error)) << error;
    }
    // The extended data list is held outside the fixture, so a test that stops halfway would leave
    // its items to the next one. It is released before the drawing closes.
    void TearDown() override {
        liberaDatosExtendidos();
        anfitrion::sesion().cierraDibujo();
    }
    // The main entity on the layer.
    void porCapa(const char* capa, ads_name e) {
        auto& bd = anfitrion::sesion().bd();
        // The name is cleared first, so a search that finds nothing leaves a nil name. ADD_FAILURE
        // does not stop the test, and the caller goes on with that name.
        e[0] = e[1] = 0;
        for (int64_t n = bd.siguiente(0); n; n = bd.siguiente(n)) {
            const anfitrion::Entidad* x = bd.entidad(n);
            // A heavy polyline is stored as a header followed by VERTEX and SEQEND records, which
            // can be on the same layer. Skipping them leaves the header. The first match in
            // database order wins.
            if (x->capa == capa && x->tipo != "VERTEX" && x->tipo != "SEQEND") {
                e[0] = n;
                e[1] = bd.id();
                return;
            }
        }
        ADD_FAILURE() << "no hay entidad en " << capa;
    }
    // Adding 0.0 turns a negative zero into a positive one: -0.00000001 rounds to -0.0, which
    // would otherwise print as -0.0000 and break the text comparison. A Polilinea can be passed
    // too.
    std::string texto(const ListaVertices& v) {
        std::string t;
        char b[200];
        for (int i = 0; i < v.getNumElementos(); ++i) {
            // Rounded first, so that -0.00000001 prints as 0.0000.
            auto r = [](double x) { return std::round(x * 1e6) / 1e6 + 0.0; };
            std::snprintf(b, sizeof b, "(%.4f %.4f %.4f b%.5f)", r(v[i].x), r(v[i].y), r(v[i].z), r(v[i].curvatura));
            t += b;
        }
        return t;
    }
    // ezdxf audits the saved file, and the script exits with 1 on any error or repair. The text
    // returned then starts with "FALLO", so the callers' searches fail and print the audit
    // messages.
    std::string guardaYVuelca() {
        std::string ruta = inst.dir / "guardado.dxf", error;
        EXPECT_TRUE(anfitrion::sesion().guardaDibujo(ruta, error)) << error;
        return pruebas_galerix::ejecutaPython(inst.dir, pruebas_galerix::kVuelca, ruta);
    }
    pruebas_galerix::Instalacion inst;
};

}  // namespace

TEST_F(EntidadesDibujo, VerticesDeCadaEntidadEnCoordenadasDelMundo) {
    // An arc's bulge is the tangent of a quarter of its angle: 90 degrees gives tan 22.5 =
    // 0.41421, and 270 gives tan 67.5 = 2.41421. ARCOESPEJO runs from (4,0) to (3,1) in its own
    // coordinates, so from (-4,0) to (-3,1) in the world, turning clockwise. Listed end first, its
    // bulge is positive again. The circle yields no vertices here; leeEntidadCirculo handles it.
    struct {
        const char* capa;
        const char* vertices;
    } casos[] = {
        // Closed light polyline of four points: five vertices at its elevation.
        {"LW",
         "(0.0000 0.0000 2.5000 b0.50000)(4.0000 0.0000 2.5000 b0.00000)(4.0000 3.0000 2.5000 b0.00000)"
         "(0.0000 3.0000 2.5000 b0.00000)(0.0000 0.0000 2.5000 b0.50000)"},
        {"ARCO", "(1.0000 0.0000 0.0000 b0.41421)(0.0000 1.0000 0.0000 b0.00000)"},
        // Three quarters: the end point first, a negative bulge.
        {"ARCO34", "(0.0000 -1.0000 0.0000 b-2.41421)(1.0000 0.0000 0.0000 b0.00000)"},
        // The spline's control vertex is skipped.
        {"P2D", "(0.0000 0.0000 0.0000 b0.00000)(2.0000 0.0000 0.0000 b0.00000)(3.0000 1.0000 0.0000 b0.00000)"},
        {"P3D",
         "(0.0000 0.0000 0.0000 b0.00000)(1.0000 0.0000 1.0000 b0.00000)(1.0000 1.0000 2.0000 b0.00000)"
         "(0.0000 0.0000 0.0000 b0.00000)"},
        // Mirrored (extrusion 0,0,-1): world x is the negative of its own,
        // and its arcs turn the other way.
        {"ESPEJO", "(-5.0000 0.0000 0.0000 b-0.25000)(-6.0000 0.0000 0.0000 b0.00000)(-6.0000 1.0000 0.0000 b0.00000)"},
        {"ARCOESPEJO", "(-3.0000 1.0000 0.0000 b0.41421)(-4.0000 0.0000 0.0000 b0.00000)"},
        {"LINEA", "(1.0000 2.0000 3.0000 b0.00000)(4.0000 5.0000 6.0000 b0.00000)"},
        {"CIRCULO", ""},
    };
    for (const auto& c : casos) {
        ads_name e;
        porCapa(c.capa, e);
        ListaVertices v;
        leeVerticesEntidad(e, v);
        EXPECT_EQ(texto(v), c.vertices) << c.capa;
    }
    ads_name e;
    porCapa("LW", e);
    EXPECT_TRUE(esPolilineaCerrada(e));
    porCapa("P2D", e);
    EXPECT_FALSE(esPolilineaCerrada(e));
    EXPECT_TRUE(esTipoPolilinea("lwpolyline"));
    EXPECT_TRUE(esTipoPolilinea("POLYLINE"));
    EXPECT_FALSE(esTipoPolilinea("SPLINE"));
}

TEST_F(EntidadesDibujo, LectoresDePolilinea) {
    ads_name e;
    Polilinea p;
    porCapa("CIRCULO", e);
    ASSERT_TRUE(leeEntidadCirculo(p, e));
    // The circle becomes two clockwise half circles, each with bulge -tan(180/4) = -1, starting at
    // x = 10 - 2 = 8. The first vertex is repeated to close it.
    EXPECT_EQ(texto(p),
              "(8.0000 5.0000 0.0000 b-1.00000)(12.0000 5.0000 0.0000 b-1.00000)"
              "(8.0000 5.0000 0.0000 b-1.00000)");
    // The chords alone enclose nothing, so the whole area comes from the bulges. It is positive
    // although the circle runs clockwise.
    EXPECT_NEAR(p.calculaArea(), 4 * M_PI, 1e-9);
    EXPECT_TRUE(p.getCerrada());
    EXPECT_STREQ(p.getCapa(), "CIRCULO");
    EXPECT_FALSE(leeEntidadArco(p, e));  // a circle is not an arc
    // The arc keeps its own angle (a quarter), not a half circle.
    porCapa("ARCO", e);
    ASSERT_TRUE(leeEntidadArco(p, e));
    ASSERT_EQ(p.getNumElementos(), 2);
    EXPECT_NEAR(p[0].curvatura, std::tan(M_PI / 8), 1e-6);
    EXPECT_NEAR(p[0].x, 1, 1e-9);
    EXPECT_NEAR(p[1].y, 1, 1e-9);
    porCapa("LW", e);
    ASSERT_TRUE(leeEntidadPolilinea(p, e));
    // The file holds four vertices; the fifth repeats the first because the polyline is closed.
    EXPECT_EQ(p.getNumElementos(), 5);
    EXPECT_TRUE(p.getCerrada());
    EXPECT_FALSE(leeEntidadLinea(p, e));
    porCapa("LINEA", e);
    ASSERT_TRUE(leeEntidadLinea(p, e));
    EXPECT_EQ(texto(p), "(1.0000 2.0000 3.0000 b0.00000)(4.0000 5.0000 6.0000 b0.00000)");
    EXPECT_FALSE(leeEntidadPolilinea(p, e));
    // TEntidad reads single groups.
    porCapa("CIRCULO", e);
    TEntidad t(e);
    EXPECT_TRUE(t.esCirculo());
    EXPECT_FALSE(t.esArco());
    double r = 0;
    EXPECT_TRUE(t.getRadio(r));
    EXPECT_EQ(r, 2);
    char capa[64];
    EXPECT_TRUE(t.getCapa(capa, sizeof capa));
    EXPECT_STREQ(capa, "CIRCULO");
    EXPECT_FALSE(t.getAnguloInicial(r));
    // The buffer still holds "CIRCULO" from the call before. A failed read must empty it, so that
    // a caller who ignores the result does not use old text.
    EXPECT_FALSE(t.getTexto(1, capa, sizeof capa));
    EXPECT_STREQ(capa, "");
    char manejador[19];
    getManejador(e, manejador);
    EXPECT_GT(std::strlen(manejador), 0u);
}

TEST_F(EntidadesDibujo, DibujarDevuelveCadaEntidadYBorraSuOrigen) {
    for (const char* capa : {"LW", "ARCO", "CIRCULO", "P3D", "ESPEJO", "LINEA"}) {
        ads_name e;
        porCapa(capa, e);
        Polilinea p;
        TEntidad t(e);
        // The type is read before drawing, since drawing erases the source. Whatever is not a
        // circle, arc or line is read as a polyline, here LW, P3D and ESPEJO.
        bool leida = t.esCirculo()      ? leeEntidadCirculo(p, e)
                     : t.esArco()       ? leeEntidadArco(p, e)
                     : t.esTipo("LINE") ? leeEntidadLinea(p, e)
                                        : leeEntidadPolilinea(p, e);
        ASSERT_TRUE(leida) << capa;
        p.setColor(3);
        p.setTipoLinea("DASHED");
        // The reader left the source's name in p. Drawing puts the new entity's name in its place
        // and erases the source, as the next two checks show.
        ASSERT_EQ(dibujaPolilinea(p), 1) << capa;
        EXPECT_FALSE(ads_name_equal(p.getEntidad(), e));
        EXPECT_EQ(acdbEntGet(e), nullptr) << capa << ": el origen sigue en el dibujo";
    }
    std::string v = guardaYVuelca();
    // The list in memory has five vertices, but the file has four: the repeated last one is
    // written as the closed flag.
    EXPECT_NE(v.find("LW|POLYLINE|3|DASHED|cerrada|0.0000 0.0000 2.5000 0.50000|4.0000 0.0000 2.5000 0.00000|"
                     "4.0000 3.0000 2.5000 0.00000|0.0000 3.0000 2.5000 0.00000\n"),
              std::string::npos)
        << v;
    EXPECT_NE(v.find("ARCO|POLYLINE|3|DASHED|abierta|1.0000 0.0000 0.0000 0.41421|0.0000 1.0000 0.0000 0.00000\n"),
              std::string::npos)
        << v;
    EXPECT_NE(v.find(
                  "CIRCULO|POLYLINE|3|DASHED|cerrada|8.0000 5.0000 0.0000 -1.00000|12.0000 5.0000 0.0000 -1.00000\n"),
              std::string::npos)
        << v;
    EXPECT_NE(v.find("ESPEJO|POLYLINE|3|DASHED|abierta|-5.0000 0.0000 0.0000 -0.25000|-6.0000 0.0000 0.0000 0.00000|"
                     "-6.0000 1.0000 0.0000 0.00000\n"),
              std::string::npos)
        << v;
    EXPECT_NE(v.find("P3D|POLYLINE|3|DASHED|cerrada|0.0000 0.0000 0.0000 0.00000|1.0000 0.0000 1.0000 0.00000|"
                     "1.0000 1.0000 2.0000 0.00000\n"),
              std::string::npos)
        << v;
    EXPECT_NE(v.find("LINEA|POLYLINE|3|DASHED|abierta|1.0000 2.0000 3.0000 0.00000|4.0000 5.0000 6.0000 0.00000\n"),
              std::string::npos)
        << v;
    // ARC cannot be checked this way, because ARCO34 and ARCOESPEJO are not redrawn and stay in
    // the drawing.
    EXPECT_EQ(v.find("|LINE|"), std::string::npos) << v;
    EXPECT_EQ(v.find("|CIRCLE|"), std::string::npos) << v;
    EXPECT_EQ(v.find("LW|LWPOLYLINE"), std::string::npos) << v;
}

TEST_F(EntidadesDibujo, UnFalloAlDibujarDejaLaEntidadDelUsuario) {
    ads_name e;
    porCapa("LW", e);
    Polilinea p;
    ASSERT_TRUE(leeEntidadPolilinea(p, e));
    // The bad coordinate is in the third vertex, with sound ones before it. The source may be
    // erased only once the replacement is complete, or a failure here would lose the user's
    // entity.
    p[2].x = std::nan("");
    EXPECT_THROW(dibujaPolilinea(p), errorLeve);
    ListaResbuf l(acdbEntGet(e));
    EXPECT_NE(l.get(), nullptr);
    // The host takes new entities afterwards.
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    ListaResbuf linea(acutBuildList(RTDXF0, "LINE", 10, a, 11, b, RTNONE));
    EXPECT_EQ(acdbEntMake(linea.get()), RTNORM);
}

TEST_F(EntidadesDibujo, DatosExtendidosEscritosYLeidos) {
    ads_name e;
    porCapa("LINEA", e);
    // The order is fixed: start the list for one application, add its items, then assign it to the
    // entity. Starting again for "OTRA" begins a new list, and assigning it leaves the "KVR" data
    // in place.
    iniciaDatosExtendidos("KVR");
    anadeDatoReal(1.5);
    anadeDatoTexto("Túnel");
    EXPECT_EQ(asignaDatosExtendidos(e), RTNORM);
    iniciaDatosExtendidos("OTRA");
    anadeDatoEntero(7);
    EXPECT_EQ(asignaDatosExtendidos(e), RTNORM);
    // One marker, both applications after it, in order.
    ListaResbuf todo(acdbEntGetX(e, ListaResbuf(acutBuildList(RTSTR, "*", RTNONE)).get()));
    std::string codigos;
    int marcas = 0;
    for (const resbuf* r = todo.get(); r; r = r->rbnext) {
        if (r->restype == -3)
            ++marcas;
        if (r->restype == -3 || r->restype >= 1000)
            codigos += std::to_string(r->restype) + " ";
    }
    EXPECT_EQ(marcas, 1);
    // After the -3 marker, each application has its name (1001) and its items between a pair of
    // 1002 braces. The caller adds only the items: 1040 and 1000 for KVR, 1070 for OTRA.
    EXPECT_EQ(codigos, "-3 1001 1002 1040 1000 1002 1001 1002 1070 1002 ");
    EXPECT_TRUE(tieneDatosExtendidos(e, "KVR"));
    porCapa("CIRCULO", e);
    EXPECT_FALSE(tieneDatosExtendidos(e, "KVR"));
    EXPECT_THROW(leeDatosExtendidos(e, "KVR"), errorLeve);
    porCapa("LINEA", e);
    leeDatosExtendidos(e, "KVR");
    // The question is about the next unread item, which is the real 1.5, not about any text
    // further on.
    EXPECT_FALSE(hayDatoTexto());
    char t[64];
    EXPECT_THROW(leeDatoTexto(t, sizeof t), errorLeve);  // a real is not a text
    liberaDatosExtendidos();

    // Tags on the vertices of a polyline, as the axis drawing writes them.
    porCapa("P2D", e);
    ads_name v;
    // The entity after a polyline's header is its first vertex, so the tag goes on that vertex and
    // not on the polyline.
    ASSERT_EQ(acdbEntNext(e, v), RTNORM);
    iniciaDatosExtendidos("KVR");
    anadeDatoReal(1000.0);
    anadeDatoEntero(1);
    anadeDatoTexto("vértice");
    EXPECT_EQ(asignaDatosExtendidos(v), RTNORM);
    std::string d = guardaYVuelca();
    // 256 and BYLAYER are what the script prints when an entity has no colour or linetype of its
    // own.
    EXPECT_NE(d.find("LINEA|LINE|256|BYLAYER|xdata KVR: 1002={ 1040=1.5 1000=Túnel 1002=}|"
                     "xdata OTRA: 1002={ 1070=7 1002=}"),
              std::string::npos)
        << d;
    EXPECT_NE(d.find("VERTEX|xdata KVR: 1002={ 1040=1000.0 1070=1 1000=vértice 1002=}"), std::string::npos) << d;
}

TEST_F(EntidadesDibujo, TextoDeDatosExtendidos) {
    ads_name e;
    porCapa("ARCO", e);
    iniciaDatosExtendidos("KVR");
    anadeDatoTexto("uno");
    anadeDatoTexto("dos");
    ASSERT_EQ(asignaDatosExtendidos(e), RTNORM);
    leeDatosExtendidos(e, "KVR");
    char t[64];
    ASSERT_TRUE(hayDatoTexto());
    // Each read moves on to the next item, so the same call gives "uno" and then "dos".
    leeDatoTexto(t, sizeof t);
    EXPECT_STREQ(t, "uno");
    leeDatoTexto(t, sizeof t);
    EXPECT_STREQ(t, "dos");
    liberaDatosExtendidos();
}

TEST(ListasResultados, Ayudantes) {
    resbuf* l = nullptr;
    // 255 is the success result of these helpers and 0 the failure. The first call starts from a
    // null list and sets its head.
    EXPECT_EQ(anadeReal(&l, 1.0, 10), 255);
    EXPECT_EQ(anadeReal(&l, 2.0, 10), 255);
    EXPECT_EQ(anadeEntero(&l, 5, 62), 255);
    EXPECT_EQ(anadeReal(&l, 3.0, 10), 255);
    // Occurrences count from 1 and only within the same code, so the 62 between the reals does not
    // matter. Number 0, or one past the last, gives null.
    EXPECT_EQ(buscaGrupoN(l, 10, 2)->resval.rreal, 2.0);
    EXPECT_EQ(buscaGrupoN(l, 10, 4), nullptr);
    EXPECT_EQ(buscaGrupoN(l, 10, 0), nullptr);
    EXPECT_EQ(buscaGrupo(l, 62)->resval.rint, 5);
    EXPECT_FALSE(tieneMarcaDatosExtendidos(l));
    int tipo = 0;
    resbuf g1071{};
    g1071.restype = 1071;
    EXPECT_EQ(tipoResultado(&tipo, &g1071), 255);
    EXPECT_EQ(tipo, 5010);
    EXPECT_EQ(tipoResultado(&tipo, buscaGrupo(l, 62)), 0);
    resbuf* suelto = nuevoResultado();
    // An unknown position letter links nothing, so the element still belongs to the caller and is
    // released apart from the list. Had it been linked, the two releases would free it twice.
    EXPECT_EQ(enlazaResultado(suelto, &l, 'X'), 0);
    acutRelRb(suelto);
    acutRelRb(l);
    resbuf* vacia = nullptr;
    resbuf* e = nuevoResultado();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(enlazaResultado(e, &vacia, 'H'), 255);
    EXPECT_EQ(vacia, e);
    acutRelRb(vacia);
    // A point fits whole in a new element, whatever size was asked.
    resbuf* p = nuevoResultado(16);
    ASSERT_NE(p, nullptr);
    p->restype = 1010;
    p->resval.rpoint[2] = 9.0;
    EXPECT_EQ(p->resval.rpoint[2], 9.0);
    acutRelRb(p);
    char16_t ancho[8];
    copiaAAncho(ancho, "añ");
    // In UTF-8 the text is the bytes 61 C3 B1, so it takes three wide characters and the
    // terminator falls at index 3. Sign extension would have made the second one 0xFFC3.
    EXPECT_EQ(ancho[0], u'a');
    EXPECT_EQ(ancho[1], 0xC3);  // byte by byte, never sign-extended
    EXPECT_EQ(ancho[3], 0);
}

TEST(MemoriaGalerix, TablaDeBloques) {
    EXPECT_EQ(reservaMemoria(0, 8), nullptr);
    EXPECT_EQ(bloquesMemoria(), 0);
    void* a = reservaMemoria(10, 8);
    void* b = reservaMemoria(1, 4);
    // 10 blocks of 8 and 1 of 4: 80 + 4 = 84 bytes.
    EXPECT_EQ(totalMemoria(), 84);
    liberaMemoria(a);
    EXPECT_EQ(totalMemoria(), 4);
    liberaMemoria(b);
    liberaMemoria(nullptr);
    EXPECT_EQ(bloquesMemoria(), 0);
    EXPECT_EQ(totalMemoria(), 0);
}

TEST(PolilineaGalerix, OperacionesSinDibujo) {
    Polilinea p;
    VerticePolilinea v;
    // The result is the new vertex's index, or -1 when the point nearly coincides with one of the
    // last two vertices and is not added.
    EXPECT_EQ(p.anadeVertice(v), 0);
    v.x = 0.0005;
    EXPECT_EQ(p.anadeVertice(v), -1);
    v.x = 10;
    EXPECT_EQ(p.anadeVertice(v), 1);
    v.y = 10;
    EXPECT_EQ(p.anadeVertice(v), 2);
    v.x = 10.0002;
    v.y = 0.0002;
    EXPECT_EQ(p.anadeVertice(v), -1);  // the second-last
    v.x = 0;
    v.y = 10;
    EXPECT_EQ(p.anadeVertice(v), 3);
    EXPECT_FALSE(p.esCerrada());
    // Closing adds a copy of the first vertex, so four become five. A second call finds it closed,
    // changes nothing and returns false.
    EXPECT_TRUE(p.cierra());
    EXPECT_FALSE(p.cierra());
    EXPECT_EQ(p.getNumElementos(), 5);
    EXPECT_NEAR(p.calculaArea(), 100, 1e-9);
    ads_point dentro = {5, 5, 0}, fuera = {-1, 5, 0};
    EXPECT_TRUE(p.contienePunto(dentro));
    EXPECT_FALSE(p.contienePunto(fuera));
    EXPECT_EQ(p.calculaSentido(), 1);  // counter-clockwise: the right of the first side is outside
    Polilinea horaria;
    // Copying the vertices backwards reverses the outline only because its sides are straight.
    // Bulges would also have to change sign and move to the other end of their side.
    for (int i = p.getNumElementos() - 1; i >= 0; --i)
        horaria.anade(p[i]);
    EXPECT_EQ(horaria.calculaSentido(), -1);
    // Steps of 0 or less insert nothing and do not hang.
    Polilinea copia(p);
    EXPECT_EQ(copia.densifica(0), 0);
    EXPECT_EQ(copia.densifica(-1), 0);
    EXPECT_EQ(copia.discretizaArcos(0), 0);
    EXPECT_EQ(copia.getNumElementos(), 5);
    // Each side of 10 is cut into four pieces of 2.5 by three new points. Four sides give 12, and
    // 5 + 12 = 17.
    EXPECT_EQ(copia.densifica(2.5), 12);
    EXPECT_EQ(copia.getNumElementos(), 17);
    // A half circle of radius 1 cut into pieces of at most 0.5.
    Polilinea arco;
    VerticePolilinea a, b;
    a.curvatura = 1;
    b.x = 2;
    arco.anade(a);
    arco.anade(b);
    int n = arco.discretizaArcos(0.5);
    EXPECT_EQ(n, 7);  // pi / 0.5 = 6.28: seven points from the start
    // The seven points include the start, and the untouched end vertex makes eight.
    EXPECT_EQ(arco.getNumElementos(), 8);
    for (int i = 0; i < arco.getNumElementos(); ++i) {
        EXPECT_NEAR(std::hypot(arco[i].x - 1, arco[i].y), 1, 1e-9);
        EXPECT_LE(arco[i].y, 1e-9);  // a positive bulge from (0,0) to (2,0) runs below
        EXPECT_EQ(arco[i].curvatura, 0);
    }
    // Longer than the arc: only its start.
    Polilinea corto;
    corto.anade(a);
    corto.anade(b);
    // The arc is about 3.14 long, so a step of 10 adds no point between its ends.
    EXPECT_EQ(corto.discretizaArcos(10), 1);
    EXPECT_EQ(corto.getNumElementos(), 2);
    // Copy without the entity, assignment with it.
    ads_name nombre = {4, 1};
    // The name is made up and is only compared, never looked up. Drawing erases the entity a
    // polyline names, so whether a copy keeps the name matters: the copy constructor drops it and
    // assignment carries it over.
    p.setEntidad(nombre);
    Polilinea c2(p);
    EXPECT_TRUE(ads_name_nil(c2.getEntidad()));
    Polilinea c3;
    c3 = p;
    EXPECT_TRUE(ads_name_equal(c3.getEntidad(), nombre));
}
