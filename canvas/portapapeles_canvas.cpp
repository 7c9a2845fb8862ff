#include "canvas/portapapeles_canvas.h"

#include "appkit/interaccion.h"
#include "appkit/ventanas.h"
#include "canvas/canvas_gl.h"
#include "canvas/figuras_gl.h"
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
    if (!wxTheClipboard->Open())
        return false;
    if (quita)
        canvas->getEstado().terminaEstado();
    wxTheClipboard->Clear();
    for (cad::Figura* figura : figuras)
        wxTheClipboard->AddData(new cad::FiguraData(figura));
    if (quita)
        registraPaso(canvas, new cad::ComandoContenedor(cad::ComandoContenedor::QUITADAS, figuras), "Borra");
    wxTheClipboard->Close();
    if (quita) {
        canvas->enviaEvento(1, 0);
        canvas->Refresh(false);
    }
    return true;
}

}  // namespace

void cortaSeleccion(CanvasGL* canvas) {
    llevaSeleccion(canvas, true);
}

void copiaSeleccion(CanvasGL* canvas) {
    llevaSeleccion(canvas, false);
}

cad::Figura* pegaFigura(CanvasGL* canvas) {
    ContenedorFiguras* contenedor = canvas != nullptr ? canvas->getContenedor() : nullptr;
    if (contenedor == nullptr || !wxTheClipboard->Open())
        return nullptr;
    if (!wxTheClipboard->IsSupported(wxDataFormat(cad::FiguraData::FORMATO))) {
        wxTheClipboard->Close();
        return nullptr;
    }
    cad::FiguraData datos;
    std::unique_ptr<cad::Figura> tomada;
    if (wxTheClipboard->GetData(datos))
        tomada.reset(datos.tomaFigura());
    wxTheClipboard->Close();
    auto* polilinea = dynamic_cast<cad::Polilinea*>(tomada.get());
    if (polilinea == nullptr || tomada->getTipo() != cad::TIPO_POLILINEA || contenedor->getCapaActual() == nullptr) {
        muestraMensaje(textoTraducido("La sección teórica debe ser una polilinea"), textoTraducido("Copiar y pegar"),
                       wxOK | wxICON_INFORMATION, canvas);
        return nullptr;
    }
    auto* copia = new PolilineaGL(*polilinea);
    registraPaso(canvas, new cad::ComandoContenedor(cad::ComandoContenedor::INSERTADAS, copia), "Pegar");
    canvas->Refresh(false);
    return copia;
}
