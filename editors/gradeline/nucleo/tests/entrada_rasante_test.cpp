// The grade-line table's input controller, driven through a recording view
// that behaves like the table: it keeps the six cells of every row with
// their states, follows the cursor, loads the vertex of a row the cursor
// moves to (except while the controller repaints), and logs every call.

#include "editors/gradeline/nucleo/entrada_rasante.h"

#include "platform/testsupport/soporte_pruebas.h"
#include "platform/texto.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The values index the six cells of a row and also open each log entry, so renumbering a column
// changes the strings the Kv check test expects.
enum Col { PK = 0, COTA = 1, KV = 2, TAN = 3, FLE = 4, PEN = 5 };

struct Celda {
    std::string texto;
    bool estado = true;  // editable, or valid for the curve cells
};

using Fila = std::array<double, 5>;  // pk, cota, kv, tangente, flecha

// Each vertex starts zeroed, so the grade, which Fila does not carry, is 0 until the controller
// works it out. The curves are parabolic, which the expected T = Kv * |g2 - g1| / 2 in the tests
// relies on.
Rasante rasanteDe(std::initializer_list<Fila> filas) {
    Rasante r;
    for (const Fila& f : filas) {
        vrasante_t v{};
        v.pk = f[0];
        v.cota = f[1];
        v.kv = f[2];
        v.tangente = f[3];
        v.flecha = f[4];
        r.anade(v);
    }
    r.TipoAcuerdo = Rasante::PARABOLICO;
    return r;
}

// The controller calls these overrides while it handles an edit, and mueve calls back into the
// controller when the cursor reaches another row. The rows here and the vertices of the grade line
// are separate lists: inserting or erasing a row leaves the vertices alone, so the tests compare
// both counts.
class VistaGrabadora : public EntradaRasante {
public:
    std::vector<std::array<Celda, 6>> filas;
    int filaCursor = 0;
    int colCursor = 0;
    std::vector<std::string> mensajes;
    // Counts rows inserted, added or erased plus the calls of notificaCambio. Cursor moves and
    // repainted cells do not count, so 0 means that no change was announced.
    int cambios = 0;
    std::vector<std::string> registro;  // "slot:row:col:state" of the cell calls
    std::vector<int> filasNegativas;    // rows below 0 handed to the view

    void muestraPK(bool e, const std::string& t) override { pon(PK, e, t); }
    void muestraCota(bool e, const std::string& t) override { pon(COTA, e, t); }
    void muestraKv(bool v, const std::string& t) override { pon(KV, v, t); }
    void muestraTangente(bool v, const std::string& t) override { pon(TAN, v, t); }
    void muestraFlecha(bool v, const std::string& t) override { pon(FLE, v, t); }
    // Does not go through pon: the grade is not logged, does not move the column cursor, and is
    // dropped when the cursor is on no existing row.
    void muestraPendiente(bool, const std::string& t) override {
        if (filaCursor >= 0 && filaCursor < static_cast<int>(filas.size()))
            filas[static_cast<size_t>(filaCursor)][PEN].texto = t;
    }
    // The row must exist before mueve runs, because loading its vertex may write to the cells of
    // the cursor's row.
    void insertaFila(int r) override {
        anota(r);
        filas.insert(filas.begin() + r, std::array<Celda, 6>{});
        mueve(r, PK);
        ++cambios;
    }
    void seleccionaFila(int r) override {
        anota(r);
        mueve(r, colCursor);
    }
    // The flag is off while mueve loads the added row and goes on as the last step, so the caller
    // finds it set once the row is complete.
    void anadeFila() override {
        filaNueva = false;
        filas.emplace_back();
        mueve(static_cast<int>(filas.size()) - 1, PK);
        ++cambios;
        filaNueva = true;
    }
    // Writes straight into the cells of row r, wherever the cursor is, and leaves states, cursor
    // and log untouched. The grade is brought up to date before it is printed; the last row shows
    // none because no vertex follows it.
    void rellenaFila(int r) override {
        anota(r);
        if (r < 0 || r >= static_cast<int>(filas.size()))
            return;
        actualizaPendiente(r);  // as the controller's grade text does
        const vrasante_t& v = static_cast<const Rasante&>(*getRasante())[r];
        auto& f = filas[static_cast<size_t>(r)];
        f[PK].texto = plataforma::formatea("%0.3lf", v.pk);
        f[COTA].texto = plataforma::formatea("%0.3lf", v.cota);
        f[KV].texto = plataforma::formatea("%0.3lf", v.kv);
        f[TAN].texto = plataforma::formatea("%0.3lf", v.tangente);
        f[FLE].texto = plataforma::formatea("%0.5lf", v.flecha);
        f[PEN].texto = r == static_cast<int>(filas.size()) - 1 ? "" : plataforma::formatea("%0.8lf", v.pendiente);
    }
    void borraFila(int r) override {
        anota(r);
        filas.erase(filas.begin() + r);
        ++cambios;
    }
    void muestraMensaje(const std::string& t) override { mensajes.push_back(t); }
    void notificaCambio() override { ++cambios; }

