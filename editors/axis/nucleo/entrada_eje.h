#pragma once
// The row-input controller of the axis table.
//
// It keeps a working copy of one axis vertex (the row being edited), checks
// every value typed into a cell of that row and commits the row into the axis
// when its length is confirmed. Committing recomputes the stations, points
// and azimuths of every later vertex, keeps neighbouring clothoids and curves
// consistent and, on the last row, creates the next vertex.
//
// Rules it keeps:
// - Row i of the view shows vertex i of the axis. The last row is the end of
//   the axis: its station, point and azimuth are the axis end; its parameter,
//   radius and length describe the element the user is about to define.
// - A vertex's type follows from its numbers: clothoid when A is not 0,
//   otherwise straight when the radius is 0, otherwise curve.
// - For every vertex i below the last, PK(i+1) = PK(i) + L(i), and vertex
//   i+1 starts at the end point and end azimuth of element i plus the azimuth
//   kink that vertex i+1 already had.
//
// The controller never touches a window: it drives its view through the pure
// virtual operations below, whose call order decides where the cursor goes
// (each muestra* of a numeric cell moves the cursor onto that cell).
// Stations, coordinates and lengths in metres, azimuths in gon, radii signed
// (negative to the left).

#include "roadlib/eje.h"

#include <string>

class EntradaEje {
public:
    EntradaEje();
    virtual ~EntradaEje() = default;
    EntradaEje(const EntradaEje&) = delete;
    EntradaEje& operator=(const EntradaEje&) = delete;

    // --- the view ---------------------------------------------------------
    // Each numeric muestra* writes the text into that cell of the current row,
    // makes it editable or read-only and moves the cursor onto it.
    virtual void muestraTipo(int ignorado, const std::string& texto) = 0;
    virtual void muestraPK(bool editable, const std::string& texto) = 0;
    virtual void muestraX(bool editable, const std::string& texto) = 0;
    virtual void muestraY(bool editable, const std::string& texto) = 0;
    virtual void muestraAzimut(bool editable, const std::string& texto) = 0;
    virtual void muestraRadio(bool editable, const std::string& texto) = 0;
    virtual void muestraParametro(bool editable, const std::string& texto) = 0;
    virtual void muestraLongitud(bool editable, const std::string& texto) = 0;
    // Inserts one empty row before `fila`, cursor on its P.K. cell, notifies.
    virtual void insertaFilaVista(int fila) = 0;
    // Moves the cursor to the row keeping the column; the view then loads the
    // row through cargaFila when it differs from the controller's row.
    virtual void seleccionaFila(int fila) = 0;
    // Appends a row with a read-only type cell, cursor on its P.K. cell, notifies.
    virtual void anadeFilaVista() = 0;
    // Fills every cell of the row from vertex `fila` of the axis.
    virtual void muestraFila(int fila) = 0;
    // The same for the rows desde to before hasta (a view may show them all
    // at once); by default row by row.
    virtual void muestraFilas(int desde, int hasta);
    virtual void borraFilaVista(int fila) = 0;
    // Shows the (untranslated) text to the user and waits.
    virtual void muestraMensaje(const std::string& texto) = 0;
    // Tells the owner that the axis changed.
    virtual void notificaCambio() = 0;

    // --- rows -------------------------------------------------------------
    // Binds the axis (not owned). An empty axis gets its first, zero vertex.
    void setEje(Eje* eje);
    Eje* getEje() const { return eje; }
    // Starts editing a row, dropping uncommitted edits of the previous one.
    void cargaFila(int fila);
    // Appends the working copy as the new last vertex.
    void anadeFila();
    // Inserts a vertex halfway along element fila-1 (row 0 changes nothing).
    void insertaFila(int fila);
    // Deletes vertex `fila` and recomputes the rest; the caller reloads the table.
    void borraFila(int fila);
    // Shows the seven numeric cells of the working copy; bit 6 length, 5
    // radius, 4 parameter, 3 azimuth, 2 Y, 1 X, 0 P.K. set = editable.
    void habilitaCeldas(unsigned mascara);

    // --- setters of the typed texts (false: refused, the cursor stays) -----
    bool setPK(const std::string& texto);
    bool setX(const std::string& texto);
    bool setY(const std::string& texto);
    bool setAzimut(const std::string& texto);
    bool setParametro(const std::string& texto);
    bool setRadio(const std::string& texto);
    bool setLongitud(const std::string& texto);

    // Texts of the working copy as the cells show them.
    std::string getTextoTipo() const;
    std::string getTextoPK() const;
    std::string getTextoX() const;
    std::string getTextoY() const;
    std::string getTextoAzimut() const;
    std::string getTextoParametro() const;
    std::string getTextoRadio() const;
    std::string getTextoLongitud() const;

    int getFila() const { return fila; }
    const VerticeEje& getVertice() const { return vertice; }
    bool estaModificado() const { return modificado; }

    // Writes vertex `indice` (deletes it when v is null) and recomputes the
    // stations, points and azimuths of the following vertices, keeping the
    // azimuth kink each vertex had.
    static void modificaVertice(Eje* eje, int indice, const VerticeEje* v);
    // The type that the numbers of a vertex give.
    static int calculaTipo(const VerticeEje& v);

    // The messages of refused input.
    static const char* const MSG_AZIMUT;
    static const char* const MSG_PARAMETRO;
    static const char* const MSG_CLOTOIDE_SALIDA;
    static const char* const MSG_LONGITUD_CLOTOIDE;
    static const char* const MSG_CURVA_LARGA;
    static const char* const MSG_LONGITUD_TRAMO;
    static const char* const MSG_MODIFICAR_CLOTOIDE;
    static const char* const MSG_NUMERO;

protected:
    bool modificado;
    Eje* eje;
    VerticeEje vertice;
    int fila;

private:
    // The typed text as a number: 0 when it is the shown text, 1 (with the
    // value) when it differs, -1 (the message shown) when it is no number.
    int leeCambio(const std::string& texto, const std::string& actual, double& valor);
    bool compruebaClotoide() const;
    bool curvaDemasiadoLarga() const;
    void colaComun(const VerticeEje& comprometido);
    bool confirmaNuevoElemento();
    bool confirmaVerticeExistente();
    // The radius of the vertex before the row (0 on row 0).
    double radioAnterior() const;
    int numVertices() const { return eje ? eje->getNumElementos() : 0; }
};
