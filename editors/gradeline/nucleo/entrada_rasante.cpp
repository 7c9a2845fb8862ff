/*
 * Applies typed cell texts to one current vertex of a bound grade line and keeps the table in step
 * through the view's virtual operations. An edit goes from text to number, into the working copy,
 * then into the grade line, where order and overlap checks either keep it or put the earlier value
 * back. The index and the working copy must describe the same vertex, so helpers that walk over
 * other rows restore the index, and a row has to be loaded before it is edited. Grades are
 * refreshed whenever a station, an elevation or the set of vertices changes.
 */
#include "editors/gradeline/nucleo/entrada_rasante.h"

#include "platform/texto.h"

#include <algorithm>
#include <cmath>

const char* const EntradaRasante::MSG_PK_ANTERIOR = "El P.K. actual debe de ser mayor que el anterior.";
const char* const EntradaRasante::MSG_PK_ANTERIOR_COTA = "El P.K. actual debe de ser mayor que el anterior";
const char* const EntradaRasante::MSG_PK_SIGUIENTE = "El P.K. actual debe de ser menor que el siguiente.";
const char* const EntradaRasante::MSG_SOLAPES = "Hay solapamientos en la rasante.";
const char* const EntradaRasante::MSG_PENDIENTES_IGUALES =
    "No se puede cambiar los acuerdos en un v\u00e9rtice donde la pendiente de entrada es igual a la de salida.";
const char* const EntradaRasante::MSG_NUMERO = plataforma::MSG_NUMERO_TECLEADO;
const char* const EntradaRasante::MSG_SOLAPE_ADYACENTES =
    "Existe solape con los tramos adyacentes.\nEl acuerdo se recalcular\u00e1 con la tangente m\u00ednima.";

namespace {

// Returned by reference for an index outside the grade line, so it has to outlive every call.
const vrasante_t kVerticeCero{};

// A number this controller formatted itself.
double leeNumero(const std::string& texto) {
    const double v = plataforma::prefijoReal(texto.c_str());
    return std::isfinite(v) ? v : 0.0;
}

std::string tres(double v) { return plataforma::formatea("%0.3lf", v); }

// Strictly inside the open interval (a, b).
bool dentro(double x, double a, double b) { return a < x && x < b; }

// Cosine of the grade's angle, the factor from a length along the slope to its horizontal length:
// a grade of 0.75 gives 0.8, so 10 m of tangent cover 8 m of station.
double coseno(double pendiente) { return std::cos(std::atan(pendiente)); }

}  // namespace

EntradaRasante::EntradaRasante() : modificado(false), revisando(false), rasante(nullptr), actual(), indice(0) {}

// Reads with any index: without a grade line, or outside it, the result is the zeroed vertex. The
// text functions rely on this and need no checks of their own.
const vrasante_t& EntradaRasante::vertice(int i) const {
    if (!rasante || i < 0 || i >= rasante->getNumElementos())
        return kVerticeCero;
    return static_cast<const Rasante&>(*rasante)[i];
}

// --- texts ------------------------------------------------------------------------

std::string EntradaRasante::textoPK() const { return tres(vertice(indice).pk); }
std::string EntradaRasante::textoCota() const { return tres(vertice(indice).cota); }
std::string EntradaRasante::textoKv() const { return tres(vertice(indice).kv); }
std::string EntradaRasante::textoTangente() const { return tres(vertice(indice).tangente); }
std::string EntradaRasante::textoFlecha() const { return plataforma::formatea("%0.5lf", vertice(indice).flecha); }

// Not const like the other text functions, because it may write the recomputed grade into the
// grade line before formatting it.
std::string EntradaRasante::textoPendiente() {
    actualizaPendiente(indice);
    return plataforma::formatea("%0.8lf", vertice(indice).pendiente);
}

