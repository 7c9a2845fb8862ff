/*
 * Turns clicks on a table's tool bar into finished requests for the parent window. One static
 * array gives the tools, their order and their bits; a handler asks what it has to ask and then
 * either skips the event, so that it climbs to the parent, or sends a new one there. Search and
 * export work from here on the table itself. The table and the modified flag are borrowed
 * pointers, read at each use, so they must stay valid until setSerializable replaces them.
 */
#include "appkit/barra_botones.h"

#include "appbase/listados.h"
#include "appkit/buscar_dialog.h"
#include "appkit/eventos.h"
#include "appkit/exporta_dialog.h"
#include "appkit/iconos_barra.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

#include <wx/filedlg.h>

#include <string>
#include <vector>

namespace {

struct Herramienta {
    int id;
    const char* ayuda;
    int bit;
    const char* const* xpm;
    bool separadorAntes;
};

// The order here is the order on the bar. The help texts are kept untranslated and go through
// textoTraducido when a bar is built, because this array exists before a language is chosen.
const Herramienta kHerramientas[] = {
    {wxID_OPEN, "Abrir", BarraBotones::BIT_ABRIR, kXpm_abrir, false},
    {wxID_SAVEAS, "Guardar Como", BarraBotones::BIT_GUARDAR_COMO, kXpm_guardar_como, false},
    {wxID_NEW, "Añadir", BarraBotones::BIT_ANADIR, kXpm_anadir, true},
    {BarraBotones::ID_EDITAR, "Editar", BarraBotones::BIT_EDITAR, kXpm_editar, false},
    {wxID_DELETE, "Borrar", BarraBotones::BIT_BORRAR, kXpm_borrar, false},
    {wxID_FIND, "Buscar", BarraBotones::BIT_BUSCAR, kXpm_buscar, true},
    {BarraBotones::ID_BORRAR_TODO, "Borrar Todo", BarraBotones::BIT_BORRAR_TODO, kXpm_borrar_todo, false},
    {BarraBotones::ID_EXPORTAR, "Exportar", BarraBotones::BIT_EXPORTAR, kXpm_exportar, true},
};

}  // namespace

wxBEGIN_EVENT_TABLE(BarraBotones, wxToolBar)
    EVT_TOOL(wxID_OPEN, BarraBotones::OnAbrir)
    EVT_TOOL(wxID_SAVEAS, BarraBotones::OnGuardarComo)
    EVT_TOOL(BarraBotones::ID_EDITAR, BarraBotones::OnEditar)
    EVT_TOOL(wxID_DELETE, BarraBotones::OnBorrar)
    EVT_TOOL(wxID_FIND, BarraBotones::OnBuscar)
    EVT_TOOL(BarraBotones::ID_BORRAR_TODO, BarraBotones::OnBorrarTodo)
    EVT_TOOL(BarraBotones::ID_EXPORTAR, BarraBotones::OnExportar)
wxEND_EVENT_TABLE()

BarraBotones::BarraBotones(wxWindow* padre, int id, const wxPoint& posicion, const wxSize& tamano, long estilo,
                           const wxString& nombre)
    : wxToolBar(padre, id, posicion, tamano, estilo, nombre) {
    SetToolBitmapSize(wxSize(24, 24));
    for (const Herramienta& h : kHerramientas) {
        if (h.separadorAntes)
            AddSeparator();
        AddTool(h.id, wxEmptyString, wxBitmap(h.xpm), *getCacheBitmaps().getBitmapTransparente(h.xpm), wxITEM_NORMAL,
                textoTraducido(h.ayuda), wxEmptyString);
    }
    // Bound here and not in the event table because the bar's id is known only now; the update
    // events of the tools carry other ids and do not match.
    Bind(wxEVT_UPDATE_UI, &BarraBotones::OnUpdateUI, this, GetId());
    Realize();
    // GTK gives a tool bar its size only when it is laid out: take the size
    // that the realised tools need.
    wxSize inicial = GetSize();
    inicial.IncTo(GetBestSize());
    SetInitialSize(inicial);
    deshabilitaBotones(TODOS);
}

void BarraBotones::setTituloFichero(const wxString& tituloDocumento, const wxString& ficheroDocumento) {
    titulo = tituloDocumento;
    fichero = ficheroDocumento;
}

void BarraBotones::setSerializable(Serializable* tabla, bool* modificadoDocumento) {
    serializable = tabla;
    modificado = modificadoDocumento;
}

void BarraBotones::cambiaBotones(int bits, bool habilita) {
    for (const Herramienta& h : kHerramientas)
        if (bits & h.bit)
            EnableTool(h.id, habilita);
}

void BarraBotones::habilitaBotones(int bits) { cambiaBotones(bits, true); }

void BarraBotones::deshabilitaBotones(int bits) { cambiaBotones(bits, false); }

// Answers true only for yes; the button itself goes out in respuesta, for a caller that must tell
// no from cancel.
bool BarraBotones::pregunta(const char* texto, long estilo, int& respuesta) {
    respuesta = muestraMensaje(textoTraducido(texto), fichero, estilo | wxICON_QUESTION, this);
    return respuesta == wxYES;
}

