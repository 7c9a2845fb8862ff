/*
 * Moves figures between a canvas's drawing and the system clipboard. Cut and copy share
 * llevaSeleccion, which gathers the selection and hands it to llevaAlPortapapeles; cut then
 * removes the figures. Paste takes ownership of the figures read, picks a polyline and inserts a
 * copy of it. Both changes to the drawing go through registraPaso, which records them for undo.
 */
#include "canvas/portapapeles_canvas.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/gl/figuras_gl.h"
#include "cad/comandos.h"
#include "cad/wx/comandos_canvas.h"
#include "cad/contenedor.h"
#include "cad/polilinea.h"
#include "cad/wx/figura_data.h"

#include <wx/clipbrd.h>

#include <memory>
#include <vector>

namespace {

// One step in the drawing's history and the canvas's undo.
void registraPaso(CanvasGL* canvas, cad::ComandoContenedor* registro, const char* nombre) {
    // The drawing's history receives the change itself; the canvas's command processor, when there
    // is one, receives a named command that refers to the drawing.
    ContenedorFiguras* contenedor = canvas->getContenedor();
    contenedor->getHistorial().insertaComando(registro);
    if (wxCommandProcessor* procesador = canvas->getProcesadorComandos())
        procesador->Submit(new ::ComandoContenedor(contenedor, textoTraducido(nombre)));
}

// Puts the selected figures on the clipboard; false (and nothing done) when
// none is selected or the clipboard cannot be opened. With `quita` the
// figures leave the drawing as one step.
bool llevaSeleccion(CanvasGL* canvas, bool quita) {
    ContenedorFiguras* contenedor = canvas != nullptr ? canvas->getContenedor() : nullptr;
    if (contenedor == nullptr)
        return false;
    std::vector<cad::Figura*> figuras;
    contenedor->getFigurasSeleccionadas(figuras);
    if (figuras.empty()) {
        muestraMensaje(textoTraducido(quita ? "Debe seleccionar alguna figura antes de poder cortar."
                                            : "Debe seleccionar alguna figura antes de poder copiar."),
                       textoTraducido("Portapapeles"), wxOK | wxICON_INFORMATION);
        return false;
    }
    // Only a cut ends the current tool, and it does so before the figures leave the drawing.
    if (quita)
        canvas->getEstado().terminaEstado();
    // The clipboard is filled before anything is removed: if it cannot be opened, a cut leaves the
    // figures in the drawing.
    if (!llevaAlPortapapeles(std::vector<const cad::Figura*>(figuras.begin(), figuras.end())))
        return false;
    if (quita) {
        registraPaso(canvas, new cad::ComandoContenedor(cad::ComandoContenedor::QUITADAS, figuras), "Borra");
        canvas->enviaEvento(1, 0);
        canvas->Refresh(false);
    }
    return true;
}

}  // namespace

bool llevaAlPortapapeles(const std::vector<const cad::Figura*>& figuras) {
    if (!wxTheClipboard->Open())
        return false;
    // The clipboard owns the data object once SetData has it, so it is not deleted here.
    wxTheClipboard->Clear();
    // One data object for all: the toolkit keeps one object per format, so
    // one object per figure would leave only the last on the clipboard.
    wxTheClipboard->SetData(new cad::FiguraData(figuras));
    wxTheClipboard->Close();
    return true;
}

void cortaSeleccion(CanvasGL* canvas) { llevaSeleccion(canvas, true); }

void copiaSeleccion(CanvasGL* canvas) { llevaSeleccion(canvas, false); }

cad::Figura* pegaFigura(CanvasGL* canvas) {
    ContenedorFiguras* contenedor = canvas != nullptr ? canvas->getContenedor() : nullptr;
    if (contenedor == nullptr || !wxTheClipboard->Open())
        return nullptr;
    if (!wxTheClipboard->IsSupported(wxDataFormat(cad::FiguraData::FORMATO))) {
        wxTheClipboard->Close();
        return nullptr;
    }
    cad::FiguraData datos;
    std::vector<std::unique_ptr<cad::Figura>> tomadas;
    if (wxTheClipboard->GetData(datos))
        tomadas = datos.tomaFiguras();
    wxTheClipboard->Close();
    cad::Polilinea* polilinea = nullptr;
    for (const auto& f : tomadas) {
        polilinea = dynamic_cast<cad::Polilinea*>(f.get());
        // The type is checked besides the cast, since a class derived from Polilinea may report
        // another type; such a figure is passed over.
        if (polilinea != nullptr && f->getTipo() == cad::TIPO_POLILINEA)
            break;
        polilinea = nullptr;
    }
    // Having no current layer ends here too, with the same message.
    if (polilinea == nullptr || contenedor->getCapaActual() == nullptr) {
        muestraMensaje(textoTraducido("La sección teórica debe ser una polilinea"), textoTraducido("Copiar y pegar"),
                       wxOK | wxICON_INFORMATION, canvas);
        return nullptr;
    }
    // The figures read are destroyed on return, so the drawing gets a copy of its own.
    auto* copia = new PolilineaGL(*polilinea);
    registraPaso(canvas, new cad::ComandoContenedor(cad::ComandoContenedor::INSERTADAS, copia), "Pegar");
    canvas->Refresh(false);
    return copia;
}
