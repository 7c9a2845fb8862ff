/*
 * Runs the host's main window, where a session's prompts are answered by mouse, typed line, menu
 * or script, and its drawing is painted with OpenGL. Command lines from the text box and the menus
 * meet in ejecutaLinea, which tries the window's own file commands before handing the line to the
 * session. A session asking for input calls back through Interfaz and blocks in espera, a nested
 * event loop that a click, Enter or Escape ends. The view keeps no copy of the drawing or the
 * zoom: it reads entities, VIEWCTR and VIEWSIZE from the session at each paint. The free functions
 * at the end drive the same handlers from code and start and stop the toolkit.
 */
#include "host/wx/ventana.h"

#include "host/dxf.h"
#include "host/guion.h"
#include "host/wx/dialogo_wx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/glcanvas.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <GL/gl.h>
#include <FTGL/ftgl.h>

#include "host/arx.h"
#include "platform/texto.h"
#include "platform/wx/textos_toolkit.h"
#include "roadlib/angulos.h"

#include <cctype>
#include <clocale>
#include <cmath>

namespace anfitrion {

// The boxes the window shows go through these replaceable function objects, so a caller can swap
// one and answer without a modal box on screen.
std::function<void(const std::string&)> muestraAlertaVentana = [](const std::string& t) {
    wxMessageBox(wxString::FromUTF8(t), "Anfitrión", wxOK | wxICON_INFORMATION);
};
// Answers 1 for yes, 0 for no and -1 for cancel. A nonzero porDefecto makes Yes the default
// button, zero makes it No.
std::function<int(const std::string&, const std::string&, int)> preguntaVentana =
    [](const std::string& t, const std::string& titulo, int porDefecto) {
        // Escape or closing the box is the Cancel answer.
        wxMessageDialog d(nullptr, wxString::FromUTF8(t), wxString::FromUTF8(titulo),
                          wxYES_NO | wxCANCEL | wxICON_QUESTION | (porDefecto ? wxYES_DEFAULT : wxNO_DEFAULT));
        d.SetYesNoCancelLabels("&Sí", "&No", "Cancelar");
        int r = d.ShowModal();
        return r == wxID_YES ? 1 : r == wxID_NO ? 0 : -1;
    };

// Returns the dialog's modal result. Ventana::eligeFichero reads the chosen path from the same
// dialog object afterwards, so a replacement that returns wxID_OK must leave the path set in it.
std::function<int(wxFileDialog&)> muestraDialogoFicheroVentana = [](wxFileDialog& d) { return d.ShowModal(); };
std::function<void(const std::string&, const std::string&)> avisoVentana = [](const std::string& t,
                                                                              const std::string& titulo) {
    wxMessageDialog d(nullptr, wxString::FromUTF8(t), wxString::FromUTF8(titulo), wxOK | wxICON_WARNING);
    d.ShowModal();
};
// Opens the page with the desktop's own handler and returns without waiting for it. The argument
// array must end with a null pointer, and the cast is there because wxExecute takes non-const
// strings.
std::function<void(const std::string&)> ayudaVentana = [](const std::string& pagina) {
    const char* argv[] = {"xdg-open", pagina.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC);
};

namespace {

// The first colours of the colour index, as a CAD host shows them on black.
void colorIndice(int c, float rgb[3]) {
    static const float tabla[8][3] = {{1, 1, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                      {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    // Anything outside 1 to 7 falls back to entry 7, white; 8 and 9 are then answered as greys. So
    // 1 gives red, 8 mid grey and 200 white.
    int i = (c >= 1 && c <= 7) ? c : 7;
    if (c == 8) {
        rgb[0] = rgb[1] = rgb[2] = 0.5f;
        return;
    }
    if (c == 9) {
        rgb[0] = rgb[1] = rgb[2] = 0.75f;
        return;
    }
    for (int k = 0; k < 3; ++k)
        rgb[k] = tabla[i][k];
}

class Vista;

// "x,y[,z]" typed at a point prompt.
bool leeCoordenadas(const std::string& t, double c[3]) {
    size_t ini = 0;
    int k = 0;
    while (k < 3) {
        size_t fin = t.find(',', ini);
        if (!plataforma::leeReal(t.substr(ini, fin == std::string::npos ? std::string::npos : fin - ini), c[k]))
            return false;
        ++k;
        if (fin == std::string::npos)
            break;
        ini = fin + 1;
    }
    return k >= 2;
}

// The frame is also the session's Interfaz: the session calls it for prompts, messages and
// progress while a command runs, and it calls the session to run lines. It holds the session by
// reference, so the session must outlive it.
class Ventana : public wxFrame, public Interfaz {
public:
    explicit Ventana(Sesion& s);
    // Unhooks the window from the session, which would otherwise keep calling a destroyed object.
    ~Ventana() override { sesion_.fijaInterfaz(nullptr); }

    // Interfaz
    void alerta(const std::string& t) override { muestraAlertaVentana(t); }
    void escribe(const std::string& t) override { anade(t); }
    int pidePunto(const Punto3* base, const std::string& mensaje, Punto3& p) override;
    int designaEntidad(const std::string& mensaje, int64_t& nombre, Punto3& p) override;
    int pidePalabra(const std::string& mensaje, const std::vector<std::string>& palabras, std::string& p) override;
    // Polled by running commands. The yield lets pending key events be delivered, so an Escape
    // pressed meanwhile reaches tecla and sets the flag; reading clears it, so one Escape is
    // reported once.
    bool interrupcion() override {
        wxYield();
        bool b = escape_;
        escape_ = false;
        return b;
    }
    int pregunta(const std::string& t, const std::string& titulo, int d) override {
        return preguntaVentana(t, titulo, d);
    }
    void registra(const std::string& l) override { registro_.push_back(l); }
    bool teclaControl() override { return wxGetKeyState(WXK_CONTROL); }
    void aviso(const std::string& t, const std::string& titulo) override { avisoVentana(t, titulo); }
    void ayuda(const std::string& pagina, const std::string&) override { ayudaVentana(pagina); }
    void progreso(const std::string& etiqueta, int pos, int total) override;
    void dibujoCambiado() override;
    void menusCambiados() override { construyeMenus(); }
    void eleva() override { Raise(); }
    // Builds the wx wildcard as "description|pattern" pairs joined by "|". Returns RTCAN and
    // leaves ruta untouched when the user cancels.
    int eligeFichero(const PeticionFichero& p, std::string& ruta) override {
        wxString filtro;
        for (const auto& f : p.filtros) {
            if (!filtro.empty())
                filtro += "|";
            filtro += wxString::FromUTF8(f.first) + "|" + wxString::FromUTF8(f.second);
        }
        // Only the GUARDAR mode lets the toolkit ask before replacing a file; the remaining save
        // mode leaves that question to the caller, as guardaComo does.
        long estilo = p.modo == PeticionFichero::ABRIR     ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST)
                      : p.modo == PeticionFichero::GUARDAR ? (wxFD_SAVE | wxFD_OVERWRITE_PROMPT)
                                                           : long(wxFD_SAVE);
        wxFileName inicial(wxString::FromUTF8(p.rutaInicial));
        wxString nombre = inicial.GetFullName();
        // An initial path may end in a pattern such as "*.dxf". That is no file name to propose,
        // so only its folder is kept.
        if (nombre.Contains("*") || nombre.Contains("?"))
            nombre.clear();
        wxFileDialog d(this, wxString::FromUTF8(p.titulo), inicial.GetPath(), nombre,
                       filtro.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : filtro, estilo);
        if (muestraDialogoFicheroVentana(d) != wxID_OK)
            return RTCAN;
        ruta = d.GetPath().utf8_string();
        return RTNORM;
    }

    void anade(const std::string& t) {
        historial_->AppendText(wxString::FromUTF8(t));
        if (t.empty() || t.back() != '\n')
            historial_->AppendText("\n");
    }
    void ejecutaLinea(const std::string& linea);
    // The window's own commands: the drawing as a file (open, save, save as)
    // and leaving. False when the line is none of them.
    bool ordenDeVentana(const std::string& linea);
    Sesion& sesion() { return sesion_; }
    wxTextCtrl* linea() { return linea_; }
    wxTextCtrl* historial() { return historial_; }

    // A click of the view in world coordinates, answered to a waiting prompt.
    void clic(const Punto3& p);
    // The base point of the waiting point prompt (rubber band), if any.
    const Punto3* base() const { return esperando_ && hayBase_ ? &base_ : nullptr; }
    Vista* vista() { return vista_; }
    const std::vector<std::string>& registro() const { return registro_; }
    void tecla(int codigo);

private:
    void construyeMenus();
    int espera(Punto3& p);
    void abre();
    bool guarda();
    bool guardaComo();
    bool guardaEn(const std::string& ruta);
    // Whether the drawing may be left: unchanged, saved, or its changes
    // dropped by the user's answer.
    bool puedeDejarDibujo();
    void actualizaTitulo();

    Sesion& sesion_;
    Vista* vista_ = nullptr;
    wxTextCtrl* historial_ = nullptr;
    wxTextCtrl* linea_ = nullptr;
    wxGauge* medidor_ = nullptr;
    // Macro of each menu entry, at the position encoded in the entry's menu id. Rebuilt together
    // with the menu bar by construyeMenus.
    std::vector<std::string> macros_;
    std::vector<std::string> registro_;
    // The nested loop of the waiting prompt, a local of espera; null outside it, so it must be
    // tested before calling Exit.
    wxEventLoopBase* bucle_ = nullptr;
    bool esperando_ = false;
    // Result the waiting prompt will return. Whoever ends the loop sets this first and then calls
    // Exit.
    int estadoEspera_ = RTCAN;
    Punto3 puntoEspera_;
    std::string textoEspera_;
    Punto3 base_;
    bool hayBase_ = false;
    // Set by any Escape, whether or not a prompt is waiting, and cleared when interrupcion reads
    // it.
    bool escape_ = false;
};

// The drawing canvas. It converts between pixels and drawing units with the session's VIEWCTR
// (centre) and VIEWSIZE (height of the view in units), and panning and zooming simply write those
// two variables and repaint.
class Vista : public wxGLCanvas {
public:
    Vista(Ventana* v, wxWindow* padre)
        : wxGLCanvas(padre, wxID_ANY, nullptr, wxDefaultPosition, wxSize(800, 560)), ventana_(v), contexto_(this) {
        Bind(wxEVT_PAINT, &Vista::pinta, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            ajustaPantalla();
            Refresh(false);
            e.Skip();
        });
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) { ventana_->clic(aMundo(e.GetPosition())); });
        Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
            if (arrastrando_) {
                double esc = escalaActual();
                wxPoint d = e.GetPosition() - arrastre_;
                // The reference point moves along with the mouse, so each event pans only by the
                // distance since the previous one.
                arrastre_ = e.GetPosition();
                Variables& v = ventana_->sesion().variables();
                const Variable* c = v.busca("VIEWCTR");
                // The centre moves against the drag, so the drawing follows the hand. The y sign
                // is the opposite of x because pixel rows grow downwards and drawing y grows
                // upwards.
                v.fuerzaPunto("VIEWCTR", c->punto[0] - d.x * esc, c->punto[1] + d.y * esc, 0);
                Refresh(false);
            }
            // Taken after any pan above, so the rubber band's end uses the new centre.
            raton_ = aMundo(e.GetPosition());
            if (ventana_->base())
                Refresh(false);  // the rubber band follows
        });
        // The wheel zooms about the mouse; the middle button drags the view.
        Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
            if (e.GetWheelRotation() == 0)
                return;
            double f = e.GetWheelRotation() > 0 ? 1 / 1.25 : 1.25;
            Punto3 m = aMundo(e.GetPosition());
            Variables& v = ventana_->sesion().variables();
            const Variable* c = v.busca("VIEWCTR");
            // Scaling the centre's distance to the mouse by the same factor as VIEWSIZE keeps the
            // point under the mouse still. With the mouse at x 10, the centre at 20 and f 0.8, the
            // centre goes to 18 while a height of 100 becomes 80: the mouse is 10 units off centre
            // before and 8 after, the same number of pixels.
            v.fuerzaPunto("VIEWCTR", m.x + (c->punto[0] - m.x) * f, m.y + (c->punto[1] - m.y) * f, 0);
            v.fuerzaReal("VIEWSIZE", v.real("VIEWSIZE") * f);
            Refresh(false);
        });
        Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& e) {
            arrastre_ = e.GetPosition();
            arrastrando_ = true;
            // Capturing the mouse keeps move and release events coming when the drag leaves the
            // canvas. The HasCapture tests keep captures and releases paired.
            if (!HasCapture())
                CaptureMouse();
        });
        Bind(wxEVT_MIDDLE_UP, [this](wxMouseEvent&) {
            arrastrando_ = false;
            if (HasCapture())
                ReleaseMouse();
        });
        // wx requires a window that captures the mouse to handle losing it. The capture is already
        // gone here, so only the drag is ended and nothing is released.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { arrastrando_ = false; });
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            ventana_->tecla(e.GetKeyCode());
            e.Skip();
        });
    }

    // Publishes the canvas size as SCREENSIZE. A canvas not yet laid out can report zero, and then
    // the last good value is kept.
    void ajustaPantalla() {
        wxSize t = GetClientSize();
        if (t.x > 0 && t.y > 0)
            ventana_->sesion().variables().fuerzaPunto("SCREENSIZE", t.x, t.y, 0);
    }

    // Drawing units per pixel.
    double escalaActual() { return escala_(GetClientSize()); }

    // Inverse of the projection set in pinta; the two must change together or clicks will miss
    // what is drawn. On an 800x560 canvas with VIEWSIZE 280 and the centre at the origin, a pixel
    // is 0.5 units, so pixel (500,180) is 100 right and 100 above the middle and gives (50,50).
    Punto3 aMundo(const wxPoint& p) {
        wxSize t = GetClientSize();
        double escala = escala_(t);
        const Variable* c = ventana_->sesion().variables().busca("VIEWCTR");
        return {c->punto[0] + (p.x - t.x / 2.0) * escala, c->punto[1] - (p.y - t.y / 2.0) * escala, 0};
    }

