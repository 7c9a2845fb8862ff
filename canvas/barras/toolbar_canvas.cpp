/*
 * Drives whatever canvas is active through toolbars that are registered as followers of their
 * frame. A canvas reaches the bars through setCanvasActivo, which stores it in each one, enables
 * the bar and lets actualiza set its tools. A click then comes back as wxEVT_TOOL to a handler of
 * the same bar, which tests the weak canvas reference before calling the canvas or starting a tool
 * on it. Bars share id numbers such as 5999, which works because each binds its handlers on
 * itself. In the export bar, static functions do the work and report through a bool, and the
 * members add the dialogs and messages.
 */
#include "canvas/barras/toolbar_canvas.h"

#include "appbase/dibujo_dxf.h"
#include "appbase/exporta_dxf.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/barras/capas_combo.h"
#include "canvas/config_paneles.h"
#include "canvas/herramientas_barra.h"
#include "canvas/barras/iconos_barras.h"
#include "cad/contenedor.h"
#include "platform/ficheros.h"

#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>

// --- ToolBarCanvasGL ---

ToolBarCanvasGL::ToolBarCanvasGL(wxWindow* padre, int id, CanvasGL* canvas_)
    : wxToolBar(padre, id, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_NODIVIDER, "toolbar"), canvas(canvas_) {
    SetToolBitmapSize(wxSize(24, 24));
    // The derived part does not exist yet at this point, so nothing may call actualiza, pure in
    // this class, until the whole constructor chain has ended.
    registraSeguidor(buscaFrame(padre), this);
}

// Sits in the base class so that no derived bar can leave a dangling pointer among the followers.
ToolBarCanvasGL::~ToolBarCanvasGL() { retiraSeguidor(this); }

void ToolBarCanvasGL::setCanvasActivo(CanvasGL* nuevo) {
    // A copy: an update may build or destroy windows.
    for (SeguidorCanvas* seguidor : getSeguidores()) {
        auto* barra = dynamic_cast<ToolBarCanvasGL*>(seguidor);
        // Followers that are not toolbars share the same registry and are passed over.
        if (barra == nullptr)
            continue;
        // Must come before actualiza, whose overrides read the mode and the drawing from this
        // member and not from an argument.
        barra->canvas = nuevo;
        barra->Enable(nuevo != nullptr);
        // With null, the tools keep their last state under a bar that is disabled as a whole.
        if (nuevo != nullptr)
            barra->actualiza(nuevo->getOpciones());
    }
}

std::vector<ToolBarCanvasGL*> ToolBarCanvasGL::getBarras(wxFrame* frame) {
    std::vector<ToolBarCanvasGL*> barras;
    for (SeguidorCanvas* seguidor : getSeguidores(frame))
        if (auto* barra = dynamic_cast<ToolBarCanvasGL*>(seguidor))
            barras.push_back(barra);
    return barras;
}

wxToolBarToolBase* ToolBarCanvasGL::anadeHerramienta(int id, const char* etiqueta, const char* ayuda,
                                                     const char* const* xpm, wxItemKind tipo, bool mismaImagen) {
    const wxBitmap imagen(xpm);
    // The cached bitmap is copied by value, so the tool does not depend on the cache entry's
    // address. wxBitmap counts references, which keeps the copy cheap.
    const wxBitmap deshabilitada = mismaImagen ? imagen : *getCacheBitmaps().getBitmapTransparente(xpm);
    return AddTool(id, wxString::FromUTF8(etiqueta), imagen, deshabilitada, tipo, textoTraducido(ayuda), wxEmptyString);
}

void ToolBarCanvasGL::iniciaHerramienta(Herramienta herramienta, bool apila) {
    if (!canvas)
        return;
    Estado* estado = creaHerramienta(herramienta);
    // A kind that yields no state leaves the canvas's current tool untouched.
    if (estado == nullptr)
        return;
    if (apila)
        canvas->getEstado().apilaEstado(estado);
    else
        canvas->getEstado().cambiaEstado(estado);
}

