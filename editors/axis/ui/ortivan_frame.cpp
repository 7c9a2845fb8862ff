#include "editors/axis/ui/ortivan_frame.h"

#include "appkit/arbol_eventos.h"
#include "appkit/barra_botones.h"
#include "appbase/filtros.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/config_paneles.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/fabrica_gl.h"
#include "canvas/gl/figura_gl.h"
#include "canvas/gl/render_gl.h"
#include "editors/axis/nucleo/dibujo_eje.h"
#include "editors/axis/nucleo/importa_eje.h"
#include "editors/axis/nucleo/operaciones_eje.h"
#include "editors/axis/ui/ajustes_eje.h"
#include "editors/axis/ui/eje_config_panel.h"
#include "editors/axis/ui/eje_grid.h"
#include "editors/axis/ui/eje_panel.h"
#include "editors/axis/ui/estado_analisis_eje.h"
#include "editors/axis/ui/iconos_eje.h"
#include "editors/axis/ui/ortivan_parent.h"
#include "editors/axis/ui/propiedades_eje.h"
#include "platform/texto.h"

#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMargenEtiquetas = 90;  // pixels


// The menu whose title, translated and without mnemonics, is the text.

}  // namespace

wxBEGIN_EVENT_TABLE(OrtivanMDIFrame, wxMDIChildFrame)
    EVT_MENU(wxID_NEW, OrtivanMDIFrame::OnNuevo)
    EVT_MENU(wxID_OPEN, OrtivanMDIFrame::OnAbrir)
    EVT_MENU(wxID_CLOSE, OrtivanMDIFrame::OnCerrar)
    EVT_MENU(wxID_SAVE, OrtivanMDIFrame::OnGuardar)
    EVT_MENU(wxID_SAVEAS, OrtivanMDIFrame::OnGuardarComo)
    EVT_MENU(5013, OrtivanMDIFrame::OnNada)
    EVT_MENU(5032, OrtivanMDIFrame::OnNada)
    EVT_MENU(wxID_FIND, OrtivanMDIFrame::OnBuscar)
    EVT_MENU(OrtivanMDIFrame::ID_CONFIGURACION, OrtivanMDIFrame::OnConfiguracion)
    EVT_MENU(OrtivanMDIFrame::ID_PROPIEDADES, OrtivanMDIFrame::OnPropiedades)
    EVT_MENU_RANGE(OrtivanMDIFrame::ID_VER_PANEL, OrtivanMDIFrame::ID_VER_ARBOL, OrtivanMDIFrame::OnVerPanel)
    EVT_MENU(OrtivanMDIFrame::ID_INVERTIR, OrtivanMDIFrame::OnHerramienta)
    EVT_MENU(OrtivanMDIFrame::ID_DESPLAZAR_PK, OrtivanMDIFrame::OnHerramienta)
    EVT_MENU(OrtivanMDIFrame::ID_TANGENCIAS, OrtivanMDIFrame::OnHerramienta)
    EVT_MENU(OrtivanMDIFrame::ID_PARALELA, OrtivanMDIFrame::OnParalela)
    EVT_MENU_RANGE(OrtivanMDIFrame::ID_IMPORTAR_INROADS, OrtivanMDIFrame::ID_IMPORTAR_MXROAD,
                   OrtivanMDIFrame::OnImportar)
    EVT_MENU(OrtivanMDIFrame::ID_EXPORTAR_DXF, OrtivanMDIFrame::OnExportarDXF)
    EVT_EVENTO_MENU_ARBOL(wxID_ANY, OrtivanMDIFrame::OnMenuArbol)
    EVT_EVENTO_CAMBIO(OrtivanMDIFrame::ID_PANEL, OrtivanMDIFrame::OnCambio)
    EVT_UPDATE_UI_RANGE(5999, 6002, OrtivanMDIFrame::OnUpdateUI)
    EVT_CLOSE(OrtivanMDIFrame::OnClose)
    EVT_SHOW(OrtivanMDIFrame::OnShow)
    EVT_ACTIVATE(OrtivanMDIFrame::OnActivate)
    EVT_IDLE(OrtivanMDIFrame::OnIdle)
