// The profile drawing command through the host on the example tunnel, with
// a scripted user: the dialog's live sheet counts and the settings it
// keeps, then the saved drawing read by ezdxf and checked against values
// computed apart in Python (the design section of the example tunnel is a
// circle of radius 5 whose centre stands 1.5 above the grade line between
// chainages 100 and 400, where the grade line is the straight grade from
// 642.350 at 0 to 654.150 at 520).
#include "tunnel/base/tests/ayuda_modulo.h"
#include "tunnel/base/tests/dibujo_ezdxf.h"

#include "platform/texto.h"

#include <cmath>

using namespace pruebas_galerix;
namespace fs = std::filesystem;

namespace {

// Measured profiles over the crown at three chainages: points of the upper
// arc at radii 5 + d, from left to right as the profile calculation writes
// them.
std::string medidos(const std::vector<double>& pks) {
    std::string t;
    const double pi = 3.14159265358979323846;
    // The numbering runs on across the profiles, 100 to 126 for three of them, so a name
    // identifies one point in the whole file and the checker can pair each label with its point.
    int nombre = 100;
    for (double pk : pks) {
        // The same straight grade as in the Python checker: at 150 it gives 642.35 + 11.8 * 150 /
        // 520 = 645.754. The two formulas must change together.
        const double z = 642.35 + (654.15 - 642.35) * pk / 520;
        for (int i = 0; i < 9; ++i) {
            // Nine angles, from 170 down to 10 degrees in steps of 20, so the points run from left
            // to right and stay above the centre.
            const double a = (170 - 20 * i) * pi / 180;
            // The remainder spreads the deviations between -0.2 and +0.3 without random numbers.
            // At 150 the first point has 150 % 11 = 7, so radius 5.15, and the second 157 % 11 =
            // 3, so 4.95. A remainder of 4 falls on the design circle, as the sixth point at 200
            // does (235 % 11). Each profile thus has points on both sides, and both areas have
            // something to measure.
            const double r = 5 + 0.05 * ((i * 7 + static_cast<int>(pk)) % 11) - 0.2;
            // The file holds offset and absolute elevation rounded to three decimals. The checker
            // reads its points back from this file, not from the exact values, so the rounding
            // cannot appear as a difference from the drawing.
            t += plataforma::formatea("%0.3lf\t%0.3lf\t%0.3lf\t%d PIQ\n", pk, r * std::cos(a),
                                      z + 1.5 + r * std::sin(a), nombre++);
        }
    }
    return t;
}

// Checks the saved drawing. Arguments: the drawing and the measured file.
const char* const kComprueba = R"(
import sys, math, ezdxf
from shapely.geometry import Polygon, Point, LineString
from shapely.ops import polygonize, unary_union
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
def z(pk): return 642.35 + (654.15 - 642.35) * pk / 520
perfiles = {}
for l in open(sys.argv[2]):
    pk, o, e, nombre = l.split('\t')[0:4]
    perfiles.setdefault(float(pk), []).append((float(o), float(e), nombre.split()[0]))
def dist(o, y):  # signed distance to the design circle, positive outside
    return math.hypot(o, y - 1.5) - 5
fallos = []
def falla(t): fallos.append(t)
por_capa = {}
for e in msp:
    por_capa.setdefault(e.dxf.layer, []).append(e)
# Axis points: the vertical stroke of each cross on TUNEL_INFO (from 1 below to 2 above).
cruces = [(e.dxf.start[0], e.dxf.start[1] + 1) for e in por_capa.get('TUNEL_INFO', [])
          if e.dxftype() == 'LINE' and abs(e.dxf.start[0] - e.dxf.end[0]) < 1e-9 and abs(e.dxf.end[1] - e.dxf.start[1] - 3) < 1e-9]
print('cruces', len(cruces))
# Each deviation line starts at a measured point of one profile about one cross.
def busca(x, y):
    for (cx, cy) in cruces:
        for pk, pts in perfiles.items():
            for (o, e, n) in pts:
                if abs(cx + o - x) < 1e-6 and abs(cy + e - z(pk) - y) < 1e-6:
                    return (cx, cy, pk, o, e, n)
    return None
textos = [t for t in por_capa.get('TUNEL_COTAS', []) if t.dxftype() == 'TEXT']
lineas = [l for l in por_capa.get('TUNEL_ACOTACION', []) if l.dxftype() == 'LINE']
vistos = set()
for l in lineas:
    s, f = l.dxf.start, l.dxf.end
    m = busca(s[0], s[1])
    if not m:
        falla('linea sin punto %s' % (s,)); continue
    cx, cy, pk, o, e, n = m
    vistos.add((pk, n))
    d = dist(o, e - z(pk))
    if abs(math.hypot(f[0] - s[0], f[1] - s[1]) - abs(d)) > 1e-6:
        falla('pie de %s a %.6f y no %.6f' % (n, math.hypot(f[0] - s[0], f[1] - s[1]), abs(d)))
    if abs(math.hypot(f[0] - cx, f[1] - cy - 1.5) - 5) > 1e-6:
        falla('pie de %s fuera del contorno' % n)
    ancla = s if d >= 0 else f
    buscado = '%+0.3f' % d
    t = [t for t in textos if t.dxf.text.split()[:2] == [n, buscado] and
         math.hypot((t.dxf.align_point if t.dxf.halign else t.dxf.insert)[0] - ancla[0],
                    (t.dxf.align_point if t.dxf.halign else t.dxf.insert)[1] - ancla[1]) < 1e-6]
    if len(t) != 1:
        falla('etiqueta de %s (%s) no esta en su ancla' % (n, buscado))
print('puntos', len(vistos), 'de', sum(len(p) for p in perfiles.values()), 'etiquetas', len(textos))
# Measured outlines on TUNEL_MEDIDO, design outlines on TUNEL_TEORICO.
medidas = [p for p in por_capa.get('TUNEL_MEDIDO', []) if p.dxftype() == 'POLYLINE']
teoricas = [p for p in por_capa.get('TUNEL_TEORICO', []) if p.dxftype() == 'POLYLINE']
print('medidos', len(medidas), 'teoricos', len(teoricas))
for p in medidas:
    v = [x.dxf.location for x in p.vertices]
    if not all(busca(x[0], x[1]) for x in v):
        falla('vertice medido que no es un punto')
for p in teoricas:
    v = [x.dxf.location for x in p.vertices]
    c = min(cruces, key=lambda c: math.hypot(c[0] - v[0][0], c[1] - v[0][1]))
    for x in v:
        if abs(math.hypot(x[0] - c[0], x[1] - c[1] - 1.5) - 5) > 1e-6:
            falla('vertice teorico fuera del circulo: %s' % (x,)); break
# Areas: the region between each measured arc and the circle between the
# feet of its ends, apart from the circle and inside it.
areas = [t.dxf.text for t in por_capa.get('TUNEL_INFO', []) if t.dxftype() == 'TEXT' and 'sobreexc' in t.dxf.text]
circulo = Point(0, 1.5).buffer(5, resolution=4096)
for pk in sorted(perfiles):
    pts = [(o, e - z(pk)) for (o, e, n) in perfiles[pk]]
    a0 = math.atan2(pts[0][1] - 1.5, pts[0][0]); a1 = math.atan2(pts[-1][1] - 1.5, pts[-1][0])
    # The design between the feet, in chords of at most 0.25 as the drawing
    # compares it.
    n = math.ceil(5 * abs(a0 - a1) / 0.25)
    arco = [(5 * math.cos(a1 + (a0 - a1) * k / n), 1.5 + 5 * math.sin(a1 + (a0 - a1) * k / n)) for k in range(n + 1)]
    # The closed line crosses itself where the measured arc crosses the
    # circle: its faces, each outside or inside the circle.
    caras = list(polygonize(unary_union(LineString(pts + arco + [pts[0]]))))
    fuera = sum(c.area for c in caras if not circulo.contains(c.representative_point()))
    dentro = sum(c.area for c in caras if circulo.contains(c.representative_point()))
    print('areas %.3f %.3f %.3f' % (pk, fuera, dentro))
for t in areas:
    print('texto', t)
for e in msp.query('INSERT'):
    print('marco ' + e.dxf.name + ' ' + ' | '.join(a.dxf.text for a in e.attribs))
for f in fallos:
    print('FALLO', f)
)";

