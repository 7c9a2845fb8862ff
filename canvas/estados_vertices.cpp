/*
 * Turns mouse clicks and typed points into vertex edits on one target figure. Each tool starts by
 * trying to adopt the current selection; without a target, the next click is a pick that chooses
 * one, and later clicks edit it. The edits, except the window delete, share one pattern: clone the
 * target, change the original in place, then hand both to registraIntercambio, so the clone must
 * come before the change. The window delete relies instead on what the container's history records
 * while vertices are removed. The step number drives the prompts, and a canvas option set by
 * inicia keeps typed points out of the tools that take none.
 */
#include "canvas/estados_vertices.h"

#include "canvas/edicion_canvas_gl.h"
#include "canvas/gl/nombres_gl.h"
#include "cad/contenedor.h"
#include "cad/figura.h"
#include "cad/historial.h"
#include "cad/manejadores.h"
#include "cad/polilinea.h"

#include <wx/intl.h>

#include <memory>
#include <vector>

// Both flags must be set, and a null figure never qualifies, so callers can pass the result of a
// failed pick or lookup straight in.
bool cualificaObjetivo(const cad::Figura* f, bool soloPolilinea) {
    if (f == nullptr)
        return false;
    const uint32_t flags = f->getFlags();
    if ((flags & cad::FIGURA_SELECCIONABLE) == 0 || (flags & cad::FIGURA_EDITABLE) == 0)
        return false;
    // The type tag and the dynamic_cast must agree. EstadoInsertaVertices::procesaCoordenadas
    // relies on this when it uses static_cast to Polilinea after the check.
    return !soloPolilinea || (f->getTipo() == cad::TIPO_POLILINEA && dynamic_cast<const cad::Polilinea*>(f) != nullptr);
}

namespace {

void notifica(CanvasGL* canvas) {
    if (canvas != nullptr)
        canvas->enviaEvento(1, 0);
}

// The target of a starting tool: the one selected figure when it
// qualifies; otherwise none, with the selection cleared and the editor told.
cad::Figura* adoptaSeleccion(CanvasGL* canvas, bool soloPolilinea) {
    // Without a canvas or container nothing is cleared and no event is sent; the tool simply
    // starts without a target.
    if (canvas == nullptr || canvas->getContenedor() == nullptr)
        return nullptr;
    std::vector<cad::Figura*> seleccion;
    canvas->getContenedor()->getFigurasSeleccionadas(seleccion);
    // An empty selection takes the same path as an unsuitable one: with 0 or 3 selected figures,
    // or one that does not qualify, the code goes on to deselect and notify.
    if (seleccion.size() == 1 && cualificaObjetivo(seleccion.front(), soloPolilinea))
        return seleccion.front();
    canvas->deseleccionaTodo();
    notifica(canvas);
    return nullptr;
}

// The hit of a pick of `lado` pixels: the first record that names a figure
// element (records of the bare figure name are skipped), or the nearest one.
RegistroSeleccion pica(EdicionCanvasGL& canvas, int x, int y, float lado, bool masCercano) {
    // The hit count n bounds the reading of the buffer below. With n equal to 0 both lookups give
    // a null record and the caller gets a record that names nothing.
    const int n = canvas.seleccionaArea(static_cast<float>(x), static_cast<float>(y), lado, lado);
    BufferSeleccionFigura& buffer = canvas.getBufferSeleccion();
    if (masCercano)
        return BufferSeleccionFigura::decodificaRegistro(buffer.getRegistroMasCercano(n));
    // getPrimerRegistro sets the buffer's cursor and getSiguienteRegistro advances it, so nothing
    // else may restart a walk on this buffer inside the loop.
    for (const uint32_t* nombres = buffer.getPrimerRegistro(n); nombres != nullptr;
         nombres = buffer.getSiguienteRegistro()) {
        const RegistroSeleccion r = BufferSeleccionFigura::decodificaRegistro(nombres);
        if (r.valido)
            return r;
    }
    return RegistroSeleccion();
}

wxString traduce(const char* texto) { return wxGetTranslation(wxString::FromUTF8(texto)); }

// The picked figure when it qualifies as a target, selected, the editor
// told when `avisa`, the canvas repainted; else none.
cad::Figura* tomaObjetivo(EdicionCanvasGL& canvas, const RegistroSeleccion& r, bool soloPolilinea, bool avisa) {
    // Returning null here lets the caller pass the result to setObjetivo unchecked: null stores
    // serial 0, hayObjetivo stays false and the tool keeps waiting for a pick.
    if (!cualificaObjetivo(r.figura, soloPolilinea))
        return nullptr;
    r.figura->marca(cad::FIGURA_SELECCIONADA);
    if (avisa)
        notifica(&canvas);
    canvas.Refresh(false);
    return r.figura;
}

// Typed points are refused while a tool that takes none is active.
void bloqueaCoordenadas(CanvasGL* canvas, bool bloquea) {
    // The option lives on the canvas, not in the tool, so it outlasts the tool unless someone
    // lifts it. That is why the tools that set it in inicia clear it in termina.
    if (canvas == nullptr)
        return;
    if (bloquea)
        canvas->activaOpcion(OPCION_SIN_COORDENADAS);
    else
        canvas->desactivaOpcion(OPCION_SIN_COORDENADAS);
}

}  // namespace

