#pragma once
// What a GTK dialog on the screen says, read from the main loop while the
// dialog is modal (message boxes and file choosers that GTK draws itself).

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace pruebas {

// The dialog's title and every label and button text inside it.
struct TextosDialogo {
    std::string titulo;
    std::vector<std::string> textos;
    bool visto = false;
    std::string captura;  // where to save its picture, if anywhere
    int respuesta = GTK_RESPONSE_CANCEL;

    bool contiene(const std::string& t) const;
};

// A GLib source (g_timeout_add) over a TextosDialogo: once a dialog is
// mapped, reads it, saves its picture, and answers it with `respuesta`.
gboolean leeYCierra(gpointer datos);

}  // namespace pruebas