private:
    double escala_(const wxSize& t) {
        double tam = ventana_->sesion().variables().real("VIEWSIZE");
        // Height alone sets the scale, so widening the window shows more drawing instead of
        // stretching it. The lower bound of 1 avoids dividing by zero on an empty canvas.
        return tam / std::max(1, t.y);
    }

    void color(const Entidad& e) {
        int c = e.color;
        // In DXF 256 means by layer and 0 by block; both take the layer's colour here. A layer
        // that is switched off stores its colour as a negative number, hence the absolute value,
        // and an unknown layer gives 7.
        if (c == 256 || c == 0) {
            const Registro* capa = ventana_->sesion().bd().busca("LAYER", e.capa);
            c = capa && capa->grupo(62) ? static_cast<int>(std::abs(capa->grupo(62)->entero())) : 7;
        }
        float rgb[3];
        colorIndice(c, rgb);
        glColor3fv(rgb);
    }

    void arco(double cx, double cy, double r, double a0, double a1) {
        // Steps of about 0.05 radians, with at least 8 pieces: a full circle gets 125, a short arc
        // 8. The sweep may be negative, in which case the points run clockwise.
        int n = std::max(8, static_cast<int>(std::fabs(a1 - a0) / 0.05));
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i <= n; ++i) {
            double a = a0 + (a1 - a0) * i / n;
            glVertex2d(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        glEnd();
    }

    // A polyline segment with its bulge.
    void tramo(const Punto3& a, const Punto3& b, double bulto) {
        if (std::fabs(bulto) < 1e-12) {
            glBegin(GL_LINES);
            glVertex2d(a.x, a.y);
            glVertex2d(b.x, b.y);
            glEnd();
            return;
        }
        // The bulge is the tangent of a quarter of the arc's angle, positive for counterclockwise.
        // From (0,0) to (2,0) with bulge 1, th is pi, r is 1 and d is 0, so the centre is (1,0)
        // and the arc runs below the chord through (1,-1).
        double th = 4 * std::atan(bulto);
        double cuerda = std::hypot(b.x - a.x, b.y - a.y);
        // Two equal points have no direction, and the division by the chord below would fail.
        if (cuerda <= 0)
            return;
        double r = cuerda / (2 * std::sin(th / 2));
        double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // Signed distance from the chord's midpoint to the centre along the left normal. A
        // negative bulge makes r negative and so moves the centre to the other side: chord 2 and
        // bulge -0.5 give r -1.25 and d -0.75. Only the drawing call takes the absolute radius.
        double d = r * std::cos(th / 2);
        double nx = -(b.y - a.y) / cuerda, ny = (b.x - a.x) / cuerda;
        double cx = mx + nx * d, cy = my + ny * d;
        double a0 = std::atan2(a.y - cy, a.x - cx);
        arco(cx, cy, std::fabs(r), a0, a0 + th);
    }

    void pinta(wxPaintEvent&) {
        // A paint handler must create this object even though OpenGL does the drawing, because it
        // is what marks the area as repainted. The context must then be made current before any gl
        // call.
        wxPaintDC dc(this);
        SetCurrent(contexto_);
        wxSize t = GetClientSize();
        glViewport(0, 0, t.x, t.y);
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        double escala = escala_(t);
        const Variable* c = ventana_->sesion().variables().busca("VIEWCTR");
        // Half the width and height of the view in drawing units, using the same scale as aMundo.
        double w = t.x * escala / 2, h = t.y * escala / 2;
        glOrtho(c->punto[0] - w, c->punto[0] + w, c->punto[1] - h, c->punto[1] + h, -1e6, 1e6);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        dibuja(ventana_->sesion().bd().entidades(), escala, 0);
        // The rubber band from the base point of a point prompt.
        if (const Punto3* b = ventana_->base()) {
            glColor3f(1, 1, 0);
            glBegin(GL_LINES);
            glVertex2d(b->x, b->y);
            glVertex2d(raton_.x, raton_.y);
            glEnd();
        }
        glFlush();
        SwapBuffers();
    }

    // The entities of the drawing or of a block (insertions draw their block).
    void dibuja(const std::vector<Entidad>& es, double escala, int profundidad) {
        const Entidad* cabecera = nullptr;
        Punto3 primero, anterior;
        double bultoAnterior = 0;
        bool hayAnterior = false;
        for (const auto& e : es) {
            // Inside an insertion its attributes stand for the definitions.
            if (e.borrada || (profundidad > 0 && e.tipo == "ATTDEF"))
                continue;
            if (e.tipo == "POLYLINE") {
                cabecera = &e;
                hayAnterior = false;
                // Vertices do not set a colour themselves; the one chosen here holds until the
                // polyline ends.
                color(e);
                continue;
            }
            if (e.tipo == "VERTEX") {
                Punto3 v = e.punto(10);
                if (hayAnterior)
                    tramo(anterior, v, bultoAnterior);
                else
                    primero = v;
                anterior = v;
                // A vertex's bulge shapes the segment that leaves it, so it is kept and used when
                // the next vertex arrives, or by the closing segment at SEQEND.
                bultoAnterior = e.real(42);
                hayAnterior = true;
                continue;
            }
            if (e.tipo == "SEQEND") {
                // Bit 1 of group 70 marks a closed polyline. The last segment goes back to the
                // first vertex with the last vertex's bulge.
                if (cabecera && hayAnterior && (cabecera->entero(70) & 1))
                    tramo(anterior, primero, bultoAnterior);
                cabecera = nullptr;
                continue;
            }
            color(e);
            if (e.tipo == "INSERT") {
                const Bloque* b = ventana_->sesion().bd().bloque(e.texto(2));
                // The depth limit stops blocks that insert themselves, directly or through others,
                // from recursing without end. An unknown block draws nothing.
                if (!b || profundidad > 8)
                    continue;
                // OpenGL applies the last transform first: the block's base goes to the origin,
                // then scale, rotation and the move to the insertion point. With base (1,0), scale
                // 2, rotation 90 and insertion (10,0), block point (3,0) becomes (2,0), (4,0),
                // (0,4) and finally (10,4).
                glPushMatrix();
                glTranslated(e.punto(10).x, e.punto(10).y, 0);
                glRotated(e.real(50), 0, 0, 1);
                glScaled(e.real(41, 1), e.real(42, 1), 1);
                glTranslated(-b->base.x, -b->base.y, 0);
                dibuja(b->entidades, escala, profundidad + 1);
                glPopMatrix();
                continue;
            }
            if (e.tipo == "LINE") {
                glBegin(GL_LINES);
                glVertex2d(e.punto(10).x, e.punto(10).y);
                glVertex2d(e.punto(11).x, e.punto(11).y);
                glEnd();
            } else if (e.tipo == "CIRCLE") {
                arco(e.punto(10).x, e.punto(10).y, e.real(40), 0, angulos::DOS_PI_EXACTO);
            } else if (e.tipo == "ARC") {
                double a0 = e.real(50) * angulos::PI_EXACTO / 180, a1 = e.real(51) * angulos::PI_EXACTO / 180;
                // Arcs run counterclockwise from start to end, so the end angle must be the
                // larger. An arc from 350 to 10 degrees becomes 350 to 370, a sweep of 20.
                while (a1 <= a0)
                    a1 += angulos::DOS_PI_EXACTO;
                arco(e.punto(10).x, e.punto(10).y, e.real(40), a0, a1);
            } else {
                std::vector<Punto3> pts;
                if (e.tipo == "TABLE" && e.tabla) {
                    // The table is broken into simple entities on its own layer; lines are drawn
                    // directly and whatever else comes out is handled as text. They share the
                    // colour already set for the table.
                    for (const auto& s : e.tabla->descompone(e.capa))
                        if (s.tipo == "LINE") {
                            glBegin(GL_LINES);
                            glVertex2d(s.punto(10).x, s.punto(10).y);
                            glVertex2d(s.punto(11).x, s.punto(11).y);
                            glEnd();
                        } else {
                            textoDeEntidad(s);
                        }
                    continue;
                }
                // Points, texts and insertions: a small cross at the point.
                puntosDeEntidad(e, pts);
                // Arms of 4 pixels converted to drawing units, so outside insertions the cross
                // looks the same size at any zoom.
                double m = 4 * escala;
                glBegin(GL_LINES);
                for (const auto& p : pts) {
                    glVertex2d(p.x - m, p.y);
                    glVertex2d(p.x + m, p.y);
                    glVertex2d(p.x, p.y - m);
                    glVertex2d(p.x, p.y + m);
                }
                glEnd();
                if (e.tipo == "TEXT" || e.tipo == "MTEXT" || e.tipo == "ATTRIB" || e.tipo == "ATTDEF")
                    textoDeEntidad(e);
            }
        }
    }

    // A line of text at its insertion point, with its height and rotation.
    void texto(const std::string& t, const Punto3& p, double alto, double grados, int horizontal) {
        // The font is loaded at the first text drawn. A failure is remembered in sinFuente_,
        // otherwise every text of every repaint would try the file again.
        if (!fuente_ && !sinFuente_) {
            std::string ruta = rutaFuente();
            fuente_ = ruta.empty() ? nullptr : new FTPolygonFont(ruta.c_str());
            if (!fuente_ || fuente_->Error() || !fuente_->FaceSize(100)) {
                delete fuente_;
                fuente_ = nullptr;
                sinFuente_ = true;
            } else {
                // Text height in a drawing is the height of a capital, so the H measured at face
                // size 100 gives the font units to scale from. If the measurement is not positive,
                // the preset value is used, since capital_ is a divisor below.
                FTBBox h = fuente_->BBox("H");
                capital_ = h.Upper().Y() - h.Lower().Y();
                if (!(capital_ > 0))
                    capital_ = 71.6;
            }
        }
        if (!fuente_ || t.empty() || !(alto > 0))
            return;
        // Drawing units per font unit: height 2.5 with a capital of 71.6 gives about 0.035.
        double escala = alto / capital_;
        double desplaza = 0;
        // 1 centres the text and 2 ends it at the point. The shift is in font units, so its
        // translation has to be the last call before Render, where it is scaled and rotated along
        // with the glyphs.
        if (horizontal == 1 || horizontal == 2) {
            double ancho = fuente_->Advance(t.c_str());
            desplaza = horizontal == 1 ? -ancho / 2 : -ancho;
        }
        glPushMatrix();
        glTranslated(p.x, p.y, 0);
        glRotated(grados, 0, 0, 1);
        glScaled(escala, escala, 1);
        glTranslated(desplaza, 0, 0);
        fuente_->Render(t.c_str());
        glPopMatrix();
    }

    void textoDeEntidad(const Entidad& e) {
        double h = e.real(40);
        if (e.tipo == "MTEXT") {
            // Paragraph breaks "\P" start new lines, 1.66 heights apart.
            std::string todo = e.texto(1);
            Punto3 p = e.punto(10);
            // The insertion point is taken as the top of the text, so the first baseline lies one
            // height below it. With height 2, the baselines fall 2 and then 5.32 units under the
            // point.
            double y = p.y - h;
            size_t ini = 0;
            // "A\PB" gives "A" from position 0 and "B" from position 3. On the last piece fin is
            // the text's length, so fin + 2 passes the end and stops the loop; an empty text makes
            // one harmless turn.
            while (ini <= todo.size()) {
                size_t fin = todo.find("\\P", ini);
                if (fin == std::string::npos)
                    fin = todo.size();
                texto(todo.substr(ini, fin - ini), {p.x, y, 0}, h, e.real(50), 0);
                y -= 1.66 * h;
                ini = fin + 2;
            }
            return;
        }
        int horizontal = static_cast<int>(e.entero(72));
        // Groups 72 and 73 are the horizontal and vertical justification. When either is set the
        // text hangs from the second point, group 11, if there is one; otherwise from the plain
        // insertion point.
        bool alineado = horizontal != 0 || e.entero(73) != 0;
        Punto3 p = alineado && e.grupo(11) ? e.punto(11) : e.punto(10);
        if (e.entero(73) == 2)
            p.y -= h / 2;  // middle
        else if (e.entero(73) == 3)
            p.y -= h;  // top
        // An attribute definition has no value of its own to show, so its tag, group 2, is drawn.
        texto(e.tipo == "ATTDEF" ? e.texto(2) : e.texto(1), p, h, e.real(50), alineado ? horizontal : 0);
    }

    Ventana* ventana_;
    wxGLContext contexto_;
    FTFont* fuente_ = nullptr;
    bool sinFuente_ = false;
    double capital_ = 71.6;
    Punto3 raton_;
    wxPoint arrastre_;
    bool arrastrando_ = false;

public:
    // The font is created by the view on first use and belongs to it.
    ~Vista() override { delete fuente_; }
};

