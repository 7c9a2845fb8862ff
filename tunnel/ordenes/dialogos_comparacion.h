#pragma once
// The dialogs of the comparison of two cross-section files:
// "ComparaTransversales" chooses the two files and the chainage range (a
// file is read only when a new one is chosen); "VolumenTransversales"
// computes the areas between the profiles at every chainage present in
// both files and the volumes between them, shows and prints them, and
// closes with status 2 when the user asks for the drawing.
#include "tunnel/model/comparacion_transversales.h"
#include "tunnel/model/transversales.h"

#include <limits>
#include <string>
#include <vector>

namespace galerix {

class ImplDialogoDCL;

class DialogoComparaTransversales {
public:
    // 1 accepted, 0 cancelled.
    int muestra();
    // Loads the files newly chosen and refreshes names, ranges, the common
    // range (the first file's chainages that pair with the second's, else
    // the overlap of both ranges) and "aceptar" (both files set).
    void actualiza(ImplDialogoDCL& d);
    // The chainage range; false, after an alert naming it, when a file holds
    // no profile (the dialog stays open).
    bool acepta(ImplDialogoDCL& d);
    // Runs the file dialog for file 1 or 2; a cancel changes nothing.
    void eligeFichero(ImplDialogoDCL& d, int cual);

    std::string fichero1, fichero2;
    ListaTransversales transversales1, transversales2;
    double pkInicial = std::numeric_limits<double>::max();
    double pkFinal = -std::numeric_limits<double>::max();
    bool cambiado1 = false, cambiado2 = false;
};

class DialogoVolumenTransversales {
public:
    DialogoVolumenTransversales(double pkIni, double pkFin, const ListaTransversales* primera,
                                const ListaTransversales* segunda)
        : pkInicial(pkIni), pkFinal(pkFin), transversales1(primera), transversales2(segunda) {}
    // Computes the rows, then runs the dialog: 2 after "dibujar".
    int muestra();
    // The rows to the listing framework; the dialog stays open.
    void imprime() const;
    // The list's lines: each row, preceded from the second on by the line of
    // the chainage step and the volumes since the previous row.
    std::vector<std::string> lineasLista() const;
    double totalVolumenFuera() const;
    double totalVolumenDentro() const;

    std::vector<FilaComparacion> resultados;
    double pkInicial, pkFinal;
    const ListaTransversales* transversales1;
    const ListaTransversales* transversales2;
};

}  // namespace galerix