// --- EstadoInsertaVertices ---

EstadoInsertaVertices::EstadoInsertaVertices() : EstadoConObjetivo<EstadoSeleccion>("Inserta vertices") {}

// The base start runs first, then the target and the step are set on top of it. Step 1 means a
// target is held, step 0 that a pick is awaited. This tool accepts typed points, so it clears the
// blocking option instead of setting it and needs no termina to undo it.
void EstadoInsertaVertices::inicia() {
    EstadoSeleccion::inicia();
    setObjetivo(adoptaSeleccion(getCanvas(), true));
    setPaso(hayObjetivo() ? 1 : 0);
    bloqueaCoordenadas(getCanvas(), false);
}

void EstadoInsertaVertices::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return;
    // objetivoVigente may itself reset the tool to step 0 when the drawing has lost the figure, so
    // the same click then serves as a new pick. The click that picks inserts no vertex.
    if (objetivoVigente() == nullptr) {
        setObjetivo(tomaObjetivo(*canvas, pica(*canvas, x, y, 5.0f, false), true, false));
        if (hayObjetivo())
            setPaso(1);
        return;
    }
    // A click joins the path of typed points as an absolute world point, so both kinds of input
    // share one insertion routine. The step stays at 1, and each further click adds another
    // vertex.
    procesaCoordenadas(canvas->getPuntoMundo(wxPoint(x, y), true), true);
}

void EstadoInsertaVertices::procesaCoordenadas(const Punto3D& p, bool absoluto) {
    cad::Figura* objetivo = objetivoVigente();
    CanvasGL* canvas = getCanvas();
    if (canvas != nullptr && cualificaObjetivo(objetivo, true)) {
        // A relative point is added to the current point: with the current point at (10, 5, 0), a
        // typed (2, 0, 0) becomes (12, 5, 0). The canvas origin is then subtracted, because the
        // polyline is edited in local coordinates.
        const Punto3D mundo = absoluto ? p : getPuntoActual() + p;
        // The clone keeps the state before the edit. Taken after insertaVerticeCercano it would
        // already hold the new vertex, and the undo step would restore nothing.
        cad::Figura* copia = objetivo->clona();
        static_cast<cad::Polilinea*>(objetivo)->insertaVerticeCercano(mundo - canvas->getOrigen());
        registraIntercambio(objetivo, copia, "Inserta vértice");
        notifica(canvas);
        canvas->Refresh(false);
    }
    // The base handling runs even without a target, and it comes last so that getPuntoActual above
    // is read before the base sees this point.
    Estado::procesaCoordenadas(p, absoluto);
}

wxString EstadoInsertaVertices::getMensaje() {
    return getObjetivo() == nullptr ? traduce("Seleccione una polilinea para añadir vertices")
                                    : traduce("Marque unas coordenadas para añadirlas a la polilinea");
}

// --- EstadoEliminaVertices ---

EstadoEliminaVertices::EstadoEliminaVertices() : EstadoConObjetivo<Estado>("Elimina vertices", idEstado("VDEL")) {}

// Any qualifying figure can be the target here, not just a polyline; what matters later is whether
// it offers a getModifica handler.
void EstadoEliminaVertices::inicia() {
    setObjetivo(adoptaSeleccion(getCanvas(), false));
    setPaso(hayObjetivo() ? 1 : 0);
    bloqueaCoordenadas(getCanvas(), true);
}

// Lifts the block set by inicia; otherwise the canvas would go on refusing typed points after this
// tool ends.
void EstadoEliminaVertices::termina() { bloqueaCoordenadas(getCanvas(), false); }

