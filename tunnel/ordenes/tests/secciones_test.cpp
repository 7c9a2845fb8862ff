// The section library and assignment commands through the host with a
// scripted user: sections defined from a drawing made by another program
// and measured by picking, edited, deleted; the library written only when
// accepted; assignments inserted, refused, edited and kept in chainage
// order; every section drawn in rows; two sections blended and drawn as
// polylines carrying their data. ezdxf reads the saved drawings.
#include "tunnel/model/biblioteca_secciones.h"
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include <sys/stat.h>

#include <cmath>
#include <map>
#include <sstream>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// An open horseshoe drawn at (100, 200): walls 3 high, a half circle of
// radius 5 on top (its crown at y 208), and a line elsewhere.
const char* const kDibujoContorno = R"(
import sys, ezdxf
doc = ezdxf.new('R2000')
msp = doc.modelspace()
msp.add_lwpolyline([(95, 200, 0), (95, 203, -1), (105, 203, 0), (105, 200, 0)], format='xyb',
                   dxfattribs={'layer': 'CONTORNO'})
msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'OTRA'})
doc.saveas(sys.argv[1])
print('BIEN')
)";

// Polylines with their vertices and data, texts with their place and height,
// and the colour of the layers of the sections.
const char* const kVuelcaSecciones = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for capa in ('TUNEL_TEORICO', 'TUNEL_INFO'):
    if capa in doc.layers:
        print('CAPA %s %d' % (capa, doc.layers.get(capa).color))
r = lambda x: round(x, 5) + 0.0
for e in doc.modelspace():
    t = e.dxftype()
    if t == 'POLYLINE':
        vs = list(e.vertices)
        print('POLILINEA %s %d %s' % (e.dxf.layer, len(vs), ' '.join('%.5f,%.5f,%.5f' % (r(v.dxf.location[0]), r(v.dxf.location[1]), r(v.dxf.get('bulge', 0))) for v in vs)))
        if e.has_xdata('KVR'):
            x = e.get_xdata('KVR')
            print('KVR %d %s' % (len(x), ' '.join('%d=%s' % (c, v) for c, v in x)))
        for v in vs:
            if v.has_xdata('KVR'):
                x = v.get_xdata('KVR')
                print('KVRV %d %s' % (len(x), ' '.join('%d=%s' % (c, v) for c, v in x)))
    elif t == 'TEXT':
        print('TEXTO %s [%s] %.3f %.3f %.3f' % (e.dxf.layer, e.dxf.text, r(e.dxf.insert[0]), r(e.dxf.insert[1]), e.dxf.height))
    elif t == 'POINT':
        print('PUNTO %s %.3f %.3f' % (e.dxf.layer, r(e.dxf.location[0]), r(e.dxf.location[1])))
)";

std::string proyecto(const std::string& eje, const std::string& tnl) {
    return "[Version]\n5\n[Tipo]\nTUNEL\n[Ficheros]\nEJE=" + eje + "\nTNL=" + tnl + "\n";
}

// A library of n copies of a half circle of radius 5 over walls 2 high
// (10 wide, 7 high), named A1, A2, ...
std::string biblioteca(int n) {
    std::string t = "*Version 4\n";
    for (int i = 1; i <= n; ++i)
        t += "#A" + std::to_string(i) +
             ",Compleja,Abierta,0.300,Avance,xE:0.000,yE:-1.500,xR:1.750,yR:-1.500,xP:0.000,yP:-1.500,xC:0.000,"
             "yC:0.000,xD:0.000,yD:0.000,dVClaveARasante:6.500,dHRasanteAEje:1.750,dHEjeACentro:0.000,xCR:0.000,"
             "yCR:0.000,dRC:0.000,Mod:DFijaClaveRasante\n"
             "          0.000    -5.000     -2.000  0.0000   0.000   0.000\n"
             "          2.000    -5.000      0.000  0.0000   0.000   5.000\n"
             "          9.854     0.000      5.000 100.0000   0.000   5.000\n"
             "         17.708     5.000      0.000 200.0000   0.000   0.000\n"
             "         19.708     5.000     -2.000 200.0000   0.000   0.000\n";
    return t;
}

