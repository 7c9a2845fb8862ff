#pragma once
// The toolbars that act on the active canvas of a frame rather than on a
// canvas fixed when they are built (ToolBarCanvasGL), and the four general
// ones: "Dibujo" (zoom, pan, undo), "Capas" (the layer list and the canvas
// settings), "Rejilla" (axes, grid, snap to grid) and "Exportar" (the view as
// a picture, the drawing as DXF).
//
// Every toolbar follows the canvases of its top-level frame for its whole
// life (canvas/seguidores_canvas.h). The canvas that takes the focus hands
// itself to every toolbar (setCanvasActivo), and a canvas whose options
// change tells the followers of its frame, whereupon the toolbars bring
// their tools in line (actualiza). A toolbar holds its canvas weakly: a
// canvas destroyed leaves the toolbar without one, and without a canvas
// every command does nothing.
//
// Tools number from 5999. A tool's label is its Spanish text as written, its
// tooltip the translation; its picture is a 24 x 24 image of its own, and
// its disabled picture the half-transparent copy from the bitmap cache.

#include "canvas/canvas_gl.h"
#include "canvas/herramientas_barra.h"
#include "canvas/seguidores_canvas.h"

#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <cstdint>
#include <initializer_list>

class CapasComboBox;
class wxFrame;

class ToolBarCanvasGL : public wxToolBar, public SeguidorCanvas {
public:
    ToolBarCanvasGL(wxWindow* padre, int id, CanvasGL* canvas);
    ~ToolBarCanvasGL() override;

    // The caption of the toolbar's docking pane.
    wxString getTitulo() const { return titulo; }
    CanvasGL* getCanvas() const { return canvas.get(); }

    // Brings the tools in line with the canvas's options word and mode.
    void actualiza(uint32_t opciones) override = 0;

    // Every registered toolbar takes the canvas (null disables them all) and,
    // with a canvas, updates itself from its options word.
    static void setCanvasActivo(CanvasGL* canvas);
    // The toolbars registered under the frame, in registration order.
    static std::vector<ToolBarCanvasGL*> getBarras(wxFrame* frame);

protected:
    // Adds a tool: the label untranslated, the tooltip translated, the
    // picture and, unless `mismaImagen`, the half-transparent copy as the
    // disabled picture.
    wxToolBarToolBase* anadeHerramienta(int id, const char* etiqueta, const char* ayuda, const char* const* xpm,
                                        wxItemKind tipo = wxITEM_NORMAL, bool mismaImagen = false);
    // Makes a new tool of that kind current on the canvas, or pushes it over
    // the current one; nothing without a canvas or a tool.
    void iniciaHerramienta(Herramienta herramienta, bool apila = false);
    // The tool of a command from a table of consecutive ids starting at
    // `primero`; an id outside the table starts nothing.
    void iniciaHerramienta(int id, int primero, std::initializer_list<Herramienta> tabla);

    wxString titulo;
    wxWeakRef<CanvasGL> canvas;
};

// "Dibujo": zoom in and out, extents, zoom window, pan, horizontal and
// vertical zoom, undo and redo.
class ToolBarDibujo : public ToolBarCanvasGL {
public:
    ToolBarDibujo(wxWindow* padre, int id, CanvasGL* canvas);
    // The zoom tools are off in perspective; pan, undo and redo stay on.
    void actualiza(uint32_t opciones) override;

private:
    void OnComando(wxCommandEvent& evento);
};

// "Capas": the canvas settings dialog and the layer list of the canvas's
// drawing.
class ToolBarCapas : public ToolBarCanvasGL {
public:
    ToolBarCapas(wxWindow* padre, int id, CanvasGL* canvas);
    // Refills the layer list.
    void actualiza(uint32_t opciones) override;
    // The settings dialog of the canvas, modal; OK stores the settings and
    // applies the colours to the canvas.
    void configuraCapas();
    CapasComboBox* getCombo() const { return combo; }

private:
    void actualizaCombo(wxUpdateUIEvent& evento);

    wxString nombreCapa;
    CapasComboBox* combo = nullptr;
};

// "Rejilla": the axes, the grid, snapping to the grid and the grid dialog.
class ToolBarGrid : public ToolBarCanvasGL {
public:
    ToolBarGrid(wxWindow* padre, int id, CanvasGL* canvas);
    // "Ejes" and "Rejilla" work only in plan; the three show the options.
    void actualiza(uint32_t opciones) override;
    void propiedadesRejilla();

private:
    void OnOpcion(wxCommandEvent& evento);
};

// "Exportar": the view as a picture, to the clipboard or to a file; command
// 6001 (without a tool of its own) writes the drawing as DXF.
class ToolBarExporta : public ToolBarCanvasGL {
public:
    ToolBarExporta(wxWindow* padre, int id, CanvasGL* canvas);
    void actualiza(uint32_t opciones) override;
    void copiaImagen();
    void guardaImagen();
    void exportaDXF();

    // The view of the canvas upright (rows top first); false when the canvas
    // could not draw.
    static bool imagenVista(CanvasGL* canvas, wxImage& imagen);
    // Saves the picture in the kind its extension names, whole or not at
    // all; the Spanish reason in `error` when it fails.
    static bool guardaImagen(const wxImage& imagen, const wxString& ruta, wxString& error);
    // Writes the canvas's drawing; the Spanish reason in `error` on failure.
    static bool exportaDXF(CanvasGL* canvas, const wxString& ruta, wxString& error);

private:
    void OnComando(wxCommandEvent& evento);
};
