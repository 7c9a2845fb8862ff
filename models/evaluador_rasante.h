#pragma once
// A read-only snapshot of a grade line for many elevation queries in a row
// (the drawing, the analysis tool, the status line). It copies the vertices
// once, decides the curve kind once and finds the stretch of a station by
// bisection: a query reads no setting, allocates nothing and costs O(log n).
//
// Its rules differ on purpose from `cotaRasante`: no 0.001 margins at the
// curve ends (and the curves of the end vertices count), its own vote (a tie
// is parabolic, no setting is read), equal stations give the largest double
// as grade, and outside the grade line the elevation and the grades are 0.

#include "models/rasante.h"

#include <vector>

class EvaluadorRasante {
public:
    enum { CIRCULAR = 0, PARABOLICO = 1 };  // note: not the coding of Rasante::TipoAcuerdo

    EvaluadorRasante();
    explicit EvaluadorRasante(const Rasante& rasante);
    EvaluadorRasante(const EvaluadorRasante& otro) = default;
    EvaluadorRasante& operator=(const EvaluadorRasante& otro) = default;
    // Moved, not copied, when a new snapshot replaces the last one.
    EvaluadorRasante(EvaluadorRasante&& otro) noexcept = default;
    EvaluadorRasante& operator=(EvaluadorRasante&& otro) noexcept = default;

    // Appends copies of the grade line's vertices, then decides the kind;
    // answers it.
    int copiaVertices(const Rasante& rasante);

    int getNumVertices() const { return static_cast<int>(vertices_.size()); }
    // The vertex at an index; a zeroed vertex outside the range.
    const vrasante_t& getVertice(int i) const;
    int getTipo() const { return tipo_; }
    double getPKInicial() const;
    double getPKFinal() const;
    bool contiene(double pk) const;

    // Index i of the stretch [pk[i], pk[i+1]] that holds the station, by
    // bisection over [primero, fin); -1 outside the grade line. The last
    // station belongs to the last stretch.
    int buscaTramo(double pk, int primero, int fin) const;

    // Elevation with vertical curves; 0 outside the grade line.
    double getCota(double pk) const;
    // Grade of the straight stretch that holds the station; 0 outside.
    double getPendienteTangente(double pk) const;
    // getCota(pk + 1) - getCota(pk), or 0 when either lies outside.
    double getPendiente(double pk) const;

    // The station of the grade-line point whose normal passes through the
    // point (pk, z), found by bisection to 0.0005; the largest double when
    // pk lies outside the grade line.
    double proyecta(double pk, double z) const;
    // The vote over the interior vertices: CIRCULAR only with more circular
    // votes than parabolic ones.
    int decideTipo() const;

private:
    // A circular curve as the evaluator sees it: from s to e on the circle
    // (cx, cy, radio); `signo` -1 for a crest.
    struct Circulo {
        bool existe = false;
        double s = 0.0;
        double e = 0.0;
        double cx = 0.0;
        double cy = 0.0;
        double radio = 0.0;
        int signo = -1;
    };

    double pendiente(int a, int b) const;
    double cambioPendiente(int i) const;
    int signoCambio(int i) const;
    double cotaRecta(int i, double pk) const;
    double correccionParabolica(int i, double pk) const;
    double cotaCircular(int i, double pk) const;
    Circulo calculaCirculo(int v) const;

    void preparaConsultas();
    // The stretch of a station for the queries: through the slices, else
    // by bisection.
    int tramoDe(double pk) const;

    int tipo_ = PARABOLICO;
    std::vector<vrasante_t> vertices_;
    // Made once with the vertices, so that a query touches little memory:
    // the stations alone (the bisection runs over them), the sign of every
    // vertex's change of grade, and the circles when the kind is circular.
    std::vector<double> estaciones_;
    std::vector<signed char> signos_;
    std::vector<Circulo> circulos_;
    // Equal slices of the station range, each with the first stretch that
    // can hold its stations: a query mostly looks at one or two stretches
    // and falls back to the bisection otherwise.
    std::vector<int> cubos_;
    double anchoCubo_ = 0.0;
};