// Rise over run to the next vertex: from station 100, elevation 10, to station 200, elevation 13,
// gives 0.03. Indexes without a following vertex are ignored, so callers can pass i - 1 for the
// first row.
void EntradaRasante::actualizaPendiente(int i) {
    if (!rasante || i < 0 || i >= numVertices() - 1)
        return;
    const Rasante& r = *rasante;
    const double dpk = r[i + 1].pk - r[i].pk;
    const double g = dpk == 0.0 ? 0.0 : (r[i + 1].cota - r[i].cota) / dpk;
    // Reads go through the const reference and the vertex is written only when its grade really
    // differs.
    if (r[i].pendiente != g)
        (*rasante)[i].pendiente = g;
}

void EntradaRasante::actualizaPendientes() {
    for (int i = 0; i + 1 < numVertices(); ++i)
        actualizaPendiente(i);
}

bool EntradaRasante::leeTecleado(const std::string& texto, double& valor) {
    if (plataforma::leeCeldaTecleada(texto, valor))
        return true;
    muestraMensaje(MSG_NUMERO);
    return false;
}

// --- rows ------------------------------------------------------------------------

void EntradaRasante::setRasante(Rasante* r) {
    rasante = r;
    indice = 0;
    // With no vertices, confirming a zeroed working copy appends the first one. For a grade line
    // that already has vertices the working copy is not loaded here, so cargaVertice has to follow
    // before an edit; otherwise the edit would store fields of whatever was current earlier.
    if (rasante && rasante->getNumElementos() == 0) {
        actual = vrasante_t{};
        confirmaVertice();
    }
    actualizaPendientes();
}

void EntradaRasante::cargaVertice(int fila) {
    if (fila < 0)
        return;
    // Replaces the working copy, so edits not yet stored with guardaVertice are dropped.
    actual = vertice(fila);
    indice = fila;
    modificado = false;
    rellenaFila(fila);
}

void EntradaRasante::guardaVertice() {
    if (rasante && indice >= 0 && indice < numVertices())
        (*rasante)[indice] = actual;
}

// Stores the current vertex and then takes one of two paths. On the last vertex it appends a copy
// and makes that current: with three vertices and index 2, vertex 3 is created and loaded. On an
// earlier vertex it only reloads rows.
void EntradaRasante::confirmaVertice() {
    if (!rasante)
        return;
    modificado = false;
    const int n = numVertices();
    if (n > 0)
        guardaVertice();
    if (n == 0 || indice >= n - 1) {
        rasante->anade(actual);
        anadeFila();
        cargaVertice(numVertices() - 1);
    } else {
        const int i = indice;
        // The row before is refilled as well; the current one is loaded last so that it ends up
        // current. For vertex 0 the first call does nothing.
        cargaVertice(i - 1);
        cargaVertice(i);
    }
    // The curve kind stays the one the grade line was read with: voting
    // again on values rounded to the file's decimals could turn every curve
    // into the other kind.
}

// Works only between two existing vertices, so row 0 and the row past the end are ignored.
void EntradaRasante::insertaVertice(int r) {
    if (!rasante || r <= 0 || r >= numVertices())
        return;
    const vrasante_t& a = vertice(r - 1);
    const vrasante_t& b = vertice(r);
    vrasante_t v{};
    // Midpoint between the end of one curve and the start of the next: stations 100 and 200 with
    // tangents 20 and 40 leave 120 to 160 free, so the vertex goes to 140.
    v.pk = ((a.pk + a.tangente) + (b.pk - b.tangente)) / 2.0;
    // Curves that already overlap (as a file can have them) put that point
    // outside the stretch: the vertex still goes between its neighbours.
    if (!(a.pk < v.pk && v.pk < b.pk))
        v.pk = (a.pk + b.pk) / 2.0;
    // The elevation is read before the insertion, while the grade line still has its old shape; if
    // none can be found, it becomes 0.
    if (!rasante->getCota(v.pk, v.cota) || !std::isfinite(v.cota))
        v.cota = 0.0;
    rasante->inserta(r, v);
    insertaFila(r);
    // The grade of the vertex before changes too.
    actualizaPendiente(r - 1);
    // Each vertex from r on has moved down one row, so their rows are refilled; the final load
    // makes the new vertex current.
    for (int j = r; j < numVertices(); ++j)
        cargaVertice(j);
    cargaVertice(r);
}

