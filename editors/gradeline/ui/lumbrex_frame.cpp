#include "editors/gradeline/ui/lumbrex_frame.h"

#include "editors/gradeline/ui/rasante_grid.h"

#include "appbase/filtros.h"
#include "appbase/formato.h"
#include "appkit/arbol_eventos.h"
#include "appkit/barra_botones.h"
#include "appkit/dialogos.h"
#include "appkit/eventos.h"
#include "appkit/fichero_panel.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "cad/figura.h"
#include "cad/puntos.h"
#include "cad/restriccion.h"
#include "cad/restriccion_movimiento.h"
#include "canvas/config_paneles.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/estados_seleccion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/gl/figuras_gl.h"
#include "canvas/gl/lotes_gl.h"
#include "canvas/gl/texto_gl.h"
#include "platform/paralelo.h"
#include "editors/gradeline/nucleo/dibujo_rasante.h"
#include "editors/gradeline/nucleo/edicion_rasante.h"
#include "editors/gradeline/nucleo/importa_rasante.h"
#include "editors/gradeline/nucleo/restriccion_rasante.h"
#include "editors/gradeline/ui/ajustes_rasante.h"
#include "editors/gradeline/ui/herramientas_rasante.h"
#include "editors/gradeline/ui/iconos_rasante.h"
#include "editors/gradeline/ui/lumbrex_parent.h"
#include "editors/gradeline/ui/rasante_config_panel.h"
#include "editors/gradeline/ui/rasante_panel.h"
#include "editors/gradeline/ui/vertices_rasante.h"

#include <wx/cmdproc.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The menu whose title, translated and without mnemonics, is the text.

// The memory a recorded grade line takes.
size_t memoriaRasante(const ejes::RasanteSerializable& r) {
    return sizeof(r) + static_cast<size_t>(r.getNumElementos()) * sizeof(vrasante_t);
}

// Whether two grade lines hold the same vertices (the values the file
// keeps) and curve kind.
bool mismaRasante(const ejes::RasanteSerializable& a, const ejes::RasanteSerializable& b) {
    if (a.getNumElementos() != b.getNumElementos() || a.TipoAcuerdo != b.TipoAcuerdo)
        return false;
    for (int i = 0; i < a.getNumElementos(); ++i) {
        const vrasante_t& p = a.getElemento(i);
        const vrasante_t& q = b.getElemento(i);
        if (p.pk != q.pk || p.cota != q.cota || p.kv != q.kv || p.tangente != q.tangente || p.flecha != q.flecha)
            return false;
    }
    return true;
}

// The serial number that the next figure made will have at least.
uint64_t siguienteSerie() {
    const cad::Puntos muestra;
    return muestra.getSerie() + 1;
}

const char* const kClavePaneles = "PosicionesPaneles";

// The profile made straight in GL figures: a long grade line's drawing is
// not made twice over (model figures, then their GL copies).
class DibujoRasanteGL : public DibujoRasante {
public:
    using DibujoRasante::DibujoRasante;

protected:
    cad::Texto* creaTexto(const Punto3D& punto, const std::string& texto, double altura, int32_t alineacion) override {
        return new TextoGL(punto, texto, altura, alineacion);
    }
    cad::Lineas* creaLineas() override {
        // Picked as the segments of one mark each would be.
        auto* lineas = new LineasGL();
        lineas->setNombresDeSegmentos(true);
        return lineas;
    }
    cad::Segmento* creaSegmento(const Punto3D& a, const Punto3D& b) override {
        return new SegmentoGL(cad::Segmento(a, b));
    }
    cad::Polilinea* creaPolilinea(int capacidad) override { return new PolilineaGL(capacidad); }
    cad::Poligono* creaPoligono(const cad::Polilinea& contorno) override {
        return new PoligonoGL(contorno, GLU_TESS_WINDING_ODD);
    }
};

// The samples of the line in one piece of the profile: an edit draws again
// the pieces it touches (a few kilometres of a line sampled every metre).
constexpr size_t kMuestrasPorTramo = 16384;

std::unique_ptr<DibujoRasante> dibujaPerfil(Rasante& rasante, ContenedorFiguras& dibujo, double escalaX, double escalaY,
                                            const ConfigVistaRasante& config) {
    std::vector<std::string> ocultas;
    getCapasOcultas(dibujo, ocultas);
    // The previous drawing goes whole, with the undo records that named its
    // figures.
    dibujo.borraTodo();
    dibujo.inicializa();
    dibujo.borraCapa("0");
    auto dibujante = std::make_unique<DibujoRasanteGL>(escalaX, escalaY, true, config);
    dibujante->setMuestrasPorTramo(kMuestrasPorTramo);
    dibujante->dibujaMarcas(rasante, dibujo);
    dibujante->dibujaRasante(rasante, dibujo, true);
    ocultaCapas(ocultas, dibujo);
    return dibujante;
}

// The lowest and highest vertex elevations as the drawing takes them (the
// base of the marks and the top of the labels follow from them).
void cotasDibujo(const Rasante& r, double& minima, double& superior) {
    double minimo = r[0].cota, maximo = r[0].cota;
    for (int i = 1; i < r.getNumElementos(); ++i) {
        minimo = std::min(minimo, r[i].cota);
        maximo = std::max(maximo, r[i].cota);
    }
    minima = std::floor(minimo);
    superior = std::ceil(maximo);
}

}  // namespace