wxEND_EVENT_TABLE()

OrtivanMDIFrame::OrtivanMDIFrame(wxMDIParentFrame* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxMDIChildFrame(parent, id, "Ortivan", pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    padre = dynamic_cast<OrtivanMDIParent*>(parent);
    gestorPaneles_.SetManagedWindow(this);
    eje.getAcotacion().capasPorTipo = 1;
    comodin_ = textoTraducido(filtrosFichero[0]);

    arbol = new ArbolEventos(this, ID_ARBOL, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    arbol->AssignImageList(new wxImageList(16, 16, true, 1));
    arbol->AddRoot(textoTraducido("Ortivan"));
    iconos = new IconosEje(arbol);

    canvas = new CanvasGL(this, CanvasGL::getContextoGL(this), ID_CANVAS);
    canvas->setContenedor(&dibujo_);

    panel = new EjePanel(this, ID_PANEL);
    panel->setEje(&eje);

    // The table opens tall enough for eight whole rows under its toolbar.
    // (the pane's dock holds its caption too)
    altoTabla_ = altoTablaOchoFilas(panel->getBarra()->GetBestSize().y, panel->getGrid()->altoParaFilas(8));
    gestorPaneles_.AddPane(arbol, wxAuiPaneInfo()
                                      .Name("arbol")
                                      .Caption(textoTraducido("Eje en planta"))
                                      .Left()
                                      .Layer(1)
                                      .BestSize(wxSize(208, -1)));
    gestorPaneles_.AddPane(canvas,
                           wxAuiPaneInfo().Name("canvas").Caption(textoTraducido("Vista gráfica")).Centre().Layer(0));
    gestorPaneles_.AddPane(panel, wxAuiPaneInfo()
                                      .Name("rasante")
                                      .Caption(textoTraducido("Eje en planta"))
                                      .Bottom()
                                      .Layer(0)
                                      .BestSize(wxSize(-1, altoTabla_)));

    barraMenus_ = new wxMenuBar;
    creaMenus(barraMenus_, this, canvas, 7);
    if (wxMenu* herramientas = buscaMenu(barraMenus_, "&Herramientas")) {
        herramientas->Insert(0, wxID_SEPARATOR);
        herramientas->Insert(0, ID_TANGENCIAS, textoTraducido("Comprobar &tangencias"));
        herramientas->Insert(0, ID_INVERTIR, textoTraducido("&Invertir eje"));
        herramientas->Insert(0, ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."));
        herramientas->Insert(0, ID_PARALELA, textoTraducido("&Paralela a eje..."));
    }
    if (wxMenu* fichero = buscaMenu(barraMenus_, "&Fichero")) {
        auto* importar = new wxMenu;
        importar->Append(ID_IMPORTAR_INROADS, textoTraducido("Eje en planta Inroads..."));
        importar->Append(ID_IMPORTAR_LANDXML, textoTraducido("Eje en planta LandXML..."));
        importar->Append(ID_IMPORTAR_MXROAD, textoTraducido("Eje en planta MXRoad..."));
        const size_t p = std::min<size_t>(6, fichero->GetMenuItemCount());
        fichero->Insert(p, wxID_SEPARATOR);
        fichero->Insert(p, ID_EXPORTAR_DXF, textoTraducido("Exportar a DXF..."));
        fichero->Insert(p, wxID_SEPARATOR);
        fichero->Insert(p, ID_IMPORTAR, textoTraducido("Importar"), importar);
        fichero->Insert(p, wxID_SEPARATOR);
        fichero->Insert(p, ID_PROPIEDADES, textoTraducido("&Propiedades..."));
    }
    insertaTogglesVer(ID_VER_ARBOL, textoTraducido("Árbol eje en planta"), ID_VER_PANEL, ID_VER_CANVAS);
    SetMenuBar(barraMenus_);

    Bind(wxEventTypeTag<EventoCoordenadas>(kEVT_COORDENADAS), &OrtivanMDIFrame::OnCoordenadas, this);
    // The canvas's own news is consumed here: the axis window rebuilds
    // from the axis, never from the figures.
    Bind(
        wxEventTypeTag<EventoCanvas>(kEVT_CANVAS), [](EventoCanvas&) {}, ID_CANVAS);
    canvas->setAntesDePintar([this] {
        const Viewport& v = canvas->getViewport();
        if (encuadreAlPintar_ && (v.ancho() != anchoEncuadre_ || v.alto() != altoEncuadre_))
            encuadra();
    });
    barraEstado_ = parent ? parent->GetStatusBar() : nullptr;
    SetSize(840, 480);
    if (padre)
        padre->registraVentana(this);
    wxString perspectiva;
    if (wxConfigBase* cfg = wxConfigBase::Get(true); cfg && cfg->Read("MainLayout", &perspectiva))
        disposicionGuardada_ = gestorPaneles_.LoadPerspective(perspectiva);
    if (!disposicionGuardada_ && parent) {
        // The pane manager sizes the docks by the window's size at the first
        // layout: give it the size the window takes inside the parent.
        const wxSize area = parent->GetClientSize();
        if (area.x > 0 && area.y > 0)
            SetSize(area);
    }
    gestorPaneles_.Update();
    if (!disposicionGuardada_)
        altoPanelInferior(altoTabla_);
    redibuja();
    actualizaArbol();
    instalaAnalisis();
    actualizaTitulo();
}

OrtivanMDIFrame::~OrtivanMDIFrame() {
    borraRetiradas();
    canvas->setAntesDePintar(nullptr);
    guardaDisposicion(this, "MainLayout");
    // The table and the tree read the axis: they go while it still exists.
    DestroyChildren();
    delete iconos;
}

bool OrtivanMDIFrame::estaModificado() const { return panel && panel->estaModificado(); }

void OrtivanMDIFrame::setTextoEstado(const char* texto) {
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_))
        estado->SetStatusText(wxString::FromUTF8(texto), 1);
}

void OrtivanMDIFrame::actualizaTitulo() {
    SetTitle(panel->getFichero().empty() ? textoTraducido("--Sin nombre--") : panel->getFichero());
}

void OrtivanMDIFrame::actualizaArbol() {
    const char* nombre = "Eje en planta";
    wxTreeItemId nodo = buscaNodo(arbol, nombre);
    if (nodo.IsOk()) {
        borraHijosNodo(arbol, nombre);
    } else {
        nodo = arbol->insertaNodo(arbol->GetRootItem(), textoTraducido(nombre), ID_NODO_EJE,
                                  reinterpret_cast<void*>(static_cast<intptr_t>(-1)), false);
    }
    iconos->rellenaArbol(&eje, nodo, ID_NODO_EJE);
    arbol->Expand(arbol->GetRootItem());
    arbol->Expand(nodo);
}

void OrtivanMDIFrame::redibuja() { redibujaConOrigen(nullptr); }

void OrtivanMDIFrame::redibujaConOrigen(const Punto3D* origen) {
    borraRetiradas();
    // The canvas's display lists of the old figures go before the new
    // figures are made, not at the next paint: made between the old lists,
    // the figures of each rebuild and the lists of each paint took turns in
    // the holes the others left, the heap grew ever more scattered and every
    // rebuild slower, by half again within four commits of a long axis.
    // (A hidden canvas keeps its lists until it paints again.)
    auto* render = dynamic_cast<CapasRenderGL*>(canvas->getRender());
    if (render && canvas->glIniciado() && canvas->haceActual())
        render->getCache().vacia();
    // Each figure goes into the drawing in its GL form, made side by side
    // with the others of its kind as they are put in.
    canvas->setOrigen(redibujaEje(eje, dibujo_, configVistaEjeGuardada(), {}, &dibujado_, origen,
                                  [](std::vector<cad::Figura*>& figuras) { convierteFigurasAGL(figuras); }));
    ++redibujos_;
}

void OrtivanMDIFrame::actualizaDibujo() {
    // The figures the edit changed are replaced in place, with their display
    // lists alone (the canvas drops the lists of runs whose figures went);
    // the rest of the drawing and the origin stay. What cannot be replaced
    // in place is drawn whole.
    bool hecho = false;
    std::vector<cad::Figura*> movidas;
    {
        // The new figures are made side by side, and the figure model then
        // tells the caches that "some figures changed", which would have
        // them compile every run again: these figures are in no run yet, and
        // the runs that held the figures replaced find out by themselves.
        // The figures moved in place are told to the caches afterwards, one
        // by one: only their runs are compiled again. One GL figure alive
        // here has the fonts loaded on this thread first.
        const CacheLotes::SinAvisos sinAvisos;
        const FiguraGL fuentes;
        hecho = actualizaDibujoEje(
            eje, dibujo_, configVistaEjeGuardada(), dibujado_, [](cad::Figura* f) { return creaFiguraGL(f); }, &movidas,
            &retiradas_);
    }
    if (const cad::ObservadorCambios observador = cad::getObservadorCambios())
        for (cad::Figura* f : movidas)
            observador(f);
    if (hecho) {
        ++redibujos_;
        return;
    }
    redibuja();
}

bool OrtivanMDIFrame::cambiadoDesdeDibujo() const {
    const Eje& actual = eje;
    const std::vector<VerticeEje>& dibujado = dibujado_.vertices;
    if (static_cast<size_t>(std::max(actual.getNumElementos(), 0)) != dibujado.size())
        return true;
    for (size_t i = 0; i < dibujado.size(); ++i) {
        const VerticeEje& a = actual[static_cast<int>(i)];
        const VerticeEje& b = dibujado[i];
        if (a.PK != b.PK || a.tipo != b.tipo || a.X != b.X || a.Y != b.Y || a.Z != b.Z || a.azimut != b.azimut ||
            a.radio != b.radio || a.parametro != b.parametro || a.longitud != b.longitud)
            return true;
    }
    return false;
}

void OrtivanMDIFrame::encuadra() {
    std::vector<bool> visibles(static_cast<size_t>(std::max(dibujo_.getNumCapas(), 0)));
    for (size_t i = 0; i < visibles.size(); ++i)
        visibles[i] = dibujo_.getCapa(static_cast<int>(i))->esVisible();
    if (!limites_.validos || limites_.redibujo != redibujos_ || limites_.visibles != visibles) {
        limites_.validos = dibujo_.calculaLimites(limites_.min, limites_.max);
        limites_.redibujo = redibujos_;
        limites_.visibles = std::move(visibles);
    }
    if (limites_.validos)
        canvas->ampliaExtension(limites_.min, limites_.max);
    anchoEncuadre_ = canvas->getViewport().ancho();
    altoEncuadre_ = canvas->getViewport().alto();
    // The station labels at the axis's ends are written beside it at a
    // fixed size on the screen: a margin of about a label's length keeps
    // them whole inside the frame.
    // The margin is taken on the side that decided the zoom.
    const wxSize t = canvas->GetClientSize();
    const Rectangulo& ext = canvas->getExtension();
    const Rectangulo& vista = canvas->getVentanaEfectiva();
    const double ancho = vista.xmax - vista.xmin, alto = vista.ymax - vista.ymin;
    if (ancho <= 0.0 || alto <= 0.0)
        return;
    const bool porAncho = (ext.xmax - ext.xmin) / ancho >= (ext.ymax - ext.ymin) / alto;
    const int lado = porAncho ? t.x : t.y;
    if (lado > 4 * kMargenEtiquetas)
        canvas->amplia(1.0 + 2.0 * kMargenEtiquetas / lado);
}

void OrtivanMDIFrame::instalaAnalisis() { canvas->getEstado().fijaEstadoDefecto(new EstadoAnalisisEje(&eje, false)); }

void OrtivanMDIFrame::OnCambio(EventoCambio& evento) {
    if (evento.tipo == 0)
        return;
    // One edit reaches the window by more than one path (the table's own
    // notice of a committed row, then the grid's queued change event): the
    // drawing is rebuilt by the first that finds the axis changed since the
    // last drawing, and a file just opened is always drawn.
    if (evento.marca || cambiadoDesdeDibujo()) {
        actualizaArbol();
        if (evento.marca)
            redibuja();
        else
            actualizaDibujo();
        instalaAnalisis();
        if (evento.marca)
            encuadra();
        canvas->Refresh(false);
    }
    fichero_ = panel->getFichero();
    actualizaTitulo();
}

void OrtivanMDIFrame::abreFichero(const wxString& fichero) { abreFicheroConResultado(fichero); }

bool OrtivanMDIFrame::abreFicheroConResultado(const wxString& fichero) {
    wxString error;
    if (!panel->abreFichero(fichero, &error)) {
        muestraMensaje(error, textoTraducido("Abrir"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // The panel's change notice has already rebuilt the tree, the drawing
    // and the analysis tool from the new axis.
    return true;
}

bool OrtivanMDIFrame::guardaFichero(const wxString& fichero) {
    if (!PlantillaEditorComun::guardaFichero(fichero))
        return false;
    if (!panel->guardaFichero(fichero_)) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido guardar el eje en el fichero:\n%s"), fichero_),
                       textoTraducido("Guardar"), wxOK | wxICON_ERROR, this);
        return false;
    }
    fichero_ = panel->getFichero();
    actualizaTitulo();
    return true;
}

void OrtivanMDIFrame::setEje(const Eje& nuevo) {
    eje = nuevo;
    eje.getAcotacion().capasPorTipo = 1;
    panel->setEje(&eje);
    panel->setFichero(wxEmptyString);
    panel->setModificado(true);
    fichero_.clear();
    redibuja();
    actualizaArbol();
    encuadra();
    actualizaTitulo();
    panel->compruebaTangencias();
}

void OrtivanMDIFrame::OnCoordenadas(EventoCoordenadas& evento) {
    double x = 0.0, y = 0.0, z = 0.0;
    bool absoluto = true;
    evento.getPunto(x, y, z, absoluto);
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_))
        estado->SetStatusText(wxString::Format("X=%0.3lf Y=%0.3lf", x, y), 0);
    setTextoEstado(canvas->getEstado().getMensaje().utf8_string().c_str());
}