Ventana::Ventana(Sesion& s)
    : wxFrame(nullptr, wxID_ANY, "Anfitrión", wxDefaultPosition, wxSize(1000, 760)), sesion_(s) {
    auto* panel = new wxPanel(this);
    auto* caja = new wxBoxSizer(wxVERTICAL);
    vista_ = new Vista(this, panel);
    historial_ = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(-1, 110),
                                wxTE_MULTILINE | wxTE_READONLY);
    linea_ = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    caja->Add(vista_, 1, wxEXPAND);
    caja->Add(historial_, 0, wxEXPAND);
    caja->Add(linea_, 0, wxEXPAND);
    panel->SetSizer(caja);
    CreateStatusBar(2);
    SetStatusText("Orden:", 0);
    medidor_ = new wxGauge(GetStatusBar(), wxID_ANY, 100);
    medidor_->Hide();
    // Enter has two meanings: with a prompt waiting the line is its answer, otherwise it is a new
    // command. The box is cleared first because either path may go on to run more of the program.
    linea_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        std::string l = linea_->GetValue().ToStdString(wxConvUTF8);
        linea_->Clear();
        if (esperando_) {
            // "x,y[,z]" typed at a point prompt.
            double c[3] = {0, 0, 0};
            textoEspera_ = l;
            // Keywords are tried before coordinates. The recognised word is stored in the session,
            // where pidePalabra picks it up; a line that is neither ends the prompt as a cancel.
            if (!sesion_.palabraDe(l).empty()) {
                sesion_.fijaEntradaClave(sesion_.palabraDe(l));
                estadoEspera_ = RTKWORD;
            } else if (leeCoordenadas(l, c)) {
                puntoEspera_ = {c[0], c[1], c[2]};
                estadoEspera_ = RTNORM;
            } else {
                estadoEspera_ = RTCAN;
            }
            if (bucle_)
                bucle_->Exit();
            return;
        }
        ejecutaLinea(l);
    });
    linea_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        tecla(e.GetKeyCode());
        e.Skip();
    });
    construyeMenus();
    // From here the session's calls reach this window. The menus and controls are built before,
    // because those calls use them.
    sesion_.fijaInterfaz(this);
    vista_->ajustaPantalla();
    // The title names the drawing, with a mark while it has unsaved changes.
    Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
        actualizaTitulo();
        e.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // The command's code is still on the stack, blocked in a nested loop, and destroying the
        // window would pull it from under that code. When a close cannot be vetoed, both questions
        // are skipped.
        if (e.CanVeto() && sesion_.ordenEnCurso()) {
            // A command is waiting for an answer inside this window.
            muestraAlertaVentana("Termine o cancele la orden en curso antes de cerrar la ventana.");
            e.Veto();
            return;
        }
        if (e.CanVeto() && !puedeDejarDibujo()) {
            e.Veto();
            return;
        }
        // Skipping passes the event to the frame's default handler, which destroys the window.
        e.Skip();
    });
    actualizaTitulo();
}

