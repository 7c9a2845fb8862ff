/*
 * Runs, reverses and weighs the undo steps of a drawing. One kind of step passes a number to the
 * container's history, which does the work; the other looks its figures up by serial number, moves
 * them and then lets its base class set the modified flag. A Do that returns false keeps the
 * command out of the wxCommandProcessor it is submitted to. Applicability is asked separately, and
 * one set of serial numbers can answer for many steps.
 */
#include "cad/wx/comandos_canvas.h"

#include "cad/contenedor.h"
#include "cad/figura.h"

#include <algorithm>

// --- SeriesFiguras ---

bool SeriesFiguras::contiene(uint64_t serie) const {
    // The set is filled once and never refreshed, so an instance serves only while the container's
    // figures stay the same.
    if (!leidas_) {
        auto anota = [this](const CapaFiguras& capa) {
            for (const cad::Figura* f : capa.getFiguras())
                series_.insert(f->getSerie());
        };
        for (int i = 0; i < contenedor_.getNumCapas(); ++i)
            anota(*contenedor_.getCapa(i));
        anota(contenedor_.getExpropiadas());
        leidas_ = true;
    }
    return series_.count(serie) != 0;
}

// --- ComandoCanvas ---

bool ComandoCanvas::esAplicable(const SeriesFiguras&) const { return true; }

// The added one counts the terminator: "Traslada Figura" has 15 characters, so 16 are charged.
size_t ComandoCanvas::memoriaNombre() const { return (m_commandName.length() + 1) * sizeof(wxChar); }

// Here sizeof sees only this class, so a subclass with fields of its own has to override this to
// count them.
size_t ComandoCanvas::getMemoria() const { return sizeof(*this) + memoriaNombre(); }

// --- ComandoContenedor ---

ComandoContenedor::ComandoContenedor(ContenedorFiguras* contenedor, const wxString& nombre)
    : ComandoCanvas(nombre), contenedor_(contenedor) {}

bool ComandoContenedor::Do() {
    if (contenedor_ == nullptr)
        return false;
    HistorialComandos& historial = contenedor_->getHistorial();
    // Zero means no step claimed yet; a failed claim leaves it zero, so another run would try to
    // claim again.
    if (paso_ == 0) {
        // The tool has just recorded its edit: nothing to run, only to name.
        paso_ = historial.reclamaPaso();
        return paso_ != 0;
    }
    return historial.rehacePaso(paso_);
}

bool ComandoContenedor::Undo() { return contenedor_ != nullptr && contenedor_->getHistorial().deshacePaso(paso_); }

bool ComandoContenedor::esAplicable(const SeriesFiguras&) const {
    return contenedor_ != nullptr && contenedor_->getHistorial().tienePaso(paso_);
}

// --- ComandoFigura ---

ComandoFigura::ComandoFigura(ContenedorFiguras* contenedor, const char* nombre)
    : ComandoCanvas(nombre == nullptr ? wxString() : wxString::FromUTF8(nombre)),
      contenedor_(contenedor),
      modificado_(contenedor->estaModificado()) {}

bool ComandoFigura::Do() {
    contenedor_->setModificado(true);
    return true;
}

bool ComandoFigura::Undo() {
    contenedor_->setModificado(modificado_);
    return true;
}

// --- ComandoTrasladaFigura ---

ComandoTrasladaFigura::ComandoTrasladaFigura(ContenedorFiguras* contenedor, const std::vector<cad::Figura*>& figuras,
                                             const Punto3D& desplazamiento)
    : ComandoFigura(contenedor, "Traslada Figura"), desplazamiento_(desplazamiento) {
    series_.reserve(figuras.size());
    for (const cad::Figura* f : figuras)
        series_.push_back(f->getSerie());
}

bool ComandoTrasladaFigura::traslada(const Punto3D& d) {
    const std::vector<cad::Figura*> figuras = contenedor_->buscaFigurasPorSerie(series_);
    // All figures are checked before the first one moves, so a refusal never leaves some of them
    // displaced.
    if (std::find(figuras.begin(), figuras.end(), nullptr) != figuras.end())
        return false;
    for (cad::Figura* f : figuras)
        f->traslada(d);
    return true;
}

// The move comes first: if it fails, && skips the base call and the modified flag stays untouched.
bool ComandoTrasladaFigura::Do() { return traslada(desplazamiento_) && ComandoFigura::Do(); }

bool ComandoTrasladaFigura::Undo() { return traslada(desplazamiento_ * -1.0) && ComandoFigura::Undo(); }

bool ComandoTrasladaFigura::esAplicable(const SeriesFiguras& vivas) const {
    return std::all_of(series_.begin(), series_.end(), [&](uint64_t s) { return vivas.contiene(s); });
}

size_t ComandoTrasladaFigura::getMemoria() const {
    return sizeof(*this) + series_.capacity() * sizeof(uint64_t) + memoriaNombre();
}
