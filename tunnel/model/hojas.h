#pragma once
// Profile drawings laid out on paper sheets: the sheet formats of
// "hojas.dat", the drawing scales of "ESCALAS.DAT" and the distribution of
// equal cells over a sheet. Drawing units are metres and
// sheet sizes paper millimetres: a sheet at 1:n covers n/1000 of its size.
#include "roadlib/punto3d.h"
#include "tunnel/comun/aviso.h"
#include "tunnel/model/extension.h"
#include "tunnel/comun/vector.h"

#include <string>
#include <vector>

namespace galerix {

// One sheet format: its name and five points (z 0): the sheet's width and
// height, the lower-left and upper-right corners of its drawing area, and
// two points kept as read.
struct hoja_t {
    char nombre[16] = {};
    Punto3D puntos[5];
    double ancho() const { return puntos[0].x; }
    double alto() const { return puntos[0].y; }
};

// The largest length of a sheet format, in millimetres (a hundred metres).
constexpr double MAXIMO_MEDIDA_HOJA = 100000.0;

// The value that leaves a length of a profile frame blank.
constexpr double LONGITUD_SIN_VALOR = -9999999999.0;

// Reads the formats file ("FichHojas" of section "Perfiles", "hojas.dat" by
// default, in the sections folder of the data, the user's copy first). The
// number of formats; a file that is missing or does not open reads none and
// gives its reason in `motivo` ((0,0,4) and the path), on which the
// command ends.
int leeFormatosHoja(Vector<hoja_t>& formatos, Avisos& avisos, Aviso& motivo);
// The same from a given file: one format a line, a name and ten numbers;
// LF or CRLF, the last line read even without its end; lines that do not
// hold a name and ten numbers are skipped, and a format of a size no sheet
// has (below a millimetre or above MAXIMO_MEDIDA_HOJA) is refused, and
// (0,0,125) naming the file and the format is appended to `avisos`.
int leeFormatosHoja(Vector<hoja_t>& formatos, const std::string& ruta, Avisos& avisos, Aviso& motivo);

// --- scales
constexpr int MAX_ESCALAS = 100;
// The leading number of every line of "ESCALAS.DAT" (data folder, the
// user's copy first) into the table, at most 100. The number read; a file
// that is missing or does not open reads none and gives its reason in
// `motivo` ((0,0,4) and the path), on which the command ends.
int leeEscalas(double* escalas, Aviso& motivo);
int leeEscalas(double* escalas, const std::string& ruta, Aviso& motivo);

// Equal cells on a sheet, each a content box with a margin on every side.
class DistribucionHoja {
public:
    // orden 0: numbered down each column, then across; 1: along each row,
    // then up.
    DistribucionHoja(double columnasIniciales, int ordenCeldas) : orden(ordenCeldas), columnas(columnasIniciales) {}
    DistribucionHoja(double filasIniciales, double columnasIniciales, int ordenCeldas)
        : orden(ordenCeldas), filas(filasIniciales), columnas(columnasIniciales) {}

    void setFilas(double n) { filas = n; }
    void setColumnas(double n) { columnas = n; }
    void setCelda(double ancho, double alto) {
        anchoCelda = ancho;
        altoCelda = alto;
    }
    void setMargenes(double x, double y) {
        margenX = x;
        margenY = y;
    }
    void setSentidos(int x, int y) {
        espejoX = x;
        espejoY = y;
    }
    // One cell of the size centred in the box.
    void centraCelda(double ancho, double alto, const Extension& caja);
    // As many cells of the size as fit in the box, the room left shared out
    // as margins.
    void ajustaCeldas(double ancho, double alto, const Extension& caja);
    bool cabe(int celda) const;
    // The column and row of the cell (0 and 0 when the divisor is 0).
    void getFilaColumna(int celda, int& fila, int& columna) const;
    Punto3D getCentroCelda(int celda) const;
    Punto3D getPosicionCelda(int celda) const;

    int orden;
    int espejoX = 0, espejoY = 0;
    double filas = 0.0, columnas = 0.0;
    double anchoCelda = 1.0, altoCelda = 1.0;
    double margenX = 0.0, margenY = 0.0;
    Extension hoja;
};

// Width and height of a box; 0 for an empty one.
double anchoExtension(const Extension& e);
double altoExtension(const Extension& e);

}  // namespace galerix