// Blanks are dropped everywhere, letters raised to capitals and leading "_" or "." removed, so
// "_.Guardar como" is read as GUARDARCOMO. A true result means the command was recognised, not
// that it succeeded: a cancelled save also returns true.
bool Ventana::ordenDeVentana(const std::string& linea) {
    std::string orden;
    for (char c : linea)
        if (c != ' ' && c != '\t')
            orden += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    while (!orden.empty() && (orden[0] == '_' || orden[0] == '.'))
        orden.erase(0, 1);
    if (orden == "ABRIR")
        abre();
    else if (orden == "GUARDAR")
        guarda();
    else if (orden == "GUARDARCOMO")
        guardaComo();
    else if (orden == "SALIR")
        Close();
    else
        return false;
    return true;
}

void Ventana::abre() {
    if (!puedeDejarDibujo())
        return;
    PeticionFichero p;
    p.modo = PeticionFichero::ABRIR;
    p.titulo = "Abrir dibujo";
    p.filtros = {{"Dibujo DXF (*.dxf)", "*.dxf;*.DXF"}};
    p.rutaInicial = sesion_.variables().texto("DWGPREFIX");
    std::string ruta;
    if (eligeFichero(p, ruta) != RTNORM)
        return;
    // A file that cannot be read leaves the open drawing as it was.
    std::string error;
    // The file is first read into a throwaway database. Only when that works is the session asked
    // to open it, so a bad file is found before the current drawing is touched.
    BaseDatos prueba;
    if (!cargaDxf(ruta, prueba, error)) {
        muestraAlertaVentana("No se ha abierto el dibujo.\n" + error);
        return;
    }
    if (!sesion_.abreDibujo(ruta, error)) {
        muestraAlertaVentana("No se ha abierto el dibujo.\n" + error);
        return;
    }
    sesion_.variables().ajustaVistaAExtension();
    vista_->Refresh(false);
    actualizaTitulo();
}

