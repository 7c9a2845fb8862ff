/*
 * Lists and converts the contents of a LandXML file, running each entry point through one wrapper
 * that turns a thrown refusal into a 0 result and a stored message. A listing builds the document,
 * turns its items into lines and writes them out; a conversion checks the output path, picks one
 * item, fills a model object and saves that object last. Conversions find items by the same order
 * or text that the listings wrote, so the two sides must change together. The message text is
 * shared state: each listing or conversion empties it on entry, so a caller must read it before
 * the next one.
 */
#include "converter/landxml/importacion.h"

#include "converter/landxml/alineacion.h"
#include "converter/landxml/documento.h"
#include "converter/landxml/perfil.h"
#include "converter/landxml/secciones.h"
#include "platform/ficheros.h"
#include "roadlib/geometria.h"

#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace landxml {

namespace {

// Lets a null name from a C caller be compared and concatenated, since building a std::string from
// a null pointer is undefined.
const char* texto(const char* t) { return t != nullptr ? t : ""; }

// One string for the whole process, created on first use. The reference stays bound to it, so what
// a caller sees through it changes with the next call.
std::string& ultimosMensajes() {
    static std::string mensajes;
    return mensajes;
}

// Every message of the library goes through here.
void comunica(const std::string& mensaje) {
    std::string& todos = ultimosMensajes();
    // The separator goes before each message except the first, so "a" and "b" give "a\nb" with no
    // trailing line break.
    if (!todos.empty())
        todos += '\n';
    todos += mensaje;
    notificaMensaje(mensaje.c_str());
}

// Runs one call: 1 on success, 0 with its message on any refusal. The
// conversion fills `avisos`, which are sent once it has succeeded.
template <class F>
int protege(F&& f) {
    ultimosMensajes().clear();
    try {
        // Lives inside the try block: if the conversion throws, its remarks are dropped with it
        // and the reason for the refusal is the only message.
        Avisos avisos;
        f(avisos);
        for (const std::string& a : avisos)
            comunica(a);
        return 1;
    } catch (const Rechazo& r) {
        comunica(r.what());
    } catch (const std::bad_alloc&) {
        // This handler must stay ahead of std::exception, the base class of bad_alloc, or it would
        // never be reached.
        comunica("No hay memoria suficiente para convertir el fichero LandXML.");
    } catch (const std::exception& e) {
        comunica(std::string("Error al convertir el fichero LandXML: ") + e.what());
    }
    return 0;
}

// Output paths must be given, and never name the LandXML file itself.
void compruebaSalida(const char* salida, const char* xml) {
    if (salida == nullptr || *salida == '\0')
        throw Rechazo("No se ha indicado el fichero de salida.");
    // Device and inode identify the file itself, so another spelling of the path, a symbolic link
    // or a hard link is recognised too. If either stat fails, as when the output does not exist
    // yet, there is nothing to compare and the path passes.
    struct stat a, b;
    if (xml != nullptr && stat(salida, &a) == 0 && stat(xml, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        throw Rechazo("El fichero de salida " + cita(salida) + " es el propio fichero LandXML.");
}

void escribeLista(const char* ruta, const char* xml, const std::vector<std::string>& lineas) {
    compruebaSalida(ruta, xml);
    plataforma::FicheroSeguro f(ruta);
    if (f.abierto()) {
        for (const std::string& l : lineas) {
            f.escribe(l);
            f.escribe("\n", 1);
        }
    }
    // The open test above just skips the writes; the refusal depends on this result alone.
    if (!f.confirma())
        throw Rechazo("No se puede escribir la lista en " + cita(ruta) + ".");
}

// A listing: the lines that `lineas` gives for the document, into the list file.
template <class F>
int lista(const char* xml, const char* ruta, F&& lineas) {
    // Listings collect no remarks, hence the unnamed parameter. The list path is checked inside
    // escribeLista, after the lines have been produced.
    return protege([&](Avisos&) {
        const Documento d(xml);
        escribeLista(ruta, xml, lineas(d));
    });
}

// Does not return: the exception ends the conversion and protege turns it into the 0 result.
void noEscrito(const char* salida) { throw Rechazo("No se puede escribir el fichero " + cita(salida) + "."); }

}  // namespace

const std::string& mensajesDeLaUltimaLlamada() { return ultimosMensajes(); }

int listaEjes(const char* xml, const char* ruta) {
    return lista(xml, ruta, [](const Documento& d) {
        std::vector<std::string> lineas;
        // One line per alignment with nothing skipped, because the line's position is the index
        // convierteEje applies to the same sequence.
        for (pugi::xml_node a : d.alineaciones())
            lineas.push_back(nombreEnLista(a.attribute("name").value()));
        return lineas;
    });
}

int convierteEje(int indice, const char* xml, const char* salida, const char*) {
    return protege([&](Avisos& avisos) {
        compruebaSalida(salida, xml);
        const Documento d(xml);
        const size_t n = d.alineaciones().size();
        // With three alignments, 0 to 2 are accepted and 3 is refused as "tiene 3, de la 0 a la
        // 2". The empty case needs its own wording because n - 1 would wrap around for an unsigned
        // zero.
        if (indice < 0 || static_cast<size_t>(indice) >= n)
            // Numbered as the list of axes numbers them, from 0.
            throw Rechazo("El fichero " + cita(texto(xml)) + " no tiene la alineación número " +
                          std::to_string(indice) + " de su lista de ejes (" +
                          (n == 0   ? std::string("no tiene ninguna")
                           : n == 1 ? std::string("tiene una, la número 0")
                                    : "tiene " + std::to_string(n) + ", de la 0 a la " + std::to_string(n - 1)) +
                          ").");
        Eje eje;
        leeAlineacion(d, d.alineaciones()[static_cast<size_t>(indice)], eje, avisos);
        // A LandXML alignment names no design norm: the file gets no header line.
        eje.getNorma().fichero[0] = '\0';
        if (!eje.escribe(salida))
            noEscrito(salida);
    });
}

int listaRasantes(const char* xml, const char* ruta) {
    return lista(xml, ruta, [](const Documento& d) {
        std::vector<std::string> lineas;
        for (pugi::xml_node p : perfiles(d))
            lineas.push_back(nombreEnLista(p.attribute("name").value()));
        return lineas;
    });
}

int convierteRasante(const char* nombre, const char* xml, const char* salida) {
    return protege([&](Avisos& avisos) {
        compruebaSalida(salida, xml);
        const Documento d(xml);
        pugi::xml_node elegido;
        int encontrados = 0;
        // Names are compared in their list form, so a line taken from the listing matches. The
        // loop runs to the end instead of stopping at the first match, since profiles under
        // different alignments may share a name and the count decides whether the choice is
        // ambiguous.
        for (pugi::xml_node p : perfiles(d)) {
            if (nombreEnLista(p.attribute("name").value()) == texto(nombre)) {
                elegido = p;
                ++encontrados;
            }
        }
        if (encontrados == 0)
            throw Rechazo("El fichero " + cita(texto(xml)) + " no tiene ninguna rasante con el nombre " +
                          cita(texto(nombre)) + ".");
        if (encontrados > 1)
            throw Rechazo("El fichero " + cita(texto(xml)) + " tiene " + std::to_string(encontrados) +
                          " rasantes con el nombre " + cita(texto(nombre)) + " y no se sabe cuál convertir.");
        Rasante rasante;
        leePerfil(d, elegido, rasante, avisos);
        if (!rasante.guarda(salida))
            noEscrito(salida);
    });
}

int listaTransversales(const char* xml, const char* ruta) {
    return lista(xml, ruta, [](const Documento& d) {
        std::vector<std::string> lineas;
        for (const ConjuntoSecciones& c : conjuntosSecciones(d))
            lineas.push_back(c.linea());
        return lineas;
    });
}

int convierteTransversales(const char* alineacion, const char* superficie, const char* xml, const char* salida) {
    return protege([&](Avisos&) {
        compruebaSalida(salida, xml);
        const Documento d(xml);
        const std::string antes = texto(alineacion), despues = texto(superficie);
        const ConjuntoSecciones* elegido = nullptr;
        int encontrados = 0;
        // Must outlive the use of `elegido`, which points into this vector; do not iterate over a
        // temporary or modify it afterwards.
        const std::vector<ConjuntoSecciones> conjuntos = conjuntosSecciones(d);
        for (const ConjuntoSecciones& c : conjuntos) {
            const std::string linea = c.linea();
            const size_t dos = linea.find(':');
            // For "Eje 1: Terreno" the colon is at 5, giving "Eje 1" and, from 7, "Terreno". The
            // size test keeps substr from throwing when less than two characters follow: "A:" has
            // size 2 and would need 3. A colon inside the alignment name still matches, as "A:B:
            // T" splits into "A" and ": T" on both sides.
            if (linea.substr(0, dos) == antes && dos + 2 <= linea.size() && linea.substr(dos + 2) == despues) {
                elegido = &c;
                ++encontrados;
            }
        }
        if (encontrados == 0)
            throw Rechazo("El fichero " + cita(texto(xml)) + " no tiene las secciones " + cita(antes + ": " + despues) +
                          ".");
        if (encontrados > 1)
            throw Rechazo("El fichero " + cita(texto(xml)) + " tiene varios conjuntos de secciones " +
                          cita(antes + ": " + despues) + " y no se sabe cuál convertir.");
        ListaTransversales secciones;
        leeSecciones(d, *elegido, secciones);
        if (!escribeFicheroTransversales(salida, secciones))
            noEscrito(salida);
    });
}

}  // namespace landxml
