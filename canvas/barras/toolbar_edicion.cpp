/*
 * Builds the tool bars that drive a canvas and turns their commands into calls on it. Each
 * constructor adds its tools, binds an id range to a handler on the bar itself and calls Realize;
 * the ids from 5999 up repeat from bar to bar, so an id has a meaning only together with its bar.
 * Most handlers start a canvas tool through iniciaHerramienta; the others change the scale, the
 * snap bits, the view or the effects directly, or store modoRestriccion. Where actualiza does
 * something, it brings the bar back in line with the canvas's mode and options.
 */
#include "canvas/barras/toolbar_edicion.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/efectos_dialogos.h"
#include "canvas/herramientas_barra.h"
#include "canvas/barras/iconos_barras.h"
#include "canvas/imagenes.h"
#include "cad/restriccion.h"
#include "platform/texto.h"

#include <wx/busyinfo.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cmath>
#include <cstdlib>

// --- ToolBarEscala ---

const char* const ToolBarEscala::escalas[10] = {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10"};

ToolBarEscala::ToolBarEscala(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Escalas");
    AddControl(new wxStaticText(this, -1, textoTraducido("Factor Vertical "), wxDefaultPosition, wxDefaultSize, 0,
                                "staticText"));
    wxArrayString opciones;
    for (const char* e : escalas)
        opciones.Add(e);
    // Enter reaches the toolbar only with the process-enter style.
    combo_ = new wxComboBox(this, 6000, "x1", wxDefaultPosition, wxDefaultSize, opciones, wxTE_PROCESS_ENTER,
                            wxDefaultValidator, "comboBox");
    AddControl(combo_);
    // Choosing from the list and pressing Enter are separate events; both handlers end in
    // aplicaTexto.
    Bind(wxEVT_COMBOBOX, &ToolBarEscala::seleccionaEscala, this, 6000);
    Bind(wxEVT_TEXT_ENTER, &ToolBarEscala::introduceEscala, this, 6000);
    Realize();
}

// The reset goes through cambiaEscala, so the centre is converted too and the editor is told. With
// a vertical scale of 5 and the centre at y 500, the centre ends at 500 / 5 * 1 = 100.
bool ToolBarEscala::Enable(bool habilita) {
    if (!habilita && canvas)
        cambiaEscala(1.0, 1.0, 1.0);
    return ToolBarCanvasGL::Enable(habilita);
}

// The scale is reset before it is read back, so that without option 0x40 the combo shows x1. This
// path calls setEscala alone: it neither moves the centre nor sends event 6.
void ToolBarEscala::actualiza(uint32_t opciones) {
    if (!canvas)
        return;
    combo_->Enable(canvas->getModo() == MODO_PLANTA && (opciones & 0x40u) != 0);
    if ((opciones & 0x40u) == 0)
        canvas->setEscala(1.0, 1.0, 1.0);
    double sx, sy, sz;
    canvas->getEscala(sx, sy, sz);
    // The cast drops the decimals of the shown text only: a scale of 2.5 reads "x2" while the
    // canvas keeps 2.5.
    combo_->SetValue(wxString::Format("x%d", static_cast<int>(sy)));
}

// The centre's y is held in scaled units, so it is divided by the old factor and multiplied by the
// new one. A centre at 200 under scale 2 is profile height 100, and under scale 5 becomes 500.
void ToolBarEscala::cambiaEscala(double sx, double sy, double sz) {
    if (!canvas)
        return;
    // Takes the keyboard from the combo, so that the keys reach the canvas's own handler again.
    canvas->SetFocus();
    double sx0, sy0, sz0;
    canvas->getEscala(sx0, sy0, sz0);
    canvas->setEscala(sx, sy, sz);
    Punto3D centro = canvas->getCentro();
    // An old scale of 0 or a non-finite one would make the centre infinite or NaN; the centre then
    // keeps its y.
    if (sy0 != 0.0 && std::isfinite(sy0))
        centro.y = centro.y / sy0 * sy;
    canvas->setCentro(centro);
    canvas->aplicaProyeccion();
    canvas->Refresh(false);
    // Sent last: the parent's handler runs inside this call and has to find the new scale and
    // centre in place.
    canvas->enviaEvento(6, 0);
}

double ToolBarEscala::leeFactor(const wxString& texto, double actual) {
    wxString t = texto.Lower().Strip(wxString::both);
    if (t.StartsWith("x"))
        t = t.Mid(1);
    // Starting from the current factor makes an unreadable text harmless to the view: "abc" gives
    // `actual`, while " X5 " gives 5 and "-2.5" gives 2.5.
    double sy = actual;
    double leido;
    if (plataforma::leeReal(std::string(t.utf8_str()), leido))
        sy = std::fabs(leido);  // a negative factor would turn the profile upside down
    // Covers `actual` as well, which comes through untouched when the text cannot be read.
    if (!std::isfinite(sy))
        sy = 1.0;
    // The result is thus above 0 and at most 1000: "5000" gives 1000 and "0" gives 1. Zero must
    // not get through, because the canvas divides the coordinates it reports by the scale.
    if (sy > 1000.0)
        sy = 1000.0;
    else if (sy == 0.0)
        sy = 1.0;
    return sy;
}

// Only the vertical factor changes; the x and z factors are read from the canvas and handed back
// as they were.
void ToolBarEscala::aplicaTexto(const wxString& texto) {
    if (combo_ == nullptr || !canvas)
        return;
    double sx, sy, sz;
    canvas->getEscala(sx, sy, sz);
    sy = leeFactor(texto, sy);
    // Writes back the factor really taken, so a typed "5000" turns into "x1000". SetValue raises
    // neither of the two events bound in the constructor, so this does not come back here.
    combo_->SetValue(wxString::Format("x%d", static_cast<int>(sy)));
    cambiaEscala(sx, sy, sz);
}

void ToolBarEscala::seleccionaEscala(wxCommandEvent& evento) { aplicaTexto(evento.GetString()); }

void ToolBarEscala::introduceEscala(wxCommandEvent&) {
    if (combo_ != nullptr)
        aplicaTexto(combo_->GetValue());
}

// --- ToolBarRestricciones ---

ToolBarRestricciones::ToolBarRestricciones(wxWindow* padre, int id, CanvasGL* canvas_)
    : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Restricciones");
    anadeHerramienta(5999, "Sel", "Selección", kXpm_seleccion);
    anadeHerramienta(6000, "Info", "Información", kXpm_informacion);
    AddSeparator();
    // Neighbouring radio tools form one group in wx, so pressing one releases the other four. A
    // tool of another kind placed among them would split the group.
    anadeHerramienta(6001, "Libre", "Libre", kXpm_libre, wxITEM_RADIO);
    anadeHerramienta(6002, "P.K Fijo", "P.K Fijo", kXpm_pk_fijo, wxITEM_RADIO);
    anadeHerramienta(6003, "Cota Fija", "Cota Fija", kXpm_cota_fija, wxITEM_RADIO);
    anadeHerramienta(6004, "Izq fija", "Pendiente izquierda fija", kXpm_izq_fija, wxITEM_RADIO);
    anadeHerramienta(6005, "Der fija", "Pendiente derecha fija", kXpm_der_fija, wxITEM_RADIO);
    Bind(wxEVT_TOOL, &ToolBarRestricciones::OnComando, this, 5999, 6005);
    Realize();
    // ToggleTool sends no command event: this presses the button and leaves modoRestriccion as it
    // was.
    ToggleTool(6001, true);
}

