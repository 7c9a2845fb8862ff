#pragma once
// The vertex tools of the editing canvas: insert vertices into a polyline,
// delete them one by one, delete the run between two, delete those inside a
// window, swap two.
//
// Rules:
// - Each tool acts on one target figure, chosen by a pick or, when the tool
//   starts with exactly one figure selected, that figure. Either way the
//   figure must qualify: selectable and editable, and a polyline for the
//   tools that need one. A pre-selected figure that does not qualify is
//   unselected and the tool waits for a pick.
// - Each edit is one undo step of the history of the container that holds
//   the target.
// - Points are applied in the canvas's local coordinates (puntoLocal).

#include "canvas/estados_seleccion.h"

#include <vector>

// Whether a figure can be a vertex tool's target.
bool cualificaObjetivo(const cad::Figura* figura, bool soloPolilinea);

// The target figures of a vertex tool; the target is the first.
class ObjetivosVertices {
public:
    cad::Figura* getObjetivo() const { return objetivos_.empty() ? nullptr : objetivos_.front(); }

protected:
    std::vector<cad::Figura*> objetivos_;
};

class EstadoInsertaVertices : public EstadoSeleccion, public ObjetivosVertices {
public:
    EstadoInsertaVertices();
    Estado* clona() const override { return new EstadoInsertaVertices(*this); }
    void inicia() override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;
};

class EstadoEliminaVertices : public Estado, public ObjetivosVertices {
public:
    EstadoEliminaVertices();
    Estado* clona() const override { return new EstadoEliminaVertices(*this); }
    void inicia() override;
    void termina() override;
    void botonSoltado(int x, int y) override;
    wxString getMensaje() override;
};

// The two tools that take a pair of vertices of the target polyline.
class EstadoParejaVertices : public Estado, public ObjetivosVertices {
public:
    EstadoParejaVertices(const char* nombre, int id);
    void inicia() override;
    void termina() override;
    void botonSoltado(int x, int y) override;
    wxString getMensaje() override;

protected:
    virtual void opera(cad::Figura& figura, int primero, int segundo) = 0;
    virtual const char* nombrePaso() const = 0;
    virtual const char* mensajePaso(int paso) const = 0;

private:
    int primero_ = 0;
    int segundo_ = 0;
};

class EstadoEliminaRangoVertices : public EstadoParejaVertices {
public:
    EstadoEliminaRangoVertices();
    Estado* clona() const override { return new EstadoEliminaRangoVertices(*this); }

protected:
    void opera(cad::Figura& figura, int primero, int segundo) override;
    const char* nombrePaso() const override { return "Elimina rango vértices"; }
    const char* mensajePaso(int paso) const override;
};

class EstadoIntercambiaVertices : public EstadoParejaVertices {
public:
    EstadoIntercambiaVertices();
    Estado* clona() const override { return new EstadoIntercambiaVertices(*this); }

protected:
    void opera(cad::Figura& figura, int primero, int segundo) override;
    const char* nombrePaso() const override { return "Intercambia vértices"; }
    const char* mensajePaso(int paso) const override;
};

class EstadoEliminaVentanaVertices : public EstadoSeleccion, public ObjetivosVertices {
public:
    EstadoEliminaVentanaVertices();
    Estado* clona() const override { return new EstadoEliminaVentanaVertices(*this); }
    void inicia() override;
    void termina() override;
    void botonSoltado(int x, int y) override;
    wxString getMensaje() override;
};
