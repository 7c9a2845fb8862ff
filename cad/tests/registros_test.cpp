// The buffer record and the stream record of every kind: byte layouts (read
// back by an independent Python reader), round trips, and records that are
// cut short or lie about their counts.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/registro.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/texto.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

using namespace cad;
using Bytes = std::vector<uint8_t>;

// The buffer is sized from getTamanoDatos() before writing, so a size that is too small makes the
// writer fail, and one that is too large leaves escritos() short of it. Each test that calls this
// therefore also checks that the announced size is exact.
Bytes datosDe(const Figura& f) {
    Bytes b(f.getTamanoDatos());
    EscritorBytes escritor(b.data(), b.size());
    f.guardaDatos(escritor);
    EXPECT_TRUE(escritor.ok());
    EXPECT_EQ(escritor.escritos(), b.size());
    return b;
}

// The stream counterpart of datosDe. No size is known beforehand here, so the tests look at the
// length of the returned string.
std::string flujoDe(const Figura& f) {
    std::ostringstream salida;
    f.guarda(salida);
    EXPECT_TRUE(salida.good());
    return salida.str();
}

// --- Sample figures, one of each kind ---

Puntos* puntosDeMuestra() {
    // The sample functions return a raw pointer that the caller owns. The tests put it straight
    // into a unique_ptr.
    Puntos* p = new Puntos(2);
    p->insertaPunto({1.5, -2.25, 3});
    p->insertaPunto({4, 5, 6.5});
    // Only the first point gets a label. The second keeps an empty one, which still takes up its
    // terminator in both kinds of record.
    p->setEtiqueta(0, "A");
    p->setAtributo(7);
    p->setIndiceColor(3);
    p->setFlags(FIGURA_SELECCIONABLE | FIGURA_SELECCIONADA);
    return p;
}

Lineas* lineasDeMuestra() {
    // No labels are set, yet the buffer record still holds one empty label for each of the four
    // end points, which gives the "+ 4" in the size table.
    Lineas* l = new Lineas(4);
    l->insertaLinea({0, 0, 0}, {1, 2, 3});
    l->insertaLinea({-1, -2, -3}, {0.125, 0.25, 0.5});
    l->setColorRGBA(1, 2, 3, 4);
    return l;
}

Polilinea* polilineaDeMuestra() {
    Polilinea* p = new Polilinea(3);
    // The bulges are positive, zero and negative, and the middle vertex has no label, so a value
    // that slips by one vertex changes the result.
    p->anadeVertice({0, 0, 1}, 0.5, "p1");
    p->anadeVertice({10, 0, 2}, 0);
    p->anadeVertice({10, 10, 3}, -1, "p3");
    p->setCerrada(true);
    p->setGrosor(2.5f);
    p->setAtributo(-9);
    p->setFlags(FIGURA_EDITABLE);
    return p;
}

Poligono* poligonoDeMuestra() {
    // The source polyline is destroyed on return, so the polygon must not depend on it afterwards.
    std::unique_ptr<Polilinea> p(polilineaDeMuestra());
    return new Poligono(*p);
}

Segmento* segmentoDeMuestra() {
    Segmento* s = new Segmento({1, 2, 3}, {-4, -5, -6});
    s->setAtributo(2);
    return s;
}

Circulo* circuloDeMuestra() {
    Circulo* c = new Circulo({5, 5, 7}, 2);
    c->setIndiceColor(200);
    return c;
}

// The start lies 3 from the centre while the radius is set to 7. The buffer record stores the 7,
// but the stream record has no radius, so the two kinds of record can be told apart by what comes
// back.
Arco* arcoDeMuestra() {
    Arco* a = new Arco();
    a->setInicio({3, 0, 0});
    a->setFin({0, 3, 0});
    a->setCentro({0, 0, 0});
    a->setRadio(7);  // deliberately not |start - centre|
    return a;
}

Texto* textoDeMuestra() {
    // The text has a line feed and a two-byte character: "dos\n" is 4 bytes and "líneas" is 7. Its
    // buffer field is preceded by a length, so unlike a label it can hold a line feed unchanged.
    Texto* t = new Texto({1, 1, 0}, "dos\nlíneas", 2, 1);
    t->setIndiceColor(1);
    t->setAngulo(30);
    t->setAlineacionVertical(2);
    t->setAlturaPixels(12);
    t->setSeparacionPixels(3);
    t->setModo(Texto::MODO_PANTALLA);
    t->setDato(-4);
    t->setMarco(true);
    return t;
}

