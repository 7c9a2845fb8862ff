#pragma once
// Layers, linetypes and questions. Layers are created, thawed and made
// current through the host's LAYER command, linetypes loaded through its
// LINETYPE command, each between silenciaComandos and restauraComandos; a
// command the host refuses ends the command with (0,0,117) and its short
// name ("LAYER N", "LAYER T", "LAYER ON", "LAYER S", "LINETYPE L").
#include "host/codigos.h"

namespace galerix {

bool existeCapa(const char* nombre);
// The layer exists and is not frozen.
bool capaDescongelada(const char* nombre);
// An empty name: 0. An existing layer is thawed when frozen and made
// current: 0. Otherwise it is created with the colour and made current: 1.
int creaCapa(const char* nombre, int color);
// Thaws and turns on a frozen layer; nothing for others.
void activaCapa(const char* nombre);
// Makes the layer current (thawed first); a '*' after the first character
// takes the first layer in table order whose name begins with the part
// before it. 0 when the layer is missing.
int fijaCapaActual(const char* nombre);
// Selects every entity on the layer; true when there is any (the set is
// then the caller's to free).
bool hayEntidadesEnCapa(const char* nombre, ads_name conjunto);
// Erases everything on the layer: 1, or 0 when the layer is missing or empty.
int borraEntidadesCapa(const char* nombre);
// Loads the linetype from the host's library when the drawing lacks it;
// whether the drawing has it afterwards.
bool cargaTipoLinea(const char* nombre);

// A Yes/No question over the host's window, caption "KVR"; " ?" is appended
// unless the text holds '?'. The default button follows the answer given;
// the answer becomes true for Yes. Cancel (Escape, the box closed) cancels
// the command.
void muestraPregunta(const char* pregunta, bool& respuesta);
// The same with a copy of the question (255 characters).
void preguntaSiNo(const char* pregunta, bool& respuesta);
// True while either Control key is held down.
bool teclaControlPulsada();

}  // namespace galerix
