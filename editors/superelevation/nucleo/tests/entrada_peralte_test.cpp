// The cant entry rules, driven through a view that records every call.

#include "editors/superelevation/nucleo/entrada_peralte.h"
#include "models/peralte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the view calls as texts, "muestraPK(1,20.000)".
class VistaGrabadora : public EntradaPeralte {
public:
    // These grow until limpia() empties them. A test that compares an exact list of calls
    // therefore clears them after set-up calls such as setTabla() and seleccionaFila(), which are
    // recorded too.
    std::vector<std::string> llamadas;
    std::vector<std::string> errores;
    int cambios = 0;

    void muestraPK(bool e, const std::string& t) override { anota("muestraPK", e, t); }
    void muestraIzquierdo(bool e, const std::string& t) override { anota("muestraIzquierdo", e, t); }
    void muestraDerecho(bool e, const std::string& t) override { anota("muestraDerecho", e, t); }
    void insertaFilaGrid(int f) override { llamadas.push_back("insertaFilaGrid(" + std::to_string(f) + ")"); }
    void situaFila(int f) override { llamadas.push_back("situaFila(" + std::to_string(f) + ")"); }
    void anadeFilaGrid() override { llamadas.push_back("anadeFilaGrid"); }
    void actualizaFila(int f) override { llamadas.push_back("actualizaFila(" + std::to_string(f) + ")"); }
    void borraFilaGrid(int f) override { llamadas.push_back("borraFilaGrid(" + std::to_string(f) + ")"); }
    void muestraError(const std::string& t) override {
        // The text goes to errores and the bare name to llamadas, so a test can check the order of
        // the calls and the wording of the message separately.
        errores.push_back(t);
        llamadas.push_back("muestraError");
    }
    void notificaCambio() override {
        ++cambios;
        llamadas.push_back("notificaCambio");
    }

    void limpia() {
        llamadas.clear();
        errores.clear();
        cambios = 0;
    }

private:
    // que is made a std::string first because two char pointers cannot be joined with +; the flag
    // becomes 1 or 0 ahead of the text.
    void anota(const char* que, bool e, const std::string& t) {
        llamadas.push_back(std::string(que) + "(" + (e ? "1," : "0,") + t + ")");
    }
};

struct Fila {
    double pk, izquierdo, derecho;
};

// The table holds just the rows given, with none added of its own, so the tests can compare whole
// station lists with what they passed in.
ejes::Peralte tabla(const std::vector<Fila>& filas) {
    ejes::Peralte t;
    for (const Fila& f : filas)
        t.setPeralte(f.pk, f.izquierdo, f.derecho);
    return t;
}

std::vector<double> estaciones(const ejes::Peralte& t) {
    std::vector<double> r;
    // Read in row order, so comparing the result with a list checks the number of rows, their
    // stations and their order at once.
    for (int i = 0; i < t.getNumEntradas(); ++i) {
        double pk, a, b;
        t.getFila(i, pk, a, b);
        r.push_back(pk);
    }
    return r;
}

Fila fila(const ejes::Peralte& t, int i) {
    // Value-initialised, so the three fields are defined numbers even if getFila() fills in
    // nothing.
    Fila f{};
    t.getFila(i, f.pk, f.izquierdo, f.derecho);
    return f;
}

