// The axis table's input controller, driven through a recording view that
// behaves like the grid: it keeps the cells' texts and states, follows the
// cursor, and loads a row when the cursor moves to another one.

#include "editors/axis/nucleo/entrada_eje.h"

#include "models/eje_serializable.h"

#include "editors/axis/nucleo/tests/eje_prueba.h"
#include "editors/axis/nucleo/tests/evaluacion_independiente.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

enum Col { TIPO = 0, PK = 1, X = 2, Y = 3, AZ = 4, PAR = 5, RAD = 6, LON = 7 };

struct Celda {
    std::string texto;
    bool editable = true;
};

class VistaGrabadora : public EntradaEje {
public:
    std::vector<std::vector<Celda>> filas;
    int filaCursor = 0;
    int colCursor = 1;
    std::vector<std::string> mensajes;
    int cambios = 0;

    void muestraTipo(int, const std::string& t) override { celda(filaCursor, TIPO).texto = t; }
    void muestraPK(bool e, const std::string& t) override { pon(PK, e, t); }
    void muestraX(bool e, const std::string& t) override { pon(X, e, t); }
    void muestraY(bool e, const std::string& t) override { pon(Y, e, t); }
    void muestraAzimut(bool e, const std::string& t) override { pon(AZ, e, t); }
    void muestraRadio(bool e, const std::string& t) override { pon(RAD, e, t); }
    void muestraParametro(bool e, const std::string& t) override { pon(PAR, e, t); }
    void muestraLongitud(bool e, const std::string& t) override { pon(LON, e, t); }
    void insertaFilaVista(int r) override {
        filas.insert(filas.begin() + r, std::vector<Celda>(8));
        mueve(r, PK);
        ++cambios;
    }
    void seleccionaFila(int r) override { mueve(r, colCursor); }
    void anadeFilaVista() override {
        filas.emplace_back(8);
        filas.back()[TIPO].editable = false;
        mueve(static_cast<int>(filas.size()) - 1, PK);
        ++cambios;
    }
    void muestraFila(int r) override {
        if (r < 0 || r >= static_cast<int>(filas.size()))
            return;
        ejes::EjeSerializable copia;
        copia = *getEje();
        for (int c = 0; c < 8; ++c)
            filas[static_cast<size_t>(r)][static_cast<size_t>(c)].texto = copia.getValor(r, c);
    }
    void borraFilaVista(int r) override { filas.erase(filas.begin() + r); }
    void muestraMensaje(const std::string& t) override { mensajes.push_back(t); }
    void notificaCambio() override { ++cambios; }

    // The grid loads the row under the cursor when the cursor changes row.
    void mueve(int r, int c) {
        const bool otraFila = r != getFila();
        filaCursor = r;
        colCursor = c;
        if (otraFila)
            cargaFila(r);
    }
    Celda& celda(int r, int c) { return filas.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)); }
    const std::string& texto(int r, int c) { return celda(r, c).texto; }

    // Types a text into a cell of the current row, as the grid hands it over.
    bool escribe(int col, const std::string& t) {
        celda(filaCursor, col).texto = t;
        switch (col) {
        case PK: return setPK(t);
        case X: return setX(t);
        case Y: return setY(t);
        case AZ: return setAzimut(t);
        case PAR: return setParametro(t);
        case RAD: return setRadio(t);
        case LON: return setLongitud(t);
        default: return false;
        }
    }

private:
    void pon(int col, bool editable, const std::string& t) {
        Celda& c = celda(filaCursor, col);
        c.texto = t;
        c.editable = editable;
        colCursor = col;
    }
};

// A user filling the open last row: parameter, radius, then the length, each
// typed as text (a text equal to what the cell shows is no change).
bool elemento(VistaGrabadora& v, const char* parametro, const char* radio, const char* longitud) {
    return v.escribe(PAR, parametro) && v.escribe(RAD, radio) && v.escribe(LON, longitud);
}

struct EntradaEjeTabla : ::testing::Test {
    Eje eje;
    VistaGrabadora vista;
    void SetUp() override { vista.setEje(&eje); }
    // Straight of 100 east from (0, 0), then the given elements.
    void arranca() {
        ASSERT_TRUE(vista.escribe(AZ, "100"));
        ASSERT_TRUE(elemento(vista, "0", "0", "100"));
    }
};