Punto3D redibujaRasante(Rasante& rasante, ContenedorFiguras& dibujo, double escalaX, double escalaY) {
    dibujaPerfil(rasante, dibujo, escalaX, escalaY, configVistaRasanteGuardada());
    return Punto3D(0.0, 0.0, 0.0);
}

wxBEGIN_EVENT_TABLE(LumbrexMDIFrame, wxMDIChildFrame)
    EVT_MENU(wxID_NEW, LumbrexMDIFrame::OnNuevo)
    EVT_MENU(wxID_OPEN, LumbrexMDIFrame::OnAbrir)
    EVT_MENU(wxID_CLOSE, LumbrexMDIFrame::OnCerrar)
    EVT_MENU(wxID_SAVE, LumbrexMDIFrame::OnGuardar)
    EVT_MENU(wxID_SAVEAS, LumbrexMDIFrame::OnGuardarComo)
    EVT_MENU(wxID_FIND, LumbrexMDIFrame::OnBuscar)
    EVT_MENU(LumbrexMDIFrame::ID_CONFIGURACION, LumbrexMDIFrame::OnConfiguracion)
    EVT_MENU(wxID_UNDO, LumbrexMDIFrame::OnDeshacer)
    EVT_MENU(wxID_REDO, LumbrexMDIFrame::OnRehacer)
    EVT_MENU_RANGE(LumbrexMDIFrame::ID_VER_PANEL, LumbrexMDIFrame::ID_VER_ARBOL, LumbrexMDIFrame::OnVerPanel)
    EVT_MENU(LumbrexMDIFrame::ID_INVERTIR, LumbrexMDIFrame::OnInvertir)
    EVT_MENU(LumbrexMDIFrame::ID_DESPLAZAR_PK, LumbrexMDIFrame::OnDesplazarPK)
    EVT_MENU(LumbrexMDIFrame::ID_DESPLAZAR_COTA, LumbrexMDIFrame::OnDesplazarCota)
    EVT_MENU(LumbrexMDIFrame::ID_DEFINIR_POLILINEA, LumbrexMDIFrame::OnDefinirPolilinea)
    EVT_MENU(LumbrexMDIFrame::ID_INSERTAR_VERTICES, LumbrexMDIFrame::OnInsertarVertices)
    EVT_MENU(LumbrexMDIFrame::ID_PUNTO_PASO, LumbrexMDIFrame::OnPuntoPaso)
    EVT_MENU_RANGE(LumbrexMDIFrame::ID_IMPORTAR_INROADS, LumbrexMDIFrame::ID_IMPORTAR_MXROAD,
                   LumbrexMDIFrame::OnImportar)
    EVT_MENU(LumbrexMDIFrame::ID_EXPORTAR_DXF, LumbrexMDIFrame::OnExportarDXF)
    EVT_EVENTO_MENU_ARBOL(wxID_ANY, LumbrexMDIFrame::OnMenuArbol)
    EVT_EVENTO_CAMBIO(LumbrexMDIFrame::ID_PANEL, LumbrexMDIFrame::OnCambio)
    EVT_UPDATE_UI_RANGE(5999, 6002, LumbrexMDIFrame::OnUpdateUI)
    EVT_CLOSE(LumbrexMDIFrame::OnClose)
    EVT_SHOW(LumbrexMDIFrame::OnShow)
    EVT_ACTIVATE(LumbrexMDIFrame::OnActivate)
wxEND_EVENT_TABLE()

