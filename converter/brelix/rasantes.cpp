/*
 * Converts vertical alignments between the suite's grade-line file and the Dragados, Clip and
 * Ispol layouts. Imports collect vertices in a Rasante, complete the curve data and save through
 * guardaRasante; exports load the suite file with abreExportacion and print rows. Curve values
 * need the grades on both sides of a vertex, so they are worked out in a pass after reading, for
 * inner vertices only. Kv, tangent T and the middle ordinate are tied by the change of grade g: T
 * = g * Kv / 2 and ordinate = g * T / 4, in absolute value. An export that meets a value it cannot
 * print marks its output as failed and answers 0.
 */
#include "converter/brelix/rasantes.h"

#include "converter/brelix/formatos.h"
#include "converter/brelix/utilidades.h"

#include <climits>
#include <cmath>
#include <string_view>
#include <vector>

namespace brelix {

namespace {

constexpr double CAMBIO_MINIMO = 1e-9;  // below it the grades do not change: no curve

// The suite grade-line file as the exports read it: fields separated by
// blanks, tabs or ','; P.K., Cota, Kv, Tangente, Flecha (missing ones 0);
// a line of fewer than three fields is skipped. False when the file cannot
// be opened or read.
bool leeRasanteSuite(const char* ruta, Rasante& rasante) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return false;
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view campos[5];
        const int n = separaCampos(linea, " \t,", campos, 5);
        if (n < 3)
            continue;
        vrasante_t v{};
        // Maps field k to its member, in the column order of the file. separaCampos is given room
        // for five fields, and those the line lacks keep the 0 from `v{}`.
        double* destinos[5] = {&v.pk, &v.cota, &v.kv, &v.tangente, &v.flecha};
        for (int k = 0; k < n; ++k)
            *destinos[k] = numeroCampo(campos[k]);
        if (rasante.anade(v) < 0)
            return false;
    }
    // The loop ends alike at the end of the file and on a read failure; this tells them apart.
    return !fuente->error();
}

// The grade line of an export's source and its output opened; null when
// the source cannot be read or holds no vertex, or the output cannot be created.
std::unique_ptr<Escritura> abreExportacion(const char* entrada, const char* salida, Rasante& rasante) {
    // The source is read in full before the output is created, so an unreadable or empty source
    // never touches `salida`.
    if (!leeRasanteSuite(entrada, rasante) || rasante.getNumElementos() == 0)
        return nullptr;
    return abreEscritura(salida);
}

// A fixed set of blanks, independent of the locale, unlike isspace.
bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

int guardaRasante(const Rasante& rasante, const char* salida) {
    std::string error;
    if (rasante.guarda(salida, &error))
        return 1;
    // The reason for a failed save goes to the message hook when there is one; the caller gets
    // just the 0.
    if (!error.empty())
        avisa(error);
    return 0;
}

int importaRasanteDragados(const char* entrada, const char* salida) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    Rasante rasante;
    std::string linea;
    while (fuente->siguiente(linea)) {
        std::string_view campos[5];
        // Five fields are required, though the first and the fourth are not used.
        if (separaCampos(linea, " \t", campos, 5) < 5)
            continue;
        vrasante_t v{};
        v.pk = numeroCampo(campos[1]);
        v.cota = numeroCampo(campos[2]);
        v.kv = std::fabs(numeroCampo(campos[4]));
        if (rasante.anade(v) < 0)
            return 0;
    }
    cierraFichero(fuente);
    if (rasante.getNumElementos() == 0)
        return 0;
    // The source gives Kv alone; the tangent and the ordinate are filled in once the whole line is
    // known.
    rasante.calculaTangenteYFlecha();
    return guardaRasante(rasante, salida);
}