TEST_F(EntradaEjeTabla, UnEjeNuevoTieneUnaFilaDeCeros) {
    ASSERT_EQ(eje.getNumElementos(), 1);
    ASSERT_EQ(vista.filas.size(), 1u);
    EXPECT_EQ(vista.texto(0, TIPO), "");
    EXPECT_EQ(vista.texto(0, PK), "0.000");
    EXPECT_EQ(vista.texto(0, AZ), "0.000000");
}

TEST_F(EntradaEjeTabla, UnaRectaCreaLaFilaSiguienteConElCursorEnElAzimut) {
    EXPECT_TRUE(vista.escribe(PK, "0"));
    EXPECT_TRUE(vista.escribe(X, "0"));
    EXPECT_TRUE(vista.escribe(Y, "0"));
    EXPECT_TRUE(vista.escribe(AZ, "100"));
    EXPECT_TRUE(vista.escribe(PAR, "0"));
    EXPECT_TRUE(vista.escribe(RAD, "0"));
    EXPECT_TRUE(vista.escribe(LON, "100"));
    ASSERT_EQ(eje.getNumElementos(), 2);
    ASSERT_EQ(vista.filas.size(), 2u);
    EXPECT_EQ(vista.texto(0, TIPO), "Recta");
    EXPECT_EQ(vista.texto(1, PK), "100.000");
    EXPECT_EQ(vista.texto(1, X), "100.000");
    EXPECT_EQ(vista.texto(1, Y), "0.000");
    EXPECT_EQ(vista.texto(1, AZ), "100.000000");
    EXPECT_FALSE(vista.celda(1, PK).editable);
    EXPECT_FALSE(vista.celda(1, X).editable);
    EXPECT_FALSE(vista.celda(1, Y).editable);
    EXPECT_TRUE(vista.celda(1, AZ).editable);
    EXPECT_EQ(vista.filaCursor, 1);
    EXPECT_EQ(vista.colCursor, AZ);
    EXPECT_TRUE(vista.mensajes.empty());
}

TEST_F(EntradaEjeTabla, LaMismaLongitudEnUnaFilaSinCambiosNoConfirmaNada) {
    arranca();
    ASSERT_TRUE(elemento(vista, "0", "200", "50"));  // a curve after the straight
    vista.mueve(0, LON);
    const int antes = eje.getNumElementos();
    EXPECT_TRUE(vista.escribe(LON, "100.000"));
    EXPECT_EQ(eje.getNumElementos(), antes);
    EXPECT_FALSE(vista.celda(0, PK).editable);
    EXPECT_FALSE(vista.celda(0, X).editable);
    EXPECT_FALSE(vista.celda(0, Y).editable);
    EXPECT_EQ(vista.colCursor, AZ);  // the row is a straight
    EXPECT_EQ(vista.filaCursor, 0);
}

struct CasoRechazo {
    const char* nombre;
    const char *parametro, *radio, *longitud;  // the last element typed after a straight
    const char* mensaje;                       // nullptr: accepted
};

TEST_F(EntradaEjeTabla, ComprobacionesDeLaUltimaFila) {
    arranca();
    const CasoRechazo casos[] = {
        {"curva de mas de una vuelta", "0", "10", "62.832", EntradaEje::MSG_CURVA_LARGA},
        {"clotoide que no encaja tras recta", "100", "200", "49.9", EntradaEje::MSG_LONGITUD_CLOTOIDE},
    };
    for (const auto& c : casos) {
        vista.mensajes.clear();
        EXPECT_FALSE(elemento(vista, c.parametro, c.radio, c.longitud)) << c.nombre;
        ASSERT_EQ(vista.mensajes.size(), 1u) << c.nombre;
        EXPECT_EQ(vista.mensajes[0], c.mensaje) << c.nombre;
        EXPECT_EQ(eje.getNumElementos(), 2) << c.nombre;
        vista.cargaFila(1);  // the user leaves the row and comes back
    }
}

