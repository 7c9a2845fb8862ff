#pragma once
// Helpers for tests that open real windows (run inside an X server).

#include <functional>
#include <string>

class wxFileDialog;
class wxGrid;
class wxWindow;

namespace pruebas {

// Processes the toolkit's events until the condition holds or the time runs
// out; answers whether it held.
bool esperaHasta(const std::function<bool()>& condicion, int milisegundos = 5000);

// Processes the pending events for about the given time.
void procesaEventos(int milisegundos = 50);

// Saves what the window shows on screen (frame and decorations left out) as
// a PNG file, for a person to look at; false when it could not be written.
// With QUORVEL_CAPTURAS set to a folder, capturaSiSePide saves it there under
// the given name, and does nothing otherwise.
bool capturaVentana(wxWindow* ventana, const std::string& ruta);

// Answers a file dialog as a user does: it is shown and, once the chooser
// has read its folder, takes the path and is accepted (wxID_OK); with an
// empty path it is shown and cancelled (wxID_CANCEL).
int respondeDialogoFichero(wxFileDialog& dialogo, const std::string& ruta);
void capturaSiSePide(wxWindow* ventana, const std::string& nombre);

// Types the text (UTF-8) into a cell of the grid as its own text editor takes
// it: the cell's editor is opened, given the text, and closed, which commits
// it as Return does. False when the cell's editor did not open.
bool escribeEnCelda(wxGrid* grid, int fila, int columna, const std::string& texto);

}  // namespace pruebas