// With `primero` 5999 and a table of three, id 6001 gives index 2, the last entry; 6002 gives 3
// and 5998 gives -1, and both are ignored. The order of the table must therefore follow the order
// of the ids.
void ToolBarCanvasGL::iniciaHerramienta(int id, int primero, std::initializer_list<Herramienta> tabla) {
    const int i = id - primero;
    if (i >= 0 && i < static_cast<int>(tabla.size()))
        iniciaHerramienta(tabla.begin()[i]);
}

// --- ToolBarDibujo ---

namespace {
// The values must stay consecutive from ID_AMPLIAR to ID_VERTICAL: the constructor binds them as
// one range.
enum : int {
    ID_AMPLIAR = 5999,
    ID_REDUCIR = 6000,
    ID_EXTENSION = 6001,
    ID_VENTANA = 6002,
    ID_ENCUADRAR = 6003,
    ID_HORIZONTAL = 6004,
    ID_VERTICAL = 6005,
};
}  // namespace

ToolBarDibujo::ToolBarDibujo(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Dibujo");
    anadeHerramienta(ID_AMPLIAR, "Ampliar", "Ampliar", kXpm_ampliar);
    anadeHerramienta(ID_REDUCIR, "Reducir", "Reducir", kXpm_reducir);
    anadeHerramienta(ID_EXTENSION, "Ampliar Extensión", "Ampliar Extensión", kXpm_ampliar_extension);
    anadeHerramienta(ID_VENTANA, "Ampliar Ventana", "Ampliar Ventana", kXpm_ampliar_ventana);
    anadeHerramienta(ID_ENCUADRAR, "Encuadrar", "Encuadrar", kXpm_encuadrar);
    anadeHerramienta(ID_HORIZONTAL, "Ampliar Horizontal", "Ampliar Horizontal", kXpm_ampliar_horizontal);
    anadeHerramienta(ID_VERTICAL, "Ampliar Vertical", "Ampliar Vertical", kXpm_ampliar_vertical);
    // Undo and redo use the same picture for both states and take their tooltips from the
    // wxWidgets `_` lookup instead of textoTraducido.
    AddTool(wxID_UNDO, "Undo", wxBitmap(kXpm_deshacer), wxBitmap(kXpm_deshacer), wxITEM_NORMAL, _("&Undo"));
    AddTool(wxID_REDO, "Redo", wxBitmap(kXpm_rehacer), wxBitmap(kXpm_rehacer), wxITEM_NORMAL, _("&Redo"));
    // The range is inclusive, 5999 to 6005. The stock undo and redo ids lie outside it and need
    // their own bindings.
    Bind(wxEVT_TOOL, &ToolBarDibujo::OnComando, this, ID_AMPLIAR, ID_VERTICAL);
    Bind(wxEVT_TOOL, &ToolBarDibujo::OnComando, this, wxID_UNDO);
    Bind(wxEVT_TOOL, &ToolBarDibujo::OnComando, this, wxID_REDO);
    // Realize lays out the tools added so far, so it has to follow the last of them.
    Realize();
}

// The options word is ignored, since only the projection mode decides here.
void ToolBarDibujo::actualiza(uint32_t) {
    if (!canvas)
        return;
    const bool zoom = canvas->getModo() != MODO_PERSPECTIVA;
    for (int id : {ID_AMPLIAR, ID_REDUCIR, ID_EXTENSION, ID_VENTANA, ID_HORIZONTAL, ID_VERTICAL})
        EnableTool(id, zoom);
}

