#pragma once
// Writer of ASCII DXF drawings of release 12 (AC1009): a HEADER with the
// version, one LAYER table, ENTITIES (points, lines, circles, polylines and
// texts) and the end-of-file marker. It writes forward only: define every
// layer, open the entities, select a layer before its entities, close the
// entities, then close the writer with cierra(). Misuse of that order throws a
// `const char*` naming the method.
//
// The file is saved whole or not at all: it replaces the target only when it
// was closed with the section and any polyline finished and every write
// reached the disk. cierra() says whether that happened; destroying an open
// writer never throws: it ends a complete drawing quietly and drops an
// unfinished one. Lines end in LF; texts and layer names are written in the
// Windows-1252 code page that R12 readers assume (a character outside it as
// \U+XXXX).

#include "cad/color.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plataforma {
class FicheroSeguro;
}

// A layer name as DXF files hold it: blanks and dots become '_', and so do
// line breaks, which would break the file's line structure.
std::string limpiaNombreCapa(const std::string& nombre);

class ExportaDXF {
public:
    static constexpr int POR_CAPA = 256;  // entity colour taken from its layer
    static constexpr int CERRADA = 1;     // polyline flags
    static constexpr int TRES_D = 8;

    // Opens the file and defines layer "0" with colour 7; writes nothing yet.
    explicit ExportaDXF(const char* fichero);
    ~ExportaDXF();
    ExportaDXF(const ExportaDXF&) = delete;
    ExportaDXF& operator=(const ExportaDXF&) = delete;

    // Defines a layer (refused once the header is written). A name already
    // defined (after cleaning) keeps its first colour. A packed colour must be
    // passed as a ColorRGBA: a plain integer is a colour index, and one
    // outside 0 to 256 is refused like every colour index below: the writer
    // records the reason (getMensaje) and the drawing will not be kept.
    void setCapa(const char* nombre, int color);
    void setCapa(const std::string& nombre, int color);
    void setCapa(const std::string& nombre, ColorRGBA color);
    // Selects the layer of the following entities; writes the header first.
    void setCapa(const std::string& nombre);
    bool existeCapa(const std::string& nombre) const;

    void inicioEntidades();
    void finEntidades();

    // Colour: an index 0 to 255, or POR_CAPA to leave it to the layer.
    void punto(double x, double y, int color);
    void punto(double x, double y, double z, int color);
    void circulo(double x, double y, double radio, int color);
    void linea(double x1, double y1, double x2, double y2, int color);
    void linea(double x1, double y1, double z1, double x2, double y2, double z2, int color);
    void inicioPolilinea(int banderas, int color);
    // Always writes the colour, as the nearest index.
    void inicioPolilinea(int banderas, ColorRGBA color);
    // A vertex of a two-dimensional polyline, with the bulge of the segment
    // that starts at it (tan of a quarter of its included angle).
    void verticePolilinea(double x, double y, double curvatura);
    // A vertex of a three-dimensional polyline. (Both forms take three reals,
    // so they cannot share one name.)
    void verticePolilinea3D(double x, double y, double z);
    void finPolilinea();
    // One TEXT per line of the text ('\n' separates lines; the last line
    // stands on the given point, the others above it along the text's upward
    // direction). Angle in degrees; alignment 0 left, 1 centre, 2 right: the
    // given point is where the text starts, its centre or its end.
    void texto(const std::string& texto, double x, double y, double z, double altura, double angulo, int alineacion);

    // Ends the file and puts it in place. Throws the unfinished-file message
    // when a polyline or the entities section is still open (the file is then
    // dropped on destruction). True only when the whole drawing reached the
    // target; later calls answer the same.
    bool cierra();

    // False once any write failed, the file could not be created, a number to
    // write was not finite, or an entity was refused half written.
    bool correcto() const { return correcto_; }
    // Why the drawing failed, where the writer itself refused something (a
    // colour index out of range); empty otherwise.
    const std::string& getMensaje() const { return mensaje_; }

private:
    void escribe(const std::string& texto);
    void escribe(const char* texto, size_t n);
    // Hands the gathered text to the file.
    void vuelca();
    void grupo(int codigo, std::string_view valor);
    void grupoEntero(int codigo, int valor);
    void grupoReal(int codigo, double valor);
    void escribeCabecera();
    void grupoCapa();
    void grupoColor(int color);
    // False, with the failure recorded, for a colour index outside 0 to 256.
    bool indiceValido(int color, const std::string& donde);
    void falla(const std::string& mensaje);
    void compruebaSinPolilinea(const char* mensaje) const;
    void textoLinea(const std::string& linea, double x, double y, double z, double altura, double angulo,
                    int alineacion);

    std::unique_ptr<plataforma::FicheroSeguro> fichero_;
    std::vector<std::pair<std::string, int>> capas_;
    std::string capaActual_;
    std::string grupoCapaActual_;  // the layer group of the current layer, as written
    std::string pendiente_;        // text not yet handed to the file
    bool cabeceraEscrita_ = false;
    bool entidadesAbiertas_ = false;
    bool polilineaAbierta_ = false;
    int banderasPolilinea_ = 0;
    bool correcto_ = true;
    std::string mensaje_;
    bool cerrado_ = false;
    // Exceptions in flight when the writer was made: more at destruction means
    // the drawing was abandoned half-way, and it must not replace the target.
    int excepcionesAlCrear_ = std::uncaught_exceptions();
    bool resultadoCierre_ = false;
};
