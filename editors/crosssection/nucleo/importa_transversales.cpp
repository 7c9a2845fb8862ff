/*
 * Turns cross sections from two foreign sources into sections of a FicheroTransversales. The
 * MXRoad route parses text line by line; the LandXML route has a run-time library list the sets
 * and convert the one the caller picks, then reads the result back. Both gather the sections in a
 * local list, joining those of equal station through a map from station to first section, and copy
 * them to the caller's object as the last step, so a failure on the way leaves that object
 * untouched. Failures come back as false with a Spanish reason, joined stations as a notice.
 */
#include "editors/crosssection/nucleo/importa_transversales.h"

#include "models/ficheros_transversales.h"
#include "platform/biblioteca.h"
#include "platform/conversion.h"
#include "platform/ficheros.h"
#include "platform/lectura.h"
#include "platform/texto.h"

#include <map>
#include <string_view>
#include <utility>

const char* const kErrorImportarPerfiles = "Ha habido un error al importar los perfiles.";

namespace {

const char* const kLandXML = "liblandxml.so";
const char* const kCodigoMxroad = "MOS";

// Both outputs of the importers are optional, so a null pointer simply drops the text.
void pon(std::string* error, const std::string& texto) {
    if (error)
        *error = texto;
}

// The views point into the text behind `linea`, so they must not be used once that buffer is read
// into again; leeMxroad is done with its header tokens before it fetches the first point line.
std::vector<std::string_view> tokens(std::string_view linea, std::string_view separadores) {
    std::vector<std::string_view> r;
    size_t pos = 0;
    std::string_view token;
    while (lectura::siguienteToken(linea, pos, separadores, token))
        r.push_back(token);
    return r;
}

// Reads the MXRoad sections into `secciones`; false with the reason. A
// section whose station (as the file keeps it, at three decimals) an
// earlier one has is joined to that one, and `diagnostico` names it.
bool leeMxroad(const std::string& fuente, ListaTransversales& secciones, std::string& error,
               lectura::Diagnostico& diagnostico) {
    lectura::FicheroLectura f(fuente.c_str());
    if (!f.abierto()) {
        lectura::Diagnostico d;
        d.motivo = f.motivo();
        error = d.mensaje(fuente);
        return false;
    }
    lectura::LectorLineas lector(f.get(), lectura::SIN_LIMITE, lectura::Exceso::DESCARTA);
    std::map<double, std::pair<long, Transversal*>> primeraLinea;  // each station's first section
    std::string linea;
    while (lector.siguiente(linea)) {
        // Left in place, the UTF-8 byte order mark would become part of the first station, and
        // that header would be refused as no number.
        if (lector.numero() == 1 && linea.compare(0, 3, "\xEF\xBB\xBF") == 0)
            linea.erase(0, 3);
        // A header: the station and the count, separated by blanks or tabs.
        if (linea.empty() || linea[0] == ' ')
            continue;
        // A line of one word, such as a title, is passed over, but two or more words outside a
        // section must form a valid header. Words after the second are ignored: "100 1 CALZADA 3"
        // is station 100 with one point.
        const std::vector<std::string_view> cabecera = tokens(linea, " \t");
        if (cabecera.size() < 2)
            continue;
        // Kept now because the reader moves on with the points, while the messages and the notice
        // name the header's line.
        const long lineaCabecera = lector.numero();
        // The station a number, the count a whole number of points: a header
        // that says otherwise would give a section without points, which a
        // saved file cannot hold.
        double pk = 0.0;
        int pendientes = 0;
        if (!plataforma::leeReal(cabecera[0], pk) || !plataforma::leeEntero(cabecera[1], pendientes) ||
            pendientes <= 0) {
            error = plataforma::formatea(
                "La l\u00ednea %ld del fichero %s no es una cabecera de secci\u00f3n (P.K. y n\u00famero de puntos).",
                lineaCabecera, fuente.c_str());
            return false;
        }
        Transversal seccion;
        // Rounded before the map lookup, so that stations saved alike compare equal as doubles:
        // 120.0004 becomes 120.000 and joins an earlier 120.
        seccion.setPK(lectura::comoSeGuarda("%0.3lf", pk));
        // The points: pairs separated by blanks only (a tab is no separator,
        // so a pair joined by one is no pair), one or several to a line.
        while (pendientes > 0) {
            if (!lector.siguiente(linea)) {
                error = plataforma::formatea(
                    "El fichero %s acaba antes de los puntos de la secci\u00f3n de la l\u00ednea %ld.", fuente.c_str(),
                    lineaCabecera);
                return false;
            }
            // An empty line gives no tokens, which counts as even, so blank lines between pairs do
            // no harm.
            const std::vector<std::string_view> valores = tokens(linea, " ");
            if (valores.size() % 2 != 0) {
                error =
                    plataforma::formatea("La l\u00ednea %ld del fichero %s no tiene pares de desplazamiento y cota.",
                                         lector.numero(), fuente.c_str());
                return false;
            }
            // The whole line is taken even when the count runs out in the middle: four pairs on
            // one line under "100 3" give four points and leave `pendientes` at -1, which also
            // ends the loop.
            for (size_t i = 0; i < valores.size(); i += 2) {
                PuntoTransversal p;
                if (!plataforma::leeReal(valores[i], p.desplazamiento) ||
                    !plataforma::leeReal(valores[i + 1], p.cota)) {
                    error = plataforma::formatea(
                        "La l\u00ednea %ld del fichero %s tiene un valor que no es un n\u00famero.", lector.numero(),
                        fuente.c_str());
                    return false;
                }
                p.codigo = kCodigoMxroad;
                seccion.anadePunto(p);
                --pendientes;
            }
        }
        seccion.setModificado(false);
        const auto anterior = primeraLinea.find(seccion.getPK());
        if (anterior != primeraLinea.end()) {
            diagnostico.unidas.push_back(
                {lectura::Diagnostico::SECCION_CONTINUADA, lineaCabecera, seccion.getPK(), anterior->second.first});
            Transversal& destino = *anterior->second.second;
            for (int i = 0; i < seccion.getNumPuntos(); ++i)
                destino.anadePunto(seccion.getPunto(i));
            destino.setModificado(false);
            continue;
        }
        // `seccion` is given away here, so the station and the address come from the stored
        // element. Later repeats write through that address, so elements must stay in place while
        // the list grows.
        secciones.push_back(std::move(seccion));
        primeraLinea.emplace(secciones.back().getPK(), std::make_pair(lineaCabecera, &secciones.back()));
    }
    // The loop ends alike at the end of the file and on a read failure; asking here keeps a partly
    // read file from passing as a whole one.
    if (lector.error()) {
        error = "No se puede leer el fichero " + fuente;
        return false;
    }
    if (secciones.empty()) {
        error = "El fichero " + fuente + " no tiene ninguna secci\u00f3n.";
        return false;
    }
    return true;
}

}  // namespace

