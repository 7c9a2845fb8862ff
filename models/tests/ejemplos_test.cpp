// The example files that ./run.sh opens (ejemplos/): a bypass designed for
// 80 km/h, its axis with clothoids, its grade line, its cant and its cross
// sections. They are made by the suite's own writers from the design numbers
// below (run this test binary with --gtest_also_run_disabled_tests
// --gtest_filter='*GeneraLosEjemplos' to write them again), and each must
// read back to those numbers.

#include "models/peralte.h"
#include "models/rasante.h"
#include "models/transversal.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "roadlib/eje.h"
#include "roadlib/trazado/calculo.h"
#include "roadlib/trazado/et_clotoide.h"
#include "roadlib/trazado/et_curva.h"
#include "roadlib/trazado/et_recta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string EJEMPLOS = QUORVEL_EJEMPLOS;

// The axis: straight, a right-hand curve of R 450 between clothoids of
// A 200, straight, a left-hand curve of R 700 between clothoids of A 280,
// straight. UTM coordinates (zone 30), azimuths in gon.
const Punto3D ORIGEN(437250.0, 4474180.0);
constexpr double AZIMUT_INICIAL = 62.5;
struct Tramo {
    int tipo;             // 0 straight, 1 curve, 2 clothoid
    double radioInicial;  // clothoids: radius at the start
    double radio;         // curves: the radius; clothoids: at the end (positive turns right)
    double valor;         // straights and curves: length; clothoids: A
};
const Tramo TRAMOS[] = {
    {0, 0, 0, 320.0},    {2, 0, 450, 200.0},  {1, 0, 450, 260.0},  {2, 450, 0, 200.0}, {0, 0, 0, 410.0},
    {2, 0, -700, 280.0}, {1, 0, -700, 340.0}, {2, -700, 0, 280.0}, {0, 0, 0, 285.0},
};

struct Elementos {
    std::vector<std::unique_ptr<ElementoTrazado>> lista;
    std::vector<double> pk;  // station of each element's start
    double pkFinal = 0.0;
};

Elementos elementos() {
    Elementos e;
    Punto3D punto = ORIGEN;
    double azimut = AZIMUT_INICIAL, pk = 0.0;
    for (const Tramo& t : TRAMOS) {
        std::unique_ptr<ElementoTrazado> nuevo;
        if (t.tipo == 0) {
            nuevo = std::make_unique<EtRecta>(punto, trazado::enAzimut(punto, t.valor, azimut));
        } else if (t.tipo == 1) {
            VerticeEje v;
            v.tipo = 1;
            v.X = punto.x;
            v.Y = punto.y;
            v.azimut = azimut;
            v.radio = t.radio;
            v.longitud = t.valor;
            nuevo = std::make_unique<EtCurva>(v);
        } else {
            auto k = std::make_unique<EtClotoide>();
            k->setDatos(punto, azimut, t.radioInicial, t.radio, t.valor);
            nuevo = std::move(k);
        }
        e.pk.push_back(pk);
        pk += nuevo->getLongitud();
        punto = nuevo->getPuntoFinal();
        azimut = nuevo->getAzimutFinal();
        e.lista.push_back(std::move(nuevo));
    }
    e.pkFinal = pk;
    return e;
}

Eje eje() {
    const Elementos e = elementos();
    Eje eje;
    for (size_t i = 0; i < e.lista.size(); ++i) {
        VerticeEje v;
        e.lista[i]->getVertice(v, 1);
        v.PK = e.pk[i];
        eje.anade(v);
    }
    VerticeEje fin;
    fin.PK = e.pkFinal;
    const Punto3D p = e.lista.back()->getPuntoFinal();
    fin.X = p.x;
    fin.Y = p.y;
    fin.azimut = e.lista.back()->getAzimutFinal();
    eje.anade(fin);
    eje.recalculaLongitudes();
    eje.calculaTipos();
    return eje;
}

// The grade line: parabolic vertical curves, Kv above the minimums for
// 80 km/h (crest 3050, sag 2100).
struct VerticeRasante {
    double pk, cota, kv;
};
std::vector<VerticeRasante> verticesRasante(double pkFinal) {
    return {{0.0, 642.350, 0.0},
            {520.0, 654.150, 6500.0},
            {1180.0, 641.550, 4000.0},
            {1740.0, 652.300, 7000.0},
            {std::floor(pkFinal * 1000.0) / 1000.0, 648.900, 0.0}};
}

