#pragma once
// The clipboard data object that carries figures, as their buffer records,
// under the clipboard format "cad::Figuras": one figure as its plain record,
// several as the list record of cad/portapapeles.h.

#include <wx/dataobj.h>

#include <memory>
#include <vector>

namespace cad {

class Figura;

class FiguraData : public wxDataObject {
public:
    static constexpr const char* FORMATO = "cad::Figuras";

    // Keeps a copy of the figure (none when none is given).
    explicit FiguraData(const Figura* figura = nullptr);
    // Keeps a copy of each figure, in order.
    explicit FiguraData(const std::vector<const Figura*>& figuras);
    ~FiguraData() override;

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formatos, Direction dir = Get) const override;
    // The size of the held figures' record for the figure format, else 0
    // (0 too without figures).
    size_t GetDataSize(const wxDataFormat& formato) const override;
    // Writes the held figures' record; false for another format or without
    // a figure. The buffer holds GetDataSize bytes.
    bool GetDataHere(const wxDataFormat& formato, void* datos) const override;
    // Replaces the held figures (the old ones are deleted) by those read
    // from the `longitud` bytes; false, with no figure held, when they are
    // not one whole record of either form (another kind of data, a record
    // cut short or of a custom figure).
    bool SetData(const wxDataFormat& formato, size_t longitud, const void* datos) override;

    size_t getNumFiguras() const { return figuras_.size(); }
    // The first figure held (none without figures), which the object keeps.
    const Figura* getFigura() const { return figuras_.empty() ? nullptr : figuras_.front().get(); }
    const Figura* getFigura(size_t i) const { return i < figuras_.size() ? figuras_[i].get() : nullptr; }
    // Hands the first figure held to the caller, who then owns it; the
    // others stay.
    Figura* tomaFigura();
    // Hands every figure held to the caller.
    std::vector<std::unique_ptr<Figura>> tomaFiguras();

private:
    std::vector<const Figura*> vista() const;

    wxDataFormat formato_;
    std::vector<std::unique_ptr<Figura>> figuras_;
};

}  // namespace cad