TEST_F(EntradaEjeTabla, CurvaDeCasiUnaVueltaYClotoideJustaSeAceptan) {
    arranca();
    EXPECT_TRUE(elemento(vista, "100", "200", "50.0005"));
    EXPECT_EQ(eje.getNumElementos(), 3);
    Eje otro;
    VistaGrabadora v2;
    v2.setEje(&otro);
    ASSERT_TRUE(v2.escribe(AZ, "100"));
    ASSERT_TRUE(elemento(v2, "0", "0", "100"));
    EXPECT_TRUE(elemento(v2, "0", "10", "62.831"));
    EXPECT_TRUE(v2.mensajes.empty());
    EXPECT_EQ(otro.getNumElementos(), 3);
}

TEST_F(EntradaEjeTabla, AzimutYParametroFueraDeRango) {
    EXPECT_FALSE(vista.escribe(AZ, "400"));
    EXPECT_TRUE(vista.escribe(AZ, "399.999999"));
    EXPECT_FALSE(vista.escribe(PAR, "-5"));
    ASSERT_EQ(vista.mensajes.size(), 2u);
    EXPECT_EQ(vista.mensajes[0], EntradaEje::MSG_AZIMUT);
    EXPECT_EQ(vista.mensajes[1], EntradaEje::MSG_PARAMETRO);
    EXPECT_DOUBLE_EQ(vista.getVertice().azimut, 399.999999);
    EXPECT_EQ(vista.getVertice().parametro, 0.0);
}

TEST_F(EntradaEjeTabla, UnaComaDecimalSeLeeComoPunto) {
    EXPECT_TRUE(vista.escribe(AZ, "100,5"));
    EXPECT_DOUBLE_EQ(vista.getVertice().azimut, 100.5);
}

// A text that is not one number is refused with its message, the working
// copy untouched: never cut at a thousands separator or joined.
TEST_F(EntradaEjeTabla, UnTextoQueNoEsUnNumeroSeRechaza) {
    const struct {
        int col;
        const char* texto;
    } casos[] = {{PK, "1,234.5"}, {X, "12,5,3"}, {Y, "1.234,5"}, {AZ, "12a"}, {PAR, "1.2.3"}, {RAD, "4 005"}};
    for (const auto& c : casos) {
        vista.mensajes.clear();
        const VerticeEje antes = vista.getVertice();
        vista.mueve(vista.getFila(), c.col);
        EXPECT_FALSE(vista.escribe(c.col, c.texto)) << c.texto;
        ASSERT_EQ(vista.mensajes.size(), 1u) << c.texto;
        EXPECT_EQ(vista.mensajes[0], EntradaEje::MSG_NUMERO);
        EXPECT_EQ(std::memcmp(&antes, &vista.getVertice(), sizeof antes), 0) << c.texto;
    }
    // The length cell too: the row is not committed.
    arranca();
    vista.mueve(0, LON);
    vista.mensajes.clear();
    EXPECT_FALSE(vista.escribe(LON, "1,234.5"));
    EXPECT_DOUBLE_EQ(static_cast<const Eje&>(eje)[0].longitud, 100.0);
    EXPECT_EQ(vista.mensajes, std::vector<std::string>{EntradaEje::MSG_NUMERO});
}

TEST_F(EntradaEjeTabla, ClotoideSinRadioEnLaPrimeraFilaOTrasRecta) {
    EXPECT_TRUE(vista.escribe(PAR, "100"));
    EXPECT_FALSE(vista.escribe(RAD, "0"));
    ASSERT_EQ(vista.mensajes.size(), 1u);
    EXPECT_EQ(vista.mensajes[0], EntradaEje::MSG_CLOTOIDE_SALIDA);

    Eje otro;
    VistaGrabadora v2;
    v2.setEje(&otro);
    ASSERT_TRUE(v2.escribe(AZ, "100"));
    ASSERT_TRUE(elemento(v2, "0", "0", "100"));
    EXPECT_TRUE(v2.escribe(PAR, "100"));
    EXPECT_FALSE(v2.escribe(RAD, "0"));
    ASSERT_EQ(v2.mensajes.size(), 1u);
    EXPECT_EQ(v2.mensajes[0], EntradaEje::MSG_CLOTOIDE_SALIDA);
}

