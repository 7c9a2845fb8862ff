// The line reader shared by the road-file readers.

#include "platform/lectura.h"

#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using lectura::Exceso;

// Writes the contents to a file of its own and reads them back through the reader, so every case
// passes through real file reading. The checks are EXPECT ones because ASSERT cannot be used in a
// function that returns a value.
std::vector<std::string> lineasDe(const std::string& contenido, size_t maximo, Exceso exceso) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "f.txt";
    EXPECT_TRUE(pruebas::escribeTexto(ruta, contenido));
    lectura::FicheroLectura f(ruta.c_str());
    EXPECT_TRUE(f.abierto());
    lectura::LectorLineas lector(f.get(), maximo, exceso);
    std::vector<std::string> lineas;
    std::string linea;
    while (lector.siguiente(linea))
        lineas.push_back(linea);
    // Asked once the loop is over, so that a failed read cannot pass for a short file.
    EXPECT_FALSE(lector.error());
    return lineas;
}

TEST(LectorLineas, FinalesDeLineaYUltimaLinea) {
    // A final line end opens no extra line, and an empty file has no lines at all. A CR is dropped
    // only just before an LF or the end of the file. The NUL case gives its length explicitly,
    // since a plain literal would be cut at the NUL.
    struct Caso {
        const char* nombre;
        std::string contenido;
        std::vector<std::string> lineas;
    } casos[] = {
        {"vacio", "", {}},
        {"LF", "a b\ncd\n", {"a b", "cd"}},
        {"CRLF", "a b\r\ncd\r\n", {"a b", "cd"}},
        {"sin salto final", "a b\ncd", {"a b", "cd"}},
        {"CR antes del final del fichero", "a b\r\ncd\r", {"a b", "cd"}},
        {"lineas vacias", "\n\r\n\n", {"", "", ""}},
        {"CR interior se conserva", "a\rb\n", {"a\rb"}},
        {"NUL dentro de la linea", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lineasDe(c.contenido, 511, Exceso::DESCARTA), c.lineas) << c.nombre;
}

TEST(LectorLineas, LineasLargas) {
    // Thirteen characters against a limit of 10: PARTE gives pieces of 10 and 3, while DESCARTA
    // gives the first 10 and skips to the next line. In both cases "fin" must come out as a line
    // of its own.
    const std::string larga = std::string(10, 'x') + "yyy";
    struct Caso {
        const char* nombre;
        Exceso exceso;
        std::vector<std::string> lineas;
    } casos[] = {
        {"parte en lineas de 10", Exceso::PARTE, {"xxxxxxxxxx", "yyy", "fin"}},
        {"descarta lo que sobra", Exceso::DESCARTA, {"xxxxxxxxxx", "fin"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lineasDe(larga + "\nfin\n", 10, c.exceso), c.lineas) << c.nombre;
    // Exactly the maximum is one whole line, with either rule.
    EXPECT_EQ(lineasDe("0123456789\r\nz", 10, Exceso::PARTE), (std::vector<std::string>{"0123456789", "", "z"}));
    // The LF comes straight after the tenth character, so it closes the full piece and adds no
    // empty one.
    EXPECT_EQ(lineasDe("0123456789\nz", 10, Exceso::PARTE), (std::vector<std::string>{"0123456789", "z"}));
}

TEST(LectorLineas, LineasQueCruzanElBloqueDeLectura) {
    // Lines of 700 characters cross the reader's 64 KiB blocks many times.
    std::string contenido;
    std::vector<std::string> esperadas;
    for (int i = 0; i < 300; ++i) {
        // Neighbouring lines use different letters, so text carried over from one line to the next
        // would show.
        std::string linea(700, static_cast<char>('a' + i % 26));
        contenido += linea + (i % 2 ? "\r\n" : "\n");
        esperadas.push_back(linea.substr(0, 511));
    }
    EXPECT_EQ(lineasDe(contenido, 511, Exceso::DESCARTA), esperadas);
}

TEST(LectorLineas, UnCorteNuncaParteUnCaracter) {
    const std::string enie = "\xC3\xB1";      // ñ in UTF-8
    const std::string euro = "\xE2\x82\xAC";  // € in UTF-8
    // All cases run with a limit of 5 bytes. "abcd" plus the two bytes of ñ makes 6, so the cut
    // moves back to 4 and ñ opens the next piece. "abc" plus the euro sign moves back two bytes,
    // to 3. "abc" plus ñ is exactly 5 and stays whole. When discarding, the kept part is shortened
    // in the same way and the split character goes with the rest.
    struct Caso {
        const char* nombre;
        std::string contenido;
        Exceso exceso;
        std::vector<std::string> lineas;
    } casos[] = {
        {"dos bytes, el corte en medio", "abcd" + enie + "e\n", Exceso::PARTE, {"abcd", enie + "e"}},
        {"tres bytes, tras el primero", "abcd" + euro + "\n", Exceso::PARTE, {"abcd", euro}},
        {"tres bytes, tras el segundo", "abc" + euro + "\n", Exceso::PARTE, {"abc", euro}},
        {"descartando", "abcd" + euro + "xyz\nfin\n", Exceso::DESCARTA, {"abcd", "fin"}},
        {"el caracter cabe entero", "abc" + enie + "\n", Exceso::PARTE, {"abc" + enie}},
        // A windows-1252 byte that could start a UTF-8 character goes whole to
        // the next piece: the cut comes a byte early, never inside a character.
        {"windows-1252", "abcd\xF1\xF1\xF1\n", Exceso::PARTE, {"abcd", "\xF1\xF1\xF1"}},
        {"windows-1252 sin parecido", "abcd\xE9xyz\n", Exceso::PARTE, {"abcd", "\xE9xyz"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lineasDe(c.contenido, 5, c.exceso), c.lineas) << c.nombre;
    // Pieces of many characters: each is whole, and together they are the line.
    std::string larga;
    // The pattern is one euro sign and two ñ, 7 bytes for each three characters, 934 bytes in all.
    // The cut at 255 therefore meets different alignments: the pieces come to 255, 254, 254 and
    // 171 bytes.
    for (int i = 0; i < 400; ++i)
        larga += i % 3 ? enie : euro;
    const std::vector<std::string> piezas = lineasDe(larga + "\n", 255, Exceso::PARTE);
    std::string junta;
    for (const std::string& p : piezas) {
        EXPECT_LE(p.size(), 255u);
        // aUtf8 leaves valid UTF-8 as it is and converts anything else, so a piece holding half a
        // character would come back changed.
        EXPECT_EQ(lectura::aUtf8(p), p) << "a piece is valid UTF-8";
        junta += p;
    }
    // Joining the pieces shows that moving the cuts neither loses nor repeats bytes.
    EXPECT_EQ(junta, larga);
}

TEST(LectorLineas, NumeroDeLineaDelFichero) {
    pruebas::CarpetaTemporal tmp;
    const std::string ruta = tmp / "f.txt";
    ASSERT_TRUE(pruebas::escribeTexto(ruta, "a\r\n\nbbbbbbbbbbbb\nc"));
    lectura::FicheroLectura f(ruta.c_str());
    // With a limit of 5 the twelve letters of the third line come out as pieces of 5, 5 and 2,
    // hence three 3s in a row. The empty second line counts, and so does the last one without a
    // line end.
    lectura::LectorLineas lector(f.get(), 5, Exceso::PARTE);
    std::vector<long> numeros;
    std::string linea;
    // The number belongs to the piece just returned, so it is read before the next call.
    while (lector.siguiente(linea))
        numeros.push_back(lector.numero());
    EXPECT_EQ(numeros, (std::vector<long>{1, 2, 3, 3, 3, 4})) << "the pieces of a cut line share its number";
    // Without a limit the long line is one.
    lectura::FicheroLectura g(ruta.c_str());
    // A second opening of the file is needed because the first reader has used its own up to the
    // end.
    lectura::LectorLineas entero(g.get(), lectura::SIN_LIMITE, Exceso::DESCARTA);
    std::vector<std::string> lineas;
    while (entero.siguiente(linea))
        lineas.push_back(linea);
    EXPECT_EQ(lineas, (std::vector<std::string>{"a", "", "bbbbbbbbbbbb", "c"}));
}

TEST(FicheroLectura, DiceNoPorQue) {
    pruebas::CarpetaTemporal tmp;
    const std::string fichero = tmp / "bien.txt";
    ASSERT_TRUE(pruebas::escribeTexto(fichero, "x\n"));
    // An empty path counts as a missing file. A folder and a device are told apart from that: both
    // exist, but neither is a regular file, and /dev/zero would never reach an end of line or of
    // file.
    struct {
        std::string ruta;
        lectura::Diagnostico::Motivo motivo;
    } casos[] = {
        {fichero, lectura::Diagnostico::BIEN},
        {tmp / "no-esta.txt", lectura::Diagnostico::NO_EXISTE},
        {"", lectura::Diagnostico::NO_EXISTE},
        {tmp.ruta(), lectura::Diagnostico::NO_ES_FICHERO},
        {"/dev/zero", lectura::Diagnostico::NO_ES_FICHERO},
    };
    for (const auto& c : casos) {
        lectura::FicheroLectura f(c.ruta.c_str());
        // abierto() and motivo() must agree: open exactly when the reason is BIEN.
        EXPECT_EQ(f.abierto(), c.motivo == lectura::Diagnostico::BIEN) << c.ruta;
        EXPECT_EQ(f.motivo(), c.motivo) << c.ruta;
    }
    lectura::Diagnostico d;
    EXPECT_EQ(d.mensaje("x.eje"), "");
    d.lineaMal(7);
    d.lineaMal(9);
    EXPECT_EQ(d.mensaje("x.eje"), "La l\u00ednea 7 del fichero x.eje no se puede leer") << "the first line stays";
    // Assigning a whole new value also clears the line number kept from above.
    d = {lectura::Diagnostico::NO_EXISTE, 0, {}};
    EXPECT_EQ(d.mensaje("x.eje"), "El fichero x.eje no existe");
    d = {lectura::Diagnostico::SIN_DATOS, 0, {}};
    EXPECT_EQ(d.mensaje("x.eje"), "El fichero x.eje no tiene ning\u00fan v\u00e9rtice");
}

TEST(Lectura, TextoReleible) {
    std::string texto;
    // The text is "1234.500", eight characters, padded with two blanks to the width of 10. The
    // result says whether the text reads back as a usable number, so infinities and NaN below give
    // false.
    EXPECT_TRUE(lectura::textoReleible("%10.3lf", 1234.5, texto));
    EXPECT_EQ(texto, "  1234.500");
    EXPECT_TRUE(lectura::textoReleible("%0.3lf", 1e222, texto)) << "exact digits read back";
    EXPECT_FALSE(lectura::textoReleible("%0.3lf", std::nan(""), texto));
    EXPECT_FALSE(lectura::textoReleible("%0.3lf", HUGE_VAL, texto));
    // Where a double holds no more than two decimals the third is still read back.
    EXPECT_TRUE(lectura::textoReleible("%0.3lf", 8796093022208.001953125, texto));
    // At this size (2^43) neighbouring doubles are 0.001953125 apart. The value ends in one such
    // step, which is written as .002 and read back as the same double.
    EXPECT_EQ(texto, "8796093022208.002");
    // Gives the value a file would hold after writing and reading: 10.0004 becomes "10.000" and
    // then 10.0.
    EXPECT_EQ(lectura::comoSeGuarda("%0.3lf", 10.0004), 10.0);
    EXPECT_EQ(lectura::comoSeGuarda("%0.3lf", -0.0006), -0.001);
    const double v = lectura::comoSeGuarda("%0.3lf", 123.4567);
    // Saving an already saved value changes nothing, so repeated saves do not drift.
    EXPECT_EQ(lectura::comoSeGuarda("%0.3lf", v), v);
}

TEST(Lectura, Tokens) {
    // A run of separators counts as one, whatever the mix, and those at either end give no empty
    // tokens. Here the tab and blank before "-3" are skipped together.
    const std::string_view linea = "  100,2.5\t -3  ";
    size_t pos = 0;
    std::string_view t;
    std::vector<std::string> tokens;
    // pos carries the progress from one call to the next, and t is a view, so each token is copied
    // into a string to be kept.
    while (lectura::siguienteToken(linea, pos, ", \t", t))
        tokens.emplace_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"100", "2.5", "-3"}));
}

TEST(Lectura, NumerosDeLosFicheros) {
    // Reading takes the longest number at the start and ignores the rest: "-2.5e2x" gives -250 and
    // "1,5" gives 1. Values that are not finite, written as such or by overflow like "1e999",
    // count as unreadable. numeroOCero turns unreadable text into 0, so only leeNumeroInicial can
    // tell it from a real zero.
    struct Caso {
        const char* texto;
        double numeroOCero;
        bool leeInicial;
    } casos[] = {
        {"12.5", 12.5, true}, {"1,5", 1.0, true},    {"abc", 0.0, false},       {"", 0.0, false},   {"nan", 0.0, false},
        {"-inf", 0.0, false}, {"1e999", 0.0, false}, {"-2.5e2x", -250.0, true}, {"  7", 7.0, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(lectura::numeroOCero(c.texto), c.numeroOCero) << c.texto;
        // No case yields -1, so finding it afterwards proves that a failed reading left the
        // variable alone.
        double v = -1.0;
        EXPECT_EQ(lectura::leeNumeroInicial(c.texto, v), c.leeInicial) << c.texto;
        if (c.leeInicial)
            EXPECT_EQ(v, c.numeroOCero) << c.texto;
        else
            EXPECT_EQ(v, -1.0) << "left untouched: " << c.texto;
    }
}

TEST(Lectura, NumerosSinDependerDelIdioma) {
    // In this locale the decimal mark is a comma, and a reader that followed it would stop at the
    // point in "2.75" and give 2. The comma must likewise end the number in "2,75".
    pruebas::LocaleTemporal es("es_ES.UTF-8");
    EXPECT_EQ(lectura::numeroOCero("2.75"), 2.75);
    EXPECT_EQ(lectura::numeroOCero("2,75"), 2.0);
}

TEST(Lectura, TextosWindows1252SePasanAUtf8) {
    struct Caso {
        std::string entrada;
        std::string salida;
    } casos[] = {
        {"EJE", "EJE"},
        {"Cuneta \xC3\xB1", "Cuneta \xC3\xB1"},  // already UTF-8
        {"Cuneta \xF1", "Cuneta \xC3\xB1"},      // windows-1252 n with tilde
        {"\x80 5", "\xE2\x82\xAC 5"},            // the euro sign
        {"\xC3", "\xC3\x83"},                    // a lone lead byte is not UTF-8
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lectura::aUtf8(c.entrada), c.salida);
}

}  // namespace

namespace {

// A text that printf writes in the C locale.
std::string conPrintf(const char* formato, double v) {
    // The longest text asked for is -DBL_MAX with eight decimals: a sign, 309 digits, the point
    // and 8 more, 319 characters in all.
    char texto[512];
    std::snprintf(texto, sizeof texto, formato, v);
    return texto;
}

}  // namespace

// The fast paths give the C library's values and texts, bit for bit.
TEST(Lectura, NumerosDeTokensComoLaBibliotecaC) {
    // A fixed seed, so that a failing case comes back on the next run.
    std::mt19937_64 azar(20261217);
    std::vector<std::string> textos = {
        "0",
        "-0",
        "12",
        "-12.5",
        ".5",
        "-.5",
        "5.",
        "1e5",
        "1E-3",
        "1e",
        "1e+",
        "2.5e+3x",
        "0x1A",
        "-0x1A",
        "1e400",
        "-1e400",
        "1e-400",
        "4e-320",
        "1.7976931348623157e308",
        "123456789012345678901234567890.125",
        "00012.340",
        "-",
        ".",
        "-.",
        "+5",
        "\v7",
        "1,5",
        "1.2.3",
        "9007199254740993",
        "0.1000000000000000055511151231257827",
        "2.2250738585072011e-308",
    };
    for (int i = 0; i < 20000; ++i) {
        // Random decimals of every size, and random bytes from a number's alphabet.
        if (i % 2 == 0) {
            // The random exponent spreads the values from tiny fractions to about 2^60, where a
            // plain uniform draw would leave nearly all at one size.
            const double v = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(azar),
                                        std::uniform_int_distribution<int>(-40, 60)(azar));
            // Seventeen significant digits identify any double exactly, while the other format
            // gives texts like those in files with three decimals.
            textos.push_back(conPrintf(i % 4 == 0 ? "%.17g" : "%0.3lf", v));
        } else {
            // These letters and signs make mostly malformed numbers, such as repeated points or
            // exponents without digits, where the two ways of reading could stop at different
            // places.
            const std::string alfabeto = "0123456789.-+eE x";
            std::string t;
            const int largo = std::uniform_int_distribution<int>(1, 12)(azar);
            for (int k = 0; k < largo; ++k)
                t += alfabeto[std::uniform_int_distribution<size_t>(0, alfabeto.size() - 1)(azar)];
            textos.push_back(t);
        }
    }
    for (const std::string& t : textos) {
        // The token ends at the first blank, as the readers split lines.
        const std::string linea = t + " 99";
        const std::string_view token(linea.data(), std::min(t.find(' '), t.size()));
        // The null-terminated overload gives the reference, and the string_view one is compared
        // with it.
        const double esperado = lectura::numeroOCero(linea.c_str());
        const double leido = lectura::numeroOCero(token);
        // Compares the bytes because == would take -0.0 and 0.0 for equal.
        EXPECT_EQ(std::memcmp(&esperado, &leido, sizeof leido), 0) << t;
        // Both start at the same value, so after a failed reading the comparison below also shows
        // that neither was touched.
        double a = -1.0, b = -1.0;
        EXPECT_EQ(lectura::leeNumeroInicial(linea.c_str(), a), lectura::leeNumeroInicial(token, b)) << t;
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << t;
        // A short decimal is kept by a file of three decimals as it is.
        if (lectura::esDecimalCorto(token, 3)) {
            EXPECT_EQ(conPrintf("%0.3lf", leido),
                      conPrintf("%0.3lf", std::strtod(conPrintf("%0.3lf", leido).c_str(), nullptr)));
            // A token accepted as short must survive writing with three decimals and reading back
            // as the very same double, which lets its value be kept without going through the
            // text.
            EXPECT_EQ(std::strtod(conPrintf("%0.3lf", leido).c_str(), nullptr), leido) << t;
        }
    }
    // Short means an optional minus, at least one digit before the point and no more than the
    // given number of decimals. The refusals below cover a fourth decimal, an exponent, a plus
    // sign, a missing whole part and a lone minus.
    EXPECT_TRUE(lectura::esDecimalCorto("-12.345", 3));
    EXPECT_TRUE(lectura::esDecimalCorto("7", 3));
    EXPECT_TRUE(lectura::esDecimalCorto("7.", 3));
    EXPECT_FALSE(lectura::esDecimalCorto("7.0001", 3));
    EXPECT_FALSE(lectura::esDecimalCorto("1e3", 3));
    EXPECT_FALSE(lectura::esDecimalCorto("+1", 3));
    EXPECT_FALSE(lectura::esDecimalCorto(".5", 3));
    EXPECT_FALSE(lectura::esDecimalCorto("-", 3));
}

TEST(Lectura, TextosYRedondeosComoPrintf) {
    std::mt19937_64 azar(7);
    // Halves such as 0.5, 1.5 and 2.5 are exact ties for "%.0lf" and go to the even digit: 0, 2
    // and 2. 4503599627370495.5 is 2^52 - 0.5, the largest double with a half. The last rows hold
    // the extremes of the type, down to the smallest positive double.
    std::vector<double> valores = {0.0,      -0.0,       0.5,
                                   1.5,      2.5,        -2.5,
                                   0.125,    0.375,      -0.0004,
                                   0.0005,   1e-7,       1e300,
                                   -1e22,    1e15 + 0.5, 8796093022208.001953125,
                                   123.4565, 55.555,     4503599627370495.5,
                                   DBL_MAX,  -DBL_MAX,   DBL_MIN,
                                   5e-324};
    for (int i = 0; i < 20000; ++i) {
        // Exact ties of the last digit, and values of every magnitude.
        if (i % 3 == 0)
            valores.push_back(std::uniform_int_distribution<long>(-1000000, 1000000)(azar) / 8.0 / 1000.0);
        else
            valores.push_back(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(azar),
                                         std::uniform_int_distribution<int>(-30, 80)(azar)));
    }
    // Every value goes through every format, varying width and decimals; "%lf" means six decimals
    // and "%.0lf" writes no point.
    const char* formatos[] = {"%0.3lf", "%10.3lf", "%8.3lf", "%9.3lf", "%8.6lf", "%lf", "%15.8lf", "%.0lf"};
    for (double v : valores) {
        for (const char* f : formatos) {
            std::string texto;
            ASSERT_TRUE(lectura::textoReleible(f, v, texto)) << f << " " << v;
            EXPECT_EQ(texto, conPrintf(f, v)) << f;
            // Must equal the printed text read back, sign of zero included: -0.0004 is written
            // "-0.000" with three decimals and returns as -0.0.
            const double guardado = lectura::comoSeGuarda(f, v);
            const double esperado = std::strtod(conPrintf(f, v).c_str(), nullptr);
            EXPECT_EQ(std::memcmp(&guardado, &esperado, sizeof esperado), 0) << f << " " << texto;
        }
    }
    // Formats the fast path does not take still work as printf does.
    std::string texto;
    // The 0 flag fills with zeros instead of blanks, so "3.50" grows to eight characters.
    EXPECT_TRUE(lectura::textoReleible("%08.2lf", 3.5, texto));
    EXPECT_EQ(texto, "00003.50");
    EXPECT_TRUE(lectura::textoReleible("%.3e", 1234.5, texto));
    // 1234.5 lies exactly between 1.234e+03 and 1.235e+03, and the tie goes to the even digit.
    EXPECT_EQ(texto, "1.234e+03");
}
