/*
 * Adds snapping to reference points, typed coordinates and drawing, measuring and vertex commands
 * to the canvas. Mouse motion restarts a one-shot timer; when it fires, the scene is drawn in
 * OpenGL selection mode around the cursor, the figures hit are asked for points of the enabled
 * kinds, and the one nearest the line of sight goes to the marker and to the active state. The
 * menu handlers toggle bits of referencias_, hand a new state object to cambiaEstado or open the
 * coordinates window. The hits of a pick stay in buffer_ until the next pick overwrites them.
 */
#include "canvas/edicion_canvas_gl.h"

#include "canvas/estados_dibujo.h"
#include "canvas/estados_medicion.h"
#include "canvas/eventos_canvas.h"
#include "canvas/estados_vertices.h"
#include "canvas/gl/figura_gl.h"
#include "canvas/gl/utilidades_gl.h"
#include "cad/figura.h"
#include "cad/geometria_figuras.h"
#include "cad/manejadores.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cfloat>

namespace {

// Indexed by the position of the reference bit, so the order must follow the bits. No entry is 0,
// because 0 means that there is no marker.
constexpr int MARCADORES[8] = {12, 6, 1, 9, 5, 7, 10, 8};

// The candidate of one reference kind from one hit; false when the kind gives
// none for it.
bool candidato(const cad::ReferenciaFigura& r, int bit, const RegistroSeleccion& hit, const Punto3D& p0,
               const Punto3D& p1, Punto3D& c) {
    // Kinds that start from a vertex need a hit that names one (-1 is none); the others search
    // along the line from p0 to p1. The quadrant also takes the middle of that line as its
    // reference point. The point c counts only when the result is true.
    switch (bit) {
    case REFERENCIA_PUNTO: return hit.vertice != -1 && r.getPunto(hit.vertice, c);
    case REFERENCIA_CERCANO: return r.buscaCercano(p0, p1, c);
    case REFERENCIA_FINAL: return r.buscaPuntoFinal(p0, p1, c);
    case REFERENCIA_MEDIO: return r.buscaPuntoMedio(p0, p1, c);
    case REFERENCIA_CENTRO: return hit.vertice != -1 && r.getCentro(hit.vertice, c);
    case REFERENCIA_PERPENDICULAR: return r.buscaPerpendicular(p0, p1, c);
    case REFERENCIA_TANGENTE: return r.buscaTangente(p0, p1, c);
    case REFERENCIA_CUADRANTE: return hit.vertice != -1 && r.getCuadrante(hit.vertice, (p0 + p1) * 0.5, c);
    default: return false;
    }
}

}  // namespace

// Gives null for a null pointer and for a canvas of another class, so callers must test the
// result.
EdicionCanvasGL* comoEdicion(CanvasGL* canvas) { return dynamic_cast<EdicionCanvasGL*>(canvas); }

EdicionCanvasGL::EdicionCanvasGL(wxWindow* padre, const wxGLContext* compartido, int id, const wxPoint& pos,
                                 const wxSize& size)
    : CanvasGL(padre, compartido, id, pos, size), buffer_(CAPACIDAD_SELECCION) {
    // wxWidgets tries the handlers bound last first. Binding here, after the base constructor has
    // run, puts this handler ahead of the canvas's own.
    Bind(wxEVT_MOTION, &EdicionCanvasGL::OnMovimientoRaton, this);
    Bind(wxEVT_TIMER, &EdicionCanvasGL::OnTemporizadorReferencia, this, TIMER_REFERENCIA);
    Connect(wxID_ANY, kEVT_COORDENADAS, wxCommandEventHandler(EdicionCanvasGL::OnCoordenadas));
}

// Stops a pending shot, so that no timer event arrives for a canvas that is being destroyed.
EdicionCanvasGL::~EdicionCanvasGL() { getTimerReferencia().Stop(); }

void EdicionCanvasGL::setModo(int modo) {
    CanvasGL::setModo(modo);
    if (auto* coordenadas = dynamic_cast<VentanaCoordenadas*>(buscaVentanaCoordenadas(true)))
        coordenadas->setModo2D(modo == MODO_PLANTA);
}

// Takes a single bit: 16 is 1 << 4 and gives entry 4, which is 5. Zero or a combination of bits
// matches nothing and gives 0.
int EdicionCanvasGL::marcadorDeReferencia(int bit) {
    for (int i = 0; i < 8; ++i)
        if (bit == (1 << i))
            return MARCADORES[i];
    return 0;
}

void EdicionCanvasGL::activaReferencia(uint32_t bits) {
    referencias_ |= bits;
    Refresh(false);
}