TEST_F(EntradaEjeTabla, LongitudCeroDeUnaFilaExistenteSeRechaza) {
    arranca();
    vista.mueve(0, LON);
    EXPECT_FALSE(vista.escribe(LON, "0"));
    ASSERT_EQ(vista.mensajes.size(), 1u);
    EXPECT_EQ(vista.mensajes[0], EntradaEje::MSG_LONGITUD_TRAMO);
    EXPECT_DOUBLE_EQ(static_cast<const Eje&>(eje)[0].longitud, 100.0);
}

// Straight, entry clothoid, curve, exit clothoid, straight, as an engineer
// types it; the axis the controller builds must be tangent everywhere and its
// stations continuous.
void construyeTransicion(VistaGrabadora& v, const char* radio) {
    ASSERT_TRUE(v.escribe(AZ, "100"));
    ASSERT_TRUE(elemento(v, "0", "0", "100"));
    ASSERT_TRUE(elemento(v, "150", radio, "75"));     // entry clothoid, A^2/R = 75
    ASSERT_TRUE(elemento(v, "0.000", radio, "120"));  // the curve row comes with the radius
    ASSERT_TRUE(elemento(v, "150", "0.000", "75"));   // exit clothoid: the row comes with radius 0
    ASSERT_TRUE(elemento(v, "0", "0", "80"));
}

void compruebaContinuidad(const Eje& e) {
    for (int i = 0; i + 1 < e.getNumElementos(); ++i)
        EXPECT_NEAR(e[i + 1].PK, e[i].PK + e[i].longitud, 1e-9) << i;
    Vector<errTan_t> errores;
    e.compruebaTangencias(errores);
    EXPECT_EQ(errores.getNumElementos(), 0);
}

TEST_F(EntradaEjeTabla, TransicionCompletaTangenteAAmbosLados) {
    for (const char* radio : {"300", "-300"}) {
        Eje e;
        VistaGrabadora v;
        v.setEje(&e);
        construyeTransicion(v, radio);
        ASSERT_EQ(e.getNumElementos(), 6) << radio;
        EXPECT_EQ(e[1].tipo, 2);
        EXPECT_EQ(e[2].tipo, 1);
        EXPECT_EQ(e[3].tipo, 2);
        EXPECT_EQ(e[4].tipo, 0);
        EXPECT_TRUE(v.mensajes.empty()) << v.mensajes.front();
        compruebaContinuidad(e);
    }
}

TEST_F(EntradaEjeTabla, CambiarElRadioDeUnaCurvaReajustaLaClotoideDeEntrada) {
    for (const char* radio : {"300", "-300"}) {
        Eje e;
        VistaGrabadora v;
        v.setEje(&e);
        construyeTransicion(v, radio);
        const double pkFinalAntes = e.getPKFinal();
        const double nuevo = radio[0] == '-' ? -250.0 : 250.0;
        v.mueve(2, RAD);
        ASSERT_TRUE(v.escribe(RAD, radio[0] == '-' ? "-250" : "250"));
        ASSERT_TRUE(v.escribe(LON, "120.000"));  // confirms the row
        EXPECT_DOUBLE_EQ(e[1].radio, nuevo);
        EXPECT_NEAR(e[1].longitud, 150.0 * 150.0 / 250.0, 1e-9);
        EXPECT_NEAR(e[2].PK, 100.0 + 90.0, 1e-9);
        // Both clothoids, the entry and the exit, take A^2/R = 90 (from 75).
        EXPECT_NEAR(e.getPKFinal(), pkFinalAntes + 2 * (90.0 - 75.0), 1e-9);
        // The curve's start moved onto the shortened clothoid's end.
        Punto3D p;
        double az = 0;
        ASSERT_TRUE(e.getPuntoEnPK(e[2].PK, 0.0, p, az));
        EXPECT_NEAR(p.x, e[2].X, 1e-6);
        EXPECT_NEAR(p.y, e[2].Y, 1e-6);
        EXPECT_EQ(v.filaCursor, 3);
    }
}

