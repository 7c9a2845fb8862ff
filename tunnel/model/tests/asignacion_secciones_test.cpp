// The assignment of sections along the axis: ordered insertion, lookups,
// the assignment file as hand-edited and foreign files carry it, numbers as
// "%.12g" writes them (no millimetre lost), and saving that never loses the previous file.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/proyecto.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include "tunnel/model/tests/ayuda_modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace galerix {

namespace {

// Tests a list that ties chainages along an axis to section names, each entry with an optional
// umbrella, from parsing one line up to loading the list together with a section library. The two
// helpers build entries and extract chainages, so that one comparison checks both order and count.
// The fixture clears the global project before and after each test, because a default-built list
// loads the files of whatever project is open. Tests that start from an empty list depend on that
// clearing. Input files are written to a scratch folder, read through the list and compared with
// literal values or with another program's output.
AsignacionSeccion asignacion(double pk, const char* nombre, double longitud = 0.0, double angulo = 0.0) {
    AsignacionSeccion a;
    a.pk = pk;
    a.nombre = nombre;
    a.longitudParaguas = longitud;
    a.anguloParaguas = angulo;
    return a;
}

std::vector<double> pks(const AsignacionSecciones& l) {
    std::vector<double> r;
    for (int i = 0; i < l.getNumAsignaciones(); ++i)
        r.push_back(l[i].pk);
    return r;
}

}  // namespace

class Asignacion : public ::testing::Test {
protected:
    void SetUp() override { getProyecto().borra(); }
    void TearDown() override { getProyecto().borra(); }
    pruebas::RegistroDePrueba registro;
    pruebas::CarpetaTemporal carpeta;
};

TEST_F(Asignacion, LasDelProyectoActual) {
    SeccionTunel s;
    s.nombre = "S1";
    BibliotecaSecciones b;
    ASSERT_TRUE(b.inserta(s));
    ASSERT_TRUE(b.escribe(carpeta / "obra.tnl"));
    // Chainages are out of order and S2 is not in the library, so 300, 100, 200 must come out as
    // 100, 300. The project file names only the library, so the path of obra.asg has to follow
    // from the other names.
    carpeta.escribe("obra.asg", "300\tS1\n100\tS1\t12\t6\n200\tS2\n");
    const std::string prj = carpeta.escribe("obra.prj", "[Version]\n5\n[Ficheros]\nTNL=obra.tnl\n");
    Avisos avisos;
    ASSERT_TRUE(getProyecto().abre(prj, avisos));
    EXPECT_TRUE(avisos.empty());
    AsignacionSecciones l;
    EXPECT_EQ(pks(l), (std::vector<double>{100, 300}));
    EXPECT_EQ(l.getBiblioteca().getNumSecciones(), 1);
    getProyecto().borra();
    // A fresh list is needed here: the one above was filled while the project was open.
    EXPECT_EQ(AsignacionSecciones().getNumAsignaciones(), 0);
}