void EstadoEliminaVertices::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return;
    cad::Figura* objetivo = objetivoVigente();
    if (objetivo == nullptr) {
        // The pick takes the nearest record in a 12-pixel box and announces the new selection. The
        // tool returns at once, so a vertex under this first click is not deleted.
        setObjetivo(tomaObjetivo(*canvas, pica(*canvas, x, y, 12.0f, true), false, true));
        if (hayObjetivo())
            setPaso(1);
        return;
    }
    const RegistroSeleccion r = pica(*canvas, x, y, 12.0f, true);
    // The click must hit a vertex name, on the target itself, and the target must support vertex
    // edits. Otherwise it is ignored silently. r.vertice holds a vertex index only for names that
    // carry one, so the code test must precede its use.
    if (r.codigo != NOMBRE_VERT || r.figura != objetivo || objetivo->getModifica() == nullptr)
        return;
    cad::Figura* copia = objetivo->clona();
    objetivo->getModifica()->borraVertice(r.vertice);
    // The step is left at 1, so each later click on a vertex deletes one more and makes its own
    // undo step.
    registraIntercambio(objetivo, copia, "Elimina vértices");
    notifica(canvas);
    canvas->Refresh(false);
}

wxString EstadoEliminaVertices::getMensaje() {
    if (getObjetivo() == nullptr)
        return traduce("Seleccione una polilinea");
    return traduce(segunCanvas("Selecciona un vertice a eliminar", "Selecciona un vértice a eliminar"));
}

// --- The pair tools ---

EstadoParejaVertices::EstadoParejaVertices(const char* nombre, int id) : EstadoConObjetivo<Estado>(nombre, id) {}

void EstadoParejaVertices::inicia() {
    setObjetivo(adoptaSeleccion(getCanvas(), true));
    setPaso(hayObjetivo() ? 1 : 0);
    bloqueaCoordenadas(getCanvas(), true);
}

void EstadoParejaVertices::termina() { bloqueaCoordenadas(getCanvas(), false); }

// Clicks move the tool through steps 0, 1, 2 and back to 1: pick the polyline, take the first
// vertex, take the second and run opera. The target is kept after each operation, so another pair
// can follow without picking the polyline again.
void EstadoParejaVertices::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr)
        return;
    // Losing the target puts the step back to 0, which also discards a first vertex already
    // chosen: primero_ is read only after step 1 has set it anew.
    cad::Figura* objetivo = objetivoVigente();
    if (objetivo == nullptr) {  // step 0
        setObjetivo(tomaObjetivo(*canvas, pica(*canvas, x, y, 12.0f, false), true, false));
        if (hayObjetivo())
            setPaso(1);
        return;
    }
    const RegistroSeleccion r = pica(*canvas, x, y, 12.0f, true);
    if (r.figura == nullptr)
        return;
    // A hit on another figure gets a message and leaves the step and the first vertex as they
    // were, so the user can simply click again. A click that hits nothing is ignored without a
    // message.
    if (r.figura != objetivo) {
        if (getMaquina() != nullptr)
            getMaquina()->muestraMensaje(
                wxGetTranslation(wxString::FromUTF8("Debe seleccionar un vértice de la misma polilinea")).utf8_str());
        return;
    }
    // Hits on other parts of the target, such as a segment, are ignored and do not advance the
    // step.
    if (r.codigo != NOMBRE_VERT)
        return;
    if (getPaso() == 1) {
        primero_ = r.vertice;
        setPaso(2);
        return;
    }
    // With clicks on vertex 5 and then vertex 2, opera receives (5, 2): the indices arrive in
    // click order, neither sorted nor checked for being equal.
    segundo_ = r.vertice;
    cad::Figura* copia = objetivo->clona();
    opera(*objetivo, primero_, segundo_);
    registraIntercambio(objetivo, copia, nombrePaso());
    notifica(canvas);
    setPaso(1);
    canvas->Refresh(false);
}

// A subclass returns null for a step it has no text for, and the prompt is then empty.
wxString EstadoParejaVertices::getMensaje() {
    const char* texto = mensajePaso(getPaso());
    return texto == nullptr ? wxString() : traduce(texto);
}

EstadoEliminaRangoVertices::EstadoEliminaRangoVertices()
    : EstadoParejaVertices("Elimina rango vertices", idEstado("RDEL")) {}

wxString EstadoEliminaRangoVertices::getNombre() const {
    return wxString::FromUTF8(segunCanvas("Elimina rango vertices", "Elimina rango vértices"));
}

