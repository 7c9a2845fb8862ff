/*
 * Keeps a cross section as a station and an ordered run of points, edits and lengthens it at
 * either end, and moves lists of sections to and from a text format with one point per line.
 * Reading splits each line, gathers neighbouring lines of one station into a section and joins the
 * result to the caller's list only once the whole file has been read. Writing formats one section
 * at a time into a file whose outcome is settled at the end. Stations set or read are brought to
 * three decimals first, which is what lets the code compare them with plain equality. Editing
 * calls on the points raise the modified mark, while the table calls, resizing and setting the
 * station leave it alone.
 */
#include "models/transversal.h"

#include "platform/lectura.h"
#include "platform/ficheros.h"
#include "platform/texto.h"
#include "platform/traduccion.h"
#include "roadlib/geometria.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>

namespace {

// Stations are kept as the file keeps them (three decimals): the sections the
// list holds are those a saved file gives back.
double pkDelFichero(double pk) { return lectura::comoSeGuarda("%0.3lf", pk); }

PuntoTransversal nuevoPunto(double desplazamiento, double cota, const std::string& codigo) {
    PuntoTransversal p;
    p.desplazamiento = desplazamiento;
    p.cota = cota;
    p.codigo = codigo;
    return p;
}

}  // namespace

// Takes only the station and the points. The modified mark stays at its starting value, so a copy
// of a marked section begins unmarked.
Transversal::Transversal(const Transversal& otra) : Serializable(), pk_(otra.pk_), puntos_(otra.puntos_) {}

// Being noexcept lets standard containers move sections when they relocate them instead of copying
// all their points.
Transversal::Transversal(Transversal&& otra) noexcept
    : Serializable(), pk_(otra.pk_), puntos_(std::move(otra.puntos_)) {}

// Unlike construction, assignment replaces content that was there before, so it counts as an edit
// and raises the mark, even when a section is assigned to itself.
Transversal& Transversal::operator=(const Transversal& otra) {
    if (this != &otra) {
        pk_ = otra.pk_;
        puntos_ = otra.puntos_;
    }
    modificado_ = true;
    return *this;
}

Transversal& Transversal::operator=(Transversal&& otra) noexcept {
    // Moving a vector onto itself may leave it in an unspecified state, so self-assignment skips
    // the transfer.
    if (this != &otra) {
        pk_ = otra.pk_;
        puntos_ = std::move(otra.puntos_);
    }
    modificado_ = true;
    return *this;
}

// The three columns must match the cases 0 to 2 in describeColumna, setValor and getValor; a new
// column needs a case in each of them.
void Transversal::getDimensiones(int& filas, int& columnas) {
    filas = getNumPuntos();
    columnas = 3;
}

// An unknown column leaves the outputs as the caller set them, and the unnamed last argument is
// never written.
void Transversal::describeColumna(int columna, std::string& nombre, int& tipo, std::string&) {
    switch (columna) {
    case 0:
        nombre = plataforma::traduce("Despl.");
        tipo = REAL;
        break;
    case 1:
        nombre = plataforma::traduce("Cota");
        tipo = REAL;
        break;
    case 2:
        nombre = plataforma::traduce("Código");
        tipo = TEXTO;
        break;
    default: break;
    }
}

// A bad row or column is ignored in silence. The mark is not raised here, so whoever edits through
// the table has to raise it. A code is stored as given, line ends included; escribe deals with
// those when saving.
void Transversal::setValor(int fila, int columna, const std::string& texto) {
    if (fila < 0 || fila >= getNumPuntos())
        return;
    PuntoTransversal& p = puntos_[static_cast<size_t>(fila)];
    switch (columna) {
    case 0: p.desplazamiento = lectura::numeroOCero(texto.c_str()); break;
    case 1: p.cota = lectura::numeroOCero(texto.c_str()); break;
    case 2: p.codigo = texto; break;
    default: break;
    }
}

