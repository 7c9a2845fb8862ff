#pragma once
// The renderers that walk a container's layers and let every visible figure
// draw itself, and the light and fog settings applied before the figures.

#include "canvas/gl/lotes_gl.h"
#include "canvas/gl/skybox.h"
#include "cad/texto.h"

#include <cstdint>
#include <vector>

class ContenedorFiguras;
class ContextoDibujo;

// One light: ambient, diffuse and specular colours and the position.
struct ConfigLuz {
    float ambiente[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float difusa[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float especular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float posicion[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    uint32_t reservado[5] = {};
};

struct ConfigLuces {
    bool activa = false;
    float ambiente[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<ConfigLuz> luces;

    // Lighting off unless the set is on; then the global ambient and each
    // light in order.
    void aplica() const;
};

struct ConfigNiebla {
    enum : int { DESACTIVADA = 0, LINEAL = 1, EXPONENCIAL = 2, EXPONENCIAL2 = 3 };

    uint32_t color = 0xA0A0A0FFu;
    double inicio = 50.0;
    double fin = 250.0;
    float densidad = 0.001f;
    int modo = DESACTIVADA;

    // Mode 0 (or a mode outside the table) turns fog off.
    void aplica() const;
};

class RenderGL {
public:
    RenderGL() = default;
    virtual ~RenderGL() = default;
    RenderGL(const RenderGL&) = delete;
    RenderGL& operator=(const RenderGL&) = delete;

    // The centre (the view centre) is not used by the renderers here.
    virtual void dibuja(const Punto3D& centro, ContenedorFiguras* contenedor, ContextoDibujo* ctx) = 0;

    void activaOpcion(uint32_t bits) { opciones_ |= bits; }
    void desactivaOpcion(uint32_t bits) { opciones_ &= ~bits; }
    uint32_t getOpciones() const { return opciones_; }
    TextosPantalla& getTextos() { return textos_; }

protected:
    uint32_t opciones_ = 0;
    TextosPantalla textos_;
};

// The renderer of every canvas: screen labels that overlap one of smaller
// priority are hidden, by-layer figures take their layer's colour, and the
// figures are drawn through the run cache of lotes_gl.h.
class CapasRenderGL : public RenderGL {
public:
    void dibuja(const Punto3D& centro, ContenedorFiguras* contenedor, ContextoDibujo* ctx) override;
    // Collects the screen-size texts (drawing mode exactly 1) of the
    // visible layers.
    void recogeTextos(ContenedorFiguras* contenedor, TextosPantalla& textos, double escala);

    CacheLotes& getCache() { return cache_; }
    // How many times the overlap of the screen texts was worked out: a
    // drawing of the same texts at the same scale and window, with no
    // figure changed since, keeps the last result.
    long getPasesSolapados() const { return pases_; }

private:
    // The screen-size texts of the visible layers, in layer order.
    void listaTextos(ContenedorFiguras* contenedor, std::vector<cad::Texto*>& textos);

    CacheLotes cache_;
    // What the last overlap pass was made for: the texts, by address and,
    // when some figure was destroyed since (a freed text's address may have
    // gone to a new one), by serial number (those the pass read).
    std::vector<cad::Texto*> ultimosTextos_;
    uint64_t ultimasDestruidas_ = 0;
    const ContenedorFiguras* ultimoContenedor_ = nullptr;
    double ultimaEscala_ = 0.0;
    Rectangulo ultimaVentana_;
    uint64_t ultimosCambios_ = 0;
    uint64_t ultimoPaseDeTodos_ = 0;
    bool hayPase_ = false;
    long pases_ = 0;
};

// The renderer of the sky-box preview: shading and texture switches, its
// light set switched by option 0x80, no colour by layer, no label pass.
class VisorRenderGL : public RenderGL {
public:
    void dibuja(const Punto3D& centro, ContenedorFiguras* contenedor, ContextoDibujo* ctx) override;
    void aplicaOpciones();

    ConfigLuces& getLuces() { return luces_; }
    SkyBox& getSkyBox() { return cielo_; }

private:
    ConfigLuces luces_;
    SkyBox cielo_;
};
