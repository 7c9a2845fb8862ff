#pragma once
// The sheet set-up of the deviation and comparison drawings
// ("DibujaDesviacion", "DibujaTransversales"): scale, text height, sheet
// format, profile grid and annotations, with a live count of sheets. Every
// reading of the tiles writes the settings at once, so a cancelled dialog
// keeps those of the last change. A text height of 0 or less is refused
// with an alert: "aceptar" then leaves the dialog open. A layout that does
// not fit a sheet (no profile, or a box of no size) disables "aceptar".
#include "tunnel/model/extension.h"
#include "tunnel/dibujo/dibujo_hojas.h"
#include "tunnel/model/transversales.h"

#include <string>
#include <vector>

namespace galerix {

class ImplDialogoDCL;

// The format of one profile to a sheet, with its graduated axes.
constexpr int FORMATO_REJILLA = 6;

// The layout arithmetic of both dialogs.
struct DisposicionHojas {
    int formato = 0;
    double escala = 100;
    int filas = 0, columnas = 0, numColumnas = 0, numHojas = 0;
    Extension hoja, areaDibujo, extensionPerfil;
    // N drawings of the box `extensionPerfil`: format 0 lays them out in
    // ⌊√N⌋ columns; a sheet format fits as many rows and columns as its
    // drawing area holds at the scale. False when none fits (also for an
    // empty box or one of no width or height).
    bool calcula(int n, const Vector<hoja_t>& formatos);
    // "%d (%dx%d)": sheets, rows and columns (format 6: one a sheet).
    std::string textoHojas(int n) const;

    // Where drawing i goes, the layout starting at the insertion point: the
    // centre of its cell. Format 0 puts the cells in `numColumnas` columns,
    // rows going down from the point; a sheet format fills each sheet's
    // drawing area row by row from the top, the sheets standing in
    // `numColumnas` columns 5 % of a sheet apart, the first with its lower
    // left corner at the point. `hoja` is the sheet's number (from 0) and
    // `origenHoja` its lower left corner; `primeraDeHoja` whether the
    // drawing opens its sheet.
    ::Punto3D centroCelda(int i, const ::Punto3D& insercion, int& numeroHoja, ::Punto3D& origenHoja,
                          bool& primeraDeHoja) const;
};

class DialogoDibujoHojas : public DisposicionHojas {
public:
    explicit DialogoDibujoHojas(const char* nombre);
    virtual ~DialogoDibujoHojas() = default;
    DialogoDibujoHojas(const DialogoDibujoHojas&) = delete;
    DialogoDibujoHojas& operator=(const DialogoDibujoHojas&) = delete;

    // 1 after "aceptar", 0 when cancelled.
    int muestra();
    // Reads the tiles and writes the settings; false, after the alert, for
    // a text height of 0 or less (the tiles after it are not read).
    bool leeDatos(ImplDialogoDCL& d);
    void actualizaHojas(ImplDialogoDCL& d);
    void cambiaFormato(ImplDialogoDCL& d);
    bool acepta(ImplDialogoDCL& d);

    double alturaTexto;
    int elementos = 0;
    int dibujarRejilla = 0;
    FormatosHoja formatos;

protected:
    struct Interruptor {
        const char* tile;
        const char* clave;
        int bit;
    };
    // The annotation toggles, in reading order.
    virtual std::vector<Interruptor> interruptores() const = 0;
    virtual int numeroPerfiles() const = 0;
    // The box one drawing needs, centred on the origin, with room for the
    // text lines under it.
    virtual Extension calculaExtension() const = 0;

private:
    void activaSegunFormato(ImplDialogoDCL& d) const;
    const char* nombre_;
    std::vector<double> escalas_;
    int numEscalas_ = 0;
};

// "DibujaDesviacion": the measured profiles of the centre-deviation listing.
class DialogoDibujaDesviacion : public DialogoDibujoHojas {
public:
    DialogoDibujaDesviacion();
    // The union of the profiles' boxes (or of `cajas` when given) grown by
    // 15 % about its centre, centred on the origin, lowered by 8 text heights.
    Extension calculaExtensionPerfil() const;

    ListaTransversales transversales;
    // The box of each drawing in offsets and elevations: the profile with
    // its design and its fitted circle, so that no cell overlaps the next.
    std::vector<Extension> cajas;

protected:
    std::vector<Interruptor> interruptores() const override;
    int numeroPerfiles() const override { return transversales.getNumTransversales(); }
    Extension calculaExtension() const override { return calculaExtensionPerfil(); }
};

// "DibujaTransversales": the sections of two files compared.
class DialogoDibujaTransversales : public DialogoDibujoHojas {
public:
    DialogoDibujaTransversales(const ListaTransversales* primera, const ListaTransversales* segunda);
    // The union of the comparison boxes of every pair of chainages within
    // 1.0 of each other, its upper corner scaled by 1.15, centred on the
    // origin, lowered by 8 text heights.
    Extension calculaExtensionMaxima() const;

    const ListaTransversales* transversales1;
    const ListaTransversales* transversales2;

protected:
    std::vector<Interruptor> interruptores() const override;
    int numeroPerfiles() const override { return transversales1 ? transversales1->getNumTransversales() : 0; }
    Extension calculaExtension() const override { return calculaExtensionMaxima(); }
};

}  // namespace galerix
