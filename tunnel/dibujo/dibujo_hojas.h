#pragma once
// Profile sheets drawn into the host's drawing: lines of text under a
// drawing, the frame blocks of the sheet formats, the list of scales of a
// dialog and the graduated frame around one profile.
#include "host/codigos.h"
#include "host/dialogos.h"
#include "roadlib/punto3d.h"
#include "tunnel/dibujo/avisos.h"
#include "tunnel/model/extension.h"
#include "tunnel/model/hojas.h"
#include "tunnel/comun/vector.h"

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

class FormatosHoja : public Vector<hoja_t> {
public:
    // Reads the formats at once (lee).
    FormatosHoja();
    // Reads the formats again (leeFormatosHoja), alerting each one refused;
    // a file that is missing or does not open ends the command with its
    // reason. The number of formats.
    int lee();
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

// The drawing scales of "ESCALAS.DAT" (leeEscalas), at most MAX_ESCALAS; a
// file that is missing or does not open ends the command with its reason.
int leeEscalasDibujo(double* escalas);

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

}  // namespace galerix
