/*
 * Walks the visible layers of a drawing and turns their figures into calls on an ExportaDXF.
 * escribeFigurasDXF makes two passes over the layers: the first defines them all, the second
 * selects each one and sends its figures to the writer for their kind. The writers fetch the
 * geometry, add the offset through desplaza and choose between the flat and the 3D calls. Order
 * matters because the DXF writer accepts no new layer once its header is out.
 */
#include "appbase/dibujo_dxf.h"

#include "appbase/exporta_dxf.h"
#include "cad/circulo.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/puntos.h"
#include "cad/segmento.h"
#include "cad/texto.h"

namespace {

Punto3D desplaza(const Punto3D& p, const Punto3D* d) { return d != nullptr ? p + *d : p; }

// Shared by segments and line lists. The flat form drops z altogether instead of writing it as 0.
void linea(ExportaDXF& dxf, const Punto3D& a, const Punto3D& b, bool tresD) {
    if (tresD)
        dxf.linea(a.x, a.y, a.z, b.x, b.y, b.z, ExportaDXF::POR_CAPA);
    else
        dxf.linea(a.x, a.y, b.x, b.y, ExportaDXF::POR_CAPA);
}

void escribeFigura(ExportaDXF* dxf, const cad::Figura* f, const Punto3D* d, bool tresD) {
    // The kind code chooses the writer; the cast only guards against a figure
    // whose class does not match its code.
    switch (f->getTipo()) {
    case cad::TIPO_PUNTOS:
        if (auto* p = dynamic_cast<const cad::Puntos*>(f))
            escribePuntosDXF(dxf, p, d, tresD);
        break;
    case cad::TIPO_SEGMENTO:
        if (auto* s = dynamic_cast<const cad::Segmento*>(f))
            escribeSegmentoDXF(dxf, s, d, tresD);
        break;
    case cad::TIPO_LINEAS:
        if (auto* l = dynamic_cast<const cad::Lineas*>(f))
            escribeLineasDXF(dxf, l, d, tresD);
        break;
    case cad::TIPO_POLILINEA:
        if (auto* p = dynamic_cast<const cad::Polilinea*>(f))
            escribePolilineaDXF(dxf, p, d, tresD);
        break;
    case cad::TIPO_CIRCULO:
        if (auto* c = dynamic_cast<const cad::Circulo*>(f))
            escribeCirculoDXF(dxf, c, d, tresD);
        break;
    case cad::TIPO_TEXTO:
        if (auto* t = dynamic_cast<const cad::Texto*>(f))
            escribeTextoDXF(dxf, t, d, tresD);
        break;
    default: break;  // polygons, arcs, meshes and custom figures have no DXF form here
    }
}

}  // namespace

// The caller keeps ownership of the writer and the drawing. Exceptions thrown by the writer pass
// straight through, which leaves its entities section open and so keeps the file from being put in
// place.
void escribeFigurasDXF(ExportaDXF* dxf, ContenedorFiguras* dibujo, const Punto3D* desplazamiento, bool tresD) {
    if (dxf == nullptr || dibujo == nullptr)
        return;
    const int n = dibujo->getNumCapas();
    for (int i = 0; i < n; ++i) {
        const CapaFiguras* capa = dibujo->getCapa(i);
        // Names that become equal once cleaned, such as "A.1" and "A 1", end up as one DXF layer
        // with the colour of the first.
        if (capa != nullptr && capa->esVisible())
            dxf->setCapa(capa->getNombre(), capa->getColor());
    }
    // This writes the header with the layers gathered so far, so every definition has to come
    // before it.
    dxf->inicioEntidades();
    for (int i = 0; i < n; ++i) {
        const CapaFiguras* capa = dibujo->getCapa(i);
        if (capa == nullptr || !capa->esVisible())
            continue;
        // Hidden layers were skipped in the first pass too; selecting one that was not defined
        // would throw.
        dxf->setCapa(capa->getNombre());
        for (const cad::Figura* f : capa->getFiguras())
            if (f != nullptr)
                escribeFigura(dxf, f, desplazamiento, tresD);
    }
    // The section must be ended here, since the caller's cierra() throws while it is open.
    dxf->finEntidades();
}

void escribePuntosDXF(ExportaDXF* dxf, const cad::Puntos* figura, const Punto3D* d, bool tresD) {
    const int n = figura->getNumPuntos();
    for (int i = 0; i < n; ++i) {
        const Punto3D p = desplaza(figura->getPunto(i), d);
        if (tresD)
            dxf->punto(p.x, p.y, p.z, ExportaDXF::POR_CAPA);
        else
            dxf->punto(p.x, p.y, ExportaDXF::POR_CAPA);
    }
}

void escribeSegmentoDXF(ExportaDXF* dxf, const cad::Segmento* figura, const Punto3D* d, bool tresD) {
    Punto3D a, b;
    figura->getPuntos(a, b);
    linea(*dxf, desplaza(a, d), desplaza(b, d), tresD);
}

void escribeLineasDXF(ExportaDXF* dxf, const cad::Lineas* figura, const Punto3D* d, bool tresD) {
    const int n = figura->getNumLineas();
    for (int i = 0; i < n; ++i) {
        Punto3D a, b;
        figura->getLinea(i, a, b);
        linea(*dxf, desplaza(a, d), desplaza(b, d), tresD);
    }
}

void escribePolilineaDXF(ExportaDXF* dxf, const cad::Polilinea* figura, const Punto3D* d, bool tresD) {
    const int n = figura->getNumPuntos();
    // Leaving before inicioPolilinea avoids a polyline entity with no vertices.
    if (n == 0)
        return;
    // The flags add up as bits: a closed 3D polyline gets 1 | 8 = 9.
    const int banderas = (figura->esCerrada() ? ExportaDXF::CERRADA : 0) | (tresD ? ExportaDXF::TRES_D : 0);
    // The two branches pick different overloads: POR_CAPA writes no colour group, while a
    // ColorRGBA is turned into an index and always written.
    if (figura->getIndiceColor() == cad::INDICE_POR_CAPA)
        dxf->inicioPolilinea(banderas, ExportaDXF::POR_CAPA);
    else
        dxf->inicioPolilinea(banderas, figura->getColor());
    for (int i = 0; i < n; ++i) {
        Punto3D p;
        double curvatura;
        figura->getVertice(i, p, curvatura);
        p = desplaza(p, d);
        // The vertex call has to agree with the TRES_D flag given above, or the writer throws. The
        // 3D form has no place for the bulge, so it is dropped there.
        if (tresD)
            dxf->verticePolilinea3D(p.x, p.y, p.z);
        else
            dxf->verticePolilinea(p.x, p.y, curvatura);
    }
    dxf->finPolilinea();
}

// The writer's circle takes no z, so the height of the centre is lost even in a 3D export.
void escribeCirculoDXF(ExportaDXF* dxf, const cad::Circulo* figura, const Punto3D* d, bool) {
    const Punto3D c = desplaza(figura->getPuntoReferencia(), d);
    dxf->circulo(c.x, c.y, figura->getRadio(), ExportaDXF::POR_CAPA);
}

void escribeTextoDXF(ExportaDXF* dxf, const cad::Texto* figura, const Punto3D* d, bool) {
    const Punto3D p = desplaza(figura->getPuntoReferencia(), d);
    dxf->texto(figura->getTexto(), p.x, p.y, p.z, figura->getAltura(), figura->getAngulo(), figura->getAlineacion());
}
