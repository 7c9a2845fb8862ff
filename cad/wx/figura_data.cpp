/*
 * Holds private clones of figures and turns them into clipboard bytes and back under a single
 * format. The constructors fill the vector by cloning, so the source figures may change or be
 * deleted afterwards. GetDataSize and GetDataHere measure and write what the vector holds, while
 * SetData reads bytes into that same vector. The toma methods pass ownership out, so whatever they
 * take no longer counts in a later size or write.
 */
#include "cad/wx/figura_data.h"

#include "cad/figura.h"
#include "cad/portapapeles.h"
#include "cad/registro.h"

#include <utility>

namespace cad {

FiguraData::FiguraData(const Figura* figura) : formato_(wxString::FromUTF8(FORMATO)) {
    if (figura != nullptr)
        figuras_.emplace_back(figura->clona());
}

FiguraData::FiguraData(const std::vector<const Figura*>& figuras) : formato_(wxString::FromUTF8(FORMATO)) {
    for (const Figura* f : figuras)
        if (f != nullptr)
            figuras_.emplace_back(f->clona());
}

FiguraData::~FiguraData() = default;

// The pointers are borrowed: they hold only until figuras_ is changed by SetData or a toma method.
std::vector<const Figura*> FiguraData::vista() const {
    std::vector<const Figura*> r;
    r.reserve(figuras_.size());
    for (const auto& f : figuras_)
        r.push_back(f.get());
    return r;
}

wxDataFormat FiguraData::GetPreferredFormat(Direction) const { return formato_; }

size_t FiguraData::GetFormatCount(Direction) const { return 1; }

void FiguraData::GetAllFormats(wxDataFormat* formatos, Direction) const { formatos[0] = formato_; }

size_t FiguraData::GetDataSize(const wxDataFormat& formato) const {
    if (formato != formato_)
        return 0;
    return tamanoDatosFiguras(vista());
}

bool FiguraData::GetDataHere(const wxDataFormat& formato, void* datos) const {
    if (formato != formato_ || figuras_.empty() || datos == nullptr)
        return false;
    const std::vector<const Figura*> figuras = vista();
    // The writer's bound comes from the same list that is written next, so size and content agree.
    EscritorBytes escritor(datos, tamanoDatosFiguras(figuras));
    return guardaDatosFiguras(figuras, escritor);
}

bool FiguraData::SetData(const wxDataFormat& formato, size_t longitud, const void* datos) {
    if (formato != formato_)
        return false;
    // Any program on the display may offer this format: the bytes are read
    // within the length given, never trusted further.
    return creaFigurasDeDatos(datos, longitud, figuras_);
}

Figura* FiguraData::tomaFigura() {
    if (figuras_.empty())
        return nullptr;
    // Released before the erase, which would otherwise delete the figure being handed over.
    Figura* f = figuras_.front().release();
    figuras_.erase(figuras_.begin());
    return f;
}

std::vector<std::unique_ptr<Figura>> FiguraData::tomaFiguras() { return std::exchange(figuras_, {}); }

}  // namespace cad
