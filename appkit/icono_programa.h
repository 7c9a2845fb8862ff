#pragma once
// The window icon of each editor program: a square of the program's colour
// with a white sketch of what it edits (the axis in plan, the grade line, the
// cant diagram, the cross section), drawn at the sizes the desktop asks for.

#include <wx/iconbndl.h>

class wxTopLevelWindow;

enum class Programa { Ortivan, Lumbrex, Carvolt, Sectiva };

// The program's icon at 16, 32 and 48 pixels.
wxIconBundle iconoPrograma(Programa programa);

// Sets it as the window's icon.
void ponIconoPrograma(wxTopLevelWindow* ventana, Programa programa);