void EdicionCanvasGL::desactivaReferencia(uint32_t bits) {
    referencias_ &= ~bits;
    Refresh(false);
}

// Picks in a rectangle centred on (x, y), in window pixels with y downwards. The result is the
// number of hit records left in buffer_: 0 when nothing was hit or the canvas cannot draw, and
// negative when OpenGL ran out of room in the buffer.
int EdicionCanvasGL::seleccionaArea(float x, float y, float ancho, float alto) {
    if (!glIniciado() || !haceActual() || getContenedor() == nullptr)
        return 0;
    aplicaProyeccion();
    GLint v[4];
    glGetIntegerv(GL_VIEWPORT, v);
    // OpenGL requires the buffer to be set before selection mode is entered, and it ignores the
    // name stack calls until that mode is on.
    glSelectBuffer(static_cast<GLsizei>(buffer_.getCapacidad()), buffer_.getDatos());
    glRenderMode(GL_SELECT);
    glInitNames();
    // A first name keeps the stack from being empty, since OpenGL refuses to replace the top name
    // of an empty stack.
    glPushName(0xFFFFFFFFu);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // The pick matrix has to come before the projection, so cargaProyeccion must multiply onto it
    // and not replace it. OpenGL counts y upwards: in a viewport 600 high, y = 100 becomes 500.
    gluPickMatrix(x, v[3] - y, ancho, alto, v);
    cargaProyeccion();
    glMatrixMode(GL_MODELVIEW);
    ContextoDibujo ctx;
    ctx.modo = ContextoDibujo::SELECCION;
    ctx.ancho = v[2] > 0 ? v[2] : 0;
    ctx.alto = v[3] > 0 ? v[3] : 0;
    ctx.tamanoPixel = static_cast<float>(FiguraGL::tamanoPixel);
    dibujaEscena(ctx);
    glFlush();
    glGetError();
    // Leaving selection mode is what yields the hit count, so this must follow the drawing. The
    // projection saved above is then restored and the modelview matrix left current.
    const GLint golpes = glRenderMode(GL_RENDER);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return golpes;
}

// Looks for the best reference point within 12 pixels of the cursor on each side. `punto` and
// `referencia` are written only when a candidate is taken, so callers can preset them with a
// fallback.
bool EdicionCanvasGL::buscaReferencia(const wxPoint& ventana, Punto3D& punto, int& referencia) {
    if ((referencias_ & REFERENCIAS_ACTIVAS) == 0)
        return false;
    const int golpes = seleccionaArea(static_cast<float>(ventana.x), static_cast<float>(ventana.y), 24.0f, 24.0f);
    if (golpes == 0)
        return false;
    const double h = getViewport().y1 - ventana.y;
    // The same window position at depths 0 and 1 gives the two ends of the line of sight.
    Punto3D p0, p1;
    desproyectaPunto(p0, ventana.x, h, 0.0, false);
    desproyectaPunto(p1, ventana.x, h, 1.0, false);
    double mejor = DBL_MAX;
    bool encontrado = false;
    // Runs through the eight kinds, from bit 1 to bit 128, and walks the whole hit list again for
    // each enabled one. The buffer itself holds the place in that walk, so nothing inside the loop
    // may start another pick.
    for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((referencias_ & static_cast<uint32_t>(bit)) == 0)
            continue;
        for (const uint32_t* nombres = buffer_.getPrimerRegistro(golpes); nombres != nullptr;
             nombres = buffer_.getSiguienteRegistro()) {
            const RegistroSeleccion hit = BufferSeleccionFigura::decodificaRegistro(nombres);
            if (hit.figura == nullptr || hit.figura->getReferencia() == nullptr)
                continue;
            Punto3D c;
            if (!candidato(*hit.figura->getReferencia(), bit, hit, p0, p1, c))
                continue;
            // In plan mode the height is dropped before measuring, so the distance belongs to the
            // point that is returned.
            if (getModo() == MODO_PLANTA)
                c.z = 0.0;
            const double d = distanciaPuntoRecta(p0, p1, c);
            encontrado = true;
            // The strict comparison lets the first candidate win a tie: after one at 0.1, another
            // at 0.1 is ignored and one at 0.05 replaces it.
            if (d < mejor) {
                mejor = d;
                // Candidates are relative to the canvas origin; adding it gives the world point
                // that callers expect.
                punto = c + getOrigen();
                referencia = bit;
            }
        }
    }
    return encontrado;
}

