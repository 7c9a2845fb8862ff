/*
 * Turns the axis listings of other programs into the suite's axis file, and that file into Clip
 * PLT. Most conversions gather vertices in a Vector<eje_t>, repair them as a whole and hand them
 * to the writers of formatos.cpp; the Dragados one rewrites line by line. The main work is
 * deciding which vertex owns a radius and a parameter: the suite keeps them on the vertex where
 * the element starts, while some listings put them where it ends. A conversion that fails closes
 * its output as failed or never opens it, and answers 0.
 */
#include "converter/brelix/ejes.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/utilidades.h"
#include "platform/texto.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

// "%lf , %lf , %lf , %lf , %lf , %lf": six finite numbers, commas between
// them with any blanks around; what follows the sixth does not matter.
bool leeSeisNumeros(const std::string& linea, double (&valores)[6]) {
    // Walks the line with p, moving past the characters each number used. On a false answer
    // valores may be partly filled, so the caller must drop it.
    const char* p = linea.c_str();
    for (int k = 0; k < 6; ++k) {
        size_t usados = 0;
        const double v = plataforma::prefijoReal(p, &usados);
        if (usados == 0 || !std::isfinite(v))
            return false;
        valores[k] = v;
        p += usados;
        // Leaves before looking for a comma, which is what lets anything follow the sixth number.
        if (k == 5)
            break;
        while (*p == ' ' || *p == '\t')
            ++p;
        if (*p++ != ',')
            return false;
    }
    return true;
}

}  // namespace

// Works in three passes: read the lines, move radius and parameter one vertex back, then append to
// eje without repeated stations and with inflections added. Lines that are not six numbers, such
// as the "*PLT1" heading, are skipped.
int leeEjeClipPlt(Vector<eje_t>& eje, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    Vector<eje_t> leidos;
    std::string linea;
    while (fuente->siguiente(linea)) {
        double v[6];
        if (linea.empty() || !leeSeisNumeros(linea, v))
            continue;
        eje_t vertice;
        vertice.PK = v[0];
        vertice.X = v[1];
        vertice.Y = v[2];
        vertice.azimut = v[3];
        vertice.radio = v[4];
        vertice.parametro = v[5];
        if (leidos.anade(vertice) < 0)
            return 0;
    }
    cierraFichero(fuente);
    const int leidosTotal = leidos.getNumElementos();
    // The radius and parameter of a line belong to the element that ends there.
    std::vector<eje_t> vertices;
    vertices.reserve(static_cast<size_t>(leidosTotal));
    // With stations 0, 100, 180 and radii 0, 0, 500 as read, the vertex at 100 gets radius 500 and
    // length 80. The last vertex takes its values from one place past the end, where a zeroed
    // vertex is expected, and gets length 0.
    for (int i = 0; i < leidosTotal; ++i) {
        eje_t v = leidos.getElemento(i);
        const eje_t& siguiente = leidos.getElemento(i + 1);
        v.longitud = i < leidosTotal - 1 ? siguiente.PK - v.PK : 0.0;
        v.radio = siguiente.radio;
        v.parametro = siguiente.parametro;
        vertices.push_back(v);
    }
    leidos.libera();
    // Of two vertices of one station the first goes, and the second is not
    // compared with the one after it.
    std::vector<bool> quitado(vertices.size(), false);
    // Stations 100, 100, 100 lose only the first vertex: after a match k jumps by two, so the
    // second is kept. Writing the bound as k + 1 avoids wrapping below zero when nothing was read.
    for (size_t k = 0; k + 1 < vertices.size();) {
        if (vertices[k].PK == vertices[k + 1].PK) {
            quitado[k] = true;
            k += 2;
        } else {
            k += 1;
        }
    }
    // Where two elements turn opposite ways and the second is a clothoid,
    // an inflection vertex (no radius, no parameter) opens the clothoid.
    // Only the vertices read are compared, never an inserted one.
    int n = 0;
    const eje_t* anterior = nullptr;
    // Takes its vertex by value because it sets the type and may raise the station: 90 after 100
    // becomes 100. The n > 0 test keeps vertices that were in eje before this call from raising
    // the first one.
    const auto anadeVertice = [&](eje_t v) {
        v.tipo = tipoElemento(v.radio, v.parametro);
        if (n > 0 && v.PK < eje.getElemento(eje.getNumElementos() - 1).PK)
            v.PK = eje.getElemento(eje.getNumElementos() - 1).PK;
        ++n;
        return eje.anade(v) >= 0;
    };
    for (size_t k = 0; k < vertices.size(); ++k) {
        if (quitado[k])
            continue;
        const eje_t& v = vertices[k];
        // The product is negative only when both radii are non-zero and of opposite sign. Radius
        // 300 followed by -200 with parameter 120 inserts a vertex at the same station, point and
        // azimuth, just before the clothoid, and it counts in the answer.
        if (anterior != nullptr && v.radio * anterior->radio < 0.0 && v.parametro != 0.0) {
            eje_t inflexion = v;
            inflexion.radio = inflexion.parametro = inflexion.longitud = 0.0;
            if (!anadeVertice(inflexion))
                return 0;
        }
        if (!anadeVertice(v))
            return 0;
        // Pointing into vertices is sound because that vector no longer grows.
        anterior = &v;
    }
    return n;
}

