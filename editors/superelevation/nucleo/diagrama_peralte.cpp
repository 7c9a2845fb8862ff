#include "editors/superelevation/nucleo/diagrama_peralte.h"

#include "appbase/formato.h"
#include "cad/capa.h"
#include "cad/contenedor.h"
#include "cad/lineas.h"
#include "cad/polilinea.h"
#include "cad/texto.h"
#include "models/peralte.h"
#include "platform/texto.h"
#include "platform/traduccion.h"

namespace {

constexpr uint32_t kSeleccionable = 0x80000000u;
constexpr uint32_t kEditable = 0x40000000u;
constexpr uint32_t kSinRelleno = 0x20u;

}  // namespace

DiagramaPeralte::DiagramaPeralte(double escalaX_, double escalaY_, bool alturaEnPixels_, const AlmacenPeralte* ajustes)
    : capaIzquierdo(plataforma::traduce("Peralte izquierdo")),
      capaDerecho(plataforma::traduce("Peralte derecho")),
      capaPK(plataforma::traduce("P.K.")),
      capaAcotacion(plataforma::traduce("Acotacion")),
      capaEje(plataforma::traduce("Eje")),
      alturaTexto(1.0),
      escalaX(escalaX_),
      escalaY(escalaY_),
      alturaEnPixels(alturaEnPixels_),
      ajustes_(ajustes) {
    const ConfigPeralte c = leeAjustes();
    alturaTexto = alturaEnPixels ? static_cast<double>(c.alturaTextoPixels) : c.alturaTexto;
}

ConfigPeralte DiagramaPeralte::leeAjustes() const {
    ConfigPeralte c;
    if (ajustes_)
        c.lee(*ajustes_);
    return c;
}

void DiagramaPeralte::iniciaContenedor(ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    for (const std::string* nombre : {&capaPK, &capaAcotacion, &capaEje, &capaIzquierdo, &capaDerecho})
        if (!contenedor->getCapa(*nombre))
            contenedor->insertaCapa(*nombre, 7, true);
}

cad::Texto* DiagramaPeralte::creaTexto(double x, double y, const std::string& texto) const {
    auto* t = new cad::Texto(Punto3D(x, y, 0.0), texto, alturaTexto, 1);
    t->setAlineacion(1);
    if (alturaEnPixels) {
        t->setModo(cad::Texto::MODO_PANTALLA);
        t->setAlturaPixels(static_cast<int32_t>(alturaTexto));
    } else {
        t->setModo(cad::Texto::MODO_DIBUJO);
        t->setAltura(alturaTexto);
    }
    return t;
}

void DiagramaPeralte::dibujaAcotaciones(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    const ConfigPeralte c = leeAjustes();
    iniciaContenedor(contenedor);
    const int filas = tabla.getNumEntradas();
    if (filas == 0)
        return;  // no first or last station: nothing to draw
    double primero = 0.0, ultimo = 0.0, i0 = 0.0, d0 = 0.0;
    tabla.getFila(0, primero, i0, d0);
    tabla.getFila(filas - 1, ultimo, i0, d0);

    auto* ordenadas = new cad::Lineas(2 * filas);
    for (int i = 0; i < filas; ++i) {
        double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
        tabla.getFila(i, pk, izquierdo, derecho);
        const double x = pk * escalaX;
        ordenadas->insertaLinea(Punto3D(x, 0.0, 0.0), Punto3D(x, izquierdo * escalaY, 0.0));
        ordenadas->insertaLinea(Punto3D(x, 0.0, 0.0), Punto3D(x, derecho * escalaY, 0.0));
        const struct {
            double valor;
            ColorRGBA color;
            const std::string& capa;
        } lados[2] = {{izquierdo, c.colorIzquierdo, capaIzquierdo}, {derecho, c.colorDerecho, capaDerecho}};
        for (const auto& lado : lados) {
            cad::Texto* t = creaTexto(x, lado.valor * escalaY, plataforma::formatea("%0.3lf", lado.valor));
            t->setAlineacionVertical(lado.valor < 0.0 ? 2 : 0);
            if (!alturaEnPixels)
                colocaTexto(t, alturaTexto);
            t->setColor(lado.color);
            t->setPrioridad(1);
            contenedor->insertaFigura(t, lado.capa);
        }
        cad::Texto* estacion = creaTexto(x, 0.0, textoPK(pk) + "\n");
        estacion->setAlineacionVertical(1);
        if (!alturaEnPixels)
            colocaTexto(estacion, alturaTexto);
        estacion->setPrioridad(0);
        contenedor->insertaFigura(estacion, capaPK);
    }
    contenedor->insertaFigura(ordenadas, capaAcotacion);

    auto* cero = new cad::Lineas(2);
    cero->insertaLinea(Punto3D(primero * escalaX, 0.0, 0.0), Punto3D(ultimo * escalaX, 0.0, 0.0));
    contenedor->insertaFigura(cero, capaEje);

    contenedor->getCapa(capaAcotacion)->setColor(c.colorLinea);
    contenedor->getCapa(capaPK)->setColor(c.colorTexto);
}

