#pragma once
// The dialogs of the centre-deviation listing: "DesviacionDialog" chooses
// the measured cross-section file and the chainage range, and stores the
// file in the project when accepted; "ListadoDesviacionDialog" shows the
// fitted centre of every profile, prints them as a listing and closes with
// status 2 when the user asks for the drawing.
#include <limits>
#include <string>
#include <vector>

namespace galerix {

class ImplDialogoDCL;

class DialogoDesviacion {
public:
    int muestra();
    // Shows the file's name, the file's chainage range and enables
    // "aceptar" exactly when a file is chosen.
    void cargaFichero(ImplDialogoDCL& d);
    // Reads the range and makes the file the project's measured profiles;
    // false, with the alert, when the project cannot hold it (a file of
    // another folder) or cannot be saved: the dialog stays open.
    bool acepta(ImplDialogoDCL& d);

    double pkInicial = std::numeric_limits<double>::max();
    double pkFinal = -std::numeric_limits<double>::max();
    std::string ficheroPerfiles;
};

// The fitted centre of one measured profile.
struct FilaDesviacion {
    double pk = 0;
    double desplazamientoCentro = 0;  // from the axis, positive to the right
    double alturaCentro = 0;          // above the grade line
    double xCentro = 0, yCentro = 0, zCentro = 0;
    double radioMedio = 0;
};

class ListadoDesviacion {
public:
    explicit ListadoDesviacion(std::vector<FilaDesviacion> filas) : filas_(std::move(filas)) {}
    // 2 after "dibujar", else the status of the dialog's own buttons.
    int muestra();
    // The rows to the listing framework; the dialog stays open.
    void imprime() const;
    // The list's line of a row.
    static std::string lineaLista(const FilaDesviacion& f);
    const std::vector<FilaDesviacion>& filas() const { return filas_; }

private:
    std::vector<FilaDesviacion> filas_;
};

}  // namespace galerix