void EntradaRasante::borraVertice(int r) {
    if (!rasante || r < 0 || r >= numVertices())
        return;
    // Decided before the deletion, since the vertex count changes with it.
    const bool ultimo = r == numVertices() - 1;
    rasante->borra(r);
    borraFila(r);
    // The vertex before now has a different successor, so its grade must be computed again. For r
    // = 0 the call does nothing.
    actualizaPendiente(r - 1);
    if (!ultimo) {
        // After the deletion r is the vertex that used to follow. An overlap found here is only
        // reported: the deletion stands.
        if (!revisaSolapes(r - 1, r + 1))
            muestraMensaje(MSG_SOLAPES);
        cargaVertice(r);
    } else if (r > 0) {
        cargaVertice(r - 1);
    } else {
        // The only vertex went: nothing is current until the grade line is bound again.
        indice = 0;
        actual = vrasante_t{};
        modificado = false;
    }
}

// --- edits -----------------------------------------------------------------------

bool EntradaRasante::cambiaPK(const std::string& texto) {
    if (!rasante || indice < 0 || indice >= numVertices())
        return false;
    const std::string t = plataforma::comaDecimalAPunto(texto);
    const int i = indice;
    const int n = numVertices();
    // Compares with the text shown, not the stored number, so confirming an untouched cell doesn't
    // round it: 12.34567 is shown as 12.346 and stays 12.34567.
    if (t == textoPK()) {
        muestraCota(true, textoCota());
        return true;
    }
    const double anterior = vertice(i).pk;
    double pk = 0.0;
    if (!leeTecleado(t, pk))
        return false;
    actual.pk = pk;
    // The old grade no longer fits the new station; it is computed again once the edit is
    // accepted.
    actual.pendiente = 0.0;
    const char* refusa = nullptr;
    if (i > 0 && vertice(i - 1).pk >= pk)
        refusa = MSG_PK_ANTERIOR;
    else if (i < n - 1 && pk >= vertice(i + 1).pk)
        refusa = MSG_PK_SIGUIENTE;
    if (refusa) {
        muestraMensaje(refusa);
        // The working copy keeps the stored station, so that a later
        // elevation edit cannot store the refused one.
        actual.pk = anterior;
        rellenaFila(i);
        return false;
    }
    modificado = true;
    guardaVertice();
    // The end of the range is excluded: for vertex 3 of 10 rows 2 and 3 are checked, and for the
    // last vertex only the row before it.
    const int desde = std::max(i - 1, 0), hasta = std::min(i + 1, n - 1);
    if (!revisaSolapes(desde, hasta)) {
        muestraMensaje(MSG_SOLAPES);
        actual.pk = anterior;
        actual.pendiente = 0.0;
        guardaVertice();
        // Run again for its painting, with the old station back in place, so the Tangente cells
        // stop showing the refused position; the result is not needed.
        revisaSolapes(desde, hasta);
        rellenaFila(i);
        return false;
    }
    // A moved station changes the grades on both sides: this refreshes the one arriving, and
    // textoPendiente the one leaving.
    actualizaPendiente(i - 1);
    muestraPendiente(false, textoPendiente());
    rellenaFila(i);
    seleccionaFila(i);
    notificaCambio();
    muestraCota(true, textoCota());
    return true;
}