// A station must lie strictly between those of the neighbouring rows. With 0, 10 and 20 stored,
// row 2 refuses 10 because row 1 holds it and accepts 15. Row 0 has no lower limit, so -5 passes,
// and row 2 has no upper one, so 1000 passes.
TEST(EntradaPeralte, OrdenDeLosPKConSusMensajes) {
    const struct {
        int fila;
        const char* texto;
        bool aceptado;
        const char* mensaje;
    } casos[] = {
        {2, "10", false, EntradaPeralte::MSG_MAYOR_ANTERIOR},
        {2, "15", true, nullptr},
        {2, "15,5", true, nullptr},  // a decimal comma reads as a point
        {0, "10", false, EntradaPeralte::MSG_MENOR_SIGUIENTE},
        {0, "-5", true, nullptr},
        {1, "20", false, EntradaPeralte::MSG_MENOR_SIGUIENTE},
        {1, "0", false, EntradaPeralte::MSG_MAYOR_ANTERIOR},
        {1, "10.000", true, nullptr},  // unchanged: no check
        {2, "1000", true, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fila) + " <- " + c.texto);
        // A new table and view for each case, so an entry accepted in one case cannot change the
        // limits of the next.
        ejes::Peralte t = tabla({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
        VistaGrabadora v;
        v.setTabla(&t);
        v.seleccionaFila(c.fila);
        // Drops the calls made by selecting the row; what is checked below comes from entraPK()
        // alone.
        v.limpia();
        EXPECT_EQ(v.entraPK(c.texto), c.aceptado);
        if (c.mensaje) {
            // ASSERT and not EXPECT, because the next line reads errores[0], which does not exist
            // when no error was reported.
            ASSERT_EQ(v.errores.size(), 1u);
            EXPECT_EQ(v.errores[0], c.mensaje);
            // The stored station goes back into the cell; the cursor stays.
            EXPECT_EQ(v.llamadas.back(), "muestraPK(1," + v.textoPK() + ")");
            EXPECT_EQ(v.getPK(), fila(t, c.fila).pk);
        } else {
            EXPECT_TRUE(v.errores.empty());
            // An accepted station ends with the left cell shown with its flag set, so the entry
            // moves on to the next value of the same row.
            EXPECT_EQ(v.llamadas.back(), "muestraIzquierdo(1," + v.textoIzquierdo() + ")");
        }
        // The P.K. alone stores nothing.
        EXPECT_EQ(estaciones(t), (std::vector<double>{0, 10, 20}));
    }
}

// An entered station waits in the view until a side is entered. entraPK("15") leaves the table at
// 10; entraIzquierdo("2,5") then stores the waiting 15 and the 2.5 together. Each side entered
// gives one change notice.
TEST(EntradaPeralte, UnaFilaIntermediaSeGuardaAlEntrarCadaLado) {
    ejes::Peralte t = tabla({{0, 2, -2}, {10, 3, -3}, {20, 4, -4}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(1);
    ASSERT_TRUE(v.entraPK("15"));
    ASSERT_TRUE(v.entraIzquierdo("2,5"));
    EXPECT_EQ(estaciones(t), (std::vector<double>{0, 15, 20}));
    EXPECT_DOUBLE_EQ(fila(t, 1).izquierdo, 2.5);
    EXPECT_EQ(v.cambios, 1);
    v.limpia();
    ASSERT_TRUE(v.entraDerecho("-2.5"));
    EXPECT_DOUBLE_EQ(fila(t, 1).derecho, -2.5);
    EXPECT_EQ(t.getNumEntradas(), 3);  // no row added in the middle
    // The change is told before the cells are shown again. The last cell shown is the station of
    // the same row, 15.000, since a middle row gets no new row after it.
    EXPECT_EQ(v.llamadas, (std::vector<std::string>{"notificaCambio", "muestraDerecho(1,-2.500)",
                                                    "muestraIzquierdo(1,2.500)", "muestraPK(1,15.000)"}));
}

// Completing the last row adds one that starts one unit further on with the same cross-falls:
// after 20 comes 21, with 2 and -2. The left value alone does not add it.
TEST(EntradaPeralte, ElDerechoDeLaUltimaFilaAnadeLaSiguiente) {
    ejes::Peralte t = tabla({{0, 0, 0}, {10, 1, -1}, {20, 2, -2}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(2);
    ASSERT_TRUE(v.entraIzquierdo("2"));
    EXPECT_EQ(v.cambios, 1);  // the last row waits for its right value
    v.limpia();
    ASSERT_TRUE(v.entraDerecho("-2"));
    ASSERT_EQ(t.getNumEntradas(), 4);
    const Fila nueva = fila(t, 3);
    EXPECT_DOUBLE_EQ(nueva.pk, 21.0);
    EXPECT_DOUBLE_EQ(nueva.izquierdo, 2.0);
    EXPECT_DOUBLE_EQ(nueva.derecho, -2.0);
    EXPECT_EQ(v.getFila(), 3);
    // The grid has the new row and its values before the change is told, so a listener finds table
    // and grid in step. The cells shown last belong to the new row 3, not to the row just
    // completed.
    EXPECT_EQ(v.llamadas, (std::vector<std::string>{"anadeFilaGrid", "actualizaFila(3)", "notificaCambio",
                                                    "muestraDerecho(1,-2.000)", "muestraIzquierdo(1,2.000)",
                                                    "muestraPK(1,21.000)"}));
}

// The order check is made again when a side is stored, against the table as it is then. The 15 was
// valid between 0 and 20, but with a row at 12 the next station is 12, so the entry is refused and
// row 1 keeps 10 and -1.
TEST(EntradaPeralte, ElDerechoVuelveAComprobarElPK) {
    ejes::Peralte t = tabla({{0, 0, 0}, {10, 1, -1}, {20, 2, -2}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(1);
    ASSERT_TRUE(v.entraPK("15"));
    // A row added meanwhile at 12 makes the waiting 15 out of order.
    t.setPeralte(12, 0, 0);
    v.limpia();
    EXPECT_FALSE(v.entraDerecho("-9"));
    EXPECT_EQ(v.errores, (std::vector<std::string>{EntradaPeralte::MSG_MENOR_SIGUIENTE}));
    EXPECT_EQ(estaciones(t), (std::vector<double>{0, 10, 12, 20}));
    EXPECT_DOUBLE_EQ(fila(t, 1).derecho, -1.0);
    EXPECT_EQ(v.cambios, 0);
}

// insertaFila(i) puts a row ahead of row i. Between 0 and 10 it lands halfway, at 5; ahead of row
// 0 it goes one unit lower, at -1. Between 10.000 and 10.001 no station of three decimals fits, so
// nothing is inserted.
TEST(EntradaPeralte, InsertarFilas) {
    const struct {
        std::vector<Fila> filas;
        int antesDe;
        std::vector<double> esperadas;
        const char* mensaje;
    } casos[] = {
        {{{0, 2, -2}, {10, 4, -4}}, 1, {0, 5, 10}, nullptr},
        {{{0, 2, -2}, {10, 4, -4}}, 0, {-1, 0, 10}, nullptr},
        {{{10.000, 2, -2}, {10.001, 4, -4}}, 1, {10.000, 10.001}, EntradaPeralte::MSG_INTERMEDIO},
    };
    for (const auto& c : casos) {
        ejes::Peralte t = tabla(c.filas);
        VistaGrabadora v;
        v.setTabla(&t);
        v.seleccionaFila(c.antesDe);
        v.limpia();
        v.insertaFila(c.antesDe);
        EXPECT_EQ(estaciones(t), c.esperadas);
        if (c.mensaje) {
            EXPECT_EQ(v.errores, (std::vector<std::string>{c.mensaje}));
            // The message is the one call made: a refused insertion leaves the grid as it was.
            EXPECT_EQ(v.llamadas, (std::vector<std::string>{"muestraError"}));
        } else {
            EXPECT_TRUE(v.errores.empty());
            EXPECT_EQ(v.getFila(), c.antesDe);
            EXPECT_DOUBLE_EQ(v.getPK(), c.esperadas[c.antesDe]);
        }
    }
    // Midway values are the table's interpolation; before row 0, its cross-falls.
    ejes::Peralte t = tabla({{0, 2, -2}, {10, 4, -4}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(1);
    v.limpia();
    v.insertaFila(1);
    EXPECT_DOUBLE_EQ(fila(t, 1).izquierdo, 3.0);
    EXPECT_DOUBLE_EQ(fila(t, 1).derecho, -3.0);
    // Once the grid has its new row, the rows on both sides are written again, and the new row
    // last.
    EXPECT_EQ(v.llamadas, (std::vector<std::string>{"actualizaFila(1)", "insertaFilaGrid(1)", "actualizaFila(0)",
                                                    "actualizaFila(2)", "actualizaFila(1)"}));
    v.seleccionaFila(0);
    v.insertaFila(0);
    EXPECT_DOUBLE_EQ(fila(t, 0).izquierdo, 2.0);
    EXPECT_DOUBLE_EQ(fila(t, 0).derecho, -2.0);
}

// Showing an empty table changes the table itself: setTabla() stores a row 0, 0, 0 in it, so there
// is a current row to type into.
TEST(EntradaPeralte, UnaTablaVaciaMuestraLaFilaCero) {
    ejes::Peralte t;
    VistaGrabadora v;
    v.setTabla(&t);
    ASSERT_EQ(t.getNumEntradas(), 1);
    const Fila f = fila(t, 0);
    EXPECT_EQ(f.pk, 0.0);
    EXPECT_EQ(f.izquierdo, 0.0);
    EXPECT_EQ(f.derecho, 0.0);
    EXPECT_EQ(v.getFila(), 0);
    EXPECT_EQ(v.llamadas, (std::vector<std::string>{"anadeFilaGrid", "actualizaFila(0)"}));
}

TEST(EntradaPeralte, BorrarFilas) {
    ejes::Peralte t = tabla({{0, 0, 0}, {10, 1, -1}, {20, 2, -2}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(2);
    v.limpia();
    v.borraFila(2);  // the last row: the new last becomes current
    EXPECT_EQ(estaciones(t), (std::vector<double>{0, 10}));
    EXPECT_EQ(v.getFila(), 1);
    EXPECT_DOUBLE_EQ(v.getPK(), 10.0);
    // Row 1 was current; with the row ahead of it gone, the row at 10 is now row 0 and is the
    // current one.
    v.borraFila(0);
    EXPECT_EQ(estaciones(t), (std::vector<double>{10}));
    EXPECT_EQ(v.getFila(), 0);
    v.borraFila(5);  // no such row
    EXPECT_EQ(t.getNumEntradas(), 1);
}

TEST(EntradaPeralte, UnPKQueOtraFilaTieneNoFundeDosFilas) {
    // Between 10.000 and 10.001 a P.K. of 10.0004 passes the order check but
    // is kept at three decimals as 10.000: the table refuses it.
    ejes::Peralte t = tabla({{10.000, 2, -2}, {10.001, 4, -4}, {20, 0, 0}});
    VistaGrabadora v;
    v.setTabla(&t);
    v.seleccionaFila(1);
    // Accepted here because 10.0004 lies between row 0's 10.000 and row 2's 20. The clash with row
    // 0 comes out when the left value is stored.
    ASSERT_TRUE(v.entraPK("10.0004"));
    EXPECT_FALSE(v.entraIzquierdo("5"));
    EXPECT_EQ(v.errores, (std::vector<std::string>{EntradaPeralte::MSG_PK_OCUPADO}));
    EXPECT_EQ(estaciones(t), (std::vector<double>{10.000, 10.001, 20}));
    // The whole entry is refused, not the station alone: the 5 typed for the left side is not
    // stored either.
    EXPECT_DOUBLE_EQ(fila(t, 1).izquierdo, 4.0);
}

}  // namespace
