#pragma once
// The cant table drawn as figures: the left and the right cross-fall as two
// polylines over the stations, an ordinate and a value label at every row,
// a station label under every row and the zero line from the first to the
// last station; and an edited cant polyline read back into the table.
//
// A station pk with cross-fall c (percent) is the drawing point
// (pk * escalaX, c * escalaY, 0). The two cant polylines carry the tags
// 'PIzq' and 'PDer' (their figure attribute), by which the editor finds them.

#include "editors/superelevation/nucleo/config_peralte.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class CapaFiguras;
class ContenedorFiguras;
namespace cad {
class Figura;
class Lineas;
class Polilinea;
class Texto;
}  // namespace cad
namespace ejes {
class Peralte;
}

// A four-character constant, the first letter in the most significant byte.
constexpr int32_t cuatroLetras(const char (&s)[5]) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(s[0])) << 24 |
                                static_cast<uint32_t>(static_cast<unsigned char>(s[1])) << 16 |
                                static_cast<uint32_t>(static_cast<unsigned char>(s[2])) << 8 |
                                static_cast<uint32_t>(static_cast<unsigned char>(s[3])));
}

class DiagramaPeralte {
public:
    static constexpr int32_t TAG_IZQUIERDO = cuatroLetras("PIzq");
    static constexpr int32_t TAG_DERECHO = cuatroLetras("PDer");

    // The settings are read from `ajustes` (the defaults when it is null) now
    // and again at every drawing call, so a changed colour shows at the next
    // build. The store must outlive the record.
    DiagramaPeralte(double escalaX, double escalaY, bool alturaEnPixels, const AlmacenPeralte* ajustes = nullptr);

    // Creates each missing layer (P.K., ordinates, zero line, left, right)
    // with colour index 7, visible; existing layers are left as they are.
    void iniciaContenedor(ContenedorFiguras* contenedor) const;
    // Ordinates, value labels, station labels, the zero line and the colours
    // of the ordinate and station-label layers. An empty table draws nothing.
    void dibujaAcotaciones(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const;
    // The two cant polylines, selectable and tagged, and their layers' colours.
    void dibujaPeraltes(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const;
    // Draws rows `desde` to `hasta` again in a drawing these two calls made
    // for a table of as many rows: their labels, the ordinates, the zero
    // line when an end row is among them, and the rows' points of the
    // ordinates and the two cant lines; every other figure is kept. Each new
    // figure (a model figure, which `sustituye` takes) replaces the figure
    // at its index in its layer; the ordinates and the cant lines have their
    // points moved in place, unless one is picked or `lineasNuevas` asks
    // for new ones. False, nothing changed, when the drawing is not laid out
    // as they lay it out (the caller then draws it whole).
    using Sustitucion = std::function<void(CapaFiguras& capa, int indice, cad::Figura* nueva)>;
    bool redibujaFilas(const ejes::Peralte& tabla, int desde, int hasta, ContenedorFiguras* contenedor,
                       const Sustitucion& sustituye, bool lineasNuevas = false) const;
    // Moves a drawing-unit label off its line: up by half its height, or down
    // by one and a half heights when it lies below the zero line.
    static void colocaTexto(cad::Texto* texto, double altura);
    // Each vertex in order sets one side of the entry at the vertex's X:
    // value = Y / escalaY (ejes::Peralte::setPeralteIzquierdo/Derecho).
    static void leeIzquierdo(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla);
    static void leeDerecho(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla);

    std::string capaIzquierdo;
    std::string capaDerecho;
    std::string capaPK;
    std::string capaAcotacion;
    std::string capaEje;
    double alturaTexto;
    double escalaX;
    double escalaY;
    bool alturaEnPixels;

private:
    // The labels of one row: its left and right values and its station.
    struct TextosFila {
        cad::Texto* izquierdo;
        cad::Texto* derecho;
        cad::Texto* estacion;
    };
    TextosFila textosFila(double pk, double izquierdo, double derecho, const ConfigPeralte& c) const;
    cad::Lineas* ordenadas(const ejes::Peralte& tabla) const;
    cad::Lineas* lineaCero(const ejes::Peralte& tabla) const;
    std::pair<cad::Polilinea*, cad::Polilinea*> polilineas(const ejes::Peralte& tabla) const;

    ConfigPeralte leeAjustes() const;
    cad::Texto* creaTexto(double x, double y, const std::string& texto) const;

    const AlmacenPeralte* ajustes_;
};