void ToolBarDibujo::OnComando(wxCommandEvent& evento) {
    if (!canvas)
        return;
    switch (evento.GetId()) {
    case ID_AMPLIAR:
        // A factor below 1 zooms in and one above 1 zooms out. The two are not inverses: 0.75
        // times 1.25 is 0.9375.
        canvas->amplia(0.75);
        canvas->Refresh(false);
        break;
    case ID_REDUCIR:
        canvas->amplia(1.25);
        canvas->Refresh(false);
        break;
    case ID_EXTENSION:
        canvas->ampliaExtension();
        canvas->Refresh(false);
        break;
    // Pushed, so the tool in use stays beneath it on the stack; pan, in the next case, replaces
    // the current tool instead.
    case ID_VENTANA: iniciaHerramienta(Herramienta::Ventana, true); break;
    case ID_ENCUADRAR: iniciaHerramienta(Herramienta::Encuadre); break;
    case ID_HORIZONTAL: canvas->ampliaHorizontal(); break;
    case ID_VERTICAL: canvas->ampliaVertical(); break;
    case wxID_UNDO: canvas->deshace(); break;
    case wxID_REDO: canvas->rehace(); break;
    default: break;
    }
}

// --- ToolBarCapas ---

ToolBarCapas::ToolBarCapas(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Capas");
    anadeHerramienta(5999, "Prop capas", "Configurar capas", kXpm_capas, wxITEM_NORMAL, true);
    combo = new CapasComboBox(this, 6000, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxArrayString(),
                              wxCB_READONLY, wxDefaultValidator, "comboBox");
    combo->setCanvas(canvas_);
    AddControl(combo);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { configuraCapas(); }, 5999);
    // Update events from the combo travel up to its parent, so the bar can handle them under the
    // combo's id. wxWidgets sends them repeatedly while idle, which makes this a cheap way to
    // follow the current layer.
    Bind(wxEVT_UPDATE_UI, &ToolBarCapas::actualizaCombo, this, 6000);
    Realize();
}

void ToolBarCapas::actualiza(uint32_t) { combo->setCanvas(canvas.get()); }

void ToolBarCapas::actualizaCombo(wxUpdateUIEvent& evento) {
    if (combo->getCanvas() != canvas.get())
        combo->setCanvas(canvas.get());  // the canvas changed or went away
    if (!canvas || canvas->getContenedor() == nullptr)
        return;
    ContenedorFiguras* contenedor = canvas->getContenedor();
    if (CapaFiguras* capa = contenedor->getCapaActual()) {
        const wxString nombre = wxString::FromUTF8(capa->getNombre());
        // The last name shown is remembered so that repeated idle updates do not rewrite the
        // combo's text when the layer is unchanged.
        if (nombre != nombreCapa) {
            nombreCapa = nombre;
            combo->SetValue(nombre);
        }
    }
    // Disables the list for a drawing without layers. The early return above leaves the enabled
    // state as it was.
    evento.Enable(contenedor->getNumCapas() > 0);
}

void ToolBarCapas::configuraCapas() {
    if (!canvas)
        return;
    CapasDialog dialogo(nullptr, -1, canvas.get());
    // The canvas is tested again because the modal loop handles events, and the canvas may be
    // destroyed while the dialog is open.
    if (muestraModal(dialogo) != wxID_OK || !canvas)
        return;
    // Get(true) creates a configuration object if none has been set. Everything the dialog writes
    // goes there, while only the background and axis colours are applied to the open canvas below.
    dialogo.escribeConfiguracion(wxConfigBase::Get(true));
    const ConfigCanvas& c = dialogo.getPanelCanvas()->getConfiguracion();
    canvas->setColorFondo(c.colorFondo);
    canvas->setColoresEjes(c.colorEjeX, c.colorEjeY, c.colorEjeZ);
    canvas->Refresh(false);
}

// --- ToolBarGrid ---

namespace {
// The ids leave a gap after 5999, so ID_EJES is bound alone and the next two as a range.
enum : int { ID_EJES = 5999, ID_REJILLA = 6002, ID_AJUSTA = 6003, ID_PROPIEDADES = 6004 };
}  // namespace