    // The table loads the vertex of the row the cursor moves to.
    void mueve(int r, int c) {
        // The cursor is stored before the load, since pon writes to the cursor's row: in the other
        // order the new vertex would be shown in the row just left. Moving within the current row
        // loads nothing.
        filaCursor = r;
        colCursor = c;
        if (!estaRevisando() && r != getIndice())
            cargaVertice(r);
    }
    // A negative index turns into a huge size_t, so at() throws instead of reaching outside the
    // rows.
    Celda& celda(int r, int c) { return filas.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)); }
    const std::string& texto(int r, int c) { return celda(r, c).texto; }

    // Loads a grade line as the table does.
    void carga(Rasante& r) {
        // The rows are counted after setRasante, so that their number follows the grade line as
        // the controller leaves it, including the vertex that an empty one is expected to have.
        setRasante(&r);
        filas.assign(static_cast<size_t>(r.getNumElementos()), std::array<Celda, 6>{});
        for (int i = 0; i < r.getNumElementos(); ++i)
            cargaVertice(i);
        // The two ranges differ: revisaKv takes the last row itself, as the call with 3, 3 that
        // checks only row 3 shows, while revisaSolapes is handed the number of rows.
        revisaKv(0, r.getNumElementos() - 1);
        revisaSolapes(0, r.getNumElementos());
        filaNueva = false;
        cargaVertice(0);
        filaCursor = 0;
        colCursor = 0;
        // Loading goes through the same callbacks as editing, so the records are emptied last and
        // a test sees only what its own steps cause.
        registro.clear();
        mensajes.clear();
        cambios = 0;
    }
    // Types a text into a cell of the current row, as the table hands it over.
    bool escribe(int col, const std::string& t) {
        // The typed text is in the cell before the controller sees it. A test can then tell a
        // refusal that leaves the text to be mended from one that writes the stored value back.
        // The result is the controller's own: true when the edit was taken.
        celda(filaCursor, col).texto = t;
        switch (col) {
        case PK: return cambiaPK(t);
        case COTA: return cambiaCota(t);
        case KV: return cambiaKv(t);
        case TAN: return cambiaTangente(t);
        case FLE: return cambiaFlecha(t);
        default: return false;
        }
    }
    void va(int r, int c) { mueve(r, c); }

private:
    // Negative rows are collected instead of failing on the spot; TearDown then checks the list
    // after every test of the fixture.
    void anota(int r) {
        if (r < 0)
            filasNegativas.push_back(r);
    }
    // The value goes to the cursor's row, whichever vertex the controller has in mind, so a wrong
    // cursor shows up as text in the wrong row. The column follows the cell shown last, which is
    // how the tests read where the cursor ends after an edit.
    void pon(int col, bool estado, const std::string& t) {
        anota(filaCursor);
        Celda& c = celda(filaCursor, col);
        c.texto = t;
        c.estado = estado;
        colCursor = col;
        // For example, "2:1:0" is the Kv cell of row 1 shown as not valid.
        registro.push_back(std::to_string(col) + ":" + std::to_string(filaCursor) + ":" + (estado ? "1" : "0"));
    }
};

// The view is given the address of rasante, so carga assigns new vertices to that same object and
// v(i) reads what the controller has just written.
struct EntradaRasanteTabla : ::testing::Test {
    pruebas::RegistroDePrueba registro;
    VistaGrabadora vista;
    Rasante rasante;
    void carga(std::initializer_list<Fila> filas) {
        rasante = rasanteDe(filas);
        vista.carga(rasante);
    }
    const vrasante_t& v(int i) const { return static_cast<const Rasante&>(rasante)[i]; }
    void TearDown() override { EXPECT_TRUE(vista.filasNegativas.empty()) << "a row below 0 reached the view"; }
};

