/*
 * Gives dialogs and program launches one way out each, so that a replacement function can answer
 * in their place. The message, file and import questions build a toolkit dialog and pass it to
 * muestraModal, which calls the installed replacement or else runs the dialog. abreConAplicacion
 * checks the path and its extension, reports problems through muestraMensaje and starts the opener
 * through lanzaPrograma. The two replacements are state shared by the whole process; each
 * installer returns the previous one so that the caller can put it back.
 */
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"

#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace {

// A static inside the function is built on first use, so a replacement can be installed even while
// other globals are still being initialised.
RespuestaModal& respuestaInstalada() {
    static RespuestaModal respuesta;
    return respuesta;
}

Lanzador& lanzadorInstalado() {
    static Lanzador lanzador;
    return lanzador;
}

bool lanzaSinEsperar(const std::vector<wxString>& argumentos) {
    if (argumentos.empty())
        return false;
    // `textos` owns the UTF-8 bytes and `argv` only points into them, so it must stay alive until
    // wxExecute returns. The list of pointers ends in null, as wxExecute requires.
    std::vector<wxCharBuffer> textos;
    textos.reserve(argumentos.size());
    for (const wxString& a : argumentos)
        textos.push_back(a.utf8_str());
    std::vector<const char*> argv;
    for (const wxCharBuffer& t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    // An asynchronous run answers with the process id, or 0 when the program could not be started.
    return wxExecute(argv.data(), wxEXEC_ASYNC) != 0;
}

}  // namespace

int muestraModal(wxDialog& dialogo, wxString* ruta) {
    // The replacement gets `ruta` as it came, possibly null, and has to fill it itself; the code
    // below does not run then.
    if (const RespuestaModal& respuesta = respuestaInstalada())
        return respuesta(dialogo, ruta);
    const int codigo = dialogo.ShowModal();
    if (ruta != nullptr && codigo == wxID_OK)
        if (auto* fichero = dynamic_cast<wxFileDialog*>(&dialogo))
            *ruta = fichero->GetPath();
    return codigo;
}

RespuestaModal instalaRespuestaModal(RespuestaModal respuesta) {
    // The old function is moved out before the new one is assigned, which leaves the slot well
    // defined again.
    RespuestaModal anterior = std::move(respuestaInstalada());
    respuestaInstalada() = std::move(respuesta);
    return anterior;
}

int muestraMensaje(const wxString& texto, const wxString& titulo, long estilo, wxWindow* padre) {
    // The same reading of the style as the toolkit's wxMessageBox.
    if (!(estilo & (wxYES_NO | wxOK)))
        estilo |= wxOK;
    wxMessageDialog dialogo(padre, texto, titulo, estilo);
    // The dialog answers with wxID_ codes, while callers compare with the wxYES family of flags.
    // Any other code, such as that of a closed box, counts as wxCANCEL.
    switch (muestraModal(dialogo)) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_OK: return wxOK;
    default: return wxCANCEL;
    }
}

bool pideFichero(wxWindow* padre, const wxString& mensaje, const wxString& filtro, long estilo, wxString& ruta) {
    wxFileDialog dialogo(padre, mensaje, wxEmptyString, wxEmptyString, filtro, estilo, wxDefaultPosition, wxDefaultSize,
                         "filedlg");
    // The path is collected in a local, so `ruta` keeps its value on a cancel. An OK without a
    // path, which a replacement may give, also counts as a cancel.
    wxString elegida;
    if (muestraModal(dialogo, &elegida) != wxID_OK || elegida.empty())
        return false;
    ruta = elegida;
    return true;
}

Lanzador instalaLanzador(Lanzador lanzador) {
    Lanzador anterior = std::move(lanzadorInstalado());
    lanzadorInstalado() = std::move(lanzador);
    return anterior;
}

bool lanzaPrograma(const std::vector<wxString>& argumentos) {
    if (const Lanzador& lanzador = lanzadorInstalado())
        return lanzador(argumentos);
    return lanzaSinEsperar(argumentos);
}

bool abreConAplicacion(const wxString& ruta) {
    const wxFileName nombre(ruta);
    if (nombre.GetFullName().empty()) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido abrir el fichero creado:\n%s"), ruta),
                       textoTraducido("Error"), wxOK | wxICON_ERROR);
        return false;
    }
    // GetFileTypeFromExtension hands over a new object, which the pointer frees. It only tells
    // whether the type is known; xdg-open chooses the program.
    std::unique_ptr<wxFileType> tipo;
    if (!nombre.GetExt().empty() && wxTheMimeTypesManager != nullptr)
        tipo.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(nombre.GetExt()));
    if (!tipo) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha encontrado una aplicación para abrir el fichero:\n%s"),
                                        ruta),
                       textoTraducido("Exportar"), wxOK | wxICON_INFORMATION);
        return false;
    }
    // The system's opener receives the path as one argument of its own: a
    // path with quotes, blanks or ';' is never read by a shell.
    return lanzaPrograma({"xdg-open", nombre.GetFullPath()});
}

int eligeParaImportar(wxWindow* padre, const wxString& texto, const std::vector<std::string>& lineas) {
    wxArrayString opciones;
    for (const std::string& l : lineas)
        opciones.Add(wxString::FromUTF8(l));
    wxSingleChoiceDialog dialogo(padre, texto, textoTraducido("Importar"), opciones);
    // The toolkit's list shows ten lines at most: it is made tall enough for
    // every line, up to most of the screen's height.
    for (wxWindow* hijo : dialogo.GetChildren())
        if (auto* lista = dynamic_cast<wxListBox*>(hijo)) {
            const int fila = lista->GetCharHeight() + 8;
            // With a character height of 16 a row takes 24, so 20 lines ask for 488; on a display
            // area 1080 high the limit is 720, which 40 lines (968) would reach.
            const int alto = std::min(fila * static_cast<int>(lineas.size()) + 8,
                                      wxGetClientDisplayRect().GetHeight() * 2 / 3);
            // The outer maximum keeps a short list from becoming smaller than the toolkit would
            // make it.
            lista->SetMinSize(wxSize(lista->GetBestSize().x, std::max(alto, lista->GetBestSize().y)));
            // The dialog was already laid out by its constructor, so it has to be fitted again to
            // the new minimum.
            dialogo.GetSizer()->SetSizeHints(&dialogo);
        }
    if (muestraModal(dialogo) != wxID_OK)
        return -1;
    // The options were added in the order of `lineas`, so the selection is an index into it, and
    // equal lines stay distinct.
    return dialogo.GetSelection();
}

void avisaImportacionFallida(const wxString& texto, const std::string& motivo, const wxString& titulo,
                             wxWindow* padre) {
    wxString mensaje = texto;
    if (!motivo.empty())
        mensaje += "\n" + wxString::FromUTF8(motivo);
    muestraMensaje(mensaje, titulo, wxOK | wxICON_ERROR, padre);
}