// Straight, entry clothoid A 240 into R 600, curve, ovoid A 150 from 600 to
// 250, curve, exit clothoid A 150, straight.
void construyeOvoide(VistaGrabadora& v) {
    ASSERT_TRUE(v.escribe(AZ, "100"));
    ASSERT_TRUE(elemento(v, "0", "0", "100"));
    ASSERT_TRUE(elemento(v, "240", "600", "96"));
    ASSERT_TRUE(elemento(v, "0.000", "600", "80"));
    ASSERT_TRUE(elemento(v, "150", "250", "52.5"));  // A^2 (1/250 - 1/600) = 52.5
    ASSERT_TRUE(elemento(v, "0.000", "250", "70"));
    ASSERT_TRUE(elemento(v, "150", "0.000", "90"));
    ASSERT_TRUE(elemento(v, "0", "0", "100"));
}

// Straight, a right-hand curve R 300 between clothoids A 150, an inflection,
// a left-hand curve R -240 between clothoids A 120, straight.
void construyeCurvaEnS(VistaGrabadora& v) {
    ASSERT_TRUE(v.escribe(AZ, "100"));
    ASSERT_TRUE(elemento(v, "0", "0", "100"));
    ASSERT_TRUE(elemento(v, "150", "300", "75"));
    ASSERT_TRUE(elemento(v, "0.000", "300", "60"));
    ASSERT_TRUE(elemento(v, "150", "0.000", "75"));
    ASSERT_TRUE(elemento(v, "120", "-240", "60"));
    ASSERT_TRUE(elemento(v, "0.000", "-240", "50"));
    ASSERT_TRUE(elemento(v, "120", "0.000", "60"));
    ASSERT_TRUE(elemento(v, "0", "0", "100"));
}

void construyeTransicionDerecha(VistaGrabadora& v) { construyeTransicion(v, "300"); }
void construyeTransicionIzquierda(VistaGrabadora& v) { construyeTransicion(v, "-300"); }

// A radius edit typed into a row, then the row confirmed (and, when asked,
// every row after it as an engineer stepping down the table does); the saved
// file must agree with an independent evaluation: each vertex on the end of
// the element before it, each clothoid as long as its A and radii say.
TEST(EntradaEjeRadio, LasClotoidesVecinasSiguenAlRadio) {
    const struct Caso {
        const char* nombre;
        void (*construye)(VistaGrabadora&);
        int fila;
        const char* radio;
        std::vector<std::pair<int, double>> longitudes;  // clothoid row -> its new length
    } casos[] = {
        {"curva entre clotoides", construyeTransicionDerecha, 2, "250", {{1, 90.0}, {3, 90.0}}},
        {"curva a izquierdas", construyeTransicionIzquierda, 2, "-250", {{1, 90.0}, {3, 90.0}}},
        {"curva antes del ovoide", construyeOvoide, 2, "500", {{1, 115.2}, {3, 45.0}}},
        {"curva tras el ovoide", construyeOvoide, 4, "300", {{3, 37.5}, {5, 75.0}}},
        {"primera curva de la S", construyeCurvaEnS, 2, "350", {{1, 22500.0 / 350}, {3, 22500.0 / 350}, {4, 60.0}}},
        {"segunda curva de la S", construyeCurvaEnS, 5, "-200", {{3, 75.0}, {4, 72.0}, {6, 72.0}}},
    };
    for (const Caso& c : casos) {
        for (const bool todas : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (todas ? ", confirmando todas las filas" : ""));
            Eje e;
            VistaGrabadora v;
            v.setEje(&e);
            c.construye(v);
            ASSERT_TRUE(v.mensajes.empty()) << v.mensajes.front();
            v.mueve(c.fila, RAD);
            ASSERT_TRUE(v.escribe(RAD, c.radio));
            ASSERT_TRUE(v.escribe(LON, v.texto(c.fila, LON)));
            if (todas) {
                for (int r = c.fila + 1; r + 1 < e.getNumElementos(); ++r) {
                    v.mueve(r, LON);
                    ASSERT_TRUE(v.escribe(LON, v.texto(r, LON))) << r;
                }
            }
            EXPECT_TRUE(v.mensajes.empty()) << v.mensajes.front();
            for (const auto& [fila, longitud] : c.longitudes)
                EXPECT_NEAR(e[fila].longitud, longitud, 1e-6) << fila;
            Vector<errTan_t> errores;
            e.compruebaTangencias(errores);
            EXPECT_EQ(errores.getNumElementos(), 0);

            pruebas::CarpetaTemporal tmp;
            const std::string ruta = tmp / "editado.eje";
            ASSERT_TRUE(e.escribe(ruta.c_str()));
            const std::vector<pruebas::VerticeLeido> leido = pruebas::leeFicheroEje(ruta);
            ASSERT_EQ(leido.size(), static_cast<size_t>(e.getNumElementos()));
            size_t peor = 0;
            EXPECT_LT(pruebas::peorDescuadre(leido, &peor), 0.001) << "at vertex " << peor;
            for (size_t i = 0; i + 1 < leido.size(); ++i) {
                const pruebas::FinElemento f = pruebas::finElemento(leido, i);
                double d = std::fabs(f.azimut - leido[i + 1].azimut);
                d = std::min(d, 400.0 - d);
                EXPECT_LT(d, 0.001) << "azimuth at vertex " << i + 1;
            }
        }
    }
}