// A drawing without a path yet is asked for one. The result tells puedeDejarDibujo whether the
// changes really reached a file.
bool Ventana::guarda() {
    const std::string ruta = sesion_.rutaDibujo();
    return ruta.empty() ? guardaComo() : guardaEn(ruta);
}

bool Ventana::guardaComo() {
    PeticionFichero p;
    // The question before replacing a file is the window's own, below.
    p.modo = PeticionFichero::GUARDAR_SIN_AVISO;
    p.titulo = "Guardar dibujo como";
    p.filtros = {{"Dibujo DXF (*.dxf)", "*.dxf;*.DXF"}};
    wxFileName inicial(wxString::FromUTF8(sesion_.variables().texto("DWGPREFIX") + sesion_.nombreDibujo()));
    inicial.SetExt("dxf");
    p.rutaInicial = inicial.GetFullPath().utf8_string();
    std::string ruta;
    if (eligeFichero(p, ruta) != RTNORM)
        return false;
    wxFileName elegido(wxString::FromUTF8(ruta));
    // The extension is added after the dialog closes, so the existence check has to come after it:
    // "plano" becomes "plano.dxf", and that is the file that could be replaced. "plano.v2" becomes
    // "plano.v2.dxf".
    if (elegido.GetExt().Lower() != "dxf") {
        ruta += ".dxf";
        elegido.Assign(wxString::FromUTF8(ruta));
    }
    // The default answer is No, and both No and Cancel give up the save.
    if (elegido.Exists() && preguntaVentana(ruta + " ya existe. ¿Desea reemplazarlo?", p.titulo, 0) != 1)
        return false;
    return guardaEn(ruta);
}