class Secciones : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        obra = dir / "obra";
        fs::create_directories(obra);
        for (const char* f :
             {"variante.prj", "variante.eje", "variante.ras", "variante.per", "variante.tnl", "variante.asg"})
            fs::copy_file(std::string(QUORVEL_EJEMPLOS) + "/tunel/" + f, obra + "/" + f);
    }
    // The drawing of the open horseshoe, and a project "p.prj" on a straight
    // axis with a copy of the example's library ("lib.tnl"): the drawing's path.
    std::string preparaContornoDibujado() {
        const std::string dibujo = dir / "contorno.dxf";
        EXPECT_EQ(ejecutaPython(dir, kDibujoContorno, dibujo).rfind("BIEN", 0), 0u);
        escribe(obra + "/tunel.eje", kEjeRecto);
        fs::copy_file(obra + "/variante.tnl", obra + "/lib.tnl");
        escribe(obra + "/p.prj", proyecto("tunel.eje", "lib.tnl"));
        return dibujo;
    }
    const galerix::SeccionTunel* seccion(const galerix::BibliotecaSecciones& b, const char* nombre) {
        const int i = b.busca(nombre);
        return i >= 0 ? &b.getSeccion(i) : nullptr;
    }
    std::string obra;
};

std::vector<std::string> lineasCon(const std::string& t, const std::string& inicio) {
    std::vector<std::string> r;
    std::istringstream in(t);
    std::string l;
    while (std::getline(in, l))
        if (l.rfind(inicio, 0) == 0)
            r.push_back(l);
    return r;
}

}  // namespace

// Insertions refused and accepted, umbrellas refused, "borrarTodo" answered
// No, an assignment moved past its neighbours: the file is written in
// chainage order.
TEST_F(Secciones, AsignacionesComprobadasYOrdenadas) {
    const std::string antes = lee(obra + "/variante.asg");
    std::string t = ejecuta(
        "orden KVR5_GALERIX_ASIGNACIONDESECCIONES\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "respuesta no\n"
            "dialogo AsignaSecciones espera pkMaximo [0.000 - 2016.778]\n"
            "dialogo AsignaSecciones espera pkFinal 2016.778\n"
            "dialogo AsignaSecciones pon pkFinal 400.0005\n"
            "dialogo AsignaSecciones pulsa insertarAsignacion\n"
            "dialogo AsignaSecciones pon listaSecciones 0\n"
            "dialogo AsignaSecciones pulsa insertarAsignacion\n"
            "dialogo AsignaSecciones pon pkFinal 400.002\n"
            "dialogo AsignaSecciones pulsa insertarAsignacion\n"
            "dialogo AsignaSecciones pon pkFinal 100\n"
            "dialogo AsignaSecciones pon paraguas 1\n"
            "dialogo AsignaSecciones pon longParaguas 10\n"
            "dialogo AsignaSecciones pulsa insertarAsignacion\n"
            "dialogo AsignaSecciones pon pkFinal 700\n"
            "dialogo AsignaSecciones pon longParaguas 0\n"
            "dialogo AsignaSecciones pulsa insertarAsignacion\n"
            "dialogo AsignaSecciones pulsa borrarTodo\n"
            "dialogo AsignaSecciones pulsa editarAsignacion\n"
            "dialogo AsignaSecciones pon listaAsignaciones 1\n"
            "dialogo AsignaSecciones pulsa editarAsignacion\n"
            "dialogo EditaAsignacion espera seccion 0\n"
            "dialogo EditaAsignacion espera pkFinal 400.000\n"
            "dialogo EditaAsignacion espera paraguas 0\n"
            "dialogo EditaAsignacion pon pkFinal 600\n"
            "dialogo EditaAsignacion pulsa aceptar\n"
            "dialogo EditaAsignacion pon pkFinal 800\n"
            "dialogo EditaAsignacion pulsa aceptar\n"
            "dialogo AsignaSecciones pulsa aceptar\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: Asignación de secciones\n")) << t;
    // No section chosen, then 0.0005 from 400.
    EXPECT_EQ(cuenta(t, "ALERTA: Seleccione una sección de la lista de secciones."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Ya hay una asignación a menos de 0,001 m de ese P.K."), 2u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El paraguas solo puede ponerse en un tramo posterior a la primera asignación."), 1u)
        << t;
    EXPECT_EQ(cuenta(t, "ALERTA: La longitud del paraguas debe ser mayor que cero."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Seleccione una asignación de la lista."), 1u) << t;
    EXPECT_TRUE(contiene(t, "¿Borrar todas las asignaciones?")) << t;
    EXPECT_EQ(antes, "100\tS1\n400\tS1\n600\tS3\n900\tS3\t12\t6\n2016.778\tS2\n");
    // 400 moved to 800, after 600: written in order; 400.002 inserted.
    EXPECT_EQ(lee(obra + "/variante.asg"), "100\tS1\n400.002\tS1\n600\tS3\n800\tS1\n900\tS3\t12\t6\n2016.778\tS2\n");

    // Editing the first assignment with an umbrella is refused; the dialog
    // left by Cancel writes nothing.
    const std::string escrito = lee(obra + "/variante.asg");
    t = ejecuta(
        "orden KVR5_GALERIX_ASIGNACIONDESECCIONES\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "dialogo AsignaSecciones pon listaAsignaciones 0\n"
            "dialogo AsignaSecciones pulsa editarAsignacion\n"
            "dialogo EditaAsignacion pon paraguas 1\n"
            "dialogo EditaAsignacion pon longParaguas 5\n"
            "dialogo EditaAsignacion pulsa aceptar\n"
            "dialogo EditaAsignacion pulsa cancel\n"
            "dialogo AsignaSecciones pon listaAsignaciones 5\n"
            "dialogo AsignaSecciones pulsa borrarAsignacion\n"
            "dialogo AsignaSecciones pulsa cancel\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El paraguas solo puede ponerse en un tramo posterior a la primera asignación."), 1u)
        << t;
    EXPECT_EQ(lee(obra + "/variante.asg"), escrito);
}

