// The figure base: colours and the palette, marking up the parent chain, the
// update lock, the handlers each kind owns, copying and exchanging, and the
// serial numbers that tell figures apart.

#include "cad/color.h"
#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/manejadores.h"
#include "cad/paleta.h"
#include "cad/polilinea.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "contada.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

using namespace cad;

// The packed value holds red in the top byte, then green and blue, with alpha in the lowest. A new
// figure is opaque white under index 256, and index 1 (255, 0, 0) becomes 0xFF0000FF: choosing by
// index also fills in alpha 255.
TEST(Color, IndiceDePaletaDaSuColorConAlfaOpaco) {
    Puntos f;
    EXPECT_EQ(f.getColor().getValor(), 0xFFFFFFFFu);
    EXPECT_EQ(f.getIndiceColor(), 256);
    f.setIndiceColor(1);
    EXPECT_EQ(f.getColor().getValor(), 0xFF0000FFu);
    EXPECT_EQ(f.getIndiceColor(), 1);
}

// The index is stored even when no palette entry stands behind it, so getIndiceColor and getColor
// may come from two different calls. Here 10, 20, 30, 40 are the bytes 0A 14 1E 28, alpha
// included, and they survive setIndiceColor unchanged. The table ends at 255, so 300 would read
// past it.
TEST(Color, IndicesFueraDeLaPaletaConservanElColor) {
    // 256 (by layer) and 257 (explicit) are not palette entries; neither is a
    // negative index, which must not read before the table.
    for (int indice : {256, 257, -1, -1000, 300}) {
        Puntos f;
        f.setColorRGBA(10, 20, 30, 40);
        f.setIndiceColor(indice);
        EXPECT_EQ(f.getColor().getValor(), 0x0A141E28u) << indice;
        EXPECT_EQ(f.getIndiceColor(), indice);
    }
}

// Setting a colour by value drops the palette index: the 5 chosen first gives way to 257, so the
// index does not go on naming a colour the figure no longer has. Both ways of setting and of
// reading the colour must agree.
TEST(Color, ColorExplicitoPoneElIndice257) {
    Puntos f;
    f.setIndiceColor(5);
    f.setColorRGBA(1, 2, 3, 4);
    EXPECT_EQ(f.getColor().getValor(), 0x01020304u);
    EXPECT_EQ(f.getIndiceColor(), 257);
    f.setColor(ColorRGBA(0xAABBCCDDu));
    ColorRGBA c;
    f.getColor(c);
    EXPECT_EQ(c.getValor(), 0xAABBCCDDu);
    EXPECT_EQ(f.getIndiceColor(), 257);
}

struct FilaPaleta {
    int indice;
    int r, g, b;
};

// Each row is checked through both accessors: the separate components and the packed colour, which
// adds alpha 255. Index 8, for instance, is 65, 65, 65 and packs to 0x414141FF.
TEST(Paleta, EntradasPublicadas) {
    const FilaPaleta filas[] = {
        {0, 0, 0, 0},         {1, 255, 0, 0},       {2, 255, 255, 0},     {3, 0, 255, 0},       {4, 0, 255, 255},
        {5, 0, 0, 255},       {6, 255, 0, 255},     {7, 255, 255, 255},   {8, 65, 65, 65},      {9, 128, 128, 128},
        {10, 255, 0, 0},      {11, 255, 170, 170},  {12, 189, 0, 0},      {13, 189, 126, 126},  {18, 79, 0, 0},
        {19, 79, 53, 53},     {20, 255, 63, 0},     {21, 255, 191, 170},  {50, 255, 255, 0},    {90, 0, 255, 0},
        {130, 0, 255, 255},   {170, 0, 0, 255},     {210, 255, 0, 255},   {250, 51, 51, 51},    {251, 80, 80, 80},
        {252, 105, 105, 105}, {253, 130, 130, 130}, {254, 190, 190, 190}, {255, 255, 255, 255},
    };
    for (const FilaPaleta& f : filas) {
        const ColorPaleta& c = getColorPaleta(f.indice);
        EXPECT_EQ(c.r, f.r) << f.indice;
        EXPECT_EQ(c.g, f.g) << f.indice;
        EXPECT_EQ(c.b, f.b) << f.indice;
        EXPECT_EQ(colorPaleta(f.indice).getValor(), static_cast<uint32_t>(f.r) << 24 |
                                                        static_cast<uint32_t>(f.g) << 16 |
                                                        static_cast<uint32_t>(f.b) << 8 | 255u);
    }
}