LumbrexMDIFrame::LumbrexMDIFrame(wxMDIParentFrame* parent, int id, const wxPoint& pos, const wxSize& size)
    : wxMDIChildFrame(parent, id, textoTraducido("Lumbrex"), pos, size, wxDEFAULT_FRAME_STYLE, "frame"),
      historial_(memoriaRasante, mismaRasante) {
    padre_ = dynamic_cast<LumbrexMDIParent*>(parent);
    gestorPaneles_.SetManagedWindow(this);
    comodin_ = textoTraducido(filtrosFichero[1]);

    arbol_ = new ArbolEventos(this, ID_ARBOL, wxDefaultPosition, wxDefaultSize, wxTR_HAS_BUTTONS);
    arbol_->AssignImageList(new wxImageList(16, 16, true, 1));
    iconos_ = new IconosRasante(arbol_);

    canvas_ = new EdicionCanvasGL(this, CanvasGL::getContextoGL(this), ID_CANVAS);
    canvas_->setVarianteRasante(true);
    canvas_->setContenedor(&dibujo_);

    panel_ = new RasantePanel(this, ID_PANEL);
    panel_->cargaRasante(&rasante_);

    gestorPaneles_.AddPane(arbol_, wxAuiPaneInfo()
                                       .Name("arbol")
                                       .Caption(textoTraducido("Eje en alzado"))
                                       .Left()
                                       .Layer(1)
                                       .BestSize(wxSize(208, -1)));
    gestorPaneles_.AddPane(canvas_, wxAuiPaneInfo().Name("canvas").Caption(textoTraducido("Vista gráfica")).Centre());
    // The table opens tall enough for eight whole rows under its toolbar.
    const int altoTabla = altoTablaOchoFilas(panel_->getBarra()->GetBestSize().y, panel_->getGrid()->altoParaFilas(8));
    gestorPaneles_.AddPane(panel_, wxAuiPaneInfo()
                                       .Name("rasante")
                                       .Caption(textoTraducido("Eje en alzado"))
                                       .Bottom()
                                       .BestSize(wxSize(-1, altoTabla)));

    barraMenus_ = new wxMenuBar;
    creaMenus(barraMenus_, this, canvas_, 7);
    if (wxMenu* herramientas = buscaMenu(barraMenus_, "&Herramientas")) {
        herramientas->Insert(0, ID_PUNTO_PASO, textoTraducido("Punto de paso"));
        herramientas->Insert(0, ID_INSERTAR_VERTICES, textoTraducido("Insertar vértices"));
        herramientas->Insert(0, wxID_SEPARATOR);
        herramientas->Insert(0, ID_INVERTIR, textoTraducido("Invertir"));
        herramientas->Insert(0, ID_DESPLAZAR_COTA, textoTraducido("Desplazar cota..."));
        herramientas->Insert(0, ID_DESPLAZAR_PK, textoTraducido("&Desplazar P.K. ..."));
        herramientas->Insert(0, wxID_SEPARATOR);
        herramientas->Insert(0, ID_DEFINIR_POLILINEA, textoTraducido("Definir por polilínea"));
    }
    if (wxMenu* fichero = buscaMenu(barraMenus_, "&Fichero")) {
        auto* importar = new wxMenu;
        importar->Append(ID_IMPORTAR_INROADS, textoTraducido("Eje en alzado Inroads..."));
        importar->Append(ID_IMPORTAR_LANDXML, textoTraducido("Eje en alzado LandXML..."));
        importar->Append(ID_IMPORTAR_MXROAD, textoTraducido("Eje en alzado MXRoad..."));
        const size_t p = std::min<size_t>(6, fichero->GetMenuItemCount());
        fichero->Insert(p, ID_EXPORTAR_DXF, textoTraducido("Exportar a DXF..."));
        fichero->Insert(p, wxID_SEPARATOR);
        fichero->Insert(p, ID_IMPORTAR, textoTraducido("Importar"), importar);
        fichero->Insert(p, wxID_SEPARATOR);
    }
    insertaTogglesVer(ID_VER_ARBOL, textoTraducido("Árbol eje en alzado"), ID_VER_PANEL, ID_VER_CANVAS);
    SetMenuBar(barraMenus_);

    Bind(wxEventTypeTag<EventoCoordenadas>(kEVT_COORDENADAS), &LumbrexMDIFrame::OnCoordenadas, this);
    Bind(wxEventTypeTag<EventoCanvas>(kEVT_CANVAS), &LumbrexMDIFrame::OnCanvas, this, ID_CANVAS);
    // The panes take their sizes after the first zoom: until the user moves
    // the view, a paint at another canvas size than the last zoom's zooms to
    // the whole profile first, so the picture shown is always the whole
    // profile at the canvas's size (not a zoom made for an earlier size,
    // followed later by the right one).
    canvas_->setAntesDePintar([this] {
        const Viewport& v = canvas_->getViewport();
        if (vistaAutomatica_ && (v.ancho() != anchoAmpliado_ || v.alto() != altoAmpliado_))
            ampliaPerfil();
    });
    auto mueveUsuario = [this](wxMouseEvent& evento) {
        vistaAutomatica_ = false;
        evento.Skip();
    };
    for (const auto& tipo : {wxEVT_LEFT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MOUSEWHEEL})
        canvas_->Bind(tipo, mueveUsuario);

    barraEstado_ = parent ? parent->GetStatusBar() : nullptr;
    SetSize(680, 480);
    if (padre_)
        padre_->registraVentana(this);
    wxString perspectiva;
    const bool guardada = wxConfigBase::Get(true) &&
                          wxConfigBase::Get(true)->Read(textoTraducido(kClavePaneles), &perspectiva);
    if (guardada)
        gestorPaneles_.LoadPerspective(perspectiva, true);
    gestorPaneles_.Update();
    if (!guardada)
        altoPanelInferior(altoTabla);

    anotaEvaluada();
    canvas_->setEscala(1.0, 5.0, 1.0);
    actualizaArbol();
    redibuja();
    actualizaTitulo();
    // One undo limit for the grade-line history and the drawing's own.
    historial_.comparteLimite(dibujo_);
    historial_.reinicia(rasante_);
    // Tabbed children may never get a show event.
    CallAfter([this] { preparaVista(); });
}

