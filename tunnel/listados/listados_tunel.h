#pragma once
// The rows of the tunnel's listings of surveyed points, developed perimeters
// and surfaces, and areas and volumes, and their printed columns.
#include <string>
#include <vector>

namespace galerix {

// A surveyed point as the points listing shows it. A point that does not
// project onto the axis has no chainage, offset, height or deviation; one
// whose chainage the grade line does not cover has no height or deviation.
struct PuntoListado {
    std::string nombre, codigo;
    double x = 0, y = 0, z = 0;
    bool enEje = false;
    double pk = 0, desplazamiento = 0;
    bool conCota = false;
    double difCota = 0;
    bool conDesviacion = false;
    double desviacion = 0;
};

struct FilaArea {
    double pk = 0;
    double perimetro = 0;
    double superficie = 0;  // between this profile and the previous row
};

struct FilaVolumen {
    double pk = 0;
    double areaFuera = 0, areaDentro = 0, areaExcavada = 0;
    double volumenFuera = 0, volumenDentro = 0, volumenExcavado = 0;  // since the previous row
};

// Developed length of a measured section: the sum of the distances between
// consecutive points (offset, elevation).
double perimetroDesarrollado(const std::vector<std::pair<double, double>>& puntos);

// Appends a profile's row: the surface since the previous row is the mean of
// both perimeters times the distance between them.
void anadeFilaArea(std::vector<FilaArea>& filas, double pk, double perimetro);
// Appends a profile's row: each volume since the previous row by the
// average-end-area rule.
void anadeFilaVolumen(std::vector<FilaVolumen>& filas, double pk, double areaFuera, double areaDentro,
                      double areaExcavada);

// Totals: the developed length adds every profile's perimeter; the surfaces
// and volumes add the intervals.
double totalPerimetro(const std::vector<FilaArea>& filas);
double totalSuperficie(const std::vector<FilaArea>& filas);
double totalVolumenFuera(const std::vector<FilaVolumen>& filas);
double totalVolumenDentro(const std::vector<FilaVolumen>& filas);
double totalVolumenExcavado(const std::vector<FilaVolumen>& filas);

// The lines of the listing dialogs' lists.
std::string lineaListaPunto(const PuntoListado& p);
std::vector<std::string> lineasListaAreas(const std::vector<FilaArea>& filas);
std::vector<std::string> lineasListaVolumenes(const std::vector<FilaVolumen>& filas);

// The rows sent to the listing framework (destination, fields, output).
void imprimeListadoPuntos(const std::vector<PuntoListado>& puntos);
void imprimeListadoAreas(const std::vector<FilaArea>& filas);
void imprimeListadoVolumenes(const std::vector<FilaVolumen>& filas);

}  // namespace galerix
