// Every tunnel file the module writes reads back as it was written: read,
// write, read again and write again give the same file, on inputs shaped as
// editors and other programs leave them (CR CR LF line ends, byte-order marks
// twice, NUL bytes in names, one chainage in two places of a cross-section
// file, a version-2 project naming files of the short keys, an arc of more
// than one turn). A name that could not be written back as read is refused
// on reading, and the reader says so.
#include "tunnel/model/asignacion_secciones.h"
#include "tunnel/model/biblioteca_secciones.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/model/transversales.h"
#include "tunnel/model/tests/ayuda_modelo.h"

#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace galerix;

namespace {

// What the readers had to tell, over the whole test.
Avisos avisosLeidos;

struct Formato {
    const char* nombre;
    // Reads the file at `de` and writes what it read to `a`.
    std::function<void(const std::string& de, const std::string& a)> leeYEscribe;
};

std::string proyecto(const std::string& de, const std::string& a) {
    Proyecto p;
    EXPECT_TRUE(p.abre(de, avisosLeidos));
    p.leeTituloAutor();
    p.ruta = a;
    EXPECT_EQ(p.guarda(avisosLeidos), 1);
    EXPECT_TRUE(p.guardaTituloAutor());
    return pruebas::leeTexto(a) + "|" + pruebas::leeTexto(a.substr(0, a.size() - 3) + "inf");
}

const Formato kFormatos[] = {
    {"proyecto", [](const std::string& de, const std::string& a) { proyecto(de, a); }},
    {"biblioteca",
     [](const std::string& de, const std::string& a) {
         BibliotecaSecciones b;
         EXPECT_EQ(b.lee(de), 1);
         avisosLeidos.insert(avisosLeidos.end(), b.getAvisos().begin(), b.getAvisos().end());
         EXPECT_TRUE(b.escribe(a));
     }},
    {"asignacion",
     [](const std::string& de, const std::string& a) {
         AsignacionSecciones s("", "");
         EXPECT_EQ(s.lee(de), 1);
         avisosLeidos.insert(avisosLeidos.end(), s.getAvisos().begin(), s.getAvisos().end());
         EXPECT_EQ(s.escribe(a), 1);
     }},
    {"transversales",
     [](const std::string& de, const std::string& a) {
         galerix::ListaTransversales l;
         EXPECT_TRUE(l.lee(de));
         EXPECT_TRUE(l.guarda(a));
     }},
};

const Formato& formato(const std::string& nombre) {
    for (const Formato& f : kFormatos)
        if (nombre == f.nombre)
            return f;
    throw std::runtime_error(nombre);
}

// An arc of two turns and three fifths of radius 5 from the origin heading
// east, then a straight of 3: the end points a millimetre off those the axis
// computes, as another program's rounding leaves them.
std::string bibliotecaConArcoDeMasDeUnaVuelta() {
    Eje e;
    VerticeEje v;
    v.tipo = 1;
    v.azimut = 100;
    v.radio = 5;
    e.anade(v);
    VerticeEje w;
    w.PK = 2 * 3.14159265358979 * 5 * 2.6;
    e.anade(w);
    VerticeEje fin;
    fin.PK = w.PK + 3;
    e.anade(fin);
    e.recalculaLongitudes();
    e.recalculaCoordenadas(0);
    std::string t =
        "*Version 4\n#VUELTAS,Compleja,Abierta,0.300,Avance,xE:0.000,yE:0.000,xR:0.000,yR:0.000,xP:0.000,yP:0.000,"
        "xC:0.000,yC:0.000,xD:0.000,yD:0.000,dVClaveARasante:6.000,dHRasanteAEje:0.000,dHEjeACentro:0.000,"
        "xCR:0.000,yCR:0.000,dRC:0.000,Mod:DFijaClaveRasante\n";
    for (int i = 0; i < e.getNumElementos(); ++i) {
        char l[200];
        const double otro = i > 0 ? 0.001 : 0.0;
        std::snprintf(l, sizeof l, "%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", e[i].PK, e[i].X + otro,
                      e[i].Y - otro, e[i].azimut, 0.0, i == 0 ? 5.0 : 0.0);
        t += l;
    }
    return t;
}

const std::string kRegistro =
    ",Compleja,Cerrada,0.300,Avance,xE:0.000,yE:0.000,xR:0.000,yR:0.000,xP:0.000,yP:0.000,xC:0.000,yC:0.000,"
    "xD:0.000,yD:0.000,dVClaveARasante:6.000,dHRasanteAEje:0.000,dHEjeACentro:0.000,xCR:0.000,yCR:0.000,"
    "dRC:0.000,Mod:DFijaClaveRasante\n"
    "          0.000    -5.000      0.000  0.0000   0.000   0.000\n"
    "         10.000     5.000      0.000 100.0000   0.000   0.000\n";

}  // namespace

class IdaYVuelta : public ::testing::Test {
protected:
    pruebas_modelo::Instalacion inst;
    pruebas::CarpetaTemporal dir;

    void SetUp() override { avisosLeidos.clear(); }
    // The names refused for a control character, of the file at that line
    // (any file and line with an empty name and 0).
    static int rechazados(const std::string& fichero = "", long linea = 0) {
        int n = 0;
        for (const Aviso& a : avisosLeidos) {
            if (a.catalogo != AVISO_BASICO || a.numero != 124 || a.valores.size() != 3)
                continue;
            const std::string& ruta = std::get<std::string>(a.valores[0]);
            n += fichero.empty() || (ruta.size() >= fichero.size() &&
                                     ruta.compare(ruta.size() - fichero.size(), fichero.size(), fichero) == 0 &&
                                     std::get<long long>(a.valores[1]) == linea);
        }
        return n;
    }
};