TEST_F(Asignacion, InsertaEnOrdenYBusca) {
    AsignacionSecciones l;
    AsignacionSeccion a = asignacion(1, "X");
    // With no entries there is nothing to fall back on, so both lookups fail. Once the list has
    // entries, getAnterior succeeds for every chainage tried below.
    EXPECT_FALSE(l.getAnterior(10, a));
    EXPECT_FALSE(l.getSiguiente(10, a));
    EXPECT_TRUE(l.inserta(asignacion(100, "S3")));
    EXPECT_TRUE(l.inserta(asignacion(50, "S1")));
    EXPECT_TRUE(l.inserta(asignacion(75, "S2")));
    EXPECT_EQ(pks(l), (std::vector<double>{50, 75, 100}));
    // 75.0005 is half a millimetre from 75 and counts as the same chainage, so it is refused.
    // 75.002 is two millimetres away and goes in after 75.
    EXPECT_FALSE(l.inserta(asignacion(75.0005, "S9")));
    EXPECT_EQ(l.getNumAsignaciones(), 3);
    EXPECT_TRUE(l.inserta(asignacion(75.002, "S9")));
    EXPECT_EQ(pks(l), (std::vector<double>{50, 75, 75.002, 100}));
    // Index 2 is 75.002. Its removal leaves indices 0 to 2 minus none beyond 100, so index 3 is
    // past the end and refused.
    EXPECT_TRUE(l.borra(2));
    EXPECT_FALSE(l.borra(3));

    struct Caso {
        double k;
        bool siguiente;
        double pkSiguiente;
        double pkAnterior;
    };
    // getSiguiente takes the first entry at or after k, so 75 finds itself. getAnterior takes the
    // last entry strictly before k, so 75 finds 50, but at or before the first entry it falls back
    // to that entry: 20 and 50 both give 50.
    const Caso casos[] = {
        {75, true, 75, 50}, {101, false, -1, 100}, {20, true, 50, 50}, {500, false, -1, 100}, {50, true, 50, 50},
    };
    for (const Caso& c : casos) {
        // The -1 is a marker: for 101 and 500 there is no next entry, and the output must come
        // back unchanged.
        AsignacionSeccion s = asignacion(-1, "sin tocar");
        EXPECT_EQ(l.getSiguiente(c.k, s), c.siguiente) << c.k;
        EXPECT_EQ(s.pk, c.pkSiguiente) << c.k;
        ASSERT_TRUE(l.getAnterior(c.k, s));
        EXPECT_EQ(s.pk, c.pkAnterior) << c.k;
    }
    // An entry names the stretch that ends at its chainage: 60 lies between S1 at 50 and S2 at 75
    // and belongs to S2. Past the last entry, at 100.5, the name is empty.
    EXPECT_EQ(l.getNombreSeccion(60), "S2");
    EXPECT_EQ(l.getNombreSeccion(100.5), "");
    EXPECT_TRUE(l.existePK(75.0009, 0.001));
    // Index 1 is the entry at 75 itself, the only one within 0.001, so leaving it out finds
    // nothing. Index 7 does not exist, so it leaves nothing out and 75 is found again.
    EXPECT_FALSE(l.existePKSalvo(1, 75.0009, 0.001));
    EXPECT_TRUE(l.existePKSalvo(7, 75.0009, 0.001));
    EXPECT_TRUE(asignacion(5, "A", 12, 6).tieneParaguas());
    EXPECT_FALSE(asignacion(5, "A").tieneParaguas());
    // Only the angle differs, so comparison has to include the umbrella values.
    EXPECT_NE(asignacion(5, "A", 12, 6), asignacion(5, "A", 12, 7));
    l.vacia();
    EXPECT_EQ(l.getNumAsignaciones(), 0);
}