// Both functions build a new figure on every call, so a test may alter or overwrite one without
// affecting the next.
struct Muestra {
    const char* nombre;
    std::function<Figura*()> crea;
    // A figure of the same class with other contents, to read into.
    std::function<Figura*()> otra;
};

// The order matters: TamanosPorClase matches its own table to this one by index, so a new sample
// has to be inserted at the same position in both. The names also become file names in the Python
// test.
const Muestra MUESTRAS[] = {
    {"puntos", puntosDeMuestra,
     [] {
         // One point instead of two, so reading into it has to change the number of points as well
         // as their values.
         return new Puntos(std::vector<Punto3D>{{9, 9, 9}});
     }},
    {"lineas", lineasDeMuestra, [] { return new Lineas(); }},
    {"polilinea", polilineaDeMuestra,
     [] {
         Polilinea* p = new Polilinea();
         p->anadeVertice({7, 7, 7}, 0.25, "x");
         return p;
     }},
    {"poligono", poligonoDeMuestra, [] { return new Poligono(Polilinea()); }},
    {"segmento", segmentoDeMuestra,
     [] {
         return new Segmento({8, 8, 8}, {9, 9, 9});
     }},
    {"circulo", circuloDeMuestra,
     [] {
         return new Circulo({1, 1, 1}, 1);
     }},
    {"arco", arcoDeMuestra, [] { return new Arco(); }},
    {"texto", textoDeMuestra, [] { return new Texto(); }},
};

// --- Exact bytes ---

