/*
 * Canvas tools that read or edit a grade line with the mouse. The pass-point and insertion tools
 * turn a button release into (station, elevation) and hand it to procesaCoordenadas, which changes
 * the caller's Rasante in place and notifies the canvas only if the change held. They and their
 * clones share that Rasante by plain pointer, so it must outlive them. The analysis tool instead
 * queries an evaluator built once in its constructor.
 */
#include "editors/gradeline/ui/herramientas_rasante.h"

#include "appbase/formato.h"
#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/banda_estaciones.h"
#include "canvas/canvas_gl.h"
#include "canvas/gl/contexto.h"
#include "cad/contenedor.h"
#include "models/rasante.h"

#include <wx/menu.h>

#include <GL/gl.h>

#include <vector>

namespace {

void avisa(const char* texto) { muestraMensaje(textoTraducido(texto), textoTraducido("Rasante"), wxOK); }

// The world point under the mouse divided axis by axis by the canvas's
// scale: (station, elevation, 0).
Punto3D puntoPerfil(CanvasGL* canvas, int x, int y) {
    Punto3D p = canvas->getPuntoMundo(wxPoint(x, y), true);
    double sx = 1.0, sy = 1.0, sz = 1.0;
    canvas->getEscala(sx, sy, sz);
    // With a vertical scale of 5, a world y of 505 is elevation 101. An axis with zero scale is
    // left undivided.
    return Punto3D(sx != 0.0 ? p.x / sx : p.x, sy != 0.0 ? p.y / sy : p.y, 0.0);
}

// The count is tested first so that an empty grade line is not asked for its end stations. Both
// ends count as inside.
bool dentro(const Rasante& r, double pk) {
    return r.getNumElementos() > 0 && pk >= r.getPKInicial() && pk <= r.getPKFinal();
}

}  // namespace

// --- EstadoAnalisisRasante ------------------------------------------------------

EstadoAnalisisRasante::EstadoAnalisisRasante(const Rasante* rasante)
    : Estado("Análisis de la rasante", idEstado("ARAS")) {
    if (rasante != nullptr)
        evaluador_ = EvaluadorRasante(*rasante);
}

EstadoAnalisisRasante::EstadoAnalisisRasante(const EstadoAnalisisRasante& otro)
    : Estado(otro), evaluador_(otro.evaluador_) {}

Estado* EstadoAnalisisRasante::clona() const { return new EstadoAnalisisRasante(*this); }

void EstadoAnalisisRasante::activa() {
    if (CanvasGL* c = getCanvas())
        c->SetCursor(wxCursor(wxCURSOR_ARROW));
}

// Only the x of the point matters for the reading: the elevation and grade come from the evaluator
// at that station, not from the height of the mouse.
void EstadoAnalisisRasante::analiza(const Punto3D& mundo) {
    raton_ = mundo;
    pk_ = mundo.x;
    cota_ = evaluador_.getCota(pk_);
    pendiente_ = evaluador_.getPendienteTangente(pk_);
    valido_ = true;
}

void EstadoAnalisisRasante::mueveRaton(int x, int y) {
    if (CanvasGL* c = getCanvas())
        analiza(c->getPuntoMundo(wxPoint(x, y), false));
}

wxString EstadoAnalisisRasante::getMensaje() {
    if (!valido_)
        return textoTraducido("El punto no proyecta en la rasante");
    return wxString::Format(textoTraducido("P.K.=%s Cota=%0.3lf Pendiente=%0.8lf"), wxString::FromUTF8(textoPK(pk_)),
                            cota_, pendiente_);
}

// --- PuntoPasoRasante --------------------------------------------------------------

PuntoPasoRasante::PuntoPasoRasante(Rasante* rasante, void* otro)
    : Estado("Punto de paso de la rasante", idEstado("RSPP")), rasante_(rasante), otro_(otro) {}

PuntoPasoRasante::PuntoPasoRasante(const PuntoPasoRasante& otro)
    : Estado(otro), rasante_(otro.rasante_), otro_(otro.otro_) {}

Estado* PuntoPasoRasante::clona() const { return new PuntoPasoRasante(*this); }

void PuntoPasoRasante::botonSoltado(int x, int y) {
    if (CanvasGL* c = getCanvas())
        procesaCoordenadas(puntoPerfil(c, x, y), true);
}

// Keeps the vertex and its grades and resizes its curve. On a parabola with grades +1 % and -2 %
// meeting at elevation 101, a click at the vertex station and elevation 100.775 asks for a sagitta
// of 0.225, hence a tangent of 4 * 0.225 / 0.03 = 30.
void PuntoPasoRasante::procesaCoordenadas(const Punto3D& p, bool) {
    rehusado_ = 0;
    if (rasante_ == nullptr)
        return;
    Rasante& r = *rasante_;
    if (!dentro(r, p.x)) {
        avisa("Las coordenadas están fuera del rango de P.K. de la rasante");
        return;
    }
    const int c = r.buscaVerticeCercano(p.x);
    double kv = 0.0, tangente = 0.0, flecha = 0.0;
    // setTangente is tried only once a solution exists, and may still refuse the tangent. Both
    // failures end in the same message.
    if (!r.calculaPuntoPaso(p.x, p.y, c, kv, tangente, flecha) || r.setTangente(c, tangente) == Rasante::REFUSADO) {
        rehusado_ = 1;
        avisa("No se puede calcular el punto de paso para las coordenadas indicadas");
        return;
    }
    // The grades stay: only the curve of that vertex follows from its Kv.
    r.calculaTangenteYFlecha(c, c);
    // procesaCoordenadas can be called with no canvas attached, so the notice is optional.
    if (getCanvas() != nullptr)
        getCanvas()->enviaEvento(12, 0);
}