// Indices 10 to 249 form groups of ten that share a hue. The last digit halved picks the
// brightness and its parity picks the variant: 13 gives 3 / 2 = 1, so the largest component is
// 189, and being odd it is the pale variant of 12. Indices below 10 and from 250 up do not follow
// this rule and stay out of the loop.
TEST(Paleta, CadaGrupoTieneCincoBrillosYSusVariantesPalidas) {
    const int brillos[5] = {255, 189, 129, 104, 79};
    for (int i = 10; i < 250; ++i) {
        const ColorPaleta& c = getColorPaleta(i);
        const int mayor = std::max({c.r, c.g, c.b});
        const int menor = std::min({c.r, c.g, c.b});
        EXPECT_EQ(mayor, brillos[(i % 10) / 2]) << i;
        if (i % 2 == 0) {
            EXPECT_EQ(menor, 0) << i;  // a full colour
        } else {
            // The pale variant keeps the brightness, lifts every component
            // and keeps their order.
            const ColorPaleta& plena = getColorPaleta(i - 1);
            EXPECT_GE(c.r, plena.r) << i;
            EXPECT_GE(c.g, plena.g) << i;
            EXPECT_GE(c.b, plena.b) << i;
            EXPECT_GT(menor, 0) << i;
            // Order is compared pair by pair, with ties counted as ordered. For 21 (255, 191, 170)
            // against 20 (255, 63, 0) both comparisons are true on both sides, so the hue leans
            // the same way.
            EXPECT_EQ(c.r >= c.g, plena.r >= plena.g) << i;
            EXPECT_EQ(c.g >= c.b, plena.g >= plena.b) << i;
        }
    }
}

// Colours are compared rather than indices because the palette repeats some: 1 and 10 are both
// 255, 0, 0, so the search may answer either of them for the same colour.
TEST(Paleta, UnColorExportadoPorIndiceConservaSuColor) {
    // The DXF writer turns a figure's colour into the nearest index: for a
    // palette colour that index must give the same colour back on screen.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(colorPaleta(indiceColorACI(colorPaleta(i))).getValor(), colorPaleta(i).getValor()) << i;
    // The HTML form has two hex digits for each of red, green and blue and leaves alpha out: 65 is
    // 0x41.
    EXPECT_EQ(colorPaleta(1).getHtml(), "#FF0000");
    EXPECT_EQ(colorPaleta(8).getHtml(), "#414141");
}

// A chain child -> padre -> abuelo with the given selectable bits.
struct FilaMarca {
    // Whether each figure starts with FIGURA_SELECCIONABLE as its only flag, or with no flags at
    // all.
    bool hijo, padre, abuelo;
    uint32_t bits;
    // Complete flag words after the call, so the selectable bit each figure started with counts
    // too.
    uint32_t esperadoHijo, esperadoPadre, esperadoAbuelo;
};

// marca sets the bits on the figure and then climbs through its parents. Bit 0x1 needs a
// selectable figure and, once dropped, is not taken up again higher: in the third row the parent
// ends with 0x0 and the grandparent keeps just S, although it is selectable. The other bits ignore
// selectability, so in the fourth row 0x10 reaches all three while 0x1 is lost at the child.
TEST(Marca, ElBitSeleccionadoSeDetieneEnLaPrimeraFiguraNoSeleccionable) {
    const uint32_t S = FIGURA_SELECCIONABLE;
    const FilaMarca filas[] = {
        {false, false, false, 0x1 | 0x8, 0x8, 0x8, 0x8},
        {true, true, true, 0x1 | 0x8, S | 0x9, S | 0x9, S | 0x9},
        // Dropped at the parent and for everything above it.
        {true, false, true, 0x1, S | 0x1, 0x0, S},
        {false, true, true, 0x1 | 0x10, 0x10, S | 0x10, S | 0x10},
    };
    for (const FilaMarca& f : filas) {
        // Locals are destroyed in reverse order, so the child goes first, while the parents it
        // points at still exist.
        Puntos abuelo, padre, hijo;
        abuelo.setFlags(f.abuelo ? S : 0);
        padre.setFlags(f.padre ? S : 0);
        hijo.setFlags(f.hijo ? S : 0);
        hijo.setPadre(&padre);
        padre.setPadre(&abuelo);
        hijo.marca(f.bits);
        EXPECT_EQ(hijo.getFlags(), f.esperadoHijo);
        EXPECT_EQ(padre.getFlags(), f.esperadoPadre);
        EXPECT_EQ(abuelo.getFlags(), f.esperadoAbuelo);
    }
}