// Each test builds a host script with guion, runs it with ejecuta, which leaves the exit status in
// codigo, and then has the saved drawing judged by a Python script whose printed lines are matched
// here. SetUp gives every test its own copy of the example project, so a test may rewrite its
// files.
class DibujoPerfiles : public ModuloEnAnfitrion {
protected:
    void SetUp() override {
        ModuloEnAnfitrion::SetUp();
        // A skip raised in SetUp also keeps the test body from running, so a machine without ezdxf
        // reports the tests as skipped and not as failed.
        if (!hayEzdxf())
            GTEST_SKIP() << "python3-ezdxf no está instalado";
        for (const char* c : {"datos", "bloques"})
            fs::copy(std::string(QUORVEL_GALERIX_INSTALACION) + "/" + c, inst + "/" + c, fs::copy_options::recursive);
        obra = dir / "obra";
        fs::create_directories(obra);
        const std::string ejemplos = std::string(QUORVEL_EJEMPLOS) + "/tunel";
        // The example files are copied one by one into a flat folder. copy_file accepts regular
        // files only, so a subfolder among the examples would make it throw.
        for (const auto& e : fs::directory_iterator(ejemplos))
            fs::copy_file(e.path(), obra + "/" + e.path().filename().string());
        // Three profiles of nine points: the 27 that the tests expect to find with a deviation
        // line and a label.
        pruebas::escribeTexto(obra + "/medidos.tra", medidos({150, 200, 250}));
        std::string prj = pruebas::leeTexto(obra + "/variante.prj");
        // The project names the measured file without a folder, and the dialog steps expect that
        // same bare name. The key must be in the example project, as replace throws when find
        // returns npos.
        prj.replace(prj.find("TRA1="), 5, "TRA1=medidos.tra");
        pruebas::escribeTexto(obra + "/variante.prj", prj);
    }
    // The steps are pasted straight before the line that saves, so pasos has to end with a newline
    // or be empty. Every run saves to the same salida.dxf, so a result must be examined before the
    // next run.
    std::string guion(const std::string& orden, const std::string& pasos) {
        return "orden " + orden + "\nfichero " + obra + "/variante.prj\npunto 0 0\n" + pasos + "guarda " +
               std::string(dir / "salida.dxf") + "\n";
    }
    // Mismatches are printed as lines with FALLO while the script still ends with 0. A script that
    // breaks gets the same word put in front of its output, so a search for that word covers both
    // cases.
    std::string comprueba() {
        const std::string ruta = dir / "comprueba.py";
        pruebas::escribeTexto(ruta, kComprueba);
        std::string salida;
        // The order of the arguments matters: the script takes the drawing from argv[1] and the
        // measured points from argv[2].
        int r = anfitrion::ejecutaPrograma({"/usr/bin/python3", ruta, dir / "salida.dxf", obra + "/medidos.tra"},
                                           &salida);
        return r == 0 ? salida : "FALLO " + salida;
    }
    // Filled by SetUp; the script, the checker and the tests all build their paths on it.
    std::string obra;
};