// The five words all contain 16 (272 is 256 + 16, 528 is 512 + 16), so none of them is 0 and 0 is
// free to mean that the id is not a restriction.
uint32_t ToolBarRestricciones::restriccion(int id) {
    switch (id) {
    case 6001: return 16;
    case 6002: return 17;
    case 6003: return 18;
    case 6004: return 272;
    case 6005: return 528;
    default: return 0;
    }
}

void ToolBarRestricciones::OnComando(wxCommandEvent& evento) {
    const int id = evento.GetId();
    if (id == 5999)
        iniciaHerramienta(Herramienta::Seleccion);
    else if (id == 6000)
        iniciaHerramienta(Herramienta::Informacion);
    else if (restriccion(id) != 0)
        modoRestriccion = restriccion(id);  // needs no canvas
}

// --- ToolBarAyudas ---

ToolBarAyudas::ToolBarAyudas(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Ayudas");
    anadeHerramienta(5999, "Medir", "Medir distancias", kXpm_medir);
    anadeHerramienta(6000, "Coordenadas", "Coordenadas", kXpm_coordenadas);
    Bind(wxEVT_TOOL, &ToolBarAyudas::OnMedir, this, 5999);
    Bind(wxEVT_TOOL, &ToolBarAyudas::OnCoordenadas, this, 6000);
    Realize();
}

