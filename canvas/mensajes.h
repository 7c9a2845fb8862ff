#pragma once
// The one way the canvas and its tools show a modal message box, so that a
// test (or a scripted run) can answer it instead of a person.

#include <wx/string.h>

#include <functional>

class wxWindow;

using RespuestaMensaje = std::function<int(const wxString& texto, const wxString& titulo, long estilo)>;

// Shows the box (wxMessageBox), or asks the installed answerer.
int muestraMensajeModal(const wxString& texto, const wxString& titulo, long estilo, wxWindow* padre = nullptr);
// Installs an answerer for every later box; an empty one shows boxes again.
void setRespuestaMensajes(RespuestaMensaje respuesta);