// Collects the text from each occurrence of inicio to the end of its line, without the newline.
// The match may begin in the middle of a line, so callers pass a word that marks the lines they
// want, with its trailing space.
std::vector<std::string> lineasCon(const std::string& t, const std::string& inicio) {
    std::vector<std::string> r;
    size_t p = 0;
    while ((p = t.find(inicio, p)) != std::string::npos) {
        size_t f = t.find('\n', p);
        // On a last line without a newline f is npos: substr then takes the rest of the text, and
        // the next find starts at npos and ends the loop.
        r.push_back(t.substr(p, f - p));
        // Going on from the newline gives at most one entry for each line, even if inicio occurs
        // in it twice.
        p = f;
    }
    return r;
}

}  // namespace

TEST_F(DibujoPerfiles, HojasA3DelTunelDeEjemplo) {
    // The expected range, 150 to 250, is that of the measured file, not of the axis. The project's
    // own entry supplies the file, as no step types it.
    std::string t = ejecuta(guion("KVR5_GALERIX_DIBUJARPERFILES",
                                  "dialogo DibujarPerfiles2 espera fichero medidos.tra\n"
                                  "dialogo DibujarPerfiles2 espera pkInicial 150.000\n"
                                  "dialogo DibujarPerfiles2 espera pkFinal 250.000\n"
                                  "dialogo DibujarPerfiles2 pon dimpapel 2\n"
                                  "dialogo DibujarPerfiles2 pon escala 8\n"
                                  "dialogo DibujarPerfiles2 espera numPerfiles 3\n"
                                  "dialogo DibujarPerfiles2 pulsa aceptar\n"),
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    // The steps that expect a value are judged by this wording in the host's output, in addition
    // to the exit status.
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    EXPECT_FALSE(contiene(t, "ERROR")) << t;
    std::string r = comprueba();
    EXPECT_FALSE(contiene(r, "FALLO")) << r << t;
    // The checker counts the distinct points from which a deviation line starts, so 27 of 27 means
    // that none lacks its line, and the label total rules out extra labels.
    EXPECT_TRUE(contiene(r, "puntos 27 de 27 etiquetas 27")) << r;
    EXPECT_TRUE(contiene(r, "medidos 3 teoricos 3")) << r;
    // The area texts, against shapely's areas of the same regions.
    for (const std::string& l : lineasCon(r, "areas ")) {
        double pk = 0, fuera = 0, dentro = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "areas %lf %lf %lf", &pk, &fuera, &dentro), 3) << l;
        bool visto = false;
        // The area texts carry no chainage that is read here, so each reference pair is looked for
        // among all of them, whatever their order in the drawing.
        for (const std::string& x : lineasCon(r, "texto ")) {
            double a = 0, b = 0;
            // The first number after an equals sign is compared with the area outside the circle
            // and the last one with the area inside. The reference is itself rounded to three
            // decimals, up to 0.0005 off, which leaves about 0.001 for the text drawn.
            if (std::sscanf(x.c_str() + x.find('=') + 1, "%lf", &a) == 1 &&
                std::sscanf(x.c_str() + x.rfind('=') + 1, "%lf", &b) == 1 && std::abs(a - fuera) < 0.0015 &&
                std::abs(b - dentro) < 0.0015)
                visto = true;
        }
        EXPECT_TRUE(visto) << l << "\n" << r;
    }
}