TEST(RegistroDatos, PuntosConEtiquetasAYVacia) {
    Puntos p(2);
    p.insertaPunto({1, 2, 3});
    p.insertaPunto({4, 5, 6});
    p.setEtiqueta(0, "A");
    p.setEtiqueta(1, "");
    // Four different bytes, so that any mistake in byte order shows up; they are expected below as
    // 4, 3, 2, 1.
    p.setAtributo(0x01020304);
    p.setIndiceColor(1);
    p.setFlags(0x80000001u);
    const Bytes b = datosDe(p);
    // 20 bytes of common fields, 4 for the count, 2 * 24 for the points, and 3 for the labels
    // "A\n" and "\n".
    ASSERT_EQ(b.size(), 75u);
    ASSERT_EQ(p.getTamanoDatos(), 75u);
    // Five little-endian words: kind, flags, attribute, colour and colour index. The flags
    // 0x80000001 appear as 1, 0, 0, 0x80.
    const Bytes base = {1, 0, 0, 0, 1, 0, 0, 0x80, 4, 3, 2, 1, 0xFF, 0, 0, 0xFF, 1, 0, 0, 0};
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 20), base);
    EXPECT_EQ(Bytes(b.begin() + 20, b.begin() + 24), (Bytes{2, 0, 0, 0}));
    // 1.0 as a little-endian double.
    EXPECT_EQ(Bytes(b.begin() + 24, b.begin() + 32), (Bytes{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    // The z of the second point starts at 24 + 24 + 16 = 64. Its bits are put together byte by
    // byte with shifts, so the check does not depend on the byte order of the machine running it.
    double z2;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<uint64_t>(b[static_cast<size_t>(64 + i)]) << (8 * i);
    std::memcpy(&z2, &bits, 8);
    EXPECT_EQ(z2, 6.0);
    // In the buffer record each label ends in a line feed, 0x0A, so the empty second label is a
    // lone terminator.
    EXPECT_EQ(Bytes(b.end() - 3, b.end()), (Bytes{0x41, 0x0A, 0x0A}));
}

TEST(RegistroDatos, TamanosPorClase) {
    // The circle's 52 bytes are 20 + 24 + 8 for the common fields, centre and radius. The arc's
    // 100 are 20 + 3 * 24 + 8, radius included.
    struct Fila {
        const char* nombre;
        size_t tamano;
    };
    // Polyline: 20 + 4 + 3*24 + ("p1\n" "\n" "p3\n") + 4 + 3*8 + 1.
    // Segment: two points. Text: point, angle, height, six words, frame
    // byte, text length and "dos\nlíneas" (11 bytes in UTF-8).
    const Fila filas[] = {{"puntos", 20 + 4 + 48 + 3},
                          {"lineas", 20 + 4 + 96 + 4},
                          {"polilinea", 20 + 4 + 72 + 7 + 29},
                          {"poligono", 20 + 4 + 72 + 7 + 29},
                          {"segmento", 20 + 48},
                          {"circulo", 52},
                          {"arco", 100},
                          {"texto", 20 + 24 + 16 + 24 + 1 + 4 + 11}};
    // Rows are matched to the samples by position; the name in a row serves only for the failure
    // message.
    for (size_t i = 0; i < std::size(filas); ++i) {
        std::unique_ptr<Figura> f(MUESTRAS[i].crea());
        EXPECT_EQ(f->getTamanoDatos(), filas[i].tamano) << filas[i].nombre;
        EXPECT_EQ(datosDe(*f).size(), filas[i].tamano) << filas[i].nombre;
    }
}

TEST(RegistroFlujo, CabeceraYTextoDeDoceBytes) {
    std::unique_ptr<Texto> t(textoDeMuestra());
    const std::string s = flujoDe(*t);
    ASSERT_EQ(s.size(), 12u);
    // The stream record of a text is just the header: the magic, kind 8 and a zero label word. The
    // length is passed explicitly because a plain literal would end at its first zero byte.
    EXPECT_EQ(s, std::string("UGIF\x08\0\0\0\0\0\0\0", 12));
    std::unique_ptr<Puntos> p(puntosDeMuestra());
    const std::string q = flujoDe(*p);
    // The last header word is 1 here because the set has a label. That word tells whether labels
    // follow the points.
    EXPECT_EQ(q.substr(0, 12), std::string("UGIF\x01\0\0\0\x01\0\0\0", 12));
    // n, two points, "A\0", "\0".
    EXPECT_EQ(q.size(), 12u + 4 + 48 + 3);
    // Stream labels end in a zero byte, where buffer labels end in a line feed.
    EXPECT_EQ(q.substr(q.size() - 3), std::string("A\0\0", 3));
}

// --- The independent reader ---

std::string real(double v) { return plataforma::formatea("%.17g", v); }

// The coordinates go through real(), whose 17 significant digits are enough to tell any two
// different doubles apart, so comparing the text amounts to comparing the values.
std::string punto(const Punto3D& p) { return "(" + real(p.x) + "," + real(p.y) + "," + real(p.z) + ")"; }

// The fields that open every buffer record, in record order. The Python output is compared as a
// whole string, so spacing and number formats here must match the reader's exactly.
std::string base(const Figura& f) {
    return plataforma::formatea("tipo=%d flags=0x%x atributo=%d color=0x%08x indice=%d", f.getTipo(), f.getFlags(),
                                f.getAtributo(), f.getColor().getValor(), f.getIndiceColor());
}

// Buffer records carry the labels even when all are empty, so esperadoDatos passes true; stream
// records carry them only when hayEtiquetas() says so. The labels "A" and "" are shown as [A|].
std::string cuerpoPuntos(const Puntos& p, bool conEtiquetas) {
    std::string s = plataforma::formatea(" n=%d puntos=", p.getNumPuntos());
    for (int i = 0; i < p.getNumPuntos(); ++i)
        s += punto(p.getPunto(i));
    if (conEtiquetas) {
        s += " etiquetas=[";
        for (int i = 0; i < p.getNumPuntos(); ++i)
            s += (i > 0 ? "|" : "") + p.getEtiqueta(i);
        s += "]";
    }
    return s;
}

// One bulge is listed for each point. The sample polyline gives "curvaturas=[0.5,0,-1] cerrada=1".
std::string curvaturas(const Polilinea& p) {
    std::string s = "curvaturas=[";
    for (int i = 0; i < p.getNumPuntos(); ++i)
        s += (i > 0 ? "," : "") + real(p.getCurvatura(i));
    return s + "] cerrada=" + (p.esCerrada() ? "1" : "0");
}

// What the reader should find in each record of figure f.
std::string esperadoDatos(const std::string& nombre, const Figura& f) {
    std::string s = nombre + ".buf " + base(f);
    // Polilinea has to be tried before Puntos: a polyline is also a point set, and the other order
    // would leave out its width, bulges and closed mark.
    if (auto p = dynamic_cast<const Polilinea*>(&f)) {
        s += cuerpoPuntos(*p, true) + " grosor=" + real(p->getGrosor()) + " " + curvaturas(*p);
    } else if (auto q = dynamic_cast<const Puntos*>(&f)) {
        s += cuerpoPuntos(*q, true);
    } else if (auto c = dynamic_cast<const Circulo*>(&f)) {
        s += " centro=" + punto(c->getCentro()) + " radio=" + real(c->getRadio());
    } else if (auto a = dynamic_cast<const Arco*>(&f)) {
        s += " inicio=" + punto(a->getInicio()) + " fin=" + punto(a->getFin()) + " centro=" + punto(a->getCentro()) +
             " radio=" + real(a->getRadio());
    } else if (auto g = dynamic_cast<const Segmento*>(&f)) {
        Punto3D a, b;
        g->getPuntos(a, b);
        s += " primero=" + punto(a) + " segundo=" + punto(b);
    } else if (auto t = dynamic_cast<const Texto*>(&f)) {
        // The text is inserted as it is, so the line feed in the sample splits its expected output
        // over two lines.
        s += " punto=" + punto(t->getPuntoReferencia()) + " angulo=" + real(t->getAngulo()) +
             " altura=" + real(t->getAltura()) +
             plataforma::formatea(" pixels=%d separacion=%d alineacion=%d vertical=%d modo=%d dato=%d marco=%d",
                                  t->getAlturaPixels(), t->getSeparacionPixels(), t->getAlineacion(),
                                  t->getAlineacionVertical(), t->getModo(), t->getDato(), t->getMarco() ? 1 : 0) +
             " texto=[" + t->getTexto() + "]";
    }
    // Zero bytes left over: the reader must have used up the record exactly with the fields above.
    return s + " resto=0";
}

// A stream record keeps less than a buffer record: no flags, attribute, colour or line width, and
// no radius for an arc. Of the common fields only the kind remains, next to the label mark.
std::string esperadoFlujo(const std::string& nombre, const Figura& f) {
    std::string s = nombre + ".ugif magia=UGIF" +
                    plataforma::formatea(" tipo=%d etiquetas=%d", f.getTipo(), f.hayEtiquetas() ? 1 : 0);
    if (auto p = dynamic_cast<const Polilinea*>(&f)) {
        // The stream stores a bulge count of its own, m, apart from the point count n. What the
        // program writes has both equal, so the sample gives n=3 and m=3.
        s += cuerpoPuntos(*p, p->hayEtiquetas()) + plataforma::formatea(" m=%d ", p->getNumPuntos()) + curvaturas(*p);
    } else if (auto q = dynamic_cast<const Puntos*>(&f)) {
        s += cuerpoPuntos(*q, q->hayEtiquetas());
    } else if (auto g = dynamic_cast<const Segmento*>(&f)) {
        Punto3D a, b;
        g->getPuntos(a, b);
        s += " primero=" + punto(a) + " segundo=" + punto(b);
    } else if (auto c = dynamic_cast<const Circulo*>(&f)) {
        s += " centro=" + punto(c->getCentro()) + " radio=" + real(c->getRadio());
    } else if (auto a = dynamic_cast<const Arco*>(&f)) {
        s += " inicio=" + punto(a->getInicio()) + " fin=" + punto(a->getFin()) + " centro=" + punto(a->getCentro());
    }
    return s + " resto=0";
}

TEST(RegistroPython, ElLectorIndependienteEncuentraLosCampos) {
    // The command tries out the interpreter and its struct module together, and any exit status
    // other than 0 counts as not available.
    QUORVEL_REQUIERE_COMPROBADOR(std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0,
                                 "python3 no disponible");
    pruebas::CarpetaTemporal carpeta;
    std::string ficheros, esperado;
    for (const Muestra& m : MUESTRAS) {
        std::unique_ptr<Figura> f(m.crea());
        const Bytes d = datosDe(*f);
        ASSERT_TRUE(pruebas::escribeTexto(carpeta / (std::string(m.nombre) + ".buf"), std::string(d.begin(), d.end())));
        ASSERT_TRUE(pruebas::escribeTexto(carpeta / (std::string(m.nombre) + ".ugif"), flujoDe(*f)));
        // The / that joins folder and name binds tighter than +, so each path is complete before
        // it is appended. The order, buffer file and then stream file for each sample, must be the
        // same as that of the expected lines.
        ficheros += " " + carpeta / (std::string(m.nombre) + ".buf") + " " +
                    carpeta / (std::string(m.nombre) + ".ugif");
        esperado += esperadoDatos(m.nombre, *f) + "\n" + esperadoFlujo(m.nombre, *f) + "\n";
    }
    const std::string salida = carpeta / "salida.txt";
    // Error output is redirected after standard output, so both land in the same file and a
    // failing script's message can be shown by the assertion below.
    const std::string orden = std::string("python3 ") + QUORVEL_TEST_DATA + "/lee_registros.py" + ficheros + " > " +
                              salida + " 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << pruebas::leeTexto(salida);
    EXPECT_EQ(pruebas::leeTexto(salida), esperado);
}

// --- Round trips ---

TEST(RegistroDatos, IdaYVueltaDeCadaClase) {
    for (const Muestra& m : MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        const Bytes d = datosDe(*f);
        // The target starts with other contents, so a field the reader forgets to fill in keeps a
        // wrong value and is noticed.
        std::unique_ptr<Figura> leida(m.otra());
        LectorBytes lector(d.data(), d.size());
        ASSERT_TRUE(leida->leeDatos(lector));
        EXPECT_EQ(lector.leidos(), d.size());
        // Kind and flags come from whoever builds the figure, not from the reader.
        EXPECT_EQ(leida->getTipo(), f->getTipo());
        // The flags take up bytes 4 to 7 of the record, so without this line the byte comparison
        // that follows would fail.
        leida->setFlags(f->getFlags());
        // Writing the figure again compares every field of the record at once, including those
        // with no getter check below.
        EXPECT_EQ(datosDe(*leida), d);
        EXPECT_EQ(leida->getColor().getValor(), f->getColor().getValor());
        EXPECT_EQ(leida->getIndiceColor(), f->getIndiceColor());
        EXPECT_EQ(leida->getAtributo(), f->getAtributo());
    }
}

// A reader of several figures reads the header of a segment, circle, arc or
// text itself and passes the body on; point sets read their own header.
void leeFlujo(Figura& f, std::istream& flujo) {
    const int tipo = f.getTipo();
    if (tipo == TIPO_SEGMENTO || tipo == TIPO_CIRCULO || tipo == TIPO_ARCO || tipo == TIPO_TEXTO) {
        // This moves the stream past the header, so that lee() starts at the first byte of the
        // body.
        const CabeceraFigura cabecera = leeCabeceraFigura(flujo);
        EXPECT_EQ(cabecera.tipo, tipo);
    }
    f.lee(flujo);
}

TEST(RegistroFlujo, IdaYVueltaDeCadaClase) {
    for (const Muestra& m : MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        const std::string s = flujoDe(*f);
        std::unique_ptr<Figura> leida(m.otra());
        std::istringstream entrada(s);
        leeFlujo(*leida, entrada);
        // The reader has to stop right after the record. tellg() gives -1 on a stream that has
        // failed, so a read that ran past the end is caught too.
        EXPECT_EQ(entrada.tellg(), static_cast<std::streampos>(s.size()));
        // A text's record has no body, so there are no contents to compare.
        if (f->getTipo() != TIPO_TEXTO) {
            EXPECT_EQ(flujoDe(*leida), s);
        }
    }
}

TEST(RegistroFlujo, ElArcoReleeSuRadioDelInicioYElCentro) {
    struct Fila {
        Punto3D inicio, centro;
        double radio;
    };
    // In the second row the differences are 4 - 1 = 3 and 7 - 3 = 4, hence a radius of 5. In the
    // last row start and centre coincide and the radius is 0.
    const Fila filas[] = {{{3, 0, 0}, {0, 0, 0}, 3}, {{4, 7, 0}, {1, 3, 0}, 5}, {{1, 1, 1}, {1, 1, 1}, 0}};
    for (const Fila& f : filas) {
        Arco a;
        a.setInicio(f.inicio);
        a.setCentro(f.centro);
        // A radius that matches no row, so the value read back can only come from the points.
        a.setRadio(7);
        std::istringstream entrada(flujoDe(a));
        Arco leido;
        leeFlujo(leido, entrada);
        EXPECT_DOUBLE_EQ(leido.getRadio(), f.radio);
    }
}

TEST(RegistroFlujo, VariasFigurasSeguidas) {
    std::unique_ptr<Polilinea> p(polilineaDeMuestra());
    std::unique_ptr<Circulo> c(circuloDeMuestra());
    std::unique_ptr<Puntos> q(puntosDeMuestra());
    // Records follow each other with no separator or length, so a reader that takes one byte too
    // many or too few leaves the next one without a valid header.
    std::istringstream entrada(flujoDe(*p) + flujoDe(*c) + flujoDe(*q));
    Polilinea p2;
    Circulo c2;
    Puntos q2;
    leeFlujo(p2, entrada);
    leeFlujo(c2, entrada);
    leeFlujo(q2, entrada);
    EXPECT_EQ(p2.getNumPuntos(), 3);
    EXPECT_EQ(c2.getRadio(), 2);
    EXPECT_EQ(q2.getEtiqueta(0), "A");
}

// --- Labels that contain their own terminator ---

TEST(Etiquetas, UnSaltoDeLineaEnUnaEtiquetaNoDesordenaElRegistro) {
    Polilinea p;
    // Taken literally, this line feed would end the label early and shift all the fields after it.
    // It comes back as a space instead, and the width and bulges checked below show that nothing
    // moved.
    p.anadeVertice({1, 1, 1}, 0.5, "dos\nlineas");
    p.anadeVertice({2, 2, 2}, -0.5, "b");
    p.setGrosor(3);
    const Bytes d = datosDe(p);
    Polilinea leida;
    LectorBytes lector(d.data(), d.size());
    ASSERT_TRUE(leida.leeDatos(lector));
    EXPECT_EQ(lector.restantes(), 0u);
    EXPECT_EQ(leida.getEtiqueta(0), "dos lineas");
    EXPECT_EQ(leida.getEtiqueta(1), "b");
    EXPECT_EQ(leida.getGrosor(), 3.0f);
    EXPECT_EQ(leida.getCurvatura(1), -0.5);

    // The same check for the stream, whose terminator is the zero byte. The length 8 is given so
    // that the string keeps the zero in its middle.
    p.setEtiqueta(0, std::string("con\0nulo", 8));
    std::istringstream entrada(flujoDe(p));
    Polilinea deFlujo;
    deFlujo.lee(entrada);
    EXPECT_EQ(deFlujo.getEtiqueta(0), "con nulo");
    EXPECT_EQ(deFlujo.getEtiqueta(1), "b");
    EXPECT_EQ(deFlujo.getCurvatura(1), -0.5);
}

// --- Records cut short or lying ---

TEST(RegistroDatos, CortadoEnCualquierPuntoNoCambiaNada) {
    for (const Muestra& m : MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        const Bytes d = datosDe(*f);
        // Tries every proper prefix, from no bytes at all to all but the last one.
        for (size_t largo = 0; largo < d.size(); ++largo) {
            std::unique_ptr<Figura> destino(m.otra());
            const Bytes antes = datosDe(*destino);
            // A copy of exactly `largo` bytes, so the sanitizer sees any read past it.
            std::unique_ptr<uint8_t[]> trozo(new uint8_t[largo + 1]);
            std::memcpy(trozo.get(), d.data(), largo);
            LectorBytes lector(trozo.get(), largo);
            EXPECT_FALSE(destino->leeDatos(lector)) << largo;
            // A failed read must leave the target as it was, so a reader cannot store fields in
            // the figure while later ones may still be missing.
            EXPECT_EQ(datosDe(*destino), antes) << largo;
        }
    }
}

// Overwrites four bytes in place, lowest first, as the records store their words. The caller makes
// sure that pos + 4 fits.
void ponU32(Bytes& b, size_t pos, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[pos + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(RegistroDatos, CuentasQueMienten) {
    std::unique_ptr<Polilinea> p(polilineaDeMuestra());
    const Bytes d = datosDe(*p);
    // 4 is one more than the real count, and 0xFFFFFFFF is -1 if taken as signed. 0x0AAAAAAB * 24
    // is 2^32 + 8, which wraps to 8 in 32-bit arithmetic, so a size check done that way would let
    // it through.
    for (uint32_t n : {4u, 1000u, 0xFFFFFFFFu, 0x0AAAAAABu}) {
        Bytes falso = d;
        // The count comes right after the 20 bytes of common fields. With 4 points, the extra one
        // takes 24 of the 36 bytes behind the real three, and the 12 left cannot hold the labels,
        // width and bulges.
        ponU32(falso, 20, n);
        Polilinea destino;
        LectorBytes lector(falso.data(), falso.size());
        EXPECT_FALSE(destino.leeDatos(lector)) << n;
        EXPECT_EQ(destino.getNumPuntos(), 0);
    }
    // The last label without its line feed.
    std::unique_ptr<Puntos> q(puntosDeMuestra());
    Bytes sinFin = datosDe(*q);
    // The second label is empty, so this removes its only byte. A label without a terminator is an
    // error here, while the stream reader accepts one cut off by the end of the stream.
    sinFin.pop_back();
    Puntos otro;
    LectorBytes sinTerminador(sinFin.data(), sinFin.size());
    EXPECT_FALSE(otro.leeDatos(sinTerminador));
    EXPECT_EQ(otro.getNumPuntos(), 0);
}

TEST(RegistroFlujo, CabeceraInvalida) {
    struct Fila {
        std::string datos;
    };
    std::unique_ptr<Puntos> p(puntosDeMuestra());
    std::string otraMagia = flujoDe(*p);
    otraMagia[3] = 'X';
    std::string otroTipo = flujoDe(*p);
    otroTipo[4] = 3;  // a line-set record read as a point set
    // The first three rows are shorter than the 12-byte header, the third by a single byte. The
    // other three are long enough and fail on the magic or on the kind.
    const Fila filas[] = {{""},        {"UGI"},    {std::string("UGIF\x01\0\0\0\0\0\0", 11)},
                          {otraMagia}, {otroTipo}, {"PK\x03\x04 no es una figura"}};
    for (const Fila& f : filas) {
        std::unique_ptr<Puntos> destino(puntosDeMuestra());
        // A label the sample does not have, so the checks below can tell an untouched figure from
        // one that was cleared or filled again.
        destino->setEtiqueta(1, "intacta");
        std::istringstream entrada(f.datos);
        try {
            destino->lee(entrada);
            ADD_FAILURE() << "sin error: " << f.datos.size();
        } catch (const char* mensaje) {
            // Errors are thrown as plain C strings, so the handler must catch const char*; a
            // std::exception handler would not see them.
            EXPECT_STREQ(mensaje, "Cabecera de la figura invalida");
        }
        EXPECT_EQ(destino->getTipo(), TIPO_PUNTOS);
        EXPECT_EQ(destino->getNumPuntos(), 2);
        EXPECT_EQ(destino->getEtiqueta(1), "intacta");
    }
}

TEST(RegistroFlujo, CuerpoIncompletoNoCambiaNada) {
    for (const Muestra& m : MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        const std::string s = flujoDe(*f);
        // Point sets check their own header inside lee(); for the other kinds the test reads it
        // first, with the same split as in leeFlujo.
        const bool propiaCabecera = dynamic_cast<Puntos*>(f.get()) != nullptr;
        for (size_t largo = 0; largo < s.size(); ++largo) {
            std::unique_ptr<Figura> destino(m.otra());
            const std::string antes = flujoDe(*destino);
            std::istringstream entrada(s.substr(0, largo));
            if (!propiaCabecera) {
                // Segment, circle, arc, text: the body alone is passed on.
                if (largo < TAMANO_CABECERA_FIGURA)
                    continue;
                leeCabeceraFigura(entrada);
            }
            bool fallo = false;
            try {
                destino->lee(entrada);
            } catch (const char*) {
                fallo = true;
            }
            if (fallo) {
                EXPECT_EQ(flujoDe(*destino), antes) << largo;
                continue;
            }
            // Only a text (no body) and a point set cut inside its labels read on.
            const bool cortaEtiquetas = propiaCabecera && f->hayEtiquetas() && f->getTipo() != TIPO_POLILINEA &&
                                        f->getTipo() != TIPO_POLIGONO;
            // A polyline or polygon cannot read on after a cut in its labels, because the bulge
            // count, the bulges and the closed byte come after them and would be missing.
            EXPECT_TRUE(f->getTipo() == TIPO_TEXTO || cortaEtiquetas) << largo;
        }
    }
}

TEST(RegistroFlujo, EtiquetaCortadaPorElFinalDelFlujo) {
    // Three points go into a set built with 2 and three are read back, so the argument is neither
    // a limit nor a starting count.
    Puntos p(2);
    p.insertaPunto({1, 1, 1});
    p.insertaPunto({2, 2, 2});
    p.insertaPunto({3, 3, 3});
    p.setEtiqueta(0, "A");
    p.setEtiqueta(1, "BC");
    const std::string s = flujoDe(p);  // ... "A\0BC\0\0"
    struct Fila {
        size_t quita;
        std::vector<std::string> etiquetas;
    };
    // The labels take 6 bytes. Removing 1 or 2 loses only terminators, removing 3 leaves "A\0B",
    // and removing 5 leaves "A". What was read of a label is kept, and labels that never arrived
    // are empty.
    const Fila filas[] = {{1, {"A", "BC", ""}}, {2, {"A", "BC", ""}}, {3, {"A", "B", ""}}, {5, {"A", "", ""}}};
    for (const Fila& f : filas) {
        std::istringstream entrada(s.substr(0, s.size() - f.quita));
        Puntos leido;
        leido.lee(entrada);
        ASSERT_EQ(leido.getNumPuntos(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(leido.getEtiqueta(i), f.etiquetas[static_cast<size_t>(i)]) << f.quita;
    }
}

TEST(RegistroFlujo, CuentaDePuntosQueMiente) {
    std::unique_ptr<Puntos> p(puntosDeMuestra());
    std::string s = flujoDe(*p);
    // A count of 3 needs 72 bytes of points, but only 51 follow the count: 48 of real points and 3
    // of labels.
    for (uint32_t n : {3u, 100000u, 0xFFFFFFFFu}) {
        // Offset 12 is the first word after the header, the point count. Each pass overwrites the
        // same four bytes, so one string serves for all the counts.
        for (int i = 0; i < 4; ++i)
            s[static_cast<size_t>(12 + i)] = static_cast<char>(n >> (8 * i));
        std::istringstream entrada(s);
        Puntos destino;
        try {
            destino.lee(entrada);
            ADD_FAILURE() << n;
        } catch (const char* mensaje) {
            // The header is valid here, so the message is the one for an incomplete record and not
            // the one for a bad header.
            EXPECT_STREQ(mensaje, "Registro de la figura incompleto");
        }
        EXPECT_EQ(destino.getNumPuntos(), 0);
    }
}

// A stream polyline whose bulge count differs from its point count.
std::string polilineaConCurvaturas(const std::vector<double>& curvaturas) {
    // Built field by field, because guarda() on a real polyline gives as many bulges as points.
    // The label word is 0, so the bulge count comes straight after the points.
    Bytes b;
    EscritorBytes e(b);
    e.u32(MAGIA_FIGURA);
    e.i32(TIPO_POLILINEA);
    e.i32(0);
    e.u32(3);
    for (int i = 0; i < 3; ++i)
        e.punto({static_cast<double>(i), 0, 0});
    e.u32(static_cast<uint32_t>(curvaturas.size()));
    for (double c : curvaturas)
        e.f64(c);
    // The closed byte comes after the last stored bulge, however many there are, and not after the
    // third.
    e.u8(1);
    return std::string(b.begin(), b.end());
}

TEST(RegistroFlujo, CurvaturasAjustadasAlNumeroDePuntos) {
    struct Fila {
        std::vector<double> leidas;
        std::vector<double> esperadas;
    };
    // Missing bulges are filled with 0 and surplus ones dropped: one bulge gives {0.5, 0, 0}, and
    // of five only the first three stay.
    const Fila filas[] = {
        {{}, {0, 0, 0}},
        {{0.5}, {0.5, 0, 0}},
        {{0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}},
        {{0.1, 0.2, 0.3, 0.4, 0.5}, {0.1, 0.2, 0.3}},
    };
    for (const Fila& f : filas) {
        std::istringstream entrada(polilineaConCurvaturas(f.leidas));
        Polilinea p;
        p.lee(entrada);
        ASSERT_EQ(p.getNumPuntos(), 3);
        EXPECT_TRUE(p.esCerrada());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p.getCurvatura(i), f.esperadas[static_cast<size_t>(i)]) << f.leidas.size();
        // Every later operation can use each vertex's bulge.
        p.invierteSentido();
        // The points are (0,0), (1,0) and (2,0), so the length is above zero even where all the
        // bulges are 0.
        EXPECT_GT(p.calculaLongitud(), 0);
    }
}

TEST(RegistroFlujo, EscribirEnUnFlujoQueFallaLanzaError) {
    std::unique_ptr<Polilinea> p(polilineaDeMuestra());
    std::ostringstream roto;
    // The stream is already broken before the first write, so the error must come from the header,
    // the first thing guarda() writes, and carry its message.
    roto.setstate(std::ios::badbit);
    try {
        p->guarda(roto);
        ADD_FAILURE();
    } catch (const char* mensaje) {
        EXPECT_STREQ(mensaje, "Error al guardar la cabecera de la figura");
    }
}

}  // namespace
