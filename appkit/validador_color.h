#pragma once
// Binds a colour picker to a "#RRGGBB" text (the toolkit's generic validator
// knows no colour picker). An empty text stays empty until the user picks a
// colour, so "no colour" survives a round trip.

#include <wx/validate.h>

class ValidadorColor : public wxValidator {
public:
    explicit ValidadorColor(wxString* texto) : texto_(texto) {}
    ValidadorColor(const ValidadorColor& otro) : wxValidator(otro), texto_(otro.texto_) {}

    wxObject* Clone() const override { return new ValidadorColor(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* texto_;
    wxString mostrado_;  // the picker's colour when the text was last shown
};