// Numbers come out with three decimals, so passing a cell's text back to setValor can change the
// value: 1.23456 is shown as 1.235 and would be stored as that.
std::string Transversal::getValor(int fila, int columna) {
    if (fila < 0 || fila >= getNumPuntos())
        return std::string();
    const PuntoTransversal& p = puntos_[static_cast<size_t>(fila)];
    switch (columna) {
    case 0: return plataforma::formatea("%0.3lf", p.desplazamiento);
    case 1: return plataforma::formatea("%0.3lf", p.cota);
    case 2: return p.codigo;
    default: return std::string();
    }
}

// The check comes first because erasing through an iterator outside the vector is undefined
// behaviour.
void Transversal::borraFila(int fila) {
    if (fila < 0 || fila >= getNumPuntos())
        return;
    puntos_.erase(puntos_.begin() + fila);
}

void Transversal::borraTodo() { puntos_.clear(); }

// A bad index gives a shared default point instead of failing. For a good one the reference points
// into the vector, so it holds only until points are added or removed.
const PuntoTransversal& Transversal::getPunto(int i) const {
    static const PuntoTransversal vacio;
    if (i < 0 || i >= getNumPuntos())
        return vacio;
    return puntos_[static_cast<size_t>(i)];
}

PuntoTransversal& Transversal::getPuntoEditable(int i) {
    if (i < 0 || i >= getNumPuntos()) {
        static PuntoTransversal descarte;
        // The discard point is reset on each call, so what an earlier caller wrote into it is not
        // seen by the next one.
        descarte = PuntoTransversal();
        return descarte;
    }
    // The mark goes up when the reference is handed out, since later writes through it cannot be
    // noticed. Use getPunto for reading only.
    modificado_ = true;
    return puntos_[static_cast<size_t>(i)];
}

// Cuts from the end or adds default points there; a negative count empties the section. The mark
// is left as it was.
void Transversal::redimensiona(int n) { puntos_.resize(n > 0 ? static_cast<size_t>(n) : 0); }

void Transversal::anadePunto(const PuntoTransversal& punto) {
    puntos_.push_back(punto);
    modificado_ = true;
}

void Transversal::insertaPunto(int i, const PuntoTransversal& punto) {
    // A position equal to the count is valid and appends; only positions beyond it are ignored.
    if (i < 0 || i > getNumPuntos())
        return;
    puntos_.insert(puntos_.begin() + i, punto);
    modificado_ = true;
}

void Transversal::borraPuntos() {
    puntos_.clear();
    modificado_ = true;
}

// The mark goes up even for a shift of zero or a section without points.
void Transversal::desplaza(double dDesplazamiento, double dCota) {
    for (PuntoTransversal& p : puntos_) {
        p.desplazamiento += dDesplazamiento;
        p.cota += dCota;
    }
    modificado_ = true;
}

// Only the order of the points turns round; the offsets keep their signs, so this does not mirror
// the section.
void Transversal::invierte() {
    std::reverse(puntos_.begin(), puntos_.end());
    modificado_ = true;
}

// Adds a level stretch at the chosen ends, taking the first point as the left end and the last as
// the right one. Nothing is added unless the target lies beyond the present end.
void Transversal::prolongaHorizontal(double x, int lado, const std::string& codigo) {
    if (getNumPuntos() < 2 || lado < IZQUIERDO || lado > AMBOS)
        return;
    if (lado != DERECHO) {
        // The left target is always negative, so 8 and -8 both mean -8.
        const double d = -std::fabs(x);
        const PuntoTransversal& primero = puntos_.front();
        if (d < primero.desplazamiento)
            insertaPunto(0, nuevoPunto(d, primero.cota, codigo));
    }
    if (lado != IZQUIERDO) {
        // For the right side alone the sign of x counts, so -10 never passes an end at 4. With
        // both sides the magnitude is used, and -6 gives -6 on the left and 6 on the right.
        const double d = lado == AMBOS ? std::fabs(x) : x;
        // The last point is looked up after the left insertion, because that insertion may have
        // moved the vector's storage and left an earlier reference dangling.
        const PuntoTransversal& ultimo = puntos_.back();
        if (d > ultimo.desplazamiento)
            anadePunto(nuevoPunto(d, ultimo.cota, codigo));
    }
}