TEST_F(EntradaRasanteTabla, UnaRasanteVaciaTieneUnaFilaDeCeros) {
    vista.carga(rasante);
    ASSERT_EQ(rasante.getNumElementos(), 1);
    ASSERT_EQ(vista.filas.size(), 1u);
    for (int c : {PK, COTA, KV, TAN})
        EXPECT_EQ(vista.texto(0, c), "0.000");
    EXPECT_EQ(vista.texto(0, FLE), "0.00000");
    EXPECT_EQ(vista.texto(0, PEN), "");
}

TEST_F(EntradaRasanteTabla, LasEstacionesFueraDeOrdenSeRechazan) {
    const struct {
        int fila;
        const char* texto;
        bool tomado;
        const char* mensaje;
        double pk;  // the vertex's station afterwards
    } casos[] = {
        {1, "0", false, EntradaRasante::MSG_PK_ANTERIOR, 100.0},
        {1, "-5", false, EntradaRasante::MSG_PK_ANTERIOR, 100.0},
        {1, "200", false, EntradaRasante::MSG_PK_SIGUIENTE, 100.0},
        {1, "250.5", false, EntradaRasante::MSG_PK_SIGUIENTE, 100.0},
        {2, "100", false, EntradaRasante::MSG_PK_ANTERIOR, 200.0},
        {1, "150", true, nullptr, 150.0},
        {1, "150,5", true, nullptr, 150.5},  // a decimal comma
        {0, "-20", true, nullptr, -20.0},
        {2, "1e3", true, nullptr, 1000.0},
        {1, "12a", false, EntradaRasante::MSG_NUMERO, 100.0},  // never cut to 12
        {1, "1,234.5", false, EntradaRasante::MSG_NUMERO, 100.0},
        {1, "nan", false, EntradaRasante::MSG_NUMERO, 100.0},
        {0, "", true, nullptr, 0.0},  // an empty cell is 0 (and unchanged here)
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // Loaded anew for each case, so an accepted station does not shift the limits of the next
        // one.
        carga({{0, 10, 0, 0, 0}, {100, 11, 0, 0, 0}, {200, 10, 0, 0, 0}});
        vista.va(c.fila, PK);
        EXPECT_EQ(vista.escribe(PK, c.texto), c.tomado);
        EXPECT_DOUBLE_EQ(v(c.fila).pk, c.pk);
        if (c.mensaje) {
            EXPECT_EQ(vista.mensajes, std::vector<std::string>{c.mensaje});
            // Compares pointers, not characters. This works because the table above takes its
            // messages from the same constants.
            if (c.mensaje == EntradaRasante::MSG_NUMERO)
                EXPECT_EQ(vista.texto(c.fila, PK), c.texto) << "the text stays to be mended";
            else
                EXPECT_EQ(vista.texto(c.fila, PK), plataforma::formatea("%0.3lf", c.pk)) << "the stored station shows";
            EXPECT_EQ(vista.cambios, 0);
        } else {
            EXPECT_TRUE(vista.mensajes.empty());
            EXPECT_EQ(vista.colCursor, COTA) << "the elevation is typed next";
            EXPECT_EQ(vista.filaCursor, c.fila);
            EXPECT_GT(vista.cambios, 0);
        }
    }
    // The two messages differ only by their final full stop and "menor".
    EXPECT_STREQ(EntradaRasante::MSG_PK_ANTERIOR, "El P.K. actual debe de ser mayor que el anterior.");
    EXPECT_STREQ(EntradaRasante::MSG_PK_SIGUIENTE, "El P.K. actual debe de ser menor que el siguiente.");
}

// The refused 500 must not linger in the controller and be stored together with the next cell that
// is accepted.
TEST_F(EntradaRasanteTabla, UnaEstacionRechazadaNoLlegaConLaCota) {
    carga({{0, 10, 0, 0, 0}, {100, 11, 0, 0, 0}, {200, 10, 0, 0, 0}});
    vista.va(1, PK);
    EXPECT_FALSE(vista.escribe(PK, "500"));
    EXPECT_TRUE(vista.escribe(COTA, "12"));
    EXPECT_DOUBLE_EQ(v(1).pk, 100.0);
    EXPECT_DOUBLE_EQ(v(1).cota, 12.0);
}

