// The mesh, the empty figure that custom figures derive from, and the
// factory that turns a clipboard buffer back into a figure of any kind.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/figura_vacia.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"
#include "cad/portapapeles.h"
#include "cad/registro.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "figuras_prueba.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace {

using namespace cad;
using Bytes = std::vector<uint8_t>;

// Sizes the buffer with getTamanoDatos and then demands that guardaDatos fill it to the last byte.
// A figure whose announced size and written bytes disagree therefore fails in whichever test asks
// for its data, not just in a test about sizes.
Bytes datosDe(const Figura& f) {
    Bytes b(f.getTamanoDatos());
    EscritorBytes escritor(b.data(), b.size());
    f.guardaDatos(escritor);
    EXPECT_TRUE(escritor.ok());
    EXPECT_EQ(escritor.escritos(), b.size());
    return b;
}

// Numbers the 21 words of a face consecutively, first palabras, then triples, then pares, so that
// a word lost or out of place changes the sequence. A base of 100 gives 100 to 120.
CaraMalla caraNumerada(uint32_t base) {
    CaraMalla c{};
    uint32_t v = base;
    for (uint32_t& w : c.palabras)
        w = v++;
    for (auto& t : c.triples)
        for (uint32_t& w : t)
            w = v++;
    for (auto& p : c.pares)
        for (uint32_t& w : p)
            w = v++;
    return c;
}

// The caller owns the mesh. The middle point is the one with a label, so an empty label has to
// survive on either side of it. The second face starts at 0xFFFFFF00 to use words with the top bit
// set. Other tests count on exactly three points and two faces.
Malla* mallaDeMuestra() {
    Malla* m = new Malla();
    m->insertaPunto({0, 0, 0});
    m->insertaPunto({1, 0, 0});
    m->insertaPunto({0, 1, 2});
    m->setEtiqueta(1, "b");
    m->insertaCara(caraNumerada(100));
    m->insertaCara(caraNumerada(0xFFFFFF00u));
    return m;
}

// --- Mesh ---