int importaEjeClipPlt(const char* entrada, const char* salida) {
    Vector<eje_t> eje;
    if (leeEjeClipPlt(eje, entrada) == 0)
        return 0;
    const eje_t* vertices = eje.contiguo();
    if (vertices == nullptr)
        return 0;
    return escribeEjeTabla(vertices, eje.getNumElementos(), salida);
}

// Undoes the shift made by leeEjeClipPlt: radio and parametro hold the previous vertex's values
// while a line is written. The first line therefore shows 0 for both, and the last vertex's own
// values are not written.
int exportaEjeClipPlt(const char* entrada, const char* salida) {
    Vector<eje_t> eje;
    if (!leeEje(entrada, eje))
        return 0;
    std::unique_ptr<Escritura> destino = abreEscritura(salida);
    if (!destino)
        return 0;
    escribeLinea(*destino, "*PLT1\n");
    double radio = 0.0, parametro = 0.0;  // of the element that ends at the vertex
    for (int i = 0; i < eje.getNumElementos(); ++i) {
        const eje_t& v = eje.getElemento(i);
        if (!finitos({v.PK, v.X, v.Y, v.azimut, v.radio, v.parametro})) {
            destino->falla();
            break;
        }
        escribeLinea(*destino, "%12.4lf ,%13.4lf ,%13.4lf ,%11.5lf ,%12.4lf ,%12.4lf\n", v.PK, v.X, v.Y, v.azimut,
                     radio, parametro);
        radio = v.radio;
        parametro = v.parametro;
    }
    return cierraFichero(destino) ? 1 : 0;
}

// Reads with a three-step state: the first line that is not a comment gives the start station,
// comments before the elements are skipped, and the first comment after them ends the reading.
// Stations are not in the listing's elements; they are summed from the lengths.
int importaEjeIspol(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    enum { ANTES_DEL_PK, ANTES_DEL_BLOQUE, EN_EL_BLOQUE } estado = ANTES_DEL_PK;
    double pk = 0.0;
    Vector<eje_t> eje;
    std::string linea;
    while (fuente->siguiente(linea)) {
        const bool comentario = !linea.empty() && linea[0] == '#';
        if (estado == ANTES_DEL_PK) {
            if (!comentario) {
                pk = lectura::numeroOCero(linea.c_str());
                estado = ANTES_DEL_BLOQUE;
            }
            continue;
        }
        if (comentario) {
            if (estado == EN_EL_BLOQUE)
                break;  // the comment after the elements ends the block
            continue;
        }
        estado = EN_EL_BLOQUE;
        std::string_view campos[8];
        if (separaCampos(linea, " \t", campos, 8) < 8)
            continue;  // no element
        eje_t v;
        // The field is copied to a string because a string_view need not end in a null character.
        // Types 2 and 3 are both arcs, and type 3 gets its radius negated; types 4 to 7 carry a
        // parameter instead.
        v.tipo = plataforma::prefijoEntero(std::string(campos[0]).c_str());
        v.longitud = numeroCampo(campos[1]);
        v.X = numeroCampo(campos[2]);
        v.Y = numeroCampo(campos[3]);
        v.azimut = std::fabs(numeroCampo(campos[6]));
        const double ultimo = numeroCampo(campos[7]);
        if (v.tipo == 2)
            v.radio = ultimo;
        else if (v.tipo == 3)
            v.radio = -ultimo;
        else if (v.tipo >= 4 && v.tipo <= 7)
            v.parametro = ultimo;
        // The vertex gets the station where its element starts, and the length is added after:
        // from 1000, lengths 50 and 30 give vertices at 1000 and 1050.
        v.PK = pk;
        pk += v.longitud;
        if (eje.anade(v) < 0)
            return 0;
    }
    cierraFichero(fuente);
    const int n = eje.getNumElementos();
    if (n == 0)
        return 0;
    // Types 4 and 7 take the radius of the next vertex, so this waits until all are read. The
    // listing's type must be tested before the line below replaces it with the suite's 0, 1 or 2.
    for (int i = 0; i < n; ++i) {
        eje_t& v = eje[i];
        if (i + 1 < n && (v.tipo == 4 || v.tipo == 7))
            v.radio = eje[i + 1].radio;
        v.tipo = v.tipo == 1 ? 0 : (v.tipo == 2 || v.tipo == 3) ? 1 : 2;
    }
    return escribeEje(eje, salida);
}

