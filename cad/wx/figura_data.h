#pragma once
// The clipboard data object that carries one figure, as its buffer record,
// under the clipboard format "cad::Figuras".

#include <wx/dataobj.h>

#include <memory>

namespace cad {

class Figura;

class FiguraData : public wxDataObject {
public:
    static constexpr const char* FORMATO = "cad::Figuras";

    // Keeps a copy of the figure (none when none is given).
    explicit FiguraData(const Figura* figura = nullptr);
    ~FiguraData() override;

    wxDataFormat GetPreferredFormat(Direction dir = Get) const override;
    size_t GetFormatCount(Direction dir = Get) const override;
    void GetAllFormats(wxDataFormat* formatos, Direction dir = Get) const override;
    // The held figure's record size for the figure format, else 0.
    size_t GetDataSize(const wxDataFormat& formato) const override;
    // Writes the held figure's record; false for another format or without
    // a figure. The buffer holds GetDataSize bytes.
    bool GetDataHere(const wxDataFormat& formato, void* datos) const override;
    // Replaces the held figure (the old one is deleted) by the figure read
    // from the `longitud` bytes; false, with no figure held, when they hold
    // none (another kind of data, a record cut short or of a custom figure).
    bool SetData(const wxDataFormat& formato, size_t longitud, const void* datos) override;

    // The figure held, which the object keeps.
    const Figura* getFigura() const { return figura_.get(); }
    // Hands the figure held to the caller, who then owns it.
    Figura* tomaFigura() { return figura_.release(); }

private:
    wxDataFormat formato_;
    std::unique_ptr<Figura> figura_;
};

}  // namespace cad