TEST_F(EntradaRasanteTabla, UnaEstacionQueSolapaCurvasDevuelveLaAnterior) {
    // The curves end at 100 + 40 = 140 and begin at 200 - 40 = 160. Moving the second vertex to
    // 170 would make it begin at 130, ten before the first one ends, although the order of the
    // stations is still right.
    carga({{0, 0, 0, 0, 0}, {100, 10, 0, 40, 0}, {200, 0, 0, 40, 0}, {300, 10, 0, 0, 0}});
    vista.va(2, PK);
    EXPECT_FALSE(vista.escribe(PK, "170"));
    EXPECT_EQ(vista.mensajes, std::vector<std::string>{"Hay solapamientos en la rasante."});
    EXPECT_DOUBLE_EQ(v(2).pk, 200.0);
    EXPECT_EQ(vista.texto(2, PK), "200.000");
    EXPECT_EQ(vista.filaCursor, 2) << "the cursor stays on the edited row";
    EXPECT_EQ(vista.getIndice(), 2);
}

// Follows the typing of a whole grade line: an elevation in the last row opens a row whose vertex
// copies the one above, and the copy has to be given its own station before its elevation is
// taken.
TEST_F(EntradaRasanteTabla, LaCotaDeLaUltimaFilaAbreOtraIgual) {
    vista.carga(rasante);
    EXPECT_TRUE(vista.escribe(PK, "0"));  // unchanged: on to the elevation
    EXPECT_EQ(vista.colCursor, COTA);
    EXPECT_TRUE(vista.escribe(COTA, "100"));
    ASSERT_EQ(rasante.getNumElementos(), 2);
    EXPECT_EQ(vista.filas.size(), 2u);
    EXPECT_EQ(vista.filaCursor, 1);
    EXPECT_EQ(vista.colCursor, PK);
    EXPECT_EQ(vista.getIndice(), 1);
    EXPECT_TRUE(vista.hayFilaNueva());
    EXPECT_DOUBLE_EQ(v(1).pk, 0.0);
    EXPECT_DOUBLE_EQ(v(1).cota, 100.0);
    EXPECT_EQ(vista.texto(1, COTA), "100.000");

    // The new row's elevation waits for its station.
    EXPECT_FALSE(vista.escribe(COTA, "101"));
    // Written out because this text has no final full stop, unlike MSG_PK_ANTERIOR, which a
    // refused station gives.
    EXPECT_EQ(vista.mensajes, std::vector<std::string>{"El P.K. actual debe de ser mayor que el anterior"});
    EXPECT_EQ(vista.colCursor, PK);
    EXPECT_EQ(rasante.getNumElementos(), 2);

    vista.mensajes.clear();
    EXPECT_TRUE(vista.escribe(PK, "100"));
    EXPECT_TRUE(vista.escribe(COTA, "101,5"));
    ASSERT_EQ(rasante.getNumElementos(), 3);
    EXPECT_DOUBLE_EQ(v(1).pk, 100.0);
    EXPECT_DOUBLE_EQ(v(1).cota, 101.5);
    EXPECT_DOUBLE_EQ(v(0).pendiente, 0.015);
    EXPECT_EQ(vista.texto(0, PEN), "0.01500000");
    // The next station goes to the new row's vertex, the one the cursor is on.
    EXPECT_EQ(vista.filaCursor, 2);
    EXPECT_EQ(vista.getIndice(), 2);
    EXPECT_TRUE(vista.escribe(PK, "250"));
    EXPECT_TRUE(vista.escribe(COTA, "100"));
    ASSERT_EQ(rasante.getNumElementos(), 4);
    EXPECT_DOUBLE_EQ(v(1).pk, 100.0);
    EXPECT_DOUBLE_EQ(v(2).pk, 250.0);
    EXPECT_DOUBLE_EQ(v(2).cota, 100.0);
    EXPECT_DOUBLE_EQ(v(3).pk, 250.0);
    EXPECT_EQ(vista.getIndice(), 3);
    EXPECT_EQ(vista.filaCursor, 3);
    // (100 - 101.5) / (250 - 100) = -0.01, shown in the row where the straight begins.
    EXPECT_EQ(vista.texto(1, PEN), "-0.01000000");
    EXPECT_TRUE(vista.mensajes.empty());
}