ToolBarGrid::ToolBarGrid(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Rejilla");
    anadeHerramienta(ID_EJES, "Ejes", "Ejes", kXpm_ejes, wxITEM_CHECK);
    anadeHerramienta(ID_REJILLA, "Rejilla", "Rejilla", kXpm_rejilla, wxITEM_CHECK);
    anadeHerramienta(ID_AJUSTA, "Ajusta Rejilla", "Ajusta Rejilla", kXpm_ajusta_rejilla, wxITEM_CHECK);
    anadeHerramienta(ID_PROPIEDADES, "Propiedades Rejilla", "Propiedades Rejilla", kXpm_propiedades_rejilla);
    Bind(wxEVT_TOOL, &ToolBarGrid::OnOpcion, this, ID_EJES);
    Bind(wxEVT_TOOL, &ToolBarGrid::OnOpcion, this, ID_REJILLA, ID_AJUSTA);
    Bind(
        wxEVT_TOOL, [this](wxCommandEvent&) { propiedadesRejilla(); }, ID_PROPIEDADES);
    Realize();
}

void ToolBarGrid::actualiza(uint32_t opciones) {
    if (!canvas)
        return;
    const bool planta = canvas->getModo() == MODO_PLANTA;
    // Snapping is left enabled in every mode; only the axes and grid tools depend on plan view.
    EnableTool(ID_EJES, planta);
    EnableTool(ID_REJILLA, planta);
    // ToggleTool changes the button without sending wxEVT_TOOL, so this cannot loop back into
    // OnOpcion.
    ToggleTool(ID_EJES, (opciones & OPCION_EJES) != 0);
    ToggleTool(ID_REJILLA, (opciones & OPCION_REJILLA) != 0);
    ToggleTool(ID_AJUSTA, (opciones & OPCION_AJUSTE_REJILLA) != 0);
}

void ToolBarGrid::OnOpcion(wxCommandEvent& evento) {
    if (!canvas)
        return;
    // The last branch works by elimination: only three ids are bound to this handler.
    const uint32_t bit = evento.GetId() == ID_EJES      ? OPCION_EJES
                         : evento.GetId() == ID_REJILLA ? OPCION_REJILLA
                                                        : OPCION_AJUSTE_REJILLA;
    // The toolkit toggles a check tool before sending the event, so IsChecked gives the state the
    // user wants, not the previous one.
    if (evento.IsChecked())
        canvas->activaOpcion(bit);
    else
        canvas->desactivaOpcion(bit);
}

void ToolBarGrid::propiedadesRejilla() {
    if (canvas)
        canvas->propiedadesRejilla();
}

// --- ToolBarExporta ---

ToolBarExporta::ToolBarExporta(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Exportar");
    // guardaImagen looks formats up among the registered handlers. Without this call only BMP
    // would be found.
    wxInitAllImageHandlers();
    anadeHerramienta(5999, "SnapShoot", "Capturar imagen al portapapeles", kXpm_captura);
    anadeHerramienta(6000, "Exporta imagen a disco", "Capturar imagen a disco", kXpm_captura_disco);
    // The range takes in 6001, which has no button; it reaches the default case of OnComando.
    Bind(wxEVT_TOOL, &ToolBarExporta::OnComando, this, 5999, 6001);
    Realize();
}

// No export command depends on the mode or the options, but the base class requires an override.
void ToolBarExporta::actualiza(uint32_t) {}

void ToolBarExporta::OnComando(wxCommandEvent& evento) {
    switch (evento.GetId()) {
    case 5999: copiaImagen(); break;
    case 6000: guardaImagen(); break;
    default: exportaDXF(); break;
    }
}

bool ToolBarExporta::imagenVista(CanvasGL* canvas, wxImage& imagen) {
    if (canvas == nullptr || !canvas->capturaImagen(imagen))
        return false;
    // Mirror(false) flips top to bottom: in a picture 300 rows high, row 0 changes places with row
    // 299.
    imagen = imagen.Mirror(false);  // GL gives the bottom row first
    return true;
}

void ToolBarExporta::copiaImagen() {
    wxImage imagen;
    if (!imagenVista(canvas.get(), imagen))
        return;
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(imagen)));
        wxTheClipboard->Close();
    }
}