// The other name of the command draws the same; each sheet's frame carries
// its attributes in order.
TEST_F(DibujoPerfiles, LaOtraOrdenDibujaLoMismo) {
    // Both runs take exactly the same steps, so the name of the command is the only thing that
    // differs.
    const std::string pasos =
        "dialogo DibujarPerfiles2 pon dimpapel 2\n"
        "dialogo DibujarPerfiles2 pon escala 8\n"
        "dialogo DibujarPerfiles2 pulsa aceptar\n";
    std::string t = ejecuta(guion("KVR5_GALERIX_DIBUJARPERFILES", pasos), {producto});
    ASSERT_EQ(codigo, 0) << t;
    // This result has to be taken before the second run, which saves over the same drawing.
    const std::string una = comprueba();
    t = ejecuta(guion("KVR5_GALERIX_DIBUJARPER", pasos), {producto});
    ASSERT_EQ(codigo, 0) << t;
    // What is compared is the checker's report, with its counts, areas, texts and frames, and not
    // the bytes of the two DXF files.
    EXPECT_EQ(comprueba(), una);
    const auto marcos = lineasCon(una, "marco ");
    // An A3 sheet at 1:100 holds two profiles side by side, so three profiles need two sheets.
    ASSERT_EQ(marcos.size(), 2u) << una;
    // Scale, title, subtitle, sheet, sheets, kind, date (dd/mm/yy), author.
    for (size_t i = 0; i < 2; ++i) {
        const std::string& m = marcos[i];
        // The subtitle is empty, which leaves two spaces between its bars. The sheet number counts
        // from 1, so i = 0 gives "1 | 2".
        const std::string inicio = "marco A3 Escala 1:100 | Proyecto |  | " + std::to_string(i + 1) +
                                   " | 2 | Perfiles | ";
        // rfind with position 0 tries the start of the string only, so this is a prefix test.
        EXPECT_EQ(m.rfind(inicio, 0), 0u) << m;
        // The date depends on the day of the run, so only its room is checked: 8 characters of
        // dd/mm/yy and 8 of " | Autor".
        EXPECT_EQ(m.size(), inicio.size() + 8 + 8) << m;
        EXPECT_EQ(m.substr(m.size() - 8), " | Autor") << m;
    }
}