TEST_F(EntradaRasanteTabla, TextosSinCambioNoCambianNadaSalvoEnLaUltimaFila) {
    carga({{0, 10, 0, 0, 0}, {100, 12, 2000, 20, 0.1}, {200, 10, 0, 0, 0}});
    const Rasante antes = rasante;
    vista.va(1, PK);
    vista.cambios = 0;
    EXPECT_TRUE(vista.escribe(PK, "100.000"));
    EXPECT_EQ(vista.colCursor, COTA);
    EXPECT_TRUE(vista.escribe(COTA, "12.000"));
    EXPECT_EQ(vista.colCursor, KV);
    EXPECT_TRUE(vista.escribe(KV, "2000.000"));
    // The comma is a decimal one: this is 20.0, the stored tangent, and not twenty thousand.
    EXPECT_TRUE(vista.escribe(TAN, "20,000"));
    EXPECT_EQ(vista.cambios, 0);
    EXPECT_TRUE(vista.mensajes.empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&v(i), &antes[i], sizeof(vrasante_t) - sizeof(double)), 0) << i;
    EXPECT_EQ(rasante.getNumElementos(), 3);

    vista.va(2, COTA);
    EXPECT_TRUE(vista.escribe(COTA, "10.000"));
    EXPECT_EQ(rasante.getNumElementos(), 4) << "the last row's elevation opens the next row";
}

TEST_F(EntradaRasanteTabla, NoHayAcuerdoDondeLaPendienteNoCambia) {
    const struct {
        double cota2;
        bool tomado;
    } casos[] = {{102.0, false}, {102.00005, false}, {102.001, true}, {98.0, true}};
    // The entry grade is 0.01 throughout. An elevation of 102.00005 changes it by 5e-7, which
    // counts as equal, while 102.001 changes it by 1e-5 and allows a curve. The limit the
    // controller uses has to lie between the two.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cota2);
        carga({{0, 100, 0, 0, 0}, {100, 101, 0, 0, 0}, {200, c.cota2, 0, 0, 0}});
        vista.va(1, KV);
        EXPECT_EQ(vista.escribe(KV, "1000"), c.tomado);
        if (!c.tomado) {
            EXPECT_EQ(vista.mensajes,
                      std::vector<std::string>{"No se puede cambiar los acuerdos en un v\u00e9rtice donde la "
                                               "pendiente de entrada es igual a la de salida."});
            EXPECT_EQ(v(1).kv, 0.0);
            EXPECT_EQ(vista.texto(1, KV), "0.000");
        } else {
            EXPECT_TRUE(vista.mensajes.empty());
            EXPECT_DOUBLE_EQ(v(1).kv, 1000.0);
        }
    }
}

