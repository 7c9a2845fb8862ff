// Figures through the real clipboard of the display: every kind comes back
// whole, several figures come back all of them in order, and the data
// object frees what it replaces and reads only within the length it is
// given.

#include "cad/arco.h"
#include "cad/circulo.h"
#include "cad/lineas.h"
#include "cad/malla.h"
#include "cad/portapapeles.h"
#include "cad/polilinea.h"
#include "cad/registro.h"
#include "cad/segmento.h"
#include "cad/tests/figuras_prueba.h"
#include "cad/texto.h"
#include "cad/wx/figura_data.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>

namespace {

using namespace cad;
using Bytes = std::vector<uint8_t>;

Bytes datosDe(const Figura& f) {
    Bytes b(f.getTamanoDatos());
    EscritorBytes escritor(b.data(), b.size());
    f.guardaDatos(escritor);
    return b;
}

// Copies the figure to the clipboard and pastes it back once; none when
// nothing came back.
std::unique_ptr<Figura> copiaYPegaUnaVez(const Figura& figura) {
    {
        wxClipboardLocker abierto;
        if (!abierto)
            return nullptr;
        if (!wxTheClipboard->SetData(new FiguraData(&figura)))
            return nullptr;
    }
    wxClipboardLocker abierto;
    if (!abierto || !wxTheClipboard->IsSupported(wxDataFormat(FiguraData::FORMATO)))
        return nullptr;
    FiguraData datos;
    if (!wxTheClipboard->GetData(datos))
        return nullptr;
    return std::unique_ptr<Figura>(datos.tomaFigura());
}

// The display's clipboard is shared with every other program on it, and a
// loaded X server may answer an ownership request late: try a few times.
std::unique_ptr<Figura> copiaYPega(const Figura& figura) {
    for (int intento = 0; intento < 5; ++intento) {
        if (auto f = copiaYPegaUnaVez(figura))
            return f;
        wxMilliSleep(200);
        wxYield();
    }
    return nullptr;
}

TEST(Portapapeles, UnaPolilineaVuelveConTodo) {
    Polilinea p;
    p.anadeVertice({0, 0, 1}, 0.5, "inicio");
    p.anadeVertice({10, 0, 2}, 0);
    p.anadeVertice({10, 10, 3}, -1, "fin");
    p.setCerrada(true);
    p.setGrosor(2.5f);
    p.setFlags(FIGURA_SELECCIONABLE | FIGURA_EDITABLE | FIGURA_CURVADA);
    p.setIndiceColor(3);
    std::unique_ptr<Figura> pegada = copiaYPega(p);
    ASSERT_NE(pegada, nullptr);
    const Polilinea* q = dynamic_cast<const Polilinea*>(pegada.get());
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->getNumPuntos(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(q->getPunto(i), p.getPunto(i)) << i;
        EXPECT_EQ(q->getCurvatura(i), p.getCurvatura(i)) << i;
        EXPECT_EQ(q->getEtiqueta(i), p.getEtiqueta(i)) << i;
    }
    EXPECT_EQ(q->getGrosor(), 2.5f);
    EXPECT_TRUE(q->esCerrada());
    EXPECT_EQ(q->getFlags(), p.getFlags());
    // A palette colour comes back as that colour made explicit.
    EXPECT_EQ(q->getIndiceColor(), 257);
    EXPECT_EQ(q->getColor().getValor(), 0x00FF00FFu);
}

struct Muestra {
    const char* nombre;
    std::function<Figura*()> crea;
};

TEST(Portapapeles, CadaClaseVuelveIgual) {
    const Muestra muestras[] = {
        {"puntos",
         [] {
             return new Puntos(std::vector<Punto3D>{{1, 2, 3}, {4, 5, 6}});
         }},
        {"segmento",
         [] {
             return new Segmento({1, 2, 3}, {-4, -5, -6});
         }},
        {"lineas",
         [] {
             Lineas* l = new Lineas();
             l->insertaLinea({0, 0, 0}, {1, 2, 3});
             l->insertaLinea({4, 4, 4}, {5, 5, 5});
             return l;
         }},
        {"poligono",
         [] {
             std::unique_ptr<Polilinea> p(pruebas::polilinea(4));
             p->setCerrada(true);
             return new Poligono(*p);
         }},
        {"arco",
         [] {
             Arco* a = new Arco();
             a->setInicio({3, 0, 0});
             a->setFin({0, 3, 0});
             a->setRadio(3);
             return a;
         }},
        {"circulo",
         [] {
             return new Circulo({5, 5, 7}, 2);
         }},
        {"texto",
         [] {
             Texto* t = new Texto({1, 1, 0}, "Perfil 12\nP.K. 0+240", 2, 1);
             t->setAngulo(90);
             t->setMarco(true);
             return t;
         }},
        {"malla",
         [] {
             Malla* m = new Malla();
             m->insertaPunto({1, 1, 1});
             CaraMalla cara{};
             cara.pares[2][1] = 0xDEADBEEFu;
             m->insertaCara(cara);
             return m;
         }},
    };
    for (const Muestra& m : muestras) {
        SCOPED_TRACE(m.nombre);
        std::unique_ptr<Figura> f(m.crea());
        f->setColor(ColorRGBA(0x10203040u));
        f->setFlags(FIGURA_SELECCIONABLE);
        f->setAtributo(1234);
        std::unique_ptr<Figura> pegada = copiaYPega(*f);
        ASSERT_NE(pegada, nullptr);
        EXPECT_EQ(pruebas::claseDe(*pegada), pruebas::claseDe(*f));
        EXPECT_EQ(datosDe(*pegada), datosDe(*f));
    }
}

TEST(Portapapeles, DarDatosAUnObjetoConFiguraLiberaLaAnterior) {
    pruebas::PolilineaViva::vivas = 0;
    pruebas::PolilineaViva viva;
    viva.anadeVertice({1, 1, 0});
    {
        FiguraData datos(&viva);
        ASSERT_EQ(pruebas::PolilineaViva::vivas, 2);  // the object holds a copy
        std::unique_ptr<Polilinea> otra(pruebas::polilinea(3));
        const Bytes d = datosDe(*otra);
        EXPECT_TRUE(datos.SetData(wxDataFormat(FiguraData::FORMATO), d.size(), d.data()));
        EXPECT_EQ(pruebas::PolilineaViva::vivas, 1);
        ASSERT_NE(datos.getFigura(), nullptr);
        EXPECT_EQ(datosDe(*datos.getFigura()), d);
        // A payload that holds no figure leaves none held, and the one held
        // before is freed as well.
        EXPECT_FALSE(datos.SetData(wxDataFormat(FiguraData::FORMATO), 7, d.data()));
        EXPECT_EQ(datos.getFigura(), nullptr);
        EXPECT_EQ(datos.GetDataSize(wxDataFormat(FiguraData::FORMATO)), 0u);
        EXPECT_FALSE(datos.GetDataHere(wxDataFormat(FiguraData::FORMATO), nullptr));
    }
    EXPECT_EQ(pruebas::PolilineaViva::vivas, 1);
}

TEST(Portapapeles, LaLongitudDadaLimitaLaLectura) {
    std::unique_ptr<Polilinea> p(pruebas::polilinea(5));
    p->setEtiqueta(4, "último");
    const Bytes d = datosDe(*p);
    FiguraData datos;
    for (size_t n : {size_t{0}, size_t{19}, size_t{20}, d.size() / 2, d.size() - 1}) {
        // A copy of exactly n bytes: anything read past it shows under the
        // address sanitizer.
        std::unique_ptr<uint8_t[]> corto(new uint8_t[n + 1]);
        std::memcpy(corto.get(), d.data(), n);
        EXPECT_FALSE(datos.SetData(wxDataFormat(FiguraData::FORMATO), n, corto.get())) << n;
        EXPECT_EQ(datos.getFigura(), nullptr) << n;
    }
    // Another format is not read at all.
    EXPECT_FALSE(datos.SetData(wxDataFormat(wxDF_TEXT), d.size(), d.data()));
    EXPECT_TRUE(datos.SetData(wxDataFormat(FiguraData::FORMATO), d.size(), d.data()));
}

TEST(Portapapeles, UnSoloFormato) {
    Circulo c({0, 0, 0}, 1);
    FiguraData datos(&c);
    EXPECT_EQ(datos.GetFormatCount(), 1u);
    EXPECT_EQ(datos.GetFormatCount(wxDataObject::Set), 1u);
    wxDataFormat formato;
    datos.GetAllFormats(&formato);
    EXPECT_EQ(formato.GetId(), wxString("cad::Figuras"));
    EXPECT_EQ(datos.GetPreferredFormat().GetId(), wxString("cad::Figuras"));
    EXPECT_EQ(datos.GetDataSize(formato), 52u);
    EXPECT_EQ(datos.GetDataSize(wxDataFormat(wxDF_TEXT)), 0u);
    Bytes b(52);
    EXPECT_FALSE(datos.GetDataHere(wxDataFormat(wxDF_TEXT), b.data()));
    EXPECT_TRUE(datos.GetDataHere(formato, b.data()));
    EXPECT_EQ(b, datosDe(c));
    // The figure handed out is the caller's.
    std::unique_ptr<Figura> tomada(datos.tomaFigura());
    EXPECT_NE(tomada, nullptr);
    EXPECT_EQ(datos.getFigura(), nullptr);
}

TEST(Portapapeles, VariasFigurasVuelvenTodasEnOrden) {
    std::unique_ptr<Polilinea> p(pruebas::polilinea(4));
    Arco a;
    a.setInicio({3, 0, 0});
    a.setFin({0, 3, 0});
    a.setRadio(3);
    Texto t({1, 1, 0}, "Eje 1", 2, 1);
    const std::vector<const Figura*> figuras = {p.get(), &a, &t};
    FiguraData leido;
    std::vector<std::unique_ptr<Figura>> vueltas;
    {
        wxClipboardLocker abierto;
        if (!abierto)
            GTEST_SKIP() << "no clipboard";
    }
    bool ok = false;
    for (int intento = 0; intento < 5 && !ok; ++intento) {
        {
            wxClipboardLocker abierto;
            ok = !!abierto && wxTheClipboard->SetData(new FiguraData(figuras));
        }
        if (ok) {
            wxClipboardLocker abierto;
            ok = !!abierto && wxTheClipboard->GetData(leido);
        }
        if (!ok) {
            wxMilliSleep(200);
            wxYield();
        }
    }
    ASSERT_TRUE(ok);
    ASSERT_EQ(leido.getNumFiguras(), 3u);
    for (size_t i = 0; i < figuras.size(); ++i) {
        EXPECT_EQ(pruebas::claseDe(*leido.getFigura(i)), pruebas::claseDe(*figuras[i])) << i;
        EXPECT_EQ(datosDe(*leido.getFigura(i)), datosDe(*figuras[i])) << i;
    }
    // The first is handed out alone, then the rest.
    std::unique_ptr<Figura> primera(leido.tomaFigura());
    EXPECT_EQ(datosDe(*primera), datosDe(*p));
    vueltas = leido.tomaFiguras();
    ASSERT_EQ(vueltas.size(), 2u);
    EXPECT_EQ(datosDe(*vueltas[1]), datosDe(t));
    EXPECT_EQ(leido.getNumFiguras(), 0u);
}

TEST(Portapapeles, UnaFiguraSeGuardaComoSiempreYUnaListaSoloSeLeeEntera) {
    std::unique_ptr<Polilinea> p(pruebas::polilinea(3));
    Circulo c({5, 5, 0}, 2);
    // One figure: exactly its plain record, as programs that know only
    // that form read it.
    {
        FiguraData una(std::vector<const Figura*>{p.get()});
        Bytes b(una.GetDataSize(wxDataFormat(FiguraData::FORMATO)));
        ASSERT_TRUE(una.GetDataHere(wxDataFormat(FiguraData::FORMATO), b.data()));
        EXPECT_EQ(b, datosDe(*p));
    }
    // Two: the tag, the count, then each record after its length.
    FiguraData dos(std::vector<const Figura*>{p.get(), &c});
    Bytes b(dos.GetDataSize(wxDataFormat(FiguraData::FORMATO)));
    ASSERT_TRUE(dos.GetDataHere(wxDataFormat(FiguraData::FORMATO), b.data()));
    const Bytes rp = datosDe(*p), rc = datosDe(c);
    ASSERT_EQ(b.size(), 8 + 4 + rp.size() + 4 + rc.size());
    EXPECT_EQ(std::memcmp(b.data(), "LFIG", 4), 0);
    EXPECT_EQ(b[4], 2);
    EXPECT_EQ(Bytes(b.begin() + 12, b.begin() + 12 + static_cast<long>(rp.size())), rp);

    FiguraData leido;
    EXPECT_TRUE(leido.SetData(wxDataFormat(FiguraData::FORMATO), b.size(), b.data()));
    EXPECT_EQ(leido.getNumFiguras(), 2u);
    // Cut anywhere, it gives nothing; nor with a byte over.
    for (size_t n = 0; n < b.size(); n += (n < 16 ? 1 : 7)) {
        std::unique_ptr<uint8_t[]> corto(new uint8_t[n + 1]);
        std::memcpy(corto.get(), b.data(), n);
        EXPECT_FALSE(leido.SetData(wxDataFormat(FiguraData::FORMATO), n, corto.get())) << n;
        EXPECT_EQ(leido.getNumFiguras(), 0u) << n;
    }
    Bytes largo = b;
    largo.push_back(0);
    EXPECT_FALSE(leido.SetData(wxDataFormat(FiguraData::FORMATO), largo.size(), largo.data()));
    // A count that the data cannot hold, and an entry that is no figure.
    Bytes cuenta = b;
    cuenta[4] = 0xFF;
    cuenta[5] = 0xFF;
    cuenta[6] = 0xFF;
    cuenta[7] = 0x7F;
    EXPECT_FALSE(leido.SetData(wxDataFormat(FiguraData::FORMATO), cuenta.size(), cuenta.data()));
    Bytes vacia = b;
    vacia[12] = 0;  // the polyline's kind becomes 0, a custom figure
    EXPECT_FALSE(leido.SetData(wxDataFormat(FiguraData::FORMATO), vacia.size(), vacia.data()));
    EXPECT_EQ(leido.getNumFiguras(), 0u);
    // No figures: nothing to give.
    FiguraData ninguna(std::vector<const Figura*>{});
    EXPECT_EQ(ninguna.GetDataSize(wxDataFormat(FiguraData::FORMATO)), 0u);
    EXPECT_FALSE(ninguna.GetDataHere(wxDataFormat(FiguraData::FORMATO), b.data()));
}

}  // namespace