// New and Open of the window's own menu bar are the parent frame's.
void OrtivanMDIFrame::OnNuevo(wxCommandEvent&) { creaVentanaHermana(); }

void OrtivanMDIFrame::OnAbrir(wxCommandEvent&) {
    if (padre)
        padre->abre();
}

void OrtivanMDIFrame::OnCerrar(wxCommandEvent&) { Close(false); }

void OrtivanMDIFrame::OnGuardar(wxCommandEvent&) { guardaFichero(fichero_); }

void OrtivanMDIFrame::OnGuardarComo(wxCommandEvent&) { guardaComo(this); }

void OrtivanMDIFrame::OnNada(wxCommandEvent&) {}

void OrtivanMDIFrame::OnBuscar(wxCommandEvent& evento) { panel->getBarra()->GetEventHandler()->ProcessEvent(evento); }

void OrtivanMDIFrame::OnConfiguracion(wxCommandEvent&) {
    ConfiguracionDialog d(this, wxID_ANY);
    d.insertaPanel(new EjeConfigKVRPanel(d.getNotebook(), wxID_ANY, 1), "Eje");
    d.insertaPanel(new CanvasConfigPanel(d.getNotebook(), wxID_ANY, canvas), "General");
    d.insertaPanel(new VentanasConfigPanel(d.getNotebook(), wxID_ANY), "Ventanas");
    d.leeConfiguracion(wxConfigBase::Get(true));
    d.Fit();
    if (muestraModal(d) != wxID_OK)
        return;
    canvas->aplicaConfiguracion();
    redibuja();
    canvas->Refresh(false);
}

