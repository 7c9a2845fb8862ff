/*
 * Moves a colour between a picker and a text. TransferToWindow records in mostrado_ what the
 * picker then shows, and TransferFromWindow compares with it before writing the text.
 */
#include "appkit/validador_color.h"

#include "cad/color.h"

#include <wx/clrpicker.h>

namespace {
wxString htmlDe(const wxColour& color) {
    return wxString::FromUTF8(ColorRGBA(color.Red(), color.Green(), color.Blue()).getHtml());
}
}  // namespace

bool ValidadorColor::TransferToWindow() {
    auto* selector = dynamic_cast<wxColourPickerCtrl*>(GetWindow());
    if (selector == nullptr || texto_ == nullptr)
        return false;
    ColorRGBA color;
    if (color.setHtml(std::string(texto_->utf8_str())))
        selector->SetColour(wxColour(color.getR(), color.getG(), color.getB()));
    // Read back from the picker, not from texto_, so a text that setHtml rejects still records the
    // colour really showing.
    mostrado_ = htmlDe(selector->GetColour());
    return true;
}

bool ValidadorColor::TransferFromWindow() {
    auto* selector = dynamic_cast<wxColourPickerCtrl*>(GetWindow());
    if (selector == nullptr || texto_ == nullptr)
        return false;
    const wxString actual = htmlDe(selector->GetColour());
    if (!texto_->empty() || actual != mostrado_)
        *texto_ = actual;
    return true;
}
