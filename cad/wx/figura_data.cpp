#include "cad/wx/figura_data.h"

#include "cad/figura.h"
#include "cad/portapapeles.h"
#include "cad/registro.h"

namespace cad {

FiguraData::FiguraData(const Figura* figura)
    : formato_(wxString::FromUTF8(FORMATO)), figura_(figura != nullptr ? figura->clona() : nullptr) {}

FiguraData::~FiguraData() = default;

wxDataFormat FiguraData::GetPreferredFormat(Direction) const { return formato_; }

size_t FiguraData::GetFormatCount(Direction) const { return 1; }

void FiguraData::GetAllFormats(wxDataFormat* formatos, Direction) const { formatos[0] = formato_; }

size_t FiguraData::GetDataSize(const wxDataFormat& formato) const {
    if (formato != formato_ || !figura_)
        return 0;
    return figura_->getTamanoDatos();
}

bool FiguraData::GetDataHere(const wxDataFormat& formato, void* datos) const {
    if (formato != formato_ || !figura_ || datos == nullptr)
        return false;
    EscritorBytes escritor(datos, figura_->getTamanoDatos());
    figura_->guardaDatos(escritor);
    return escritor.ok();
}

bool FiguraData::SetData(const wxDataFormat& formato, size_t longitud, const void* datos) {
    if (formato != formato_)
        return false;
    // Any program on the display may offer this format: the bytes are read
    // within the length given, never trusted further.
    figura_.reset(creaFiguraDeDatos(datos, longitud));
    return figura_ != nullptr;
}

}  // namespace cad