void OrtivanMDIFrame::OnPropiedades(wxCommandEvent&) {
    if (editaPropiedadesEje(nullptr, eje))
        panel->setModificado(true);
}

void OrtivanMDIFrame::OnVerPanel(wxCommandEvent& evento) {
    muestraPanel(evento.GetId(), evento.IsChecked(),
                 {{ID_VER_PANEL, panel}, {ID_VER_CANVAS, canvas}, {ID_VER_ARBOL, arbol}});
}

void OrtivanMDIFrame::OnUpdateUI(wxUpdateUIEvent&) {
    actualizaMenuDocumento({{ID_VER_PANEL, panel}, {ID_VER_CANVAS, canvas}, {ID_VER_ARBOL, arbol}});
}

void OrtivanMDIFrame::OnHerramienta(wxCommandEvent& evento) {
    switch (evento.GetId()) {
    case ID_INVERTIR: panel->invierteEje(); break;
    case ID_DESPLAZAR_PK: panel->desplazaPK(); break;
    case ID_TANGENCIAS: panel->compruebaTangencias(); break;
    default: break;
    }
}

void OrtivanMDIFrame::OnParalela(wxCommandEvent&) {
    double desplazamiento = 0.0;
    InputDialog d(this, wxID_ANY, &desplazamiento, textoTraducido("Paralela a eje"), wxEmptyString,
                  textoTraducido("Desplazamiento"));
    if (muestraModal(d) != wxID_OK)
        return;
    paralelaEnVentanaNueva(desplazamiento);
}