TEST_F(Asignacion, LeeLineasComoLasEscribenOtros) {
    struct Caso {
        const char* linea;
        bool valida;
        double pk;
        const char* nombre;
        double longitud, angulo;
    };
    // Blanks and tabs both separate fields, and text after the fourth field is ignored. A line
    // needs a number followed by a name. The nan is refused although C's number parsing accepts
    // it, since it cannot be ordered among the chainages.
    const Caso casos[] = {
        {"850\tS1", true, 850, "S1", 0, 0},
        {"850 S1 12", true, 850, "S1", 0, 0},  // only one umbrella value: none
        {"  1200   S2\t12 6", true, 1200, "S2", 12, 6},
        {"1200 S2 12 6 basura", true, 1200, "S2", 12, 6},
        {"1.5e3 S3", true, 1500, "S3", 0, 0},
        {"850", false, 0, "", 0, 0},
        {"", false, 0, "", 0, 0},
        {"S1 850", false, 0, "", 0, 0},
        {"nan S1", false, 0, "", 0, 0},
    };
    for (const Caso& c : casos) {
        AsignacionSeccion a;
        ASSERT_EQ(a.lee(c.linea), c.valida) << c.linea;
        // The remaining columns of a refused line are fillers; what the entry holds after a failed
        // parse is not checked.
        if (!c.valida)
            continue;
        EXPECT_EQ(a.pk, c.pk) << c.linea;
        EXPECT_EQ(a.nombre, c.nombre) << c.linea;
        EXPECT_EQ(a.longitudParaguas, c.longitud) << c.linea;
        EXPECT_EQ(a.anguloParaguas, c.angulo) << c.linea;
    }

    // CRLF, a windows-1252 name, a line longer than any fixed buffer, lines
    // out of chainage order (sorted as read, equal chainages keep their
    // order) and a last line without line end.
    const std::string largo(400, 'N');
    // Of the nine lines, the blank one, the word alone and the 400 letters alone lack a chainage
    // with a name, which leaves six entries.
    const std::string texto = "1200\tS2\t12\t6\r\n850\tS1\r\n\r\nbasura\r\n" + largo + "\r\n300\tB\xF3v\r\n" +
                              "850\tS3\r\n2000\t" + largo + "\r\n1500\tS4";
    AsignacionSecciones l;
    // Skipped lines do not make the read fail: the result is still 1.
    ASSERT_EQ(l.lee(carpeta.escribe("a.asg", texto)), 1);
    EXPECT_EQ(pks(l), (std::vector<double>{300, 850, 850, 1200, 1500, 2000}));
    // The windows-1252 byte F3 is held in memory as the UTF-8 pair C3 B3.
    EXPECT_EQ(l[0].nombre, "B\xC3\xB3v");
    EXPECT_EQ(l[1].nombre, "S1");
    EXPECT_EQ(l[2].nombre, "S3");
    EXPECT_TRUE(l[3].tieneParaguas());
    EXPECT_EQ(l[5].nombre, largo);
    EXPECT_EQ(l.getNombreSeccion(1000), "S2");
    // A file that cannot be opened gives 0 and leaves the six entries already loaded in place.
    EXPECT_EQ(l.lee(carpeta / "no-existe.asg"), 0);
    EXPECT_EQ(l.getNumAsignaciones(), 6);
}

// A name with a control character is left out, and what is to be told
// names the file, the line and the name with its control characters shown;
// the reader itself tells nothing. Those of the library follow those of the
// assignment file.
TEST_F(Asignacion, NombreConCaracterDeControlSeDaComoAviso) {
    // Must exist before the first read so that its counter sees the model's files being opened;
    // the count of 0 at the end shows that they were closed again.
    pruebas_modelo::Instalacion inst;
    // The literal is split after the control byte because a hexadecimal escape would otherwise
    // take the following 2 as another digit.
    const std::string ruta = carpeta.escribe("c.asg",
                                             "100\tS1\r\n200\tS\x01"
                                             "2\r\n300\tS1\r\n");
    AsignacionSecciones l;
    ASSERT_EQ(l.lee(ruta), 1);
    EXPECT_EQ(pks(l), (std::vector<double>{100, 300}));
    EXPECT_EQ(l.getAvisos(), (Avisos{Aviso(AVISO_BASICO, 0, 124, {ruta, 2LL, std::string("S^A2")})}));
    BibliotecaSecciones b;
    for (const char* nombre : {"S1", "S2"}) {
        SeccionTunel seccion;
        seccion.nombre = nombre;
        ASSERT_TRUE(b.inserta(seccion));
    }
    ASSERT_TRUE(b.escribe(carpeta / "obra.tnl"));
    std::string biblioteca = pruebas::leeTexto(carpeta / "obra.tnl");
    const size_t s2 = biblioteca.find("S2,");
    ASSERT_NE(s2, std::string::npos);
    // The explicit length 3 keeps the null byte; built from the pointer alone, the string would
    // end after the S. The split literal stops the 2 from joining the octal escape.
    biblioteca.replace(s2, 2,
                       std::string("S\0"
                                   "2",
                                   3));
    const std::string rutaBiblioteca = carpeta.escribe("control.tnl", biblioteca);
    // Lines count from 1, hence the newlines before the name plus one. The replacement starts at
    // s2, so that position is still valid.
    const long lineaS2 = static_cast<long>(std::count(biblioteca.begin(), biblioteca.begin() + s2, '\n')) + 1;
    AsignacionSecciones conBiblioteca(ruta, rutaBiblioteca);
    EXPECT_EQ(conBiblioteca.getBiblioteca().getNumSecciones(), 1);
    EXPECT_EQ(conBiblioteca.getAvisos(),
              (Avisos{Aviso(AVISO_BASICO, 0, 124, {ruta, 2LL, std::string("S^A2")}),
                      Aviso(AVISO_BASICO, 0, 124,
                            {rutaBiblioteca, static_cast<long long>(lineaS2), std::string("S^@2")})}));
    EXPECT_EQ(inst.interfaz.abiertos, 0);
}