TEST(Malla, ClonConDosCarasIgualesByteAByte) {
    std::unique_ptr<Malla> m(mallaDeMuestra());
    std::unique_ptr<Figura> copia(m->clona());
    // The exact class has to be settled first, because the static_cast below checks nothing at run
    // time.
    ASSERT_EQ(pruebas::claseDe(*copia), typeid(Malla));
    const Malla& c = static_cast<const Malla&>(*copia);
    EXPECT_EQ(c.getTipo(), TIPO_MALLA);
    ASSERT_EQ(c.getNumCaras(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(&c.getCara(i), &m->getCara(i), 84), 0) << i;
    // Points and faces are copied differently: the clone still shares its points with the
    // original, while its faces must outlive borraCaras on the original.
    EXPECT_TRUE(c.compartePuntosCon(*m));
    // The copy owns its faces.
    m->borraCaras();
    EXPECT_EQ(c.getNumCaras(), 2);
    EXPECT_NE(c.getReferencia(), nullptr);
    // The handler has to lead back to the clone; if it led to the original, an edit made through
    // the copy would change the wrong mesh.
    EXPECT_EQ(c.getModifica()->getFigura(), &c);
}

TEST(Malla, IntercambioNoTocaLasCaras) {
    std::unique_ptr<Malla> m(mallaDeMuestra());
    Malla otra;
    otra.insertaPunto({9, 9, 9});
    // Only the points change hands: 3 and 1 become 1 and 3, while the face counts stay at 2 and 0.
    m->intercambia(otra);
    EXPECT_EQ(m->getNumPuntos(), 1);
    EXPECT_EQ(otra.getNumPuntos(), 3);
    EXPECT_EQ(m->getNumCaras(), 2);
    EXPECT_EQ(otra.getNumCaras(), 0);
}

TEST(Malla, SinRegistroDeFlujo) {
    std::unique_ptr<Malla> m(mallaDeMuestra());
    std::ostringstream salida;
    m->guarda(salida);
    EXPECT_TRUE(salida.str().empty());
    // The stream holds text that a reader could consume. A position of 0 afterwards shows that lee
    // took nothing and left the stream usable, since tellg gives -1 on a failed stream.
    std::istringstream entrada("UGIF");
    m->lee(entrada);
    EXPECT_EQ(m->getNumPuntos(), 3);
    EXPECT_EQ(entrada.tellg(), 0);
}

TEST(Malla, RegistroConSusCarasLeidoPorElLectorIndependiente) {
    QUORVEL_REQUIERE_COMPROBADOR(std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0,
                                 "python3 no disponible");
    std::unique_ptr<Malla> m(mallaDeMuestra());
    const Bytes d = datosDe(*m);
    // Base record 20, point count 4, three points of 24 bytes, labels 4, face count 4 and two
    // faces of 84: 272 bytes.
    EXPECT_EQ(d.size(), 20u + 4 + 3 * 24 + 4 + 4 + 2 * 84);  // labels "\n" "b\n" "\n"
    pruebas::CarpetaTemporal carpeta;
    ASSERT_TRUE(pruebas::escribeTexto(carpeta / "malla.buf", std::string(d.begin(), d.end())));
    const std::string salida = carpeta / "salida.txt";
    const std::string orden = std::string("python3 ") + QUORVEL_TEST_DATA + "/lee_registros.py " +
                              (carpeta / "malla.buf") + " > " + salida;
    ASSERT_EQ(std::system(orden.c_str()), 0);
    std::string caras;
    // Builds the expected text from the same two bases as mallaDeMuestra: words joined by commas
    // and faces by a semicolon, as in "100,...,120;4294967040,...,4294967060". The words are
    // printed unsigned.
    for (uint32_t base : {100u, 0xFFFFFF00u}) {
        caras += caras.empty() ? "" : ";";
        for (uint32_t k = 0; k < 21; ++k)
            caras += (k ? "," : "") + std::to_string(static_cast<uint32_t>(base + k));
    }
    const std::string texto = pruebas::leeTexto(salida);
    // The space after the 9 keeps a type such as 90 from matching.
    EXPECT_NE(texto.find("tipo=9 "), std::string::npos) << texto;
    EXPECT_NE(texto.find("etiquetas=[|b|] caras=[" + caras + "] resto=0"), std::string::npos) << texto;
}

// --- Empty figure ---

// The least custom figure: its copy is its own.
class Personalizada : public FiguraVacia {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    Personalizada() = default;
    Personalizada(const Personalizada& otra) = default;
    Figura* clona() const override { return new Personalizada(*this); }
};

TEST(FiguraVacia, PuntoDeReferenciaEnElOrigenHastaMoverloConSusManejadores) {
    Personalizada f;
    EXPECT_EQ(f.getTipo(), TIPO_VACIA);
    EXPECT_EQ(f.getPuntoReferencia(), Punto3D(0, 0, 0));
    // The handlers are the embedded point set's and act on it.
    ASSERT_NE(f.getModifica(), nullptr);
    EXPECT_EQ(f.getModifica(), f.getPuntos().getModifica());
    EXPECT_EQ(f.getReferencia(), f.getPuntos().getReferencia());
    EXPECT_EQ(f.getSelecciona(), f.getPuntos().getSelecciona());
    // The handler's figure is the embedded point set and not the custom figure, so moving point 0
    // of that set moves the reference point.
    Puntos* puntos = dynamic_cast<Puntos*>(f.getModifica()->getFigura());
    ASSERT_EQ(puntos, &f.getPuntos());
    puntos->getPunto(0) = Punto3D(3, 4, 5);
    EXPECT_EQ(f.getPuntoReferencia(), Punto3D(3, 4, 5));
    // With no points left, the reference point falls back to the origin instead of reading a point
    // that is gone.
    puntos->borraPuntos();
    EXPECT_EQ(f.getPuntoReferencia(), Punto3D(0, 0, 0));
}

TEST(FiguraVacia, NadaQueMedirNiMoverYElRegistroBase) {
    Personalizada f;
    f.setAtributo(5);
    f.traslada({1, 1, 1});
    EXPECT_EQ(f.getPuntoReferencia(), Punto3D(0, 0, 0));
    // Distinct starting values, so that a calculaLimites that wrote anything at all would show.
    Punto3D min(1, 2, 3), max(4, 5, 6);
    f.calculaLimites(min, max);
    EXPECT_EQ(min, Punto3D(1, 2, 3));
    EXPECT_EQ(max, Punto3D(4, 5, 6));
    EXPECT_FALSE(f.calculaLimitesEnVentana({-1e9, -1e9, -1e9}, {1e9, 1e9, 1e9}, min, max));
    // The embedded point is not stored: the record is the 20 bytes of the base and nothing more.
    EXPECT_EQ(datosDe(f).size(), 20u);
    std::ostringstream salida;
    f.guarda(salida);
    EXPECT_TRUE(salida.str().empty());
}

TEST(FiguraVacia, LaCopiaTieneSusPropiosManejadores) {
    std::unique_ptr<Personalizada> f(new Personalizada);
    f->getPuntos().getPunto(0) = Punto3D(7, 7, 0);
    std::unique_ptr<Figura> copia(f->clona());
    f.reset();  // the copy must not lend the original's handlers
    EXPECT_EQ(copia->getPuntoReferencia(), Punto3D(7, 7, 0));
    const auto* c = static_cast<const Personalizada*>(copia.get());
    EXPECT_EQ(copia->getModifica(), c->getPuntos().getModifica());
    EXPECT_EQ(copia->getModifica()->getFigura(), &c->getPuntos());
}

// --- The factory of the clipboard ---

struct Muestra {
    const char* nombre;
    // Returns a new figure that the caller must own; the tests wrap it in a unique_ptr at once.
    std::function<Figura*()> crea;
};

// The order matters: CuentasQueMientenNoDanFigura picks the polyline, the text and the mesh by
// their positions 3, 7 and 8. A new kind belongs at the end, or those indices must move with it.
const Muestra MUESTRAS[] = {
    {"puntos",
     [] {
         Puntos* p = new Puntos(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}});
         p->setEtiqueta(0, "A");
         return p;
     }},
    {"segmento",
     [] {
         return new Segmento({1, 2, 3}, {-4, -5, -6});
     }},
    {"lineas",
     [] {
         Lineas* l = new Lineas();
         l->insertaLinea({0, 0, 0}, {1, 2, 3});
         return l;
     }},
    {"polilinea",
     [] {
         Polilinea* p = new Polilinea();
         p->anadeVertice({0, 0, 1}, 0.5, "p1");
         p->anadeVertice({10, 0, 2}, 0);
         p->anadeVertice({10, 10, 3}, -1, "p3");
         p->setCerrada(true);
         p->setGrosor(2.5f);
         return p;
     }},
    {"poligono",
     [] {
         // The source polyline dies when the lambda returns, so the polygon has to stand without
         // it.
         std::unique_ptr<Polilinea> p(pruebas::polilinea(4));
         p->setCerrada(true);
         return new Poligono(*p);
     }},
    {"arco",
     [] {
         Arco* a = new Arco();
         a->setInicio({3, 0, 0});
         a->setFin({0, 3, 0});
         a->setCentro({0, 0, 0});
         a->setRadio(3);
         return a;
     }},
    {"circulo",
     [] {
         return new Circulo({5, 5, 7}, 2);
     }},
    {"texto",
     [] {
         // The string is 14 bytes long, line break included. CuentasQueMientenNoDanFigura uses
         // that 14 to find the length field, so the two must change together.
         Texto* t = new Texto({1, 1, 0}, "P.K. 1+200\nEje", 2, 2);
         t->setAngulo(45);
         t->setAlineacionVertical(0);
         t->setAlturaPixels(14);
         t->setModo(Texto::MODO_PANTALLA);
         t->setMarco(true);
         t->setDato(3);
         return t;
     }},
    {"malla", [] { return mallaDeMuestra(); }},
};