bool EntradaRasante::cambiaCota(const std::string& texto) {
    if (!rasante || indice < 0 || indice >= numVertices())
        return false;
    const std::string t = plataforma::comaDecimalAPunto(texto);
    const int i = indice;
    // The last vertex goes on even when its text is unchanged, because confirming its elevation is
    // what opens the next row.
    if (t == textoCota() && i != numVertices() - 1) {
        muestraKv(true, textoKv());
        return true;
    }
    double cota = 0.0;
    if (!leeTecleado(t, cota))
        return false;
    modificado = true;
    actual.cota = cota;
    // A row just opened is a copy of the one before and has the same station, so it stops here
    // until its station is raised. Nothing has been stored yet; the cursor is sent to the station
    // cell.
    if (i > 0 && vertice(i - 1).pk >= actual.pk) {
        muestraMensaje(MSG_PK_ANTERIOR_COTA);
        muestraPK(true, textoPK());
        return false;
    }
    guardaVertice();
    confirmaVertice();
    // Not necessarily i: after confirming the last vertex the current one is the appended copy, i
    // + 1.
    const int k = indice;
    if (k >= 2) {
        // If the last vertex was 4, k is now 5 and this loads vertex 3, whose grade towards the
        // new elevation is refreshed by textoPendiente.
        cargaVertice(k - 2);
        muestraPendiente(false, textoPendiente());
        cargaVertice(k - 1);
        // The vertex of the row the cursor stays on is the current one again,
        // so that what is typed next goes to the vertex the user sees.
        cargaVertice(k);
    }
    muestraPK(true, textoPK());
    // Only the curves whose grades the new elevation changed follow from
    // their Kv again; the others keep their values as written.
    rasante->calculaTangenteYFlecha(i - 1, i + 1);
    // The rows shown and the vertex being edited take the recomputed
    // curves: what is typed next in the row starts from them, not from the
    // curve of the old elevation.
    for (int r = std::max(i - 1, 0); r <= std::min(i + 1, numVertices() - 1); ++r)
        rellenaFila(r);
    // Only the curve fields are taken over; the station and elevation in the working copy stay as
    // they are.
    if (indice >= 0 && indice < numVertices()) {
        const vrasante_t& v = vertice(indice);
        actual.kv = v.kv;
        actual.tangente = v.tangente;
        actual.flecha = v.flecha;
    }
    notificaCambio();
    return true;
}

bool EntradaRasante::cambiaKv(const std::string& texto) { return cambiaCurva(Curva::KV, texto); }
bool EntradaRasante::cambiaTangente(const std::string& texto) { return cambiaCurva(Curva::TANGENTE, texto); }
bool EntradaRasante::cambiaFlecha(const std::string& texto) { return cambiaCurva(Curva::FLECHA, texto); }

std::string EntradaRasante::textoDe(Curva cual) const {
    switch (cual) {
    case Curva::KV: return textoKv();
    case Curva::TANGENTE: return textoTangente();
    default: return textoFlecha();
    }
}

void EntradaRasante::muestraCurva(Curva cual, bool valido) {
    switch (cual) {
    case Curva::KV: muestraKv(valido, textoKv()); break;
    case Curva::TANGENTE: muestraTangente(valido, textoTangente()); break;
    default: muestraFlecha(valido, textoFlecha()); break;
    }
}

// Stores the typed value before asking the grade line to accept it, so a refusal comes after the
// vertex was overwritten. That is why cambiaCurva keeps the earlier vertex to put back. The result
// is the grade line's own, to be compared with REFUSADO.
int EntradaRasante::aplicaCurva(Curva cual, double valor) {
    switch (cual) {
    case Curva::KV: actual.kv = valor; break;
    case Curva::TANGENTE: actual.tangente = valor; break;
    default: actual.flecha = valor; break;
    }
    guardaVertice();
    switch (cual) {
    case Curva::KV: return rasante->setKv(indice, valor);
    case Curva::TANGENTE: return rasante->setTangente(indice, valor);
    default: return rasante->setFlecha(indice, valor);
    }
}

