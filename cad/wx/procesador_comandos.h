#pragma once
// The one undo entry point of a drawing: every canvas that shows the drawing
// undoes and redoes through it, whichever canvas recorded the step. The
// drawing owns it (ContenedorFiguras::setHistorialAnexo) and it goes with the
// drawing, so nothing is kept by the drawing's address.
//
// Rules:
// - Its steps (ComandoCanvas) name figures by serial number, history steps
//   by number and canvases by weak reference. Whenever the drawing loses
//   figures or history steps (cleared or rebuilt, a layer deleted, steps
//   dropped) it drops every step that can no longer be applied, and it
//   checks again before each undo and redo, so no step reaches a freed
//   figure and the menu never offers a step of a drawing that is gone.
// - A step that names another drawing is refused.
// - A new step drops the steps that could be redone, and the history's redo
//   steps with them (only those steps reached them).
// - Its steps and the history's records share the drawing's undo memory
//   limit ("MemoriaDeshacerMB" of section "Dibujo", 512 MB by default): past
//   it the oldest steps go, never the newest. When its oldest steps go, the
//   history steps they named go too; when the history drops its oldest steps,
//   the steps here that named them go, with every older one.

#include "cad/historial.h"

#include <wx/cmdproc.h>

class ContenedorFiguras;

class ProcesadorComandos : public wxCommandProcessor, public HistorialAnexo {
public:
    // The drawing's processor, made and given to the drawing on first use.
    static ProcesadorComandos& de(ContenedorFiguras& contenedor);

    explicit ProcesadorComandos(ContenedorFiguras& contenedor);
    ~ProcesadorComandos() override;

    bool Undo() override;
    bool Redo() override;
    void Store(wxCommand* comando) override;
    void ClearCommands() override;

    void purga() override;
    size_t getMemoria() const override { return memoria_; }

protected:
    bool DoCommand(wxCommand& comando) override;

private:
    // Deletes one step, keeping the current and saved marks on the list.
    void quita(wxList::compatibility_iterator nodo);
    // Drops the oldest steps while both lists hold more than the limit.
    void recorta();
    static size_t memoriaDe(const wxCommand* comando);

    ContenedorFiguras& contenedor_;
    size_t memoria_ = 0;
    bool recortando_ = false;  // purges asked meanwhile wait for the end
    bool purgaPendiente_ = false;
};