TEST(FiguraDeDatos, CadaClaseVuelveIgual) {
    struct Color {
        int indice;
        uint32_t color;  // before the copy; 0 when set by index
        int indiceLeido;
        uint32_t colorLeido;
    } colores[] = {
        {256, 0x12345678u, 256, 0x12345678u},  // by layer: stays by layer
        {3, 0, 257, 0x00FF00FFu},              // palette entry 3 made explicit
        {257, 0x01020304u, 257, 0x01020304u},  // explicit
    };
    for (const Muestra& m : MUESTRAS) {
        for (const Color& c : colores) {
            SCOPED_TRACE(std::string(m.nombre) + " índice " + std::to_string(c.indice));
            std::unique_ptr<Figura> f(m.crea());
            if (c.indice == 256) {
                // The colour goes first and the index last, because setting a colour makes it
                // explicit and would undo the 256.
                f->setColor(ColorRGBA(c.color));
                f->setIndiceColor(256);
            } else if (c.indice == 257) {
                f->setColor(ColorRGBA(c.color));
            } else {
                f->setIndiceColor(c.indice);
            }
            // The bare 0x20 travels with the named flags, to show that a bit without a name here
            // is kept too.
            f->setFlags(FIGURA_SELECCIONABLE | FIGURA_EDITABLE | FIGURA_SELECCIONADA | 0x20);
            f->setAtributo(-77);
            const Bytes d = datosDe(*f);
            std::unique_ptr<Figura> leida(creaFiguraDeDatos(d.data(), d.size()));
            ASSERT_NE(leida, nullptr);
            EXPECT_EQ(pruebas::claseDe(*leida), pruebas::claseDe(*f));
            EXPECT_EQ(leida->getTipo(), f->getTipo());
            EXPECT_EQ(leida->getFlags(), f->getFlags());
            EXPECT_EQ(leida->getIndiceColor(), c.indiceLeido);
            EXPECT_EQ(leida->getColor().getValor(), c.colorLeido);
            // Everything else is as it was.
            f->setIndiceColor(c.indiceLeido);
            f->setColor(ColorRGBA(c.colorLeido));
            // The original is brought to the state expected of the copy, so that both records can
            // be compared byte by byte. setColor has just displaced index 256, hence the second
            // call.
            if (c.indiceLeido == 256)
                f->setIndiceColor(256);
            EXPECT_EQ(datosDe(*leida), datosDe(*f));
        }
    }
}