// Without a readable assignment file or with an empty library the dialog
// does not open.
TEST_F(Secciones, AsignacionSinFicheros) {
    fs::remove(obra + "/variante.asg");
    std::string t = ejecuta("orden KVR5_GALERIX_ASIGNACIONDESECCIONES\nfichero " + obra + "/variante.prj\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: El proyecto no tiene fichero de asignación de secciones, o no se puede leer."))
        << t;
    EXPECT_FALSE(contiene(t, "DIALOGO AsignaSecciones")) << t;
    escribe(obra + "/variante.asg", "");
    escribe(obra + "/variante.tnl", "*Version 4\n");
    t = ejecuta("orden KVR5_GALERIX_ASIGNACIONDESECCIONES\nfichero " + obra + "/variante.prj\n", {producto});
    EXPECT_TRUE(contiene(t, "ALERTA: La biblioteca de secciones del proyecto no tiene ninguna sección.")) << t;
}

// A new section from an outline in a drawing written by ezdxf: picked,
// its reference point picked 2.5 below the crown, the four distances
// measured by picking, a name already taken refused, then accepted; the
// library file holds its values and the assignment file its first line.
TEST_F(Secciones, NuevaSeccionDesdeElDibujo) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    const std::string dibujo = preparaContornoDibujado();
    escribe(obra + "/p.asg", "");
    std::string t = ejecuta("abre " + dibujo +
                                "\n"
                                "orden KVR5_GALERIX_EDITARSECCIONES\n"
                                "fichero " +
                                obra +
                                "/p.prj\n"
                                "designa-en 95 201\n"
                                "punto 100 205.5\n"
                                "punto 103 205.5\n"
                                "punto 101 205.5\n"
                                "punto 100 205.8\n"
                                "punto 100 205.5\n"
                                "punto 101.00001 205.5\n"
                                "punto 100 205.5\n"
                                "dialogo Secciones espera listaSecciones \n"
                                "dialogo Secciones pulsa nuevaSeccion\n"
                                "dialogo DefinirSecciones espera nombre S4\n"
                                "dialogo DefinirSecciones espera distVClaveARasante 2.500\n"
                                "dialogo DefinirSecciones espera avanzado 0\n"
                                "dialogo DefinirSecciones pon avanzado 2\n"
                                "dialogo DefinirSecciones pon distRectaCurva 1.5\n"
                                "dialogo DefinirSecciones pulsa designarDistHRasanteAEje\n"
                                "dialogo DefinirSecciones espera distRectaCurva 1.500\n"
                                "dialogo DefinirSecciones espera distHRasanteAEje 2.000\n"
                                "dialogo DefinirSecciones pon avanzado 0\n"
                                "dialogo DefinirSecciones pulsa designarEspesor\n"
                                "dialogo DefinirSecciones espera espesor 0.300\n"
                                "dialogo DefinirSecciones pulsa designarDistHEjeACentro\n"
                                "dialogo DefinirSecciones pulsa designarDistVClaveARasante\n"
                                "dialogo DefinirSecciones pon nombre S1\n"
                                "dialogo DefinirSecciones pulsa aceptar\n"
                                "dialogo DefinirSecciones espera nombre S1\n"
                                "dialogo DefinirSecciones pon nombre mal nombre\n"
                                "dialogo DefinirSecciones pulsa aceptar\n"
                                "dialogo DefinirSecciones pon nombre \n"
                                "dialogo DefinirSecciones pulsa aceptar\n"
                                "dialogo DefinirSecciones pon nombre Bov\n"
                                "dialogo DefinirSecciones pulsa aceptar\n"
                                "dialogo Secciones pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "sin más pasos")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Ya hay otra sección con ese nombre en la biblioteca: escriba otro nombre."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: El nombre de la sección no puede tener espacios ni comas."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: La sección debe tener un nombre."), 1u) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO DefinirSecciones: pulsa aceptar"), 4u) << t;

    galerix::BibliotecaSecciones b;
    ASSERT_EQ(b.lee(obra + "/lib.tnl"), 1);
    ASSERT_EQ(b.getNumSecciones(), 4);
    const galerix::SeccionTunel* s = seccion(b, "Bov");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->dVClaveARasante, 2.5, 1e-9);
    EXPECT_NEAR(s->dHEjeACentro, 1.0, 1e-9);
    EXPECT_NEAR(s->dHRasanteAEje, 2.0, 1e-9);
    EXPECT_NEAR(s->espesor, 0.3, 1e-9);
    EXPECT_EQ(s->dRC, 0.0);  // mode 0 accepted: the typed value goes
    EXPECT_EQ(s->modo, 0);
    EXPECT_EQ(s->tipo, galerix::SeccionTunel::COMPLEJA);
    EXPECT_FALSE(s->getCerrada());
    EXPECT_NEAR(s->CR.x, 0.0, 1e-9);
    EXPECT_NEAR(s->CR.y, 0.0, 1e-9);
    // E on the axis, 1.0 from the picked centre line, at the picked level;
    // R and P at its height, 2.0 to its right.
    EXPECT_NEAR(s->E.x, 1.0, 1e-9);
    EXPECT_NEAR(s->E.y, 0.0, 1e-9);
    EXPECT_NEAR(s->R.x, 3.0, 1e-9);
    EXPECT_NEAR(s->R.y, 0.0, 1e-9);
    EXPECT_NEAR(s->P.x, 3.0, 1e-9);
    EXPECT_NEAR(s->P.y, 0.0, 1e-9);
    // The outline moved to the picked point: its crown 2.5 above, its walls
    // 5 to each side.
    const galerix::Extension e = s->getExtension();
    EXPECT_NEAR(e.ymax, 2.5, 1e-3);
    EXPECT_NEAR(e.ymin, -5.5, 1e-3);
    EXPECT_NEAR(e.xmin, -5.00001, 1e-3);
    EXPECT_NEAR(e.xmax, 4.99999, 1e-3);
    // The earlier sections are kept.
    EXPECT_NE(seccion(b, "S1"), nullptr);
    EXPECT_NE(seccion(b, "S3"), nullptr);
    // The first assignment: the library's first section up to the axis's end.
    EXPECT_EQ(lee(obra + "/p.asg"), "1250\tS1\n");
}