// The cant: 2 % camber on the straights, 7 % in the R 450 curve (to the
// right) and 6 % in the R 700 curve (to the left), run out along the
// clothoids and 20 m beyond them.
struct FilaPeralte {
    double pk, izquierdo, derecho;
};
std::vector<FilaPeralte> filasPeralte(const Elementos& e) {
    const auto r3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    const double ts1 = r3(e.pk[1]), sc1 = r3(e.pk[2]), cs1 = r3(e.pk[3]), st1 = r3(e.pk[4]);
    const double ts2 = r3(e.pk[5]), sc2 = r3(e.pk[6]), cs2 = r3(e.pk[7]), st2 = r3(e.pk[8]);
    return {{0.0, -2, -2},      {ts1 - 20, -2, -2},
            {ts1, 0, -2},       {sc1, 7, -7},
            {cs1, 7, -7},       {st1, 0, -2},
            {st1 + 20, -2, -2}, {ts2 - 20, -2, -2},
            {ts2, -2, 0},       {sc2, -6, 6},
            {cs2, -6, 6},       {st2, -2, 0},
            {st2 + 20, -2, -2}, {r3(std::floor(e.pkFinal)), -2, -2}};
}

// Natural ground across the axis every 20 m: a hillside falling to the
// right, with a gully about station 1+200.
constexpr double INTERVALO_PERFILES = 20.0;
const double DESPLAZAMIENTOS[] = {-30, -21, -14, -7, 0, 7, 14, 21, 30};
double terreno(double pk, double desplazamiento) {
    const double fondo = 646.0 + 6.0 * std::sin(pk / 310.0) - 4.5 * std::exp(-std::pow((pk - 1200.0) / 90.0, 2));
    return fondo - 0.085 * desplazamiento + 0.6 * std::sin(desplazamiento / 9.0 + pk / 140.0);
}

ListaTransversales perfiles(double pkFinal) {
    ListaTransversales lista;
    for (double pk = 0.0; pk <= pkFinal; pk += INTERVALO_PERFILES) {
        Transversal t;
        t.setPK(pk);
        for (double d : DESPLAZAMIENTOS) {
            PuntoTransversal p;
            p.desplazamiento = d;
            p.cota = std::round(terreno(pk, d) * 1000.0) / 1000.0;
            p.codigo = d == 0 ? "EJE" : "";
            t.anadePunto(p);
        }
        lista.push_back(t);
    }
    return lista;
}

bool escribeEjemplos(const std::string& carpeta) {
    const Elementos e = elementos();
    Eje ejeVariante = eje();
    if (!ejeVariante.escribe((carpeta + "/variante.eje").c_str()))
        return false;
    Rasante rasante;
    std::vector<vrasante_t> vertices;
    for (const VerticeRasante& v : verticesRasante(e.pkFinal)) {
        vrasante_t r{};
        r.pk = v.pk;
        r.cota = v.cota;
        r.kv = v.kv;
        vertices.push_back(r);
    }
    rasante.TipoAcuerdo = Rasante::PARABOLICO;
    rasante.asigna(static_cast<int>(vertices.size()), vertices.data());
    rasante.calculaTangenteYFlecha();
    if (!rasante.guarda(carpeta + "/variante.ras"))
        return false;
    ejes::Peralte peralte;
    for (const FilaPeralte& f : filasPeralte(e))
        peralte.setPeralte(f.pk, f.izquierdo, f.derecho);
    if (!peralte.guarda(carpeta + "/variante.per"))
        return false;
    return escribeFicheroTransversales(carpeta + "/variante.tra", perfiles(e.pkFinal));
}

class Ejemplos : public ::testing::Test {
protected:
    pruebas::RegistroDePrueba registro_;
};

TEST_F(Ejemplos, DISABLED_GeneraLosEjemplos) { ASSERT_TRUE(escribeEjemplos(EJEMPLOS)); }