// An ovoid whose two radii become equal has no length left: the edit is
// refused and the axis stays as it was.
TEST(EntradaEjeRadio, UnOvoideQueDesapareceseRechaza) {
    Eje e;
    VistaGrabadora v;
    v.setEje(&e);
    construyeOvoide(v);
    const Eje antes = e;
    v.mueve(4, RAD);
    ASSERT_TRUE(v.escribe(RAD, "600"));
    EXPECT_FALSE(v.escribe(LON, v.texto(4, LON)));
    EXPECT_EQ(v.mensajes, std::vector<std::string>{EntradaEje::MSG_MODIFICAR_CLOTOIDE});
    ASSERT_EQ(e.getNumElementos(), antes.getNumElementos());
    for (int i = 0; i < e.getNumElementos(); ++i)
        EXPECT_EQ(std::memcmp(&e[i], &antes[i], sizeof(VerticeEje)), 0) << i;
}

// A clothoid whose stored length is not what its A and radii give is a
// tangency error, though the azimuths at the vertices agree.
TEST(EntradaEjeRadio, LaComprobacionDeTangenciasVeUnaClotoideDeLongitudErronea) {
    Eje e;
    VistaGrabadora v;
    v.setEje(&e);
    construyeTransicion(v, "300");
    Vector<errTan_t> errores;
    e.compruebaTangencias(errores);
    ASSERT_EQ(errores.getNumElementos(), 0);
    // The exit clothoid keeps 75 m while the curve turns to R 250 (A^2/R = 90).
    VerticeEje curva = e[2];
    curva.radio = 250.0;
    EntradaEje::modificaVertice(&e, 2, &curva);
    e.compruebaTangencias(errores);
    ASSERT_EQ(errores.getNumElementos(), 1);
    EXPECT_NEAR(errores[0].PK, e[4].PK, 1e-9);
    EXPECT_GT(std::fabs(errores[0].diferencia), 0.1);
}

using pruebas::ejeDe;

TEST(ModificaVertice, BorrarUnVerticeSeguidoDeClotoidesDeSalidaTrasRectaLasQuita) {
    // straight, curve, exit clothoid, straight: deleting the curve leaves the
    // exit clothoid after a straight, with nothing to leave: it goes as well.
    Eje e = ejeDe({{0, 0, 0, 100}, {1, 0, 200, 50}, {2, 100, 0, 50}, {0, 0, 0, 60}, {0, 0, 0, 0}});
    ASSERT_EQ(e.getNumElementos(), 5);
    EntradaEje::modificaVertice(&e, 1, nullptr);
    ASSERT_EQ(e.getNumElementos(), 3);
    EXPECT_EQ(e[0].tipo, 0);
    EXPECT_EQ(e[1].tipo, 0);
    EXPECT_NEAR(e[1].PK, 100.0, 1e-9);
    EXPECT_NEAR(e[1].X, 100.0, 1e-9);
    EXPECT_NEAR(e[2].PK, 160.0, 1e-9);
}