// Reads a Clip "*ALZ" file in three steps: the lines become vertices, grades become elevations,
// and the missing one of Kv and tangent is derived from the other. With `mitadTangente` the
// lengths marked T are halved on reading, so "80T" is stored as a tangent of 40.
int leeRasanteClip(const char* entrada, const char* salida, bool mitadTangente) {
    std::unique_ptr<Lectura> fuente = abreLectura(entrada);
    if (!fuente)
        return 0;
    std::string linea;
    // Only the first four characters are compared, so "*ALZ1" is accepted too.
    if (!fuente->siguiente(linea) || linea.compare(0, 4, "*ALZ") != 0)
        return 0;
    Rasante rasante;
    while (fuente->siguiente(linea)) {
        std::string_view campos[2];
        size_t pos = 0;
        if (!lectura::siguienteToken(linea, pos, " \t,", campos[0]))
            continue;
        const double pk = numeroCampo(campos[0]);
        // A word that is no number reads as 0, as a real station 0 does, so the first character
        // decides: "0.000" and ".5" are stations. The test applies only until the first vertex is
        // stored.
        if (pk == 0.0 && rasante.getNumElementos() == 0 && campos[0][0] != '0' && campos[0][0] != '.')
            continue;  // a title
        if (!lectura::siguienteToken(linea, pos, " \t,", campos[1]))
            continue;
        // The third field runs to the line end; its last character marks it.
        std::string_view resto = std::string_view(linea).substr(pos);
        // Leading commas go with the blanks because the cursor may stand on the separator. At the
        // end only blanks are cut, so that the marking letter comes last: " , 5000R " becomes
        // "5000R".
        while (!resto.empty() && (esBlanco(resto.front()) || resto.front() == ','))
            resto.remove_prefix(1);
        while (!resto.empty() && esBlanco(resto.back()))
            resto.remove_suffix(1);
        if (resto.empty())
            continue;
        vrasante_t v{};
        v.pk = pk;
        // A final C marks an elevation; otherwise the field is the grade in percent that arrives
        // at this vertex.
        if (campos[1].back() == 'C')
            v.cota = numeroCampo(campos[1]);
        else
            v.pendiente = numeroCampo(campos[1]);
        const double valor = std::fabs(numeroCampo(resto));
        // T marks a tangent; with any other ending the number is taken as Kv.
        if (resto.back() == 'T')
            v.tangente = mitadTangente ? valor / 2.0 : valor;
        else
            v.kv = valor;
        if (rasante.anade(v) < 0)
            return 0;
    }
    cierraFichero(fuente);
    const int n = rasante.getNumElementos();
    if (n == 0)
        return 0;
    // Runs forward because each elevation may rest on the one just computed. From station 100 at
    // 50.0, a grade of 2 % to station 300 gives 200 * 2 * 0.01 + 50 = 54.0. An elevation of 0
    // stands for "not given" when there is a grade.
    for (int i = 1; i < n; ++i) {
        vrasante_t& v = rasante[i];
        if (v.cota == 0.0 && v.pendiente != 0.0)
            v.cota = (v.pk - rasante[i - 1].pk) * v.pendiente * 0.01 + rasante[i - 1].cota;
    }
    // Needs the elevations of both neighbours, hence a separate loop after the one above. The
    // first and last vertices have no curve.
    for (int i = 1; i < n - 1; ++i) {
        vrasante_t& v = rasante[i];
        const double g = cambioPendiente(rasante, i);
        if (std::fabs(g) < CAMBIO_MINIMO) {
            // No change of grade: no vertical curve, whatever was asked.
            v.kv = v.tangente = v.flecha = 0.0;
            continue;
        }
        // Kv has priority when present. With g = 0.04 and Kv = 5000 the tangent is 100 and the
        // ordinate 0.04 * 100 * 0.25 = 1.0; starting from a tangent of 100 gives Kv = 5000 back.
        // The division is possible because tiny values of g were dealt with above.
        if (v.kv != 0.0)
            v.tangente = std::fabs(g * v.kv * 0.5);
        else if (v.tangente != 0.0)
            v.kv = std::fabs(2.0 * v.tangente / g);
        else
            continue;
        v.flecha = std::fabs(g * v.tangente * 0.25);
    }
    return guardaRasante(rasante, salida);
}