bool Ventana::guardaEn(const std::string& ruta) {
    std::string error;
    // Noted before saving, since afterwards the file's existence would no longer tell whether
    // there had been one.
    const bool habia = wxFileName::Exists(wxString::FromUTF8(ruta));
    if (!sesion_.guardaDibujo(ruta, error, true)) {
        std::string t = "No se ha guardado el dibujo.\n" + error;
        if (habia)
            t += "\nEl fichero " + ruta + " queda como estaba.";
        muestraAlertaVentana(t);
        return false;
    }
    anade("Dibujo guardado en " + ruta);
    actualizaTitulo();
    return true;
}

bool Ventana::puedeDejarDibujo() {
    if (!sesion_.dibujoModificado())
        return true;
    const int r = preguntaVentana("El dibujo " + sesion_.nombreDibujo() +
                                      " tiene cambios sin guardar. ¿Desea guardarlos?",
                                  "Anfitrión", 1);
    if (r < 0)
        return false;
    // No drops the changes and lets go. Yes lets go only if the save works, so cancelling the file
    // dialog or a write error keeps the drawing open.
    return r == 0 || guarda();
}

void Ventana::actualizaTitulo() {
    const wxString t = wxString::FromUTF8((sesion_.dibujoModificado() ? "*" : "") + sesion_.nombreDibujo() +
                                          " - Anfitrión");
    // This runs at every idle event, so the title is set only when it differs.
    if (GetTitle() != t)
        SetTitle(t);
}

// The single entrance for typed lines and menu macros. Answers to a waiting prompt do not pass
// here; the Enter handler and clic deliver those.
void Ventana::ejecutaLinea(const std::string& l) {
    if (sesion_.ordenEnCurso()) {
        // One command at a time: a command typed or chosen from a menu while
        // another runs (waiting for a cancel, a point...) is refused.
        anade("Orden rechazada mientras se ejecuta otra: " + l);
        registra("ORDEN RECHAZADA: " + l);
        return;
    }
    anade("Orden: " + l);
    if (!ordenDeVentana(l))
        sesion_.ejecutaLinea(l);
    vista_->Refresh(false);
    actualizaTitulo();
}

void Ventana::construyeMenus() {
    auto* barra = new wxMenuBar;
    macros_.clear();
    for (const auto& [grupo, indice] : sesion_.barraMenus()) {
        const GrupoMenu* g = sesion_.grupoMenu(grupo);
        // The session's bar may name a group that is not loaded or a menu index beyond its list;
        // such entries are left out.
        if (!g || indice >= g->desplegables.size())
            continue;
        const Desplegable& d = g->desplegables[indice];
        auto* menu = new wxMenu;
        for (const auto& [etiqueta, macro] : d.opciones) {
            if (etiqueta == "--") {
                menu->AppendSeparator();
                continue;
            }
            // The id encodes the macro's position: the first entry gets wxID_HIGHEST + 1 and macro
            // 0. The handler below undoes this, so both sums must stay in step.
            int id = wxID_HIGHEST + 1 + static_cast<int>(macros_.size());
            macros_.push_back(macro);
            menu->Append(id, wxString::FromUTF8(etiqueta));
        }
        barra->Append(menu, wxString::FromUTF8(d.titulo));
    }
    Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
        // Ids below the range turn negative and then huge as size_t, so the single comparison
        // rejects ids on both sides.
        size_t i = static_cast<size_t>(e.GetId() - wxID_HIGHEST - 1);
        if (i >= macros_.size())
            return;
        // A copy, because a menusCambiados during the command clears macros_. Leading "^C" cancels
        // are dropped: "^C^CLINEA" runs LINEA.
        std::string m = macros_[i];
        while (m.compare(0, 2, "^C") == 0)
            m.erase(0, 2);
        ejecutaLinea(m);
    });
    // Installing a new bar only detaches the old one, which the frame no longer owns, so it is
    // deleted here, after the swap. On the first build it is null.
    wxMenuBar* vieja = GetMenuBar();
    SetMenuBar(barra);
    delete vieja;
}