Punto3D EdicionCanvasGL::getPuntoMundo(const wxPoint& p, bool referencia) {
    Punto3D r = CanvasGL::getPuntoMundo(p, false);
    if (referencia) {
        // When no reference is found, r keeps the plain point computed above.
        int bit = 0;
        buscaReferencia(p, r, bit);
    }
    return r;
}

void EdicionCanvasGL::OnMovimientoRaton(wxMouseEvent& evento) {
    // Each motion starts the wait again, so the costly pick runs only once the mouse rests:
    // motions at 0, 100 and 200 ms give one pick at about 450 ms.
    if (referencias_ & REFERENCIAS_ACTIVAS)
        getTimerReferencia().StartOnce(250);
    // The canvas's own motion handler, which runs after this one, passes the
    // motion to the active tool and redraws the overlay, now without the
    // marker.
    setMarcador(0, 0, getPuntoMarcador(0));
    setMarcador(1, 0, getPuntoMarcador(1));
    evento.Skip();
}

void EdicionCanvasGL::OnTemporizadorReferencia(wxTimerEvent&) {
    getTimerReferencia().Stop();
    // The overlay is drawn over a copy of the scene, so a marker needs no
    // erasing: the previous one is not drawn again.
    setMarcador(0, 0, getPuntoMarcador(1));
    // Asks for the position now, as no mouse event comes with the timer.
    const wxPoint p = ScreenToClient(wxGetMousePosition());
    Punto3D punto;
    int bit = 0;
    int tipo = 0;
    if (buscaReferencia(p, punto, bit))
        tipo = marcadorDeReferencia(bit);
    if (tipo != 0) {
        // The marker is placed relative to the origin, while the state receives the world point.
        setMarcador(1, tipo, punto - getOrigen());
        getEstado().puntoReferencia(punto);
    } else {
        setMarcador(1, 0, getPuntoMarcador(1));
    }
    if (GetParent() != nullptr && GetParent()->IsShown())
        dibujaSuperpuesto();
}

void EdicionCanvasGL::OnCoordenadas(wxCommandEvent& evento) {
    if (auto* e = dynamic_cast<EventoCoordenadas*>(&evento)) {
        double x = 0.0, y = 0.0, z = 0.0;
        bool absoluto = true;
        e->getPunto(x, y, z, absoluto);
        getEstado().procesaCoordenadas(x, y, z, absoluto);
        Refresh(false);
    }
    // The event goes on with this canvas's id, so later handlers see it as coming from the canvas.
    // An event of another class is passed on in the same way, without reaching the state.
    evento.SetId(GetId());
    evento.Skip();
}

// --- The view menu ---