void Transversal::prolongaPendiente(double x, int lado, const std::string& codigo) {
    if (getNumPuntos() < 2 || lado < IZQUIERDO || lado > AMBOS)
        return;
    // Two end points at one offset give no slope: that end is left as it is.
    if (lado != DERECHO) {
        const double d = -std::fabs(x);
        const PuntoTransversal& p0 = puntos_[0];
        const PuntoTransversal& p1 = puntos_[1];
        // Here magnitudes are compared, so a target of 3 adds nothing to an end at -4. The second
        // condition keeps the division below from dividing by zero.
        if (std::fabs(x) > std::fabs(p0.desplazamiento) && p1.desplazamiento != p0.desplazamiento) {
            // Continues the line through the first two points. With (-4, 102), (0, 100) and a
            // target of -10 it gives 102 - 6 * (-2) / 4 = 105.
            const double cota = p0.cota - std::fabs(p0.desplazamiento - d) * (p1.cota - p0.cota) /
                                              (p1.desplazamiento - p0.desplazamiento);
            // Offsets that are almost equal can make the quotient overflow; such a point is not
            // added.
            if (std::isfinite(cota))
                insertaPunto(0, nuevoPunto(d, cota, codigo));
        }
    }
    if (lado != IZQUIERDO) {
        const double d = lado == AMBOS ? std::fabs(x) : x;
        // A point just added on the left does not alter this slope: there were at least two points
        // to begin with, and the last two are still the original ones.
        const PuntoTransversal& pl = puntos_[puntos_.size() - 1];
        const PuntoTransversal& pp = puntos_[puntos_.size() - 2];
        if (d > std::fabs(pl.desplazamiento) && pl.desplazamiento != pp.desplazamiento) {
            const double cota = pl.cota + std::fabs(pl.desplazamiento - d) * (pl.cota - pp.cota) /
                                              (pl.desplazamiento - pp.desplazamiento);
            if (std::isfinite(cota))
                anadePunto(nuevoPunto(d, cota, codigo));
        }
    }
}

// Lengthens each chosen end along its own segment until it meets the nearest of the other
// sections. An end that meets none stays as it is.
void Transversal::prolongaInterseccion(const std::vector<const Transversal*>& otras, int lado,
                                       const std::string& codigo) {
    if (getNumPuntos() < 2 || lado < IZQUIERDO || lado > AMBOS)
        return;
    const auto comoPunto = [](const PuntoTransversal& p) { return Punto3D(p.desplazamiento, p.cota); };
    // The four end points are copied out before anything is inserted, so both directions come from
    // the original shape.
    const Punto3D p0 = comoPunto(puntos_[0]);
    const Punto3D p1 = comoPunto(puntos_[1]);
    const Punto3D pl = comoPunto(puntos_[puntos_.size() - 1]);
    const Punto3D pp = comoPunto(puntos_[puntos_.size() - 2]);
    // Ten times the end segment sets how far the search goes. With p0 at -5 and p1 at 0 on one
    // level, it reaches -5 + 10 * (-5) = -55.
    const Punto3D finIzquierdo = p0 + (p0 - p1) * 10.0;
    const Punto3D finDerecho = pl + (pl - pp) * 10.0;

    bool hayIzquierdo = false, hayDerecho = false;
    Punto3D izquierdo, derecho;
    double mejorIzquierdo = DBL_MAX, mejorDerecho = DBL_MAX;
    for (const Transversal* otra : otras) {
        // Null entries are allowed, and callers may pass the full list with this section in it.
        if (otra == nullptr || otra == this)
            continue;
        Punto3D corte;
        if (lado != DERECHO && otra->intersecaSegmento(p0, finIzquierdo, corte)) {
            const Punto3D d = corte - p0;
            // The product of the vector with itself is its squared length, enough to rank
            // distances without a root. intersecaSegmento already gives the nearest crossing
            // within one section; this picks the nearest among sections.
            if (d * d < mejorIzquierdo) {
                mejorIzquierdo = d * d;
                izquierdo = corte;
                hayIzquierdo = true;
            }
        }
        if (lado != IZQUIERDO && otra->intersecaSegmento(pl, finDerecho, corte)) {
            const Punto3D d = corte - pl;
            if (d * d < mejorDerecho) {
                mejorDerecho = d * d;
                derecho = corte;
                hayDerecho = true;
            }
        }
    }
    // Points go in only after the search has finished, at most one at each end.
    if (hayIzquierdo)
        insertaPunto(0, nuevoPunto(izquierdo.x, izquierdo.y, codigo));
    if (hayDerecho)
        anadePunto(nuevoPunto(derecho.x, derecho.y, codigo));
}

