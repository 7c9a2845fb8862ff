/*
 * Reads sheet formats and drawing scales from text files, and works out where equal cells fall on
 * a sheet. Both readers open their file through abreFichero and then take it line by line, turning
 * words into numbers with leeNumero; the overloads without a path get one from entorno() and call
 * the others. A DistribucionHoja must have its counts, cell and margins before a position is asked
 * for, either from its setters or from centraCelda or ajustaCeldas. getFilaColumna then turns a
 * cell number into row and column, and both position methods build on it.
 */
#include "tunnel/model/hojas.h"

#include "platform/texto.h"
#include "roadlib/configuracion.h"
#include "tunnel/comun/entorno.h"
#include "tunnel/comun/lector_texto.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace galerix {

namespace {

// False for a file that is missing or does not open, with the reason
// opening it gives.
bool abreFichero(LectorTexto& lector, const std::string& ruta, Aviso& motivo) {
    if (lector.hayFichero())
        return true;
    motivo = lector.motivo();
    if (!motivo.hay()) {
        // Not there: opening it gives the reason (and notes it as read).
        if (FILE* f = entorno().abreLectura(ruta, motivo))
            entorno().cierra(f);
        // The second opening may succeed, or fail without a reason; the path is reported even
        // then, so a false return leaves something in `motivo`.
        if (!motivo.hay())
            motivo = Aviso(AVISO_BASICO, 0, 4, {ruta});
    }
    return false;
}

// The leading number of a word, always with '.' as the decimal point.
bool leeNumero(const std::string& palabra, double& valor) {
    size_t usados = 0;
    valor = plataforma::prefijoReal(palabra.c_str(), &usados);
    // A word such as "12.5mm" gives 12.5; one with no number in front uses no characters and is
    // refused, as are infinities.
    return usados > 0 && std::isfinite(valor);
}

}  // namespace

// --- sheet formats

int leeFormatosHoja(Vector<hoja_t>& formatos, const std::string& ruta, Avisos& avisos, Aviso& motivo) {
    formatos.vacia();
    LectorTexto lector(ruta, " \t");
    if (!abreFichero(lector, ruta, motivo))
        return 0;
    while (lector.leeLinea()) {
        hoja_t h;
        std::string nombre, palabra;
        if (!lector.leeTexto(nombre))
            continue;
        double v[10];
        bool completa = true;
        for (double& x : v)
            if (!lector.leeTexto(palabra) || !leeNumero(palabra, x)) {
                completa = false;
                break;
            }
        if (!completa)
            continue;
        // A sheet is between a millimetre and a hundred metres, its margins
        // and places within that: a format of another size would make the
        // counts of sheets along a drawing overflow.
        bool medida = v[0] >= 1.0 && v[0] <= MAXIMO_MEDIDA_HOJA && v[1] >= 1.0 && v[1] <= MAXIMO_MEDIDA_HOJA;
        // Only the magnitude is bounded here, so negative margins and places pass.
        for (double x : v)
            medida = medida && std::isfinite(x) && std::fabs(x) <= MAXIMO_MEDIDA_HOJA;
        if (!medida) {
            avisos.push_back(Aviso(AVISO_BASICO, 0, 125, {ruta, nombre}));
            continue;
        }
        // The name is cut to the 15 characters that fit before the terminator.
        std::snprintf(h.nombre, sizeof h.nombre, "%s", nombre.c_str());
        h.puntos[0] = {v[0], v[1], 0};
        h.puntos[1] = {v[2], v[3], 0};
        // v[4] and v[5] are measured back from the right and top edges: a width of 297 with v[4] =
        // 10 puts the corner at x = 287.
        h.puntos[2] = {v[0] - v[4], v[1] - v[5], 0};
        h.puntos[3] = {v[6], v[7], 0};
        h.puntos[4] = {v[8], v[9], 0};
        formatos.anade(h);
    }
    return formatos.getNumElementos();
}

int leeFormatosHoja(Vector<hoja_t>& formatos, Avisos& avisos, Aviso& motivo) {
    StrConf nombre("Perfiles", "FichHojas", "hojas.dat");
    return leeFormatosHoja(formatos, entorno().rutaFormatosHoja(nombre.getValor()), avisos, motivo);
}

// --- scales