// Clearing climbs the chain as marking does, but does not ask whether a figure is selectable:
// neither of these is. Just the given bit goes, 0x18 becoming 0x10 in both.
TEST(Marca, DesmarcaLimpiaTambienLosPadres) {
    Segmento padre, hijo;
    hijo.setPadre(&padre);
    padre.setFlags(0x8 | 0x10);
    hijo.setFlags(0x8 | 0x10);
    hijo.desmarca(0x8);
    EXPECT_EQ(hijo.getFlags(), 0x10u);
    EXPECT_EQ(padre.getFlags(), 0x10u);
}

// The lock counts its openings. Two iniciaCambios need two terminaCambios, so the first close
// leaves the figure locked and both edits stay silent. The last close sends a single notice for
// the two and sets FIGURA_MODIFICADA, which is held back until then as well. With the lock open
// again, the next edit notifies at once, giving 2.
TEST(Bloqueo, CambiosAnidadosAvisanUnaVezAlFinal) {
    pruebas::Contada<Puntos> f;
    f.iniciaCambios();
    f.iniciaCambios();
    f.insertaPunto({1, 2, 3});
    f.traslada({1, 0, 0});
    f.terminaCambios();
    EXPECT_EQ(f.avisos, 0);
    EXPECT_EQ(f.getFlags() & FIGURA_MODIFICADA, 0u);
    f.terminaCambios();
    EXPECT_EQ(f.avisos, 1);
    EXPECT_NE(f.getFlags() & FIGURA_MODIFICADA, 0u);
    f.insertaPunto({0, 0, 0});
    EXPECT_EQ(f.avisos, 2);
}

