#pragma once
// How the kit talks to the user outside its own windows: every modal dialog,
// message box and file dialog of the kit (and of the editors) is shown through
// muestraModal, and every file is handed to the program the system associates
// with it through abreConAplicacion. Both can be replaced for the whole
// process, so tests answer the questions and see the launches without a
// person or a viewer.

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

class wxDialog;
class wxWindow;

// Shows the dialog modally and answers its return code. For a file dialog
// answered with wxID_OK, `ruta` (when given) receives the chosen path.
int muestraModal(wxDialog& dialogo, wxString* ruta = nullptr);

// The replacement takes the dialog and the path to fill; an empty function
// restores the toolkit's own modal run. Answers the previous one.
using RespuestaModal = std::function<int(wxDialog& dialogo, wxString* ruta)>;
RespuestaModal instalaRespuestaModal(RespuestaModal respuesta);

// A message box as the toolkit's wxMessageBox shows it (style: wxYES_NO,
// wxCANCEL, wxNO_DEFAULT, icon flags), through muestraModal. Answers wxYES,
// wxNO, wxOK or wxCANCEL.
int muestraMensaje(const wxString& texto, const wxString& titulo, long estilo, wxWindow* padre = nullptr);

// The choice of one of the lines a file offers for import: a single-choice
// dialog with the message `texto`, captioned "Importar". The 0-based index
// of the chosen line; -1 when the user cancels.
int eligeParaImportar(wxWindow* padre, const wxString& texto, const std::vector<std::string>& lineas);

// An import that failed: an error box with the text and, on a line of its
// own, the reason the reader gave (when it gave one).
void avisaImportacionFallida(const wxString& texto, const std::string& motivo, const wxString& titulo, wxWindow* padre);

// A file dialog (wxFD_OPEN or wxFD_SAVE flags) named "filedlg"; true with the
// chosen path in `ruta` when the user confirmed, false and `ruta` untouched
// when not.
bool pideFichero(wxWindow* padre, const wxString& mensaje, const wxString& filtro, long estilo, wxString& ruta);

// Starting another program: always an argument vector, never a command line
// that a shell would read. The default runs it without waiting; true when it
// started.
using Lanzador = std::function<bool(const std::vector<wxString>& argumentos)>;
Lanzador instalaLanzador(Lanzador lanzador);
bool lanzaPrograma(const std::vector<wxString>& argumentos);

// Opens a file with the application the system associates with its
// extension. Tells the user (and answers false) when the path has no file
// name ("No se ha podido abrir el fichero creado:\n%s") or when no program is
// known for the extension ("No se ha encontrado una aplicación para abrir el
// fichero:\n%s").
bool abreConAplicacion(const wxString& ruta);