void BarraBotones::OnAbrir(wxCommandEvent& evento) {
    if (modificado != nullptr && *modificado) {
        int respuesta = wxCANCEL;
        pregunta("Se han modificado los datos, ¿Desea guardarlos antes de abrir un nuevo fichero?", wxYES_NO | wxCANCEL,
                 respuesta);
        if (respuesta == wxCANCEL)
            return;
        if (respuesta == wxYES) {
            wxCommandEvent guardar(wxEVT_TOOL, wxID_SAVEAS);
            guardar.SetEventObject(this);
            // Cleared first, since ProcessEvent returns only after OnGuardarComo and the parent's
            // handler have run; a true value afterwards can then only come from this save.
            rutaElegida_ = false;
            ProcessEvent(guardar);
            // The user asked to keep the data: without a file to keep them
            // in, or when writing it failed (the document is still marked
            // modified), opening another file would throw them away.
            if (!rutaElegida_ || *modificado)
                return;
        }
    }
    wxString elegida;
    if (!pideFichero(this, wxEmptyString, wxGetTranslation(filtro), wxFD_OPEN, elegida))
        return;
    ruta = elegida;
    // The event carries the address of the member, not of the local text, so that it is still
    // valid when the parent handles the event after this function returns.
    evento.SetClientData(&ruta);
    evento.Skip();
}

void BarraBotones::OnGuardarComo(wxCommandEvent& evento) {
    wxString elegida;
    rutaElegida_ = pideFichero(this, wxEmptyString, wxGetTranslation(filtro), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                               elegida);
    if (!rutaElegida_)
        return;
    ruta = elegida;
    evento.SetClientData(&ruta);
    evento.Skip();
}

// The skip lets the click climb to the parent, as a click on wxID_NEW does without a handler here.
void BarraBotones::OnEditar(wxCommandEvent& evento) { evento.Skip(); }

void BarraBotones::enviaBorrado(long todas) {
    // With a table, the update pass only turns tools on, so once the last row is gone Editar and
    // Borrar would stay on unless everything is turned off here.
    deshabilitaBotones(TODOS);
    wxCommandEvent borrar(wxEVT_TOOL, wxID_DELETE);
    borrar.SetEventObject(this);
    borrar.SetExtraLong(todas);
    procesaEnPadre(this, borrar);
}

void BarraBotones::OnBorrar(wxCommandEvent& evento) {
    // A non-zero extra long stands for a delete of all rows, which OnBorrarTodo has already had
    // confirmed, so it passes on without a second question.
    if (evento.GetExtraLong() != 0) {
        evento.Skip();
        return;
    }
    int respuesta = wxNO;
    if (pregunta("¿Está seguro de querer borrar los datos seleccionados?", wxYES_NO | wxNO_DEFAULT, respuesta))
        enviaBorrado(0);
}

void BarraBotones::OnBorrarTodo(wxCommandEvent&) {
    int respuesta = wxNO;
    if (pregunta("¿Está seguro de querer borrar todos los datos?", wxYES_NO | wxNO_DEFAULT, respuesta))
        enviaBorrado(1);
}

void BarraBotones::OnBuscar(wxCommandEvent&) {
    if (serializable == nullptr)
        return;
    SerializableBuscarDialog dialogo(this, wxID_ANY, serializable);
    dialogo.Centre(wxBOTH);
    muestraModal(dialogo);
}

void BarraBotones::OnExportar(wxCommandEvent&) {
    if (serializable == nullptr)
        return;
    std::vector<int> columnas;
    int formato = 0;
    wxString salida;
    {
        SerializableExportaDialog dialogo(nullptr, wxID_ANY, serializable, true);
        if (muestraModal(dialogo) != wxID_OK)
            return;
        // The choices are copied out before the dialog is destroyed at the end of this block.
        dialogo.getColumnas(columnas);
        formato = dialogo.formato;
        salida = dialogo.fichero;
    }
    // Named copies keep the c_str() pointers valid until the listing has been written.
    const std::string tituloListado(titulo.utf8_str()), subtitulo(fichero.utf8_str());
    std::unique_ptr<IteradorSerializable> escritor = creaIteradorSerializable(formato, tituloListado.c_str(),
                                                                              subtitulo.c_str());
    // A listing that was not written is reported, and whatever the path held
    // before (an older listing, perhaps) is never opened as if it were new.
    if (!escritor || !escritor->escribeTabla(serializable, columnas, salida.utf8_str())) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido escribir el fichero:\n%s"), salida),
                       textoTraducido("Exportar"), wxOK | wxICON_ERROR);
        return;
    }
    abreConAplicacion(salida);
}

void BarraBotones::OnUpdateUI(wxUpdateUIEvent&) {
    // With BIT_ANADIR (4) in the mask, an empty table turns on 7 & ~4 = 3, open and save as, and a
    // table with rows 255 & ~4 = 251. Without a table nothing is turned on here; the masked tools
    // and bits 32 and 128 are turned off.
    const int m = mascaraDeshabilitadas;
    if (serializable == nullptr)
        deshabilitaBotones(m | BIT_BUSCAR | BIT_EXPORTAR);
    else if (serializable->getNumFilas() == 0)
        habilitaBotones((BIT_ABRIR | BIT_GUARDAR_COMO | BIT_ANADIR) & ~m);
    else
        habilitaBotones(TODOS & ~m);
}
