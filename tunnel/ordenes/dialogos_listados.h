#pragma once
// The listings of surveyed points, of developed perimeters and surfaces,
// and of over-break and under-break areas and volumes. Each computes its
// rows once, shows them in a dialog with their totals, and prints the same
// rows (destination, fields, output) every time "imprimir" is pressed while
// the dialog stays open.
#include "tunnel/listados/listados_tunel.h"
#include "tunnel/model/cubicacion.h"
#include "tunnel/model/transversales.h"

#include <string>
#include <vector>

namespace galerix {

class ImplDialogoDCL;

// "ListadoDePuntos": the points of the project's points file.
class ListadoPuntos {
public:
    // Computes and shows the listing: the dialog's closing status, 0 when a
    // file of the project is missing or cannot be read.
    int muestra();

    std::vector<PuntoListado> puntos;
};

// The set-up of the area and volume listings ("ConfigListadoAreas",
// "ListadoDeVolumenesET"). Accepted, it keeps its values as settings of
// section "Tunel" and the chosen measured file in the project.
class DialogoConfigListadoAreas {
public:
    DialogoConfigListadoAreas();
    int muestraAreas() { return muestra("ConfigListadoAreas"); }
    int muestraVolumenes() { return muestra("ListadoDeVolumenesET"); }
    // Reads the measured file again and shows its chainage range.
    void cargaFichero(ImplDialogoDCL& d);
    // Reads the tiles into the fields and the settings, stores the file in
    // the project; false when the project could not be written.
    bool acepta(ImplDialogoDCL& d);

    double pkInicial, pkFinal, epsilonMaximo, cotaClip;
    int incluirRodadura;
    std::string ficheroPerfiles;
    ListaTransversales transversales;

private:
    int muestra(const char* dialogo);
};

// What both listings take from their set-up.
struct ParametrosListado {
    double pkInicial = 0, pkFinal = 0, cotaClip = -10, epsilonMaximo = 5;
    int incluirRodadura = 0;
    void copia(const DialogoConfigListadoAreas& d) {
        pkInicial = d.pkInicial;
        pkFinal = d.pkFinal;
        cotaClip = d.cotaClip;
        epsilonMaximo = d.epsilonMaximo;
        incluirRodadura = d.incluirRodadura;
    }
    // Reads the project's road and measured profiles and visits each profile
    // of the range, under the progress meter; false when something could not
    // be read (already said).
    bool recorre(const VisitaPerfil& visita) const;
};

// "ListadoAreas": developed perimeters and surfaces between profiles.
class ListadoAreas : public ParametrosListado {
public:
    int muestra();
    std::vector<FilaArea> resultados;
};

// "ListadoDeVolumenes": over-break, under-break and excavated areas and the
// volumes between profiles.
class ListadoVolumenes : public ParametrosListado {
public:
    int muestra();
    std::vector<FilaVolumen> resultados;
};

}  // namespace galerix