// Gives the crossing nearest to a, so swapping a and b may change the answer. The output point is
// written only when there is a crossing.
bool Transversal::intersecaSegmento(const Punto3D& a, const Punto3D& b, Punto3D& punto) const {
    bool hay = false;
    double mejor = DBL_MAX;
    // Writing the condition as i + 1 < size keeps it right for an empty section, where size - 1
    // would wrap round to a huge unsigned number.
    for (size_t i = 0; i + 1 < puntos_.size(); ++i) {
        const Punto3D q0(puntos_[i].desplazamiento, puntos_[i].cota);
        const Punto3D q1(puntos_[i + 1].desplazamiento, puntos_[i + 1].cota);
        Punto3D corte;
        // Only a result of 1 counts as a crossing; a segment that is parallel and lies on top is
        // passed over.
        if (intersecaSegmentosPlano(a, b, q0, q1, corte) != 1)
            continue;
        const Punto3D d = corte - a;
        if (d * d < mejor) {
            mejor = d * d;
            punto = corte;
            hay = true;
        }
    }
    return hay;
}

// The value kept may differ from the one given: 100.0004 becomes 100. The mark is not raised.
void Transversal::setPK(double pk) { pk_ = pkDelFichero(pk); }

bool Transversal::escribe(FILE* fichero) const {
    if (fichero == nullptr)
        return false;
    // The section's lines, made in one text and written at once; a value
    // that would not read back as written (not finite) fails the save.
    std::string pk;
    // The station is the same on each line, so it is formatted once. A section without points
    // skips this and writes nothing, whatever its station holds.
    if (!puntos_.empty() && !lectura::anadeFijo(pk, pk_, 0, 3))
        return false;
    std::string texto;
    texto.reserve(puntos_.size() * (pk.size() + 24));
    size_t escritos = 0;
    size_t completo = 0;  // the text of the whole lines so far
    for (const PuntoTransversal& p : puntos_) {
        texto += pk;
        texto += '\t';
        // Leaving the loop here can leave half a line in the text; completo still marks the end of
        // the last whole one, so that half is not written.
        if (!lectura::anadeFijo(texto, p.desplazamiento, 0, 3))
            break;
        texto += '\t';
        if (!lectura::anadeFijo(texto, p.cota, 0, 3))
            break;
        // Without a code its separator is left out too, and the line ends right after the
        // elevation.
        if (!p.codigo.empty()) {
            // A line end inside a code would start a bogus point line.
            texto += '\t';
            const size_t inicio = texto.size();
            texto += p.codigo;
            for (size_t i = inicio; i < texto.size(); ++i) {
                if (texto[i] == '\n' || texto[i] == '\r')
                    texto[i] = ' ';
            }
        }
        texto += '\n';
        completo = texto.size();
        ++escritos;
    }
    if (escritos < puntos_.size()) {
        // The points before the one that failed go to the file, as they did
        // point by point.
        std::fwrite(texto.data(), 1, completo, fichero);
        return false;
    }
    std::fwrite(texto.data(), 1, texto.size(), fichero);
    // The stream's error flag stays set once raised, so this also reports a failure from an
    // earlier section written to the same file.
    return std::ferror(fichero) == 0;
}