int exportaRasanteClip(const char* entrada, const char* salida) {
    Rasante rasante;
    std::unique_ptr<Escritura> destino = abreExportacion(entrada, salida, rasante);
    if (!destino)
        return 0;
    const int n = rasante.getNumElementos();
    escribeLinea(*destino, "*ALZ1\n");
    // The output path itself is written as the title line.
    escribeLinea(*destino, "%s\n", salida);
    for (int i = 0; i < n; ++i) {
        const vrasante_t& v = rasante.getElemento(i);
        // Kv is converted to int below, which is undefined in C++ for a value out of range, so the
        // bound has to be tested first.
        if (!finitos({v.pk, v.cota, v.kv}) || std::fabs(v.kv) >= static_cast<double>(INT_MAX)) {
            destino->falla();
            break;
        }
        // The end vertices get a zero tangent. Inner ones get Kv as a whole number with its
        // fraction cut off: 5000.7 is written as "5000R".
        if (i == 0 || i == n - 1)
            escribeLinea(*destino, "%11.3lf ,%9.3lfC , %8.3lfT\n", v.pk, v.cota, 0.0);
        else
            escribeLinea(*destino, "%11.3lf ,%9.3lfC , %8dR\n", v.pk, v.cota, static_cast<int>(v.kv));
    }
    if (n == 1)  // one vertex is the first and the last
        escribeLinea(*destino, "%11.3lf ,%9.3lfC , %8.3lfT\n", rasante[0].pk, rasante[0].cota, 0.0);
    return cierraFichero(destino) ? 1 : 0;
}

int exportaRasanteIspol(const char* entrada, const char* salida) {
    Rasante rasante;
    std::unique_ptr<Escritura> destino = abreExportacion(entrada, salida, rasante);
    if (!destino)
        return 0;
    Escritura& s = *destino;
    escribeLinea(s,
                 "  ispol-V.7.29                                                                                     "
                 "                 pagina   1\n");
    escribeLinea(s, "  PROYECTO :   %s\n", salida);
    escribeLinea(s, "  EJE :\n\n\n");
    escribeLinea(s, "                                       =================================================\n");
    escribeLinea(s, "                                       * * *  E S T A D O   D E   R A S A N T E S  * * *\n");
    escribeLinea(s, "                                       =================================================\n\n");
    escribeLinea(s,
                 "       PENDIENTE    LONGITUD     PARAMETRO       V E R T I C E          ENTRADA AL ACUERDO   "
                 "     SALIDA DEL ACUERDO      \n");
    escribeLinea(s,
                 "         ( %% )        ( m )        ( kv )        p.k.         cota         p.k.         cota   "
                 "      p.k.         cota    \n");
    escribeLinea(s,
                 "      ------------ ------------ ------------ ------------ ------------ ------------ ------------ "
                 "------------ ------------\n\n");
    const int n = rasante.getNumElementos();
    // The ends of every inner vertex's curve: 2(i - 1) the entry, 2(i - 1) + 1 the exit.
    std::vector<double> extremos;
    // A vertex at station 300 with a tangent of 40 adds 260 and 340. The row loop below relies on
    // this order and on no vertex being left out.
    for (int i = 1; i < n - 1; ++i) {
        const vrasante_t& v = rasante.getElemento(i);
        extremos.push_back(v.pk - v.tangente);
        extremos.push_back(v.pk + v.tangente);
    }
    std::vector<double> cotas;
    std::vector<bool> encontradas;
    // All the ends are looked up in one call; `cotas` and `encontradas` are then read with the
    // same indexes as `extremos`.
    cotasEnPKs(rasante, extremos, cotas, encontradas);
    bool bien = true;
    const vrasante_t& primero = rasante.getElemento(0);
    bien = finitos({primero.pk, primero.cota});
    // The width 83 is 18 + 5 * 13, so the station ends in the sixth column of the vertex rows, and
    // the elevation in the seventh.
    escribeLinea(s, "%83.3lf%13.3lf\n", primero.pk, primero.cota);
    for (int i = 1; i < n - 1 && bien; ++i) {
        const vrasante_t& v = rasante.getElemento(i);
        // Vertex 1 uses entries 0 and 1, vertex 3 uses 4 and 5.
        const size_t e = 2 * static_cast<size_t>(i - 1);
        const double entradaPK = extremos[e], salidaPK = extremos[e + 1];
        const double entradaCota = cotas[e], salidaCota = cotas[e + 1];
        if (!encontradas[e] || !encontradas[e + 1])
            continue;  // the curve reaches beyond the grade line
        // pendienteEntre gives a ratio; the table shows percent.
        const double pendiente = pendienteEntre(rasante.getElemento(i - 1), v) * 100.0;
        const double longitud = 2.0 * v.tangente;
        // One value that is not finite stops the rows, and the test after the loop then fails the
        // output.
        bien = finitos({pendiente, longitud, v.kv, v.pk, v.cota, entradaPK, entradaCota, salidaPK, salidaCota});
        if (bien)
            escribeLinea(s, "%18.6lf%13.3lf%13.3lf%13.3lf%13.3lf%13.3lf%13.3lf%13.3lf%13.3lf\n", pendiente, longitud,
                         v.kv, v.pk, v.cota, entradaPK, entradaCota, salidaPK, salidaCota);
    }
    const vrasante_t& ultimo = rasante.getElemento(n - 1);
    const double pendienteFinal = pendienteEntre(rasante.getElemento(n - 2), ultimo) * 100.0;
    // The width 65 is 5 * 13: it jumps the empty columns so that the last station lines up with
    // that of the first row.
    if (bien && finitos({pendienteFinal, ultimo.pk, ultimo.cota}))
        escribeLinea(s, "%18.6lf%65.3lf%13.3lf\n", pendienteFinal, ultimo.pk, ultimo.cota);
    else
        s.falla();
    return cierraFichero(destino) ? 1 : 0;
}