LumbrexMDIFrame::~LumbrexMDIFrame() {
    guardaDisposicion(this, textoTraducido(kClavePaneles));
    // The icons unbind from the tree; the table and the tree read the grade
    // line: they go while it exists.
    delete iconos_;
    iconos_ = nullptr;
    canvas_->setAntesDePintar(nullptr);
    DestroyChildren();
    // The restriction of this window's grade line is no use to another; one
    // that another window installed stays.
    cad::retiraRestriccionMovimiento(restriccion_);
    // A long grade line's drawing and copies go now, and the memory they
    // held goes back to the system rather than staying with the process.
    restriccion_.reset();
    dibujo_.borraTodo();
    historial_.vacia();
    rasante_.libera();
    dibujada_.libera();
    evaluada_.libera();
    evaluador_ = EvaluadorRasante();
    plataforma::devuelveMemoriaLibre();
}

bool LumbrexMDIFrame::estaModificada() const { return panel_ && panel_->estaModificado(); }

void LumbrexMDIFrame::setTextoEstado(const char* texto) {
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_); estado && estado->GetFieldsCount() > 2)
        estado->SetStatusText(wxString::FromUTF8(texto), 2);
}

void LumbrexMDIFrame::actualizaTitulo() {
    SetTitle(panel_->getFichero().empty() ? textoTraducido("--Sin nombre--") : panel_->getFichero());
}

void LumbrexMDIFrame::anotaEvaluada() {
    evaluada_ = rasante_;
    evaluadorAlDia_ = false;
}

const EvaluadorRasante& LumbrexMDIFrame::getEvaluador() const {
    if (!evaluadorAlDia_) {
        // Rebuilt, not appended to: its vertices are exactly the grade line's.
        evaluador_ = EvaluadorRasante(evaluada_);
        evaluadorAlDia_ = true;
    }
    return evaluador_;
}

void LumbrexMDIFrame::actualizaArbol() {
    const char* nombre = "Eje en alzado";
    wxTreeItemId nodo = buscaNodo(arbol_, nombre);
    if (nodo.IsOk()) {
        borraHijosNodo(arbol_, nombre);
    } else if (arbol_->GetRootItem().IsOk()) {
        nodo = arbol_->insertaNodo(arbol_->GetRootItem(), textoTraducido(nombre), ID_VENTANA,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(-1)), false);
    } else {
        nodo = arbol_->insertaRaiz(textoTraducido(nombre).utf8_str(), ID_VENTANA,
                                   reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
    }
    iconos_->rellenaArbol(&rasante_, nodo, ID_VENTANA);
    arbol_->Expand(nodo);
}

void LumbrexMDIFrame::redibuja() {
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    // The canvas's own undo list names figures of the drawing that goes.
    if (wxCommandProcessor* procesador = canvas_->getProcesadorComandos())
        procesador->ClearCommands();
    configDibujada_ = configVistaRasanteGuardada();
    dibujante_ = dibujaPerfil(rasante_, dibujo_, sx, sy, configDibujada_);
    reparto_ = dibujante_->getReparto();
    escalaDibujada_[0] = sx;
    escalaDibujada_[1] = sy;
    canvas_->setOrigen(Punto3D(0.0, 0.0, 0.0));
    terminaRedibujo();
}

void LumbrexMDIFrame::terminaRedibujo() {
    ++redibujos_;
    dibujada_ = rasante_;
    instalaRestriccion();
    cad::Figura* poligono = dibujo_.buscaFiguraPorAtributo(kAtributoPoligonoRasante);
    seriePoligono_ = poligono ? poligono->getSerie() : 0;
    canvas_->Refresh(false);
}

