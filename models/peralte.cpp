/*
 * Holds cross-falls by station in one vector sorted by P.K., which both the table calls and the
 * `.per` file work on. Edits round the station to the file's three decimals first and then find
 * its place by binary search, so an exact comparison decides between replacing an entry and
 * inserting one. Derived sides are worked out from their neighbours whenever they are shown, so
 * one edit can change what nearby rows display. Reading collects rows apart and swaps them in at
 * the end; writing goes through the displayed values, so derived sides come back from the file as
 * stored numbers.
 */
#include "models/peralte.h"

#include "platform/lectura.h"
#include "platform/ficheros.h"
#include "platform/texto.h"

#include <algorithm>
#include <cmath>

namespace ejes {

namespace {

// The value both sides take from a B in the file; guarda compares against its three-decimal text
// to decide when to write B again.
constexpr double BOMBEO = -2.0;
constexpr size_t LARGO_LINEA = 511;  // a longer line goes on as the next line
const char* const SEPARADORES = "\n, \t";

// The edits test this before touching the vector: a NaN station would break the ordering that the
// binary search in posicion depends on.
bool finitos(double a, double b, double c) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(c); }

// Stations are kept as the file keeps them (three decimals), so that the
// table shows what is saved and two rows never meet in the file.
double pkDelFichero(double pk) { return lectura::comoSeGuarda("%0.3lf", pk); }

// One `.per` line: false when it holds no row. The P.K. comes as the file
// keeps it (three decimals).
bool leeLineaPeralte(const std::string& linea, double& pk, double& izquierdo, double& derecho) {
    // The outputs may be partly written when the answer is false, for example pk from a line that
    // has no values after it, so a caller must use them after true alone.
    std::string_view texto(linea);
    size_t pos = 0;
    std::string_view token;
    if (!lectura::siguienteToken(texto, pos, SEPARADORES, token) || !lectura::leeNumeroInicial(token, pk))
        return false;  // a blank line, or a heading
    if (!lectura::esDecimalCorto(token, 3))
        pk = pkDelFichero(pk);
    if (!lectura::siguienteToken(texto, pos, SEPARADORES, token))
        return false;  // a P.K. without values gives no row
    // The whole token must be B; other text goes on to the number test below. One B stands for
    // both sides, so no third token is looked for.
    if (token == "B") {
        izquierdo = derecho = BOMBEO;
        return true;
    }
    if (!lectura::leeNumeroInicial(token, izquierdo))
        return false;
    // The right side is required too: "100 2.5" gives no row. Text after the third token is not
    // looked at.
    return lectura::siguienteToken(texto, pos, SEPARADORES, token) && lectura::leeNumeroInicial(token, derecho);
}

}  // namespace

// Finds the first entry whose station is not below pk, or the size of the table when there is
// none. With stations 0, 10 and 20, pk 10 gives 1, pk 15 gives 2 and pk 25 gives 3. Callers must
// therefore check the bound and the station before taking the index as a match.
size_t Peralte::posicion(double pk) const {
    return static_cast<size_t>(std::lower_bound(entradas_.begin(), entradas_.end(), pk,
                                                [](const Entrada& e, double valor) { return e.first < valor; }) -
                               entradas_.begin());
}

void Peralte::getDimensiones(int& filas, int& columnas) {
    filas = getNumEntradas();
    columnas = 3;
}

void Peralte::describeColumna(int columna, std::string& nombre, int& tipo, std::string&) {
    tipo = REAL;
    switch (columna) {
    case 0: nombre = "P.K."; break;
    case 1: nombre = "Izquierdo"; break;
    case 2: nombre = "Derecho"; break;
    default: break;
    }
}

// Starts from the three values as displayed and changes one, so a derived side in the row is
// stored at the value the user was seeing. A new P.K. that modificaFila refuses leaves the row as
// it was, with no report from here.
void Peralte::setValor(int fila, int columna, const std::string& texto) {
    double valores[3];
    if (!getFila(fila, valores[0], valores[1], valores[2]))
        return;
    if (columna >= 0 && columna <= 2)
        valores[columna] = lectura::numeroOCero(texto.c_str());
    modificaFila(fila, valores[0], valores[1], valores[2]);
}

