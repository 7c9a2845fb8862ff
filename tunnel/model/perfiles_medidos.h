#pragma once
// Measured profiles: the points of the survey's points file, each with its
// chainage, offset and depth below the grade line, grouped into cross
// sections either by chainage or by the profile name of their code, ordered
// along the tunnel's outline, thinned to one per chainage interval and
// delivered as a cross-section list.
#include "tunnel/model/avance.h"
#include "models/evaluador_rasante.h"
#include "roadlib/eje_transformado.h"
#include "tunnel/model/transversales.h"

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace galerix {

struct PuntoPerfil {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double pk = 0.0;
    double desplazamiento = 0.0;
    double difCota = 0.0;
    double desviacion = 0.0;
    std::string nombre;
    std::string codigo;
};

using PuntosPerfil = std::vector<PuntoPerfil>;

// Appends the points of every line with an id and three coordinates (pieces
// split at runs of commas, blanks and tabs; a fifth piece is the code), in
// file order; lines of any length. False when the file does not open.
bool leePuntosPerfil(const char* ruta, PuntosPerfil& puntos);
bool leePuntosPerfil(const std::string& ruta, PuntosPerfil& puntos);

// Chainage, offset and grade-line elevation minus z of every point (a point
// that does not project on the axis gets the chainage -1). With the incline
// flag the chainage is the foot of the normal to the grade line. Shows its
// progress (28,1,37) through `avance`, a step a point.
void calculaPKPuntos(const EjeTransformado& eje, const EvaluadorRasante& rasante, bool inclinar, PuntosPerfil& puntos,
                     Avance& avance);

// Value rounded to a multiple of the interval, halves upward.
double redondeaAIntervalo(double valor, double intervalo);

// The points of one profile, as (offset, elevation), in the order of the
// tunnel outline: a ring along the top from left to right and back along the
// bottom, closed by a copy of its first point; an open profile starts after
// its widest gap.
std::vector<std::pair<double, double>> ordenaPuntosPerfil(const std::vector<std::pair<double, double>>& puntos,
                                                          bool cerrado);

class CalculadorPerfiles {
public:
    using Progreso = void (*)(int indice, int total);

    CalculadorPerfiles(double pkInicial, double pkFinal, uint32_t numeroPuntosMin, bool incluirNoMultiplos,
                       bool perfilCerrado);

    void setProgreso(Progreso p) { progreso = p; }
    // Groups the points of the chainage window into profiles within the
    // tolerance of their centre; appends the kept profiles to the list.
    void calculaAutomaticos(const PuntosPerfil& puntos, double intervalo, double tolerancia, bool redondear,
                            ListaTransversales& salida);
    // One profile per code (the profile name), in chainage order.
    void calculaManuales(const PuntosPerfil& puntos, double intervalo, bool redondear, ListaTransversales& salida);

    int getNumPerfiles() const { return static_cast<int>(perfiles.size()); }
    const PuntosPerfil& getPerfil(int i) const;
    // The grouping step alone: replaces the profiles by the points of the
    // window grouped by chainage, each ordered along the outline.
    void agrupaPorPK(const PuntosPerfil& puntos, double tolerancia);
    // The same by the profile name of the points' codes, in chainage order,
    // without the window (but see setVentanaPorAnillos).
    void agrupaPorNombre(const PuntosPerfil& puntos);

    // From now on the chainage window keeps or leaves out whole rings, by
    // the ring's chainage (getPKAnillo) within half a millimetre, in both
    // modes, instead of single points: the points of a ring measured at
    // 99.9996 and 100.0004 all stay with a window starting at 100.000.
    void setVentanaPorAnillos(double intervalo, bool redondear);
    // A ring's chainage as the output writes it: its mean, rounded to the
    // interval when rounding was asked for in setVentanaPorAnillos.
    double getPKAnillo(const PuntosPerfil& perfil) const;
    bool anilloEnVentana(const PuntosPerfil& perfil) const;

    double pkInicial;
    double pkFinal;
    uint32_t numeroPuntosMin;
    bool incluirNoMultiplos;
    bool perfilCerrado;
    Progreso progreso = nullptr;
    std::list<PuntosPerfil> perfiles;

private:
    void ordenaPerfiles();
    void regularizaPK(double origen, double intervalo);
    void generaTransversales(ListaTransversales& salida, double intervalo, bool redondear) const;
    void terminaCalculo(double intervalo, bool redondear, ListaTransversales& salida);
    void dejaAnillosDeLaVentana();

    bool ventanaPorAnillos_ = false;
    double intervaloAnillos_ = 0.0;
    bool redondearAnillos_ = false;
};

// Chainages written with three decimals stand for everything within half
// a millimetre of them.
constexpr double TOLERANCIA_VENTANA_PK = 0.0005;
// Whether the chainage lies in [pkInicial, pkFinal] within that tolerance
// (never when pkFinal < pkInicial).
bool estaEnVentanaPK(double pk, double pkInicial, double pkFinal);

// Mean chainage of a profile's points, in point order.
double getPKMedio(const PuntosPerfil& perfil);

}  // namespace galerix