OrtivanMDIFrame* OrtivanMDIFrame::creaVentanaHermana() {
    // The MDI parent is the one this window was created with: under GTK the
    // window's own parent is the MDI client area, never the parent frame.
    if (padre)
        return padre->creaVentanaEje(nullptr);
    auto* nueva = new OrtivanMDIFrame(GetMDIParent(), GetId());
    nueva->Show();
    return nueva;
}

void OrtivanMDIFrame::paralelaEnVentanaNueva(double desplazamiento) {
    OrtivanMDIFrame* nueva = creaVentanaHermana();
    nueva->eje = eje;
    nueva->eje.getAcotacion().capasPorTipo = 1;
    nueva->panel->setEje(&nueva->eje);
    nueva->panel->aplicaParalela(desplazamiento);
    nueva->panel->setModificado(true);
    const wxString paralelo = wxString::Format(textoTraducido("Paralelo %0.3lf"), desplazamiento);
    if (fichero_.empty())
        nueva->SetTitle(paralelo);
    else
        nueva->SetTitle(wxFileName(fichero_).GetName() + " " + paralelo);
}

void OrtivanMDIFrame::OnImportar(wxCommandEvent& evento) {
    const int entrada = evento.GetId() == ID_IMPORTAR_INROADS ? 9 : evento.GetId() == ID_IMPORTAR_LANDXML ? 10 : 11;
    wxString ruta;
    if (!pideFichero(this, textoTraducido("Seleccione un fichero"), textoTraducido(filtrosFichero[entrada]), wxFD_OPEN,
                     ruta))
        return;
    Eje importado;
    std::string error;
    const std::string fuente = ruta.utf8_string();
    bool ok = false;
    if (evento.GetId() == ID_IMPORTAR_INROADS) {
        ok = importaEjeInroads(fuente.c_str(), &importado, &error);
    } else if (evento.GetId() == ID_IMPORTAR_MXROAD) {
        ok = importaEjeMxroad(fuente.c_str(), &importado, &error);
    } else {
        ok = importaEjeLandXML(
            fuente.c_str(), &importado,
            [](const std::vector<std::string>& nombres) {
                return eligeParaImportar(nullptr, textoTraducido("Ejes"), nombres);
            },
            &error);
        // A cancelled choice imports nothing: no new window.
        if (ok && importado.getNumElementos() == 0)
            return;
    }
    if (!ok) {
        avisaImportacionFallida(textoTraducido("Ha habido un error al importar el eje en planta."), error,
                                textoTraducido("Importar eje"), nullptr);
        return;
    }
    creaVentanaHermana()->setEje(importado);
}

