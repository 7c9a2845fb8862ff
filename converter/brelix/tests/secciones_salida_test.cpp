// The suite cross-section file that the cross-section imports write, and the
// axis-point pass over it: the output bytes, the result and the messages of
// each import on sources shaped as real producers write them (CRLF, a
// byte-order mark, odd spacing, codes with blanks, values at the edge of the
// file's three decimals), as the imports wrote them when their points went
// through a scratch file; and the points of an import written straight to
// the output exactly as if they had been written to a scratch file and read
// back from it.

#include "ayuda_brelix.h"
#include "converter/brelix/secciones.h"
#include "converter/brelix/transversales.h"
#include "roadlib/geometria.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <sys/stat.h>

using namespace std::string_literals;

using brelix::ptransver_t;

namespace {

// The messages the library passed to its hook during a scope.
class Mensajes {
public:
    Mensajes() : anterior_(getFuncionMensaje()) {
        texto().clear();
        setFuncionMensaje([](const char* t) { texto() += std::string(t) + "\n"; });
    }
    ~Mensajes() { setFuncionMensaje(anterior_); }
    static std::string& texto() {
        static std::string t;
        return t;
    }

private:
    FuncionMensaje anterior_;
};

bool existe(const std::string& ruta) {
    struct stat s;
    return stat(ruta.c_str(), &s) == 0;
}

// What one conversion gave: its result, its output (when there is one) and
// its messages.
struct Resultado {
    int resultado = -1;
    bool hayFichero = false;
    std::string salida;
    std::string mensajes;
};

using Conversion = int (*)(const char*, const char*);

// Runs a conversion with its messages caught; its output is at `ruta`.
template <class Convierte>
Resultado resultadoDe(Convierte&& convierte, const std::string& ruta) {
    Resultado r;
    {
        const Mensajes mensajes;
        r.resultado = convierte();
        r.mensajes = Mensajes::texto();
    }
    r.hayFichero = existe(ruta);
    if (r.hayFichero)
        r.salida = pruebas::leeTexto(ruta);
    return r;
}

Resultado ejecuta(Conversion conversion, const std::string& fuente, const pruebas::CarpetaTemporal& tmp) {
    EXPECT_TRUE(pruebas::escribeTexto(tmp / "fuente", fuente));
    std::remove((tmp / "salida").c_str());
    return resultadoDe([&] { return conversion((tmp / "fuente").c_str(), (tmp / "salida").c_str()); }, tmp / "salida");
}

int interpola(const char* entrada, const char* salida) { return brelix::interpolaCotaEje(entrada, salida) ? 1 : 0; }
int clipPlataforma(const char* entrada, const char* salida) { return brelix::importaSeccionesClip(entrada, salida, 0); }

std::string bom(const std::string& texto) { return "\xEF\xBB\xBF" + texto; }

struct Caso {
    const char* nombre;
    Conversion conversion;
    std::string fuente;
    int resultado;
    std::string salida;  // empty: no output file
    std::string mensajes;
};

std::vector<Caso> casos() {
    const std::string trv = pruebas::trvDeEjemplo();
    const std::string punto2Largo = "La línea del punto 2 de las secciones (P.K. 1500.000) pasa de 255 caracteres\n";
    const std::string largo(236, 'L');
    return {
        {"TRV", brelix::importaClipTrv, trv, 1,
         " 1500.000   -5.000  100.000 A\n 1500.000    0.000  101.000 0\n 1500.000    5.000  102.000 \n 1500.000    "
         "7.000  103.000 C\n 1520.000   -1.000   50.000 D\n 1530.000    2.000   60.000 E\n",
         ""},
        {"TRV con CRLF", brelix::importaClipTrv, pruebas::conCRLF(trv), 1,
         " 1500.000   -5.000  100.000 A\n 1500.000    0.000  101.000 0\n 1500.000    5.000  102.000 \n 1500.000    "
         "7.000  103.000 C\n 1520.000   -1.000   50.000 D\n 1530.000    2.000   60.000 E\n",
         ""},
        {"TRV con BOM y CRLF", brelix::importaClipTrv, bom(pruebas::conCRLF(trv)), 1,
         " 1500.000   -5.000  100.000 A\n 1500.000    0.000  101.000 0\n 1500.000    5.000  102.000 \n 1500.000    "
         "7.000  103.000 C\n 1520.000   -1.000   50.000 D\n 1530.000    2.000   60.000 E\n",
         ""},
        {"TRV sin fin de línea final", brelix::importaClipTrv, trv.substr(0, trv.size() - 1), 1,
         " 1500.000   -5.000  100.000 A\n 1500.000    0.000  101.000 0\n 1500.000    5.000  102.000 \n 1500.000    "
         "7.000  103.000 C\n 1520.000   -1.000   50.000 D\n 1530.000    2.000   60.000 E\n",
         ""},
        // Blanks and tabs around the numbers and in the codes: a code is
        // kept up to its first blank.
        {"TRV con espacios", brelix::importaClipTrv,
         "*TRV\r\n\r\n"
         "\t1500.000\t,  4  \r\n"
         "  -5.000 ,\t100.000 , BORDE IZQ\r\n"
         "-2.5,100.5,\tCUNETA\t\r\n"
         "2.5 , 100.75 ,EJE  \r\n"
         "\t5.000,\t102.000,\r\n",
         1,
         " 1500.000   -5.000  100.000 BORDE\n 1500.000   -2.500  100.500 CUNETA\n 1500.000    0.000  100.625 0\n "
         "1500.000    2.500  100.750 EJE\n 1500.000    5.000  102.000 \n",
         ""},
        // Values at the edge of three decimals: offsets that print as
        // -0.000 and 0.000 are on the axis, halves round as printf does,
        // two stations that print alike are one section.
        {"TRV redondeos", brelix::importaClipTrv,
         "*TRV\n\n"
         "1500.0004,3\n-0.0004,10.0004,A\n0.0004,10.0005,B\n0.0006,10.0625,C\n"
         "1500.0001,2\n-0.0006,11.0015,D\n1.0005,12.0025,E\n"
         "-0.0001,1\n-3.3333333,1234567.8915,F\n"
         "0.0001,1\n3.6666666,-1234567.8925,G\n"
         "9999999.9995,2\n-1,-1\n1,1\n",
         1,
         " 1500.000   -0.000   10.000 A\n 1500.000    0.000   10.001 B\n 1500.000    0.001   10.062 C\n 1500.000   "
         "-0.001   11.002 D\n 1500.000    0.000   11.003 0\n 1500.000    1.000   12.002 E\n   -0.000   -3.333 "
         "1234567.891 F\n    0.000    0.000 58906.524 0\n    0.000    3.667 -1234567.893 G\n10000000.000   -1.000   "
         "-1.000 \n10000000.000    0.000    0.000 0\n10000000.000    1.000    1.000 \n",
         ""},
        // What is no plain number reads as C's atof reads it.
        {"TRV números raros", brelix::importaClipTrv,
         "*TRV\n\n1500,5\n+5.000,1e2,A\nnan,inf,B\n0x10,-.5,C\n1e-400,5.,D\n-7e-1,1.5e1x,E\n", 1,
         " 1500.000    5.000  100.000 A\n 1500.000    0.000    0.000 B\n 1500.000    0.000   -0.500 C\n 1500.000    "
         "0.000    5.000 D\n 1500.000   -0.700   15.000 E\n",
         ""},
        // A code with a NUL byte, a lone carriage return, and one that ends
        // in a carriage return before the CRLF.
        {"TRV códigos con bytes de control", brelix::importaClipTrv,
         "*TRV\n\n1500,4\n-1,1,A\0B\n-0.5,2,C\rD\r\n0.5,3,E\r\r\n1,4,\r\n"s, 1,
         " 1500.000   -1.000    1.000 A\n 1500.000   -0.500    2.000 C\rD\n 1500.000    0.000    2.500 0\n 1500.000    "
         "0.500    3.000 E\n 1500.000    1.000    4.000 \n",
         ""},
        // A line the suite's readers would not take whole: refused.
        {"TRV valor enorme", brelix::importaClipTrv, "*TRV\n\n1500,2\n-1,1,A\n1e300,2,B\n", 0, "", punto2Largo},
        {"TRV código largo", brelix::importaClipTrv, "*TRV\n\n1500,2\n-1,1,A\n1,2," + largo + "\n", 0, "", punto2Largo},
        {"TRV código al límite", brelix::importaClipTrv, "*TRV\n\n1500,2\n-1,1,A\n1,2," + largo.substr(0, 224) + "\n",
         1,
         " 1500.000   -1.000    1.000 A\n 1500.000    0.000    1.500 0\n 1500.000    1.000    2.000 "
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
         "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL"
         "LLLLLL\n",
         ""},
        {"InRoads listado con CRLF", brelix::leeTransversalesInroads,
         pruebas::conCRLF("*2+100\t-4,000\t100,000\tBORDE IZQ\n"
                          "2+100\t6,000\t105,000\t  BORDE  DER \n"
                          "2+100\t7,000\tN/A\tSIN COTA\n"
                          "2+120   -2.5   200\tA\tB\n"
                          "2+120 2.5 201.00049\n"),
         1,
         " 2100.000   -4.000  100.000 BORDE\n 2100.000    0.000  102.000 \n 2100.000    6.000  105.000 BORDE\n "
         "2120.000   -2.500  200.000 A\n 2120.000    0.000  200.500 \n 2120.000    2.500  201.000 \n",
         ""},
        {"InRoads texto con BOM", brelix::leeTransversalesInroadsTxt,
         bom("1+250.500 EJE -3.5 a b 712.3\r\n1+250.500\tB2\t3.5\tx\ty\t712.5004\r\n"), 1,
         "  250.500   -3.500  712.300 EJE\n 1250.500    3.500  712.500 B2\n", ""},
        {"MXROAD pares", brelix::importaTransversalesMxroad,
         "1220.000 2\r\n -3.0 90.0 3.0 91.0\r\n1200.000 3\r\n-5.0 100.2 0.0 100.5\r\n5.0 100.1\r\n", 1,
         " 1200.000   -5.000  100.200 MOS\n 1200.000    0.000  100.500 MOS\n 1200.000    5.000  100.100 MOS\n 1220.000 "
         "  -3.000   90.000 MOS\n 1220.000    0.000   90.500 0\n 1220.000    3.000   91.000 MOS\n",
         ""},
        {"ISPOL", brelix::importaTransversalesIspol,
         "1 1500.000 1000.0 2000.0 50.0 100.0 100.5 2.0 -2.0\r\n"
         "DIST COTA DIST COTA\r\n"
         "62 2 2 0 0\r\n"
         "2.0 100.0 5.0 99.5\r\n"
         "3.0 101.0\r\n"
         "6.0 101.5\r\n",
         1,
         " 1500.000   -5.000   99.500 \n 1500.000   -2.000  100.000 \n 1500.000    0.000  100.400 0\n 1500.000    "
         "3.000  101.000 \n 1500.000    6.000  101.500 \n",
         ""},
        {"Pasada de eje", interpola,
         bom("  1500.000\t-5.000  100.000 A B\r\n"
             "1500.000 5.000 102.000\r\n"
             "1500.000 7.000\r\n"
             "1520.0004 -1 50.00049 C\r\n"
             "1520.0001 1 51 D\r\n"),
         1,
         "    0.000 1500.000   -5.000 100.000\n 1500.000    5.000  102.000 \n 1520.000   -1.000   50.000 C\n 1520.000  "
         "  0.000   50.500 0\n 1520.000    1.000   51.000 D\n",
         ""},
        {"Secciones Clip", clipPlataforma,
         "     P.K. 1500.000\r\n"
         "     -6.000   100.000\r\n"
         "      6.000   101.000\r\n",
         1, " 1500.000   -6.000  100.000 \n 1500.000    0.000  100.500 0\n 1500.000    6.000  101.000 \n", ""},
    };
}

}  // namespace