// Blocks the calling command while the window stays alive, by running an event loop inside the
// current one. The cancel result is set beforehand, so a loop ended without an answer counts as
// cancelled. The point in p has a meaning only with RTNORM.
int Ventana::espera(Punto3& p) {
    esperando_ = true;
    estadoEspera_ = RTCAN;
    wxGUIEventLoop bucle;
    bucle_ = &bucle;
    bucle.Run();
    bucle_ = nullptr;
    esperando_ = false;
    p = puntoEspera_;
    return estadoEspera_;
}

int Ventana::pidePunto(const Punto3* base, const std::string& mensaje, Punto3& p) {
    anade(mensaje);
    SetStatusText(wxString::FromUTF8(mensaje), 0);
    // The base is copied, so base() can hand out a pointer that does not depend on the caller's
    // storage. The flag is dropped after the wait so later prompts show no rubber band.
    hayBase_ = base != nullptr;
    if (base)
        base_ = *base;
    int r = espera(p);
    hayBase_ = false;
    // The prompt answered, the status bar waits for a command again.
    SetStatusText("Orden:", 0);
    vista_->Refresh(false);
    return r;
}

// Waits for a point and then looks for the entity nearest to it. Cancel and keyword results pass
// through unchanged, while a point with nothing close enough gives RTERROR.
int Ventana::designaEntidad(const std::string& mensaje, int64_t& nombre, Punto3& p) {
    anade(mensaje);
    int r = espera(p);
    if (r != RTNORM)
        return r;
    // Only what lies under the pick box (8 pixels).
    nombre = entidadMasCercana(sesion_.bd(), p, 8 * vista_->escalaActual());
    return nombre ? RTNORM : RTERROR;
}

int Ventana::pidePalabra(const std::string& mensaje, const std::vector<std::string>&, std::string& palabra) {
    anade(mensaje);
    Punto3 p;
    int r = espera(p);
    // Shares espera with the point prompts, so a click or typed coordinates may end it; that is no
    // word and becomes RTERROR. A keyword result is turned into RTNORM, with the word read back
    // from the session.
    if (r != RTKWORD)
        return r == RTNORM ? RTERROR : r;
    palabra = sesion_.entradaClave();
    return RTNORM;
}

// Clicks with no prompt waiting are ignored, so they cannot become the answer to a later one.
void Ventana::clic(const Punto3& p) {
    if (!esperando_)
        return;
    puntoEspera_ = p;
    estadoEspera_ = RTNORM;
    if (bucle_)
        bucle_->Exit();
}

// Escape does two jobs: it raises the flag that a computing command polls through interrupcion,
// and it ends a waiting prompt as a cancel.
void Ventana::tecla(int codigo) {
    if (codigo != WXK_ESCAPE)
        return;
    escape_ = true;
    if (esperando_ && bucle_) {
        estadoEspera_ = RTCAN;
        bucle_->Exit();
    }
}

// A negative pos ends the display. The gauge is a child of the status bar, which does not place
// it, so it is fitted to the right half of the second field at each call.
void Ventana::progreso(const std::string& etiqueta, int pos, int total) {
    if (pos < 0) {
        medidor_->Hide();
        SetStatusText("", 1);
        return;
    }
    wxRect r;
    GetStatusBar()->GetFieldRect(1, r);
    medidor_->SetSize(r.x + r.width / 2, r.y, r.width / 2, r.height);
    // A total of zero would leave the gauge without a usable range.
    medidor_->SetRange(std::max(total, 1));
    medidor_->SetValue(pos);
    medidor_->Show();
    SetStatusText(wxString::FromUTF8(etiqueta), 1);
    // Commands that report progress keep the event loop from running, so pending events are
    // handled here for the gauge to repaint.
    wxYield();
}

void Ventana::dibujoCambiado() { vista_->Refresh(false); }

class AppAnfitrion : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

// The toolkit must already be started. The frame is destroyed by wx when it closes, so the caller
// must not delete it.
wxFrame* creaVentanaAnfitrion(Sesion& s) {
    auto* v = new Ventana(s);
    v->Show();
    return v;
}

// Fills the command box and sends it an Enter, so the line takes the same path as a typed one: it
// answers a waiting prompt or runs as a command. The call returns once the handler does, which for
// a command that prompts is after the prompt has been answered.
void escribeEnLineaDeOrdenes(wxFrame* ventana, const std::string& linea) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    if (!v)
        return;
    v->linea()->SetValue(wxString::FromUTF8(linea));
    wxCommandEvent e(wxEVT_TEXT_ENTER, v->linea()->GetId());
    e.SetEventObject(v->linea());
    v->linea()->GetEventHandler()->ProcessEvent(e);
}

// x and y are canvas pixels, converted by the view with its present centre and scale. Without a
// waiting prompt the click has no effect.
void clicEnVista(wxFrame* ventana, int x, int y) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    if (!v)
        return;
    wxMouseEvent e(wxEVT_LEFT_DOWN);
    e.SetPosition(wxPoint(x, y));
    e.SetEventObject(v->vista());
    v->vista()->GetEventHandler()->ProcessEvent(e);
}

void ruedaEnVista(wxFrame* ventana, int x, int y, int giro) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    if (!v)
        return;
    wxMouseEvent e(wxEVT_MOUSEWHEEL);
    e.SetPosition(wxPoint(x, y));
    // The view looks only at the sign of the turn: positive zooms in one step, negative zooms out
    // one step, zero does nothing.
    e.m_wheelRotation = giro;
    e.m_wheelDelta = 120;
    e.SetEventObject(v->vista());
    v->vista()->GetEventHandler()->ProcessEvent(e);
}

void escapeEnVentana(wxFrame* ventana) {
    if (auto* v = dynamic_cast<Ventana*>(ventana))
        v->tecla(WXK_ESCAPE);
}

// Finds the first entry with this label, menu by menu, and fires it as if chosen. Labels are
// compared without their "&" marks. True means that the entry was found, even if the command is
// then refused because another is running.
bool eligeMenu(wxFrame* ventana, const std::string& etiqueta) {
    wxMenuBar* barra = ventana ? ventana->GetMenuBar() : nullptr;
    if (!barra)
        return false;
    for (size_t i = 0; i < barra->GetMenuCount(); ++i)
        for (wxMenuItem* item : barra->GetMenu(i)->GetMenuItems())
            if (!item->IsSeparator() && item->GetItemLabelText().ToStdString(wxConvUTF8) == etiqueta) {
                wxCommandEvent e(wxEVT_MENU, item->GetId());
                e.SetEventObject(ventana);
                ventana->GetEventHandler()->ProcessEvent(e);
                return true;
            }
    return false;
}