namespace {

// Splits one `.tra` line; false when it holds fewer than three tokens.
bool separaLineaTransversal(std::string_view vista, LineaTransversal& linea) {
    // pos moves on with each token and ends on the separator after the third. In "100 1 2   EJE"
    // it stops at 7 and the code starts at 8, so two of the three blanks belong to the code. The
    // code is cleared when there is none, because callers reuse the same record.
    size_t pos = 0;
    std::string_view campos[3];
    for (std::string_view& campo : campos) {
        if (!lectura::siguienteToken(vista, pos, " \t\n", campo))
            return false;
    }
    linea.pkEscrito = lectura::numeroOCero(campos[0]);
    // A station written with at most three decimals is kept as it is.
    linea.pk = lectura::esDecimalCorto(campos[0], 3) ? linea.pkEscrito : pkDelFichero(linea.pkEscrito);
    linea.desplazamiento = lectura::numeroOCero(campos[1]);
    linea.cota = lectura::numeroOCero(campos[2]);
    // The code starts after the one separator that ends the elevation.
    if (pos + 1 < vista.size())
        linea.codigo = lectura::aUtf8(vista.substr(pos + 1));
    else
        linea.codigo.clear();
    return true;
}

}  // namespace

// The result tells whether a line was read, and usable whether it held the three numbers. Callers
// should go on past an unusable line, as only a false result ends the reading.
bool leeLineaTransversal(lectura::LectorLineas& entrada, LineaTransversal& linea, bool& usable) {
    // The buffer outlives the call so that its storage is reused from line to line, and each
    // thread has its own.
    static thread_local std::string texto;
    usable = false;
    if (!entrada.siguiente(texto))
        return false;
    usable = separaLineaTransversal(texto, linea);
    return true;
}