int leeEscalas(double* escalas, const std::string& ruta, Aviso& motivo) {
    LectorTexto lector(ruta, " \t");
    if (!abreFichero(lector, ruta, motivo))
        return 0;
    int n = 0;
    std::string palabra;
    // The count is tested before reading, so a full table ends the loop; a line without a leading
    // number takes no place in it.
    while (n < MAX_ESCALAS && lector.leeLinea()) {
        double v = 0;
        if (lector.leeTexto(palabra) && leeNumero(palabra, v))
            escalas[n++] = v;
    }
    return n;
}

int leeEscalas(double* escalas, Aviso& motivo) {
    return leeEscalas(escalas, entorno().rutaDatos("ESCALAS.DAT"), motivo);
}

// --- cells on a sheet

double anchoExtension(const Extension& e) { return e.estaVacia() ? 0.0 : e.xmax - e.xmin; }
double altoExtension(const Extension& e) { return e.estaVacia() ? 0.0 : e.ymax - e.ymin; }

void DistribucionHoja::centraCelda(double ancho, double alto, const Extension& caja) {
    setCelda(ancho, alto);
    hoja = caja;
    filas = columnas = 1;
    // A cell larger than the box gets negative margins and sticks out equally on both sides, so
    // its centre is still that of the box.
    margenX = (anchoExtension(caja) - ancho) / 2;
    margenY = (altoExtension(caja) - alto) / 2;
}

void DistribucionHoja::ajustaCeldas(double ancho, double alto, const Extension& caja) {
    setCelda(ancho, alto);
    hoja = caja;
    // A box 96 wide with cells of 30 takes 3 columns; the 6 left over are split into 6 margins of
    // 1, so the columns repeat every 32.
    columnas = ancho > 0 ? std::trunc(anchoExtension(caja) / ancho) : 0.0;
    filas = alto > 0 ? std::trunc(altoExtension(caja) / alto) : 0.0;
    // No cell fits: no margins either.
    margenX = columnas > 0 ? (anchoExtension(caja) - ancho * columnas) / (2 * columnas) : 0.0;
    margenY = filas > 0 ? (altoExtension(caja) - alto * filas) / (2 * filas) : 0.0;
}

bool DistribucionHoja::cabe(int celda) const {
    // The counts are cut to whole numbers and multiplied as long long, so a large grid does not
    // overflow an int.
    return celda < static_cast<long long>(filas) * static_cast<long long>(columnas);
}

void DistribucionHoja::getFilaColumna(int celda, int& fila, int& columna) const {
    fila = columna = 0;
    // With orden 1 and 3 columns, cell 4 is row 1, column 1; with orden 0 and 2 rows it is column
    // 2, row 0. The other count is not looked at, so cells past the end also get a place: ask cabe
    // first.
    if (orden == 1) {
        const int c = static_cast<int>(columnas);
        if (c != 0) {
            fila = celda / c;
            columna = celda % c;
        }
    } else {
        const int r = static_cast<int>(filas);
        if (r != 0) {
            columna = celda / r;
            fila = celda % r;
        }
    }
}

Punto3D DistribucionHoja::getCentroCelda(int celda) const {
    int r = 0, c = 0;
    getFilaColumna(celda, r, c);
    double x = (c + 0.5) * (2 * margenX + anchoCelda);
    double y = (r + 0.5) * (2 * margenY + altoCelda);
    // With a single column the x mirror is ignored, while y is mirrored whatever the number of
    // rows.
    x = espejoX == 1 && static_cast<int>(columnas) > 1 ? hoja.xmax - x : x + hoja.xmin;
    y = espejoY == 1 ? hoja.ymax - y : y + hoja.ymin;
    return {x, y, 0};
}

Punto3D DistribucionHoja::getPosicionCelda(int celda) const {
    int r = 0, c = 0;
    getFilaColumna(celda, r, c);
    // This is an offset to the near corner of the content box: unlike the centre, it does not add
    // the position of `hoja`, and mirroring only changes its sign.
    double x = margenX + c * (2 * margenX + anchoCelda);
    double y = margenY + r * (2 * margenY + altoCelda);
    if (espejoX == 1)
        x = -x;
    if (espejoY == 1)
        y = -y;
    return {x, y, 0};
}

}  // namespace galerix
