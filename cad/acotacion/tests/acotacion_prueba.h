#pragma once
// Axes and a clean annotation state for the annotation tests.

#include "cad/contenedor.h"
#include "cad/segmento.h"
#include "cad/texto.h"
#include "platform/testsupport/soporte_pruebas.h"
#include "platform/traduccion.h"
#include "cad/acotacion/acotacion.h"
#include "roadlib/eje.h"
#include "roadlib/tests/eje_prueba.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pruebas {

// A straight from (0, 0) heading east (azimuth 100) for 120 m, then a curve
// of radius r (positive turns right) up to station 250.
inline Eje ejeRectaCurva(double r = 500.0) {
    return ejeDe({{{0, 0, 0, 100, 0, 0}}, {{120, 120, 0, 100, 0, r}}, {{250, 0, 0, 0, 0, 0}}});
}

// The figures of one layer of the annotation container.
inline std::vector<cad::Segmento*> segmentosDe(const char* capa) {
    std::vector<cad::Segmento*> r;
    if (const CapaFiguras* c = getContenedorAcotacion().getCapa(capa))
        for (cad::Figura* f : c->getFiguras())
            if (auto* s = dynamic_cast<cad::Segmento*>(f))
                r.push_back(s);
    return r;
}

inline std::vector<cad::Texto*> textosDe(const char* capa) {
    std::vector<cad::Texto*> r;
    if (const CapaFiguras* c = getContenedorAcotacion().getCapa(capa))
        for (cad::Figura* f : c->getFiguras())
            if (auto* t = dynamic_cast<cad::Texto*>(f))
                r.push_back(t);
    return r;
}

// Every test starts from an empty settings store, an empty annotation
// container, no translator and the style in drawing units.
class PruebaAcotacion : public ::testing::Test {
protected:
    PruebaAcotacion() {
        plataforma::setTraductor(nullptr);
        getContenedorAcotacion().borraTodo();
        getEstiloAcotacion() = EstiloAcotacion();
        enUnidades();
    }
    ~PruebaAcotacion() override {
        plataforma::setTraductor(nullptr);
        getContenedorAcotacion().borraTodo();
        getEstiloAcotacion() = EstiloAcotacion();
    }

    // Marks in drawing units, text sizes 0.75 (short), 0.8 (long), 1.25 (singular).
    static void enUnidades() {
        EstiloAcotacion& e = getEstiloAcotacion();
        e.textosPantalla = false;
        e.modoDibujo = cad::Texto::MODO_DIBUJO;
        e.tamanoTexto[MARCA_CORTA] = 0.75;
        e.tamanoTexto[MARCA_LARGA] = 0.8;
        e.tamanoTexto[MARCA_SINGULAR] = 1.25;
    }

    // Marks sized on the screen: text sizes 10, 12 and 14 pixels and
    // separations 8, 12 and 16 pixels.
    static void enPantalla() {
        EstiloAcotacion& e = getEstiloAcotacion();
        e.textosPantalla = true;
        e.modoDibujo = cad::Texto::MODO_PANTALLA;
        const double tamanos[3] = {10.9, 12.0, 14.0};
        const int separaciones[3] = {8, 12, 16};
        for (int k = 0; k < 3; ++k) {
            e.tamanoTexto[k] = tamanos[k];
            e.separacionPixels[k] = separaciones[k];
        }
    }

    RegistroDePrueba registro;
};

}  // namespace pruebas