bool leeFicheroTransversales(const char* ruta, ListaTransversales& lista, lectura::Diagnostico* informe) {
    lectura::Diagnostico propio;
    lectura::Diagnostico& diagnostico = informe != nullptr ? *informe : propio;
    // A report passed in by the caller is cleared first, so entries from an earlier read do not
    // mix with this one.
    diagnostico = lectura::Diagnostico();
    lectura::FicheroLectura fichero(ruta);
    if (!fichero.abierto()) {
        diagnostico.motivo = fichero.motivo();
        return false;
    }
    // Lines of any length: a long code (or one that grows when taken from
    // windows-1252 into UTF-8) comes back whole.
    lectura::LectorLineas lector(fichero.get(), lectura::SIN_LIMITE, lectura::Exceso::DESCARTA);
    // Sections are gathered here and not in the caller's list, which a read error therefore leaves
    // untouched.
    ListaTransversales nuevas;
    std::vector<PuntoTransversal> actual;  // points of the section being read
    double pkActual = 0.0;
    // Needed because pkActual starts at 0, which is also a valid station; without the flag a first
    // line at 0 would look like the continuation of a section.
    bool hayLinea = false;
    double pkEscritoAnterior = 0.0;
    long lineaSeccion = 0;                // where the section being read starts
    std::map<double, long> primeraLinea;  // where each station's first section starts
    // Fills the members directly and so raises no mark. The points are moved out, and the emptied
    // vector serves again for the next section.
    const auto cierraSeccion = [&]() {
        nuevas.emplace_back();
        Transversal& t = nuevas.back();
        t.pk_ = pkActual;
        t.puntos_.assign(std::make_move_iterator(actual.begin()), std::make_move_iterator(actual.end()));
        actual.clear();
    };
    LineaTransversal linea;
    std::string texto;
    while (lector.siguiente(texto)) {
        // A byte-order mark (Windows editors write one) is no part of the first P.K.
        if (lector.numero() == 1 && texto.compare(0, 3, "\xEF\xBB\xBF") == 0)
            texto.erase(0, 3);
        if (!separaLineaTransversal(texto, linea)) {
            // A blank line is no fault; one or two tokens are.
            if (texto.find_first_not_of(" \t\r") != std::string::npos)
                diagnostico.lineaMal(lector.numero());
            continue;
        }
        // Rounded stations are compared, so 100.0001 followed by 100.0004 stays in one section and
        // is only noted in the report, while 100.0006 becomes 100.001 and starts a new one.
        if (hayLinea && linea.pk == pkActual) {
            // A new run of lines in the file's own numbers, the same station
            // at three decimals: it goes on the section before.
            if (linea.pkEscrito != pkEscritoAnterior)
                diagnostico.unidas.push_back(
                    {lectura::Diagnostico::SECCION_CONTINUADA, lector.numero(), linea.pk, lineaSeccion});
        } else {
            // Stations that go backwards are reported but accepted; the sort at the end puts them
            // in place.
            if (hayLinea && linea.pk < pkActual)
                diagnostico.desordenada(lector.numero(), linea.pk);
            if (hayLinea)
                cierraSeccion();
            lineaSeccion = lector.numero();
            const auto primera = primeraLinea.emplace(linea.pk, lineaSeccion);
            if (!primera.second)
                diagnostico.unidas.push_back(
                    {lectura::Diagnostico::SECCION_REPETIDA, lineaSeccion, linea.pk, primera.first->second});
        }
        pkActual = linea.pk;
        pkEscritoAnterior = linea.pkEscrito;
        hayLinea = true;
        actual.emplace_back();
        PuntoTransversal& punto = actual.back();
        punto.desplazamiento = linea.desplazamiento;
        punto.cota = linea.cota;
        punto.codigo = std::move(linea.codigo);  // the next line gives its own
    }
    // The loop ends in the same way at the end of the file and on a read failure, so the two are
    // told apart here, before the caller's list is touched.
    if (lector.error()) {
        diagnostico.motivo = lectura::Diagnostico::NO_SE_PUEDE_LEER;
        diagnostico.linea = 0;
        return false;
    }
    // This is done even when no line was usable, so an empty file gives one section at station 0
    // without points.
    cierraSeccion();  // the last section, whatever it holds
    // splice hands over the nodes without copying sections. Placing them after the old ones
    // matters, because the list sort is stable and sections at equal stations then stay with the
    // old ones first.
    lista.splice(lista.end(), nuevas);
    lista.sort([](const Transversal& a, const Transversal& b) { return a.getPK() < b.getPK(); });
    return true;
}

// A file that did not open skips the loop; success and failure alike are settled by termina, which
// also receives the place for the error text.
bool escribeFicheroTransversales(const char* ruta, const ListaTransversales& lista, std::string* error) {
    plataforma::FicheroSeguro fichero(ruta != nullptr ? ruta : "");
    if (fichero.abierto()) {
        for (const Transversal& t : lista) {
            // The first section that cannot be written stops the save, and its station goes into
            // the message so that the user can find it.
            if (!t.escribe(fichero.get())) {
                fichero.falla(
                    plataforma::formatea("La secci\u00f3n del P.K. %0.3lf tiene un valor que no se puede guardar",
                                         t.getPK()));
                break;
            }
        }
    }
    return fichero.termina(error);
}

// Expects a list already sorted by station and keeps it so: it stops at the first section that is
// not below the new one. An equal station is refused with false and the list stays as it was. What
// goes in is a copy, so it carries no modified mark.
bool anadeTransversal(ListaTransversales& lista, const Transversal& seccion) {
    auto donde = lista.begin();
    while (donde != lista.end() && donde->getPK() < seccion.getPK())
        ++donde;
    if (donde != lista.end() && donde->getPK() == seccion.getPK())
        return false;
    lista.insert(donde, seccion);
    return true;
}
