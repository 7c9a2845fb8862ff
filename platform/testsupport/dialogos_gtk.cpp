/*
 * Reads what a modal GTK dialog shows and then answers it, so that the code waiting on the dialog
 * can go on. leeYCierra is called again by the main loop until a dialog is mapped, then fills the
 * TextosDialogo, walking the widget tree through recogeTextos. That structure must outlive the
 * source, which holds a bare pointer to it.
 */
#include "platform/testsupport/dialogos_gtk.h"

#include <gtk/gtk.h>

namespace pruebas {

// Compares whole strings, so any mnemonic underscore or markup kept in a label must be in `t` too.
bool TextosDialogo::contiene(const std::string& t) const {
    for (const std::string& s : textos)
        if (s == t)
            return true;
    return false;
}

namespace {

void recogeTextos(GtkWidget* w, TextosDialogo& t) {
    if (GTK_IS_LABEL(w) && gtk_widget_get_visible(w))
        t.textos.emplace_back(gtk_label_get_label(GTK_LABEL(w)));
    // The label inside a button is usually a child widget, so the same text can be collected
    // twice.
    if (GTK_IS_BUTTON(w) && gtk_button_get_label(GTK_BUTTON(w)))
        t.textos.emplace_back(gtk_button_get_label(GTK_BUTTON(w)));
    if (GTK_IS_TREE_VIEW(w)) {
        GList* columnas = gtk_tree_view_get_columns(GTK_TREE_VIEW(w));
        for (GList* c = columnas; c; c = c->next)
            if (const char* titulo = gtk_tree_view_column_get_title(GTK_TREE_VIEW_COLUMN(c->data)))
                t.textos.emplace_back(titulo);
        // Frees the list's nodes; the columns still belong to the tree view.
        g_list_free(columnas);
    }
    if (GTK_IS_CONTAINER(w)) {
        GList* hijos = gtk_container_get_children(GTK_CONTAINER(w));
        for (GList* h = hijos; h; h = h->next)
            recogeTextos(GTK_WIDGET(h->data), t);
        g_list_free(hijos);
    }
}

}  // namespace

gboolean leeYCierra(gpointer datos) {
    auto& t = *static_cast<TextosDialogo*>(datos);
    GList* ventanas = gtk_window_list_toplevels();
    GtkWidget* dialogo = nullptr;
    // Without a break, the last mapped dialog in the list is taken.
    for (GList* v = ventanas; v; v = v->next)
        if (GTK_IS_DIALOG(v->data) && gtk_widget_get_mapped(GTK_WIDGET(v->data)))
            dialogo = GTK_WIDGET(v->data);
    g_list_free(ventanas);
    if (!dialogo)
        return G_SOURCE_CONTINUE;
    const char* titulo = gtk_window_get_title(GTK_WINDOW(dialogo));
    t.titulo = titulo ? titulo : "";
    recogeTextos(dialogo, t);
    if (!t.captura.empty()) {
        GdkWindow* ventana = gtk_widget_get_window(dialogo);
        if (GdkPixbuf* imagen = gdk_pixbuf_get_from_window(ventana, 0, 0, gdk_window_get_width(ventana),
                                                           gdk_window_get_height(ventana))) {
            gdk_pixbuf_save(imagen, t.captura.c_str(), "png", nullptr, nullptr);
            g_object_unref(imagen);
        }
    }
    t.visto = true;
    // Comes last because the response may lead to the dialog's destruction.
    gtk_dialog_response(GTK_DIALOG(dialogo), t.respuesta);
    return G_SOURCE_REMOVE;
}

}  // namespace pruebas
