#pragma once
// The stationing annotation of an axis drawn as CAD figures: short marks
// every so many metres, long marks with their station written beside them,
// and marks at the singular points (the vertices) labelled with the elements
// that meet there. The settings come from the axis (AcotacionConf); the
// figures go into the annotation container, which lives for the whole run
// of the program: the axis editor empties it, asks for the annotation of a
// station range and copies the layers and figures into its own drawing.
//
// Layer names pass through the translation hook (plataforma::traduce), so
// this target needs no toolkit. Lengths of the marks are millimetres on
// paper, turned into metres by the scale denominator of the drawing.

#include "roadlib/acotacion_conf.h"
#include "roadlib/punto3d.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class ContenedorFiguras;
class Eje;

// The station as the annotation writes it, between blanks: " 1+234.500 ",
// " 1+005 ", " 0+000 ", " -1-500 " (-1500), " 0-500.500 " (-500.5). The
// station is rounded to millimetres first; decimals appear only when the
// metres are not whole.
std::string formateaPK(double pk);

// The three kinds of mark, which index the sizes of the style.
enum TipoMarcaAcotacion : int { MARCA_CORTA = 0, MARCA_LARGA = 1, MARCA_SINGULAR = 2 };

// How the annotation figures are sized, kept for the whole run and set by
// the editor before it asks for an annotation.
struct EstiloAcotacion {
    // Screen-size texts: texts sized in pixels, no mark segments, and the
    // labels of a singular point joined to its station text.
    bool textosPantalla = true;
    // The drawing mode given to every text (cad::Texto: 1 screen size, 2
    // drawing units); it becomes 1 whenever a screen-size text is made.
    int32_t modoDibujo = 2;
    // Per kind (TipoMarcaAcotacion): the text size, pixels for screen-size
    // texts and drawing units otherwise, and the pixel separation of the
    // screen-size texts.
    double tamanoTexto[3] = {0.0, 0.0, 0.0};
    int32_t separacionPixels[3] = {0, 0, 0};
};

// The process-wide style and annotation container, created on first use and
// destroyed at exit.
EstiloAcotacion& getEstiloAcotacion();
ContenedorFiguras& getContenedorAcotacion();

// The most marks of one kind that one annotation makes: a spacing that would
// give more is refused.
constexpr double MAX_MARCAS_ACOTACION = 1.0e6;

// Where the marks of an annotation of the stations desde to hasta go: the
// stations of the short and long marks in increasing order, and the
// vertices that get a singular mark. The walks start at the first multiple
// of the spacing after the axis's first station, so marks before desde are
// included; only stations at desde and hasta themselves are left out. A
// short mark never falls where a long mark is due, nor a long mark on a
// vertex. Stations are counted in whole steps of the spacing, so they are
// exact multiples whatever the spacing's binary form.
struct MarcasAcotacion {
    std::vector<double> cortas;
    std::vector<double> largas;
    std::vector<int> singulares;
};
// False, with no marks, when a spacing or a range end is not finite, or a
// spacing is so small that one kind would get more than
// MAX_MARCAS_ACOTACION marks.
bool calculaMarcasAcotacion(const Eje& eje, double desde, double hasta, MarcasAcotacion& marcas);

// --- The steps of the drawing, on the annotation container ---

// Translates the name, deletes that layer when it exists and creates it
// again, empty and visible, with the colour index.
void preparaCapaAcotacion(const char* nombre, int indiceColor);
// Makes the translated layer current; the names "Marcas cortas", "Marcas
// largas" and "Puntos singulares" (translated) also set the current kind of
// mark, which chooses the text size and priority of the texts made next.
void seleccionaCapaAcotacion(const char* nombre);
// The current kind of mark and its text priority (2 short, 1 long, 0 singular).
void setTipoMarcaAcotacion(TipoMarcaAcotacion tipo);
TipoMarcaAcotacion getTipoMarcaAcotacion();
// A segment coloured by layer on the current layer, unless texts are screen size.
void anadeSegmentoAcotacion(const Punto3D& p1, const Punto3D& p2);
// A text on the current layer (angle in radians, alignment 0 left, 1 centre,
// 2 right), or, when a text to join to is remembered, the text joined to that
// one with a line feed (after it for a direction >= 0, before it otherwise).
void anadeTextoAcotacion(const Punto3D& punto, double altura, double angulo, const std::string& texto, int alineacion);
// With screen-size texts: remembers the last figure of the current layer as
// the text to join to, when it is a text; otherwise forgets any.
void recuerdaTextoAcotacion(int direccion);

// The ends of a mark as drawn, and whether its station text was made.
struct MarcaDibujada {
    bool dibujada = false;  // false when the station lies on no element
    Punto3D izquierda;      // PL and PR, exchanged when the text is turned
    Punto3D derecha;
    double angulo = 0.0;  // of the text, radians counter-clockwise from +X
    int32_t tipo = 0;     // the mark's bits after the turn (bit 2 flipped)
    bool conTexto = false;
};

// One mark at the station: a segment across the axis of longitud1 (centred)
// plus, with bit 1, longitud2 on one side, and with bit 1 the station text
// at its end on that side. Texts are left out when the setting
// "AcotacionMTEXT" is not 0.
MarcaDibujada dibujaMarca(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala);
// The singular mark of vertex i: its side from the curves that meet there,
// its station text and the labels of the element that ends and the one that
// starts at it.
void dibujaPuntoSingular(const Eje& eje, int i);
// The singular mark at the station on side s (-1 left turn, 0 none, +1
// right turn) with the two labels (an empty label is left out).
void dibujaMarcaSingular(const Eje& eje, const MarcaConf& marca, double pk, double altura, double escala, int s,
                         const std::string& antes, const std::string& despues);

// Draws the annotation of the axis up to hasta into the annotation
// container, on the one layer named in the settings or (capasPorTipo not 0)
// on the layers "Marcas cortas", "Marcas largas" and "Puntos singulares",
// each deleted and made again with the colour "ColorAcotacionEje". Marks
// the annotation as drawn. False, with nothing drawn and nothing changed,
// when the mark spacing is refused (see calculaMarcasAcotacion).
bool dibujaAcotacion(Eje& eje, double desde, double hasta);

// Which marks an annotation makes, and what it tells of them: only the marks
// whose station lies between pkMin and pkMax (both included) are drawn, and
// when `estaciones` is given, it receives per kind (TipoMarcaAcotacion) the
// station of every figure put on that kind's layer, in layer order (the
// marks of a kind go in increasing station, so these are sorted).
struct TramoAcotacion {
    double pkMin = -HUGE_VAL;
    double pkMax = HUGE_VAL;
    std::vector<double>* estaciones = nullptr;  // an array of three
};
// dibujaAcotacion with the marks of the stretch alone: the same figures the
// whole annotation makes for those marks.
bool dibujaAcotacion(Eje& eje, double desde, double hasta, const TramoAcotacion& tramo);