// Editing a section drawn at a picked point: changing only the crown height
// from 6.5 to 5.5 raises E by 1 and keeps the crown; then deleting a section
// and cancelling leaves the file as it was; a library that cannot be
// written is reported and the list stays open.
TEST_F(Secciones, EditarBorrarYCancelar) {
    std::string t = ejecuta(
        "orden KVR5_GALERIX_EDITARSECCIONES\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "punto 50 50\n"
            "dialogo Secciones pulsa editarSeccion\n"
            "dialogo Secciones pon listaSecciones 0\n"
            "dialogo Secciones pulsa editarSeccion\n"
            "dialogo DefinirSecciones espera nombre S1\n"
            "dialogo DefinirSecciones espera distVClaveARasante 6.500\n"
            "dialogo DefinirSecciones pon distVClaveARasante 5.5\n"
            "dialogo DefinirSecciones pon nombre S2\n"
            "dialogo DefinirSecciones pulsa aceptar\n"
            "dialogo DefinirSecciones pon nombre S1\n"
            "dialogo DefinirSecciones pulsa aceptar\n"
            "dialogo Secciones pulsa aceptar\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Seleccione una sección de la lista."), 1u) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: Ya hay otra sección con ese nombre en la biblioteca: escriba otro nombre."), 1u) << t;
    EXPECT_TRUE(contiene(t, "Punto donde dibujar la sección")) << t;
    // The section drawn at the point before its definition opens.
    EXPECT_TRUE(contiene(t, "\"._LAYER\" \"_N\" \"TUNEL_TEORICO\" \"_C\" \"3\"")) << t;
    EXPECT_TRUE(contiene(t, "\"._LAYER\" \"_N\" \"TUNEL_INFO\" \"_C\" \"7\"")) << t;
    galerix::BibliotecaSecciones b;
    ASSERT_EQ(b.lee(obra + "/variante.tnl"), 1);
    ASSERT_EQ(b.getNumSecciones(), 3);
    const galerix::SeccionTunel* s = seccion(b, "S1");
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->dVClaveARasante, 5.5, 1e-9);
    EXPECT_NEAR(s->E.y, -0.5, 1e-9);
    EXPECT_NEAR(s->E.x, 0.0, 1e-9);
    EXPECT_NEAR(s->R.y, -0.5, 1e-9);
    EXPECT_NEAR(s->E.y + s->dVClaveARasante, -1.5 + 6.5, 1e-9);

    // Deleted in the dialog, then cancelled: the file is as it was.
    const std::string antes = lee(obra + "/variante.tnl");
    t = ejecuta(
        "orden KVR5_GALERIX_EDITARSECCIONES\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "respuesta si\n"
            "dialogo Secciones pon listaSecciones 1\n"
            "dialogo Secciones pulsa borrarSeccion\n"
            "dialogo Secciones pulsa cancel\n",
        {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "¿Borrar la sección seleccionada?")) << t;
    EXPECT_EQ(lee(obra + "/variante.tnl"), antes);

    // A read-only library: the failure is said and the list shown again with
    // the edit; cancelling then leaves the file whole.
    chmod((obra + "/variante.tnl").c_str(), 0444);
    t = ejecuta(
        "orden KVR5_GALERIX_EDITARSECCIONES\n"
        "fichero " +
            obra +
            "/variante.prj\n"
            "respuesta si\n"
            "dialogo Secciones pon listaSecciones 1\n"
            "dialogo Secciones pulsa borrarSeccion\n"
            "dialogo Secciones pulsa aceptar\n"
            "dialogo Secciones espera listaSecciones \n"
            "dialogo Secciones pulsa cancel\n",
        {producto});
    chmod((obra + "/variante.tnl").c_str(), 0644);
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: No se ha podido escribir la biblioteca de secciones")) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO Secciones: pulsa cancel"), 1u) << t;
    EXPECT_EQ(lee(obra + "/variante.tnl"), antes);
}