// Common path of the three curve cells: the typed value is tried first, then the largest tangent
// that fits, and if both are refused the earlier vertex returns. An accepted edit refreshes the
// grades, repaints the neighbours and confirms the row.
bool EntradaRasante::cambiaCurva(Curva cual, const std::string& texto) {
    if (!rasante || indice < 0 || indice >= numVertices())
        return false;
    const std::string t = plataforma::comaDecimalAPunto(texto);
    const int i = indice;
    if (t == textoDe(cual))
        return true;  // nothing typed: nothing changes
    // With practically equal grades there is no angle to round, so a curve value could not
    // determine the other two.
    if (std::fabs(diferenciaPendientes(*rasante, i)) < 1e-6) {
        muestraMensaje(MSG_PENDIENTES_IGUALES);
        recargaVertice();
        return false;
    }
    double valor = 0.0;
    if (!leeTecleado(t, valor))
        return false;
    // A copy, not a reference: aplicaCurva overwrites the vertex this is read from.
    const vrasante_t previo = vertice(i);
    modificado = true;
    if (aplicaCurva(cual, valor) == Rasante::REFUSADO) {
        muestraMensaje(MSG_SOLAPE_ADYACENTES);
        // The largest tangent that fits, tried once: when even that is
        // refused (a neighbour's curve already reaches past this vertex)
        // the vertex stays as it was.
        const double maxima = leeNumero(tres(tangenteMaxima(i)));
        if (aplicaCurva(Curva::TANGENTE, maxima) == Rasante::REFUSADO) {
            (*rasante)[i] = previo;
            cargaVertice(i);
            return false;
        }
        muestraCurva(cual, true);
    }
    actualizaPendientes();
    if (cual == Curva::KV)
        revisaKv(i - 1, i + 1);
    else
        revisaSolapes(i - 1, i + 1);
    // The grade line may have derived the other curve values, and confirmaVertice writes the
    // working copy back, so it must be refreshed first or it would undo them.
    actual = vertice(i);
    rellenaFila(i);
    confirmaVertice();
    notificaCambio();
    // The edited cell is shown last in each case because showing a cell moves the cursor onto it.
    switch (cual) {
    case Curva::KV:
        muestraCurva(Curva::FLECHA, true);
        muestraCurva(Curva::TANGENTE, true);
        muestraCurva(Curva::KV, true);
        break;
    case Curva::TANGENTE:
        muestraCurva(Curva::FLECHA, true);
        muestraCurva(Curva::KV, true);
        muestraCurva(Curva::TANGENTE, true);
        break;
    case Curva::FLECHA:
        muestraCurva(Curva::TANGENTE, true);
        muestraCurva(Curva::KV, true);
        muestraCurva(Curva::FLECHA, true);
        break;
    }
    return true;
}

// --- overlaps ----------------------------------------------------------------------

double EntradaRasante::tangenteMaxima(int i) const {
    const int n = numVertices();
    if (i <= 0 || i >= n - 1)
        return 0.0;
    const vrasante_t &a = vertice(i - 1), &p = vertice(i), &b = vertice(i + 1);
    double ta = a.tangente, tb = b.tangente;
    // On circular curves the tangent is measured along the slope, so it is projected before being
    // added to a station.
    if (rasante->TipoAcuerdo == Rasante::CIRCULAR) {
        ta *= coseno(pendienteEntre(a, p));
        tb *= coseno(pendienteEntre(p, b));
    }
    // Distance to the nearer neighbouring curve: a vertex at 200, with curves ending at 120 and
    // starting at 250, gets min(80, 50) = 50.
    const double v = std::min(std::fabs(p.pk - (a.pk + ta)), std::fabs((b.pk - tb) - p.pk));
    // Rounded down, never to nearest, so the limit is not exceeded: 12.3456 becomes 12.345.
    return std::floor(v * 1000.0) * 0.001;
}

int EntradaRasante::estadoSolape(int i) const {
    const int n = numVertices();
    if (i < 0 || i >= n || n < 2)
        return 0;
    const bool circular = rasante->TipoAcuerdo == Rasante::CIRCULAR;
    if (i == 0 || i == n - 1) {
        const vrasante_t& p = vertice(i);
        const vrasante_t& q = vertice(i == 0 ? 1 : n - 2);
        const double c = circular ? coseno(pendienteEntre(vertice(i == 0 ? 0 : n - 2), vertice(i == 0 ? 1 : n - 1)))
                                  : 1.0;
        const double inicio = p.pk - c * p.tangente;
        if (!dentro(inicio, q.pk - c * q.tangente, q.pk + c * q.tangente))
            return 0;
        return i == 0 ? 2 : 1;
    }
    const vrasante_t &a = vertice(i - 1), &p = vertice(i), &b = vertice(i + 1);
    double cEntrada = 1.0, cSalida = 1.0;
    if (circular) {
        cEntrada = coseno(pendienteEntre(a, p));
        cSalida = coseno(pendienteEntre(p, b));
    }
    const double desde = p.pk - cEntrada * p.tangente, hasta = p.pk + cEntrada * p.tangente;
    // Touching is no overlap: a curve spanning 170 to 230 accepts a previous one ending at 170 but
    // not at 171. The previous neighbour is tested first, so 1 is returned even when the next one
    // overlaps too.
    if (dentro(a.pk + cEntrada * a.tangente, desde, hasta))
        return 1;
    if (dentro(b.pk - cSalida * b.tangente, desde, hasta))
        return 2;
    return 0;
}

