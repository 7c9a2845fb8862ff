/*
 * Keeps the tunnel sections assigned by chainage: reads them from text, answers lookups and writes
 * them back. Loading parses each line, sorts the rows by pk and then drops those whose section the
 * library lacks. Lookups and insertion share primeraNoMenor, which relies on that ascending order,
 * so any change to the list must preserve it. A row governs the stretch up to its own pk, since
 * the section at a chainage comes from the next row.
 */
#include "tunnel/model/asignacion_secciones.h"

#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "platform/texto.h"
#include "tunnel/model/proyecto.h"
#include "tunnel/comun/palabras.h"

#include <algorithm>
#include <cmath>

namespace galerix {

namespace {

bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void saltaBlancos(std::string_view t, size_t& pos) {
    while (pos < t.size() && esBlanco(t[pos]))
        ++pos;
}

// "%lf" at pos: false when no finite number starts there.
bool leeNumero(std::string_view t, size_t& pos, double& valor) {
    saltaBlancos(t, pos);
    // A view need not end in a NUL, so a bounded copy gives prefijoReal a terminated string.
    const std::string resto(t.substr(pos, 64));
    size_t usados = 0;
    const double v = plataforma::prefijoReal(resto.c_str(), &usados);
    if (usados == 0 || !std::isfinite(v))
        return false;
    valor = v;
    pos += usados;
    return true;
}

}  // namespace

bool AsignacionSeccion::lee(std::string_view linea) {
    size_t pos = 0;
    double k = 0.0;
    if (!leeNumero(linea, pos, k))
        return false;
    saltaBlancos(linea, pos);
    const size_t inicio = pos;
    while (pos < linea.size() && !esBlanco(linea[pos]))
        ++pos;
    if (pos == inicio)
        return false;
    // Fields are assigned only once both chainage and name are found, so a rejected line leaves
    // the object as it was.
    pk = k;
    nombre = lectura::aUtf8(linea.substr(inicio, pos - inicio));
    double l = 0.0, a = 0.0;
    // The pair is optional but goes together: a line with a length and no angle is still accepted,
    // with both set to 0.
    if (leeNumero(linea, pos, l) && leeNumero(linea, pos, a)) {
        longitudParaguas = l;
        anguloParaguas = a;
    } else {
        longitudParaguas = 0.0;
        anguloParaguas = 0.0;
    }
    return true;
}

std::string AsignacionSeccion::formatea() const {
    // lee rejects a blank line, so a nameless row is gone on the next reading.
    if (nombre.empty())
        return "\n";
    // Twelve significant digits: a chainage keeps its millimetres however
    // long the tunnel (six would write 12345.678 as 12345.7, and 204090.4 as
    // 204090).
    std::string linea = plataforma::formatea("%.12g\t%s", pk, nombre.c_str());
    if (longitudParaguas > 0.0)
        linea += plataforma::formatea("\t%.12g\t%.12g", longitudParaguas, anguloParaguas);
    linea += '\n';
    return linea;
}

int depuraAsignaciones(std::vector<AsignacionSeccion>& lista, const BibliotecaSecciones& biblioteca) {
    for (size_t i = 0; i < lista.size();) {
        // After an erase the next row slides into position i, so the index advances only when a
        // row is kept.
        if (!biblioteca.existe(lista[i].nombre))
            lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return static_cast<int>(lista.size());
}

AsignacionSecciones::AsignacionSecciones()
    : AsignacionSecciones(getProyecto().ficheros[FP_ASIGNACION], getProyecto().ficheros[FP_SECCION_TUNEL]) {}

AsignacionSecciones::AsignacionSecciones(const std::string& rutaAsignacion, const std::string& rutaBiblioteca) {
    lee(rutaAsignacion);
    // The library must be loaded before the purge, which looks up each row's name in it.
    biblioteca_.lee(rutaBiblioteca);
    avisos_.insert(avisos_.end(), biblioteca_.getAvisos().begin(), biblioteca_.getAvisos().end());
    depuraAsignaciones(lista_, biblioteca_);
}

size_t AsignacionSecciones::primeraNoMenor(double k) const {
    size_t i = 0;
    while (i < lista_.size() && lista_[i].pk < k)
        ++i;
    return i;
}

bool AsignacionSecciones::inserta(const AsignacionSeccion& a) {
    // A NaN compares false with every pk, so it would land at the front and break the order.
    if (!std::isfinite(a.pk) || existePK(a.pk, 0.001))
        return false;
    lista_.insert(lista_.begin() + static_cast<std::ptrdiff_t>(primeraNoMenor(a.pk)), a);
    return true;
}

bool AsignacionSecciones::borra(int i) {
    if (i < 0 || i >= getNumAsignaciones())
        return false;
    lista_.erase(lista_.begin() + i);
    return true;
}

bool AsignacionSecciones::getSiguiente(double k, AsignacionSeccion& a) const {
    // With rows at 100 and 200, k = 100 finds 100, k = 150 finds 200 and k = 250 finds nothing.
    const size_t i = primeraNoMenor(k);
    if (i >= lista_.size())
        return false;
    a = lista_[i];
    return true;
}

bool AsignacionSecciones::getAnterior(double k, AsignacionSeccion& a) const {
    if (lista_.empty())
        return false;
    size_t i = primeraNoMenor(k);
    // Steps back to the last row strictly below k; when none is below, the first row stands in.
    // With rows at 100 and 200, k = 200 and k = 50 both give 100.
    if (i > 0)
        --i;
    a = lista_[i];
    return true;
}

bool AsignacionSecciones::existePKSalvo(int j, double k, double tolerancia) const {
    // A negative j excludes no row, and a gap of exactly the tolerance is no match.
    for (size_t i = 0; i < lista_.size(); ++i)
        if (static_cast<int>(i) != j && std::fabs(lista_[i].pk - k) < tolerancia)
            return true;
    return false;
}

std::string AsignacionSecciones::getNombreSeccion(double k) const {
    AsignacionSeccion a;
    return getSiguiente(k, a) ? a.nombre : std::string();
}

int AsignacionSecciones::lee(const std::string& ruta) {
    if (ruta.empty())
        return 0;
    lectura::FicheroLectura fichero(ruta.c_str());
    if (!fichero.abierto())
        return 0;
    lectura::LectorLineas lector(fichero.get(), lectura::SIN_LIMITE, lectura::Exceso::PARTE);
    std::string linea;
    bool primera = true;
    while (lector.siguiente(linea)) {
        std::string_view l(linea);
        // A byte order mark left in place would hide the first number and lose that row.
        if (primera && l.substr(0, 3) == "\xEF\xBB\xBF")
            l.remove_prefix(3);
        primera = false;
        AsignacionSeccion a;
        if (!a.lee(l))
            continue;
        // A name with a control character (a NUL...) would not be written
        // back as it was read.
        if (tieneCaracterDeControl(a.nombre))
            avisos_.push_back(avisoNombreConControl(ruta, lector.numero(), a.nombre));
        else
            lista_.push_back(a);
    }
    // Rows sharing a pk keep their file order, and getSiguiente returns the first of them.
    std::stable_sort(lista_.begin(), lista_.end(),
                     [](const AsignacionSeccion& a, const AsignacionSeccion& b) { return a.pk < b.pk; });
    return 1;
}

int AsignacionSecciones::escribe(const std::string& ruta) const {
    plataforma::FicheroSeguro f(ruta);
    if (!f.abierto())
        return 0;
    // A failed write returns before confirma is reached.
    for (const AsignacionSeccion& a : lista_)
        if (!f.escribe(a.formatea()))
            return 0;
    return f.confirma() ? 1 : 0;
}

}  // namespace galerix