bool ToolBarExporta::guardaImagen(const wxImage& imagen, const wxString& ruta, wxString& error) {
    // Lower case lets "Vista.PNG" find the same handler as "vista.png".
    const wxString extension = wxFileName(ruta).GetExt().Lower();
    wxImageHandler* manejador = extension.empty() ? nullptr : wxImage::FindHandler(extension, wxBITMAP_TYPE_ANY);
    // The dialog offers "tif", so that extension falls back to a search by type if no handler
    // answers to it by name.
    if (manejador == nullptr && extension == "tif")
        manejador = wxImage::FindHandler(wxBITMAP_TYPE_TIFF);
    // A path without an extension also ends here, with an empty name in the message.
    if (manejador == nullptr) {
        error = wxString::Format(textoTraducido("No se conoce el formato de imagen de la extensión \"%s\"."),
                                 extension);
        return false;
    }
    // The picture is encoded in memory first, so a failed conversion returns before the
    // destination is opened.
    wxMemoryOutputStream memoria;
    if (!imagen.SaveFile(memoria, manejador->GetType())) {
        error = textoTraducido("No se ha podido convertir la imagen.");
        return false;
    }
    std::vector<char> bytes(memoria.GetLength());
    memoria.CopyTo(bytes.data(), bytes.size());
    plataforma::FicheroSeguro fichero(std::string(ruta.utf8_str()));
    fichero.escribe(bytes.data(), bytes.size());
    std::string motivo;
    // The outcome of the write is judged only here; escribe's own result is not looked at.
    if (!fichero.termina(&motivo)) {
        error = wxString::FromUTF8(motivo);
        return false;
    }
    return true;
}

void ToolBarExporta::guardaImagen() {
    wxString ruta;
    if (!pideFichero(this, textoTraducido("Guardar imagen"),
                     textoTraducido("Imagen BMP (*.bmp)|*.bmp|Imagen JPG (*.jpg)|*.jpg|Imagen PCX (*.pcx)|*.pcx|"
                                    "Imagen PNG (*.png)|*.png|Imagen PNM (*.pnm)|*.pnm|Imagen TIFF (*.tif)|*.tif"),
                     wxFD_SAVE, ruta))
        return;
    wxImage imagen;
    wxString error;
    // The picture is taken after the dialog closes, so it shows the view as it is then. A canvas
    // that has gone meanwhile arrives as null, which imagenVista accepts.
    if (!imagenVista(canvas.get(), imagen))
        return;
    if (!guardaImagen(imagen, ruta, error))
        muestraMensaje(error, textoTraducido("Guardar imagen"), wxOK | wxICON_ERROR, this);
}

// The canvas must not be null. Failure comes in two ways: a thrown C string, whose text becomes
// the reason, or a false result from cierra, which falls through to the general message with the
// path.
bool ToolBarExporta::exportaDXF(CanvasGL* canvas, const wxString& ruta, wxString& error) {
    try {
        ExportaDXF dxf(ruta.utf8_str());
        const Punto3D origen = canvas->getOrigen();
        // The last argument is true for every mode except plan.
        escribeFigurasDXF(&dxf, canvas->getContenedor(), &origen, canvas->getModo() != MODO_PLANTA);
        if (dxf.cierra())
            return true;
    } catch (const char* mensaje) {
        error = wxString::FromUTF8(mensaje);
        return false;
    }
    error = wxString::Format(textoTraducido("No se ha podido escribir el fichero:\n%s"), ruta);
    return false;
}

void ToolBarExporta::exportaDXF() {
    if (!canvas || canvas->getContenedor() == nullptr)
        return;
    wxString ruta;
    if (!pideFichero(this, wxEmptyString, textoTraducido("Fichero DXF (*.dxf)|*.dxf"),
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT, ruta))
        return;
    wxString error;
    if (!exportaDXF(canvas.get(), ruta, error))
        muestraMensaje(error, textoTraducido("Exportar"), wxOK | wxICON_ERROR, this);
}