// The row is selected and the index set before painting, because the text comes from the index and
// the view writes in its current row. An empty range leaves the cursor alone and returns true.
bool EntradaRasante::revisaSolapes(int primero, int fin) {
    if (!rasante)
        return true;
    // The earlier flag is put back at the end instead of false, so a check started inside another
    // one does not end it early.
    const bool antes = revisando;
    revisando = true;
    const int guardado = indice;
    bool bien = true;
    bool movido = false;
    for (int i = std::max(primero, 0); i < std::min(fin, numVertices()); ++i) {
        seleccionaFila(i);
        movido = true;
        indice = i;
        const bool libre = estadoSolape(i) == 0;
        muestraTangente(libre, textoTangente());
        bien = bien && libre;
    }
    indice = guardado;
    // The cursor goes back to the current vertex's row, so that the row the
    // user sees is the one the next edit goes to.
    if (movido)
        seleccionaFila(indice);
    revisando = antes;
    return bien;
}

// Tries the Kv values in both directions, since whether one fits depends on the curves its
// neighbours already have in the copy. Entry 0 belongs to the first vertex after clamping: asking
// for -1 to 1 gives two entries, for vertices 0 and 1. The grade line itself is not changed.
std::vector<unsigned char> EntradaRasante::estadosKv(int primero, int ultimo) const {
    const int desde = std::max(primero, 0), hasta = std::min(ultimo + 1, numVertices());
    if (!rasante || desde >= hasta)
        return {};
    std::vector<unsigned char> estados(static_cast<size_t>(hasta - desde), 0);
    CopiaCurvas copia(*rasante);
    for (int i = desde; i < hasta; ++i)
        if (copia.setKv(i, vertice(i).kv) == Rasante::REFUSADO)
            estados[static_cast<size_t>(i - desde)] |= KV_REFUSADO_IDA;
    // Zeroes the Kv of the whole copy, outside the range too, so the backward pass does not start
    // from what the forward one left.
    for (int i = 0; i < copia.getNumElementos(); ++i)
        copia.setKv(i, 0.0);
    for (int i = hasta - 1; i >= desde; --i)
        if (copia.setKv(i, vertice(i).kv) == Rasante::REFUSADO)
            estados[static_cast<size_t>(i - desde)] |= KV_REFUSADO_VUELTA;
    return estados;
}

bool EntradaRasante::revisaKv(int primero, int ultimo) {
    if (!rasante)
        return true;
    const bool antes = revisando;
    revisando = true;
    const std::vector<unsigned char> estados = estadosKv(primero, ultimo);
    const int guardado = indice;
    bool bien = true;
    // The start must be clamped just as in estadosKv, or the states would be matched to the wrong
    // rows.
    const int desde = std::max(primero, 0), hasta = desde + static_cast<int>(estados.size());
    auto pinta = [&](int i, bool valido) {
        seleccionaFila(i);
        indice = i;
        muestraKv(valido, textoKv());
    };
    for (int i = desde; i < hasta; ++i) {
        const bool valido = (estados[static_cast<size_t>(i - desde)] & KV_REFUSADO_IDA) == 0;
        pinta(i, valido);
        bien = bien && valido;
    }
    // Paints only refusals, so a cell left white by the forward pass can turn red but a red one
    // never turns white again.
    for (int i = hasta - 1; i >= desde; --i) {
        if (estados[static_cast<size_t>(i - desde)] & KV_REFUSADO_VUELTA) {
            pinta(i, false);
            bien = false;
        }
    }
    indice = guardado;
    seleccionaFila(indice);
    revisando = antes;
    return bien;
}