bool LumbrexMDIFrame::redibujaCambiadas() {
    if (!dibujante_)
        return false;
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    const Rasante& a = dibujada_;
    const Rasante& b = rasante_;
    const int n = b.getNumElementos();
    if (sx != escalaDibujada_[0] || sy != escalaDibujada_[1] || n < 2 || n != a.getNumElementos() ||
        dibujada_.TipoAcuerdo != rasante_.TipoAcuerdo || a[0].pk != b[0].pk || a[n - 1].pk != b[n - 1].pk)
        return false;
    // Settings changed since the drawing was made (in another window) take
    // the whole drawing.
    if (configVistaRasanteGuardada() != configDibujada_)
        return false;
    double minimaA, superiorA, minimaB, superiorB;
    cotasDibujo(a, minimaA, superiorA);
    cotasDibujo(b, minimaB, superiorB);
    if (minimaA != minimaB || superiorA != superiorB)
        return false;
    // The values the drawing is made of (the grade kept by the editor is
    // not one), bit for bit.
    const auto igual = [&](int i) {
        const vrasante_t &p = a[i], &q = b[i];
        return std::memcmp(&p.pk, &q.pk, sizeof p.pk) == 0 && std::memcmp(&p.cota, &q.cota, sizeof p.cota) == 0 &&
               std::memcmp(&p.kv, &q.kv, sizeof p.kv) == 0 &&
               std::memcmp(&p.tangente, &q.tangente, sizeof p.tangente) == 0 &&
               std::memcmp(&p.flecha, &q.flecha, sizeof p.flecha) == 0;
    };
    int desde = 0, hasta = n - 1;
    while (desde < n && igual(desde))
        ++desde;
    if (desde == n)
        return false;
    while (hasta > desde && igual(hasta))
        --hasta;
    // The grade line changes only over the curves of the changed vertices
    // and of their neighbours, whose grades changed, and between them; each
    // grade line's stations must rise there for that to hold.
    const int primero = std::max(desde - 1, 0), ultimo = std::min(hasta + 1, n - 1);
    double inicio = HUGE_VAL, fin = -HUGE_VAL;
    for (const Rasante* r : {&a, &b}) {
        for (int i = std::max(primero - 1, 0); i < std::min(ultimo + 1, n - 1); ++i)
            if (!((*r)[i].pk < (*r)[i + 1].pk))
                return false;
        for (int i = primero; i <= ultimo; ++i) {
            const double t = std::fabs((*r)[i].tangente);
            inicio = std::min(inicio, (*r)[i].pk - t);
            fin = std::max(fin, (*r)[i].pk + t);
        }
    }
    if (!std::isfinite(inicio) || !std::isfinite(fin))
        return false;
    // A mark's label leans on the grade a metre before it, an interval mark
    // gives way to a marked station up to a metre after it, and the line is
    // sampled every `paso` metres.
    const double paso = std::max(1.0, (b[n - 1].pk - b[0].pk) / kMaximoMuestras);
    inicio -= 3.0 + 2.0 * paso;
    fin += 3.0 + 2.0 * paso;
    const size_t tramoDesde = dibujante_->tramoDe(inicio), tramoHasta = dibujante_->tramoDe(fin);

    ContenedorFiguras nuevo;
    {
        // The new figures are in no drawing yet: what they tell of
        // themselves while made (on several threads, which would mark every
        // run of the canvas's cache as changed) concerns no run.
        const CacheLotes::SinAvisos sinAvisos;
        dibujante_->dibujaTramos(rasante_, nuevo, tramoDesde, tramoHasta, false);
    }

    // The figures replaced go at once: the drawing keeps no record of them
    // (the window's own history holds the grade lines).
    if (wxCommandProcessor* procesador = canvas_->getProcesadorComandos())
        procesador->ClearCommands();
    dibujo_.getHistorial().borra();
    dibujo_.liberaAparcadas();
    std::vector<cad::Figura*> viejas;
    if (!DibujoRasante::sustituyeTramos(dibujo_, reparto_, nuevo, dibujante_->getReparto(), tramoDesde, tramoHasta,
                                        viejas))
        return false;
    // The line, its fill and the vertex polygon stay the same figures:
    // their points change where the grade line did.
    if (!dibujante_->actualizaEnSitio(rasante_, dibujo_, inicio, fin)) {
        for (cad::Figura* f : viejas)
            delete f;
        dibujo_.avisaPerdidas();
        return false;
    }
    for (cad::Figura* f : viejas)
        delete f;
    dibujo_.avisaPerdidas();
    terminaRedibujo();
    return true;
}

void LumbrexMDIFrame::instalaRestriccion() {
    restriccion_->setRasante(dibujada_);
    cad::instalaRestriccionMovimiento(restriccion_);
}

void LumbrexMDIFrame::preparaVista() {
    if (vistaPreparada_ || IsBeingDeleted())
        return;
    vistaPreparada_ = true;
    canvas_->haceActual();
    canvas_->desactivaOpcion(0x10008u);
    canvas_->setModo(0);
    canvas_->setEscala(1.0, 5.0, 1.0);
    canvas_->activaOpcion(0x41u);
    canvas_->getEstado().fijaEstadoDefecto(new EstadoSeleccion());
    ampliaPerfil();
    modoRestriccion = 16;
    restauraGeometriaMDI(this);
    setTextoEstado(canvas_->getEstado().getMensaje().utf8_string().c_str());
}

void LumbrexMDIFrame::ampliaPerfil() {
    ampliando_ = true;
    ampliaPerfilSinAvisos();
    ampliando_ = false;
    vistaAutomatica_ = true;
    anchoAmpliado_ = canvas_->getViewport().ancho();
    altoAmpliado_ = canvas_->getViewport().alto();
}

void LumbrexMDIFrame::ampliaPerfilSinAvisos() {
    canvas_->ampliaExtension();
    const Rectangulo& e = canvas_->getExtension();
    const int alto = canvas_->getViewport().alto();
    const double p = canvas_->getTamanoPixel();
    if (alto <= 0 || !(p > 0.0) || !(e.ymax > e.ymin))
        return;
    // The longest label, "dddd.ddd" standing off the line, over the
    // profile's top; as much room under the view's edges as the zoom to the
    // extents leaves (the grid's rulers lie there).
    const ConfigVistaRasante c = configVistaRasanteGuardada();
    const int pixels = std::max({c.AlturaPuntoSingularPixels, c.AlturaMarcaCortaPixels, c.AlturaMarcaLargaPixels, 1});
    const double sitio = 8.0 * 0.65 * pixels + 2.0 * pixels + kHolguraEtiquetas;
    const double margen = alto * ((canvas_->getOpciones() & OPCION_REJILLA) ? 0.2 / 2.4 : 0.05 / 2.1);
    auto arriba = [&](double q) { return (canvas_->getCentro().y + 0.5 * alto * q - e.ymax) / q; };
    if (arriba(p) >= sitio + margen)
        return;
    const double util = alto - 2.0 * margen - sitio;
    if (util <= 0.0)
        return;
    canvas_->amplia(std::max(1.0, (e.ymax - e.ymin) / util / p));
    const double falta = sitio + margen - arriba(canvas_->getTamanoPixel());
    if (falta > 0.0)
        canvas_->desplaza(0, -static_cast<int>(std::ceil(falta)));
}