void ToolBarAyudas::OnMedir(wxCommandEvent&) { iniciaHerramienta(Herramienta::Medicion); }

void ToolBarAyudas::OnCoordenadas(wxCommandEvent&) { abreVentanaCoordenadas(canvas.get()); }

void ToolBarAyudas::actualiza(uint32_t opciones) {
    wxWindow* ventana = buscaVentanaCoordenadas(false);
    if (ventana == nullptr || !canvas)
        return;
    // The window is moved only when another canvas holds it, so repeated updates do not reparent
    // it needlessly.
    if (ventana->GetParent() != canvas.get())
        ventana->Reparent(canvas.get());
    dynamic_cast<VentanaCoordenadas*>(ventana)->habilitaEntrada((opciones & OPCION_SIN_COORDENADAS) == 0);
}

// --- ToolBarReferencias ---

ToolBarReferencias::ToolBarReferencias(wxWindow* padre, int id, CanvasGL* canvas_)
    : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Referencias");
    anadeHerramienta(5999, "Punto", "Punto", kXpm_ref_punto, wxITEM_CHECK);
    anadeHerramienta(6000, "Cercano", "Cercano", kXpm_ref_cercano, wxITEM_CHECK);
    anadeHerramienta(6001, "Punto Final", "Punto Final", kXpm_ref_final, wxITEM_CHECK);
    anadeHerramienta(6002, "Punto Medio", "Punto Medio", kXpm_ref_medio, wxITEM_CHECK);
    anadeHerramienta(6003, "Centro", "Centro", kXpm_ref_centro, wxITEM_CHECK);
    // The id fixes the snap bit: 6006 gives 1 << 7 = 128. The ids 6004 and 6005 have the bits 32
    // and 64 in bitReferencia but no tool on this bar, so the tools cannot be renumbered to close
    // the gap.
    anadeHerramienta(6006, "Cuadrante", "Cuadrante", kXpm_ref_cuadrante, wxITEM_CHECK);
    Bind(wxEVT_TOOL, &ToolBarReferencias::referencia, this, 5999, 6007);
    Realize();
}

// The position of the id is the position of the bit: 5999 gives 1, 6000 gives 2 and 6003 gives 16.
// The range test keeps the shift between 0 and 7.
uint32_t ToolBarReferencias::bitReferencia(int id) {
    if (id < 5999 || id > 6006)
        return 0;  // 6007 and ids outside the table: no bit
    return 1u << (id - 5999);
}

// The cast limits this to canvases that can snap; on another kind of canvas the press has no
// effect there. Each press changes one bit only, so several snap kinds can be on together.
void ToolBarReferencias::referencia(wxCommandEvent& evento) {
    auto* edicion = dynamic_cast<CanvasReferencias*>(canvas.get());
    const uint32_t bit = bitReferencia(evento.GetId());
    if (edicion == nullptr || bit == 0)
        return;
    if (evento.IsChecked())
        edicion->activaReferencia(bit);
    else
        edicion->desactivaReferencia(bit);
}

// --- ToolBarModificar ---

ToolBarModificar::ToolBarModificar(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Modificar");
    anadeHerramienta(6003, "Inserta vértices", "Inserta vértices", kXpm_inserta_vertices);
    anadeHerramienta(6004, "Elimina vértices", "Elimina vértices", kXpm_elimina_vertices);
    anadeHerramienta(6005, "Elimina rango vértices", "Elimina rango de vértices", kXpm_elimina_rango);
    anadeHerramienta(6006, "Elimina ventana vértices", "Elimina ventana de vértices", kXpm_elimina_ventana);
    AddSeparator();
    anadeHerramienta(6007, "Intercambia vértices", "Intercambia vértices", kXpm_intercambia_vertices);
    Bind(wxEVT_TOOL, &ToolBarModificar::OnComando, this, 5999, 6007);
    Realize();
}