std::vector<std::string> titulosMenus(wxFrame* ventana) {
    std::vector<std::string> r;
    wxMenuBar* barra = ventana ? ventana->GetMenuBar() : nullptr;
    for (size_t i = 0; barra && i < barra->GetMenuCount(); ++i)
        r.push_back(barra->GetMenuLabelText(i).ToStdString(wxConvUTF8));
    return r;
}

std::string historialVentana(wxFrame* ventana) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    return v ? v->historial()->GetValue().ToStdString(wxConvUTF8) : std::string();
}

// Lends the session to a script: for its duration the script is both the session's interface and
// the dialogs' driver, and afterwards the window and the former driver are put back. The former
// driver must therefore stay alive throughout.
bool ejecutaGuionEnVentana(wxFrame* ventana, Guion& g, std::string& error) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    if (!v)
        return false;
    // The script answers its own prompts and dialogs; then the window again.
    Sesion& s = v->sesion();
    ConductorDialogos* anterior = &dialogos().conductor();
    s.fijaInterfaz(&g);
    dialogos().fijaConductor(&g.conductorDialogos());
    // The transcript may hold lines from an earlier run; only those added from here on are copied
    // to the window.
    const size_t desde = g.transcripcion().size();
    const bool bien = g.ejecuta(error);
    // What the script's commands printed stays on the window's command line.
    const std::string impreso = "IMPRIME: ";
    for (size_t i = desde; i < g.transcripcion().size(); ++i)
        if (g.transcripcion()[i].compare(0, impreso.size(), impreso) == 0 &&
            g.transcripcion()[i].size() > impreso.size())
            v->anade(g.transcripcion()[i].substr(impreso.size()));
    s.fijaInterfaz(v);
    dialogos().fijaConductor(anterior);
    // Menu and drawing changes made during the script were reported to the script, not to the
    // window, so both are brought up to date now.
    v->menusCambiados();
    v->dibujoCambiado();
    return bien;
}

std::vector<std::string> registroVentana(wxFrame* ventana) {
    auto* v = dynamic_cast<Ventana*>(ventana);
    return v ? v->registro() : std::vector<std::string>();
}

void ajustaToolkitAnfitrion() {
    plataforma::textosDelToolkitEnIdioma(wxLANGUAGE_SPANISH);
    // Done after the language is chosen, because a Spanish numeric locale would make the C
    // functions read and write a decimal comma, and the comma separates coordinates here.
    std::setlocale(LC_NUMERIC, "C");
}

namespace {
// Starts the toolkit for the program.
bool iniciaToolkit(int argc, char** argv) {
    wxApp::SetInstance(new AppAnfitrion);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "No se pudo iniciar el entorno gráfico (¿falta DISPLAY?)\n");
        return false;
    }
    wxTheApp->CallOnInit();
    ajustaToolkitAnfitrion();
    return true;
}
void terminaToolkit() {
    // The driver is a local of the calling function, so the pointer to it is cleared before
    // anything else is taken down.
    dialogos().fijaConductor(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
}
}  // namespace

// Runs the whole windowed program and returns its exit code. Only a toolkit that does not start or
// a drawing that cannot be opened gives 1; a module or a start script that fails is reported on
// stderr and the window still opens.
int ejecutaVentana(Sesion& s, int argc, char** argv, const std::string& dibujo, const std::vector<std::string>& modulos,
                   const std::string& guardarEn, Guion* inicio) {
    if (!iniciaToolkit(argc, argv))
        return 1;
    // The window comes before the drawing and the modules, so the session already has an interface
    // for whatever they print or ask while loading.
    wxFrame* v = creaVentanaAnfitrion(s);
    ConductorWx dialogosVentana;
    dialogos().fijaConductor(&dialogosVentana);
    std::string error;
    int codigo = 0;
    if (!s.abreDibujo(dibujo, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        codigo = 1;
    } else {
        if (modulos.empty())
            s.cargaModulosRegistrados();
        for (const auto& m : modulos)
            if (!s.cargaModulo(m, error))
                std::fprintf(stderr, "%s\n", error.c_str());
        if (!guardarEn.empty())
            s.nombraDibujo(guardarEn);
        if (inicio && !ejecutaGuionEnVentana(v, *inicio, error))
            std::fprintf(stderr, "%s\n", error.c_str());
        // After the start script, so that the first view takes in what the script drew.
        s.variables().ajustaVistaAExtension();
        v->Refresh();
        wxTheApp->OnRun();
    }
    // The drawing is closed while the modules are still loaded, and the toolkit is stopped last.
    s.cierraDibujo();
    for (const auto& m : s.modulosCargados())
        s.descargaModulo(m);
    s.fijaInterfaz(nullptr);
    terminaToolkit();
    return codigo;
}

// Shows a single dialog without a session or main window. The dialog's closing status goes to
// stdout and errors go to stderr; the return value is 0 once the dialog has been started, whatever
// its status, and 1 if the file or the dialog could not be loaded.
int muestraDialogoDcl(int argc, char** argv, const std::string& fichero, const std::string& dialogo,
                      const std::string& captura) {
    if (!iniciaToolkit(argc, argv))
        return 1;
    ConductorWx conductor;
    conductor.fijaCaptura(captura);
    dialogos().fijaConductor(&conductor);
    int codigo = 1;
    int id = -1;
    ads_hdlg h = nullptr;
    if (ads_load_dialog(fichero.c_str(), &id) != RTNORM) {
        std::fprintf(stderr, "No se puede cargar %s\n", fichero.c_str());
    } else if (ads_new_dialog(dialogo.c_str(), id, nullptr, &h) != RTNORM) {
        std::fprintf(stderr, "No existe el diálogo %s en %s\n", dialogo.c_str(), fichero.c_str());
    } else {
        int estado = 0;
        ads_start_dialog(h, &estado);
        std::printf("%d\n", estado);
        codigo = 0;
    }
    terminaToolkit();
    return codigo;
}

}  // namespace anfitrion