wxString PuntoPasoRasante::getMensaje() { return textoTraducido("Punto de paso de la rasante"); }

// --- InsertaVerticesRasante ------------------------------------------------------------

InsertaVerticesRasante::InsertaVerticesRasante(Rasante* rasante, void* otro)
    : Estado("Añade vertices a la rasante", idEstado("RSIV")), rasante_(rasante), otro_(otro) {}

InsertaVerticesRasante::InsertaVerticesRasante(const InsertaVerticesRasante& otro)
    : Estado(otro), rasante_(otro.rasante_), otro_(otro.otro_) {}

Estado* InsertaVerticesRasante::clona() const { return new InsertaVerticesRasante(*this); }

void InsertaVerticesRasante::botonSoltado(int x, int y) {
    if (CanvasGL* c = getCanvas())
        procesaCoordenadas(puntoPerfil(c, x, y), true);
}

// The new vertex goes before or after the nearest one, c, and only outside its curve. With c at
// station 100 and tangent 30, a click at 60 inserts at c, one at 140 at c + 1, and one from 70 to
// 130, ends included, is refused. A click exactly on c is refused too, even without a curve.
void InsertaVerticesRasante::procesaCoordenadas(const Punto3D& p, bool) {
    rehusado_ = 0;
    if (rasante_ == nullptr)
        return;
    Rasante& r = *rasante_;
    if (!dentro(r, p.x))
        return;
    const int c = r.buscaVerticeCercano(p.x);
    // vc may point into the grade line's own storage, so it is read only before inserta.
    const vrasante_t& vc = static_cast<const Rasante&>(r)[c];
    vrasante_t nuevo{};
    nuevo.pk = p.x;
    nuevo.cota = p.y;
    int indice;
    if (vc.pk - vc.tangente > p.x) {
        indice = c;
    } else if (p.x <= vc.pk + vc.tangente) {
        rehusado_ = 1;
        avisa("No se insertar un vértice en las coordenadas indicadas");
        return;
    } else {
        indice = c + 1;
    }
    // The grade line as it was, whole, in case the new grades make a curve
    // overlap a neighbour's: the insertion is then undone and refused.
    const int n = r.getNumElementos();
    // A copy by value: the recalculation below also rewrites the neighbours, so removing the new
    // vertex would not be enough to undo it.
    const std::vector<vrasante_t> antes(r.getDatos(), r.getDatos() + n);
    r.inserta(indice, nuevo);
    // The new vertex changes the grades around it only.
    r.calculaTangenteYFlecha(indice - 1, indice + 1);
    // The neighbours' curves change with their grades, so all three vertices are checked. With Kv
    // 2000 at (100, 101) after a +1 % grade, inserting (140, 98) makes the next grade -7.5 % and
    // the tangent 2000 * 0.085 / 2 = 85, far past station 140.
    for (int i = indice - 1; i <= indice + 1; ++i)
        if (i >= 0 && i < r.getNumElementos() && haySolapamiento(r, i)) {
            r.asigna(n, antes.data());
            rehusado_ = 1;
            avisa("No se insertar un vértice en las coordenadas indicadas");
            return;
        }
    if (getCanvas() != nullptr)
        getCanvas()->enviaEvento(12, 0);
}

wxString InsertaVerticesRasante::getMensaje() { return textoTraducido("Añade vertices a la rasante"); }

// --- EstadoRasante ---------------------------------------------------------------------

EstadoRasante::EstadoRasante(int32_t atributo)
    : EstadoPolilineaEstaciones(textoTraducido("Creando rasante").utf8_str(), idEstado("NRAS"), atributo) {
    Bind(wxEVT_MENU, &EstadoRasante::borraUltimoMenu, this, ID_BORRA_ULTIMO);
}

EstadoRasante::EstadoRasante(const EstadoRasante& otro) : EstadoPolilineaEstaciones(otro) {
    // A binding belongs to one handler object and names it as the receiver, so the clone has to
    // bind its own.
    Bind(wxEVT_MENU, &EstadoRasante::borraUltimoMenu, this, ID_BORRA_ULTIMO);
}

Estado* EstadoRasante::clona() const { return new EstadoRasante(*this); }

// The entry is greyed out when there are no points, the same case in which borraUltimo does
// nothing.
void EstadoRasante::muestraMenu(wxMenu* menu, wxWindow* ventana) {
    Estado::muestraMenu(menu, ventana);
    if (menu == nullptr)
        return;
    menu->Append(ID_BORRA_ULTIMO, textoTraducido("Borra último vértice"));
    menu->Enable(ID_BORRA_ULTIMO, getPuntos().getNumPuntos() > 0);
}

void EstadoRasante::borraUltimoMenu(wxCommandEvent&) { borraUltimo(); }

// The points are kept in station order, so the last index is the highest station and not the
// latest click: after clicks at 0, 200 and 100, the one at 200 goes.
void EstadoRasante::borraUltimo() {
    const int n = puntos().getNumPuntos();
    if (n == 0)
        return;
    puntos().borraPunto(n - 1);
    if (CanvasGL* c = getCanvas())
        c->Refresh(false);
}

wxString EstadoRasante::getMensaje() { return textoTraducido("Creando rasante"); }
