/*
 * Turns the section shapes of a tunnel project into text lines and back, and keeps them in a list.
 * Reading goes line by line: a '#' record opens a pending section, vertex lines gather in
 * auxiliar_, and the next record or the end of the file closes the section through completa. The
 * layout of a record depends on version_, so that is settled, by a '*' line or by counting items,
 * before leeRegistro runs. Writing uses layout 4 alone, so formateaRegistro and the last branch of
 * leeRegistro have to change together.
 */
#include "tunnel/model/biblioteca_secciones.h"

#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "platform/texto.h"
#include "tunnel/model/contorno_seccion.h"
#include "tunnel/comun/palabras.h"

#include <cmath>

namespace galerix {

namespace {

// The position of each word is its number in the Tipo, Sentido and Modo enums, for writing and for
// reading, so the order here must follow theirs.
const char* const TIPOS[] = {"Simple", "Compuesta", "Compleja"};
const char* const SENTIDOS[] = {"Avance", "Retroceso"};
const char* const MODOS[] = {"DFijaClaveRasante", "DFijaClaveRodadura", "DRectaCurva", "BascularSeccion"};

bool finito(double v) { return std::isfinite(v); }

bool nombreValido(const std::string& nombre) {
    return !nombre.empty() && nombre.find_first_of(", \t\r\n") == std::string::npos;
}

std::string_view recorta(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}

// The comma-separated items of a record line; a run of commas is one
// separator. Each item keeps where it starts, for the items that run to the
// line end.
struct Items {
    // A view: the line given to the constructor has to outlive Items and the items it hands out.
    std::string_view linea;
    std::vector<std::pair<size_t, size_t>> trozos;  // start, length
    size_t siguiente = 0;