// A close without an opening must leave the count at zero and send nothing. If it went below zero,
// the figure would no longer look unlocked and the setPuntos that follows could go unheard.
TEST(Bloqueo, UnTerminaCambiosDeMasNoSilenciaLosAvisos) {
    pruebas::Contada<Segmento> f;
    f.terminaCambios();
    EXPECT_EQ(f.avisos, 0);
    f.setPuntos({0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(f.avisos, 1);
}

// Every kind creates its own handlers, pointing at itself; a copy gets new
// ones pointing at the copy.
struct FilaManejadores {
    const char* nombre;
    // Returns a new figure owned by the caller.
    std::function<Figura*()> crea;
    const std::type_info& referencia;
    // A pointer, unlike its neighbours, because a reference could not express the missing handler.
    const std::type_info* modifica;  // none for a text
    const std::type_info& selecciona;
};

// The original and its clone pass through the same checks, so a clone whose handlers still pointed
// at the original would fail on getFigura. A polygon uses the polyline's handlers although it is a
// class of its own.
TEST(Manejadores, CadaClaseCreaLosSuyos) {
    const FilaManejadores filas[] = {
        {"puntos", [] { return new Puntos(4); }, typeid(ReferenciaPuntos), &typeid(ModificaPuntos),
         typeid(SeleccionaPuntos)},
        {"lineas", [] { return new Lineas(4); }, typeid(ReferenciaLineas), &typeid(ModificaLineas),
         typeid(SeleccionaLineas)},
        {"polilinea", [] { return new Polilinea(4); }, typeid(ReferenciaPolilinea), &typeid(ModificaPolilinea),
         typeid(SeleccionaPolilinea)},
        {"poligono", [] { return new Poligono(Polilinea(4)); }, typeid(ReferenciaPolilinea), &typeid(ModificaPolilinea),
         typeid(SeleccionaPolilinea)},
        {"segmento", [] { return new Segmento(); }, typeid(ReferenciaSegmento), &typeid(ModificaSegmento),
         typeid(SeleccionaSegmento)},
        {"circulo", [] { return new Circulo(); }, typeid(ReferenciaCirculo), &typeid(ModificaCirculo),
         typeid(SeleccionaCirculo)},
        {"arco", [] { return new Arco(); }, typeid(ReferenciaArco), &typeid(ModificaArco), typeid(SeleccionaArco)},
        {"texto", [] { return new Texto(); }, typeid(ReferenciaTexto), nullptr, typeid(SeleccionaTexto)},
    };
    for (const FilaManejadores& f : filas) {
        SCOPED_TRACE(f.nombre);
        std::unique_ptr<Figura> figura(f.crea());
        std::unique_ptr<Figura> copia(figura->clona());
        for (Figura* x : {figura.get(), copia.get()}) {
            // These stop the test on null, since the pointers are dereferenced just below.
            ASSERT_NE(x->getReferencia(), nullptr);
            ASSERT_NE(x->getSelecciona(), nullptr);
            EXPECT_EQ(pruebas::claseDe(*x->getReferencia()), f.referencia);
            EXPECT_EQ(pruebas::claseDe(*x->getSelecciona()), f.selecciona);
            EXPECT_EQ(x->getReferencia()->getFigura(), x);
            EXPECT_EQ(x->getSelecciona()->getFigura(), x);
            // Code that asks a figure for its modify handler has to accept null.
            if (f.modifica == nullptr) {
                EXPECT_EQ(x->getModifica(), nullptr);
            } else {
                ASSERT_NE(x->getModifica(), nullptr);
                EXPECT_EQ(pruebas::claseDe(*x->getModifica()), *f.modifica);
                EXPECT_EQ(x->getModifica()->getFigura(), x);
            }
        }
        EXPECT_NE(copia->getReferencia(), figura->getReferencia());
        // The handlers alone could not tell a polygon from a polyline, so the class of the copy
        // itself is compared too.
        EXPECT_EQ(pruebas::claseDe(*copia), pruebas::claseDe(*figura));
        EXPECT_EQ(copia->getTipo(), figura->getTipo());
    }
}

// The source is locked when it is cloned, and the copy must not inherit that: nobody would hold
// the matching terminaCambios for it. The parent is copied as a pointer, so both figures hang from
// the same one. Index 2 (255, 255, 0) arrives with its colour, 0xFFFF00FF.
TEST(Copia, CopiaLosCamposDeLaBaseYEmpiezaDesbloqueada) {
    Puntos padre;
    pruebas::Contada<Circulo> f({1, 2, 3}, 4);
    f.setAtributo(0x52617330);
    f.setPrioridad(9);
    f.setEstiloPunto(3);
    f.setPadre(&padre);
    f.setFlags(FIGURA_SELECCIONABLE | 0x1);
    f.setIndiceColor(2);
    f.iniciaCambios();
    std::unique_ptr<Figura> copia(f.clona());
    EXPECT_EQ(copia->getAtributo(), 0x52617330);
    EXPECT_EQ(copia->getPrioridad(), 9u);
    EXPECT_EQ(copia->getEstiloPunto(), 3);
    EXPECT_EQ(copia->getPadre(), &padre);
    EXPECT_EQ(copia->getFlags(), FIGURA_SELECCIONABLE | 0x1);
    EXPECT_EQ(copia->getIndiceColor(), 2);
    EXPECT_EQ(copia->getColor().getValor(), 0xFFFF00FFu);
    EXPECT_FALSE(copia->estaBloqueada());
}

// Assignment replaces the contents, here one point and the attribute, and clears the lock opened
// on the target. The handlers are not contents: they must keep pointing at the target, or they
// would act on another figure.
TEST(Copia, AsignarDesbloqueaConservaManejadoresYClase) {
    Polilinea poli;
    poli.anadeVertice({1, 1, 0});
    poli.setAtributo(5);
    Puntos puntos;
    puntos.iniciaCambios();
    puntos = poli;  // slices: a point set stays a point set
    EXPECT_EQ(puntos.getTipo(), TIPO_PUNTOS);
    EXPECT_EQ(puntos.getAtributo(), 5);
    EXPECT_EQ(puntos.getNumPuntos(), 1);
    EXPECT_FALSE(puntos.estaBloqueada());
    EXPECT_EQ(pruebas::claseDe(*puntos.getReferencia()), typeid(ReferenciaPuntos));
    EXPECT_EQ(puntos.getReferencia()->getFigura(), &puntos);

    Segmento s({1, 1, 1}, {2, 2, 2});
    s.setAtributo(4);
    // Going through a reference makes this a self-assignment, which must leave both the geometry
    // and the base fields as they were.
    Segmento& mismo = s;
    s = mismo;
    Punto3D a, b;
    s.getPuntos(a, b);
    EXPECT_EQ(a, Punto3D(1, 1, 1));
    EXPECT_EQ(s.getAtributo(), 4);
}

// Both sides must be of exactly the same class; being related is not enough, as the polyline and
// the polygon built from it show. What is thrown is a const char*, which a handler for
// std::exception does not catch.
TEST(Intercambio, ClasesDistintasSeRechazan) {
    Polilinea poli;
    Poligono poligono(poli);
    Puntos puntos;
    Segmento segmento;
    EXPECT_THROW(poli.intercambia(poligono), const char*);
    EXPECT_THROW(puntos.intercambia(poli), const char*);
    EXPECT_THROW(segmento.intercambia(puntos), const char*);
}

// Colour and index travel together, so a receives 0x01020304 with 257 and b receives index 1. The
// flags are compared whole: a ends with none, so the exchange leaves no modified mark of its own.
TEST(Intercambio, LaBaseIntercambiaFlagsYColores) {
    Circulo a, b;
    a.setFlags(0x1);
    a.setIndiceColor(1);
    b.setColorRGBA(1, 2, 3, 4);
    a.intercambia(b);
    EXPECT_EQ(a.getFlags(), 0u);
    EXPECT_EQ(a.getColor().getValor(), 0x01020304u);
    EXPECT_EQ(a.getIndiceColor(), 257);
    EXPECT_EQ(b.getFlags(), 0x1u);
    EXPECT_EQ(b.getIndiceColor(), 1);
}

// Figures made on several threads at once, and copies, each get a number no
// other figure had; assigning or exchanging contents keeps the numbers.
TEST(Serie, CadaFiguraTieneUnNumeroQueNingunaOtraTuvo) {
    constexpr size_t HILOS = 8, POR_HILO = 3000;
    // Sized in full before any thread starts, so the vector does not move while they write. Thread
    // h fills its own 3000 slots, 6000 to 8999 for h = 2, and no lock is needed.
    std::vector<uint64_t> series(HILOS * POR_HILO);
    std::vector<std::thread> hilos;
    // h is captured by value because the loop goes on changing it while the threads run.
    for (size_t h = 0; h < HILOS; ++h)
        hilos.emplace_back([&series, h] {
            for (size_t i = 0; i < POR_HILO; ++i)
                series[h * POR_HILO + i] = Segmento().getSerie();  // each freed at once
        });
    // The numbers may be read only after every thread has been joined, and destroying a thread
    // still joinable would end the program.
    for (std::thread& h : hilos)
        h.join();
    Segmento s({0, 0, 0}, {1, 1, 1}), t;
    std::unique_ptr<Figura> copia(s.clona());
    const uint64_t deS = s.getSerie(), deT = t.getSerie();
    series.insert(series.end(), {deS, deT, copia->getSerie()});
    // Sorting brings equal numbers together, so one pass over neighbours finds any repeat among
    // the 24003.
    std::sort(series.begin(), series.end());
    EXPECT_EQ(std::adjacent_find(series.begin(), series.end()), series.end());
    // Zero is not a valid number, and it is also what a slot nobody wrote would hold.
    EXPECT_EQ(std::count(series.begin(), series.end(), 0u), 0);

    s = t;
    t.intercambia(s);
    EXPECT_EQ(s.getSerie(), deS);
    EXPECT_EQ(t.getSerie(), deT);

    // The counter covers all figures destroyed so far, so just the difference means something. It
    // is read after the threads have finished and right before the single deletion.
    const uint64_t destruidas = getFigurasDestruidas();
    copia.reset();
    EXPECT_EQ(getFigurasDestruidas(), destruidas + 1);
}

}  // namespace