void OrtivanMDIFrame::OnExportarDXF(wxCommandEvent&) {
    PanelDialog d(this, wxID_ANY, textoTraducido("Exportar a DXF"), wxOK | wxCANCEL);
    auto* pagina = new EjeConfigKVRPanel(&d, wxID_ANY, 0);
    d.insertaPanel(pagina, 1, wxEXPAND | wxALL, 5);
    wxString salida;
    auto* ficheroPanel = new FicheroPanelGuardar(&d, wxID_ANY, 4, true, &salida, wxTE_READONLY, "Fichero de salida");
    d.insertaPanel(ficheroPanel, 0, wxEXPAND | wxALL, 5);
    d.Fit();
    if (muestraModal(d) != wxID_OK || salida.empty())
        return;
    // The user's own display settings come back after the export: the
    // export draws its marks in drawing units.
    const ConfigVistaEje antes = pagina->configuracion;
    pagina->dinamica = false;
    pagina->escribeConfiguracion(wxConfigBase::Get(true));
    const bool ok = exportaDXF(salida);
    // Dynamic annotation is on again after an export, whatever it was before.
    ConfigVistaEje restaurada = antes;
    restaurada.AcotacionDinamica = true;
    escribeConfigVistaEje(restaurada, wxConfigBase::Get(true));
    if (!ok) {
        muestraMensaje(wxString::Format(textoTraducido("No se ha podido escribir el fichero:\n%s"), salida),
                       textoTraducido("Exportar a DXF"), wxOK | wxICON_ERROR, nullptr);
        return;
    }
    if (muestraMensaje(textoTraducido(
                           "El eje en planta se ha exportado correctamente.\n¿Desea abrir el fichero creado?"),
                       textoTraducido("Exportar a DXF"), wxYES_NO | wxICON_QUESTION, nullptr) == wxYES)
        abreConAplicacion(salida);
}

