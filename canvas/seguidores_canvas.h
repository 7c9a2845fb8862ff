#pragma once
// The windows that follow the canvases of their frame (the canvas toolbars,
// canvas/barras/): a canvas whose options word changes tells them through
// this interface, so the canvas depends on none of them.
//
// Every follower registers under its top-level frame for its whole life. A
// notification reaches the followers registered under the frame, unless the
// frame is null or its followers were last told the same word; a
// notification raised while followers are being told is dropped.

#include <cstdint>
#include <vector>

class wxFrame;

class SeguidorCanvas {
public:
    virtual ~SeguidorCanvas() = default;
    // Brings the follower in line with the canvas's options word.
    virtual void actualiza(uint32_t opciones) = 0;
};

// Registers the follower under the frame (null: under no frame); it must be
// withdrawn before it is destroyed.
void registraSeguidor(wxFrame* frame, SeguidorCanvas* seguidor);
void retiraSeguidor(SeguidorCanvas* seguidor);
// Tells the followers of the frame the canvas's options word.
void notificaOpciones(wxFrame* frame, uint32_t opciones);
// The followers registered under the frame, in registration order.
std::vector<SeguidorCanvas*> getSeguidores(wxFrame* frame);
// Every follower, frame by frame.
std::vector<SeguidorCanvas*> getSeguidores();
