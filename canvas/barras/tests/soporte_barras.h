#pragma once
// A shown frame with toolbars above a canvas that records the events it
// sends, and a global configuration in a scratch file, for the toolbar tests.

#include "appkit/tests/soporte_kit.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/barras/toolbar_canvas.h"
#include "cad/contenedor.h"
#include "platform/testsupport/soporte_gui.h"
#include "platform/testsupport/soporte_pruebas.h"

#include <gtest/gtest.h>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace pruebas {

// A canvas that keeps the (kind, value) of every event it sends.
class CanvasRegistro : public CanvasGL {
public:
    CanvasRegistro(wxWindow* padre, std::vector<std::pair<int, int>>* eventos)
        : CanvasGL(padre, CanvasGL::getContextoGL(padre)), eventos_(eventos) {}
    void enviaEvento(int tipo, int valor) override { eventos_->emplace_back(tipo, valor); }

private:
    std::vector<std::pair<int, int>>* eventos_;
};

template <class T>
void buscaTodos(wxWindow* ventana, std::vector<T*>& encontrados) {
    for (wxWindow* hijo : ventana->GetChildren()) {
        if (auto* t = dynamic_cast<T*>(hijo))
            encontrados.push_back(t);
        buscaTodos(hijo, encontrados);
    }
}
// The windows of that class among the window's descendants, in creation order.
template <class T>
std::vector<T*> buscaTodos(wxWindow* ventana) {
    std::vector<T*> encontrados;
    buscaTodos(ventana, encontrados);
    return encontrados;
}

class MarcoBarras {
public:
    MarcoBarras(int ancho = 400, int alto = 300) {
        marco = new wxFrame(nullptr, wxID_ANY, "Barras", wxPoint(0, 0), wxDefaultSize);
        sizer_ = new wxBoxSizer(wxVERTICAL);
        canvas = new CanvasRegistro(marco, &eventos);
        canvas->setContenedor(&contenedor);
        canvas->SetMinSize(wxSize(ancho, alto));
        marco->SetSizer(sizer_);
        ancho_ = ancho;
        alto_ = alto;
    }
    ~MarcoBarras() {
        ToolBarCanvasGL::setCanvasActivo(nullptr);
        if (canvas != nullptr)
            canvas->setContenedor(nullptr);
        marco->Destroy();
        procesaEventos(20);
    }
    MarcoBarras(const MarcoBarras&) = delete;
    MarcoBarras& operator=(const MarcoBarras&) = delete;

    // Lays the toolbars out above the canvas and shows the frame.
    void coloca(std::initializer_list<wxWindow*> barras) {
        for (wxWindow* b : barras)
            sizer_->Add(b, 0, wxEXPAND);
        sizer_->Add(canvas, 1, wxEXPAND);
        marco->Fit();
        marco->Show();
        EXPECT_TRUE(esperaHasta([&] { return canvas->IsShownOnScreen(); }));
        procesaEventos(50);
        canvas->setViewport(0, 0, canvas->GetClientSize().x, canvas->GetClientSize().y);
    }
    // The plan view of (-10, -10)-(10, 10), without grid, axes or indicator.
    void plano() {
        canvas->desactivaOpcion(OPCION_REJILLA | OPCION_EJES | OPCION_INDICADOR_EJES);
        canvas->activaOpcion(OPCION_VISTA_FIJA);
        canvas->setModo(MODO_PLANTA);
        canvas->setVentanaSolicitada(Rectangulo(-10, -10, 10, 10));
        canvas->setCentro(Punto3D());
        canvas->aplicaProyeccion();
    }
    // A click on a tool, as the toolkit sends it (a check tool toggled first).
    static void pulsa(wxToolBar* barra, int id, bool marcada = false) {
        if (barra->FindById(id) != nullptr && barra->FindById(id)->CanBeToggled())
            barra->ToggleTool(id, marcada);
        wxCommandEvent orden(wxEVT_TOOL, id);
        orden.SetInt(marcada ? 1 : 0);
        orden.SetEventObject(barra);
        barra->GetEventHandler()->ProcessEvent(orden);
    }
    static void raton(wxWindow* ventana, wxEventType tipo, const wxPoint& p) {
        wxMouseEvent e(tipo);
        e.SetPosition(p);
        e.m_leftDown = tipo == wxEVT_LEFT_DOWN;
        e.SetEventObject(ventana);
        ventana->GetEventHandler()->ProcessEvent(e);
    }
    void actualizaInterfaz() {
        marco->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        procesaEventos(20);
    }
    void destruyeCanvas() {
        canvas->setContenedor(nullptr);
        canvas->Destroy();
        canvas = nullptr;
        procesaEventos(20);
    }

    wxFrame* marco = nullptr;
    CanvasRegistro* canvas = nullptr;
    ContenedorFiguras contenedor;
    std::vector<std::pair<int, int>> eventos;

private:
    wxBoxSizer* sizer_;
    int ancho_, alto_;
};

// A global configuration in a scratch file for the test's life.
class ConfiguracionPrueba {
public:
    ConfiguracionPrueba() {
        config_ = new wxFileConfig("Prueba", "", wxString::FromUTF8(carpeta_ / "prueba.ini"), "",
                                   wxCONFIG_USE_LOCAL_FILE);
        anterior_ = wxConfigBase::Set(config_);
    }
    ~ConfiguracionPrueba() {
        wxConfigBase::Set(anterior_);
        delete config_;
    }
    ConfiguracionPrueba(const ConfiguracionPrueba&) = delete;
    ConfiguracionPrueba& operator=(const ConfiguracionPrueba&) = delete;
    wxFileConfig* operator->() const { return config_; }

private:
    CarpetaTemporal carpeta_;
    wxFileConfig* config_;
    wxConfigBase* anterior_;
};

}  // namespace pruebas
