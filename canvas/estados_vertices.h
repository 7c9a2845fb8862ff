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
// - The target is kept by serial number and looked up in the canvas's
//   drawing at each event. When the drawing no longer holds it (rebuilt by
//   an editor while the tool waited, or the figure deleted), the tool
//   quietly forgets it and any window or first vertex it had, and takes the
//   event as it takes one without a target: a click is a pick, a typed point
//   does nothing. Its prompt asks for a polyline again from then on.

#include "canvas/estados_seleccion.h"
#include "cad/figura.h"

#include <cstdint>

// Whether a figure can be a vertex tool's target.
bool cualificaObjetivo(const cad::Figura* figura, bool soloPolilinea);

// A vertex tool built on `Base` (Estado or EstadoSeleccion) and its target.
template <class Base>
class EstadoConObjetivo : public Base {
public:
    using Base::Base;

    // The target while the canvas's drawing holds it; none before a pick and
    // once the drawing lost it.
    cad::Figura* getObjetivo() const { return this->figuraDelDibujo(objetivo_); }

protected:
    // Whether a target was chosen (it may have been lost since).
    bool hayObjetivo() const { return objetivo_ != 0; }
    void setObjetivo(const cad::Figura* figura) { objetivo_ = figura == nullptr ? 0 : figura->getSerie(); }
    // The target for the event at hand, none without one. A target the
    // drawing lost is forgotten and the tool set back to wait for a pick
    // (pierdeObjetivo).
    cad::Figura* objetivoVigente() {
        cad::Figura* objetivo = getObjetivo();
        if (objetivo == nullptr && objetivo_ != 0) {
            objetivo_ = 0;
            pierdeObjetivo();
        }
        return objetivo;
    }
    // Back to step 0; a tool with more to drop adds it.
    virtual void pierdeObjetivo() { this->setPaso(0); }

private:
    uint64_t objetivo_ = 0;
};

class EstadoInsertaVertices : public EstadoConObjetivo<EstadoSeleccion> {
public:
    EstadoInsertaVertices();
    Estado* clona() const override { return new EstadoInsertaVertices(*this); }
    void inicia() override;
    void botonSoltado(int x, int y) override;
    void procesaCoordenadas(const Punto3D& p, bool absoluto) override;
    wxString getMensaje() override;
};

class EstadoEliminaVertices : public EstadoConObjetivo<Estado> {
public:
    EstadoEliminaVertices();
    Estado* clona() const override { return new EstadoEliminaVertices(*this); }
    void inicia() override;
    void termina() override;
    void botonSoltado(int x, int y) override;
    wxString getMensaje() override;
};

// The two tools that take a pair of vertices of the target polyline.
class EstadoParejaVertices : public EstadoConObjetivo<Estado> {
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
    wxString getNombre() const override;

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

class EstadoEliminaVentanaVertices : public EstadoConObjetivo<EstadoSeleccion> {
public:
    EstadoEliminaVentanaVertices();
    Estado* clona() const override { return new EstadoEliminaVentanaVertices(*this); }
    void inicia() override;
    void termina() override;
    void botonSoltado(int x, int y) override;
    wxString getMensaje() override;

protected:
    // The window being dragged goes too.
    void pierdeObjetivo() override;
};
