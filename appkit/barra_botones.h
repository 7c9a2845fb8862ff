#pragma once
// The tool bar above an editor's table: open, save as, add, edit, delete the
// selected rows, search, delete all rows and export. It does the user-facing
// half of each command (questions, file dialogs, the search and export
// dialogs, opening the exported listing) and passes the data work on to its
// parent window as a tool command:
//   5000 / 5004  a file was chosen to open / to save as; client data: a
//                wxString* with the path;
//   5002, 4999   every click on "Añadir" / "Editar";
//   5038         delete confirmed: extra long 0 the selected rows, 1 all rows;
//   kEVT_BUSCAR  the search dialog found a row (climbs from the dialog).
// Tools are enabled by the table's state on every update pass: without a
// table "Buscar" and "Exportar" are off; an empty table allows the first
// three; a table with rows allows all eight. Tools in the never-enabled mask
// stay off.

#include "appbase/serializable.h"

#include <wx/toolbar.h>

class BarraBotones : public wxToolBar {
public:
    // Tool ids and their bits.
    enum {
        ID_EDITAR = 4999,
        ID_EXPORTAR = 4998,
        ID_BORRAR_TODO = 4997,
    };
    enum {
        BIT_ABRIR = 1,
        BIT_GUARDAR_COMO = 2,
        BIT_ANADIR = 4,
        BIT_EDITAR = 8,
        BIT_BORRAR = 16,
        BIT_BUSCAR = 32,
        BIT_BORRAR_TODO = 64,
        BIT_EXPORTAR = 128,
        TODOS = 255,
    };

    BarraBotones(wxWindow* padre, int id, const wxPoint& posicion = wxDefaultPosition,
                 const wxSize& tamano = wxDefaultSize, long estilo = wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER,
                 const wxString& nombre = wxToolBarNameStr);

    void setTituloFichero(const wxString& tituloDocumento, const wxString& ficheroDocumento);
    void setMascaraDeshabilitadas(int bits) { mascaraDeshabilitadas = bits; }
    void setSerializable(Serializable* tabla, bool* modificadoDocumento);
    void habilitaBotones(int bits);
    void deshabilitaBotones(int bits);

    wxString filtro;   // the document kind's file filter, translated when used
    wxString titulo;   // the listing's title
    wxString fichero;  // the caption of the questions and the listing's subtitle

private:
    void OnAbrir(wxCommandEvent& evento);
    void OnGuardarComo(wxCommandEvent& evento);
    void OnEditar(wxCommandEvent& evento);
    void OnBorrar(wxCommandEvent& evento);
    void OnBorrarTodo(wxCommandEvent& evento);
    void OnBuscar(wxCommandEvent& evento);
    void OnExportar(wxCommandEvent& evento);
    void OnUpdateUI(wxUpdateUIEvent& evento);
    void cambiaBotones(int bits, bool habilita);
    void enviaBorrado(long todas);
    bool pregunta(const char* texto, long estilo, int& respuesta);

    int mascaraDeshabilitadas = 0;
    Serializable* serializable = nullptr;  // not owned
    bool* modificado = nullptr;            // not owned
    wxString ruta;
    bool rutaElegida_ = false;  // the last open or save dialog gave a path

    wxDECLARE_EVENT_TABLE();
};
