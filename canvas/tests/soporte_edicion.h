#pragma once
// A shown editing canvas in the plan view (-10, -10)-(10, 10) over 400 x 400
// pixels (20 pixels a unit), for the tests of its tools: clicks and motions
// at world points, polylines to work on, and the modal dialogs answered
// through the kit's hook (message boxes recorded, then OK).

#include "canvas/tests/soporte_canvas.h"

#include "canvas/edicion_canvas_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "appkit/interaccion.h"
#include "cad/capa.h"
#include "cad/historial.h"
#include "cad/polilinea.h"

#include <gtest/gtest.h>

#include <wx/msgdlg.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace pruebas {

// An editing canvas that keeps the (kind, value) of every event it sends.
class CanvasEdicionPrueba : public EdicionCanvasGL {
public:
    using EdicionCanvasGL::EdicionCanvasGL;
    void enviaEvento(int tipo, int valor) override { eventos.emplace_back(tipo, valor); }
    bool huboEvento(int tipo) const {
        return std::any_of(eventos.begin(), eventos.end(), [tipo](const auto& e) { return e.first == tipo; });
    }
    int valorDe(int tipo) const {
        for (auto it = eventos.rbegin(); it != eventos.rend(); ++it)
            if (it->first == tipo)
                return it->second;
        return -99;
    }
    std::vector<std::pair<int, int>> eventos;
};

inline void esperaCerca(const Punto3D& a, const Punto3D& b, double tol = 0.06) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class PruebaEdicion : public ::testing::Test {
protected:
    PruebaEdicion()
        : v(400, 400, [](wxWindow* padre) { return new CanvasEdicionPrueba(padre, CanvasGL::getContextoGL(padre)); }) {}
    void SetUp() override {
        v.plano();
        anterior_ = instalaRespuestaModal([this](wxDialog& dialogo, wxString*) {
            if (auto* caja = dynamic_cast<wxMessageDialog*>(&dialogo)) {
                mensajes.push_back(caja->GetMessage().utf8_string());
                titulos.push_back(caja->GetCaption().utf8_string());
            } else {
                otroDialogo(dialogo);
            }
            return static_cast<int>(wxID_OK);
        });
    }
    void TearDown() override { instalaRespuestaModal(anterior_); }
    // A modal dialog that is not a message box, before it is answered OK.
    virtual void otroDialogo(wxDialog&) {}

    CanvasEdicionPrueba& canvas() { return *static_cast<CanvasEdicionPrueba*>(v.canvas); }
    EstadoCanvasGL& maquina() { return canvas().getEstado(); }
    HistorialComandos& historial() { return v.contenedor.getHistorial(); }
    CapaFiguras& capa() { return *v.contenedor.getCapa(0); }
    // The window point (y from the top) of a world point.
    wxPoint ventana(double x, double y) const {
        const wxPoint p = v.pixelDe(x, y);
        return wxPoint(p.x, 400 - p.y);
    }
    void suelta(double x, double y) {
        const wxPoint p = ventana(x, y);
        maquina().botonSoltado(p.x, p.y);
    }
    void mueve(double x, double y) {
        const wxPoint p = ventana(x, y);
        maquina().mueveRaton(p.x, p.y);
    }
    // A selectable, editable polyline in the current layer (of a class
    // derived from PolilineaGL when asked).
    template <class Clase = PolilineaGL>
    Clase* polilinea(std::initializer_list<Punto3D> puntos, bool seleccionada = false) {
        cad::Polilinea p;
        for (const Punto3D& q : puntos)
            p.anadeVertice(q);
        auto* f = new Clase(p);
        f->marca(cad::FIGURA_SELECCIONABLE | cad::FIGURA_EDITABLE);
        if (seleccionada)
            f->marca(cad::FIGURA_SELECCIONADA);
        v.contenedor.insertaFigura(f);
        return f;
    }
    std::vector<cad::Figura*> seleccionadas() {
        std::vector<cad::Figura*> r;
        v.contenedor.getFigurasSeleccionadas(r);
        return r;
    }

    VentanaCanvas v;
    std::vector<std::string> mensajes;  // the texts of the message boxes
    std::vector<std::string> titulos;   // and their captions

private:
    RespuestaModal anterior_;
};

}  // namespace pruebas