TEST_F(Asignacion, EscribeSinPerderMilimetros) {
    const double valores[] = {850, 1234.5, 12345.678, 0.0001234, 123456789.0, -0.5, 75.002, 1e21};
    std::string lineas, esperado;
    AsignacionSecciones l;
    for (double v : valores) {
        // Values up to 1000 get length 0 with angle 6. The length alone decides whether the
        // umbrella is written, so 850 gives a line with two fields.
        ASSERT_TRUE(l.inserta(asignacion(v, "S1", v > 1000 ? 12.5 : 0.0, 6)));
        // Seventeen significant digits let Python recover exactly the same double. This is
        // formatted before the locale changes.
        lineas += plataforma::formatea("%.17g\n", v);
    }
    // Spanish writes a decimal comma; a writer that followed the locale would produce 12345,678
    // and split no longer as a number with a point.
    pruebas::LocaleTemporal espanol("es_ES.UTF-8");
    const std::string ruta = carpeta / "g.asg";
    ASSERT_EQ(l.escribe(ruta), 1);
    const std::string escrito = pruebas::leeTexto(ruta);
    EXPECT_NE(escrito.find("12345.678\tS1\t12.5\t6\n"), std::string::npos) << escrito;
    EXPECT_NE(escrito.find("850\tS1\n"), std::string::npos) << escrito;

    // Python's "%.12g" of the same values, umbrella where the length is > 0.
    const std::string valoresPy = carpeta.escribe("v.txt", lineas);
    // Python sorts the values because the list keeps them in order, which allows a byte
    // comparison. Single-escaped newlines separate Python statements, while double-escaped ones
    // reach Python as escapes.
    const std::string orden =
        "/usr/bin/python3 -c \"import sys\nfor v in sorted(float(x) for x in open(sys.argv[1])):\n"
        "    sys.stdout.write('%.12g\\tS1' % v + ('\\t%.12g\\t%.12g' % (12.5, 6) if v > 1000 else '') + '\\n')\" '" +
        valoresPy + "' > '" + (carpeta / "py.asg") + "'";
    ASSERT_EQ(std::system(orden.c_str()), 0);
    EXPECT_EQ(escrito, pruebas::leeTexto(carpeta / "py.asg"));

    // Read back: 12345.678 is still 12345.678.
    AsignacionSecciones leida;
    ASSERT_EQ(leida.lee(ruta), 1);
    ASSERT_EQ(leida.getNumAsignaciones(), l.getNumAsignaciones());
    AsignacionSeccion a;
    // 12345.678 has eight significant digits, well within twelve, so the comparison can be exact.
    ASSERT_TRUE(leida.getSiguiente(12345, a));
    EXPECT_EQ(a.pk, 12345.678);

    // An assignment without name writes an empty line, which reading skips.
    EXPECT_EQ(asignacion(5, "").formatea(), "\n");
}

TEST_F(Asignacion, UnaEscrituraFallidaDejaElFicheroAnterior) {
    AsignacionSecciones l;
    // Each line takes at least 10 bytes, so 200 lines need over 2000 and cannot fit under the
    // limit of 1000 set below.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(l.inserta(asignacion(10.0 * i, "S1", 12, 6)));
    const std::string anterior = "850\tS1\n1200\tS2\t12\t6\n";
    const std::string ruta = carpeta.escribe("p.asg", anterior);
    {
        // The limit covers this block only. The write fails part of the way through, so the old
        // contents survive only if the destination is not overwritten until the new data is
        // complete.
        pruebas::LimiteTamanoFichero limite(1000);
        EXPECT_EQ(l.escribe(ruta), 0);
    }
    EXPECT_EQ(pruebas::leeTexto(ruta), anterior);
    EXPECT_EQ(l.escribe(carpeta / "no-existe/p.asg"), 0);
}

