/*
 * Creates the canvas tools and the coordinates window, letting the program replace either creation
 * with a factory of its own. The two installed factories are state shared by the whole process;
 * with none installed, the built-in classes are used. abreVentanaCoordenadas ties the window part
 * together: it looks for an existing window, creates one if there is none, and sets it up for the
 * canvas before showing it.
 */
#include "canvas/herramientas_barra.h"

#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/edicion_numerica.h"
#include "canvas/estados_dibujo.h"
#include "canvas/estados_medicion.h"
#include "canvas/estados_seleccion.h"
#include "canvas/estados_vertices.h"
#include "canvas/estados_vista.h"

#include <utility>

namespace {
// A static inside the function is built on the first call, so a factory can be installed even
// during the initialization of other globals.
FabricaHerramientas& fabricaHerramientas() {
    static FabricaHerramientas fabrica;
    return fabrica;
}
FabricaCoordenadas& fabricaCoordenadas() {
    static FabricaCoordenadas fabrica;
    return fabrica;
}
}  // namespace

// Hands back the previous factory, so a caller can put it back later. Installing an empty one
// returns creaHerramienta to the built-in tools.
FabricaHerramientas instalaFabricaHerramientas(FabricaHerramientas fabrica) {
    return std::exchange(fabricaHerramientas(), std::move(fabrica));
}

// An installed factory decides alone: a null from it is returned as it is, without trying the
// built-in tools. The built-in ones are made with new and no pointer is kept here, so the caller
// must take charge of the result.
Estado* creaHerramienta(Herramienta herramienta) {
    if (fabricaHerramientas())
        return fabricaHerramientas()(herramienta);
    // The library's tools.
    switch (herramienta) {
    case Herramienta::Ventana: return new EstadoVentana();
    case Herramienta::Encuadre: return new EstadoEncuadre();
    case Herramienta::Seleccion: return new EstadoSeleccion();
    case Herramienta::Informacion: return new EstadoInformacion();
    case Herramienta::Medicion: return new EstadoMedicion();
    case Herramienta::InsertaVertices: return new EstadoInsertaVertices();
    case Herramienta::EliminaVertices: return new EstadoEliminaVertices();
    case Herramienta::EliminaRangoVertices: return new EstadoEliminaRangoVertices();
    case Herramienta::EliminaVentanaVertices: return new EstadoEliminaVentanaVertices();
    case Herramienta::IntercambiaVertices: return new EstadoIntercambiaVertices();
    case Herramienta::Puntos: return new EstadoPuntos();
    case Herramienta::Linea: return new EstadoLinea();
    case Herramienta::Polilinea: return new EstadoPolilinea();
    case Herramienta::Circulos: return new EstadoCirculos();
    case Herramienta::Arcos: return new EstadoArcos(0);
    case Herramienta::MoverFigura: return new EstadoMoverFigura(false);
    case Herramienta::MoverFiguraAlOrigen: return new EstadoMoverFigura(true);
    case Herramienta::CopiarFigura: return new EstadoCopiarFigura();
    default: return nullptr;
    }
}

FabricaCoordenadas instalaFabricaCoordenadas(FabricaCoordenadas fabrica) {
    return std::exchange(fabricaCoordenadas(), std::move(fabrica));
}

wxWindow* creaVentanaCoordenadas(CanvasGL* canvas) {
    // The factory is called even with a null canvas; only the built-in window is guarded against
    // it.
    if (fabricaCoordenadas())
        return fabricaCoordenadas()(canvas);
    return canvas != nullptr ? new EdicionNumericaFrame(canvas, 6001, wxDefaultPosition) : nullptr;
}

wxWindow* buscaVentanaCoordenadas(bool porNombre) {
    const wxString texto = textoTraducido("Coordenadas");
    wxWindow* w = nullptr;
    if (porNombre)
        w = wxWindow::FindWindowByName(texto);
    if (w == nullptr)
        w = wxWindow::FindWindowByLabel(texto);
    // Another window may carry the same translated text, so one of a different class counts as not
    // found.
    return dynamic_cast<VentanaCoordenadas*>(w) != nullptr ? w : nullptr;
}

wxWindow* abreVentanaCoordenadas(CanvasGL* canvas) {
    if (canvas == nullptr)
        return nullptr;
    wxWindow* ventana = buscaVentanaCoordenadas(true);
    if (ventana != nullptr) {
        // A window reused from another canvas is moved to this one, so that its parent is the
        // canvas it is set up for below.
        if (ventana->GetParent() != canvas)
            ventana->Reparent(canvas);
    } else {
        ventana = creaVentanaCoordenadas(canvas);
    }
    // Covers both a failed creation, since the cast of null is null, and a factory window of
    // another class, which is left unshown.
    auto* coordenadas = dynamic_cast<VentanaCoordenadas*>(ventana);
    if (coordenadas == nullptr)
        return nullptr;
    // Applied to reused windows as well as new ones, because options and mode may differ from
    // those of the last opening.
    coordenadas->habilitaEntrada((canvas->getOpciones() & OPCION_SIN_COORDENADAS) == 0);
    coordenadas->setModo2D(canvas->getModo() == MODO_PLANTA);
    ventana->Show();
    return ventana;
}