TEST(FiguraDeDatos, SinFiguraParaPersonalizadasYTiposDesconocidos) {
    Personalizada vacia;
    const Bytes d = datosDe(vacia);
    EXPECT_EQ(creaFiguraDeDatos(d.data(), d.size()), nullptr);
    for (int32_t tipo : {-1, 10, 1000}) {
        Bytes b = d;
        // The type is in the first four bytes. The rest of the record stays as it was, so the
        // refusal can come from nothing but the type.
        EscritorBytes(b.data(), 4).i32(tipo);
        EXPECT_EQ(creaFiguraDeDatos(b.data(), b.size()), nullptr) << tipo;
    }
    EXPECT_EQ(creaFiguraDeDatos(nullptr, 0), nullptr);
    // A null pointer is refused even when the size claims that there is data.
    EXPECT_EQ(creaFiguraDeDatos(nullptr, 100), nullptr);
}

TEST(FiguraDeDatos, DatosCortadosOSobrantesNoDanFigura) {
    for (const Muestra& m : MUESTRAS) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        const Bytes d = datosDe(*f);
        // Tries each proper prefix of the record, from nothing up to one byte short.
        for (size_t n = 0; n < d.size(); ++n) {
            // Copied, so that a read past n is a read past the allocation
            // that the address sanitizer sees.
            std::unique_ptr<uint8_t[]> trozo(new uint8_t[n + 1]);
            std::memcpy(trozo.get(), d.data(), n);
            std::unique_ptr<Figura> leida(creaFiguraDeDatos(n ? trozo.get() : nullptr, n));
            EXPECT_EQ(leida, nullptr) << n;
        }
        Bytes largo = d;
        // One byte too many is refused as well: the data must be used up exactly.
        largo.push_back(0);
        EXPECT_EQ(creaFiguraDeDatos(largo.data(), largo.size()), nullptr);
    }
}

TEST(FiguraDeDatos, CuentasQueMientenNoDanFigura) {
    // The point count of a polyline (offset 20), the face count of a mesh
    // and the text length of a text, each raised past the data.
    struct Fila {
        const char* caso;
        std::function<Figura*()> crea;
        // A function and not a number, because two of the counts are found from the end. In the
        // 272 bytes of the sample mesh the face count is at 272 - 4 - 168 = 100.
        std::function<size_t(const Bytes&)> offset;
    } filas[] = {
        {"puntos de polilinea", MUESTRAS[3].crea, [](const Bytes&) { return size_t{20}; }},
        {"caras de malla", MUESTRAS[8].crea, [](const Bytes& d) { return d.size() - 4 - 2 * 84; }},
        {"longitud de texto", MUESTRAS[7].crea, [](const Bytes& d) { return d.size() - 4 - 14; }},
    };
    for (const Fila& f : filas) {
        // Counts below the real one must fail too, since they leave bytes unread: a mesh of two
        // faces that claims one has 84 to spare.
        for (uint32_t cuenta : {0u, 1u, 3u, 1000u, 0x0AAAAAAAu, 0xFFFFFFFFu}) {
            SCOPED_TRACE(std::string(f.caso) + " " + std::to_string(cuenta));
            std::unique_ptr<Figura> figura(f.crea());
            Bytes d = datosDe(*figura);
            uint32_t leida = 0;
            LectorBytes(d.data() + f.offset(d), 4).u32(leida);
            // The polyline really has three points, so writing 3 would leave a valid record.
            if (leida == cuenta)
                continue;
            EscritorBytes(d.data() + f.offset(d), 4).u32(cuenta);
            EXPECT_EQ(creaFiguraDeDatos(d.data(), d.size()), nullptr);
        }
    }
}

}  // namespace