namespace {

// The profile-grid sheets: per sheet, its frame's chainage and grade
// elevation, then the labels of its axes and its grid marks checked against
// the axis point (the cross) and that elevation.
const char* const kCompruebaRejilla = R"(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
fallos = []
info = [e for e in msp if e.dxf.layer == 'TUNEL_INFO' and e.dxftype() == 'LINE']
cruces = [(e.dxf.start[0], e.dxf.start[1] + 1) for e in info
          if abs(e.dxf.start[0] - e.dxf.end[0]) < 1e-9 and abs(e.dxf.end[1] - e.dxf.start[1] - 3) < 1e-9]
rejilla = [e for e in msp if e.dxf.layer == 'REJILLA']
for m in msp.query('INSERT'):
    a = [x.dxf.text for x in m.attribs]
    x0, y0 = m.dxf.insert[0], m.dxf.insert[1]
    w, h = 420 * m.dxf.xscale, 297 * m.dxf.yscale
    dentro = lambda p: x0 <= p[0] <= x0 + w and y0 <= p[1] <= y0 + h
    c = [c for c in cruces if dentro(c)]
    if len(c) != 1:
        fallos.append('hoja sin un perfil'); continue
    cx, cy = c[0]
    z = 642.35 + (654.15 - 642.35) * float(a[2]) / 520
    if abs(float(a[3].split()[0]) - z) > 0.0005: fallos.append('cota del marco %s' % a[3])
    vert = horiz = marcas = 0
    for t in rejilla:
        donde = {'LINE': 'start', 'POINT': 'location'}.get(t.dxftype(), 'insert')
        if not dentro(t.dxf.get(donde)):
            continue
        if t.dxftype() == 'TEXT' and t.dxf.text.lstrip('-').isdigit():
            v = int(t.dxf.text)
            p = t.dxf.align_point
            if t.dxf.halign == 2:
                vert += 1
                if abs(p[1] - cy + z - v) > 1e-6: fallos.append('cota %d en %.6f' % (v, p[1] - cy + z))
            elif t.dxf.halign == 1:
                horiz += 1
                if abs(p[0] - cx - v) > 1e-6: fallos.append('desplazamiento %d en %.6f' % (v, p[0] - cx))
        elif t.dxftype() == 'POINT':
            marcas += 1
            p = t.dxf.location
            if abs(p[0] - cx - round(p[0] - cx)) > 1e-6 or abs(p[1] - cy + z - round(p[1] - cy + z)) > 1e-6:
                fallos.append('marca fuera de metro entero %s' % (p,))
    print('hoja', m.dxf.name, a[2], a[3], 'verticales', vert, 'horizontales', horiz, 'marcas', marcas)
for f in fallos:
    print('FALLO', f)
)";

}  // namespace

