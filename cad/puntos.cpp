/*
 * Holds a set of points and their labels in two copy-on-write arrays, and edits, measures, saves
 * and loads them. The label array is either empty or parallel to the points, so code that changes
 * the number of points has to change both arrays by the same positions. The protected editing
 * methods change the arrays silently, and the public ones built on them call notifica() once at
 * the end. Loading goes through a CuerpoPuntos value that is read whole and then applied, in a
 * buffer form with labels ended by a newline and a stream form with labels ended by a zero byte.
 */
#include "cad/puntos.h"

#include "cad/manejadores.h"
#include "cad/registro.h"
#include "platform/paralelo.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <ostream>

// Short strings are taken to live inside the std::string object, which the first line already
// counts. A label of capacity 20 adds 21 more bytes, the last for its terminator.
size_t memoriaDe(const std::vector<std::string>& v) {
    size_t total = v.capacity() * sizeof(std::string);
    for (const std::string& e : v)
        if (e.capacity() > 15)  // beyond the in-place buffer
            total += e.capacity() + 1;
    return total;
}

namespace cad {

namespace {

// A label must not contain the byte that ends it in a record, or every later
// label and field would be read from the wrong place.
std::string etiquetaParaRegistro(const std::string& etiqueta, char terminador) {
    std::string limpia = etiqueta;
    // One byte replaces one byte, so the length stays the same; getTamanoCuerpo relies on that
    // when it counts the uncleaned labels.
    std::replace(limpia.begin(), limpia.end(), terminador, ' ');
    return limpia;
}

// Bytes that one point takes in both records; the size sums and the count check of leeCuerpo
// depend on it.
constexpr size_t TAMANO_PUNTO = 24;
// Points are read from a stream in chunks of this many, so a lying count
// never allocates more than the stream really holds.
constexpr size_t PUNTOS_POR_LECTURA = 4096;

}  // namespace

Puntos::Puntos(int capacidad) : Puntos(TIPO_PUNTOS, capacidad) {}

Puntos::Puntos(int32_t tipo, int capacidad) : Figura(tipo) {
    std::vector<Punto3D> vacio;
    // A negative capacity becomes 0 here; cast directly to size_t it would ask for an enormous
    // reserve.
    vacio.reserve(static_cast<size_t>(std::max(capacidad, 0)));
    // Moved, not copied, because a copied vector need not keep the reserved room.
    puntos_ = PuntosCompartidos(std::move(vacio));
    // While a constructor runs, a virtual call reaches the version of the class under
    // construction. A derived kind therefore gets the handlers of Puntos here and has to set its
    // own in its own constructor.
    creaManejadores();
}

Puntos::Puntos(const std::vector<Punto3D>& puntos) : Figura(TIPO_PUNTOS), puntos_(puntos) { creaManejadores(); }

Puntos::Puntos(const Puntos& otra)
    : Figura(otra), seleccion_(otra.seleccion_), puntos_(otra.puntos_), etiquetas_(otra.etiquetas_) {
    // Handlers are built with the address of their figure, so a copy needs new ones and cannot
    // take those of the other.
    creaManejadores();
}

Puntos& Puntos::operator=(const Puntos& otra) {
    if (this == &otra)
        return *this;
    Figura::operator=(otra);
    puntos_ = otra.puntos_;
    etiquetas_ = otra.etiquetas_;
    creaManejadores();
    return *this;
}

void Puntos::creaManejadores() {
    cambiaManejadores(new ReferenciaPuntos(this), new ModificaPuntos(this), new SeleccionaPuntos(this));
}

Figura* Puntos::clona() const { return new Puntos(*this); }

Punto3D& Puntos::getPunto(int i) { return puntos_.escritura()[static_cast<size_t>(i)]; }

std::vector<std::string>& Puntos::etiquetas() {
    // Makes the array on first use with one empty label per current point, so call it before the
    // number of points changes.
    std::vector<std::string>& e = etiquetas_.escritura();
    if (e.empty())
        e.resize(puntos_.lectura().size());
    return e;
}

void Puntos::insertaPuntoEn(int i, const Punto3D& p, const std::string& etiqueta) {
    // Labels go first because etiquetas() sizes a new array from the points present. With 3
    // unlabelled points and a labelled fourth, it makes 3 entries and the insertion gives 4; had
    // the point gone in first, there would be 5 labels for 4 points.
    if (!sinEtiquetas() || !etiqueta.empty()) {
        std::vector<std::string>& e = etiquetas();
        e.insert(e.begin() + i, etiqueta);
    }
    std::vector<Punto3D>& v = puntos_.escritura();
    v.insert(v.begin() + i, p);
}

void Puntos::insertaPuntosEn(int i, const std::vector<Punto3D>& puntos, const std::vector<std::string>& etiquetas) {
    const bool conTexto = std::any_of(etiquetas.begin(), etiquetas.end(),
                                      [](const std::string& e) { return !e.empty(); });
    if (!sinEtiquetas() || conTexto) {
        // Labels of this set are made before its points grow.
        std::vector<std::string>& e = this->etiquetas();
        // A label list of another length than the points cannot be matched to them, so the new
        // points get empty labels instead.
        if (etiquetas.size() == puntos.size())
            e.insert(e.begin() + i, etiquetas.begin(), etiquetas.end());
        else
            e.insert(e.begin() + i, puntos.size(), std::string());
    }
    std::vector<Punto3D>& v = puntos_.escritura();
    v.insert(v.begin() + i, puntos.begin(), puntos.end());
}

void Puntos::anadePuntosSinEtiqueta(const Punto3D* puntos, size_t n) {
    std::vector<Punto3D>& v = puntos_.escritura();
    v.insert(v.end(), puntos, puntos + n);
    if (!sinEtiquetas()) {
        // Here the points may grow first, because the existing array is extended by n directly and
        // not sized from the points by etiquetas().
        std::vector<std::string>& e = etiquetas_.escritura();
        e.resize(e.size() + n);
    }
}

void Puntos::anadePuntosSinEtiqueta(std::vector<Punto3D>&& puntos) {
    // A set without points has no labels either, so the incoming array can replace the old one
    // with no label work.
    if (getNumPuntos() == 0)
        puntos_ = PuntosCompartidos(std::move(puntos));
    else
        anadePuntosSinEtiqueta(puntos.data(), puntos.size());
}

void Puntos::quitaRango(int i, int n) {
    std::vector<Punto3D>& v = puntos_.escritura();
    v.erase(v.begin() + i, v.begin() + i + n);
    if (!sinEtiquetas()) {
        std::vector<std::string>& e = etiquetas_.escritura();
        e.erase(e.begin() + i, e.begin() + i + n);
    }
}

void Puntos::quitaIndices(const std::vector<int>& indices) {
    // The same index list serves both arrays since they run in parallel. quitaEnIndices makes one
    // pass over each, so the list has to be ascending and without repeats.
    quitaEnIndices(puntos_.escritura(), indices);
    if (!sinEtiquetas())
        quitaEnIndices(etiquetas_.escritura(), indices);
}

void Puntos::borraRango(int i, int n) {
    // Leaving early also avoids unsharing the arrays and announcing a change that did not happen.
    if (n <= 0)
        return;
    quitaRango(i, n);
    notifica();
}

void Puntos::borraIndices(const std::vector<int>& indices) {
    if (indices.empty())
        return;
    quitaIndices(indices);
    notifica();
}

size_t Puntos::getMemoriaPropia(const Puntos& otra) const {
    // Arrays shared with the other figure cost nothing extra. If a snapshot was taken and then one
    // point moved, the points are counted because they were unshared, while labels still shared
    // are not.
    size_t total = sizeof(*this);
    if (!puntos_.comparteCon(otra.puntos_))
        total += memoriaDe(puntos_.lectura());
    if (!etiquetas_.comparteCon(otra.etiquetas_))
        total += memoriaDe(etiquetas_.lectura());
    return total;
}

void Puntos::insertaPunto(const Punto3D& p) {
    insertaPuntoEn(getNumPuntos(), p, std::string());
    notifica();
}

void Puntos::quitaVertice(int i) {
    std::vector<Punto3D>& v = puntos_.escritura();
    v.erase(v.begin() + i);
    if (!sinEtiquetas()) {
        std::vector<std::string>& e = etiquetas_.escritura();
        e.erase(e.begin() + i);
    }
}

void Puntos::borraPunto(int i) {
    quitaVertice(i);
    notifica();
}

void Puntos::borraPuntos() {
    std::vector<Punto3D>& v = puntos_.escritura();
    // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
    // The selection is not touched here; its old indices are filtered out by the methods that use
    // it.
    std::vector<Punto3D>().swap(v);
    etiquetas_.libera();
    notifica();
}

void Puntos::setEtiqueta(int i, const std::string& texto) {
    // An empty text on an unlabelled set makes no array, but the flag below is still set. The
    // stream record then carries an empty label for each point.
    if (!sinEtiquetas() || !texto.empty())
        etiquetas()[static_cast<size_t>(i)] = texto;
    setEtiquetas(true);
}

void Puntos::desmarca(uint32_t bits) {
    if (bits & FIGURA_SELECCIONADA) {
        seleccion_.clear();
        notifica();
    }
    Figura::desmarca(bits);
}

void Puntos::traslada(const Punto3D& v) {
    // The range expression is evaluated once, so the array is unshared a single time before the
    // loop.
    for (Punto3D& p : puntos_.escritura())
        p += v;
    notifica();
}

namespace {

// minimo and maximo written out over a range: a profile's line holds
// millions of points, and the calls cost more than the comparisons.
void uneRango(const Punto3D* puntos, size_t desde, size_t hasta, Punto3D& min, Punto3D& max) {
    Punto3D a = min, b = max;
    for (size_t i = desde; i < hasta; ++i) {
        const Punto3D& p = puntos[i];
        // The running value must stay the first argument: std::min and std::max return the first
        // unless the comparison favours the second, and a comparison with NaN is false. Swapping
        // the arguments would let a NaN into the box.
        a = Punto3D(std::min(a.x, p.x), std::min(a.y, p.y), std::min(a.z, p.z));
        b = Punto3D(std::max(b.x, p.x), std::max(b.y, p.y), std::max(b.z, p.z));
    }
    min = a;
    max = b;
}

}  // namespace

void cajaDePuntos(const Punto3D* puntos, size_t n, Punto3D& min, Punto3D& max) {
    // Reads the first point unconditionally, so n must be at least 1; calculaLimites checks that
    // before calling.
    min = max = puntos[0];
    constexpr size_t kTramo = size_t{1} << 16;
    if (n <= kTramo) {
        uneRango(puntos, 1, n, min, max);
        return;
    }
    // Each range from an empty box, which any number replaces and a NaN
    // leaves: then the ranges joined in order give what one pass from the
    // first point gives, also in which of two equal zeros is kept.
    const size_t tramos = (n + kTramo - 1) / kTramo;
    // One box per range lets each task write to its own entry without locking. For 150000 points
    // there are 3 ranges, starting at 0, 65536 and 131072, the last one ending at 150000.
    std::vector<Punto3D> minimos(tramos, Punto3D(HUGE_VAL, HUGE_VAL, HUGE_VAL));
    std::vector<Punto3D> maximos(tramos, Punto3D(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL));
    plataforma::enParalelo(
        tramos,
        [&](size_t desde, size_t hasta) {
            // The task's bounds count ranges, not points. The first range starts at point 1
            // because point 0 is already in min and max.
            for (size_t t = desde; t < hasta; ++t)
                uneRango(puntos, std::max<size_t>(t * kTramo, 1), std::min(n, (t + 1) * kTramo), minimos[t],
                         maximos[t]);
        },
        2);
    for (size_t t = 0; t < tramos; ++t) {
        min = minimo(min, minimos[t]);
        max = maximo(max, maximos[t]);
    }
}

void Puntos::calculaLimites(Punto3D& min, Punto3D& max) const {
    const std::vector<Punto3D>& v = puntos_.lectura();
    if (v.empty())
        return;
    cajaDePuntos(v.data(), v.size(), min, max);
}

bool Puntos::calculaLimitesEnVentana(const Punto3D& wmin, const Punto3D& wmax, Punto3D& min, Punto3D& max) const {
    const std::vector<Punto3D>& v = puntos_.lectura();
    if (v.empty())
        return false;
    // The box starts inside out, so when no point lies in the window min stays greater than max,
    // which is how a caller can tell despite the true result.
    min = Punto3D(DBL_MAX, DBL_MAX, DBL_MAX);
    max = Punto3D(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const Punto3D& p : v) {
        // The borders belong to the window. A point with a NaN coordinate fails a comparison and
        // is left out.
        if (p.x >= wmin.x && p.x <= wmax.x && p.y >= wmin.y && p.y <= wmax.y && p.z >= wmin.z && p.z <= wmax.z) {
            min = minimo(min, p);
            max = maximo(max, p);
        }
    }
    return true;
}

Punto3D Puntos::getPuntoReferencia() const {
    const std::vector<Punto3D>& v = puntos_.lectura();
    if (v.empty())
        return Punto3D();
    // The plain average of the vertices: (0,0,0) and (4,2,0) give (2,1,0). The check above keeps
    // the division away from zero.
    Punto3D suma;
    for (const Punto3D& p : v)
        suma += p;
    return suma / static_cast<double>(v.size());
}

void Puntos::intercambia(Figura& otra) {
    // The cast below is valid only if both figures are of the same class, so this check has to
    // come first.
    compruebaMismaClase(otra);
    Puntos& o = static_cast<Puntos&>(otra);
    // Both figures stay open for changes during the whole exchange, because points, selection,
    // labels and flag do not match each other until the last one has crossed.
    iniciaCambios();
    o.iniciaCambios();
    Figura::intercambia(o);
    // Exchanging the handles exchanges the contents; each side still
    // unshares before its next change.
    puntos_.intercambia(o.puntos_);
    seleccion_.swap(o.seleccion_);
    etiquetas_.intercambia(o.etiquetas_);
    // The flag is exchanged by itself because it cannot be worked out from the arrays: it may be
    // set while no label array exists.
    const bool hay = hayEtiquetas();
    setEtiquetas(o.hayEtiquetas());
    o.setEtiquetas(hay);
    terminaCambios();
    o.terminaCambios();
}

void Puntos::trasladaSeleccion(const Punto3D& v) {
    const int n = getNumPuntos();
    for (int i : seleccion_) {
        // Indices left over from points deleted since they were selected
        // are skipped rather than written past the array.
        if (i >= 0 && i < n)
            puntos_.escritura()[static_cast<size_t>(i)] += v;
    }
    notifica();
}

bool Puntos::borraSeleccion() {
    std::vector<int> indices;
    for (int i : seleccion_) {
        if (i >= 0 && i < getNumPuntos())
            indices.push_back(i);
    }
    // The selection is an unordered set, so its indices have no repeats but come in no fixed
    // order, and quitaEnIndices needs them ascending. With 8 points, a selection of 7, 2 and 9
    // becomes 2, 7.
    std::sort(indices.begin(), indices.end());
    if (!indices.empty())
        quitaIndices(indices);
    // The vertices left have moved down to new positions, so the old indices would now select
    // other points.
    seleccion_.clear();
    desmarca(FIGURA_SELECCIONADA);
    notifica();
    return getNumPuntos() == 0;
}

// --- Buffer record ---

void Puntos::escribeEtiquetas(EscritorBytes& escritor) const {
    if (sinEtiquetas()) {
        // Unlabelled points still write their line end, because leeEtiquetas expects one label per
        // point and this form has no flag to say otherwise.
        for (size_t i = 0; i < puntos_.lectura().size(); ++i)
            escritor.u8('\n');
        return;
    }
    for (const std::string& e : etiquetas_.lectura()) {
        const std::string limpia = etiquetaParaRegistro(e, '\n');
        escritor.bytes(limpia.data(), limpia.size());
        escritor.u8('\n');
    }
}

bool Puntos::leeEtiquetas(LectorBytes& lector, size_t n, std::vector<std::string>& etiquetas) {
    // Read into a local list, so the caller's labels stay as they were when a terminator is not
    // found.
    std::vector<std::string> leidas(n);
    for (size_t i = 0; i < n; ++i) {
        if (!lector.hasta('\n', leidas[i]))
            return false;
    }
    etiquetas.swap(leidas);
    return true;
}

size_t Puntos::getTamanoCuerpo() const {
    // Must equal what guardaCuerpo writes: 4 bytes for the count, then the points, then each label
    // with its newline. Two points labelled A and nothing take 4 + 48 + 2 + 1 = 55 bytes;
    // unlabelled they take 54.
    size_t tamano = 4 + TAMANO_PUNTO * puntos_.lectura().size();
    if (sinEtiquetas())
        return tamano + puntos_.lectura().size();
    for (const std::string& e : etiquetas_.lectura())
        tamano += e.size() + 1;
    return tamano;
}

void Puntos::guardaCuerpo(EscritorBytes& escritor) const {
    const std::vector<Punto3D>& v = puntos_.lectura();
    escritor.u32(static_cast<uint32_t>(v.size()));
    for (const Punto3D& p : v)
        escritor.punto(p);
    escribeEtiquetas(escritor);
}

// The size check multiplies in 64 bits because a 32-bit product could wrap: 178956971 points would
// need 4294967304 bytes, which wraps to 8 and would pass.
bool Puntos::leeCuerpo(LectorBytes& lector, CuerpoPuntos& cuerpo) {
    uint32_t n = 0;
    if (!lector.u32(n))
        return false;
    // The count must fit the data before anything is allocated for it.
    if (static_cast<uint64_t>(n) * TAMANO_PUNTO > lector.restantes())
        return false;
    CuerpoPuntos leido;
    leido.puntos.resize(n);
    // The results are not tested because the check above has already found enough bytes for n
    // points.
    for (Punto3D& p : leido.puntos)
        lector.punto(p);
    if (!leeEtiquetas(lector, n, leido.etiquetas))
        return false;
    cuerpo = std::move(leido);
    return true;
}

void Puntos::aplicaCuerpo(CuerpoPuntos& cuerpo) {
    // Puts a new array in this handle; copies that shared the old one keep it unchanged.
    puntos_ = PuntosCompartidos(std::move(cuerpo.puntos));
    const std::vector<std::string>& e = cuerpo.etiquetas;
    // Labels that are all empty are dropped, which restores the state with no label array that
    // sinEtiquetas() reports. The hayEtiquetas field is not applied here, so the stream reader
    // sets that flag itself.
    if (std::any_of(e.begin(), e.end(), [](const std::string& t) { return !t.empty(); }))
        etiquetas_ = VectorCompartido<std::string>(std::move(cuerpo.etiquetas));
    else
        etiquetas_.libera();
}

void Puntos::guardaDatos(EscritorBytes& escritor) const {
    Figura::guardaDatos(escritor);
    guardaCuerpo(escritor);
}

// List records on the clipboard store this number as their length, so it must match guardaDatos to
// the byte.
size_t Puntos::getTamanoDatos() const { return TAMANO_DATOS_BASE + getTamanoCuerpo(); }

bool Puntos::leeDatos(LectorBytes& lector) {
    DatosBase base;
    CuerpoPuntos cuerpo;
    // Both parts are read before either is applied, so a body cut short does not leave new base
    // fields on the old points.
    if (!leeDatosBase(lector, base) || !leeCuerpo(lector, cuerpo))
        return false;
    aplicaDatosBase(base);
    aplicaCuerpo(cuerpo);
    notifica();
    return true;
}

// --- Stream record ---

void Puntos::guardaCuerpoFlujo(std::ostream& flujo) const {
    // Unlike the buffer form, this header says whether labels follow, and it goes by the flag, not
    // by the presence of a label array.
    escribeCabeceraFigura(flujo, getTipo(), hayEtiquetas());
    std::vector<uint8_t> bytes;
    EscritorBytes escritor(bytes);
    const std::vector<Punto3D>& v = puntos_.lectura();
    escritor.u32(static_cast<uint32_t>(v.size()));
    for (const Punto3D& p : v)
        escritor.punto(p);
    // With the flag set but no array, each point still gets an empty label: 3 points write 3 zero
    // bytes.
    if (hayEtiquetas() && sinEtiquetas()) {
        for (size_t i = 0; i < v.size(); ++i)
            escritor.u8(0);
    } else if (hayEtiquetas()) {
        for (const std::string& e : etiquetas_.lectura()) {
            // The terminator here is the zero byte, so a newline inside a label survives in this
            // form although the buffer form turns it into a space.
            const std::string limpia = etiquetaParaRegistro(e, '\0');
            escritor.bytes(limpia.data(), limpia.size());
            escritor.u8(0);
        }
    }
    escribeBytesFlujo(flujo, bytes);
}

void Puntos::leeCuerpoFlujo(std::istream& flujo, CuerpoPuntos& cuerpo) const {
    CuerpoPuntos leido;
    leeCabeceraPropia(flujo, leido.hayEtiquetas);
    std::vector<uint8_t> bytes;
    leeCuerpoRegistro(flujo, bytes, 4);
    uint32_t n = 0;
    LectorBytes(bytes.data(), bytes.size()).u32(n);
    // Takes the points in bounded pieces: a count of 10000 is read as 4096, 4096 and 1808 points.
    for (size_t hechos = 0; hechos < n;) {
        const size_t trozo = std::min<size_t>(n - hechos, PUNTOS_POR_LECTURA);
        leeCuerpoRegistro(flujo, bytes, trozo * TAMANO_PUNTO);
        LectorBytes lector(bytes.data(), bytes.size());
        for (size_t i = 0; i < trozo; ++i) {
            Punto3D p;
            lector.punto(p);
            // Grows as points arrive; reserving n up front would trust the count before the data
            // has been seen.
            leido.puntos.push_back(p);
        }
        hechos += trozo;
    }
    if (leido.hayEtiquetas) {
        leido.etiquetas.assign(n, std::string());
        // A label cut off by the end of the stream ends there; the labels
        // after it stay empty.
        for (std::string& etiqueta : leido.etiquetas) {
            // Kept as int_type, not char, so that the end of the stream stays distinct from a byte
            // of value 0xFF.
            std::istream::int_type c;
            while ((c = flujo.get()) != std::istream::traits_type::eof() && c != 0)
                etiqueta.push_back(static_cast<char>(c));
            if (c == std::istream::traits_type::eof())
                break;
        }
    }
    // The caller's value is replaced at the very end, so an exception during reading leaves it
    // untouched.
    cuerpo = std::move(leido);
}

void Puntos::guarda(std::ostream& flujo) const { guardaCuerpoFlujo(flujo); }

void Puntos::lee(std::istream& flujo) {
    CuerpoPuntos cuerpo;
    leeCuerpoFlujo(flujo, cuerpo);
    // The flag comes from the header just read, and is set once the whole body is in.
    setEtiquetas(cuerpo.hayEtiquetas);
    aplicaCuerpo(cuerpo);
    notifica();
}

}  // namespace cad