void DiagramaPeralte::dibujaPeraltes(const ejes::Peralte& tabla, ContenedorFiguras* contenedor) const {
    if (!contenedor)
        return;
    const ConfigPeralte c = leeAjustes();
    iniciaContenedor(contenedor);
    const int filas = tabla.getNumEntradas();
    auto* izquierda = new cad::Polilinea(filas);
    auto* derecha = new cad::Polilinea(filas);
    for (cad::Polilinea* p : {izquierda, derecha}) {
        p->iniciaCambios();
        p->marca(kSeleccionable | kEditable);
    }
    for (int i = 0; i < filas; ++i) {
        double pk = 0.0, izquierdo = 0.0, derecho = 0.0;
        tabla.getFila(i, pk, izquierdo, derecho);
        izquierda->anadeVertice(Punto3D(pk * escalaX, izquierdo * escalaY, 0.0));
        derecha->anadeVertice(Punto3D(pk * escalaX, derecho * escalaY, 0.0));
    }
    izquierda->marca(kSinRelleno);
    derecha->marca(kSinRelleno);
    izquierda->setAtributo(TAG_IZQUIERDO);
    derecha->setAtributo(TAG_DERECHO);
    izquierda->terminaCambios();
    derecha->terminaCambios();
    contenedor->insertaFigura(izquierda, capaIzquierdo);
    contenedor->insertaFigura(derecha, capaDerecho);
    contenedor->getCapa(capaIzquierdo)->setColor(c.colorIzquierdo);
    contenedor->getCapa(capaDerecho)->setColor(c.colorDerecho);
}

void DiagramaPeralte::colocaTexto(cad::Texto* texto, double altura) {
    if (!texto)
        return;
    Punto3D p = texto->getPuntoReferencia();
    p.y += p.y < 0.0 ? -(altura * 0.5) - altura : altura * 0.5;
    texto->setPunto(p);
}

namespace {

template <class Fija>
void leeLado(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla, Fija fija) {
    if (!tabla || escalaY == 0.0)
        return;
    for (int i = 0; i < polilinea.getNumPuntos(); ++i) {
        Punto3D p;
        double curvatura = 0.0;
        polilinea.getVertice(i, p, curvatura);
        fija(*tabla, p.x, p.y / escalaY);
    }
}

}  // namespace

void DiagramaPeralte::leeIzquierdo(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla) {
    leeLado(polilinea, escalaY, tabla, [](ejes::Peralte& t, double pk, double v) { t.setPeralteIzquierdo(pk, v); });
}

void DiagramaPeralte::leeDerecho(const cad::Polilinea& polilinea, double escalaY, ejes::Peralte* tabla) {
    leeLado(polilinea, escalaY, tabla, [](ejes::Peralte& t, double pk, double v) { t.setPeralteDerecho(pk, v); });
}
