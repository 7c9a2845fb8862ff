/*
 * Keeps one list of undo steps for a drawing and holds it in agreement with the drawing's own
 * history. Store drops the redo branch, appends the step and trims the oldest ones by memory; Undo
 * and Redo first purge the steps that no longer apply, then leave the work to wxCommandProcessor.
 * Each single removal goes through quita, which keeps the list marks and the memory count right.
 * Trimming can make the history ask for a purge, so two flags put that purge off until the trim
 * has ended.
 */
#include "cad/wx/procesador_comandos.h"

#include "cad/contenedor.h"
#include "cad/wx/comandos_canvas.h"

#include <algorithm>
#include <memory>

// An attached object of another type counts as none and is replaced by a new processor.
ProcesadorComandos& ProcesadorComandos::de(ContenedorFiguras& contenedor) {
    if (auto* propio = dynamic_cast<ProcesadorComandos*>(contenedor.getHistorialAnexo()))
        return *propio;
    auto nuevo = std::make_unique<ProcesadorComandos>(contenedor);
    ProcesadorComandos& procesador = *nuevo;
    contenedor.setHistorialAnexo(std::move(nuevo));
    return procesador;
}

ProcesadorComandos::ProcesadorComandos(ContenedorFiguras& contenedor)
    : wxCommandProcessor(-1), contenedor_(contenedor) {}

ProcesadorComandos::~ProcesadorComandos() = default;

size_t ProcesadorComandos::memoriaDe(const wxCommand* comando) {
    if (const auto* propio = dynamic_cast<const ComandoCanvas*>(comando))
        return propio->getMemoria();
    // An estimate for commands of other classes: the object plus its name and terminator, so a
    // name of 9 characters counts as 10 wxChar.
    return sizeof(wxCommand) + (comando->GetName().length() + 1) * sizeof(wxChar);
}

bool ProcesadorComandos::DoCommand(wxCommand& comando) {
    const auto* propio = dynamic_cast<const ComandoCanvas*>(&comando);
    // A step that names no drawing is let through; only one naming a different drawing is refused.
    if (propio != nullptr && propio->getContenedor() != nullptr && propio->getContenedor() != &contenedor_)
        return false;
    return wxCommandProcessor::DoCommand(comando);
}

// The marks are moved before the node is erased, or they would point at freed memory. Removing the
// first node while it is current leaves a null mark, which means there is nothing to undo.
void ProcesadorComandos::quita(wxList::compatibility_iterator nodo) {
    if (nodo == m_currentCommand)
        m_currentCommand = nodo->GetPrevious();
    if (nodo == m_lastSavedCommand)
        m_lastSavedCommand = wxList::compatibility_iterator();
    auto* comando = static_cast<wxCommand*>(nodo->GetData());
    // The size is asked for again and may differ from the one added in Store; the min stops the
    // unsigned count at 0 instead of wrapping. With 100 counted and 150 reported, 100 is
    // subtracted.
    memoria_ -= std::min(memoria_, memoriaDe(comando));
    m_commands.Erase(nodo);
    delete comando;
}

void ProcesadorComandos::Store(wxCommand* comando) {
    wxCHECK_RET(comando, "ProcesadorComandos::Store sin orden");
    bool habiaRehacer = false;
    // A null current mark means every step was undone, so the whole list is the redo branch. With
    // steps A, B, C and A current, B and C go.
    auto nodo = m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst();
    while (nodo) {
        auto siguiente = nodo->GetNext();
        quita(nodo);
        habiaRehacer = true;
        nodo = siguiente;
    }
    m_commands.Append(comando);
    m_currentCommand = m_commands.GetLast();
    memoria_ += memoriaDe(comando);
    if (habiaRehacer)
        contenedor_.getHistorial().olvidaRehacer();
    recorta();
    SetMenuStrings();
}

void ProcesadorComandos::ClearCommands() {
    wxCommandProcessor::ClearCommands();
    memoria_ = 0;
}

void ProcesadorComandos::recorta() {
    HistorialComandos& historial = contenedor_.getHistorial();
    const size_t limite = historial.getLimiteMemoria();
    recortando_ = true;
    uint64_t olvidado = 0;
    // The current step and the last one left are kept even when they alone exceed the limit.
    while (memoria_ + historial.getMemoria() > limite && m_commands.GetCount() > 1 &&
           m_commands.GetFirst() != m_currentCommand) {
        auto primero = m_commands.GetFirst();
        if (const auto* c = dynamic_cast<const ComandoContenedor*>(static_cast<wxObject*>(primero->GetData())))
            olvidado = std::max(olvidado, c->getPaso());
        quita(primero);
    }
    // Paso 0 stands for no history step, so 0 here means that none of the dropped steps named one.
    if (olvidado != 0)
        historial.olvidaHasta(olvidado);
    recortando_ = false;
    if (purgaPendiente_)
        purga();
}

void ProcesadorComandos::purga() {
    if (recortando_) {
        purgaPendiente_ = true;
        return;
    }
    purgaPendiente_ = false;
    // A history step dropped for the memory limit takes every older step
    // here with it, as the oldest steps of one list would go.
    const uint64_t olvidado = contenedor_.getHistorial().getUltimoOlvidado();
    // The last node naming a forgotten step marks the cut. With pasos 3, 0, 5, 8 and olvidado 5,
    // the cut is the third node and the first three go, the 0 included.
    wxList::compatibility_iterator corte;
    for (auto nodo = m_commands.GetFirst(); nodo; nodo = nodo->GetNext()) {
        const auto* c = dynamic_cast<const ComandoContenedor*>(static_cast<wxObject*>(nodo->GetData()));
        if (c != nullptr && c->getPaso() != 0 && c->getPaso() <= olvidado)
            corte = nodo;
    }
    if (corte) {
        for (bool ultimo = false; !ultimo;) {
            auto primero = m_commands.GetFirst();
            // Compared before quita, which frees the node.
            ultimo = primero == corte;
            quita(primero);
        }
    }
    // Collected once for the whole pass, which can remove steps from anywhere in the list and not
    // just its old end.
    const SeriesFiguras vivas(contenedor_);
    for (auto nodo = m_commands.GetFirst(); nodo;) {
        auto siguiente = nodo->GetNext();
        const auto* c = dynamic_cast<const ComandoCanvas*>(static_cast<wxObject*>(nodo->GetData()));
        if (c != nullptr && !c->esAplicable(vivas))
            quita(nodo);
        nodo = siguiente;
    }
    SetMenuStrings();
}

bool ProcesadorComandos::Undo() {
    // The purge may move the current mark back, so it has to come before the base class picks the
    // step to undo.
    purga();
    return wxCommandProcessor::Undo();
}

bool ProcesadorComandos::Redo() {
    purga();
    return wxCommandProcessor::Redo();
}