TEST_F(Asignacion, ElConstructorDescartaLasSeccionesQueFaltan) {
    SeccionTunel s;
    BibliotecaSecciones b;
    for (const char* nombre : {"S1", "S3"}) {
        s.nombre = nombre;
        ASSERT_TRUE(b.inserta(s));
    }
    const std::string biblioteca = carpeta / "p.tnl";
    ASSERT_TRUE(b.escribe(biblioteca));
    // S2 is no longer in the library: every assignment naming it goes,
    // including two in a row.
    const std::string asignaciones = carpeta.escribe("p.asg",
                                                     "100\tS1\n200\tS2\n300\tS2\n400\tS3\n500\tS2\n600\tS1\t12\t6\n");
    AsignacionSecciones l(asignaciones, biblioteca);
    // The two neighbours at 200 and 300 matter: removing one moves the next into its index, and a
    // loop that then stepped forward would miss it.
    EXPECT_EQ(pks(l), (std::vector<double>{100, 400, 600}));
    EXPECT_EQ(l.getBiblioteca().getNumSecciones(), 2);
    // With 500 gone, the next entry after 450 is 600, so the removed stretch passes to S1.
    EXPECT_EQ(l.getNombreSeccion(450), "S1");

    // Missing files: empty list and library, nothing reported.
    AsignacionSecciones vacia(carpeta / "x.asg", carpeta / "x.tnl");
    EXPECT_EQ(vacia.getNumAsignaciones(), 0);
    EXPECT_EQ(vacia.getBiblioteca().getNumSecciones(), 0);
}

TEST_F(Asignacion, FicherosDanadosNoRompenLaLectura) {
    // A name with a control character is refused with an alert.
    pruebas_modelo::Instalacion inst;
    const std::string original = "100\tS1\n200\tS2\t12\t6\n300.5\tS3\n1e3\tS4\t8\t4.5\n";
    // The fixed seed repeats the same 600 damaged files on each run, so a failure can be
    // reproduced.
    std::mt19937 azar(4807);
    const char especiales[] = {'\0', '\n', '\r', '\t', ' ', '.', '-', 'e', '\xff', '9', 'n'};
    for (int vuelta = 0; vuelta < 600; ++vuelta) {
        std::string s = original;
        const int cambios = 1 + static_cast<int>(azar() % 8);
        // One to eight changes per file. A truncation at position 0 empties the text, and the
        // check for that prevents a remainder by zero on the next change.
        for (int k = 0; k < cambios && !s.empty(); ++k) {
            const size_t p = azar() % s.size();
            switch (azar() % 5) {
            case 0: s[p] = static_cast<char>(azar() % 256); break;
            case 1: s[p] = especiales[azar() % sizeof especiales]; break;
            // Counts that run past the end are cut short by the string itself, here and in the
            // copy below.
            case 2: s.erase(p, 1 + azar() % 8); break;
            case 3: s.insert(p, s.substr(p, 1 + azar() % 40)); break;
            default: s.resize(p);
            }
        }
        AsignacionSecciones l;
        // Damage costs single lines and not the whole read, so even an emptied file gives 1.
        ASSERT_EQ(l.lee(carpeta.escribe("m.asg", s)), 1);
        for (int i = 1; i < l.getNumAsignaciones(); ++i)
            EXPECT_LE(l[i - 1].pk, l[i].pk);
        // Inserted digits can turn 1e3 into an exponent too large for a double; such a line must
        // not enter as infinity.
        for (int i = 0; i < l.getNumAsignaciones(); ++i)
            EXPECT_TRUE(std::isfinite(l[i].pk) && !l[i].nombre.empty());
    }
}

}  // namespace galerix