// The first line is taken as the offsets, and a missing one stays 0. New vertices go after those
// already in eje, and inicial marks where they start.
int leeEjePlroad(Vector<eje_t>& eje, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    std::string linea;
    double esteOrigen = 0.0, norteOrigen = 0.0;
    if (fuente->siguiente(linea)) {
        std::string_view campos[2];
        const int n = separaCampos(linea, " \t", campos, 2);
        if (n > 0)
            esteOrigen = numeroCampo(campos[0]);
        if (n > 1)
            norteOrigen = numeroCampo(campos[1]);
    }
    const int inicial = eje.getNumElementos();
    while (fuente->siguiente(linea)) {
        std::string_view campos[6];
        if (separaCampos(linea, " \t", campos, 6) < 6)
            continue;
        eje_t v;
        v.X = numeroCampo(campos[0]) + esteOrigen;
        v.Y = numeroCampo(campos[1]) + norteOrigen;
        v.azimut = numeroCampo(campos[2]);
        v.radio = numeroCampo(campos[3]);
        v.parametro = numeroCampo(campos[4]);
        v.PK = numeroCampo(campos[5]);
        if (eje.anade(v) < 0)
            return 0;
    }
    // Each clothoid run takes, vertex by vertex, the radius of the vertex
    // that follows it: a run opens at a positive parameter and closes at the
    // first straight after its last positive parameter (or at the end).
    const int n = eje.getNumElementos();
    int inicio = -1, fin = -1;
    // Going upwards matters, since each vertex must read its neighbour's radius before that is
    // replaced. Radii 0, 300 in a run followed by a straight of radius 0 become 300, 0.
    const auto cierra = [&]() {
        for (int k = inicio; k <= fin; ++k)
            eje[k].radio = eje.getElemento(k + 1).radio;
        inicio = fin = -1;
    };
    for (int i = inicial; i < n; ++i) {
        const eje_t& v = eje.getElemento(i);
        if (v.parametro > 0.0) {
            if (inicio < 0)
                inicio = i;
            // Only a straight closes a run, so an arc between two clothoids falls inside it and
            // has its radius moved too.
            fin = i;
        } else if (inicio >= 0 && v.radio == 0.0 && v.parametro == 0.0) {
            cierra();
        }
    }
    if (inicio >= 0)
        cierra();
    // Types come after the move because they depend on the final radii.
    for (int i = inicial; i < n; ++i) {
        eje_t& v = eje[i];
        v.tipo = tipoElemento(v.radio, v.parametro);
    }
    calculaLongitudesEje(eje);
    return n > inicial ? 1 : 0;
}

int importaEjePlroad(const char* entrada, const char* salida) {
    Vector<eje_t> eje;
    if (leeEjePlroad(eje, entrada) == 0)
        return 0;
    return escribeEje(eje, salida);
}

// The first of the seven fields is not used, so f[0] stays unset. Swapping the last two puts the
// parameter before the radius, the order leeEje expects.
int importaEjeDragados(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente;
    std::unique_ptr<Escritura> destino;
    if (!abreConversion(entrada, salida, fuente, destino))
        return 0;
    int lineas = 0;
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view campos[7];
        if (separaCampos(linea, " \t", campos, 7) < 7)
            continue;
        double f[7];
        for (int k = 1; k < 7; ++k)
            f[k] = numeroCampo(campos[k]);
        // Read by the axis editor as an axis file.
        const std::string salidaLinea = plataforma::formatea("%6.3lf\t%8.3lf\t%8.3lf\t%8.3lf\t%6.3lf\t%6.3lf\n", f[1],
                                                             f[2], f[3], f[4], f[6], f[5]);
        if (!lineaEjeLegible(salidaLinea)) {
            rechazaSalida(*destino, mensajeVerticeEje(lineas));
            return cierraFichero(destino) ? 1 : 0;
        }
        destino->escribe(salidaLinea);
        ++lineas;
    }
    // A source with no usable line, or one that broke while being read, marks the output as failed
    // so that closing it answers 0.
    if (lineas == 0 || fuente->error())
        destino->falla();
    return cierraFichero(destino) ? 1 : 0;
}

}  // namespace brelix