TEST(ModificaVertice, UnQuiebroDeAzimutSeConservaAlEditarAntes) {
    Eje e = ejeDe({{0, 0, 0, 100}, {0, 0, 0, 100}, {0, 0, 0, 100}, {0, 0, 0, 0}});
    // A kink of 10 gon at vertex 2, as a hand-made file may hold.
    e[2].azimut = 110.0;
    e[3].azimut = 110.0;
    // Lengthening the first straight moves everything but keeps the kink.
    VerticeEje primero = e[0];
    primero.longitud = 150.0;
    EntradaEje::modificaVertice(&e, 0, &primero);
    EXPECT_NEAR(e[1].PK, 150.0, 1e-9);
    EXPECT_NEAR(e[2].azimut, 110.0, 1e-9);
    EXPECT_NEAR(e[3].azimut, 110.0, 1e-9);
    EXPECT_NEAR(e[2].X, 250.0, 1e-9);
}

TEST(ModificaVertice, UnQuiebroQueCruzaElNorteSeConserva) {
    Eje e = ejeDe({{0, 0, 0, 100}, {0, 0, 0, 100}, {0, 0, 0, 0}});
    e[0].azimut = 399.8;
    EntradaEje::modificaVertice(&e, 0, &e[0]);
    e[1].azimut = 0.3;  // half a gon to the right, across north
    e[2].azimut = 0.3;
    for (int i = 0; i < 5; ++i)
        EntradaEje::modificaVertice(&e, 0, &e[0]);
    EXPECT_NEAR(e[1].azimut, 0.3, 1e-9);
    EXPECT_NEAR(e[2].azimut, 0.3, 1e-9);
}

TEST_F(EntradaEjeTabla, InsertarUnaFilaPartePorLaMitad) {
    arranca();
    ASSERT_TRUE(elemento(vista, "0", "0", "100"));
    const int antes = eje.getNumElementos();
    vista.insertaFila(1);
    ASSERT_EQ(eje.getNumElementos(), antes + 1);
    EXPECT_EQ(vista.filas.size(), static_cast<size_t>(antes + 1));
    EXPECT_NEAR(static_cast<const Eje&>(eje)[1].PK, 50.0, 1e-9);
    EXPECT_EQ(vista.texto(1, PK), "50.000");
    vista.insertaFila(0);  // row 0 changes nothing
    EXPECT_EQ(eje.getNumElementos(), antes + 1);
}

TEST(EjeSerializable, TablaDelEje) {
    ejes::EjeSerializable t;
    VerticeEje a;
    a.azimut = 123.456789;
    a.radio = -200;
    a.tipo = 1;
    a.longitud = 10;
    t.anade(a);
    t.anade(VerticeEje());
    int filas = 0, columnas = 0;
    t.getDimensiones(filas, columnas);
    EXPECT_EQ(filas, 2);
    EXPECT_EQ(columnas, 8);
    EXPECT_EQ(t.getValor(0, 0), "Curva");
    EXPECT_EQ(t.getValor(1, 0), "");
    EXPECT_EQ(t.getValor(0, 4), "123.456789");
    EXPECT_EQ(t.getValor(0, 6), "-200.000");
    std::string nombre, opciones;
    int tipo = -1;
    t.describeColumna(0, nombre, tipo, opciones);
    EXPECT_EQ(nombre, "Tipo");
    EXPECT_EQ(tipo, Serializable::OPCION);
    EXPECT_EQ(opciones, "Recta\nCurva\nClotoide");
    t.describeColumna(5, nombre, tipo, opciones);
    EXPECT_EQ(nombre, "Parámetro");
    t.setValor(0, 0, "5");
    EXPECT_EQ(t.getValor(0, 0), "Curva");
    t.setValor(0, 7, "12.5");
    EXPECT_EQ(t.getValor(0, 7), "12.500");
    t.setValor(5, 7, "1");  // outside the axis: ignored
    t.borraFila(0);
    EXPECT_EQ(t.getNumElementos(), 1);
    t.borraTodo();
    EXPECT_EQ(t.getNumElementos(), 0);
}

}  // namespace
