#pragma once
// The host's window: a drawing view, a command line with its history, the
// menus loaded by the modules, and the progress meter in the status bar.
#include "host/sesion.h"

#include <functional>
#include <string>
#include <vector>

class wxFrame;
class wxFileDialog;

namespace anfitrion {

class Guion;

// Alerts and questions go through these, so tests can answer them.
extern std::function<void(const std::string&)> muestraAlertaVentana;
extern std::function<int(const std::string&, const std::string&, int)> preguntaVentana;
// Shows a module's file dialog (ShowModal): its answer.
extern std::function<int(wxFileDialog&)> muestraDialogoFicheroVentana;
extern std::function<void(const std::string&, const std::string&)> avisoVentana;
// Opens a help page: the desktop's opener started from an argument vector.
extern std::function<void(const std::string&)> ayudaVentana;

// Makes the window over the session (the window becomes the session's front end).
wxFrame* creaVentanaAnfitrion(Sesion& s);
// Types a line on the window's command line (as if Enter was pressed).
void escribeEnLineaDeOrdenes(wxFrame* ventana, const std::string& linea);
// A click on the drawing view at a pixel, and the Escape key (tests).
void clicEnVista(wxFrame* ventana, int x, int y);
void escapeEnVentana(wxFrame* ventana);
void ruedaEnVista(wxFrame* ventana, int x, int y, int giro);
// Chooses the menu item of that label (mnemonics aside); false when the menu
// bar has none.
bool eligeMenu(wxFrame* ventana, const std::string& etiqueta);
// The titles of the menu bar's pull-downs, mnemonics aside.
std::vector<std::string> titulosMenus(wxFrame* ventana);
// The history of the command line.
std::string historialVentana(wxFrame* ventana);
// The lines the session logged through the window (failures of modules'
// callbacks among them), oldest first.
std::vector<std::string> registroVentana(wxFrame* ventana);

// Runs a script in the window's session with the script's own answers to
// prompts, file choosers and dialogs; the window takes over again after it
// (with the menus the script loaded). False when a line is not understood.
bool ejecutaGuionEnVentana(wxFrame* ventana, Guion& g, std::string& error);

// What the program does once the toolkit has started: the toolkit's and
// GTK's own texts in Spanish whatever the system's locale, and '.' as the
// decimal point.
void ajustaToolkitAnfitrion();

// Starts the toolkit, opens the drawing, loads the modules and runs the
// window. With `guardarEn`, "Guardar" saves the drawing to that file. With a
// start-up script, the script runs first with its own answers (a project
// opened, a drawing made) and the window takes over from where it ends.
int ejecutaVentana(Sesion& s, int argc, char** argv, const std::string& dibujo, const std::vector<std::string>& modulos,
                   const std::string& guardarEn = std::string(), Guion* inicio = nullptr);

// Shows one dialog of a DCL file for a look (with `captura`, a picture of it
// is saved and the dialog closes). 0 when it was shown.
int muestraDialogoDcl(int argc, char** argv, const std::string& fichero, const std::string& dialogo,
                      const std::string& captura);

}  // namespace anfitrion