// Every section of the library drawn from a base point: 4 sections in one
// row, 9 in rows of 5 and 4, steps of 1.2 times the largest width (10) and
// height (7); outlines on "TUNEL_TEORICO" (colour 3), names and marks on
// "TUNEL_INFO".
TEST_F(Secciones, DibujarSeccionesEnFilas) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    for (int n : {4, 9}) {
        escribe(obra + "/variante.tnl", biblioteca(n));
        const std::string salida = dir / ("secciones" + std::to_string(n) + ".dxf");
        std::string t = ejecuta(
            "orden KVR5_GALERIX_DIBUJARSECCIONES\n"
            "fichero " +
                obra +
                "/variante.prj\n"
                "punto 100 50\n"
                "guarda " +
                salida + "\n",
            {producto});
        ASSERT_EQ(codigo, 0) << t;
        EXPECT_TRUE(contiene(t, "IMPRIME: Dibujar las secciones de la biblioteca")) << t;
        const std::string v = ejecutaPython(dir, kVuelcaSecciones, salida);
        EXPECT_TRUE(contiene(v, "CAPA TUNEL_TEORICO 3\n")) << v;
        EXPECT_TRUE(contiene(v, "CAPA TUNEL_INFO 7\n")) << v;
        const auto polilineas = lineasCon(v, "POLILINEA TUNEL_TEORICO 5 ");
        ASSERT_EQ(polilineas.size(), static_cast<size_t>(n)) << v;
        // Section i at (100 + 12 k, 50 - 8.4 r): its first vertex 5 left and
        // 2 below; names 2 characters of 0.3 to the left of the point.
        const int porFila = static_cast<int>(std::sqrt(static_cast<double>(n))) + 2;
        for (int i = 0; i < n; ++i) {
            const double x = 100 + 12.0 * (i % porFila), y = 50 - 8.4 * (i / porFila);
            char b[200];
            std::snprintf(b, sizeof b, "POLILINEA TUNEL_TEORICO 5 %.5f,%.5f,0.00000 %.5f,%.5f,-0.41421", x - 5, y - 2,
                          x - 5, y);
            EXPECT_EQ(polilineas[static_cast<size_t>(i)].rfind(b, 0), 0u) << b << "\n" << v;
            std::snprintf(b, sizeof b, "TEXTO TUNEL_INFO [A%d] %.3f %.3f 0.300\n", i + 1, x - 0.6, y);
            EXPECT_TRUE(contiene(v, b)) << b << "\n" << v;
            // E at (0, -1.5), R 1.75 to its right at its height.
            std::snprintf(b, sizeof b, "TEXTO TUNEL_INFO [ E] %.3f %.3f 0.150\n", x, y - 1.5);
            EXPECT_TRUE(contiene(v, b)) << b << "\n" << v;
            std::snprintf(b, sizeof b, "TEXTO TUNEL_INFO [ R] %.3f %.3f 0.150\n", x + 1.75, y - 1.5);
            EXPECT_TRUE(contiene(v, b)) << b << "\n" << v;
        }
        std::map<std::string, int> filas;
        for (const auto& l : lineasCon(v, "TEXTO TUNEL_INFO [A"))
            ++filas[l.substr(l.rfind(' ', l.size() - 7))];
        if (n == 4)
            EXPECT_EQ(filas.size(), 1u) << v;
        else
            EXPECT_EQ(filas.size(), 2u) << v;
    }
}

