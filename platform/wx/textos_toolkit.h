#pragma once
// The toolkit's and GTK's own texts (stock buttons, the file chooser, message
// boxes) in a program's language whatever the system's locale: every program
// with windows (the editors and the CAD host) calls this once the toolkit
// has started.

namespace plataforma {

// The toolkit's stock labels and GTK's texts in the language (a wx language
// id; Spanish by default): the toolkit's own catalogue is loaded when no
// catalogue of the program is, and the C library's message language is set
// (LC_MESSAGES and LANGUAGE), never its number format. Without the Spanish
// locale or GTK's catalogues the texts stay as they are.
void textosDelToolkitEnIdioma(int idioma);

}  // namespace plataforma