std::string Peralte::getValor(int fila, int columna) {
    double valores[3];
    if (!getFila(fila, valores[0], valores[1], valores[2]) || columna < 0 || columna > 2)
        return std::string();
    return plataforma::formatea("%0.3lf", valores[columna]);
}

// Derived sides in neighbouring rows that leaned on the removed entry show a new value from the
// next stored one, or 0 when none is left on that side.
void Peralte::borraFila(int fila) {
    if (fila < 0 || fila >= getNumEntradas())
        return;
    entradas_.erase(entradas_.begin() + fila);
}

void Peralte::borraTodo() { entradas_.clear(); }

void Peralte::setPeralte(double pk, double izquierdo, double derecho) {
    if (!finitos(pk, izquierdo, derecho))
        return;
    // Rounding must come before the search: 12.3456 has to look for 12.346, the form kept in the
    // table, or the exact comparison below would miss the entry and insert a second one.
    pk = pkDelFichero(pk);
    const size_t i = posicion(pk);
    const vperalte_t valor{izquierdo, derecho, vperalte_t::AMBOS};
    if (i < entradas_.size() && entradas_[i].first == pk)
        entradas_[i].second = valor;
    else
        entradas_.insert(entradas_.begin() + static_cast<long>(i), Entrada(pk, valor));
}

void Peralte::setPeralteIzquierdo(double pk, double valor) {
    if (!finitos(pk, valor, 0.0))
        return;
    pk = pkDelFichero(pk);
    const size_t i = posicion(pk);
    if (i < entradas_.size() && entradas_[i].first == pk) {
        entradas_[i].second.izquierdo = valor;
        entradas_[i].second.modo = vperalte_t::AMBOS;
    } else {
        // The 0.0 on the right is a filler: while the mode marks that side as derived,
        // valorMostrado computes it and does not read the field.
        entradas_.insert(entradas_.begin() + static_cast<long>(i),
                         Entrada(pk, vperalte_t{valor, 0.0, vperalte_t::DERECHO_DERIVADO}));
    }
}

void Peralte::setPeralteDerecho(double pk, double valor) {
    if (!finitos(pk, valor, 0.0))
        return;
    pk = pkDelFichero(pk);
    const size_t i = posicion(pk);
    if (i < entradas_.size() && entradas_[i].first == pk) {
        entradas_[i].second.derecho = valor;
        entradas_[i].second.modo = vperalte_t::AMBOS;
    } else {
        entradas_.insert(entradas_.begin() + static_cast<long>(i),
                         Entrada(pk, vperalte_t{0.0, valor, vperalte_t::IZQUIERDO_DERIVADO}));
    }
}

// Gives a stored side as it is and interpolates a derived one. With the left side stored as 2 at
// station 0 and 4 at station 20, a derived left at station 5 shows 2 + 5/20 * 2 = 2.5. The row
// must exist, as the index is not checked here; column 1 means left and other numbers mean right.
double Peralte::valorMostrado(size_t fila, int columna) const {
    const Entrada& e = entradas_[fila];
    const int derivado = columna == 1 ? vperalte_t::IZQUIERDO_DERIVADO : vperalte_t::DERECHO_DERIVADO;
    const auto almacenado = [columna](const Entrada& x) {
        return columna == 1 ? x.second.izquierdo : x.second.derecho;
    };
    if (e.second.modo != derivado)
        return almacenado(e);
    // The nearest entries on either side whose same side is stored.
    size_t a = fila;
    // An entry derived on the other side does not stop being usable here: its mode differs from
    // `derivado`, so its value for this side is stored and ends the search.
    while (a > 0 && entradas_[a - 1].second.modo == derivado)
        --a;
    size_t b = fila + 1;
    while (b < entradas_.size() && entradas_[b].second.modo == derivado)
        ++b;
    // Without a stored value both before and after, there is nothing to interpolate between, and
    // the side shows 0 rather than the nearest value.
    if (a == 0 || b >= entradas_.size())
        return 0.0;
    const Entrada& antes = entradas_[a - 1];
    const Entrada& despues = entradas_[b];
    return almacenado(antes) +
           (e.first - antes.first) / (despues.first - antes.first) * (almacenado(despues) - almacenado(antes));
}