TEST(BrelixSeccionesSalida, ImportacionesDanLosBytesDeSiempre) {
    for (const Caso& c : casos()) {
        SCOPED_TRACE(c.nombre);
        pruebas::CarpetaTemporal tmp;
        const Resultado r = ejecuta(c.conversion, c.fuente, tmp);
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_EQ(r.hayFichero, !c.salida.empty());
        EXPECT_EQ(r.salida, c.salida);
        EXPECT_EQ(r.mensajes, c.mensajes);
    }
}

namespace {

// The points written to a suite file with printf and read back by the
// axis-point pass from it: what the imports wrote through a scratch file.
Resultado porFichero(const Vector<ptransver_t>& puntos, const pruebas::CarpetaTemporal& tmp,
                     const std::string& salida) {
    return resultadoDe(
        [&] {
            std::unique_ptr<brelix::Escritura> intermedio = brelix::abreEscritura((tmp / "intermedio").c_str());
            for (int i = 0; i < puntos.getNumElementos(); ++i) {
                const ptransver_t& p = puntos.getElemento(i);
                if (!brelix::escribePuntoSuite(*intermedio, "%9.3lf %8.3lf %8.3lf %s\n", i + 1, p.pk, p.desplazamiento,
                                               p.cota, p.codigo))
                    return 0;
            }
            if (!brelix::cierraFichero(intermedio))
                return 0;
            return brelix::interpolaCotaEje((tmp / "intermedio").c_str(), salida.c_str()) ? 1 : 0;
        },
        salida);
}

Resultado enMemoria(const Vector<ptransver_t>& puntos, const std::string& salida) {
    return resultadoDe([&] { return brelix::escribeSeccionesSuite(puntos, salida.c_str()); }, salida);
}

ptransver_t punto(double pk, double desplazamiento, double cota, std::string codigo) {
    ptransver_t p;
    p.pk = pk;
    p.desplazamiento = desplazamiento;
    p.cota = cota;
    p.codigo = std::move(codigo);
    return p;
}

}  // namespace

