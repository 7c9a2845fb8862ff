#pragma once
// The undo steps that the canvases record in a drawing's command processor
// (ProcesadorComandos, one per drawing): ComandoContenedor replays a step of
// the container's own history (a tool first records its edit there, then
// submits one of these), ComandoFigura keeps the container's modified flag,
// and ComandoTrasladaFigura moves figures.
//
// A step never keeps an address that an edit may free: figures are named by
// their serial numbers and looked up in the container each time, history
// steps by their numbers. A step whose figures or history step are gone
// says so (esAplicable) and its processor drops it.

#include "roadlib/punto3d.h"

#include <wx/cmdproc.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

class ContenedorFiguras;

namespace cad {
class Figura;
}

// The serial numbers of the figures a container holds (listed or parked),
// gathered on the first question: to ask about many steps at once in time
// linear in the drawing.
class SeriesFiguras {
public:
    explicit SeriesFiguras(const ContenedorFiguras& contenedor) : contenedor_(contenedor) {}
    bool contiene(uint64_t serie) const;

private:
    const ContenedorFiguras& contenedor_;
    mutable std::unordered_set<uint64_t> series_;
    mutable bool leidas_ = false;
};

// A step of a drawing's undo as the canvases record it.
class ComandoCanvas : public wxCommand {
public:
    explicit ComandoCanvas(const wxString& nombre) : wxCommand(true, nombre) {}
    // False once what it changes is gone (figures deleted, the history step
    // dropped, the canvas closed); `vivas` answers for the figures of its
    // drawing.
    virtual bool esAplicable(const SeriesFiguras& vivas) const;
    // The drawing it changes; none for a step of the view alone.
    virtual const ContenedorFiguras* getContenedor() const { return nullptr; }
    // Bytes it holds, roughly: what keeping it costs against the drawing's
    // undo memory limit.
    virtual size_t getMemoria() const;

protected:
    size_t memoriaNombre() const;
};

class ComandoContenedor : public ComandoCanvas {
public:
    ComandoContenedor(ContenedorFiguras* contenedor, const wxString& nombre);
    // First run: takes the history's newest step as its own (refused, and so
    // never stored, when there is none or another step took it); later runs
    // redo that step.
    bool Do() override;
    // Undoes that step.
    bool Undo() override;
    bool esAplicable(const SeriesFiguras& vivas) const override;
    const ContenedorFiguras* getContenedor() const override { return contenedor_; }
    size_t getMemoria() const override { return sizeof(*this) + memoriaNombre(); }
    // The history step it names (0 before its first run).
    uint64_t getPaso() const { return paso_; }

private:
    ContenedorFiguras* contenedor_;
    uint64_t paso_ = 0;
};

class ComandoFigura : public ComandoCanvas {
public:
    ComandoFigura(ContenedorFiguras* contenedor, const char* nombre);
    // Marks the container modified.
    bool Do() override;
    // Puts back the flag the container had when the command was built.
    bool Undo() override;
    const ContenedorFiguras* getContenedor() const override { return contenedor_; }
    size_t getMemoria() const override { return sizeof(*this) + memoriaNombre(); }

protected:
    ContenedorFiguras* contenedor_;
    bool modificado_;
};

class ComandoTrasladaFigura : public ComandoFigura {
public:
    // Keeps the figures' serial numbers, not their addresses.
    ComandoTrasladaFigura(ContenedorFiguras* contenedor, const std::vector<cad::Figura*>& figuras,
                          const Punto3D& desplazamiento);
    // Both refuse, changing nothing, when some figure is no longer in the
    // container.
    bool Do() override;
    bool Undo() override;
    bool esAplicable(const SeriesFiguras& vivas) const override;
    size_t getMemoria() const override;

private:
    // Moves every figure by d; false, nothing moved, when one is gone.
    bool traslada(const Punto3D& d);

    std::vector<uint64_t> series_;
    Punto3D desplazamiento_;
};