// Without a library there is nothing to draw, and the user is told.
TEST_F(Secciones, DibujarSinBiblioteca) {
    escribe(obra + "/p.prj", proyecto("variante.eje", ""));
    std::string t = ejecuta("orden KVR5_GALERIX_DIBUJARSECCIONES\nfichero " + obra + "/p.prj\npunto 0 0\n", {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "ALERTA: El proyecto no tiene biblioteca de secciones, o no se puede leer.")) << t;
}

// A section whose name holds a control character is not drawn, and the
// command tells so, naming the file, the line and the name.
TEST_F(Secciones, DibujarConNombreDeControlLoAvisa) {
    std::string lib = biblioteca(2);
    lib.replace(lib.find("#A2"), 3,
                std::string("#A\x01"
                            "2"));
    escribe(obra + "/control.tnl", lib);
    escribe(obra + "/p.prj", proyecto("variante.eje", "control.tnl"));
    std::string t = ejecuta("orden KVR5_GALERIX_DIBUJARSECCIONES\nfichero " + obra + "/p.prj\npunto 0 0\n", {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: "), 1u) << t;
    EXPECT_TRUE(
        contiene(t, "ALERTA: El fichero " + obra +
                        "/control.tnl tiene en la línea 8 un nombre con caracteres de control; no se lee: A^A2"))
        << t;
}

// Two sections of the library blended at the middle of the axis: both
// outlines and their blend drawn as polylines with their data; fewer than
// two sections say so.
TEST_F(Secciones, InterpolaDosSecciones) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    std::string lib = biblioteca(2);
    // The second one 2 m wider and higher: radius 7 over walls 2 high.
    const size_t b = lib.find("#A2");
    lib = lib.substr(0, b) +
          "#A2,Compleja,Abierta,0.300,Avance,xE:0.000,yE:-1.500,xR:1.750,yR:-1.500,xP:0.000,yP:-1.500,xC:0.000,"
          "yC:0.000,xD:0.000,yD:0.000,dVClaveARasante:8.500,dHRasanteAEje:1.750,dHEjeACentro:0.000,xCR:0.000,"
          "yCR:0.000,dRC:0.000,Mod:DFijaClaveRasante\n"
          "          0.000    -7.000     -2.000  0.0000   0.000   0.000\n"
          "          2.000    -7.000      0.000  0.0000   0.000   7.000\n"
          "         12.996     0.000      7.000 100.0000   0.000   7.000\n"
          "         23.991     7.000      0.000 200.0000   0.000   0.000\n"
          "         25.991     7.000     -2.000 200.0000   0.000   0.000\n";
    escribe(obra + "/variante.tnl", lib);
    const std::string salida = dir / "interpola.dxf";
    std::string t = ejecuta("orden KVR5_GALERIX_INTERPOLA\nfichero " + obra + "/variante.prj\nguarda " + salida + "\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_TRUE(contiene(t, "IMPRIME: P.K. 1008.389\n")) << t;
    const std::string v = ejecutaPython(dir, kVuelcaSecciones, salida);
    const auto polilineas = lineasCon(v, "POLILINEA ");
    ASSERT_EQ(polilineas.size(), 3u) << v;
    // The library keeps 3 decimals of the arcs' lengths: 7.854 for a
    // quarter circle of radius 5.
    EXPECT_EQ(polilineas[0],
              "POLILINEA EJE 5 -5.00000,-2.00000,0.00000 -5.00000,0.00000,-0.41422 0.00000,5.00000,-0.41422 "
              "5.00000,0.00000,0.00000 5.00000,-2.00000,0.00000")
        << v;
    // Halfway: radius 6.
    EXPECT_EQ(polilineas[2],
              "POLILINEA EJE 5 -6.00000,-2.00000,0.00000 -6.00000,0.00000,-0.41421 0.00000,6.00000,-0.41421 "
              "6.00000,0.00000,0.00000 6.00000,-2.00000,0.00000")
        << v;
    // The polyline's 28 items between braces, in order; each vertex's 8.
    const auto datos = lineasCon(v, "KVR ");
    ASSERT_EQ(datos.size(), 3u) << v;
    EXPECT_EQ(datos[0].rfind("KVR 30 1002={ 1070=6 1040=0.0 1000=ES-KVR3.DAT 1040=80.0 1070=0 1070=1 1070=0 1070=1 "
                             "1040=10.0 1040=100.0 1040=1.5 1040=1000.0 1000=",
                             0),
              0u)
        << datos[0];
    EXPECT_TRUE(contiene(datos[0],
                         "1000=STANDARD 1070=1 1040=3.0 1040=0.0 1070=0 1070=1 1040=7.0 1040=15.0 1070=3 "
                         "1070=1 1040=7.0 1040=30.0 1070=9 1070=0 1000=" +
                             obra + "/variante.tnl 1002=}"))
        << datos[0];
    const auto vertices = lineasCon(v, "KVRV ");
    ASSERT_EQ(vertices.size(), 15u) << v;
    EXPECT_EQ(vertices[1].rfind("KVRV 10 1002={ 1040=2.0 1070=1 1040=0.0 1040=5.0 1040=0.0 1040=7.85", 0), 0u)
        << vertices[1];
    EXPECT_TRUE(contiene(vertices[1], " 1040=-5.0 1040=0.0 1002=}")) << vertices[1];

    escribe(obra + "/variante.tnl", biblioteca(1));
    t = ejecuta("orden KVR5_GALERIX_INTERPOLA\nfichero " + obra + "/variante.prj\n", {producto});
    EXPECT_TRUE(contiene(t, "Debe haber al menos dos secciones")) << t;
}

// An assignment of a section the library lacks leaves the list when the
// dialog opens, and the file when it is accepted.
TEST_F(Secciones, AsignacionDeSeccionQueNoEsta) {
    escribe(obra + "/variante.asg", "100\tS1\n300\tXX\n2016.778\tS2\n");
    std::string t = ejecuta("orden KVR5_GALERIX_ASIGNACIONDESECCIONES\nfichero " + obra +
                                "/variante.prj\n"
                                "dialogo AsignaSecciones pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "ALERTA")) << t;
    EXPECT_EQ(lee(obra + "/variante.asg"), "100\tS1\n2016.778\tS2\n");
}

// An error inside the definition of a new section (here a catalogue that
// lacks the text the empty name needs) closes the dialogs and tells the
// user; the command ends there, without asking for another outline, and the
// library stays as it was.
TEST_F(Secciones, UnErrorEnLaDefinicionTerminaLaOrden) {
    QUORVEL_REQUIERE_COMPROBADOR(hayEzdxf(), "python3-ezdxf no está instalado");
    const std::string dibujo = preparaContornoDibujado();
    std::string catalogo = lee(inst + "/support/TUNEL.MSG");
    const size_t i = catalogo.find("1,87,");
    ASSERT_NE(i, std::string::npos);
    catalogo.erase(i, catalogo.find('\n', i) + 1 - i);
    escribe(inst + "/support/TUNEL.MSG", catalogo);
    const std::string antes = lee(obra + "/lib.tnl");
    std::string t = ejecuta("abre " + dibujo +
                                "\n"
                                "orden KVR5_GALERIX_EDITARSECCIONES\n"
                                "fichero " +
                                obra +
                                "/p.prj\n"
                                "designa-en 95 201\n"
                                "punto 100 205.5\n"
                                "designa-en 95 201\n"
                                "punto 100 205.5\n"
                                "dialogo Secciones pulsa nuevaSeccion\n"
                                "dialogo DefinirSecciones pon nombre \n"
                                "dialogo DefinirSecciones pulsa aceptar\n"
                                "dialogo alert2 pulsa accept\n"
                                "dialogo DefinirSecciones pulsa cancel\n"
                                "dialogo Secciones pulsa aceptar\n",
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_EQ(cuenta(t, "ALERTA: ERROR: Invalid message index (28,1,87)"), 1u) << t;
    EXPECT_EQ(cuenta(t, "Designe la polilínea, línea, arco o círculo del contorno de la sección"), 1u) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO DefinirSecciones cerrado"), 1u) << t;
    EXPECT_EQ(cuenta(t, "DIALOGO Secciones cerrado"), 1u) << t;
    EXPECT_EQ(lee(obra + "/lib.tnl"), antes);
}