bool Peralte::getFila(int fila, double& pk, double& izquierdo, double& derecho) const {
    pk = izquierdo = derecho = 0.0;
    if (fila < 0 || fila >= getNumEntradas())
        return false;
    const size_t f = static_cast<size_t>(fila);
    pk = entradas_[f].first;
    izquierdo = valorMostrado(f, 1);
    derecho = valorMostrado(f, 2);
    return true;
}

// Works in three passes: narrow to the span where the stored entries differ, widen it over derived
// neighbours, then narrow again by displayed values. `desde` and `hasta` are written just when the
// answer is true.
bool Peralte::filasDistintas(const Peralte& otra, int& desde, int& hasta) const {
    const size_t n = entradas_.size();
    if (n != otra.entradas_.size())
        return false;
    const auto igualAlmacenada = [&](size_t i) {
        return entradas_[i].first == otra.entradas_[i].first && entradas_[i].second == otra.entradas_[i].second;
    };
    size_t a = 0;
    while (a < n && igualAlmacenada(a))
        ++a;
    if (a == n)
        return false;
    // The table cannot be empty here, since n = 0 has already returned with a == n, so n - 1 does
    // not wrap round.
    size_t b = n - 1;
    while (b > a && igualAlmacenada(b))
        --b;
    // A derived side shows a value taken from the nearest stored ones: the
    // derived entries next to the stored difference may show another value.
    while (a > 0 && entradas_[a - 1].second.modo != vperalte_t::AMBOS)
        --a;
    while (b + 1 < n && entradas_[b + 1].second.modo != vperalte_t::AMBOS)
        ++b;
    // Stored entries can differ and still look alike, such as a side derived as 2.5 against one
    // stored as 2.5, so the final answer rests on what getFila shows.
    const auto igualMostrada = [&](size_t i) {
        double x[3] = {}, y[3] = {};
        getFila(static_cast<int>(i), x[0], x[1], x[2]);
        otra.getFila(static_cast<int>(i), y[0], y[1], y[2]);
        return x[0] == y[0] && x[1] == y[1] && x[2] == y[2];
    };
    while (a <= b && igualMostrada(a))
        ++a;
    if (a > b)
        return false;
    while (b > a && igualMostrada(b))
        --b;
    desde = static_cast<int>(a);
    hasta = static_cast<int>(b);
    return true;
}

bool Peralte::modificaFila(int fila, double pk, double izquierdo, double derecho) {
    if (fila < 0 || fila >= getNumEntradas() || !finitos(pk, izquierdo, derecho))
        return false;
    // A P.K. that another row holds would merge the two rows: refused.
    pk = pkDelFichero(pk);
    // The check comes before the erase so that a refusal leaves the table whole. Finding the row
    // itself is fine: its P.K. has not changed.
    const size_t otra = posicion(pk);
    if (otra < entradas_.size() && entradas_[otra].first == pk && otra != static_cast<size_t>(fila))
        return false;
    // Erasing and inserting again keeps the order when the station changes: with rows at 0, 10 and
    // 20, moving row 1 to 25 makes it the last row, so the caller's row number may then point to
    // another entry.
    entradas_.erase(entradas_.begin() + fila);
    setPeralte(pk, izquierdo, derecho);
    return true;
}

// True means that the table has at least two entries, not that pk lies inside it: outside, the
// answer is true with both sides 0.
bool Peralte::getPeralte(double pk, double& izquierdo, double& derecho) const {
    izquierdo = derecho = 0.0;
    if (entradas_.size() < 2)
        return false;
    izquierdo = interpolaValor(pk, 1);
    derecho = interpolaValor(pk, 2);
    return true;
}

double Peralte::interpolaValor(double pk, int columna) const {
    if (entradas_.empty() || (columna != 1 && columna != 2))
        return 0.0;
    // Written as a negated range test so that a NaN station, for which both comparisons fail, also
    // gives 0. Past this point posicion returns a valid index.
    if (!(entradas_.front().first <= pk && pk <= entradas_.back().first))
        return 0.0;
    const size_t b = posicion(pk);
    // Reached when pk is exactly the first station, which has no entry before it to interpolate
    // from.
    if (b == 0)
        return valorMostrado(0, columna);
    const size_t a = b - 1;
    const double va = valorMostrado(a, columna);
    const double vb = valorMostrado(b, columna);
    // With -2 at station 0 and 4 at station 20, station 5 gives -2 + 5/20 * 6 = -0.5.
    return va + (pk - entradas_[a].first) / (entradas_[b].first - entradas_[a].first) * (vb - va);
}

