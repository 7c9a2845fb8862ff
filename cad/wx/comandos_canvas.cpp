#include "cad/wx/comandos_canvas.h"

#include "cad/contenedor.h"
#include "cad/figura.h"

ComandoContenedor::ComandoContenedor(ContenedorFiguras* contenedor, const wxString& nombre)
    : wxCommand(true, nombre), contenedor_(contenedor) {}

bool ComandoContenedor::Do() {
    contenedor_->getHistorial().rehace();
    return true;
}

bool ComandoContenedor::Undo() {
    contenedor_->getHistorial().deshace();
    return true;
}

ComandoFigura::ComandoFigura(ContenedorFiguras* contenedor, const char* nombre)
    : wxCommand(true, nombre == nullptr ? wxString() : wxString::FromUTF8(nombre)),
      contenedor_(contenedor),
      modificado_(contenedor->estaModificado()) {}

bool ComandoFigura::Do() {
    contenedor_->setModificado(true);
    return true;
}

bool ComandoFigura::Undo() {
    contenedor_->setModificado(modificado_);
    return true;
}

ComandoTrasladaFigura::ComandoTrasladaFigura(ContenedorFiguras* contenedor, const std::vector<cad::Figura*>& figuras,
                                             const Punto3D& desplazamiento)
    : ComandoFigura(contenedor, "Traslada Figura"), figuras_(figuras), desplazamiento_(desplazamiento) {}

bool ComandoTrasladaFigura::Do() {
    for (cad::Figura* f : figuras_)
        f->traslada(desplazamiento_);
    return ComandoFigura::Do();
}

bool ComandoTrasladaFigura::Undo() {
    for (cad::Figura* f : figuras_)
        f->traslada(desplazamiento_ * -1.0);
    return ComandoFigura::Undo();
}