// Passes the indices on as clicked, so borraRangoVertices must cope with a first index greater
// than the second.
void EstadoEliminaRangoVertices::opera(cad::Figura& figura, int primero, int segundo) {
    if (figura.getModifica() != nullptr)
        figura.getModifica()->borraRangoVertices(primero, segundo);
}

const char* EstadoEliminaRangoVertices::mensajePaso(int paso) const {
    switch (paso) {
    case 0: return "Seleccione una polilinea";
    case 1:
        return segunCanvas("Seleccione el primer vertice a unir (eliminando los vertices intermedios)",
                           "Seleccione el primer vertice a unir (eliminando los vértices intermedios)");
    case 2:
        return segunCanvas("Seleccione el segundo vertice a unir (eliminando los vertices intermedios)",
                           "Seleccione el segundo vertice a unir (eliminando los vértices intermedios)");
    default: return nullptr;
    }
}

EstadoIntercambiaVertices::EstadoIntercambiaVertices()
    : EstadoParejaVertices("Intercambia parejas de vértices", idEstado("IVER")) {}

void EstadoIntercambiaVertices::opera(cad::Figura& figura, int primero, int segundo) {
    if (figura.getModifica() != nullptr)
        figura.getModifica()->intercambiaVertices(primero, segundo);
}

const char* EstadoIntercambiaVertices::mensajePaso(int paso) const {
    switch (paso) {
    case 0: return "Seleccione una polilinea";
    case 1:
        return segunCanvas("Seleccione el primer vertice a intercambiar",
                           "Seleccione el primer vértice a intercambiar");
    case 2:
        return segunCanvas("Seleccione el segundo vertice a intercambiar",
                           "Seleccione el segundo vértice a intercambiar");
    default: return nullptr;
    }
}

// --- EstadoEliminaVentanaVertices ---

EstadoEliminaVentanaVertices::EstadoEliminaVentanaVertices()
    : EstadoConObjetivo<EstadoSeleccion>("Elimina ventana de vértices") {
    setModoSeleccion(SOLO_VENTANA);
}

// The step always starts at 0, even with an adopted target, because here steps count window
// corners rather than whether a target is held; getMensaje tests the target separately.
void EstadoEliminaVentanaVertices::inicia() {
    EstadoSeleccion::inicia();
    setObjetivo(adoptaSeleccion(getCanvas(), false));
    setPaso(0);
    bloqueaCoordenadas(getCanvas(), true);
}

// Replaces the plain reset to step 0 of the template, since a half-drawn window also has to be
// dropped.
void EstadoEliminaVentanaVertices::pierdeObjetivo() { abandonaVentana(); }

void EstadoEliminaVentanaVertices::termina() { bloqueaCoordenadas(getCanvas(), false); }

void EstadoEliminaVentanaVertices::botonSoltado(int x, int y) {
    EdicionCanvasGL* canvas = comoEdicion(getCanvas());
    if (canvas == nullptr || canvas->getContenedor() == nullptr)
        return;
    cad::Figura* objetivo = objetivoVigente();
    if (objetivo == nullptr) {
        setObjetivo(tomaObjetivo(*canvas, pica(*canvas, x, y, 12.0f, false), false, true));
        return;
    }
    // The window pass selects and marks; it deletes no figure.
    EstadoSeleccion::botonSoltado(x, y);
    // The base has just handled the click. A step other than 0 means the window still waits for
    // its opposite corner, and without a last figure there is nothing to delete.
    if (getPaso() != 0 || getUltimaFigura() == nullptr || objetivo->getModifica() == nullptr)
        return;
    HistorialComandos& historial = canvas->getContenedor()->getHistorial();
    // The target's container history is made the active one, and its undo count is read, before
    // the delete. No clone is taken: a step is named only if the count grew. With 4 entries before
    // and 4 after, registraPaso is not called; with 6 after, it is.
    historialActivo = &historial;
    const int pasos = historial.getNumDeshacer();
    objetivo->getModifica()->borraVerticesSeleccionados();
    if (historial.getNumDeshacer() > pasos)
        registraPaso("Elimina vértices");
    canvas->Refresh(false);
    notifica(canvas);
}

wxString EstadoEliminaVentanaVertices::getMensaje() {
    if (getObjetivo() == nullptr)
        return traduce("Seleccione una polilinea");
    return getPaso() == 0 ? traduce("Seleccione una esquina de la zona a eliminar")
                          : traduce("Seleccione la esquina opuesta de la zona a eliminar");
}
