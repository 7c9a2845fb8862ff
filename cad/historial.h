#pragma once
// The undo history of a figure container: an undo list and a redo list of
// undo records (cad::ComandoBase), and groups that gather several records
// into one step.
//
// Invariants, which the model-based test checks after every step of long
// random runs against a list of snapshots of the drawing:
// - after an edit is recorded, undo brings back the drawing and the modified
//   flag as they were just before it, and redo as they were just after it;
// - each figure comes back on its own layer at its own position;
// - a new record (outside a group) drops everything that could be redone;
// - an edit that changes nothing (a record whose first redo did nothing, a
//   group left empty) is no step: it is dropped, the modified flag stays as
//   it was and the redo list is kept;
// - undo and redo on an empty list, or while a group is open, do nothing;
// - the records of both lists hold at most the memory limit (the setting
//   "MemoriaDeshacerMB" of section "Dibujo", 512 MB by default), together
//   with the drawing's other undo list (HistorialAnexo) when it has one and
//   the document's history of whole models when the drawing is told of it:
//   past it the oldest undo steps are dropped, never the newest; figures
//   parked for the dropped steps alone are deleted, never one that a kept
//   record names (so are those of redo steps that a new edit drops, once
//   enough gather);
// - every step on the lists has a number that no other step of the history
//   has had, so that a step of the other undo list can name it; whenever
//   steps are dropped the container is told, and tells that list.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

class ContenedorFiguras;

namespace cad {
class ComandoBase;
class ComandoGrupo;
class Figura;
}  // namespace cad

// An undo list kept beside a drawing's own history and owned by the drawing:
// the command processor through which every canvas showing the drawing
// undoes and redoes (cad/wx/procesador_comandos.h). Its steps name figures
// by serial number and history steps by number, never by address; whenever
// figures may have been deleted or history steps dropped, the drawing tells
// it, and it drops every step it can no longer apply. Its memory counts
// with the history's against the one undo limit.
class HistorialAnexo {
public:
    virtual ~HistorialAnexo() = default;
    // Drops the steps that can no longer be applied.
    virtual void purga() = 0;
    // Bytes its steps hold.
    virtual size_t getMemoria() const = 0;
};

class HistorialComandos {
public:
    HistorialComandos();
    // Deletes every record and open group; clears historialActivo when it
    // points here.
    ~HistorialComandos();
    HistorialComandos(const HistorialComandos&) = delete;
    HistorialComandos& operator=(const HistorialComandos&) = delete;

    // The container whose drawing the records change (bound once by the
    // container).
    void setContenedor(ContenedorFiguras* contenedor) { contenedor_ = contenedor; }
    ContenedorFiguras* getContenedor() const { return contenedor_; }

    // Takes the record, notes the container's modified flag in it and runs
    // its redo (which makes or confirms the change). Inside a group the
    // record joins the innermost open group; otherwise the redo list is
    // emptied and the record goes on the undo list. None is ignored.
    void insertaComando(cad::ComandoBase* comando);
    // Undoes the newest step and gives the container back the modified flag
    // it had before that step.
    void deshace();
    // Redoes the step undone last.
    void rehace();

    // Opens a group; a group opened while another is open is a step inside
    // that one.
    void iniciaGrupo();
    // Closes the innermost group without running it again (its records ran
    // when they were inserted): into the group around it, or, for the
    // outermost, onto the undo list after emptying the redo list. An empty
    // group is dropped: no step, the redo list stays. Without an open group
    // it does nothing.
    void terminaGrupo();
    // Drops the innermost open group with its records; their changes stay and
    // can no longer be undone.
    void cancelaGrupo();
    // Deletes every record of both lists; open groups stay.
    void borra();
    // Drops every open group, as cancelaGrupo does.
    void cancelaGrupos();

