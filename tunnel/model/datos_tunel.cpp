/*
 * Reads a section library line by line into plain records. A '*' line sets the format version,
 * which decides the fields expected in the '#' records after it, so it has to come before them. A
 * '#' record opens a section, and the lines that follow are parsed as vertices of its outline. The
 * open section is held apart and joins the list only when the next record starts or the file ends.
 */
#include "tunnel/model/datos_tunel.h"

#include "platform/lectura.h"
#include "tunnel/model/gsi.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

#include <vector>

namespace galerix {

namespace {

// The record's items, split at commas; runs of commas count as one.
std::vector<std::string> items(const std::string& linea) {
    std::vector<std::string> r;
    size_t a = 0;
    while (a <= linea.size()) {
        size_t b = linea.find(',', a);
        if (b == std::string::npos)
            b = linea.size();
        // Empty items vanish, so a field left blank in a record shifts the ones after it: "a,,b"
        // gives two items, not three.
        if (b > a)
            r.push_back(linea.substr(a, b - a));
        a = b + 1;
    }
    return r;
}

// A labelled value: the text after its ':'.
double valor(const std::string& item) {
    // Without a ':' the whole item is read as the number, so "xE:1.5" and "1.5" both give 1.5.
    const size_t p = item.find(':');
    return lectura::numeroOCero((p == std::string::npos ? item : item.substr(p + 1)).c_str());
}

bool igual(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

// Takes the items strictly by position after dropping the leading '#'. It stops at the first
// missing item or unknown type or direction word, leaving the section partly filled, so the caller
// must discard it on false.
bool CDatosTunel::leeSeccion(CDatosSeccion& s, const std::string& linea) const {
    const std::vector<std::string> it = items(linea.substr(linea.empty() ? 0 : 1));
    size_t k = 0;
    auto siguiente = [&](std::string& t) {
        if (k >= it.size())
            return false;
        t = it[k++];
        return true;
    };
    std::string t;
    if (!siguiente(s.nombre) || !siguiente(t))
        return false;
    if (igual(t, "Simple"))
        s.tipo = 0;
    else if (igual(t, "Compuesta"))
        s.tipo = 1;
    else if (igual(t, "Compleja"))
        s.tipo = 2;
    else
        return false;
    s.cerrada = 0;
    if (version >= 2) {
        if (!siguiente(t))
            return false;
        s.cerrada = igual(t, "Cerrada") ? 1 : 0;
    }
    // Only types 0 and 1 carry dimensions, one and two respectively; reading one for type 2 would
    // take the thickness in its place.
    if (s.tipo <= 1) {
        if (!siguiente(t))
            return false;
        s.dimension1 = lectura::numeroOCero(t.c_str());
        if (s.tipo == 1) {
            if (!siguiente(t))
                return false;
            s.dimension2 = lectura::numeroOCero(t.c_str());
        }
    }
    if (!siguiente(t))
        return false;
    // The thickness is kept without its sign: -0.3 is stored as 0.3.
    s.espesor = std::abs(lectura::numeroOCero(t.c_str()));
    if (!siguiente(t))
        return false;
    if (igual(t, "Avance"))
        s.sentido = 0;
    else if (igual(t, "Retroceso"))
        s.sentido = 1;
    else
        return false;
    // The order of these pointers is the order of the values in the record. Version 1 has 10 of
    // them, version 2 has 15 and version 3 has 16, so new fields can only go at the end, under a
    // higher version.
    std::vector<double*> campos = {&s.xE, &s.yE, &s.xR, &s.yR, &s.xP, &s.yP, &s.xC, &s.yC, &s.xD, &s.yD};
    if (version >= 2)
        for (double* c : {&s.dVClaveARasante, &s.dHRasanteAEje, &s.dHEjeACentro, &s.xCR, &s.yCR})
            campos.push_back(c);
    if (version >= 3)
        campos.push_back(&s.dRC);
    for (double* c : campos) {
        if (!siguiente(t))
            return false;
        *c = valor(t);
    }
    s.modo = 0;
    if (version >= 4) {
        if (!siguiente(t))
            return false;
        const size_t p = t.find(':');
        const std::string palabra = p == std::string::npos ? t : t.substr(p + 1);
        const char* const MODOS[] = {"DFijaClaveRasante", "DFijaClaveRodadura", "DRectaCurva", "BascularSeccion"};
        // An unknown word is not an error and leaves mode 0, whereas a missing item fails the
        // record.
        for (int m = 0; m < 4; ++m)
            if (igual(palabra, MODOS[m]))
                s.modo = m;
    }
    return true;
}

bool leeVerticeContorno(eje_t& e, const std::string& linea) {
    size_t pos = 0;
    std::string_view tk;
    double v[6];
    for (double& x : v) {
        if (!lectura::siguienteToken(linea, pos, " \t", tk))
            return false;
        x = lectura::numeroOCero(tk);
    }
    // The vertex is written only once all six tokens are there, so a short line leaves it
    // unchanged.
    e.pk = v[0];
    e.x = v[1];
    e.y = v[2];
    e.azimut = v[3];
    e.parametro = v[4];
    e.radio = v[5];
    e.z = 0.0;
    e.longitud = 0.0;
    return true;
}

void calculaTipoVertice(eje_t& e) { e.tipo = e.parametro != 0.0 ? 2 : (e.radio != 0.0 ? 1 : 0); }

bool CDatosTunel::leeVertice(CDatosSeccion& s, const std::string& linea) const {
    if (linea.empty())
        return true;
    eje_t e;
    if (!leeVerticeContorno(e, linea))
        return false;
    calculaTipoVertice(e);
    s.contorno.anade(e);
    return true;
}

int CDatosTunel::leeSecciones(const std::string& ruta) {
    lectura::FicheroLectura f(ruta.c_str());
    if (!f.abierto())
        return 0;
    // The version restarts for each file, but the list is not emptied, so a second read adds to
    // the first.
    version = 1;
    CDatosSeccion pendiente;
    lectura::LectorLineas lector(f.get(), 4096, lectura::Exceso::DESCARTA);
    std::string linea;
    while (lector.siguiente(linea)) {
        if (!linea.empty() && linea[0] == '*') {
            const size_t blanco = linea.find(' ');
            // "* 3" gives 3. A line without a blank gives 0, which reads records like version 1.
            version = blanco == std::string::npos ? 0 : std::atoi(linea.c_str() + blanco + 1);
        } else if (!linea.empty() && linea[0] == '#') {
            // The finished section is stored before the new record is parsed, so a bad record does
            // not lose it. An empty name means that no section is open, as a parsed record cannot
            // have one.
            if (!pendiente.nombre.empty())
                secciones.anade(pendiente);
            pendiente = CDatosSeccion();
            if (!leeSeccion(pendiente, linea))
                return 0;
        } else if (pendiente.nombre.empty()) {
            // Outline lines before the first section belong to none.
            if (!linea.empty() && !leeVertice(pendiente, linea))
                return 0;
            // These lines are still parsed, so a malformed one fails the whole read, but their
            // vertices are thrown away.
            pendiente.contorno.vacia();
        } else if (!leeVertice(pendiente, linea)) {
            // The section being read is lost here, since only completed ones have been added.
            return 0;
        }
    }
    if (!pendiente.nombre.empty())
        secciones.anade(pendiente);
    return 1;
}

// The header declares some of these extern, so units that include it rely on the definitions
// generated here; removing one of those can leave them with unresolved symbols.
template class Vector<CDatosSeccion>;
template class Vector<eje_t>;
template class Vector<CDatosAsignacionSec>;
template class Vector<CPuntoSeccion>;
template class Vector<CGSI_t>;
template class Vector<Pun_t>;

}  // namespace galerix