wxMenu* EdicionCanvasGL::creaMenuVista(wxWindow* ventana, int secciones) {
    wxMenu* menu = CanvasGL::creaMenuVista(ventana, secciones);
    const int base = getBaseId();
    // Tells whether a group already stands above. With bit 1, 2 or 8 set, the first group added
    // here gets a separator; with secciones equal to 4 it would get none, and later groups always
    // do.
    bool hayGrupo = (secciones & 0x0B) != 0;
    auto separa = [&] {
        if (hayGrupo)
            menu->AppendSeparator();
        hayGrupo = true;
    };
    // Unbinding first keeps a menu built twice for the same window from running its handler twice.
    // Without a window the entries are made but nothing is bound.
    auto enlaza = [&](void (EdicionCanvasGL::*manejador)(wxCommandEvent&), int desde, int hasta) {
        if (ventana == nullptr)
            return;
        ventana->Unbind(wxEVT_MENU, manejador, this, base + desde, base + hasta);
        ventana->Bind(wxEVT_MENU, manejador, this, base + desde, base + hasta);
    };
    if (secciones & SECCION_DIBUJO) {
        separa();
        // The position in this list fixes the id, so its order must match the cases of OnDibujo.
        static const char* const textos[] = {"Puntos", "Lineas", "Polilinea", "Circulos"};
        for (int i = 0; i < 4; ++i)
            menu->Append(base + ID_MENU_PUNTOS + i, wxGetTranslation(wxString::FromUTF8(textos[i])));
        enlaza(&EdicionCanvasGL::OnDibujo, ID_MENU_PUNTOS, ID_MENU_ARCOS);
    }
    if (secciones & SECCION_REFERENCIAS) {
        separa();
        // Entry i switches bit 1 << i in OnReferencia, so the order of these texts must match the
        // reference bits.
        static const char* const textos[] = {"Punto",  "Cercano",       "Punto Final", "Punto Medio",
                                             "Centro", "Perpendicular", "Tangente",    "Cuadrante"};
        for (int i = 0; i < 8; ++i)
            menu->AppendCheckItem(base + ID_MENU_REFERENCIA + i, wxGetTranslation(wxString::FromUTF8(textos[i])));
        enlaza(&EdicionCanvasGL::OnReferencia, ID_MENU_REFERENCIA, ID_MENU_REFERENCIA + 7);
    }
    if (secciones & SECCION_MEDIDAS) {
        separa();
        menu->Append(base + ID_MENU_MEDIR, wxGetTranslation("Medir"));
        menu->Append(base + ID_MENU_COORDENADAS, wxGetTranslation("Coordenadas"));
        enlaza(&EdicionCanvasGL::OnMedir, ID_MENU_MEDIR, ID_MENU_MEDIR);
        enlaza(&EdicionCanvasGL::OnCoordenadasMenu, ID_MENU_COORDENADAS, ID_MENU_COORDENADAS);
    }
    if (secciones & SECCION_VERTICES) {
        separa();
        menu->Append(base + ID_MENU_INSERTA_VERTICES, wxGetTranslation("Inserta Vertices"));
        menu->Append(base + ID_MENU_ELIMINA_VERTICES, wxGetTranslation("Elimina Vertices"));
        menu->Append(base + ID_MENU_ELIMINA_RANGO, wxGetTranslation("Elimina Rango Vertices"));
        menu->Append(base + ID_MENU_ELIMINA_VENTANA, wxGetTranslation("Elimina Ventana Vertices"));
        menu->AppendSeparator();
        enlaza(&EdicionCanvasGL::OnInsertaVertices, ID_MENU_INSERTA_VERTICES, ID_MENU_INSERTA_VERTICES);
        enlaza(&EdicionCanvasGL::OnEliminaVertices, ID_MENU_ELIMINA_VERTICES, ID_MENU_ELIMINA_VERTICES);
        enlaza(&EdicionCanvasGL::OnEliminaRangoVertices, ID_MENU_ELIMINA_RANGO, ID_MENU_ELIMINA_RANGO);
        enlaza(&EdicionCanvasGL::OnEliminaVentanaVertices, ID_MENU_ELIMINA_VENTANA, ID_MENU_ELIMINA_VENTANA);
    }
    return menu;
}

// An id outside the cases returns before any state is made, and the active one stays.
void EdicionCanvasGL::OnDibujo(wxCommandEvent& evento) {
    Estado* estado = nullptr;
    switch (evento.GetId() - getBaseId()) {
    case ID_MENU_PUNTOS: estado = new EstadoPuntos; break;
    case ID_MENU_PUNTOS + 1: estado = new EstadoLinea; break;
    case ID_MENU_PUNTOS + 2: estado = new EstadoPolilinea; break;
    case ID_MENU_PUNTOS + 3: estado = new EstadoCirculos; break;
    case ID_MENU_ARCOS: estado = new EstadoArcos(0); break;
    default: return;
    }
    getEstado().cambiaEstado(estado);
}

void EdicionCanvasGL::OnReferencia(wxCommandEvent& evento) {
    const int i = evento.GetId() - getBaseId() - ID_MENU_REFERENCIA;
    if (i < 0 || i > 7)
        return;
    // A checked entry sends 1 and an unchecked one 0. The fourth entry has i = 3 and so switches
    // bit 8, leaving the other kinds as they were.
    if (evento.GetInt() > 0)
        activaReferencia(1u << i);
    else
        desactivaReferencia(1u << i);
}

void EdicionCanvasGL::OnMedir(wxCommandEvent&) { getEstado().cambiaEstado(new EstadoMedicion); }
void EdicionCanvasGL::OnCoordenadasMenu(wxCommandEvent&) { abreVentanaCoordenadas(this); }

// The four vertex commands edit nothing themselves: each hands a newly made state to cambiaEstado,
// so choosing one twice passes a second, fresh object.
void EdicionCanvasGL::OnInsertaVertices(wxCommandEvent&) { getEstado().cambiaEstado(new EstadoInsertaVertices); }
void EdicionCanvasGL::OnEliminaVertices(wxCommandEvent&) { getEstado().cambiaEstado(new EstadoEliminaVertices); }
void EdicionCanvasGL::OnEliminaRangoVertices(wxCommandEvent&) {
    getEstado().cambiaEstado(new EstadoEliminaRangoVertices);
}
void EdicionCanvasGL::OnEliminaVentanaVertices(wxCommandEvent&) {
    getEstado().cambiaEstado(new EstadoEliminaVentanaVertices);
}
