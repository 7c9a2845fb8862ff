#include "canvas/comando_vista.h"

#include "canvas/canvas_gl.h"

#include <wx/intl.h>

ComandoVista::ComandoVista(CanvasGL* canvas)
    : wxCommand(true, wxGetTranslation(wxString::FromUTF8("Zoom/Posición"))), canvas_(canvas) {}

bool ComandoVista::Do() {
    if (despues_.valido) {
        canvas_->setDatosVista(despues_);
        canvas_->Refresh(false);
        return true;
    }
    despues_ = canvas_->getDatosVista();
    antes_ = canvas_->getUltimaVistaRegistrada();
    canvas_->setUltimaVistaRegistrada(despues_);
    return true;
}

bool ComandoVista::Undo() {
    if (antes_.valido) {
        canvas_->setDatosVista(antes_);
        canvas_->Refresh(false);
    }
    return true;
}