void ToolBarModificar::OnComando(wxCommandEvent& evento) {
    using H = Herramienta;
    // The list runs parallel to the ids from 6003 on, from InsertaVertices for 6003 to
    // IntercambiaVertices for 6007. A tool added or moved in the constructor needs the same change
    // here.
    iniciaHerramienta(evento.GetId(), 6003,
                      {H::InsertaVertices, H::EliminaVertices, H::EliminaRangoVertices, H::EliminaVentanaVertices,
                       H::IntercambiaVertices});
}

// --- ToolBarFiguras ---

ToolBarFiguras::ToolBarFiguras(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Figuras");
    anadeHerramienta(5999, "Puntos", "Puntos", kXpm_puntos);
    anadeHerramienta(6000, "Linea", "Linea", kXpm_linea);
    anadeHerramienta(6001, "Polilinea", "Polilinea", kXpm_polilinea);
    anadeHerramienta(6002, "Circulos", "Circulos", kXpm_circulos);
    anadeHerramienta(6003, "Arcos", "Arcos", kXpm_arcos);
    Bind(wxEVT_TOOL, &ToolBarFiguras::OnComando, this, 5999, 6003);
    Realize();
}

void ToolBarFiguras::OnComando(wxCommandEvent& evento) {
    using H = Herramienta;
    // Same pairing as in ToolBarModificar, here from 5999 (Puntos) to 6003 (Arcos).
    iniciaHerramienta(evento.GetId(), 5999, {H::Puntos, H::Linea, H::Polilinea, H::Circulos, H::Arcos});
}

// --- ToolBarMoverFigura ---

ToolBarMoverFigura::ToolBarMoverFigura(wxWindow* padre, int id, CanvasGL* canvas_)
    : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Mover");
    anadeHerramienta(5999, "Mover", "Mover figura", kXpm_mover);
    anadeHerramienta(6000, "Mover al origen", "Mover figura al origen", kXpm_mover_origen);
    anadeHerramienta(6001, "Copiar", "Copiar figura", kXpm_copiar);
    Bind(wxEVT_TOOL, &ToolBarMoverFigura::OnComando, this, 5999, 6001);
    Realize();
}

void ToolBarMoverFigura::OnComando(wxCommandEvent& evento) {
    using H = Herramienta;
    // The three entries stand for 5999, 6000 and 6001, in that order.
    iniciaHerramienta(evento.GetId(), 5999, {H::MoverFigura, H::MoverFiguraAlOrigen, H::CopiarFigura});
}

// --- ToolBarVista ---

ToolBarVista::ToolBarVista(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Vista");
    anadeHerramienta(5999, "Ortogonal", "Vista ortogonal", kXpm_perspectiva, wxITEM_CHECK);
    anadeHerramienta(6000, "Frontal", "Vista frontal", kXpm_frontal);
    anadeHerramienta(6001, "Superior", "Vista superior", kXpm_superior);
    anadeHerramienta(6002, "Derecha", "Vista derecha", kXpm_derecha);
    anadeHerramienta(6004, "Opciones de vista", "Opciones de vista", kXpm_vista_editor);
    Bind(wxEVT_TOOL, &ToolBarVista::OnComando, this, 5999, 6004);
    Realize();
}

// 6004 is left out of the loop, so the view options stay available in plan. ToggleTool raises no
// event, so showing the mode does not set it again.
void ToolBarVista::actualiza(uint32_t) {
    if (!canvas)
        return;
    const bool espacio = canvas->getModo() != MODO_PLANTA;
    for (int id : {5999, 6000, 6001, 6002})
        EnableTool(id, espacio);
    ToggleTool(5999, canvas->getModo() == MODO_ORTOGONAL);
}