// Removes blanks inside the text as well as around it, so "12 345.678" becomes "12345.678" and is
// read as one number.
void quitaBlancos(std::string& texto) {
    std::string limpio;
    for (char c : texto) {
        if (!esBlanco(c))
            limpio += c;
    }
    texto.swap(limpio);
}

// Only the space separates here; a tab stays part of a word.
int cuentaPalabrasLinea(const std::string& texto) {
    int n = 0;
    size_t pos = 0;
    std::string_view palabra;
    while (lectura::siguienteToken(texto, pos, " ", palabra))
        ++n;
    return n;
}

int leeRasanteIspol(Rasante& rasante, const char* ruta) {
    std::unique_ptr<Lectura> fuente = abreLectura(ruta);
    if (!fuente)
        return 0;
    std::string linea;
    // Comment lines, then the title: none of them is used.
    while (fuente->siguiente(linea) && !linea.empty() && linea[0] == '#') {
    }
    const int inicial = rasante.getNumElementos();
    while (fuente->siguiente(linea)) {
        // The line end counts among the five characters.
        if (rasante.getNumElementos() > inicial && linea.size() + 1 < 5)
            break;
        vrasante_t v{};
        std::string_view palabras[3];
        const int n = cuentaPalabrasLinea(linea);
        // Rows of two or three words have their station and elevation as the last two words,
        // whatever the columns: words 0 and 1 of two, 1 and 2 of three. This is how
        // exportaRasanteIspol writes the first and last vertices. Other rows are cut at fixed
        // positions, since their columns may be blank or hold spaces.
        if (n == 2 || n == 3) {
            separaCampos(linea, " ", palabras, 3);
            v.pk = numeroCampo(palabras[n - 2]);
            v.cota = numeroCampo(palabras[n - 1]);
        } else {
            std::string pk = subcadena(linea, 46, 12);
            std::string cota = subcadena(linea, 59, 12);
            quitaBlancos(pk);
            quitaBlancos(cota);
            v.pk = numeroCampo(pk);
            v.cota = numeroCampo(cota);
        }
        v.kv = numeroCampo(subcadena(linea, 33, 12));
        // Headings and rules, whose cuts hold no numbers, come out as three zeros and are dropped
        // here.
        if (v.pk == 0.0 && v.cota == 0.0 && v.kv == 0.0)
            continue;
        if (rasante.anade(v) < 0)
            return 0;
    }
    const int total = rasante.getNumElementos();
    // A second pass, because g needs the vertex after this one. With g = 0.05 and Kv = 2000 the
    // tangent is 50 and the ordinate 0.625.
    for (int i = 1; i < total - 1; ++i) {
        vrasante_t& v = rasante[i];
        const double g = cambioPendiente(rasante, i);
        v.tangente = std::fabs(g * v.kv * 0.5);
        v.flecha = std::fabs(g * v.tangente * 0.25);
    }
    return total;
}

int importaRasanteIspol(const char* entrada, const char* salida) {
    Rasante rasante;
    // With no vertex read, guardaRasante is not reached and nothing is written.
    if (leeRasanteIspol(rasante, entrada) == 0)
        return 0;
    return guardaRasante(rasante, salida);
}

}  // namespace brelix