void LumbrexMDIFrame::actualizaVistas(bool amplia) {
    // One edit tells of itself several times (the table's notice and its
    // queued one, the panel's, the frame's own): only the first that finds
    // the grade line changed since the last drawing rebuilds the views.
    if (!mismaRasante(rasante_, dibujada_)) {
        anotaEvaluada();
        actualizaArbol();
        if (!redibujaCambiadas())
            redibuja();
    }
    if (amplia)
        ampliaPerfil();
    canvas_->Refresh(false);
    fichero_ = panel_->getFichero();
    actualizaTitulo();
}

void LumbrexMDIFrame::OnCambio(EventoCambio& evento) {
    if (evento.tipo == 0)
        return;
    actualizaVistas(evento.marca);
    // A table edit may tell of itself more than once (a confirmed last row
    // adds the next one): the step is closed once the edit is over.
    if (historial_.pidePaso())
        CallAfter([this] { cierraPaso(); });
}

void LumbrexMDIFrame::cierraPaso() { historial_.cierraPaso(rasante_); }

void LumbrexMDIFrame::abreFichero(const wxString& fichero) { abreFicheroConResultado(fichero); }

bool LumbrexMDIFrame::abreFicheroConResultado(const wxString& fichero) {
    wxString error;
    if (!panel_->abreFichero(fichero, &error)) {
        muestraMensaje(error, textoTraducido("Abrir"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // The panel's change notice has rebuilt the evaluator, tree and drawing
    // and zoomed to it; both are made again only when the scale was another.
    historial_.reinicia(rasante_);
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    canvas_->setEscala(1.0, 5.0, 1.0);
    if (sx != 1.0 || sy != 5.0) {
        redibuja();
        canvas_->haceActual();
        ampliaPerfil();
    }
    return true;
}

bool LumbrexMDIFrame::guardaFichero(const wxString& fichero) {
    const wxString anterior = fichero_;
    if (!PlantillaEditorComun::guardaFichero(fichero))
        return false;
    // The panel says why when the write fails; the document stays modified
    // under its previous name.
    if (!panel_->guardaFichero(fichero_)) {
        fichero_ = anterior;
        return false;
    }
    fichero_ = panel_->getFichero();
    actualizaTitulo();
    return true;
}

void LumbrexMDIFrame::setRasante(const Rasante& nueva) {
    static_cast<Rasante&>(rasante_) = nueva;
    panel_->cargaRasante(&rasante_);
    panel_->setModificado(true);
    fichero_.clear();
    actualizaVistas(true);
    historial_.reinicia(rasante_);
}

void LumbrexMDIFrame::recargaComoModificada() {
    panel_->cargaRasante(&rasante_);
    panel_->setModificado(true);
    actualizaVistas(false);
    cierraPaso();
}

void LumbrexMDIFrame::OnCoordenadas(EventoCoordenadas& evento) {
    double x = 0.0, y = 0.0, z = 0.0;
    bool absoluto = true;
    evento.getPunto(x, y, z, absoluto);
    if (auto* estado = dynamic_cast<wxStatusBar*>(barraEstado_)) {
        estado->SetStatusText(wxString::Format("X=%0.3lf Y=%0.3lf", x, y), 0);
        if (estado->GetFieldsCount() > 1)
            estado->SetStatusText(wxString::Format(textoTraducido("P.K.=%s Cota=%0.3lf Pendiente=%0.8lf"),
                                                   wxString::FromUTF8(textoPK(x)), getEvaluador().getCota(x),
                                                   getEvaluador().getPendiente(x)),
                                  1);
    }
    setTextoEstado(canvas_->getEstado().getMensaje().utf8_string().c_str());
}

// New and Open of the window's own menu bar are the parent frame's.
void LumbrexMDIFrame::OnNuevo(wxCommandEvent&) { creaVentanaHermana(); }

void LumbrexMDIFrame::OnAbrir(wxCommandEvent&) {
    if (padre_)
        padre_->abre();
}

void LumbrexMDIFrame::OnCerrar(wxCommandEvent&) { Close(false); }

void LumbrexMDIFrame::OnGuardar(wxCommandEvent&) { guardaFichero(fichero_); }

void LumbrexMDIFrame::OnGuardarComo(wxCommandEvent&) { guardaComo(this); }

void LumbrexMDIFrame::OnBuscar(wxCommandEvent& evento) { panel_->getBarra()->GetEventHandler()->ProcessEvent(evento); }

// The newest change is the one undone, whatever made it: the history first
// records an edit whose step is not closed yet.
void LumbrexMDIFrame::OnDeshacer(wxCommandEvent&) {
    if (!historial_.deshace(rasante_))
        return;
    recargaComoModificada();
}

void LumbrexMDIFrame::OnRehacer(wxCommandEvent&) {
    if (!historial_.rehace(rasante_))
        return;
    recargaComoModificada();
}

void LumbrexMDIFrame::OnVerPanel(wxCommandEvent& evento) {
    muestraPanel(evento.GetId(), evento.IsChecked(),
                 {{ID_VER_PANEL, panel_}, {ID_VER_CANVAS, canvas_}, {ID_VER_ARBOL, arbol_}});
}

void LumbrexMDIFrame::OnUpdateUI(wxUpdateUIEvent&) {
    // Written against the menu bar: toolbar tools with these ids are
    // never touched.
    actualizaMenuDocumento({{ID_VER_PANEL, panel_}, {ID_VER_CANVAS, canvas_}, {ID_VER_ARBOL, arbol_}});
}

void LumbrexMDIFrame::OnInvertir(wxCommandEvent&) {
    panel_->invierte();
    actualizaVistas(false);
    cierraPaso();
}

void LumbrexMDIFrame::OnDesplazarPK(wxCommandEvent&) {
    panel_->desplazaPKDialogo();
    actualizaVistas(true);
    cierraPaso();
}

void LumbrexMDIFrame::OnDesplazarCota(wxCommandEvent&) {
    panel_->desplazaCotaDialogo();
    actualizaVistas(false);
    cierraPaso();
}

void LumbrexMDIFrame::OnDefinirPolilinea(wxCommandEvent&) { definePorPolilinea(); }
void LumbrexMDIFrame::OnInsertarVertices(wxCommandEvent&) { insertaVertices(); }
void LumbrexMDIFrame::OnPuntoPaso(wxCommandEvent&) { puntoPaso(); }

void LumbrexMDIFrame::insertaVertices() {
    esperaPolilinea_ = false;
    canvas_->getEstado().cambiaEstado(new InsertaVerticesRasante(&rasante_));
}

void LumbrexMDIFrame::puntoPaso() {
    esperaPolilinea_ = false;
    canvas_->getEstado().cambiaEstado(new PuntoPasoRasante(&rasante_));
}

void LumbrexMDIFrame::definePorPolilinea() {
    if (rasante_.getNumElementos() > 1 &&
        muestraMensaje(
            textoTraducido(
                "Este comando sobreescribirá los datos de la rasante actual, ¿Desea continuar con el comando?"),
            textoTraducido("Definir por polilínea"), wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    esperaPolilinea_ = true;
    seriePolilinea_ = siguienteSerie();
    canvas_->getEstado().cambiaEstado(new EstadoRasante(kAtributoRasanteNueva));
}

void LumbrexMDIFrame::OnCanvas(EventoCanvas& evento) {
    if (!ampliando_ && (evento.tipo == CANVAS_ZOOM || evento.tipo == CANVAS_RUEDA || evento.tipo == CANVAS_VISTA))
        vistaAutomatica_ = false;
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    switch (evento.tipo) {
    case CANVAS_DIBUJO_CAMBIADO: {
        // A polyline of the polyline tool this window started replaces the
        // grade line.
        std::vector<cad::Figura*> nuevas;
        dibujo_.buscaFigurasPorAtributo(kAtributoRasanteNueva, nuevas);
        cad::Figura* polilinea = nullptr;
        for (cad::Figura* f : nuevas)
            if (esperaPolilinea_ && f->getSerie() >= seriePolilinea_ && dynamic_cast<cad::Puntos*>(f))
                polilinea = f;
        if (polilinea != nullptr) {
            esperaPolilinea_ = false;
            rasanteDesdePoligono(*static_cast<cad::Puntos*>(polilinea), sy, rasante_);
            dibujo_.expropia(polilinea);
            recargaComoModificada();
            Refresh(false);
            return;
        }
        // Otherwise the vertex polygon this window drew, when it changed.
        cad::Figura* poligono = dibujo_.buscaFiguraPorSerie(seriePoligono_);
        auto* puntos = dynamic_cast<cad::Puntos*>(poligono);
        if (puntos == nullptr || poligono->getAtributo() != kAtributoPoligonoRasante ||
            poligonoEsRasante(*puntos, sy, rasante_))
            return;
        rasanteDesdePoligono(*puntos, sy, rasante_);
        recargaComoModificada();
        return;
    }
    case CANVAS_ESCALA: redibuja(); return;
    case CANVAS_SELECCION: {
        const RegistroSeleccion r = canvas_->getBufferSeleccion().getFiguraConVertice(evento.valor);
        if (!r.valido || r.figura == nullptr || r.figura->getSerie() != seriePoligono_ || r.vertice < 0 ||
            r.vertice >= rasante_.getNumElementos())
            return;
        AcuerdoRasanteFrame::muestra(this, &rasante_, r.vertice);
        return;
    }
    case 12:
        // The tool changed the grade line in place: the step records the
        // grade line as the step before left it.
        recargaComoModificada();
        return;
    default: return;
    }
}

void LumbrexMDIFrame::OnConfiguracion(wxCommandEvent&) {
    ConfiguracionDialog d(this, wxID_ANY);
    d.insertaPanel(new RasanteConfigPanel(d.getNotebook(), wxID_ANY, true, false), "Rasante");
    d.insertaPanel(new CanvasConfigPanel(d.getNotebook(), wxID_ANY, canvas_), "General");
    d.insertaPanel(new VentanasConfigPanel(d.getNotebook(), wxID_ANY), "Ventanas");
    d.leeConfiguracion(wxConfigBase::Get(true));
    d.Fit();
    if (muestraModal(d) != wxID_OK)
        return;
    redibuja();
    canvas_->aplicaConfiguracion();
    canvas_->Refresh(false);
}

LumbrexMDIFrame* LumbrexMDIFrame::creaVentanaHermana() {
    if (padre_)
        return padre_->creaVentanaRasante(nullptr);
    auto* nueva = new LumbrexMDIFrame(GetMDIParent(), GetId());
    nueva->Show();
    return nueva;
}

void LumbrexMDIFrame::OnImportar(wxCommandEvent& evento) {
    const int id = evento.GetId();
    const int entrada = id == ID_IMPORTAR_INROADS ? 12 : id == ID_IMPORTAR_LANDXML ? 13 : 14;
    wxString ruta;
    if (!pideFichero(this, "Select a file", textoTraducido(filtrosFichero[entrada]), wxFD_OPEN, ruta))
        return;
    Rasante importada;
    std::string error;
    const std::string fuente = ruta.utf8_string();
    bool ok = false;
    if (id == ID_IMPORTAR_INROADS) {
        ok = importaRasanteInroads(fuente.c_str(), importada, &error);
    } else if (id == ID_IMPORTAR_MXROAD) {
        ok = importaRasanteMxroad(fuente.c_str(), importada, &error);
    } else {
        ok = importaRasanteLandXML(
            fuente.c_str(), importada,
            [this](const std::vector<std::string>& nombres) {
                return eligeParaImportar(this, textoTraducido("Rasantes"), nombres);
            },
            &error);
        // A cancelled choice imports nothing: no new window.
        if (ok && importada.getNumElementos() == 0)
            return;
    }
    if (!ok) {
        avisaImportacionFallida(textoTraducido("Ha habido un error al importar el eje en alzado."), error,
                                textoTraducido("Importar eje en alzado"), this);
        return;
    }
    creaVentanaHermana()->setRasante(importada);
}

bool LumbrexMDIFrame::exportaDXF(const wxString& ruta, const ConfigVistaRasante& config, wxString* error) {
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas_->getEscala(sx, sy, sz);
    std::string motivo;
    const bool ok = exportaRasanteDXF(rasante_, ruta.utf8_string(), sy, config, &motivo);
    if (!ok && error)
        *error = wxString::FromUTF8(motivo);
    return ok;
}

void LumbrexMDIFrame::OnExportarDXF(wxCommandEvent&) {
    PanelDialog d(this, wxID_ANY, textoTraducido("Exportar a DXF"), wxOK | wxCANCEL);
    auto* pagina = new RasanteConfigPanel(&d, wxID_ANY, false, true);
    d.insertaPanel(pagina, 1, wxEXPAND | wxALL, 5);
    wxString salida;
    auto* ficheroPanel = new FicheroPanelGuardar(&d, wxID_ANY, 4, true, &salida, wxTE_READONLY, "Fichero de salida");
    d.insertaPanel(ficheroPanel, 0, wxEXPAND | wxALL, 5);
    d.Fit();
    if (muestraModal(d) != wxID_OK || salida.empty())
        return;
    // The settings chosen here serve this export only: the user's own
    // display settings are stored again afterwards.
    const ConfigVistaRasante propios = configVistaRasanteGuardada();
    pagina->escribeConfiguracion(wxConfigBase::Get(true));
    const ConfigVistaRasante elegidos = pagina->getConfiguracion();
    wxString error;
    const bool ok = exportaDXF(salida, elegidos, &error);
    escribeConfigVistaRasante(propios, wxConfigBase::Get(true));
    if (!ok) {
        muestraMensaje(error, textoTraducido("Exportar a DXF"), wxOK | wxICON_ERROR, this);
        return;
    }
    if (muestraMensaje(textoTraducido(
                           "El eje en alzado se ha exportado correctamente.\n¿Desea abrir el fichero creado?"),
                       textoTraducido("Exportar a DXF"), wxYES_NO | wxICON_QUESTION, this) == wxYES)
        abreConAplicacion(salida);
}

void LumbrexMDIFrame::OnMenuArbol(EventoArbol& evento) {
    const intptr_t valor = reinterpret_cast<intptr_t>(evento.getDatos());
    panel_->muestraMenu(static_cast<int>(valor), wxGetMousePosition());
}

void LumbrexMDIFrame::OnClose(wxCloseEvent& evento) {
    atiendeCierre(evento, this, estaModificada(),
                  textoTraducido("La ventana contiene una rasante modificada. ¿Está seguro de "
                                 "querer cerrar la ventana sin guardar la rasante?"),
                  padre_ ? static_cast<wxWindow*>(padre_) : static_cast<wxWindow*>(GetMDIParent()));
}

void LumbrexMDIFrame::OnShow(wxShowEvent& evento) {
    evento.Skip();
    if (evento.IsShown())
        preparaVista();
}

void LumbrexMDIFrame::OnActivate(wxActivateEvent& evento) {
    evento.Skip();
    if (!evento.GetActive())
        return;
    preparaVista();
    instalaRestriccion();
    if (padre_)
        padre_->activaCanvas(canvas_);
}