// Read, write, read, write: the two written files are the same bytes, and
// what the first read kept is what the file meant.
TEST_F(IdaYVuelta, CadaFicheroLeidoYEscritoSeLeeIgual) {
    struct Caso {
        const char* nombre;
        const char* formato;
        const char* extension;
        std::string contenido;
        std::string inf;                         // the project's title file, when there is one
        std::vector<std::string> enLaEscritura;  // texts the first write must hold
        std::vector<std::string> fuera;          // texts it must not
    } casos[] = {
        {"proyecto con CR CR LF",
         "proyecto",
         "prj",
         "[Version]\r\r\n5\r\r\n[Ficheros]\r\r\nEJE=eje.eje\r\r\nRAS=r.ras\r\r\nTRA1=m.tra\r\r\n",
         "T\xC3\xADtulo\r\r\nAutora\r\r\n",
         {"EJE=eje.eje\n", "RAS=r.ras\n", "TRA1=m.tra\n", "|Título\nAutora\n"},
         {"\r"}},
        {"título con dos marcas de orden",
         "proyecto",
         "prj",
         "\xEF\xBB\xBF[Version]\n5\n[Ficheros]\nEJE=eje.eje\n",
         "\xEF\xBB\xBF\xEF\xBB\xBFObra\nAutor\n",
         {"|Obra\nAutor\n"},
         {"\xEF\xBB\xBF"}},
        {"versión 2 con claves cortas",
         "proyecto",
         "prj",
         "[Version]\n2\n[Ficheros]\nEje=eje.eje\nTRA1=m.tra\nTRA3=c.tra\nDXF=plano.dxf\nIMG2=foto.img\n"
         "Modificado=m.tra\n",
         "",
         {"Eje=eje.eje\n", "TRA1=m.tra\n", "TRA3=c.tra\n", "DXF=plano.dxf\n", "IMG2=foto.img\n", "Modificado=m.tra\n"},
         {"TRA2="}},
        {"nombre de sección con NUL",
         "biblioteca",
         "tnl",
         "*Version 4\n#S1" + kRegistro + "#S" + std::string(1, '\0') + "2" + kRegistro + "#S3" + kRegistro,
         "",
         {"#S1,", "#S3,"},
         {"#S,", "#S2,"}},
        {"arco de más de una vuelta", "biblioteca", "tnl", bibliotecaConArcoDeMasDeUnaVuelta(), "", {}, {}},
        {"asignación con NUL",
         "asignacion",
         "asg",
         "100\tS1\n200\tS" + std::string(1, '\0') + "2\n300\tS3\t4\t30\n",
         "",
         {"100\tS1\n", "300\tS3\t4\t30\n"},
         {"\tS\n", "200"}},
        {"un P.K. en dos sitios",
         "transversales",
         "tra",
         "100.000\t-1.000\t5.000\n100.000\t1.000\t5.000\n102.000\t0.000\t6.000\n100.000\t2.000\t4.000\n",
         "",
         {"100.000\t-1.000\t5.000\n100.000\t1.000\t5.000\n100.000\t2.000\t4.000\n102.000"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string entrada = dir.escribe(std::string("entrada.") + c.extension, c.contenido);
        if (!c.inf.empty())
            dir.escribe("entrada.inf", c.inf);
        const std::string a = dir / (std::string("a.") + c.extension);
        const std::string b = dir / (std::string("b.") + c.extension);
        const Formato& f = formato(c.formato);
        f.leeYEscribe(entrada, a);
        f.leeYEscribe(a, b);
        const std::string primera = pruebas::leeTexto(a);
        EXPECT_EQ(pruebas::leeTexto(b), primera);
        std::string escrita = primera;
        if (std::string(c.formato) == "proyecto") {
            escrita += "|" + pruebas::leeTexto(dir / "a.inf");
            EXPECT_EQ(pruebas::leeTexto(dir / "b.inf"), pruebas::leeTexto(dir / "a.inf"));
        }
        for (const auto& t : c.enLaEscritura)
            EXPECT_NE(escrita.find(t), std::string::npos) << t << "\n" << escrita;
        for (const auto& t : c.fuera)
            EXPECT_EQ(escrita.find(t), std::string::npos) << t << "\n" << escrita;
        // The outline's own vertices stay where the file put them.
        if (std::string(c.nombre) == "arco de más de una vuelta") {
            const std::string original = c.contenido.substr(c.contenido.find('\n', c.contenido.find('#')) + 1);
            size_t desde = 0;
            for (size_t p = 0, q; (q = original.find('\n', p)) != std::string::npos; p = q + 1) {
                const std::string linea = original.substr(p, q - p + 1);
                const size_t donde = escrita.find(linea, desde);
                EXPECT_NE(donde, std::string::npos) << linea << escrita;
                if (donde != std::string::npos)
                    desde = donde;
            }
        }
    }
    // The names that could not be written back were refused, each with one
    // message naming the file and its line; the readers left no file open.
    EXPECT_EQ(rechazados(), 2);
    EXPECT_EQ(rechazados("/entrada.tnl", 5), 1);
    EXPECT_EQ(rechazados("/entrada.asg", 2), 1);
    EXPECT_EQ(inst.interfaz.abiertos, 0);
}