    explicit Items(std::string_view l) : linea(l) {
        size_t pos = 0;
        std::string_view token;
        while (lectura::siguienteToken(linea, pos, ",", token))
            trozos.emplace_back(static_cast<size_t>(token.data() - linea.data()), token.size());
    }
    // Counts the whole line, whatever toma has already handed out; versionDelRegistro relies on
    // this.
    size_t numero() const { return trozos.size(); }
    // The next item, or up to the line end.
    bool toma(std::string_view& item, bool hastaElFinal = false) {
        if (siguiente >= trozos.size())
            return false;
        const auto [inicio, largo] = trozos[siguiente++];
        item = hastaElFinal ? linea.substr(inicio) : linea.substr(inicio, largo);
        return true;
    }
    // A labelled value: the text after the item's ':' (the whole item when it
    // has none) as a number; false when missing or not finite.
    bool valor(double& v, bool hastaElFinal = false) {
        std::string_view item;
        if (!toma(item, hastaElFinal))
            return false;
        const size_t dos = item.find(':');
        if (dos != std::string_view::npos)
            item.remove_prefix(dos + 1);
        const std::string texto(item);
        v = plataforma::prefijoReal(texto.c_str());
        return finito(v);
    }
};

int buscaPalabra(std::string_view palabra, const char* const* lista, int n) {
    palabra = recorta(palabra);
    for (int i = 0; i < n; ++i)
        if (plataforma::igualesSinMayusculas(palabra, lista[i]))
            return i;
    return -1;
}

// Adds one to a run of decimal digits, without its leading zeros.
std::string incrementa(std::string digitos) {
    // Works on text, so a long number cannot overflow. The carry runs from the right: "199" gives
    // "200", "99" becomes "00" and gets a 1 in front, and "000" shrinks to "0" and gives "1".
    const size_t primero = digitos.find_first_not_of('0');
    digitos = primero == std::string::npos ? "0" : digitos.substr(primero);
    int i = static_cast<int>(digitos.size()) - 1;
    while (i >= 0 && digitos[static_cast<size_t>(i)] == '9')
        digitos[static_cast<size_t>(i--)] = '0';
    if (i < 0)
        digitos.insert(digitos.begin(), '1');
    else
        ++digitos[static_cast<size_t>(i)];
    return digitos;
}

}  // namespace

void SeccionTunel::setContorno(const Eje& contorno) {
    contorno_ = contorno;
    partirCurvas200(contorno_);
    // Splitting a long arc only adds vertices on it: the outline's own
    // vertices stay where they were given (recomputed from the halves at the
    // file's precision, those after an arc of more than a turn would move by
    // millimetres at each save).
    for (int i = 0, j = 0; i < contorno.getNumElementos() && j < contorno_.getNumElementos(); ++j) {
        // Walks both lists forward and matches stations exactly: with originals at 0, 10 and 20
        // and a split at 5, the vertex at 5 is passed over while i waits for 10.
        const VerticeEje& original = contorno[i];
        if (contorno_[j].PK != original.PK)
            continue;
        contorno_[j].X = original.X;
        contorno_[j].Y = original.Y;
        contorno_[j].Z = original.Z;
        contorno_[j].azimut = original.azimut;
        ++i;
    }
    cerrada_ = esPolilineaCerrada(convierteEjeAPolilinea(contorno_, true), 0.1);
}

Extension SeccionTunel::getExtension() const { return calculaExtension(convierteEjeAPolilinea(contorno_, true)); }

Eje SeccionTunel::copiaContorno() const {
    Eje copia;
    copia = contorno_;
    partirCurvas200(copia);
    return copia;
}

bool SeccionTunel::formateaRegistro(std::string& linea) const {
    // Checked before linea is touched, so a refused section leaves it as it was; the dimensions
    // count even for a kind that does not write them.
    const double valores[] = {dimension1,    dimension2,   espesor, E.x,  E.y, R.x, R.y,
                              P.x,           P.y,          C.x,     C.y,  D.x, D.y, dVClaveARasante,
                              dHRasanteAEje, dHEjeACentro, CR.x,    CR.y, dRC};
    for (double v : valores)
        if (!finito(v))
            return false;
    // The record splits at commas and a name must be there to be read back;
    // the assignment file splits at blanks.
    if (!nombreValido(nombre))
        return false;
    // A number outside the enum is written as the first word, as happens below with the sense and
    // the mode, so the line holds only words that leeRegistro knows.
    const int t = tipo >= 0 && tipo <= 2 ? tipo : 0;
    std::string dimensiones;
    if (t == SIMPLE)
        dimensiones = plataforma::formatea("%0.3lf,", dimension1);
    else if (t == COMPUESTA)
        dimensiones = plataforma::formatea("%0.3lf,%0.3lf,", dimension1, dimension2);
    // Without dimensions this makes 22 items, which versionDelRegistro takes as version 4. Values
    // are rounded to three decimals and the thickness loses its sign.
    linea = plataforma::formatea(
        "#%s,%s,%s,%s%0.3lf,%s,xE:%0.3lf,yE:%0.3lf,xR:%0.3lf,yR:%0.3lf,xP:%0.3lf,yP:%0.3lf,xC:%0.3lf,"
        "yC:%0.3lf,xD:%0.3lf,yD:%0.3lf,dVClaveARasante:%0.3lf,dHRasanteAEje:%0.3lf,"
        "dHEjeACentro:%0.3lf,xCR:%0.3lf,yCR:%0.3lf,dRC:%0.3lf,Mod:%s\n",
        nombre.c_str(), TIPOS[t], cerrada_ ? "Cerrada" : "Abierta", dimensiones.c_str(), std::fabs(espesor),
        SENTIDOS[sentido == RETROCESO ? 1 : 0], E.x, E.y, R.x, R.y, P.x, P.y, C.x, C.y, D.x, D.y, dVClaveARasante,
        dHRasanteAEje, dHEjeACentro, CR.x, CR.y, dRC, MODOS[modo >= 0 && modo <= 3 ? modo : 0]);
    return true;
}

bool SeccionTunel::formateaContorno(std::string& texto) const {
    texto.clear();
    for (int i = 0; i < contorno_.getNumElementos(); ++i) {
        const VerticeEje& v = contorno_[i];
        if (!finito(v.PK) || !finito(v.X) || !finito(v.Y) || !finito(v.azimut) || !finito(v.parametro) ||
            !finito(v.radio))
            return false;
        // The blanks between the fields keep them apart even when a number outgrows its width.
        // Type and length are not written: parseaVertice derives the one and completa the other.
        texto += plataforma::formatea("%15.3lf %9.3lf %10.3lf %7.4lf %7.3lf %7.3lf\n", v.PK, v.X, v.Y, v.azimut,
                                      v.parametro, v.radio);
    }
    return true;
}

bool SeccionTunel::escribe(FILE* f) const {
    std::string registro;
    if (!formateaRegistro(registro))
        return false;
    if (std::fwrite(registro.data(), 1, registro.size(), f) != registro.size())
        return false;
    return escribeContorno(f);
}

bool SeccionTunel::escribeContorno(FILE* f) const {
    std::string texto;
    if (!formateaContorno(texto))
        return false;
    return std::fwrite(texto.data(), 1, texto.size(), f) == texto.size();
}

bool BibliotecaSecciones::inserta(const SeccionTunel& seccion) {
    if (existe(seccion.nombre))
        return false;
    secciones_.push_back(seccion);
    return true;
}

bool BibliotecaSecciones::borra(int i) {
    if (i < 0 || i >= getNumSecciones())
        return false;
    // Later sections move down one index, so an index kept from busca has to be looked up again.
    secciones_.erase(secciones_.begin() + i);
    return true;
}

int BibliotecaSecciones::busca(std::string_view nombre) const {
    for (size_t i = 0; i < secciones_.size(); ++i)
        if (secciones_[i].nombre == nombre)
            return static_cast<int>(i);
    return -1;
}

std::string BibliotecaSecciones::getNombreNuevo() const {
    if (secciones_.empty())
        return "S1";
    const std::string& ultimo = secciones_.back().nombre;
    size_t inicio = ultimo.size();
    while (inicio > 0 && ultimo[inicio - 1] >= '0' && ultimo[inicio - 1] <= '9')
        --inicio;
    if (inicio == ultimo.size() || inicio == 0)
        return ultimo + "1";
    return ultimo.substr(0, inicio) + incrementa(ultimo.substr(inicio));
}

int BibliotecaSecciones::versionDelRegistro(std::string_view linea) {
    Items items(linea);
    std::string_view tipo;
    if (!items.toma(tipo) || !items.toma(tipo))
        return 4;
    const int t = buscaPalabra(tipo, TIPOS, 3);
    const int dimensiones = t == SeccionTunel::SIMPLE ? 1 : t == SeccionTunel::COMPUESTA ? 2 : 0;
    // Taking off the dimensions leaves the same count for every kind: a "Simple" record of 15
    // items gives 14, version 1. The 22 of the current layout go to the default.
    switch (static_cast<int>(items.numero()) - dimensiones) {
    case 14: return 1;
    case 20: return 2;
    case 21: return 3;
    default: return 4;
    }
}

bool BibliotecaSecciones::leeRegistro(std::string_view linea, int version, SeccionTunel& s) {
    Items items(linea);
    std::string_view item;
    if (!items.toma(item))
        return false;
    if (!item.empty() && item.front() == '#')
        item.remove_prefix(1);
    s.nombre = lectura::aUtf8(recorta(item));
    if (!items.toma(item))
        return false;
    s.tipo = buscaPalabra(item, TIPOS, 3);
    if (s.tipo < 0)
        return false;
    // The closed or open word is read and dropped: setContorno finds it again from the vertices.
    if (version >= 2 && !items.toma(item))
        return false;
    if (s.tipo == SeccionTunel::SIMPLE || s.tipo == SeccionTunel::COMPUESTA)
        if (!items.valor(s.dimension1))
            return false;
    if (s.tipo == SeccionTunel::COMPUESTA && !items.valor(s.dimension2))
        return false;
    if (!items.valor(s.espesor))
        return false;
    s.espesor = std::fabs(s.espesor);
    if (!items.toma(item))
        return false;
    s.sentido = buscaPalabra(item, SENTIDOS, 2);
    if (s.sentido < 0)
        return false;
    // D.y is left out because in version 1 it is the last item and is read up to the line end.
    double* const puntos[] = {&s.E.x, &s.E.y, &s.R.x, &s.R.y, &s.P.x, &s.P.y, &s.C.x, &s.C.y, &s.D.x};
    for (double* v : puntos)
        if (!items.valor(*v))
            return false;
    // Version 0, which lee sets for a header without a blank, is read with this layout too.
    if (version <= 1)
        return items.valor(s.D.y, true);
    double* const siguientes[] = {&s.D.y, &s.dVClaveARasante, &s.dHRasanteAEje, &s.dHEjeACentro, &s.CR.x};
    for (double* v : siguientes)
        if (!items.valor(*v))
            return false;
    if (version == 2)
        return items.valor(s.CR.y, true);
    if (!items.valor(s.CR.y))
        return false;
    if (version == 3)
        return items.valor(s.dRC, true);
    if (!items.valor(s.dRC) || !items.toma(item, true))
        return false;
    const size_t dos = item.find(':');
    if (dos != std::string_view::npos)
        item.remove_prefix(dos + 1);
    // An unknown mode counts as the first one instead of refusing the record, unlike kind and
    // sense. The item runs to the line end, so "Mod:DRectaCurva,x" matches no word and gives 0
    // too.
    s.modo = buscaPalabra(item, MODOS, 4);
    if (s.modo < 0)
        s.modo = 0;
    return true;
}

bool BibliotecaSecciones::parseaVertice(std::string_view linea, VerticeEje& v) {
    double valores[6];
    size_t pos = 0;
    std::string_view token;
    for (double& x : valores) {
        if (!lectura::siguienteToken(linea, pos, " \t", token))
            return false;
        x = plataforma::prefijoReal(std::string(token).c_str());
        if (!finito(x))
            return false;
    }
    // Set only after all six numbers are good, so a refused line leaves v alone; anything after
    // the sixth is ignored.
    v = VerticeEje();
    v.PK = valores[0];
    v.X = valores[1];
    v.Y = valores[2];
    v.azimut = valores[3];
    v.parametro = valores[4];
    v.radio = valores[5];
    // The parameter is looked at first, since a clothoid may carry a radius too: parameter 0 with
    // radius 5 is an arc (1), parameter 20 with radius 5 a clothoid (2), both 0 a straight (0).
    v.tipo = v.parametro != 0.0 ? 2 : v.radio != 0.0 ? 1 : 0;
    return true;
}

void BibliotecaSecciones::completa(SeccionTunel& pendiente) {
    // The lengths must be there before setContorno copies the outline. When the name is taken,
    // inserta refuses and the outline goes with the section; emptying auxiliar_ keeps its vertices
    // out of the next one.
    auxiliar_.recalculaLongitudes();
    pendiente.setContorno(auxiliar_);
    inserta(pendiente);
    auxiliar_.setNumElementos(0);
    pendiente = SeccionTunel();
}

int BibliotecaSecciones::lee(const std::string& ruta) {
    if (ruta.empty())
        return 0;
    lectura::FicheroLectura fichero(ruta.c_str());
    if (!fichero.abierto())
        return 0;
    // An earlier reading that stopped halfway may have left vertices here.
    auxiliar_.setNumElementos(0);
    lectura::LectorLineas lector(fichero.get(), lectura::SIN_LIMITE, lectura::Exceso::PARTE);
    SeccionTunel pendiente;
    bool hayPendiente = false;
    bool conCabecera = false;
    std::string linea;
    bool primera = true;
    while (lector.siguiente(linea)) {
        std::string_view l(linea);
        if (primera && l.substr(0, 3) == "\xEF\xBB\xBF")
            l.remove_prefix(3);
        primera = false;
        if (recorta(l).empty())
            continue;
        // The mark must be the very first character: a line that starts with blanks, as padded
        // vertex lines do, goes to parseaVertice.
        if (l.front() == '*') {
            const size_t blanco = l.find_first_of(" \t");
            version_ = blanco == std::string_view::npos
                           ? 0
                           : plataforma::prefijoEntero(std::string(l.substr(blanco)).c_str());
            conCabecera = true;
        } else if (l.front() == '#') {
            // Only the next record or the end of the file shows that a section is finished, so it
            // is closed here and, for the last one, after the loop.
            if (hayPendiente && !pendiente.nombre.empty())
                completa(pendiente);
            else if (hayPendiente)
                auxiliar_.setNumElementos(0);  // the outline of a refused name
            if (!conCabecera) {
                version_ = versionDelRegistro(l);
                conCabecera = true;
            }
            pendiente = SeccionTunel();
            hayPendiente = true;
            if (!leeRegistro(l, version_, pendiente))
                return 0;
            // A name with a control character (a NUL...) would not be
            // written back as it was read: the section is left out.
            if (tieneCaracterDeControl(pendiente.nombre)) {
                avisos_.push_back(avisoNombreConControl(ruta, lector.numero(), pendiente.nombre));
                // An empty name marks the section as refused: its vertex lines must still be
                // readable, but they are not kept.
                pendiente.nombre.clear();
            }
        } else {
            VerticeEje v;
            if (!parseaVertice(l, v))
                return 0;
            auxiliar_.anade(v);
        }
    }
    // A read error may have cut the pending section short, so this comes before the last section
    // is inserted.
    if (lector.error())
        return 0;
    if (hayPendiente && !pendiente.nombre.empty())
        completa(pendiente);
    return 1;
}

bool BibliotecaSecciones::escribe(const std::string& ruta) const {
    plataforma::FicheroSeguro f(ruta);
    if (!f.abierto())
        return false;
    if (!f.escribe(plataforma::formatea("*Version %d\n", 4)))
        return false;
    for (const SeccionTunel& s : secciones_) {
        std::string registro, contorno;
        // Both texts are made before either is written. One section that cannot be written gives
        // up the whole save, and without confirma the old file stays.
        if (!s.formateaRegistro(registro) || !s.formateaContorno(contorno)) {
            f.falla();
            return false;
        }
        if (!f.escribe(registro) || !f.escribe(contorno))
            return false;
    }
    return f.confirma();
}

}  // namespace galerix