bool OrtivanMDIFrame::exportaDXF(const wxString& ruta) {
    return exportaEjeDXF(eje, ruta.utf8_string(), configVistaEjeGuardada());
}

void OrtivanMDIFrame::OnMenuArbol(EventoArbol& evento) {
    const intptr_t fila = reinterpret_cast<intptr_t>(evento.getDatos());
    panel->menuContextual(static_cast<int>(fila));
}

void OrtivanMDIFrame::OnClose(wxCloseEvent& evento) {
    atiendeCierre(
        evento, this, estaModificado(),
        textoTraducido(
            "La ventana contiene un eje modificado. ¿Esta seguro de querer cerrar la ventana sin guardar el eje?"),
        padre ? static_cast<wxWindow*>(padre) : static_cast<wxWindow*>(GetMDIParent()));
}

void OrtivanMDIFrame::OnShow(wxShowEvent& evento) {
    evento.Skip();
    if (!evento.IsShown())
        return;
    canvas->haceActual();
    canvas->desactivaOpcion(OPCION_INDICADOR_EJES);
    canvas->activaOpcion(OPCION_REJILLA);
    canvas->setModo(0);
    encuadra();
    restauraGeometriaMDI(this);
    // The panes get their sizes once the frame is laid out: zoom again then
    // (and at any paint before it, at the size it finds).
    encuadreAlPintar_ = true;
    CallAfter([this] {
        encuadra();
        encuadreAlPintar_ = false;
        canvas->Refresh(false);
    });
}

void OrtivanMDIFrame::borraRetiradas() {
    for (cad::Figura* f : retiradas_)
        delete f;
    retiradas_.clear();
}

void OrtivanMDIFrame::OnIdle(wxIdleEvent& evento) {
    evento.Skip();
    borraRetiradas();
}

void OrtivanMDIFrame::OnActivate(wxActivateEvent& evento) {
    evento.Skip();
    if (evento.GetActive() && padre)
        padre->activaCanvas(canvas);
}
