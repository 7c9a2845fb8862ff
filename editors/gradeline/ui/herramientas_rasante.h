#pragma once
// The grade-line editor's canvas tools. The profile shows stations along x
// and elevations along y stretched by the canvas's scale per axis (the
// vertical exaggeration): a world point divided axis by axis by that scale
// is (station, elevation, 0).
//   EstadoAnalisisRasante   tells the station, elevation and grade under the
//                           mouse (a snapshot of the grade line);
//   PuntoPasoRasante        makes the curve of the nearest vertex pass
//                           through a clicked point;
//   InsertaVerticesRasante  inserts a vertex at a clicked point on a
//                           straight grade;
//   EstadoRasante           takes clicked points, kept in station order, as
//                           a polyline that becomes the new grade line.
// Refusals are message boxes titled "Rasante" (through muestraModal). The
// pass point and the insertion send the canvas event 12 after a change;
// the polyline tool inserts its polyline (attribute 'rasm') and sends 1
// when it ends.

#include "canvas/estado.h"
#include "canvas/estado_estaciones.h"
#include "canvas/gl/figuras_gl.h"
#include "models/evaluador_rasante.h"

class Rasante;

class EstadoAnalisisRasante : public Estado {
public:
    explicit EstadoAnalisisRasante(const Rasante* rasante);
    EstadoAnalisisRasante(const EstadoAnalisisRasante& otro);

    Estado* clona() const override;
    void activa() override;
    void mueveRaton(int x, int y) override;
    wxString getMensaje() override;

    // What a mouse move at this world point does.
    void analiza(const Punto3D& mundo);
    bool esValido() const { return valido_; }
    double getPK() const { return pk_; }
    double getCota() const { return cota_; }
    double getPendiente() const { return pendiente_; }

private:
    EvaluadorRasante evaluador_;
    Punto3D raton_;
    bool valido_ = false;
    double pk_ = 0.0, cota_ = 0.0, pendiente_ = 0.0;
};

class PuntoPasoRasante : public Estado {
public:
    // The second pointer is always null.
    PuntoPasoRasante(Rasante* rasante, void* otro = nullptr);
    PuntoPasoRasante(const PuntoPasoRasante& otro);

    Estado* clona() const override;
    void botonSoltado(int x, int y) override;
    // p is (station, elevation, 0).
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

    bool fueRehusado() const { return rehusado_ != 0; }

private:
    Rasante* rasante_;
    void* otro_ = nullptr;
    unsigned char rehusado_ = 0;
};

class InsertaVerticesRasante : public Estado {
public:
    InsertaVerticesRasante(Rasante* rasante, void* otro = nullptr);
    InsertaVerticesRasante(const InsertaVerticesRasante& otro);

    Estado* clona() const override;
    void botonSoltado(int x, int y) override;
    // p is (station, elevation, 0).
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;

    bool fueRehusado() const { return rehusado_ != 0; }

private:
    Rasante* rasante_;
    void* otro_ = nullptr;
    unsigned char rehusado_ = 0;
};

class EstadoRasante : public EstadoPolilineaEstaciones {
public:
    enum { ID_BORRA_ULTIMO = 5999 };

    explicit EstadoRasante(int32_t atributo);
    // The clone starts with no points.
    EstadoRasante(const EstadoRasante& otro);

    Estado* clona() const override;
    wxString getMensaje() override;
    void muestraMenu(wxMenu* menu, wxWindow* ventana) override;

    // Deletes the vertex of the highest station.
    void borraUltimo();

private:
    void borraUltimoMenu(wxCommandEvent& evento);
};
