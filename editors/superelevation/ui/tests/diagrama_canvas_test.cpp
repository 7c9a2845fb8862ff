// The cant diagram and the curvature band of the example road on a real
// editing canvas, beside the cant table and its tree, as the document
// window shows them.

#include "editors/superelevation/nucleo/diagrama_curvatura.h"
#include "editors/superelevation/nucleo/diagrama_peralte.h"
#include "editors/superelevation/ui/ajustes_peralte.h"
#include "editors/superelevation/ui/iconos_peralte.h"
#include "editors/superelevation/ui/tests/documento_peralte.h"

#include "appkit/arbol_eventos.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "canvas/edicion_canvas_gl.h"
#include "canvas/gl/fabrica_gl.h"
#include "roadlib/eje.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/imaglist.h>
#include <wx/sstream.h>

namespace {

// Checks that the drawing side and the editing side of a document can share one frame. The panel
// opens the example table, the tree is filled from that same table, and the diagram and the
// curvature band are drawn into one container that the canvas shows.
TEST(DiagramaEnCanvas, LaVarianteDeEjemploConSuTablaYSuArbol) {
    wxStringInputStream vacio("");
    // The global configuration comes from a stream instead of the user's file. Set returns the
    // previous object, which the caller has to delete.
    delete wxConfigBase::Set(new wxFileConfig(vacio));
    Eje eje;
    ASSERT_GT(eje.lee(QUORVEL_EJEMPLOS "/variante.eje"), 0);

    pruebas::DocumentoPeralte d;
    ASSERT_TRUE(d.panel->abreFichero(QUORVEL_EJEMPLOS "/variante.per"));
    d.marco->SetSize(1400, 700);
    auto* izquierda = new wxPanel(d.marco);
    auto* arbol = new ArbolEventos(izquierda, wxID_ANY, wxDefaultPosition, wxSize(260, 250));
    // The tree takes ownership of the image list, so nothing here deletes it.
    arbol->AssignImageList(new wxImageList(16, 16));
    IconosPeralte iconos(arbol);
    const wxTreeItemId raiz = arbol->insertaRaiz("Peraltes", 6001, nullptr);
    iconos.rellenaArbol(&d.tabla, raiz, 6001);
    arbol->Expand(raiz);
    // A window may sit in only one sizer. The panel leaves the frame's sizer before it moves to
    // the new parent and joins `columna`; the old sizer is deleted later, when the frame gets
    // `fila`.
    d.marco->GetSizer()->Detach(d.panel);
    d.panel->Reparent(izquierda);
    auto* columna = new wxBoxSizer(wxVERTICAL);
    columna->Add(arbol, 1, wxEXPAND);
    columna->Add(d.panel, 2, wxEXPAND);
    izquierda->SetSizer(columna);

    auto* canvas = new EdicionCanvasGL(d.marco, CanvasGL::getContextoGL(d.marco));
    ContenedorFiguras contenedor;
    canvas->setContenedor(&contenedor);
    auto* fila = new wxBoxSizer(wxHORIZONTAL);
    fila->Add(izquierda, 0, wxEXPAND);
    fila->Add(canvas, 1, wxEXPAND);
    d.marco->SetSizer(fila);
    d.marco->Layout();

    const AlmacenConfiguracion ajustes = AlmacenConfiguracion::global(ConfigPeralte::GRUPO);
    DiagramaPeralte diagrama(1.0, 10.0, true, &ajustes);
    diagrama.dibujaAcotaciones(d.tabla, &contenedor);
    diagrama.dibujaPeraltes(d.tabla, &contenedor);
    DiagramaCurvatura curvatura = diagramaCurvaturaConfigurado();
    curvatura.dibuja(eje, &contenedor);
    convierteContenedorAGL(&contenedor);

    // The tagged cant lines survive the change to drawable figures.
    auto* izq = dynamic_cast<cad::Polilinea*>(contenedor.buscaFiguraPorAtributo(DiagramaPeralte::TAG_IZQUIERDO));
    ASSERT_TRUE(izq);
    EXPECT_EQ(izq->getNumPuntos(), d.tabla.getNumEntradas());

    canvas->setModo(0);
    // Pending size and paint events are handled before the zoom, and the repaint after it, so the
    // capture shows the zoomed drawing.
    pruebas::procesaEventos(300);
    canvas->ampliaExtension();
    canvas->Refresh();
    pruebas::procesaEventos(500);
    pruebas::capturaSiSePide(d.marco, "peralte_diagrama");
    // The container is a local that dies before the frame and its canvas, which `d` destroys last,
    // so the canvas has to let go of it here.
    canvas->setContenedor(nullptr);
    delete wxConfigBase::Set(nullptr);
}

}  // namespace