TEST_F(EntradaRasanteTabla, UnaTangenteQueSolapaTomaLaMayorQueCabe) {
    // Stations 0, 100, 200 with tangents 0, 0, 30: vertex 1 fits 70.000.
    const struct {
        int col;
        const char* texto;
    } casos[] = {{TAN, "80"}, {KV, "2000"}, {FLE, "5"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        // The grades are 0.1 and -0.05, a change of 0.15. Each text asks for more than the 70 that
        // fit: T = 80 directly, Kv 2000 gives T = 2000 * 0.15 / 2 = 150, and F = 5 gives T = 4 * 5
        // / 0.15 = 133.3.
        carga({{0, 0, 0, 0, 0}, {100, 10, 0, 0, 0}, {200, 5, 0, 30, 0}});
        EXPECT_DOUBLE_EQ(vista.tangenteMaxima(1), 70.0);
        vista.va(1, c.col);
        EXPECT_TRUE(vista.escribe(c.col, c.texto));
        EXPECT_EQ(vista.mensajes, std::vector<std::string>{"Existe solape con los tramos adyacentes.\nEl acuerdo se "
                                                           "recalcular\u00e1 con la tangente m\u00ednima."});
        EXPECT_DOUBLE_EQ(v(1).tangente, 70.0);
        EXPECT_NEAR(v(1).kv, 2.0 * 70.0 / 0.15, 1e-9);
        EXPECT_EQ(vista.texto(1, TAN), "70.000");
        EXPECT_EQ(vista.filaCursor, 1);
        EXPECT_EQ(vista.colCursor, c.col) << "the edited cell is shown last";
        EXPECT_TRUE(vista.celda(1, c.col).estado);
    }
}

TEST_F(EntradaRasanteTabla, LaTangenteMaximaSeTruncaAlMilimetro) {
    const struct {
        double tangente2, esperada;
    } casos[] = {{29.9996, 70.0}, {30.0006, 69.999}, {0.0, 100.0}, {150.0, 50.0}};
    for (const auto& c : casos) {
        // The limit is the smaller gap to the neighbours' curves: 100 - 29.9996 = 70.0004 gives
        // 70.000 and 100 - 30.0006 = 69.9994 gives 69.999. The end vertices have no curve, hence
        // 0.
        carga({{0, 0, 0, 0, 0}, {100, 10, 0, 0, 0}, {200, 0, 0, c.tangente2, 0}, {300, 5, 0, 0, 0}});
        EXPECT_NEAR(vista.tangenteMaxima(1), c.esperada, 1e-9) << c.tangente2;
        EXPECT_EQ(vista.tangenteMaxima(0), 0.0);
        EXPECT_EQ(vista.tangenteMaxima(3), 0.0);
    }
}

// A neighbour's curve already reaches past the vertex (as a file can have
// it): the largest "fitting" tangent is refused too. One message, the vertex
// as it was, the edit refused.
TEST_F(EntradaRasanteTabla, UnRespaldoRechazadoNoSeRepite) {
    // The curve at 200 begins at station 50, before vertex 1. Kv 500 with a grade change of 0.2
    // would give T = 50, not the stored 25, so a vertex derived again instead of restored fails
    // the byte comparison.
    carga({{0, 0, 0, 0, 0}, {100, 10, 500, 25, 0.625}, {200, 0, 0, 150, 0}, {300, 10, 0, 0, 0}});
    const vrasante_t antes = v(1);
    // Nothing is loaded between columns: each round relies on the refusal before it having left
    // the grade line intact.
    for (int col : {TAN, KV, FLE}) {
        vista.mensajes.clear();
        vista.cambios = 0;
        vista.va(1, col);
        EXPECT_FALSE(vista.escribe(col, col == KV ? "800" : col == TAN ? "80" : "2"));
        EXPECT_EQ(vista.mensajes.size(), 1u);
        EXPECT_EQ(std::memcmp(&v(1), &antes, sizeof antes), 0) << "the vertex is restored";
        EXPECT_EQ(vista.texto(1, TAN), "25.000");
        EXPECT_EQ(vista.cambios, 0);
        EXPECT_EQ(rasante.getNumElementos(), 4);
    }
}

TEST_F(EntradaRasanteTabla, LosKvSeRevisanHaciaDelanteYHaciaAtras) {
    // Both curves fit alone; together they overlap. Forwards vertex 1 goes
    // first and fits, vertex 2 does not; backwards it is the other way round.
    carga({{0, 0, 0, 0, 0}, {100, 10, 600, 0, 0}, {200, 0, 600, 0, 0}, {300, 10, 0, 0, 0}});
    vista.registro.clear();
    EXPECT_FALSE(vista.revisaKv(0, 3));
    // The forward pass logs a state for each row; the backward pass adds only the failure of row
    // 1. Were it to log row 2 as valid, it would wipe out the failure found going forwards.
    const std::vector<std::string> esperado = {"2:0:1", "2:1:1", "2:2:0", "2:3:1", "2:1:0"};
    EXPECT_EQ(vista.registro, esperado);
    EXPECT_FALSE(vista.celda(1, KV).estado);
    EXPECT_FALSE(vista.celda(2, KV).estado);
    EXPECT_DOUBLE_EQ(v(1).tangente, 0.0) << "the check works on a copy";

    vista.registro.clear();
    EXPECT_TRUE(vista.revisaKv(3, 3));
    EXPECT_EQ(vista.registro, std::vector<std::string>{"2:3:1"});
}

TEST_F(EntradaRasanteTabla, LasTangentesSolapadasSePintan) {
    carga({{0, 0, 0, 0, 0}, {100, 10, 0, 60, 0}, {200, 0, 0, 60, 0}, {300, 10, 0, 0, 0}});
    vista.va(2, COTA);
    EXPECT_FALSE(vista.revisaSolapes(0, 4));
    EXPECT_TRUE(vista.celda(0, TAN).estado);
    EXPECT_FALSE(vista.celda(1, TAN).estado);
    EXPECT_FALSE(vista.celda(2, TAN).estado);
    EXPECT_TRUE(vista.celda(3, TAN).estado);
    // 2 marks an overlap with the next curve and 1 an overlap with the previous one.
    EXPECT_EQ(vista.estadoSolape(1), 2);
    EXPECT_EQ(vista.estadoSolape(2), 1);
    EXPECT_EQ(vista.getIndice(), 2);
    EXPECT_EQ(vista.filaCursor, 2) << "the cursor goes back to the current row";
}

TEST_F(EntradaRasanteTabla, InsertarVaAlCentroDeLaRecta) {
    carga({{0, 0, 0, 0, 0}, {100, 10, 1000, 20, 0.1}, {200, 0, 0, 0, 0}});
    vista.va(2, COTA);
    vista.insertaVertice(2);
    ASSERT_EQ(rasante.getNumElementos(), 4);
    ASSERT_EQ(vista.filas.size(), 4u);
    // ((100 + 20) + (200 - 0)) / 2, on the straight from (100, 10) to (200, 0).
    EXPECT_DOUBLE_EQ(v(2).pk, 160.0);
    // 60 past station 100 on a grade of -0.1: 10 - 6 = 4.
    EXPECT_DOUBLE_EQ(v(2).cota, 4.0);
    EXPECT_EQ(v(2).kv, 0.0);
    EXPECT_DOUBLE_EQ(v(3).pk, 200.0);
    EXPECT_EQ(vista.getIndice(), 2);
    EXPECT_EQ(vista.filaCursor, 2);
    EXPECT_EQ(vista.texto(2, PK), "160.000");
    EXPECT_EQ(vista.texto(3, PK), "200.000");
    EXPECT_DOUBLE_EQ(v(1).pendiente, -0.1);
    EXPECT_GT(vista.cambios, 0);

    vista.insertaVertice(0);  // nothing before the first vertex
    EXPECT_EQ(rasante.getNumElementos(), 4);

    // Overlapping curves would put the point before the previous vertex:
    // the new vertex still goes between its neighbours.
    carga({{0, 0, 0, 0, 0}, {100, 10, 0, 300, 0}, {200, 0, 0, 0, 0}});
    // The formula would give ((0 + 0) + (100 - 300)) / 2 = -100, before the first vertex; the
    // expected 50 is halfway between the stations 0 and 100.
    vista.insertaVertice(1);
    ASSERT_EQ(rasante.getNumElementos(), 4);
    EXPECT_DOUBLE_EQ(v(1).pk, 50.0);
}

TEST_F(EntradaRasanteTabla, BorrarAvisaDeSolapesYNuncaCargaLaFilaMenosUno) {
    carga({{0, 0, 0, 0, 0}, {100, 10, 0, 60, 0}, {150, 5, 0, 0, 0}, {200, 0, 0, 60, 0}, {300, 10, 0, 0, 0}});
    // Without station 150, the tangents of 60 at 100 and 200 face each other across 100. The
    // vertex is deleted all the same: the message only warns.
    vista.borraVertice(2);
    EXPECT_EQ(vista.mensajes, std::vector<std::string>{"Hay solapamientos en la rasante."});
    ASSERT_EQ(rasante.getNumElementos(), 4);
    EXPECT_EQ(vista.filas.size(), 4u);
    EXPECT_EQ(vista.getIndice(), 2);
    EXPECT_DOUBLE_EQ(v(1).pendiente, -0.1);

    vista.mensajes.clear();
    vista.borraVertice(3);  // the last: the one before becomes current
    EXPECT_EQ(vista.getIndice(), 2);
    EXPECT_TRUE(vista.mensajes.empty());

    carga({{5, 7, 0, 0, 0}});
    vista.borraVertice(0);
    // Deleting the only vertex leaves the grade line really empty; the row of zeros appears on
    // loading, not here.
    EXPECT_EQ(rasante.getNumElementos(), 0);
    EXPECT_TRUE(vista.filas.empty());
    vista.borraVertice(0);  // nothing left: nothing happens
    vista.borraVertice(-1);
}

// The first vertex has no straight before it, so updating the previous row must be skipped;
// otherwise row -1 would reach the view and fail in TearDown.
TEST_F(EntradaRasanteTabla, LaCotaDeLaPrimeraFilaNoCargaLaFilaMenosUno) {
    carga({{0, 10, 0, 0, 0}, {100, 11, 0, 0, 0}, {200, 10, 0, 0, 0}});
    vista.va(0, COTA);
    EXPECT_TRUE(vista.escribe(COTA, "12"));
    EXPECT_DOUBLE_EQ(v(0).cota, 12.0);
    EXPECT_EQ(vista.getIndice(), 0);
    EXPECT_EQ(vista.colCursor, PK);
    EXPECT_EQ(vista.texto(0, PEN), "-0.01000000");
}

TEST_F(EntradaRasanteTabla, LaCotaDeUnaFilaIntermediaQuedaEnSuVertice) {
    carga({{0, 10, 0, 0, 0}, {100, 11, 0, 0, 0}, {200, 10, 0, 0, 0}, {300, 12, 0, 0, 0}, {400, 12, 0, 0, 0}});
    // The edit also changes the grade of row 2. The controller must come back to vertex 3
    // afterwards, or the station 310 typed next would land in another vertex.
    vista.va(3, COTA);
    EXPECT_TRUE(vista.escribe(COTA, "13"));
    EXPECT_EQ(vista.getIndice(), 3);
    EXPECT_EQ(vista.filaCursor, 3);
    EXPECT_EQ(vista.texto(3, PK), "300.000");
    EXPECT_TRUE(vista.escribe(PK, "310"));
    EXPECT_DOUBLE_EQ(v(3).pk, 310.0);
    EXPECT_DOUBLE_EQ(v(2).pk, 200.0);
    EXPECT_NEAR(v(2).pendiente, 3.0 / 110.0, 1e-12);
}

// A new elevation gives the curves at its vertex and its neighbours new
// grades: their tangent and external distance follow from their Kv in the
// grade line, in the rows shown and in the vertex being edited, so that
// what is typed next in that row keeps them.
TEST_F(EntradaRasanteTabla, LaCotaRecalculaLasCurvasDeSuFilaYDeSusVecinas) {
    carga({{0, 100, 0, 0, 0}, {500, 110, 5000, 0, 0}, {1000, 100, 4000, 0, 0}, {1500, 112, 0, 0, 0}});
    // The listed vertices have Kv but no tangent, so both lengths are derived first and the view
    // is loaded a second time to start from them.
    rasante.calculaTangenteYFlecha();
    vista.carga(rasante);
    vista.va(1, COTA);
    ASSERT_TRUE(vista.escribe(COTA, "101"));
    // Grades 0.002 and -0.002 on each side of vertex 1, then 0.024.
    const struct {
        int fila;
        double kv, di;
    } casos[] = {{1, 5000, 0.004}, {2, 4000, 0.026}};
    const auto comprueba = [&](const char* paso) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(paso) + ", fila " + std::to_string(c.fila));
            // For row 1, T = 5000 * 0.004 / 2 = 10 and F = 0.004 * 10 / 4 = 0.01; for row 2, T =
            // 52 and F = 0.338.
            const double t = c.kv * c.di / 2, f = c.di * t / 4;
            EXPECT_NEAR(v(c.fila).tangente, t, 1e-9);
            EXPECT_NEAR(v(c.fila).flecha, f, 1e-9);
            EXPECT_EQ(vista.texto(c.fila, TAN), plataforma::formatea("%0.3lf", t));
            EXPECT_EQ(vista.texto(c.fila, FLE), plataforma::formatea("%0.5lf", f));
        }
    };
    comprueba("tras la cota");
    // What is typed next in the same row starts from the recomputed vertex:
    // a station keeps the curves as they are.
    ASSERT_EQ(vista.getIndice(), 1);
    EXPECT_TRUE(vista.escribe(PK, "505"));
    // The grades at station 505 would give T = 10.001, so this tolerance tells a kept tangent from
    // one derived again.
    EXPECT_NEAR(v(1).tangente, 10.0, 1e-9);
    EXPECT_NEAR(v(1).flecha, 0.01, 1e-9);
    EXPECT_NEAR(v(1).kv, 5000.0, 1e-9);
}

TEST_F(EntradaRasanteTabla, UnValorEnormeSeMuestraEntero) {
    carga({{1e300, 0, 0, 0, 0}});
    const std::string t = vista.textoPK();
    // 301 digits, the point and three decimals: a text cut to a fixed shorter length would fail
    // here.
    EXPECT_EQ(t.size(), 305u);
    EXPECT_EQ(t.substr(0, 4), "1000");
    EXPECT_EQ(t.substr(t.size() - 4), ".000");
}

TEST_F(EntradaRasanteTabla, LasPendientesSeGuardanEnLosVertices) {
    // Each vertex holds the grade of the straight that leaves it. Two vertices at station 100
    // would divide by zero, so that grade is stored as 0, like the one of the last vertex.
    carga({{0, 10, 0, 0, 0}, {100, 12, 0, 0, 0}, {100, 13, 0, 0, 0}, {300, 9, 0, 0, 0}});
    EXPECT_DOUBLE_EQ(v(0).pendiente, 0.02);
    EXPECT_EQ(v(1).pendiente, 0.0) << "equal stations";
    EXPECT_DOUBLE_EQ(v(2).pendiente, -0.02);
    EXPECT_EQ(v(3).pendiente, 0.0);
}

}  // namespace
