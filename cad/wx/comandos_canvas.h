#pragma once
// The undo steps that a canvas's command processor holds for the figure
// model, kept in step with the container's own history: ComandoContenedor
// replays the history (a tool first records its edit there, then submits
// one of these), ComandoFigura keeps the container's modified flag, and
// ComandoTrasladaFigura moves figures.

#include "roadlib/punto3d.h"

#include <wx/cmdproc.h>

#include <vector>

class ContenedorFiguras;

namespace cad {
class Figura;
}

class ComandoContenedor : public wxCommand {
public:
    ComandoContenedor(ContenedorFiguras* contenedor, const wxString& nombre);
    // Redoes the history's newest undone record (nothing at submission:
    // the tool's record has just been inserted).
    bool Do() override;
    bool Undo() override;

private:
    ContenedorFiguras* contenedor_;
};

class ComandoFigura : public wxCommand {
public:
    ComandoFigura(ContenedorFiguras* contenedor, const char* nombre);
    // Marks the container modified.
    bool Do() override;
    // Puts back the flag the container had when the command was built.
    bool Undo() override;

protected:
    ContenedorFiguras* contenedor_;
    bool modificado_;
};

class ComandoTrasladaFigura : public ComandoFigura {
public:
    ComandoTrasladaFigura(ContenedorFiguras* contenedor, const std::vector<cad::Figura*>& figuras,
                          const Punto3D& desplazamiento);
    bool Do() override;
    bool Undo() override;

private:
    std::vector<cad::Figura*> figuras_;
    Punto3D desplazamiento_;
};