// Format 6: one profile a sheet, its frame with the chainage and the grade
// elevation, graduated axes with a label at every whole metre.
TEST_F(DibujoPerfiles, UnPerfilPorHojaConRejilla) {
    std::string t = ejecuta(guion("KVR5_GALERIX_DIBUJARPERFILES",
                                  "dialogo DibujarPerfiles2 pon dimpapel 6\n"
                                  "dialogo DibujarPerfiles2 pon escala 8\n"
                                  "dialogo DibujarPerfiles2 espera numHojas 3 (1x1)\n"
                                  "dialogo DibujarPerfiles2 pon rejilla 1\n"
                                  "dialogo DibujarPerfiles2 pulsa aceptar\n"),
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    const std::string ruta = dir / "rejilla.py";
    pruebas::escribeTexto(ruta, kCompruebaRejilla);
    std::string r;
    // This script is run directly, not through comprueba, so a failure of the script itself stops
    // the test here with its output.
    ASSERT_EQ(anfitrion::ejecutaPrograma({"/usr/bin/python3", ruta, dir / "salida.dxf"}, &r), 0) << r;
    EXPECT_FALSE(contiene(r, "FALLO")) << r;
    const auto hojas = lineasCon(r, "hoja ");
    ASSERT_EQ(hojas.size(), 3u) << r;
    for (size_t i = 0; i < 3; ++i) {
        // The sheets are expected in chainage order: 150, 200 and 250.
        const double pk = 150 + 50.0 * static_cast<double>(i);
        // The elevation as the frame prints it, to three decimals: 645.754, 646.888 and 648.023.
        const std::string cota = plataforma::formatea("%0.3lf", 642.35 + (654.15 - 642.35) * pk / 520);
        EXPECT_EQ(hojas[i].rfind("hoja PERFIL_A3 " + plataforma::formatea("%0.3lf", pk) + " " + cota + " m verticales ",
                                 0),
                  0u)
            << r;
        // Labels on both axes and grid marks.
        EXPECT_FALSE(contiene(hojas[i], "verticales 0 ")) << r;
        // The script checks the position of the labels it finds and has nothing to object to on an
        // axis with none, so a count of zero must be refused here.
        EXPECT_FALSE(contiene(hojas[i], "horizontales 0 ")) << r;
        // The mark count closes the line, so no space follows the digit; a count such as 10 does
        // not contain this text.
        EXPECT_FALSE(contiene(hojas[i], "marcas 0")) << r;
    }
}

// The continuous layout: no frame, every profile in its own cell of one
// block (one column for three profiles), the labels as on sheets.
TEST_F(DibujoPerfiles, BloqueContinuoSinMarcos) {
    // No step sets the scale: the sheet count of this layout does not hang on it.
    std::string t = ejecuta(guion("KVR5_GALERIX_DIBUJARPERFILES",
                                  "dialogo DibujarPerfiles2 pon dimpapel 0\n"
                                  "dialogo DibujarPerfiles2 espera numHojas 1 (3x1)\n"
                                  "dialogo DibujarPerfiles2 pulsa aceptar\n"),
                            {producto});
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    // Placing a frame would show as an insert command in the host's output; the search for frame
    // lines below looks for the same thing in the saved drawing.
    EXPECT_FALSE(contiene(t, "._INSERT")) << t;
    std::string r = comprueba();
    EXPECT_FALSE(contiene(r, "FALLO")) << r;
    // One cross marks the axis point of each profile. The newline in the text keeps 30 or more
    // from passing as 3.
    EXPECT_TRUE(contiene(r, "cruces 3\n")) << r;
    EXPECT_TRUE(contiene(r, "puntos 27 de 27 etiquetas 27")) << r;
    EXPECT_TRUE(lineasCon(r, "marco ").empty()) << r;
}

// A measured-profiles file without profiles is no request for the design's
// sections along the whole axis: "aceptar" says so and the dialog stays
// open; cancelled, nothing is drawn.
TEST_F(DibujoPerfiles, FicheroDePerfilesVacioSeAvisa) {
    // Overwrites the file written by SetUp; the project still names it, so the dialog opens with
    // the file chosen but with no profiles in it.
    pruebas::escribeTexto(obra + "/medidos.tra", "");
    // The cancel step can act only if the dialog is still open after "aceptar", so the script
    // proves that too.
    std::string t = ejecuta(guion("KVR5_GALERIX_DIBUJARPERFILES",
                                  "dialogo DibujarPerfiles2 espera fichero medidos.tra\n"
                                  "dialogo DibujarPerfiles2 pulsa aceptar\n"
                                  "dialogo DibujarPerfiles2 pulsa cancel\n"),
                            {producto});
    // Cancelling is a normal end of the command, so the status is 0 here as well.
    ASSERT_EQ(codigo, 0) << t;
    EXPECT_FALSE(contiene(t, "se esperaba")) << t;
    // Exactly one alert: it comes from the single press of "aceptar", and neither opening nor
    // cancelling adds another.
    EXPECT_EQ(cuenta(t, "ALERTA: El fichero de perfiles medidos medidos.tra no tiene ningún perfil."), 1u) << t;
    EXPECT_TRUE(contiene(t, "DIALOGO DibujarPerfiles2 cerrado: estado 0")) << t;
    // The script has a point ready, yet the command must end before it asks for one.
    EXPECT_FALSE(contiene(t, "PIDE PUNTO")) << t;
    const std::string r = comprueba();
    EXPECT_FALSE(contiene(r, "TUNEL_TEORICO")) << r;
}
