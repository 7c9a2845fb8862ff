/*
 * Sends each message to the installed answerer, which is not told the parent window, or to
 * wxMessageBox when there is none.
 */
#include "canvas/mensajes.h"

#include <wx/msgdlg.h>

namespace {
RespuestaMensaje& respuesta() {
    static RespuestaMensaje r;
    return r;
}
}  // namespace

int muestraMensajeModal(const wxString& texto, const wxString& titulo, long estilo, wxWindow* padre) {
    if (respuesta())
        return respuesta()(texto, titulo, estilo);
    return wxMessageBox(texto, titulo, estilo, padre);
}

void setRespuestaMensajes(RespuestaMensaje r) { respuesta() = std::move(r); }