    // The memory limit in bytes; read from the settings on first use unless
    // set here. Setting it drops the oldest steps past it at once.
    void setLimiteMemoria(size_t bytes);
    size_t getLimiteMemoria() const;
    // Bytes held by the records of both lists, as they report it.
    size_t getMemoria() const { return memoria_; }
    // Undo steps dropped for the limit since the history was made.
    int getNumDescartados() const { return descartados_; }

    bool hayGrupoAbierto() const { return !grupos_.empty(); }
    int getNumDeshacer() const { return static_cast<int>(deshacer_.size()); }
    int getNumRehacer() const { return static_cast<int>(rehacer_.size()); }

    // --- Steps named by number (the other undo list's view of this one) ---
    // The number of the newest undo step, marked taken, when no one took it
    // yet; 0 otherwise (no step, or it was taken): each step is named by at
    // most one step of the other list.
    uint64_t reclamaPaso();
    // Whether the step is on either list.
    bool tienePaso(uint64_t numero) const;
    // Undoes steps, newest first, until that one is undone; true when it is
    // undone afterwards (it was already), false when it is on neither list
    // or a group is open.
    bool deshacePaso(uint64_t numero);
    // Redoes steps until that one is redone; true when it is done afterwards.
    bool rehacePaso(uint64_t numero);
    // Drops the undo steps up to that one, oldest first: the other list let
    // go of the steps that named them.
    void olvidaHasta(uint64_t numero);
    // Drops every redo step.
    void olvidaRehacer();
    // The newest step dropped for the memory limit (olvidaHasta included);
    // 0 when none was. Steps dropped otherwise (borra, a new edit dropping
    // redo steps) do not count.
    uint64_t getUltimoOlvidado() const { return ultimoOlvidado_; }

    // Adds every figure that a record (open groups included) refers to;
    // false when some record cannot tell, so that all must be kept.
    bool anotaFiguras(std::unordered_set<const cad::Figura*>& figuras) const;
    bool estaVacio() const { return deshacer_.empty() && rehacer_.empty() && grupos_.empty(); }

private:
    // A record with the memory it reported when it entered the lists.
    struct Paso {
        std::unique_ptr<cad::ComandoBase> comando;
        size_t memoria = 0;
        uint64_t numero = 0;
        bool reclamado = false;
    };

    bool modificado() const;
    void setModificado(bool modificado);
    void vaciaRehacer();
    // Tells the container (and through it the other undo list) that steps
    // were dropped.
    void avisaPerdida();
    enum class Lado { Ninguno, Deshacer, Rehacer };
    Lado ladoDe(uint64_t numero) const;
    // Drops the oldest undo steps while `sigue` says so, as the memory limit
    // does.
    template <typename Sigue>
    void descartaViejos(Sigue sigue);
    // Puts a finished step on the undo list and keeps the lists in the limit.
    void anadePaso(std::unique_ptr<cad::ComandoBase> comando);
    // Drops the oldest steps while the lists hold more than the limit.
    void recorta();

    std::vector<std::unique_ptr<cad::ComandoGrupo>> grupos_;  // open groups, innermost at the back
    ContenedorFiguras* contenedor_ = nullptr;
    std::deque<Paso> deshacer_;  // newest at the back
    std::vector<Paso> rehacer_;  // undone last at the back
    size_t memoria_ = 0;
    uint64_t ultimoNumero_ = 0;
    uint64_t ultimoOlvidado_ = 0;
    mutable size_t limite_ = 0;  // 0: not read yet
    int descartados_ = 0;
};

// The history that tools record grouped edits into, set by a tool just before
// it acts; none at start. A history being destroyed clears it, so it never
// names a freed history.
extern HistorialComandos* historialActivo;

// The history that an edit of the figure must be recorded in: that of the
// container holding it (in the drawing or parked), whatever historialActivo
// says, so that a record never lands in another drawing's history. None for
// a figure in no container; the edit then cannot be undone.
HistorialComandos* historialDeFigura(const cad::Figura* figura);