bool importaTransversalesMxroad(const std::string& fuente, FicheroTransversales* fichero, std::string* error,
                                std::string* aviso) {
    if (!fichero)
        return false;
    ListaTransversales secciones;
    std::string motivo;
    lectura::Diagnostico diagnostico;
    if (!leeMxroad(fuente, secciones, motivo, diagnostico)) {
        pon(error, motivo);
        return false;
    }
    // Written on every success, so a notice left in the caller's string by an earlier import does
    // not survive.
    pon(aviso, diagnostico.avisoFilasUnidas(fuente));
    // In file order, not sorted, as the file gives them.
    for (const Transversal& t : secciones)
        fichero->anadeTransversal(t);
    return true;
}

bool importaTransversalesLandXML(const std::string& fuente, FicheroTransversales* fichero,
                                 const EligeTransversales& elige, std::string* error, std::string* aviso) {
    if (!fichero)
        return false;
    plataforma::Biblioteca landxml(kLandXML);
    using Lista = int(const char*, const char*);
    using Convierte = int(const char*, const char*, const char*, const char*);
    Lista* lista = landxml.funcion<Lista>("MyDll_seleccionaTransverLandXML");
    Convierte* convierte = landxml.funcion<Convierte>("MyDll_tralandxml2gtsWCE");
    // Both functions are looked up before either is called, so a library lacking one is refused
    // before the user is asked anything.
    if (!lista || !convierte) {
        pon(error, landxml.getError());
        return false;
    }

    std::vector<std::string> lineas;
    if (plataforma::listaDeBiblioteca(lista, fuente.c_str(), "transversales.lst", lineas) < 0) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    if (lineas.empty()) {
        pon(error, "El fichero no contiene ning\u00fan conjunto de secciones transversales.");
        return false;
    }
    // An empty `elige` counts as a cancelled choice.
    const int indice = elige ? elige(lineas) : -1;
    if (indice < 0)
        return true;  // cancelled: nothing imported
    if (indice >= static_cast<int>(lineas.size())) {
        pon(error, "No existe el conjunto de secciones elegido.");
        return false;
    }
    // "alignment: surface": the names before the first ':' and after the
    // blank that follows it; a line of any other form names no set.
    const std::string& elegida = lineas[static_cast<size_t>(indice)];
    // In "Eje 1: Calzada" the ':' is at 5, so the alignment is the first 5 characters and the
    // surface starts at 7. "Eje 1:" has nothing at 6 and "Eje 1:Calzada" has a 'C' there, so both
    // are refused.
    const size_t dosPuntos = elegida.find(':');
    if (dosPuntos == std::string::npos || dosPuntos + 1 >= elegida.size() || elegida[dosPuntos + 1] != ' ') {
        pon(error, "La l\u00ednea elegida \"" + elegida + "\" no tiene la forma \"alineaci\u00f3n: superficie\".");
        return false;
    }
    const std::string alineacion = elegida.substr(0, dosPuntos);
    const std::string superficie = elegida.substr(dosPuntos + 2);

    const plataforma::FicheroTemporal salida("importado.tra");
    if (!salida.valido()) {
        pon(error, plataforma::kSinFicheroTemporal);
        return false;
    }
    if (convierte(alineacion.c_str(), superficie.c_str(), fuente.c_str(), salida.ruta().c_str()) == 0) {
        pon(error, "No se han podido convertir las secciones " + elegida + ".");
        return false;
    }
    // Read into an object of its own, so a converted file that fails to read adds nothing to the
    // caller's.
    FicheroTransversales leido;
    std::string motivo;
    if (!leido.lee(salida.ruta(), &motivo)) {
        pon(error, "Las secciones convertidas no se pueden leer: " + motivo);
        return false;
    }
    // Sections of one station become one, the later points after the
    // earlier ones; the stations are named (the scratch file's lines mean
    // nothing to the user).
    std::map<double, Transversal*> porPK;
    ListaTransversales unidas;
    std::string juntadas;
    for (const Transversal& t : leido.getTransversales()) {
        const auto anterior = porPK.find(t.getPK());
        if (anterior == porPK.end()) {
            unidas.push_back(t);
            porPK.emplace(t.getPK(), &unidas.back());
            continue;
        }
        for (int i = 0; i < t.getNumPuntos(); ++i)
            anterior->second->anadePunto(t.getPunto(i));
        anterior->second->setModificado(false);
        // The "P.K. " prefix makes the search match whole stations: 20.000 is not taken as already
        // named because 120.000 is. A station found three times is named once.
        const std::string pk = plataforma::formatea("%0.3lf", t.getPK());
        if (juntadas.find("P.K. " + pk) == std::string::npos)
            juntadas += std::string(juntadas.empty() ? "" : ", ") + "P.K. " + pk;
    }
    if (!juntadas.empty())
        pon(aviso, "Al importar el fichero " + fuente +
                       ", las secciones de un mismo P.K. se han juntado en una: " + juntadas + ".");
    else
        pon(aviso, std::string());
    for (const Transversal& t : unidas)
        fichero->anadeTransversal(t);
    return true;
}