TEST_F(Ejemplos, ElEjeSeLeeConSusClotoidesYSinErroresDeTangencia) {
    Eje leido;
    ASSERT_EQ(leido.lee((EJEMPLOS + "/variante.eje").c_str()), 10);
    const Eje disenado = eje();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const VerticeEje& a = leido.getElemento(i);
        const VerticeEje& b = disenado.getElemento(i);
        EXPECT_EQ(a.tipo, b.tipo);
        EXPECT_NEAR(a.PK, b.PK, 0.0005);
        EXPECT_NEAR(a.X, b.X, 0.0005);
        EXPECT_NEAR(a.Y, b.Y, 0.0005);
        EXPECT_NEAR(a.radio, b.radio, 0.0005);
        EXPECT_NEAR(a.parametro, b.parametro, 0.0005);
    }
    EXPECT_EQ(leido.getElemento(2).tipo, 1);
    EXPECT_EQ(leido.getElemento(1).tipo, 2);
    EXPECT_DOUBLE_EQ(leido.getElemento(2).radio, 450.0);
    EXPECT_DOUBLE_EQ(leido.getElemento(6).radio, -700.0);
    Vector<errTan_t> errores;
    leido.compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0);
    // The end of the axis, computed along its elements, is where the design put it.
    PuntoEje fin;
    ASSERT_TRUE(leido.calculaPunto(leido.getElemento(9).PK, 0.0, fin));
    EXPECT_NEAR(fin.punto.x, disenado.getElemento(9).X, 0.01);
    EXPECT_NEAR(fin.punto.y, disenado.getElemento(9).Y, 0.01);
}

TEST_F(Ejemplos, LaRasantePeraltesYPerfilesSeLeenConSusDatos) {
    const Elementos e = elementos();
    Rasante rasante;
    const std::vector<VerticeRasante> vr = verticesRasante(e.pkFinal);
    ASSERT_EQ(rasante.lee(EJEMPLOS + "/variante.ras"), static_cast<int>(vr.size()));
    EXPECT_EQ(rasante.TipoAcuerdo, Rasante::PARABOLICO);
    for (int i = 0; i < static_cast<int>(vr.size()); ++i) {
        EXPECT_NEAR(rasante.getElemento(i).pk, vr[static_cast<size_t>(i)].pk, 0.0005) << i;
        EXPECT_NEAR(rasante.getElemento(i).cota, vr[static_cast<size_t>(i)].cota, 0.0005) << i;
        EXPECT_NEAR(rasante.getElemento(i).kv, vr[static_cast<size_t>(i)].kv, 0.0005) << i;
    }
    double cota;
    ASSERT_TRUE(rasante.getCota(520.0, cota));
    EXPECT_LT(cota, 654.150) << "the crest curve runs below its vertex";
    EXPECT_NEAR(rasante.getPKFinal(), e.pkFinal, 0.001) << "the grade line covers the axis";

    ejes::Peralte peralte;
    ASSERT_TRUE(peralte.lee(EJEMPLOS + "/variante.per"));
    const std::vector<FilaPeralte> fp = filasPeralte(e);
    ASSERT_EQ(peralte.getNumEntradas(), static_cast<int>(fp.size()));
    double izquierdo, derecho;
    ASSERT_TRUE(peralte.getPeralte((e.pk[2] + e.pk[3]) / 2, izquierdo, derecho));
    EXPECT_DOUBLE_EQ(izquierdo, 7.0);
    EXPECT_DOUBLE_EQ(derecho, -7.0);
    ASSERT_TRUE(peralte.getPeralte((e.pk[6] + e.pk[7]) / 2, izquierdo, derecho));
    EXPECT_DOUBLE_EQ(izquierdo, -6.0);
    EXPECT_DOUBLE_EQ(derecho, 6.0);

    ListaTransversales lista;
    ASSERT_TRUE(leeFicheroTransversales(EJEMPLOS + "/variante.tra", lista));
    ASSERT_EQ(lista.size(), static_cast<size_t>(std::floor(e.pkFinal / INTERVALO_PERFILES)) + 1);
    for (const Transversal& t : lista) {
        ASSERT_EQ(t.getNumPuntos(), 9) << t.getPK();
        EXPECT_EQ(t.getPunto(4).codigo, "EJE");
        EXPECT_NEAR(t.getPunto(0).cota, terreno(t.getPK(), -30), 0.0005);
    }
}

}  // namespace