// Points of any shape, codes with line ends included (a line end in a code
// makes a second line of the file, which the pass reads as a point of its
// own when it holds three fields), give what writing them to a file and
// reading it back gave: the same bytes, result and messages.
TEST(BrelixSeccionesSalida, EnMemoriaComoPorFichero) {
    const double NaN = std::nan("");
    std::vector<std::pair<const char*, std::vector<ptransver_t>>> casos = {
        {"corriente", {punto(1500, -5, 100, "A"), punto(1500, 5, 102, "B"), punto(1520, 1, 2, "")}},
        {"códigos con blancos",
         {punto(1500, -5, 100, " A B"), punto(1500, 5, 102, "\tC\t"), punto(1500, 6, 103, "  ")}},
        {"códigos con fines de línea",
         {punto(1500, -5, 100, "A\n"), punto(1500, 5, 102, "B\r\nX"), punto(1500, 6, 103, "C\r"),
          punto(1500, 7, 104, "D\n1500 8 105 E\n\n1500\t9\t106"), punto(1500, 10, 107, "\r\r")}},
        {"un código que es otra sección",
         {punto(1500, -5, 100, "A\n1500 -1 99 B"), punto(1500, 5, 102, "C"), punto(1500, 6, 103, "D")}},
        {"códigos con NUL", {punto(1500, -5, 100, std::string("A\0B", 3)), punto(1500, 5, 102, std::string(1, '\0'))}},
        {"tres decimales",
         {punto(1500.0004, -0.0004, 10.0005, "A"), punto(1500.0001, 0.0004, 10.0625, "B"),
          punto(-0.0001, -0.0006, 1, "C"), punto(0.0001, 0.0006, 2, "D"), punto(-0.0004, -1, 1, "E"),
          punto(0.0, 1, 2, "F"), punto(1e12 + 0.0625, -1, 3, "G"), punto(1e12 + 0.0625, 1, 4, "H")}},
        {"un valor que no es un número", {punto(1500, -5, 100, "A"), punto(1500, NaN, 102, "B")}},
        {"una línea larga", {punto(1500, -5, 100, "A"), punto(1500, 5, 1e250, "B")}},
        {"una línea leída larga", {punto(1500, -5, 100, "A\n1e250 1 2"), punto(1500, 5, 102, "B")}},
        // The pass fails on a line it reads, but a later point cannot even
        // be written: that one is told.
        {"dos fallos", {punto(1500, -5, 100, "A\n1e250 1 2"), punto(1500, 5, 102, std::string(300, 'L'))}},
        {"al límite de la línea", {punto(1500, -5, 100, std::string(227, 'L')), punto(1500, 5, 102, "B")}},
        {"un carácter de más", {punto(1500, -5, 100, "A"), punto(1500, 5, 102, std::string(228, 'L'))}},
    };
    // Values of every size, many at a half of the third decimal, in
    // sections that cross the axis; stations of up to 16 digits.
    std::vector<ptransver_t> azar;
    std::mt19937_64 generador(11);
    std::uniform_real_distribution<double> unidad(-1.0, 1.0);
    std::uniform_int_distribution<int> exponente(-4, 13);
    const auto valor = [&] {
        const double v = unidad(generador) * std::pow(10.0, exponente(generador));
        return generador() % 3 == 0 ? std::round(v * 2000.0) / 2000.0 : v;
    };
    for (int i = 0; i < 20000; ++i) {
        const double pk = i % 5 == 0 ? valor() : (azar.empty() ? 0.0 : azar.back().pk);
        azar.push_back(punto(pk, valor(), valor(), i % 7 == 0 ? "" : "C" + std::to_string(i % 13)));
    }
    casos.emplace_back("valores al azar", azar);
    for (const auto& [nombre, lista] : casos) {
        SCOPED_TRACE(nombre);
        Vector<ptransver_t> puntos;
        for (const ptransver_t& p : lista)
            puntos.anade(p);
        pruebas::CarpetaTemporal tmp;
        // Also to an output that cannot be made: the lines are still
        // checked, but the pass does not run.
        for (const std::string carpeta : {"", "no_existe/"}) {
            const Resultado esperado = porFichero(puntos, tmp, tmp / (carpeta + "por_fichero"));
            const Resultado r = enMemoria(puntos, tmp / (carpeta + "en_memoria"));
            EXPECT_EQ(r.resultado, esperado.resultado) << carpeta;
            EXPECT_EQ(r.hayFichero, esperado.hayFichero) << carpeta;
            EXPECT_EQ(r.salida, esperado.salida) << carpeta;
            EXPECT_EQ(r.mensajes, esperado.mensajes) << carpeta;
        }
    }
}

// The imports need no scratch file: they write their output where the
// system's temporary folder cannot be used.
TEST(BrelixSeccionesSalida, SinCarpetaTemporal) {
    pruebas::CarpetaTemporal tmp;
    const char* antes = std::getenv("TMPDIR");
    const std::string anterior = antes != nullptr ? antes : "";
    setenv("TMPDIR", (tmp / "no_existe").c_str(), 1);
    const Resultado r = ejecuta(brelix::importaClipTrv, pruebas::trvDeEjemplo(), tmp);
    if (antes != nullptr)
        setenv("TMPDIR", anterior.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(r.resultado, 1) << r.mensajes;
    EXPECT_EQ(r.salida, casos().front().salida);
}
