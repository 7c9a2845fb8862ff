#pragma once
// The toolbars of the profile editors' canvas and the toolbars of drawing,
// moving, view and effects tools:
// - "Escalas": the vertical exaggeration of a 2D profile;
// - "Restricciones": the selection and information tools and how a dragged
//   polyline vertex is held (the process-wide modoRestriccion);
// - "Ayudas": the measuring tool and the numeric coordinate frame;
// - "Referencias": the snap kinds of an editing canvas;
// - "Modificar": the vertex tools;
// - "Figuras", "Mover", "Vista", "Efectos".
// A command that acts on the canvas does nothing while the toolbar has none.

#include "canvas/barras/toolbar_canvas.h"

class wxComboBox;

class ToolBarEscala : public ToolBarCanvasGL {
public:
    static const char* const escalas[10];

    ToolBarEscala(wxWindow* padre, int id, CanvasGL* canvas);
    // Disabling with a canvas first gives the canvas the scale 1.
    bool Enable(bool habilita = true) override;
    // The combo works only in plan with option 0x40; without that option the
    // canvas goes back to scale 1; the combo shows the vertical scale.
    void actualiza(uint32_t opciones) override;
    // Changes the canvas's scale keeping the view centre on the same point of
    // the profile, and tells the editor (canvas event 6).
    void cambiaEscala(double sx, double sy, double sz);
    // The factor of a text ("x5", "2.5"): lower-cased, trimmed, a leading 'x'
    // dropped. A text that is not a finite number keeps `actual`; a factor
    // above 1000 is 1000, 0 is 1, a negative one its absolute value.
    static double leeFactor(const wxString& texto, double actual);

    wxComboBox* getCombo() const { return combo_; }

private:
    void seleccionaEscala(wxCommandEvent& evento);
    void introduceEscala(wxCommandEvent& evento);
    void aplicaTexto(const wxString& texto);

    wxComboBox* combo_ = nullptr;
};

class ToolBarRestricciones : public ToolBarCanvasGL {
public:
    ToolBarRestricciones(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t) override {}
    // The restriction word of a radio tool (6001 to 6005); 0 for another id.
    static uint32_t restriccion(int id);

private:
    void OnComando(wxCommandEvent& evento);
};

class ToolBarAyudas : public ToolBarCanvasGL {
public:
    ToolBarAyudas(wxWindow* padre, int id, CanvasGL* canvas);
    // The coordinate frame, when there is one, follows the toolbar's canvas;
    // its entry is off while the options have 0x8000000.
    void actualiza(uint32_t opciones) override;

private:
    void OnMedir(wxCommandEvent& evento);
    void OnCoordenadas(wxCommandEvent& evento);
};

class ToolBarReferencias : public ToolBarCanvasGL {
public:
    ToolBarReferencias(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t) override {}
    // The snap bit of a tool id (5999 to 6007); 0 for none.
    static uint32_t bitReferencia(int id);

private:
    void referencia(wxCommandEvent& evento);
};

class ToolBarModificar : public ToolBarCanvasGL {
public:
    ToolBarModificar(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t) override {}

private:
    void OnComando(wxCommandEvent& evento);
};

class ToolBarFiguras : public ToolBarCanvasGL {
public:
    ToolBarFiguras(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t) override {}

private:
    void OnComando(wxCommandEvent& evento);
};

class ToolBarMoverFigura : public ToolBarCanvasGL {
public:
    ToolBarMoverFigura(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t) override {}

private:
    void OnComando(wxCommandEvent& evento);
};

// The projection (orthographic pressed, perspective released) and three view
// presets, which exist only outside the plan: in plan they are off and do
// nothing.
class ToolBarVista : public ToolBarCanvasGL {
public:
    ToolBarVista(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t opciones) override;

private:
    void OnComando(wxCommandEvent& evento);
};

// The fog frame and the sky-box dialog of the canvas.
class ToolBarEfectos : public ToolBarCanvasGL {
public:
    ToolBarEfectos(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t opciones) override;
    void muestraNiebla();
    void eligeCielo();

private:
    void OnComando(wxCommandEvent& evento);
};
