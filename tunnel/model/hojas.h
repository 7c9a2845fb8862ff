#pragma once
// Profile drawings laid out on paper sheets: lines of text under a drawing,
// the sheet formats of "hojas.dat" with their frame blocks, the drawing
// scales of "ESCALAS.DAT", the graduated frame around one profile and the
// distribution of equal cells over a sheet. Drawing units are metres and
// sheet sizes paper millimetres: a sheet at 1:n covers n/1000 of its size.
#include "host/codigos.h"
#include "host/dialogos.h"
#include "roadlib/punto3d.h"
#include "tunnel/model/extension.h"
#include "tunnel/module/vector.h"

#include <string>
#include <vector>

namespace galerix {

// Lines of text written one under the other, each 2 heights below the last.
class ColumnaTextos {
public:
    // An empty layer writes on the current one; the colour serves when the
    // layer has to be created.
    void setCapa(const std::string& nombre, int color) {
        capa = nombre;
        colorCapa = color;
    }
    void setAltura(double h) { altura = h; }
    void setPosicion(double px, double py) {
        x = px;
        y = py;
        z = 0.0;
    }
    // Justification 0 left, 1 centre, 2 right (any other value is 0); an
    // empty text only moves the position down.
    void escribeLinea(const char* texto, int justificacion);
    void escribeLinea(const std::string& texto, int justificacion) { escribeLinea(texto.c_str(), justificacion); }

    std::string capa;
    int colorCapa = 7;
    double x = 0.0, y = 0.0, z = 0.0;
    double altura = 1.0;
};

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
// default, in the sections folder of the data, the user's copy first). A
// missing file ends the command with (0,0,4). The number of formats.
int leeFormatosHoja(Vector<hoja_t>& formatos);
// The same from a given file: one format a line, a name and ten numbers;
// LF or CRLF, the last line read even without its end; lines that do not
// hold a name and ten numbers are skipped, and a format of a size no sheet
// has (below a millimetre or above MAXIMO_MEDIDA_HOJA) is refused with an
// alert naming it.
int leeFormatosHoja(Vector<hoja_t>& formatos, const std::string& ruta);

class FormatosHoja : public Vector<hoja_t> {
public:
    // Reads the formats at once.
    FormatosHoja();
    const hoja_t& getHoja(int i) const { return getElemento(i); }
    // The frame block of the selected format for sheet `hoja`, named like
    // the format, from the "FORMATOS" folder of the blocks folder, at scale
    // escala / 1000; its attributes answered in this order: the scale, the
    // title, an empty text, the sheet, the number of sheets, the kind of
    // drawing, the date, the comment. Nothing for format 0; CMDECHO is 0
    // meanwhile and comes back whatever happens. Whether it was inserted.
    bool insertaMarco(const ads_point punto, int hoja, const char* tipoDibujo);
    // The same for the frame of one profile: the date, the title, the
    // chainage, three lengths ("m"; LONGITUD_SIN_VALOR leaves one blank),
    // four areas ("m2"), the comment.
    bool insertaMarcoPerfil(const ads_point punto, double pk, const double longitudes[3], const double areas[4]);
    // The folder of the frame blocks.
    static std::string carpetaFormatos();

    int escala = 100;
    int numHojas = 0;
    int formato = 0;  // counted from 1; 0: the continuous layout, no frame
    std::string titulo;
    std::string comentario;

private:
    bool inserta(const ads_point punto, const std::vector<std::string>& respuestas);
};

// --- scales
constexpr int MAX_ESCALAS = 100;
// The leading number of every line of "ESCALAS.DAT" (data folder, the
// user's copy first) into the table, at most 100; a missing file ends the
// command with (0,0,4). The number read.
int leeEscalas(double* escalas);
int leeEscalas(double* escalas, const std::string& ruta);
// Fills the list tile "escala" ("%0.0lf" each) and selects the first entry
// equal to the scale, or the first entry when none is.
void rellenaListaEscalas(ads_hdlg dialogo, double escala, const double* escalas, int numEscalas);

// The graduated frame of one profile drawing: a vertical axis of
// elevations at the left, a horizontal axis of offsets below, with ticks
// and labels at whole metres.
class RejillaPerfil {
public:
    RejillaPerfil() = default;
    explicit RejillaPerfil(const std::string& nombreCapa) : capa(nombreCapa) {}
    // O the origin (the axis point of the drawing), B the drawing's box
    // relative to O, e the elevation at O.
    void dibujaEjes(const Punto3D& o, const Extension& b, double e) const;
    // A point at every whole metre of offset and elevation inside B.
    void dibujaCuadricula(const Punto3D& o, const Extension& b, double e) const;
    // The box of the frame drawn around B.
    Extension getMarco(const Extension& b) const;
    // How far a scale label stands from its axis.
    Punto3D getMargenTexto() const { return {2 * alturaTexto, 2 * alturaTexto, 0}; }
    void dibujaEscalaVertical(const Punto3D& o, const Punto3D& a, const Punto3D& c, const Punto3D& t, double e) const;
    void dibujaEscalaHorizontal(const Punto3D& o, const Punto3D& c0, const Punto3D& c1, const Punto3D& t) const;

    double distanciaEjeVertical = 1.0;
    double distanciaEjeHorizontal = 1.0;
    double marcaVertical = 0.5;
    double marcaHorizontal = 0.5;
    double alturaTexto = 0.5;
    std::string capa = "0";

private:
    void preparaCapa() const;
};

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