void ToolBarVista::OnComando(wxCommandEvent& evento) {
    if (!canvas)
        return;
    const int id = evento.GetId();
    // Handled before the plan test below because it is valid in each mode; the parent gets event 8
    // and does the rest.
    if (id == 6004) {
        canvas->enviaEvento(8, 0);
        return;
    }
    // The projection and the presets exist only outside the plan.
    if (canvas->getModo() == MODO_PLANTA)
        return;
    if (id == 5999) {
        canvas->setModo(evento.IsChecked() ? MODO_ORTOGONAL : MODO_PERSPECTIVA);
        // Sets the buttons again from the mode the canvas now holds.
        actualiza(canvas->getOpciones());
        return;
    }
    // The numbers are setVista's: Frontal is 4, Superior 0 and Derecha 3, the same as the canvas's
    // own menu gives for those names (6031 - 6027 = 4).
    const int vistas[] = {4, 0, 3};
    // 6003 lies inside the bound range but has no entry here; without this test it would index
    // past the array.
    if (id < 6000 || id > 6002)
        return;
    // setVista reports a canvas in plan by throwing a string literal, which must not leave an
    // event handler.
    try {
        canvas->setVista(vistas[id - 6000]);
    } catch (const char*) {
        return;
    }
    canvas->Refresh(false);
}

// --- ToolBarEfectos ---

ToolBarEfectos::ToolBarEfectos(wxWindow* padre, int id, CanvasGL* canvas_) : ToolBarCanvasGL(padre, id, canvas_) {
    titulo = textoTraducido("Efectos");
    anadeHerramienta(5999, "Luces", "Luces", kXpm_luces);
    anadeHerramienta(6000, "Niebla", "Niebla", kXpm_niebla);
    anadeHerramienta(6001, "Cielo", "Cielo", kXpm_cielo);
    Bind(wxEVT_TOOL, &ToolBarEfectos::OnComando, this, 5999, 6001);
    Realize();
    EnableTool(5999, false);  // nothing to set yet
}

void ToolBarEfectos::actualiza(uint32_t) {
    EnableTool(5999, false);
    // The sky box is seen only in perspective.
    EnableTool(6001, canvas && canvas->getModo() == MODO_PERSPECTIVA);
}

void ToolBarEfectos::OnComando(wxCommandEvent& evento) {
    if (evento.GetId() == 6000)
        muestraNiebla();
    else if (evento.GetId() == 6001)
        eligeCielo();
}

void ToolBarEfectos::muestraNiebla() {
    if (!canvas)
        return;
    // An open fog frame is recognised by its translated title, so the title and this text have to
    // stay equal. The cast turns down another window that has the same label.
    wxWindow* existente = wxWindow::FindWindowByLabel(textoTraducido("Niebla"));
    if (auto* frame = dynamic_cast<NieblaFrame*>(existente)) {
        frame->Show();
        frame->Raise();
        frame->SetFocus();
        return;
    }
    // The frame works on the canvas's own fog through the pointer, not on a copy. It is not
    // deleted here: wx frames destroy themselves when closed.
    auto* frame = new NieblaFrame(canvas.get(), -1, &canvas->getNiebla());
    frame->Show();
}

void ToolBarEfectos::eligeCielo() {
    if (!canvas)
        return;
    SkyBoxDialog dialogo(nullptr, -1);
    // The canvas is tested again because events run while the dialog is open, and the canvas can
    // disappear meanwhile.
    if (muestraModal(dialogo) != wxID_OK || !canvas)
        return;
    wxBusyCursor espera;
    // Stored before the render is looked at, so the choice is kept even when the canvas has no
    // VisorRenderGL.
    dialogo.escribeConfiguracion();
    auto* visor = dynamic_cast<VisorRenderGL*>(canvas->getRender());
    if (visor == nullptr)
        return;
    // Textures are created in whichever GL context is current, so the canvas's must be current
    // before the sky is loaded.
    canvas->haceActual();
    const wxString carpeta = dialogo.getDirectorio();
    // With no folder chosen the present sky stays, and only its height offset changes.
    if (!carpeta.empty())
        cargaCielo(visor->getSkyBox(), carpeta.utf8_str(), false);
    visor->getSkyBox().setDesplazamiento(dialogo.getAltura());
    canvas->Refresh(false);
}