// Both values are computed before the table changes, then stored at the rounded station. A station
// outside the table gets 0 on both sides.
void Peralte::insertaInterpolado(double pk) {
    double izquierdo, derecho;
    getPeralte(pk, izquierdo, derecho);
    setPeralte(pk, izquierdo, derecho);
}

double Peralte::getPKInicial() const { return entradas_.empty() ? 0.0 : entradas_.front().first; }

double Peralte::getPKFinal() const { return entradas_.empty() ? 0.0 : entradas_.back().first; }

// The mode travels with its values, so a derived side stays derived in its new row and is computed
// from its new neighbours. With three rows, the first and last swap and the middle one stays.
void Peralte::invierte() {
    for (size_t i = 0, j = entradas_.size(); i + 1 < j; ++i, --j)
        std::swap(entradas_[i].second, entradas_[j - 1].second);
}

void Peralte::setPKInicial(double pk) {
    if (entradas_.empty() || !std::isfinite(pk))
        return;
    const double desplazamiento = pkDelFichero(pk) - entradas_.front().first;
    // Rounding again after the sum removes the binary residue of the addition, which would upset
    // later exact comparisons. Moving a table at 100 and 150.5 to start at 20 adds -80 and gives
    // 20 and 70.5.
    for (Entrada& e : entradas_)
        e.first = pkDelFichero(e.first + desplazamiento);
}

bool Peralte::lee(const char* ruta, lectura::Diagnostico* informe) {
    lectura::Diagnostico propio;
    // A local report stands in when the caller gives none, so the code below can write to it
    // without testing for null. It is reset even when the name turns out to be empty.
    lectura::Diagnostico& diagnostico = informe != nullptr ? *informe : propio;
    diagnostico = lectura::Diagnostico();
    if (ruta == nullptr || *ruta == '\0')
        return true;
    lectura::FicheroLectura fichero(ruta);
    if (!fichero.abierto()) {
        diagnostico.motivo = fichero.motivo();
        return false;
    }
    lectura::LectorLineas lector(fichero.get(), LARGO_LINEA, lectura::Exceso::PARTE);
    // Rows gather here and not in entradas_, so that a read error halfway leaves the table as it
    // was.
    std::vector<Entrada> filas;
    std::vector<long> lineas;  // where each row is in the file
    bool creciente = true;     // every P.K. above the one before, as a saved file has them
    std::string linea;
    while (lector.siguiente(linea)) {
        double pk, izquierdo, derecho;
        if (leeLineaPeralte(linea, pk, izquierdo, derecho)) {
            if (!filas.empty() && pk < filas.back().first)
                diagnostico.desordenada(lector.numero(), pk);
            // A repeated P.K. is not reported as out of order above, but it does clear this flag,
            // which sends the rows through the merge below.
            creciente = creciente && (filas.empty() || pk > filas.back().first);
            filas.emplace_back(pk, vperalte_t{izquierdo, derecho, vperalte_t::AMBOS});
            lineas.push_back(lector.numero());
        } else {
            // A blank line or a heading is no fault; a P.K. without its values is.
            std::string_view token;
            size_t pos = 0;
            double numero;
            if (lectura::siguienteToken(linea, pos, SEPARADORES, token) &&
                lectura::leeNumeroInicial(std::string(token).c_str(), numero))
                diagnostico.lineaMal(lector.numero());
        }
    }
    if (lector.error()) {
        diagnostico.motivo = lectura::Diagnostico::NO_SE_PUEDE_LEER;
        // Clears the line that a faulty row may have set earlier, since the failure concerns the
        // reading as a whole.
        diagnostico.linea = 0;
        return false;
    }
    if (creciente) {
        // In order, no P.K. twice: the rows as they are.
        entradas_.swap(filas);
        return true;
    }
    // Ties a row to its line number, so that the pair survives the sort and the report can still
    // name the line.
    struct Leida {
        Entrada entrada;
        long linea;
    };
    std::vector<Leida> leidas;
    leidas.reserve(filas.size());
    for (size_t i = 0; i < filas.size(); ++i)
        leidas.push_back({filas[i], lineas[i]});
    // In station order; of the lines of one P.K. the last one stays, and
    // each earlier one is named.
    const auto antes = [](const Leida& a, const Leida& b) { return a.entrada.first < b.entrada.first; };
    // The sort must be stable: rows of one station have to stay in file order, because the merge
    // below takes the last of them as the one that counts.
    if (!std::is_sorted(leidas.begin(), leidas.end(), antes))  // a file in order, as saved, needs no sort
        std::stable_sort(leidas.begin(), leidas.end(), antes);
    std::vector<Entrada> unicas;
    unicas.reserve(leidas.size());
    for (size_t i = 0; i < leidas.size();) {
        size_t fin = i + 1;
        while (fin < leidas.size() && leidas[fin].entrada.first == leidas[i].entrada.first)
            ++fin;
        for (size_t k = i; k + 1 < fin; ++k)
            diagnostico.unidas.push_back({lectura::Diagnostico::VALORES_SUSTITUIDOS, leidas[k].linea,
                                          leidas[k].entrada.first, leidas[fin - 1].linea});
        unicas.push_back(leidas[fin - 1].entrada);
        i = fin;
    }
    // The merge found the replaced rows in station order; this puts the report in the order of the
    // file's lines.
    std::sort(diagnostico.unidas.begin(), diagnostico.unidas.end(),
              [](const lectura::Diagnostico::FilaUnida& a, const lectura::Diagnostico::FilaUnida& b) {
                  return a.linea < b.linea;
              });
    entradas_.swap(unicas);
    return true;
}

