#pragma once
// The tools and windows that the canvas toolbars start, made through one
// replaceable maker. The toolbars name what they start; the maker builds it.
// A tool that this library does not build yet is answered with null, and
// the toolbar's command then does nothing; tests install a maker of their own
// to see which tool a command asks for and how it is handed to the canvas.

#include <cstdint>
#include <functional>

class CanvasGL;
class Estado;
class wxWindow;

enum class Herramienta {
    Ventana,   // zoom window, pushed over the current tool
    Encuadre,  // pan
    Seleccion,
    Informacion,
    Medicion,
    InsertaVertices,
    EliminaVertices,
    EliminaRangoVertices,
    EliminaVentanaVertices,
    IntercambiaVertices,
    Puntos,
    Linea,
    Polilinea,
    Circulos,
    Arcos,  // mode 0
    MoverFigura,
    MoverFiguraAlOrigen,
    CopiarFigura,
};

using FabricaHerramientas = std::function<Estado*(Herramienta)>;
// Installs the maker for the whole process and answers the previous one; an
// empty function restores the library's own.
FabricaHerramientas instalaFabricaHerramientas(FabricaHerramientas fabrica);
// A new tool of that kind, owned by the caller; null when none can be made.
Estado* creaHerramienta(Herramienta herramienta);

// What the aids toolbar needs of the numeric coordinate entry frame, whose
// window label is "Coordenadas".
class VentanaCoordenadas {
public:
    virtual ~VentanaCoordenadas() = default;
    virtual void habilitaEntrada(bool habilita) = 0;
    virtual void setModo2D(bool modo2D) = 0;
};

// Makes the numeric coordinate entry frame for a canvas (its parent); null
// when none can be made. The window answered must be a VentanaCoordenadas.
// The library's own maker builds an EdicionNumericaFrame (id 6001).
using FabricaCoordenadas = std::function<wxWindow*(CanvasGL* canvas)>;
FabricaCoordenadas instalaFabricaCoordenadas(FabricaCoordenadas fabrica);
wxWindow* creaVentanaCoordenadas(CanvasGL* canvas);

// The numeric coordinate frame of the program, found among every top-level
// window and its descendants by its name (when `porNombre`) or its label,
// the translation of "Coordenadas"; only a VentanaCoordenadas counts.
wxWindow* buscaVentanaCoordenadas(bool porNombre);
// Opens the numeric coordinate frame for the canvas: the one there is moves
// to the canvas, else a new one is made; its entry is on unless the canvas
// has option 0x8000000, its Z fields off in the plan; it is shown. None
// without a canvas or when no frame can be made.
wxWindow* abreVentanaCoordenadas(CanvasGL* canvas);

// What the snap toolbar needs of an editing canvas: switching snap kinds
// (bits 1 point, 2 nearest, 4 end point, 8 midpoint, 16 centre,
// 32 perpendicular, 64 tangent, 128 quadrant); both redraw the canvas.
class CanvasReferencias {
public:
    virtual ~CanvasReferencias() = default;
    virtual void activaReferencia(uint32_t bit) = 0;
    virtual void desactivaReferencia(uint32_t bit) = 0;
};