bool Peralte::guarda(const char* ruta, std::string* error) const {
    plataforma::FicheroSeguro fichero(ruta != nullptr ? ruta : "");
    if (!fichero.abierto())
        return fichero.termina(error);
    static const std::string BOMBEO_ESCRITO = plataforma::formatea("%0.3lf", BOMBEO);
    constexpr size_t BLOQUE = size_t{1} << 16;
    std::string bloque;
    // The extra room holds the line that takes the block past its limit, so appending does not
    // have to reallocate: a block is below BLOQUE when a line of at most 511 characters and its
    // line end are added.
    bloque.reserve(BLOQUE + 2 * LARGO_LINEA);
    std::string textos[3];
    for (int fila = 0; fila < getNumEntradas(); ++fila) {
        double valores[3];
        getFila(fila, valores[0], valores[1], valores[2]);
        bool bien = true;
        for (int k = 0; k < 3 && bien; ++k) {
            textos[k].clear();
            bien = lectura::anadeFijo(textos[k], valores[k], 0, 3);
        }
        // The crown as the file shows it: both sides written as -2.000 read
        // back as the crown, so they are written as B.
        const bool bombeo = textos[1] == BOMBEO_ESCRITO && textos[2] == BOMBEO_ESCRITO;
        // Counts the line without its line end: the 2 is the space and the B, or the two spaces
        // between three numbers. A longer line would be split in two by lee.
        const size_t largo = bombeo ? textos[0].size() + 2 : textos[0].size() + textos[1].size() + textos[2].size() + 2;
        if (!bien || largo > LARGO_LINEA) {
            fichero.falla(
                plataforma::formatea("La fila %d de los peraltes tiene un valor que no se puede guardar", fila + 1));
            return fichero.termina(error);
        }
        bloque += textos[0];
        if (bombeo) {
            bloque += " B\n";
        } else {
            bloque += ' ';
            bloque += textos[1];
            bloque += ' ';
            bloque += textos[2];
            bloque += '\n';
        }
        if (bloque.size() >= BLOQUE) {
            fichero.escribe(bloque);
            bloque.clear();
        }
    }
    // Writes what is left after the last full block; termina then gives the final result.
    fichero.escribe(bloque);
    return fichero.termina(error);
}

}  // namespace ejes
